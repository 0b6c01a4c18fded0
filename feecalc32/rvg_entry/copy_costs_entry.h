// Copy costs under Nr. 7000 VV in the lawyer's cost sheet (KaViKorRVG modes 13, 19, 20): the
// copies counted by kind in the copy register (copy_register.h) written as disbursement
// positions, priced by the page rates with the threshold of 50 pages; the copy positions of an
// instance checked and removed before the copies are taken over again, with a warning when
// fewer copies are billed than before; and every line of a copy code removed from a sheet.
//
// A copy row carries the group code ("1a " .. "1df") at column 81 and the number of pages at
// 100-109 on every row of its position.
#pragma once

#include "common/mask_function.h"

namespace kvi {

// The price of `seiten` copies of one group when `vorher` pages of its colour class were counted
// before them: the first 50 pages of the class at 0,50 EUR (in colour 1,00 EUR), every further
// page at 0,15 EUR (0,30 EUR), to the cent.
double KopienPreis(long vorher, long seiten, bool farbig);

// Whether the RVG version of a matter (the digit of its instance header) prices copies in colour
// apart: from the version of 2013 ('3') on; the Nr. 7000 VV of 2004 ('1', '2', or no digit, which
// the 2004 tables take too) has one price for every page.
bool FarbPreisDerVersion(char rvgVersion);

int KopierkostenEintragen(CKVI_Window* mask, const Args& args);  // mode 13
int KopierZeilenPruefen(CKVI_Window* mask, const Args& args);    // mode 19
int KopierCodeEntfernen(CKVI_Window* mask, const Args& args);    // mode 20

}  // namespace kvi
