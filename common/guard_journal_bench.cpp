// Cost of the guard's journal: one guarded call that changes one field, on a mask whose list
// holds 10, 10 000 and 100 000 lines (benchmark arguments 10, 10000, 100000), committed and
// refused. The guard keeps only what the call changes, so the time per call should be the same at
// every size of the list (at 100 000 lines within 1,5 x of the time at 10).
#include <benchmark/benchmark.h>

#include <string>

#include "common/mask_function.h"
#include "maskwin3/maskwin3.h"
#include "winapi/guarded_call.h"

namespace {

constexpr kvi::Erklaerung kEinFeld{kvi::Nahme::Eingabe, "#2"};

void EinFeldGeaendert(benchmark::State& state, bool ablehnen) {
  const int zeilen = static_cast<int>(state.range(0));
  CKVI_Window eltern(nullptr, nullptr, "Eltern");
  eltern.AddField(1, FieldKind::MultiList);
  CKVI_Window mask(nullptr, &eltern, "Maske");
  mask.AddField(1, FieldKind::MultiList);
  mask.AddField(2, FieldKind::Double);
  for (CKVI_Window* m : {&eltern, &mask}) {
    auto* liste = dynamic_cast<TListBox*>(m->Field(1)->control.get());
    for (int i = 0; i < zeilen; ++i) {
      liste->AddString(("Zeile " + std::to_string(i)).c_str());
      if (i % 2 == 0) liste->SetSelIndexes(&i, 1, true);
    }
  }
  double wert = 0;
  for (auto _ : state) {
    kvi::AmEndeAblehnenSetzen(ablehnen);
    const int ergebnis = kvi::Guarded(&mask, nullptr, kEinFeld, kvi::kFailed, [&] {
      kvi::WriteDouble(&mask, 0, 2, wert += 1);
      return kvi::kDone;
    });
    kvi::AmEndeAblehnenSetzen(false);
    benchmark::DoNotOptimize(ergebnis);
  }
}

void Behalten(benchmark::State& state) {
  EinFeldGeaendert(state, false);
}
void Abgelehnt(benchmark::State& state) {
  EinFeldGeaendert(state, true);
}

BENCHMARK(Behalten)->Arg(10)->Arg(10000)->Arg(100000);
BENCHMARK(Abgelehnt)->Arg(10)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
