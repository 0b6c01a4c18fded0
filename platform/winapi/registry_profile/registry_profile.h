// Reading one registry value in one call: the form window library exports this function to the
// host, and the office core hands the same function to the billing functions. It is built once,
// here, as an object library that each library exporting it links.
#pragma once

#include "winapi/registry.h"

extern "C" {
// Opens `subKey` below `root` for reading, reads value `valueName` into `buffer` of `size` bytes
// and closes the key. `type` and `size` are passed by value: the type and length that the
// registry reports are not handed back. Returns the open's error code when the key can not be
// opened, else the read's (0 = read). A text that does not fit is cut to the buffer (with its
// closing zero; ERROR_MORE_DATA); a missing key or value leaves an empty text in the buffer.
LONG GetProfileString32(HKEY root, const char* subKey, const char* valueName, DWORD type,
                        void* buffer, DWORD size);
}
