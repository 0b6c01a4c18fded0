// The journal of the files a call changes, at the file stand-in (no database): every kind of
// change put back whole or kept; an append journals only the old length; a kill at every point of
// the changes, the putting back and the keeping leaves every file old or every file new; a
// failed write of the putting back is named and finished by the next opener; a second
// workstation waits for a held file and is refused.
#include "calljournal/file_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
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
    dj::Begin("", [this](dj::Hinderung was, const fs::path& pfad, const fs::path&) {
      if (was == dj::Hinderung::Gehalten) gehalten.push_back(kvi::WindowsName(pfad));
    });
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
  ASSERT_TRUE(FlushFileBuffers(datei));  // the journal on disk, the append in the file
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
                          "datei_journal.zurueckgelegt",   "datei_journal.festgeschrieben",
                          "datei_journal.zugesagt",        "datei_journal.entfernt"};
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
        // Nothing of the killed call is left beside the files (a commit record in the
        // workstation's Windows folder goes with the next one).
        auto bestand = Bestand(root);
        std::erase_if(bestand, [](const auto& e) { return e.first.starts_with("WINDOWS/KVI"); });
        EXPECT_EQ(bestand.size(), gelesen.size());
      }
  // A held append reaches the file only at the end, and a journal gets its name only with its
  // first sync: no cut and no naming to kill.
  EXPECT_GE(versuche, 17);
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
      // The cut takes the held writes out, so that the putting back writes their old bytes.
      ASSERT_TRUE(Kuerzen("\\BR.TXT", 300));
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

// Another workstation that wants to change a file a running call holds waits on the settable
// clock as long as a write waits for the office's write lock (5 s) and is refused, named once; it
// changes nothing. A reader outside a call is refused at once. Once the call has ended the file is
// free.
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
  EXPECT_GE(gewartet, std::chrono::seconds(10));  // two changes tried
  EXPECT_LE(gewartet, std::chrono::seconds(11));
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

// ---- Journals that prove nothing ------------------------------------------------------------
// A journal is made here by hand, as a hand or another program could leave it: the layout of
// calljournal/file_journal.cpp, with check sums of its own count (FNV-1a, seeded by the nonce).

uint64_t Fnv(std::string_view bytes, uint64_t summe) {
  for (unsigned char c : bytes) summe = (summe ^ c) * 1099511628211ULL;
  return summe;
}

template <class T>
void Dazu(std::string& aus, T wert) {
  aus.append(reinterpret_cast<const char*>(&wert), sizeof wert);
}

uint64_t Saat(uint64_t nonce, uint32_t gruppe = 0) {
  std::string bytes;
  Dazu(bytes, nonce);
  Dazu(bytes, gruppe);
  return Fnv(bytes, 14695981039346656037ULL);
}

struct Gefaelscht {
  bool bestand = true;
  uint64_t laenge = 0;
  std::string name = "BR.TXT";
  std::string buero;
  std::vector<std::pair<uint64_t, std::string>> bereiche;  // old bytes, one batch
  uint64_t nonce = 4711;
  std::string kennung = "1-2-3-4";
};

std::string JournalBytes(const Gefaelscht& f) {
  std::string inhalt;
  Dazu(inhalt, f.nonce);
  Dazu(inhalt, uint32_t{0});
  Dazu(inhalt, static_cast<uint8_t>(f.bestand ? 1 : 0));
  Dazu(inhalt, f.laenge);
  Dazu(inhalt, int64_t{1700000000});
  Dazu(inhalt, int64_t{0});
  inhalt += f.kennung + "\n" + f.buero + "\n" + f.name + "\n";
  std::string journal = "KVIJRN2\n";
  Dazu(journal, static_cast<uint32_t>(inhalt.size()));
  journal += inhalt;
  Dazu(journal, Fnv(inhalt, Saat(f.nonce)));
  if (f.bereiche.empty()) return journal;
  std::string saetze;
  for (const auto& [ab, bytes] : f.bereiche) {
    std::string satz;
    Dazu(satz, ab);
    Dazu(satz, static_cast<uint32_t>(bytes.size()));
    satz += bytes;
    Dazu(satz, Fnv(satz, Saat(f.nonce, 1)));
    saetze += satz;
  }
  std::string gruppe = "KVIB";
  Dazu(gruppe, uint32_t{1});
  Dazu(gruppe, static_cast<uint32_t>(f.bereiche.size()));
  Dazu(gruppe, static_cast<uint64_t>(journal.size() + 28 + saetze.size()));
  Dazu(gruppe, Fnv(gruppe, Saat(f.nonce)));
  return journal + gruppe + saetze;
}

