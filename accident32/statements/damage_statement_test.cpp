// The damage statement: the exact command lines of the table "TABELLE" for the positions of a
// file and each sequence of total rows, worked out by hand, and the calls that make no table.
#include "accident32/statements/damage_statement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"

using namespace unfall_test;

namespace {

// File 7: repair (two lines), rental car, pain and suffering; total 3.930,00. Position 2 belongs
// to file 8. File 9: a position with an empty description and one without a description record,
// and no totals record.
const char* kAkten = R"(table UNFPOS
D_UP_AKTE=7 D_UP_ART=Werkstatt D_UP_BETRAG="    2.450,00"
D_UP_AKTE=8 D_UP_ART=Gutachter D_UP_BETRAG="      300,00"
D_UP_AKTE=7 D_UP_ART=Leihwagenfirma D_UP_BETRAG="      480,00"
D_UP_AKTE=7 D_UP_ART=Schmerzensgeld D_UP_BETRAG="    1.000,00"
D_UP_AKTE=9 D_UP_ART=Werkstatt D_UP_BETRAG="      100,00"
D_UP_AKTE=9 D_UP_ART=Gutachter D_UP_BETRAG="       50,00"
table UNFSUMME
D_US_AKTE=7 D_US_SCHADEN=3930
D_US_AKTE=8 D_US_SCHADEN=300
)";

// Mask fields: 1 document view, 2 file number, 5 mode, 20 and 21 widths, 22 blank-row flag,
// 23 quota, 24 payment.
const char* kArgsAlle =
    "1,2,UNFPOS,UNFPOSSA,1,5,2,4,UNFPOSTX,UNFPOSTXSA,0,2,UNFSUMME,UNFSUMMESA,0,2,20,21,22,23,24";
const char* kArgsArt =
    "1,2,UNFPOS,UNFPOSSA,1,5,2,3,4,UNFPOSTX,UNFPOSTXSA,0,2,UNFSUMME,UNFSUMMESA,0,2,20,21,22,23,24";

struct Aufstellung : UnfallBuero {
  explicit Aufstellung(int32_t akte = 7, const char* modus = "1")
      : UnfallBuero(Buero() + kAkten), args_(modus[0] == '0' ? kArgsAlle : kArgsArt) {
    View(1);
    Long(2, akte);
    Text(5, modus, 2);
    Double(20, 10.4);
    Double(21, 3.2);
    Text(22, "0", 2);
    Double(23, 100);
    Double(24, 0);
    TextSatz("UNFPOSTX", "UNFPOSTXSA", 1, "Reparatur des Fahrzeugs\r\nlaut Gutachten\r\n");
    TextSatz("UNFPOSTX", "UNFPOSTXSA", 3, "Mietwagen für 6 Tage\r\n");
    TextSatz("UNFPOSTX", "UNFPOSTXSA", 4, "Schmerzensgeld\r\n");
    TextSatz("UNFPOSTX", "UNFPOSTXSA", 5, "");
  }
  int Drucken(const char* args = nullptr) {
    return KaViUnfInWinWord(Mask(), 0, args ? args : args_);
  }

 private:
  const char* args_;
};

const std::string kReparatur =
    "Daten,Reparatur des Fahrzeugs{\\par}laut Gutachten{\\par}|{\\par}    2.450,00 EUR";
const std::string kLeer = "Daten, | ";

