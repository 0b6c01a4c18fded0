// KaViKosKostenBlattFuellen: filling the notary's KostO cost sheet, the rules that all its
// sub-functions share, and the sub-functions by the part of the sheet they fill.
//
// The sheet is the list of the cost-sheet field of the cost mask, one 150-character line a
// string. Item 0 of the arguments is the sub-function (a 16-bit word), item 1 the field number
// of the sheet; the other items are field numbers of the calling mask or of the cost mask (a
// field item of the cost mask is read at level -1 from an entry mask the cost mask opened) and
// literals (line codes, markers). Sub-functions that the cost mask calls itself work on the
// sheet of the calling mask; those that its entry masks call, on the sheet of the cost mask.
// A sub-function whose sheet field does not exist does nothing and returns 0.
//
// Lines that go in before the selection go before the first row of the position the selected
// line belongs to, one below the other (sheetcore/sheet_line/insertion_point.h); the selected line,
// moved down by the lines inserted, is the current index. A sub-function that inserts or removes
// lines ends with the closing recalculation.
//
// Two objects that the cost mask carries in integer fields from one call to the next, as sized
// handles whose every index is checked: the `SatzNrListe`, the record numbers of the postings,
// escrow movements and taxable disbursements already taken into the sheet, with its count in
// another field (common/record_numbers.h: adding stores a new list and releases the old one),
// and the `AnteilTabelle`, the shares of the participants by key, with its row count in another
// field (common/share_table.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/call.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "costcalc32/sheet/whole_step.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kosto_fuellen {

constexpr int kE = 0;   // the calling mask
constexpr int kK = -1;  // the cost mask that opened it

// The cost mask of a call from an entry mask: the owner of the messages of the sub-functions
// that work on its sheet for the entry mask (9, 10, 11).
CKVI_Window* KostenMaske(const Aufruf& a);

// The items of the closing recalculation of a sub-function.
struct NachrechnenPosten {
  Posten mwst;                      // VAT rate (double)
  Posten region;                    // region text (5 characters)
  Posten prozent;                   // region percentage (double)
  Posten tabelle;                   // table version "ALT", "NEU" or "EUR" (4 characters)
  Posten waehrung;                  // sheet currency "DM" or "EUR" (4 characters)
  std::optional<Posten> geaendert;  // integer field that learns of the change, where there is one
};

// The closing recalculation: when lines follow the current index, the instance that holds it is
// recalculated (KostenBlattRechnen) with the VAT rate, the regional factor (the region
// percentage / 100 for a region text beginning with 'O', 90 % without a percentage above
// 0.001; else 1.0), the table and the currency of the items. The changed flag becomes 1 when
// the sheet changed: by the step (`stand` Veraendert), also where its line is the last one and
// nothing is recalculated, or by the recalculation. Then the current index is selected. False
// when the recalculation refused the sheet (reported, the lines as they were before it); a step
// that takes its lines back then (`bei` Zuruecknehmen) leaves the changed flag as it was.
bool Nachrechnen(const Aufruf& a, const FieldInfo& blatt, int aktuell, const NachrechnenPosten& p,
                 BeiVerweigerung bei = BeiVerweigerung::Behalten,
                 Blattstand stand = Blattstand::Veraendert);
// The recalculation of the instance that holds line `zeile` (KostenBlattRechnen) with the VAT
// rate, regional factor, table and currency of the items; nothing else. False when it refused.
bool InstanzNachrechnen(const Aufruf& a, const FieldInfo& blatt, int zeile,
                        const NachrechnenPosten& p);

// The regional factor of the items `region` (region text) and `prozent` (region percentage):
// the percentage / 100 for a region text beginning with 'O' (90 % without a percentage above
// 0.001), else 1.0.
double RegionalerFaktor(const Aufruf& a, const Posten& region, const Posten& prozent);

// A sheet currency and table version that call for the DM copies of the values: an EUR sheet
// priced with a KostO DM table (a table version other than "EUR").
bool MitDMKopie(std::string_view waehrung, std::string_view tabelle);
// The letter of a table version ("ALT" A, "NEU" N, "EUR" E); NUL for none.
char TabellenBuchstabe(std::string_view tabelle);

// The value or amount of an entry mask (item 3) in the sheet currency, with its DM copy on an EUR
// sheet priced with a DM table: as entered where the clerk gave it in DM (item 11 "DM"; the
// value is then converted to EUR), else its DM step value. The value as entered passes the gate
// as `was` within `grenzen`; a refusal is shown and answers none, before anything is written.
struct EingabeWert {
  double wert = 0;
  double dm = 0;      // 0: no DM copy
  bool inDM = false;  // the value was entered in DM
};
std::optional<EingabeWert> WertLesen(const Aufruf& a, std::string_view waehrung,
                                     std::string_view tabelle, std::string_view was,
                                     Zahlgrenzen grenzen);

