// The totals of a recalculated instance: flat rates, shares, VAT, end-sum labels, the share rows
// behind the last end sum, the grand total and the VAT rate of an instance.
#include "feecalc32/sheet/cost_sheet_totals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "feecalc32/testing/cost_sheet_support.h"
#include "sheetcore/sheet_line/line_class.h"

namespace {

using namespace sheet_test;

// A share row: numerator at 86, denominator at 94, the share as built at 105.
Row Share(const char* code, int numerator, int denominator, double stored = 0) {
  Row row(code, 0, "BETRAG", "EUR", 0, "Ihr Gebührenanteil beträgt");
  row.Set(kvi::kSpalteAnteilZaehler, kvi::ZahlFuerSpalte(numerator, 8, 0))
      .Set(kvi::kSpalteAnteilNenner, kvi::ZahlFuerSpalte(denominator, 6, 0));
  if (stored) row.Number(kvi::kSpalteAnteilBetrag, stored);
  return row;
}

// A time fee: an amount as entered that counts as a fee.
Row Time(double amount) {
  return Amount("aZEIT", "Zeitgebühr", amount);
}

// A flat fee with its own VAT.
Row OwnVatFlatFee(const char* code, double amount, double vat) {
  return Amount(code, "Pauschale", amount).At(96, '1').Number(kvi::kSpaltePauschaleMwst, vat);
}

// The rows that close an instance, as they stand before the recalculation: sub-total, VAT at
// 16 %, end sum.
std::vector<Row> Closing() {
  std::vector<Row> rows = SubTotalAndVat(0, "16,00", 0, "EUR", false);
  for (const Row& row : EndSumRows("Endsumme A", 0, 'd', "EUR", false)) rows.push_back(row);
  return rows;
}

std::string AmountText(double amount) {
  return kvi::ZahlFuerSpalte(amount, 12);
}

struct TotalsCase {
  const char* name;
  Settings settings;
  Sheet rows;
  std::vector<std::pair<int, double>> amounts;  // row index, amount at columns 50-61
};

void Check(const std::vector<TotalsCase>& cases) {
  for (const TotalsCase& c : cases) {
    SheetMask mask;
    EXPECT_EQ(0, mask.Run(c.rows, 1, c.settings)) << c.name;
    for (const auto& [row, amount] : c.amounts) {
      ASSERT_LT(static_cast<std::size_t>(row), mask.Rows().size()) << c.name;
      EXPECT_EQ(AmountText(amount), mask.Rows()[row].substr(50, 12)) << c.name << ": row " << row;
    }
  }
}

Settings Flat(double percent, double highest) {
  Settings s;
  s.pauschaleProzent = percent;
  s.hoechstbetrag = highest;
  return s;
}

TEST(Pauschale, BaseAndHighestAmount) {
  Settings ohneFaktor = Flat(20, 100);
  ohneFaktor.anteilsfaktor = 0.9;
  ohneFaktor.ohneFaktor = "1";
  Settings beide = ohneFaktor;
  beide.mitFaktor = "1";
  Check({
      // 15 % of 200,00 = 30,00, held to 20,00
      {"held to the highest amount",
       Flat(15, 20),
       Join(Header("A"), Time(200), FlatRate(0)),
       {{2, 20}}},
      // Only flat fees: 15 % of 100,00
      {"flat fees only",
       Flat(15, 20),
       Join(Header("A"), Amount("aPAUS", "P", 100), FlatRate(0)),
       {{2, 15}}},
      // An expense marked "AUSLA" joins the fees: 20 % of 50 + 30
      {"expense in the base",
       Flat(20, 20),
       Join(Header("A"), Time(50), Amount("aPOST", "Porto", 30).Set({81, 5}, "AUSLA"), FlatRate(0)),
       {{3, 16}}},
      // The base before the region's share: 90,00 / 0,9 = 100,00; 20 % = 20,00; with the flat
      // rate also multiplied by the share: 18,00.
      {"base before the share factor",
       ohneFaktor,
       Join(Header("A"), Time(90), FlatRate(0)),
       {{2, 20}}},
      {"base before and flat rate with the share factor",
       beide,
       Join(Header("A"), Time(90), FlatRate(0)),
       {{2, 18}}},
      // Second kind: fees and flat fees, 20 % of 100 + 50
      {"flat rate of the second kind",
       Flat(20, 100),
       Join(Header("A"), Time(100), Amount("aPAUS", "P", 50),
            Row("aAUSS", 0, "BETRAG", "EUR", 0, "Auslagen § 16 StBGebV")),
       {{3, 30}}},
      // Two flat rates in one instance: each 20 % of the fees, never of the earlier flat rate.
      {"two flat rates",
       Flat(20, 100),
       Join(Header("A"), Time(100), FlatRate(0), FlatRate(0)),
       {{2, 20}, {3, 20}}},
  });
}  // namespace

TEST(Anteile, ShareOfTheNetSum) {
  Check({
      // 50 % of 1000,00; of -1000,00 (500 - 1500); of 1500,00 (-500 + 2000)
      {"percentage shares keep the sign of their base",
       {},
       Join(Header("A"), Time(1000), Share("oPROZ", 5000, 100), Amount("sAUSL", "Abzug", -1500),
            Share("oPROZ", 5000, 100), Time(2000), Share("oPROZ", 5000, 100)),
       {{2, 500}, {4, -500}, {6, 750}}},
      // A third of 1000,00 = 333,33; the net sum stays, the running sum becomes the share.
      {"fraction",
       {},
       Join(Header("A"), Time(1000), Share("oQUOT", 1, 3), Share("oQUOT", 1, 3),
            BlankLine("ZWISU", "0"), SubTotal(0)),
       {{2, 333.33}, {3, 333.33}, {5, 333.33}}},
  });
  // Court costs, interest and a payment above the share are no fees it divides: they count
  // whole beside it. Half of 1000,00 = 500,00; sub-total 500 + 300 + 20 - 500 = 320,00; 16 % VAT
  // of the share alone, 80,00; end sum 400,00 (the share alone made 500,00 and 580,00).
  const Sheet aussen = Join(Header("A"), Time(1000), Amount("aGERI", "Gerichtskosten", 300),
                            Amount("aZINS", "Zinsen", 20), Amount("sZAHL", "Zahlung", -500));
  Check({
      {"amounts outside the net sum above a fraction",
       {},
       Join(aussen, Share("oQUOT", 1, 2), Closing()),
       {{5, 500}, {7, 320}, {8, 80}, {10, 400}}},
      {"amounts outside the net sum above a percentage",
       {},
       Join(aussen, Share("oPROZ", 5000, 100), Closing()),
       {{5, 500}, {7, 320}, {8, 80}, {10, 400}}},
      // An advance invoice deducted net is divided with the fees: half of 1000,00 - 500,00 is
      // 250,00, VAT 40,00, end sum 290,00 (the share took the fees whole, 500,00, and the
      // deduction dropped out: 580,00).
      {"a deducted advance invoice above the share",
       {},
       Join(Header("A"), Time(1000), Amount("sRECH", "Vorschussrechnung", -500),
            Share("oQUOT", 1, 2), Closing()),
       {{3, 250}, {5, 250}, {6, 40}, {8, 290}}},
  });
}

TEST(Mwst, RateOfTheInstanceOnTheRunningTotal) {
  Check({
      // 16 % of 1000,00 = 160,00; end sum 1160,00
      {"VAT and end sum",
       {},
       Join(Header("A"), Time(1000), Closing()),
       {{3, 1000}, {4, 160}, {6, 1160}}},
      // A flat fee with its own VAT of 19,00 stays out of the base: 16 % of 1000 = 160 + 19
      {"own VAT, added",
       {},
       Join(Header("A"), Time(1000), OwnVatFlatFee("aPAUS", 100, 19), Closing()),
       {{4, 1100}, {5, 179}, {7, 1279}}},
      // Credited the same way once: 16 % of 1000 = 160 - 19; end sum 900 + 141
      {"own VAT, credited",
       {},
       Join(Header("A"), Time(1000), OwnVatFlatFee("sPAUS", -100, 19), Closing()),
       {{4, 900}, {5, 141}, {7, 1041}}},
      // On a negative total the VAT is negative: 16 % of -200,00
      {"negative total",
       {},
       Join(Header("A"), Amount("sAUSL", "Abzug", -200), Closing()),
       {{4, -32}, {6, -232}}},
      // Court costs, interest and a payment received above the sub-total stay out of the VAT
      // base: 16 % of the 1000,00 of fees alone; end sum 1000 + 300 + 20 - 500 + 160.
      {"court costs, interest and a payment above the sub-total",
       {},
       Join(Header("A"), Time(1000), Amount("aGERI", "Gerichtskosten", 300),
            Amount("aZINS", "Zinsen", 20), Amount("sZAHL", "Zahlung", -500), Closing()),
       {{6, 820}, {7, 160}, {9, 980}}},
  });
}

// VAT is never taxed again: a further VAT row of an instance takes the VAT of the whole base
// above it less the VAT rows above it, so that all of them together are the VAT of the base once.
TEST(Mwst, NeverOnVat) {
  const auto vat = [] { return SubTotalAndVat(0, "16,00", 0, "EUR", false); };
  const auto end = [] { return EndSumRows("Endsumme A", 0, 'd', "EUR", false); };
  Check({
      // 100,00, VAT 16,00, 100,00: the second VAT row 16,00 (not 34,56 of 216,00); end sum
      // 232,00 (not 250,56).
      {"two VAT rows",
       {},
       Join(Header("A"), Time(100), vat(), Time(100), vat(), end()),
       {{4, 16}, {8, 16}, {10, 232}}},
      // 16 % of 33,33 = 5,33; of 66,66 = 10,67, less 5,33 = 5,34; of 99,99 = 16,00, less 10,67
      // = 5,33: together the 16,00 of the whole 99,99.
      {"three VAT rows",
       {},
       Join(Header("A"), Time(33.33), vat(), Time(33.33), vat(), Time(33.33), vat(), end()),
       {{4, 5.33}, {8, 5.34}, {12, 5.33}, {14, 115.99}}},
      // Court costs between bear none: 16 % of 200,00 = 32,00 less 16,00.
      {"court costs between",
       {},
       Join(Header("A"), Time(100), vat(), Amount("aGERI", "Gerichtskosten", 30), Time(100), vat(),
            end()),
       {{4, 16}, {9, 16}, {11, 262}}},
      // A flat fee with its own VAT of 19,00 between: 16 % of 200,00 + 19,00, less the 16,00
      // above: 35,00.
      {"own VAT between",
       {},
       Join(Header("A"), Time(100), vat(), OwnVatFlatFee("aPAUS", 100, 19), Time(100), vat(),
            end()),
       {{4, 16}, {9, 35}, {11, 351}}},
  });
}

// Each VAT row is taxed at the rate its text states. One at another rate than the VAT row above
// it (a rate change) takes the rows below that row, which took the rows above it; a further one
// at the new rate shares the base since the change.
TEST(Mwst, EachRowAtTheRateItStates) {
  const auto vat = [](const char* rate) { return SubTotalAndVat(0, rate, 0, "EUR", false); };
  const auto end = [] { return EndSumRows("Endsumme A", 0, 'd', "EUR", false); };
  Check({
      // 16 % of 100,00; 7 % of the 100,00 below it (not 16 % of them, nor 7 % of 216,00 less
      // 16,00); end sum 223,00.
      {"rate change",
       {},
       Join(Header("A"), Time(100), vat("16,00"), Time(100), vat("7,00"), end()),
       {{4, 16}, {8, 7}, {10, 223}}},
      // 7 % of 33,33 = 2,33; a further row at 7 %: of 66,66 = 4,67 less 2,33 = 2,34.
      {"a further row at the new rate",
       {},
       Join(Header("A"), Time(100), vat("16,00"), Time(33.33), vat("7,00"), Time(33.33),
            vat("7,00"), end()),
       {{4, 16}, {8, 2.33}, {12, 2.34}, {14, 187.33}}},
  });
}

// A taxable disbursement ("aSTPG") holds the VAT it states at columns 87-96: its net is taxed
// at the rate of the sheet and its stated VAT counted once, in its gross amount (the line format:
// "taxable disbursement; VAT contained in it"). Fees of 1000,00 and a disbursement of 116,00
// that states 16,00, at 16 %.
TEST(Mwst, ATaxableDisbursementHoldsItsStatedVat) {
  const auto stpg = [](double betrag, const char* mwst) {
    return Amount("aSTPG", "Grundbuchauszug", betrag)
        .Set(kvi::kSpalteMarke, "STPFL")
        .Set(kvi::kSpalteStpflMwst, mwst);
  };
  Check({
      // 16 % of 1000,00 + 100,00 = 176,00, less the 16,00 in the gross amount: 160,00 (not
      // 178,56 of 1116,00); end sum 1276,00 = 1100,00 x 1,16 (not 1294,56).
      {"stated VAT",
       {},
       Join(Header("A"), Time(1000), stpg(116, "     16,00"), Closing()),
       {{4, 1116}, {5, 160}, {7, 1276}}},
      // A share of 1/2 of the net sum 1116,00: 558,00, of which 8,00 is stated VAT; 16 % of
      // 550,00 = 88,00 less 8,00 = 80,00 (not 89,28); end sum 638,00 = 550,00 x 1,16.
      {"stated VAT under a share",
       {},
       Join(Header("A"), Time(1000), stpg(116, "     16,00"), Share("oQUOT", 1, 2), Closing()),
       {{3, 558}, {5, 558}, {6, 80}, {8, 638}}},
      // Without a stated VAT (blank, or a text that is no number) the amount is net: 16 % of
      // 1100,00 = 176,00.
      {"no stated VAT",
       {},
       Join(Header("A"), Time(1000), stpg(100, "12/345/679"), Closing()),
       {{5, 176}, {7, 1276}}},
  });
}

// The end-sum label follows the sign of the total and keeps the instance name behind it.
TEST(Endsumme, LabelBySignAndLanguage) {
  struct Case {
    const char* name;
    double amount;
    const char* header;  // the instance name
    const char* before;
    char language;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"German, turns negative", -50, "Klage", "Endsumme Klage", 'd', "Ihr Guthaben Klage"},
      {"German, turns positive", 50, "Klage", "Ihr Guthaben Klage", 'd', "Endsumme Klage"},
      {"German, stays", 50, "Klage", "Endsumme Klage", 'd', "Endsumme Klage"},
      {"English, turns negative", -50, "Appeal", "Total Appeal", 'e', "Your Credit Appeal"},
      {"English, turns positive", 50, "Appeal", "Your Credit Appeal", 'e', "Total Appeal"},
      // A sheet stored with the name directly behind "Total" gets the blank.
      {"English, stored without the blank", 50, "Appeal", "TotalAppeal", 'e', "Total Appeal"},
  };
  for (const Case& c : cases) {
    SheetMask mask;
    const Sheet rows =
        Join(Header(c.header), Amount("aPOST", "Porto", c.amount), BlankLine("ENDSU", "0"),
             EndSum(c.before, 0, c.language), BlankLine("ENDSU", "2"));
    ASSERT_EQ(0, mask.Run(rows, 1)) << c.name;
    const std::string text = mask.Rows()[3].substr(0, 50);
    EXPECT_EQ(std::string(c.after) + std::string(50 - std::strlen(c.after), ' '), text) << c.name;
    EXPECT_EQ(AmountText(c.amount), mask.Rows()[3].substr(50, 12)) << c.name;
    EXPECT_EQ(std::string(16, '-'), mask.Rows()[2].substr(50, 16)) << c.name;
    EXPECT_EQ(std::string(16, '='), mask.Rows()[4].substr(50, 16)) << c.name;
  }
}

