// The PDF converter of the mailing of insurer bills: a printer-driver kit that turns a stored
// document into a PDF. The system loads it by file name ("pdfprint3.dll", winapi/library.h) for
// each mailing and binds these functions by name; this header gives their types.
//
// Every call is recorded in the user-interface journal and answers from the service script:
// KVI_LoadKviBlackIce with the answer "handle" (0: the converter does not start),
// KVI_FileToFORMATEx with the answer "status" (not 0: no PDF is written).
#pragma once

class CKVI_IsamKavi;

extern "C" {
// Starts the converter; its handle, 0 when it is not ready.
int KVI_LoadKviBlackIce(int mode);
// Converts the document at `source` into a PDF at `target` (Windows paths below the root). The
// PDF is one page that names the source and shows its first lines. Returns 0, or a status
// when nothing was written (no handle, no source, a target that can not be written).
int KVI_FileToFORMATEx(int handle, int reserved1, CKVI_IsamKavi* database, int reserved2,
                       int reserved3, const char* source, const char* target, int reserved4);
// Releases the converter.
int KVI_FreeKviBlackIce(int handle);

using KVI_LoadKviBlackIceFunction = int (*)(int);
using KVI_FileToFORMATExFunction = int (*)(int, int, CKVI_IsamKavi*, int, int, const char*,
                                           const char*, int);
using KVI_FreeKviBlackIceFunction = int (*)(int);
}
