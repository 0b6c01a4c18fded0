// Amounts brought to whole cents. Every cent rounding of the libraries rounds once, half away
// from zero, on the decimal value of the amount (the figure DoubleToString shows), so that a
// figure and its text never differ by a cent; negative amounts round like positive ones, so that
// a credit note's VAT and shares are exactly the negatives of the invoice's.
#pragma once

#include <cstdint>

namespace kvi {

// `wert` rounded to a whole number, halves away from zero: 2.5 gives 3, -2.5 gives -3. For
// counts and factors; an amount goes to cents through the functions below.
double HalbWegVonNull(double wert);

// The amount in whole cents, rounded once on its decimal value (RoundCents): 1.005 gives 101,
// -0.125 gives -13. The amount lies within the largest amount of the system.
int64_t CentZahl(double betrag);

// An amount given in hundredths of its unit (the amount × 100, or a VAT base × a rate in
// percent) brought to whole cents, halves away from zero. The product is first read as the
// decimal it stands for (noise of the binary arithmetic below 10^-6 cent goes), so that a base
// of 0.50 that the additions left a hair below still gives 0.10 VAT at 19 percent, and 1.005 ×
// 100 gives 101 cents.
double GanzeCent(double hundertfach);
// The same cut towards zero: 12345.9 hundredths give 12345 cents, 28.999999999999996 (0.29 ×
// 100) gives 29.
double GanzeCentAbgeschnitten(double hundertfach);

// GanzeCent as an amount: 807.5 (42.50 × 19) gives 8.08.
double CentAusHundertsteln(double hundertfach);

// The amount cut to cents towards zero, as a deduction takes over an amount of a list: 123.459
// gives 123.45. An amount that is whole cents keeps them (0.29, whose nearest double lies just
// below, stays 0.29): noise below a millionth of a cent does not count.
double AufCentAbschneiden(double betrag);

}  // namespace kvi
