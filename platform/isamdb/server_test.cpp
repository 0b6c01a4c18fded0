// The office database on a server, where the connection can break: at a commit whose answer is
// lost the engine learns from the unit's mark whether it stands; a connection lost inside a unit
// leaves nothing of it; one lost while the workstation was idle is made again unnoticed. These
// tests need the test cluster (KVI_TEST_SERVER) and are skipped on the files.
#include <fcntl.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "calljournal/holds.h"
#include "isamdb/load_testing.h"
#include "isamdb/testing.h"

namespace isam::testing {
namespace {

using Values = std::vector<std::string>;

// A small file made at `file`, open for reading and writing.
int KleineDatei(const std::filesystem::path& file) {
  std::ofstream(file) << "x";
  return ::open(file.c_str(), O_RDWR | O_CLOEXEC);
}

class ServerTest : public EngineTest {
 protected:
  void SetUp() override {
    if (!OnServer()) GTEST_SKIP() << "nur mit dem Datenbankserver";
    EngineTest::SetUp();
  }

  // The server ends every other connection to the test's database, as a restart does.
  void BreakConnections() {
    const std::string connection = ServerOf(root_.Path());
    const char* keywords[] = {"dbname", nullptr};
    const char* values[] = {connection.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    PGresult* result = PQexec(conn,
                              "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                              "datname = current_database() AND pid <> pg_backend_pid()");
    EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
  }

  int Insert(const char* key) {
    std::vector<unsigned char> record = Make("TTEXT", std::string("D_T_KEY=") + key);
    return Op(ISAM_INSERT, "TTEXT", record, nullptr, 0);
  }
};

// The connection breaks at the commit, of a transaction of the host and of a guarded call's
// unit: before the commit reached the server nothing stays and the end answers 95; after the
// server committed everything stays and the end answers 0, as the unit's mark tells. The next
// unit works on a new connection.
TEST_F(ServerTest, CommitWhoseAnswerIsLost) {
  struct Case {
    const char* name;
    CommitBreak at;
    bool unit;
    int status;
    Values stored;
  };
  const Case cases[] = {
      {"host, before", CommitBreak::Before, false, ISAM_SESSION_INVALID, {"A"}},
      {"host, after", CommitBreak::After, false, ISAM_OK, {"A", "B"}},
      {"unit, before", CommitBreak::Before, true, ISAM_SESSION_INVALID, {"A", "B"}},
      {"unit, after", CommitBreak::After, true, ISAM_OK, {"A", "B", "D"}},
  };
  Load("table TTEXT\nD_T_KEY=A\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* key = c.unit ? "D" : "B";
    if (c.unit) {
      engine_->ArmUnit();
    } else {
      ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
    }
    ASSERT_EQ(Insert(key), ISAM_OK);
    engine_->TestFaults().BreakAtCommit(c.at);
    EXPECT_EQ(c.unit ? engine_->EndUnit(true) : engine_->EndTransaction(), c.status);
    EXPECT_FALSE(engine_->OutcomeUnknown());
    EXPECT_FALSE(engine_->InTransaction());
    EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), c.stored);
  }
  // Units after the break go on as before.
  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  EXPECT_EQ(Insert("E"), ISAM_OK);
  EXPECT_EQ(engine_->EndTransaction(), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B", "D", "E"}));
}

// The server committed, its answer was lost, and it stays out of reach while the workstation
// tries to ask it: the commit answers 95 and says that its outcome is unknown (so that no one
// claims that nothing changed); it did commit, and the next unit goes on.
TEST_F(ServerTest, CommitWhoseOutcomeCanNotBeLearned) {
  EngineOptions options = TestOptions(root_.Path());
  options.busyTimeoutMs = 100;
  engine_ = OpenEngine(options);
  ASSERT_TRUE(engine_);
  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  ASSERT_EQ(Insert("A"), ISAM_OK);
  engine_->TestFaults().BreakAtCommit(CommitBreak::Away);
  EXPECT_EQ(engine_->EndTransaction(), ISAM_SESSION_INVALID);
  EXPECT_TRUE(engine_->OutcomeUnknown());
  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  EXPECT_FALSE(engine_->OutcomeUnknown());
  EXPECT_EQ(Insert("B"), ISAM_OK);
  EXPECT_EQ(engine_->EndTransaction(), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B"}));
}

// A connection lost in the middle of a unit: the unit's further writes and its end answer 95, the
// server rolled back what it wrote, and the next unit works on a new connection.
TEST_F(ServerTest, ConnectionLostInsideAUnit) {
  Load("table TTEXT\nD_T_KEY=A\n");
  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  ASSERT_EQ(Insert("B"), ISAM_OK);
  BreakConnections();
  EXPECT_EQ(Insert("C"), ISAM_SESSION_INVALID);
  EXPECT_EQ(engine_->EndTransaction(), ISAM_SESSION_INVALID);
  EXPECT_STRNE(StatusCause(ISAM_SESSION_INVALID), "");
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), Values{"A"});
  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  EXPECT_EQ(Insert("D"), ISAM_OK);
  EXPECT_EQ(engine_->EndTransaction(), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "D"}));
}

