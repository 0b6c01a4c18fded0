/*
 * Checks the handle registry through its typed helpers: which integers can be handles, what a
 * mistyped or released handle yields, and who destroys the object. The registry is shared by the
 * whole process, so counts are compared with the one taken at the start of a test.
 */
#include "officecore3/carried.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts its destruction in the caller's integer. The move constructor takes the pointer away from
// its source, so the temporaries that Carry moves from do not count and one carried object adds
// exactly 1.
struct Watched {
  explicit Watched(int* destroyed) : destroyed(destroyed) {}
  Watched(Watched&& other) noexcept : destroyed(other.destroyed) { other.destroyed = nullptr; }
  ~Watched() {
    if (destroyed) ++*destroyed;
  }
  int* destroyed;
};

TEST(Carried, SmallIntegersAreNeverHandles) {
  int32_t handle = kvi::Carry(std::string("x"));
  EXPECT_GE(handle, 0x10000);
  for (int32_t small : {0, 1, 4, 100, 0xFFFF, -1})
    EXPECT_EQ(kvi::CarriedObject(small), nullptr) << small;
  EXPECT_FALSE(kvi::ReleaseCarried(0));
  EXPECT_TRUE(kvi::ReleaseCarried(handle));
}

TEST(Carried, TypedStaleAndReleased) {
  std::size_t before = kvi::CarriedCount();
  int destroyed = 0;
  int32_t array = kvi::Carry(kvi::CarriedArray<long>{7, 8, 9});
  int32_t watched = kvi::Carry(Watched(&destroyed));
  EXPECT_EQ(kvi::CarriedCount(), before + 2);

  ASSERT_NE(kvi::CarriedAs<kvi::CarriedArray<long>>(array), nullptr);
  EXPECT_EQ(kvi::CarriedAs<kvi::CarriedArray<long>>(array)->at(2), 9);
  EXPECT_EQ(kvi::CarriedAs<std::string>(array), nullptr);  // mistyped
  EXPECT_EQ(kvi::CarriedAs<kvi::CarriedArray<int>>(array), nullptr);

  EXPECT_TRUE(kvi::ReleaseCarried(watched));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(kvi::CarriedAs<Watched>(watched), nullptr);  // stale
  EXPECT_FALSE(kvi::ReleaseCarried(watched));

  // The registry is smaller by one object here, yet the new handle still lies above both earlier
  // ones.
  int32_t next = kvi::Carry(Watched(&destroyed));
  EXPECT_NE(next, watched);  // never reused
  EXPECT_GT(next, array);
  EXPECT_TRUE(kvi::ReleaseCarried(next));
  EXPECT_TRUE(kvi::ReleaseCarried(array));
  EXPECT_EQ(kvi::CarriedCount(), before);
  EXPECT_EQ(kvi::CarryObject(nullptr), 0);
}

TEST(Carried, AReferenceIsForgottenNotFreed) {
  int destroyed = 0;
  {
    Watched owned(&destroyed);
    int32_t handle = kvi::CarryRef(&owned);
    EXPECT_EQ(kvi::CarriedAs<Watched>(handle), &owned);
    EXPECT_TRUE(kvi::ReleaseCarried(handle));
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