// The grand total is the sum of the end sums; an instance without end sum adds its running
// total, flat fees and credited fees counted as they stand.
TEST(Gesamtsumme, SumOfTheEndSums) {
  SheetMask mask;
  Sheet rows = Join(Header("A"), Time(100), BlankLine("ENDSU", "0"), EndSum("Endsumme A", 100),
                    BlankLine("ENDSU", "2"), Header("B"), Time(50), Amount("aPAUS", "P", 30),
                    Fee("abzgl.", -20, "PROZ1", 5, 10, 'E').Set(kvi::kSpalteKennung, "sGEBU"),
                    BlankLine("GESAM", "0"), GrandTotal(0), BlankLine("GESAM", "2"));
  // Without a value row the credited fee is priced 0: 100 + 50 + 30 + 0.
  ASSERT_EQ(0, mask.Run(rows, 6));
  EXPECT_EQ(AmountText(180), mask.Rows()[10].substr(50, 12));
  // The pass ends at the last row: no row is added behind it.
  EXPECT_EQ(rows.size(), mask.Rows().size());

  // With its end sum, the grand total of two instances: 100 + 80.
  rows = Join(Header("A"), Time(100), BlankLine("ENDSU", "0"), EndSum("Endsumme A", 100),
              BlankLine("ENDSU", "2"), Header("B"), Time(50), Amount("aPAUS", "P", 30),
              BlankLine("ENDSU", "0"), EndSum("Endsumme", 0), BlankLine("ENDSU", "2"),
              BlankLine("GESAM", "0"), GrandTotal(0), BlankLine("GESAM", "2"));
  ASSERT_EQ(0, mask.Run(rows, 6));
  EXPECT_EQ(AmountText(180), mask.Rows()[12].substr(50, 12));
  EXPECT_EQ("Endsumme B", mask.Rows()[9].substr(0, 10));
  // The other instance's end sum stays as it was.
  EXPECT_EQ(rows[3], mask.Rows()[3]);

  // The first instance recalculated: the second, without end sum above the grand total, adds its
  // running total, 100 + 50 (it was left out: 100).
  rows = Join(Header("A"), Time(100), BlankLine("ENDSU", "0"), EndSum("Endsumme A", 100),
              BlankLine("ENDSU", "2"), Header("B"), Time(50), BlankLine("GESAM", "0"),
              GrandTotal(0), BlankLine("GESAM", "2"));
  ASSERT_EQ(0, mask.Run(rows, 1));
  EXPECT_EQ(AmountText(150), mask.Rows()[8].substr(50, 12));

  // Changed at the grand total behind the end sum of the only instance: that end sum once (not
  // once more as the running total of an instance without end sum).
  rows = Join(Header("A"), Time(100), BlankLine("ENDSU", "0"), EndSum("Endsumme A", 100),
              BlankLine("ENDSU", "2"), BlankLine("GESAM", "0"), GrandTotal(0),
              BlankLine("GESAM", "2"));
  ASSERT_EQ(0, mask.Run(rows, 5));
  EXPECT_EQ(AmountText(100), mask.Rows()[6].substr(50, 12));

  // A sheet without instance header gets no grand total.
  rows = Join(Time(100), BlankLine("ENDSU", "0"), EndSum("Endsumme", 0), BlankLine("ENDSU", "2"),
              BlankLine("GESAM", "0"), GrandTotal(7), BlankLine("GESAM", "2"));
  ASSERT_EQ(0, mask.Run(rows, 0));
  EXPECT_EQ(AmountText(100), mask.Rows()[2].substr(50, 12));
  EXPECT_EQ(AmountText(7), mask.Rows()[5].substr(50, 12));
}

