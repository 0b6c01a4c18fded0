// The walk over the rows of one instance of a lawyer's cost sheet that the recalculation and the
// base of the legal-aid flat rate both take: the rows in order, the empty rows passed over, the
// value rows gathered with their kind and region, every other row handed to the caller.
//
// The region rule: a value row marked 'O' at column 105 lies in the reduced-fee region of the
// digit behind the marker ('9' 90 percent, '8' 80 percent); an unmarked value row of a sheet
// whose share factor is below 1 takes the digit of that factor rounded to a tenth. A fee priced
// on a value with a region digit sets the share factor to the digit's for itself and every
// row after it.
#pragma once

#include <cstddef>
#include <vector>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// A value row of the instance, in the order met.
struct WertEintrag {
  double wert = 0;                     // the value as the caller prices it
  GebuehrArt art = GebuehrArt::Keine;  // fee kind of the value
  char region = ' ';                   // region digit '8', '9' or blank
  int zeile = 0;                       // list index
  double dmStufenwert = 0;  // EUR office, DM kind: the DM step value (where the caller needs it)
};

class InstanzWerte {
 public:
  // Takes value row `index`: its kind (`art` when the row has none) and its region digit by the
  // region rule under the share factor `faktor`. The caller sets the value.
  WertEintrag& Aufnehmen(const KostenBlattZeile& zeile, int index, GebuehrArt art, double faktor);

  const WertEintrag* Aktuell() const { return werte_.empty() ? nullptr : &werte_.back(); }
  const WertEintrag* Erster() const { return werte_.empty() ? nullptr : &werte_.front(); }
  std::size_t Anzahl() const { return werte_.size(); }

  // The share factor of a fee priced on the current value: the factor of its region digit, else
  // `faktor` as it stands.
  double Anteilsfaktor(double faktor) const;

 private:
  std::vector<WertEintrag> werte_;
};

// Walks rows `von` to `bis` of an instance: `lesen(index, zeile)` reads a row (false: no row,
// the walk ends), "_LEER" rows are passed over, every other row goes to
// `behandeln(index, zeile)`, which may move `index` past rows it inserted (and `bis` with them:
// it is read anew before every row) and returns false to end the walk.
template <class Lesen, class Behandeln>
void InstanzGehen(int von, const int& bis, Lesen&& lesen, Behandeln&& behandeln) {
  KostenBlattZeile zeile;
  for (int i = von; i <= bis && lesen(i, zeile); ++i) {
    if (zeile.KennungIst(kennung::kLeer)) continue;
    if (!behandeln(i, zeile)) break;
  }
}

}  // namespace kvi
