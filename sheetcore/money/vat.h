// VAT and net amounts under a VAT rate.
#pragma once

// The net amount of a gross amount at a VAT rate in percent, rounded to cents, halves away
// from zero. Only the whole percent counts for the divisor (7.5 percent divides by 107).
double NettoAusBrutto(double brutto, double mwstSatz);

namespace kvi {

// The VAT of `basis` at `satz` percent, in cents, halves away from zero (CentAusHundertsteln):
// the VAT of a credit note is exactly the negative of the invoice's.
double MwstBetrag(double basis, double satz);

// The general VAT rate in percent in force on a day (§ 12 I UStG), which a service done on that
// day bears (§ 27 I UStG): 10 % from 01.01.1968, 11 % from 01.07.1968, 12 % from 01.01.1978,
// 13 % from 01.07.1979, 14 % from 01.07.1983, 15 % from 01.01.1993, 16 % from 01.04.1998, 19 %
// from 01.01.2007, 16 % from 01.07. to 31.12.2020, 19 % again from 01.01.2021. `tag` is a day
// number (KVI_Datum, 0 is 01.01.1900); a day before 1968 gets the first rate, "no date" (65535)
// the rate of today's law.
double UstSatzAm(unsigned short tag);
// The reduced VAT rate in percent in force on a day (§ 12 II UStG): 5 % from 01.01.1968, 5,5 %
// from 01.07.1968, 6 % from 01.01.1978, 6,5 % from 01.07.1979, 7 % from 01.07.1983, 5 % from
// 01.07. to 31.12.2020, 7 % again from 01.01.2021; days as for UstSatzAm.
double UstSatzErmaessigtAm(unsigned short tag);
// The rate of the kind of `satz` in force on a day: a general rate (one the general rate has
// been) becomes the general rate of that day, a reduced rate the reduced rate of that day (7 %
// stays 7 % but from 01.07. to 31.12.2020, where it is 5 %); any other rate (0, an average rate
// of § 24 UStG) stays as it stands.
double UstSatzGleicherArtAm(double satz, unsigned short tag);

}  // namespace kvi
