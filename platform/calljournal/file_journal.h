// The files that a guarded call changes (common/guard.h), kept for the file stand-in
// (winapi/files.h): one record for the process, since every library links its own copy of the
// guard's code. Which of two protocols a file takes is decided by where it lies, when the call
// first touches it:
//   A. an office's file: every file below the root of the office that the call runs with (its
//      database folders \DATA\, \FIBU\ and their month folders, the KVI_GetPath folders, the
//      users' report folders below \DATA\BENUTZER\, \sys\ with its post box, the targets of
//      hand-overs, every other folder below the root), which all its workstations share;
//   B. a workstation's own file (its Windows folder C:\WINDOWS with KVILOCAL.INI and the other
//      ini files, its temporary folder TempFolder(), winapi/paths.h), never shared, and every
//      file of a call without an office (the mask functions of the four libraries run without).
// The registry stand-in (winapi/registry.h) writes registry.txt outside the file stand-in and is
// no file of a call. The setup and workstation tools run no guarded calls: neither protocol
// touches them.
//
// A. One commit point, the office database's unit (a redo record).
// Where a file's new content lives until it is written: never in the file. From the call's first
// use the file is held for the call (a lock between workstations), after the record that stands
// for it, if any, was written (below). Every change is held: in-place writes, appends and cuts as
// pieces over the old content (where it was cut, the new length, the pieces), in memory up to
// 8 MB for the call and beyond as rows spilled into the call's unit during the call (kvi_stuecke;
// the office's write lock is held from then on); a new, emptied, copied or moved-onto file in
// "<file>.~k<n>" beside it (held, known to no reader, listed by no search), which takes its place
// after the commit; a deletion as the file's absence. A hand-over to a program outside the system
// (common/peer_file.h) is such a change too: its file written beside the target as a temporary
// file of the call (FILE_ATTRIBUTE_TEMPORARY, written in place and removed when the call is
// refused), then moved onto the target (an earlier file kept under a numbered name first) or its
// bytes appended at the length the run read; one made under a name that another workstation
// still holds on the office's server (its file went from there while held) is removed at once,
// the name taken. The call reads all of it through the file stand-in.
// Before the commit (Prepare): each file beside and each temporary file durable with its folder,
// the room of a growing file taken on the disk, and each file's record (record.cpp: its path
// below the root, the call's mark, the bytes as bytes, the office's identity and the record's
// running number among its file's records, the length and check sum of each row of its pieces)
// put into the unit (kvi_vermerke, the file's number in kvi_stand). A call
// without database work gets a unit of its own, which takes the office's write lock only for its
// commit. The files of a call commit together with its database work, or not at all. Once the
// commit is durable (the store answers it only then: the files store syncs the folder of the one
// database file a unit wrote, the server commits with synchronous_commit=on) each file is written
// from its record (writing.cpp) and only then let go. Refused, or killed before the commit: the
// file never changed; a file beside (or a hand-over's temporary file) left by a kill is removed
// by the office's next opening, which finds it in the note of the killed process (each such file
// is noted in the workstation's Windows folder before it is made, beside_note.cpp), or by the
// next call that makes the file, and never bears the number that the file's standing record
// names. A commit whose answer is lost (End::Undecided): nothing is written or put back, the file
// beside stays, and the record, if it committed, decides where it is met next (and at the next
// opening, whether the file beside goes). Inside the host's transaction the
// records go into the host's transaction and the files are written when it commits
// (Engine::AfterHostTransaction): a later call of the transaction reads and changes the held
// content (a refused one drops only its own), the call says that the files change when the host
// saves, and the host's rollback leaves every file as it was.
// Who writes it after a kill or a power cut: whoever meets the record (recovery.cpp): a call
// before it first uses the file, a reader outside a call at each opening of the file, and the
// office's opening for every record it finds (it names those it can not write for a cause of
// their own, never one whose file another workstation holds). A record proves itself before any
// byte is written (writing.cpp): whole and in form, every row of its pieces there with its length
// and check sum, of this office (its identity), the last committed record of its file (its
// running number), and naming a plain file of the office below its real root, reached through no
// link, none of its database's. One that does not is kept and named (at
// the opening, to every call that meets it, to a reader), and its file stays as it is. Writing a
// record is repeating it: cut, pieces at their places, length, whatever the file shows now (a
// block torn or left zeros is written again, never behind it); a file beside put in place, where
// the target is that file already only its name beside goes; no content is compared to guess a
// later change. A record stands until
// the unit that records the next change of its file replaces it, or the writer's next recording
// unit (or its closing of the office), or an office's opening clears it. It is never applied to a
// file whose later record is committed: between workstations the order is hold the file, read its
// record, write it, let the file go, clear the record where it is still the same; and a later
// record can only be committed by a call that holds the file from its first change until it has
// written it. A change that bypasses the protocol (another program, a call without the office)
// before a record is cleared is written over when the record is met again.
// What a call costs in syncs: its unit's commit (on the files: the rollback journal twice, its
// folder and the database file; on the server one commit), the office's folder where the store
// does not make the removal of its rollback journal durable itself, then one sync of each file it
// changed (and of its folder for a file made, moved or deleted). Before the commit nothing is
// synced but a new file beside its target, with its folder.
//
// B. The undo journal (undo_journal.cpp). The old content goes into "<file>.~jrn<n>" beside the
// file, which gets its name only with its first sync and is on disk before the file changes
// (in-place writes and appends held in memory to the call's end, so that a call costs a bounded
// number of syncs); the file is made durable before the call keeps it. Its commit point: where the
// call's unit commits it (an office call with database work or office files), its mark recorded
// in that unit with its journals (kvi_dateien); else the removal of the one journal (a call of one
// file), or the call's commit record ("KVI<mark>.ZUS" in the Windows folder, durable before the
// first journal goes), so that a call of several files keeps all or none. Refused: every file
// goes back from its journal, newest first. After a kill or a power cut whoever opens the file
// proves its journal whole and puts the file back or lets it stand as the mark or the commit
// record decides; what follows the last whole batch was written after the last sync and is passed
// over; anything else that does not prove itself is kept and named, never half applied. Syncs:
// the journal and its folder, the file, the journal's removal and its folder (several files: the
// commit record and its folder too).
//
// The life of an office's file in a call (Stand, journal_intern.h), each move one function of
// file_journal.cpp:
//   Gehalten -> Geaendert -> Vermerkt -> Festgeschrieben -> Geschrieben
//   (-> Offen from Vermerkt: the commit's outcome is not known;
//    -> Verworfen from Gehalten, Geaendert or Vermerkt: refused or rolled back; a later call of
//   the host's transaction keeps the content before it as a layer and goes back to it refused)
// Journals, register entries and marks that the builds before left are decided by the rules they
// were written under (earlier_forms.cpp).
//
// The moments of a call: Begin (the outermost call begins), Prepare (before its unit commits: its
// records in the unit, its undo journals durable), and its End, Keep (the call's work stays) or
// PutBack (it goes back).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvi::dateijournal {

