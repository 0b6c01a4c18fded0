// The move of an office's database between its files and the test cluster's server, and back
// (officecore3/office_move.h): what it copies, what it checks, what it refuses, and that it holds
// the office's write lock. These tests need the test cluster (KVI_TEST_SERVER) and are skipped
// on the files.
#include "officecore3/office_move.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "common/guard.h"
#include "isamdb/cp1252.h"
#include "isamdb/sqlite_store.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/database.h"
#include "officecore3/parameters.h"
#include "officecore3/session.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/profile.h"

namespace isam::testing {
namespace {

namespace fs = std::filesystem;

// Every record of every table of every folder, byte for byte in the order of insertion, with the
// indexes made for each table.
using Image = std::map<std::string, std::string>;

Image Take(Engine& engine) {
  Image image;
  std::vector<std::string> paths;
  EXPECT_EQ(engine.StoredFolders(&paths), ISAM_OK);
  for (const std::string& path : paths) {
    std::vector<Engine::StoredTable> tables;
    EXPECT_EQ(engine.StoredTables(path.c_str(), &tables), ISAM_OK) << path;
    for (const Engine::StoredTable& table : tables) {
      if (!table.def) continue;
      std::string& bytes = image[path + table.name];
      for (int key : table.indexes) bytes += "k" + std::to_string(key) + ";";
      EXPECT_EQ(engine.ReadStored(path.c_str(), *table.def,
                                  [&](const unsigned char* record, int length) {
                                    bytes.append(reinterpret_cast<const char*>(record), length);
                                    return ISAM_OK;
                                  }),
                ISAM_OK);
    }
  }
  return image;
}

// The bytes of every database file below the root.
std::map<fs::path, std::string> DatabaseFiles(const fs::path& root) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().filename() == kDatabaseFile) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      files[entry.path()] = bytes.str();
    }
  return files;
}

std::string IniServer() {
  char server[1024] = "";
  GetPrivateProfileStringA("SYSTEM_DB", "Server", "", server, sizeof server, kvi::kSystemIni);
  return server;
}

class OfficeMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnServer()) GTEST_SKIP() << "nur mit dem Datenbankserver";
    kvi::CurrentSession().root = root_.Path();
    fs::create_directories(root_.Path() / "sys");
  }
  void TearDown() override { kvi::CurrentSession().root.clear(); }

  // The office on its files, and on the server; `left`: a store that a move left, opened as the
  // move looks at its target.
  std::unique_ptr<Engine> Files(int busyTimeoutMs = 5000, bool left = false) {
    EngineOptions options = TestOptions(root_.Path());
    options.server.clear();
    options.busyTimeoutMs = busyTimeoutMs;
    options.openMoved = left;
    return OpenEngine(options);
  }
  std::unique_ptr<Engine> Server(bool left = false) {
    EngineOptions options = TestOptions(root_.Path());
    options.openMoved = left;
    return OpenEngine(options);
  }
  // Why the office's opening (as a workstation opens it, the ini naming the store) is refused; ""
  // when it opens.
  std::string OpeningRefused() {
    CKVI_IsamKavi office(root_.Path(), TestDictionary());
    return office.IsOpen() ? std::string() : office.OpenError();
  }

  void Load(Engine& engine, const std::string& fixture) {
    std::string error;
    ASSERT_TRUE(LoadFixture(engine, fixture, &error)) << error;
  }

  bool ToServer(std::string* error, const std::string& connection = {}) {
    lines_.clear();
    return kvi::ZumServer(
        root_.Path(), TestDictionary(), connection.empty() ? ServerOf(root_.Path()) : connection,
        [this](const std::string& line) { lines_.push_back(line); }, error);
  }
  bool ToFiles(std::string* error) {
    lines_.clear();
    return kvi::ZuDenDateien(
        root_.Path(), TestDictionary(), [this](const std::string& line) { lines_.push_back(line); },
        error);
  }

  TempRoot root_;
  std::vector<std::string> lines_;
};

