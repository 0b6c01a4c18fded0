// BlattGolden cost sheets: whole sheets recalculated from a changed row and compared byte for byte
// with the expected sheet, whose figures are worked out by hand from the fee tables beside each
// case. Then the cases of the fee rows that a golden sheet does not show.
#include "feecalc32/sheet/cost_sheet_recalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/gate_refusal.h"
#include "feecalc32/testing/clock_testing.h"
#include "feecalc32/testing/cost_sheet_support.h"
#include "sheetcore/sheet_line/golden_sheet.h"

namespace {

using namespace sheet_test;

// ---------------------------------------------------------------------------------------------
// BlattGolden sheets

struct BlattGolden {
  const char* name;
  const char* datei;  // the golden file in feecalc32/sheet/golden/
  Settings settings;
  int changedRow;
  // The sheet as it stands before the recalculation; the sheet it must become is the golden
  // file, whose figures are worked out beside the rows here.
  std::function<Sheet()> sheet;
};

// BRAGO in a DM office (kind J), two instances; the second is recalculated after its value was
// changed to 10000 DM (its amounts still those of 8000 DM). § 11 BRAGO (from 07/94): 10000 DM ->
// 210 + 7 x 55 = 595 DM; 4000 DM -> 210 + 55 = 265 DM.
Sheet BragoDM() {
  const char* dm = "DM";
  return Join(
      // I. Instanz, not touched: 265,00; 15 % = 39,75 -> Glatt 39,80; 304,80; 16 % 48,77.
      Header("I. Instanz"), Value(4000, 'J', dm),
      Fee("Prozeßgebühr § 31 I Nr. 1 BRAGO", 265, "PROZ1", 10, 10, 'J', dm),
      FlatRate(39.80, "Pauschale § 26 BRAGO", dm), SubTotalAndVat(304.80, "16,00", 48.77, dm),
      EndSumRows("Endsumme I. Instanz", 353.57, 'd', dm),
      // II. Instanz, value 10000 DM:
      Header("II. Instanz"), Value(10000, 'J', dm),
      // 13/10 of 595 = 773,50 (8000 DM: 13/10 of 485 = 630,50)
      Fee("Prozeßgebühr § 31 I Nr. 1 BRAGO", 630.50, "PROZ1", 13, 10, 'J', dm),
      // 3/10 of 773,50 = 232,05 -> Glatt 232,10; x 2 clients = 464,20 (cap 2 x 773,50)
      Increase("aERHO", " Erhöhungsgebühr gem. § 6 BRAGO", 378.40, 2, 3, 10, 'J', dm),
      Fee("Verhandlungsgebühr § 31 I Nr. 2 BRAGO", 630.50, "VERH1", 13, 10, 'J', dm),
      Amount("aPOST", "Porto", 12.50, dm),
      // 15 % of 773,50 + 464,20 + 773,50 = 2011,20 -> 301,68 -> Glatt 301,70; held to 40,00
      FlatRate(0, "Pauschale § 26 BRAGO", dm),
      // 2011,20 + 12,50 + 40,00 = 2063,70; 16 % = 330,192
      // (The sub-total and end sum of the new value are not yet drawn.)
      SubTotalAndVat(0, "16,00", 0, dm, false), EndSumRows("Endsumme", 0, 'd', dm, false),
      // 353,57 + 2393,89
      GrandTotalRows(0, dm));
}

// BRAGO in EUR (kind E) with parts of the value and a difference fee; the second value was just
// changed. § 11 BRAGO (EUR): 3000 -> 105 + 3 x 28 = 189; 8000 -> 301 + 3 x 37 = 412;
// 5000 -> 105 + 7 x 28 = 301; 11000 -> 486 + 40 = 526.
Sheet BragoEUR() {
  return Join(
      Header("Klage und Vergleich"), Value(3000, 'E'),
      Fee("Prozeßgebühr § 31 I Nr. 1 BRAGO", 189, "PROZ1", 10, 10, 'E').At(98, '1'),
      Value(8000, 'E'),
      // 15/10 of 412 = 618,00, noted as the cap of the difference fee. § 13 III BRAGO with the
      // paired Prozeßgebühr on 3000: 15/10 of 526 (11000) = 789,00; 618 + 189 = 807 > 789, so
      // 789 - 189 = 600,00 and the row cites the limit.
      Fee("Vergleichsgebühr § 23 BRAGO", 477, "VERG1", 15, 10, 'E').At(103, '1').At(99, ' '),
      // 5/10 of the fee of 8000 - 3000 = 5000: 150,50; 189 + 150,50 stays below the cap 618.
      Row("aDIFF", 0, "BETRAG", "EUR", 0, "").At(104, ' '),
      // 15 % of 189 + 600 + 150,50 = 939,50 is 140,93; held to 20,00.
      FlatRate(20, "Pauschale § 26 BRAGO"),
      // 939,50 + 20,00; 16 % of 959,50 = 153,52
      SubTotalAndVat(686, "16,00", 109.76), EndSumRows("Endsumme Klage und Vergleich", 795.76));
}

// RVG 2021 (kind V, catalogue version 4) with three clients and English labels; the second
// increase row was just inserted. § 13 RVG (2021): 10000 -> 166 + 8 x 56 = 614.
Sheet Rvg2021() {
  return Join(Header("First instance", '4'), Value(10000, 'V'),
              // 1,3 x 614 = 798,20, held to the catalogue maximum 500,00; an increase follows, so
              // the fee is not raised to a minimum and its increase is based on the 500,00.
              RvgFee("Geschäftsgebühr Nr. 2300 VV, § 13 RVG", 500, "2300", 1.3, '4'),
              // 0,3 x 500 = 150,00 per additional client; x 2 = 300,00 (at most twice the 500,00
              // the fee is held at, Nr. 1008 VV note 3).
              Increase("aERHO", "Erhöhung gem. Nr. 1008 VV, § 7 RVG", 300, 2, 0.3, 0, 'V'),
              // 1,3 x 614 = 798,20
              RvgFee("Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 798.20, "3100", 1.3, '4'),
              // Based on the full fee 614 (not on the 500 held above): 184,20 x 2 = 368,40.
              Increase("aERHO", "Erhöhung gem. Nr. 1008 VV, § 7 RVG", 0, 2, 0.3, 0, 'V'),
              // 1,2 x 614 = 736,80
              RvgFee("Terminsgebühr Nr. 3104 VV, § 13 RVG", 736.80, "3104", 1.2, '4'),
              // 20 % of 2703,40 = 540,68, held to 20,00
              FlatRate(20),
              // 2703,40 + 20,00; 19 % of 2723,40 = 517,446
              SubTotalAndVat(2355, "19,00", 447.45), EndSumRows("Total", 2802.45, 'e'),
              GrandTotalRows(2802.45, "EUR", "Total", 'e'));
}

// RVG 2004 (kind V, version 2) on two parts of the value: the fee on the second part stands in
// one row, or in two when the citation of § 15 III RVG split it.
Sheet Rvg2004(double secondValue, bool split, double secondFee, double flatRate, double subTotal,
              double vat, double endSum) {
  const std::vector<Row> secondFeeRows =
      split ? std::vector<Row>{RvgFee("Verfahrensgebühr Nr. 3101 VV (Teil),", 0, "3101", 0.8, '2')
                                   .Set({50, 16}, "")
                                   .Set(kvi::kSpalteKennung, "AGEBU"),
                               RvgFee("§§ 13, 15 III RVG", secondFee, "3101", 0.8, '2')
                                   .At(80, '1')
                                   .At(99, '1')}
            : std::vector<Row>{RvgFee("Verfahrensgebühr Nr. 3101 VV (Teil), § 13 RVG", secondFee,
                                      "3101", 0.8, '2')};
  return Join(Header("Klage", '2'), Value(5000, 'V'),
              RvgFee("Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3, '2'),
              Value(secondValue, 'V'), secondFeeRows, FlatRate(flatRate),
              SubTotalAndVat(subTotal, "16,00", vat), EndSumRows("Endsumme Klage", endSum));
}

// The second value was just entered. § 13 RVG (EUR table): 5000 -> 301; 3000 -> 189;
// 8000 -> 301 + 3 x 37 = 412. 1,3 x 301 = 391,30. 0,8 x 189 = 151,20; § 15 III RVG with the
// paired 3100 on 5000: 1,3 x 412 (8000) = 535,60; 151,20 + 391,30 = 542,50 exceeds it, so
// 535,60 - 391,30 = 144,30. "§ 13 RVG" begins at column 37, too far right for the longer
// citation: the position is split in two rows. 20 % of 391,30 + 144,30 = 535,60 is 107,12,
// held to 20,00; 16 % of 555,60 = 88,896.
Sheet Rvg2004Teilwerte() {
  return Rvg2004(3000, false, 0, 0, 0, 0, 0);
}

// The sheet above after the second value was changed to 300: 0,8 x 25 = 20,00; 1,3 x 338
// (5300) = 439,40 is not exceeded by 20,00 + 391,30, so the citation is taken back and the two
// rows of the position are merged again. 20 % of 411,30 = 82,26, held to 20,00; 16 % of 431,30
// = 69,008.
Sheet Rvg2004Zusammengefuehrt() {
  return Rvg2004(300, true, 144.30, 20, 555.60, 88.90, 644.50);
}

// RVG 2013 legal aid (kind W, version 3): the fees from the legal-aid table, the flat rate from
// the fees of the lawyer's table (§ 49 RVG, Nr. 7002 VV). Highest flat rate of the mask: 200.
// § 49 RVG (2013): 8000 -> 257 + 3 x 10 = 287; § 13 RVG (2013): 8000 -> 150 + 6 x 51 = 456.
Sheet Rvg2013Pkh() {
  return Join(Header("Prozesskostenhilfe", '3'), Value(8000, 'W'),
              // 0,8 x 287 = 229,60
              RvgFee("Verfahrensgebühr Nr. 3101 VV, § 13 RVG", 0, "3101", 0.8, '3', 'W'),
              // 1,2 x 287 = 344,40
              RvgFee("Terminsgebühr Nr. 3104 VV, § 13 RVG", 0, "3104", 1.2, '3', 'W'),
              // Base: 0,8 x 456 + 1,2 x 456 = 364,80 + 547,20 = 912,00; 20 % = 182,40
              FlatRate(0),
              // 229,60 + 344,40 + 182,40 = 756,40; 19 % = 143,716
              SubTotalAndVat(0, "19,00", 0), EndSumRows("Endsumme Prozesskostenhilfe", 0));
}

// A credit: a payment entered behind the VAT turns the end sum negative. BRAGO in EUR:
// 3000 -> 189.
Sheet Gutschrift() {
  return Join(Header("Gutschrift"), Value(3000, 'E'),
              Fee("Prozeßgebühr § 31 I Nr. 1 BRAGO", 189, "PROZ1", 10, 10, 'E'),
              // Credited: 5/10 of 189 = 94,50, written negative.
              Fee("abzgl. Prozeßgebühr § 31 I Nr. 1 BRAGO", -94.50, "PROZ1", 5, 10, 'E')
                  .Set(kvi::kSpalteKennung, "sGEBU"),
              // 15 % of 189,00 - 94,50 = 94,50 is 14,175 -> 14,18
              FlatRate(14.18, "Pauschale § 26 BRAGO"),
              // 94,50 + 14,18 = 108,68; 16 % = 17,3888
              SubTotalAndVat(108.68, "16,00", 17.39),
              Amount("sZAHL", "Zahlung vom 01.03.2004", -500),
              // 108,68 + 17,39 - 500,00
              EndSumRows("Endsumme Gutschrift", 126.07));
}

// A DM kind (J) in an EUR office, with two flat-rate rows. Priced in DM on the DM copy of the
// value (10000 DM -> 595 DM), written in DM at column 136 and in EUR at 50 (x 0,51129188).
Sheet DmArtImEuroBuero() {
  const char* eur = "EUR";
  const char* pauschale = "Pauschale § 26 BRAGO (38,20 DM)";
  return Join(Header("Altverfahren"), Value(5112.92, 'J', eur, 10000),
              // 595,00 DM = 304,22 EUR
              Fee("Prozeßgebühr § 31 I Nr. 1 BRAGO", 0, "PROZ1", 10, 10, 'J', eur, 0),
              Fee("Verhandlungsgebühr § 31 I Nr. 2 BRAGO", 0, "VERH1", 10, 10, 'J', eur, 0),
              // 15 % of 1190 DM = 178,50 DM, held to 20,45 EUR = 40,00 DM; 40,00 DM = 20,45 EUR.
              // The DM figure takes the five columns in front of " DM)".
              FlatRate(0, pauschale),
              // 5/10 of 595 = 297,50 DM = 152,11 EUR
              Fee("Gebühr § 118 BRAGO", 0, "AUSS1", 5, 10, 'J', eur, 0),
              // Its own base, 15 % of 1487,50 DM = 223,125 -> Glatt 223,20 DM; held to 40,00 DM
              // again (the highest flat rate converted once, no earlier flat rate in the base).
              FlatRate(0, pauschale),
              // 304,22 + 304,22 + 20,45 + 152,11 + 20,45 = 801,45; 16 % = 128,232
              SubTotalAndVat(0, "16,00", 0), EndSumRows("Endsumme Altverfahren", 0));
}

TEST(KostenBlattRechnenAnwalt, GoldenSheets) {
  Settings dmJ;
  dmJ.waehrung = "DM";
  dmJ.art = "J";
  dmJ.pauschaleProzent = 15;
  dmJ.hoechstbetrag = 40;

  Settings bragoEur;
  bragoEur.pauschaleProzent = 15;
  Settings rvg;
  rvg.art = "V";
  rvg.mwstSatz = 16;
  Settings pkh;
  pkh.art = "W";
  pkh.hoechstbetrag = 200;
  Settings euroJ;
  euroJ.art = "J";
  euroJ.pauschaleProzent = 15;
  euroJ.hoechstbetrag = 20.45;

  const std::vector<BlattGolden> cases = {
      {"BRAGO DM, two instances, several clients, flat rate at its maximum", "brago_dm", dmJ, 11,
       BragoDM},
      {"BRAGO EUR, part values and difference fee", "brago_eur", bragoEur, 3, BragoEUR},
      {"RVG 2021, several clients, fee at its maximum, English", "rvg_2021", rvg, 5, Rvg2021},
      {"RVG 2004, part values split the position", "rvg_2004_teilwerte", rvg, 3, Rvg2004Teilwerte},
      {"RVG 2004, part-value citation taken back", "rvg_2004_zusammengefuehrt", rvg, 3,
       Rvg2004Zusammengefuehrt},
      {"RVG 2013 legal aid, flat rate from the legal-aid base", "rvg_2013_pkh", pkh, 2, Rvg2013Pkh},
      {"credit instance, end sum turns negative", "gutschrift", bragoEur, 9, Gutschrift},
      {"DM kind in an EUR office, two flat-rate rows", "dm_art_im_euro_buero", euroJ, 1,
       DmArtImEuroBuero},
  };
  for (const BlattGolden& c : cases) {
    SheetMask mask;
    EXPECT_EQ(0, mask.Run(c.sheet(), c.changedRow, c.settings)) << c.name;
    kvi::testing::ExpectGoldenSheet(
        std::string(KVI_SOURCE_DIR) + "/feecalc32/sheet/golden/" + c.datei + ".sheet", mask.Rows(),
        c.name);
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Fee rows

// A sheet recalculated from one row, and the amounts its rows must then hold.
struct AmountCase {
  const char* name;
  Settings settings;
  Sheet rows;
  int changedRow;
  std::vector<std::pair<int, double>> amounts;  // row index, amount at columns 50-61
};

void ExpectAmounts(const AmountCase& c) {
  SheetMask mask;
  EXPECT_EQ(0, mask.Run(c.rows, c.changedRow, c.settings)) << c.name;
  for (const auto& [row, amount] : c.amounts) {
    kvi::KostenBlattZeile line;
    ASSERT_TRUE(kvi::ZeileLesen(mask.List(), row, line)) << c.name << ": row " << row;
    EXPECT_EQ(kvi::ZahlFuerSpalte(amount, 12), std::string(line.Feld(kvi::kSpalteBetrag)))
        << c.name << ": row " << row;
  }
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << c.name;
}

Settings BueroEinstellungen(const char* waehrung, const char* art) {
  Settings s;
  s.waehrung = waehrung;
  s.art = art;
  return s;
}

TEST(KostenBlattRechnenAnwalt, FeeRows) {
  // A day the StBGebV's EUR tables of 2002 still price (the tax-adviser rows below).
  const fee_test::TagDesTests tag(fee_test::kTagDerStBGebV2002);
  const Settings eur = BueroEinstellungen("EUR", "E");
  const Settings dm = BueroEinstellungen("DM", "J");
  const Settings rvg = BueroEinstellungen("EUR", "V");
  const char* DM = "DM";
  const std::vector<AmountCase> cases = {
      // No header above the changed row: the pass starts at row 0 (3000 EUR: 189,00).
      {"no instance header",
       eur,
       Lines({Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 10, 10, 'E'), BlankLine("ZWISU", "0"),
              SubTotal(0)}),
       1,
       {{1, 189}, {3, 189}}},
      // A fee above the first value row of its instance is 0; the one below is priced.
      {"fee before any value row",
       eur,
       Lines({Header("A"), Fee("Gebühr", 55, "PROZ1", 10, 10, 'E'), Value(3000, 'E'),
              Fee("Gebühr", 0, "PROZ1", 10, 10, 'E')}),
       1,
       {{1, 0}, {3, 189}}},
      // § 13 RVG (2021), 400 EUR: 49. 0,5 x 49 = 24,50 stays below the catalogue minimum 30
      // when an increase follows (0,3 x 49 = 14,70 for one more client); otherwise 30,00.
      {"RVG fee before its increase keeps its amount",
       rvg,
       Lines({Header("A", '4'), Value(400, 'V'), RvgFee("Gebühr", 0, "3400", 0.5, '4'),
              Increase("aERHO", "Erhöhung", 0, 1, 0.3, 0, 'V'),
              RvgFee("Gebühr", 0, "3400", 0.5, '4')}),
       2,
       {{2, 24.50}, {3, 14.70}, {4, 30}}},
      // § 13 II RVG: every value fee at least the minimum of its table's version, whatever the
      // catalogue line (3309, 3310 without a minimum) says. 2021, 300: 0,3 x 49 = 14,70 -> 15,00
      // each (not 14,70); 2013: 0,3 x 45 = 13,50 -> 15,00; 2004: 0,3 x 25 = 7,50 -> 10,00. The
      // same for a typed rate (aINDI) and for legal aid (kind W, § 49 RVG 2021: 49 up to 300).
      {"minimum of the 2021 table",
       rvg,
       Lines({Header("A", '4'), Value(300, 'V'), RvgFee("Gebühr", 0, "3309", 0.3, '4'),
              RvgFee("Gebühr", 0, "3310", 0.3, '4'),
              Row("aINDI", 0, "BETRAG", "EUR", 0, "0,3 Gebühr")
                  .Number(kvi::kSpalteSatzZaehler, 0.3)}),
       1,
       {{2, 15}, {3, 15}, {4, 15}}},
      {"minimum of the 2013 table",
       rvg,
       Lines({Header("A", '3'), Value(300, 'V'), RvgFee("Gebühr", 0, "3309", 0.3, '3')}),
       1,
       {{2, 15}}},
      {"minimum of the 2004 table",
       rvg,
       Lines({Header("A", '2'), Value(300, 'V'), RvgFee("Gebühr", 0, "3309", 0.3, '2')}),
       1,
       {{2, 10}}},
      {"minimum of legal aid, 2021",
       rvg,
       Lines({Header("A", '4'), Value(300, 'W'), RvgFee("Gebühr", 0, "3309", 0.3, '4', 'W')}),
       1,
       {{2, 15}}},
      // § 32 II BRAGO: after 13/10 the difference fee is 6,5/10: 6,5/10 of 301 (5000) = 195,65.
      {"difference fee after 13/10",
       eur,
       Lines({Header("A"), Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 13, 10, 'E').At(98, '1'),
              Value(8000, 'E'), Row("aDIFF", 0, "BETRAG", "EUR", 0, "")}),
       1,
       {{2, 245.70}, {4, 195.65}}},
      // After 10/10: 5/10 of 301 = 150,50; as a credited difference it is negative.
      {"difference fee after 10/10",
       eur,
       Lines({Header("A"), Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 10, 10, 'E').At(98, '1'),
              Value(8000, 'E'), Row("aDIFF", 0, "BETRAG", "EUR", 0, ""),
              Row("sDIFF", 0, "BETRAG", "EUR", 0, "")}),
       1,
       {{4, 150.50}, {5, -150.50}}},
      // Capped: base fee 189 + 150,50 exceeds the marked fee 5/10 of 412 = 206,00 by 133,50.
      {"difference fee held to the cap",
       eur,
       Lines({Header("A"), Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 10, 10, 'E').At(98, '1'),
              Value(8000, 'E'), Fee("Gebühr", 0, "MIN30", 5, 10, 'E').At(103, '1'),
              Row("aDIFF", 0, "BETRAG", "EUR", 0, "")}),
       1,
       {{4, 206}, {5, 17}}},
      // As the fee entry writes it: no difference fee without a base fee (column 98) above
      // (was 5/10 of the fee of the whole 8000: 206,00), none on a value not above the base
      // fee's value (was half the table's lowest fee on -5000), and none below 0 where the
      // base fee (13/10 of 189: 245,70) stands above the cap (5/10 of 412: 206,00).
      {"no difference fee without a base fee",
       eur,
       Lines({Header("A"), Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 10, 10, 'E'),
              Value(8000, 'E'), Row("aDIFF", 0, "BETRAG", "EUR", 0, "")}),
       1,
       {{2, 189}, {4, 0}}},
      {"no difference fee on a lower value",
       eur,
       Lines({Header("A"), Value(8000, 'E'), Fee("Gebühr", 0, "PROZ1", 10, 10, 'E').At(98, '1'),
              Value(3000, 'E'), Row("aDIFF", 0, "BETRAG", "EUR", 0, "")}),
       1,
       {{2, 412}, {4, 0}}},
      {"difference fee never below 0",
       eur,
       Lines({Header("A"), Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 13, 10, 'E').At(98, '1'),
              Value(8000, 'E'), Fee("Gebühr", 0, "MIN30", 5, 10, 'E').At(103, '1'),
              Row("aDIFF", 0, "BETRAG", "EUR", 0, "")}),
       1,
       {{2, 245.70}, {4, 206}, {5, 0}}},
      // § 6 I BRAGO in a DM office: 20/10 of 50 (600 DM) = 100,00; 3/10 = 30,00 per additional
      // client: 2 clients 60,00; 8 clients 240,00, held to twice the fee.
      {"BRAGO increase for several clients",
       dm,
       Lines({Header("A"), Value(600, 'J', DM), Fee("Gebühr", 0, "PROZ1", 20, 10, 'J', DM),
              Increase("aERHO", "Erhöhung", 0, 2, 3, 10, 'J', DM),
              Fee("Gebühr", 0, "PROZ1", 20, 10, 'J', DM),
              Increase("aERHO", "Erhöhung", 0, 8, 3, 10, 'J', DM)}),
       1,
       {{2, 100}, {3, 60}, {4, 100}, {5, 200}}},
      // A region digit 9 makes the share factor 0,9 for every later row, also under a later
      // value without a digit: 0,9 x 189 = 170,10; 0,9 x 412 (8000) = 370,80.
      {"region digit for the rest of the call",
       eur,
       Lines({Header("A"), Value(3000, 'E').At(105, 'O').Set({106, 5}, "90,00"),
              Fee("Gebühr", 0, "PROZ1", 10, 10, 'E'), Value(8000, 'E'),
              Fee("Gebühr", 0, "AUSS1", 10, 10, 'E')}),
       1,
       {{2, 170.10}, {4, 370.80}}},
      // Individual rates: 7/10 of 189 = 132,30; a rate of 0 keeps the row's own 77,00, and the
      // sub-total counts it once: 189 + 132,30 + 77 = 398,30.
      {"individual fees",
       eur,
       Lines({Header("A"), Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 10, 10, 'E'),
              Row("aINDI", 0, "BETRAG", "EUR", 0, "Gebühr")
                  .Number(kvi::kSpalteSatzZaehler, 7)
                  .Set(kvi::kSpalteSatzNenner, "10"),
              Row("aINDI", 77, "BETRAG", "EUR", 0, "Gebühr"), BlankLine("ZWISU", "0"),
              SubTotal(0)}),
       1,
       {{3, 132.30}, {4, 77}, {6, 398.30}}},
      // A credited fee of its own value: 5/10 of 301 (5000, not the instance's 3000) = 150,50,
      // no share factor; negative.
      {"credited fee of its own value",
       eur,
       Lines({Header("A"), Value(3000, 'E'),
              Fee("(Wert: 5.000,00 EUR)", 0, "PROZ1", 5, 10, 'E')
                  .Set(kvi::kSpalteKennung, "sGEBU")
                  .Number(kvi::kSpalteEigenerWert, 5000)}),
       1,
       {{2, -150.50}}},
      // § 22 II RVG: an RVG fee is priced on at most 30 Mio EUR. RVG 2004 (EUR table): 30 Mio ->
      // 2.996 + 590 x 150 = 91.496; 1,3 x = 118.944,80, 1,2 x = 109.795,20 (on 50 Mio: 151.496,
      // 196.944,80 and 181.795,20).
      {"RVG 2004 on at most 30 Mio",
       rvg,
       Lines({Header("A", '2'), Value(50000000, 'V'), RvgFee("Gebühr", 0, "3100", 1.3, '2'),
              RvgFee("Gebühr", 0, "3104", 1.2, '2')}),
       1,
       {{2, 118944.80}, {3, 109795.20}}},
      // RVG 2021: 30 Mio -> 3.539 + 590 x 165 = 100.889; 1,3 x = 131.155,70, 1,2 x = 121.066,80.
      {"RVG 2021 on at most 30 Mio",
       rvg,
       Lines({Header("A", '4'), Value(50000000, 'V'), RvgFee("Gebühr", 0, "3100", 1.3, '4'),
              RvgFee("Gebühr", 0, "3104", 1.2, '4')}),
       1,
       {{2, 131155.70}, {3, 121066.80}}},
      // Individual fees typed into an instance of RVG version 4 carry no version of their own:
      // the instance's decides (§ 60 RVG), so a recalculation prices them on the 2021 table,
      // 5.000 -> 334: 1,3 x 334 = 434,20 and 1,2 x 334 = 400,80 (not 391,30 and 361,20 of the
      // 2004 table). Flat rate held to 20,00, copies 32,50: 887,50 net; 19 % = 168,625 ->
      // 168,63; court costs 483,00 outside the VAT base; end sum 1.539,13.
      {"individual fees of a 2021 instance",
       rvg,
       Join(Header("A", '4'), Value(5000, 'V'),
            Row("aINDI", 0, "BETRAG", "EUR", 0, "1,3 Verfahrensgebühr")
                .Number(kvi::kSpalteSatzZaehler, 1.3),
            Row("aINDI", 0, "BETRAG", "EUR", 0, "1,2 Terminsgebühr")
                .Number(kvi::kSpalteSatzZaehler, 1.2),
            FlatRate(0), Amount("aCOPY", "Dokumentenpauschale", 32.50),
            Amount("aGERI", "Gerichtskosten", 483), SubTotalAndVat(0, "19,00", 0),
            EndSumRows("Endsumme", 0)),
       3,
       {{2, 434.20}, {3, 400.80}, {4, 20}, {9, 168.63}, {11, 1539.13}}},
      // The fee proposal of a 2021 instance (1,3 of 5.000: 434,20, not the 391,30 of the 2004
      // table) taken into the sheet with the postage flat rate of Nr. 7002 VV: sub-total 454,20
      // (not 411,30), VAT 19 % = 86,298 -> 86,30 (not 78,15), end sum 540,50.
      {"fee proposal of a 2021 instance taken into the sheet",
       rvg,
       Join(Header("A", '4'), Value(5000, 'V'),
            Row("aINDI", 434.20, "BETRAG", "EUR", 0, "1,3 Verfahrensgebühr"), FlatRate(0),
            SubTotalAndVat(0, "19,00", 0), EndSumRows("Endsumme", 0)),
       2,
       {{2, 434.20}, {3, 20}, {5, 454.20}, {6, 86.30}, {8, 540.50}}},
      // The BRAGO knew no highest value: 13/10 of 151.496 (50 Mio) = 196.944,80.
      {"BRAGO on the whole value",
       eur,
       Lines({Header("A"), Value(50000000, 'E'), Fee("Gebühr", 0, "PROZ1", 13, 10, 'E')}),
       1,
       {{2, 196944.80}}},
      // StBGebV table A in EUR: 10/10 of 3000 EUR, the catalogue minimum 25 does not bind.
      {"tax-adviser fee",
       eur,
       Lines({Header("A"), Value(3000, 'E'),
              Fee("Gebühr", 0, "STB10", 10, 10, 'E')
                  .Set(kvi::kSpalteKennung, "aGEBS")
                  .At(98, 'A')
                  .At(104, ' '),
              Fee("Gebühr", 0, "STB11", 1, 10, 'E')
                  .Set(kvi::kSpalteKennung, "aGEBS")
                  .At(98, 'A')
                  .At(104, ' ')}),
       1,
       // Table A at 3.000 EUR: 105 EUR at 1.500, +28 EUR for each of the 3 started 500: 189.
       {{2, 189}, {3, 25}}},
  };
  for (const AmountCase& c : cases) ExpectAmounts(c);
}

