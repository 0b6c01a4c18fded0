/*
 * Journals the box type as decimal text and reports success.
 */
#include "winapi/sound.h"

#include <string>

#include "winapi/services.h"

extern "C" BOOL MessageBeep(UINT type) {
  kvi::RecordServiceCall("MessageBeep", {std::to_string(type)}, "1");
  return 1;
}
