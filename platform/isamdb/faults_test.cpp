// The engine under failures: a record operation or abort that a test makes fail, an I/O error or
// a power cut at every disk operation of a unit of work over three folders, and a process
// killed while it writes. A unit is always stored wholly or not at all, and reported as it is.
#include "isamdb/faults.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "isamdb/testing.h"

namespace isam::testing {
namespace {

using Values = std::vector<std::string>;

// A unit that writes one folder's file commits by emptying its rollback journal, and its commit
// answers done only once the emptied journal is on the disk (synced), since the office's files
// are written after it. A failed sync of the commit answers a failure: before the emptying
// nothing of the unit stands; after it the unit stands but a power cut could take it back, so its
// outcome is unknown (and the call says so, never that nothing changed).
TEST_F(EngineTest, AOneFolderUnitIsOnTheDiskWhenItsCommitAnswers) {
  KVI_FILES_ONLY();
  Open(true);
  Load("table TTEXT\nD_T_KEY=A\n");
  bool unknown = false;
  for (int at = 1; at <= 10; ++at) {
    SCOPED_TRACE("sync " + std::to_string(at));
    const std::string key = "K" + std::to_string(at);
    engine_->TestFaults().Clear();
    engine_->TestFaults().FailDisk(Disk::Sync, at, SQLITE_IOERR);
    engine_->ArmUnit();
    std::vector<unsigned char> record = Make("TTEXT", "D_T_KEY=" + key);
    ASSERT_EQ(Op(ISAM_INSERT, "TTEXT", record, nullptr, 0), ISAM_OK);
    const int status = engine_->EndUnit(true);
    engine_->TestFaults().Clear();
    const Values keys = Walk("TTEXT", 0, "D_T_KEY");
    const bool stands = std::find(keys.begin(), keys.end(), key) != keys.end();
    if (engine_->OutcomeUnknown()) {
      unknown = true;
      EXPECT_EQ(status, ISAM_IO_ERROR);
      EXPECT_TRUE(stands);
    } else {
      EXPECT_EQ(stands, status == ISAM_OK) << status;
    }
  }
  EXPECT_TRUE(unknown) << "kein Sync nach dem Leeren des Rücksetzjournals";
}

// The failure hook: the chosen call of an insert, update or delete on the named table (or of
// an abort) answers the chosen status and changes nothing; other tables and calls go on.
TEST_F(EngineTest, FailureHookOnEachWriteOperation) {
  struct Case {
    const char* name;
    int operation;
    const char* table;  // the table the hook names
    int at;
    int status;
    Values stored;  // TTEXT afterwards
  };
  const Case cases[] = {
      {"first insert", ISAM_INSERT, "TTEXT", 1, ISAM_DISK_FULL, {"D"}},
      {"second insert", ISAM_INSERT, "ttext", 2, ISAM_IO_ERROR, {"C"}},
      {"first update", ISAM_UPDATE, "TTEXT", 1, ISAM_FILE_IN_USE, {"C", "D"}},
      {"second delete", ISAM_DELETE, "TTEXT", 2, ISAM_ACCESS_DENIED, {"B", "C", "D"}},
      {"another table", ISAM_INSERT, "TNUM", 1, ISAM_IO_ERROR, {"C", "D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(engine_->Operate(ISAM_CREATE, "", "TTEXT", nullptr, nullptr, nullptr, 0), ISAM_OK);
    Load("table TTEXT\nD_T_KEY=A\nD_T_KEY=B\n");
    engine_->TestFaults().FailRecord(c.operation, c.table, c.status, c.at);
    std::vector<int> statuses;
    for (const char* k : {"C", "D"}) {
      std::vector<unsigned char> record = Make("TTEXT", std::string("D_T_KEY=") + k);
      statuses.push_back(Op(ISAM_INSERT, "TTEXT", record, nullptr, 0));
    }
    for (int operation : {ISAM_UPDATE, ISAM_DELETE}) {  // A and B updated, then deleted
      for (const char* k : {"A       ", "B       "}) {
        std::vector<unsigned char> record = Buffer("TTEXT");
        char key[9];
        std::memcpy(key, k, sizeof key);
        ASSERT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, key, 0), ISAM_OK);
        statuses.push_back(Op(operation, "TTEXT", record, key, 0));
      }
    }
    int failed = 0;
    for (int status : statuses) {
      if (status == c.status) ++failed;
      EXPECT_TRUE(status == ISAM_OK || status == c.status) << status;
    }
    EXPECT_EQ(failed, std::string(c.table) == "TNUM" ? 0 : 1);
    EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), c.stored);
    engine_->TestFaults().Clear();
  }
}

