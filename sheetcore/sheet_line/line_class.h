// The class of a line of the lawyer's cost sheet by its code: which total of the sheet its
// amount belongs to. The totals of a sheet (the recalculation's running sums, the totals by
// class of the cost-sheet mask, the shares of several participants, the invoice sums of a
// finished sheet) each add up some of these classes, each by the roles its own rules give them;
// which code has which class is written here once.
#pragma once

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

enum class Zeilenklasse : unsigned char {
  Gebuehr,          // the fees: catalogue, tax-adviser, increase, difference and individual
                    // fees, with their subtracted rows
  Zeitgebuehr,      // "aZEIT", "aSZEI": time fees
  Pauschale,        // "aPAUS", "sPAUS", "aSPAU": flat fees
  Hebegebuehr,      // "aHEBE": collection fees
  FesteGebuehr,     // "aSEBS": a fee position that is not recomputed
  StbGebuehrListe,  // "aSGES": a tax-adviser fee from a list
  Zeitbeleg,        // "aTIBI": an amount taken from a time bill
  RechnungAbzug,    // "sRECH": a deducted invoice
  Gerichtskosten,   // "aGERI"
  Fremdgeld,        // "aFREM"
  Reise,            // "aREIS"
  StpfAuslage,      // "aSTPG"
  Zinsen,           // "aZINS"
  RechnungOffen,    // "aRECH"
  RechnungMwst,     // "aREMW"
  AuslagenAbzug,    // "sAUSL"
  Auslage,          // the other expenses subject to VAT: postage, telephone, travel, prior costs,
                    // copies, photos, files, absence money, taxable expenses of an invoice
  Zugang,           // every other code beginning with 'a': other additions
  Zahlung,          // "sZAHL": a payment
  Abgang,           // every other code beginning with 's': other subtractions
  Zwischensumme,    // 'z'
  Mwst,             // 'p'
  Anteil,           // 'o'
  Endsumme,         // 'e'
  Gesamt,           // 'g'
  Ohne,             // special rows ('_'), further rows of a position, an empty code
};

// The class of a code. A row written as a deduction ('s') that credits a fee ("sINDI" of an
// individual position, "sGEBU" of a catalogue fee, "sPAUS" of a flat fee, whatever line code the
// position was entered with) has the class of the fee it credits: its code with 'a' in place of
// 's'. So every total that counts the fee counts its credit against it, and no credit counts as a
// payment received.
Zeilenklasse KlasseDerKennung(ZeilenKennung code);
// The class of the position a row belongs to: of its amount row the class of the code, of a
// further row of the position (its code with the first letter in upper case: the text rows, the
// underlines of the sums) the class of the amount row.
Zeilenklasse KlasseDerPosition(ZeilenKennung code);

// The classes of the lawyer's own fees: catalogue, individual, tax-adviser, time, flat and
// collection fees, fixed fee positions and the amounts of a time bill.
bool IstGebuehrenKlasse(Zeilenklasse klasse);

// A crediting row: a row written as a deduction ('s') whose class is that of a fee (Vorbem. 3
// Abs. 4 VV: the credited part of an earlier fee). It lowers every total that its fee raises.
bool IstAnrechnung(ZeilenKennung code);

// The class for the totals that do not tell the kinds of fee, the expenses or the payments
// apart: time, flat and collection fees count as fees (Gebuehr), the expenses as other
// additions (Zugang), a payment as another subtraction (Abgang); every other class stays.
Zeilenklasse Hauptklasse(Zeilenklasse klasse);

}  // namespace kvi
