// KaViZvPfad: folders, month texts and month ends of the report masks. Item 0 is the mode; the
// result is 0, or 1000 after a reported failure.
#include "common/modes.h"

#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/report_folders/folder_functions.h"
#include "enforce32/report_folders/paths.h"

using namespace kvi;
using namespace kvi::zv::pfad;

KVI_EXPORT int KaViZvPfad(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // report_folders/paths.cpp
      {0, Buchhaltung, {Nahme::Nichts, "F1"}, kFailed},
      // report_folders/paths.cpp
      {1, BuchhaltungMitText, {Nahme::Nichts, "F1"}, kFailed},
      // report_folders/paths.cpp
      {2, MahnOrdnerAnlegen, {Nahme::Nichts}, kFailed},
      // report_folders/paths.cpp
      {3, BenutzerUnterordner, {Nahme::Nichts, "F2"}, kFailed},
      // report_folders/paths.cpp
      {4, BenutzerDatei, {Nahme::Nichts, "F2"}, kFailed},
      // report_folders/paths.cpp
      {5, BenutzerOrdnerFeld, {Nahme::Nichts, "F1"}, kFailed},
      // report_folders/paths.cpp
      {6, MonatstextFeld, {Nahme::Nichts, "F1"}, kFailed},
      // report_folders/paths.cpp
      {7, MahnMonatsordner, {Nahme::Nichts}, kFailed},
      // report_folders/paths.cpp
      {8, Januar, {Nahme::NeueNummer, "F1-3"}, kFailed},
      // report_folders/paths.cpp
      {9, MonatsendeDesMonats, {Nahme::Einmal, "L1 F2", "Monatserster -> Liste"}, kFailed},
      // report_folders/paths.cpp
      {10, MonatsendeDesTextes, {Nahme::Nichts, "F2"}, kFailed},
      // report_folders/paths.cpp
      {11, BerichtstabelleAnlegen, {Nahme::Nichts, "F2"}, kFailed},
      // report_folders/paths.cpp
      {12,
       BerichtstabelleSchliessen,
       {Nahme::Nichts, "", "", Ausnahme::MeldetUndGibtNull,
        "eine Tabelle, die nicht geschlossen werden kann, wird gemeldet, und der Aufruf gibt 0"},
       kFailed},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}

// KaViZvRechNr: only mode 2 writes its field, so that the number a call of mode 2 wrote is never
// taken as the output of a call of another mode.
KVI_EXPORT int KaViZvRechNr(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // report_folders/folder_functions.cpp
      {2, zv::Rechnungsnummer, {Nahme::Nichts, "F1"}, kFailed},
      // report_folders/folder_functions.cpp
      {kAnyOtherMode, zv::KeineRechnungsnummer, {Nahme::Nichts}, kFailed},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
