#include "common/list_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/gate.h"
#include "owl/owl.h"

namespace {

TEST(ListLine, FieldsOfShortAndLongLines) {
  const std::string zeile = "  12,50 abc";
  EXPECT_EQ(kvi::LineField(zeile, {2, 5}), "12,50");
  EXPECT_EQ(kvi::LineField(zeile, {8, 10}), "abc");
  EXPECT_EQ(kvi::LineField(zeile, {11, 3}), "");
  EXPECT_EQ(kvi::LineField(zeile, {40, 3}), "");
  EXPECT_EQ(kvi::LineFieldPadded(zeile, {8, 5}), "abc  ");
  EXPECT_EQ(kvi::LineFieldPadded(zeile, {40, 3}), "   ");
  EXPECT_EQ(kvi::LineChar(zeile, 8), 'a');
  EXPECT_EQ(kvi::LineChar(zeile, 11), ' ');
  EXPECT_EQ(kvi::LineChar(zeile, -1, '\0'), '\0');
  EXPECT_DOUBLE_EQ(*kvi::ZeilenZahl(zeile, {0, 7}, "Der Betrag"), 12.5);
  EXPECT_DOUBLE_EQ(*kvi::ZeilenZahl(zeile, {30, 7}, "Der Betrag"), 0);
  EXPECT_EQ(*kvi::ZeilenAnzahlVorn(" 0042x", {0, 6}, "Die Zahl"), 42);
  EXPECT_EQ(*kvi::ZeilenAnzahl(zeile, {30, 7}, "Die Zahl"), 0);
}

TEST(ListLine, SetFieldFillsAndCuts) {
  std::string zeile = "ab";
  kvi::SetLineField(zeile, {4, 3}, "xyzw");
  EXPECT_EQ(zeile, "ab  xyz");
  kvi::SetLineField(zeile, {0, 4}, "q");
  EXPECT_EQ(zeile, "q   xyz");
}

TEST(ListLine, ReadAndReplace) {
  TListBox liste;
  liste.AddString("erste");
  liste.AddString("zweite Zeile");
  EXPECT_EQ(kvi::ReadListLine(liste, 1), "zweite Zeile");
  EXPECT_EQ(kvi::ReadListLine(liste, 1, 6), "zweite");
  EXPECT_EQ(kvi::ReadListLine(liste, 2), "");
  EXPECT_EQ(kvi::ReadListLine(liste, -1), "");
  kvi::ReplaceListLine(liste, 0, "neu");
  EXPECT_EQ(kvi::ReadListLine(liste, 0), "neu");
  EXPECT_EQ(liste.GetCount(), 2);
}

// Lines removed one after the other: two neighbours both go, each line is asked once.
TEST(ListLine, RemoveLines) {
  TListBox liste;
  for (const char* z : {"a1", "b", "a2", "a3", "c"}) liste.AddString(z);
  std::string gefragt;
  EXPECT_EQ(kvi::RemoveListLines(liste,
                                 [&](const std::string& z) {
                                   gefragt += z[0];
                                   return z[0] == 'a';
                                 }),
            2);
  EXPECT_EQ(liste.Items(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(gefragt, "abaac");
}

// A list rewritten once ends as the same list rewritten line by line (a removed line deleted, a
// changed one replaced): the same lines and the same selection, on lists of both kinds, with the
// caret on a line that stays, one that changes and one that goes, and the caret line unselected.
TEST(ListLine, RewriteOnceEndsAsLineByLine) {
  // Lines beginning with "-" leave the list, those with "+" get a mark, the rest stay.
  auto aendern = [](std::string& z) {
    if (z[0] == '-') return false;
    if (z[0] == '+') z += " X";
    return true;
  };
  const std::vector<std::string> zeilen = {"a", "-b", "+c", "d", "-e", "+f", "g"};
  struct Fall {
    bool mehrfach;
    std::vector<int> gewaehlt;
    int caret;  // -1: as the selection leaves it
    bool caretAbwaehlen;
  };
  const std::vector<Fall> faelle = {
      {false, {0}, -1, false},
      {false, {2}, -1, false},
      {false, {6}, -1, false},
      {false, {1}, -1, false},
      {true, {0, 1, 2, 3, 6}, 3, false},
      {true, {0, 3, 5, 6}, 5, false},
      {true, {1, 4, 6}, 4, false},
      {true, {0, 6}, 3, true},
      {true, {}, -1, false},
  };
  for (const Fall& f : faelle) {
    TListBox einmal(nullptr, f.mehrfach), einzeln(nullptr, f.mehrfach);
    for (TListBox* l : {&einmal, &einzeln}) {
      for (const std::string& z : zeilen) l->AddString(z.c_str());
      if (f.mehrfach) {
        if (f.caret >= 0) l->SetSelIndex(f.caret);
        if (f.caretAbwaehlen) l->SetSelIndexes(&f.caret, 1, false);
        l->SetSelIndexes(f.gewaehlt.data(), static_cast<int>(f.gewaehlt.size()), true);
      } else {
        l->SetSelIndex(f.gewaehlt[0]);
      }
    }
    EXPECT_EQ(kvi::ListeUmschreiben(einmal, aendern), 5);
    for (int i = 0; i < einzeln.GetCount();) {
      std::string z = kvi::ReadListLine(einzeln, i);
      if (!aendern(z)) {
        einzeln.DeleteString(i);
        continue;
      }
      if (z != kvi::ReadListLine(einzeln, i)) kvi::ReplaceListLine(einzeln, i, z);
      ++i;
    }
    const std::string fall = std::to_string(f.mehrfach) + "/" + std::to_string(f.caret);
    EXPECT_EQ(einmal.Items(), einzeln.Items()) << fall;
    EXPECT_EQ(kvi::SelectedLines(einmal), kvi::SelectedLines(einzeln)) << fall;
    EXPECT_EQ(einmal.GetSelIndex(), einzeln.GetSelIndex()) << fall;
  }
  // The limit cuts the lines handed over; a line that stays as it was keeps its whole text.
  TListBox liste;
  liste.AddString("langer Text");
  liste.AddString("+kurz");
  EXPECT_EQ(kvi::ListeUmschreiben(liste, aendern, 5), 2);
  EXPECT_EQ(liste.Items(), (std::vector<std::string>{"langer Text", "+kurz X"}));
  // A mode that puts every line back leaves none selected, changed or not.
  liste.SetSelIndex(0);
  EXPECT_EQ(kvi::JedeZeileUmschreiben(liste, aendern), 2);
  EXPECT_EQ(liste.GetSelIndex(), -1);
}

// The first line that matches is selected; without one the selection stays.
TEST(ListLine, SelectFirstLine) {
  TListBox liste;
  for (const char* z : {"a1", "b1", "b2"}) liste.AddString(z);
  liste.SetSelIndex(0);
  EXPECT_TRUE(kvi::SelectFirstListLine(liste, [](const std::string& z) { return z[0] == 'b'; }));
  EXPECT_EQ(liste.GetSelIndex(), 1);
  EXPECT_FALSE(kvi::SelectFirstListLine(liste, [](const std::string& z) { return z[0] == 'c'; }));
  EXPECT_EQ(liste.GetSelIndex(), 1);
}

}  // namespace