// Share rows behind the last end sum take the net sum of the instance, plus the amounts outside
// the fee base and the payments, also those above the instance.
TEST(Gesamtsumme, SharesBehindTheLastEndSum) {
  SheetMask mask;
  const Sheet rows = Join(Amount("aGERI", "Gerichtskosten", 20),  // 0: above the instance
                          Amount("sZAHL", "Zahlung", -100),       // 1
                          Header("A"),                            // 2
                          Time(1000),                             // 3
                          Amount("aGERI", "Gerichtskosten", 50),  // 4
                          Share("oPROZ", 5000, 100),              // 5: inside the instance
                          BlankLine("ENDSU", "0"),                // 6
                          EndSum("Endsumme A", 0),                // 7
                          BlankLine("ENDSU", "2"),                // 8
                          Share("oPROZ", 5000, 100),              // 9
                          Share("oQUOT", 1, 4, 123.45),           // 10
                          Share("oPROZ", 5000, 100));             // 11
  ASSERT_EQ(0, mask.Run(rows, 3));
  // In the instance: 50 % of 1000 = 500; the end sum 550 with the court costs above the share.
  EXPECT_EQ(AmountText(500), mask.Rows()[5].substr(50, 12));
  EXPECT_EQ(AmountText(550), mask.Rows()[7].substr(50, 12));
  // Behind it, with the amounts outside the fee base 50 + 20 and the payment -100:
  // 50 % of 500 = 250 -> 220; the stored share 123,45 -> 93,45; 50 % of 123,45 = 61,73 -> 31,73
  EXPECT_EQ(AmountText(220), mask.Rows()[9].substr(50, 12));
  EXPECT_EQ(AmountText(93.45), mask.Rows()[10].substr(50, 12));
  EXPECT_EQ(AmountText(31.73), mask.Rows()[11].substr(50, 12));
}

