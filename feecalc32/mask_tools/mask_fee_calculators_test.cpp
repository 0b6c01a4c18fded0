#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"
#include "officecore3/dates.h"
#include "winapi/journal.h"

using namespace kvi;

namespace {

// An office database whose office record keeps its books in `waehrung`.
struct Office : kvi::testing::TestOffice {
  explicit Office(const std::string& waehrung)
      : TestOffice(kvi::testing::OfficeCurrency(waehrung)) {}
};

TEST(KaViKorHebeGebuehrBerechnen, ByOfficeCurrency) {
  struct Case {
    const char* waehrung;
    double betrag;
    double expected;
  };
  const std::vector<Case> cases = {
      {"EUR", 2501, 25.01},  // the table's 25,005 brought to cents
      {"EUR", 10000, 62.50},
      {"DM", 150, 1.50},
      {"DM", 20000, 125.00},
  };
  for (const Case& c : cases) {
    Office office(c.waehrung);
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::Double);
    mask.AddField(2, FieldKind::Double);
    WriteDouble(&mask, 0, 1, c.betrag);
    EXPECT_EQ(0, KaViKorHebeGebuehrBerechnen(&mask, 0, "1,2"));
    EXPECT_DOUBLE_EQ(c.expected, ReadDouble(&mask, 0, 2)) << c.waehrung << " " << c.betrag;
  }
}

TEST(KaViKorUnfHebeGebuehrBerechnen, FeeAndFlatRate) {
  struct Case {
    const char* name;
    const char* waehrung;
    double betrag;
    const char* marke;
    unsigned char pauschale;
    double expected;
  };
  const std::vector<Case> cases = {
      // 1955.83 DM: 19.56 up to 19.60 DM, back to 10.02 EUR.
      {"EUR office priced in DM", "EUR", 1000, "0", 0, 10.02},
      // 19.60 DM + 15 % = 2.94 up to 3.00 DM; each goes back on its own: 10.02 + 1.53 EUR.
      {"EUR office in DM with flat rate", "EUR", 1000, "0", 1, 10.02 + 1.53},
      {"DM office, 20 %", "DM", 20000, "2", 1, 150.00},
      {"DM office, flat rate capped at 40", "DM", 100000, "2", 1, 365.00},
      {"DM office, 15 %", "DM", 20000, "1", 1, 125.00 + 18.80},
      {"EUR office, 20 % capped at 20", "EUR", 10000, "2", 1, 62.50 + 12.50},
      {"EUR office, 15 % to cents", "EUR", 10000, "1", 1, 62.50 + 9.38},
      {"no flat rate", "EUR", 10000, "2", 0, 62.50},
      {"amount 0", "EUR", 0, "2", 1, 0},
      {"negative amount", "DM", -5, "2", 1, 0},
  };
  for (const Case& c : cases) {
    Office office(c.waehrung);
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::Double);
    mask.AddField(2, FieldKind::Text, 1);
    mask.AddField(3, FieldKind::Byte);
    mask.AddField(4, FieldKind::Double);
    WriteDouble(&mask, 0, 1, c.betrag);
    WriteText(&mask, 0, 2, c.marke);
    WriteByte(&mask, 0, 3, c.pauschale);
    WriteDouble(&mask, 0, 4, 99);
    EXPECT_EQ(0, KaViKorUnfHebeGebuehrBerechnen(&mask, 0, "1,2,3,4"));
    EXPECT_NEAR(c.expected, ReadDouble(&mask, 0, 4), 1e-9) << c.name;
  }
}

