// The journal of the files that a guarded call changes (common/guard.h), kept for the file
// stand-in (winapi/files.h): one record for the process, since every library links its own copy
// of the guard's code.
//
// Held for the call. From the call's first change of a file (its creation, emptying, a write, a
// cut, a deletion, a copy or move onto it or away from it) to the end of the call's unit of work,
// the file is held: the process keeps it open without sharing, and its journal beside it is held
// too, so that no other workstation opens it, makes it anew under its name, writes it or reads it
// (a reader inside a call waits as a writer does, and never sees a change that is not committed).
// A refused call therefore never puts back over another workstation's record, and an append that
// is taken back is always the file's last bytes.
//
// Old content on disk before the change. The journal beside the file ("<file>.~jrn1", numbered on
// when a call inside the host's transaction changes a file that an earlier call of the same
// transaction changed) holds what the call's changes overwrite: whether the file existed, its
// length and time of last writing, and the old bytes of every range the call overwrites or cuts
// off, each range the first time it is changed. An append overwrites nothing: its journal holds
// only the old length. The call's in-place writes of the old content, and the bytes it appends
// behind it, are held in memory (and read from there by the call: its size, its end and its
// reads) until its end. Then, in a call whose own unit of work commits database work, they are
// recorded in the call's mark in that unit (Prepare; and, without a sync, in the journal) and
// written into the file after the commit with one sync of the file: the journal never needs to be
// on disk, since a kill before the commit leaves the file as it was, and after it the mark (or the
// journal) has them written by the next opener; written again, they change nothing where the file
// shows them already or a later change. Otherwise, and for a file whose held writes reach 8 MB or
// that a change that is not held follows (a cut, a move, a copy, a write further on), the old bytes
// go into the journal in one batch, made durable with one sync, and only then the bytes into the
// file. Any other change waits for the journal, with its folder, on disk. So a call costs a
// bounded number of syncs whatever it writes, and a call refused (or killed) before its end leaves
// the file as it was without putting anything back.
//
// What a call costs in syncs: in its own unit with database work, its held writes of a file cost
// the unit's commit and one sync of the file after it (the room of appended bytes taken on the
// disk before the commit, so that the writing does not fail for want of it); without database
// work (no unit, or no office) there is no commit to record them in, and the file's journal with
// its folder is made durable before the file is written, the file before the journal goes, and
// the journal's removal before the file is let go (two syncs and two folder syncs); inside the
// host's transaction likewise, before the host's commit.
//
// Proven before it is believed. A journal is found by its name beside its file and nowhere else;
// its register entry and its commit note have names derived from it and from its call's mark;
// nothing it says names a file to open. It appears under its name only with its whole head, which
// carries a nonce of its call, the file's name and old length and time; every batch and range
// carries a check sum seeded by the nonce. Before anything of it is applied it must prove itself
// whole, its sizes bounded by what the file and its ranges account for. One that does not is kept,
// its file held, and the damage named to the call that wants the file (and listed by the office's
// opening): never half applied. A journal of the earlier form ("KVIJRN1"), whose head names paths,
// is kept and named likewise.
//
// Decided as the unit decided. The journals of a call carry its mark. A call whose unit of work
// commits database work records the mark in that unit with its journals and its held changes
// (Prepare, through the store of the office's marks), after its other files are made durable, so
// that the commit of the database and of the files is one step: committed, the mark stands, the
// held changes are written and the journals go; refused or killed before the commit, it does not,
// and the files go back (a file whose changes were held never changed). Whether a killed call
// committed is read from its mark, never from a register entry; a mark goes only when no journal of
// its call can be left. A call without database work, or without a database, commits its files by
// making them durable and removing its journals; when it changed several files it first notes
// beside each journal that it committed (made durable), so that a kill among the removals keeps
// them all. Each journal of a call with an office is also entered in a register beside the office's
// database, so that the next opening of the office finds every journal that a killed call left; a
// removed journal is off the disk before its file is let go.
//
// Put back. After a refusal every file goes back from its journal on disk, newest first, through
// the same steps (and failures on purpose, calljournal/file_faults.h) as the file stand-in's, and
// its journal goes only when that is whole. What can not be put back is named to the caller, and
// its journal stays for the next opener.
//
// Left behind. Every function of the file stand-in that opens, reads or changes a file first
// finishes or undoes the journals that a killed call left beside it (held by nobody): the mark
// asked of the office's marks decides (the office registers them when it opens, OpenOffice), a
// journal of a call without database work is undone unless its commit note stands; a kept one's
// held changes are written. The office runs the same over its register and its marks when it
// opens, and writes the held changes that a mark names where the journal is gone (a power cut
// may take it, as it was never made durable); a mark goes once its journals are gone, so the
// held changes it records are dropped with the call's next unit or by the next opening. A journal
// that nobody can decide (its office is not open in this process) leaves the file held.
//
// The moments of a call, in the words every journal of a call uses: Begin (the outermost call
// begins), Prepare (before its unit commits: its files durable, its mark recorded in the unit),
// and its End, Keep (the call's work stays) or PutBack (it goes back).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvi::dateijournal {

