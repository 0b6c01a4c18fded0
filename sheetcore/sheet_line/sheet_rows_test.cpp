#include "sheetcore/sheet_line/sheet_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/sheet_line/line_testing.h"

namespace {

using kvi::BlattZeilen;
using kvi::KostenBlattZeile;
using kvi::testing::Linie;
using kvi::testing::ListenFeld;

// The list changes only when the changes are written back, then it reads as the copy: changed
// rows replaced, unchanged rows as they stood (also a short one), the selection kept on an
// unchanged row and dropped from a changed one.
TEST(BlattZeilen, ChangesReachTheListWhenWrittenBack) {
  const std::vector<std::string> vorher = {Linie({{0, "a"}}), "kurz", Linie({{0, "c"}}),
                                           Linie({{0, "d"}})};
  ListenFeld feld(vorher);
  feld.box.SetSelIndex(3);
  BlattZeilen zeilen(feld.box);

  KostenBlattZeile zeile;
  ASSERT_TRUE(zeilen.Lesen(1, zeile));
  EXPECT_EQ(zeile.Sicht(), Linie({{0, "kurz"}}));
  EXPECT_FALSE(zeilen.Lesen(4, zeile));
  EXPECT_FALSE(zeilen.Lesen(-1, zeile));

  zeile.Setzen(Linie({{0, "C"}}));
  zeilen.Schreiben(2, zeile);
  zeilen.Schreiben(0, KostenBlattZeile(vorher[0]));  // reads as before: no change
  zeilen.Abgleichen(2);                              // the first change lies at row 2
  EXPECT_EQ(feld.Zeilen(), vorher);

  zeilen.Abgleichen(3);
  EXPECT_EQ(feld.Zeilen(),
            (std::vector<std::string>{vorher[0], "kurz", Linie({{0, "C"}}), vorher[3]}));
  EXPECT_EQ(feld.box.GetSelIndex(), 3);

  zeilen.Schreiben(3, zeile);
  zeilen.Abgleichen();
  EXPECT_EQ(feld.box.Items()[3], Linie({{0, "C"}}));
  EXPECT_EQ(feld.box.GetSelIndex(), -1);
}

// An operation that inserted or removed a list row: the copy follows, and a later change is
// written to the row it was made on.
TEST(BlattZeilen, FollowsARowInsertedOrRemovedInTheList) {
  ListenFeld feld({Linie({{0, "a"}}), Linie({{0, "b"}}), Linie({{0, "c"}})});
  BlattZeilen zeilen(feld.box);
  feld.box.InsertString(Linie({{0, "neu"}}).c_str(), 1);
  zeilen.ListeGeaendert(1);
  ASSERT_EQ(zeilen.Anzahl(), 4);
  zeilen.Schreiben(3, KostenBlattZeile(Linie({{0, "C"}})));
  feld.box.DeleteString(0);
  zeilen.ListeGeaendert(1);
  zeilen.Abgleichen();
  EXPECT_EQ(feld.Zeilen(),
            (std::vector<std::string>{Linie({{0, "neu"}}), Linie({{0, "b"}}), Linie({{0, "C"}})}));
}

// A few changed rows are replaced where they stand, many are written as one rewrite from the
// first of them: either way the list ends as the rows read, a selected row keeps its selection
// unless it changed, on a single- and on a multiple-selection list (whose caret goes when it
// stands at or behind the first changed row), and nothing reaches the list before it is
// written back.
TEST(BlattZeilen, FewAndManyChangedRowsEndAlike) {
  for (const bool mehrfach : {false, true}) {
    for (const int geaendert : {2, 20}) {
      SCOPED_TRACE(std::string(mehrfach ? "mehrfach, " : "einfach, ") + std::to_string(geaendert));
      std::vector<std::string> vorher;
      for (int i = 0; i < 30; ++i) vorher.push_back(Linie({{0, "z" + std::to_string(i)}}));
      TListBox box(nullptr, mehrfach);
      for (const std::string& z : vorher) box.AddString(z.c_str());
      // Rows 5, 6, ... change; row 3 (before them), one changed row and the last row are
      // selected, the caret on the last.
      const std::vector<int> auswahl = {3, 5, 29};
      for (int i : auswahl) box.SetSelIndex(i);
      BlattZeilen zeilen(box);
      std::vector<std::string> nachher = vorher;
      for (int i = 5; i < 5 + geaendert; ++i) {
        nachher[i] = Linie({{0, "neu" + std::to_string(i)}});
        zeilen.Schreiben(i, KostenBlattZeile(nachher[i]));
      }
      KostenBlattZeile zeile;
      ASSERT_TRUE(zeilen.Lesen(6, zeile));
      EXPECT_EQ(zeile.Sicht(), nachher[6]);
      EXPECT_EQ(box.Items()[6], vorher[6]);
      zeilen.Abgleichen();
      EXPECT_EQ(std::vector<std::string>(box.Items().begin(), box.Items().end()), nachher);
      if (mehrfach) {
        std::vector<int> gewaehlt(static_cast<std::size_t>(box.GetSelCount()));
        box.GetSelIndexes(gewaehlt.data(), static_cast<int>(gewaehlt.size()));
        EXPECT_EQ(gewaehlt, (std::vector<int>{3, 29}));
        EXPECT_EQ(box.GetSelIndex(), -1);
      } else {
        EXPECT_EQ(box.GetSelIndex(), 29);  // selected last, unchanged
      }
    }
  }
}

}  // namespace
