// Time entries in the printed cost list, the cutting of activity texts and party names.
#include "feecalc32/cost_list/cost_list_timebill.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "feecalc32/cost_list/cost_list_print.h"
#include "feecalc32/testing/cost_list_support.h"

using namespace cost_list_test;
using kvi::testing::Linie;

namespace {

// The cut runs backwards from the end of a window. In "Blank an 45" the 60 characters have a blank
// at 45, so the first piece takes 0 to 44, the blank is dropped and the 14 left from 46 on are the
// last piece. "100 ohne Trenner" ends with an empty piece: after the first cut exactly 50
// characters remain, which is not fewer than 50, so the loop cuts once more and leaves nothing.
TEST(TextAufteilen, PiecesOfAtMostFiftyCharacters) {
  const std::string x45(45, 'x');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> stuecke;
  } cases[] = {
      {"50 Zeichen", std::string(50, 'a'), {std::string(50, 'a')}},
      {"Blank an 45", x45 + " " + std::string(14, 'b'), {x45, std::string(14, 'b')}},
      {"120 ohne Trenner",
       std::string(120, 'c'),
       {std::string(50, 'c'), std::string(50, 'c'), std::string(20, 'c')}},
      {"100 ohne Trenner", std::string(100, 'd'), {std::string(50, 'd'), std::string(50, 'd'), ""}},
      {"Komma bleibt", x45 + "," + std::string(20, 'e'), {x45 + ",", std::string(20, 'e')}},
      {"Blank an 50",
       "Besprechung mit dem Mandanten und Vorbereitung der Klageerwiderung",
       {"Besprechung mit dem Mandanten und Vorbereitung der", "Klageerwiderung"}},
      // A comma at position 50 would make a piece of 51 characters.
      {"Komma an 50",
       std::string(20, 'f') + " " + std::string(29, 'g') + "," + std::string(9, 'h'),
       {std::string(20, 'f'), std::string(29, 'g') + "," + std::string(9, 'h')}},
      {"Komma an 50 ohne Blank",
       std::string(50, 'i') + "," + std::string(9, 'j'),
       {std::string(50, 'i'), "," + std::string(9, 'j')}},
      // More than four pieces: every one comes back.
      {"sechs Stücke",
       x45 + " " + x45 + " " + x45 + " " + x45 + " " + x45 + " " + x45 + "   ",
       {x45, x45, x45, x45, x45, x45}},
  };
  for (Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(kvi::TextAufteilen(text), c.stuecke) << c.name;
    // TextAufteilen shortens its argument in place, which is why each case passes a copy. For a
    // stripped text the position after its last non-blank equals its size.
    EXPECT_EQ(text.find_last_not_of(' ') + 1, text.size()) << c.name << ": Text gekürzt";
  }
}

// The name is appended to what the caller already holds. In "angehängt" the first name part is
// blank, but "An" makes the string non-empty, so a blank is still put before "Max". In "nur Name"
// the string is empty and gets no leading blank.
TEST(BeteiligtenNameBilden, NamePartsOrShortName) {
  struct Case {
    const char* name;
    std::string zeile;
    std::string vorher;
    std::string erwartet;
  } cases[] = {
      {"Kurzname", Linie({{530, "MUSTER  "}}, 600), "", "MUSTER"},
      {"drei Teile", Linie({{360, "Dr."}, {385, "Max"}, {415, "Muster"}}, 600), "",
       "Dr. Max Muster"},
      {"nur Name", Linie({{415, "Muster"}}, 600), "", "Muster"},
      {"angehängt", Linie({{385, "Max"}, {415, "Muster"}}, 600), "An", "An Max Muster"},
  };
  for (Case& c : cases) {
    std::string name = c.vorher;
    EXPECT_EQ(kvi::BeteiligtenNameBilden(c.zeile, name), 0);
    EXPECT_EQ(name, c.erwartet) << c.name;
  }
}

// A time entry of the time list.
std::string ZeitlistenEintrag(const char* gruppe, const char* langText, const char* datum,
                              const char* untergruppe = "", const char* untergruppenText = "") {
  // The amount and the duration fill their 12-character columns right-aligned, and the duration
  // loses its blanks when the date text is built. Each entry is worth 150,00, so a test that
  // prints a block needs time bills of 150,00 times the number of its entries, or the call is
  // refused.
  return Linie({{1, gruppe},
                {15, untergruppe},
                {30, "kurz"},
                {90, langText},
                {240, "      150,00"},
                {255, datum},
                {270, "        1,50"},
                {285, untergruppenText},
                {360, "Dr."},
                {385, "Max"},
                {415, "Muster"}},
               600);
}

