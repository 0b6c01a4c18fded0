// The lawyer's fee for an enforcement order (modes 9, 33 and 42 of KaViZvTListErstellen): the
// rate of the full fee of the claim's value, raised for several clients, held to the minimum
// fees of the fee law in force, with flat-rate expenses, VAT and the total. Rates are tenths of
// the full fee under the BRAGO (before 1 July 2004) and factors under the RVG.
//
// Mode 9 works from the reference date L (today) and the order date O; mode 33 is mode 9 with
// one more output field (the VAT where the VAT switch is neither '1' nor '2'), an increase
// dropped by the DM rules of 1994 and no VAT correction; mode 42 works from the order date.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/claim_masks/cost_modes.h"
#include "enforce32/costs/cost_settings.h"
#include "enforce32/costs/fee_eras.h"
#include "enforce32/costs/flat_rate.h"
#include "enforce32/costs/text_rounding.h"
#include "feecalc32/exports.h"
#include "officecore3/dates.h"
#include "sheetcore/money/minimum_fee.h"
#include "sheetcore/money/value_caps.h"
#include "sheetcore/money/vat.h"

namespace kvi::zv::kosten {

namespace {

enum class Modus { Neun, DreiDreissig, ZweiVierzig };

// The items of the optional fields, which the three modes place differently (0: none).
struct Posten {
  int regional;     // regional flag field
  int ustAusgabe;   // mode 33: the VAT where the switch is neither '1' nor '2'
  int satzAusgabe;  // effective rate out
  int rvgSatz;      // RVG rate in
  int artAnzeige;   // fee-kind display out
  int gesetz;       // fee law ("BRAGO")
  int datum;        // order date
};

Posten PostenDes(Modus modus) {
  switch (modus) {
    case Modus::Neun:
      return {11, 0, 12, 13, 14, 15, 16};
    case Modus::DreiDreissig:
      return {12, 11, 13, 14, 15, 16, 17};
    case Modus::ZweiVierzig:
      return {12, 0, 0, 14, 15, 16, 11};
  }
  return {};
}

struct Rechnung {
  CKVI_Window* mask;
  const Args& args;
  Modus modus;
  Posten posten;

