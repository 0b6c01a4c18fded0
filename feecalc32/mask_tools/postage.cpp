// The letter postage by the day.
#include "feecalc32/mask_tools/postage.h"

#include "feecalc32/exports.h"
#include "officecore3/dates.h"

namespace kvi {

namespace {

struct Tarif {
  int tag, monat, jahr;  // the first day of the tariff
  double preis;
};

// The standard letter in EUR, each from its first day to the day before the next.
constexpr Tarif kStandardbriefEuro[] = {
    {1, 1, 2002, 0.56}, {1, 1, 2003, 0.55}, {1, 1, 2013, 0.58},
    {1, 1, 2014, 0.60}, {1, 1, 2015, 0.62}, {1, 1, 2016, 0.70},
    {1, 7, 2019, 0.80}, {1, 1, 2022, 0.85}, {1, 1, 2025, 0.95},
};

double Umgerechnet(double preis, const char* modus) {
  double ergebnis = preis;
  Betrag_DM(preis, &ergebnis, modus);
  return ergebnis;
}

}  // namespace

const char* BriefartName(Briefart art) {
  switch (art) {
    case Briefart::kStandardbrief:
      return "Standardbriefs";
    case Briefart::kGrossbrief:
      return "Großbriefs";
    case Briefart::kMaxibrief:
      return "Maxibriefs";
  }
  return "";
}

std::optional<double> Porto(Briefart art, unsigned short tag, bool dm) {
  const KVI_Datum d;
  if (tag < d.KVI_DateToJulian(1, 1, 2002)) {
    const bool ab1997 = tag >= d.KVI_DateToJulian(1, 9, 1997);
    const double preisDM = art == Briefart::kMaxibrief    ? 3.00
                           : art == Briefart::kGrossbrief ? (ab1997 ? 2.20 : 2.00)
                                                          : (ab1997 ? 1.10 : 1.00);
    return dm ? preisDM : Umgerechnet(preisDM, "DE");
  }
  // The figures from 2002 on are confirmed for the standard letter up to the end of 2026.
  if (art != Briefart::kStandardbrief || tag >= d.KVI_DateToJulian(1, 1, 2027)) return std::nullopt;
  double preis = 0;
  for (const Tarif& t : kStandardbriefEuro)
    if (tag >= d.KVI_DateToJulian(t.tag, t.monat, t.jahr)) preis = t.preis;
  return dm ? Umgerechnet(preis, "ED") : preis;
}

}  // namespace kvi
