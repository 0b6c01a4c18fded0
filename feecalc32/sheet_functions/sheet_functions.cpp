// The steps that the modes of KaViKorKostenBlattFunktion share.
#include "feecalc32/sheet_functions/sheet_functions.h"

#include <algorithm>

#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/fees/rounding.h"

namespace kvi::funktion {

// Codes are matched case-sensitively, so the totals 'z', 'e' and 'g' and the capital-letter rows
// fall through and no sub-total is counted twice. Fees of 391,30 + 361,20 + 20,00 make 772,50; a
// share line of 257,50 resets the sum to that, VAT of 48,93 and a payment of -300,00 then leave
// 6,43. A null `blatt` or a control that is no list box gives 0.
double ZeilenBetraegeSummieren(CKVI_Window*, const TFELDINFO* blatt, int erste, int ende) {
  const TListBox* liste = blatt ? dynamic_cast<const TListBox*>(blatt->control) : nullptr;
  if (!liste) return 0;
  double summe = 0;
  KostenBlattZeile zeile;
  // Lines outside the list are empty and add nothing.
  for (int i = std::max(erste, 0); i < std::min(ende, liste->GetCount()); ++i) {
    if (!ZeileLesen(*liste, i, zeile)) continue;
    switch (zeile.Kennung()[0]) {
      case 'a':
      case 'p':
      case 's':
        summe += zeile.Betrag();
        break;
      case 'o':
        // A share line: from here on the sum is the client's share.
        summe = zeile.Betrag();
        break;
      default:
        break;
    }
  }
  return Runden(summe);
}

int InstanzVor(const Aufruf& a, const ListenFeld& blatt, int bis) {
  // The search starts one line above `bis`, because line `bis` may itself be the header of the
  // next instance.
  return InstanzGrenzeSuchen(a.Maske(), blatt.Info(), std::max(bis - 1, 0), blatt.Anzahl(), "A");
}

void NachrechnenLetzteWaehlen(const Aufruf& a, const ListenFeld& blatt, int L,
                              const NachrechnenPosten& posten) {
  // The count is asked for again after the recalculation, so the selection goes by the list as
  // that step leaves it.
  if (L >= 0 && L < blatt.Anzahl() - 1) KostenBlattNachberechnung(a, blatt, L, posten);
  blatt.Liste().SetSelIndex(blatt.Anzahl() - 1);
}

void InstanzweiseNachrechnen::Abschliessen() {
  // With no change noted this does nothing, so a walk may call it at every header and once more at
  // its end.
  if (geaendert_ < 0) return;
  // The instance is recomputed from its header: the line of the change may lie below the
  // instance's end sum (rows removed there), where the search for the end sum would meet the
  // next instance's. After a removal that line may also be beyond the list.
  const int zeile = std::min(geaendert_, blatt_.Anzahl() - 1);
  KostenBlattNachberechnung(
      a_, blatt_, InstanzGrenzeSuchen(a_.Maske(), blatt_.Info(), zeile, blatt_.Anzahl(), "A"),
      posten_);
  // Forgetting the change keeps the next header from recomputing the same instance again.
  geaendert_ = -1;
}

KostenBlattZeile Reihe(std::string_view text, ZeilenKennung kennung, char ziffer, const char* art,
                       double betrag, const std::string& waehrung) {
  // A longer text is cut to the text column, so it cannot run into the columns behind it.
  KostenBlattZeile zeile(text.substr(0, kSpalteText.breite));
  const char zifferText[2] = {ziffer, '\0'};
  KostenBlattZeileBilden(zeile, betrag, kennung, zifferText, art, waehrung.c_str(), 0);
  return zeile;
}

std::vector<KostenBlattZeile> ZwischensummeZeilen(double betrag, const std::string& waehrung) {
  // The row digits 0 and 1 must follow the order of the rows, since a row's digit is subtracted
  // from its index to find where its position begins.
  return {Reihe("", kennung::kZwischensummeStrich, '0', "LINE1", 0, waehrung),
          Reihe("Zwischensumme", kennung::kZwischensumme, '1', "BETRAG", betrag, waehrung)};
}

void ZwischensummeEinfuegen(ZeilenEinfuegen& einfuegen, double betrag,
                            const std::string& waehrung) {
  for (const KostenBlattZeile& zeile : ZwischensummeZeilen(betrag, waehrung))
    einfuegen.Einfuegen(zeile);
}

std::string RechnungsTitel(char art) {
  return art == 'V' ? "Vorschussrechnung R" : "Zwischenabrechnung R";
}

// The test for 0 keeps the unsigned subtraction from wrapping to a huge limit. The object holds
// its own copy of the text, so setters change the list only through ListenzeileErsetzen.
Listenzeile::Listenzeile(const TListBox& liste, int index, std::size_t puffer)
    : text_(ReadListLine(liste, index, puffer > 0 ? puffer - 1 : 0)) {}

std::string Listenzeile::Feld(Spalte spalte) const {
  return LineFieldPadded(text_, spalte);
}

char Listenzeile::Zeichen(int spalte) const {
  return LineChar(text_, spalte);
}

double Listenzeile::Zahl(Spalte spalte) const {
  return ZeilenZahl(text_, spalte, "Der Betrag der Liste", kJedeEndlicheZahl).Wert();
}

long Listenzeile::Ganzzahl(Spalte spalte) const {
  return ZeilenAnzahl(text_, spalte, "Die Zahl der Liste", kJedeNummer).Wert();
}

bool Listenzeile::NummerIst(Spalte spalte, long nummer) const {
  // Unlike Ganzzahl, this tests the result before using it, so an unreadable field gives false
  // instead of a refusal. A blank field reads as 0 and therefore matches `nummer` 0.
  const Geprueft<long> gelesen = ZeilenAnzahl(text_, spalte, "Die Nummer", kJedeNummer);
  return gelesen && *gelesen == nummer;
}

bool Listenzeile::Leer(Spalte spalte) const {
  return LineField(text_, spalte).find_first_not_of(' ') == std::string_view::npos;
}

void Listenzeile::FeldSetzen(Spalte spalte, std::string_view wert) {
  SetLineField(text_, spalte, wert);
}

void Listenzeile::ZahlSetzen(Spalte spalte, double wert) {
  // The right alignment comes from formatting to the full column width first.
  FeldSetzen(spalte, ZahlFuerSpalte(wert, spalte.breite, 2));
}

void Listenzeile::ZeichenSetzen(int spalte, char zeichen) {
  // Writing column 157 of a 120-character line grows it to 158 characters, with blanks in 120 to
  // 156. `spalte` must not be negative.
  if (text_.size() <= static_cast<std::size_t>(spalte))
    text_.resize(static_cast<std::size_t>(spalte) + 1, ' ');
  text_[static_cast<std::size_t>(spalte)] = zeichen;
}

void ListenzeileErsetzen(TListBox& liste, int index, const Listenzeile& zeile) {
  ReplaceListLine(liste, index, zeile.Text());
}

double ReiseBetrag(const Listenzeile& zeile) {
  const double betrag = zeile.Zahl(reise::kBetrag);
  // The credit is read only when the amount is 0: a blank amount with a credit of 25,00 gives
  // -25,00, while a credit beside another amount is ignored.
  return betrag != 0 ? betrag : -zeile.Zahl(reise::kGutschrift);
}

}  // namespace kvi::funktion
