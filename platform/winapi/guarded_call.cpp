// The process's one record of the running call and of the call that last ended, and the switches
// of the check of every call.
#include "winapi/guarded_call.h"

namespace kvi {
namespace {

bool& Ablehnen() {
  static bool an = false;
  return an;
}

bool& Erfassen() {
  static bool an = false;
  return an;
}

bool& Verlangt() {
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

void AenderungenErfassen(bool an) {
  Erfassen() = an;
}
bool AenderungenErfassen() {
  return Erfassen();
}

void ErklaerungVerlangen(bool an) {
  Verlangt() = an;
}
bool ErklaerungVerlangt() {
  return Verlangt();
}

AufrufBericht& LetzterAufruf() {
  static AufrufBericht bericht;
  return bericht;
}

void UnterModusErklaeren(const Erklaerung& erklaerung) {
  // An inner call's sub-mode does not stand for the outermost call.
  if (Laufend().tiefe > 1) return;
  LetzterAufruf().erklaerung = &erklaerung;
  if (erklaerung.ausnahme == Ausnahme::EineEinheitJePosten && Laufend().einheitAufgeben)
    Laufend().einheitAufgeben();
}

void AufrufBerichtLeeren() {
  LetzterAufruf() = AufrufBericht{};
}

LaufenderAufruf& Laufend() {
  static LaufenderAufruf laufend;
  return laufend;
}

void AblehnungVermerken() {
  if (Laufend().tiefe > 0) Laufend().abgelehnt = true;
}

void NichtsGeaendertVermerken() {
  if (Laufend().tiefe == 0) return;
  Laufend().abgelehnt = true;
  Laufend().nichtsGeaendert = true;
}

bool ImGeschuetztenAufruf() {
  return Laufend().tiefe > 0;
}

void AusgangPruefen() {
  LaufenderAufruf& laufend = Laufend();
  if (laufend.tiefe == 0 || !laufend.ausgangHalt) return;
  laufend.angehalten = true;
  laufend.abgelehnt = true;
  laufend.ausgangHalt();
}

}  // namespace kvi
