// Cost of the cancellation run (KaViKorStorno) by the size of the office: 10 and 100 invoices at a
// time in offices of 1 000 and 100 000 posted invoices (each with its posting, receivable,
// revenue entry and a billed single fee, spread over 100 accounts). Every step finds its records
// by key, so the time per invoice (items per second) should not fall with the office's size.
//
//   feecalc32_cancellation_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "sheetcore/bookkeeping/cancellation_bench_testing.h"

namespace {

using namespace kvi::testing;

// The lawyer's office: a revenue entry (HONO) per invoice, the date, file reference and mode of
// the mask in fields 67 to 69.
const Buchungsart kKanzlei{"feecalc_storno_bench_",
                           12,
                           "RE001",
                           "D_NUMMER=14000 D_KTOBESON=SOLLSTELLUNG\n"
                           "D_NUMMER=80000 D_KTOBESON=\"HONORAR      19,0 %\"\n"
                           "D_NUMMER=17760 D_KTOBESON=\"UMSATZSTEUER 19,0 %\"\n"
                           "D_NUMMER=17730 D_KTOBESON=\"UMSATZSTEUER  3,0 %\"\n",
                           67,
                           "HONO",
                           "HONO_E",
                           'E',
                           253,
                           true};

std::string Argumente() {
  std::vector<std::string> items(87);
  items[0] = "1";
  items[2] = "GB";
  const char* tabellen[] = {
      "MAND3",   "MAND3SA",   "1", "MAHN",   "MAHNSA",   "1", "HONO",     "HONO_E",     "0",
      "MAND4",   "MAND4SA",   "1", "GRUNDB", "GRUNDBSA", "0", "TODOJOUR", "TODOJOURSA", "1",
      "PKELE",   "PKEINZEL",  "1", "PGEBUE", "PGEINZEL", "1", "RECHZUR",  "RECHZURSA",  "1",
      "MAHNZUR", "MAHNZURSA", "0", "RECHRK", "RECHRKSA", "1", "REISEKO",  "REISEKOSA",  "0"};
  int item = 3;
  for (const char* t : tabellen) items[item++] = t;
  items[64] = "STAMM";
  items[65] = "STAMMSA";
  items[66] = "2";
  for (int i = 67; i <= 86; ++i) items[i] = std::to_string(i);
  items[83] = "S";
  items[84] = "0";
  std::string args;
  for (std::size_t i = 0; i < items.size(); ++i) args += (i ? "," : "") + items[i];
  return args;
}

void Stornieren(benchmark::State& state) {
  StornoBenchLauf(state, kKanzlei, KaViKorStorno, Argumente());
}

BENCHMARK(Stornieren)
    ->ArgsProduct({{1000, 100000}, {10, 100}})
    ->Iterations(kBenchRunden)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
