#include "feecalc32/fees/fee_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/gate_refusal.h"
#include "feecalc32/testing/clock_testing.h"
#include "feecalc32/testing/fee_sheet_support.h"

namespace {

using fee_test::Fee;
using fee_test::Row;
using fee_test::Value;

TEST(WertZeilenLesen, NearestValuesAndTheirMarkedFees) {
  TListBox list;
  fee_test::Fill(list, {
                           Value(99999, 'J'),                          // 0: other instance
                           Row("_INST", 0, "LEER"),                    // 1
                           Value(1000, 'J'),                           // 2
                           Fee(50, "PROZ1", 10, 10, 'J').At(98, '1'),  // 3: kept (upper)
                           Fee(60, "VERH1", 10, 10, 'J').At(98, '1'),  // 4
                           Value(2000, 'J'),                           // 5
                           Fee(70, "VERG1", 15, 10, 'J'),              // 6: not marked
                           Row("aGEBU", 0, "LEER"),                    // 7: the line
                       });
  GebuehrPosition p;
  EXPECT_EQ(0, WertZeilenLesen(&list, 7, &p, "DM"));
  EXPECT_EQ(2000, p.Wert[0]);
  EXPECT_EQ(1000, p.Wert[1]);
  EXPECT_EQ(-1, p.Wert[2]);
  EXPECT_EQ(5, p.WertZeile[0]);
  EXPECT_EQ(2, p.WertZeile[1]);
  EXPECT_EQ('J', kvi::ArtZeichen(p.WertArt[0]));
  EXPECT_EQ(-1, p.GebuehrZeile[0]);
  EXPECT_EQ(3, p.GebuehrZeile[1]);
  EXPECT_EQ(50, p.ZeilenGebuehr[1]);
  EXPECT_EQ(-1, p.WertDM[0]);  // DM office: no copies
  EXPECT_EQ(2000, ErstenWertLesen(&list, 7));
  EXPECT_EQ(0, ErstenWertLesen(&list, 2));  // nothing between the header and the line

  // Without a value row above the line the position stays empty.
  EXPECT_EQ(0, WertZeilenLesen(&list, 2, &p, "DM"));
  EXPECT_EQ(-1, p.Wert[0]);
}

TEST(WertZeilenLesen, OnlyTheNearestTenValuesAndDMCopies) {
  TListBox list;
  std::vector<std::string> rows = {Row("_INST", 0, "LEER")};
  for (int i = 1; i <= 13; ++i)
    rows.push_back(Value(1000.0 * i, i % 2 ? 'J' : 'E', "EUR", i % 2 ? 2000.0 * i : 0));
  rows.push_back(Fee(40, "PROZ1", 10, 10, 'J', "EUR", 80).At(98, '1'));
  rows.push_back(Row("aGEBU", 0, "LEER"));
  fee_test::Fill(list, rows);
  GebuehrPosition p;
  WertZeilenLesen(&list, static_cast<int>(rows.size()) - 1, &p, "EUR");
  for (int k = 0; k < kGebuehrPositionWerte; ++k) {
    const int nummer = 13 - k;
    EXPECT_EQ(1000.0 * nummer, p.Wert[k]) << k;
    // The DM copy of the DM kind J is read, that of the EUR kind E is not.
    EXPECT_EQ(nummer % 2 ? 2000.0 * nummer : -1, p.WertDM[k]) << k;
  }
  EXPECT_EQ(40, p.ZeilenGebuehr[0]);
  EXPECT_EQ(80, p.ZeilenGebuehrDM[0]);
}

// A position with one value, ready to compute.
GebuehrPosition GebuehrPositionVon(char art, double wert, double satz, double nenner,
                                   int clients = 1) {
  GebuehrPosition p;
  GebuehrPositionLeeren(&p);
  p.GebuehrArt = kvi::ArtAusZeichen(art);
  p.Wert[0] = wert;
  p.Satz = satz;
  p.Nenner = nenner;
  p.Auftraggeber = clients;
  p.RvgVersion = '1';
  return p;
}

TEST(GebuehrPositionBerechnen, FeeIncreaseAndLimits) {
  struct Case {
    const char* name;
    const char* currency;
    GebuehrPosition p;
    double share;
    double gebuehr, tabellenGebuehr, erhoehung;
  };
  auto with = [](GebuehrPosition p, auto change) {
    change(p);
    return p;
  };
  // 6.000 EUR are 11.734,98 DM (x 1,95583); its DM fee: 595 DM at 10.000 DM, +70 DM for the
  // one started 2.000 DM above it: 665 DM.
  const double dm6000eur = 665;
  const std::vector<Case> cases = {
      // BRAGO, one value, one client: table fee × rate × share, rounded up to tenths.
      {"J 10/10", "DM", GebuehrPositionVon('J', 6000, 10, 10), 1.0, 375, 375, 0},
      {"J 7,5/10 share 0,9", "DM", GebuehrPositionVon('J', 6000, 7.5, 10), 0.9, 253.2, 375, 0},
      {"J highest fee", "DM",
       with(GebuehrPositionVon('J', 6000, 10, 10), [](GebuehrPosition& p) { p.MaxGebuehr = 300; }),
       1.0, 300, 375, 0},
      {"J lowest value", "DM",
       with(GebuehrPositionVon('J', 6000, 10, 10), [](GebuehrPosition& p) { p.MinWert = 10000; }),
       1.0, 595, 595, 0},
      {"N table", "DM", GebuehrPositionVon('N', 6000, 10, 10), 1.0, 331, 331, 0},
      // BRAGO increase (§ 6 I): 3/10 per further client of the fee after its limits, at most
      // twice the fee as it stood before them: 3 × 75 = 225 is held to 2 × 90.
      {"J four clients", "DM",
       with(GebuehrPositionVon('J', 1000, 10, 10, 4),
            [](GebuehrPosition& p) {
              p.MinGebuehr = 250;
              p.ErhoehungSatz = 3;
              p.ErhoehungNenner = 10;
            }),
       1.0, 250, 90, 180},
      {"J two clients", "DM",
       with(GebuehrPositionVon('J', 1000, 10, 10, 2),
            [](GebuehrPosition& p) {
              p.ErhoehungSatz = 3;
              p.ErhoehungNenner = 10;
            }),
       1.0, 90, 90, 27},
      // RVG: with several clients the lowest fee is not applied; the increase is
      // clients-1 × factor × table fee, at most twice the table fee (Nr. 1008 VV).
      {"V three clients", "EUR",
       with(GebuehrPositionVon('V', 1000, 1.3, 0, 3),
            [](GebuehrPosition& p) {
              p.MinGebuehr = 200;
              p.ErhoehungSatz = 0.3;
            }),
       1.0, 110.5, 85, 51},
      {"V one client", "EUR",
       with(GebuehrPositionVon('V', 1000, 1.3, 0, 1),
            [](GebuehrPosition& p) { p.MinGebuehr = 200; }),
       1.0, 200, 85, 0},
      {"V eight clients", "EUR",
       with(GebuehrPositionVon('V', 1000, 1.3, 0, 8),
            [](GebuehrPosition& p) { p.ErhoehungSatz = 0.3; }),
       1.0, 110.5, 85, 170},
      // EUR office, DM kind J: the DM copy is priced with the DM table and rounded with Glatt;
      // a value limit in EUR is converted to DM first, and so is a fee limit.
      {"EUR office J", "EUR",
       with(GebuehrPositionVon('J', 5000, 10, 10),
            [](GebuehrPosition& p) { p.WertDM[0] = 9779.15; }),
       1.0, 595, 595, 0},
      {"EUR office J lowest value", "EUR",
       with(GebuehrPositionVon('J', 5000, 10, 10),
            [](GebuehrPosition& p) {
              p.WertDM[0] = 9779.15;
              p.MinWert = 6000;
            }),
       1.0, dm6000eur, dm6000eur, 0},
      {"EUR office J lowest fee", "EUR",
       with(GebuehrPositionVon('J', 5000, 10, 10),
            [](GebuehrPosition& p) {
              p.WertDM[0] = 9779.15;
              p.MinGebuehr = 400;
            }),
       1.0, 782.33, 595, 0},
      // Legal aid in EUR by the version of the catalogue.
      {"R version 3", "EUR",
       with(GebuehrPositionVon('R', 6000, 10, 10), [](GebuehrPosition& p) { p.RvgVersion = '3'; }),
       1.0, 267, 267, 0},
      {"R version 1", "EUR", GebuehrPositionVon('R', 6000, 10, 10), 1.0, 225, 225, 0},
      {"R version 2", "EUR",
       with(GebuehrPositionVon('R', 6000, 10, 10), [](GebuehrPosition& p) { p.RvgVersion = '2'; }),
       1.0, 225, 225, 0},
      // § 49 RVG 2021 at 6.000 EUR: 284 EUR at 5.000, +11 EUR for one started 1.000: 295 EUR;
      // 1,3 x 295 = 383,50 EUR.
      {"W version 4", "EUR",
       with(GebuehrPositionVon('W', 6000, 1.3, 0), [](GebuehrPosition& p) { p.RvgVersion = '4'; }),
       1.0, 383.5, 295, 0},
      // An EUR kind in a DM office has no table.
      {"E in a DM office", "DM", GebuehrPositionVon('E', 6000, 10, 10), 1.0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    GebuehrPosition p = c.p;
    const double result = GebuehrPositionBerechnen(nullptr, &p, c.share, 0, 0, c.currency);
    EXPECT_NEAR(c.gebuehr, result, 1e-9) << c.name;
    EXPECT_NEAR(c.gebuehr, p.Gebuehr, 1e-9) << c.name;
    EXPECT_NEAR(c.tabellenGebuehr, p.TabellenGebuehr, 1e-9) << c.name;
    EXPECT_NEAR(c.erhoehung, p.Erhoehung, 1e-9) << c.name;
  }
}

TEST(GebuehrPositionBerechnen, DifferenceFee) {
  struct Case {
    const char* name;
    double stehend;  // fee of the marked row under the smaller value
    int clients;
    double differenzGebuehr, differenzErhoehung;
  };
  const std::vector<Case> cases = {
      // § 32 II BRAGO: 15/10 × 0,5 of the fee of 4000 (265) = 198,75 -> 198,80.
      {"below the cap", 375, 1, 198.8, 0},
      // 800 + 198,80 exceeds 15/10 of 595 (892,50): lowered by the excess to 92,50.
      {"cut to the cap", 800, 1, 92.5, 0},
      // Two further clients: 6/10 of the difference fee.
      {"three clients", 800, 3, 92.5, 55.5},
  };
  for (const Case& c : cases) {
    GebuehrPosition p = GebuehrPositionVon('J', 10000, 10, 10, c.clients);
    p.Wert[1] = 6000;
    p.GebuehrZeile[1] = 3;
    p.ZeilenGebuehr[1] = c.stehend;
    p.DifferenzMarke = 1;
    GebuehrPositionBerechnen(nullptr, &p, 1.0, 15, 10, "DM");
    EXPECT_EQ(595, p.Gebuehr) << c.name;
    EXPECT_EQ(4000, p.DifferenzWert) << c.name;
    EXPECT_NEAR(c.differenzGebuehr, p.DifferenzGebuehr, 1e-9) << c.name;
    EXPECT_NEAR(c.differenzErhoehung, p.DifferenzErhoehung, 1e-9) << c.name;
  }
  // Without the difference mark, or when the base row is the nearest value's own, none.
  GebuehrPosition p = GebuehrPositionVon('J', 10000, 10, 10);
  p.Wert[1] = 6000;
  p.GebuehrZeile[1] = 3;
  p.ZeilenGebuehr[1] = 375;
  GebuehrPositionBerechnen(nullptr, &p, 1.0, 15, 10, "DM");
  EXPECT_EQ(0, p.DifferenzGebuehr);
}

TEST(GebuehrPositionBerechnen, DenominatorZeroIsReported) {
  kvi::Journal::Instance().Clear();
  GebuehrPosition p = GebuehrPositionVon('J', 6000, 10, 10, 3);
  p.ErhoehungSatz = 3;
  p.ErhoehungNenner = 0;
  EXPECT_EQ(-1000, GebuehrPositionBerechnen(nullptr, &p, 1.0, 0, 0, "DM"));
  EXPECT_EQ(375, p.Gebuehr);  // computed before the increase failed
  ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
  EXPECT_EQ(21002, kvi::Journal::Instance().Entries()[0].number);
  EXPECT_NE(std::string::npos, kvi::Journal::Instance().Entries()[0].text.find("Erhöhungsgebühr"));

  // A fee rate with denominator 0 never gives an endless amount.
  kvi::Journal::Instance().Clear();
  p = GebuehrPositionVon('J', 6000, 10, 0);
  EXPECT_EQ(-1000, GebuehrPositionBerechnen(nullptr, &p, 1.0, 0, 0, "DM"));
  EXPECT_EQ(std::vector<int>{21002}, kvi::Journal::Instance().MessageNumbers());

  EXPECT_EQ(0, GebuehrPositionBerechnen(nullptr, nullptr, 1.0, 0, 0, "DM"));
  EXPECT_EQ(0, StBGebVPositionBerechnen(nullptr, 1.0, "DM"));
}

TEST(GebuehrPositionBerechnen, PercentageShares) {
  GebuehrPosition p = GebuehrPositionVon('J', 6000, 10, 10);
  p.Prozent1 = 50;
  p.Prozent2 = 20;
  GebuehrPositionBerechnen(nullptr, &p, 1.0, 0, 0, "DM");
  EXPECT_EQ(187.5, p.ProzentBetrag1);
  EXPECT_EQ(75, p.Prozent2);
}

TEST(StBGebVPositionBerechnen, TablesAndLimits) {
  struct Case {
    const char* name;
    const char* currency;
    char art;
    char tabelle;
    double wert, wertDM, minGebuehr;
    double gebuehr;
  };
  const std::vector<Case> cases = {
      {"A in DM", "DM", 'J', 'A', 6000, -1, 0, 375},
      {"A 7,5/10", "DM", 'J', 'A', 6000, -1, 0, 281.3},
      {"A in EUR, kind E", "EUR", 'E', 'A', 6000, -1, 0, 338},
      {"A in EUR, kind J", "EUR", 'J', 'A', 5000, 9779.15, 0, 595},
      // The lowest fee in EUR is converted to DM for a DM kind: 400 EUR = 782,33 DM.
      {"lowest fee, kind J in EUR", "EUR", 'J', 'A', 5000, 9779.15, 400, 782.33},
      {"lowest fee, kind E", "EUR", 'E', 'A', 6000, -1, 400, 400},
      {"unknown table", "DM", 'J', 'X', 6000, -1, 0, 0},
  };
  auto berechnen = [](const Case& c) {
    GebuehrPosition p =
        GebuehrPositionVon(c.art, c.wert, std::string(c.name) == "A 7,5/10" ? 7.5 : 10, 10);
    p.WertDM[0] = c.wertDM;
    p.StBTabelle = c.tabelle;
    p.MinGebuehr = c.minGebuehr;
    return StBGebVPositionBerechnen(&p, 1.0, c.currency);
  };
  {
    const fee_test::TagDesTests tag(fee_test::kTagDerStBGebV2002);
    for (const Case& c : cases) EXPECT_NEAR(c.gebuehr, berechnen(c), 1e-9) << c.name;
  }
  // An EUR fee by the table of its day: table A at 6.000 EUR 355,00 from 20.12.2012, 398,00 from
  // 01.07.2020, 422,00 from 01.07.2025 (the 338,00 of 2002 stood for each); table B of 2020 is
  // not held and refused. The DM tables of DM-era matters price as before.
  struct Tag {
    std::chrono::year_month_day tag;
    double gebuehr;
  };
  for (const Tag& t : {Tag{fee_test::kTagDerStBVV2012, 355}, Tag{fee_test::kTagDerStBVV2020, 398},
                       Tag{fee_test::kTagDerStBVV2025, 422}}) {
    const fee_test::TagDesTests tag(t.tag);
    EXPECT_NEAR(t.gebuehr, berechnen(cases[2]), 1e-9);
    EXPECT_NEAR(375, berechnen(cases[0]), 1e-9);
    EXPECT_NEAR(595, berechnen(cases[3]), 1e-9);
  }
  const fee_test::TagDesTests tag(fee_test::kTagDerStBVV2020);
  Case tabelleB = cases[2];
  tabelleB.tabelle = 'B';
  EXPECT_THROW(berechnen(tabelleB), kvi::Verweigert);
}

}  // namespace
