#include "costcalc32/sheet/instance_range.h"

#include <algorithm>
#include <string_view>

#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"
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

double VorDemAnteilGezeigt(const ZeilenLeser& lesen, int kopf, int bis) {
  double ohneAnteil = 0;    // the court costs, outside costs and payments so far
  double vorDemAnteil = 0;  // those above the last share line
  KostenBlattZeile zeile;
  for (int i = kopf + 1; i < bis && lesen(i, zeile); ++i) {
    const Notarklasse klasse = NotarklasseDer(zeile.Kennung());
    if (klasse == Notarklasse::Anteil)
      vorDemAnteil = ohneAnteil;
    else if (OhneMwst(klasse))
      ohneAnteil += NotarBetrag(zeile);
  }
  return vorDemAnteil;
}

double LaufendeSummeWieGezeigt(const ZeilenLeser& lesen, int kopf, int bis) {
  double laufend = 0;
  KostenBlattZeile zeile;
  for (int i = kopf + 1; i < bis && lesen(i, zeile); ++i) {
    const Notarklasse klasse = NotarklasseDer(zeile.Kennung());
    if (klasse == Notarklasse::Zwischensumme || klasse == Notarklasse::Anteil)
      laufend = NotarBetrag(zeile);
    else if (klasse == Notarklasse::Mwst || IstBetrag(klasse))
      laufend += NotarBetrag(zeile);
  }
  return laufend + VorDemAnteilGezeigt(lesen, kopf, bis);
}

double GesamtsummeWieGezeigt(const ZeilenLeser& lesen, int gesamt) {
  double summe = 0;
  int kopf = -1;
  bool geschlossen = false;
  KostenBlattZeile zeile;
  for (int i = 0; i < gesamt && lesen(i, zeile); ++i) {
    if (IstInstanzKopf(zeile)) {
      kopf = i;
      geschlossen = false;
    } else if (zeile.KennungIst(kennung::kEndsumme)) {
      summe += NotarBetrag(zeile);
      geschlossen = true;
    } else if (zeile.KennungIst(kennung::kGesamt)) {
      // A grand total above closes the instance for the sums below it.
      geschlossen = true;
    }
  }
  return kopf >= 0 && !geschlossen ? summe + LaufendeSummeWieGezeigt(lesen, kopf, gesamt) : summe;
}

void EndsummenUndGesamtsumme(BlattZeilen& zeilen, const InstanzBereich& bereich, double offen,
                             Einwand& fehler) {
  if (!bereich.kopfGefunden) return;
  KostenBlattZeile zeile;
  double gesamt = 0;
  // The instance above a grand total that no end line closes joins it with its running total:
  // the run's own when the run went through that instance, else the one its lines show. Which
  // instance the run recalculated does not decide whether an open one counts.
  int kopf = -1;
  bool geschlossen = false;
  bool offenGezaehlt = false;
  double offeneSumme = 0;
  for (int i = 0; zeilen.Lesen(i, zeile); ++i) {
    if (IstInstanzKopf(zeile)) {
      kopf = i;
      geschlossen = false;
      offenGezaehlt = false;
      offeneSumme = 0;
      continue;
    }
    if (zeile.KennungIst(kennung::kEndsumme)) {
      geschlossen = true;
      gesamt += NotarBetrag(zeile);
      if (i != bereich.ende) continue;
      zeile.FeldSetzen(kSpalteEndsummeTitel, bereich.titel);
    } else if (zeile.KennungIst(kennung::kGesamt)) {
      if (kopf >= 0 && !geschlossen && !offenGezaehlt) {
        const bool vomLauf = bereich.start == kopf && bereich.ende > kopf;
        offenGezaehlt = true;
        offeneSumme =
            vomLauf ? offen
                    : LaufendeSummeWieGezeigt(
                          [&zeilen](int k, KostenBlattZeile& z) { return zeilen.Lesen(k, z); },
                          kopf, i);
      }
      NotarBetragSetzen(zeile, gesamt + offeneSumme, fehler);
    } else {
      continue;
    }
    zeilen.Schreiben(i, zeile);
  }
}

}  // namespace kvi
