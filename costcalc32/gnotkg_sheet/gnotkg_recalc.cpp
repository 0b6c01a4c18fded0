#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string_view>

#include "common/frame.h"
#include "costcalc32/fees/notary_tables.h"
#include "costcalc32/fees/reductions.h"
#include "costcalc32/gnotkg_catalogue/gnotkg_catalogue.h"
#include "costcalc32/gnotkg_sheet/gnotkg_columns.h"
#include "costcalc32/pricing/collection_fee.h"
#include "costcalc32/sheet/instance_range.h"
#include "costcalc32/sheet/notary_line.h"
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

// The running sums of one run; all start at 0.
struct Summen {
  double netto = 0;          // fees and disbursements subject to VAT: the base of the shares
  double laufend = 0;        // every amount: sub-total, end sum
  double pauschalBasis = 0;  // the amounts marked '1' at 101, and the escrow corrections
  double fremd = 0;          // pass-through costs "aGERI", "aFREM"
  double zahlungen = 0;      // payments "sZAHL"
  // Pass-through costs, payments and the items passed through for the client ("aSTPG", the
  // VAT-exempt items of sub-function 21; columns 87-96 hold a posting's reference, no VAT) that
  // the running total holds; the run takes every line into it.
  MwstBasisAbzug mwstAbzug{Stpg::Durchlaufend};
  double mwst = 0;          // the VAT amount
  double auszahlungen = 0;  // the payouts of the current escrow block
  double einzelHebe = 0;    // the escrow fees of its single payouts
  double hebeGesamt = 0;    // the escrow fee on its payouts together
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
  lauf.summen.netto += betrag;
  lauf.summen.laufend += betrag;
  if (Markiert(zeile, kSpaltePauschalBasis)) lauf.summen.pauschalBasis += betrag;
}

// ---------------------------------------------------------------------------------------------
// Values and fees

void WertZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  if (lauf.werte.size() == 10) lauf.werte.pop_front();
  lauf.werte.push_back(zeile.Zahl(kSpalteNotarWert));
}

void WertSummenZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  if (lauf.werte.size() == 10) lauf.werte.pop_front();
  lauf.werte.push_back(zeile.Zahl(kSpalteWertSumme));
}

// § 35 II and § 34 V GNotKG: a table B fee is priced on at most 60 Mio EUR (unless a line names
// a lower maximum value) and is never below 15,00 EUR (a line's own minimum fee when higher).
const GesetzlicheGrenzen kTabelleB = GrenzenDerTabelle(gebuehrentabelle::kGNotKG);

// The fee of a fee line under table B: the value held to the maximum value (or, without one, to
// the minimum value) and to the highest value of the law, its table fee reduced under § 91
// GNotKG (not below the minimum fee) when marked at 103, times the rate, brought to the cent and
// held within the minimum and maximum fee, and not below the least fee of the law.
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
  if (Markiert(zeile, kSpalteErmaessigung91))
    tabelle = std::max(Ermaessigung91(tabelle), minGebuehr);
  double gebuehr = Cent(satz * tabelle);
  if (minGebuehr > 0 && gebuehr < minGebuehr) gebuehr = minGebuehr;
  if (maxGebuehr > 0 && gebuehr > maxGebuehr) gebuehr = maxGebuehr;
  return kTabelleB.Gebuehr(gebuehr);
}

// "aGEBU", "aSGEB" and, negated, "sGEBU". Without a value line above, the fee stands as it is.
void GebuehrZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  if (const double* wert = lauf.LetzterWert()) {
    const double gebuehr = TabelleBGebuehr(lauf, zeile, *wert);
    NotarBetragSetzen(zeile, zeile.KennungIst(kennung::kGebuehrAbzug) ? -gebuehr : gebuehr,
                      lauf.fehler);
  }
  NettoBuchen(lauf, zeile, NotarBetrag(zeile));
}

