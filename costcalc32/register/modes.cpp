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
      {0, UrkundenBezugUndAnteil, kUnerklaert, kFailed},           // register/list_values.cpp
      {1, TabelleLeeren, kUnerklaert, kFailed},                    // register/register_tables.cpp
      {2, RegisterSummen, kUnerklaert, kFailed},                   // register/sheet_sums.cpp
      {3, KombiListeBereinigen, kUnerklaert, kDone},               // register/list_values.cpp
      {4, NummerDesTextes, kUnerklaert, kFailed},                  // register/list_values.cpp
      {5, Zeilenzahl, kUnerklaert, kFailed},                       // register/list_values.cpp
      {6, BetragUndNummer, kUnerklaert, kFailed},                  // register/list_values.cpp
      {7, BetragDerErstenZeile, kUnerklaert, kFailed},             // register/list_values.cpp
      {8, NaechsteNummer, kUnerklaert, kFailed},                   // register/register_tables.cpp
      {9, InsRegister, kUnerklaert, kFailed},                      // register/register_tables.cpp
      {10, MonatsSummenAddieren, kUnerklaert, kFailed},            // register/register_tables.cpp
      {11, TabelleEntfernen, kUnerklaert, kFailed},                // register/register_tables.cpp
      {12, UebergabeZusammenfassen, kUnerklaert, kDone},           // register/list_values.cpp
      {13, RegisterZeilenLoeschen, kUnerklaert, kFailedNegative},  // register/register_tables.cpp
      {14, HochgebuehrenListen, kUnerklaert, kFailed},             // register/high_fees.cpp
      {15, HochgebuehrenSchreiben, kUnerklaert, kFailed},          // register/high_fees.cpp
      {16, BezahlteAbrechnen, kUnerklaert, kFailed},               // register/high_fees.cpp
      {17, RechnungsSummen, kUnerklaert, kFailed},                 // register/list_values.cpp
      {18, BetragUndDatumInZeile, kUnerklaert, kFailed},           // register/list_values.cpp
  };
  return RunMode(mask, args, kModes);
}
