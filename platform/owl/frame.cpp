/*
 * Runs frame windows and their menus without a screen. Queued user actions are taken one at a
 * time, given to the newest open frame and turned into a menu choice or a window message, which
 * Find answers with a call to run. Before a menu command is sent, the popups above it refresh
 * their items' states, so the outcome does not rest on the template alone. Registries of menus and
 * frame objects, kept in step by constructors and destructors, serve to check raw handles and find
 * the active frame.
 */
#include "owl/frame.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "owl/actions.h"

namespace {

std::unordered_set<TMenu*>& LiveMenus() {
  static std::unordered_set<TMenu*> menus;
  return menus;
}

// The frames in the order they were created, while the objects exist.
std::vector<TFrameWindow*>& Frames() {
  static std::vector<TFrameWindow*> frames;
  return frames;
}

using Item = TMenuItemTemplate;

// Searches depth first, so the first match in menu order wins when a number occurs twice. The
// return type follows the constness of the list, which lets both Item overloads share this.
template <class Items>
auto FindItem(Items& items, int id) -> decltype(&items[0]) {
  for (auto& item : items) {
    if (item.kind == Item::Kind::Command && item.id == id) return &item;
    if (item.kind == Item::Kind::Popup)
      if (auto* found = FindItem(item.items, id)) return found;
  }
  return nullptr;
}

// A popup is pushed before its items are searched and popped when they lack the command, so on
// success the path holds just the enclosing popups, outermost first.
bool PathTo(const std::vector<Item>& items, int id, std::vector<const Item*>& path) {
  for (const Item& item : items) {
    if (item.kind == Item::Kind::Command && item.id == id) return true;
    if (item.kind != Item::Kind::Popup) continue;
    path.push_back(&item);
    if (PathTo(item.items, id, path)) return true;
    path.pop_back();
  }
  return false;
}

void DescribeItems(const std::vector<Item>& items, int level, std::vector<std::string>& lines) {
  const std::string indent(2 * level, ' ');
  for (const Item& item : items) {
    switch (item.kind) {
      case Item::Kind::Separator:
        lines.push_back(indent + "-");
        break;
      case Item::Kind::Popup:
        lines.push_back(indent + item.text);
        DescribeItems(item.items, level + 1, lines);
        break;
      case Item::Kind::Command:
        lines.push_back(indent + std::to_string(item.id) + " " + item.text +
                        (item.state & kMenuGrayed ? " [grau]" : "") +
                        (item.state & kMenuChecked ? " [Haken]" : ""));
        break;
    }
  }
}

}  // namespace

TMenu::TMenu(const TMenuTemplate& menu) : id_(menu.id), items_(menu.items) {
  LiveMenus().insert(this);
}

TMenu::~TMenu() {
  LiveMenus().erase(this);
}

// The handle is looked up as an address before it is followed, so one whose menu has been
// destroyed is not dereferenced here.
TMenu* TMenu::FromHandle(HMENU menu) {
  auto* found = reinterpret_cast<TMenu*>(menu);
  return LiveMenus().count(found) ? found : nullptr;
}

TMenuItemTemplate* TMenu::Item(int id) {
  return FindItem(items_, id);
}

const TMenuItemTemplate* TMenu::Item(int id) const {
  return FindItem(items_, id);
}

int TMenu::GetMenuState(int id) const {
  const TMenuItemTemplate* item = Item(id);
  return item ? static_cast<int>(item->state) : -1;
}

int TMenu::CheckMenuItem(int id, unsigned check) {
  TMenuItemTemplate* item = Item(id);
  if (!item) return -1;
  int before = static_cast<int>(item->state);
  // The check bit is cleared and then set from the argument, so a grayed item stays grayed when
  // its mark changes.
  item->state = (item->state & ~kMenuChecked) | (check & MF_CHECKED ? kMenuChecked : 0u);
  return before;
}

int TMenu::EnableMenuItem(int id, unsigned enable) {
  TMenuItemTemplate* item = Item(id);
  if (!item) return -1;
  int before = static_cast<int>(item->state);
  item->state = (item->state & ~kMenuGrayed) | (enable & MF_GRAYED ? kMenuGrayed : 0u);
  return before;
}

