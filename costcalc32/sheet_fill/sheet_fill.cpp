// What the sub-functions of KaViKosKostenBlattFuellen share: the cost mask and the closing
// recalculation.
#include "costcalc32/sheet_fill/sheet_fill.h"

#include <string>

#include "costcalc32/sheet/sheet_recalc.h"
#include "sheetcore/cost_sheet_line.h"

namespace kvi::kosto_fuellen {

CKVI_Window* KostenMaske(const Aufruf& a) {
  return a.Maske() ? a.Maske()->MaskAtLevel(kK) : nullptr;
}

void Nachrechnen(const Aufruf& a, const FieldInfo& blatt, int aktuell, const NachrechnenPosten& p) {
  TListBox* liste = blatt.List();
  if (!liste) return;
  if (aktuell < liste->GetCount() - 1) {
    const double mwst = a.Double(p.mwst.item, p.mwst.ebene);
    const std::string region = a.Text(p.region.item, p.region.ebene, 5);
    const std::string tabelle = a.Text(p.tabelle.item, p.tabelle.ebene, 4);
    const std::string waehrung = a.Text(p.waehrung.item, p.waehrung.ebene, 4);
    const double faktor = region.starts_with('O')
                              ? RegionFaktor(region, a.Double(p.prozent.item, p.prozent.ebene))
                              : 1.0;
    KostenBlattRechnen(a.Maske(), blatt.Info(), mwst, aktuell, faktor, tabelle.c_str(),
                       waehrung.c_str());
    if (p.geaendert) a.LongSchreiben(p.geaendert->item, p.geaendert->ebene, 1);
  }
  liste->SetSelIndex(aktuell);
}

}  // namespace kvi::kosto_fuellen