// The blank after "der" stands at position 50, the last one the first window reaches, so this text
// gives two rows: 50 characters and "Klageerwiderung".
const char* kLangText = "Besprechung mit dem Mandanten und Vorbereitung der Klageerwiderung";

// Shared set-up: field 20 of the sheet holds the time list and field 30 the target list. The view
// and the target list take the rows of every call within a test, so a test that prints twice has
// to clear the target or count cumulatively.
class Zeitabrechnung : public ::testing::Test {
 protected:
  // The layout is a parameter so that a derived fixture can switch on page breaks before the
  // office data is built.
  explicit Zeitabrechnung(const std::string& buero = Buero(), const Layout& layout = {})
      : b_(buero + layout.Fixture()) {
    b_.Sheet()->AddField(20, FieldKind::List);
    b_.Sheet()->AddField(30, FieldKind::List);
  }
  // A sheet that bills a time bill of `betrag`: 300,00 for two entries of 150,00, 150,00 for one.
  void Blatt(double betrag = 300) {
    b_.Fill({L("_INST", 0, "Erste Instanz", "LEER"), L("_TEXT", 0, "Zeitaufwand", "LEER"),
             L("aTIBI", betrag, "Zeitaufwand lt. Aufstellung"), L("ZWISU", 0, "", "LINE1"),
             L("zWISU", betrag, "Zwischensumme"), L("_LEER", 0, "", "LEER")});
  }
  void Eintraege(const std::vector<std::string>& zeilen) {
    fee_test::Fill(b_.List(b_.Sheet(), 20), zeilen);
  }
  // With the default flag "1" the target list is filled as well; "0" leaves it untouched. The
  // group mode matters by its first letter: "S" adds the sub-group to the heading, "G" does not.
  int Drucken(const char* codes, const char* gruppe = "G", const char* flag = "1",
              const char* waehrung = "EUR") {
    return kvi::ZeitabrechnungTabelle(b_.Sheet(), &b_.SheetList(), &b_.List(b_.Sheet(), 20),
                                      b_.SheetList().GetCount(), &b_.View(), "Kosten", waehrung,
                                      gruppe, codes, flag, &b_.List(b_.Sheet(), 30));
  }
  std::vector<std::string> Ziel() { return b_.List(b_.Sheet(), 30).Items(); }
  // What a group heading sends: a two-column layout of its own, the bold name, then the cost
  // list's three columns again for the rows below. 15.00 is the width of the second and third
  // columns together.
  std::vector<std::string> Kopf() {
    return Mit({"Spalten,2", "SpaltenBreite,1.50,15.00", "SpaltenFormat,\\ql,\\ql",
                "Daten, |{\\b Dr. Max Muster}"},
               Kopf3());
  }
  static std::vector<std::string> Mit(std::vector<std::string> a,
                                      const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  static std::string Text(const std::string& text) { return L("_TEXT", 0, text.c_str(), "LEER"); }

  Druckbuero b_;
};

// Three codes with a text and a date among them: code 3 fills the date text, code 6 the duration
// text, and the amount goes on the row of the last code. Both entries have group 1, which differs
// from the starting value 0, so there is one heading, before the first entry.
TEST_F(Zeitabrechnung, TextDateAndDurationRows) {
  Blatt();
  Eintraege({ZeitlistenEintrag("           1", kLangText, "01.02.2024"),
             ZeitlistenEintrag("           1", "Telefonat mit Gericht", "03.02.2024")});
  EXPECT_EQ(Drucken("136"), 0);
  ExpectLines(b_.Table(),
              Mit(Mit(Mit(Kopf3(), {"Daten, |" + P("Erste Instanz") + "|" + B(16),
                                    "Daten, |" + P("Zeitaufwand") + "| " + B(16)}),
                      Kopf()),
                  {"Daten, |Besprechung mit dem Mandanten und Vorbereitung der| ",
                   "Daten, |Klageerwiderung| ", "Daten, |01.02.2024 ( 1,50 Std.)| ",
                   "Daten, |(1,50 Std.)|      150,00 EUR", "Daten, |Telefonat mit Gericht| ",
                   "Daten, |03.02.2024 ( 1,50 Std.)| ",
                   // the last entry's amount stands above the sub-total's underline
                   "Daten, |(1,50 Std.)|{\\ul       150,00 EUR}",
                   "Daten, |" + P("Zwischensumme") + "|      300,00 EUR"}),
              "136");

  // With three codes the date text gets a text row of its own and the amount line carries the
  // duration, marked by row number 1 at position 80. The date is also written into its own column.
  auto betrag = [](const char* datum) {
    return std::string(fee_test::Row("aTIBI", 150, "BETRAG", "EUR", 0, "(1,50 Std.)")
                           .At(80, '1')
                           .Set(kvi::kSpalteZeitDatum, datum));
  };
  // The time-bill line blatt[2] is absent from the expected target: the two entries bring amount
  // lines of 150,00 each in its place, which keeps the copied sub-total of 300,00 supported.
  const auto& blatt = b_.SheetList().Items();
  ExpectLines(Ziel(),
              {blatt[0], blatt[1], Text("Besprechung mit dem Mandanten und Vorbereitung der"),
               Text("Klageerwiderung"), Linie({{0, "01.02.2024 ( 1,50 Std.)"}, {75, "_TEXT0"}}),
               betrag("01.02.2024"), Text("Telefonat mit Gericht"),
               Linie({{0, "03.02.2024 ( 1,50 Std.)"}, {75, "_TEXT0"}}), betrag("03.02.2024"),
               blatt[3], blatt[4], blatt[5]},
              "Zielliste 136");
}

// With two codes the date text stands on the amount line itself, with row number 0, so an entry
// with a one-piece text gives two target lines instead of three.
TEST_F(Zeitabrechnung, TextAndDateOnOneAmountLine) {
  Blatt(150);
  Eintraege({ZeitlistenEintrag("           1", "Telefonat mit Gericht", "03.02.2024")});
  EXPECT_EQ(Drucken("13"), 0);
  std::vector<std::string> t = b_.Table();
  // The entry's rows begin at index 12: three column commands, two sheet rows, four heading
  // commands and the three column commands repeated. The sub-total follows at 14, and the size
  // check keeps the iterators below in range.
  ASSERT_GE(t.size(), 15u);
  ExpectLines({t.begin() + 12, t.begin() + 14},
              {"Daten, |Telefonat mit Gericht| ",
               "Daten, |03.02.2024 ( 1,50 Std.)|{\\ul       150,00 EUR}"},
              "13");
  std::vector<std::string> ziel = Ziel();
  // Five of the six sheet lines are copied; the time-bill line is replaced by one text line and
  // one amount line.
  ASSERT_EQ(ziel.size(), 7u);
  EXPECT_EQ(ziel[2], Text("Telefonat mit Gericht"));
  EXPECT_EQ(ziel[3],
            std::string(fee_test::Row("aTIBI", 150, "BETRAG", "EUR", 0, "03.02.2024 ( 1,50 Std.)")
                            .Set(kvi::kSpalteZeitDatum, "03.02.2024")));
}

// Code 1 is the last code here, so the amount goes on the last piece of the text and the pieces
// before it get a blank amount cell.
TEST_F(Zeitabrechnung, TextRowsAloneCarryTheAmount) {
  Blatt(150);
  Eintraege({ZeitlistenEintrag("           1", kLangText, "01.02.2024")});
  EXPECT_EQ(Drucken("1"), 0);
  std::vector<std::string> t = b_.Table();
  ASSERT_GE(t.size(), 15u);
  ExpectLines({t.begin() + 12, t.begin() + 14},
              {"Daten, |Besprechung mit dem Mandanten und Vorbereitung der| ",
               "Daten, |Klageerwiderung|{\\ul       150,00 EUR}"},
              "1");
  // The text rows bring no amount line of the entry into the target list: the time-bill line
  // keeps the amount there, else the sub-total of 150,00 below stood on no line at all.
  const auto& blatt = b_.SheetList().Items();
  ExpectLines(Ziel(),
              {blatt[0], blatt[1], Text("Besprechung mit dem Mandanten und Vorbereitung der"),
               Text("Klageerwiderung"), blatt[2], blatt[3], blatt[4], blatt[5]},
              "Zielliste 1");
}

// Codes without a text, or a time list without entries, give no amount lines either: the
// time-bill line goes into the target list as it stands; a time-bill line at the end of the
// sheet, which is never printed, as well.
TEST_F(Zeitabrechnung, TimeBillLineKeepsItsAmountInTheTarget) {
  struct Case {
    const char* name;
    const char* codes;
    bool eintraege;
  };
  // Codes "3" and "36" do print a block, but without a text it adds nothing to the target list, so
  // the target must equal the sheet line for line. With the empty time list no block exists at
  // all.
  for (const Case& c : {Case{"nur Datum", "3", true}, Case{"Datum und Dauer", "36", true},
                        Case{"leere Zeitliste", "13", false}}) {
    // The call appends to the target list without clearing it, so lines of the case before would
    // otherwise spoil the comparison.
    b_.List(b_.Sheet(), 30).ClearList();
    Blatt(150);
    Eintraege(c.eintraege ? std::vector<std::string>{ZeitlistenEintrag("           1", kLangText,
                                                                       "01.02.2024")}
                          : std::vector<std::string>{});
    EXPECT_EQ(Drucken(c.codes), 0) << c.name;
    EXPECT_EQ(Ziel(), b_.SheetList().Items()) << c.name;
  }
  // The loop stops before the last line, and the last line is copied to the target after it. The
  // check of the totals leaves that line out too, so its 300,00 needs no matching entries.
  b_.Fill({L("_INST", 0, "Erste Instanz", "LEER"), L("aTIBI", 300, "Zeitaufwand")});
  b_.List(b_.Sheet(), 30).ClearList();
  EXPECT_EQ(Drucken("13"), 0);
  EXPECT_EQ(Ziel(), b_.SheetList().Items()) << "Zeitrechnung als letzte Zeile";
}

// Without entries, or without detail codes, no block replaces the time-bill line: it is printed
// as it stands, its amount above the sub-total's underline (the sub-total of 300,00 stood below
// no amount at all).
TEST_F(Zeitabrechnung, TimeBillLinePrintedWithoutDetails) {
  struct Case {
    const char* name;
    const char* codes;
    bool eintraege;
  };
  const std::string zeitZeile =
      "Daten, |" + P("Zeitaufwand lt. Aufstellung") + "|{\\ul       300,00 EUR}";
  long gedruckt = 0;  // the table of the view takes the rows of both calls
  // In "keine Codes" one entry of 150,00 faces a time bill of 300,00, yet the call succeeds: the
  // totals are compared only when a block is going to be printed.
  for (const Case& c : {Case{"leere Zeitliste", "136", false}, Case{"keine Codes", "", true}}) {
    Blatt();
    Eintraege(c.eintraege ? std::vector<std::string>{ZeitlistenEintrag("           1", kLangText,
                                                                       "01.02.2024")}
                          : std::vector<std::string>{});
    EXPECT_EQ(Drucken(c.codes, "G", "0"), 0) << c.name;
    const std::vector<std::string> t = b_.Table();
    EXPECT_EQ(std::count(t.begin(), t.end(), zeitZeile), ++gedruckt) << c.name;
    // The instance header is printed here without bold type, so a bold cell could come only from a
    // group heading.
    EXPECT_EQ(
        std::count_if(t.begin(), t.end(),
                      [](const std::string& z) { return z.find("{\\b ") != std::string::npos; }),
        0)
        << c.name << ": keine Gruppenkopfzeile";
  }
}

// The entries stand for every time bill of the sheet: with two time-bill lines they are printed
// and spelled out once, at the first (they stood under each, twice, 600,00 of rows above a
// sub-total of 300,00); entries that do not add up to the time bills are refused before the
// table is begun.
TEST_F(Zeitabrechnung, EntriesOnceForAllTimeBills) {
  // Two time bills of 150,00 match two entries of 150,00. The check compares the totals in cents,
  // not line by line, so it does not matter which entry belongs to which bill.
  b_.Fill({L("_INST", 0, "Erste Instanz", "LEER"), L("aTIBI", 150, "Zeitrechnung 1"),
           L("aTIBI", 150, "Zeitrechnung 2"), L("ZWISU", 0, "", "LINE1"),
           L("zWISU", 300, "Zwischensumme"), L("_LEER", 0, "", "LEER")});
  Eintraege({ZeitlistenEintrag("           1", "Besprechung", "01.02.2024"),
             ZeitlistenEintrag("           1", "Telefonat", "03.02.2024")});
  EXPECT_EQ(Drucken("13"), 0);
  const std::vector<std::string> t = b_.Table();
  EXPECT_EQ(
      std::count_if(t.begin(), t.end(),
                    [](const std::string& z) { return z.find("150,00 EUR") != std::string::npos; }),
      2);
  EXPECT_EQ(t.back(), "Daten, |" + P("Zwischensumme") + "|      300,00 EUR");
  // The block is printed at the first time bill, whose next line is another time bill. The
  // underline is therefore decided by the last of the consecutive time bills, which stands
  // directly above the LINE1 row.
  EXPECT_EQ(t[t.size() - 2], "Daten, |03.02.2024 ( 1,50 Std.)|{\\ul       150,00 EUR}")
      << "der letzte Eintrag über dem Strich der Zwischensumme";
  const std::vector<std::string> ziel = Ziel();
  // The line code starts at column 75. The two lines found are the entries' amount lines; neither
  // time-bill line of the sheet is copied.
  EXPECT_EQ(std::count_if(ziel.begin(), ziel.end(),
                          [](const std::string& z) { return z.substr(75, 5) == "aTIBI"; }),
            2);

  kvi::Journal::Instance().Clear();
  b_.List(b_.Sheet(), 30).ClearList();
  // One entry of 150,00 now faces time bills of 300,00.
  Eintraege({ZeitlistenEintrag("           1", "Besprechung", "01.02.2024")});
  // A fresh view, because the table of the first call still stands in the fixture's view and would
  // hide whether this call began one.
  TDocView leer;
  EXPECT_EQ(kvi::ZeitabrechnungTabelle(b_.Sheet(), &b_.SheetList(), &b_.List(b_.Sheet(), 20),
                                       b_.SheetList().GetCount(), &leer, "Kosten", "EUR", "G", "13",
                                       "1", &b_.List(b_.Sheet(), 30)),
            1000);
  // The totals are compared before the table is created. A missing layout is noticed later, when
  // the table already exists without rows.
  EXPECT_TRUE(leer.Tables().empty());
  EXPECT_TRUE(Ziel().empty());
  ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().Entries()[0].text,
            "Die Zeiteinträge ergeben 150,00, die Zeitrechnungen des Kostenblatts 300,00. Die "
            "Kostenliste mit den Zeiteinträgen wird nicht gedruckt.");
}

