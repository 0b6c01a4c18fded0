#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/proceedings_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

using Blatt = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Mode 0: frames

struct Rahmen {
  const char* text;
  double low, high;
};

struct RahmenCase {
  const char* name;
  const char* tabelle;
  const char* waehrung;
  char klasse;
  long auftraggeber;
  const char* region;
  bool haft;
  std::vector<Rahmen> zeilen;
};

void ExpectRahmen(const RahmenCase& c) {
  CKVI_Window mask(nullptr, nullptr, "Privatklage");
  GebuehrenMasken::Texte(mask, {{1, c.tabelle},
                                {2, c.region},
                                {4, std::string(1, c.klasse)},
                                {6, c.haft ? "1" : "0"},
                                {7, c.waehrung}});
  GebuehrenMasken::Zahlen(mask, {{3, 90}});
  GebuehrenMasken::Ganzzahlen(mask, {{5, c.auftraggeber}});
  for (int k = 0; k < 9; ++k) {
    GebuehrenMasken::Texte(mask, {{8 + 4 * k, "-"}});
    GebuehrenMasken::Zahlen(mask, {{9 + 4 * k, -1}, {10 + 4 * k, -1}, {11 + 4 * k, -1}});
  }
  EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, Posten(0, 43).c_str()));
  for (int k = 0; k < 9; ++k) {
    const bool da = static_cast<std::size_t>(k) < c.zeilen.size();
    const std::string name = std::string(c.name) + ", row " + std::to_string(k);
    // A row the class does not have is emptied; out of custody the highest fee stands in the
    // custody field too (the figures of the call before stood, here -1).
    EXPECT_EQ(da ? c.zeilen[k].text : "", ReadText(&mask, 0, 8 + 4 * k, 51)) << name;
    EXPECT_DOUBLE_EQ(da ? c.zeilen[k].low : 0, ReadDouble(&mask, 0, 9 + 4 * k)) << name;
    EXPECT_DOUBLE_EQ(da ? c.zeilen[k].high : 0, ReadDouble(&mask, 0, 10 + 4 * k)) << name;
    const double haft = !da ? 0 : c.haft ? c.zeilen[k].high * 1.25 : c.zeilen[k].high;
    EXPECT_DOUBLE_EQ(haft, ReadDouble(&mask, 0, 11 + 4 * k)) << name;
  }
}