// How a call's work ends: it stays (its unit committed), it goes back (refused, or killed before
// its commit), or nobody knows (its unit's commit was sent and its answer lost): then nothing is
// written or put back, and what the unit recorded, if it committed, decides at the next meeting
// of each file or the office's next opening, as after a kill.
enum class End { Keep, PutBack, Undecided };

// Why the journal can not let a call change a file, as it tells the call (Begin) or the office's
// opening: another workstation holds the file; a journal beside it is damaged, or of the earlier
// form (either is kept, the file held, nothing of it applied); the name is a journal's own; the
// office's database failed: the file's record could not be read (Vermerk), a spilled piece of
// its changes could not be put into the unit (Stueck) or read back from it (StueckLesen), or the
// file's hold on the database server
// went with a connection that broke while the call held it (HaltVerloren, in which time another
// workstation may have changed the file). For these DatenbankFehler() names the store's status.
// A record of the office's file that stands and is kept, the file held as it is: it does not prove
// itself whole, a row of its pieces missing, short or changed included (VermerkBeschaedigt); it is
// another office's (VermerkFremd); a later record of the file was committed after it, or it is
// of the earlier form and its file has records of this build's since (VermerkVeraltet); its
// number is beyond the last committed record of its file (VermerkVoraus); the file it changes, or
// its folder, is gone, so that what it holds would be lost (VermerkOhneDatei); it names a file it
// may not write: outside the office's root or through a link, no plain file, a file of the
// office's database, a name reserved to the journals (VermerkZiel). At the office's opening: a
// record that could not be written yet (Wartet: the writing, the file's folder or the record's
// reading failed; WartetPlatteVoll: the disk of the file is full), never one whose file another
// workstation holds (its call runs, or it finishes the record); to a call that meets such a
// record, Wartet or WartetPlatteVoll too. A pending hand-over of the builds before whose run is
// booked and whose file (`journal` of the Schaden) is lost (UebergabeVerloren); one that the
// opening finished and for which it kept an earlier file under the target beside it under a
// numbered name (`journal` of the Schaden): no hindrance, told so that the clerk knows where the
// earlier file went (UebergabeBehalten).
enum class Hinderung {
  Gehalten,
  Beschaedigt,
  AlteForm,
  JournalName,
  Vermerk,
  Stueck,
  StueckLesen,
  HaltVerloren,
  VermerkBeschaedigt,
  VermerkFremd,
  VermerkVeraltet,
  VermerkVoraus,
  VermerkOhneDatei,
  VermerkZiel,
  Wartet,
  WartetPlatteVoll,
  UebergabeVerloren,
  UebergabeBehalten
};

