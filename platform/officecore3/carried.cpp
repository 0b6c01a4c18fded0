// The registry of objects carried in 32-bit fields.
//
// Handles start at 0x10000 and only grow, so a small integer left in a field (0, a count, a
// field number) is never a live handle and a released handle never names a later object.
#include "officecore3/carried.h"

#include <limits>
#include <map>
#include <mutex>

namespace kvi {
namespace {

constexpr int32_t kFirstHandle = 0x10000;

struct Registry {
  std::mutex lock;
  std::map<int32_t, std::unique_ptr<Carried>> objects;
  int32_t next = kFirstHandle;
  bool holding = false;
  std::map<int32_t, std::unique_ptr<Carried>> kept;  // released while a hold runs
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

int32_t CarryObject(std::unique_ptr<Carried> object) {
  if (!object) return 0;
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  if (r.next == std::numeric_limits<int32_t>::max()) return 0;  // handles used up: none
  int32_t handle = r.next++;
  r.objects.emplace(handle, std::move(object));
  return handle;
}

Carried* CarriedObject(int32_t handle) {
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  auto it = r.objects.find(handle);
  return it == r.objects.end() ? nullptr : it->second.get();
}

bool ReleaseCarried(int32_t handle) {
  std::unique_ptr<Carried> released;
  {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto it = r.objects.find(handle);
    if (it == r.objects.end()) return false;
    released = std::move(it->second);
    r.objects.erase(it);
    if (r.holding) {
      r.kept.emplace(handle, std::move(released));
      return true;
    }
  }
  return true;  // the object is destroyed here, outside the lock
}

void ReleaseAllCarried() {
  std::map<int32_t, std::unique_ptr<Carried>> released;
  std::map<int32_t, std::unique_ptr<Carried>> kept;
  {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    released.swap(r.objects);
    kept.swap(r.kept);
    r.holding = false;
  }
}  // the objects are destroyed here, outside the lock

void CarriedHold() {
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  r.holding = true;
}

Carried* CarriedKeptOrLive(int32_t handle) {
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  if (auto it = r.objects.find(handle); it != r.objects.end()) return it->second.get();
  auto it = r.kept.find(handle);
  return it == r.kept.end() ? nullptr : it->second.get();
}

std::size_t CarriedCount() {
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  return r.objects.size();
}

}  // namespace kvi
