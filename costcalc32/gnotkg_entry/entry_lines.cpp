// KaViKosGNOTKG sub-functions 1, 6, 9, 11, 20 and 22: lines of the GNotKG sheet from its entry
// masks: costs and disbursements, the VAT line, a fee typed in, the deed reference, the
// percentage flat rate for post and telecommunication and the subtotal.
#include <optional>
#include <string>
#include <vector>

#include "common/gate.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"
#include "costcalc32/gnotkg_sheet/gnotkg_columns.h"
#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "costcalc32/sheet/position_lines.h"
#include "feecalc32/exports.h"

namespace kvi::gnotkg_eingabe {

namespace {

// The lines whose amounts marked '1' at 101 make the base of the percentage flat rate.
bool ZaehltZurPauschale(const KostenBlattZeile& zeile) {
  return IstGebuehr(NotarklasseDer(zeile.Kennung())) &&
         zeile.Zeichen(kSpaltePauschalBasis.start) == '1';
}

}  // namespace

std::optional<int> OhneBlattzeile(const Aufruf& a, const TListBox* liste, int fehlwert, int ebene) {
  if (!liste) return ListeFehlt(a.Maske(), 1, ebene, fehlwert);
  if (liste->GetSelIndex() >= 0) return std::nullopt;
  return Verweigern(a.Maske(), "Im Kostenblatt ist keine Zeile gewählt. Es wurde nichts geändert.",
                    fehlwert, "Fehler");
}

// Sub-function 1: a cost line of up to three rows from an entry mask, the last with the amount
// (negated for a line code beginning with 'S'). Extras by line code: "SHEBE" the kind of item 13
// at 81 of its rows; "ASTPF" five characters of item 13 at 81-85 of the amount row; "ACOPY" the
// number of item 13 (0 to 99.999.999) at 86-93 of every row; "AGERI"/"AFREM" with item 13 above 0
// the share of the participant of column item 15 from the table of item 14 (rows keyed by the
// amount in cents; as entered when no row holds it), 'P' at 86 and the key at 97-106 of every row;
// "aABWE" with "1" in item 13 a row "sABWE" of minus half the amount with the text of item 14.
// Items (calling mask but the sheet): 1 sheet field (cost mask), 2-4 description rows, 5 amount,
// 6 flat-rate percentage, 7 flat-rate maximum, 8 VAT rate, 10 line code (literal), 11 currency,
// 12 change flag, 13-16 the extras, 16 the share list.
int KostenZeile(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste || liste->GetSelIndex() < 0) return kDone;
  const Nachrechnung rechnung{8, 6, 7, 11, 12};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  const std::optional<Auslage> auslage = AuslageLesen(a, {10, 11, kE, kE, true});
  if (!auslage) return kDone;
  Einwand fehler;
  const std::vector<KostenBlattZeile> zeilen = AuslagenZeilen(*auslage, fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler);
  const int aktuell = AmEinfuegepunktEinfuegen(*liste, zeilen);
  Nachrechnen(a, blatt, aktuell, rechnung);
  return kDone;
}

// Sub-function 6: the VAT line under the subtotal or flat-fee line directly above the selected
// line, at the rate of item 2 (none at a rate of 0 or under any other line): the VAT of its
// amount without the costs paid in the client's name ("aGERI", "aFREM") and the payments
// ("sZAHL") that a subtotal holds, in cents, halves away from zero; the text
// "<rate> % Umsatzsteuer gem. Nr. 32014 KV".
// Items (calling mask): 1 sheet field, 2 VAT rate, 4 flat-rate percentage, 5 flat-rate maximum,
// 6 line code with its row digit (literal), 7 currency, 8 change flag.
int MwstZeile(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste || liste->GetSelIndex() < 0) return kDone;
  const Nachrechnung rechnung{2, 4, 5, 7, 8};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  int aktuell = liste->GetSelIndex();
  Blattstand stand = Blattstand::Unveraendert;
  const std::optional<double> satz = BetragDesFeldes(a, 2, "Der Mehrwertsteuersatz", 0);
  if (!satz) return kDone;
  KostenBlattZeile oben;
  if (*satz != 0 && ZeileLesen(*liste, aktuell - 1, oben) &&
      (oben.Kennung()[0] == 'z' || oben.KennungIst(kennung::kPauschale))) {
    // On the base of the recalculation: a sub-total without the court costs, outside costs,
    // payments and VAT-exempt items in it.
    const double mwst =
        MwstUnterZeile(*liste, InstanzGrenzeSuchen(a.Maske(), liste, aktuell - 1, 0, "A"),
                       aktuell - 1, *satz, Stpg::Durchlaufend);
    KostenBlattZeile zeile = NotarZeile(MwstTextGNotKG(*satz), "", 0);
    Einwand fehler;
    NotarBetragMitWaehrung(zeile, mwst, "EUR", fehler);
    if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
    zeile.FeldSetzen(kSpalteKennungMitNummer, a.Literal(6));
    aktuell = AmEinfuegepunktEinfuegen(*liste, {zeile});
    stand = Blattstand::Veraendert;
  }
  Nachrechnen(a, blatt, aktuell, rechnung, true, BeiVerweigerung::Behalten, stand);
  return kDone;
}

