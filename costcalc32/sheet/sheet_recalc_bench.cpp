// Cost of recalculating a KostO sheet by the number of its lines (50, 500, 5000): one instance
// whose value changed (every fee is priced anew and every line rewritten), and a sheet of many
// small instances whose middle one changed (the run covers one instance, the grand total walks
// the whole sheet). The cost per call should grow linearly with the lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "costcalc32/sheet/sheet_recalc.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "owl/owl.h"

namespace {

using namespace kosto_test;

// The lines of one instance of about `zeilen` lines, with `wert` as its value.
Blatt EineInstanz(int zeilen, const char* wert) {
  Blatt blatt = {Zeile("_INST0", "Kaufvertrag"), WertZeile(wert)};
  const Blatt block = {GebuehrZeile("Beurkundung", "20,00", "10", "0,00"),
                       GebuehrZeile("Vollzug § 144 KostO", "5,00", "10", "0,00").Marke(103),
                       BetragsZeile("aINDI0", "Entwurf", "0,00").Satz("3,00", "10"),
                       BetragsZeile("aHEBE1", "(Auszahlung 1.000,00 EUR)", "0,00"),
                       BetragsZeile("aPOST0", "Post und Telekommunikation", "12,50")};
  while (static_cast<int>(blatt.size()) + static_cast<int>(block.size()) + 3 <= zeilen)
    blatt.insert(blatt.end(), block.begin(), block.end());
  for (const std::string& zeile :
       {std::string(BetragsZeile("zWISU1", "Zwischensumme", "0,00")),
        std::string(BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "0,00")),
        std::string(BetragsZeile("eNDSU1", "Endsumme ", "0,00"))})
    blatt.push_back(zeile);
  return blatt;
}

Blatt VieleInstanzen(int zeilen) {
  Blatt blatt;
  while (static_cast<int>(blatt.size()) + 10 <= zeilen) {
    const Blatt instanz = EineInstanz(10, "30.000,00");
    blatt.insert(blatt.end(), instanz.begin(), instanz.end());
  }
  blatt.push_back(BetragsZeile("gESAM1", "Gesamtsumme", "0,00"));
  return blatt;
}

// The value line `geaendert` changes between two values, and the instance is recalculated.
void Nachrechnen(benchmark::State& state, const Blatt& blatt, int geaendert) {
  CKVI_Window maske(nullptr, nullptr, "Kostenmaske");
  TListBox liste;
  for (const std::string& zeile : blatt) liste.AddString(zeile.c_str());
  TFELDINFO feld{};
  feld.control = &liste;
  const std::string werte[] = {WertZeile("30.000,00"), WertZeile("40.000,00")};
  int runde = 0;
  for (auto _ : state) {
    liste.DeleteString(geaendert);
    liste.InsertString(werte[++runde % 2].c_str(), geaendert);
    if (kvi::KostenBlattRechnen(&maske, &feld, 16, geaendert, 1.0, "EUR", "EUR") != 0)
      state.SkipWithError("recalculation failed");
  }
  state.SetComplexityN(liste.GetCount());
}

void EineInstanzGeaendert(benchmark::State& state) {
  Nachrechnen(state, EineInstanz(static_cast<int>(state.range(0)), "30.000,00"), 1);
}

void MittlereInstanzGeaendert(benchmark::State& state) {
  const Blatt blatt = VieleInstanzen(static_cast<int>(state.range(0)));
  // The value line of the instance in the middle (instances of 10 lines).
  Nachrechnen(state, blatt, static_cast<int>(blatt.size()) / 20 * 10 + 1);
}

BENCHMARK(EineInstanzGeaendert)->Arg(50)->Arg(500)->Arg(5000)->Complexity();
BENCHMARK(MittlereInstanzGeaendert)->Arg(50)->Arg(500)->Arg(5000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