// A failing abort undoes nothing and leaves the transaction running; the next abort undoes it.
TEST_F(EngineTest, FailureHookOnAbort) {
  Load("table TTEXT\nD_T_KEY=A\n");
  engine_->TestFaults().FailAbort(ISAM_IO_ERROR, 2);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
    std::vector<unsigned char> record = Make("TTEXT", "D_T_KEY=B" + std::to_string(round));
    ASSERT_EQ(Op(ISAM_INSERT, "TTEXT", record, nullptr, 0), ISAM_OK);
    if (round == 2) {
      EXPECT_EQ(engine_->AbortTransaction(), ISAM_IO_ERROR);
      EXPECT_TRUE(engine_->InTransaction());
      EXPECT_EQ(engine_->StartTransaction(), ISAM_TRANSACTION_ERROR);
    }
    EXPECT_EQ(engine_->AbortTransaction(), ISAM_OK);
    EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), Values{"A"});
  }
}

// ---------------------------------------------------------------------------------------------
// A unit of work as the office writes one: in one transaction, five records of an office table,
// a record of the bookkeeping database and one of a month folder, each read first and then
// updated, or inserted where the read says "not found". Any other status ends the unit with an
// abort; a careless unit takes every failed read for "not found" and goes on, as callers did that
// the engine must still keep from writing half a unit. Every record carries the unit's letter.

constexpr const char* kMonth = "\\FIBU\\GB0309\\";

int Unit(Engine& engine, char letter, int keys, bool careless = false) {
  const TableDef& text = *engine.Dict().Table("TTEXT");
  const TableDef& book = *engine.Dict().Table("TBOOK");
  auto put = [&](const char* path, const TableDef& table, std::vector<unsigned char> record,
                 unsigned char* key) {
    std::vector<unsigned char> stored(table.recordLength + 1);
    int length = table.recordLength;
    int status =
        engine.Operate(ISAM_GET_EQUAL, path, table.name.c_str(), stored.data(), &length, key, 0);
    if (status == ISAM_OK)
      return engine.Operate(ISAM_UPDATE, path, table.name.c_str(), record.data(), &length, key, 0);
    if (status != ISAM_KEY_NOT_FOUND && !careless) return status;
    return engine.Operate(ISAM_INSERT, path, table.name.c_str(), record.data(), &length, key, 0);
  };
  int status = engine.StartTransaction();
  if (status != ISAM_OK) return status;
  for (int k = 1; k <= keys && status == ISAM_OK; ++k) {
    std::vector<unsigned char> record(text.recordLength + 1, ' ');
    char bytes[21];
    std::snprintf(bytes, sizeof bytes, "K%-7d%c", k, letter);
    std::memcpy(record.data(), bytes, std::strlen(bytes));
    status = put("", text, record, record.data());
  }
  for (const char* path : {"\\FIBU\\", kMonth}) {
    if (status != ISAM_OK) break;
    std::vector<unsigned char> record(book.recordLength + 1, ' ');
    SetInteger(record.data(), 0, 4, 1);
    record[4] = static_cast<unsigned char>(letter);
    unsigned char key[4] = {1, 0, 0, 0};
    status = put(path, book, record, key);
  }
  if (status != ISAM_OK) {
    engine.AbortTransaction();
    return status;
  }
  return engine.EndTransaction();
}

