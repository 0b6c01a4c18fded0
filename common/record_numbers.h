// Record numbers that a mask carries from one call to the next: the records a sheet has taken
// (postings, invoices, travel records), so that a later call neither takes them twice nor loses
// them. Two integer fields of the mask hold them: one the count, the other a sized array of
// 32-bit numbers behind a carried-object handle. The count and the array are read together and
// every index is checked: an entry that the array does not hold is no entry, and an unknown or
// stale handle holds none.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/mask_function.h"

namespace kvi {

using RecordNumberArray = CarriedArray<int32_t>;

class RecordNumbers {
 public:
  // The numbers of the count field and the array field of the mask at `level`.
  RecordNumbers(CKVI_Window* mask, int level, int countField, int arrayField)
      : mask_(mask), level_(level), countField_(countField), arrayField_(arrayField) {}

  // The count field, and the number of entries the array holds (0 for none or a stale handle).
  int32_t Count() const;
  long Held() const;
  // A count beyond the array (none, a stale handle, a shorter array) has no records behind it:
  // it is refused as a size that does not fit (GroesseAbgelehnt, "<what>: <count> angegeben,
  // höchstens <held> möglich. ...") before anything changes. True when the count fits.
  bool CountFits(const char* what) const;
  // The entries, as far as both the count and the array reach.
  std::vector<int32_t> Entries() const;
  // Entry `index`, or nothing for an index outside the entries.
  std::optional<int32_t> At(long index) const;
  // Stores a new array of the entries and `added` behind them, writes its count and releases
  // the old array.
  void Append(const std::vector<int32_t>& added) const;
  // Stores `entries` as the new array (none when empty) and its count; the old array goes.
  void Replace(std::vector<int32_t> entries) const;

 private:
  CKVI_Window* mask_;
  int level_;
  int countField_;
  int arrayField_;
};

// An array of record numbers for an integer field.
struct FieldArray {
  int field;
  RecordNumberArray entries;
};
// Stores two arrays in two integer fields of the mask at `level` (releasing the objects the
// fields held). Both arrays exist before either field changes, so that a failed allocation leaves
// both fields as they were.
void ReplaceFieldArrays(CKVI_Window* mask, int level, FieldArray first, FieldArray second);

// The first `count` entries of the array behind `handle` (fewer when it holds fewer, none for a
// stale or unknown handle).
std::vector<int32_t> RecordNumbersOf(int32_t handle, long count);

}  // namespace kvi
