/*
 * Checks the outbox, mail journal and job relation by calling them on a test office and comparing
 * the rows in table dumps with expected text. The records are zero-filled byte blocks in which
 * small helpers place texts and 32-bit values at fixed offsets. Numbers handed out by one call
 * feed the next: the journal number goes into the relation list, and the relation's number into
 * the job record that is read, changed and stored. Failures come from scripted service answers or
 * from numbers that no row has.
 */
#include "officecore3/mail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "officecore3/testing.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

using kvi::testing::TestOffice;

class Mail : public kvi::testing::ServiceTest {
 protected:
  // The line of the table's record whose first field is `first`.
  std::string Line(const char* table, const std::string& first) {
    std::string dump = office_.Dump(table);
    // The added blank makes the number match whole: "D_MO_AUTO=1 " does not hit a row that begins
    // "D_MO_AUTO=12 ".
    std::size_t at = dump.find(first + " ");
    return at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
  }
};

// Copies no terminator, so the text ends only because the bytes behind it are still zero; a
// shorter text over a longer one would keep the old tail.
void PutText(std::vector<char>& block, std::size_t offset, const char* text) {
  std::memcpy(block.data() + offset, text, std::strlen(text));
}
// Copied bytewise because offsets such as 93 or 3791 are not multiples of four.
void PutInt(std::vector<char>& block, std::size_t offset, int32_t value) {
  std::memcpy(block.data() + offset, &value, sizeof value);
}
int32_t IntAt(const std::vector<char>& block, std::size_t offset) {
  int32_t value;
  std::memcpy(&value, block.data() + offset, sizeof value);
  return value;
}

TEST_F(Mail, TheFirstWriteGivesTheMailItsNumber) {
  std::vector<char> mail(kMailRecordSize, 0);
  PutText(mail, 4, "Elektronische Abrechnung");
  PutText(mail, 483, "Sehr geehrte Damen und Herren");
  PutInt(mail, 3791, 38);
  CKVI_AmailOUT out(office_.Db());
  ASSERT_EQ(out.Write(mail.data(), 0, nullptr), 0);
  // Write puts the new number into the caller's buffer, so passing the same buffer again replaces
  // mail 1 instead of adding mail 2.
  EXPECT_EQ(IntAt(mail, 0), 1);

  // The attachments: the body and a PDF; an all-zero record stands for no attachment.
  std::vector<char> attachments(2 * kMailAttachmentSize, 0);
  PutText(attachments, 8, "\\OUT\\B1-1.txt");
  PutText(attachments, 265, "text/plain;\n\tname=body.txt");
  PutText(attachments, 522, "9");
  // One changed character in the record lets the dump below tell the replaced row (D_MO_STATE=7)
  // from the first one.
  mail[55] = '7';
  // The count is 2 but the second record is all zero, so one TAMAILATT row is expected.
  ASSERT_EQ(out.Write(mail.data(), 2, attachments.data()), 0);
  EXPECT_EQ(IntAt(mail, 0), 1);
  std::string stored = Line("TAMAILOUT", "D_MO_AUTO=1");
  EXPECT_NE(stored.find("D_MO_SUBJECT=\"Elektronische Abrechnung\" D_MO_STATE=7"),
            std::string::npos)
      << stored;
  EXPECT_NE(stored.find("D_MO_RVGGDV_AUTO=38"), std::string::npos);
  EXPECT_EQ(office_.Dump("TAMAILATT"),
            "D_MA_AUTO=1 D_MA_MO_AUTO=1 D_MA_PATH=\\OUT\\B1-1.txt "
            "D_MA_CONTENTTYPE=\"text/plain;\n\tname=body.txt\" D_MA_FLAG=9\n");

  // Written again with its attachments, the mail keeps one copy of each.
  PutText(attachments, kMailAttachmentSize + 8, "\\OUT\\R(0-1).pdf");
  PutText(attachments, kMailAttachmentSize + 522, "1");
  ASSERT_EQ(out.Write(mail.data(), 2, attachments.data()), 0);
  std::string all = office_.Dump("TAMAILATT");
  EXPECT_NE(all.find("D_MA_MO_AUTO=1 D_MA_PATH=\\OUT\\B1-1.txt"), std::string::npos);
  EXPECT_NE(all.find("D_MA_MO_AUTO=1 D_MA_PATH=\\OUT\\R(0-1).pdf"), std::string::npos);
  std::size_t count = 0;
  // D_MA_MO_AUTO does not contain the searched name, so each row counts once. Had the earlier body
  // row survived the rewrite, the count would be 3.
  for (std::size_t at = all.find("D_MA_AUTO="); at != std::string::npos;
       at = all.find("D_MA_AUTO=", at + 1))
    ++count;
  EXPECT_EQ(count, 2u) << all;

  std::vector<std::string> lines = kvi::Journal::Instance().Lines();
  ASSERT_EQ(lines.size(), 3u);
  // The first call is recorded with mail number 1 although its record came in with 0: the line
  // shows the number after storing, then the attachment count and the status.
  EXPECT_EQ(lines[0], "Dienst CKVI_AmailOUT::Write(1, 0) -> 0");
  EXPECT_EQ(lines[1], "Dienst CKVI_AmailOUT::Write(1, 2) -> 0");
}

