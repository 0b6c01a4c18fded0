// The summing lines with which the cost mask closes a KostO cost sheet: the sub-total, the VAT
// line under it (§ 151a KostO), the end sum of an instance and the grand total over the
// instances.
#include <string>

#include "common/gate.h"
#include "costcalc32/sheet/instance_range.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::kosto_fuellen {

namespace {

// The role of a line by the first letter of its code: 'a' added (a converted court cost too), 'p'
// VAT, 's' subtracted, 'o' a share, 'z' a sub-total.
char Rolle(const KostenBlattZeile& zeile) {
  return SummenRolle(zeile.Kennung());
}
bool IstBetragsZeile(const KostenBlattZeile& zeile) {
  const char rolle = Rolle(zeile);
  return rolle == 'a' || rolle == 'p' || rolle == 's';
}

// An underline or double line of a sum with its code and row number.
KostenBlattZeile SummenStrich(char zeichen, std::string_view kennung, int nummer,
                              std::string_view waehrung) {
  KostenBlattZeile zeile = NotarZeile("", kennung, nummer);
  NotarStrich(zeile, zeichen, waehrung);
  return zeile;
}

// A sum line: its text, the amount with the currency text, its code and row number; a sum that
// does not fit the amount columns is kept in `fehler`.
KostenBlattZeile SummenZeile(std::string_view text, double betrag, std::string_view kennung,
                             int nummer, std::string_view waehrung, Einwand& fehler) {
  KostenBlattZeile zeile = NotarZeile(text, kennung, nummer);
  NotarBetragMitWaehrung(zeile, betrag, waehrung, fehler);
  return zeile;
}

// The items of the closing recalculation of sub-functions 2 and 6.
NachrechnenPosten NachrechnenZwischensumme() {
  return {{2, kE}, {3, kE}, {6, kE}, {4, kE}, {7, kE}, Posten{8, kE}};
}

// What the grand total adds up over the lines above line `bis`: the end sum of every instance,
// and of an instance without an end sum what its end sum would show, as the recalculation of the
// sheet does: its running total (the amounts since its last sub-total or share line, joined by
// that line) with the court costs, outside costs and payments above its last share line, which
// the share leaves out.
double EndsummenBis(const TListBox& liste, int bis) {
  double gesamt = 0;
  double laufend = 0;
  double ohneAnteil = 0;    // the court costs, outside costs and payments of the instance so far
  double vorDemAnteil = 0;  // those above its last share line
  bool offen = false;       // an instance whose end sum is still to come
  KostenBlattZeile zeile;
  for (int i = 0; i < bis; ++i) {
    if (!ZeileLesen(liste, i, zeile)) continue;
    if (IstInstanzKopf(zeile)) {
      if (offen) gesamt += laufend + vorDemAnteil;
      laufend = ohneAnteil = vorDemAnteil = 0;
      offen = true;
    } else if (zeile.KennungIst(kennung::kEndsumme)) {
      gesamt += NotarBetrag(zeile);
      laufend = ohneAnteil = vorDemAnteil = 0;
      offen = false;
    } else if (Rolle(zeile) == 'z' || Rolle(zeile) == 'o') {
      laufend = NotarBetrag(zeile);
      if (Rolle(zeile) == 'o') vorDemAnteil = ohneAnteil;
    } else if (IstBetragsZeile(zeile)) {
      laufend += NotarBetrag(zeile);
      if (OhneMwst(NotarklasseDer(zeile.Kennung()))) ohneAnteil += NotarBetrag(zeile);
    }
  }
  return offen ? gesamt + laufend + vorDemAnteil : gesamt;
}

// Item 4 = 0: the grand total, inserted before the last line when that is selected: the end sums
// of the instances above it (an instance not closed yet with its running total). (The running total
// of the mask's field, item 5, only ever grew: an end sum removed and set again counted twice, and
// an empty field gave 0,00.) The field takes the grand total the sheet shows, as the lawyer's
// grand total writes it: it kept the running total of the end sums before, also where that
// differed from the line.
int Gesamtsumme(const Aufruf& a, TListBox& liste) {
  const int w = liste.GetSelIndex();
  if (w != liste.GetCount() - 1) {
    Abweisen(a.Maske(), kMsgSumNotAtSelection, nullptr, kDone);
  } else {
    const std::string waehrung = a.Text(3, kE, 4);
    Einwand fehler;
    const KostenBlattZeile summe =
        SummenZeile("Gesamtsumme", EndsummenBis(liste, w), kennung::kGesamt, 1, waehrung, fehler);
    if (fehler) return AblehnungMelden(a.Maske(), *fehler);
    ZeilenEinfuegen einfuegen(liste, w);
    einfuegen.Einfuegen(NotarZeile("", kennung::kGesamtStrich, 0));
    einfuegen.Einfuegen(summe);
    einfuegen.Einfuegen(SummenStrich('=', kennung::kGesamtStrich, 2, waehrung));
    a.DoubleSchreiben(5, kE, NotarBetrag(summe));
    a.Sperren(6, 6, 0);
    a.LongSchreiben(7, kE, 1);
  }
  liste.SetSelIndex(liste.GetCount() - 1);
  return kDone;
}

// Item 4 = 1: the end sum of the instance above the selected line. Without a selected line there
// is none above it (21007, as for the grand total): the end sum went behind the last line with
// nothing summed, 0,00 under a sheet whose end sum and grand total stood above it. The end sum
// goes before the position of the selected line and closes the instance: an amount, sub-total
// or share line of the instance at that place or below it is refused (a fee line chosen put the
// end sum above the fee and its VAT, which it then left out).
int Endsumme(const Aufruf& a, TListBox& liste) {
  const int w = liste.GetSelIndex();
  if (w < 0) return Abweisen(a.Maske(), kMsgSumNotAtSelection, nullptr, kDone);
  const Einfuegepunkt p = EinfuegepunktLesen(liste);
  KostenBlattZeile zeile;
  for (int i = p.S - p.R; ZeileLesen(liste, i, zeile) && !zeile.KennungIst(kennung::kInstanz); ++i)
    if (IstBetragsZeile(zeile) || Rolle(zeile) == 'z' || Rolle(zeile) == 'o')
      return Verweigern(a.Maske(),
                        "Unter der gewählten Zeile stehen noch Beträge der Instanz (Zeile " +
                            std::to_string(i + 1) +
                            "); die Endsumme gehört hinter den letzten. Es wurde nichts geändert.",
                        kDone, "Fehler");
  const std::string waehrung = a.Text(3, kE, 4);
  const std::string text = a.Text(7, kE, 42);
  // The amounts since the last sub-total or share line, which joins them, and the court costs,
  // outside costs and payments above the instance's last share line, which the share left out
  // (each row of the instance counts once); the running grand total and the count of end sums
  // take the end sum on. At the instance header no sum is formed (the fields stay), and the end
  // sum shows the amounts walked.
  double summe = 0;
  bool gezaehlt = false;
  for (int i = p.S - p.R - 1; i >= 0 && ZeileLesen(liste, i, zeile); --i) {
    if (zeile.KennungIst(kennung::kInstanz)) break;
    if (Rolle(zeile) == 'z' || Rolle(zeile) == 'o' || i == 0) {
      summe += NotarBetrag(zeile);
      gezaehlt = true;
      break;
    }
    if (IstBetragsZeile(zeile)) summe += NotarBetrag(zeile);
  }
  int kopf = -1;
  for (int i = p.S - p.R - 1; i >= 0 && ZeileLesen(liste, i, zeile); --i)
    if (IstInstanzKopf(zeile)) {
      kopf = i;
      break;
    }
  summe += VorDemAnteilGezeigt(
      [&liste](int i, KostenBlattZeile& z) { return ZeileLesen(liste, i, z); }, kopf, p.S - p.R);
  const std::string code = a.Literal(2).substr(0, kSpalteKennung.breite);
  // The end sum must fit its columns before the fields or the sheet change.
  Einwand fehler;
  const KostenBlattZeile summenZeile =
      SummenZeile("Endsumme " + text, summe, KennungKlein(code), 1, waehrung, fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler);
  if (gezaehlt) {
    const long zaehler =
        MaskenAnzahl(a, 6, kE, "Der Zähler der Endsummen", {INT32_MIN, INT32_MAX - 1}).Wert();
    const double bisher = MaskenZahl(a, 5, kE, "Der Betrag", kJederBetrag).Wert();
    a.LongSchreiben(6, kE, static_cast<int32_t>(zaehler + 1));
    a.DoubleSchreiben(5, kE, bisher + summe);
  }
  AmEinfuegepunktEinfuegen(liste, {SummenStrich('-', code, 0, waehrung), summenZeile,
                                   SummenStrich('=', KennungGross(code), 2, waehrung)});
  liste.SetSelIndex(liste.GetCount() - 1);
  return kDone;
}

}  // namespace

