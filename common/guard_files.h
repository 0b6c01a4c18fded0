// The files that a guarded call changes, as the guard hands them to the journal of the file
// stand-in (calljournal/file_journal.h): the file stand-in journals and holds every file before the
// call's first change of it; the guard tells the journal where the call begins, records the
// call's mark in its unit of work before the commit, and at the end has the files kept (or left
// to the host's transaction) or put back from their journals. Used by the guard (common/guard.h).
#pragma once

#include <functional>

namespace isam {
class Engine;
}

namespace kvi::guard_files {

// The moments of the call's files, in the words of every journal of a call
// (calljournal/file_journal.h, maskwin3/mask_journal.h): Begin, Prepare before the commit, and
// Keep or PutBack at the end.
//
// Begin: the start of an outermost guarded call; `engine`: the database whose unit of work the
// guard armed for it (null: none).
void Begin(isam::Engine* engine);
// Before the unit commits: a call that changed files has them made durable, and records its
// mark in the unit where the unit holds database work (or joins the host's transaction), so that
// its files and its database work commit as one. The status (0 when done or nothing to do); the
// call can not be kept otherwise.
int Prepare(isam::Engine* engine);
// The end of a kept call, after its unit committed: the files stay as the call left them and are
// let go; inside a transaction of the host they stay held until it ends, and go back when it is
// rolled back. `danach`, the call's work of its end (its own boxes among it), runs once the files
// are written, and inside the host's transaction before the note that names the files waiting
// for it.
void Keep(isam::Engine* engine, const std::function<void()>& danach);
// The end of a call that is not kept, after its unit rolled back: every file goes back from its
// journal; one that can not be put back is reported ("... konnte nicht zurückgesetzt werden") and
// its journal stays for the next opener.
void PutBack(isam::Engine* engine);
// The end of a call whose commit's outcome could not be learned: no file is written or put back;
// each is let go, and the record or mark its unit recorded (if it committed) decides it where it
// is next met, as after a kill.
void LeaveUndecided(isam::Engine* engine);

}  // namespace kvi::guard_files
