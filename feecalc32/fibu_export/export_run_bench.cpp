// Cost of the monthly export to the financial bookkeeping by the number of transfer rows of the
// month (1,000, 10,000, 100,000, in 50 groups): the walk over the rows, the posting records
// written into the file beside its target, each row marked in one transaction, the sum records
// and the file put in place. Between two runs the month is taken back (not timed), so that every
// run exports every row. The time per row should stay about the same from size to size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bench_office.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "winapi/journal.h"

namespace {

// An office database whose transfer table holds `zeilen` rows of client 0123 in March 2005.
class Office : public kvi::testing::BenchOffice {
 public:
  explicit Office(int zeilen)
      : BenchOffice("feecalc_fibu_bench_" + std::to_string(zeilen), "FIBU"), mask_(Mask()) {
    Felder();
    Zeilen(zeilen);
  }

 private:
  void Felder() {
    mask_->AddField(1, FieldKind::Text, 45);
    mask_->AddField(2, FieldKind::Text, 4);
    mask_->AddField(3, FieldKind::Text, 2);
    mask_->AddField(4, FieldKind::Text, 2);
    for (int feld : {8, 9, 10}) mask_->AddField(feld, FieldKind::Text, 5);
    mask_->AddField(11, FieldKind::Long);
    kvi::WriteText(mask_, 0, 1, "C:\\EXPORT");
    kvi::WriteText(mask_, 0, 2, "0123");
    kvi::WriteText(mask_, 0, 3, "03");
    kvi::WriteText(mask_, 0, 4, "05");
    kvi::WriteText(mask_, 0, 8, "01200");
    kvi::WriteText(mask_, 0, 9, "01776");
  }

  void Zeilen(int zeilen) {
    const int laenge = mask_->KVI_GetRecordLng("FBGRI", "FBGRISA");
    std::string satz(laenge, ' ');
    std::string key(16, '\0');
    mask_->KVI_StartTransaction();
    for (int i = 0; i < zeilen; ++i) {
      std::memset(satz.data(), ' ', satz.size());
      std::memset(satz.data(), 0, 4);  // a new row number
      char text[64];
      std::snprintf(text, sizeof text, "05030123%010d08400%02d0305%02d0305%09d", (i % 9000) * 100,
                    1 + i % 28, 1 + i % 28, i);
      std::memcpy(satz.data() + 4, text, std::strlen(text));
      const double betraege[3] = {100.0 + i % 7, 19.0, 0.0};
      std::memcpy(satz.data() + 48, betraege, sizeof betraege);
      std::snprintf(text, sizeof text, "G%04d0", i % 50);
      std::memcpy(satz.data() + 72, text, 6);  // group key and the mark '0'
      std::memcpy(satz.data() + 128, "Rechnung", 8);
      int n = laenge;
      mask_->KVI_isamkavi(ISAM_INSERT, "", "FBGRI", satz.data(), &n, key.data(), 0);
    }
    mask_->KVI_EndTransaction();
  }

  CKVI_Window* mask_;
};

void Export(benchmark::State& state) {
  const int zeilen = static_cast<int>(state.range(0));
  Office office(zeilen);
  for (auto _ : state) {
    if (KaViKorU_Fibu(office.Mask(), 0, "7,1,2,3,4,FBGRI,FBGRISA,1,8,9,10,11") != 0)
      state.SkipWithError("the export failed");
    state.PauseTiming();
    KaViKorU_Fibu(office.Mask(), 0, "8,2,3,4,FBGRI,FBGRISA,1,11");
    kvi::Journal::Instance().Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * zeilen);
}

BENCHMARK(Export)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
