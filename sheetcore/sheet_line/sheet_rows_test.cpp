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

}  // namespace
