// Scripted user actions: what a user does in the dialogs that the libraries open. Tests and host
// scenarios queue the actions before the call that opens a dialog; a running dialog takes them
// in order, a dialog opened inside another takes the next ones from the same queue, and a dialog
// that finds no action left closes with Cancel, so that no run can wait for a user.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvi {

struct UserAction {
  enum class Kind {
    Click,        // clicks a button or check box
    Choose,       // chooses the entry with that text in a drop-down combo box
    Select,       // selects list rows (several on a list that allows it)
    Type,         // types a text into an edit or number field, replacing what it held
    Tick,         // ticks (`on`) or clears a check box
    Ok,           // Enter: the OK command
    Cancel,       // Escape: the Cancel command
    DoubleClick,  // double-clicks a list row (the first of `rows`)
    Tab,          // clicks the tab of a tab control (index the first of `rows`)
    // What a user does in a frame window (owl/frame.h).
    Menu,    // opens the menu and chooses the command `control`
    Resize,  // gives the window the client size `width` x `height`
    Close,   // closes the window
    // What a user does to a node of a tree window (the node's path of captions in `text`).
    ExpandNode,       // opens the node
    SelectNode,       // clicks the node
    DoubleClickNode,  // double-clicks the node
  };
  Kind kind = Kind::Ok;
  int control = 0;
  std::string text;
  std::vector<int> rows;
  bool on = true;
  int width = 0;
  int height = 0;

  bool IsFrameAction() const {
    return kind == Kind::Menu || kind == Kind::Resize || kind == Kind::Close;
  }
  // The action in words, as the journal names it ("Klick auf 116").
  std::string Describe() const;
};

UserAction Click(int control);
UserAction Choose(int control, std::string entry);
UserAction Select(int control, std::vector<int> rows);
UserAction Type(int control, std::string text);
UserAction Tick(int control, bool on = true);
UserAction PressOk();
UserAction PressCancel();
UserAction ChooseMenu(int command);
UserAction Resize(int width, int height);
UserAction CloseFrame();
UserAction DoubleClick(int control, int row);
UserAction ChooseTab(int control, int index);
UserAction ExpandNode(int control, std::string path);
UserAction SelectNode(int control, std::string path);
UserAction DoubleClickNode(int control, std::string path);

// A note on the dialogs in the journal: what a user's action could not do, a dialog that could
// not open.
void NoteDialog(const std::string& text);

class UserActions {
 public:
  static UserActions& Instance();

  void Queue(UserAction action) { actions_.push_back(std::move(action)); }
  // The next action, or none when the script is used up.
  std::optional<UserAction> Next();
  std::size_t Pending() const { return actions_.size(); }
  void Clear() { actions_.clear(); }
  // The actions still queued, and the queue set to them again (the host's check of every call).
  const std::deque<UserAction>& Queued() const { return actions_; }
  void SetQueued(std::deque<UserAction> actions) { actions_ = std::move(actions); }

 private:
  std::deque<UserAction> actions_;
};

}  // namespace kvi
