// Day counts of interest and the calendar steps around them, on day numbers (KVI_Datum: 0 is
// 01.01.1900, 65535 no date). They hold no state of the library, so that every deliverable that
// computes interest can count its days with them.
#pragma once

extern "C" {

// Interest days by the German commercial 30/360 method (a year of twelve months of 30 days):
// a 31st at either end counts as the 30th, February ends where it ends, and the days are
// 360 × (Y2 − Y1) + 30 × (M2 − M1) + (D2 − D1), 0 when that is negative or a date is missing.
// So 31.01. to 01.02. is 1 day, 30.01. to 31.01. none, 28.02. to 01.03. 3 days, and a whole
// quarter from its first day to its last 89 days (90 with the start day).
int ZinsTage360(unsigned short start, unsigned short end);

// Interest by actual days at a fixed rate: principal × rate × 0.01 × k × days / year length,
// the days gathered per calendar year and priced over that year's 365 or 366 days; k is 1 for a
// yearly rate (period 1), 12 for a monthly rate (2) and the year's length for a daily rate (3),
// any other period 0. No start date, and an end before the start, give 0. Not rounded.
double ZinsTaggenau(unsigned short start, unsigned short end, double principal, double rate,
                    int period);

// The next and the previous calendar day, in place.
void NaechsterTag(unsigned short* day);
void VorigerTag(unsigned short* day);

// 1 when the person born on that day is a minor today (by the clock), else 0; on the 18th
// birthday the person comes of age. No birth date (0 or 65535) counts as a minor.
int IstMinderjaehrig(unsigned short birth);
}

namespace kvi::zins {

// Day, month and four-digit year of a day number; all 0 for no date.
struct Datum {
  int tag = 0;
  int monat = 0;
  int jahr = 0;
};
Datum Zerlegen(unsigned short day);

// The 30/360 days from `start` to `end` with the start day itself counted (§ 187 II BGB): one
// day more than ZinsTage360, where the end is not before the start; else 0. The day before a
// 1 March has no 30/360 index of its own (there is no 30 February), so the count can not come
// from a start moved back.
int ZinsTage360MitStarttag(unsigned short start, unsigned short end);

// The 30/360 interest of one part: principal × rate × 0.01 × k × days × (1/360), k 1, 12 or 360
// by the period (any other period 0), formed in extended precision.
long double Zins360(double principal, double rate, int period, int days);

}  // namespace kvi::zins
