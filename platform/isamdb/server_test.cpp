// The office database on a server, where the connection can break: at a commit whose answer is
// lost the engine learns from the unit's mark whether it stands; a connection lost inside a unit
// leaves nothing of it; one lost while the workstation was idle is made again unnoticed. These
// tests need the test cluster (KVI_TEST_SERVER) and are skipped on the files.
#include <libpq-fe.h>

#include "isamdb/testing.h"

namespace isam::testing {
namespace {

using Values = std::vector<std::string>;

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

// A connection string that holds a password is refused, and the password is named nowhere; a
// server that can not be reached is a German message, not a crash.
TEST_F(ServerTest, ConnectionsRefused) {
  struct Case {
    const char* name;
    std::string server;
    const char* says;
  };
  const Case cases[] = {
      {"password", ServerOf(root_.Path()) + " password=Geheim123", "Kennwort"},
      {"password in a URI", "postgresql://kvi:Geheim123@localhost/kanzlei", "Kennwort"},
      {"no server", "host=/nonexistent/kvi port=1 dbname=kanzlei", "nicht zu erreichen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineOptions options = TestOptions(root_.Path());
    options.server = c.server;
    std::string error;
    EXPECT_FALSE(Engine::Open(options, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find("Geheim123"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace isam::testing
