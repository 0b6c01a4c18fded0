/*
 * Builds the TAB-separated rows of the comparison lists and takes them apart again. Writing and
 * reading share the column constants of the header, so a changed position affects both directions.
 * Readers fetch the row as text, split it at TAB and then cut fixed positions out of the code
 * block.
 */
#include "feecalc32/comparison/comparison_rows.h"

#include <cstdlib>
#include <cstring>

#include "common/gate.h"
#include "officecore3/officecore3.h"
#include "uibase3/list_view.h"

namespace kvi {

bool IstBrago(std::string_view seite) {
  return seite == "BRAGO";
}

std::string TabSpalte(const std::string& zeile, int index) {
  const char* spalte = ARGV(zeile.c_str(), index, '\t');
  return spalte ? spalte : "";
}

std::string BetragOhneBlanks(double betrag) {
  return DoubleText(betrag, 0, 2);
}

double ZahlDesTextes(std::string_view text) {
  const Geprueft<double> wert = ZahlLesen(text, "Der Betrag", kJedeEndlicheZahl);
  return wert ? *wert : 0;
}

std::string& VergleichsZeileBilden(std::string& zeile, double betrag, const char* code,
                                   const char* ziffer, const char* art) {
  const std::string c = code ? code : "";
  std::string block;
  // "_WERT0" already carries its digit, so `ziffer` is ignored; "aPAUS" without a digit stays 5
  // characters long; "aGEBU" with "0" becomes "aGEBU0" plus 74 blanks.
  if (c.size() >= 6) {
    block = c.substr(0, 6);
    block.resize(kBlockLaenge, ' ');
  } else if (!ziffer || !*ziffer) {
    block = c;
  } else {
    block.assign(kBlockLaenge, ' ');
    SetLineField(block, kBlockCode, c);
    block[kBlockZiffer.start] = ziffer[0];
  }
  const std::string a = art ? art : "";
  if (a == "WERT") {
    // Pads or cuts the label: "Gegenstandswert" (15 characters) gets 5 blanks, so the value starts
    // at position 20.
    zeile.resize(kWertLabelLaenge, ' ');
    zeile += DoubleText(betrag, kTextWert.breite, 2) + " EUR\t\t" + block;
  } else if (a == "LEER") {
    // No TABs are added here; the block is column 2 only if the row already holds two.
    zeile += block;
  } else {
    zeile += "\t" + DoubleText(betrag, 12, 2) + "\t" + block;
  }
  return zeile;
}

std::string VergleichsZeileLesen(CKVI_ListView* liste, int index) {
  char* text = nullptr;
  if (!liste || !liste->KVI_GetEntry(index, &text) || !text) return {};
  std::string zeile = text;
  // The entry's buffer belongs to this function, hence the copy before it is released.
  std::free(text);
  return zeile;
}

int VergleichsFeldLesen(CKVI_ListView* liste, int index, int typ, std::string& ausgabe) {
  // Cleared before the range check, so a failed read leaves no old text behind.
  ausgabe.clear();
  if (!liste || index < 0 || index >= liste->KVI_GetCount()) return -1;
  const std::string zeile = VergleichsZeileLesen(liste, index);
  const std::string block = TabSpalte(zeile, 2);
  switch (typ) {
    case 0:
      return static_cast<int>(ZahlDesTextes(LineField(block, kBlockZiffer)));
    case 1:
      ausgabe = LineFieldPadded(block, kBlockCode);
      return 0;
    case 2:
      ausgabe = LineFieldPadded(TabSpalte(zeile, 0), kTextWert);
      return 0;
    default:
      return 0;
  }
}

}  // namespace kvi