TEST(KaViUnfInWinWord, PositionsAndTheTotalRowsOfEachSequence) {
  // Kind-checking mode: the positions of file 7 without pain and suffering, total 2.930,00.
  const std::vector<std::string> positionen =
      Mit(kTabellenKopf, {kReparatur, "Daten,Mietwagen für 6 Tage{\\par}|{\\ul       480,00 EUR}"});
  const std::string zwischensumme = "Daten,Zwischensumme |{     2.930,00 EUR}";
  struct Case {
    const char* name;
    double quote, zahlung;
    const char* leer;
    std::vector<std::string> summen;
  } cases[] = {
      {"Quote 100, keine Zahlung", 100, 0, "1", {"Daten,Gesamtschaden |{\\uldb     2.930,00 EUR}"}},
      {"Quote 50",
       50,
       0,
       "0",
       {zwischensumme, "Daten,Haftungsquote 50,00 %|{\\uldb }",
        "Daten,somit anteiliger Restbetrag|{\\uldb     1.465,00 EUR}"}},
      {"Quote 7,5 mit Leerzeilen",
       7.5,
       0,
       "1",
       {kLeer, zwischensumme, kLeer, "Daten,Haftungsquote  7,50 %|{\\uldb }", kLeer,
        "Daten,somit anteiliger Restbetrag|{\\uldb       219,75 EUR}"}},
      {"Quote 100 und Zahlung",
       100,
       930,
       "0",
       {zwischensumme, "Daten,abzüglich Zahlung |{\\ul       930,00 EUR}",
        "Daten,Endsumme|{\\uldb     2.000,00 EUR}"}},
      {"Quote 100 und Zahlung mit Leerzeilen",
       100,
       930,
       "1",
       {kLeer, zwischensumme, kLeer, "Daten,abzüglich Zahlung |{\\ul       930,00 EUR}", kLeer,
        "Daten,Endsumme|{\\uldb     2.000,00 EUR}"}},
      // 2.930,00 × 60 % = 1.758,00; less 500,00.
      {"Quote 60 und Zahlung mit Leerzeilen",
       60,
       500,
       "1",
       {kLeer, zwischensumme, kLeer, "Daten,Haftungsquote 60,00 %|{\\uldb }", kLeer,
        "Daten,somit anteiliger Restbetrag|{\\ul     1.758,00 EUR}", kLeer,
        "Daten,abzüglich Zahlung |{\\ul       500,00 EUR}", kLeer,
        "Daten,Endsumme|{\\uldb     1.258,00 EUR}"}},
      {"Quote 60 und Zahlung",
       60,
       500,
       "0",
       {zwischensumme, "Daten,Haftungsquote 60,00 %|{\\uldb }",
        "Daten,somit anteiliger Restbetrag|{\\ul     1.758,00 EUR}",
        "Daten,abzüglich Zahlung |{\\ul       500,00 EUR}",
        "Daten,Endsumme|{\\uldb     1.258,00 EUR}"}},
  };
  for (const Case& c : cases) {
    Aufstellung a;
    a.Double(23, c.quote);
    a.Double(24, c.zahlung);
    a.Text(22, c.leer, 2);
    EXPECT_EQ(a.Drucken(), 0) << c.name;
    ExpectLines(a.Table("TABELLE"), Mit(positionen, c.summen), c.name);
    EXPECT_TRUE(Meldungen().empty()) << c.name;
  }
}

TEST(KaViUnfInWinWord, ModeZeroListsPainAndSufferingAndKeepsTheTotal) {
  Aufstellung a(7, "0");
  EXPECT_EQ(a.Drucken(), 0);
  ExpectLines(a.Table("TABELLE"),
              Mit(kTabellenKopf, {kReparatur, "Daten,Mietwagen für 6 Tage{\\par}|      480,00 EUR",
                                  "Daten,Schmerzensgeld{\\par}|{\\ul     1.000,00 EUR}",
                                  "Daten,Gesamtschaden |{\\uldb     3.930,00 EUR}"}),
              "Modus 0");
}

// File 9: an empty description gives an empty text cell, and so does a position without its
// description record: it keeps its row (the last, underlined), so that the total counts no
// amount that no row shows; without a totals record the positions give the total. Before this
// was mended the second position had no row and the total was 0,00.
TEST(KaViUnfInWinWord, PositionsWithoutDescriptionAndAFileWithoutTotals) {
  Aufstellung a(9);
  EXPECT_EQ(a.Drucken(), 0);
  ExpectLines(a.Table("TABELLE"),
              Mit(kTabellenKopf, {"Daten,|      100,00 EUR", "Daten,|{\\ul        50,00 EUR}",
                                  "Daten,Gesamtschaden |{\\uldb       150,00 EUR}"}),
              "Akte 9");
}

