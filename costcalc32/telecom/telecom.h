// KaViKosTelefon: the charges for telecommunication services of a notarial file put into the
// KostO cost sheet as a disbursement of §§ 137, 152 II 2 KostO, the records an invoice has
// billed (single costs and fees, journal entries, taxable disbursements) marked billed, and
// every line of a list selected.
//
// Item 0 of the arguments is the sub-function. Field items belong to the calling mask unless a
// sub-function says "parent" (the cost mask that opened it, level -1).
#pragma once

#include "common/call.h"

namespace kvi::kosto_telefon {

constexpr int kE = 0;   // the calling mask
constexpr int kP = -1;  // its parent: the cost mask

// telecom_item.cpp
int TelekommunikationEinfuegen(const Aufruf& a);  // 0
int AlleAuswaehlen(const Aufruf& a);              // 4
// KaViKosTelefonGNOTKG
int TelekommunikationGNotKG(const Aufruf& a);  // 0

// billed_records.cpp
int EinzelkostenMarkieren(const Aufruf& a);       // 1
int JournalOderSteuerMarkieren(const Aufruf& a);  // 2

}  // namespace kvi::kosto_telefon
