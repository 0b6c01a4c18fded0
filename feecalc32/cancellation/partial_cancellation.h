// The partial cancellation of a posted invoice (KaViKorTeilStorno): the gross amount G of the
// invoice is reduced by a cancelled amount CA to the remaining amount G2 = G - CA. The debit
// posting is reversed and booked anew with G2, the receivable reduced, the net amount of the
// invoice's revenue entry replaced by the remaining net amount and a cancellation entry of CA
// added, the reserve posting moved, the booking written into the month's journal as two groups
// (the invoice taken back in full, the remaining amount posted anew), the posting assignments
// released on request and the totals of the file lowered. The call is one unit: every step runs
// in one transaction, and a reported failure rolls the whole call back.
//
// The tables arrive as seven triples of the argument string; each name has its step (MAND3,
// MAHN, HONO, MAND4, RMAND3, GRUNDB, RECHZUR), any other name none. The steps hand their results
// on in the values of the call (Teilstorno), and so run in that order.
#pragma once

#include <cstdint>
#include <string>

#include "feecalc32/cancellation/cancellation.h"

namespace kvi::storno {

// The values of one partial cancellation. `a` and `r` hold what it shares with a full
// cancellation: the call's fields (the special counter-account, the shares, the kind "S" or a
// credit note) and the invoice's row (r.betrag is G, r.verrechnung the offset amount F, r.netto
// the net amount N of the counting revenue entry, r.art its kind, r.stornoZaehler the reversal's
// line counter, the accounts K, A and T).
struct Teilstorno {
  Auftrag a;
  Rechnung r;
  double storniert = 0;          // CA, the cancelled gross amount
  double rest = 0;               // G2, the remaining gross amount
  int32_t forderung = 0;         // the number of the invoice's receivable
  char verrechnungsArt = ' ';    // how the offset amount is settled: '0' or '1'
  bool zuordnungen = false;      // the posting assignments are released
  uint16_t neuZaehler = 0;       // the line counter of the posting booked anew
  std::string forderungsStatus;  // the debit posting's byte at 58
  double rmz = 0;                // CA when the posting is "RMZ" on the special counter-account

  // Computed by the revenue step, or from the row where no counting revenue entry gives N
  // (BetraegeSichern); none in posting mode '1'.
  bool betraege = false;      // computed
  double restNetto = 0;       // R, the net amount of G2 at the rate
  double ustGanz = 0;         // VG = G - N
  double ustRest = 0;         // VR = G2 - R
  double nettoOhneF = 0;      // NF = N - F
  double storniertNetto = 0;  // CN = CA - (VG - VR), the net part of CA
  double restOhneF = 0;       // RF = R - F
};

// MAND3: the debit posting of the row cancelled in part (BuchungTeilweiseStornieren): the
// reversal under the header's counter + 1 and the posting anew with G2 under + 2. Keeps both
// line counters, the posting's counter-account, symbol (not in posting mode '1') and byte at 58;
// an "RMZ" posting on the special counter-account makes CA the RMZ sum.
Ausgang TeilBuchungsSchritt(Teilstorno& s, const Tripel& t);

// MAHN: the receivable of the call's number, when there is one and it is the invoice's (its
// invoice key and debtor are those of the row): invoice amount and total G2, its first date the
// cancellation date, its open amount G2 + court costs - paid. A number that names another
// invoice's receivable (a number an earlier row left in the field) changes nothing.
Ausgang TeilForderungsSchritt(const Teilstorno& s, const Tripel& t);

// HONO, passed over for a posting on the special counter-account. The invoice's entry of the
// first kind ('E', 'V', 'Z') that the debtor has; the counting entry is the first of that kind
// with D_ESTO 0, and its net amount is N. In posting modes other than '1' the amounts of the
// remaining invoice are computed and R replaces the counting entry's net amount. A cancellation
// entry of CA, dated with the cancellation date and carrying the recipient's address, is added.
// Without a counting entry, or with one whose net amount is 0, and for a posting on the special
// counter-account, N is the net of G at the row's rate (BetraegeSichern), as for the full
// cancellation: the journal takes back what the invoice posted, never 0,00.
Ausgang TeilErloesSchritt(Teilstorno& s, const Tripel& t);

// The amounts of the remaining invoice in posting modes other than '1', when the revenue step
// has not computed them: N the net of G at the row's rate.
void BetraegeSichern(Teilstorno& s);

// The sentence that refuses the offset amount of an invoice, `warum` saying how it is out of
// bounds ("kleiner als 0,00").
std::string VerrechnungAbgelehnt(const Rechnung& r, const std::string& warum);

// An offset amount F above the net amount N (in posting modes other than '1'): the second group
// would need a revenue below 0 and would not add up to G2. Abgelehnt, naming both amounts.
Ausgang VerrechnungPruefen(const Teilstorno& s);

// How the offset amount F is settled between the revenue C and the offset F' of the second group
// (the remaining invoice), decided on the net part CN of the cancelled amount, so that
// C + F' = R and the second group adds up to the posting of the remaining amount (C + F' + VR =
// G2), at the invoice's own rate:
//   item 44 '1', the offset settled first: CN not above F: C = NF, F' = F - CN; else C = R, F' = 0;
//   item 44 '0', the revenue settled first: CN not above NF: C = RF, F' = F; else C = 0, F' = R.
// Without an offset amount C = R.
struct ZweiteGruppe {
  double erloes;
  double verrechnung;
};
ZweiteGruppe ZweiteGruppeBerechnen(const Teilstorno& s);

// MAND4: the receivables account K; in posting modes other than '1' the revenue account A and
// the VAT account T of the entry kind and the rate.
Ausgang TeilKontenSchritt(Teilstorno& s, const Tripel& t);

// GRUNDB: two journal numbers of the month of the cancellation date (or a later one when that
// month is closed) and the lines of the two groups: the invoice taken back under the first (its
// net amount, the offset amount and the VAT, or G in posting mode '1'), the remaining invoice
// under the second (C, F' and VR, or G2).
Ausgang TeilGrundbuchSchritt(Teilstorno& s, const Tripel& t, buchhaltung::Grundbuch& grundbuch);

// RMAND3, only with an offset amount: the reserve posting of the debit posting is deleted and,
// while its second amount less what the cancellation settles of the offset stays above 0,
// inserted again under the line of the posting booked anew: item 44 '1' settles CN, item 44 '0'
// what CN exceeds NF by, decided as the second group's offset (ZweiteGruppeBerechnen); the reserve
// never grows.
Ausgang TeilReserveSchritt(Teilstorno& s, const Tripel& t);

// RECHZUR, only when the mask asks for it: the assignments of the invoice to postings of the
// posting table (items 3 to 5) whose posting is still marked are released.
Ausgang TeilZuordnungsSchritt(const Teilstorno& s, const Tripel& t);

}  // namespace kvi::storno
