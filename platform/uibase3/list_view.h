// The multi-column list view of the control library: rows of TAB-separated columns, a
// selection, a row formatter, and a binding to a list source that fills it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "owl/owl.h"

// One column: width, alignment (0 left, 1 right), heading, and a further attribute that is kept
// as passed.
struct _LV_ATTR {
  int32_t width;
  int32_t alignment;
  const char* heading;
  int32_t format;
};

// The settings record of a list view: byte 1 set to 1 draws grid lines between rows and columns;
// the other bytes are kept as given.
struct _LV_INIT {
  unsigned char bytes[8];
};

// Rewrites a row before it is shown: `row` is a heap text of the columns joined by TAB, which
// the formatter may change in place or replace with realloc. `columns` is the column count.
using RowFormatter = void (*)(int columns, char** row);

// A list view in a dialog. Rows keep their place and the selection stays on its row when rows
// are inserted or deleted before it. When the selected row changes (by the user or by a call),
// the list view sends the registered message "WM_KVI_LVSELCHANGE" to its dialog with the
// selected row's text in the second parameter ("" when no row is selected); a double click on a
// row selects it and then sends "WM_KVI_LVDBLCLK" with the list view's identifier and the row.
// The row formatter applies to every row that enters the list, so the rows are handed out as
// shown. A column without width and heading, and a column of a row beyond the column count,
// is hidden: the row keeps it, the dialog's record does not show it.
class CKVI_ListView : public TListBox {
 public:
  CKVI_ListView(TWindow* parent, int id, HINSTANCE instance, TModule* module = nullptr);

  // Columns of list `listId`; they become the shown columns and are kept for that listId (each
  // list the view shows has its own column set). Returns 0.
  int KVI_SetColumns(int listId, int count, const _LV_ATTR* columns, RowFormatter formatter,
                     void* reserved);
  // The settings record (GetLvInit copies it out, SetLvInit takes it).
  void GetLvInit(_LV_INIT* init) const;
  void SetLvInit(const _LV_INIT* init);
  // The most rows a refill shows (0: no limit).
  int KVI_SetMaxList(int rows);
  int MaxList() const { return maxList_; }
  bool GridLines() const { return settings_.bytes[1] == 1; }

  // Binds the list view to the list source with that window handle (`bind` true) or unbinds it;
  // -1 for a handle of no list source.
  int KVI_SetDBObject(HWND source, bool bind);
  // Fills the list anew from the bound source; the number of rows, or -1 without a source.
  int KVI_StartListView();

  // Appends a row; its index.
  int KVI_AddEntry(const char* text);
  // Inserts a row before `index` (the end appends); its index, or -1 for an index outside.
  int KVI_InsertEntry(int index, const char* text);
  // Non-zero when row `index` was deleted.
  int KVI_DelEntry(int index);
  // `*text` receives the row text as an allocated copy that the caller frees with free; returns
  // non-zero, or 0 with `*text` null for an index outside the list.
  int KVI_GetEntry(int index, char** text);
  int KVI_GetNumberOfEntrys() const { return GetCount(); }
  int KVI_GetCount() const { return GetCount(); }
  int KVI_ClearEntrys();

  // The selected row (the row selected last on a multiple-selection list), below 0 when none.
  int KVI_GetSelIndex() const { return GetSelIndex(); }
  // Selects (`select` true) or deselects row `index`; -1 for an index outside. On a single-
  // selection list the row replaces the selection; index -1 deselects every row.
  int KVI_SetSelIndex(int index, bool select);
  int KVI_GetSelCount() const { return GetSelCount(); }
  // `*indexes` receives an allocated array of the selected rows in ascending order (null when
  // none) that the caller frees with free; returns their number.
  int KVI_GetSelIndexes(int** indexes);

  bool UserSelect(const std::vector<int>& rows) override;
  bool UserDoubleClick(int row) override;
  // The shown columns of a row (TAB-separated); every column when no column set is given.
  std::string ShownRow(int index) const;
  void Describe(TDialogRecord& record) const override;

  // Told of every refill from a bound source (KVI_StartListView), after the rows are in: the
  // host stand-in prints what each start of a selection list showed. Empty: nobody is told.
  static std::function<void(const CKVI_ListView&)>& StartObserver();

  struct Column {
    int width = 0;
    int alignment = 0;
    std::string heading;
    int format = 0;
  };
  const std::vector<Column>& Columns() const { return columns_; }
  // The column set kept for a listId (empty when none was given).
  std::vector<Column> ColumnsOf(int listId) const;
  int ListId() const { return listId_; }
  HINSTANCE Instance() const { return instance_; }

 private:
  std::string Formatted(const char* text) const;
  // Sends the selection message when the selected row is another than `before` (an index that
  // is still valid for the same row).
  void SelectionChanged(int before);
  void Clear();

  HINSTANCE instance_;
  int listId_ = 0;
  std::vector<Column> columns_;
  std::map<int, std::vector<Column>> columnSets_;
  RowFormatter formatter_ = nullptr;
  HWND source_ = nullptr;
  _LV_INIT settings_{};
  int maxList_ = 0;
};
