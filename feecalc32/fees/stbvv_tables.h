// The tax adviser's EUR fee tables by the day (StBVV, formerly StBGebV): the tables of 2002, of
// 20.12.2012, of 01.07.2020 and of 01.07.2025, each as far as its figures are confirmed.
//
// A fee is priced by the version in force on the day the order was given (§ 41 StBVV); the masks
// carry no such day, so the day the fee is priced, the clock's today, stands in for it.
#pragma once

namespace kvi {

// The full fee (10/10) of a value under table `buchstabe` ('A' advice, 'B' closing, 'C'
// bookkeeping, 'E' appeal) of a version.
using StBVVTabelle = double (*)(double value);

double StBVV_A_2012(double value);
double StBVV_B_2012(double value);
double StBVV_C_2012(double value);
double StBVV_E_2012(double value);
double StBVV_A_2020(double value);
double StBVV_A_2025(double value);
double StBVV_B_2025(double value);
double StBVV_C_2025(double value);

// The EUR table of letter `buchstabe` in force on `tag` (a day number): up to 19.12.2012 those
// of 2002 (StBGebV_A_EUR, ...), up to 30.06.2020 those of 20.12.2012, up to 30.06.2025 table A of
// 01.07.2020, from 01.07.2025 tables A, B and C of that day. Null for another letter. Tables B,
// C and E of 01.07.2020 are not confirmed, and table E is repealed from 01.07.2025 (§ 40 StBVV
// refers an appeal to the RVG): a fee of such a day is refused (kvi::Verweigert, shown by the
// guard of the call) naming the table and the version in force that day, "Die Tabelle B der
// StBVV in der Fassung ab 01.07.2020 ist nicht hinterlegt (Gebühr vom 14.03.2024); bitte die
// Gebühr von Hand eintragen.", so that no fee of another version stands for it.
StBVVTabelle StBVVEuroTabelleAm(char buchstabe, unsigned short tag);
// The same on the clock's today.
StBVVTabelle StBVVEuroTabelle(char buchstabe);

}  // namespace kvi
