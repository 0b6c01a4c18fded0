// What the dialogs of the BRAGO/RVG comparison take from the library itself: its instance
// handle, its one module object (templates, string table and bitmaps), and the guard under which
// every handler of those dialogs runs.
//
// The library's entry procedure runs once when the library is loaded into a process, however
// often it is loaded: it registers the library's resources under its instance handle, creates
// the module object and registers the message "WM_KVI_LVSELCHANGE" in the flat-fee picker's
// response table. Nothing else runs at load time.
#pragma once

#include <string>

#include "common/dialog_guard.h"
#include "common/mask_function.h"
#include "owl/owl.h"

// The reason of a call of the entry procedure that attaches the library to a process.
constexpr unsigned DLL_PROCESS_ATTACH = 1;

// The entry procedure: on process attach it keeps the instance handle and, when no module
// object exists yet, creates the one module object on it. Returns 1 for every reason.
int DllEntryPoint(HINSTANCE instance, unsigned reason, void* reserved);

namespace kvi {

// The dialog templates of the library.
constexpr int kVorlageVergleich = 1;
constexpr int kVorlageGebuehrenauswahl = 2;
constexpr int kVorlageWertRvg = 3;
constexpr int kVorlagePauschalen = 4;
constexpr int kVorlageWertBrago = 6;

// The stage lists of the flat-fee picker in the string table: criminal matters before the local
// court, the regional court, the higher regional court; fine matters in the first instance and
// before the higher regional court; criminal matters before the federal court; social courts.
constexpr unsigned kStufenStrafAG = 102;
constexpr unsigned kStufenStrafLG = 103;
constexpr unsigned kStufenStrafOLG = 104;
constexpr unsigned kStufenBussgeldAG = 105;
constexpr unsigned kStufenBussgeldOLG = 106;
constexpr unsigned kStufenStrafBGH = 107;
constexpr unsigned kStufenSozial = 108;

// The bitmaps of the comparison's buttons, by the letter they show.
constexpr int kBildD = 9;
constexpr int kBildP = 13;
constexpr int kBildQ = 17;
constexpr int kBildG = 23;
constexpr int kBildW = 27;
constexpr int kBildL = 28;

// The library's instance handle (null before the entry procedure ran).
HINSTANCE BibliotheksInstanz();
// The library's module object (null before the entry procedure ran).
TModule* BibliotheksModul();
// A text of the library's string table, whole ("" when the table lacks it).
std::string StringAusTabelle(unsigned id);
// The resources of the library, as the entry procedure registers them.
LibraryResources VergleichsRessourcen();

}  // namespace kvi
