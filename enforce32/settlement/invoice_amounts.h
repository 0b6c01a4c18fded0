// What is left of a fee invoice that was offset against the client's money: the amount still
// open of its receivable (MAHN) at the VAT rate of the offset, and the fee amount of the invoice
// (HONO). Each is found by key, never by a scan of the table.
#pragma once

#include <cstdint>
#include <string_view>

class CKVI_Window;

namespace kvi::zv {

// The open amount of the invoice `rechnungsNr` (10 characters: seven digits, "/", the two-digit
// year) among its receivables of the rate `ustSatz` (hundredths of a percent); 0 when there is
// none. The fee amount goes into `gebuehr` when it is looked up and found (the caller sets it
// to 0 before): it is looked up when no receivable of another rate was met, or the rate is above
// 0. Missing tables, keys and records give 0 and leave `gebuehr` as it was; nothing is reported.
double RechnungsBetraegeLesen(CKVI_Window* mask, std::string_view rechnungsNr, uint16_t ustSatz,
                              double* gebuehr);

}  // namespace kvi::zv
