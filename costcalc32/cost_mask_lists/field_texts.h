// Field texts and numbers of the notary's cost masks: a two-digit year or the next number, the
// professional title shortened to "Notar" or "Notarin", a test for four digits, and a text moved
// between three lines of 30 characters and two lines of 40 and 50. All fields are fields of the
// calling mask. The sub-functions that the lawyer's billing masks share (an amount in DM behind
// a text, code and percentage, 12 characters, a sum, reduced copies) are in
// sheetcore/mask_helpers/mask_field_texts.h.
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi::kosten_masken {

// The two lines of a text of three lines (sub-function 31): the first of 40 characters holds the
// first text (at most 29 characters) and, from column 29, the first 11 characters of the second;
// the second line of 50 characters holds the rest of the second text and, from column 18, the
// third. Lines stored in this form are read back exactly into the three texts.
struct ZweiZeilen {
  std::string erste;
  std::string zweite;
};
struct DreiTexte {
  std::string a;
  std::string b;
  std::string c;
};
ZweiZeilen TexteVerbinden(const DreiTexte& texte);
DreiTexte ZeilenTeilen(const ZweiZeilen& zeilen);

// Sub-functions of KaViKosListenFuellen (cost_mask_lists/modes.cpp).
int JahrOderNaechsteNummer(CKVI_Window* mask, const Args& args);
int NotarTitel(CKVI_Window* mask, const Args& args);
int VierZiffern(CKVI_Window* mask, const Args& args);
int TexteUmbrechen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::kosten_masken
