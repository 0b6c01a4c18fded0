// The lines of a cost sheet while a recalculation runs over them.
#include "sheetcore/sheet_line/sheet_rows.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kvi {

std::vector<BlattZeilen::Aenderung>::iterator BlattZeilen::Suchen(int index) {
  return std::lower_bound(geaendert_.begin(), geaendert_.end(), index,
                          [](const Aenderung& a, int i) { return a.first < i; });
}

std::vector<BlattZeilen::Aenderung>::const_iterator BlattZeilen::Suchen(int index) const {
  return std::lower_bound(geaendert_.begin(), geaendert_.end(), index,
                          [](const Aenderung& a, int i) { return a.first < i; });
}

bool BlattZeilen::Lesen(int index, KostenBlattZeile& zeile) const {
  if (index < 0 || index >= Anzahl()) return false;
  if (const auto neu = Suchen(index); neu != geaendert_.end() && neu->first == index) {
    zeile.Setzen(neu->second);
    return true;
  }
  if (index >= liste_.GetCount()) return false;
  zeile.Setzen(liste_.Items()[index]);
  return true;
}

void BlattZeilen::Schreiben(int index, const KostenBlattZeile& zeile) {
  if (index < 0 || index >= Anzahl() || index >= liste_.GetCount()) return;
  const auto neu = Suchen(index);
  if (neu != geaendert_.end() && neu->first == index) {
    neu->second = zeile.Sicht();
  } else if (liste_.Items()[index] != zeile.Sicht()) {
    // A pass changes its rows top down: the new one mostly goes behind the others.
    geaendert_.emplace(neu, index, std::string(zeile.Sicht()));
  }
}

void BlattZeilen::Abgleichen(int bis) {
  if (geaendert_.empty() || geaendert_.front().first >= bis) return;
  const int erste = geaendert_.front().first;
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
  std::vector<char> geaendert(static_cast<std::size_t>(Anzahl() - erste), 0);
  auto aenderung = geaendert_.begin();
  for (int i = erste; i < Anzahl(); ++i) {
    if (aenderung != geaendert_.end() && aenderung->first == i) {
      neu.push_back(std::move(aenderung++->second));
      geaendert[static_cast<std::size_t>(i - erste)] = 1;
    } else {
      neu.push_back(liste_.Items()[i]);
    }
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
    if (index < erste || index >= Anzahl() || geaendert[static_cast<std::size_t>(index - erste)])
      continue;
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
    if (const auto weg = Suchen(index - 1); weg != geaendert_.end() && weg->first == index - 1)
      geaendert_.erase(weg);
  } else {
    return;
  }
  anzahl_ = anzahl;
  for (auto aenderung = Suchen(index); aenderung != geaendert_.end(); ++aenderung)
    aenderung->first += verschiebung;
}

}  // namespace kvi
