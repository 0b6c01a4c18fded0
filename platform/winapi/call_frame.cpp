// The process's one record of the call that last ended and the switch of the check of every call.
#include "winapi/call_frame.h"

namespace kvi {
namespace {

bool& Ablehnen() {
  static bool an = false;
  return an;
}

}  // namespace

void AmEndeAblehnenSetzen(bool an) {
  Ablehnen() = an;
}
bool AmEndeAblehnen() {
  return Ablehnen();
}

AufrufBericht& LetzterAufruf() {
  static AufrufBericht bericht;
  return bericht;
}

void UnterModusErklaeren(const Erklaerung& erklaerung) {
  LetzterAufruf().erklaerung = &erklaerung;
}

void AufrufBerichtLeeren() {
  LetzterAufruf() = AufrufBericht{};
}

}  // namespace kvi
