// What the line-building sub-functions of KaViKosGNOTKG share: the recalculation hand-off and the
// amounts of the entry masks.
#include <cmath>

#include "common/gate.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"
#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"

namespace kvi::gnotkg_eingabe {

bool Nachrechnen(const Aufruf& a, const FieldInfo& blatt, int aktuell, const Nachrechnung& n,
                 bool erlaubt, BeiVerweigerung bei) {
  TListBox* liste = blatt.List();
  if (!liste) return true;
  bool gerechnet = true;
  if (erlaubt && aktuell < liste->GetCount() - 1) {
    const std::string waehrung = a.Text(n.waehrung, kE, 4);
    gerechnet = KostenBlattRechnenGNOTKG(a.Maske(), blatt.Info(), a.Double(n.mwst, kE),
                                         a.Double(n.prozent, kE), a.Double(n.hoechst, kE), aktuell,
                                         1.0, "", waehrung.c_str()) == kDone;
    if ((gerechnet || bei == BeiVerweigerung::Behalten) && n.geaendert)
      a.LongSchreiben(*n.geaendert, kE, 1);
  }
  liste->SetSelIndex(aktuell);
  return gerechnet;
}

bool RechnungsWerteGueltig(const Aufruf& a, const Nachrechnung& n, bool erlaubt) {
  return !erlaubt || GNotKGRechnungsWerteGueltig(a.Maske(), a.Double(n.mwst, kE),
                                                 a.Double(n.prozent, kE), a.Double(n.hoechst, kE));
}

std::optional<double> BetragDesFeldes(const Aufruf& a, int item, const char* was,
                                      double kleinstes) {
  const double betrag = a.Double(item, kE);
  if (!ZahlImBereich(a.Maske(), was, betrag, kleinstes, kHoechsterBetrag)) return std::nullopt;
  return betrag;
}

}  // namespace kvi::gnotkg_eingabe
