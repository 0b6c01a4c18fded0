/*
 * Inserts the lines first and appends their record numbers last, so a failure only ever needs the
 * lines put back.
 */
#include "costcalc32/sheet/whole_step.h"

#include "common/mask_function.h"

namespace kvi {

int AufnehmenGanzOderNicht(CKVI_Window* mask, TListBox& liste,
                           const std::function<bool()>& einfuegenUndRechnen,
                           const RecordNumbers& nummern, const std::vector<int32_t>& neu,
                           int fehler) {
  bool ohneSpeicher = false;
  const bool ganz = ZeilenGanzOderNicht(liste, [&] {
    if (!einfuegenUndRechnen()) return false;
    try {
      nummern.Append(neu);
    } catch (...) {
      // Becomes a plain false because ZeilenGanzOderNicht restores the lines only for false or
      // Verweigert.
      ohneSpeicher = true;
      return false;
    }
    return true;
  });
  // Reported once the lines are back; a refused recalculation has already reported itself.
  if (ohneSpeicher) return Report(mask, kMsgNoMemory, nullptr, fehler);
  return ganz ? kDone : fehler;
}

}  // namespace kvi
