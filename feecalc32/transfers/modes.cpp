// KaViKorAnwVs: the masks of the AnwVS clearing house: the transfer file of a claim (mode 4), the
// lists and texts of the transfer mask, the answer files, the office's clearing-house
// information and the start of the transfer. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/transfers/answer_files.h"
#include "feecalc32/transfers/clearing_house_office.h"
#include "feecalc32/transfers/transfer_file.h"
#include "feecalc32/transfers/transfer_lists.h"
#include "feecalc32/transfers/transfer_texts.h"

using namespace kvi;
using namespace kvi::anwvs;

// Mode 6 and every number above 23 do nothing. Mode 4 returns 0 in every case (its result code
// is in item 1).
KVI_EXPORT int KaViKorAnwVs(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AnzeigeZeilen, kFailed},              // transfers/transfer_lists.cpp
      {1, NachAnfangWaehlen, kFailed},          // transfers/transfer_lists.cpp
      {2, TexteVerbinden, kFailed},             // transfers/transfer_texts.cpp
      {3, ZeilenUmbruecheErsetzen, kFailed},    // transfers/transfer_texts.cpp
      {4, UebertragungsdateiSchreiben, kDone},  // transfers/transfer_file.cpp
      {5, AbzugInFelder, kFailed},              // transfers/transfer_texts.cpp
      {7, NachMarkeFiltern, kFailed},           // transfers/transfer_lists.cpp
      {8, EintraegeMarkieren, kFailed},         // transfers/transfer_lists.cpp
      {9, MarkiertenUebernehmen, kFailed},      // transfers/transfer_lists.cpp
      {10, ListenBetraegeAbziehen, kFailed},    // transfers/transfer_lists.cpp
      {11, UebertragungsPfad, kFailed},         // transfers/transfer_texts.cpp
      {12, GruppenSchreiben, kFailed},          // transfers/clearing_house_office.cpp
      {13, HinweisZeigen, kFailed},             // transfers/transfer_texts.cpp
      {14, AntwortDateienListen, kFailed},      // transfers/answer_files.cpp
      {15, AntwortDateiLoeschen, kFailed},      // transfers/answer_files.cpp
      {16, ZweiMarkenSetzen, kFailed},          // transfers/transfer_lists.cpp
      {17, BuchstabeDesCodes, kFailed},         // transfers/transfer_texts.cpp
      {18, SchluesselEntfernen, kFailed},       // transfers/transfer_lists.cpp
      {19, KontoMarkeZuruecksetzen, kFailed},   // transfers/clearing_house_office.cpp
      {20, AbrechnungsstelleLesen, kFailed},    // transfers/clearing_house_office.cpp
      {21, UebertragungStarten, kFailed},       // transfers/clearing_house_office.cpp
      {22, PaareEntfernen, kFailed},            // transfers/transfer_lists.cpp
      {23, BetragAbziehen, kFailed},            // transfers/transfer_texts.cpp
  };
  return RunMode(mask, args, kModes);
}
