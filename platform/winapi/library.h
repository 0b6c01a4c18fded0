// Libraries that the system loads by file name at run time (pdfprint3 when documents are
// mailed, the database engine's interface module, sysutil32). A Windows file name
// "pdfprint3.dll" is the shared library libpdfprint3.so in the folder of the system's own
// libraries, loaded by its absolute path: never by a bare name, never from the working
// directory. A scenario can leave a library out or drop a function from it (the service script's
// settings "absent <library>" and "missing <library> <function>", with the library's name in
// lower case and without ".dll").
//
// Modules of the operating system ("KERNEL32.DLL", "advapi32.dll", "Wtsapi32.dll") have no file
// of ours: their functions are functions of this stand-in, registered under the module's name
// (RegisterSystemFunction), and the same settings leave such a module out or drop one of its
// functions.
#pragma once

#include <filesystem>
#include <string>

#include "winapi/winapi.h"

struct HINSTANCE__;
using HMODULE = HINSTANCE__*;
using FARPROC = void*;

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// Error modes of SetErrorMode.
constexpr unsigned SEM_FAILCRITICALERRORS = 0x0001;
constexpr unsigned SEM_NOOPENFILEERRORBOX = 0x8000;

extern "C" {
// The library, or null when it is not there, left out, or named with a folder or a drive
// (GetLastError: ERROR_MOD_NOT_FOUND).
HMODULE LoadLibraryA(const char* fileName);
// A module of the operating system that is there (not left out), or a library of ours that is
// loaded; null otherwise.
HMODULE GetModuleHandleA(const char* fileName);
// The function of that name, or null when the library lacks it or the script dropped it
// (GetLastError: ERROR_PROC_NOT_FOUND).
FARPROC GetProcAddress(HMODULE module, const char* name);
// Releases one load of the library; it is unloaded after its last load is released.
BOOL FreeLibrary(HMODULE module);
// The full Windows path of a loaded library: the system folder "C:\WINDOWS\SYSTEM32\" and
// its file name in lower case ("w3btrv7.dll"); with a null module the host program's path
// (kvi::HostProgramPath). Cut to size - 1 characters; the number of characters copied, 0 for a
// handle that is not loaded.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);
// Sets the process's error mode and returns the one before; the stand-in shows no system boxes
// either way, it only keeps the mode.
unsigned SetErrorMode(unsigned mode);
}

namespace kvi {
// The folder of the system's own libraries (where this library lies), absolute.
std::filesystem::path SystemLibraryFolder();
// The plain name of a library ("pdfprint3" of "PDFPRINT3.DLL"); "" for a name with a folder, a
// drive or any character but letters, digits, '_' and '-'.
std::string LibraryName(const char* fileName);
// Makes `function` a function of the operating-system module `module` ("kernel32"), found by
// GetProcAddress under `name`.
void RegisterSystemFunction(const std::string& module, const std::string& name, FARPROC function);
}  // namespace kvi
