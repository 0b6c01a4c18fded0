// KaViKorUSTG: the masks with which an office bills a matter more than once and issues credit
// notes for old fee receivables (above all when an invoice is reworked for a changed VAT rate).
// Item 0 of the argument string is the mode (a 16-bit word); the other items are field numbers
// of the calling mask (mode 13: its first field lies in the mask that opened it) or literals, as
// each mode says. A list field that the mask does not have makes a mode do nothing.
//
// The modes on the lawyer's cost sheet and on simple values (credit_note_sheet.cpp): the billing
// counter, the sheet reduced to what a credit note keeps, the refusal of invoices that this
// system recorded, the test for a VAT line, the lines of other VAT rates removed, and an amount
// with its currency. The modes on the lists of receivables and invoices of a matter
// (old_receivables.cpp): lists compared and moved, a receivable looked up, the VAT contained in
// an amount to be credited, and totals and checks of a selection.
#pragma once

#include "common/call.h"
#include "common/list_line.h"

namespace kvi::gutschrift {

constexpr int kE = 0;  // the calling mask

// Columns of the lines of the receivable and invoice lists (from 0).
constexpr Spalte kKennung{0, 24};         // what identifies a line when two lists are compared
constexpr Spalte kListenBetrag{1, 10};    // an amount of the list of further credited amounts
constexpr Spalte kErsteNummer{1, 12};     // a 12-character number (the look-up list)
constexpr Spalte kZweiteNummer{15, 12};   // the number that goes with it
constexpr Spalte kAuswahlBetrag{20, 10};  // the amount of a selected invoice, 10 characters
constexpr int kErsatzArt = 24;            // '2': the line's first 10 characters are replaced
constexpr Spalte kErsatz{25, 10};         // by these
constexpr Spalte kZweiterBetrag{30, 10};
constexpr Spalte kText{90, 10};
constexpr Spalte kDritterBetrag{110, 12};
// The list of VAT rates: a line beginning with 'Z' carries a rate.
constexpr char kSatzZeile = 'Z';
constexpr Spalte kSatzDerZeile{116, 5};

// The cost sheet and simple values.
int AbrechnungsZaehler(const Aufruf& a);     // 0
int GutschriftBlatt(const Aufruf& a);        // 1
int SelbstErfasst(const Aufruf& a);          // 8
int MwstZeileVorhanden(const Aufruf& a);     // 10
int AndereSaetzeEntfernen(const Aufruf& a);  // 12
int BetragMitWaehrung(const Aufruf& a);      // 13

// Old fee receivables.
int BekannteRechnungen(const Aufruf& a);  // 2
int ListenAbgleichen(const Aufruf& a);    // 3
int ForderungSuchen(const Aufruf& a);     // 4
int ZweiteNummer(const Aufruf& a);        // 5
int GutschriftMwst(const Aufruf& a);      // 6
int AuswahlPruefen(const Aufruf& a);      // 7
int AuswahlSummen(const Aufruf& a);       // 9
int ForderungVorhanden(const Aufruf& a);  // 11

}  // namespace kvi::gutschrift
