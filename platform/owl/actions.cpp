/*
 * Builds the scripted user actions, puts them into words for the journal and hands them out one at
 * a time. The free functions fill the one UserAction structure, each using just the members its
 * kind needs; a test queues the results and a running dialog takes them with Next. There is a
 * single queue for the whole process, so nested dialogs continue the same script and leftovers
 * reach the next dialog unless the queue is cleared.
 */
#include "owl/actions.h"

#include "winapi/journal.h"

namespace kvi {

std::string UserAction::Describe() const {
  std::string id = std::to_string(control);
  switch (kind) {
    case Kind::Click:
      return "Klick auf " + id;
    case Kind::Choose:
      return "Auswahl \"" + text + "\" in " + id;
    case Kind::Select: {
      std::string list;
      // Each row brings its own leading blank: rows 2 and 0 of list 108 give "Zeilen 2 0 in 108".
      for (int row : rows) list += " " + std::to_string(row);
      return "Zeilen" + list + " in " + id;
    }
    case Kind::Type:
      return "Eingabe \"" + text + "\" in " + id;
    case Kind::Tick:
      return std::string(on ? "Häkchen in " : "Häkchen weg in ") + id;
    case Kind::DoubleClick:
      // An action without rows is described with row -1, since front() on an empty vector is
      // undefined.
      return "Doppelklick auf Zeile " + std::to_string(rows.empty() ? -1 : rows.front()) + " in " +
             id;
    case Kind::Tab:
      return "Reiter " + std::to_string(rows.empty() ? -1 : rows.front()) + " in " + id;
    case Kind::ExpandNode:
      return "Aufklappen \"" + text + "\" in " + id;
    case Kind::SelectNode:
      return "Knoten \"" + text + "\" in " + id;
    case Kind::DoubleClickNode:
      return "Doppelklick auf Knoten \"" + text + "\" in " + id;
    case Kind::Ok:
      return "OK";
    case Kind::Cancel:
      return "Abbrechen";
    case Kind::Menu:
      return "Menü " + id;
    case Kind::Resize:
      return "Größe " + std::to_string(width) + " x " + std::to_string(height);
    case Kind::Close:
      return "Fenster schließen";
  }
  return "";
}

UserAction Click(int control) {
  // The values follow the member order of UserAction, so a member inserted there shifts every one
  // of these initializers. Width and height keep their default 0.
  return {UserAction::Kind::Click, control, "", {}, true};
}

UserAction Choose(int control, std::string entry) {
  return {UserAction::Kind::Choose, control, std::move(entry), {}, true};
}

UserAction Select(int control, std::vector<int> rows) {
  return {UserAction::Kind::Select, control, "", std::move(rows), true};
}

UserAction Type(int control, std::string text) {
  return {UserAction::Kind::Type, control, std::move(text), {}, true};
}

UserAction Tick(int control, bool on) {
  return {UserAction::Kind::Tick, control, "", {}, on};
}

UserAction PressOk() {
  return {UserAction::Kind::Ok, 0, "", {}, true};
}

UserAction PressCancel() {
  return {UserAction::Kind::Cancel, 0, "", {}, true};
}

UserAction ChooseMenu(int command) {
  // A menu command travels in `control`; Describe and the frame read it from there.
  return {UserAction::Kind::Menu, command, "", {}, true};
}

UserAction Resize(int width, int height) {
  return {UserAction::Kind::Resize, 0, "", {}, true, width, height};
}

UserAction CloseFrame() {
  return {UserAction::Kind::Close, 0, "", {}, true};
}

UserAction DoubleClick(int control, int row) {
  return {UserAction::Kind::DoubleClick, control, "", {row}, true};
}

UserAction ChooseTab(int control, int index) {
  return {UserAction::Kind::Tab, control, "", {index}, true};
}

UserAction ExpandNode(int control, std::string path) {
  return {UserAction::Kind::ExpandNode, control, std::move(path), {}, true};
}

UserAction SelectNode(int control, std::string path) {
  return {UserAction::Kind::SelectNode, control, std::move(path), {}, true};
}

UserAction DoubleClickNode(int control, std::string path) {
  return {UserAction::Kind::DoubleClickNode, control, std::move(path), {}, true};
}

void NoteDialog(const std::string& text) {
  JournalEntry entry;
  entry.kind = JournalEntry::Kind::Dialog;
  entry.text = text;
  Journal::Instance().Record(std::move(entry));
}

UserActions& UserActions::Instance() {
  // Created on first use, so it is ready even for a caller that runs during static initialization.
  static UserActions actions;
  return actions;
}

std::optional<UserAction> UserActions::Next() {
  if (actions_.empty()) return std::nullopt;
  // The action leaves the queue before it is carried out, so a dialog opened by it starts with the
  // one after it.
  UserAction action = std::move(actions_.front());
  actions_.pop_front();
  return action;
}

}  // namespace kvi
