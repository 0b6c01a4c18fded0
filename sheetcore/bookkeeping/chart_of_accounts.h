// The chart of accounts (MAND4) of the bookkeeping database: postings find an account by its
// special feature D_KTOBESON, 20 characters, upper case and blank-filled. A feature that belongs
// to a VAT rate carries the rate as a 4-character text with one decimal at characters 13-16
// ("HONORAR      19,0 % "); the account number is the first 5 characters of the record.
#pragma once

#include <string>
#include <string_view>

#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::buchhaltung {

namespace merkmal {
constexpr int kLaenge = 20;
constexpr std::string_view kSollstellung = "SOLLSTELLUNG        ";  // receivables
constexpr std::string_view kHonorar = "HONORAR           % ";       // fee revenue
constexpr std::string_view kHonorarEG = "HONORAR EG        % ";     // recipient in another EU land
constexpr std::string_view kVorschussFo = "VORSCHUSS FO      % ";   // advances
constexpr std::string_view kVorschussHon = "VORSCHUSSHON      % ";  // advances as fee revenue
constexpr std::string_view kUmsatzsteuer = "UMSATZSTEUER      % ";  // VAT
constexpr std::string_view kUmsatzstEG = "UMSATZST. EG      % ";    // VAT, another EU land
constexpr std::string_view kNichtZahlbar = "NICHT ZAHLBARE UST  ";  // VAT not yet payable
constexpr std::string_view kAoErloese = "AO-ERLÖSE SKO     % ";     // extraordinary revenue
}  // namespace merkmal

// The feature with the VAT rate `satz` written into characters 13-16.
std::string MerkmalMitSatz(std::string_view merkmal, double satz);

// The account of the feature in the chart of `satz` (its record buffer, key number and data
// path), into `konto` (5 characters); a missing feature is Lesen.
Ausgang KontoLesen(Record& satz, std::string_view merkmal, std::string& konto);

// The revenue account for invoice recipients outside the EU (D_HONEGNKTO of the cost parameters
// "KOPARA2"), without trailing blanks; "" when none is set. The status of the read.
int HonorarEGNKontoLesen(CKVI_Window* mask, std::string& konto);

}  // namespace kvi::buchhaltung
