// Invoice-number links (RNRLINK): several invoices issued under one link stand for one another.
// When the link's current invoice is cancelled, another invoice of the link that is still valid
// becomes its current one and takes over what the cancelled one billed. The invoices of a link
// are found in the table of invoice-number entries of each side: the lawyer's revenue entries
// (HONO) and the notary's invoice-number entries (RENO), each with its own layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/table_names.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::buchhaltung {

// Where a table of invoice-number entries keeps what the link search reads: the index over the
// link number and the entry kind, and the offsets of the invoice number (10 characters), the
// entry kind (32-bit: 0 the invoice, 1 a cancellation, 2 a credit note) and the link number
// (32-bit; four blanks: none).
struct LinkEintraege {
  const char* tabelle;
  const char* satzart;
  const char* index;
  int rechnung;
  int art;
  int link;
};
constexpr LinkEintraege kHonoLinks{kvi::tabelle::kHONO, kvi::tabelle::kHONO_E, "I_RNRL",
                                   hono::kRechnung,     hono::kStorno,         hono::kVerknuepfung};
constexpr LinkEintraege kRenoLinks{
    kvi::tabelle::kRENO, kvi::tabelle::kRENO_N, "I_NRNRL", 1, 11, 237};

// The entry kinds of a link's invoices.
constexpr int32_t kEigenerEintrag = 0;
constexpr int32_t kStornoEintrag = 1;
constexpr int32_t kGutschriftEintrag = 2;

// The invoice-number link `link` (RNRLINK): read, its number into `nummer` and the number of its
// invoices into `anzahl`; written (`schreiben`), `nummer` becomes the link's number. The status of
// the record engine.
int RechNrLinkPflegen(CKVI_Window* mask, bool schreiben, int32_t link, std::string& nummer,
                      int32_t& anzahl);

// The first invoice of the link whose own entry (kind 0) stands for another number than
// `nummer` and one not in `ausgenommen`, into `ergebnis`. The status of the last read, 0 when
// one was found.
int AndereRechNrSuchen(CKVI_Window* mask, const LinkEintraege& layout, int32_t link,
                       std::string_view nummer, const std::vector<std::string>& ausgenommen,
                       std::string& ergebnis);

// Appends to `liste` the numbers of the link's cancellation entries (kind 1) other than
// `nummer`; returns how many it appended.
int RechNrSammeln(CKVI_Window* mask, const LinkEintraege& layout, int32_t link,
                  std::vector<std::string>& liste, std::string_view nummer);

// Whether the 10-character `code` is one of the numbers of `liste`.
bool KuerzelInListe(std::string_view code, const std::vector<std::string>& liste);

// The successor of cancelled invoice `nummer` under link `link`: when the link's current invoice
// is the cancelled one and not every other invoice of the link is cancelled, another invoice of
// the link becomes its current one (RechNrLinkPflegen; a failed write is Aendern of RNRLINK) and
// `nachfolger` receives it; otherwise `nachfolger` stays empty.
Ausgang LinkNachfolgerSuchen(CKVI_Window* mask, const LinkEintraege& layout, int32_t link,
                             const std::string& nummer, std::string& nachfolger);

}  // namespace kvi::buchhaltung
