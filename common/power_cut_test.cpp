// Power cuts at every sync point of a guarded call that changes files, over the kinds of call:
// the call's disk operations are recorded (common/testing/power_cut.h), and every state a power
// cut just before one of its syncs could leave (and a kill there, nothing lost) is rebuilt in a
// folder of its own (another place than the office's: the office opens there as if moved) and
// opened as the next workstation opens it. Each opens to the files as they were or as the call
// left them, all of a call's files alike and agreeing with the database, and with no message of
// damage: a power cut can make none of them.
#include "common/testing/power_cut.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/paths.h"
#include "winapi/profile.h"
#include "winapi/testing.h"

namespace power_cut_test {

namespace fs = std::filesystem;

using kvi::testing::WriteThrough;
using Dateien = std::map<std::string, std::optional<std::string>>;

constexpr kvi::Erklaerung kSchreibt{kvi::Nahme::Eingabe};

int Ablegen(CKVI_Window* mask) {
  std::vector<char> satz(256, ' ');
  std::memcpy(satz.data(), "AKTE000001", 10);
  int laenge = 256;
  char key[11] = {};
  return mask->KVI_isamkavi(ISAM_INSERT, "", "ABLAG", satz.data(), &laenge, key, 0);
}

bool Kuerzen(const char* name, long auf) {
  HANDLE datei = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (datei == INVALID_HANDLE_VALUE) return false;
  SetFilePointer(datei, auf, nullptr, FILE_BEGIN);
  const bool gut = SetEndOfFile(datei);
  return CloseHandle(datei) && gut;
}

// A kind of call: the files before it (below the root), whether it runs with the office open,
// whether it books a record, and its changes of the files (on the call's mask).
struct Art {
  const char* name;
  Dateien vorher;
  bool buero;
  bool bucht;
  std::function<bool(CKVI_Window*)> aendern;
  uint64_t grenze = 0;  // the bytes held in memory before they go into the unit (0: as usual)
  bool host = false;    // the call runs inside a transaction of the host, which commits after it
};

const std::string kKopf = "KOPF0001\r\nSatz 1\r\n";

bool Satz(const char* datei) {
  return WriteThrough(datei, OPEN_EXISTING, GENERIC_WRITE, "0002", 4);
}

std::vector<Art> Arten() {
  const std::string gross(3000, 'g');
  return {
      {"a record in place, booked",
       {{"MELD/BR.TXT", kKopf}},
       true,
       true,
       [](CKVI_Window*) { return Satz("\\MELD\\BR.TXT"); }},
      {"an append and its header, a new file, booked",
       {{"MELD/BR.TXT", kKopf}, {"MELD/NEU.TXT", std::nullopt}},
       true,
       true,
       [](CKVI_Window*) {
         return WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 2\r\n") &&
                Satz("\\MELD\\BR.TXT") &&
                WriteThrough("\\MELD\\NEU.TXT", CREATE_NEW, GENERIC_WRITE, "neu");
       }},
      {"a record in place, nothing booked",
       {{"MELD/BR.TXT", kKopf}},
       true,
       false,
       [](CKVI_Window*) { return Satz("\\MELD\\BR.TXT"); }},
      {"two files deleted, nothing booked",
       {{"MELD/A.TXT", "erste"}, {"MELD/B.TXT", "zweite"}},
       true,
       false,
       [](CKVI_Window*) { return DeleteFileA("\\MELD\\A.TXT") && DeleteFileA("\\MELD\\B.TXT"); }},
      {"a cut and a file replaced by a move, nothing booked",
       {{"MELD/A.TXT", kKopf}, {"MELD/B.TXT", "zweite"}, {"MELD/B.NEU", std::nullopt}},
       true,
       false,
       [](CKVI_Window*) {
         return Kuerzen("\\MELD\\A.TXT", 4) &&
                WriteThrough("\\MELD\\B.NEU", CREATE_NEW, GENERIC_WRITE, "ersetzt") &&
                MoveFileExA("\\MELD\\B.NEU", "\\MELD\\B.TXT", MOVEFILE_REPLACE_EXISTING);
       }},
      {"a hand-over of a new file, booked",
       {{"EXPORT/FFI.DAT", "alt"}},
       true,
       true,
       [](CKVI_Window* mask) {
         kvi::PeerFile datei("\\EXPORT\\FFI.DAT", mask);
         return datei.Open() && datei.Write("neu") && datei.Close() && datei.Install() &&
                datei.Keep();
       }},
      // The contribution run's serial-letter file and the bookkeeping export: a file made anew by
      // each run, the earlier one kept under the next number.
      {"a hand-over that keeps the earlier file, booked",
       {{"TORBEL/SERIEN.TXT", "alte Briefe"}, {"TORBEL/SERIEN.001", std::nullopt}},
       true,
       true,
       [](CKVI_Window* mask) {
         kvi::PeerFile datei("\\TORBEL\\SERIEN.TXT", mask, kvi::PeerFile::Art::Behalten);
         return datei.Open() && datei.Write("neue Briefe") && datei.Close() && datei.Install() &&
                datei.Keep();
       }},
      // The client report run (mode 1) inside the host's transaction: a record appended to the
      // report file and its header's count rewritten, booked; the host commits after the call.
      {"an appended record and its header inside the host's transaction, booked",
       {{"MELDUNG/NEGATI.TXT", kKopf}},
       true,
       true,
       [](CKVI_Window* mask) {
         kvi::PeerFile datei("\\MELDUNG\\NEGATI.TXT", mask, kvi::PeerFile::Art::Anhaengen);
         return datei.Open() && datei.Kopf("KOPF0002") && datei.Write("Satz 2\r\n") &&
                datei.Close() && datei.Install() && datei.Keep();
       },
       0,
       true},
      {"writes in place past the bytes held in memory, booked",
       {{"MELD/GROSS.TXT", gross}},
       true,
       true,
       [](CKVI_Window*) {
         for (int i = 0; i < 3; ++i)
           if (!WriteThrough("\\MELD\\GROSS.TXT", OPEN_EXISTING, GENERIC_WRITE,
                             std::string(900, static_cast<char>('A' + i)), 1000 * i))
             return false;
         return true;
       },
       1024},
      {"an office's file and a file of the workstation, booked",
       {{"MELD/BR.TXT", kKopf}, {"WINDOWS/KVILOCAL.INI", "[A]\r\nB=1\r\n"}},
       true,
       true,
       [](CKVI_Window*) {
         return Satz("\\MELD\\BR.TXT") &&
                WritePrivateProfileStringA("A", "B", "2", "KVILOCAL.INI") != 0;
       }},
      {"two files without an office",
       {{"MELD/A.TXT", kKopf}, {"MELD/B.TXT", "zweite"}},
       false,
       false,
       [](CKVI_Window*) {
         return WriteThrough("\\MELD\\A.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 2\r\n") &&
                Kuerzen("\\MELD\\B.TXT", 3);
       }},
  };
}

// The files of a kind as they are below `root` (read as plain files).
Dateien Lesen(const fs::path& root, const Dateien& welche) {
  Dateien gelesen;
  for (const auto& [name, alt] : welche) {
    std::ifstream in(root / name, std::ios::binary);
    gelesen[name] = in ? std::optional<std::string>(std::string(std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>()))
                       : std::nullopt;
  }
  return gelesen;
}

std::string Zeigen(const Dateien& dateien) {
  std::string text;
  for (const auto& [name, bytes] : dateien)
    text += name + "=" + (bytes ? "\"" + *bytes + "\"" : "(none)") + " ";
  return text;
}

// The files of a kind as a workstation that opens the office at `root` finds them through the
// file stand-in, and whether the record is booked; the messages of the opening into `meldungen`.
Dateien Oeffnen(const fs::path& root, const Art& art, bool& gebucht,
                std::vector<std::string>& meldungen) {
  kvi::Journal::Instance().Clear();
  kvi::FileRoot() = root;
  kvi::CurrentSession().root = root;
  std::unique_ptr<CKVI_IsamKavi> db;
  if (art.buero) {
    db = std::make_unique<CKVI_IsamKavi>(root, KVI_DICTIONARY_DIR, DatabaseSettings{});
    kvi::CurrentSession().database = db.get();
  }
  Dateien gelesen;
  for (const auto& [name, alt] : art.vorher) {
    std::string bytes;
    gelesen[name] =
        kvi::ReadWholeFile("\\" + name, bytes) ? std::optional<std::string>(bytes) : std::nullopt;
  }
  gebucht = false;
  if (db) {
    std::string dump, error;
    EXPECT_TRUE(isam::DumpTable(*db, "ABLAG", "", &dump, &error)) << error;
    gebucht = !dump.empty();
  }
  meldungen = kvi::Journal::Instance().Lines();
  kvi::CurrentSession().database = nullptr;
  db.reset();
  return gelesen;
}

// Records one call of the kind and opens every state a power cut before one of its syncs could
// leave, drawn from each of `saaten`; the number of states opened.
// Records one call of the kind on `office`, whose files of the kind it makes first.
std::unique_ptr<kvi::testing::PowerCut> Aufnehmen(kvi::testing::TestOffice& office,
                                                  const Art& art) {
  for (const auto& [name, bytes] : art.vorher)
    if (bytes) office.Put(name, *bytes);
  std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = art.buero ? office.Workstation() : nullptr;
  CKVI_Window mask(arbeitsplatz.get());
  const uint64_t grenze = kvi::dateijournal::HeldBytesBound(art.grenze);
  auto aufnahme = std::make_unique<kvi::testing::PowerCut>(office.Root());
  if (art.host) {
    EXPECT_EQ(mask.KVI_StartTransaction(), 0);
  }
  EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                         [&] {
                           if (art.bucht) {
                             EXPECT_EQ(Ablegen(&mask), 0);
                           }
                           EXPECT_TRUE(art.aendern(&mask));
                           return kvi::kDone;
                         }),
            kvi::kDone);
  if (art.host) {
    EXPECT_EQ(mask.KVI_EndTransaction(), 0);
  }
  aufnahme->Stop();
  kvi::dateijournal::HeldBytesBound(grenze);
  return aufnahme;
}

