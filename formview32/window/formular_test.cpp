// The form window over the job flags: style, menu, work mode and open argument, the setup's
// engine calls, what is saved at exit, the header written and the message posted; command
// enabling, zoom, toggles and help; jobs that can not be read and forms that do not open.
#include "formview32/window/formular.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "formview32/exports.h"
#include "formview32/testing/form_job_testing.h"
#include "formview32/window/commands.h"
#include "formview32/window/library_module.h"
#include "owl/actions.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

using namespace kvi::formular;
using kvi::testing::JobBytes;
using kvi::testing::JobTestData;
using kvi::testing::PutJob;

constexpr uint32_t kHostNummer = 4711;  // the host window of the golden job
constexpr unsigned kFertig = 0xC123;    // its done message

class FormularTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::FormEngine::Instance().Reset();
    kvi::Journal::Instance().Clear();
    kvi::ServiceScript::Instance().Clear();
    kvi::UserActions::Instance().Clear();
    root_.Put("TEMP/JOB1.FVL", "Formular");
    root_.Put("TEMP/JOB1.INI", "[Daten]\r\n");
    kvi::SetWindowNumber(host_.GetHandle(), kHostNummer);
  }
  void TearDown() override {
    kvi::SetWindowNumber(host_.GetHandle(), 0);
    kvi::FormEngine::Instance().Reset();
    kvi::ServiceScript::Instance().Clear();
  }
  // The journal's lines since the last call, and forgotten.
  std::vector<std::string> Journal() {
    std::vector<std::string> lines = kvi::Journal::Instance().Lines();
    kvi::Journal::Instance().Clear();
    return lines;
  }
  kvi::formjob::JobHeader Header() const {
    kvi::formjob::JobHeader header;
    const std::string bytes = root_.Read("TEMP/JOB1.DLC");
    std::copy_n(bytes.begin(), header.bytes.size(), header.bytes.begin());
    return header;
  }
  const kvi::EngineForm* Form() const { return kvi::FormEngine::Instance().LastOpened(); }

  kvi::testing::TestRoot root_;
  TWindow host_{nullptr, "Kanzlei"};
};

// The whole life of a job over its flags: what the window opens with and what it leaves behind.
TEST_F(FormularTest, JobsOverTheirFlags) {
  struct Case {
    const char* what;
    uint16_t flags;
    int32_t saveObjects;
    int changed;  // the engine's change flag at exit
    unsigned style;
    int menu;
    int workMode;
    int openArgument;
    const char* saved;  // the engine call that saves at exit, or null
    int16_t changeResult;
  };
  const char* kSave = "Dienst SForm_Save(#1) -> 1";
  const char* kSaveAs = "Dienst SForm_SaveAs(#1, \"C:\\TEMP\\JOB1.FVL\") -> 1";
  const char* kSaveObjects = "Dienst SForm_SaveObjects(#1, \"C:\\TEMP\\JOB1.INI\", 1) -> 0";
  const Case cases[] = {
      {"view, unchanged", 0x0000, 1, 0, WS_MAXIMIZE, kMenuAnsicht, 1, 1, nullptr, 0},
      {"view, changed, data saved", 0x0000, 1, 1, WS_MAXIMIZE, kMenuAnsicht, 1, 1, kSaveObjects, 1},
      {"view, changed, changes dropped", 0x0000, 0, 1, WS_MAXIMIZE, kMenuAnsicht, 1, 1, nullptr, 0},
      {"view, changed, flag 2 drops too", 0x0000, 2, 1, WS_MAXIMIZE, kMenuAnsicht, 1, 1, nullptr,
       0},
      {"edit in place", 0x0001, 0, 1, WS_MAXIMIZE, kMenuBearbeiten, 2, 1, kSave, 1},
      {"edit save-as", 0x0002, 0, 1, WS_MAXIMIZE, kMenuBearbeiten, 2, 0, kSaveAs, 1},
      {"edit, both: in place rules", 0x0003, 0, 1, WS_MAXIMIZE, kMenuBearbeiten, 2, 0, kSave, 1},
      {"edit, unchanged", 0x0001, 0, 0, WS_MAXIMIZE, kMenuBearbeiten, 2, 1, nullptr, 0},
      {"other bits ignored", 0x0F04, 1, 0, WS_MAXIMIZE, kMenuAnsicht, 1, 1, nullptr, 0},
  };
  for (const Case& c : cases) {
    kvi::FormEngine::Instance().Reset();
    kvi::FormEngine::Instance().SetPages(3);
    PutJob(root_, "JOB1", JobBytes().Flags(c.flags).SaveObjectsFlag(c.saveObjects).Bytes());
    Journal();
    CKVI_Formular* formular = FRMCreateFormular();
    ASSERT_NE(formular, nullptr) << c.what;
    EXPECT_TRUE(formular->IsWindow() && formular->IsWindowVisible()) << c.what;
    EXPECT_EQ(formular->Attr.Style, c.style) << c.what;
    EXPECT_EQ(formular->GetWindowText(), "Formular") << c.what;
    ASSERT_NE(formular->GetMenu(), nullptr) << c.what;
    EXPECT_EQ(formular->GetMenu()->GetId(), c.menu) << c.what;
    EXPECT_EQ(Form()->workMode, c.workMode) << c.what;
    EXPECT_EQ(Form()->openArgument, c.openArgument) << c.what;
    EXPECT_EQ(Form()->changeFlag, 0) << c.what;  // cleared at the end of the setup

    kvi::FormEngine::Instance().SetChanged(c.changed);
    Journal();
    kvi::UserActions::Instance().Queue(kvi::CloseFrame());
    kvi::DeliverFrameActions();
    EXPECT_FALSE(formular->IsWindow()) << c.what;
    std::vector<std::string> expected = {"Dienst SForm_GetChangeFlag(#1) -> " +
                                         std::to_string(c.changed)};
    if (c.saved) expected.push_back(c.saved);
    expected.push_back("Post 49443 (0, 0)");
    EXPECT_EQ(Journal(), expected) << c.what;
    EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 0u);
    kvi::formjob::JobHeader kopf = Header();
    EXPECT_EQ(kopf.ChangeResult(), c.changeResult) << c.what;
    EXPECT_EQ(kopf.PageCount(), 3) << c.what;
    FRMDeleteFormular(formular);
  }
}

