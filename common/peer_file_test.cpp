#include "common/peer_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calljournal/holds.h"
#include "calljournal/stop_points.h"
#include "common/mask_function.h"
#include "common/record_access.h"
#include "common/testing/stop_points_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"
#include "winapi/testing.h"

namespace peer_file_test {

namespace fs = std::filesystem;
using kvi::PeerFile;

std::set<std::string> Files(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A file that no marks record: it takes the target's place at Install, in one step; a step
// that stops before leaves the target and no file beside it.
TEST(PeerFile, WithoutMarksTheTargetChangesAtInstall) {
  struct Case {
    const char* name;
    bool alteDatei;
    bool installieren;
    const char* danach;  // the target's bytes afterwards (nullptr: no target)
  };
  const Case cases[] = {
      {"a new file", false, true, "neu"},
      {"a file that replaces an old one", true, true, "neu"},
      {"written, never installed", true, false, "alt"},
      {"written where no file was, never installed", false, false, nullptr},
  };
  for (const Case& c : cases) {
    kvi::testing::TestRoot root;
    fs::create_directories(root.Path() / "FIBU");
    if (c.alteDatei) root.Put("FIBU/FFI00123.DAT", "alt");
    {
      PeerFile file("C:\\FIBU\\FFI00123.DAT");
      ASSERT_TRUE(file.Open()) << c.name;
      EXPECT_TRUE(file.Write("ne")) << c.name;
      EXPECT_TRUE(file.Write("u")) << c.name;
      EXPECT_TRUE(file.Close()) << c.name;
      if (c.installieren) {
        EXPECT_TRUE(file.Install()) << c.name;
        EXPECT_EQ(root.Read("FIBU/FFI00123.DAT"), "neu") << c.name;
        EXPECT_TRUE(file.Keep()) << c.name;
      }
    }
    if (c.danach) {
      EXPECT_EQ(root.Read("FIBU/FFI00123.DAT"), c.danach) << c.name;
      EXPECT_EQ(Files(root.Path() / "FIBU"), std::set<std::string>{"FFI00123.DAT"}) << c.name;
    } else {
      EXPECT_TRUE(Files(root.Path() / "FIBU").empty()) << c.name;
    }
  }
}

// Killed before its file takes the target's place (a child process that stops there), a step
// leaves the old target whole, never a folder without it; the next step is not blocked.
TEST(PeerFile, WithoutMarksAKillLeavesTheOldTarget) {
  kvi::testing::TestRoot root;
  root.Put("FIBU/FFI00123.DAT", "alt");
  auto schritt = [](const char* inhalt) {
    PeerFile file("\\FIBU\\FFI00123.DAT");
    return file.Open() && file.Write(inhalt) && file.Close() && file.Install() && file.Keep();
  };
  ASSERT_TRUE(kvi::testing::StopsAt("peer_file.written", [&] { schritt("halb"); }));
  EXPECT_EQ(root.Read("FIBU/FFI00123.DAT"), "alt");
  EXPECT_TRUE(schritt("neu"));
  EXPECT_EQ(root.Read("FIBU/FFI00123.DAT"), "neu");
}

// The files that killed runs left beside the target go with the next run, however many there
// are; a file that a running call on another workstation holds stays, and so do names that this
// step does not make.
TEST(PeerFile, LeftoversOfEarlierRunsGoUnlessARunningCallHoldsThem) {
  kvi::testing::TestRoot root;
  root.Put("FIBU/FFI00123.DAT", "alt");
  for (int n = 1; n <= 120; ++n) root.Put("FIBU/FFI00123.DAT.~neu" + std::to_string(n), "Rest 1");
  root.Put("FIBU/FFI00123.DAT.~alt1", "Rest 2");
  root.Put("FIBU/FFI00123.DAT.~neu", "kein solcher Name");
  root.Put("FIBU/FFI00123.DAT.~neu7x", "kein solcher Name");
  root.Put("FIBU/FFI00124.DAT.~neu1", "anderes Ziel");
  kvi::testing::OtherProcess andere;
  ASSERT_TRUE(andere.Start([] {
    CreateFileA("\\FIBU\\FFI00123.DAT.~neu17", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                nullptr);
  }));
  {
    PeerFile file("\\FIBU\\FFI00123.DAT");
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(file.Write("neu"));
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.Install());
  }
  EXPECT_EQ(root.Read("FIBU/FFI00123.DAT"), "neu");
  EXPECT_EQ(Files(root.Path() / "FIBU"),
            (std::set<std::string>{"FFI00123.DAT", "FFI00123.DAT.~neu17", "FFI00123.DAT.~neu",
                                   "FFI00123.DAT.~neu7x", "FFI00124.DAT.~neu1"}));
}

// A file made anew by each run keeps an earlier file that still stands under the target beside
// it, under the next number above the highest there; an empty one holds nothing and goes. A
// placing that fails leaves the earlier file under the target.
TEST(PeerFile, AnEarlierFileIsKeptUnderTheNextNumber) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> vorher;  // files of the folder before
    bool scheitert;                                           // the move into place fails
    const char* behalten;
    std::set<std::string> danach;
  };
  const Case cases[] = {
      {"no earlier file", {}, false, "", {"FFI00123.DAT"}},
      {"an earlier file",
       {{"FFI00123.DAT", "alt"}},
       false,
       "C:\\FIBU\\FFI00123.001",
       {"FFI00123.DAT", "FFI00123.001"}},
      {"an empty earlier file", {{"FFI00123.DAT", ""}}, false, "", {"FFI00123.DAT"}},
      {"kept ones with a gap",
       {{"FFI00123.DAT", "alt"}, {"FFI00123.002", "2"}, {"FFI00123.ABC", "x"}},
       false,
       "C:\\FIBU\\FFI00123.003",
       {"FFI00123.DAT", "FFI00123.002", "FFI00123.003", "FFI00123.ABC"}},
      {"the move fails", {{"FFI00123.DAT", "alt"}}, true, "", {"FFI00123.DAT"}},
  };
  for (const Case& c : cases) {
    kvi::testing::TestRoot root;
    fs::create_directories(root.Path() / "FIBU");
    for (const auto& [name, inhalt] : c.vorher) root.Put(std::string("FIBU/") + name, inhalt);
    {
      PeerFile file("C:\\FIBU\\FFI00123.DAT", nullptr, PeerFile::Art::Behalten);
      ASSERT_TRUE(file.Open()) << c.name;
      EXPECT_TRUE(file.Write("neu")) << c.name;
      EXPECT_TRUE(file.Close()) << c.name;
      if (c.scheitert) kvi::FailFileCall(kvi::FileCall::Move, ERROR_ACCESS_DENIED, 2);
      EXPECT_EQ(file.Install(), !c.scheitert) << c.name;
      kvi::ClearFileFaults();
      std::string behalten;
      file.Keep([&](const kvi::Platz& platz) { behalten = platz.behalten; });
      EXPECT_EQ(behalten, c.behalten) << c.name;
    }
    EXPECT_EQ(Files(root.Path() / "FIBU"), c.danach) << c.name;
    EXPECT_EQ(root.Read("FIBU/FFI00123.DAT"), c.scheitert ? "alt" : "neu") << c.name;
    if (*c.behalten) {
      const std::string behalten(c.behalten);
      EXPECT_EQ(root.Read("FIBU/" + behalten.substr(behalten.rfind('\\') + 1)), "alt") << c.name;
    }
  }
  EXPECT_EQ(kvi::BehaltenerName("C:\\A.B\\DATEN", 12), "C:\\A.B\\DATEN.012");
  EXPECT_EQ(kvi::BehaltenerName("\\AnwVS\\AT1_R_2012.txt", 1), "\\AnwVS\\AT1_R_2012.001");
}

