// The cost settings of the claim, dunning and enforcement masks: set by mode 46 of
// KaViZvTListErstellen when the host opens such a mask, and read by every cost mode. They live
// for the process, shared by all masks, as the host relies on mode 46 persisting; both factors
// are 0 until mode 46 has run, so every cost priced with them is 0 before that.
#pragma once

#include <string>

class CKVI_Window;

namespace kvi::zv {

struct KostenEinstellungen {
  double anwaltFaktor = 0;    // multiplies lawyer and collection fees
  double gerichtFaktor = 0;   // multiplies court fees and the affidavit amount
  char mindestFlag = '\0';    // '1': minimum fees are multiplied by the lawyer-fee factor too
  char pauschaleFlag = '\0';  // '1': flat rates from the final fee, without dividing the factor
};

// The value store of modes 34 and 35.
struct Wertspeicher {
  char erstes = '\0';
  char zweites = '\0';
  double betrag = 0;
};

KostenEinstellungen& Einstellungen();
Wertspeicher& Werte();
// Back to the state at load (for the tests).
void EinstellungenZuruecksetzen();

// A factor for one call: 0.9 in place of a factor of exactly 1.0 when the regional flag field
// (`field`, 0 for none) holds '1'; any other factor as it is. The stored factor stays untouched,
// so nothing of the reduction outlives the call whichever way it returns.
double RegionalerFaktor(CKVI_Window* mask, double factor, int field);

}  // namespace kvi::zv