// A save that the engine answers with a failure is not reported to the host as done: the user
// is asked, the window stays open (no header, no message) unless the user closes it without
// saving, and then the job reports ChangeResult 0. Saved again with success, it reports the
// change.
TEST_F(FormularTest, AFailedSaveAtExitKeepsTheWindowOpen) {
  struct Case {
    const char* what;
    uint16_t flags;
    const char* call;  // the engine call that saves
    const char* failed;
  };
  const Case cases[] = {
      {"edit in place", 0x0001, "SForm_Save", "-1"},
      {"edit save-as", 0x0002, "SForm_SaveAs", "-2"},
      {"view job, data saved", 0x0000, "SForm_SaveObjects", "-1"},
  };
  const std::string frage =
      "Box [Formular] Das Formular konnte nicht gespeichert werden.\r\nSoll das "
      "Fenster geöffnet bleiben, damit Sie es erneut speichern können? Mit \"Nein\" wird es ohne "
      "Speichern geschlossen, die Änderungen gehen verloren. -> ";
  auto saves = [](const std::vector<std::string>& journal, const char* call) {
    int n = 0;
    for (const std::string& line : journal)
      if (line.rfind(std::string("Dienst ") + call + "(", 0) == 0) ++n;
    return n;
  };
  auto posted = [](const std::vector<std::string>& journal) {
    return std::count(journal.begin(), journal.end(), "Post 49443 (0, 0)");
  };
  for (const Case& c : cases) {
    for (bool nochmal : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (nochmal ? ", saved again" : ", closed without saving"));
      kvi::FormEngine::Instance().Reset();
      kvi::ServiceScript::Instance().Clear();
      PutJob(root_, "JOB1", JobBytes().Flags(c.flags).SaveObjectsFlag(1).Bytes());
      const std::string vorher = root_.Read("TEMP/JOB1.DLC");
      CKVI_Formular* formular = FRMCreateFormular();
      ASSERT_NE(formular, nullptr);
      kvi::FormEngine::Instance().SetChanged(1);
      kvi::ServiceScript::Instance().Answer(c.call, {{"result", c.failed}});
      Journal();
      formular->CmExit();  // the box's first answer: the window stays open
      std::vector<std::string> journal = Journal();
      EXPECT_EQ(saves(journal, c.call), 1);
      EXPECT_EQ(std::count(journal.begin(), journal.end(), frage + "Ja"), 1);
      EXPECT_EQ(posted(journal), 0);
      EXPECT_TRUE(formular->IsWindow());
      EXPECT_EQ(root_.Read("TEMP/JOB1.DLC"), vorher);

      // Closed again: the engine's flag was cleared by the failed save, the changes still count.
      if (nochmal) {
        formular->CmExit();
        journal = Journal();
        EXPECT_EQ(saves(journal, c.call), 1);
        EXPECT_EQ(Header().ChangeResult(), 1);
      } else {
        kvi::ServiceScript::Instance().Answer(c.call, {{"result", "-1"}});
        kvi::Journal::Instance().Answer(IDNO);
        formular->CmExit();
        journal = Journal();
        EXPECT_EQ(saves(journal, c.call), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), frage + "Nein"), 1);
        EXPECT_EQ(Header().ChangeResult(), 0);
      }
      EXPECT_EQ(posted(journal), 1);
      EXPECT_FALSE(formular->IsWindow());
      FRMDeleteFormular(formular);
    }
  }
}

