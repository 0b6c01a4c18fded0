// The bookkeeping account for taxable disbursements at a VAT rate, which the lawyer's sheet, the
// cancellation and the notary's sheet operations post such disbursements to.
#pragma once

#include <cstddef>

#include "maskwin3/maskwin3.h"

namespace kvi {

// The account for taxable expenses at VAT rate `rate`, from the bookkeeping database: the
// account of the rate in "STPFLEK" (key: the rate as a 5-character text, " 7,00", "19,00"),
// else the account of the parameter record "BUEINSTE95" of "BUPARA". `account` receives the
// whole field and a terminating zero only when an account was found, cut to `size` - 1
// characters (nothing with a size of 0). Returns the status of the last read, 0 when an account
// was found.
int AuslagenKontoLesen(CKVI_Window* mask, double rate, char* account, std::size_t size);

// The account for taxable expenses at the VAT rate of the double field `rateField` into the text
// field `accountField` (both of the calling mask), without the blanks behind it. Where the
// bookkeeping has none, the box "Bitte legen Sie in der Buchhaltung unter ... das Eingangskonto
// für die steuerpflichtigen Auslagen an." (caption "Fehler", OK) asks for it to be set up, the
// field keeps its text and the call is refused. Returns kDone, or kFailed after the box.
int AuslagenKontoInFeld(CKVI_Window* mask, int rateField, int accountField);

}  // namespace kvi
