// Texts that the lawyer's and the notary's cost masks both show around a finished sheet: the
// question before an invoice is posted and the refusals of a choice of saved fees.
#pragma once

#include <string_view>

namespace kvi {

// Whether the cost invoice is to be posted: Yes posts it, No goes on to the next cost invoice
// without posting, Cancel stops.
constexpr std::string_view kBuchungsFrage =
    "Soll diese Kostenrechnung als gültig übernommen werden?\n"
    "Ja: buchen\n"
    "Nein: nächste Kostenrechnung, ohne zu buchen\n"
    "Abbrechen: Abbruch";

// A chosen saved fee already stands in the instance of the sheet it is to go into.
constexpr std::string_view kGebuehrSchonImBlatt =
    "Eine der ausgewählten Gebühren wurde im Kostenblatt bereits eingegeben!!";
// The same fee was chosen twice.
constexpr std::string_view kGebuehrZweimal = "Eine Gebühr wurde zweimal ausgewählt!!";

}  // namespace kvi
