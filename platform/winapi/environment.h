// The environment variables of the Windows stand-in: the variables that tests and scenarios set
// (the service script's settings "environment NAME", winapi/services.h). The environment of the
// real process is never read.
#pragma once

#include <string>

#include "winapi/winapi.h"

extern "C" {
// Copies `source` into `destination` with every "%NAME%" of a set variable replaced by its
// value (names without regard to case; an unknown name stays as it is). Returns the size the
// result needs with its closing zero byte; when that is more than `size`, `destination` is not
// touched.
DWORD ExpandEnvironmentStringsA(const char* source, char* destination, DWORD size);
}

namespace kvi {
// Sets a variable of the stand-in's environment; an empty value removes it.
void SetEnvironmentVariable(const std::string& name, const std::string& value);
}  // namespace kvi
