// The columns that the notary's KostO cost sheet adds to the cost-sheet line
// (sheetcore/sheet_line/cost_sheet_line.h), and those of its list lines. Where a notary line holds
// the same field as a lawyer's line (the amount, the line code, the fee code, the rate, the share),
// the constant of the line header serves.
#pragma once

#include <string_view>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// Every notary line: the amount (DoubleToString, 10 wide, 2 decimals) before its currency text
// at 62-65, inside the lawyer's wider amount field.
constexpr Spalte kSpalteNotarBetrag{52, 10};

// The instance header "_INST" (row '0') gives its first characters as the instance's title,
// which the end line "eNDSU" repeats behind its label.
constexpr Spalte kSpalteInstanzTitel{0, 15};
constexpr Spalte kSpalteEndsummeTitel{9, 15};

// Value lines "_WERT" and the items of a value determination "QWERT".
constexpr Spalte kSpalteNotarWert{32, 15};         // business value in the sheet currency
constexpr Spalte kSpalteNotarWertWaehrung{47, 4};  // " DM" / " EUR" behind the value
constexpr Spalte kSpalteNotarWertDM{130, 16};      // the same in DM (EUR sheet, DM table)
constexpr Spalte kSpalteNotarWertInDM{147, 1};     // '1': the value was entered in DM
constexpr Spalte kSpalteEigenerGegenstand{98, 1};  // "QWERT" item: '1' a subject of its own

// A value determination: several values summed into one business value.
constexpr Spalte kSpalteWertermittlungNummer{80, 2};  // row within the block, left-aligned
constexpr Spalte kSpalteWertSumme{30, 17};            // "qWERT": sum of the items
constexpr Spalte kSpalteWertSummeDM{128, 18};         // "qWERT": the DM sum
// The items' text moves by a place when the width of its number changes.
constexpr Spalte kSpalteWertermittlungText{1, 31};

// Fee lines "aGEBU" "aSGEB" (code at 81, rate numerator at 86 and denominator at 94 as for
// every fee line).
constexpr Spalte kSpalteMehrfachMarke{71, 1};      // '1': the fee changes with a number of items
constexpr Spalte kSpalteMehrfachAnzahl{72, 2};     // that number n: (n - 2) x the minimum fee
constexpr Spalte kSpalteMarkierteGebuehr{74, 1};   // '1': a marked fee of the catalogue
constexpr Spalte kSpalteRegisterMarke{98, 1};      // '1': a separate column of the register
constexpr Spalte kSpalteNichtHoeher{99, 1};        // '1': not higher than the smallest before it
constexpr Spalte kSpalteWertProzent{100, 1};       // '1': value reduced to a percentage
constexpr Spalte kSpalteErmaessigung144a{101, 1};  // '1': § 144a KostO
constexpr Spalte kSpalteErmaessigung144{103, 1};   // '1': § 144 KostO
constexpr Spalte kSpalteTabelle{104, 1};           // GebuehrTabelle letter of the fee
constexpr Spalte kSpalteMinGebuehr{105, 10};       // minimum fee; 0 none
constexpr Spalte kSpalteMaxGebuehr{115, 10};       // maximum fee; 0 none
constexpr Spalte kSpalteMinWert{125, 12};          // minimum business value; 0 none
constexpr Spalte kSpalteMaxWert{137, 13};          // maximum business value; 0 none

// The reduced-value line above a fee marked in column 100: its text begins "von auf", the
// percentage stands at 8-12 and the reduced value with its currency is written from 34 to 49.
constexpr std::string_view kReduzierterWertText = "von auf";
constexpr Spalte kSpalteReduktionProzent{8, 5};
constexpr Spalte kSpalteReduzierterWert{34, 16};

// Collection fees "aHEBE" (row '1', or '2' for a row reduced under § 144a, at 80).
constexpr Spalte kSpalteHebeErmaessigt{110, 1};  // '1': reduced with ErmaessigungHebe_EUR
constexpr Spalte kSpalteHebeBetragDM{130, 16};   // collected amount in DM (EUR sheet, DM table)
// The paid-out amount followed by a blank and its currency text, on the line itself or, for a
// row '2', on the line above: the text behind "(Auszahlung " up to the end of the text area, so
// that an amount of a million and more is read whole with its currency behind it.
constexpr Spalte kSpalteHebeBetragText{12, 38};

// The payout a collection fee was priced on: the amount as the entry mask or the escrow
// movement list gave it (for a payout of that list kTreuhandMarkeAuszahlung and the movement's
// record number follow, kSpalteTreuhandMarke and kSpalteTreuhandNummer of the line header).
constexpr Spalte kSpalteHebeAuszahlung{81, 15};
// The record number that a line of an escrow payout, a travel record ("aFAHR" marked "REISE" at
// 81) or a taxable disbursement carries, read as 12 characters.
constexpr Spalte kSpalteSatzNummer{97, 12};
// The heading "_HEBE" of the payouts of one escrow mass: "Abrechnung Masse-Nr. " and the mass
// number, and the mass's short code.
constexpr Spalte kSpalteMasseNummer{21, 8};
constexpr Spalte kSpalteMasseKurz{81, 3};

// The total rows of a collection block: "SHEBE" text rows ('0' the collected total, '1' the fee
// on it) and the correction "sHEBE", each marked at 81 with its kind: kHebeArtMasse the fee on
// the block's payouts against the fees of the single payouts, kHebeArtGesamt a correction that
// takes the fee on the total back and repeats the collected total in its text from column 12.
constexpr Spalte kSpalteHebeSummenArt{81, 1};
constexpr char kHebeArtMasse = 'M';
constexpr char kHebeArtGesamt = 'G';
constexpr Spalte kSpalteHebeSummeText{12, 38};

// The reference lines to the deed roll or the cost register: '1' at 99 on the lines of a full
// number, and at 125-136 a number of 12 characters for the documents that print the reference.
constexpr Spalte kSpalteVolleNummer{99, 1};
constexpr Spalte kSpalteBezugNummer{125, 12};

// A payment "sZAHL" taken from the file account ("MAND3" at 81, its date at 87 and its record
// number at 97 as on the lawyer's sheet): the VAT rate text of the posting and its date again.
constexpr Spalte kSpalteZahlMwstSatz{107, 10};
constexpr Spalte kSpalteZahlTag{117, 10};

// Share lines "oQUOT0" "oPROZ0" (numerator at 86 and denominator at 94 as for every share line).
constexpr Spalte kSpalteAnteilBasis{125, 12};  // the amount the share was taken from

}  // namespace kvi