constexpr kvi::Erklaerung kSchreibt{kvi::Nahme::Eingabe};

// An archive record of the office database: the run's booking (a key of its own each time).
int Buchen(CKVI_Window* mask) {
  static int nummer = 0;
  std::vector<char> satz(256, ' ');
  // A child process counts on from its parent's count: its process number tells them apart.
  const std::string schluessel = std::to_string((getpid() % 1000) * 1000 + ++nummer % 1000);
  std::memcpy(satz.data(), "AKTE000000", 10);
  std::memcpy(satz.data() + 10 - schluessel.size(), schluessel.data(), schluessel.size());
  int laenge = 256;
  char key[11] = {};
  return mask->KVI_isamkavi(ISAM_INSERT, "", "ABLAG", satz.data(), &laenge, key, 0);
}

// A run of a step that books and hands over the files of `uebergeben`, in one guarded call on a
// workstation's mask.
int Lauf(CKVI_IsamKavi* db, const std::function<bool(CKVI_Window*)>& uebergeben) {
  CKVI_Window mask(db);
  return kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
    kvi::MaskenTransaktion transaktion(&mask);
    EXPECT_EQ(Buchen(&mask), 0);
    EXPECT_EQ(transaktion.Abschliessen(), 0);
    return uebergeben(&mask) ? kvi::kDone : kvi::Verweigern(&mask, "nicht übergeben");
  });
}

