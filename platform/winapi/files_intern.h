// What the file stand-in (winapi/files.cpp) and the journal of a call's files
// (winapi/file_journal.cpp) share inside the Windows stand-in; no other code includes it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "winapi/files.h"

namespace kvi::files_intern {

// ---- The file stand-in, for the journal ------------------------------------------------------

// This process's hold of a file open as `descriptor` (winapi/files.h, the sharing between
// processes): false when another process holds it so that it can not be held so.
struct Halt {
  dev_t device = 0;
  ino_t inode = 0;
  bool exclusive = false;
  bool gehalten = false;
};
bool Halten(int descriptor, bool exclusive, Halt& halt);
void Loslassen(Halt& halt);

// The error that the failure on purpose of `call` answers now, or 0 (winapi/files.h).
DWORD Fehlerfall(FileCall call);
// Gives an open file its time of last writing back.
bool ZeitSetzen(HANDLE file, const timespec& zeit);

// CreateFileA and DeleteFileA on a path of this machine below the root.
HANDLE Oeffnen(const std::filesystem::path& path, DWORD access, DWORD shareMode, DWORD creation,
               DWORD flags);
BOOL Loeschen(const std::filesystem::path& path);
// MoveFileExA on paths of this machine below the root.
BOOL Umbenennen(const std::filesystem::path& from, const std::filesystem::path& to, DWORD flags);
// VorAenderung below, waiting while another workstation holds the file, as a change of the file
// stand-in waits; false and the error when the change is refused.
bool Vorgemerkt(const std::filesystem::path& path, uint64_t ab, uint64_t bis);

// ---- The journal, for the file stand-in -------------------------------------------------------

// What a killed call left beside a file: nothing (or it is finished or undone now), a journal
// that another workstation's running call holds (or that nobody here can decide), or one whose
// putting back failed.
enum class Lage { Frei, Gehalten, Fehler };
Lage Aufloesen(const std::filesystem::path& ziel);

// A running guarded call is about to change `ziel` over the bytes from `ab` to `bis` (kBisEnde:
// to its end; ab == bis: holds it without a change yet): the file is held for the call and the
// old bytes of that range are in its journal. 0, or the error that refuses the change
// (ERROR_SHARING_VIOLATION while another workstation holds the file, ERROR_WRITE_FAULT or the
// failure on purpose when the journal can not be written). Nothing outside a guarded call.
constexpr uint64_t kBisEnde = UINT64_MAX;
DWORD VorAenderung(const std::filesystem::path& ziel, uint64_t ab, uint64_t bis);
// The file that the change made under the name is held too (after its creation, a copy or a move
// onto a name where nothing stood).
void NachErstellung(const std::filesystem::path& ziel);
// The creation that VorAenderung prepared did not happen (the name was taken meanwhile), or the
// file that the running call made has gone again (deleted, moved away): the journal that said the
// file was not there goes, since there is nothing left to put back.
void Verwerfen(const std::filesystem::path& ziel);
// Whether the journal watches: a guarded call runs and the journal is not at its own work.
bool Wacht();
// Whether a change of `ziel` needs nothing more of the journal: the running call made the file
// (its journal says only that it was not there), so no write of it overwrites old bytes.
bool NichtsZuSichern(const std::filesystem::path& ziel);
// The stand-in gives up on a file that another workstation holds: the call hears of it.
void Gehalten(const std::filesystem::path& ziel);
// Whether a name is that of a journal ("<file>.~jrn<number>").
bool IstJournal(std::string_view name);

}  // namespace kvi::files_intern
