// Invoice numbers of the invoice masks and their links (exports.h):
// - KaViKorRechNr: item 0 the mode (modes.cpp). The number that the host's counter placed in a
//   mask field becomes the office's invoice number (RechnungsNummer, "0001234/05") and its
//   number line (the invoice number, 8 blanks and the date "14.03.2005"); a linked number is read
//   from a record; the first invoice-number link is written.
// - KaViKorWriteFirstRnr(mask, skip, kind, invoiceNumber, value1, value2): with skip 0 inserts
//   the first record of an invoice-number link into RNRLINK (kind character at 4, invoice number
//   at 5, the two values at 15 and 19, every other byte blank) and returns the link number that
//   the database gave it; 0 when nothing was written. A link of the same kind and invoice number
//   that stands already is not written again: its number is the answer.
// - KaViKorHoleRechnungNummer: items 0 table, 1 record definition, 2 key number, 3 field number
//   of the marker (at most 11 characters), 4 field number of the invoice number (at most 4
//   bytes), 5 integer field holding the invoice number. The record marked "||||||||" receives the
//   number, every other record of the table is deleted, all in one transaction.
// - KaViKorDelReBuch: items 0 invoice book, 1 its record definition, 2 its key number (in date
//   order), 3 field number of the day number (at most 2 bytes), 4 field number of the link to the
//   file (at most 4 bytes), 5 file table, 6 its record definition, 7 its key number, 8 date field
//   of the limit, 9 field that shows the invoice number, 10 field that shows the file reference.
//   Deletes the invoice book's records up to the limit date, showing each.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/mask_function.h"

namespace kvi::rechnungsnummer {

// The modes of KaViKorRechNr.
int NummerMitZeile(CKVI_Window* mask, const Args& args);      // 0: number line, marker 'N'
int NummerUndZeile(CKVI_Window* mask, const Args& args);      // 1: number line, always
int NummerInZweiFelder(CKVI_Window* mask, const Args& args);  // 2: the number, marker 'N'
int VerknuepfteNummer(CKVI_Window* mask, const Args& args);   // 3: a linked number
int NummerAusJahr(CKVI_Window* mask, const Args& args);       // 5: number and year field
int Kurzform(CKVI_Window* mask, const Args& args);            // 6: "42/05" and blanks
int ErsteVerknuepfung(CKVI_Window* mask, const Args& args);   // 7: the first link

// Inserts the first record of an invoice-number link; the link number the database gave it, or
// 0 after message 21004 "RNRLINK". An invoice number shorter than 10 characters is
// blank-filled. The link of a kind and a (not blank) invoice number that stands already is
// found in the unit of work of the insert and its number returned instead.
int32_t VerknuepfungSchreiben(CKVI_Window* mask, char art, std::string_view rechnungsNummer,
                              int32_t wert1, int32_t wert2);

}  // namespace kvi::rechnungsnummer
