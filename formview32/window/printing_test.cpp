// Print runs on the pump: copies and pauses, the spooler throttle, the abort in a pause, the
// engine's stop and its paper request; a print job prints and closes without being shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formview32/exports.h"
#include "formview32/testing/form_job_testing.h"
#include "formview32/window/commands.h"
#include "formview32/window/formular.h"
#include "formview32/window/library_module.h"
#include "owl/actions.h"
#include "owl/timed_events.h"
#include "winapi/clock.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

using namespace std::chrono;
using kvi::testing::JobBytes;
using kvi::testing::PutJob;

using Lines = std::vector<std::string>;

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::FormEngine::Instance().Reset();
    kvi::Journal::Instance().Clear();
    kvi::ServiceScript::Instance().Clear();
    kvi::ClearEvents();
    kvi::SetClock(local_days{year{2012} / May / 5} + hours{10});
    root_.Put("TEMP/JOB1.FVL", "Formular");
    root_.Put("TEMP/JOB1.INI", "[Daten]\r\n");
    kvi::SetWindowNumber(host_.GetHandle(), 4711);
  }
  void TearDown() override {
    kvi::SetWindowNumber(host_.GetHandle(), 0);
    kvi::FormEngine::Instance().Reset();
    kvi::ServiceScript::Instance().Clear();
    kvi::ClearEvents();
    kvi::ResetClock();
  }

  // What the script lets arrive at a moment of the run.
  static void Spooler(int ms, int jobs) {
    kvi::ScheduleEvent(milliseconds{ms}, "Spooler", [jobs] {
      TFrameWindow* frame = TFrameWindow::Active();
      if (frame) frame->HandleMessage(WM_SPOOLERSTATUS, 0, jobs);
      return frame != nullptr;
    });
  }
  static void EngineStop(int ms) {
    kvi::ScheduleEvent(milliseconds{ms}, "Stopp", [] {
      TFrameWindow* frame = TFrameWindow::Active();
      if (frame) frame->HandleMessage(kvi::formular::FormularMeldung(), 70, 0);
      return frame != nullptr;
    });
  }
  static void Abort(int ms) {
    kvi::ScheduleEvent(milliseconds{ms}, "Abbruch", [] {
      TDialog* dialog = TDialog::ActiveModeless();
      if (dialog) dialog->Command(2);
      return dialog != nullptr;
    });
  }

  // The run as the journal shows it: prints, pauses, the progress dialog's lines, the end.
  static Lines Run() {
    Lines run;
    for (const std::string& line : kvi::Journal::Instance().Lines())
      for (const char* start : {"Dienst SForm_Print", "Dialog: ", "Post "})
        if (line.rfind(start, 0) == 0) run.push_back(line);
    kvi::Journal::Instance().Clear();
    return run;
  }
  static long long Elapsed() {
    return (kvi::NowMs() - (local_days{year{2012} / May / 5} + hours{10})).count();
  }

  kvi::testing::TestRoot root_;
  TWindow host_{nullptr, "Kanzlei"};
};

const char* kDruck = "Dienst SForm_Print(#1, 0) -> 1";
const char* kPause = "Dialog: Warten 1000 ms";
const char* kSpoolerPause = "Dialog: Warten 1500 ms";
const char* kFertigZeile = "Post 49443 (0, 0)";
std::string Kopie(int n, const std::string& status = "") {
  return "Dialog: Drucken: Formular     Ausdruck: " + std::to_string(n) + " | " + status;
}

