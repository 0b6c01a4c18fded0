// KaViKosKostenBlattFunktion: operations on a KostO cost sheet that already stands in the sheet
// list of the notary's cost mask. Item 0 is the sub-function, a 16-bit word; a number without an
// operation does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/sheet_functions/sheet_functions.h"

using namespace kvi;
using namespace kvi::kosto_funktion;

namespace {
// A sub-function that walks the instances reports a recalculation that refuses the sheet and
// still answers 0.
constexpr const char* kGibtNull = "meldet die verweigerte Nachrechnung und gibt 0";
}  // namespace

KVI_EXPORT int KaViKosKostenBlattFunktion(CKVI_Window* mask, int, const char* args) {
  // A failure that a sub-function does not report itself (a buffer that can not be had) is
  // reported as 14232; the booking question reports 14207, the missing buffer of its text.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // sheet_fill/totals.cpp
      {0, kosto_fuellen::EndsummenZaehlen, {Nahme::Nichts, "F2-4"}, kFailed},
      // sheet_functions/sheet_queries.cpp
      {1, BuchungsFrage, {Nahme::Nichts, "F1"}, kFailed, kMsgNoLineBuffer},
      // sheet_functions/sheet_queries.cpp
      {2, AbgerechneteAbwaehlen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheet_functions/list_utilities.cpp
      {3, DmInEuroTexte, {Nahme::Nichts, "F6-10"}, kFailed},
      // sheet_functions/list_utilities.cpp
      {4, UrkundenrolleLesen, {Nahme::Nichts, "F10-12"}, kFailed},
      // sheet_functions/list_utilities.cpp
      {5, AuswahlAnhaengen, {Nahme::Eingabe, "^L1"}, kFailedNegative},
      // sheet_functions/sheet_queries.cpp
      {6, KennungBeiAuswahl, {Nahme::Nichts, "F3-4"}, kFailed},
      // sheet_functions/sheet_queries.cpp
      {7, KennungVorhanden, {Nahme::Nichts, "F4"}, kFailed},
      // sheet_functions/share_lines.cpp
      {8,
       AnteilZeileEinfuegen,
       {Nahme::Eingabe, "L1", "", Ausnahme::MeldetUndGibtNull,
        "meldet einen abgelehnten Anteil oder eine verweigerte Nachrechnung und gibt 0"},
       kFailed},
      // sheet_functions/billing_marks.cpp
      {9,
       VerweiseSchreiben,
       {Nahme::Einmal, "", "Satznummer der Liste -> Verweis auf die Rechnung"},
       kFailed},
      // sheet_functions/sheet_queries.cpp
      {10, LageDerAuswahl, {Nahme::Nichts, "F2"}, kFailed},
      // sheet_functions/list_utilities.cpp
      {11, SpaltenLeeren, {Nahme::Nichts, "L1"}, kFailed},
      // sheet_functions/record_lists.cpp
      {14, SatzNummernSammeln, {Nahme::Nichts, "^F4-5"}, kFailedNegative},
      // sheet_functions/billing_marks.cpp
      {15,
       BuchungenMarkieren,
       {Nahme::Einmal, "F6-8", "Buchung des Aktenkontos -> Abrechnungsmarke und Verweis",
        Ausnahme::SetztBeiFehler, "die Listen der Buchungen gehen auch nach einem Fehler"},
       kFailed},
      // sheet_functions/billed_lines.cpp
      {16,
       AbgerechneteBuchungenEntfernen,
       {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // sheet_functions/share_lines.cpp
      {17, AnteilZeilenEntfernen, {Nahme::Nichts, "L1"}, kFailed},
      // sheet_functions/line_kinds.cpp
      {19,
       ArtInJederInstanz,
       {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // sheet_functions/list_utilities.cpp
      {20, ListeKopieren, {Nahme::GeleerteListe, "L3 ^L3"}, kFailed},
      // sheet_functions/record_lists.cpp
      {21, SatzNummerEntfernen, {Nahme::Nichts, "F2-3"}, kFailed},
      // sheet_functions/line_kinds.cpp
      {22,
       GerichtskostenVoll,
       {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // sheet_functions/billing_marks.cpp
      {23,
       SaetzeMarkieren,
       {Nahme::Einmal, "F5-6", "Satz der Liste -> Abrechnungsmarke und Verweis",
        Ausnahme::SetztBeiFehler, "die Liste der Satznummern geht auch nach einem Fehler"},
       kFailed},
      // sheet_functions/billed_lines.cpp
      {24,
       AbgerechneteHebegebuehrenEntfernen,
       {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // sheet_functions/escrow_block.cpp
      {25, AuszahlungsblockGebuehr, {Nahme::Nichts, "F8-10"}, kFailedNegative},
      // sheet_functions/billed_lines.cpp
      {26,
       AbgerechneteReisenEntfernen,
       {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // sheet_functions/billed_lines.cpp
      {27,
       SteuerpflichtigeEntfernen,
       {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // sheet_functions/travel_records.cpp
      {30, AuslagenKonto, {Nahme::Nichts, "F2"}, kFailed},
      // sheet_functions/travel_records.cpp
      {31,
       ReisenEinfuegen,  // the sheet and its record list (level -2) the step keeps whole itself
       {Nahme::Einmal, "G8 ^^L1 ^^F9-10", "Reisekostensatz -> Kostenblatt"},
       kFailedNegative},
      // sheet_functions/list_utilities.cpp
      {33, BezugNummernEntfernen, {Nahme::Nichts, "L3 F3"}, kFailedNegative},
      // sheet_functions/list_utilities.cpp
      {34, SatzInLetzteZeile, {Nahme::Nichts, "^L1"}, kFailed},
      // sheet_functions/sheet_queries.cpp
      {35, Geschaeftswert, {Nahme::Nichts, "F2"}, kFailed},
      // sheet_functions/sheet_queries.cpp
      {36, SammelCodesVorhanden, {Nahme::Nichts, "F1"}, kFailed},
      // sheet_functions/list_utilities.cpp
      {37, NummerInLetzteZeile, {Nahme::Nichts, "^L1"}, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