// How a call's work ends: it stays (its unit committed), or it goes back (refused, or killed
// before its commit).
enum class End { Keep, PutBack };

// Why the journal can not let a call change a file, as it tells the call (Begin) or the office's
// opening: another workstation holds the file; a journal beside it is damaged, or of the earlier
// form (either is kept, the file held, nothing of it applied); the name is a journal's own.
enum class Hinderung { Gehalten, Beschaedigt, AlteForm, JournalName };

// The message that names a hindrance to the clerk, with the Windows names of the file and of the
// journal (or register entry) at fault.
std::string HinderungsText(Hinderung was, const std::string& datei, const std::string& journal);

// A journal (or a register entry, `datei` empty) that the office's opening found damaged or of the
// earlier form: kept, nothing of it applied.
struct Schaden {
  Hinderung was;
  std::filesystem::path journal;
  std::filesystem::path datei;
};

// The store of the marks of one office (its database's engine keeps them): the few steps that
// differ from store to store, below what every store does alike.
class MarkStore {
 public:
  virtual ~MarkStore() = default;

  // Records `mark` with `journals` (the journals of its call, one a line) in the running unit of
  // work, and removes there the marks let go before; the status (0: done).
  int Record(const std::string& mark, const std::string& journals);
  // A finished call's mark is let go (its journals are gone, their removal on disk): it is
  // removed with the next recording.
  void Forget(const std::string& mark);

  // The steps of the store. Insert records `mark` with `journals` in the running unit of work
  // (which begins for it, or the host's transaction that runs) and removes the marks `gone`
  // there; the status (0: done). Recorded: whether a committed unit recorded `mark` (1 yes, 0
  // no, -1 it can not be read now). ReadAll: every recorded mark with its journals (empty for a
  // mark recorded without them); the status (not 0: nothing read, also while a transaction runs).
  // Remove: removes the marks in a unit of work of their own; the status.
  virtual int Insert(const std::string& mark, const std::string& journals,
                     const std::vector<std::string>& gone) = 0;
  virtual int Recorded(const std::string& mark) = 0;
  virtual int ReadAll(std::vector<std::pair<std::string, std::string>>& marks) = 0;
  virtual int Remove(const std::vector<std::string>& marks) = 0;

 private:
  friend std::vector<Schaden> OpenOffice(const void*, const std::filesystem::path&,
                                         const std::filesystem::path&, const std::filesystem::path&,
                                         MarkStore&);
  std::vector<std::string> forgotten_;
};

// The opening of an office in this process by `who`: `folder` is the folder of its database
// file `database`, beside which its register lies, `root` the folder below which its files lie,
// and `marks` the store of its marks. The journals that killed calls left, which its register or
// its marks name, are finished or undone as its marks decide (a name outside `root`, or of
// another form, is damage: nothing it names is touched); the marks go whose journals are all gone.
// While it is open, the office decides the journals of its calls (the last opening of a folder
// answers). The journals and register entries found damaged, for the opening to list them.
// CloseOffice: `who` closes it.
std::vector<Schaden> OpenOffice(const void* who, const std::filesystem::path& root,
                                const std::filesystem::path& folder,
                                const std::filesystem::path& database, MarkStore& marks);
void CloseOffice(const void* who);

// Begin: the outermost guarded call begins. `office`: the folder of the office (opened by
// OpenOffice) whose unit of work can record the call's mark ("" none). `told` hears once for each
// file that the call can not change, and why (with the journal, where one is at fault).
using Melder = std::function<void(Hinderung was, const std::filesystem::path& datei,
                                  const std::filesystem::path& journal)>;
void Begin(const std::string& office, Melder told);
// The mark of the running call, and whether it has changed a file.
const std::string& Mark();
bool HasChanges();
// Prepare: the running call is about to commit: the writes it held go out and every file it
// changed is made durable; where its unit of work holds database work (or joins the host's
// transaction), its mark is then recorded in the unit through `marks`, the store of that unit's
// database, with its journals, so that its files commit with it. The status (0: done); a call
// whose files can not be made durable can not be kept. A call that is kept without it makes its
// files durable at its Finish.
// `ownUnit`: the unit is the call's own (no transaction of the host around it); the held writes
// of a file that nothing of the call changed on disk yet then go into the mark and into the file
// only after the commit (Finish), with one sync.
int Prepare(MarkStore* marks, bool ownUnit = false);

// The journals of the call that ends, taken out of the running call: a group finished later by
// Finish (0: the call changed no file).
using Group = uint64_t;
Group Detach();
// Finishes a group: Keep, its journals go and its files are let go; PutBack, every file goes back
// from its journal (newest first). `recordedIn`: the store in which the call's unit recorded its
// mark (and has committed it when kept), null when it recorded none; once every journal of the
// group is gone, the mark is let go there. The paths of the files that could not be put back
// (their journals stay, and the next opener puts them back).
std::vector<std::filesystem::path> Finish(Group group, End end, MarkStore* recordedIn = nullptr);

}  // namespace kvi::dateijournal
