// Several workstations on one office database: each is an engine with a connection of its own,
// as each workstation's process has. A reader that stays idle blocks no one, writers wait for
// each other instead of being refused, and a lock held longer than the wait is answered with
// the status that says another workstation is at work.
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "calljournal/stop_points.h"
#include "isamdb/testing.h"

namespace isam::testing {
namespace {

using Clock = std::chrono::steady_clock;
using Values = std::vector<std::string>;

std::unique_ptr<Engine> Workstation(const std::filesystem::path& root, int waitMs) {
  EngineOptions options = TestOptions(root);
  options.busyTimeoutMs = waitMs;
  return OpenEngine(options);
}

int Insert(Engine& engine, const char* key) {
  unsigned char record[21];
  std::snprintf(reinterpret_cast<char*>(record), sizeof record, "%-8s%-12s", key, "value");
  int length = 20;
  return engine.Operate(ISAM_INSERT, "", "TTEXT", record, &length, nullptr, 0);
}

// A workstation that read a record and then does nothing holds no lock: another one stores and
// commits, and the first goes on reading from its place. The reader does not move while the other
// writes (one thread): a lock it held would stand until the other's wait ran out, and the other's
// start, write or commit would answer 85 (file in use); each answers OK.
TEST_F(EngineTest, IdleReaderBlocksNoOne) {
  Load("table TTEXT\nD_T_KEY=A\nD_T_KEY=C\n");
  std::unique_ptr<Engine> other = Workstation(root_.Path(), 300);
  std::vector<unsigned char> record = Buffer("TTEXT");
  Position position;
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0, "", &position), ISAM_OK);

  ASSERT_EQ(other->StartTransaction(), ISAM_OK);
  EXPECT_EQ(Insert(*other, "B"), ISAM_OK);
  EXPECT_EQ(other->EndTransaction(), ISAM_OK);
  EXPECT_EQ(Insert(*other, "D"), ISAM_OK);

  ASSERT_EQ(Op(ISAM_GET_NEXT, "TTEXT", record, nullptr, 0), ISAM_OK);
  EXPECT_EQ(Value("TTEXT", record, "D_T_KEY"), "B");
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B", "C", "D"}));
}

