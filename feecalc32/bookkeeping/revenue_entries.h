// Revenue entries (HONO) of an invoice and its recipient, found by I_BETEI: the record kind, the
// 10-character invoice number and the 32-bit debtor number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"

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

// Whether the entry in the record buffer has the kind, invoice number and debtor.
bool ErloesVon(const Record& satz, char art, std::string_view rechnungsNummer, int32_t beteiligter);

// Whether the amounts of the entry in the record buffer that a cancellation takes over (gross,
// net and the part booked without VAT) are amounts: finite and within the largest amount.
bool ErloesBetraegeGueltig(const Record& satz);
// An amount of the entry in the record buffer (hono::kBrutto, kNetto, kOhneUst, ...) through the
// gate: refused when it is no finite number or beyond the largest amount. After
// ErloesBetraegeGueltig it is the amount itself.
Geprueft<double> ErloesBetrag(const Record& satz, int offset);
// The refusal of a step that met an entry whose amounts are not: it names the table and the entry
// (kind, invoice number and debtor), and nothing of the step stays written.
Ausgang ErloesBeschaedigt(const Record& satz);

// Calls `besuchen()` with the entry in the record buffer and each following entry of the same
// kind, invoice number and debtor, in key order, until it returns true. The caller has read the
// first one (ErloesLesen, ErloesSuchen).
template <class Besuchen>
void ErloeseDurchgehen(Record& satz, Besuchen besuchen) {
  const std::string_view kind = satz.Bytes(hono::kArt, 1);
  const char art = kind.empty() ? '\0' : kind[0];
  const std::string nummer(satz.Bytes(hono::kRechnung, kRechnungsNummerLaenge));
  const int32_t beteiligter = SatzKennzahl(satz, hono::kBeteiligter);
  for (int status = ISAM_OK; status == ISAM_OK && ErloesVon(satz, art, nummer, beteiligter);
       status = satz.Read(ISAM_GET_NEXT))
    if (besuchen()) break;
}

}  // namespace kvi::buchhaltung
