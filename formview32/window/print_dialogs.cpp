/*
 * Shows the progress of a print run and provides its pauses. The frame's print loop writes the
 * lines of the modeless dialog, and a press on its button travels back as a registered message
 * that the frame handles at once. A pause runs modally instead: its setup starts a timer, and the
 * timer's event closes it, which lets the loop go on. Both dialogs take their template from the
 * library's module object and write to the journal.
 */
#include "formview32/window/print_dialogs.h"

#include "formview32/window/formular.h"
#include "formview32/window/library_module.h"
#include "winapi/journal.h"

namespace {

void Notiz(const std::string& text) {
  kvi::JournalEntry entry;
  entry.kind = kvi::JournalEntry::Kind::Dialog;
  entry.text = text;
  kvi::Journal::Instance().Record(std::move(entry));
}

}  // namespace

const TResponseTableEntry<TFormDrkAnz> TFormDrkAnz::kResponses[] = {
    EvClicked(kAbbruch, &TFormDrkAnz::Abbruch),
};

// TWindow is a virtual base, so this most derived class has to initialise it itself.
TFormDrkAnz::TFormDrkAnz(CKVI_Formular* frame)
    : TWindow(frame),
      TDialog(frame, kvi::formular::kDialogDrucken, kvi::formular::BibliotheksModul()),
      frame_(frame) {}

TFormDrkAnz::~TFormDrkAnz() = default;

void TFormDrkAnz::SetupWindow() {
  TDialog::SetupWindow();
  // The template's placeholders are not shown: the lines stay empty until the run fills them.
  for (int id : {kZeileKopie, kZeileStatus})
    if (TWindow* zeile = GetDlgItem(id)) zeile->SetWindowText("");
}

bool TFormDrkAnz::Find(TEventInfo& info) {
  return FindResponse(this, kResponses, info) || TDialog::Find(info);
}

// Records both lines together, so clearing an already empty status after "Ausdruck: 1" adds no
// second entry.
void TFormDrkAnz::Zeile(int id, const char* text) {
  if (TWindow* zeile = GetDlgItem(id)) zeile->SetWindowText(text);
  const TWindow* kopie = GetDlgItem(kZeileKopie);
  const TWindow* status = GetDlgItem(kZeileStatus);
  std::string gezeigt = GetWindowText() + ": " + (kopie ? kopie->GetWindowText() : "") + " | " +
                        (status ? status->GetWindowText() : "");
  if (gezeigt == gezeigt_) return;
  gezeigt_ = gezeigt;
  Notiz(gezeigt);
}

void TFormDrkAnz::Abbruch() {
  if (frame_) frame_->HandleMessage(kvi::formular::DruckAbbruchMeldung(), 0, 0);
}

const TResponseTableEntry<TWndHide> TWndHide::kResponses[] = {
    EvWmTimer(&TWndHide::EvTimer),
};

TWndHide::TWndHide(TWindow* parent, int milliseconds)
    : TWindow(parent),
      TDialog(parent, kvi::formular::kDialogWarten, kvi::formular::BibliotheksModul()),
      period_(milliseconds) {
  SetRecorded(false);  // a hidden helper: the pause is noted, not the dialog
}

TWndHide::~TWndHide() = default;

void TWndHide::SetupWindow() {
  TDialog::SetupWindow();
  Notiz("Warten " + std::to_string(period_) + " ms");
  // A negative period becomes 0; cast directly, -1 would turn into 4294967295 ms.
  SetTimer(timer_, static_cast<unsigned>(period_ > 0 ? period_ : 0));
}

bool TWndHide::Find(TEventInfo& info) {
  return FindResponse(this, kResponses, info) || TDialog::Find(info);
}

// The timer would repeat, so it is stopped before the dialog closes.
void TWndHide::EvTimer(unsigned id, unsigned) {
  if (id != timer_) return;
  KillTimer(timer_);
  CloseWindow(kErgebnis);
}
