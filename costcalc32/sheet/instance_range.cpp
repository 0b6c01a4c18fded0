#include "costcalc32/sheet/instance_range.h"

#include <algorithm>
#include <string_view>

#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "feecalc32/exports.h"

namespace kvi {

InstanzBereich InstanzBereichSuchen(const BlattZeilen& zeilen, int line) {
  InstanzBereich b;
  const int anzahl = zeilen.Anzahl();
  KostenBlattZeile zeile;
  for (int i = std::min(line, anzahl - 1); i >= 0; --i) {
    if (zeilen.Lesen(i, zeile) && IstInstanzKopf(zeile)) {
      b.start = i;
      b.kopfGefunden = true;
      b.titel = zeile.Feld(kSpalteInstanzTitel);
      break;
    }
  }
  if (line >= anzahl) {
    b.ende = 0;
    return b;
  }
  b.ende = anzahl - 1;
  for (int i = std::max(line, 0); i < anzahl; ++i) {
    if (zeilen.Lesen(i, zeile) &&
        (zeile.KennungIst(kennung::kEndsumme) || zeile.KennungIst(kennung::kInstanz))) {
      b.ende = i;
      break;
    }
  }
  return b;
}

void AnteileHinterDerInstanz(BlattZeilen& zeilen, const InstanzBereich& bereich, double& basis,
                             double& fremd, double& zahlungen, Einwand& fehler) {
  const int anzahl = zeilen.Anzahl();
  KostenBlattZeile zeile;
  // Share lines behind the last end sum or grand total of the sheet.
  bool anteile = false;
  int summenZeile = 0;
  for (int i = anzahl - 1; i >= 1 && zeilen.Lesen(i, zeile); --i) {
    const std::string_view code = zeile.Kennung();
    if (code == kennung::kEndsumme || code == kennung::kGesamt) {
      summenZeile = i;
      break;
    }
    if (code.starts_with("oP") || code.starts_with("oQ")) anteile = true;
  }
  if (!anteile || anzahl - bereich.ende <= 3) return;

  if (bereich.kopfGefunden) {
    for (int i = 0; i < bereich.start && zeilen.Lesen(i, zeile); ++i) {
      if (IstGerichtskosten(zeile.Kennung())) fremd += NotarBetrag(zeile);
      if (zeile.KennungIst(kennung::kZahlung)) zahlungen += NotarBetrag(zeile);
    }
  }
  // Only the lines behind the last end sum: share lines inside a later instance are its own.
  for (int i = std::max(bereich.ende, summenZeile); i < anzahl && zeilen.Lesen(i, zeile); ++i) {
    const std::string_view code = zeile.Kennung();
    if (code.starts_with("oP"))
      basis = Runden(basis * SpaltenGanzzahl(zeile.Feld(kSpalteAnteilZaehler)) / 10000);
    else if (code.starts_with("oQ"))
      basis = zeile.Zahl(kSpalteAnteilBasis);
    else
      continue;
    NotarBetragSetzen(zeile, basis + fremd + zahlungen, fehler);
    zeilen.Schreiben(i, zeile);
  }
}

void EndsummenUndGesamtsumme(BlattZeilen& zeilen, const InstanzBereich& bereich, double offen,
                             Einwand& fehler) {
  if (!bereich.kopfGefunden) return;
  KostenBlattZeile zeile;
  int koepfe = 0;
  int enden = 0;
  for (int i = 0; zeilen.Lesen(i, zeile); ++i) {
    if (IstInstanzKopf(zeile)) ++koepfe;
    if (zeile.KennungIst(kennung::kEndsumme)) ++enden;
  }
  // An instance without an end line yet: its sums join the end amounts of the others. Only the
  // run's own instance can be that one; a run of a finished instance adds nothing a second time.
  const bool offeneInstanz = koepfe > enden && !(zeilen.Lesen(bereich.ende, zeile) &&
                                                 zeile.KennungIst(kennung::kEndsumme));
  if (!offeneInstanz) offen = 0;
  double gesamt = 0;
  for (int i = 0; zeilen.Lesen(i, zeile); ++i) {
    if (zeile.KennungIst(kennung::kEndsumme)) {
      gesamt += NotarBetrag(zeile);
      if (i != bereich.ende) continue;
      zeile.FeldSetzen(kSpalteEndsummeTitel, bereich.titel);
    } else if (zeile.KennungIst(kennung::kGesamt)) {
      gesamt += offen;
      NotarBetragSetzen(zeile, gesamt, fehler);
    } else {
      continue;
    }
    zeilen.Schreiben(i, zeile);
  }
}

}  // namespace kvi
