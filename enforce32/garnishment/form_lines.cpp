// KaViZvAussplitten_MB: a long text broken into the lines of a form, at the exact width and not
// at word boundaries; a CR LF pair ends a line early. Each line field receives its line
// blank-filled to the width.
#include <string>

#include "enforce32/garnishment/garnishment.h"

namespace kvi::zv::pfaendung {

// Items: 1 the source field, 2 on the line fields.
int Aussplitten(CKVI_Window* mask, const Args& args, int gelesen, int zeilen, int breite) {
  constexpr std::size_t kHoechstensZeichen = 500;
  const std::string quelle = ReadText(mask, 0, args.Field(1), gelesen);
  const std::size_t w = static_cast<std::size_t>(breite);
  std::string zeile(w, ' ');
  std::size_t spalte = 0;
  int geschrieben = 0;
  // Writes the line into the next line field; false once every line field is used.
  auto ausgeben = [&] {
    if (geschrieben >= zeilen) return false;
    WriteText(mask, 0, args.Field(2 + geschrieben++), zeile);
    zeile.assign(w, ' ');
    spalte = 0;
    return true;
  };
  for (std::size_t i = 0; i < kHoechstensZeichen; ++i) {
    if (i >= quelle.size()) {
      ausgeben();
      break;
    }
    const char c = quelle[i];
    if (c == '\r' && i + 1 < quelle.size() && quelle[i + 1] == '\n') {
      if (!ausgeben()) break;
      ++i;
      continue;
    }
    if (spalte == w) {
      if (!ausgeben()) break;
      if (c == '\r') continue;  // a lone CR at a full line is dropped
    }
    zeile[spalte++] = c;
  }
  return kDone;
}

}  // namespace kvi::zv::pfaendung
