// The stored cost sheet (KostenBlattAblage): the lines of the cost-sheet list stored as chunk
// records of a table that the caller names, and loaded back.
//
// Sheet form (modes 0 and 1): key = the 32-bit sheet number and one ASCII chunk digit ('1' the
// first chunk); byte 5 of chunk 1 holds the number of chunks as one digit; tables other than
// "KONO" and "KORE_ST" carry two numbers as 5-character texts at 6 and 11 in every chunk,
// "KORE_ST" two doubles (D_AUSL_P_ST, D_AUSL_B_ST). The lines field holds L = its length / 150
// lines of 150 characters; a sheet of n lines takes n / L chunks, rounded up, at most 9.
//
// Invoice form (modes 3 to 5): fields ending in _AV found by name; key = the invoice number
// (11 characters), a 32-bit number and the chunk digit.
#pragma once

#include "common/mask_function.h"

namespace kvi {

// The modes of KaViKorInDatei (stored_sheet/modes.cpp). Each returns 0 when done (also when the
// cost-sheet field does not exist), 1000 after a reported failure or refusal.
int BlattSpeichern(CKVI_Window* mask, const Args& a);     // 0 save in the sheet form
int BlattLaden(CKVI_Window* mask, const Args& a);         // 1 load the sheet form
int RechnungSpeichern(CKVI_Window* mask, const Args& a);  // 3 save in the invoice form
int RechnungLaden(CKVI_Window* mask, const Args& a);      // 4 append the invoice form
int RechnungLoeschen(CKVI_Window* mask, const Args& a);   // 5 delete the invoice form

}  // namespace kvi