// A print job whose save fails closes all the same (its window is never shown): the failure is
// shown and the changes are reported as dropped.
TEST_F(FormularTest, AFailedSaveOfAPrintJobIsShownAndDropped) {
  PutJob(root_, "JOB1", JobBytes().Flags(0x0010).SaveObjectsFlag(1).Bytes());
  kvi::ServiceScript::Instance().Answer("SForm_GetChangeFlag", {{"result", "1"}});
  kvi::ServiceScript::Instance().Answer("SForm_SaveObjects", {{"result", "-1"}});
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  EXPECT_FALSE(formular->IsWindow());
  const std::vector<std::string> journal = Journal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(),
                       "Box [Formular] Das Formular konnte nicht gespeichert "
                       "werden. Die Änderungen sind verworfen. -> OK"),
            1);
  EXPECT_EQ(journal.back(), "Post 49443 (0, 0)");
  EXPECT_EQ(Header().ChangeResult(), 0);
  FRMDeleteFormular(formular);
}

// A view job closed without changes: the file differs from the host's only in PageCount and
// ChangeResult; the message goes to the host's window.
TEST_F(FormularTest, AViewJobWithoutChangesGivesBackTheHostsFile) {
  kvi::FormEngine::Instance().SetPages(3);
  PutJob(root_, "JOB1", JobTestData("ansicht.DLC"));
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  kvi::Journal::Instance().Clear();
  formular->CmExit();
  EXPECT_EQ(root_.Read("TEMP/JOB1.DLC"), JobTestData("ansicht_nachher.DLC"));
  const auto& entries = kvi::Journal::Instance().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].kind, kvi::JournalEntry::Kind::Post);
  EXPECT_EQ(entries[1].window, host_.GetHandle());
  EXPECT_EQ(entries[1].number, static_cast<int>(kFertig));
  formular->CmExit();  // a closed window does not close again
  EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 2u);
  FRMDeleteFormular(formular);
}

// A job file that can not be rewritten at exit (the host's file gone meanwhile) is said in a box
// naming it; the done message still goes, so that the host does not wait. It closed without a
// word before this was mended.
TEST_F(FormularTest, AHeaderThatCanNotBeWrittenIsSaid) {
  PutJob(root_, "JOB1", JobTestData("ansicht.DLC"));
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  std::filesystem::remove(root_.Path() / "TEMP/JOB1.DLC");
  Journal();
  formular->CmExit();
  const std::vector<std::string> journal = Journal();
  const auto box = std::find_if(journal.begin(), journal.end(), [](const std::string& z) {
    return z.starts_with("Box [Formular] Die Auftragsdatei ");
  });
  ASSERT_NE(box, journal.end());
  EXPECT_NE(box->find("JOB1.DLC konnte nicht geschrieben werden: das Programm erfährt nicht, ob "
                      "das Formular geändert wurde. -> OK"),
            std::string::npos);
  EXPECT_EQ(journal.back(), "Post 49443 (0, 0)");
  EXPECT_FALSE(formular->IsWindow());
  FRMDeleteFormular(formular);
}

