// The deed-register lists of two notaries over several years: the start text read at its
// positions (two- and four-digit years on both sides of the pivot, blank numbers, texts shorter
// than their positions), the header, the start key with and without leading zeros, the
// conditions, the formatted rows and the results.
#include "findlist32/notary/deed_register_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Select;
using kvi::Type;

constexpr const char* kNotariat =
    "table BUERO\n"
    "D_OF_SO_JAHR=2030\n"
    "table NKONST record UREINST\n"
    "D_NEINNUL=1\n"
    "table USER\n"
    "D_US_AUTO=1 D_US_KUERZEL=MEIER D_US_NAME=\"Dr. Eva Meier\"\n"
    "table REFRAE record RAE\n"
    "D_RAEKZ=MEI D_RAEUSER=MEIER\n"
    "D_RAEKZ=KRA D_RAEUSER=KRAUSE\n"
    "table MAND2\n"
    "D_M2NR=1 D_M2SUNA=Huber\n"
    "D_M2NR=2 D_M2SUNA=Schulz\n"
    "table URKUND\n"
    "D_URKNOT=MEI D_URKJAHR=1999 D_URKZAEHL=0099 D_URKKONR=U D_URKLFD=1 D_URKDATUM=05.05.1999 "
    "D_URAZGEG=Testament\n"
    "D_URKNOT=MEI D_URKJAHR=2023 D_URKZAEHL=0011 D_URKKONR=U D_URKLFD=2 D_URKDATUM=01.02.2023 "
    "D_URAZGEG=Kaufvertrag D_URKAZ=23/4\n"
    "D_URKNOT=MEI D_URKJAHR=2024 D_URKZAEHL=0012 D_URKKONR=U D_URKLFD=3 D_URKDATUM=01.03.2024 "
    "D_URAZGEG=Grundschuld D_URKAZ=24/1\n"
    "D_URKNOT=MEI D_URKJAHR=2024 D_URKZAEHL=0012 D_URKBRUCH=a D_URKKONR=U D_URKLFD=4 "
    "D_URKDATUM=02.03.2024 D_URAZGEG=Nachtrag\n"
    "D_URKNOT=MEI D_URKJAHR=2024 D_URKZAEHL=0013 D_URKKONR=K D_URKLFD=5 D_URKDATUM=04.03.2024 "
    "D_URAZGEG=Beglaubigung\n"
    "D_URKNOT=MEI D_URKJAHR=2024 D_URKZAEHL=0014 D_URKKONR=U D_URKVKENN=X D_URKLFD=6 "
    "D_URKDATUM=05.03.2024 D_URAZGEG=Storniert\n"
    "D_URKNOT=KRA D_URKJAHR=2024 D_URKZAEHL=0001 D_URKKONR=U D_URKLFD=7 D_URKDATUM=06.03.2024 "
    "D_URAZGEG=Vollmacht\n"
    "table URAZUR\n"
    "D_URAZNOT=MEI D_URAZJAHR=2024 D_URAZZAEHL=0012 D_URAZMNR=1\n"
    "D_URAZNOT=MEI D_URAZJAHR=2024 D_URAZZAEHL=0012 D_URAZMNR=2\n"
    "D_URAZNOT=MEI D_URAZJAHR=2023 D_URAZZAEHL=0011 D_URAZMNR=2\n"
    "table MANDN\n"
    "D_MNUNOT=MEI D_MNUJAHR=2023 D_MNUNAME=Albers D_MNUVORNAM=Jan D_MNUGEBDAT=01.01.1970\n"
    "D_MNUNOT=MEI D_MNUJAHR=2024 D_MNUNAME=Berger D_MNUVORNAM=Uta\n"
    "D_MNUNOT=MEI D_MNUJAHR=2024 D_MNUNAME=Huber D_MNUVORNAM=Karl\n"
    "D_MNUNOT=KRA D_MNUJAHR=2024 D_MNUNAME=Huber D_MNUVORNAM=Otto\n"
    "table VBOGEN\n"
    "D_VBNOT=MEI D_VBJAHR=2024 D_VBZAEHL=0012 D_VBURDATUM=01.03.2024 D_VBKENN=GRUND\n"
    "D_VBNOT=MEI D_VBJAHR=2024 D_VBZAEHL=0015 D_VBBRUCH=b D_VBURDATUM=09.03.2024 D_VBKENN=NEU\n"
    "D_VBNOT=KRA D_VBJAHR=2024 D_VBZAEHL=0001 D_VBURDATUM=06.03.2024 D_VBKENN=GRUND\n"
    "table NVKONST record NVKVERBG\n"
    "D_NVKBGKENN=GRUND D_NVKBGKOMM=\"Grundbuchvollzug\"\n"
    "table NOJAHRLI\n"
    "D_NOJALFD=1 D_NOURNOT=MEI D_NOURJAHR=24 D_NOURZAEHL=0012 D_NOJARNR=0000101/24 "
    "D_NOJAKUERZ=21100 D_NOJAGEBU=120 D_NOJAZAHL=120 D_NOJAREDAT=10.03.2024\n"
    "D_NOJALFD=2 D_NOURNOT=MEI D_NOURJAHR=24 D_NOURZAEHL=0012 D_NOURBRUCH=a D_NOJARNR=0000102/24 "
    "D_NOJAKUERZ=32001 D_NOJAGEBU=15,5 D_NOJAREDAT=11.03.2024\n"
    "D_NOJALFD=3 D_NOURNOT=MEI D_NOURJAHR=23 D_NOURZAEHL=0011 D_NOJARNR=0000050/23 "
    "D_NOJAKUERZ=21100 D_NOJAGEBU=80\n"
    "D_NOJALFD=4 D_NOURNOT=KRA D_NOURJAHR=24 D_NOURZAEHL=0001 D_NOJARNR=0000103/24\n";

