// Objects carried in 32-bit integer fields.
//
// Mask and record fields of 32 bits carry heap blocks and host objects from one call to the
// next. A 64-bit address does not fit, so such a field holds a handle of this registry, which
// knows each object's type. 0 means none. Handles are never reused: a stale, unknown or
// mistyped handle is "none", never a crash.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kvi {

struct Carried {
  virtual ~Carried() = default;
};

// An object the registry owns and frees on Release.
template <class T>
struct CarriedValue : Carried {
  explicit CarriedValue(T v) : value(std::move(v)) {}
  T value;
};

// An object somebody else owns (the host's document view); Release only forgets it.
template <class T>
struct CarriedRef : Carried {
  explicit CarriedRef(T* p) : object(p) {}
  T* object;
};

int32_t CarryObject(std::unique_ptr<Carried> object);
Carried* CarriedObject(int32_t handle);
// Frees an owned object or forgets a reference; false for 0 or an unknown handle.
bool ReleaseCarried(int32_t handle);
// Frees every owned object and forgets every reference. A host calls it before it unloads the
// libraries whose code the objects' destructors are.
void ReleaseAllCarried();
// Number of live handles (tests check that calls release what they replace).
std::size_t CarriedCount();

// The host's check of every call runs a call once more in a copy of the process and compares
// what it left with the state before. While a hold runs (from CarriedHold to the end of that
// process), a released object is kept aside (its handle names nothing) instead of freed, so that
// the check can compare an object that the repeat replaced with the one it made.
void CarriedHold();
// A kept or live object of a handle; null for none.
Carried* CarriedKeptOrLive(int32_t handle);

template <class T>
int32_t Carry(T value) {
  return CarryObject(std::make_unique<CarriedValue<T>>(std::move(value)));
}
template <class T>
int32_t CarryRef(T* object) {
  return CarryObject(std::make_unique<CarriedRef<T>>(object));
}
// The object of a handle when it has type T (owned or referenced), else null.
template <class T>
T* CarriedAs(int32_t handle) {
  Carried* c = CarriedObject(handle);
  if (auto* v = dynamic_cast<CarriedValue<T>*>(c)) return &v->value;
  if (auto* r = dynamic_cast<CarriedRef<T>*>(c)) return r->object;
  return nullptr;
}

// A sized array carried in a field: every index is checked.
template <class T>
using CarriedArray = std::vector<T>;

}  // namespace kvi
