// The row of an invoice list of the debit-posting and cancellation masks: one text row per
// invoice, read and written by column (0-based) with common/list_line.h (LineFieldPadded,
// SetLineField). A row shorter than a column counts as blank there.
#pragma once

#include <string>
#include <string_view>

#include "common/list_line.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::buchhaltung {

constexpr Spalte kRzNummerVorn{0, 10};       // invoice number of the lists whose rows begin with it
constexpr Spalte kRzRechnungsNummer{1, 10};  // invoice number: seven digits, '/', two-digit year
constexpr Spalte kRzJahr{9, 2};              // its year digits
constexpr Spalte kRzPaar{0, 11};             // what pairs a row with its partner in another list
constexpr Spalte kRzBrutto{20, 12};          // gross amount, amount text
constexpr Spalte kRzModus1Betrag{30, 12};    // posting mode '1': a signed amount, amount text
// The notary's list holds the gross amount and, in posting mode '1', a second amount in columns
// of 10 characters each.
constexpr Spalte kRzNotarBrutto{20, 10};
constexpr Spalte kRzNotarZweiterBetrag{30, 10};
// The amount of an invoice that the notary's debit-posting mask shows in its list.
constexpr Spalte kRzNotarRechnungsBetrag{110, 10};
constexpr Spalte kRzName{40, 20};               // debtor's name
constexpr Spalte kRzKonto{65, 12};              // account number of the file, digits
constexpr Spalte kRzBeteiligter{77, 12};        // debtor's number, digits
constexpr Spalte kRzBuchDatum{90, 10};          // posting date TT.MM.JJJJ
constexpr Spalte kRzBuchZaehler{100, 10};       // posting line counter, digits
constexpr Spalte kRzRest{100, 15};              // amount still open, in the list of a partner
constexpr Spalte kRzAuslagenNetto{110, 10};     // net amount of the taxable disbursements
constexpr Spalte kRzNameRest{115, 7};           // cleared together with the placeholder name
constexpr Spalte kRzUstSatz{125, 5};            // VAT rate in percent, amount text
constexpr Spalte kRzBuchKennung{131, 5};        // the invoice's code in the journal
constexpr Spalte kRzBuchText{137, 20};          // posting text
constexpr Spalte kRzErloesNetto{150, 12};       // net revenue amount
constexpr Spalte kRzVerrechnung{157, 12};       // offset amount of the invoice's posting
constexpr Spalte kRzVerrechnungsKonto{169, 5};  // offset account of the invoice's posting
constexpr Spalte kRzKennung{183, 5};            // the invoice's 5-character code

}  // namespace kvi::buchhaltung
