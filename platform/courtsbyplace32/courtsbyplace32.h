// courtsbyplace32, the ordinary-court library of the court look-up (courtlookup/court_lookup.h).
#pragma once

struct HWND__;
class CKVI_IsamKavi;

extern "C" {
// The court of a kind (1 local court, 2 regional court, 7 social court) competent for a postal
// code, into `result`.
int KVI_StartGetCourtFromPostalCode(HWND__* owner, CKVI_IsamKavi* database, char* result,
                                    int postalCode, int courtKind);

using KVI_StartGetCourtFromPostalCodeFunction = int (*)(HWND__*, CKVI_IsamKavi*, char*, int, int);
}
