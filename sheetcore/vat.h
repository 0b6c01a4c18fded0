// Net amounts under a VAT rate.
#pragma once

// The net amount of a gross amount at a VAT rate in percent, rounded to cents, halves away
// from zero. Only the whole percent counts for the divisor (7.5 percent divides by 107).
double NettoAusBrutto(double brutto, double mwstSatz);
