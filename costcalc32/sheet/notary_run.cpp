// The running total and the shared line handlers of the notary sheets' recalculations.
#include "costcalc32/sheet/notary_run.h"

#include "costcalc32/sheet/notary_columns.h"
#include "feecalc32/exports.h"

namespace kvi {

void NotarSummen::Auslage(double betrag) {
  laufend += betrag;
  basis += betrag;
}

void NotarSummen::Fremdkosten(double betrag) {
  laufend += betrag;
  fremd += betrag;
}

void NotarSummen::Zahlung(double betrag) {
  laufend += betrag;
  zahlungen += betrag;
}

namespace {

void AnteilZeile(NotarSummen& s, KostenBlattZeile& zeile, Einwand& fehler) {
  const int zaehler = SpaltenGanzzahl(zeile.Feld(kSpalteAnteilZaehler));
  if (zeile.Kennung().starts_with("oQ")) {
    const int nenner = SpaltenGanzzahl(zeile.Feld(kSpalteAnteilNenner));
    if (nenner == 0) return;
    s.laufend = Runden(s.basis * zaehler / nenner);
  } else {
    s.basis = Runden(s.basis * zaehler / 10000);
    s.laufend = s.basis;
  }
  // The share divides the fees and disbursements only: the court costs, outside costs and
  // payments above it are owed whole, and the end sum takes them (all of them above this line,
  // those between an earlier share line and this one too).
  s.vorDemAnteil = s.fremd + s.zahlungen;
  NotarBetragSetzen(zeile, s.laufend, fehler);
}

// The line states the rate of its amount (§ 14 IV Nr. 8 UStG): a text that names another rate
// (the mask's rate changed, or emptied to 0) is made to name the rate the amount is computed at;
// the rest of the text stays.
void MwstZeile(NotarSummen& s, KostenBlattZeile& zeile, double mwstSatz, Einwand& fehler) {
  const double mwst = s.mwstAbzug.Mwst(s.laufend, mwstSatz);
  MwstSatzAngleichen(zeile, mwstSatz);
  NotarBetragSetzen(zeile, mwst, fehler);
  s.laufend += mwst;
}

}  // namespace

bool GemeinsameZeile(NotarSummen& s, Notarklasse klasse, KostenBlattZeile& zeile, double mwstSatz,
                     Einwand& fehler) {
  switch (klasse) {
    case Notarklasse::Auslage:
    case Notarklasse::StpfAuslage:
    case Notarklasse::RechnungAbzug:
    case Notarklasse::PauschaleListe:
      s.Auslage(NotarBetrag(zeile));
      return true;
    case Notarklasse::Gerichtskosten:
    case Notarklasse::Fremdgeld:
      s.Fremdkosten(NotarBetrag(zeile));
      return true;
    case Notarklasse::Zahlung:
      s.Zahlung(NotarBetrag(zeile));
      return true;
    case Notarklasse::Anteil:
      AnteilZeile(s, zeile, fehler);
      return true;
    case Notarklasse::Zwischensumme:
      NotarBetragSetzen(zeile, s.laufend, fehler);
      return true;
    case Notarklasse::Endsumme:
      NotarBetragSetzen(zeile, s.Endsumme(), fehler);
      return true;
    case Notarklasse::Mwst:
      MwstZeile(s, zeile, mwstSatz, fehler);
      return true;
    default:
      return false;
  }
}

void InstanzDurchlaufen(BlattZeilen& zeilen, const InstanzBereich& bereich, NotarSummen& s,
                        const NotarBehandlung& behandeln, Einwand& fehler) {
  KostenBlattZeile zeile;
  for (int i = bereich.start; i <= bereich.ende; ++i) {
    if (!zeilen.Lesen(i, zeile)) continue;
    const Notarklasse klasse = NotarklasseDer(zeile.Kennung());
    behandeln(klasse, zeile, i);
    s.mwstAbzug.Zeile(zeile, klasse);
    zeilen.Schreiben(i, zeile);
  }
  AnteileHinterDerInstanz(zeilen, bereich, s.basis, s.fremd, s.zahlungen, fehler);
}

}  // namespace kvi
