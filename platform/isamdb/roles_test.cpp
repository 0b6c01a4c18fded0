// The administrator's path on the test cluster: the roles and the office's database made by the
// SQL that docs/office_database.md gives (run as it stands there, with names of this run's own),
// two clerks of their own roles booking in one office, what a clerk's role may not do, and a
// backup of the office restored as the document says. These tests need the test cluster
// (KVI_TEST_SERVER) and are skipped on the files.
#include <libpq-fe.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "isamdb/testing.h"

namespace isam::testing {
namespace {

using Values = std::vector<std::string>;
namespace fs = std::filesystem;

// The ```sql blocks of a section of the administrator's path in docs/office_database.md (its
// heading `heading`), in order, with the example names made this run's own (roles are the
// cluster's, not a database's).
std::vector<std::string> AdministratorsSql(const std::string& suffix, const std::string& heading) {
  std::ifstream in(fs::path(KVI_SOURCE_DIR) / "docs" / "office_database.md");
  std::vector<std::string> blocks;
  std::string line;
  bool inPath = false, inBlock = false;
  const std::regex names("\\b(kanzlei(_eigner|_sachbearbeiter)?|mueller|schmidt|kvi_alle)\\b");
  while (std::getline(in, line)) {
    if (line.starts_with("## ") || line.starts_with("### ")) inPath = line == heading;
    if (!inPath) continue;
    if (line == "```sql") {
      inBlock = true;
      blocks.emplace_back();
    } else if (inBlock && line == "```") {
      inBlock = false;
    } else if (inBlock) {
      blocks.back() += std::regex_replace(line, names, "$1" + suffix) + "\n";
    }
  }
  return blocks;
}

// Runs `sql` statement by statement (a statement ends with ';' at the end of a line, outside a
// body quoted by $$) on its own connection; the first failure's message, "" when all ran.
std::string RunSql(const std::string& connection, const std::string& sql) {
  const char* keywords[] = {"dbname", nullptr};
  const char* values[] = {connection.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  std::string failure;
  if (PQstatus(conn) != CONNECTION_OK) failure = PQerrorMessage(conn);
  std::istringstream lines(sql);
  std::string line, statement;
  while (failure.empty() && std::getline(lines, line)) {
    statement += line + "\n";
    std::size_t quotes = 0;
    for (std::size_t at = statement.find("$$"); at != std::string::npos;
         at = statement.find("$$", at + 2))
      ++quotes;
    if (line.empty() || line.back() != ';' || quotes % 2 != 0) continue;
    PGresult* result = PQexec(conn, statement.c_str());
    const bool ran =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ran) failure = statement + PQerrorMessage(conn);
    PQclear(result);
    statement.clear();
  }
  PQfinish(conn);
  return failure;
}

class RolesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnServer()) GTEST_SKIP() << "nur mit dem Datenbankserver";
    suffix_ = "_t" + std::to_string(getpid());
    sql_ = AdministratorsSql(suffix_, "### An office's database and its roles");
    ASSERT_EQ(sql_.size(), 2u) << "docs/office_database.md: zwei SQL-Blöcke erwartet";
    MakeDatabase();
  }
  void TearDown() override {
    if (!OnServer()) return;
    RunSql(TestServer(), "DROP DATABASE IF EXISTS " + Name("kanzlei") + " WITH (FORCE);");
    for (const char* role :
         {"mueller", "schmidt", "kanzlei_sachbearbeiter", "kanzlei_eigner", "kvi_alle"})
      RunSql(TestServer(), "DROP ROLE IF EXISTS " + Name(role) + ";");
  }

  std::string Name(const std::string& example) const { return example + suffix_; }

  // The two blocks: roles and database on the maintenance database, the default privileges in
  // the office's database.
  void MakeDatabase() {
    ASSERT_EQ(RunSql(TestServer(), sql_[0]), "");
    ASSERT_EQ(RunSql(As("postgres_admin"), sql_[1]), "");
  }

  // The connection string of the office's database as `role` ("postgres_admin": the cluster's
  // own administrator).
  std::string As(const std::string& role) const {
    const std::string connection = WithDatabase(TestServer(), Name("kanzlei"));
    return role == "postgres_admin" ? connection : connection + " user=" + Name(role);
  }

  std::unique_ptr<Engine> Open(const std::string& role) {
    EngineOptions options = TestOptions(root_.Path());
    options.server = As(role);
    return OpenEngine(options);
  }

  // Why the office does not open for `role`; "" when it opens.
  std::string Refused(const std::string& role) {
    EngineOptions options = TestOptions(root_.Path());
    options.server = As(role);
    std::string error;
    return Engine::Open(options, &error) ? "" : error;
  }

  TempRoot root_;
  std::string suffix_;
  std::vector<std::string> sql_;
};

