// The record modes of the claims-account function: the settings record of an enforcement file
// to and from the mask (check boxes, settings characters, amounts), one claims-account entry
// stored at its date, the next free two-digit number and the last account number.
#pragma once

#include "enforce32/claims_account/settings_call.h"

namespace kvi::zv {

int KaestchenSetzen(const EinstellAufruf& c);          // mode 1
int KaestchenSpeichern(const EinstellAufruf& c);       // mode 2
int SatzLaden(const EinstellAufruf& c);                // modes 3, 6, 8
int BetragsSummeSpeichern(const EinstellAufruf& c);    // mode 4
int BetragSpeichern(const EinstellAufruf& c);          // mode 5
int MaskeSpeichern(const EinstellAufruf& c);           // modes 7, 9, 12
int EinstellungenAusFeldern(const EinstellAufruf& c);  // mode 10
int LadenMitVorgabe(const EinstellAufruf& c);          // mode 11
int BetraegeZeigen(const EinstellAufruf& c);           // mode 13
int EintragSpeichern(const EinstellAufruf& c);         // mode 15
int NaechsteNummer(const EinstellAufruf& c);           // mode 16
int NurVorbereitung(const EinstellAufruf& c);          // mode 20
int ArtAusFeldern(const EinstellAufruf& c);            // mode 23
int LetztesKonto(const EinstellAufruf& c);             // mode 24

}  // namespace kvi::zv
