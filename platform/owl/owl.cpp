/*
 * Keeps windows as plain state (text, flags, children, posted messages) and builds list boxes,
 * combo boxes and tab controls on it. Command and DeliverPosted lead into HandleMessage, where
 * Find picks the handler that then runs; Notify fills its event itself and takes the same last
 * step. A handle is the window's own address, checked against the set of live windows. Windows
 * kept by the running journal report their changes to it, and a list can undo such a report with
 * TakeBack, provided the newest is taken back first.
 */
#include "owl/owl.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

// Live windows, so that a handle of a destroyed window is recognised as none.
std::unordered_set<TWindow*>& LiveWindows() {
  // Built inside the first window's constructor, so the set is complete before any static window
  // is and is destroyed after it.
  static std::unordered_set<TWindow*> windows;
  return windows;
}

TWindow* focused = nullptr;

TListChange Change(TListChange::Kind kind, int index = -1) {
  TListChange change;
  change.kind = kind;
  change.index = index;
  return change;
}

// With size 5, "Hauptverhandlung" gives n = 4: "Haup" and the NUL in buffer[4]. Size 1 writes just
// the NUL; a null buffer or a size below 1 writes nothing.
int CopyText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  int n = std::min<int>(size - 1, static_cast<int>(text.size()));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

}  // namespace

TWindow::TWindow(TWindow* parent, const char* title)
    : Parent(nullptr), HWindow(reinterpret_cast<HWND>(this)) {
  // Parent is still null here, so Init sees a new parent and enters this window among its
  // children.
  LiveWindows().insert(this);
  Init(parent, title);
}

TWindow::~TWindow() {
  if (Parent) std::erase(Parent->children_, this);
  // Children are not owned: they outlive this window and only lose their pointer to it.
  for (TWindow* child : children_) child->Parent = nullptr;
  LiveWindows().erase(this);
  if (focused == this) focused = nullptr;
}

void TWindow::Init(TWindow* parent, const char* title) {
  if (title) text_ = title;
  // The title is already taken over at this point. Returning for an unchanged parent lets Init run
  // repeatedly while the window keeps its place among its siblings.
  if (parent == Parent) return;
  if (Parent) std::erase(Parent->children_, this);
  Parent = parent;
  if (Parent) Parent->children_.push_back(this);
}

TWindow* TWindow::ChildWithId(int id) const {
  for (TWindow* child : children_)
    if (child->id_ == id) return child;
  return nullptr;
}

int TWindow::GetWindowText(char* buffer, int size) const {
  return CopyText(text_, buffer, size);
}

long TWindow::HandleMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  TEventInfo info;
  info.Msg = message;
  info.WParam = wParam;
  info.LParam = lParam;
  if (message == WM_COMMAND) {
    // The reverse of the packing in Command: wParam 0x00010066 gives control 102 and code 1. Both
    // come back as numbers from 0 to 65535.
    info.Id = static_cast<int>(wParam & 0xFFFF);
    info.NotifyCode = static_cast<int>((wParam >> 16) & 0xFFFF);
  }
  // Calling an empty std::function would throw, so a Find that returns true without setting Call
  // counts as no handler.
  if (!Find(info) || !info.Call) return 0;
  return info.Call();
}

long TWindow::Command(int id, int notifyCode) {
  TWindow* control = ChildWithId(id);
  WPARAM wParam = (static_cast<WPARAM>(notifyCode & 0xFFFF) << 16) | (id & 0xFFFF);
  // A number without a control is sent too, with lParam 0, so commands that belong to no child
  // window still reach the response table.
  return HandleMessage(WM_COMMAND, wParam,
                       control ? reinterpret_cast<LPARAM>(control->GetHandle()) : 0);
}

void TWindow::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  posted_.push_back(Posted{message, wParam, lParam});
}

bool TWindow::DeliverPosted() {
  if (posted_.empty()) return false;
  Posted next = posted_.front();
  // Taken out of the queue before it is sent, so a handler that posts or delivers messages itself
  // does not meet this one again.
  posted_.erase(posted_.begin());
  HandleMessage(next.message, next.wParam, next.lParam);
  return true;
}

