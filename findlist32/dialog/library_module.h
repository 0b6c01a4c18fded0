// What the selection dialog and its pages take from the library itself: its instance handle, its
// one module object with the dialog templates, and the two messages it registers at load time.
//
// The library's entry procedure runs when the library is loaded into a process: it registers the
// templates under the library's instance handle, creates the one module object (unless it
// exists) and registers "WM_KVI_LVDBLCLK" (written into the selection dialog's response table)
// and "WM_KVI_ADDTOPICNODE". When the library is unloaded, the entry procedure deletes the module
// object. Nothing else runs at load time.
#pragma once

#include "owl/owl.h"

namespace kvi::findlist {

// The reasons of a call of the entry procedure.
constexpr unsigned kProcessDetach = 0;
constexpr unsigned kProcessAttach = 1;

// The entry procedure: on process attach it keeps the instance handle and creates the module
// object when none exists; on process detach the library no longer hands it out; other reasons
// do nothing. Returns 1 for every reason.
int DllEntryPoint(HINSTANCE instance, unsigned reason, void* reserved);

// The dialog templates: the selection dialog (normal, tree, wide) and the pages.
constexpr int kDialogListe = 1000;
constexpr int kDialogBaum = 1001;
constexpr int kDialogBreit = 1008;
constexpr int kSeiteStandard = 1002;
// The page with the notary's name and the year above edit 212 (deed register, escrow masses).
constexpr int kSeiteNotar = 1004;
// The page of the category tree.
constexpr int kSeiteBaum = 1005;
// The vehicle pages: key numbers, and manufacturer and group.
constexpr int kSeiteFahrzeugNr = 1006;
constexpr int kSeiteFahrzeugTyp = 1007;

// Controls of the selection dialog and of its pages.
constexpr int kUebernehmen = 1;
constexpr int kSchliessen = 2;
constexpr int kStarten = 100;
constexpr int kListenansicht = 101;
constexpr int kReiter = 102;
constexpr int kStartfeld = 212;
// The header of page 1004: the labels "Notar :" and "Jahr :", the notary's name and the year.
constexpr int kNotarLabel = 200;
constexpr int kJahrLabel = 201;
constexpr int kNotarName = 210;
constexpr int kJahrText = 211;

HINSTANCE BibliotheksInstanz();
// The one module object (null before the library was loaded or after it was unloaded).
TModule* BibliotheksModul();
// The number of the registered message "WM_KVI_ADDTOPICNODE".
unsigned ThemenKnotenNachricht();
// The resources of the library, as the entry procedure registers them.
LibraryResources Ressourcen();

}  // namespace kvi::findlist
