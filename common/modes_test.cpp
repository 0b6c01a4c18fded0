#include "common/modes.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

namespace {

using kvi::Args;
using kvi::Journal;
using kvi::Mode;
using kvi::ModeItem;
using kvi::RunMode;

std::string gRan;  // what the last handler saw

int Erster(CKVI_Window*, const Args& args) {
  gRan = "Erster " + args.Text(1);
  return 7;
}
int Zweiter(CKVI_Window*, const Args& args) {
  gRan = "Zweiter " + args.Text(1);
  return 0;
}
int OhneSpeicher(CKVI_Window*, const Args&) {
  throw std::bad_alloc();
}
int Fehlerhaft(CKVI_Window*, const Args&) {
  throw std::runtime_error("kaputt");
}

constexpr Mode<kvi::MaskHandler> kModes[] = {
    {1, Erster, {kvi::Nahme::Nichts}, kvi::kFailedNegative},
    {3, Zweiter, {kvi::Nahme::Nichts}, kvi::kFailedNegative},
    {4, OhneSpeicher, {kvi::Nahme::Nichts}, kvi::kFailed},
    {5, OhneSpeicher, {kvi::Nahme::Nichts}, kvi::kFailedNegative, kvi::kMsgNoLineBuffer},
    {6, Fehlerhaft, {kvi::Nahme::Nichts}, kvi::kFailedNegative},
};

TEST(ModeTable, ItemZeroChoosesTheHandlerThatReadsTheItems) {
  CKVI_Window mask;
  struct Case {
    const char* args;
    ModeItem item;
    int result;
    const char* ran;  // "" when no handler ran
  } cases[] = {
      {"1,a", ModeItem::Number, 7, "Erster a"},
      {"3,b,c", ModeItem::Number, 0, "Zweiter b"},
      {" 3", ModeItem::Number, 0, "Zweiter "},  // atol skips leading blanks
      {"2,x", ModeItem::Number, 0, ""},         // a mode the table does not hold: nothing
      {"", ModeItem::Number, 0, ""},            // no item 0 is mode 0
      {nullptr, ModeItem::Number, 0, ""},
      {"65537,w", ModeItem::Number, 0, ""},        // a number: 65537 is no mode
      {"65537,w", ModeItem::Word, 7, "Erster w"},  // a 16-bit word: 65537 is mode 1
      {"-65535,v", ModeItem::Word, 7, "Erster v"},
      {"-1", ModeItem::Word, 0, ""},  // 65535
  };
  for (const Case& c : cases) {
    gRan.clear();
    Journal::Instance().Clear();
    EXPECT_EQ(RunMode(&mask, c.args, kModes, c.item), c.result) << (c.args ? c.args : "null");
    EXPECT_EQ(gRan, c.ran) << (c.args ? c.args : "null");
    EXPECT_TRUE(Journal::Instance().Entries().empty());
  }
}

TEST(ModeTable, AFailureIsReportedWithTheMessageAndResultOfItsMode) {
  CKVI_Window mask;
  struct Case {
    const char* args;
    int result;
    int message;
  } cases[] = {
      {"4", kvi::kFailed, kvi::kMsgNoMemory},
      {"5", kvi::kFailedNegative, kvi::kMsgNoLineBuffer},
      {"6", kvi::kFailedNegative, kvi::kMsgNoMemory},  // any other failure: the same message
  };
  for (const Case& c : cases) {
    Journal::Instance().Clear();
    EXPECT_EQ(RunMode(&mask, c.args, kModes), c.result) << c.args;
    EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{c.message}) << c.args;
  }
}

// A library that reports such a failure by its own box: the box in place of the message.
void EigeneMeldung(CKVI_Window* mask) {
  MessageBoxA(mask->GetHandle(), "eigene", "Error", MB_OK);
}

TEST(ModeTable, ALibraryCanReportAFailureByItsOwnBox) {
  CKVI_Window mask;
  Journal::Instance().Clear();
  EXPECT_EQ(RunMode(&mask, "4", kModes, ModeItem::Number, EigeneMeldung), kvi::kFailed);
  EXPECT_TRUE(Journal::Instance().MessageNumbers().empty());
  EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{"Box [Error] eigene -> OK"});
}

// A row for every other mode serves the numbers that no row names, wherever it stands.
TEST(ModeTable, ARowForEveryOtherModeServesTheRest) {
  CKVI_Window mask;
  static constexpr Mode<kvi::MaskHandler> kMitRest[] = {
      {0, Erster, {kvi::Nahme::Nichts}, kvi::kFailedNegative},
      {kvi::kAnyOtherMode, Zweiter, {kvi::Nahme::Nichts}, kvi::kFailedNegative},
      {2, Erster, {kvi::Nahme::Nichts}, kvi::kFailedNegative},
  };
  struct Case {
    const char* args;
    int result;
    const char* ran;
  } cases[] = {{"0,a", 7, "Erster a"},
               {"2,b", 7, "Erster b"},
               {"1,c", 0, "Zweiter c"},
               {"-5,d", 0, "Zweiter d"},
               {"", 7, "Erster "}};
  for (const Case& c : cases) {
    gRan.clear();
    EXPECT_EQ(RunMode(&mask, c.args, kMitRest), c.result) << c.args;
    EXPECT_EQ(gRan, c.ran) << c.args;
  }
}

// A family whose handlers take one call object built from the mask and the items.
struct Aufruf {
  Aufruf(CKVI_Window* m, const Args& a) : mask(m), items(a) {}
  CKVI_Window* mask;
  Args items;
};
int MitAufruf(const Aufruf& a) {
  gRan = "Aufruf " + a.items.Text(1);
  return a.mask ? 0 : 1;
}

TEST(ModeTable, HandlersCanTakeTheFamilysCallObject) {
  CKVI_Window mask;
  static constexpr Mode<kvi::CallHandler<Aufruf>> kAufrufe[] = {
      {9, MitAufruf, {kvi::Nahme::Nichts}, kvi::kFailed}};
  gRan.clear();
  EXPECT_EQ(RunMode(&mask, "9,z", kAufrufe), 0);
  EXPECT_EQ(gRan, "Aufruf z");
}

}  // namespace
