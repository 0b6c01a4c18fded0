// VAT and net amounts under a VAT rate.
#pragma once

// The net amount of a gross amount at a VAT rate in percent, rounded to cents, halves away
// from zero. Only the whole percent counts for the divisor (7.5 percent divides by 107).
double NettoAusBrutto(double brutto, double mwstSatz);

namespace kvi {

// The VAT of `basis` at `satz` percent, in cents, halves away from zero (CentAusHundertsteln):
// the VAT of a credit note is exactly the negative of the invoice's.
double MwstBetrag(double basis, double satz);

}  // namespace kvi
