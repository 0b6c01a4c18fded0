#include "owl/owl.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

// Live windows, so that a handle of a destroyed window is recognised as none.
std::unordered_set<TWindow*>& LiveWindows() {
  static std::unordered_set<TWindow*> windows;
  return windows;
}

TWindow* focused = nullptr;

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
  LiveWindows().insert(this);
  Init(parent, title);
}

TWindow::~TWindow() {
  if (Parent) std::erase(Parent->children_, this);
  for (TWindow* child : children_) child->Parent = nullptr;
  LiveWindows().erase(this);
  if (focused == this) focused = nullptr;
}

void TWindow::Init(TWindow* parent, const char* title) {
  if (title) text_ = title;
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
    info.Id = static_cast<int>(wParam & 0xFFFF);
    info.NotifyCode = static_cast<int>((wParam >> 16) & 0xFFFF);
  }
  if (!Find(info) || !info.Call) return 0;
  return info.Call();
}

long TWindow::Command(int id, int notifyCode) {
  TWindow* control = ChildWithId(id);
  WPARAM wParam = (static_cast<WPARAM>(notifyCode & 0xFFFF) << 16) | (id & 0xFFFF);
  return HandleMessage(WM_COMMAND, wParam,
                       control ? reinterpret_cast<LPARAM>(control->GetHandle()) : 0);
}

void TWindow::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  posted_.push_back(Posted{message, wParam, lParam});
}

bool TWindow::DeliverPosted() {
  if (posted_.empty()) return false;
  Posted next = posted_.front();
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
  if (!exists_) return;
  exists_ = false;
  CleanupWindow();
}

void TWindow::CreateFromTemplate(const TControlTemplate& control) {
  text_ = control.text;
  visible_ = !(control.style & kControlHidden);
  enabled_ = !(control.style & kControlDisabled);
}

TWindow* TWindow::FromHandle(HWND handle) {
  auto* window = reinterpret_cast<TWindow*>(handle);
  return LiveWindows().count(window) ? window : nullptr;
}

void TWindow::SetWindowText(const char* text) {
  text_ = text ? text : "";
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
  if (index < -1 || index > GetCount()) return -1;
  if (index == -1) index = GetCount();
  items_.insert(items_.begin() + index, text ? text : "");
  ShiftSelection(index, +1);
  return index;
}

int TListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return -1;
  items_.erase(items_.begin() + index);
  if (sel_ == index) sel_ = -1;
  selected_.erase(index);
  ShiftSelection(index, -1);
  return GetCount();
}

// Keeps selections on their lines when lines are inserted or removed before them.
void TListBox::ShiftSelection(int index, int delta) {
  if (sel_ >= index && sel_ != -1 && !(delta < 0 && sel_ == index)) sel_ += delta;
  std::set<int> moved;
  for (int s : selected_) moved.insert(s >= index ? s + delta : s);
  selected_ = std::move(moved);
}

void TListBox::ClearList() {
  items_.clear();
  sel_ = -1;
  selected_.clear();
}

int TListBox::FindString(const char* text, int startIndex) const {
  if (!text) return -1;
  std::size_t n = std::strlen(text);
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
  buffer[n] = '\0';
  return n;
}

int TListBox::SetSelIndex(int index) {
  if (index < -1 || index >= GetCount()) return -1;
  sel_ = index;
  if (!multiple_) return 0;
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
    ++changed;
  }
  return changed;
}

void TListBox::ClearSelection() {
  sel_ = -1;
  selected_.clear();
}

bool TListBox::UserSelect(const std::vector<int>& lines) {
  if (lines.empty() || (!multiple_ && lines.size() > 1)) return false;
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
  if (!dropDownList_) return GetWindowText();
  int index = GetSelIndex();
  return index >= 0 && index < GetCount() ? Items()[index] : std::string();
}

int TComboBox::GetText(char* buffer, int size) const {
  return CopyText(Shown(), buffer, size);
}

void TComboBox::CreateFromTemplate(const TControlTemplate& control) {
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
  int before = sel_;
  sel_ = index;
  return before;
}

bool TTabControl::UserChoose(int index) {
  if (index < 0 || index >= GetCount()) return false;
  if (index == sel_) return true;
  sel_ = index;
  if (Parent) Parent->Notify(GetId(), TCN_SELCHANGE, reinterpret_cast<LPARAM>(GetHandle()));
  return true;
}

void TTabControl::Describe(TDialogRecord& record) const {
  std::string line = "Reiter " + std::to_string(GetId()) + ":";
  for (int i = 0; i < GetCount(); ++i)
    line += (i == sel_ ? " >" : " ") + tabs_[static_cast<std::size_t>(i)] +
            (i + 1 < GetCount() ? " |" : "");
  record.lines.push_back(line);
}