long TWindow::Notify(int id, int notifyCode, LPARAM data) {
  TEventInfo info;
  info.Msg = WM_NOTIFY;
  info.WParam = static_cast<WPARAM>(id);
  info.LParam = data;
  info.Id = id;
  // The code is passed whole: TCN_SELCHANGE (-551) squeezed into 16 bits, as in a WM_COMMAND,
  // would arrive as 64985 and match no entry.
  info.NotifyCode = notifyCode;
  if (!Find(info) || !info.Call) return 0;
  return info.Call();
}

void TWindow::SetWindowPos(HWND, int x, int y, int width, int height, unsigned) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
}

void TWindow::MarkCreated() {
  exists_ = true;
}

void TWindow::DestroyTree() {
  // A copy: a window may remove children while it is cleaned up.
  std::vector<TWindow*> children = children_;
  for (TWindow* child : children)
    if (FromHandle(child->GetHandle())) child->DestroyTree();
  // Tested only after the children, so a window that was never created still passes the call down
  // to those that were.
  if (!exists_) return;
  // Cleared before CleanupWindow, so a DestroyTree called from there does not clean up a second
  // time.
  exists_ = false;
  CleanupWindow();
}

// Writes the fields directly instead of using the setters, so the journal is not told of the
// initial state.
void TWindow::CreateFromTemplate(const TControlTemplate& control) {
  text_ = control.text;
  visible_ = !(control.style & kControlHidden);
  enabled_ = !(control.style & kControlDisabled);
}

TWindow* TWindow::FromHandle(HWND handle) {
  auto* window = reinterpret_cast<TWindow*>(handle);
  // The address is only looked up, not followed, so a stale handle can be asked about.
  return LiveWindows().count(window) ? window : nullptr;
}

void TWindow::SetWindowText(const char* text) {
  const char* now = text ? text : "";
  // Told before the assignment, while the old text can still be read; setting the same text again
  // reports nothing.
  if (text_ != now) BeforeChange();
  text_ = now;
}

TChangeJournal*& RunningJournal() {
  static TChangeJournal* journal = nullptr;
  return journal;
}

void TWindow::SetFocus() {
  focused = this;
}

bool TWindow::HasFocus() const {
  return focused == this;
}

extern "C" {

int GetWindowTextLengthA(HWND window) {
  TWindow* w = TWindow::FromHandle(window);
  return w ? w->GetWindowTextLength() : 0;
}

HWND SetFocus(HWND window) {
  HWND previous = focused ? focused->GetHandle() : nullptr;
  // A handle of no live window, null included, leaves the focus where it is; the previous holder
  // is returned either way.
  if (TWindow* w = TWindow::FromHandle(window)) w->SetFocus();
  return previous;
}

HWND GetFocus() {
  return focused ? focused->GetHandle() : nullptr;
}

}  // extern "C"

namespace kvi {

std::string WindowArgument(HWND window) {
  if (!window) return "null";
  TWindow* w = TWindow::FromHandle(window);
  return w ? "Fenster \"" + w->GetWindowText() + "\"" : "Fenster ?";
}

}  // namespace kvi

// There is no size parameter: the buffer must have room for GetStringLen(index) + 1 bytes.
int TListBox::GetString(char* buffer, int index) const {
  if (!buffer || index < 0 || index >= GetCount()) return -1;
  const std::string& item = items_[index];
  std::memcpy(buffer, item.c_str(), item.size() + 1);
  return static_cast<int>(item.size());
}

int TListBox::GetStringLen(int index) const {
  if (index < 0 || index >= GetCount()) return -1;
  return static_cast<int>(items_[index].size());
}

int TListBox::AddString(const char* text) {
  return InsertString(text, -1);
}

int TListBox::InsertString(const char* text, int index) {
  // An index equal to GetCount() appends just as -1 does; a larger one is refused.
  if (index < -1 || index > GetCount()) return -1;
  if (index == -1) index = GetCount();
  items_.insert(items_.begin() + index, text ? text : "");
  ShiftSelection(sel_, selected_, index, +1);
  if (Journaling()) Tell(Change(TListChange::Kind::Inserted, index));
  return index;
}

int TListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return -1;
  TListChange change = Change(TListChange::Kind::Deleted, index);
  if (Journaling()) {
    // Text, caret and mark are recorded before the erase, because the index means another line
    // afterwards.
    change.text = std::move(items_[index]);
    change.caret = sel_ == index;
    change.selected = selected_.count(index) != 0;
  }
  items_.erase(items_.begin() + index);
  if (sel_ == index) sel_ = -1;
  selected_.erase(index);
  ShiftSelection(sel_, selected_, index, -1);
  if (Journaling()) Tell(std::move(change));
  return GetCount();
}

// Makes caret and marks follow their lines after an insertion (+1) or a deletion (-1) at `index`.
// Inserting at 2 turns caret 2 into 3 and the marks {1, 2, 5} into {1, 3, 6}. For a deletion the
// caller has already dropped the caret and mark of the deleted line.
void TListBox::ShiftSelection(int& sel, std::set<int>& selected, int index, int delta) {
  if (sel >= index && sel != -1 && !(delta < 0 && sel == index)) sel += delta;
  // Only the lines from `index` on move; those before it stay where they are.
  auto from = selected.lower_bound(index);
  if (from == selected.end()) return;
  // Set elements cannot be changed in place, so the tail is copied out and put back. It is
  // ascending, which makes end() the right insertion hint.
  std::vector<int> moved(from, selected.end());
  selected.erase(from, selected.end());
  for (int s : moved) selected.insert(selected.end(), s + delta);
}

void TListBox::ClearList() {
  if (Journaling() && (!items_.empty() || sel_ != -1 || !selected_.empty())) {
    TListChange change = Change(TListChange::Kind::Replaced);
    change.oldCaret = sel_;
    change.oldItems = std::move(items_);
    change.oldSelected = std::move(selected_);
    // A moved-from container has no guaranteed content, so both are cleared explicitly before the
    // journal is told.
    items_.clear();
    selected_.clear();
    sel_ = -1;
    Tell(std::move(change));
    return;
  }
  items_.clear();
  sel_ = -1;
  selected_.clear();
}

void TListBox::TakeBack(TListChange&& change) {
  TakeBack(items_, sel_, selected_, std::move(change));
}

void TListBox::TakeBack(std::vector<std::string>& items, int& sel, std::set<int>& selected,
                        TListChange&& change) {
  switch (change.kind) {
    case TListChange::Kind::Inserted:
      if (change.index < 0 || change.index >= static_cast<int>(items.size())) return;
      items.erase(items.begin() + change.index);
      if (sel == change.index) sel = -1;
      selected.erase(change.index);
      ShiftSelection(sel, selected, change.index, -1);
      return;
    case TListChange::Kind::Deleted:
      // Unlike the Inserted case, an index equal to the size is valid: the deleted line may have
      // been the last one.
      if (change.index < 0 || change.index > static_cast<int>(items.size())) return;
      items.insert(items.begin() + change.index, std::move(change.text));
      ShiftSelection(sel, selected, change.index, +1);
      if (change.caret) sel = change.index;
      if (change.selected) selected.insert(change.index);
      return;
    case TListChange::Kind::Replaced:
      items = std::move(change.oldItems);
      selected = std::move(change.oldSelected);
      sel = change.oldCaret;
      return;
    case TListChange::Kind::Selection:
      sel = change.oldCaret;
      // The newest mark of a line is taken back first, so that its oldest state stays.
      for (auto it = change.marks.rbegin(); it != change.marks.rend(); ++it) {
        if (it->second)
          selected.insert(it->first);
        else
          selected.erase(it->first);
      }
      return;
  }
}

void TListBox::PutSelection(int caret, const std::set<int>& selected) {
  sel_ = caret >= -1 && caret < GetCount() ? caret : -1;
  selected_.clear();
  // A single-selection list keeps its selection in sel_ alone, and selected_ stays empty.
  if (!multiple_) return;
  for (int line : selected)
    if (line >= 0 && line < GetCount()) selected_.insert(selected_.end(), line);
}

