/*
 * Passes the postal code as text to the shared court look-up, with an error text that names it;
 * the return value is 0 whatever the look-up finds.
 */
#include "postcodes32/postcodes32.h"

#include <string>

#include "courtlookup/court_lookup.h"

extern "C" int KVI_StartGetMahnCourtFromNeuortPostalcode(CKVI_IsamKavi* database, int postalCode,
                                                         char* result) {
  const std::string plz = std::to_string(postalCode);
  kvi::AnswerCourtLookup("KVI_StartGetMahnCourtFromNeuortPostalcode", {plz}, database, result,
                         "Fehler: kein Mahngericht zur Postleitzahl " + plz);
  return 0;
}
