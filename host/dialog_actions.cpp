// dialog ACTION ...: queues what the user does in the next dialogs that a call opens.
//   dialog click 116           clicks a button or check box
//   dialog choose 103 "text"   chooses an entry of a drop-down combo box
//   dialog select 108 0 [2 ...] selects list rows
//   dialog type 104 "10.000"   types into an edit or number field
//   dialog tick 129 | untick 129
//   dialog doubleclick 101 2   double-clicks a list row
//   dialog tab 102 1           clicks a tab of a tab control (tabs counted from 0)
//   dialog expand 101 "A/B"    opens a node of a tree (its captions from the top, "/" between)
//   dialog node 101 "A/B"      clicks a node of a tree
//   dialog nodedoubleclick 101 "A/B"   double-clicks a node of a tree
//   dialog ok | cancel         Enter or Escape
//   dialog menu 24605          chooses a command in the menu of the open frame window
//   dialog size 800 600        gives the frame window a new client size
//   dialog close               closes the frame window
// The frame actions are carried out by the statement "messages", as the host's message loop.
// A dialog with no action left closes with Cancel; every closing dialog is printed with what it
// showed.
#include <cstdlib>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "owl/actions.h"

namespace kvi::host {

namespace {

bool ControlNumber(const std::string& word, int& number) {
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end || value < 0 || value > 0xFFFF) return false;
  number = static_cast<int>(value);
  return true;
}

}  // namespace

bool Scenario::Dialog(const Statement& s) {
  if (!Need(s, 2)) return false;
  const std::string& verb = s.words[1];
  if (verb == "ok" || verb == "cancel" || verb == "close") {
    UserActions::Instance().Queue(verb == "ok"       ? PressOk()
                                  : verb == "cancel" ? PressCancel()
                                                     : kvi::CloseFrame());
    return true;
  }
  int control = 0;
  if (!Need(s, 3)) return false;
  if (!ControlNumber(s.words[2], control)) return Fail("kein Steuerelement: ", s.words[2]);
  if (verb == "menu") {
    UserActions::Instance().Queue(kvi::ChooseMenu(control));
    return true;
  }
  if (verb == "size") {
    int height = 0;
    if (!Need(s, 4)) return false;
    if (!ControlNumber(s.words[3], height)) return Fail("keine Höhe: ", s.words[3]);
    UserActions::Instance().Queue(kvi::Resize(control, height));
    return true;
  }
  if (verb == "click" || verb == "tick" || verb == "untick") {
    UserActions::Instance().Queue(verb == "click" ? kvi::Click(control)
                                                  : kvi::Tick(control, verb == "tick"));
    return true;
  }
  if (verb == "expand" || verb == "node" || verb == "nodedoubleclick") {
    if (!Need(s, 4)) return false;
    std::string path = FromUtf8(s.words[3]);
    UserActions::Instance().Queue(verb == "expand" ? kvi::ExpandNode(control, std::move(path))
                                  : verb == "node"
                                      ? kvi::SelectNode(control, std::move(path))
                                      : kvi::DoubleClickNode(control, std::move(path)));
    return true;
  }
  if (verb == "choose" || verb == "type") {
    if (!Need(s, 4)) return false;
    std::string text = FromUtf8(s.words[3]);
    UserActions::Instance().Queue(verb == "choose" ? kvi::Choose(control, text)
                                                   : kvi::Type(control, text));
    return true;
  }
  if (verb == "doubleclick" || verb == "tab") {
    if (!Need(s, 4)) return false;
    int index = 0;
    if (!ControlNumber(s.words[3], index)) return Fail("keine Zeile: ", s.words[3]);
    UserActions::Instance().Queue(verb == "tab" ? kvi::ChooseTab(control, index)
                                                : kvi::DoubleClick(control, index));
    return true;
  }
  if (verb == "select") {
    if (!Need(s, 4)) return false;
    std::vector<int> rows;
    for (std::size_t i = 3; i < s.words.size(); ++i) {
      int row = 0;
      if (!ControlNumber(s.words[i], row)) return Fail("keine Zeile: ", s.words[i]);
      rows.push_back(row);
    }
    UserActions::Instance().Queue(kvi::Select(control, std::move(rows)));
    return true;
  }
  return Fail("unbekannte Dialogaktion ", verb);
}

}  // namespace kvi::host
