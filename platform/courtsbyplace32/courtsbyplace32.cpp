/*
 * Turns the numeric postal code and court kind into text and leaves the answer to
 * AnswerCourtLookup, with an error text as the fallback.
 */
#include "courtsbyplace32/courtsbyplace32.h"

#include <string>

#include "courtlookup/court_lookup.h"

extern "C" int KVI_StartGetCourtFromPostalCode(HWND__*, CKVI_IsamKavi* database, char* result,
                                               int postalCode, int courtKind) {
  const std::string plz = std::to_string(postalCode);
  kvi::AnswerCourtLookup("KVI_StartGetCourtFromPostalCode", {plz, std::to_string(courtKind)},
                         database, result, "Fehler: kein Gericht zur Postleitzahl " + plz);
  // The return value is 0 even for an error text, so the outcome has to be read from `result`.
  return 0;
}
