/*
 * Moves values between the fields of a mask and the caller's memory, as text or in one of four
 * typed forms. Calls that take a level find their mask through it first, and a miss is reported
 * before any field changes. A value write announces itself to the mask journal, then sets either
 * the field's typed value, which is shown afterwards, or the control's text. Text on its way into
 * a field goes through one routine that parses it for typed fields and cuts it for text fields.
 * The state lives in the masks and fields; nothing is kept here between calls.
 */
#include "maskfield32/maskfield32.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "maskfield32/typed_field.h"
#include "maskwin3/mask_journal.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"

namespace {

// A null mask, a level that reaches no mask and an unknown field number all end in null, so
// callers need a single check.
MaskField* FindField(CKVI_Window* mask, int level, int number) {
  CKVI_Window* target = mask ? mask->MaskAtLevel(level) : nullptr;
  return target ? target->Field(number) : nullptr;
}

// Strips blanks only, not tabs. All-blank text needs its own case, since substr throws when given
// npos.
std::string TrimLeft(const std::string& text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

void Show(MaskField& f) {
  f.ShowValue();
}

// The field takes a text as if the user had typed it.
void TakeText(MaskField& f, const char* text) {
  // Must come before the first assignment; later, the journal would meet the field with its new
  // value.
  kvi::MaskJournal::BeforeField(f);
  std::string value = text ? text : "";
  switch (f.kind) {
    case FieldKind::Double:
      StringToDouble(&f.doubleValue, value.c_str());
      break;
    case FieldKind::Long:
      // atol stops at the first character that is not part of the number: "12a" gives 12, and text
      // without a leading number gives 0.
      f.longValue = std::atol(value.c_str());
      break;
    case FieldKind::Date:
      StringToJulianDate(value.c_str(), &f.dateValue);
      break;
    case FieldKind::Byte:
      // The integer is narrowed to one byte, so "300" is stored as 44.
      f.byteValue = static_cast<unsigned char>(std::atoi(value.c_str()));
      break;
    case FieldKind::List:
    case FieldKind::MultiList:
    case FieldKind::Combo:
    case FieldKind::Button:
    case FieldKind::Control:
      // These kinds keep their text in the control, so the return skips Show, which serves the
      // kinds with a parsed value.
      f.control->SetWindowText(value.c_str());
      return;
    case FieldKind::Text:
      // A length of 0 sets no limit. Otherwise bytes beyond it are dropped: length 3 turns "EURO"
      // into "EUR".
      if (f.length > 0 && static_cast<int>(value.size()) > f.length) value.resize(f.length);
      f.control->SetWindowText(value.c_str());
      return;
  }
  Show(f);
}

// The value-type code of what a field holds.
unsigned short ValueTypeOf(FieldKind kind) {
  // A byte field falls into the default and reports 0, although the typed moves do accept
  // KVI_TYPE_BYTE.
  switch (kind) {
    case FieldKind::Date:
      return KVI_TYPE_DATE;
    case FieldKind::Long:
      return KVI_TYPE_LONG;
    case FieldKind::Double:
      return KVI_TYPE_DOUBLE;
    default:
      return 0;
  }
}

// The type code decides how many bytes are read or written through the caller's pointer, so the
// moves check it before touching that memory.
bool ValidType(int type) {
  return type == KVI_TYPE_DATE || type == KVI_TYPE_LONG || type == KVI_TYPE_DOUBLE ||
         type == KVI_TYPE_BYTE;
}

}  // namespace

unsigned short FeldWertTyp(CKVI_Window* mask, int level, int field) {
  // A result of 0 means either a missing field or a field without a value type; the caller cannot
  // tell them apart.
  const MaskField* f = FindField(mask, level, field);
  return f ? ValueTypeOf(f->kind) : 0;
}

bool GetFeldInfo(CKVI_Window* mask, int level, int field, TFELDINFO** info) {
  // Cleared before the lookup, so a failed call leaves null, which the caller may still pass to
  // free.
  if (info) *info = nullptr;
  MaskField* f = FindField(mask, level, field);
  if (!f || !info) return false;
  // Allocated with calloc because the caller releases it with free; delete would not match.
  auto* block = static_cast<TFELDINFO*>(std::calloc(1, sizeof(TFELDINFO)));
  if (!block) return false;
  block->number = static_cast<unsigned short>(f->number);
  block->type = f->type;
  block->flags = f->flags;
  block->length = static_cast<unsigned short>(f->length);
  block->id = static_cast<unsigned short>(f->number);
  // Borrowed pointer: the field keeps ownership of the control. Freeing the block leaves the
  // control alone, and the pointer must not outlive the field.
  block->control = f->control.get();
  *info = block;
  return true;
}

int CopyFromMask(CKVI_Window* mask, int level, int field, int, int size, char* buffer) {
  if (!buffer || size <= 0) return -1;
  // Terminated before the lookup, so a missing field still leaves an empty string.
  buffer[0] = '\0';
  MaskField* f = FindField(mask, level, field);
  if (!f) return -1;
  std::string text = f->ValueText();
  if (f->kind == FieldKind::List || f->kind == FieldKind::MultiList) {
    auto* list = static_cast<TListBox*>(f->control.get());
    // For lists the selected item replaces the field's text. A negative index means no selection,
    // gives empty text and must not reach Items().
    int sel = list->GetSelIndex();
    text = sel >= 0 ? list->Items()[sel] : std::string();
  }
  // One byte stays reserved for the terminator: size 5 copies at most 4 bytes, size 1 copies none.
  // The returned count leaves the terminator out.
  int n = std::min<int>(size - 1, static_cast<int>(text.size()));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

int CopyToMask(CKVI_Window* mask, int level, int field, int, const char* text) {
  MaskField* f = FindField(mask, level, field);
  if (!f) return -1;
  TakeText(*f, text);
  return 0;
}

int CopyMaskToValue(CKVI_Window* mask, int level, int field, int type, void* destination) {
  MaskField* f = FindField(mask, level, field);
  if (!f || !destination || !ValidType(type)) return -1;
  // A typed field gives its value; any other field reads its text.
  double number = 0;
  const std::string text = f->ValueText();
  switch (f->kind) {
    case FieldKind::Double:
      number = f->doubleValue;
      break;
    case FieldKind::Long:
      number = static_cast<double>(f->longValue);
      break;
    case FieldKind::Date:
      number = f->dateValue;
      break;
    case FieldKind::Byte:
      number = f->byteValue;
      break;
    default:
      StringToDouble(&number, text.c_str());
      break;
  }
  switch (type) {
    case KVI_TYPE_DOUBLE:
      *static_cast<double*>(destination) = number;
      break;
    case KVI_TYPE_LONG: {
      // A long field is taken directly; other kinds round to the nearest integer, halves away from
      // zero, so 2.5 becomes 3.
      int32_t value = f->kind == FieldKind::Long ? static_cast<int32_t>(f->longValue)
                                                 : static_cast<int32_t>(std::lround(number));
      // Text is read again as an integer instead of using the rounded number: "12,7" gives 12, not
      // 13.
      if (f->kind == FieldKind::Text) value = static_cast<int32_t>(std::atol(text.c_str()));
      // Copying bytes puts no alignment demand on the destination, which must have room for four.
      std::memcpy(destination, &value, sizeof value);
      break;
    }
    case KVI_TYPE_DATE: {
      // Only date, text and long fields can yield a day; other kinds give KVI_NO_DATE. A long is
      // narrowed to 16 bits.
      unsigned short day = f->kind == FieldKind::Date ? f->dateValue : KVI_NO_DATE;
      if (f->kind == FieldKind::Text) StringToJulianDate(text.c_str(), &day);
      if (f->kind == FieldKind::Long) day = static_cast<unsigned short>(f->longValue);
      std::memcpy(destination, &day, sizeof day);
      break;
    }
    case KVI_TYPE_BYTE: {
      unsigned char byte = static_cast<unsigned char>(std::lround(number));
      if (f->kind == FieldKind::Text) byte = static_cast<unsigned char>(std::atoi(text.c_str()));
      *static_cast<unsigned char*>(destination) = byte;
      break;
    }
  }
  return 0;
}

int CopyValueToMask(CKVI_Window* mask, int level, int field, int type, const void* source) {
  MaskField* f = FindField(mask, level, field);
  if (!f || !source || !ValidType(type)) return -1;
  // Each source type passes through a double, which holds 32-bit integers, day numbers and bytes
  // exactly, so one switch can serve the targets.
  double number = 0;
  switch (type) {
    case KVI_TYPE_DOUBLE:
      std::memcpy(&number, source, sizeof number);
      break;
    case KVI_TYPE_LONG: {
      int32_t value;
      std::memcpy(&value, source, sizeof value);
      number = value;
      break;
    }
    case KVI_TYPE_DATE: {
      unsigned short day;
      std::memcpy(&day, source, sizeof day);
      number = day;
      break;
    }
    case KVI_TYPE_BYTE:
      number = *static_cast<const unsigned char*>(source);
      break;
  }
  char buffer[64];
  kvi::MaskJournal::BeforeField(*f);
  switch (f->kind) {
    case FieldKind::Double:
      f->doubleValue = number;
      break;
    case FieldKind::Long:
      // The cast drops the fraction, so 12.9 is stored as 12, while reading a double field as a
      // long rounds.
      f->longValue = static_cast<long>(number);
      break;
    case FieldKind::Date:
      f->dateValue = static_cast<unsigned short>(number);
      break;
    case FieldKind::Byte:
      f->byteValue = static_cast<unsigned char>(number);
      break;
    default:
      // A text field shows the value as text.
      if (type == KVI_TYPE_DOUBLE) {
        TakeText(*f, kvi::DoubleText(number, 0, 2).c_str());
        return 0;
      }
      if (type == KVI_TYPE_DATE)
        JulianDateToString(buffer, 10, static_cast<unsigned short>(number));
      else
        std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(number));
      // Leading blanks go before TakeText applies the length limit, so they use up none of the
      // field's characters.
      TakeText(*f, TrimLeft(buffer).c_str());
      return 0;
  }
  // Reached only by the four typed kinds; the default branch has returned by now.
  Show(*f);
  return 0;
}

int FeldLength(CKVI_Window* mask, int level, int field) {
  MaskField* f = FindField(mask, level, field);
  return f ? f->length : 0;
}

int FeldEnable(CKVI_Window* mask, int first, int last, int level, int state) {
  CKVI_Window* target = mask ? mask->MaskAtLevel(level) : nullptr;
  if (!target) return -1;
  // Both bounds are included and gaps in the numbering do no harm. A range that matches nothing
  // still returns 0.
  for (auto& [number, f] : target->Fields())
    if (number >= first && number <= last) f->control->EnableWindow(state != 0);
  return 0;
}

int ClearInput(CKVI_Window* mask, int first, int last, int level) {
  CKVI_Window* target = mask ? mask->MaskAtLevel(level) : nullptr;
  if (!target) return -1;
  for (auto& [number, f] : target->Fields()) {
    if (number < first || number > last) continue;
    kvi::MaskJournal::BeforeField(*f);
    // All four values are reset whatever the kind, so no old number stays behind an emptied
    // control.
    f->doubleValue = 0;
    f->longValue = 0;
    f->dateValue = KVI_NO_DATE;
    f->byteValue = 0;
    // Set directly instead of through Show, so the control is blank rather than showing a zero
    // value.
    f->control->SetWindowText("");
    // A list also carries a selection; -1 removes it, and CopyFromMask then returns empty text.
    if (f->kind == FieldKind::List || f->kind == FieldKind::MultiList)
      static_cast<TListBox*>(f->control.get())->SetSelIndex(-1);
  }
  return 0;
}

int ChangeDefaultButton(CKVI_Window* mask, int field) {
  // An unknown number leaves the previous default in place. The field's kind is not checked.
  if (!mask || !mask->Field(field)) return -1;
  mask->SetDefaultButton(field);
  return 0;
}

int KaViMaskEin(CKVI_Window* mask, int field, const char* text) {
  MaskField* f = mask ? mask->Field(field) : nullptr;
  if (!f) return -1;
  // The mask records the full text, while TakeText may cut what a text field shows.
  mask->AddInput(field, text ? text : "");
  TakeText(*f, text);
  return 0;
}
