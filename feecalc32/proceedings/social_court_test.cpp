#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/proceedings_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

using Blatt = std::vector<std::string>;

TEST(KaViKorStrafsache, SocialCourtFramesAndMiddleFees) {
  struct Zeile {
    const char* text;
    double low, high, mitte;
  };
  struct Case {
    const char* name;
    const char* gericht;
    const char* tabelle;
    const char* waehrung;
    long auftraggeber;
    const char* region;
    std::vector<Zeile> zeilen;
  };
  const std::vector<Case> cases = {
      // 1520 reaches 1000: every highest fee in 8 characters.
      {"L, DM",
       "L",
       "JUL",
       "DM",
       1,
       "WEST",
       {{"120,00 - 1.520,00", 120, 1520, 820},
        {" 60,00 -   760,00", 60, 760, 410},
        {"120,00 - 2.280,00", 120, 2280, 1200}}},
      {"S, EUR",
       "S",
       "EUR",
       "EUR",
       1,
       "WEST",
       {{" 50,00 - 660,00", 50, 660, 355},
        {" 25,00 - 330,00", 25, 330, 177.50},
        {" 50,00 - 990,00", 50, 990, 520}}},
      // The DM frames of an EUR office on a DM table are converted after the halves and the
      // raise: 50 DM give 25,56 EUR (not half of 51,13), 1950 DM 997,02 EUR.
      {"S, EUR office on a DM table",
       "S",
       "JUL",
       "EUR",
       1,
       "WEST",
       {{" 51,13 - 664,68", 51.13, 664.68, 357.91},
        {" 25,56 - 332,34", 25.56, 332.34, 178.95},
        {" 51,13 - 997,02", 51.13, 997.02, 524.08}}},
      // Two clients: 221 to 3302; the region 90 %.
      {"B, two clients, region",
       "B",
       "JUL",
       "DM",
       2,
       "OST",
       {{"198,90 - 2.971,80", 198.90, 2971.80, 1585.35},
        {" 99,45 - 1.485,90", 99.45, 1485.90, 792.68},
        {"198,90 - 4.457,70", 198.90, 4457.70, 2328.30}}},
  };
  for (const Case& c : cases) {
    CKVI_Window mask(nullptr, nullptr, "Sozialgericht");
    GebuehrenMasken::Texte(mask, {{1, c.gericht}, {2, c.tabelle}, {3, c.region}, {5, c.waehrung}});
    GebuehrenMasken::Zahlen(mask, {{4, 90}});
    GebuehrenMasken::Ganzzahlen(mask, {{6, c.auftraggeber}});
    for (int k = 0; k < 3; ++k) {
      GebuehrenMasken::Texte(mask, {{7 + 4 * k, ""}});
      GebuehrenMasken::Zahlen(mask, {{8 + 4 * k, 0}, {9 + 4 * k, 0}, {10 + 4 * k, 0}});
    }
    EXPECT_EQ(0, KaViKorStrafsache(&mask, 0, Posten(13, 18).c_str()));
    for (int k = 0; k < 3; ++k) {
      const Zeile& z = c.zeilen[k];
      EXPECT_EQ(z.text, ReadText(&mask, 0, 7 + 4 * k, 51)) << c.name << ", row " << k;
      EXPECT_DOUBLE_EQ(z.low, ReadDouble(&mask, 0, 8 + 4 * k)) << c.name << ", row " << k;
      EXPECT_DOUBLE_EQ(z.high, ReadDouble(&mask, 0, 9 + 4 * k)) << c.name << ", row " << k;
      EXPECT_DOUBLE_EQ(z.mitte, ReadDouble(&mask, 0, 10 + 4 * k)) << c.name << ", row " << k;
    }
  }
}

