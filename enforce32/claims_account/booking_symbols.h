// The booking symbols of the claims account (ZVSYM): the record of a symbol is read under the
// 8-character prefix of its kind ("!!ZVKZ!!") and the symbol, once per symbol of a walk. A
// symbol without a record has no class, no kind and no cost mark.
#pragma once

#include <map>
#include <string>

#include "common/record.h"

namespace kvi::zv {

struct Buchungssymbol {
  bool vorhanden = false;
  char klasse = '#';    // the class character (51)
  char art = ' ';       // the kind letter (50): "H", "F", "E" or blank
  bool kosten = false;  // the cost mark "@" (225)
  std::string text;     // the symbol's text (20, 30 characters up to a NUL)
};

class Buchungssymbole {
 public:
  static constexpr char kPraefix[] = "!!ZVKZ!!";

  Buchungssymbole(CKVI_Window* mask, std::string praefix = kPraefix);
  // The length of the symbol records; 0 when the dictionary gives none (the caller reports
  // 14249).
  int Laenge() const { return satz_.Length(); }
  const Buchungssymbol& Lesen(const std::string& symbol);

 private:
  Record satz_;
  std::string praefix_;
  std::map<std::string, Buchungssymbol> gelesen_;
};

// Whether the class is one of the group "0", "1", "2" (costs and the main claim).
bool KostenGruppe(char klasse);

}  // namespace kvi::zv
