/*
 * Opens simulated windows of other programs and runs the window exports of setupaux32 on them: the
 * searches by title text, the check marks and the two waits. Windows, clock and message journal
 * lie outside the fixture object, so each test begins with an empty desktop and a set clock. A
 * window can be given a poll at which it appears and one at which it goes. As the waits themselves
 * do the polling, tests fix by these numbers in which round a wait must end, and read the result
 * from return values, window descriptions and the poll count.
 */
#include "setupaux32/windows/window_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "setupaux32/exports.h"
#include "sheetcore/setup/setup_testing.h"
#include "winapi/desktop.h"

namespace {

// A desk with windows of other programs; the clock set, so that pauses cost nothing.
class Fenster : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::ClearOtherWindows();
    kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2025} / 3 / 1}});
    // Read after the clock is set; taken earlier, the differences to Now() in the wait tests would
    // mean nothing.
    start_ = kvi::Now();
  }
  void TearDown() override { kvi::ClearOtherWindows(); }
  // The journal's lines for one service, in call order, without the prefix "Dienst " (7
  // characters, hence the substr). The service matches by its beginning, so the name without its
  // arguments is enough.
  std::vector<std::string> Aufrufe(const std::string& service) const {
    std::vector<std::string> calls;
    for (const std::string& line : kvi::Journal::Instance().Lines())
      if (line.rfind("Dienst " + service, 0) == 0) calls.push_back(line.substr(7));
    return calls;
  }
  kvi::testing::SetupDesk desk_;
  kvi::LocalTime start_;
};

TEST_F(Fenster, FirstWindowWhoseTitleHoldsTheText) {
  // With 78 dots in front, the 80 characters searched end in "..Pe"; "..Perv" would need 82.
  const std::string lang = std::string(78, '.') + "Pervasive";
  kvi::OpenOtherWindow("Explorer - C:\\");
  HWND setup = kvi::OpenOtherWindow("Pervasive.SQL 2000i Setup");
  kvi::OpenOtherWindow("Pervasive Control Center");
  kvi::OpenOtherWindow(lang);
  struct Case {
    const char* text;
    HWND found;
  };
  const Case cases[] = {
      {"Pervasive", setup}, {"SQL 2000", setup}, {"pervasive", nullptr},  // case-sensitive
      {"Word", nullptr},    {"..Perv", nullptr},  // only the first 80 characters of a title
  };
  for (const Case& c : cases) {
    // Starts as a non-null value, so a search without a hit passes only if it writes null itself.
    HWND window = reinterpret_cast<HWND>(1);
    EXPECT_EQ(IsFindWindow(c.text, &window), 0);
    EXPECT_EQ(window, c.found) << c.text;
  }
  EXPECT_EQ(IsFindWindow(nullptr, nullptr), -1);
}

TEST_F(Fenster, PaintAndTimerMessagesAreDispatchedOthersDropped) {
  // Messages are fetched in the callback that tests a window, so without an open window the queue
  // would stay untouched.
  kvi::OpenOtherWindow("Setup");
  kvi::PostThreadMessageToQueue(WM_PAINT);
  kvi::PostThreadMessageToQueue(0x0100);  // a key: dropped
  kvi::PostThreadMessageToQueue(WM_TIMER, 10);
  HWND window = nullptr;
  EXPECT_EQ(IsFindWindow("Setup", &window), 0);
  EXPECT_EQ(Aufrufe("DispatchMessage"),
            (std::vector<std::string>{"DispatchMessage(WM_PAINT)", "DispatchMessage(WM_TIMER)"}));
  MSG message{};
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Fenster, ChildWindowsAndTheirChecks) {
  HWND dialog = kvi::OpenOtherWindow("Optionen");
  HWND box = kvi::OpenOtherWindow("Als Dienst starten", dialog, 1203, "check");
  HWND child = nullptr;
  int id = -1;
  EXPECT_EQ(IsFindChildWindow("Dienst", dialog, &child, &id), 0);
  EXPECT_EQ(child, box);
  EXPECT_EQ(id, 1203);
  // child and id still hold the hit from before; a miss must reset both.
  EXPECT_EQ(IsFindChildWindow("fehlt", dialog, &child, &id), 0);
  EXPECT_EQ(child, nullptr);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(SetCheck(dialog, 1203, 1), 0);
  EXPECT_EQ(kvi::DescribeOtherWindow(box), "\"Als Dienst starten\" [x]");
  EXPECT_EQ(
      Aufrufe("SendDlgItemMessage"),
      (std::vector<std::string>{"SendDlgItemMessage(\"Optionen\", 1203, BM_SETCHECK, 1, 0) -> 0"}));
}

