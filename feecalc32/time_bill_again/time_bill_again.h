// A stored time bill evaluated and split again (KaViKorTimeSheet modes 13, 14, 15 and 19): its
// entries recomputed from duration and rate and evaluated by the bill's flat-rate kind, the
// entries of a bill found by its invoice number handed to a mask, single entries recomputed and
// stored, and a billed bill evaluated against a new net fee share and split again with its sales
// statistics. The handlers have the form of the mode table of KaViKorTimeSheet.
#pragma once

#include <cstdint>

#include "common/mask_function.h"

namespace kvi {

// Mode 13: the entries of a time bill evaluated by its flat-rate kind and stored.
int ZeitRechnungBewerten(CKVI_Window* mask, const Args& args);
// Mode 14: a time bill found by its invoice number; its adjustment mark and entries to the mask.
int ZeitRechnungSuchen(CKVI_Window* mask, const Args& args);
// Mode 15: entries recomputed from duration and rate and stored.
int ZeitEintraegeNeuBerechnen(CKVI_Window* mask, const Args& args);
// Mode 19: a billed time bill evaluated anew and split again.
int ZeitRechnungNeuAufteilen(CKVI_Window* mask, const Args& args);

// The steps of ZeitRechnungStatistikUmbuchen.
constexpr int kEintraegeHerausnehmen = 0;
constexpr int kStatistikWiederBuchen = 1;

// Step 0: every entry of time bill `zeitRechnung` leaves the bill: its billing movement in the
// sales statistics is taken back (from its entry date to its billing date; for a bill billed
// with an invoice its amounts in the fee invoices of the billing date too), it is released
// (UpdateFile mode 7), and a time-sheet line of it (ZeitEintragZeile) is appended to the list;
// `summe` receives the sum of their recorded amounts. Step 1: the entries of the list's lines
// are billed again in the statistics, from their entry dates to the day `tag` (and posted in the
// fee invoices of that day when the bill is billed with an invoice). Result: 0 when
// every entry was read, moved and released; otherwise the status of the read or the result of
// the movement or update that failed (reported there), after which no further entry is touched.
int ZeitRechnungStatistikUmbuchen(CKVI_Window* mask, int32_t zeitRechnung, double* summe,
                                  const TFELDINFO* liste, int schritt, unsigned short tag);

}  // namespace kvi
