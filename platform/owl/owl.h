// Windows, dialogs and the list and combo boxes of list fields, as the system's functions use
// them. Nothing is drawn: a window keeps its text, state and children so that tests and the
// host stand-in can read what a call changed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "owl/module.h"
#include "winapi/winapi.h"

// Window messages and notification codes that dialogs and frame windows handle.
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_SPOOLERSTATUS = 0x002A;  // lParam: the jobs left in the spooler
constexpr unsigned WM_INITDIALOG = 0x0110;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_NOTIFY = 0x004E;  // a control tells its parent what happened to it
constexpr int BN_CLICKED = 0;           // a button was clicked
constexpr int CBN_SELCHANGE = 1;        // the selection of a combo box changed
constexpr int LBN_SELCHANGE = 1;        // the user changed the selection of a list box
constexpr int TCN_SELCHANGE = -551;     // WM_NOTIFY: the selected tab changed
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// The size of a window's client area.
struct TSize {
  int cx = 0;
  int cy = 0;
};

// What a window is told: a command of one of its controls (WM_COMMAND with the control's
// identifier and notification code) or another message with its two parameters.
struct TEventInfo {
  unsigned Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  int Id = 0;                  // WM_COMMAND, WM_NOTIFY: the control
  int NotifyCode = 0;          // WM_COMMAND, WM_NOTIFY: BN_CLICKED, TCN_SELCHANGE, ...
  std::function<long()> Call;  // set by Find: the handler, bound to its window
};

class TEventHandler {
 public:
  virtual ~TEventHandler() = default;
  // The response-table look-up: true when the window handles the event, and `Call` is set.
  virtual bool Find(TEventInfo& info) { return false; }
};

// What a closing dialog records of its visible controls in the user-interface journal.
struct TDialogRecord {
  std::vector<std::string> lines;    // texts, lists, edits, combo boxes
  std::vector<std::string> buttons;  // the visible buttons, in one line
};

class TWindow;
class TListBox;

// A change of a list's lines or selection, as the journal of a guarded call keeps it, so that it
// can be taken back exactly (TListBox::TakeBack): what a line that came or went held and where it
// stood, the selection before a change of it, or the whole old content of a list that was
// cleared or put back. Each costs what its change costs; nothing of the rest of the list is
// copied.
struct TListChange {
  enum class Kind {
    Inserted,   // line `index` came
    Deleted,    // line `index` went: its `text`, and whether it was the `caret` line and selected
    Replaced,   // the whole list changed (cleared): its old lines and selection in `old*`
    Selection,  // the caret and some lines' selection changed: `oldCaret`, `marks`
  };
  Kind kind = Kind::Inserted;
  int index = -1;
  std::string text;
  bool caret = false;
  bool selected = false;
  int oldCaret = -1;
  std::vector<std::pair<int, bool>> marks;  // Selection: a line and whether it was selected
  std::vector<std::string> oldItems;        // Replaced
  std::set<int> oldSelected;                // Replaced
};

// The journal of the guarded call that runs now (platform/maskwin3/mask_journal.h keeps it): a
// window that it keeps (a mask, the control of a mask field: SetJournaled) tells it before its
// text, enabled state or visibility changes, and a list tells it of each change of its lines and
// selection. Null while no call runs; a window the journal does not keep tells nothing.
class TChangeJournal {
 public:
  virtual ~TChangeJournal() = default;
  virtual void BeforeState(TWindow& window) = 0;
  virtual void ListChanged(TListBox& list, TListChange&& change) = 0;
};
TChangeJournal*& RunningJournal();

class TWindow : public TEventHandler {
 public:
  explicit TWindow(TWindow* parent = nullptr, const char* title = nullptr);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // The window that owns this one (the mask that opened an entry mask, the dialog of a
  // control); null once that window is gone.
  TWindow* Parent;
  HWND GetHandle() const { return HWindow; }
  static TWindow* FromHandle(HWND handle);  // null for a handle of no live window

  // The control identifier within the parent dialog (0 for a window that is no control).
  int GetId() const { return id_; }

