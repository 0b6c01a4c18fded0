// Cost of the settlement with the client (KaViZvAbrechnMand, mode 2) by the number of entries of
// the account: 10^2, 10^3 and 10^4, every tenth an offset invoice with its receivable and its
// revenue entry. One walk of the account; each booking symbol is read once and each invoice by
// its key, so the cost should grow linearly with the entries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "history32/history32.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "sheetcore/interest/rate_bench_office.h"

namespace {

// Fills the mask's database from the fixture text. A text that does not load throws, so that no
// time is ever measured on missing records.
void Laden(CKVI_Window* mask, const std::string& fixture) {
  std::string error;
  if (!isam::LoadFixture(*mask->KVI_ReturnDatabasePointer(), fixture, &error))
    throw std::runtime_error(error);
}

void Abrechnung(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  kvi::testing::RateBenchOffice office("BRD", 6, 1);
  CKVI_Window* mask = office.Mask();
  // The account table comes last because the loop appends its entries straight to this text.
  // Receivables and revenue entries are gathered apart, since a row belongs to the table named
  // before it.
  std::string fixture =
      "table BUERO\nD_OF_KO_WAEHRUNG=DM\n"
      "table ZVSYM\nD_ZVKZFU=!!ZVKZ!! D_ZVKZ=ko D_ZVKZKLASSE=0 D_ZVKZBEZ1=Kosten\n"
      "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=z3 D_ZVKZKLASSE=3 D_ZVKZBEZ1=Zinsen\n"
      "table MAND3 record MAND3INC\nD_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=1\n"
      "table MAND3\n";
  std::string rechnungen = "table MAHN\n", honorare = "table HONO\n";
  for (int i = 1; i <= anzahl; ++i) {
    char datum[16], zeile[300];
    // Gives each entry a valid day of its own in ascending order: the day stays within 1 to 28,
    // the month moves on every 28 entries and the year every 336. Entry 335 falls on 28.12.1990,
    // entry 336 on 01.01.1991.
    std::snprintf(datum, sizeof datum, "%02d.%02d.%d", i % 28 + 1, i / 28 % 12 + 1, 1990 + i / 336);
    if (i % 10 == 0) {
      char nummer[16];
      // The same number goes into the offset entry, the receivable and the revenue entry, which is
      // how the settlement finds them; entry 10 gets 0000010/24.
      std::snprintf(nummer, sizeof nummer, "%07d/24", i);
      std::snprintf(zeile, sizeof zeile,
                    "D_KTONR=5 D_BELDAT=%s D_ZAEHLER=%d D_BUCHSYMB=RMZ D_BUCHSTAT=1 D_BUCHSTO=N "
                    "D_TEXT=\"Rechnung %s\" D_BRECHNR=%s D_BSTFRA2=116 D_USTSATZ=1600\n",
                    datum, i, nummer, nummer);
      rechnungen += std::string("D_REJAHR=24 D_RECHNR=") + nummer + " D_OFFBTR=20 D_MAUSTSA=1600\n";
      honorare += std::string("D_EART=E D_ERECHNR=") + nummer + " D_ENETTO2=100\n";
    } else {
      std::snprintf(zeile, sizeof zeile,
                    "D_KTONR=5 D_BELDAT=%s D_ZAEHLER=%d D_ZINSSYMB=%s D_BSTFRA2=100 "
                    "D_USTSATZ=1600 D_HONGEBMA2=100 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=B "
                    "D_BETKONTO=1\n",
                    datum, i, i % 3 ? "ko" : "z3");
    }
    fixture += zeile;
  }
  Laden(mask, fixture + rechnungen + honorare);
  mask->AddField(1, FieldKind::Long);
  mask->AddField(2, FieldKind::Text, 8);
  mask->AddField(3, FieldKind::Text, 3);
  mask->AddField(4, FieldKind::Long);
  for (int f = 5; f <= 11; ++f) mask->AddField(f, FieldKind::Double);
  mask->AddField(12, FieldKind::Text, 15);
  mask->AddField(13, FieldKind::Double);
  mask->AddField(15, FieldKind::Long);
  mask->AddField(16, FieldKind::Text, 4);
  // Field 1 supplies the account number, so the 5 written there below must match D_KTONR in the
  // rows.
  mask->AddTransferDefinition({"KONTO", "MAND3", "MAND3SA", {{1, "D_KTONR"}}});
  mask->AddTransferDefinition({"SYM", "ZVSYM", "ZVSYMS", {{2, "D_ZVKZFU"}}});
  kvi::WriteLong(mask, 0, 1, 5);
  kvi::WriteText(mask, 0, 2, "!!ZVKZ!!");
  kvi::WriteText(mask, 0, 3, "01");
  kvi::WriteLong(mask, 0, 4, 1);
  kvi::WriteDouble(mask, 0, 13, 16);
  // The books are in DM, so printing in EUR includes the conversion of the amounts in the measured
  // time.
  kvi::WriteText(mask, 0, 16, "EUR");
  for (auto _ : state) {
    // Each pass writes into a new view, so tables do not pile up. Its handle must be in field 15
    // before the call and is released while the view still exists.
    TDocView view;
    const int32_t handle = kvi::CarryRef(&view);
    kvi::WriteLong(mask, 0, 15, handle);
    // The literal 2 is the mode, and the empty item 14 leaves cost-fixing decisions in.
    if (KaViZvAbrechnMand(mask, 0, "KONTO,SYM,3,4,5,6,7,8,9,10,11,2,12,13,,15,16") != 0)
      state.SkipWithError("Abrechnung fehlgeschlagen");
    kvi::ReleaseCarried(handle);
  }
  state.SetComplexityN(anzahl);
}

}  // namespace

BENCHMARK(Abrechnung)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
