// Cost of the allocation of two amounts over a claims account (KaViZvZURRECH) and of the
// interest of a list of interest lines (mode 12 of KaViZvComboFuelFunc) by the number of
// entries and lines: 10^2, 10^3 and 10^4. The allocation walks the account backwards and
// forwards once and reads each booking symbol once; the interest lines are computed one by one
// (fixed rate, and 5 points above a base-rate series of 180 entries, which each computation
// reads anew). Both should grow linearly with the entries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/interest/rate_bench_office.h"

namespace {

void Laden(CKVI_Window* mask, const std::string& fixture) {
  std::string error;
  if (!isam::LoadFixture(*mask->KVI_ReturnDatabasePointer(), fixture, &error))
    throw std::runtime_error(error);
}

void Zurechnung(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  kvi::testing::RateBenchOffice office("BRD", 6, 4);
  CKVI_Window* mask = office.Mask();
  std::string fixture =
      "table ZVSYM\nD_ZVKZFU=!!ZVKZ!! D_ZVKZ=a1 D_ZVKZKLASSE=1\n"
      "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=GK D_ZVKZKLASSE=0\n"
      "table MAND3 record MAND3INC\nD_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=1\n"
      "table MAND3\n";
  for (int i = 1; i <= anzahl; ++i) {
    char zeile[200];
    std::snprintf(zeile, sizeof zeile,
                  "D_KTONR=5 D_BELDAT=%02d.%02d.%d D_ZAEHLER=%d D_ZINSSYMB=%s D_BSTFRA2=10 "
                  "D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=B D_BUCHSTAT=1\n",
                  i % 28 + 1, i / 28 % 12 + 1, 1990 + i / 336, i, i % 3 ? "a1" : "GK");
    fixture += zeile;
  }
  Laden(mask, fixture);
  mask->AddField(1, FieldKind::Long);
  mask->AddField(2, FieldKind::Text, 8);
  mask->AddField(3, FieldKind::Text, 2);
  mask->AddField(4, FieldKind::Long);
  for (int f = 5; f <= 14; ++f) mask->AddField(f, FieldKind::Double);
  mask->AddField(15, FieldKind::Date);
  mask->AddField(16, FieldKind::Text, 1);
  mask->AddTransferDefinition({"KONTO", "MAND3", "MAND3SA", {{1, "D_KTONR"}}});
  mask->AddTransferDefinition({"SYM", "ZVSYM", "ZVSYMS", {{2, "D_ZVKZFU"}}});
  kvi::WriteLong(mask, 0, 1, 5);
  kvi::WriteText(mask, 0, 2, "!!ZVKZ!!");
  kvi::WriteText(mask, 0, 3, "01");
  kvi::WriteDate(mask, 0, 15, 65000);
  for (auto _ : state) {
    kvi::WriteDouble(mask, 0, 5, 5.0 * anzahl);
    kvi::WriteDouble(mask, 0, 6, 1e6);
    benchmark::DoNotOptimize(
        KaViZvZURRECH(mask, 0, "KONTO,SYM,3,4,5,6,7,8,9,10,11,12,13,14,15,16"));
  }
  state.SetComplexityN(anzahl);
}

// Lines of one year each, 15.03.2000 to 15.03.2001: rate 5-9, dates 12-21 and 23-32, the
// principal 34-45, the period 67 and the kind 69.
void Zinszeilen(benchmark::State& state, char art) {
  const int anzahl = static_cast<int>(state.range(0));
  kvi::testing::RateBenchOffice office("BRD", 6, 180);
  CKVI_Window* mask = office.Mask();
  mask->AddField(10, FieldKind::MultiList);
  mask->AddField(11, FieldKind::Text, 1);
  mask->AddField(12, FieldKind::Text, 1);
  kvi::WriteText(mask, 0, 11, "2");
  auto* liste = static_cast<TListBox*>(mask->Field(10)->control.get());
  std::string zeile(70, ' ');
  zeile.replace(5, 5, " 5,00");
  zeile.replace(12, 10, "15.03.2000");
  zeile.replace(23, 10, "15.03.2001");
  zeile.replace(34, 12, "     1000,00");
  zeile[67] = '1';
  zeile[69] = art;
  for (int i = 0; i < anzahl; ++i) liste->AddString(zeile.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(KaViZvComboFuelFunc(mask, 0, "12,10,11,12"));
  state.SetComplexityN(anzahl);
}

void FesterZins(benchmark::State& state) {
  Zinszeilen(state, 'N');
}

void Basiszins(benchmark::State& state) {
  Zinszeilen(state, 'Z');
}

BENCHMARK(Zurechnung)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FesterZins)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Basiszins)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