// The report file of the tests with its header and first record, and the step that appends its
// second record (rewriting the header's count) and replaces the cover sheet, as one group.
bool MeldungUndBlatt(CKVI_Window* mask) {
  PeerFile meldung("\\MELD\\M.TXT", mask, PeerFile::Art::Anhaengen);
  PeerFile blatt("\\MELD\\BEGLEIT.TXT", mask);
  return meldung.Open() && meldung.ZielLaenge() == 10u && meldung.Kopf("KOPF 2\n") &&
         meldung.Write("S2\n") && meldung.Close() && blatt.Open() && blatt.Write("Blatt neu") &&
         blatt.Close() && meldung.Install() && blatt.Install(&meldung) &&
         PeerFile::KeepAll({&meldung, &blatt});
}

// The files of one hand-over (a record and its cover sheet) commit with the run's booking in its
// one unit: killed before the commit, neither changed and nothing is booked; killed after it or
// in the writing of the files, the next opening writes both from the run's records. An append is
// written at the place its record names, whatever a power cut left there (the record cut short,
// or zeros behind the old end), never behind it.
TEST(PeerFile, AGroupIsWrittenWholeAtItsRecordedPlaceAfterAKill) {
  struct Case {
    const char* punkt;       // where the run stops
    const char* zielDanach;  // the report file when the office opens next (nullptr: as left)
    bool gebucht;
  };
  const std::string nullen = "KOPF 1\nS1\n" + std::string(102, '\0');
  const Case cases[] = {
      {"datei_journal.vermerkt", nullptr, false},
      {"guard_files.abgeschlossen", nullptr, true},
      {"datei_journal.geschrieben", nullptr, true},
      {"guard_files.abgeschlossen", "KOPF 1\nS1\nS", true},
      {"guard_files.abgeschlossen", nullen.c_str(), true},
      {"guard_files.abgeschlossen", "KOPF 1\nS1\nS2\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.punkt) + " " + (c.zielDanach ? c.zielDanach : ""));
    kvi::testing::TestOffice office;
    office.Put("MELD/M.TXT", "KOPF 1\nS1\n");
    office.Put("MELD/BEGLEIT.TXT", "Blatt alt");
    ASSERT_TRUE(kvi::testing::StopsAt(c.punkt, [&] {
      std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
      Lauf(arbeitsplatz.get(), MeldungUndBlatt);
    }));
    if (c.zielDanach) office.Put("MELD/M.TXT", c.zielDanach);
    office.Reopen();
    EXPECT_EQ(office.Dump("ABLAG").empty(), !c.gebucht);
    EXPECT_EQ(office.Read("MELD/M.TXT"), c.gebucht ? "KOPF 2\nS1\nS2\n" : "KOPF 1\nS1\n");
    EXPECT_EQ(office.Read("MELD/BEGLEIT.TXT"), c.gebucht ? "Blatt neu" : "Blatt alt");
    // A file beside its target that a run killed before its commit left goes with the opening.
    EXPECT_EQ(Files(office.Root() / "MELD"), (std::set<std::string>{"BEGLEIT.TXT", "M.TXT"}));
  }
}

// The hand-overs that the build before recorded as pending (table UEBERGABE) are finished by the
// office's opening, by the rules they were written under: a waiting file takes the target's
// place, an earlier file under a target that keeps it goes under the next number (never a second
// time where the target is the waiting file already: a placing cut short between its two names),
// an append goes to the length its run read, whatever stands behind it. A waiting file that is
// gone was placed before its run ended; where the target does not hold it, the booked run's file
// is lost, which the opening names, as it names the number under which it kept an earlier file.
// Every record goes.
TEST(PeerFile, HandOversThatTheBuildBeforeLeftPendingAreFinishedByTheOpening) {
  struct Case {
    const char* name;
    const char* zeile;                                        // the pending hand-over's fields
    std::vector<std::pair<const char*, const char*>> vorher;  // files of AUS before
    std::vector<std::pair<const char*, const char*>> danach;  // ... after the opening
    bool gemeldet;
  };
  const std::string nullen = "KOPF 1\nS1\n" + std::string(102, '\0');
  const Case cases[] = {
      {"replaced",
       "D_UEB_ART=E D_UEB_LAENGE=3",
       {{"SERIEN.TXT", "alt"}, {"SERIEN.TXT.~neu1", "neu"}},
       {{"SERIEN.TXT", "neu"}},
       false},
      {"kept",
       "D_UEB_ART=B D_UEB_LAENGE=3",
       {{"SERIEN.TXT", "alt"}, {"SERIEN.TXT.~neu1", "neu"}},
       {{"SERIEN.TXT", "neu"}, {"SERIEN.001", "alt"}},
       true},
      {"kept, the waiting file placed already under both names",
       "D_UEB_ART=B D_UEB_LAENGE=3",
       {{"SERIEN.001", "alt"}, {"SERIEN.TXT.~neu1", "neu"}},
       {{"SERIEN.TXT", "neu"}, {"SERIEN.001", "alt"}},
       false},
      {"appended behind zeros that a power cut left",
       "D_UEB_ART=A D_UEB_LAENGE=10 D_UEB_KOPF=7",
       {{"SERIEN.TXT", nullen.c_str()}, {"SERIEN.TXT.~neu1", "KOPF 2\nS2\n"}},
       {{"SERIEN.TXT", "KOPF 2\nS1\nS2\n"}},
       false},
      {"placed before its run ended",
       "D_UEB_ART=E D_UEB_LAENGE=3",
       {{"SERIEN.TXT", "neu"}},
       {{"SERIEN.TXT", "neu"}},
       false},
      {"its file lost", "D_UEB_ART=E D_UEB_LAENGE=3", {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvi::testing::TestOffice office;
    fs::create_directories(office.Root() / "AUS");
    for (const auto& [name, inhalt] : c.vorher) office.Put(std::string("AUS/") + name, inhalt);
    if (std::string(c.name).find("both names") != std::string::npos)
      fs::create_hard_link(office.Root() / "AUS/SERIEN.TXT.~neu1",
                           office.Root() / "AUS/SERIEN.TXT");
    office.Load(std::string("table UEBERGABE\nD_UEB_ZIEL=\\AUS\\SERIEN.TXT ") +
                "D_UEB_DATEI=\\AUS\\SERIEN.TXT.~neu1 " + c.zeile + "\n");
    kvi::Journal::Instance().Clear();
    office.Reopen();
    const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
    std::set<std::string> namen;
    for (const auto& [name, inhalt] : c.danach) {
      namen.insert(name);
      EXPECT_EQ(office.Read(std::string("AUS/") + name), inhalt) << name;
    }
    EXPECT_EQ(Files(office.Root() / "AUS"), namen);
    EXPECT_EQ(office.Dump("UEBERGABE"), "");
    if (c.gemeldet) {
      ASSERT_EQ(gesagt.size(), 1u);
      EXPECT_EQ(gesagt[0],
                c.danach.empty()
                    ? "Box [Fehler] Die Übergabe der Datei \"\\AUS\\SERIEN.TXT\" ist gebucht, "
                      "ihre Datei \"\\AUS\\SERIEN.TXT.~neu1\" ist aber nicht mehr vorhanden: "
                      "\"\\AUS\\SERIEN.TXT\" enthält sie nicht. Bitte prüfen Sie den gebuchten "
                      "Lauf und erstellen Sie die Datei bei Bedarf neu. -> OK"
                    : "Box [Systemmeldung] Die Übergabe der Datei \"\\AUS\\SERIEN.TXT\" eines "
                      "abgebrochenen Laufs wurde jetzt abgeschlossen. Eine frühere Datei stand "
                      "noch unter diesem Namen; sie wurde als \"\\AUS\\SERIEN.001\" "
                      "aufbewahrt. -> OK");
    } else {
      EXPECT_TRUE(gesagt.empty()) << gesagt.front();
    }
  }
}

// A pending hand-over of the build before whose target another workstation holds at the opening
// (it finishes the hand-over itself at this moment): the opening names nothing and leaves it
// pending; the next opening finishes it.
TEST(PeerFile, AHandOverOfTheBuildBeforeThatAnotherWorkstationHoldsIsNotNamed) {
  kvi::testing::TestOffice office;
  fs::create_directories(office.Root() / "AUS");
  office.Put("AUS/SERIEN.TXT", "alt");
  office.Put("AUS/SERIEN.TXT.~neu1", "neu");
  office.Load(
      "table UEBERGABE\nD_UEB_ZIEL=\\AUS\\SERIEN.TXT D_UEB_DATEI=\\AUS\\SERIEN.TXT.~neu1 "
      "D_UEB_ART=E D_UEB_LAENGE=3\n");
  const std::string ziel = (office.Root() / "AUS/SERIEN.TXT").string();
  {
    kvi::testing::OtherProcess andere;
    ASSERT_TRUE(andere.Start([&] {
      static kvi::Halt halt;
      const int datei = ::open(ziel.c_str(), O_RDONLY | O_CLOEXEC);
      if (datei < 0 || !kvi::Halten(datei, true, halt)) _exit(1);
    }));
    kvi::Journal::Instance().Clear();
    office.Reopen();
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{});
    EXPECT_EQ(office.Read("AUS/SERIEN.TXT"), "alt");
    EXPECT_NE(office.Dump("UEBERGABE"), "");
  }
  kvi::Journal::Instance().Clear();
  office.Reopen();
  EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{});
  EXPECT_EQ(office.Read("AUS/SERIEN.TXT"), "neu");
  EXPECT_EQ(Files(office.Root() / "AUS"), std::set<std::string>{"SERIEN.TXT"});
  EXPECT_EQ(office.Dump("UEBERGABE"), "");
}

// A hand-over inside a transaction of the host waits for it: the host's commit writes the file
// and tells so, a rollback leaves the target as it was and nothing beside it.
TEST(PeerFile, InsideTheHostsTransactionTheHandOverWaitsForTheHost) {
  for (bool hostSchliesstAb : {true, false}) {
    SCOPED_TRACE(hostSchliesstAb ? "the host commits" : "the host drops it");
    kvi::testing::TestOffice office;
    office.Put("EXPORT/FFI00123.DAT", "alt");
    CKVI_Window mask(office.Db());
    ASSERT_EQ(mask.KVI_StartTransaction(), 0);  // the host's
    auto gehoert = std::make_shared<std::vector<kvi::Platz>>();
    EXPECT_EQ(Lauf(office.Db(),
                   [&](CKVI_Window* aufruf) {
                     PeerFile file("\\EXPORT\\FFI00123.DAT", aufruf, PeerFile::Art::Behalten);
                     return file.Open() && file.Write("neu") && file.Close() && file.Install() &&
                            file.Keep([gehoert](const kvi::Platz& p) { gehoert->push_back(p); });
                   }),
              kvi::kDone);
    ASSERT_EQ(gehoert->size(), 1u);
    EXPECT_TRUE(gehoert->front().wartet);
    EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "alt");
    ASSERT_EQ(hostSchliesstAb ? mask.KVI_EndTransaction() : mask.KVI_AbortTransaction(), 0);
    if (hostSchliesstAb) {
      ASSERT_EQ(gehoert->size(), 2u);
      EXPECT_TRUE(gehoert->back().spaet && gehoert->back().gut);
      EXPECT_EQ(gehoert->back().behalten, "\\EXPORT\\FFI00123.001");
      EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "neu");
      EXPECT_EQ(office.Read("EXPORT/FFI00123.001"), "alt");
      EXPECT_EQ(Files(office.Root() / "EXPORT"),
                (std::set<std::string>{"FFI00123.DAT", "FFI00123.001"}));
    } else {
      EXPECT_EQ(gehoert->size(), 1u);
      EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "alt");
      EXPECT_EQ(Files(office.Root() / "EXPORT"), std::set<std::string>{"FFI00123.DAT"});
    }
  }
}

