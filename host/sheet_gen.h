// The generator of cost sheets (kvihost --generate): builds cost sheets that no example builds,
// from the line classes the sheets already have (sheetcore/sheet_line/line_class.h,
// costcalc32/sheet/notary_line_class.h): the lawyer's and the notary's (KostO and GNotKG), in EUR
// and DM, of one and several instances, with and without end sums and grand total; fees, flat
// rates, disbursements, taxable disbursements, travel, court costs, money held, interest,
// payments, open and deducted invoices, text and value rows, share lines, VAT lines at 7, 16 and
// 19 %, and participants of two and three shares. On each sheet it runs a function that reads
// or changes a sheet (a recipe: the recalculation of a sum, the shares of the instances and a
// participant's totals, the invoice amount, the totals of a proposed invoice, the notary's
// shares and sums) with the selection on a line of a kind it draws, under every check of the
// host (the repeat, the refusal, the declaration, the boxes, the sums with the agreement of the
// totals, the bytes). A finding is shrunk to the fewest rows that still show it and written out
// as a scenario, as the explorer's findings are.
#pragma once

#include <filesystem>
#include <string>

#include "host/scenario.h"

namespace kvi::host {

struct GeneratorOptions {
  unsigned seed = 146;
  int count = 40;      // sheets, each with one recipe (in turn)
  int jobs = 1;        // sheets run at a time, each in a copy of the process
  std::string recipe;  // only this recipe; empty: every one
  // A finding is shrunk and written out as a scenario into this folder (none: not written; the
  // findings that the pending list names are not shrunk).
  std::filesystem::path findings;
  // The findings known and still open: "<recipe> <check> <export>,<mode>" a line, "#" a comment.
  std::filesystem::path pending;
  bool list = false;  // print each sheet's scenario instead of running it
};

// Runs the generator; the report goes to the error output. 0 when nothing new was found.
int RunSheetGenerator(const Options& options, const GeneratorOptions& generator);

}  // namespace kvi::host
