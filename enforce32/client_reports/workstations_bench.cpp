// Workstations as processes of their own, each running mask calls on one office: in turn the
// association's contribution run (KaViKorAbrech_Torbel in posting mode over the office's members,
// which books their receivables and hands the serial-letter file over to C:\TORBEL\SERIEN.TXT,
// one file for every workstation) and mode 10 of KaViZvFuBRFILEWRITE (a record appended to a
// report file in the workstation's own folder), 8 and 32 of them at once, on the SQLite files of
// one machine and on a PostgreSQL server of the benchmark's own (a throwaway cluster that syncs
// every commit). Shows per store and number of workstations the calls kept a second, the calls
// refused (the office's write lock or a held file not free within the wait) and the longest wait
// of any workstation for the office's write lock (and of the refused calls the contribution runs,
// and the answer of one refused call). What to read: how the units a second hold up as
// workstations are added, and how many calls the queue in front of the lock refuses.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/contribution_run_office.h"
#include "isamdb/fixture.h"
#include "isamdb/load_testing.h"
#include "isamdb/server_store.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "winapi/paths.h"

namespace {

constexpr int kMitglieder = 3;
constexpr int kAufrufe = 8;  // of each workstation, the two kinds in turn

// The mask of mode 10, writing into the workstation's own folder.
void MeldeMaske(CKVI_Window* mask, int arbeitsplatz) {
  mask->AddField(1, FieldKind::Text, 128);
  mask->AddField(2, FieldKind::Text, 170);
  mask->AddField(3, FieldKind::Text, 22);
  kvi::WriteText(mask, 0, 1, "\\AP" + std::to_string(arbeitsplatz) + "\\MELDE.TXT");
  kvi::WriteText(mask, 0, 3, "ANHANG");
}

// What a workstation reports: its calls kept and refused, and its longest wait for the lock.
struct Bericht {
  int behalten = 0;
  int abgelehnt = 0;
  int abgelehntLauf = 0;    // of them the contribution runs
  int letzteAblehnung = 0;  // the answer of the last refused call
  int64_t wartenUs = 0;
};

void Lauf(benchmark::State& state, bool server) {
  static std::unique_ptr<isam::testing::OwnCluster> cluster;
  if (server && !cluster)
    cluster = std::make_unique<isam::testing::OwnCluster>("KVI_LOAD_SERVER", true);
  if (server && !cluster->Started()) {
    state.SkipWithError("Testserver nicht zu starten");
    return;
  }
  const int arbeitsplaetze = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("kvi-workstations-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "TORBEL");
    for (int w = 0; w < arbeitsplaetze; ++w)
      std::filesystem::create_directories(root / ("AP" + std::to_string(w)));
    DatabaseSettings settings;
    std::string database, error;
    if (server) {
      database = isam::MakeRunDatabase(cluster->Connection(), &error);
      settings.server = isam::WithDatabase(cluster->Connection(), database);
    }
    kvi::CurrentSession().root = root;
    {
      CKVI_IsamKavi office(root, KVI_DICTIONARY_DIR, settings);
      if (!office.IsOpen() ||
          !isam::LoadFixture(office.Engine(), kvi::testing::BeitragsBuero(kMitglieder), &error)) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
    int bericht[2];
    int start[2];
    if (pipe(bericht) != 0 || pipe(start) != 0) {
      state.SkipWithError("pipe");
      return;
    }
    std::vector<pid_t> kinder;
    for (int w = 0; w < arbeitsplaetze; ++w) {
      const pid_t kind = fork();
      if (kind == 0) {
        close(bericht[0]);
        close(start[1]);
        kvi::CurrentSession().root = root;
        CKVI_IsamKavi db(root, KVI_DICTIONARY_DIR, settings);
        CKVI_Window torbel(&db, nullptr, "Torbel");
        CKVI_Window melde(&db);
        kvi::testing::BeitragsMaske(&torbel, 25, "20.03.2026", "20.03.2026");
        MeldeMaske(&melde, w);
        const std::string argumente = kvi::testing::LaufArgumente();
        char zeichen = 0;
        (void)!read(start[0], &zeichen, 1);
        Bericht b;
        for (int i = 0; i < kAufrufe; ++i) {
          int antwort;
          if (i % 2 == 0) {
            antwort = KaViKorAbrech_Torbel(&torbel, 0, argumente.c_str());
          } else {
            kvi::WriteText(&melde, 0, 2, "Satz " + std::to_string(i));
            antwort = KaViZvFuBRFILEWRITE(&melde, 0, "10,1,2,3");
          }
          ++(antwort == 0 ? b.behalten : b.abgelehnt);
          if (antwort != 0) {
            b.letzteAblehnung = antwort;
            if (i % 2 == 0) ++b.abgelehntLauf;
          }
        }
        b.wartenUs = isam::Engine::LongestWriteWaitUs();
        (void)!write(bericht[1], &b, sizeof b);
        _exit(0);
      }
      kinder.push_back(kind);
    }
    close(bericht[1]);
    close(start[0]);
    const auto anfang = std::chrono::steady_clock::now();
    close(start[1]);  // all begin
    Bericht summe;
    Bericht b;
    while (read(bericht[0], &b, sizeof b) == static_cast<ssize_t>(sizeof b)) {
      summe.behalten += b.behalten;
      summe.abgelehnt += b.abgelehnt;
      summe.abgelehntLauf += b.abgelehntLauf;
      if (b.letzteAblehnung) summe.letzteAblehnung = b.letzteAblehnung;
      summe.wartenUs = std::max(summe.wartenUs, b.wartenUs);
    }
    for (pid_t kind : kinder) waitpid(kind, nullptr, 0);
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    close(bericht[0]);
    state.SetIterationTime(sekunden);
    state.counters["Einheiten/s"] = summe.behalten / sekunden;
    state.counters["Abgelehnt"] = summe.abgelehnt;
    state.counters["Abgelehnt_Beitragslauf"] = summe.abgelehntLauf;
    state.counters["Antwort_abgelehnt"] = summe.letzteAblehnung;
    state.counters["Warten_max_ms"] = summe.wartenUs / 1000.0;
    if (server) isam::DropRunDatabase(cluster->Connection(), database);
    std::filesystem::remove_all(root);
  }
}

void Dateien(benchmark::State& state) {
  Lauf(state, false);
}

void Server(benchmark::State& state) {
  Lauf(state, true);
}

BENCHMARK(Dateien)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(Server)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
