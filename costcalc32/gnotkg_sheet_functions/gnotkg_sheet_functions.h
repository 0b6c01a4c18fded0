// KaViKosKostenBlattFunktionGNOTKG: what the GNotKG cost-sheet mask does with a finished GNotKG
// sheet: the share of a participant under the nearest subtotal, the lines of postings, escrow
// payouts and travel records billed elsewhere since removed, the positions of one kind removed or
// the VAT rate changed in every instance, and shared court costs back to their full amounts. The
// steps are those of the KostO sheet's functions (costcalc32/sheet_functions/), run with the
// GNotKG recalculation: each changed instance is recalculated once.
#pragma once

#include "common/call.h"
#include "costcalc32/sheet_functions/sheet_functions.h"

namespace kvi::gnotkg_funktion {

// The fields of the recalculation of a sub-function (of the calling mask): flat-rate percentage
// and maximum, VAT rate, a text passed on unread, currency.
struct RechnungsFelder {
  int prozent;
  int hoechst;
  int mwst;
  int text;
  int waehrung;
};
kosto_funktion::InstanzRechnung GNotKGRechnung(const Aufruf& a, const RechnungsFelder& f);

}  // namespace kvi::gnotkg_funktion
