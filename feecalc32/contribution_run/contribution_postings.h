// The postings of one member of the Torbel association's contribution run: the member's yearly
// contribution booked into the office's bookkeeping. An invoice number is drawn, two postings
// of the file's account written (the member's receivable and its transfer to the BGA share), a
// receivable for the dunning, a revenue entry of the fee book and two lines of the month's
// journal.
//
// Which tables are written comes from the posting argument list that the run's mask passes: its
// item 2 is the journal folder prefix, items 3 to 29 nine table triples (table, record
// definition, key number) worked in their order, item 30 the field of the posting date, items 31
// and 32 the fields of two account texts, item 33 the field of the follow-up date. A triple is
// recognised by its table name (REFRAE with "RERA" or "RAE", RECHNGNR, BUCHSY, MAND4, MAND3,
// MAHN, HONO, GRUNDB); a triple of another name does nothing. The tables that give the cost
// centre, the invoice number, the posting status and the receivable account come before those
// that use them, the account postings before the journal.
//
// Every record written is blank with its number fields zero before its fields are set by name.
// The writes of a member belong to the run's transaction: the run undoes all of them after a
// failure.
#pragma once

#include <cstdint>

#include "maskwin3/maskwin3.h"

// Books one member: `buchungsListe` the posting argument list, `aktenzeichen` the file
// reference, `endsumme` the member's contribution, `bgaAnteil` its BGA share, `mandant` the
// client number, `akte` the file number, `kennung` the client's code in the bookkeeping,
// `kurzname` the client's short name, `referat` and `anwalt` the file's department and lawyer.
// Returns 0 when every triple was worked, -1 after a failure that it has reported.
int TorbelBuchen(CKVI_Window* mask, const char* buchungsListe, const char* aktenzeichen,
                 double endsumme, double bgaAnteil, int32_t mandant, int32_t akte,
                 const char* kennung, const char* kurzname, const char* referat,
                 const char* anwalt);
