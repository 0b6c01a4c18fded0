// Cost of the association's contribution run in posting mode by the number of member files (100
// and 1,000, every member billed): the walk over the files, each member's client and additional
// data read, its line written into the serial-letter file, its file updated and its postings
// (invoice number, two account postings, receivable, fee-book entry, two journal lines) written
// in the run's one transaction. Every run starts from a fresh office (not timed). The time per
// member should stay about the same from size to size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bench_office.h"
#include "feecalc32/testing/contribution_run_office.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"
#include "winapi/paths.h"

namespace {

// An office of `mitglieder` member files, each with its client link, client and the two items of
// its additional data (the employees i modulo 20), and the run mask.
class Office : public kvi::testing::BenchOffice {
 public:
  explicit Office(int mitglieder)
      : BenchOffice("feecalc_torbel_bench_" + std::to_string(mitglieder), "Torbel") {
    kvi::testing::BeitragsMaske(Mask(), 25, "20.03.2026", "20.03.2026");
    std::string error;
    if (!isam::LoadFixture(Db()->Engine(), kvi::testing::BeitragsBuero(mitglieder, 20), &error))
      throw std::runtime_error(error);
    std::filesystem::create_directories(kvi::FileRoot() / "TORBEL");
  }
};

void Beitragslauf(benchmark::State& state) {
  const int mitglieder = static_cast<int>(state.range(0));
  const std::string argumente = kvi::testing::LaufArgumente();
  for (auto _ : state) {
    state.PauseTiming();
    auto office = std::make_unique<Office>(mitglieder);
    state.ResumeTiming();
    if (KaViKorAbrech_Torbel(office->Mask(), 0, argumente.c_str()) != 0)
      state.SkipWithError("the run failed");
    state.PauseTiming();
    office.reset();
    kvi::Journal::Instance().Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * mitglieder);
}

BENCHMARK(Beitragslauf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
