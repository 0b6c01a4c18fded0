// The questions the enforcement masks ask of one claims account; none of them writes a record.
#pragma once

#include "enforce32/claims_account/settings_call.h"

namespace kvi::zv {

int KostenAusBetrag(const EinstellAufruf& c);          // mode 19
int SpaetereForderung(const EinstellAufruf& c);        // mode 26
int ErsteZinshaelfte(const EinstellAufruf& c);         // mode 27
int AuskunftskostenUndDaten(const EinstellAufruf& c);  // mode 28
int ZahlungenBisDatum(const EinstellAufruf& c);        // mode 29
int NurKostenNachZahlung(const EinstellAufruf& c);     // mode 30
int LetzteDaten(const EinstellAufruf& c);              // mode 31

}  // namespace kvi::zv