// A print job prints every copy with a pause after each, writes the header, posts the done
// message and is never shown.
TEST_F(PrintingTest, PrintJobsByTheirCopies) {
  struct Case {
    int32_t copies;
    int prints;
  };
  for (const Case& c : {Case{1, 1}, Case{0, 1}, Case{3, 3}, Case{999, 999}}) {
    kvi::FormEngine::Instance().Reset();
    PutJob(root_, "JOB1", JobBytes().Flags(0x0010).Copies(c.copies).Bytes());
    kvi::Journal::Instance().Clear();
    const long long start = Elapsed();
    CKVI_Formular* formular = FRMCreateFormular();
    ASSERT_NE(formular, nullptr);
    Lines expected;
    for (int kopie = 1; kopie <= c.prints; ++kopie) {
      expected.push_back(Kopie(kopie));
      expected.push_back(kDruck);
      expected.push_back(kPause);
    }
    expected.push_back(kFertigZeile);
    EXPECT_EQ(Run(), expected) << c.copies;
    EXPECT_EQ(Elapsed() - start, 1000LL * c.prints) << c.copies;
    EXPECT_EQ(kvi::FormEngine::Instance().LastOpened()->prints, c.prints);
    EXPECT_FALSE(formular->IsWindow());
    EXPECT_FALSE(formular->IsWindowVisible());
    EXPECT_TRUE(formular->IsWindowEnabled());
    EXPECT_EQ(formular->Attr.Style, WS_MINIMIZE);
    EXPECT_EQ(TDialog::ActiveModeless(), nullptr);
    FRMDeleteFormular(formular);
  }
}

// A print job whose form the engine did not set up whole (its printer, its data, its macro) is
// not printed: the box names what is missing, and the job closes with its header and done
// message (it printed the form all the same before this was mended).
TEST_F(PrintingTest, APrintJobNotSetUpWholeIsNotPrinted) {
  struct Case {
    const char* call;  // answers -1
    bool makro;        // the job has a macro file
    const char* grund;
  };
  const Case cases[] = {
      {"SForm_SetPrinterNameAndPort", false, "der Drucker "},
      {"SForm_LoadObjects", false, "die Formulardaten C:\\TEMP\\JOB1.INI sind nicht geladen"},
      {"SForm_RunFileMacro", true, "das Makro C:\\TEMP\\JOB1.MAC ist nicht gelaufen"},
  };
  for (const Case& c : cases) {
    kvi::FormEngine::Instance().Reset();
    kvi::ServiceScript::Instance().Clear();
    PutJob(root_, "JOB1", JobBytes().Flags(0x0010).Copies(2).Bytes());
    if (c.makro) root_.Put("TEMP/JOB1.MAC", "Rechne();");
    kvi::ServiceScript::Instance().Answer(c.call, {{"result", "-1"}});
    kvi::Journal::Instance().Clear();
    CKVI_Formular* formular = FRMCreateFormular();
    ASSERT_NE(formular, nullptr);
    const std::vector<std::string> journal = kvi::Journal::Instance().Lines();
    const auto box = std::find_if(journal.begin(), journal.end(), [](const std::string& z) {
      return z.starts_with("Box [Formular] Das Formular wird nicht gedruckt: ");
    });
    ASSERT_NE(box, journal.end()) << c.call;
    EXPECT_NE(box->find(c.grund), std::string::npos) << *box;
    EXPECT_EQ(kvi::FormEngine::Instance().LastOpened()->prints, 0) << c.call;
    EXPECT_EQ(journal.back(), "Post 49443 (0, 0)") << c.call;
    EXPECT_FALSE(formular->IsWindow());
    FRMDeleteFormular(formular);
    std::filesystem::remove(root_.Path() / "TEMP/JOB1.MAC");
  }
}