TEST_F(FormularTest, TheSetupsEngineCalls) {
  struct Case {
    const char* what;
    char modeMark;
    bool macro;
    int32_t copies;
    int printerMode;
    const char* dataCall;
    int expectedCopies;
  };
  const Case cases[] = {
      {"mark '1', no macro", '1', false, 3, 0,
       "SForm_LoadObjects(#1, \"C:\\TEMP\\JOB1.INI\", 1) -> 0", 3},
      {"mark NUL, macro", '\0', true, 0, 1,
       "SForm_RunFileMacro(Fenster \"Formular\", #1, \"C:\\TEMP\\JOB1.MAC C:\\TEMP\\JOB1.INI\") "
       "-> 0",
       1},
      {"mark '0'", '0', false, 1, 1, "SForm_LoadObjects(#1, \"C:\\TEMP\\JOB1.INI\", 1) -> 0", 1},
  };
  for (const Case& c : cases) {
    kvi::FormEngine::Instance().Reset();
    PutJob(root_, "JOB1", JobBytes().PrinterModeMark(c.modeMark).Copies(c.copies).Bytes());
    std::filesystem::remove(root_.Path() / "TEMP" / "JOB1.MAC");
    if (c.macro) root_.Put("TEMP/JOB1.MAC", "Makro();");
    Journal();
    CKVI_Formular* formular = FRMCreateFormular();
    ASSERT_NE(formular, nullptr);
    const std::vector<std::string> expected = {
        "Dienst SForm_Open(Fenster \"Formular\", \"C:\\TEMP\\JOB1.FVL\", 1, "
        "\"C:\\WINDOWS\\kviform.ini\") -> #1",
        "Dienst SForm_SetWorkMode(#1, 1) -> 1",
        "Dienst SForm_SetPrintExpiration(#1, 170000) -> 0",
        "Dienst SForm_SetGlobalPrintOffsetX(-1250) -> 0",
        "Dienst SForm_SetGlobalPrintOffsetY(2500) -> 0",
        "Dienst SForm_SetPrinterBin(#1, -1, 2) -> 0",
        "Dienst SForm_SetPrinterMode(#1, " + std::to_string(c.printerMode) + ") -> 0",
        "Dienst SForm_SetPrinterNameAndPort(#1, \"HP LaserJet 4\", \"LPT1:\") -> 0",
        "Dienst " + std::string(c.dataCall),
        "Dienst SForm_GetPageInfo(#1, 1) -> 1",
        "Dienst SForm_EditZoom(#1, -1) -> 0",
        "Dienst SForm_SetChangeFlag(#1, 0) -> 0",
    };
    EXPECT_EQ(Journal(), expected) << c.what;
    EXPECT_EQ(formular->Copies(), c.expectedCopies) << c.what;
    EXPECT_EQ(formular->ZoomCode(), -1) << c.what;
    FRMDeleteFormular(formular);
  }
}

// The job's print offsets reach the engine in ten-thousandths, to the nearest: 0.57 is 5700,
// not the 5699 of its binary fraction.
TEST_F(FormularTest, PrintOffsetsToTheNearestTenThousandth) {
  struct Case {
    double x, y;
    long engineX, engineY;
  };
  constexpr std::size_t kPrinter = kvi::formjob::kHeaderSize + kvi::formjob::kOptionsSize;
  for (const Case& c : {Case{-0.125, 0.25, -1250, 2500}, Case{0.57, -0.57, 5700, -5700},
                        Case{0.0029, 1.1, 29, 11000}}) {
    kvi::FormEngine::Instance().Reset();
    PutJob(root_, "JOB1",
           JobBytes()
               .Put(kPrinter + kvi::formjob::JobPrinter::kPrintOffsetX, c.x)
               .Put(kPrinter + kvi::formjob::JobPrinter::kPrintOffsetY, c.y)
               .Bytes());
    CKVI_Formular* formular = FRMCreateFormular();
    ASSERT_NE(formular, nullptr);
    EXPECT_EQ(kvi::FormEngine::Instance().OffsetX(), c.engineX) << c.x;
    EXPECT_EQ(kvi::FormEngine::Instance().OffsetY(), c.engineY) << c.y;
    formular->CmExit();
    FRMDeleteFormular(formular);
  }
}

