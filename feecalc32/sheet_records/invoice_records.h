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

#include "common/frame.h"

namespace kvi::rechnung {

// Mode 1: the run of K record numbers from the number V on leaves the array (only elements that
// exist; V missing or K below 1 removes nothing); the count field gets what remains, the array
// field the new array (0 when empty), and the old array is released.
int NummernEntfernen(CKVI_Window* mask, const Args& a);
// Mode 2: for each line of the invoice list a balance record of type 1 whose amount is the base
// entry of its group less the part entries; all lines or none (a failed insert: 21004, 1000).
int SaldenAnlegen(CKVI_Window* mask, const Args& a);
// Mode 3: each record of the array whose mark field is blank gets the invoice number and a link
// record, the two together or neither.
int RechnungMarkieren(CKVI_Window* mask, const Args& a);
// Mode 5: the A record that matches a line moves to table C (its copy is inserted before the
// original goes) after its number was written into the B record of the line.
int SaetzeVerschieben(CKVI_Window* mask, const Args& a);
// Mode 7: the four amounts of the first matching record of each line are added to four fields.
int SaetzeSummieren(CKVI_Window* mask, const Args& a);
// Mode 14: every time bill of the list gets state 4 and the follow-up number (UpdateFile mode 12).
int ZeitRechnungenUebernehmen(CKVI_Window* mask, const Args& a);

}  // namespace kvi::rechnung