  // Whether the journal of a running call keeps this window's state (a mask and the controls of
  // its fields are kept; the controls of a library's dialogs are not), and what the journal knows
  // it by (the mask, or the field whose control this is).
  enum class Journaled : unsigned char { No, Mask, Field };
  void SetJournaled(Journaled kind, void* owner) {
    journaled_ = kind;
    journalOwner_ = owner;
  }
  Journaled JournalKind() const { return journaled_; }
  void* JournalOwner() const { return journalOwner_; }
  bool IsJournaled() const { return journaled_ != Journaled::No; }
  // The number of the call whose journal last kept this window's state (the journal's own mark).
  unsigned& JournalMark() { return journalMark_; }
  // The child window with that identifier, or null.
  TWindow* ChildWithId(int id) const;
  const std::vector<TWindow*>& Children() const { return children_; }

  void SetWindowText(const char* text);
  const std::string& GetWindowText() const { return text_; }
  // The text cut to size - 1 characters and closed with a NUL; the number of characters copied.
  int GetWindowText(char* buffer, int size) const;
  int GetWindowTextLength() const { return static_cast<int>(text_.size()); }
  void SetCaption(const char* text) { SetWindowText(text); }

  void EnableWindow(bool enable) {
    if (enable != enabled_) BeforeChange();
    enabled_ = enable;
  }
  bool IsWindowEnabled() const { return enabled_; }
  void ShowWindow(int show) {
    if ((show != SW_HIDE) != visible_) BeforeChange();
    visible_ = show != SW_HIDE;
  }
  void Show(int show) { ShowWindow(show); }
  bool IsWindowVisible() const { return visible_; }
  void SetFocus();
  bool HasFocus() const;

  // Sends a message to this window: the handler that Find gives runs at once; 0 when there is
  // none. WM_COMMAND carries the control identifier in the low and the notification code in the
  // high 16 bits of `wParam`.
  long HandleMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  // A command of control `id` with a notification code, as the control sends it.
  long Command(int id, int notifyCode = BN_CLICKED);
  // Posts a message to this window: it waits in the window's queue until the modal run of its
  // dialog delivers it (TDialog::Execute), before the next user action.
  void PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Takes the oldest posted message and sends it (HandleMessage); false when none waits.
  bool DeliverPosted();

  // A notification (WM_NOTIFY) of control `id` with its code and data, as the control sends it.
  long Notify(int id, int notifyCode, LPARAM data = 0);

  // Where the window lies in its parent (dialog units; nothing is drawn).
  void SetWindowPos(HWND after, int x, int y, int width, int height, unsigned flags);
  int PosX() const { return x_; }
  int PosY() const { return y_; }
  int PosWidth() const { return width_; }
  int PosHeight() const { return height_; }

  // Called when the window is destroyed, before the object goes (a dialog's controls and child
  // dialogs when the dialog closes): the place to free what the window set up.
  virtual void CleanupWindow() {}
  // The window and every window below it are destroyed: CleanupWindow for each that exists,
  // the children first. Nothing for a window that does not exist (never created or destroyed).
  void DestroyTree();
  bool WindowExists() const { return exists_; }

  // Takes the state of its control in a dialog template when the dialog is created: the text,
  // shown or hidden, enabled or disabled, and the styles the control knows.
  virtual void CreateFromTemplate(const TControlTemplate& control);
  // Adds what a closing dialog records of this control.
  virtual void Describe(TDialogRecord& record) const {}

  // The selected text range of an edit control (start, end).
  void SetSelection(int start, int end) {
    selStart_ = start;
    selEnd_ = end;
  }
  int SelectionStart() const { return selStart_; }
  int SelectionEnd() const { return selEnd_; }

 protected:
  // Tells the running journal that this window's state is about to change.
  void BeforeChange() {
    if (journaled_ != Journaled::No && RunningJournal()) RunningJournal()->BeforeState(*this);
  }
  // Sets the parent (and the title when one is given) once more: a class on the virtual base
  // TWindow sets its window up this way whatever its derived classes construct.
  void Init(TWindow* parent, const char* title);
  void SetId(int id) { id_ = id; }
  // The window now exists (its dialog was created or runs).
  void MarkCreated();