// The window constructed on a base path of its own: the job still comes through "tmpmsh.ini";
// no style is added and no menu assigned.
TEST_F(FormularTest, AnExplicitPathKeepsTheDefaultStyleAndHasNoMenu) {
  PutJob(root_, "JOB1", JobBytes().Flags(0x0001).Bytes());
  root_.Put("DATEN/ANDERS.FVL", "Formular");
  char pfad[] = "C:\\DATEN\\ANDERS";
  CKVI_Formular formular(nullptr, pfad);
  EXPECT_TRUE(formular.JobRead());
  EXPECT_STREQ(formular.FormPath(), "C:\\DATEN\\ANDERS.FVL");
  EXPECT_STREQ(formular.MacroPath(), "C:\\DATEN\\ANDERS.MAC");
  EXPECT_STREQ(formular.DataPath(), "C:\\DATEN\\ANDERS.INI");
  ASSERT_TRUE(FRMCreate(&formular));
  EXPECT_EQ(formular.Attr.Style, 0u);
  EXPECT_EQ(formular.GetMenu(), nullptr);
  EXPECT_EQ(Form()->path, "C:\\DATEN\\ANDERS.FVL");
  EXPECT_EQ(Form()->workMode, 2);  // the job's flags still decide
  formular.CmExit();
}

// A job that can not be read gives no window and no engine call.
TEST_F(FormularTest, NoWindowForAJobThatCanNotBeRead) {
  struct Case {
    const char* what;
    const char* ini;
  };
  const std::string tooLong =
      "[TmpMshFile]\r\nTmpMshFile=C:\\TEMP\\" + std::string(243, 'J') + "\r\n";
  const Case cases[] = {
      {"no job file", "[TmpMshFile]\r\nTmpMshFile=C:\\TEMP\\FEHLT\r\n"},
      {"no base path", "[Anderes]\r\n"},
      {"base path too long", tooLong.c_str()},
  };
  for (const Case& c : cases) {
    root_.Put("TEMP/tmpmsh.ini", c.ini);
    root_.Put("TEMP/" + std::string(243, 'J') + ".DLC", JobTestData("ansicht.DLC"));
    EXPECT_EQ(FRMCreateFormular(), nullptr) << c.what;
    CKVI_Formular* formular = FRMNew();
    EXPECT_FALSE(formular->JobRead()) << c.what;
    EXPECT_FALSE(FRMCreate(formular)) << c.what;
    EXPECT_FALSE(formular->IsWindow()) << c.what;
    FRMDeleteFormular(formular);
    EXPECT_TRUE(Journal().empty()) << c.what;
  }
  FRMDeleteFormular(nullptr);
  EXPECT_FALSE(FRMCreate(nullptr));
}

// A job whose copy count or print offsets are out of bounds is refused like one that can not
// be read: a message names the number, and there is no window and no engine call (a count of
// 2^31 - 1 would print until the clerk aborts).
TEST_F(FormularTest, AJobWithNumbersOutOfBoundsIsRefused) {
  constexpr std::size_t kPrinter = kvi::formjob::kHeaderSize + kvi::formjob::kOptionsSize;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string job;
    std::string box;
  };
  const Case cases[] = {
      {JobBytes().Flags(0x0010).Copies(INT32_MAX).Bytes(),
       "Die Zahl der Kopien 2.147.483.647 liegt nicht zwischen 0 und 999."},
      {JobBytes().Flags(0x0010).Copies(-2).Bytes(),
       "Die Zahl der Kopien -2 liegt nicht zwischen 0 und 999."},
      {JobBytes().Put(kPrinter + kvi::formjob::JobPrinter::kPrintOffsetX, nan).Bytes(),
       "Der waagerechte Druckoffset ist keine endliche Zahl."},
      {JobBytes().Put(kPrinter + kvi::formjob::JobPrinter::kPrintOffsetY, 1e6).Bytes(),
       "Der senkrechte Druckoffset 1.000.000,00 liegt nicht zwischen -1.000,00 und 1.000,00."},
  };
  for (const Case& c : cases) {
    PutJob(root_, "JOB1", c.job);
    Journal();
    EXPECT_EQ(FRMCreateFormular(), nullptr) << c.box;
    const std::vector<std::string> journal = Journal();
    ASSERT_EQ(journal.size(), 1u) << c.box;
    EXPECT_TRUE(journal[0].starts_with("Box [Formular] " + c.box + " Es wurde nichts geändert."))
        << journal[0];
    EXPECT_EQ(Form(), nullptr) << c.box;
  }
}

