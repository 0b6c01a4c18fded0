// Key buffers of the record operations.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace kvi {

// A zeroed key buffer of the longest key (256 bytes) that begins with the 32-bit `number`, as
// the keys over a record number begin.
inline std::vector<unsigned char> NumberKey(int32_t number) {
  std::vector<unsigned char> key(256, 0);
  std::memcpy(key.data(), &number, sizeof number);
  return key;
}

}  // namespace kvi