// A transaction holds the write lock from its start: another workstation's write waits for it
// and, when it is held longer than the wait, is answered 85 (file in use) with nothing written;
// reading goes on meanwhile.
TEST_F(EngineTest, LockHeldLongerThanTheWait) {
  Load("table TTEXT\nD_T_KEY=A\n");
  std::unique_ptr<Engine> other = Workstation(root_.Path(), 200);
  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  ASSERT_EQ(Insert(*engine_, "B"), ISAM_OK);

  Clock::time_point start = Clock::now();
  EXPECT_EQ(other->StartTransaction(), ISAM_FILE_IN_USE);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
  EXPECT_EQ(Insert(*other, "C"), ISAM_FILE_IN_USE);
  std::vector<unsigned char> record(21);
  int length = 20;
  EXPECT_EQ(other->Operate(ISAM_GET_FIRST, "", "TTEXT", record.data(), &length, nullptr, 0),
            ISAM_OK);
  EXPECT_STRNE(StatusCause(ISAM_FILE_IN_USE), "");

  ASSERT_EQ(engine_->EndTransaction(), ISAM_OK);
  ASSERT_EQ(other->StartTransaction(), ISAM_OK);
  EXPECT_EQ(Insert(*other, "C"), ISAM_OK);
  EXPECT_EQ(other->EndTransaction(), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B", "C"}));
}

// A workstation starts while another one writes: opening needs no lock, and reading waits only
// for the moment of the other's commit. A database held longer than the wait is reported as in
// use, not as a database that can not be opened.
TEST_F(EngineTest, OpeningWhileAnotherWorkstationWrites) {
  Load("table TTEXT\nD_T_KEY=A\n");
  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  ASSERT_EQ(Insert(*engine_, "B"), ISAM_OK);
  std::unique_ptr<Engine> other = Workstation(root_.Path(), 200);
  ASSERT_TRUE(other);
  std::vector<unsigned char> record(21);
  int length = 20;
  EXPECT_EQ(other->Operate(ISAM_GET_FIRST, "", "TTEXT", record.data(), &length, nullptr, 0),
            ISAM_OK);
  EXPECT_EQ(engine_->EndTransaction(), ISAM_OK);
  other.reset();

  // The file held by another program (the files only).
  if (OnServer()) return;
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((root_.Path() / "DATA" / "KVI.DB").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EngineOptions options = TestOptions(root_.Path());
  options.busyTimeoutMs = 200;
  std::string error;
  other = Engine::Open(options, &error);
  if (other) {
    EXPECT_EQ(other->Operate(ISAM_GET_FIRST, "", "TTEXT", record.data(), &length, nullptr, 0),
              ISAM_FILE_IN_USE);
  } else {
    EXPECT_NE(error.find(StatusCause(ISAM_FILE_IN_USE)), std::string::npos) << error;
  }
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
}

// Workstations that read a counter and write it back in a transaction, all at once: none is
// refused and no update is lost.
TEST_F(EngineTest, WritersWaitForEachOther) {
  Load("table TNUM\nD_N_AUTO=1 D_N_S4=0\n");
  engine_.reset();
  constexpr int kWriters = 3;
  constexpr int kUnits = 60;
  std::atomic<int> refused{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&] {
      std::unique_ptr<Engine> engine = Workstation(root_.Path(), 5000);
      for (int unit = 0; unit < kUnits; ++unit) {
        unsigned char record[41] = {};
        unsigned char key[4] = {1, 0, 0, 0};
        int length = 40;
        int status = engine->StartTransaction();
        if (status == ISAM_OK)
          status = engine->Operate(ISAM_GET_EQUAL, "", "TNUM", record, &length, key, 0);
        if (status == ISAM_OK) {
          SetInteger(record, 7, 4, GetInteger(record, 7, 4, FieldType::Int) + 1);
          status = engine->Operate(ISAM_UPDATE, "", "TNUM", record, &length, key, 0);
        }
        if (status == ISAM_OK) {
          status = engine->EndTransaction();
        } else if (engine->InTransaction()) {
          engine->AbortTransaction();
        }
        if (status != ISAM_OK) ++refused;
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(refused, 0);
  Open();
  EXPECT_EQ(Walk("TNUM", 0, "D_N_S4"), Values{std::to_string(kWriters * kUnits)});
}

// Two reads in one snapshot see one state: another workstation's commit that falls between them
// is not seen (on the files it waits for the snapshot's end; on the server the snapshot reads the
// state of its start), and it is whole after the snapshot. Outside a snapshot the second read
// sees the commit. Writes inside a snapshot are refused.
TEST_F(EngineTest, ReadsInOneSnapshotSeeOneState) {
  for (bool snapshot : {false, true}) {
    ASSERT_EQ(engine_->Operate(ISAM_CREATE, "", "TTEXT", nullptr, nullptr, nullptr, 0), ISAM_OK);
    Load("table TTEXT\nD_T_KEY=A\nD_T_KEY=B\n");
    std::unique_ptr<Engine> other = Workstation(root_.Path(), 5000);
    std::vector<unsigned char> record = Buffer("TTEXT");
    std::atomic<bool> committed{false};
    std::thread writer;
    engine_->TestFaults().AfterRead("TTEXT", 1, [&] {
      writer = std::thread([&] {
        if (other->StartTransaction() != ISAM_OK) return;
        Insert(*other, "AA");
        if (other->EndTransaction() == ISAM_OK) committed = true;
      });
      // Outside a snapshot nothing holds the writer: its commit falls between the two reads.
      if (!snapshot) {
        writer.join();
        return;
      }
      // In a snapshot the time in which a commit could slip in between the reads.
      for (int i = 0; i < 60 && !committed; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    if (snapshot) {
      ASSERT_EQ(engine_->BeginSnapshot(), ISAM_OK);
    }
    ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
    ASSERT_EQ(Op(ISAM_GET_NEXT, "TTEXT", record, nullptr, 0), ISAM_OK);
    EXPECT_EQ(Value("TTEXT", record, "D_T_KEY"), snapshot ? "B" : "AA") << snapshot;
    if (snapshot) {
      if (!OnServer()) {
        EXPECT_FALSE(committed);
      }
      EXPECT_EQ(Insert(*engine_, "C"), ISAM_TRANSACTION_ERROR);
      EXPECT_EQ(engine_->StartTransaction(), ISAM_TRANSACTION_ERROR);
      engine_->EndSnapshot();
    }
    if (writer.joinable()) writer.join();
    EXPECT_TRUE(committed) << snapshot;
    EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "AA", "B"})) << snapshot;
  }
}

// Writes refused after a unit of work could not start: every write and every transaction start
// answers the status, reads go on, and writes work again once the refusal is lifted.
TEST_F(EngineTest, RefusedWrites) {
  Load("table TTEXT\nD_T_KEY=A\n");
  EXPECT_EQ(engine_->RefuseWrites(ISAM_FILE_IN_USE), 0);
  EXPECT_EQ(Insert(*engine_, "B"), ISAM_FILE_IN_USE);
  EXPECT_EQ(engine_->StartTransaction(), ISAM_FILE_IN_USE);
  std::vector<unsigned char> record = Buffer("TTEXT");
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
  EXPECT_EQ(Op(ISAM_DELETE, "TTEXT", record, nullptr, 0), ISAM_FILE_IN_USE);
  EXPECT_EQ(engine_->RefuseWrites(0), ISAM_FILE_IN_USE);
  EXPECT_EQ(Insert(*engine_, "B"), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B"}));
}

// A table that another workstation makes after this one looked for it and found none (its folder
// without a catalog yet, or with other tables): this workstation reads the other's records and
// writes into the same table, outside a transaction and inside one, never answering 5 for a
// table it takes for missing. The other workstation is a process of its own that makes the table
// once this one has looked.
TEST_F(EngineTest, ATableAnotherWorkstationMakesLaterIsSeen) {
  struct Case {
    bool katalog;      // the folder holds another table before
    bool transaktion;  // this workstation reads and writes inside a transaction afterwards
  };
  for (const Case c :
       {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.katalog ? "with a catalog" : "without a catalog") +
                 (c.transaktion ? ", inside a transaction" : ""));
    TempRoot root;
    EngineOptions options = TestOptions(root.Path());
    engine_ = OpenEngine(options);
    ASSERT_TRUE(engine_);
    if (c.katalog) Load("table TNUM\nD_N_AUTO=1 D_N_S4=0\n");
    engine_.reset();
    int weiter[2];
    ASSERT_EQ(pipe(weiter), 0);
    const pid_t andere = fork();
    ASSERT_GE(andere, 0);
    if (andere == 0) {
      // The other workstation: once this one has looked, it makes the table with its record.
      close(weiter[1]);
      char zeichen = 0;
      if (read(weiter[0], &zeichen, 1) != 1) _exit(90);
      std::string error;
      std::unique_ptr<Engine> engine = Engine::Open(options, &error);
      const int status = engine ? Insert(*engine, "B") : 91;
      engine.reset();
      _exit(status);
    }
    close(weiter[0]);
    engine_ = OpenEngine(options);
    ASSERT_TRUE(engine_);
    std::vector<unsigned char> record = Buffer("TTEXT");
    EXPECT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_END_OF_FILE);
    ASSERT_EQ(write(weiter[1], "x", 1), 1);
    close(weiter[1]);
    int wstatus = 0;
    ASSERT_EQ(waitpid(andere, &wstatus, 0), andere);
    ASSERT_TRUE(WIFEXITED(wstatus));
    ASSERT_EQ(WEXITSTATUS(wstatus), ISAM_OK);

    if (c.transaktion) {
      ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
    }
    ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
    EXPECT_EQ(Value("TTEXT", record, "D_T_KEY"), "B");
    EXPECT_EQ(Insert(*engine_, "A"), ISAM_OK);
    EXPECT_EQ(Insert(*engine_, "B"), ISAM_DUPLICATE_KEY);
    if (c.transaktion) {
      EXPECT_EQ(engine_->EndTransaction(), ISAM_OK);
    }
    EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B"}));
    engine_.reset();
  }
}

// Runs `sql` on the office's database behind its engines: on the files in the office folder's
// file, on a server with `folder` put for the office folder's schema; "" or the failure.
std::string BehindTheEngine(const std::filesystem::path& root, std::string sql) {
  std::string failure;
  if (!OnServer()) {
    sqlite3* db = nullptr;
    const std::string file = (root / "DATA" / "KVI.DB").string();
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, sql.replace(sql.find("folder"), 6, "main").c_str(), nullptr, nullptr,
                     nullptr) != SQLITE_OK)
      failure = sqlite3_errmsg(db);
    sqlite3_close(db);
    return failure;
  }
  const std::string connection = ServerOf(root);
  const char* keywords[] = {"dbname", nullptr};
  const char* values[] = {connection.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  PGresult* number = PQexec(conn, "SELECT nummer FROM kvi.ordner ORDER BY nummer LIMIT 1");
  if (PQresultStatus(number) == PGRES_TUPLES_OK && PQntuples(number) == 1) {
    sql.replace(sql.find("folder"), 6, std::string("s") + PQgetvalue(number, 0, 0));
    PGresult* result = PQexec(conn, sql.c_str());
    if (PQresultStatus(result) != PGRES_COMMAND_OK) failure = PQerrorMessage(conn);
    PQclear(result);
  } else {
    failure = PQerrorMessage(conn);
  }
  PQclear(number);
  PQfinish(conn);
  return failure;
}

// A table found missing stays missing for the reads after it until a table is made: the catalog
// is not read again on each of them. An entry put into the catalog behind the engine, which
// makes no table, shows which it does; a table that another workstation makes is seen once that
// workstation has committed it.
TEST_F(EngineTest, AMissingTableIsLookedForAgainOnceATableIsMade) {
  Load("table TNUM\nD_N_AUTO=1 D_N_S4=0\n");
  std::vector<unsigned char> record = Buffer("TTEXT");
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_END_OF_FILE);
  ASSERT_EQ(BehindTheEngine(root_.Path(),
                            "INSERT INTO folder.kvi_table(name, id, reclen, layout) "
                            "VALUES ('TTEXT', 99, 20, 'anders')"),
            "");
  for (int read = 0; read < 2; ++read)
    EXPECT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_END_OF_FILE) << read;
  ASSERT_EQ(BehindTheEngine(root_.Path(), "DELETE FROM folder.kvi_table WHERE id = 99"), "");

  // Another workstation makes the table in a transaction: looked for before its commit, the
  // table is missing, and after it there.
  int gemacht[2], weiter[2];
  ASSERT_EQ(pipe(gemacht), 0);
  ASSERT_EQ(pipe(weiter), 0);
  const EngineOptions options = TestOptions(root_.Path());
  const pid_t andere = fork();
  ASSERT_GE(andere, 0);
  if (andere == 0) {
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Open(options, &error);
    if (!engine || engine->StartTransaction() != ISAM_OK || Insert(*engine, "B") != ISAM_OK)
      _exit(91);
    char zeichen = 0;
    if (write(gemacht[1], "x", 1) != 1 || read(weiter[0], &zeichen, 1) != 1) _exit(90);
    const int status = engine->EndTransaction();
    engine.reset();
    _exit(status);
  }
  char zeichen = 0;
  ASSERT_EQ(read(gemacht[0], &zeichen, 1), 1);
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_END_OF_FILE);
  ASSERT_EQ(write(weiter[1], "x", 1), 1);
  int wstatus = 0;
  ASSERT_EQ(waitpid(andere, &wstatus, 0), andere);
  ASSERT_TRUE(WIFEXITED(wstatus));
  ASSERT_EQ(WEXITSTATUS(wstatus), ISAM_OK);
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
  EXPECT_EQ(Value("TTEXT", record, "D_T_KEY"), "B");
  for (int fd : {gemacht[0], gemacht[1], weiter[0], weiter[1]}) close(fd);
}

