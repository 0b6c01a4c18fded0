// KaViKosHaftung: the liability list of a deed's participants as a table of the host's document.
//
// Items of both sub-functions: 1-3 layout table, record definition and key number; 4-6 the field
// numbers of its three column widths (doubles), 7-9 of its three column formats; 10-12
// participant table, record definition and key number (the key a 32-bit record number); 13 the
// field number of the participant's text that keys the name record; 14 and 15 the field numbers
// of the second and the first name part and 19 of the salutation, in the name record; 16-18 name
// table, record definition and key number; 20 integer field N, the number of participants; 21
// integer field carrying the participants' record numbers. The layout record is read under the
// key of its record definition's kind; without it the table has no column commands. A missing
// participant or name record gives a row with an empty name.
#pragma once

#include "common/call.h"

namespace kvi::haftung {

int ErsterBeteiligter(const Aufruf& a);  // 0
int Anteile(const Aufruf& a);            // 1

}  // namespace kvi::haftung
