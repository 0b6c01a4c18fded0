// The letter postage of the national mail carrier by the day it holds, in the three tiers of a
// mailing: the standard letter, the large letter and the maxi letter.
#pragma once

#include <optional>

namespace kvi {

enum class Briefart { kStandardbrief, kGrossbrief, kMaxibrief };

// The tier's name in the genitive, as a message names it ("Großbriefs").
const char* BriefartName(Briefart art);

// The postage of a letter of tier `art` on day `tag` (a day number), in DM when `dm`, else in EUR;
// none where the tariff of that tier on that day is not held. Held are the DM tariffs up to
// 31.12.2001 (1,00 / 2,00 / 3,00 DM, from 01.09.1997 1,10 / 2,20 / 3,00 DM) and the standard
// letter in EUR from 01.01.2002 to 31.12.2026 (0,56; from 2003 0,55; 2013 0,58; 2014 0,60; 2015
// 0,62; 2016 0,70; 01.07.2019 0,80; 2022 0,85; 2025 0,95). A tariff of the other currency is
// converted with Betrag_DM (1,10 DM are 0,56 EUR). The larger tiers in EUR and every day from
// 01.01.2027 on are not held.
std::optional<double> Porto(Briefart art, unsigned short tag, bool dm);

}  // namespace kvi
