/*
 * Keeps TAB-separated rows in a list box and tells the parent when another row becomes the
 * selected one. Rows added, inserted or read from the bound source pass through Formatted once and
 * are stored in that form; the column set matters only later, when ShownRow leaves out hidden
 * columns for Describe. Calls that can change the selection note the selected index first, change
 * the list, and then let SelectionChanged compare the two and send the message.
 */
#include "uibase3/list_view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CKVI_ListView::CKVI_ListView(TWindow* parent, int id, HINSTANCE instance, TModule*)
    : TListBox(parent, id, false), instance_(instance) {}

int CKVI_ListView::KVI_SetColumns(int listId, int count, const _LV_ATTR* columns,
                                  RowFormatter formatter, void*) {
  listId_ = listId;
  columns_.clear();
  // A null array gives an empty set, with which ShownRow returns rows whole. Headings are copied,
  // so the caller's array need not outlive the call.
  for (int i = 0; columns && i < count; ++i)
    columns_.push_back({columns[i].width, columns[i].alignment,
                        columns[i].heading ? columns[i].heading : "", columns[i].format});
  // One formatter serves the whole view, whatever the list id. Rows already in the list keep the
  // form they have until a refill.
  formatter_ = formatter;
  columnSets_[listId] = columns_;
  return 0;
}

std::vector<CKVI_ListView::Column> CKVI_ListView::ColumnsOf(int listId) const {
  auto it = columnSets_.find(listId);
  return it == columnSets_.end() ? std::vector<Column>{} : it->second;
}

std::function<void(const CKVI_ListView&)>& CKVI_ListView::StartObserver() {
  static std::function<void(const CKVI_ListView&)> observer;
  return observer;
}

std::string CKVI_ListView::ShownRow(int index) const {
  if (index < 0 || index >= GetCount()) return "";
  const std::string& row = Items()[index];
  if (columns_.empty()) return row;
  std::string shown;
  bool first = true;
  std::size_t start = 0;
  // The test is <= so that an empty last column counts: "A\t" has size 2, and the second pass
  // starts at 2 and yields "".
  for (std::size_t c = 0; start <= row.size(); ++c) {
    std::size_t end = row.find('\t', start);
    if (end == std::string::npos) end = row.size();
    if (c < columns_.size() && (columns_[c].width != 0 || !columns_[c].heading.empty())) {
      // The flag, not an empty `shown`, decides on the TAB, so an empty first column keeps its
      // place: "\tB" stays "\tB".
      if (!first) shown += '\t';
      shown += row.substr(start, end - start);
      first = false;
    }
    start = end + 1;
  }
  return shown;
}

void CKVI_ListView::Describe(TDialogRecord& record) const {
  record.lines.push_back("Liste " + std::to_string(GetId()) + ":");
  for (int i = 0; i < GetCount(); ++i) {
    std::string line = ShownRow(i);
    std::replace(line.begin(), line.end(), '\t', '|');
    bool selected = IsMultipleSelection() ? false : GetSelIndex() == i;
    if (IsMultipleSelection()) {
      int* indexes = nullptr;
      int n = const_cast<CKVI_ListView*>(this)->KVI_GetSelIndexes(&indexes);
      selected = std::find(indexes, indexes + n, i) != indexes + n;
      std::free(indexes);
    }
    record.lines.push_back((selected ? "> |" : "  |") + line + "|");
  }
}

bool CKVI_ListView::UserDoubleClick(int row) {
  if (!UserSelect({row})) return false;
  if (Parent)
    Parent->HandleMessage(RegisterWindowMessageA("WM_KVI_LVDBLCLK"), static_cast<WPARAM>(GetId()),
                          static_cast<LPARAM>(row));
  return true;
}

void CKVI_ListView::GetLvInit(_LV_INIT* init) const {
  if (init) *init = settings_;
}

void CKVI_ListView::SetLvInit(const _LV_INIT* init) {
  if (init) settings_ = *init;
}

int CKVI_ListView::KVI_SetMaxList(int rows) {
  maxList_ = rows > 0 ? rows : 0;
  return 0;
}

int CKVI_ListView::KVI_SetDBObject(HWND source, bool bind) {
  if (!bind) {
    source_ = nullptr;
    return 0;
  }
  // On failure an earlier binding stays in force.
  if (!dynamic_cast<TRowSource*>(TWindow::FromHandle(source))) return -1;
  source_ = source;
  return 0;
}

