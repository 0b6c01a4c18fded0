// The document history around a mail to an insurer: the history entry and document head of the
// invoice document, and the history document that keeps the mail's text with the list of the
// documents attached to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/mask_function.h"

namespace kvi {

// The number of the history entry of an account (HISTORY, first entry at or after the account
// by I_HI_ACC_AUTO_DT). For any account but "~~~~~~~~~~" the entry found counts when its account
// is that account, whatever its file; for "~~~~~~~~~~" the entries are walked from there as long
// as they belong to file `akte`, and the first of the account counts. 0 when none counts.
int32_t HistorieSuchen(CKVI_Window* mask, const std::string& konto, int32_t akte);

// The number of the document head of history entry `historie` (DOCHEAD by I_DH_HISTO), or 0.
int32_t DokumentKopfSuchen(CKVI_Window* mask, int32_t historie);

// Appends to the history copy `pfad` of a mail body the list of the documents attached to the
// mail (the relations that the journal block carries at its start, when one of them has a
// document head and is not the mail body itself) or, without such, the note that the document
// of the mail text was attached; then stores the copy as a history document of kind 13 of the
// file and address of the journal block, titled with the mail text. `historie` comes back as the
// new history number and `kopf` as its document head; both stay (`kopf` 0) when the copy could
// not be appended or stored, which is shown. Returns the history number.
int32_t DokumentListeAnhaengen(CKVI_Window* mask, const std::vector<char>& journal,
                               const std::string& pfad, int32_t& kopf, int32_t& historie,
                               const std::string& mailText);

}  // namespace kvi