class DeedRegisterPages : public ::testing::Test {
 protected:
  ListenBuero buero_{kNotariat};
};

TEST_F(DeedRegisterPages, StartTextKeyRowsAndResult) {
  struct Case {
    const char* name;
    const char* liste;
    const char* startText;
    std::vector<kvi::UserAction> aktionen;
    std::string feld;  // edit 212 when the dialog closes
    std::string key;
    std::vector<std::string> erste;  // first columns of the last start
    std::string ergebnis;
  };
  const Case cases[] = {
      // A blank number: an empty edit, the notary's deeds from the year of the start text on.
      {"blank number",
       "URKLIST",
       "MEI2024    ",
       {Select(101, {0}), Click(1)},
       "",
       "MEI20240000",
       {"0012", "0012a"},
       "0012~ "},
      {"letter",
       "URKLIST",
       "MEI20230011",
       {Select(101, {2}), Click(1)},
       "0011",
       "MEI20230011",
       {"0011", "0012", "0012a"},
       "0012~a"},
      // Typed 7: three zeros and the 7.
      {"typed",
       "URKLIST",
       "MEI2023    ",
       {Type(212, "7"), Click(100), Click(1)},
       "7",
       "MEI20230007",
       {"0011", "0012", "0012a"},
       "null"},
      // Too short a start text reads as blanks.
      {"short text",
       "URKLIST",
       "MEI",
       {Click(1)},
       "",
       "MEI    0000",
       {"0099", "0011", "0012", "0012a"},
       "null"},
      // Two-digit years on both sides of the pivot 30; the year shows in edit 212.
      {"pivot 99",
       "URKLIST1",
       "MEI0012 99",
       {Select(101, {0}), Click(1)},
       "0012/99",
       "MEI19990012",
       {"0099", "0011", "0012", "0012a"},
       "0099~"},
      {"pivot 05",
       "URKLIST1",
       "MEI0012 05",
       {Select(101, {2}), Click(1)},
       "0012/05",
       "MEI20050012",
       {"0011", "0012", "0012a"},
       "0012~a"},
      // Without "/" the year is four blanks: the list starts at the notary's first deed.
      {"no year typed",
       "URKLIST1",
       "MEI0012 24",
       {Type(212, "11"), Click(100), Click(1)},
       "11",
       "MEI    0011",
       {"0099", "0011", "0012", "0012a"},
       "null"},
      // The register of running numbers lists only kind "K". A number without its letter
      // answers a blank in the letter's place, as URKLIST does, never the column's TAB.
      {"running numbers",
       "KORLIST",
       "MEI2024    ",
       {Select(101, {0}), Click(1)},
       "",
       "MEI20240000",
       {"0013"},
       "0013 ~"},
      {"both registers",
       "URKLIST2",
       "MEI0012 24",
       {Select(101, {2}), Click(1)},
       "0012/24",
       "MEI20240012",
       {"0012/24", "0012a/24", "0013/24"},
       "0013/24~ ~K~5"},
      {"deed register",
       "URKLIST3",
       "MEI0012 24",
       {Select(101, {1}), Click(1)},
       "0012/24",
       "MEI20240012",
       {"0012/24", "0012a/24"},
       "0012/24~a~4~2024"},
      // Without a year the text stays empty; the list starts at the notary.
      {"deed register, no year",
       "URKLIST3",
       "MEI0012   ",
       {Click(1)},
       "",
       "MEI    0000",
       {"0099/99", "0011/23", "0012/24", "0012a/24"},
       "null"},
      {"disposition sheets",
       "VBOGLIST",
       "MEI0015 24",
       {Select(101, {0}), Click(1)},
       "0015/24",
       "MEI20240015",
       {"0015b/24"},
       "0015/24~b"},
      {"recorded fees",
       "JALIST",
       "MEI0012 24",
       {Select(101, {1}), Click(1)},
       "0012/24",
       "MEI240012",
       {"0012/24", "0012a/24"},
       "0012/24~a~2~24"},
      // A typed number without "/" keeps the year of the start text.
      {"recorded fees typed",
       "JALIST",
       "MEI0012 24",
       {Type(212, "1"), Click(100), Click(1)},
       "1",
       "MEI240001",
       {"0012/24", "0012a/24"},
       "null"},
      {"recorded fees year typed",
       "JALIST",
       "MEI0012 24",
       {Type(212, "11/23"), Click(100), Select(101, {0}), Click(1)},
       "11/23",
       "MEI230011",
       {"0011/23", "0012/24", "0012a/24"},
       "0011/23~ ~3~23"},
      // Participants: the name from position 7 up to its first blank; the key has no fill.
      {"participants",
       "BETLIST",
       "MEI2024Huber Karl",
       {Select(101, {0}), Click(1)},
       "Huber",
       "MEI2024Huber",
       {"Huber"},
       "Huber"},
      {"participants, all",
       "BETLIST",
       "MEI2023",
       {Click(1)},
       "",
       "MEI2023",
       {"Albers", "Berger", "Huber"},
       "null"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, std::string(c.startText), c.aktionen);
    EXPECT_TRUE(ImJournal(a, "  Eingabe 212: " + c.feld)) << c.name;
    EXPECT_EQ(a.startKey, c.key) << c.name;
    ASSERT_FALSE(a.starts.empty()) << c.name;
    EXPECT_EQ(Erste(a.starts.back()), c.erste) << c.name;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.name;
  }
}