// A workstation that ends (is killed) between the commit of a table it made and the end of its
// transaction's work leaves no other workstation taking that table for missing.
TEST_F(EngineTest, ATableCommittedByAWorkstationThatEndedIsSeen) {
  KVI_FILES_ONLY();  // on a server the commit moves the stamp with the table
  Load("table TNUM\nD_N_AUTO=1 D_N_S4=0\n");
  std::vector<unsigned char> record = Buffer("TTEXT");
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_END_OF_FILE);
  const EngineOptions options = TestOptions(root_.Path());
  const pid_t andere = fork();
  ASSERT_GE(andere, 0);
  if (andere == 0) {
    kvi::SetStopHandler([](const char* punkt) {
      if (std::strcmp(punkt, "isam.tabelle_festgeschrieben") == 0) _exit(0);
    });
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Open(options, &error);
    Insert(*engine, "B");
    _exit(92);
  }
  int wstatus = 0;
  ASSERT_EQ(waitpid(andere, &wstatus, 0), andere);
  ASSERT_TRUE(WIFEXITED(wstatus));
  ASSERT_EQ(WEXITSTATUS(wstatus), 0);
  for (int read = 0; read < 2; ++read) {
    ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK) << read;
    EXPECT_EQ(Value("TTEXT", record, "D_T_KEY"), "B");
  }
}

