// The cost modes of KaViZvTListErstellen: the court fee of the court dunning procedure by fee
// era, the collection fee, flat rate and VAT, the gross amount, fixed amounts, the value store
// and the cost settings. The fees are worked out from the statutory tables of each era.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enforce32/testing/cost_testing.h"

namespace {

using kvi::Journal;
using kvi::testing::KostenMaske;

// Mode 14: court fee into field 2 for the value of field 1; switch field 21, regional flag 22.
TEST(Gerichtskosten, ByEraValueAndSwitch) {
  struct Case {
    const char* heute;
    const char* waehrung;
    double wert;
    double gebuehr;
    const char* rechnung;
  };
  const std::vector<Case> cases = {
      {"30.12.1994", "DM", 5000, 0, "before 1995: no court fee"},
      {"02.01.1995", "DM", 5000, 80.00, "GKG DM: 130 + 2 × 15 = 160, halved"},
      {"02.01.1995", "DM", 1000, 35.00, "GKG DM: 50 + 20 = 70, halved"},
      {"31.12.2001", "DM", 1000, 35.00, "GKG DM: 70, halved"},
      {"01.01.2002", "DM", 1000, 27.50, "GKG EUR: 55,00 for 901 to 1.200, halved"},
      {"15.06.1999", "EUR", 500, 18.00, "an EUR office counts from 01.01.2002: 18,00 up to 600"},
      {"15.06.2003", "DM", 500, 18.00, "a DM office after 2001 prices as the EUR era"},
      {"30.06.2006", "EUR", 800, 22.50, "GKG EUR: 45,00 for 601 to 900, halved"},
      {"01.07.2006", "EUR", 500, 18.00, "not strictly after 01.07.2006"},
      {"02.07.2006", "EUR", 500, 23.00, "strictly after: 23,00 up to 900"},
      {"02.07.2006", "EUR", 800, 23.00, ""},
      {"02.07.2006", "EUR", 1000, 27.50, "GKG EUR: 55,00, halved"},
      {"31.07.2013", "EUR", 1000, 27.50, "the day before the reform"},
      {"01.08.2013", "EUR", 1000, 32.00, "from the reform: 32,00 up to 1.000"},
      {"01.08.2013", "EUR", 1000.01, 35.50, "GKG 2013: 71,00 for 1.000,01 to 1.500, halved"},
      {"31.12.2020", "EUR", 1000, 32.00, ""},
      {"01.01.2021", "EUR", 1000, 36.00, "from 2021: 36,00 up to 1.000"},
      {"01.01.2021", "EUR", 2000, 49.00, "GKG 2021: 98,00, halved"},
      // § 39 II GKG from 01.07.2004: at most 30 Mio EUR; the GKG before knew no highest value.
      {"15.06.2003", "EUR", 50000000, 75728.00, "GKG EUR: 2.956 + 990 × 150 = 151.456, halved"},
      {"15.06.2005", "EUR", 50000000, 45728.00, "on 30 Mio: 2.956 + 590 × 150 = 91.456, halved"},
      {"15.03.2024", "EUR", 50000000, 60360.50,
       "on 30 Mio: 3.901 + 590 × 198 = 120.721, halved (not 99.960,50)"},
      // The era of 01.06.2025, by the day the fee is priced: half the GKG table of 2025, at
      // least 38,00 (the day before: the table of 2021 and its 36,00).
      {"31.05.2025", "EUR", 1000, 36.00, "the day before 01.06.2025: 36,00 up to 1.000"},
      {"31.05.2025", "EUR", 5000, 80.50, "GKG 2021: 98 + 3 × 21 = 161,00, halved"},
      {"01.06.2025", "EUR", 500, 38.00, "GKG 2025: 40,00, halved 20,00, at least 38,00"},
      {"01.06.2025", "EUR", 1000, 38.00, "GKG 2025: 61,00, halved 30,50, at least 38,00"},
      {"01.06.2025", "EUR", 1000.01, 41.00, "GKG 2025: 82,00 for 1.000,01 to 1.500, halved"},
      {"01.06.2025", "EUR", 5000, 85.25, "GKG 2025: 103 + 3 × 22,50 = 170,50, halved"},
      {"01.06.2025", "EUR", 50000000, 64019.00, "on 30 Mio: 4.138 + 590 × 210 = 128.038, halved"},
  };
  for (const Case& c : cases) {
    KostenMaske m(c.heute, c.waehrung);
    m.Einstellen();
    m.Setze(1, c.wert);
    EXPECT_EQ(m.Ruf("14,1,2,21,3"), 0) << c.heute << " " << c.wert;
    EXPECT_NEAR(m.Zahl(2), c.gebuehr, 1e-9) << c.heute << " " << c.wert << ": " << c.rechnung;
  }
}

TEST(Gerichtskosten, SwitchFactorAndRegionalReduction) {
  KostenMaske m("15.03.2024");
  m.Setze(1, 2000);
  m.Setze(2, 99);
  EXPECT_EQ(m.Ruf("14,1,2,21,3"), 0);
  EXPECT_EQ(m.Zahl(2), 0);  // before mode 46 the court-fee factor is 0
  m.Einstellen();
  m.Text(21, "1");
  m.Ruf("14,1,2,21,3");
  EXPECT_EQ(m.Zahl(2), 0);  // switch '1': no fee
  m.Text(21, "");
  m.Text(22, "1");
  m.Ruf("14,1,2,21,3,22");
  EXPECT_NEAR(m.Zahl(2), 49.00 * 0.9, 1e-9);  // regional flag: 0.9 for this call
  m.Ruf("14,1,2,21,3");
  EXPECT_NEAR(m.Zahl(2), 49.00, 1e-9);  // the stored factor is 1.0 again
  m.Einstellen(100, 80);
  m.Ruf("14,1,2,21,3,22");
  EXPECT_NEAR(m.Zahl(2), 49.00 * 0.8, 1e-9);  // a factor other than 1.0 stays
}

// Mode 21: collection fee of field 1 into 3, VAT rate 2, VAT 4, switch 21, flat rate 6, VAT
// switch 22. GebuehrenHebe_EUR(5000) = 25 + 0,5 % of 2.500 = 37,50.
TEST(Hebegebuehr, FeeFlatRateAndVat) {
  struct Case {
    const char* schalter;
    const char* ustSchalter;
    bool keinePauschale;
    double gebuehr, pauschale, steuer, satzDanach;
  };
  const std::vector<Case> cases = {
      // 20 % of 37,50 = 7,50; (37,50 + 7,50) × 19 % = 8,55.
      {"0", "1", false, 37.50, 7.50, 8.55, 19},
      // no flat rate: 37,50 × 19 % = 7,125 -> 7,13.
      {"2", "1", false, 37.50, 0, 7.13, 19},
      // the enforcement constants forbid flat rates also with switch '0'.
      {"0", "1", true, 37.50, 0, 7.13, 19},
      // no VAT: 0, and 0 into the VAT-rate field.
      {"0", "0", false, 37.50, 7.50, 0, 0},
      {"1", "1", false, 0, 0, 0, 19},
  };
  for (const Case& c : cases) {
    KostenMaske m("15.03.2024", "EUR", c.keinePauschale);
    m.Einstellen();
    m.Setze(1, 5000);
    m.Setze(2, 19);
    for (int f : {3, 4, 6}) m.Setze(f, 99);
    m.Text(21, c.schalter);
    m.Text(22, c.ustSchalter);
    EXPECT_EQ(m.Ruf("21,1,2,3,4,21,6,22,5"), 0);
    EXPECT_NEAR(m.Zahl(3), c.gebuehr, 1e-9) << c.schalter << c.ustSchalter;
    EXPECT_NEAR(m.Zahl(6), c.pauschale, 1e-9) << c.schalter << c.ustSchalter;
    EXPECT_NEAR(m.Zahl(4), c.steuer, 1e-9) << c.schalter << c.ustSchalter;
    EXPECT_EQ(m.Zahl(2), c.satzDanach) << c.schalter << c.ustSchalter;
  }
  // DM era (a DM office in 2001): GebuehrenHebe(5000) = 1 % = 50,00; flat rate 15 % = 7,50;
  // VAT (50 + 7,50) × 16 % = 9,20.
  KostenMaske dm("15.06.2001", "DM");
  dm.Einstellen();
  dm.Setze(1, 5000);
  dm.Setze(2, 16);
  dm.Text(21, "0");
  dm.Text(22, "1");
  dm.Ruf("21,1,2,3,4,21,6,22,5");
  EXPECT_NEAR(dm.Zahl(3), 50.00, 1e-9);
  EXPECT_NEAR(dm.Zahl(6), 7.50, 1e-9);
  EXPECT_NEAR(dm.Zahl(4), 9.20, 1e-9);
}

// A payout below 0 (once a fee of 1,00 and VAT 0,23 on it), a rate outside 0 to 100: refused with
// the field named, no field written.
TEST(Hebegebuehr, ANegativePayoutOrARateOutsideItsBoundIsRefused) {
  struct Case {
    double betrag, satz;
    const char* was;
  };
  const Case cases[] = {{-5, 19, "Der ausgezahlte Betrag -5,00"},
                        {-0.01, 19, "Der ausgezahlte Betrag -0,01"},
                        {1e12, 19, "Der ausgezahlte Betrag"},
                        {5000, 1e25, "Der Umsatzsteuersatz"},
                        {5000, -10, "Der Umsatzsteuersatz -10,00"}};
  for (const Case& c : cases) {
    KostenMaske m("15.03.2024");
    m.Einstellen();
    m.Setze(1, c.betrag);
    m.Setze(2, c.satz);
    for (int f : {3, 4, 6}) m.Setze(f, 99);
    m.Text(21, "0");
    m.Text(22, "1");
    Journal::Instance().Clear();
    EXPECT_EQ(m.Ruf("21,1,2,3,4,21,6,22,5"), 1000) << c.was;
    for (int f : {3, 4, 6}) EXPECT_EQ(m.Zahl(f), 99) << c.was << " field " << f;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << c.was;
    EXPECT_NE(Journal::Instance().Entries()[0].text.find(c.was), std::string::npos)
        << Journal::Instance().Entries()[0].text;
  }
}

// Mode 22: flat rate into 2, VAT 3, total 4 of the fee of field 1; VAT rate 5, VAT switch 21,
// item 7 present: no flat rate.
TEST(PauschaleUndSteuer, TheFlatRateRuleWithItsCapsAndBase) {
  struct Case {
    const char* heute;
    const char* waehrung;
    double anwalt;          // lawyer percentage
    const char* basisFlag;  // flat-rate-base flag
    const char* args;
    double gebuehr, pauschale, steuer, gesamt;
  };
  const std::vector<Case> cases = {
      // 20 % of 150 = 30 -> 20,00; (150 + 20) × 19 % = 32,30.
      {"15.03.2024", "EUR", 100, "0", "22,1,2,3,4,5,21", 150, 20.00, 32.30, 202.30},
      // 20 % of 80 = 16,00.
      {"15.03.2024", "EUR", 100, "0", "22,1,2,3,4,5,21", 80, 16.00, 18.24, 114.24},
      // item 7 present: no flat rate; 80 × 19 % = 15,20.
      {"15.03.2024", "EUR", 100, "0", "22,1,2,3,4,5,21,9", 80, 0, 15.20, 95.20},
      // The last day of the BRAGO and the first of the RVG: 15 % of 80 = 12,00, 20 % = 16,00.
      {"30.06.2004", "EUR", 100, "0", "22,1,2,3,4,5,21", 80, 12.00, 17.48, 109.48},
      {"01.07.2004", "EUR", 100, "0", "22,1,2,3,4,5,21", 80, 16.00, 18.24, 114.24},
      // BRAGO (2003), factor 0,8: 15 % of the unreduced fee 80 / 0,8 = 15,00.
      {"15.03.2003", "EUR", 80, "0", "22,1,2,3,4,5,21", 80, 15.00, 18.05, 113.05},
      // the same with the flat-rate-base flag: 15 % of 80 = 12,00.
      {"15.03.2003", "EUR", 80, "1", "22,1,2,3,4,5,21", 80, 12.00, 17.48, 109.48},
      // DM: 15 % of 300 = 45 -> 40,00; (300 + 40) × 19 % = 64,60.
      {"15.06.2001", "DM", 100, "0", "22,1,2,3,4,5,21", 300, 40.00, 64.60, 404.60},
      // DM below the cap, up to ten pfennig: 15 % of 123 = 18,45 -> 18,50.
      {"15.06.2001", "DM", 100, "0", "22,1,2,3,4,5,21", 123, 18.50, 26.89, 168.39},
  };
  for (const Case& c : cases) {
    KostenMaske m(c.heute, c.waehrung);
    m.Einstellen(c.anwalt, 100, "0", c.basisFlag);
    m.Setze(1, c.gebuehr);
    m.Setze(5, 19);
    m.Text(21, "1");
    EXPECT_EQ(m.Ruf(c.args), 0) << c.heute << " " << c.gebuehr;
    EXPECT_NEAR(m.Zahl(2), c.pauschale, 1e-9) << c.heute << " " << c.gebuehr;
    EXPECT_NEAR(m.Zahl(3), c.steuer, 1e-9) << c.heute << " " << c.gebuehr;
    EXPECT_NEAR(m.Zahl(4), c.gesamt, 1e-9) << c.heute << " " << c.gebuehr;
  }
  // VAT switch '3': no VAT, 0 into the VAT-rate field.
  KostenMaske m("15.03.2024");
  m.Einstellen();
  m.Setze(1, 80);
  m.Setze(5, 19);
  m.Text(21, "3");
  m.Ruf("22,1,2,3,4,5,21");
  EXPECT_EQ(m.Zahl(3), 0);
  EXPECT_EQ(m.Zahl(5), 0);
  EXPECT_NEAR(m.Zahl(4), 96.00, 1e-9);
}

// Mode 36: net into gross in field 1 by the rate of field 2; with the date field 31 a general
// rate is the general rate in force on that day (15 % before 01.04.1998, 16 % then, 19 % from
// 01.01.2007, 16 % from 01.07. to 31.12.2020), a reduced rate the reduced one (7 %, 5 % from
// 01.07. to 31.12.2020), and the rate field then shows the rate used (a typed 19 beside a 16 %
// amount would contradict it); without a date, with the rate 0 or another rate, it stays.
// Negative amounts round as positive ones.
TEST(Brutto, TheRateByTheDateAndNegativeAmounts) {
  struct Case {
    double betrag;
    double satz;
    const char* datum;  // "" for no date item
    double brutto;
    double satzDanach;  // the rate field after the call
  };
  const std::vector<Case> cases = {
      {100, 19, "15.06.2006", 116.00, 16},
      {100, 19, "02.01.2007", 119.00, 19},
      {100, 16, "01.01.2007", 119.00, 19},
      {100, 16, "15.03.1998", 115.00, 15},
      {100, 19, "01.04.1998", 116.00, 16},
      {100, 19, "01.07.2020", 116.00, 16},
      {100, 19, "31.12.2020", 116.00, 16},
      {100, 16, "01.01.2021", 119.00, 19},
      {100, 19, "", 119.00, 19},
      {100, 0, "15.06.2006", 100.00, 0},
      {100, 7, "15.03.2024", 107.00, 7},  // not 119,00 at 19 %
      {100, 7, "15.09.2020", 105.00, 5},
      {100, 5, "15.03.2021", 107.00, 7},
      {100, 10.7, "15.03.2024", 110.70, 10.7},
      {84.03, 19, "", 100.00, 19},
      {-84.03, 19, "", -100.00, 19},
      {-1.235, 0, "", -1.24, 0},  // "-1,235" rounded as 1,235 with its sign, not to -1,23
      {1.235, 0, "", 1.24, 0},
  };
  for (const Case& c : cases) {
    KostenMaske m("15.03.2024");
    m.Setze(1, c.betrag);
    m.Setze(2, c.satz);
    std::string args = "36,1,2";
    if (*c.datum) {
      kvi::WriteDate(&m.mask, 0, 31, kvi::testing::Day(c.datum));
      args += ",31";
    }
    EXPECT_EQ(m.Ruf(args), 0);
    EXPECT_NEAR(m.Zahl(1), c.brutto, 1e-9) << c.betrag << " " << c.satz << " " << c.datum;
    EXPECT_EQ(m.Zahl(2), c.satzDanach) << c.betrag << " " << c.satz << " " << c.datum;
  }
  // Mode 22 prices with the rate the clerk entered, also a 19 typed in the second half of 2020
  // (where mode 36 with a date of that time takes 16 %): 100,00 + 20,00, × 19 % = 22,80.
  KostenMaske m("15.09.2020");
  m.Einstellen();
  m.Setze(1, 100);
  m.Setze(5, 19);
  m.Text(21, "1");
  EXPECT_EQ(m.Ruf("22,1,2,3,4,5,21"), 0);
  EXPECT_NEAR(m.Zahl(3), 22.80, 1e-9);
  EXPECT_EQ(m.Zahl(5), 19);
}

// Mode 40: the value of the affidavit and the court fee of a garnishment order by era.
TEST(FesteBetraege, AffidavitAndGarnishmentOrderByEra) {
  struct Case {
    const char* heute;
    const char* waehrung;
    double wert, pfueb;
  };
  const std::vector<Case> cases = {
      {"30.06.1994", "DM", 2400, 15},
      {"01.07.1994", "DM", 3000, 20},
      {"31.12.2001", "DM", 3000, 20},
      {"15.06.1999", "EUR", 1500, 10},  // raised to 2002
      {"30.06.2004", "EUR", 1500, 10},
      // The GKG of 1 July 2004 (KV 2110: 15,00; it stayed at 10,00 up to the reform before),
      // the reform of 2013 (KV 2111: 20,00) and the KostRÄG 2021 (22,00; it stayed at 20,00).
      {"01.07.2004", "EUR", 1500, 15},
      {"31.07.2013", "EUR", 1500, 15},
      {"01.08.2013", "EUR", 2000, 20},
      {"31.12.2020", "EUR", 2000, 20},
      {"01.01.2021", "EUR", 2000, 22},
      {"31.05.2025", "EUR", 2000, 22},
  };
  for (const Case& c : cases) {
    KostenMaske m(c.heute, c.waehrung);
    m.Einstellen(100, 90);
    m.Setze(5, 100);
    m.Text(21, "1");
    EXPECT_EQ(m.Ruf("40,EVA,2,3,21,5"), 0);
    EXPECT_EQ(m.Zahl(2), c.wert) << c.heute;
    EXPECT_NEAR(m.Zahl(3), 90, 1e-9) << c.heute;  // 100 × the court factor 0,9 (not 1.0)
    EXPECT_EQ(m.Ruf("40,PFUEB,4"), 0);
    EXPECT_EQ(m.Zahl(4), c.pfueb) << c.heute;
  }
  {
    // From 1 June 2025 the fee of the KostBRÄG 2025 is not held: refused, the field kept.
    KostenMaske spaet("01.06.2025", "EUR");
    spaet.Setze(4, 7);
    EXPECT_EQ(spaet.Ruf("40,PFUEB,4"), 1000);
    EXPECT_EQ(spaet.Zahl(4), 7);
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{
                  "Box [Fehler] Die Gerichtsgebühr des Pfändungsbeschlusses (Nr. 2111 KV GKG) in "
                  "der Fassung ab 01.06.2025 ist nicht hinterlegt; bitte die Gebühr von Hand "
                  "eintragen. Es wurde nichts geändert. -> OK"});
  }
  KostenMaske m("15.03.2024");
  m.Einstellen();
  m.Setze(5, 100);
  m.Text(21, "1");
  m.Ruf("40,EVA,2,3,21,5");
  EXPECT_NEAR(m.Zahl(3), 90, 1e-9);  // the regional flag: 0.9 in place of 1.0
  m.Setze(2, 7);
  m.Ruf("40,XYZ,2");
  EXPECT_EQ(m.Zahl(2), 7);  // any other keyword: nothing
}

