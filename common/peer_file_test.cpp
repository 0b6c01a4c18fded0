#include "common/peer_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calljournal/stop_points.h"
#include "common/mask_function.h"
#include "common/record_access.h"
#include "common/testing/stop_points_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"
#include "winapi/testing.h"

namespace {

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

// The files of one hand-over (a record and its cover sheet) are placed together: a run killed
// after the first of them has taken its place leaves the group pending, and the next run places
// the rest before anything else. An append is finished as the next run finds its target: written
// once, also when it stood there whole or in part already.
TEST(PeerFile, AGroupIsFinishedWholeByTheNextRun) {
  struct Case {
    const char* punkt;       // where the run stops
    const char* zielDanach;  // the report file when the next run comes (nullptr: as left)
    const char* meldung;     // the report file afterwards
    const char* blatt;       // the cover sheet afterwards
  };
  const Case cases[] = {
      {"peer_file.recorded", nullptr, "KOPF 1\nS1\n", "Blatt alt"},
      {"peer_file.committed", nullptr, "KOPF 2\nS1\nS2\n", "Blatt neu"},
      {"peer_file.moved", nullptr, "KOPF 2\nS1\nS2\n", "Blatt neu"},
      {"peer_file.appended", nullptr, "KOPF 2\nS1\nS2\n", "Blatt neu"},
      {"peer_file.committed", "KOPF 1\nS1\nS", "KOPF 2\nS1\nS2\n", "Blatt neu"},
      {"peer_file.committed", "KOPF 1\nS1\nS2\n", "KOPF 2\nS1\nS2\n", "Blatt neu"},
      {"peer_file.committed", "KOPF 1\nS1\nB1\n", "KOPF 2\nS1\nB1\nS2\n", "Blatt neu"},
      {"peer_file.committed", "", "KOPF 2\nS2\n", "Blatt neu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.punkt) + " " + (c.zielDanach ? c.zielDanach : ""));
    kvi::testing::TestOffice office;
    office.Put("MELD/M.TXT", "KOPF 1\nS1\n");
    office.Put("MELD/BEGLEIT.TXT", "Blatt alt");
    ASSERT_TRUE(kvi::testing::StopsAt(c.punkt, [&] {
      CKVI_Window mask(office.Db());
      ASSERT_EQ(mask.KVI_StartTransaction(), 0);
      PeerFile meldung("\\MELD\\M.TXT", &mask, PeerFile::Art::Anhaengen);
      PeerFile blatt("\\MELD\\BEGLEIT.TXT", &mask);
      ASSERT_TRUE(meldung.Open());
      ASSERT_EQ(meldung.ZielLaenge(), 10u);
      ASSERT_TRUE(meldung.Kopf("KOPF 2\n") && meldung.Write("S2\n") && meldung.Close());
      ASSERT_TRUE(blatt.Open() && blatt.Write("Blatt neu") && blatt.Close());
      ASSERT_TRUE(meldung.Install() && blatt.Install(&meldung));
      ASSERT_EQ(mask.KVI_EndTransaction(), 0);
      PeerFile::KeepAll({&meldung, &blatt});
    }));
    if (c.zielDanach) office.Put("MELD/M.TXT", c.zielDanach);
    CKVI_Window mask(office.Db());
    ASSERT_EQ(mask.KVI_StartTransaction(), 0);
    {  // the next run on the same files, which ends before it writes
      PeerFile meldung("\\MELD\\M.TXT", &mask, PeerFile::Art::Anhaengen);
      PeerFile blatt("\\MELD\\BEGLEIT.TXT", &mask);
      EXPECT_TRUE(meldung.Open());
      EXPECT_TRUE(blatt.Open());
    }
    ASSERT_EQ(mask.KVI_EndTransaction(), 0);
    EXPECT_EQ(office.Read("MELD/M.TXT"), c.meldung);
    EXPECT_EQ(office.Read("MELD/BEGLEIT.TXT"), c.blatt);
    EXPECT_EQ(Files(office.Root() / "MELD"), (std::set<std::string>{"BEGLEIT.TXT", "M.TXT"}));
    EXPECT_EQ(office.Dump("UEBERGABE"), "");
  }
}

// A run killed after its commit left its hand-over pending, and its file beside the target is
// missing when the next run comes. Where the target holds that file (it took its place before
// the run ended) the record simply goes; where the target is missing, or stands with another
// length than that file, the run is booked and its file is lost: the next run names it to the
// clerk before the record goes, never silently.
TEST(PeerFile, APendingHandOverWhoseFileIsMissingIsNamed) {
  struct Case {
    const char* name;
    const char* zielDanach;  // the target when the next run comes (nullptr: missing)
    bool gemeldet;
  };
  const Case cases[] = {
      {"in its place", "neu!", false},
      {"target missing", nullptr, true},
      {"the earlier file in the target", "alt", true},
  };
  for (PeerFile::Art art : {PeerFile::Art::Ersetzen, PeerFile::Art::Behalten})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (art == PeerFile::Art::Behalten ? ", keeping" : ""));
      kvi::testing::TestOffice office;
      office.Put("EXPORT/FFI00123.DAT", "alt");
      ASSERT_TRUE(kvi::testing::StopsAt("peer_file.committed", [&] {
        CKVI_Window mask(office.Db());
        ASSERT_EQ(mask.KVI_StartTransaction(), 0);
        PeerFile file("\\EXPORT\\FFI00123.DAT", &mask, art);
        ASSERT_TRUE(file.Open() && file.Write("neu!") && file.Close() && file.Install());
        ASSERT_EQ(mask.KVI_EndTransaction(), 0);
        file.Keep();
      }));
      ASSERT_NE(office.Dump("UEBERGABE"), "");
      for (const std::string& name : Files(office.Root() / "EXPORT"))
        if (name != "FFI00123.DAT") fs::remove(office.Root() / "EXPORT" / name);
      fs::remove(office.Root() / "EXPORT/FFI00123.DAT");
      if (c.zielDanach) office.Put("EXPORT/FFI00123.DAT", c.zielDanach);
      kvi::Journal::Instance().Clear();
      CKVI_Window mask(office.Db());
      ASSERT_EQ(mask.KVI_StartTransaction(), 0);
      {
        PeerFile file("\\EXPORT\\FFI00123.DAT", &mask, art);
        EXPECT_TRUE(file.Open());
        EXPECT_EQ(file.Finished(),
                  c.gemeldet ? PeerFile::Earlier::None : PeerFile::Earlier::InPlace);
      }
      ASSERT_EQ(mask.KVI_EndTransaction(), 0);
      EXPECT_EQ(office.Dump("UEBERGABE"), "");
      const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
      if (c.gemeldet) {
        ASSERT_EQ(gesagt.size(), 1u);
        EXPECT_TRUE(gesagt[0].starts_with(
            "Box [Fehler] Die Übergabe der Datei \"\\EXPORT\\FFI00123.DAT\" ist gebucht, ihre "
            "Datei \"\\EXPORT\\"))
            << gesagt[0];
        EXPECT_NE(gesagt[0].find("ist aber nicht mehr vorhanden"), std::string::npos);
      } else {
        EXPECT_TRUE(gesagt.empty());
      }
    }
}

