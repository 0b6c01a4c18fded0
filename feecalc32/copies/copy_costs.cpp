// Copy costs of a copy list, and the mode switch of the copy-list function, whose other modes
// keep the entries attached to cost-sheet instances (attached_entries.h).
#include <string>

#include "common/frame.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/copy_pages.h"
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

// Mode 0: the cost of every line of the copy list, written behind its page count.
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
    char text[64] = {};
    DoubleToString(text, kSpalteKopierkosten.breite, kosten, 2);
    zeile.replace(kSpalteKopierkosten.start, kSpalteKopierkosten.breite,
                  std::string(text).substr(0, kSpalteKopierkosten.breite));
    liste->DeleteString(i);
    liste->InsertString(zeile.c_str(), i);
  }
  return kDone;
}

}  // namespace

}  // namespace kvi

using namespace kvi;

// Item 0 the mode: 0 copy costs of a copy list; 1 attach entries to the instance of the selected
// cost-sheet line; 2 column sum of a list; 5 sum of the attached lines; 6 remove the attached
// lines; 7 drop the entries of the selected instance; 8 drop one of its entries.
KVI_EXPORT int KaViKorKopierkosten(CKVI_Window* mask, int, const char* argString) {
  Args args(argString);
  try {
    switch (args.Long(0)) {
      case 0:
        return KopierkostenDerListe(mask, args);
      case 1:
        return EintraegeZuordnen(mask, args);
      case 2:
        return SpaltenSumme(mask, args);
      case 5:
        return ZugeordneteSumme(mask, args);
      case 6:
        return ZugeordneteEntfernen(mask, args);
      case 7:
        return GruppeEntfernen(mask, args);
      case 8:
        return EintragEntfernen(mask, args);
      default:
        return kDone;
    }
  } catch (...) {
    return Report(mask, kMsgNoMemory, nullptr, kFailedNegative);
  }
}
