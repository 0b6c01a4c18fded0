// VAT and net amounts under a VAT rate.
#include "sheetcore/money/vat.h"

#include <chrono>
#include <cmath>
#include <cstddef>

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

constexpr Satzaenderung kErmaessigteSaetze[] = {
    {chr::year{1968} / chr::January / 1, 5}, {chr::year{1968} / chr::July / 1, 5.5},
    {chr::year{1978} / chr::January / 1, 6}, {chr::year{1979} / chr::July / 1, 6.5},
    {chr::year{1983} / chr::July / 1, 7},    {chr::year{2020} / chr::July / 1, 5},
    {chr::year{2021} / chr::January / 1, 7},
};

template <std::size_t N>
double SatzAm(const Satzaenderung (&saetze)[N], unsigned short tag) {
  const chr::sys_days tagNull{chr::year{1900} / chr::January / 1};
  const chr::sys_days tagDatum = tagNull + chr::days{tag};
  double satz = saetze[0].satz;
  for (const Satzaenderung& aenderung : saetze)
    if (tagDatum >= chr::sys_days{aenderung.ab}) satz = aenderung.satz;
  return satz;
}

// Whether `satz` is one of the rates of the table (to the hundredth of a percent).
template <std::size_t N>
bool EinerDer(const Satzaenderung (&saetze)[N], double satz) {
  for (const Satzaenderung& aenderung : saetze)
    if (std::fabs(aenderung.satz - satz) < 0.005) return true;
  return false;
}

}  // namespace

double UstSatzAm(unsigned short tag) {
  return SatzAm(kUstSaetze, tag);
}

double UstSatzErmaessigtAm(unsigned short tag) {
  return SatzAm(kErmaessigteSaetze, tag);
}

double UstSatzGleicherArtAm(double satz, unsigned short tag) {
  if (EinerDer(kUstSaetze, satz)) return UstSatzAm(tag);
  if (EinerDer(kErmaessigteSaetze, satz)) return UstSatzErmaessigtAm(tag);
  return satz;
}

}  // namespace kvi
