// The line of telephone and fax costs in the lawyer's cost sheet: "Telefon-/Faxkosten bis zum "
// with the date up to which the costs run, the amount, and the code "aTELE" with row digit '0'.
// The telephone mask and the proposed-invoice run put the same line into a sheet.
#pragma once

#include <string_view>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// The text of the line at column 0 (27 characters), followed by the date at 27-36; without a
// date the costs alone.
constexpr std::string_view kTelefonText = "Telefon-/Faxkosten bis zum ";
constexpr std::string_view kTelefonOhneDatum = "Telefon-/Faxkosten";
constexpr Spalte kSpalteTelefonDatum{27, 10};

// The line of `betrag` in `waehrung` ("DM" or "EUR") for the costs up to day number `bis`
// (KVI_NO_DATE: no date).
KostenBlattZeile TelefonZeile(double betrag, unsigned short bis, const char* waehrung);

}  // namespace kvi