// What a call, and an opener outside any call, find of a file beside which a journal lies.
struct Befund {
  bool geoeffnet = false;           // the opener outside a call opened the file
  DWORD fehler = 0;                 // else why not
  std::vector<std::string> gesagt;  // what a call that wanted the file was told
};

Befund Oeffnen(const char* name) {
  Befund b;
  HANDLE datei =
      CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  b.geoeffnet = datei != INVALID_HANDLE_VALUE;
  b.fehler = b.geoeffnet ? 0 : GetLastError();
  if (b.geoeffnet) CloseHandle(datei);
  dj::Begin("", [&](dj::Hinderung was, const fs::path& datei, const fs::path& journal) {
    b.gesagt.push_back(dj::HinderungsText(was, kvi::WindowsName(datei), kvi::WindowsName(journal)));
  });
  WriteThrough(name, OPEN_EXISTING, FILE_APPEND_DATA, "x");
  dj::Finish(dj::Detach(), dj::End::PutBack);
  return b;
}

const std::string kBeschaedigt =
    "Das Journal \\BR.TXT.~jrn1 der Datei \\BR.TXT ist beschädigt. Die Datei wurde nicht "
    "verändert; bitte die Datensicherung prüfen.";

// Journals that a hand could leave beside a report file: one whose head names paths outside the
// office (of the earlier form, which believed them), sizes beyond the file, a range at the end of
// the numbers, a journal of another file. None is applied, nothing outside is touched, the file
// stays as it is and is held, and a call that wants it is told which journal is at fault. A whole
// journal of the file (the last row) is applied, as a check of the forgery itself.
TEST(DateiJournal, AJournalThatDoesNotProveItselfIsKeptAndNamed) {
  kvi::testing::TestRoot draussen;  // a folder outside the office's root
  const fs::path opfer = draussen.Path() / "victim_reg.txt";
  const std::string alt(204, 'r');
  const std::string aussen = (draussen.Path() / "victim.ok").string();
  std::string alteForm = "KVIJRN1\n";
  {
    std::string kopf = "1-2-3-4\n\n" + opfer.string() + "\n" + aussen + "\n" + aussen + "\n1";
    Dazu(kopf, uint64_t{0});
    Dazu(kopf, int64_t{0});
    Dazu(kopf, int64_t{0});
    Dazu(alteForm, static_cast<uint32_t>(kopf.size()));
    alteForm += kopf;
    Dazu(alteForm, Fnv(kopf, 14695981039346656037ULL));
  }
  struct Fall {
    const char* was;
    std::string journal;
    const char* gesagt;  // null: the file is put back
  };
  auto mit = [](auto aendern) {
    Gefaelscht f;
    f.laenge = 204;
    aendern(f);
    return JournalBytes(f);
  };
  const std::string frueher =
      "Das Journal \\BR.TXT.~jrn1 der Datei \\BR.TXT stammt aus einer früheren Fassung und wird "
      "nicht angewandt. Die Datei wurde nicht verändert; bitte die Datensicherung prüfen.";
  const Fall faelle[] = {
      {"a head of the earlier form naming files outside", alteForm, frueher.c_str()},
      {"an old length of 2^40", mit([](Gefaelscht& f) { f.laenge = uint64_t{1} << 40; }),
       kBeschaedigt.c_str()},
      {"an old length of 2^63", mit([](Gefaelscht& f) { f.laenge = uint64_t{1} << 63; }),
       kBeschaedigt.c_str()},
      {"an old length of 2^64-1", mit([](Gefaelscht& f) { f.laenge = UINT64_MAX; }),
       kBeschaedigt.c_str()},
      {"a range at 2^64-1", mit([](Gefaelscht& f) {
         f.bereiche = {{UINT64_MAX, "x"}};
       }),
       kBeschaedigt.c_str()},
      {"a range beyond the old length", mit([](Gefaelscht& f) {
         f.bereiche = {{200, "xxxxxxxx"}};
       }),
       kBeschaedigt.c_str()},
      {"a journal of another file", mit([](Gefaelscht& f) {
         f.name = "ANDERE.TXT";
         f.bestand = false;
         f.laenge = 0;
       }),
       kBeschaedigt.c_str()},
      {"a whole journal of the file", mit([](Gefaelscht& f) {
         f.bestand = false;
         f.laenge = 0;
       }),
       nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    kvi::testing::TestRoot root;
    draussen.Put("victim_reg.txt", "bleibt");
    draussen.Put("victim.ok", "1-2-3-4\n");
    root.Put("BR.TXT", alt);
    root.Put("BR.TXT.~jrn1", f.journal);
    const Befund b = Oeffnen("\\BR.TXT");
    EXPECT_EQ(draussen.Read("victim_reg.txt"), "bleibt");
    EXPECT_EQ(draussen.Read("victim.ok"), "1-2-3-4\n");
    if (!f.gesagt) {
      // "The file did not exist": it goes, and the journal with it.
      EXPECT_FALSE(fs::exists(root.Path() / "BR.TXT"));
      EXPECT_FALSE(fs::exists(root.Path() / "BR.TXT.~jrn1"));
      continue;
    }
    EXPECT_FALSE(b.geoeffnet);
    EXPECT_EQ(b.fehler, static_cast<DWORD>(ERROR_FILE_CORRUPT));
    EXPECT_EQ(b.gesagt, std::vector<std::string>{f.gesagt});
    EXPECT_EQ(root.Read("BR.TXT"), alt);
    EXPECT_EQ(root.Read("BR.TXT.~jrn1"), f.journal);
  }
}

// A commit note beside a journal is found by its name and read only as a small plain file: one
// that leads to a device that never ends, or a pipe nobody writes, is no note (the call did not
// commit: the file goes back), and the opener does not wait on it.
TEST(DateiJournal, ACommitNoteIsReadOnlyAsASmallPlainFile) {
  for (const char* art : {"/dev/zero", "pipe", "large"}) {
    SCOPED_TRACE(art);
    kvi::testing::TestRoot root;
    root.Put("BR.TXT", "neu und anders");
    Gefaelscht f;
    f.laenge = 10;
    f.bereiche = {{0, "0123456789"}};
    root.Put("BR.TXT.~jrn1", JournalBytes(f));
    const fs::path notiz = root.Path() / "BR.TXT.~jrn1.ok";
    if (std::string(art) == "/dev/zero")
      fs::create_symlink("/dev/zero", notiz);
    else if (std::string(art) == "pipe")
      ASSERT_EQ(mkfifo(notiz.c_str(), 0644), 0);
    else
      root.Put("BR.TXT.~jrn1.ok", std::string(1 << 20, 'x'));
    const Befund b = Oeffnen("\\BR.TXT");
    EXPECT_TRUE(b.geoeffnet);
    EXPECT_EQ(root.Read("BR.TXT"), "0123456789");
  }
}

// A killed call's journal with two batches (an in-place write, then a cut), damaged in each of
// its parts: a flipped byte in the head, a batch's head or a range, or a cut of the head or of
// the ranges. Each time the file stays as the kill left it, the journal stays as it is, and a
// call that wants the file is told which journal is damaged. Undamaged, the journal puts the file
// back whole.
TEST(DateiJournal, ADamagedJournalIsNeverHalfApplied) {
  const std::string alt(480, 'r');
  std::string journal;
  std::string getoetet;
  {
    kvi::testing::TestRoot root;
    root.Put("BR.TXT", alt);
    ASSERT_TRUE(kvi::testing::StopsAt("test.getoetet", [] {
      Aufruf aufruf;
      WriteThrough("\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, "KOPF", 0);
      Kuerzen("\\BR.TXT", 300);
      kvi::StopPoint("test.getoetet");
    }));
    journal = root.Read("BR.TXT.~jrn1");
    getoetet = root.Read("BR.TXT");
  }
  ASSERT_EQ(getoetet, "KOPF" + std::string(296, 'r'));
  // Where the parts stand: the head's content after the mark and its length; the first batch
  // after the head, its one range after the batch's head; the second batch after it.
  uint32_t kopf = 0;
  std::memcpy(&kopf, journal.data() + 8, 4);
  const std::size_t inhalt = 12, pruef = 12 + kopf, gruppe1 = pruef + 8;
  const std::size_t bereich1 = gruppe1 + 28;
  const std::size_t gruppe2 = bereich1 + 12 + 4 + 8;
  const std::size_t bereich2 = gruppe2 + 28;
  ASSERT_EQ(journal.substr(gruppe1, 4), "KVIB");
  ASSERT_EQ(journal.substr(gruppe2, 4), "KVIB");
  struct Fall {
    const char* was;
    std::size_t stelle;
    bool abschneiden;  // cut the journal there, else flip the byte there
  };
  const Fall faelle[] = {
      {"the mark of the journal", 0, false},
      {"the length of the head", 8, false},
      {"the nonce", inhalt, false},
      {"whether the file existed", inhalt + 12, false},
      {"the old length", inhalt + 13, false},
      {"the time", inhalt + 21, false},
      {"the call's mark", inhalt + 37, false},
      {"the file's name", pruef - 2, false},
      {"the head's check sum", pruef, false},
      {"the first batch's mark", gruppe1, false},
      {"the first batch's count", gruppe1 + 8, false},
      {"the first batch's end", gruppe1 + 12, false},
      {"the first batch's check sum", gruppe1 + 20, false},
      {"where the first range stood", bereich1, false},
      {"the first range's bytes", bereich1 + 13, false},
      {"the second range's check sum", journal.size() - 1, false},
      {"the head, cut", pruef - 5, true},
      {"the first batch, cut", bereich1 + 6, true},
      {"the second batch's ranges, cut", bereich2 + 100, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    kvi::testing::TestRoot root;
    root.Put("BR.TXT", getoetet);
    std::string beschaedigt = journal;
    if (f.abschneiden)
      beschaedigt.resize(f.stelle);
    else
      beschaedigt[f.stelle] = static_cast<char>(beschaedigt[f.stelle] ^ 0x10);
    root.Put("BR.TXT.~jrn1", beschaedigt);
    const Befund b = Oeffnen("\\BR.TXT");
    EXPECT_FALSE(b.geoeffnet);
    EXPECT_EQ(b.gesagt, std::vector<std::string>{kBeschaedigt});
    EXPECT_EQ(root.Read("BR.TXT"), getoetet);
    EXPECT_EQ(root.Read("BR.TXT.~jrn1"), beschaedigt);
  }
  kvi::testing::TestRoot root;
  root.Put("BR.TXT", getoetet);
  root.Put("BR.TXT.~jrn1", journal);
  EXPECT_TRUE(Oeffnen("\\BR.TXT").geoeffnet);
  EXPECT_EQ(root.Read("BR.TXT"), alt);
}

// A call may not make, open, move or remove a file of a journal's name (in any case of its
// letters, the commit note's ending and a call's commit record included), nor copy onto one: it
// is told so, and a later call that writes the file of that name finds nothing to take for a
// journal.
TEST(DateiJournal, ACallsFileMayNotBearAJournalsName) {
  kvi::testing::TestRoot root;
  root.Put("A.TXT", "alt");
  {
    std::vector<std::string> gesagt;
    dj::Begin("", [&](dj::Hinderung was, const fs::path& datei, const fs::path& journal) {
      gesagt.push_back(dj::HinderungsText(was, kvi::WindowsName(datei), kvi::WindowsName(journal)));
    });
    for (const char* name : {"\\A.TXT.~jrn1", "\\A.TXT.~jrn12.ok", "\\A.TXT.~Jrn1.OK",
                             "\\WINDOWS\\KVI1-2-3.ZUS", "\\kvi17-4.zus"})
      EXPECT_FALSE(WriteThrough(name, CREATE_NEW, GENERIC_WRITE, "satz")) << name;
    EXPECT_FALSE(CopyFileA("\\A.TXT", "\\A.TXT.~jrn1", 0));
    EXPECT_FALSE(MoveFileExA("\\A.TXT", "\\A.TXT.~jrn2", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    dj::Finish(dj::Detach(), dj::End::Keep);
    EXPECT_EQ(gesagt.front(),
              "Der Name \"\\A.TXT.~jrn1\" ist den Journalen der Dateien vorbehalten. Es wurde "
              "nichts geändert.");
    EXPECT_EQ(gesagt.size(), 6u);
  }
  Aufruf aufruf;
  EXPECT_TRUE(WriteThrough("\\A.TXT", OPEN_EXISTING, FILE_APPEND_DATA, " neu"));
  aufruf.Ende(true);
  EXPECT_EQ(Bestand(root), (std::map<std::string, std::string>{{"A.TXT", "alt neu"}}));
}

// A call's in-place writes are held in memory and read back from there: the file on disk stays
// as it was until the call's end, so a kill or a refusal before it leaves the file old without
// putting anything back, and a kept call writes its journal once (one batch, one sync) however
// many records it overwrote. Past 8 MB a file's held writes go out early; killed after that, the
// journal puts them back.
TEST(DateiJournal, InPlaceWritesAreHeldUntilTheCallsEnd) {
  constexpr int kSaetze = 1000;
  const std::string alt(kSaetze * 10, '.');
  std::string neu = alt;
  for (int i = 0; i < kSaetze; ++i) neu.replace(static_cast<std::size_t>(i) * 10, 4, "SATZ");
  auto ueberschreiben = [] {
    HANDLE datei = CreateFileA("\\BR.TXT", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               0, nullptr);
    for (int i = 0; i < kSaetze; ++i) {
      SetFilePointer(datei, i * 10, nullptr, FILE_BEGIN);
      WriteFile(datei, "SATZ", 4, nullptr, nullptr);
    }
    CloseHandle(datei);
  };
  for (bool behalten : {false, true}) {
    SCOPED_TRACE(behalten ? "kept" : "refused");
    kvi::testing::TestRoot root;
    root.Put("BR.TXT", alt);
    Aufruf aufruf;
    ueberschreiben();
    EXPECT_EQ(root.Read("BR.TXT"), alt);  // on disk: nothing yet
    std::string gelesen;
    ASSERT_TRUE(kvi::ReadWholeFile("\\BR.TXT", gelesen));
    EXPECT_EQ(gelesen, neu);  // through the stand-in: as the call left it
    aufruf.Ende(behalten);
    EXPECT_EQ(root.Read("BR.TXT"), behalten ? neu : alt);
  }
  kvi::testing::TestRoot root;
  root.Put("BR.TXT", alt);
  // The journal's batch is written once for the whole call.
  EXPECT_TRUE(kvi::testing::StopsAt("datei_journal.gesichert", [&] {
    Aufruf aufruf;
    ueberschreiben();
    aufruf.Ende(true);
  }));
  EXPECT_FALSE(kvi::testing::StopsAt(
      "datei_journal.gesichert",
      [&] {
        Aufruf aufruf;
        ueberschreiben();
        aufruf.Ende(true);
      },
      2));
  // Killed before the end: the file is old, as it never changed on disk.
  root.Put("BR.TXT", alt);
  EXPECT_TRUE(kvi::testing::StopsAt("test.getoetet", [&] {
    Aufruf aufruf;
    ueberschreiben();
    kvi::StopPoint("test.getoetet");
  }));
  EXPECT_EQ(Gelesen(root, {"BR.TXT"}).at("BR.TXT"), alt);
  // More than 8 MB held: they go out early; killed after that, the file goes back.
  const std::string gross(9 << 20, 'g');
  root.Put("GROSS.TXT", gross);
  EXPECT_TRUE(kvi::testing::StopsAt("test.getoetet", [&] {
    Aufruf aufruf;
    EXPECT_TRUE(
        WriteThrough("\\GROSS.TXT", OPEN_EXISTING, GENERIC_WRITE, std::string(9 << 20, 'N'), 0));
    kvi::StopPoint("test.getoetet");
  }));
  EXPECT_NE(root.Read("GROSS.TXT"), gross);  // out on disk before the kill
  EXPECT_EQ(Gelesen(root, {"GROSS.TXT"}).at("GROSS.TXT"), gross);
}

// Bytes a call appends are held in memory like its in-place writes: the file on disk keeps its
// old length until the call's end, while the call sees its appends in the file's size, at its end
// and in what it reads. Refused, nothing reached the file; kept, the bytes follow its old content.
TEST(DateiJournal, AppendedBytesAreHeldAndSeenByTheCall) {
  for (bool behalten : {false, true}) {
    SCOPED_TRACE(behalten ? "kept" : "refused");
    kvi::testing::TestRoot root;
    root.Put("BR.TXT", "KOPF\r\n");
    Aufruf aufruf;
    ASSERT_TRUE(WriteThrough("\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 1\r\n"));
    ASSERT_TRUE(WriteThrough("\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 2\r\n"));
    EXPECT_EQ(root.Read("BR.TXT"), "KOPF\r\n");  // on disk: nothing yet
    HANDLE datei = CreateFileA("\\BR.TXT", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               0, nullptr);
    ASSERT_NE(datei, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(datei, nullptr), 22u);
    EXPECT_EQ(SetFilePointer(datei, -8, nullptr, FILE_END), 14u);
    char gelesen[16] = {};
    DWORD anzahl = 0;
    ASSERT_TRUE(ReadFile(datei, gelesen, sizeof gelesen, &anzahl, nullptr));
    EXPECT_EQ(std::string(gelesen, anzahl), "Satz 2\r\n");
    // Written over the held bytes and on behind them.
    SetFilePointer(datei, 20, nullptr, FILE_BEGIN);
    ASSERT_TRUE(WriteFile(datei, "!\r\nSatz 3", 9, &anzahl, nullptr));
    CloseHandle(datei);
    std::string ganz;
    ASSERT_TRUE(kvi::ReadWholeFile("\\BR.TXT", ganz));
    const std::string neu = "KOPF\r\nSatz 1\r\nSatz 2!\r\nSatz 3";
    EXPECT_EQ(ganz, neu);
    aufruf.Ende(behalten);
    EXPECT_EQ(root.Read("BR.TXT"), behalten ? neu : "KOPF\r\n");
    EXPECT_EQ(Bestand(root).size(), 1u);
  }
}

// A call of one file commits by removing its journal, made durable before the file is let go:
// killed at any point the file is old or new, and new once the journal is gone; kept, nothing is
// left beside it and a later call builds on it.
TEST(DateiJournal, ACallOfOneFileCommitsByRemovingItsJournal) {
  const std::string alt = "KOPF 1111\r\nSatz 1\r\n";
  const std::string neu = "KOPF 2222\r\nSatz 1\r\nSatz 2\r\n";
  const std::string spaeter = "KOPF 3333\r\nSatz 1\r\nSatz 2\r\nSatz 3\r\n";
  auto aufruf = [](bool behalten, const char* kopf, const char* satz) {
    Aufruf a;
    WriteThrough("\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, satz);
    WriteThrough("\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, kopf, 0);
    a.Ende(behalten);
  };
  struct Fall {
    const char* punkt;
    bool behalten;
    bool neu;  // the file must be new afterwards (else old or new)
  };
  const Fall faelle[] = {{"datei_journal.angelegt", true, false},
                         {"datei_journal.gesichert", true, false},
                         {"datei_journal.festgeschrieben", true, false},
                         {"datei_journal.entfernt", true, true},
                         {"datei_journal.angelegt", false, false},
                         {"datei_journal.zurueckgelegt", false, false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.punkt) + (f.behalten ? ", kept" : ", refused"));
    kvi::testing::TestRoot root;
    root.Put("BR.TXT", alt);
    ASSERT_TRUE(
        kvi::testing::StopsAt(f.punkt, [&] { aufruf(f.behalten, "KOPF 2222", "Satz 2\r\n"); }));
    const auto gelesen = Gelesen(root, {"BR.TXT"});
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_TRUE(gelesen.at("BR.TXT") == neu || (!f.neu && gelesen.at("BR.TXT") == alt))
        << gelesen.at("BR.TXT");
    EXPECT_EQ(Bestand(root).size(), 1u);
  }
  kvi::testing::TestRoot root;
  root.Put("BR.TXT", alt);
  aufruf(true, "KOPF 2222", "Satz 2\r\n");
  aufruf(true, "KOPF 3333", "Satz 3\r\n");
  EXPECT_EQ(root.Read("BR.TXT"), spaeter);
  EXPECT_EQ(Bestand(root).size(), 1u);
}

// Commit records in the workstation's Windows folder that killed calls left, met by the next call
// of several files that commits: one cut within its nonce (a power cut while it was written) names
// no journal and goes, as does one whose journals are gone; one whose journal stands stays. The
// call keeps both files.
TEST(DateiJournal, ACommitRecordLeftByAKilledCallGoesOnceItNamesNothingLeft) {
  kvi::testing::TestRoot root;
  root.Put("A.TXT", "alt A");
  root.Put("B.TXT", "alt B");
  root.Put("C.TXT", "alt C");
  root.Put("C.TXT.~jrn1", "ein Journal");
  const std::string marke = "KVIZUS4\n";
  const std::string nonce(8, '\x5a');
  const std::map<std::string, bool> zusagen = {{"WINDOWS/KVI1-1.ZUS", false},
                                               {"WINDOWS/KVI1-2.ZUS", false},
                                               {"WINDOWS/KVI1-3.ZUS", false},
                                               {"WINDOWS/KVI1-4.ZUS", true}};
  root.Put("WINDOWS/KVI1-1.ZUS", marke);
  root.Put("WINDOWS/KVI1-2.ZUS", marke + "abc");
  root.Put("WINDOWS/KVI1-3.ZUS", marke + nonce + "1-3\n../X.TXT.~jrn1\n" + nonce);
  root.Put("WINDOWS/KVI1-4.ZUS", marke + nonce + "1-4\n../C.TXT.~jrn1\n" + nonce);
  {
    Aufruf aufruf;
    WriteThrough("\\A.TXT", OPEN_EXISTING, GENERIC_WRITE, "neu A");
    WriteThrough("\\B.TXT", OPEN_EXISTING, GENERIC_WRITE, "neu B");
    aufruf.Ende(true);
  }
  EXPECT_EQ(root.Read("A.TXT"), "neu A");
  EXPECT_EQ(root.Read("B.TXT"), "neu B");
  for (const auto& [name, bleibt] : zusagen)
    EXPECT_EQ(fs::exists(root.Path() / name), bleibt) << name;
}

// A journal that the build before left beside a file of a call of one file without database work,
// whose commit it held behind its batch ("KVIZ": the old length and the new bytes a piece for each
// disk block, with the check sum of the piece's old bytes): decided by the rules it was written
// under. Whole, it finishes the file where it is old, or as a power cut in the writing left it
// (each block old or new, the appended bytes begun or their blocks still zeros), and leaves a
// later change as it is; cut or damaged, the batch puts the file back.
TEST(DateiJournal, AOneFileCommitOfTheBuildBeforeIsDecidedByItsRules) {
  const std::string alt = "KOPF 1111\r\nSatz 1\r\n";
  const std::string neu = "KOPF 2222\r\nSatz 1\r\nSatz 2\r\n";
  const std::string spaeter = "KOPF 3333\r\nSatz 1\r\nSatz 2\r\nSatz 3\r\n";
  const uint64_t nonce = 4711;
  // The journal: the head of the form "KVIJRN3", one batch with the header's old bytes, the record.
  std::string journal;
  {
    std::string inhalt;
    Dazu(inhalt, nonce);
    Dazu(inhalt, uint32_t{0});
    Dazu(inhalt, uint8_t{1});
    Dazu(inhalt, static_cast<uint64_t>(alt.size()));
    Dazu(inhalt, int64_t{1700000000});
    Dazu(inhalt, int64_t{0});
    inhalt += "1-2-3-4\n\nBR.TXT\n";
    journal = "KVIJRN3\n";
    Dazu(journal, static_cast<uint32_t>(inhalt.size()));
    journal += inhalt;
    Dazu(journal, Fnv(inhalt, Saat(nonce)));
    std::string satz;
    Dazu(satz, uint64_t{0});
    Dazu(satz, uint32_t{9});
    satz += alt.substr(0, 9);
    Dazu(satz, Fnv(satz, Saat(nonce, 1)));
    std::string gruppe = "KVIB";
    Dazu(gruppe, uint32_t{1});
    Dazu(gruppe, uint32_t{1});
    Dazu(gruppe, static_cast<uint64_t>(journal.size() + 28 + satz.size()));
    Dazu(gruppe, Fnv(gruppe, Saat(nonce)));
    journal += gruppe + satz;
    std::string zusage = "KVIZ";
    Dazu(zusage, nonce);
    Dazu(zusage, static_cast<uint64_t>(alt.size()));
    Dazu(zusage, uint32_t{2});
    Dazu(zusage, static_cast<uint64_t>(alt.size()));  // the appended record
    Dazu(zusage, uint32_t{8});
    Dazu(zusage, uint64_t{0});
    zusage += "Satz 2\r\n";
    Dazu(zusage, uint64_t{0});  // the header
    Dazu(zusage, uint32_t{9});
    Dazu(zusage, Fnv(alt.substr(0, 9), Saat(0)));
    zusage += "KOPF 2222";
    Dazu(zusage, Fnv(zusage, Saat(nonce, UINT32_MAX)));
    journal += zusage;
  }
  const std::size_t zusage = journal.rfind("KVIZ");
  std::string gekippt = journal;
  gekippt[zusage + 30] = static_cast<char>(gekippt[zusage + 30] ^ 0x10);
  struct Fall {
    const char* was;
    std::string datei;     // the file as the journal finds it
    std::string journal;   // the journal that lies beside it
    std::string erwartet;  // the file afterwards
  };
  const Fall faelle[] = {
      {"the commit whole, the file old", alt, journal, neu},
      {"the commit whole, the file new", neu, journal, neu},
      {"the commit whole, the file cut in the appended record", neu.substr(0, neu.size() - 3),
       journal, neu},
      {"the commit whole, the appended record not yet on disk (zeros)", alt + std::string(8, '\0'),
       journal, neu},
      {"the commit whole, a later change", spaeter, journal, spaeter},
      {"the commit whole, a later header", "KOPF 3333\r\nSatz 1\r\nSatz 2\r\n", journal,
       "KOPF 3333\r\nSatz 1\r\nSatz 2\r\n"},
      {"the commit cut", alt, journal.substr(0, zusage + 20), alt},
      {"the commit with a byte flipped", alt, gekippt, alt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    kvi::testing::TestRoot root;
    root.Put("BR.TXT", f.datei);
    root.Put("BR.TXT.~jrn1", f.journal);
    const auto gelesen = Gelesen(root, {"BR.TXT"});
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen.at("BR.TXT"), f.erwartet);
    EXPECT_EQ(Bestand(root).size(), 1u);
  }
}

// A reader inside a call of a file that another workstation's running call holds waits as a
// writer does and is refused with the file named; it never reads the other call's change. An
// ini file likewise, and its reading answers no default for the held file (the key may be
// there). Outside a call the reader of a file is refused at once; the reader of an ini file waits
// as inside one and then fails so that it can be told from a missing key.
TEST(DateiJournal, AReaderNeverSeesAnotherWorkstationsChange) {
  kvi::testing::TestRoot root;
  root.Put("BR.TXT", "Satz 1\r\n");
  root.Put("WINDOWS/KVI.INI", "[A]\r\nWert=alt\r\n");
  kvi::SetClock(
      kvi::LocalTime{std::chrono::sys_days{std::chrono::year{2024} / 5 / 7}.time_since_epoch()});
  kvi::testing::OtherProcess a;
  ASSERT_TRUE(a.Start([] {
    dj::Begin("", nullptr);
    WriteThrough("\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz A\r\n");
    WritePrivateProfileStringA("A", "Wert", "neu", "KVI.INI");
  }));
  std::string gelesen;
  EXPECT_FALSE(kvi::ReadWholeFile("\\BR.TXT", gelesen));  // outside a call: at once
  char wert[16] = "?";
  auto vorher = kvi::NowMs();
  EXPECT_EQ(GetPrivateProfileStringA("A", "Wert", "keiner", wert, sizeof wert, "KVI.INI"), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_STREQ(wert, "");
  EXPECT_GE(kvi::NowMs() - vorher, std::chrono::seconds(2));
  EXPECT_EQ(GetPrivateProfileIntA("A", "Zahl", 7, "KVI.INI"), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  {
    Aufruf b;
    vorher = kvi::NowMs();
    EXPECT_FALSE(kvi::ReadWholeFile("\\BR.TXT", gelesen));
    EXPECT_GE(kvi::NowMs() - vorher, std::chrono::seconds(2));
    std::strcpy(wert, "?");
    EXPECT_EQ(GetPrivateProfileStringA("A", "Wert", "keiner", wert, sizeof wert, "KVI.INI"), 0u);
    EXPECT_STREQ(wert, "");
    EXPECT_EQ(b.gehalten, (std::vector<std::string>{"\\BR.TXT", "\\WINDOWS\\KVI.INI"}));
  }
  // Once the other call has ended, the missing key gives the default and the key its value.
  a.Finish();
  EXPECT_EQ(GetPrivateProfileStringA("A", "Fehlt", "keiner", wert, sizeof wert, "KVI.INI"), 6u);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_STREQ(wert, "keiner");
  kvi::ResetClock();
}

}  // namespace file_journal_test