// A tax adviser's fee of a day whose table is not held (table B of 01.07.2020) is refused, and
// the pass leaves the sheet as it found it.
TEST(KostenBlattRechnenAnwalt, TaxAdviserFeeOfALaterDayIsRefused) {
  const fee_test::TagDesTests tag(fee_test::kTagDerStBVV2020);
  const Sheet rows = Lines({Header("A"), Value(3000, 'E'),
                            Fee("Gebühr", 0, "STB10", 10, 10, 'E')
                                .Set(kvi::kSpalteKennung, "aGEBS")
                                .At(98, 'B')
                                .At(104, ' ')});
  SheetMask mask;
  EXPECT_THROW(mask.Run(rows, 1, BueroEinstellungen("EUR", "E")), kvi::Verweigert);
  EXPECT_EQ(rows, mask.Rows());
}

// § 15 III RVG with several clients: the fee on the second part is lowered, and what the limit
// leaves for its increase cuts only the increase that follows that very fee.
// § 13 RVG (EUR table): 5000 -> 301, 3000 -> 189, 8000 -> 412.
TEST(KostenBlattRechnenAnwalt, RoomForAnIncreaseServesItsOwnFee) {
  auto sheet = [](bool ownIncrease) {
    Sheet rows = Lines({
        Header("A", '2'),
        Value(5000, 'V'),
        RvgFee("Verfahrensgebühr, § 13 RVG", 0, "3100", 1.3, '2'),                   // 391,30
        Increase("aERHO", "Erhöhung gem. Nr. 1008 VV, § 7 RVG", 0, 1, 0.3, 0, 'V'),  // 90,30
        Value(3000, 'V'),
        // 0,8 x 189 = 151,20; held to 1,3 x 412 - 391,30 = 144,30. Room for its increase:
        // (1,3 + 0,3) x 412 - 90,30 - 391,30 - 144,30 = 33,30.
        RvgFee("Verfahrensgebühr, § 13 RVG", 0, "3101", 0.8, '2'),
    });
    // 1,2 x 189 = 226,80 (not paired with 3100)
    if (!ownIncrease) rows.push_back(RvgFee("Terminsgebühr, § 13 RVG", 0, "3104", 1.2, '2'));
    // 0,3 x 189 = 56,70 per client
    rows.push_back(Increase("aERHO", "Erhöhung gem. Nr. 1008 VV, § 7 RVG", 0, 1, 0.3, 0, 'V'));
    return rows;
  };
  SheetMask mask;
  Settings rvg = BueroEinstellungen("EUR", "V");
  ASSERT_EQ(0, mask.Run(sheet(true), 1, rvg));
  kvi::KostenBlattZeile row;
  kvi::ZeileLesen(mask.List(), 5, row);
  EXPECT_EQ(144.30, row.Betrag());
  EXPECT_EQ("Verfahrensgebühr, §§ 13, 15 III RVG", std::string(row.Feld({0, 35})));
  kvi::ZeileLesen(mask.List(), 6, row);
  EXPECT_EQ(33.30, row.Betrag());
  EXPECT_EQ("Erhöhung gem. Nr. 1008 VV, §§ 7, 15 III RVG", std::string(row.Feld({0, 43})));
  EXPECT_EQ('1', row.Zeichen(99));

  ASSERT_EQ(0, mask.Run(sheet(false), 1, rvg));
  kvi::ZeileLesen(mask.List(), 6, row);
  EXPECT_EQ(226.80, row.Betrag());
  kvi::ZeileLesen(mask.List(), 7, row);
  EXPECT_EQ(56.70, row.Betrag());
  EXPECT_EQ("Erhöhung gem. Nr. 1008 VV, § 7 RVG", std::string(row.Feld({0, 34})));
}

