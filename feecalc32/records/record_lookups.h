// Small record look-ups that the billing functions of the fee library share: the left trim of a
// text, the century of a two-digit year and the invoice number with a four-digit year, the link
// between a file, a client and a party, and a file's insurer and claim numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/gate_refusal.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/sheet_line/blanks.h"

namespace kvi {

// The longest key of a table (the key buffer of a record operation holds it and a NUL).
constexpr std::size_t kLaengsterSchluessel = 255;

// A zeroed key buffer of the longest key that begins with the given 32-bit numbers, as the keys
// over record numbers begin (a number beyond the longest key is left out).
std::vector<char> NummernSchluessel(std::initializer_list<uint32_t> nummern);

// A text field of a record object without its trailing blanks (Strip).
std::string TextFeld(CKVI_ClassBase& satz, const char* feld);

// `jahr` holds four characters whose third and fourth are a two-digit year; its first two
// become "19" when that year lies above the office's pivot (office value D_OF_SO_JAHR minus
// 2000, 50 when that is negative), else "20". Nothing else changes. A year that is not two
// digits ("ab", "2 ") is refused and `jahr` stays as it was.
[[nodiscard]] Einwand JahrhundertBestimmen(char* jahr, CKVI_IsamKavi* database);

// The invoice number "0001234/07" in its long form "0001234/2007": the first eight characters
// of `kurz` and the four-digit year go into the first 12 characters of `lang`. No NUL is
// written: the caller's buffer holds one behind the 12 characters.
void RechNr2000Bilden(const char* kurz, char* lang, CKVI_IsamKavi* database);

// The link of a file to a client (CMCATOAD, index I_CMCTA_AZ_M2_VIEW, first link at or after
// file, client, party). With a party number: the link's own number when file, client and party
// all match. Without (0): the linked party of the file's client link, or the client number
// itself when the link names no party. 0 when there is no such link. A read of the link that
// fails otherwise than by finding none (a damaged table) is shown with its status, answers 0 too
// and sets `gescheitert` when given.
uint32_t AdressVerknuepfungSuchen(CKVI_Window* mask, uint32_t akte, uint32_t mandant,
                                  uint32_t beteiligter, bool* gescheitert = nullptr);

// Reads a file's insurer link (CMTOGDV, the links of file `akte`): the link numbered
// `verknuepfung` when it belongs to insurer `versicherer` (or names no insurer), else the first
// link of the file to that insurer; never a link of another insurer. It gives insurer number,
// claim number and link number. When the claim number is still empty, the file's accident record
// (UNFALLS1) gives it if its insurer is `versicherer`. The texts are written cut to their buffer
// sizes
// (`schadenGroesse`, `versichererGroesse` bytes with the NUL) and without trailing blanks;
// `schaden` must hold a text on entry (callers pass an empty one) and is replaced only when a
// claim number is found; `versichererText` may be null. Returns the status of the last read,
// 0 when found.
int VersichererSchadenLesen(CKVI_Window* mask, uint32_t akte, uint32_t verknuepfung,
                            uint32_t versicherer, char* schaden, std::size_t schadenGroesse,
                            uint32_t* verknuepfungAus, char* versichererText,
                            std::size_t versichererGroesse);

}  // namespace kvi