TEST(KaViKorPrivatklage, FramesOfTheFeeRows) {
  const Rahmen eigenIJ{" 50,00 -   640,00", 50, 640};
  const Rahmen eigenIIJ{" 30,00 -   250,00", 30, 250};
  const std::vector<RahmenCase> cases = {
      {"class 3, J, DM",
       "JUL",
       "DM",
       '3',
       1,
       "WEST",
       false,
       {eigenIJ,
        eigenIIJ,
        eigenIIJ,
        {" 50,00 -   650,00", 50, 650},
        {" 50,00 -   650,00", 50, 650},
        {"100,00 - 1.300,00", 100, 1300},
        {"100,00 -   650,00", 100, 650},
        eigenIIJ,
        {"100,00 - 1.300,00", 100, 1300}}},
      // The appeal: six rows; the middle column of A is half 85 and 1095.
      {"class 4, A, DM, custody",
       "ALT",
       "DM",
       '4',
       1,
       "WEST",
       true,
       {{" 42,50 -   547,50", 42.50, 547.50},
        {" 85,00 - 1.095,00", 85, 1095},
        {" 85,00 -   547,50", 85, 547.50},
        {" 85,00 - 1.095,00", 85, 1095},
        {" 20,00 -   210,00", 20, 210},
        {" 85,00 - 1.095,00", 85, 1095}}},
      // Every DM amount converted once: 50 and 650 DM are 25,56 and 332,34 EUR.
      {"class 3, EUR office on a DM table",
       "JUL",
       "EUR",
       '3',
       1,
       "WEST",
       false,
       {{" 25,56 -   327,23", 25.56, 327.23},
        {" 15,34 -   127,82", 15.34, 127.82},
        {" 15,34 -   127,82", 15.34, 127.82},
        {" 25,56 -   332,34", 25.56, 332.34},
        {" 25,56 -   332,34", 25.56, 332.34},
        {" 51,13 -   664,68", 51.13, 664.68},
        {" 51,13 -   332,34", 51.13, 332.34},
        {" 15,34 -   127,82", 15.34, 127.82},
        {" 51,13 -   664,68", 51.13, 664.68}}},
      {"class 1, EUR",
       "EUR",
       "EUR",
       '1',
       1,
       "WEST",
       false,
       {{" 25,00 -   325,00", 25, 325},
        {" 15,00 -   125,00", 15, 125},
        {" 15,00 -   125,00", 15, 125},
        {" 45,00 -   650,00", 45, 650},
        {" 45,00 -   650,00", 45, 650},
        {" 90,00 - 1.300,00", 90, 1300},
        {" 90,00 -   650,00", 90, 650},
        {" 15,00 -   125,00", 15, 125},
        {" 90,00 - 1.300,00", 90, 1300}}},
      // Two clients (3/10 more) in the region (90 %): 50 x 1.3 x 0.9 = 58.50.
      {"class 5, N, two clients, region",
       "NEU",
       "DM",
       '5',
       2,
       "OST",
       false,
       {{" 46,80 -   620,10", 46.80, 620.10},
        {" 93,60 - 1.240,20", 93.60, 1240.20},
        {" 93,60 -   620,10", 93.60, 620.10},
        {" 93,60 - 1.240,20", 93.60, 1240.20},
        {" 23,40 -   245,70", 23.40, 245.70},
        {" 93,60 - 1.240,20", 93.60, 1240.20}}},
      {"class 7: no frame", "JUL", "DM", '7', 1, "WEST", false, {}},
  };
  for (const RahmenCase& c : cases) ExpectRahmen(c);
}

// ---------------------------------------------------------------------------------------------
// Modes 1 and 8: the citations in the mask

TEST(KaViKorPrivatklage, CitationsInFieldsAndCaption) {
  CKVI_Window mask(nullptr, nullptr, "Privatklage");
  GebuehrenMasken::Texte(mask, {{2, "5"}, {3, "NEU"}, {4, "1"}, {6, "-"}, {7, "-"}});
  GebuehrenMasken::Ganzzahlen(mask, {{1, 4}, {5, 1}});
  EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, "1,1,2,3,4,5,6,7"));
  EXPECT_EQ("gem. §§ 94 I, 85 II Nr. 2, 85 I, 85 IV, 83 III,", ReadText(&mask, 0, 6, 51));
  EXPECT_EQ("gem. § 12 BRAGO", ReadText(&mask, 0, 7, 51));
  EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, "8,1,2,3,4"));
  EXPECT_EQ("§§ 94 I, 85 II Nr. 2, 85 I, 85 IV, 83 III", mask.GetWindowText());
  // A row the appeal does not have empties the two lines (the citation of the row before stood)
  // and leaves the caption; mode 5 changes nothing.
  GebuehrenMasken::Ganzzahlen(mask, {{1, 7}});
  EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, "1,1,2,3,4,5,6,7"));
  EXPECT_EQ("", ReadText(&mask, 0, 6, 51));
  EXPECT_EQ("", ReadText(&mask, 0, 7, 51));
  EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, "8,1,2,3,4"));
  WriteText(&mask, 0, 7, "gem. § 12 BRAGO");
  EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, "5,1,2,3,4,5,6,7"));
  EXPECT_EQ("gem. § 12 BRAGO", ReadText(&mask, 0, 7, 51));
  EXPECT_EQ("§§ 94 I, 85 II Nr. 2, 85 I, 85 IV, 83 III", mask.GetWindowText());
}

