// KaViKosKostenListeFuellen: the lists of the notary cost masks. The choice lists (fee-table
// versions, the GNotKG table, fee laws, GNotKG catalogues), the office VAT rate and the small
// list operations that the host's mask definitions chain together: counting and selecting lines,
// copying a selection between masks, adding a participant line, taking data of list lines into
// fields and removing entries that another list names (list_operations.cpp; none of the choice
// lists is emptied first). The fees of the KostO catalogue taken into the KostO sheet
// (catalogue_fees.cpp) and the printed cost list and deed list (printed_list.cpp).
#pragma once

#include "common/mask_function.h"

class TDocView;

namespace kvi::kosten_liste {

constexpr int kE = 0;  // the calling mask (the entry mask for the catalogue fees)

int TabellenVersionen(CKVI_Window* mask, const Args& args);           // 1
int GNotKGTabelle(CKVI_Window* mask, const Args& args);               // 2
int Gebuehrenrechte(CKVI_Window* mask, const Args& args);             // 3
int GNotKGKataloge(CKVI_Window* mask, const Args& args);              // 4
int AuswahlLoeschen(CKVI_Window* mask, const Args& args);             // 5
int EintragLoeschen(CKVI_Window* mask, const Args& args);             // 7
int KatalogGebuehrenKostO(CKVI_Window* mask, const Args& args);       // 8
int KostenListeDrucken(CKVI_Window* mask, const Args& args);          // 10
int Mehrwertsteuersatz(CKVI_Window* mask, const Args& args);          // 13
int TextAlsZahl(CKVI_Window* mask, const Args& args);                 // 15
int ListenFragen(CKVI_Window* mask, const Args& args);                // 16
int ZeileInFelder(CKVI_Window* mask, const Args& args);               // 18
int ZeichenDerZeile(CKVI_Window* mask, const Args& args);             // 19
int BeteiligtenZeile(CKVI_Window* mask, const Args& args);            // 20
int ZeilenDatenWeiter(CKVI_Window* mask, const Args& args);           // 31
int GenannteEintraegeEntfernen(CKVI_Window* mask, const Args& args);  // 32

// Appends the member codes of the collective codes of the first `count` lines of the source list
// to the target list (which is not emptied first): from each collective record ("K" and the
// code) as many 5-character codes as reach its last non-blank member, at least one. Returns 0,
// or -1000 after message 14237 ("Datensatz NGEBUE_K") for a code the catalogue lacks; the codes
// added before stay.
int SammelKuerzelKostO(CKVI_Window* mask, const TFELDINFO* source, int count,
                       const TFELDINFO* target);

// The KostO sheet of `list` (its first `count` lines) printed as the cost list into the table
// `tableName` of `view`, with page breaks, sub-total and carry-over rows as the office's layout
// record asks; the list does not change. `currency` is the sheet currency ("DM", "EUR").
// Returns 0, or 1000 after a reported failure (layout record missing: 14237 "VIVEROSA"). A letter
// that holds the cost list already gets none (a box says so, 0).
int KostenListeKostenblatt(CKVI_Window* mask, TListBox& list, int count, TDocView& view,
                           const char* tableName, const char* currency);
// The deed list: the lines of `list` printed from the top up to and including the first end
// sum, each deleted from the list once printed; no page breaks. Returns 0, or 1000 after a
// reported failure, before the table is made and before the list changes. A letter that holds
// the list of the same deed (the same lines) gets none, a box says so, and the lines leave the
// list all the same.
int KostenListeUrkunde(CKVI_Window* mask, TListBox& list, TDocView& view, const char* tableName,
                       const char* currency);

}  // namespace kvi::kosten_liste
