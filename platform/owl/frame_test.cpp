// Frame windows: menus from a module's template, the command-enable query when a popup opens,
// commands, sizing and closing through the response table, and the host's message loop.
#include "owl/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owl/actions.h"
#include "winapi/journal.h"

namespace {

constexpr int kMenu = 5;

// The items cover the cases of the state query: 10 is grayed and has no handler, 20 is grayed but
// decided by the frame, 21 sits in a nested popup, and 22 starts enabled without a handler.
kvi::LibraryResources FrameResources() {
  using kvi::MenuCommand;
  using kvi::MenuPopup;
  using kvi::MenuSeparator;
  kvi::LibraryResources r;
  r.menus = {{kMenu,
              {MenuPopup("&Datei", {MenuCommand(10, "&Drucken...", kMenuGrayed), MenuSeparator(),
                                    MenuCommand(11, "&Beenden")}),
               MenuPopup("&Objekte", {MenuCommand(20, "Kopieren", kMenuGrayed),
                                      MenuPopup("Ausrichten", {MenuCommand(21, "links")}),
                                      MenuCommand(22, "ohne Handler")}),
               MenuSeparator(), MenuPopup("&Hilfe", {MenuCommand(30, "Info")})}}};
  return r;
}

// The address of a function in this test leads to the binary it is linked into, so the resources
// and module_ share one instance.
HINSTANCE FrameInstance() {
  return kvi::InstanceOf(reinterpret_cast<const void*>(&FrameResources));
}

// Records its handlers' calls and the state questions in events, so a test can compare their order
// as one list.
class ProbeFrame : public TFrameWindow {
 public:
  // TWindow is a virtual base, so this class must construct it itself; the frame's own initializer
  // for it is not used.
  explicit ProbeFrame(TModule* module)
      : TWindow(nullptr, "Probe"), TFrameWindow(nullptr, "Probe", nullptr, true, module) {}