// A position's rows keep their numbers in step with its fee row when § 15 III RVG splits the fee
// row or merges it again: the increase of the fee (Nr. 1008 VV, three clients) is numbered on
// from the fee row, so that deleting the position by a row of it takes the position whole.
// § 13 RVG (EUR table): 5000 -> 301, 3000 -> 189, 8000 -> 412; 0,8 x 189 = 151,20 is held to
// 1,3 x 412 - 391,30 = 144,30 beside 3100, and "§ 13 RVG" at column 37 does not take the longer
// citation: the row is split. Without 3100 nothing limits it: the rows are merged again.
TEST(KostenBlattRechnenAnwalt, RowsOfAPositionFollowItsFeeRow) {
  const Row fee3100 = RvgFee("Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 0, "3100", 1.3, '2');
  const Row increase = Increase("aERHO", "Erhöhung gem. Nr. 1008 VV, § 7 RVG", 0, 2, 0.3, 0, 'V');
  struct Case {
    const char* name;
    Sheet sheet;
    std::vector<std::pair<int, char>> rowNumbers;  // index of the row, its number at column 80
  };
  const std::vector<Case> cases = {
      {"split",
       Lines({Header("Klage", '2'), Value(5000, 'V'), fee3100, Value(3000, 'V'),
              RvgFee("Verfahrensgebühr Nr. 3101 VV (Teil), § 13 RVG", 0, "3101", 0.8, '2'),
              Row(increase).At(80, '1'), Amount("aPOST", "Porto", 10)}),
       {{4, '0'}, {5, '1'}, {6, '2'}, {7, '0'}}},
      {"merged",
       Lines({Header("Klage", '2'), Value(3000, 'V'),
              RvgFee("Verfahrensgebühr Nr. 3101 VV (Teil),", 0, "3101", 0.8, '2')
                  .Set({50, 16}, "")
                  .Set(kvi::kSpalteKennung, "AGEBU"),
              RvgFee("§§ 13, 15 III RVG", 144.30, "3101", 0.8, '2').At(80, '1').At(99, '1'),
              Row(increase).At(80, '2'), Amount("aPOST", "Porto", 10)}),
       {{2, '0'}, {3, '1'}, {4, '0'}}},
  };
  for (const Case& c : cases) {
    SheetMask mask;
    ASSERT_EQ(0, mask.Run(c.sheet, 1, BueroEinstellungen("EUR", "V"))) << c.name;
    for (const auto& [index, nummer] : c.rowNumbers) {
      kvi::KostenBlattZeile row;
      ASSERT_TRUE(kvi::ZeileLesen(mask.List(), index, row)) << c.name;
      EXPECT_EQ(nummer, row.ZeilenNummer()) << c.name << ", row " << index;
    }
  }
}

// The kind of the value row in use reaches the caller's text; a blank kind of a value row is
// taken from it.
TEST(KostenBlattRechnenAnwalt, KindOfTheValueInUse) {
  SheetMask mask;
  std::string art;
  ASSERT_EQ(0, mask.Run(Lines({Header("A"), Value(3000, ' '), Value(3000, 'R'),
                               Fee("Gebühr", 0, "PROZ1", 10, 10, 'E')}),
                        1, BueroEinstellungen("EUR", "E"), &art));
  EXPECT_EQ("R", art);
  EXPECT_EQ('E', mask.Rows()[1][104]);
  // § 49 RVG (legal aid, EUR table): 3000 -> 189.
  EXPECT_EQ('R', mask.Rows()[3][104]);
  EXPECT_EQ(kvi::ZahlFuerSpalte(189, 12), mask.Rows()[3].substr(50, 12));
}

// A share factor below 1 marks the value rows without a marker: rounded to one decimal and
// written in percent at column 105.
TEST(KostenBlattRechnenAnwalt, ShareFactorWrittenOnTheValueRow) {
  SheetMask mask;
  Settings s = BueroEinstellungen("EUR", "E");
  s.anteilsfaktor = 0.87;
  ASSERT_EQ(
      0, mask.Run(Lines({Header("A"), Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 10, 10, 'E')}), 1,
                  s));
  EXPECT_EQ("90,00", mask.Rows()[1].substr(105, 5));
  // 0,9 x 189 = 170,10
  EXPECT_EQ(kvi::ZahlFuerSpalte(170.10, 12), mask.Rows()[2].substr(50, 12));
}

