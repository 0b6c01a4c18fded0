// The registry of the Windows stand-in: keys and values kept in the text file "registry.txt"
// below the root folder (winapi/paths.h), read at each call, so that a test or scenario can set
// values through these functions or by writing the file. Key and value names are compared
// without regard to case; every call answers with the Windows error code.
//
// The file holds one key a section and one value a line:
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Kalvinta GmbH\Nordavel\Options]
//   "MappingRoot"=sz:C:\KVI
//   "Anzahl"=dword:00000005
//   "Daten"=hex(3):01,ff
// A text that holds a control byte is written in the hex form.
#pragma once

#include "winapi/winapi.h"

struct HKEY__;
using HKEY = HKEY__*;

// The root keys, with the values Windows gives them.
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002));

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Access rights (only told apart as reading or writing).
constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_SET_VALUE = 0x0002;
constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_WRITE = 0x20006;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

namespace kvi {
// Marks a key (and every key below it) as not writable, as a key the user has no right to
// change: opening it for writing, or creating a key below it, answers ERROR_ACCESS_DENIED. Only
// tests and the host's scenarios mark keys.
void ProtectRegistryKey(HKEY root, const char* subKey);
void ClearRegistryProtection();
}  // namespace kvi

extern "C" {
// Opens an existing key below `key` (a root key or an open key); ERROR_FILE_NOT_FOUND when it
// does not exist, ERROR_ACCESS_DENIED when it is opened for writing and is not writable.
LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, DWORD access, HKEY* result);
// Opens the key, creating it and the keys above it when missing; `disposition` (may be null)
// tells which. The class text and security are not kept.
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, const char* className,
                     DWORD options, DWORD access, const void* security, HKEY* result,
                     DWORD* disposition);
LONG RegCloseKey(HKEY key);
// Reads a value: its type into `type` and its bytes into `data` (a text with its closing zero).
// With `data` null only the size is told. When the value does not fit into `*size` bytes the
// answer is ERROR_MORE_DATA, `*size` the size needed, and the buffer holds what fits (a text
// cut and closed with a zero byte). A missing value gives ERROR_FILE_NOT_FOUND and leaves the
// buffer as it was.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
// Writes a value of `size` bytes; a text's bytes up to its first zero byte are kept.
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
}
