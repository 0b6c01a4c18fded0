// Every test of the fee library starts as in a process of its own: the user-interface journal
// empty and no object carried in a field. The journal and the registry of carried objects belong
// to the process, and a test leaves in them what its calls wrote and its masks carried (the host
// owns a carried block between calls; a test's mask goes without releasing it). CTest runs each
// source in a process of its own; a run of the whole program runs the tests of every source one
// after the other in one, where a test that counts the boxes or the carried objects would count
// those of the tests before it. Registered before the program's main runs.
#include <gtest/gtest.h>

#include "officecore3/carried.h"
#include "winapi/journal.h"
#include "winapi/winapi.h"

namespace {

class FrischerTestAnfang : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    kvi::Journal::Instance().Clear();
    kvi::ReleaseAllCarried();
  }
};

const bool kFrischerTestAnfang = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FrischerTestAnfang);
  return true;
}();

// The first test leaves a box, a scripted answer and a carried object behind; the second, run after
// it in the same process, finds neither.
TEST(FrischerAnfang, ATestLeavesABoxAnAnswerAndACarriedObject) {
  ASSERT_TRUE(kFrischerTestAnfang);
  kvi::JournalEntry box;
  box.kind = kvi::JournalEntry::Kind::Box;
  box.text = "übrig";
  kvi::Journal::Instance().Record(box);
  kvi::Journal::Instance().Answer(IDYES);
  kvi::Carry(42);
  EXPECT_EQ(1u, kvi::CarriedCount());
}

TEST(FrischerAnfang, TheNextTestFindsNeither) {
  EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
  EXPECT_TRUE(kvi::Journal::Instance().Answers().empty());
  EXPECT_EQ(0u, kvi::CarriedCount());
}

}  // namespace