// Page breaks from line 2: the later time bill prints nothing of its own (its entries stand
// under the first), so no carry-over and no page is begun for it where nothing is printed behind
// it (the last page held the carry-over alone).
class ZeitabrechnungMitUmbruch : public Zeitabrechnung {
 protected:
  ZeitabrechnungMitUmbruch() : Zeitabrechnung(Buero(), UmbruchAb(2)) {}
  // Static because it is called while the base class is still being constructed. The 100 lines per
  // page keep a second break out of these short sheets.
  static Layout UmbruchAb(int zeile) {
    Layout layout;
    layout.umbruch = "1";
    layout.erste = zeile;
    layout.proSeite = 100;
    return layout;
  }
};

TEST_F(ZeitabrechnungMitUmbruch, NoPageBeganForATimeBillThatPrintsNothing) {
  b_.Fill({L("_INST", 0, "Erste Instanz", "LEER"), L("aTIBI", 150, "Zeitrechnung 1"),
           L("aTIBI", 150, "Zeitrechnung 2"), L("_LEER", 0, "", "LEER")});
  Eintraege({ZeitlistenEintrag("           1", "Besprechung", "01.02.2024"),
             ZeitlistenEintrag("           1", "Telefonat", "03.02.2024")});
  EXPECT_EQ(Drucken("13"), 0);
  const std::vector<std::string> t = b_.Table();
  EXPECT_EQ(std::count(t.begin(), t.end(), "Daten,[SeitenUmbruch]"), 0);
  ASSERT_FALSE(t.empty());
  EXPECT_NE(t.back().find("03.02.2024"), std::string::npos) << t.back();
}

