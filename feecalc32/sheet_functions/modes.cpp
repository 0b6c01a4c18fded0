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
      {0, PositionsKennung, kUnerklaert, kFailedNegative},                // sheet_functions/sheet_queries.cpp
      {1, KennungVorhanden, kUnerklaert, kFailedNegative},                // sheet_functions/sheet_queries.cpp
      {2, InstanzenZaehlen, kUnerklaert, kFailedNegative},                // sheet_functions/sheet_queries.cpp
      {3, SummenNachArt, kUnerklaert, kFailedNegative},                   // sheet_functions/sheet_queries.cpp
      {4, BuchungsFrage, kUnerklaert, kFailed, kMsgNoLineBuffer},         // sheet_functions/sheet_queries.cpp
      {5, PlatzhalterBeteiligteEntfernen, kUnerklaert, kFailedNegative},  // sheet_functions/sheet_queries.cpp
      {6, ReisenUebernehmen, kUnerklaert, kFailedNegative},               // sheet_functions/postings_travel.cpp
      {7, AbgezogeneMwstUndZahlungen, kUnerklaert, kFailedNegative},      // sheet_functions/advance_invoices.cpp
      {8, ZeilenAnhaengen, kUnerklaert, kFailedNegative},                 // sheet_functions/postings_travel.cpp
      {9, VorschussListeVervollstaendigen, kUnerklaert,
       kFailedNegative},  // sheet_functions/advance_invoice_list.cpp
      {10, VorschussRechnungenAbziehen, kUnerklaert, kFailedNegative},  // sheet_functions/advance_invoices.cpp
      {11, OffeneRechnungenHinzu, kUnerklaert, kFailedNegative},        // sheet_functions/advance_invoices.cpp
      {12, VorschussRechnungenFrage, kUnerklaert, kFailed,
       kMsgNoLineBuffer},                              // sheet_functions/sheet_queries.cpp
      {13, AnteilZeileEinfuegen, kUnerklaert, kFailedNegative},     // sheet_functions/shares_legal_aid.cpp
      {14, SchluesselSammeln, kUnerklaert, kFailedNegative},        // sheet_functions/postings_travel.cpp
      {15, BuchungenAbrechnen, kUnerklaert, kDone},                 // sheet_functions/postings_travel.cpp
      {16, AbgerechneteEntfernen, kUnerklaert, kFailedNegative},    // sheet_functions/postings_travel.cpp
      {17, AnteilZeilenEntfernen, kUnerklaert, kFailedNegative},    // sheet_functions/shares_legal_aid.cpp
      {18, PkhInRegelgebuehren, kUnerklaert, kFailedNegative},      // sheet_functions/shares_legal_aid.cpp
      {19, SatzFeldLesen, kUnerklaert, kFailed},                    // sheet_functions/postings_travel.cpp
      {20, ZeilenEinerArtEntfernen, kUnerklaert, kFailedNegative},  // sheet_functions/vat_change.cpp
      {21, PositionDerAuswahl, kUnerklaert, kFailedNegative},       // sheet_functions/selection_position.cpp
      {22, AbzugDerAuswahl, kUnerklaert, kFailedNegative},          // sheet_functions/selection_position.cpp
      {23, AbgezogeneAusListeEntfernen, kUnerklaert,
       kFailedNegative},                                // sheet_functions/advance_invoice_list.cpp
      {24, MarkeZuruecknehmen, kUnerklaert, kFailedNegative},        // sheet_functions/advance_invoice_list.cpp
      {25, AbzugOhneBuchung, kUnerklaert, kFailedNegative},          // sheet_functions/selection_position.cpp
      {26, MwstErhoehung, kUnerklaert, kFailedNegative},             // sheet_functions/vat_change.cpp
      {27, BetraegeMitBezeichnung, kUnerklaert, kFailedNegative},    // sheet_functions/selection_position.cpp
      {28, BetragAusRechnungen, kUnerklaert, kFailedNegative},       // sheet_functions/advance_invoice_list.cpp
      {29, VorschussZeilenEntfernen, kUnerklaert, kFailedNegative},  // sheet_functions/advance_invoice_list.cpp
      {30, FruehereAuslagen, kUnerklaert, kFailedNegative},          // sheet_functions/earlier_disbursements.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
