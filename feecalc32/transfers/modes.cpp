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
      // transfers/transfer_lists.cpp
      {0, AnzeigeZeilen, {Nahme::GeleerteListe, "L3"}, kFailed},
      // transfers/transfer_lists.cpp
      {1, NachAnfangWaehlen, {Nahme::Nichts, "L1"}, kFailed},
      // transfers/transfer_texts.cpp
      {2, TexteVerbinden, {Nahme::Nichts, "F3-4"}, kFailed},
      // transfers/transfer_texts.cpp
      {3, ZeilenUmbruecheErsetzen, {Nahme::Nichts, "F2"}, kFailed},
      // transfers/transfer_file.cpp
      {4, UebertragungsdateiSchreiben, {Nahme::Eingabe, "F1 F59 F61"}, kDone},
      // transfers/transfer_texts.cpp
      {5, AbzugInFelder, {Nahme::Nichts, "F3-5"}, kFailed},
      // transfers/transfer_lists.cpp
      {7, NachMarkeFiltern, {Nahme::Nichts, "L1 F3"}, kFailed},
      // transfers/transfer_lists.cpp
      {8, EintraegeMarkieren, {Nahme::Nichts, "L1"}, kFailed},
      // transfers/transfer_lists.cpp
      {9, MarkiertenUebernehmen, {Nahme::Nichts, "F2-4"}, kFailed},
      // transfers/transfer_lists.cpp
      {10, ListenBetraegeAbziehen, {Nahme::NeueNummer, "F2-4"}, kFailed},
      // transfers/transfer_texts.cpp
      {11, UebertragungsPfad, {Nahme::Nichts, "F1"}, kFailed},
      // transfers/clearing_house_office.cpp
      {12,
       GruppenSchreiben,
       {Nahme::Einmal, "", "Gruppe der Liste -> Satz der Abrechnungsstelle",
        Ausnahme::MeldetUndGibtNull,
        "meldet einen Satz, der nicht geschrieben werden kann, und antwortet 0"},
       kFailed},
      // transfers/transfer_texts.cpp
      {13, HinweisZeigen, {Nahme::Nichts, ""}, kFailed},
      // transfers/answer_files.cpp
      {14, AntwortDateienListen, {Nahme::GeleerteListe, "L3 F7"}, kFailed},
      // transfers/answer_files.cpp
      {15, AntwortDateiLoeschen, {Nahme::Nichts, ""}, kFailed},
      // transfers/transfer_lists.cpp
      {16, ZweiMarkenSetzen, {Nahme::Nichts, "F3-4"}, kFailed},
      // transfers/transfer_texts.cpp
      {17, BuchstabeDesCodes, {Nahme::Nichts, "F2"}, kFailed},
      // transfers/transfer_lists.cpp
      {18, SchluesselEntfernen, {Nahme::Nichts, "L1"}, kFailed},
      // transfers/clearing_house_office.cpp
      {19,
       KontoMarkeZuruecksetzen,
       {Nahme::Nichts, "", "", Ausnahme::MeldetUndGibtNull,
        "meldet einen Satz, der nicht geändert werden kann, und antwortet 0"},
       kFailed},
      // transfers/clearing_house_office.cpp
      {20, AbrechnungsstelleLesen, {Nahme::Nichts, "F1-5"}, kFailed},
      // transfers/clearing_house_office.cpp
      {21, UebertragungStarten, {Nahme::Eingabe, "F1"}, kFailed},
      // transfers/transfer_lists.cpp
      {22, PaareEntfernen, {Nahme::Nichts, "L1 L2"}, kFailed},
      // transfers/transfer_texts.cpp
      {23, BetragAbziehen, {Nahme::NeueNummer, "F1-2"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