TEST_F(Mail, AFailedWriteLeavesTheOutboxAsItWas) {
  std::vector<char> mail(kMailRecordSize, 0);
  CKVI_AmailOUT out(office_.Db());
  // The scripted status answers one call; the next Write below must find its own status.
  kvi::ServiceScript::Instance().Answer("CKVI_AmailOUT::Write", {{"status", "3"}});
  EXPECT_EQ(out.Write(mail.data(), 0, nullptr), 3);
  EXPECT_EQ(IntAt(mail, 0), 0);
  PutInt(mail, 0, 17);  // a mail that is not stored
  EXPECT_EQ(out.Write(mail.data(), 0, nullptr), ISAM_KEY_NOT_FOUND);
  EXPECT_EQ(office_.Dump("TAMAILOUT"), "");
  EXPECT_EQ(out.Write(nullptr, 0, nullptr), ISAM_INVALID_OPERATION);
}

TEST_F(Mail, JournalEntryAndItsOneJobRelation) {
  kvi::testing::TestOffice& office = office_;
  std::vector<char> mail(kMailRecordSize, 0);
  PutInt(mail, 0, 26);
  std::vector<char> block(kMailJournalBlockSize, 0);
  PutText(block, kJournalSubjectAt, "Abrechnung");
  PutInt(block, kJournalFileAt, 5);
  PutInt(block, kJournalAddressAt, 7);
  PutInt(block, kJournalArtAt, 15);
  PutText(block, kJournalTextAt, "Abrechnung der Kosten");
  PutInt(block, kJournalStateAt, 1);
  block[kJournalFlagAt] = '2';
  // Day 45000 is expected as 17.03.2023, which makes day 0 the first of January 1900.
  PutInt(block, kJournalDayAt, 45000);
  PutInt(block, kJournalTimeAt, 3600000);
  int32_t journal = PutMailToJournal(office.Db(), 2, mail.data(), block.data(), 0);
  ASSERT_EQ(journal, 1);
  EXPECT_EQ(IntAt(block, kJournalRelationsAt), 0);
  EXPECT_EQ(IntAt(block, kJournalHistoryAt), 0);
  EXPECT_EQ(Line("JOURNAL", "D_JO_AUTO=1"),
            "D_JO_AUTO=1 D_JO_KIND=2 D_JO_MAIL_AUTO=26 D_JO_ST_AUTO=5 D_JO_M2_AUTO=7 "
            "D_JO_DATE=17.03.2023 D_JO_TIME=3600000 D_JO_USER=1 D_JO_ART=15 D_JO_STATE=1 "
            "D_JO_FLAG=2 D_JO_SUBJECT=Abrechnung D_JO_TEXT=\"Abrechnung der Kosten\"");

  tMTJRel relations;
  relations.Add(0, 0, journal, 0, "9", nullptr);
  int32_t relation = InsertOnlyOneJobRel(office.Db(), journal, &relations, 0);
  ASSERT_EQ(relation, 1);
  // The second call finds the relation already stored for this journal entry and must return its
  // number, not add number 2.
  EXPECT_EQ(InsertOnlyOneJobRel(office.Db(), journal, &relations, 0), 1);  // only one
  EXPECT_EQ(Line("JOURREL", "D_JOREL_AUTO=1"),
            "D_JOREL_AUTO=1 D_JOREL_JO_AUTO=1 D_JOREL_HI_AUTO=0 D_JOREL_DH_AUTO=0 "
            "D_JOREL_KIND=9");

  CKVI_ToDoJournalRel job(office.Db());
  // The read has to come first: WriteRecord stores the record read last, so the fields not set
  // here, journal number and kind, keep their values.
  ASSERT_EQ(job.ReadRecord(relation, 10000), 0);
  job.SetLongField(12, "D_JOREL_HI_AUTO");
  job.SetLongField(4, "D_JOREL_DH_AUTO");
  ASSERT_EQ(job.WriteRecord(10001), 0);
  EXPECT_EQ(Line("JOURREL", "D_JOREL_AUTO=1"),
            "D_JOREL_AUTO=1 D_JOREL_JO_AUTO=1 D_JOREL_HI_AUTO=12 D_JOREL_DH_AUTO=4 "
            "D_JOREL_KIND=9");
  EXPECT_EQ(job.ReadRecord(2), ISAM_KEY_NOT_FOUND);

  kvi::ServiceScript::Instance().Answer("PutMailToJournal", {{"status", "3"}});
  EXPECT_EQ(PutMailToJournal(office.Db(), 2, mail.data(), block.data(), 0), 0);
  std::vector<std::string> lines = kvi::Journal::Instance().Lines();
  EXPECT_EQ(lines.front(), "Dienst PutMailToJournal(2, 26) -> 1");
  EXPECT_EQ(lines.back(), "Dienst PutMailToJournal(2, 26) -> 0");
}

TEST(MailRelations, WalkedInTheOrderAdded) {
  tMTJRel relations;
  EXPECT_EQ(relations.GetNext(), nullptr);
  relations.Add(4, 12, 1, 0, "1", nullptr);
  relations.Add(0, 0, 1, 0, "9", nullptr);
  relations.Reset();
  const tMTJRelEntry* first = relations.GetNext();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->docHead, 4);
  EXPECT_EQ(first->kind, '1');
  const tMTJRelEntry* second = relations.GetNext();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->kind, '9');
  EXPECT_EQ(relations.GetNext(), nullptr);
  relations.Reset();
  // The same pointer is expected because nothing was added since; another Add could make the
  // vector move its entries.
  EXPECT_EQ(relations.GetNext(), first);
}

}  // namespace
