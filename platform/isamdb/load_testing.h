// Several workstations booking against one office database, each a process of its own, for the
// load test and the load benchmark: a unit of work takes the next invoice number from a counter
// record and writes the invoice and its posting, in one transaction:
//   - TNUM, the counter record 1: D_N_S4 holds the last number taken;
//   - TTEXT, the invoice: key the number (8 digits), value "W<workstation> U<unit>";
//   - TBOOK in the bookkeeping folder, the posting: the number and "W<workstation>".
// Each workstation books its units one after the other and books a unit that failed again until
// it is done. It reports every try through a pipe: its unit, the status its end answered, the
// number, and how long it waited for the office's write lock.
#pragma once

#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "isamdb/engine.h"
#include "isamdb/field.h"
#include "isamdb/fixture.h"

namespace isam::testing {

// The value of `keyword` in a connection string ("" when it names none).
inline std::string ConnectionOption(const std::string& connection, const char* keyword) {
  std::string value;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), nullptr);
  for (PQconninfoOption* o = options; o && o->keyword; ++o)
    if (std::strcmp(o->keyword, keyword) == 0 && o->val) value = o->val;
  PQconninfoFree(options);
  return value;
}

// A throwaway PostgreSQL cluster for the load runs (tools/test_server.sh), which they may halt
// and resume as a server restarts: the one whose state file `stateVariable` names in the
// environment (CTest starts and stops it), else one of the caller's own, stopped when the object
// goes; `durable`, it syncs every commit as a real server does; `tcp` ("<address>/<bits>"), it
// listens on that address too and trusts that network.
class OwnCluster {
 public:
  OwnCluster(const char* stateVariable, bool durable, const std::string& tcp = "")
      : script_((std::filesystem::path(KVI_SOURCE_DIR) / "tools" / "test_server.sh").string()) {
    static int clusters = 0;
    const char* given = std::getenv(stateVariable);
    own_ = !given || !*given;
    state_ = own_ ? std::filesystem::temp_directory_path() /
                        ("kvi-cluster-" + std::to_string(getpid()) + "-" +
                         std::to_string(++clusters) + ".state")
                  : std::filesystem::path(given);
    const std::string options =
        std::string(durable ? " durable" : "") + (tcp.empty() ? "" : " 'tcp=" + tcp + "'");
    started_ = !own_ || Script("start", options.c_str());
    std::ifstream in(state_);
    std::getline(in, connection_);
  }
  ~OwnCluster() {
    if (own_) Script("stop");
  }
  OwnCluster(const OwnCluster&) = delete;
  OwnCluster& operator=(const OwnCluster&) = delete;
  bool Started() const { return started_ && !connection_.empty(); }
  const std::string& Connection() const { return connection_; }
  // Stops the server; `immediate`, as a crash does (its sessions are not ended first).
  bool Halt(bool immediate = false) { return Script("halt", immediate ? " immediate" : ""); }
  bool Resume() { return Script("resume"); }

 private:
  bool Script(const char* command, const char* option = "") {
    const std::string line = "'" + script_ + "' " + command + " '" + state_.string() + "'" + option;
    return std::system(line.c_str()) == 0;
  }
  std::string script_;  // known before the build's paths go at the program's end
  bool own_ = true;
  std::filesystem::path state_;
  std::string connection_;
  bool started_ = false;
};

// One try of a unit, as a workstation reports it.
struct Try {
  int workstation;
  int unit;
  int status;      // what the unit's end (or the first failing step) answered
  int number;      // the invoice number it took
  int64_t waitUs;  // the wait for the office's write lock
};

// The office database of a load run: the counter record made, and every number taken so far.
inline bool PrepareOffice(const EngineOptions& options, std::string* error) {
  std::unique_ptr<Engine> engine = Engine::Open(options, error);
  return engine && LoadFixture(*engine, "table TNUM\nD_N_AUTO=1 D_N_S4=0\n", error);
}

// One unit of work of workstation `w`: the status, the number taken and the lock's wait.
inline int BookUnit(Engine& engine, int w, int unit, int* number, int64_t* waitUs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  int status = engine.StartTransaction();
  *waitUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
  if (status != ISAM_OK) return status;
  unsigned char counter[41] = {};
  unsigned char key[4] = {1, 0, 0, 0};
  int length = 40;
  status = engine.Operate(ISAM_GET_EQUAL, "", "TNUM", counter, &length, key, 0);
  if (status == ISAM_OK) {
    *number = static_cast<int>(GetInteger(counter, 7, 4, FieldType::Int)) + 1;
    SetInteger(counter, 7, 4, *number);
    status = engine.Operate(ISAM_UPDATE, "", "TNUM", counter, &length, key, 0);
  }
  if (status == ISAM_OK) {
    char invoice[48];  // the record's 20 bytes, and room for any number
    std::snprintf(invoice, sizeof invoice, "%08dW%02d U%05d ", *number, w, unit);
    length = 20;
    status = engine.Operate(ISAM_INSERT, "", "TTEXT", invoice, &length, nullptr, 0);
  }
  if (status == ISAM_OK) {
    unsigned char posting[17] = {};
    char text[32];
    std::snprintf(text, sizeof text, "%08dW%02d ", *number, w);
    std::memcpy(posting + 4, text, 12);
    length = 16;
    status = engine.Operate(ISAM_INSERT, "\\FIBU\\", "TBOOK", posting, &length, nullptr, 0);
  }
  if (status != ISAM_OK) {
    if (engine.InTransaction()) engine.AbortTransaction();
    return status;
  }
  return engine.EndTransaction();
}