// More than 6 jobs after a copy: waits of 1500 ms with the count until at most 2 are left;
// exactly 6: no wait.
TEST_F(PrintingTest, TheSpoolerThrottle) {
  PutJob(root_, "JOB1", JobBytes().Flags(0x0010).Copies(4).Bytes());
  Spooler(500, 9);   // in copy 1's pause: copy 2 waits
  Spooler(2000, 4);  // in the first spooler wait (1000 to 2500)
  Spooler(3000, 2);  // in the second (2500 to 4000)
  Spooler(4500, 6);  // in copy 2's pause: copy 3 does not wait
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  const Lines expected = {
      Kopie(1),      kDruck,
      kPause,        Kopie(2),
      kDruck,        Kopie(2, "Status: Warten - Spooler voll: 9"),
      kSpoolerPause, Kopie(2, "Status: Warten - Spooler voll: 4"),
      kSpoolerPause, Kopie(2),
      kPause,        Kopie(3),
      kDruck,        kPause,
      Kopie(4),      kDruck,
      kPause,        kFertigZeile,
  };
  EXPECT_EQ(Run(), expected);
  EXPECT_EQ(Elapsed(), 7000);
  FRMDeleteFormular(formular);
}

// "Anzahl Aufträge" shows after the first copy when more than one job is left.
TEST_F(PrintingTest, TheJobCountAfterTheFirstCopy) {
  PutJob(root_, "JOB1", JobBytes().Bytes());
  CKVI_Formular* formular = FRMCreateFormular();
  formular->EvSpoolerStatus(0, 3);
  kvi::Journal::Instance().Clear();
  kvi::UserActions::Instance().Queue(kvi::ChooseMenu(kvi::formular::CM_DRUCKEN));
  kvi::DeliverFrameActions();
  const Lines run = Run();
  ASSERT_GE(run.size(), 4u);
  EXPECT_EQ(run[2], Kopie(1, "Anzahl Aufträge: 3"));
  // Printed from the menu, the window stays open and is enabled again.
  EXPECT_TRUE(formular->IsWindow());
  EXPECT_TRUE(formular->IsWindowEnabled());
  EXPECT_FALSE(formular->Printing());
  formular->CmExit();
  FRMDeleteFormular(formular);
}

// "Abbruch" in a pause ends the run after the pause; the frame is enabled again.
TEST_F(PrintingTest, AnAbortInAPause) {
  PutJob(root_, "JOB1", JobBytes().Flags(0x0010).Copies(3).Bytes());
  Abort(1500);  // in copy 2's pause
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  const Lines expected = {Kopie(1), kDruck, kPause, Kopie(2), kDruck, kPause, kFertigZeile};
  EXPECT_EQ(Run(), expected);
  EXPECT_EQ(Elapsed(), 2000);
  EXPECT_TRUE(formular->IsWindowEnabled());
  EXPECT_EQ(kvi::FormEngine::Instance().LastOpened()->prints, 2);
  FRMDeleteFormular(formular);
}

// The engine's stop during the first copy's spooler wait does not end that wait; the copies
// that follow are not printed.
TEST_F(PrintingTest, TheEnginesStopDuringTheFirstSpoolerWait) {
  PutJob(root_, "JOB1", JobBytes().Bytes());
  CKVI_Formular* formular = FRMCreateFormular();
  formular->EvSpoolerStatus(0, 8);
  EngineStop(500);
  Spooler(2000, 1);
  kvi::Journal::Instance().Clear();
  formular->Drucken();  // three copies
  const Lines expected = {
      Kopie(1),
      kDruck,
      Kopie(1, "Anzahl Aufträge: 8"),
      Kopie(1, "Status: Warten - Spooler voll: 8"),
      kSpoolerPause,
      kSpoolerPause,
      kPause,
  };
  EXPECT_EQ(Run(), expected);
  EXPECT_EQ(kvi::FormEngine::Instance().LastOpened()->prints, 1);
  EXPECT_TRUE(formular->IsWindowEnabled());
  // The stop holds for one run only.
  formular->EvSpoolerStatus(0, 0);
  formular->Drucken();
  EXPECT_EQ(kvi::FormEngine::Instance().LastOpened()->prints, 4);
  formular->CmExit();
  FRMDeleteFormular(formular);
}

