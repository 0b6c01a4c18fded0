// VAT and net amounts under a VAT rate.
#include "sheetcore/money/vat.h"

#include <chrono>
#include <cmath>

#include "officecore3/texts.h"
#include "sheetcore/money/cents.h"

double NettoAusBrutto(double brutto, double mwstSatz) {
  const double teiler = std::trunc(mwstSatz) + 100;
  const double netto = brutto / teiler * 100;
  // Once on its decimal value, a negative amount (credit note) as its positive counterpart: the
  // net of -10.00 is -8.62 as that of 10.00 is 8.62.
  return kvi::RoundCents(netto);
}

namespace kvi {

double MwstBetrag(double basis, double satz) {
  return CentAusHundertsteln(basis * satz);
}

namespace {

namespace chr = std::chrono;

// A change of the general rate: the rate from its first day on.
struct Satzaenderung {
  chr::year_month_day ab;
  double satz;
};

constexpr Satzaenderung kUstSaetze[] = {
    {chr::year{1968} / chr::January / 1, 10}, {chr::year{1968} / chr::July / 1, 11},
    {chr::year{1978} / chr::January / 1, 12}, {chr::year{1979} / chr::July / 1, 13},
    {chr::year{1983} / chr::July / 1, 14},    {chr::year{1993} / chr::January / 1, 15},
    {chr::year{1998} / chr::April / 1, 16},   {chr::year{2007} / chr::January / 1, 19},
    {chr::year{2020} / chr::July / 1, 16},    {chr::year{2021} / chr::January / 1, 19},
};

}  // namespace

double UstSatzAm(unsigned short tag) {
  const chr::sys_days tagNull{chr::year{1900} / chr::January / 1};
  const chr::sys_days tagDatum = tagNull + chr::days{tag};
  double satz = kUstSaetze[0].satz;
  for (const Satzaenderung& aenderung : kUstSaetze)
    if (tagDatum >= chr::sys_days{aenderung.ab}) satz = aenderung.satz;
  return satz;
}

}  // namespace kvi
