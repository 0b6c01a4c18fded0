// The window exports of setupaux32.
#include "setupaux32/windows/window_search.h"

#include <cstring>

#include "setupaux32/exports.h"
#include "winapi/clock.h"
#include "winapi/desktop.h"

namespace kvi::setup {
namespace {

struct Suche {
  const std::string* text;
  HWND gefunden;
};

// The thread's pending messages: paint and timer messages go to their windows, the others are
// dropped.
void NachrichtenAbholen() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_PAINT || message.message == WM_TIMER) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

BOOL Pruefen(HWND window, LPARAM parameter) {
  auto* suche = reinterpret_cast<Suche*>(parameter);
  NachrichtenAbholen();
  char titel[kTitelLaenge + 1] = {};
  GetWindowTextA(window, titel, sizeof titel);
  const bool treffer = std::strstr(titel, suche->text->c_str()) != nullptr;
  NachrichtenAbholen();
  if (!treffer) return 1;
  suche->gefunden = window;
  return 0;
}

// The wait's pause; false once nothing can change any more or the wait's time is up.
bool WeiterWarten(LocalTime start) {
  return PauseForOtherWindows(kPauseMs) && Now() - start < kHoechsteWartezeit;
}

}  // namespace

HWND FensterSuchen(const std::string& text, HWND parent) {
  Suche suche{&text, nullptr};
  if (parent)
    EnumChildWindows(parent, &Pruefen, reinterpret_cast<LPARAM>(&suche));
  else
    EnumWindows(&Pruefen, reinterpret_cast<LPARAM>(&suche));
  return suche.gefunden;
}

}  // namespace kvi::setup

using namespace kvi::setup;

int IsFindWindow(const char* text, HWND* window) {
  if (!text || !window) return -1;
  *window = FensterSuchen(text);
  return 0;
}

int IsFindChildWindow(const char* text, HWND parent, HWND* window, int* id) {
  if (!text || !window || !id) return -1;
  *window = FensterSuchen(text, parent);
  *id = *window ? GetDlgCtrlID(*window) : 0;
  return 0;
}

int SetCheck(HWND dialog, int id, int state) {
  return static_cast<int>(
      SendDlgItemMessageA(dialog, id, BM_SETCHECK, static_cast<WPARAM>(state), 0));
}

int16_t WaitForPervasive(const char* waitText, const char* dialogText, const char* option1,
                         const char* option2) {
  if (!waitText || !dialogText || !option1 || !option2) return 0;
  const kvi::LocalTime start = kvi::Now();
  HWND dialog = nullptr;
  for (;;) {
    const HWND warten = FensterSuchen(waitText);
    dialog = FensterSuchen(dialogText);
    if (dialog) break;
    if (!warten || !WeiterWarten(start)) return 0;
  }
  // An option the dialog does not show is left alone: a control id of 0 would clear and hide
  // the controls 0 and 1, the dialog's OK button among them. The answer is 1 only when both
  // options were found and set; the installer script then knows the options were not set.
  const HWND erste = FensterSuchen(option1, dialog);
  const HWND zweite = FensterSuchen(option2, dialog);
  const int a = erste ? GetDlgCtrlID(erste) : 0;
  if (erste) {
    SendDlgItemMessageA(dialog, a, BM_SETCHECK, 0, 0);
    SendDlgItemMessageA(dialog, a + 1, BM_SETCHECK, 0, 0);
  }
  if (zweite) SendDlgItemMessageA(dialog, GetDlgCtrlID(zweite), BM_SETCHECK, 1, 0);
  if (erste) {
    ShowWindow(GetDlgItem(dialog, a), SW_HIDE_WINDOW);
    ShowWindow(GetDlgItem(dialog, a + 1), SW_HIDE_WINDOW);
  }
  return erste && zweite ? 1 : 0;
}

int WaitForPervasive16() {
  const kvi::LocalTime start = kvi::Now();
  while (FensterSuchen("Pervasive") && WeiterWarten(start)) {
  }
  return 0;
}

int dllhallo() {
  MessageBoxA(nullptr, "", "H A L L O", MB_OK);
  return 0;
}