// A form the engine does not open: the window closes at once, unchanged, and tells the host.
TEST_F(FormularTest, AFormThatDoesNotOpenClosesTheWindowAtOnce) {
  PutJob(root_, "JOB1", JobBytes().Flags(0x0001).Bytes());
  kvi::ServiceScript::Instance().Answer("SForm_Open", {{"form", "0"}});
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  EXPECT_FALSE(formular->IsWindow());
  EXPECT_FALSE(formular->IsWindowVisible());
  EXPECT_EQ(Journal(), (std::vector<std::string>{
                           "Dienst SForm_Open(Fenster \"Formular\", \"C:\\TEMP\\JOB1.FVL\", 1, "
                           "\"C:\\WINDOWS\\kviform.ini\") -> 0",
                           "Post 49443 (0, 0)"}));
  EXPECT_EQ(Header().ChangeResult(), 0);
  EXPECT_EQ(Header().PageCount(), 0);
  FRMDeleteFormular(formular);
}

// The done message goes only to a window of the host; any other number is refused.
TEST_F(FormularTest, TheDoneMessageOnlyToAWindowOfTheHost) {
  PutJob(root_, "JOB1", JobBytes().HostWindow(4712).Bytes());
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  Journal();
  formular->CmExit();
  EXPECT_EQ(Journal(), (std::vector<std::string>{
                           "Dienst SForm_GetChangeFlag(#1) -> 0",
                           "Dienst PostMessageA(4712, 49443, 0, 0) -> abgelehnt: kein Fenster "
                           "des Hosts"}));
  EXPECT_EQ(Header().PageCount(), 1);  // the header is written all the same
  FRMDeleteFormular(formular);
}

// Which commands a popup offers, by the objects selected and the clipboard.
TEST_F(FormularTest, CommandsByTheSelectedObjectsAndTheClipboard) {
  PutJob(root_, "JOB1", JobBytes().Flags(0x0001).Bytes());
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  struct Case {
    int selected;
    bool clipboard;
    bool aendern, kopieren, einfuegen, groesse, neu;
  };
  const Case cases[] = {
      {0, false, false, false, false, false, true},
      {1, false, true, true, false, true, true},
      {2, true, false, true, true, true, true},
  };
  for (const Case& c : cases) {
    kvi::FormEngine::Instance().SetSelected(c.selected);
    kvi::FormEngine::Instance().SetClipboard(c.clipboard);
    auto enabled = [&](int id) {
      TCommandEnabler enabler(id);
      formular->EvCommandEnable(enabler);
      return enabler.IsEnabled();
    };
    EXPECT_EQ(enabled(CM_OBJEKT_AENDERN), c.aendern) << c.selected;
    EXPECT_EQ(enabled(CM_OBJEKT_UMWANDELN), c.aendern) << c.selected;
    EXPECT_EQ(enabled(CM_KOPIEREN), c.kopieren) << c.selected;
    EXPECT_EQ(enabled(CM_HOEHE), c.kopieren) << c.selected;
    EXPECT_EQ(enabled(CM_EINFUEGEN), c.einfuegen) << c.selected;
    EXPECT_EQ(enabled(CM_GROESSE), c.groesse) << c.selected;
    EXPECT_EQ(enabled(CM_OBJEKT_NEU), c.neu) << c.selected;  // the frame's default rule
  }
  EXPECT_FALSE([&] {
    TCommandEnabler ohneHandler(31999);  // a command that this window does not handle
    formular->EvCommandEnable(ohneHandler);
    return ohneHandler.IsEnabled();
  }());

  // Through the menu: with two objects "Objekt ändern ..." can not be chosen, "Kopieren" can.
  kvi::FormEngine::Instance().SetSelected(2);
  Journal();
  EXPECT_FALSE(formular->ChooseMenuCommand(CM_OBJEKT_AENDERN));
  EXPECT_TRUE(formular->ChooseMenuCommand(CM_KOPIEREN));
  const std::vector<std::string> lines = Journal();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Dialog: Menü 24601 nicht möglich: gesperrt"),
            lines.end());
  EXPECT_EQ(lines.back(), "Dienst SForm_CopySelectedObjects(#1, 2) -> 2");
  formular->CmExit();
  FRMDeleteFormular(formular);
}

