#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string_view>

#include "common/call.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "costcalc32/fees/notary_tables.h"
#include "costcalc32/fees/reductions.h"
#include "costcalc32/gnotkg_catalogue/gnotkg_catalogue.h"
#include "costcalc32/gnotkg_sheet/gnotkg_columns.h"
#include "costcalc32/pricing/collection_fee.h"
#include "costcalc32/sheet/instance_range.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_run.h"
#include "feecalc32/exports.h"
#include "sheetcore/sheet_line/sheet_rows.h"

namespace kvi {

namespace {

// The percentage and the maximum of the flat rate when the mask gives none.
constexpr double kPauschaleVorgabe = 20;
// The catalogue whose rates and base groups the sheet's lines name (no line names its version).
constexpr long kErsterKatalog = 1;

bool Markiert(const KostenBlattZeile& zeile, Spalte spalte) {
  return zeile.Zeichen(spalte.start) == '1';
}

double Cent(double betrag) {
  return Runden(betrag);
}

TListBox* ListeDes(const TFELDINFO* feld) {
  return feld ? dynamic_cast<TListBox*>(feld->control) : nullptr;
}

// The payout of an escrow line: the number that stands first in the 15 characters from column
// 12 (behind "(Auszahlung "), up to the blank before its currency text.
double AuszahlungLesen(const KostenBlattZeile& zeile) {
  std::string_view text = zeile.Feld(kSpalteAuszahlungText);
  const std::size_t anfang = text.find_first_not_of(' ');
  if (anfang == std::string_view::npos) return 0;
  text.remove_prefix(anfang);
  const Geprueft<double> betrag =
      ZahlLesen(text.substr(0, text.find(' ')), "Die Auszahlung", kJedeEndlicheZahl);
  if (!betrag) throw Verweigert(betrag.Fehler());
  return *betrag;
}

// The running sums of one run; all start at 0. The shared ones (notary_run.h): `basis` is the
// net sum (fees and disbursements subject to VAT: the base of the shares), `laufend` the running
// total (sub-total, end sum), `fremd` the pass-through costs "aGERI", "aFREM", `zahlungen` the
// payments "sZAHL", `mwst` the VAT; the VAT base leaves out the pass-through costs, the payments
// and the items passed through for the client ("aSTPG", the VAT-exempt items of sub-function 21;
// columns 87-96 hold a posting's reference, no VAT).
struct Summen : NotarSummen {
  Summen() : NotarSummen(Stpg::Durchlaufend) {}
  double pauschalBasis = 0;  // the amounts marked '1' at 101, and the escrow corrections
  double auszahlungen = 0;   // the payouts of the current escrow block
  double einzelHebe = 0;     // the escrow fees of its single payouts
  double hebeGesamt = 0;     // the escrow fee on its payouts together
};

struct Lauf {
  Lauf(CKVI_Window* maske, TListBox& liste) : maske(maske), zeilen(liste) {}

  CKVI_Window* maske;
  BlattZeilen zeilen;
  double mwstSatz = 0;
  double pauschaleProzent = 0;
  double pauschaleHoechst = 0;
  double faktor = 1.0;  // the caller's factor, 1 from the first fee on
  std::string waehrung;
  InstanzBereich bereich;
  Summen summen;
  std::deque<double> werte;  // the value lines met so far, the nearest last; ten kept
  GruppenAntworten gruppen;
  // The first amount of the run that did not fit its column: the run then writes no line.
  Einwand fehler;

