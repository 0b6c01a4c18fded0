/*
 * Builds and reads the fixed-column lines through one set of column constants, so that a value
 * written by WertSetzen is found again by Wert.
 */
#include "feecalc32/family/family_lines.h"

#include "common/gate.h"
#include "common/list_line.h"
#include "officecore3/texts.h"

namespace kvi::familie {

namespace {

// The order matters: an entry's position is also its list line, its row in the value block and its
// mark's place in the mark-and-name text.
constexpr Katalog kScheidung = {{
    {"Ehesache", 'j'},
    {"Vers.ausgl", 'j'},
    {"elter.Sorge", 'j'},
    {"Hausr/Wohng", 'n'},
    {"Zugewinn", 'n'},
    {"Unt.-Gatte", 'j'},
    {"Unt.-Kind", 'j'},
    {"Umg.recht", 'n'},
    {"Sonstige", 'n'},
}};

constexpr Katalog kAnordnung = {{
    {"PK-Vorschuß", 'j'},
    {"Herausgabe", 'j'},
    {"Umg.-recht", 'j'},
    {"elter.Sorge", 'j'},
    {"Hausr/Wohng", 'j'},
    {"Unt.-Gatte", 'j'},
    {"Unt.-Kind", 'j'},
    {"Sonstige", 'n'},
    {"Sonstige", 'n'},
}};

}  // namespace

bool IstScheidung(std::string_view art) {
  // front() needs a non-empty view; an empty kind therefore gets the interim-order catalogue.
  return !art.empty() && art.front() == 'S';
}

const Katalog& KatalogDerArt(std::string_view art) {
  return IstScheidung(art) ? kScheidung : kAnordnung;
}

std::string SachZeile(std::string_view name, char marke) {
  std::string zeile(kZeilenLaenge, ' ');
  SetLineField(zeile, kSpalteName, name);
  zeile[kSpalteMarke.start] = marke;
  for (int spalte = 0; spalte < kWertSpalten; ++spalte) WertSetzen(zeile, spalte, 0);
  return zeile;
}

std::string SummenZeile(std::string_view name) {
  std::string zeile = SachZeile("", ' ');
  // Written last because its 14 characters cover the mark column: "Summe rechtsh." leaves '.' at
  // 13, so Marke gives no 'j' here.
  SetLineField(zeile, kSpalteSummenName, name);
  return zeile;
}

std::string Name(const std::string& zeile) {
  return LineFieldPadded(zeile, kSpalteName);
}

char Marke(const std::string& zeile) {
  return LineChar(zeile, kSpalteMarke.start);
}

double Wert(const std::string& zeile, int spalte) {
  return ZeilenZahl(zeile, kSpalteWert[spalte], "Der Wert").Wert();
}

void WertSetzen(std::string& zeile, int spalte, double wert) {
  // The index is not checked; spalte must be 0 to 3.
  const Spalte s = kSpalteWert[spalte];
  SetLineField(zeile, s, ZahlFuerSpalte(wert, s.breite));
}

}  // namespace kvi::familie
