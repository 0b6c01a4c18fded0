// The comparison lists: rows, values above a row, fees inserted from the catalogue with their
// limits, difference fees and the part-value limit, and the recomputation of a list. Every
// figure is worked by hand from the EUR table of the lawyers' fees (§ 11 BRAGO: 300 → 25,
// 1.000 → 85, 3.000 → 189, 5.000 → 301, 10.000 → 486, 12.000 → 526, 15.000 → 566,
// 20.000 → 646).
#include "feecalc32/comparison/comparison_engine.h"

#include <gtest/gtest.h>

#include "common/blanks.h"
#include "feecalc32/comparison/comparison_rows.h"
#include "feecalc32/messages.h"
#include "feecalc32/testing/comparison_testing.h"

namespace {

using kvi::testing::Block;
using kvi::testing::EndZeile;
using kvi::testing::Meldungen;
using kvi::testing::NeueZeile;
using kvi::testing::VergleichsBuero;
using kvi::testing::VergleichsListe;
using kvi::testing::WertZeile;
using kvi::testing::Zeile;

const std::string kProz1 = "Prozeßgebühr § 31 I Nr. 1 BRAGO";
const std::string kProz2 = "Prozeßgebühr § 32 II BRAGO";
const std::string kVerg1 = "Vergleichsgebühr § 23 BRAGO";
const std::string kVerg2 = "Vergleichsgebühr § 23 BRAGO, Teilwert";

// The code block of a BRAGO fee row: code, rate, denominator and the marks at 23, 24 and 28.
std::string BragoBlock(const std::string& code, const std::string& satz, bool basis = false,
                       bool gekappt = false, bool differenz = false) {
  return Block({{0, "aGEBU0" + code},
                {11, satz},
                {19, "10"},
                {23, basis ? "1" : " "},
                {24, gekappt ? "1" : " "},
                {28, differenz ? "1" : " "}});
}
std::string RvgBlock(const std::string& code, const std::string& faktor) {
  return Block({{0, "aGEBU0" + code}, {11, faktor}});
}
std::string DifferenzText(const std::string& text) {
  return text + "\t\t" + Block({{0, "ADIFF1"}});
}
std::string Differenz(const std::string& wert, const std::string& betrag) {
  return Zeile("(WERT: " + wert + " EUR)", betrag, Block({{0, "aDIFF2"}}));
}

TEST(VergleichsZeile, RowsOfEveryKind) {
  struct Case {
    const char* zeile;
    double betrag;
    const char* code;
    const char* ziffer;
    const char* art;
    std::string erwartet;
  };
  const Case cases[] = {
      {"Gegenstandswert", 10000, "_WERT0", "", "WERT", WertZeile("10.000,00")},
      // The 50-character label of the value dialog: the value goes to its positions 20 to 35;
      // a 6-character code takes no digit.
      {"Gegenstandswert                                   ", 99999999.99, "_WERT0", "7", "WERT",
       WertZeile("99.999.999,99")},
      {"\t\t", 0, "_LEER", "", "LEER", EndZeile()},
      {"Prozeßgebühr", 1234.5, "aGEBU", "0", "BETRAG",
       Zeile("Prozeßgebühr", "1.234,50", Block({{0, "aGEBU0"}}))},
      {"5/10 Differenzprozeßgeb.\t\t", 0, "ADIFF", "1", "LEER",
       DifferenzText("5/10 Differenzprozeßgeb.")},
      // Without a digit the block ends after the code.
      {"Pauschale", 20, "aPAUS", "", "BETRAG", "Pauschale\t       20,00\taPAUS"},
  };
  for (const Case& c : cases) {
    std::string zeile = c.zeile;
    EXPECT_EQ(kvi::VergleichsZeileBilden(zeile, c.betrag, c.code, c.ziffer, c.art), c.erwartet)
        << c.code << " " << c.art;
  }
}

TEST(VergleichsZeile, FieldsOfTheRows) {
  VergleichsListe l;
  l.Setzen({WertZeile("10.000,00"), Zeile(kProz1, "486,00", BragoBlock("PROZ1", "   10,00", true)),
            DifferenzText("5/10 Differenzprozeßgeb."), Differenz("5.000,00", "80,00"),
            "Pauschale\t20,00\taPAUS", EndZeile()},
           5);
  struct Case {
    int zeile;
    int typ;
    int ergebnis;
    std::string ausgabe;
  };
  const Case cases[] = {
      {0, 0, 0, ""},      {0, 1, 0, "_WERT"}, {0, 2, 0, "       10.000,00"},
      {1, 0, 0, ""},      {1, 1, 0, "aGEBU"}, {2, 0, 1, ""},
      {3, 0, 2, ""},      {3, 1, 0, "aDIFF"}, {4, 0, 0, ""},   // a block that ends reads 0
      {4, 1, 0, "aPAUS"}, {5, 1, 0, "_LEER"}, {6, 1, -1, ""},  // no such row
      {-1, 0, -1, ""},
  };
  for (const Case& c : cases) {
    std::string ausgabe = "alt";
    EXPECT_EQ(kvi::VergleichsFeldLesen(&l.liste, c.zeile, c.typ, ausgabe), c.ergebnis)
        << c.zeile << "/" << c.typ;
    EXPECT_EQ(ausgabe, c.ausgabe) << c.zeile << "/" << c.typ;
  }
}

TEST(VergleichWerteLesen, ValuesAndBasisFeesAboveARow) {
  VergleichsListe l;
  l.Setzen({WertZeile("10.000,00"), Zeile(kProz1, "486,00", BragoBlock("PROZ1", "   13,00", true)),
            Zeile("Verhandlungsgebühr", "486,00", BragoBlock("VERH1", "   10,00")),
            WertZeile("15.000,00"), Zeile(kProz2, "566,00", BragoBlock("PROZ2", "   10,00")),
            EndZeile()},
           5);
  kvi::VergleichsGebuehr g;
  EXPECT_EQ(kvi::VergleichWerteLesen(&l.liste, 5, g), 15000);
  EXPECT_EQ(g.Werte, (std::vector<double>{15000, 10000}));
  EXPECT_EQ(g.WertZeilen, (std::vector<int>{3, 0}));
  // The basis fee stands in the group of the second value.
  EXPECT_EQ(g.BasisZeilen, (std::vector<int>{-1, 1}));
  EXPECT_EQ(g.BasisBetraege, (std::vector<double>{-1, 486}));
  EXPECT_EQ(g.ErsteBasisGruppe(), 1u);

  EXPECT_EQ(kvi::VergleichWerteLesen(&l.liste, 3, g), 10000);
  EXPECT_EQ(g.BasisZeilen, (std::vector<int>{1}));
  EXPECT_EQ(kvi::VergleichWerteLesen(&l.liste, 0, g), -1);
  EXPECT_TRUE(g.Werte.empty());

  // As many values as the list holds, not ten at the most.
  std::vector<std::string> zwoelf(12, WertZeile("1.000,00"));
  zwoelf.push_back(EndZeile());
  VergleichsListe lang;
  lang.Setzen(zwoelf, 12);
  EXPECT_EQ(kvi::VergleichWerteLesen(&lang.liste, 12, g), 1000);
  EXPECT_EQ(g.Werte.size(), 12u);
  EXPECT_EQ(g.WertZeilen.back(), 0);

  int a = 0, b = 0;
  kvi::BasisSatzSuchen(&l.liste, 5, a, b);
  EXPECT_EQ(a, 13);
  EXPECT_EQ(b, 10);
  kvi::BasisSatzSuchen(&l.liste, 0, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

// One fee picked on a list of one value and the end row.
TEST(GebuehrenEinfuegen, TheFeeOfTheNearestValueWithItsLimits) {
  struct Case {
    const char* seite;
    const char* wert;
    const char* auswahl;
    std::string zeile;
  };
  const Case cases[] = {
      {"BRAGO", "10.000,00", "PROZ1\tProzeßgebühr",
       Zeile("Prozeßgebühr", "486,00", BragoBlock("PROZ1", "   10,00", true))},
      // The lowest value of the fee: the table fee of 20.000.
      {"BRAGO", "10.000,00", "MIWE1\tmit Mindestwert",
       Zeile("mit Mindestwert", "646,00", BragoBlock("MIWE1", "   10,00"))},
      {"BRAGO", "10.000,00", "HOWE1\tmit Höchstwert",
       Zeile("mit Höchstwert", "301,00", BragoBlock("HOWE1", "   10,00"))},
      // 1/10 of 85,00 is 8,50: the catalogue's lowest fee of 30,00; the highest fee 400,00.
      {"BRAGO", "1.000,00", "MINF1\tmit Mindestgebühr",
       Zeile("mit Mindestgebühr", "30,00",
             Block({{0, "aGEBU0MINF1"}, {11, "    1,00"}, {19, "10"}}))},
      {"BRAGO", "10.000,00", "HOEF1\tmit Höchstgebühr",
       Zeile("mit Höchstgebühr", "400,00", BragoBlock("HOEF1", "   10,00"))},
      // Without a lowest fee in the catalogue: 1/10 of 25,00 is 2,50, and the law's minimum of
      // 10,00 (§ 11 II BRAGO in EUR, as § 13 II RVG of 2004 on the RVG side) holds all the same,
      // as the recomputation of the list gives it.
      {"BRAGO", "300,00", "ZEHN1\tzu 1/10",
       Zeile("zu 1/10", "10,00", Block({{0, "aGEBU0ZEHN1"}, {11, "    1,00"}, {19, "10"}}))},
      {"RVG", "10.000,00", "3100\tVerfahrensgebühr",
       Zeile("Verfahrensgebühr", "631,80", RvgBlock("3100", "    1,30"))},
      // 0,5 of the table fee of the lowest value 1.000 is 42,50: the lowest fee 50,00; on
      // 10.000 0,5 × 486 = 243,00: the highest fee 200,00.
      {"RVG", "500,00", "3105\tTermin", Zeile("Termin", "50,00", RvgBlock("3105", "    0,50"))},
      {"RVG", "10.000,00", "3105\tTermin", Zeile("Termin", "200,00", RvgBlock("3105", "    0,50"))},
      // § 22 II RVG: the RVG side on at most 30 Mio, 1,3 × (2.996 + 590 × 150) = 118.944,80;
      // the BRAGO side, which knew no highest value, on the whole 50 Mio: 2.996 + 990 × 150.
      {"RVG", "50.000.000,00", "3100\tVerfahrensgebühr",
       Zeile("Verfahrensgebühr", "118.944,80", RvgBlock("3100", "    1,30"))},
      {"BRAGO", "50.000.000,00", "PROZ1\tProzeßgebühr",
       Zeile("Prozeßgebühr", "151.496,00", BragoBlock("PROZ1", "   10,00", true))},
      // Any side but "BRAGO" is the RVG side.
      {"brago", "10.000,00", "3100\tVerfahrensgebühr",
       Zeile("Verfahrensgebühr", "631,80", RvgBlock("3100", "    1,30"))},
  };
  for (const Case& c : cases) {
    VergleichsBuero buero;
    VergleichsListe l;
    l.Setzen({WertZeile(c.wert), EndZeile()}, 1);
    kvi::GebuehrenEinfuegen(buero.Db(), c.seite, &l.liste, 1, c.auswahl);
    EXPECT_EQ(l.Zeilen(), (std::vector<std::string>{WertZeile(c.wert), c.zeile, EndZeile()}))
        << c.auswahl;
    EXPECT_EQ(l.liste.KVI_GetSelIndex(), 2) << c.auswahl;
    EXPECT_TRUE(Meldungen().empty()) << c.auswahl;
    // A recomputation of the unchanged list keeps the fee, the catalogue's lowest fee included
    // (it once fell back to the table's minimum: 42,50 for 50,00, 10,00 for 30,00).
    EXPECT_EQ(kvi::VergleichNeuBerechnen(buero.Db(), c.seite, &l.liste), 0) << c.auswahl;
    EXPECT_EQ(kvi::TabSpalte(l.Zeilen()[1], 1), std::string(kvi::Trim(kvi::TabSpalte(c.zeile, 1))))
        << "neu berechnet: " << c.auswahl;
  }
}

TEST(GebuehrenEinfuegen, SeveralFeesInTheirOrderAndTheRefusedOnesLeftOut) {
  VergleichsBuero buero;
  VergleichsListe l;
  l.Setzen({WertZeile("10.000,00"), EndZeile()}, 1);
  // A code the catalogue lacks and a rate without denominator are reported and left out.
  kvi::GebuehrenEinfuegen(
      buero.Db(), "BRAGO", &l.liste, 4,
      "PROZ1\tProzeßgebühr|NIXDA\tunbekannt|NULL1\tohne Nenner|VERH1\tVerhandlung");
  EXPECT_EQ(l.Zeilen(),
            (std::vector<std::string>{
                WertZeile("10.000,00"),
                Zeile("Prozeßgebühr", "486,00", BragoBlock("PROZ1", "   10,00", true)),
                Zeile("Verhandlung", "486,00", BragoBlock("VERH1", "   10,00")), EndZeile()}));
  EXPECT_EQ(Meldungen(),
            (std::vector<std::string>{"14237 Datensatz nicht gefunden: Datensatz GEBUE_N",
                                      "21002 Der Nenner des Gebührensatzes ist 0: NULL1"}));

  kvi::Journal::Instance().Clear();
  kvi::GebuehrenEinfuegen(buero.Db(), "RVG", &l.liste, 1, "9999\tunbekannt");
  EXPECT_EQ(Meldungen(),
            (std::vector<std::string>{"14237 Datensatz nicht gefunden: Datensatz GEBRVGSA"}));
  EXPECT_EQ(l.liste.KVI_GetCount(), 4);

  // A frame fee of the catalogue (the fee picker of the social courts lists every fee) has no
  // rate: it is left out with a word, not priced at the minimum fee of 10,00.
  kvi::Journal::Instance().Clear();
  kvi::GebuehrenEinfuegen(buero.Db(), "RVG", &l.liste, 1, "3102\tVerfahrensgebühr Nr. 3102 VV");
  EXPECT_EQ(Meldungen(), (std::vector<std::string>{
                             "Systemmeldung: Die Gebühr 3102 hat keinen Gebührensatz. Bitte "
                             "wählen Sie sie über die Pauschal- und Rahmengebühren aus."}));
  EXPECT_EQ(l.liste.KVI_GetCount(), 4);
}

TEST(GebuehrenEinfuegen, NothingWithoutAValueAbove) {
  VergleichsBuero buero;
  VergleichsListe l;
  l.Setzen({WertZeile("10.000,00"), EndZeile()}, 0);
  kvi::GebuehrenEinfuegen(buero.Db(), "BRAGO", &l.liste, 1, "PROZ1\tProzeßgebühr");
  l.Setzen({EndZeile()}, 0);
  kvi::GebuehrenEinfuegen(buero.Db(), "RVG", &l.liste, 1, "3100\tVerfahrensgebühr");
  EXPECT_EQ(l.Zeilen(), (std::vector<std::string>{EndZeile()}));
  EXPECT_TRUE(Meldungen().empty());
}

// § 32 II BRAGO: a fee with a difference fee on a value above the value of the basis fee.
TEST(GebuehrenEinfuegen, DifferenceFeeLimitedByTheBasisRateOnTheWholeValue) {
  struct Case {
    std::string basis;
    std::string text;
    std::string differenz;
  };
  const Case cases[] = {
      // Half of 301,00 is 150,50; 486,00 + 150,50 exceeds the 10/10 fee of 15.000 (566,00).
      {Zeile(kProz1, "486,00", BragoBlock("PROZ1", "   10,00", true)), "5/10 Differenzprozeßgeb.",
       "80,00"},
      // 13/20 of 301,00 is 195,65; 631,80 + 195,65 exceeds 13/10 of 566,00 (735,80).
      {Zeile("Prozeßgebühr Berufung", "631,80", BragoBlock("PROB1", "   13,00", true)), "13/20",
       "104,00"},
  };
  for (const Case& c : cases) {
    VergleichsBuero buero;
    VergleichsListe l;
    l.Setzen({WertZeile("10.000,00"), c.basis, WertZeile("15.000,00"), EndZeile()}, 3);
    kvi::GebuehrenEinfuegen(buero.Db(), "BRAGO", &l.liste, 1, "PROZ2\t" + kProz2);
    EXPECT_EQ(l.Zeilen(),
              (std::vector<std::string>{
                  WertZeile("10.000,00"), c.basis, WertZeile("15.000,00"),
                  Zeile(kProz2, "566,00", BragoBlock("PROZ2", "   10,00", false, false, true)),
                  DifferenzText(c.text), Differenz("5.000,00", c.differenz), EndZeile()}))
        << c.text;
    EXPECT_EQ(l.liste.KVI_GetSelIndex(), 6);
    // A recomputation of the unchanged rows keeps every figure: the difference fee takes half
    // the basis rate and the basis rate on the whole value as its cap, as the insertion does
    // (after a basis of 13/10 it once took 5/10, capped by the 10/10 fee: 0,00 for 104,00).
    const std::vector<std::string> eingefuegt = l.Zeilen();
    EXPECT_EQ(kvi::VergleichNeuBerechnen(buero.Db(), "BRAGO", &l.liste), 0);
    const std::vector<std::string> neu = l.Zeilen();
    ASSERT_EQ(neu.size(), eingefuegt.size()) << c.text;
    EXPECT_EQ(kvi::TabSpalte(neu[5], 1), c.differenz) << c.text;
    EXPECT_EQ(kvi::TabSpalte(neu[3], 1), "566,00") << c.text;
  }
}

// A basis fee that stands at or above the cap on the whole value (priced on its minimum value
// of 20.000: 646,00, above the 10/10 fee of 15.000, 566,00) leaves a difference fee of 0,00,
// never one below 0 (566,00 - 646,00).
TEST(GebuehrenEinfuegen, ADifferenceFeeIsNeverBelowZero) {
  VergleichsBuero buero;
  VergleichsListe l;
  const std::string basis =
      Zeile("Basisgebühr mit Mindestwert", "646,00", BragoBlock("MIBA1", "   10,00", true));
  l.Setzen({WertZeile("10.000,00"), basis, WertZeile("15.000,00"), EndZeile()}, 3);
  kvi::GebuehrenEinfuegen(buero.Db(), "BRAGO", &l.liste, 1, "PROZ2\t" + kProz2);
  EXPECT_EQ(
      l.Zeilen(),
      (std::vector<std::string>{
          WertZeile("10.000,00"), basis, WertZeile("15.000,00"),
          Zeile(kProz2, "566,00", BragoBlock("PROZ2", "   10,00", false, false, true)),
          DifferenzText("5/10 Differenzprozeßgeb."), Differenz("5.000,00", "0,00"), EndZeile()}));
}

// § 13 III BRAGO: fees of a pair on parts of the value together not above one fee on the
// summed value at the higher rate.
TEST(GebuehrenEinfuegen, PartValueLimitOfAPair) {
  struct Case {
    std::string oben;
    const char* auswahl;
    std::string neu;
  };
  const Case cases[] = {
      // 10/10 of 301,00; 729,00 + 301,00 exceeds 15/10 of 566,00 (849,00): 120,00.
      {Zeile(kVerg1, "729,00", BragoBlock("VERG1", "   15,00")), "VERG2\tTeilwert",
       Zeile("Teilwert", "120,00", BragoBlock("VERG2", "   10,00", false, true))},
      // 15/10 of 301,00 is 451,50; 486,00 + 451,50 exceeds 15/10 of 566,00: 363,00.
      {Zeile(kVerg2, "486,00", BragoBlock("VERG2", "   10,00")), "VERG1\tVergleich",
       Zeile("Vergleich", "363,00", BragoBlock("VERG1", "   15,00", false, true))},
      // A partner above the limit (900,00 over 849,00) leaves 0,00, not -51,00.
      {Zeile(kVerg1, "900,00", BragoBlock("VERG1", "   15,00")), "VERG2\tTeilwert",
       Zeile("Teilwert", "0,00", BragoBlock("VERG2", "   10,00", false, true))},
      // No pair: the fee stays.
      {Zeile(kVerg1, "729,00", BragoBlock("VERG1", "   15,00")), "VERH1\tVerhandlung",
       Zeile("Verhandlung", "301,00", BragoBlock("VERH1", "   10,00"))},
  };
  for (const Case& c : cases) {
    VergleichsBuero buero;
    VergleichsListe l;
    l.Setzen({WertZeile("10.000,00"), c.oben, WertZeile("5.000,00"), EndZeile()}, 3);
    kvi::GebuehrenEinfuegen(buero.Db(), "BRAGO", &l.liste, 1, c.auswahl);
    EXPECT_EQ(l.Zeilen(), (std::vector<std::string>{WertZeile("10.000,00"), c.oben,
                                                    WertZeile("5.000,00"), c.neu, EndZeile()}))
        << c.auswahl;
  }
}

TEST(VergleichPaareSuchen, PartnersInAllListsUpToACodeBeginningKein) {
  VergleichsBuero buero;
  struct Case {
    const char* code;
    const char* paare;
  };
  const Case cases[] = {
      {"VERG1", "VERG2|VERH2"},
      {"VERG2", "VERG1"},
      {"VERH2", "VERG1|XXXX1"},
      {"YYYY1", ""},  // behind the pair with "keine"
      {"PROZ1", ""},
  };
  for (const Case& c : cases) {
    std::string paare = "alt";
    EXPECT_EQ(kvi::VergleichPaareSuchen(buero.Db(), c.code, paare), 0) << c.code;
    EXPECT_EQ(paare, c.paare) << c.code;
  }
  EXPECT_TRUE(Meldungen().empty());
}

TEST(VergleichPaareSuchen, WithoutACodeBeginningKeinTheSearchEndsBehindTheLastList) {
  VergleichsBuero buero(false,
                        "table GEBUE record GEBUE_V\nD_VKUER1=VERG1 D_VKUER2=VERG2\n"
                        "table GEBUE record GEBUE_W\nD_VKUER19=VERG1 D_VKUER20=VERH2\n"
                        "table GEBUE record GEBUE_X\nD_XKUER19=YYYY1 D_XKUER20=VERG1\n");
  std::string paare;
  EXPECT_EQ(kvi::VergleichPaareSuchen(buero.Db(), "VERG1", paare), 0);
  EXPECT_EQ(paare, "VERG2|VERH2|YYYY1");
}

TEST(VergleichPaareSuchen, AMissingListEndsTheInsertion) {
  VergleichsBuero buero(false,
                        "table GEBUE record GEBUE_N\n"
                        "D_KUERZ1=NVERH1 D_QUOTE1=10 D_QUOTE2=10 D_GEBU=X\n"
                        "table GEBUE record GEBUE_V\nD_VKUER1=VERG1 D_VKUER2=VERG2\n"
                        "table GEBUE record GEBUE_W\nD_VKUER11=VERG1\n");
  std::string paare;
  EXPECT_EQ(kvi::VergleichPaareSuchen(buero.Db(), "VERH1", paare), -1);
  VergleichsListe l;
  const std::vector<std::string> zeilen = {
      WertZeile("10.000,00"), Zeile("Verhandlung", "486,00", BragoBlock("VERH1", "   10,00")),
      EndZeile()};
  l.Setzen(zeilen, 2);
  kvi::GebuehrenEinfuegen(buero.Db(), "BRAGO", &l.liste, 2, "VERH1\ta|VERH1\tb");
  EXPECT_EQ(l.Zeilen(), zeilen);
  EXPECT_EQ(Meldungen(),
            (std::vector<std::string>{"14237 Datensatz nicht gefunden: Datensatz GEBUE_X",
                                      "14237 Datensatz nicht gefunden: Datensatz GEBUE_X"}));
}

TEST(VergleichWertGrenzenLesen, LimitsOfBothCatalogues) {
  VergleichsBuero buero;
  struct Case {
    const char* table;
    const char* code;
    int ergebnis;
    double maxGebuehr, minWert, maxWert;
    const char* meldung;
  };
  const Case cases[] = {
      {"GEBUE", "MIWE1", 0, 0, 20000, 0, nullptr},
      {"GEBUE", "HOWE1", 0, 0, 0, 5000, nullptr},
      {"GEBUE", "HOEF1", 0, 400, 0, 0, nullptr},
      {"GEBRVG", "3105", 0, 200, 1000, 0, nullptr},
      {"GEBUE", "NIXDA", -1, 0, 0, 0, "14237 Datensatz nicht gefunden: Datensatz GEBUE_N"},
      {"GEBRVG", "9999", -1, 0, 0, 0, "14237 Datensatz nicht gefunden: Datensatz GEBRVGSA"},
  };
  for (const Case& c : cases) {
    kvi::Journal::Instance().Clear();
    double maxGebuehr = -5, minWert = -5, maxWert = -5;
    EXPECT_EQ(
        kvi::VergleichWertGrenzenLesen(buero.Db(), c.table, c.code, maxGebuehr, minWert, maxWert),
        c.ergebnis)
        << c.code;
    EXPECT_EQ(maxGebuehr, c.maxGebuehr) << c.code;
    EXPECT_EQ(minWert, c.minWert) << c.code;
    EXPECT_EQ(maxWert, c.maxWert) << c.code;
    EXPECT_EQ(Meldungen(),
              c.meldung ? std::vector<std::string>{c.meldung} : std::vector<std::string>{})
        << c.code;
  }
}

TEST(VergleichNeuBerechnen, AChangedValueRecomputesTheFeesBelowIt) {
  VergleichsBuero buero;
  VergleichsListe l;
  const std::string proz2 =
      Zeile(kProz2, "566,00", BragoBlock("PROZ2", "   10,00", false, false, true));
  l.Setzen({WertZeile("12.000,00"), Zeile(kProz1, "486,00", BragoBlock("PROZ1", "   10,00", true)),
            WertZeile("15.000,00"), proz2, DifferenzText("5/10 Differenzprozeßgeb."),
            Differenz("5.000,00", "80,00"), EndZeile()},
           0);
  EXPECT_EQ(kvi::VergleichNeuBerechnen(buero.Db(), "BRAGO", &l.liste), 0);
  // 526,00 on 12.000; half of 189,00 on 3.000 is 94,50, lowered to 566,00 - 526,00.
  EXPECT_EQ(l.Zeilen(),
            (std::vector<std::string>{
                WertZeile("12.000,00"),
                NeueZeile(kProz1, "526,00", BragoBlock("PROZ1", "   10,00", true)),
                WertZeile("15.000,00"),
                NeueZeile(kProz2, "566,00", BragoBlock("PROZ2", "   10,00", false, false, true)),
                DifferenzText("5/10 Differenzprozeßgeb."),
                NeueZeile("(WERT: 3.000,00 EUR)", "40,00", Block({{0, "aDIFF2"}})), EndZeile()}));
  EXPECT_EQ(l.liste.KVI_GetSelIndex(), 0);
}

// The recomputation charges a difference fee only where the insertion would write one: a basis
// fee above, the value above the basis fee's value; and never below 0. Where none is due the row
// stands with 0,00 on a difference of 0,00.
TEST(VergleichNeuBerechnen, ADifferenceFeeOnlyWhereTheInsertionWouldWriteOne) {
  const std::string proz1 = Zeile(kProz1, "486,00", BragoBlock("PROZ1", "   10,00", true));
  const std::string proz2 =
      Zeile(kProz2, "566,00", BragoBlock("PROZ2", "   10,00", false, false, true));
  const std::string differenzText = DifferenzText("5/10 Differenzprozeßgeb.");
  const std::string differenz = Differenz("5.000,00", "80,00");
  const std::string keine = NeueZeile("(WERT: 0,00 EUR)", "0,00", Block({{0, "aDIFF2"}}));
  struct Case {
    const char* name;
    std::vector<std::string> vorher;
    std::vector<std::string> nachher;
  };
  const Case cases[] = {
      // The second value lowered to 8.000, below the basis fee's 10.000: 412,00 and no
      // difference fee (was "(WERT: -2.000,00 EUR)" at -74,00, the sum 824,00 for 898,00).
      {"zweiter Wert unter dem ersten",
       {WertZeile("10.000,00"), proz1, WertZeile("8.000,00"), proz2, differenzText, differenz,
        EndZeile()},
       {WertZeile("10.000,00"), NeueZeile(kProz1, "486,00", BragoBlock("PROZ1", "   10,00", true)),
        WertZeile("8.000,00"),
        NeueZeile(kProz2, "412,00", BragoBlock("PROZ2", "   10,00", false, false, true)),
        differenzText, keine, EndZeile()}},
      // The same value twice: a difference of 0,00.
      {"gleicher Wert",
       {WertZeile("10.000,00"), proz1, WertZeile("10.000,00"), proz2, differenzText, differenz,
        EndZeile()},
       {WertZeile("10.000,00"), NeueZeile(kProz1, "486,00", BragoBlock("PROZ1", "   10,00", true)),
        WertZeile("10.000,00"),
        NeueZeile(kProz2, "486,00", BragoBlock("PROZ2", "   10,00", false, false, true)),
        differenzText, keine, EndZeile()}},
      // The basis fee's row deleted: no difference fee (was half the fee of the whole 15.000,
      // 283,00).
      {"ohne Basisgebühr",
       {WertZeile("10.000,00"), WertZeile("15.000,00"), proz2, differenzText, differenz,
        EndZeile()},
       {WertZeile("10.000,00"), WertZeile("15.000,00"),
        NeueZeile(kProz2, "566,00", BragoBlock("PROZ2", "   10,00", false, false, true)),
        differenzText, keine, EndZeile()}},
      // A basis fee of 13/10 (631,80): 13/20 of 301,00 on the difference of 5.000 is 195,65,
      // capped by the basis rate on the whole value (§ 13 III BRAGO: 13/10 of 566,00 is 735,80)
      // at 104,00, as the insertion writes it; not 0,00 under the 10/10 fee of the row above.
      {"Basisgebühr über der Grenze",
       {WertZeile("10.000,00"),
        Zeile("Prozeßgebühr Berufung", "631,80", BragoBlock("PROB1", "   13,00", true)),
        WertZeile("15.000,00"), proz2, differenzText, differenz, EndZeile()},
       {WertZeile("10.000,00"),
        NeueZeile("Prozeßgebühr Berufung", "631,80", BragoBlock("PROB1", "   13,00", true)),
        WertZeile("15.000,00"),
        NeueZeile(kProz2, "566,00", BragoBlock("PROZ2", "   10,00", false, false, true)),
        differenzText, NeueZeile("(WERT: 5.000,00 EUR)", "104,00", Block({{0, "aDIFF2"}})),
        EndZeile()}},
  };
  for (const Case& c : cases) {
    VergleichsBuero buero;
    VergleichsListe l;
    l.Setzen(c.vorher, 0);
    EXPECT_EQ(kvi::VergleichNeuBerechnen(buero.Db(), "BRAGO", &l.liste), 0) << c.name;
    EXPECT_EQ(l.Zeilen(), c.nachher) << c.name;
  }
}

TEST(VergleichNeuBerechnen, LowestFeeAndPairLimitOfTheRecomputation) {
  struct Case {
    const char* seite;
    std::vector<std::string> vorher;
    std::vector<std::string> nachher;
  };
  const std::string zehn = "zu 1/10";
  const Case cases[] = {
      // After a value row every fee is at least 10,00; above every value row it is 0,00.
      {"BRAGO",
       {Zeile(zehn, "9,00", Block({{0, "aGEBU0ZEHN1"}, {11, "    1,00"}, {19, "10"}})),
        WertZeile("300,00"),
        Zeile(zehn, "2,50", Block({{0, "aGEBU0ZEHN1"}, {11, "    1,00"}, {19, "10"}})), EndZeile()},
       {NeueZeile(zehn, "0,00", Block({{0, "aGEBU0ZEHN1"}, {11, "    1,00"}, {19, "10"}})),
        WertZeile("300,00"),
        NeueZeile(zehn, "10,00", Block({{0, "aGEBU0ZEHN1"}, {11, "    1,00"}, {19, "10"}})),
        EndZeile()}},
      {"BRAGO",
       {WertZeile("10.000,00"), Zeile(kVerg1, "729,00", BragoBlock("VERG1", "   15,00")),
        WertZeile("5.000,00"), Zeile(kVerg2, "301,00", BragoBlock("VERG2", "   10,00")),
        EndZeile()},
       {WertZeile("10.000,00"), NeueZeile(kVerg1, "729,00", BragoBlock("VERG1", "   15,00")),
        WertZeile("5.000,00"),
        NeueZeile(kVerg2, "120,00", BragoBlock("VERG2", "   10,00", false, true)), EndZeile()}},
      {"RVG",
       {WertZeile("10.000,00"), Zeile("Verfahrensgebühr", "1,00", RvgBlock("3100", "    1,30")),
        "Pauschale\t20,00\taPAUS", EndZeile()},
       {WertZeile("10.000,00"),
        NeueZeile("Verfahrensgebühr", "631,80", RvgBlock("3100", "    1,30")),
        "Pauschale\t20,00\taPAUS", EndZeile()}},
  };
  for (const Case& c : cases) {
    VergleichsBuero buero;
    VergleichsListe l;
    l.Setzen(c.vorher, static_cast<int>(c.vorher.size()) - 1);
    EXPECT_EQ(kvi::VergleichNeuBerechnen(buero.Db(), c.seite, &l.liste), 0);
    EXPECT_EQ(l.Zeilen(), c.nachher) << c.seite << " " << c.vorher[1];
    EXPECT_TRUE(Meldungen().empty());
  }
}

TEST(VergleichNeuBerechnen, StopsAtAMissingCatalogueEntry) {
  VergleichsBuero buero;
  VergleichsListe l;
  const std::vector<std::string> zeilen = {
      WertZeile("10.000,00"), Zeile("unbekannt", "1,00", BragoBlock("NIXDA", "   10,00")),
      Zeile(kProz1, "1,00", BragoBlock("PROZ1", "   10,00", true)), EndZeile()};
  l.Setzen(zeilen, 3);
  EXPECT_EQ(kvi::VergleichNeuBerechnen(buero.Db(), "BRAGO", &l.liste), -1000);
  EXPECT_EQ(l.Zeilen(), zeilen);
  EXPECT_EQ(Meldungen(),
            (std::vector<std::string>{"14237 Datensatz nicht gefunden: Datensatz GEBUE_N"}));
}

}  // namespace
