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
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "feecalc32/exports.h"
#include "isamdb/fixture.h"
#include "isamdb/load_testing.h"
#include "isamdb/server_store.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"
#include "officecore3/officecore3.h"
#include "winapi/paths.h"

namespace {

constexpr int kMitglieder = 3;
constexpr int kAufrufe = 8;  // of each workstation, the two kinds in turn

constexpr const char* kTorbel =
    "1,2,STAMM,STAMMSA,3,CMCATOAD,CMCATOADSA,3,MAND2,MAND2SA,0,PCMADDIW,PCMADDIWSA,0,3,4,5,6,7,8,9,"
    "SOLL,,TB,REFRAE,RERA,0,REFRAE,RAE,0,RECHNGNR,RECHNGNRSA,0,BUCHSY,BUCHSYS,0,MAND4,MAND4SA,1,"
    "MAND3,MAND3SA,1,MAHN,MAHNSA,1,HONO,HONO_E,0,GRUNDB,GRUNDBSA,0,51,52,53,54";

std::string Fixture() {
  std::string fixture =
      "table PCMADDIH\nD_CMAH_NR=3 D_CMAH_NAME=WV\n"
      "table PCMADDII\nD_CMAI_AUTO=1 D_CMAI_CMAH_NR=3 D_CMAI_NR=51 D_CMAI_NAME=Umsatz\n"
      "D_CMAI_AUTO=2 D_CMAI_CMAH_NR=3 D_CMAI_NR=52 D_CMAI_NAME=Beschäftigte\n"
      "table REFRAE record RERA\nD_RERAFU=\"!R!VER KRA\" D_RERAKST=KST10\n"
      "table BUCHSY\nD_BSGUELT=A D_BSYMB=BGA D_BSFORDSTAT=2\n"
      "table MAND4\nD_NUMMER=14000 D_KTOBESON=SOLLSTELLUNG\n"
      "table RECHNGNR\nD_RNSATZ=0 D_RNART=|||||||| D_STRECH=1\n";
  std::string akten = "table STAMM\n", links = "table CMCATOAD\n", mandanten = "table MAND2\n",
              werte = "table PCMADDIW\n";
  for (int i = 1; i <= kMitglieder; ++i) {
    char lfd[16];
    std::snprintf(lfd, sizeof lfd, "%06d", i);
    const std::string n = std::to_string(i);
    akten += "D_LFDNR=" + n + " D_AZ=" + lfd + "/26 D_AZ_JAHR=2026 D_AZ_LFD=" + lfd +
             " D_REFERAT=VER D_RKVI1=KRA\n";
    links += "D_CMCTA_AZ_AUTO=" + n + " D_CMCTA_M2_AUTO=" + n +
             " D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n";
    mandanten += "D_M2NR=" + n + " D_M2SUNA=MITGLIED" + n + " D_M2NAME=Mitglied" + n +
                 " D_M2RUNAM=Vorname D_M2STRA=\"Weg " + n +
                 "\" D_M2PLZN=12345 D_M2ORT=Stadt D_M2GKENN=M" + n + "\n";
    werte += "D_CMDS_AZ_AUTO=" + n + " D_CMDS_CMAI_NR=51 D_CMDS_NAME=" + std::to_string(100 + i) +
             "\nD_CMDS_AZ_AUTO=" + n + " D_CMDS_CMAI_NR=52 D_CMDS_NAME=" + std::to_string(i) + "\n";
  }
  return fixture + akten + links + mandanten + werte;
}

// The mask of the contribution run.
void TorbelMaske(CKVI_Window* mask) {
  mask->AddField(3, FieldKind::Text, 1);
  mask->AddField(4, FieldKind::Text, 99);
  for (int feld : {5, 6, 7, 8}) mask->AddField(feld, FieldKind::Double);
  mask->AddField(9, FieldKind::Text, 40);
  mask->AddField(51, FieldKind::Date);
  mask->AddField(52, FieldKind::Text, 5);
  mask->AddField(53, FieldKind::Text, 5);
  mask->AddField(54, FieldKind::Date);
  kvi::WriteText(mask, 0, 3, "1");
  kvi::WriteText(mask, 0, 4, "C:\\TORBEL\\SERIEN.TXT");
  kvi::WriteDouble(mask, 0, 5, 10);
  kvi::WriteDouble(mask, 0, 6, 5);
  kvi::WriteDouble(mask, 0, 7, 2);
  kvi::WriteDouble(mask, 0, 8, 25);
  unsigned short tag = KVI_NO_DATE;
  StringToJulianDate("20.03.2026", &tag);
  kvi::WriteDate(mask, 0, 51, tag);
  kvi::WriteDate(mask, 0, 54, tag);
  kvi::WriteText(mask, 0, 52, "4000");
  kvi::WriteText(mask, 0, 53, "1599");
}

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
      if (!office.IsOpen() || !isam::LoadFixture(office.Engine(), Fixture(), &error)) {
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
        TorbelMaske(&torbel);
        MeldeMaske(&melde, w);
        char zeichen = 0;
        (void)!read(start[0], &zeichen, 1);
        Bericht b;
        for (int i = 0; i < kAufrufe; ++i) {
          int antwort;
          if (i % 2 == 0) {
            antwort = KaViKorAbrech_Torbel(&torbel, 0, kTorbel);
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
