// Texts of the enforcement forms: the description of the claim to be garnished for a
// garnishment order, with the garnishees kept in a small list between calls (KaViZvZweiinEin),
// and a long text broken into the fixed-width lines of a form (KaViZvAussplitten_MB).
#pragma once

#include <array>
#include <cstdint>

#include "common/mask_function.h"

// The garnishees of a garnishment order, kept between calls in an integer field of the mask
// (officecore3/carried.h): at most ten, each the number the mask gives it and a 20-character
// name; an entry whose name begins with NUL ends the list.
struct CKVI_ZWEINEIN {
  struct Eintrag {
    int32_t wert = 0;
    std::array<char, 20> name{};
  };
  std::array<Eintrag, 10> eintraege{};
};

namespace kvi::zv::pfaendung {

int AnspruchAus(CKVI_Window* mask, const Args& args);              // KaViZvZweiinEin mode 1
int TitelAnhaengen(CKVI_Window* mask, const Args& args);           // mode 2
int DrittschuldnerAufnehmen(CKVI_Window* mask, const Args& args);  // mode 3
int DrittschuldnerAusgeben(CKVI_Window* mask, const Args& args);   // mode 4
int ListeFreigeben(CKVI_Window* mask, const Args& args);           // mode 5
int DrittschuldnerText(CKVI_Window* mask, const Args& args);       // mode 6

// KaViZvAussplitten_MB: the source field read with `gelesen` bytes, cut into `zeilen` line
// fields (items 2 on) of `breite` characters.
int Aussplitten(CKVI_Window* mask, const Args& args, int gelesen, int zeilen, int breite);

}  // namespace kvi::zv::pfaendung
