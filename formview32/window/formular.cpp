/*
 * Carries one form job from its job file to the result handed back to the host. The constructor
 * reads the job into the block that GeladenerAuftrag returns, which the later steps read again,
 * and derives the file paths from the job's base path. Create makes the window, and SetupWindow
 * opens the form in the engine, sets the printer and loads the data. After that a print job prints
 * and closes, while other jobs are shown and their menu commands go through the response table,
 * mostly straight to the engine. CmExit is the common way out: it saves, writes the job header,
 * tells the host and destroys the window, in that order.
 */
#include "formview32/window/formular.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/gate.h"
#include "formview32/window/commands.h"
#include "formview32/window/library_module.h"
#include "formview32/window/print_dialogs.h"
#include "officecore3/help.h"
#include "winapi/files.h"
#include "winapi/services.h"

namespace {

using namespace kvi::formular;
using kvi::formjob::kEditInPlace;
using kvi::formjob::kEditSaveAs;
using kvi::formjob::kPrintJob;

constexpr char kHilfeDatei[] = "lunoform.chm";
// The help commands: show a topic, close every help window.
constexpr unsigned kHilfeZeigen = 0;
constexpr unsigned kHilfeSchliessen = 18;

// The zoom codes of the engine.
constexpr int kSeitenbreite = -1;
constexpr int kSeitenhoehe = -2;
constexpr int kMehrereSeiten = -3;
constexpr int kZoomDialog = -4;

// The engine's global print offsets are given in ten-thousandths of the job's unit, to the
// nearest: cutting would turn an offset of 0.57 into 5699 through its binary fraction.
constexpr double kOffsetFaktor = 10000.0;

// Halves round away from zero and the sign stays: -12.5 gives -125000. With the bounds of
// kDruckOffset the result is at most 10,000,000 either way, which a 32-bit long holds.
long Zehntausendstel(double offset) {
  return std::lround(offset * kOffsetFaktor);
}

// The numbers of a job file that the window uses: the copies to print (0 means one; a thousand
// copies of one form is no job anybody gives) and the print offsets (far beyond any page, and
// within what the engine's ten-thousandths hold). The first that is out of bounds, or none.
constexpr kvi::Zaehlbereich kKopien{0, 999};
constexpr kvi::Zahlgrenzen kDruckOffset{-1000, 1000};

// Answers the first objection only, in the order copies, horizontal offset, vertical offset; an
// empty result means that all three may be used. The constructor runs it before any path is built,
// so SetupWindow can use the numbers unchecked.
kvi::Einwand AuftragsZahlenPruefen(const Auftrag& auftrag) {
  if (const auto kopien =
          kvi::AnzahlPruefen(auftrag.options.Copies(), "Die Zahl der Kopien", kKopien);
      !kopien)
    return kopien.Fehler();
  if (const auto x = kvi::ZahlPruefen(auftrag.printer.PrintOffsetX(), "Der waagerechte Druckoffset",
                                      kDruckOffset);
      !x)
    return x.Fehler();
  if (const auto y = kvi::ZahlPruefen(auftrag.printer.PrintOffsetY(), "Der senkrechte Druckoffset",
                                      kDruckOffset);
      !y)
    return y.Fehler();
  return std::nullopt;
}

// Tests by opening, so a file that exists but can not be opened for reading counts as absent too.
// SetupWindow then loads the data file instead of running the macro.
bool DateiVorhanden(const char* path) {
  HANDLE file =
      CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// The flags are bits and are tested with &, not compared. They come from the shared job block, so
// they are those of the job read last.
uint16_t Auftragsart() {
  return GeladenerAuftrag().header.JobFlags();
}

}  // namespace

// Find searches this table before the frame's own, so an entry here takes precedence. The two
// registered messages stand with 0, because such a message gets its number only at run time.
TResponseTableEntry<CKVI_Formular> CKVI_Formular::Responses[] = {
    EvWmSize(&CKVI_Formular::EvSize),
    EvMessage(WM_CLOSE, &CKVI_Formular::EvClose),
    EvWmSpoolerStatus(&CKVI_Formular::EvSpoolerStatus),
    EvRegistered(0, &CKVI_Formular::WMKviPrintAbort),  // "KVI_WM_PRINTABORT"
    EvRegistered(0, &CKVI_Formular::HandleWFormMsg),   // "LUNOFORM-MSG-FORM"
    EvCommand(CM_DRUCKEN, &CKVI_Formular::CmFilePrint),
    EvCommand(CM_BEENDEN, &CKVI_Formular::CmExit),
    EvCommand(CM_ZOOM_MEHRERE, &CKVI_Formular::CmZoomMehr),
    EvCommand(CM_ZOOM_HOEHE, &CKVI_Formular::CmZoomHoehe),
    EvCommand(CM_ZOOM_BREITE, &CKVI_Formular::CmZoomBreite),
    EvCommand(CM_ZOOMEN, &CKVI_Formular::CmOnZoom),
    EvCommand(CM_DRUCKEROFFSET, &CKVI_Formular::CmDruckerOffset),
    EvCommand(CM_KOPIEREN, &CKVI_Formular::CmObjCopy),
    EvCommand(CM_EINFUEGEN, &CKVI_Formular::CmObjPaste),
    EvCommand(CM_AUSSCHNEIDEN, &CKVI_Formular::CmObjCut),
    EvCommand(CM_LOESCHEN, &CKVI_Formular::CmObjDelete),
    EvCommand(CM_VERFALLSDATUM, &CKVI_Formular::CmPrintExpiration),
    EvCommand(CM_SCHRIFTART, &CKVI_Formular::CmFrmFont),
    EvCommand(CM_RASTER, &CKVI_Formular::CmFrmRaster),
    EvCommand(CM_MAKRO, &CKVI_Formular::CmFrmMacro),
    EvCommand(CM_SEITE, &CKVI_Formular::CmPgPage),
    EvCommand(CM_SEITE_EINFUEGEN, &CKVI_Formular::CmPgInsertPage),
    EvCommand(CM_SEITE_ANHAENGEN, &CKVI_Formular::CmPgAddPage),
    EvCommand(CM_SEITE_LOESCHEN, &CKVI_Formular::CmPgDeletePage),
    EvCommand(CM_OBJEKT_NEU, &CKVI_Formular::CmObjNew),
    EvCommand(CM_OBJEKT_AENDERN, &CKVI_Formular::CmObjChange),
    EvCommand(CM_OBJEKT_UMWANDELN, &CKVI_Formular::CmObjReset),
    EvCommand(CM_EIGENSCHAFTEN, &CKVI_Formular::CmObjPropertys),
    EvCommand(CM_OBJEKT_SCHRIFT, &CKVI_Formular::CmObjFont),
    EvCommand(CM_OBJEKT_FARBE, &CKVI_Formular::CmObjColor),
    EvCommand(CM_RANDFARBE, &CKVI_Formular::CmObjColorBorder),
    EvCommand(CM_UMRISS, &CKVI_Formular::CmObjSizeBorder),
    EvCommand(CM_GROESSE, &CKVI_Formular::CmObjSize),
    EvCommand(CM_LINKS, &CKVI_Formular::CmObjLeft),
    EvCommand(CM_RECHTS, &CKVI_Formular::CmObjRight),
    EvCommand(CM_OBEN, &CKVI_Formular::CmObjUpper),
    EvCommand(CM_UNTEN, &CKVI_Formular::CmObjLower),
    EvCommand(CM_BREITE, &CKVI_Formular::CmObjWidth),
    EvCommand(CM_HOEHE, &CKVI_Formular::CmObjHigh),
    EvCommand(CM_EINSTELLUNGEN, &CKVI_Formular::CmExtAttitudes),
    EvCommand(CM_EINGABEREIHENFOLGE, &CKVI_Formular::CmExtSequence),
    EvCommand(CM_TESTMODUS, &CKVI_Formular::CmExtTest),
    EvCommand(CM_HILFE, &CKVI_Formular::CmHelp),
};

// Without a path the job is the host's: base path, window style and menu follow from it. With a
// path only the base changes; style and menu stay as the frame set them, but the job file is read
// all the same. A constructor can not answer a failure, so every early return leaves jobRead_
// unset and Create then answers false.
CKVI_Formular::CKVI_Formular(TWindow* parent, char* path)
    : TWindow(parent, "Formular"),
      TFrameWindow(parent, "Formular", nullptr, true, BibliotheksModul()) {
  // The blocks of an earlier job must not show through a short job file.
  Auftrag& auftrag = GeladenerAuftrag();
  auftrag = Auftrag{};
  if (!kvi::formjob::ReadJobFile(&auftrag.header, &auftrag.options, &auftrag.printer,
                                 &auftrag.block4, nullptr, nullptr))
    return;
  // A job whose numbers are out of bounds is refused like one that can not be read: no window,
  // no engine call, nothing printed.
  if (const kvi::Einwand fehler = AuftragsZahlenPruefen(auftrag)) {
    MessageBoxA(parent ? parent->GetHandle() : nullptr, fehler->Text().c_str(), "Formular",
                MB_OK | MB_ICONERROR);
    return;
  }

  std::string basis;
  if (!path) {
    if (!kvi::formjob::JobBasePath(basis)) return;
    const uint16_t art = auftrag.header.JobFlags();
    Attr.Style |= (art & kPrintJob) ? WS_MINIMIZE : WS_MAXIMIZE;
    AssignMenu((art & (kEditInPlace | kEditSaveAs)) ? kMenuBearbeiten : kMenuAnsicht);
  } else {
    basis = path;
    // A given path is checked here because snprintf below cuts a name that does not fit its
    // buffer, and a cut name would mean another file.
    if (basis.empty() || basis.size() > kvi::formjob::kLongestBasePath) return;
  }
  // The three files of a job differ only in their extension: the base C:\TEMP\JOB1 gives JOB1.FVL
  // for the form, JOB1.MAC for the macro and JOB1.INI for the data.
  std::snprintf(formPath_, sizeof formPath_, "%s.FVL", basis.c_str());
  std::snprintf(macroPath_, sizeof macroPath_, "%s.MAC", basis.c_str());
  std::snprintf(dataPath_, sizeof dataPath_, "%s.INI", basis.c_str());
  helpFile_ = kHilfeDatei;
  // Set last, so it vouches for the job, its numbers and all three paths together.
  jobRead_ = true;
}

// The engine object goes with its unique_ptr; progress_ is a plain pointer that the window owns,
// and deleting it while null does nothing.
CKVI_Formular::~CKVI_Formular() {
  delete progress_;
}

bool CKVI_Formular::Find(TEventInfo& info) {
  return FindResponse(this, Responses, info) || TFrameWindow::Find(info);
}

// Runs inside TFrameWindow::Create, when the window handle that the engine needs exists. It can
// not stop the creation itself: it leaves formOpen_ and nichtEingerichtet_ behind, and Create
// judges them afterwards.
void CKVI_Formular::SetupWindow() {
  TFrameWindow::SetupWindow();
  engineForm_ = std::make_unique<TLunaro>(GetHandle());
  const uint16_t art = Auftragsart();
  if (art & kEditSaveAs)
    formOpen_ = engineForm_->Open(formPath_, 2, 0);
  else if (art & kEditInPlace)
    formOpen_ = engineForm_->Open(formPath_, 2, 1);
  else
    formOpen_ = engineForm_->Open(formPath_, 1, 1);
  if (!formOpen_) return;  // Create closes the window at once

  const kvi::formjob::JobPrinter& drucker = GeladenerAuftrag().printer;
  engineForm_->SetGlobalPrintOffsets(Zehntausendstel(drucker.PrintOffsetX()),
                                     Zehntausendstel(drucker.PrintOffsetY()));
  engineForm_->SetPrinterBin(drucker.PrinterBin());
  const char marke = drucker.PrinterModeMark();
  // Collects what could not be set up, as text for the user; empty means that the form is complete
  // and may be printed.
  nichtEingerichtet_.clear();
  // A mark of zero byte or '0' gives mode 1, any other mark gives mode 0. If the mode is refused,
  // name and port are not tried any more, and either failure leaves the same text.
  if (engineForm_->SetPrinterMode(marke == '\0' || marke == '0' ? 1 : 0) < 0 ||
      engineForm_->SetPrinterNameAndPort(drucker.PrinterName().c_str(),
                                         drucker.PrinterPort().c_str()) < 0)
    nichtEingerichtet_ = "der Drucker " + drucker.PrinterName() + " an " + drucker.PrinterPort() +
                         " ist nicht gesetzt";

  std::string fehlt;
  // Macro and data file are alternatives: with a macro present the window does not load the data
  // itself but hands the macro the data file's path as its argument.
  if (!DateiVorhanden(macroPath_)) {
    // LoadObjects answers true when the engine failed.
    if (engineForm_->LoadObjects(dataPath_, 1))
      fehlt = std::string("die Formulardaten ") + dataPath_ + " sind nicht geladen";
  } else {
    const std::string argumente = std::string(macroPath_) + " " + dataPath_;
    if (!engineForm_->RunFileMacro(argumente.c_str()))
      fehlt = std::string("das Makro ") + macroPath_ + " ist nicht gelaufen";
  }
  // A printer failure noted above is kept and the second reason joined to it with a comma, so the
  // user reads both in one message.
  if (!fehlt.empty()) nichtEingerichtet_ += (nichtEingerichtet_.empty() ? "" : ", ") + fehlt;
  // Kept for CmExit, which hands the number to the host in the job header.
  pageCount_ = engineForm_->GetPageInfo(1);
  const int32_t kopien = GeladenerAuftrag().options.Copies();
  copies_ = kopien == 0 ? 1 : kopien;

  zoomCode_ = kSeitenbreite;
  UpdateSize();
  // Has to stay last: loading data or running a macro can count as a change in the engine, and
  // CmExit would then report and save changes that the user never made.
  engineForm_->ClearChangeFlag();
}

// False means that there is no window at all. True does not mean that one is still open: a form
// that failed to open and a print job are both closed again before this returns.
bool CKVI_Formular::Create() {
  if (!jobRead_) return false;
  if (!TFrameWindow::Create()) return false;
  // Leaving through CmExit rather than just destroying the window still writes the header and
  // posts the done message, so the host does not wait for a form that never opened.
  if (!formOpen_) {
    CmExit();
    return true;
  }
  if (Auftragsart() & kPrintJob) {
    // A print job prints and closes; the window is never shown. A form the engine did not set up
    // whole (its printer, its data or its macro) is not printed: nobody would see what came out.
    if (nichtEingerichtet_.empty()) {
      Drucken();
    } else {
      const std::string text = "Das Formular wird nicht gedruckt: " + nichtEingerichtet_ + ".";
      MessageBoxA(GetHandle(), text.c_str(), "Formular", MB_OK | MB_ICONERROR);
    }
    // Reached after printing and after a refusal alike, so the host hears of the end in both
    // cases.
    CmExit();
    return true;
  }
  Show(SW_SHOWNORMAL);
  return true;
}

// Menu states are worked out anew from the engine on each request. Without an engine the count is
// 0, which disables the object commands. Commands not listed are left to the frame, whose handler
// runs last for all of them.
void CKVI_Formular::EvCommandEnable(TCommandEnabler& ce) {
  const int objekte = engineForm_ ? engineForm_->CountObjects() : 0;
  switch (ce.GetId()) {
    case CM_OBJEKT_AENDERN:
    case CM_OBJEKT_UMWANDELN:
      // Both commands work on the primary object alone, so two or more objects disable them just
      // as none does.
      ce.Enable(objekte == 1);
      break;
    case CM_EINFUEGEN:
      ce.Enable(engineForm_ && engineForm_->IsFormClipboardAvailable() != 0);
      break;
    case CM_OBJEKT_SCHRIFT:
    case CM_OBJEKT_FARBE:
    case CM_KOPIEREN:
    case CM_AUSSCHNEIDEN:
    case CM_LOESCHEN:
    case CM_RANDFARBE:
    case CM_EIGENSCHAFTEN:
    case CM_UMRISS:
    case CM_GROESSE:
    case CM_LINKS:
    case CM_RECHTS:
    case CM_OBEN:
    case CM_UNTEN:
    case CM_BREITE:
    case CM_HOEHE:
      ce.Enable(objekte != 0);
      break;
    default:
      break;
  }
  TFrameWindow::EvCommandEnable(ce);
}

// Without an engine the answer is -1, here and in GetWorkMode.
int CKVI_Formular::SetWorkMode(int mode) {
  return engineForm_ ? engineForm_->SetWorkMode(mode) : -1;
}

int CKVI_Formular::GetWorkMode() {
  return engineForm_ ? engineForm_->GetWorkMode() : -1;
}

// Applies the remembered zoom code again, since a fit to the window holds only for the size it was
// computed for. A size message can come while the window is still being created, before there is
// an engine; hence the test.
void CKVI_Formular::UpdateSize() {
  if (engineForm_) engineForm_->EditZoom(zoomCode_);
}

void CKVI_Formular::EvSize(unsigned sizeType, TSize& size) {
  TFrameWindow::EvSize(sizeType, size);
  UpdateSize();
}

// Closing by the system goes the same way as the menu command, so it can not bypass saving and the
// message to the host.
void CKVI_Formular::EvClose() {
  CmExit();
}

void CKVI_Formular::CmSaveAs() {
  if (engineForm_) engineForm_->SaveAs(formPath_);
}

void CKVI_Formular::CmInfo() {}

void CKVI_Formular::CmObjSizeBorder() {}

// Closing: the change flag becomes the job's ChangeResult and the changes are saved as the job
// says. A save that the engine answers with a failure is not reported to the host as done: the
// user is told, and the window stays open so that the form can be saved again, unless the user
// closes it without saving; then ChangeResult is 0 (the changes were dropped).
void CKVI_Formular::CmExit() {
  // A second close after the window is gone must not write the header and post the done message
  // again.
  if (!IsWindow()) return;
  kvi::formjob::JobHeader& kopf = GeladenerAuftrag().header;
  int geaendert = engineForm_ ? engineForm_->GetChangeFlag() : 0;
  // After a failed save the engine may already have cleared its own flag. The remembered value
  // steps in: with 1 kept from the first attempt and 0 from the engine now, the form still counts
  // as changed and is saved again.
  if (geaendert == 0) geaendert = ungesichert_;
  kopf.SetChangeResult(static_cast<int16_t>(geaendert));
  if (geaendert != 0) {
    bool gespeichert = false;
    if (!AenderungenSpeichern(gespeichert)) {
      ungesichert_ = geaendert;
      // Staying open returns before the header is written and the message posted, so the host
      // still sees the job as running.
      if (!OhneSpeichernSchliessen()) return;
      gespeichert = false;
    }
    // Also reached without any failure, by a view job that keeps no data: the host is told of no
    // change, because nothing was stored.
    if (!gespeichert) kopf.SetChangeResult(0);
  }
  ungesichert_ = 0;
  // The header field has 16 bits, so only the low half of the engine's page information is kept:
  // 0x00020003 is handed over as 3.
  kopf.SetPageCount(static_cast<int16_t>(pageCount_ & 0xFFFF));
  // A failed rewrite does not keep the host waiting, but it is no result handed back: the user
  // is told that the program does not learn it.
  if (!kvi::formjob::WriteJobHeader(kopf)) KopfNichtGeschrieben();
  // Posted only after the header is written: the message carries no result, so a host that reads
  // the job file on receiving it must find the new values there.
  PostDoneMessage();
  if (helpShown_) KVI_DisplayHelp(nullptr, helpFile_.c_str(), kHilfeSchliessen, 0, 1);
  Destroy(0);
}

// The return value says whether the engine did what was asked, gespeichert whether anything was
// stored at all; a view job that drops its changes answers true with gespeichert false. It uses
// the engine without a test, since CmExit calls it only for a non-zero change flag, which comes
// from the engine.
bool CKVI_Formular::AenderungenSpeichern(bool& gespeichert) {
  const uint16_t art = Auftragsart();
  gespeichert = true;
  // The engine reports in two ways: Save and SaveAs fail with a negative number, while SaveObjects
  // answers true on failure and is therefore negated below.
  if (art & kEditInPlace) return engineForm_->Save() >= 0;
  if (art & kEditSaveAs) return engineForm_->SaveAs(formPath_) >= 0;
  if (GeladenerAuftrag().options.SaveObjectsFlag() == 1)
    return !engineForm_->SaveObjects(dataPath_, 1);
  gespeichert = false;  // a view job that keeps no data: its changes are dropped
  return true;
}

// Answers true when the window is to close and the changes are lost. A print job has no visible
// window in which to save again, so its user is only informed; otherwise only an explicit "No"
// closes.
bool CKVI_Formular::OhneSpeichernSchliessen() {
  if (Auftragsart() & kPrintJob) {
    MessageBoxA(GetHandle(),
                "Das Formular konnte nicht gespeichert werden. Die Änderungen sind verworfen.",
                "Formular", MB_OK | MB_ICONERROR);
    return true;
  }
  return MessageBoxA(GetHandle(),
                     "Das Formular konnte nicht gespeichert werden.\r\n"
                     "Soll das Fenster geöffnet bleiben, damit Sie es erneut speichern können? "
                     "Mit \"Nein\" wird es ohne Speichern geschlossen, die Änderungen gehen "
                     "verloren.",
                     "Formular", MB_YESNO | MB_ICONERROR) == IDNO;
}

void CKVI_Formular::KopfNichtGeschrieben() {
  std::string datei;
  // The file name is a help for the user only; if the base path can not be found, the message is
  // shown without it.
  if (!kvi::formjob::JobBasePath(datei)) datei.clear();
  const std::string text = "Die Auftragsdatei " +
                           (datei.empty() ? std::string() : datei + ".DLC ") +
                           "konnte nicht geschrieben werden: das Programm erfährt nicht, ob das "
                           "Formular geändert wurde.";
  MessageBoxA(IsWindow() ? GetHandle() : nullptr, text.c_str(), "Formular", MB_OK | MB_ICONERROR);
}

void CKVI_Formular::PostDoneMessage() {
  const kvi::formjob::JobHeader& kopf = GeladenerAuftrag().header;
  const uint32_t nummer = kopf.HostWindow();
  const unsigned meldung = kopf.DoneMessage();
  HWND host = kvi::WindowOfNumber(nummer);
  // The number comes from the job file and the host may have closed its window meanwhile, so it is
  // checked just before posting; a message that can not be delivered is recorded instead. The
  // leading :: picks the system function, not the window's own IsWindow.
  if (!host || !::IsWindow(host)) {
    kvi::RecordServiceCall("PostMessageA",
                           {std::to_string(nummer), std::to_string(meldung), "0", "0"},
                           "abgelehnt: kein Fenster des Hosts");
    return;
  }
  PostMessageA(host, meldung, 0, 0);
}

// Like the two commands below it stores the code before applying it, so the choice survives later
// changes of the window size.
void CKVI_Formular::CmZoomMehr() {
  zoomCode_ = kMehrereSeiten;
  UpdateSize();
}

void CKVI_Formular::CmZoomHoehe() {
  zoomCode_ = kSeitenhoehe;
  UpdateSize();
}

void CKVI_Formular::CmZoomBreite() {
  zoomCode_ = kSeitenbreite;
  UpdateSize();
}

// The dialog code goes to the engine directly and is not kept in zoomCode_; otherwise UpdateSize
// would ask for the dialog again at every resize.
void CKVI_Formular::CmOnZoom() {
  if (engineForm_) engineForm_->EditZoom(kZoomDialog);
}

void CKVI_Formular::CmDruckerOffset() {
  if (engineForm_) engineForm_->EditGlobalPrintOffsets();
}

void CKVI_Formular::CmObjCopy() {
  if (engineForm_) engineForm_->CopySelectedObjects();
}

void CKVI_Formular::CmObjPaste() {
  if (engineForm_) engineForm_->PasteObjectsToPage();
}

// The copy has to come first: once the objects are deleted there is nothing left to put on the
// clipboard.
void CKVI_Formular::CmObjCut() {
  if (!engineForm_) return;
  engineForm_->CopySelectedObjects();
  engineForm_->DeleteSelectedObjects();
}

void CKVI_Formular::CmObjDelete() {
  if (engineForm_) engineForm_->DeleteSelectedObjects();
}

void CKVI_Formular::CmPrintExpiration() {
  if (engineForm_) engineForm_->EditPrintExpiration();
}

void CKVI_Formular::CmFrmFont() {
  if (engineForm_) engineForm_->EditObjectFonts();
}

void CKVI_Formular::CmFrmRaster() {
  if (engineForm_) engineForm_->EditGrid();
}

void CKVI_Formular::CmFrmMacro() {
  // The macro file is opened in the user's text editor as a document, its path one argument:
  // no command line is built from it.
  kvi::OpenInTextEditor(macroPath_);
}

void CKVI_Formular::CmPgPage() {
  if (engineForm_) engineForm_->EditCurrentPage();
}

// Inserting and appending share one engine call and differ only in its argument, 2 here and 1 in
// CmPgAddPage.
void CKVI_Formular::CmPgInsertPage() {
  if (engineForm_) engineForm_->CreateNewPage(2);
}

void CKVI_Formular::CmPgAddPage() {
  if (engineForm_) engineForm_->CreateNewPage(1);
}

void CKVI_Formular::CmPgDeletePage() {
  if (engineForm_) engineForm_->DeleteCurrentPage();
}

void CKVI_Formular::CmObjNew() {
  if (engineForm_) engineForm_->CreateNewObject();
}

void CKVI_Formular::CmObjChange() {
  if (engineForm_) engineForm_->EditPrimarySelectedObject();
}

void CKVI_Formular::CmObjReset() {
  if (engineForm_) engineForm_->ChangePrimaryObjectType();
}

void CKVI_Formular::CmObjPropertys() {
  if (engineForm_) engineForm_->EditProperties();
}

void CKVI_Formular::CmObjFont() {
  if (engineForm_) engineForm_->EditFonts();
}

void CKVI_Formular::CmObjColor() {
  if (engineForm_) engineForm_->EditColors();
}

void CKVI_Formular::CmObjColorBorder() {
  if (engineForm_) engineForm_->EditFrameColors();
}

void CKVI_Formular::CmObjSize() {
  if (engineForm_) engineForm_->EditSizes();
}

// This and the five handlers below make the same engine call and differ only in the code, a single
// bit each.
void CKVI_Formular::CmObjLeft() {
  if (engineForm_) engineForm_->ArrangeSelectedObjects(1);
}

void CKVI_Formular::CmObjRight() {
  if (engineForm_) engineForm_->ArrangeSelectedObjects(2);
}

void CKVI_Formular::CmObjUpper() {
  if (engineForm_) engineForm_->ArrangeSelectedObjects(4);
}

void CKVI_Formular::CmObjLower() {
  if (engineForm_) engineForm_->ArrangeSelectedObjects(8);
}

void CKVI_Formular::CmObjWidth() {
  if (engineForm_) engineForm_->ArrangeSelectedObjects(64);
}

void CKVI_Formular::CmObjHigh() {
  if (engineForm_) engineForm_->ArrangeSelectedObjects(128);
}

void CKVI_Formular::CmExtAttitudes() {
  if (engineForm_) engineForm_->EditConfig();
}

void CKVI_Formular::CmExtSequence() {
  if (engineForm_) engineForm_->ToggleEditOrder();
}

void CKVI_Formular::CmExtTest() {
  if (engineForm_) engineForm_->ToggleTestMode();
}

// The engine is not needed here, so help also works without a form. The answer is remembered
// because CmExit closes the help windows only if help was shown.
void CKVI_Formular::CmHelp() {
  helpShown_ = KVI_DisplayHelp(GetHandle(), helpFile_.c_str(), kHilfeZeigen, 0, 1) != 0;
}