void TListBox::TellSelection(std::vector<std::pair<int, bool>> marks) {
  TListChange change = Change(TListChange::Kind::Selection);
  // Reads sel_ as the old caret, so callers must change the selection only after this call.
  change.oldCaret = sel_;
  change.marks = std::move(marks);
  Tell(std::move(change));
}

int TListBox::FindString(const char* text, int startIndex) const {
  if (!text) return -1;
  std::size_t n = std::strlen(text);
  // The search starts after startIndex, so passing the last hit finds the next one. It does not
  // wrap round, it distinguishes upper and lower case, and an empty text matches the first line it
  // looks at.
  for (int i = std::max(startIndex + 1, 0); i < GetCount(); ++i)
    if (items_[i].compare(0, n, text) == 0) return i;
  return -1;
}

int TListBox::FindExactString(const char* text, int startIndex) const {
  if (!text) return -1;
  for (int i = std::max(startIndex + 1, 0); i < GetCount(); ++i)
    if (items_[i] == text) return i;
  return -1;
}

int TListBox::GetSelString(char* buffer, int maxChars) const {
  if (!buffer || maxChars < 0 || sel_ < 0 || sel_ >= GetCount()) return -1;
  const std::string& item = items_[sel_];
  int n = std::min(maxChars, static_cast<int>(item.size()));
  std::memcpy(buffer, item.data(), n);
  // maxChars does not count the NUL, unlike the size in CopyText: with maxChars 4 up to 5 bytes
  // are written.
  buffer[n] = '\0';
  return n;
}

int TListBox::SetSelIndex(int index) {
  if (index < -1 || index >= GetCount()) return -1;
  if (Journaling()) {
    // True when a multiple-selection list gains a newly selected line; its mark then records that
    // it was unselected before.
    const bool marks = multiple_ && index >= 0 && !selected_.count(index);
    if (sel_ != index || marks)
      TellSelection(marks ? std::vector<std::pair<int, bool>>{{index, false}}
                          : std::vector<std::pair<int, bool>>{});
  }
  sel_ = index;
  if (!multiple_) return 0;
  // Adds to the lines already selected. Index -1 removes just the caret and leaves them selected.
  if (index >= 0) selected_.insert(index);
  return 0;
}

int TListBox::GetSelCount() const {
  if (!multiple_) return sel_ >= 0 ? 1 : 0;
  return static_cast<int>(selected_.size());
}

int TListBox::GetSelIndexes(int* indexes, int maxCount) const {
  if (!indexes || maxCount <= 0) return 0;
  if (!multiple_) {
    if (sel_ < 0) return 0;
    indexes[0] = sel_;
    return 1;
  }
  int n = 0;
  for (int s : selected_) {
    if (n >= maxCount) break;
    indexes[n++] = s;
  }
  return n;
}

int TListBox::SetSelIndexes(const int* indexes, int count, bool select) {
  if (!multiple_) return -1;
  if (Journaling()) {
    // The lines whose selection this changes, with their state before.
    std::vector<std::pair<int, bool>> marks;
    const auto mark = [&](int index) {
      // Lines already in the wanted state are left out, since undoing the call must not touch
      // them.
      if (index >= 0 && index < GetCount() && (selected_.count(index) != 0) != select)
        marks.emplace_back(index, !select);
    };
    if (count == -1)
      for (int index = 0; index < GetCount(); ++index) mark(index);
    else if (indexes)
      for (int i = 0; i < count; ++i) mark(indexes[i]);
    if (!marks.empty()) TellSelection(std::move(marks));
  }
  if (count == -1) {  // every line
    for (int index = 0; index < GetCount(); ++index)
      if (select)
        selected_.insert(index);
      else
        selected_.erase(index);
    return GetCount();
  }
  if (!indexes) return -1;
  int changed = 0;
  for (int i = 0; i < count; ++i) {
    int index = indexes[i];
    if (index < 0 || index >= GetCount()) continue;
    if (select)
      selected_.insert(index);
    else
      selected_.erase(index);
    // Counts each valid entry, even a repeated one or one already in that state: {2, 2, 9} on a
    // list of five lines returns 2.
    ++changed;
  }
  return changed;
}

