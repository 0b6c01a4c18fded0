// The accident record and the small functions of the accident masks: the work file of a read,
// names with a path refused, the history entry of an account, the invoice number with a set
// clock, and the records of a file deleted as one step.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"
#include "winapi/clock.h"
#include "winapi/services.h"

using namespace unfall_test;

namespace {

TEST(KaViUnfUnfallSpeich, ReadsTheAccidentIntoAWorkFile) {
  UnfallBuero b;
  kvi::ServiceScript::Instance().Clear();
  b.Long(1, -1);
  b.Text(2, "Brief.doc", 40);
  b.Long(3, 815);
  b.Text(4, "K", 2);
  b.Text(6, "", 80);
  EXPECT_EQ(KaViUnfUnfallSpeich(b.Mask(), 0, "1,2,3,4,5,6"), 0);
  EXPECT_EQ(b.LongOf(1), 0);
  EXPECT_EQ(b.TextOf(6), "C:\\\\TEMP\\\\UNF815_1.TMP");  // backslashes doubled
  EXPECT_EQ(b.Office().Read("TEMP/UNF815_1.TMP"),
            "Unfall K 815\r\nDatei \\DATA\\BENUTZER\\ADMIN\\Brief.doc\r\n");
  // A second read writes a file of its own.
  EXPECT_EQ(KaViUnfUnfallSpeich(b.Mask(), 0, "1,2,3,4,5,6"), 0);
  EXPECT_EQ(b.TextOf(6), "C:\\\\TEMP\\\\UNF815_2.TMP");

  // A status of the read: written, and no work file: the one of the read before does not stand.
  kvi::ServiceScript::Instance().Answer("CKVI_Accident::ReadAccident", {{"status", "4"}});
  EXPECT_EQ(KaViUnfUnfallSpeich(b.Mask(), 0, "1,2,3,4,5,6"), 0);
  EXPECT_EQ(b.LongOf(1), 4);
  EXPECT_EQ(b.TextOf(6), "");

  // A name with a path reads nothing.
  for (const char* name : {"..\\x.doc", "C:\\x.doc", "a/b.doc", ""}) {
    b.Text(2, name, 40);
    b.Text(6, "alt", 80);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(KaViUnfUnfallSpeich(b.Mask(), 0, "1,2,3,4,5,6"), 0) << name;
    EXPECT_EQ(b.LongOf(1), 12) << name;
    EXPECT_EQ(b.TextOf(6), "") << name;
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << name;
  }
  kvi::ServiceScript::Instance().Clear();
}

TEST(KaViUnfGetHistoryWithAccount, TheFirstEntryOfTheAccount) {
  UnfallBuero b(Buero() +
                "table HISTORY\n"
                "D_HI_AUTO=5 D_HI_ACCOUNTNO=4711 D_HI_ST_AUTO=2\n"
                "D_HI_AUTO=9 D_HI_ACCOUNTNO=4711 D_HI_ST_AUTO=1\n"
                "D_HI_AUTO=12 D_HI_ACCOUNTNO=4713 D_HI_ST_AUTO=1\n");
  struct Case {
    const char* konto;
    long eintrag;
  } cases[] = {{"4711", 9}, {"4712", 0}, {"4713", 12}, {"9", 0}};
  for (const Case& c : cases) {
    b.Text(1, c.konto, 11);
    b.Long(2, -1);
    EXPECT_EQ(KaViUnfGetHistoryWithAccount(b.Mask(), 0, "1,2"), 0) << c.konto;
    EXPECT_EQ(b.LongOf(2), c.eintrag) << c.konto;
  }
}

// A history entry that can not be read is no account without entries: reported with its cause,
// the field unchanged.
TEST(KaViUnfGetHistoryWithAccount, AHistoryThatCanNotBeReadChangesNothing) {
  UnfallBuero b(Buero() + "table HISTORY\nD_HI_AUTO=5 D_HI_ACCOUNTNO=4711 D_HI_ST_AUTO=2\n");
  BeschaedigterSatz satz(b.Office().Root(), "HISTORY", 1);
  b.Text(1, "4711", 11);
  b.Long(2, -1);
  EXPECT_EQ(KaViUnfGetHistoryWithAccount(b.Mask(), 0, "1,2"), 1000);
  EXPECT_EQ(b.LongOf(2), -1);
  EXPECT_EQ(Meldungen(), std::vector<int>{14237});
}

TEST(KaViUnfRechNr, InvoiceNumberOfThisYear) {
  namespace chr = std::chrono;
  kvi::SetClock(kvi::LocalTime{chr::local_days{chr::year{2024} / 3 / 5}});
  struct Case {
    const char* modus;
    const char* text;
    int ergebnis;
    std::string neu;
  } cases[] = {
      {"2", "123", 0, "0000123/24"},
      {"2", "9999999", 0, "9999999/24"},
      {"1", "123", 0, "123"},
      {"0", "123", 0, "123"},
      {"2", "12345678", 1000, "12345678"},  // more than 7 digits
      {"2", "-5", 1000, "-5"},
      {"2", "12a", 1000, "12a"},
      // Its own result read back: a repeat writes the same number; only that form is read so.
      {"2", "0000123/24", 0, "0000123/24"},
      {"2", "0000123/19", 0, "0000123/24"},
      {"2", "000123/24", 1000, "000123/24"},
      {"2", "0000123-24", 1000, "0000123-24"},
      {"2", "0000123/2x", 1000, "0000123/2x"},
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    b.Text(1, c.text, 10);
    const std::string args = std::string(c.modus) + ",1";
    EXPECT_EQ(KaViUnfRechNr(b.Mask(), 0, args.c_str()), c.ergebnis) << c.text;
    EXPECT_EQ(b.TextOf(1), c.neu) << c.text;
  }
  kvi::ResetClock();
}

const char* kPositionen = R"(table UNFPOS
D_UP_AKTE=7 D_UP_ART=Werkstatt
D_UP_AKTE=8 D_UP_ART=Werkstatt
D_UP_AKTE=9 D_UP_ART=Gutachter
D_UP_AKTE=8 D_UP_ART=Gutachter
D_UP_AKTE=8 D_UP_ART=Mandant
)";