// ---------------------------------------------------------------------------------------------
// Modes 2 and 3: the rows in the cost sheet and back

const Blatt kStrafsache = {
    BlattZeile("Verteidigung", "APAUS0", "", "DM", {{86, "W"}, {92, "0"}}),
    BlattZeile("gem. §§ 83 I 3, 12 BRAGO", "aPAUS1", "500,00", "DM",
               {{86, "W"}, {87, "3"}, {88, "2"}, {92, "0"}}),
};
Blatt SchlussOhneSteuer(const char* pauschale, const char* zwischensumme) {
  return {BlattZeile("Entgelt für Post- und Telekommunikations-", "AAUSL0"),
          BlattZeile("dienstleistungen gem. § 26 BRAGO (pauschal)", "aAUSL1", pauschale),
          BlattZeile("", "ZWISU0", "", "DM", {{50, "---------------"}}),
          BlattZeile("Zwischensumme", "zWISU1", zwischensumme), kLeerZeile};
}

TEST(KaViKorPrivatklage, FeeRowsWithFurtherDaysReplaceOnlyTheirOwn) {
  GebuehrenMasken m;
  GebuehrenMasken::Texte(m.K, {{8, "JUL"}, {9, "WEST"}, {10, "0"}, {11, "0"}});
  GebuehrenMasken::Zahlen(m.K, {{4, 0}, {5, 0}, {6, 16}});
  GebuehrenMasken::Zahlen(m.F, {{14, 0}, {17, 300}, {23, 150}});
  for (int k = 1; k < 9; ++k)
    if (k != 6) GebuehrenMasken::Zahlen(m.F, {{17 + k, 0}});
  GebuehrenMasken::Ganzzahlen(m.F, {{13, 0}, {16, 2}});
  // Nine rows in the first instance: the texts of row k at 26+3k, its amount-line texts at
  // 53+2k.
  GebuehrenMasken::Texte(m.F, {{2, "V"},
                               {3, "1"},
                               {12, "DM"},
                               {15, "0"},
                               {26, "Vorbereitung"},
                               {53, "gem. §§ 94 IV, 12 BRAGO"},
                               {44, "Weitere Verhandlungstage"},
                               {45, "(#1 Tage)"},
                               {65, "gem. §§ 94 I, 83 II Nr. 1, 12 BRAGO"}});
  m.LeereTexte(2, 70);
  const Blatt vorher = {kInstanzKopf,
                        BlattZeile("Privatklage, alt", "APAUS0", "", "DM", {{86, "K"}}),
                        BlattZeile("gem. §§ 94 V Satz 1, 12 BRAGO", "aPAUS1", "80,00", "DM",
                                   {{86, "K"}, {87, "1"}, {88, "1"}, {92, "0"}}),
                        kStrafsache[0], kStrafsache[1]};
  Blatt blatt = vorher;
  for (const std::string& z : SchlussOhneSteuer("30,00", "610,00")) blatt.push_back(z);
  m.Setzen(blatt, static_cast<int>(blatt.size()) - 1);

  EXPECT_EQ(0, KaViKorPrivatklage(&m.F, 0, Posten(2, 70).c_str()));

  const std::initializer_list<std::pair<int, std::string>> text = {{86, "K"}, {92, "0"}};
  Blatt soll = {
      kInstanzKopf,
      BlattZeile("Vorbereitung", "APAUS0", "", "DM", text),
      BlattZeile("gem. §§ 94 IV, 12 BRAGO", "aPAUS1", "300,00", "DM",
                 {{86, "K"}, {87, "1"}, {88, "0"}, {92, "0"}}),
      BlattZeile("Weitere Verhandlungstage", "APAUS0", "", "DM", text),
      BlattZeile("(2 Tage à 150,00 DM)", "APAUS1", "", "DM", text),
      BlattZeile("gem. §§ 94 I, 83 II Nr. 1, 12 BRAGO", "aPAUS2", "300,00", "DM",
                 {{86, "K"}, {87, "1"}, {88, "6"}, {89, "02"}, {92, "0"}}),
      kStrafsache[0],
      kStrafsache[1],
  };
  // Fees 300 + 300 + 500; flat rate 15 %, at most 30 DM (the defaults of empty fields).
  for (const std::string& z : SchlussOhneSteuer("30,00", "1.130,00")) soll.push_back(z);
  ExpectBlatt(soll, m.Zeilen(), "private prosecution");
  EXPECT_EQ(15, ReadDouble(&m.K, 0, 4));
  EXPECT_EQ(30, ReadDouble(&m.K, 0, 5));
  EXPECT_EQ(1, ReadLong(&m.F, 0, 13));

  // Mode 3: the amounts by row, the further days as count and per-day amount, and the
  // value-based fees under the value row as entries of the value-fee list.
  m.Blatt().InsertString(
      BlattZeile("Gegenstandswert", "_WERT0", "", "DM", {{30, "        5.000,00"}, {46, " DM"}})
          .c_str(),
      6);
  m.Blatt().InsertString(
      BlattZeile("Gebühr", "aGEBU0", "100,00", "DM", {{81, "GEB31"}, {86, "    7,50"}, {99, "1"}})
          .c_str(),
      7);
  m.Blatt().InsertString(
      BlattZeile("Gebühr", "aGEBU0", "50,00", "DM", {{81, "GEB32"}, {86, "    5,00"}, {99, "0"}})
          .c_str(),
      8);
  m.Blatt().SetSelIndex(static_cast<int>(m.Zeilen().size()) - 1);
  GebuehrenMasken::Zahlen(m.F, {{3, -1}, {4, -1}, {10, -1}, {11, -1}});
  GebuehrenMasken::Ganzzahlen(m.F, {{9, -1}});
  m.F.AddField(71, FieldKind::List);
  EXPECT_EQ(0, KaViKorPrivatklage(&m.F, 0, "3,1,71,3,4,5,6,7,8,9,10,11,12"));
  EXPECT_EQ(300, ReadDouble(&m.F, 0, 3));
  EXPECT_EQ(-1, ReadDouble(&m.F, 0, 4));
  EXPECT_EQ(2, ReadLong(&m.F, 0, 9));
  EXPECT_EQ(150, ReadDouble(&m.F, 0, 10));
  EXPECT_EQ(-1, ReadDouble(&m.F, 0, 11));
  FieldInfo werte(&m.F, 0, 71);
  const std::vector<std::string> eintraege = {
      "        5.000,00GEB31  7,51   ",
      "        5.000,00GEB32     0   ",
  };
  EXPECT_EQ(eintraege, werte.List()->Items());
}

