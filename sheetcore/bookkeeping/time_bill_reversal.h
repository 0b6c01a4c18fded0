// The time bill of a cancelled or dropped invoice (TBTBILL) is dissolved: its splits are
// deleted, the sales statistics of every time-sheet entry it billed are moved back, the entries
// return to the unbilled state and the time bill is deleted. The time-billing tables are written
// through the services of the time billing, which the caller hands in (the fee library calls its
// own, the notary library those that the fee library exports).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/mask_function.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::buchhaltung {

// The thirteen items behind the time bill's triple: the split table, the second-level split
// table, the statistics table and the time-sheet table (each table, record definition, key
// number), and the key number by which entries are updated.
constexpr int kZeitRechnungItems = 13;

// What a time-sheet entry of the bill gives the statistics.
struct ZeitEintrag {
  int32_t nummer = 0;
  int32_t eigner = 0;  // owner user
  int32_t umsatz = 0;  // sales user
  double betrag = 0;
  double abBetrag = 0;
  double einheit = 0;
  double abEinheit = 0;
  unsigned short leistung = KVI_NO_DATE;    // the day of the service
  unsigned short abrechnung = KVI_NO_DATE;  // the day of the billing
};

// The services of the time billing: DeleteSP and UpdateFile as exported, and the movement of one
// entry's statistics back out of its billing (0 when done, else the result of the failed call,
// which has reported itself).
struct ZeitDienste {
  int (*deleteSP)(CKVI_Window*, const char*, const char*, int, const char*, const char*, short,
                  int32_t);
  int (*updateFile)(CKVI_Window*, const char*, const char*, short, int, int, const char*,
                    unsigned short, const char*, int, const char*, int, double, const char*, double,
                    double, int*, int*, double*, int*, double*);
  std::function<int(const Tripel& statistik, const ZeitEintrag& eintrag)> statistik;
};

// What dissolving the time bills of an invoice found: whether there was one, their amounts
// (D_TBTB_AMOUNT) and the sum of the amounts of the time-sheet entries they released.
struct ZeitRechnungWerte {
  bool gefunden = false;
  double betrag = 0;
  double freigegeben = 0;
};

// Dissolves every time bill of invoice `nummer` and debtor `beteiligter` in the table of `t`
// (an invoice may have billed several), with the thirteen items behind the triple in `args`:
// for each, the splits deleted (DeleteSP: 0, 4 and 9 are done, 1000 has been reported, anything
// else is Puffer), the statistics of each time-sheet entry moved back and the entry released
// (UpdateFile mode 7, which reports its own failure: Gemeldet), the time bill deleted. No time
// bill is no failure; a read that fails otherwise than "not found" is (Lesen).
Ausgang ZeitRechnungAufloesen(CKVI_Window* mask, const Args& args, const Tripel& t,
                              std::string_view nummer, int32_t beteiligter,
                              ZeitRechnungWerte& werte, const ZeitDienste& dienste);

}  // namespace kvi::buchhaltung
