// Points between the steps of a hand-over, of a file that grows and of the journal of a call's
// files (calljournal/file_journal.h), where a test stops the process as a kill or a power failure
// would stop it there: the test sets a handler (in a child process of its own) that ends the
// process at the point it names, and then looks at what the next run finds. A handler may also
// hold its process at a point (a workstation that holds a file while it writes the file's record,
// one that begins to wait for a file another holds) until the test lets it go on, so that two
// workstations meet in the order the test chooses. Only tests set a
// handler; no argument string reaches it. The handler is one for the process, in the shared
// system layer, so that it reaches the points of every library.
#pragma once

namespace kvi {

using StopHandler = void (*)(const char* point);

// Sets the handler (null: none, the default); returns the one set before.
StopHandler SetStopHandler(StopHandler handler);
// Calls the handler with `point` when one is set.
void StopPoint(const char* point);

}  // namespace kvi
