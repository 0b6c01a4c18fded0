// KaViKosKostenBlattNeu: the costs of a notarial deed owed by several participants in shares.
// The host keeps, from one call to the next, share tables in integer fields of its masks (sized
// handles, every index checked; an unknown or stale handle is no table):
//
// - The instance share tables, three tables of 32-bit integers: element 0 the number of
//   instances w, then w blocks of P elements (P the participants); element (k - 1) x P + j + 1
//   is participant j's (from 0) share of instance k (from 1) in cents. Table 1 holds the shares
//   of the fees, collection fees, flat rates, individual fees, subtracted fee positions,
//   deducted invoices ("sRECH") and other disbursements, table 2 those of the taxable
//   disbursements ("aSTPG"), table 3 those of the VAT stated in the taxable disbursements.
// - The cost-item share tables (PostenAnteile, sheetcore/mask_helpers/item_shares.h): blocks of
//   P + 1 integers, a key (the record counter of a cost item, or a single amount in cents)
//   followed by the P participants' shares in cents, each block knowing the kind of its key; a
//   separate integer field holds the number of blocks. One table holds the items paid from the
//   file account (sheet lines marked "MAND3P"), another the items shared by amount ("     P");
//   a line finds its block by its key of the kind its mark names.
//
// The participant list has one line a participant, its share as a fraction or a percentage at
// 24-46 (GebuehrSatzLesen). Item 0 of the arguments is the sub-function; any other number does
// nothing and returns 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/call.h"
#include "common/field_moves.h"
#include "costcalc32/sheet/instance_range.h"
#include "officecore3/carried.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kosto_anteile {

constexpr int kE = 0;   // the calling mask
constexpr int kP = -1;  // its parent

using AnteilTabelle = CarriedArray<int32_t>;

// The largest amount a share table holds: 32-bit cents.
constexpr double kHoechsterAnteil = 21'474'836.47;

// The number of participants a block of a share table holds, from the integer field of `item`:
// 0 and more, at most 999.999 (the largest denominator of a share); beyond refuses the step.
long BeteiligteJeBlock(const Aufruf& a, int item, int ebene);

// Element `index` of the table that `handle` carries; 0 for no table or an index outside it.
int32_t Element(int32_t handle, long long index);
// Participant j's element of block `block` (from 0) of an instance share table of P
// participants a block: 0 for a participant outside 0 ... P - 1 or an element the table does not
// hold.
int32_t TeilnehmerElement(int32_t handle, long long block, long p, long j);

// Writes `betrag`, brought to cents, into the amount columns of line `i` and the line back.
// An amount that does not fit the line's amount columns leaves the line as it was and is kept in
// `fehler` (notary_line.h), which the caller reports.
void BetragSchreiben(TListBox& liste, int i, KostenBlattZeile& z, double betrag, Einwand& fehler);

// True for a subtracted line that counts among the payments and subtractions of a participant:
// a code beginning 's' other than the collection-fee correction "sHEBE", the deducted invoice
// "sRECH", the absence-money deduction "sABWE", and the flat-rate and fee deductions "sPAUS",
// "sGEBU".
bool ZaehltAlsAbzug(std::string_view code);

// The VAT at `satz` percent of a participant's share of an instance: `anteil` her part of its
// fees, deducted invoices and disbursements with the taxable disbursements at their gross
// amounts (instance share tables 1 and 2), `enthalten` her part of the VAT those state (table 3).
// Her net bears the VAT, to the cent, half away from zero; the stated VAT, which the gross
// amounts carry already, is not added again; at a rate of 0 none. Her sheet is her invoice: its
// VAT is that of its own net (§ 14 IV Nr. 8 UStG), not her part of the instance's VAT.
double MwstDesAnteils(double anteil, double enthalten, double satz);

// The lines of the list as a ZeilenLeser (instance_range.h) reads them.
ZeilenLeser Leser(const TListBox& liste);

// Whether block `block` (from 0) of the instance share tables 1 and 2 holds what sub-function 30
// gives the instance that begins at `von` and holds the share line `anteilZeile` (up to its end
// sum), its lines as they stand now shared by `anteile` among P participants: false when the
// instance's lines or the shares changed since it was shared.
bool BlockPasst(const TListBox& liste, int von, int anteilZeile, const std::vector<double>& anteile,
                int32_t tabelle1, int32_t tabelle2, long long block, long p);

// Every participant's share as the participant list gives it (GebuehrSatzLesen), the first P
// lines; nothing after a reported failure.
std::optional<std::vector<double>> AnteileLesen(CKVI_Window* maske, const FieldInfo& teilnehmer,
                                                long p);

// instance_shares.cpp
int Summen(const Aufruf& a);            // 18
int InstanzAufteilen(const Aufruf& a);  // 30
int BlockEntfernen(const Aufruf& a);    // 34
// participant_sheet.cpp
int TeilnehmerBlatt(const Aufruf& a);  // 32
int PostenAufteilen(const Aufruf& a);  // 33

}  // namespace kvi::kosto_anteile