TEST_F(Fenster, WaitForTheOptionsDialogThenSetIt) {
  // The waiting window outlasts the test, so it is the dialog that ends the loop. Each round
  // searches for the waiting window first and the dialog second: round 6 makes polls 11 and 12,
  // and poll 12 finds the dialog open since 11.
  HWND warten = kvi::OpenOtherWindow("Bitte warten - Installation", nullptr, 0, "static", 0, 40);
  HWND dialog = kvi::OpenOtherWindow("Pervasive Optionen", nullptr, 0, "static", 11);
  HWND a = kvi::OpenOtherWindow("Workgroup Engine", dialog, 300, "check");
  // No option text names this control; it is cleared and hidden because its id follows that of the
  // first option, 300 + 1.
  HWND a1 = kvi::OpenOtherWindow("Server Engine", dialog, 301, "check");
  HWND b = kvi::OpenOtherWindow("Client Requester", dialog, 302, "check");
  SetCheck(dialog, 300, 1);
  SetCheck(dialog, 301, 1);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(WaitForPervasive("Bitte warten", "Pervasive Optionen", "Workgroup", "Requester"), 1);
  EXPECT_EQ(kvi::DescribeOtherWindow(a), "\"Workgroup Engine\" [ ] (verborgen)");
  EXPECT_EQ(kvi::DescribeOtherWindow(a1), "\"Server Engine\" [ ] (verborgen)");
  EXPECT_EQ(kvi::DescribeOtherWindow(b), "\"Client Requester\" [x]");
  EXPECT_EQ(kvi::OtherWindowPolls(), 12);  // two searches a round, the dialog at poll 11
  EXPECT_EQ(kvi::Now() - start_, std::chrono::seconds(0));  // five pauses of 100 ms
  EXPECT_EQ(kvi::DescribeOtherWindow(warten), "\"Bitte warten - Installation\"");
}

// An option the dialog does not show is left alone (its id 0 would clear and hide the controls
// 0 and 1, the dialog's OK button among them), and the answer is 0: the options were not set.
TEST_F(Fenster, AnOptionNotFoundIsLeftAlone) {
  struct Case {
    const char* name;
    const char* option1;
    const char* option2;
    const char* ok;  // the OK button afterwards
    const char* a;
    const char* b;
    int16_t antwort;
  };
  const Case cases[] = {
      {"beide gefunden", "Workgroup", "Requester", "\"OK\"", "\"Workgroup Engine\" [ ] (verborgen)",
       "\"Client Requester\" [x]", 1},
      {"erste fehlt", "Fehlt", "Requester", "\"OK\"", "\"Workgroup Engine\" [x]",
       "\"Client Requester\" [x]", 0},
      {"zweite fehlt", "Workgroup", "Fehlt", "\"OK\"", "\"Workgroup Engine\" [ ] (verborgen)",
       "\"Client Requester\" [ ]", 0},
      {"beide fehlen", "Fehlt", "Auch nicht", "\"OK\"", "\"Workgroup Engine\" [x]",
       "\"Client Requester\" [ ]", 0},
  };
  for (const Case& c : cases) {
    kvi::ClearOtherWindows();
    // No waiting window is needed: a dialog found in the first round ends the loop before the
    // absent waiting window counts.
    HWND dialog = kvi::OpenOtherWindow("Pervasive Optionen");
    HWND ok = kvi::OpenOtherWindow("OK", dialog, 1, "button");
    HWND a = kvi::OpenOtherWindow("Workgroup Engine", dialog, 300, "check");
    HWND b = kvi::OpenOtherWindow("Client Requester", dialog, 302, "check");
    // Checked beforehand, so that a first option left alone shows as [x] and one that was handled
    // as [ ].
    SetCheck(dialog, 300, 1);
    EXPECT_EQ(WaitForPervasive("Bitte warten", "Pervasive Optionen", c.option1, c.option2),
              c.antwort)
        << c.name;
    EXPECT_EQ(kvi::DescribeOtherWindow(ok), c.ok) << c.name;
    EXPECT_EQ(kvi::DescribeOtherWindow(a), c.a) << c.name;
    EXPECT_EQ(kvi::DescribeOtherWindow(b), c.b) << c.name;
  }
}