// The court class decides the rows and how the mask reads them back: one other than 1 to 5, or
// none (a NUL in the line), is refused with a box naming it, as are further days beyond the two
// columns of a row; nothing changes.
TEST(KaViKorPrivatklage, ClassAndDaysTheRowsCanNotHoldAreRefused) {
  struct Case {
    const char* klasse;
    long tage;
    std::string box;
  };
  const std::string nichts = " Es wurde nichts geändert. -> OK";
  const std::vector<Case> cases = {
      {"", 0, "Box [Fehler] Die Gerichtsklasse fehlt." + nichts},
      {"7", 0, "Box [Fehler] Die Gerichtsklasse 7 liegt nicht zwischen 1 und 5." + nichts},
      {"1", 100, "Box [Fehler] Die Zahl der Tage 100 liegt nicht zwischen 0 und 99." + nichts},
  };
  for (const Case& c : cases) {
    GebuehrenMasken m;
    GebuehrenMasken::Texte(m.K, {{8, "JUL"}, {9, "WEST"}, {10, "0"}, {11, "0"}});
    GebuehrenMasken::Zahlen(m.K, {{4, 0}, {5, 0}, {6, 16}});
    m.LeereTexte(2, 70);
    GebuehrenMasken::Zahlen(m.F, {{14, 0}, {17, 300}});
    for (int k = 1; k < 9; ++k) GebuehrenMasken::Zahlen(m.F, {{17 + k, 0}});
    GebuehrenMasken::Ganzzahlen(m.F, {{13, 0}, {16, c.tage}});
    GebuehrenMasken::Texte(m.F, {{2, "V"}, {3, c.klasse}, {12, "DM"}, {26, "Vorbereitung"}});
    const Blatt vorher = {kInstanzKopf, kLeerZeile};
    m.Setzen(vorher, 1);
    Journal::Instance().Clear();
    EXPECT_EQ(1000, KaViKorPrivatklage(&m.F, 0, Posten(2, 70).c_str())) << c.klasse;
    EXPECT_EQ(vorher, m.Zeilen()) << c.klasse;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.klasse;
  }
  Journal::Instance().Clear();
}

