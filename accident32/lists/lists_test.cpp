// The list operations of the accident masks: the event hook, the choice of fee laws in DM and
// EUR offices, and the condition list in each mode with the bounds of its arguments.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"
#include "maskfield32/maskfield32.h"

using namespace unfall_test;

namespace {

bool Gesperrt(UnfallBuero& b, int feld) {
  return !b.Mask()->Field(feld)->control->IsWindowEnabled();
}

TEST(KaViUnfKey, EnablesTwoFieldsWhileTheListHasASelection) {
  UnfallBuero b;
  TListBox& liste = b.List(10, {"a", "b"});
  b.Text(11, "", 10);
  b.Text(12, "", 10);
  EXPECT_EQ(KaViUnfKey(b.Mask(), 1, 10, 0, "10,0,11,12"), 0);
  EXPECT_TRUE(Gesperrt(b, 11) && Gesperrt(b, 12));
  liste.SetSelIndex(1);
  EXPECT_EQ(KaViUnfKey(b.Mask(), 1, 0x5000A, 0, "10,0,11,12"), 0);  // the low 16 bits count
  EXPECT_FALSE(Gesperrt(b, 11) || Gesperrt(b, 12));
  // Not handled: another mode, another event, another field, no list field.
  liste.SetSelIndex(-1);
  for (auto [ereignis, feld, args] : {std::tuple{1, 10u, "10,1,11,12"},
                                      {2, 10u, "10,0,11,12"},
                                      {1, 11u, "10,0,11,12"},
                                      {1, 9u, "9,0,11,12"}})
    EXPECT_EQ(KaViUnfKey(b.Mask(), ereignis, feld, 0, args), -1) << args;
  EXPECT_FALSE(Gesperrt(b, 11) || Gesperrt(b, 12));
}

TEST(KaViUnfFillRightsToCharges, FeeLawsByCurrencyAndDates) {
  struct Case {
    const char* name;
    const char* waehrung;
    const char* args;
    const char* datum1;
    const char* datum3;
    std::vector<std::string> zeilen;
    int gewaehlt;
  } cases[] = {
      // The list is emptied first: the host's entry does not stay.
      {"DM ohne Daten", "DM", "1", "", "", {"ab  07/94    0"}, 0},
      {"EUR, Datum 3 nicht nach Datum 1",
       "EUR",
       "1,2,3,4",
       "01.08.2021",
       "01.08.2021",
       {"RVG 4        4", "RVG 3        3", "RVG 2        2", "ab  01/02    1", "bis 12/01    0"},
       0},
      // § 60 RVG: an order from 01.06.2025 on gets the RVG of 2025 on top, one of the day before
      // keeps the RVG of 2021.
      {"EUR, Auftrag am 31.05.2025",
       "EUR",
       "1,2,3,4",
       "31.05.2025",
       "01.08.2021",
       {"RVG 4        4", "RVG 3        3", "RVG 2        2", "ab  01/02    1", "bis 12/01    0"},
       0},
      {"EUR, Auftrag am 01.06.2025",
       "EUR",
       "1,2,3,4",
       "01.06.2025",
       "01.08.2021",
       {"RVG 5        5", "RVG 4        4", "RVG 3        3", "RVG 2        2", "ab  01/02    1",
        "bis 12/01    0"},
       0},
      {"EUR, Datum 3 nach Datum 1",
       "EUR",
       "1,2,3,4",
       "01.08.2021",
       "02.08.2021",
       {"RVG 3        3", "RVG 2        2", "ab  01/02    1", "bis 12/01    0"},
       0},
      // Date 1 before date 2: the second entry.
      {"EUR, Datum 1 vor Datum 2",
       "EUR",
       "1,2,3",
       "01.08.2021",
       "",
       {"RVG 2        2", "ab  01/02    1", "bis 12/01    0"},
       1},
      {"EUR, nur Datum 1",
       "EUR",
       "1,2",
       "01.08.2021",
       "",
       {"RVG 2        2", "ab  01/02    1", "bis 12/01    0"},
       0},
  };
  for (const Case& c : cases) {
    UnfallBuero b(Buero(c.waehrung));
    TListBox& liste = b.List(1, {"alt"});
    b.Text(2, c.datum1, 10);
    b.Text(3, "15.03.2022", 10);
    b.Text(4, c.datum3, 10);
    EXPECT_EQ(KaViUnfFillRightsToCharges(b.Mask(), 0, c.args), 0) << c.name;
    EXPECT_EQ(liste.Items(), c.zeilen) << c.name;
    EXPECT_EQ(liste.GetSelIndex(), c.gewaehlt) << c.name;
  }
}

// § 60 I, § 61 I RVG: the law of the order's day is selected, not the newest on top. Item 1 the
// order date, item 2 the day of the RVG (01.07.2004), item 3 the day of the RVG of 2021. A DM
// office without item 3 holds one entry, which is selected (never an index beyond the list).
TEST(KaViUnfFillRightsToCharges, TheLawOfTheOrdersDayIsSelected) {
  struct Case {
    const char* waehrung;
    const char* args;
    const char* auftrag;
    const char* gewaehlt;
  };
  const std::vector<Case> cases = {
      {"EUR", "1,2,3,4", "15.12.2001", "bis 12/01    0"},
      {"EUR", "1,2,3,4", "30.06.2004", "ab  01/02    1"},
      {"EUR", "1,2,3,4", "01.07.2004", "RVG 2        2"},
      {"EUR", "1,2,3,4", "31.07.2013", "RVG 2        2"},
      {"EUR", "1,2,3,4", "01.08.2013", "RVG 3        3"},
      {"EUR", "1,2,3,4", "31.12.2020", "RVG 3        3"},
      {"EUR", "1,2,3,4", "01.01.2021", "RVG 4        4"},
      {"EUR", "1,2,3,4", "01.06.2025", "RVG 5        5"},
      {"EUR", "1,2,3", "30.06.2004", "ab  01/02    1"},
      {"EUR", "1,2,3", "01.07.2004", "RVG 2        2"},
      {"DM", "1,2,3,4", "30.06.2004", "ab  07/94    0"},
      {"DM", "1,2,3", "30.06.2004", "ab  07/94    0"},
      // A DM office whose list offers the RVG offers that of 2004 too: an order of 2004 to
      // 31.07.2013 selected the RVG of 2021 on top before this was mended.
      {"DM", "1,2,3,4", "01.07.2004", "RVG 2        2"},
      {"DM", "1,2,3,4", "31.07.2013", "RVG 2        2"},
      {"DM", "1,2,3,4", "01.08.2013", "RVG 3        3"},
      {"DM", "1,2,3,4", "01.01.2021", "RVG 4        4"},
  };
  for (const Case& c : cases) {
    UnfallBuero b(Buero(c.waehrung));
    TListBox& liste = b.List(1, {"alt"});
    b.Text(2, c.auftrag, 10);
    b.Text(3, "01.07.2004", 10);
    b.Text(4, "01.01.2021", 10);
    EXPECT_EQ(KaViUnfFillRightsToCharges(b.Mask(), 0, c.args), 0);
    ASSERT_GE(liste.GetSelIndex(), 0) << c.waehrung << " " << c.args << " " << c.auftrag;
    EXPECT_EQ(liste.Items()[static_cast<std::size_t>(liste.GetSelIndex())], c.gewaehlt)
        << c.waehrung << " " << c.args << " " << c.auftrag;
  }
}

// The mask fills the list again when a date changes: each fill leaves the list as a first fill
// with the new dates would, every entry once (the RVG of 2025 by the new order date).
TEST(KaViUnfFillRightsToCharges, AFillAgainWithAnotherDateReplacesTheList) {
  const std::vector<std::string> ohne2025 = {"RVG 4        4", "RVG 3        3", "RVG 2        2",
                                             "ab  01/02    1", "bis 12/01    0"};
  std::vector<std::string> mit2025 = ohne2025;
  mit2025.insert(mit2025.begin(), "RVG 5        5");
  struct Case {
    const char* waehrung;
    const char* erster;
    const char* zweiter;
    std::vector<std::string> zeilen;
  } cases[] = {
      {"EUR", "31.05.2025", "01.06.2025", mit2025},
      {"EUR", "01.06.2025", "31.05.2025", ohne2025},
      {"EUR", "01.06.2025", "01.06.2025", mit2025},
      {"DM",
       "01.06.2025",
       "31.05.2025",
       {"RVG 4        4", "RVG 3        3", "RVG 2        2", "ab  07/94    0"}},
  };
  for (const Case& c : cases) {
    UnfallBuero b(Buero(c.waehrung));
    TListBox& liste = b.List(1, {"alt"});
    b.Text(3, "15.03.2022", 10);
    b.Text(4, "01.08.2021", 10);
    for (const char* auftrag : {c.erster, c.zweiter}) {
      b.Text(2, auftrag, 10);
      EXPECT_EQ(KaViUnfFillRightsToCharges(b.Mask(), 0, "1,2,3,4"), 0) << auftrag;
    }
    EXPECT_EQ(liste.Items(), c.zeilen) << c.waehrung << " " << c.erster << " -> " << c.zweiter;
    EXPECT_EQ(liste.GetSelIndex(), 0);
  }
}

// Condition lines: the link at column 20 (from 0), lines of 40 characters.
std::string Bedingung(const std::string& text, const std::string& link) {
  std::string zeile = text;
  zeile.resize(20, ' ');
  return zeile + link;
}

struct Knuepf : UnfallBuero {
  explicit Knuepf(const std::vector<std::string>& zeilen, const char* text = "UND") {
    List(1, zeilen);
    Text(2, text, 10);
    Text(3, "", 6);
  }
  int Pruefen(int modus, const char* rest = "40,20,5") {
    const std::string args = std::to_string(modus) + ",1," + rest + ",2,3";
    return KaViUnfPruefKnuepf(Mask(), 0, args.c_str());
  }
};

TEST(KaViUnfPruefKnuepf, ModeZeroAndOne) {
  const std::string a = Bedingung("A", "UND  "), k = Bedingung("B", "KEINE");
  struct Case {
    const char* name;
    int modus;
    std::vector<std::string> zeilen;
    const char* text;
    bool auswahl;
    std::string ergebnis;
    std::vector<std::string> danach;
  } cases[] = {
      {"0 leer", 0, {}, "ODER", false, "TRUE ", {}},
      {"0 Text wie erste", 0, {a, k}, "UND", true, "TRUE ", {a, k}},
      {"0 Text anders", 0, {a, k}, "ODER", true, "FALSE", {a, k}},
      {"0 letzte KEIN ohne Auswahl", 0, {a, k}, "UND", false, "FALSE", {a, k}},
      {"0 Text KEIN", 0, {a}, "KEINE", false, "TRUE ", {a}},
      {"1 leer", 1, {}, "UND", false, "FALSE", {}},
      {"1 erste gleich", 1, {k}, "KEINE", false, "FALSE", {k}},
      {"1 letzte Trenner", 1, {a, "ODER"}, "ODER", false, "FALSE", {a, "ODER"}},
      {"1 letzte wird KEINE", 1, {a, a}, "ODER", false, "TRUE ", {a, Bedingung("A", "KEINE")}},
      {"1 letzte KEIN bleibt", 1, {a, k}, "ODER", false, "TRUE ", {a, k}},
  };
  for (const Case& c : cases) {
    Knuepf k2(c.zeilen, c.text);
    if (c.auswahl) dynamic_cast<TListBox*>(k2.Mask()->Field(1)->control.get())->SetSelIndex(0);
    EXPECT_EQ(k2.Pruefen(c.modus), 0) << c.name;
    EXPECT_EQ(k2.TextOf(3), c.ergebnis) << c.name;
    EXPECT_EQ(k2.Lines(1), c.danach) << c.name;
  }
}

TEST(KaViUnfPruefKnuepf, ModesTwoAndThreeTidyTheLinks) {
  const std::string a = Bedingung("A", "KEINE"), b = Bedingung("B", "ODER "),
                    c = Bedingung("C", "KEIN ");
  // Mode 2: a "KEIN" link takes the next line's link, not that of a separator line.
  Knuepf zwei({a, b, c, "UND", Bedingung("D", "UND  ")});
  EXPECT_EQ(zwei.Pruefen(2), 0);
  EXPECT_EQ(zwei.Lines(1), (std::vector<std::string>{Bedingung("A", "ODER "), b, c, "UND",
                                                     Bedingung("D", "UND  ")}));
  // A run of "KEIN" links takes the link behind it in one call; called again, mode 2 finds
  // nothing left to pass on and leaves the list as it is.
  Knuepf lauf({Bedingung("A", "KEINE"), Bedingung("B", "KEIN "), Bedingung("C", "UND  "),
               Bedingung("D", "KEINE")});
  const std::vector<std::string> weitergegeben = {Bedingung("A", "UND  "), Bedingung("B", "UND  "),
                                                  Bedingung("C", "UND  "), Bedingung("D", "KEINE")};
  for (int mal = 0; mal < 2; ++mal) {
    EXPECT_EQ(lauf.Pruefen(2), 0);
    EXPECT_EQ(lauf.Lines(1), weitergegeben) << mal;
  }
  // Mode 3: separators on top go; "ODER" sets the link before it to "UND  ", "UND" to "ODER ";
  // a short line is filled to its link; the last condition gets "KEINE".
  Knuepf drei(
      {"ODER", "UND", "A", "ODER", Bedingung("B", "KEINE"), "UND", Bedingung("C", "UND  ")});
  EXPECT_EQ(drei.Pruefen(3), 0);
  EXPECT_EQ(drei.Lines(1),
            (std::vector<std::string>{Bedingung("A", "UND  "), "ODER", Bedingung("B", "KEINE"),
                                      "UND", Bedingung("C", "KEINE")}));
  // Two separators on top of a single condition: both go, and the condition is the last.
  Knuepf einzeln({"ODER", "UND", Bedingung("A", "ODER ")});
  EXPECT_EQ(einzeln.Pruefen(3), 0);
  EXPECT_EQ(einzeln.Lines(1), std::vector<std::string>{Bedingung("A", "KEINE")});
}

// Bounds of the arguments: a text length of 0 or less, a link beyond the line length or at its
// column 0, a length that would size a text of gigabytes, and a missing list field (14232) are
// refused before anything is read and change nothing.
TEST(KaViUnfPruefKnuepf, ArgumentsOutOfBounds) {
  const std::string a = Bedingung("A", "UND  ");
  struct Fall {
    const char* rest;
    const char* box;
  };
  for (const Fall& f : {
           Fall{"40,20,0", "Die Textlänge 0 liegt nicht zwischen 1 und 32.767."},
           Fall{"40,20,-3", "Die Textlänge -3 liegt nicht zwischen 1 und 32.767."},
           Fall{"40,20,2147483647", "Die Textlänge 2147483647 liegt nicht zwischen 1 und 32.767."},
           Fall{"24,20,5", "Das Ende der Verknüpfung: 25 angegeben, höchstens 24 möglich."},
           Fall{"40,-1,5", "Die Spalte der Verknüpfung -1 liegt nicht zwischen 1 und 32.767."},
           // At column 0 the link would begin the line: "ODER " there reads as a separator.
           Fall{"40,0,5", "Die Spalte der Verknüpfung 0 liegt nicht zwischen 1 und 32.767."},
           Fall{"40,,5", "Die Spalte der Verknüpfung 0 liegt nicht zwischen 1 und 32.767."},
           Fall{"40,9223372036854775807,5",
                "Die Spalte der Verknüpfung 9223372036854775807 "
                "liegt nicht zwischen 1 und 32.767."},
       }) {
    Knuepf k({a});
    EXPECT_EQ(k.Pruefen(1, f.rest), 1000) << f.rest;
    EXPECT_EQ(k.Lines(1), std::vector<std::string>{a}) << f.rest;
    EXPECT_EQ(k.TextOf(3), "") << f.rest;
    EXPECT_EQ(Boxen(), std::vector<std::string>{std::string("Fehler: ") + f.box +
                                                " Es wurde nichts geändert."})
        << f.rest;
  }
  // A list field the mask does not have: the message of a missing field (14228), not that of
  // a lack of memory.
  Knuepf ohne({a});
  EXPECT_EQ(KaViUnfPruefKnuepf(ohne.Mask(), 0, "0,9,40,20,5,2,3"), 1000);
  EXPECT_EQ(Meldungen(), std::vector<int>{14228});
  // The link may end exactly at the line's end.
  Knuepf rand({a});
  EXPECT_EQ(rand.Pruefen(0, "25,20,5"), 0);
}

}  // namespace
