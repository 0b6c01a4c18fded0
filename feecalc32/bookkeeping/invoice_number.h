// The office's invoice number (RechnungsNummer): the number in decimal, right-aligned in seven
// positions filled with '0' on the left, '/', and the two-digit year: number 1234 in 2005 gives
// "0001234/05".
#pragma once

#include <string>
#include <string_view>

class CKVI_Window;

namespace kvi::buchhaltung {

constexpr int kNummernStellen = 7;

// The number of a number text: its leading digits after leading blanks, without leading zeros;
// "0" when the text begins with no digit.
std::string NummerAusText(std::string_view text);

// The invoice number of a number text and a two-digit year text; empty when the number has more
// than seven digits (it would not fit).
std::string RechnungsNummer(std::string_view nummerText, std::string_view jahr);

// The text that says that the number of `nummerText` has more than seven digits, so that no
// invoice number is formed of it.
std::string NummerZuLangText(std::string_view nummerText);

// Tells the user so in a box of the mask that refuses nothing (a step that goes on without it).
void NummerZuLangMelden(CKVI_Window* mask, std::string_view nummerText);

}  // namespace kvi::buchhaltung
