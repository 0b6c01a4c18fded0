// The form engine's wrapper and its plain exports against the engine stand-in: each engine call
// with its arguments in the journal, the results the callers rely on, and no engine call
// without a form.
#include "formview32/engine_wrapper/lunaro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "formview32/exports.h"
#include "formview32/window/commands.h"
#include "formview32/window/library_module.h"
#include "owl/frame.h"
#include "winapi/journal.h"
#include "winapi/services.h"
#include "winapi/testing.h"

namespace {

using namespace kvi::formular;

class LunaroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::FormEngine::Instance().Reset();
    kvi::Journal::Instance().Clear();
    kvi::ServiceScript::Instance().Clear();
    root_.Put("TEMP/JOB1.FVL", "Formular");
    frame_.AssignMenu(kMenuBearbeiten);
    frame_.Create();
  }
  void TearDown() override {
    kvi::FormEngine::Instance().Reset();
    kvi::ServiceScript::Instance().Clear();
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> lines = kvi::Journal::Instance().Lines();
    kvi::Journal::Instance().Clear();
    return lines;
  }

  kvi::testing::TestRoot root_;
  TFrameWindow frame_{nullptr, "Formular", nullptr, true, BibliotheksModul()};
};

TEST_F(LunaroTest, OpenSetsTheWorkModeAndThePrintExpiration) {
  TLunaro lunaro(frame_.GetHandle());
  EXPECT_EQ(lunaro.SettingsPath(), "C:\\WINDOWS\\kviform.ini");
  EXPECT_TRUE(lunaro.Open("C:\\TEMP\\JOB1.FVL", 2, 0));
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "Dienst SForm_Open(Fenster \"Formular\", \"C:\\TEMP\\JOB1.FVL\", 0, "
                         "\"C:\\WINDOWS\\kviform.ini\") -> #1",
                         "Dienst SForm_SetWorkMode(#1, 2) -> 1",
                         "Dienst SForm_SetPrintExpiration(#1, 170000) -> 0"}));
  EXPECT_EQ(kvi::FormEngine::Instance().Form(lunaro.Form())->workMode, 2);
}

// Without a form the wrapper reports failure and calls the engine no further: the open that
// gave no form, and one that the engine broke off with an exception.
TEST_F(LunaroTest, NoFormNoEngineCall) {
  auto& script = kvi::ServiceScript::Instance();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* path;
  };
  const Case cases[] = {
      {"no file", [] {}, "C:\\TEMP\\FEHLT.FVL"},
      {"no form",
       [&] {
         script.Answer("SForm_Open", {{"form", "0"}});
       },
       "C:\\TEMP\\JOB1.FVL"},
      {"exception",
       [&] {
         script.Answer("SForm_Open", {{"exception", "defekt"}});
       },
       "C:\\TEMP\\JOB1.FVL"},
  };
  for (const Case& c : cases) {
    c.arrange();
    TLunaro* lunaro = FRMCreateLunaro(frame_.GetHandle());
    EXPECT_EQ(FRMOpenLunaro(lunaro, c.path), 0) << c.what;
    EXPECT_EQ(Calls().size(), 1u) << c.what;  // the open only
    EXPECT_EQ(FRMPrintLunaro(lunaro, "HP", "LPT1:", 1), -1) << c.what;
    EXPECT_EQ(FRMLoadLunaro(lunaro, "C:\\TEMP\\JOB1.INI", 1), 1) << c.what;
    EXPECT_EQ(FRMRunMemMacro(lunaro, "x"), 0) << c.what;
    EXPECT_EQ(FRMRunFileMacroLunaro(lunaro, "x"), 0) << c.what;
    EXPECT_EQ(FRMZoomLunaro(lunaro, -1), -1) << c.what;
    EXPECT_EQ(FRMGetWorkMode(lunaro), -1) << c.what;
    EXPECT_EQ(FRMCloseLunaro(lunaro), -1) << c.what;
    EXPECT_EQ(FRMShowLunaro(lunaro, SW_SHOW), 0) << c.what;
    EXPECT_EQ(lunaro->GetChangeFlag(), 0) << c.what;
    EXPECT_EQ(lunaro->GetPageInfo(1), 0) << c.what;
    EXPECT_EQ(lunaro->CountObjects(), 0) << c.what;
    lunaro->ToggleTestMode();
    EXPECT_TRUE(Calls().empty()) << c.what;
    FRMDeleteLunaro(lunaro);
  }
  // A null object does nothing.
  EXPECT_EQ(FRMOpenLunaro(nullptr, "C:\\TEMP\\JOB1.FVL"), 0);
  EXPECT_EQ(FRMPrintLunaro(nullptr, "HP", "LPT1:", 0), 0);
  FRMDeleteLunaro(nullptr);
  EXPECT_TRUE(Calls().empty());
}

