// The flat-rate expenses and the VAT of the cost modes, and the switch of the enforcement
// constants that suppresses flat-rate expenses.
#pragma once

#include <cstdint>
#include <optional>

#include "enforce32/costs/fee_eras.h"

class CKVI_Window;

namespace kvi::zv {

// Whether byte 116 of the ZUSKANZ record of ZVKONST forbids flat-rate expenses; a missing record
// allows them. None after a failure that it has shown (a record length of 0: message 14249); the
// cost mode then ends with 0 before it touches any field.
std::optional<bool> PauschaleVerboten(CKVI_Window* mask);

// The flat-rate expenses of fee `fee` (after the factor) on `date`, for the lawyer-fee factor
// `factor`: 15 % before 1 July 2004 (of the unreduced fee, the fee divided by the factor, unless
// the flat-rate-base flag is '1'), 20 % from then; at most 40.00 before 1 January 2002 and 20.00
// from then; below the cap rounded up to ten pfennig before 1 January 2002, to cents half up from
// then; 0 when `verboten`.
double Pauschale(double fee, unsigned short date, const Stichtage& tage, double factor,
                 bool verboten);

// The cap of flat-rate expenses on `date`: 40.00 before 1 January 2002, 20.00 from then.
double PauschaleKappe(unsigned short date, const Stichtage& tage);
// An amount of flat-rate expenses held to the cap of `date`, or below it rounded up to ten
// pfennig (before 1 January 2002) or to cents half up.
double PauschaleGekappt(double amount, unsigned short date, const Stichtage& tage);

// The postal flat rate that a net of fees and flat rate holds, by the fee law of the fees: its
// share of the net, its cap in the currency of the books, and whether it is stepped up to full
// tenths.
struct PauschalRegel {
  double anteil;
  double hoechstens;
  bool zehntel;
};

// The law of the flat rate for fees of the day `tag`, computed under the RVG or not, in books
// kept in EUR or in DM:
// - Nr. 7002 VV RVG: 20 % of the fees, at most 20,00 EUR, so 20 / 120 of the net;
// - § 26 BRAGO from 01.01.2002: 15 % of the fees, at most 20,00 EUR, so 15 / 115 of the net;
// - § 26 BRAGO before: 15 %, at most 40,00 DM, stepped up to full ten pfennig (§ 11 II BRAGO).
// Amounts are cents but for DM fees in DM books; a cap of the other currency is converted at
// the official rate (20,00 EUR = 39,12 DM, 40,00 DM = 20,45 EUR).
PauschalRegel Pauschalregel(bool rvg, uint16_t tag, bool buecherInEuro);

// VAT on fee and flat rate: (fee + flat rate) × rate × 0.01 with the VAT rounding.
double Umsatzsteuer(double fee, double flatRate, double rate);

}  // namespace kvi::zv
