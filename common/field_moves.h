// Field moves: values moved between the fields of a mask (at a mask level: 0 the calling mask, -1
// the mask that opened it, -2 that mask's parent) and memory, the field-information block and the
// objects that integer fields carry. No amount, count or date is read here as a number of the
// law: numbers that enter from a field go through the gate (common/gate.h).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "maskfield32/maskfield32.h"
#include "officecore3/officecore3.h"

namespace kvi {

// The field-information block of a field, owned: freed when this object goes or takes another.
// The one wrapper of the block; an empty one (no such field) tests false.
class FieldInfo {
 public:
  FieldInfo() = default;
  FieldInfo(CKVI_Window* mask, int level, int field);
  ~FieldInfo() { std::free(info_); }
  FieldInfo(const FieldInfo&) = delete;
  FieldInfo& operator=(const FieldInfo&) = delete;
  FieldInfo(FieldInfo&& other) noexcept : info_(std::exchange(other.info_, nullptr)) {}
  FieldInfo& operator=(FieldInfo&& other) noexcept {
    if (this != &other) {
      std::free(info_);
      info_ = std::exchange(other.info_, nullptr);
    }
    return *this;
  }

  explicit operator bool() const { return info_ != nullptr; }
  const TFELDINFO* operator->() const { return info_; }
  // The block itself, for the functions that take it (null when empty).
  TFELDINFO* Info() const { return info_; }
  // The field's list box (also a combo box's list), or null.
  TListBox* List() const;
  TComboBox* Combo() const;

 private:
  TFELDINFO* info_ = nullptr;
};

// Field moves at a mask level (0 the calling mask, -1 the mask that opened it).
std::string ReadText(CKVI_Window* mask, int level, int field, int size);
double ReadDouble(CKVI_Window* mask, int level, int field);
int32_t ReadLong(CKVI_Window* mask, int level, int field);
unsigned short ReadDate(CKVI_Window* mask, int level, int field);
unsigned char ReadByte(CKVI_Window* mask, int level, int field);
void WriteText(CKVI_Window* mask, int level, int field, const std::string& text);
void WriteDouble(CKVI_Window* mask, int level, int field, double value);
void WriteLong(CKVI_Window* mask, int level, int field, int32_t value);
void WriteDate(CKVI_Window* mask, int level, int field, unsigned short day);
void WriteByte(CKVI_Window* mask, int level, int field, unsigned char value);

// A range of fields from `first` to `last` that a call enables, disables or clears ("the fields
// from item 2 to item 3"), at a mask level: the spans it covers. The whole range when the mask
// has both end fields and the first is not above the last; otherwise only the end fields that
// the mask has, each as a span of its own, so that an item that is empty or names no field of
// the mask never widens a range over fields the call does not name.
std::vector<std::pair<int, int>> FeldBereich(CKVI_Window* mask, int level, int first, int last);

// The object an integer field carries, when it has type T; null for none, a stale handle or
// another type.
template <class T>
T* FieldObject(CKVI_Window* mask, int level, int field) {
  return CarriedAs<T>(ReadLong(mask, level, field));
}
// Stores a new carried object (or 0) in an integer field and releases the one it replaces. A field
// the mask does not have keeps nothing: the new object is released at once. Inside a guarded call
// the object the field no longer holds goes at the call's end: the old one once the call has kept
// its work (or, refused, left its fields as it set them: Ausnahme::SetztBeiFehler), the new one
// when a refusal put the old one back, so that a refused call finds it in its field again.
// Outside a call the old one goes at once.
void ReplaceFieldObject(CKVI_Window* mask, int level, int field, int32_t handle);
// Releases the carried object of `handle`, whose field keeps the handle (stale afterwards), once
// the call has kept its work; a refused call keeps the object, so that its field finds it again.
// Outside a call it goes at once. Every release of an object a field carries goes through this or
// ReplaceFieldObject.
void ReleaseWhenKept(int32_t handle);

// Work that runs when the running guarded call ends refused, after its fields and records are put
// back; outside a guarded call it is dropped.
void WhenRefused(std::function<void()> work);
// The carried object of `handle` (of type T) as the running call found it, put back when the call
// ends refused: an object that a call changes in place (a block whose entries and amounts a run
// uses up, the counters of a run) is then as the call found it, like its fields, and the next call
// finds again what the refused one took. No object: nothing to keep.
template <class T>
void KeepUntilKept(int32_t handle) {
  const T* object = CarriedAs<T>(handle);
  if (!object) return;
  WhenRefused([handle, old = *object] {
    if (T* now = CarriedAs<T>(handle)) *now = old;
  });
}

}  // namespace kvi