TEST(KaViUnfDelAllRecords, DeletesExactlyTheRecordsOfTheFile) {
  UnfallBuero b(Buero() + kPositionen);
  b.Long(1, 8);
  EXPECT_EQ(KaViUnfDelAllRecords(b.Mask(), 0, "1,UNFPOS,UNFPOSSA,1"), 0);
  EXPECT_EQ(b.Office().Dump("UNFPOS"),
            "D_UP_NR=1 D_UP_AKTE=7 D_UP_ART=Werkstatt D_UP_BETRAG=\"\"\n"
            "D_UP_NR=3 D_UP_AKTE=9 D_UP_ART=Gutachter D_UP_BETRAG=\"\"\n");
  // A table or key the database does not give: 1000, nothing deleted.
  for (const char* args : {"1,UNFPOX,UNFPOSSA,1", "1,UNFPOS,UNFPOSSA,5"}) {
    b.Long(1, 7);
    EXPECT_EQ(KaViUnfDelAllRecords(b.Mask(), 0, args), 1000) << args;
  }
  EXPECT_NE(b.Office().Dump("UNFPOS").find("D_UP_AKTE=7"), std::string::npos);
}

// Each delete of the step fails in turn: the failure is reported and the table is as before.
TEST(KaViUnfDelAllRecords, AFailedDeleteUndoesTheStep) {
  for (int at = 1; at <= 3; ++at) {
    UnfallBuero b(Buero() + kPositionen);
    const std::string vorher = b.Office().Dump("UNFPOS");
    b.Db()->Engine().TestFaults().FailRecord(ISAM_DELETE, "UNFPOS", ISAM_DISK_FULL, at);
    b.Long(1, 8);
    EXPECT_EQ(KaViUnfDelAllRecords(b.Mask(), 0, "1,UNFPOS,UNFPOSSA,1"), 1000) << at;
    EXPECT_EQ(b.Office().Dump("UNFPOS"), vorher) << at;
    EXPECT_EQ(Meldungen(), std::vector<int>{21003}) << at;
    b.Db()->Engine().TestFaults().Clear();
  }
}

// A record of the file that can not be read stops the step: reported with its cause, the
// records deleted before it back in the table, 1000.
TEST(KaViUnfDelAllRecords, AReadErrorUndoesTheStep) {
  for (int beschaedigt : {2, 5}) {
    UnfallBuero b(Buero() + kPositionen);
    const std::string vorher = b.Office().Dump("UNFPOS");
    b.Long(1, 8);
    {
      BeschaedigterSatz satz(b.Office().Root(), "UNFPOS", beschaedigt);
      EXPECT_EQ(KaViUnfDelAllRecords(b.Mask(), 0, "1,UNFPOS,UNFPOSSA,1"), 1000) << beschaedigt;
    }
    EXPECT_EQ(b.Office().Dump("UNFPOS"), vorher) << beschaedigt;
    EXPECT_EQ(Meldungen(), std::vector<int>{14237}) << beschaedigt;
  }
}

TEST(KaViUnfDelDatei, DeletesAPlainNameOfTheUsersFolder) {
  UnfallBuero b;
  b.Office().Put("DATA/BENUTZER/ADMIN/brief.txt", "x");
  b.Office().Put("DATA/BENUTZER/andere.txt", "y");
  b.Text(1, "brief.txt", 40);
  EXPECT_EQ(KaViUnfDelDatei(b.Mask(), 0, "1"), 0);
  EXPECT_FALSE(std::filesystem::exists(b.Office().Root() / "DATA/BENUTZER/ADMIN/brief.txt"));
  // Missing: no error. With a path: nothing deleted.
  EXPECT_EQ(KaViUnfDelDatei(b.Mask(), 0, "1"), 0);
  b.Text(1, "..\\andere.txt", 40);
  EXPECT_EQ(KaViUnfDelDatei(b.Mask(), 0, "1"), 0);
  EXPECT_EQ(b.Office().Read("DATA/BENUTZER/andere.txt"), "y");
  EXPECT_TRUE(Meldungen().empty() && Boxen().empty());
}

TEST(KaViUnfInKette, DoesNothing) {
  UnfallBuero b;
  b.Long(1, 5);
  EXPECT_EQ(KaViUnfInKette(b.Mask(), 0, "1"), 0);
  EXPECT_EQ(b.LongOf(1), 5);
}

}  // namespace
