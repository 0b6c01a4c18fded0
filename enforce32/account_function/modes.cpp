// KaViEinstellFunc: the claims account of an enforcement file and the file's settings record.
// Items: 0 mode, 1 key number, 2 the mask's transfer definition (table and record definition,
// and the fields bound to them), 3 not read, 4 onwards the mode's fields. Every mode runs the
// same preparation first (EinstellAufruf).
#include "common/modes.h"

#include "enforce32/account_function/account_queries.h"
#include "enforce32/account_function/claim_transfer.h"
#include "enforce32/account_function/counter_check.h"
#include "enforce32/account_function/legal_change.h"
#include "enforce32/account_function/record_modes.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

// Turns one comma-separated call text into one action on a record: the mode number picks a handler
// from the table, and the handler's result becomes the result of the call. The handlers in
// record_modes share an EinstellAufruf, which holds the mask, the key and one record buffer, and
// return its error first, so a failed preparation ends the call before they touch the table. Those
// that change an existing record read it before they alter the buffer, and hand the status of that
// read to Speichern, because it separates updating a record from inserting one.
KVI_EXPORT int KaViEinstellFunc(CKVI_Window* mask, int, const char* args) {
  using namespace kvi;
  using namespace kvi::zv;
  // The numbers are what callers pass as text, so a handler may be renamed but its number must
  // stay. For the record_modes handlers the F and U text names what they write in the mask:
  // "F4-12" in mode 1 is the nine boxes at items 4 to 12, and "U2" stands where the bound fields
  // are refilled. Modes that only read fields, such as 2, 4 and 23, leave it out. A handler that
  // starts writing another item needs its text changed too.
  static constexpr Mode<CallHandler<EinstellAufruf>> kModes[] = {
      // account_function/record_modes.cpp
      {1, KaestchenSetzen, {Nahme::Nichts, "F4-12"}, kFailed},
      // account_function/record_modes.cpp
      {2, KaestchenSpeichern, {Nahme::Nichts}, kFailed},
      // account_function/record_modes.cpp
      {3, SatzLaden, {Nahme::Nichts, "U2"}, kFailed},
      // account_function/record_modes.cpp
      {4, BetragsSummeSpeichern, {Nahme::Nichts}, kFailed},
      // account_function/record_modes.cpp
      {5, BetragSpeichern, {Nahme::Nichts}, kFailed},
      // account_function/record_modes.cpp
      {6, SatzLaden, {Nahme::Nichts, "U2"}, kFailed},
      // account_function/record_modes.cpp
      {7, MaskeSpeichern, {Nahme::Nichts}, kFailed},
      // account_function/record_modes.cpp
      {8, SatzLaden, {Nahme::Nichts, "U2"}, kFailed},
      // account_function/record_modes.cpp
      {9, MaskeSpeichern, {Nahme::Nichts}, kFailed},
      // account_function/record_modes.cpp
      {10, EinstellungenAusFeldern, {Nahme::Nichts}, kFailed},
      // account_function/record_modes.cpp
      {11, LadenMitVorgabe, {Nahme::Nichts, "F4 U2"}, kFailed},
      // account_function/record_modes.cpp
      {12, MaskeSpeichern, {Nahme::Nichts}, kFailed},
      // account_function/record_modes.cpp
      {13, BetraegeZeigen, {Nahme::Nichts, "F4-7"}, kFailed},
      // account_function/claim_transfer.cpp
      {14,
       ForderungsUebergang,
       {Nahme::Einmal, "F5 F7 F9", "markierte Forderungseinträge -> Forderungskonto"},
       kFailed},
      // account_function/record_modes.cpp
      {15, EintragSpeichern, {Nahme::Nichts}, kFailed},
      // account_function/record_modes.cpp
      {16, NaechsteNummer, {Nahme::NeueNummer, "F4"}, kFailed},
      // account_function/counter_check.cpp
      {17, ZinshaelftenReparieren, {Nahme::Nichts}, kFailed},
      // account_function/counter_check.cpp
      {18, ZaehlerPruefen, {Nahme::Nichts}, kFailed},
      // account_function/account_queries.cpp
      {19, KostenAusBetrag, {Nahme::NeueNummer, "F6 F9-10"}, kFailed},
      // account_function/record_modes.cpp
      {20, NurVorbereitung, {Nahme::Nichts}, kFailed},
      // account_function/legal_change.cpp
      {21,
       UmdatierenUndNeubewerten,
       {Nahme::Einmal, "N9", "Umsatzsteuer des Stichtags -> Gerichtskosten des Mahnbescheids"},
       kFailed},
      // account_function/legal_change.cpp
      {22, MahnPauschale, {Nahme::Nichts, "F4 F6-7"}, kFailed},
      // account_function/record_modes.cpp
      {23, ArtAusFeldern, {Nahme::Nichts}, kFailed},
      // account_function/record_modes.cpp
      {24, LetztesKonto, {Nahme::Nichts, "F4"}, kFailed},
      // account_function/counter_check.cpp
      {25,
       AlleZaehlerReparieren,
       {Nahme::Nichts, "", "", Ausnahme::EineEinheitJePosten, "jedes Konto ist ein Schritt"},
       kFailed},
      // account_function/account_queries.cpp
      {26, SpaetereForderung, {Nahme::Nichts, "F4"}, kFailed},
      // account_function/account_queries.cpp
      {27, ErsteZinshaelfte, {Nahme::Nichts, "F5"}, kFailed},
      // account_function/account_queries.cpp
      {28, AuskunftskostenUndDaten, {Nahme::Nichts, "F5-19"}, kFailed},
      // account_function/account_queries.cpp
      {29, ZahlungenBisDatum, {Nahme::Nichts, "F5"}, kFailed},
      // account_function/account_queries.cpp
      {30, NurKostenNachZahlung, {Nahme::Nichts, "F5"}, kFailed},
      // account_function/account_queries.cpp
      {31, LetzteDaten, {Nahme::Nichts, "F5-7"}, kFailed},
  };
  // Items count from 0 and an empty one keeps its comma. In "16,1,EINST,,50,1" item 0 picks
  // NaechsteNummer, item 4 is field 50 and item 5 asks for the last number in use: with 01 and 02
  // stored the loop ends at 3, and field 50 gets "02".
  return ModusAusfuehren(mask, args, kModes);
}
