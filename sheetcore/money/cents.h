// Amounts brought to whole cents. Negative amounts round like positive ones, halves away from
// zero, so that a credit note's VAT and shares are exactly the negatives of the invoice's.
#pragma once

namespace kvi {

// `wert` rounded to a whole number, halves away from zero: 2.5 gives 3, -2.5 gives -3.
double HalbWegVonNull(double wert);

// An amount given in hundredths of its unit (the amount × 100, or a VAT base × a rate in
// percent) brought to whole cents, halves away from zero. The product is first read as the
// decimal it stands for (noise of the binary arithmetic below 10^-6 cent goes), so that a base
// of 0.50 that the additions left a hair below still gives 0.10 VAT at 19 percent.
double CentAusHundertsteln(double hundertfach);

// The amount cut to cents towards zero, as a deduction takes over an amount of a list: 123.459
// gives 123.45. An amount that is whole cents keeps them (0.29, whose nearest double lies just
// below, stays 0.29): noise below a millionth of a cent does not count.
double AufCentAbschneiden(double betrag);

}  // namespace kvi
