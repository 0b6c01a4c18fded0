// Several workstations saving cost sheets on one office database at once: 1, 2 and 4 processes
// save sheets of 25 and 45 lines (KaViKorInDatei mode 0) for a fixed time, alone and beside a
// process that loaded a sheet and then stays idle. For each run: saves done, saves refused (the
// goal is none), the saves that waited longer than 100 ms, the longest wait, and saves per
// second over all processes. Then 1 and 2 processes load one sheet again and again while
// another one saves it with 45 and 25 lines in turn: loads done, loads refused, torn loads (lines
// of two saves, or a count that fits neither), loads and saves per second. The goal is no torn and
// no refused load. Listing the benchmarks (--benchmark_list_tests) runs none.
//
//   feecalc32_stored_cost_sheet_bench [benchmark flags] [seconds per run, default 5]
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "owl/owl.h"

namespace {

using Clock = std::chrono::steady_clock;

double gSeconds = 5.0;  // the time of each run

struct Tally {
  long saves = 0;
  long refused = 0;
  long waited = 0;     // saves that took longer than 100 ms
  double longest = 0;  // seconds
};

std::vector<std::string> Sheet(int lines, int round) {
  std::vector<std::string> sheet;
  for (int i = 0; i < lines; ++i) {
    std::string line(150, ' ');
    std::string text = "Zeile " + std::to_string(i + 1) + " Runde " + std::to_string(round);
    line.replace(0, text.size(), text);
    line.replace(75, 6, "aZEIT0");
    sheet.push_back(line);
  }
  return sheet;
}

// The cost-sheet mask of one workstation: the list, the sheet number and the two numbers.
struct Workstation {
  explicit Workstation(const std::filesystem::path& root)
      : database(root, KVI_DICTIONARY_DIR), mask(&database, nullptr, "Kostenblatt") {
    kvi::CurrentSession().root = root;
    kvi::CurrentSession().database = &database;
    mask.AddField(1, FieldKind::List);
    mask.AddField(7, FieldKind::Long);
    mask.AddField(8, FieldKind::Double);
    mask.AddField(9, FieldKind::Double);
    mask.AddField(10, FieldKind::Double);
  }
  TListBox& List() { return *dynamic_cast<TListBox*>(mask.Field(1)->control.get()); }
  int Save(int32_t number, const std::vector<std::string>& lines) {
    List().ClearList();
    for (const std::string& line : lines) List().AddString(line.c_str());
    mask.Field(7)->longValue = number;
    return KaViKorInDatei(&mask, 0, "0,1,KORE,KORESA,0,6,3,7,8,9");
  }
  int Load(int32_t number) {
    mask.Field(7)->longValue = number;
    return KaViKorInDatei(&mask, 0, "1,1,KORE,KORESA,0,6,3,7,8,9,10");
  }
  // The list as a load left it: true when it is one save whole (all lines of one round, 25 or
  // 45 of them as that round saved).
  bool Whole() {
    TListBox& list = List();
    const int n = list.GetCount();
    if (n == 0) return true;
    std::string first = list.Items()[0].substr(0, 40);
    const std::size_t runde = first.find(" Runde ");
    if (runde == std::string::npos) return false;
    const int round = std::atoi(first.c_str() + runde + 7);
    if (n != (round % 2 ? 45 : 25)) return false;
    const std::string mark = " Runde " + std::to_string(round) + " ";
    for (int i = 0; i < n; ++i)
      if (list.Items()[i].find(mark) == std::string::npos) return false;
    return true;
  }

