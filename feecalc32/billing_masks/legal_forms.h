// The list of legal forms of parties (KaViKorListenFuellen mode 25), from section [Beteilform]
// of the installation's master ini file "\BIN32\STAMM.INI" below the registry value
// "MappingRoot". One line an ini entry (RechtsformZeile):
//   0-1    the entry number, right-aligned (" 1" to "99")
//   2      '='
//   3-     the legal form; a value "short,long" has the short form at 3, blank-filled to
//          column 99, and the comma with the long form from column 100
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi::abrechnung {

// The list line of ini entry `nummer` (from 1) with the value `wert`.
std::string RechtsformZeile(int nummer, const std::string& wert);

// Mode 25 of KaViKorListenFuellen (billing_masks/modes.cpp).
int RechtsformenFuellen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
