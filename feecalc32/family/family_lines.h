// The lines of the family-value mask's lists (FamilienZeile, 80 characters): one line for each
// matter of the proceeding, and two sum lines in the same form.
//
//   0-10    name of the matter (a sum line's name is 14 characters wide)
//   13      'j' when the matter is pending in court, 'n' when not
//   15-28, 31-44, 46-59, 61-74   the four values, two decimals, right-aligned
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "feecalc32/family/family_block.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::familie {

constexpr int kZeilenLaenge = 80;
constexpr Spalte kSpalteName{0, 11};
constexpr Spalte kSpalteSummenName{0, 14};
constexpr Spalte kSpalteMarke{13, 1};
constexpr std::array<Spalte, kWertSpalten> kSpalteWert{{{15, 14}, {31, 14}, {46, 14}, {61, 14}}};

constexpr std::string_view kSummeAnhaengigText = "Summe rechtsh.";
constexpr std::string_view kSummeNichtAnhaengigText = "Summe nicht rh";
// A "Sonstige" matter may get a name of the user's own.
constexpr std::string_view kSonstige = "Sonstige";

// A matter of a catalogue: its name and whether it is pending in court at the start.
struct Sache {
  std::string_view name;
  char marke;
};
using Katalog = std::array<Sache, kSachen>;

// The proceeding's kind decides the catalogue by its first character: 'S' ("Scheidung") the
// divorce matters, any other the matters of interim-order proceedings.
bool IstScheidung(std::string_view art);
const Katalog& KatalogDerArt(std::string_view art);

// A line with the name, the mark and every value 0,00.
std::string SachZeile(std::string_view name, char marke);
// A sum line: its 14-character name and every value 0,00.
std::string SummenZeile(std::string_view name);

// The columns of a line; what the line does not reach reads blank (a value 0).
std::string Name(const std::string& zeile);
char Marke(const std::string& zeile);
double Wert(const std::string& zeile, int spalte);
// Writes a value (two decimals, right-aligned in its 14 characters).
void WertSetzen(std::string& zeile, int spalte, double wert);

}  // namespace kvi::familie