// "aINDI": the rate times the table B fee of the last value, brought to the cent; no bounds of
// its own, those of the law only (at most 60 Mio EUR of value, at least 15,00 EUR). Without a
// rate or a value line the amount stands as it is.
void IndividuellZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  const double satz = zeile.Zahl(kSpalteGNotKGSatz);
  const double* wert = lauf.LetzterWert();
  if (satz != 0 && wert)
    NotarBetragSetzen(
        zeile, kTabelleB.Gebuehr(Cent(satz * GebuehrenGNotKG(kTabelleB.Wert(*wert)) * lauf.faktor)),
        lauf.fehler);
  NettoBuchen(lauf, zeile, NotarBetrag(zeile));
}

// "aPAUS", "sPAUS": the flat fee as entered.
void PauschalGebuehrZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  NettoBuchen(lauf, zeile, NotarBetrag(zeile));
}

// "aPROZ": the percentage fee over the fees of its base in the run, brought to the cent.
void ProzentZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  const double gebuehr = ProzentGebuehrBasis(
      lauf.maske, lauf.zeilen, lauf.bereich.start, lauf.bereich.ende,
      std::string(zeile.Feld(kSpalteGNotKGCode)), zeile.Zahl(kSpalteGNotKGSatz),
      zeile.Zahl(kSpalteMaxGebuehr), zeile.Zahl(kSpalteMinGebuehr), kErsterKatalog, lauf.gruppen);
  NotarBetragSetzen(zeile, Cent(gebuehr), lauf.fehler);
  NettoBuchen(lauf, zeile, NotarBetrag(zeile));
}

// ---------------------------------------------------------------------------------------------
// Escrow blocks

double Verwahrgebuehr(double auszahlung, double faktor) {
  return HebegebuehrBerechnen(auszahlung, auszahlung, "EUR", gebuehrentabelle::kGNotKG, faktor,
                              false)
      .gebuehr;
}

void HebeKopf(Lauf& lauf, KostenBlattZeile&, int) {
  lauf.summen.auszahlungen = 0;
  lauf.summen.einzelHebe = 0;
  lauf.summen.hebeGesamt = 0;
}

// "aHEBE": the escrow fee of one payout, read from the text of this line or, for a row '2', of
// the line above. A line marked '1' at 110 in another row has no payout of its own: 0, whose fee
// is the minimum.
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
void HebeSummenText(Lauf& lauf, KostenBlattZeile& zeile, int) {
  if (zeile.Zeichen(kSpalteHebeSummenArt.start) != kHebeArtMasse) return;
  if (zeile.ZeilenNummer() == '0') {
    BetragInSummenText(zeile, lauf.summen.auszahlungen, lauf.waehrung, false);
  } else if (zeile.ZeilenNummer() == '1') {
    lauf.summen.hebeGesamt = Verwahrgebuehr(lauf.summen.auszahlungen, lauf.faktor);
    BetragInSummenText(zeile, lauf.summen.hebeGesamt, lauf.waehrung, true);
  }
}

// "sHEBE": 'M' the fee on the payouts together against the single fees; 'G' the fee on the
// payouts taken back, its text naming the payouts.
void HebeKorrektur(Lauf& lauf, KostenBlattZeile& zeile, int) {
  Summen& s = lauf.summen;
  double betrag = 0;
  switch (zeile.Zeichen(kSpalteHebeSummenArt.start)) {
    case kHebeArtMasse:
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
  s.netto += betrag;
}

// ---------------------------------------------------------------------------------------------
// Disbursements, pass-through costs, payments, flat rate

void AuslagenZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  const double betrag = NotarBetrag(zeile);
  lauf.summen.netto += betrag;
  lauf.summen.laufend += betrag;
}

void FremdkostenZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  const double betrag = NotarBetrag(zeile);
  lauf.summen.fremd += betrag;
  lauf.summen.laufend += betrag;
}

void ZahlungsZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  const double betrag = NotarBetrag(zeile);
  lauf.summen.zahlungen += betrag;
  lauf.summen.laufend += betrag;
}

// "aAUSL": the flat rate over the flat-rate base of the run; a flat rate is never part of the
// base of another.
void PauschaleZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  NotarBetragSetzen(
      zeile,
      GNotKGPauschale(lauf.summen.pauschalBasis, lauf.pauschaleProzent, lauf.pauschaleHoechst),
      lauf.fehler);
  const double betrag = NotarBetrag(zeile);
  lauf.summen.netto += betrag;
  lauf.summen.laufend += betrag;
}