TEST(KaViKorStrafsache, SocialCourtCitationAndUnknownLetters) {
  CKVI_Window mask(nullptr, nullptr, "Sozialgericht");
  GebuehrenMasken::Texte(mask, {{1, "B"}, {2, "E"}, {4, ""}, {7, "X"}}, 60);
  GebuehrenMasken::Ganzzahlen(mask, {{3, 2}});
  EXPECT_EQ(0, KaViKorStrafsache(&mask, 0, "14,1,2,3,4"));
  EXPECT_EQ("gem. §§ 116 III, 116 I 3, 6 I, 12 BRAGO", ReadText(&mask, 0, 4, 61));
  GebuehrenMasken::Texte(mask, {{1, "S"}, {2, "Z"}});
  GebuehrenMasken::Ganzzahlen(mask, {{3, 1}});
  EXPECT_EQ(0, KaViKorStrafsache(&mask, 0, "14,1,2,3,4"));
  EXPECT_EQ("gem. §§ 116 I 1 Satz 2, 12 BRAGO", ReadText(&mask, 0, 4, 61));
  // A lower-case court letter counts as its upper case.
  GebuehrenMasken::Texte(mask, {{1, "b"}, {2, "E"}});
  EXPECT_EQ(0, KaViKorStrafsache(&mask, 0, "14,1,2,3,4"));
  EXPECT_EQ("gem. §§ 116 III, 116 I 3, 12 BRAGO", ReadText(&mask, 0, 4, 61));
  GebuehrenMasken::Texte(mask, {{1, "S"}, {2, "Z"}});
  EXPECT_EQ(0, KaViKorStrafsache(&mask, 0, "14,1,2,3,4"));
  // An unknown court letter empties the citation and the frames, rather than keeping those of
  // the letters before.
  EXPECT_EQ(0, KaViKorStrafsache(&mask, 0, "14,7,2,3,4"));
  EXPECT_EQ("", ReadText(&mask, 0, 4, 61));
  GebuehrenMasken::Texte(mask, {{9, "vorher"}, {5, "DM"}});
  EXPECT_EQ(0, KaViKorStrafsache(&mask, 0, "13,7,2,3,4,5,6,9"));
  EXPECT_EQ("", ReadText(&mask, 0, 9, 61));
}

// Fine proceedings of class S carry an 'S' in column 87 too: a social-court replacement keeps
// them.
const Blatt kBussgeld = {
    BlattZeile("Bußgeldsache", "APAUS0", "", "DM", {{86, "B"}, {91, "W"}, {92, "0"}}),
    BlattZeile("gem. §§ 105 II, 83 I 3, 12 BRAGO", "aPAUS1", "200,00", "DM",
               {{86, "B"}, {87, "S"}, {88, "2"}, {91, "W"}, {92, "0"}}),
};

