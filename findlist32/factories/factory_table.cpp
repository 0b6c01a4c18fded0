// The one table of the library's list names: the page factories in the order of their names.
// The selection dialog finds a factory here and nowhere else.
#include "findlist32/factories/factory_table.h"

#include <cstring>

#include "findlist32/dialog/selection_dialog.h"

namespace kvi::findlist {

namespace {

#define KVI_FABRIK_EINTRAG(result, name, parameters) {#name, &name},
const FabrikEintrag kFabriken[] = {FINDLIST32_FACTORIES(KVI_FABRIK_EINTRAG){nullptr, nullptr}};
#undef KVI_FABRIK_EINTRAG

}  // namespace

std::vector<FabrikEintrag> Fabriken() {
  return {std::begin(kFabriken), std::end(kFabriken) - 1};
}

CKVI_PageFactory FabrikZuListe(const char* listName) {
  if (!listName) return nullptr;
  for (const FabrikEintrag& eintrag : kFabriken)
    if (eintrag.name && std::strcmp(eintrag.name, listName) == 0) return eintrag.factory;
  return nullptr;
}

}  // namespace kvi::findlist