// The tier by the counts (s = second + third: above the first the maxi letter, else above 3 the
// large letter, else the standard letter), priced on the posting day in the office's currency:
// the standard letter of 2026 is 0,95 EUR (the DM tariff of 1997, 1,10, was written as EUR), a
// DM tariff in an EUR office converted (1,10 DM are 0,56 EUR). A tier or a day whose tariff is
// not held is refused naming both, and the field keeps what it held.
TEST(KaViKorPortoBerechnung, TierAndTariffOfTheDay) {
  struct Case {
    const char* waehrung;
    int tag, monat, jahr;
    long erste, zweite, dritte;
    double expected;  // -1: refused
    const char* box;  // the refusal's box
  };
  const std::vector<Case> cases = {
      {"EUR", 14, 3, 2026, 2, 1, 1, 0.95, nullptr},
      {"EUR", 31, 12, 2024, 2, 1, 1, 0.85, nullptr},
      {"EUR", 1, 7, 2019, 2, 1, 1, 0.80, nullptr},
      {"EUR", 30, 6, 2019, 2, 1, 1, 0.70, nullptr},
      {"EUR", 1, 1, 2002, 2, 1, 1, 0.56, nullptr},
      {"EUR", 1, 9, 1997, 2, 1, 1, 0.56, nullptr},
      {"DM", 1, 9, 1997, 2, 1, 1, 1.10, nullptr},
      {"DM", 31, 8, 1997, 2, 1, 1, 1.00, nullptr},
      {"DM", 1, 9, 1997, 1, 1, 1, 3.00, nullptr},
      {"DM", 1, 9, 1997, 10, 2, 2, 2.20, nullptr},
      {"DM", 31, 8, 1997, 10, 2, 2, 2.00, nullptr},
      {"EUR", 31, 12, 2001, 10, 2, 2, 1.12, nullptr},
      {"EUR", 14, 3, 2026, 10, 2, 2, -1,
       "Box [Fehler] Das Porto eines Großbriefs am 14.03.2026 ist nicht hinterlegt; bitte das "
       "Porto von Hand eintragen. Es wurde nichts geändert. -> OK"},
      {"EUR", 14, 3, 2026, 1, 1, 1, -1,
       "Box [Fehler] Das Porto eines Maxibriefs am 14.03.2026 ist nicht hinterlegt; bitte das "
       "Porto von Hand eintragen. Es wurde nichts geändert. -> OK"},
      {"EUR", 4, 1, 2027, 2, 1, 1, -1,
       "Box [Fehler] Das Porto eines Standardbriefs am 04.01.2027 ist nicht hinterlegt; bitte "
       "das Porto von Hand eintragen. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    using namespace std::chrono;
    SetClock(LocalTime{local_days{year{c.jahr} / c.monat / c.tag} + hours{9}});
    Office office(c.waehrung);
    CKVI_Window mask(office.Db());
    for (int f = 1; f <= 3; ++f) mask.AddField(f, FieldKind::Long);
    mask.AddField(4, FieldKind::Double);
    WriteLong(&mask, 0, 1, c.erste);
    WriteLong(&mask, 0, 2, c.zweite);
    WriteLong(&mask, 0, 3, c.dritte);
    WriteDouble(&mask, 0, 4, 7.77);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, KaViKorPortoBerechnung(&mask, 0, "1,2,3,4"));
    const std::string name = std::string(c.waehrung) + " " + std::to_string(c.tag) + "." +
                             std::to_string(c.monat) + "." + std::to_string(c.jahr) + " " +
                             std::to_string(c.erste);
    if (c.box) {
      EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{c.box}) << name;
      EXPECT_DOUBLE_EQ(7.77, ReadDouble(&mask, 0, 4)) << name;
    } else {
      EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{}) << name;
      EXPECT_DOUBLE_EQ(c.expected, ReadDouble(&mask, 0, 4)) << name;
    }
  }
  ResetClock();
}

