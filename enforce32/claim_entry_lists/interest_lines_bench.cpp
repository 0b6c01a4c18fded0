// What a clerk waits for when the interest of a claims list is computed (mode 12 of
// KaViZvComboFuelFunc): lists of 10, 100 and 1,000 interest lines on the base rate ("BRD" plus
// 5 points, actual days, two years each), over a rate series of 50 yearly and of 800 monthly
// entries. A list reads the series once, whole, in one read snapshot (each entry is checked
// against the one before it, also beyond the periods) and computes every line on it, so the
// time per line should fall from list to list towards the computation of a line alone, and the
// length of the series should weigh on the list once, not on every line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "sheetcore/interest/rate_bench_office.h"

namespace {

constexpr int kListe = 10;
constexpr int kMethode = 30;
constexpr int kLeer = 31;

// An interest line: rate 5-9, start 12-21, end 23-32, principal 34-45, period 67, kind 69.
std::string Zinszeile(int i) {
  std::string zeile(150, ' ');
  auto setzen = [&](int spalte, const std::string& text) {
    zeile.replace(spalte, text.size(), text);
  };
  char von[16], bis[16], kapital[16];
  std::snprintf(von, sizeof von, "%02d.%02d.2003", i % 28 + 1, i % 12 + 1);
  std::snprintf(bis, sizeof bis, "%02d.%02d.2005", i % 28 + 1, i % 12 + 1);
  std::snprintf(kapital, sizeof kapital, "%9d,00", 1000 + i);
  setzen(5, " 5,00");
  setzen(12, von);
  setzen(23, bis);
  setzen(34, kapital);
  setzen(67, "1");
  setzen(69, "Z");
  return zeile;
}

void Zinsliste(benchmark::State& state, int months, int count) {
  const int zeilen = static_cast<int>(state.range(0));
  kvi::testing::RateBenchOffice office("BRD", months, count);
  CKVI_Window* mask = office.Mask();
  mask->AddField(kListe, FieldKind::MultiList);
  mask->AddField(kMethode, FieldKind::Text, 1);
  mask->AddField(kLeer, FieldKind::Text, 40);
  kvi::WriteText(mask, 0, kMethode, "2");
  TListBox& liste = *static_cast<TListBox*>(mask->Field(kListe)->control.get());
  std::vector<std::string> neu;
  for (int i = 0; i < zeilen; ++i) neu.push_back(Zinszeile(i));
  for (auto _ : state) {
    state.PauseTiming();
    liste.ClearList();
    for (const std::string& z : neu) liste.AddString(z.c_str());
    state.ResumeTiming();
    if (KaViZvComboFuelFunc(mask, 0, "12,10,30,31") != 0) state.SkipWithError("mode 12 failed");
  }
  if (liste.Items()[0].substr(47, 12).find_first_not_of(' ') == std::string::npos)
    state.SkipWithError("no interest written");
  state.SetItemsProcessed(state.iterations() * zeilen);
}

void Reihe50(benchmark::State& state) {
  Zinsliste(state, 12, 50);  // yearly, 1960 to 2009
}

void Reihe800(benchmark::State& state) {
  Zinsliste(state, 1, 800);  // monthly, 1960 to 2026
}

BENCHMARK(Reihe50)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Reihe800)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
