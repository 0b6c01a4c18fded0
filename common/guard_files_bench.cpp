// Cost of a guarded call that changes a file in place, with the office's database on its mask
// (no database work: the call's unit of its own records the file's change): EinSatz overwrites one
// record of 100 bytes of a file of 1,000 records, TausendSaetze overwrites all 1,000 of them; the
// same 1,000 overwrites outside a guarded call with one sync of the file after them
// (TausendSaetzeOhneWache) are the measure. A call holds its in-place writes and records them
// once, so TausendSaetze should stay within 2 x of TausendSaetzeOhneWache plus the
// commit's syncs, and cost a bounded number of syncs whatever the records (count them with
// `strace -f -c -e trace=fdatasync,fsync`; each case runs 200 calls). NeueDatei makes a file of
// 100 MB in one call (written in pieces of 1 MB), Anhang appends 100 MB to the report file in one
// call; each runs three calls (the file removed or cut back between them, not timed): what they
// cost in syncs and time, that no size falls back to another way, and the size of the office's
// database before, after each call and after the office is opened again (counters DB_MB_...),
// how long each call took (ms_1 to ms_3: the first call against the later ones, which replace the
// earlier record of the file), and how long the office's closing and that opening took
// (Schliessen_ms: the closing clears the records its workstation left; Oeffnen_ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/mask_function.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/database.h"
#include "officecore3/session.h"
#include "winapi/files.h"
#include "winapi/paths.h"

