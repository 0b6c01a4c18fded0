// A zeroed working buffer of a record or a key. Nothing else lives here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kvi {

// A zeroed working buffer (a record or key buffer of the reported length plus one byte).
class Buffer {
 public:
  explicit Buffer(std::size_t size) : bytes_(size + 1, '\0') {}
  char* data() { return bytes_.data(); }
  const char* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size() - 1; }
  void Clear() { std::fill(bytes_.begin(), bytes_.end(), '\0'); }

 private:
  std::vector<char> bytes_;
};

}  // namespace kvi