// Sub-function 2: an underline and the sub-total "Zwischensumme" of the sheet of the calling mask
// at the insertion point: the amounts of the added, VAT and subtracted lines since the instance
// header, restarted at the amount of a share line. A sum below 0 (a credit) inserts nothing.
// Ends with the closing recalculation.
// Items (E): 1 sheet field, 2 VAT rate, 3 region text, 4 table version, 5 code of the underline
// (literal, "ZWISU"), 6 region percentage, 7 sheet currency, 8 changed flag.
int Zwischensumme(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  const int w = liste->GetSelIndex();
  const int bis = w < 0 ? liste->GetCount() : w;
  double summe = 0;
  KostenBlattZeile zeile;
  for (int i = InstanzGrenzeSuchen(a.Maske(), liste, bis, 0, "A"); i < bis; ++i) {
    if (!ZeileLesen(*liste, i, zeile)) continue;
    if (IstBetragsZeile(zeile)) summe += NotarBetrag(zeile);
    if (Rolle(zeile) == 'o') summe = NotarBetrag(zeile);
  }
  if (summe < 0) return kDone;
  const std::string waehrung = a.Text(7, kE, 4);
  const std::string code = a.Literal(5).substr(0, kSpalteKennung.breite);
  Einwand fehler;
  const KostenBlattZeile summenZeile =
      SummenZeile("Zwischensumme", summe, KennungKlein(code), 1, waehrung, fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler);
  const int aktuell =
      AmEinfuegepunktEinfuegen(*liste, {SummenStrich('-', code, 0, waehrung), summenZeile});
  Nachrechnen(a, blatt, aktuell, NachrechnenZwischensumme());
  return kDone;
}