int CKVI_ListView::KVI_StartListView() {
  // The handle is looked up at every start instead of keeping a pointer, so a source window
  // destroyed after binding gives -1.
  auto* source = dynamic_cast<TRowSource*>(TWindow::FromHandle(source_));
  if (!source) return -1;
  std::vector<std::string> rows = source->ReadRows();
  Clear();
  for (const std::string& row : rows) {
    // The limit cuts only what is added; ReadRows has already delivered every row. With a limit of
    // 2 and five rows read, two are shown.
    if (maxList_ > 0 && GetCount() >= maxList_) break;
    AddString(Formatted(row.c_str()).c_str());
  }
  if (StartObserver()) StartObserver()(*this);
  return GetCount();
}

int CKVI_ListView::KVI_AddEntry(const char* text) {
  return AddString(Formatted(text).c_str());
}

int CKVI_ListView::KVI_InsertEntry(int index, const char* text) {
  // An index equal to the count is allowed and appends: with three rows, 0 to 3 are valid.
  if (index < 0 || index > GetCount()) return -1;
  return InsertString(Formatted(text).c_str(), index);
}

int CKVI_ListView::KVI_DelEntry(int index) {
  // Must be read before the deletion. Deleting row 0 while row 1 is selected moves the index to 0
  // though the row is the same, so comparing indexes afterwards would send a false message.
  bool selected = index >= 0 && index == GetSelIndex();
  if (DeleteString(index) < 0) return 0;
  if (selected) SelectionChanged(index);
  return 1;
}

int CKVI_ListView::KVI_GetEntry(int index, char** text) {
  if (!text) return 0;
  *text = nullptr;
  if (index < 0 || index >= GetCount()) return 0;
  const std::string& row = Items()[index];
  *text = static_cast<char*>(std::malloc(row.size() + 1));
  if (!*text) return 0;
  std::memcpy(*text, row.c_str(), row.size() + 1);
  return 1;
}

int CKVI_ListView::KVI_ClearEntrys() {
  Clear();
  return 0;
}

int CKVI_ListView::KVI_SetSelIndex(int index, bool select) {
  if (index < -1 || index >= GetCount()) return -1;
  int before = GetSelIndex();
  if (index == -1) {
    ClearSelection();
  } else if (select) {
    // On a multiple-selection list the other rows stay selected and this one joins them.
    if (!IsMultipleSelection()) ClearSelection();
    SetSelIndex(index);
  } else {
    if (IsMultipleSelection()) SetSelIndexes(&index, 1, false);
    if (GetSelIndex() == index) SetSelIndex(-1);
  }
  SelectionChanged(before);
  return 0;
}

int CKVI_ListView::KVI_GetSelIndexes(int** indexes) {
  if (!indexes) return 0;
  *indexes = nullptr;
  int count = GetSelCount();
  if (count <= 0) return 0;
  int* array = static_cast<int*>(std::malloc(sizeof(int) * count));
  if (!array) return 0;
  count = GetSelIndexes(array, count);
  *indexes = array;
  return count;
}

bool CKVI_ListView::UserSelect(const std::vector<int>& rows) {
  int before = GetSelIndex();
  if (!TListBox::UserSelect(rows)) return false;
  SelectionChanged(before);
  return true;
}

std::string CKVI_ListView::Formatted(const char* text) const {
  std::string row = text ? text : "";
  if (!formatter_) return row;
  // The buffer comes from malloc because the formatter may realloc it; Formatted frees whatever
  // pointer comes back, and a null one becomes an empty row.
  char* buffer = static_cast<char*>(std::malloc(row.size() + 1));
  if (!buffer) return row;
  std::memcpy(buffer, row.c_str(), row.size() + 1);
  formatter_(static_cast<int>(columns_.size()), &buffer);
  std::string shown = buffer ? buffer : "";
  std::free(buffer);
  return shown;
}

void CKVI_ListView::SelectionChanged(int before) {
  int now = GetSelIndex();
  if (now == before || !Parent) return;
  // The text is a copy, so a receiver that changes the list does not pull it away. It ends with
  // this call: a receiver that needs it longer must copy it.
  std::string text = now >= 0 && now < GetCount() ? Items()[now] : std::string();
  unsigned message = RegisterWindowMessageA("WM_KVI_LVSELCHANGE");
  Parent->HandleMessage(message, static_cast<WPARAM>(GetId()),
                        reinterpret_cast<LPARAM>(text.c_str()));
}

void CKVI_ListView::Clear() {
  int before = GetSelIndex();
  ClearList();
  SelectionChanged(before);
}