  HWND HWindow;

 private:
  std::string text_;
  bool enabled_ = true;
  bool visible_ = true;
  int id_ = 0;
  int selStart_ = -1;
  int selEnd_ = -1;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool exists_ = false;
  Journaled journaled_ = Journaled::No;
  void* journalOwner_ = nullptr;
  unsigned journalMark_ = 0;
  std::vector<TWindow*> children_;
  struct Posted {
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Posted> posted_;
};

// A response table: the events a window class handles and its operation for each. The message
// number of a registered message may be written into its entry when the library loads; until
// then (0) the entry matches nothing.
template <class T>
struct TResponseTableEntry {
  unsigned Msg = 0;
  int NotifyCode = 0;
  int Id = 0;
  void (T::*Plain)() = nullptr;
  void (T::*WithId)(int) = nullptr;
  long (T::*Message)(WPARAM, LPARAM) = nullptr;
  void (T::*Sized)(unsigned, TSize&) = nullptr;         // WM_SIZE: kind of sizing, new size
  void (T::*TwoNumbers)(unsigned, unsigned) = nullptr;  // wParam, low 16 bits of lParam
};

// Button `id` clicked: the operation, or the operation with the button's identifier. The
// entries are constant expressions, so that a table is complete before any code of its library
// runs (a start-up routine may write a registered message number into it).
template <class T>
constexpr TResponseTableEntry<T> EvClicked(int id, void (T::*operation)()) {
  return {WM_COMMAND, BN_CLICKED, id, operation, nullptr, nullptr};
}
template <class T>
constexpr TResponseTableEntry<T> EvClickedWithId(int id, void (T::*operation)(int)) {
  return {WM_COMMAND, BN_CLICKED, id, nullptr, operation, nullptr};
}
// The selection of combo box `id` changed (notification 1).
template <class T>
constexpr TResponseTableEntry<T> EvComboSelChange(int id, void (T::*operation)()) {
  return {WM_COMMAND, CBN_SELCHANGE, id, operation, nullptr, nullptr};
}
// A notification (WM_NOTIFY) of control `id` with that code; the operation gets the
// notification's data.
template <class T>
constexpr TResponseTableEntry<T> EvNotify(int id, int code, long (T::*operation)(WPARAM, LPARAM)) {
  return {WM_NOTIFY, code, id, nullptr, nullptr, operation};
}
// A registered message, its two parameters passed on.
template <class T>
constexpr TResponseTableEntry<T> EvRegistered(unsigned message,
                                              long (T::*operation)(WPARAM, LPARAM)) {
  return {message, 0, 0, nullptr, nullptr, operation};
}

// Menu command `id` chosen (a command without notification code).
template <class T>
constexpr TResponseTableEntry<T> EvCommand(int id, void (T::*operation)()) {
  return {WM_COMMAND, 0, id, operation, nullptr, nullptr};
}
// A window message without parameters (WM_CLOSE).
template <class T>
constexpr TResponseTableEntry<T> EvMessage(unsigned message, void (T::*operation)()) {
  return {message, 0, 0, operation, nullptr, nullptr};
}
// WM_SIZE: the kind of sizing and the new size of the client area (low and high 16 bits of
// lParam).
template <class T>
constexpr TResponseTableEntry<T> EvWmSize(void (T::*operation)(unsigned, TSize&)) {
  return {WM_SIZE, 0, 0, nullptr, nullptr, nullptr, operation, nullptr};
}
// WM_SPOOLERSTATUS: the job status and the jobs left in the print spooler.
template <class T>
constexpr TResponseTableEntry<T> EvWmSpoolerStatus(void (T::*operation)(unsigned, unsigned)) {
  return {WM_SPOOLERSTATUS, 0, 0, nullptr, nullptr, nullptr, nullptr, operation};
}

// WM_TIMER: the timer that fired (and 0).
template <class T>
constexpr TResponseTableEntry<T> EvWmTimer(void (T::*operation)(unsigned, unsigned)) {
  return {WM_TIMER, 0, 0, nullptr, nullptr, nullptr, nullptr, operation};
}

// The look-up of a window's own response table, for its Find.
template <class T, std::size_t N>
bool FindResponse(T* window, const TResponseTableEntry<T> (&table)[N], TEventInfo& info) {
  for (const TResponseTableEntry<T>& entry : table) {
    if (entry.Msg == 0 || entry.Msg != info.Msg) continue;
    if ((entry.Msg == WM_COMMAND || entry.Msg == WM_NOTIFY) &&
        (entry.Id != info.Id || entry.NotifyCode != info.NotifyCode))
      continue;
    if (entry.Plain) {
      info.Call = [window, f = entry.Plain] {
        (window->*f)();
        return 0L;
      };
    } else if (entry.WithId) {
      info.Call = [window, f = entry.WithId, id = info.Id] {
        (window->*f)(id);
        return 0L;
      };
    } else if (entry.Message) {
      info.Call = [window, f = entry.Message, w = info.WParam, l = info.LParam] {
        return (window->*f)(w, l);
      };
    } else if (entry.Sized) {
      info.Call = [window, f = entry.Sized, w = info.WParam, l = info.LParam] {
        TSize size{static_cast<int>(l & 0xFFFF), static_cast<int>((l >> 16) & 0xFFFF)};
        (window->*f)(w, size);
        return 0L;
      };
    } else if (entry.TwoNumbers) {
      info.Call = [window, f = entry.TwoNumbers, w = info.WParam, l = info.LParam] {
        (window->*f)(w, static_cast<unsigned>(l & 0xFFFF));
        return 0L;
      };
    } else {
      continue;
    }
    return true;
  }
  return false;
}

// A list of strings, index 0 first. Indexes outside the list never touch memory: a read leaves
// the caller's buffer unchanged and returns -1.
class TListBox : public TWindow {
 public:
  explicit TListBox(TWindow* parent = nullptr, bool multipleSelection = false)
      : TWindow(parent), multiple_(multipleSelection) {}
  // The list `id` of a dialog.
  TListBox(TWindow* parent, int id, bool multipleSelection) : TListBox(parent, multipleSelection) {
    SetId(id);
  }