// Two workstations write the first record of a table at once: the one that found the table
// missing and then waited for the office's write lock while the other made it writes into the
// other's table. The first stops before the lock until the other has made the table.
TEST_F(EngineTest, TwoWorkstationsMakeOneTableAtOnce) {
  Load("table TNUM\nD_N_AUTO=1 D_N_S4=0\n");
  engine_.reset();
  static int angehalten[2], weiter[2];
  ASSERT_EQ(pipe(angehalten), 0);
  ASSERT_EQ(pipe(weiter), 0);
  const EngineOptions options = TestOptions(root_.Path());
  const pid_t erste = fork();
  ASSERT_GE(erste, 0);
  if (erste == 0) {
    kvi::SetStopHandler([](const char* punkt) {
      if (std::strcmp(punkt, "isam.vor_schreibsperre") != 0) return;
      char zeichen = 0;
      if (write(angehalten[1], "x", 1) != 1 || read(weiter[0], &zeichen, 1) != 1) _exit(90);
    });
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Open(options, &error);
    const int status = engine ? Insert(*engine, "B") : 91;
    engine.reset();
    _exit(status);
  }
  char zeichen = 0;
  ASSERT_EQ(read(angehalten[0], &zeichen, 1), 1);
  Open();
  EXPECT_EQ(Insert(*engine_, "A"), ISAM_OK);
  ASSERT_EQ(write(weiter[1], "x", 1), 1);
  int wstatus = 0;
  ASSERT_EQ(waitpid(erste, &wstatus, 0), erste);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B"}));
  for (int fd : {angehalten[0], angehalten[1], weiter[0], weiter[1]}) close(fd);
}

