/*
 * Converts record fields between their stored bytes, display text, plain numbers and sortable key
 * bytes. Numbers lie in a record with the lowest byte first; ParseFieldValue checks a text and
 * writes it in that form, and FormatFieldValue turns the bytes back into text with German dates
 * and decimal commas. The FieldAs and SetField functions give numeric access whatever the field's
 * type, going through the text form for Text fields. Keys take a separate path: ExtractKey packs
 * an index's segments one after another, and EncodeKey rewrites them so that a plain byte
 * comparison gives the order of the values. No state is kept between calls; the caller's buffers
 * must be large enough for the field or key.
 */
#include "isamdb/field.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace isam {

namespace {

using namespace std::chrono;

// Day number 0. DayNumber and DayToDate must count from the same day, since stored Day fields hold
// only the distance from it.
constexpr sys_days kDayZero = sys_days{year{1900} / January / 1};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The copy supplies the terminating zero that strtoll needs and a string_view lacks. Clearing
// errno first makes an overflow recognisable, and comparing the end pointer rejects trailing
// characters such as "12x".
bool ParseLong(std::string_view text, long long& value) {
  text = Trim(text);
  if (text.empty()) return false;
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(copy.c_str(), &end, 10);
  return errno == 0 && end == copy.c_str() + copy.size();
}

// "TT.MM.JJJJ" (also with one-digit day and month).
bool ParseDate(std::string_view text, int& day, int& month, int& year) {
  int parts[3] = {0, 0, 0};
  int part = 0;
  int digits = 0;
  for (char c : text) {
    if (c == '.') {
      // A dot needs at least one digit before it, and the third dot is refused here, before
      // parts[3] could be written.
      if (digits == 0 || ++part > 2) return false;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      parts[part] = parts[part] * 10 + (c - '0');
      // The limit of four digits also keeps each part at 9999 or below, so the sum above cannot
      // overflow.
      if (++digits > 4) return false;
    } else {
      return false;
    }
  }
  // The year must have exactly four digits: "1.2.2009" passes, "1.2.09" does not.
  if (part != 2 || digits != 4) return false;
  day = parts[0];
  month = parts[1];
  year = parts[2];
  return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

// Returns false in every case, so that a caller can report and leave in one statement. A null
// error pointer drops the message; SetFieldInteger and SetFieldDouble pass one.
bool Fail(std::string* error, const FieldDef& field, std::string_view text) {
  if (error) *error = "Wert passt nicht zum Feld " + field.name + ": " + std::string(text);
  return false;
}

// Big-endian bytes of an unsigned number; the sign bit flipped for signed types, so that the
// bytes compare as the numbers do.
void EncodeInteger(const unsigned char* in, int length, bool isSigned, unsigned char* out) {
  // With two bytes, -1 is stored as FF FF and becomes 7F FF, while 1 is stored as 01 00 and
  // becomes 80 01, so -1 sorts before 1.
  for (int i = 0; i < length; ++i) out[i] = in[length - 1 - i];
  if (isSigned) out[0] ^= 0x80;
}

// Makes the bytes of a double compare as the numbers do. Among negative numbers a larger bit
// pattern means a smaller value, so all their bits are inverted; the others only get the top bit
// set, which puts them above the negatives. For example -2 begins with 3F FF, -1 with 40 0F and 1
// with BF F0.
void EncodeDouble(const unsigned char* in, unsigned char* out) {
  double value;
  std::memcpy(&value, in, 8);
  if (value == 0) value = 0;  // -0 and 0 are one key
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  bits = (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL;
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
}

// Writes one segment in its sortable form. Double takes eight bytes and Date and Time four,
// whatever segment.length says, so the length must agree with the type: EncodeKey advances by it.
void EncodeSegment(const Segment& segment, const unsigned char* in, unsigned char* out) {
  switch (segment.type) {
    case FieldType::Int:
    case FieldType::AutoInc:
      EncodeInteger(in, segment.length, true, out);
      return;
    case FieldType::UInt:
    case FieldType::Day:
      EncodeInteger(in, segment.length, false, out);
      return;
    case FieldType::Double:
      EncodeDouble(in, out);
      return;
    case FieldType::Date:  // day, month, year (16-bit) -> year, month, day
      // The stored year has its low byte first, so its high byte in[3] leads: 02.01.2009 is stored
      // as 02 01 D9 07 and becomes 07 D9 01 02.
      out[0] = in[3];
      out[1] = in[2];
      out[2] = in[1];
      out[3] = in[0];
      return;
    case FieldType::Time:  // hundredths, second, minute, hour -> hour, minute, second, hundredths
      out[0] = in[3];
      out[1] = in[2];
      out[2] = in[1];
      out[3] = in[0];
      return;
    case FieldType::Text:
    case FieldType::Bytes:
      std::memcpy(out, in, segment.length);
      return;
  }
}

}  // namespace

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Day counts as an integer because it is stored as a day number; Date does not, as its bytes hold
// day, month and year separately.
bool IsIntegerType(FieldType type) {
  return type == FieldType::Int || type == FieldType::UInt || type == FieldType::AutoInc ||
         type == FieldType::Day;
}

int64_t GetInteger(const unsigned char* record, int offset, int length, FieldType type) {
  uint64_t value = 0;
  for (int i = length - 1; i >= 0; --i) value = (value << 8) | record[offset + i];
  bool isSigned = type == FieldType::Int || type == FieldType::AutoInc;
  // Extends the sign of a shorter number: the two bytes FE FF give 0xFFFE, and filling the upper
  // bits makes it -2. Eight bytes need no filling, and a shift by 64 bits would be undefined.
  if (isSigned && length < 8 && (value >> (8 * length - 1)) & 1) value |= ~0ULL << (8 * length);
  return static_cast<int64_t>(value);
}

// Keeps only the low bytes that fit and does not check the range; the caller must, as
// ParseFieldValue does for integer fields.
void SetInteger(unsigned char* record, int offset, int length, int64_t value) {
  uint64_t bits = static_cast<uint64_t>(value);
  for (int i = 0; i < length; ++i) record[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Copied bytewise, since a field may start at an offset that is not aligned for a double.
double GetDouble(const unsigned char* record, int offset) {
  double value;
  std::memcpy(&value, record + offset, 8);
  return value;
}

void SetDouble(unsigned char* record, int offset, double value) {
  std::memcpy(record + offset, &value, 8);
}

// Gives the days since 1 January 1900, so 01.01.1900 is 0 and 01.01.1901 is 365. Dates that do not
// exist, lie before 1900 or reach kNoDate give -1, which keeps a real date from being taken for
// the mark of an empty one.
int DayNumber(int day, int month, int year) {
  // Checked before the casts, because chrono's day and month hold only small unsigned values and
  // would not keep a negative or large number.
  if (month < 1 || month > 12 || day < 1 || day > 31) return -1;
  year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return -1;
  long days = (sys_days{date} - kDayZero).count();
  return days < 0 || days >= kNoDate ? -1 : static_cast<int>(days);
}

// The inverse of DayNumber: 59 gives 01.03.1900. For kNoDate and above it returns false and leaves
// the three outputs untouched, so the caller must look at the result first.
bool DayToDate(unsigned dayNumber, int& day, int& month, int& year) {
  if (dayNumber >= kNoDate) return false;
  year_month_day date{kDayZero + days{dayNumber}};
  day = static_cast<int>(static_cast<unsigned>(date.day()));
  month = static_cast<int>(static_cast<unsigned>(date.month()));
  year = static_cast<int>(date.year());
  return true;
}

// A comma decides how dots are read. With one, dots are grouping and dropped, so "1.234,50" is
// 1234.5; without one, the dot is the decimal point and "1.234" is a little over one. A second
// comma becomes a second point, where strtod stops, so the text is refused. Value may be changed
// even when the result is false.
bool ParseNumber(std::string_view text, double& value) {
  text = Trim(text);
  if (text.empty()) return false;
  std::string plain;
  bool comma = text.find(',') != std::string_view::npos;
  for (char c : text) {
    if (comma && c == '.') continue;
    plain += comma && c == ',' ? '.' : c;
  }
  char* end = nullptr;
  value = std::strtod(plain.c_str(), &end);
  return end == plain.c_str() + plain.size() && std::isfinite(value);
}

// Empty is not zero bytes for every type: Text is filled with blanks, and a Day of 0 would mean
// 01.01.1900, so it gets kNoDate. A zeroed Date is the form that FormatFieldValue shows as "-".
void ClearField(const FieldDef& field, unsigned char* record) {
  if (field.type == FieldType::Text)
    std::memset(record + field.offset, ' ', field.length);
  else if (field.type == FieldType::Day)
    SetInteger(record, field.offset, 2, kNoDate);
  else
    std::memset(record + field.offset, 0, field.length);
}

bool ParseFieldValue(const FieldDef& field, std::string_view text, unsigned char* record,
                     std::string* error) {
  unsigned char* at = record + field.offset;
  switch (field.type) {
    case FieldType::Text: {
      // Text is taken as it is, without trimming; what exceeds the field is cut off and a shorter
      // text is filled up with blanks.
      std::size_t n = std::min<std::size_t>(text.size(), field.length);
      std::memcpy(at, text.data(), n);
      std::memset(at + n, ' ', field.length - n);
      return true;
    }
    case FieldType::Int:
    case FieldType::UInt:
    case FieldType::AutoInc: {
      long long value;
      if (!ParseLong(text, value)) return Fail(error, field, text);
      int bits = 8 * field.length;
      bool isSigned = field.type != FieldType::UInt;
      // The limits follow from the field's width: two bytes take -32768 to 32767 when signed and 0
      // to 65535 when unsigned.
      long long low = isSigned ? -(1LL << (bits - 1)) : 0;
      long long high = isSigned ? (1LL << (bits - 1)) - 1 : (1LL << bits) - 1;
      if (value < low || value > high) return Fail(error, field, text);
      SetInteger(record, field.offset, field.length, value);
      return true;
    }
    case FieldType::Double: {
      double value;
      if (!ParseNumber(text, value)) return Fail(error, field, text);
      SetDouble(record, field.offset, value);
      return true;
    }
    case FieldType::Day:
    case FieldType::Date: {
      text = Trim(text);
      int day = 0, month = 0, year = 0;
      // An empty text or "-" means no date: kNoDate in a Day field, four zero bytes in a Date
      // field, as day, month and year are still 0.
      bool none = text.empty() || text == "-";
      // DayNumber is asked for Date fields too, so both types accept the same range of dates
      // although a Date could store earlier years.
      if (!none && (!ParseDate(text, day, month, year) || DayNumber(day, month, year) < 0))
        return Fail(error, field, text);
      if (field.type == FieldType::Day) {
        SetInteger(record, field.offset, 2, none ? kNoDate : DayNumber(day, month, year));
      } else {
        at[0] = static_cast<unsigned char>(day);
        at[1] = static_cast<unsigned char>(month);
        SetInteger(record, field.offset + 2, 2, year);
      }
      return true;
    }
    case FieldType::Time: {
      int h = 0, m = 0, s = 0, hh = 0;
      std::string copy(Trim(text));
      int n = 0;
      // Seconds and hundredths are optional. The %n counts tell how much each step consumed: for
      // "12:30:15,07" the first step takes five characters, the second ":15", and the last must
      // use up ",07" to its end, or the text is refused.
      int got = std::sscanf(copy.c_str(), "%d:%d%n", &h, &m, &n);
      if (got != 2) return Fail(error, field, text);
      std::string_view rest = std::string_view(copy).substr(n);
      if (!rest.empty()) {
        int n2 = 0;
        if (std::sscanf(copy.c_str() + n, ":%d%n", &s, &n2) != 1) return Fail(error, field, text);
        rest.remove_prefix(n2);
        if (!rest.empty()) {
          int n3 = 0;
          std::string tail(rest);
          if (std::sscanf(tail.c_str(), ",%d%n", &hh, &n3) != 1 ||
              n3 != static_cast<int>(tail.size()))
            return Fail(error, field, text);
        }
      }
      if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || hh < 0 || hh > 99)
        return Fail(error, field, text);
      at[0] = static_cast<unsigned char>(hh);
      at[1] = static_cast<unsigned char>(s);
      at[2] = static_cast<unsigned char>(m);
      at[3] = static_cast<unsigned char>(h);
      return true;
    }
    case FieldType::Bytes: {
      text = Trim(text);
      // Exactly two hex digits per byte are required, so neither a shorter nor a longer text is
      // accepted.
      if (text.size() != 2 * static_cast<std::size_t>(field.length))
        return Fail(error, field, text);
      for (int i = 0; i < field.length; ++i) {
        int a = HexDigit(text[2 * i]), b = HexDigit(text[2 * i + 1]);
        if (a < 0 || b < 0) return Fail(error, field, text);
        at[i] = static_cast<unsigned char>(a * 16 + b);
      }
      return true;
    }
  }
  return Fail(error, field, text);
}

std::string FormatFieldValue(const FieldDef& field, const unsigned char* record) {
  const unsigned char* at = record + field.offset;
  char buffer[64];
  switch (field.type) {
    case FieldType::Text: {
      int n = field.length;
      // A zero byte ends the text early, and trailing blanks are filling that ParseFieldValue or
      // ClearField adds, so both are left out.
      for (int i = 0; i < field.length; ++i)
        if (at[i] == 0) {
          n = i;
          break;
        }
      while (n > 0 && at[n - 1] == ' ') --n;
      return std::string(reinterpret_cast<const char*>(at), n);
    }
    case FieldType::Int:
    case FieldType::UInt:
    case FieldType::AutoInc:
      return std::to_string(GetInteger(record, field.offset, field.length, field.type));
    case FieldType::Double: {
      double value = GetDouble(record, field.offset);
      if (field.decimals > 0)
        std::snprintf(buffer, sizeof buffer, "%.*f", field.decimals, value);
      else
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
      std::string text(buffer);
      for (char& c : text)
        if (c == '.') c = ',';
      return text;
    }
    case FieldType::Day: {
      int d, m, y;
      // DayToDate fails for kNoDate and above and then leaves d, m and y unset, so "-" is returned
      // before they are used.
      if (!DayToDate(static_cast<unsigned>(GetInteger(record, field.offset, 2, field.type)), d, m,
                     y))
        return "-";
      std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", d, m, y);
      return buffer;
    }
    case FieldType::Date: {
      int y = static_cast<int>(GetInteger(record, field.offset + 2, 2, FieldType::UInt));
      if (at[0] == 0 && at[1] == 0 && y == 0) return "-";
      std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", at[0], at[1], y);
      return buffer;
    }
    case FieldType::Time:
      std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d,%02d", at[3], at[2], at[1], at[0]);
      return buffer;
    case FieldType::Bytes: {
      std::string text;
      for (int i = 0; i < field.length; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", at[i]);
        text += buffer;
      }
      return text;
    }
  }
  return "";
}

int64_t FieldAsInteger(const FieldDef& field, const unsigned char* record) {
  switch (field.type) {
    case FieldType::Double:
      return std::llround(GetDouble(record, field.offset));
    case FieldType::Text:
      return std::atol(FormatFieldValue(field, record).c_str());
    case FieldType::Int:
    case FieldType::AutoInc:
      return GetInteger(record, field.offset, field.length, field.type);
    default:
      // The remaining types give their raw bytes as an unsigned number, at most eight of them. The
      // Date 02.01.2009 becomes 0x07D90102, which still grows with the date.
      return GetInteger(record, field.offset, std::min(field.length, 8), FieldType::UInt);
  }
}

double FieldAsDouble(const FieldDef& field, const unsigned char* record) {
  if (field.type == FieldType::Double) return GetDouble(record, field.offset);
  if (field.type == FieldType::Text) {
    double value = 0;
    // ParseNumber may have changed value before refusing the text, so the result decides and an
    // unreadable text counts as 0.
    return ParseNumber(FormatFieldValue(field, record), value) ? value : 0;
  }
  return static_cast<double>(FieldAsInteger(field, record));
}

// Text fields go through ParseFieldValue and so get the digits at the left with blanks behind.
// Integer types are stored without a range check, so the value must fit the field.
void SetFieldInteger(const FieldDef& field, unsigned char* record, int64_t value) {
  if (field.type == FieldType::Double)
    SetDouble(record, field.offset, static_cast<double>(value));
  else if (field.type == FieldType::Text)
    ParseFieldValue(field, std::to_string(value), record, nullptr);
  else
    SetInteger(record, field.offset, std::min(field.length, 8), value);
}

void SetFieldDouble(const FieldDef& field, unsigned char* record, double value) {
  if (field.type == FieldType::Double) {
    SetDouble(record, field.offset, value);
  } else if (field.type == FieldType::Text) {
    char buffer[64];
    // A Text field without decimals of its own gets two, so 3.5 is stored as "3,50"; the decimal
    // comma is what ParseNumber expects when the field is read again.
    std::snprintf(buffer, sizeof buffer, "%.*f", field.decimals > 0 ? field.decimals : 2, value);
    for (char* c = buffer; *c; ++c)
      if (*c == '.') *c = ',';
    ParseFieldValue(field, buffer, record, nullptr);
  } else {
    SetFieldInteger(field, record, std::llround(value));
  }
}

// Builds the sortable key either from a whole record, where each segment lies at its own offset,
// or from a packed key as ExtractKey writes it, where segments follow one another. Both ways give
// the same bytes for the same values, so a key from a caller can be compared with one made from a
// record. The out buffer needs the sum of the segment lengths and must not overlap the source, as
// bytes are reversed while copying.
void EncodeKey(const IndexDef& index, const unsigned char* source, bool fromRecord,
               unsigned char* out) {
  int at = 0;
  for (const Segment& segment : index.segments) {
    EncodeSegment(segment, source + (fromRecord ? segment.offset : at), out + at);
    at += segment.length;
  }
}

// Packs the segments in index order with their stored bytes unchanged; the result sorts correctly
// only after EncodeKey, called with fromRecord false.
void ExtractKey(const IndexDef& index, const unsigned char* record, unsigned char* key) {
  int at = 0;
  for (const Segment& segment : index.segments) {
    std::memcpy(key + at, record + segment.offset, segment.length);
    at += segment.length;
  }
}

}  // namespace isam