  int GetCount() const { return static_cast<int>(items_.size()); }
  // Copies line `index` with its NUL into `buffer`; returns its length, or -1 (buffer unchanged).
  int GetString(char* buffer, int index) const;
  int GetStringLen(int index) const;
  // Appends; returns the new line's index.
  int AddString(const char* text);
  // Inserts before `index` (-1 or past the end appends); returns the index, or -1.
  int InsertString(const char* text, int index);
  // Removes line `index`; returns the number of lines left, or -1 for an index outside.
  int DeleteString(int index);
  void ClearList();
  // First line beginning with `text` after `startIndex` (-1 from the start), or -1.
  int FindString(const char* text, int startIndex) const;
  // First line equal to `text` after `startIndex`, or -1.
  int FindExactString(const char* text, int startIndex) const;

  // Single selection: the selected line or -1. On a multiple-selection list the caret line.
  int GetSelIndex() const { return sel_; }
  // The text of the GetSelIndex line, at most `maxChars` characters and a closing zero byte
  // (`buffer` holds maxChars + 1); returns the characters copied, or -1 when no line is
  // selected (buffer unchanged).
  int GetSelString(char* buffer, int maxChars) const;
  int SetSelIndex(int index);
  // Multiple selection.
  int GetSelCount() const;
  int GetSelIndexes(int* indexes, int maxCount) const;
  // Selects or deselects the lines of `indexes`, or every line when `count` is -1 (`indexes`
  // is then not read); returns the number of lines changed, -1 on a single-selection list.
  int SetSelIndexes(const int* indexes, int count, bool select);
  bool IsMultipleSelection() const { return multiple_; }

  const std::vector<std::string>& Items() const { return items_; }

