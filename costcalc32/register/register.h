// KaViKosRegister: the notary cost register. What the billed cost sheets contain is kept deed by
// deed in the register table (one entry per value row of an instance, by deed reference), in
// monthly totals by notary code, group code and month, and in the list of single fees above a
// threshold (NOJAHRLI) with their payment state. The register masks call one sub-function per
// step; the tables, record definitions and key numbers come from the argument string and reach
// the database only through the dictionary.
//
// Every step that writes several records runs as one transaction: after a reported failure the
// tables are as before the call (or before the invoice, for the settling of paid fees), so that
// a re-run does the whole step once.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/call.h"
#include "common/list_line.h"

namespace kvi::register_ {

constexpr int kE = 0;  // the calling mask

// An amount of a list line, and the whole number at the start of a field of it (list_values.cpp);
// none, after the gate's shared message, when the field holds no such value.
std::optional<double> ListenBetrag(CKVI_Window* mask, std::string_view zeile, Spalte spalte);
std::optional<int32_t> ListenNummer(CKVI_Window* mask, std::string_view zeile, Spalte spalte);

// list_values.cpp: values of the sheet and of the register masks' lists and controls.
int UrkundenBezugUndAnteil(const Aufruf& a);   // 0
int KombiListeBereinigen(const Aufruf& a);     // 3
int NummerDesTextes(const Aufruf& a);          // 4
int Zeilenzahl(const Aufruf& a);               // 5
int BetragUndNummer(const Aufruf& a);          // 6
int BetragDerErstenZeile(const Aufruf& a);     // 7
int UebergabeZusammenfassen(const Aufruf& a);  // 12
int RechnungsSummen(const Aufruf& a);          // 17
int BetragUndDatumInZeile(const Aufruf& a);    // 18

// sheet_sums.cpp: the register sums of a sheet's instances.
int RegisterSummen(const Aufruf& a);  // 2

// register_tables.cpp: the register and the monthly totals.
int TabelleLeeren(const Aufruf& a);           // 1
int NaechsteNummer(const Aufruf& a);          // 8
int InsRegister(const Aufruf& a);             // 9
int TabelleEntfernen(const Aufruf& a);        // 11
int MonatsSummenAddieren(const Aufruf& a);    // 10
int RegisterZeilenLoeschen(const Aufruf& a);  // 13

// high_fees.cpp: the single fees above the threshold.
int HochgebuehrenListen(const Aufruf& a);     // 14
int HochgebuehrenSchreiben(const Aufruf& a);  // 15
int BezahlteAbrechnen(const Aufruf& a);       // 16

}  // namespace kvi::register_