  bool Hat(int item) const { return item != 0 && args.Has(item); }
  int Feld(int item) const { return args.Field(item); }
  char Zeichen(int item) const { return ReadText(mask, 0, Feld(item), 2)[0]; }
};

// Mode 9 on the RVG path corrects the entered VAT rate to the rate in force on the day of the
// service (§§ 12, 13, 27 UStG), which for a fee priced now is today by the clock; the order date
// decides only the fee law (§ 60 RVG). A rate of 0 (no VAT) stays. The reduced fee "el" takes
// the rate of the day at every date, any other fee from 01.01.2007 on.
double UstSatzZum(double satz, unsigned short heute, const Stichtage& tage, bool auchVor2007) {
  if (satz == 0 || (!auchVor2007 && heute < tage.januar2007)) return satz;
  return UstSatzAm(heute);
}

// A rate of 0 ends the call with no fee: 0 into the fee field and into every figure made of it
// (flat rate, VAT, total, mode 33's VAT and the effective rate), so that no figure of an earlier
// call stands beside a fee of 0.
int OhneSatz(const Rechnung& r) {
  for (int item : {3, 4, 5, 6}) WriteDouble(r.mask, 0, r.Feld(item), 0);
  for (int item : {r.posten.ustAusgabe, r.posten.satzAusgabe})
    if (r.Hat(item)) WriteDouble(r.mask, 0, r.Feld(item), 0);
  return kDone;
}

// The version of the lawyer's value table in force on a day from 2002 on, for the minimum of a
// fee priced from it: '2' the EUR table (the BRAGO's in EUR and the RVG's of 2004), '3' that of
// the 2013 reform, '4' that of 2021, '5' that of 01.06.2025.
char FassungAm(unsigned short tag, const Stichtage& tage) {
  return tag < tage.reform ? '2' : tag < tage.januar2021 ? '3' : tag < tage.juni2025 ? '4' : '5';
}

int Berechnen(CKVI_Window* mask, const Args& args, Modus modus) {
  const Rechnung r{mask, args, modus, PostenDes(modus)};
  const std::optional<bool> verboten = PauschaleVerboten(mask);
  if (!verboten) return kDone;
  const KostenEinstellungen& e = Einstellungen();
  const double faktor = RegionalerFaktor(mask, e.anwaltFaktor,
                                         r.Hat(r.posten.regional) ? r.Feld(r.posten.regional) : 0);

  // The rate field holds tenths of the full fee (BRAGO) or, on the RVG path, the factor that
  // is written back into it: 20/10 bounds both.
  double wert = 0, t = 0, satz = 0, pauschaleImFeld = 0;
  if (!FeldZahl(mask, r.Feld(1), "Der Gegenstandswert", kBetragAbNull, wert) ||
      !FeldZahl(mask, r.Feld(2), "Der Umsatzsteuersatz", kMwstSatz, t) ||
      !FeldZahl(mask, r.Feld(7), "Der Gebührensatz", Gebuehrensatz(Gebuehrenrecht::kBrago), satz) ||
      !FeldZahl(mask, r.Feld(4), "Die Auslagenpauschale", kJederBetrag, pauschaleImFeld))
    return kFailed;
  const double satzImFeld = satz;
  const double ustImFeld = t;
  const Stichtage tage = StichtageDerMaske(mask);
  unsigned short l = Bezugsdatum(tage);
  const unsigned short heute = KVI_Datum().KVI_GetCurrentDateAsJulian();

  // The order date: mode 42's own item (0 meaning 1 July 2004, raised in an EUR office), the
  // reference date where mode 9 or 33 is given none.
  unsigned short o = l;
  if (modus == Modus::ZweiVierzig) {
    o = ReadDate(mask, 0, r.Feld(r.posten.datum));
    o = o == 0 || o == KVI_NO_DATE ? tage.juli2004 : InEuroBuechern(o, tage);
  } else if (r.Hat(r.posten.datum)) {
    const unsigned short auftrag = ReadDate(mask, 0, r.Feld(r.posten.datum));
    if (auftrag != KVI_NO_DATE) o = auftrag;
  }

  const std::string gesetz =
      r.Hat(r.posten.gesetz) ? ReadText(mask, 0, r.Feld(r.posten.gesetz), 6) : "";
  const bool brago = gesetz.compare(0, 5, "BRAGO") == 0;

  // The RVG path: the factor of the RVG rate field replaces the tenths, whatever the tenths field
  // holds; a rate of 0 in the tenths field ends the call only off that path.
  const bool rvg =
      modus == Modus::ZweiVierzig
          ? o >= tage.juli2004 && r.Hat(r.posten.rvgSatz) && !brago
          : l >= tage.juli2004 && o >= tage.juli2004 && r.Hat(r.posten.rvgSatz) && !brago;
  // The rate field shows the factor that an RVG case wrote into it (equal to the RVG rate field,
  // from which it came). An order of the BRAGO priced next on the same mask reads that factor as
  // the tenths it stands for (0,3 is 3/10), not as 0,3 tenths: 90,30 of 301,00, not the minimum
  // fee of 0,03 of it.
  if (!rvg && satz > 0 && r.Hat(r.posten.rvgSatz)) {
    double rvgSatz = 0;
    if (!FeldZahl(mask, r.Feld(r.posten.rvgSatz), "Der Gebührensatz",
                  Gebuehrensatz(Gebuehrenrecht::kRvg), rvgSatz))
      return kFailed;
    if (rvgSatz == satz) satz = rvgSatz * 10;
  }
  if (satz == 0 && !rvg) return OhneSatz(r);

  long auftraggeber = 0;
  if (!FeldAnzahl(mask, r.Feld(8), "Die Zahl der Auftraggeber", {1, 9999}, auftraggeber))
    return kFailed;
  const char ustSchalter = r.Zeichen(9);
  const std::string art = ReadText(mask, 0, r.Feld(10), 3);

  // The value the fee is priced on: under the RVG (an order from 01.07.2004, priced from then
  // on) at most 30 Mio EUR, § 22 II RVG; the clients' separate subjects are not known here (they
  // count for the increase of Nr. 1008 VV alone). The BRAGO knew no highest value.
  const bool rvgRecht =
      !brago && o >= tage.juli2004 && (modus == Modus::ZweiVierzig || l >= tage.juli2004);
  const double tabellenWert = rvgRecht ? wertgrenze::RvgWert(wert) : wert;

  // The full fee of the value.
  double g;
  // § 60 I RVG: the law in force on the day the order was given decides, at every change of
  // the tables: an order given before the 2013 reform keeps the EUR table, one given before
  // 01.01.2021 the table of 2013, one given before 01.06.2025 the table of 2021, however late it
  // is priced.
  if (modus == Modus::ZweiVierzig) {
    g = o < tage.januar2002                            ? GebuehrenAkt(tabellenWert)
        : o < tage.reform                              ? GebuehrenAkt_EUR(tabellenWert)
        : l < tage.reform                              ? 0
        : l >= tage.juni2025 && o >= tage.juni2025     ? GebuehrenAkt_2025(tabellenWert)
        : l >= tage.januar2021 && o >= tage.januar2021 ? GebuehrenAkt_2021(tabellenWert)
                                                       : GebuehrenAkt_2013(tabellenWert);
  } else {
    g = AnwaltsVollgebuehr(tabellenWert, l, tage);
    if (l >= tage.reform && o < tage.reform)
      g = GebuehrenAkt_EUR(tabellenWert);
    else if (l >= tage.januar2021 && o < tage.januar2021)
      g = GebuehrenAkt_2013(tabellenWert);
    else if (l >= tage.juni2025 && o < tage.juni2025)
      g = GebuehrenAkt_2021(tabellenWert);
  }
  const int weitere = auftraggeber - 1;
  satz *= 0.1;

  // The RVG path: the factor of the RVG rate field is the rate, written into the rate field.
  bool el = false;
  if (rvg) {
    el = modus != Modus::ZweiVierzig && art.compare(0, 2, "el") == 0;
    if (!FeldZahl(mask, r.Feld(r.posten.rvgSatz), "Der Gebührensatz",
                  Gebuehrensatz(Gebuehrenrecht::kRvg), satz))
      return kFailed;
    WriteDouble(mask, 0, r.Feld(7), satz);
  } else if (r.Hat(r.posten.artAnzeige)) {
    if (brago) {
      o = tage.juni2004;
      if (modus != Modus::ZweiVierzig) l = tage.juni2004;
    }
    WriteText(mask, 0, r.Feld(r.posten.artAnzeige), "");
  }
  if (satz == 0 && modus != Modus::ZweiVierzig) return OhneSatz(r);
  // § 13 II RVG (§ 11 II BRAGO in EUR): the minimum of a fee of the table it is priced from, by
  // the dates as they now stand (§ 60 RVG: an order given before a change keeps the table of its
  // day, and with it that table's minimum).
  const double minimum = mindestgebuehr::DerVersion(FassungAm(std::min(l, o), tage));

  // The total rate R with the increase for the further clients (three tenths of the rate each
  // under the BRAGO, 0.3 each under the RVG, at most 2.0 more), and the VAT rate of the service.
  double gesamt;
  if (l < tage.juli2004) {
    gesamt = satz + satz * 0.3 * weitere;
  } else if (el) {
    gesamt = std::min((satz + 0.3 * weitere) * 0.5, 0.75);
    satz = gesamt;
    if (modus == Modus::Neun) t = UstSatzZum(t, heute, tage, true);
  } else {
    gesamt = satz + 0.3 * weitere;
    if (modus == Modus::Neun) t = UstSatzZum(t, heute, tage, false);
  }
  if (l < tage.juli2004 && gesamt - satz > 2 * satz) gesamt = 3 * satz;
  if (l >= tage.juli2004 && gesamt - satz > 2) gesamt = satz + 2;

  const double a = g * satz;
  const double v = g * 0.3;
  double erhoehung = modus == Modus::ZweiVierzig ? gesamt - satz : el ? satz : 0.3 * weitere;
  if (modus != Modus::ZweiVierzig && l >= tage.juli2004 && erhoehung > 2) erhoehung = 2;

  // The fee, the increase dropped where the fee law gives none for a small fee.
  double h = g * gesamt;
  const unsigned short fallNach = modus == Modus::ZweiVierzig ? o : l;
  const unsigned short dmGrenze = modus == Modus::DreiDreissig ? tage.juli1994 : tage.januar2002;
  if ((fallNach < dmGrenze && a <= 20) || (fallNach >= tage.januar2002 && a <= 25 && v < 10)) h = a;
  h *= faktor;

  // Minimum fees.
  const double mindestFaktor = e.mindestFlag == '1' ? faktor : 1.0;
  const double proErhoehung = wert >= 300.00 ? 10 * 10.0 / 3 : 7.5 * 10.0 / 3;
  if (modus == Modus::ZweiVierzig) {
    if (o < tage.januar2002 && h <= 20) {
      const double basis = 5 * satzImFeld;
      h = std::min((erhoehung + 1) * basis, 3 * basis) * mindestFaktor;
    } else if (o >= tage.januar2002 && h < 25) {
      if (h < 10 && erhoehung >= 0) h = 7.50;
      h += erhoehung * proErhoehung;
      if (l < tage.juli2004) h *= mindestFaktor;
    }
  } else if (l < tage.juli1994 && h <= 15) {
    h = std::min((erhoehung + 1) * 15, 45.0) * mindestFaktor;
  } else if (l < tage.januar2002 && h <= 20) {
    h = std::min((erhoehung + 1) * 20, 60.0) * mindestFaktor;
  } else if (l >= tage.januar2002 && h <= 25 && !el) {
    if (h < minimum && erhoehung == 0)
      h = minimum;
    else if (h <= 10 && erhoehung > 0)
      h = 7.50;
    h += erhoehung * proErhoehung;
    if (l < tage.juli2004) h *= mindestFaktor;
  }
  // Under the RVG the reduced fee "el" and the fee of mode 42, which the steps above hold only to
  // 7,50 for each 0,3, are at least the minimum as well; a fee without a rate or without a value
  // stays for the zero-fee rule below.
  if (rvgRecht && gesamt != 0 && h > 0 && h < minimum) h = minimum;

  double m = h;
  if (Buchwaehrung() != kBuecherEuro) {
    h = modus == Modus::ZweiVierzig ? ZehnPfennigNurFuenf(h) : ZehnPfennigHalb(h);
    m = modus == Modus::ZweiVierzig ? ZehnPfennigNurFuenf(m) : ZehnPfennigHalb(m);
  }
  const unsigned short nullNach = modus == Modus::ZweiVierzig ? o : l;
  if (h == 0 && (gesamt != 0 || modus == Modus::DreiDreissig))
    h = nullNach < tage.januar2002 ? 30.00 : 15.00;
  h = Abrunden(h);

  // Flat-rate expenses: 15 % under the BRAGO, 20 % under the RVG, at most 40.00 DM or 20.00 EUR;
  // a higher amount that the clerk typed into the field stays.
  const unsigned short pauschaleNach = modus == Modus::ZweiVierzig ? o : l;
  const bool bragoPauschale =
      modus == Modus::ZweiVierzig ? o < tage.juli2004 : l < tage.juli2004 || o < tage.juli2004;
  const double basis = e.pauschaleFlag == '1' ? h : m;
  double p = PauschaleGekappt(basis * (bragoPauschale ? 0.15 : 0.20), pauschaleNach, tage);
  if (pauschaleImFeld > PauschaleKappe(pauschaleNach, tage)) p = pauschaleImFeld;
  if (*verboten) p = 0;

  // The rate field shows the rate the VAT is computed with: the rate of the day of the service
  // where mode 9 corrected the rate entered, 0 where there is no VAT.
  double w = Umsatzsteuer(h, p, t);
  if (ustSchalter == '2' || ustSchalter == '3') {
    w = 0;
    WriteDouble(mask, 0, r.Feld(2), 0);
  } else if (t != ustImFeld) {
    WriteDouble(mask, 0, r.Feld(2), t);
  }
  WriteDouble(mask, 0, r.Feld(3), h);
  WriteDouble(mask, 0, r.Feld(4), p);
  WriteDouble(mask, 0, r.Feld(5), w);
  WriteDouble(mask, 0, r.Feld(6), h + p + w);
  if (r.Hat(r.posten.ustAusgabe))
    WriteDouble(mask, 0, r.Feld(r.posten.ustAusgabe),
                ustSchalter != '1' && ustSchalter != '2' ? w : 0);
  if (r.Hat(r.posten.satzAusgabe))
    WriteDouble(mask, 0, r.Feld(r.posten.satzAusgabe), l < tage.juli2004 ? gesamt * 10 : gesamt);
  return kDone;
}

}  // namespace

// Mode 9. Items: 1 value, 2 VAT rate (the rate of the day of the service written back where it
// differs from the rate entered, 0 when there is no VAT), 3 fee out, 4 flat rate (a value above
// the cap stays), 5 VAT out, 6 total out, 7 rate (tenths; the RVG rate written into it), 8 number
// of clients, 9 VAT switch ('2', '3': no VAT), 10 fee kind ("el": the reduced fee on the RVG
// path), optional: 11 regional flag field, 12 effective rate out, 13 RVG rate, 14 fee-kind
// display, 15 fee law ("BRAGO"), 16 order date.
int Vollstreckungsgebuehr(CKVI_Window* mask, const Args& args) {
  return Berechnen(mask, args, Modus::Neun);
}

// Mode 33: mode 9 with an output field of the VAT.
// Items: 1 to 10 as mode 9; 11 an output field of the VAT (where the VAT switch is neither '1'
// nor '2', else 0); 12 to 17 are mode 9's items 11 to 16.
int VollstreckungsgebuehrMitUst(CKVI_Window* mask, const Args& args) {
  return Berechnen(mask, args, Modus::DreiDreissig);
}

// Mode 42: from the order date. Items: 1 to 10 as mode 9; 11 order date (0: 1 July 2004),
// 12 regional flag field, 13 not used, 14 RVG rate, 15 fee-kind display, 16 fee law.
int GebuehrZumAuftrag(CKVI_Window* mask, const Args& args) {
  return Berechnen(mask, args, Modus::ZweiVierzig);
}

}  // namespace kvi::zv::kosten
