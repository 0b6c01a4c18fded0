// Copy costs of a copy list.
#include "feecalc32/copies/copy_costs.h"

#include <string>

#include "feecalc32/copies/attached_entries.h"
#include "sheetcore/copy_pages.h"
#include "feecalc32/fees/rounding.h"

namespace kvi {

namespace {

// Columns of a copy-list line: the number of pages and the cost written behind it.
constexpr Spalte kSpalteSeiten{21, 5};
constexpr Spalte kSpalteKopierkosten{27, 12};

// Page prices of the office's currency (copy_pages.h); an office that names neither currency
// gets the converted DM prices 0,51 and 0,15.
struct SeitenPreis {
  double erste50;
  double weitere;
};

SeitenPreis PreisDerWaehrung(const std::string& waehrung1, const std::string& waehrung2) {
  if (waehrung1 == "DM") return {1.00, 0.30};
  if (waehrung2 == "EUR") return {0.50, 0.15};
  return {0.51, 0.15};
}

double Kopierkosten(long seiten, const SeitenPreis& preis) {
  return Runden(SeitenKosten(0, seiten, preis.erste50, preis.weitere));
}

}  // namespace

// Mode 0: the cost of every line of the copy list, written behind its page count.
// Items: 1 literal, the copy list; 2 first currency text (3), 3 second currency text (3).
int KopierkostenDerListe(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  SeitenPreis preis =
      PreisDerWaehrung(ReadText(mask, 0, args.Field(2), 4), ReadText(mask, 0, args.Field(3), 4));
  for (int i = 0; i < liste->GetCount(); ++i) {
    std::string zeile = liste->Items()[i];
    double kosten = Kopierkosten(GanzzahlInSpalte(zeile, kSpalteSeiten), preis);
    if (zeile.size() < static_cast<std::size_t>(kSpalteKopierkosten.ende()))
      zeile.resize(kSpalteKopierkosten.ende(), ' ');
    zeile.replace(
        kSpalteKopierkosten.start, kSpalteKopierkosten.breite,
        DoubleText(kosten, kSpalteKopierkosten.breite, 2).substr(0, kSpalteKopierkosten.breite));
    liste->DeleteString(i);
    liste->InsertString(zeile.c_str(), i);
  }
  return kDone;
}

}  // namespace kvi