namespace {

constexpr int kSaetze = 1000;
constexpr int kSatz = 100;
constexpr int kAufrufe = 200;
constexpr kvi::Erklaerung kSchreibt{kvi::Nahme::Eingabe};

// An office of its own in a temporary folder, with the report file of 1,000 records.
struct Buero {
  std::filesystem::path root;
  std::unique_ptr<CKVI_IsamKavi> db;
  std::unique_ptr<CKVI_Window> mask;
  Buero() {
    root = std::filesystem::temp_directory_path() /
           ("kvi-guard-files-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "MELDUNG");
    kvi::FileRoot() = root;
    kvi::CurrentSession().root = root;
    db = std::make_unique<CKVI_IsamKavi>(root, KVI_DICTIONARY_DIR);
    mask = std::make_unique<CKVI_Window>(db.get());
    std::ofstream(root / "MELDUNG/BR.TXT", std::ios::binary) << std::string(kSaetze * kSatz, '.');
  }
  ~Buero() {
    mask.reset();
    db.reset();
    std::filesystem::remove_all(root);
  }
};

// Overwrites `anzahl` records of the report file in place, each with its number.
void Ueberschreiben(int anzahl, int lauf) {
  HANDLE datei = CreateFileA("\\MELDUNG\\BR.TXT", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  std::string satz(kSatz, ' ');
  for (int i = 0; i < anzahl; ++i) {
    const std::string text = std::to_string(lauf) + "-" + std::to_string(i);
    satz.replace(0, text.size(), text);
    SetFilePointer(datei, i * kSatz, nullptr, FILE_BEGIN);
    WriteFile(datei, satz.data(), kSatz, nullptr, nullptr);
  }
  CloseHandle(datei);
}

void ImGeschuetztenAufruf(benchmark::State& state, int anzahl) {
  Buero buero;
  int lauf = 0;
  for (auto _ : state) {
    const int ergebnis = kvi::Guarded(buero.mask.get(), nullptr, kSchreibt, kvi::kFailed, [&] {
      Ueberschreiben(anzahl, ++lauf);
      return kvi::kDone;
    });
    benchmark::DoNotOptimize(ergebnis);
  }
  state.SetItemsProcessed(state.iterations() * anzahl);
}

void EinSatz(benchmark::State& state) {
  ImGeschuetztenAufruf(state, 1);
}

void TausendSaetze(benchmark::State& state) {
  ImGeschuetztenAufruf(state, kSaetze);
}

void TausendSaetzeOhneWache(benchmark::State& state) {
  Buero buero;
  int lauf = 0;
  for (auto _ : state) {
    Ueberschreiben(kSaetze, ++lauf);
    HANDLE datei = CreateFileA("\\MELDUNG\\BR.TXT", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    benchmark::DoNotOptimize(FlushFileBuffers(datei));
    CloseHandle(datei);
  }
  state.SetItemsProcessed(state.iterations() * kSaetze);
}

constexpr std::size_t kGross = std::size_t{100} << 20;
constexpr std::size_t kStueck = std::size_t{1} << 20;

// Writes 100 MB into the file `name`, opened by `creation` with `access`, in pieces of 1 MB.
void Gross(const char* name, DWORD creation, DWORD access) {
  HANDLE datei = CreateFileA(name, access, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  const std::string stueck(kStueck, 'g');
  for (std::size_t n = 0; n < kGross; n += kStueck)
    WriteFile(datei, stueck.data(), static_cast<DWORD>(kStueck), nullptr, nullptr);
  CloseHandle(datei);
}

// The size of the office's database files (every KVI.DB below the root) in MB.
double DatenbankMb(const std::filesystem::path& root) {
  std::uintmax_t bytes = 0;
  for (const auto& eintrag : std::filesystem::recursive_directory_iterator(root))
    if (eintrag.path().filename() == "KVI.DB") bytes += eintrag.file_size();
  return static_cast<double>(bytes) / (1 << 20);
}

// Runs the calls of `aufruf` and shows how the office's database grows: its size before the
// first call, after each call (`zurueck` puts the file back between them, not timed), and after
// the office is opened again.
template <typename Aufruf, typename Zurueck>
void Gross100(benchmark::State& state, Aufruf aufruf, Zurueck zurueck) {
  Buero buero;
  state.counters["DB_MB_vorher"] = DatenbankMb(buero.root);
  using Ms = std::chrono::duration<double, std::milli>;
  int nummer = 0;
  for (auto _ : state) {
    const auto anfang = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(
        kvi::Guarded(buero.mask.get(), nullptr, kSchreibt, kvi::kFailed, aufruf));
    const auto ende = std::chrono::steady_clock::now();
    state.PauseTiming();
    state.counters["ms_" + std::to_string(++nummer)] = Ms(ende - anfang).count();
    state.counters["DB_MB_nach_" + std::to_string(nummer)] = DatenbankMb(buero.root);
    zurueck(buero.root);
    state.ResumeTiming();
  }
  const auto schliessen = std::chrono::steady_clock::now();
  buero.mask.reset();
  buero.db.reset();
  const auto oeffnen = std::chrono::steady_clock::now();
  buero.db = std::make_unique<CKVI_IsamKavi>(buero.root, KVI_DICTIONARY_DIR);
  state.counters["Schliessen_ms"] = Ms(oeffnen - schliessen).count();
  state.counters["Oeffnen_ms"] = Ms(std::chrono::steady_clock::now() - oeffnen).count();
  state.counters["DB_MB_neu_geoeffnet"] = DatenbankMb(buero.root);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kGross));
}

void NeueDatei(benchmark::State& state) {
  Gross100(
      state,
      [] {
        Gross("\\MELDUNG\\NEU.TXT", CREATE_NEW, GENERIC_WRITE);
        return kvi::kDone;
      },
      [](const std::filesystem::path& root) { std::filesystem::remove(root / "MELDUNG/NEU.TXT"); });
}

void Anhang(benchmark::State& state) {
  Gross100(
      state,
      [] {
        Gross("\\MELDUNG\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA);
        return kvi::kDone;
      },
      [](const std::filesystem::path& root) {
        std::filesystem::resize_file(root / "MELDUNG/BR.TXT", kSaetze * kSatz);
      });
}

BENCHMARK(EinSatz)->Iterations(kAufrufe)->Unit(benchmark::kMillisecond);
BENCHMARK(TausendSaetze)->Iterations(kAufrufe)->Unit(benchmark::kMillisecond);
BENCHMARK(TausendSaetzeOhneWache)->Iterations(kAufrufe)->Unit(benchmark::kMillisecond);
BENCHMARK(NeueDatei)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Anhang)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
