// Characters appended to a text and trailing blanks removed, as the installer script needs them.
#include <cstring>

#include "setuputil32/exports.h"

namespace {

constexpr std::size_t kTextRaum = 512;  // the caller's text buffer

}  // namespace

// Appends `character` `count` times; refused (-1, text unchanged) when the text's length plus
// the count reaches 512. The new length otherwise.
int ISRepeatChar(char* text, const char* character, int count) {
  if (!text || !character || count < 0) return -1;
  const std::size_t laenge = strnlen(text, kTextRaum);
  if (laenge + static_cast<std::size_t>(count) >= kTextRaum) return -1;
  std::memset(text + laenge, *character, static_cast<std::size_t>(count));
  text[laenge + static_cast<std::size_t>(count)] = '\0';
  return static_cast<int>(laenge) + count;
}

// Removes the trailing blanks; the first character stays. -1 for a null or empty text.
int ISRTrim(char* text) {
  if (!text || !*text) return -1;
  std::size_t laenge = std::strlen(text);
  while (laenge > 1 && text[laenge - 1] == ' ') --laenge;
  text[laenge] = '\0';
  return static_cast<int>(laenge);
}