// A full spooler that nothing reports on any more: the wait ends as the abort would.
TEST_F(PrintingTest, AFullSpoolerWithNothingMoreToCome) {
  PutJob(root_, "JOB1", JobBytes().Flags(0x0010).Copies(2).Bytes());
  Spooler(500, 7);
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  const Lines expected = {
      Kopie(1),
      kDruck,
      kPause,
      Kopie(2),
      kDruck,
      Kopie(2, "Status: Warten - Spooler voll: 7"),
      "Dialog: Spooler meldet nichts mehr: Druck abgebrochen",
      kFertigZeile,
  };
  EXPECT_EQ(Run(), expected);
  EXPECT_TRUE(formular->IsWindowEnabled());
  FRMDeleteFormular(formular);
}

// A copy the engine fails to print is shown and ends the run: it is not counted as printed,
// and no pause or copy follows. The job closes as usual.
TEST_F(PrintingTest, ACopyTheEngineFailsToPrint) {
  struct Case {
    int32_t copies;
    int failing;  // the copy whose print fails
    Lines run;
    const char* box;
  };
  const std::string kFehler = "Dienst SForm_Print(#1, 0) -> -1";
  const Case cases[] = {
      {1, 1, {Kopie(1), kFehler, kFertigZeile}, "Das Formular konnte nicht gedruckt werden."},
      {3,
       2,
       {Kopie(1), kDruck, kPause, Kopie(2), kFehler, kFertigZeile},
       "Exemplar 2 von 3 des Formulars konnte nicht gedruckt werden; der Druck ist beendet."},
  };
  for (const Case& c : cases) {
    kvi::FormEngine::Instance().Reset();
    kvi::ServiceScript::Instance().Clear();
    for (int kopie = 1; kopie < c.failing; ++kopie)
      kvi::ServiceScript::Instance().Answer("SForm_Print", {});
    kvi::ServiceScript::Instance().Answer("SForm_Print", {{"result", "-1"}});
    PutJob(root_, "JOB1", JobBytes().Flags(0x0010).Copies(c.copies).Bytes());
    kvi::Journal::Instance().Clear();
    CKVI_Formular* formular = FRMCreateFormular();
    ASSERT_NE(formular, nullptr);
    const std::vector<std::string> journal = kvi::Journal::Instance().Lines();
    EXPECT_EQ(std::count(journal.begin(), journal.end(),
                         std::string("Box [Formular] ") + c.box + " -> OK"),
              1)
        << c.copies;
    EXPECT_EQ(Run(), c.run) << c.copies;
    EXPECT_FALSE(formular->IsWindow());
    FRMDeleteFormular(formular);
  }
}

// The engine asks for the paper: size, length and width in tenths of a millimetre (to the
// nearest), the fields set; any other code is not the window's.
TEST_F(PrintingTest, ThePaperRequest) {
  struct Case {
    double length, width;
    int16_t tenthsLength, tenthsWidth;
  };
  for (const Case& c : {Case{29.7, 21.0, 2970, 2100}, Case{14.35, 0.29, 1435, 29}}) {
    kvi::FormEngine::Instance().Reset();
    constexpr std::size_t kPrinter = 5109 + 119;
    PutJob(root_, "JOB1",
           JobBytes().Put(kPrinter + 188, c.length).Put(kPrinter + 196, c.width).Bytes());
    CKVI_Formular* formular = FRMCreateFormular();
    kvi::ServiceScript::Instance().Answer("SForm_Print", {{"paper", "1"}});
    kvi::Journal::Instance().Clear();
    formular->Drucken();
    const DEVMODEA& paper = kvi::FormEngine::Instance().LastOpened()->paper;
    EXPECT_EQ(paper.dmPaperSize, 9);
    EXPECT_EQ(paper.dmPaperLength, c.tenthsLength);
    EXPECT_EQ(paper.dmPaperWidth, c.tenthsWidth);
    EXPECT_EQ(paper.dmFields, 0x020Eu);
    EXPECT_EQ(formular->HandleWFormMsg(71, 0), 0);
    formular->CmExit();
    FRMDeleteFormular(formular);
  }
}

}  // namespace
