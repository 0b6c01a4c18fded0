#include "costcalc32/cost_mask_calc/amounts.h"

#include <optional>
#include <string>

#include "common/gate.h"
#include "feecalc32/exports.h"
#include "sheetcore/mask_helpers/mask_calculations.h"
#include "sheetcore/money/cents.h"

namespace kvi::kostenmaske {

namespace {

double Betrag(CKVI_Window* mask, int feld) {
  return MaskenZahl(mask, 0, feld, "Der Betrag").Wert();
}

// Net and VAT of `brutto` at the VAT rate `satz` into the fields `netto` (less `abzug`) and
// `mwst`. A rate outside 0 to 100 percent is refused with a message (1000).
int NettoSchreiben(CKVI_Window* mask, double brutto, double satz, double abzug, int netto,
                   int mwst) {
  const std::optional<double> n = NettoGeprueft(mask, brutto, satz);
  if (!n) return kFailed;
  WriteDouble(mask, 0, netto, *n - abzug);
  WriteDouble(mask, 0, mwst, brutto - *n);
  return kDone;
}

}  // namespace

// Sub-function 1: an amount scaled by integer factors; in DM also converted into EUR.
// Items: 1 literal n (2 or 3), 2 to n + 1 integer fields, n + 2 amount, n + 3 result (EUR; DM
// for n = 2), n + 4 currency, n + 5 second result (DM for n = 3; EUR for n = 2).
int BetragSkalieren(CKVI_Window* mask, const Args& args) {
  return kvi::BetragSkalieren(mask, args, Betrag_DM);
}

// Sub-function 2: mode 0 an amount into whole cents (halves away from zero), mode 1 an integer
// times 100; a figure beyond 32 bits is refused with a message (1000). Other modes do nothing.
// Items: 1 literal mode, 2 input field, 3 integer output field.
int CentUmrechnen(CKVI_Window* mask, const Args& args) {
  switch (args.Long(1)) {
    case 0:
      return BetragInCent(mask, args.Field(2), args.Field(3));
    case 1:
      return ZahlMalHundert(mask, args.Field(2), args.Field(3));
    default:
      return kDone;
  }
}

// Sub-function 5: a running total; with the flag of item 4 an amount is subtracted when the
// text of field 5 begins with 'S' (a reversal), else added.
// Items: 1 result amount, 2 amount, 3 total, 4 literal flag m, 5 text field (m not 0) or literal
// level of item 1 (m = 0: 1 the parent, 2 the grandparent, else the calling mask).
int LaufendeSumme(CKVI_Window* mask, const Args& args) {
  return kvi::LaufendeSumme(mask, args,
                            [](const std::string& text) { return text.starts_with('S'); });
}

// Sub-function 8: an amount as text, 15 characters with two decimals.
// Items: 1 amount, 2 text field.
int BetragAlsText(CKVI_Window* mask, const Args& args) {
  if (const Einwand fehler = MaskenZahlSchreiben(mask, 0, args.Field(2),
                                                 Betrag(mask, args.Field(1)), "Der Betrag", 2, 15))
    return AblehnungMelden(mask, *fehler);
  return kDone;
}

// Sub-function 19: the difference of two amounts.
// Items: 1, 2 amounts, 3 result (item 1 - item 2).
int Differenz(CKVI_Window* mask, const Args& args) {
  WriteDouble(mask, 0, args.Field(3), Betrag(mask, args.Field(1)) - Betrag(mask, args.Field(2)));
  return kDone;
}

// Sub-function 20: a percentage of an amount; the percentage is cut to two decimals (as its
// decimal text reads: 19,99 stays 19,99), the result is not rounded.
// Items: 1 amount, 2 percentage, 3 result.
int ProzentVon(CKVI_Window* mask, const Args& args) {
  const double prozent = AufCentAbschneiden(Betrag(mask, args.Field(2)));
  WriteDouble(mask, 0, args.Field(3), prozent * Betrag(mask, args.Field(1)) * 0.01);
  return kDone;
}

// Sub-function 25: net and VAT of a gross amount; the divisor is the whole percent + 100
// (7,5 % divides by 107), the net amount is rounded half away from zero to cents.
// Items: 1 VAT rate, 2 gross amount, 3 net, 4 VAT.
int NettoUndMwst(CKVI_Window* mask, const Args& args) {
  return NettoSchreiben(mask, Betrag(mask, args.Field(2)), Betrag(mask, args.Field(1)), 0,
                        args.Field(3), args.Field(4));
}

// Sub-function 28: net and VAT of a gross amount as sub-function 25, the net less a deduction.
// Items: 1 gross amount, 2 VAT rate, 3 deduction, 4 net less the deduction, 5 VAT.
int NettoNachAbzug(CKVI_Window* mask, const Args& args) {
  return NettoSchreiben(mask, Betrag(mask, args.Field(1)), Betrag(mask, args.Field(2)),
                        Betrag(mask, args.Field(3)), args.Field(4), args.Field(5));
}

}  // namespace kvi::kostenmaske
