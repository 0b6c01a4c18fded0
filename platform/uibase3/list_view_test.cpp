/*
 * Exercises the list view alone, with a fixed row source, and inside a running dialog. Receiver
 * stands in for the dialog and collects the texts of the selection messages, so tests can compare
 * both the list's state and exactly which messages were sent. Entry and Rows read through
 * KVI_GetEntry, which means that every row comparison also covers the allocated copies. The last
 * test goes through the dialog's own message lookup and the journal instead.
 */
#include "uibase3/list_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "owl/actions.h"
#include "uibase3/bitmap_button.h"
#include "winapi/journal.h"

namespace {

unsigned SelectionMessage() {
  return RegisterWindowMessageA("WM_KVI_LVSELCHANGE");
}

// The dialog of a list view: it keeps the row texts that the selection messages carry.
class Receiver : public TWindow {
 public:
  Receiver() : TWindow(nullptr, "Dialog") {}
  // Claims only the selection message; for others it returns false, so they count as not handled
  // here.
  bool Find(TEventInfo& info) override {
    if (info.Msg != SelectionMessage()) return false;
    // The text is copied into the closure at once, because LParam points to a string that lives
    // only while the message is being sent.
    info.Call = [this, text = std::string(reinterpret_cast<const char*>(info.LParam))] {
      texts.push_back(text);
      return 0L;
    };
    return true;
  }
  std::vector<std::string> texts;
};

// A list source window that hands out fixed rows.
class FixedSource : public TWindow, public TRowSource {
 public:
  explicit FixedSource(std::vector<std::string> rows) : rows_(std::move(rows)) {}
  std::vector<std::string> ReadRows() override { return rows_; }

 private:
  std::vector<std::string> rows_;
};

// Returns the row as a string and frees the allocated copy; "(keine)" marks an index outside the
// list.
std::string Entry(CKVI_ListView& list, int index) {
  char* text = nullptr;
  if (!list.KVI_GetEntry(index, &text)) return "(keine)";
  std::string row = text;
  std::free(text);
  return row;
}

std::vector<std::string> Rows(CKVI_ListView& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.KVI_GetCount(); ++i) rows.push_back(Entry(list, i));
  return rows;
}

