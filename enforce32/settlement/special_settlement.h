// The special settlement of an enforcement file's claims account with the client: the walk and
// sums of the settlement with the client, but every fixed cost shown as a statement of three
// cells with its date, the fee entries broken down into matter value, fees with their rates and
// increases, postal flat rate and VAT (by the older fee law in tenths or the newer one by
// numbers of the fee schedule), and cost-fixing decisions split into fee share, VAT and
// court-cost share. The cost-fixing option ("KFB") leaves the VAT out.
#pragma once

#include <string>
#include <vector>

#include "enforce32/settlement/client_settlement.h"

class CKVI_Window;

namespace kvi::zv {

struct SonderAbrechnung {
  KontoAuswahl auswahl;   // with the cost-fixing option: only class '1' counts
  double maskenSatz = 0;  // the mask's VAT rate in percent (0 under the cost-fixing choice)
  bool ohneUst = false;   // the cost-fixing choice: the VAT is taken off every amount
};

// Net with the postal flat rates, VAT and gross of the fixed costs, and the rows.
using SonderErgebnis = AbrechnungsErgebnis;

// Settles the account: the result of AbrechnungDurchlaufen (0 when done; kZuBreit when an amount
// does not fit its column, which `ergebnis.zuBreit` then names).
int SonderAbrechnen(CKVI_Window* mask, const SonderAbrechnung& abrechnung,
                    SonderErgebnis& ergebnis);

}  // namespace kvi::zv