// A DM office: 1,00 DM a page up to 50, 0,30 DM beyond (60 pages: 50,00 + 3,00); an EUR office
// 0,50 and 0,15 EUR (60 pages: 25,00 + 1,50 = 26,50, not the DM rates' 53,00). The text cites
// § 27 BRAGO in a DM office and before 01.07.2004, Nr. 7000 VV RVG from then on (it cited the
// BRAGO in every year).
TEST(KaViKorKopierKostenBerechnung, PagesAndText) {
  struct Case {
    const char* waehrung;
    int jahr;
    long seiten;
    double expected;
    const char* gesetz;
  };
  const std::vector<Case> cases = {
      {"DM", 2001, 60, 53.00, "§ 27 BRAGO"},   {"DM", 2001, 51, 50.30, "§ 27 BRAGO"},
      {"DM", 2001, 50, 50.00, "§ 27 BRAGO"},   {"DM", 2001, 1, 1.00, "§ 27 BRAGO"},
      {"DM", 2001, 0, 0, "§ 27 BRAGO"},        {"EUR", 2026, 60, 26.50, "Nr. 7000 VV"},
      {"EUR", 2026, 51, 25.15, "Nr. 7000 VV"}, {"EUR", 2026, 50, 25.00, "Nr. 7000 VV"},
      {"EUR", 2026, 1, 0.50, "Nr. 7000 VV"},   {"EUR", 2026, 0, 0, "Nr. 7000 VV"},
      {"EUR", 2003, 60, 26.50, "§ 27 BRAGO"},
  };
  for (const Case& c : cases) {
    using namespace std::chrono;
    SetClock(LocalTime{local_days{year{c.jahr} / June / 30} + hours{9}});
    Office office(c.waehrung);
    CKVI_Window mask(office.Db());
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Double);
    mask.AddField(4, FieldKind::Text, 60);
    WriteLong(&mask, 0, 2, c.seiten);
    EXPECT_EQ(0, KaViKorKopierKostenBerechnung(&mask, 0, "99,2,3,4"));
    EXPECT_DOUBLE_EQ(c.expected, ReadDouble(&mask, 0, 3)) << c.waehrung << " " << c.seiten;
    EXPECT_EQ(std::to_string(c.seiten) + " Fotokopien gem. " + c.gesetz, ReadText(&mask, 0, 4, 61))
        << c.waehrung << " " << c.jahr;
  }
  ResetClock();
}

// A page count below 0 is refused with a box naming it; neither field is written (the count once
// priced -5 pages at -2,50).
TEST(KaViKorKopierKostenBerechnung, ANegativePageCountIsRefused) {
  Office office("EUR");
  CKVI_Window mask(office.Db());
  mask.AddField(2, FieldKind::Long);
  mask.AddField(3, FieldKind::Double);
  mask.AddField(4, FieldKind::Text, 60);
  WriteLong(&mask, 0, 2, -5);
  WriteDouble(&mask, 0, 3, 7.0);
  Journal::Instance().Clear();
  KaViKorKopierKostenBerechnung(&mask, 0, "99,2,3,4");
  EXPECT_DOUBLE_EQ(7.0, ReadDouble(&mask, 0, 3));
  EXPECT_EQ("", ReadText(&mask, 0, 4, 61));
  const std::vector<std::string> zeilen = Journal::Instance().Lines();
  ASSERT_EQ(1u, zeilen.size());
  EXPECT_NE(std::string::npos, zeilen[0].find("Die Seitenzahl -5")) << zeilen[0];
}

// The fee statement of an accident claim: items 0-25 are the fields 100-125.
struct Unfall {
  const char* name;
  const char* waehrung;
  double wert, satz, mwst;
  long seiten;
  double gerichtSatz;
  const char* code;    // nullptr: the argument string ends at item 12
  const char* region;  // item 13
  const char* flag14;
  const char* flag15;
  long zaehlung[5];  // items 16-20
  // Expected: fee, flat rate, VAT, gross, copies, court fee, total.
  double expected[7];
  double kosten[5];  // items 21-25 (codes '2'-'5'), -1: not written
};

