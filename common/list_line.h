// Lines of the host's list controls read by column. The lists that masks hand to the mask
// functions (participants, payments, invoices, codes, time entries, the cost sheet itself) hold
// fixed-column texts; a field beyond the end of a shorter line reads as empty.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate_refusal.h"

class TListBox;

namespace kvi {

// A field of a fixed-column line: its first column (from 0) and its width in characters.
struct Spalte {
  int start;
  int breite;
  constexpr int ende() const { return start + breite; }  // first column behind the field
};

// Line `index` of `list` as a C string of it reads: the characters before the first NUL, at
// most `limit` of them (a buffer of limit + 1 bytes); empty for an index outside the list.
std::string ReadListLine(const TListBox& list, int index, std::size_t limit = std::string::npos);

// The characters of a field, as far as the line reaches (empty beyond its end).
std::string_view LineField(std::string_view line, Spalte field);
// The characters of a field blank-filled to its width: a shorter line counts as blank there.
std::string LineFieldPadded(std::string_view line, Spalte field);
// The character at `column`, or `beyond` past the end of the line.
char LineChar(std::string_view line, int column, char beyond = ' ');
// The number of a field is read through the gate (common/gate.h: ZeilenZahl, ZeilenAnzahl).

// Writes `text` into a field: cut to its width, blanks behind it up to the field's end; a shorter
// line is first filled with blanks up to the field's end.
void SetLineField(std::string& line, Spalte field, std::string_view text);
// Replaces line `index` of `list`: the old line is deleted and the new one inserted there.
void ReplaceListLine(TListBox& list, int index, const std::string& line);
// Rewrites `list` once for a mode that touches every line: all lines are read (each as
// ReadListLine gives it with `limit`), `aendern` changes each in place and answers false for a
// line that leaves the list, and then the list is written in one go. The cost grows with the
// lines, where replacing or deleting them one by one moves every line behind each. The selection
// ends as deleting the removed lines and replacing the changed ones would leave it: a line that
// stays as it was keeps its selection (at its new index), a changed or removed line loses it.
// Returns the number of lines left.
int ListeUmschreiben(TListBox& list, const std::function<bool(std::string& line)>& aendern,
                     std::size_t limit = std::string::npos);
// The same for a mode that puts every line back, changed or not: afterwards no line is selected,
// as after deleting and inserting each line.
int JedeZeileUmschreiben(TListBox& list, const std::function<bool(std::string& line)>& aendern,
                         std::size_t limit = std::string::npos);
// Goes through the lines of `list` in order and deletes each line for which `remove` is true
// (the next line then takes its index); returns the number of lines left.
int RemoveListLines(TListBox& list, const std::function<bool(const std::string& line)>& remove);
// Selects the first line of `list` for which `matches` is true; without one the selection stays
// as it is and the answer is false.
bool SelectFirstListLine(TListBox& list,
                         const std::function<bool(const std::string& line)>& matches);

// The lines and the selection of a list as a step found them. A step that is refused after it
// changed the list (Verweigert, common/gate_refusal.h) puts them back, so that the list is as
// it was: Zuruecknehmen writes the lines and the selection anew.
class ListenSicherung {
 public:
  explicit ListenSicherung(TListBox& liste);
  void Zuruecknehmen() const;

 private:
  TListBox& liste_;
  std::vector<std::string> zeilen_;
  std::vector<int> auswahl_;
};

// The indexes of the selected lines, in list order (the one selected line of a single-selection
// list; none when nothing is selected).
std::vector<int> SelectedLines(const TListBox& list);
// Appends the lines of `from` to `to` in their order, each as ReadListLine gives it with
// `limit`. The lines are taken before the first goes in, so a list appended to itself doubles
// once.
void AppendListLines(const TListBox& from, TListBox& to, std::size_t limit = std::string::npos);

}  // namespace kvi
