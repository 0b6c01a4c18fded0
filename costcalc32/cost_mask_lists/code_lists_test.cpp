#include "costcalc32/cost_mask_lists/code_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;

namespace {

// The cost mask K with ten code fields 20-29, and the entry mask E that it opened, with its own
// ten code fields 20-29, the list 5, the combo box 6, the text fields 7 and 8 and the integer
// fields 9 and 10.
struct CodeMasken {
  CKVI_Window K{nullptr, nullptr, "Kostenmaske"};
  CKVI_Window E{nullptr, &K, "Gebühren"};
  TListBox* liste;
  TComboBox* kombo;

  explicit CodeMasken(const std::vector<std::string>& zeilen = {}) {
    for (int feld = 20; feld < 30; ++feld) {
      K.AddField(feld, FieldKind::Text, 5);
      E.AddField(feld, FieldKind::Text, 5);
    }
    E.AddField(5, FieldKind::List);
    E.AddField(6, FieldKind::Combo);
    E.AddField(7, FieldKind::Text, 60);
    E.AddField(8, FieldKind::Text, 5);
    E.AddField(9, FieldKind::Long);
    E.AddField(10, FieldKind::Long);
    liste = FieldInfo(&E, 0, 5).List();
    kombo = FieldInfo(&E, 0, 6).Combo();
    for (const std::string& z : zeilen) liste->AddString(z.c_str());
    Journal::Instance().Clear();
  }
  int Rufen(const char* args) { return KaViKosListenFuellen(&E, 0, args); }
  std::vector<std::string> Codes(CKVI_Window& mask) {
    std::vector<std::string> codes;
    for (int feld = 20; feld < 30; ++feld) codes.push_back(ReadText(&mask, 0, feld, 6));
    return codes;
  }
};

TEST(KaViKosListenFuellen, CodeFieldsIntoTheListAtBothLevels) {
  for (const char* ebene : {"0", "1"}) {
    CodeMasken m({"alt  "});
    CKVI_Window& felder = std::string(ebene) == "0" ? m.E : m.K;
    WriteText(&felder, 0, 20, "32");
    WriteText(&felder, 0, 21, "   ");  // blanks only: adds nothing
    WriteText(&felder, 0, 22, "147");
    WriteText(&felder, 0, 29, "HEBE");
    EXPECT_EQ(m.Rufen((std::string("2,") + ebene + ",20,21,22,23,24,25,26,27,28,29,5").c_str()), 0);
    EXPECT_EQ(m.liste->Items(), (std::vector<std::string>{"alt  ", "32   ", "147  ", "HEBE "}))
        << ebene;
  }
}

TEST(KaViKosListenFuellen, ListIntoTheCodeFieldsAtBothLevels) {
  std::vector<std::string> zwoelf;
  for (int i = 1; i <= 12; ++i) zwoelf.push_back(std::to_string(100 + i) + "  Gebühr");
  for (const char* ebene : {"0", "1"}) {
    CodeMasken drei({"32   Beurkundung", "147  Vollzug", "HEBE"});
    CKVI_Window& felder = std::string(ebene) == "0" ? drei.E : drei.K;
    for (int feld = 20; feld < 30; ++feld) WriteText(&felder, 0, feld, "xx");
    const std::string args = std::string(",") + ebene + ",20,21,22,23,24,25,26,27,28,29,5";
    EXPECT_EQ(drei.Rufen(("3" + args).c_str()), 0);
    EXPECT_EQ(drei.Codes(felder),
              (std::vector<std::string>{"32   ", "147  ", "HEBE", "", "", "", "", "", "", ""}))
        << ebene;

    // The eleventh and twelfth entry have no field: the list is refused with a box before a
    // field changes (the two codes were lost without a word).
    CodeMasken viele(zwoelf);
    CKVI_Window& alle = std::string(ebene) == "0" ? viele.E : viele.K;
    for (int feld = 20; feld < 30; ++feld) WriteText(&alle, 0, feld, "xx");
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(viele.Rufen(("3" + args).c_str()), 1000);
    EXPECT_EQ(viele.Codes(alle), std::vector<std::string>(10, "xx"));
    ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
    EXPECT_EQ(kvi::Journal::Instance().Entries()[0].text,
              "Die Codes der Liste: 12 angegeben, höchstens 10 möglich. Es wurde nichts geändert.");
  }
}

TEST(KaViKosListenFuellen, CodeOfTheSelectedEntry) {
  struct Case {
    std::string code;
    const char* feld;
  };
  const std::vector<Case> cases = {
      {"12   ", "12"}, {"HEBE ", "HEBE"}, {"32147", "32147"}, {"     ", "     "}, {"", "     "}};
  for (const Case& c : cases) {
    CodeMasken m({Linie({{0, "Gebühr"}, {101, c.code}}, 101 + c.code.size())});
    m.liste->SetSelIndex(0);
    EXPECT_EQ(m.Rufen("1,5,7"), 0) << c.code;
    EXPECT_EQ(ReadText(&m.E, 0, 7, 61), c.feld) << c.code;
  }
  CodeMasken ohne({Linie({{101, "12"}}, 110)});  // nothing selected: nothing written
  WriteText(&ohne.E, 0, 7, "alt");
  EXPECT_EQ(ohne.Rufen("1,5,7"), 0);
  EXPECT_EQ(ReadText(&ohne.E, 0, 7, 61), "alt");
}

TEST(KaViKosListenFuellen, SelectionsOfAList) {
  CodeMasken m({"32   ", "147  "});
  EXPECT_EQ(m.Rufen("7,5"), 0);
  EXPECT_EQ(m.liste->GetSelIndex(), 0);
  m.kombo->AddString("A");
  m.kombo->AddString("B");
  EXPECT_EQ(m.Rufen("7,6"), 0);
  EXPECT_EQ(m.kombo->GetSelIndex(), 0);
  CodeMasken leer;
  EXPECT_EQ(leer.Rufen("7,5"), 0);
  EXPECT_EQ(leer.liste->GetSelIndex(), -1);

  CKVI_Window mehrfach(nullptr, nullptr, "Liste");
  mehrfach.AddField(5, FieldKind::MultiList);
  TListBox* auswahl = FieldInfo(&mehrfach, 0, 5).List();
  for (const char* z : {"a", "b", "c"}) auswahl->AddString(z);
  auswahl->SetSelIndexes(nullptr, -1, true);
  EXPECT_EQ(KaViKosListenFuellen(&mehrfach, 0, "0,5"), 0);
  EXPECT_EQ(auswahl->GetSelCount(), 0);
}

TEST(KaViKosListenFuellen, SpecialFeeEntriesInBothLayouts) {
  const std::string k4(4, ' ');  // behind the 45 characters of each entry
  const std::vector<std::string> einmal = {"alt",
                                           "§ 149 KostO (Hebegebühr)                 HEBE" + k4,
                                           "Individuelle Gebühr                      INDI" + k4};
  CodeMasken hinten({"alt"});
  WriteText(&hinten.E, 0, 8, "1");
  EXPECT_EQ(hinten.Rufen("15,5,8"), 0);
  EXPECT_EQ(hinten.liste->Items(), einmal);
  // Called again, and on a list filled afresh with one of them (its trailing blanks cut): each
  // special fee stands once.
  EXPECT_EQ(hinten.Rufen("15,5,8"), 0);
  EXPECT_EQ(hinten.liste->Items(), einmal);
  hinten.liste->ClearList();
  for (const char* z : {"alt", "§ 149 KostO (Hebegebühr)                 HEBE"})
    hinten.liste->AddString(z);
  EXPECT_EQ(hinten.Rufen("15,5,8"), 0);
  EXPECT_EQ(hinten.liste->Items(),
            (std::vector<std::string>{"alt", "§ 149 KostO (Hebegebühr)                 HEBE",
                                      einmal[2]}));

  for (const char* layout : {"0", "", "2"}) {
    CodeMasken vorn;
    WriteText(&vorn.E, 0, 8, layout);
    EXPECT_EQ(vorn.Rufen("15,5,8"), 0);
    EXPECT_EQ(vorn.Rufen("15,5,8"), 0);
    EXPECT_EQ(vorn.liste->Items(),
              (std::vector<std::string>{" HEBE § 149 KostO (Hebegebühr)               " + k4,
                                        " INDI Individuelle Gebühr                    " + k4}))
        << layout;
    // The prefix search finds them only with a code that begins with the blank.
    WriteText(&vorn.K, 0, 20, "INDI");
    EXPECT_EQ(vorn.Rufen("23,5,20,8"), 0);
    EXPECT_EQ(vorn.liste->GetSelIndex(), -1);
    WriteText(&vorn.K, 0, 20, " INDI");
    EXPECT_EQ(vorn.Rufen("23,5,20,8"), 0);
    EXPECT_EQ(vorn.liste->GetSelIndex(), 1);
  }
}

TEST(KaViKosListenFuellen, CodeSearchedInEitherWay) {
  const std::vector<std::string> eintraege = {
      Linie({{0, "HEBE Hebegebühr"}, {42, "32"}}, 50),
      Linie({{0, "32   Beurkundung"}, {42, "147"}}, 50),
      Linie({{0, "147  Vollzug"}, {42, "32147"}}, 50),
  };
  struct Case {
    const char* code;
    const char* suche;
    int vorher, nachher;
  };
  const std::vector<Case> cases = {
      {"32", "0", 2, 1},    // the entry that begins with it
      {"9", "0", 2, -1},    // none begins with it: none selected
      {"147", "1", 0, 1},   // columns 42-46 begin with it
      {"3214", "1", 0, 2},  //
      {"9", "1", 1, 1},     // none: the selection stays
      {"HEBE", "", 1, 0},   // an empty search text searches from the start of the entries
  };
  for (const Case& c : cases) {
    CodeMasken m(eintraege);
    m.liste->SetSelIndex(c.vorher);
    WriteText(&m.K, 0, 20, c.code);
    WriteText(&m.E, 0, 8, c.suche);
    EXPECT_EQ(m.Rufen("23,5,20,8"), 0) << c.code;
    EXPECT_EQ(m.liste->GetSelIndex(), c.nachher) << c.code << " " << c.suche;
  }
}

TEST(KaViKosListenFuellen, NumberComboReformattedWithoutDuplicates) {
  CodeMasken m;
  for (const char* e : {"20000 05", "1234  05 ABC", "20000 05"}) m.kombo->AddString(e);
  m.kombo->SetText("alt");
  EXPECT_EQ(m.Rufen("16,6,9"), 0);
  EXPECT_EQ(m.kombo->Items(), (std::vector<std::string>{"20000/05", "1234/05 ABC "}));
  EXPECT_EQ(m.kombo->Shown(), "20000/05");
  EXPECT_EQ(ReadLong(&m.E, 0, 9), 2);
  // Prepared again, and again after a new entry: the prepared entries keep their one '/'.
  EXPECT_EQ(m.Rufen("16,6,9"), 0);
  m.kombo->AddString("777   12 XY");
  EXPECT_EQ(m.Rufen("16,6,9"), 0);
  EXPECT_EQ(m.kombo->Items(),
            (std::vector<std::string>{"20000/05", "1234/05 ABC ", "777 /12 XY  "}));

  CodeMasken eins;  // the one entry is added again after its deletion; duplicates further apart
  for (const char* e : {"1234  05 ABCDEFG", "1234  05 ABCDEFG", "1234  05 ABCDEFG"})
    eins.kombo->AddString(e);
  EXPECT_EQ(eins.Rufen("16,6,9"), 0);
  EXPECT_EQ(eins.kombo->Items(), std::vector<std::string>{"1234/05 ABC DEFG"});
  EXPECT_EQ(ReadLong(&eins.E, 0, 9), 1);

  CodeMasken lang;  // the edit text shows at most 50 characters
  lang.kombo->AddString(("12345 06 " + std::string(60, 'x')).c_str());
  EXPECT_EQ(lang.Rufen("16,6,9"), 0);
  EXPECT_EQ(lang.kombo->Shown(), "12345/06 " + std::string(41, 'x'));

  CodeMasken leer;
  leer.kombo->SetText("alt");
  WriteLong(&leer.E, 0, 9, 7);
  EXPECT_EQ(leer.Rufen("16,6,9"), 0);
  EXPECT_EQ(leer.kombo->Shown(), "alt");
  EXPECT_EQ(ReadLong(&leer.E, 0, 9), 0);
}

// A value-text entry: kind '0' with a text at 65 and a second text at 116 (and '1' at 159 for the
// default), or kind '1' with a long text at 65. Columns 0-25 hold the host's display text, which
// shows where the writes leave a character in its place.
std::string WertEintrag(const char* art, const char* text, const char* zweiter = "",
                        const char* vorgabe = " ") {
  return Linie(
      {{0, "abcdefghijklmnopqrstuvwxyz"}, {65, text}, {116, zweiter}, {159, vorgabe}, {160, art}},
      170);
}

TEST(KaViKosListenFuellen, ValueTextsInBothLayouts) {
  const std::vector<std::string> eintraege = {
      WertEintrag("0", "  Kaufpreis", "§ 20 KostO"),
      WertEintrag("1", "Wert des Grundstücks nach Angaben der Beteiligten"),
      WertEintrag("0", "Geschäftswert", "§ 18 I KostO", "1"),
      Linie({{0, "unverändert"}, {160, "X"}}, 170),
  };
  const std::string b21(21, ' ');  // the second text is written with its 31 characters
  const std::string b19(19, ' ');

  CodeMasken null(eintraege);
  WriteText(&null.E, 0, 7, "alt");
  EXPECT_EQ(null.Rufen("30,0,5,7"), 0);
  const std::vector<std::string>& z0 = null.liste->Items();
  EXPECT_EQ(z0[0].substr(0, 50), "GbKaufpreisl§ 20 KostO" + b21 + std::string(7, ' '));
  EXPECT_EQ(z0[1].substr(0, 55), "HbWert des Grundstücks nach Angaben der Beteiligten    ");
  EXPECT_EQ(z0[2].substr(0, 50), "GbGeschäftswertp§ 18 I KostO" + b19 + "   ");
  EXPECT_EQ(z0[3], eintraege[3]);  // another kind stays as it is
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(z0[i].substr(51), eintraege[i].substr(51)) << i;
  EXPECT_EQ(ReadText(&null.E, 0, 7, 61), "alt");  // layout 0 writes no field
  EXPECT_EQ(null.liste->GetSelIndex(), -1);

  CodeMasken eins(eintraege);
  EXPECT_EQ(eins.Rufen("30,1,5,7"), 0);
  const std::vector<std::string>& z1 = eins.liste->Items();
  EXPECT_EQ(z1[0].substr(0, 45), "Kaufpreisj§ 20 KostO" + b21 + "    ");
  EXPECT_EQ(z1[1].substr(0, 50), "Wert des Grundstücks nach Angaben der Beteiligten ");
  EXPECT_EQ(z1[2].substr(0, 45), "Geschäftswertn§ 18 I KostO" + b19);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(z1[i].substr(51), eintraege[i].substr(51)) << i;
  // The default entry gives its 50 characters and is selected.
  EXPECT_EQ(ReadText(&eins.E, 0, 7, 61), "Geschäftswert" + std::string(37, ' '));
  EXPECT_EQ(eins.liste->GetSelIndex(), 2);
}

TEST(KaViKosListenFuellen, ValueTextsWithoutDefault) {
  CodeMasken m({WertEintrag("1", "Wert"), WertEintrag("0", "Kaufpreis", "§ 20 KostO")});
  EXPECT_EQ(m.Rufen("30,1,5,7"), 0);
  EXPECT_EQ(ReadText(&m.E, 0, 7, 61), "Geschäftswert gem. § 18 I KostO");
  EXPECT_EQ(m.liste->GetSelIndex(), 0);

  CodeMasken ohneFeld({WertEintrag("0", "Kaufpreis", "§ 20 KostO", "1")});  // item 3 absent
  EXPECT_EQ(ohneFeld.Rufen("30,1,5"), 0);
  EXPECT_EQ(ohneFeld.liste->GetSelIndex(), -1);
  EXPECT_EQ(ohneFeld.liste->Items()[0].substr(0, 21), "Kaufpreisj§ 20 KostO ");

  CodeMasken zwei({WertEintrag("0", "Erster", "a", "1"), WertEintrag("0", "Zweiter", "b", "1")});
  EXPECT_EQ(zwei.Rufen("30,1,5,7"), 0);  // the last default counts
  EXPECT_EQ(ReadText(&zwei.E, 0, 7, 8), "Zweiter");
  EXPECT_EQ(zwei.liste->GetSelIndex(), 1);
}

TEST(KaViKosListenFuellen, NumberLookUp) {
  const std::vector<std::string> eintraege = {
      Linie({{0, "          123"}, {15, "        4711"}}, 40),
      Linie({{0, "         1234"}, {15, "          42"}}, 40),
  };
  struct Case {
    int32_t nummer;
    int32_t ergebnis;
  };
  for (const Case& c : std::vector<Case>{{123, 4711}, {1234, 42}, {12, 0}, {0, 0}}) {
    CodeMasken m(eintraege);
    WriteLong(&m.E, 0, 9, c.nummer);
    WriteLong(&m.E, 0, 10, 99);
    EXPECT_EQ(m.Rufen("33,5,9,10"), 0) << c.nummer;
    EXPECT_EQ(ReadLong(&m.E, 0, 10), c.ergebnis) << c.nummer;
  }
}

// Sub-functions that write no field from their list do nothing without it.
TEST(KaViKosListenFuellen, ListSubFunctionsWithoutListDoNothing) {
  CodeMasken m;
  for (int feld = 20; feld < 30; ++feld) WriteText(&m.E, 0, feld, "32");
  WriteText(&m.E, 0, 7, "alt");
  WriteLong(&m.E, 0, 9, 5);
  WriteLong(&m.E, 0, 10, 5);
  for (const char* args : {"0,99", "2,0,20,21,22,23,24,25,26,27,28,29,99", "7,99", "15,99,8",
                           "23,99,20,8", "30,0,99,7", "30,1,99"})
    EXPECT_EQ(m.Rufen(args), 0) << args;
  EXPECT_EQ(m.Codes(m.E), std::vector<std::string>(10, "32"));
  EXPECT_EQ(ReadText(&m.E, 0, 7, 61), "alt");
  EXPECT_EQ(ReadLong(&m.E, 0, 9), 5);
  EXPECT_EQ(ReadLong(&m.E, 0, 10), 5);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViKosListenFuellen, NumbersWithoutOperationDoNothing) {
  CodeMasken m({"32   "});
  for (const char* args : {"17,5", "18,5", "21,5", "22,5", "24,5", "26,5", "35,5", "65535,5"})
    EXPECT_EQ(m.Rufen(args), 0) << args;
  EXPECT_EQ(m.liste->Items(), std::vector<std::string>{"32   "});
}

// A sub-function that writes a field from a list or combo box is refused naming the item when it
// is not there (77), the field as it was: it answered as done and the value of the call before
// stood as its own.
TEST(KaViKosListenFuellen, MissingListsAreRefused) {
  CodeMasken m;
  for (const char* args : {"1,77,8", "16,77,9", "16,5,9", "33,77,9,10"}) {
    WriteText(&m.E, 0, 8, "ALT");
    WriteLong(&m.E, 0, 9, 4711);
    WriteLong(&m.E, 0, 10, 4712);
    Journal::Instance().Clear();
    EXPECT_EQ(1000, m.Rufen(args)) << args;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der "
                                       "Maske. Es wurde nichts geändert. -> OK"})
        << args;
    EXPECT_EQ(ReadText(&m.E, 0, 8, 6), "ALT") << args;
    EXPECT_EQ(ReadLong(&m.E, 0, 9), 4711) << args;
    EXPECT_EQ(ReadLong(&m.E, 0, 10), 4712) << args;
  }
}

}  // namespace
