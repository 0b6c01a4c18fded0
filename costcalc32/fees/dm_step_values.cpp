// DM step values of the notary's DM tables. The step limits are the bands of the tables
// themselves: each band's lower limit, step and upper limit, searched for the EUR amounts up to
// the EUR value of its upper limit. A band of a fixed fee has no steps and matches nothing.
#include "costcalc32/fees/dm_step_values.h"

#include <cmath>
#include <span>
#include <vector>

#include "costcalc32/fees/notary_tables.h"
#include "feecalc32/exports.h"
#include "sheetcore/fee_bands.h"

namespace kvi {

namespace {

std::vector<DMStufenBand> StufenDerTabelle(std::span<const GebuehrenBand> tabelle) {
  std::vector<DMStufenBand> stufen;
  for (const GebuehrenBand& band : tabelle) {
    double euroBis = band.bis;
    if (std::isfinite(band.bis)) Betrag_DM(band.bis, &euroBis, "DE");
    if (band.je > 0)
      stufen.push_back({euroBis, band.ab, band.je, band.bis});
    else
      stufen.push_back({euroBis, 0, 0, 0});
  }
  return stufen;
}

}  // namespace

double DMStufenwertKostON(double euroValue) {
  static const std::vector<DMStufenBand> kStufen = StufenDerTabelle(KostOTabelleNeu());
  return DMStufenwert(kStufen, euroValue, Betrag_DM);
}

double DMStufenwertKostOA(double euroValue) {
  static const std::vector<DMStufenBand> kStufen = StufenDerTabelle(KostOTabelleAlt());
  return DMStufenwert(kStufen, euroValue, Betrag_DM);
}

}  // namespace kvi
