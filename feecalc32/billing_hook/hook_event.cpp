#include "feecalc32/billing_hook/hook_event.h"

#include <cstdlib>
#include <cstring>

#include "common/list_line.h"

namespace kvi::abrechnung {

std::string Ereignis::GewaehlteZeile() const {
  return ReadListLine(liste_, liste_.GetSelIndex());
}

void Ereignis::Springen(int item) const {
  FieldInfo ziel(Maske(), 0, Feld(item));
  if (!ziel) return;
  // The target's control identifier in the high word, as the host expects it.
  PostMessageA(Owner(Maske()), RegisterWindowMessageA("KVI_JUMP_FIELD"), 0,
               static_cast<LPARAM>(ziel->id) << 16);
}

void Ereignis::Fokus(int item) const {
  FieldInfo feld(Maske(), 0, Feld(item));
  if (feld && feld->control) SetFocus(feld->control->GetHandle());
}

int EreignisBehandeln(CKVI_Window* mask, int eventCode, unsigned fieldId, const char* args,
                      std::span<const EreignisModus> modi) {
  // Item 1, read without copying the argument string: nothing that could fail happens before
  // the mode and its failure result are known.
  const char* komma = args ? std::strchr(args, ',') : nullptr;
  if (!komma) return kNichtBehandelt;
  const long modus = std::atol(komma + 1);
  for (const EreignisModus& m : modi) {
    if (m.modus != modus) continue;
    if (m.ereignis != eventCode) return kNichtBehandelt;
    return Guarded(mask, m.fehlschlag, [&] {
      const Args items(args);
      FieldInfo info(mask, 0, items.Field(0));
      TListBox* liste = info.List();
      if (!liste) return kNichtBehandelt;
      const Ereignis ereignis(mask, items, fieldId, *liste);
      if (m.nurListe && !ereignis.BetrifftListe()) return kNichtBehandelt;
      return m.handler(ereignis);
    });
  }
  return kNichtBehandelt;
}

}  // namespace kvi::abrechnung