// ---------------------------------------------------------------------------------------------
// Shares, sub-total, VAT, end sum

// "oQ...": the fraction of the net sum becomes the running total (the net sum stays); "oP...":
// the percentage (hundredths of a percent) of the net sum becomes net sum and running total. A
// fraction over 0 leaves the line and the sums.
void AnteilZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  Summen& s = lauf.summen;
  const int zaehler = SpaltenGanzzahl(zeile.Feld(kSpalteAnteilZaehler));
  if (zeile.Kennung().starts_with("oQ")) {
    const int nenner = SpaltenGanzzahl(zeile.Feld(kSpalteAnteilNenner));
    if (nenner == 0) return;
    s.laufend = Cent(s.netto * zaehler / nenner);
  } else {
    s.netto = Cent(s.netto * zaehler / 10000);
    s.laufend = s.netto;
  }
  NotarBetragSetzen(zeile, s.laufend, lauf.fehler);
}

void ZwischensummeZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  NotarBetragSetzen(zeile, lauf.summen.laufend, lauf.fehler);
}

// The VAT of the running total without the pass-through costs, payments and VAT-exempt items
// passed through for the client that it holds (and of the VAT of an earlier VAT line of the
// run), to the cent.
void MwstZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  Summen& s = lauf.summen;
  s.mwst = s.mwstAbzug.Mwst(s.laufend, s.mwst, lauf.mwstSatz);
  NotarBetragSetzen(zeile, s.mwst, lauf.fehler);
  s.laufend += s.mwst;
}

void EndsummeZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  NotarBetragSetzen(zeile, lauf.summen.laufend, lauf.fehler);
}

// ---------------------------------------------------------------------------------------------
// The run

using Behandlung = void (*)(Lauf& lauf, KostenBlattZeile& zeile, int index);

struct Regel {
  ZeilenKennung kennung;
  Behandlung behandlung;
};
constexpr Regel kRegeln[] = {
    {kennung::kWert, WertZeile},
    {kennung::kWertermittlungSumme, WertSummenZeile},
    {kennung::kGebuehr, GebuehrZeile},
    {kennung::kGebuehrListe, GebuehrZeile},
    {kennung::kGebuehrAbzug, GebuehrZeile},
    {kennung::kHebegebuehr, HebeZeile},
    {kennung::kIndividuell, IndividuellZeile},
    {kennung::kPauschale, PauschalGebuehrZeile},
    {kennung::kPauschaleAbzug, PauschalGebuehrZeile},
    {kennung::kProzentGebuehr, ProzentZeile},
    {kennung::kHebeKopf, HebeKopf},
    {kennung::kPost, AuslagenZeile},
    {kennung::kPorto, AuslagenZeile},
    {kennung::kFahrt, AuslagenZeile},
    {kennung::kVorkosten, AuslagenZeile},
    {kennung::kTelefon, AuslagenZeile},
    {kennung::kFoto, AuslagenZeile},
    {kennung::kDatei, AuslagenZeile},
    {kennung::kKopie, AuslagenZeile},
    {kennung::kStpfAuslage, AuslagenZeile},
    {kennung::kRechnungAbzug, AuslagenZeile},
    {kennung::kPauschaleListe, AuslagenZeile},
    {kennung::kStpfAusRechnung, AuslagenZeile},
    {kennung::kAbwesenheit, AuslagenZeile},
    {kennung::kAbwesenheitAbzug, AuslagenZeile},
    {kennung::kFremdgeld, FremdkostenZeile},
    {kennung::kGerichtskosten, FremdkostenZeile},
    {kGerichtskostenVoll, FremdkostenZeile},
    {kennung::kAuslagenPauschale, PauschaleZeile},
    {kennung::kHebeSumme, HebeSummenText},
    {kennung::kHebeKorrektur, HebeKorrektur},
    {kennung::kZwischensumme, ZwischensummeZeile},
    {kennung::kMwst, MwstZeile},
    {kennung::kZahlung, ZahlungsZeile},
    {kennung::kEndsumme, EndsummeZeile},
};

