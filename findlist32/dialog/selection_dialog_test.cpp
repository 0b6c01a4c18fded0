// The selection dialog and the page base on two small test pages over the sort criteria of
// UKONST: the tabs, starts, the result of "Übernehmen" and of a double click, "Schließen", the
// disabled "Übernehmen" after an empty start, a factory without pages, the extra text, the
// exports for unknown list names and the dialog templates.
#include "findlist32/dialog/selection_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "findlist32/factories/factory_steps.h"
#include "findlist32/page/page_base.h"
#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist;
using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::UserAction;

constexpr const char* kKriterien =
    "table UKONST record SORTKRI\n"
    "D_SORTFU=!!SORT!! D_SORTKZ=01 D_SORTNA=Name\n"
    "D_SORTFU=!!SORT!! D_SORTKZ=02 D_SORTNA=Ort\n"
    "D_SORTFU=!!SORT!! D_SORTKZ=03 D_SORTNA=Datum\n"
    "table UKONST record WINEINSA\n"
    "D_WE_UMBRUCH=1\n";

// Only the sort criteria.
class TKriterienBedi : public CKVI_TUebSeq {
 public:
  void KVI_UebSEQBEDI(char*) override { KVI_UebBED(2, "D_SORTFU", 0, -1, 1, "!!SORT!!", 0, 0); }
};

const Seitenbild kKriterienBild{
    {"UKONST", "SORTKRI", "I_UKONST", {"D_SORTKZ", "D_SORTNA", "D_SORTFU"}, {}},
    {{60, "Kürzel"}, {400, "Bezeichnung"}},
    30};
const Seitenbild kZweitesBild{kKriterienBild.liste, kKriterienBild.spalten, 31};

// A test page over the sort criteria; it counts the calls of the dialog.
class TestSeite : public CKVI_ListenSeite<TKriterienBedi> {
 public:
  TestSeite(const kvi::findlist::FabrikAufruf& a, const char* reiter, const Seitenbild& bild)
      : CKVI_ListenSeite(bild, a.tabs, kSeiteStandard, a.dialog, a.database, a.initText, a.result,
                         BibliotheksModul(), a.extra) {
    tabs_->Add(reiter);
  }
  void SetupColumns() override {
    ++spalten;
    CKVI_ListenSeite::SetupColumns();
  }
  void StartList() override {
    ++starts;
    CKVI_ListenSeite::StartList();
  }
  int spalten = 0;
  int starts = 0;
};

// The last dialog's pages, for the tests to look at.
TestSeite* erste = nullptr;
TestSeite* zweite = nullptr;

int EineSeite KVI_PAGE_FACTORY {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {[](const FabrikAufruf& a) {
                          return erste = new TestSeite(a, "Kriterien", kKriterienBild);
                        }});
}

int ZweiSeiten KVI_PAGE_FACTORY {
  return SeitenErzeugen(
      KVI_FABRIK_AUFRUF,
      {[](const FabrikAufruf& a) { return erste = new TestSeite(a, "Eins", kKriterienBild); },
       [](const FabrikAufruf& a) { return zweite = new TestSeite(a, "Zwei", kZweitesBild); }});
}

int KeineSeite KVI_PAGE_FACTORY {
  *pages = nullptr;
  return 0;
}

// A page that puts a result of its own when it starts (as the category page does).
class ErgebnisSeite : public TestSeite {
 public:
  using TestSeite::TestSeite;
  void StartList() override {
    const std::string text = "vorab";
    SetResult(&text);
  }
};

int VorabErgebnis KVI_PAGE_FACTORY {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {[](const FabrikAufruf& a) {
                          return new ErgebnisSeite(a, "Vorab", kKriterienBild);
                        }});
}

Auswahl Liste(CKVI_PageFactory factory, const std::string& startText,
              const std::vector<UserAction>& aktionen, const char* extra = "",
              int resource = kDialogListe) {
  return Oeffnen(kvi::CurrentSession().database, nullptr, startText, aktionen, extra, false,
                 factory, resource);
}

class SelectionDialog : public ::testing::Test {
 protected:
  ListenBuero buero_{kKriterien};
};

