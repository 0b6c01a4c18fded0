// The agreement check (part of kvihost --check-sums): every figure that a call writes as the
// total of a cost sheet agrees with what the sheet's own rows and sums say. The sums check
// (sheet_check.h) holds a sheet's sums against its rows; this one holds the fields a function
// fills from a sheet (a participant's totals, the totals of a proposed invoice, the invoice
// amount, the register sums) against the sheet, each by a named rule, and a total that differs
// for a reason the documents give by a named departure (Abweichung ...).
//
// What the sheet says: its instances, each closed by its end sum (an instance without end sum
// with the running total of its rows, as the grand total counts it), the sum of them (the
// "Blattsumme"), and the amounts of its rows by their class (sheetcore/sheet_line/line_class.h,
// costcalc32/sheet/notary_line_class.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvi::host {

// How the check reads the masks of a call: the lines of a list and the number a field holds, by
// the window level (0 the calling mask, -1 the mask that opened it) and the field number; none
// where the mask or the field is missing.
struct MaskenLeser {
  std::function<std::optional<std::vector<std::string>>(int ebene, int feld)> liste;
  std::function<std::optional<double>(int ebene, int feld)> zahl;
};

// The totals fields of a call as they stood before it, so that only what the call wrote is
// compared. Empty for a call that no rule names.
struct SummenfelderVorher {
  std::vector<std::optional<double>> werte;
};

SummenfelderVorher SummenfelderMerken(const std::string& exportName, const std::string& args,
                                      const MaskenLeser& masken);

// The findings of the rules of the call's export and mode, one text each ("Regel ...: <figure>
// statt <figure>"); none when the call wrote none of its totals fields.
std::vector<std::string> SummenfelderPruefen(const std::string& exportName, const std::string& args,
                                             const MaskenLeser& masken,
                                             const SummenfelderVorher& vorher);

// What a sheet's rows say, in cents: the sum of its instances (each its end sum, or its running
// total without one; on the notary's sheet with the court costs, interest and payments above a
// share line, which its end sum will take), and the rows of the classes a total may leave out.
struct BlattAussage {
  long long blattsumme = 0;
  long long zahlungen = 0;  // payments received and other subtractions (no credits, no invoices)
  long long zinsen = 0;     // interest rows
  long long gericht = 0;    // court costs and money paid in the client's name
  int instanzen = 0;
  int anteilsZeilen = 0;
  bool lesbar = true;  // every amount of the sheet is a number
};
// Of a lawyer's sheet (`notar` false) or a notary's sheet.
BlattAussage BlattLesen(const std::vector<std::string>& zeilen, bool notar);

}  // namespace kvi::host