TEST(KaViKorUnfallGebu, FeeStatements) {
  // The costs by page count (items 21-25) are those of the codes '2' to '5' outside DM pricing:
  // emptied under another code and in DM pricing (they stood at -1 before each call), untouched
  // by a call without those items.
  // clang-format off
  const std::vector<Unfall> cases = {
      // 10000 DM: 595 x 7.5/10 = 446.25 up to 446.30; 15 % = 67.00 capped at 40; 60 pages 53.00;
      // VAT 16 % of 539.30 = 86.29; court 235 x 10/10.
      {"DM office, code 0", "DM", 10000, 7.5, 16, 60, 10, "0", "WEST", "0", "0", {0, 0, 0, 0, 0},
       {446.30, 40.00, 86.29, 625.59, 53.00, 235.00, 860.59}, {0, 0, 0, 0, 0}},
      // The same claim in an EUR office still priced in DM: 5112.92 EUR are 10000.00 DM; the
      // DM amounts go back to EUR one by one.
      {"EUR office, code 0", "EUR", 5112.92, 7.5, 16, 60, 10, "0", "WEST", "0", "0", {0, 0, 0, 0, 0},
       {228.19, 20.45, 44.12, 319.86, 27.10, 120.15, 440.01}, {0, 0, 0, 0, 0}},
      // A DM office prices the pages of item 3 under every code, so the costs by page count
      // are emptied under code 4 too (the costs of a call before stood): 595 x 1,0; 20 % of it
      // capped at 40; 19 % of 635,00 = 120,65; court 235 x 1,0.
      {"DM office, code 4", "DM", 10000, 1.0, 19, 0, 1.0, "4", "WEST", "0", "0", {40, 20, 0, 0, 2},
       {595.00, 40.00, 120.65, 755.65, 0, 235.00, 990.65}, {0, 0, 0, 0, 0}},
      // Code 1: 300 EUR, 25 x 10/10 x 0.9 = 22.50; flat rate of the unreduced 25.00: 3.75, at
      // 90 % 3.375 = 3.38; 60 pages at 0.50 / 0.15 = 26.50; VAT 19 % of 52.38 = 9.95.
      {"code 1, OST 9, flat rate of the unreduced fee at 90 %", "EUR", 300, 10, 19, 60, 30, "1",
       "OST 9", "1", "1", {0, 0, 0, 0, 0},
       {22.50, 3.38, 9.95, 62.33, 26.50, 75.00, 137.33}, {0, 0, 0, 0, 0}},
      // Code 3: 303 x 1.3 = 393.90; flat rate 20 % capped at 20; pages 40, 20, 0, 0 and a
      // fifth count of 2: 20.00, (20 - 10) x 0.50 + 10 x 0.15 = 6.50, 0, 0, 3.00 = 29.50;
      // VAT 19 % of 443.40 = 84.25; court 146 x 3.
      {"code 3, page counts", "EUR", 5000, 1.3, 19, 0, 3.0, "3", "WEST", "0", "0", {40, 20, 0, 0, 2},
       {393.90, 20.00, 84.25, 527.65, 29.50, 438.00, 965.65}, {20.00, 6.50, 0, 0, 3.00}},
      // A credit (rate -1.3): -393.90; the flat rate -78.78 stays under its cap; VAT 19 % of
      // -472.68 is -89.8092, rounded away from zero to -89.81 as 472.68 gives 89.81.
      {"code 3, a credit", "EUR", 5000, -1.3, 19, 0, 3.0, "3", "WEST", "0", "0", {0, 0, 0, 0, 0},
       {-393.90, -78.78, -89.81, -562.49, 0, 438.00, -124.49}, {0, 0, 0, 0, 0}},
      // Code 4 with the 2021 tables.
      {"code 4", "EUR", 5000, 1.3, 19, 0, 3.0, "4", "WEST", "0", "0", {40, 20, 0, 0, 2},
       {434.20, 20.00, 91.90, 575.60, 29.50, 483.00, 1058.60}, {20.00, 6.50, 0, 0, 3.00}},
      // Code 5 with the tables of 01.06.2025: 1,3 x 354,50 = 460.85; flat rate 20 % capped at
      // 20; the copies as under code 4, 29.50; VAT 19 % of 510.35 = 96.9665 = 96.97; court
      // 3 x 170,50 = 511.50.
      {"code 5", "EUR", 5000, 1.3, 19, 0, 3.0, "5", "WEST", "0", "0", {40, 20, 0, 0, 2},
       {460.85, 20.00, 96.97, 607.32, 29.50, 511.50, 1118.82}, {20.00, 6.50, 0, 0, 3.00}},
      // Code 2: 60 pages cross the 50, the next 10 lie beyond; the fifth count at 2.50.
      {"code 2, pages beyond 50", "EUR", 5000, 1.0, 19, 0, 1.0, "2", "WEST", "0", "0", {60, 10, 0, 0, 1},
       {301.00, 20.00, 66.79, 418.29, 30.50, 121.00, 539.29}, {26.50, 1.50, 0, 0, 2.50}},
      // Region OST 8: factor 0.8, 189 x 0.8 = 151.20. An empty region field names no region
      // east and reduces nothing: 189.00 (it was cut by 20 % to 151.20).
      {"region OST 8", "EUR", 3000, 10, 0, 0, 0, "1", "OST 8", "0", "0", {0, 0, 0, 0, 0},
       {151.20, 20.00, 0, 171.20, 0, 0, 171.20}, {0, 0, 0, 0, 0}},
      {"empty region", "EUR", 3000, 10, 0, 0, 0, "1", "", "0", "0", {0, 0, 0, 0, 0},
       {189.00, 20.00, 0, 209.00, 0, 0, 209.00}, {0, 0, 0, 0, 0}},
      // Without item 13: factor 1.0 and an empty code (EUR table, rates in tenths).
      {"without region item", "EUR", 3000, 10, 0, 60, 0, nullptr, nullptr, nullptr, nullptr, {0, 0, 0, 0, 0},
       {189.00, 20.00, 0, 235.50, 26.50, 0, 235.50}, {-1, -1, -1, -1, -1}},
      // § 22 II RVG, § 39 II GKG: code 4 on 50 Mio is priced on 30 Mio: 1,3 x 100.889 =
      // 131.155,70; 20,00; 19 % of 131.175,70 = 24.923,383; court 3 x 120.721 = 362.163,00.
      {"code 4, 50 Mio", "EUR", 50000000, 1.3, 19, 0, 3.0, "4", "WEST", "0", "0", {0, 0, 0, 0, 0},
       {131155.70, 20.00, 24923.38, 156099.08, 0, 362163.00, 518262.08}, {0, 0, 0, 0, 0}},
      // The BRAGO (code 1) on the whole value: 13/10 of 151.496 = 196.944,80; 19 % of 196.964,80
      // = 37.423,312; court 30/10 of 151.456 = 454.368,00.
      {"code 1, 50 Mio", "EUR", 50000000, 13, 19, 0, 30, "1", "WEST", "0", "0", {0, 0, 0, 0, 0},
       {196944.80, 20.00, 37423.31, 234388.11, 0, 454368.00, 688756.11}, {0, 0, 0, 0, 0}},
      // § 13 II RVG (§ 11 II BRAGO in EUR): the fee at least the minimum of its table's version.
      // Code 4, 300: 0,3 x 49 = 14.70 up to 15.00; 20 % = 3.00; 19 % of 18.00 = 3.42.
      {"code 4, the minimum", "EUR", 300, 0.3, 19, 0, 0, "4", "WEST", "0", "0", {0, 0, 0, 0, 0},
       {15.00, 3.00, 3.42, 21.42, 0, 0, 21.42}, {0, 0, 0, 0, 0}},
      // Code 2, 300: 0,3 x 25 = 7.50 up to 10.00; 2.00; 19 % of 12.00 = 2.28.
      {"code 2, the minimum", "EUR", 300, 0.3, 19, 0, 0, "2", "WEST", "0", "0", {0, 0, 0, 0, 0},
       {10.00, 2.00, 2.28, 14.28, 0, 0, 14.28}, {0, 0, 0, 0, 0}},
      // Code 1, 300: 3/10 of 25 = 7.50 up to 10.00; 15 % = 1.50; 19 % of 11.50 = 2.185 = 2.19.
      {"code 1, the minimum", "EUR", 300, 3, 19, 0, 0, "1", "WEST", "0", "0", {0, 0, 0, 0, 0},
       {10.00, 1.50, 2.19, 13.69, 0, 0, 13.69}, {0, 0, 0, 0, 0}},
      // The flat rate of the fee before the region's factor: 500 EUR, 10/10 of 45,00 cut by 20 %
      // to 36,00; 15 % of 45,00 = 6,75 (not of 36,00 / 0,9 = 40,00: 6,00).
      {"code 1, OST 8, flat rate of the unreduced fee", "EUR", 500, 10, 0, 0, 0, "1", "OST 8", "0",
       "1", {0, 0, 0, 0, 0}, {36.00, 6.75, 0, 42.75, 0, 0, 42.75}, {0, 0, 0, 0, 0}},
  };
  // clang-format on
  for (const Unfall& c : cases) {
    Office office(c.waehrung);
    CKVI_Window mask(office.Db());
    const FieldKind kinds[26] = {
        FieldKind::Double, FieldKind::Double, FieldKind::Double, FieldKind::Long,
        FieldKind::Double, FieldKind::Double, FieldKind::Double, FieldKind::Double,
        FieldKind::Double, FieldKind::Double, FieldKind::Double, FieldKind::Double,
        FieldKind::Text,   FieldKind::Text,   FieldKind::Text,   FieldKind::Text,
        FieldKind::Long,   FieldKind::Long,   FieldKind::Long,   FieldKind::Long,
        FieldKind::Long,   FieldKind::Double, FieldKind::Double, FieldKind::Double,
        FieldKind::Double, FieldKind::Double};
    for (int i = 0; i < 26; ++i) mask.AddField(100 + i, kinds[i], 16);
    WriteDouble(&mask, 0, 100, c.wert);
    WriteDouble(&mask, 0, 101, c.satz);
    WriteDouble(&mask, 0, 102, c.mwst);
    WriteLong(&mask, 0, 103, c.seiten);
    WriteDouble(&mask, 0, 104, c.gerichtSatz);
    for (int i = 21; i <= 25; ++i) WriteDouble(&mask, 0, 100 + i, -1);
    std::string args;
    for (int i = 0; i < 26; ++i) args += (i ? "," : "") + std::to_string(100 + i);
    if (c.code) {
      WriteText(&mask, 0, 112, c.code);
      WriteText(&mask, 0, 113, c.region);
      WriteText(&mask, 0, 114, c.flag14);
      WriteText(&mask, 0, 115, c.flag15);
      for (int i = 0; i < 5; ++i) WriteLong(&mask, 0, 116 + i, c.zaehlung[i]);
    } else {
      args = "100,101,102,103,104,105,106,107,108,109,110,111,112";
      WriteText(&mask, 0, 112, "3");  // not read
    }
    EXPECT_EQ(0, KaViKorUnfallGebu(&mask, 0, args.c_str()));
    for (int i = 0; i < 7; ++i)
      EXPECT_NEAR(c.expected[i], ReadDouble(&mask, 0, 105 + i), 1e-9)
          << c.name << ", item " << 5 + i;
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(c.kosten[i], ReadDouble(&mask, 0, 121 + i), 1e-9)
          << c.name << ", item " << 21 + i;
  }
}

