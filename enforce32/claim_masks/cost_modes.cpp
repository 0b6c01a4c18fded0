// The cost modes of KaViZvTListErstellen besides the lawyer's enforcement fee: court fee,
// collection fee, flat rate and VAT, gross amount, fixed amounts, value store and settings.
#include "enforce32/claim_masks/cost_modes.h"

#include <algorithm>
#include <string>

#include "common/gate.h"
#include "common/reporters.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/costs/cost_settings.h"
#include "enforce32/costs/fee_eras.h"
#include "enforce32/costs/flat_rate.h"
#include "enforce32/costs/text_rounding.h"
#include "feecalc32/exports.h"
#include "officecore3/dates.h"
#include "sheetcore/money/value_caps.h"
#include "sheetcore/money/vat.h"

namespace kvi::zv::kosten {

namespace {

// The first character of a text field ('\0' when it is empty or missing).
char Zeichen(CKVI_Window* mask, int field) {
  return ReadText(mask, 0, field, 2)[0];
}

}  // namespace

// The least court fee of the dunning procedure from 01.06.2025 (KV GKG Nr. 1100: a 0,5 fee, at
// least 38,00 EUR; 36,00 EUR from 2021). The 38,00 EUR is taken from one published court-fee
// table of 06/2025 and agrees with half the table of § 34 GKG of 2025 above 1.000 EUR; it is not
// confirmed by the statute's text and is to be checked against it.
constexpr double kMahnMindestgebuehr2025 = 38.00;

// Mode 14: the court fee of the court dunning procedure. Items: 1 value (double), 2 court fee
// out, 3 switch ('1': no fee), 4 read, not used, 5 optional regional flag field.
int Gerichtskosten(CKVI_Window* mask, const Args& args) {
  double gebuehr = 0;
  if (Zeichen(mask, args.Field(3)) != '1') {
    double wert = 0;
    if (!FeldZahl(mask, args.Field(1), "Der Gegenstandswert", kBetragAbNull, wert)) return kFailed;
    const Stichtage tage = StichtageDerMaske(mask);
    // The table of the day the fee is priced, today: § 71 GKG decides by the day the proceedings
    // became pending, but the dunning mask carries no such day.
    const unsigned short datum = Bezugsdatum(tage);
    // § 39 II GKG: from 01.07.2004 the fee is priced on at most 30 Mio EUR; the GKG before knew
    // no highest value.
    const double tabellenWert = datum >= tage.juli2004 ? wertgrenze::GkgWert(wert) : wert;
    if (datum < tage.januar1995)
      gebuehr = 0;
    else if (datum < tage.januar2002)
      gebuehr = GerichtAkt(tabellenWert);
    else if (wert <= 600.00)
      gebuehr = 18.00;
    else if (datum < tage.reform)
      gebuehr = GerichtAkt_EUR(tabellenWert);
    else if (datum < tage.januar2021)
      gebuehr = GerichtAkt_2013(tabellenWert);
    else if (datum < tage.juni2025)
      gebuehr = GerichtAkt_2021(tabellenWert);
    else
      gebuehr = GerichtAkt_2025(tabellenWert);
    // Half of the full fee, 15.00 where that is 24.00; then the fixed fees of the later laws.
    if (gebuehr > 24) gebuehr /= 2;
    if (gebuehr == 24) gebuehr = 15.00;
    if (datum > tage.juli2006 && wert <= 900.00) gebuehr = 23.00;
    if (datum >= tage.reform && wert <= 1000.00) gebuehr = 32.00;
    if (datum >= tage.januar2021 && datum < tage.juni2025 && wert <= 1000.00) gebuehr = 36.00;
    // From 01.06.2025 half the fee, at least 38,00 EUR: up to 1.000 EUR that is 38,00 (half the
    // table is 20,00 to 30,50 there), above it half the table (41,00 from 1.000,01 EUR).
    if (datum >= tage.juni2025) gebuehr = std::max(gebuehr, kMahnMindestgebuehr2025);
    gebuehr *=
        RegionalerFaktor(mask, Einstellungen().gerichtFaktor, args.Has(5) ? args.Field(5) : 0);
  }
  if (Buchwaehrung() != kBuecherEuro) gebuehr = ZehnPfennigAuf(gebuehr);
  WriteDouble(mask, 0, args.Field(2), gebuehr);
  return kDone;
}

// Mode 21: the collection fee of an amount paid out, with flat-rate expenses and VAT. Items:
// 1 amount paid out, 2 VAT rate (0 written when there is no VAT), 3 fee out, 4 VAT out,
// 5 switch ('1': nothing, '2': no flat rate), 6 flat rate out, 7 VAT switch ('1': VAT),
// 8 read, not used.
int Hebegebuehr(CKVI_Window* mask, const Args& args) {
  const std::optional<bool> verboten = PauschaleVerboten(mask);
  if (!verboten) return kDone;
  const char schalter = Zeichen(mask, args.Field(5));
  if (schalter == '1') {
    for (int item : {3, 4, 6}) WriteDouble(mask, 0, args.Field(item), 0);
    return kDone;
  }
  // The law knows no fee on a payout below 0.
  double betrag = 0, satz = 0;
  if (!FeldZahl(mask, args.Field(1), "Der ausgezahlte Betrag", kBetragAbNull, betrag) ||
      !FeldZahl(mask, args.Field(2), "Der Umsatzsteuersatz", kProzentsatz, satz))
    return kFailed;
  const Stichtage tage = StichtageDerMaske(mask);
  const unsigned short datum = Bezugsdatum(tage);
  const double faktor = Einstellungen().anwaltFaktor;
  const double gebuehr = Abrunden(zv::Hebegebuehr(betrag, datum, tage) * faktor);
  const double pauschale = schalter == '2' ? 0 : Pauschale(gebuehr, datum, tage, faktor, *verboten);
  double steuer = 0;
  if (Zeichen(mask, args.Field(7)) == '1')
    steuer = Umsatzsteuer(gebuehr, pauschale, satz);
  else
    WriteDouble(mask, 0, args.Field(2), 0);
  WriteDouble(mask, 0, args.Field(3), gebuehr);
  WriteDouble(mask, 0, args.Field(4), steuer);
  WriteDouble(mask, 0, args.Field(6), pauschale);
  return kDone;
}

// Mode 22: flat-rate expenses and VAT of a given fee. Items: 1 fee, 2 flat rate out, 3 VAT out,
// 4 total out, 5 VAT rate (0 written when there is no VAT), 6 VAT switch ('2', '3': no VAT),
// 7 optional: present, no flat rate.
int PauschaleUndSteuer(CKVI_Window* mask, const Args& args) {
  const std::optional<bool> verboten = PauschaleVerboten(mask);
  if (!verboten) return kDone;
  double gebuehr = 0, satz = 0;
  if (!FeldZahl(mask, args.Field(1), "Der Betrag", kJederBetrag, gebuehr) ||
      !FeldZahl(mask, args.Field(5), "Der Umsatzsteuersatz", kProzentsatz, satz))
    return kFailed;
  const Stichtage tage = StichtageDerMaske(mask);
  const double pauschale = Pauschale(gebuehr, Bezugsdatum(tage), tage, Einstellungen().anwaltFaktor,
                                     *verboten || args.Has(7));
  double steuer = 0;
  const char schalter = Zeichen(mask, args.Field(6));
  if (schalter == '2' || schalter == '3')
    WriteDouble(mask, 0, args.Field(5), 0);
  else
    steuer = Umsatzsteuer(gebuehr, pauschale, satz);
  WriteDouble(mask, 0, args.Field(2), pauschale);
  WriteDouble(mask, 0, args.Field(3), steuer);
  WriteDouble(mask, 0, args.Field(4), gebuehr + pauschale + steuer);
  return kDone;
}

// Mode 34: one character of each of two text fields (items 1, 2) and the double of item 3 into
// the value store.
// Items: 1 and 2 text fields, 3 double field.
int WerteMerken(CKVI_Window* mask, const Args& args) {
  double betrag = 0;
  if (!FeldZahl(mask, args.Field(3), "Der Betrag", kJederBetrag, betrag)) return kFailed;
  Werte() = {Zeichen(mask, args.Field(1)), Zeichen(mask, args.Field(2)), betrag};
  return kDone;
}

// Mode 35: the value store back into the same three fields.
// Items: 1 and 2 text fields, 3 double field (as mode 34).
int WerteZurueck(CKVI_Window* mask, const Args& args) {
  const Wertspeicher& w = Werte();
  WriteText(mask, 0, args.Field(1), std::string(1, w.erstes).c_str());
  WriteText(mask, 0, args.Field(2), std::string(1, w.zweites).c_str());
  WriteDouble(mask, 0, args.Field(3), w.betrag);
  return kDone;
}

// Mode 36: a net amount made gross. Items: 1 amount (in and out), 2 VAT rate (in and out),
// 3 optional date field: a rate counts as the rate of its kind in force on that day, the day of
// the entry's service (a general rate the general rate, a reduced rate the reduced one, any other
// as entered), and the rate field then shows that rate; an empty date keeps the entered rate.
int Brutto(CKVI_Window* mask, const Args& args) {
  double betrag = 0, satz = 0;
  if (!FeldZahl(mask, args.Field(1), "Der Betrag", kJederBetrag, betrag) ||
      !FeldZahl(mask, args.Field(2), "Der Umsatzsteuersatz", kProzentsatz, satz))
    return kFailed;
  const double satzImFeld = satz;
  if (args.Has(3)) {
    const unsigned short datum = ReadDate(mask, 0, args.Field(3));
    if (datum != 0 && datum != KVI_NO_DATE) satz = UstSatzGleicherArtAm(satz, datum);
  }
  WriteDouble(mask, 0, args.Field(1), CentHalb(betrag + betrag * satz * 0.01));
  if (satz != satzImFeld) WriteDouble(mask, 0, args.Field(2), satz);
  return kDone;
}

constexpr char kPfuebGebuehr2025Fehlt[] =
    "Die Gerichtsgebühr des Pfändungsbeschlusses (Nr. 2111 KV GKG) in der Fassung ab 01.06.2025 "
    "ist nicht hinterlegt; bitte die Gebühr von Hand eintragen. Es wurde nichts geändert.";

// Mode 40: fixed amounts by the reference date. Items: 1 the keyword: "EVA" (items 2 value out,
// 3 amount out, 4 regional flag field, 5 amount in): the value of the affidavit, and the amount
// times the court-fee factor; "PFUEB" (item 2 fee out): the court fee of a garnishment order.
int FesteBetraege(CKVI_Window* mask, const Args& args) {
  const std::string wort = args.Text(1);
  const Stichtage tage = StichtageDerMaske(mask);
  const unsigned short datum = Bezugsdatum(tage);
  if (wort.compare(0, 3, "EVA") == 0) {
    double betrag = 0;
    if (!FeldZahl(mask, args.Field(5), "Der Betrag", kJederBetrag, betrag)) return kFailed;
    const double wert = datum < tage.juli1994     ? 2400.00
                        : datum < tage.januar2002 ? 3000.00
                        : datum < tage.reform     ? 1500.00
                                                  : 2000.00;
    WriteDouble(mask, 0, args.Field(2), wert);
    WriteDouble(mask, 0, args.Field(3),
                betrag * RegionalerFaktor(mask, Einstellungen().gerichtFaktor, args.Field(4)));
  } else if (wort.compare(0, 5, "PFUEB") == 0) {
    // The fixed court fee of the order by the law in force: 15 DM, then 20 DM (1 July 1994),
    // 10,00 EUR (2002), 15,00 EUR under the GKG of 1 July 2004 (KV 2110), 20,00 EUR under the
    // reform of 2013 (KV 2111), 22,00 EUR from 1 January 2021. The figure of the KostBRÄG 2025
    // is not held: from 1 June 2025 the fee is not priced at the figure of 2021 unsaid.
    if (datum >= tage.juni2025) return Verweigern(mask, kPfuebGebuehr2025Fehlt, kFailed, "Fehler");
    const double gebuehr = datum < tage.juli1994     ? 15.00
                           : datum < tage.januar2002 ? 20.00
                           : datum < tage.juli2004   ? 10.00
                           : datum < tage.reform     ? 15.00
                           : datum < tage.januar2021 ? 20.00
                                                     : 22.00;
    WriteDouble(mask, 0, args.Field(2), gebuehr);
  }
  return kDone;
}

// Mode 46: the cost settings. Items: 1 lawyer percentage, 2 court percentage, 3 minimum-factor
// flag field, 4 flat-rate-base flag field. With a minimum-factor flag of '0' or '1' the factors
// are the percentages × 0.01, with any other flag both 1.0.
int Einstellen(CKVI_Window* mask, const Args& args) {
  const char mindest = Zeichen(mask, args.Field(3));
  const char pauschale = Zeichen(mask, args.Field(4));
  double anwalt = 1.0;
  double gericht = 1.0;
  if (mindest == '0' || mindest == '1') {
    if (!FeldZahl(mask, args.Field(1), "Der Prozentsatz", kBetragAbNull, anwalt) ||
        !FeldZahl(mask, args.Field(2), "Der Prozentsatz", kBetragAbNull, gericht))
      return kFailed;
    anwalt *= 0.01;
    gericht *= 0.01;
  }
  Einstellungen() = {anwalt, gericht, mindest, pauschale};
  return kDone;
}

}  // namespace kvi::zv::kosten
