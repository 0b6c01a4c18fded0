#include "costcalc32/sheet/value_determination.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/mask_function.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi {

namespace {

// The rows of the entry field, and the rows an item has at most on the sheet.
constexpr std::size_t kEingabeZeile = 50;
constexpr std::size_t kPostenZeilen = 3;

// The column where the text of item `nummer` begins: behind "n) ".
int TextSpalte(int32_t nummer) {
  return static_cast<int>(std::to_string(nummer).size()) + 2;
}

// Lines that hold the sheet together and are never removed: the empty line, the instance header,
// the end sum with its underlines, the heading of a value determination with its underline, its
// sum and the underline of that sum ('-' at column 32).
bool Geschuetzt(const KostenBlattZeile& zeile) {
  constexpr Spalte kKennungUndZeile{kSpalteKennung.start, 7};
  const std::string_view code = zeile.Kennung();
  return code == kennung::kLeer || IstPosition(code, kennung::kEndsumme) ||
         code == kennung::kInstanz || code == kennung::kWertermittlungSumme ||
         zeile.Feld(kKennungUndZeile) == "QWERT0 " || zeile.Feld(kKennungUndZeile) == "QWERT1 " ||
         IstSummenStrich(zeile);
}

}  // namespace

bool IstSummenStrich(const KostenBlattZeile& zeile) {
  return zeile.Zeichen(kSpalteNotarWert.start) == '-';
}

bool IstPostenZeile(const KostenBlattZeile& zeile) {
  return zeile.KennungIst(kennung::kWertermittlung) && ZeilenNummerInPosition(zeile) >= 2 &&
         !IstSummenStrich(zeile);
}

bool IstFortsetzung(const KostenBlattZeile& zeile) {
  return IstPostenZeile(zeile) && zeile.Zeichen(0) == ' ';
}

PostenBereich PostenZeilen(const TListBox& liste, int zeile) {
  constexpr int kWeitereZeilen = 2;  // an item has at most three rows
  KostenBlattZeile z;
  PostenBereich b{zeile, zeile};
  // Up while the first row is a further row and the row above it belongs to the item too: never
  // above the sheet, never into a line of another kind.
  KostenBlattZeile oben;
  while (b.erste > zeile - kWeitereZeilen && ZeileLesen(liste, b.erste, z) && IstFortsetzung(z) &&
         ZeileLesen(liste, b.erste - 1, oben) && IstPostenZeile(oben))
    --b.erste;
  while (b.letzte < b.erste + kWeitereZeilen && ZeileLesen(liste, b.letzte + 1, z) &&
         IstFortsetzung(z))
    ++b.letzte;
  return b;
}

int WertermittlungKopf(const TListBox& liste, int zeile) {
  KostenBlattZeile z;
  for (int i = zeile; ZeileLesen(liste, i, z) && z.Kennung()[0] == kennung::kWertermittlung[0]; --i)
    if (ZeilenNummerInPosition(z) == 0) return i;
  // Without a heading above: as far up as the row number of the line reaches.
  ZeileLesen(liste, zeile, z);
  return std::max(zeile - ZeilenNummerInPosition(z), 0);
}

bool InWertermittlung(const TListBox& liste, int w) {
  KostenBlattZeile zeile;
  return ZeileLesen(liste, w, zeile) && (zeile.KennungIst(kennung::kWertermittlung) ||
                                         zeile.KennungIst(kennung::kWertermittlungSumme));
}

int PostenEinfuegepunkt(const TListBox& liste, int w, bool imBlock) {
  KostenBlattZeile gewaehlt;
  ZeileLesen(liste, w, gewaehlt);
  const int zeile = ZeilenNummerInPosition(gewaehlt);
  if (!imBlock && !InWertermittlung(liste, w)) return w - zeile;
  if (IstPostenZeile(gewaehlt)) return PostenZeilen(liste, w).erste;
  // The heading or its underline: the first item.
  if (gewaehlt.KennungIst(kennung::kWertermittlung) && zeile < 2) return w - zeile + 2;
  // The sum: before its underline, behind the last item.
  if (gewaehlt.KennungIst(kennung::kWertermittlungSumme) && w > 0) return w - 1;
  return w;
}

namespace {

// The selected line as a message names it: its text up to the value or amount that follows it
// (two blanks); a line that begins with blanks (a sum, a further row) by itself.
std::string GewaehlteZeile(const TListBox& liste, int w) {
  KostenBlattZeile zeile;
  if (!ZeileLesen(liste, w, zeile)) return "Die gewählte Zeile";
  std::string text(zeile.Feld(kSpalteText));
  text.erase(std::min(text.find("  "), text.size()));
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  if (text.empty()) return "Die gewählte Zeile";
  return "Die gewählte Zeile \"" + text + "\"";
}

}  // namespace

