// Where the selected line of a finished sheet stands (before or after the VAT line, after an
// end sum, a payment or a share), the deduction that belongs to it, and a list of the non-zero
// amounts of a mask with their labels.
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/sheet_line/line_class.h"

namespace kvi::funktion {

namespace {

using fuellen::EinerVon;

// The upper bound of the walks back from the selection: a value line or an instance header.
bool IstGrenze(const KostenBlattZeile& zeile) {
  return zeile.KennungIst(kennung::kInstanz) || zeile.KennungIst(kennung::kWert);
}

// True when a line of a position that `gesucht` takes (by the code of any of its rows) stands
// between line `s` and the value line or instance header above it.
template <typename Gesucht>
bool DarueberEine(const ListenFeld& blatt, int s, Gesucht gesucht) {
  for (int i = s; i >= 0; --i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (IstGrenze(zeile)) return false;
    if (gesucht(zeile.Kennung())) return true;
  }
  return false;
}

// Sub-mode 0 of mode 21: "MWST" on the VAT line, "NACH" below it, "VOR" above it, "" when the
// instance has none (searched back to the value line or header, else forward to the end sum).
std::string ZurMwst(const ListenFeld& blatt, int s) {
  int p = -1;
  for (int i = s; p < 0 && i >= 0; --i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (IstGrenze(zeile)) break;
    if (zeile.KennungIst(kennung::kMwst)) p = i;
  }
  for (int i = s + 1; p < 0 && i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz) || zeile.KennungIst(kennung::kEndsumme)) break;
    if (zeile.KennungIst(kennung::kMwst)) p = i;
  }
  if (p < 0) return "";
  return p == s ? "MWST" : p < s ? "NACH" : "VOR";
}

}  // namespace

// Mode 21: where the selected line of the sheet stands, as a word for the mask. Sub-mode 0: on
// the VAT line of its instance ("MWST"), below it ("NACH") or above it ("VOR"). Sub-mode 1
// (unless the switch is set): "NACH" below an end sum, empty rows between them. Sub-mode 2:
// "NACH" below a payment, deduction, interest or court-cost row of the same part of the
// instance; sub-mode 3 the same below a share line. Otherwise, and without a selection, the
// text is empty; another sub-mode and a set switch write nothing.
// Items: 1 sheet list (P), 2 result field (text, E), 3 sub-mode (literal), 4 switch (integer, E).
int PositionDerAuswahl(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  const long untermodus = a.Zahl(3);
  if (untermodus < 0 || untermodus > 3) return kDone;
  if (untermodus == 1 && MaskenKennzahl(a.Maske(), kE, a.Feld(4)) != 0) return kDone;
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  const int s = blatt.Liste().GetSelIndex();
  std::string ergebnis;
  if (s >= 0) {
    switch (untermodus) {
      case 0:
        ergebnis = ZurMwst(blatt, s);
        break;
      case 1: {
        int i = s;
        while (i >= 0 && blatt.Zeile(i).KennungIst(kennung::kLeer)) --i;
        const KostenBlattZeile zeile = blatt.Zeile(i);
        if (zeile.KennungIst(kennung::kEndsumme) ||
            (zeile.KennungIst(kennung::kEndsummeStrich) && zeile.ZeilenNummer() != '0'))
          ergebnis = "NACH";
        break;
      }
      case 2:
        // Below a payment, a deducted invoice, interest or court costs.
        if (DarueberEine(blatt, s, [](ZeilenKennung code) {
              switch (KlasseDerPosition(code)) {
                case Zeilenklasse::Zahlung:
                case Zeilenklasse::RechnungAbzug:
                case Zeilenklasse::Zinsen:
                case Zeilenklasse::Gerichtskosten:
                  return true;
                default:
                  return false;
              }
            }))
          ergebnis = "NACH";
        break;
      default:
        // Below a share line of the two kinds the sheet's functions make (not any 'o' line).
        if (DarueberEine(blatt, s, [](ZeilenKennung code) {
              return IstPositionEinerVon(code, {kennung::kProzent, kennung::kQuote});
            }))
          ergebnis = "NACH";
        break;
    }
  }
  a.TextSchreiben(2, kE, ergebnis);
  return kDone;
}

