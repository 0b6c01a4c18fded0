// dunningcourts32, the dunning-court library of the court look-up (courtlookup/court_lookup.h).
#pragma once

struct HWND__;
class CKVI_IsamKavi;

extern "C" {
// The dunning court of a postal code for a party of a role ("a" applicant, "p" opponent), into
// `result`.
int KVI_StartGetSpezialMahnFromPostalCode(HWND__* owner, CKVI_IsamKavi* database, char* result,
                                          int postalCode, const char* role);
// The dunning-court data of the court whose record text `buffer` holds, for a claim of that
// catalogue and value; the answer replaces the text in `buffer`.
int KVI_StartGetMGVFromAg(HWND__* owner, CKVI_IsamKavi* database, const char* catalogue, int value,
                          const char* postalCode, int flag, char* buffer);

using KVI_StartGetSpezialMahnFromPostalCodeFunction = int (*)(HWND__*, CKVI_IsamKavi*, char*, int,
                                                              const char*);
using KVI_StartGetMGVFromAgFunction = int (*)(HWND__*, CKVI_IsamKavi*, const char*, int,
                                              const char*, int, char*);
}