// A hand-over committed inside a transaction of the host waits for it: the host's commit (the
// database's end of transaction) puts the file in its place and tells so, a rollback drops it
// with its record and its file beside the target. The next run finds nothing left to finish.
TEST(PeerFile, InsideTheHostsTransactionTheHandOverWaitsForTheHost) {
  for (bool hostSchliesstAb : {true, false}) {
    SCOPED_TRACE(hostSchliesstAb ? "the host commits" : "the host drops it");
    kvi::testing::TestOffice office;
    office.Put("EXPORT/FFI00123.DAT", "alt");
    CKVI_Window mask(office.Db());
    ASSERT_EQ(mask.KVI_StartTransaction(), 0);  // the host's
    auto gehoert = std::make_shared<std::vector<kvi::Platz>>();
    {
      // The call's own mask is closed before the host ends its transaction.
      CKVI_Window aufruf(office.Db());
      PeerFile file("\\EXPORT\\FFI00123.DAT", &aufruf, PeerFile::Art::Behalten);
      ASSERT_TRUE(file.Open() && file.Write("neu") && file.Close() && file.Install());
      EXPECT_TRUE(file.Keep([gehoert](const kvi::Platz& p) { gehoert->push_back(p); }));
    }
    ASSERT_EQ(gehoert->size(), 1u);
    EXPECT_TRUE(gehoert->front().wartet);
    EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "alt");
    ASSERT_EQ(hostSchliesstAb ? mask.KVI_EndTransaction() : mask.KVI_AbortTransaction(), 0);
    if (hostSchliesstAb) {
      ASSERT_EQ(gehoert->size(), 2u);
      EXPECT_TRUE(gehoert->back().spaet && gehoert->back().gut);
      EXPECT_EQ(gehoert->back().behalten, "\\EXPORT\\FFI00123.001");
      EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "neu");
      EXPECT_EQ(Files(office.Root() / "EXPORT"),
                (std::set<std::string>{"FFI00123.DAT", "FFI00123.001"}));
    } else {
      EXPECT_EQ(gehoert->size(), 1u);
      EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "alt");
      EXPECT_EQ(Files(office.Root() / "EXPORT"), std::set<std::string>{"FFI00123.DAT"});
    }
    EXPECT_EQ(office.Dump("UEBERGABE"), "");
    ASSERT_EQ(mask.KVI_StartTransaction(), 0);
    {
      PeerFile file("\\EXPORT\\FFI00123.DAT", &mask);
      EXPECT_TRUE(file.Open());
      EXPECT_EQ(file.Finished(), PeerFile::Earlier::None);
    }
    ASSERT_EQ(mask.KVI_EndTransaction(), 0);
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
    static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Eingabe};
    kvi::Guarded(&mask, nullptr, kErklaerung, -1000, [&] {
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
    EXPECT_EQ(office.Dump("UEBERGABE"), "");
  }
}