TEST(KaViKorPrivatklage, AppealRowsAndFlatRateOfTheMask) {
  GebuehrenMasken m(true);  // without 'V' the list lies two masks above
  GebuehrenMasken::Texte(m.K, {{8, "EUR"}, {9, "WEST"}});
  GebuehrenMasken::Zahlen(m.K, {{4, 10}, {5, 12.5}});
  GebuehrenMasken::Zahlen(m.F, {{17, 0}, {18, 0}, {19, 40}, {20, 0}, {21, 0}, {22, 0}});
  GebuehrenMasken::Ganzzahlen(m.F, {{16, 3}});
  // Six rows in the appeal: the further-days row is row 2, its texts at 29 to 31, its
  // amount-line texts at 45 and 46.
  GebuehrenMasken::Texte(m.F, {{2, " "},
                               {3, "4"},
                               {12, "EUR"},
                               {15, "1"},
                               {29, "Berufung, weitere Tage"},
                               {45, "(#1 Tage)"},
                               {46, "gem. §§ 94 I, 85 I Nr. 1, 85 IV, 83 III, 12 BRAGO"}});
  m.LeereTexte(2, 52);
  m.Setzen({kInstanzKopf, kLeerZeile}, 1);
  EXPECT_EQ(0, KaViKorPrivatklage(&m.F, 0, Posten(2, 52).c_str()));
  const std::initializer_list<std::pair<int, std::string>> text = {{86, "K"}, {92, "1"}};
  // The first amount-line text becomes a text row, unchanged: only the row texts after the
  // first take the day count.
  const Blatt soll = {
      kInstanzKopf,
      BlattZeile("Berufung, weitere Tage", "APAUS0", "", "EUR", text),
      BlattZeile("(#1 Tage)", "APAUS1", "", "EUR", text),
      BlattZeile("gem. §§ 94 I, 85 I Nr. 1, 85 IV, 83 III, 12 BRAGO", "aPAUS2", "120,00", "EUR",
                 {{86, "K"}, {87, "4"}, {88, "2"}, {89, "03"}, {92, "1"}}),
      kLeerZeile,
  };
  ExpectBlatt(soll, m.Zeilen(), "appeal");
  EXPECT_EQ(10, ReadDouble(&m.K, 0, 4));
  EXPECT_EQ(12.5, ReadDouble(&m.K, 0, 5));

  // Mode 3 in the appeal: the day count to 5, the per-day amount to 6.
  GebuehrenMasken m2;
  m2.Setzen(m.Zeilen(), 4);
  GebuehrenMasken::Zahlen(m2.F, {{6, -1}});
  GebuehrenMasken::Ganzzahlen(m2.F, {{5, -1}});
  m2.F.AddField(2, FieldKind::List);
  EXPECT_EQ(0, KaViKorPrivatklage(&m2.F, 0, Posten(3, 12).c_str()));
  EXPECT_EQ(3, ReadLong(&m2.F, 0, 5));
  EXPECT_EQ(40, ReadDouble(&m2.F, 0, 6));
  // Without the value-fee list nothing is read: the call is refused naming it.
  GebuehrenMasken::Zahlen(m2.F, {{6, -1}});
  EXPECT_EQ(1000, KaViKorPrivatklage(&m2.F, 0, "3,1,99,3,4,5,6"));
  EXPECT_EQ(-1, ReadDouble(&m2.F, 0, 6));
}

