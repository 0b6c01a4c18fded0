#include "costcalc32/pricing/collection_fee.h"

#include <algorithm>

#include "common/mask_function.h"
#include "costcalc32/fees/notary_tables.h"
#include "costcalc32/fees/reductions.h"
#include "feecalc32/exports.h"

namespace kvi {

Hebegebuehr HebegebuehrBerechnen(double betrag, double betragDM, std::string_view waehrung,
                                 char tabelle, double faktor, bool nach144a) {
  const bool dmBlatt = waehrung == "DM";
  const bool euroTabelle = tabelle == gebuehrentabelle::kKostOEuro;
  // A DM table on an EUR sheet: the fee is computed in DM and converted once, at the end.
  const bool dmTabelleAufEuro = waehrung == "EUR" && !euroTabelle;
  // Nothing paid out (in the amount priced) bears no fee: no least fee of 1,00 on nothing.
  const bool gnotkg = tabelle == gebuehrentabelle::kGNotKG;
  if ((gnotkg || dmBlatt || euroTabelle ? betrag : betragDM) <= 0)
    return {0, !gnotkg && nach144a && euroTabelle};
  if (gnotkg) {
    double gebuehr = GebuehrenVerwahrung(betrag) * faktor;
    Betrag_DM(gebuehr, &gebuehr, "");
    return {std::max(gebuehr, 1.0), false};
  }
  Hebegebuehr h;
  h.ermaessigt = nach144a && euroTabelle;
  double gebuehr = dmBlatt       ? GebuehrenHebe(betrag)
                   : euroTabelle ? GebuehrenHebe_EUR(betrag)
                                 : GebuehrenHebe(betragDM);
  gebuehr *= h.ermaessigt ? 1.0 : faktor;
  if (dmBlatt || dmTabelleAufEuro)
    gebuehr = Glatt(gebuehr);
  else
    Betrag_DM(gebuehr, &gebuehr, "");
  gebuehr = std::max(gebuehr, 1.0);
  if (h.ermaessigt) {
    // Half of 164.01 is 82.005: the reduced fee is brought to the cent as well, so that the
    // sums add the fee the line shows.
    gebuehr = ErmaessigungHebe_EUR(gebuehr);
    Betrag_DM(gebuehr, &gebuehr, "");
  }
  if (dmTabelleAufEuro) Betrag_DM(gebuehr, &gebuehr, "DE");
  h.gebuehr = gebuehr;
  return h;
}

bool AuszahlungGueltig(CKVI_Window* mask, double betrag) {
  return ZahlImBereich(mask, "Der ausgezahlte Betrag", betrag, 0.01, kHoechsterBetrag);
}

}  // namespace kvi
