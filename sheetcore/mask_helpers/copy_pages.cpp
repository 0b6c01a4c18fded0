#include "sheetcore/mask_helpers/copy_pages.h"

#include <string>

#include "common/gate.h"
#include "common/list_line.h"

namespace kvi {

namespace {

// Columns of a copy-list line: the number of pages and the cost written behind it.
constexpr Spalte kSpalteSeiten{21, 5};
constexpr Spalte kSpalteKopierkosten{27, 12};

struct SeitenPreis {
  double erste50;
  double weitere;
};

SeitenPreis PreisDerWaehrung(const std::string& waehrung1, const std::string& waehrung2) {
  if (waehrung1 == "DM") return {1.00, 0.30};
  if (waehrung2 == "EUR") return {0.50, 0.15};
  return {0.51, 0.15};
}

}  // namespace

double SeitenKosten(long vorher, long seiten, double erste, double weitere, long grenze) {
  if (vorher + seiten <= grenze) return seiten * erste;
  if (vorher > grenze) return seiten * weitere;
  return (grenze - vorher) * erste + (vorher + seiten - grenze) * weitere;
}

int KopierkostenDerListe(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  const SeitenPreis preis =
      PreisDerWaehrung(ReadText(mask, 0, args.Field(2), 4), ReadText(mask, 0, args.Field(3), 4));
  // A number of pages that is no count, or costs that do not fit their column, refuse the list
  // as a whole (Verweigert): the lines are built before the list is written.
  JedeZeileUmschreiben(*liste, [&](std::string& zeile) {
    const long seiten = ZeilenAnzahl(zeile, kSpalteSeiten, "Die Zahl der Seiten").Wert();
    const double kosten = SeitenKosten(0, seiten, preis.erste50, preis.weitere);
    if (Einwand e = ZeilenZahlSetzen(zeile, kSpalteKopierkosten, kosten, "Die Kopierkosten"))
      throw Verweigert(*e);
    return true;
  });
  return kDone;
}

}  // namespace kvi