// An office of several folders (the office's, the bookkeeping's, two months, a user's own) moved
// to the server and back: every table with its indexes and every record byte for byte (an
// automatic number 0 stays 0), each table checked; the source stays as it was; Server= written
// last, and removed on the way back. A target that is not empty is refused, and stays as it was.
TEST_F(OfficeMoveTest, MovedToTheServerAndBack) {
  {
    std::unique_ptr<Engine> files = Files();
    Load(*files,
         "table TTEXT\nD_T_KEY=b D_T_VAL=zwei\nD_T_KEY=a D_T_VAL=eins\n"
         "table TNUM\nD_N_U2=3 D_N_TXT=x\nD_N_U2=1 D_N_DBL=2,5\n"
         "table TBOOK path \\FIBU\\\nD_B_TEXT=Buch\n"
         "table TBOOK path \\FIBU\\GB0309\\\nD_B_TEXT=März\nD_B_TEXT=März2\n"
         "table TBOOK path \\FIBU\\GB0409\\\nD_B_TEXT=April\n"
         "table TTEXT path \\TEMP\\ADMIN\\\nD_T_KEY=eigen\n");
    int length = 0;
    ASSERT_EQ(files->Operate(ISAM_CREATE_INDEX, "", "TNUM", nullptr, &length, nullptr, 12),
              ISAM_OK);
    Load(*files, "table TJOUR path \\FIBU\\GB0309\\\nD_J_NR=7 D_J_TEXT=Journal\n");
    // A record whose automatic number an update set to 0.
    std::vector<unsigned char> record(40, 0);
    length = 40;
    ASSERT_EQ(files->Operate(ISAM_GET_FIRST, "", "TNUM", record.data(), &length, nullptr, 0),
              ISAM_OK);
    std::fill(record.begin(), record.begin() + 4, 0);
    ASSERT_EQ(files->Operate(ISAM_UPDATE, "", "TNUM", record.data(), &length, nullptr, 0), ISAM_OK);
  }
  const Image before = Take(*Files());
  ASSERT_EQ(before.size(), 7u);
  const auto files = DatabaseFiles(root_.Path());

  std::string error;
  ASSERT_TRUE(ToServer(&error)) << error;
  EXPECT_EQ(IniServer(), ServerOf(root_.Path()));
  EXPECT_EQ(Take(*Server()), before);
  EXPECT_EQ(Take(*Files(5000, true)), before);  // the source's records as they were
  EXPECT_NE(std::find(lines_.begin(), lines_.end(), "  TBOOK: 2 Sätze, geprüft"), lines_.end());
  EXPECT_NE(std::find(lines_.begin(), lines_.end(), "  TJOUR: 1 Satz, geprüft"), lines_.end());

  // The files that the move left carry its mark: an ini that lost Server= opens nothing, and
  // says where the office went; so does a move from them once more.
  ASSERT_TRUE(WritePrivateProfileStringA("SYSTEM_DB", "Server", nullptr, kvi::kSystemIni));
  EXPECT_NE(OpeningRefused().find("auf einen Datenbankserver umgezogen"), std::string::npos)
      << OpeningRefused();
  // So do the folders' files, with the office's file moved aside.
  const fs::path office = root_.Path() / "DATA" / kDatabaseFile;
  fs::rename(office, office.string() + ".beiseite");
  EXPECT_NE(OpeningRefused().find("auf einen Datenbankserver umgezogen"), std::string::npos)
      << OpeningRefused();
  fs::remove(office);
  fs::rename(office.string() + ".beiseite", office);
  EXPECT_FALSE(ToServer(&error));
  EXPECT_NE(error.find("auf einen Datenbankserver umgezogen"), std::string::npos) << error;
  ASSERT_TRUE(WritePrivateProfileStringA("SYSTEM_DB", "Server", ServerOf(root_.Path()).c_str(),
                                         kvi::kSystemIni));
  EXPECT_EQ(OpeningRefused(), "");

  // The office works on the server; back to the files, which hold the old tables and the mark
  // still: refused, naming every database file that must go aside, until they are moved aside.
  Load(*Server(), "table TTEXT\nD_T_KEY=c\n");
  const Image onServer = Take(*Server());
  EXPECT_FALSE(ToFiles(&error));
  for (const char* file : {"\\DATA\\KVI.DB", "\\FIBU\\KVI.DB", "\\FIBU\\GB0309\\KVI.DB",
                           "\\FIBU\\GB0409\\KVI.DB", "\\TEMP\\ADMIN\\KVI.DB"})
    EXPECT_NE(error.find(file), std::string::npos) << file << ": " << error;
  EXPECT_EQ(IniServer(), ServerOf(root_.Path()));
  for (const auto& [file, bytes] : files) fs::rename(file, file.string() + ".vorher");
  ASSERT_TRUE(ToFiles(&error)) << error;
  EXPECT_EQ(IniServer(), "");
  EXPECT_FALSE(fs::exists(root_.Path() / kvi::kUmzugOrdner));
  EXPECT_EQ(Take(*Files()), onServer);
  EXPECT_EQ(Take(*Server(true)), onServer);
  // The server that the office left opens no more, also where the ini still names it.
  ASSERT_TRUE(WritePrivateProfileStringA("SYSTEM_DB", "Server", ServerOf(root_.Path()).c_str(),
                                         kvi::kSystemIni));
  EXPECT_NE(OpeningRefused().find("in ihre Dateien umgezogen"), std::string::npos)
      << OpeningRefused();
}

