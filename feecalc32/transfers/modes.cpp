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
      {0, AnzeigeZeilen, kUnerklaert, kFailed},              // transfers/transfer_lists.cpp
      {1, NachAnfangWaehlen, kUnerklaert, kFailed},          // transfers/transfer_lists.cpp
      {2, TexteVerbinden, kUnerklaert, kFailed},             // transfers/transfer_texts.cpp
      {3, ZeilenUmbruecheErsetzen, kUnerklaert, kFailed},    // transfers/transfer_texts.cpp
      {4, UebertragungsdateiSchreiben, kUnerklaert, kDone},  // transfers/transfer_file.cpp
      {5, AbzugInFelder, kUnerklaert, kFailed},              // transfers/transfer_texts.cpp
      {7, NachMarkeFiltern, kUnerklaert, kFailed},           // transfers/transfer_lists.cpp
      {8, EintraegeMarkieren, kUnerklaert, kFailed},         // transfers/transfer_lists.cpp
      {9, MarkiertenUebernehmen, kUnerklaert, kFailed},      // transfers/transfer_lists.cpp
      {10, ListenBetraegeAbziehen, kUnerklaert, kFailed},    // transfers/transfer_lists.cpp
      {11, UebertragungsPfad, kUnerklaert, kFailed},         // transfers/transfer_texts.cpp
      {12, GruppenSchreiben, kUnerklaert, kFailed},          // transfers/clearing_house_office.cpp
      {13, HinweisZeigen, kUnerklaert, kFailed},             // transfers/transfer_texts.cpp
      {14, AntwortDateienListen, kUnerklaert, kFailed},      // transfers/answer_files.cpp
      {15, AntwortDateiLoeschen, kUnerklaert, kFailed},      // transfers/answer_files.cpp
      {16, ZweiMarkenSetzen, kUnerklaert, kFailed},          // transfers/transfer_lists.cpp
      {17, BuchstabeDesCodes, kUnerklaert, kFailed},         // transfers/transfer_texts.cpp
      {18, SchluesselEntfernen, kUnerklaert, kFailed},       // transfers/transfer_lists.cpp
      {19, KontoMarkeZuruecksetzen, kUnerklaert, kFailed},   // transfers/clearing_house_office.cpp
      {20, AbrechnungsstelleLesen, kUnerklaert, kFailed},    // transfers/clearing_house_office.cpp
      {21, UebertragungStarten, kUnerklaert, kFailed},       // transfers/clearing_house_office.cpp
      {22, PaareEntfernen, kUnerklaert, kFailed},            // transfers/transfer_lists.cpp
      {23, BetragAbziehen, kUnerklaert, kFailed},            // transfers/transfer_texts.cpp
  };
  return RunMode(mask, args, kModes);
}
