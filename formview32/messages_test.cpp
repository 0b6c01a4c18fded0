#include "formview32/messages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "officecore3/messages.h"

namespace {

// The message folder, the library's file among them, reads; every number that formview32 names
// has a text there.
TEST(Messages, EveryNumberOfTheLibraryHasAText) {
  std::string error;
  ASSERT_TRUE(kvi::LoadMessages(KVI_MESSAGES_DIR, &error)) << error;
  for (int number : std::initializer_list<int>{FORMVIEW32_MESSAGES(KVI_MESSAGE_NUMBER)})
    EXPECT_STRNE(kvi::MessageText(number), "") << number;
}

}  // namespace
