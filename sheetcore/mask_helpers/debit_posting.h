// What the lawyer's and the notary's debit-posting masks run alike: two amounts added, the
// placeholder debtor found or made and kept out of the invoice lists, the booking symbol shown,
// a row selected by its beginning, rows copied newest year first and two invoice lists paired.
// The handlers serve both mode tables as they stand; the building blocks take what differs
// between the two masks (the placeholder's layout, how a copied row is written, what pairs two
// rows) as a parameter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/mask_function.h"

namespace kvi::soll {

// Handlers of both debit-posting masks.
int Summe(CKVI_Window* mask, const Args& args);                 // sum of two amounts
int PlatzhalterEntfernen(CKVI_Window* mask, const Args& args);  // placeholder names out
int BuchSymbolZeigen(CKVI_Window* mask, const Args& args);      // booking symbol shown
int ZeileWaehlen(CKVI_Window* mask, const Args& args);          // select by its beginning

// The name of the placeholder debtor of invoice rows, 20 characters.
inline constexpr std::string_view kPlatzhalterName = "DUMMY-BETEILIGTER   ";

// A 32-bit value that a placeholder record carries at a place of its table's layout.
struct PlatzhalterWert {
  int stelle;
  int32_t wert;
};

// The placeholder debtor of the table of items `erstes` to `erstes` + 2 (table, record
// definition, key number), found by "DUMMY-BETEILIGT"; when missing it is inserted (blank, the
// number 0 for the database to give, the name at 20 and the `werte` of the table's layout) and
// read again. Its number goes into the integer field of item `erstes` + 3. A placeholder that
// can not be inserted or read back, or whose first read fails (then nothing is inserted), is
// reported (21004 with the table name): 1000.
int PlatzhalterSuchenOderAnlegen(CKVI_Window* mask, const Args& args, int erstes,
                                 std::span<const PlatzhalterWert> werte);

// How a row of the source list is written into the target list of NachJahrAnhaengen.
using ZeileUmschreiben = std::string (*)(std::string zeile);

// Appends the rows of `quelle`, sorted by the two-digit year at columns 1-2, to `ziel` newest
// year first: the first row whose column 1 holds '9' (the first of the 1990s) splits the list;
// the rows before it go in from the last to the first, then the rows from the end of the list
// back to it. Without such a row every row goes in from the last to the first.
void NachJahrAnhaengen(const TListBox& quelle, TListBox& ziel, ZeileUmschreiben umschreiben);

// What pairs a row of the first list of ListenAbgleichen with a row of the second.
using PaarSchluessel = std::string (*)(const std::string& zeile);

// Two rows of invoice lists pair when their invoice (first 11 characters) and their debtor
// (columns 77-88) are the same: an invoice of two debtors has a row for each.
std::string RechnungUndBeteiligter(const std::string& zeile);

// Pairs two invoice lists: each row of `eins`, in order, takes the first row of `zwei` with the
// same key out of `zwei`; the row of `eins` goes too when it has no partner or its partner is
// paid off (columns 100-114 "0,00").
void ListenAbgleichen(TListBox& eins, TListBox& zwei, PaarSchluessel schluessel);

// The list of a list field of the calling mask; null when the mask has no such list.
TListBox* Liste(CKVI_Window* mask, int feld);

}  // namespace kvi::soll
