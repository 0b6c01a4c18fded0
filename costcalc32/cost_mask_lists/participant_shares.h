// The participant list of the notary's cost masks and each participant's share of the costs,
// as a fraction or as a percentage. One line a participant, at most 199 characters; the share
// sub-functions of KaViKosListenFuellen use only these columns and leave every other character:
//   24-59  the share text, blank-filled: numerator '/' denominator ("1/3"), or the percentage
//          with two decimals and " %" (" 5,50 %", "33,33 %")
//   60     the kind of the share: 'Q' a fraction, 'P' a percentage
// A share whose text begins with two blanks is missing. The recalculation reads the shares of
// columns 24-46 (GebuehrSatzLesen) when a sheet is shared among the participants.
//
// The list lies in the calling mask for the equal shares and the sum check, and in the parent
// mask (the cost mask that opened the calling entry mask) for the others; the fields that give
// or take values are always fields of the calling mask.
#pragma once

#include "common/list_line.h"
#include "common/mask_function.h"

namespace kvi::kosten_masken {

constexpr Spalte kSpalteAnteil{24, 36};
constexpr Spalte kSpalteAnteilArt{60, 1};
// What the sum check reads of the share text.
constexpr Spalte kSpalteAnteilSumme{24, 20};

constexpr char kArtBruch = 'Q';
constexpr char kArtProzent = 'P';

// Sub-functions of KaViKosListenFuellen (cost_mask_lists/modes.cpp).
int AnteileGleichVerteilen(CKVI_Window* mask, const Args& args);
int BruchInFelder(CKVI_Window* mask, const Args& args);
int BruchSchreiben(CKVI_Window* mask, const Args& args);
int AnteileVollstaendig(CKVI_Window* mask, const Args& args);
int AnteilSummePruefen(CKVI_Window* mask, const Args& args);
int ProzentSchreiben(CKVI_Window* mask, const Args& args);
int ProzentInFeld(CKVI_Window* mask, const Args& args);

}  // namespace kvi::kosten_masken
