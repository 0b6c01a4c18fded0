// The interest engine: interest on a principal between two dates at a margin above a
// reference rate whose changes split the period, by the 30/360 method or by actual days. The
// claim line of the claim masks and the claims account compute their interest with it.
//
// The split at rate changes and the series are the shared engine's (sheetcore/rate_interest.h);
// enforce32 brings every part to cents with its own AbrundDouble.
#pragma once

#include "sheetcore/interest/rate_interest.h"

class CKVI_Window;

extern "C" {

// The interest from `start` to `end` on `principal` at the series' rate ("BRD" or "DUG", 3
// characters compared) plus `margin` (percent), per `period` (1 year, 2 month, 3 day; any other
// gives 0) and by `method` (1 30/360, any other actual days): the sum of the cent-rounded parts.
// 0 after a failure it has shown: a DISKONT record length of 0 (14249), no rate table
// ("DiskontDatei nicht vorhanden"), a start before the series' first entry or a series without
// entries ("DiskontSatz nicht vorhanden", both with the caption "ZINSBERECHNUNG").
double DiskontZinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                            double principal, double margin, int period, int method,
                            const char* series);

// The same, each part at least at `minimum` percent (a rate equal to the minimum stays).
double DiskontZinsMindestBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                                   double principal, double margin, double minimum, int period,
                                   int method, const char* series);
}

namespace kvi::zins {

// The request of an interest line of the claim masks by its kind's capital letter: Z and M on
// the base rate under § 247 BGB ("BRD"), D and G on that of the DÜG ("DUG"), M and G each part
// at least at `mindestsatz`; `periode` and `methode` are the masks' codes; each part brought to
// cents by the library's AbrundDouble. `starttag`: the start day counts (§ 187 II BGB), by
// either day count, at the start day's rate.
Zinsanfrage ZeilenAnfrage(char grossArt, unsigned short von, unsigned short bis, double kapital,
                          double satz, double mindestsatz, int periode, int methode, bool starttag);

}  // namespace kvi::zins