// ---------------------------------------------------------------------------------------------
// Modes 4, 6 and 7: value-based fees

TEST(KaViKorPrivatklage, ValueBasedFeeNeverBelowItsMinimum) {
  struct Case {
    const char* name;
    const char* waehrung;
    const char* tabelle;
    double wert, zaehler;
    long nenner;
    const char* region;
    double gebuehr;
  };
  const std::vector<Case> cases = {
      {"DM, J, 1/10 of 300", "DM", "JUL", 300, 1, 10, "WEST", 20.00},
      {"DM, legal aid new", "DM", "PKN", 300, 1, 10, "WEST", 20.00},
      {"DM, N", "DM", "NEU", 300, 1, 10, "WEST", 15.00},
      {"DM, A", "DM", "ALT", 300, 1, 10, "WEST", 12.00},
      {"EUR office, J", "EUR", "JUL", 300, 1, 10, "WEST", 10.23},
      {"EUR office, N", "EUR", "NEU", 300, 1, 10, "WEST", 7.67},
      {"EUR office, A", "EUR", "ALT", 300, 1, 10, "WEST", 6.14},
      {"EUR", "EUR", "EUR", 300, 1, 10, "WEST", 10.00},
      {"EUR, legal aid", "EUR", "PKR", 300, 1, 10, "WEST", 10.00},
      // 10/10 of 10.000 DM: 595 DM.
      {"DM, J, 10/10 of 10000", "DM", "JUL", 10000, 10, 10, "WEST", 595.00},
      {"DM, J, region 90 %", "DM", "JUL", 10000, 10, 10, "OST", 535.50},
      // 5.112,92 EUR are 10.000 DM: the DM fee 595 DM is 304,22 EUR.
      {"EUR office, J, DM step value", "EUR", "JUL", 5112.92, 10, 10, "WEST", 304.22},
  };
  for (const Case& c : cases) {
    CKVI_Window mask(nullptr, nullptr, "Privatklage");
    GebuehrenMasken::Zahlen(mask, {{1, c.wert}, {2, c.zaehler}, {4, -1}, {7, 90}});
    GebuehrenMasken::Ganzzahlen(mask, {{3, c.nenner}});
    GebuehrenMasken::Texte(mask, {{5, c.tabelle}, {6, c.region}, {8, c.waehrung}});
    EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, Posten(4, 8).c_str())) << c.name;
    EXPECT_DOUBLE_EQ(c.gebuehr, ReadDouble(&mask, 0, 4)) << c.name;
  }
  // A rate without denominator is reported; the fee field stays as it was.
  CKVI_Window mask(nullptr, nullptr, "Privatklage");
  GebuehrenMasken::Zahlen(mask, {{1, 300}, {2, 1}, {4, -1}, {7, 0}});
  GebuehrenMasken::Ganzzahlen(mask, {{3, 0}});
  GebuehrenMasken::Texte(mask, {{5, "JUL"}, {6, "WEST"}, {8, "DM"}});
  Journal::Instance().Clear();
  EXPECT_EQ(1000, KaViKorPrivatklage(&mask, 0, Posten(4, 8).c_str()));
  EXPECT_EQ(-1, ReadDouble(&mask, 0, 4));
  EXPECT_EQ(std::vector<int>{21002}, Journal::Instance().MessageNumbers());
}