// Sub-function 9: a fee typed in: its description rows and the amount of item 6 with the rate of
// item 5 at 91-97, 'G' at 104, '1' at 98 and 101 by the flags of items 11 and 12. Recalculated
// when item 9 is "0".
// Items: 1 sheet field (cost mask), 2-4 description rows, 5 rate, 6 amount, 8 line code
// (literal), 9 "0" to recalculate (literal), 10 currency, 11 and 12 flags (bytes), 13 flat-rate
// percentage, 14 flat-rate maximum, 15 VAT rate, 16 change flag.
int GebuehrEingabe(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste || liste->GetSelIndex() < 0) return kDone;
  const Nachrechnung rechnung{15, 13, 14, 10, 16};
  const bool rechnen = a.Literal(9) == "0";
  if (!RechnungsWerteGueltig(a, rechnung, rechnen)) return kDone;
  const std::optional<double> satz = BetragDesFeldes(a, 5, "Der Gebührensatz", 0);
  if (!satz || !ZahlImBereich(a.Maske(), "Der Gebührensatz", *satz, 0, kHoechsterGNotKGSatz))
    return kDone;
  const std::optional<double> betrag = BetragDesFeldes(a, 6, "Der Betrag", -kHoechsterBetrag);
  if (!betrag || !NotarBetragPasst(a.Maske(), "Der Betrag", *betrag)) return kDone;
  Einwand fehler;
  std::vector<KostenBlattZeile> zeilen = PositionsZeilen(
      PositionsTexte(a, 2), a.Literal(8).substr(0, kSpalteKennung.breite), *betrag, "EUR", fehler);
  KostenBlattZeile& letzte = zeilen.back();
  letzte.FeldSetzen(kSpalteGNotKGSatz, ZahlText(*satz, kSpalteGNotKGSatz.breite, fehler));
  if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
  letzte.ZeichenSetzen(kSpalteTabelle.start, 'G');
  if (a.Byte(11, kE) != 0) letzte.ZeichenSetzen(kSpalteAbgabeMarke.start, '1');
  if (a.Byte(12, kE) != 0) letzte.ZeichenSetzen(kSpaltePauschalBasis.start, '1');
  const int aktuell = AmEinfuegepunktEinfuegen(*liste, zeilen);
  Nachrechnen(a, blatt, aktuell, rechnung, rechnen);
  return kDone;
}

// Sub-function 11: the deed reference "UR-Nr. " or "KR-Nr. " and the number, with a second line
// "- text -" on request (position_lines.h); the code goes into the field of item 3 and the
// counter of item 4 up by one.
// Items: 1 sheet field (cost mask), 2 deed number (9 characters for a short number, else 36), 3
// field receiving the line code, 4 counter, 5 line code with its row digit (literal), 6
// flat-rate percentage, 7 flat-rate maximum, 8 VAT rate, 10 "1" a short number, 11 'K' the cost
// register, 12 'Z' the reference from the number text, 13 the reference number, 14 currency, 15
// change flag, 16 "1" a second line, 17 its text (35 characters).
int UrkundenZeile(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kFailedNegative)) return *abgelehnt;
  const Nachrechnung rechnung{8, 6, 7, 14, 15};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  UrkundenBezug bezug;
  bezug.kurz = a.Text(10, kE, 2).starts_with('1');
  bezug.kostenRegister = a.Text(11, kE, 2).starts_with('K');
  bezug.ausText = a.Text(12, kE, 2).starts_with('Z');
  bezug.gelesen = a.Text(2, kE, bezug.kurz ? 10 : 37);
  bezug.nummer = MaskenKennzahl(a, 13, kE);
  if (a.Text(16, kE, 2).starts_with('1')) bezug.zweiteZeile = a.Text(17, kE, 36);
  bezug.kennung = a.Literal(5).substr(0, kSpalteKennungMitNummer.breite);
  const int aktuell = AmEinfuegepunktEinfuegen(*liste, UrkundenBezugsZeilen(bezug));
  a.TextSchreiben(3, kE, bezug.kennung);
  const long zaehler = MaskenAnzahl(a, 4, kE, "Der Zähler", {INT32_MIN, INT32_MAX - 1}).Wert();
  a.LongSchreiben(4, kE, static_cast<int32_t>(zaehler + 1));
  Nachrechnen(a, blatt, aktuell, rechnung);
  return kDone;
}

