/*
 * Lets the user choose between no client installation, an automatic one and a setup program given
 * by its path, and reduces the choice to one string. SetupWindow maps the caller's mode onto the
 * controls, and the click handlers show, hide, fill or disable them as the choice changes. While
 * the page is open pfad_ holds the starting path or the one last browsed to; Schliessen then
 * overwrites it with the result.
 */
#include "setupdlg32/pages/database_client_page.h"

#include <cstring>

#include "sheetcore/setup/browse_file.h"
#include "winapi/files.h"

namespace {

using namespace kvi::setup;

constexpr char kKeineInstallation[] = "Eine weitere Datenbankinstallation ist nicht erforderlich!";
constexpr char kClientAusfuehren[] = "Pervasive.SQL ausführen. ";
// The controls that only matter while the client is installed.
constexpr int kAuswahl[] = {kAutomatisch, kServerClient,  kPfadFeld,
                            kDurchsuchen, kHinweisServer, kHinweisAutomatisch};

}  // namespace

TPervDlg::TPervDlg(TWindow* parent, int resourceId, TModule* module, int mode, const char* path)
    : TDlg(parent, resourceId, module), modus_(mode) {
  // Until Beenden stores a button here, Schliessknopf() returns the caller's mode.
  schliessknopf_ = static_cast<int16_t>(mode);
  // A leading '-' means a code such as "-2" and not a path, so pfad_ stays empty. At most 127
  // characters are read and kept, even if the buffer has no zero byte within them.
  if (path && *path && *path != '-') pfad_.assign(path, strnlen(path, kPfadRaum - 1));
}

bool TPervDlg::Angekreuzt(int id) const {
  const auto* box = Steuerelement<TCheckBox>(id);
  return box && box->GetCheck() == BF_CHECKED;
}

void TPervDlg::SetupWindow() {
  TDlg::SetupWindow();
  if (auto* feld = Steuerelement<TEdit>(kPfadFeld)) feld->SetText(pfad_.c_str());
  auto* client = Steuerelement<TCheckBox>(kClientInstallieren);
  auto* server = Steuerelement<TCheckBox>(kServerClient);
  auto* automatisch = Steuerelement<TCheckBox>(kAutomatisch);
  // Ticked before the mode is looked at, so that in mode -1 a radio button is already chosen if
  // the user ticks the client box later and the controls appear.
  if (server) server->Check();
  if (modus_ == -1) {
    Auswahlzeigen(false);
    return;
  }
  if (client) client->Check();
  // Only -2 selects the automatic installation. Every other mode that gets here, 0 for instance,
  // selects the server's setup.
  if (server) server->SetCheck(modus_ == -2 ? BF_UNCHECKED : BF_CHECKED);
  if (automatisch) automatisch->SetCheck(modus_ == -2 ? BF_CHECKED : BF_UNCHECKED);
}

void TPervDlg::Auswahlzeigen(bool show) {
  for (int id : kAuswahl)
    if (TWindow* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
  // The text control is not in kAuswahl: it stays visible and changes its wording instead.
  if (TWindow* text = GetDlgItem(kClientText))
    text->SetWindowText(show ? kClientAusfuehren : kKeineInstallation);
}

bool TPervDlg::Find(TEventInfo& info) {
  if (info.Msg == WM_COMMAND && info.NotifyCode == BN_CLICKED) {
    void (TPervDlg::*handler)() = nullptr;
    switch (info.Id) {
      case kClientInstallieren:
        handler = &TPervDlg::ClientUmschalten;
        break;
      case kServerClient:
        handler = &TPervDlg::ServerClientGewaehlt;
        break;
      case kAutomatisch:
        handler = &TPervDlg::AutomatischGewaehlt;
        break;
      case kDurchsuchen:
        handler = &TPervDlg::Durchsuchen;
        break;
      default:
        break;
    }
    // A null handler means the click is not one of this page's four, and the base class gets the
    // event.
    if (handler) {
      info.Call = [this, handler] {
        (this->*handler)();
        return 0L;
      };
      return true;
    }
  }
  return TDlg::Find(info);
}

void TPervDlg::ClientUmschalten() {
  Auswahlzeigen(Angekreuzt(kClientInstallieren));
}

void TPervDlg::ServerClientGewaehlt() {
  // Brings back the path that AutomatischGewaehlt took out of the field; that method leaves pfad_
  // itself alone.
  PfadFeldSetzen(pfad_.c_str(), true);
}

void TPervDlg::AutomatischGewaehlt() {
  PfadFeldSetzen("", false);
}

void TPervDlg::PfadFeldSetzen(const char* text, bool enabled) {
  if (auto* feld = Steuerelement<TEdit>(kPfadFeld)) {
    feld->SetText(text);
    feld->EnableWindow(enabled);
  }
  if (TWindow* knopf = GetDlgItem(kDurchsuchen)) knopf->EnableWindow(enabled);
}

// The open-file dialog on the path's folder with its file name (last character '?') and its
// extension as the filter; without a path on "c:\" for "setup.ex?".
void TPervDlg::Durchsuchen() {
  std::string ordner = "c:\\", name = "setup.ex?", filter = "exe";
  if (!pfad_.empty()) {
    // For "d:\kit\setup.exe" the folder becomes "d:\kit\", the name "setup.ex?" and the filter
    // "exe". Without a backslash the whole path is the name and the folder is empty.
    const std::size_t schnitt = pfad_.find_last_of('\\');
    ordner = schnitt == std::string::npos ? "" : pfad_.substr(0, schnitt + 1);
    name = schnitt == std::string::npos ? pfad_ : pfad_.substr(schnitt + 1);
    // The extension is taken before the last character is replaced, otherwise the filter would be
    // "ex?".
    const std::size_t punkt = name.find_last_of('.');
    filter = punkt == std::string::npos ? "" : name.substr(punkt + 1);
    if (!name.empty()) name.back() = '?';
  }
  char datei[kPfadRaum] = {};
  // copy writes no closing zero byte; the zero-filled array and the limit of 127 characters
  // provide it.
  name.copy(datei, kPfadRaum - 1);
  BOOL gewaehlt = 0;
  // Both the return value 1 and the flag are required. Otherwise the path and its field stay as
  // they were.
  if (kvi::DateiAuswaehlen(ordner.c_str(), filter.c_str(), datei, &gewaehlt, GetHandle()) == 1 &&
      gewaehlt) {
    pfad_ = datei;
    if (auto* feld = Steuerelement<TEdit>(kPfadFeld)) feld->SetText(pfad_.c_str());
  }
}

void TPervDlg::Schliessen(int button) {
  if (button != kWeiter) return TDlg::Schliessen(button);
  char text[kPfadRaum] = {};
  if (const auto* feld = Steuerelement<TEdit>(kPfadFeld)) feld->GetText(text, sizeof text);
  pfad_ = text;
  // The order of the tests matters: an unticked client box wins over the radio buttons, so with
  // kAutomatisch still ticked behind it the result is "-1". Only a path that is actually going to
  // be used is looked up on the disk.
  if (!Angekreuzt(kClientInstallieren)) {
    pfad_ = "-1";
  } else if (Angekreuzt(kAutomatisch)) {
    pfad_ = "-2";
  } else if (pfad_.empty()) {
    pfad_ = "-1";
  } else if (GetFileAttributesA(pfad_.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return;  // a path that is not there keeps the page open
  }
  Beenden(kWeiter);
}
