// Transfer definitions: the fields of a mask bound to the fields of a record by name, moved at
// the offsets and types that the data dictionary gives.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "maskwin3/mask_journal.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"

namespace {

// The dictionary's field types (TRECORDFIELD::type), as the moves treat them.
enum : unsigned char {
  kText = 0,
  kInt = 1,
  kUInt = 2,
  kAutoInc = 3,
  kDay = 4,
  kDouble = 5,
  kDate = 6,
  kTime = 7,
  kBytes = 8
};

bool IsInteger(unsigned char type) {
  return type == kInt || type == kUInt || type == kAutoInc;
}

// Puts the bytes together with the lowest first. FE FF of length 2 makes 65534; for a signed type
// bit 15 is set, the bits above are filled and the result is -2. Eight bytes skip the filling, as
// a shift by 64 is undefined.
int64_t ReadInteger(const unsigned char* at, int length, unsigned char type) {
  uint64_t value = 0;
  for (int i = length - 1; i >= 0; --i) value = (value << 8) | at[i];
  if (type != kUInt && length < 8 && (value >> (8 * length - 1)) & 1)
    value |= ~uint64_t{0} << (8 * length);  // sign-extend
  return static_cast<int64_t>(value);
}

// Bytes above the length are dropped: 300 in one byte leaves 44, and -2 in two bytes gives FE FF.
void WriteInteger(unsigned char* at, int length, int64_t value) {
  for (int i = 0; i < length; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The mask field's value as a number of each kind.
int64_t FieldInteger(const MaskField& f) {
  switch (f.kind) {
    case FieldKind::Long:
      return f.longValue;
    case FieldKind::Date:
      return f.dateValue;
    case FieldKind::Byte:
      return f.byteValue;
    case FieldKind::Double:
      // Halves round away from zero, 2.5 to 3 and -2.5 to -3. An infinite or NaN value becomes 0,
      // since llround has no defined result for it.
      return std::isfinite(f.doubleValue) ? std::llround(f.doubleValue) : 0;
    default:
      // Reads the leading digits of the text: "12,5" gives 12, and a text without leading digits
      // gives 0.
      return std::atoll(f.Text().c_str());
  }
}

double FieldDouble(const MaskField& f) {
  if (f.kind == FieldKind::Double) return f.doubleValue;
  // Date, long and byte values are exact integers here; lists, combos and buttons go through the
  // number in their control's text.
  if (f.kind != FieldKind::Text) return static_cast<double>(FieldInteger(f));
  double value = 0;
  StringToDouble(&value, f.Text().c_str());
  return value;
}

unsigned short FieldDay(const MaskField& f) {
  if (f.kind == FieldKind::Date) return f.dateValue;
  // The low 16 bits are taken, so 70000 becomes 4464.
  if (f.kind == FieldKind::Long) return static_cast<unsigned short>(f.longValue);
  // Kinds with no day to give, such as Double or Byte, keep this value and so write no date.
  unsigned short day = KVI_NO_DATE;
  if (f.kind == FieldKind::Text) StringToJulianDate(f.Text().c_str(), &day);
  return day;
}

// Mask field into record field.
void ToRecord(const MaskField& f, const TRECORDFIELD& r, unsigned char* record) {
  // A type and length that no branch below accepts leave the record's bytes untouched.
  unsigned char* at = record + r.offset;
  if (r.type == kText || r.type == kBytes) {
    const std::string text = f.ValueText();
    const std::size_t n = std::min<std::size_t>(text.size(), r.length);
    // The whole field is filled before the text is copied over it, so nothing of a longer old text
    // remains. "AB" in a text field of 5 becomes "AB" and three blanks, with no terminator; a
    // longer text is cut at the field's length.
    std::memset(at, r.type == kText ? ' ' : 0, r.length);
    std::memcpy(at, text.data(), n);
  } else if (IsInteger(r.type) && r.length <= 8) {
    WriteInteger(at, r.length, FieldInteger(f));
  } else if (r.type == kDay && r.length == 2) {
    WriteInteger(at, 2, FieldDay(f));
  } else if (r.type == kDouble && r.length == 8) {
    const double value = FieldDouble(f);
    // Copied by bytes, because the offset in the record need not be aligned for a double.
    std::memcpy(at, &value, sizeof value);
  } else if (r.type == kDate && r.length == 4) {
    TSQLDATE date{};
    KVI_Datum().KVI_JulianToSQLDate(FieldDay(f), &date);
    std::memcpy(at, &date, sizeof date);
  }
  // Times are bound to no mask field of the system; they stay as they are.
}

// Record field into mask field.
void ToMask(const TRECORDFIELD& r, const unsigned char* record, MaskField& f) {
  const unsigned char* at = record + r.offset;
  std::string text;
  double number = 0;
  bool numeric = true;
  if (r.type == kText || r.type == kBytes) {
    // The field may fill its length without a terminator, so the search for one stops at that
    // length.
    text.assign(reinterpret_cast<const char*>(at),
                strnlen(reinterpret_cast<const char*>(at), r.length));
    // For a field of blanks the search finds nothing and gives npos; adding 1 wraps to 0, and the
    // whole text is erased.
    if (r.type == kText) text.erase(text.find_last_not_of(' ') + 1);
    numeric = false;
  } else if ((IsInteger(r.type) && r.length <= 8) || (r.type == kDay && r.length == 2)) {
    // A day is read as unsigned so that one above 32767 does not turn negative.
    number = static_cast<double>(
        ReadInteger(at, r.length, r.type == kDay ? static_cast<unsigned char>(kUInt) : r.type));
  } else if (r.type == kDouble && r.length == 8) {
    std::memcpy(&number, at, sizeof number);
  } else if (r.type == kDate && r.length == 4) {
    TSQLDATE date;
    std::memcpy(&date, at, sizeof date);
    number = SQLDateToJulianDate(date);
  } else {
    // Leaves before the journal is told, as the mask field will not change.
    return;
  }
  // Must come before the assignments: ShowValue sets the control's text, which reports to the
  // journal too, but by then the typed value would already be the new one.
  kvi::MaskJournal::BeforeField(f);
  switch (f.kind) {
    case FieldKind::Double:
      if (!numeric) StringToDouble(&number, text.c_str());
      f.doubleValue = number;
      break;
    case FieldKind::Long:
      f.longValue = numeric ? static_cast<long>(number) : std::atol(text.c_str());
      break;
    case FieldKind::Date:
      if (numeric)
        f.dateValue = static_cast<unsigned short>(number);
      else
        StringToJulianDate(text.c_str(), &f.dateValue);
      break;
    case FieldKind::Byte:
      f.byteValue = static_cast<unsigned char>(numeric ? number : std::atoi(text.c_str()));
      break;
    case FieldKind::Text:
      if (numeric) {
        char buffer[64];
        // Days and dates arrive as day numbers and are shown as dates, none as an empty text. A
        // double whose dictionary entry gives 0 decimals is shown with 2.
        if (r.type == kDay || r.type == kDate)
          text = number == KVI_NO_DATE
                     ? ""
                     : JulianDateToString(buffer, 10, static_cast<unsigned short>(number));
        else if (r.type == kDouble)
          text = kvi::DoubleText(number, 0, r.decimals ? r.decimals : 2);
        else
          text = std::to_string(static_cast<long long>(number));
      }
      // A field length of 0 sets no limit.
      if (f.length > 0 && static_cast<int>(text.size()) > f.length) text.resize(f.length);
      f.control->SetWindowText(text.c_str());
      // The text is the value of this kind, so there is no typed value to show afterwards.
      return;
    default:
      return;  // lists and buttons are bound to no record field
  }
  f.ShowValue();
}

// Runs `move` for every pair of the definition whose mask field and record field exist.
template <class Move>
int EveryPair(CKVI_Window* mask, const char* name, Move move) {
  const TransferDefinition* definition = mask ? mask->FindTransferDefinition(name) : nullptr;
  if (!definition) return -1;
  for (const auto& [number, fieldName] : definition->pairs) {
    MaskField* f = mask->Field(number);
    // Made afresh for each pair, so no information of the previous record field carries over.
    TRECORDFIELD r{};
    // The record field is asked for by name. A pair that fails here is skipped without changing
    // the result: 0 says that the definition was found, not that every pair moved.
    if (!f || mask->KVI_GetRecFieldInfo(0, definition->table.c_str(),
                                        definition->recordDefinition.c_str(), fieldName.c_str(), 0,
                                        r) != 0)
      continue;
    move(*f, r);
  }
  return 0;
}

}  // namespace

bool CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(CKVI_Window* mask, const char* name, char* table,
                                        char* recordDefinition) {
  // Emptied before the look-up, so that a failure leaves no old names behind; either buffer may be
  // null.
  if (table) table[0] = '\0';
  if (recordDefinition) recordDefinition[0] = '\0';
  const TransferDefinition* definition = mask ? mask->FindTransferDefinition(name) : nullptr;
  if (!definition) return false;
  // Room for 11 characters and the terminator, and for 32 and the terminator below; longer names
  // are cut.
  if (table) std::snprintf(table, 12, "%s", definition->table.c_str());
  if (recordDefinition)
    std::snprintf(recordDefinition, 33, "%s", definition->recordDefinition.c_str());
  return true;
}

int KVI_ueb_ed(CKVI_Window* mask, const char* name, void* record) {
  // A missing record gives the same -1 as an unknown definition, before any field is looked up.
  if (!record) return -1;
  auto* bytes = static_cast<unsigned char*>(record);
  return EveryPair(mask, name,
                   [&](const MaskField& f, const TRECORDFIELD& r) { ToRecord(f, r, bytes); });
}

int KVI_ueb_de(CKVI_Window* mask, const char* name, const void* record) {
  if (!record) return -1;
  const auto* bytes = static_cast<const unsigned char*>(record);
  // ToMask tells the journal of each field first, so a guarded call that is refused can get the
  // mask's old values back.
  return EveryPair(mask, name, [&](MaskField& f, const TRECORDFIELD& r) { ToMask(r, bytes, f); });
}
