// Changes of a whole KostO sheet, instance by instance: a new VAT rate on the VAT lines or the
// removal of the lines of one kind (shared court costs, share lines, payments), and shared court
// costs turned back into their full amounts. Each instance that changed is recalculated once.
#include <string>
#include <string_view>

#include "common/gate.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/money/cents.h"

namespace kvi::kosto_funktion {

namespace {

// The code character that marks the text row of a shared court-cost item once it holds the full
// amount ('à', byte 0xE0, in place of the first letter of its code).
constexpr char kVollBetragMarke = '\xE0';

bool ZifferEinsOderZwei(const KostenBlattZeile& zeile) {
  return zeile.ZeilenNummer() == '1' || zeile.ZeilenNummer() == '2';
}

// The same rate to the cent.
bool GleicherSatz(double a, double b) {
  return CentZahl(a) == CentZahl(b);
}

// A VAT line at a new rate: its rate and text "<rate> % Umsatzsteuer gem. § 151a KostO" in the
// text area, the currency text of the sheet, its code and row '0'. The recalculation writes its
// amount. A rate of 0 removes the line; the same rate changes nothing.
Schritt MwstSatzAendern(TListBox& blatt, int i, const KostenBlattZeile& zeile, double satz,
                        std::string_view waehrung, std::string (*mwstText)(double satz)) {
  if (GleicherSatz(zeile.Zahl(kSpalteMwstSatz), satz)) return {i + 1};
  if (GleicherSatz(satz, 0)) {
    blatt.DeleteString(i);
    return {i, i};
  }
  KostenBlattZeile neu = zeile;
  neu.FeldSetzen(kSpalteText, mwstText(satz));
  neu.FeldSetzen(kSpalteBetragWaehrung, WaehrungsText(waehrung));
  neu.FeldSetzen(kSpalteKennung, kennung::kMwst);
  neu.ZeichenSetzen(kSpalteZeilenNummer.start, '0');
  ZeileErsetzen(blatt, i, neu);
  return {i + 1, i};
}

// Removes line `i` and `darueber` text rows above it; the walk goes on with the line that
// followed them, and the instance changed there.
Schritt Entfernen(TListBox& blatt, int i, int darueber) {
  blatt.DeleteString(i);
  const int erste = DarueberEntfernen(blatt, i, darueber);
  return {erste, erste};
}

// The lines of the kind `code` that sub-function 19 removes, with the rows that belong to them.
// The clerk's mask names the code: the lines are chosen by it, not by their class (a court cost
// turned to its full amount is no longer shared and is not taken with the shared ones).
Schritt ArtEntfernen(TListBox& blatt, int i, const KostenBlattZeile& zeile, std::string_view code,
                     long modus) {
  using namespace kennung;
  if (code == kGerichtskosten || code == kFremdgeld) {
    const std::string_view buchung = zeile.Feld(kSpalteBuchungMarke);
    if (modus == 0) {
      // Court costs and outside costs shared among the participants: those paid from the account
      // with their text row, those shared by amount with the rows of their position.
      if (buchung == marke::kMandant3Verteilt) return Entfernen(blatt, i, 1);
      if (buchung == marke::kNurVerteilt) return Entfernen(blatt, i, ZifferEinsOderZwei(zeile));
      return {i + 1};
    }
    // Every such line with the rows of its position, and the sub-total above them with its
    // underline.
    Schritt s = Entfernen(blatt, i, ZifferEinsOderZwei(zeile));
    KostenBlattZeile darueber;
    if (ZeileLesen(blatt, s.weiter - 1, darueber) && darueber.Sicht().starts_with("Zwischensumme"))
      s.weiter = s.geaendert = DarueberEntfernen(blatt, s.weiter, 2);
    return s;
  }
  if (code == kQuote || code == kProzent) {
    // A share line of sub-function 8 with its empty line and the sub-total above that (its
    // line and underline); without the empty line the share line leaves alone and the instance
    // counts as unchanged. The two lines above the empty line go only when they are that
    // sub-total: a share put in under other lines takes none of them with it.
    blatt.DeleteString(i);
    KostenBlattZeile darueber;
    if (!ZeileLesen(blatt, i - 1, darueber) || darueber.Zeichen(0) != ' ') return {i};
    KostenBlattZeile summe, strich;
    const bool unterZwischensumme = ZeileLesen(blatt, i - 2, summe) &&
                                    SummenRolle(summe.Kennung()) == 'z' &&
                                    ZeileLesen(blatt, i - 3, strich) &&
                                    strich.KennungIst(KennungGross(kennung::kZwischensumme));
    const int erste = DarueberEntfernen(blatt, i, unterZwischensumme ? 3 : 1);
    return {erste, erste};
  }
  if (code == kZahlung || code == kRechnungAbzug) {
    const int darueber = zeile.ZeilenNummer() == '1' ? 1 : zeile.ZeilenNummer() == '2' ? 2 : 0;
    return Entfernen(blatt, i, darueber);
  }
  return {i + 1};
}

}  // namespace

// Sub-function 19: in every instance, the VAT lines get the new rate ("pMWST"; rate 0 removes
// them), or the lines of a kind leave the sheet with the rows that belong to them: court costs
// and outside costs ("aGERI", "aFREM"; mode 0 only those shared among the participants), share
// lines ("oQUOT", "oPROZ"), payments and deductions ("sZAHL", "sRECH"). Every instance that
// changed is recalculated; then the last line is selected. Lines of other codes stay.
// Items (E): 1 sheet field, 2 line code (literal), 3 new VAT rate (double; also the VAT rate of
// the recalculation), recalculation 4 region text, 5 table version, 6 region percentage, 7 sheet
// currency; 8 mode for court costs and outside costs (literal).
int ArtInJederInstanz(const Aufruf& a) {
  return ArtInJederInstanz(a, 3, 7, MwstText, KostoRechnung(a, NachrechnenAb(3)));
}

int ArtInJederInstanz(const Aufruf& a, int satzItem, int waehrungItem,
                      std::string (*mwstText)(double satz), const InstanzRechnung& rechnen) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt.List()) return kDone;
  const std::string code = a.Literal(2);
  const double satz = MaskenZahl(a, satzItem, kE, "Der Satz", kJederBetrag).Wert();
  if (code == kennung::kMwst && !ZahlImBereich(a.Maske(), "Der Mehrwertsteuersatz", satz, 0, 100))
    return kDone;
  const std::string waehrung = a.Text(waehrungItem, kE, 4);
  const long modus = a.Zahl(8);
  InstanzweiseGehen(blatt, rechnen,
                    [&](TListBox& liste, int i, const KostenBlattZeile& zeile) -> Schritt {
                      if (zeile.Kennung() != code) return {i + 1};
                      if (code == kennung::kMwst)
                        return MwstSatzAendern(liste, i, zeile, satz, waehrung, mwstText);
                      return ArtEntfernen(liste, i, zeile, code, modus);
                    });
  return kDone;
}

