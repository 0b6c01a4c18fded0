// Lines of list controls read by column.
#include "common/list_line.h"

#include <algorithm>

#include "owl/owl.h"

namespace kvi {

// Returning empty for an index out of range lets a caller pass GetSelIndex() unchecked: -1,
// nothing selected, reads as "". The limit counts after the cut at the first NUL.
std::string ReadListLine(const TListBox& list, int index, std::size_t limit) {
  if (index < 0 || index >= list.GetCount()) return {};
  std::string_view line = list.Items()[index];
  line = line.substr(0, line.find('\0'));
  return std::string(line.substr(0, limit));
}

// The result is a view into `line`, so it must not outlive that text. The start is tested first
// because substr throws when it lies past the end, and a negative width becomes 0 because
// converted to size_t it would take the whole rest.
std::string_view LineField(std::string_view line, Spalte field) {
  if (field.start < 0 || static_cast<std::size_t>(field.start) >= line.size()) return {};
  return line.substr(field.start, field.breite < 0 ? 0 : field.breite);
}

std::string LineFieldPadded(std::string_view line, Spalte field) {
  std::string text(LineField(line, field));
  text.resize(static_cast<std::size_t>(field.breite < 0 ? 0 : field.breite), ' ');
  return text;
}

char LineChar(std::string_view line, int column, char beyond) {
  return column >= 0 && static_cast<std::size_t>(column) < line.size() ? line[column] : beyond;
}

// Start and width must not be negative, since both are cast unchecked. With "ab", {4, 3} and
// "xyzw" the line grows to 7 characters, the text is cut to "xyz" and the result is "ab  xyz".
void SetLineField(std::string& line, Spalte field, std::string_view text) {
  const auto start = static_cast<std::size_t>(field.start);
  const auto breite = static_cast<std::size_t>(field.breite);
  if (line.size() < start + breite) line.resize(start + breite, ' ');
  std::string feld(text.substr(0, breite));
  feld.resize(breite, ' ');
  line.replace(start, breite, feld);
}

void ReplaceListLine(TListBox& list, int index, const std::string& line) {
  list.DeleteString(index);
  list.InsertString(line.c_str(), index);
}

// Holds copies of the lines but only a reference to the list, which must therefore outlive this
// object.
ListenSicherung::ListenSicherung(TListBox& liste)
    : liste_(liste), zeilen_(liste.Items()), auswahl_(SelectedLines(liste)) {}

void ListenSicherung::Zuruecknehmen() const {
  liste_.ClearList();
  // All lines go back before the selection, because the saved indexes count positions in the full
  // list.
  for (const std::string& zeile : zeilen_) liste_.AddString(zeile.c_str());
  if (liste_.IsMultipleSelection()) {
    if (!auswahl_.empty())
      liste_.SetSelIndexes(auswahl_.data(), static_cast<int>(auswahl_.size()), true);
  } else {
    liste_.SetSelIndex(auswahl_.empty() ? -1 : auswahl_.front());
  }
}

std::vector<int> SelectedLines(const TListBox& list) {
  std::vector<int> lines(static_cast<std::size_t>(std::max(list.GetSelCount(), 0)));
  if (lines.empty()) return lines;
  lines.resize(static_cast<std::size_t>(
      std::max(list.GetSelIndexes(lines.data(), static_cast<int>(lines.size())), 0)));
  // ListeUmschreiben relies on this order for its binary_search.
  std::sort(lines.begin(), lines.end());
  return lines;
}

void AppendListLines(const TListBox& from, TListBox& to, std::size_t limit) {
  std::vector<std::string> lines;
  // Adding inside this loop would raise GetCount() on every turn when both lists are the same, and
  // it would never end.
  for (int i = 0; i < from.GetCount(); ++i) lines.push_back(ReadListLine(from, i, limit));
  for (const std::string& line : lines) to.AddString(line.c_str());
}

// Builds the new lines and a map from old to new indexes, then rewrites the list and carries the
// selection over through the map. If of four lines the second is removed and the third changed,
// the map is 0, -1, -1, 2: a selected fourth line is selected again at index 2.
int ListeUmschreiben(TListBox& list, const std::function<bool(std::string& line)>& aendern,
                     std::size_t limit) {
  const int anzahl = list.GetCount();
  // The selection before: the selected lines and the caret (or the one selected) line.
  const std::vector<int> gewaehlt = SelectedLines(list);
  const int caret = list.GetSelIndex();
  std::vector<std::string> neu;
  neu.reserve(static_cast<std::size_t>(anzahl));
  // Where each old line stands afterwards: -1 removed or changed.
  std::vector<int> bleibt(static_cast<std::size_t>(anzahl), -1);
  bool veraendert = false;
  for (int i = 0; i < anzahl; ++i) {
    const std::string& alt = list.Items()[static_cast<std::size_t>(i)];
    // The line as ReadListLine gives it.
    std::string_view gelesen = alt;
    gelesen = gelesen.substr(0, gelesen.find('\0')).substr(0, limit);
    std::string zeile(gelesen);
    if (!aendern(zeile)) {
      veraendert = true;
      continue;
    }
    if (zeile == gelesen) {
      bleibt[static_cast<std::size_t>(i)] = static_cast<int>(neu.size());
      // Keeps the full old text, not the part cut by `limit`: with limit 5, "langer Text" is
      // handed over as "lange" and, unchanged, stays whole.
      neu.push_back(alt);
    } else {
      veraendert = true;
      // A line goes into the list as a C string, as InsertString takes it.
      neu.push_back(zeile.substr(0, zeile.find('\0')));
    }
  }
  // Without a change the list is not touched, so selection and caret stay as they are.
  if (!veraendert) return anzahl;
  list.ClearList();
  for (const std::string& zeile : neu) list.AddString(zeile.c_str());
  auto wo = [&](int alt) {
    return alt >= 0 && alt < anzahl ? bleibt[static_cast<std::size_t>(alt)] : -1;
  };
  if (list.IsMultipleSelection()) {
    std::vector<int> wieder;
    for (int alt : gewaehlt)
      if (wo(alt) >= 0) wieder.push_back(wo(alt));
    if (wo(caret) >= 0) {
      list.SetSelIndex(wo(caret));
      // The caret line takes no selection that it did not have.
      if (!std::binary_search(gewaehlt.begin(), gewaehlt.end(), caret)) {
        const int i = wo(caret);
        list.SetSelIndexes(&i, 1, false);
      }
    }
    // Comes after the caret step, which may alter the selection of the caret line only.
    if (!wieder.empty()) list.SetSelIndexes(wieder.data(), static_cast<int>(wieder.size()), true);
  } else if (wo(caret) >= 0) {
    list.SetSelIndex(wo(caret));
  }
  return list.GetCount();
}

int JedeZeileUmschreiben(TListBox& list, const std::function<bool(std::string& line)>& aendern,
                         std::size_t limit) {
  const int anzahl = ListeUmschreiben(list, aendern, limit);
  // Needed even when nothing changed, as ListeUmschreiben then returns early with the selection
  // intact.
  list.ClearSelection();
  return anzahl;
}

int RemoveListLines(TListBox& list, const std::function<bool(const std::string& line)>& remove) {
  // The count is read anew each turn and the index moves on only past a line that stays, so the
  // line sliding into a deleted one's place is tested too.
  for (int i = 0; i < list.GetCount();) {
    if (remove(ReadListLine(list, i)))
      list.DeleteString(i);
    else
      ++i;
  }
  return list.GetCount();
}

bool SelectFirstListLine(TListBox& list,
                         const std::function<bool(const std::string& line)>& matches) {
  for (int i = 0; i < list.GetCount(); ++i) {
    if (!matches(ReadListLine(list, i))) continue;
    list.SetSelIndex(i);
    return true;
  }
  return false;
}

}  // namespace kvi
