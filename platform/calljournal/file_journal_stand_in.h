// The journal of a call's files (calljournal/file_journal.h) as the file stand-in
// (winapi/files.cpp) calls it before and after each change of a file; no other code includes it.
// Errors are the Windows error numbers the file stand-in answers with.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvi::dateijournal {

// The errors the journal answers (the Windows stand-in's numbers).
constexpr uint32_t kGehalten = 32;       // ERROR_SHARING_VIOLATION
constexpr uint32_t kSchreibfehler = 29;  // ERROR_WRITE_FAULT
constexpr uint32_t kLesefehler = 30;     // ERROR_READ_FAULT
constexpr uint32_t kPfadFehlt = 3;       // ERROR_PATH_NOT_FOUND
constexpr uint32_t kZugriff = 5;         // ERROR_ACCESS_DENIED
constexpr uint32_t kBeschaedigt = 1392;  // ERROR_FILE_CORRUPT

// The Windows folder and the temporary folder of the workstation, below the root: the stand-in
// tells the journal where they lie (its files are not the office's).
using OrdnerGeber = std::vector<std::filesystem::path> (*)();
void ArbeitsplatzOrdnerGeben(OrdnerGeber geber);

// What a killed call left at a file, or a record of the office that stands for it: nothing (or it
// is finished or undone now), a journal that another workstation's running call holds (or that
// nobody here can decide, or a file another workstation holds while a record stands), one whose
// putting back failed, or one that proves no whole journal (kept; the running call is told).
// A record of the office is met only inside a call, before any use of the file.
enum class Lage { Frei, Gehalten, Fehler, Beschaedigt };
Lage Aufloesen(const std::filesystem::path& ziel);

// ---- The office's files (file_journal.h, A) ---------------------------------------------------

// Whether `ziel` is an office's file whose changes the running call holds (or would hold): a
// call runs with an office open, the file lies below its root and in none of the workstation's
// own folders, and the call did not make it as a temporary file of its own.
bool IstBuerodatei(const std::filesystem::path& ziel);
// The running call's view of an office's file: as it stands on disk (Frei: not held; Eigen: a
// temporary file the call made, written in place), held with its old content on disk under its
// held changes (Platte), held with its new content in the file beside it (Daneben, `daneben` its
// path), or held as deleted (Weg).
struct Sicht {
  enum class Art { Frei, Eigen, Platte, Daneben, Weg };
  Art art = Art::Frei;
  std::filesystem::path daneben;
};
Sicht Ansicht(const std::filesystem::path& ziel);
// The running call makes the office's file `ziel` anew (made, emptied, copied or moved onto): its
// new content goes into the file beside it, made empty and held; `daneben` its path. With
// `temporaer` (a file the call makes as a temporary one, which whoever made it removes: a
// hand-over's file beside its target) the file is made in its place (`daneben` is `ziel`) and
// written there, removed again when the call is refused. 0, or the error.
uint32_t Neu(const std::filesystem::path& ziel, bool temporaer, std::filesystem::path& daneben);
// The running call cuts the office's file at `auf` (held); 0, or the error.
uint32_t Kuerzen(const std::filesystem::path& ziel, uint64_t auf);
// The running call removes the office's file (held); 0, or the error.
uint32_t Entfernen(const std::filesystem::path& ziel);
// The running call moves the office's file `von`, whose new content is in the file beside it,
// onto the office's file `nach`: the file beside takes the new name's place. 0, or the error.
uint32_t Verschieben(const std::filesystem::path& von, const std::filesystem::path& nach);
// The time of last writing that the running call's held writes give the file.
void Stempeln(const std::filesystem::path& ziel, const timespec& zeit);
// The office's files of `ordner` that the running call made anew and that are not on disk: their
// names and the files beside them.
std::vector<std::pair<std::string, std::filesystem::path>> NeueIn(
    const std::filesystem::path& ordner);

// ---- Both kinds ---------------------------------------------------------------------------------

// A running guarded call is about to change `ziel` over the bytes from `ab` to `bis` (kBisEnde:
// to its end; ab == bis: holds it without a change yet): the file is held for the call, and, for
// a file of the undo journal, the old bytes of that range are in its journal. 0, or the error
// that refuses the change (kGehalten while another workstation holds the file, kSchreibfehler or
// the failure on purpose when the journal can not be written). Nothing outside a guarded call.
// `temporaer`: the change makes the file as a temporary one (FILE_ATTRIBUTE_TEMPORARY), which
// whoever made it removes: its journal need not survive a power cut.
constexpr uint64_t kBisEnde = UINT64_MAX;
uint32_t VorAenderung(const std::filesystem::path& ziel, uint64_t ab, uint64_t bis,
                      bool temporaer = false);
// A write of `bytes` at `ab` of a file the running call changes, held in memory where it can be
// (the write answered from there, `genommen` its length): every write of an office's file held as
// its old content; of a file of the undo journal the part that lies in its old content and bytes
// appended behind it (while it has not grown on disk), which go out with the call's end. 0, or the
// error that refuses the write. Nothing taken outside a guarded call, or where the old bytes are
// in the journal already: the caller writes those bytes itself (after VorAenderung).
uint32_t Zurueckhalten(const std::filesystem::path& ziel, uint64_t ab, std::string_view bytes,
                       std::size_t& genommen);
// The bytes from `ab` of `ziel` as the running call left them: its held changes over the
// `gelesen` bytes read from the file into `daten` (room for `anzahl`). The bytes there now, or
// kNichtGelesen when a piece of the changes that went into the call's unit can not be read from
// it (the running call is told why; the read fails).
constexpr std::size_t kNichtGelesen = SIZE_MAX;
std::size_t Ueberlagern(const std::filesystem::path& ziel, uint64_t ab, char* daten,
                        std::size_t anzahl, std::size_t gelesen);
// The length of `ziel` as the running call left it (`aufPlatte`: its length on disk).
uint64_t Laenge(const std::filesystem::path& ziel, uint64_t aufPlatte);
// Whether the running call holds changes in memory (of any file).
bool HaeltSchreibungen();
// The held writes of a file of the undo journal go out now (before the file is read by other
// means, or made durable); an office's file keeps them to the commit.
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
// (its journal says only that it was not there, or it is the file beside an office's file, or a
// temporary file of the call's own), so no write of it overwrites old bytes.
bool NichtsZuSichern(const std::filesystem::path& ziel);
// The stand-in gives up on a file that another workstation holds: the call hears of it.
void Gehalten(const std::filesystem::path& ziel);
// Whether a journal lies beside `ziel` (a killed call left it, or a running call made it durable).
bool JournalDaneben(const std::filesystem::path& ziel);
// Whether a name is one of the journal's own: an undo journal ("<file>.~jrn<number>"), its commit
// note of the builds before (".ok"), the commit record of a call of several files
// ("KVI<mark>.ZUS"), or the file beside an office's file ("<file>.~k<number>"), in any case of its
// letters.
bool IstJournal(std::string_view name);
// A file of a journal's name may not be opened, made, moved or removed by anyone but the
// journal: true for such a name (the running call is told).
bool Vorbehalten(const std::filesystem::path& pfad);

}  // namespace kvi::dateijournal