  const double* LetzterWert() const { return werte.empty() ? nullptr : &werte.back(); }
};

// An amount of the net sum (fees, escrow fees, flat fees, disbursements subject to VAT), and of
// the flat-rate base when the line is marked at 101.
void NettoBuchen(Lauf& lauf, const KostenBlattZeile& zeile, double betrag) {
  lauf.summen.basis += betrag;
  lauf.summen.laufend += betrag;
  if (Markiert(zeile, kSpaltePauschalBasis)) lauf.summen.pauschalBasis += betrag;
}

// ---------------------------------------------------------------------------------------------
// Values and fees

// "_WERT" (the value at kSpalteNotarWert) and "qWERT" (at kSpalteWertSumme).
void WertZeile(Lauf& lauf, const KostenBlattZeile& zeile, Spalte spalte) {
  if (lauf.werte.size() == 10) lauf.werte.pop_front();
  lauf.werte.push_back(zeile.Zahl(spalte));
}

// § 35 II and § 34 V GNotKG: a table B fee is priced on at most 60 Mio EUR (unless a line names
// a lower maximum value) and is never below 15,00 EUR (a line's own minimum fee when higher).
const GesetzlicheGrenzen kTabelleB = GrenzenDerTabelle(gebuehrentabelle::kGNotKG);

// The fee of a fee line under table B: the value held to the maximum value (or, without one, to
// the minimum value) and to the highest value of the law, its table fee reduced under § 91
// GNotKG when marked at 103, times the rate, brought to the cent and held within the minimum and
// maximum fee, and not below the least fee of the law. The minimum of a code is that of the fee
// after its rate and its reduction ("2,0 - mindestens 120,00 EUR", Nr. 21100 KV), never that of
// the 1,0 table fee: 5.000 EUR at 2,0 with § 91 are 2 x 45 = 90, raised to 120,00, as for any
// other party on the same deed.
//
// A fee on nothing is none: on a value of 0 (an empty value determination, a value line of 0,00)
// or at a rate of 0 the table gives 0, and no minimum raises it (as a percentage fee over an
// empty base stays 0).
double TabelleBGebuehr(Lauf& lauf, const KostenBlattZeile& zeile, double wert) {
  const double satz = zeile.Zahl(kSpalteGNotKGSatz);
  const double minWert = zeile.Zahl(kSpalteMinWert);
  const double maxWert = zeile.Zahl(kSpalteMaxWert);
  const double minGebuehr = zeile.Zahl(kSpalteMinGebuehr);
  const double maxGebuehr = zeile.Zahl(kSpalteMaxGebuehr);
  if (maxWert != 0)
    wert = std::min(wert, maxWert);
  else if (minWert != 0)
    wert = std::max(wert, minWert);
  double tabelle = GebuehrenGNotKG(kTabelleB.Wert(wert));
  lauf.faktor = 1;
  if (Markiert(zeile, kSpalteErmaessigung91)) tabelle = Ermaessigung91(tabelle);
  double gebuehr = Cent(satz * tabelle);
  if (gebuehr == 0) return 0;
  if (minGebuehr > 0 && gebuehr < minGebuehr) gebuehr = minGebuehr;
  if (maxGebuehr > 0 && gebuehr > maxGebuehr) gebuehr = maxGebuehr;
  return kTabelleB.Gebuehr(gebuehr);
}

// "aGEBU", "aSGEB" and, negated, "sGEBU", with what the builder did to the fee of its code
// kept: a fee for a number of items ('1' at 71, the number at 72-73) is that many times the fee,
// and a fee capped by the reference fee above it ('1' at 74) is capped again, on the value and
// the reference as they stand now, and raised to its minimum fee (GebuehrBegrenzenGNotKG).
// Without a value line above, the fee stands as it is.
void GebuehrZeile(Lauf& lauf, KostenBlattZeile& zeile, int index) {
  if (const double* wert = lauf.LetzterWert()) {
    double gebuehr = TabelleBGebuehr(lauf, zeile, *wert);
    if (Markiert(zeile, kSpalteAnzahlMarke)) {
      const int anzahl = ZahlAmTextAnfang(zeile.Feld(kSpalteAnzahl));
      if (anzahl > 0) gebuehr *= anzahl;
    }
    if (Markiert(zeile, kSpalteBegrenzt))
      gebuehr = Begrenzt(
          gebuehr,
          ReferenzGebuehr(
              lauf.maske, [&lauf](int i, KostenBlattZeile& z) { return lauf.zeilen.Lesen(i, z); },
              index - 1, lauf.bereich.start),
          zeile.Zahl(kSpalteMinGebuehr));
    NotarBetragSetzen(zeile, zeile.KennungIst(kennung::kGebuehrAbzug) ? -gebuehr : gebuehr,
                      lauf.fehler);
  }
  NettoBuchen(lauf, zeile, NotarBetrag(zeile));
}

// "aINDI": the rate times the table B fee of the last value, brought to the cent; no bounds of
// its own, those of the law only (at most 60 Mio EUR of value, at least 15,00 EUR; nothing on a
// value of 0). Without a rate or a value line the amount stands as it is.
void IndividuellZeile(Lauf& lauf, KostenBlattZeile& zeile) {
  const double satz = zeile.Zahl(kSpalteGNotKGSatz);
  const double* wert = lauf.LetzterWert();
  if (satz != 0 && wert) {
    const double gebuehr = Cent(satz * GebuehrenGNotKG(kTabelleB.Wert(*wert)) * lauf.faktor);
    NotarBetragSetzen(zeile, gebuehr == 0 ? 0 : kTabelleB.Gebuehr(gebuehr), lauf.fehler);
  }
  NettoBuchen(lauf, zeile, NotarBetrag(zeile));
}

// "aPAUS", "sPAUS": the flat fee as entered.
void PauschalGebuehrZeile(Lauf& lauf, KostenBlattZeile& zeile) {
  NettoBuchen(lauf, zeile, NotarBetrag(zeile));
}

// "aPROZ": the percentage fee over the fees of its base in the run, brought to the cent.
void ProzentZeile(Lauf& lauf, KostenBlattZeile& zeile) {
  const double gebuehr = ProzentGebuehrBasis(
      lauf.maske, lauf.zeilen, lauf.bereich.start, lauf.bereich.ende,
      std::string(zeile.Feld(kSpalteGNotKGCode)), zeile.Zahl(kSpalteGNotKGSatz),
      zeile.Zahl(kSpalteMaxGebuehr), zeile.Zahl(kSpalteMinGebuehr), kErsterKatalog, lauf.gruppen);
  NotarBetragSetzen(zeile, Cent(gebuehr), lauf.fehler);
  NettoBuchen(lauf, zeile, NotarBetrag(zeile));
}

// ---------------------------------------------------------------------------------------------
// Escrow blocks

// The escrow fee of what was paid out (Nr. 25300/25301 KV). Nothing paid out bears no fee: a
// line of a payout of 0,00 (or without a payout of its own) and the summary of a block without
// payouts stand at 0,00, not at the least fee of 1,00 (HebegebuehrBerechnen).
double Verwahrgebuehr(double auszahlung, double faktor) {
  return HebegebuehrBerechnen(auszahlung, auszahlung, "EUR", gebuehrentabelle::kGNotKG, faktor,
                              false)
      .gebuehr;
}

void HebeKopf(Lauf& lauf) {
  lauf.summen.auszahlungen = 0;
  lauf.summen.einzelHebe = 0;
  lauf.summen.hebeGesamt = 0;
}

// "aHEBE": the escrow fee of one payout, read from the text of this line or, for a row '2', of
// the line above. A line marked '1' at 110 in another row has no payout of its own: 0, and no
// fee.
void HebeZeile(Lauf& lauf, KostenBlattZeile& zeile, int index) {
  double auszahlung = 0;
  if (zeile.ZeilenNummer() == '2') {
    KostenBlattZeile oben;
    if (lauf.zeilen.Lesen(index - 1, oben)) auszahlung = AuszahlungLesen(oben);
  } else if (!Markiert(zeile, kSpalteHebeErmaessigt)) {
    auszahlung = AuszahlungLesen(zeile);
  }
  lauf.summen.auszahlungen += auszahlung;
  const double gebuehr = Verwahrgebuehr(auszahlung, 1.0);
  lauf.faktor = 1;
  NotarBetragSetzen(zeile, gebuehr, lauf.fehler);
  lauf.summen.einzelHebe += gebuehr;
  NettoBuchen(lauf, zeile, gebuehr);
}

// "SHEBE" of kind 'M': row '0' shows the block's payouts, row '1' the escrow fee on them.
void HebeSummenText(Lauf& lauf, KostenBlattZeile& zeile) {
  if (zeile.Zeichen(kSpalteHebeSummenArt.start) != kHebeArtMasse) return;
  if (zeile.ZeilenNummer() == '0') {
    BetragInSummenText(zeile, lauf.summen.auszahlungen, lauf.waehrung, false);
  } else if (zeile.ZeilenNummer() == '1') {
    lauf.summen.hebeGesamt = Verwahrgebuehr(lauf.summen.auszahlungen, lauf.faktor);
    BetragInSummenText(zeile, lauf.summen.hebeGesamt, lauf.waehrung, true);
  }
}

// "sHEBE": 'M' the fee on the payouts together against the single fees, the fee on them priced
// here whether or not a row '1' above shows it (without it the single fees were taken away
// whole, or set against the fee of an earlier block's summary); 'G' the fee on the payouts taken
// back, its text naming the payouts.
void HebeKorrektur(Lauf& lauf, KostenBlattZeile& zeile) {
  Summen& s = lauf.summen;
  double betrag = 0;
  switch (zeile.Zeichen(kSpalteHebeSummenArt.start)) {
    case kHebeArtMasse:
      s.hebeGesamt = Verwahrgebuehr(s.auszahlungen, lauf.faktor);
      betrag = s.hebeGesamt - s.einzelHebe;
      break;
    case kHebeArtGesamt:
      TextBisSpalte49(
          zeile, kSpalteHebeSummeText.start,
          BetragsText(s.auszahlungen) + std::string(WaehrungsText(lauf.waehrung)) + ")");
      s.hebeGesamt = Verwahrgebuehr(s.auszahlungen, lauf.faktor);
      betrag = -s.hebeGesamt;
      break;
    default:
      return;
  }
  NotarBetragSetzen(zeile, betrag, lauf.fehler);
  s.laufend += betrag;
  s.pauschalBasis += betrag;
  s.basis += betrag;
}

// ---------------------------------------------------------------------------------------------
// The flat rate

// "aAUSL": the flat rate over the flat-rate base of the run; a flat rate is never part of the
// base of another.
void PauschaleZeile(Lauf& lauf, KostenBlattZeile& zeile) {
  NotarBetragSetzen(
      zeile,
      GNotKGPauschale(lauf.summen.pauschalBasis, lauf.pauschaleProzent, lauf.pauschaleHoechst),
      lauf.fehler);
  const double betrag = NotarBetrag(zeile);
  lauf.summen.basis += betrag;
  lauf.summen.laufend += betrag;
}

// ---------------------------------------------------------------------------------------------
// The run

// A line of the main pass by its class: the value, fee, escrow and flat-rate lines here, the
// lines both sheets share (GemeinsameZeile); a taxable disbursement of an earlier invoice "aSTPF"
// is a disbursement as well. A line of any other class stays as it is.
void Behandeln(Lauf& lauf, Notarklasse klasse, KostenBlattZeile& zeile, int index) {
  switch (klasse) {
    case Notarklasse::Wert:
      WertZeile(lauf, zeile, kSpalteNotarWert);
      return;
    case Notarklasse::WertSumme:
      WertZeile(lauf, zeile, kSpalteWertSumme);
      return;
    case Notarklasse::Gebuehr:
    case Notarklasse::GebuehrAbzug:
      GebuehrZeile(lauf, zeile, index);
      return;
    case Notarklasse::Individuell:
      IndividuellZeile(lauf, zeile);
      return;
    case Notarklasse::Pauschale:
    case Notarklasse::PauschaleAbzug:
      PauschalGebuehrZeile(lauf, zeile);
      return;
    case Notarklasse::ProzentGebuehr:
      ProzentZeile(lauf, zeile);
      return;
    case Notarklasse::HebeKopf:
      HebeKopf(lauf);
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
    case Notarklasse::AuslagenPauschale:
      PauschaleZeile(lauf, zeile);
      return;
    case Notarklasse::StpfAusRechnung:
      lauf.summen.Auslage(NotarBetrag(zeile));
      return;
    default:
      GemeinsameZeile(lauf.summen, klasse, zeile, lauf.mwstSatz, lauf.fehler);
      return;
  }
}

int Rechnen(Lauf& lauf, int line) {
  lauf.bereich = InstanzBereichSuchen(lauf.zeilen, line);
  InstanzDurchlaufen(
      lauf.zeilen, lauf.bereich, lauf.summen,
      [&lauf](Notarklasse klasse, KostenBlattZeile& zeile, int index) {
        Behandeln(lauf, klasse, zeile, index);
      },
      lauf.fehler);
  EndsummenUndGesamtsumme(lauf.zeilen, lauf.bereich, lauf.summen.Endsumme(), lauf.fehler);
  // Only the changed lines are written, once; until here the list is as it was, so a failure
  // before leaves the sheet unchanged.
  if (lauf.fehler) return AblehnungMelden(lauf.maske, *lauf.fehler);
  lauf.zeilen.Abgleichen();
  return kDone;
}

}  // namespace

int KostenBlattRechnenGNOTKG(CKVI_Window* mask, const TFELDINFO* field, double vatRate,
                             double flatPercent, double flatMax, int line, double factor,
                             const char*, const char* currency) {
  return GuardedInside(mask, kFailed, [&] {
    TListBox* liste = ListeDes(field);
    if (!liste) return kDone;
    Lauf lauf(mask, *liste);
    lauf.mwstSatz = vatRate;
    lauf.pauschaleProzent = flatPercent;
    lauf.pauschaleHoechst = flatMax;
    lauf.faktor = factor;
    lauf.waehrung = currency ? currency : "";
    return Rechnen(lauf, line);
  });
}

double ProzentGebuehrBasis(CKVI_Window* mask, const BlattZeilen& zeilen, int first, int end,
                           const std::string& code, double rate, double maxFee, double minFee,
                           long catalogue, GruppenAntworten& antworten) {
  const std::string prozentCode = GNotKGCode(code);
  double summe = 0;
  KostenBlattZeile zeile;
  for (int i = std::max(first, 0); i < end && zeilen.Lesen(i, zeile); ++i) {
    // The rows of the catalogue's fees and flat fees, whose GNotKG codes the catalogue's groups
    // are asked about: chosen by the codes that carry a catalogue code, not by a class.
    if (zeile.KennungIst(kennung::kGebuehr) || zeile.KennungIst(kennung::kPauschale)) {
      bool zaehlt = false;
      if (Markiert(zeile, kSpalteBasisGruppe)) {
        const std::string gebuehrCode(zeile.Feld(kSpalteGNotKGCode));
        const std::string frage = gebuehrCode + prozentCode;
        auto antwort = antworten.find(frage);
        if (antwort == antworten.end())
          antwort = antworten
                        .emplace(frage, GebuehrGruppePruefen(mask, 1, gebuehrCode.c_str(),
                                                             catalogue, prozentCode.c_str()))
                        .first;
        zaehlt = antwort->second != 0;
      } else {
        zaehlt = Markiert(zeile, kSpalteErmaessigung91);
      }
      if (zaehlt) summe += NotarBetrag(zeile);
    }
    if (zeile.KennungIst(kennung::kMwst)) break;
  }
  double gebuehr = rate * summe;
  if (minFee > 0 && gebuehr != 0 && gebuehr < minFee) gebuehr = minFee;
  if (maxFee > 0 && gebuehr != 0 && gebuehr > maxFee) gebuehr = maxFee;
  return gebuehr;
}

double ProzentGebuehrBasis(CKVI_Window* mask, const TFELDINFO* field, int first, int end,
                           const char* code, double rate, double maxFee, double minFee,
                           long catalogue) {
  TListBox* liste = ListeDes(field);
  if (!liste) return 0;
  const BlattZeilen zeilen(*liste);
  GruppenAntworten antworten;
  return ProzentGebuehrBasis(mask, zeilen, first, end, code ? code : "", rate, maxFee, minFee,
                             catalogue, antworten);
}

double ReferenzGebuehr(CKVI_Window* mask, const ZeilenLeser& lesen, int fromLine, int toLine) {
  bool referenz = false;
  double satz = 0;
  KostenBlattZeile zeile;
  for (int i = fromLine; i >= toLine && i >= 0; --i) {
    if (!lesen(i, zeile)) continue;
    if ((zeile.KennungIst(kennung::kGebuehr) || zeile.KennungIst(kennung::kGebuehrListe)) &&
        Markiert(zeile, kSpalteReferenzGebuehr)) {
      referenz = true;
      // A code without a catalogue record gives no rate, and so no cap.
      satz = 0;
      GNotKGSatzLesen(mask, std::string(zeile.Feld(kSpalteGNotKGCode)).c_str(), &satz);
    } else if (referenz && zeile.KennungIst(kennung::kWert)) {
      return GebuehrenGNotKG(kTabelleB.Wert(zeile.Zahl(kSpalteNotarWert))) * satz;
    }
  }
  return 0;
}

double Begrenzt(double fee, double referenzGebuehr, double minimum) {
  if (referenzGebuehr > 0 && fee > referenzGebuehr) fee = referenzGebuehr;
  if (minimum > 0 && fee < minimum) fee = minimum;
  return fee;
}

double GebuehrBegrenzenGNotKG(CKVI_Window* mask, const TFELDINFO* field, int fromLine, int toLine,
                              double fee, double minimum) {
  double referenzGebuehr = 0;
  if (const TListBox* liste = ListeDes(field))
    referenzGebuehr = ReferenzGebuehr(
        mask, [liste](int i, KostenBlattZeile& z) { return ZeileLesen(*liste, i, z); }, fromLine,
        toLine);
  return Begrenzt(fee, referenzGebuehr, minimum);
}

Geprueft<GNotKGRechnungsWerte> GNotKGRechnungsWerteLesen(const Aufruf& a, int prozent, int hoechst,
                                                         int mwst, int ebene) {
  const Geprueft<double> p =
      MaskenZahl(a, prozent, ebene, "Der Prozentsatz der Pauschale", kBetragAbNull);
  if (!p) return p.Fehler();
  const Geprueft<double> h =
      MaskenZahl(a, hoechst, ebene, "Der Höchstbetrag der Pauschale", kBetragAbNull);
  if (!h) return h.Fehler();
  const Geprueft<double> m = MaskenZahl(a, mwst, ebene, "Der Mehrwertsteuersatz", kMwstSatz);
  if (!m) return m.Fehler();
  return GNotKGRechnungsWerte{*m, *p, *h};
}

bool GNotKGRechnungsWerteGueltig(const Aufruf& a, int prozent, int hoechst, int mwst, int ebene) {
  const Geprueft<GNotKGRechnungsWerte> werte =
      GNotKGRechnungsWerteLesen(a, prozent, hoechst, mwst, ebene);
  if (!werte) AblehnungMelden(a.Maske(), werte.Fehler());
  return static_cast<bool>(werte);
}

double GNotKGPauschale(double basis, double percent, double maximum) {
  if (percent == 0) percent = kPauschaleVorgabe;
  if (maximum == 0) maximum = kPauschaleVorgabe;
  double pauschale = 0;
  Betrag_DM(basis * percent * 0.01, &pauschale, "");
  return std::clamp(pauschale, -std::abs(maximum), std::abs(maximum));
}

}  // namespace kvi