// The message that names a hindrance to the clerk, with the Windows names of the file and of the
// journal (or register entry) at fault.
std::string HinderungsText(Hinderung was, const std::string& datei, const std::string& journal);
// The store's status of the office's database's failure that the running call heard of last
// (Hinderung::Vermerk, Stueck, StueckLesen, HaltVerloren); 0 none.
int DatenbankFehler();
// The store's status where the running call's commit could not write `datei` because a piece of
// its record could not be read back from the office's database, kPlatteVoll where the disk of the
// file is full (no status of a store); 0 otherwise (also where the file could not be written for
// another cause).
constexpr int kPlatteVoll = -28;
int SchreibFehler(const std::filesystem::path& datei);
// Whether the running call's meeting of `datei` wrote a record that an earlier call left
// standing (it was committed, its file not yet written).
bool Nachgeholt(const std::filesystem::path& datei);

// A journal that the office's opening found damaged or of the earlier form (kept, nothing of it
// applied), or a record of the office's files that it kept or could not write yet (`journal`
// empty), or what it did of a pending hand-over of the builds before that the clerk must know.
struct Schaden {
  Hinderung was;
  std::filesystem::path journal;
  std::filesystem::path datei;
};

// The register of an office's journals that the builds before kept as rows of its database on a
// server: read once by the office's opening to find the journals they name, and removed.
class RegisterRows {
 public:
  virtual ~RegisterRows() = default;
  virtual int EnterJournal(const std::string& name, const std::string& text) = 0;
  virtual int RemoveJournal(const std::string& name) = 0;
  virtual int ReadJournals(std::vector<std::pair<std::string, std::string>>& entries) = 0;
};

// A hand-over to a program outside the system that a build before recorded as pending in the
// office's database (table UEBERGABE): its target and its waiting file beside it (Windows paths
// below the root), its kind ('E' the file replaces the target, 'B' an earlier file under the
// target is kept under the next numbered name, 'A' its bytes are appended), its group (the
// group's first record), and the length it names (A: the target's when its run read it; E, B:
// the waiting file's, 0 before) and its header's (A: the waiting file's first bytes go over the
// target's start).
struct FruehereUebergabe {
  int32_t nummer = 0;
  int32_t gruppe = 0;
  std::string ziel;
  std::string datei;
  char art = 'E';
  uint32_t laenge = 0;
  uint32_t kopf = 0;
};

// A record of an office's file as the store keeps it: the file's path below the office's root
// (bytes), the mark of the call that holds it, the record's bytes (record.cpp), and the running
// number of the file's last committed record (put: the record's own; read: the file's, 0 none).
struct Vermerk {
  std::string datei;
  std::string kennung;
  std::string bytes;
  uint64_t nummer = 0;
};

