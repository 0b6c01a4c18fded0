// Readers of one time bill (TBTBILL) and one time-sheet entry (TBSHEET) into the structures of
// the office core through which the time billing sees them. Each reader makes a record object
// over the table on the mask's database, reads the record by its number (get equal on
// I_TBTB_AUTO or I_TBSH_AUTO) and, when it is found, fills the structure field by field by name;
// a record that is not found leaves the structure as it was. The record object goes before the
// reader returns.
#pragma once

#include <cstdint>

#include "common/mask_function.h"
#include "common/record.h"
#include "feecalc32/time_billing/sales_statistics.h"

namespace kvi {

// The status of a reader whose record object could not be made (the table is not in the data
// dictionary, the database is not open, no memory): no read took place. Callers take every
// status other than 0 for a record that is not there; this one is not 4, so that a test or a
// log can tell it from a missing record.
constexpr int kZeitSatzOhneObjekt = ISAM_FILE_NOT_OPEN;

// The length of an entry's whole record image (TBSHEETSA).
constexpr int kZeitEintragAbbildLaenge = 3786;

// Time bill `nummer` into `rechnung`. Result: the read status, 0 when found. (Each reader answers
// ISAM_INVALID_OPERATION for a null output and reads nothing.)
int ZeitRechnungLesen(CKVI_Window* mask, int32_t nummer, CKVI_TestBill::_tTB_TBILL* rechnung);
// Time-sheet entry `nummer` into `eintrag`. Result: the read status, 0 when found.
int ZeitEintragLesen(CKVI_Window* mask, int32_t nummer, CKVI_TimeBill::_tTB_TSHEET* eintrag);
// The whole record of time-sheet entry `nummer` into `abbild` (kZeitEintragAbbildLaenge bytes).
// Result: the read status, 0 when found.
int ZeitEintragAbbildLesen(CKVI_Window* mask, int32_t nummer, char* abbild);

// The day number of a date field of an entry's record (D_TBSH_DATE, D_TBSH_BI_DATE); KVI_NO_DATE
// for an empty date or a field the layout lacks.
unsigned short EintragsTag(const Record& eintrag, const char* feld);

// Whether a time bill's record is billed with an invoice: "1" in D_TBTB_AB_TYP (UpdateFile mode
// 1 sets it, mode 2 takes it back; a created bill holds "2" or "4"). The entries of such a bill
// count in the fee invoices of the statistics.
bool MitRechnungAbgerechnet(const Record& zeitRechnung);
// The same of time bill `nummer`, read by its number; false when it is not found.
bool ZeitRechnungMitRechnungAbgerechnet(CKVI_Window* mask, int32_t nummer);

// What the sales statistics count of entry `nummer` as its record `eintrag` (TBSHEETSA) holds
// it: owner, sales user, the day of the service (D_TBSH_DATE) as the old date and the billing day
// (D_TBSH_BI_DATE) as the new one, the amounts A to D. A stored figure that is none refuses the
// step (Verweigert), naming the entry.
StatistikEintrag EintragsStatistik(const Record& eintrag, int32_t nummer);

}  // namespace kvi
