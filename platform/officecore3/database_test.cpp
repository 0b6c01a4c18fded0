/*
 * Runs CKVI_IsamKavi, the office value functions and CKVI_ClassBase against real database files in
 * a temporary folder. The fixture opens a database on an empty root before each test; opening
 * registers it in the session, which is how functions called with a null database find it. Tests
 * put rows in as text through Load, read them back through the interface being checked or as text
 * through Dump, and compare. The session is shared state, so teardown closes the database first,
 * then clears the root and deletes the folder. ClassBaseTest opens the same root again with the
 * dictionary of the test tables.
 */
#include "officecore3/database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "isamdb/fixture.h"
#include "officecore3/session.h"

namespace {

std::filesystem::path TestDictionary() {
  return std::filesystem::path(KVI_SOURCE_DIR) / "platform" / "isamdb" / "testdata";
}

// A fresh root folder with the office database opened on it; both gone at the end.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart and the counter keeps the tests of one
    // process apart: the second test of process 4711 works in kvi-db-4711-2.
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("kvi-db-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // Process ids come round again, so a folder left by a killed run may carry this name, and its
    // old rows would upset the expected contents.
    std::filesystem::remove_all(root_);
    kvi::CurrentSession().root.clear();
    Open(KVI_DICTIONARY_DIR);
  }
  void TearDown() override {
    // The database has to be closed before its folder is deleted. Left to the fixture's
    // destructor, db_ would still be open while its files are removed.
    db_.reset();
    kvi::CurrentSession().root.clear();
    std::filesystem::remove_all(root_);
  }
  void Open(const std::filesystem::path& dictionary) {
    // Without this reset the old database would live until the assignment below: two databases
    // would be open on one root, and the old destructor, which clears the session's pointer, would
    // run after the new one had registered itself.
    db_.reset();
    db_ = std::make_unique<CKVI_IsamKavi>(root_, dictionary);
    // A failed ASSERT leaves only this helper. When SetUp called it, GoogleTest then skips the
    // test body, so the tests use db_ without checking it.
    ASSERT_TRUE(db_->IsOpen()) << db_->OpenError();
  }
  void Load(const std::string& text) {
    std::string error;
    ASSERT_TRUE(isam::LoadFixture(*db_, text, &error)) << error;
  }
  std::string Dump(const char* table, const char* path = "") {
    std::string dump;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
    // returns void.
    EXPECT_TRUE(isam::DumpTable(*db_, table, path, &dump, &error)) << error;
    return dump;
  }
  std::string OfficeString(const char* field) {
    // The called function allocates the text and the caller releases it with free. "(null)" keeps
    // a missing string apart from an empty one in the comparison.
    char* text = nullptr;
    EXPECT_EQ(KVI_GetOfficeStringValue(nullptr, field, &text, 0), ISAM_OK) << field;
    std::string value = text ? text : "(null)";
    std::free(text);
    return value;
  }

  std::filesystem::path root_;
  std::unique_ptr<CKVI_IsamKavi> db_;
};

TEST_F(DatabaseTest, OpeningSetsTheSession) {
  EXPECT_EQ(kvi::CurrentSession().database, db_.get());
  EXPECT_EQ(kvi::CurrentSession().root, root_);
  EXPECT_TRUE(std::filesystem::exists(root_ / "DATA" / "KVI.DB"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "FIBU" / "KVI.DB"));
  // Destroying the database also takes it out of the session, so a later call with a null database
  // does not find a dead object.
  db_.reset();
  EXPECT_EQ(kvi::CurrentSession().database, nullptr);

  // A failed opening leaves a usable object: it carries a message and answers operations with a
  // status instead of throwing.
  CKVI_IsamKavi broken(root_, root_ / "no-dictionary-here");
  EXPECT_FALSE(broken.IsOpen());
  EXPECT_FALSE(broken.OpenError().empty());
  int length = 0;
  EXPECT_EQ(broken.KVI_isamkavi(ISAM_GET_FIRST, "", "BUERO", nullptr, &length, nullptr, 0),
            ISAM_FILE_NOT_OPEN);
}

