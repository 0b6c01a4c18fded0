// The journal of a call's files (calljournal/file_journal.h) as the file stand-in
// (winapi/files.cpp) calls it before and after each change of a file; no other code includes it.
// Errors are the Windows error numbers the file stand-in answers with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace kvi::dateijournal {

// The errors the journal answers (the Windows stand-in's numbers).
constexpr uint32_t kGehalten = 32;       // ERROR_SHARING_VIOLATION
constexpr uint32_t kSchreibfehler = 29;  // ERROR_WRITE_FAULT
constexpr uint32_t kLesefehler = 30;     // ERROR_READ_FAULT
constexpr uint32_t kPfadFehlt = 3;       // ERROR_PATH_NOT_FOUND
constexpr uint32_t kZugriff = 5;         // ERROR_ACCESS_DENIED

// What a killed call left beside a file: nothing (or it is finished or undone now), a journal
// that another workstation's running call holds (or that nobody here can decide), or one whose
// putting back failed.
enum class Lage { Frei, Gehalten, Fehler };
Lage Aufloesen(const std::filesystem::path& ziel);

// A running guarded call is about to change `ziel` over the bytes from `ab` to `bis` (kBisEnde:
// to its end; ab == bis: holds it without a change yet): the file is held for the call and the
// old bytes of that range are in its journal. 0, or the error that refuses the change (kGehalten
// while another workstation holds the file, kSchreibfehler or the failure on purpose when the
// journal can not be written). Nothing outside a guarded call.
constexpr uint64_t kBisEnde = UINT64_MAX;
uint32_t VorAenderung(const std::filesystem::path& ziel, uint64_t ab, uint64_t bis);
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
// Whether a name is that of a journal ("<file>.~jrn<number>") or of its commit note (".ok").
bool IstJournal(std::string_view name);

}  // namespace kvi::dateijournal