// Mode 4 prices an RVG fee with the table and the minimum of the RVG version of the instance that
// holds the selected line of the cost sheet of item 9 (the mask above): 1,3 of 5.000 gives
// 434,20 under the table of 2021 (334,00), 393,90 under that of 2013 (303,00), 391,30 under that
// of 2004 (301,00), also without item 9, 460,85 under that of 01.06.2025 (354,50); 0,3 of 300
// gives 14,70 under 2021, raised to 15,00, and 7,50 under 2004, raised to 10,00 (§ 13 II RVG).
TEST(KaViKorPrivatklage, ValueBasedFeeByTheInstancesRvgVersion) {
  struct Case {
    const char* name;
    char version;  // column 95 of the header; '\0': no item 9
    double wert, satz;
    double gebuehr;
  };
  const std::vector<Case> cases = {
      {"2021", '4', 5000, 1.3, 434.20},        {"2013", '3', 5000, 1.3, 393.90},
      {"2004", '1', 5000, 1.3, 391.30},        {"without item 9", '\0', 5000, 1.3, 391.30},
      {"2021, minimum", '4', 300, 0.3, 15.00}, {"2004, minimum", '2', 300, 0.3, 10.00},
      {"2025", '5', 5000, 1.3, 460.85},        {"2025, 1,0", '5', 5000, 1.0, 354.50},
  };
  for (const Case& c : cases) {
    CKVI_Window blatt(nullptr, nullptr, "Kostenblatt");
    auto* liste = dynamic_cast<TListBox*>(blatt.AddField(10, FieldKind::List).control.get());
    std::string kopf = Linie({{0, "I. Instanz"}, {75, "_INST0"}});
    kopf[95] = c.version ? c.version : ' ';
    liste->AddString(kopf.c_str());
    liste->AddString(Linie({{75, "_LEER0"}}).c_str());
    liste->SetSelIndex(1);
    CKVI_Window mask(nullptr, &blatt, "Privatklage");
    GebuehrenMasken::Zahlen(mask, {{1, c.wert}, {2, c.satz}, {4, -1}, {7, 90}});
    GebuehrenMasken::Ganzzahlen(mask, {{3, 0}});
    GebuehrenMasken::Texte(mask, {{5, "RVG"}, {6, "WEST"}, {8, "EUR"}});
    const std::string args = Posten(4, 8) + (c.version ? ",10" : "");
    EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, args.c_str())) << c.name;
    EXPECT_DOUBLE_EQ(c.gebuehr, ReadDouble(&mask, 0, 4)) << c.name;
  }
  // A matter value is never negative: refused, the fee field as it was.
  CKVI_Window mask(nullptr, nullptr, "Privatklage");
  GebuehrenMasken::Zahlen(mask, {{1, -1}, {2, 1.3}, {4, -1}, {7, 90}});
  GebuehrenMasken::Ganzzahlen(mask, {{3, 0}});
  GebuehrenMasken::Texte(mask, {{5, "RVG"}, {6, "WEST"}, {8, "EUR"}});
  Journal::Instance().Clear();
  EXPECT_EQ(1000, KaViKorPrivatklage(&mask, 0, Posten(4, 8).c_str()));
  EXPECT_EQ(-1, ReadDouble(&mask, 0, 4));
  ASSERT_EQ(1u, Journal::Instance().Entries().size());
  EXPECT_EQ(Journal::Instance().Entries()[0].text,
            "Der Gegenstandswert -1,00 liegt nicht zwischen 0,00 und 999.999.999,99. Es wurde "
            "nichts geändert.");
}