// A workstation's process: books `units` units, each again after a failure (a pause between
// tries); reports every try on `out`. It gives up only after five minutes, which no run reaches
// unless something hangs.
[[noreturn]] inline void Workstation(const EngineOptions& options, int w, int units, int out) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  std::unique_ptr<Engine> engine;
  for (int unit = 0; unit < units && std::chrono::steady_clock::now() < deadline;) {
    Try t{w, unit, ISAM_SESSION_INVALID, 0, 0};
    if (!engine) {
      std::string error;
      engine = Engine::Open(options, &error);
    }
    if (engine) t.status = BookUnit(*engine, w, unit, &t.number, &t.waitUs);
    if (write(out, &t, sizeof t) != static_cast<ssize_t>(sizeof t)) break;
    if (t.status == ISAM_OK) {
      ++unit;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  engine.reset();
  _exit(0);
}

// What the parent sees of a run while the workstations book: their processes, and their tries
// as they are reported, so that it can act on what happened (kill a workstation once it is at
// work, stop the server once units are booked), not on a guess of the time.
class Lauf {
 public:
  std::vector<pid_t> children;
  // Waits until `seen` holds for the tries reported so far: true, or false once every
  // workstation has ended without it.
  bool WaitFor(const std::function<bool(const std::vector<Try>&)>& seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return seen(tries_) || ended_; });
    return seen(tries_);
  }

 private:
  friend std::vector<Try> RunWorkstations(const EngineOptions&, int, int,
                                          const std::function<void(Lauf&)>&, double*);
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Try> tries_;
  bool ended_ = false;
};

// A run of `n` workstations of `units` units each. `during` runs in the parent while they book
// (it may kill one of the children or restart the server); the tries all workstations reported.
inline std::vector<Try> RunWorkstations(const EngineOptions& options, int n, int units,
                                        const std::function<void(Lauf&)>& during,
                                        double* seconds = nullptr) {
  int pipe_[2];
  if (pipe(pipe_) != 0) return {};
  Lauf run;
  const auto start = std::chrono::steady_clock::now();
  for (int w = 0; w < n; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_[0]);
      Workstation(options, w, units, pipe_[1]);
    }
    if (child > 0) run.children.push_back(child);
  }
  close(pipe_[1]);
  std::thread reader([&] {
    Try t;
    while (read(pipe_[0], &t, sizeof t) == static_cast<ssize_t>(sizeof t)) {
      std::lock_guard<std::mutex> lock(run.mutex_);
      run.tries_.push_back(t);
      run.changed_.notify_all();
    }
    std::lock_guard<std::mutex> lock(run.mutex_);
    run.ended_ = true;
    run.changed_.notify_all();
  });
  if (during) during(run);
  for (pid_t child : run.children) waitpid(child, nullptr, 0);
  reader.join();
  close(pipe_[0]);
  if (seconds)
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return std::move(run.tries_);
}

// What the office holds after a run: per invoice number its invoice's workstation and unit, and
// its posting's workstation; the counter; and what does not fit (a number twice, a posting
// without its invoice, ...).
struct Stored {
  std::map<int, std::pair<int, int>> invoices;  // number -> workstation, unit
  std::map<int, int> postings;                  // number -> workstation
  int counter = -1;
  std::vector<std::string> faults;
};

inline Stored ReadOffice(const EngineOptions& options) {
  Stored stored;
  std::string error;
  std::unique_ptr<Engine> engine = Engine::Open(options, &error);
  if (!engine) {
    stored.faults.push_back(error);
    return stored;
  }
  auto number = [](const unsigned char* text) {
    int n = 0;
    for (int i = 0; i < 8; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  // A record's bytes end at its length, not at a zero: read as a string of their own.
  auto text = [](const unsigned char* r, int length, std::size_t from) {
    const std::string bytes(reinterpret_cast<const char*>(r), static_cast<std::size_t>(length));
    return bytes.size() > from ? bytes.substr(from) : std::string();
  };
  engine->Scan("", "TTEXT", [&](const unsigned char* r, int length) {
    int w = 0;
    int unit = 0;
    std::sscanf(text(r, length, 8).c_str(), "W%2d U%5d", &w, &unit);
    if (!stored.invoices.emplace(number(r), std::pair{w, unit}).second)
      stored.faults.push_back("Rechnungsnummer zweimal: " + std::to_string(number(r)));
  });
  engine->Scan("\\FIBU\\", "TBOOK", [&](const unsigned char* r, int length) {
    int w = 0;
    std::sscanf(text(r, length, 12).c_str(), "W%2d", &w);
    if (!stored.postings.emplace(number(r + 4), w).second)
      stored.faults.push_back("Buchung zweimal: " + std::to_string(number(r + 4)));
  });
  engine->Scan("", "TNUM", [&](const unsigned char* r, int) {
    stored.counter = static_cast<int>(GetInteger(r, 7, 4, FieldType::Int));
  });
  return stored;
}

// The waits of the committed units, sorted.
inline std::vector<int64_t> Waits(const std::vector<Try>& tries) {
  std::vector<int64_t> waits;
  for (const Try& t : tries)
    if (t.status == ISAM_OK) waits.push_back(t.waitUs);
  std::sort(waits.begin(), waits.end());
  return waits;
}

inline int64_t Percentile(const std::vector<int64_t>& sorted, double p) {
  if (sorted.empty()) return 0;
  const std::size_t at = std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()));
  return sorted[at];
}

}  // namespace isam::testing
