/*
 * Computes flat-rate expenses and VAT for the cost modes. Pauschale takes a share of the fee and
 * passes it to PauschaleGekappt for cap and rounding, while Pauschalregel describes the reverse,
 * the share already held in a net amount. The ban read by PauschaleVerboten reaches Pauschale as a
 * parameter.
 */
#include "enforce32/costs/flat_rate.h"

#include <algorithm>
#include <cstring>

#include "common/mask_function.h"
#include "common/record.h"
#include "common/table_names.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/costs/cost_settings.h"
#include "enforce32/costs/text_rounding.h"
#include "officecore3/dates.h"
#include "sheetcore/money/euro_rate.h"

namespace kvi::zv {

namespace {

constexpr const char* kTabelle = kvi::tabelle::kZVKONST;
constexpr const char* kSatzart = kvi::tabelle::kZUSKANZ;
constexpr const char* kZuskanzSchluessel = "??ZUSKANZ??";
constexpr int kKeinePauschale = 116;

}  // namespace

std::optional<bool> PauschaleVerboten(CKVI_Window* mask) {
  Record satz(mask, kTabelle, kSatzart, 1);
  if (satz.Length() <= 0) {
    Report(mask, kMsgSecondBuffer);
    // An empty optional means failure, not permission, so callers must check for a value before
    // reading the flag.
    return std::nullopt;
  }
  satz.SetKey(0, kZuskanzSchluessel);
  if (satz.Read(ISAM_GET_EQUAL) != 0) return false;
  // A settings record too short for the mark has none.
  return satz.Char(kKeinePauschale) == '1';
}

double Pauschale(double fee, unsigned short date, const Stichtage& tage, double factor,
                 bool verboten) {
  double betrag;
  // With a factor of 0.9 and a fee of 90.00, the unreduced fee is 100.00 and the flat rate 15.00;
  // with the flag at '1' it is 13.50.
  if (date < tage.juli2004)
    // Of the unreduced fee; a factor of 0 (no settings yet) leaves no fee to take it from.
    betrag = Einstellungen().pauschaleFlag == '1' ? fee * 0.15
             : factor != 0                        ? fee * 0.15 / factor
                                                  : 0;
  else
    betrag = fee * 0.2;
  return verboten ? 0 : PauschaleGekappt(betrag, date, tage);
}

double PauschaleKappe(unsigned short date, const Stichtage& tage) {
  return date < tage.januar2002 ? 40.00 : 20.00;
}

// The cap is tested before rounding, yet rounding cannot exceed it, since both caps are full
// tenths: 39.91 becomes 40.00 before 2002.
double PauschaleGekappt(double amount, unsigned short date, const Stichtage& tage) {
  if (amount > PauschaleKappe(date, tage)) return PauschaleKappe(date, tage);
  return date < tage.januar2002 ? ZehnPfennigAuf(amount) : CentHalb(amount);
}

PauschalRegel Pauschalregel(bool rvg, uint16_t tag, bool buecherInEuro) {
  static const uint16_t euroAb = KVI_Datum().KVI_DateToJulian(1, 1, 2002);
  constexpr double kRvgAnteil = 20.0 / 120.0;
  constexpr double kBragoAnteil = 0.13043478260869557;  // 15 / 115
  constexpr double kHoechstensEuro = 20.00;
  constexpr double kHoechstensDm = 40.00;
  // RVG fees take this branch whatever their day, BRAGO fees only from 2002; a BRAGO net of 115.00
  // holds 15.00.
  if (rvg || tag >= euroAb) {
    const double anteil = rvg ? kRvgAnteil : kBragoAnteil;
    return {anteil, buecherInEuro ? kHoechstensEuro : Abrunden(kHoechstensEuro * kDmJeEuro), false};
  }
  return {kBragoAnteil, buecherInEuro ? Abrunden(kHoechstensDm * kEuroJeDm) : kHoechstensDm,
          !buecherInEuro};
}

// `rate` is a percentage: 100.00 plus 20.00 at 19 gives 22.80. Rounding happens once, on the VAT
// of the sum.
double Umsatzsteuer(double fee, double flatRate, double rate) {
  return UstRunden((fee + flatRate) * rate * 0.01);
}

}  // namespace kvi::zv
