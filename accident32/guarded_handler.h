// The guard under which the mask functions of the accident masks run their handlers.
#pragma once

#include <source_location>

#include "common/mask_function.h"

namespace kvi::unfall {

// Runs `handler` on the argument items of `args` under the guard of the frame (Guarded), with
// the declaration of the export: a failure that escapes the handler is reported and the call
// answers kFailed.
inline int Geschuetzt(CKVI_Window* mask, const char* args, const Erklaerung& erklaerung,
                      int (*handler)(CKVI_Window*, const Args&),
                      std::source_location wo = std::source_location::current()) {
  return Guarded(
      mask, args, erklaerung, kFailed, [&] { return handler(mask, Args(args)); }, kMsgNoMemory,
      nullptr, wo);
}

}  // namespace kvi::unfall
