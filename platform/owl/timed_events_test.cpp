// Time passing in waits: a modal dialog with a timer ends when its period is over, the events
// due meanwhile arrive in order with the clock at their moment, and a modeless dialog takes
// them while it is shown.
#include "owl/timed_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owl/actions.h"
#include "owl/owl.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

namespace {

using namespace std::chrono;

constexpr int kPause = 9;
constexpr int kFortschritt = 10;

// Both dialogs have a button with id 2, the id that Progress binds to its handler.
kvi::LibraryResources Resources() {
  kvi::LibraryResources r;
  r.dialogs = {{kPause, "", {{2, TControlKind::PushButton, ""}}},
               {kFortschritt, "Fortschritt", {{2, TControlKind::PushButton, "Abbruch"}}}};
  return r;
}

// SetUp registers the resources under this handle and module_ carries the same one, which ties the
// dialogs to their templates.
HINSTANCE Instance() {
  return kvi::InstanceOf(reinterpret_cast<const void*>(&Resources));
}

// A pause that ends with 2 when its timer fires; `react` false: it ignores its timer.
class Pause : public TDialog {
 public:
  // TWindow is a virtual base, so the most derived class has to construct it itself.
  Pause(TModule* module, unsigned period, bool react)
      : TWindow(nullptr), TDialog(nullptr, kPause, module), period_(period), react_(react) {}
  void SetupWindow() override { SetTimer(10, period_); }
  bool Find(TEventInfo& info) override;
  void EvTimer(unsigned id, unsigned) {
    if (!react_ || id != 10) return;
    // The timer is stopped before the dialog closes; the 2 is what Execute returns to the test.
    KillTimer(10);
    CloseWindow(2);
  }

 private:
  static const TResponseTableEntry<Pause> kResponses[];
  unsigned period_;
  bool react_;
};
const TResponseTableEntry<Pause> Pause::kResponses[] = {EvWmTimer(&Pause::EvTimer)};
// The class's own table is searched first, and what it does not answer goes on to TDialog. Without
// that step the base's responses would be lost.
bool Pause::Find(TEventInfo& info) {
  return FindResponse(this, kResponses, info) || TDialog::Find(info);
}

class Progress : public TDialog {
 public:
  explicit Progress(TModule* module) : TWindow(nullptr), TDialog(nullptr, kFortschritt, module) {}
  bool Find(TEventInfo& info) override;
  void Abbruch() { aborted = true; }
  bool aborted = false;

 private:
  static const TResponseTableEntry<Progress> kResponses[];
};
const TResponseTableEntry<Progress> Progress::kResponses[] = {EvClicked(2, &Progress::Abbruch)};
bool Progress::Find(TEventInfo& info) {
  return FindResponse(this, kResponses, info) || TDialog::Find(info);
}

class TimedEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::RegisterResources(Instance(), Resources());
    kvi::ClearEvents();
    kvi::UserActions::Instance().Clear();
    kvi::Journal::Instance().Clear();
    // A fixed start makes the elapsed times exact, whatever the real time is.
    kvi::SetClock(local_days{year{2012} / May / 5} + hours{10});
  }
  // Events still waiting may hold references to a test's local variables, so they must not outlive
  // the test. The clock is handed back for the tests that follow.
  void TearDown() override {
    kvi::ClearEvents();
    kvi::ResetClock();
  }
  milliseconds Elapsed() const {
    return kvi::NowMs() - (local_days{year{2012} / May / 5} + hours{10});
  }
  TModule module_{"probe", Instance()};
};

TEST_F(TimedEventsTest, APauseEndsWithItsTimerAndTheEventsDueArrive) {
  std::vector<std::string> arrived;
  // The label is captured by value because the parameter is gone when the event fires; the list is
  // captured by reference and must live until then.
  auto note = [&](const char* what) {
    return [&, what] {
      arrived.push_back(std::string(what) + " " + std::to_string(Elapsed().count()));
      return true;
    };
  };
  // Scheduled out of order on purpose: A is due before B, B and C share a moment and must keep the
  // order of scheduling, and D lies beyond the pause of 1500.
  kvi::ScheduleEvent(milliseconds{1200}, "B", note("B"));
  kvi::ScheduleEvent(milliseconds{300}, "A", note("A"));
  kvi::ScheduleEvent(milliseconds{1200}, "C", note("C"));
  kvi::ScheduleEvent(milliseconds{2500}, "D", note("D"));
  kvi::UserActions::Instance().Queue(kvi::PressCancel());  // not taken by a running timer
  Pause pause(&module_, 1500, true);
  EXPECT_EQ(pause.Execute(), 2);
  EXPECT_EQ(Elapsed(), milliseconds{1500});
  EXPECT_EQ(arrived, (std::vector<std::string>{"A 300", "B 1200", "C 1200"}));
  EXPECT_TRUE(kvi::EventsPending());
  EXPECT_EQ(kvi::UserActions::Instance().Pending(), 1u);
  // 1500 and 1000 make 2500, exactly the moment of D: an event due at the very end of the period
  // is still delivered.
  kvi::PassTime(milliseconds{1000});
  EXPECT_EQ(arrived.back(), "D 2500");
  EXPECT_FALSE(kvi::EventsPending());
  EXPECT_EQ(Elapsed(), milliseconds{2500});
}

TEST_F(TimedEventsTest, AModelessDialogTakesAClickWhileTimePasses) {
  Progress progress(&module_);
  ASSERT_TRUE(progress.CreateModeless());
  // A dialog that is already shown can not be created a second time.
  EXPECT_FALSE(progress.CreateModeless());
  EXPECT_EQ(TDialog::ActiveModeless(), &progress);
  // The dialog is looked up when the click arrives, not when it is scheduled, so a dialog closed
  // meanwhile counts as nobody there.
  kvi::ScheduleEvent(milliseconds{500}, "Klick", [] {
    TDialog* dialog = TDialog::ActiveModeless();
    if (!dialog) return false;
    dialog->Command(2);
    return true;
  });
  // This one answers false although the dialog is open, to bring about the journal note; its text
  // is the same for every refusal.
  kvi::ScheduleEvent(milliseconds{700}, "Klick danach", [] { return false; });
  kvi::PassTime(milliseconds{1000});
  EXPECT_TRUE(progress.aborted);
  progress.Destroy();
  EXPECT_EQ(TDialog::ActiveModeless(), nullptr);
  // A click that was taken leaves no line, so only the refused one is in the journal.
  ASSERT_EQ(kvi::Journal::Instance().Lines().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().Lines()[0],
            "Dialog: Klick danach nicht zugestellt: kein Fenster offen");
}

// A timer nobody ends does not keep the dialog for ever once nothing more can arrive.
TEST_F(TimedEventsTest, ATimerNobodyEndsDoesNotHang) {
  // With react false the timer fires without closing anything. No event is waiting either, so
  // Execute gives up after the one period with IDCANCEL.
  Pause pause(&module_, 1000, false);
  EXPECT_EQ(pause.Execute(), IDCANCEL);
  EXPECT_EQ(Elapsed(), milliseconds{1000});
}

}  // namespace
