#include "common/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "officecore3/messages.h"

namespace {

// Every number that the frame and every deliverable report has a text in the platform's file.
TEST(Messages, EveryCommonNumberHasAText) {
  std::string error;
  ASSERT_TRUE(kvi::LoadMessages(KVI_MESSAGES_DIR, &error)) << error;
  for (int number : {KVI_COMMON_MESSAGES(KVI_MESSAGE_NUMBER)})
    EXPECT_STRNE(kvi::MessageText(number), "") << number;
}

}  // namespace