// Stores the record numbers `neu` that a call took into the sheet behind those of the
// `SatzNrListe` of the cost mask (its count in the field of item `anzahl`, the list in that of
// item `liste`, both at `ebene`): a new list replaces the old one, which is released. False after
// a failure, reported (14232) with count and list as they were.
bool SatzNummernAnhaengen(const Aufruf& a, int anzahl, int liste, const std::vector<int32_t>& neu,
                          int ebene = kK);
// A step that takes records into the sheet, whole or nothing: `einfuegen` inserts their lines
// and answers the current index, the closing recalculation follows (Nachrechnen with `p`), and
// then their numbers `neu` join the list of items `anzahl` and `liste` (SatzNummernAnhaengen).
// A recalculation that refuses the sheet, or a list that can not be stored (both reported),
// takes the lines back with the selection, and the list stays as it was: false then.
bool AufnehmenUndNachrechnen(const Aufruf& a, const FieldInfo& blatt,
                             const std::function<int()>& einfuegen, const NachrechnenPosten& p,
                             int anzahl, int liste, const std::vector<int32_t>& neu,
                             int ebene = kK);

// The list of the payments received that the booking totals (14) fill from the payments of the
// file account and the payment text (31) reads: lines of 100 characters.
constexpr Spalte kZahlungDatum{0, 10};
constexpr Spalte kZahlungBrutto{20, 10};
constexpr Spalte kZahlungMwst{35, 10};
constexpr Spalte kZahlungMwstSatz{50, 10};
constexpr std::size_t kZahlungsZeile = 100;

// The sub-functions, by the part of the sheet they fill.
// text_lines.cpp: 0 an empty line, 4 the question for a marked fee above the selection, 10 a
// text line.
int LeereZeile(const Aufruf& a);
int MarkierteGebuehrOben(const Aufruf& a);
int TextZeile(const Aufruf& a);
// disbursements.cpp: 1 a disbursement or collection-fee position.
int AuslagenPosition(const Aufruf& a);
// fee_positions.cpp: 9 a fee position from an entry mask, 12 one from the fee catalogue, 16 the
// fee of an entry mask priced without a line.
int GebuehrPosition(const Aufruf& a);
int KatalogGebuehr(const Aufruf& a);
int GebuehrVorschau(const Aufruf& a);
// references.cpp: 11 the reference to the deed roll or the cost register.
int UrkundenBezug(const Aufruf& a);
// value_lines.cpp: 3 a value line or an item of a value determination, 8 the next item number,
// and the sum of a value determination (7 with item 4 = 2).
int WertZeile(const Aufruf& a);
int NaechsteWertNummer(const Aufruf& a);
int WertermittlungSumme(const Aufruf& a);
// sums.cpp: 2 the sub-total, 6 the VAT line, 7 the grand total, the end sum and (through
// WertermittlungSumme) the sum of a value determination.
int Zwischensumme(const Aufruf& a);
int MwstZeile(const Aufruf& a);
int Summen(const Aufruf& a);
// removal.cpp: 5 the removal of the selected position.
int PositionEntfernen(const Aufruf& a);
// escrow_payouts.cpp: the collection fee of a payout typed into an entry mask (3 with item 2 =
// 3, through WertZeile; returns the current index), 29 the payouts of the escrow movement list,
// 28 the preparation of that list.
int HebePosition(const Aufruf& a, TListBox& liste);
int TreuhandAuszahlungen(const Aufruf& a);
int BewegungenVorbereiten(const Aufruf& a);
// payments.cpp: 15 payments and payouts of the file account, 21 taxable disbursements, 31 the
// text of the payments received under each end sum or grand total.
int KontoBuchungen(const Aufruf& a);
int SteuerpflichtigeAuslagen(const Aufruf& a);
int ZahlungsText(const Aufruf& a);
// totals.cpp: 13 the fee sum, 14 the totals for booking with the payment list, 30 the count of
// instances and end sums.
int GebuehrenSumme(const Aufruf& a);
int BuchungsSummen(const Aufruf& a);
int EndsummenZaehlen(const Aufruf& a);
// list_upkeep.cpp: 23 amount columns folded, 26 placeholder participants removed.
int BetragsSpaltenFalten(const Aufruf& a);
int PlatzhalterEntfernen(const Aufruf& a);

}  // namespace kvi::kosto_fuellen
