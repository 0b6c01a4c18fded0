// The user profile UNFALL.INI after each mode, byte for byte, and the amount placeholders of a
// letter text.
#include <gtest/gtest.h>

#include <string>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"
#include "winapi/files.h"

using namespace unfall_test;

namespace {

const char* kProfil = "WINDOWS/UNFALL.INI";
const std::string kTexte =
    "[TEXTE]\r\nUFADO=\\DATA\\BENUTZER\\ADMIN\\UFADO\r\nPSCHADEN="
    "\\DATA\\BENUTZER\\ADMIN\\PSCHADEN\r\n"
    "ANZTEXTE=3\r\n";

// Pair fields 1 to 64 (text fields of 26 characters); field 1 also holds the number of texts.
struct Profil : UnfallBuero {
  Profil() {
    Long(1, 3);
    for (int f = 2; f <= 64; ++f) Text(f, "", 26);
  }
  int Aufruf(const char* modus) {
    std::string args = modus;
    for (int f = 1; f <= 64; ++f) args += "," + std::to_string(f);
    return KaViUnfU_Unfall_Profile(Mask(), 0, args.c_str());
  }
  std::string Datei() { return Office().Read(kProfil); }
};

TEST(KaViUnfU_Unfall_Profile, ModesWriteTheirSections) {
  Profil p;
  // Mode 0: the pair fields (1, 2) begin with the number field, which is no replacement text:
  // that pair is not written (the number of texts is no replacement). (3, 4) and (5, 6) repeat,
  // and (7, 8) is new. Every empty pair after them is "," once.
  p.Text(2, "Kfz", 26);
  p.Text(3, "Kfz", 26);
  p.Text(4, "Kraftfahrzeug", 26);
  p.Text(5, "Kfz", 26);
  p.Text(6, "Kraftfahrzeug", 26);
  p.Text(7, "PKW", 26);
  p.Text(8, "Personenkraftwagen", 26);
  EXPECT_EQ(p.Aufruf("0"), 0);
  EXPECT_EQ(p.Datei(), kTexte +
                           "[ERSETZ]\r\n0=Kfz,Kraftfahrzeug\r\n1=PKW,"
                           "Personenkraftwagen\r\n2=,\r\n");
  // Called again with the same pairs, the profile stays byte for byte: the keys start at "0".
  const std::string einmal = p.Datei();
  EXPECT_EQ(p.Aufruf("0"), 0);
  EXPECT_EQ(p.Datei(), einmal);
  // Mode 2, then mode 1: the marker is "1"; the pairs of the first call stay.
  EXPECT_NE(p.Aufruf("2"), 0);
  EXPECT_NE(p.Aufruf("1"), 0);
  EXPECT_EQ(p.Datei(), kTexte +
                           "[ERSETZ]\r\n0=Kfz,Kraftfahrzeug\r\n1=PKW,"
                           "Personenkraftwagen\r\n2=,\r\n[MERKER]\r\nERSETZ=1\r\n");
  // Another mode writes the texts only; the user's folder exists.
  p.Long(1, 5);
  EXPECT_EQ(p.Aufruf("7"), 0);
  EXPECT_NE(p.Datei().find("ANZTEXTE=5\r\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(p.Office().Root() / "DATA/BENUTZER/ADMIN"));
}

// A pair text holding a line end can not split the file: the line end becomes a blank.
TEST(KaViUnfU_Unfall_Profile, LineEndsInAPairStayInItsLine) {
  Profil p;
  p.Long(1, 0);
  p.Text(4, "A\r\n[MERKER]", 26);
  EXPECT_EQ(p.Aufruf("0"), 0);
  EXPECT_NE(p.Datei().find("[ERSETZ]\r\n0=,A  [MERKER]\r\n1=,\r\n"), std::string::npos)
      << p.Datei();
}

// A repeat is a whole equal pair: two pairs that differ only behind their 51st character (26
// characters, the comma and 26 more) are two pairs, each written; an equal one is skipped.
TEST(KaViUnfU_Unfall_Profile, ARepeatIsAWholeEqualPair) {
  struct Case {
    const char* name;
    const char* erster[2];
    const char* zweiter[2];
    std::string ersetz;
  };
  const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::vector<Case> cases = {
      {"am Ende verschieden",
       {abc, "Haftpflichtversicherung-01"},
       {abc, "Haftpflichtversicherung-02"},
       "0=ABCDEFGHIJKLMNOPQRSTUVWXYZ,Haftpflichtversicherung-01\r\n"
       "1=ABCDEFGHIJKLMNOPQRSTUVWXYZ,Haftpflichtversicherung-02\r\n2=,\r\n"},
      {"gleich",
       {abc, "Haftpflichtversicherung-01"},
       {abc, "Haftpflichtversicherung-01"},
       "0=ABCDEFGHIJKLMNOPQRSTUVWXYZ,Haftpflichtversicherung-01\r\n1=,\r\n"},
      {"vertauscht", {"Kfz", "PKW"}, {"PKW", "Kfz"}, "0=Kfz,PKW\r\n1=PKW,Kfz\r\n2=,\r\n"},
  };
  for (const Case& c : cases) {
    Profil p;
    p.Text(3, c.erster[0], 26);
    p.Text(4, c.erster[1], 26);
    p.Text(5, c.zweiter[0], 26);
    p.Text(6, c.zweiter[1], 26);
    EXPECT_EQ(p.Aufruf("0"), 0) << c.name;
    EXPECT_EQ(p.Datei(), kTexte + "[ERSETZ]\r\n" + c.ersetz) << c.name;
  }
}

// A profile that can not be written (its folder without the right to write) is said, naming
// the file, and nothing of it changes; every mode answers 0 as after a failed write.
TEST(KaViUnfU_Unfall_Profile, AFailedWriteIsSaid) {
  for (const char* modus : {"0", "1", "2", "7"}) {
    Profil p;
    p.Text(3, "Kfz", 26);
    p.Text(4, "Kraftfahrzeug", 26);
    EXPECT_EQ(p.Aufruf("1"), 1);
    const std::string vorher = p.Datei();
    kvi::MarkFolderReadOnly("\\WINDOWS");
    kvi::Journal::Instance().Clear();
    p.Long(1, 9);
    EXPECT_EQ(p.Aufruf(modus), 0) << modus;
    kvi::ClearFileMarks();
    EXPECT_EQ(p.Datei(), vorher) << modus;
    EXPECT_EQ(
        Boxen(),
        std::vector<std::string>{"Fehler: Das Benutzerprofil C:\\WINDOWS\\UNFALL.INI kann nicht "
                                 "geschrieben werden. Es wurde nichts geändert."})
        << modus;
  }
}

TEST(KaViUnfErsetz, PlaceholdersFilledAndCut) {
  struct Case {
    const char* text;
    double betrag;
    const char* l;
    int ergebnis;
    std::string neu;
  } cases[] = {
      // The first '*' the currency, every later one the amount, without blanks; cut to L - 1.
      {"Reparatur * * zzgl. *", 1234.5, "60", 0, "Reparatur EUR 1.234,50 zzgl. 1.234,50"},
      {"Reparatur * * zzgl. *", 1234.5, "20", 0, "Reparatur EUR 1.234"},
      {"ohne Platzhalter", 1, "10", 0, "ohne Plat"},
      // L above the field's length (40) counts as 41, the field and its terminator: a full field
      // keeps its last character, whatever larger L is passed.
      {"* ************", 1, "999", 0, "EUR 1,001,001,001,001,001,001,001,001,00"},
      {"1234567890123456789012345678901234567890", 1, "999", 0,
       "1234567890123456789012345678901234567890"},
      {"1234567890123456789012345678901234567890", 1, "41", 0,
       "1234567890123456789012345678901234567890"},
      {"1234567890123456789012345678901234567890", 1, "40", 0,
       "123456789012345678901234567890123456789"},
      {"Text *", 1, "0", 1000, "Text *"},
      {"Text *", 1, "-5", 1000, "Text *"},
      {"Text *", 2e9, "20", 1000, "Text *"},
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    b.Text(1, "EUR", 4);
    b.Double(2, c.betrag);
    b.Text(3, c.text, 40);
    const std::string args = std::string("1,2,3,") + c.l;
    EXPECT_EQ(KaViUnfErsetz(b.Mask(), 0, args.c_str()), c.ergebnis) << c.text << " " << c.l;
    EXPECT_EQ(b.TextOf(3), c.neu) << c.text << " " << c.l;
  }
}

}  // namespace