// Sub-function 20: the percentage flat rate for post and telecommunication over the lines marked
// '1' at 101 since the instance header (percentage and maximum 20 when 0; GNotKGPauschale), with
// its description rows; nothing goes in without a description.
// Items: 1 sheet field (cost mask), 2-4 description rows, 5 percentage, 6 maximum, 7 VAT rate, 9
// line code (literal), 10 currency, 11 change flag.
int ProzentPauschale(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kDone)) return *abgelehnt;
  const Nachrechnung rechnung{7, 5, 6, 10, 11};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  const std::optional<double> prozent = BetragDesFeldes(a, 5, "Der Prozentsatz", 0);
  const std::optional<double> hoechst = BetragDesFeldes(a, 6, "Der Höchstbetrag", 0);
  if (!prozent || !hoechst) return kDone;
  int aktuell = liste->GetSelIndex();
  Blattstand stand = Blattstand::Unveraendert;
  double summe = 0;
  if (aktuell > 0) {
    KostenBlattZeile z;
    for (int i = InstanzGrenzeSuchen(a.Maske(), liste, aktuell, 0, "A");
         i < aktuell && ZeileLesen(*liste, i, z); ++i)
      if (ZaehltZurPauschale(z)) summe += NotarBetrag(z);
  }
  const std::vector<std::string> texte = PositionsTexte(a, 2);
  if (!texte.front().empty()) {
    Einwand fehler;
    const std::vector<KostenBlattZeile> zeilen =
        PositionsZeilen(texte, a.Literal(9).substr(0, kSpalteKennung.breite),
                        GNotKGPauschale(summe, *prozent, *hoechst), "EUR", fehler);
    if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailed);
    aktuell = AmEinfuegepunktEinfuegen(*liste, zeilen);
    stand = Blattstand::Veraendert;
  }
  Nachrechnen(a, blatt, aktuell, rechnung, true, BeiVerweigerung::Behalten, stand);
  return kDone;
}

// Sub-function 22: the subtotal "Zwischensumme" under an underline, of the amounts of the lines
// coded 'a', 'p' or 's' since the instance header (a share line 'o' restarts it with its own
// amount); a sum of 0 inserts nothing and recalculates nothing.
// Items (calling mask): 1 sheet field, 2 flat-rate percentage, 3 flat-rate maximum, 4 VAT rate,
// 6 line code (literal), 7 currency, 8 change flag.
int Zwischensumme(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kFailedNegative, kE)) return *abgelehnt;
  const Nachrechnung rechnung{4, 2, 3, 7, 8};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  const int s = liste->GetSelIndex();
  double summe = 0;
  KostenBlattZeile z;
  for (int i = InstanzGrenzeSuchen(a.Maske(), liste, s, 0, "A"); i < s && ZeileLesen(*liste, i, z);
       ++i) {
    const char rolle = SummenRolle(z.Kennung());  // a converted court cost is added too
    if (rolle == 'a' || rolle == 'p' || rolle == 's') summe += NotarBetrag(z);
    if (rolle == 'o') summe = NotarBetrag(z);
  }
  summe = Runden(summe);
  if (summe == 0) return kDone;
  const std::string kennung = a.Literal(6).substr(0, kSpalteKennung.breite);
  KostenBlattZeile strich = NotarZeile("", kennung, 0);
  NotarStrich(strich, '-', "EUR");
  KostenBlattZeile zeile = NotarZeile("Zwischensumme", KennungKlein(kennung), 1);
  Einwand fehler;
  NotarBetragMitWaehrung(zeile, summe, "EUR", fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
  Nachrechnen(a, blatt, AmEinfuegepunktEinfuegen(*liste, {strich, zeile}), rechnung);
  return kDone;
}

}  // namespace kvi::gnotkg_eingabe
