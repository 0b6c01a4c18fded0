// The results a mask function answers: 0 when done, 1000 (in places -1000) after a reported
// error. Nothing else lives here.
#pragma once

namespace kvi {

constexpr int kDone = 0;
constexpr int kFailed = 1000;
constexpr int kFailedNegative = -1000;

}  // namespace kvi