// Group mode "S": a new sub-group starts a heading; group 0 at the start gets none. The rows
// before the first heading get the cost list's columns.
TEST_F(Zeitabrechnung, SubGroupHeadings) {
  // 450,00 is three entries of 150,00. The first entry has group 0 and sub-group 0, the starting
  // values of the block, so it begins no heading; the second changes the sub-group to 5 and the
  // third stays in it.
  b_.Fill({L("aTIBI", 450, "Zeitaufwand"), L("_LEER", 0, "", "LEER")});
  Eintraege({ZeitlistenEintrag("           0", "", "01.02.2024", "           0"),
             ZeitlistenEintrag("           0", "", "02.02.2024", "           5", "Beratung"),
             ZeitlistenEintrag("           0", "", "03.02.2024", "           5", "Beratung")});
  EXPECT_EQ(Drucken("5", "S", "0"), 0);
  // The sub-group text is not trimmed: "Beratung" keeps the four blanks that fill its 12-character
  // column.
  ExpectLines(b_.Table(),
              Mit(Mit(Kopf3(), {"Daten, |01.02.2024|      150,00 EUR", "Spalten,2",
                                "SpaltenBreite,1.50,15.00", "SpaltenFormat,\\ql,\\ql",
                                "Daten, |{\\b Dr. Max Muster - Beratung    }"}),
                  Mit(Kopf3(), {"Daten, |02.02.2024|      150,00 EUR",
                                "Daten, |03.02.2024|      150,00 EUR"})),
              "Untergruppen");
  EXPECT_TRUE(Ziel().empty()) << "ohne Kennzeichen keine Zielliste";
}