TEST(KaViKorStrafsache, SocialCourtRowsReplaceTheirOwnAndAreReadBack) {
  GebuehrenMasken m;
  GebuehrenMasken::Texte(m.K, {{22, "JUL"}, {23, "W"}, {24, "0"}, {25, "0"}, {29, "DM"}});
  GebuehrenMasken::Zahlen(m.K, {{18, 10}, {19, 25}, {20, 16}});
  GebuehrenMasken::Zahlen(m.F, {{3, 500}, {4, 0}, {5, 300}, {27, 0}});
  GebuehrenMasken::Ganzzahlen(m.F, {{26, 0}});
  m.LeereTexte(2, 28);
  GebuehrenMasken::Texte(m.F, {{2, "S"},
                               {6, "Verfahrensgebühr"},
                               {15, "gem. §§ 116 I 1, 12 BRAGO"},
                               {12, "Erhöhte Gebühr"},
                               {17, "gem. §§ 116 III, 116 I 1, 12 BRAGO"},
                               {28, "V"}});
  const Blatt vorher = {
      kInstanzKopf,
      kBussgeld[0],
      kBussgeld[1],
      BlattZeile("Sozialgericht, alt", "APAUS0", "", "DM", {{86, "V"}, {87, "L"}}),
      BlattZeile("gem. §§ 116 I 2, 12 BRAGO", "aPAUS1", "700,00", "DM", {{86, "V"}, {87, "L"}}),
      BlattZeile("Pauschale aus dem Katalog", "APAUS0"),
      BlattZeile("Kopierpauschale", "aPAUS1", "20,00"),
      BlattZeile("Entgelt für Post- und Telekommunikations-", "AAUSL0"),
      BlattZeile("dienstleistungen gem. § 26 BRAGO (pauschal)", "aAUSL1", "25,00"),
      BlattZeile("", "ZWISU0", "", "DM", {{50, "---------------"}}),
      BlattZeile("Zwischensumme", "zWISU1", "945,00"),
      kLeerZeile,
  };
  m.Setzen(vorher, 11);

  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(15, 29).c_str()));

  // Fees 500 + 300 + 200 + 20 = 1020; the mask's own flat rate 10 %, at most 25 DM.
  const Blatt soll = {
      kInstanzKopf,
      BlattZeile("Verfahrensgebühr", "APAUS0", "", "DM", {{86, "V"}, {87, "S"}}),
      BlattZeile("gem. §§ 116 I 1, 12 BRAGO", "aPAUS1", "500,00", "DM", {{86, "V"}, {87, "S"}}),
      BlattZeile("Erhöhte Gebühr", "APAUS0", "", "DM", {{86, "E"}, {87, "S"}}),
      BlattZeile("gem. §§ 116 III, 116 I 1, 12 BRAGO", "aPAUS1", "300,00", "DM",
                 {{86, "E"}, {87, "S"}}),
      kBussgeld[0],
      kBussgeld[1],
      BlattZeile("Pauschale aus dem Katalog", "APAUS0"),
      BlattZeile("Kopierpauschale", "aPAUS1", "20,00"),
      BlattZeile("Entgelt für Post- und Telekommunikations-", "AAUSL0"),
      BlattZeile("dienstleistungen gem. § 26 BRAGO (pauschal)", "aAUSL1", "25,00"),
      BlattZeile("", "ZWISU0", "", "DM", {{50, "---------------"}}),
      BlattZeile("Zwischensumme", "zWISU1", "1.045,00"),
      kLeerZeile,
  };
  ExpectBlatt(soll, m.Zeilen(), "social court");
  EXPECT_EQ(10, ReadDouble(&m.K, 0, 18));
  EXPECT_EQ(25, ReadDouble(&m.K, 0, 19));
  EXPECT_EQ(1, ReadLong(&m.F, 0, 26));
  EXPECT_EQ(5, m.Blatt().GetSelIndex());

  // Mode 16 in the cost-sheet mask: the court letter of the first social-court row (the fine
  // proceedings' 'S' before it does not count); in the fee mask: the amounts by row letter, 0
  // for a row the instance does not have (the -1 of a read before does not stand).
  GebuehrenMasken::Ganzzahlen(m.K, {{30, 0}});
  GebuehrenMasken::Texte(m.K, {{31, ""}});
  EXPECT_EQ(0, KaViKorStrafsache(&m.K, 0, "16,30,1,31"));
  EXPECT_EQ("S", ReadText(&m.K, 0, 31, 2));
  GebuehrenMasken::Ganzzahlen(m.F, {{30, 1}});
  GebuehrenMasken::Zahlen(m.F, {{31, -1}, {32, -1}, {33, -1}});
  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, "16,30,1,31,32,33"));
  EXPECT_EQ(500, ReadDouble(&m.F, 0, 31));
  EXPECT_EQ(0, ReadDouble(&m.F, 0, 32));
  EXPECT_EQ(300, ReadDouble(&m.F, 0, 33));
}

