// An invoice taken back from its debtor (KaViKorStornoDebitor): what was billed under its number
// is released, its assignments to account postings and its travel costs undone, and a
// cancellation entry of its revenue written for the debtor. It works on fixed tables of the
// office database, posts nothing and writes no journal; every item is released (no successor).
#pragma once

#include <string_view>

#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::storno {

// Releases the billed items of invoice `rechnungsNummer` in the billable activities
// (TODOJOUR), single costs (PKELE) and single fees (PGEBUE), in this order: flag '0', number
// blank, date empty. Items that are open stay. A failed update is Aendern with the table; the
// caller reports it.
buchhaltung::Ausgang RechnungsPostenFreigeben(CKVI_Window* mask, std::string_view rechnungsNummer);

}  // namespace kvi::storno