// The total claims what the rows show. Every pain-and-suffering record is taken off the total,
// not only the last (file 10: 2.450,00 beside 1.000,00 and 500,00 of pain and suffering, total
// 3.950,00: 2.450,00, where 3.450,00 stood before this was mended); a totals record that is not
// the sum of the file's positions is refused naming both figures, and no table is made.
TEST(KaViUnfInWinWord, TheTotalIsTheSumOfThePositions) {
  struct Case {
    const char* name;
    int32_t akte;
    const char* fixture;
    std::string summe;  // the total row; "" refused
    std::string box;
  } cases[] = {
      {"zwei Schmerzensgelder", 10,
       "table UNFPOS\nD_UP_AKTE=10 D_UP_ART=Werkstatt D_UP_BETRAG=2.450,00\n"
       "D_UP_AKTE=10 D_UP_ART=Schmerzensgeld D_UP_BETRAG=1.000,00\n"
       "D_UP_AKTE=10 D_UP_ART=Schmerzensgeld D_UP_BETRAG=500,00\n"
       "table UNFSUMME\nD_US_AKTE=10 D_US_SCHADEN=3950\n",
       "Daten,Gesamtschaden |{\\uldb     2.450,00 EUR}", ""},
      {"Gesamtschaden ohne seine Positionen", 10,
       "table UNFPOS\nD_UP_AKTE=10 D_UP_ART=Werkstatt D_UP_BETRAG=2.450,00\n"
       "table UNFSUMME\nD_US_AKTE=10 D_US_SCHADEN=3000\n",
       "",
       "Box [Systemmeldung] Der Gesamtschaden der Akte 10 (3.000,00 EUR) ist nicht die Summe "
       "ihrer Schadenspositionen (2.450,00 EUR). Bitte den Gesamtschaden prüfen. Es wurde nichts "
       "geändert. -> OK"},
  };
  for (const Case& c : cases) {
    Aufstellung a(c.akte);
    a.Office().Load(c.fixture);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(a.Drucken(), c.summe.empty() ? 1000 : 0) << c.name;
    if (c.summe.empty()) {
      EXPECT_EQ(a.Tables(), 0u) << c.name;
      EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.name;
    } else {
      ASSERT_FALSE(a.Table("TABELLE").empty()) << c.name;
      EXPECT_EQ(a.Table("TABELLE").back(), c.summe) << c.name;
    }
  }
}

// No fixed number of positions: all 150 positions of a file have their row.
TEST(KaViUnfInWinWord, EveryPositionOfALargeFile) {
  Aufstellung a(12);
  std::string positionen = "table UNFPOS\n", texte = "table UNFPOSTX\n";
  for (int i = 0; i < 150; ++i) {
    positionen += "D_UP_AKTE=12 D_UP_ART=Werkstatt D_UP_BETRAG=1,00\n";
    texte += "D_UT_NR=" + std::to_string(7 + i) + " D_UT_TEXT=\"Teil " + std::to_string(i) + "\"\n";
  }
  a.Office().Load(positionen + texte);
  EXPECT_EQ(a.Drucken(), 0);
  const std::vector<std::string> t = a.Table("TABELLE");
  ASSERT_EQ(t.size(), 3u + 150u + 1u);
  EXPECT_EQ(t[3], "Daten,Teil 0{\\par}|1,00         EUR");
  EXPECT_EQ(t[152], "Daten,Teil 149{\\par}|{\\ul 1,00         EUR}");
}

TEST(KaViUnfInWinWord, AFileWithoutPositionsGetsNoTable) {
  Aufstellung a(11);
  EXPECT_EQ(a.Drucken(), 0);
  EXPECT_EQ(a.Tables(), 0u);
}

