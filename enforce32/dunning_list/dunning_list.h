// KaViZvSonderMBListe: the list files of a dunning run, plain text of 90-character lines ending
// CR LF, only ever appended to. Mode 4 forms a list's name from its base, today's date and "MB"
// or "VB"; modes 1 to 3 append one case to the list of dunning applications, of enforcement
// notices or of problem cases, the mode's three title lines first when the list does not begin
// with its title. Another mode appends a case as modes 1 and 2 do, without a title.
//
// Items: 0 the mode. Mode 4: 1 field with the folder and name base (receives base, date and
// "MB"/"VB"), 2 field that receives the eight characters, 3 literal 1 for "MB", else "VB".
// Modes 1 and 2 (and others): 1 field with the list name without extension, 2 court file number,
// 3 opponent's name, 4 office file number, 5 court costs. Mode 3: 1 list name, 2 office file
// number.
#pragma once

#include "common/mask_function.h"

namespace kvi::zv::mahnliste {

int NameBilden(CKVI_Window* mask, const Args& args);     // mode 4
int FallAnhaengen(CKVI_Window* mask, const Args& args);  // modes 1 to 3 and every other

}  // namespace kvi::zv::mahnliste
