// Interest of an accident claim at the base rate under § 247 BGB plus a margin, by 30/360 and a
// yearly rate from the start day itself to the end day (§ 187 II BGB), on the shared interest
// engine (sheetcore/rate_interest.h): the period split at every change of the base rate, the
// change date bearing the new rate, each part brought to cents by the accident library's own
// AbrundDouble.
#pragma once

#include "sheetcore/interest/rate_interest.h"

class CKVI_Window;

namespace kvi::unfall {

// The series of the base rate among the DISKONT entries of ZVKONST; the only one read here.
inline constexpr const char* kBasiszinsReihe = "BRD";

// The interest from `start` to `end` on `principal` at the base rate plus `margin` percent. The
// last two arguments (rate period and day count) are not evaluated: always yearly, by 30/360.
// 0 after a failure it has shown (no rate file, no rate for the start, a record length of 0, a
// work buffer that could not be made: the box "Nicht genug Speicher fÜr Variable").
double DiskontZinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                            double principal, double margin, int period, int method);
// The same with the flags of the engine: whether a failure was shown, and whether the period
// reaches into a half-year the series does not hold (the call is then refused).
zins::Zinsergebnis BasiszinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                                      double principal, double margin);

}  // namespace kvi::unfall
