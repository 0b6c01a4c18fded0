/*
 * Checks fixture loading and table dumps against a test engine, and the conversion between UTF-8
 * and Windows-1252. The engine tests load a text and read the tables back through DumpTable or
 * Walk, so they compare stored contents as well as status. Error cases compare the exact message
 * with its line number and then look for records left behind.
 */
#include "isamdb/fixture.h"

#include "isamdb/testing.h"

namespace isam::testing {
namespace {

using Values = std::vector<std::string>;

// Every field type in, the same text out.
TEST_F(EngineTest, FixtureAndDumpRoundTrip) {
  // The backslashes join three lines into one record. The unsigned fields get their largest
  // values, and the two doubles cover both notations: 1.234,5 with a thousands point and 0.25 with
  // a decimal point.
  Load(
      "# comment line\n"
      "table TNUM\n"
      "D_N_S1=-5 D_N_S2=-300 D_N_S4=100000 D_N_U1=255 D_N_U2=65535 D_N_U4=4294967295 \\\n"
      "  D_N_DAY=29.02.2000 D_N_DBL=1.234,5 D_N_DATE=31.12.1999 D_N_TIME=23:59:59,99 \\\n"
      "  D_N_TXT=\"a b\"\n"
      "D_N_DBL=0.25 D_N_TXT=ä\n");
  std::string dump;
  std::string error;
  ASSERT_TRUE(DumpTable(*engine_, "TNUM", "", &dump, &error)) << error;
  // Both doubles come back with a decimal comma and no thousands point. D_N_AUTO was not named,
  // yet holds 1 and 2; fields the second record left out show their cleared values, "-" for dates.
  EXPECT_EQ(dump,
            "D_N_AUTO=1 D_N_S1=-5 D_N_S2=-300 D_N_S4=100000 D_N_U1=255 D_N_U2=65535 "
            "D_N_U4=4294967295 D_N_DAY=29.02.2000 D_N_DBL=1234,5 D_N_DATE=31.12.1999 "
            "D_N_TIME=23:59:59,99 D_N_TXT=\"a b\"\n"
            "D_N_AUTO=2 D_N_S1=0 D_N_S2=0 D_N_S4=0 D_N_U1=0 D_N_U2=0 D_N_U4=0 D_N_DAY=- "
            "D_N_DBL=0,25 D_N_DATE=- D_N_TIME=00:00:00,00 D_N_TXT=ä\n");
  // The dump loads again as a fixture.
  ASSERT_EQ(engine_->Operate(ISAM_CREATE, "", "TNUM", nullptr, nullptr, nullptr, 0), ISAM_OK);
  // A dump holds record lines only, so the table line has to be put in front.
  Load("table TNUM\n" + dump);
  std::string again;
  ASSERT_TRUE(DumpTable(*engine_, "TNUM", "", &again, &error)) << error;
  EXPECT_EQ(again, dump);
}

// Without a path, fixtures and dumps use the table's home folder.
TEST_F(EngineTest, BookkeepingTablesInTheirHomeFolder) {
  Load("table TBOOK\nD_B_TEXT=booked\n");
  std::string dump;
  std::string error;
  ASSERT_TRUE(DumpTable(*engine_, "TBOOK", "", &dump, &error)) << error;
  EXPECT_EQ(dump, "D_B_AUTO=1 D_B_TEXT=booked\n");
  // Naming the folder finds the record that was loaded without a path, which shows where the home
  // folder lies.
  EXPECT_EQ(Walk("TBOOK", 0, "D_B_TEXT", false, "\\FIBU\\"), Values{"booked"});
  // TJOUR was not created here: a missing table is an error, not an empty dump.
  EXPECT_FALSE(DumpTable(*engine_, "TJOUR", "", &dump, &error));
  EXPECT_EQ(error, "Tabelle TJOUR nicht lesbar, Status 12");
}

TEST_F(EngineTest, FixtureChangesTheRecordOfAStoredUniqueKey) {
  // The third line names only the key, so it must leave "second" in place rather than blank it.
  Load("table TTEXT\nD_T_KEY=A D_T_VAL=first\nD_T_KEY=A D_T_VAL=second\nD_T_KEY=A\n");
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_VAL"), Values{"second"});
}

// A text of several lines: "<CR>" and "<LF>" are its line-end bytes.
TEST_F(EngineTest, FixtureTextWithLineEnds) {
  Load("table TTEXT\nD_T_KEY=A D_T_VAL=\"a b<CR><LF>c<CR><LF>\"\n");
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_VAL"), Values{"a b\r\nc\r\n"});
}

TEST_F(EngineTest, FixtureWithPathAndRecordKinds) {
  // The backslash before the closing quote is part of the path and does not escape the quote.
  Load("table TJOUR path \"\\FIBU\\GB0309\\\" record TJOURSA\nD_J_NR=3 D_J_TEXT=x\n");
  EXPECT_EQ(Walk("TJOUR", 0, "D_J_NR", false, "\\FIBU\\GB0309\\"), Values{"3"});
}

// A fixture with an error writes nothing at all.
TEST_F(EngineTest, FixtureErrors) {
  // A fixture text and the whole message it must produce.
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"table TTEXT\nD_T_KEY=B\nD_X=1\n", "Zeile 3: unbekanntes Feld D_X in TTEXTSA"},
      {"D_T_KEY=B\n", "Zeile 1: Datensatz vor der Zeile \"table\""},
      {"table NOSUCH\n", "Zeile 1: unbekannte Tabelle NOSUCH"},
      {"table TTEXT record NOSUCH\n", "Zeile 1: unbekannte Satzart NOSUCH"},
      {"table TNUM\nD_N_S1=128\n", "Zeile 2: Wert passt nicht zum Feld D_N_S1: 128"},
      {"table TNUM\nD_N_DAY=30.02.2000\n",
       "Zeile 2: Wert passt nicht zum Feld D_N_DAY: 30.02.2000"},
      {"table TTEXT\nD_T_KEY=\"B\n", "Zeile 2: Anführungszeichen nicht geschlossen"},
      {"table TTEXT\nD_T_KEY\n", "Zeile 2: FELD=WERT erwartet: D_T_KEY"},
      {"table TJOUR path \\DATA\\..\\..\\\nD_J_NR=1\n",
       "Zeile 1: Tabelle TJOUR nicht anzulegen, Status 12"},
  };
  // All cases share one engine, so a record left by one case would also fail the later ones.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadFixture(*engine_, c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), Values{}) << c.text;
  }
}