// The court letter marks the rows, and mode 16 reads it back: none (a NUL in the line) is
// refused with a box, nothing written.
TEST(KaViKorStrafsache, SocialCourtRowsWithoutCourtAreRefused) {
  GebuehrenMasken m;
  GebuehrenMasken::Texte(m.K, {{22, "JUL"}, {23, "W"}, {24, "0"}, {25, "0"}, {29, "DM"}});
  GebuehrenMasken::Zahlen(m.K, {{18, 10}, {19, 25}, {20, 16}});
  GebuehrenMasken::Zahlen(m.F, {{3, 500}, {4, 0}, {5, 0}, {27, 0}});
  GebuehrenMasken::Ganzzahlen(m.F, {{26, 0}});
  m.LeereTexte(2, 28);
  GebuehrenMasken::Texte(m.F, {{6, "Verfahrensgebühr"}, {28, "V"}});
  const Blatt vorher = {kInstanzKopf, kLeerZeile};
  m.Setzen(vorher, 1);
  Journal::Instance().Clear();
  EXPECT_EQ(1000, KaViKorStrafsache(&m.F, 0, Posten(15, 29).c_str()));
  EXPECT_EQ(vorher, m.Zeilen());
  EXPECT_EQ(
      Journal::Instance().Lines(),
      std::vector<std::string>{"Box [Fehler] Das Gericht fehlt. Es wurde nichts geändert. -> OK"});
  Journal::Instance().Clear();

  // A court letter other than S, L, B is refused naming it: an "X" once wrote rows that neither
  // the reading back nor a replacement knew, so that the replacement doubled them.
  GebuehrenMasken::Texte(m.F, {{2, "X"}});
  EXPECT_EQ(1000, KaViKorStrafsache(&m.F, 0, Posten(15, 29).c_str()));
  EXPECT_EQ(vorher, m.Zeilen());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Das Gericht \"X\" ist keines der "
                                     "Sozialgerichtsbarkeit (S, L oder B). Es wurde nichts "
                                     "geändert. -> OK"});
  Journal::Instance().Clear();

  // A lower-case letter counts as its upper case: the rows carry 'L', and a replacement called
  // again replaces them instead of writing them a second time.
  GebuehrenMasken::Texte(m.F, {{2, "l"}});
  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(15, 29).c_str()));
  const Blatt einmal = m.Zeilen();
  ASSERT_EQ(4u, einmal.size());  // header, text and amount row, empty row
  EXPECT_EQ('L', einmal[2][87]);
  m.Setzen(einmal, 3);
  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(15, 29).c_str()));
  EXPECT_EQ(einmal, m.Zeilen());
}

TEST(KaViKorStrafsache, SocialCourtFlatRateDefaults) {
  struct Case {
    const char* waehrung;
    const char* tabelle;
    double hoechst;
  };
  const std::vector<Case> cases = {{"DM", "JUL", 40}, {"EUR", "EUR", 20}, {"EUR", "JUL", 20.45}};
  for (const Case& c : cases) {
    GebuehrenMasken m(true);  // without 'V' the list lies two masks above
    GebuehrenMasken::Texte(m.K, {{22, c.tabelle}, {29, c.waehrung}});
    GebuehrenMasken::Zahlen(m.K, {{18, 0}, {19, 0}});
    GebuehrenMasken::Zahlen(m.F, {{3, 100}, {4, 0}, {5, 0}, {27, 0}});
    GebuehrenMasken::Ganzzahlen(m.F, {{26, 0}});
    m.LeereTexte(2, 28);
    GebuehrenMasken::Texte(m.F, {{2, "S"}, {6, "Gebühr"}});
    m.Setzen({kInstanzKopf, kLeerZeile}, 1);
    EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(15, 29).c_str()));
    EXPECT_EQ(4u, m.Zeilen().size()) << c.tabelle;
    EXPECT_EQ(15, ReadDouble(&m.K, 0, 18)) << c.tabelle;
    EXPECT_DOUBLE_EQ(c.hoechst, ReadDouble(&m.K, 0, 19)) << c.tabelle;
  }
}

}  // namespace
