// The guard under which the handlers of a library's own dialogs run.
#pragma once

#include <cstddef>
#include <utility>

#include "common/mask_function.h"
#include "owl/owl.h"

namespace kvi {

// Looks up `info` in a dialog's response table like FindResponse and runs the handler found
// under the one guard of the libraries (Guarded): a failure that escapes a handler is reported
// with message 14232 (no owner window) and the dialog stays open.
template <class T, std::size_t N>
bool GeschuetztFinden(T* dialog, const TResponseTableEntry<T> (&table)[N], TEventInfo& info) {
  if (!FindResponse(dialog, table, info)) return false;
  info.Call = [call = std::move(info.Call)] { return GuardedDialog(0L, call); };
  return true;
}

}  // namespace kvi
