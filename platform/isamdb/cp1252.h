// Windows-1252, the code page of all narrow texts of the system, and UTF-8, the code of source,
// fixture and scenario files.
#pragma once

#include <string>
#include <string_view>

namespace isam {

// UTF-8 to Windows-1252. A character the code page lacks becomes '?'. Bytes that are no valid
// UTF-8 are taken over unchanged, so a text that is already Windows-1252 passes through.
std::string Utf8ToCp1252(std::string_view utf8);
// Windows-1252 to UTF-8. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
// control characters of the same number.
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace isam