// A wrapper that opens a second form: when that open gives no form, the wrapper reports failure
// and does not go on with the first form as if it were the second.
TEST_F(LunaroTest, ASecondOpenThatGivesNoForm) {
  auto& script = kvi::ServiceScript::Instance();
  root_.Put("TEMP/JOB2.FVL", "Formular");
  for (const char* answer : {"form", "exception"}) {
    TLunaro* lunaro = FRMCreateLunaro(frame_.GetHandle());
    ASSERT_EQ(FRMOpenLunaro(lunaro, "C:\\TEMP\\JOB1.FVL"), 1) << answer;
    script.Answer("SForm_Open", {{answer, std::string(answer) == "form" ? "0" : "defekt"}});
    EXPECT_EQ(FRMOpenLunaro(lunaro, "C:\\TEMP\\JOB2.FVL"), 0) << answer;
    Calls();
    EXPECT_EQ(FRMPrintLunaro(lunaro, "HP", "LPT1:", 0), -1) << answer;
    EXPECT_TRUE(Calls().empty()) << answer;
    FRMDeleteLunaro(lunaro);
  }
}

TEST_F(LunaroTest, ThePlainExportsOnAnOpenForm) {
  auto& script = kvi::ServiceScript::Instance();
  TLunaro* lunaro = FRMCreateLunaro(frame_.GetHandle());
  ASSERT_EQ(FRMOpenLunaro(lunaro, "C:\\TEMP\\JOB1.FVL"), 1);
  EXPECT_EQ(Calls()[1], "Dienst SForm_SetWorkMode(#1, 1) -> 1");  // work mode 1, argument 1

  // Printing: the flag cleared runs no macro; set, the macro before the print.
  script.Answer("SForm_Print", {{"result", "0"}});
  EXPECT_EQ(FRMPrintLunaro(lunaro, "HP LaserJet 4", "LPT1:", 0), 0);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{
                "Dienst SForm_SetPrinterMode(#1, 1) -> 0",
                "Dienst SForm_SetPrinterNameAndPort(#1, \"HP LaserJet 4\", \"LPT1:\") -> 0",
                "Dienst SForm_Print(#1, 0) -> 0"}));
  EXPECT_EQ(FRMPrintLunaro(lunaro, "HP LaserJet 4", "LPT1:", 1), 1);
  EXPECT_EQ(Calls()[2],
            "Dienst SForm_RunMemMacro(Fenster \"Formular\", #1, "
            "\"SetPrintState(\"*\",1);\") -> 0");

  // A printer the engine does not take, or fields it does not make printable, print nothing and
  // answer -1 (the form was printed on the engine's printer, or without the fields, before this
  // was mended).
  struct Fehler {
    const char* call;
    char allPrintable;
  };
  for (const Fehler& f :
       {Fehler{"SForm_SetPrinterMode", 0}, Fehler{"SForm_SetPrinterNameAndPort", 0},
        Fehler{"SForm_RunMemMacro", 1}}) {
    script.Answer(f.call, {{"result", "-1"}});
    EXPECT_EQ(FRMPrintLunaro(lunaro, "HP LaserJet 4", "LPT1:", f.allPrintable), -1) << f.call;
    const std::vector<std::string> calls = Calls();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& z) {
      return z.starts_with("Dienst SForm_Print(");
    })) << f.call;
  }

  // Results: load 1 when the engine failed; the macros 1 unless the engine answered -1.
  EXPECT_EQ(FRMLoadLunaro(lunaro, "C:\\TEMP\\FEHLT.INI", 1), 1);
  root_.Put("TEMP/JOB1.INI", "[Daten]\r\n");
  EXPECT_EQ(FRMLoadLunaro(lunaro, "C:\\TEMP\\JOB1.INI", 1), 0);
  script.Answer("SForm_RunFileMacro", {{"result", "-1"}});
  EXPECT_EQ(FRMRunFileMacroLunaro(lunaro, "C:\\TEMP\\JOB1.MAC C:\\TEMP\\JOB1.INI"), 0);
  script.Answer("SForm_RunMemMacro", {{"result", "-2"}});
  EXPECT_EQ(FRMRunMemMacro(lunaro, "Rechne();"), 1);
  EXPECT_EQ(FRMSetWorkMode(lunaro, 2), 1);
  EXPECT_EQ(FRMGetWorkMode(lunaro), 2);
  EXPECT_EQ(FRMZoomLunaro(lunaro, -3), 0);
  EXPECT_EQ(FRMShowLunaro(lunaro, SW_SHOW), 1);  // the form's window was visible
  Calls();

  // Deleting the wrapper leaves the engine's form open; the host closes it first.
  HFORM form = lunaro->Form();
  FRMDeleteLunaro(lunaro);
  EXPECT_TRUE(kvi::FormEngine::Instance().Form(form)->open);
  EXPECT_TRUE(Calls().empty());
  TLunaro* again = FRMCreateLunaro(frame_.GetHandle());
  again->Open("C:\\TEMP\\JOB1.FVL", 1, 1);
  EXPECT_EQ(FRMCloseLunaro(again), 1);
  EXPECT_FALSE(kvi::FormEngine::Instance().Form(again->Form())->open);
  FRMDeleteLunaro(again);
}