// The letters the stored records carry: five office records ('-' where none), then the
// bookkeeping and the month folder's record.
std::string Letters(Engine& engine) {
  std::string letters;
  const TableDef& text = *engine.Dict().Table("TTEXT");
  for (int k = 1; k <= 5; ++k) {
    std::vector<unsigned char> record(text.recordLength + 1);
    char key[9];
    std::snprintf(key, sizeof key, "K%-7d", k);
    int length = text.recordLength;
    int status = engine.Operate(ISAM_GET_EQUAL, "", "TTEXT", record.data(), &length, key, 0);
    letters += status == ISAM_OK ? static_cast<char>(record[8]) : status == 4 ? '-' : '!';
  }
  for (const char* path : {"\\FIBU\\", kMonth}) {
    std::vector<unsigned char> record(17);
    unsigned char key[4] = {1, 0, 0, 0};
    int length = 16;
    int status = engine.Operate(ISAM_GET_EQUAL, path, "TBOOK", record.data(), &length, key, 0);
    letters += status == ISAM_OK ? static_cast<char>(record[4]) : status == 4 ? '-' : '!';
  }
  return letters;
}

// SQLite's own check of every file of the three folders.
void ExpectIntact(const std::filesystem::path& root) {
  for (const auto& folder : {root / "DATA", root / "FIBU", root / "FIBU" / "GB0309"}) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "KVI.DB").c_str(), &raw), SQLITE_OK);
    std::string result;
    sqlite3_exec(
        raw, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "";
          return 0;
        },
        &result, nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(result, "ok") << folder;
  }
}

// Folders with the old unit stored, copied afresh for each point of a walk: letter A in three
// office records and the bookkeeping record; the month folder holds another record only, so that
// the new unit inserts there after its first read of that file.
class UnitTest : public ::testing::Test {
 protected:
  static constexpr const char* kOld = "AAA--A-";
  static constexpr const char* kNew = "BBBBBBB";

  void SetUp() override {
    std::unique_ptr<Engine> engine = OpenAt(stored_.Path(), false);
    ASSERT_EQ(Unit(*engine, 'A', 3), ISAM_OK);
    std::vector<unsigned char> record(17);
    unsigned char key[4] = {1, 0, 0, 0};
    int length = 16;
    ASSERT_EQ(engine->Operate(ISAM_GET_EQUAL, kMonth, "TBOOK", record.data(), &length, key, 0),
              ISAM_OK);
    ASSERT_EQ(engine->Operate(ISAM_DELETE, kMonth, "TBOOK", record.data(), &length, key, 0),
              ISAM_OK);
    record[0] = 2;
    ASSERT_EQ(engine->Operate(ISAM_INSERT, kMonth, "TBOOK", record.data(), &length, key, 0),
              ISAM_OK);
    ASSERT_EQ(Letters(*engine), kOld);
  }

  static std::unique_ptr<Engine> OpenAt(const std::filesystem::path& root, bool diskFaults) {
    EngineOptions options = TestOptions(root);
    options.diskFaults = diskFaults;
    return OpenEngine(options);
  }

  // A fresh copy of the stored folders under `root`.
  void CopyStored(const std::filesystem::path& root) {
    std::filesystem::remove_all(root);
    std::filesystem::copy(stored_.Path(), root, std::filesystem::copy_options::recursive);
  }

  // The disk operations of the new unit, counted on a copy.
  int Points(const std::filesystem::path& root) {
    CopyStored(root);
    std::unique_ptr<Engine> engine = OpenAt(root, true);
    engine->TestFaults().Clear();
    EXPECT_EQ(Unit(*engine, 'B', 5), ISAM_OK);
    return engine->TestFaults().DiskOperations();
  }

  TempRoot stored_;
};

