/*
 * Checks the shared record look-ups against small in-memory descriptions of office tables, and the
 * journal record that EinzelkostenEintragen writes. Each case builds a TestOffice from a fixture
 * text, and the look-ups that need a window get a CKVI_Window on that office's database. The
 * expected values depend on the fixture rows and on their key order, so a changed row can move the
 * answer of several cases at once. Output buffers are preset with marker values, which shows what
 * a call left alone as well as what it wrote.
 */
#include "feecalc32/records/record_lookups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feecalc32/sheet/share_lines.h"
#include "feecalc32/testing/office_testing.h"
#include "isamdb/damage_testing.h"
#include "officecore3/officecore3.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::TestOffice;

namespace {

TEST(JahrhundertBestimmen, PivotOfTheOffice) {
  struct Case {
    const char* office;  // fixture of the office record, "" none
    const char* jahr;
    const char* expected;
  };
  // The pivot is the office value minus 2000, and only years above it belong to 19xx. 2030 gives
  // 30, so 45 becomes 1945 while 30 itself becomes 2030. 1999 gives -1, which falls back to 50, so
  // 50 stays in 20xx and 51 goes to 1951. Without an office record the value reads as 0 and the
  // same fallback applies. "1907" shows that the century already present is overwritten, not
  // respected.
  const std::vector<Case> cases = {
      {"D_OF_SO_JAHR=2030", "  45", "1945"},
      {"D_OF_SO_JAHR=2030", "  30", "2030"},
      {"D_OF_SO_JAHR=1999", "  50", "2050"},
      {"D_OF_SO_JAHR=1999", "  51", "1951"},
      {"", "  51", "1951"},
      {"", "2050", "2050"},
      {"", "1907", "2007"},
  };
  for (const Case& c : cases) {
    TestOffice office(*c.office ? std::string("table BUERO\n") + c.office + "\n" : "");
    // The century is written into the text in place, so each case works on its own copy of the
    // literal.
    std::string jahr = c.jahr;
    // An empty Einwand means that the year was accepted.
    EXPECT_FALSE(JahrhundertBestimmen(jahr.data(), office.Db()));
    EXPECT_EQ(c.expected, jahr) << c.office << " " << c.jahr;
  }
}

TEST(JahrhundertBestimmen, YearThatIsNotTwoDigitsIsRefused) {
  TestOffice office("");
  // A blank or a sign next to a digit must not pass as a number: "   7" has the year characters "
  // 7", and "  -1" has "-1".
  for (const char* falsch : {"  ab", "  2 ", "   7", "  -1"}) {
    std::string jahr = falsch;
    const Einwand e = JahrhundertBestimmen(jahr.data(), office.Db());
    ASSERT_TRUE(e) << falsch;
    EXPECT_EQ(Mangel::kKeineZahl, e->mangel) << falsch;
    EXPECT_EQ(falsch, jahr) << "the year stays as it was";
  }
}

TEST(RechNr2000Bilden, FourDigitYearWithoutNul) {
  TestOffice office("");
  // Two bytes more than the 12 that are written: the x characters behind them prove that neither a
  // NUL nor anything else lands there.
  char lang[14];
  std::memset(lang, 'x', sizeof lang);
  RechNr2000Bilden("0001234/07", lang, office.Db());
  EXPECT_EQ("0001234/2007xx", std::string(lang, sizeof lang));
  // 99 lies above the fallback pivot of 50, hence 1999.
  RechNr2000Bilden("0000001/99", lang, office.Db());
  EXPECT_EQ("0000001/1999", std::string(lang, 12));
}

// The rows ascend by file, client and party, the order in which the greater-or-equal read meets
// them. A key without an exact match therefore lands on the next row, and the look-up has to
// compare the numbers itself.
const char* kLinks =
    "table CMCATOAD\n"
    "D_CMCTA_AUTO=11 D_CMCTA_AZ_AUTO=100 D_CMCTA_M2_AUTO=7 D_CMCTA_M2PA_AUTO=0\n"
    "D_CMCTA_AUTO=12 D_CMCTA_AZ_AUTO=100 D_CMCTA_M2_AUTO=8 D_CMCTA_M2PA_AUTO=55\n"
    "D_CMCTA_AUTO=13 D_CMCTA_AZ_AUTO=100 D_CMCTA_M2_AUTO=9 D_CMCTA_M2PA_AUTO=66\n"
    "D_CMCTA_AUTO=14 D_CMCTA_AZ_AUTO=101 D_CMCTA_M2_AUTO=9 D_CMCTA_M2PA_AUTO=66\n";

TEST(AdressVerknuepfungSuchen, Links) {
  TestOffice office(kLinks);
  CKVI_Window mask(office.Db());
  struct Case {
    const char* name;
    uint32_t akte, mandant, beteiligter;
    uint32_t expected;
  };
  // The misses each land on a different neighbour: 100/8/50 on link 12, whose party is 55;
  // 100/9/67 on link 14 of file 101; 100/6/0 on link 11 of client 7. File 200 lies behind the last
  // row and ends the read without a record.
  const std::vector<Case> cases = {
      {"no party, link without party: the client", 100, 7, 0, 7},
      {"no party: the linked party", 100, 8, 0, 55},
      {"party given and matching: the link's own number", 100, 9, 66, 13},
      {"party given, next link belongs to another party", 100, 8, 50, 0},
      {"party given, next link is another file", 100, 9, 67, 0},
      {"no party, next link is another client", 100, 6, 0, 0},
      {"behind the last link", 200, 1, 0, 0},
  };
  for (const Case& c : cases) {
    // The look-up only ever sets the flag and does not clear it, so it starts as false for each
    // case.
    bool gescheitert = false;
    EXPECT_EQ(c.expected,
              AdressVerknuepfungSuchen(&mask, c.akte, c.mandant, c.beteiligter, &gescheitert))
        << c.name;
    EXPECT_FALSE(gescheitert) << c.name;
  }
}

// A link table that can not be read is no "no link": the failure is shown and the caller told,
// so that a cancellation does not tax the invoice by the debtor's nation on a guess.
TEST(AdressVerknuepfungSuchen, ALinkThatCanNotBeReadIsShown) {
  TestOffice office(kLinks);
  isam::testing::SatzKuerzen(office.Root(), "DATA", "CMCATOAD");
  CKVI_Window mask(office.Db());
  // Emptied before the call, so that the comparison below sees only the box of this look-up.
  Journal::Instance().Clear();
  bool gescheitert = false;
  EXPECT_EQ(0u, AdressVerknuepfungSuchen(&mask, 100, 8, 0, &gescheitert));
  EXPECT_TRUE(gescheitert);
  EXPECT_EQ(std::vector<std::string>{"Box [Datenbankfehler] Die Tabelle CMCATOAD kann nicht "
                                     "gelesen werden (D_CMCTA_M2PA_AUTO).\nFehlerstatus: 2 -> OK"},
            Journal::Instance().Lines());
}

// File 100 has links to two insurers (42: link 5, 43: link 7), file 200 one without a claim
// number, file 500 one that names no insurer.
const char* kInsurers =
    "table CMTOGDV\n"
    "D_CMGDV_AUTO=5 D_CMGDV_AZ_AUTO=100 D_CMGDV_M2_AUTO=42 D_CMGDV_VUNR=12345 "
    "D_CMGDV_SCHADNR=S-1\n"
    "D_CMGDV_AUTO=6 D_CMGDV_AZ_AUTO=200 D_CMGDV_M2_AUTO=42 D_CMGDV_VUNR=777 D_CMGDV_SCHADNR=\"\"\n"
    "D_CMGDV_AUTO=7 D_CMGDV_AZ_AUTO=100 D_CMGDV_M2_AUTO=43 D_CMGDV_VUNR=999 D_CMGDV_SCHADNR=S-2\n"
    "D_CMGDV_AUTO=8 D_CMGDV_AZ_AUTO=500 D_CMGDV_VUNR=888 D_CMGDV_SCHADNR=S-8\n"
    "table UNFALLS1\n"
    "D_UN_A_AZ=100 D_UN_A_REVE=42 D_UN_A_RSCHAD=U-1\n"
    "D_UN_A_AZ=200 D_UN_A_REVE=42 D_UN_A_RSCHAD=U-9\n"
    "D_UN_A_AZ=400 D_UN_A_REVE=42 D_UN_A_RSCHAD=U-4\n";

// The link of the insurer asked for, by its number where that is the insurer's; never another
// insurer's link (the index holds the file number alone: the file's first link answered).
TEST(VersichererSchadenLesen, TheInsurersOwnLinkThenTheAccidentRecord) {
  TestOffice office(kInsurers);
  CKVI_Window mask(office.Db());
  struct Case {
    const char* name;
    uint32_t akte, verknuepfung, versicherer;
    int status;
    const char* schaden;
    uint32_t verknuepfungAus;  // 99: unchanged
    const char* versichererText;
  };
  // The status is that of the last read, which is the accident record's whenever the links gave no
  // claim number. File 200 asked for insurer 43 thus returns 0 although nothing is written: the
  // accident record exists but names insurer 42. With number 5 and insurer 43, link 5 is passed
  // over as insurer 42's and the walk goes on to link 7.
  const std::vector<Case> cases = {
      {"link with claim number: accident record not read", 100, 5, 42, 0, "S-1", 5, "12345"},
      {"the second insurer of the file, by its number", 100, 7, 43, 0, "S-2", 7, "999"},
      {"the second insurer of the file, without a number", 100, 0, 43, 0, "S-2", 7, "999"},
      {"the first insurer's number for the second: the second's link", 100, 5, 43, 0, "S-2", 7,
       "999"},
      {"a number the file does not have: the insurer's link", 100, 9, 42, 0, "S-1", 5, "12345"},
      {"link without claim number: the accident record's", 200, 6, 42, 0, "U-9", 6, "777"},
      {"only another insurer's link, accident record of another", 200, 0, 43, 0, "", 99, "-"},
      {"a link naming no insurer, asked for by its number", 500, 8, 42, 0, "S-8", 8, "888"},
      {"a link naming no insurer is no insurer's without its number", 500, 0, 42,
       ISAM_KEY_NOT_FOUND, "", 99, "-"},
      {"no link, no accident record", 300, 1, 42, ISAM_KEY_NOT_FOUND, "", 99, "-"},
      {"no link, accident record of the file", 400, 1, 42, 0, "U-4", 99, "-"},
  };
  for (const Case& c : cases) {
    // Must be empty on entry, because the accident record is consulted only while the first
    // character is NUL.
    char schaden[31] = "";
    // "-" and 99 are values no fixture row holds, so they show when no link was taken.
    char versicherer[11] = "-";
    uint32_t aus = 99;
    EXPECT_EQ(c.status,
              VersichererSchadenLesen(&mask, c.akte, c.verknuepfung, c.versicherer, schaden,
                                      sizeof schaden, &aus, versicherer, sizeof versicherer))
        << c.name;
    EXPECT_STREQ(c.schaden, schaden) << c.name;
    EXPECT_EQ(c.verknuepfungAus, aus) << c.name;
    EXPECT_STREQ(c.versichererText, versicherer) << c.name;
  }
}

TEST(VersichererSchadenLesen, HonoursBufferSizes) {
  TestOffice office(kInsurers);
  CKVI_Window mask(office.Db());
  // Three bytes leave room for two characters and the NUL, so "S-1" is cut to "S-"; four bytes cut
  // "12345" to "123".
  char schaden[3] = "";
  char versicherer[4] = "";
  uint32_t aus = 0;
  EXPECT_EQ(0, VersichererSchadenLesen(&mask, 100, 5, 42, schaden, sizeof schaden, &aus,
                                       versicherer, sizeof versicherer));
  EXPECT_STREQ("S-", schaden);
  EXPECT_STREQ("123", versicherer);
  // No insurer text wanted.
  char schaden2[31] = "";
  // A null insurer text skips only that output; the claim number is still delivered.
  EXPECT_EQ(
      0, VersichererSchadenLesen(&mask, 100, 5, 42, schaden2, sizeof schaden2, &aus, nullptr, 0));
  EXPECT_STREQ("S-1", schaden2);
}

// The returned number must lead back to the written record, whose fields are then compared with
// the arguments.
TEST(EinzelkostenEintragen, InsertsJournalRecords) {
  TestOffice office("");
  CKVI_Window mask(office.Db());
  KVI_Datum datum;
  unsigned short tag = datum.KVI_DateToJulian(3, 5, 2024);
  long erste = EinzelkostenEintragen(&mask, 100, tag, 7, "Kopien Akte", 12, 2);
  long zweite = EinzelkostenEintragen(&mask, 100, tag, 7, "Farbkopien", 3, 4);
  EXPECT_GT(erste, 0);
  // Two entries of the same file and day get separate, ascending numbers.
  EXPECT_GT(zweite, erste);

  CKVI_ClassBase satz(office.Db(), "PKELE", "PKEINZEL");
  std::vector<char> key(16, '\0');
  // The index key begins with the record number's four bytes as they lie in memory; the rest of
  // the buffer stays zero.
  std::memcpy(key.data(), &erste, 4);
  ASSERT_EQ(0, satz.DoRecord(key.data(), "I_PKAUTO", ISAM_GET_EQUAL));
  char text[64] = {};
  long zahl = 0;
  unsigned short tagGelesen = 0;
  satz.GetStrField(text, "D_PKKEN", sizeof text);
  EXPECT_STREQ("A", text);
  satz.GetStrField(text, "D_PKABG", sizeof text);
  EXPECT_STREQ("0", text);
  satz.GetStrField(text, "D_PKKOM", sizeof text);
  // Trailing blanks of the text field are removed before the comparison.
  Strip(text);
  EXPECT_STREQ("Kopien Akte", text);
  satz.GetLongField(&zahl, "D_PKAZ");
  EXPECT_EQ(100, zahl);
  satz.GetLongField(&zahl, "D_PKMD2");
  EXPECT_EQ(7, zahl);
  satz.GetLongField(&zahl, "D_PKANZ");
  EXPECT_EQ(12, zahl);
  satz.GetLongField(&zahl, "D_PKCATEGORY");
  EXPECT_EQ(2, zahl);
  satz.GetUShortField(&tagGelesen, "D_PKDAT");
  EXPECT_EQ(tag, tagGelesen);
  // No argument supplies this second date, and the record holds KVI_NO_DATE in it.
  satz.GetUShortField(&tagGelesen, "D_PKRDAT");
  EXPECT_EQ(KVI_NO_DATE, tagGelesen);
}

TEST(EinzelkostenEintragen, NoTableGivesZero) {
  // A database without a dictionary entry for the journal can not take the record.
  CKVI_Window mask(nullptr);
  // 0 can not be mistaken for a record number, since written records are expected to have numbers
  // above 0.
  EXPECT_EQ(0, EinzelkostenEintragen(&mask, 1, 0, 0, "", 1, 1));
}

}  // namespace
