// KaViKorFamilie's records (family/modes.cpp): the values of a file's instances kept in a table
// that the mask names, and the test whether a table holds a record of a record kind.
//
// An instance record, by byte offset:
//   0    3  instance code: "I++" first instance, "II+" second, "III" every higher one
//   3    4  number of the file, 32 bits in machine byte order
//   7  352  the value block of the instance, 88 integers
//   359  9  pending marks of the matters 0 to 8
//   368 11  first name of a "Sonstige" matter
//   379  1  the mask's flag
//   380 11  second name of a "Sonstige" matter
// The key is the first 7 bytes: instance code and file number.
#pragma once

#include "common/mask_function.h"

namespace kvi::familie {

// The bytes an instance record needs, and those of its key.
constexpr int kInstanzSatzLaenge = 391;
constexpr int kInstanzSchluesselLaenge = 7;

int SatzartVorhanden(CKVI_Window* mask, const Args& args);  // 1 a record of the kind exists
int InstanzSaetze(CKVI_Window* mask, const Args& args);     // 7 save, load, delete instances

}  // namespace kvi::familie