int Put(Engine& engine, const char* table, const std::string& fields, const char* path = "") {
  std::string error;
  return LoadFixture(engine,
                     std::string("table ") + table + (*path ? std::string(" path ") + path : "") +
                         "\n" + fields + "\n",
                     &error)
             ? ISAM_OK
             : ISAM_IO_ERROR;
}

Values Keys(Engine& engine, const char* table, const char* path = "") {
  Values values;
  const TableDef& def = *engine.Dict().Table(table);
  engine.Scan(path, table, [&](const unsigned char* record, int) {
    values.push_back(FormatFieldValue(def.records.front().fields.front(), record));
  });
  return values;
}

// Two clerks of their own roles book in one office: each writes into the tables the other made,
// makes a new month folder, a table made anew, a later index, a unit's mark and an entry of the
// journals' register; what either makes belongs to the owner. A clerk's role can not make a
// database or a schema, nor change the shape of the office other than the engine does.
TEST_F(RolesTest, TwoClerksBookInOneOffice) {
  // The owner's first opening makes the catalog.
  ASSERT_TRUE(Open("kanzlei_eigner"));
  for (const char* clerk : {"mueller", "schmidt"}) {
    SCOPED_TRACE(clerk);
    std::unique_ptr<Engine> engine = Open(clerk);
    ASSERT_TRUE(engine);
    const std::string me = clerk;
    const std::string month = me == "mueller" ? "\\FIBU\\GB0309\\" : "\\FIBU\\GB0409\\";
    EXPECT_EQ(Put(*engine, "TTEXT", "D_T_KEY=" + me.substr(0, 3)), ISAM_OK);
    EXPECT_EQ(Put(*engine, "TBOOK", "D_B_TEXT=" + me, month.c_str()), ISAM_OK);
    EXPECT_EQ(Put(*engine, "TNUM", "D_N_U2=1"), ISAM_OK);
    std::vector<unsigned char> record(64, 0);
    int length = 40;
    EXPECT_EQ(engine->Operate(ISAM_CREATE, "", "TNUM", record.data(), &length, nullptr, 0),
              ISAM_OK);
    EXPECT_EQ(engine->Operate(ISAM_CREATE_INDEX, "", "TNUM", nullptr, &length, nullptr, 12),
              ISAM_OK);
    engine->ArmUnit();
    EXPECT_EQ(engine->FileMarks().Record("m" + me, ""), ISAM_OK);
    EXPECT_EQ(engine->EndUnit(true), ISAM_OK);
    ASSERT_TRUE(engine->FileMarks().Rows());
    EXPECT_EQ(engine->FileMarks().Rows()->EnterJournal("m" + me + "-1", "x\n"), ISAM_OK);
    EXPECT_EQ(engine->FileMarks().Rows()->RemoveJournal("m" + me + "-1"), ISAM_OK);
  }
  std::unique_ptr<Engine> engine = Open("mueller");
  EXPECT_EQ(Keys(*engine, "TTEXT"), (Values{"mue", "sch"}));
  EXPECT_EQ(Keys(*engine, "TBOOK", "\\FIBU\\GB0409\\").size(), 1u);

  const std::string clerk = As("schmidt");
  const struct {
    const char* what;
    std::string sql;
  } refused[] = {
      {"a database", "CREATE DATABASE " + Name("anders") + ";"},
      {"a schema", "CREATE SCHEMA anders;"},
      {"a table dropped", "DROP TABLE s1.t1;"},
      {"a table made", "CREATE TABLE s1.kvi_evil(a text);"},
      {"statement text to the owner's function of an earlier build",
       "SELECT kvi.bauen('drop table s1.t1');"},
      {"a table of the engine's form made without its step",
       "SELECT kvi.tabelle_anlegen('s1', 99, ';0u', false, 1);"},
      {"an index of a table the catalog does not name", "SELECT kvi.index_machen(1, 999, 0);"},
      {"an index of a key the table's layout does not name", "SELECT kvi.index_machen(1, 1, 117);"},
      {"a table remade that the catalog does not name",
       "SELECT kvi.tabelle_umbauen(1, 999, 10, ';0u', '{}', false);"},
      {"a key beyond the engine's", "SELECT kvi.tabelle_machen(1, 'X', 10, ';119u', '{}', false);"},
      {"a folder that is none", "SELECT kvi.tabelle_machen(99, 'X', 10, ';0u', '{}', false);"},
      {"a table of a name no dictionary has",
       "SELECT kvi.tabelle_machen(1, '../../../..', 10, ';0u', '{}', false);"},
      {"a table of a name too long for the dictionary",
       "SELECT kvi.tabelle_machen(1, 'ABCDEFGHIJKL', 10, ';0u', '{}', false);"},
      {"a folder above the office's root", "SELECT kvi.ordner_machen('../../../..'::bytea);"},
      {"a folder of an absolute path", "SELECT kvi.ordner_machen('/etc'::bytea);"},
      {"a folder of an empty part", "SELECT kvi.ordner_machen('FIBU//GB0309'::bytea);"},
      {"a folder of a Windows separator", "SELECT kvi.ordner_machen('FIBU\\\\..'::bytea);"},
      {"the catalog of a folder written", "DELETE FROM s1.kvi_table;"},
      {"the folders' register written", "DELETE FROM kvi.ordner;"},
      {"the mark of a move set", "INSERT INTO kvi.umzug VALUES ('dateien', 'jetzt');"},
      {"the rights of a table of the office's taken", "SELECT kvi.nur_eigner('s1.t1'::regclass);"},
  };
  for (const auto& r : refused) EXPECT_NE(RunSql(clerk, r.sql), "") << r.what;
  // A statement in a layout is data: it runs nothing, the table of its step is made as any other.
  EXPECT_EQ(RunSql(clerk,
                   "SELECT kvi.tabelle_machen(1, 'X', 10, ';0u); DROP TABLE s1.t1; --', '{0}', "
                   "false);"),
            "");
  EXPECT_EQ(Keys(*Open("mueller"), "TTEXT"), (Values{"mue", "sch"}));
  // Whatever the office holds belongs to its owner.
  EXPECT_EQ(RunSql(As("postgres_admin"),
                   "DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_namespace n JOIN pg_roles r ON "
                   "r.oid = n.nspowner WHERE r.rolname <> '" +
                       Name("kanzlei_eigner") +
                       "' AND n.nspname !~ '^(pg_|information_schema|public)') OR EXISTS "
                       "(SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "JOIN pg_roles r ON r.oid = c.relowner WHERE n.nspname ~ '^(s[0-9]+|kvi)$' "
                       "AND r.rolname <> '" +
                       Name("kanzlei_eigner") +
                       "') THEN RAISE EXCEPTION 'not the owner''s'; END IF; END $$;"),
            "");
}

