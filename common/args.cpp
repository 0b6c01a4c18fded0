#include "common/args.h"

#include <algorithm>

#include "common/gate.h"
#include "officecore3/texts.h"

namespace kvi {

bool Args::Has(int index) const {
  return ARGV(args_.c_str(), index, ',') != nullptr;
}

int Args::Count() const {
  if (args_.empty()) return 0;
  return static_cast<int>(std::count(args_.begin(), args_.end(), ',')) + 1;
}

std::string Args::Text(int index) const {
  const char* item = ARGV(args_.c_str(), index, ',');
  return item ? std::string(item) : std::string();
}

long Args::Long(int index) const {
  const char* item = ARGV(args_.c_str(), index, ',');
  return item ? LiteralZahl(item) : 0;
}

int Args::Field(int index) const {
  return static_cast<unsigned short>(Long(index));
}

}  // namespace kvi
