// Cost of the notary cancellation (KaViKosStorno) by the size of the office: 10 and 100 invoices
// at a time in offices of 1 000 and 100 000 posted invoices (each with its posting, receivable,
// invoice-number entry and a billed single fee, spread over 100 accounts). Every step finds its
// records by key, so the time per invoice (items per second) should not fall with the office's
// size.
//
//   costcalc32_notary_cancellation_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/frame.h"
#include "common/record_access.h"
#include "costcalc32/exports.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "owl/owl.h"

namespace {

constexpr int kKonten = 100;
constexpr int kRunden = 3;  // runs of each benchmark, each on invoices not cancelled before

std::string Nummer(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%07d/09", i + 1);
  return text;
}
int32_t Konto(int i) {
  return 1 + i % kKonten;
}
uint16_t Zaehler(int i) {
  return static_cast<uint16_t>(1 + i / kKonten);
}

// The row of invoice `i` in the cancellation list.
std::string Zeile(int i) {
  std::string z(180, ' ');
  auto rechts = [&](int spalte, int breite, const std::string& text) {
    z.replace(spalte + breite - text.size(), text.size(), text);
  };
  z.replace(1, 10, Nummer(i));
  rechts(20, 10, "1.190,00");
  rechts(65, 12, std::to_string(Konto(i)));
  rechts(77, 12, "12");
  z.replace(90, 10, "16.03.2009");
  rechts(100, 10, std::to_string(Zaehler(i)));
  rechts(125, 5, "19,00");
  z.replace(131, 5, "NK001");
  z.replace(137, 8, "Rechnung");
  return z;
}

// An office of `rechnungen` posted invoices, below a temporary folder.
class Office {
 public:
  explicit Office(int rechnungen) {
    root_ = std::filesystem::temp_directory_path() /
            ("costcalc_storno_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    database_ = std::make_unique<CKVI_IsamKavi>(root_, KVI_DICTIONARY_DIR);
    kvi::CurrentSession().root = root_;
    kvi::CurrentSession().database = database_.get();
    std::string error;
    if (!isam::LoadFixture(database_->Engine(),
                           "table STAMM\nD_LFDNR=1 D_AZ=1/09\n"
                           "table MAND2\nD_M2NR=12 D_M2NAME=MUELLER D_M2AUSK=\"D  \"\n"
                           "table MAND4\nD_NUMMER=14000 D_KTOBESON=SOLLSTELLUNG\n"
                           "D_NUMMER=80000 D_KTOBESON=\"HONORAR      19,0 %\"\n"
                           "D_NUMMER=17760 D_KTOBESON=\"UMSATZSTEUER 19,0 %\"\n"
                           "table GRUNDB path \\FIBU\\GB0709\\\nD_GRSATZ=0 D_GRABSCHLU=FALSE\n",
                           &error))
      throw std::runtime_error(error);
    mask_ = std::make_unique<CKVI_Window>(database_.get(), nullptr, "Stornierung");
    Rechnungen(rechnungen);
    mask_->AddField(1, FieldKind::MultiList);
    mask_->AddField(70, FieldKind::Date);
    mask_->AddField(71, FieldKind::Text, 12);
    mask_->AddField(72, FieldKind::Text, 1);
    kvi::WriteDate(mask_.get(), 0, 70, 40006);  // 14.07.2009
    kvi::WriteText(mask_.get(), 0, 71, "1/09");
    kvi::WriteText(mask_.get(), 0, 72, "2");
  }
  ~Office() {
    mask_.reset();
    kvi::CurrentSession().database = nullptr;
    database_.reset();
    std::filesystem::remove_all(root_);
  }
  CKVI_Window* Mask() { return mask_.get(); }
  TListBox& Liste() { return *dynamic_cast<TListBox*>(mask_->Field(1)->control.get()); }

 private:
  // The postings with their account headers, receivables, invoice-number entries and single fees,
  // written in one transaction.
  void Rechnungen(int anzahl) {
    CKVI_Window* m = mask_.get();
    kvi::Record buchung(m, "MAND3", "MAND3SA", 1), kopf(m, "MAND3", "MAND3INC", 1),
        forderung(m, "MAHN", "MAHNSA", 1), eintrag(m, "RENO", "RENO_N", 0),
        gebuehr(m, "PGEBUE", "PGEINZEL", 1);
    m->KVI_StartTransaction();
    for (int k = 1; k <= kKonten; ++k) {
      kopf.Fill('\0');
      kopf.SetLong(0, k);
      kopf.SetWord(8, static_cast<uint16_t>((anzahl + kKonten - 1) / kKonten));
      Pruefen(kopf.Insert());
    }
    const unsigned short gebucht = 39886;  // 16.03.2009
    for (int i = 0; i < anzahl; ++i) {
      buchung.Clear();
      buchung.SetLong(0, Konto(i));
      buchung.SetWord(4, gebucht);
      buchung.SetWord(6, Zaehler(i));
      buchung.SetBytes(8, "RGE");
      buchung.SetBytes(17, "81000");
      buchung.SetDouble(22, 1000);
      buchung.SetDouble(30, 1190);
      Pruefen(buchung.Insert());

      forderung.Clear();
      forderung.SetLong(0, 0);
      forderung.SetDouble(21, 1190);
      forderung.SetLong(64, 12);
      forderung.SetBytes(68, "09" + Nummer(i));
      Pruefen(forderung.Insert());

      eintrag.Clear();
      eintrag.SetBytes(0, "N" + Nummer(i));
      eintrag.SetLong(11, 0);
      eintrag.SetLong(15, 12);
      eintrag.SetLong(19, Konto(i));
      eintrag.SetDouble(23, 1190);
      eintrag.SetLong(237, 0);
      Pruefen(eintrag.Insert());

      gebuehr.Clear();
      gebuehr.SetLong(0, 0);
      gebuehr.SetBytes(22, "1" + Nummer(i));
      gebuehr.SetWord(33, gebucht);
      Pruefen(gebuehr.Insert());
    }
    Pruefen(m->KVI_EndTransaction());
  }
  static void Pruefen(int status) {
    if (status != 0) throw std::runtime_error("Status " + std::to_string(status));
  }

  std::filesystem::path root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  std::unique_ptr<CKVI_Window> mask_;
};

std::string Argumente() {
  std::vector<std::string> items(86);
  items[0] = "1";
  items[2] = "GB";
  const char* tabellen[] = {
      "MAND3",  "MAND3SA",  "1", "MAHN",    "MAHNSA",    "1", "RENO",     "RENO_N",     "0",
      "MAND4",  "MAND4SA",  "1", "GRUNDB",  "GRUNDBSA",  "0", "TODOJOUR", "TODOJOURSA", "1",
      "PKELE",  "PKEINZEL", "1", "PGEBUE",  "PGEINZEL",  "1", "RECHZUR",  "RECHZURSA",  "1",
      "RECHRK", "RECHRKSA", "1", "REISEKO", "REISEKOSA", "0"};
  int item = 3;
  for (const char* t : tabellen) items[item++] = t;
  items[67] = "STAMM";
  items[68] = "STAMMSA";
  items[69] = "2";
  for (int i = 70; i <= 84; ++i) items[i] = std::to_string(i);
  items[85] = "S";
  std::string args;
  for (std::size_t i = 0; i < items.size(); ++i) args += (i ? "," : "") + items[i];
  return args;
}

// Cancels `range(1)` invoices at a time in an office of `range(0)` invoices.
void Stornieren(benchmark::State& state) {
  const int rechnungen = static_cast<int>(state.range(0));
  const int jeLauf = static_cast<int>(state.range(1));
  Office office(rechnungen);
  const std::string args = Argumente();
  int naechste = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TListBox& liste = office.Liste();
    liste.ClearList();
    for (int i = 0; i < jeLauf; ++i) liste.AddString(Zeile(naechste + i).c_str());
    liste.SetSelIndexes(nullptr, -1, true);
    naechste += jeLauf;
    state.ResumeTiming();
    if (KaViKosStorno(office.Mask(), 0, args.c_str()) != 0) state.SkipWithError("failed");
  }
  state.SetItemsProcessed(state.iterations() * jeLauf);
}

BENCHMARK(Stornieren)
    ->ArgsProduct({{1000, 100000}, {10, 100}})
    ->Iterations(kRunden)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