TEST_F(DeedRegisterPages, RowsAreFormattedAndJoined) {
  struct Case {
    const char* liste;
    const char* startText;
    Rows zeilen;
  };
  const Case cases[] = {
      // The first participant of a deed comes from URAZUR and MAND2.
      {"URKLIST",
       "MEI2024    ",
       {"0012\t01.03.2024\tHuber\tGrundschuld\t24/1\t", "0012a\t02.03.2024\t\tNachtrag\t\ta"}},
      {"URKLIST3",
       "MEI0012 24",
       {"0012/24\t01.03.2024\tGrundschuld\tHuber\t\t2024\t3",
        "0012a/24\t02.03.2024\tNachtrag\t\ta\t2024\t4"}},
      // The kind's text from NVKONST; a kind without text shows its code.
      {"VBOGLIST",
       "MEI0012 24",
       {"0012/24\t01.03.2024\tGrundbuchvollzug\t\t2024", "0015b/24\t09.03.2024\tNEU\tb\t2024"}},
      {"JALIST",
       "MEI0012 24",
       {"0012/24\t10.03.2024\t0000101/24\t21100\t120,00\t120,00\t\t24\t1\t",
        "0012a/24\t11.03.2024\t0000102/24\t32001\t15,50\t0,00\ta\t24\t2\t"}},
      {"BETLIST", "MEI2024", {"Berger\tUta\t          ", "Huber\tKarl\t          "}},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, std::string(c.startText), {});
    ASSERT_EQ(a.starts.size(), 1u) << c.liste;
    EXPECT_EQ(a.starts[0], c.zeilen) << c.liste;
  }
}