  // Selects no line.
  void ClearSelection();
  // Takes back a change that the list told the journal of (TChangeJournal), the newest first:
  // the list is then as it was before that change. The journal is not told.
  void TakeBack(TListChange&& change);
  // The same on a copy of a list's lines and selection (the journal's check of what a call
  // changed).
  static void TakeBack(std::vector<std::string>& items, int& sel, std::set<int>& selected,
                       TListChange&& change);
  // Sets the caret line and the selected lines as they are given, lines outside the list left out
  // (the journal's putting back of a selection); the journal is not told.
  void PutSelection(int caret, const std::set<int>& selected);
  // What a user does who selects these lines: one line on a single-selection list; on a
  // multiple-selection list the lines replace the selection and the last becomes the caret
  // line. False (nothing changed) when a line is outside the list or a single-selection list is
  // given several.
  virtual bool UserSelect(const std::vector<int>& lines);
  // What a user does who double-clicks a line: it is selected (a list that tells its dialog of
  // double clicks does so afterwards). False when the line is outside the list.
  virtual bool UserDoubleClick(int line);
  // A list in a template in which several rows can be selected becomes a multiple-selection list.
  void CreateFromTemplate(const TControlTemplate& control) override;
  void Describe(TDialogRecord& record) const override;

 private:
  static void ShiftSelection(int& sel, std::set<int>& selected, int index, int delta);
  bool Journaling() const { return IsJournaled() && RunningJournal(); }
  void Tell(TListChange&& change) { RunningJournal()->ListChanged(*this, std::move(change)); }
  // The selection change of the lines in `marks` (and the caret) told before it is made.
  void TellSelection(std::vector<std::pair<int, bool>> marks);

  std::vector<std::string> items_;
  int sel_ = -1;
  std::set<int> selected_;
  bool multiple_ = false;
};

// A combo box: a list and an edit text (the window text). A drop-down list (the combo boxes of
// dialog templates) has no edit text of its own: it shows its selected entry.
class TComboBox : public TListBox {
 public:
  explicit TComboBox(TWindow* parent = nullptr) : TListBox(parent, false) {}
  // The combo box `id` of a dialog.
  TComboBox(TWindow* parent, int id, int textLimit = 0);
  void SetText(const char* text) { SetWindowText(text); }
  // The text shown, cut to size - 1 characters; the number of characters copied.
  int GetText(char* buffer, int size) const;
  std::string Shown() const;
  bool IsDropDownList() const { return dropDownList_; }

  void CreateFromTemplate(const TControlTemplate& control) override;
  void Describe(TDialogRecord& record) const override;

 private:
  bool dropDownList_ = false;
};

// The controls of dialogs. Each is constructed on its dialog with its identifier in the dialog
// template; the template gives its text and state when the dialog is created.

class TStatic : public TWindow {
 public:
  TStatic(TWindow* parent, int id, const char* text = nullptr, int textLimit = 0);
  void SetText(const char* text) { SetWindowText(text); }
  int GetText(char* buffer, int size) const { return GetWindowText(buffer, size); }
  void Describe(TDialogRecord& record) const override;
};

class TButton : public TWindow {
 public:
  TButton(TWindow* parent, int id, const char* text = nullptr);
  bool IsDefault() const { return default_; }
  void CreateFromTemplate(const TControlTemplate& control) override;
  void Describe(TDialogRecord& record) const override;

 protected:
  // How the button is named in a closing dialog's record.
  virtual std::string Label() const;

 private:
  bool default_ = false;
};

constexpr int BF_UNCHECKED = 0;
constexpr int BF_CHECKED = 1;

class TCheckBox : public TButton {
 public:
  TCheckBox(TWindow* parent, int id, const char* text = nullptr);
  int GetCheck() const { return check_; }
  void SetCheck(int state) { check_ = state == BF_CHECKED ? BF_CHECKED : BF_UNCHECKED; }
  void Check() { SetCheck(BF_CHECKED); }
  void Uncheck() { SetCheck(BF_UNCHECKED); }
  void Toggle() { SetCheck(check_ == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }

 protected:
  std::string Label() const override;

 private:
  int check_ = BF_UNCHECKED;
};

// A radio button: a click ticks it and clears the other radio buttons of its dialog (the
// radio buttons of one dialog form one group).
class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id, const char* text = nullptr);
  // Ticks this button and clears its siblings, as a click does.
  void Choose();
};

