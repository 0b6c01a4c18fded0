// Power cuts at every sync point of a guarded call that changes files, over the kinds of call:
// the call's disk operations are recorded (common/testing/power_cut.h), and every state a power
// cut just before one of its syncs could leave (and a kill there, nothing lost) is rebuilt in a
// folder of its own (another place than the office's: the office opens there as if moved) and
// opened as the next workstation opens it. Each opens to the files as they were or as the call
// left them, all of a call's files alike and agreeing with the database, and with no message of
// damage: a power cut can make none of them.
#include "common/testing/power_cut.h"

#include <gtest/gtest.h>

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
int Pruefen(const Art& art, std::initializer_list<uint32_t> saaten) {
  SCOPED_TRACE(art.name);
  kvi::testing::TestOffice office;
  for (const auto& [name, bytes] : art.vorher)
    if (bytes) office.Put(name, *bytes);
  const fs::path root = office.Root();
  std::unique_ptr<kvi::testing::PowerCut> aufnahme;
  {
    std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = art.buero ? office.Workstation() : nullptr;
    CKVI_Window mask(arbeitsplatz.get());
    const uint64_t grenze = kvi::dateijournal::HeldBytesBound(art.grenze);
    aufnahme = std::make_unique<kvi::testing::PowerCut>(root);
    EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                           [&] {
                             if (art.bucht) {
                               EXPECT_EQ(Ablegen(&mask), 0);
                             }
                             EXPECT_TRUE(art.aendern(&mask));
                             return kvi::kDone;
                           }),
              kvi::kDone);
    aufnahme->Stop();
    kvi::dateijournal::HeldBytesBound(grenze);
  }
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

// A call that books a record and writes its file: whatever a power cut leaves, the booking and the
// file agree (the file changes only after the commit is on disk, the rollback journal's removal
// included).
TEST(PowerCut, ABookingAndItsFileAgreeAfterAPowerCutAtAnySync) {
  EXPECT_GT(Pruefen(Arten().front(), {0u, 4u, 5u, 6u, 7u, 8u}), 10);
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
