// The sign check of counted lines (part of kvihost --check-sums): a line of a short list that a
// call wrote with a count and an amount behind it (a copy list: the name, the number of pages,
// the copy costs) comes out with an amount of its count's sign: a count prices no credit, and a
// count of nothing, or less than nothing (which is no count), prices nothing; the call refuses
// such a count or writes nothing for it. Any other amount is a finding.
#pragma once

#include <string>
#include <vector>

namespace kvi::host {

// The lines of `lines` that are not among `before` and price a count of 0 or less with an amount
// other than 0, or a count above 0 with a negative amount, each as a readable text. Lines of a
// cost sheet (80 characters and more) are the sums check's (sheet_check.h).
std::vector<std::string> AnzahlVorzeichenPruefen(const std::vector<std::string>& before,
                                                 const std::vector<std::string>& lines);

}  // namespace kvi::host
