// The collection fee of § 149 KostO (on a GNotKG sheet the escrow fee) on one amount a notary
// pays out of escrow, as the sheet filling puts it in and the recalculation prices it again.
#pragma once

#include <string_view>

#include "maskwin3/maskwin3.h"

namespace kvi {

// The fee of a payout and whether it was reduced under § 144a KostO.
struct Hebegebuehr {
  double gebuehr = 0;
  bool ermaessigt = false;  // § 144a KostO applied: the line is marked '1' at column 110
};

// Prices the amount paid out, `betrag` in the sheet currency `waehrung`, with the table of the
// table version whose first letter is `tabelle`:
// - on a DM sheet the DM scale of the amount, with table E the EUR scale of the amount, with a
//   DM table on any other sheet the DM scale of `betragDM` (the amount in DM);
// - times the regional factor `faktor`, which a fee reduced under § 144a does not take;
// - rounded up to the next ten pfennigs when it is computed in DM (a DM sheet, or an EUR sheet
//   with a DM table), else to the cent; at least 1.00;
// - `nach144a` with table E: reduced under § 144a KostO (ErmaessigungHebe_EUR) and brought to
//   the cent;
// - a DM fee on an EUR sheet converted to EUR last.
// With table G (a GNotKG sheet) the escrow fee of Nr. 25300/25301 KV GNotKG instead: the table B
// fee of the amount (GebuehrenVerwahrung) times `faktor`, brought to the cent, at least 1.00.
// Nothing paid out bears no fee: an amount priced (`betragDM` for a DM table on a sheet not in
// DM, else `betrag`) of 0 or below gives 0,00, not the least fee.
Hebegebuehr HebegebuehrBerechnen(double betrag, double betragDM, std::string_view waehrung,
                                 char tabelle, double faktor, bool nach144a);

// An amount paid out as it enters (typed into a mask, read from a movement line, summed over a
// block): above 0 and within the amount limit. Otherwise a box ("Der ausgezahlte Betrag ...
// liegt nicht zwischen ...") and false, and no fee is priced or written: the minimum fee of
// 1,00 never stands for a payout that is none.
bool AuszahlungGueltig(CKVI_Window* mask, double betrag);

}  // namespace kvi