class TEdit : public TWindow {
 public:
  // `textLimit` 0: no limit.
  TEdit(TWindow* parent, int id, int textLimit = 0);
  void SetText(const char* text) { SetWindowText(text); }
  int GetText(char* buffer, int size) const { return GetWindowText(buffer, size); }
  int GetTextLimit() const { return textLimit_; }
  // EM_LIMITTEXT: what a user types from now on is cut to `limit` characters (0: no limit).
  void LimitText(int limit) { textLimit_ = limit > 0 ? limit : 0; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool IsReadOnly() const { return readOnly_; }

  // What a user types: the text replaces the edit's, cut to the text limit. False (nothing
  // changed) on a read-only edit.
  virtual bool Type(const std::string& text);
  void Describe(TDialogRecord& record) const override;

 private:
  int textLimit_ = 0;
  bool readOnly_ = false;
};

// A tab control: a row of tabs, one selected. A dialog creates it itself (it is in no template);
// what the user does to it (choosing a tab) reaches the parent as TCN_SELCHANGE.
class TTabControl : public TWindow {
 public:
  // At x, y with that size in the parent's window coordinates (its creation attributes).
  TTabControl(TWindow* parent, int id, int x, int y, int width, int height);

  // Appends a tab; its index. The first tab added becomes the selected one.
  int Add(const char* caption);
  int GetCount() const { return static_cast<int>(tabs_.size()); }
  // The selected tab, -1 when there is none.
  int GetSel() const { return sel_; }
  // Selects a tab without telling the parent; -1 for an index outside (nothing changes).
  int SetSel(int index);
  const std::vector<std::string>& Captions() const { return tabs_; }
  // What a user does who clicks a tab: it becomes the selected one and the parent is told
  // (TCN_SELCHANGE), unless it is already selected. False for an index outside.
  bool UserChoose(int index);

  // The creation attributes.
  struct Attributes {
    int X, Y, W, H;
  };
  const Attributes& Attr() const { return attr_; }

  // "Reiter: ...", the selected tab marked with '>'.
  void Describe(TDialogRecord& record) const override;

 private:
  std::vector<std::string> tabs_;
  int sel_ = -1;
  Attributes attr_;
};

// A tree of nodes (the control library's tree window) as a user works with it. A node is named
// by the captions on its path from the top, separated by "/".
class TTreeWindowBase : public TWindow {
 public:
  using TWindow::TWindow;
  enum class NodeAction { Expand, Select, DoubleClick };
  // What a user does to the node of `path`: opens it, clicks it, double-clicks it. False
  // (nothing changed) when no shown node has that path.
  virtual bool UserNode(NodeAction action, const std::string& path) = 0;
};

// A window that hands out the rows of a list: the list sources of the office core library, to
// which a list view is bound by the source's window handle.
class TRowSource {
 public:
  virtual ~TRowSource() = default;
  // The rows in their order, columns separated by TAB.
  virtual std::vector<std::string> ReadRows() = 0;
};

namespace kvi {
struct UserAction;
// A window as the journal names it in the arguments of a call: its title in quotes after
// "Fenster", or "null".
std::string WindowArgument(HWND window);
}  // namespace kvi

// A window with numbered controls. The host's masks are dialogs without a template; the
// dialogs of the libraries are built on a template of their library's module and run modally.
//
// Execute creates the template's controls (a control the dialog's class has constructed with
// that identifier takes the template's text and state; for every other one the dialog makes a
// plain control of the template's kind), calls SetupWindow and then carries out the scripted user
// actions (owl/actions.h) until the dialog is closed; with no action left it closes with Cancel.
// A click, a tick, a chosen combo entry and the OK and Cancel commands go through the response
// table (Find): what the dialog's class does not handle, TDialog does (OK and Cancel close the
// dialog). An action that a user could not do (a hidden, disabled or missing control, an entry
// or row that is not there, a read-only edit) changes nothing and is noted in the journal. The
// closing dialog records its caption, result, static texts, lists, combo boxes, edits, visible
// buttons and the control that has the focus in the user-interface journal.
//
// The class that constructs a control owns it; the controls that the dialog makes itself go
// with the dialog.
class TDialog : public virtual TWindow {
 public:
  // A window without template (the host's masks).
  explicit TDialog(TWindow* parent = nullptr, const char* title = nullptr);
  // A dialog on template `resourceId` of `module`.
  TDialog(TWindow* parent, int resourceId, TModule* module);
  ~TDialog() override;

