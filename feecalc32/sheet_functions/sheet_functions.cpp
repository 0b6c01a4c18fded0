// The steps that the modes of KaViKorKostenBlattFunktion share.
#include "feecalc32/sheet_functions/sheet_functions.h"

#include <algorithm>

#include "feecalc32/fees/rounding.h"

namespace kvi::funktion {

double ZeilenBetraegeSummieren(CKVI_Window*, const TFELDINFO* blatt, int erste, int ende) {
  const TListBox* liste = blatt ? dynamic_cast<const TListBox*>(blatt->control) : nullptr;
  if (!liste) return 0;
  double summe = 0;
  KostenBlattZeile zeile;
  // Lines outside the list are empty and add nothing.
  for (int i = std::max(erste, 0); i < std::min(ende, liste->GetCount()); ++i) {
    if (!ZeileLesen(*liste, i, zeile)) continue;
    switch (zeile.Kennung()[0]) {
      case 'a':
      case 'p':
      case 's':
        summe += zeile.Betrag();
        break;
      case 'o':
        // A share line: from here on the sum is the client's share.
        summe = zeile.Betrag();
        break;
      default:
        break;
    }
  }
  return Runden(summe);
}

int OhneWirkung(const Aufruf&) {
  return kDone;
}

}  // namespace kvi::funktion
