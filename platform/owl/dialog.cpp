// Dialogs on templates, run modally on the scripted user actions.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "owl/actions.h"
#include "owl/owl.h"
#include "owl/timed_events.h"
#include "winapi/journal.h"

namespace {

// A plain control of the template's kind, for a control that the dialog's class did not
// construct.
std::unique_ptr<TWindow> MakeControl(TWindow* dialog, const TControlTemplate& control) {
  // The new control gets just its parent and identifier here. CreateControls applies the rest of
  // the template entry afterwards, in the same way as for controls that the dialog's class
  // constructed.
  switch (control.kind) {
    case TControlKind::Static:
      return std::make_unique<TStatic>(dialog, control.id);
    case TControlKind::PushButton:
    case TControlKind::BitmapButton:
      return std::make_unique<TButton>(dialog, control.id);
    case TControlKind::CheckBox:
      return std::make_unique<TCheckBox>(dialog, control.id);
    case TControlKind::RadioButton:
      return std::make_unique<TRadioButton>(dialog, control.id);
    case TControlKind::ComboBox:
      return std::make_unique<TComboBox>(dialog, control.id);
    case TControlKind::Edit:
      return std::make_unique<TEdit>(dialog, control.id);
    case TControlKind::ListView:
      return std::make_unique<TListBox>(dialog, control.id, false);
  }
  return nullptr;
}

// The modeless dialogs in the order they were created, while they exist.
std::vector<TDialog*>& ModelessDialogs() {
  static std::vector<TDialog*> dialogs;
  return dialogs;
}

}  // namespace

TDialog::TDialog(TWindow* parent, const char* title) : TWindow(parent, title) {
  // TWindow is a virtual base, so for a derived dialog the language skips the initializer above;
  // Init is what sets the parent and title in that case.
  Init(parent, title);
}

TDialog::TDialog(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent), resourceId_(resourceId), module_(module) {
  Init(parent, nullptr);
}

TDialog::~TDialog() {
  // Keeps ActiveModeless from returning a dialog that is gone. For a dialog that is not in the
  // list this does nothing.
  std::erase(ModelessDialogs(), this);
}

bool TDialog::CreateModeless() {
  // CreateControls stands last because it changes the window; a dialog that is already in use is
  // turned away before that.
  if (running_ || modeless_ || !CreateControls()) return false;
  modeless_ = true;
  // Entered before SetupWindow, so ActiveModeless already answers with this dialog while it sets
  // itself up.
  ModelessDialogs().push_back(this);
  SetupWindow();
  return true;
}

void TDialog::Destroy(int) {
  if (modeless_) {
    modeless_ = false;
    std::erase(ModelessDialogs(), this);
    ShowWindow(SW_HIDE);
  }
  DestroyTree();
}

TDialog* TDialog::ActiveModeless() {
  // The dialog created last counts as the active one; when it goes, the one before it takes over.
  return ModelessDialogs().empty() ? nullptr : ModelessDialogs().back();
}

void TDialog::SetTimer(unsigned id, unsigned milliseconds) {
  // There is room for one timer: a second call replaces the first, whatever its identifier.
  // Identifier 0 stands for no timer.
  timerId_ = id;
  timerPeriod_ = milliseconds;
}

void TDialog::KillTimer(unsigned id) {
  if (id == timerId_) timerId_ = 0;
}