std::vector<const TMenuItemTemplate*> TMenu::PopupsOf(int id) const {
  std::vector<const TMenuItemTemplate*> path;
  if (!PathTo(items_, id, path)) path.clear();
  return path;
}

std::vector<std::string> TMenu::Describe() const {
  std::vector<std::string> lines;
  DescribeItems(items_, 0, lines);
  return lines;
}

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow*, bool, TModule* module)
    : TWindow(parent, title), module_(module) {
  // TWindow is a virtual base, so a derived class constructs it and the initializer above is
  // skipped; Init passes parent and title on in either case.
  Init(parent, title);
  ShowWindow(SW_HIDE);  // a window is hidden until it is shown
  Frames().push_back(this);
}

TFrameWindow::~TFrameWindow() {
  std::erase(Frames(), this);
}

// created_ is set before SetupWindow, so the window already counts as open in there. It stays set
// after Destroy, so a destroyed frame can not be created again.
bool TFrameWindow::Create() {
  if (created_) return false;
  created_ = true;
  SetupWindow();
  return true;
}

// Does nothing before Create or on a second call. The object stays in Frames(), where Active
// passes over it, so a handler can close its own frame while its action is still being carried
// out.
void TFrameWindow::Destroy(int) {
  if (!created_ || destroyed_) return;
  destroyed_ = true;
  ShowWindow(SW_HIDE);
}

bool TFrameWindow::AssignMenu(int menuResId) {
  const TMenuTemplate* found = module_ ? module_->FindMenu(menuResId) : nullptr;
  if (!found) return false;
  // The copy keeps state changes out of the module's template. An earlier menu is destroyed here,
  // but kept when the lookup above fails.
  menu_ = std::make_unique<TMenu>(*found);
  return true;
}

void TFrameWindow::EvCommandEnable(TCommandEnabler& commandEnabler) {
  if (commandEnabler.GetHandled()) return;
  TEventInfo info;
  info.Msg = WM_COMMAND;
  info.Id = commandEnabler.GetId();
  // Find looks the handler up and leaves info.Call unrun, so asking for a state does not carry out
  // the command.
  commandEnabler.Enable(Find(info));
}

void TFrameWindow::EvSize(unsigned, TSize& size) {
  size_ = size;
}

bool TFrameWindow::Find(TEventInfo& info) {
  if (info.Msg == WM_SIZE) {
    info.Call = [this, w = info.WParam, l = info.LParam] {
      // The low word is the width and the next one the height: 39322400 is 600 * 65536 + 800,
      // which gives 800 x 600.
      TSize size{static_cast<int>(l & 0xFFFF), static_cast<int>((l >> 16) & 0xFFFF)};
      EvSize(w, size);
      return 0L;
    };
    return true;
  }
  if (info.Msg == WM_CLOSE) {
    info.Call = [this] {
      Destroy();
      return 0L;
    };
    return true;
  }
  return false;
}

// Commands of a nested popup are left out, since that popup gets its own call when it opens. An
// item whose enabler nobody decided keeps its state.
void TFrameWindow::AskCommandStates(const TMenuItemTemplate& popup) {
  for (const TMenuItemTemplate& item : popup.items) {
    if (item.kind != TMenuItemTemplate::Kind::Command) continue;
    TCommandEnabler enabler(item.id);
    EvCommandEnable(enabler);
    if (menu_ && enabler.GetHandled())
      menu_->EnableMenuItem(item.id, enabler.IsEnabled() ? MF_ENABLED : MF_GRAYED);
  }
}

bool TFrameWindow::ChooseMenuCommand(int id) {
  const std::string action = "Menü " + std::to_string(id);
  std::vector<const TMenuItemTemplate*> popups;
  if (menu_) popups = menu_->PopupsOf(id);
  if (popups.empty()) {
    kvi::NoteDialog(action + " nicht möglich: kein solcher Menüpunkt");
    return false;
  }
  // This must come before the test below: a command the template shows as enabled may be grayed by
  // now, and the other way round.
  for (const TMenuItemTemplate* popup : popups) AskCommandStates(*popup);
  if (menu_->GetMenuState(id) & static_cast<int>(MF_GRAYED)) {
    kvi::NoteDialog(action + " nicht möglich: gesperrt");
    return false;
  }
  HandleMessage(WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF), 0);
  return true;
}