int Pruefen(const Art& art, std::initializer_list<uint32_t> saaten) {
  SCOPED_TRACE(art.name);
  kvi::testing::TestOffice office;
  const fs::path root = office.Root();
  const std::unique_ptr<kvi::testing::PowerCut> aufnahme = Aufnehmen(office, art);
  const Dateien nachher = Lesen(root, art.vorher);
  EXPECT_NE(nachher, art.vorher);
  const fs::path nachbau = root.parent_path() / (root.filename().string() + "-stromausfall");
  int zustaende = 0;
  for (std::size_t punkt = 0; punkt <= aufnahme->Syncs(); ++punkt)
    for (uint32_t saat : saaten) {
      const std::string wo = "before " + aufnahme->Describe(punkt) + ", #" + std::to_string(punkt) +
                             ", seed " + std::to_string(saat);
      aufnahme->Rebuild(punkt, saat, nachbau);
      bool gebucht = false;
      std::vector<std::string> meldungen;
      const Dateien gefunden = Oeffnen(nachbau, art, gebucht, meldungen);
      ++zustaende;
      EXPECT_TRUE(meldungen.empty()) << wo << ": " << meldungen.front();
      const bool neu = gefunden == nachher;
      EXPECT_TRUE(neu || gefunden == art.vorher) << wo << ": " << Zeigen(gefunden);
      if (art.bucht) {
        EXPECT_EQ(gebucht, neu) << wo << ": " << Zeigen(gefunden);
      }
      if (punkt == aufnahme->Syncs() && saat == 0) {
        EXPECT_TRUE(neu) << wo;
      }
    }
  kvi::FileRoot() = root;
  kvi::CurrentSession().root = root;
  std::error_code fehler;
  fs::remove_all(nachbau, fehler);
  return zustaende;
}