// A letter holds one damage statement: called again on the same letter, also in a view opened
// anew for it, the call writes nothing and says so; another letter gets its own statement.
TEST(KaViUnfInWinWord, AStatementStandsInItsLetterOnce) {
  const std::string box =
      "Box [Meldung] Die Schadensaufstellung steht bereits in diesem Schreiben. Für eine neue "
      "Aufstellung öffnen Sie bitte ein neues Schreiben. Es wurde nichts geändert. -> OK";
  Aufstellung a;
  std::vector<int32_t> griffe;
  auto drucken = [&](TDocView& brief) {
    griffe.push_back(kvi::CarryRef(&brief));
    a.Long(1, griffe.back());
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(a.Drucken(), 0);
    return kvi::Journal::Instance().Lines();
  };
  TDocView brief(17), wieder(17), anderer(18);
  EXPECT_TRUE(drucken(brief).empty());
  const std::vector<std::string> einmal = brief.Lines("TABELLE");
  ASSERT_FALSE(einmal.empty());
  EXPECT_EQ(drucken(brief), std::vector<std::string>{box});
  EXPECT_EQ(brief.Lines("TABELLE"), einmal);
  EXPECT_EQ(drucken(wieder), std::vector<std::string>{box});
  EXPECT_TRUE(wieder.Tables().empty());
  EXPECT_TRUE(drucken(anderer).empty());
  EXPECT_EQ(anderer.Lines("TABELLE"), einmal);
  EXPECT_EQ(a.Office().Dump("BRIEFAUFST"),
            "D_BA_HISTORY=17 D_BA_ART=SCHADEN D_BA_AKTE=7\n"
            "D_BA_HISTORY=18 D_BA_ART=SCHADEN D_BA_AKTE=7\n");
  for (int32_t griff : griffe) kvi::ReleaseCarried(griff);
}

TEST(BeschreibungsZelle, LinesAndTheirBreaks) {
  struct Case {
    const char* text;
    std::string zelle;
    int zeilen;
  } cases[] = {
      {"Abschleppen\r\n", "Abschleppen{\\par}", 1},
      {"A\r\nB\r\nC\r\n   ", "A{\\par}B{\\par}C{\\par}", 3},
      {"A\r\n\r\nC\r\n", "A{\\par}{\\par}C{\\par}", 3},
      // A last line without CR LF is a line too: the amount stands beside it.
      {"A\r\nB", "A{\\par}B{\\par}", 2},
      {"   ", "", 0},
      // Texts of the record can not add a cell or a group.
      {"Teil | {Nr. 3}\\x\r\n", "Teil ¦ \\{Nr. 3\\}\\\\x{\\par}", 1},
  };
  for (const Case& c : cases) {
    kvi::unfall::Beschreibungszelle b = kvi::unfall::BeschreibungsZelle(c.text);
    EXPECT_EQ(b.zelle, c.zelle) << c.text;
    EXPECT_EQ(b.zeilen, c.zeilen) << c.text;
  }
  // Three lines: the amount after two breaks, beside the third.
  kvi::unfall::Schadensaufstellung s;
  s.positionen = {{"        1,00", std::string("A\r\nB\r\nC\r\n")}};
  s.waehrung = "EUR";
  EXPECT_EQ(kvi::unfall::SchadensaufstellungBefehle(s)[3],
            "Daten,A{\\par}B{\\par}C{\\par}|{\\ul {\\par}{\\par}        1,00 EUR}");
}

