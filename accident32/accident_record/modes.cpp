// KaViUnfRechNr: the invoice number of an accident letter. Only mode 2 acts. Items: 0 mode, 1
// the text field with the number (10 characters), which receives the invoice number.
#include "common/modes.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "accident32/amounts/entered_amounts.h"
#include "accident32/exports.h"
#include "winapi/clock.h"

namespace kvi::unfall {

namespace {

constexpr long kHoechsteNummer = 9'999'999;  // seven digits

constexpr std::size_t kNummerStellen = 7;

// An invoice number as this mode writes it ("0000123/24", blanks around it allowed): its seven
// digits, which a repeat reads back as the number. Any other text is read as a whole number.
std::string_view NummerDerRechnungsnummer(std::string_view text) {
  const std::size_t anfang = text.find_first_not_of(' ');
  if (anfang == std::string_view::npos) return text;
  const std::string_view t = text.substr(anfang, text.find_last_not_of(' ') + 1 - anfang);
  auto ziffern = [](std::string_view z) {
    return z.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (t.size() == kNummerStellen + 3 && t[kNummerStellen] == '/' &&
      ziffern(t.substr(0, kNummerStellen)) && ziffern(t.substr(kNummerStellen + 1)))
    return t.substr(0, kNummerStellen);
  return text;
}

// Mode 2: the number of the field becomes the invoice number "0000123/24", right-aligned and
// zero-filled in 7 digits, "/" and the last two digits of this year. An invoice number written
// before gives its number again, so a repeat writes the same text (with this year). A text that
// is neither that nor a whole number from 0 to 9999999 is refused, and the field stays as it was.
int RechnungsNummer(CKVI_Window* mask, const Args& args) {
  long nummer = 0;
  const std::string feld = ReadText(mask, 0, args.Field(1), 11);
  if (!TextGanzzahl(mask, NummerDerRechnungsnummer(feld), "Die Rechnungsnummer", 0, kHoechsteNummer,
                    nummer))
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
      // accident_record/modes.cpp
      {2, unfall::RechnungsNummer, {Nahme::Nichts, "F1"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
