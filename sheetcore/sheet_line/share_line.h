// A participant's share of the fees: the share line of a cost sheet and the share text, as
// the lawyer's and the notary's sheets write them.
#pragma once

#include <string>
#include <string_view>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// The marker in a template where a number or a share goes.
constexpr std::string_view kPlatzhalter = "#1";

// The share text of a fee-list or participant-list line: a fraction ("5/10") or a percentage
// ("20%", decimal comma).
constexpr Spalte kSpalteAnteilText{24, 23};

// A share numerator / denominator is a percentage in hundredths of a percent when the
// denominator is 10000, or 100 with a numerator of 100 or more; any other pair is a fraction.
bool AnteilIstProzent(long zaehler, long nenner);

// The share itself: "1/3" (with " Anteil " behind for the kind 'G') or the percentage with two
// decimals, a trailing ",00" dropped, and " %" ("25,50 %", "50 %"; a blank behind for 'G').
std::string AnteilSelbst(long zaehler, long nenner, char art);

// The text of a share line: the template `vorlage` with the share in place of its marker "#1"
// (a template without the marker stands whole before the share), or without a template
// "Ihr Gebührenanteil (" share ") beträgt".
std::string AnteilZeilenText(long zaehler, long nenner, std::string_view vorlage);

// Writes a share line into `zeile`: `text` at 0-49, the amount at 50-61 with its
// currency (" DM" for "DM", else " EUR"), the code "oPROZ0" for a percentage of 100 and
// "oQUOT0" for any other share, the numerator right-aligned at 86-93 and the denominator at
// 94-99. The sheets keep the amount a second time in columns of their own. A text longer than
// the 50 columns would lose the share at its end: the step is refused (Verweigert), "Der Text
// des Anteils ... ist länger als 50 Zeichen.", and nothing is written.
void AnteilZeileSchreiben(KostenBlattZeile& zeile, long zaehler, long nenner, std::string_view text,
                          double betrag, const char* waehrung);

// The factor of a share line, by which it scales the fees above it: for a percentage share
// ("oPROZ", a code beginning "oP") the numerator at 86-93 in hundredths of a percent / 10000,
// for any other the numerator / the denominator at 94-99. A share without denominator scales
// nothing (1).
double AnteilsFaktor(const KostenBlattZeile& zeile);

// An amount scaled by a share factor, to the cent, halves away from zero.
double Anteilig(double betrag, double faktor);

// The part of one participant in whole cents as an amount: `betrag` × zaehler / nenner, rounded
// half away from zero to cents; a denominator of 100 with a numerator of 100 or more marks a
// numerator in hundredths of a percent (2500 over 100 is 25 %), as in the share line's code and
// text (AnteilZeileSchreiben); 50 over 100 is a fraction, a half; 0 for the denominator 0.
double TeilBetrag(double betrag, long zaehler, long nenner);

// The share lines and text lines behind the last end sum or grand total leave the sheet: from
// its last line back to the first text row of an end sum ("ENDSU") or of the grand total
// ("GESAM"), which stays, every share line ("oQUOT", "oPROZ"), its text rows ("OQUOT",
// "OPROZ") and every text line ("_TEXT") is removed; without such a row the walk covers the
// whole sheet. Then the last line is selected.
void AnteilZeilenHintenEntfernen(TListBox& blatt);

}  // namespace kvi
