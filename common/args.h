// The argument items of a call: the host's argument string, read item by item. It holds no
// reader of amounts, counts or dates (those are the gate's, common/gate.h) and no field moves
// (common/field_moves.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvi {

// The argument string of a call, read item by item from index 0, as ARGV splits it at its commas.
// A missing item is "" as text and 0 as number; Has() tells whether the string has it. The string
// is split once, when it is given: a call reads its field numbers again and again (the emptying of
// every output field a step did not write), and each reading would walk the string anew.
class Args {
 public:
  explicit Args(const char* args);
  bool Has(int index) const;
  // The number of items the string has (0 for an empty string).
  int Count() const;
  std::string Text(int index) const;
  // A literal item (a mode, a field number, a flag) as LiteralZahl reads it (common/gate.h);
  // amounts, counts, rates and dates of items are read through the gate's PostenZahl, ...
  long Long(int index) const;
  // A mask field number: the decimal item taken as an unsigned 16-bit number.
  int Field(int index) const;
  const char* Raw() const { return args_.c_str(); }

 private:
  // The item at `index`, if the string has it.
  bool Item(int index, std::string_view& item) const;

  std::string args_;
  // Where each item begins in args_, and its length (positions, so that a copy holds its own).
  std::vector<std::pair<std::size_t, std::size_t>> items_;
};

}  // namespace kvi