void TListBox::ClearSelection() {
  if (Journaling() && (sel_ != -1 || !selected_.empty())) {
    std::vector<std::pair<int, bool>> marks;
    marks.reserve(selected_.size());
    for (int s : selected_) marks.emplace_back(s, true);
    TellSelection(std::move(marks));
  }
  sel_ = -1;
  selected_.clear();
}

bool TListBox::UserSelect(const std::vector<int>& lines) {
  if (lines.empty() || (!multiple_ && lines.size() > 1)) return false;
  // All lines are checked before ClearSelection, so a bad one at the end cannot leave the old
  // selection half replaced.
  for (int line : lines)
    if (line < 0 || line >= GetCount()) return false;
  ClearSelection();
  for (int line : lines) SetSelIndex(line);
  return true;
}

bool TListBox::UserDoubleClick(int line) {
  return UserSelect({line});
}

void TListBox::CreateFromTemplate(const TControlTemplate& control) {
  TWindow::CreateFromTemplate(control);
  multiple_ = (control.style & kControlMultiple) != 0;
}

// The lines between '|', so that trailing blanks show, columns (TAB) split by '|'; the selected
// lines marked with '>'.
void TListBox::Describe(TDialogRecord& record) const {
  record.lines.push_back("Liste " + std::to_string(GetId()) + ":");
  for (int i = 0; i < GetCount(); ++i) {
    std::string line = items_[i];
    std::replace(line.begin(), line.end(), '\t', '|');
    bool selected = multiple_ ? selected_.count(i) > 0 : sel_ == i;
    record.lines.push_back((selected ? "> |" : "  |") + line + "|");
  }
}

TComboBox::TComboBox(TWindow* parent, int id, int) : TListBox(parent, false) {
  SetId(id);
}

std::string TComboBox::Shown() const {
  // Without the drop-down style the edit text counts, whatever entry is selected in the list.
  if (!dropDownList_) return GetWindowText();
  int index = GetSelIndex();
  return index >= 0 && index < GetCount() ? Items()[index] : std::string();
}

int TComboBox::GetText(char* buffer, int size) const {
  return CopyText(Shown(), buffer, size);
}

void TComboBox::CreateFromTemplate(const TControlTemplate& control) {
  // Calls the version of TWindow, not of TListBox, so kControlMultiple has no effect and a combo
  // box stays single-selection.
  TWindow::CreateFromTemplate(control);
  dropDownList_ = control.kind == TControlKind::ComboBox;
}

void TComboBox::Describe(TDialogRecord& record) const {
  record.lines.push_back("Auswahl " + std::to_string(GetId()) + ": " + Shown());
}

TTabControl::TTabControl(TWindow* parent, int id, int x, int y, int width, int height)
    : TWindow(parent), attr_{x, y, width, height} {
  SetId(id);
}

int TTabControl::Add(const char* caption) {
  tabs_.push_back(caption ? caption : "");
  if (sel_ < 0) sel_ = 0;
  return static_cast<int>(tabs_.size()) - 1;
}

int TTabControl::SetSel(int index) {
  if (index < 0 || index >= GetCount()) return -1;
  // Not -1 here: a valid index means a tab exists, and the first Add selected it.
  int before = sel_;
  sel_ = index;
  return before;
}

bool TTabControl::UserChoose(int index) {
  if (index < 0 || index >= GetCount()) return false;
  if (index == sel_) return true;
  // Set before the parent is told, so its handler already reads the new tab from GetSel.
  sel_ = index;
  if (Parent) Parent->Notify(GetId(), TCN_SELCHANGE, reinterpret_cast<LPARAM>(GetHandle()));
  return true;
}

void TTabControl::Describe(TDialogRecord& record) const {
  std::string line = "Reiter " + std::to_string(GetId()) + ":";
  // Tabs "A" and "B" of control 7 with the second selected give "Reiter 7: A | >B".
  for (int i = 0; i < GetCount(); ++i)
    line += (i == sel_ ? " >" : " ") + tabs_[static_cast<std::size_t>(i)] +
            (i + 1 < GetCount() ? " |" : "");
  record.lines.push_back(line);
}
