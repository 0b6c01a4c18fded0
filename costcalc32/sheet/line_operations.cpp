// Line operations of the notary's cost sheet.
#include "costcalc32/sheet/line_operations.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/value_determination.h"
#include "officecore3/texts.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/disbursement_text.h"
#include "sheetcore/sheet_line/share_line.h"
#include "sheetcore/sheet_line/sheet_rows.h"

namespace kvi {

namespace {

// The value of a row of a value determination; the underline above its sum, which the block
// holds under the same code, has none.
double PostenWert(const KostenBlattZeile& zeile, Spalte spalte) {
  if (zeile.Feld(spalte).find_first_not_of("- ") == std::string_view::npos) return 0;
  return zeile.Zahl(spalte);
}

TListBox* Liste(const TFELDINFO* fieldDescriptor) {
  return fieldDescriptor ? dynamic_cast<TListBox*>(fieldDescriptor->control) : nullptr;
}

// The decimal digits of a non-negative item number (0 has one).
int Stellen(int zahl) {
  int stellen = 1;
  for (; zahl >= 10; zahl /= 10) ++stellen;
  return stellen;
}

// The text of an item of a value determination (columns 1-31 behind the first character) moves
// by the change in the width of its number: to the right before a wider number is written, to
// the left after a narrower one was. Freed columns are blank; only blanks are pushed out (see
// TextPasstVerschoben).
void TextVerschieben(KostenBlattZeile& zeile, int um) {
  char* text = zeile.data() + kSpalteWertermittlungText.start;
  const int breite = kSpalteWertermittlungText.breite;
  if (um > 0) {
    std::memmove(text + um, text, breite - um);
    std::memset(text, ' ', um);
  } else if (um < 0) {
    std::memmove(text, text - um, breite + um);
    std::memset(text + breite + um, ' ', -um);
  }
}

// True when the text of a row keeps every character moved `um` columns to the right: the last
// `um` columns before the value are blank.
bool TextPasstVerschoben(const KostenBlattZeile& zeile, int um) {
  const int ende = kSpalteWertermittlungText.ende();
  for (int i = std::max(ende - um, kSpalteWertermittlungText.start); i < ende; ++i)
    if (zeile.Zeichen(i) != ' ') return false;
  return true;
}

// The smallest fee above line `line` of `anzahl` lines, each read by `lesen(index, zeile)`.
template <class Lesen>
double KleinsteGebuehr(int anzahl, Lesen lesen, int line, double start) {
  double kleinste = start;
  KostenBlattZeile zeile;
  for (int i = std::min(line, anzahl) - 1; i >= 0; --i) {
    if (!lesen(i, zeile)) continue;
    if (zeile.KennungIst(kennung::kWert) || zeile.KennungIst(kennung::kWertermittlungSumme)) break;
    if (!zeile.KennungIst(kennung::kGebuehr) || zeile.Feld(kSpalteNichtHoeher) == "1") continue;
    const double betrag = zeile.Zahl(kSpalteNotarBetrag);
    if (betrag != 0 && betrag < kleinste) kleinste = betrag;
  }
  return kleinste;
}

}  // namespace

double KleinsteGebuehrSuchen(CKVI_Window* mask, const TFELDINFO* fieldDescriptor, int line,
                             double start) {
  return GuardedInside(mask, 1000.0, [&] {
    const TListBox* liste = Liste(fieldDescriptor);
    if (!liste) return start;
    return KleinsteGebuehr(
        liste->GetCount(), [&](int i, KostenBlattZeile& z) { return ZeileLesen(*liste, i, z); },
        line, start);
  });
}

double KleinsteGebuehrSuchen(const BlattZeilen& zeilen, int line, double start) {
  return KleinsteGebuehr(
      zeilen.Anzahl(), [&](int i, KostenBlattZeile& z) { return zeilen.Lesen(i, z); }, line, start);
}

double GebuehrSatzLesen(CKVI_Window* mask, const TFELDINFO* fieldDescriptor, int index,
                        int* numerator, int* denominator, const char* mode) {
  return GuardedInside(mask, -1000.0, [&] {
    const TListBox* liste = Liste(fieldDescriptor);
    std::string zeile;
    if (liste && index >= 0 && index < liste->GetCount()) zeile = liste->Items()[index];
    const std::string_view text = std::string_view(zeile).substr(
        std::min<std::size_t>(zeile.size(), kSpalteAnteilText.start), kSpalteAnteilText.breite);

    const std::size_t zeichen = text.find_first_of("/%");
    if (zeichen == std::string_view::npos) return 0.0;
    int zaehler = 0;
    int nenner = 0;
    double satz = 0;
    if (text[zeichen] == '/') {
      zaehler = ZahlAmTextAnfang(text.substr(0, zeichen));
      nenner = ZahlAmTextAnfang(text.substr(zeichen + 1));
      // A fraction over 0 is no rate.
      if (nenner == 0) return 0.0;
      satz = zaehler == 0 ? 0.0 : static_cast<double>(zaehler) / nenner;
    } else {
      // The share texts are those the share functions write: a text before the '%' that is no
      // number is no rate, as a text without either sign is none.
      const Geprueft<double> gelesen =
          ZahlLesen(text.substr(0, zeichen), "Der Prozentsatz", kJedeEndlicheZahl);
      const double prozent = gelesen ? *gelesen : 0;
      // Hundredths of a percent.
      const double hundertstel = HalbWegVonNull(prozent * 100);
      zaehler = std::isfinite(hundertstel)
                    ? static_cast<int>(std::clamp<double>(hundertstel, INT_MIN, INT_MAX))
                    : 0;
      satz = zaehler == 0 ? 0.0 : zaehler / 10000.0;
      nenner = zaehler >= 100 ? 100 : 10000;
    }
    const char art = mode ? mode[0] : '\0';
    if (art == 'E' || (art == 'S' && index == 0)) {
      if (numerator) *numerator = zaehler;
      if (denominator) *denominator = nenner;
    }
    return satz;
  });
}

int AnteilZeileBilden(char* target, int numerator, int denominator, const char* templateText,
                      double amount, const char* mode, const char* currency) {
  if (!target) return 0;
  const std::string_view art = mode ? mode : "";
  const std::string_view vorlage = templateText ? templateText : "";
  if (!art.empty() && art[0] == 'H') {
    KostenBlattZeile zeile(std::string_view(target, strnlen(target, kZeilenLaenge)));
    AnteilZeileSchreiben(zeile, numerator, denominator,
                         AnteilZeilenText(numerator, denominator, vorlage), amount, currency);
    // An amount that does not fit its columns leaves the target as it was.
    Einwand fehler;
    ZahlEintragen(zeile, kSpalteAnteilBasis, amount, fehler);
    if (fehler) return kFailed;
    std::memcpy(target, zeile.c_str(), kZeilenPuffer);
    return 0;
  }
  std::string text = "(" + AnteilSelbst(numerator, denominator, art.empty() ? '\0' : art[0]) +
                     "von " + KommaBetrag(amount) + " " + (currency ? currency : "") + ")";
  if (art.size() < 2 || art[1] != '0') text.resize(std::max<std::size_t>(text.size(), 50), ' ');
  text.resize(std::min<std::size_t>(text.size(), kZeilenLaenge));
  std::memcpy(target, text.c_str(), text.size() + 1);
  return 0;
}

bool MarkierteGebuehrVorhanden(CKVI_Window* mask, const TFELDINFO* fieldDescriptor, int line) {
  try {
    const TListBox* liste = Liste(fieldDescriptor);
    if (!liste) return false;
    const int kopf = InstanzGrenzeSuchen(mask, fieldDescriptor, line, liste->GetCount(), "A");
    KostenBlattZeile zeile;
    for (int i = line - 1; i >= kopf && i >= 0; --i) {
      if (ZeileLesen(*liste, i, zeile) && zeile.KennungIst(kennung::kGebuehr) &&
          zeile.Feld(kSpalteMarkierteGebuehr) == "1")
        return true;
    }
    return false;
  } catch (...) {
    return false;
  }
}

int WertermittlungSummieren(CKVI_Window* mask, const TFELDINFO* fieldDescriptor, int line,
                            bool withDM) {
  return GuardedInside(mask, 1000, [&] {
    TListBox* liste = Liste(fieldDescriptor);
    if (!liste) return 0;
    const int anzahl = liste->GetCount();
    int zeilenNummer = 0;
    int posten = 0;
    int alteNummer = 0;  // the number the last item had
    double summe = 0;
    double summeDM = 0;
    // The rewritten lines, written back only when the block ends with its sum line.
    std::vector<std::pair<int, KostenBlattZeile>> neu;
    auto nummerSetzen = [&](KostenBlattZeile& zeile) {
      zeile.FeldSetzen(kSpalteWertermittlungNummer, std::to_string(zeilenNummer));
    };
    auto merken = [&](int index, const KostenBlattZeile& alt, const KostenBlattZeile& zeile) {
      if (zeile.Sicht() != alt.Sicht()) neu.emplace_back(index, zeile);
    };
    // A row whose text would lose its last characters behind a wider number: the step is refused
    // and no line of the block is rewritten.
    auto TextZuLang = [&](int alt, int nummer, const KostenBlattZeile& z) {
      std::string text(z.Feld(kSpalteWertermittlungText));
      // The first row of the item without its number.
      if (z.Zeichen(0) != ' ') text.erase(0, std::min(text.find(')') + 1, text.size()));
      text.erase(text.find_last_not_of(' ') + 1);
      text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
      return Verweigern(mask,
                        "Der Posten " + std::to_string(alt) +
                            " der Wertermittlung bekäme die Nummer " + std::to_string(nummer) +
                            "; seine Zeile \"" + text +
                            "\" hat dann keinen Platz mehr vor dem Wert. Bitte den Text kürzen. Es "
                            "wurde nichts geändert.",
                        kFailed, "Fehler");
    };

    KostenBlattZeile zeile;
    for (int i = std::max(line, 0); i < anzahl; ++i) {
      if (!ZeileLesen(*liste, i, zeile)) continue;
      const KostenBlattZeile alt = zeile;
      if (zeile.Sicht().starts_with("Wertermittlung")) {
        zeilenNummer = SpaltenGanzzahl(zeile.Feld(kSpalteWertermittlungNummer)) + 2;
        posten = 1;
        ++i;  // the underline
        continue;
      }
      // The underline of the sum (dashes over the value) is no row of an item: it takes its row
      // number and keeps its place (it was taken for a further row and moved with the item
      // above, and a wider number refused the step for its dashes).
      if (zeile.KennungIst(kennung::kWertermittlung) && IstSummenStrich(zeile)) {
        nummerSetzen(zeile);
        merken(i, alt, zeile);
        ++zeilenNummer;
        continue;
      }
      if (zeile.KennungIst(kennung::kWertermittlung)) {
        nummerSetzen(zeile);
        summe += PostenWert(zeile, kSpalteNotarWert);
        if (withDM) summeDM += PostenWert(zeile, kSpalteNotarWertDM);
        if (zeile.Zeichen(0) != ' ') {
          // An item "k) text": k becomes the item's running number.
          alteNummer = ZahlAmTextAnfang(zeile.Sicht().substr(0, zeile.Sicht().find(')')));
          if (alteNummer != posten) {
            const std::string nummer = std::to_string(posten);
            const int um = Stellen(posten) - Stellen(alteNummer);
            if (!TextPasstVerschoben(zeile, um)) return TextZuLang(alteNummer, posten, zeile);
            if (um > 0) TextVerschieben(zeile, um);
            std::memcpy(zeile.data(), nummer.data(), nummer.size());
            if (um < 0) TextVerschieben(zeile, um);
          }
          ++posten;
        } else {
          // A continuation row of the item above moves with it.
          const int um = Stellen(posten - 1) - Stellen(alteNummer);
          if (!TextPasstVerschoben(zeile, um)) return TextZuLang(alteNummer, posten - 1, zeile);
          TextVerschieben(zeile, um);
        }
        merken(i, alt, zeile);
        ++zeilenNummer;
        continue;
      }
      if (zeile.KennungIst(kennung::kWertermittlungSumme)) {
        nummerSetzen(zeile);
        Einwand fehler;
        ZahlEintragen(zeile, kSpalteWertSumme, summe, fehler);
        if (withDM) ZahlEintragen(zeile, kSpalteWertSummeDM, summeDM, fehler);
        // A sum that does not fit its column: no line of the block is rewritten.
        if (fehler) return AblehnungMelden(mask, *fehler);
        merken(i, alt, zeile);
        for (const auto& [index, geaendert] : neu) ZeileErsetzen(*liste, index, geaendert);
        return i;
      }
    }
    return anzahl;
  });
}

}  // namespace kvi
