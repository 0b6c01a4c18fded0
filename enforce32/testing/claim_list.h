// Claim-list lines of the dunning mask for the tests of the functions that read and rewrite the
// list (the dunning form and the hand-over of the claim positions): texts placed by column, and
// one line of a claim from its parts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "enforce32/testing/right_aligned.h"

namespace kvi::testing {

// Texts placed by column into a line of `width` characters.
inline std::string Spalten(std::vector<std::pair<int, std::string>> teile, std::size_t width) {
  std::string zeile(width, ' ');
  for (const auto& [spalte, text] : teile) zeile.replace(spalte, text.size(), text);
  return zeile;
}

// A claim of the list: catalogue, designation, dates, amount text, entry number, and its
// interest (rate text of 5, ZinsArt, 'W' for further interest entries).
struct Forderung {
  std::string katalog;
  std::string bezeichnung;
  std::string datum1;
  std::string datum2;
  std::string betrag;
  int lfdNr;
  std::string satz = "";  // 5
  char art = 'Z';
  char weitere = ' ';
};

// The claim's line of 150 characters, the rate-period digit 1.
inline std::string Zeile(const Forderung& f) {
  return Spalten({{0, f.katalog},
                  {3, f.bezeichnung},
                  {40, f.datum1},
                  {51, f.datum2},
                  {62, Rechts(f.betrag, 12)},
                  {90, Rechts(std::to_string(f.lfdNr), 5)},
                  {95, "1"},
                  {96, std::string(1, f.art)},
                  {97, f.satz},
                  {102, std::string(1, f.weitere)}},
                 150);
}

}  // namespace kvi::testing
