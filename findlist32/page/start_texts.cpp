/*
 * Turns a host's start text into keys for a list and takes list rows apart into columns. Host
 * texts are edited in place and only keep their length or shrink, while the std::string helpers
 * return new values and can be chained, for instance upper case first and then filling to the key
 * width. Spalten and Verbunden undo each other, and ZeileSetzen stores a finished row in the
 * caller's heap buffer.
 */
#include "findlist32/page/start_texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/gate.h"
#include "officecore3/database.h"

namespace kvi::findlist {

std::string Stelle(const char* text, std::size_t from, std::size_t length) {
  std::string teil(length, ' ');
  if (!text) return teil;
  // The search stops at the terminator or the window's end; a text ending before `from` gives n <=
  // from, so the loop copies nothing. "AB,7" from 3 with length 4 gives n = 4 and "7" plus three
  // blanks.
  const std::size_t n = strnlen(text, from + length);
  for (std::size_t i = from; i < n; ++i) teil[i - from] = text[i];
  return teil;
}

std::string AbStelle(const char* text, std::size_t from) {
  if (!text) return "";
  const std::size_t n = std::strlen(text);
  return from < n ? std::string(text + from) : std::string();
}

void AbschneidenNach(char* text, std::size_t length) {
  if (text && strnlen(text, length + 1) > length) text[length] = '\0';
}

void Ersetzen(char* text, const std::string& neu) {
  if (!text) return;
  // The room is measured anew on each call, so after "12345" became "2" a later call can write one
  // character only.
  const std::size_t platz = std::strlen(text);
  const std::size_t n = std::min(platz, neu.size());
  std::memcpy(text, neu.data(), n);
  text[n] = '\0';
}

char Gross(char c) {
  // Unsigned, because a signed char would make the codes from 0x80 on negative and miss the ranges
  // below.
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // à..þ without ÷, š, œ, ž, ÿ.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 0x10);
  if (b == 0xFF) return static_cast<char>(0x9F);
  return c;
}

std::string ErstesGross(std::string text) {
  if (!text.empty() && text[0] != ' ') text[0] = Gross(text[0]);
  return text;
}

std::string AlleGross(std::string text) {
  for (char& c : text) c = Gross(c);
  return text;
}

std::string Aufgefuellt(std::string text, std::size_t width, char fill) {
  if (text.size() < width) text.append(width - text.size(), fill);
  return text;
}

std::string Rechtsbuendig(const std::string& text, std::size_t width, char fill) {
  return text.size() >= width ? text : std::string(width - text.size(), fill) + text;
}

std::string OhneEndBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string BisBlank(const std::string& text) {
  return text.substr(0, text.find(' '));
}

std::string VierBytes(int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  std::string bytes(4, '\0');
  // Shifting the unsigned copy keeps negative numbers well defined. 258 gives 02 01 00 00, so
  // callers must use size(), not the first zero byte, as the length.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return bytes;
}

bool Zahl32(const std::string& text, int32_t& value) {
  // A start text positions the list: it is read as the frame reads a literal item.
  const long gelesen = kvi::LiteralZahl(text);
  if (gelesen > std::numeric_limits<int32_t>::max() ||
      gelesen < std::numeric_limits<int32_t>::min())
    return false;
  value = static_cast<int32_t>(gelesen);
  return true;
}

int Pivot(CKVI_IsamKavi* database) {
  const long pivot = KVI_GetOfficeLongValue(database, "D_OF_SO_JAHR", 0, 0) - 2000;
  // 2030 gives 30; an office value of 0 gives -2000 and therefore 50.
  return pivot < 0 ? 50 : static_cast<int>(pivot);
}

std::string Jahrhundert(const std::string& twoDigits, int pivot) {
  // The pivot year itself belongs to 20xx: with pivot 30, "30" gives "20" and "31" gives "19".
  return kvi::LiteralZahl(twoDigits) > pivot ? "19" : "20";
}

char* PfadKopie(const char* path) {
  constexpr std::size_t kPfadPuffer = 300;
  char* kopie = static_cast<char*>(std::calloc(kPfadPuffer, 1));
  // The last byte stays zero from calloc and ends a cut path; a null path gives an empty text, not
  // null.
  if (kopie && path) std::memcpy(kopie, path, strnlen(path, kPfadPuffer - 1));
  return kopie;
}

std::string SpalteVon(const std::string& row, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    start = row.find('\t', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  // In the last column find returns npos; the count is then far too large and substr cuts it at
  // the row's end.
  return row.substr(start, row.find('\t', start) - start);
}

std::vector<std::string> Spalten(const std::string& row) {
  std::vector<std::string> spalten;
  std::size_t start = 0;
  for (std::size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1)
    spalten.push_back(row.substr(start, tab - start));
  // The rest after the last TAB counts even when empty: "a" plus TAB gives two columns.
  spalten.push_back(row.substr(start));
  return spalten;
}

std::string Verbunden(const std::vector<std::string>& spalten) {
  std::string row;
  for (std::size_t i = 0; i < spalten.size(); ++i) row += (i ? "\t" : "") + spalten[i];
  return row;
}

void ZeileSetzen(char** row, const std::string& text) {
  if (!row) return;
  // `*row` must be null or come from malloc, calloc or realloc. The block may move, so callers
  // must not keep the old pointer.
  auto* neu = static_cast<char*>(std::realloc(*row, text.size() + 1));
  if (!neu) return;
  std::memcpy(neu, text.c_str(), text.size() + 1);
  *row = neu;
}

std::string EndeUeberschreiben(std::string base, const std::string& entry) {
  // "00000000" with "1234" becomes "00001234"; "1234" with "567890" has n = 4 and becomes "7890".
  const std::size_t n = std::min(base.size(), entry.size());
  base.replace(base.size() - n, n, entry.substr(entry.size() - n));
  return base;
}

}  // namespace kvi::findlist
