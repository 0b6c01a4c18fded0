// The files that a guarded call changes, as the guard hands them to the journal of the file
// stand-in (calljournal/file_journal.h): the file stand-in journals and holds every file before the
// call's first change of it; the guard tells the journal where the call begins, records the
// call's mark in its unit of work before the commit, and at the end has the files kept (or left
// to the host's transaction) or put back from their journals. Used by the guard (common/guard.h).
#pragma once

namespace isam {
class Engine;
}

namespace kvi::guard_files {

// The start of an outermost guarded call; `engine`: the database whose unit of work the guard
// armed for it (null: none).
void Beginnen(isam::Engine* engine);
// Before the unit commits: a call that changed files records its mark in the unit where the
// unit holds database work (or joins the host's transaction), so that its files and its database
// work commit as one. The status (0 when done or nothing to record); the call can not be kept
// otherwise.
int Vermerken(isam::Engine* engine);
// The end of the outermost call, after its unit ended. Kept: the files stay as the call left
// them and are let go; inside a transaction of the host they stay held until it ends, and go back
// when it is rolled back. Not kept: every file goes back from its journal; one that can not be
// put back is reported ("... konnte nicht zurückgesetzt werden") and its journal stays for the
// next opener.
void Beenden(isam::Engine* engine, bool behalten);

}  // namespace kvi::guard_files
