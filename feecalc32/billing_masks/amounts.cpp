#include "feecalc32/billing_masks/amounts.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/mask_helpers/mask_calculations.h"
#include "sheetcore/money/cents.h"

namespace kvi::abrechnung {

namespace {

int32_t Zahl(CKVI_Window* mask, int feld) {
  return MaskenKennzahl(mask, 0, feld);
}
double Betrag(CKVI_Window* mask, int feld) {
  return MaskenZahl(mask, 0, feld, "Der Betrag").Wert();
}

}  // namespace

// Mode 1: an amount scaled by integer factors, in a DM mask also converted into EUR
// (sheetcore/mask_helpers/mask_calculations.h).
// Items: 1 literal n, 2 to n + 1 integer fields, n + 2 amount, n + 3 result, n + 4 currency, n + 5
// second result.
int BetragSkalieren(CKVI_Window* mask, const Args& args) {
  return kvi::BetragSkalieren(mask, args, Betrag_DM);
}

// Mode 2: amounts and whole cents. Sub-mode 0: cents (integer) into an amount; 1: an amount
// into cents, half away from zero; 2: an integer times 100. A figure beyond the 32 bits of the
// result is refused with a message and nothing is written.
// Items: 1 literal sub-mode, 2 source field, 3 result field.
int CentUmrechnen(CKVI_Window* mask, const Args& args) {
  const int quelle = args.Field(2);
  const int ziel = args.Field(3);
  switch (args.Long(1)) {
    case 0:
      WriteDouble(mask, 0, ziel, Zahl(mask, quelle) * 0.01);
      break;
    case 1:
      return BetragInCent(mask, quelle, ziel);
    case 2:
      return ZahlMalHundert(mask, quelle, ziel);
    default:
      break;
  }
  return kDone;
}

// Mode 5: a running total. With the flag an amount is added to the total, or subtracted when
// the booking symbol is a reversal ("STO" cancellation, "STG" credit note); without it the sum
// of amount and total becomes the total and is also written into a field of this mask, of its
// parent (item 5 = 1) or of the parent's parent (item 5 = 2).
// Items: 1 result amount, 2 amount, 3 total, 4 literal flag, 5 booking-symbol field (flag not 0)
// or literal level of item 1 (flag 0).
int LaufendeSumme(CKVI_Window* mask, const Args& args) {
  return kvi::LaufendeSumme(
      mask, args, [](const std::string& symbol) { return symbol == "STO" || symbol == "STG"; });
}

// Mode 9: two amounts compared at the cent: equal (item 3 not 0) or the first greater; 1 when
// the test holds, else 0.
// Items: 1, 2 amounts, 3 literal test, 4 integer result.
int BetraegeVergleichen(CKVI_Window* mask, const Args& args) {
  const double a = RoundDecimal(Betrag(mask, args.Field(1)), 2);
  const double b = RoundDecimal(Betrag(mask, args.Field(2)), 2);
  const bool gilt = args.Long(3) != 0 ? a == b : a > b;
  WriteLong(mask, 0, args.Field(4), gilt ? 1 : 0);
  return kDone;
}

// Mode 12: a warning when both amounts are 0.
// Items: 1, 2 amounts.
int BeideNullWarnen(CKVI_Window* mask, const Args& args) {
  if (Betrag(mask, args.Field(1)) == 0 && Betrag(mask, args.Field(2)) == 0)
    SystemMessage(mask, "Beide Beträge sind null!", MB_OK | MB_ICONWARNING);
  return kDone;
}

// Mode 15: an amount as a text of a given width with two decimals.
// Items: 1 literal width, 2 amount, 3 text field.
int BetragAlsText(CKVI_Window* mask, const Args& args) {
  const long breite = std::clamp(args.Long(1), 0L, long{std::numeric_limits<int>::max()});
  // The text goes into its field whole (without thousands points where that makes it fit) or
  // the call is refused and the field stays as it was.
  if (Einwand e = MaskenZahlSchreiben(mask, 0, args.Field(3), Betrag(mask, args.Field(2)),
                                      "Der Betrag", 2, static_cast<int>(breite)))
    return AblehnungMelden(mask, *e);
  return kDone;
}

// Mode 16: an amount of 0.001 or less becomes 0 (negative amounts too).
// Items: 1 amount.
int KleinstBetragNullen(CKVI_Window* mask, const Args& args) {
  if (Betrag(mask, args.Field(1)) <= 0.001) WriteDouble(mask, 0, args.Field(1), 0);
  return kDone;
}

// Mode 17: item 3 subtracted from item 2 (flag not 0) or added to it.
// Items: 1 literal flag, 2, 3 amounts.
int BetraegeVerrechnen(CKVI_Window* mask, const Args& args) {
  const double a = Betrag(mask, args.Field(2));
  const double b = Betrag(mask, args.Field(3));
  WriteDouble(mask, 0, args.Field(2), args.Long(1) != 0 ? a - b : a + b);
  return kDone;
}

// Mode 18: net and VAT of a gross amount. A VAT rate outside 0 to 100 percent is refused with a
// message and nothing is written.
// Items: 1 gross, 2 VAT rate, 3 net, 4 VAT.
int NettoUndMwst(CKVI_Window* mask, const Args& args) {
  const double brutto = Betrag(mask, args.Field(1));
  const std::optional<double> netto = NettoGeprueft(mask, brutto, Betrag(mask, args.Field(2)));
  if (!netto) return kFailed;
  WriteDouble(mask, 0, args.Field(3), *netto);
  WriteDouble(mask, 0, args.Field(4), brutto - *netto);
  return kDone;
}

// Mode 19: a DM amount converted into EUR in place.
// Items: 1 amount.
int DmInEuro(CKVI_Window* mask, const Args& args) {
  double betrag = Betrag(mask, args.Field(1));
  Betrag_DM(betrag, &betrag, "DE");
  WriteDouble(mask, 0, args.Field(1), betrag);
  return kDone;
}

// Mode 29: an amount rounded to whole units, halves away from zero.
// Items: 1 amount.
int GanzRunden(CKVI_Window* mask, const Args& args) {
  WriteDouble(mask, 0, args.Field(1), DezimalRunden(Betrag(mask, args.Field(1)), 0));
  return kDone;
}

}  // namespace kvi::abrechnung