// The run on another workstation that opens first after a commit, at the point where the
// committed run has not yet moved its file (a test hook runs it there).
std::function<void()>& AndererLauf() {
  static std::function<void()> lauf;
  return lauf;
}

// After its commit a run may lose the race to another workstation's run, which opens first and
// finishes the waiting hand-over itself: the file takes the target's place and the record goes.
// The committed run then finds no file to move; its hand-over is done all the same, and Keep
// says so instead of reporting a file that waits for the next run.
TEST(PeerFile, AHandOverThatAnotherRunFinishedIsKept) {
  kvi::testing::TestOffice office;
  office.Put("EXPORT/FFI00123.DAT", "alt");
  CKVI_Window eigene(office.Db()), andere(office.Db());
  AndererLauf() = [&] {
    ASSERT_EQ(andere.KVI_StartTransaction(), 0);
    {
      PeerFile file("\\EXPORT\\FFI00123.DAT", &andere);
      EXPECT_TRUE(file.Open());
      EXPECT_EQ(file.Finished(), PeerFile::Earlier::MovedNow);
    }  // it stops there, as a run that found a hand-over pending does
    EXPECT_EQ(andere.KVI_EndTransaction(), 0);
  };
  kvi::SetStopHandler([](const char* punkt) {
    if (std::string(punkt) != "peer_file.committed" || !AndererLauf()) return;
    std::function<void()> lauf = std::move(AndererLauf());
    AndererLauf() = nullptr;
    lauf();
  });
  {
    PeerFile file("\\EXPORT\\FFI00123.DAT", &eigene);
    ASSERT_EQ(eigene.KVI_StartTransaction(), 0);
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(file.Write("neu"));
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.Install());
    ASSERT_EQ(eigene.KVI_EndTransaction(), 0);
    EXPECT_TRUE(file.Keep());
  }
  kvi::SetStopHandler(nullptr);
  EXPECT_FALSE(AndererLauf());  // the other run did run
  EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "neu");
  EXPECT_EQ(Files(office.Root() / "EXPORT"), std::set<std::string>{"FFI00123.DAT"});
  EXPECT_EQ(office.Dump("UEBERGABE"), "");
}

// Every numbered name to keep an earlier file under is taken (.001 to .999): the hand-over can
// not take its place, and neither the run that commits it nor the next runs are told "not
// created": each hears which files to clear. Once they are cleared, the next run finishes it.
TEST(PeerFile, NoNumberFreeForTheEarlierFileNamesWhatToClear) {
  kvi::testing::TestOffice office;
  office.Put("AUS/SERIEN.TXT", "alt");
  for (int n = 1; n <= 999; ++n) office.Put("AUS/" + kvi::BehaltenerName("SERIEN.TXT", n), "x");
  const std::string hindernis = kvi::KeineNummerFrei("\\AUS\\SERIEN.TXT");
  EXPECT_NE(hindernis.find("\\AUS\\SERIEN.001 bis SERIEN.999"), std::string::npos) << hindernis;
  CKVI_Window mask(office.Db());
  {
    PeerFile file("\\AUS\\SERIEN.TXT", &mask, PeerFile::Art::Behalten);
    ASSERT_EQ(mask.KVI_StartTransaction(), 0);
    ASSERT_TRUE(file.Open() && file.Write("neu") && file.Close() && file.Install());
    ASSERT_EQ(mask.KVI_EndTransaction(), 0);
    kvi::Platz platz;
    EXPECT_TRUE(file.Keep([&](const kvi::Platz& p) { platz = p; }));
    EXPECT_FALSE(platz.gut);
    EXPECT_EQ(platz.hindernis, hindernis);
  }
  for (bool geraeumt : {false, true}) {
    SCOPED_TRACE(geraeumt ? "cleared" : "not cleared");
    if (geraeumt)
      for (int n = 1; n <= 999; ++n)
        fs::remove(office.Root() / "AUS" / kvi::BehaltenerName("SERIEN.TXT", n));
    ASSERT_EQ(mask.KVI_StartTransaction(), 0);
    {
      PeerFile file("\\AUS\\SERIEN.TXT", &mask, PeerFile::Art::Behalten);
      EXPECT_EQ(file.Open(), geraeumt);
      EXPECT_EQ(file.Hindernis(), geraeumt ? "" : hindernis);
      EXPECT_EQ(file.Finished(), geraeumt ? PeerFile::Earlier::MovedNow : PeerFile::Earlier::None);
    }
    EXPECT_EQ(mask.KVI_EndTransaction(), 0);
    EXPECT_EQ(office.Read("AUS/SERIEN.TXT"), geraeumt ? "neu" : "alt");
    EXPECT_EQ(office.Dump("UEBERGABE").empty(), geraeumt);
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

}  // namespace