// Every refusal comes before the table: none is created, and the message says why.
TEST(KaViUnfInWinWord, BadInputMakesNoTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(Aufstellung&)> aendern;
    const char* args;
    std::vector<int> meldungen;
    std::string box;  // the start of the refusal's text
  } cases[] = {
      {"kein Dokument", [](Aufstellung& a) { a.Long(1, 0); }, nullptr, {14232}, ""},
      {"Dokument nicht mehr da",
       [](Aufstellung& a) { kvi::ReleaseCarried(a.LongOf(1)); },
       nullptr,
       {14232},
       ""},
      {"Tabelle unbekannt",
       [](Aufstellung&) {},
       "1,2,UNFPOSX,UNFPOSSA,1,5,2,3,4,UNFPOSTX,UNFPOSTXSA,0,2,UNFSUMME,UNFSUMMESA,0,2,20,21,22,23,"
       "24",
       {},
       "Systemmeldung: Die Tabelle UNFPOSX ist in der Datenbank nicht vorhanden."},
      {"Schlüssel unbekannt",
       [](Aufstellung&) {},
       "1,2,UNFPOS,UNFPOSSA,1,5,2,3,4,UNFPOSTX,UNFPOSTXSA,7,2,UNFSUMME,UNFSUMMESA,0,2,20,21,22,23,"
       "24",
       {},
       "Systemmeldung: Die Tabelle UNFPOSTX hat keinen Schlüssel 7."},
      {"Feld unbekannt",
       [](Aufstellung&) {},
       "1,2,UNFPOS,UNFPOSSA,1,5,2,3,9,UNFPOSTX,UNFPOSTXSA,0,2,UNFSUMME,UNFSUMMESA,0,2,20,21,22,23,"
       "24",
       {},
       "Systemmeldung: Die Satzart UNFPOSSA der Tabelle UNFPOS"},
      {"Summenfeld kein double",
       [](Aufstellung&) {},
       "1,2,UNFPOS,UNFPOSSA,1,5,2,3,4,UNFPOSTX,UNFPOSTXSA,0,2,UNFSUMME,UNFSUMMESA,0,1,20,21,22,23,"
       "24",
       {},
       "Systemmeldung: Die Satzart UNFSUMMESA der Tabelle UNFSUMME: das Feld 1"},
      {"Quote über 100",
       [](Aufstellung& a) { a.Double(23, 100.01); },
       nullptr,
       {},
       "Fehler: Die Haftungsquote 100,01 liegt nicht zwischen 0,00 und 100,00."},
      {"negative Zahlung",
       [](Aufstellung& a) { a.Double(24, -0.01); },
       nullptr,
       {},
       "Fehler: Die Zahlung -0,01 liegt nicht zwischen"},
      {"Zahlung zu groß",
       [](Aufstellung& a) { a.Double(24, 1e9); },
       nullptr,
       {},
       "Fehler: Die Zahlung 1.000.000.000,00 liegt nicht zwischen"},
      {"Breite keine Zahl",
       [nan](Aufstellung& a) { a.Double(20, nan); },
       nullptr,
       {},
       "Fehler: Die Spaltenbreite"},
      {"Quote kein Zahlentext",
       [](Aufstellung& a) { a.Text(25, "fünfzig", 10); },
       "1,2,UNFPOS,UNFPOSSA,1,5,2,3,4,UNFPOSTX,UNFPOSTXSA,0,2,UNFSUMME,UNFSUMMESA,0,2,20,21,22,25,"
       "24",
       {},
       "Fehler: Die Haftungsquote \"fünfzig\" ist keine Zahl."},
      {"Schmerzensgeld kein Betrag",
       [](Aufstellung& a) {
         a.Office().Load("table UNFPOS\nD_UP_AKTE=7 D_UP_ART=Schmerzensgeld D_UP_BETRAG=viel\n");
       },
       nullptr,
       {},
       "Fehler: Der Betrag der Schadensposition \"viel\" ist keine Zahl."},
      {"Position kein Betrag",
       [](Aufstellung& a) {
         a.Office().Load("table UNFPOS\nD_UP_AKTE=7 D_UP_ART=Werkstatt D_UP_BETRAG=12,3x\n");
       },
       nullptr,
       {},
       "Fehler: Der Betrag der Schadensposition \"12,3x\" ist keine Zahl."},
  };
  for (const Case& c : cases) {
    Aufstellung a;
    c.aendern(a);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(a.Drucken(c.args), 1000) << c.name;
    EXPECT_EQ(a.Tables(), 0u) << c.name;
    ErwarteAblehnung(c.meldungen, c.box, c.name);
  }
}

// A record that can not be read is no missing record: a damaged position, description or totals
// record stops the statement before its table, with the table and the cause (14237).
TEST(KaViUnfInWinWord, ARecordThatCanNotBeReadMakesNoTable) {
  struct Case {
    const char* tabelle;
    int satz;  // in the order of insertion
  } cases[] = {{"UNFPOS", 3}, {"UNFPOSTX", 2}, {"UNFSUMME", 1}};
  for (const Case& c : cases) {
    Aufstellung a;
    BeschaedigterSatz satz(a.Office().Root(), c.tabelle, c.satz);
    EXPECT_EQ(a.Drucken(), 1000) << c.tabelle;
    EXPECT_EQ(a.Tables(), 0u) << c.tabelle;
    EXPECT_EQ(Meldungen(), std::vector<int>{14237}) << c.tabelle;
  }
}

}  // namespace
