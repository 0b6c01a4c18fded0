// Libraries that the system loads by file name at run time (pdfprint3 when documents are
// mailed). A Windows file name "pdfprint3.dll" is the shared library libpdfprint3.so in the
// folder of the system's own libraries, loaded by its absolute path: never by a bare name, never
// from the working directory. A scenario can leave a library out or drop a function from it
// (the service script's settings "absent <library>" and "missing <library> <function>", with the
// library's name in lower case and without ".dll"). The system's own modules ("advapi32.dll",
// "Wtsapi32.dll") have no file of ours: the loader answers for them from the system stand-in
// (winapi/system.h), and the same settings leave them out or drop a function.
#pragma once

#include <filesystem>
#include <string>

#include "winapi/winapi.h"

struct HINSTANCE__;
using HMODULE = HINSTANCE__*;
using FARPROC = void*;

extern "C" {
// The library, or null when it is not there, left out, or named with a folder or a drive.
HMODULE LoadLibraryA(const char* fileName);
// The function of that name, or null when the library lacks it or the script dropped it.
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
}

namespace kvi {
// The folder of the system's own libraries (where this library lies), absolute.
std::filesystem::path SystemLibraryFolder();
// The plain name of a library ("pdfprint3" of "PDFPRINT3.DLL"); "" for a name with a folder, a
// drive or any character but letters, digits, '_' and '-'.
std::string LibraryName(const char* fileName);
}  // namespace kvi
