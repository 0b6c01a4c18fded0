// KaViZvPfad: folders, month texts and month ends of the report masks. Item 0 is the mode; the
// result is 0, or 1000 after a reported failure.
#include "common/modes.h"

#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/report_folders/paths.h"

using namespace kvi;
using namespace kvi::zv::pfad;

KVI_EXPORT int KaViZvPfad(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, Buchhaltung, kFailed},                 // report_folders/paths.cpp
      {1, BuchhaltungMitText, kFailed},          // report_folders/paths.cpp
      {2, MahnOrdnerAnlegen, kFailed},           // report_folders/paths.cpp
      {3, BenutzerUnterordner, kFailed},         // report_folders/paths.cpp
      {4, BenutzerDatei, kFailed},               // report_folders/paths.cpp
      {5, BenutzerOrdnerFeld, kFailed},          // report_folders/paths.cpp
      {6, MonatstextFeld, kFailed},              // report_folders/paths.cpp
      {7, MahnMonatsordner, kFailed},            // report_folders/paths.cpp
      {8, Januar, kFailed},                      // report_folders/paths.cpp
      {9, MonatsendeDesMonats, kFailed},         // report_folders/paths.cpp
      {10, MonatsendeDesTextes, kFailed},        // report_folders/paths.cpp
      {11, BerichtstabelleAnlegen, kFailed},     // report_folders/paths.cpp
      {12, BerichtstabelleSchliessen, kFailed},  // report_folders/paths.cpp
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