// The store of the marks and records of one office (its database's engine keeps them): the few
// steps that differ from store to store, below what every store does alike.
class MarkStore {
 public:
  virtual ~MarkStore() = default;

  // Records `mark` with `journals` (the undo journals of its call) in the running unit of work,
  // and removes there the marks and records let go before; the status (0: done).
  int Record(const std::string& mark, const std::string& journals);
  // A finished call's mark is let go (its journals are gone): it is removed with the next
  // recording.
  void Forget(const std::string& mark);
  // A written record is let go: removed with the next recording where it is still the same.
  void Forget(const std::string& datei, const std::string& kennung);
  // Whether this process wrote the record of `datei` that `kennung` made, and let it go.
  bool Geschrieben(const std::string& datei, const std::string& kennung) const;
  // Puts the records into the running unit of work (each replaces the record of its file), and
  // removes there the marks and records let go before; the status.
  int Put(const std::vector<Vermerk>& vermerke);

  // The steps of the store. Insert records `mark` with `journals` in the running unit of work
  // (which begins for it, or the host's transaction that runs) and removes the marks `gone`
  // there; the status (0: done). Recorded: whether a committed unit recorded `mark` (1 yes, 0
  // no, or the store's status negated when it can not be read now). ReadAll: every recorded mark
  // with its journals; the status (not 0: nothing read, also while a transaction runs).
  virtual int Insert(const std::string& mark, const std::string& journals,
                     const std::vector<std::string>& gone) = 0;
  virtual int Recorded(const std::string& mark) = 0;
  virtual int ReadAll(std::vector<std::pair<std::string, std::string>>& marks) = 0;
  // Where the builds before kept the office's register: as rows of the store (an office on a
  // database server), or (null) in small files beside its database.
  virtual RegisterRows* Rows() { return nullptr; }
  // The pending hand-overs that the builds before recorded (none where the office's dictionary
  // names no table of them); the status. RemoveHandovers removes those of the numbers in a unit of
  // work of its own; the status.
  virtual int ReadHandovers(std::vector<FruehereUebergabe>& uebergaben) = 0;
  virtual int RemoveHandovers(const std::vector<int32_t>& nummern) = 0;

  // The records. Numbers, in the running unit (which begins for it): the office's identity
  // (made now where it has none yet) and the running number of each file's last committed record
  // (0 none); the status. Identity: the office's identity as committed (0 none yet); the status.
  // DatabaseName: whether `name` is the name of a file of the office's database or one the
  // store makes beside it.
  virtual int Numbers(const std::vector<std::string>& dateien, uint64_t& buero,
                      std::vector<uint64_t>& nummern) = 0;
  virtual int Identity(uint64_t& buero) = 0;
  virtual bool DatabaseName(std::string_view name) const = 0;
  // PutRecords puts `vermerke` into the running unit (which begins for it), each in place of its
  // file's record (and of that record's spilled pieces) with its number as the file's last,
  // and removes the records `gone` (file and mark) where they still stand so; the status. PutPiece
  // puts a spilled piece of the file `datei` held by `kennung`, number `nummer`, into the running
  // unit; the status. ReadRecord: the record of `datei` with the file's running number (1, 0 none,
  // or the store's status negated when it can not be read now: -95 the connection lost, -18 the
  // disk full, ...); ReadPiece a piece (the status); ReadRecords every record without its bytes
  // (the status; not while a transaction runs). ClearRecords removes the records (file and mark,
  // where they still stand so) and the marks in a unit of work of their own.
  virtual int PutRecords(const std::vector<Vermerk>& vermerke,
                         const std::vector<std::pair<std::string, std::string>>& gone,
                         const std::vector<std::string>& marksGone) = 0;
  virtual int PutPiece(const std::string& datei, const std::string& kennung, int64_t nummer,
                       std::string_view bytes) = 0;
  virtual int ReadRecord(const std::string& datei, Vermerk& vermerk) = 0;
  virtual int ReadPiece(const std::string& datei, const std::string& kennung, int64_t nummer,
                        std::string& bytes) = 0;
  virtual int ReadRecords(std::vector<Vermerk>& vermerke) = 0;
  virtual int ClearRecords(const std::vector<std::pair<std::string, std::string>>& records,
                           const std::vector<std::string>& marks) = 0;

