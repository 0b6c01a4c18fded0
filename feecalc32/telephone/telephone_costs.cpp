// The telephone and fax costs of a billing mask put into the lawyer's cost sheet, and the
// telephone list labelled by the kind of each call.
#include <string>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/reporters.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "feecalc32/telephone/telephone.h"
#include "feecalc32/telephone/telephone_line.h"

namespace kvi::telefon {

namespace {

// The settings of the recalculation: all of them fields of the cost-sheet mask; the flag of a
// recalculated sheet is a field of the calling mask.
const fuellen::NachrechnenPosten kNachrechnen = {
    {5, kP}, {6, kP}, {7, kP}, {8, kP}, {9, kP}, {10, kP}, {11, kP}, {13, kP}, {14, kP}, {12, kE},
};

// The lines of the telephone list: the kind of the connection at column 60 ('4' a telephone
// call), overwritten by its label.
constexpr Spalte kSpalteVerbindung{60, 3};

}  // namespace

// Mode 0: a line "Telefon-/Faxkosten bis zum " with the date and the amount goes before the
// first row of the position that holds the selected line of the cost sheet; when lines follow,
// the instance is recomputed. The costs are taxable: where the selected line stands at or behind
// the VAT line of its instance (a sum line selected), or no line is selected, the line goes
// before the sub-total above that VAT line, where the sub-total and the VAT count it
// (fuellen::VorDerMwst). An amount of 0 adds no line and changes nothing; a negative amount, or
// one too wide for the amount column, is refused with a box.
// Items: 1 cost-sheet list (P), 2 amount (E), 3 day up to which the costs run (E), 4 receives
// "1" (P), 5 flat-rate percentage (P), 6 flat-rate maximum (P), 7 VAT rate (P), 8 region marker
// (P), 9 first flag of the recalculation (P), 10 fee-table code (P), 11 second flag (P), 12
// receives 1 after a recalculation (E), 13 region percentage (P), 14 currency (P).
int TelefonKosten(const Aufruf& a) {
  fuellen::ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  // An amount as it enters: not negative, and one that the amount column of the line holds.
  const Geprueft<double> gelesen =
      MaskenZahl(a.Maske(), kE, a.Feld(2), "Der Betrag", kBetragAbNull);
  if (!gelesen) return AblehnungMelden(a.Maske(), gelesen.Fehler(), kFailedNegative);
  const double betrag = *gelesen;
  const unsigned short bis = ReadDate(a.Maske(), kE, a.Feld(3));
  const std::string waehrung = a.Text(14, kP, 4);
  if (betrag == 0) return kDone;

  const int vorher = blatt.Anzahl();
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  const int vor = fuellen::VorDerMwst(blatt, p.S - p.R);
  ZeilenEinfuegen einfuegen(blatt, vor);
  einfuegen.Einfuegen(TelefonZeile(betrag, bis, waehrung.c_str()));
  a.TextSchreiben(4, kP, "1");
  // Lines follow when the selected line, now at s + 1 (the new line itself where it went before
  // the sub-total), lies below the last index the sheet had before: a selected line that was the
  // last but one (the empty line closes the sheet) is not followed by a line to recompute.
  const fuellen::NachDenNeuen danach = fuellen::NachDenNeuenZeilen(blatt, einfuegen, p, vor);
  if (danach.rechnen < vorher - 1) fuellen::Nachrechnen(a, blatt, danach.rechnen, kNachrechnen);
  blatt.Liste().SetSelIndex(danach.auswahl);
  return kDone;
}

// Mode 3: every line of the telephone list gets "TEL" at columns 60-62 when column 60 holds '4',
// else "FAX" (a shorter line is filled with blanks up to there). A line labelled already keeps
// its label, so that labelling the list again does not turn a call into a fax. A line keeps all
// its characters, however long (the 199 characters of a line buffer cut the longer ones).
// Items: 1 the telephone list (E).
int TelefonArtBeschriften(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  JedeZeileUmschreiben(*liste, [](std::string& zeile) {
    const std::string_view art = LineField(zeile, kSpalteVerbindung);
    if (art == "TEL" || art == "FAX") return true;
    const bool telefon = LineChar(zeile, kSpalteVerbindung.start) == '4';
    SetLineField(zeile, kSpalteVerbindung, telefon ? "TEL" : "FAX");
    return true;
  });
  return kDone;
}

}  // namespace kvi::telefon
