// Revenue entries (HONO) of an invoice and its recipient, found by I_BETEI: the record kind, the
// 10-character invoice number and the 32-bit debtor number.
#pragma once

#include <cstdint>
#include <string_view>

#include "feecalc32/bookkeeping/bookkeeping_tables.h"

namespace kvi::buchhaltung {

// The record kinds of an invoice's revenue, in the order in which an entry is looked for:
// final invoice, advance, interim invoice.
inline constexpr char kErloesArten[] = {'E', 'V', 'Z'};

// The key of the entry of one kind in the key buffer of `satz`.
void ErloesSchluessel(Record& satz, char art, std::string_view rechnungsNummer,
                      int32_t beteiligter);

// Reads the entry of kind `art` (get equal); true when it exists.
bool ErloesLesen(Record& satz, char art, std::string_view rechnungsNummer, int32_t beteiligter);

// Reads the entry of the first kind of kErloesArten whose exact key exists; returns that kind,
// or '\0' when the invoice has no entry of any kind for the debtor.
char ErloesSuchen(Record& satz, std::string_view rechnungsNummer, int32_t beteiligter);

}  // namespace kvi::buchhaltung
