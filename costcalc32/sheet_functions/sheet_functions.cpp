// What the sub-functions of KaViKosKostenBlattFunktion share: the recalculation items and the
// per-instance walk.
#include "costcalc32/sheet_functions/sheet_functions.h"

#include <algorithm>

#include "common/list_line.h"
#include "costcalc32/sheet/notary_line.h"

namespace kvi::kosto_funktion {

NachrechnenPosten NachrechnenAb(int erstes, int ebene) {
  return {{erstes, ebene},     {erstes + 1, ebene}, {erstes + 3, ebene},
          {erstes + 2, ebene}, {erstes + 4, ebene}, std::nullopt};
}

InstanzRechnung KostoRechnung(const Aufruf& a, const NachrechnenPosten& posten) {
  return [&a, posten](const FieldInfo& blatt, int zeile) {
    kosto_fuellen::InstanzNachrechnen(a, blatt, zeile, posten);
  };
}

void InstanzweiseGehen(const FieldInfo& blatt, const InstanzRechnung& rechnen,
                       const ZeilenSchritt& schritt, const InstanzRechnung* letzte) {
  TListBox* liste = blatt.List();
  if (!liste) return;
  // A line refused on the way (a column of the sheet's own that is no number) leaves the
  // sheet as it was, the instances walked before included (the guard puts it back).
  int geaendert = -1;  // the line of the last change in the instance; -1 while unchanged
  // Recalculates the instance that ends before line `ende`, when it changed and has lines left.
  auto nachrechnen = [&](int ende, const InstanzRechnung& r) {
    if (geaendert >= 0 && ende > 0) r(blatt, std::min(geaendert, ende - 1));
    geaendert = -1;
  };
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(*liste, i, zeile);) {
    if (IstInstanzKopf(zeile)) {
      nachrechnen(i, rechnen);
      ++i;
      continue;
    }
    const int anzahl = liste->GetCount();
    const Schritt s = schritt(*liste, i, zeile);
    if (s.geaendert >= 0) geaendert = s.geaendert;
    i = liste->GetCount() >= anzahl ? std::max(s.weiter, i + 1) : std::max(s.weiter, 0);
  }
  nachrechnen(liste->GetCount(), letzte ? *letzte : rechnen);
  liste->SetSelIndex(liste->GetCount() - 1);
}

void InstanzweiseGehen(const Aufruf& a, const FieldInfo& blatt, const NachrechnenPosten& posten,
                       const ZeilenSchritt& schritt, const NachrechnenPosten* letzte) {
  const InstanzRechnung rechnen = KostoRechnung(a, posten);
  if (!letzte) {
    InstanzweiseGehen(blatt, rechnen, schritt);
    return;
  }
  const InstanzRechnung zuletzt = KostoRechnung(a, *letzte);
  InstanzweiseGehen(blatt, rechnen, schritt, &zuletzt);
}

int DarueberEntfernen(TListBox& blatt, int unter, int anzahl) {
  KostenBlattZeile zeile;
  for (int k = 0; k < anzahl && unter > 0; ++k) {
    if (!ZeileLesen(blatt, unter - 1, zeile) || IstInstanzKopf(zeile)) break;
    blatt.DeleteString(--unter);
  }
  return unter;
}

}  // namespace kvi::kosto_funktion
