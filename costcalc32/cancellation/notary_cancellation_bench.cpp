// Cost of the notary cancellation (KaViKosStorno) by the size of the office: 10 and 100 invoices
// at a time in offices of 1 000 and 100 000 posted invoices (each with its posting, receivable,
// invoice-number entry and a billed single fee, spread over 100 accounts). Every step finds its
// records by key, so the time per invoice (items per second) should not fall with the office's
// size.
//
//   costcalc32_notary_cancellation_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "costcalc32/exports.h"
#include "sheetcore/bookkeeping/cancellation_bench_testing.h"

namespace {

using namespace kvi::testing;

// The notary's office: an invoice-number entry (RENO) per invoice, the gross amount 10 wide in
// the list, the date, file reference and mode of the mask in fields 70 to 72.
const Buchungsart kNotariat{"costcalc_storno_bench_",
                            10,
                            "NK001",
                            "D_NUMMER=14000 D_KTOBESON=SOLLSTELLUNG\n"
                            "D_NUMMER=80000 D_KTOBESON=\"HONORAR      19,0 %\"\n"
                            "D_NUMMER=17760 D_KTOBESON=\"UMSATZSTEUER 19,0 %\"\n",
                            70,
                            "RENO",
                            "RENO_N",
                            'N',
                            237,
                            false};

std::string Argumente() {
  std::vector<std::string> items(86);
  items[0] = "1";
  items[2] = "GB";
  const char* tabellen[] = {
      "MAND3",  "MAND3SA",  "1", "MAHN",    "MAHNSA",    "1", "RENO",     "RENO_N",     "0",
      "MAND4",  "MAND4SA",  "1", "GRUNDB",  "GRUNDBSA",  "0", "TODOJOUR", "TODOJOURSA", "1",
      "PKELE",  "PKEINZEL", "1", "PGEBUE",  "PGEINZEL",  "1", "RECHZUR",  "RECHZURSA",  "1",
      "RECHRK", "RECHRKSA", "1", "REISEKO", "REISEKOSA", "0"};
  int item = 3;
  for (const char* t : tabellen) items[item++] = t;
  items[67] = "STAMM";
  items[68] = "STAMMSA";
  items[69] = "2";
  for (int i = 70; i <= 84; ++i) items[i] = std::to_string(i);
  items[85] = "S";
  std::string args;
  for (std::size_t i = 0; i < items.size(); ++i) args += (i ? "," : "") + items[i];
  return args;
}

void Stornieren(benchmark::State& state) {
  StornoBenchLauf(state, kNotariat, KaViKosStorno, Argumente());
}

BENCHMARK(Stornieren)
    ->ArgsProduct({{1000, 100000}, {10, 100}})
    ->Iterations(kBenchRunden)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
