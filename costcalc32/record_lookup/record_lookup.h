// KaViKosVorfeld: a field of the notary masks filled from a record of the office database, or
// the test whether a key is free, with table, record definition, key number and field all named
// in the argument string, so that the host can prefill fields ahead of an entry.
//
// A key of a record kind begins with the kind's key prefix (the record definition's description
// names it). Keys and values are copied only as far as their buffers reach: a prefix and key
// text longer than the key are cut at its end, a value longer than its mask field at the field's
// length.
#pragma once

#include "common/mask_function.h"

namespace kvi::vorfeld {

int FeldDesSchluessels(CKVI_Window* mask, const Args& args);
int SchluesselFrei(CKVI_Window* mask, const Args& args);
int FeldDesErstenSatzes(CKVI_Window* mask, const Args& args);

}  // namespace kvi::vorfeld
