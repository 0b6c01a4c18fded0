// KaViKorKostenBlattFunktion: what the billing masks do with a finished lawyer's cost sheet.
// Item 0 of the argument string is the mode (a 16-bit word), item 1 as a rule the field number
// of the sheet list; the other items are field numbers or literals as each mode says.
//
// The sheet lives in the calling mask, in the mask that opened it (an entry mask of the sheet
// mask, level -1) or in that mask's parent (level -2), by mode. Every mode shares these steps:
// - a sheet field that the mask does not have makes the mode do nothing (result 0);
// - a line index outside the list reads as an empty line;
// - new rows go before the position of the selected line (its index minus its row digit), one
//   after the other, and the selection moves down with its line;
// - a mode that changes priced rows of an instance ends with the recalculation of that instance
//   (KostenBlattNachberechnung) with the settings of the mode's items: the fee kind of the
//   three-letter table code and the share factor of the region marker and percentage.
#pragma once

#include "feecalc32/sheet_fill/cost_sheet_fill.h"

namespace kvi::funktion {

using fuellen::Aufruf;
using fuellen::kE;  // the calling mask
using fuellen::kP;  // the mask that opened it
using fuellen::ListenFeld;

// Sum of the amounts (columns 50-61) of the sheet lines from `erste` to `ende` - 1 whose code
// begins with 'a', 'p' or 's'; a share line (code beginning with 'o') replaces the running sum
// by its own amount. An empty range gives 0. The sum is brought to cents.
double ZeilenBetraegeSummieren(CKVI_Window* mask, const TFELDINFO* blatt, int erste, int ende);

// The recalculation of the instance that holds a line, with the settings of a mode's items.
using fuellen::KostenBlattNachberechnung;
using fuellen::NachrechnenPosten;

// Queries and texts of the sheet.
int PositionsKennung(const Aufruf& a);                // 0
int KennungVorhanden(const Aufruf& a);                // 1
int InstanzenZaehlen(const Aufruf& a);                // 2
int SummenNachArt(const Aufruf& a);                   // 3
int BuchungsFrage(const Aufruf& a);                   // 4
int PlatzhalterBeteiligteEntfernen(const Aufruf& a);  // 5
int VorschussRechnungenFrage(const Aufruf& a);        // 12

// Shares and legal aid.
int AnteilZeileEinfuegen(const Aufruf& a);   // 13
int AnteilZeilenEntfernen(const Aufruf& a);  // 17
int PkhInRegelgebuehren(const Aufruf& a);    // 18

// The modes whose work is not built yet: they do nothing and return 0.
int OhneWirkung(const Aufruf& a);

}  // namespace kvi::funktion
