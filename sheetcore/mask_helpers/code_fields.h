// Fee codes between ten code fields of a mask and a list, as the lawyer's billing masks and the
// notary's cost masks move them, and the selection of a list that both clear in the same way.
// The two masks name their fields in other items and with other code widths; the moves are the
// same.
#pragma once

#include <array>
#include <cstddef>

#include "common/mask_function.h"

namespace kvi {

// Ten code fields of a mask at one mask level (0 the calling mask, -1 its parent), and the width
// of a code in characters.
struct CodeFelder {
  static constexpr int kAnzahl = 10;
  // The fields of the items `erstesItem` to `erstesItem` + 9.
  CodeFelder(CKVI_Window* mask, int ebene, const Args& args, int erstesItem, std::size_t breite);

  CKVI_Window* mask;
  int ebene;
  std::array<int, kAnzahl> felder;
  std::size_t breite;
};

// The codes of the ten fields are added to the list in the order of the fields, each cut or
// blank-filled to the code width; an empty field (blanks only) adds nothing. The list is not
// cleared and a code may stand twice.
void CodeFelderInListe(const CodeFelder& codes, TListBox& liste);

// The ten fields are cleared, then the first ten lines of the list (none without a list) go into
// them in order, each cut to the code width; lines beyond the tenth have no field.
void ListeInCodeFelder(const CodeFelder& codes, const TListBox* liste);

// The lines of the list of item 1 whose first `breite` characters begin a line of the list of
// item 2 leave the first list (the line that moves up is looked at next); the integer field of
// item 3 receives the number of lines left in it. The code lists of the RVG fee entry
// (KaViKorRVG mode 25) and of the GNotKG catalogue (KaViKosGNOTKG sub-function 31) are thinned
// out so. Returns 0; without either list the call is refused naming its item, nothing changes,
// and the answer is `abgelehnt`.
int GelisteteCodesEntfernen(CKVI_Window* mask, const Args& args, std::size_t breite, int abgelehnt);

// KaViKorListenFuellen mode 0 and KaViKosListenFuellen sub-function 0 (feecalc32/billing_masks
// and costcalc32/cost_mask_lists modes.cpp).
int AuswahlAufheben(CKVI_Window* mask, const Args& args);

}  // namespace kvi
