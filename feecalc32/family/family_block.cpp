/*
 * Guards what enters a value block: the object found in a field and the amounts about to be
 * stored.
 */
#include "feecalc32/family/family_block.h"

#include "common/mask_function.h"

namespace kvi::familie {

WertBlock* BlockImFeld(CKVI_Window* mask, int feld) {
  WertBlock* block = FieldObject<WertBlock>(mask, 0, feld);
  // Callers index unchecked up to WertIndex(1, 10, 3) = 87, so another size must not pass.
  return block && block->size() == kWerte ? block : nullptr;
}

bool WertePassen(CKVI_Window* mask, const std::vector<double>& betraege) {
  // A matter value is never negative.
  for (double betrag : betraege)
    if (!ZahlImBereich(mask, "Der Wert", betrag, 0, kHoechsterWert)) return false;
  return true;
}

}  // namespace kvi::familie
