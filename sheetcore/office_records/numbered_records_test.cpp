#include "sheetcore/office_records/numbered_records.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "isamdb/faults.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "winapi/journal.h"

namespace {

// A table numbered under code and number, in a dictionary of its own beside the office's.
class NumberedRecords : public ::testing::Test {
 protected:
  NumberedRecords() {
    std::filesystem::create_directories(root_.Path() / "dict");
    for (const auto& f : std::filesystem::directory_iterator(KVI_DICTIONARY_DIR))
      std::filesystem::copy_file(f.path(), root_.Path() / "dict" / f.path().filename());
    std::ofstream(root_.Path() / "dict" / "TLFD.table") << "table TLFD\n"
                                                           "home office\n"
                                                           "record TLFDSA 120\n"
                                                           "field D_L_CODE 1 68 2 text\n"
                                                           "field D_L_NR 2 70 10 text\n"
                                                           "field D_L_LFD 3 104 4 int\n"
                                                           "index I_LFD 1 unique\n"
                                                           "segment D_L_CODE\n"
                                                           "segment D_L_NR\n"
                                                           "segment D_L_LFD\n";
    db_ = std::make_unique<CKVI_IsamKavi>(root_.Path() / "office", root_.Path() / "dict");
    kvi::CurrentSession().database = db_.get();
    std::string error;
    EXPECT_TRUE(isam::LoadFixture(*db_,
                                  "table TLFD\n"
                                  "D_L_CODE=UR D_L_NR=0000000815 D_L_LFD=3\n"
                                  "D_L_CODE=UR D_L_NR=0000000815 D_L_LFD=7\n"
                                  "D_L_CODE=UR D_L_NR=0000000815 D_L_LFD=5\n"
                                  "D_L_CODE=UR D_L_NR=0000000816 D_L_LFD=9\n",
                                  &error))
        << error;
    MaskeAnlegen();
    kvi::Journal::Instance().Clear();
  }
  void MaskeAnlegen() {
    mask_ = std::make_unique<CKVI_Window>(db_.get(), nullptr, "Urkunde");
    mask_->AddField(4, FieldKind::Text, 2);
    mask_->AddField(5, FieldKind::Text, 10);
    mask_->AddField(6, FieldKind::Long);
    kvi::WriteText(mask_.get(), 0, 4, "UR");
  }
  // The office opened again on files that can fail chosen disk operations.
  void MitPlattenfehlern() {
    mask_.reset();
    db_.reset();
    db_ = std::make_unique<CKVI_IsamKavi>(root_.Path() / "office", root_.Path() / "dict",
                                          DatabaseSettings{.diskFaults = true});
    kvi::CurrentSession().database = db_.get();
    MaskeAnlegen();
  }
  ~NumberedRecords() override {
    mask_.reset();
    kvi::CurrentSession().database = nullptr;
    kvi::Journal::Instance().Clear();
  }
  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> db_;
  std::unique_ptr<CKVI_Window> mask_;
};

// Counters 3, 7 and 5 under a number give 8; the next number's 9 does not count; none gives 1.
TEST_F(NumberedRecords, NextCounterAndPresence) {
  const struct {
    const char* nummer;
    int naechste;
    int frei;
  } faelle[] = {{"0000000815", 8, 0}, {"0000000816", 10, 0}, {"0000000817", 1, 1}};
  for (const auto& f : faelle) {
    kvi::WriteText(mask_.get(), 0, 5, f.nummer);
    EXPECT_EQ(0, kvi::NaechsteLaufendeNummer(mask_.get(), kvi::Args("22,TLFD,TLFDSA,1,4,5,6")));
    EXPECT_EQ(f.naechste, kvi::ReadLong(mask_.get(), 0, 6)) << f.nummer;
    EXPECT_EQ(0, kvi::LaufendeNummerFrei(mask_.get(), kvi::Args("23,TLFD,TLFDSA,1,4,5,6")));
    EXPECT_EQ(f.frei, kvi::ReadLong(mask_.get(), 0, 6)) << f.nummer;
  }
}

// At the largest counter the numbers are used up: none is handed out (2147483647 plus 1 would wrap
// round to a negative number), the field stays as it was.
TEST_F(NumberedRecords, CounterAtItsTopIsRefused) {
  std::string error;
  ASSERT_TRUE(isam::LoadFixture(
      *db_, "table TLFD\nD_L_CODE=UR D_L_NR=0000000900 D_L_LFD=2147483647\n", &error))
      << error;
  kvi::WriteText(mask_.get(), 0, 5, "0000000900");
  kvi::WriteLong(mask_.get(), 0, 6, 42);
  EXPECT_EQ(1000, kvi::NaechsteLaufendeNummer(mask_.get(), kvi::Args("22,TLFD,TLFDSA,1,4,5,6")));
  EXPECT_EQ(42, kvi::ReadLong(mask_.get(), 0, 6));
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die nächste laufende Nummer 2.147.483.648 "
                                     "liegt nicht zwischen -2.147.483.648 und 2.147.483.647. Es "
                                     "wurde nichts geändert. -> OK"});
}

// A read that fails (a disk error at any one read) gives no counter and no answer: reported, the
// field as it was; never a counter that a record holds or "free" for a number that has records.
TEST_F(NumberedRecords, ReadErrorGivesNoCounter) {
  int gemeldet = 0;
  for (const char* args : {"22,TLFD,TLFDSA,1,4,5,6", "23,TLFD,TLFDSA,1,4,5,6"}) {
    const bool zaehler = args[1] == '2';
    for (int punkt = 1;; ++punkt) {
      SCOPED_TRACE(std::string(args) + " " + std::to_string(punkt));
      MitPlattenfehlern();
      kvi::WriteText(mask_.get(), 0, 5, "0000000815");
      kvi::WriteLong(mask_.get(), 0, 6, -1);
      kvi::Journal::Instance().Clear();
      db_->Engine().TestFaults().FailDisk(isam::Disk::Read, punkt, SQLITE_IOERR_READ);
      const int ergebnis = zaehler ? kvi::NaechsteLaufendeNummer(mask_.get(), kvi::Args(args))
                                   : kvi::LaufendeNummerFrei(mask_.get(), kvi::Args(args));
      const bool getroffen = !db_->Engine().TestFaults().Armed();
      db_->Engine().TestFaults().Clear();
      if (ergebnis == 0) {
        EXPECT_EQ(zaehler ? 8 : 0, kvi::ReadLong(mask_.get(), 0, 6));
      } else {
        ++gemeldet;
        EXPECT_EQ(1000, ergebnis);
        EXPECT_EQ(-1, kvi::ReadLong(mask_.get(), 0, 6));
        EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size());
      }
      if (!getroffen) break;
    }
  }
  EXPECT_LT(0, gemeldet);
}

// A table or record definition the dictionary does not know is refused before any read.
TEST_F(NumberedRecords, UnknownTableRefused) {
  kvi::WriteLong(mask_.get(), 0, 6, 42);
  for (const char* args : {"22,../TLFD,TLFDSA,1,4,5,6", "23,TLFD,XYZSA,1,4,5,6"}) {
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(1000, kvi::NaechsteLaufendeNummer(mask_.get(), kvi::Args(args))) << args;
    EXPECT_EQ(42, kvi::ReadLong(mask_.get(), 0, 6)) << args;
    EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size()) << args;
  }
}

}  // namespace
