// The fee eras of the dunning and enforcement costs: the reference date of a call and the fee
// tables, minimum fees and VAT rates that apply on it.
//
// The reference date is today (by the clock), raised to 1 January 2002 in an office whose books
// are in EUR. The DM lawyer tables apply from 1 July 1994 (court fees from 1 January 1995) to
// 31 December 2001, the EUR tables to the day before the 2013 reform date (KVI_GetKostRMoGDate),
// the 2013 tables to 31 December 2020, the 2021 tables to 31 May 2025, the 2025 tables
// (KostBRÄG 2025) from 1 June 2025. BRAGO rates are tenths of the full fee before 1 July 2004,
// RVG rates factors from then on.
#pragma once

class CKVI_Window;

namespace kvi::zv {

// The boundaries as day numbers; "before" means strictly smaller.
struct Stichtage {
  unsigned short juli1994;
  unsigned short januar1995;
  unsigned short januar2002;  // EUR from this day
  unsigned short juli2004;    // RVG from this day
  unsigned short juli2006;
  unsigned short januar2007;  // VAT 19 %
  unsigned short reform;      // 2013 cost-law reform
  unsigned short juli2020;    // VAT 16 % to the end of 2020
  unsigned short januar2021;
  unsigned short juni2025;  // KostBRÄG 2025: the RVG and GKG tables of 2025
  unsigned short juni2004;  // 30 June 2004, the day a fee law of "BRAGO" moves a date to
};
Stichtage StichtageDerMaske(CKVI_Window* mask);

// Today by the clock, raised to 1 January 2002 in an EUR office.
unsigned short Bezugsdatum(const Stichtage& tage);
// A date from a mask raised the same way in an EUR office.
unsigned short InEuroBuechern(unsigned short day, const Stichtage& tage);

// The lawyer's full fee of a value by the date: 0 before 1 July 1994, then the DM, EUR, 2013,
// 2021 and 2025 tables of the fee library.
double AnwaltsVollgebuehr(double value, unsigned short date, const Stichtage& tage);
// The collection fee of an amount paid out: in DM before 1 January 2002, else in EUR.
double Hebegebuehr(double amount, unsigned short date, const Stichtage& tage);

}  // namespace kvi::zv