bool TFrameWindow::Perform(const kvi::UserAction& action) {
  using Kind = kvi::UserAction::Kind;
  if (!IsWindow() || !IsWindowEnabled()) {
    kvi::NoteDialog(action.Describe() +
                    " nicht möglich: " + (IsWindow() ? "Fenster gesperrt" : "kein Fenster offen"));
    return false;
  }
  switch (action.kind) {
    case Kind::Menu:
      return ChooseMenuCommand(action.control);
    case Kind::Resize: {
      LPARAM size = static_cast<LPARAM>((action.width & 0xFFFF) | ((action.height & 0xFFFF) << 16));
      HandleMessage(WM_SIZE, SIZE_RESTORED, size);
      return true;
    }
    case Kind::Close:
      HandleMessage(WM_CLOSE);
      return true;
    default:
      kvi::NoteDialog(action.Describe() + " nicht möglich: kein Dialog offen");
      return false;
  }
}

TFrameWindow* TFrameWindow::Active() {
  auto& frames = Frames();
  for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    if ((*it)->IsWindow()) return *it;
  return nullptr;
}

namespace kvi {

int DeliverFrameActions() {
  int delivered = 0;
  while (std::optional<UserAction> action = UserActions::Instance().Next()) {
    // Looked up anew for each action, because the one before may have closed this frame or opened
    // another.
    TFrameWindow* frame = TFrameWindow::Active();
    if (!frame) {
      kvi::NoteDialog(action->Describe() + " nicht möglich: kein Fenster offen");
      continue;
    }
    if (frame->Perform(*action)) ++delivered;
  }
  return delivered;
}

}  // namespace kvi

namespace {

// ShowWindow and IsWindow on the system's own windows, reached through winapi's calls.
BOOL ShowOwnWindow(HWND window, int command) {
  TWindow* w = TWindow::FromHandle(window);
  if (!w) return 0;
  BOOL before = w->IsWindowVisible();
  w->ShowWindow(command);
  return before;
}

BOOL OwnWindowExists(HWND window) {
  TWindow* w = TWindow::FromHandle(window);
  if (!w) return 0;
  auto* frame = dynamic_cast<TFrameWindow*>(w);
  // A frame object outlives its window, so it is asked; another kind of window exists as long as
  // its handle is known.
  return !frame || frame->IsWindow();
}

// The initializer runs for its effect during static initialization: it hands winapi the two
// functions above.
const bool kOwnWindowCalls = [] {
  kvi::SetOwnWindowCalls({&ShowOwnWindow, &OwnWindowExists});
  return true;
}();

}  // namespace

extern "C" {

HMENU GetMenu(HWND window) {
  auto* frame = dynamic_cast<TFrameWindow*>(TWindow::FromHandle(window));
  return frame && frame->GetMenu() ? frame->GetMenu()->GetHandle() : nullptr;
}

DWORD CheckMenuItem(HMENU menu, unsigned id, unsigned check) {
  TMenu* m = TMenu::FromHandle(menu);
  int before = m ? m->CheckMenuItem(static_cast<int>(id), check) : -1;
  // The result is cut down to the check mark, so a grayed item without one gives 0.
  return before < 0 ? static_cast<DWORD>(-1) : static_cast<DWORD>(before & MF_CHECKED);
}

BOOL EnableMenuItem(HMENU menu, unsigned id, unsigned enable) {
  TMenu* m = TMenu::FromHandle(menu);
  int before = m ? m->EnableMenuItem(static_cast<int>(id), enable) : -1;
  return before < 0 ? -1 : static_cast<BOOL>(before & MF_GRAYED);
}

unsigned GetMenuState(HMENU menu, unsigned id, unsigned) {
  TMenu* m = TMenu::FromHandle(menu);
  int state = m ? m->GetMenuState(static_cast<int>(id)) : -1;
  return static_cast<unsigned>(state);
}

}  // extern "C"