TEST_F(SelectionDialog, TakesTheFirstColumnOfTheChosenRow) {
  struct Case {
    const char* name;
    std::vector<UserAction> aktionen;
    std::string ergebnis;
  };
  const Case cases[] = {
      {"select and Übernehmen", {kvi::Select(101, {1}), Click(1)}, "02"},
      {"double click", {kvi::DoubleClick(101, 1)}, "02"},
      // Chosen twice before the dialog closes: the result is the row once, the later choice.
      {"twice chosen", {kvi::Select(101, {1}), kvi::Select(101, {1}), Click(1)}, "02"},
      {"another row after", {kvi::Select(101, {1}), kvi::Select(101, {2}), Click(1)}, "03"},
      {"Übernehmen without a row", {Click(1)}, "null"},
      {"Schließen after a choice", {kvi::Select(101, {1}), Click(2)}, "null"},
      {"no action left", {}, "null"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Liste(EineSeite, "", c.aktionen);
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.name;
    ASSERT_EQ(a.starts.size(), 1u) << c.name;
    EXPECT_EQ(a.starts[0], (Rows{"01\tName\t!!SORT!!", "02\tOrt\t!!SORT!!", "03\tDatum\t!!SORT!!"}))
        << c.name;
  }
}

// The dialog as it closes: caption, buttons, the list with its shown columns, the tab and the
// page's start field.
TEST_F(SelectionDialog, TheClosingDialogShowsCaptionTabsRowsAndStartField) {
  const Auswahl a = Liste(EineSeite, "02,weiteres", {Click(100), Click(1)});
  EXPECT_EQ(a.starts.size(), 2u);  // the first start and "Starten"
  EXPECT_EQ(a.starts[0], (Rows{"02\tOrt\t!!SORT!!", "03\tDatum\t!!SORT!!"}));
  EXPECT_EQ(a.journal, (std::vector<std::string>{
                           "Dialog [Auswahlliste] -> OK",
                           "  Liste 101:",
                           "    |02|Ort|",
                           "    |03|Datum|",
                           "  Reiter 102: >Kriterien",
                           "  Eingabe 212: 02",
                           "  Knöpfe: 100 Starten, 1 Übernehmen, 2 Schließen",
                       }));
  EXPECT_EQ(Ergebnis(a), "null");
}

TEST_F(SelectionDialog, ARowWithoutTabIsTheWholeResult) {
  CKVI_AltF1TabCtrl seite(nullptr, nullptr, nullptr, nullptr, nullptr, BibliotheksModul(), "");
  char* ergebnis = nullptr;
  CKVI_AltF1TabCtrl mitErgebnis(nullptr, nullptr, nullptr, nullptr, &ergebnis, BibliotheksModul(),
                                "");
  mitErgebnis.TakeSelection("ohne Tabulator");
  ASSERT_NE(ergebnis, nullptr);
  EXPECT_STREQ(ergebnis, "ohne Tabulator");
  mitErgebnis.TakeSelection(nullptr);
  EXPECT_EQ(ergebnis, nullptr);
  seite.TakeSelection("x\ty");  // no result pointer: nothing happens
}

TEST_F(SelectionDialog, TheFirstCommaFieldOfTheStartTextGoesIntoTheStartField) {
  struct Case {
    std::string startText;
    std::string feld;
  };
  const std::string lang(130, 'x');
  const Case cases[] = {
      {"", ""},        {"   ,02", ""},  // blanks only: the field stays empty
      {"02,03", "02"}, {" 02", " 02"}, {lang, lang.substr(0, 100)},  // at most 100 characters
  };
  for (const Case& c : cases) {
    const Auswahl a = Liste(EineSeite, c.startText, {});
    EXPECT_NE(std::find(a.journal.begin(), a.journal.end(), "  Eingabe 212: " + c.feld),
              a.journal.end())
        << c.startText;
    EXPECT_EQ(a.startText, c.startText);
  }
}

// A start without rows disables "Übernehmen" for the rest of the dialog, also on the other
// tab; a double click there still takes a row. A change of tab sets the columns of the new page
// and starts it.
TEST_F(SelectionDialog, AnEmptyStartDisablesUebernehmenForGood) {
  const Auswahl a = Liste(
      ZweiSeiten, "99",
      {kvi::ChooseTab(102, 1), kvi::Type(212, ""), Click(100), Click(1), kvi::DoubleClick(101, 2)});
  EXPECT_EQ(Ergebnis(a), "03");
  ASSERT_EQ(a.starts.size(), 3u);
  EXPECT_TRUE(a.starts[0].empty());   // page one from "99"
  EXPECT_TRUE(a.starts[1].empty());   // page two from "99" too
  EXPECT_EQ(a.starts[2].size(), 3u);  // page two from the emptied field
  EXPECT_EQ(a.journal.front(), "Dialog: Klick auf 1 nicht möglich: gesperrt");
  EXPECT_NE(std::find(a.journal.begin(), a.journal.end(),
                      "  Knöpfe: 100 Starten, 1 Übernehmen (gesperrt), 2 Schließen"),
            a.journal.end());
  EXPECT_NE(std::find(a.journal.begin(), a.journal.end(), "  Reiter 102: Eins | >Zwei"),
            a.journal.end());
  ASSERT_NE(zweite, nullptr);
}

TEST_F(SelectionDialog, AChangeOfTabSetsTheColumnsAndStartsThePage) {
  CKVI_ListView* ansicht = nullptr;
  int spaltenErste = 0;
  int spaltenZweite = 0;
  int startsZweite = 0;
  int listId = 0;
  // Inspect the pages while the dialog is still open: an action that ends nothing.
  kvi::UserActions::Instance().Queue(kvi::ChooseTab(102, 1));
  kvi::UserActions::Instance().Queue(kvi::ChooseTab(102, 0));
  kvi::UserActions::Instance().Queue(kvi::ChooseTab(102, 1));
  char* ergebnis = nullptr;
  char text[] = "";
  {
    CKVI_AltF1List dialog(nullptr, kDialogListe, buero_.Db(), ZweiSeiten, text, &ergebnis, "",
                          BibliotheksModul());
    dialog.Execute();
    ansicht = dialog.ListView();
    spaltenErste = erste->spalten;
    spaltenZweite = zweite->spalten;
    startsZweite = zweite->starts;
    listId = ansicht->ListId();
    EXPECT_EQ(dialog.PageCount(), 2);
    EXPECT_EQ(dialog.CurrentPage(), zweite);
    EXPECT_FALSE(erste->IsWindowVisible());
    EXPECT_TRUE(zweite->IsWindowVisible());
    // The page lies in the tab control below the tabs.
    EXPECT_EQ(zweite->PosX(), 10);
    EXPECT_EQ(zweite->PosY(), 28);
    EXPECT_EQ(zweite->PosWidth(), 375);
    EXPECT_EQ(zweite->PosHeight(), 105);
    // The window is gone: the page's list configuration is freed, its list source not yet.
    EXPECT_EQ(zweite->Configuration(), nullptr);
    ASSERT_NE(zweite->ListSource(), nullptr);
    // The list source never reads the freed block again (the sanitizer would see it).
    zweite->ListSource()->KVI_DbInit("02", 2, nullptr, 0, nullptr, 0, nullptr, 0);
    EXPECT_EQ(zweite->ListSource()->ReadRows().size(), 2u);
  }
  EXPECT_EQ(spaltenErste, 2);
  EXPECT_EQ(spaltenZweite, 2);
  EXPECT_EQ(startsZweite, 2);
  EXPECT_EQ(listId, 31);
  EXPECT_EQ(ergebnis, nullptr);
  kvi::Journal::Instance().Clear();
}

TEST_F(SelectionDialog, SchliessenFreesAResultThatAPageAlreadyPut) {
  EXPECT_EQ(Ergebnis(Liste(VorabErgebnis, "", {Click(2)})), "null");
  EXPECT_EQ(Ergebnis(Liste(VorabErgebnis, "", {Click(1)})), "vorab");
}

TEST_F(SelectionDialog, AFactoryWithoutPagesClosesAtOnceWithoutResult) {
  const Auswahl a = Liste(KeineSeite, "", {});
  EXPECT_EQ(Ergebnis(a), "null");
  EXPECT_TRUE(a.starts.empty());
  EXPECT_EQ(a.journal.front(), "Dialog [Auswahlliste] -> Abbrechen");
}

TEST_F(SelectionDialog, TheExtraTextIsCutToTwelveCharacters) {
  struct Case {
    const char* extra;
    const char* kept;
  };
  const Case cases[] = {
      {nullptr, ""}, {"", ""}, {"ABC", "ABC"}, {"123456789012345", "123456789012"}};
  for (const Case& c : cases) {
    char text[] = "";
    char* ergebnis = nullptr;
    CKVI_AltF1List dialog(nullptr, kDialogListe, buero_.Db(), EineSeite, text, &ergebnis, c.extra,
                          BibliotheksModul());
    EXPECT_STREQ(dialog.Extra(), c.kept);
  }
}

// The tree dialog has no list view: "Übernehmen" only closes, with what the page wrote.
TEST_F(SelectionDialog, TheTreeDialogOnlyCloses) {
  const Auswahl a = Liste(VorabErgebnis, "", {Click(1)}, "", kDialogBaum);
  EXPECT_EQ(Ergebnis(a), "vorab");
  EXPECT_TRUE(a.starts.empty());
  EXPECT_EQ(a.journal,
            (std::vector<std::string>{"Dialog [Auswahlliste] -> OK", "  Reiter 102: >Vorab",
                                      "  Eingabe 212: ", "  Knöpfe: 1 Übernehmen, 2 Schließen"}));
}

// Only the library's list names open a dialog; the exports' own names are no list.
TEST_F(SelectionDialog, AnUnknownListNameOpensNothing) {
  for (const char* name :
       {"AltF1Liste", "AltF1Tree", "GIBTESNICHT", "", static_cast<const char*>(nullptr)}) {
    const Auswahl a = Oeffnen(buero_.Db(), name, std::string("01"), {});
    EXPECT_EQ(Ergebnis(a), "null") << (name ? name : "null");
    EXPECT_TRUE(a.journal.empty());
    const Auswahl b = Oeffnen(buero_.Db(), name, std::string("01"), {}, "", true);
    EXPECT_EQ(Ergebnis(b), "null");
  }
  EXPECT_EQ(FabrikZuListe("AltF1Liste"), nullptr);
  // A null result pointer of the host is survived.
  EXPECT_EQ(AltF1Liste(nullptr, "GIBTESNICHT", buero_.Db(), nullptr, nullptr, nullptr), 0);
}

TEST(SelectionDialogTemplates, DialogsAndPageOfTheLibrary) {
  TModule* modul = BibliotheksModul();
  ASSERT_NE(modul, nullptr);
  struct Vorlage {
    int id;
    std::vector<int> steuerelemente;
  };
  for (const Vorlage& v : {Vorlage{1000, {100, 1, 2, 101}}, Vorlage{1008, {100, 1, 2, 101}},
                           Vorlage{1001, {1, 2}}, Vorlage{1002, {-1, 212}}}) {
    const TDialogTemplate* vorlage = modul->FindDialog(v.id);
    ASSERT_NE(vorlage, nullptr) << v.id;
    EXPECT_EQ(vorlage->caption, "") << v.id;
    std::vector<int> ids;
    for (const TControlTemplate& c : vorlage->controls) ids.push_back(c.id);
    EXPECT_EQ(ids, v.steuerelemente) << v.id;
  }
  EXPECT_EQ(CKVI_AltF1List::Responses[0].Msg, RegisterWindowMessageA("WM_KVI_LVDBLCLK"));
  EXPECT_EQ(ThemenKnotenNachricht(), RegisterWindowMessageA("WM_KVI_ADDTOPICNODE"));
  HINSTANCE instanz = BibliotheksInstanz();
  for (unsigned grund : {2u, 3u}) EXPECT_EQ(DllEntryPoint(instanz, grund, nullptr), 1);
  EXPECT_EQ(TModule::CountOn(instanz), 1);
}

}  // namespace
