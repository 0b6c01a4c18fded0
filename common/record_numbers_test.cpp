/*
 * Exercises the storing, reading and releasing of record-number arrays through two integer fields
 * of a mask, one for the count and one for the handle. Expected results are checked both through
 * RecordNumbers and by reading the raw fields, so a count and an array that drift apart show up.
 * Carried objects outlive a single call, so the tests compare their number with a baseline or
 * release the handle themselves.
 */
#include "common/record_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "winapi/journal.h"

namespace {

using namespace kvi;

constexpr int kAnzahl = 4;
constexpr int kFeld = 5;

// The sheet is the parent of the entry mask, so level -1 from `entry` and level 0 from `sheet`
// reach the same two fields. `sheet` must stay declared before `entry`, whose constructor takes
// its address.
struct Maske {
  Maske() : sheet(nullptr, nullptr, "Kostenblatt"), entry(nullptr, &sheet, "Eingabe") {
    sheet.AddField(kAnzahl, FieldKind::Long);
    sheet.AddField(kFeld, FieldKind::Long);
  }
  CKVI_Window sheet;
  CKVI_Window entry;
};

TEST(RecordNumbers, AppendStoresANewArrayAndReleasesTheOld) {
  Maske m;
  const std::size_t before = CarriedCount();
  RecordNumbers numbers(&m.entry, -1, kAnzahl, kFeld);
  numbers.Append({11, 12});
  const int32_t first = ReadLong(&m.sheet, 0, kFeld);
  numbers.Append({13});
  // Replace carries the new array before the old one is released, so both exist for a moment and
  // their handles differ.
  EXPECT_NE(first, ReadLong(&m.sheet, 0, kFeld));
  EXPECT_EQ(nullptr, CarriedAs<RecordNumberArray>(first)) << "the old array is released";
  EXPECT_EQ(before + 1, CarriedCount());
  EXPECT_EQ(3, ReadLong(&m.sheet, 0, kAnzahl));
  EXPECT_EQ((std::vector<int32_t>{11, 12, 13}), numbers.Entries());

  // An empty list is stored as handle 0, not as an empty array, so the carried count falls back to
  // the baseline.
  numbers.Replace({});
  EXPECT_EQ(0, ReadLong(&m.sheet, 0, kFeld));
  EXPECT_EQ(0, ReadLong(&m.sheet, 0, kAnzahl));
  EXPECT_EQ(before, CarriedCount());
}

// The count and the array are read together: an index is an entry only when both reach it.
TEST(RecordNumbers, EveryIndexIsChecked) {
  struct Case {
    const char* name;
    std::vector<int32_t> array;  // empty: no array, the handle `handle` instead
    int32_t handle;
    int32_t count;
    std::vector<int32_t> entries;
    const char* refused;  // the message of CountFits, "" when the count fits
  };
  const std::vector<Case> cases = {
      {"count and array agree", {7, 8, 9}, 0, 3, {7, 8, 9}, ""},
      {"count below the array", {7, 8, 9}, 0, 2, {7, 8}, ""},
      {"count beyond the array",
       {7, 8},
       0,
       5,
       {7, 8},
       "Nummern: 5 angegeben, höchstens 2 möglich. Es wurde nichts geändert."},
      {"negative count", {7, 8}, 0, -1, {}, ""},
      {"unknown handle",
       {},
       123456,
       2,
       {},
       "Nummern: 2 angegeben, höchstens 0 möglich. Es wurde nichts geändert."},
      {"no handle", {}, 0, 0, {}, ""},
  };
  for (const Case& c : cases) {
    Maske m;
    const int32_t handle = c.array.empty() ? c.handle : Carry(RecordNumberArray(c.array));
    WriteLong(&m.sheet, 0, kFeld, handle);
    WriteLong(&m.sheet, 0, kAnzahl, c.count);
    RecordNumbers numbers(&m.sheet, 0, kAnzahl, kFeld);
    // Drops the messages of earlier cases, so that shown[0] belongs to this one.
    Journal::Instance().Clear();
    EXPECT_EQ(!*c.refused, numbers.CountFits("Nummern")) << c.name;
    const auto& shown = Journal::Instance().Entries();
    EXPECT_EQ(*c.refused ? 1u : 0u, shown.size()) << c.name;
    if (!shown.empty()) {
      EXPECT_EQ(c.refused, shown[0].text) << c.name;
    }
    EXPECT_EQ(c.entries, numbers.Entries()) << c.name;
    // Runs past both ends: with three numbers and a count of 2, index 2 is in the array but is no
    // entry.
    for (long i = -1; i <= static_cast<long>(c.array.size()) + 1; ++i) {
      const bool inside = i >= 0 && i < static_cast<long>(c.entries.size());
      EXPECT_EQ(inside ? std::optional<int32_t>(c.entries[i]) : std::nullopt, numbers.At(i))
          << c.name << " index " << i;
    }
    // Adding to an array the count does not wholly cover keeps only the entries it covers.
    numbers.Append({1});
    // For {7, 8} with a count of 5 this gives {7, 8, 1} and a count of 3.
    std::vector<int32_t> expected = c.entries;
    expected.push_back(1);
    EXPECT_EQ(expected, numbers.Entries()) << c.name;
    EXPECT_EQ(static_cast<int32_t>(expected.size()), ReadLong(&m.sheet, 0, kAnzahl)) << c.name;
    ReleaseCarried(ReadLong(&m.sheet, 0, kFeld));
  }
}

// A stale handle is "none": after the array has gone, its old handle reads as no entries.
TEST(RecordNumbers, StaleHandleHoldsNothing) {
  const int32_t handle = Carry(RecordNumberArray{4, 5});
  EXPECT_EQ((std::vector<int32_t>{4, 5}), RecordNumbersOf(handle, 2));
  ReleaseCarried(handle);
  // The count is still 2, so only the released handle can make the result empty.
  EXPECT_TRUE(RecordNumbersOf(handle, 2).empty());
}

}  // namespace
