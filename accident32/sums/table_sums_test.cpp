// Sums over the records of a file: damage amounts by recipient and payments by kind letter, from
// table fixtures, and the calls that write nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"

using namespace unfall_test;

namespace {

const char* kSummenPositionen = R"(table UNFPOS
D_UP_AKTE=6 D_UP_ART=Werkstatt D_UP_BETRAG=9.999,00
D_UP_AKTE=7 D_UP_ART=Werkstatt D_UP_BETRAG="    2.450,00"
D_UP_AKTE=7 D_UP_ART=Leihwagenfirma D_UP_BETRAG=480,00
D_UP_AKTE=7 D_UP_ART=Schmerzensgeld D_UP_BETRAG=1.000,00
D_UP_AKTE=7 D_UP_ART="Werkstatt Meier" D_UP_BETRAG=1,00
D_UP_AKTE=7 D_UP_ART=Abschleppfirma D_UP_BETRAG=150,50
D_UP_AKTE=7 D_UP_ART=Werkstatt D_UP_BETRAG=100
D_UP_AKTE=7 D_UP_ART=Mandant D_UP_BETRAG=-50,00
D_UP_AKTE=8 D_UP_ART=Gutachter D_UP_BETRAG=300,00
)";

const char* kZahlungen = R"(table UNFZAHL
D_UZ_AKTE=6 D_UZ_ART=A D_UZ_BETRAG=1000
D_UZ_AKTE=7 D_UZ_ART=A D_UZ_BETRAG=100
D_UZ_AKTE=7 D_UZ_ART=C D_UZ_BETRAG=-20
D_UZ_AKTE=7 D_UZ_ART=D D_UZ_BETRAG=5
D_UZ_AKTE=7 D_UZ_ART=B D_UZ_BETRAG=7
D_UZ_AKTE=7 D_UZ_ART=E D_UZ_BETRAG=1,25
D_UZ_AKTE=7 D_UZ_ART=3 D_UZ_BETRAG=2
D_UZ_AKTE=7 D_UZ_ART=9 D_UZ_BETRAG=50
D_UZ_AKTE=7 D_UZ_ART=9 D_UZ_BETRAG=-25
D_UZ_AKTE=7 D_UZ_ART=X D_UZ_BETRAG=999
D_UZ_AKTE=8 D_UZ_ART=A D_UZ_BETRAG=1000
)";

std::vector<double> Felder(UnfallBuero& b, int von, int anzahl) {
  std::vector<double> werte;
  for (int f = von; f < von + anzahl; ++f) werte.push_back(b.DoubleOf(f));
  return werte;
}

TEST(KaViUnfSchadensPos, SumsOfTheRecipientsOfAFile) {
  UnfallBuero b(Buero() + kSummenPositionen);
  b.Long(1, 7);
  for (int f = 7; f <= 12; ++f) b.Double(f, -1);
  EXPECT_EQ(KaViUnfSchadensPos(b.Mask(), 0, "1,UNFPOS,UNFPOSSA,1,2,3,4,7,8,9,10,11,12"), 0);
  // Werkstatt (the kind compared over 14 characters), Leihwagenfirma, Abschleppfirma,
  // Gutachter, Kreditinstitut, Mandant.
  EXPECT_EQ(Felder(b, 7, 6), (std::vector<double>{2550, 480, 150.5, 0, 0, -50}));
}

TEST(KaViUnfSchadensGeld, SumsOfTheKindsWithoutTheirSign) {
  struct Case {
    const char* modus;
    std::vector<double> summen;  // fields from 8
  } cases[] = {
      {"0", {100, 20, 5, 7, 1.25, 2}},  // A, C, D, B, E, 3
      {"1", {75, -1, -1, -1, -1, -1}},  // 9 only
  };
  for (const Case& c : cases) {
    UnfallBuero b(Buero() + kZahlungen);
    b.Long(1, 7);
    for (int f = 8; f <= 13; ++f) b.Double(f, -1);
    const std::string args = std::string(c.modus) + ",1,UNFZAHL,UNFZAHLSA,1,2,3,4,8,9,10,11,12,13";
    EXPECT_EQ(KaViUnfSchadensGeld(b.Mask(), 0, args.c_str()), 0) << c.modus;
    EXPECT_EQ(Felder(b, 8, 6), c.summen) << c.modus;
  }
}

// A table, key or field the database does not give, an amount that is no number, or a record of
// the file that can not be read (14237, the sums would lack it): nothing is written.
TEST(TableSums, BadInputWritesNothing) {
  struct Case {
    const char* name;
    bool geld;
    const char* args;
    std::vector<int> meldungen;
    std::size_t boxen;
    const char* beschaedigt = nullptr;  // the table of a damaged record, and its place
    int satz = 0;
  } cases[] = {
      {"Tabelle", false, "1,UNFPOX,UNFPOSSA,1,2,3,4,7,8,9,10,11,12", {}, 1},
      {"Schlüssel", false, "1,UNFPOS,UNFPOSSA,4,2,3,4,7,8,9,10,11,12", {}, 1},
      {"Aktenfeld", false, "1,UNFPOS,UNFPOSSA,1,3,3,4,7,8,9,10,11,12", {}, 1},
      {"Betrag", false, "1,UNFPOS,UNFPOSSA,1,2,3,3,7,8,9,10,11,12", {}, 1},
      {"Geld Satz", true, "0,1,UNFZAHL,UNFZAHLXX,1,2,3,4,8,9,10,11,12,13", {}, 1},
      {"Geld Betragsfeld", true, "0,1,UNFZAHL,UNFZAHLSA,1,2,3,5,8,9,10,11,12,13", {}, 1},
      {"Position unlesbar",
       false,
       "1,UNFPOS,UNFPOSSA,1,2,3,4,7,8,9,10,11,12",
       {14237},
       0,
       "UNFPOS",
       5},
      {"Zahlung unlesbar",
       true,
       "0,1,UNFZAHL,UNFZAHLSA,1,2,3,4,8,9,10,11,12,13",
       {14237},
       0,
       "UNFZAHL",
       4},
  };
  for (const Case& c : cases) {
    UnfallBuero b(Buero() + kSummenPositionen + kZahlungen);
    std::optional<BeschaedigterSatz> beschaedigt;
    if (c.beschaedigt) beschaedigt.emplace(b.Office().Root(), c.beschaedigt, c.satz);
    b.Long(1, 7);
    for (int f = 7; f <= 13; ++f) b.Double(f, -1);
    const int ergebnis =
        c.geld ? KaViUnfSchadensGeld(b.Mask(), 0, c.args) : KaViUnfSchadensPos(b.Mask(), 0, c.args);
    EXPECT_EQ(ergebnis, 1000) << c.name;
    EXPECT_EQ(Felder(b, 7, 7), std::vector<double>(7, -1)) << c.name;
    EXPECT_EQ(Meldungen(), c.meldungen) << c.name;
    EXPECT_EQ(Boxen().size(), c.boxen) << c.name;
  }
}

}  // namespace
