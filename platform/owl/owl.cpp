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

}  // namespace

TWindow::TWindow(TWindow* parent, const char* title)
    : Parent(parent), HWindow(reinterpret_cast<HWND>(this)), text_(title ? title : "") {
  LiveWindows().insert(this);
}

TWindow::~TWindow() {
  LiveWindows().erase(this);
  if (focused == this) focused = nullptr;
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

int TComboBox::GetText(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  const std::string& text = GetWindowText();
  int n = std::min<int>(size - 1, static_cast<int>(text.size()));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}
