// The lines of a cost sheet while a recalculation runs over them.
#include "sheetcore/sheet_line/sheet_rows.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kvi {

bool BlattZeilen::Lesen(int index, KostenBlattZeile& zeile) const {
  if (index < 0 || index >= Anzahl()) return false;
  if (const auto neu = geaendert_.find(index); neu != geaendert_.end()) {
    zeile.Setzen(neu->second);
    return true;
  }
  if (index >= liste_.GetCount()) return false;
  zeile.Setzen(liste_.Items()[index]);
  return true;
}

void BlattZeilen::Schreiben(int index, const KostenBlattZeile& zeile) {
  if (index < 0 || index >= Anzahl() || index >= liste_.GetCount()) return;
  const auto neu = geaendert_.find(index);
  const std::string& jetzt = neu != geaendert_.end() ? neu->second : liste_.Items()[index];
  if (jetzt == zeile.Sicht()) return;
  geaendert_[index] = zeile.Sicht();
}

void BlattZeilen::Abgleichen(int bis) {
  if (geaendert_.empty() || geaendert_.begin()->first >= bis) return;
  const int erste = geaendert_.begin()->first;
  const bool mehrfach = liste_.IsMultipleSelection();
  if (geaendert_.size() <= kEinzelnErsetzt) {
    // Each changed row replaced where it stands: inserted before the old one, which then goes,
    // so that a failure leaves no row missing. A selected row keeps its selection unless it
    // changed; the caret of a multiple-selection list goes when it stands at or behind the
    // first changed row, as after the rewrite below.
    const bool caretGeht = mehrfach && liste_.GetSelIndex() >= erste;
    for (const auto& [index, zeile] : geaendert_) {
      liste_.InsertString(zeile.c_str(), index);
      liste_.DeleteString(index + 1);
    }
    if (caretGeht) liste_.SetSelIndex(-1);
    geaendert_.clear();
    return;
  }
  // The rows from the first changed one are written anew from the end of the list, which moves
  // no other row. A selected row keeps its selection unless it changed.
  std::vector<std::string> neu;
  neu.reserve(static_cast<std::size_t>(Anzahl() - erste));
  for (int i = erste; i < Anzahl(); ++i) {
    const auto zeile = geaendert_.find(i);
    neu.push_back(zeile != geaendert_.end() ? std::move(zeile->second) : liste_.Items()[i]);
  }
  std::vector<int> ausgewaehlt;
  if (mehrfach) {
    ausgewaehlt.resize(std::max(liste_.GetSelCount(), 0));
    liste_.GetSelIndexes(ausgewaehlt.data(), static_cast<int>(ausgewaehlt.size()));
  } else if (liste_.GetSelIndex() >= 0) {
    ausgewaehlt.push_back(liste_.GetSelIndex());
  }
  for (int i = liste_.GetCount() - 1; i >= erste; --i) liste_.DeleteString(i);
  for (const std::string& zeile : neu) liste_.AddString(zeile.c_str());
  for (int index : ausgewaehlt) {
    if (index < erste || index >= Anzahl() || geaendert_.count(index)) continue;
    if (mehrfach)
      liste_.SetSelIndexes(&index, 1, true);
    else
      liste_.SetSelIndex(index);
  }
  geaendert_.clear();
}

void BlattZeilen::ListeGeaendert(int index) {
  const int anzahl = liste_.GetCount();
  int verschiebung = 0;
  if (anzahl == Anzahl() + 1) {
    verschiebung = 1;  // a row inserted at `index`
  } else if (anzahl == Anzahl() - 1 && index > 0) {
    verschiebung = -1;  // the row before `index` deleted, and its change with it
    geaendert_.erase(index - 1);
  } else {
    return;
  }
  anzahl_ = anzahl;
  std::map<int, std::string> verschoben;
  for (auto& [i, zeile] : geaendert_)
    verschoben.emplace(i >= index ? i + verschiebung : i, std::move(zeile));
  geaendert_ = std::move(verschoben);
}

}  // namespace kvi
