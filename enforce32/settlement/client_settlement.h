// The settlement of an enforcement file's claims account with the client: the sums by state and
// class, the fixed costs split into net, VAT and gross, the fixed costs of a cost-fixing decision
// ("Festgesetzte Kosten") and the fee invoices offset against the client's money with what is
// still open of them, and the settlement lines of the three document tables (fixed costs,
// deductions, open items).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "enforce32/settlement/settlement_amounts.h"
#include "enforce32/settlement/settlement_line.h"
#include "enforce32/settlement/settlement_walk.h"

class CKVI_Window;

namespace kvi::zv {

struct MandantenAbrechnung {
  KontoAuswahl auswahl;
  double maskenSatz = 0;  // the mask's VAT rate in percent
};

struct MandantenErgebnis : AbrechnungsErgebnis {
  double verrechnetMitUst = 0;    // gross of the offsets with VAT
  double gebuehren = 0;           // fee amounts of the offset invoices
  double offen = 0;               // what is still open of them
  double nettoMitUst = 0;         // net of the fixed costs with VAT
  double bruttoAndererSatz = 0;   // gross of the fixed costs at another rate
  double letzterAndererSatz = 0;  // the last such rate
};

// Settles the account: the result of AbrechnungDurchlaufen (0 when done; kZuBreit when an
// amount does not fit its column, which `ergebnis.zuBreit` then names).
int MandantAbrechnen(CKVI_Window* mask, const MandantenAbrechnung& abrechnung,
                     MandantenErgebnis& ergebnis);

}  // namespace kvi::zv
