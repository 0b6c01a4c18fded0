// Cost of recalculating a GNotKG sheet by the number of its lines (50, 500, 5000): one instance
// whose value changed (every fee, escrow fee and percentage fee is priced anew and every line
// rewritten), and a sheet of many small instances whose middle one changed (the run covers one
// instance, the grand total walks the whole sheet). The cost per call should grow linearly with
// the lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "owl/owl.h"

namespace {

using namespace kosto_test;

Zeile Gebuehr(const char* code, const char* satz) {
  return Zeile("aGEBU0", "Gebühr").An(81, code).Rechts(91, 7, satz).An(104, "G").Betrag("0,00");
}

// The lines of one instance of about `zeilen` lines, with `wert` as its value.
Blatt EineInstanz(int zeilen, const char* wert) {
  Blatt blatt = {Zeile("_INST0", "Kaufvertrag"), WertZeile(wert)};
  const Blatt block = {Gebuehr("21100", "2,00").Marke(101),
                       Gebuehr("21200", "0,50").Marke(103).Marke(101),
                       BetragsZeile("aINDI0", "Entwurf", "0,00").Rechts(91, 7, "0,30"),
                       BetragsZeile("aHEBE1", "(Auszahlung 1.000,00 EUR vom 01.02.2024)", "0,00"),
                       BetragsZeile("aPOST0", "Post und Telekommunikation", "12,50")};
  while (static_cast<int>(blatt.size()) + static_cast<int>(block.size()) + 5 <= zeilen)
    blatt.insert(blatt.end(), block.begin(), block.end());
  for (const std::string& zeile :
       {std::string(Zeile("aPROZ0", "Zusatzgebühr").An(81, "PROZ1").Rechts(91, 7, "0,10")),
        std::string(BetragsZeile("aAUSL0", "Post und Telekommunikation", "0,00")),
        std::string(BetragsZeile("zWISU1", "Zwischensumme", "0,00")),
        std::string(BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. Nr. 32014 KV", "0,00")),
        std::string(BetragsZeile("eNDSU1", "Endsumme ", "0,00"))})
    blatt.push_back(zeile);
  return blatt;
}

Blatt VieleInstanzen(int zeilen) {
  Blatt blatt;
  while (static_cast<int>(blatt.size()) + 12 <= zeilen) {
    const Blatt instanz = EineInstanz(12, "30.000,00");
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
    if (kvi::KostenBlattRechnenGNOTKG(&maske, &feld, 19, 20, 20, geaendert, 1.0, "", "EUR") != 0)
      state.SkipWithError("recalculation failed");
  }
  state.SetComplexityN(liste.GetCount());
}

void EineInstanzGeaendert(benchmark::State& state) {
  Nachrechnen(state, EineInstanz(static_cast<int>(state.range(0)), "30.000,00"), 1);
}

void MittlereInstanzGeaendert(benchmark::State& state) {
  const Blatt blatt = VieleInstanzen(static_cast<int>(state.range(0)));
  // The value line of the instance in the middle (instances of 12 lines).
  Nachrechnen(state, blatt, static_cast<int>(blatt.size()) / 24 * 12 + 1);
}

BENCHMARK(EineInstanzGeaendert)->Arg(50)->Arg(500)->Arg(5000)->Complexity();
BENCHMARK(MittlereInstanzGeaendert)->Arg(50)->Arg(500)->Arg(5000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
