// KaViKorTBLauf: the run over the proposed invoices ("Vorschlagsrechnungen") that the office
// bills one after another. The host drives the run and calls the function once a step; item 0
// of the argument string is the mode (modes.cpp).
//
// The arrays handed to the mask (the selected lines of mode 1, the record numbers of mode 2) are
// sized arrays that an integer field carries; an array that replaces one a field held before
// releases it, and the host keeps the last one for later calls (KaViKorTelefon marks the records
// of mode 2 billed).
#pragma once

#include "common/call.h"
#include "common/list_line.h"

namespace kvi::vorschlag {

constexpr int kE = 0;  // the calling mask

// The lines of the proposed-invoice list as the host fills them (up to 300 characters).
constexpr std::size_t kVorschlagsZeile = 300;
constexpr int kSpalteMarke = 0;               // 'X': marked for the run
constexpr Spalte kSpalteErsteNummer{80, 12};  // three numbers of the invoice
constexpr Spalte kSpalteZweiteNummer{92, 12};
constexpr Spalte kSpalteDritteNummer{187, 12};
constexpr Spalte kSpalteBezeichnung{104, 55};  // texts of the invoice
constexpr Spalte kSpalteZusatz{159, 15};
constexpr int kSpalteAbgerechnet = 185;  // '1': billed, leaves the list
constexpr int kSpalteGesperrt = 186;     // '1': stays unmarked

// The lines of the three cost lists of mode 2: the record number, then the number of copies
// (first list) or an amount (second and third list).
constexpr Spalte kSpalteSatzNummer{1, 15};
constexpr Spalte kSpalteKopien{20, 5};
constexpr Spalte kSpalteKostenBetrag{20, 12};

// Mode 0: one proposed invoice read into the mask.
int VorschlagLesen(const Aufruf& a);
// Mode 1: the selected proposed invoices collected.
int AuswahlSammeln(const Aufruf& a);
// Mode 2: record numbers and sums of the three cost lists.
int KostenSammeln(const Aufruf& a);
// Mode 3: telephone, copy and postage lines put into the cost sheet.
int KostenZeilenEinfuegen(const Aufruf& a);
// Mode 4: the sums of the cost sheet.
int BlattSummen(const Aufruf& a);
// Mode 5: the result box of the run.
int LaufErgebnis(const Aufruf& a);
// Mode 6: the fixed text of the cost kinds.
int KostenArtenText(const Aufruf& a);
// Mode 7: the proposed-invoice list prepared for the run.
int ListeVorbereiten(const Aufruf& a);

}  // namespace kvi::vorschlag
