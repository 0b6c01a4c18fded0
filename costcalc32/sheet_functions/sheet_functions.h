// KaViKosKostenBlattFunktion: what the notary's cost mask and the masks it opens do with a KostO
// cost sheet that already stands in the sheet list: queries and questions around booking,
// small list utilities, share lines, a new VAT rate and the removal of line kinds, the records a
// booked invoice bills (collected, marked and linked) and the lines of records billed before,
// the collection fee of an escrow payout block and travel records taken in. The lines
// are built and priced by the sheet filling and the recalculation; these sub-functions change
// them, read them and write results into mask fields.
//
// Item 0 of the arguments is the sub-function (a 16-bit word). Every further item is either the
// number of a field or a literal (a number, a line code, a table name). A field item belongs to
// the calling mask, to its parent (the cost mask of an entry mask, level -1) or to the parent's
// parent (the cost mask of a selection mask, level -2), as each sub-function says. A
// sub-function whose list field does not exist does nothing and returns 0.
//
// The sheet is the list of the cost-sheet field, one 150-character line a string (columns in
// costcalc32/sheet/notary_columns.h). An instance runs from its header ("_INST" with '0' at
// column 80) to the next header.
//
// A sub-function that changes lines recalculates what it changed, with the VAT rate, region
// text, table version, region percentage and sheet currency of its items, in one of two ways:
// after inserting lines (the closing recalculation of the sheet filling: when lines follow the
// current index, its instance is recalculated, and the current index is selected), or per
// instance (InstanzweiseGehen below).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "common/call.h"
#include "common/mask_function.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kosto_funktion {

constexpr int kE = 0;   // the calling mask
constexpr int kP = -1;  // its parent: the cost mask of an entry mask
constexpr int kG = -2;  // the parent's parent: the cost mask of a selection mask

// The entries of selection and rate lists and of the lists of postings or records are read as
// 199 characters at most.
constexpr std::size_t kEintragLaenge = 199;

using kosto_fuellen::NachrechnenPosten;

// The recalculation items of the sub-functions that name them one after the other from `erstes`:
// VAT rate, region text, table version, region percentage and sheet currency, at `ebene`.
NachrechnenPosten NachrechnenAb(int erstes, int ebene = kE);

// One step of the per-instance walk at a line: the index the walk goes on with, and the line at
// which the step changed its instance (-1: the instance is unchanged by this step).
struct Schritt {
  int weiter;
  int geaendert = -1;
};
using ZeilenSchritt = std::function<Schritt(TListBox& blatt, int i, const KostenBlattZeile& zeile)>;

// The recalculation of the instance of sheet `blatt` that holds line `zeile`: the KostO
// recalculation with the items of a sub-function (KostoRechnung), or the GNotKG one, whose
// functions of a finished sheet run the same steps.
using InstanzRechnung = std::function<void(const FieldInfo& blatt, int zeile)>;
InstanzRechnung KostoRechnung(const Aufruf& a, const NachrechnenPosten& posten);

// The per-instance walk with the recalculation `rechnen` (the instance the walk ends in with
// `letzte` where given), as below.
void InstanzweiseGehen(const FieldInfo& blatt, const InstanzRechnung& rechnen,
                       const ZeilenSchritt& schritt, const InstanzRechnung* letzte = nullptr);

// The per-instance walk: every line of the sheet from index 0 while the index is below the line
// count (read again after every step). An instance header is passed over; at each one, and after
// the last line, the instance that ended there is recalculated once when a step changed it, at
// the line of its last change (never beyond the instance). Every other line goes to `schritt`,
// which tells where the walk goes on; a step that removed nothing goes on at the next line at
// the least, so that no walk repeats itself. At the end the last line is selected. The instance
// the walk ends in is recalculated with the items `letzte` where a caller gives them.
void InstanzweiseGehen(const Aufruf& a, const FieldInfo& blatt, const NachrechnenPosten& posten,
                       const ZeilenSchritt& schritt, const NachrechnenPosten* letzte = nullptr);

