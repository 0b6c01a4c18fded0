// The office of the cancellation benchmarks of both libraries: posted invoices, each with its
// posting, receivable, revenue or invoice-number entry and a billed single fee, spread over 100
// accounts, below a temporary folder; the rows of the cancellation list; and the timed run that
// cancels a number of invoices at a time. What differs between the lawyer's and the notary's
// cancellation (the entry of an invoice, the width of the gross amount in the list, the fields
// of the mask, the accounts) is said in a Buchungsart.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/mask_function.h"
#include "common/record_access.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "owl/owl.h"

namespace kvi::testing {

constexpr int kBenchKonten = 100;
constexpr int kBenchRunden = 3;  // runs of each benchmark, each on invoices not cancelled before

inline std::string BenchNummer(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%07d/09", i + 1);
  return text;
}
inline int32_t BenchKonto(int i) {
  return 1 + i % kBenchKonten;
}
inline uint16_t BenchZaehler(int i) {
  return static_cast<uint16_t>(1 + i / kBenchKonten);
}

// What the office and the list of one library's cancellation look like.
struct Buchungsart {
  const char* ordner;   // the temporary folder's name, before the process number
  int bruttoBreite;     // width of the gross amount at column 20 of a list row
  const char* kennung;  // the invoice's code at column 131
  const char* konten;   // the MAND4 lines of the accounts
  int ersteFeld;        // the mask's cancellation date; file reference and mode behind it
  // The entry of an invoice (revenue entry or invoice-number entry, which share their first
  // fields): table and record definition (key 0), record kind, the offset of its invoice-number
  // link, whether it carries the net amount at 31.
  const char* eintragTabelle;
  const char* eintragSatz;
  char eintragArt;
  int verknuepfung;
  bool netto;
};

// The row of invoice `i` in the cancellation list.
inline std::string BenchZeile(const Buchungsart& art, int i) {
  std::string z(180, ' ');
  auto rechts = [&](int spalte, int breite, const std::string& text) {
    z.replace(spalte + breite - text.size(), text.size(), text);
  };
  z.replace(1, 10, BenchNummer(i));
  rechts(20, art.bruttoBreite, "1.190,00");
  rechts(65, 12, std::to_string(BenchKonto(i)));
  rechts(77, 12, "12");
  z.replace(90, 10, "16.03.2009");
  rechts(100, 10, std::to_string(BenchZaehler(i)));
  rechts(125, 5, "19,00");
  z.replace(131, 5, art.kennung);
  z.replace(137, 8, "Rechnung");
  return z;
}

// An office of `rechnungen` posted invoices, below a temporary folder, and the cancellation mask
// with its list in field 1.
class StornoBenchBuero {
 public:
  StornoBenchBuero(int rechnungen, const Buchungsart& art) : art_(art) {
    root_ = std::filesystem::temp_directory_path() /
            (std::string(art.ordner) + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    database_ = std::make_unique<CKVI_IsamKavi>(root_, KVI_DICTIONARY_DIR);
    CurrentSession().root = root_;
    CurrentSession().database = database_.get();
    std::string error;
    if (!isam::LoadFixture(database_->Engine(),
                           std::string("table STAMM\nD_LFDNR=1 D_AZ=1/09\n"
                                       "table MAND2\nD_M2NR=12 D_M2NAME=MUELLER D_M2AUSK=\"D  \"\n"
                                       "table MAND4\n") +
                               art.konten + "table GRUNDB path \\FIBU\\GB0709\\\n" +
                               "D_GRSATZ=0 D_GRABSCHLU=FALSE\n",
                           &error))
      throw std::runtime_error(error);
    mask_ = std::make_unique<CKVI_Window>(database_.get(), nullptr, "Stornierung");
    Rechnungen(rechnungen);
    mask_->AddField(1, FieldKind::MultiList);
    mask_->AddField(art.ersteFeld, FieldKind::Date);
    mask_->AddField(art.ersteFeld + 1, FieldKind::Text, 12);
    mask_->AddField(art.ersteFeld + 2, FieldKind::Text, 1);
    WriteDate(mask_.get(), 0, art.ersteFeld, 40006);  // 14.07.2009
    WriteText(mask_.get(), 0, art.ersteFeld + 1, "1/09");
    WriteText(mask_.get(), 0, art.ersteFeld + 2, "2");
  }
  ~StornoBenchBuero() {
    mask_.reset();
    CurrentSession().database = nullptr;
    database_.reset();
    std::filesystem::remove_all(root_);
  }
  CKVI_Window* Mask() { return mask_.get(); }
  TListBox& Liste() { return *dynamic_cast<TListBox*>(mask_->Field(1)->control.get()); }

 private:
  // The postings with their account headers, receivables, entries and single fees, written in
  // one transaction.
  void Rechnungen(int anzahl) {
    CKVI_Window* m = mask_.get();
    Record buchung(m, "MAND3", "MAND3SA", 1), kopf(m, "MAND3", "MAND3INC", 1),
        forderung(m, "MAHN", "MAHNSA", 1), eintrag(m, art_.eintragTabelle, art_.eintragSatz, 0),
        gebuehr(m, "PGEBUE", "PGEINZEL", 1);
    m->KVI_StartTransaction();
    for (int k = 1; k <= kBenchKonten; ++k) {
      kopf.Fill('\0');
      kopf.SetLong(0, k);
      kopf.SetWord(8, static_cast<uint16_t>((anzahl + kBenchKonten - 1) / kBenchKonten));
      Pruefen(kopf.Insert());
    }
    const unsigned short gebucht = 39886;  // 16.03.2009
    for (int i = 0; i < anzahl; ++i) {
      buchung.Clear();
      buchung.SetLong(0, BenchKonto(i));
      buchung.SetWord(4, gebucht);
      buchung.SetWord(6, BenchZaehler(i));
      buchung.SetBytes(8, "RGE");
      buchung.SetBytes(17, "81000");
      buchung.SetDouble(22, 1000);
      buchung.SetDouble(30, 1190);
      Pruefen(buchung.Insert());

      forderung.Clear();
      forderung.SetLong(0, 0);
      forderung.SetDouble(21, 1190);
      forderung.SetLong(64, 12);
      forderung.SetBytes(68, "09" + BenchNummer(i));
      Pruefen(forderung.Insert());

      eintrag.Clear();
      eintrag.SetBytes(0, art_.eintragArt + BenchNummer(i));
      eintrag.SetLong(11, 0);  // the invoice's own entry
      eintrag.SetLong(15, 12);
      eintrag.SetLong(19, BenchKonto(i));
      eintrag.SetDouble(23, 1190);
      if (art_.netto) eintrag.SetDouble(31, 1000);
      eintrag.SetLong(art_.verknuepfung, 0);
      Pruefen(eintrag.Insert());

      gebuehr.Clear();
      gebuehr.SetLong(0, 0);
      gebuehr.SetBytes(22, "1" + BenchNummer(i));
      gebuehr.SetWord(33, gebucht);
      Pruefen(gebuehr.Insert());
    }
    Pruefen(m->KVI_EndTransaction());
  }
  static void Pruefen(int status) {
    if (status != 0) throw std::runtime_error("Status " + std::to_string(status));
  }

  const Buchungsart& art_;
  std::filesystem::path root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  std::unique_ptr<CKVI_Window> mask_;
};

// Cancels `range(1)` invoices at a time with `stornieren` in an office of `range(0)` invoices.
inline void StornoBenchLauf(benchmark::State& state, const Buchungsart& art,
                            int (*stornieren)(CKVI_Window*, int, const char*),
                            const std::string& args) {
  const int rechnungen = static_cast<int>(state.range(0));
  const int jeLauf = static_cast<int>(state.range(1));
  StornoBenchBuero buero(rechnungen, art);
  int naechste = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TListBox& liste = buero.Liste();
    liste.ClearList();
    for (int i = 0; i < jeLauf; ++i) liste.AddString(BenchZeile(art, naechste + i).c_str());
    liste.SetSelIndexes(nullptr, -1, true);
    naechste += jeLauf;
    state.ResumeTiming();
    if (stornieren(buero.Mask(), 0, args.c_str()) != 0) state.SkipWithError("failed");
  }
  state.SetItemsProcessed(state.iterations() * jeLauf);
}

}  // namespace kvi::testing