  CKVI_IsamKavi database;
  CKVI_Window mask;
};

// One writer: saves sheets of its own numbers, 25 and 45 lines in turn, until `end`.
Tally Write(const std::filesystem::path& root, int writer, Clock::time_point end) {
  Workstation ws(root);
  Tally tally;
  for (int round = 0; Clock::now() < end; ++round) {
    std::vector<std::string> lines = Sheet(round % 2 ? 45 : 25, round);
    Clock::time_point start = Clock::now();
    int result = ws.Save(writer * 100 + round % 20, lines);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ++tally.saves;
    if (result != 0) ++tally.refused;
    if (seconds > 0.1) ++tally.waited;
    tally.longest = std::max(tally.longest, seconds);
  }
  return tally;
}

struct Run {
  int writers;
  bool idleReader;
};

Tally RunOnce(const Run& run, double seconds) {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kvi-sheet-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  {
    Workstation ws(root);  // the sheet the idle reader loads
    ws.Save(1, Sheet(45, 0));
  }
  std::vector<pid_t> children;
  pid_t reader = 0;
  if (run.idleReader) {
    reader = fork();
    if (reader == 0) {
      Workstation ws(root);
      ws.Load(1);  // then does nothing until it is ended
      pause();
      _exit(0);
    }
    usleep(200000);
  }
  int pipes[2];
  if (pipe(pipes) != 0) std::exit(1);
  Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
  for (int w = 1; w <= run.writers; ++w) {
    pid_t child = fork();
    if (child == 0) {
      Tally tally = Write(root, w, end);
      if (write(pipes[1], &tally, sizeof tally) != sizeof tally) _exit(1);
      _exit(0);
    }
    children.push_back(child);
  }
  close(pipes[1]);
  Tally total;
  Tally part;
  while (read(pipes[0], &part, sizeof part) == sizeof part) {
    total.saves += part.saves;
    total.refused += part.refused;
    total.waited += part.waited;
    total.longest = std::max(total.longest, part.longest);
  }
  close(pipes[0]);
  for (pid_t child : children) waitpid(child, nullptr, 0);
  if (reader) {
    kill(reader, SIGTERM);
    waitpid(reader, nullptr, 0);
  }
  std::filesystem::remove_all(root);
  return total;
}

// One run: the writers save for the set time while the idle reader, if any, holds its sheet.
// The time of the run is the set time; the counters are what the run did.
void Speichern(benchmark::State& state) {
  const Run run{static_cast<int>(state.range(0)), state.range(1) != 0};
  Tally total;
  for (auto _ : state) {
    const Tally t = RunOnce(run, gSeconds);
    total.saves += t.saves;
    total.refused += t.refused;
    total.waited += t.waited;
    total.longest = std::max(total.longest, t.longest);
  }
  state.counters["saves"] = static_cast<double>(total.saves);
  state.counters["refused"] = static_cast<double>(total.refused);
  state.counters["waited"] = static_cast<double>(total.waited);
  state.counters["longest_s"] = total.longest;
  // Over the set time of the runs, as the writers saw it (not the setup around them).
  state.counters["saves_per_s"] =
      static_cast<double>(total.saves) / (gSeconds * static_cast<double>(state.iterations()));
}

struct LoadTally {
  long loads = 0;
  long refused = 0;
  long torn = 0;
  long saves = 0;
};

// One saver stores sheet 1 with 45 and 25 lines in turn while `loaders` processes load it, all
// for `seconds`.
LoadTally LoadRun(int loaders, double seconds) {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kvi-sheet-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  {
    Workstation ws(root);
    ws.Save(1, Sheet(45, 1));
  }
  int pipes[2];
  if (pipe(pipes) != 0) std::exit(1);
  Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
  std::vector<pid_t> children;
  for (int p = 0; p <= loaders; ++p) {
    pid_t child = fork();
    if (child == 0) {
      Workstation ws(root);
      LoadTally tally;
      for (int round = 2; Clock::now() < end; ++round) {
        if (p == 0) {
          ws.Save(1, Sheet(round % 2 ? 45 : 25, round));
          ++tally.saves;
          continue;
        }
        ++tally.loads;
        if (ws.Load(1) != 0)
          ++tally.refused;
        else if (!ws.Whole())
          ++tally.torn;
      }
      if (write(pipes[1], &tally, sizeof tally) != sizeof tally) _exit(1);
      _exit(0);
    }
    children.push_back(child);
  }
  close(pipes[1]);
  LoadTally total, part;
  while (read(pipes[0], &part, sizeof part) == sizeof part) {
    total.loads += part.loads;
    total.refused += part.refused;
    total.torn += part.torn;
    total.saves += part.saves;
  }
  close(pipes[0]);
  for (pid_t child : children) waitpid(child, nullptr, 0);
  std::filesystem::remove_all(root);
  return total;
}

// One run: `loaders` processes load the sheet while one saves it, for the set time.
void Laden(benchmark::State& state) {
  const int loaders = static_cast<int>(state.range(0));
  LoadTally total;
  for (auto _ : state) {
    const LoadTally t = LoadRun(loaders, gSeconds);
    total.loads += t.loads;
    total.refused += t.refused;
    total.torn += t.torn;
    total.saves += t.saves;
  }
  const double seconds = gSeconds * static_cast<double>(state.iterations());
  state.counters["loads"] = static_cast<double>(total.loads);
  state.counters["refused"] = static_cast<double>(total.refused);
  state.counters["torn"] = static_cast<double>(total.torn);
  state.counters["loads_per_s"] = static_cast<double>(total.loads) / seconds;
  state.counters["saves_per_s"] = static_cast<double>(total.saves) / seconds;
}

}  // namespace

// Writers 1, 2 and 4, without and with the idle reader; one run each.
BENCHMARK(Speichern)
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->ArgNames({"writers", "idle_reader"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// One saver with 1 and 2 loaders; one run each.
BENCHMARK(Laden)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"loaders"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The benchmark flags, then the seconds of each run. Listing the benchmarks runs none.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1 && std::atof(argv[1]) > 0) gSeconds = std::atof(argv[1]);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
