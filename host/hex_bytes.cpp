/*
 * Turns lines of written values into the bytes of a file, and prints bytes back as rows of
 * hexadecimal. Reading goes line by line: the line is split into values, the first must be an
 * offset with a colon, and each later one is turned into bytes and laid at a position that moves
 * on by its length. The first value that can not be read ends the work with a reason. Printing is
 * separate and shares no state with reading.
 */
#include "host/hex_bytes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>
#include <vector>

#include "host/scenario.h"
#include "winapi/winapi.h"

namespace kvi::host {
namespace {

template <class T>
std::string LittleEndian(T value) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);  // this machine is little-endian, as the files
  return bytes;
}

// Base 0 lets the text choose its notation: 0x10 is 16, 010 is 8. A number too large for strtoll
// comes back as the limit of long long, which the ranges passed here refuse. `value` is written
// even when the result is false.
bool Integer(const std::string& text, long long low, long long high, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 0);
  return !text.empty() && *end == '\0' && value >= low && value <= high;
}

// The bytes of one value of a line; false for a value it can not read.
bool ValueBytes(const std::string& word, bool quoted, std::string& bytes) {
  // Quoted text is taken before the search for a colon, so "u16:5" in quotes stays five characters
  // of text.
  if (quoted) {
    bytes = FromUtf8(word);
    return true;
  }
  std::size_t colon = word.find(':');
  if (colon == std::string::npos) {
    long long byte = 0;
    // Two characters exactly: 2E becomes 0x2E, 46, while a single E or 02E is refused.
    if (word.size() != 2 || !Integer("0x" + word, 0, 0xFF, byte)) return false;
    bytes = std::string(1, static_cast<char>(byte));
    return true;
  }
  const std::string kind = word.substr(0, colon);
  const std::string text = word.substr(colon + 1);
  long long number = 0;
  if (kind == "message") {
    if (text.empty()) return false;
    bytes = LittleEndian(static_cast<uint32_t>(RegisterWindowMessageA(text.c_str())));
  } else if (kind == "u16" && Integer(text, 0, 0xFFFF, number)) {
    bytes = LittleEndian(static_cast<uint16_t>(number));
  } else if (kind == "i16" && Integer(text, INT16_MIN, INT16_MAX, number)) {
    bytes = LittleEndian(static_cast<int16_t>(number));
  } else if (kind == "u32" && Integer(text, 0, UINT32_MAX, number)) {
    bytes = LittleEndian(static_cast<uint32_t>(number));
  } else if (kind == "i32" && Integer(text, INT32_MIN, INT32_MAX, number)) {
    bytes = LittleEndian(static_cast<int32_t>(number));
  } else if (kind == "f64") {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end) return false;
    bytes = LittleEndian(value);
  } else {
    return false;
  }
  return true;
}

// The values of a line: words between blanks, a text in double quotes ("" for one quote) a
// value of its own. False for a quote that is not closed.
struct Value {
  std::string text;
  bool quoted = false;
};
bool SplitValues(const std::string& line, std::vector<Value>& values) {
  std::size_t i = 0;
  while (i < line.size()) {
    // The carriage return counts as a blank, so a block with CRLF line ends reads the same.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    Value value;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        value.text += line[i++];
    } else {
      value.quoted = true;
      for (++i;; ++i) {
        if (i >= line.size()) return false;
        if (line[i] != '"') {
          // A doubled quote adds one quote and skips its second half: "a""b" gives a"b. A single
          // one closes the value, even with no blank after it.
          value.text += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          value.text += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    }
    values.push_back(std::move(value));
  }
  return true;
}

}  // namespace

// On false `bytes` keeps what was placed up to the failing value.
bool HexFileBytes(const std::string& block, std::size_t size, unsigned char fill,
                  std::string& bytes, std::string& error) {
  constexpr std::size_t kLargest = 1 << 20;
  bytes.assign(size, static_cast<char>(fill));
  std::istringstream in(block);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<Value> values;
    if (!SplitValues(line, values)) {
      error = "Anführungszeichen nicht geschlossen: " + line;
      return false;
    }
    if (values.empty()) continue;
    long long offset = 0;
    const std::string& head = values[0].text;
    if (values[0].quoted || head.empty() || head.back() != ':' ||
        !Integer(head.substr(0, head.size() - 1), 0, kLargest, offset)) {
      error = "Versatz mit Doppelpunkt erwartet: " + head;
      return false;
    }
    auto position = static_cast<std::size_t>(offset);
    for (std::size_t i = 1; i < values.size(); ++i) {
      std::string value;
      if (!ValueBytes(values[i].text, values[i].quoted, value)) {
        error = "unbekannter Wert " + values[i].text;
        return false;
      }
      // Checked before the resize, so a large offset can not make the buffer grow beyond the
      // limit; ending exactly at 1048576 is allowed.
      if (position + value.size() > kLargest) {
        error = "Datei zu groß";
        return false;
      }
      // A gap before the value gets the fill byte: size 0, fill 2E and "2: 01" give 2E 2E 01.
      if (bytes.size() < position + value.size())
        bytes.resize(position + value.size(), static_cast<char>(fill));
      // Replaces as many bytes as it writes, so the length stays and a later line wins where two
      // overlap.
      bytes.replace(position, value.size(), value);
      position += value.size();
    }
  }
  return true;
}

void PrintHexBytes(std::ostream& out, const std::string& bytes) {
  std::string previous;
  bool skipping = false;
  for (std::size_t offset = 0; offset < bytes.size(); offset += 16) {
    std::string row = bytes.substr(offset, 16);
    // 48 equal bytes print the row at 0, one "*" for the rows at 16 and 32, then the length, which
    // shows where the repeats end.
    if (offset > 0 && row == previous && row.size() == 16) {
      if (!skipping) out << "  *\n";
      skipping = true;
      continue;
    }
    skipping = false;
    previous = row;
    char head[32];
    std::snprintf(head, sizeof head, "  %6zu ", offset);
    out << head;
    for (char c : row) {
      char hex[4];
      // Without the cast a negative char would be widened with its sign, and its digits would not
      // fit the buffer.
      std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(c));
      out << hex;
    }
    out << "\n";
  }
  char length[48];
  std::snprintf(length, sizeof length, "  %6zu Bytes\n", bytes.size());
  out << length;
}

}  // namespace kvi::host
