// KaViZvComboFuelFunc: the choice lists, list lines, interest lines and the posting of a claim
// entry of an enforcement file's claim-entry masks. Items: 0 mode, 1 the list or combo field L
// (in the mask that opened the calling mask, else in the mask itself; neither: nothing, 0), 2
// onwards the mode's fields and words.
#include "common/modes.h"

#include "enforce32/claim_entry_lists/list_modes.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

KVI_EXPORT int KaViZvComboFuelFunc(CKVI_Window* mask, int, const char* args) {
  using namespace kvi;
  using namespace kvi::zv;
  static constexpr Mode<CallHandler<ListenAufruf>> kModes[] = {
      {0, ErsteOderAlleWaehlen, kUnerklaert, kFailed},       // claim_entry_lists/list_counts.cpp
      {1, AuswahlAufheben, kUnerklaert, kFailed},            // claim_entry_lists/list_counts.cpp
      {2, ForderungsArten, kUnerklaert, kFailed},            // claim_entry_lists/choice_lists.cpp
      {3, KostenArten, kUnerklaert, kFailed},                // claim_entry_lists/choice_lists.cpp
      {4, Zinssaetze, kUnerklaert, kFailed},                 // claim_entry_lists/choice_lists.cpp
      {5, ZinsArten, kUnerklaert, kFailed},                  // claim_entry_lists/choice_lists.cpp
      {6, Belegarten, kUnerklaert, kFailed},                 // claim_entry_lists/choice_lists.cpp
      {7, ZeilenZaehlenOderWaehlen, kUnerklaert, kFailed},   // claim_entry_lists/list_counts.cpp
      {8, Verzinsung, kUnerklaert, kFailed},                 // claim_entry_lists/choice_lists.cpp
      {9, NaechsteNummer63, kUnerklaert, kFailed},           // claim_entry_lists/list_counts.cpp
      {10, SpaltenSumme, kUnerklaert, kFailed},              // claim_entry_lists/list_counts.cpp
      {11, NaechsteNummerVorn, kUnerklaert, kFailed},        // claim_entry_lists/list_counts.cpp
      {12, ZinszeilenBerechnen, kUnerklaert, kFailed},       // claim_entry_lists/interest_lines.cpp
      {13, AuswahlHinueber, kUnerklaert, kFailed},           // claim_entry_lists/list_edits.cpp
      {14, AuswahlHeruber, kUnerklaert, kFailed},            // claim_entry_lists/list_edits.cpp
      {15, ForderungNachbuchen, kUnerklaert, kFailed},       // claim_entry_lists/claim_posting.cpp
      {16, ForderungUmbuchen, kUnerklaert, kFailed},         // claim_entry_lists/claim_posting.cpp
      {19, SchuldnerDurchgehen, kUnerklaert, kFailed},       // claim_entry_lists/list_iterators.cpp
      {20, ForderungenDurchgehen, kUnerklaert, kFailed},     // claim_entry_lists/list_iterators.cpp
      {21, BetraegeErgaenzen, kUnerklaert, kFailed},         // claim_entry_lists/list_edits.cpp
      {22, ZeilenanfaengeDurchgehen, kUnerklaert, kFailed},  // claim_entry_lists/list_iterators.cpp
      {23, LeereKostenEntfernen, kUnerklaert, kFailed},      // claim_entry_lists/list_edits.cpp
      {24, GewaehlteZeile, kUnerklaert, kFailed},            // claim_entry_lists/list_counts.cpp
      {25, MassnahmenDurchgehen, kUnerklaert, kFailed},      // claim_entry_lists/list_iterators.cpp
      {26, TagesnummernAlsDatum, kUnerklaert, kFailed},      // claim_entry_lists/list_edits.cpp
      {27, ZeilenAbschneiden, kUnerklaert, kFailed},         // claim_entry_lists/list_edits.cpp
      {28, Zeilenzahl, kUnerklaert, kFailed},                // claim_entry_lists/list_counts.cpp
  };
  return ModusAusfuehren(mask, args, kModes);
}
