// Amounts, rates and counts that enter the accident functions from a mask field, a list line or
// a record, checked where they enter: a text that is no number, a value that is not finite or
// lies outside its range is refused with a German message before anything is created or
// written, so that no statement row and no sum field ever shows a figure nobody entered.
#pragma once

#include <string_view>

#include "common/list_line.h"
#include "common/mask_function.h"

namespace kvi::unfall {

// The range of an amount: what the system holds, with either sign or not below zero.
constexpr double kKleinsterBetrag = -kHoechsterBetrag;

// The value of a mask field read as a double (`CopyMaskToValue`, type 32). True with `wert` when
// the text the field shows is a number (a blank field is 0) that lies between `lowest` and
// `highest`; otherwise the refusal of the gate is shown (common/gate.h: "<was> "<Text>" ist
// keine Zahl. Es wurde nichts geändert.", or its range message) and the answer is false. A field
// the mask does not have reads as 0, as a missing field does everywhere.
bool FeldBetrag(CKVI_Window* mask, int field, const char* was, double lowest, double highest,
                double& wert);

// A number text of a list line or a record (decimal comma, points and blanks allowed, blank is
// 0), checked as FeldBetrag checks a field.
bool TextBetrag(CKVI_Window* mask, std::string_view text, const char* was, double lowest,
                double highest, double& wert);

// A whole number of a list line (leading and trailing blanks allowed, blank is 0), checked as
// FeldBetrag checks a field.
bool TextGanzzahl(CKVI_Window* mask, std::string_view text, const char* was, long lowest,
                  long highest, long& wert);

}  // namespace kvi::unfall
