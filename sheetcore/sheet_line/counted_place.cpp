#include "sheetcore/sheet_line/counted_place.h"

namespace kvi {

namespace {

// The rows of an instance that decide where a counted row may stand: its header (or the first
// line of the sheet), its first VAT line (the last under `letzteMwst`: a row above it is taxed by
// it, whatever VAT lines stand above the row) and the first row of its end-sum position (-1 for
// none); of a last instance without end sum, the first row of the grand total's position below
// it (-1 for none), which counts the instance with its rows above it.
struct SummenPlaetze {
  int start = 0;
  int mwst = -1;
  int endsumme = -1;
  int gesamt = -1;
};

// The first row of the position of the sum at `i` (its underline), by the sum's row number.
int PositionsAnfang(const KostenBlattZeile& z, int i, int start) {
  const int nummer = ZeilenNummerInPosition(z);
  return nummer >= 0 && nummer <= i - start ? i - nummer : i;
}

SummenPlaetze PlaetzeDerInstanz(const TListBox& blatt, int zeile, const Platzregel& regel) {
  SummenPlaetze p;
  KostenBlattZeile z;
  for (int i = zeile; i >= 0; --i)
    if (ZeileLesen(blatt, i, z) && z.KennungIst(kennung::kInstanz)) {
      p.start = i;
      break;
    }
  for (int i = p.start; ZeileLesen(blatt, i, z); ++i) {
    if (i > p.start && z.KennungIst(kennung::kInstanz)) break;
    if ((p.mwst < 0 || regel.letzteMwst) && z.KennungIst(kennung::kMwst)) p.mwst = i;
    if (z.KennungIst(kennung::kEndsumme)) {
      p.endsumme = PositionsAnfang(z, i, p.start);
      break;
    }
    if (z.KennungIst(kennung::kGesamt)) {
      p.gesamt = PositionsAnfang(z, i, p.start);
      break;
    }
  }
  return p;
}

}  // namespace

int VorDerMwst(const TListBox& blatt, int vor, const Platzregel& regel) {
  const int anzahl = blatt.GetCount();
  if (vor == 0 || anzahl == 0) return vor;
  const SummenPlaetze p = PlaetzeDerInstanz(blatt, vor < 0 ? anzahl - 1 : vor - 1, regel);
  if (p.mwst < 0 && p.gesamt >= 0 && (vor < 0 || vor > p.gesamt)) return p.gesamt;
  if (p.mwst >= 0) {
    if (vor >= 0 && vor < p.mwst) return vor;
    int j = p.mwst;
    KostenBlattZeile z;
    while (j > p.start && ZeileLesen(blatt, j - 1, z) &&
           (z.KennungIst(kennung::kZwischensumme) || z.KennungIst(kennung::kZwischensummeStrich)))
      --j;
    return j;
  }
  if (p.endsumme >= 0 && (vor < 0 || vor > p.endsumme)) return p.endsumme;
  return vor;
}

int VorDerEndsumme(const TListBox& blatt, int vor, const Platzregel& regel) {
  const int anzahl = blatt.GetCount();
  if (vor == 0 || anzahl == 0) return vor;
  const SummenPlaetze p = PlaetzeDerInstanz(blatt, vor < 0 ? anzahl - 1 : vor - 1, regel);
  if (p.endsumme >= 0 && (vor < 0 || vor > p.endsumme)) return p.endsumme;
  if (p.gesamt >= 0 && (vor < 0 || vor > p.gesamt)) return p.gesamt;
  // Inside the VAT base: behind the VAT, before the end sum (the rows once stood above the VAT
  // line, counted into the sub-total that the VAT line seems to tax).
  if (regel.endsummeHinterDerMwst && p.mwst >= 0 && vor >= 0 && vor <= p.mwst)
    return p.endsumme >= 0 ? p.endsumme : p.mwst + 1;
  return vor;
}

int VorDerPauschale(const TListBox& blatt, int vor, const Platzregel& regel) {
  const int ziel = VorDerMwst(blatt, vor, regel);
  if (ziel == vor || ziel < 0) return ziel;
  // The first row of the flat rate between the instance's header and that place.
  const SummenPlaetze p = PlaetzeDerInstanz(blatt, ziel > 0 ? ziel - 1 : 0, regel);
  KostenBlattZeile z;
  for (int i = p.start; i < ziel && ZeileLesen(blatt, i, z); ++i)
    if (IstPositionEinerVon(z.Kennung(),
                            {kennung::kAuslagenPauschale, kennung::kAuslagenPauschale2}))
      return i;
  return ziel;
}

NachDenNeuen NachDenNeuenZeilen(const TListBox& blatt, const ZeilenEinfuegen& einfuegen,
                                const Einfuegepunkt& p, int vor) {
  const int dahinter = vor < 0 ? blatt.GetCount() - 1 : vor + einfuegen.Anzahl();
  const int ausgewaehlt = p.S >= 0 ? p.S + einfuegen.Anzahl() : dahinter;
  const bool verschoben = vor != p.S - p.R;
  return {verschoben ? dahinter : ausgewaehlt, ausgewaehlt};
}

}  // namespace kvi
