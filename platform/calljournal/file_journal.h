// The journal of the files that a guarded call changes (common/guard.h), kept for the file
// stand-in (winapi/files.h): one record for the process, since every library links its own copy
// of the guard's code.
//
// Held for the call. From the call's first change of a file (its creation, emptying, a write, a
// cut, a deletion, a copy or move onto it or away from it) to the end of the call's unit of work,
// the file is held: the process keeps it open without sharing, and its journal beside it is held
// too, so that no other workstation opens it, makes it anew under its name or writes it. A
// refused call therefore never puts back over another workstation's record, and an append that
// is taken back is always the file's last bytes.
//
// Old content on disk before the first change. Before a change the journal beside the file
// ("<file>.~jrn1", numbered on when a call inside the host's transaction changes a file that an
// earlier call of the same transaction changed) holds what the change will overwrite: whether the
// file existed, its length and time of last writing, and the old bytes of every range the call
// overwrites or cuts off, each range the first time it is changed. An append overwrites nothing:
// its journal holds only the old length (and the header it rewrites), so its cost does not grow
// with the file. A journal of a file that existed is made durable before the change; one of a
// file the call makes holds only that it was not there.
//
// Decided as the unit decided. The journals of a call carry its mark. A call whose unit of work
// commits database work records the mark in that unit (Prepare, through the store of the office's
// marks), so that the commit of the database and of the files is one step: committed, the mark
// stands and the journals go; refused or killed before the commit, it does not, and the files go
// back. A call without database work, or without a database, commits its files by removing its
// journals; when it changed several files it first notes its mark beside its first journal (made
// durable), so that a kill among the removals keeps them all. Each journal of a call with an
// office is also entered in a register beside the office's database, so that the next opening of
// the office finds every journal that a killed call left.
//
// Put back. After a refusal every file goes back from its journal on disk, newest first, through
// the same steps (and failures on purpose, calljournal/file_faults.h) as the file stand-in's, and
// its journal goes only when that is whole. What can not be put back is named to the caller, and
// its journal stays for the next opener.
//
// Left behind. Every function of the file stand-in that opens or changes a file first finishes
// or undoes the journals that a killed call left beside it (held by nobody): the mark asked of
// the office's marks decides (the office registers them when it opens, OpenOffice), a journal of
// a call without database work is always undone. The office runs the same over its register when
// it opens. A journal that nobody can decide (its office is not open in this process) leaves the
// file held.
//
// The moments of a call, in the words every journal of a call uses: Begin (the outermost call
// begins), Prepare (before its unit commits: its mark recorded in the unit), and its End, Keep
// (the call's work stays) or PutBack (it goes back).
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

// The store of the marks of one office (its database's engine keeps them): the few steps that
// differ from store to store, below what every store does alike.
class MarkStore {
 public:
  virtual ~MarkStore() = default;

  // Records `mark` with `journals` (the journals of its call, one a line) in the running unit of
  // work, and removes there the marks let go before; the status (0: done).
  int Record(const std::string& mark, const std::string& journals);
  // A finished call's mark is let go: it is removed with the next recording.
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
  friend void OpenOffice(const void*, const std::filesystem::path&, const std::filesystem::path&,
                         MarkStore&);
  std::vector<std::string> forgotten_;
};

// The opening of an office in this process by `who`: `folder` is the folder of its database
// file `database`, beside which its register lies, and `marks` the store of its marks. The
// journals that killed calls left and that its register names are finished or undone as its
// marks decide, and the marks that no journal needs any more go. While it is open, the office
// decides the journals of its calls (the last opening of a folder answers). CloseOffice: `who`
// closes it.
void OpenOffice(const void* who, const std::filesystem::path& folder,
                const std::filesystem::path& database, MarkStore& marks);
void CloseOffice(const void* who);

// Begin: the outermost guarded call begins. `office`: the folder of the office (opened by
// OpenOffice) whose unit of work can record the call's mark ("" none). `held` hears the path of
// a file that another workstation holds after the wait (once for each file in the call).
void Begin(const std::string& office, std::function<void(const std::filesystem::path&)> held);
// The mark of the running call, and whether it has changed a file.
const std::string& Mark();
bool HasChanges();
// Prepare: the running call's unit of work holds database work (or joins the host's
// transaction) and is about to commit: its mark is recorded in the unit through `marks`, the
// store of that unit's database, so that its files commit with it. The status (0: recorded).
int Prepare(MarkStore& marks);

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
