// Cost of the proposed-invoice run (KaViKorTBLauf) over lists of 100, 1 000 and 10 000 proposed
// invoices, a tenth of them billed before and a tenth held: the list prepared (mode 7), the
// marked lines collected (mode 1), and each of them read into the mask (mode 0).
// The list is filled anew before every run (not timed); the time per proposed invoice should
// stay about the same from size to size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"

namespace {

// Line `i` of the proposed-invoice list: its three numbers, its texts and the two flags.
std::string Vorschlag(int i) {
  std::string zeile(199, ' ');
  char zahl[16];
  std::snprintf(zahl, sizeof zahl, "%12d", 1000 + i);
  zeile.replace(80, 12, zahl);
  zeile.replace(92, 12, zahl);
  zeile.replace(187, 12, zahl);
  const std::string text = "Vorschlagsrechnung " + std::to_string(i);
  zeile.replace(104, text.size(), text);
  if (i % 10 == 3) zeile[185] = '1';  // billed before: leaves the list
  if (i % 10 == 7) zeile[186] = '1';  // held: stays unmarked
  return zeile;
}

void Vorschlagslauf(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  CKVI_Window mask(nullptr, nullptr, "Vorschlagslauf");
  mask.AddField(1, FieldKind::MultiList);
  for (int f = 10; f <= 15; ++f) mask.AddField(f, FieldKind::Long);
  mask.AddField(30, FieldKind::Text, 100);
  mask.AddField(31, FieldKind::Text, 2);
  mask.AddField(32, FieldKind::Text, 2);
  TListBox& liste = *dynamic_cast<TListBox*>(mask.Field(1)->control.get());
  for (auto _ : state) {
    state.PauseTiming();
    liste.ClearList();
    for (int i = 0; i < anzahl; ++i) liste.AddString(Vorschlag(i).c_str());
    state.ResumeTiming();

    KaViKorTBLauf(&mask, 0, "7,1");
    // The clerk selects the marked lines (not timed).
    state.PauseTiming();
    for (int i = 0; i < liste.GetCount(); ++i)
      if (liste.Items()[static_cast<std::size_t>(i)][0] == 'X') liste.SetSelIndexes(&i, 1, true);
    state.ResumeTiming();
    KaViKorTBLauf(&mask, 0, "1,1,10,11");
    const int32_t gewaehlt = kvi::ReadLong(&mask, 0, 11);
    for (int32_t position = 0; position < gewaehlt; ++position) {
      kvi::WriteLong(&mask, 0, 12, position);
      KaViKorTBLauf(&mask, 0, "0,1,12,10,13,14,15,30,31,32");
    }
    if (gewaehlt != anzahl * 8 / 10) state.SkipWithError("wrong selection");
  }
  kvi::ReleaseCarried(kvi::ReadLong(&mask, 0, 10));
  state.SetItemsProcessed(state.iterations() * anzahl);
}

BENCHMARK(Vorschlagslauf)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
