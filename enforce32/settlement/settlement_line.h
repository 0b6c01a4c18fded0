// The settlement line (AbrechnungsZeile) of the settlements with the client: a text of 100
// characters, blank-filled before each use, in one of four layouts, and the table rows it becomes
// in the word processor's document (AbrechnungsZeileSchreiben). Amounts that the books keep in DM
// are converted into EUR when the print currency asks for it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class TDocView;

namespace kvi::zv {

// Positions of the four layouts (0-based) and the widths of their columns.
namespace zeile {
// Fixed cost: text, "TT.MM." and the two-digit year, VAT rate, net, VAT and gross.
constexpr int kText = 0, kTextBreite = 30;
constexpr int kDatum = 31, kDatumBreite = 8;
constexpr int kSatz = 40, kSatzBreite = 5;
constexpr int kNetto = 46, kUst = 59, kBrutto = 73, kKostenBreite = 12;
// Deduction ("abzüglich ") and open item ("zuzüglich offenstehender "): the entry text behind
// the words, the amount in the third cell with its "DM".
constexpr int kAbzugText = 10, kOffenText = 25, kEintragBreite = 20;
// Three cells: 0-50, 51-66 and 67-82; an amount of 13 characters at 12, 51 and 67 with "DM" at
// 26, 65 and 81.
constexpr int kZelle1 = 0, kZelle2 = 51, kZelle3 = 67, kZellenEnde = 83;
constexpr int kBetragZelle1 = 12, kBetragZelle2 = 51, kBetragZelle3 = 67, kZellenBreite = 13;
constexpr int kWaehrungAbstand = 14;  // "DM" stands 14 characters behind its amount
}  // namespace zeile

// The row types of the writer.
enum Zeilenart : int {
  kKostenKopf = 1,     // the header of the six-column table of fixed costs
  kKostenZeile = 2,    // one fixed-cost row
  kKeineZeile = 3,     // nothing
  kDreiZellen = 4,     // one three-cell row with up to three convertible amounts
  kDreiKopf = 5,       // the header of a three-column table
  kAbzug = 6,          // a three-cell row, the amount in the third cell (deduction)
  kAbzugKopf = 7,      // as 5
  kOffenerPosten = 8,  // as 6 (open item)
  kOffenKopf = 9,      // as 5
};

class AbrechnungsZeile {
 public:
  static constexpr int kLaenge = 100;

  AbrechnungsZeile() { Leeren(); }
  void Leeren() { z_.fill(' '); }

  // `text` from `pos` on, at most `breite` characters and up to its first NUL; the rest of the
  // width stays as it was.
  void Text(int pos, int breite, std::string_view text);
  // The amount with two decimals, a decimal comma and no thousands points right-aligned in
  // `breite` characters; false (the line unchanged) when it does not fit.
  bool Betrag(int pos, int breite, double wert);
  std::string_view Teil(int pos, int laenge) const;

 private:
  std::array<char, kLaenge> z_;
};

// The table commands of a line of row type `typ` under the print currency `waehrung` ("DM" or
// "EUR"). With "EUR" the amounts of an office whose books are in DM are converted (1 / 1,95583)
// and the labels "DM" become the euro sign or " EUR" as the office writes the euro. Texts of the
// cells are sent through the cell escaping of the document tables. False, with nothing added,
// when a converted amount does not fit its column.
bool AbrechnungsBefehle(const AbrechnungsZeile& zeile, int typ, std::string_view waehrung,
                        std::vector<std::string>& befehle);

// Appends the commands of the line to table `tabelle` of the document view: 0, or 1000 when an
// amount did not fit (nothing appended).
int AbrechnungsZeileSchreiben(const AbrechnungsZeile& zeile, int typ, int tabelle, TDocView& view,
                              std::string_view waehrung);

}  // namespace kvi::zv
