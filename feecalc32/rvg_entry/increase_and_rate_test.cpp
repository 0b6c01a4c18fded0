// The increase for several clients by hand and the fee of a rate (KaViKorRVG modes 9, 10, 16,
// 21). Fees of § 13 RVG worked out by hand: 300 -> 25 (2004), 45 (2013), 49 (2021); 5000 -> 301,
// legal aid (§ 49 RVG) 219; 8000 -> 456 (2013).
#include "feecalc32/rvg_entry/increase_and_rate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/rvg_masks_testing.h"
#include "winapi/journal.h"

using namespace rvg_test;

namespace {

TEST(ErhoehungsTextSchreiben, TextByTheNumberOfClients) {
  struct Case {
    int32_t auftraggeber;
    const char* text;
  } cases[] = {
      {2, "30 % Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
      {3, "2 * 30 % Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
      {4, "3 * 30 % Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
      // Four to six further clients raise by 120 % to 180 %: not yet the double, which was once
      // written from five clients on.
      {5, "4 * 30 % Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
      {7, "6 * 30 % Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
      {8, "Doppelte Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
      {9, "Doppelte Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
      // One client, or none named: no further client, no increase text.
      {1, ""},
      {0, ""},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Ganz(m.E(), 1, c.auftraggeber);
    m.Text(m.E(), 2, "1,3 Verfahrensgebühr");
    m.Text(m.E(), 3, "");
    m.Text(m.E(), 4, "");
    EXPECT_EQ(0, m.Rvg("9,1,2,3,4"));
    EXPECT_EQ(c.text, m.Text(m.E(), 3)) << c.auftraggeber;
    EXPECT_EQ("", m.Text(m.E(), 4)) << c.auftraggeber;
  }
}

TEST(ErhoehungsTextSchreiben, LineBelowTheFilledOnes) {
  const std::string erhoehung = "30 % Erhöhung gem. Nr. 1008 VV, § 7 RVG";
  struct Case {
    const char* name;
    std::vector<std::string> vorher;  // items 2, 3, 4
    std::vector<std::string> nachher;
  } cases[] = {
      {"item 2 filled: into item 3", {"Gebühr", "", ""}, {"Gebühr", erhoehung, ""}},
      {"item 3 filled: into item 4, over what it held",
       {"Gebühr", "Nr. 3100 VV", "alt"},
       {"Gebühr", "Nr. 3100 VV", erhoehung}},
      {"item 3 filled, item 2 empty: into item 4", {"", "Gebühr", ""}, {"", "Gebühr", erhoehung}},
      {"both empty: nothing", {"", "", "alt"}, {"", "", "alt"}},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Ganz(m.E(), 1, 2);
    for (int i = 0; i < 3; ++i) m.Text(m.E(), 2 + i, c.vorher[i]);
    EXPECT_EQ(0, m.Rvg("9,1,2,3,4"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.nachher[i], m.Text(m.E(), 2 + i)) << c.name << i;
  }
}

// Called again, or again after the number of clients changed, the increase stands once: the
// text a call before wrote is replaced where it stands.
TEST(ErhoehungsTextSchreiben, TheIncreaseStandsOnce) {
  const std::string einmal = "30 % Erhöhung gem. Nr. 1008 VV, § 7 RVG";
  const std::string dreimal = "3 * 30 % Erhöhung gem. Nr. 1008 VV, § 7 RVG";
  struct Case {
    const char* name;
    std::vector<std::string> vorher;    // items 2, 3, 4
    std::vector<int32_t> auftraggeber;  // one call each
    std::vector<std::string> nachher;
  } cases[] = {
      {"twice below item 2", {"Gebühr", "", ""}, {2, 2}, {"Gebühr", einmal, ""}},
      {"twice below item 3",
       {"Gebühr", "Nr. 3100 VV", "alt"},
       {2, 2},
       {"Gebühr", "Nr. 3100 VV", einmal}},
      {"more clients since", {"Gebühr", "", ""}, {2, 4}, {"Gebühr", dreimal, ""}},
      {"more clients since, below item 3",
       {"Gebühr", "Nr. 3100 VV", ""},
       {2, 4, 4},
       {"Gebühr", "Nr. 3100 VV", dreimal}},
  };
  for (const Case& c : cases) {
    Masken m;
    for (int i = 0; i < 3; ++i) m.Text(m.E(), 2 + i, c.vorher[i]);
    for (const int32_t n : c.auftraggeber) {
      m.Ganz(m.E(), 1, n);
      EXPECT_EQ(0, m.Rvg("9,1,2,3,4"));
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.nachher[i], m.Text(m.E(), 2 + i)) << c.name << i;
  }
}

// (n - 1) x 0,3 + 1, and 3 from eight clients on.
TEST(VierBetraegeErhoehen, FactorOfTheIncrease) {
  struct Case {
    int32_t auftraggeber;
    double satz;
    double faktor;
  } cases[] = {
      {1, 0.3, 1.0},  {3, 0.3, 1.6}, {7, 0.3, 2.8}, {8, 0.3, 3.0},
      {12, 0.3, 3.0}, {2, 0.5, 1.5}, {0, 0.3, 1.0},  // no client named: nothing is lowered
      {6, 0.5, 3.0},  // 3,5 capped: the increases are at most the double
  };
  const double betraege[] = {100, 250, 0, 40};
  for (const Case& c : cases) {
    Masken m;
    m.Zahl(m.E(), 1, c.satz);
    m.Ganz(m.E(), 2, c.auftraggeber);
    for (int i = 0; i < 4; ++i) m.Zahl(m.E(), 3 + i, betraege[i]);
    EXPECT_EQ(0, m.Rvg("10,1,2,3,4,5,6"));
    for (int i = 0; i < 4; ++i)
      EXPECT_DOUBLE_EQ(betraege[i] * c.faktor, m.Zahl(m.E(), 3 + i)) << c.auftraggeber << " " << i;
  }
}

// A negative number of clients is refused with a box, in modes 9 and 10: nothing changes and the
// call answers its failure value.
TEST(VierBetraegeErhoehen, ANegativeNumberOfClientsIsRefused) {
  for (const char* args : {"9,1,2,3,4", "10,7,1,13,14,15,16"}) {
    Masken m;
    m.Ganz(m.E(), 1, -1);
    m.Zahl(m.E(), 7, 0.3);
    m.Text(m.E(), 2, "Gebühr");
    m.Text(m.E(), 3, "");
    m.Text(m.E(), 4, "");
    for (int i = 13; i <= 16; ++i) m.Zahl(m.E(), i, 100);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(-1000, m.Rvg(args)) << args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Die Zahl der Auftraggeber -1 kann nicht "
                                       "negativ sein. Es wurde nichts geändert. -> OK"})
        << args;
    EXPECT_EQ("", m.Text(m.E(), 3)) << args;
    EXPECT_DOUBLE_EQ(100, m.Zahl(m.E(), 15)) << args;
  }
}

TEST(GebuehrDesSatzes, FeeOfARateForTheSelectedInstance) {
  struct Case {
    const char* name;
    const char* version;
    double wert;
    char art;
    double satz;
    double gebuehr;
  } cases[] = {
      {"version 2: 0,3 x 25 = 7,50, raised to 10,00", "2", 300, 'V', 0.3, 10.00},
      {"version 3: 0,3 x 45 = 13,50, raised to 15,00", "3", 300, 'V', 0.3, 15.00},
      {"version 4: 0,3 x 49 = 14,70, raised to 15,00", "4", 300, 'V', 0.3, 15.00},
      {"version 1: 1,3 x 301", "1", 5000, 'V', 1.3, 391.30},
      {"version 3: the 2013 table, 1,0 x 456", "3", 8000, 'V', 1.0, 456.00},
      {"legal aid: § 49, 1,0 x 219", "1", 5000, 'W', 1.0, 219.00},
      // 5.000 EUR at 1,0 under the version of 2021 and under that of 01.06.2025.
      {"version 4: 1,0 x 334", "4", 5000, 'V', 1.0, 334.00},
      {"version 5: 1,0 x 354,50", "5", 5000, 'V', 1.0, 354.50},
      {"version 5, legal aid up to 4.000: the § 13 table, 1,0 x 295", "5", 4000, 'W', 1.0, 295.00},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.K(), 20, Join(Kopf(c.version[0]), Wert(c.wert, c.art), Leer()), 2);
    m.Text(m.K(), 3, "EUR", 3);
    m.Text(m.E(), 1, c.version, 1);
    m.Zahl(m.E(), 4, c.satz);
    m.Zahl(m.E(), 5, -1);
    EXPECT_EQ(0, m.Rvg("16,1,20,3,4,5")) << c.name;
    EXPECT_DOUBLE_EQ(c.gebuehr, m.Zahl(m.E(), 5)) << c.name;
  }

  // Legal aid of version 5 above 4.000 EUR: the table is not held; refused, nothing written.
  {
    Masken m;
    m.Zeilen(m.K(), 20, Join(Kopf('5'), Wert(5000, 'W'), Leer()), 2);
    m.Text(m.K(), 3, "EUR", 3);
    m.Text(m.E(), 1, "5", 1);
    m.Zahl(m.E(), 4, 1.0);
    m.Zahl(m.E(), 5, -1);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(-1000, m.Rvg("16,1,20,3,4,5"));
    EXPECT_EQ(-1, m.Zahl(m.E(), 5));
    ASSERT_EQ(kvi::Journal::Instance().Lines().size(), 1u);
    EXPECT_NE(kvi::Journal::Instance().Lines()[0].find("Die Tabelle des § 49 RVG in der Fassung "
                                                       "ab 01.06.2025 ist für Gegenstandswerte"),
              std::string::npos);
  }

  Masken m;
  m.Zeilen(m.K(), 20, Join(Kopf(), Wert(5000), Kopf('1', "II. Instanz"), Leer()), 3);
  m.Text(m.K(), 3, "EUR", 3);
  m.Text(m.E(), 1, "1", 1);
  m.Zahl(m.E(), 4, 1.0);
  m.Zahl(m.E(), 5, -1);
  EXPECT_EQ(-1000, m.Rvg("16,1,20,3,4,5")) << "the instance of the selection has no value row";
  EXPECT_EQ(std::vector<int>{21001}, kvi::Journal::Instance().MessageNumbers());
  EXPECT_EQ(-1, m.Zahl(m.E(), 5));
}

// A version digit that is none of 1 to 5 is refused with a box, never priced by the 2004 table.
TEST(GebuehrDesSatzes, AnUnknownCatalogueVersionIsRefused) {
  Masken m;
  m.Zeilen(m.K(), 20, Join(Kopf(), Wert(5000), Leer()), 2);
  m.Text(m.K(), 3, "EUR", 3);
  m.Text(m.E(), 1, "9", 1);
  m.Zahl(m.E(), 4, 1.3);
  m.Zahl(m.E(), 5, -1);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(-1000, m.Rvg("16,1,20,3,4,5"));
  EXPECT_EQ(-1, m.Zahl(m.E(), 5));
  EXPECT_EQ(
      kvi::Journal::Instance().Lines(),
      std::vector<std::string>{"Box [Fehler] Die Version \"9\" des RVG-Gebührenverzeichnisses "
                               "ist keine der Versionen 1 bis 5. Es wurde nichts geändert. "
                               "-> OK"});
}

TEST(ErhoehungsBehandlungFuellen, ThreeChoicesNoneSelected) {
  Masken m;
  m.Liste(m.E(), 1);
  EXPECT_EQ(0, m.Rvg("21,1"));
  EXPECT_EQ((std::vector<std::string>{"ohne Erhöhungsgebühr", "Berücksichtigung der Obergrenze",
                                      "volle Erhöhungsgebühr"}),
            m.Liste(m.E(), 1).Items());
  EXPECT_EQ(-1, m.Liste(m.E(), 1).GetSelIndex());
}

}  // namespace
