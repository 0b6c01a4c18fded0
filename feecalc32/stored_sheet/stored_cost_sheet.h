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

#include "common/frame.h"
#include "feecalc32/exports.h"

// KaViKorInDatei (exports.h): Item 0 is the mode:
//   0 save the list of the cost-sheet field in the sheet form (a sheet too long for 9 chunks or a
//     number that does not fit its 5 characters is refused and nothing is written; an empty list
//     writes nothing and deletes nothing, so a stored sheet stays whole; chunks are written
//     before surplus chunks are deleted, all in one transaction when the caller runs none)
//   1 load a sheet-form sheet into the list (the list changes only when the whole sheet was read)
//   3 save the list in the invoice form   4 append an invoice-form sheet to the list
//   5 delete the invoice-form sheet of one invoice
// Items: see the mode functions. Result: 0 when done (also when the cost-sheet field does not
// exist or mode 1 finds no stored sheet), 1000 after a reported failure or refusal.
