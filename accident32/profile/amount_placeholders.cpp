// KaViUnfErsetz: the placeholders of a letter text in a mask field filled with the currency and
// an amount: the first '*' becomes the currency, every later '*' the amount.
#include <string>

#include "accident32/amounts/entered_amounts.h"
#include "accident32/exports.h"

namespace kvi::unfall {

namespace {

std::string OhneBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// Items 0 currency (text field, 3 characters count), 1 amount (double field), 2 the text field
// with the placeholders, 3 its length L (a number): the text (at most L characters) with its
// first '*' replaced by the currency and every further '*' by the amount as DoubleToString
// writes it into 9 characters with two decimals, both without blanks, cut to L - 1 characters
// and written back. L counts the terminator as well (a field of n characters is L = n + 1), so
// L is taken at most as the field's length plus one: a full field keeps its last character,
// whatever larger L is passed. An L of 0 or less is refused.
int PlatzhalterErsetzen(CKVI_Window* mask, const Args& args) {
  const int feld = args.Field(2);
  long l = args.Long(3);
  if (l <= 0) return Report(mask, kMsgNoMemory);
  const int laenge = FeldLength(mask, 0, feld);
  if (laenge > 0 && l > laenge + 1) l = laenge + 1;
  double betrag = 0;
  if (!FeldBetrag(mask, args.Field(1), "Der Betrag", kKleinsterBetrag, kHoechsterBetrag, betrag))
    return kFailed;
  const std::string waehrung = OhneBlanks(ReadText(mask, 0, args.Field(0), 4).substr(0, 3));
  const std::string betragText = OhneBlanks(DoubleText(betrag, 9, 2));

  std::string ergebnis;
  bool erster = true;
  for (char c : ReadText(mask, 0, feld, static_cast<int>(l) + 1)) {
    if (c != '*') {
      ergebnis += c;
      continue;
    }
    ergebnis += erster ? waehrung : betragText;
    erster = false;
  }
  if (ergebnis.size() > static_cast<std::size_t>(l - 1)) ergebnis.resize(l - 1);
  WriteText(mask, 0, feld, ergebnis);
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfErsetz(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F2"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed,
                      [&] { return kvi::unfall::PlatzhalterErsetzen(mask, kvi::Args(args)); });
}