// An I/O error at any one disk operation of the unit: the unit is either reported done and
// wholly new, or reported failed and wholly old. A read that fails inside the transaction makes
// SQLite roll it back by itself; nothing that follows may then be written on its own.
TEST_F(UnitTest, IoErrorAtEveryDiskOperation) {
  KVI_FILES_ONLY();
  TempRoot work;
  std::filesystem::path root = work.Path() / "office";
  int points = Points(root);
  ASSERT_GT(points, 20);
  for (auto [error, careless] : {std::pair{SQLITE_IOERR, false}, std::pair{SQLITE_IOERR, true},
                                 std::pair{SQLITE_FULL, true}}) {
    int failed = 0;
    for (int point = 1; point <= points; ++point) {
      SCOPED_TRACE("error " + std::to_string(error) + (careless ? " (careless)" : "") +
                   " at disk operation " + std::to_string(point));
      CopyStored(root);
      std::unique_ptr<Engine> engine = OpenAt(root, true);
      engine->TestFaults().Clear();
      engine->TestFaults().FailDisk(Disk::Any, point, error);
      int status = Unit(*engine, 'B', 5, careless);
      engine.reset();
      engine = OpenAt(root, false);
      EXPECT_EQ(Letters(*engine), status == ISAM_OK ? kNew : kOld) << "status " << status;
      if (status != ISAM_OK) ++failed;
      engine.reset();
      ExpectIntact(root);
    }
    EXPECT_GT(failed, points / 2);
  }
}

// A power cut at any disk operation: nothing after it reaches the disk. After the restart every
// file is intact and the unit is wholly old or wholly new; new where it was reported done.
TEST_F(UnitTest, PowerCutAtEveryDiskOperation) {
  KVI_FILES_ONLY();
  TempRoot work;
  std::filesystem::path root = work.Path() / "office";
  int points = Points(root);
  int news = 0;
  for (int point = 1; point <= points + 1; ++point) {
    SCOPED_TRACE("power cut at disk operation " + std::to_string(point));
    CopyStored(root);
    std::unique_ptr<Engine> engine = OpenAt(root, true);
    engine->TestFaults().Clear();
    engine->TestFaults().FailDisk(Disk::Any, point, SQLITE_IOERR, true);
    int status = Unit(*engine, 'B', 5);
    engine.reset();  // nothing it still tries to write arrives
    engine = OpenAt(root, false);
    std::string letters = Letters(*engine);
    EXPECT_TRUE(letters == kOld || letters == kNew) << letters;
    if (status == ISAM_OK) {
      EXPECT_EQ(letters, kNew);
    }
    if (letters == kNew) ++news;
    engine.reset();
    ExpectIntact(root);
  }
  EXPECT_GE(news, 1);  // the cut after the last operation keeps the unit
}

// A process killed with SIGKILL at a random moment while it stores unit after unit: every file
// stays intact and all records carry the letter of one unit. On the files each round starts from
// a copy of the stored folders; on the server the rounds follow one another in one database.
TEST_F(UnitTest, KilledWhileWriting) {
  TempRoot work;
  const std::filesystem::path root = OnServer() ? stored_.Path() : work.Path() / "office";
  std::mt19937 random(15);
  std::uniform_int_distribution<int> delay(2000, 40000);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    if (!OnServer()) CopyStored(root);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::unique_ptr<Engine> engine = OpenAt(root, false);
      for (int n = 0; n < 1000000; ++n) Unit(*engine, static_cast<char>('B' + n % 20), 5);
      _exit(0);
    }
    usleep(delay(random));
    kill(child, SIGKILL);
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    EXPECT_TRUE(WIFSIGNALED(wstatus));
    std::unique_ptr<Engine> engine = OpenAt(root, false);
    std::string letters = Letters(*engine);
    EXPECT_TRUE(letters == kOld || letters == std::string(7, letters[0])) << letters;
    engine.reset();
    if (!OnServer()) ExpectIntact(root);
  }
}

}  // namespace
}  // namespace isam::testing
