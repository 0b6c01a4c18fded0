/*
 * Passes each named point to one swappable function pointer, a no-op while null.
 */
#include "calljournal/stop_points.h"

namespace kvi {

namespace {

StopHandler handler = nullptr;

}  // namespace

StopHandler SetStopHandler(StopHandler next) {
  // Read before the overwrite, so a caller can restore it.
  StopHandler before = handler;
  handler = next;
  return before;
}

void StopPoint(const char* point) {
  if (handler) handler(point);
}

}  // namespace kvi
