// Participant proposal records (KaViKosVorschlag): for a proposal number chosen by the host, one
// record per participant of an invoice with the participant's number and the invoice number, in
// the table that the argument string names. Each sub-function writes or deletes its records as
// one unit of work.
//
// Proposal record: 0 a 32-bit 0 on insert (the table's own number), 4 the proposal number, 8
// the participant, 12 the invoice number (10 characters).
#pragma once

#include "common/mask_function.h"

namespace kvi::vorschlag {

// Sub-function 0: records from the list of participants that an integer field carries.
int AusListe(CKVI_Window* mask, const Args& args);
// Sub-function 1: records copied from the fee assignments (HONOZUGS) of another number.
int AusZuordnungen(CKVI_Window* mask, const Args& args);
// Sub-function 2: the records of a proposal number deleted.
int Loeschen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::vorschlag
