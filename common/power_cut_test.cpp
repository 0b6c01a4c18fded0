// Power cuts at every sync point of a guarded call that changes files, over the kinds of call:
// the call's disk operations are recorded (common/testing/power_cut.h), and every state a power
// cut just before one of its syncs could leave (and a kill there, nothing lost) is rebuilt in a
// folder of its own and opened as the next workstation opens it. Each opens to the files as they
// were or as the call left them, all of a call's files alike and agreeing with the database, and
// with no message of damage: a power cut can make none of them.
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
// whether it books a record, and its changes of the files.
struct Art {
  const char* name;
  Dateien vorher;
  bool buero;
  bool bucht;
  std::function<bool()> aendern;
};

const std::string kKopf = "KOPF0001\r\nSatz 1\r\n";

std::vector<Art> Arten() {
  return {
      {"a record in place, booked",
       {{"MELD/BR.TXT", kKopf}},
       true,
       true,
       [] { return WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, "0002", 4); }},
      {"an append and its header, a new file, booked",
       {{"MELD/BR.TXT", kKopf}, {"MELD/NEU.TXT", std::nullopt}},
       true,
       true,
       [] {
         return WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 2\r\n") &&
                WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, "0002", 4) &&
                WriteThrough("\\MELD\\NEU.TXT", CREATE_NEW, GENERIC_WRITE, "neu");
       }},
      {"a record in place, nothing booked",
       {{"MELD/BR.TXT", kKopf}},
       true,
       false,
       [] { return WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, "0002", 4); }},
      {"two files deleted, nothing booked",
       {{"MELD/A.TXT", "erste"}, {"MELD/B.TXT", "zweite"}},
       true,
       false,
       [] { return DeleteFileA("\\MELD\\A.TXT") && DeleteFileA("\\MELD\\B.TXT"); }},
      {"two files without an office",
       {{"MELD/A.TXT", kKopf}, {"MELD/B.TXT", "zweite"}},
       false,
       false,
       [] {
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

TEST(PowerCut, DISABLED_EveryStateAPowerCutCanLeaveOpensToTheOldOrTheNewFiles) {
  const std::vector<Art> arten = Arten();
  int zustaende = 0;
  for (const Art& art : arten) {
    SCOPED_TRACE(art.name);
    kvi::testing::TestOffice office;
    for (const auto& [name, bytes] : art.vorher)
      if (bytes) office.Put(name, *bytes);
    const fs::path root = office.Root();
    Dateien nachher;
    std::unique_ptr<kvi::testing::PowerCut> aufnahme;
    {
      std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = art.buero ? office.Workstation() : nullptr;
      CKVI_Window mask(arbeitsplatz.get());
      aufnahme = std::make_unique<kvi::testing::PowerCut>(root);
      EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                             [&] {
                               if (art.bucht) {
                                 EXPECT_EQ(Ablegen(&mask), 0);
                               }
                               EXPECT_TRUE(art.aendern());
                               return kvi::kDone;
                             }),
                kvi::kDone);
      aufnahme->Stop();
    }
    nachher = Lesen(root, art.vorher);
    ASSERT_NE(nachher, art.vorher);
    const fs::path nachbau = root.parent_path() / (root.filename().string() + "-stromausfall");
    for (std::size_t punkt = 0; punkt <= aufnahme->Syncs(); ++punkt)
      for (uint32_t saat : {0u, 1u, 2u, 3u}) {
        const std::string wo = "before " + aufnahme->Describe(punkt) + ", #" +
                               std::to_string(punkt) + ", seed " + std::to_string(saat);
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
  }
  EXPECT_GT(zustaende, 0);
}

}  // namespace power_cut_test