// Runs the dialog until CloseWindow clears running_. Each round serves one source in a fixed
// order: posted messages, then the timer, then the next scripted action. The answer is the result
// given to CloseWindow, or -1 when the dialog is already running or its template is missing.
int TDialog::Execute() {
  if (running_ || !CreateControls()) return -1;
  // Set before SetupWindow, because CloseWindow ignores a dialog that is not running. A dialog
  // that closes itself during setup thus skips the loop and takes no action from the queue.
  running_ = true;
  result_ = IDCANCEL;
  MarkCreated();
  try {
    SetupWindow();
    while (running_) {
      // While this reports a delivery, neither the timer nor the script gets a turn, so the user
      // acts on a dialog that has dealt with its messages.
      if (DeliverPosted()) continue;
      if (timerId_ != 0) {
        // Time passes until the timer fires; what is due meanwhile arrives.
        const unsigned id = timerId_;
        kvi::PassTime(std::chrono::milliseconds(timerPeriod_));
        // Both tests are repeated because what arrives while time passes may close the dialog,
        // stop the timer or start another. The copy in `id` tells whether it is still the same
        // timer.
        if (running_ && timerId_ == id) HandleMessage(WM_TIMER, id);
        // A timer that nothing ends while nothing more can arrive would run for ever: the
        // dialog goes on with the user's actions.
        if (running_ && timerId_ == id && !kvi::EventsPending()) timerId_ = 0;
        continue;
      }
      std::optional<kvi::UserAction> action = kvi::UserActions::Instance().Next();
      if (!action) {
        // Nobody is there to answer: the dialog is cancelled, and closes even when its class
        // would keep it open.
        Command(IDCANCEL);
        if (running_) CloseWindow(IDCANCEL);
        break;
      }
      Perform(*action);
    }
  } catch (...) {
    // The dialog must not stay marked as running, or a later Execute would return -1. No record is
    // written on this way out, since CloseWindow is not called.
    running_ = false;
    DestroyTree();
    throw;
  }
  DestroyTree();
  return result_;
}

bool TDialog::Create() {
  // A window made here is neither running nor in the modeless list, so CloseWindow has no effect
  // on it and ActiveModeless does not find it.
  if (running_ || WindowExists() || !CreateControls()) return false;
  MarkCreated();
  SetupWindow();
  return true;
}

void TDialog::CloseWindow(int result) {
  // The first close wins: a second call during the same run changes neither the result nor the
  // journal.
  if (!running_) return;
  running_ = false;
  result_ = result;
  // The record has to be made here, while the controls still hold their texts and focus; Execute
  // takes the window tree down after its loop.
  if (recorded_) Record(result);
}

bool TDialog::Find(TEventInfo& info) {
  // Answers just the clicks on OK and Cancel, and puts the handler into `info` without running it.
  // A derived class that asks its own response table first, and comes here when that finds
  // nothing, can therefore replace both.
  if (info.Msg != WM_COMMAND || info.NotifyCode != BN_CLICKED) return false;
  if (info.Id == IDOK) {
    info.Call = [this] {
      CmOk();
      return 0L;
    };
    return true;
  }
  if (info.Id == IDCANCEL) {
    info.Call = [this] {
      CmCancel();
      return 0L;
    };
    return true;
  }
  return false;
}

bool TDialog::CreateControls() {
  // A dialog without a module ends up in the same way as one whose template is missing.
  const TDialogTemplate* found = module_ ? module_->FindDialog(resourceId_) : nullptr;
  if (!found) {
    kvi::NoteDialog("Dialogvorlage " + std::to_string(resourceId_) + " fehlt");
    return false;
  }
  // Kept as a copy because Record walks the same list of controls when the dialog closes.
  template_ = *found;
  // A template without a caption leaves the title that the window already has.
  if (!template_.caption.empty()) SetWindowText(template_.caption.c_str());
  for (const TControlTemplate& control : template_.controls) {
    // A control that the dialog's class constructed under this identifier is used as it is, so
    // handlers and members see the same object. Just the gaps are filled, and ownControls_ owns
    // those fillers.
    TWindow* window = ChildWithId(control.id);
    if (!window) {
      ownControls_.push_back(MakeControl(this, control));
      window = ownControls_.back().get();
    }
    window->CreateFromTemplate(control);
  }
  return true;
}

