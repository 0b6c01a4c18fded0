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
      {0, Buchhaltung, kUnerklaert, kFailed},                 // report_folders/paths.cpp
      {1, BuchhaltungMitText, kUnerklaert, kFailed},          // report_folders/paths.cpp
      {2, MahnOrdnerAnlegen, kUnerklaert, kFailed},           // report_folders/paths.cpp
      {3, BenutzerUnterordner, kUnerklaert, kFailed},         // report_folders/paths.cpp
      {4, BenutzerDatei, kUnerklaert, kFailed},               // report_folders/paths.cpp
      {5, BenutzerOrdnerFeld, kUnerklaert, kFailed},          // report_folders/paths.cpp
      {6, MonatstextFeld, kUnerklaert, kFailed},              // report_folders/paths.cpp
      {7, MahnMonatsordner, kUnerklaert, kFailed},            // report_folders/paths.cpp
      {8, Januar, kUnerklaert, kFailed},                      // report_folders/paths.cpp
      {9, MonatsendeDesMonats, kUnerklaert, kFailed},         // report_folders/paths.cpp
      {10, MonatsendeDesTextes, kUnerklaert, kFailed},        // report_folders/paths.cpp
      {11, BerichtstabelleAnlegen, kUnerklaert, kFailed},     // report_folders/paths.cpp
      {12, BerichtstabelleSchliessen, kUnerklaert, kFailed},  // report_folders/paths.cpp
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
