// Windows, dialogs and the list and combo boxes of list fields, as the system's functions use
// them. Nothing is drawn: a window keeps its text, state and children so that tests and the
// host stand-in can read what a call changed.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "winapi/winapi.h"

class TWindow {
 public:
  explicit TWindow(TWindow* parent = nullptr, const char* title = nullptr);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // The window that owns this one (the mask that opened an entry mask).
  TWindow* Parent;
  HWND GetHandle() const { return HWindow; }
  static TWindow* FromHandle(HWND handle);  // null for a handle of no live window

  void SetWindowText(const char* text);
  const std::string& GetWindowText() const { return text_; }
  int GetWindowTextLength() const { return static_cast<int>(text_.size()); }
  void SetCaption(const char* text) { SetWindowText(text); }

  void EnableWindow(bool enable) { enabled_ = enable; }
  bool IsWindowEnabled() const { return enabled_; }
  void SetFocus();
  bool HasFocus() const;

  // The selected text range of an edit control (start, end).
  void SetSelection(int start, int end) {
    selStart_ = start;
    selEnd_ = end;
  }
  int SelectionStart() const { return selStart_; }
  int SelectionEnd() const { return selEnd_; }

 protected:
  HWND HWindow;

 private:
  std::string text_;
  bool enabled_ = true;
  int selStart_ = -1;
  int selEnd_ = -1;
};

class TDialog : public virtual TWindow {
 public:
  explicit TDialog(TWindow* parent = nullptr, const char* title = nullptr)
      : TWindow(parent, title) {}
};

// A list of strings, index 0 first. Indexes outside the list never touch memory: a read leaves
// the caller's buffer unchanged and returns -1.
class TListBox : public TWindow {
 public:
  explicit TListBox(TWindow* parent = nullptr, bool multipleSelection = false)
      : TWindow(parent), multiple_(multipleSelection) {}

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

 private:
  void ShiftSelection(int index, int delta);

  std::vector<std::string> items_;
  int sel_ = -1;
  std::set<int> selected_;
  bool multiple_ = false;
};

// A combo box: a list and an edit text (the window text).
class TComboBox : public TListBox {
 public:
  explicit TComboBox(TWindow* parent = nullptr) : TListBox(parent, false) {}
  void SetText(const char* text) { SetWindowText(text); }
  int GetText(char* buffer, int size) const;
};
