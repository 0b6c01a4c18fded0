// What both settlements with the client read of their call and how they end it: the account,
// the symbols' prefix, the claim account, the debtor, the mask's VAT rate and the flag of items
// 0 to 3, 13 and 14; in mode 2 the document view (item 15) and the print currency (item 16);
// the refusals; and the three document tables, made whole before the first one is sent.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/settlement/client_settlement.h"

class TDocView;

namespace kvi::zv {

// Item 11 of a settlement call: 2 asks for the document tables.
constexpr int kTabellenModus = 2;

struct AbrechnungsAufruf {
  KontoAuswahl auswahl;
  double maskenSatz = 0;
  bool tabellen = false;  // mode 2: the document tables are written
  TDocView* view = nullptr;
  std::string waehrung;  // the print currency, "DM" or "EUR"
};

// Reads the call's items; `tabellen` tells whether it runs in mode 2, `weitereTabellen` names
// further tables (and record definitions) whose records the settlement reads. kDone to go on, else
// the call's result after the failure has been reported (0 after 14249 and 14236, as the mask
// functions of the claims account answer; 1000 after a refused input).
int AufrufLesen(CKVI_Window* mask, const Args& args, bool tabellen, AbrechnungsAufruf& aufruf,
                const std::vector<std::pair<const char*, const char*>>& weitereTabellen = {});

// The end of a settlement whose walk answered `status`: kDone to go on with the results, else
// the call's result (after the report of a failed read or of an amount that did not fit).
int WalkEnde(CKVI_Window* mask, int status, const std::string& zuBreit);

// Creates "TABELLE2", "TABELLE3" and "TABELLE11" in this order and fills them with their rows.
// The rows are made first: an amount that does not fit in the print currency is reported, and
// then no table is made. A letter holds one settlement: one that holds it already (the record of
// the letter's statements says so) gets no second one, and a box says so. Nothing when the call
// goes on with its results, else the call's result: 0 when the letter holds its settlement
// already (nothing is changed), 1000 after a refusal.
std::optional<int> TabellenSchreiben(CKVI_Window* mask, const AbrechnungsAufruf& aufruf,
                                     const std::vector<AbrechnungsReihe>& abzuege,
                                     const std::vector<AbrechnungsReihe>& offenePosten,
                                     const std::vector<AbrechnungsReihe>& kosten);

// Items 4 to 9: the sums by class and state, net and VAT.
void SummenSchreiben(CKVI_Window* mask, const Args& args, const AbrechnungsErgebnis& r);

}  // namespace kvi::zv