TEST(MwstSatzLesen, FirstVatRowOfTheRange) {
  TListBox list;
  fee_test::Fill(list, Lines({Header("A"), Time(10), Vat("16,00", 0), Vat("7,00 ", 0)}));
  struct Case {
    int from, to;
    double rate;
  };
  const std::vector<Case> cases = {
      {0, 4, 16},  // the first VAT row, the second is not read
      {0, 2, 0},   // the range ends before it
      {3, 4, 7},   //
      {0, 0, 0},   // empty range
      {3, 9, 7},   // beyond the list
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.rate, MwstSatzLesen(nullptr, &list, c.from, c.to)) << c.from << "-" << c.to;
}

// Recalculating an earlier instance leaves the share rows inside a later one as they are; only
// the share rows behind the last end sum follow it.
TEST(Gesamtsumme, SharesOfALaterInstanceStay) {
  SheetMask mask;
  const Sheet rows = Join(Header("A"),                  // 0
                          Time(1000),                   // 1
                          EndSumRows("Endsumme A", 0),  // 2-4
                          Header("B"),                  // 5
                          Time(400),                    // 6
                          Share("oPROZ", 5000, 100),    // 7: inside instance B, 200,00
                          EndSumRows("Endsumme B", 0),  // 8-10
                          Share("oPROZ", 2500, 100),    // 11
                          Share("oPROZ", 5000, 100),    // 12
                          Share("oPROZ", 5000, 100));   // 13
  ASSERT_EQ(0, mask.Run(rows, 1));
  EXPECT_EQ(AmountText(1000), mask.Rows()[3].substr(50, 12));
  EXPECT_EQ(rows[7], mask.Rows()[7]);
  // 25 % of 1000 = 250; 50 % of that = 125; 50 % of that = 62,50
  EXPECT_EQ(AmountText(250), mask.Rows()[11].substr(50, 12));
  EXPECT_EQ(AmountText(125), mask.Rows()[12].substr(50, 12));
  EXPECT_EQ(AmountText(62.50), mask.Rows()[13].substr(50, 12));
}