TEST_F(FormularTest, ZoomTogglesHelpAndTheMacroEditor) {
  PutJob(root_, "JOB1", JobBytes().Flags(0x0002).Bytes());
  CKVI_Formular* formular = FRMCreateFormular();
  ASSERT_NE(formular, nullptr);
  Journal();
  auto choose = [&](int command) {
    kvi::UserActions::Instance().Queue(kvi::ChooseMenu(command));
    kvi::DeliverFrameActions();
    std::vector<std::string> lines = Journal();
    std::erase_if(lines, [](const std::string& line) {
      return line.find("SForm_CountObjects") != std::string::npos ||
             line.find("SForm_IsFormClipboardAvailable") != std::string::npos;
    });
    return lines;
  };
  using Lines = std::vector<std::string>;
  // The zoom codes; the zoom dialog leaves the code, a resize applies it again.
  EXPECT_EQ(choose(CM_ZOOM_MEHRERE), Lines{"Dienst SForm_EditZoom(#1, -3) -> 0"});
  EXPECT_EQ(choose(CM_ZOOMEN), Lines{"Dienst SForm_EditZoom(#1, -4) -> 0"});
  EXPECT_EQ(formular->ZoomCode(), -3);
  kvi::UserActions::Instance().Queue(kvi::Resize(1024, 700));
  kvi::DeliverFrameActions();
  EXPECT_EQ(Journal(), Lines{"Dienst SForm_EditZoom(#1, -3) -> 0"});
  EXPECT_EQ(formular->ClientSize().cx, 1024);
  EXPECT_EQ(choose(CM_ZOOM_HOEHE), Lines{"Dienst SForm_EditZoom(#1, -2) -> 0"});
  EXPECT_EQ(choose(CM_ZOOM_BREITE), Lines{"Dienst SForm_EditZoom(#1, -1) -> 0"});

  // The test mode: an edit job goes to work mode 1 with the check mark, and back.
  TMenu* menu = formular->GetMenu();
  EXPECT_EQ(choose(CM_TESTMODUS),
            (Lines{"Dienst SForm_GetWorkMode(#1) -> 2", "Dienst SForm_SetWorkMode(#1, 1) -> 2"}));
  EXPECT_EQ(menu->GetMenuState(CM_TESTMODUS), static_cast<int>(MF_CHECKED));
  EXPECT_EQ(choose(CM_TESTMODUS),
            (Lines{"Dienst SForm_GetWorkMode(#1) -> 1", "Dienst SForm_SetWorkMode(#1, 2) -> 1"}));
  EXPECT_EQ(menu->GetMenuState(CM_TESTMODUS), 0);
  EXPECT_EQ(menu->GetId(), kMenuBearbeiten);
  EXPECT_EQ(choose(CM_EINGABEREIHENFOLGE), (Lines{"Dienst SForm_GetEditOrderMode(#1) -> 0",
                                                  "Dienst SForm_SetEditOrderMode(#1, -1) -> 0"}));
  EXPECT_EQ(menu->GetMenuState(CM_EINGABEREIHENFOLGE), static_cast<int>(MF_CHECKED));

  // "Makro bearbeiten ..." asks for the editor on the macro file; nothing is started.
  EXPECT_EQ(choose(CM_MAKRO), Lines{"Dienst Texteditor(\"C:\\TEMP\\JOB1.MAC\") -> 0"});
  // The info item carries the font command.
  EXPECT_EQ(choose(CM_SCHRIFTART),
            Lines{"Dienst SForm_EditObjectFonts(#1, \"*\", \"*\", 135392) -> 0"});

  // Help shown, and closed when the window closes.
  EXPECT_EQ(choose(CM_HILFE),
            Lines{"Dienst KVI_DisplayHelp(Fenster \"Formular\", \"lunoform.chm\", 0, 0, 1) -> 1"});
  EXPECT_TRUE(formular->HelpShown());
  const Lines closing = choose(CM_BEENDEN);
  EXPECT_EQ(closing.back(), "Dienst KVI_DisplayHelp(null, \"lunoform.chm\", 18, 0, 1) -> 1");
  FRMDeleteFormular(formular);

  // Help that did not show is not closed.
  PutJob(root_, "JOB1", JobBytes().Bytes());
  formular = FRMCreateFormular();
  kvi::ServiceScript::Instance().Answer("KVI_DisplayHelp", {{"result", "0"}});
  formular->CmHelp();
  EXPECT_FALSE(formular->HelpShown());
  Journal();
  formular->CmExit();
  for (const std::string& line : Journal())
    EXPECT_EQ(line.find("KVI_DisplayHelp"), std::string::npos);
  FRMDeleteFormular(formular);
}

