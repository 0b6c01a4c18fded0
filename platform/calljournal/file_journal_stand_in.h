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
constexpr uint32_t kBeschaedigt = 1392;  // ERROR_FILE_CORRUPT

// What a killed call left beside a file: nothing (or it is finished or undone now), a journal
// that another workstation's running call holds (or that nobody here can decide), one whose
// putting back failed, or one that proves no whole journal (kept; the running call is told).
enum class Lage { Frei, Gehalten, Fehler, Beschaedigt };
Lage Aufloesen(const std::filesystem::path& ziel);

// A running guarded call is about to change `ziel` over the bytes from `ab` to `bis` (kBisEnde:
// to its end; ab == bis: holds it without a change yet): the file is held for the call and the
// old bytes of that range are in its journal. 0, or the error that refuses the change (kGehalten
// while another workstation holds the file, kSchreibfehler or the failure on purpose when the
// journal can not be written). Nothing outside a guarded call. `temporaer`: the change makes the
// file as a temporary one (FILE_ATTRIBUTE_TEMPORARY), which whoever made it removes: its journal
// need not survive a power cut.
constexpr uint64_t kBisEnde = UINT64_MAX;
uint32_t VorAenderung(const std::filesystem::path& ziel, uint64_t ab, uint64_t bis,
                      bool temporaer = false);
// A write of `bytes` at `ab` of a file the running call changes: the part of it that lies in the
// file's old content, and bytes appended behind it (while the file has not grown on disk), are
// held in memory (the write answered from there, `genommen` its length), and go out with the
// call's end, after one sync of the journal, or after the unit's commit where the call's mark
// records them (or earlier, when the held writes of the file reach 8 MB, or before a change that
// is not held). 0, or the error that
// refuses the write. Nothing taken outside a guarded call, or where the old bytes are in the
// journal already: the caller writes those bytes itself (after VorAenderung).
uint32_t Zurueckhalten(const std::filesystem::path& ziel, uint64_t ab, std::string_view bytes,
                       std::size_t& genommen);
// The bytes from `ab` of `ziel` as the running call left them: its held writes over the
// `gelesen` bytes read from the file into `daten` (room for `anzahl`), its held appended bytes
// behind them. The bytes there now.
std::size_t Ueberlagern(const std::filesystem::path& ziel, uint64_t ab, char* daten,
                        std::size_t anzahl, std::size_t gelesen);
// The length of `ziel` as the running call left it (`aufPlatte`: its length on disk), with the
// appended bytes it holds.
uint64_t Laenge(const std::filesystem::path& ziel, uint64_t aufPlatte);
// Whether the running call holds writes in memory (of any file).
bool HaeltSchreibungen();
// The held writes of `ziel` go out now (before the file is read by other means, or made durable).
uint32_t Ausschreiben(const std::filesystem::path& ziel);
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
// Whether a journal lies beside `ziel` (a call changes it, or a killed call left it).
bool JournalDaneben(const std::filesystem::path& ziel);
// Whether a name is that of a journal ("<file>.~jrn<number>") or of its commit note (".ok").
bool IstJournal(std::string_view name);
// A file of a journal's name may not be opened, made, moved or removed by anyone but the
// journal: true for such a name (the running call is told).
bool Vorbehalten(const std::filesystem::path& pfad);

}  // namespace kvi::dateijournal
