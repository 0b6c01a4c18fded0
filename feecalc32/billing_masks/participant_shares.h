// The participant list of the billing masks: who owes the fees of a matter, and each
// participant's share of them. One line a participant (BeteiligtenZeile):
//   0-23   the host's text of the participant
//   24-49  the share as numerator '/' denominator ("1/3"), blank-filled to column 50; a blank at
//          column 24 means that no share was entered
// The shares are read back by AnteilLesen (sheet/share_lines.h) where an amount is divided.
#pragma once

#include <string>

#include "common/mask_function.h"
#include "sheetcore/mask_helpers/share_checks.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::abrechnung {

constexpr Spalte kSpalteBeteiligter{0, 24};
constexpr Spalte kSpalteBeteiligtenAnteil{24, 26};

// The share of a participant line: the number before the first '/' and the number behind it.
Anteil AnteilDerZeile(const std::string& zeile);

// The line with the share written into its share columns.
std::string MitAnteil(std::string zeile, long long zaehler, long long nenner);

// Modes of KaViKorListenFuellen (billing_masks/modes.cpp).
int AnteileGleichVerteilen(CKVI_Window* mask, const Args& args);
int AnteilInFelder(CKVI_Window* mask, const Args& args);
int AnteilSummePruefen(CKVI_Window* mask, const Args& args);
int AnteilSchreiben(CKVI_Window* mask, const Args& args);
int AnteileVollstaendig(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
