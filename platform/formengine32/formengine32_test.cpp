// The form engine stand-in: forms open from existing files, the script answers single calls,
// the state a form keeps, and every call in the journal.
#include "formengine32/formengine32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owl/owl.h"
#include "winapi/journal.h"
#include "winapi/services.h"
#include "winapi/testing.h"

namespace {

// The engine, the journal and the script are single instances shared by the tests here. Emptying
// them before each test keeps forms, selections and journal lines of one test out of the next;
// both tests rely on this when they expect their first form to be #1.
class FormEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::FormEngine::Instance().Reset();
    kvi::Journal::Instance().Clear();
    kvi::ServiceScript::Instance().Clear();
    root_.Put("TEMP/JOB.FVL", "Formular");
  }
  // Runs before the members are destroyed, so the forms and the windows they own are gone while
  // `parent_` still exists. The journal is left alone here because SetUp clears it.
  void TearDown() override {
    kvi::FormEngine::Instance().Reset();
    kvi::ServiceScript::Instance().Clear();
  }
  std::vector<std::string> Journal() const { return kvi::Journal::Instance().Lines(); }

  kvi::testing::TestRoot root_;
  TWindow parent_{nullptr, "Formular"};
};

TEST_F(FormEngineTest, OpensExistingFormsAndAnswersTheScript) {
  auto& script = kvi::ServiceScript::Instance();
  // The file exists, so only the script can make this call give null. The answer is used up by it;
  // the call after it fails for another reason, the missing file.
  script.Answer("SForm_Open", {{"form", "0"}});
  EXPECT_EQ(SForm_Open(parent_.GetHandle(), "C:\\TEMP\\JOB.FVL", 1, "C:\\WINDOWS\\kviform.ini"),
            nullptr);
  EXPECT_EQ(SForm_Open(nullptr, "C:\\TEMP\\FEHLT.FVL", 1, ""), nullptr);
  script.Answer("SForm_Open", {{"exception", "Datei gesperrt"}});
  EXPECT_THROW(SForm_Open(nullptr, "C:\\TEMP\\JOB.FVL", 0, ""), kvi::FormEngineError);
  HFORM form = SForm_Open(parent_.GetHandle(), "C:\\TEMP\\JOB.FVL", 0, "C:\\WINDOWS\\kviform.ini");
  ASSERT_NE(form, nullptr);
  // All four calls are recorded, including the one that threw. The three failures took no form
  // number, so the form that opens is #1.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{
                "Dienst SForm_Open(Fenster \"Formular\", \"C:\\TEMP\\JOB.FVL\", 1, "
                "\"C:\\WINDOWS\\kviform.ini\") -> 0",
                "Dienst SForm_Open(null, \"C:\\TEMP\\FEHLT.FVL\", 1, \"\") -> 0",
                "Dienst SForm_Open(null, \"C:\\TEMP\\JOB.FVL\", 0, \"\") -> Ausnahme \"Datei "
                "gesperrt\"",
                "Dienst SForm_Open(Fenster \"Formular\", \"C:\\TEMP\\JOB.FVL\", 0, "
                "\"C:\\WINDOWS\\kviform.ini\") -> #1"}));
  const kvi::EngineForm* opened = kvi::FormEngine::Instance().Form(form);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->parent, parent_.GetHandle());
  EXPECT_EQ(opened->openArgument, 0);
  // The form's handle is its window's: the system's show-window call reaches it.
  EXPECT_EQ(opened->window->GetHandle(), form);

  // One answer serves one call: the first run gets -1, the same call repeated gets the normal 0.
  script.Answer("SForm_RunFileMacro", {{"result", "-1"}});
  EXPECT_EQ(SForm_RunFileMacro(nullptr, form, "a b"), -1);
  EXPECT_EQ(SForm_RunFileMacro(nullptr, form, "a b"), 0);
  EXPECT_EQ(SForm_LoadObjects(form, "C:\\TEMP\\FEHLT.INI", 1), -1);
  EXPECT_EQ(SForm_Close(form), 1);
  EXPECT_EQ(SForm_GetWorkMode(form), -1);  // a closed form answers as an error
  EXPECT_EQ(kvi::Journal::Instance().Lines().back(), "Dienst SForm_GetWorkMode(#1) -> -1");
}