// Every case starts from A, B, C with B selected at index 1. Inserting at 0 or 1 moves the index
// to 2 and deleting row 0 moves it to 0, both without a message since B stays selected. Only
// deleting B and clearing the list send one, with an empty text.
TEST(ListView, InsertAndDeleteKeepTheSelectionOnItsRow) {
  struct Case {
    const char* name;
    std::function<int(CKVI_ListView&)> change;
    int result;
    std::vector<std::string> rows;
    int selected;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"insert at the top",
       [](auto& l) { return l.KVI_InsertEntry(0, "N"); },
       0,
       {"N", "A", "B", "C"},
       2,
       {}},
      {"insert before the selected row",
       [](auto& l) { return l.KVI_InsertEntry(1, "N"); },
       1,
       {"A", "N", "B", "C"},
       2,
       {}},
      {"insert after it",
       [](auto& l) { return l.KVI_InsertEntry(2, "N"); },
       2,
       {"A", "B", "N", "C"},
       1,
       {}},
      {"insert at the end",
       [](auto& l) { return l.KVI_InsertEntry(3, "N"); },
       3,
       {"A", "B", "C", "N"},
       1,
       {}},
      {"insert outside",
       [](auto& l) { return l.KVI_InsertEntry(4, "N"); },
       -1,
       {"A", "B", "C"},
       1,
       {}},
      {"insert before -1",
       [](auto& l) { return l.KVI_InsertEntry(-1, "N"); },
       -1,
       {"A", "B", "C"},
       1,
       {}},
      {"add", [](auto& l) { return l.KVI_AddEntry("N"); }, 3, {"A", "B", "C", "N"}, 1, {}},
      {"delete above", [](auto& l) { return l.KVI_DelEntry(0); }, 1, {"B", "C"}, 0, {}},
      {"delete the selected row",
       [](auto& l) { return l.KVI_DelEntry(1); },
       1,
       {"A", "C"},
       -1,
       {""}},
      {"delete below", [](auto& l) { return l.KVI_DelEntry(2); }, 1, {"A", "B"}, 1, {}},
      {"delete outside", [](auto& l) { return l.KVI_DelEntry(3); }, 0, {"A", "B", "C"}, 1, {}},
      {"clear", [](auto& l) { return l.KVI_ClearEntrys(); }, 0, {}, -1, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Receiver dialog;
    CKVI_ListView list(&dialog, 30006, nullptr);
    for (const char* row : {"A", "B", "C"}) list.KVI_AddEntry(row);
    list.KVI_SetSelIndex(1, true);
    // Selecting B during the setup has sent "B"; dropping it leaves only the messages of the
    // change under test.
    dialog.texts.clear();
    EXPECT_EQ(c.change(list), c.result);
    EXPECT_EQ(Rows(list), c.rows);
    EXPECT_EQ(list.KVI_GetSelIndex(), c.selected);
    EXPECT_EQ(list.KVI_GetNumberOfEntrys(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(dialog.texts, c.messages);
  }
}

// Six selection calls lead to three messages: selecting row 1, the user's choice of row 0, and
// deselecting row 0. The repeated selection, the index outside the list and the refused two-row
// choice add none.
TEST(ListView, ChangedSelectionSendsTheRowToTheDialog) {
  Receiver dialog;
  CKVI_ListView list(&dialog, 108, nullptr);
  for (const char* row : {"4100\tGrundgebühr", "4106\tVerfahrensgebühr"}) list.KVI_AddEntry(row);
  EXPECT_EQ(list.KVI_SetSelIndex(1, true), 0);
  EXPECT_EQ(list.KVI_SetSelIndex(1, true), 0);  // no change, no message
  EXPECT_EQ(list.KVI_SetSelIndex(2, true), -1);
  EXPECT_TRUE(list.UserSelect({0}));
  EXPECT_FALSE(list.UserSelect({0, 1}));  // one row only
  EXPECT_EQ(list.KVI_SetSelIndex(0, false), 0);
  EXPECT_EQ(list.KVI_GetSelCount(), 0);
  EXPECT_EQ(dialog.texts,
            (std::vector<std::string>{"4106\tVerfahrensgebühr", "4100\tGrundgebühr", ""}));
}

TEST(ListView, EntriesAndSelectedIndexesAreHandedOutAsCopies) {
  CKVI_ListView list(nullptr, 108, nullptr);
  // Multiple selection comes from the template flag; the constructor alone makes a
  // single-selection list.
  list.CreateFromTemplate({108, TControlKind::ListView, "", kControlMultiple});
  for (const char* row : {"A", "B", "C", "D"}) list.KVI_AddEntry(row);
  // Starts as a non-null value that is never dereferenced, so the null check proves that the call
  // wrote the pointer even with nothing selected.
  int* indexes = reinterpret_cast<int*>(1);
  EXPECT_EQ(list.KVI_GetSelIndexes(&indexes), 0);
  EXPECT_EQ(indexes, nullptr);
  // Selected in the order 3, 1, but handed out ascending as 1, 3; only KVI_GetSelIndex reflects
  // which came last.
  list.KVI_SetSelIndex(3, true);
  list.KVI_SetSelIndex(1, true);
  ASSERT_EQ(list.KVI_GetSelIndexes(&indexes), 2);
  EXPECT_EQ(indexes[0], 1);
  EXPECT_EQ(indexes[1], 3);
  std::free(indexes);
  EXPECT_EQ(list.KVI_GetSelIndex(), 1);  // the row selected last
  char* text = reinterpret_cast<char*>(1);
  EXPECT_EQ(list.KVI_GetEntry(4, &text), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(Entry(list, 2), "C");
}

// The formatters of the pickers: one drops the record-type letter in front of the fee code,
// one replaces the row with a longer one.
void DropFirstCharacter(int, char** row) {
  // strlen bytes from the second character on include the terminator: for "N3100", five bytes
  // move, "3100" and the final zero. The ranges overlap, hence memmove.
  std::memmove(*row, *row + 1, std::strlen(*row));
}
void AppendColumn(int columns, char** row) {
  // The longer text is built before realloc, which may move or release the old buffer. The new
  // pointer goes back through `row`, and the list view frees it.
  std::string longer = std::string(*row) + "\t" + std::to_string(columns) + " Spalten";
  *row = static_cast<char*>(std::realloc(*row, longer.size() + 1));
  std::memcpy(*row, longer.c_str(), longer.size() + 1);
}

// Follows rows through two formatters and then through the binding's failures. "alt" is added
// before the refill and is gone after it, while "X9\tselbst" comes afterwards, stays as the third
// row and loses its first letter like the source rows.
TEST(ListView, SourceRowsAndAddedRowsPassTheFormatter) {
  FixedSource source({"N3100\tProzeßgebühr", "N3101\tVerhandlungsgebühr"});
  CKVI_ListView list(nullptr, 108, nullptr);
  _LV_ATTR columns[] = {{80, 0, "Kürzel", 0}, {380, 0, "Bezeichnung", 0}};
  list.KVI_SetColumns(0, 2, columns, DropFirstCharacter, nullptr);
  ASSERT_EQ(list.Columns().size(), 2u);
  EXPECT_EQ(list.Columns()[0].heading, "Kürzel");
  EXPECT_EQ(list.KVI_StartListView(), -1);  // not bound yet
  ASSERT_EQ(list.KVI_SetDBObject(source.GetHandle(), true), 0);
  list.KVI_AddEntry("alt");
  EXPECT_EQ(list.KVI_StartListView(), 2);
  list.KVI_AddEntry("X9\tselbst");
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"3100\tProzeßgebühr", "3101\tVerhandlungsgebühr",
                                                  "9\tselbst"}));
  // Setting another formatter does not touch the rows present, so the refill is needed before the
  // new form appears. The source still holds "N3100", and the appended column names the count 2
  // passed to the formatter.
  list.KVI_SetColumns(0, 2, columns, AppendColumn, nullptr);
  list.KVI_StartListView();
  EXPECT_EQ(Entry(list, 0), "N3100\tProzeßgebühr\t2 Spalten");

  // An ordinary window has a valid handle but is no row source, so binding it is refused.
  TWindow plain;
  EXPECT_EQ(list.KVI_SetDBObject(plain.GetHandle(), true), -1);
  // Keeps the handle of a window destroyed at the end of the inner block; such a handle must be
  // refused as well.
  HWND gone;
  {
    FixedSource short_lived({"Z"});
    gone = short_lived.GetHandle();
  }
  EXPECT_EQ(list.KVI_SetDBObject(gone, true), -1);
  // The two refused bindings left the first source bound, so this unbinding is what makes the last
  // start return -1.
  EXPECT_EQ(list.KVI_SetDBObject(nullptr, false), 0);
  EXPECT_EQ(list.KVI_StartListView(), -1);
}

