/*
 * Filters typed text before the base edit takes it, so dropped characters do not count towards the
 * length limit.
 */
#include "uibase3/deed_number.h"

#include <cctype>

// For example, "12a/3/04" becomes "12/304": the letter and the second slash are dropped.
bool CKVI_UrNo::Type(const std::string& text) {
  std::string kept;
  bool slash = false;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      kept += c;
    } else if (c == '/' && !slash) {
      kept += c;
      slash = true;
    }
  }
  return TEdit::Type(kept);
}
