// What the file stand-in (winapi/files.cpp) shares with the ini files (winapi/profile.cpp) inside
// the Windows stand-in; no other code includes it. The journal of a call's files, which the file
// stand-in calls before each change, is calljournal/file_journal_stand_in.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "winapi/files.h"

namespace kvi::files_intern {

// CreateFileA and DeleteFileA on a path of this machine below the root. `einstellung`: the
// reading of a setting, which waits outside a guarded call too while another workstation's call
// holds the file (files.cpp, Wartend).
HANDLE Oeffnen(const std::filesystem::path& path, DWORD access, DWORD shareMode, DWORD creation,
               DWORD flags, bool einstellung = false);
BOOL Loeschen(const std::filesystem::path& path);
// MoveFileExA on paths of this machine below the root.
BOOL Umbenennen(const std::filesystem::path& from, const std::filesystem::path& to, DWORD flags);
// The whole file read through the file stand-in (CreateFileA with sharing, ReadFile): false, and
// GetLastError why, when it can not be opened or read (32 when another workstation's call holds
// it beyond the wait; `einstellung` as for Oeffnen).
bool Lesen(const std::filesystem::path& path, std::string& inhalt, bool einstellung = false);
// The journal's VorAenderung (calljournal/file_journal_stand_in.h), waiting while another
// workstation holds the file, as a change of the file stand-in waits; false and the error when
// the change is refused.
bool Vorgemerkt(const std::filesystem::path& path, uint64_t ab, uint64_t bis);

}  // namespace kvi::files_intern
