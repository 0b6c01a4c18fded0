// A second workstation of the same office in a process of its own, for the tests of a step that
// two workstations run at the same moment: the child opens the office's database with a
// connection of its own (as another workstation's program does), waits until the first
// workstation is inside its unit of work, then runs its step; its exit code tells whether it saw
// what the test expects.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"

namespace kvi::testing {

class ZweiterArbeitsplatz {
 public:
  // Forks the second workstation of the office below `root` ("office" and "dictionary"). Its
  // `schritt` gets the child's database and answers true when the step did what the test
  // expects; the child waits for Los before it begins.
  ZweiterArbeitsplatz(const std::filesystem::path& root,
                      const std::function<bool(CKVI_IsamKavi*)>& schritt) {
    int rohr[2];
    EXPECT_EQ(pipe(rohr), 0);
    kind_ = fork();
    EXPECT_GE(kind_, 0);
    if (kind_ == 0) {
      close(rohr[1]);
      char los = 0;
      const bool gestartet = read(rohr[0], &los, 1) == 1;
      CKVI_IsamKavi db(root / "office", root / "dictionary");
      CurrentSession().database = &db;
      const bool gut = gestartet && db.IsOpen() && schritt(&db);
      _exit(gut ? 0 : 1);
    }
    close(rohr[0]);
    los_ = rohr[1];
  }
  ~ZweiterArbeitsplatz() {
    if (los_ >= 0) close(los_);
    if (kind_ > 0 && !gewartet_) waitpid(kind_, nullptr, 0);
  }
  ZweiterArbeitsplatz(const ZweiterArbeitsplatz&) = delete;
  ZweiterArbeitsplatz& operator=(const ZweiterArbeitsplatz&) = delete;

  // Lets the second workstation begin, and holds the first one where it stands for a moment,
  // so that the second one starts its unit of work while the first one's runs.
  void Los() {
    const char los = 1;
    EXPECT_EQ(write(los_, &los, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // Waits for the second workstation: true when its step did what the test expects. One that was
  // never let begin (the first one's step did not read where the test expected) ends refused
  // instead of waiting for ever.
  bool Gut() {
    int status = 0;
    if (los_ >= 0) close(los_);
    los_ = -1;
    gewartet_ = true;
    return waitpid(kind_, &status, 0) == kind_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t kind_ = -1;
  int los_ = -1;
  bool gewartet_ = false;
};

}  // namespace kvi::testing