// A call that appends to a file growing by one record per call (its header counts the records)
// and hands over a file to a new target: refused, both files are byte for byte as before and
// nothing stands beside them; committed, both changes stay.
TEST(PeerFile, ARefusedCallLeavesItsFilesAsTheyWere) {
  const std::string vorher = "KOPF0001\r\nSatz 1\r\n";
  for (bool ablehnen : {false, true}) {
    SCOPED_TRACE(ablehnen ? "refused" : "committed");
    kvi::testing::TestOffice office;
    office.Put("MELD/LISTE.DAT", vorher);
    CKVI_Window mask(office.Db());
    kvi::AmEndeAblehnenSetzen(ablehnen);
    kvi::Guarded(&mask, nullptr, kSchreibt, -1000, [&] {
      kvi::MaskenTransaktion transaktion(&mask);
      PeerFile file("\\MELD\\Z.DAT", &mask, PeerFile::Art::Anhaengen);
      EXPECT_TRUE(file.Open() && file.Write("Z-Satz\r\n") && file.Close() && file.Install() &&
                  file.Keep());
      // The record appended and the header's count rewritten, through the file stand-in.
      HANDLE liste = CreateFileA("\\MELD\\LISTE.DAT", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      EXPECT_NE(liste, INVALID_HANDLE_VALUE);
      DWORD geschrieben = 0;
      SetFilePointer(liste, 0, nullptr, FILE_END);
      EXPECT_TRUE(WriteFile(liste, "Satz 2\r\n", 8, &geschrieben, nullptr));
      SetFilePointer(liste, 0, nullptr, FILE_BEGIN);
      EXPECT_TRUE(WriteFile(liste, "KOPF0002", 8, &geschrieben, nullptr));
      CloseHandle(liste);
      return 0;
    });
    kvi::AmEndeAblehnenSetzen(false);
    EXPECT_EQ(kvi::LetzterAufruf().abgelehnt, ablehnen);
    if (ablehnen) {
      EXPECT_EQ(office.Read("MELD/LISTE.DAT"), vorher);
      EXPECT_EQ(Files(office.Root() / "MELD"), std::set<std::string>{"LISTE.DAT"});
    } else {
      EXPECT_EQ(office.Read("MELD/LISTE.DAT"), "KOPF0002\r\nSatz 1\r\nSatz 2\r\n");
      EXPECT_EQ(office.Read("MELD/Z.DAT"), "Z-Satz\r\n");
      EXPECT_EQ(Files(office.Root() / "MELD"), (std::set<std::string>{"LISTE.DAT", "Z.DAT"}));
    }
  }
}

// A run killed after its commit, before its file was written: the next run of the step meets the
// run's record where it first uses the target, writes it (the earlier file kept under the next
// number) and says so; then it hands over its own file.
TEST(PeerFile, TheNextRunWritesTheHandOverOfARunKilledAfterItsCommit) {
  kvi::testing::TestOffice office;
  office.Put("EXPORT/FFI00123.DAT", "alt");
  auto uebergabe = [](const char* inhalt, PeerFile::Earlier* frueher) {
    return [inhalt, frueher](CKVI_Window* mask) {
      PeerFile file("\\EXPORT\\FFI00123.DAT", mask, PeerFile::Art::Behalten);
      const bool offen = file.Open();
      if (frueher) *frueher = file.Finished();
      return offen && file.Write(inhalt) && file.Close() && file.Install() && file.Keep();
    };
  };
  ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] {
    std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
    Lauf(arbeitsplatz.get(), uebergabe("eins", nullptr));
  }));
  EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "alt");
  PeerFile::Earlier frueher = PeerFile::Earlier::None;
  EXPECT_EQ(Lauf(office.Db(), uebergabe("zwei", &frueher)), kvi::kDone);
  EXPECT_EQ(frueher, PeerFile::Earlier::MovedNow);
  EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "zwei");
  EXPECT_EQ(office.Read("EXPORT/FFI00123.001"), "alt");
  EXPECT_EQ(office.Read("EXPORT/FFI00123.002"), "eins");
  EXPECT_EQ(Files(office.Root() / "EXPORT"),
            (std::set<std::string>{"FFI00123.DAT", "FFI00123.001", "FFI00123.002"}));
}

