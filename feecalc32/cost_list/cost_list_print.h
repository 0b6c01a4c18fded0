// The printed cost list: a lawyer's cost sheet written into a named table of the word
// processor's document view as table commands (sheetcore/document_tables/table_commands.h). Texts
// that come from the sheet, the office or the user go through ZellText, so that no such text can
// open a cell or a group of its own.
//
// The column layout comes from the office's print layout record "!!WINEIN!!" of UKONST. The
// row rules of this file (carry-over rows, skipped underline rows, the running sum, the amount
// cell and its underlines, the euro sign) are shared by the three writers of the cost list: the
// plain list (KostenListeTabelle), the list with time entries (cost_list_timebill.h) and the
// list with the value breakdown of a family-law matter (cost_list_values.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sheetcore/document_tables/table_commands.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

class CKVI_Window;
class TDocView;
class TListBox;

namespace kvi {

// The text of a cost sheet line as the cost list reads it: its first 50 characters.
inline constexpr std::size_t kZeilenTextBreite = 50;

// The office's print layout of the cost list (UKONST, record WINEINSA, key "!!WINEIN!!").
struct DruckLayout {
  double breite[3] = {0, 0, 0};   // column widths; a third width of 0: two columns
  std::string format[3];          // alignment codes ("ql", "qr")
  bool seitenUmbruch = false;     // '1' at byte 48: page breaks with carry-over rows
  int32_t ersteUmbruchZeile = 0;  // list index of the first break
  int32_t zeilenProSeite = 0;

  int Spalten() const { return breite[2] != 0 ? 3 : 2; }
};

// Reads the print layout. Returns 0, or 1000 after message 14237 ("Datensatz WINEINSA") when
// the record can not be read.
int DruckLayoutLesen(CKVI_Window* mask, DruckLayout& layout);

// The state of one print of a cost sheet: the layout, the currency and its sign, the running
// sum of the carry-over rows and the page counter.
class KostenListeDruck {
 public:
  KostenListeDruck(DokumentTabelle& tabelle, const DruckLayout& layout, const TListBox& liste,
                   int zeilen, std::string_view waehrung);

  // The layout's header: columns, widths and the three alignment codes.
  void KopfSenden();
  std::vector<std::string> KopfBefehle() const;

  // Reads line i and its next line i + 1 (blank lines outside the list).
  void ZeilenLesen(int i, KostenBlattZeile& zeile, KostenBlattZeile& naechste) const;

  // True when a carry-over is due before line i: the first break line or a page after it lies
  // at or above it, and a printed row stands above it.
  bool UebertragFaellig(int i) const;
  // Called before each printed line i. Carry-over: at the first break line and every page after
  // it, the running sum, a page break and the bold carry-over row, before the first line printed
  // from there on; where no line is printed behind a break, no page is begun for it. True when
  // the rows were sent.
  bool UebertragSenden(int i);

  // Underline rows of sub-totals, end sums and grand totals, which are not printed.
  static bool IstStrichZeile(const KostenBlattZeile& zeile);
  // Whether the line is printed as a row: not an underline row, not a VAT line of 0,00.
  static bool Gedruckt(const KostenBlattZeile& zeile);
  // Adds the line's amount to the running sum or sets it ('z', 'e', 'g'). Returns false for a
  // VAT line of 0,00, which is not printed.
  bool SummeFortschreiben(const KostenBlattZeile& zeile);
  void SummeZuruecksetzen() { summe_ = 0; }
  double Summe() const { return summe_; }

  // The amount above a sub-total or end-sum underline row is underlined, and so is the amount
  // of the line before the first break line.
  bool Unterstrichen(int i, const KostenBlattZeile& naechste) const;

  // The row of line i: `hervorheben` gives instance headers a bold text and value lines their
  // label in underline (the plain list and the value breakdown); the time-billing list prints
  // both as they stand.
  std::string ZeilenZellen(int i, const KostenBlattZeile& zeile, const KostenBlattZeile& naechste,
                           bool hervorheben) const;

  // The first 50 characters of a line with the euro sign in place of the letters EUR where the
  // office prints it, as a cell text.
  std::string TextZelle(std::string_view text) const;
  // The amount cell of a line.
  std::string BetragZelle(const KostenBlattZeile& zeile) const;
  // " DM", " €" or " EUR" behind an amount.
  const std::string& Suffix() const { return suffix_; }
  // " |" in front of a row when the layout has a margin column.
  std::string Rand() const { return layout_.Spalten() == 3 ? " |" : ""; }

  const DruckLayout& Layout() const { return layout_; }
  DokumentTabelle& Tabelle() { return tabelle_; }

 private:
  DokumentTabelle& tabelle_;
  DruckLayout layout_;
  const TListBox& liste_;
  int zeilen_;
  std::string waehrung_;
  bool euroZeichen_;  // currency-sign setting 1
  std::string suffix_;
  double summe_ = 0;
  int seite_ = 0;
  bool zeileGedruckt_ = false;  // a row of the sheet stands in the table

  // The list index of the next break; none (the largest) after the first break when the layout
  // counts no lines per page.
  long long NaechsterUmbruch() const;
};

// A value line's text as a label: "Gegenstandswert       5.000,00 EUR" becomes
// "Gegenstandswert: 5.000,00 EUR", filled with blanks to 50 characters.
std::string WertZeilenText(std::string_view text);

// Prints the cost sheet `liste` (its first `zeilen` lines) into the table `tabellenName` of the
// document view: header, one row per printed line, carry-over rows and page breaks as the
// layout says, and after a value line whose column 141 holds a digit d the item d (from 1) of
// the '|'-separated list `texte` of `textAnzahl` items. Returns 0, or 1000 after an error
// message; the table is created before anything is read, so a failed call leaves it empty.
int KostenListeTabelle(CKVI_Window* mask, const TListBox* liste, int zeilen, TDocView* view,
                       const char* tabellenName, const char* waehrung, int textAnzahl,
                       const char* texte);

}  // namespace kvi
