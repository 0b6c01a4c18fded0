// KaViZvPfad: paths of the bookkeeping database and of the user's report folder, month texts and
// month ends of the report masks, and the report-data table CRWMA3SO. One handler a mode; the
// mode table is in modes.cpp.
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi::zv::pfad {

// A refused call on the report folders: `text` and " Es wurde nichts geändert." in a box with
// the caption "Fehler"; gives kFailed.
int NichtsGeaendert(CKVI_Window* mask, const std::string& text);

int Buchhaltung(CKVI_Window* mask, const Args& args);                // mode 0
int BuchhaltungMitText(CKVI_Window* mask, const Args& args);         // mode 1
int MahnOrdnerAnlegen(CKVI_Window* mask, const Args& args);          // mode 2
int BenutzerUnterordner(CKVI_Window* mask, const Args& args);        // mode 3
int BenutzerDatei(CKVI_Window* mask, const Args& args);              // mode 4
int BenutzerOrdnerFeld(CKVI_Window* mask, const Args& args);         // mode 5
int MonatstextFeld(CKVI_Window* mask, const Args& args);             // mode 6
int MahnMonatsordner(CKVI_Window* mask, const Args& args);           // mode 7
int Januar(CKVI_Window* mask, const Args& args);                     // mode 8
int MonatsendeDesMonats(CKVI_Window* mask, const Args& args);        // mode 9
int MonatsendeDesTextes(CKVI_Window* mask, const Args& args);        // mode 10
int BerichtstabelleAnlegen(CKVI_Window* mask, const Args& args);     // mode 11
int BerichtstabelleSchliessen(CKVI_Window* mask, const Args& args);  // mode 12

}  // namespace kvi::zv::pfad