TEST_F(FormEngineTest, AFormKeepsItsStateBetweenCalls) {
  kvi::FormEngine& engine = kvi::FormEngine::Instance();
  // Set before the form opens, so the new form starts with two pages instead of the default one.
  engine.SetPages(2);
  HFORM form = SForm_Open(nullptr, "C:\\TEMP\\JOB.FVL", 1, "");
  EXPECT_EQ(SForm_SetWorkMode(form, 2), 1);
  EXPECT_EQ(SForm_GetWorkMode(form), 2);
  // A mode other than 0 is kept as 1: -1 goes in, the old 0 comes back, and the next read gives 1.
  EXPECT_EQ(SForm_SetEditOrderMode(form, -1), 0);
  EXPECT_EQ(SForm_GetEditOrderMode(form), 1);
  EXPECT_EQ(SForm_GetPageInfo(form, 1), 2);
  EXPECT_EQ(SForm_GetPageInfo(form, 2), 0);

  // Copy, cut and paste move the selection through the clipboard and change the form.
  EXPECT_EQ(SForm_CountObjects(form, 6, -1), 0);
  EXPECT_EQ(SForm_CopySelectedObjects(form, 2), 0);
  EXPECT_EQ(SForm_IsFormClipboardAvailable(), 0);
  engine.SetSelected(2);
  EXPECT_EQ(SForm_CountObjects(form, 6, -1), 2);
  EXPECT_EQ(SForm_CopySelectedObjects(form, 2), 2);
  EXPECT_EQ(SForm_IsFormClipboardAvailable(), 1);
  EXPECT_EQ(SForm_GetChangeFlag(form), 0);
  EXPECT_EQ(SForm_DeleteSelectedObjects(form, 2), 2);
  EXPECT_EQ(SForm_CountObjects(form, 6, -1), 0);
  EXPECT_EQ(SForm_GetChangeFlag(form), 1);
  // The deletion left the flag at 1. Clearing it makes the 1 read after the paste the paste's own
  // doing.
  SForm_SetChangeFlag(form, 0);
  EXPECT_EQ(SForm_PasteObjectsToPage(form), 1);
  EXPECT_EQ(SForm_GetChangeFlag(form), 1);

  // Zoom: the dialog (-4) leaves the zoom code; pages come and go.
  SForm_EditZoom(form, -2);
  SForm_EditZoom(form, -4);
  EXPECT_EQ(engine.Form(form)->zoom, -2);
  // The count starts at 2, goes to 3 with the new page and down to 1 with two deletions.
  SForm_CreateNewPage(form, 1);
  SForm_DeleteCurrentPage(form);
  SForm_DeleteCurrentPage(form);
  EXPECT_EQ(SForm_GetPageInfo(form, 1), 1);
  EXPECT_EQ(SForm_DeleteCurrentPage(form), 0);  // the last page stays

  // The offsets belong to the engine, not to a form, so these calls take no handle.
  SForm_SetGlobalPrintOffsetX(15000);
  SForm_SetGlobalPrintOffsetY(-2500);
  SForm_SetPrinterNameAndPort(form, "HP LaserJet", "LPT1:");
  EXPECT_EQ(engine.OffsetX(), 15000);
  EXPECT_EQ(engine.OffsetY(), -2500);
  EXPECT_EQ(engine.Form(form)->printerName, "HP LaserJet");
  EXPECT_EQ(kvi::Journal::Instance().Lines().back(),
            "Dienst SForm_SetPrinterNameAndPort(#1, \"HP LaserJet\", \"LPT1:\") -> 0");
}

}  // namespace