TEST(PowerCut, EveryStateAPowerCutCanLeaveOpensToTheOldOrTheNewFiles) {
  int zustaende = 0;
  for (const Art& art : Arten()) zustaende += Pruefen(art, {0u, 1u, 2u});
  EXPECT_GT(zustaende, 100);
}

// The count of the records standing in the office's database under `root`, after `sql` (if any)
// ran on it; -1 when it can not be read.
int Vermerke(const fs::path& root, const std::string& sql = "") {
  sqlite3* db = nullptr;
  int anzahl = -1;
  if (sqlite3_open((root / "DATA" / "KVI.DB").c_str(), &db) == SQLITE_OK &&
      (sql.empty() || sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kvi_vermerke", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      anzahl = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return anzahl;
}

// A record that can not be written, at every state that a power cut leaves with the record
// standing and its file not yet touched: damaged, of another office, left behind by a later
// record of its file, or naming the file through a link to a folder outside the office. The
// opening names it and keeps it, the file stays exactly as it was, and nothing outside the office
// is touched.
TEST(PowerCut, ARecordThatCanNotBeWrittenIsKeptAtEveryState) {
  struct Schaden {
    const char* name;
    const char* sql;
    const char* gemeldet;
  };
  const Schaden schaeden[] = {
      {"damaged", "UPDATE kvi_vermerke SET satz = substr(satz, 1, 40) || X'FF' || substr(satz, 42)",
       "Box [Fehler] Der Vermerk der Datei \"\\MELD\\GROSS.TXT\" in der Bürodatenbank ist "
       "beschädigt"},
      {"another office's",
       "UPDATE kvi_stand SET nummer = nummer + 1 WHERE datei = CAST('/' AS BLOB)",
       "Box [Fehler] Der Vermerk der Datei \"\\MELD\\GROSS.TXT\" in der Bürodatenbank stammt aus "
       "der Datenbank einer anderen Kanzlei"},
      {"left behind",
       "UPDATE kvi_stand SET nummer = nummer + 1 WHERE datei = CAST('MELD/GROSS.TXT' AS BLOB)",
       "Box [Fehler] Der Vermerk der Datei \"\\MELD\\GROSS.TXT\" in der Bürodatenbank ist älter"},
      {"through a link",
       "UPDATE kvi_vermerke SET datei = CAST('MELD/LINK/GROSS.TXT' AS BLOB); UPDATE kvi_stand SET "
       "datei = CAST('MELD/LINK/GROSS.TXT' AS BLOB) WHERE datei = CAST('MELD/GROSS.TXT' AS BLOB)",
       "Box [Fehler] Ein Vermerk in der Bürodatenbank nennt die Datei "
       "\"\\MELD\\LINK\\GROSS.TXT\""},
  };
  const std::vector<Art> arten = Arten();
  const Art& art = *std::find_if(arten.begin(), arten.end(), [](const Art& a) {
    return std::string(a.name).starts_with("writes in place past");
  });
  kvi::testing::TestOffice office;
  const fs::path root = office.Root();
  const std::unique_ptr<kvi::testing::PowerCut> aufnahme = Aufnehmen(office, art);
  const fs::path nachbau = root.parent_path() / (root.filename().string() + "-vermerk");
  const fs::path draussen = root.parent_path() / (root.filename().string() + "-draussen");
  const std::string alt = *art.vorher.at("MELD/GROSS.TXT");
  // The states to open: every state a power cut leaves with the record standing and the file
  // not yet touched, and that state made from the call's end as well (the record and its pieces
  // committed, the file's old bytes put back), so that the test never depends on the draws.
  struct Stand {
    std::size_t punkt;
    uint32_t saat;
    bool gemacht;
  };
  std::vector<Stand> staende;
  std::string zustaende;  // what each state held, for the message when none fits
  for (std::size_t punkt = 0; punkt <= aufnahme->Syncs(); ++punkt)
    for (uint32_t saat : {0u, 1u, 2u}) {
      aufnahme->Rebuild(punkt, saat, nachbau);
      const bool altBelassen = Lesen(nachbau, art.vorher).at("MELD/GROSS.TXT") == alt;
      const int vermerke = Vermerke(nachbau);
      zustaende += "\n#" + std::to_string(punkt) + " seed " + std::to_string(saat) + " before " +
                   aufnahme->Describe(punkt) + ": file " + (altBelassen ? "old" : "changed") +
                   ", records " + std::to_string(vermerke);
      if (altBelassen && vermerke == 1) staende.push_back({punkt, saat, false});
    }
  staende.push_back({aufnahme->Syncs(), 0u, true});
  for (const Stand& stand : staende) {
    const std::size_t punkt = stand.punkt;
    const uint32_t saat = stand.saat;
    const auto nachbauen = [&] {
      aufnahme->Rebuild(punkt, saat, nachbau);
      if (stand.gemacht) std::ofstream(nachbau / "MELD" / "GROSS.TXT", std::ios::binary) << alt;
    };
    nachbauen();
    ASSERT_EQ(Vermerke(nachbau), 1) << zustaende;
    for (const Schaden& schaden : schaeden) {
      nachbauen();
      const std::string wo = std::string(schaden.name) +
                             (stand.gemacht ? " after the commit, the file untouched"
                                            : " before " + aufnahme->Describe(punkt)) +
                             ", #" + std::to_string(punkt) + ", seed " + std::to_string(saat);
      fs::remove_all(draussen);
      fs::create_directories(draussen);
      std::ofstream(draussen / "GROSS.TXT", std::ios::binary) << alt;
      fs::create_directory_symlink(draussen, nachbau / "MELD" / "LINK");
      ASSERT_EQ(Vermerke(nachbau, schaden.sql), 1) << wo;
      kvi::Journal::Instance().Clear();
      kvi::FileRoot() = nachbau;
      kvi::CurrentSession().root = nachbau;
      {
        CKVI_IsamKavi db(nachbau, KVI_DICTIONARY_DIR, DatabaseSettings{});
        const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
        ASSERT_EQ(gesagt.size(), 1u) << wo;
        EXPECT_TRUE(gesagt[0].starts_with(schaden.gemeldet)) << wo << ": " << gesagt[0];
      }
      EXPECT_EQ(Lesen(nachbau, art.vorher).at("MELD/GROSS.TXT"), alt) << wo;
      EXPECT_EQ(Lesen(draussen, {{"GROSS.TXT", std::nullopt}}).at("GROSS.TXT"), alt) << wo;
      EXPECT_EQ(Vermerke(nachbau), 1) << wo;
    }
  }
  kvi::FileRoot() = root;
  kvi::CurrentSession().root = root;
  std::error_code fehler;
  fs::remove_all(nachbau, fehler);
  fs::remove_all(draussen, fehler);
}

// A call that books a record and writes its file: whatever a power cut leaves, the booking and the
// file agree (the file changes only after the commit is on disk, the emptied rollback journal
// included).
TEST(PowerCut, ABookingAndItsFileAgreeAfterAPowerCutAtAnySync) {
  EXPECT_GT(Pruefen(Arten().front(), {0u, 4u, 5u, 6u, 7u, 8u}), 10);
}

// A booking that writes one file in place syncs its unit's rollback journal (its records, then its
// header), the office's database, the journal emptied at the commit, and the file: no folder, as
// the journal is kept beside the database instead of being made and removed by every unit (only
// the folder's first unit makes it, and syncs the folder for its name).
TEST(PowerCut, ABookingWithItsFileSyncsNoFolder) {
  kvi::testing::TestOffice office;
  // The emptied journal an earlier unit of the folder left.
  std::ofstream(office.Root() / "DATA" / "KVI.DB-journal", std::ios::binary);
  const std::unique_ptr<kvi::testing::PowerCut> aufnahme = Aufnehmen(office, Arten().front());
  std::vector<std::string> syncs;
  for (std::size_t punkt = 0; punkt < aufnahme->Syncs(); ++punkt)
    syncs.push_back(aufnahme->Describe(punkt));
  std::string alle;
  for (const std::string& sync : syncs) alle += "\n" + sync;
  EXPECT_EQ(syncs.size(), 5u) << alle;
  for (const std::string& sync : syncs)
    EXPECT_FALSE(sync.starts_with("sync of the folder")) << alle;
}

// A call without database work that deletes two report files (as the removal of a client's report
// files does) commits them as one: killed before any of its syncs, the next workstation finds
// both files or neither.
TEST(PowerCut, TwoFilesOfOneCallGoTogetherWhereverItIsKilled) {
  int getoetet = 0;
  for (int n = 1;; ++n) {
    kvi::testing::TestOffice office;
    office.Put("MELD/A.TXT", "erste");
    office.Put("MELD/B.TXT", "zweite");
    const bool gestoppt = kvi::testing::KilledBeforeSync(office.Root(), n, [&] {
      std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
      CKVI_Window mask(arbeitsplatz.get());
      kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [] {
        DeleteFileA("\\MELD\\A.TXT");
        DeleteFileA("\\MELD\\B.TXT");
        return kvi::kDone;
      });
    });
    if (!gestoppt) break;
    ++getoetet;
    office.Reopen();
    std::string bytes;
    const bool a = kvi::ReadWholeFile("\\MELD\\A.TXT", bytes);
    const bool b = kvi::ReadWholeFile("\\MELD\\B.TXT", bytes);
    EXPECT_EQ(a, b) << "killed before sync " << n;
  }
  EXPECT_GT(getoetet, 2);
}

}  // namespace power_cut_test