// § 71 I GKG: the court fee takes the GKG of the day the proceedings became pending (item 26).
// A claim of 5.000 EUR ordered on 20.05.2025 (code 4, the RVG of 2021) and filed on 10.06.2025:
// 3,0 x 170,50 = 511,50 (not 3 x 161 = 483,00), while the lawyer's fee stays that of the code.
// A field without a date, or a call without item 26, leaves the code's GKG.
TEST(KaViKorUnfallGebu, TheCourtFeeOfTheDayTheProceedingsBecamePending) {
  struct Case {
    const char* name;
    const char* code;
    double gerichtSatz;
    unsigned short anhaengig;  // KVI_NO_DATE: no date in the field
    bool posten26;
    double gericht;
  };
  const KVI_Datum d;
  const Case cases[] = {
      {"code 4, anhängig am 10.06.2025", "4", 3.0, d.KVI_DateToJulian(10, 6, 2025), true, 511.50},
      {"code 5, anhängig am 31.05.2025", "5", 3.0, d.KVI_DateToJulian(31, 5, 2025), true, 483.00},
      // Code 1 (the BRAGO in EUR, rates in tenths): 30/10 of the GKG of 2025.
      {"code 1, anhängig am 10.06.2025", "1", 30, d.KVI_DateToJulian(10, 6, 2025), true, 511.50},
      {"code 4, kein Tag im Feld", "4", 3.0, KVI_NO_DATE, true, 483.00},
      {"code 4, ohne Posten 26", "4", 3.0, d.KVI_DateToJulian(10, 6, 2025), false, 483.00},
  };
  for (const Case& c : cases) {
    Office office("EUR");
    CKVI_Window mask(office.Db());
    std::string args;
    for (int i = 0; i <= 26; ++i) {
      const FieldKind art = i == 3 || (i >= 16 && i <= 20) ? FieldKind::Long
                            : i >= 12 && i <= 15           ? FieldKind::Text
                            : i == 26                      ? FieldKind::Date
                                                           : FieldKind::Double;
      mask.AddField(100 + i, art, 16);
      if (i < 26 || c.posten26) args += (i ? "," : "") + std::to_string(100 + i);
    }
    WriteDouble(&mask, 0, 100, 5000);
    WriteDouble(&mask, 0, 101, 1.3);
    WriteDouble(&mask, 0, 104, c.gerichtSatz);
    WriteText(&mask, 0, 112, c.code);
    WriteText(&mask, 0, 113, "WEST");
    WriteDate(&mask, 0, 126, c.anhaengig);
    EXPECT_EQ(0, KaViKorUnfallGebu(&mask, 0, args.c_str())) << c.name;
    EXPECT_NEAR(c.gericht, ReadDouble(&mask, 0, 110), 1e-9) << c.name;
    // The total is the gross sum and the court fee.
    EXPECT_NEAR(ReadDouble(&mask, 0, 108) + c.gericht, ReadDouble(&mask, 0, 111), 1e-9) << c.name;
  }
}