TEST(Einstellungen, FactorsByTheMinimumFlagAndTheValueStore) {
  struct Case {
    const char* mindest;
    double anwalt, gericht;
  };
  const std::vector<Case> cases = {
      {"0", 0.8, 0.9}, {"1", 0.8, 0.9}, {"2", 1.0, 1.0}, {"", 1.0, 1.0}};
  for (const Case& c : cases) {
    KostenMaske m("15.03.2024");
    m.Einstellen(80, 90, c.mindest, "1");
    EXPECT_NEAR(kvi::zv::Einstellungen().anwaltFaktor, c.anwalt, 1e-12) << c.mindest;
    EXPECT_NEAR(kvi::zv::Einstellungen().gerichtFaktor, c.gericht, 1e-12) << c.mindest;
    EXPECT_EQ(kvi::zv::Einstellungen().pauschaleFlag, '1');
  }
  KostenMaske m("15.03.2024");
  m.Text(23, "AB");
  m.Text(24, "X");
  m.Setze(7, 12.5);
  m.Ruf("34,23,24,7");
  m.Text(23, "");
  m.Text(24, "");
  m.Setze(7, 0);
  m.Ruf("35,23,24,7");
  EXPECT_EQ(kvi::ReadText(&m.mask, 0, 23, 10), "A");
  EXPECT_EQ(kvi::ReadText(&m.mask, 0, 24, 10), "X");
  EXPECT_EQ(m.Zahl(7), 12.5);
}