// A workstation in a process of its own: it opens the office at once, as its system ini names it,
// and books one record of TTEXT in a guarded call when it is let go; it tells the status of its
// write and the boxes its call showed.
class Arbeitsplatz {
 public:
  explicit Arbeitsplatz(const fs::path& root) {
    if (pipe(bereit_) != 0 || pipe(los_) != 0 || pipe(bericht_) != 0) return;
    pid_ = fork();
    if (pid_ != 0) return;
    CKVI_IsamKavi office(root, TestDictionary());
    char zeichen = office.IsOpen() ? 1 : 0;
    (void)!write(bereit_[1], &zeichen, 1);
    (void)!read(los_[0], &zeichen, 1);
    std::string bericht = "nicht geöffnet";
    if (office.IsOpen()) {
      CKVI_Window mask(&office);
      kvi::Journal::Instance().Clear();
      static constexpr kvi::Erklaerung kBucht{kvi::Nahme::Eingabe, ""};
      int status = -1;
      kvi::Guarded(&mask, nullptr, kBucht, kvi::kFailed, [&] {
        std::vector<unsigned char> record(20, ' ');
        record[0] = 'z';
        int length = 20;
        status = office.KVI_isamkavi(ISAM_INSERT, "", "TTEXT", record.data(), &length, nullptr, 0);
        return status == ISAM_OK ? kvi::kDone : kvi::kFailed;
      });
      bericht = std::to_string(status);
      for (const std::string& zeile : kvi::Journal::Instance().Lines()) bericht += "\n" + zeile;
    }
    (void)!write(bericht_[1], bericht.data(), bericht.size());
    _exit(0);
  }
  ~Arbeitsplatz() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int* pair : {bereit_, los_, bericht_})
      for (int i : {0, 1})
        if (pair[i] >= 0) close(pair[i]);
  }
  Arbeitsplatz(const Arbeitsplatz&) = delete;
  Arbeitsplatz& operator=(const Arbeitsplatz&) = delete;

  // Whether it has opened the office.
  bool Bereit() {
    char zeichen = 0;
    return pid_ > 0 && read(bereit_[0], &zeichen, 1) == 1 && zeichen == 1;
  }
  // Lets it book and waits for its end: the status of its write, then the boxes, a line each.
  std::string Buchen() {
    char zeichen = 1;
    if (write(los_[1], &zeichen, 1) != 1) return "nicht losgelassen";
    close(bericht_[1]);
    bericht_[1] = -1;
    std::string bericht;
    char puffer[4096];
    for (ssize_t n; (n = read(bericht_[0], puffer, sizeof puffer)) > 0;) bericht.append(puffer, n);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return bericht;
  }

 private:
  int bereit_[2] = {-1, -1};
  int los_[2] = {-1, -1};
  int bericht_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// The keys of the records of TTEXT (the first byte of each).
