/*
 * Checks on a set clock that milliseconds add up while Now rounds down: 1500 ms read as one
 * second, 500 ms more as two.
 */
#include "winapi/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(AdvanceClock, TimePassesToTheMillisecond) {
  using namespace std::chrono;
  kvi::SetClock(local_days{year{2012} / May / 5} + hours{10});
  kvi::AdvanceClock(milliseconds{1500});
  EXPECT_EQ(kvi::NowMs(), local_days{year{2012} / May / 5} + hours{10} + milliseconds{1500});
  EXPECT_EQ(kvi::Now(), local_days{year{2012} / May / 5} + hours{10} + seconds{1});
  kvi::AdvanceClock(milliseconds{500});
  EXPECT_EQ(kvi::Now(), local_days{year{2012} / May / 5} + hours{10} + seconds{2});
  // The clock is process-wide, so later tests need it reset.
  kvi::ResetClock();
}

}  // namespace
