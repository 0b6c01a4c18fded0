// A step that changes the lines of a cost sheet where they stand (rewrites them one by one,
// inserts them and recalculates) and can still be refused on the way: it is whole or nothing.
#pragma once

#include "common/list_line.h"

namespace kvi {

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

}  // namespace kvi