std::string Schluessel(Engine& engine) {
  std::string keys;
  engine.Scan("", "TTEXT", [&](const unsigned char* record, int) { keys += char(record[0]); });
  return keys;
}

// A workstation that opened the office before its move and books after it, in either direction:
// its unit meets the mark of the move in the store it opened and is refused, with a message that
// names the move and asks to open the office again; nothing of it stands in the store the office
// left, nor in the one it went to. Opened again, the office books in its new store. The test goes
// by the workstation's reports, never by time.
// A move whose last step, the system ini, can not be done leaves the office closed and says so:
// the store it left is marked, so that no workstation works on in it, either way.
TEST_F(OfficeMoveTest, AnIniThatCanNotBeWrittenLeavesTheOfficeClosed) {
  Load(*Files(), "table TTEXT\nD_T_KEY=a\n");
  std::string error;
  kvi::MarkFolderReadOnly("\\sys");
  EXPECT_FALSE(ToServer(&error));
  kvi::MarkFolderReadOnly("\\sys", false);
  EXPECT_EQ(error.find("arbeitet"), std::string::npos) << error;
  EXPECT_NE(error.find("öffnet kein Arbeitsplatz die Kanzlei"), std::string::npos) << error;
  EXPECT_NE(OpeningRefused().find("auf einen Datenbankserver umgezogen"), std::string::npos)
      << OpeningRefused();

  ASSERT_TRUE(WritePrivateProfileStringA("SYSTEM_DB", "Server", ServerOf(root_.Path()).c_str(),
                                         kvi::kSystemIni));
  for (const auto& [file, bytes] : DatabaseFiles(root_.Path()))
    fs::rename(file, file.string() + ".vorher");
  kvi::MarkFolderReadOnly("\\sys");
  EXPECT_FALSE(ToFiles(&error));
  kvi::MarkFolderReadOnly("\\sys", false);
  EXPECT_EQ(error.find("arbeitet"), std::string::npos) << error;
  EXPECT_NE(error.find("öffnet kein Arbeitsplatz die Kanzlei"), std::string::npos) << error;
  EXPECT_EQ(IniServer(), ServerOf(root_.Path()));
  EXPECT_NE(OpeningRefused().find("in ihre Dateien umgezogen"), std::string::npos)
      << OpeningRefused();
}

