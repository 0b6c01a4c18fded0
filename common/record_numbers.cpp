#include "common/record_numbers.h"

#include <algorithm>
#include <utility>

#include "common/gate.h"

namespace kvi {

std::vector<int32_t> RecordNumbersOf(int32_t handle, long count) {
  const RecordNumberArray* array = CarriedAs<RecordNumberArray>(handle);
  if (!array || count <= 0) return {};
  const std::size_t n = std::min(array->size(), static_cast<std::size_t>(count));
  return std::vector<int32_t>(array->begin(), array->begin() + static_cast<std::ptrdiff_t>(n));
}

void ReplaceFieldArrays(CKVI_Window* mask, int level, FieldArray first, FieldArray second) {
  const int32_t erstes = Carry(std::move(first.entries));
  int32_t zweites = 0;
  try {
    zweites = Carry(std::move(second.entries));
  } catch (...) {
    ReleaseCarried(erstes);
    throw;
  }
  ReplaceFieldObject(mask, level, first.field, erstes);
  ReplaceFieldObject(mask, level, second.field, zweites);
}

// The count field is only compared with the entries the carried array holds (CountFits), and
// no more of them are taken than it holds (RecordNumbersOf): it needs no bound of its own.
int32_t RecordNumbers::Count() const {
  return MaskenKennzahl(mask_, level_, countField_);
}

long RecordNumbers::Held() const {
  const RecordNumberArray* array = FieldObject<RecordNumberArray>(mask_, level_, arrayField_);
  return array ? static_cast<long>(array->size()) : 0;
}

bool RecordNumbers::CountFits(const char* what) const {
  const int32_t count = Count();
  const long held = Held();
  if (count <= held) return true;
  GroesseAbgelehnt(mask_, what, count, held);
  return false;
}

std::vector<int32_t> RecordNumbers::Entries() const {
  return RecordNumbersOf(MaskenKennzahl(mask_, level_, arrayField_), Count());
}

std::optional<int32_t> RecordNumbers::At(long index) const {
  const std::vector<int32_t> entries = Entries();
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return std::nullopt;
  return entries[static_cast<std::size_t>(index)];
}

void RecordNumbers::Append(const std::vector<int32_t>& added) const {
  std::vector<int32_t> entries = Entries();
  entries.insert(entries.end(), added.begin(), added.end());
  Replace(std::move(entries));
}

void RecordNumbers::Replace(std::vector<int32_t> entries) const {
  const int32_t count = static_cast<int32_t>(entries.size());
  // The new array exists before either field changes, so that a failed allocation leaves both
  // fields as they were.
  const int32_t handle = entries.empty() ? 0 : Carry(RecordNumberArray(std::move(entries)));
  ReplaceFieldObject(mask_, level_, arrayField_, handle);
  WriteLong(mask_, level_, countField_, count);
}

}  // namespace kvi
