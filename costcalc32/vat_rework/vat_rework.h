// KaViKosUSTG: what the host needs when it reworks a stored KostO cost sheet around a change of
// the VAT rate: the sheet reduced to what is still owed under the old rate (its value and fee
// lines removed, or everything but the court and outside costs and the totals), each instance
// that lost lines recalculated; whether the sheet has a VAT line; and the document-history
// entries of the documents the rework replaces, collected over several calls and then deleted
// together.
//
// Item 0 of the arguments is the sub-function. Every field item names a field of the calling
// mask unless a sub-function says otherwise.
#pragma once

#include <cstdint>

#include "common/call.h"
#include "officecore3/carried.h"

namespace kvi::kosto_ustg {

constexpr int kE = 0;   // the calling mask
constexpr int kP = -1;  // its parent

// The record block of the document the host has open, as the host hands it over in an integer
// field: its bytes, the 32-bit number of the document's history entry at offset 52.
using DokumentSatz = CarriedArray<char>;
constexpr int kHistorienNummer = 52;

// sheet_reduction.cpp
int BlattReduzieren(const Aufruf& a);     // 0
int MwstZeileVorhanden(const Aufruf& a);  // 10

// history_cleanup.cpp
int HistorieAufraeumen(const Aufruf& a);  // 1

}  // namespace kvi::kosto_ustg