Behandlung BehandlungDer(ZeilenKennung code) {
  if (code.starts_with("oQ") || code.starts_with("oP")) return AnteilZeile;
  for (const Regel& regel : kRegeln)
    if (regel.kennung == code) return regel.behandlung;
  return nullptr;
}

int Rechnen(Lauf& lauf, int line) {
  lauf.bereich = InstanzBereichSuchen(lauf.zeilen, line);
  KostenBlattZeile zeile;
  for (int i = lauf.bereich.start; i <= lauf.bereich.ende; ++i) {
    if (!lauf.zeilen.Lesen(i, zeile)) continue;
    if (const Behandlung behandlung = BehandlungDer(zeile.Kennung())) behandlung(lauf, zeile, i);
    lauf.summen.mwstAbzug.Zeile(zeile);
    lauf.zeilen.Schreiben(i, zeile);
  }
  Summen& s = lauf.summen;
  AnteileHinterDerInstanz(lauf.zeilen, lauf.bereich, s.netto, s.fremd, s.zahlungen, lauf.fehler);
  EndsummenUndGesamtsumme(lauf.zeilen, lauf.bereich, s.laufend, lauf.fehler);
  // Every line is written once, from the first changed one on; until here the list is as it
  // was, so a failure before leaves the sheet unchanged: so does an amount that does not fit.
  if (lauf.fehler) return AblehnungMelden(lauf.maske, *lauf.fehler);
  lauf.zeilen.Abgleichen();
  return kDone;
}

}  // namespace

int KostenBlattRechnenGNOTKG(CKVI_Window* mask, const TFELDINFO* field, double vatRate,
                             double flatPercent, double flatMax, int line, double factor,
                             const char*, const char* currency) {
  return Guarded(mask, kFailed, [&] {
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

double GebuehrBegrenzenGNotKG(CKVI_Window* mask, const TFELDINFO* field, int fromLine, int toLine,
                              double fee, double minimum) {
  double referenzGebuehr = 0;
  if (const TListBox* liste = ListeDes(field)) {
    bool referenz = false;
    double satz = 0;
    KostenBlattZeile zeile;
    for (int i = fromLine; i >= toLine && i >= 0; --i) {
      if (!ZeileLesen(*liste, i, zeile)) continue;
      if ((zeile.KennungIst(kennung::kGebuehr) || zeile.KennungIst(kennung::kGebuehrListe)) &&
          Markiert(zeile, kSpalteReferenzGebuehr)) {
        referenz = true;
        // A code without a catalogue record gives no rate, and so no cap.
        satz = 0;
        GNotKGSatzLesen(mask, std::string(zeile.Feld(kSpalteGNotKGCode)).c_str(), &satz);
      } else if (referenz && zeile.KennungIst(kennung::kWert)) {
        referenzGebuehr = GebuehrenGNotKG(kTabelleB.Wert(zeile.Zahl(kSpalteNotarWert))) * satz;
        break;
      }
    }
  }
  if (referenzGebuehr > 0 && fee > referenzGebuehr) fee = referenzGebuehr;
  if (minimum > 0 && fee < minimum) fee = minimum;
  return fee;
}

bool GNotKGRechnungsWerteGueltig(CKVI_Window* mask, double vatRate, double flatPercent,
                                 double flatMax) {
  return ZahlImBereich(mask, "Der Prozentsatz der Pauschale", flatPercent, 0, kHoechsterBetrag) &&
         ZahlImBereich(mask, "Der Höchstbetrag der Pauschale", flatMax, 0, kHoechsterBetrag) &&
         ZahlImBereich(mask, "Der Mehrwertsteuersatz", vatRate, 0, 100);
}

double GNotKGPauschale(double basis, double percent, double maximum) {
  if (percent == 0) percent = kPauschaleVorgabe;
  if (maximum == 0) maximum = kPauschaleVorgabe;
  double pauschale = 0;
  Betrag_DM(basis * percent * 0.01, &pauschale, "");
  return std::clamp(pauschale, -std::abs(maximum), std::abs(maximum));
}

}  // namespace kvi