// What a clerk's role does through the owner's functions, as the engine's own steps: a file made
// anew (its records gone, the table of the file standing), and a table stored for an older layout
// brought to the present one, its records kept.
TEST_F(RolesTest, AClerksRoleMakesAFileAnewAndBringsItsLayout) {
  ASSERT_TRUE(Open("kanzlei_eigner"));
  {
    std::unique_ptr<Engine> engine = Open("mueller");
    ASSERT_TRUE(engine);
    ASSERT_EQ(Put(*engine, "TTEXT", "D_T_KEY=A\nD_T_KEY=B"), ISAM_OK);
    ASSERT_EQ(Put(*engine, "TNUM", "D_N_U2=1"), ISAM_OK);
    std::vector<unsigned char> record(64, 0);
    int length = 40;
    EXPECT_EQ(engine->Operate(ISAM_CREATE, "", "TNUM", record.data(), &length, nullptr, 0),
              ISAM_OK);
    EXPECT_TRUE(Keys(*engine, "TNUM").empty());
    EXPECT_EQ(Put(*engine, "TNUM", "D_N_U2=2"), ISAM_OK);
  }
  // TTEXT as an older build stored it (its layout in the catalog another), as the owner left it.
  ASSERT_EQ(RunSql(As("kanzlei_eigner"),
                   "UPDATE s1.kvi_table SET layout = 'frueher' WHERE name = 'TTEXT';"),
            "");
  std::unique_ptr<Engine> engine = Open("schmidt");
  ASSERT_TRUE(engine);
  EXPECT_EQ(Keys(*engine, "TTEXT"), (Values{"A", "B"}));
  EXPECT_EQ(Put(*engine, "TTEXT", "D_T_KEY=C"), ISAM_OK);
  // The unique key holds again.
  std::vector<unsigned char> record(20, ' ');
  record[0] = 'A';
  int length = 20;
  EXPECT_EQ(engine->Operate(ISAM_INSERT, "", "TTEXT", record.data(), &length, nullptr, 0),
            ISAM_DUPLICATE_KEY);
  EXPECT_EQ(Keys(*engine, "TTEXT"), (Values{"A", "B", "C"}));
  EXPECT_EQ(Keys(*engine, "TNUM").size(), 1u);
}