// A matter value is never negative: the fee statement and the plain fee refuse it with a box,
// write nothing and answer 0.
// The fields 100 to 115 of the fee statement (items 0 to 15), the results at -1.
void UnfallFelder(CKVI_Window& mask) {
  for (int f = 100; f <= 115; ++f)
    mask.AddField(f,
                  f == 103   ? FieldKind::Long
                  : f >= 112 ? FieldKind::Text
                             : FieldKind::Double,
                  16);
  for (int f = 105; f <= 111; ++f) WriteDouble(&mask, 0, f, -1);
}

TEST(KaViKorUnfallGebu, ANegativeValueIsRefused) {
  Office office("EUR");
  CKVI_Window mask(office.Db());
  UnfallFelder(mask);
  WriteDouble(&mask, 0, 100, -300);
  WriteDouble(&mask, 0, 101, 1.3);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(0, KaViKorUnfallGebu(&mask, 0, "100,101,102,103,104,105,106,107,108,109,110,111,112"));
  for (int f = 105; f <= 111; ++f) EXPECT_EQ(-1, ReadDouble(&mask, 0, f)) << f;
  ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
  EXPECT_EQ(kvi::Journal::Instance().Entries()[0].text,
            "Der Gegenstandswert -300,00 liegt nicht zwischen 0,00 und 999.999.999,99. Es wurde "
            "nichts geändert.");
  WriteDouble(&mask, 0, 110, -300);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(0, KaViKorGebuehren(&mask, 0, "110,112,112"));
  EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size());
}

