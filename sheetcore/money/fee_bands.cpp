// The band algorithm of the fee tables and the DM step search.
#include "sheetcore/money/fee_bands.h"

#include <algorithm>

#include "sheetcore/money/euro_rate.h"

namespace {

// Values beyond this have no whole-number steps in a double; their step count is estimated.
constexpr double kGanzzahligBis = 0x1p53;

// Above this DM figure step values are no longer whole numbers of a double; nothing matches.
constexpr double kGroessterStufenwert = 0x1p53;

}  // namespace

double Tabellengebuehr(std::span<const GebuehrenBand> tabelle, double wert) {
  if (wert == 0) return 0;
  const GebuehrenBand& band = BandDesWertes(tabelle, wert, &GebuehrenBand::bis);
  if (band.je == 0) return band.gebuehr;
  return band.gebuehr + AngefangeneSchritte(wert, band.ab, band.je) * band.plus;
}

double AngefangeneSchritte(double value, double ab, double je) {
  if (!(value > ab)) return 0;
  if (std::isinf(value)) return value;
  // The quotient is rounded, so it is brought to the exact count: the smallest n whose step
  // end ab + n * je (exact for whole numbers below 2^53) reaches the value.
  double n = std::ceil((value - ab) / je);
  if (ab + n * je < kGanzzahligBis) {
    while (n > 1 && ab + (n - 1) * je >= value) --n;
    while (ab + n * je < value) ++n;
  }
  return n;
}

double DMStufenwert(std::span<const DMStufenBand> baender, double euro,
                    BetragUmrechnung umrechnen) {
  auto inEuro = [umrechnen](double dm) {
    double e = 0;
    umrechnen(dm, &e, "DE");
    return e;
  };
  double betrag = 0;
  umrechnen(euro, &betrag, "");
  double umgerechnet = 0;
  umrechnen(betrag, &umgerechnet, "ED");

  const DMStufenBand& band = BandDesWertes(baender, betrag, &DMStufenBand::euroBis);
  if (band.weite <= 0 || !(betrag * kDmJeEuro < kGroessterStufenwert)) return umgerechnet;

  // The EUR value of a step rises with the step: start at the step nearest the amount (by the
  // official rate) and move to the first one whose EUR value is not below it.
  const double letzte =
      std::floor((std::min(band.letzter, kGroessterStufenwert) - band.erster) / band.weite);
  auto stufe = [&](double i) { return band.erster + i * band.weite; };
  double i = std::clamp(std::floor((betrag * kDmJeEuro - band.erster) / band.weite), 0.0, letzte);
  while (i > 0 && inEuro(stufe(i - 1)) >= betrag) --i;
  while (i <= letzte && inEuro(stufe(i)) < betrag) ++i;
  if (i > letzte) return umgerechnet;

  const double dm = stufe(i);
  const double alsEuro = inEuro(dm);
  if (alsEuro != betrag) return umgerechnet;  // both are cent amounts of the conversion
  double zurueck = 0;
  umrechnen(alsEuro, &zurueck, "ED");
  return std::min(dm, zurueck);
}

std::vector<DMStufenBand> DMStufenBaender(std::span<const GebuehrenBand> tabelle,
                                          BetragUmrechnung umrechnen) {
  std::vector<DMStufenBand> stufen;
  for (const GebuehrenBand& band : tabelle) {
    double euroBis = band.bis;
    if (std::isfinite(band.bis)) umrechnen(band.bis, &euroBis, "DE");
    if (band.je > 0)
      stufen.push_back({euroBis, band.ab, band.je, band.bis});
    else if (std::isfinite(band.bis))
      stufen.push_back({euroBis, band.bis, band.bis, band.bis});
    else
      stufen.push_back({euroBis, 0, 0, 0});
  }
  return stufen;
}