// An office that the build before put on the server: its catalog has that build's function, which
// took statement text, and its clerks could write its catalogs. A clerk's role changes no shape
// there (the function of this build is missing, and the clerk may not make it); the owner's first
// opening brings the catalog to this build's: the earlier function gone, the catalogs the
// owner's to write, and the clerks' steps go again.
TEST_F(RolesTest, AnEarlierCatalogIsBroughtOverByTheOwnersFirstOpening) {
  ASSERT_TRUE(Open("kanzlei_eigner"));
  ASSERT_EQ(Put(*Open("mueller"), "TTEXT", "D_T_KEY=A"), ISAM_OK);
  // The catalog as the build before left it.
  ASSERT_EQ(RunSql(As("kanzlei_eigner"),
                   "DROP FUNCTION kvi.katalogstand(), kvi.tabelle_machen(integer, text, integer, "
                   "text, integer[], boolean), kvi.ordner_machen(bytea);\n"
                   "CREATE FUNCTION kvi.bauen(anweisung text) RETURNS void LANGUAGE plpgsql "
                   "SECURITY DEFINER AS $$ BEGIN EXECUTE anweisung; END $$;\n"
                   "GRANT INSERT, UPDATE, DELETE ON kvi.ordner, s1.kvi_table TO " +
                       Name("kanzlei_sachbearbeiter") + ";"),
            "");
  // Its catalog grants the clerks writes: a clerk's workstation does not open it; without those
  // rights it opens, and changes no shape until the owner's opening.
  EXPECT_NE(Refused("schmidt").find("noch nicht wieder eingerichtet"), std::string::npos);
  ASSERT_EQ(RunSql(As("kanzlei_eigner"),
                   "REVOKE INSERT, UPDATE, DELETE ON kvi.ordner, "
                   "s1.kvi_table FROM " +
                       Name("kanzlei_sachbearbeiter") + ";"),
            "");
  EXPECT_EQ(Put(*Open("schmidt"), "TBOOK", "D_B_TEXT=März", "\\FIBU\\GB0309\\"), ISAM_IO_ERROR);
  ASSERT_TRUE(Open("kanzlei_eigner"));
  const std::string clerk = As("schmidt");
  EXPECT_NE(RunSql(clerk, "SELECT kvi.bauen('DROP TABLE s1.t1');"), "");
  EXPECT_NE(RunSql(clerk, "DELETE FROM s1.kvi_table;"), "");
  EXPECT_NE(RunSql(clerk, "DELETE FROM kvi.ordner;"), "");
  std::unique_ptr<Engine> engine = Open("schmidt");
  EXPECT_EQ(Put(*engine, "TBOOK", "D_B_TEXT=März", "\\FIBU\\GB0309\\"), ISAM_OK);
  EXPECT_EQ(Keys(*engine, "TTEXT"), (Values{"A"}));
}