// Every numbered name to keep an earlier file under is taken (.001 to .999): the run is refused
// before it writes anything and names the files to clear; once they are cleared, the next run
// hands over its file.
TEST(PeerFile, NoNumberFreeForTheEarlierFileNamesWhatToClear) {
  kvi::testing::TestOffice office;
  office.Put("AUS/SERIEN.TXT", "alt");
  for (int n = 1; n <= 999; ++n) office.Put("AUS/" + kvi::BehaltenerName("SERIEN.TXT", n), "x");
  const std::string hindernis = kvi::KeineNummerFrei("\\AUS\\SERIEN.TXT");
  EXPECT_NE(hindernis.find("\\AUS\\SERIEN.001 bis SERIEN.999"), std::string::npos) << hindernis;
  for (bool geraeumt : {false, true}) {
    SCOPED_TRACE(geraeumt ? "cleared" : "not cleared");
    if (geraeumt)
      for (int n = 1; n <= 999; ++n)
        fs::remove(office.Root() / "AUS" / kvi::BehaltenerName("SERIEN.TXT", n));
    std::string gesagt;
    const int ergebnis = Lauf(office.Db(), [&](CKVI_Window* mask) {
      PeerFile file("\\AUS\\SERIEN.TXT", mask, PeerFile::Art::Behalten);
      const bool offen = file.Open();
      gesagt = file.Hindernis();
      return offen && file.Write("neu") && file.Close() && file.Install() && file.Keep();
    });
    EXPECT_EQ(ergebnis, geraeumt ? kvi::kDone : kvi::kFailed);
    EXPECT_EQ(gesagt, geraeumt ? "" : hindernis);
    EXPECT_EQ(office.Dump("ABLAG").empty(), !geraeumt);
    EXPECT_EQ(office.Read("AUS/SERIEN.TXT"), geraeumt ? "neu" : "alt");
  }
  EXPECT_EQ(office.Read("AUS/SERIEN.001"), "alt");
}

TEST(PeerFile, AFolderThatIsMissingOrInTheWay) {
  kvi::testing::TestRoot root;
  EXPECT_FALSE(PeerFile("\\Fehlt\\FFI00123.DAT").Open());
  EXPECT_FALSE(PeerFile("\\..\\FFI00123.DAT").Open());

  fs::create_directories(root.Path() / "FIBU" / "FFI00123.DAT");  // a folder of the file's name
  {
    PeerFile file("\\FIBU\\FFI00123.DAT");
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(file.Write("neu"));
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Install());
  }
  EXPECT_EQ(Files(root.Path() / "FIBU"), std::set<std::string>{"FFI00123.DAT"});
  EXPECT_TRUE(fs::is_directory(root.Path() / "FIBU" / "FFI00123.DAT"));
}

}  // namespace peer_file_test
