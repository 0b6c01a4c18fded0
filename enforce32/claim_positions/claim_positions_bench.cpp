// What a clerk waits for in the dunning run (KaViZvDTAMB, called from state 1000 until it
// answers 2000): files of 10, 100 and 999 claims (999 is the most a run takes), each claim a
// line of the claim list with its remaining amount in the claim-balance block, its long
// designation in the claims account and one interest entry whose rate, kind and period come from
// the claims account ('W'), so that every call reads the account by key. The list is filled anew
// before each run (not timed). The time per claim should stay about the same from size to size:
// each call hands out one position and reads only the records of that position.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/mask_function.h"
#include "enforce32/attachment/claim_blocks.h"
#include "enforce32/exports.h"
#include "enforce32/testing/claim_list.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/dates.h"
#include "officecore3/officecore3.h"
#include "sheetcore/interest/rate_bench_office.h"

namespace {

using kvi::testing::Forderung;

constexpr int32_t kKonto = 7;

// Item n is field n + 1.
std::string Args() {
  std::string args;
  for (int item = 0; item <= 26; ++item) args += (item ? "," : "") + std::to_string(item + 1);
  return args;
}

bool Ganzzahl(int item) {
  return item == 1 || item == 14 || item == 21 || item == 22 || (item >= 23 && item <= 25);
}

unsigned short Tag(const char* text) {
  unsigned short day = KVI_NO_DATE;
  StringToJulianDate(text, &day);
  return day;
}

// The date of claim i (0-based): one a day from 01.01.2020 on.
std::string Datum(int i) {
  char text[16];
  JulianDateToString(text, 10, static_cast<unsigned short>(Tag("01.01.2020") + i));
  return text;
}

void Mahnlauf(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  kvi::testing::RateBenchOffice office("BRD", 6, 4);
  CKVI_Window* mask = office.Mask();
  std::string konto = "table MAND3 record MAND3FOR\n", zinsen = "table MAND3\n";
  for (int i = 0; i < anzahl; ++i) {
    char zeile[200];
    std::snprintf(zeile, sizeof zeile,
                  "D_KTONR=%d D_BELDAT=%s D_ZAEHLER=%d D_FORDKESA=F "
                  "D_FORDBEZLANG=\"Miete Wohnung Lindenstr. 4, Monat %d\"\n",
                  kKonto, Datum(i).c_str(), 2 * i + 1, i + 1);
    konto += zeile;
    std::snprintf(zeile, sizeof zeile,
                  "D_KTONR=%d D_BELDAT=%s D_ZAEHLER=%d D_FORDKESA=Z D_ZUORDNUNG=%d D_TEXT=m2 "
                  "D_USTSATZ=450\n",
                  kKonto, Datum(i + 1).c_str(), 2 * i + 2, 2 * i + 1);
    zinsen += zeile;
  }
  std::string error;
  if (!isam::LoadFixture(*mask->KVI_ReturnDatabasePointer(), konto + zinsen, &error))
    throw std::runtime_error(error);
  mask->AddField(1, FieldKind::List);
  for (int item = 1; item <= 26; ++item)
    mask->AddField(item + 1, Ganzzahl(item) ? FieldKind::Long : FieldKind::Text);
  kvi::FieldInfo info(mask, 0, 1);
  TListBox& liste = *info.List();
  const std::string args = Args();

  int aufrufe = 0;
  for (auto _ : state) {
    state.PauseTiming();
    liste.ClearList();
    CKVI_FORD_MB ford;
    CKVI_ZINS_MB zins;
    for (int i = 0; i < anzahl; ++i) {
      const auto lfdNr = static_cast<uint16_t>(2 * i + 1);
      const std::string datum = Datum(i);
      Forderung f{"17", "Miete", datum, datum, "500,00", lfdNr, " 5,00", 'Z', 'W'};
      liste.AddString(kvi::testing::Zeile(f).c_str());
      ford.eintraege.push_back({lfdNr, Tag(datum.c_str()), Tag(datum.c_str()), 500});
      zins.eintraege.push_back(
          {static_cast<uint16_t>(lfdNr + 1), 500, Tag(Datum(i + 1).c_str()), 0, lfdNr});
    }
    kvi::WriteLong(mask, 0, 24, kKonto);
    kvi::WriteLong(mask, 0, 25, kvi::Carry(std::move(ford)));
    kvi::WriteLong(mask, 0, 26, kvi::Carry(std::move(zins)));
    state.ResumeTiming();

    int32_t status = 1000;
    aufrufe = 0;
    while (status != 2000 && aufrufe <= 4 * anzahl + 10) {
      kvi::WriteLong(mask, 0, 2, status);
      if (KaViZvDTAMB(mask, 0, args.c_str()) != 0) {
        state.SkipWithError("the run failed");
        break;
      }
      status = kvi::ReadLong(mask, 0, 2);
      ++aufrufe;
    }
    if (status != 2000) state.SkipWithError("the run did not end");
  }
  state.counters["calls"] = aufrufe;
  state.SetItemsProcessed(state.iterations() * anzahl);
}

BENCHMARK(Mahnlauf)->Arg(10)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
