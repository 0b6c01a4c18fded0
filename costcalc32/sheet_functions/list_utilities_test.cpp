// KaViKosKostenBlattFunktion sub-functions 3, 4, 5, 11, 20, 33, 34 and 37: DM amounts as EUR
// texts, the deed-roll record, lists copied, a column range blanked, reference numbers taken out
// of a combo box, a rate or a number written into the last line of a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"
#include "officecore3/testing.h"

namespace {

using namespace kosto_test;
using kvi::ReadLong;
using kvi::ReadText;
using kvi::WriteDouble;
using kvi::WriteLong;
using kvi::WriteText;

// A text right-aligned in 15 characters, as the EUR texts stand in their fields.
std::string In15(const std::string& text) {
  return std::string(15 - text.size(), ' ') + text;
}

// Sub-function 3: each EUR text rounded to the cent, and the total summed from those texts: three
// amounts of 3 DM (1,53 EUR each) give 3,06, where their plain sum would give 3,07.
TEST(DmInEuroTexte, TextsAndTheirTotal) {
  struct Fall {
    const char* name;
    double a, b, c, d;
    std::vector<std::string> texte;  // items 6 to 10
  };
  const Fall faelle[] = {
      {"a alone", 195.58, 0, 0, 0, {In15("100,00"), "0", "0", "0", In15("100,00")}},
      {"all four",
       300,
       100,
       50,
       10,
       {In15("102,26"), In15("51,13"), In15("25,56"), In15("5,11"), In15("173,84")}},
      {"the sum of the rounded texts",
       3,
       0,
       3,
       0,
       {In15("1,53"), "0", In15("1,53"), "0", In15("3,06")}},
      {"a below b", 10, 30, 0, 0, {In15("-10,23"), In15("15,34"), "0", "0", In15("5,11")}},
  };
  for (const Fall& f : faelle) {
    for (int ebene : {0, 1}) {
      FunktionsMasken m;
      CKVI_Window& betraege = ebene == 1 ? m.K : m.E;
      for (int feld = 20; feld <= 23; ++feld) betraege.AddField(feld, FieldKind::Double);
      for (int feld = 30; feld <= 34; ++feld) m.E.AddField(feld, FieldKind::Text, 15);
      WriteDouble(&betraege, 0, 20, f.a);
      WriteDouble(&betraege, 0, 21, f.b);
      WriteDouble(&betraege, 0, 22, f.c);
      WriteDouble(&betraege, 0, 23, f.d);
      ASSERT_EQ(Funktion(m.E, "3," + std::to_string(ebene) + ",20,21,22,23,30,31,32,33,34"), 0);
      std::vector<std::string> texte;
      for (int feld = 30; feld <= 34; ++feld) texte.push_back(ReadText(&m.E, 0, feld, 16));
      EXPECT_EQ(texte, f.texte) << f.name << ", level item " << ebene;
    }
  }
}

// Sub-function 4: the key from its four parts (the letters blank-filled to 3, a blank behind);
// found: number and character into their fields; not found with the flag '1': the warning; the
// status in any case, also for a table the dictionary does not know.
TEST(UrkundenrolleLesen, KeyFromItsPartsAndTheWarning) {
  struct Fall {
    const char* name;
    const char* tabelle;
    std::vector<const char*> teile;  // items 4 to 7
    const char* flag;
    const char* status;
    int nummer;           // field 11 afterwards (-1: unchanged)
    const char* zeichen;  // field 12 afterwards ("x": unchanged)
    bool warnung;
  };
  const Fall faelle[] = {
      {"found", "UROLLE", {"UR", "1234", "2003", "A"}, "1", "0", 7, "R", false},
      {"letters blank-filled", "UROLLE", {"K", "5678", "2004", "B"}, "0", "0", 8, " ", false},
      {"new number, flag 1", "UROLLE", {"UR", "1235", "2003", "A"}, "1", "4", -1, "x", true},
      {"new number, flag 0", "UROLLE", {"UR", "1235", "2003", "A"}, "0", "4", -1, "x", false},
      {"an unknown table", "UROLLE;X", {"UR", "1234", "2003", "A"}, "1", "90", -1, "x", false},
  };
  kvi::testing::TestOffice buero(
      "table UROLLE\n"
      "D_UR_AUTO=7 D_UR_KENNZ=R D_UR_NUMMER=\"UR 12342003A \" D_UR_TEXT=Kaufvertrag\n"
      "D_UR_AUTO=8 D_UR_NUMMER=\"K  56782004B \" D_UR_TEXT=Vollmacht\n");
  for (const Fall& f : faelle) {
    FunktionsMasken m(buero.Db());
    const int laengen[] = {3, 4, 4, 1};
    for (int k = 0; k < 4; ++k) {
      m.E.AddField(24 + k, FieldKind::Text, laengen[k]);
      WriteText(&m.E, 0, 24 + k, f.teile[k]);
    }
    m.E.AddField(29, FieldKind::Text, 1);
    m.E.AddField(30, FieldKind::Text, 4);
    m.E.AddField(31, FieldKind::Long);
    m.E.AddField(32, FieldKind::Text, 1);
    WriteText(&m.E, 0, 29, f.flag);
    WriteLong(&m.E, 0, 31, -1);
    WriteText(&m.E, 0, 32, "x");
    kvi::Journal::Instance().Clear();
    ASSERT_EQ(
        Funktion(m.E, std::string("4,") + f.tabelle + ",UROLLESA,1,24,25,26,27,0,29,30,31,32"), 0)
        << f.name;
    EXPECT_EQ(ReadText(&m.E, 0, 30, 5), f.status) << f.name;
    EXPECT_EQ(ReadLong(&m.E, 0, 31), f.nummer) << f.name;
    EXPECT_EQ(ReadText(&m.E, 0, 32, 4), f.zeichen) << f.name;
    const auto boxen = Boxen();
    ASSERT_EQ(boxen.size(), f.warnung ? 1u : 0u) << f.name;
    if (!f.warnung) continue;
    EXPECT_EQ(boxen[0].text,
              "Sie haben eine neue Urkundenrollen-Nummer vergeben. Die Gebühren dieser "
              "Urkundenrolle werden nicht ins Kostenregister übertragen!");
    EXPECT_EQ(boxen[0].caption, "Systemmeldung");
    EXPECT_EQ(boxen[0].style, static_cast<unsigned>(MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL));
  }
}

// Sub-function 5: the selected entries of the calling mask's list, in list order, behind the
// lines of the parent's list; an entry is read as 199 characters at most.
TEST(AuswahlAnhaengen, SelectedEntriesIntoTheParentsList) {
  FunktionsMasken m;
  TListBox& ziel = m.ListeSetzen(m.K, 20, {"vorhanden"});
  const std::string lang(250, 'L');
  TListBox& quelle =
      m.ListeSetzen(m.E, 21, {"eins", "zwei", "drei", lang}, -1, FieldKind::MultiList);
  const int gewaehlt[] = {3, 1};
  quelle.SetSelIndexes(gewaehlt, 2, true);
  ASSERT_EQ(Funktion(m.E, "5,20,21"), 0);
  EXPECT_EQ(ziel.Items(), Blatt({"vorhanden", "zwei", std::string(199, 'L')}));
  EXPECT_EQ(quelle.GetCount(), 4);
}

// Sub-function 11: the columns first <= c < end blanked in every line, as far as a line reaches;
// first = end changes no text; columns outside 0 <= first <= end <= 150 change nothing.
TEST(SpaltenLeeren, ColumnRangeOfEveryLine) {
  const Blatt vorher = {std::string(150, 'x'), "abcdefgh", ""};
  struct Fall {
    const char* args;
    Blatt nachher;
  };
  const Fall faelle[] = {
      {"11,20,5,10", {std::string(5, 'x') + "     " + std::string(140, 'x'), "abcde   ", ""}},
      {"11,20,140,150", {std::string(140, 'x') + std::string(10, ' '), "abcdefgh", ""}},
      {"11,20,0,150", {std::string(150, ' '), "        ", ""}},
      {"11,20,7,7", vorher},
      {"11,20,-1,5", vorher},
      {"11,20,10,5", vorher},
      {"11,20,0,151", vorher},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    TListBox& liste = m.ListeSetzen(m.K, 20, vorher);
    ASSERT_EQ(Funktion(m.K, f.args), 0) << f.args;
    EXPECT_EQ(liste.Items(), f.nachher) << f.args;
  }
}

// Sub-function 20: every line of a list appended to another in the calling mask (0) or in the
// parent (else), each as 150 characters at most; a list appended to itself doubles once.
TEST(ListeKopieren, LinesAppendedToAnotherList) {
  const Blatt quelle = {"eins", std::string(160, 'z')};
  const Blatt kopiert = {"eins", std::string(150, 'z')};
  FunktionsMasken m;
  m.ListeSetzen(m.E, 20, quelle);
  TListBox& eigene = m.ListeSetzen(m.E, 21, {"alt"});
  TListBox& eltern = m.ListeSetzen(m.K, 21, {});
  ASSERT_EQ(Funktion(m.E, "20,20,0,21"), 0);
  EXPECT_EQ(eigene.Items(), Verbinden(Blatt{"alt"}, kopiert));
  ASSERT_EQ(Funktion(m.E, "20,20,1,21"), 0);
  EXPECT_EQ(eltern.Items(), kopiert);
  ASSERT_EQ(Funktion(m.E, "20,21,0,21"), 0);
  EXPECT_EQ(eigene.Items(), Verbinden(Blatt{"alt"}, kopiert, Blatt{"alt"}, kopiert));
}

// Sub-function 33: the combo entries whose number (20-31) heads one of the first n instances
// leave the combo box; its first remaining entry is shown.
TEST(BezugNummernEntfernen, EntriesOfTheFirstInstances) {
  const auto kopf = [](const char* titel, const char* nummer) {
    return Zeile("_INST0", titel).An(125, nummer);
  };
  const Blatt blatt = {kopf("Kauf", "UR 12/2003  "), BetragsZeile("aPOST0", "Post", "4,00"),
                       kopf("Grundschuld", "UR 13/2003  "), kopf("Vollmacht", "UR 14/2003  ")};
  const auto eintrag = [](const char* text, const char* nummer) {
    return std::string(text) + std::string(20 - std::string(text).size(), ' ') + nummer;
  };
  // The entry of "Vollmacht" ends behind its number, without trailing blanks: it matches too.
  const Blatt kombo = {eintrag("Kauf", "UR 12/2003  "), eintrag("Vollmacht", "UR 14/2003"),
                       eintrag("Grundschuld", "UR 13/2003  "), eintrag("Testament", "UR 15/2003  "),
                       "kurz"};
  struct Fall {
    int n;
    Blatt danach;
    std::string text;  // shown in the edit part ("alt": unchanged)
  };
  const Fall faelle[] = {
      {1, {kombo[1], kombo[2], kombo[3], kombo[4]}, kombo[1]},
      {2, {kombo[1], kombo[3], kombo[4]}, kombo[1]},
      {0, {kombo[3], kombo[4]}, kombo[3]},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    m.Setzen(blatt, 0);
    TListBox& box = m.ListeSetzen(m.E, 21, kombo, -1, FieldKind::Combo);
    auto& combo = static_cast<TComboBox&>(box);
    combo.SetText("alt");
    m.E.AddField(20, FieldKind::Long);
    WriteLong(&m.E, 0, 20, f.n);
    ASSERT_EQ(Funktion(m.E, "33,10,20,21"), 0) << f.n;
    EXPECT_EQ(box.Items(), f.danach) << f.n;
    EXPECT_EQ(combo.Shown(), f.text) << f.n;
  }
  // The box emptied: the walk ends and nothing is shown.
  FunktionsMasken m;
  m.Setzen(blatt, 0);
  TListBox& box = m.ListeSetzen(m.E, 21, {kombo[0]}, -1, FieldKind::Combo);
  static_cast<TComboBox&>(box).SetText("alt");
  m.E.AddField(20, FieldKind::Long);
  ASSERT_EQ(Funktion(m.E, "33,10,20,21"), 0);
  EXPECT_EQ(box.GetCount(), 0);
  EXPECT_EQ(static_cast<TComboBox&>(box).Shown(), "alt");
}

// Sub-functions 34 and 37: a rate (7 characters) or a two-digit number into the last line of the
// parent's list; mode 0 ends the line behind it, any other mode blank-fills the line up to its
// columns and keeps what stands behind them.
TEST(LetzteZeile, RateAndNumber) {
  struct Fall {
    const char* name;
    const char* args;
    std::string zeile;
    std::string danach;
  };
  const std::string lang = std::string(150, 'y');
  const Fall faelle[] = {
      {"rate, mode 0", "34,20,30,0", "ABCDEFGHIJKLMNOPQRST", "ABCDE    16,00"},
      {"rate, mode 0, short line", "34,20,30,0", "AB", "AB       16,00"},
      {"rate, mode 1, short line", "34,20,30,1", "AB", "AB" + std::string(106, ' ') + "  16,00"},
      {"rate, mode 1, long line", "34,20,30,1", lang,
       std::string(108, 'y') + "  16,00" + std::string(35, 'y')},
      {"number, mode 0, 8 characters", "37,20,31,0", "12345678", "12345678       7"},
      {"number, mode 0, long line", "37,20,31,0", lang, std::string(14, 'y') + " 7"},
      {"number, mode 1", "37,20,31,1", "12345678", "12345678" + std::string(107, ' ') + " 7"},
      {"number, mode 1, long line", "37,20,31,1", lang,
       std::string(115, 'y') + " 7" + std::string(33, 'y')},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    TListBox& liste = m.ListeSetzen(m.K, 20, {"erste Zeile", f.zeile});
    m.E.AddField(30, FieldKind::Double);
    m.E.AddField(31, FieldKind::Long);
    WriteDouble(&m.E, 0, 30, 16);
    WriteLong(&m.E, 0, 31, 7);
    ASSERT_EQ(Funktion(m.E, f.args), 0) << f.name;
    EXPECT_EQ(liste.Items(), Blatt({"erste Zeile", f.danach})) << f.name;
  }
  // A number of three digits does not fit its two columns: refused with a message, the line as it
  // was (never stars, never a wrong figure); an empty list stays empty.
  FunktionsMasken m;
  TListBox& liste = m.ListeSetzen(m.K, 20, {"12345678"});
  m.E.AddField(31, FieldKind::Long);
  WriteLong(&m.E, 0, 31, 123);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(Funktion(m.E, "37,20,31,0"), 1000);
  EXPECT_EQ(liste.Items(), Blatt({"12345678"}));
  EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  WriteLong(&m.E, 0, 31, 12);
  liste.ClearList();
  ASSERT_EQ(Funktion(m.E, "37,20,31,0"), 0);
  ASSERT_EQ(Funktion(m.E, "34,20,31,1"), 0);
  EXPECT_EQ(liste.GetCount(), 0);
}

}  // namespace
