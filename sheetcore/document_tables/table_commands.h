// The table commands (TabellenBefehl) that fill a named table of the word processor's document
// view, as every deliverable that prints into a letter writes them:
//
//   "Spalten,3"                          the rows that follow have three columns
//   "SpaltenBreite,1.00,11.00,4.00"      their widths, "%.2f" with a decimal point
//   "SpaltenFormat,\ql,\ql,\qr"          their alignments, two letters each
//   "Daten, |Prozeßgebühr ...|  1.234,56 EUR"   one row, the cells joined by "|"
//   "Daten,[SeitenUmbruch]"              the table goes on on a new page
//
// Cells may carry rich-text groups: "{\b " bold, "{\ul " underline, "{\uldb " double underline,
// "{\par}" a line break, each closed in its cell. Texts that come from a record, a mask, the
// office or the user go through ZellText, so that no such text can open a cell or a group of its
// own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TDocView;

namespace kvi {

// A cell text as it may stand between the separators: "|" becomes "¦", a line end or tab a
// blank, and braces and backslashes are escaped ("\{", "\}", "\\"), so that the text shows as
// written and changes neither the cells of its row nor the formatting around it.
std::string ZellText(std::string_view text);

// "Spalten,n", "SpaltenBreite,..." with each width as "%.2f" and "SpaltenFormat,\..." with the
// alignment codes joined by ",\". Only the codes the document view knows (ql, qr, qc, qj) reach
// the command; any other is left alignment.
std::vector<std::string> SpaltenBefehle(const std::vector<double>& breiten,
                                        const std::vector<std::string>& formate);

// One table of the document view, created by name; every call appends one command.
class DokumentTabelle {
 public:
  DokumentTabelle(TDocView& view, const char* name);

  void Befehl(const std::string& command);
  // The three commands of SpaltenBefehle.
  void SpaltenSetzen(const std::vector<double>& breiten, const std::vector<std::string>& formate);
  // "Daten," and the cells joined by "|"; the cells are sent as given (callers pass texts
  // through ZellText and add their own groups).
  void Zeile(const std::vector<std::string>& zellen);
  void LeereZeile() { Befehl("Daten, "); }
  void Seitenumbruch() { Befehl("Daten,[SeitenUmbruch]"); }

 private:
  TDocView& view_;
  int nummer_;
};

}  // namespace kvi
