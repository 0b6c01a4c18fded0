// The process's one record of the running guarded call (calljournal/running_call.h).
#include "calljournal/running_call.h"

#include <utility>

namespace kvi {

// Made once and never destroyed, so that what reaches it at the process's exit finds it.
LaufenderAufruf& Laufend() {
  static LaufenderAufruf& laufend = *new LaufenderAufruf;
  return laufend;
}

void AblehnungVermerken() {
  if (Laufend().tiefe > 0) Laufend().Ablehnen();
}

void NichtsGeaendertVermerken() {
  if (Laufend().tiefe > 0) Laufend().NichtsNeuesVermerken();
}

bool ImGeschuetztenAufruf() {
  return Laufend().tiefe > 0;
}

bool BueroGehalten() {
  const LaufenderAufruf& laufend = Laufend();
  return laufend.tiefe > 0 && laufend.haeltBuero && laufend.haeltBuero();
}

bool NeuBeginnenStattWarten(const std::string& pfad, bool aendert) {
  LaufenderAufruf& laufend = Laufend();
  if (laufend.tiefe == 0) return false;
  if (!laufend.neuBeginnenNach.empty()) return true;
  if (laufend.ohneNeubeginn || !laufend.neuBeginnbar || !BueroGehalten() || !laufend.neuBeginnbar())
    return false;
  laufend.neuBeginnenNach = pfad;
  laufend.neuBeginnenAendert = aendert;
  return true;
}

bool KastenAufschieben(std::function<void()> zeigen) {
  LaufenderAufruf& laufend = Laufend();
  const bool bericht = std::exchange(laufend.naechsterIstBericht, false);
  if (!BueroGehalten()) {
    // The office is free again before the call's end (a run of one unit per item, between its
    // items): what waited for it is shown first, in its order.
    if (!laufend.kaesten.empty()) WartendeKaestenZeigen(true);
    return false;
  }
  laufend.kaesten.push_back({std::move(zeigen), bericht});
  return true;
}

void WartendeKaestenZeigen(bool festgeschrieben) {
  LaufenderAufruf& laufend = Laufend();
  if (laufend.kaesten.empty()) return;
  std::vector<LaufenderAufruf::WartenderKasten> kaesten = std::move(laufend.kaesten);
  laufend.kaesten.clear();
  for (LaufenderAufruf::WartenderKasten& kasten : kaesten)
    if (festgeschrieben || !kasten.bericht) kasten.zeigen();
}

void AusgangPruefen() {
  LaufenderAufruf& laufend = Laufend();
  if (laufend.tiefe == 0 || !laufend.ausgangHalt) return;
  laufend.Anhalten();
  laufend.ausgangHalt();
}

void MarkWrite(WriteChannel channel) {
  if (Laufend().tiefe > 0) Laufend().written |= static_cast<unsigned>(channel);
}

}  // namespace kvi
