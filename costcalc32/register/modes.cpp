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
      // register/list_values.cpp
      {0, UrkundenBezugUndAnteil, {Nahme::Nichts, "F2-4"}, kFailed},
      // register/register_tables.cpp
      {1, TabelleLeeren, {Nahme::Nichts, ""}, kFailed},
      // register/sheet_sums.cpp
      {2,
       RegisterSummen,
       {Nahme::Einmal, "", "Instanz des Kostenblatts -> Registersummen",
        Ausnahme::EineEinheitJePosten, "jede Instanz des Blatts ist ein Schritt"},
       kFailed},
      // register/list_values.cpp
      {3, KombiListeBereinigen, {Nahme::Eingabe, "L1 F1-2"}, kDone},
      // register/list_values.cpp
      {4, NummerDesTextes, {Nahme::Nichts, "F2"}, kFailed},
      // register/list_values.cpp
      {5, Zeilenzahl, {Nahme::Nichts, "F2"}, kFailed},
      // register/list_values.cpp
      {6, BetragUndNummer, {Nahme::Nichts, "F2-3"}, kFailed},
      // register/list_values.cpp
      {7, BetragDerErstenZeile, {Nahme::Nichts, "F3"}, kFailed},
      // register/register_tables.cpp
      {8, NaechsteNummer, {Nahme::Nichts, "F6"}, kFailed},
      // register/register_tables.cpp
      {9, InsRegister, {Nahme::Einmal, "N11-16", "Registersumme der Urkunde -> Register"}, kFailed},
      // register/register_tables.cpp
      {10, MonatsSummenAddieren, {Nahme::NeueNummer, ""}, kFailed},
      // register/register_tables.cpp
      {11, TabelleEntfernen, {Nahme::Nichts, ""}, kFailed},
      // register/list_values.cpp
      {12, UebergabeZusammenfassen, {Nahme::Nichts, "L1"}, kDone},
      // register/register_tables.cpp
      {13,
       RegisterZeilenLoeschen,
       {Nahme::Einmal, "", "Registerzeile -> Abzug von der Monatssumme"},
       kFailedNegative},
      // register/high_fees.cpp
      {14,
       HochgebuehrenListen,
       {Nahme::Einmal, "L3", "Einzelgebühr des Blatts -> Liste der hohen Gebühren"},
       kFailed},
      // register/high_fees.cpp
      {15,
       HochgebuehrenSchreiben,
       {Nahme::Einmal, "", "Zeile der Liste der hohen Gebühren -> Jahresliste"},
       kFailed},
      // register/high_fees.cpp
      {16,
       BezahlteAbrechnen,
       {Nahme::Einmal, "L1", "Zahlung der Rechnung -> Eintrag der Jahresliste",
        Ausnahme::EineEinheitJePosten, "jede Rechnung ist ein Schritt"},
       kFailed},
      // register/list_values.cpp
      {17, RechnungsSummen, {Nahme::Nichts, "F2-3"}, kFailed},
      // register/list_values.cpp
      {18, BetragUndDatumInZeile, {Nahme::Nichts, "L1"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