namespace {

// Whether a control is of the kind that the action works on.
bool Fits(const kvi::UserAction& action, TWindow* control) {
  using Kind = kvi::UserAction::Kind;
  switch (action.kind) {
    case Kind::Click:
      // Check boxes and radio buttons pass as well, since they derive from TButton.
      return dynamic_cast<TButton*>(control);
    case Kind::Tick:
      return dynamic_cast<TCheckBox*>(control);
    case Kind::Choose:
      return dynamic_cast<TComboBox*>(control);
    case Kind::Select:
    case Kind::DoubleClick:
      // The second cast keeps combo boxes out; their entries are picked with Choose.
      return dynamic_cast<TListBox*>(control) && !dynamic_cast<TComboBox*>(control);
    case Kind::Type:
      return dynamic_cast<TEdit*>(control);
    case Kind::Tab:
      return dynamic_cast<TTabControl*>(control);
    case Kind::ExpandNode:
    case Kind::SelectNode:
    case Kind::DoubleClickNode:
      return dynamic_cast<TTreeWindowBase*>(control);
    case Kind::Ok:
    case Kind::Cancel:
    case Kind::Menu:
    case Kind::Resize:
    case Kind::Close:
      return false;
  }
  return false;
}

// A control of that identifier and kind in a visible child window below `window` (a page of a
// tab control, a child dialog), depth first.
TWindow* FitsBelow(const TWindow* window, const kvi::UserAction& action) {
  for (TWindow* child : window->Children()) {
    // A hidden page is skipped with everything below it, so when two pages use the same
    // identifier, the control on the visible page is found.
    if (!child->IsWindowVisible()) continue;
    for (TWindow* control : child->Children())
      if (control->GetId() == action.control && Fits(action, control)) return control;
    if (TWindow* found = FitsBelow(child, action)) return found;
  }
  return nullptr;
}

}  // namespace