TEST_F(LunaroTest, FixedArgumentsOfTheEngineCalls) {
  TLunaro lunaro(frame_.GetHandle());
  ASSERT_TRUE(lunaro.Open("C:\\TEMP\\JOB1.FVL", 2, 1));
  Calls();
  struct Case {
    std::function<void(TLunaro&)> call;
    const char* line;
  };
  const Case cases[] = {
      {[](TLunaro& l) { l.SetPrinterBin(7); }, "SForm_SetPrinterBin(#1, -1, 7) -> 0"},
      {[](TLunaro& l) { l.CountObjects(); }, "SForm_CountObjects(#1, 6, -1) -> 0"},
      {[](TLunaro& l) { l.CopySelectedObjects(); }, "SForm_CopySelectedObjects(#1, 2) -> 0"},
      {[](TLunaro& l) { l.DeleteSelectedObjects(); }, "SForm_DeleteSelectedObjects(#1, 2) -> 0"},
      {[](TLunaro& l) { l.EditObjectFonts(); },
       "SForm_EditObjectFonts(#1, \"*\", \"*\", 135392) -> 0"},
      {[](TLunaro& l) { l.CreateNewPage(2); }, "SForm_CreateNewPage(#1, 2) -> 1"},
      {[](TLunaro& l) { l.CreateNewObject(); }, "SForm_CreateNewObject(#1, 0) -> 0"},
      {[](TLunaro& l) { l.ChangePrimaryObjectType(); },
       "SForm_ChangePrimaryObjectType(#1, 0) -> 0"},
      {[](TLunaro& l) { l.EditFonts(); }, "SForm_EditFonts(#1, 2) -> 0"},
      {[](TLunaro& l) { l.EditColors(); }, "SForm_EditColors(#1, 2) -> 0"},
      {[](TLunaro& l) { l.EditFrameColors(); }, "SForm_EditFrameColors(#1, 2) -> 0"},
      {[](TLunaro& l) { l.EditProperties(); }, "SForm_EditProperties(#1, 2) -> 0"},
      {[](TLunaro& l) { l.EditSizes(); }, "SForm_EditSizes(#1, 2) -> 0"},
      {[](TLunaro& l) { l.ArrangeSelectedObjects(64); },
       "SForm_ArrangeSelectedObjects(#1, 64, 0) -> 0"},
      {[](TLunaro& l) { l.ClearChangeFlag(); }, "SForm_SetChangeFlag(#1, 0) -> 0"},
      {[](TLunaro& l) { l.SaveObjects("C:\\TEMP\\JOB1.INI", 1); },
       "SForm_SaveObjects(#1, \"C:\\TEMP\\JOB1.INI\", 1) -> 0"},
  };
  for (const Case& c : cases) {
    c.call(lunaro);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Dienst " + std::string(c.line)}) << c.line;
  }
  lunaro.SetGlobalPrintOffsets(2500, -1250);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Dienst SForm_SetGlobalPrintOffsetX(2500) -> 0",
                                               "Dienst SForm_SetGlobalPrintOffsetY(-1250) -> 0"}));
}

// The toggles switch the engine's mode and the check mark of their item in the parent's menu.
TEST_F(LunaroTest, TogglesSwitchTheModeAndTheCheckMark) {
  TLunaro lunaro(frame_.GetHandle());
  ASSERT_TRUE(lunaro.Open("C:\\TEMP\\JOB1.FVL", 2, 0));
  const kvi::EngineForm* form = kvi::FormEngine::Instance().Form(lunaro.Form());
  TMenu* menu = frame_.GetMenu();
  struct Step {
    void (TLunaro::*toggle)();
    int item;
    bool checked;
    int editOrder;
    int workMode;
  };
  const Step steps[] = {
      {&TLunaro::ToggleEditOrder, CM_EINGABEREIHENFOLGE, true, 1, 2},
      {&TLunaro::ToggleEditOrder, CM_EINGABEREIHENFOLGE, false, 0, 2},
      {&TLunaro::ToggleTestMode, CM_TESTMODUS, true, 0, 1},
      {&TLunaro::ToggleTestMode, CM_TESTMODUS, false, 0, 2},
  };
  int n = 0;
  for (const Step& s : steps) {
    (lunaro.*s.toggle)();
    EXPECT_EQ((menu->GetMenuState(s.item) & MF_CHECKED) != 0, s.checked) << n;
    EXPECT_EQ(form->editOrderMode, s.editOrder) << n;
    EXPECT_EQ(form->workMode, s.workMode) << n;
    ++n;
  }
  kvi::FormEngine::Instance().Reset();
}

}  // namespace
