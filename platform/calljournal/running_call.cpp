// The process's one record of the running guarded call (calljournal/running_call.h).
#include "calljournal/running_call.h"

namespace kvi {

LaufenderAufruf& Laufend() {
  static LaufenderAufruf laufend;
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

void AusgangPruefen() {
  LaufenderAufruf& laufend = Laufend();
  if (laufend.tiefe == 0 || !laufend.ausgangHalt) return;
  laufend.Anhalten();
  laufend.ausgangHalt();
}

}  // namespace kvi
