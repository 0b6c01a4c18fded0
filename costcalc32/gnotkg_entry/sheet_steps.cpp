// What the line-building sub-functions of KaViKosGNOTKG share: the recalculation hand-off and the
// amounts of the entry masks.
#include <cmath>

#include "common/gate.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"
#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"

namespace kvi::gnotkg_eingabe {

bool Nachrechnen(const Aufruf& a, const FieldInfo& blatt, int aktuell, const Nachrechnung& n,
                 bool erlaubt, BeiVerweigerung bei, Blattstand stand) {
  TListBox* liste = blatt.List();
  if (!liste) return true;
  bool gerechnet = true;
  const bool rechnen = erlaubt && aktuell < liste->GetCount() - 1;
  if (rechnen) {
    const std::string waehrung = a.Text(n.waehrung, kE, 4);
    const GNotKGRechnungsWerte w =
        GNotKGRechnungsWerteLesen(a, n.prozent, n.hoechst, n.mwst, kE).Wert();
    gerechnet = KostenBlattRechnenGNOTKG(a.Maske(), blatt.Info(), w.mwst, w.prozent, w.hoechst,
                                         aktuell, 1.0, "", waehrung.c_str()) == kDone;
  }
  // The sheet changed when the step changed it or the recalculation ran, also where the step's
  // line is the last one or no recalculation was asked for.
  const bool veraendert = stand == Blattstand::Veraendert || rechnen;
  if (veraendert && (gerechnet || bei == BeiVerweigerung::Behalten) && n.geaendert)
    a.LongSchreiben(*n.geaendert, kE, 1);
  liste->SetSelIndex(aktuell);
  return gerechnet;
}

bool RechnungsWerteGueltig(const Aufruf& a, const Nachrechnung& n, bool erlaubt) {
  return !erlaubt || GNotKGRechnungsWerteGueltig(a, n.prozent, n.hoechst, n.mwst, kE);
}

std::optional<double> BetragDesFeldes(const Aufruf& a, int item, const char* was,
                                      double kleinstes) {
  const Geprueft<double> betrag = MaskenZahl(a, item, kE, was, {kleinstes, kHoechsterBetrag});
  if (!betrag) {
    AblehnungMelden(a.Maske(), betrag.Fehler());
    return std::nullopt;
  }
  return *betrag;
}

}  // namespace kvi::gnotkg_eingabe