TEST(KaViKorPrivatklage, ValueFeeListFromTheMaskAndBack) {
  // m = 3: values at 2, 4, 6 with codes at 3, 5, 7; the list at 8. Equal values follow the
  // first of them.
  CKVI_Window mask(nullptr, nullptr, "Privatklage");
  GebuehrenMasken::Ganzzahlen(mask, {{1, 3}});
  GebuehrenMasken::Zahlen(mask, {{2, 1000}, {4, 2000}, {6, 1000}});
  GebuehrenMasken::Texte(mask, {{3, "GEB31"}, {5, "GEB32"}, {7, "GEB33"}});
  mask.AddField(8, FieldKind::List);
  EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, "6,1,2,3,4,5,6,7,8"));
  FieldInfo liste(&mask, 0, 8);
  const std::vector<std::string> drei = {
      "        1.000,00GEB31     0   ",
      "        1.000,00GEB33     2   ",
      "        2.000,00GEB32     1   ",
  };
  EXPECT_EQ(drei, liste.List()->Items());
  // Mode 7 for m = 3: value i to item i+3.
  GebuehrenMasken::Zahlen(mask, {{3, -1}, {4, -1}, {5, -1}});
  GebuehrenMasken::Ganzzahlen(mask, {{1, 3}});
  EXPECT_EQ(0, KaViKorPrivatklage(&mask, 0, "7,1,8,3,4,5"));
  EXPECT_EQ(1000, ReadDouble(&mask, 0, 3));
  EXPECT_EQ(2000, ReadDouble(&mask, 0, 4));
  EXPECT_EQ(1000, ReadDouble(&mask, 0, 5));

  // m = 5: values 1 and 2 with their rates at 3i+1; the list at 14.
  CKVI_Window fuenf(nullptr, nullptr, "Privatklage");
  GebuehrenMasken::Ganzzahlen(fuenf, {{1, 5}});
  GebuehrenMasken::Zahlen(fuenf,
                          {{2, 500}, {4, 7.5}, {5, 800}, {7, 5}, {8, 500}, {10, 0}, {12, 900}});
  GebuehrenMasken::Texte(fuenf,
                         {{3, "GEB31"}, {6, "GEB32"}, {9, "GEB33"}, {11, "GEB34"}, {13, "GEB35"}});
  fuenf.AddField(14, FieldKind::List);
  EXPECT_EQ(0, KaViKorPrivatklage(&fuenf, 0, Posten(6, 14).c_str()));
  FieldInfo liste5(&fuenf, 0, 14);
  const std::vector<std::string> fuenfWerte = {
      "          500,00GEB31     0   ",
      "          500,00GEB33  5,02   ",
      "          800,00GEB32  7,51   ",
      "          900,00GEB35     4   ",
  };
  EXPECT_EQ(fuenfWerte, liste5.List()->Items());

  // Mode 7 for m = 5: rate and value of index 2 to items 6 and 7; an entry without a value of
  // its own stands for the value before it.
  CKVI_Window zurueck(nullptr, nullptr, "Privatklage");
  GebuehrenMasken::Ganzzahlen(zurueck, {{1, 5}});
  GebuehrenMasken::Zahlen(zurueck, {{3, -1}, {4, -1}, {5, -1}, {6, -1}, {7, -1}, {8, -1}});
  zurueck.AddField(2, FieldKind::List);
  FieldInfo liste7(&zurueck, 0, 2);
  liste7.List()->AddString("        1.000,00GEB31     0   ");
  liste7.List()->AddString("                GEB33  7,52   ");
  liste7.List()->AddString("        3.000,00GEB34     3   ");
  EXPECT_EQ(0, KaViKorPrivatklage(&zurueck, 0, Posten(7, 9).c_str()));
  EXPECT_EQ(1000, ReadDouble(&zurueck, 0, 3));
  EXPECT_EQ(-1, ReadDouble(&zurueck, 0, 4));
  EXPECT_EQ(7.5, ReadDouble(&zurueck, 0, 6));
  EXPECT_EQ(1000, ReadDouble(&zurueck, 0, 7));
  EXPECT_EQ(3000, ReadDouble(&zurueck, 0, 8));
}

}  // namespace
