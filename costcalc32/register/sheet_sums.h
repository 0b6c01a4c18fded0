// The register sums of one instance of a billed cost sheet (BlattSummenJeArt): its lines sorted by
// code into six columns (value, fees subject to the levy, other fees, copies, travel and
// communication, court and outside costs), a value line starting a new row, the participant's
// share taken of the amounts it applies to, and one record per row written into the sum table.
#pragma once

#include <cstdint>

#include "common/record.h"

class TListBox;

namespace kvi::register_ {

// The participant's share: with `mitAnteil` and a numerator not 0, a percentage (denominator 0)
// or the fraction numerator / denominator of each amount it applies to, to the cent.
struct RegisterAnteil {
  bool mitAnteil = false;
  int32_t zaehler = 0;
  int32_t nenner = 0;
};

// The result of one instance: the line where the next instance is looked for; `fehler` after a
// reported failure (its rows may be half written: the caller rolls the step back); `ende` when no
// instance header follows `start`.
struct BlattSumme {
  int naechste = 0;
  bool fehler = false;
  bool ende = false;
};

// Sums the first instance at or after line `start` into `summe` (the sum table, its key on the
// deed reference): none without the deed reference mark '1' at 99 of its header; none, with
// message 21214, when the table holds its deed reference already.
BlattSumme BlattSummenJeArt(CKVI_Window* mask, const TListBox& liste, Record& summe, int start,
                            unsigned short datum, const RegisterAnteil& anteil, double mwstSatz);

}  // namespace kvi::register_