// Sub-function 6: the VAT line "<rate> % Umsatzsteuer gem. § 151a KostO" under the sub-total or
// flat rate directly above the selected line of the calling mask's sheet, inserted at the
// insertion point, on the base of the recalculation: the sub-total without the court costs,
// outside costs and payments in it and without the VAT that taxable disbursements contain, in
// cents, halves away from zero. Nothing goes in under any other line or at a rate of 0; the
// closing recalculation runs in any case.
// Items (E): 1 sheet field, 2 VAT rate, 3 region text, 4 table version, 5 code with its row digit
// (literal, "pMWST0"), 6 region percentage, 7 sheet currency, 8 changed flag.
int MwstZeile(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  int aktuell = liste->GetSelIndex();
  Blattstand stand = Blattstand::Unveraendert;
  const double satz = MaskenZahl(a, 2, kE, "Der Umsatzsteuersatz", kMwstSatz).Wert();
  KostenBlattZeile oben;
  if (ZeileLesen(*liste, aktuell - 1, oben) &&
      (Rolle(oben) == 'z' || oben.KennungIst(kennung::kPauschale)) && satz != 0) {
    const double mwst =
        MwstUnterZeile(*liste, InstanzGrenzeSuchen(a.Maske(), liste, aktuell - 1, 0, "A"),
                       aktuell - 1, satz, Stpg::MitEnthaltenerMwst);
    Einwand fehler;
    KostenBlattZeile zeile = SummenZeile(MwstText(satz), mwst, "", 0, a.Text(7, kE, 4), fehler);
    if (fehler) return AblehnungMelden(a.Maske(), *fehler);
    zeile.FeldSetzen(kSpalteKennungMitNummer, a.Literal(5));
    aktuell = AmEinfuegepunktEinfuegen(*liste, {zeile});
    stand = Blattstand::Veraendert;
  }
  Nachrechnen(a, blatt, aktuell, NachrechnenZwischensumme(), BeiVerweigerung::Behalten, stand);
  return kDone;
}

// Sub-function 7: the grand total "Gesamtsumme" (item 4 = 0) before the last line of the calling
// mask's sheet, which must be the selected one (else 21007 and nothing inserted); the end sum
// "Endsumme" of the instance above the selection (item 4 = 1) at the insertion point, with an
// underline and a double line; the sum of a value determination (item 4 = 2, in the cost mask's
// sheet). The last line is selected afterwards; there is no recalculation.
// Items: 1 sheet field (E; item 4 = 2: cost mask), 3 sheet currency, 4 the kind (literal; a call
// without it or with another kind is refused); item 4 = 0: 5 grand total (not read: the end
// sums above are added up; written), 6 field disabled afterwards, 7 changed flag; item 4 = 1: 2
// code of the
// underline (literal, "ENDSU"), 5 running grand total and 6 count of end sums (read and
// written), 7 text behind "Endsumme " (up to 41 characters); item 4 = 2: WertermittlungSumme.
int Summen(const Aufruf& a) {
  // Without its kind the call would be taken for the grand total; a kind that names no sum
  // answered done with nothing set and left the running grand total and the count of end sums of
  // the call before standing as if they were its own.
  if (a.Literal(4).empty() || a.Zahl(4) < 0 || a.Zahl(4) > 2)
    return Verweigern(a.Maske(),
                      "Der Aufruf nennt nicht, welche Summe er setzen soll (Posten 4: 0 die "
                      "Gesamtsumme, 1 die Endsumme, 2 die Summe der Wertermittlung). Es wurde "
                      "nichts geändert.",
                      kFailedNegative, "Fehler");
  if (a.Zahl(4) == 2) return WertermittlungSumme(a);
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  // Without the sheet the totals of the call before would stand as this call's.
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kDone);
  return a.Zahl(4) == 0 ? Gesamtsumme(a, *liste) : Endsumme(a, *liste);
}

}  // namespace kvi::kosto_fuellen
