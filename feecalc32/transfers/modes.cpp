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
      {0, AnzeigeZeilen, kFailed},
      {1, NachAnfangWaehlen, kFailed},
      {2, TexteVerbinden, kFailed},
      {3, ZeilenUmbruecheErsetzen, kFailed},
      {4, UebertragungsdateiSchreiben, kDone},
      {5, AbzugInFelder, kFailed},
      {7, NachMarkeFiltern, kFailed},
      {8, EintraegeMarkieren, kFailed},
      {9, MarkiertenUebernehmen, kFailed},
      {10, ListenBetraegeAbziehen, kFailed},
      {11, UebertragungsPfad, kFailed},
      {12, GruppenSchreiben, kFailed},
      {13, HinweisZeigen, kFailed},
      {14, AntwortDateienListen, kFailed},
      {15, AntwortDateiLoeschen, kFailed},
      {16, ZweiMarkenSetzen, kFailed},
      {17, BuchstabeDesCodes, kFailed},
      {18, SchluesselEntfernen, kFailed},
      {19, KontoMarkeZuruecksetzen, kFailed},
      {20, AbrechnungsstelleLesen, kFailed},
      {21, UebertragungStarten, kFailed},
      {22, PaareEntfernen, kFailed},
      {23, BetragAbziehen, kFailed},
  };
  return RunMode(mask, args, kModes);
}