// An office that an older build put on the server under one role that every workstation used is
// given an owner and least-rights clerks as docs/office_database.md says: the roles' block without
// its database, the block that takes the office over, the default privileges, and the owner's
// opening. Then the clerks book with roles of their own, can not write the catalogs, and the old
// role owns nothing.
TEST_F(RolesTest, AnOfficeOfOneRoleTakenOver) {
  ASSERT_EQ(RunSql(TestServer(), "DROP DATABASE " + Name("kanzlei") + " WITH (FORCE);\n" +
                                     "CREATE ROLE " + Name("kvi_alle") + " LOGIN;\n" +
                                     "CREATE DATABASE " + Name("kanzlei") + " OWNER " +
                                     Name("kvi_alle") + ";"),
            "");
  {
    std::unique_ptr<Engine> alle = Open("kvi_alle");
    ASSERT_TRUE(alle);
    ASSERT_EQ(Put(*alle, "TTEXT", "D_T_KEY=A"), ISAM_OK);
    ASSERT_EQ(Put(*alle, "TBOOK", "D_B_TEXT=März", "\\FIBU\\GB0309\\"), ISAM_OK);
  }
  // As the older build left it: its catalog of another stand.
  ASSERT_EQ(RunSql(As("kvi_alle"), "DROP FUNCTION kvi.katalogstand();"), "");

  std::string roles;
  std::istringstream lines(sql_[0]);
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("CREATE DATABASE")) roles += line + "\n";
  ASSERT_EQ(RunSql(TestServer(), roles), "");
  const std::vector<std::string> takeOver =
      AdministratorsSql(suffix_, "### An office of one role taken over");
  ASSERT_EQ(takeOver.size(), 1u) << "docs/office_database.md: ein SQL-Block erwartet";
  ASSERT_EQ(RunSql(As("postgres_admin"), takeOver[0]), "");
  ASSERT_EQ(RunSql(As("postgres_admin"), sql_[1]), "");
  ASSERT_TRUE(Open("kanzlei_eigner"));

  std::unique_ptr<Engine> engine = Open("mueller");
  ASSERT_TRUE(engine);
  EXPECT_EQ(Put(*engine, "TTEXT", "D_T_KEY=B"), ISAM_OK);
  EXPECT_EQ(Put(*engine, "TBOOK", "D_B_TEXT=April", "\\FIBU\\GB0409\\"), ISAM_OK);
  EXPECT_EQ(Keys(*engine, "TTEXT"), (Values{"A", "B"}));
  EXPECT_NE(RunSql(As("mueller"), "DELETE FROM s1.kvi_table;"), "");
  EXPECT_NE(RunSql(As("mueller"), "DROP TABLE s1.t1;"), "");
  EXPECT_EQ(RunSql(TestServer(), "DROP ROLE " + Name("kvi_alle") + ";"), "");
}

