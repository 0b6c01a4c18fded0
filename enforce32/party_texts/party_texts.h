// The parties of a dunning application as running text: all applicants or opponents of one side
// in one field (split into a second field past 180 characters), the co-parties after the first,
// the four-line address block of one party with its legal representative (KaViZvAMBFunc), and a
// party with the persons that represent it (KaViZvAufMaFunc).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/mask_function.h"

// The text objects that collect the parties of one side over several calls. Integer fields of
// the mask carry them from call to call (officecore3/carried.h); the call that finishes a text
// releases them. A text never grows past its end: a party that does not fit whole is refused
// with a message and the text stays as it was (the co-parties stop at " u. andere" long before
// their end).

// The first part of a joined text; its position is the next free index of the part being
// written, which is the second part (CKVI_ERG) once the split flag is set.
struct CKVI_STRI {
  std::array<char, 225> text{};
  int32_t position = 0;
  int32_t split = 0;
};

// The co-parties after the first.
struct CKVI_STRI1 {
  std::array<char, 225> text{};
  int32_t position = 0;
};

// The second part of a joined text.
struct CKVI_ERG {
  std::array<char, 1000> text{};
};

namespace kvi::zv::parteien {

// The text of the field that item `item` names, read into `size` characters.
inline std::string Feld(CKVI_Window* mask, const Args& args, int item, int size) {
  return ReadText(mask, 0, args.Field(item), size);
}

int AlleParteien(CKVI_Window* mask, const Args& args);  // KaViZvAMBFunc mode 1
int Mitparteien(CKVI_Window* mask, const Args& args);   // KaViZvAMBFunc mode 2
int Anschrift(CKVI_Window* mask, const Args& args);     // KaViZvAMBFunc every other mode
int Vertretung(CKVI_Window* mask, const Args& args);    // KaViZvAufMaFunc

}  // namespace kvi::zv::parteien
