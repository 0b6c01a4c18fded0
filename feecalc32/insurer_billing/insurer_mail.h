// The mailing of a stored insurer invoice (KaViKorProvider, eConsultSend): the invoice document
// converted to PDF, a mail to the insurer in the office's outgoing post box with the mail body
// and the PDF as attachments, its journal entry and job relation, the body in the mail-body
// store, and a history document of the mail. Everything of one mailing is written in the
// transaction of the call; a failure is shown, the transaction aborted and the files put into
// the outgoing folder removed again.
#pragma once

#include "common/mask_function.h"

namespace kvi::versicherer {

// KaViKorProvider mode 0 (modes.cpp).
int VersandAnstossen(CKVI_Window* mask, const Args& a);

}  // namespace kvi::versicherer
