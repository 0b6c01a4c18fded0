// How an invoice to a client is taxed depends on where the client lives: the client behind a
// party link of a file, the client's nation code and VAT identification number, and whether that
// nation belongs to the European Union. Each answer is one read by exact key on a table that only
// the host writes (CMCATOAD, MAND2, PAMNATIO), through the record engine of the calling mask.
//
// "Not found" (status 4) is an ordinary answer: false, 0 or the empty text. Any other failure of
// the database (a damaged or missing table, a lock, an index or field the dictionary lacks) is
// shown with its status before the same answer is given, so that a client is never taxed as a
// third country without a word. A buffer that can not be allocated throws std::bad_alloc, which
// the guard of the calling export reports.
#pragma once

#include <cstddef>

#include "maskwin3/maskwin3.h"

namespace kvi {

// True when the PAMNATIO record of the nation code exists and its D_AMNA_EU begins with '1'.
// The code is taken as far as the key reaches (three characters), zero bytes behind it. After a
// failure of the database that has been shown (false too), `gescheitert` is set when given.
bool NationIstEU(CKVI_Window* mask, const char* nationCode, bool* gescheitert = nullptr);

// The client number (D_CMCTA_M2PA_AUTO) of the CMCATOAD link with the number `linkNumber`; 0 when
// there is no such link.
long BeteiligterMandantLesen(CKVI_Window* mask, long linkNumber);

// The whole nation code D_M2AUSK of the client (three characters, blanks kept) into `nationCode`
// (`size` bytes with the closing NUL; cut to fit); the empty text when the client is not found.
// False after a failure of the database that has been shown (the empty text too): a caller whose
// writes depend on the nation stops there.
bool MandantNationLesen(CKVI_Window* mask, long clientNumber, char* nationCode, std::size_t size);

// The VAT identification number D_M2VATNR of the client in the same way, with its trailing
// blanks (the caller removes them).
void MandantUStIdLesen(CKVI_Window* mask, long clientNumber, char* vatId, std::size_t size);

// True for the codes of a domestic (German) client: "   " and "D  ".
bool NationIstInland(const char* nationCode);

// Where an invoice to a client of a nation code is taxed.
enum class SteuerStatus {
  Inland,     // "   " or "D  ": a domestic client
  EU,         // a member nation of the European Union (NationIstEU)
  Drittland,  // every other code, the empty code of a client not found included
};
// `gescheitert` as for NationIstEU: a caller whose writes depend on the status stops there.
SteuerStatus SteuerStatusDerNation(CKVI_Window* mask, const char* nationCode,
                                   bool* gescheitert = nullptr);

}  // namespace kvi
