// The attachment files' name rule, line layout, writer and reader.
#include "enforce32/attachment/attachment_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "officecore3/testing.h"

namespace {

namespace anlage = kvi::zv::anlage;

// A line of the file on disk, and a bare line end.
std::string L(const std::string& text = "") {
  // Gives 81 bytes: 78 characters and CR CR LF. The text must not exceed 78 characters, because
  // the unsigned subtraction would wrap to a huge blank count.
  return text + std::string(78 - text.size(), ' ') + "\r\r\n";
}

// Where the part of an earlier run of the claim writer begins: in front of its first heading,
// with the lines the writer puts before that heading; the parties' closing blank line stays.
TEST(Forderungsteil, TheEarlierRunBeginsBeforeItsFirstHeading) {
  const std::string kopf = L("ZU AKTE 1234/05") + L() + L();
  const std::string partei = L("     ANTRAGSTELLER") + L() + L("1") + L("Anna Berg") + L();
  struct Case {
    const char* name;
    std::string lauf;  // what the earlier run wrote behind header and party
  };
  // The lead-ins differ: no line, a bare line end, a full blank line, or both. In the postal-code
  // case two blank lines meet, the first from the party and the second from the run, so only the
  // second may count as the run's.
  const std::vector<Case> cases = {
      {"Anspruch", L(std::string(30, ' ') + "BEZEICHNUNG DES ANSPRUCHS") + L("Z1  17 Miete")},
      {"Anspruch nach Zeilenende",
       "\r\r\n" + L(std::string(30, ' ') + "BEZEICHNUNG DES ANSPRUCHS") + L()},
      {"Postleitzahlen",
       L() + L("PLZ    ORT als ZUSATZ bei KATALOG 19,20,90  AUSL.KZ") + L("10115   Berlin")},
      {"Zinsen", "\r\r\n" + L() + L(std::string(30, ' ') + "BEZEICHNUNG DER ZINSEN") +
                     L("Z1           5,00")},
  };
  for (const Case& c : cases) {
    const std::string datei = kopf + partei + c.lauf;
    // Header (3 lines) and party (5 lines) make 8 lines of 81 bytes, so the expected offset is 648
    // whatever the run put before its heading.
    EXPECT_EQ(anlage::ForderungsteilAnfang(datei), (kopf + partei).size()) << c.name;
  }
  EXPECT_EQ(anlage::ForderungsteilAnfang(kopf + partei), std::nullopt);
}

TEST(AnlageName, SixCharactersOfTheFileNumber) {
  // "12345/0" keeps 2345 and 0. "2024/0/1" is split at its first slash only, so the second one
  // stays in the result; replacing such characters is left to DateiName.
  struct Case {
    const char* aktenzeichen;
    const char* teil;
  } const cases[] = {
      {"1234/05", "123405"},      {"/05", "05"},          {"1/05", "105"},
      {"12/05", "1205"},          {"123/05", "12305"},    {"12345/0", "23450"},
      {"000123456789", "456789"}, {"123", "123"},         {"", ""},
      {"AB-12.3 4", "12.3 4"},    {"2024/0/1", "20240/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(anlage::AktenzeichenImNamen(c.aktenzeichen), c.teil) << c.aktenzeichen;
}

TEST(AnlageName, OnlyLettersAndDigitsReachTheName) {
  kvi::testing::TestOffice office;
  // In the second case the last six characters "-3.4 5" become "_3_4_5" behind account "1". In the
  // third the backslash of the account and the dots and backslashes of the number all become
  // underscores, which keeps the path in the folder.
  struct Case {
    const char* konto;
    const char* aktenzeichen;
    const char* name;
  } const cases[] = {
      {"01", "1234/05", "\\DATA\\MAHNANL\\MB01123405.ANL"},
      {"1", "12-3.4 5", "\\DATA\\MAHNANL\\MB1_3_4_5.ANL"},
      {"0\\", "..\\..\\x", "\\DATA\\MAHNANL\\MB0______x.ANL"},
      {"", "99/1", "\\DATA\\MAHNANL\\MB991.ANL"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(anlage::DateiName("MB", c.konto, c.aktenzeichen, anlage::kAnlage), c.name)
        << c.aktenzeichen;
  EXPECT_TRUE(anlage::NamensteilGueltig("MBanl2"));
  EXPECT_TRUE(anlage::NamensteilGueltig(""));
  // A literal name part is refused, not rewritten, so even the underscore that the rule puts in
  // for other characters is not accepted here.
  for (const char* teil : {"..", "a\\b", "M B", "M/B", "X_"})
    EXPECT_FALSE(anlage::NamensteilGueltig(teil)) << teil;
}

TEST(AnlageZeile, ColumnsCutsAndLineBreaksInTexts) {
  anlage::Zeile z;
  // The explicit length 15 keeps the NUL inside the string, so the cut at the first NUL is really
  // tested. CR and LF become two blanks, the text ends before column 14, and of the twelve digits
  // from column 70 only eight fit.
  z.Setzen(0, "Z1").Setzen(4, std::string("Anna\r\nBerg\0Rest", 15), 30).Setzen(70, "123456789012");
  EXPECT_EQ(z.Text(), "Z1  Anna  Berg" + std::string(56, ' ') + "12345678");
  EXPECT_EQ(z.Text().size(), 78u);
  EXPECT_EQ(anlage::KopfZeile(std::string("12/34\0\0", 7), "01").Text(),
            "ZU AKTE 12/34" + std::string(12, ' ') + "FORDERUNGSKONTO  01" + std::string(34, ' '));
}

TEST(AnlageDatei, WriterAndReaderAgreeOnEveryLineEnd) {
  kvi::testing::TestOffice office;
  const std::string name = "\\DATA\\MAHNANL\\MB01123405.ANL";
  {
    auto datei = anlage::Schreiber::Oeffnen(name);
    ASSERT_NE(datei, nullptr);
    EXPECT_FALSE(datei->HatKopf());
    datei->KopfWennNoetig("1234/05", "01");
    datei->Schreiben(anlage::Zeile().Setzen(5, "ANTRAGSTELLER"));
    datei->Zeilenende();
  }
  const std::string blank(78, ' ');
  const std::string kopf = anlage::KopfZeile("1234/05", "01").Text();
  const std::string zeile = anlage::Zeile().Setzen(5, "ANTRAGSTELLER").Text();
  EXPECT_EQ(office.Read("DATA/MAHNANL/MB01123405.ANL"),
            kopf + "\r\r\n" + blank + "\r\r\n" + blank + "\r\r\n" + zeile + "\r\r\n\r\r\n");
  {
    auto datei = anlage::Schreiber::Oeffnen(name);
    ASSERT_NE(datei, nullptr);
    EXPECT_TRUE(datei->HatKopf());
    datei->KopfWennNoetig("1234/05", "01");  // not a second time
  }
  // Four full lines of 81 bytes and one bare line end of 3 make 327; a repeated header with its
  // two blank lines would add 243.
  EXPECT_EQ(office.Read("DATA/MAHNANL/MB01123405.ANL").size(), 5u * 81 - 78);

  for (const char* ende : {"\r\r\n", "\r\n", "\n"}) {
    office.Put("DATA/MAHNANL/X.ANL", kopf + ende + zeile + ende + "kurz" + ende);
    auto leser = anlage::Leser::Oeffnen("\\DATA\\MAHNANL\\X.ANL");
    ASSERT_NE(leser, nullptr);
    std::string gelesen;
    // Block and Zeile share one read position. They can be mixed here because the first line is
    // full, so the 79 characters of the block end exactly behind its LF.
    ASSERT_TRUE(leser->Block(gelesen));
    EXPECT_EQ(gelesen, kopf + "\n");
    ASSERT_TRUE(leser->Zeile(gelesen));
    EXPECT_EQ(gelesen, zeile);
    ASSERT_TRUE(leser->Zeile(gelesen));
    EXPECT_EQ(gelesen, "kurz" + std::string(74, ' '));
    EXPECT_FALSE(leser->Zeile(gelesen));
  }
  EXPECT_EQ(anlage::Leser::Oeffnen("\\DATA\\MAHNANL\\FEHLT.ANL"), nullptr);
}

TEST(AnlageDatei, AClaimSectionOfAnEarlierRunIsFound) {
  kvi::testing::TestOffice office;
  const std::string kopf = anlage::KopfZeile("1", "01").Text() + "\r\r\n";
  // The two negative cases hold a different word at column 5, and the heading word at column 1
  // instead of 30.
  struct Case {
    std::string zeile;
    bool forderungsteil;
  } const cases[] = {
      {std::string(30, ' ') + "BEZEICHNUNG DES ANSPRUCHS", true},
      {"Z1   SONSTIGER ANSPRUCH", true},
      {"PLZ    ORT als ZUSATZ bei KATALOG 19,20,90  AUSL.KZ", true},
      {"VERTRAGSART als ZUSATZ bei KATALOG 28", true},
      {"TAG der ABTRETUNG:  01.02.2024", true},
      {"VERTRAGSDATUM:", true},
      {"     ANTRAGSGEGNER", false},
      {" BEZEICHNUNG", false},
  };
  for (const Case& c : cases) {
    office.Put("DATA/MAHNANL/A.ANL", kopf + c.zeile + "\r\r\n");
    auto datei = anlage::Schreiber::Oeffnen("\\DATA\\MAHNANL\\A.ANL");
    ASSERT_NE(datei, nullptr);
    EXPECT_TRUE(datei->HatKopf());
    EXPECT_EQ(datei->HatForderungsteil(), c.forderungsteil) << c.zeile;
  }
}

}  // namespace
