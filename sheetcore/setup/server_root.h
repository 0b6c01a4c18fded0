// The server root of the installation: HKEY_LOCAL_MACHINE "SOFTWARE\Kalvinta GmbH\Nordavel\Options"
// value "ServerRoot", read by the workstation analysis and the reference-database path fix.
#pragma once

#include <cstddef>
#include <string>

namespace kvi {

// The server root, cut to `maxLength` characters; "" when the key or the value is missing or is
// no text. With `expand`, a value of the expandable-string type has its environment variables
// expanded (and is cut after that).
std::string ServerRootLesen(std::size_t maxLength, bool expand);

}  // namespace kvi
