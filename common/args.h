// The argument items of a call: the host's argument string, read item by item. It holds no
// reader of amounts, counts or dates (those are the gate's, common/gate.h) and no field moves
// (common/field_moves.h).
#pragma once

#include <string>

namespace kvi {

// The argument string of a call, read item by item with ARGV from index 0. A missing item is
// "" as text and 0 as number; Has() tells whether the string has it.
class Args {
 public:
  explicit Args(const char* args) : args_(args ? args : "") {}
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
  std::string args_;
};

}  // namespace kvi
