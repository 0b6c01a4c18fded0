#include "common/share_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "officecore3/carried.h"

namespace {

using kvi::VerteilungSuchen;

// Two participants: rows of key, share 1, share 2. The row count, the column and the size of
// the carried array are each checked; a table that is shorter than its row count holds only
// its whole rows.
TEST(VerteilungSuchen, EveryIndexIsChecked) {
  const int32_t tabelle = kvi::Carry(kvi::CarriedArray<int32_t>{1250, 625, 625, 1000, 300, 700, 7});
  const int32_t fremd = kvi::Carry(std::string("keine Tabelle"));
  struct Fall {
    int32_t handle;
    long zeilen;
    long spalte;
    int32_t schluessel;
    std::optional<int32_t> erwartet;
  };
  const Fall faelle[] = {
      {tabelle, 2, 0, 1250, 625},           {tabelle, 2, 1, 1000, 700},
      {tabelle, 1, 1, 1000, std::nullopt},  // the row lies behind the row count
      {tabelle, 3, 0, 7, std::nullopt},     // a third row the array does not hold
      {tabelle, 2, 2, 1250, std::nullopt},  // no third participant
      {tabelle, 2, -1, 1250, std::nullopt}, {tabelle, 2, 0, 1233, std::nullopt},
      {fremd, 2, 0, 1250, std::nullopt},    {0, 2, 0, 1250, std::nullopt},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(VerteilungSuchen(f.handle, f.zeilen, 2, f.spalte, f.schluessel), f.erwartet)
        << f.zeilen << " rows, column " << f.spalte << ", key " << f.schluessel;
  kvi::ReleaseCarried(tabelle);
  kvi::ReleaseCarried(fremd);
}

}  // namespace
