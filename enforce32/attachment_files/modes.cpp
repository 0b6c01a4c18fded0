// KaViZvMBAnlDruck: the attachment files of the dunning applications. Item 0 is the mode; a mode
// the table does not hold does nothing and returns 0.
#include "common/modes.h"

#include "enforce32/attachment_files/attachment_files.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::anlagedateien;

KVI_EXPORT int KaViZvMBAnlDruck(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // attachment_files/attachment_files.cpp
      {1, Auflisten, {Nahme::Einmal, "L3", "Anlagedateien des Ordners -> Liste"}, kDone},
      // attachment_files/attachment_files.cpp
      {2, Reihendruck, {Nahme::Eingabe, "F1 F3-4"}, kDone},
      // attachment_files/attachment_files.cpp
      {3, Loeschen, {Nahme::Nichts, "L3"}, kDone},
      // attachment_files/attachment_files.cpp
      {4, AnwendungLoeschen, {Nahme::Nichts}, kDone},
      // attachment_files/attachment_files.cpp
      {5, Einzeldruck, {Nahme::Eingabe, "F4"}, kFailed},
      // attachment_files/attachment_files.cpp
      {6, Pfad, {Nahme::Nichts, "F1"}, kFailed},
      // attachment_files/attachment_files.cpp
      {7, AnlageVorhanden, {Nahme::Nichts, "F1"}, kDone},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
