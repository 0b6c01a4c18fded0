// The share of one participant under the nearest sub-total, and the removal of the share and
// text lines behind the last end sum.
#include <string>

#include "common/gate.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/sheet_line/insertion_point.h"
#include "sheetcore/sheet_line/share_line.h"

namespace kvi::kosto_funktion {

// Sub-function 8: the share of a participant in the nearest sub-total above the selection (0
// without one), as an empty text line and a share line before the position of the selected line
// (AnteilZeileBilden, "oQUOT0" for a fraction, "oPROZ0" for a percentage of 100); then the
// closing recalculation, and the selected line stays selected. A denominator of 0, and a selection
// outside an instance (none, or its header), are refused with a box.
// Items (E): 1 sheet field, 2 numerator, 3 denominator (integers), 4 template of the share text
// (up to 50 characters, "#1" for the share), recalculation 5 VAT rate, 6 region text, 7 table
// version, 9 region percentage, 10 sheet currency.
int AnteilZeileEinfuegen(const Aufruf& a) {
  const NachrechnenPosten posten = {{5, kE}, {6, kE}, {9, kE}, {7, kE}, {10, kE}, std::nullopt};
  // A denominator of 0 passes the range check and is refused with its own message below.
  return AnteilZeileEinfuegen(a, 10, KostoRechnung(a, posten), 0);
}

int AnteilZeileEinfuegen(const Aufruf& a, int waehrungItem, const InstanzRechnung& rechnen,
                         long kleinsterNenner) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  // A share of a negative part is no share: refused before anything changes.
  const Geprueft<long> zaehlerFeld =
      MaskenAnzahl(a, 2, kE, "Der Zähler des Anteils", kAnteilZaehler);
  if (!zaehlerFeld) return AblehnungMelden(a.Maske(), zaehlerFeld.Fehler(), kDone);
  const Geprueft<long> nennerFeld =
      MaskenAnzahl(a, 3, kE, "Der Nenner des Anteils", {kleinsterNenner, kAnteilNenner.groesste});
  if (!nennerFeld) return AblehnungMelden(a.Maske(), nennerFeld.Fehler(), kDone);
  const long zaehler = *zaehlerFeld;
  const long nenner = *nennerFeld;
  const Einfuegepunkt p = EinfuegepunktLesen(*liste);
  double basis = 0;
  KostenBlattZeile zeile;
  // The sub-total of the instance: the walk ends at its header (a sub-total of the instance
  // above is no part of this one: the share line took it, and its end sum did not).
  for (int i = p.S; ZeileLesen(*liste, i, zeile); --i) {
    if (zeile.KennungIst(kennung::kInstanz)) break;
    if (zeile.KennungIst(kennung::kZwischensumme)) {
      basis = NotarBetrag(zeile);
      break;
    }
  }
  const std::string waehrung = a.Text(waehrungItem, kE, 4);
  // A fraction without denominator is no share, and a share stands inside an instance, below
  // its header: both are refused before the sheet changes.
  if (nenner == 0) {
    const std::string text = "Der Anteil " + std::to_string(zaehler) + "/" +
                             std::to_string(nenner) +
                             " hat den Nenner 0. Es wurde nichts geändert.";
    Verweigern(a.Maske(), text, kFailed, "Fehler");
    return kDone;
  }
  const int anfang =
      p.S < 0 ? -1 : InstanzGrenzeSuchen(a.Maske(), liste, p.S, liste->GetCount(), "A");
  if (p.S < 0 || anfang < 0 || p.S - p.R <= anfang) {
    Verweigern(a.Maske(),
               "Die gewählte Zeile liegt in keiner Instanz; ein Anteil steht unter der "
               "Überschrift einer Instanz. Es wurde nichts geändert.",
               kFailed, "Fehler");
    return kDone;
  }

  KostenBlattZeile anteilZeile;
  const double teil = TeilBetrag(basis, zaehler, nenner);
  if (AnteilZeileBilden(anteilZeile.data(), zaehler, nenner, a.Text(4, kE, 51).c_str(), teil, "H",
                        waehrung.c_str()) != 0) {
    Einwand fehler;
    ZahlText(teil, kSpalteAnteilBasis.breite, fehler);
    return AblehnungMelden(a.Maske(), fehler.value_or(Ablehnung{Mangel::kZuBreit, "Der Anteil",
                                                                DoubleText(teil, 0, 2)}));
  }
  ZeilenEinfuegen einfuegen(*liste, p.S - p.R);
  einfuegen.Einfuegen(NotarZeile("", kennung::kText, 0));
  einfuegen.Einfuegen(anteilZeile);
  const int aktuell = einfuegen.SelektionDanach(p.S);
  // The closing recalculation: when lines follow the current line.
  if (aktuell < liste->GetCount() - 1) rechnen(blatt, aktuell);
  liste->SetSelIndex(aktuell);
  return kDone;
}

// Sub-function 17: the share lines, their text rows and the text lines behind the last end sum
// or grand total leave the sheet (on a sheet without one: every such line); the last line is
// selected.
// Items (E): 1 sheet field.
int AnteilZeilenEntfernen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  if (TListBox* liste = blatt.List()) AnteilZeilenHintenEntfernen(*liste);
  return kDone;
}

}  // namespace kvi::kosto_funktion
