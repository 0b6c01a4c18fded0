// Cost of a run of mode 1 of KaViZvFuBRFILEWRITE over one "NEGATI" file: 10^2, 10^3 and 10^4
// calls, each appending its record and rewriting the header's count: in NegativLauf each record
// of a reference date of its own (a mark each), in GeaenderterSaldo each of the same reference
// and date with a changed balance (one mark, moved each call). The file is never read or copied
// whole (a call reads only the bytes where its mark says the latest record of its reference and
// date stands), so the cost of a call (items per second) stays the same as the file grows.
// SatzBAnhang: mode 10, which appends its 'B' record in place, on a file of 0,25 MB and of 5 MB,
// each call a record of its own; the journal of an append keeps only the file's old length, so
// the cost of a call at 5 MB stays within 1,5 x of its cost at 0,25 MB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/interest/rate_bench_office.h"

namespace {

enum class Aendern { Stichtag, Saldo };

void Lauf(benchmark::State& state, Aendern aendern) {
  const int anzahl = static_cast<int>(state.range(0));
  kvi::testing::RateBenchOffice office("BRD", 12, 1);
  CKVI_Window* mask = office.Mask();
  mask->AddField(1, FieldKind::Text, 128);
  for (int f = 2; f <= 6; ++f) mask->AddField(f, FieldKind::Text, 13);
  for (int f = 7; f <= 11; ++f) mask->AddField(f, FieldKind::Double);
  mask->AddField(12, FieldKind::Date);
  kvi::WriteText(mask, 0, 1, "\\BR.TXT");
  kvi::WriteText(mask, 0, 2, "KOPF");
  kvi::WriteText(mask, 0, 3, "AB");
  kvi::WriteText(mask, 0, 4, "SCHULDNER");
  kvi::WriteText(mask, 0, 5, "X1");
  for (int f = 7; f <= 11; ++f) kvi::WriteDouble(mask, 0, f, 1.25 * f);
  kvi::WriteDate(mask, 0, 12, 40'000);
  const std::filesystem::path datei = kvi::CurrentSession().root / "BR.TXT";
  int lauf = 0;
  for (auto _ : state) {
    std::filesystem::remove(datei);
    // Each run a reference of its own, so that it finds no mark of an earlier run.
    char referenz[16];
    std::snprintf(referenz, sizeof referenz, "R%07d", ++lauf % 10'000'000);
    kvi::WriteText(mask, 0, 6, referenz);
    for (int i = 0; i < anzahl; ++i) {
      if (aendern == Aendern::Stichtag)
        kvi::WriteDate(mask, 0, 12, static_cast<unsigned short>(40'000 + i));
      else
        kvi::WriteDouble(mask, 0, 11, -0.01 * i);
      benchmark::DoNotOptimize(KaViZvFuBRFILEWRITE(mask, 0, "1,1,2,3,4,5,6,7,8,9,10,11,12"));
    }
  }
  state.SetItemsProcessed(state.iterations() * anzahl);
  state.SetComplexityN(anzahl);
}

void NegativLauf(benchmark::State& state) {
  Lauf(state, Aendern::Stichtag);
}

void GeaenderterSaldo(benchmark::State& state) {
  Lauf(state, Aendern::Saldo);
}

BENCHMARK(NegativLauf)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);
BENCHMARK(GeaenderterSaldo)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

// Mode 10 on a file of state.range(0) KB: 20 calls, then the file is cut back to its size (not
// timed).
void SatzBAnhang(benchmark::State& state) {
  constexpr int kAufrufe = 20;
  constexpr std::size_t kSatz = 252;  // 250 characters and CR LF
  kvi::testing::RateBenchOffice office("BRE", 12, 1);
  CKVI_Window* mask = office.Mask();
  mask->AddField(1, FieldKind::Text, 128);
  mask->AddField(2, FieldKind::Text, 170);
  mask->AddField(3, FieldKind::Text, 22);
  kvi::WriteText(mask, 0, 1, "\\MELDE.TXT");
  kvi::WriteText(mask, 0, 3, "ANHANG");
  const std::filesystem::path datei = kvi::CurrentSession().root / "MELDE.TXT";
  const std::size_t groesse = static_cast<std::size_t>(state.range(0)) * 1024 / kSatz * kSatz;
  {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    const std::string satz = "B" + std::string(kSatz - 3, ' ') + "\r\n";
    for (std::size_t n = 0; n < groesse; n += kSatz) aus << satz;
  }
  int nummer = 0;
  for (auto _ : state) {
    for (int i = 0; i < kAufrufe; ++i) {
      kvi::WriteText(mask, 0, 2, "Satz " + std::to_string(++nummer));
      benchmark::DoNotOptimize(KaViZvFuBRFILEWRITE(mask, 0, "10,1,2,3"));
    }
    state.PauseTiming();
    std::filesystem::resize_file(datei, groesse);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAufrufe);
}

BENCHMARK(SatzBAnhang)->Arg(256)->Arg(5120)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
