// Cost of recalculating one instance of a lawyer's cost sheet by the number of its rows
// (50, 500, 5000): after an expense was changed (the fees stand, the totals are rewritten) and
// after the matter value was changed (every fee of the instance is priced anew).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "feecalc32/testing/bench_office.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "owl/owl.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace {

// An office database with the test catalogue, below a temporary folder.
class Office : public kvi::testing::BenchOffice {
 public:
  Office() : BenchOffice("feecalc_recalc_bench", "Kostenblatt") {
    const std::filesystem::path testdata =
        std::filesystem::path(KVI_SOURCE_DIR) / "feecalc32" / "testing";
    std::string error;
    for (const char* fixture : {"fee_catalogue.fixture", "cost_sheet.fixture"})
      if (!isam::LoadFixtureFile(Db()->Engine(), testdata / fixture, &error))
        throw std::runtime_error(error);
  }
};

std::string Line(const char* code, double amount, const char* art, const char* text) {
  kvi::KostenBlattZeile line;
  line.FeldSetzen(kvi::kSpalteText, text);
  kvi::KostenBlattZeileBilden(line, amount, code, "0", art, "EUR", 0);
  return line.c_str();
}

std::string Fee(const char* code, int rate) {
  kvi::KostenBlattZeile line(Line("aGEBU", 0, "BETRAG", "Gebühr § 31 BRAGO"));
  line.FeldSetzen(kvi::kSpalteGebuehrCode, code);
  line.ZahlSetzen(kvi::kSpalteSatzZaehler, rate);
  line.FeldSetzen(kvi::kSpalteSatzNenner, "10");
  line.ZeichenSetzen(kvi::kSpalteArt.start, 'E');
  return line.c_str();
}

std::string Value(double value) {
  kvi::KostenBlattZeile line(Line("_WERT", value, "WERT", "Gegenstandswert"));
  line.ZeichenSetzen(kvi::kSpalteArt.start, 'E');
  return line.c_str();
}

// A BRAGO instance in EUR of about `rows` rows: fees, increases, individual fees and expenses
// under one value, then flat rate, sub-total, VAT, end sum and grand total.
std::vector<std::string> Sheet(int rows) {
  std::vector<std::string> sheet = {Line("_INST", 0, "LEER", "Instanz"), Value(5000)};
  kvi::KostenBlattZeile increase(Line("aERHO", 0, "BETRAG", " Erhöhungsgebühr gem. § 6 BRAGO"));
  increase.FeldSetzen(kvi::kSpalteWeitereMandanten, "2");
  increase.ZahlSetzen(kvi::kSpalteErhoehungSatz, 3);
  increase.FeldSetzen(kvi::kSpalteErhoehungNenner, "10");
  kvi::KostenBlattZeile individual(Line("aINDI", 0, "BETRAG", "Gebühr § 118 BRAGO"));
  individual.ZahlSetzen(kvi::kSpalteSatzZaehler, 7.5);
  individual.FeldSetzen(kvi::kSpalteSatzNenner, "10");
  const std::vector<std::string> block = {Fee("PROZ1", 10), increase.c_str(), Fee("VERH1", 10),
                                          individual.c_str(),
                                          Line("aPOST", 12.5, "BETRAG", "Porto")};
  while (static_cast<int>(sheet.size()) < rows - 11)
    for (const std::string& line : block) sheet.push_back(line);
  for (const std::string& line : {
           Line("aAUSL", 0, "BETRAG", "Pauschale § 26 BRAGO"),
           Line("ZWISU", 0, "LINE1", ""),
           Line("zWISU", 0, "BETRAG", "Zwischensumme"),
           Line("pMWST", 0, "BETRAG", "16,00 % Umsatzsteuer gem. § 25 II BRAGO"),
           Line("ENDSU", 0, "LINE1", ""),
           Line("eNDSU", 0, "BETRAG", "Endsumme "),
           Line("ENDSU", 0, "LINE2", ""),
           Line("GESAM", 0, "LEER", ""),
           Line("gESAM", 0, "BETRAG", "Gesamtsumme"),
           Line("GESAM", 0, "LINE2", ""),
       })
    sheet.push_back(line);
  return sheet;
}

int Recalculate(CKVI_Window* mask, TListBox& list, int row) {
  TFELDINFO info{};
  info.control = &list;
  char mit[] = "0", ohne[] = "0", art[] = "E", waehrung[] = "EUR";
  return KostenBlattRechnenAnwalt({mask, &info, 16, 15, 20, row, 1.0, mit, art, ohne, waehrung});
}

// The user changes row `changed` (to `first` and `second` in turn) and the instance is
// recalculated from it.
void Recalculation(benchmark::State& state, int changed, const std::string& first,
                   const std::string& second) {
  Office office;
  TListBox list;
  for (const std::string& line : Sheet(static_cast<int>(state.range(0))))
    list.AddString(line.c_str());
  Recalculate(office.Mask(), list, 1);
  bool toggle = false;
  for (auto _ : state) {
    toggle = !toggle;
    list.DeleteString(changed);
    list.InsertString((toggle ? second : first).c_str(), changed);
    if (Recalculate(office.Mask(), list, changed) != 0) state.SkipWithError("recalculation failed");
  }
  state.SetComplexityN(list.GetCount());
}

void ExpenseChanged(benchmark::State& state) {
  Recalculation(state, 6, Line("aPOST", 12.5, "BETRAG", "Porto"),
                Line("aPOST", 17.5, "BETRAG", "Porto"));
}

void ValueChanged(benchmark::State& state) {
  Recalculation(state, 1, Value(5000), Value(6000));
}

BENCHMARK(ExpenseChanged)->Arg(50)->Arg(500)->Arg(5000)->Complexity();
BENCHMARK(ValueChanged)->Arg(50)->Arg(500)->Arg(5000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