// A connection that broke while the workstation did nothing is made again by its next read or
// write, which answers as if nothing had happened.
TEST_F(ServerTest, IdleConnectionLostIsMadeAgain) {
  Load("table TTEXT\nD_T_KEY=A\n");
  std::vector<unsigned char> record = Buffer("TTEXT");
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
  BreakConnections();
  EXPECT_EQ(Op(ISAM_GET_NEXT, "TTEXT", record, nullptr, 0), ISAM_END_OF_FILE);
  BreakConnections();
  EXPECT_EQ(Insert("B"), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B"}));
}

// No part of a connection string reaches a message: a string that libpq can not read is refused
// by a message of its own, one that holds a password too, and libpq's errors about a connection
// come without the string's parts (the names of hosts, sockets, users and databases it quotes).
// Checked are the store's opening and the making of a run's database (kvihost --database).
TEST(ServerConnection, NoPartOfTheStringInAMessage) {
  struct Case {
    const char* name;
    std::string server;
    const char* says;
    std::vector<std::string> secrets;  // what must not be named
  };
  std::vector<Case> cases = {
      {"URI that ends inside its address",
       "postgresql://kvi:Geheim-4711@[::1/office",
       "nicht lesbar",
       {"Geheim", "4711", "office", "::1", "kvi"}},
      {"bad percent token",
       "postgresql://kvinutzer@dbserver/kanzlei?sslmode=%zz",
       "nicht lesbar",
       {"kvinutzer", "dbserver", "kanzlei", "%zz"}},
      {"bad percent token in the password",
       "postgresql://kvi:Geheim%zz4711@dbserver/kanzlei",
       "nicht lesbar",
       {"Geheim", "4711", "dbserver", "kanzlei"}},
      {"quote without its end",
       "host=dbserver dbname=kanzlei password='Geheim-4711",
       "nicht lesbar",
       {"Geheim", "4711", "dbserver", "kanzlei"}},
      {"word without a value",
       "host=dbserver Geheim-4711",
       "nicht lesbar",
       {"Geheim", "4711", "dbserver"}},
      {"password",
       "host=dbserver dbname=kanzlei password=Geheim-4711",
       "Kennwort",
       {"Geheim", "4711", "dbserver", "kanzlei"}},
      {"password in a URI",
       "postgresql://kvinutzer:Geheim-4711@dbserver/kanzlei",
       "Kennwort",
       {"Geheim", "4711", "dbserver", "kanzlei", "kvinutzer"}},
      {"no server",
       "host=/nonexistent/kvigeheim port=4711 dbname=kanzleigeheim user=nutzergeheim",
       "nicht zu erreichen",
       {"geheim", "4711", "/nonexistent"}},
  };
  // What the string leaves out and libpq takes from a service file (the port, the host, the
  // role) is the connection's as well: its message names none of it.
  TempRoot root;
  const std::filesystem::path services = root.Path() / "pg_service.conf";
  std::ofstream(services) << "[kvigeheim]\nhost=127.0.0.1\nport=47119\ndbname=kanzleigeheim\n"
                             "user=nutzergeheim\n";
  setenv("PGSERVICEFILE", services.c_str(), 1);
  cases.push_back({"the port of a service file",
                   "service=kvigeheim",
                   "nicht zu erreichen",
                   {"geheim", "47119", "127.0.0.1"}});
  if (OnServer())
    cases.push_back({"no such database",
                     WithDatabase(TestServer(), "kvi_fehlt_4711") + " user=nutzergeheim",
                     "nicht zu erreichen",
                     {"kvi_fehlt", "4711", "geheim", ConnectionOption(TestServer(), "host")}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineOptions options = TestOptions(root.Path());
    options.server = c.server;
    std::string error;
    EXPECT_FALSE(Engine::Open(options, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    std::string made;
    if (ConnectionRefused(c.server).empty()) {
      EXPECT_EQ(MakeRunDatabase(c.server, &made), "");
    }
    for (const std::string& secret : c.secrets) {
      EXPECT_EQ(error.find(secret), std::string::npos) << error;
      EXPECT_EQ(made.find(secret), std::string::npos) << made;
    }
  }
  unsetenv("PGSERVICEFILE");
}

// A run's own database (kvihost --database, the tests) needs a role that may make databases: one
// that may not is told so, and nothing is made.
TEST_F(ServerTest, RunDatabaseNeedsTheRightToMakeDatabases) {
  const std::string role = "kvi_ohne_createdb_" + std::to_string(getpid());
  auto run = [](const std::string& sql) {
    const char* keywords[] = {"dbname", nullptr};
    const char* values[] = {TestServer().c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    PQclear(PQexec(conn, sql.c_str()));
    PQfinish(conn);
  };
  run("CREATE ROLE " + role + " LOGIN NOCREATEDB");
  std::string error;
  EXPECT_EQ(MakeRunDatabase(TestServer() + " user=" + role, &error), "");
  EXPECT_NE(error.find("keine Datenbanken anlegen (CREATEDB)"), std::string::npos) << error;
  run("DROP ROLE " + role);
}

// Two machines of one office, whose locks of the share do not see each other: the same names
// below two roots, each root's workstation on the one server. A file that one holds the other can
// not hold (exclusively while it is held at all, at all while it is held exclusively), whatever
// the locks of the share say; a name held on neither, or a file outside the office's root, is
// free; a hold let go, and every hold of a workstation whose database closes, frees the name.
TEST_F(ServerTest, FilesHeldOnTheServer) {
  TempRoot other;
  EngineOptions options = TestOptions(other.Path());
  options.server = ServerOf(root_.Path());
  std::unique_ptr<Engine> second = OpenEngine(options);
  ASSERT_TRUE(second);
  TempRoot outside;  // of no office open on the server
  const int here = KleineDatei(root_.Path() / "DATA" / "AKTE.TXT");
  const int there = KleineDatei(other.Path() / "DATA" / "AKTE.TXT");
  const int elsewhere = KleineDatei(other.Path() / "DATA" / "ANDERE.TXT");
  const int apart = KleineDatei(outside.Path() / "AKTE.TXT");
  ASSERT_GE(std::min({here, there, elsewhere, apart}), 0);

  struct Case {
    bool first;
    bool second;
    bool held;
  };
  const Case cases[] = {
      {true, true, false}, {true, false, false}, {false, true, false}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
    kvi::Halt a, b, free, loose;
    ASSERT_TRUE(kvi::Halten(here, c.first, a));
    EXPECT_EQ(kvi::Halten(there, c.second, b), c.held);
    EXPECT_TRUE(kvi::Halten(elsewhere, true, free));
    kvi::Loslassen(b);
    kvi::Loslassen(free);
    kvi::Loslassen(a);
    EXPECT_TRUE(kvi::Halten(there, true, b));
    kvi::Loslassen(b);
  }
  {
    // A shared hold made exclusive waits for the other's shared hold to go, and goes back to
    // shared when the exclusive one goes.
    kvi::Halt shared, exclusive, others;
    ASSERT_TRUE(kvi::Halten(here, false, shared));
    ASSERT_TRUE(kvi::Halten(there, false, others));
    EXPECT_FALSE(kvi::Halten(here, true, exclusive));
    kvi::Loslassen(others);
    ASSERT_TRUE(kvi::Halten(here, true, exclusive));
    EXPECT_FALSE(kvi::Halten(there, false, others));
    kvi::Loslassen(exclusive);
    EXPECT_TRUE(kvi::Halten(there, false, others));
    EXPECT_FALSE(kvi::Halten(there, true, exclusive));
    kvi::Loslassen(others);
    kvi::Loslassen(shared);
  }
  {
    // Outside the office the locks of the files alone decide; a database that closes takes
    // its workstation's holds on the server with it.
    kvi::Halt a, b;
    ASSERT_TRUE(kvi::Halten(apart, true, a));
    kvi::Loslassen(a);
    ASSERT_TRUE(kvi::Halten(here, true, a));
    EXPECT_FALSE(kvi::Halten(there, false, b));
    engine_.reset();
    EXPECT_TRUE(kvi::Halten(there, true, b));
    kvi::Loslassen(b);
    kvi::Loslassen(a);
  }
  for (int fd : {here, there, elsewhere, apart}) ::close(fd);
}

// The holds of the office's files go with a connection that breaks. The store's next statement
// makes a new connection, which takes them again, so that another workstation stays out; a hold
// that another workstation took meanwhile is refused to the next hold of the file until it is let
// go there. Either way the holds taken before say that they were interrupted (the file may have
// changed while the server held it for no one); a hold taken after does not.
TEST_F(ServerTest, FilesHeldAgainOnANewConnection) {
  Load("table TTEXT\nD_T_KEY=A\n");
  TempRoot other;
  EngineOptions options = TestOptions(other.Path());
  options.server = ServerOf(root_.Path());
  std::unique_ptr<Engine> second = OpenEngine(options);
  ASSERT_TRUE(second);
  const int here = KleineDatei(root_.Path() / "DATA" / "AKTE.TXT");
  const int there = KleineDatei(other.Path() / "DATA" / "AKTE.TXT");
  ASSERT_GE(std::min(here, there), 0);
  std::vector<unsigned char> record = Buffer("TTEXT");

  kvi::Halt a, b, c;
  ASSERT_TRUE(kvi::Halten(here, true, a));
  BreakConnections();
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
  EXPECT_FALSE(kvi::Halten(there, false, b));
  EXPECT_TRUE(kvi::Unterbrochen(a));
  ASSERT_TRUE(kvi::Halten(here, false, c));
  EXPECT_FALSE(kvi::Unterbrochen(c));
  kvi::Loslassen(c);
  kvi::Loslassen(a);

  // Taken by the other workstation before this one's new connection could take it again.
  ASSERT_TRUE(kvi::Halten(here, false, a));
  BreakConnections();
  ASSERT_TRUE(kvi::Halten(there, true, b));
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
  EXPECT_TRUE(kvi::Unterbrochen(a));
  EXPECT_FALSE(kvi::Halten(here, false, c));
  kvi::Loslassen(b);
  ASSERT_TRUE(kvi::Halten(here, false, c));
  EXPECT_FALSE(kvi::Halten(there, true, b));
  kvi::Loslassen(c);
  kvi::Loslassen(a);
  EXPECT_TRUE(kvi::Halten(there, true, b));
  kvi::Loslassen(b);
  for (int fd : {here, there}) ::close(fd);
}

// A statement that the server stops at its time bound (statement_timeout, or cancelled there) is
// told as what it is, never as another workstation at work: here a write that waits for the
// office's write lock, which another session holds, is cancelled on the server once it waits.
TEST_F(ServerTest, AStatementStoppedByTheServerIsNoOtherWorkstation) {
  Load("table TTEXT\nD_T_KEY=A\n");
  EngineOptions options = TestOptions(root_.Path());
  options.busyTimeoutMs = 600000;  // the wait for the lock never ends by itself here
  std::unique_ptr<Engine> waiting = OpenEngine(options);
  ASSERT_TRUE(waiting);
  const std::string connection = ServerOf(root_.Path());
  const char* keywords[] = {"dbname", nullptr};
  const char* values[] = {connection.c_str(), nullptr};
  PGconn* holder = PQconnectdbParams(keywords, values, 1);
  ASSERT_EQ(PQstatus(holder), CONNECTION_OK) << PQerrorMessage(holder);
  PQclear(PQexec(holder, "SELECT pg_catalog.pg_advisory_lock(4937289, 0)"));
  std::thread stopper([&] {
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    for (bool stopped = false; !stopped;) {
      PGresult* result = PQexec(
          conn,
          "SELECT pg_catalog.pg_cancel_backend(pid) FROM pg_catalog.pg_stat_activity WHERE "
          "datname = current_database() AND wait_event_type = 'Lock' AND pid <> pg_backend_pid()");
      stopped = PQresultStatus(result) != PGRES_TUPLES_OK || PQntuples(result) > 0;
      PQclear(result);
    }
    PQfinish(conn);
  });
  std::vector<unsigned char> record = Make("TTEXT", "D_T_KEY=B");
  auto insert = [&] {
    int length = Table("TTEXT").recordLength;
    return waiting->Operate(ISAM_INSERT, "", "TTEXT", record.data(), &length, nullptr, 0);
  };
  EXPECT_EQ(insert(), ISAM_TIMEOUT);
  stopper.join();
  PQclear(PQexec(holder, "SELECT pg_catalog.pg_advisory_unlock(4937289, 0)"));
  PQfinish(holder);
  EXPECT_NE(std::string(StatusCause(ISAM_TIMEOUT)).find("Zeitgrenze"), std::string::npos);
  // The connection stays: the next write goes through.
  EXPECT_EQ(insert(), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B"}));
}

// A unit that waits for its workstation longer than its bound (three waits for the lock; a
// clerk who reads a question in the middle of a step) ends on the server with its session: its
// end answers the status that says so (92, the cause naming the wait), never a lost connection
// (95) and never an unknown outcome, and nothing of it stands. The test waits for the server to
// end the session, as the server's list of sessions tells.
TEST_F(ServerTest, AUnitThatWaitedBeyondItsBoundIsToldSo) {
  EngineOptions options = TestOptions(root_.Path());
  options.busyTimeoutMs = 1000;  // the bound: 3 s
  std::unique_ptr<Engine> engine = OpenEngine(options);
  ASSERT_TRUE(engine);
  engine->ArmUnit();
  std::vector<unsigned char> record = Make("TTEXT", "D_T_KEY=A");
  int length = Table("TTEXT").recordLength;
  ASSERT_EQ(engine->Operate(ISAM_INSERT, "", "TTEXT", record.data(), &length, nullptr, 0), ISAM_OK);
  const std::string connection = ServerOf(root_.Path());
  const char* keywords[] = {"dbname", nullptr};
  const char* values[] = {connection.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
  for (bool waiting = true; waiting;) {
    PGresult* result = PQexec(conn,
                              "SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE datname = "
                              "current_database() AND state LIKE 'idle in transaction%'");
    waiting =
        PQresultStatus(result) == PGRES_TUPLES_OK && std::string(PQgetvalue(result, 0, 0)) != "0";
    PQclear(result);
    if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  PQfinish(conn);
  EXPECT_EQ(engine->EndUnit(true), ISAM_UNIT_IDLE);
  EXPECT_FALSE(engine->OutcomeUnknown());
  EXPECT_NE(std::string(StatusCause(ISAM_UNIT_IDLE)).find("ohne Anweisung warten"),
            std::string::npos);
  EXPECT_TRUE(Walk("TTEXT", 0, "D_T_KEY").empty());
  // The next unit goes on a new connection.
  EXPECT_EQ(Insert("B"), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"B"}));
}

// An office that no build before ever registered a journal in reads its register from the catalog
// alone: no second connection is made for it; once an entry is made, it is read.
TEST_F(ServerTest, AnOfficeWithoutTheEarlierRegisterIsToldSoWithoutASecondConnection) {
  std::unique_ptr<Engine> engine = OpenEngine(TestOptions(root_.Path()));
  ASSERT_TRUE(engine);
  const std::string connection = ServerOf(root_.Path());
  const char* keywords[] = {"dbname", nullptr};
  const char* values[] = {connection.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
  auto others = [&] {
    PGresult* result = PQexec(conn,
                              "SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE datname = "
                              "current_database() AND pid <> pg_backend_pid()");
    const std::string count =
        PQresultStatus(result) == PGRES_TUPLES_OK ? PQgetvalue(result, 0, 0) : "?";
    PQclear(result);
    return count;
  };
  const std::string before = others();
  std::vector<std::pair<std::string, std::string>> entries;
  EXPECT_EQ(engine->FileMarks().Rows()->ReadJournals(entries), ISAM_OK);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(others(), before);
  PQfinish(conn);
  ASSERT_EQ(engine->FileMarks().Rows()->EnterJournal("1-1", "/a\n"), ISAM_OK);
  EXPECT_EQ(engine->FileMarks().Rows()->ReadJournals(entries), ISAM_OK);
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{{"1-1", "/a\n"}}));
}

}  // namespace
}  // namespace isam::testing
