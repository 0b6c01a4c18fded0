/*
 * Implements what the wizard pages share: their texts, the header painting and the way they close.
 * Find turns a click on one of the three closing buttons into a call of the virtual Schliessen,
 * where a derived page can check or save its input. Beenden then records the button and closes the
 * window. Header painting is only written to the journal as text.
 */
#include "setupdlg32/pages/wizard_page.h"

#include "winapi/journal.h"

namespace {

constexpr unsigned WM_KEYDOWN = 0x0100;

// Keeps null apart from an empty string, and owns its copy, so the caller's buffer need not
// outlive the call.
std::optional<std::string> Kopie(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

namespace kvi::setup {

void ZeichnenVermerken(const std::string& text) {
  JournalEntry entry;
  entry.kind = JournalEntry::Kind::Dialog;
  entry.text = "Zeichnen " + text;
  Journal::Instance().Record(std::move(entry));
}

}  // namespace kvi::setup

TDlg::TDlg(TWindow* parent, int resourceId, TModule* module)
    : TDialog(parent, resourceId, module) {}

TDlg::~TDlg() = default;

// To be called before SetupWindow, which puts the description into its control and paints the
// header. A null description leaves the control's text as it is, an empty one clears it.
void TDlg::SetTexte(const char* title, const char* subtitle, const char* description) {
  titel_ = Kopie(title);
  untertitel_ = Kopie(subtitle);
  beschreibung_ = Kopie(description);
}

void TDlg::SetupWindow() {
  TDialog::SetupWindow();
  // Centred on the screen, top-most and shown: this platform places no windows.
  if (beschreibung_)
    if (TWindow* text = GetDlgItem(kvi::setup::kBeschreibung))
      text->SetWindowText(beschreibung_->c_str());
  if (GetDlgItem(kvi::setup::kKopfband)) ZeichneKopf(kvi::setup::kKopfband);
  if (GetDlgItem(kvi::setup::kUntertitel)) ZeichneKopf(kvi::setup::kUntertitel);
}

void TDlg::ZeichneKopf(int control) const {
  // Any other control id is ignored. A title that was not given is recorded as empty text.
  if (control == kvi::setup::kKopfband)
    kvi::setup::ZeichnenVermerken("408 (MS Sans Serif 7 x 6, fett, schwarz auf weiß): " +
                                  titel_.value_or(""));
  else if (control == kvi::setup::kUntertitel)
    kvi::setup::ZeichnenVermerken("409 (Schrift des Dialogs, schwarz auf weiß): " +
                                  untertitel_.value_or(""));
}

bool TDlg::Find(TEventInfo& info) {
  if (info.Msg == WM_KEYDOWN) {  // keys sent to the page itself are ignored
    info.Call = [] { return 0L; };
    return true;
  }
  if (info.Msg == WM_COMMAND && info.NotifyCode == BN_CLICKED &&
      (info.Id == kvi::setup::kWeiter || info.Id == kvi::setup::kAbbrechen ||
       info.Id == kvi::setup::kZurueck)) {
    info.Call = [this, id = info.Id] {
      // A virtual call, so an override such as the one in TPervDlg decides whether the page
      // closes.
      Schliessen(id);
      return 0L;
    };
    return true;
  }
  return TDialog::Find(info);
}

void TDlg::Schliessen(int button) {
  if (button == kvi::setup::kWeiter) {
    const TWindow* weiter = GetDlgItem(kvi::setup::kWeiter);
    // Checked again when the call runs, so a disabled button cannot close the page. A page without
    // this button is not held back.
    if (weiter && !weiter->IsWindowEnabled()) return;
  }
  Beenden(button);
}

void TDlg::Beenden(int button) {
  // The window always closes with 1, whichever button was pressed, so the button has to be stored
  // first: "Abbrechen" gives 9 here and still 1 as the dialog's result.
  schliessknopf_ = static_cast<int16_t>(button);
  CloseWindow(kvi::setup::kWeiter);
}
