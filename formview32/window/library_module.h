// What the form window takes from the library itself: its one module object (menus 123 and
// 124), the numbers of its two registered messages, and the blocks of the form job, which are
// held once per loaded library, not per window: one form job is open at a time.
//
// When the library is loaded it registers its resources, creates its module object, registers
// "KVI_WM_PRINTABORT" and "LUNOFORM-MSG-FORM" and writes their numbers into the form window's
// response table.
#pragma once

#include "formview32/job_file/job_file.h"
#include "owl/module.h"

namespace kvi::formular {

// The reason of a call of the entry procedure that attaches the library to a process.
constexpr unsigned kProcessAttach = 1;
constexpr unsigned kProcessDetach = 0;

// The dialog templates: the print progress and the hidden pause of a print run.
constexpr int kDialogDrucken = 202;
constexpr int kDialogWarten = 204;

// The entry procedure: on process attach it registers "KVI_WM_PRINTABORT" and creates the one
// module object when there is none; on detach it deletes it. Returns 1 for every reason.
int DllEntryPoint(HINSTANCE instance, unsigned reason, void* reserved);

// The library's module object (null before the entry procedure ran).
TModule* BibliotheksModul();
// The library's resources, as the entry procedure registers them.
LibraryResources FormularRessourcen();
// The registered messages: the abort of a print run, and the form engine's requests.
unsigned DruckAbbruchMeldung();
unsigned FormularMeldung();

// The blocks of the form job that was read last.
struct Auftrag {
  formjob::JobHeader header;
  formjob::JobOptions options;
  formjob::JobPrinter printer;
  formjob::Block4 block4{};
};
Auftrag& GeladenerAuftrag();

}  // namespace kvi::formular
