// Value-to-fee tables: the full fee (rate 10/10, factor 1.0) of a matter value under each fee
// law and version, and the collection fee of a paid-out amount.
//
// Every table maps a value in its currency to a fee in the same currency. A value of exactly 0
// gives 0; a negative value falls into the first band and gives the table's lowest fee. The
// value falls into the first band whose upper limit it does not exceed; a band holds either a
// fixed fee or a fee at its start value plus an addition for every started step above that
// start. Above the last limit the last band's steps go on without end. The tables neither
// round nor keep state; callers multiply by the rate and choose the table by the fee kind
// (`GebuehrArt`) of the line, the RVG catalogue version and the StBGebV table letter.
#pragma once

#include <span>

#include "feecalc32/exports.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/money/fee_bands.h"

// The exported tables (exports.h):
// - GebuehrenAkt: lawyer fee, DM, from 07/94 (§ 11 BRAGO), fee kind J.
// - GebuehrenAkt_EUR: lawyer fee, EUR, from 01/2002 (§ 11 BRAGO, § 13 RVG until 07/2013): fee
//   kind E, and V with RVG catalogue version 1 or 2.
// - GebuehrenAkt_2013: lawyer fee, EUR, § 13 RVG from 08/2013: fee kinds E and V with version 3.
// - GebuehrenAkt_2021: lawyer fee, EUR, § 13 RVG from 2021: fee kinds E and V with version 4.
// - GebuehrenAkt_2025: lawyer fee, EUR, § 13 RVG from 01.06.2025: fee kinds E and V with
//   version 5.
// - GerichtAkt: court fee, DM, from 07/94 (§ 11 GKG old version), fee kind J.
// - GerichtAkt_EUR: court fee, EUR (GKG from 01/2002 until 07/2013): EUR offices, RVG versions
//   1 and 2.
// - GerichtAkt_2013: court fee, EUR, § 34 GKG from 08/2013: version 3.
// - GerichtAkt_2021: court fee, EUR, § 34 GKG from 2021: version 4.
// - GerichtAkt_2025: court fee, EUR, § 34 GKG from 01.06.2025: version 5.
// - GebuehrenHebe: collection fee in DM (§ 22 BRAGO) of a paid-out amount, rounded up to
//   tenths with `Glatt`.
// - GebuehrenHebe_EUR: collection fee in EUR (§ 22 BRAGO, Nr. 1009 VV RVG), not rounded:
//   callers round it to cents with `Betrag_DM` and an empty mode.

// Lawyer fee, DM, until 06/94, fee kind N.
double GebuehrenNeu(double value);
// Lawyer fee, DM, until 12/86, fee kind A.
double GebuehrenAlt(double value);
// Court fee, DM, until 06/94 (fee list of kind N).
double GerichtNeu(double value);
// Court fee, DM, until 12/86 (fee list of kind A).
double GerichtAlt(double value);
// Legal-aid fee, DM, old table (fee-law code PKA), fee kind P.
double GebuehrenPkhAlt(double value);
// Legal-aid fee, DM, new table (§ 123 BRAGO, code PKN), fee kind Q.
double GebuehrenPkhNeu(double value);
// Legal-aid fee, EUR (§ 123 BRAGO, § 49 RVG until 07/2013; codes PKR and PVG): fee kinds R and
// W with RVG version 1 or 2.
double GebuehrenPkh_EUR(double value);
// Legal-aid fee, EUR, § 49 RVG from 08/2013: fee kinds R and W with version 3.
double GebuehrenPkh_2013(double value);
// Legal-aid fee, EUR, § 49 RVG from 2021: fee kinds R and W with version 4.
double GebuehrenPkh_2021(double value);
// Legal-aid fee, EUR, § 49 RVG from 01.06.2025: fee kinds R and W with version 5. Up to
// 4.000 EUR § 49 RVG gives the full fee, that of § 13 RVG of 2025 (GebuehrenAkt_2025). The
// reduced fees above 4.000 EUR of that version are not held: a value above 4.000 EUR refuses
// the step that prices it (kvi::Verweigert, which the guard of the call shows) with a message
// that names the missing table and asks for the fee by hand, so that no fee is priced from a
// table the system does not have.
double GebuehrenPkh_2025(double value);

// Tax adviser's fee, StBGebV: table A (advice table, Anlage 1), B (closing table, Anlage 2),
// C (bookkeeping table, Anlage 3) and E (appeal table, Anlage 5), in DM and in EUR. Chosen by
// the table letter of the position. The EUR tables here are those of 01.01.2002; the StBVV
// raised them from 20.12.2012, 01.07.2020 and 01.07.2025, and a fee is priced by the table of
// its day (kvi::StBVVEuroTabelleAm, stbvv_tables.h).
double StBGebV_A_DM(double value);
double StBGebV_A_EUR(double value);
double StBGebV_B_DM(double value);
double StBGebV_B_EUR(double value);
double StBGebV_C_DM(double value);
double StBGebV_C_EUR(double value);
double StBGebV_E_DM(double value);
double StBGebV_E_EUR(double value);

namespace kvi {

// The value up to which the legal-aid fee of 01.06.2025 is the full fee (§ 49 RVG).
inline constexpr double kPkh2025VolleGebuehrBis = 4000;

// The bands of the DM lawyer and legal-aid tables by fee kind (J, N, A, Q, P), from which the DM
// step values are derived (rounding.h).
std::span<const GebuehrenBand> DMBaender(GebuehrArt art);

// The tables above that the library does not export, by name. The host stand-in links this
// library's core and prices with them in its fee statement, so they need not leave the library.
// GebuehrenPkh_2025 is not among them: above 4.000 EUR it is no table but a refusal, which only a
// guarded call shows.
std::span<const NamedFeeTable> InternalFeeTables();

}  // namespace kvi