TEST_F(DeedRegisterPages, ConditionsAndTabs) {
  struct Case {
    const char* liste;
    const char* startText;
    const char* reiter;
    std::vector<std::string> terme;
  };
  const Case cases[] = {
      {"URKLIST",
       "MEI2024    ",
       "UR-Nr.",
       {"2 D_URKJAHR 4 5 \"2024\" 1", "2 D_URKKONR 1 1 \"U\" 1", "2 D_URKNOT 3 1 \"MEI\" 1",
        "2 D_URKVKENN 1 1 \" \" 0"}},
      {"URKLIST1",
       "MEI0012 24",
       "UR-Nr.",
       {"2 D_URKJAHR 4 5 \"\" 1", "2 D_URKKONR 1 1 \"U\" 1", "2 D_URKNOT 3 1 \"MEI\" 1",
        "2 D_URKVKENN 1 1 \" \" 0"}},
      {"KORLIST",
       "MEI2024    ",
       "Lfd.Nr.",
       {"2 D_URKJAHR 4 5 \"2024\" 1", "2 D_URKKONR 1 1 \"K\" 1", "2 D_URKNOT 3 1 \"MEI\" 1",
        "2 D_URKVKENN 1 1 \" \" 0"}},
      {"URKLIST2",
       "MEI0012 24",
       "UR-Nr.",
       {"2 D_URKNOT 3 1 \"MEI\" 1", "2 D_URKKONR 1 1 \"U\" 2", "2 D_URKKONR 1 1 \"K\" 1",
        "2 D_URKVKENN 1 1 \" \" 0"}},
      {"URKLIST3",
       "MEI0012 24",
       "UR-Nr.",
       {"2 D_URKNOT 3 1 \"MEI\" 1", "2 D_URKKONR 1 1 \"U\" 1", "2 D_URKVKENN 1 1 \" \" 0"}},
      {"BETLIST",
       "MEI2024",
       "Beteiligte zur Urkundenrolle",
       {"2 D_MNUNOT 3 1 \"MEI\" 1", "2 D_MNUJAHR 4 5 \"2024\" 0"}},
      {"VBOGLIST", "MEI0012 24", "Verfügungsbögen", {"2 D_VBNOT 3 1 \"MEI\" 0"}},
      {"JALIST", "MEI0012 24", "UR-Nr.", {"2 D_NOURNOT 3 1 \"MEI\" 0"}},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, std::string(c.startText), {});
    EXPECT_EQ(a.reiter, std::vector<std::string>{c.reiter}) << c.liste;
    EXPECT_EQ(Terme(a), c.terme) << c.liste;
  }
}

// Without leading zeros the typed 7 follows three blanks.
TEST_F(DeedRegisterPages, FillWithoutLeadingZeros) {
  buero_.Load("table NKONST record UREINST\nD_NEINNUL=0\n");
  const Auswahl a =
      Lauf(buero_.Db(), "URKLIST", std::string("MEI2024    "), {Type(212, "7"), Click(100)});
  EXPECT_EQ(a.startKey, "MEI2024   7");
}

