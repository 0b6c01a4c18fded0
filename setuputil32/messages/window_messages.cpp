// Messages to the controls of the installer's dialogs and to its windows.
#include "setuputil32/exports.h"
#include "winapi/desktop.h"

int FuncSendDlgItemMessage(HWND dialog, int id, unsigned message, unsigned wParam, long lParam,
                           int32_t* result) {
  const long antwort = SendDlgItemMessageA(dialog, id, message, wParam, lParam);
  if (result) *result = static_cast<int32_t>(antwort);
  return 0;
}

// Selects every item of a multiple-selection list box.
int IsSelectAllLB(HWND dialog, int id) {
  SendDlgItemMessageA(dialog, id, LB_SETSEL, 1, -1);
  return 0;
}

int IsPostMessage(HWND window, unsigned message, unsigned wParam, long lParam) {
  PostMessageA(window, message, wParam, lParam);
  return 0;
}