TEST_F(Fenster, WaitEndsWhenTheWaitingWindowGoesOrNothingCanChange) {
  struct Case {
    const char* name;
    int waitingUntil;  // -1: stays
    int dialogFrom;    // -1: never
  };
  // In the second case the waiting window goes at poll 7, and the wait gives up before the dialog
  // due at poll 20. In the third no window is due to change, so the pause reports false and the
  // wait ends without using up its 15 minutes.
  const Case cases[] = {
      {"neither window", 0, -1},
      {"waiting window vanishes first", 7, 20},
      {"waiting window stays, no dialog ever", -1, -1},
  };
  for (const Case& c : cases) {
    kvi::ClearOtherWindows();
    if (c.waitingUntil != 0)
      kvi::OpenOtherWindow("Bitte warten", nullptr, 0, "static", 0, c.waitingUntil);
    if (c.dialogFrom >= 0) kvi::OpenOtherWindow("Optionen", nullptr, 0, "static", c.dialogFrom);
    // The options are not looked up without a dialog, but must not be null: a null argument also
    // gives 0, without any search.
    EXPECT_EQ(WaitForPervasive("Bitte warten", "Optionen", "a", "b"), 0) << c.name;
  }
}

TEST_F(Fenster, AWaitEndsAtItsBound) {
  kvi::OpenOtherWindow("Bitte warten");
  // A dialog still to come keeps the pause reporting true, so only the time bound can end the
  // wait. 15 minutes are 9000 pauses of 100 ms, about 18000 polls, far fewer than 1000000.
  kvi::OpenOtherWindow("Optionen", nullptr, 0, "static", 1000000);
  EXPECT_EQ(WaitForPervasive("Bitte warten", "Optionen", "a", "b"), 0);
  EXPECT_EQ(kvi::Now() - start_, std::chrono::minutes(15));
}

TEST_F(Fenster, WaitUntilNoPervasiveWindowIsLeft) {
  kvi::OpenOtherWindow("Pervasive.SQL Setup", nullptr, 0, "static", 0, 5);
  // Overlaps the first window, which goes at poll 5; a gap would end the wait early, since one
  // search without a hit is enough. One search a round makes poll 9 the first to find neither.
  kvi::OpenOtherWindow("Pervasive Monitor", nullptr, 0, "static", 3, 9);
  EXPECT_EQ(WaitForPervasive16(), 0);
  EXPECT_EQ(kvi::OtherWindowPolls(), 9);
  HWND window = nullptr;
  IsFindWindow("Pervasive", &window);
  EXPECT_EQ(window, nullptr);
}

TEST_F(Fenster, Hallo) {
  EXPECT_EQ(dllhallo(), 0);
  EXPECT_EQ(desk_.Boxes(), (std::vector<std::string>{"Box [H A L L O]  -> OK"}));
}

}  // namespace
