// The checks of what a call writes (kvihost --check-sums, --check-bytes): a cost sheet of the
// lawyer or the notary agrees with its own rows after every call that changed it, and no line of
// a sheet or text of a record that a call wrote is cut by a NUL byte or runs beyond its columns.
// The classes of the lines come from the sheets' own line classes (sheetcore/sheet_line/
// line_class.h, costcalc32/sheet/notary_line_class.h); the arithmetic is the law's:
//   - an amount row counts once in every sub-total below it and in the end sum of its instance,
//     and stands above the position of that end sum (above its underline) and above a grand
//     total, where the sheets put their counted rows (sheetcore/sheet_line/counted_place.h);
//   - the VAT line is its rate of the amounts above it that bear VAT (since an earlier VAT line of
//     the instance): never of a VAT line, of court costs and other amounts paid in the client's
//     name, of interest or of a payment received (§ 10 (1) S. 6 UStG; a payment is deducted after
//     the VAT); no amount that bears VAT stands between the VAT line and the end sum;
//   - a share line is its fraction of the net amounts above it (the fees and the disbursements
//     that bear VAT); after it the running total is the share;
//   - the grand total is the end sums of the instances above it (an instance without end sum
//     with its running total).
// The departures that the documents of the sheets describe are rules of the check, each named
// where it is applied (Regel ...).
#pragma once

#include <set>
#include <string>
#include <vector>

namespace kvi::host {

// Whose sheet a list is, by the library of the call that changed it: the lawyer's (feecalc32),
// the notary's KostO sheet or the notary's GNotKG sheet (costcalc32).
enum class Blattart { Anwalt, NotarKostO, NotarGnotkg };

// True when the lines are a cost sheet: one of them carries an instance header, a sub-total, a
// VAT line, an end sum or a grand total as its code (columns 75-79).
bool IstKostenblatt(const std::vector<std::string>& zeilen);

// The sums of the sheet `nachher` as a call left it (`vorher` its lines before the call), one
// text a finding: every instance that holds a line the call wrote is checked whole, a grand total
// when the call wrote it or an end sum, and an amount row that the call wrote below an end sum
// or a grand total or inside the position of an end sum, or one bearing VAT below the last VAT
// line of its instance.
std::vector<std::string> SummenPruefen(Blattart art, const std::vector<std::string>& vorher,
                                       const std::vector<std::string>& nachher);

// The lines of a sheet that a call wrote (not in `vorher`, and no copy of a line that stood in
// any list before, `bekannt`): each is 150 bytes, without a NUL. A shorter one was cut by a NUL
// byte in a column (the list takes a line as a C string), a longer one runs beyond its columns.
std::vector<std::string> ZeilenBytesPruefen(const std::vector<std::string>& vorher,
                                            const std::vector<std::string>& nachher,
                                            const std::set<std::string>& bekannt);

}  // namespace kvi::host
