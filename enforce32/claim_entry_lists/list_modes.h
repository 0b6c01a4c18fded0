// The modes of the list function of the claim-entry masks, by what they do with the lines.
#pragma once

#include "enforce32/claim_entry_lists/list_call.h"

namespace kvi::zv {

// Fixed choice lists (choice_lists.cpp).
int ForderungsArten(const ListenAufruf& c);  // mode 2
int KostenArten(const ListenAufruf& c);      // mode 3
int Zinssaetze(const ListenAufruf& c);       // mode 4
int ZinsArten(const ListenAufruf& c);        // mode 5
int Belegarten(const ListenAufruf& c);       // mode 6
int Verzinsung(const ListenAufruf& c);       // mode 8

// Selection and counting (list_counts.cpp).
int ErsteOderAlleWaehlen(const ListenAufruf& c);      // mode 0
int AuswahlAufheben(const ListenAufruf& c);           // mode 1
int ZeilenZaehlenOderWaehlen(const ListenAufruf& c);  // mode 7
int NaechsteNummer63(const ListenAufruf& c);          // mode 9
int SpaltenSumme(const ListenAufruf& c);              // mode 10
int NaechsteNummerVorn(const ListenAufruf& c);        // mode 11
int GewaehlteZeile(const ListenAufruf& c);            // mode 24
int Zeilenzahl(const ListenAufruf& c);                // mode 28

// Iterators over the lines (list_iterators.cpp).
int SchuldnerDurchgehen(const ListenAufruf& c);       // mode 19
int ForderungenDurchgehen(const ListenAufruf& c);     // mode 20
int ZeilenanfaengeDurchgehen(const ListenAufruf& c);  // mode 22
int MassnahmenDurchgehen(const ListenAufruf& c);      // mode 25

// Moving and editing lines (list_edits.cpp).
int AuswahlHinueber(const ListenAufruf& c);       // mode 13
int AuswahlHeruber(const ListenAufruf& c);        // mode 14
int BetraegeErgaenzen(const ListenAufruf& c);     // mode 21
int LeereKostenEntfernen(const ListenAufruf& c);  // mode 23
int TagesnummernAlsDatum(const ListenAufruf& c);  // mode 26
int ZeilenAbschneiden(const ListenAufruf& c);     // mode 27

// The interest of the interest lines (interest_lines.cpp).
int ZinszeilenBerechnen(const ListenAufruf& c);  // mode 12

// The claim entry of the chosen debtor posted into the claims account (claim_posting.cpp).
int ForderungNachbuchen(const ListenAufruf& c);  // mode 15
int ForderungUmbuchen(const ListenAufruf& c);    // mode 16

}  // namespace kvi::zv
