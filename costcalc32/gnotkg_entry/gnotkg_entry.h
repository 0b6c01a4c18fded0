// KaViKosGNOTKG: the GNotKG cost masks build and change a GNotKG cost sheet and keep the GNotKG
// catalogue. Each sub-function is one handler; modes.cpp holds the table from number to handler.
//
// Most sub-functions are called from an entry mask that the cost mask opened and work on the
// sheet of the cost mask (the list field of item 1, at the level of the mask that opened the
// calling mask); their other field items are fields of the calling mask. New lines go in above
// the position that holds the selected line, one below the other (the selection moves down with
// them); a call without a selected line changes nothing. When lines follow the selected position
// afterwards, the instance is recalculated (KostenBlattRechnenGNOTKG) with the VAT rate, the
// flat-rate percentage and maximum and the currency of the items the sub-function names, and its
// change flag becomes 1; then the selected line is selected again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/call.h"
#include "common/mask_function.h"
#include "costcalc32/sheet/whole_step.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::gnotkg_eingabe {

constexpr int kE = 0;   // the calling mask
constexpr int kK = -1;  // the cost mask that opened it

// The items of the recalculation of a sub-function (fields of the calling mask), and its change
// flag where it sets one.
struct Nachrechnung {
  int mwst;
  int prozent;
  int hoechst;
  int waehrung;
  std::optional<int> geaendert;
};
// The hand-off: when lines follow `aktuell` (and `erlaubt`), the instance that holds it is
// recalculated. The change flag is set when the sheet changed: by the step (`stand`
// Veraendert), also where its line is the last one or the step asks for no recalculation, or by
// the recalculation. Then `aktuell` is selected. False when the recalculation refused the sheet
// (reported, the lines as they were before it); a step that takes its lines back then (`bei`
// Zuruecknehmen) leaves the change flag as it was.
bool Nachrechnen(const Aufruf& a, const FieldInfo& blatt, int aktuell, const Nachrechnung& n,
                 bool erlaubt = true, BeiVerweigerung bei = BeiVerweigerung::Behalten,
                 Blattstand stand = Blattstand::Veraendert);
// The VAT rate and flat rate of that recalculation as they enter, checked before a sub-function
// changes any line (GNotKGRechnungsWerteGueltig: refused with a message, false); a sub-function
// that will not recalculate (`erlaubt` false) does not read them.
bool RechnungsWerteGueltig(const Aufruf& a, const Nachrechnung& n, bool erlaubt = true);

// A value or amount of a field of the calling mask as it enters: refused with a message (nothing
// is written then) when it is not finite or lies outside `kleinstes` .. 999.999.999,99.
std::optional<double> BetragDesFeldes(const Aufruf& a, int item, const char* was, double kleinstes);

// A call that works at the selected line of the sheet (item 1, on the mask of `ebene`): without
// the list, or without a selected line, it is refused naming what is missing and answers
// `fehlwert`, where it answered as done with nothing written. nullopt: a line is selected.
std::optional<int> OhneBlattzeile(const Aufruf& a, const TListBox* liste, int fehlwert,
                                  int ebene = kK);

// Catalogue upkeep (catalogue_upkeep.cpp).
int GruppenPflegen(const Aufruf& a);     // 2
int CodeFelderFuellen(const Aufruf& a);  // 3
int KatalogWaehlen(const Aufruf& a);     // 4
int CodesEntfernen(const Aufruf& a);     // 31
int InZweiteFassung(const Aufruf& a);    // 32

// Positions (positions.cpp): the value of the instance, a position removed, the fee of a rate,
// the layout default of the cost list.
int InstanzWert(const Aufruf& a);       // 0
int PositionLoeschen(const Aufruf& a);  // 5
int GebuehrDesSatzes(const Aufruf& a);  // 16
int LayoutVorgabe(const Aufruf& a);     // 30

// The file account and the item list (account_items.cpp).
int KontoBuchungen(const Aufruf& a);     // 15
int SteuerfreiePosten(const Aufruf& a);  // 21

// Lines from the catalogue (catalogue_lines.cpp).
int KatalogGebuehren(const Aufruf& a);  // 8
int PauschalGebuehr(const Aufruf& a);   // 12
int ProzentGebuehr(const Aufruf& a);    // 13

// Lines from the entry masks (entry_lines.cpp).
int KostenZeile(const Aufruf& a);       // 1
int MwstZeile(const Aufruf& a);         // 6
int GebuehrEingabe(const Aufruf& a);    // 9
int UrkundenZeile(const Aufruf& a);     // 11
int ProzentPauschale(const Aufruf& a);  // 20
int Zwischensumme(const Aufruf& a);     // 22

// Values and escrow blocks (value_escrow.cpp).
int WertUndVerwahrung(const Aufruf& a);        // 23
int VerwahrgebuehrDesBlocks(const Aufruf& a);  // 25
int VerwahrBlock(const Aufruf& a);             // 29

}  // namespace kvi::gnotkg_eingabe
