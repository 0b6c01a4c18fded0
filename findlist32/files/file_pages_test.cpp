// The file and archive lists: the four modes of the case-file list (condition by mode and product
// variant, the key cut at a blank and at the index length, the joined rubrum), the archived files
// of one marker and year, and the two tabs of the archive register reading the same start text.
#include "findlist32/files/file_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"
#include "officecore3/session.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Type;

constexpr const char* kAkten =
    "table STAMM\n"
    "D_AZ=1/04 D_RUBMA=Meier D_RUBGE=Schulz D_ANLDATUM=01.02.2004 D_AKTENKE=A\n"
    "D_AZ=2/04 D_RUBMA=\"Müller Hans\" D_RUBGE=Abel D_AKTENKE=N\n"
    "D_AZ=3/04 D_RUBMA=Zander D_RUBGE=Berg D_AKTENKE=A D_ABLDATUM=05.06.2007\n"
    "D_AZ=4/04 D_RUBMA=Meier-Ost D_RUBGE=Kurz\n"
    "D_AZ=5/04 D_RUBMA=Mustermann-Beispiel D_RUBGE=Gegner D_AKTENKE=N\n"
    "table ABLAG\n"
    "D_ABAKTKE=A D_ABLAJAHR=2004 D_ABLANR=\"   12\" D_ABLAAZ=1/04 D_ABKRUB1=Meier "
    "D_ABKRUB2=Schulz D_ABLADAT=03.03.2005\n"
    "D_ABAKTKE=A D_ABLAJAHR=2004 D_ABLANR=\"   13\" D_ABKRUB1=\"Akte reaktiviert\"\n"
    "D_ABAKTKE=A D_ABLAJAHR=2004 D_ABLANR=\"  100\" D_ABLAAZ=5/04 D_ABKRUB1=Zander\n"
    "D_ABAKTKE=A D_ABLAJAHR=2005 D_ABLANR=\"    1\" D_ABLAAZ=9/05\n"
    "D_ABAKTKE=B D_ABLAJAHR=2004 D_ABLANR=\"   12\" D_ABLAAZ=7/04\n";

class FilePages : public ::testing::Test {
 protected:
  void TearDown() override { kvi::ProductId() = 1; }
  ListenBuero buero_{kAkten};
};

// The file designation of a row: the client's rubrum at the width of its field (40), then the
// opponent's.
std::string Bezeichnung(std::string mandant, const std::string& gegner) {
  mandant.resize(40, ' ');
  return mandant + gegner;
}

std::vector<std::string> ErsteSpalten(const Rows& zeilen) {
  std::vector<std::string> spalten;
  for (const std::string& z : zeilen) spalten.push_back(z.substr(0, z.find('\t')));
  return spalten;
}

TEST_F(FilePages, CaseFilesByMode) {
  struct Case {
    const char* liste;
    int variante;
    const char* reiter;
    std::vector<std::string> erste;
  };
  const Case cases[] = {
      {"RMLIST",
       1,
       "Aktenliste sortiert nach Rubrum Mandant",
       {"Meier", "Meier-Ost", "Mustermann-Beispiel", "Müller Hans", "Zander"}},
      {"RMALIST", 1, "Aktenliste sortiert nach Rubrum Mandant", {"Meier", "Zander"}},
      {"RGLIST", 1, "Aktenliste sortiert nach Rubrum Gegner", {"Berg", "Schulz"}},
      // The client's rubrum at the width of its field, then the opponent's (they ran into one
      // another, "MeierSchulz", before this was mended).
      {"RBLIST",
       8,
       "Aktenliste sortiert nach Aktenbezeichnung",
       {Bezeichnung("Meier", "Schulz"), Bezeichnung("Zander", "Berg")}},
      {"RBLIST",
       1,
       "Aktenliste sortiert nach Aktenbezeichnung",
       {Bezeichnung("Mustermann-Beispiel", "Gegner"), Bezeichnung("Müller Hans", "Abel")}},
  };
  for (const Case& c : cases) {
    kvi::ProductId() = c.variante;
    const Auswahl a = Lauf(buero_.Db(), c.liste, "", {});
    EXPECT_EQ(a.reiter, std::vector<std::string>{c.reiter}) << c.liste;
    EXPECT_EQ(ErsteSpalten(a.starts.at(0)), c.erste) << c.liste << " " << c.variante;
  }
  kvi::ProductId() = 8;
  const Auswahl b = Lauf(buero_.Db(), "RBLIST", "", {});
  EXPECT_EQ(b.starts.at(0).at(0),
            Bezeichnung("Meier", "Schulz") + "\t1/04\t01.02.2004\t          ");
  EXPECT_EQ(Terme(b), std::vector<std::string>{"2 D_AKTENKE -1 1 \"A\" 0"});
  EXPECT_EQ(Terme(Lauf(buero_.Db(), "RMLIST", "", {})), std::vector<std::string>{"5  0 0 \"\" 0"});
}

