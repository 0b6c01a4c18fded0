// Writing the lines of the notary's KostO cost sheet, as the recalculation and the sheet filling
// both do: the amount at 52-61 with its currency text behind it, the underlines of the sums, the
// text area and the row number of a line within its position. The columns are those of
// notary_columns.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/vat_rate_text.h"

namespace kvi {

// The whole number at the start of a text, through the gate (AnzahlLesen): blanks, a sign and
// the digits up to the first other character, which ends it ("1/2", "3) Text", "12 Stück"). A
// blank text is 0; a text that does not begin with such a number is refused.
Geprueft<long> GanzzahlAmAnfang(std::string_view text, std::string_view was,
                                Zaehlbereich bereich = {INT32_MIN, INT32_MAX});
// The same for a column of the sheet's own lines (row numbers, shares, denominators, counts,
// record numbers, written by the sheet's functions): a blank column is 0; a column that holds
// something that does not begin with a number refuses the step (Verweigert, as
// KostenBlattZeile::Zahl does), so that no share, rate or record number silently reads as 0.
int SpaltenGanzzahl(std::string_view text);
// The number at the start of a text the clerk may have written (the item number of "3) Text",
// the numerator and denominator of a share text "1/2"), whose text before a number counts as
// none: a text that does not begin with a number is 0, as a blank one is.
int ZahlAmTextAnfang(std::string_view text);

// Writes `wert` into a numeric column of a line through the gate's column writer. An amount
// that does not fit the column, or is no finite number, leaves the line as it was and is kept
// in `fehler` (the first of a step): the step reports it before it writes anything, so that no
// line ever shows '*' in place of its amount.
void ZahlEintragen(KostenBlattZeile& zeile, Spalte spalte, double wert, Einwand& fehler,
                   int dezimalen = 2);
// The text of `wert` for a column of `breite` characters; blanks, and the refusal kept in
// `fehler`, when it does not fit.
std::string ZahlText(double wert, int breite, Einwand& fehler, int dezimalen = 2);

// The amount of a line (columns 52-61), and writing it (as ZahlEintragen).
double NotarBetrag(const KostenBlattZeile& zeile);
void NotarBetragSetzen(KostenBlattZeile& zeile, double betrag, Einwand& fehler);
// The amounts that columns 52-61 hold with two decimals and no thousands points.
constexpr double kKleinsterZeilenBetrag = -999'999.99;
constexpr double kGroessterZeilenBetrag = 9'999'999.99;
// An amount that enters from a mask field or a list for the amount columns of a line: true when
// it fits them; otherwise it is refused with the range message of the frame ("<was> ... liegt
// nicht zwischen ...", caption "Fehler") before any line is made, and the answer is false, so
// that no line shows "*" in place of its amount.
bool NotarBetragPasst(CKVI_Window* mask, const char* was, double betrag);
// The amount and, at 62, the currency text of the sheet: " DM" for the currency "DM", else " EUR".
void NotarBetragMitWaehrung(KostenBlattZeile& zeile, double betrag, std::string_view waehrung,
                            Einwand& fehler);
// The underline of a sum: `zeichen` ('-' or '=') from column 52 to the end of the currency
// text, 13 of them on a DM sheet and 14 on any other.
void NotarStrich(KostenBlattZeile& zeile, char zeichen, std::string_view waehrung);

// The row number of a line within its position, by the code the line already holds: one digit
// at 80, or left-aligned in 80-81 for the rows of a value determination ('Q' or 'q' codes).
void ZeilenNummerSetzen(KostenBlattZeile& zeile, int nummer);
// A new line of 150 blanks with `text` in the text area (cut at column 49), the first five
// characters of `kennung` at 75 and the row number `nummer`.
KostenBlattZeile NotarZeile(std::string_view text, std::string_view kennung, int nummer);

// The rows of a position: one row a text of `texte` (at least one), the text at 0, the first
// five characters of `kennung` as passed at 75 and the row number at 80; the last row also holds
// the amount with the currency text of the sheet and the code with its first letter in lower
// case.
std::vector<KostenBlattZeile> PositionsZeilen(const std::vector<std::string>& texte,
                                              std::string_view kennung, double betrag,
                                              std::string_view waehrung, Einwand& fehler);
// Inserts `zeilen` one below the other at the insertion point of the sheet (before the first row
// of the position that holds the selected line, or behind the last line when none is selected)
// and returns the current index: the selected line, moved down by the lines inserted. Rows that
// hold an amount go where the sums of their instance count them (sheetcore counted_place.h):
// an amount the VAT falls on before the sub-total above the VAT line, a court or outside cost or
// a payment before the end sum, when the selection lies behind that place or none is selected
// (they stood under the end sum or the VAT, where no sum counted them); the current index is
// then the row behind them, from which the recalculation runs.
int AmEinfuegepunktEinfuegen(TListBox& liste, const std::vector<KostenBlattZeile>& zeilen);

// True for the header of an instance: "_INST" with '0' at column 80 (the first line of an
// instance).
bool IstInstanzKopf(const KostenBlattZeile& zeile);

// The text of a VAT line at `satz` percent: "<rate> % Umsatzsteuer gem. § 151a KostO", the rate
// with two decimals in 4 characters below 10 percent, else in 5.
std::string MwstText(double satz);
// The text of a VAT line of a GNotKG sheet: "<rate> % Umsatzsteuer gem. Nr. 32014 KV", the rate as
// for the KostO text.
std::string MwstTextGNotKG(double satz);
// A VAT line whose amount is now computed at `satz` percent states that rate (§ 14 IV Nr. 8 UStG):
// the rate in front of the first '%' of its text becomes `satz`, written as MwstText writes it,
// and the rest of the text stays; a text without '%' becomes the KostO text of the rate.
void MwstSatzImText(KostenBlattZeile& zeile, double satz);

// A court-cost line: "aGERI", or "àGERI" once turned to its full amount (kGerichtskostenVoll).
bool IstGerichtskosten(std::string_view code);
// The first letter of a code as the sums of a sheet read it ('a' added, 'p' VAT, 's'
// subtracted, 'o' a share, 'z' a sub-total): a converted court cost is an added line.
char SummenRolle(std::string_view code);

// The VAT that a taxable disbursement ("aSTPG") states as contained in its amount (columns
// 87-96), when above 0; 0 for every other line. The disbursement's net is taxed and its stated
// VAT counted once: the gross amount carries it, so the VAT line leaves it out.
double EnthalteneMwst(const KostenBlattZeile& zeile);
// What an "aSTPG" line is to the VAT of a notary sheet. On a KostO sheet a taxable disbursement
// that states the VAT contained in it (columns 87-96). On a GNotKG sheet an item passed through
// in the client's name (a VAT-exempt item of sub-function 21, the posting's reference at 87-96):
// the client's VAT does not fall on it (§ 10 (1) S. 6 UStG).
enum class Stpg { MitEnthaltenerMwst, Durchlaufend };
// The running totals of the VAT base of a notary sheet as both recalculations keep them: the
// amounts the VAT does not fall on (court costs, outside costs, payments; § 10 (1) S. 6 UStG,
// a payment is deducted after the VAT), the items passed through that the net sum holds (GNotKG),
// the VAT that taxable disbursements contain (KostO) and the VAT of the VAT lines above (VAT is
// never taxed again). A share line makes the running total anew from the net sum: the court
// costs, outside costs, payments and the VAT of earlier VAT lines are gone, the items passed
// through and the contained VAT are in it by their share.
struct MwstBasisAbzug {
  explicit MwstBasisAbzug(Stpg stpg) : stpg(stpg) {}
  Stpg stpg;
  double ohneMwst = 0;           // court costs, outside costs, payments of the running total
  double durchlaufend = 0;       // items passed through in the running total
  double durchlaufendNetto = 0;  // ... in the net sum
  double enthalten = 0;          // VAT contained in the running total
  double enthaltenNetto = 0;     // ... in the net sum
  double mwstZeilen = 0;         // the VAT lines in the running total
  // Takes one line of the run into account (of the class `klasse`), a VAT line with the amount it
  // holds.
  void Zeile(const KostenBlattZeile& zeile);
  void Zeile(const KostenBlattZeile& zeile, Notarklasse klasse);
  // The amount of a further VAT line under a running total `laufend` at `satz` percent: the VAT
  // of the net amount in it, to the cent, halves away from zero (MwstBetrag), less what the
  // running total holds of that VAT already: the VAT that taxable disbursements contain in their
  // gross amounts (none at a rate of 0) and the VAT lines above. A second VAT line of an
  // instance so taxes only what came since the first, and every VAT line together make the VAT
  // of the whole net amount once.
  double Mwst(double laufend, double satz) const;
};
// The VAT of a VAT line at `satz` percent that goes in under line `oben`, on the base the
// recalculation uses: a flat fee's amount alone; a sub-total less what the VAT does not fall on
// (and less the contained VAT and the VAT lines above) of the lines from `von` (the instance
// header) up to it; under a VAT line at another rate (a rate change), of the lines below that
// VAT line only.
double MwstUnterZeile(const TListBox& liste, int von, int oben, double satz, Stpg stpg);
// The VAT of the VAT line `zeile` at `satz` percent as the recalculation computes it from the
// amounts that the lines from `von` (the instance header) up to it hold: their running total
// (added, subtracted and VAT lines; a share line makes it anew), on the base of MwstBasisAbzug,
// the earlier VAT lines of the range taken as the recalculation takes them; under a VAT line at
// another rate (a rate change) the lines below that VAT line only (MwstBasisAnfang).
double MwstDerZeilen(const TListBox& liste, int von, int zeile, double satz, Stpg stpg);

// The amount paid out that a collection-fee line ("aHEBE", or the row above a reduced one) shows
// in its text behind "(Auszahlung ": the number before the blank that precedes the currency text
// `waehrung` ("1.000,00 EUR"); the whole text when the currency text is not in it.
double AuszahlungAusText(const KostenBlattZeile& zeile, std::string_view waehrung);

// Writes an amount with its currency text (a blank between) into the text of a total row of a
// collection or escrow block, from the first digit of its text on, blanks behind it up to
// column 49; with `paragraphen` a digit two columns behind a '§' is passed over with the two
// columns after it, so that "§ 149" keeps its number. A text without such a digit stays.
void BetragInSummenText(KostenBlattZeile& zeile, double betrag, std::string_view waehrung,
                        bool paragraphen);

// An amount as the texts of the sheet show it: two decimals, without leading blanks.
std::string BetragsText(double betrag);
// Writes `text` into the text area of a line from column `spalte` on and blanks behind it up to
// column 49; a text longer than the area is cut there.
void TextBisSpalte49(KostenBlattZeile& zeile, int spalte, std::string_view text);

}  // namespace kvi
