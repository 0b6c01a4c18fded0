// KaViKosKostenBlattFuellen: lines put into the notary's KostO cost sheet and figures read out of
// it. Item 0 is the sub-function, a 16-bit word; item 1 the field number of the sheet list. A
// number without an operation does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/sheet_fill/sheet_fill.h"

using namespace kvi;
using namespace kvi::kosto_fuellen;

namespace {
// A sub-function whose closing recalculation refuses the sheet reports that and still answers 0.
constexpr const char* kGibtNull = "meldet die verweigerte Nachrechnung und gibt 0";
}  // namespace

KVI_EXPORT int KaViKosKostenBlattFuellen(CKVI_Window* mask, int, const char* args) {
  // The question for a marked fee answers "0" when it can not look (no message); the fee and
  // reference positions (9, 11) and the text line (10) report to the cost mask themselves. The
  // postings of the account (15) and the escrow payouts (29) return -1000 themselves when their
  // record numbers can not be stored; the folding of amount columns (23) reports nothing.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // sheet_fill/text_lines.cpp
      {0, LeereZeile, {Nahme::Eingabe, "L1"}, kFailedNegative},
      // sheet_fill/disbursements.cpp
      {1,
       AuslagenPosition,
       {Nahme::Eingabe, "^L1 G12", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // sheet_fill/sums.cpp
      {2,
       Zwischensumme,
       {Nahme::NeueNummer, "L1 G8", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // sheet_fill/value_lines.cpp
      {3,
       WertZeile,
       {Nahme::Eingabe, "^L1 G13 F15", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // sheet_fill/text_lines.cpp
      {4, MarkierteGebuehrOben, {Nahme::Nichts, "F2"}, kDone},
      // sheet_fill/removal.cpp
      {5,
       PositionEntfernen,
       {Nahme::Eingabe, "L1 G8 F9-11", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // sheet_fill/sums.cpp
      {6,
       MwstZeile,
       {Nahme::NeueNummer, "L1 G8", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // sheet_fill/sums.cpp
      {7,
       Summen,
       {Nahme::NeueNummer, "L1 ^L1 F5-6 G7", "", Ausnahme::SetztBeiFehler,
        "meldet eine Summe, die nicht an der Auswahl steht, wählt die letzte Zeile und gibt 0"},
       kFailedNegative},
      // sheet_fill/value_lines.cpp
      {8, NaechsteWertNummer, {Nahme::Nichts, "F2"}, kFailed},
      // sheet_fill/fee_positions.cpp
      {9,
       GebuehrPosition,
       {Nahme::Eingabe, "^L1 G16", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // sheet_fill/text_lines.cpp
      {10, TextZeile, {Nahme::Eingabe, "^L1"}, kFailedNegative},
      // sheet_fill/references.cpp
      {11,
       kosto_fuellen::UrkundenBezug,
       {Nahme::Eingabe, "^L1 ^F3-4 G15", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // sheet_fill/fee_positions.cpp
      {12,
       KatalogGebuehr,
       {Nahme::Eingabe, "^L1 G14", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kDone},
      // sheet_fill/totals.cpp
      {13, GebuehrenSumme, {Nahme::Nichts, "^F2"}, kFailed},
      // sheet_fill/totals.cpp
      {14, BuchungsSummen, {Nahme::GeleerteListe, "L2 ^F3-12 F13-15 ^F16-17 ^F19"}, kFailed},
      // sheet_fill/payments.cpp
      {15,
       KontoBuchungen,
       {Nahme::Einmal, "^L1 G8 ^F9-10", "Buchung des Aktenkontos -> Kostenblatt"},
       kDone},
      // sheet_fill/fee_positions.cpp
      {16,
       GebuehrVorschau,
       {Nahme::Nichts, "F4", "", Ausnahme::MeldetUndGibtNull,
        "meldet eine fehlende Wertzeile und gibt 0"},
       kDone},
      // sheet_fill/payments.cpp
      {21,
       SteuerpflichtigeAuslagen,
       {Nahme::Einmal, "^L1 G8 ^F9-10", "steuerpflichtige Auslage -> Kostenblatt",
        Ausnahme::MeldetUndGibtNull, kGibtNull},
       kDone},
      // sheet_fill/list_upkeep.cpp
      {23, BetragsSpaltenFalten, {Nahme::Nichts, "L1"}, kDone},
      // sheet_fill/list_upkeep.cpp
      {26, PlatzhalterEntfernen, {Nahme::Nichts, "L1"}, kFailed},
      // sheet_fill/escrow_payouts.cpp
      {28, BewegungenVorbereiten, {Nahme::Nichts, "L1"}, kFailed},
      // sheet_fill/escrow_payouts.cpp
      {29,
       TreuhandAuszahlungen,
       {Nahme::Einmal, "^L1 G9 ^F10-11", "Treuhandauszahlung der Bewegungsliste -> Kostenblatt",
        Ausnahme::MeldetUndGibtNull, "meldet eine Auszahlung, die keine Zahl ist, und gibt 0"},
       kDone},
      // sheet_fill/totals.cpp
      {30, EndsummenZaehlen, {Nahme::Nichts, "F2-4"}, kFailed},
      // sheet_fill/payments.cpp
      {31,
       ZahlungsText,
       {Nahme::Einmal, "L1", "Zahlung der Zahlungsliste -> Zahlungstext unter der Summe"},
       kFailedNegative},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
