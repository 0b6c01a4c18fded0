// postcodes32, the postal-code library of the court look-up (courtlookup/court_lookup.h).
#pragma once

class CKVI_IsamKavi;

extern "C" {
// The dunning court of a postal code for a claim of catalogue 90, into `result`.
int KVI_StartGetMahnCourtFromNeuortPostalcode(CKVI_IsamKavi* database, int postalCode,
                                              char* result);

using KVI_StartGetMahnCourtFromNeuortPostalcodeFunction = int (*)(CKVI_IsamKavi*, int, char*);
}
