// The journal of the files that a guarded call changes (common/guard.h), kept by the file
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
// Decided as the unit decided. The journals of a call carry its mark (Kennung). A call whose
// unit of work commits database work records the mark in that unit (isam::Engine), so that the
// commit of the database and of the files is one step: committed, the mark stands and the
// journals go; refused or killed before the commit, it does not, and the files go back. A call
// without database work, or without a database, commits its files by removing its journals;
// when it changed several files it first notes its mark beside its first journal (made durable),
// so that a kill among the removals keeps them all.
// Each journal of a call with a database is also entered in a register beside the office's
// database, so that the next opening of the office finds every journal that a killed call left.
//
// Put back. After a refusal every file goes back from its journal on disk through the file
// stand-in (so that its failures on purpose reach it), newest first, and its journal goes only
// when that is whole. What can not be put back is named to the caller, and its journal stays for
// the next opener.
//
// Left behind. Every function of the file stand-in that opens or changes a file first finishes
// or undoes the journals that a killed call left beside it (held by nobody): the mark asked of
// the office's database decides (through the decider that the office registers when it opens),
// a journal of a call without database work is always undone. The office runs the same over its
// register when it opens (OffeneAufloesen). A journal that nobody can decide (its office is not
// open in this process) leaves the file held.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kvi::dateijournal {

// What the unit of work of a call decided, as its office's database answers for a mark: it
// committed (the files stay as the call left them), it did not (they go back), or it can not be
// told now (the database could not be read).
enum class Entscheidung { Behalten, Zuruecklegen, Offen };
using Entscheider = std::function<Entscheidung(const std::string& kennung)>;

// The start of an outermost guarded call. `buero`: the office folder on this machine whose unit
// of work can record the call's mark ("" none); `register_`: the path of the register entries
// beside that office's database, to which each journal's own name is added ("" none).
// `gehalten` hears the Windows name of a file that another workstation holds after the wait
// (once for each file in the call).
void Beginnen(const std::string& buero, const std::string& register_,
              std::function<void(const std::string&)> gehalten);
// The mark of the running call, and whether it has changed a file.
const std::string& Kennung();
bool HatAenderungen();

// The journals of the call that ends, taken out of the running call: a group finished later by
// Abschliessen (0: the call changed no file).
using Gruppe = uint64_t;
Gruppe Beenden();
// Finishes a group: kept, its journals go and its files are let go; not kept, every file goes
// back from its journal (newest first). `vermerkt`: the call's unit recorded its mark (and has
// committed it when kept). The Windows names of the files that could not be put back (their
// journals stay, and the next opener puts them back).
// `journaleWeg` (when given) hears whether every journal of the group is gone.
std::vector<std::string> Abschliessen(Gruppe gruppe, bool behalten, bool vermerkt = false,
                                      bool* journaleWeg = nullptr);

// The decider of an office (its folder on this machine, as Beginnen names it), registered while
// the office is open in this process by `wer`; the last registration of a folder answers.
void EntscheiderSetzen(const std::string& buero, const void* wer, Entscheider entscheider);
void EntscheiderEntfernen(const void* wer);

// The opening of an office: every journal of its register that no running call holds is finished
// or undone. The marks of the register entries that stay (their calls still run, or their
// journals can not be decided yet).
std::set<std::string> OffeneAufloesen(const std::string& register_);

}  // namespace kvi::dateijournal
