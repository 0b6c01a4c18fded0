// KaViKorKostenBlattFunktion: the functions of a finished lawyer's cost sheet. Item 0 is the
// mode, a 16-bit word; item 1 as a rule the field number of the sheet list.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/sheet_functions/sheet_functions.h"

using namespace kvi;
using namespace kvi::funktion;

KVI_EXPORT int KaViKorKostenBlattFunktion(CKVI_Window* mask, int, const char* args) {
  // The two questions report a failure as a missing text buffer (14207) and return 1000. Marking
  // the postings of a sheet returns 0 after any failure it reports (the host goes on), reading a
  // field of a record 1000; every other mode reports 14232 and returns -1000.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // sheet_functions/sheet_queries.cpp
      {0, PositionsKennung, {Nahme::Nichts, "F3-4"}, kFailedNegative},
      // sheet_functions/sheet_queries.cpp
      {1, KennungVorhanden, {Nahme::Nichts, "F3-4"}, kFailedNegative},
      // sheet_functions/sheet_queries.cpp
      {2, InstanzenZaehlen, {Nahme::Nichts, "F2-5"}, kFailedNegative},
      // sheet_functions/sheet_queries.cpp
      {3, SummenNachArt, {Nahme::Nichts, "F3-6 ^F3-6"}, kFailedNegative},
      // sheet_functions/sheet_queries.cpp
      {4, BuchungsFrage, {Nahme::Nichts, "F1"}, kFailed, kMsgNoLineBuffer},
      // sheet_functions/sheet_queries.cpp
      {5, PlatzhalterBeteiligteEntfernen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheet_functions/postings_travel.cpp
      {6,
       ReisenUebernehmen,
       {Nahme::Einmal, "^^L1 G11 ^^F13-14", "Reise -> Kostenblatt"},
       kFailedNegative},
      // sheet_functions/advance_invoices.cpp
      {7,
       AbgezogeneMwstUndZahlungen,
       {Nahme::Einmal, "L1 L2",
        "Mwst und Zahlungen der abgezogenen Rechnung -> Textzeilen unter der Endsumme"},
       kFailedNegative},
      // sheet_functions/postings_travel.cpp
      {8, ZeilenAnhaengen, {Nahme::Eingabe, "^L1"}, kFailedNegative},
      // sheet_functions/advance_invoice_list.cpp
      {9, VorschussListeVervollstaendigen, {Nahme::Nichts, "L1 F9"}, kFailedNegative},
      // sheet_functions/advance_invoices.cpp
      {10,
       VorschussRechnungenAbziehen,
       {Nahme::Einmal, "^L1 L2 ^F11-12",
        "Vorschuss- oder Zwischenrechnung -> Abzug im Kostenblatt"},
       kFailedNegative},
      // sheet_functions/advance_invoices.cpp
      {11,
       OffeneRechnungenHinzu,
       {Nahme::Einmal, "L1 L2 L11", "offene Rechnung -> Kostenblatt"},
       kFailedNegative},
      // sheet_functions/sheet_queries.cpp
      {12, VorschussRechnungenFrage, {Nahme::Nichts, "F1"}, kFailed, kMsgNoLineBuffer},
      // sheet_functions/shares_legal_aid.cpp
      {13, AnteilZeileEinfuegen, {Nahme::Eingabe, "L1"}, kFailedNegative},
      // sheet_functions/postings_travel.cpp
      {14, SchluesselSammeln, {Nahme::Nichts, "^F4-5"}, kFailedNegative},
      // sheet_functions/postings_travel.cpp
      {15,
       BuchungenAbrechnen,
       {Nahme::Einmal, "F6-8", "Buchung -> Abrechnungsmarke und Verweis auf die Rechnung",
        Ausnahme::MeldetUndGibtNull, "meldet den Fehler und antwortet 0, damit der Wirt fortfährt"},
       kDone},
      // sheet_functions/postings_travel.cpp
      {16, AbgerechneteEntfernen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheet_functions/shares_legal_aid.cpp
      {17, AnteilZeilenEntfernen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheet_functions/shares_legal_aid.cpp
      {18,
       PkhInRegelgebuehren,
       {Nahme::Einmal, "L1", "PKH-Vergütung -> Abzug im Kostenblatt"},
       kFailedNegative},
      // sheet_functions/postings_travel.cpp
      {19, SatzFeldLesen, {Nahme::Nichts, "F9"}, kFailed},
      // sheet_functions/vat_change.cpp
      {20, ZeilenEinerArtEntfernen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheet_functions/selection_position.cpp
      {21, PositionDerAuswahl, {Nahme::Nichts, "F2"}, kFailedNegative},
      // sheet_functions/selection_position.cpp
      {22, AbzugDerAuswahl, {Nahme::Nichts, "L1 F2"}, kFailedNegative},
      // sheet_functions/advance_invoice_list.cpp
      {23, AbgezogeneAusListeEntfernen, {Nahme::Nichts, "L2"}, kFailedNegative},
      // sheet_functions/advance_invoice_list.cpp
      {24, MarkeZuruecknehmen, {Nahme::Nichts, "L1 ^F3"}, kFailedNegative},
      // sheet_functions/selection_position.cpp
      {25, AbzugOhneBuchung, {Nahme::Nichts, "F2"}, kFailedNegative},
      // sheet_functions/vat_change.cpp
      {26,
       MwstErhoehung,
       {Nahme::Einmal, "L1 L2", "Mwst-Erhöhung der übernommenen Rechnung -> Kostenblatt"},
       kFailedNegative},
      // sheet_functions/selection_position.cpp
      {27, BetraegeMitBezeichnung, {Nahme::GeleerteListe, "L5+"}, kFailedNegative},
      // sheet_functions/advance_invoice_list.cpp
      {28, BetragAusRechnungen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheet_functions/advance_invoice_list.cpp
      {29, VorschussZeilenEntfernen, {Nahme::Nichts, "L2"}, kFailedNegative},
      // sheet_functions/earlier_disbursements.cpp
      {30,
       FruehereAuslagen,
       {Nahme::Einmal, "^L1", "steuerpflichtige Auslagen früherer Rechnungen -> Kostenblatt"},
       kFailedNegative},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
