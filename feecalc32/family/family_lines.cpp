#include "feecalc32/family/family_lines.h"

#include "feecalc32/billing_masks/list_lines.h"
#include "officecore3/texts.h"

namespace kvi::familie {

namespace {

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
  return !art.empty() && art.front() == 'S';
}

const Katalog& KatalogDerArt(std::string_view art) {
  return IstScheidung(art) ? kScheidung : kAnordnung;
}

std::string SachZeile(std::string_view name, char marke) {
  std::string zeile(kZeilenLaenge, ' ');
  abrechnung::SpalteSetzen(zeile, kSpalteName, name);
  zeile[kSpalteMarke.start] = marke;
  for (int spalte = 0; spalte < kWertSpalten; ++spalte) WertSetzen(zeile, spalte, 0);
  return zeile;
}

std::string SummenZeile(std::string_view name) {
  std::string zeile = SachZeile("", ' ');
  abrechnung::SpalteSetzen(zeile, kSpalteSummenName, name);
  return zeile;
}

std::string Name(const std::string& zeile) {
  std::string name = abrechnung::Spalten(zeile, kSpalteName);
  name.resize(kSpalteName.breite, ' ');
  return name;
}

char Marke(const std::string& zeile) {
  const std::string marke = abrechnung::Spalten(zeile, kSpalteMarke);
  return marke.empty() ? ' ' : marke.front();
}

double Wert(const std::string& zeile, int spalte) {
  double wert = 0;
  StringToDouble(&wert, abrechnung::Spalten(zeile, kSpalteWert[spalte]).c_str());
  return wert;
}

void WertSetzen(std::string& zeile, int spalte, double wert) {
  const Spalte s = kSpalteWert[spalte];
  abrechnung::SpalteSetzen(zeile, s, ZahlFuerSpalte(wert, s.breite));
}

}  // namespace kvi::familie
