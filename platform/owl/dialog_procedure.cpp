// Dialogs run by a dialog procedure (DialogBoxParamA).
#include "owl/owl.h"

namespace {

// Lets a plain procedure take the place of a dialog class: setup and every message are passed on
// to it, while TDialog still runs the loop.
class TProcedureDialog : public TDialog {
 public:
  TProcedureDialog(TWindow* parent, int resourceId, TModule* module, DLGPROC procedure,
                   LPARAM parameter)
      : TDialog(parent, resourceId, module), procedure_(procedure), parameter_(parameter) {}

  void SetupWindow() override { procedure_(GetHandle(), WM_INITDIALOG, 0, parameter_); }

  // Every message goes to the procedure; what it leaves running, it ends with EndDialog.
  bool Find(TEventInfo& info) override {
    // The values are copied, so the call does not depend on `info` afterwards. Since this claims
    // every message, TDialog's own OK and Cancel handling is never reached; the procedure has to
    // call EndDialog itself.
    info.Call = [this, message = info.Msg, w = info.WParam, l = info.LParam] {
      return static_cast<long>(procedure_(GetHandle(), message, w, l));
    };
    return true;
  }

 private:
  DLGPROC procedure_;
  LPARAM parameter_;
};

}  // namespace

extern "C" {

int DialogBoxParamA(HINSTANCE instance, int resourceId, HWND owner, DLGPROC procedure,
                    LPARAM parameter) {
  if (!procedure) return -1;
  // Module and dialog live on this stack frame, which is enough because Execute returns after the
  // dialog has closed.
  TModule module("", instance);
  TProcedureDialog dialog(TWindow::FromHandle(owner), resourceId, &module, procedure, parameter);
  return dialog.Execute();
}

BOOL EndDialog(HWND dialog, int result) {
  auto* window = dynamic_cast<TDialog*>(TWindow::FromHandle(dialog));
  if (!window || !window->IsRunning()) return 0;
  // This just ends the loop; the procedure that called it runs on to its return before the window
  // is taken down.
  window->CloseWindow(result);
  return 1;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
  TWindow* window = TWindow::FromHandle(dialog);
  TWindow* control = window ? window->ChildWithId(id) : nullptr;
  if (!control) return 0;
  control->SetWindowText(text);
  return 1;
}

HWND GetActiveWindow() {
  // Climbs from the focused window to its outermost parent; without a focus the answer is null.
  TWindow* window = TWindow::FromHandle(GetFocus());
  while (window && window->Parent) window = window->Parent;
  return window ? window->GetHandle() : nullptr;
}

}  // extern "C"