// Removes up to `anzahl` lines directly above line `unter`, the nearest first; it stops at line
// 0 and never removes an instance header. Returns the index where the first removed line stood
// (`unter` when nothing was removed): the index of the line that followed them.
int DarueberEntfernen(TListBox& blatt, int unter, int anzahl);

// Queries of the sheet and questions (sheet_queries.cpp); sub-function 0, the count of instances
// and end sums with their total, is the sheet filling's EndsummenZaehlen (the same items).
int BuchungsFrage(const Aufruf& a);          // 1
int AbgerechneteAbwaehlen(const Aufruf& a);  // 2
int KennungBeiAuswahl(const Aufruf& a);      // 6
int KennungVorhanden(const Aufruf& a);       // 7
int LageDerAuswahl(const Aufruf& a);         // 10
int Geschaeftswert(const Aufruf& a);         // 35
int SammelCodesVorhanden(const Aufruf& a);   // 36

// Mask and list utilities (list_utilities.cpp).
int DmInEuroTexte(const Aufruf& a);          // 3
int UrkundenrolleLesen(const Aufruf& a);     // 4
int AuswahlAnhaengen(const Aufruf& a);       // 5
int SpaltenLeeren(const Aufruf& a);          // 11
int ListeKopieren(const Aufruf& a);          // 20
int BezugNummernEntfernen(const Aufruf& a);  // 33
int SatzInLetzteZeile(const Aufruf& a);      // 34
int NummerInLetzteZeile(const Aufruf& a);    // 37

// Share lines (share_lines.cpp). The share line of sub-function 8 with what the KostO and the
// GNotKG masks do differently: the recalculation, the field of the currency and the smallest
// denominator taken (the GNotKG sheet refuses a share over 0).
int AnteilZeileEinfuegen(const Aufruf& a);  // 8
int AnteilZeileEinfuegen(const Aufruf& a, int waehrungItem, const InstanzRechnung& rechnen,
                         long kleinsterNenner);
int AnteilZeilenEntfernen(const Aufruf& a);  // 17

// The VAT rate and line kinds in every instance (line_kinds.cpp); sub-function 19 with the items
// of the new rate and the currency, the text of a VAT line at a rate, and the recalculation.
int ArtInJederInstanz(const Aufruf& a);   // 19
int GerichtskostenVoll(const Aufruf& a);  // 22
int ArtInJederInstanz(const Aufruf& a, int satzItem, int waehrungItem,
                      std::string (*mwstText)(double satz), const InstanzRechnung& rechnen);
int GerichtskostenVoll(const Aufruf& a, const InstanzRechnung& rechnen);

// Record-number lists (record_lists.cpp).
int SatzNummernSammeln(const Aufruf& a);   // 14
int SatzNummerEntfernen(const Aufruf& a);  // 21

// Billing marks and link records (billing_marks.cpp).
int VerweiseSchreiben(const Aufruf& a);   // 9
int BuchungenMarkieren(const Aufruf& a);  // 15
int SaetzeMarkieren(const Aufruf& a);     // 23

// Lines of billed records removed (billed_lines.cpp), each also with the recalculation given.
int AbgerechneteBuchungenEntfernen(const Aufruf& a);      // 16
int AbgerechneteHebegebuehrenEntfernen(const Aufruf& a);  // 24
int AbgerechneteReisenEntfernen(const Aufruf& a);         // 26
int SteuerpflichtigeEntfernen(const Aufruf& a);           // 27
int AbgerechneteBuchungenEntfernen(const Aufruf& a, const InstanzRechnung& rechnen);
int AbgerechneteHebegebuehrenEntfernen(const Aufruf& a, const InstanzRechnung& rechnen);
int AbgerechneteReisenEntfernen(const Aufruf& a, const InstanzRechnung& rechnen);
int SteuerpflichtigeEntfernen(const Aufruf& a, const InstanzRechnung& rechnen);

// The collection fee of an escrow payout block (escrow_block.cpp).
int AuszahlungsblockGebuehr(const Aufruf& a);  // 25

// Travel records and the account for taxable disbursements (travel_records.cpp).
int AuslagenKonto(const Aufruf& a);    // 30
int ReisenEinfuegen(const Aufruf& a);  // 31

}  // namespace kvi::kosto_funktion
