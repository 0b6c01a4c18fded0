// KaViZvFuBRFILEWRITE: the client reporting files. Item 0 is the mode.
#include "common/modes.h"

#include "enforce32/client_reports/client_reports.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::meldung;

// Picks the handler for the mode in the arguments and hands back its result; the unnamed int is
// not used. The handlers build and check their record before they touch the report file, so a
// refused value leaves that file as it was.
KVI_EXPORT int KaViZvFuBRFILEWRITE(CKVI_Window* mask, int, const char* args) {
  // The kind in each row has to fit how its handler behaves when called again. Modes 1, 2, 3 and 5
  // go through ZustandsSatz, which does not write an unchanged latest record twice, whereas modes
  // 6 to 8 and 10 to 12 append another line on each successful call. Mode 4 moves on to the next
  // file, and its "F1 F3 F6 U2" matches the items through which AktenDurchlauf changes the mask.
  static constexpr Mode<MaskHandler> kModes[] = {
      // client_reports/records.cpp
      {1,
       NegativSatz,
       {Nahme::Einmal, "",
        "Zustandssatz einer Akte (sein Inhalt je Aktenzeichen und Stichtag) -> Meldedatei"},
       kFailed},
      // client_reports/records.cpp
      {2,
       SachstandSatz,
       {Nahme::Einmal, "",
        "Zustandssatz einer Akte (sein Inhalt je Aktenzeichen und Stichtag) -> Meldedatei"},
       kFailed},
      // client_reports/records.cpp
      {3,
       FremdgeldSatz,
       {Nahme::Einmal, "",
        "Zustandssatz einer Akte (sein Inhalt je Aktenzeichen und Stichtag) -> Meldedatei"},
       kFailed},
      // client_reports/file_walk.cpp
      {4, AktenDurchlauf, {Nahme::NeueNummer, "F1 F3 F6 U2"}, kFailed},
      // client_reports/cover_sheet.cpp
      {5,
       MeldeSatzM,
       {Nahme::Einmal, "",
        "M-Satz einer Akte (sein Inhalt je Aktenzeichen und Stichtag) -> Meldedatei und Deckblatt",
        Ausnahme::BehaeltSatz, "ohne Deckblatt bleibt der M-Satz geschrieben"},
       kFailed},
      // client_reports/records.cpp
      {6, MeldeSatzS, {Nahme::Eingabe}, kFailed},
      // client_reports/records.cpp
      {7, MeldeSatzB, {Nahme::Eingabe}, kFailed},
      // client_reports/records.cpp
      {8, SemikolonZeile, {Nahme::Eingabe}, kFailed},
      // client_reports/records.cpp
      {9, SatzA, {Nahme::Nichts}, kFailed},
      // client_reports/records.cpp
      {10, SatzB, {Nahme::Eingabe}, kFailed},
      // client_reports/records.cpp
      {11, SatzC, {Nahme::Eingabe}, kFailed},
      // client_reports/records.cpp
      {12, AdressZeile, {Nahme::Eingabe}, kFailed},
      // client_reports/records.cpp
      {13, SaldenZeile, {Nahme::Eingabe}, kFailed},
      // client_reports/records.cpp
      {kAnyOtherMode, NurOeffnen, {Nahme::Nichts}, kFailed},
  };
  // Handlers count their items from 1, behind the mode: "4,1,AKTE,3" reaches AktenDurchlauf with
  // number field 1, transfer definition AKTE and walk field 3.
  return zv::ModusAusfuehren(mask, args, kModes);
}
