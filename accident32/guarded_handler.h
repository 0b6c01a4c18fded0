// The guard under which the mask functions of the accident masks run their handlers.
#pragma once

#include "common/frame.h"

namespace kvi::unfall {

// Runs `handler` on the argument items of `args` under the guard of the frame (Guarded): a
// failure that escapes the handler is reported and the call answers kFailed.
inline int Geschuetzt(CKVI_Window* mask, const char* args,
                      int (*handler)(CKVI_Window*, const Args&)) {
  return Guarded(mask, kFailed, [&] { return handler(mask, Args(args)); });
}

}  // namespace kvi::unfall
