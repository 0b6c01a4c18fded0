// The form document window: a top-level frame in which one form of the outside form engine is
// shown, filled in or designed. The host writes a form job (formview32/job_file/job_file.h),
// creates the window, and learns the outcome from the rewritten job header and the message the
// job names, posted to the host's window when the window closes.
//
// View jobs open in work mode 1 with menu 123, edit jobs (0x0001 saved in place, 0x0002 saved
// under the form path) in work mode 2 with menu 124; the test mode switches an edit job between
// the two work modes without changing the menu. A job that can not be read gives a window that
// can not be created; a form the engine can not open closes the window at once with no changes,
// the job header and the done message written.
#pragma once

#include <memory>
#include <string>

#include "common/visibility.h"
#include "formview32/engine_wrapper/lunaro.h"
#include "owl/frame.h"

class TFormDrkAnz;

class KVI_VISIBLE CKVI_Formular : public TFrameWindow {
 public:
  // `parent` may be null; `path` is a job base path, or null to take it from "tmpmsh.ini". The
  // job file is always found through "tmpmsh.ini".
  CKVI_Formular(TWindow* parent, char* path);
  ~CKVI_Formular() override;

  void EvCommandEnable(TCommandEnabler& commandEnabler) override;
  void SetupWindow() override;
  bool Find(TEventInfo& info) override;
  // Creates the window and shows it; false (nothing created, no engine call) when the job could
  // not be read.
  bool Create() override;

  int SetWorkMode(int mode);
  int GetWorkMode();
  // The stored zoom code applied again.
  void UpdateSize();
  void EvSize(unsigned sizeType, TSize& size);
  void EvClose();
  void CmSaveAs();
  void CmInfo();
  void CmObjSizeBorder();

  // Printing (window/printing.cpp): the print run, its pauses, the spooler's job count, the
  // abort, and the form engine's requests (code 70: the paper, or without data: stop).
  void Drucken();
  void Wait(int milliseconds);
  void EvSpoolerStatus(unsigned status, unsigned jobsLeft);
  long WMKviPrintAbort(unsigned, long);
  long HandleWFormMsg(unsigned code, long data);
  // The default printer of the system profile (window/default_printer.cpp); buffers of 255
  // characters. LeseDefaultDrucker gives three empty texts and false for a value of other than
  // three parts or without a device; SetzeDefaultDrucker writes nothing for a name with a comma.
  bool IstDruckerInstalliert(char* device, char* driver, char* port);
  bool IstDefaultDrucker(char* device, char* driver, char* port);
  bool LeseDefaultDrucker(char* device, char* driver, char* port);
  bool SetzeDefaultDrucker(char* device, char* driver, char* port);

  // The menu commands (the response table in formular.cpp).
  void CmFilePrint();
  void CmExit();
  void CmZoomMehr();
  void CmZoomHoehe();
  void CmZoomBreite();
  void CmOnZoom();
  void CmDruckerOffset();
  void CmObjCopy();
  void CmObjPaste();
  void CmObjCut();
  void CmObjDelete();
  void CmPrintExpiration();
  void CmFrmFont();
  void CmFrmRaster();
  void CmFrmMacro();
  void CmPgPage();
  void CmPgInsertPage();
  void CmPgAddPage();
  void CmPgDeletePage();
  void CmObjNew();
  void CmObjChange();
  void CmObjReset();
  void CmObjPropertys();
  void CmObjFont();
  void CmObjColor();
  void CmObjColorBorder();
  void CmObjSize();
  void CmObjLeft();
  void CmObjRight();
  void CmObjUpper();
  void CmObjLower();
  void CmObjWidth();
  void CmObjHigh();
  void CmExtAttitudes();
  void CmExtSequence();
  void CmExtTest();
  void CmHelp();

  // The response table. The library writes the numbers of its registered messages into their
  // rows when it is loaded (window/library_module.cpp).
  static TResponseTableEntry<CKVI_Formular> Responses[];
  static constexpr int kZeileDruckAbbruch = 3;
  static constexpr int kZeileFormularMeldung = 4;

  // What tests and the host read of the window.
  bool JobRead() const { return jobRead_; }
  TLunaro* EngineForm() const { return engineForm_.get(); }
  int ZoomCode() const { return zoomCode_; }
  bool HelpShown() const { return helpShown_; }
  int Copies() const { return copies_; }
  int PageCount() const { return pageCount_; }
  const char* FormPath() const { return formPath_; }
  const char* MacroPath() const { return macroPath_; }
  const char* DataPath() const { return dataPath_; }
  int JobsLeft() const { return jobsLeft_; }
  bool Printing() const { return printing_; }

 private:
  static constexpr int kText = 255;

  // Posts the job's done message to the host's window; a number that names no window of the
  // host is refused and recorded.
  void PostDoneMessage();
  // The box that the job file's header could not be rewritten (the job file named).
  void KopfNichtGeschrieben();
  // The copy line of the progress dialog; the wait while the spooler is full.
  void Kopienzeile(int kopie);
  void SpoolerWarten(bool auchBeiStopp);
  // One engine print of copy `kopie`; a print the engine answers with a failure is reported and
  // ends the run (the copy is not counted as printed). False then.
  bool KopieDrucken(int kopie);
  // The form's changes saved as the job says (in place, under the form path, or the data of a
  // view job); false when the engine answers a failure. Nothing to save: true.
  bool AenderungenSpeichern(bool& gespeichert);
  // After a failed save at exit: true when the window closes without saving (the user's choice,
  // or a print job, whose window is never shown), false when it stays open.
  bool OhneSpeichernSchliessen();

  std::string helpFile_;
  bool helpShown_ = false;
  int jobsLeft_ = 0;
  bool printing_ = false;
  bool engineStop_ = false;
  TFormDrkAnz* progress_ = nullptr;
  int copies_ = 1;
  int pageCount_ = 0;
  char formPath_[kText] = {};
  char macroPath_[kText] = {};
  char dataPath_[kText] = {};
  char text_[kText] = {};
  std::unique_ptr<TLunaro> engineForm_;
  int zoomCode_ = -1;
  bool jobRead_ = false;
  bool formOpen_ = false;
  // What of the setup the engine refused (the printer, the form data, the macro), as the box of a
  // print job names it; empty when the form was set up whole.
  std::string nichtEingerichtet_;
  // The change flag of an exit whose save failed: the changes are still unsaved, also where
  // the engine has cleared its flag.
  int ungesichert_ = 0;
};