// A fee code missing from the catalogue ends the call: the rows before it are rewritten, the
// row and those after it are not.
TEST(KostenBlattRechnenAnwalt, MissingCatalogueEntryStopsThePass) {
  SheetMask mask;
  const Sheet rows = Lines({Header("A"), Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 10, 10, 'E'),
                            Fee("Gebühr", 0, "NOPE1", 10, 10, 'E'), SubTotal(0)});
  EXPECT_EQ(-1000, mask.Run(rows, 1, BueroEinstellungen("EUR", "E")));
  EXPECT_EQ(kvi::ZahlFuerSpalte(189, 12), mask.Rows()[2].substr(50, 12));
  EXPECT_EQ(rows[3], mask.Rows()[3]);
  EXPECT_EQ(rows[4], mask.Rows()[4]);
  EXPECT_EQ(std::vector<int>{14237}, kvi::Journal::Instance().MessageNumbers());
}

// A BRAGO rate without denominator is no rate: message 21002, the call ends.
TEST(KostenBlattRechnenAnwalt, RateWithoutDenominator) {
  SheetMask mask;
  const Sheet rows =
      Lines({Header("A"), Value(3000, 'E'),
             Fee("Gebühr", 0, "PROZ1", 10, 10, 'E').Set(kvi::kSpalteSatzNenner, "")});
  EXPECT_EQ(-1000, mask.Run(rows, 1, BueroEinstellungen("EUR", "E")));
  EXPECT_EQ(rows[2], mask.Rows()[2]);
  EXPECT_EQ(std::vector<int>{21002}, kvi::Journal::Instance().MessageNumbers());
}