// Amounts and rates that can not be priced are refused before any field is written; the
// enforcement constants without a record definition end the call with 0 and 14249.
TEST(Kostenmodi, RefusedInput) {
  KostenMaske m("15.03.2024");
  m.Einstellen();
  m.Setze(1, -5);
  m.Setze(2, 99);
  EXPECT_EQ(m.Ruf("14,1,2,21,3"), 1000);
  EXPECT_EQ(m.Zahl(2), 99);
  m.Setze(1, 1e12);
  EXPECT_EQ(m.Ruf("14,1,2,21,3"), 1000);
  m.Setze(1, 100);
  m.Setze(2, -19);
  EXPECT_EQ(m.Ruf("36,1,2"), 1000);
  EXPECT_EQ(m.Zahl(1), 100);
  EXPECT_EQ(Journal::Instance().Entries().size(), 3u);

  CKVI_Window ohne;  // no database: no record length of ZUSKANZ
  Journal::Instance().Clear();
  EXPECT_EQ(KaViZvTListErstellen(&ohne, 0, "21,1,2,3,4,5,6,7,8"), 0);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14249});
}

// Modes the table does not hold do nothing.
TEST(Kostenmodi, OtherModesDoNothing) {
  KostenMaske m("15.03.2024");
  for (const char* args : {"28,1,2", "37,1", "39,1", "63,1", "0"}) EXPECT_EQ(m.Ruf(args), 0);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

}  // namespace
