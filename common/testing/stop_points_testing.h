// Runs a step in a child process that ends at a chosen stop point (winapi/stop_points.h) the way
// a kill ends it: no destructor, no rollback, no flush. The parent waits for it and then finds
// the files and the database as the killed step left them.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "calljournal/stop_points.h"

namespace kvi::testing {

// The exit code of a child that stopped at its point, and of one that ran past it.
constexpr int kStoppedAt = 77;
constexpr int kRanThrough = 78;

inline std::string& ChosenStopPoint() {
  static std::string point;
  return point;
}

// How often the child passes the point before it stops there.
inline int& PassesLeft() {
  static int left = 0;
  return left;
}

// Runs `step` in a child that ends at once when it reaches `point` for the `time`-th time. True
// when it stopped there; false when the step ended without reaching it so often (or the child
// could not be made).
inline bool StopsAt(const std::string& point, const std::function<void()>& step, int time = 1) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    ChosenStopPoint() = point;
    PassesLeft() = time - 1;
    SetStopHandler([](const char* reached) {
      if (ChosenStopPoint() == reached && PassesLeft()-- <= 0) _exit(kStoppedAt);
    });
    step();
    _exit(kRanThrough);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == kStoppedAt;
}

}  // namespace kvi::testing