TEST_F(OfficeMoveTest, AWorkstationOpenedBeforeTheMoveIsRefusedAfterIt) {
  for (const bool zumServer : {true, false}) {
    SCOPED_TRACE(zumServer ? "zum Server" : "zu den Dateien");
    TempRoot root;
    kvi::CurrentSession().root = root.Path();
    fs::create_directories(root.Path() / "sys");
    const std::string server = ServerOf(root.Path());
    if (!zumServer) {
      ASSERT_TRUE(
          WritePrivateProfileStringA("SYSTEM_DB", "Server", server.c_str(), kvi::kSystemIni));
    }
    {
      EngineOptions options = TestOptions(root.Path());
      if (zumServer) options.server.clear();
      std::unique_ptr<Engine> office = OpenEngine(options);
      ASSERT_TRUE(office);
      Load(*office, "table TTEXT\nD_T_KEY=a\n");
    }
    Arbeitsplatz zweiter(root.Path());
    ASSERT_TRUE(zweiter.Bereit());
    std::string error;
    const auto progress = [](const std::string&) {};
    ASSERT_TRUE(zumServer ? kvi::ZumServer(root.Path(), TestDictionary(), server, progress, &error)
                          : kvi::ZuDenDateien(root.Path(), TestDictionary(), progress, &error))
        << error;
    const std::string bericht = zweiter.Buchen();
    EXPECT_TRUE(bericht.starts_with(std::to_string(ISAM_OFFICE_MOVED) + "\n")) << bericht;
    EXPECT_NE(bericht.find("Die Datenbank der Kanzlei ist umgezogen (kvimove)"), std::string::npos)
        << bericht;
    EXPECT_NE(bericht.find("öffnen Sie sie wieder. Es wurde nichts geändert."), std::string::npos)
        << bericht;
    EngineOptions verlassen = TestOptions(root.Path()), neu = TestOptions(root.Path());
    (zumServer ? verlassen : neu).server.clear();
    verlassen.openMoved = true;
    EXPECT_EQ(Schluessel(*OpenEngine(verlassen)), "a");
    EXPECT_EQ(Schluessel(*OpenEngine(neu)), "a");
    Arbeitsplatz dritter(root.Path());
    ASSERT_TRUE(dritter.Bereit());
    EXPECT_TRUE(dritter.Buchen().starts_with("0")) << "neu geöffnet";
    EXPECT_EQ(Schluessel(*OpenEngine(neu)), "az");
  }
  kvi::CurrentSession().root = root_.Path();
}

// The move holds the office's write lock from its start to its end: a workstation that writes
// meanwhile waits, and is refused after its wait; nothing of the target commits without the lock.
// Afterwards the lock is free, and the workstation meets the mark that the move left.
TEST_F(OfficeMoveTest, HoldsTheWriteLock) {
  Load(*Files(), "table TTEXT\nD_T_KEY=a\n");
  std::unique_ptr<Engine> other = Files(50);
  int refused = -1;
  std::string error;
  ASSERT_TRUE(kvi::ZumServer(
      root_.Path(), TestDictionary(), ServerOf(root_.Path()),
      [&](const std::string&) {
        if (refused != -1) return;
        std::string fixture_error;
        refused = LoadFixture(*other, "table TTEXT\nD_T_KEY=z\n", &fixture_error)
                      ? ISAM_OK
                      : ISAM_FILE_IN_USE;
      },
      &error))
      << error;
  EXPECT_EQ(refused, ISAM_FILE_IN_USE);
  std::vector<unsigned char> record(20, ' ');
  int length = 20;
  EXPECT_EQ(other->Operate(ISAM_INSERT, "", "TTEXT", record.data(), &length, nullptr, 0),
            ISAM_OFFICE_MOVED);
}

// What the move refuses before it copies anything, and what it says: an office on a server
// already, a connection string with a password (which the message never repeats), an office whose
// opening could not finish a mark of a killed call (its journal damaged), and one with a pending
// hand-over of a file. The target stays empty and the ini without Server=.
TEST_F(OfficeMoveTest, Refusals) {
  std::string error;
  ASSERT_TRUE(WritePrivateProfileStringA("SYSTEM_DB", "Server", "host=anderswo", kvi::kSystemIni));
  EXPECT_FALSE(ToServer(&error));
  EXPECT_NE(error.find("schon auf einem Datenbankserver"), std::string::npos) << error;
  ASSERT_TRUE(WritePrivateProfileStringA("SYSTEM_DB", "Server", nullptr, kvi::kSystemIni));
  EXPECT_FALSE(ToServer(&error, ServerOf(root_.Path()) + " password=Geheim-4711"));
  EXPECT_EQ(error.find("Geheim-4711"), std::string::npos) << error;
  EXPECT_NE(error.find("Kennwort"), std::string::npos) << error;
  EXPECT_FALSE(ToFiles(&error));
  EXPECT_NE(error.find("auf keinem Datenbankserver"), std::string::npos) << error;
  // A server that does not answer, its port and host from the service file the string names:
  // neither in the message, and it says its sentence once.
  const fs::path services = root_.Path() / "pg_service.conf";
  std::ofstream(services) << "[kvigeheim]\nhost=127.0.0.1\nport=47119\ndbname=kanzleigeheim\n";
  setenv("PGSERVICEFILE", services.c_str(), 1);
  EXPECT_FALSE(ToServer(&error, "service=kvigeheim"));
  unsetenv("PGSERVICEFILE");
  for (const char* named : {"47119", "127.0.0.1", "geheim", ".."})
    EXPECT_EQ(error.find(named), std::string::npos) << named << ": " << error;

  {
    std::unique_ptr<Engine> files = Files();
    Load(*files, "table TTEXT\nD_T_KEY=a\n");
    const fs::path journal = root_.Path() / "DATA" / "BRIEF.TXT.~jrn1";
    std::ofstream(root_.Path() / "DATA" / "BRIEF.TXT") << "Brief";
    std::ofstream(journal) << "kein Journal";
    files->ArmUnit();
    ASSERT_EQ(files->FileMarks().Record("m1", journal.string() + "\n"), ISAM_OK);
    ASSERT_EQ(files->EndUnit(true), ISAM_OK);
  }
  EXPECT_FALSE(ToServer(&error));
  EXPECT_NE(error.find("kvi_dateien"), std::string::npos) << error;
  EXPECT_NE(error.find("unfertige Arbeit"), std::string::npos) << error;
  EXPECT_TRUE(Take(*Server()).empty());
  EXPECT_EQ(IniServer(), "");
}

