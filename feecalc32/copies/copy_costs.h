// Copy costs of a copy list: the price of its pages by the office's currency.
#pragma once

#include "common/frame.h"

namespace kvi {

// Mode 0 of KaViKorKopierkosten (copies/modes.cpp): the cost of every line of the copy list,
// written behind its page count. Returns 0.
int KopierkostenDerListe(CKVI_Window* mask, const Args& args);

}  // namespace kvi
