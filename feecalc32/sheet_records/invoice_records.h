// The modes of KaViKorKostenBlattFuellen2 that keep the records behind a cost sheet and its
// invoice in step: the record-number array an integer field carries, balance records of an
// invoice list, invoice marks and links, records moved from one table to another, sums of
// matching records and the time bills taken over by another one.
//
// Invoice-list lines: kind character at 0, invoice number at 1-10 (its year at 9-10), amount
// text at 32-43, number at 77-88, date text at 90-99, second number at 100-109. The invoice key
// of a line is columns 9-10 followed by 1-10 (12 characters). Time-bill list lines carry the
// time-bill number at 194-208.
#pragma once

#include "common/mask_function.h"

namespace kvi::rechnung {

// The modes of KaViKorKostenBlattFuellen2 (sheet_records/modes.cpp) on records.
// Mode 1: a run of record numbers leaves the record-number array.
int NummernEntfernen(CKVI_Window* mask, const Args& a);
// Mode 2: balance records for the lines of an invoice list.
int SaldenAnlegen(CKVI_Window* mask, const Args& a);
// Mode 3: records marked with the invoice number, with link records.
int RechnungMarkieren(CKVI_Window* mask, const Args& a);
// Mode 5: matching records moved to another table.
int SaetzeVerschieben(CKVI_Window* mask, const Args& a);
// Mode 7: four amounts of matching records summed into fields.
int SaetzeSummieren(CKVI_Window* mask, const Args& a);
// Mode 14: time bills of a list to state 4 with a follow-up number.
int ZeitRechnungenUebernehmen(CKVI_Window* mask, const Args& a);

}  // namespace kvi::rechnung