// The fill character comes from the notary's settings record alone: an office whose first
// NKONST record is a deed subject (no settings record, the subject's code "1KAUF" where the
// setting would stand) fills with blanks.
TEST(DeedRegisterFill, OnlyTheSettingsRecordGivesTheFill) {
  std::string notariat = kNotariat;
  const std::string einstellung = "table NKONST record UREINST\nD_NEINNUL=1\n";
  notariat.replace(notariat.find(einstellung), einstellung.size(),
                   "table NKONST record URGEGST\nD_NGEGKZ=1KAUF D_NGEGBZ=Kaufvertrag\n");
  ListenBuero buero(notariat);
  const Auswahl a =
      Lauf(buero.Db(), "URKLIST", std::string("MEI2024    "), {Type(212, "7"), Click(100)});
  EXPECT_EQ(a.startKey, "MEI2024   7");
}

TEST_F(DeedRegisterPages, Header) {
  struct Case {
    const char* liste;
    const char* startText;
    std::string name;  // static 210 ("" shows nothing)
    bool label;        // "Jahr :" visible
    std::string jahr;  // static 211 ("" shows nothing)
  };
  const Case cases[] = {
      {"URKLIST", "MEI2024    ", "Dr. Eva Meier", true, "2024"},
      {"URKLIST", "MEI        ", "Dr. Eva Meier", false, ""},  // no year: hidden
      {"URKLIST1", "MEI0012 24", "Dr. Eva Meier", false, ""},
      {"URKLIST2", "MEI0012 24", "Dr. Eva Meier", true, "2024"},
      {"BETLIST", "MEI2024", "Dr. Eva Meier", true, "2024"},
      {"JALIST", "MEI0012 24", "Dr. Eva Meier", false, ""},
      // A notary whose user is unknown: found, without a name.
      {"URKLIST", "KRA2024    ", "", true, "2024"},
      // A notary REFRAE does not know: no name, the year statics as the resource has them.
      {"JALIST", "XYZ0012 24", "", true, ""},
  };
  const auto zeile = [](const Auswahl& a, const std::string& anfang) {
    for (const std::string& z : a.journal)
      if (z.starts_with(anfang)) return z.substr(anfang.size());
    return std::string("-");
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, std::string(c.startText), {});
    const std::string fall = std::string(c.liste) + " " + c.startText;
    EXPECT_EQ(zeile(a, "  Text 210: "), c.name.empty() ? "-" : c.name) << fall;
    EXPECT_EQ(zeile(a, "  Text 201: "), c.label ? "Jahr :" : "-") << fall;
    EXPECT_EQ(zeile(a, "  Text 211: "), c.jahr.empty() ? "-" : c.jahr) << fall;
  }
}

// A notary that no register holds lists nothing; a double click on nothing takes nothing.
TEST_F(DeedRegisterPages, UnknownNotaryListsNothing) {
  for (const char* liste : {"URKLIST", "URKLIST1", "URKLIST2", "URKLIST3", "KORLIST", "BETLIST",
                            "VBOGLIST", "JALIST"}) {
    const Auswahl a = Lauf(buero_.Db(), liste, std::string("XYZ2024    "), {Click(1)});
    ASSERT_EQ(a.starts.size(), 1u) << liste;
    EXPECT_TRUE(a.starts[0].empty()) << liste;
    EXPECT_EQ(Ergebnis(a), "null") << liste;
  }
}

// The formatters never read past a short row and leave a null row alone.
TEST(DeedRegisterFormatters, ShortRows) {
  struct Case {
    void (*formatter)(int, char**);
    const char* zeile;
    std::string erwartet;
  };
  const Case cases[] = {
      {UrkListNrZeilenFormat, "12", "12"},
      {UrkList2NrZeilenFormat, "12", "12/"},
      {JahrListNrZeilenFormat, "", "/"},
      {UrkListNrZeilenFormat, "0012\t\t\t\t\ta", "0012a\t\t\t\t\ta"},
  };
  for (const Case& c : cases) {
    char* zeile = strdup(c.zeile);
    c.formatter(6, &zeile);
    EXPECT_EQ(std::string(zeile), c.erwartet) << c.zeile;
    std::free(zeile);
  }
  UrkListNrZeilenFormat(6, nullptr);
}

}  // namespace
