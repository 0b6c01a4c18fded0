// The class of a line of the lawyer's cost sheet by its code: which total of the sheet its
// amount belongs to. The totals of a sheet (the totals by class of the cost-sheet mask, the
// shares of several participants, the invoice sums of a finished sheet) each add up some of
// these classes; which code has which class is written here once.
#pragma once

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

enum class Zeilenklasse : unsigned char {
  Gebuehr,          // the fees: catalogue, tax-adviser, increase, difference, individual, flat
                    // and time fees and collection fees, with their subtracted rows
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
  Zugang,           // every other code beginning with 'a': expenses and other additions
  Abgang,           // every other code beginning with 's': payments and other subtractions
  Zwischensumme,    // 'z'
  Mwst,             // 'p'
  Anteil,           // 'o'
  Endsumme,         // 'e'
  Gesamt,           // 'g'
  Ohne,             // special rows ('_'), further rows of a position, an empty code
};

Zeilenklasse KlasseDerKennung(ZeilenKennung code);

}  // namespace kvi
