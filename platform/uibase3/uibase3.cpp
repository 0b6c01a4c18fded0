/*
 * Keeps a journal in memory of what the running-number control is told: each call appends one
 * entry and returns 0, whatever its arguments.
 */
#include "uibase3/uibase3.h"

namespace {
// Copies `length` bytes, so zero bytes inside a binary key survive; a null key becomes an empty
// string.
std::string KeyBytes(const void* key, int length) {
  return key ? std::string(static_cast<const char*>(key), length) : std::string();
}
}  // namespace

int CKVI_Lfd::AktenErfassungOkay(const void* firstKey, const void* lastKey) {
  calls_.push_back({"Okay", KeyBytes(firstKey, keyLength_), KeyBytes(lastKey, keyLength_), 0, 0});
  return 0;
}

int CKVI_Lfd::AktenErfassungAbbruch(int, const void* firstKey, const void* lastKey) {
  calls_.push_back(
      {"Abbruch", KeyBytes(firstKey, keyLength_), KeyBytes(lastKey, keyLength_), 0, 0});
  return 0;
}

int CKVI_Lfd::KVI_SetMaskState(int maskState, long fileNumber) {
  calls_.push_back({"MaskState", "", "", maskState, fileNumber});
  return 0;
}
