// Recalculating one instance of the notary's KostO cost sheet: the set-up, the bounds of the run,
// the main pass, and the value, fee and individual-fee lines (KostO §§ 32, 144, 144a). The other
// lines and the passes after the instance are in sheet_recalc_totals.cpp.
#include "costcalc32/sheet/sheet_recalc.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "common/mask_function.h"
#include "costcalc32/fees/dm_step_values.h"
#include "costcalc32/fees/notary_tables.h"
#include "costcalc32/fees/reductions.h"
#include "costcalc32/pricing/fee_record.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/sheet_recalc_run.h"
#include "feecalc32/exports.h"

namespace kvi::kosto {

// ---------------------------------------------------------------------------------------------
// What the handlers share

double Lauf::GebuehrRunden(double gebuehr) const {
  if (blatt.dm || blatt.dmTabelleAufEuro) return Glatt(gebuehr);
  Betrag_DM(gebuehr, &gebuehr, "");
  return gebuehr;
}

double Lauf::InBlattwaehrung(double gebuehr) const {
  if (blatt.dmTabelleAufEuro) Betrag_DM(gebuehr, &gebuehr, "DE");
  return gebuehr;
}

double Lauf::Mindestgebuehr() const {
  switch (blatt.tabelle) {
    case gebuehrentabelle::kKostOEuro:
      return 10;
    case gebuehrentabelle::kKostOAlt:
      return 15;
    default:
      return 20;
  }
}

namespace {

// A fee of the run: added to the base of the shares and the running total.
void GebuehrBuchen(Lauf& lauf, double gebuehr) {
  lauf.summen.basis += gebuehr;
  lauf.summen.laufend += gebuehr;
}

// A rate: the numerator as a number (KostO tenths), the denominator as an integer. A rate over 0
// is no rate (a fee of 0, which the minimum fee then raises), never a division by 0.
struct Satz {
  double zaehler = 0;
  int nenner = 0;
  double Von(double gebuehr) const { return nenner == 0 ? 0 : gebuehr * zaehler / nenner; }
};

Satz SatzLesen(const KostenBlattZeile& zeile) {
  return {zeile.Zahl(kSpalteSatzZaehler), SpaltenGanzzahl(zeile.Feld(kSpalteSatzNenner))};
}

bool Markiert(const KostenBlattZeile& zeile, Spalte spalte) {
  return zeile.Zeichen(spalte.start) == '1';
}

// ---------------------------------------------------------------------------------------------
// Value lines "_WERT" and "qWERT"

void WertZeile(Lauf& lauf, const KostenBlattZeile& zeile, int index, Spalte wertSpalte,
               Spalte dmSpalte) {
  Wert wert{zeile.Zahl(wertSpalte), 0, index};
  wert.wertDM = wert.wert;
  if (lauf.blatt.dmTabelleAufEuro) {
    // A value entered in EUR has no DM copy yet: the DM step value of the table stands for it.
    if (zeile.Feld(dmSpalte).find_first_not_of(' ') == std::string_view::npos)
      wert.wertDM = DMKopieDesWertes(lauf.blatt.code, wert.wert);
    else
      wert.wertDM = zeile.Zahl(dmSpalte);
  }
  // Only the nearest value prices a fee; the table keeps the ten nearest.
  if (lauf.werte.size() == static_cast<std::size_t>(kGebuehrWerte)) lauf.werte.pop_front();
  lauf.werte.push_back(wert);
}

// ---------------------------------------------------------------------------------------------
// Fee lines "aGEBU" "aSGEB"

// The reduction of a fee line: § 144 KostO (column 103) before § 144a (column 101 alone), in
// EUR for table E, in DM for the DM tables; in fee space, or in value space with its floor.
struct Ermaessigung {
  double (*gebuehr)(double f);
  Ermaessigungsart art;
  bool euro;
};

Ermaessigung ErmaessigungWaehlen(bool nach144, bool euro) {
  if (nach144) return {euro ? Ermaessigung144_EUR : Ermaessigung144, Ermaessigungsart::k144, euro};
  return {euro ? Ermaessigung144a_EUR : Ermaessigung144a, Ermaessigungsart::k144a, euro};
}

// The percentage cut to two decimals (the noise of the binary product below a millionth of a
// hundredth aside, so that 0,29 stays 0,29).
double AufZweiStellen(double prozent) {
  return std::trunc(std::round(prozent * 100 * 1e6) / 1e6) / 100;
}

// A fee marked '1' in column 100 is priced on a percentage of its value, given at 8-12 of the
// reduced-value line: the fee line itself when its text begins "von auf", else the line above
// when that one does. A percentage strictly between 0 and 100 gives the reduced value P, which
// is written into the reduced-value line; any other leaves both as they are and P is 0. `v` and
// P are DM amounts for a DM table on an EUR sheet.
double ReduzierterWert(Lauf& lauf, KostenBlattZeile& zeile, int index, double v) {
  KostenBlattZeile oben;
  KostenBlattZeile* ziel = nullptr;
  if (zeile.Sicht().starts_with(kReduzierterWertText))
    ziel = &zeile;
  else if (lauf.zeilen.Lesen(index - 1, oben) && oben.Sicht().starts_with(kReduzierterWertText))
    ziel = &oben;
  if (!ziel) return 0;
  double prozent = ziel->Zahl(kSpalteReduktionProzent);
  if (!(prozent > 0 && prozent < 100)) return 0;
  prozent = AufZweiStellen(prozent);
  const double p = prozent * v / 100;
  TextBisSpalte49(*ziel, kSpalteReduzierterWert.start,
                  BetragsText(lauf.InBlattwaehrung(p)) + " " + lauf.blatt.waehrung);
  if (ziel == &oben) lauf.zeilen.Schreiben(index - 1, oben);
  return p;
}

// The value a fee is taken from: the maximum value when the value or the reduced value lies
// above it, else the minimum value when one of them lies below it (a maximum value set makes the
// minimum value count for nothing), else the reduced value when there is one, else the value.
double GebuehrenWert(double v, double p, double minWert, double maxWert) {
  if (maxWert != 0) {
    if (v > maxWert || (p != 0 && p > maxWert)) return maxWert;
  } else if (minWert != 0) {
    if (v < minWert || (p != 0 && p < minWert)) return minWert;
  }
  return p > 0 ? p : v;
}

// § 144 / § 144a KostO with a maximum fee: the value-space reduction of the rate-applied fee
// `gebuehr`, not below the reduced fee at the lower limit of the value's band (the rate-applied
// table fee at that limit, held to the minimum and maximum fee, reduced as the band below
// reduces it). `r` is the value the band is read from.
double ErmaessigtMitHoechstgebuehr(const Lauf& lauf, const Ermaessigung& e, const Satz& satz,
                                   double r, double gebuehr, double maxGebuehr) {
  const double m = lauf.Mindestgebuehr();
  return ErmaessigtImWertraum(e.art, e.euro, r, gebuehr, [&](double grenze) {
    return std::min(std::max(satz.Von(GebuehrDerTabelle(lauf.blatt.tabelle, grenze)), m),
                    maxGebuehr);
  });
}

void GebuehrZeile(Lauf& lauf, KostenBlattZeile& zeile, int index) {
  const Wert* wert = lauf.NaechsterWert();
  if (!wert) {
    // Without a value line above, the fee stands as it is and counts.
    GebuehrBuchen(lauf, NotarBetrag(zeile));
    return;
  }
  const Satz satz = SatzLesen(zeile);
  const double maxGebuehr = zeile.Zahl(kSpalteMaxGebuehr);
  const double v = lauf.blatt.dmTabelleAufEuro ? wert->wertDM : wert->wert;
  const double p = Markiert(zeile, kSpalteWertProzent) ? ReduzierterWert(lauf, zeile, index, v) : 0;
  // § 18 I KostO: table E prices at most 60 Mio EUR of value (the DM tables have no such limit).
  const double s =
      GrenzenDerTabelle(lauf.blatt.tabelle)
          .Wert(GebuehrenWert(v, p, zeile.Zahl(kSpalteMinWert), zeile.Zahl(kSpalteMaxWert)));
  const double t = GebuehrDerTabelle(lauf.blatt.tabelle, s);
  const double m = lauf.Mindestgebuehr();
  const bool nach144 = Markiert(zeile, kSpalteErmaessigung144);
  const bool nach144a = Markiert(zeile, kSpalteErmaessigung144a);
  // § 144a KostO: the regional factor does not apply (to this line alone).
  const double f = nach144a ? 1.0 : lauf.faktor;
  auto hoechstens = [&](double gebuehr) {
    return maxGebuehr != 0 && gebuehr > maxGebuehr ? maxGebuehr : gebuehr;
  };

  double gebuehr = 0;
  if (!nach144 && !nach144a) {
    gebuehr = hoechstens(std::max(lauf.GebuehrRunden(satz.Von(t) * f), m));
  } else {
    const Ermaessigung e =
        ErmaessigungWaehlen(nach144, lauf.blatt.tabelle == gebuehrentabelle::kKostOEuro);
    if (maxGebuehr == 0) {
      // The least fee is that of the fee after its rate, never that of the reduced full fee:
      // 20/10 of 10,00 EUR under § 144a are 2 x 8,00 = 16,00, not 2 x 10,00.
      gebuehr = std::max(lauf.GebuehrRunden(satz.Von(e.gebuehr(t)) * f), m);
    } else {
      gebuehr = ErmaessigtMitHoechstgebuehr(lauf, e, satz, p > 0 ? p : v, satz.Von(t), maxGebuehr);
      gebuehr = hoechstens(std::max(lauf.GebuehrRunden(gebuehr * f), m));
    }
  }
  // A fee for n items: (n - 2) times the minimum fee more (n = 1 one less, n = 2 none).
  if (Markiert(zeile, kSpalteMehrfachMarke)) {
    const int n = SpaltenGanzzahl(zeile.Feld(kSpalteMehrfachAnzahl));
    if (n > 0) gebuehr += (n - 2) * m;
  }
  gebuehr = lauf.InBlattwaehrung(gebuehr);
  if (Markiert(zeile, kSpalteNichtHoeher))
    gebuehr = KleinsteGebuehrSuchen(lauf.zeilen, index, gebuehr);
  NotarBetragSetzen(zeile, gebuehr, lauf.fehler);
  GebuehrBuchen(lauf, gebuehr);
}

// ---------------------------------------------------------------------------------------------
// Individual fee lines "aINDI"

// The table fee of an individual fee in the sheet currency: on a DM sheet table A or N of the
// value; on any other sheet table E of the value (at most 60 Mio EUR, § 18 I KostO), or table A
// or N of the DM value converted to EUR. Nothing for a code that names none of these.
std::optional<double> IndividuelleTabellenGebuehr(const Lauf& lauf, const Wert& wert) {
  const char code = lauf.blatt.code;
  const bool dmTabelle = code == gebuehrentabelle::kKostOAlt || code == gebuehrentabelle::kKostONeu;
  if (lauf.blatt.dm) {
    if (!dmTabelle) return std::nullopt;
    return GebuehrDerTabelle(code, wert.wert);
  }
  if (code == gebuehrentabelle::kKostOEuro)
    return GebuehrenKostO_EUR(GrenzenDerTabelle(code).Wert(wert.wert));
  if (!dmTabelle) return std::nullopt;
  double gebuehr = GebuehrDerTabelle(code, wert.wertDM);
  Betrag_DM(gebuehr, &gebuehr, "DE");
  return gebuehr;
}

void IndividuellZeile(Lauf& lauf, KostenBlattZeile& zeile) {
  const Satz satz = SatzLesen(zeile);
  const Wert* wert = lauf.NaechsterWert();
  const std::optional<double> tabellenGebuehr =
      wert ? IndividuelleTabellenGebuehr(lauf, *wert) : std::nullopt;
  if (satz.zaehler == 0 || satz.nenner == 0 || !tabellenGebuehr) {
    // Not priced: the amount stands as it is and counts.
    GebuehrBuchen(lauf, NotarBetrag(zeile));
    return;
  }
  // No rounding but that of the DM conversion, and no minimum or maximum fee of its own; the
  // least fee of the law only (§ 33 KostO: 10,00 EUR on table E; the DM law's 15 DM of table A
  // and 20 DM of table N, in EUR on an EUR sheet), as every fee of the table has.
  const bool inDM = lauf.blatt.dmTabelleAufEuro;
  double gebuehr = satz.Von(*tabellenGebuehr);
  if (inDM) Betrag_DM(gebuehr, &gebuehr, "");
  gebuehr *= lauf.faktor;
  if (inDM && lauf.faktor != 1) Betrag_DM(gebuehr, &gebuehr, "");
  gebuehr = std::max(gebuehr, lauf.InBlattwaehrung(lauf.Mindestgebuehr()));
  NotarBetragSetzen(zeile, gebuehr, lauf.fehler);
  GebuehrBuchen(lauf, gebuehr);
}

// ---------------------------------------------------------------------------------------------
// The run

// A line of the main pass by its class: the value, fee and collection lines here, the lines
// both sheets share (GemeinsameZeile); a flat fee "aPAUS" and a percentage fee "aPROZ" stand as
// amounts entered, as the disbursements do. A line of any other class stays as it is.
void Behandeln(Lauf& lauf, Notarklasse klasse, KostenBlattZeile& zeile, int index) {
  switch (klasse) {
    case Notarklasse::Wert:
      WertZeile(lauf, zeile, index, kSpalteNotarWert, kSpalteNotarWertDM);
      return;
    case Notarklasse::WertSumme:
      WertZeile(lauf, zeile, index, kSpalteWertSumme, kSpalteWertSummeDM);
      return;
    case Notarklasse::Gebuehr:
      GebuehrZeile(lauf, zeile, index);
      return;
    case Notarklasse::Individuell:
      IndividuellZeile(lauf, zeile);
      return;
    case Notarklasse::HebeKopf:
      HebeBlockBeginnen(lauf);
      return;
    case Notarklasse::Hebegebuehr:
      HebeZeile(lauf, zeile, index);
      return;
    case Notarklasse::HebeSumme:
      HebeSummenText(lauf, zeile);
      return;
    case Notarklasse::HebeKorrektur:
      HebeKorrektur(lauf, zeile);
      return;
    case Notarklasse::Pauschale:
    case Notarklasse::ProzentGebuehr:
      lauf.summen.Auslage(NotarBetrag(zeile));
      return;
    default:
      GemeinsameZeile(lauf.summen, klasse, zeile, lauf.mwstSatz, lauf.fehler);
      return;
  }
}

Blatt BlattDer(const char* tableCode, const char* currency) {
  Blatt b;
  b.waehrung = currency ? currency : "";
  b.code = tableCode && tableCode[0] ? tableCode[0] : ' ';
  b.dm = b.waehrung == "DM";
  b.dmTabelleAufEuro = b.waehrung == "EUR" && b.code != gebuehrentabelle::kKostOEuro;
  if (b.dm)
    b.tabelle = b.code == gebuehrentabelle::kKostOAlt ? gebuehrentabelle::kKostOAlt
                                                      : gebuehrentabelle::kKostONeu;
  else if (b.code == gebuehrentabelle::kKostOEuro || b.code == gebuehrentabelle::kKostOAlt)
    b.tabelle = b.code;
  else
    b.tabelle = gebuehrentabelle::kKostONeu;
  return b;
}

int Rechnen(CKVI_Window* mask, TListBox& liste, double vatRate, int line, double regionFactor,
            const char* tableCode, const char* currency) {
  Lauf lauf(mask, liste);
  lauf.mwstSatz = vatRate;
  lauf.faktor = regionFactor;
  lauf.blatt = BlattDer(tableCode, currency);
  lauf.bereich = InstanzBereichSuchen(lauf.zeilen, line);

  InstanzDurchlaufen(
      lauf.zeilen, lauf.bereich, lauf.summen,
      [&lauf](Notarklasse klasse, KostenBlattZeile& zeile, int index) {
        Behandeln(lauf, klasse, zeile, index);
      },
      lauf.fehler);
  // The grand total takes an instance not closed yet with its running total, as its end sum
  // would show it: collection fees and share lines too.
  EndsummenUndGesamtsumme(lauf.zeilen, lauf.bereich, lauf.summen.Endsumme(), lauf.fehler);
  // Only the changed lines are written, once; until here the list is as it was, so a failure
  // before leaves the sheet unchanged.
  if (lauf.fehler) return AblehnungMelden(mask, *lauf.fehler);
  lauf.zeilen.Abgleichen();
  return kDone;
}

}  // namespace

}  // namespace kvi::kosto

namespace kvi {

int KostenBlattRechnen(CKVI_Window* mask, const TFELDINFO* sheetField, double vatRate, int line,
                       double regionFactor, const char* tableCode, const char* currency) {
  return GuardedInside(mask, kFailed, [&] {
    TListBox* liste = sheetField ? dynamic_cast<TListBox*>(sheetField->control) : nullptr;
    if (!liste) return kDone;
    return kosto::Rechnen(mask, *liste, vatRate, line, regionFactor, tableCode, currency);
  });
}

}  // namespace kvi
