// Disbursement positions put into the notary's KostO cost sheet from an entry mask: outlays,
// court costs and money of third parties with the share of one participant, copies, absence
// money with the deduction of half of it, and the total rows of a collection block.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/share_table.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_fill/sheet_fill.h"

namespace kvi::kosto_fuellen {

int32_t CentSchluessel(double betrag) {
  const double cent = std::trunc(betrag * 100);
  if (!std::isfinite(cent)) return 0;
  return static_cast<int32_t>(std::clamp<double>(cent, INT32_MIN, INT32_MAX));
}

// Sub-function 1: a disbursement or deduction of up to three text rows put into the cost mask's
// sheet at the insertion point, the last row with the amount (negative for a code beginning with
// 'S'). Court costs and money of third parties take the share of one participant from the share
// table of the cost mask, keyed by the amount in cents ('P' and the key on every row); copies
// carry their number on every row; the total rows of a collection block carry the flag character
// at 81; absence money may bring a deduction line of half the amount. Ends with the closing
// recalculation.
// Items: 1 sheet field (cost mask), 2 to 4 row texts (E, up to 50 characters each), 5 amount (E),
// 6 VAT rate, 7 region text, 8 table version (K), 9 line code (literal: "AGERI", "AFREM",
// "ACOPY", "SHEBE", "aABWE", ...), 10 region percentage, 11 sheet currency (K), 12 changed flag
// (E); 13 by the code: "SHEBE" the flag character (E), "ACOPY" the number of copies (E),
// "AGERI"/"AFREM" the rows of the share table (K), "aABWE" '1' for the deduction line (E; may be
// absent); 14 "AGERI"/"AFREM" the share table (K), "aABWE" the text of the deduction line (E);
// 15 the participant's column of the share table (K, 0 the first share); 16 the share list of
// the entry mask, one line a participant (E).
int AuslagenPosition(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  const std::string code = a.Literal(9).substr(0, kSpalteKennung.breite);
  const std::string waehrung = a.Text(11, kK, 4);
  const bool kopie = IstPosition(code, kennung::kKopie);
  const bool anteilig = IstPositionEinerVon(code, {kennung::kGerichtskosten, kennung::kFremdgeld});
  const bool hebeSumme = IstPosition(code, kennung::kHebeKorrektur);

  double betrag = a.Double(5, kE);
  const int32_t schluessel = CentSchluessel(betrag);
  const bool verteilt = anteilig && a.Long(13, kK) > 0;
  if (verteilt) {
    // The table's rows hold the key and one share a participant of the share list; without that
    // list the row length is unknown and the amount stays as entered.
    FieldInfo teilnehmer(a.Maske(), kE, a.Feld(16));
    if (TListBox* anteile = teilnehmer.List()) {
      if (auto anteil = VerteilungSuchen(a.Long(14, kK), a.Long(13, kK), anteile->GetCount(),
                                         a.Long(15, kK), schluessel))
        betrag = *anteil * 0.01;
    }
  }
  if (code.starts_with('S')) betrag = -betrag;

  std::vector<KostenBlattZeile> zeilen =
      PositionsZeilen(PositionsTexte(a, 2), code, betrag, waehrung);
  const std::string kopien = kopie ? LongText(a.Long(13, kE), kSpalteCopyZahl.breite) : "";
  // The flag of a total row; a blank where the field is empty (no NUL within a line).
  const std::string flagge = hebeSumme ? a.Text(13, kE, 2) : "";
  for (KostenBlattZeile& zeile : zeilen) {
    if (kopie) zeile.FeldSetzen(kSpalteCopyZahl, kopien);
    if (verteilt) {
      zeile.FeldSetzen(kSpalteVerteilSchluessel,
                       LongText(schluessel, kSpalteVerteilSchluessel.breite));
      zeile.ZeichenSetzen(kSpalteVerteilt.start, 'P');
    }
    if (hebeSumme) zeile.FeldSetzen(kSpalteHebeSummenArt, flagge);
  }
  if (KennungKlein(code) == kennung::kAbwesenheit && a.Hat(13) &&
      a.Text(13, kE, 2).starts_with('1')) {
    KostenBlattZeile abzug =
        NotarZeile(a.Text(14, kE, 51), kennung::kAbwesenheitAbzug, static_cast<int>(zeilen.size()));
    NotarBetragMitWaehrung(abzug, -(betrag * 0.5), waehrung);
    zeilen.push_back(abzug);
  }
  const int aktuell = AmEinfuegepunktEinfuegen(*liste, zeilen);
  Nachrechnen(a, blatt, aktuell, {{6, kK}, {7, kK}, {10, kK}, {8, kK}, {11, kK}, Posten{12, kE}});
  return kDone;
}

}  // namespace kvi::kosto_fuellen