 private:
  friend std::vector<Schaden> OpenOffice(const void*, const std::filesystem::path&,
                                         const std::filesystem::path&, const std::filesystem::path&,
                                         MarkStore&);
  friend void CloseOffice(const void*);
  // `status` of the unit that removed the records and marks let go: done (0), they are forgotten.
  int Removed(int status);
  std::vector<std::string> forgotten_;
  std::vector<std::pair<std::string, std::string>> written_;
};

// The opening of an office in this process by `who`: `folder` is the folder of its database
// file `database`, `root` the folder below which its files lie, and `marks` the store of its
// marks and records. Every record it finds is written into its file and cleared; what the builds
// before left (register entries, marks naming journals) is decided by their rules, and so is every
// undo journal beside the workstation's own files (its Windows and temporary folder), also one
// that no mark names (its call killed before its unit recorded it); what calls killed before their
// commit made beside the office's files goes, as the notes of their processes name it. While it is
// open, the office decides the files of its calls (the last opening of a root answers). The
// journals found damaged, for the opening to list them. CloseOffice: `who` closes it.
std::vector<Schaden> OpenOffice(const void* who, const std::filesystem::path& root,
                                const std::filesystem::path& folder,
                                const std::filesystem::path& database, MarkStore& marks);
void CloseOffice(const void* who);

// Begin: the outermost guarded call begins. `office`: the folder of the office (opened by
// OpenOffice) whose unit of work commits the call ("" none). `told` hears once for each file that
// the call can not change, and why (with the journal, where one is at fault).
using Melder = std::function<void(Hinderung was, const std::filesystem::path& datei,
                                  const std::filesystem::path& journal)>;
void Begin(const std::string& office, Melder told);
// The mark of the running call, and whether it has changed a file.
const std::string& Mark();
bool HasChanges();
// Whether the running call holds changes of an office's file: its unit of work must commit them
// (a unit of its own where it has no database work).
bool HasRecords();
// Prepare: the running call is about to commit. Its office's files: new files beside their
// targets made durable and every record put into the unit through `marks` (the store of that
// unit's database). Its undo journals: every held write out and every file made durable; where
// the unit commits the call, its mark recorded with its journals. The status (0: done); a call
// that can not prepare can not be kept.
int Prepare(MarkStore* marks);

// The files of the call that ends, taken out of the running call: a group finished later by
// Finish (0: the call changed no file).
using Group = uint64_t;
Group Detach();
// The office's files whose new content the group recorded (they wait for the host's commit).
std::vector<std::filesystem::path> Waiting(Group group);
// Finishes a group: Keep, its office's files are written from their records (the unit
// committed) and its undo journals go; PutBack, its office's held changes are dropped and every
// file of an undo journal goes back from it (newest first). `recordedIn`: the store in which the
// call's unit recorded it (and has committed it when kept), null when none. The paths of the
// files that could not be put back or written (their journals or records stay, and the next
// opener finishes them). `hostEnd`: the host's transaction ended (its rollback drops every
// later call's content too, where a refused call drops only its own).
std::vector<std::filesystem::path> Finish(Group group, End end, MarkStore* recordedIn = nullptr,
                                          bool hostEnd = false);

// For tests: the bytes of the office's files that a call holds in memory before they go into its
// unit (0: the usual 8 MB); the bound before.
uint64_t HeldBytesBound(uint64_t bytes);

// The earlier file that a hand-over replaces is kept beside its target under a numbered name,
// .001 to .999 (kBehalteneNummern), made of the target's stem (its name without the last
// extension): "SERIEN" and 1 give "SERIEN.001".
inline constexpr int kBehalteneNummern = 999;
std::string BehaltenerNameDesStamms(std::string_view stamm, int nummer);

}  // namespace kvi::dateijournal