// A sub-total whose row above is a sub-total too (no underline between) gets no line over the
// amount of that row: both show the running total (the first showed "----------------"). An end
// sum without its underline rows draws none into the rows around it: the next instance's header
// stays as it is (it got "================" at columns 50-65).
TEST(KostenBlattRechnenAnwalt, NoUnderlineOverAnAmount) {
  SheetMask mask;
  const Sheet rows = Lines({Header("A"), Amount("aPOST", "Porto", 10), BlankLine("ZWISU", "0"),
                            SubTotal(0), SubTotal(0)});
  ASSERT_EQ(0, mask.Run(rows, 1, BueroEinstellungen("EUR", "E")));
  EXPECT_EQ(std::string(16, '-'), mask.Rows()[2].substr(50, 16));
  EXPECT_EQ(kvi::ZahlFuerSpalte(10, 12), mask.Rows()[3].substr(50, 12));
  EXPECT_EQ(kvi::ZahlFuerSpalte(10, 12), mask.Rows()[4].substr(50, 12));

  SheetMask zwei;
  const Sheet ohneStriche =
      Lines({Header("A"), Amount("aPOST", "Porto", 10), Row("_TEXT", 0, "LEER", "EUR", 0, "Text"),
             EndSum("Endsumme", 0), Header("B"), Amount("aPOST", "Porto", 20)});
  ASSERT_EQ(0, zwei.Run(ohneStriche, 1, BueroEinstellungen("EUR", "E")));
  EXPECT_EQ(kvi::ZahlFuerSpalte(10, 12), zwei.Rows()[3].substr(50, 12));
  EXPECT_EQ(ohneStriche[2], zwei.Rows()[2]) << "the text row above the end sum";
  EXPECT_EQ(ohneStriche[4], zwei.Rows()[4]) << "the next instance's header";
}