// Carries out one action as a user could. Whatever is impossible is noted in the journal and
// dropped, and the dialog goes on with the next action. The control changes its state before its
// owner is told, so handlers read the new value.
void TDialog::Perform(const kvi::UserAction& action) {
  using Kind = kvi::UserAction::Kind;
  auto refuse = [&](const char* reason) {
    kvi::NoteDialog(action.Describe() + " nicht möglich: " + reason);
  };
  // Sent as commands without looking for a button, so they also work in a dialog that has no OK or
  // Cancel button.
  if (action.kind == Kind::Ok || action.kind == Kind::Cancel) {
    Command(action.kind == Kind::Ok ? IDOK : IDCANCEL);
    return;
  }
  if (action.IsFrameAction()) return refuse("ein Dialog ist offen");
  // The dialog's own control of that identifier, or one of that kind in a child window that
  // the user sees (the page of a tab control); the control's window is told what happened.
  TWindow* control = ChildWithId(action.control);
  // When nothing below fits either, a control of the wrong kind is kept on purpose. The cast in
  // its case then gives the exact reason: a click on static 110 is refused with "kein Knopf", not
  // with "kein solches Steuerelement".
  if (!control || !Fits(action, control))
    if (TWindow* below = FitsBelow(this, action)) control = below;
  if (!control) return refuse("kein solches Steuerelement");
  if (!control->IsWindowVisible()) return refuse("verborgen");
  if (!control->IsWindowEnabled()) return refuse("gesperrt");
  // For a control on a tab page this is the page, whose class holds the handlers, not the dialog.
  TWindow* owner = control->Parent ? control->Parent : this;
  switch (action.kind) {
    case Kind::Click: {
      auto* button = dynamic_cast<TButton*>(control);
      if (!button) return refuse("kein Knopf");
      // Asked before the check box, because a radio button is one too and Toggle would clear it on
      // a second click.
      if (auto* radio = dynamic_cast<TRadioButton*>(button))
        radio->Choose();
      else if (auto* box = dynamic_cast<TCheckBox*>(button))
        box->Toggle();
      owner->Command(action.control, BN_CLICKED);
      return;
    }
    case Kind::Tick: {
      auto* box = dynamic_cast<TCheckBox*>(control);
      if (!box) return refuse("kein Kontrollkästchen");
      int wanted = action.on ? BF_CHECKED : BF_UNCHECKED;
      // A box that already stands as wanted sends no notification, unlike Click, which toggles
      // each time.
      if (box->GetCheck() == wanted) return;
      // Ticking a radio button has to clear its siblings; clearing it leaves them alone.
      if (auto* radio = dynamic_cast<TRadioButton*>(box); radio && action.on)
        radio->Choose();
      else
        box->SetCheck(wanted);
      owner->Command(action.control, BN_CLICKED);
      return;
    }
    case Kind::Choose: {
      auto* combo = dynamic_cast<TComboBox*>(control);
      if (!combo) return refuse("kein Kombinationsfeld");
      int index = combo->FindExactString(action.text.c_str(), -1);
      // An entry that carries hidden columns behind blanks and a TAB is chosen by what the user
      // sees of it.
      for (int i = 0; index < 0 && i < combo->GetCount(); ++i) {
        std::string shown = combo->Items()[static_cast<std::size_t>(i)];
        // Without a TAB, find gives npos and min turns that into the length, so nothing is cut;
        // erase would throw on npos.
        shown.erase(std::min(shown.find('\t'), shown.size()));
        // An entry such as "Mahnung  " followed by a TAB and "17" is compared as "Mahnung". For
        // blanks alone npos + 1 wraps to 0 and the text becomes empty.
        shown.erase(shown.find_last_not_of(' ') + 1);
        if (shown == action.text) index = i;
      }
      if (index < 0) return refuse("kein solcher Eintrag");
      // Choosing the entry that is already selected is no change, so the owner hears nothing.
      if (index == combo->GetSelIndex()) return;
      combo->SetSelIndex(index);
      owner->Command(action.control, CBN_SELCHANGE);
      return;
    }
    case Kind::Select: {
      auto* list = dynamic_cast<TListBox*>(control);
      if (!list || dynamic_cast<TComboBox*>(control)) return refuse("keine Liste");
      if (!list->UserSelect(action.rows)) return refuse("keine solche Zeile");
      owner->Command(action.control, LBN_SELCHANGE);
      return;
    }
    case Kind::DoubleClick: {
      auto* list = dynamic_cast<TListBox*>(control);
      if (!list || dynamic_cast<TComboBox*>(control)) return refuse("keine Liste");
      // No command is sent from here, unlike after Select; the list's own method does whatever
      // follows. The same holds for tabs and trees below.
      if (action.rows.empty() || !list->UserDoubleClick(action.rows.front()))
        return refuse("keine solche Zeile");
      return;
    }
    case Kind::Tab: {
      auto* tabs = dynamic_cast<TTabControl*>(control);
      if (!tabs) return refuse("keine Reiterleiste");
      if (action.rows.empty() || !tabs->UserChoose(action.rows.front()))
        return refuse("kein solcher Reiter");
      return;
    }
    case Kind::ExpandNode:
    case Kind::SelectNode:
    case Kind::DoubleClickNode: {
      auto* tree = dynamic_cast<TTreeWindowBase*>(control);
      if (!tree) return refuse("kein Baum");
      using Node = TTreeWindowBase::NodeAction;
      const Node what = action.kind == Kind::ExpandNode   ? Node::Expand
                        : action.kind == Kind::SelectNode ? Node::Select
                                                          : Node::DoubleClick;
      if (!tree->UserNode(what, action.text)) return refuse("kein solcher Knoten");
      return;
    }
    case Kind::Type: {
      auto* edit = dynamic_cast<TEdit*>(control);
      if (!edit) return refuse("kein Eingabefeld");
      // Typing changes the text without sending the owner a command from here.
      if (!edit->Type(action.text)) return refuse("schreibgeschützt");
      return;
    }
    case Kind::Ok:
    case Kind::Cancel:
    case Kind::Menu:
    case Kind::Resize:
    case Kind::Close:
      return;
  }
}

void TDialog::Record(int result) {
  TDialogRecord record;
  int focus = 0;
  // Going by the template gives the journal a fixed order that does not depend on which controls
  // the class constructed itself. Hidden controls are left out.
  for (const TControlTemplate& control : template_.controls) {
    TWindow* window = ChildWithId(control.id);
    if (window && window->IsWindowVisible()) window->Describe(record);
    if (window && window->HasFocus()) focus = control.id;
  }
  DescribeMore(record);
  kvi::JournalEntry entry;
  entry.kind = kvi::JournalEntry::Kind::Dialog;
  entry.caption = GetWindowText();
  entry.answer = result;
  entry.details = std::move(record.lines);
  if (!record.buttons.empty()) {
    std::string buttons = "Knöpfe:";
    // Each label is followed by a comma and the last comma is taken off below: "116 A," and "1 B,"
    // become "116 A, 1 B".
    for (const std::string& button : record.buttons) buttons += " " + button + ",";
    buttons.pop_back();
    entry.details.push_back(buttons);
  }
  // 0 means that no control of the template has the focus, and the line is left out.
  if (focus) entry.details.push_back("Fokus: " + std::to_string(focus));
  kvi::Journal::Instance().Record(std::move(entry));
}
