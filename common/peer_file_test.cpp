#include "common/peer_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "common/stop_points.h"
#include "common/testing/stop_points_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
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

TEST(PeerFile, LeftoversOfEarlierRunsStayAndDoNotBlock) {
  kvi::testing::TestRoot root;
  root.Put("FIBU/FFI00123.DAT", "alt");
  // More leftovers than a run ever tried names for before: none of them blocks.
  for (int n = 1; n <= 120; ++n) root.Put("FIBU/FFI00123.DAT.~neu" + std::to_string(n), "Rest 1");
  root.Put("FIBU/FFI00123.DAT.~alt1", "Rest 2");
  {
    PeerFile file("\\FIBU\\FFI00123.DAT");
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(file.Write("neu"));
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.Install());
    file.Keep();
  }
  EXPECT_EQ(root.Read("FIBU/FFI00123.DAT"), "neu");
  EXPECT_EQ(root.Read("FIBU/FFI00123.DAT.~neu1"), "Rest 1");
  EXPECT_EQ(root.Read("FIBU/FFI00123.DAT.~alt1"), "Rest 2");
  EXPECT_EQ(root.Read("FIBU/FFI00123.DAT.~neu120"), "Rest 1");
  EXPECT_EQ(Files(root.Path() / "FIBU").size(), 122u);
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