  void SetupWindow() override { events.push_back("Setup"); }
  bool Find(TEventInfo& info) override;
  // Command 20 is enabled while objects are selected; 10 has no handler and stays grayed.
  void EvCommandEnable(TCommandEnabler& ce) override {
    events.push_back("Frage " + std::to_string(ce.GetId()));
    if (ce.GetId() == 20) ce.Enable(selected > 0);
    // With 20 decided above, the default rule returns at once; for the other commands it looks for
    // a handler.
    TFrameWindow::EvCommandEnable(ce);
  }
  void Beenden() {
    events.push_back("Beenden");
    Destroy();
  }
  void Kopieren() { events.push_back("Kopieren"); }
  void Links() { events.push_back("Links"); }
  void Info() { events.push_back("Info"); }
  // A table entry for WM_SIZE takes the place of the frame's default, so EvSize is called here to
  // keep ClientSize current.
  void Groesse(unsigned kind, TSize& size) {
    TFrameWindow::EvSize(kind, size);
    events.push_back("Größe " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
  }

  int selected = 0;
  std::vector<std::string> events;

 private:
  static const TResponseTableEntry<ProbeFrame> kResponses[];
};

// 10 and 22 have no entry, which makes the default rule gray them. WM_CLOSE has none either, so
// closing falls through to the frame.
const TResponseTableEntry<ProbeFrame> ProbeFrame::kResponses[] = {
    EvWmSize(&ProbeFrame::Groesse),       EvCommand(11, &ProbeFrame::Beenden),
    EvCommand(20, &ProbeFrame::Kopieren), EvCommand(21, &ProbeFrame::Links),
    EvCommand(30, &ProbeFrame::Info),
};

// The table is tried first; the frame's defaults answer what it does not list.
bool ProbeFrame::Find(TEventInfo& info) {
  return FindResponse(this, kResponses, info) || TFrameWindow::Find(info);
}

class FrameTest : public ::testing::Test {
 protected:
  // The journal and the action queue are shared by the whole process, so what an earlier test left
  // is dropped. Registering again replaces the entry of the same instance.
  void SetUp() override {
    kvi::RegisterResources(FrameInstance(), FrameResources());
    kvi::Journal::Instance().Clear();
    kvi::UserActions::Instance().Clear();
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> notes;
    for (const auto& e : kvi::Journal::Instance().Entries()) notes.push_back(e.text);
    return notes;
  }
  TModule module_{"probe", FrameInstance()};
};

TEST_F(FrameTest, CreatedOnceHiddenUntilShownWithItsMenu) {
  ProbeFrame frame(&module_);
  EXPECT_FALSE(frame.AssignMenu(99));
  ASSERT_TRUE(frame.AssignMenu(kMenu));
  EXPECT_FALSE(frame.IsWindow());
  EXPECT_TRUE(frame.Create());
  EXPECT_FALSE(frame.Create());
  EXPECT_EQ(frame.events, std::vector<std::string>{"Setup"});
  EXPECT_TRUE(frame.IsWindow());
  EXPECT_FALSE(frame.IsWindowVisible());
  // ShowWindow returns the visibility before the call: 0 for the hidden frame, nonzero the second
  // time.
  EXPECT_EQ(ShowWindow(frame.GetHandle(), SW_SHOWNORMAL), 0);
  EXPECT_NE(ShowWindow(frame.GetHandle(), SW_SHOWNORMAL), 0);
  EXPECT_EQ(TFrameWindow::Active(), &frame);
  EXPECT_EQ(GetMenu(frame.GetHandle()), frame.GetMenu()->GetHandle());
  const std::vector<std::string> menu = {"&Datei",
                                         "  10 &Drucken... [grau]",
                                         "  -",
                                         "  11 &Beenden",
                                         "&Objekte",
                                         "  20 Kopieren [grau]",
                                         "  Ausrichten",
                                         "    21 links",
                                         "  22 ohne Handler",
                                         "-",
                                         "&Hilfe",
                                         "  30 Info"};
  EXPECT_EQ(frame.GetMenu()->Describe(), menu);
}

TEST_F(FrameTest, ChoosingACommandAsksTheStatesOfItsPopupsFirst) {
  ProbeFrame frame(&module_);
  frame.AssignMenu(kMenu);
  frame.Create();
  HMENU menu = GetMenu(frame.GetHandle());

  // Nothing selected: "Kopieren" is grayed when its popup opens; no handler grays 22.
  EXPECT_FALSE(frame.ChooseMenuCommand(20));
  // 22 is asked although 20 was chosen, because opening a popup refreshes its direct commands; 21
  // is not, since its own popup stays closed.
  EXPECT_EQ(frame.events, (std::vector<std::string>{"Setup", "Frage 20", "Frage 22"}));
  EXPECT_EQ(GetMenuState(menu, 22, MF_BYCOMMAND), MF_GRAYED);
  frame.selected = 2;
  // The new selection needs no menu call: the next choice asks again and finds 20 enabled.
  EXPECT_TRUE(frame.ChooseMenuCommand(20));
  EXPECT_EQ(frame.events.back(), "Kopieren");
  EXPECT_EQ(GetMenuState(menu, 20, MF_BYCOMMAND), MF_ENABLED);

  // A command of a sub-popup: both popups are asked, outermost first.
  frame.events.clear();
  EXPECT_TRUE(frame.ChooseMenuCommand(21));
  EXPECT_EQ(frame.events, (std::vector<std::string>{"Frage 20", "Frage 22", "Frage 21", "Links"}));
  // The resource's grayed "&Drucken..." has no handler and stays so; no such command at all.
  EXPECT_FALSE(frame.ChooseMenuCommand(10));
  EXPECT_FALSE(frame.ChooseMenuCommand(77));
  // A refused choice sends no command and leaves one note; the successful ones leave none.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Menü 20 nicht möglich: gesperrt",
                                               "Menü 10 nicht möglich: gesperrt",
                                               "Menü 77 nicht möglich: kein solcher Menüpunkt"}));

  // Check marks through the menu's handle.
  EXPECT_EQ(CheckMenuItem(menu, 30, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  // Returns the mark set by the call above, and clears it.
  EXPECT_EQ(CheckMenuItem(menu, 30, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 77, MF_CHECKED), static_cast<DWORD>(-1));
  // A null handle is not among the living menus, so it gets the same -1 as an unknown command.
  EXPECT_EQ(CheckMenuItem(nullptr, 30, MF_CHECKED), static_cast<DWORD>(-1));
}

TEST_F(FrameTest, TheMessageLoopDeliversActionsToTheOpenFrame) {
  ProbeFrame frame(&module_);
  frame.AssignMenu(kMenu);
  frame.Create();
  auto& actions = kvi::UserActions::Instance();
  actions.Queue(kvi::Resize(800, 600));
  actions.Queue(kvi::ChooseMenu(30));
  actions.Queue(kvi::Click(1));  // a dialog action with no dialog open
  actions.Queue(kvi::ChooseMenu(11));
  actions.Queue(kvi::CloseFrame());  // the window is gone by then
  // The resize, 30 and 11 count. The click reaches the frame but is refused, and the close finds
  // no open frame because 11 destroyed it.
  EXPECT_EQ(kvi::DeliverFrameActions(), 3);
  // 10 is asked because it shares the popup of 11; the resize asks nothing, as no popup opens.
  EXPECT_EQ(frame.events, (std::vector<std::string>{"Setup", "Größe 800x600", "Frage 30", "Info",
                                                    "Frage 10", "Frage 11", "Beenden"}));
  EXPECT_EQ(frame.ClientSize().cx, 800);
  EXPECT_FALSE(frame.IsWindow());
  EXPECT_FALSE(IsWindow(frame.GetHandle()));
  EXPECT_EQ(TFrameWindow::Active(), nullptr);
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"Klick auf 1 nicht möglich: kein Dialog offen",
                                      "Fenster schließen nicht möglich: kein Fenster offen"}));
  EXPECT_EQ(actions.Pending(), 0u);
}

TEST_F(FrameTest, ADisabledFrameTakesNoActionAndCloseDestroysByDefault) {
  ProbeFrame frame(&module_);
  frame.Create();
  frame.EnableWindow(false);
  // A disabled frame refuses the action before a message is sent, so it stays open.
  EXPECT_FALSE(frame.Perform(kvi::CloseFrame()));
  EXPECT_TRUE(frame.IsWindow());
  frame.EnableWindow(true);
  EXPECT_FALSE(frame.Perform(kvi::ChooseMenu(11)));  // no menu assigned
  EXPECT_TRUE(frame.Perform(kvi::CloseFrame()));
  EXPECT_FALSE(frame.IsWindow());
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Fenster schließen nicht möglich: Fenster gesperrt",
                                               "Menü 11 nicht möglich: kein solcher Menüpunkt"}));
}

}  // namespace
