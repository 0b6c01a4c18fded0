// The class of a line of the notary's cost sheet (KostO and GNotKG) by its code: what the line
// is to the recalculations and the totals of the sheet. Which code has which class is written
// here once, and so are the sets of fee classes that the totals of a finished sheet add up; the
// recalculations of both sheets treat a line by its class (notary_run.h).
#pragma once

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

enum class Notarklasse : unsigned char {
  Instanz,            // "_INST"
  Wert,               // "_WERT": a value line
  WertSumme,          // "qWERT": the sum of a value determination, read like a value line
  Gebuehr,            // "aGEBU", "aSGEB": a fee of the table
  GebuehrAbzug,       // "sGEBU": a subtracted fee
  Individuell,        // "aINDI": an individual fee
  Pauschale,          // "aPAUS": a flat fee
  PauschaleAbzug,     // "sPAUS"
  PauschaleListe,     // "aSPAU": a flat fee from a list
  ProzentGebuehr,     // "aPROZ": a percentage fee
  HebeKopf,           // "_HEBE": the header of a collection (escrow) block
  Hebegebuehr,        // "aHEBE": the collection (escrow) fee of one payout
  HebeSumme,          // "SHEBE": the total rows of the block
  HebeKorrektur,      // "sHEBE": the correction row of the block
  Auslage,            // "aPOST", "aPORT", "aFAHR", "aVOKO", "aTELE", "aFOTO", "aFILE", "aCOPY",
                      // "aABWE", "sABWE": disbursements subject to VAT
  StpfAuslage,        // "aSTPG": a taxable disbursement
  StpfAusRechnung,    // "aSTPF": a taxable disbursement of an earlier invoice
  RechnungAbzug,      // "sRECH": a deducted invoice
  Zeitbeleg,          // "aTIBI": an amount taken from a time bill
  Gerichtskosten,     // "aGERI", and "àGERI" once turned to its full amount
  Fremdgeld,          // "aFREM": outside costs
  AuslagenPauschale,  // "aAUSL": the disbursement flat rate
  Anteil,             // a code beginning "oQ" (a fraction) or "oP" (a percentage)
  Zwischensumme,      // "zWISU"
  Mwst,               // "pMWST"
  Zahlung,            // "sZAHL": a payment received
  Endsumme,           // "eNDSU"
  Gesamt,             // "gESAM"
  Ohne,               // every other code: text rows, further rows of a position
};

// Court costs turned to their full amount (sub-function 22 of the notary sheets) carry 'à'
// (byte 0xE0) in place of the first letter of their code: the mark says "converted", the line
// stays a court cost in every total, out of the VAT base.
constexpr ZeilenKennung kGerichtskostenVoll = "\xE0GERI";

Notarklasse NotarklasseDer(ZeilenKennung code);
// The class of the position a line belongs to: of its amount row the class of the code, of a
// further row of the position (its code with the first letter in upper case: the text rows, the
// underlines of the sums) the class of the amount row; "àGERI" a court cost.
Notarklasse NotarklasseDerPosition(ZeilenKennung code);

// Court costs and outside costs: paid in the client's name, outside the fee base of the shares.
bool IstFremdkosten(Notarklasse klasse);
// The amounts the VAT of the sheet does not fall on: court costs and outside costs paid in the
// client's name (§ 10 (1) S. 6 UStG) and payments received (deducted after the VAT).
bool OhneMwst(Notarklasse klasse);

// An amount row that the sums of its instance count: a fee, a disbursement, a collection fee or
// its correction, a court or outside cost, a deduction or a payment; not a value, a text row, a
// share or a sum.
bool IstBetrag(Notarklasse klasse);

// The fees of a finished sheet as its totals add them up. The quick view: the fees, individual,
// flat and collection fees with their corrections, as added.
bool GebuehrDerSchnellansicht(Notarklasse klasse);
// The booking of the invoice: those of the quick view, the subtracted fees and flat fees and the
// deducted invoices.
bool GebuehrDerBuchung(Notarklasse klasse);
// Every fee of the sheet: those of the quick view, the subtracted fees and flat fees and the
// percentage fees; what a GNotKG sheet's percentage flat rate may be taken from (when the line
// is marked for its base) and the fees of a participant's share.
bool IstGebuehr(Notarklasse klasse);

}  // namespace kvi
