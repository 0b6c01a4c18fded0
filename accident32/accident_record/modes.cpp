// KaViUnfRechNr: the invoice number of an accident letter. Only mode 2 acts. Items: 0 mode, 1
// the text field with the number (10 characters), which receives the invoice number.
#include "common/modes.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "accident32/amounts/entered_amounts.h"
#include "accident32/exports.h"
#include "winapi/clock.h"

namespace kvi::unfall {

namespace {

constexpr long kHoechsteNummer = 9'999'999;  // seven digits

// Mode 2: the number of the field becomes the invoice number "0000123/24", right-aligned and
// zero-filled in 7 digits, "/" and the last two digits of this year. A text that is no whole
// number from 0 to 9999999 is refused, and the field stays as it was.
int RechnungsNummer(CKVI_Window* mask, const Args& args) {
  long nummer = 0;
  if (!TextGanzzahl(mask, ReadText(mask, 0, args.Field(1), 11), "Die Rechnungsnummer", 0,
                    kHoechsteNummer, nummer))
    return kFailed;
  const std::chrono::year_month_day heute{std::chrono::floor<std::chrono::days>(Now())};
  char text[16];
  std::snprintf(text, sizeof text, "%07ld/%02d", nummer, static_cast<int>(heute.year()) % 100);
  WriteText(mask, 0, args.Field(1), text);
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfRechNr(CKVI_Window* mask, int, const char* args) {
  using namespace kvi;
  static constexpr Mode<MaskHandler> kModes[] = {
      {2, unfall::RechnungsNummer, {Nahme::Nichts, "F1"}, kFailed},  // accident_record/modes.cpp
  };
  return RunMode(mask, args, kModes);
}