// The time list is left empty, so the columns are sent again for each printed row instead of once.
TEST_F(Zeitabrechnung, EmptyTimeListSendsTheColumnsBeforeEveryRow) {
  b_.Fill({L("_INST", 0, "Erste Instanz", "LEER"), L("_WERT", 5000, "Gegenstandswert", "WERT"),
           L("aGEBU", 393.9, "Verfahrensgebühr"), L("_LEER", 0, "", "LEER")});
  EXPECT_EQ(Drucken("136"), 0);
  // Rows of this list are plain: the instance header is not bold, and the value line keeps its
  // column spacing instead of the underlined "Gegenstandswert: 5.000,00 EUR" of
  // KostenListeTabelle.
  ExpectLines(b_.Table(),
              Mit(Mit(Mit(Kopf3(), {"Daten, |" + P("Erste Instanz") + "|" + B(16)}), Kopf3()),
                  Mit({"Daten, |" + P("Gegenstandswert", 38) + "5.000,00 EUR|" + B(16)},
                      Mit(Kopf3(), {"Daten, |" + P("Verfahrensgebühr") + "|      393,90 EUR"}))),
              "leere Zeitliste");
}

// The time block prints the currency as the cost list does: one sign in the whole document.
TEST(ZeitabrechnungWaehrung, SameSignAsTheCostList) {
  // The euro sign appears for "EUR" with setting 1; setting 2 and "DM" keep the currency text. The
  // last case sets the time basis to "1", which changes the unit from "Std." to "Min.".
  struct Case {
    const char* waehrung;
    int zeichen;
    const char* basis;
    const char* codes;
    std::string zeile;
  } cases[] = {
      {"EUR", 0, "", "5", "Daten, |01.02.2024|      150,00 EUR"},
      {"EUR", 1, "", "5", "Daten, |01.02.2024|      150,00 €"},
      {"EUR", 2, "", "5", "Daten, |01.02.2024|      150,00 EUR"},
      {"DM", 1, "", "5", "Daten, |01.02.2024|      150,00 DM"},
      {"EUR", 0, "1", "4", "Daten, |( 01.02.2024 / 1,50 Min.)|      150,00 EUR"},
  };
  for (const Case& c : cases) {
    Druckbuero b(Buero(c.waehrung, c.zeichen, c.basis) + Layout{}.Fixture());
    b.Sheet()->AddField(20, FieldKind::List);
    b.Fill({L("aTIBI", 150, "Zeitaufwand", "BETRAG", '0', c.waehrung), L("_LEER", 0, "", "LEER")});
    // Group 0 starts no heading, so the table holds the column commands and this one entry, whose
    // row is the last.
    fee_test::Fill(b.List(b.Sheet(), 20), {ZeitlistenEintrag("           0", "", "01.02.2024")});
    EXPECT_EQ(
        kvi::ZeitabrechnungTabelle(b.Sheet(), &b.SheetList(), &b.List(b.Sheet(), 20), 2, &b.View(),
                                   "Kosten", c.waehrung, "G", c.codes, nullptr, nullptr),
        0);
    std::vector<std::string> t = b.Table();
    EXPECT_EQ(t.empty() ? "" : t.back(), c.zeile) << c.waehrung << " " << c.zeichen;
  }
}

TEST(ZeitabrechnungFehler, MissingLayout) {
  Druckbuero b(Buero());
  b.Fill({L("aTIBI", 150, "Zeitaufwand"), L("_LEER", 0, "", "LEER")});
  // Without a time list there is no block and no check of the totals, so the call gets as far as
  // reading the layout and fails there.
  EXPECT_EQ(kvi::ZeitabrechnungTabelle(b.Sheet(), &b.SheetList(), nullptr, 2, &b.View(), "Kosten",
                                       "EUR", "G", "1", nullptr, nullptr),
            1000);
  EXPECT_TRUE(b.Table().empty());
  EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), std::vector<int>{14237});
}

}  // namespace
