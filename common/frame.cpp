#include "common/frame.h"

#include <algorithm>
#include <cstring>

#include "common/gate.h"

namespace kvi {

bool Args::Has(int index) const {
  return ARGV(args_.c_str(), index, ',') != nullptr;
}

int Args::Count() const {
  if (args_.empty()) return 0;
  return static_cast<int>(std::count(args_.begin(), args_.end(), ',')) + 1;
}

std::string Args::Text(int index) const {
  const char* item = ARGV(args_.c_str(), index, ',');
  return item ? std::string(item) : std::string();
}

long Args::Long(int index) const {
  const char* item = ARGV(args_.c_str(), index, ',');
  return item ? LiteralZahl(item) : 0;
}

int Args::Field(int index) const {
  return static_cast<unsigned short>(Long(index));
}

FieldInfo::FieldInfo(CKVI_Window* mask, int level, int field) {
  if (!GetFeldInfo(mask, level, field, &info_)) info_ = nullptr;
}

TListBox* FieldInfo::List() const {
  return info_ ? dynamic_cast<TListBox*>(info_->control) : nullptr;
}

TComboBox* FieldInfo::Combo() const {
  return info_ ? dynamic_cast<TComboBox*>(info_->control) : nullptr;
}

std::string ReadText(CKVI_Window* mask, int level, int field, int size) {
  std::vector<char> buffer(size > 0 ? size : 1, '\0');
  CopyFromMask(mask, level, field, 0, static_cast<int>(buffer.size()), buffer.data());
  return buffer.data();
}

double ReadDouble(CKVI_Window* mask, int level, int field) {
  double value = 0;
  CopyMaskToValue(mask, level, field, KVI_TYPE_DOUBLE, &value);
  return value;
}

int32_t ReadLong(CKVI_Window* mask, int level, int field) {
  int32_t value = 0;
  CopyMaskToValue(mask, level, field, KVI_TYPE_LONG, &value);
  return value;
}

unsigned short ReadDate(CKVI_Window* mask, int level, int field) {
  unsigned short day = KVI_NO_DATE;
  CopyMaskToValue(mask, level, field, KVI_TYPE_DATE, &day);
  return day;
}

unsigned char ReadByte(CKVI_Window* mask, int level, int field) {
  unsigned char value = 0;
  CopyMaskToValue(mask, level, field, KVI_TYPE_BYTE, &value);
  return value;
}

void WriteText(CKVI_Window* mask, int level, int field, const std::string& text) {
  CopyToMask(mask, level, field, 0, text.c_str());
}

void WriteDouble(CKVI_Window* mask, int level, int field, double value) {
  CopyValueToMask(mask, level, field, KVI_TYPE_DOUBLE, &value);
}

void WriteLong(CKVI_Window* mask, int level, int field, int32_t value) {
  CopyValueToMask(mask, level, field, KVI_TYPE_LONG, &value);
}

void WriteDate(CKVI_Window* mask, int level, int field, unsigned short day) {
  CopyValueToMask(mask, level, field, KVI_TYPE_DATE, &day);
}

void WriteByte(CKVI_Window* mask, int level, int field, unsigned char value) {
  CopyValueToMask(mask, level, field, KVI_TYPE_BYTE, &value);
}

void ReplaceFieldObject(CKVI_Window* mask, int level, int field, int32_t handle) {
  int32_t old = ReadLong(mask, level, field);
  // A field the mask lacks carries nothing: the new object goes at once instead of outliving
  // the library that made it.
  if (CopyValueToMask(mask, level, field, KVI_TYPE_LONG, &handle) != 0) {
    ReleaseCarried(handle);
    return;
  }
  if (old != handle) ReleaseCarried(old);
}

HWND Owner(CKVI_Window* mask) {
  return mask ? mask->GetHandle() : nullptr;
}

int Report(CKVI_Window* mask, int number, const char* detail, int result) {
  if (detail)
    _ErrorMessage(Owner(mask), 0, 0, number, "%s", detail);
  else
    _ErrorMessage(Owner(mask), 0, 0, number, " ");
  return result;
}

int GroesseAbgelehnt(CKVI_Window* mask, const char* what, long size, long most, int result) {
  const std::string text = std::string(what) + ": " + std::to_string(size) +
                           " angegeben, höchstens " + std::to_string(most) +
                           " möglich. Es wurde nichts geändert.";
  MessageWithCaption(mask, text.c_str(), "Fehler");
  return result;
}

int SystemMessage(CKVI_Window* mask, const char* text, unsigned style) {
  return MessageWithCaption(mask, text, "Systemmeldung", style);
}

int MessageWithCaption(CKVI_Window* mask, const char* text, const char* caption, unsigned style) {
  return MessageBoxExA(Owner(mask), text, caption, style | MB_SYSTEMMODAL, 0);
}

// Until the guard runs every call in one unit of work, a call's own transactions have committed
// when it reaches this work: it runs at once, and a refusal has nothing left to undo.
void NachAbschluss(std::function<void()> arbeit) {
  if (arbeit) arbeit();
}

void NachAblehnung(std::function<void()>) {}

}  // namespace kvi