// The rows are written back only where they change: a selected row keeps its selection unless
// the recalculation rewrote it.
TEST(KostenBlattRechnenAnwalt, SelectionStaysOnUnchangedRows) {
  const Sheet rows = Lines({Header("A"), Value(3000, 'E'), Fee("Gebühr", 0, "PROZ1", 10, 10, 'E'),
                            Amount("aPOST", "Porto", 10), BlankLine("ZWISU", "0"), SubTotal(0)});
  struct Case {
    int selected;
    int after;
  };
  // The fee row and the sub-total change; the value row and the expense stay.
  const std::vector<Case> cases = {{1, 1}, {2, -1}, {3, 3}, {5, -1}};
  for (const Case& c : cases) {
    SheetMask mask;
    fee_test::Fill(mask.List(), rows);
    mask.List().SetSelIndex(c.selected);
    TFELDINFO info{};
    info.control = &mask.List();
    char mit[] = "0", ohne[] = "0", art[] = "E", waehrung[] = "EUR";
    ASSERT_EQ(0, KostenBlattRechnenAnwalt(
                     {mask.Mask(), &info, 0, 20, 20, 1, 1.0, mit, art, ohne, waehrung}));
    EXPECT_EQ(c.after, mask.List().GetSelIndex()) << c.selected;
    EXPECT_EQ(kvi::ZahlFuerSpalte(199, 12), mask.Rows()[5].substr(50, 12)) << c.selected;
  }
}