// The library's menus: what the resources hold, as the window loads them.
TEST_F(FormularTest, TheMenusOfTheLibrary) {
  TModule* modul = BibliotheksModul();
  ASSERT_NE(modul, nullptr);
  TMenu ansicht(*modul->FindMenu(kMenuAnsicht));
  const std::vector<std::string> erwartet = {"&Datei",
                                             "  9990 &Drucken... [grau]",
                                             "  -",
                                             "  24310 &Beenden\tAlt+F4",
                                             "&Ansicht",
                                             "  24311 &Zoomen ...",
                                             "  24313 Zoomen auf Seitenb&reite",
                                             "  24312 Zoomen auf Seiten&hoehe",
                                             "  24314 Zoomen auf &mehrere Seiten",
                                             "&Optionen",
                                             "  24341 &Druckeroffset einstellen",
                                             "-",
                                             "&Hilfe",
                                             "  24401 &Info über ..."};
  EXPECT_EQ(ansicht.Describe(), erwartet);
  const std::vector<std::string> bearbeitenErwartet = {
      "&Datei",
      "  24310 Beenden\tAlt+F4",
      "&Bearbeiten",
      "  24605 Kopieren [grau]",
      "  24607 Ausschneiden [grau]",
      "  -",
      "  24606 Einfügen [grau]",
      "  -",
      "  24608 Löschen [grau]",
      "&Anzeige",
      "  24311 &Zoomen ...",
      "  24313 Zoomen auf Seitenb&reite",
      "  24312 Zoomen auf Seiten&hoehe",
      "  24314 Zoomen auf &mehrere Seiten",
      "&Formular",
      "  24401 Schrifart ändern ...",
      "  -",
      "  24402 Raster ...",
      "  24703 Verfallsdatum setzen...",
      "  -",
      "  24403 Makro bearbeiten ...",
      "&Seiten",
      "  24500 Seite einrichten ...",
      "  -",
      "  24501 Neue Seite einfügen",
      "  24502 Neue Seite anhängen",
      "  -",
      "  24503 Aktuelle Seite löschen",
      "&Objekte",
      "  24600 Objekt anlegen ...",
      "  24601 Objekt ändern ...",
      "  24602 Objekt umwandeln ...",
      "  -",
      "  24610 Eigenschaften ändern ...",
      "  24603 Schrif ändern ...",
      "  -",
      "  24604 Farbe ändern ...",
      "  24609 Randfarbe ändern ...",
      "  -",
      "  24611 Umriß ändern ...",
      "  24612 Größe ändern ...",
      "  -",
      "  Ausrichten",
      "    24615 am linken Rand",
      "    24616 am rechten Rand",
      "    24617 am oberen Rand",
      "    24618 am unteren Rand",
      "  Größen angleichen",
      "    24620 Breite",
      "    24621 Höhe",
      "&Extras",
      "  24700 Einstellungen ...",
      "  -",
      "  24701 Eingabereihenfolge einschalten",
      "  24702 Testmodus einschalten",
      "-",
      "&Hilfe",
      "  24400 Hilfe ...",
      "  24401 &Info über ...",
  };
  EXPECT_EQ(TMenu(*modul->FindMenu(kMenuBearbeiten)).Describe(), bearbeitenErwartet);
  EXPECT_EQ(DruckAbbruchMeldung(), RegisterWindowMessageA("KVI_WM_PRINTABORT"));
  EXPECT_EQ(FormularMeldung(), RegisterWindowMessageA("LUNOFORM-MSG-FORM"));
}

}  // namespace