// A region text that names neither west nor east (lower case, another word) is refused with a
// box naming it, nothing written: it used to cut the fee by 20 %.
TEST(KaViKorUnfallGebu, ARegionThatIsNoneIsRefused) {
  Office office("EUR");
  CKVI_Window mask(office.Db());
  UnfallFelder(mask);
  WriteDouble(&mask, 0, 100, 3000);
  WriteDouble(&mask, 0, 101, 10);
  WriteText(&mask, 0, 112, "1");
  WriteText(&mask, 0, 113, "ost 8");
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(0, KaViKorUnfallGebu(&mask, 0,
                                 "100,101,102,103,104,105,106,107,108,109,110,111,112,"
                                 "113,114,115"));
  for (int f = 105; f <= 111; ++f) EXPECT_EQ(-1, ReadDouble(&mask, 0, f)) << f;
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die Region \"ost 8\" ist weder WEST noch OST. "
                                     "Es wurde nichts geändert. -> OK"});
  kvi::Journal::Instance().Clear();
}

// A code that names no fee table, and a page count below 0 where item 3 is priced (codes '0',
// '1' and empty), are refused with a box naming them, nothing written: the code priced every
// amount at 0,00, the pages -5 at -2,50.
TEST(KaViKorUnfallGebu, ACodeWithoutTableOrANegativePageCountIsRefused) {
  struct Case {
    const char* waehrung;
    const char* code;
    long seiten;
    const char* meldung;
  };
  const Case cases[] = {
      {"EUR", "6", 0,
       "Der Gebührenrecht-Code \"6\" nennt keine Gebührentabelle (bekannt sind 0 bis 5). Es "
       "wurde nichts geändert."},
      {"EUR", "X", 0,
       "Der Gebührenrecht-Code \"X\" nennt keine Gebührentabelle (bekannt sind 0 bis 5). Es "
       "wurde nichts geändert."},
      {"EUR", "1", -5, "Die Seitenzahl -5"},
      {"EUR", "", -5, "Die Seitenzahl -5"},
      {"DM", "0", -5, "Die Seitenzahl -5"},
  };
  for (const Case& c : cases) {
    Office office(c.waehrung);
    CKVI_Window mask(office.Db());
    UnfallFelder(mask);
    WriteDouble(&mask, 0, 100, 3000);
    WriteDouble(&mask, 0, 101, 10);
    WriteLong(&mask, 0, 103, c.seiten);
    WriteText(&mask, 0, 112, c.code);
    WriteText(&mask, 0, 113, "WEST");
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, KaViKorUnfallGebu(&mask, 0,
                                   "100,101,102,103,104,105,106,107,108,109,110,111,112,"
                                   "113,114,115"))
        << c.code;
    for (int f = 105; f <= 111; ++f) EXPECT_EQ(-1, ReadDouble(&mask, 0, f)) << c.code << " " << f;
    const std::vector<std::string> zeilen = kvi::Journal::Instance().Lines();
    ASSERT_EQ(1u, zeilen.size()) << c.code;
    EXPECT_NE(std::string::npos, zeilen[0].find(c.meldung)) << zeilen[0];
  }
  kvi::Journal::Instance().Clear();
}

