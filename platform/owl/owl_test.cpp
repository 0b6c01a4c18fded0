/*
 * Checks list boxes, windows and a combo box through their public calls. The list box tests count
 * lines from zero and expect -1 where a call refuses its index or finds nothing. The window tests
 * use block scopes to end one object's life early and then look at what other objects and handles
 * still report. There is no fixture, so each test builds its own controls.
 */
#include "owl/owl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(ListBox, ReadOutsideTheListLeavesTheBufferUnchanged) {
  TListBox list;
  list.AddString("L0");
  // With one line in the list, -1 lies before it, 1 is the first index past the end, and 99 is far
  // out.
  for (int index : {-1, 1, 99}) {
    char buffer[8] = "keep";
    EXPECT_EQ(list.GetString(buffer, index), -1) << index;
    EXPECT_STREQ(buffer, "keep") << index;
    EXPECT_EQ(list.GetStringLen(index), -1) << index;
  }
  char buffer[8];
  EXPECT_EQ(list.GetString(buffer, 0), 2);
  EXPECT_STREQ(buffer, "L0");
}

TEST(ListBox, InsertAppendsAtMinusOneAndRefusesOutsideIndexes) {
  TListBox list;
  EXPECT_EQ(list.InsertString("a", -1), 0);
  // The index equals the count here, which is still allowed and appends.
  EXPECT_EQ(list.InsertString("c", 1), 1);  // at the end
  EXPECT_EQ(list.InsertString("b", 1), 1);  // before "c"
  // Three lines are present, so 4 is past even the append position; only -1 counts as a negative
  // append mark.
  EXPECT_EQ(list.InsertString("x", 4), -1);
  EXPECT_EQ(list.InsertString("x", -2), -1);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ListBox, DeleteReturnsTheCountLeft) {
  TListBox list(nullptr);
  list.AddString("L0");
  list.AddString("L1");
  // A refused delete gives -1, which keeps it distinct from the 0 returned when the last line
  // goes.
  EXPECT_EQ(list.DeleteString(5), -1);
  EXPECT_EQ(list.DeleteString(0), 1);
  EXPECT_EQ(list.DeleteString(0), 0);
  EXPECT_EQ(list.DeleteString(0), -1);
}

TEST(ListBox, SelectionFollowsItsLine) {
  TListBox list(nullptr);
  for (const char* s : {"L0", "L1", "L2"}) list.AddString(s);
  // The selection belongs to the line, not the number: L1 moves from 1 to 2 and back. Deleting it
  // clears the selection instead of passing it to a neighbour.
  list.SetSelIndex(1);
  list.InsertString("new", 0);
  EXPECT_EQ(list.GetSelIndex(), 2);
  list.DeleteString(0);
  EXPECT_EQ(list.GetSelIndex(), 1);
  list.DeleteString(1);  // the selected line itself
  EXPECT_EQ(list.GetSelIndex(), -1);
  EXPECT_EQ(list.SetSelIndex(7), -1);
}

TEST(ListBox, MultipleSelectionGivesIndexesInAscendingOrder) {
  TListBox list(nullptr, true);
  for (const char* s : {"L0", "L1", "L2", "L3"}) list.AddString(s);
  // Index 9 is outside the four lines and is left out of the result, hence 2.
  int pick[] = {3, 0, 9};
  EXPECT_EQ(list.SetSelIndexes(pick, 3, true), 2);
  EXPECT_EQ(list.GetSelCount(), 2);
  int got[4] = {};
  ASSERT_EQ(list.GetSelIndexes(got, 4), 2);
  EXPECT_EQ(got[0], 0);
  EXPECT_EQ(got[1], 3);
  list.DeleteString(1);  // line 3 becomes line 2
  ASSERT_EQ(list.GetSelIndexes(got, 4), 2);
  EXPECT_EQ(got[1], 2);
  EXPECT_EQ(list.GetSelIndexes(got, 1), 1);  // at most max
}

