// A step that changes the lines of a cost sheet where they stand (rewrites them one by one,
// inserts them and recalculates) and can still be refused on the way: it is whole or nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/list_line.h"
#include "common/record_numbers.h"

namespace kvi {

// What a step that inserted lines does when its closing recalculation refuses the sheet: keep
// them (the changed flag is set all the same), or take them back (the flag stays as it was).
enum class BeiVerweigerung { Behalten, Zuruecknehmen };

// Whether a step changed the lines of its sheet before its closing recalculation (a line put in,
// removed or rewritten), or left them as they were (a VAT line or flat rate it had nothing for):
// the changed flag learns of the first also where no recalculation follows.
enum class Blattstand { Veraendert, Unveraendert };

// Runs `schritt` (a callable answering true when the step is done, false when it was refused on
// the way) over the lines of `liste`. A step refused, by its answer or from inside (Verweigert,
// which goes on to the guard of the export), leaves every line and the selection as they were
// before it began, so that the refusal's "Es wurde nichts geändert." holds. The answer is the
// step's.
template <class Schritt>
bool ZeilenGanzOderNicht(TListBox& liste, Schritt schritt) {
  const ListenSicherung sicherung(liste);
  bool ganz = false;
  try {
    ganz = schritt();
  } catch (const Verweigert&) {
    sicherung.Zuruecknehmen();
    throw;
  }
  if (!ganz) sicherung.Zuruecknehmen();
  return ganz;
}

// Records taken into the sheet of `liste`: `einfuegenUndRechnen` inserts their lines and runs
// the closing recalculation (false when the recalculation refused the sheet, reported), then
// their record numbers `neu` join the array `nummern`. Whole or nothing: a refused
// recalculation, or an array that can not be stored (reported, 14232), puts the lines and the
// selection back and leaves the array as it was, and the answer is `fehler`; otherwise 0.
int AufnehmenGanzOderNicht(CKVI_Window* mask, TListBox& liste,
                           const std::function<bool()>& einfuegenUndRechnen,
                           const RecordNumbers& nummern, const std::vector<int32_t>& neu,
                           int fehler);

}  // namespace kvi