// A pending hand-over of a file to another program that a build before recorded (the office's
// dictionary, table UEBERGABE) and that the office's opening can not finish (it names a target
// outside the office).
TEST_F(OfficeMoveTest, PendingHandOverRefused) {
  {
    EngineOptions options = TestOptions(root_.Path());
    options.server.clear();
    options.dictionaryDir = KVI_DICTIONARY_DIR;
    std::unique_ptr<Engine> files = OpenEngine(options);
    Load(*files,
         "table UEBERGABE\nD_UEB_ZIEL=C:\\..\\FFI.DAT D_UEB_DATEI=C:\\FIBU\\FFI.DAT.~neu1\n");
  }
  std::string error;
  EXPECT_FALSE(kvi::ZumServer(
      root_.Path(), KVI_DICTIONARY_DIR, ServerOf(root_.Path()), [](const std::string&) {}, &error));
  EXPECT_NE(error.find("1 offene Übergabe von Dateien"), std::string::npos) << error;
  EXPECT_EQ(IniServer(), "");
}

// An office of 100.000 records moved to the server and checked; the time goes to the test's
// output (docs/benchmarks.md).
TEST_F(OfficeMoveTest, HundredThousandRecords) {
  constexpr int kRecords = 100000;
  {
    std::unique_ptr<Engine> files = Files();
    ASSERT_EQ(files->StartTransaction(), ISAM_OK);
    std::vector<unsigned char> record(20, ' ');
    for (int i = 0; i < kRecords; ++i) {
      const std::string key = std::to_string(10000000 + i);
      std::copy(key.begin(), key.end(), record.begin());
      int length = 20;
      ASSERT_EQ(files->Operate(ISAM_INSERT, "", "TTEXT", record.data(), &length, nullptr, 0),
                ISAM_OK);
    }
    ASSERT_EQ(files->EndTransaction(), ISAM_OK);
  }
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  ASSERT_TRUE(ToServer(&error)) << error;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << Cp1252ToUtf8("Umzug von " + std::to_string(kRecords) + " Sätzen: ") << seconds
            << " s\n";
  std::unique_ptr<Engine> server = Server();
  int64_t count = 0;
  EXPECT_EQ(server->StoredCount("", *server->Dict().Table("TTEXT"), &count), ISAM_OK);
  EXPECT_EQ(count, kRecords);
  EXPECT_NE(std::find(lines_.begin(), lines_.end(), "  TTEXT: 50.000 von 100.000 Sätzen"),
            lines_.end());
}

}  // namespace
}  // namespace isam::testing
