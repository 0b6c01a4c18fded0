// What is left of a fee invoice that was offset against the client's money: the amount still
// open of its receivable (MAHN) at the VAT rate of the offset, and the fee amount of the invoice
// (HONO). Each is found by key, never by a scan of the table.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class CKVI_Window;

namespace kvi::zv {

// The open amount of the invoice `rechnungsNr` (10 characters: seven digits, "/", the two-digit
// year) among its receivables of the rate `ustSatz` (hundredths of a percent); 0 when there is
// none. The fee amount goes into `gebuehr` when it is looked up and found (the caller sets it
// to 0 before): it is looked up when no receivable of another rate was met, or the rate is above
// 0. Missing tables, keys and records give 0 and leave `gebuehr` as it was; nothing is reported.
double RechnungsBetraegeLesen(CKVI_Window* mask, std::string_view rechnungsNr, uint16_t ustSatz,
                              double* gebuehr);

// The offset invoices of one settlement: what a letter asks of the client stands in it once.
// Each receivable of an invoice (the invoice at one VAT rate) gives its open amount once and
// each invoice its fee amount once, however many entries offset it and in whatever order (an
// entry of another invoice between them included).
class VerrechneteRechnungen {
 public:
  struct Betraege {
    double offen = 0;    // the open amount; 0 where the settlement counted it before
    double gebuehr = 0;  // the fee amount; 0 where the settlement counted it before
  };
  // The amounts of the invoice `rechnungsNr` at the rate `ustSatz`, as RechnungsBetraegeLesen
  // finds them, that this settlement has not counted yet.
  Betraege Lesen(CKVI_Window* mask, std::string_view rechnungsNr, uint16_t ustSatz);

 private:
  std::set<std::pair<std::string, uint16_t>> forderungen_;  // invoice number and rate
  std::set<std::string> gebuehren_;                         // invoice numbers
};

}  // namespace kvi::zv
