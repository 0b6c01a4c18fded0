/*
 * Picks the line for a position by the role its code plays in the running sum, and recalculates
 * and selects once rows are in.
 */
#include "feecalc32/sheet_fill/counted_place.h"

#include "feecalc32/sheet/cost_sheet_totals.h"

namespace kvi::fuellen {

int PositionsPlatz(const TListBox& blatt, int vor, std::string_view code) {
  const Laufrolle rolle = RolleImLauf(code);
  // Every other role, one added later included, falls to the VAT side.
  return rolle == Laufrolle::Fremdgeld || rolle == Laufrolle::Zahlung ? VorDerEndsumme(blatt, vor)
                                                                      : VorDerMwst(blatt, vor);
}

void NachrechnenUndWaehlen(const Aufruf& a, const ListenFeld& blatt,
                           const ZeilenEinfuegen& einfuegen, const Einfuegepunkt& p, int vor,
                           const NachrechnenPosten& posten, std::optional<GebuehrArt> art) {
  // Fixed before the recalculation, so the final selection ignores anything Nachrechnen changes in
  // the list.
  const NachDenNeuen danach = NachDenNeuenZeilen(blatt, einfuegen, p, vor);
  Nachrechnen(a, blatt, danach.rechnen, posten, art);
  blatt.Liste().SetSelIndex(danach.auswahl);
}

}  // namespace kvi::fuellen
