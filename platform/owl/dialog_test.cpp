/*
 * Runs real dialogs on a small registered template and checks them through three traces: the
 * events their handlers note, the result of Execute and the journal. Each test queues its actions
 * first, since Execute works through them without waiting and cancels when none is left. Journal,
 * action queue and response table are shared by the whole process, so the fixture resets them
 * before each test and afterwards checks that no action was left over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owl/actions.h"
#include "owl/owl.h"
#include "winapi/journal.h"

namespace {

using kvi::UserAction;

constexpr int kProbe = 7;
constexpr int kSmall = 8;

// The first template has one control for each situation the tests need: 117 is hidden, 118
// disabled, 108 allows several rows, 110 is a static that can be neither clicked nor typed into.
// The second reuses 104 and 1, so an action that reached the wrong dialog would find a control
// there too.
kvi::LibraryResources ProbeResources() {
  using K = TControlKind;
  return {{{kProbe,
            "Probe",
            {{110, K::Static, "Gebühren"},
             {103, K::ComboBox, ""},
             {129, K::CheckBox, "mit Zuschlag (25 %)"},
             {104, K::Edit, ""},
             {108, K::ListView, "", kControlMultiple},
             {116, K::PushButton, "&Gebühr"},
             {117, K::PushButton, "&Verborgen", kControlHidden},
             {118, K::PushButton, "&Gesperrt", kControlDisabled},
             {1, K::PushButton, "&Ok", kControlDefault},
             {2, K::PushButton, "&Abbrechen"}}},
           {kSmall, "", {{104, K::Edit, ""}, {1, K::PushButton, "&Ok"}}}},
          {},
          {}};
}

HINSTANCE ProbeInstance() {
  // Registration and the fixture's module both get their handle from this one address, so the
  // module finds the templates registered here.
  return kvi::InstanceOf(reinterpret_cast<const void*>(&ProbeResources));
}

// A dialog with a response table of every kind: buttons with and without their identifier, a
// combo box notification and a registered message with a text in its second parameter.
class ProbeDialog : public TDialog {
 public:
  // These two are constructed before the template is read, so the dialog adopts them by
  // identifier; all its other controls are made from the template.
  ProbeDialog(TWindow* parent, TModule* module)
      : TDialog(parent, kProbe, module), combo(this, 103), box(this, 129) {}

  void SetupWindow() override {
    TDialog::SetupWindow();
    combo.AddString("allgemein");
    combo.AddString("für Strafsachen");
    // Selecting in code calls no handler: the case without actions sees "Setup" and no "Art"
    // event.
    combo.SetSelIndex(0);
    // List 108 has no member and comes from the template, so it can be fetched no earlier than
    // here.
    auto* list = dynamic_cast<TListBox*>(GetDlgItem(108));
    for (const char* row : {"Z0", "Z1", "Z2"}) list->AddString(row);
    // Shows up later as the "Fokus: 104" line of the closing record.
    GetDlgItem(104)->SetFocus();
    events.push_back("Setup");
  }
  bool Find(TEventInfo& info) override;

  void Gebuehr(int id) {
    events.push_back("Klick " + std::to_string(id));
    // Lets a test open another dialog from inside this handler, while the outer one is still
    // running.
    if (onClick) onClick();
  }
  void ArtGewechselt() { events.push_back("Art " + combo.Shown()); }
  void Zuschlag() {
    events.push_back(box.GetCheck() == BF_CHECKED ? "Zuschlag an" : "Zuschlag aus");
  }
  // The text travels as a pointer in the second parameter and is copied into the event at once.
  // The 1 comes back as the result of HandleMessage.
  long Zeile(WPARAM, LPARAM text) {
    events.push_back(std::string("Zeile ") + reinterpret_cast<const char*>(text));
    return 1;
  }

  static TResponseTableEntry<ProbeDialog> Responses[];

  TComboBox combo;
  TCheckBox box;
  std::vector<std::string> events;
  std::function<void()> onClick;
};

TResponseTableEntry<ProbeDialog> ProbeDialog::Responses[] = {
    EvRegistered(0u, &ProbeDialog::Zeile),  // the number is written in when the test starts
    EvClickedWithId(116, &ProbeDialog::Gebuehr),
    EvComboSelChange(103, &ProbeDialog::ArtGewechselt),
    EvClicked(129, &ProbeDialog::Zuschlag),
};

bool ProbeDialog::Find(TEventInfo& info) {
  // The own table goes first; buttons 1 and 2 are not in it and so reach TDialog, which closes the
  // dialog.
  return FindResponse(this, Responses, info) || TDialog::Find(info);
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::RegisterResources(ProbeInstance(), ProbeResources());
    // The number of a registered message is known only at run time, so it is written into the
    // static table before any dialog looks it up. Entry 0 has to stay the registered one.
    ProbeDialog::Responses[0].Msg = RegisterWindowMessageA("WM_PROBE_ZEILE");
    kvi::Journal::Instance().Clear();
    kvi::UserActions::Instance().Clear();
  }
  // A leftover action means that a dialog closed earlier than the test assumed, and it would
  // otherwise go unnoticed.
  void TearDown() override { EXPECT_EQ(kvi::UserActions::Instance().Pending(), 0u); }

  static void Queue(const std::vector<UserAction>& actions) {
    for (const UserAction& action : actions) kvi::UserActions::Instance().Queue(action);
  }
  // The journal lines of dialog notes ("Dialog: ...").
  static std::vector<std::string> Notes() {
    // The prefix "Dialog: " has eight characters, hence substr(8). Closing records begin with
    // "Dialog [" and are not picked up.
    std::vector<std::string> notes;
    for (const std::string& line : kvi::Journal::Instance().Lines())
      if (line.rfind("Dialog: ", 0) == 0) notes.push_back(line.substr(8));
    return notes;
  }

  TModule module_{"probe", ProbeInstance()};
  TWindow owner_{nullptr, "Maske"};
};

TEST_F(DialogTest, ActionsGoThroughTheResponseTable) {
  struct Case {
    const char* name;
    std::vector<UserAction> actions;
    std::vector<std::string> events;  // after "Setup"
    int result;
    std::vector<std::string> notes;
  };
  // Cases without an OK or Cancel of their own end with IDCANCEL because the queue runs dry. In
  // the tick case four actions give three events: the second tick finds the box already set, the
  // clearing sends one and the click toggles it on again. In the last case no handler may run, and
  // each refusal must give its own reason.
  const Case cases[] = {
      {"no action left: Cancel", {}, {}, IDCANCEL, {}},
      {"click with identifier, then OK",
       {kvi::Click(116), kvi::PressOk()},
       {"Klick 116"},
       IDOK,
       {}},
      {"button 1 and 2 close through TDialog", {kvi::Click(1)}, {}, IDOK, {}},
      {"Cancel button", {kvi::Click(2)}, {}, IDCANCEL, {}},
      {"combo entry chosen, the same entry again changes nothing",
       {kvi::Choose(103, "für Strafsachen"), kvi::Choose(103, "für Strafsachen")},
       {"Art für Strafsachen"},
       IDCANCEL,
       {}},
      {"tick, tick again, clear, click toggles",
       {kvi::Tick(129), kvi::Tick(129), kvi::Tick(129, false), kvi::Click(129)},
       {"Zuschlag an", "Zuschlag aus", "Zuschlag an"},
       IDCANCEL,
       {}},
      {"what a user could not do",
       {kvi::Click(117), kvi::Click(118), kvi::Click(999), kvi::Click(110),
        kvi::Choose(103, "gibt es nicht"), kvi::Type(110, "x"), kvi::Select(108, {3}),
        kvi::Select(103, {0}), kvi::PressCancel()},
       {},
       IDCANCEL,
       {"Klick auf 117 nicht möglich: verborgen", "Klick auf 118 nicht möglich: gesperrt",
        "Klick auf 999 nicht möglich: kein solches Steuerelement",
        "Klick auf 110 nicht möglich: kein Knopf",
        "Auswahl \"gibt es nicht\" in 103 nicht möglich: kein solcher Eintrag",
        "Eingabe \"x\" in 110 nicht möglich: kein Eingabefeld",
        "Zeilen 3 in 108 nicht möglich: keine solche Zeile",
        "Zeilen 0 in 103 nicht möglich: keine Liste"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case has to drop the notes of the one before.
    kvi::Journal::Instance().Clear();
    ProbeDialog dialog(&owner_, &module_);
    Queue(c.actions);
    EXPECT_EQ(dialog.Execute(), c.result);
    // Every run starts with the event from SetupWindow, so the table lists just what comes after
    // it.
    std::vector<std::string> events = {"Setup"};
    events.insert(events.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(dialog.events, events);
    EXPECT_EQ(Notes(), c.notes);
    EXPECT_FALSE(dialog.IsRunning());
  }
}

TEST_F(DialogTest, ControlsTakeTheirTemplate) {
  ProbeDialog dialog(&owner_, &module_);
  EXPECT_EQ(dialog.Parent, &owner_);  // set through the virtual base
  Queue({kvi::Type(104, "12,50"), kvi::Select(108, {2, 0})});
  // The control objects outlive the run, so their texts and states can still be read after
  // Execute.
  dialog.Execute();
  EXPECT_EQ(dialog.GetWindowText(), "Probe");
  EXPECT_EQ(dialog.box.GetWindowText(), "mit Zuschlag (25 %)");
  EXPECT_TRUE(dialog.combo.IsDropDownList());
  char shown[8];
  // Eight bytes hold seven characters and the closing NUL, so two letters of "allgemein" are lost.
  EXPECT_EQ(dialog.combo.GetText(shown, sizeof shown), 7);
  EXPECT_STREQ(shown, "allgeme");  // cut to the buffer
  auto* ok = dynamic_cast<TButton*>(dialog.GetDlgItem(1));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->IsDefault());
  EXPECT_FALSE(dialog.GetDlgItem(117)->IsWindowVisible());
  EXPECT_FALSE(dialog.GetDlgItem(118)->IsWindowEnabled());
  EXPECT_EQ(dialog.GetDlgItem(104)->GetWindowText(), "12,50");
  auto* list = dynamic_cast<TListBox*>(dialog.GetDlgItem(108));
  ASSERT_TRUE(list && list->IsMultipleSelection());
  int rows[3] = {};
  // Rows were selected as 2, then 0, but are reported in ascending order.
  ASSERT_EQ(list->GetSelIndexes(rows, 3), 2);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(rows[1], 2);
  EXPECT_EQ(list->GetSelIndex(), 0);  // the row selected last
}

TEST_F(DialogTest, RegisteredMessageCarriesItsText) {
  ProbeDialog dialog(&owner_, &module_);
  const char* row = "4100\tGrundgebühr";
  // Called without Execute: the lookup needs neither controls nor setup, which is why the events
  // hold no "Setup".
  EXPECT_EQ(dialog.HandleMessage(ProbeDialog::Responses[0].Msg, 0, reinterpret_cast<LPARAM>(row)),
            1);
  // A message that no table entry knows gives 0, which a caller can tell from the handler's 1.
  EXPECT_EQ(dialog.HandleMessage(RegisterWindowMessageA("WM_ANDERE"), 0, 0), 0);
  EXPECT_EQ(dialog.events, std::vector<std::string>{"Zeile 4100\tGrundgebühr"});
}

TEST_F(DialogTest, ClosingDialogIsRecorded) {
  ProbeDialog dialog(&owner_, &module_);
  Queue({kvi::Tick(129), kvi::Select(108, {1}), kvi::Type(104, "7"), kvi::PressOk()});
  dialog.Execute();
  // Lines follow the template, with the buttons gathered into one line after them. The check box
  // counts as a button and carries its mark, hidden 117 is missing, disabled 118 is marked, and
  // ">" stands before the selected row 1.
  std::vector<std::string> expected = {
      "Dialog [Probe] -> OK",
      "  Text 110: Gebühren",
      "  Auswahl 103: allgemein",
      "  Eingabe 104: 7",
      "  Liste 108:",
      "    |Z0|",
      "  > |Z1|",
      "    |Z2|",
      "  Knöpfe: 129 [x] mit Zuschlag (25 %), 116 &Gebühr, 118 &Gesperrt (gesperrt), 1 &Ok, 2 "
      "&Abbrechen",
      "  Fokus: 104",
  };
  EXPECT_EQ(kvi::Journal::Instance().Lines(), expected);
}

// A dialog that another dialog opens takes the next actions; with none left both close.
TEST_F(DialogTest, NestedDialogTakesTheNextActions) {
  struct Small : TDialog {
    explicit Small(TWindow* parent, TModule* module) : TDialog(parent, kSmall, module) {}
    // The caption set here is the one by which the journal lines are told apart below.
    void SetupWindow() override { SetCaption("Wert"); }
  };
  ProbeDialog outer(&owner_, &module_);
  std::vector<int> inner;
  outer.onClick = [&] {
    Small small(&outer, &module_);
    inner.push_back(small.Execute());
  };
  // The first click opens the inner dialog, which takes the typed text and the OK. The outer
  // dialog then takes the second click, whose inner dialog finds nothing left and cancels, and
  // after that the outer one does the same.
  Queue({kvi::Click(116), kvi::Type(104, "1"), kvi::PressOk(), kvi::Click(116)});
  EXPECT_EQ(outer.Execute(), IDCANCEL);
  EXPECT_EQ(inner, (std::vector<int>{IDOK, IDCANCEL}));
  std::vector<std::string> heads;
  for (const std::string& line : kvi::Journal::Instance().Lines())
    if (line.rfind("Dialog [", 0) == 0) heads.push_back(line);
  // A record is written when a dialog closes, so both inner dialogs come before the outer one that
  // opened them.
  EXPECT_EQ(heads, (std::vector<std::string>{"Dialog [Wert] -> OK", "Dialog [Wert] -> Abbrechen",
                                             "Dialog [Probe] -> Abbrechen"}));
}

TEST_F(DialogTest, DialogThatRefusesCancelStillClosesWithoutActions) {
  struct Stubborn : ProbeDialog {
    using ProbeDialog::ProbeDialog;
    // Does not call CloseWindow, so the dialog goes on running after a Cancel.
    void CmCancel() override { events.push_back("bleibt offen"); }
  };
  Stubborn dialog(&owner_, &module_);
  Queue({kvi::PressCancel()});
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  // The first refusal answers the queued Cancel, the second the one that Execute sends when the
  // queue is empty. After that Execute closes the dialog itself, so the run ends all the same.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"Setup", "bleibt offen", "bleibt offen"}));
}

TEST_F(DialogTest, MissingTemplateRunsNothing) {
  struct Unknown : TDialog {
    Unknown(TWindow* parent, TModule* module) : TDialog(parent, 99, module) {}
    // Setup would work on controls that do not exist, so reaching it at all is the failure.
    void SetupWindow() override { ADD_FAILURE() << "set up without template"; }
  };
  Unknown unknown(&owner_, &module_);
  Unknown withoutModule(&owner_, nullptr);
  // Must still be in the queue at the end: a dialog that cannot open may not use up actions meant
  // for another.
  Queue({kvi::PressOk()});
  EXPECT_EQ(unknown.Execute(), -1);
  // Without a module there is nothing to search, yet the result and the note are the same as for
  // an unknown number.
  EXPECT_EQ(withoutModule.Execute(), -1);
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"Dialogvorlage 99 fehlt", "Dialogvorlage 99 fehlt"}));
  kvi::UserActions::Instance().Clear();  // the OK was never taken
}

}  // namespace
