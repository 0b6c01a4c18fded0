// KaViKosRegister: the notary cost register. Item 0 is the sub-function; a number without an
// operation does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/register/register.h"

using namespace kvi;
using namespace kvi::register_;

KVI_EXPORT int KaViKosRegister(CKVI_Window* mask, int, const char* args) {
  // The tidying of a combo box (3) and the merging of a transfer (12) return 0 after a failure
  // they did not report; the deletion of register lines (13) returns -1000.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, UrkundenBezugUndAnteil, kFailed},           // register/list_values.cpp
      {1, TabelleLeeren, kFailed},                    // register/register_tables.cpp
      {2, RegisterSummen, kFailed},                   // register/sheet_sums.cpp
      {3, KombiListeBereinigen, kDone},               // register/list_values.cpp
      {4, NummerDesTextes, kFailed},                  // register/list_values.cpp
      {5, Zeilenzahl, kFailed},                       // register/list_values.cpp
      {6, BetragUndNummer, kFailed},                  // register/list_values.cpp
      {7, BetragDerErstenZeile, kFailed},             // register/list_values.cpp
      {8, NaechsteNummer, kFailed},                   // register/register_tables.cpp
      {9, InsRegister, kFailed},                      // register/register_tables.cpp
      {10, MonatsSummenAddieren, kFailed},            // register/register_tables.cpp
      {11, TabelleEntfernen, kFailed},                // register/register_tables.cpp
      {12, UebergabeZusammenfassen, kDone},           // register/list_values.cpp
      {13, RegisterZeilenLoeschen, kFailedNegative},  // register/register_tables.cpp
      {14, HochgebuehrenListen, kFailed},             // register/high_fees.cpp
      {15, HochgebuehrenSchreiben, kFailed},          // register/high_fees.cpp
      {16, BezahlteAbrechnen, kFailed},               // register/high_fees.cpp
      {17, RechnungsSummen, kFailed},                 // register/list_values.cpp
      {18, BetragUndDatumInZeile, kFailed},           // register/list_values.cpp
  };
  return RunMode(mask, args, kModes);
}
