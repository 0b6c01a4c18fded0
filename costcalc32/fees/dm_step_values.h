// The DM value of an EUR business value for pricing under the DM tables A and N: an EUR amount
// that came from converting one of the table's DM step limits turns back into that limit (not
// into a cent more), so that the fee does not jump to the next step on a cent of conversion
// difference; any other amount is converted plainly (`Betrag_DM` "ED").
#pragma once

namespace kvi {

// For table N (KostO DM until 12/2001).
double DMStufenwertKostON(double euroValue);
// For table A (KostO DM until 06/1994).
double DMStufenwertKostOA(double euroValue);

// The DM copy of an EUR value on an EUR sheet priced with a DM table: the DM step value of table
// N for the table letter 'N', of table A for any other letter, rounded to the cent.
double DMKopieDesWertes(char tabelle, double euroValue);

}  // namespace kvi
