/*
 * Checks storing and deleting history documents against a test database, comparing the tables, the
 * stored contents and the journal with fixed expectations. The fixture sets the clock to a fixed
 * time so that dates and times come out the same on each run. Both tests also script a status to
 * show that a refused call changes nothing.
 */
#include "history32/history32.h"

#include <gtest/gtest.h>

#include <string>

#include "officecore3/testing.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

class History : public kvi::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // 10:30 is 37,800 seconds after midnight, which the time field holds in hundredths: the
    // 3780000 expected below.
    kvi::SetClock(
        kvi::LocalTime{std::chrono::local_days{std::chrono::year{2025} / std::chrono::March / 5} +
                       std::chrono::hours{10} + std::chrono::minutes{30}});
  }
  void TearDown() override {
    ServiceTest::TearDown();
    kvi::ResetClock();
  }
};

TEST_F(History, AFileBecomesAHistoryDocument) {
  office_.Put("TEMP/body.txt", "Sehr geehrte Damen und Herren,\r\n");
  // Starts at a value the call would not give, so that the 1 below shows it was written.
  int32_t history = 9;
  int32_t number = KVI_WriteHistoDocSilent(nullptr, 0, office_.Db(), "\\TEMP\\body.txt", 13,
                                           &history, 5, 7, "", 0);
  ASSERT_EQ(number, 1);
  EXPECT_EQ(history, 1);
  EXPECT_EQ(office_.Dump("HISTORY"),
            "D_HI_AUTO=1 D_HI_ACCOUNTNO=\"\" D_HI_ST_AUTO=5 D_HI_M2_AUTO=7 D_HI_ART=13 "
            "D_HI_ANWVS=\"\" D_HI_DATE=05.03.2025 D_HI_TIME=3780000 D_HI_USER=1 "
            "D_HI_TEXT=body.txt\n");
  CKVI_Doc doc(office_.Db(), "DOCDB", "DOCDBSA");
  ASSERT_EQ(doc.ReadDocHeader(1, "I_DH_HISTO"), 0);
  char name[260];
  EXPECT_STREQ(doc.GetFilename(name, sizeof name), "body.txt");
  std::string content;
  long head = 0;
  doc.GetLongField(&head, "D_DH_AUTO");
  ASSERT_TRUE(doc.Store().Content(static_cast<int32_t>(head), content));
  EXPECT_EQ(content, "Sehr geehrte Damen und Herren,\r\n");
  ASSERT_EQ(kvi::Journal::Instance().Lines().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().Lines()[0],
            "Dienst KVI_WriteHistoDocSilent(\"\\TEMP\\body.txt\", 13, 5, 7, \"\") -> 1");

  // Nothing to store: no entry, the history number stays.
  EXPECT_EQ(KVI_WriteHistoDocSilent(nullptr, 0, office_.Db(), "\\TEMP\\fehlt.txt", 13, &history, 5,
                                    7, "", 0),
            0);
  // The file exists this time, so the 0 comes from the scripted status alone.
  kvi::ServiceScript::Instance().Answer("KVI_WriteHistoDocSilent", {{"status", "3"}});
  EXPECT_EQ(KVI_WriteHistoDocSilent(nullptr, 0, office_.Db(), "\\TEMP\\body.txt", 13, &history, 5,
                                    7, "", 0),
            0);
  EXPECT_EQ(history, 1);
}

TEST_F(History, AnEntryGoesWithItsDocuments) {
  // Entry 1 has heads 3 and 4, entry 2 has head 5. Two heads make the deletion loop run more than
  // once, and head 5 shows that it stops at its own entry.
  office_.Load(
      "table HISTORY\nD_HI_AUTO=1 D_HI_ST_AUTO=5\nD_HI_AUTO=2 D_HI_ST_AUTO=5\n"
      "table DOCHEAD\nD_DH_AUTO=3 D_DH_HISTO=1\nD_DH_AUTO=4 D_DH_HISTO=1\nD_DH_AUTO=5 "
      "D_DH_HISTO=2\n");
  office_.Put("TEMP/a.doc", "a");
  CKVI_DocDB store(office_.Db(), "DOCDB");
  for (int32_t head : {3, 4, 5}) ASSERT_EQ(store.Put(head, "a", "10", "a.doc"), 0);

  CKVI_History history(office_.Db());
  // The scripted 3 must leave the entry in place, or the next call could not return 0.
  kvi::ServiceScript::Instance().Answer("CKVI_History::DeleteHistory", {{"status", "3"}});
  EXPECT_EQ(history.DeleteHistory(1), 3);
  ASSERT_EQ(history.DeleteHistory(1), 0);
  // The space after the number keeps 1 from matching 10 or 11.
  EXPECT_EQ(office_.Dump("HISTORY").find("D_HI_AUTO=1 "), std::string::npos);
  EXPECT_NE(office_.Dump("HISTORY").find("D_HI_AUTO=2 "), std::string::npos);
  EXPECT_EQ(office_.Dump("DOCHEAD").find("D_DH_HISTO=1"), std::string::npos);
  std::string content;
  EXPECT_FALSE(store.Content(3, content));
  EXPECT_FALSE(store.Content(4, content));
  EXPECT_TRUE(store.Content(5, content));
  EXPECT_EQ(history.DeleteHistory(1), ISAM_KEY_NOT_FOUND);
  std::vector<std::string> lines = kvi::Journal::Instance().Lines();
  // Refused and failed calls are recorded too, so the successful deletion is the second line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "Dienst CKVI_History::DeleteHistory(1) -> 0");
}

}  // namespace
