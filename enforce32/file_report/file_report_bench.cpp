// Cost of a whole file report walk (KaViZvStammLesen driven as the report mask drives it) by the
// number of files: 10^3, 10^4 and 10^5, every second file selected. Each file costs one read of
// the file master, its supplement, status symbol and archive record; the lines go to the report
// table in blocks of 109, one insert per block. It should grow linearly with the files.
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

void Aktenbericht(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  kvi::testing::RateBenchOffice office("BRD", 1, 0);
  CKVI_Window* mask = office.Mask();
  std::string akten = "table STAMM record STAMMBER\n";
  std::string konten = "table MAND3ZU1\n";
  for (int i = 1; i <= anzahl; ++i) {
    char zeile[160];
    std::snprintf(zeile, sizeof zeile,
                  "D_LFDNR=%d D_AZ=%06dAB/26 D_STA_TEXT57=Mandant%d D_STA_AZSTSYM=A\n", i, i, i);
    akten += zeile;
    if (i % 2) {
      std::snprintf(zeile, sizeof zeile, "D_ZU1_KTONR=%d D_ZAEHLERZ1=01 D_ZU1_BETRAG1=%d\n", i, i);
      konten += zeile;
    }
  }
  std::string error;
  if (!isam::LoadFixture(*mask->KVI_ReturnDatabasePointer(),
                         akten + konten + "table AZSTSYM\nD_AZSTSYM=A D_AZSTBEZ=aktiv\n", &error))
    throw std::runtime_error(error);
  mask->AddField(1, FieldKind::Long);
  mask->AddField(2, FieldKind::Text, 12);
  for (int f : {100, 112, 114, 115, 127}) mask->AddField(f, FieldKind::Long);
  mask->AddField(104, FieldKind::Date);
  for (int f = 105; f <= 111; ++f) mask->AddField(f, FieldKind::Text, 20);
  for (int f = 116; f <= 120; ++f) mask->AddField(f, FieldKind::Text, 4);
  for (int f : {121, 122}) mask->AddField(f, FieldKind::Double);
  for (int f = 123; f <= 126; ++f) mask->AddField(f, FieldKind::Text, 40);
  mask->AddTransferDefinition({"AKTE", "STAMM", "STAMMBER", {{1, "D_LFDNR"}, {2, "D_AZ"}}});
  mask->AddTransferDefinition({"KONTO", "MAND3ZU1", "MAND3ZS1", {}});
  kvi::WriteText(mask, 0, 119, "1");
  const char* args =
      "100,1,AKTE,,104,105,106,107,108,109,110,111,112,KONTO,114,115,116,117,118,119,120,121,"
      "122,123,124,125,126,127";
  for (auto _ : state) {
    kvi::WriteLong(mask, 0, 100, 0);
    kvi::WriteLong(mask, 0, 112, 0);
    kvi::WriteDate(mask, 0, 104, 46000);
    for (;;) {
      if (KaViZvStammLesen(mask, 0, args) != 0) throw std::runtime_error("Aktenbericht gestört");
      const int32_t ergebnis = kvi::ReadLong(mask, 0, 112);
      if (ergebnis == 2000) break;
      kvi::WriteLong(mask, 0, 100, 1);
    }
  }
  state.SetComplexityN(anzahl);
}

BENCHMARK(Aktenbericht)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
