#include "feecalc32/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "officecore3/messages.h"

namespace {

// Every number that feecalc32 names has a text in its message file.
TEST(Messages, EveryNumberOfTheLibraryHasAText) {
  std::string error;
  ASSERT_TRUE(kvi::LoadMessages(KVI_MESSAGES_DIR, &error)) << error;
  for (int number : {FEECALC32_MESSAGES(KVI_MESSAGE_NUMBER)})
    EXPECT_STRNE(kvi::MessageText(number), "") << number;
}

}  // namespace
