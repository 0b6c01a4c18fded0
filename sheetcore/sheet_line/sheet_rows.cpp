// The lines of a cost sheet while a recalculation runs over them.
#include "sheetcore/sheet_line/sheet_rows.h"

#include <algorithm>

namespace kvi {

BlattZeilen::BlattZeilen(TListBox& liste)
    : liste_(liste), zeilen_(liste.Items()), geaendert_(zeilen_.size(), 0) {}

bool BlattZeilen::Lesen(int index, KostenBlattZeile& zeile) const {
  if (index < 0 || index >= Anzahl()) return false;
  zeile.Setzen(zeilen_[index]);
  return true;
}

void BlattZeilen::Schreiben(int index, const KostenBlattZeile& zeile) {
  if (index < 0 || index >= Anzahl() || zeilen_[index] == zeile.Sicht()) return;
  zeilen_[index] = zeile.Sicht();
  geaendert_[index] = 1;
  if (ersteAenderung_ < 0 || index < ersteAenderung_) ersteAenderung_ = index;
}

void BlattZeilen::Abgleichen(int bis) {
  if (ersteAenderung_ < 0 || ersteAenderung_ >= bis) return;
  // The rows from the first changed one are written anew from the end of the list, which moves
  // no other row. A selected row keeps its selection unless it changed.
  std::vector<int> ausgewaehlt;
  if (liste_.IsMultipleSelection()) {
    ausgewaehlt.resize(std::max(liste_.GetSelCount(), 0));
    liste_.GetSelIndexes(ausgewaehlt.data(), static_cast<int>(ausgewaehlt.size()));
  } else if (liste_.GetSelIndex() >= 0) {
    ausgewaehlt.push_back(liste_.GetSelIndex());
  }
  for (int i = liste_.GetCount() - 1; i >= ersteAenderung_; --i) liste_.DeleteString(i);
  for (int i = ersteAenderung_; i < Anzahl(); ++i) liste_.AddString(zeilen_[i].c_str());
  for (int index : ausgewaehlt) {
    if (index < ersteAenderung_ || index >= Anzahl() || geaendert_[index]) continue;
    if (liste_.IsMultipleSelection())
      liste_.SetSelIndexes(&index, 1, true);
    else
      liste_.SetSelIndex(index);
  }
  std::fill(geaendert_.begin(), geaendert_.end(), 0);
  ersteAenderung_ = -1;
}

void BlattZeilen::ListeGeaendert(int index) {
  const int anzahl = liste_.GetCount();
  if (anzahl == Anzahl() + 1) {
    zeilen_.insert(zeilen_.begin() + index, liste_.Items()[index]);
    geaendert_.insert(geaendert_.begin() + index, 0);
    if (ersteAenderung_ >= index) ++ersteAenderung_;
  } else if (anzahl == Anzahl() - 1 && index > 0) {
    zeilen_.erase(zeilen_.begin() + index - 1);
    geaendert_.erase(geaendert_.begin() + index - 1);
    if (ersteAenderung_ >= index) --ersteAenderung_;
  }
}

}  // namespace kvi
