// KaViZvMBAnlDruck: the attachment files of the dunning applications in their folder (KVI_GetPath
// kind 2): listed by a name pattern, printed one or several into the document table "TABELLE1",
// deleted after the question, the current application's files deleted, and the path of a chosen
// file or of the current application's attachment. A list line names a file by its first 13
// characters behind the folder and the literal name part of item 2.
#pragma once

#include "common/mask_function.h"

namespace kvi::zv::anlagedateien {

int Auflisten(CKVI_Window* mask, const Args& args);          // mode 1
int Reihendruck(CKVI_Window* mask, const Args& args);        // mode 2
int Loeschen(CKVI_Window* mask, const Args& args);           // mode 3
int AnwendungLoeschen(CKVI_Window* mask, const Args& args);  // mode 4
int Einzeldruck(CKVI_Window* mask, const Args& args);        // mode 5
int Pfad(CKVI_Window* mask, const Args& args);               // mode 6
int AnlageVorhanden(CKVI_Window* mask, const Args& args);    // mode 7

}  // namespace kvi::zv::anlagedateien
