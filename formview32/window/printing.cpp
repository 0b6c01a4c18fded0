// The print run of the form window (command 9990, and print jobs right after the window is
// created): one engine print a copy, a pause after each, the progress dialog with its abort,
// and the wait while the print spooler holds too many jobs; the engine's request for the paper.
#include <cmath>
#include <cstdio>

#include "formview32/window/formular.h"
#include "formview32/window/library_module.h"
#include "formview32/window/print_dialogs.h"
#include "owl/timed_events.h"
#include "winapi/journal.h"

namespace {

constexpr int kPause = 1000;         // after each copy
constexpr int kSpoolerPause = 1500;  // while the spooler is full
constexpr int kSpoolerVoll = 6;      // more jobs than this: wait
constexpr int kSpoolerFrei = 2;      // until no more than this are left

// The fields of the printer settings that the window fills in for the engine.
constexpr uint32_t kPapierFelder = DM_DEFAULTSOURCE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PAPERSIZE;

// Centimetres as tenths of a millimetre, to the nearest, in the 16 bits of the record.
int16_t Zehntelmillimeter(double zentimeter) {
  return static_cast<int16_t>(std::lround(zentimeter * 100.0));
}

}  // namespace

void CKVI_Formular::CmFilePrint() {
  Drucken();
}

void CKVI_Formular::Kopienzeile(int kopie) {
  std::snprintf(text_, sizeof text_, "%s     %s: %i", "Formular", "Ausdruck", kopie);
  progress_->Zeile(TFormDrkAnz::kZeileKopie, text_);
}

void CKVI_Formular::SpoolerWarten(bool auchBeiStopp) {
  while (jobsLeft_ > kSpoolerFrei && printing_ && !(auchBeiStopp && engineStop_)) {
    std::snprintf(text_, sizeof text_, "Status: Warten - Spooler voll: %d", jobsLeft_);
    progress_->Zeile(TFormDrkAnz::kZeileStatus, text_);
    SetFocus();
    progress_->SetFocus();
    if (!kvi::EventsPending()) {
      // No spooler message can come any more: the wait ends as its abort would.
      kvi::JournalEntry entry;
      entry.kind = kvi::JournalEntry::Kind::Dialog;
      entry.text = "Spooler meldet nichts mehr: Druck abgebrochen";
      kvi::Journal::Instance().Record(std::move(entry));
      WMKviPrintAbort(0, 0);
      break;
    }
    Wait(kSpoolerPause);
  }
}

void CKVI_Formular::Drucken() {
  if (!engineForm_ || printing_) return;
  progress_ = nullptr;
  printing_ = true;
  EnableWindow(false);
  progress_ = new TFormDrkAnz(this);
  progress_->CreateModeless();
  Kopienzeile(1);
  progress_->Zeile(TFormDrkAnz::kZeileStatus, "");
  // A copy the engine fails to print ends the run: no wait, pause or copy follows.
  bool fehler = !KopieDrucken(1);
  std::snprintf(text_, sizeof text_, "Anzahl Aufträge: %d", jobsLeft_);
  if (jobsLeft_ > 1) progress_->Zeile(TFormDrkAnz::kZeileStatus, text_);
  // The first copy's spooler wait does not end for the engine's stop: that stops the copies
  // that follow.
  if (!fehler && jobsLeft_ > kSpoolerVoll) SpoolerWarten(false);
  if (printing_ && !fehler) Wait(kPause);
  for (int kopie = 2; kopie <= copies_ && printing_ && !engineStop_ && !fehler; ++kopie) {
    Kopienzeile(kopie);
    fehler = !KopieDrucken(kopie);
    if (fehler) break;
    if (jobsLeft_ > kSpoolerVoll) SpoolerWarten(true);
    // After an abort no pause follows.
    if (printing_) {
      progress_->Zeile(TFormDrkAnz::kZeileStatus, "");
      Wait(kPause);
    }
  }
  if (printing_) {
    EnableWindow(true);
    progress_->Destroy();
    printing_ = false;
  }
  delete progress_;
  progress_ = nullptr;
  engineStop_ = false;
}

bool CKVI_Formular::KopieDrucken(int kopie) {
  if (engineForm_->Print() >= 0) return true;
  if (copies_ > 1)
    std::snprintf(text_, sizeof text_,
                  "Exemplar %d von %d des Formulars konnte nicht gedruckt werden; der Druck ist "
                  "beendet.",
                  kopie, copies_);
  else
    std::snprintf(text_, sizeof text_, "Das Formular konnte nicht gedruckt werden.");
  MessageBoxA(progress_ ? progress_->GetHandle() : GetHandle(), text_, "Formular",
              MB_OK | MB_ICONERROR);
  return false;
}

void CKVI_Formular::Wait(int milliseconds) {
  TWndHide pause(this, milliseconds);
  pause.Execute();
}

void CKVI_Formular::EvSpoolerStatus(unsigned, unsigned jobsLeft) {
  jobsLeft_ = static_cast<int>(jobsLeft);
}

long CKVI_Formular::WMKviPrintAbort(unsigned, long) {
  EnableWindow(true);
  printing_ = false;
  return 0;
}

long CKVI_Formular::HandleWFormMsg(unsigned code, long data) {
  if (code != kFormRequestPaper) return 0;
  if (data == 0) {
    engineStop_ = true;
    return 1;
  }
  const kvi::formjob::JobPrinter& drucker = kvi::formular::GeladenerAuftrag().printer;
  auto* einstellungen = reinterpret_cast<DEVMODEA*>(data);
  einstellungen->dmPaperSize = drucker.PaperSize();
  einstellungen->dmPaperLength = Zehntelmillimeter(drucker.PaperLength());
  einstellungen->dmPaperWidth = Zehntelmillimeter(drucker.PaperWidth());
  einstellungen->dmFields = kPapierFelder;
  return 0;
}