TEST_F(FilePages, CaseFileStartKeyAndResult) {
  const std::string lang(45, 'N');
  struct Case {
    const char* liste;
    std::string eingabe;
    std::string key;
    int zeile;
    std::string ergebnis;
  };
  const Case cases[] = {
      // A name followed by a first name starts at the name alone.
      {"RMLIST", "Meier Hans", "Meier", 1, "Meier-Ost"},
      {"RMLIST", " Meier", "", 0, "Meier"},
      // A key longer than the index is cut to its length less one.
      {"RMLIST", lang, lang.substr(0, 39), 0, "Zander"},
      // The client's rubrum of the designation, at most 20 characters (before this was mended
      // the opponent's first letter stood behind it, "Mustermann-BeispielG").
      {"RBLIST", "Must", "Must", 0, "Mustermann-Beispiel"},
  };
  for (const Case& c : cases) {
    const Auswahl a =
        Lauf(buero_.Db(), c.liste, "",
             {Type(212, c.eingabe), Click(100), kvi::Select(101, {c.zeile}), Click(1)});
    EXPECT_EQ(a.startKey, c.key) << c.eingabe;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.eingabe;
  }
}

TEST_F(FilePages, ArchivedFilesOfOneMarkerAndYear) {
  struct Case {
    std::string startText;
    std::string nachher;  // the host's text: the archive number alone
    std::string key;
    std::vector<std::string> nummern;
  };
  const Case cases[] = {
      {"A2004   12", "   12", "A2004   12", {"   12", "  100"}},
      {"A2004     ", "     ", "A2004     ", {"   12", "  100"}},
      // A shorter text reads blanks where it ends and writes no more than it held.
      {"A20", "   ", "A20       ", {}},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), "ABNRLIST", c.startText, {});
    EXPECT_EQ(a.startText, c.nachher) << c.startText;
    EXPECT_EQ(a.startKey, c.key) << c.startText;
    EXPECT_EQ(ErsteSpalten(a.starts.at(0)), c.nummern) << c.startText;
  }
  // A typed number goes right-aligned behind marker and year.
  const Auswahl a = Lauf(buero_.Db(), "ABNRLIST", "A2004   12",
                         {Type(212, "100"), Click(100), kvi::DoubleClick(101, 0)});
  EXPECT_EQ(a.startKey, "A2004  100");
  EXPECT_EQ(Ergebnis(a), "  100");
  EXPECT_EQ(Terme(a),
            (std::vector<std::string>{"2 D_ABAKTKE 1 1 \"A\" 1", "2 D_ABLAJAHR 4 1 \"2004\" 1",
                                      "2 D_ABKRUB1 -1 4 \"Akte reaktiviert    \" 0"}));
}

// Both tabs of the archive register read the marker and year of the host's text; the number tab
// starts at marker, year and the right-aligned number, the file-reference tab at the typed
// reference, and its result is the archive number.
TEST_F(FilePages, ArchiveRegisterTabs) {
  const Auswahl a =
      Lauf(buero_.Db(), "AB", "A2004   12",
           {kvi::ChooseTab(102, 1), Type(212, "5/"), Click(100), kvi::DoubleClick(101, 0)});
  EXPECT_EQ(a.reiter, (std::vector<std::string>{"Ablagenummer", "Aktenzeichen"}));
  ASSERT_EQ(a.starts.size(), 3u);
  EXPECT_EQ(ErsteSpalten(a.starts[0]),
            (std::vector<std::string>{"   12", "   13", "  100", "    1"}));
  EXPECT_EQ(a.starts[0][0], "   12\t1/04\tMeier\tSchulz\t03.03.2005\t2004");
  EXPECT_EQ(ErsteSpalten(a.starts[1]), (std::vector<std::string>{"", "1/04", "5/04", "9/05"}));
  EXPECT_EQ(ErsteSpalten(a.starts[2]), (std::vector<std::string>{"5/04", "9/05"}));
  EXPECT_EQ(a.startKey, "5/");
  EXPECT_EQ(Ergebnis(a), "  100");
  // Restored before the second tab, which empties it in turn.
  EXPECT_EQ(a.startText, "");

  struct Case {
    std::string startText;
    std::string eingabe;
    std::string key;
  };
  const Case cases[] = {
      {"A2004   12", "", "A2004     "},  // an empty edit: five blanks
      {"A2004   12", "7", "A2004    7"},
      {"A2004   12", "12   xyz", "A2004   12"},  // the first five characters count
      {"A2004", "", "A2004     "},
      {"A", "3", "A        3"},  // a short text reads blanks
  };
  for (const Case& c : cases) {
    const Auswahl b = Lauf(buero_.Db(), "AB", c.startText, {Type(212, c.eingabe), Click(100)});
    EXPECT_EQ(b.startKey, c.key) << c.startText << " " << c.eingabe;
    EXPECT_EQ(Terme(b), std::vector<std::string>{"2 D_ABAKTKE -1 1 \"A\" 0"});
  }
}

}  // namespace
