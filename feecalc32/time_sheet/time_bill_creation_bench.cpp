// Cost of creating a time bill from 10, 100 and 1 000 selected entries (KaViKorTimeSheet mode 3
// sub-mode 4): the new bill, the adjustment of the entries to the net fee share, each entry billed
// into the bill, the split by sales user and owner and the statistics movements of every entry.
// The entries belong to four owners, each its own sales user or another one. Between two runs
// the entries are recorded anew (not timed), so that every run bills open entries; the time per
// entry (items per second) is the figure.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_numbers.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bench_office.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "winapi/journal.h"

namespace {

constexpr int kBenutzer = 4;

std::string Rechts(const std::string& text, std::size_t breite) {
  return std::string(breite > text.size() ? breite - text.size() : 0, ' ') + text;
}

// The list line of entry `nummer` (the time-sheet entry line): number, owner, sales user, date,
// rate, recorded and adjusted amount, recorded and adjusted units.
std::string EintragsZeile(int nummer, int eigner, int umsatz) {
  std::string z = Rechts(std::to_string(nummer), 12) + Rechts(std::to_string(eigner), 12) +
                  Rechts(std::to_string(umsatz), 12) + "10.02.2026" + Rechts("150,00", 15) +
                  Rechts("75,00", 15) + Rechts("75,00", 15) + Rechts("30,00", 10) +
                  Rechts("1,00", 10);
  z.resize(130, ' ');
  return z;
}

// The time-billing mask on an office of users 1 to 4 and `eintraege` open entries.
class Office : public kvi::testing::BenchOffice {
 public:
  explicit Office(int eintraege)
      : BenchOffice("feecalc_timebill_bench_" + std::to_string(eintraege), "Zeitabrechnung"),
        eintraege_(eintraege) {
    CKVI_Window* m = Mask();
    for (int f : {4, 6, 7, 9, 11}) m->AddField(f, FieldKind::Long);
    for (int f : {8, 10, 13}) m->AddField(f, FieldKind::Text, 60);
    for (int f : {12, 15}) m->AddField(f, FieldKind::Double);
    m->AddField(14, FieldKind::List);
    m->AddField(28, FieldKind::Date);
    kvi::WriteDate(m, 0, 28, KVI_Datum().KVI_DateToJulian(14, 3, 2026));
    std::string fixture = "table USER\n";
    for (int u = 1; u <= kBenutzer; ++u)
      fixture += "D_US_AUTO=" + std::to_string(u) + " D_US_KOSTST=K000" + std::to_string(u) + "\n";
    fixture += "table TBTBILL\nD_TBTB_AUTO=1 D_TBTB_STATUS=0\ntable TBSTASHE\n";
    // The recorded time of February and of the year, from which the entries move.
    for (const char* monat : {"02", "00"})
      for (int u = 1; u <= kBenutzer; ++u)
        fixture += std::string("D_TBSS_MONAT=") + monat +
                   " D_TBSS_JAHR=2026 D_TBSS_USER=" + std::to_string(u) +
                   " D_TBSS_KENN=U D_TBSS_TIMESH_UOWN=100000000 D_TBSS_TIMESH_UKUM=100000000\n";
    std::string error;
    if (!isam::LoadFixture(Db()->Engine(), fixture, &error)) throw std::runtime_error(error);
  }

  // Records the entries anew (open, 75,00 each) and selects them in the mask.
  void Erfassen() {
    CKVI_Window* m = Mask();
    kvi::Record satz(m, "TBSHEET", "TBSHEETSA", 0);
    std::vector<int32_t> nummern;
    TListBox& liste = *kvi::FieldInfo(m, 0, 14).List();
    liste.ClearList();
    m->KVI_StartTransaction();
    for (int i = 0; i < eintraege_; ++i) {
      const int eigner = 1 + i % kBenutzer;
      const int umsatz = i % 2 ? eigner : 1 + (i + 1) % kBenutzer;
      // An open entry: every integer field 0, none of them four blanks (an entry whose time bill
      // reads as a number would count as billed).
      satz.Clear();
      satz.ZeroIntegerFields();
      satz.SetLong(0, 0);
      satz.SetLong(16, eigner);
      satz.SetLong(20, umsatz);
      if (satz.Insert() != 0) throw std::runtime_error("TBSHEET");
      const int32_t nummer = satz.Long(0);
      nummern.push_back(nummer);
      liste.AddString(EintragsZeile(nummer, eigner, umsatz).c_str());
    }
    m->KVI_EndTransaction();
    kvi::RecordNumbers(m, 0, 6, 7).Replace(std::move(nummern));
    kvi::WriteLong(m, 0, 4, 1);
    kvi::WriteText(m, 0, 8, "0000042/26");
    kvi::WriteText(m, 0, 10, "Beratung Februar");
    kvi::WriteDouble(m, 0, 12, 60.0 * eintraege_);
    kvi::WriteText(m, 0, 13, "nach RVG");
    kvi::WriteDouble(m, 0, 15, 75.0 * eintraege_);
  }

 private:
  int eintraege_;
};

constexpr const char* kErstellen =
    "3,TBTBILL,TBTBILLSA,0,4,4,6,7,8,9,10,11,12,13,14,15,TBSHEET,TBSHEETSA,0,TBTBILSP,TBTBILSPSA,"
    "0,TBBILSP2,TBBILSP2SA,0,TBSTASHE,TBSTASHESA,3,28";

void ZeitRechnungErstellen(benchmark::State& state) {
  const int eintraege = static_cast<int>(state.range(0));
  Office office(eintraege);
  for (auto _ : state) {
    state.PauseTiming();
    office.Erfassen();
    kvi::Journal::Instance().Clear();
    state.ResumeTiming();
    if (KaViKorTimeSheet(office.Mask(), 0, kErstellen) != 0 ||
        !kvi::Journal::Instance().Entries().empty()) {
      state.SkipWithError(kvi::Journal::Instance().Lines().empty()
                              ? "failed"
                              : kvi::Journal::Instance().Lines()[0].c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * eintraege);
}

BENCHMARK(ZeitRechnungErstellen)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
