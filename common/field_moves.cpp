/*
 * Moves values between mask fields and memory by handing a typed variable to the copy functions.
 * Reads preset their variable, so a copy that writes nothing yields that preset. Objects carried
 * by integer fields follow the running guarded call: their release is put off to its end, when the
 * field shows which object it kept.
 */
#include "common/field_moves.h"

#include <vector>

#include "common/guard.h"

namespace kvi {

FieldInfo::FieldInfo(CKVI_Window* mask, int level, int field) {
  // A failed lookup leaves the pointer null, so that the destructor frees nothing and List and
  // Combo give null.
  if (!GetFeldInfo(mask, level, field, &info_)) info_ = nullptr;
}

TListBox* FieldInfo::List() const {
  return info_ ? dynamic_cast<TListBox*>(info_->control) : nullptr;
}

TComboBox* FieldInfo::Combo() const {
  return info_ ? dynamic_cast<TComboBox*>(info_->control) : nullptr;
}

std::string ReadText(CKVI_Window* mask, int level, int field, int size) {
  // A size of 0 or less still gets one byte, so that the buffer holds a terminating NUL.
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
  // The preset is KVI_NO_DATE, not 0, so that a value left unwritten reads as no date.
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
  // The old handle must be read before the copy below overwrites it.
  int32_t old = ReadLong(mask, level, field);
  // A field the mask lacks carries nothing: the new object goes at once instead of outliving
  // the library that made it.
  if (CopyValueToMask(mask, level, field, KVI_TYPE_LONG, &handle) != 0) {
    ReleaseCarried(handle);
    return;
  }
  // Storing the same handle again must release nothing, as the field still carries that object.
  if (old == handle) return;
  // At the call's end the object that the field no longer holds goes (outside a call the old one
  // goes at once). The mask is found by its window: one gone by then holds neither.
  const HWND fenster = mask->MaskAtLevel(level)->GetHandle();
  auto loslassen = [fenster, field, old, handle] {
    auto* maske = dynamic_cast<CKVI_Window*>(TWindow::FromHandle(fenster));
    const int32_t jetzt = maske ? ReadLong(maske, 0, field) : 0;
    if (jetzt != old) ReleaseCarried(old);
    if (jetzt != handle) ReleaseCarried(handle);
  };
  // The same work is registered for both endings. With 7 replaced by 9, a kept call finds 9 in the
  // field and releases 7; a refused one that put 7 back releases 9.
  NachAbschluss(loslassen);
  NachAblehnung(loslassen);
}

std::vector<std::pair<int, int>> FeldBereich(CKVI_Window* mask, int level, int first, int last) {
  CKVI_Window* at = mask ? mask->MaskAtLevel(level) : nullptr;
  if (!at) return {};
  const bool hatErstes = at->Field(first) != nullptr;
  const bool hatLetztes = at->Field(last) != nullptr;
  if (hatErstes && hatLetztes && first <= last) return {{first, last}};
  std::vector<std::pair<int, int>> spannen;
  // For 5 to 3 with both fields present, this gives the spans 5 to 5 and 3 to 3, without field 4.
  if (hatErstes) spannen.emplace_back(first, first);
  if (hatLetztes && last != first) spannen.emplace_back(last, last);
  return spannen;
}

void ReleaseWhenKept(int32_t handle) {
  if (handle != 0) NachAbschluss([handle] { ReleaseCarried(handle); });
}

void WhenRefused(std::function<void()> work) {
  NachAblehnung(std::move(work));
}

}  // namespace kvi