// Workstations of their own (processes) on one office, each telling the test through one pipe
// when it queued for the office's write lock (its letter in small), when it is held in its wait
// ('p') and when it took the lock (its letter); each writes a record of its letter in its
// transaction. Its way (Art): `halter` takes the lock and holds it until the test lets it go on;
// `halten` is held at its first pause in the wait until then; `vorrang` is a call that runs once
// more and keeps its place (Engine::KeepTurn); `sterben` ends as a kill would end it once it
// queued; `warten` its bound of the wait. No engine of the test's own is open while they are made.
struct Art {
  bool halter = false, halten = false, vorrang = false, sterben = false;
  int warten = 60000;  // its bound of the wait for the lock, in ms
};

class Wartende {
 public:
  explicit Wartende(const std::filesystem::path& root) : root_(root) {
    if (pipe(ereignisse_) != 0) ereignisse_[0] = ereignisse_[1] = -1;
  }
  ~Wartende() {
    for (const auto& [pid, weiter] : kinder_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    Schliessen();
    for (int fd : ereignisse_)
      if (fd >= 0) close(fd);
  }
  bool Bereit() const { return ereignisse_[0] >= 0; }

  void Starten(char name, Art art) {
    int weiter[2];
    if (pipe(weiter) != 0) {
      ADD_FAILURE() << "keine Leitung";
      return;
    }
    const pid_t pid = fork();
    if (pid != 0) {
      close(weiter[0]);
      if (pid > 0) kinder_.push_back({pid, weiter[1]});
      return;
    }
    static int ausgang, stopp;
    static char ich;
    static Art wie;
    ausgang = ereignisse_[1];
    stopp = weiter[0];
    ich = name;
    wie = art;
    kvi::SetStopHandler([](const char* punkt) {
      if (std::strcmp(punkt, "isam.schreibsperre_angestellt") == 0) {
        const char zeichen = static_cast<char>(ich - 'A' + 'a');
        if (write(ausgang, &zeichen, 1) != 1) _exit(90);
        if (wie.sterben) _exit(0);
      } else if (std::strcmp(punkt, "isam.schreibsperre_wartet") == 0 && wie.halten) {
        wie.halten = false;
        char zeichen = 'p';
        if (write(ausgang, &zeichen, 1) != 1 || read(stopp, &zeichen, 1) != 1) _exit(90);
      }
    });
    EngineOptions options = TestOptions(root_);
    options.busyTimeoutMs = art.warten;
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Open(options, &error);
    if (!engine) _exit(91);
    if (art.vorrang) engine->KeepTurn();
    const int status = engine->StartTransaction();
    const std::string schluessel(1, name);
    char zeichen = 0;
    if (status == ISAM_OK &&
        (write(ausgang, &name, 1) != 1 || Insert(*engine, schluessel.c_str()) != ISAM_OK ||
         (art.halter && read(stopp, &zeichen, 1) != 1) || engine->EndTransaction() != ISAM_OK))
      _exit(92);
    engine.reset();
    _exit(status);
  }

  // Reads the events up to one of `bis` (false when none comes within a minute: a workstation
  // that never tells, which only a broken build shows).
  bool Bis(std::string_view bis) {
    for (;;) {
      pollfd warten{ereignisse_[0], POLLIN, 0};
      char zeichen = 0;
      if (poll(&warten, 1, 60000) != 1 || read(ereignisse_[0], &zeichen, 1) != 1) return false;
      gelesen_ += zeichen;
      if (bis.find(zeichen) != std::string_view::npos) return true;
    }
  }
  // Lets the how-many-th workstation started (from 0) go on.
  void Weiter(std::size_t welcher) {
    if (welcher >= kinder_.size() || write(kinder_[welcher].second, "x", 1) != 1) ADD_FAILURE();
  }
  // Waits for every workstation to end: true when each ended with 0. Then the letters of the
  // workstations in the order they took the lock.
  bool Ende() {
    bool gut = true;
    for (const auto& [pid, weiter] : kinder_) {
      int wstatus = 0;
      gut = waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0 &&
            gut;
    }
    Schliessen();
    kinder_.clear();
    return gut;
  }
  std::string Reihenfolge() {
    close(ereignisse_[1]);
    ereignisse_[1] = -1;
    for (char zeichen = 0; read(ereignisse_[0], &zeichen, 1) == 1;) gelesen_ += zeichen;
    std::string reihe;
    for (char zeichen : gelesen_)
      if (zeichen >= 'A' && zeichen <= 'Z') reihe += zeichen;
    return reihe;
  }

 private:
  void Schliessen() {
    for (auto& [pid, weiter] : kinder_)
      if (weiter >= 0) close(std::exchange(weiter, -1));
  }

  std::filesystem::path root_;
  int ereignisse_[2] = {-1, -1};
  std::vector<std::pair<pid_t, int>> kinder_;  // each with the end of its pipe to go on
  std::string gelesen_;
};

// The workstations that wait for the office's write lock take it in the order they came: a
// later one waits behind an earlier one also while that one pauses between its tries (held at
// its pause while the lock goes free, where polling alone let the later one in first). A call
// that let the lock go to run once more keeps its place before the ordinary ones, and one whose
// process ended while it waited holds no one up.
TEST_F(EngineTest, WaitersTakeTheWriteLockInTurn) {
  KVI_FILES_ONLY();  // the server's lock serves its waiters in order by itself
  Load("table TTEXT\nD_T_KEY=A\n");
  engine_.reset();
  {
    Wartende w(root_.Path());
    ASSERT_TRUE(w.Bereit());
    w.Starten('H', {.halter = true});
    ASSERT_TRUE(w.Bis("H"));
    w.Starten('B', {.halten = true});
    ASSERT_TRUE(w.Bis("p"));  // queued, and held at its pause
    w.Weiter(0);              // the lock goes free
    w.Starten('C', {});
    ASSERT_TRUE(w.Bis("cC"));  // queued behind B, or (without the turn) took the free lock
    w.Weiter(1);
    EXPECT_TRUE(w.Ende());
    EXPECT_EQ(w.Reihenfolge(), "HBC");
  }
  {
    Wartende w(root_.Path());
    ASSERT_TRUE(w.Bereit());
    w.Starten('I', {.halter = true});
    ASSERT_TRUE(w.Bis("I"));
    w.Starten('D', {});
    ASSERT_TRUE(w.Bis("d"));
    w.Starten('E', {.vorrang = true});
    ASSERT_TRUE(w.Bis("e"));
    w.Weiter(0);
    EXPECT_TRUE(w.Ende());
    EXPECT_EQ(w.Reihenfolge(), "IED");
  }
  {
    Wartende w(root_.Path());
    ASSERT_TRUE(w.Bereit());
    w.Starten('J', {.halter = true});
    ASSERT_TRUE(w.Bis("J"));
    w.Starten('K', {});
    ASSERT_TRUE(w.Bis("k"));
    w.Starten('F', {.sterben = true});
    ASSERT_TRUE(w.Bis("f"));
    w.Weiter(0);
    ASSERT_TRUE(w.Bis("K"));  // its place in the queue free again, before the ended one's
    // Within its own wait of 5 s, not behind the place of the ended one, whose wait is a minute.
    w.Starten('G', {.warten = 5000});
    EXPECT_TRUE(w.Ende());
    EXPECT_EQ(w.Reihenfolge(), "JKG");
  }
  Open();
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"),
            (Values{"A", "B", "C", "D", "E", "G", "H", "I", "J", "K"}));
}

}  // namespace
}  // namespace isam::testing
