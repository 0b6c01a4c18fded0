// The progress dialog of the workstation analysis and the library's exports: the dialog runs
// the analysis as soon as it is shown and closes itself when it is done.
#include "sysprobe32/progress/progress_dialog.h"

#include "owl/owl.h"
#include "sysprobe32/analysis/workstation_analysis.h"
#include "sysprobe32/exports.h"

namespace {

HINSTANCE instanz = nullptr;
// The result of the analyses of this process: once 1, it stays 1.
unsigned char erfolg = 0;

constexpr int kStart = 1;  // the command the dialog posts itself

__attribute__((constructor)) void BibliothekGeladen() {
  instanz = kvi::InstanceOf(reinterpret_cast<const void*>(&KaViCheckSystem));
  kvi::RegisterResources(instanz, kvi::sysprobe::FortschrittRessourcen());
}

}  // namespace

namespace kvi::sysprobe {

LibraryResources FortschrittRessourcen() {
  using K = TControlKind;
  LibraryResources r;
  r.dialogs = {{kFortschrittsDialog,
                "",
                {{101, K::Static,
                  "Das bestehende Kalvinta für Windows System wird nun analysiert. Dieser Vorgang "
                  "kann einige Minuten in Anspruch nehmen. Sollte das System an dieser Stelle "
                  "stehen bleiben, so liegt vermutlich ein Konflikt mit der Datenbank Btrieve "
                  "vor. In diesem Fall beenden Sie bitte den Update - Prozeß durch die "
                  "Tastenkombination Strg-Alt-Entf. Starten Sie danach den Rechner neu und "
                  "stellen Sie vor erneutem Update - Versuch sicher, daß wirklich alle "
                  "Arbeitsplätze ausgeschaltet sind. Starten Sie dann das Update erneut. Sollte "
                  "das Problem wieder auftreten, so notieren Sie bitte den letzten Meldungstext "
                  "und kontaktieren Sie die Kalvinta Hotline."},
                 {102, K::Static, "Analysiere :"},
                 {kSchrittText, K::Static, ""},
                 {1, K::PushButton, "Ok", kControlHidden}}}};
  return r;
}

}  // namespace kvi::sysprobe

unsigned char KaViCheckSystem() {
  DialogBoxParamA(instanz, kvi::sysprobe::kFortschrittsDialog, GetActiveWindow(), ProcErrorDlg, 0);
  return erfolg;
}

int ProcErrorDlg(HWND dialog, unsigned message, unsigned wParam, long) {
  if (message == WM_INITDIALOG) {
    if (TWindow* fenster = TWindow::FromHandle(dialog)) fenster->PostMessage(WM_COMMAND, kStart);
  } else if (message == WM_COMMAND && (wParam & 0xFFFF) == kStart) {
    if (kvi::sysprobe::ArbeitsplatzAnalysieren(dialog)) erfolg = 1;
    EndDialog(dialog, kStart);
  }
  return 0;
}