TEST(ListBox, SetSelIndexesWithCountMinusOneActsOnEveryLine) {
  TListBox list(nullptr, true);
  for (const char* s : {"L0", "L1", "L2"}) list.AddString(s);
  EXPECT_EQ(list.SetSelIndexes(nullptr, -1, true), 3);
  EXPECT_EQ(list.GetSelCount(), 3);
  // The result counts the lines acted on, so clearing three lines also gives 3.
  EXPECT_EQ(list.SetSelIndexes(nullptr, -1, false), 3);
  EXPECT_EQ(list.GetSelCount(), 0);
  TListBox empty(nullptr, true);
  EXPECT_EQ(empty.SetSelIndexes(nullptr, -1, true), 0);
  TListBox single;
  single.AddString("L0");
  // A single-selection list refuses the call and selects nothing.
  EXPECT_EQ(single.SetSelIndexes(nullptr, -1, true), -1);
  EXPECT_EQ(single.GetSelCount(), 0);
}

TEST(ListBox, GetSelStringReadsTheSelectedLineCut) {
  TListBox list(nullptr, true);
  for (const char* s : {"10001 Beurkundung", "10002 Beglaubigung"}) list.AddString(s);
  char buffer[8] = "alt";
  EXPECT_EQ(list.GetSelString(buffer, 7), -1);  // nothing selected
  EXPECT_STREQ(buffer, "alt");
  list.SetSelIndex(1);  // the caret line of a multiple-selection list
  // The limit counts characters without the zero byte, so 7 needs a buffer of 8.
  EXPECT_EQ(list.GetSelString(buffer, 7), 7);
  EXPECT_STREQ(buffer, "10002 B");
  char whole[32];
  EXPECT_EQ(list.GetSelString(whole, 31), 18);
  EXPECT_STREQ(whole, "10002 Beglaubigung");
}

TEST(ListBox, FindStringAndFindExactString) {
  TListBox list;
  for (const char* s : {"Gebühr", "Gebühren", "Auslagen"}) list.AddString(s);
  EXPECT_EQ(list.FindString("Gebühr", -1), 0);
  EXPECT_EQ(list.FindString("Gebühr", 0), 1);
  EXPECT_EQ(list.FindExactString("Gebühren", -1), 1);
  EXPECT_EQ(list.FindExactString("Geb", -1), -1);
  EXPECT_EQ(list.FindString("Z", -1), -1);
}

TEST(Window, HandlesOfDestroyedWindowsAreNone) {
  // Declared outside the block so that the handle value outlives its window.
  HWND handle;
  {
    TWindow w(nullptr, "Text");
    handle = w.GetHandle();
    EXPECT_EQ(GetWindowTextLengthA(handle), 4);
    SetFocus(handle);
    EXPECT_EQ(GetFocus(), handle);
  }
  EXPECT_EQ(TWindow::FromHandle(handle), nullptr);
  EXPECT_EQ(GetWindowTextLengthA(handle), 0);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST(ComboBox, TextIsCutToTheBuffer) {
  TComboBox combo;
  combo.SetText("Amtsgericht");
  char buffer[5];
  // Here the size includes the zero byte, unlike in GetSelString: 5 leaves room for 4 characters.
  EXPECT_EQ(combo.GetText(buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "Amts");
}

}  // namespace

namespace {

TEST(Window, ChildrenAreFoundByIdentifierWhileTheyLive) {
  // Held by pointer so that the parent can be destroyed while label, a local object, still lives.
  auto dialog = std::make_unique<TWindow>(nullptr, "Dialog");
  TStatic label(dialog.get(), 131, "Gegenstandswert:");
  {
    TButton ok(dialog.get(), 1, "&Ok");
    EXPECT_EQ(dialog->ChildWithId(1), &ok);
  }
  EXPECT_EQ(dialog->ChildWithId(1), nullptr);
  EXPECT_EQ(dialog->ChildWithId(131), &label);
  dialog.reset();
  EXPECT_EQ(label.Parent, nullptr);  // no pointer to a window that is gone
}

}  // namespace
