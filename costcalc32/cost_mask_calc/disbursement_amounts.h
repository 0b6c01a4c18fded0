// Disbursements of the notary's entry masks before they become positions of the cost sheet:
// copies, stored files and certified copies with their price, fees per item of the GNotKG,
// travel costs, absence money and other disbursements; and the text builder that writes one to
// three text rows for them, from the user's templates or in the default wording with the legal
// citation (KaViKosBerechnung sub-function 0 under the KostO, KaViKosBerechnungGNOTKG under the
// GNotKG).
//
// Kinds (item 1): "COPY", "COPY1", "COPY2" copies (§ 136 I 1, § 136 I 2, § 152 I 1 KostO; any
// other kind beginning "COPY" but not "COPYG" as "COPY"), "COPY3" stored files (§ 136 III
// KostO), a kind beginning "55" certified copies (§ 55 KostO), "FAHRT", "REISE" travel costs and
// absence money (KostO); "COPYG1" to "COPYG4" copies Nr. 32000, 32001, stored files Nr. 32002,
// copies Nr. 32003 KV, "25102", "25200", "26002" fees per item (by their first five characters),
// "FAHRTG", "32007", "REISEG", "32009" travel costs Nr. 32006, 32007, absence money Nr. 32008,
// other disbursements Nr. 32009 KV (GNotKG); "FAHRTS" a travel kind without default text.
//
// Template rows: the placeholders stand for
//   #1  the date of a travel kind, else the count
//   #2  the share of a travel kind, else the count
//   #3  the number of the field of item 12 with two decimals ("0,30")
//   #4  the text of the field of item 13 (up to 3 characters)
//   #5  the share "numerator/denominator"
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi::kostenmaske {

// Travel kinds: those beginning "REISE" or "FAHRT", and "32007" and "32009".
bool IstReiseArt(const std::string& art);

// The price of `n` copies under the KostO, `m` pages billed before: the first 50 × `saetze`
// pages of the count at 1,00 and 0,30 on a DM sheet or with a DM table (`dmPreise`), else at
// 0,50 and 0,15.
double KopienKostO(long n, long m, bool dmPreise, long saetze);
// Certified copies: 0,50 a page, at least 10,00.
double BeglaubigungenKostO(long n);
// The amount of a GNotKG kind for `n` copies, files or items (`m` pages billed before), with or
// without colour; 0 for a kind that has none.
double BetragGNotKG(const std::string& art, long n, long m, bool farbe);

// Writes the text rows of a disbursement of kind `art` into the output fields of items
// `ersteVorlage` + 3 to + 5, from the template fields of items `ersteVorlage` to + 2, or in the
// default wording of the kind when the first template is empty. `tag` is the day of a travel
// kind (KVI_NO_DATE: none), `anzahl` the pages, files, items or kilometres. Returns 0.
int AuslagenTextNotar(CKVI_Window* mask, const Args& args, const std::string& art, int ersteVorlage,
                      unsigned short tag, long anzahl, long zaehler, long nenner);

// KaViKosBerechnung sub-function 0 and KaViKosBerechnungGNOTKG sub-function 0
// (cost_mask_calc/modes.cpp).
int AuslagenKostO(CKVI_Window* mask, const Args& args);
int AuslagenGNotKG(CKVI_Window* mask, const Args& args);

}  // namespace kvi::kostenmaske
