#include "enforce32/claims_account/cent_rounding.h"

#include <cmath>

#include "common/gate.h"
#include "enforce32/amounts/amount_text.h"
#include "officecore3/texts.h"

namespace kvi::zv {

double CentRunden(double betrag) {
  if (betrag < 0) return -CentRunden(-betrag);
  constexpr int kBreite = 12;
  char text[kBreite + 1];
  if (!BetragOhnePunkt(text, kBreite, betrag, 3)) return Abrunden(betrag);
  const char dritte = text[kBreite - 1];
  if (dritte >= '5' && dritte <= '9') betrag += 0.005;
  if (!BetragOhnePunkt(text, kBreite, betrag, 2)) return Abrunden(betrag);
  const Geprueft<double> cent = ZahlLesen(text, "Der Betrag", kJedeEndlicheZahl);
  return cent ? *cent : Abrunden(betrag);
}

}  // namespace kvi::zv
