// The record of the tests' reach (KVI_REACH_LOG, winapi/guarded_call.h): every outermost guarded
// call writes one line with its export, its mode, whether it was kept, the channels it wrote on
// and whether it was a scenario's own call. tools/modes_unreached.sh decides by these lines which
// modes the scenarios reach and which write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/guard.h"
#include "common/modes.h"
#include "common/record_access.h"
#include "history32/history32.h"
#include "officecore3/testing.h"
#include "winapi/files.h"
#include "winapi/registry.h"
#include "winapi/services.h"

namespace {

using kvi::Erklaerung;
using kvi::Nahme;

// The calls write field 1 of the mask (item 1 of their arguments) and its caption.
constexpr Erklaerung kSchreibtFeld{Nahme::Eingabe, "F1 M"};
constexpr const char* kFeld1 = "0,1";

// The reach log of this process, in a folder of its own: the tests of this source run in a
// process of their own (as CTest runs them), so the log is named before the first guarded call.
class Reach : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::filesystem::temp_directory_path() / ("kvi-reach-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    setenv("KVI_REACH_LOG", folder_.c_str(), 1);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }
  void SetUp() override {
    // A process that made a guarded call before this source's tests logs elsewhere.
    if (!kvi::ReachLogged() || !Probe()) GTEST_SKIP() << "runs in a process of its own (ctest)";
  }

  // Every line the process logged so far.
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::ifstream in(folder_ / (std::to_string(getpid()) + ".txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The line of the last call, without its export (the function that called the guard).
  static std::string Last() {
    const std::vector<std::string> lines = Lines();
    if (lines.empty()) return "";
    return lines.back().substr(lines.back().find('\t') + 1);
  }
  // A call that writes nothing, to see whether this process logs here.
  static bool Probe() {
    kvi::Guarded(static_cast<CKVI_Window*>(nullptr), kFeld1, kSchreibtFeld, -1, [] { return 0; });
    return !Lines().empty();
  }

  static std::filesystem::path folder_;
};
std::filesystem::path Reach::folder_;

// An archive record of the office database through `db`: the ten characters of its key.
int AblegenUeber(CKVI_IsamKavi& db, const char* schluessel) {
  std::vector<char> satz(256, ' ');
  std::memcpy(satz.data(), schluessel, std::strlen(schluessel));
  int laenge = 256;
  char key[11] = {};
  return db.KVI_isamkavi(ISAM_INSERT, "", "ABLAG", satz.data(), &laenge, key, 0);
}

// Each channel a call writes on, alone, and a call that writes nothing; kept or refused.
TEST_F(Reach, EachCallNamesTheChannelsItWroteOn) {
  struct Case {
    const char* name;
    std::function<int(kvi::testing::TestOffice&, CKVI_Window&)> body;
    const char* line;  // mode, kept, channels, origin
  };
  const Case cases[] = {
      {"nothing", [](auto&, auto&) { return 0; }, "-\t1\t-\tT"},
      {"a field set to the value it holds",
       [](auto&, CKVI_Window& m) {
         kvi::WriteText(&m, 0, 1, "alt");
         return 0;
       },
       "-\t1\t-\tT"},
      {"a field",
       [](auto&, CKVI_Window& m) {
         kvi::WriteText(&m, 0, 1, "neu");
         return 0;
       },
       "-\t1\tMaske\tT"},
      {"the mask's caption",
       [](auto&, CKVI_Window& m) {
         m.SetWindowText("Kostenblatt neu");
         return 0;
       },
       "-\t1\tMaske\tT"},
      {"a record through the mask's connection",
       [](auto&, CKVI_Window& m) { return AblegenUeber(*m.KVI_ReturnDatabasePointer(), "B2021"); },
       "-\t1\tDatenbank\tT"},
      {"a record through another connection",
       [](kvi::testing::TestOffice& office, auto&) {
         CKVI_IsamKavi andere(office.Root(), KVI_DICTIONARY_DIR);
         return AblegenUeber(andere, "C2022");
       },
       "-\t1\tDatenbank\tT"},
      {"a table made",
       [](kvi::testing::TestOffice& office, auto&) {
         return office.Db()->KVI_isamkavi(ISAM_CREATE, "", "UKONST", nullptr, nullptr, nullptr, 0);
       },
       "-\t1\tDatenbank\tT"},
      {"a file",
       [](auto&, auto&) {
         HANDLE datei = CreateFileA("\\DATA\\NEU.TXT", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
         DWORD geschrieben = 0;
         WriteFile(datei, "x", 1, &geschrieben, nullptr);
         CloseHandle(datei);
         return 0;
       },
       "-\t1\tDatei\tT"},
      {"the registry",
       [](auto&, auto&) {
         HKEY key = nullptr;
         RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\KVI", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                         &key, nullptr);
         RegSetValueExA(key, "Satz", 0, REG_SZ, reinterpret_cast<const BYTE*>("5"), 2);
         RegCloseKey(key);
         return 0;
       },
       "-\t1\tRegistry\tT"},
      {"a table of a document view",
       [](auto&, auto&) {
         TDocView brief;
         return brief.AddToTable(brief.CreateTable("Posten"), "1\t100,00") ? 0 : 1;
       },
       "-\t1\tDokument\tT"},
      {"a request to a service",
       [](auto&, auto&) {
         kvi::RecordServiceCall("Auskunft", {"1"}, "0");
         return 0;
       },
       "-\t1\tDienst\tT"},
      {"refused after a field and a record",
       [](auto&, CKVI_Window& m) {
         kvi::WriteText(&m, 0, 1, "neu");
         AblegenUeber(*m.KVI_ReturnDatabasePointer(), "D2023");
         return kvi::Verweigern(&m, "Nicht möglich.", -1);
       },
       "-\t0\tMaske,Datenbank\tT"},
  };
  for (const Case& c : cases) {
    kvi::testing::TestOffice office;
    std::filesystem::create_directories(office.Root() / "DATA");
    CKVI_Window mask(office.Db(), nullptr, "Kostenblatt");
    mask.AddField(1, FieldKind::Text, 20);
    kvi::WriteText(&mask, 0, 1, "alt");
    kvi::Guarded(&mask, kFeld1, kSchreibtFeld, -1, [&] { return c.body(office, mask); });
    EXPECT_EQ(Last(), c.line) << c.name;
  }
}

int FeldNachModus(CKVI_Window* mask, const kvi::Args&) {
  kvi::WriteText(mask, 0, 1, "neu");
  return 0;
}

int ModusInnen(CKVI_Window* mask, const kvi::Args& args);

// A mode of a table, the table's call inside another (its mode not logged), a text mode, a call
// refused at its first step, and a scenario's own call.
TEST_F(Reach, TheLineNamesTheModeAndWhoseCallItWas) {
  static constexpr kvi::Mode<kvi::MaskHandler> kModes[] = {
      {7, FeldNachModus, {Nahme::Nichts, "F1"}, -1},
      {8, ModusInnen, {Nahme::Nichts, "F1"}, -1},
  };
  kvi::testing::TestOffice office;
  CKVI_Window mask(office.Db(), nullptr, "Kostenblatt");
  mask.AddField(1, FieldKind::Text, 20);

  kvi::RunMode(&mask, "7,1", kModes);
  EXPECT_EQ(Last(), "7\t1\tMaske\tT");

  // Mode 8 runs mode 7 inside it: the line is the outer call's.
  kvi::WriteText(&mask, 0, 1, "alt");
  kvi::RunMode(&mask, "8,1", kModes);
  EXPECT_EQ(Last(), "8\t1\tMaske\tT");

  kvi::Guarded(&mask, kFeld1, kSchreibtFeld, -1, [] {
    kvi::RunningCallMode("PFUEB ");
    return 0;
  });
  EXPECT_EQ(Last(), "\"PFUEB \"\t1\t-\tT");

  // Refused at its first step by the gate.
  kvi::Guarded(&mask, kFeld1, kSchreibtFeld, -1, [&]() -> int {
    throw kvi::Verweigert(kvi::Ablehnung{kvi::Mangel::kKeineZahl, "Die Zahl", "x5,00"});
  });
  EXPECT_EQ(Last(), "-\t0\t-\tT");

  kvi::ReachFromScenario(true);
  kvi::Guarded(&mask, kFeld1, kSchreibtFeld, -1, [] { return 0; });
  kvi::ReachFromScenario(false);
  EXPECT_EQ(Last(), "-\t1\t-\tS");
}

int ModusInnen(CKVI_Window* mask, const kvi::Args&) {
  static constexpr kvi::Mode<kvi::MaskHandler> kInnen[] = {
      {7, FeldNachModus, {Nahme::Nichts, "F1"}, -1},
  };
  return kvi::RunMode(mask, "7,1", kInnen);
}

}  // namespace
