// What the sources of the journal of a call's files share (calljournal/file_journal.h): the
// process's record of the running call and of the offices open here, the office's files a call
// holds (file_journal.cpp), the form of their records (record.cpp), their writing (writing.cpp),
// the meeting of a standing record and the office's opening (recovery.cpp), the undo journal
// (undo_journal.cpp) and what the builds before left (earlier_forms.cpp). No other code includes
// it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calljournal/file_journal.h"
#include "calljournal/file_journal_stand_in.h"
#include "calljournal/holds.h"

namespace kvi::dateijournal::intern {

namespace fs = std::filesystem;

// ---- The disk -------------------------------------------------------------------------------

// The disk's block: a power cut in a writing leaves each of them old, new or torn.
constexpr uint64_t kBlock = 512;

bool SchreibenAb(int fd, std::string_view bytes, uint64_t ab);
// Reads `bytes.size()` bytes from `ab` on; the bytes read (fewer at the file's end), or -1.
int64_t LesenAb(int fd, std::string& bytes, uint64_t ab);
bool GanzLesen(int fd, std::string& bytes, uint64_t ab);
// Makes a folder's entries durable (a file made, moved or removed in it); of several folders,
// each is synced and false tells that one failed.
bool OrdnerSichern(const fs::path& ordner);
bool OrdnerSichern(const std::set<fs::path>& ordner);
// Makes the content of the file `pfad` durable; false when it can not be opened or synced.
bool DateiSichern(const fs::path& pfad);
bool Da(const fs::path& pfad);
// `pfad` with `endung` added to its name.
fs::path MitEndung(const fs::path& pfad, std::string_view endung);
// Holds the file open as `fd` exclusively for the running call (AlsAufrufHalten); `info`, where
// given, its status as read from `fd`. False when another process holds it.
bool AufrufHalten(int fd, Halt& halt, const struct stat* info = nullptr);
// The error that a change of a file answers for what the meeting of it found (0: Frei).
uint32_t LageFehler(Lage lage);
// Lets go of a hold and closes its descriptor (-1 after; nothing where none is open).
void Freigeben(int& fd, Halt& halt);
// Holds `pfad` exclusively where it is there (`fd` -1 where not), with `fuerAufruf` for the
// running call (AufrufHalten); false when another workstation holds it.
bool HaltenWoDa(const fs::path& pfad, int& fd, Halt& halt, bool fuerAufruf = false);
// Whether a file may not grow to `ende` bytes in this process (its file size limit): the write
// fails now, as the write on disk would.
bool UeberGrenze(uint64_t ende);
// A small file of the journal's own, opened without following a link or waiting for a peer: its
// bytes, at most `hoechstens`; nothing when it is no plain file or longer. With `gehalten` it is
// held while read, and `*gehalten` tells that another process holds it.
std::optional<std::string> KleineDateiLesen(const fs::path& pfad, std::size_t hoechstens,
                                            bool* gehalten = nullptr);

// Check sums of the journal's records: FNV-1a, seeded by a nonce (and a number), so that a record
// of another journal never passes.
uint64_t Pruefsumme(std::string_view bytes, uint64_t summe);
// A check sum of many bytes (a row of a record's pieces), eight bytes a step in four lanes.
uint64_t Streusumme(std::string_view bytes, uint64_t saat);
uint64_t Saat(uint64_t nonce, uint32_t nummer = 0);
// Whether `bytes` end with the check sum, seeded by `saat`, of what stands before it.
bool Besiegelt(std::string_view bytes, uint64_t saat);

template <class T>
void Anhaengen(std::string& aus, T wert) {
  aus.append(reinterpret_cast<const char*>(&wert), sizeof wert);
}
template <class T>
bool Lesen(std::string_view& ein, T& wert) {
  if (ein.size() < sizeof wert) return false;
  std::memcpy(&wert, ein.data(), sizeof wert);
  ein.remove_prefix(sizeof wert);
  return true;
}
bool Zeile(std::string_view& ein, std::string& wert, std::size_t hoechstens);
// The lines of a text, each ended by '\n' (the last one may end with the text).
std::vector<std::string_view> Zeilen(std::string_view text);
bool NurZiffern(std::string_view text);
// A mark of the form the journal makes: digits parted by single '-', at most 80 characters.
bool KennungInForm(std::string_view kennung);

// ---- The offices open here --------------------------------------------------------------------

// An office open in this process: who opened it, its folder, the start of the register entries'
// paths the builds before made ("<its database file>-dj"), the root below which its files lie
// (as given and with its links followed), and the store of its marks and records.
struct Buero {
  const void* wer;
  std::string ordner;
  std::string register_;
  fs::path wurzel;
  fs::path echteWurzel;
  MarkStore* marken;
  mutable uint64_t kennung = 0;  // the identity its database holds, once read (0: not yet)
};

// The office open under `ordner` (the last opening answers), or null.
const Buero* BueroVon(const std::string& ordner);
// Where `ziel` lies for the office `buero`: its path below the root ("" when it lies outside, or
// in a folder of the workstation's own: its Windows folder, its temporary folder).
std::string BueroPfad(const Buero& buero, const fs::path& ziel);
// The office open here below whose root `ziel` lies as an office's file, with that path.
const Buero* BueroDerDatei(const fs::path& ziel, std::string& datei);

// ---- The office's files a call holds (file_journal.cpp) ---------------------------------------

// A row of kvi_stuecke that pieces of a file's new content lie in: its length and check sum.
struct Zeilenangabe {
  uint64_t laenge = 0;
  uint64_t summe = 0;
};
// The check sum of a row's bytes, seeded by its number.
uint64_t ZeilenSumme(std::string_view bytes, int64_t zeile);

// A piece of an office's file's new content: its bytes in memory, or where they stand in a row
// the call put into its unit (spilled).
struct Stueck {
  std::string bytes;
  int64_t zeile = -1;  // the row's number, -1 in memory
  uint64_t versatz = 0;
  uint64_t anzahl = 0;
};

// The new content of an office's file as a call holds it (and as its record keeps it): the file
// absent; its bytes in the file beside it ("<name>.~k<n>"), which takes its place; or its old
// content cut at `schnitt`, then the pieces, then ending at `laenge`; and its time of last writing
// (seconds; -1 the old one).
struct Inhalt {
  enum class Form : uint8_t { Stuecke = 0, Daneben = 1, Weg = 2 };
  Form form = Form::Stuecke;
  int daneben = 0;  // the number of the file beside (Daneben)
  uint64_t schnitt = 0;
  uint64_t laenge = 0;
  bool geschnitten = false;  // the call cut the old content
  int64_t zeit = -1;
  std::map<uint64_t, Stueck> stuecke;      // by where they go, never overlapping
  std::map<int64_t, Zeilenangabe> zeilen;  // the rows spilled pieces lie in, by number
};

// What a record says of where it belongs: the identity of the office whose database holds it,
// and its running number among the records of its file (0 for both: a record of the earlier
// form, which carries neither).
struct Herkunft {
  uint64_t buero = 0;
  uint64_t nummer = 0;
};

// The record of a file as its call's unit keeps it (record.cpp): the content and the number of
// bytes of its pieces held in memory (which follow in the record). RecordLesen: false where the
// record is not whole and in form.
std::string RecordBytes(const Inhalt& inhalt, const Herkunft& herkunft);
bool RecordLesen(std::string_view bytes, Inhalt& inhalt, Herkunft* herkunft = nullptr);
// The number of the file beside that a record of that form names, from its head alone (0: none).
int RecordDaneben(std::string_view bytes);

// The file beside `ziel` that holds its new content ("<name>.~k", "<name>.~k2", ...), and the
// ending of its name.
fs::path Daneben(const fs::path& ziel, int nummer);
std::string DanebenEndung(int nummer);

// The folder of an office's file below the office's real root, reached part by part without
// following a link, and the file's name in it (writing.cpp). `ordner` -1 where a folder of the
// path is missing.
struct Ort {
  int ordner = -1;
  std::string name;
  Ort() = default;
  Ort(const Ort&) = delete;
  Ort& operator=(const Ort&) = delete;
  ~Ort();
};
// Gut: `ort` holds the folder (or -1 where a folder is missing: nothing can stand there);
// Verboten: the path leaves the root, leads through a link or something else than a folder, is
// none of the office's (a folder of the workstation's own), or names a file of the office's
// database or one beside it; Fehler: a folder can not be opened now.
enum class Ortsbefund { Gut, Verboten, Fehler };
Ortsbefund OrtOeffnen(const Buero& buero, const std::string& datei, Ort& ort);

// The store's status of a row of pieces that is not there (its key not found).
constexpr int kZeileFehlt = 4;

// The bytes of the piece `s` of `datei` held by `kennung` (writing.cpp): its own, or its part of a
// spilled row read from `marken` (`zeile` keeps the row last read, `nummer` its number); nothing
// when the row can not be read (`fehler` the store's status) or is too short.
std::optional<std::string_view> StueckBytes(const Stueck& s, MarkStore* marken,
                                            const std::string& datei, const std::string& kennung,
                                            int64_t& nummer, std::string& zeile,
                                            int* fehler = nullptr);

// How the writing of a committed record ended (writing.cpp): written; not now (a step on the disk
// or the reading of a row failed: the record stays and is written again where it is next met);
// not at all, for the record proves not to be whole (a row of its pieces missing, short, or
// changed) or names a file it may not write (Ortsbefund::Verboten): kept and named, the file
// left as it is; nothing to write into, for the file that the record changes (or the file beside
// that takes its place) is gone with it or with its folder (Fehlt; a record that removes the file
// is written where it is gone).
enum class Ausgang { Geschrieben, NichtJetzt, Beschaedigt, Verboten, Fehlt };
// Writes a committed record's content into the office's file `datei` (writing.cpp): first every
// row of its pieces read and proved (length and check sum), then the cut, the pieces, the length,
// the time and one sync of the file; the file beside put in place (where the file is already the
// one beside, only the name beside goes), or the file removed, and its folder synced. Nothing is
// written before the whole record proved itself, and only below the office's real root. The
// caller holds the file. `status`: the store's status where a row could not be read, 18 where the
// disk is full.
Ausgang Schreiben(const Buero& buero, const std::string& datei, const Inhalt& inhalt,
                  const std::string& kennung, int& status);

// The meeting of a file whose record may stand (recovery.cpp), by the file stand-in before it
// opens or changes an office's file: inside a call once for each file, outside a call at every
// opening. Lage::Gehalten while another workstation holds the file; Lage::Fehler when the record
// can not be read (the running call is told the store's status) or written now; Lage::Beschaedigt
// where it is kept (damaged, another office's, left behind by its file, or naming a file it may
// not write: the running call is told which).
Lage Treffen(const Buero& buero, const fs::path& ziel, const std::string& datei);

// ---- The process's record ---------------------------------------------------------------------

// The head of an undo journal.
struct Kopf {
  uint64_t nonce = 0;
  uint32_t registerNummer = 0;  // of the builds before: the number of its register entry
  bool bestand = false;
  uint64_t laenge = 0;
  int64_t sekunden = 0;  // the time of last writing
  int64_t nanosekunden = 0;
  std::string kennung;
  std::string buero;  // the office whose marks decide; only compared with the offices open here
  std::string name;   // the file's name, compared with the journal's
};

struct Bereich {
  uint64_t ab;
  uint64_t bis;
};

// A file whose old content a call keeps in an undo journal beside it (undo_journal.cpp), held
// from the call's first change to its end.
struct Eintrag {
  fs::path ziel;
  fs::path journal;
  int nummer = 1;
  Group gruppe = 0;
  Kopf kopf;
  uint64_t journalLaenge = 0;  // where the next batch goes
  uint32_t gruppen = 0;        // the batches written
  bool benannt = false;        // the journal has its name (it gets it on disk with its first sync)
  bool dauerhaft = false;      // ... and its name is on disk
  bool temporaer = false;      // made as a temporary file: removed by whoever made it
  std::vector<Bereich> gesichert;            // the ranges of old bytes in the journal, in order
  std::map<uint64_t, std::string> gehalten;  // in-place writes held in memory, by where they go
  uint64_t gehaltenBytes = 0;
  std::string anhang;  // bytes appended behind the old length, held in memory
  int journalFd = -1;
  Halt journalHalt;
  int zielFd = -1;  // the file as it was (or as the call made it), held
  Halt zielHalt;
  void Loslassen();
};

// The life of an office's file in a call (file_journal.h): each move is one function of
// file_journal.cpp.
enum class Stand : uint8_t {
  Gehalten,         // held for the call, nothing changed
  Geaendert,        // its new content held
  Vermerkt,         // its record in the call's unit
  Festgeschrieben,  // the unit committed: to be written
  Geschrieben,      // written from its record, let go; the record stands until cleared
  Verworfen,        // refused or rolled back: the file never changed
  Offen,            // the commit's outcome is not known: its record (if committed) decides
};

// The content a file had before a later call of the host's transaction changed it: what a refusal
// of that call brings back.
struct Schicht {
  Group gruppe;
  Stand stand;
  Inhalt inhalt;
  int danebenFd = -1;  // its file beside, still held
  Halt danebenHalt;
};

// An office's file that a call (or the host's transaction) holds.
struct Buerodatei {
  fs::path ziel;
  std::string datei;  // its path below the office's root
  const Buero* buero = nullptr;
  std::string kennung;  // the mark of the call that took hold of it: its record's
  Group gruppe = 0;     // the call whose content is on top
  Stand stand = Stand::Gehalten;
  bool aufPlatte = false;  // the file stands on disk (its old content)
  uint64_t altLaenge = 0;
  bool temporaer = false;  // made by the call as a temporary file: written in place
  bool gemacht = false;    // ... and made by it (its name was free)
  int gemieden = 0;        // the number of the file beside that its standing record names
  Inhalt inhalt;
  std::vector<Schicht> schichten;
  uint64_t imSpeicher = 0;  // the bytes of its pieces held in memory
  int zielFd = -1;          // the file on disk, held
  Halt zielHalt;
  int danebenFd = -1;  // the file beside it, held
  Halt danebenHalt;
  void Loslassen();
};

struct Zustand {
  pid_t prozess = ProzessNummer();
  Group laufend = 0;
  Group zuletzt = 0;
  std::string kennung;
  uint64_t nonce = 0;
  std::string buero;
  const Buero* laufendesBuero = nullptr;
  Melder melder;
  std::vector<std::pair<Hinderung, fs::path>> gemeldet;  // what the running call has heard of
  int datenbankFehler = 0;  // the status of the office's database's last failure it heard of
  // The office's files of the running call that its commit could not write because a piece of
  // their record could not be read back from the office's database, with the store's status.
  std::map<fs::path, int> schreibFehler;
  std::set<std::string> getroffen;  // the office's files the running call has met
  // ... and of those, the ones whose standing record the meeting wrote (an earlier call's)
  std::set<std::string> nachgeholt;
  // The workstation's own folders, looked up once a call (empty outside a call: looked up at
  // each use).
  std::vector<fs::path> eigeneOrdner;
  bool eigeneOrdnerGelesen = false;
  // ... and of those, the number of the file beside that their standing record names
  std::map<std::string, int> gemieden;
  Group festgeschrieben = 0;  // the group whose undo files were last made durable
  int arbeitet = 0;           // the journal's own work runs: the stand-in does not watch it
  int mitGehaltenen = 0;      // files whose changes are held in memory
  uint64_t imSpeicher = 0;    // the bytes of the office's pieces held in memory
  std::vector<std::unique_ptr<Eintrag>> eintraege;   // every undo journal of this process
  std::vector<std::unique_ptr<Buerodatei>> dateien;  // every office's file held here
  std::vector<std::unique_ptr<Buero>> bueros;
  // The process's note of the files beside that its calls make (beside_note.cpp), held open
  // (-1: none now).
  int notizFd = -1;
  fs::path notiz;
};

// The process's record, made once and never destroyed (whatever reaches it at the process's
// exit finds it); a child process made by fork holds nothing of its parent's.
Zustand& Z();

// The journal's own work: the file stand-in's functions that it calls do not watch it.
struct Arbeit {
  Arbeit() { ++Z().arbeitet; }
  ~Arbeit() { --Z().arbeitet; }
  Arbeit(const Arbeit&) = delete;
  Arbeit& operator=(const Arbeit&) = delete;
};

// Tells the running call once of a file it can not change, and why.
void Melden(Hinderung was, const fs::path& datei, const fs::path& journal);
// Tells the running call that the office's database failed `status` for the file (Vermerk,
// Stueck, StueckLesen, HaltVerloren); kLesefehlerDerDatenbank where a piece read is too short.
constexpr int kLesefehlerDerDatenbank = 2;
void DatenbankMelden(Hinderung was, const fs::path& datei, int status);
// The Windows folder and the temporary folder of the workstation (the file stand-in tells).
std::vector<fs::path> ArbeitsplatzOrdner();

// ---- The note of the files beside (beside_note.cpp) --------------------------------------------

// Before a call makes a file beside an office's file (its new content, a hand-over's temporary
// file), `datei` goes into the process's note in the workstation's Windows folder (made and held
// at the first one); nothing where the note can not be written.
void DanebenNotieren(const fs::path& datei);
// The process holds no office's file any more: its note goes, or (`lassen`: a commit whose outcome
// is not known) it stays for the next opening and the process lets go of it.
void DanebenNotizSchliessen(bool lassen);
// The office's opening, after it wrote the records: every note of a gone process is read, the
// files it names that still stand, that no workstation holds and that no standing record names
// are removed, then the note (one whose files can not all be decided now stays).
void DanebenNotizenAufloesen(const Buero& buero);
// Whether `name` is a note's ("KVI<mark>.NEB", in any case of its letters).
bool IstDanebenNotiz(std::string_view name);

// ---- The undo journal (undo_journal.cpp) ------------------------------------------------------

// What a journal on disk proved to be.
enum class Befund {
  Ganz,         // whole and in form: it may be applied
  AlteForm,     // of the earliest form, whose head names paths: kept and named
  Beschaedigt,  // damage: kept and named, nothing applied
};

// How the call of a journal decided: its files stay, they go back, or (a journal of the builds
// before that came back beside its file long after its call ended) it is not applied.
enum class Entscheid { Behalten, Zuruecklegen, Zurueckgekehrt };

uint64_t NeueNonce();
std::string NeueKennung();
// Every journal beside `ziel` that is not this process's own is finished or undone, newest
// first; what it found damaged into `schaeden` (the office's opening), else told to the call.
Lage AlleAufloesen(const fs::path& ziel, std::vector<Schaden>* schaeden = nullptr);
// Whether `name` is an undo journal's, its commit note's or a commit record's, in any case.
bool IstUndoJournal(std::string_view name);
// The name of the file whose journal bears `name`; "" when the name is none of a journal.
std::string_view ZielName(std::string_view name);
// The file whose journal is `journal`; "" when its name is none of a journal.
fs::path ZielVon(const fs::path& journal);
// Whether `pfad`, named by a register entry or a mark, is a journal's path below `wurzel`.
bool JournalPfadGut(const fs::path& pfad, const fs::path& wurzel);
// The file stand-in's steps for a file of the undo journal (file_journal_stand_in.h).
uint32_t UndoVorAenderung(const fs::path& ziel, uint64_t ab, uint64_t bis, bool temporaer);
uint32_t UndoZurueckhalten(const fs::path& ziel, uint64_t ab, std::string_view bytes,
                           std::size_t& genommen);
std::size_t UndoUeberlagern(const fs::path& ziel, uint64_t ab, char* daten, std::size_t anzahl,
                            std::size_t gelesen);
std::optional<uint64_t> UndoLaenge(const fs::path& ziel, uint64_t aufPlatte);
uint32_t UndoAusschreiben(const fs::path& ziel);
void UndoNachErstellung(const fs::path& ziel);
void UndoVerwerfen(const fs::path& ziel);
bool UndoNichtsZuSichern(const fs::path& ziel);
// Whether the call `gruppe` keeps a file in an undo journal, and those journals as a mark names
// them (their paths below the office's root, one a line).
bool UndoAenderungen(Group gruppe);
std::string UndoJournale(Group gruppe, const Buero& buero);
// Before the commit: every held write out, every file of the group on disk (with its folder where
// a file was made, moved or removed in it).
uint32_t UndoFestschreiben(Group gruppe);
// The end of the group's undo journals (Finish): kept, the journals go (after the commit record
// of a call of several files that has no unit); put back, every file from its journal. The
// files not put back into `nichtZurueck`; whether every journal is gone.
bool UndoBeenden(Group gruppe, End end, MarkStore* recordedIn, std::vector<fs::path>& nichtZurueck);

// ---- What the builds before left (earlier_forms.cpp) -----------------------------------------

// The held changes of a call that a journal's record ("KVIR", "KVIZ") or a mark of the builds
// before holds: the old length and the pieces, each with the check sum of the old bytes it
// overwrites.
struct FruehererNachtrag {
  struct Stueck {
    uint64_t ab = 0;
    std::string bytes;
    uint64_t altSumme = 0;
  };
  bool da = false;        // whole and in form
  bool zugesagt = false;  // "KVIZ": the journal is its call's commit
  uint64_t laenge = 0;
  std::vector<Stueck> stuecke;
};
bool FruehererNachtragErkannt(std::string_view kopf);
// Reads the record at `stelle` of a journal of the form "KVIJRN3" (with its head `kopf`, behind
// `nummer` - 1 batches). False when it is damage; a record cut or torn is passed over (`n.da`
// false).
bool FruehererNachtragLesen(int fd, uint64_t stelle, uint64_t groesse, const Kopf& kopf,
                            uint32_t nummer, FruehererNachtrag& n);
// Writes the held changes into their file by the rules they were written under.
bool FruehererNachtragSchreiben(const fs::path& ziel, const FruehererNachtrag& n);
// Whether a commit note of the builds before stands beside `journal` for its call.
bool FruehereNotiz(const fs::path& journal, const Kopf& kopf);
void FruehereNotizEntfernen(const fs::path& journal);
// How a journal of the builds before with an office's mark is decided (see the top of
// earlier_forms.cpp); nothing while it can not be told (`fehler`: the store's status where the
// mark can not be read).
std::optional<Entscheid> FruehererEntscheid(const fs::path& journal, const Kopf& kopf, int& fehler);
// A journal of the builds before gone: its register entry and its commit note go too.
void FruehereResteEntfernen(const fs::path& journal, const Kopf& kopf);
// The office's register of the builds before: every entry read, the journal it names below the
// root finished or undone, and the entry removed once its journal is gone (an entry that names
// nothing there goes at once). The marks of the entries that stay (their calls still run, or
// their journals can not be decided yet); nothing when the register can not be read.
std::optional<std::set<std::string>> FruehereRegisterAufloesen(const Buero& buero,
                                                               std::vector<Schaden>& schaeden);
// The pending hand-overs that the builds before recorded in the office's database
// (earlier_handovers.cpp), finished by the rules they were written under and removed; what can
// not be finished is named into `schaeden`.
void FruehereUebergabenAufloesen(const Buero& buero, std::vector<Schaden>& schaeden);
// A mark of the builds before (`journale`: absolute paths, and "R" lines of held changes): the
// journals it names below the root decided, the held changes written where a journal is gone.
// True when the mark may go.
bool FruehereMarkeAufloesen(const Buero& buero, const std::string& kennung,
                            const std::string& journale, const std::set<std::string>& offen,
                            std::vector<Schaden>& schaeden);

}  // namespace kvi::dateijournal::intern
