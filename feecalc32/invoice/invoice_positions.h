// The invoice positions of an issued invoice: one record per kind of amount (fees by VAT rate,
// court costs, trust money, a further kind), keyed by the invoice number (12 characters) and
// the file number (10 characters at key position 12), in a table that the caller names; and the
// small list and text operations of the invoice masks around them.
#pragma once

#include "common/mask_function.h"

namespace kvi {

// The modes of KaViKorInString (invoice/modes.cpp). Each returns 0 when done (also when a list
// field does not exist), 1000 after a reported error. Modes 0, 1 and 3 refuse an amount beyond
// 999.999.999,99 with a message and write nothing.
int PositionenSchreiben(CKVI_Window* mask, const Args& a);    // 0 write the positions
int BetraegeAlsText(CKVI_Window* mask, const Args& a);        // 1 amounts as texts
int BetraegeInListe(CKVI_Window* mask, const Args& a);        // 2 stored amounts into a list
int BetraegeAngezeigt(CKVI_Window* mask, const Args& a);      // 3 amounts shown
int OffeneInListe(CKVI_Window* mask, const Args& a);          // 4 open records into a list
int AusgewaehlteMarkieren(CKVI_Window* mask, const Args& a);  // 5 mark the selected records
int AusgewaehlteInFelder(CKVI_Window* mask, const Args& a);   // 6 selected lines into fields
int RechnungsNummerText(CKVI_Window* mask, const Args& a);    // 16 invoice-number text

}  // namespace kvi
