// Top-level frame windows with their menu bar, without drawing. A frame window keeps its title,
// style (normal, minimized, maximized), shown state, client size and menu (items with check
// marks and grayed state, loaded from a menu template of its library's module), and dispatches
// menu commands and window messages through its response table.
//
// A frame stays open after the call that created it returns: the host's message loop
// (DeliverFrameActions) hands it the scripted user actions (owl/actions.h) one by one, as a user
// would choose a menu command, resize or close the window. Choosing a command opens the popups
// that lead to it first, and each opening asks the window for the state of the popup's commands
// (EvCommandEnable); a grayed command can not be chosen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "owl/owl.h"
#include "winapi/desktop.h"

struct HMENU__;
using HMENU = HMENU__*;

// Window styles, show commands, menu flags and sizing kinds, with the values Windows gives them.
constexpr unsigned WS_MAXIMIZE = 0x01000000;
constexpr unsigned WS_MINIMIZE = 0x20000000;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr unsigned MF_BYCOMMAND = 0x0;
constexpr unsigned MF_ENABLED = 0x0;
constexpr unsigned MF_GRAYED = 0x1;
constexpr unsigned MF_UNCHECKED = 0x0;
constexpr unsigned MF_CHECKED = 0x8;
constexpr unsigned SIZE_RESTORED = 0;

// The menu bar of a frame window, a copy of its template whose item states change.
class TMenu {
 public:
  explicit TMenu(const TMenuTemplate& menu);
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;
  ~TMenu();

  HMENU GetHandle() { return reinterpret_cast<HMENU>(this); }
  static TMenu* FromHandle(HMENU menu);  // null for a handle of no menu
  int GetId() const { return id_; }

  // The state of command `id` (MF_GRAYED, MF_CHECKED), -1 when the menu has no such command.
  int GetMenuState(int id) const;
  // Sets or clears the check mark (MF_CHECKED) or the grayed state (MF_GRAYED) of command `id`;
  // returns its state before, -1 when the menu has no such command.
  int CheckMenuItem(int id, unsigned check);
  int EnableMenuItem(int id, unsigned enable);

  // The popups that lead to command `id`, the outermost first; empty when there is none.
  std::vector<const TMenuItemTemplate*> PopupsOf(int id) const;
  const std::vector<TMenuItemTemplate>& Items() const { return items_; }
  // One line an item, indented by its popup level: the text, the command number, "[grau]" and
  // "[Haken]" for its state.
  std::vector<std::string> Describe() const;

 private:
  TMenuItemTemplate* Item(int id);
  const TMenuItemTemplate* Item(int id) const;

  int id_ = 0;
  std::vector<TMenuItemTemplate> items_;
};

// What a window answers when it is asked whether a command can be chosen now.
class TCommandEnabler {
 public:
  explicit TCommandEnabler(int id) : id_(id) {}
  int GetId() const { return id_; }
  // Decides the command's state; the frame's default rule then leaves it alone.
  void Enable(bool enable = true) {
    enabled_ = enable;
    handled_ = true;
  }
  bool GetHandled() const { return handled_; }
  bool IsEnabled() const { return enabled_; }

 private:
  int id_;
  bool enabled_ = false;
  bool handled_ = false;
};

// The attributes a window is created with.
struct TWindowAttr {
  unsigned Style = 0;  // WS_MINIMIZE, WS_MAXIMIZE
};

class TFrameWindow : public virtual TWindow {
 public:
  // `clientWnd` and `shrinkToClient` are taken and not modelled (nothing is drawn).
  TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
               bool shrinkToClient = false, TModule* module = nullptr);
  ~TFrameWindow() override;

  TWindowAttr Attr;
  TModule* GetModule() const { return module_; }

  // Creates the window once: it is hidden until shown, and SetupWindow runs. False when the
  // window has been created before.
  virtual bool Create();
  virtual void SetupWindow() {}
  // Destroys the window: it leaves the screen and takes no more actions. The object stays.
  void Destroy(int retVal = 0);
  // Created and not destroyed.
  bool IsWindow() const { return created_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }

  // Gives the window menu `menuResId` of its module; false when the module has none.
  bool AssignMenu(int menuResId);
  TMenu* GetMenu() const { return menu_.get(); }

  // The frame's default rule: a command that nobody decided is enabled when the response table
  // has a handler for it.
  virtual void EvCommandEnable(TCommandEnabler& commandEnabler);
  // The frame's default sizing: keeps the new size of the client area.
  void EvSize(unsigned sizeType, TSize& size);
  const TSize& ClientSize() const { return size_; }

  // What the frame handles itself when its class does not: WM_SIZE (EvSize) and WM_CLOSE (the
  // window is destroyed).
  bool Find(TEventInfo& info) override;

  // The user chooses command `id` in the menu: the popups that lead to it are opened (each asks
  // EvCommandEnable for the state of its commands), and an enabled command is sent as WM_COMMAND.
  // False, with a note in the journal, when the menu has no such command or it is grayed.
  bool ChooseMenuCommand(int id);
  // Carries out a frame action (menu command, resize, close); false when it could not be done.
  bool Perform(const kvi::UserAction& action);

  // The frame window created last that is still open, or null.
  static TFrameWindow* Active();

 private:
  void AskCommandStates(const TMenuItemTemplate& popup);

  TModule* module_ = nullptr;
  std::unique_ptr<TMenu> menu_;
  TSize size_;
  bool created_ = false;
  bool destroyed_ = false;
};

namespace kvi {
// The host's message loop: gives the queued user actions, in order, to the active frame window
// (a command may open dialogs that take the next ones). An action that no open frame can take
// is noted in the journal and dropped. Returns the number of actions delivered.
int DeliverFrameActions();
}  // namespace kvi

extern "C" {
// The menu of a frame window, or null.
HMENU GetMenu(HWND window);
// As TMenu::CheckMenuItem, TMenu::EnableMenuItem and TMenu::GetMenuState (only MF_BYCOMMAND).
DWORD CheckMenuItem(HMENU menu, unsigned id, unsigned check);
BOOL EnableMenuItem(HMENU menu, unsigned id, unsigned enable);
unsigned GetMenuState(HMENU menu, unsigned id, unsigned flags);
}