// A backup as docs/office_database.md takes it (the database first, then the folders) and its
// restore (the folders first, then the database made anew and filled by the owner): the office
// stands as at the backup, and the clerks work on in it.
TEST_F(RolesTest, BackupRestored) {
  ASSERT_TRUE(Open("kanzlei_eigner"));
  {
    std::unique_ptr<Engine> engine = Open("mueller");
    ASSERT_TRUE(engine);
    EXPECT_EQ(Put(*engine, "TTEXT", "D_T_KEY=A\nD_T_KEY=B"), ISAM_OK);
    EXPECT_EQ(Put(*engine, "TBOOK", "D_B_TEXT=März", "\\FIBU\\GB0309\\"), ISAM_OK);
  }
  std::ofstream(root_.Path() / "DATA" / "BRIEF.TXT") << "vorher";
  const fs::path backup = fs::temp_directory_path() / ("kvi-sicherung" + suffix_);
  fs::remove_all(backup);
  fs::create_directories(backup);
  auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
  ASSERT_EQ(std::system(("pg_dump --format=custom --file=" + quoted((backup / "db").string()) +
                         " --dbname=" + quoted(As("kanzlei_eigner")))
                            .c_str()),
            0);
  fs::copy(root_.Path(), backup / "ordner", fs::copy_options::recursive);

  // Work after the backup, then the loss of both.
  {
    std::unique_ptr<Engine> engine = Open("schmidt");
    EXPECT_EQ(Put(*engine, "TTEXT", "D_T_KEY=C"), ISAM_OK);
  }
  std::ofstream(root_.Path() / "DATA" / "BRIEF.TXT") << "nachher";
  const std::vector<std::string> restore = AdministratorsSql(suffix_, "### Backup and restore");
  ASSERT_EQ(restore.size(), 2u) << "docs/office_database.md: zwei SQL-Blöcke erwartet";
  ASSERT_EQ(RunSql(TestServer(), restore[0]), "");
  for (const auto& entry : fs::directory_iterator(root_.Path())) fs::remove_all(entry.path());

  fs::copy(backup / "ordner", root_.Path(), fs::copy_options::recursive);
  MakeDatabase();
  ASSERT_EQ(std::system(("pg_restore --no-owner --no-privileges --exit-on-error --dbname=" +
                         quoted(As("kanzlei_eigner")) + " " + quoted((backup / "db").string()))
                            .c_str()),
            0);
  fs::remove_all(backup);
  // Restored, the catalog grants the clerks writes: no clerk's workstation opens the office
  // until the owner's rights are given by the restore's second block.
  const std::string refusal = Refused("schmidt");
  EXPECT_NE(refusal.find("noch nicht wieder eingerichtet"), std::string::npos) << refusal;
  ASSERT_EQ(RunSql(As("kanzlei_eigner"), restore[1]), "");
  for (const char* write : {"DELETE FROM s1.kvi_table;", "DELETE FROM kvi.umzug;",
                            "INSERT INTO kvi.umzug VALUES ('dateien', 'jetzt');",
                            "UPDATE kvi.stempel SET n = 0;", "DELETE FROM kvi.ordner;"})
    EXPECT_NE(RunSql(As("schmidt"), write), "") << write;
  EXPECT_EQ(Refused("schmidt"), "");
  // The owner opens the restored office first: it finishes what the backup caught.
  ASSERT_TRUE(Open("kanzlei_eigner"));
  EXPECT_NE(RunSql(As("schmidt"), "DELETE FROM s1.kvi_table;"), "");

  std::unique_ptr<Engine> engine = Open("schmidt");
  ASSERT_TRUE(engine);
  EXPECT_EQ(Keys(*engine, "TTEXT"), (Values{"A", "B"}));
  EXPECT_EQ(Keys(*engine, "TBOOK", "\\FIBU\\GB0309\\").size(), 1u);
  EXPECT_EQ(Put(*engine, "TTEXT", "D_T_KEY=D"), ISAM_OK);
  EXPECT_EQ(Put(*engine, "TBOOK", "D_B_TEXT=April", "\\FIBU\\GB0409\\"), ISAM_OK);
  EXPECT_EQ(Keys(*engine, "TTEXT"), (Values{"A", "B", "D"}));
  std::ifstream brief(root_.Path() / "DATA" / "BRIEF.TXT");
  std::string text;
  std::getline(brief, text);
  EXPECT_EQ(text, "vorher");
}

}  // namespace
}  // namespace isam::testing
