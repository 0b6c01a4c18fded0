// The interest text of a court form from the interest entries of a file's claims account
// (KaViZvZinsSuchen). Mode "ALTMB" (the dunning application) also completes the claim
// designation with the remaining claim, fees, interest arrears and the cheque commission, and
// writes what does not fit the form (the applicant supplement, the continued claim designation,
// the long interest text) into the supplementary attachment file (".ANA"). Modes "PFUEB" and
// "PFUEB " (the garnishment order) build the interest text, "PFUEB " with today as the start of
// every period, and put a long interest text into the ".ANA" file as well.
#pragma once

#include "common/mask_function.h"

namespace kvi::zv::zinstext {

enum class Modus { Pfueb, PfuebHeute, Altmb };

// Items: 0 account-number field (integer), 1 claims-account code field, 2 additional-text field,
// 3 field that receives the interest text, 4 the mode text. "PFUEB": 5 and 6 the fields that
// carry the claim-balance and the interest block, 7 optional form-currency field, 8 and 9 the
// office file-number field and the name part of the ".ANA" file, needed only for a text that
// does not fit the field. "ALTMB": 5 office file-number field, 6 name part of the ".ANA" file,
// 7 applicant supplement, 8 claim designation, 9 remaining claim, 10 and 11 the block fields,
// 12 optional form currency, 13 optional payment kind ("SCHECK"), 14 optional cheque amount,
// 15 optional field that receives the cheque commission.
int ZinsTextBilden(CKVI_Window* mask, const Args& args, Modus modus);

}  // namespace kvi::zv::zinstext