// UTF-8 text of a u8 literal (plain literals are compiled to Windows-1252).
std::string U8(const char8_t* text) {
  // Reading char8_t data through a char pointer is allowed and leaves the bytes unchanged.
  return reinterpret_cast<const char*>(text);
}

TEST(Cp1252, ConvertsBothWays) {
  struct Case {
    std::string utf8;
    std::string cp1252;
  };
  const Case cases[] = {
      {U8(u8"Gebühr für Schließung"),
       "Geb\xFChr f\xFCr Schlie\xDF"
       "ung"},
      {U8(u8"5 €"), "5 \x80"},
      {U8(u8"„Zitat“ – …"), "\x84Zitat\x93 \x96 \x85"},
      {U8(u8"ÄÖÜäöü"), "\xC4\xD6\xDC\xE4\xF6\xFC"},
  };
  // These pairs lose nothing, so they must match in both directions.
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
  }
  // One direction only: "?" cannot be turned back into the character it replaced, and text passed
  // through unchanged was not UTF-8 to begin with.
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
  EXPECT_EQ(Utf8ToCp1252("\xE6\xBC\xA2"), "?");       // a CJK character: not in the code page
  EXPECT_EQ(Utf8ToCp1252("Geb\xFChr"), "Geb\xFChr");  // already Windows-1252: unchanged
}

}  // namespace
}  // namespace isam::testing
