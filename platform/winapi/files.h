// Files and folders of the Windows stand-in. Every name is a Windows path mapped below the root
// folder (winapi/paths.h); a name that would leave the root, or any name while no root is set,
// is refused with ERROR_PATH_NOT_FOUND. A failing call tells why through GetLastError.
#pragma once

#include "winapi/winapi.h"

using HANDLE = void*;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

constexpr LONG ERROR_FILE_EXISTS = 80;
constexpr LONG ERROR_ALREADY_EXISTS = 183;
constexpr LONG ERROR_WRITE_FAULT = 29;

// Access and creation of CreateFileA.
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_APPEND_DATA = 0x0004;  // every write goes to the end of the file
constexpr DWORD CREATE_NEW = 1;             // only when the file does not exist yet
constexpr DWORD CREATE_ALWAYS = 2;          // created, or emptied when it exists
constexpr DWORD OPEN_EXISTING = 3;          // only when the file exists
constexpr DWORD OPEN_ALWAYS = 4;            // opened, or created when missing
constexpr DWORD TRUNCATE_EXISTING = 5;      // emptied, only when the file exists
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

extern "C" {
DWORD GetLastError();
void SetLastError(DWORD error);

// Opens or creates a file by `creation`. The last part of the name is never followed as a
// link. Returns INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileA(const char* name, DWORD access, DWORD shareMode, const void* security,
                   DWORD creation, DWORD flags, HANDLE templateFile);
// Writes `count` bytes at the file's position (at its end for FILE_APPEND_DATA); `written`
// (may be null) receives the number written.
BOOL WriteFile(HANDLE file, const void* data, DWORD count, DWORD* written, void* overlapped);
BOOL ReadFile(HANDLE file, void* data, DWORD count, DWORD* read, void* overlapped);
BOOL CloseHandle(HANDLE handle);

// Makes one folder. Its parent must exist (ERROR_PATH_NOT_FOUND otherwise); a folder that
// exists already is no failure (the result is true, GetLastError ERROR_ALREADY_EXISTS).
BOOL CreateDirectoryA(const char* name, const void* security);
}