// Mode 22: the deduction of the invoice whose number the selected line carries (columns
// 107-116): of the deduction and taxable-expense rows of that number from the selection up, to
// the value line or header, the one nearest the start of the instance. Its code goes into the
// result field and it becomes the selected line; a selected row that is itself the upper such
// row is its own answer, so that a second call says what the first did. Without such a row (or
// without a number on the selected line) the field is emptied, rather than naming the row the
// call before found, and the selection stays.
// Items (E): 1 sheet list, 2 result field (text).
int AbzugDerAuswahl(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  const int s = blatt.Liste().GetSelIndex();
  const std::string nummer = s < 0 ? std::string() : std::string(blatt.Zeile(s).Feld(kSpalteBezug));
  int gefunden = -1;
  for (int i = OnlyBlanks(nummer) ? -1 : s; i >= 0; --i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (IstGrenze(zeile)) break;
    if ((zeile.KennungIst(kennung::kRechnungAbzug) ||
         IstPosition(zeile.Kennung(), kennung::kStpfAusRechnung)) &&
        zeile.Feld(kSpalteBezug) == nummer)
      gefunden = i;
  }
  if (gefunden < 0) {
    a.TextSchreiben(2, kE, "");
    return kDone;
  }
  a.TextSchreiben(2, kE, std::string(blatt.Zeile(gefunden).Kennung()));
  blatt.Liste().SetSelIndex(gefunden);
  return kDone;
}

// Mode 25: 1 when a deduction that was not taken from a posting (no "MAND3" at column 81)
// stands above the selection, up to the value line or header; else 0.
// Items: 1 sheet list (P), 2 result field (integer, E).
int AbzugOhneBuchung(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  int32_t ergebnis = 0;
  for (int i = blatt.Liste().GetSelIndex() - 1; i >= 0; --i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (IstGrenze(zeile)) break;
    if (zeile.KennungIst(kennung::kRechnungAbzug) && OnlyBlanks(zeile.Feld(kSpalteMarke))) {
      ergebnis = 1;
      break;
    }
  }
  a.LongSchreiben(2, kE, ergebnis);
  return kDone;
}

// Mode 27: the amounts of k fields that are not 0, each as a line of 25 characters (the amount
// in columns 1-15, its label in 16-20), appended to a list. With the switch "S" the amounts of
// a DM office are shown in EUR, and a later amount equal to one already listed follows it as a
// line with its label only.
// Items (E): 1 switch (literal "S" or another), 2 count k (literal), then for each amount i its
// field (double, item 2i + 3) and its label field (text, 2i + 4); item 2k + 3 the list, and with
// the switch "S" item 2k + 4 the currency field.
int BetraegeMitBezeichnung(const Aufruf& a) {
  const bool zusammen = a.Literal(1) == "S";
  const long k = a.Zahl(2);
  // Every amount has its two items, and the list comes behind them: a count beyond the items
  // of the string names no list.
  if (k <= 0 || k > (a.Posten().Count() - 4) / 2) return kDone;
  const int n = static_cast<int>(k);
  ListenFeld liste(a.Maske(), kE, a.Feld(2 * n + 3));
  if (!liste) return kDone;
  const bool inEuro = zusammen && a.Text(2 * n + 4, kE, 4) == "DM";

  std::vector<double> betraege;
  std::vector<std::string> bezeichnungen;
  for (int i = 0; i < n; ++i) {
    const double betrag = MaskenZahl(a.Maske(), kE, a.Feld(2 * i + 3), "Der Betrag").Wert();
    betraege.push_back(inEuro ? fuellen::Umrechnen(betrag, "DE") : betrag);
    bezeichnungen.push_back(a.Text(2 * i + 4, kE, 6));
  }
  constexpr Spalte kBetrag{1, 15};
  constexpr Spalte kBezeichnung{16, 5};
  constexpr std::size_t kBreite = 25;
  auto zeile = [&](int i, bool mitBetrag) {
    std::string text(kBreite, ' ');
    if (mitBetrag)
      text.replace(kBetrag.start, kBetrag.breite, ZahlFuerSpalte(betraege[i], kBetrag.breite, 2));
    text.replace(
        kBezeichnung.start, kBezeichnung.breite,
        (bezeichnungen[i] + std::string(kBezeichnung.breite, ' ')).substr(0, kBezeichnung.breite));
    liste.Liste().AddString(text.c_str());
    betraege[i] = 0;
  };
  for (int i = 0; i < n; ++i) {
    if (betraege[i] == 0) continue;
    const double wert = RoundDecimal(betraege[i], 2);
    zeile(i, true);
    if (!zusammen) continue;
    for (int j = i + 1; j < n; ++j)
      if (betraege[j] != 0 && RoundDecimal(betraege[j], 2) == wert) zeile(j, false);
  }
  return kDone;
}

}  // namespace kvi::funktion
