/*
 * Clears an instance of the rows that newly taken fee codes replace and returns the list index
 * where the new rows go. One pass runs from the instance's first row and stops at the VAT row, so
 * that row and what follows it stay. The list is edited during the pass, so the row index and the
 * end bound move with insertions and deletions.
 */
#include "feecalc32/sheet/instance_rebuild.h"

namespace kvi {

Neuaufbau InstanzNeuAufbauen(CKVI_Window* mask, TListBox& liste, int zeile, char art,
                             const WertZeileOhneVorlage& ohneVorlage) {
  const int start = InstanzGrenzeSuchen(mask, &liste, zeile, liste.GetCount(), "A");
  int ende = InstanzGrenzeSuchen(mask, &liste, zeile, liste.GetCount(), "E");
  KostenBlattZeile z;
  KostenBlattZeile vorlage;
  bool mitVorlage = false;
  bool mitKopf = false;
  int pauschale = -1;
  for (int i = start; i <= ende && ZeileLesen(liste, i, z);) {
    const std::string_view code = z.Kennung();
    if (code == kennung::kMwst) break;
    if (code == kennung::kInstanz) mitKopf = true;
    bool loeschen = false;
    if (art == 'B') {
      loeschen = IstPosition(code, kennung::kPauschale);
    } else {
      if (IstPosition(code, kennung::kIndividuell) && z.ZeilenNummer() == '0') {
        const double betrag = z.Zahl(kSpalteIndividuellWert);
        KostenBlattZeile wert = vorlage;
        bool einfuegen = mitVorlage;
        if (mitVorlage)
          wert.FeldRechtsSetzen(kSpalteWert, ZahlFuerSpalte(betrag, kSpalteWert.breite, 2));
        else if (ohneVorlage)
          einfuegen = ohneVorlage(betrag, wert);
        if (einfuegen) {
          // The new row takes the index of the individual position, which slides one down; `i`
          // follows it, otherwise the position would be read again and get a second value row.
          liste.InsertString(wert.c_str(), i);
          ++i;
          ++ende;
        }
      }
      // Later edits happen behind this row, so the index stays valid until the return.
      if (code == kennung::kPauschale) pauschale = i;
      if (code == kennung::kWert && art == 'H') {
        vorlage = z;
        mitVorlage = true;
      }
      // A fee goes with its text rows, increases and difference rows: the rows the rebuild makes
      // anew from the catalogue, chosen by their codes (other fees of the class stay).
      loeschen = IstPositionEinerVon(
          code, {kennung::kGebuehr, kennung::kErhoehung, kennung::kDifferenz, kennung::kWert});
    }
    if (loeschen) {
      liste.DeleteString(i);
      --ende;
    } else {
      ++i;
    }
  }
  if (art == 'P' && pauschale >= 0) return {pauschale + 1, true};
  return {mitKopf ? start + 1 : start, false};
}

}  // namespace kvi
