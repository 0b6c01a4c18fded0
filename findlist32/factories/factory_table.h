// The list names of the library and their page factories, in the order of the names.
#pragma once

#include <vector>

#include "findlist32/dialog/selection_dialog.h"

namespace kvi::findlist {

struct FabrikEintrag {
  const char* name;
  CKVI_PageFactory factory;
};

// Every list name with its factory, in order.
std::vector<FabrikEintrag> Fabriken();

}  // namespace kvi::findlist