// A system ini that is there but can not be read, or that names a server longer than a value can
// be, refuses the opening with a message: the office is never opened on its files in place of
// its server. An ini without the key, or none at all, gives the files.
TEST_F(DatabaseTest, SystemIniThatCanNotBeReadRefusesTheOpening) {
  // The fixture's database is closed so that the one made in the loop is the only one on this
  // root.
  db_.reset();
  const std::filesystem::path ini = root_ / "sys" / "sys.ini";
  struct Case {
    const char* name;
    std::function<void()> make;
    bool opens;
  };
  // The second case has the section but not the key that names a server, so it still opens. The
  // third makes sys.ini a folder with a subfolder in it: the name exists, yet no text can be read
  // from it.
  const Case cases[] = {
      {"no ini", [] {}, true},
      {"no key", [&] { std::ofstream(ini) << "[SYSTEM_DB]\r\nOrgDB=C:\\ALT\r\n"; }, true},
      {"a folder in its place", [&] { std::filesystem::create_directories(ini / "x"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty sys folder; otherwise the ini of the second case would stand
    // where the third wants its folder.
    std::filesystem::remove_all(root_ / "sys");
    std::filesystem::create_directories(root_ / "sys");
    c.make();
    CKVI_IsamKavi db(root_, KVI_DICTIONARY_DIR);
    EXPECT_EQ(db.IsOpen(), c.opens) << db.OpenError();
    // The message names the section exactly when the opening is refused, so this one comparison
    // covers both outcomes.
    EXPECT_EQ(db.OpenError().find("[SYSTEM_DB]") != std::string::npos, !c.opens);
  }
}

TEST_F(DatabaseTest, LayoutsByName) {
  EXPECT_EQ(db_->KVI_GetRecordLng("UKONST", "WINEINSA"), 100);
  // The length functions have no status: an unknown table or record, or a key number of 0, gives
  // length 0. Key numbers start at 1.
  EXPECT_EQ(db_->KVI_GetRecordLng("UKONST", "NOSUCH"), 0);
  EXPECT_EQ(db_->KVI_GetRecordLng("NOSUCH", "WINEINSA"), 0);
  EXPECT_EQ(db_->KVI_GetIndexLng("UKONST", 1), 10);
  EXPECT_EQ(db_->KVI_GetIndexLng("UKONST", 0), 0);

  TRECORDFIELD field{};
  ASSERT_EQ(db_->KVI_GetRecFieldInfo(1, "UKONST", "WINEINSA", "D_WE_ZEILEN", 0, field), ISAM_OK);
  EXPECT_EQ(field.offset, 53);
  EXPECT_EQ(field.length, 4);
  EXPECT_STREQ(field.name, "D_WE_ZEILEN");
  // With a null name the number picks the field, counted from 1. Number 3 is D_SORTNA, at offset
  // 10 behind the 8 bytes of D_SORTFU and the 2 of D_SORTKZ.
  ASSERT_EQ(db_->KVI_GetRecFieldInfo(0, "UKONST", "SORTKRI", nullptr, 3, field), ISAM_OK);
  EXPECT_STREQ(field.name, "D_SORTNA");
  EXPECT_EQ(field.offset, 10);
  // The field belongs to WINEINSA, so it is unknown in SORTKRI; with a null record name, as below,
  // it is found again.
  EXPECT_EQ(db_->KVI_GetRecFieldInfo(1, "UKONST", "SORTKRI", "D_WE_ZEILEN", 0, field),
            ISAM_UNKNOWN_NAME);
  EXPECT_EQ(db_->KVI_GetRecFieldInfo(1, "UKONST", nullptr, "D_WE_ZEILEN", 0, field), ISAM_OK);
  // A name is looked up by name whatever the flag and the number say; an empty name goes by the
  // number whatever the flag.
  struct Case {
    int flag;
    const char* name;
    int number;
    const char* found;
  } cases[] = {{0, "D_SORTNA", 0, "D_SORTNA"}, {1, "D_SORTNA", 0, "D_SORTNA"},
               {0, "D_SORTNA", 1, "D_SORTNA"}, {1, "", 3, "D_SORTNA"},
               {0, "", 3, "D_SORTNA"},         {0, nullptr, 3, "D_SORTNA"}};
  for (const Case& c : cases) {
    // Cleared in each pass, or the D_SORTNA left by the case before would satisfy the comparison
    // even if nothing was written.
    field = TRECORDFIELD{};
    ASSERT_EQ(db_->KVI_GetRecFieldInfo(c.flag, "UKONST", "SORTKRI", c.name, c.number, field),
              ISAM_OK)
        << c.flag << " " << (c.name ? c.name : "null") << " " << c.number;
    EXPECT_STREQ(field.name, c.found);
  }
  // An unknown name is an error; it does not fall back to the number, although field 3 exists.
  EXPECT_EQ(db_->KVI_GetRecFieldInfo(0, "UKONST", "SORTKRI", "D_NOSUCH", 3, field),
            ISAM_UNKNOWN_NAME);

  TINDEXHEADER index{};
  ASSERT_EQ(db_->KVI_GetIndexFromName(&index, "I_UKONST"), ISAM_OK);
  EXPECT_EQ(*reinterpret_cast<unsigned char*>(&index), 1);  // the first byte is the key number
  EXPECT_STREQ(index.table, "UKONST");
  EXPECT_EQ(index.keyLength, 10);
  // The index exists, but the optional table name must match it as well.
  EXPECT_EQ(db_->KVI_GetIndexFromName(&index, "I_UKONST", "BUERO"), ISAM_UNKNOWN_NAME);
  EXPECT_EQ(db_->KVI_GetIndexFromName(&index, "I_NOSUCH"), ISAM_UNKNOWN_NAME);

  TRECORD record{};
  ASSERT_EQ(db_->KVI_GetRecordFromName(&record, "SORTKRI"), ISAM_OK);
  // The record kind is the text that rows of this layout carry in their first field, as the
  // SORTKRI rows loaded in other tests show.
  EXPECT_STREQ(record.recordKind, "!!SORT!!");
  EXPECT_STREQ(record.table, "UKONST");
  EXPECT_EQ(db_->KVI_GetRecordFromName(&record, "NOSUCH"), ISAM_UNKNOWN_NAME);
}

// The print layout record as the writers read it: by a key of 10 characters and byte offsets.
TEST_F(DatabaseTest, RecordOperationsOnTheOfficeDatabase) {
  Load(
      "table UKONST record WINEINSA\n"
      "D_WE_KEY=!!WINEIN!! D_WE_BREITE1=2,5 D_WE_BREITE2=12 D_WE_AUSR1=ql D_WE_UMBRUCH=1 "
      "D_WE_ERSTZEILE=40 D_WE_ZEILEN=55\n"
      "table UKONST record SORTKRI\nD_SORTFU=!!SORT!! D_SORTKZ=01 D_SORTNA=Name\n");
  int length = db_->KVI_GetRecordLng("UKONST", "WINEINSA");
  std::vector<char> record(length + 1);
  std::vector<char> key(db_->KVI_GetIndexLng("UKONST", 1) + 1);
  // The key is 10 bytes without a terminator and fills the whole index. The buffer's extra byte
  // stays zero.
  std::memcpy(key.data(), "!!WINEIN!!", 10);
  ASSERT_EQ(db_->KVI_isamkavi(ISAM_GET_EQUAL, "", "UKONST", record.data(), &length, key.data(), 1),
            ISAM_OK);
  double width;
  // Copied with memcpy because the field starts at byte 10, which is not aligned for a double. The
  // fixture text "2,5" uses a decimal comma and is stored as binary 2.5.
  std::memcpy(&width, record.data() + 10, 8);
  EXPECT_EQ(width, 2.5);
  int32_t lines;
  std::memcpy(&lines, record.data() + 53, 4);
  EXPECT_EQ(lines, 55);
  // This flag is stored as the character '1', not as the number 1.
  EXPECT_EQ(record[48], '1');
  // "\DATA\" is the office database as well ("!!SORT!!" sorts before "!!WINEIN!!"); the
  // bookkeeping database does not hold UKONST.
  ASSERT_EQ(db_->KVI_isamkavi(ISAM_GET_PREVIOUS, "\\DATA\\", "UKONST", record.data(), &length,
                              key.data(), 1),
            ISAM_OK);
  // The index key is the first two fields joined: 8 bytes "!!SORT!!" and 2 bytes "01".
  // Get-previous steps back from the position that the get-equal above left.
  EXPECT_EQ(std::string(record.data(), 10), "!!SORT!!01");
  char book[260];
  ASSERT_EQ(KVI_GetBookKeepingPath(db_.get(), book, 0, 0), ISAM_OK);
  EXPECT_STREQ(book, "\\FIBU\\");
  EXPECT_EQ(
      db_->KVI_isamkavi(ISAM_GET_FIRST, book, "UKONST", record.data(), &length, key.data(), 1),
      ISAM_FILE_NOT_FOUND);
  char data[260];
  ASSERT_EQ(KVI_GetDataDB(db_.get(), data, sizeof data), ISAM_OK);
  EXPECT_STREQ(data, "\\DATA\\");
}

// A month folder: the bookkeeping path with the folder appended, created by operation 14.
TEST_F(DatabaseTest, MonthFolderOfTheBookkeeping) {
  char path[260];
  KVI_GetBookKeepingPath(db_.get(), path, 0, 0);
  // The bookkeeping path already ends in a backslash, so this yields "\FIBU\GB0309\", with the
  // closing backslash that database paths carry.
  std::strcat(path, "GB0309\\");
  EXPECT_EQ(db_->KVI_isamkavi(ISAM_CREATE, path, "UKONST", nullptr, nullptr, nullptr, 0), ISAM_OK);
  EXPECT_TRUE(std::filesystem::exists(root_ / "FIBU" / "GB0309" / "KVI.DB"));
  // From FIBU the two steps up leave the root, so OUT would be created beside it. The status and
  // the check on disk below both show that nothing was made there.
  EXPECT_EQ(db_->KVI_isamkavi(ISAM_CREATE, "\\FIBU\\..\\..\\OUT\\", "UKONST", nullptr, nullptr,
                              nullptr, 0),
            ISAM_FILE_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(root_.parent_path() / "OUT"));
}

// Nothing is loaded here, so the office record is missing. The readers then give 0, 0.0 or an
// empty text with ISAM_OK, and the currency falls back to EUR.
TEST_F(DatabaseTest, OfficeValuesUnset) {
  EXPECT_EQ(KVI_GetOfficeLongValue(nullptr, "D_OF_SO_JAHR", 0, 0), 0);
  EXPECT_EQ(KVI_GetOfficeDoubleValue(nullptr, "D_OF_KO_MWST", 0, 0), 0.0);
  EXPECT_EQ(OfficeString("D_OF_EB_HONPFAD"), "");
  char currency[4];
  EXPECT_STREQ(KVI_GetCurrency(currency), "EUR");
  EXPECT_EQ(KVI_GetWaehrungsKrzl(), 0);
}

TEST_F(DatabaseTest, OfficeValues) {
  Load(
      "table BUERO\n"
      "D_OF_SO_JAHR=2030 D_OF_KO_EUFAK=1,95583 D_OF_KO_MWST=19 D_OF_EI_TYP=2 "
      "D_OF_EB_HEXPORT=1 D_OF_EB_HONPFAD=\"C:\\Export Dir\\\" D_OF_TB_BASIS=1 "
      "D_OF_KO_WAEHRUNG=DM D_OF_KO_WKRZL=1 D_OF_SO_KDID=AB\n");
  struct LongCase {
    const char* field;
    long value;
  };
  // The double 1.95583 becomes 2, so it is rounded, not cut to 1. An unknown field gives 0 here
  // and cannot be told from a stored zero; only the string function reports it.
  const LongCase longs[] = {
      {"D_OF_SO_JAHR", 2030}, {"D_OF_EI_TYP", 2}, {"D_OF_KO_EUFAK", 2},  // a double rounds
      {"D_OF_TB_BASIS", 1},   {"D_OF_NOSUCH", 0},                        // a text's number
  };
  for (const LongCase& c : longs)
    EXPECT_EQ(KVI_GetOfficeLongValue(db_.get(), c.field, 0, 0), c.value) << c.field;
  EXPECT_DOUBLE_EQ(KVI_GetOfficeDoubleValue(db_.get(), "D_OF_KO_EUFAK", 0, 0), 1.95583);
  EXPECT_DOUBLE_EQ(KVI_GetOfficeDoubleValue(nullptr, "D_OF_KO_MWST", 0, 0), 19.0);
  EXPECT_EQ(OfficeString("D_OF_EB_HONPFAD"), "C:\\Export Dir\\");
  EXPECT_EQ(OfficeString("D_OF_EB_HEXPORT"), "1");
  // A field that exists but has no value gives an empty text and ISAM_OK, unlike the unknown name
  // below.
  EXPECT_EQ(OfficeString("D_OF_EB_TOBK"), "");
  // A non-null start value, never dereferenced, so that the null afterwards proves the function
  // wrote it on the error path.
  char* text = reinterpret_cast<char*>(1);
  EXPECT_EQ(KVI_GetOfficeStringValue(nullptr, "D_OF_NOSUCH", &text, 0), ISAM_UNKNOWN_NAME);
  EXPECT_EQ(text, nullptr);
  char currency[4];
  EXPECT_STREQ(KVI_GetCurrency(currency), "DM");
  EXPECT_EQ(KVI_GetCurrency(nullptr), nullptr);  // the truth-value form: not euro
  EXPECT_EQ(KVI_GetWaehrungsKrzl(), 1);

  // A second office line changes the same office record.
  Load("table BUERO\nD_OF_KO_WAEHRUNG=EUR\n");
  // The office values follow a later load at once: DM becomes EUR, while the year, which the
  // second text does not name, keeps 2030.
  EXPECT_STREQ(KVI_GetCurrency(currency), "EUR");
  EXPECT_NE(KVI_GetCurrency(nullptr), nullptr);
  EXPECT_EQ(KVI_GetOfficeLongValue(nullptr, "D_OF_SO_JAHR", 0, 0), 2030);
}

TEST_F(DatabaseTest, TransactionsOfTheDatabase) {
  Load("table UKONST record SORTKRI\nD_SORTFU=!!SORT!! D_SORTKZ=01\n");
  ASSERT_EQ(db_->KVI_StartTransaction(), ISAM_OK);
  Load("table UKONST record SORTKRI\nD_SORTFU=!!SORT!! D_SORTKZ=02\n");
  // Inside the transaction its own row 02 is visible; after the abort only row 01, stored before
  // the start, is left.
  EXPECT_EQ(Dump("UKONST"),
            "D_SORTFU=!!SORT!! D_SORTKZ=01 D_SORTNA=\"\"\n"
            "D_SORTFU=!!SORT!! D_SORTKZ=02 D_SORTNA=\"\"\n");
  ASSERT_EQ(db_->KVI_AbortTransaction(), ISAM_OK);
  EXPECT_EQ(Dump("UKONST"), "D_SORTFU=!!SORT!! D_SORTKZ=01 D_SORTNA=\"\"\n");
}

// Record objects on the test tables (one with automatic numbers).
class ClassBaseTest : public DatabaseTest {
 protected:
  void SetUp() override {
    // The base must run first because it creates root_ and clears the session; Open then replaces
    // its database.
    DatabaseTest::SetUp();
    Open(TestDictionary());
  }
};

TEST_F(ClassBaseTest, InsertReadUpdateByIndexName) {
  CKVI_ClassBase record(nullptr, "TNUM", "TNUMSA");  // the session's database
  ASSERT_EQ(record.RecordLength(), 40);
  long number = -1;
  for (int i = 1; i <= 3; ++i) {
    // Zero asks the insert for the next automatic number. It is set again in each pass because the
    // same object is reused for all three rows.
    EXPECT_EQ(record.SetLongField(0, "D_N_AUTO"), ISAM_OK);
    EXPECT_EQ(record.SetLongField(100 * i, "D_N_S4"), ISAM_OK);
    EXPECT_EQ(record.SetDoubleField(i + 0.5, "D_N_DBL"), ISAM_OK);
    EXPECT_EQ(record.SetStrField("abcdef", "D_N_TXT"), ISAM_OK);  // cut to 4
    // 65000 lies above 32767, so a signed 16-bit reading would come back negative.
    EXPECT_EQ(record.SetUShortField(65000, "D_N_U2"), ISAM_OK);
    ASSERT_EQ(record.DoRecord(nullptr, "I_N_AUTO", ISAM_INSERT), ISAM_OK);
    ASSERT_EQ(record.GetIncr(&number), ISAM_OK);
    EXPECT_EQ(number, i);
  }
  // A second object with its own buffer, so the values checked below come from the database and
  // not from what the insert left behind.
  CKVI_ClassBase reader(db_.get(), "TNUM", "TNUMSA", "", nullptr);
  // DoRecord takes the key as raw bytes, so the variable needs the stored width of the number, 4
  // bytes.
  int32_t key = 2;
  ASSERT_EQ(reader.DoRecord(&key, "I_N_AUTO", ISAM_GET_EQUAL), ISAM_OK);
  long value = 0;
  double amount = 0;
  unsigned short u = 0;
  char text[5];
  EXPECT_EQ(reader.GetLongField(&value, "D_N_S4"), ISAM_OK);
  EXPECT_EQ(value, 200);
  EXPECT_EQ(reader.GetDoubleField(&amount, "D_N_DBL"), ISAM_OK);
  EXPECT_EQ(amount, 2.5);
  EXPECT_EQ(reader.GetUShortField(&u, "D_N_U2"), ISAM_OK);
  EXPECT_EQ(u, 65000);
  EXPECT_EQ(reader.GetStrField(text, "D_N_TXT"), ISAM_OK);
  EXPECT_STREQ(text, "abcd");
  // The size counts the terminator: 3 leaves room for "ab".
  EXPECT_EQ(reader.GetStrField(text, "D_N_TXT", 3), ISAM_OK);
  EXPECT_STREQ(text, "ab");
  EXPECT_EQ(reader.GetIncr(&number), ISAM_OK);
  EXPECT_EQ(number, 2);  // the record's own number

  // Walk by index and update each record: get first, update, get next (as a conversion does).
  int status = reader.DoRecord(nullptr, "I_N_AUTO", ISAM_GET_FIRST);
  int updated = 0;
  while (status == ISAM_OK) {
    reader.SetDoubleField(0.0, "D_N_DBL");
    // Leaving here keeps status at ISAM_OK, so the end-of-file check below fails and reveals the
    // broken walk. The update must also keep the position, since get-next continues from it.
    if (reader.DoRecord(nullptr, "I_N_AUTO", ISAM_UPDATE) != ISAM_OK) break;
    ++updated;
    status = reader.DoRecord(nullptr, "I_N_AUTO", ISAM_GET_NEXT);
  }
  EXPECT_EQ(status, ISAM_END_OF_FILE);
  EXPECT_EQ(updated, 3);

  char image[64] = {};
  EXPECT_EQ(reader.RecordToStruct(image, sizeof image), ISAM_OK);
  EXPECT_EQ(std::memcmp(image, reader.Record(), 40), 0);
}

TEST_F(ClassBaseTest, UnknownNamesGiveAStatus) {
  // The constructor accepts unknown names; each later call reports them, and there is no record
  // buffer.
  CKVI_ClassBase unknownTable(db_.get(), "NOSUCH", "NOSUCHSA");
  EXPECT_EQ(unknownTable.DoRecord(nullptr, "I_X", ISAM_GET_FIRST), ISAM_UNKNOWN_NAME);
  EXPECT_EQ(unknownTable.SetLongField(1, "D_X"), ISAM_UNKNOWN_NAME);
  EXPECT_EQ(unknownTable.Record(), nullptr);
  CKVI_ClassBase record(db_.get(), "TTEXT", "TTEXTSA");
  // Starts at 7 so that the 0 below shows the failing call wrote it. The text buffer is likewise
  // left as an empty string.
  long number = 7;
  EXPECT_EQ(record.GetIncr(&number), ISAM_UNKNOWN_NAME);  // no automatic number
  EXPECT_EQ(number, 0);
  EXPECT_EQ(record.DoRecord(nullptr, "I_NOSUCH", ISAM_GET_FIRST), ISAM_UNKNOWN_NAME);
  EXPECT_EQ(record.SetStrField("x", "D_NOSUCH"), ISAM_UNKNOWN_NAME);
  char text[8];
  EXPECT_EQ(record.GetStrField(text, "D_NOSUCH"), ISAM_UNKNOWN_NAME);
  EXPECT_STREQ(text, "");
  // With valid names an empty table gives end of file, which sets it apart from the unknown names
  // above.
  EXPECT_EQ(record.DoRecord(nullptr, "I_T_KEY", ISAM_GET_FIRST), ISAM_END_OF_FILE);
}

// A record object that outlives its database answers with a status.
TEST_F(ClassBaseTest, RecordObjectAfterTheDatabaseIsClosed) {
  auto record = std::make_unique<CKVI_ClassBase>(db_.get(), "TTEXT", "TTEXTSA");
  EXPECT_EQ(record->DoRecord(nullptr, "I_T_KEY", ISAM_GET_FIRST), ISAM_END_OF_FILE);
  // In this order the record object's destructor runs when its database is already gone.
  db_.reset();
  record.reset();
}

}  // namespace