// A list view and bitmap buttons in a dialog: the user's row choice reaches the dialog's
// response table, and the closing dialog records rows by column and the buttons by bitmap.
TEST(ListView, InADialog) {
  HINSTANCE instance = kvi::InstanceOf(reinterpret_cast<const void*>(&SelectionMessage));
  // Registers the dialog template and bitmap number 13 under the instance that the controls
  // receive. Number 23 is left out on purpose, so one button finds its bitmap and the other
  // reports it missing.
  kvi::RegisterResources(instance, {{{4,
                                      "Auswahl",
                                      {{108, TControlKind::ListView, ""},
                                       {115, TControlKind::BitmapButton, ""},
                                       {116, TControlKind::BitmapButton, ""}}}},
                                    {},
                                    {13}});
  struct Picker : TDialog {
    Picker(TModule* module, HINSTANCE instance)
        : TDialog(nullptr, 4, module),
          list(this, 108, instance),
          flat(this, 115, 13, false, false, instance),
          fee(this, 116, 23, false, false, instance) {}
    void SetupWindow() override {
      list.KVI_AddEntry("2501\tBeratungshilfe\t15,00");
      list.KVI_AddEntry("2502\tBeratung\t35,00");
    }
    bool Find(TEventInfo& info) override {
      // Other messages must go on to TDialog::Find, or the dialog would lose its own handling.
      if (info.Msg != SelectionMessage()) return TDialog::Find(info);
      info.Call = [this, row = std::string(reinterpret_cast<const char*>(info.LParam))] {
        chosen.push_back(row);
        return 0L;
      };
      return true;
    }
    CKVI_ListView list;
    CKVI_BitmapButton flat;
    CKVI_BitmapButton fee;
    std::vector<std::string> chosen;
  };
  // The journal is shared by the whole process; lines of earlier tests would otherwise show up in
  // the comparison below.
  kvi::Journal::Instance().Clear();
  TModule module(nullptr, instance);
  Picker picker(&module, instance);
  EXPECT_TRUE(picker.flat.HasBitmap());
  EXPECT_FALSE(picker.fee.HasBitmap());
  // Queued before Execute, because Execute returns only once the dialog has closed.
  kvi::UserActions::Instance().Queue(kvi::Select(108, {1}));
  EXPECT_EQ(picker.Execute(), IDCANCEL);
  EXPECT_EQ(picker.chosen, std::vector<std::string>{"2502\tBeratung\t35,00"});
  // No column set was given, so all three columns are recorded, with '|' in place of the TABs and
  // '>' at the chosen row.
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            (std::vector<std::string>{
                "Dialog [Auswahl] -> Abbrechen", "  Liste 108:", "    |2501|Beratungshilfe|15,00|",
                "  > |2502|Beratung|35,00|", "  Knöpfe: 115 [Bild 13], 116 [Bild 23 fehlt]"}));
}

}  // namespace
