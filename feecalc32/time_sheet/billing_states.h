// The life of a time bill in the billing masks: the record numbers of listed entries gathered
// into an array carried in an integer field, the creation of a time bill from selected entries,
// billing with an invoice number, taking billing back and the work states of bills and entries.
#pragma once

#include "common/mask_function.h"

namespace kvi {

int AbrechnungsStatus(CKVI_Window* mask, const Args& args);
int EintragsNummernSammeln(CKVI_Window* mask, const Args& args);

}  // namespace kvi
