// The journal of the files a call changes, at the file stand-in (no database): every kind of
// change put back whole or kept; an append journals only the old length; a kill at every point of
// the changes, the putting back and the keeping leaves every file old or every file new; a
// failed write of the putting back is named and finished by the next opener; a second
// workstation waits for a held file and is refused.
#include "calljournal/file_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/testing/stop_points_testing.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/paths.h"
#include "winapi/profile.h"
#include "winapi/testing.h"

namespace file_journal_test {

namespace fs = std::filesystem;
namespace dj = kvi::dateijournal;

// A call of the stand-in's own: its changes journaled, kept or put back at its end.
struct Aufruf {
  std::vector<std::string> gehalten;
  std::vector<std::string> nichtZurueck;
  bool beendet = false;
  Aufruf() {
    dj::Begin("", [this](const fs::path& pfad) { gehalten.push_back(kvi::WindowsName(pfad)); });
  }
  void Ende(bool behalten) {
    beendet = true;
    for (const fs::path& pfad :
         dj::Finish(dj::Detach(), behalten ? dj::End::Keep : dj::End::PutBack))
      nichtZurueck.push_back(kvi::WindowsName(pfad));
  }
  ~Aufruf() {
    if (!beendet) Ende(false);
  }
};

using kvi::testing::WriteThrough;

bool Kuerzen(const char* name, long auf) {
  HANDLE datei = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (datei == INVALID_HANDLE_VALUE) return false;
  SetFilePointer(datei, auf, nullptr, FILE_BEGIN);
  const bool gut = SetEndOfFile(datei);
  return CloseHandle(datei) && gut;
}

// The files below the root by name, with their bytes (journals are never among them).
std::map<std::string, std::string> Bestand(const kvi::testing::TestRoot& root) {
  std::map<std::string, std::string> bestand;
  for (const auto& e : fs::recursive_directory_iterator(root.Path()))
    if (e.is_regular_file())
      bestand[fs::relative(e.path(), root.Path()).string()] =
          root.Read(fs::relative(e.path(), root.Path()).string());
  return bestand;
}

// The same as the file stand-in lets a reader see them: each file opened first.
std::map<std::string, std::string> Gelesen(const kvi::testing::TestRoot& root,
                                           const std::vector<std::string>& namen) {
  std::map<std::string, std::string> gelesen;
  for (const std::string& name : namen) {
    HANDLE datei = CreateFileA(("\\" + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (datei == INVALID_HANDLE_VALUE) continue;
    CloseHandle(datei);
    gelesen[name] = root.Read(name);
  }
  return gelesen;
}

// Every kind of change of a file that a call makes, refused: the file as it was, bytes, time and
// whether it was there; kept: as the call left it. Nothing stays beside it.
TEST(DateiJournal, EveryKindOfChangeGoesBackWholeOrStays) {
  struct Fall {
    const char* name;
    std::function<bool()> aenderung;
    const char* danach;  // the file's bytes after the change (null: gone)
  };
  const std::string alt = "0123456789";
  const Fall faelle[] = {
      {"made", [] { return WriteThrough("\\N.TXT", CREATE_NEW, GENERIC_WRITE, "neu"); }, "neu"},
      {"appended", [] { return WriteThrough("\\A.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "abc"); },
       "0123456789abc"},
      {"written in place",
       [] { return WriteThrough("\\A.TXT", OPEN_EXISTING, GENERIC_WRITE, "XY", 4); }, "0123XY6789"},
      {"header and append",
       [] {
         return WriteThrough("\\A.TXT", OPEN_EXISTING, GENERIC_WRITE, "Z", 10) &&
                WriteThrough("\\A.TXT", OPEN_EXISTING, GENERIC_WRITE, "K", 0);
       },
       "K123456789Z"},
      {"emptied", [] { return WriteThrough("\\A.TXT", CREATE_ALWAYS, GENERIC_WRITE, "x"); }, "x"},
      {"cut", [] { return Kuerzen("\\A.TXT", 3); }, "012"},
      {"deleted", [] { return DeleteFileA("\\A.TXT") != 0; }, nullptr},
      {"replaced by a move",
       [] {
         return WriteThrough("\\B.TXT", CREATE_NEW, GENERIC_WRITE, "neu") &&
                MoveFileExA("\\B.TXT", "\\A.TXT", MOVEFILE_REPLACE_EXISTING);
       },
       "neu"},
      {"copied over",
       [] {
         return WriteThrough("\\B.TXT", CREATE_NEW, GENERIC_WRITE, "kopie") &&
                CopyFileA("\\B.TXT", "\\A.TXT", 0) && DeleteFileA("\\B.TXT");
       },
       "kopie"},
      {"moved away", [] { return MoveFileExA("\\A.TXT", "\\C.TXT", 0) != 0; }, nullptr},
      {"ini written",
       [] { return WritePrivateProfileStringA("Abschnitt", "Wert", "2", "\\A.TXT") != 0; },
       "0123456789\r\n[Abschnitt]\r\nWert=2\r\n"},
  };
  for (const Fall& f : faelle)
    for (bool behalten : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (behalten ? ", kept" : ", refused"));
      kvi::testing::TestRoot root;
      root.Put("A.TXT", alt);
      fs::last_write_time(root.Path() / "A.TXT",
                          fs::file_time_type::clock::now() - std::chrono::hours(30));
      const auto zeit = fs::last_write_time(root.Path() / "A.TXT");
      const auto vorher = Bestand(root);
      {
        Aufruf aufruf;
        ASSERT_TRUE(f.aenderung());
        aufruf.Ende(behalten);
        EXPECT_TRUE(aufruf.nichtZurueck.empty());
      }
      if (!behalten) {
        EXPECT_EQ(Bestand(root), vorher);
        EXPECT_EQ(fs::last_write_time(root.Path() / "A.TXT"), zeit);
      } else if (f.danach) {
        EXPECT_EQ(root.Read(std::string(f.name) == std::string("made") ? "N.TXT" : "A.TXT"),
                  f.danach);
      } else {
        EXPECT_FALSE(fs::exists(root.Path() / "A.TXT"));
      }
      for (const auto& e : fs::directory_iterator(root.Path()))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
    }
}

// An append keeps only the file's old length in its journal, whatever the file's size.
TEST(DateiJournal, AnAppendJournalsOnlyTheOldLength) {
  kvi::testing::TestRoot root;
  const std::string gross(1 << 20, 'x');
  root.Put("GROSS.TXT", gross);
  Aufruf aufruf;
  HANDLE datei = CreateFileA("\\GROSS.TXT", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             0, nullptr);
  ASSERT_NE(datei, INVALID_HANDLE_VALUE);
  SetFilePointer(datei, 0, nullptr, FILE_END);
  DWORD geschrieben = 0;
  ASSERT_TRUE(WriteFile(datei, "Satz\r\n", 6, &geschrieben, nullptr));
  CloseHandle(datei);
  EXPECT_LT(fs::file_size(root.Path() / "GROSS.TXT.~jrn1"), 1024u);
  aufruf.Ende(false);
  EXPECT_EQ(root.Read("GROSS.TXT"), gross);
}

// A call killed at any point of its changes, of the putting back after a refusal or of the
// keeping: the next opener finds every file as before the call, or (killed once the call kept
// them, the commit note written) every file as the call left it. Never one of each, never a
// file cut off.
TEST(DateiJournal, AKillLeavesEveryFileOldOrEveryFileNew) {
  const std::vector<std::string> namen = {"A.TXT", "B.TXT", "N.TXT"};
  const std::map<std::string, std::string> alt = {{"A.TXT", "Satz 1\r\n"},
                                                  {"B.TXT", "KOPF 1 alter Rest"}};
  const std::map<std::string, std::string> neu = {
      {"A.TXT", "Satz 1\r\nSatz 2\r\n"}, {"B.TXT", "KOPF 2 alter Rest"}, {"N.TXT", "neu"}};
  const char* punkte[] = {"datei_journal.angelegt",        "datei_journal.gesichert",
                          "datei_journal.bereich_zurueck", "datei_journal.gekuerzt",
                          "datei_journal.zurueckgelegt",   "datei_journal.zugesagt",
                          "datei_journal.entfernt"};
  int versuche = 0;
  for (const char* punkt : punkte)
    for (bool behalten : {false, true})
      for (int mal = 1;; ++mal) {
        SCOPED_TRACE(std::string(punkt) + " #" + std::to_string(mal) +
                     (behalten ? ", kept" : ", refused"));
        kvi::testing::TestRoot root;
        for (const auto& [name, bytes] : alt) root.Put(name, bytes);
        const bool gehalten = kvi::testing::StopsAt(
            punkt,
            [&] {
              Aufruf aufruf;
              WriteThrough("\\A.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 2\r\n");
              WriteThrough("\\B.TXT", OPEN_EXISTING, GENERIC_WRITE, "KOPF 2");
              WriteThrough("\\N.TXT", CREATE_NEW, GENERIC_WRITE, "neu");
              aufruf.Ende(behalten);
            },
            mal);
        if (!gehalten) break;
        ++versuche;
        const auto gelesen = Gelesen(root, namen);
        EXPECT_TRUE(gelesen == alt || gelesen == neu) << gelesen.size();
        if (behalten && std::string(punkt) == "datei_journal.entfernt") {
          EXPECT_EQ(gelesen, neu);
        }
        // Nothing of the killed call is left beside the files.
        EXPECT_EQ(Bestand(root).size(), gelesen.size());
      }
  EXPECT_GT(versuche, 20);
}

// A write of the putting back that fails: the call names the file, the journal stays, and the
// next opener of the file puts it back before it reads. Each write of the putting back in turn.
TEST(DateiJournal, AFailedWriteOfThePuttingBackIsNamedAndFinishedLater) {
  struct Fall {
    kvi::FileCall aufruf;
    int mal;
  };
  const Fall faelle[] = {{kvi::FileCall::Create, 1},
                         {kvi::FileCall::Write, 1},
                         {kvi::FileCall::Write, 2},
                         {kvi::FileCall::Truncate, 1},
                         {kvi::FileCall::Delete, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(static_cast<int>(f.aufruf)) + " #" + std::to_string(f.mal));
    kvi::testing::TestRoot root;
    root.Put("BR.TXT", std::string(40 * 12, 'r'));
    {
      Aufruf aufruf;
      ASSERT_TRUE(WriteThrough("\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, "KOPF", 0));
      ASSERT_TRUE(WriteThrough("\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, "mitte", 200));
      ASSERT_TRUE(WriteThrough("\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 41"));
      ASSERT_TRUE(WriteThrough("\\NEU.TXT", CREATE_NEW, GENERIC_WRITE, "neu"));
      kvi::FailFileCall(f.aufruf, ERROR_WRITE_FAULT, f.mal);
      aufruf.Ende(false);
      kvi::ClearFileFaults();
      ASSERT_EQ(aufruf.nichtZurueck.size(), 1u);
      EXPECT_EQ(aufruf.nichtZurueck.front(),
                f.aufruf == kvi::FileCall::Delete ? "\\NEU.TXT" : "\\BR.TXT");
    }
    const auto gelesen = Gelesen(root, {"BR.TXT", "NEU.TXT"});
    EXPECT_EQ(gelesen, (std::map<std::string, std::string>{{"BR.TXT", std::string(480, 'r')}}));
    EXPECT_EQ(Bestand(root).size(), 1u);
  }
}

// Another workstation that wants to change a file a running call holds waits a short, bounded
// time on the settable clock and is refused, named once; it changes nothing. A reader outside a
// call is refused at once. Once the call has ended the file is free.
TEST(DateiJournal, AHeldFileRefusesTheOtherWorkstation) {
  kvi::testing::TestRoot root;
  root.Put("BR.TXT", "Satz 1\r\n");
  kvi::SetClock(
      kvi::LocalTime{std::chrono::sys_days{std::chrono::year{2024} / 5 / 7}.time_since_epoch()});
  const auto vorher = kvi::NowMs();
  kvi::testing::OtherProcess a;
  ASSERT_TRUE(a.Start([] {
    dj::Begin("", nullptr);
    WriteThrough("\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz A\r\n");
  }));
  {
    Aufruf b;
    EXPECT_FALSE(WriteThrough("\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz B\r\n"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(WriteThrough("\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz B\r\n"));
    EXPECT_EQ(b.gehalten, std::vector<std::string>{"\\BR.TXT"});
    b.Ende(false);
  }
  const auto gewartet = kvi::NowMs() - vorher;
  EXPECT_GE(gewartet, std::chrono::seconds(2));
  EXPECT_LE(gewartet, std::chrono::seconds(5));
  EXPECT_EQ(
      CreateFileA("\\BR.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
      INVALID_HANDLE_VALUE);
  a.Finish();  // killed while it held the file: its append is taken back by the next opener
  {
    Aufruf b;
    EXPECT_TRUE(WriteThrough("\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz B\r\n"));
    b.Ende(true);
  }
  EXPECT_EQ(root.Read("BR.TXT"), "Satz 1\r\nSatz B\r\n");
  kvi::ResetClock();
}

}  // namespace file_journal_test