// The table of the version of item 3; without it, or with a field that names no version, the
// table in force on the day the fee is priced (10.000 EUR in 2026 by the table of 2025, 652,00,
// where the table of 2004 gave 486,00).
TEST(KaViKorGebuehren, ReturnsTheFee) {
  struct Case {
    const char* name;
    double wert;
    const char* waehrung;
    const char* tabelle;
    const char* version;  // item 3; nullptr: none
    int jahr;             // the clock's year (1 July)
    double expected;
  };
  const std::vector<Case> cases = {
      {"DM table in DM", 10000, "DM", "JUL", nullptr, 2026, 595.00},
      {"EUR table", 3000, "EUR", "EUR", nullptr, 2026, 189.00},
      // Without a version: the table in force on the day.
      {"RVG table, 2026", 10000, "EUR", "RVG", nullptr, 2026, 652.00},
      {"RVG table, empty version, 2026", 10000, "EUR", "RVG", "", 2026, 652.00},
      {"RVG table, 2024", 10000, "EUR", "RVG", nullptr, 2024, 614.00},
      {"RVG table, 2015", 10000, "EUR", "RVG", nullptr, 2015, 558.00},
      {"RVG table, 2010", 10000, "EUR", "RVG", nullptr, 2010, 486.00},
      // The RVG table of the version of item 3 at 5.000: 2025 354,50, 2021 334, 2013 303, 2004
      // 301.
      {"RVG table, version 5", 5000, "EUR", "RVG", "5", 2026, 354.50},
      {"RVG table, version 4", 5000, "EUR", "RVG", "4", 2026, 334.00},
      {"RVG table, version 3", 5000, "EUR", "RVG", "3", 2026, 303.00},
      {"RVG table, version 1", 5000, "EUR", "RVG", "1", 2026, 301.00},
      // § 22 II RVG: on at most 30 Mio, 2.996 + 590 x 150 (2021: 3.539 + 590 x 165); the BRAGO's
      // table on the whole value.
      {"RVG table, version 1, 50 Mio", 50000000, "EUR", "RVG", "1", 2026, 91496.00},
      {"RVG table, version 4, 50 Mio", 50000000, "EUR", "RVG", "4", 2026, 100889.00},
      // 2025: 3.752 + 590 x 175 on 30 Mio.
      {"RVG table, 50 Mio, 2026", 50000000, "EUR", "RVG", nullptr, 2026, 107002.00},
      {"EUR table, 50 Mio", 50000000, "EUR", "EUR", nullptr, 2026, 151496.00},
      // 5112.92 EUR = 10000.00 DM: 595 DM = 304.22 EUR.
      {"DM table in EUR", 5112.92, "EUR", "JUL", nullptr, 2026, 304.22},
  };
  Office office("EUR");
  for (const Case& c : cases) {
    using namespace std::chrono;
    SetClock(LocalTime{local_days{year{c.jahr} / July / 1} + hours{9}});
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::Double);
    mask.AddField(2, FieldKind::Text, 3);
    mask.AddField(3, FieldKind::Text, 3);
    mask.AddField(4, FieldKind::Text, 1);
    WriteDouble(&mask, 0, 1, c.wert);
    WriteText(&mask, 0, 2, c.waehrung);
    WriteText(&mask, 0, 3, c.tabelle);
    if (c.version) WriteText(&mask, 0, 4, c.version);
    EXPECT_NEAR(c.expected, KaViKorGebuehren(&mask, 0, c.version ? "1,2,3,4" : "1,2,3"), 1e-9)
        << c.name;
  }
  ResetClock();
}

}  // namespace
