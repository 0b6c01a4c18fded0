// KaViZvZinsSuchen: the interest and claim texts of a court form. Item 4 is the mode text; a
// text the table does not hold does nothing and returns 0.
#include <string_view>

#include "enforce32/claim_texts/claim_texts.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using kvi::zv::zinstext::Modus;

KVI_EXPORT int KaViZvZinsSuchen(CKVI_Window* mask, int, const char* args) {
  static constexpr struct {
    std::string_view text;
    Modus modus;
  } kModes[] = {
      {"PFUEB", Modus::Pfueb},        // claim_texts/claim_texts.cpp
      {"PFUEB ", Modus::PfuebHeute},  // claim_texts/claim_texts.cpp
      {"ALTMB", Modus::Altmb},        // claim_texts/claim_texts.cpp
  };
  return zv::Geschuetzt(mask, kFailed, [&] {
    const Args a(args);
    const std::string modus = a.Text(4);
    for (const auto& m : kModes)
      if (modus == m.text) return zv::zinstext::ZinsTextBilden(mask, a, m.modus);
    return kDone;
  });
}