// The version of 01.06.2025 (catalogue version 5) prices with the tables of 2025, beside the
// version of 2021 on the same sheet: § 13 RVG at 5.000 EUR 334,00 (2021) and 354,50 (2025);
// 1,3 x 354,50 = 460,85 and 1,2 x 354,50 = 425,40 (2021: 434,20 and 400,80). § 22 II RVG: 30 Mio
// -> 3.752 + 590 x 175 = 107.002; 1,3 x = 139.102,60. A typed rate of a 2025 instance is priced by
// the instance's version. Legal aid (kind W) up to 4.000 EUR: the § 13 table of 2025 (4.000 ->
// 295, 1,3 x = 383,50; 300 -> 51,50, 0,3 x = 15,45 above the minimum of 15,00).
TEST(KostenBlattRechnenAnwalt, TheVersionOf2025) {
  const Settings rvg = BueroEinstellungen("EUR", "V");
  const std::vector<AmountCase> cases = {
      {"5.000 on version 4",
       rvg,
       Lines({Header("A", '4'), Value(5000, 'V'), RvgFee("Gebühr", 0, "3100", 1.3, '4'),
              RvgFee("Gebühr", 0, "3104", 1.2, '4')}),
       1,
       {{2, 434.20}, {3, 400.80}}},
      {"5.000 on version 5",
       rvg,
       Lines({Header("A", '5'), Value(5000, 'V'), RvgFee("Gebühr", 0, "3100", 1.3, '5'),
              RvgFee("Gebühr", 0, "3104", 1.2, '5'),
              Row("aINDI", 0, "BETRAG", "EUR", 0, "1,3 Verfahrensgebühr")
                  .Number(kvi::kSpalteSatzZaehler, 1.3)}),
       1,
       {{2, 460.85}, {3, 425.40}, {4, 460.85}}},
      {"version 5 on at most 30 Mio",
       rvg,
       Lines({Header("A", '5'), Value(50000000, 'V'), RvgFee("Gebühr", 0, "3100", 1.3, '5')}),
       1,
       {{2, 139102.60}}},
      {"legal aid of version 5 up to 4.000",
       rvg,
       Lines({Header("A", '5'), Value(4000, 'W'), RvgFee("Gebühr", 0, "3100", 1.3, '5', 'W'),
              Value(300, 'W'), RvgFee("Gebühr", 0, "3309", 0.3, '5', 'W')}),
       1,
       {{2, 383.50}, {4, 15.45}}},
  };
  for (const AmountCase& c : cases) ExpectAmounts(c);

  // Legal aid of version 5 above 4.000 EUR: the reduced table of § 49 RVG of 2025 is not held.
  // The pass is refused with the refusal that names it (the step's guard shows it), and the
  // sheet is put back as it stood.
  SheetMask mask;
  const Sheet rows = Lines({Header("A", '5'), Value(5000, 'W'),
                            RvgFee("Gebühr", 111, "3100", 1.3, '5', 'W'), SubTotal(0)});
  try {
    mask.Run(rows, 1, rvg);
    ADD_FAILURE() << "priced without the table";
  } catch (const kvi::Verweigert& v) {
    EXPECT_EQ(v.Fehler().Text(),
              "Die Tabelle des § 49 RVG in der Fassung ab 01.06.2025 ist für Gegenstandswerte "
              "über 4.000,00 EUR nicht hinterlegt (Gegenstandswert 5.000,00 EUR); bitte die "
              "Gebühr von Hand eintragen. Es wurde nichts geändert.");
  }
  EXPECT_EQ(rows, mask.Rows());
}

}  // namespace
