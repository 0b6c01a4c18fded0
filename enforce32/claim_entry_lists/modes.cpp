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
      // claim_entry_lists/list_counts.cpp
      {0, ErsteOderAlleWaehlen, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/list_counts.cpp
      {1, AuswahlAufheben, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/choice_lists.cpp
      {2, ForderungsArten, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/choice_lists.cpp
      {3, KostenArten, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/choice_lists.cpp
      {4, Zinssaetze, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/choice_lists.cpp
      {5, ZinsArten, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/choice_lists.cpp
      {6, Belegarten, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/list_counts.cpp
      {7, ZeilenZaehlenOderWaehlen, {Nahme::Nichts, "L1 ^L1 F2"}, kFailed},
      // claim_entry_lists/choice_lists.cpp
      {8, Verzinsung, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/list_counts.cpp
      {9, NaechsteNummer63, {Nahme::NeueNummer, "L1 ^L1 F2"}, kFailed},
      // claim_entry_lists/list_counts.cpp
      {10, SpaltenSumme, {Nahme::Nichts, "F2"}, kFailed},
      // claim_entry_lists/list_counts.cpp
      {11, NaechsteNummerVorn, {Nahme::NeueNummer, "F2"}, kFailed},
      // claim_entry_lists/interest_lines.cpp
      {12, ZinszeilenBerechnen, {Nahme::Nichts, "L1 ^L1 F3"}, kFailed},
      // claim_entry_lists/list_edits.cpp
      {13,
       AuswahlHinueber,
       {Nahme::Einmal, "L1 ^L1 L2 ^L2", "gewählte Zeilen -> Ende der anderen Liste (verschoben)"},
       kFailed},
      // claim_entry_lists/list_edits.cpp
      {14,
       AuswahlHeruber,
       {Nahme::Einmal, "L1 ^L1 L2 ^L2",
        "gewählte Zeilen der anderen Liste -> Ende dieser Liste (verschoben)"},
       kFailed},
      // claim_entry_lists/claim_posting.cpp
      {15,
       ForderungNachbuchen,
       {Nahme::Einmal, "", "Forderungseintrag des gewählten Schuldners -> Forderungskonto"},
       kFailed},
      // claim_entry_lists/claim_posting.cpp
      {16, ForderungUmbuchen, {Nahme::Nichts}, kFailed},
      // claim_entry_lists/list_iterators.cpp
      {19, SchuldnerDurchgehen, {Nahme::NeueNummer, "F2-5"}, kFailed},
      // claim_entry_lists/list_iterators.cpp
      {20, ForderungenDurchgehen, {Nahme::NeueNummer, "F2-8"}, kFailed},
      // claim_entry_lists/list_edits.cpp
      {21, BetraegeErgaenzen, {Nahme::Nichts, "L1 ^L1 F3"}, kFailed},
      // claim_entry_lists/list_iterators.cpp
      {22, ZeilenanfaengeDurchgehen, {Nahme::NeueNummer, "F2-3"}, kFailed},
      // claim_entry_lists/list_edits.cpp
      {23, LeereKostenEntfernen, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/list_counts.cpp
      {24, GewaehlteZeile, {Nahme::Nichts, "F2"}, kFailed},
      // claim_entry_lists/list_iterators.cpp
      {25, MassnahmenDurchgehen, {Nahme::NeueNummer, "F2-4"}, kFailed},
      // claim_entry_lists/list_edits.cpp
      {26, TagesnummernAlsDatum, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/list_edits.cpp
      {27, ZeilenAbschneiden, {Nahme::Nichts, "L1 ^L1"}, kFailed},
      // claim_entry_lists/list_counts.cpp
      {28, Zeilenzahl, {Nahme::Nichts, "F2"}, kFailed},
  };
  return ModusAusfuehren(mask, args, kModes);
}
