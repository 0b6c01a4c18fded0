/*
 * Splits the argument string once into start and length pairs, from which the readers cut their
 * item through the bounds check in Item().
 */
#include "common/args.h"

#include "common/gate.h"

namespace kvi {

Args::Args(const char* args) : args_(args ? args : "") {
  // ARGV's items: the text between commas; an empty string is one empty item.
  std::size_t start = 0;
  for (;;) {
    const std::size_t komma = args_.find(',', start);
    const std::size_t ende = komma == std::string::npos ? args_.size() : komma;
    // "1,,7" gives (0,1), (2,0) and (3,1); a trailing comma adds an empty last item.
    items_.emplace_back(start, ende - start);
    if (komma == std::string::npos) break;
    start = komma + 1;
  }
}

bool Args::Item(int index, std::string_view& item) const {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return false;
  // The view points into args_, so it must not outlive this object.
  item = std::string_view(args_).substr(items_[index].first, items_[index].second);
  return true;
}

bool Args::Has(int index) const {
  std::string_view item;
  return Item(index, item);
}

int Args::Count() const {
  // An empty string still has one stored item, so Has(0) is true while the count is 0.
  return args_.empty() ? 0 : static_cast<int>(items_.size());
}

std::string Args::Text(int index) const {
  std::string_view item;
  return Item(index, item) ? std::string(item) : std::string();
}

long Args::Long(int index) const {
  std::string_view item;
  return Item(index, item) ? LiteralZahl(item) : 0;
}

int Args::Field(int index) const {
  // The cast wraps: 65537 becomes field 1.
  return static_cast<unsigned short>(Long(index));
}

}  // namespace kvi
