// The split of a billed time bill among the users it earns for: one record per sales user of its
// entries (TBTBILSP) with that user's adjusted amount and its percentage of the bill's net fee
// share, and below it one record per owner of those entries (TBBILSP2) with the owner's part.
// The split is built from what billing the entries into the time bill gave per entry (UpdateFile
// mode 6): owner, adjusted amount and sales user, in billing order.
#pragma once

#include <cstdint>
#include <span>

#include "common/mask_function.h"

namespace kvi {

// The split of time bill `zeitRechnung` on its net fee share `netto`, from the first `anzahl`
// positions of the three arrays (at most as many as the shortest holds): the sales users in the
// order in which they first appear, each with the sum of its positions and that sum in per cent
// of the share (0 for a share of 0), and within each the owners in the order of their first
// appearance with the sum of theirs. The records of all sales users are written as one step: a
// split record that can not be written gets no owner records and the next sales user goes on,
// an owner record that can not be written ends the owners of its sales user (each failure
// reported with 21004); after a failure the whole step is taken back (when the split runs inside
// the caller's transaction, the caller does that, told by the result). Result: 0 when every
// record is written, 1000 after a reported failure.
int ZeitRechnungAufteilen(CKVI_Window* mask, const char* table, const char* recordDefinition,
                          short keyNumber, const char* secondTable,
                          const char* secondRecordDefinition, short secondKeyNumber,
                          int32_t zeitRechnung, int anzahl, std::span<const int32_t> eigner,
                          std::span<const double> betraege, std::span<const int32_t> umsatzBenutzer,
                          double netto);

// The result of AufteilungSchreiben after a failure: no split record has this number.
constexpr int32_t kAufteilungFehlt = -1;

// Inserts the split record of one sales user of a time bill: the user number of the sales
// statistics with the lawyer code (3 characters) and cost centre (5 characters) that
// GetUserForSalesStatistic gives, the amount and its percentage. Result: the number the database
// gave the record; kAufteilungFehlt after a reported failure (21004 naming the table, 14232).
int32_t AufteilungSchreiben(CKVI_Window* mask, const char* table, const char* recordDefinition,
                            short keyNumber, int32_t zeitRechnung, int32_t umsatzBenutzer,
                            double betrag, double prozent);

// Inserts the owner records of split `aufteilung`, one per owner in the order given: the owner
// with its cost centre, its amount rounded to cents and that in per cent of `netto` (0 for a
// share of 0). Result: 0 when all are written; 1000 after a reported failure (21004 naming the
// table: the owners after it are not written; 14232).
int AufteilungDetailSchreiben(CKVI_Window* mask, const char* table, const char* recordDefinition,
                              short keyNumber, int32_t aufteilung, std::span<const int32_t> eigner,
                              std::span<const double> betraege, double netto);

}  // namespace kvi
