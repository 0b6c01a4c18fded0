#include "common/hook_event.h"

#include <cstring>

#include "common/gate.h"
#include "common/list_line.h"

namespace kvi {

std::string Ereignis::GewaehlteZeile() const {
  return ReadListLine(liste_, liste_.GetSelIndex());
}

bool Ereignis::Springen(int item) const {
  FieldInfo ziel(Maske(), 0, Feld(item));
  if (!ziel) return false;
  // The target's control identifier in the high word, as the host expects it.
  PostMessageA(Owner(Maske()), RegisterWindowMessageA("KVI_JUMP_FIELD"), 0,
               static_cast<LPARAM>(ziel->id) << 16);
  return true;
}

void Ereignis::Fokus(int item) const {
  FieldInfo feld(Maske(), 0, Feld(item));
  if (feld && feld->control) SetFocus(feld->control->GetHandle());
}

int EreignisBehandeln(CKVI_Window* mask, int eventCode, unsigned fieldId, const char* args,
                      std::span<const EreignisModus> modi, std::source_location wo) {
  // Item 1, read without copying the argument string: nothing that could fail happens before
  // the mode and its failure result are known.
  const char* komma = args ? std::strchr(args, ',') : nullptr;
  if (!komma) return kNichtBehandelt;
  const long modus = LiteralZahl(komma + 1);
  for (const EreignisModus& m : modi) {
    if (m.modus != modus) continue;
    if (m.ereignis != eventCode) return kNichtBehandelt;
    NextCallMode(modus);
    return Guarded(
        mask, args, m.erklaerung, m.fehlschlag,
        [&] {
          const Args items(args);
          FieldInfo info(mask, 0, items.Field(0));
          TListBox* liste = info.List();
          // A mask without the list, or an event of another field, leaves the host its own
          // handling: the hook does not act, and writes nothing (no field of its mode is its
          // output then, and what a call before wrote there stays the host's).
          static constexpr Erklaerung kNichtGehandelt{Nahme::Nichts, ""};
          if (!liste) {
            UnterModusErklaeren(kNichtGehandelt);
            return m.ohneListe;
          }
          const Ereignis ereignis(mask, items, fieldId, *liste);
          if (m.nurListe && !ereignis.BetrifftListe()) {
            UnterModusErklaeren(kNichtGehandelt);
            return kNichtBehandelt;
          }
          return m.handler(ereignis);
        },
        kMsgNoMemory, nullptr, wo);
  }
  return kNichtBehandelt;
}

int ErsteNegative(const TListBox& liste, const std::vector<int>& auswahl, Spalte spalte) {
  // A line whose amount is no number is no credit: the mode that takes it reads its amount
  // through the gate again and refuses it there.
  for (int index : auswahl) {
    const Geprueft<double> betrag = ZeilenZahl(ReadListLine(liste, index), spalte, "Der Betrag");
    if (betrag && *betrag < 0) return index;
  }
  return -1;
}

void AusDerAuswahl(TListBox& liste, int index) {
  if (liste.IsMultipleSelection())
    liste.SetSelIndexes(&index, 1, false);
  else if (liste.GetSelIndex() == index)
    liste.SetSelIndex(-1);
}

bool NegativeAbwaehlen(TListBox& liste, const std::vector<int>& auswahl, Spalte spalte) {
  std::vector<int> negative;
  for (int index : auswahl)
    if (ErsteNegative(liste, {index}, spalte) == index) negative.push_back(index);
  for (int index : negative) AusDerAuswahl(liste, index);
  return !negative.empty();
}

void NachAuswahl(const Ereignis& e, int von, int bis, int gegen) {
  const int n = e.Liste().GetSelCount();
  e.Sperren(von, bis, n > 0);
  e.Sperren(gegen, gegen, n < 1);
}

}  // namespace kvi
