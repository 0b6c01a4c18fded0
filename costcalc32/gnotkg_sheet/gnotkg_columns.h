// The columns of the lines of a GNotKG cost sheet beyond those of every cost-sheet line
// (sheetcore/sheet_line/cost_sheet_line.h) and of every notary line
// (costcalc32/sheet/notary_columns.h): the one definition that the recalculation, the sheet builder
// and the sheet functions of the GNotKG sheet read and write. A GNotKG fee line holds its fee code
// in ten characters and its rate as a factor of the table B fee; value lines, amounts, the value
// determination, the escrow rows, shares and the instance header lie where the KostO sheet has
// them.
#pragma once

#include "costcalc32/sheet/notary_columns.h"

namespace kvi {

// Fee lines "aGEBU", "aSGEB", "sGEBU", and the fee code of "aPAUS", "sPAUS", "aPROZ".
constexpr Spalte kSpalteGNotKGCode{81, 10};        // the key of the GNotKG catalogue
constexpr Spalte kSpalteGNotKGSatz{91, 7};         // rate, a factor of table B (2 decimals)
constexpr double kHoechsterGNotKGSatz = 9'999.99;  // the largest rate those columns hold
constexpr Spalte kSpalteAnzahlMarke{71, 1};        // '1': the builder multiplied the fee by a count
constexpr Spalte kSpalteAnzahl{72, 2};             // that count
constexpr Spalte kSpalteBegrenzt{74, 1};           // '1': the builder capped it by a reference fee
constexpr Spalte kSpalteAbgabeMarke{98, 1};        // '1': subject to the levy (register)
constexpr Spalte kSpalteReferenzGebuehr{100, 1};   // '1': a reference fee of capped fees
constexpr Spalte kSpaltePauschalBasis{101, 1};     // '1': part of the base of the flat rate
constexpr Spalte kSpalteBasisGruppe{102, 1};       // '1': the code has a base group record
constexpr Spalte kSpalteErmaessigung91{103, 1};  // '1': § 91 GNotKG (also: every percentage base)
// The table letter at 104, the minimum and maximum fee at 105 and 115 and the minimum and
// maximum value at 125 and 137 lie as on a KostO fee line (kSpalteTabelle, kSpalteMinGebuehr,
// kSpalteMaxGebuehr, kSpalteMinWert, kSpalteMaxWert).

// Escrow fee of one payout "aHEBE": the payout as text from column 12 of this line (of the line
// above for a row '2'), as the list gave it at 81-95, 'M' at 96 and the payout's record number
// at 97-108 (kSpalteHebeAuszahlung, kSpalteTreuhandMarke, kSpalteTreuhandNummer); 110 as on the
// KostO sheet (kSpalteHebeErmaessigt): '1' a line without a payout of its own.
constexpr Spalte kSpalteAuszahlungText{12, 15};

// The summary rows "SHEBE"/"sHEBE" of an escrow block carry their kind at 81 as on the KostO
// sheet (kSpalteHebeSummenArt, kHebeArtMasse, kHebeArtGesamt).

// A share as a fraction "oQ..." (numerator 86-93, denominator 94-99, the share amount as built
// at 125-136) or a percentage "oP..." (hundredths of a percent at 86-93): the columns of every
// share line (kSpalteAnteilZaehler, kSpalteAnteilNenner, kSpalteAnteilBasis).

}  // namespace kvi