bool WertZeileGewaehlt(CKVI_Window* mask, const TListBox& liste, int w) {
  KostenBlattZeile zeile;
  if (ZeileLesen(liste, w, zeile) && NotarklasseDer(zeile.Kennung()) == Notarklasse::Wert)
    return true;
  Verweigern(mask,
             GewaehlteZeile(liste, w) +
                 " ist keine Wertzeile: nur eine Wertzeile wird durch den neuen Wert ersetzt. Es "
                 "wurde nichts geändert.",
             kFailed, "Fehler");
  return false;
}

bool PostenGewaehlt(CKVI_Window* mask, const TListBox& liste, int w) {
  KostenBlattZeile zeile;
  if (ZeileLesen(liste, w, zeile) && IstPostenZeile(zeile)) return true;
  Verweigern(mask,
             GewaehlteZeile(liste, w) +
                 " ist kein Posten einer Wertermittlung: nur der Wert eines Postens wird "
                 "geändert. Es wurde nichts geändert.",
             kFailed, "Fehler");
  return false;
}

std::optional<std::vector<std::string>> PostenTexte(CKVI_Window* mask, const std::string& text,
                                                    int32_t nummer) {
  const std::size_t breite =
      static_cast<std::size_t>(kSpalteWertermittlungText.ende() - TextSpalte(nummer));
  std::vector<std::string> zeilen;
  for (std::size_t ab = 0; ab < text.size(); ab += kEingabeZeile) {
    std::string rest = text.substr(ab, kEingabeZeile);
    rest.erase(rest.find_last_not_of(' ') + 1);
    // An empty row of the entry field keeps its place, unless nothing follows it.
    if (rest.empty()) zeilen.emplace_back();
    while (!rest.empty()) {
      std::size_t ende = rest.size();
      if (ende > breite) {
        const std::size_t blank = rest.find_last_of(' ', breite);
        ende = blank != std::string::npos && blank > 0 ? blank : breite;
      }
      zeilen.push_back(rest.substr(0, ende));
      rest.erase(0, ende);
      rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    }
  }
  while (zeilen.size() > 1 && zeilen.back().empty()) zeilen.pop_back();
  if (zeilen.empty()) zeilen.emplace_back();
  if (zeilen.size() > kPostenZeilen) {
    Verweigern(mask,
               "Der Text des Postens braucht mehr als " + std::to_string(kPostenZeilen) +
                   " Zeilen des Kostenblatts zu je " + std::to_string(breite) +
                   " Zeichen; bitte kürzen. Es wurde nichts geändert.",
               kFailed, "Fehler");
    return std::nullopt;
  }
  return zeilen;
}

std::vector<KostenBlattZeile> PostenZeilenBilden(
    int32_t nummer, const std::vector<std::string>& texte, int ersteZeile, ZeilenKennung kennung,
    const std::function<void(KostenBlattZeile&)>& wertSetzen) {
  const std::string n = std::to_string(nummer) + ") ";
  const int textAb = static_cast<int>(n.size());
  std::vector<KostenBlattZeile> zeilen;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    KostenBlattZeile zeile;
    if (i == 0) zeile.FeldSetzen(kSpalteText, n);
    // The text of an item ends before the value at 32.
    zeile.FeldSetzen({textAb, kSpalteWertermittlungText.ende() - textAb}, texte[i]);
    if (i + 1 == texte.size()) wertSetzen(zeile);
    zeile.FeldSetzen(kSpalteKennung, kennung);
    ZeilenNummerSetzen(zeile, ersteZeile + static_cast<int>(i));
    zeilen.push_back(zeile);
  }
  return zeilen;
}

std::optional<int> PositionAusBlattEntfernen(CKVI_Window* mask, const TFELDINFO* feld,
                                             TListBox& liste, bool mwstImFeld, bool mitDM,
                                             const std::function<void()>& mwstEntfernt) {
  int w = liste.GetSelIndex();
  KostenBlattZeile gewaehlt;
  if (!ZeileLesen(liste, w, gewaehlt)) return std::nullopt;
  if (Geschuetzt(gewaehlt)) {
    Abweisen(mask, kMsgLineNotDeletable, nullptr, kDone);
    return std::nullopt;
  }
  const std::string code(gewaehlt.Kennung());
  if (code == kennung::kWertermittlung) {
    const PostenBereich posten = PostenZeilen(liste, w);
    for (int i = posten.erste; i <= posten.letzte; ++i) liste.DeleteString(posten.erste);
    return WertermittlungSummieren(mask, feld, WertermittlungKopf(liste, posten.erste - 1), mitDM);
  }
  const bool mitMwst = mwstImFeld && IstPosition(code, kennung::kZwischensumme);
  const Einfuegepunkt p = EinfuegepunktLesen(liste);
  w = p.S - p.R;
  liste.DeleteString(w);
  if (mwstImFeld && code == kennung::kMwst) mwstEntfernt();
  KostenBlattZeile zeile;
  while (ZeileLesen(liste, w, zeile) && ZeilenNummerInPosition(zeile) != 0) liste.DeleteString(w);
  if (mitMwst && ZeileLesen(liste, w, zeile) && zeile.KennungIst(kennung::kMwst)) {
    liste.DeleteString(w);
    mwstEntfernt();
  }
  return w;
}

}  // namespace kvi