  // Runs the dialog modally; returns the result it was closed with, or -1 (nothing run) when
  // its template is missing or it runs already. While a timer of the dialog runs, time passes
  // instead of user actions: the events due are delivered (owl/timed_events.h) and the timer's
  // WM_TIMER is sent when its period is over. When it ends, its window and those below it are
  // destroyed (CleanupWindow).
  virtual int Execute();
  // Creates the dialog modelessly: its controls, SetupWindow, shown; it stays until Destroy.
  // False when its template is missing or it exists already.
  virtual bool CreateModeless();
  // Creates the dialog's window without running it (a child dialog placed in another window):
  // the template's controls, then SetupWindow. False when the template is missing or the window
  // exists already.
  virtual bool Create();
  // Destroys the window of a created or modeless dialog (CleanupWindow of it and the windows
  // below it); a modeless dialog is hidden and no longer the active one.
  void Destroy(int result = IDCANCEL);
  bool IsModeless() const { return modeless_; }
  // The modeless dialog created last that still exists, or null.
  static TDialog* ActiveModeless();

  // Starts timer `id` with a period of `milliseconds`, or stops it.
  void SetTimer(unsigned id, unsigned milliseconds);
  void KillTimer(unsigned id);
  // Called once the controls exist, before the first user action.
  virtual void SetupWindow() {}
  virtual void CmOk() { CloseWindow(IDOK); }
  virtual void CmCancel() { CloseWindow(IDCANCEL); }
  // Ends the modal run with `result` and records the dialog; nothing when it does not run.
  virtual void CloseWindow(int result = IDCANCEL);
  bool IsRunning() const { return running_; }

  int GetResourceId() const { return resourceId_; }
  TModule* GetModule() const { return module_; }
  TWindow* GetDlgItem(int id) const { return ChildWithId(id); }

  // OK and Cancel.
  bool Find(TEventInfo& info) override;

 protected:
  // Whether the dialog records itself in the journal when it closes (a hidden helper dialog
  // does not).
  void SetRecorded(bool recorded) { recorded_ = recorded; }
  // What a closing dialog records besides the controls of its template (controls it made
  // itself, the state of a child dialog).
  virtual void DescribeMore(TDialogRecord& record) const {}

 private:
  bool CreateControls();
  void Perform(const kvi::UserAction& action);
  void Record(int result);

  int resourceId_ = 0;
  TModule* module_ = nullptr;
  TDialogTemplate template_;
  std::vector<std::unique_ptr<TWindow>> ownControls_;
  bool running_ = false;
  bool modeless_ = false;
  bool recorded_ = true;
  int result_ = IDCANCEL;
  unsigned timerId_ = 0;      // the running timer, 0 for none
  unsigned timerPeriod_ = 0;  // its period in milliseconds
};

// Dialogs run by a dialog procedure instead of a dialog class, as plain Windows code writes them.
using DLGPROC = int (*)(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

extern "C" {
// Runs dialog template `resourceId` of the library `instance` modally (TDialog::Execute): the
// procedure gets WM_INITDIALOG with `parameter` once the controls exist, then every message the
// dialog is sent or posted (commands of its controls, posted messages, OK and Cancel). Returns
// the result given to EndDialog, or -1 when the template is missing.
int DialogBoxParamA(HINSTANCE instance, int resourceId, HWND owner, DLGPROC procedure,
                    LPARAM parameter);
// Ends the modal run of the dialog with `result`; false for a window that is no running dialog.
BOOL EndDialog(HWND dialog, int result);
// Sets the text of control `id` of a dialog; false when the dialog or the control is missing.
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
// The window that the user works in: the top window above the one with the focus; null when no
// window has it.
HWND GetActiveWindow();
}
