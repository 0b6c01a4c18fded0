// The universal name of a path on a mapped network drive, as the installer script asks for it.
#pragma once

#include "owl/module.h"

namespace kvi::unc {

// The result block of the universal-name query: the name's address and the name.
constexpr unsigned kBlock = 256;
// Room for the name in the caller's buffer: the block less the 4-byte address field of the
// installer's system.
constexpr unsigned kNamensRaum = kBlock - 4;

// The library's instance, as its entry point remembered it (null before).
HINSTANCE ThisInstance();

}  // namespace kvi::unc