// Every line code through the one vocabulary of line classes and through the roles that the
// recalculation gives the classes in its running sums.
TEST(RolleImLauf, JedeKennungMitKlasseUndRolle) {
  struct Fall {
    kvi::ZeilenKennung code;
    kvi::Zeilenklasse klasse;
    kvi::Laufrolle rolle;
  };
  const Fall faelle[] = {
      // Priced by the fee step of the pass, not summed as entered.
      {kvi::kennung::kGebuehr, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Keine},
      {kvi::kennung::kGebuehrListe, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Keine},
      {kvi::kennung::kStbGebuehr, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Keine},
      {kvi::kennung::kErhoehung, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Keine},
      {kvi::kennung::kDifferenz, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Keine},
      {kvi::kennung::kIndividuell, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Keine},
      {kvi::kennung::kStbIndividuell, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Keine},
      {kvi::kennung::kFesteGebuehr, kvi::Zeilenklasse::FesteGebuehr, kvi::Laufrolle::Keine},
      {kvi::kennung::kStbGebuehrListe, kvi::Zeilenklasse::StbGebuehrListe, kvi::Laufrolle::Keine},
      // Credits: the catalogue fee, its increase and difference fee priced, the others as
      // entered; each with the class of the fee it credits.
      {kvi::kennung::kGebuehrAbzug, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Anrechnung},
      {kvi::kennung::kErhoehungAbzug, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Anrechnung},
      {kvi::kennung::kDifferenzAbzug, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Anrechnung},
      {kvi::kennung::kIndividuellAbzug, kvi::Zeilenklasse::Gebuehr, kvi::Laufrolle::Anrechnung},
      {"sZEIT", kvi::Zeilenklasse::Zeitgebuehr, kvi::Laufrolle::Anrechnung},
      {"sTIBI", kvi::Zeilenklasse::Zeitbeleg, kvi::Laufrolle::Anrechnung},
      {"sSPAU", kvi::Zeilenklasse::Pauschale, kvi::Laufrolle::Pauschale},
      {kvi::kennung::kHebeKorrektur, kvi::Zeilenklasse::Hebegebuehr, kvi::Laufrolle::Anrechnung},
      // Amounts as entered.
      {kvi::kennung::kZeit, kvi::Zeilenklasse::Zeitgebuehr, kvi::Laufrolle::Zeitgebuehr},
      {kvi::kennung::kZeitListe, kvi::Zeilenklasse::Zeitgebuehr, kvi::Laufrolle::Zeitgebuehr},
      {kvi::kennung::kZeitBeleg, kvi::Zeilenklasse::Zeitbeleg, kvi::Laufrolle::Zeitbeleg},
      {kvi::kennung::kPauschale, kvi::Zeilenklasse::Pauschale, kvi::Laufrolle::Pauschale},
      {kvi::kennung::kPauschaleAbzug, kvi::Zeilenklasse::Pauschale, kvi::Laufrolle::Pauschale},
      {kvi::kennung::kPauschaleListe, kvi::Zeilenklasse::Pauschale, kvi::Laufrolle::Pauschale},
      {kvi::kennung::kHebegebuehr, kvi::Zeilenklasse::Hebegebuehr, kvi::Laufrolle::Auslage},
      {kvi::kennung::kPost, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kPorto, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kTelefon, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kFahrt, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kReise, kvi::Zeilenklasse::Reise, kvi::Laufrolle::Auslage},
      {kvi::kennung::kVorkosten, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kKopie, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kFoto, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kDatei, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kStpfAusRechnung, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kStpfAuslage, kvi::Zeilenklasse::StpfAuslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kAbwesenheit, kvi::Zeilenklasse::Auslage, kvi::Laufrolle::Auslage},
      {kvi::kennung::kAuslagenAbzug, kvi::Zeilenklasse::AuslagenAbzug, kvi::Laufrolle::Auslage},
      {kvi::kennung::kRechnungAbzug, kvi::Zeilenklasse::RechnungAbzug, kvi::Laufrolle::Auslage},
      {kvi::kennung::kFremdgeld, kvi::Zeilenklasse::Fremdgeld, kvi::Laufrolle::Fremdgeld},
      {kvi::kennung::kGerichtskosten, kvi::Zeilenklasse::Gerichtskosten, kvi::Laufrolle::Fremdgeld},
      {kvi::kennung::kZinsen, kvi::Zeilenklasse::Zinsen, kvi::Laufrolle::Fremdgeld},
      {kvi::kennung::kZahlung, kvi::Zeilenklasse::Zahlung, kvi::Laufrolle::Zahlung},
      {kvi::kennung::kRechnungOffen, kvi::Zeilenklasse::RechnungOffen, kvi::Laufrolle::Zahlung},
      // The VAT increase of an invoice: in the running total only, like a payment, while the
      // sums by kind count it among the other additions (Hauptklasse keeps its class).
      {kvi::kennung::kRechnungMwst, kvi::Zeilenklasse::RechnungMwst, kvi::Laufrolle::Zahlung},
      // Other additions and subtractions, and the rows of the closing steps.
      {kvi::kennung::kAuslageDcAk, kvi::Zeilenklasse::Zugang, kvi::Laufrolle::Keine},
      {kvi::kennung::kAuslagenPauschale, kvi::Zeilenklasse::Zugang, kvi::Laufrolle::Keine},
      {kvi::kennung::kAuslagenPauschale2, kvi::Zeilenklasse::Zugang, kvi::Laufrolle::Keine},
      {kvi::kennung::kProzentGebuehr, kvi::Zeilenklasse::Zugang, kvi::Laufrolle::Keine},
      {kvi::kennung::kAbwesenheitAbzug, kvi::Zeilenklasse::Abgang, kvi::Laufrolle::Keine},
      {kvi::kennung::kZwischensumme, kvi::Zeilenklasse::Zwischensumme, kvi::Laufrolle::Keine},
      {kvi::kennung::kMwst, kvi::Zeilenklasse::Mwst, kvi::Laufrolle::Keine},
      {kvi::kennung::kQuote, kvi::Zeilenklasse::Anteil, kvi::Laufrolle::Keine},
      {kvi::kennung::kProzent, kvi::Zeilenklasse::Anteil, kvi::Laufrolle::Keine},
      {kvi::kennung::kEndsumme, kvi::Zeilenklasse::Endsumme, kvi::Laufrolle::Keine},
      {kvi::kennung::kGesamt, kvi::Zeilenklasse::Gesamt, kvi::Laufrolle::Keine},
      {kvi::kennung::kInstanz, kvi::Zeilenklasse::Ohne, kvi::Laufrolle::Keine},
      {kvi::kennung::kZeitBelegText, kvi::Zeilenklasse::Ohne, kvi::Laufrolle::Keine},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(kvi::KlasseDerKennung(f.code), f.klasse) << f.code;
    EXPECT_EQ(kvi::RolleImLauf(f.code), f.rolle) << f.code;
  }
}

// The classes that the sums by kind, the shares and the totals of the mask take together.
TEST(Hauptklasse, FeinereKlassenFallenInIhreHauptklasse) {
  const std::pair<kvi::Zeilenklasse, kvi::Zeilenklasse> faelle[] = {
      {kvi::Zeilenklasse::Zeitgebuehr, kvi::Zeilenklasse::Gebuehr},
      {kvi::Zeilenklasse::Pauschale, kvi::Zeilenklasse::Gebuehr},
      {kvi::Zeilenklasse::Hebegebuehr, kvi::Zeilenklasse::Gebuehr},
      {kvi::Zeilenklasse::Auslage, kvi::Zeilenklasse::Zugang},
      {kvi::Zeilenklasse::Zahlung, kvi::Zeilenklasse::Abgang},
      {kvi::Zeilenklasse::RechnungMwst, kvi::Zeilenklasse::RechnungMwst},
      {kvi::Zeilenklasse::Reise, kvi::Zeilenklasse::Reise},
  };
  for (const auto& [fein, haupt] : faelle)
    EXPECT_EQ(kvi::Hauptklasse(fein), haupt) << static_cast<int>(fein);
}

}  // namespace