// Sub-function 22: shared court costs become full amounts again. A court-cost line paid from the
// account and shared ("MAND3P") gives its full amount (107-116) to its text row, which becomes
// the amount row ('à' at 75, the marker at 81-86 blank), and leaves the sheet; a court-cost
// line shared by amount ("     P" at 81-86) gets the amount of its key (97-106, in cents); any
// other court-cost line is whole and stays as it is. Every instance that changed is
// recalculated; then the last line is selected.
// Items (E): 1 sheet field, recalculation 2 VAT rate, 3 region text, 4 table version, 5 region
// percentage, 6 sheet currency.
int GerichtskostenVoll(const Aufruf& a) {
  return GerichtskostenVoll(a, KostoRechnung(a, NachrechnenAb(2)));
}

int GerichtskostenVoll(const Aufruf& a, const InstanzRechnung& rechnen) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt.List()) return kDone;
  const std::string waehrung = a.Text(6, kE, 4);
  InstanzweiseGehen(blatt, rechnen, [&](TListBox& liste, int i, const KostenBlattZeile& zeile) {
    if (!zeile.KennungIst(kennung::kGerichtskosten)) return Schritt{i + 1};
    if (zeile.Feld(kSpalteBuchungMarke) == marke::kMandant3Verteilt) {
      // The text row above takes the amount; an item without one (at line 0 or under an
      // instance header) stays as it is.
      KostenBlattZeile text;
      if (!ZeileLesen(liste, i - 1, text) || IstInstanzKopf(text)) return Schritt{i + 1};
      Einwand fehler;
      NotarBetragMitWaehrung(text, zeile.Zahl(kSpalteZahlVollBetrag), waehrung, fehler);
      // An amount that does not fit leaves the item as it is.
      if (fehler) return Schritt{i + 1};
      text.ZeichenSetzen(kSpalteKennung.start, kVollBetragMarke);
      text.FeldSetzen(kSpalteBuchungMarke, "");
      ZeileErsetzen(liste, i - 1, text);
      liste.DeleteString(i);
      return Schritt{i, i - 1};
    }
    // Only an item shared by amount holds its full amount in cents at 97-106; any other court
    // cost is whole already (its amount stays: there the columns are blank, or hold the record
    // number of the posting it came from).
    if (zeile.Feld(kSpalteBuchungMarke) != marke::kNurVerteilt) return Schritt{i + 1};
    KostenBlattZeile voll = zeile;
    Einwand fehler;
    NotarBetragSetzen(voll, SpaltenGanzzahl(zeile.Feld(kSpalteVerteilSchluessel)) * 0.01, fehler);
    if (fehler) return Schritt{i + 1};
    ZeileErsetzen(liste, i, voll);
    return Schritt{i + 1, i};
  });
  return kDone;
}

}  // namespace kvi::kosto_funktion
