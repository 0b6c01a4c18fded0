// Golden KostO sheets: whole sheets as a fill leaves them (the computed amounts still 0,00), the
// recalculation run from a changed line, and every line compared byte for byte with its golden
// file in golden/. The figures beside each case are worked out by hand from § 32 KostO (tables
// A, N, E), §§ 144, 144a, 149 KostO and the rounding rules, not taken from the code.
#include "costcalc32/sheet/sheet_recalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "sheetcore/sheet_line/golden_sheet.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace {

using namespace kosto_test;

struct Lauf {
  const char* waehrung = "EUR";
  const char* tabelle = "EUR";
  double mwst = 16;
  double faktor = 1.0;
};

// Runs the recalculation from line `zeile` over `blatt` and returns the sheet afterwards.
Blatt Rechnen(const Blatt& blatt, int zeile, const Lauf& lauf = {}, int* ergebnis = nullptr) {
  CKVI_Window maske(nullptr, nullptr, "Kostenblatt");
  kvi::testing::ListenFeld feld(blatt);
  const int e = kvi::KostenBlattRechnen(&maske, &feld.feld, lauf.mwst, zeile, lauf.faktor,
                                        lauf.tabelle, lauf.waehrung);
  if (ergebnis) *ergebnis = e;
  return feld.Zeilen();
}

// The instance header and the end-sum block as a fill leaves them; the recalculation writes the
// end sum and puts the instance's title (its first 15 characters) behind "Endsumme ".
Blatt Endsumme(std::string_view w = "EUR") {
  const std::string waehrung = w == "DM" ? " DM" : " EUR";
  return {Strich("ENDSU0", '-', w), BetragsZeile("eNDSU1", "Endsumme ", "0,00", waehrung),
          Strich("ENDSU2", '=', w)};
}

Blatt Zwischensumme(std::string_view w = "EUR") {
  const std::string waehrung = w == "DM" ? " DM" : " EUR";
  return {Strich("ZWISU0", '-', w), BetragsZeile("zWISU1", "Zwischensumme", "0,00", waehrung),
          BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "0,00", waehrung)};
}

struct RechenGolden {
  const char* name;
  const char* datei;  // in costcalc32/sheet/golden/
  Lauf lauf;
  int zeile;  // the changed line the run starts from
  std::function<Blatt()> blatt;
};

// A DM sheet under table N (KostO until 12/2001).
Blatt TabelleN() {
  const char* dm = " DM";
  return Verbinden(Zeile("_INST0", "Kaufvertrag"), WertZeile("10.000,00", dm),
                   // Table N of 10000 DM: 20 + 4 x 15 = 80; 20/10 = 160,00, 5/10 = 40,00.
                   GebuehrZeile("Beurkundung § 36 II KostO", "20,00", "10", "0,00", dm),
                   GebuehrZeile("Vollzug § 146 KostO", "5,00", "10", "0,00", dm),
                   WertZeile("1.000,00", dm),
                   // 2,5/10 of 20 = 5,00, raised to the lowest fee of table N, 20 DM.
                   GebuehrZeile("Unterschriftsbeglaubigung § 45 KostO", "2,50", "10", "0,00", dm),
                   BetragsZeile("aPOST0", "Post und Telekommunikation", "12,50", dm),
                   BetragsZeile("aGERI0", "Gerichtskosten Grundbuchamt", "55,00", dm),
                   // 160 + 40 + 20 + 12,50 + 55 = 287,50; 16 % of the 232,50 that bear VAT (the
                   // court costs, paid in the client's name, bear none) = 37,20.
                   Zwischensumme("DM"), BetragsZeile("sZAHL0", "Vorschuss", "-100,00", dm),
                   // 287,50 + 37,20 - 100,00 = 224,70, also the grand total.
                   Endsumme("DM"), Zeile("GESAM0"),
                   BetragsZeile("gESAM1", "Gesamtsumme", "0,00", dm), Strich("GESAM2", '=', "DM"));
}

// A DM sheet under table A (KostO until 06/1994): rounding up to tenths, the fee for several
// items, the smallest earlier fee and the lowest fee of table A.
Blatt TabelleA() {
  const char* dm = " DM";
  auto mehrfach = [&](const char* anzahl) {
    return GebuehrZeile("Nebengeschäft", "10,00", "10", "0,00", dm).Marke(71).An(72, anzahl);
  };
  return Verbinden(Zeile("_INST0", "Beglaubigungen"), WertZeile("5.000,00", dm),
                   // Table A of 5000 DM: 24 + 2 x 14 = 52.
                   GebuehrZeile("Beurkundung", "10,00", "10", "0,00", dm),
                   // 1/3 of 52 = 17,333 -> 17,40
                   GebuehrZeile("Vertragsangebot", "1,00", "3", "0,00", dm),
                   // (n - 2) x 15 DM: 52 - 15 = 37,00, 52,00, 52 + 15 = 67,00
                   mehrfach(" 1"), mehrfach(" 2"), mehrfach(" 3"),
                   // 5/10 = 26,00, not above the smallest fee before it, 17,40
                   GebuehrZeile("Zusatzgebühr", "5,00", "10", "0,00", dm).Marke(99),
                   WertZeile("500,00", dm),
                   // 5/10 of 15 = 7,50, raised to 15 DM
                   GebuehrZeile("Beglaubigung", "5,00", "10", "0,00", dm),
                   // 52 + 17,40 + 37 + 52 + 67 + 17,40 + 15 = 257,80
                   Endsumme("DM"));
}

// An EUR sheet under table E: § 144 and § 144a without a maximum fee, the lowest fee, an
// individual fee and two collection blocks under § 149 KostO, the second with a line reduced
// under § 144a.
Blatt TabelleE() {
  auto hebe = [](const char* auszahlung) {
    return Blatt{
        Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)"),
        BetragsZeile("aHEBE1", std::string("(Auszahlung ") + auszahlung + " EUR)", "0,00")};
  };
  // The totals of a block: the total paid out and its fee in the texts, the correction.
  const Blatt summen{Zeile("SHEBE0", "Auszahlungen gesamt 0,00 EUR").Marke(81, 'M'),
                     Zeile("SHEBE1", "Hebegebühr § 149 KostO 0,00 EUR").Marke(81, 'M'),
                     BetragsZeile("sHEBE2", "abzüglich Einzelhebegebühren", "0,00").Marke(81, 'M')};
  return Verbinden(
      Zeile("_INST0", "Grundschuldbestellung"), WertZeile("30.000,00"),
      // Table E of 30000: 42 + 9 x 6 = 96.
      GebuehrZeile("Beurkundung § 36 I KostO", "10,00", "10", "0,00"),
      // § 144 on the fee: 96 lies in the row 84 to 120, which gives 84.
      GebuehrZeile("Beurkundung § 144 KostO", "10,00", "10", "0,00").Marke(103),
      // § 144a on the fee: 96 lies in the row 84 to 147, which gives 67,20; 5/10 = 33,60.
      GebuehrZeile("Vollzug § 144a KostO", "5,00", "10", "0,00").Marke(101), WertZeile("1.000,00"),
      // 1/4 of 10 = 2,50, raised to 10 EUR.
      GebuehrZeile("Beglaubigung § 45 KostO", "1,00", "4", "0,00"),
      // 3/10 of 10 = 3,00, raised to the least fee of 10,00 (§ 33 KostO).
      BetragsZeile("aINDI0", "Entwurf § 145 KostO", "0,00").Satz("3,00", "10"),
      Zeile("_HEBE0", "Abrechnung Masse-Nr. 1"),
      // 1 % of 1000 each = 10,00; on the total 2000 1 % = 20,00, so no correction (0,00).
      hebe("1.000,00"), hebe("1.000,00"), summen, Zeile("_HEBE0", "Abrechnung Masse-Nr. 2"),
      // 25 + 0,5 % of 500 = 27,50
      hebe("3.000,00"),
      // 1 % of 500 = 5,00; § 144a: 80 % = 4,00
      Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)"), Zeile("AHEBE1", "(Auszahlung 500,00 EUR)"),
      BetragsZeile("aHEBE2", "ermässigt nach §144a", "0,00").Marke(110),
      // The block starts anew: 3500 collected, 25 + 0,5 % of 1000 = 30,00; 30 - 31,50 = -1,50.
      summen, BetragsZeile("aPOST0", "Post und Telekommunikation", "20,00"),
      // 233,60 fees + 50,00 collection fees + 20,00 = 303,60; 16 % = 48,576 -> 48,58; 352,18.
      Zwischensumme(), Endsumme());
}

// An EUR sheet under the DM table N: values without a DM copy take the DM step value of the
// table, fees are computed and rounded in DM and converted once; collection fees of a DM table
// in two blocks, the DM sums starting anew with the second.
Blatt DMTabelleAufEuro() {
  auto block = [](const char* masse, const char* auszahlung, const char* dm) {
    return Blatt{Zeile("_HEBE0", std::string("Abrechnung Masse-Nr. ") + masse),
                 Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)"),
                 BetragsZeile("aHEBE1", std::string("(Auszahlung ") + auszahlung + " EUR)", "0,00")
                     .Rechts(130, 16, dm),
                 Zeile("SHEBE0", "Auszahlungen gesamt 0,00 EUR").Marke(81, 'M'),
                 Zeile("SHEBE1", "Hebegebühr § 149 KostO 0,00 EUR").Marke(81, 'M'),
                 BetragsZeile("sHEBE2", "abzüglich Einzelhebegebühren", "0,00").Marke(81, 'M')};
  };
  return Verbinden(
      Zeile("_INST0", "Erbvertrag"),
      // No DM copy: 5112,92 EUR is the step limit 10000 DM of table N; its fee 80 DM, 40,90 EUR.
      WertZeile("5.112,92"), GebuehrZeile("Beurkundung § 46 KostO", "10,00", "10", "0,00"),
      // DM copy 19558,30: 80 + 2 x 10 = 100 DM; 5/10 = 50 DM = 25,56 EUR.
      WertZeile("10.000,00", " EUR", "19.558,30"),
      GebuehrZeile("Vollzug § 146 KostO", "5,00", "10", "0,00"),
      // A value determination whose sum has no DM copy: 3000 EUR is no step limit, so
      // 5867,49 DM: 20 + 2 x 15 = 50 DM = 25,56 EUR.
      Zeile("QWERT0 ", "Wertermittlung"), Zeile("QWERT1 ", "---------------"),
      Zeile("QWERT 2", "1) Hausgrundstück").Rechts(32, 15, "3.000,00").An(47, " EUR"),
      Zeile("QWERT 3").An(30, std::string(21, '-')),
      Zeile("qWERT 4").Rechts(30, 17, "3.000,00").An(47, " EUR"),
      GebuehrZeile("Beurkundung Nachtrag", "10,00", "10", "0,00"),
      // 50 DM = 25,56 EUR; 3/10 = 7,668 -> 7,67, raised to the DM law's 20 DM = 10,23 EUR.
      BetragsZeile("aINDI0", "Entwurf § 145 KostO", "0,00").Satz("3,00", "10"),
      // 1 % of 1955,83 DM = 19,558 -> 19,60 DM = 10,02 EUR; the total the same, no correction.
      block("1", "1.000,00", "1.955,83"),
      // 1 % of 977,92 DM = 9,779 -> 9,80 DM = 5,01 EUR (of 2933,75 DM it would be 15,03).
      block("2", "500,00", "977,92"),
      // 40,90 + 25,56 + 25,56 + 10,23 + 10,02 + 5,01 = 117,28; 16 % = 18,7648 -> 18,76;
      // 136,04.
      Zwischensumme(), Endsumme());
}

TEST(KostenBlattRechnen, GoldenSheets) {
  const RechenGolden cases[] = {
      {"DM sheet, table N", "tabelle_n", {"DM", "NEU"}, 1, TabelleN},
      {"DM sheet, table A", "tabelle_a", {"DM", "ALT"}, 1, TabelleA},
      {"EUR sheet, table E", "tabelle_e", {"EUR", "EUR"}, 1, TabelleE},
      {"EUR sheet, DM table N", "dm_tabelle_auf_euro", {"EUR", "NEU"}, 1, DMTabelleAufEuro},
  };
  for (const RechenGolden& c : cases) {
    int ergebnis = -1;
    const Blatt nachher = Rechnen(c.blatt(), c.zeile, c.lauf, &ergebnis);
    EXPECT_EQ(ergebnis, 0) << c.name;
    kvi::testing::ExpectGoldenSheet(
        std::string(KVI_SOURCE_DIR) + "/costcalc32/sheet/golden/" + c.datei + ".sheet", nachher,
        c.name);
  }
}

// ---------------------------------------------------------------------------------------------
// Single lines on small sheets

// The amount at 52-61 of a line, without its blanks.
std::string BetragDer(const std::string& zeile) {
  std::string betrag = zeile.substr(52, 10);
  return betrag.erase(0, betrag.find_first_not_of(' '));
}

// An instance of the given lines, closed by an end line.
Blatt RechenInstanz(std::initializer_list<std::string> zeilen, std::string_view endsumme = "0,00") {
  Blatt blatt{Zeile("_INST0", "Instanz")};
  blatt.insert(blatt.end(), zeilen);
  blatt.push_back(BetragsZeile("eNDSU1", "Endsumme ", endsumme).An(9, "Instanz"));
  return blatt;
}

struct RechenFall {
  const char* name;
  Lauf lauf;
  Blatt blatt;
  int zeile;           // the line whose amount is checked
  const char* betrag;  // its amount afterwards
};

void BetraegePruefen(const std::vector<RechenFall>& faelle) {
  for (const RechenFall& f : faelle) {
    const Blatt nachher = Rechnen(f.blatt, 1, f.lauf);
    ASSERT_LT(static_cast<std::size_t>(f.zeile), nachher.size()) << f.name;
    EXPECT_EQ(BetragDer(nachher[f.zeile]), f.betrag) << f.name;
  }
}

constexpr Lauf kEuro{"EUR", "EUR"};
constexpr Lauf kDM{"DM", "NEU"};
constexpr Lauf kDMTabelle{"EUR", "NEU"};

Zeile RechenGebuehr(const char* zaehler = "10,00", const char* nenner = "10") {
  return GebuehrZeile("Gebühr", zaehler, nenner, "0,00");
}

// Fees of tables E and N with rates, the lowest fee, minimum and maximum values and fees, the
// reductions of §§ 144, 144a KostO and the regional factor. Table E: 1000 -> 10, 10000 -> 54,
// 25000 -> 84, 30000 -> 96, 100000 -> 207, 260000 -> 447, 300000 -> 507. Table N: 10000 -> 80,
// 25000 -> 110, 100000 -> 260.
TEST(KostenBlattRechnen, FeeLines) {
  const char* dm = " DM";
  BetraegePruefen({
      {"table N on a DM sheet", kDM, RechenInstanz({WertZeile("10.000,00", dm), RechenGebuehr()}),
       2, "80,00"},
      {"1/4 below the lowest fee", kEuro,
       RechenInstanz({WertZeile("1.000,00"), RechenGebuehr("1,00", "4")}), 2, "10,00"},
      {"a denominator of 0 is no rate", kEuro,
       RechenInstanz({WertZeile("30.000,00"), RechenGebuehr("10,00", "")}), 2, "10,00"},
      {"maximum fee", kEuro,
       RechenInstanz({WertZeile("30.000,00"), RechenGebuehr().Rechts(115, 10, "80,00")}), 2,
       "80,00"},
      {"minimum value", kEuro,
       RechenInstanz({WertZeile("10.000,00"), RechenGebuehr().Rechts(125, 12, "25.000,00")}), 2,
       "84,00"},
      {"minimum value, DM sheet", kDM,
       RechenInstanz({WertZeile("10.000,00", dm), RechenGebuehr().Rechts(125, 12, "25.000,00")}), 2,
       "110,00"},
      // 110 DM = 56,24 EUR
      {"minimum value in DM, DM table on an EUR sheet", kDMTabelle,
       RechenInstanz({WertZeile("10.000,00", " EUR", "19.558,30"),
                      RechenGebuehr().Rechts(125, 12, "25.000,00")}),
       2, "56,24"},
      {"a maximum value takes the minimum value's effect", kEuro,
       RechenInstanz({WertZeile("10.000,00"),
                      RechenGebuehr().Rechts(125, 12, "25.000,00").Rechts(137, 13, "100.000,00")}),
       2, "54,00"},
      {"maximum value", kEuro,
       RechenInstanz({WertZeile("200.000,00"), RechenGebuehr().Rechts(137, 13, "100.000,00")}), 2,
       "207,00"},
      // § 144 in the lowest value band leaves the fee: 54 is below the first row.
      {"§ 144 below its first row", kEuro,
       RechenInstanz({WertZeile("10.000,00"), RechenGebuehr().Marke(103)}), 2, "54,00"},
      // 260 DM lies in the row 260 to 410: 50 %.
      {"§ 144a on a DM sheet", kDM,
       RechenInstanz({WertZeile("100.000,00", dm), RechenGebuehr().Marke(101)}), 2, "130,00"},
      // § 144a: 80 % of the table fee 10 = 8,00. The lowest fee is that of the fee after its
      // rate: 20/10 of 8,00 = 16,00 (not 20/10 of 10,00); at 10/10 the 8,00 are raised to 10,00.
      {"§ 144a below the lowest fee, then the rate", kEuro,
       RechenInstanz({WertZeile("1.000,00"), RechenGebuehr("20,00", "10").Marke(101)}), 2, "16,00"},
      {"§ 144a below the lowest fee at 10/10", kEuro,
       RechenInstanz({WertZeile("1.000,00"), RechenGebuehr().Marke(101)}), 2, "10,00"},
      // R 30000: value space 70 % of 96 = 67,20, below the fee at 26000 (84, within the
      // maximum 90), which a reduced fee never undercuts (§ 144 I 2 KostO): 84,00, as without
      // the maximum.
      {"§ 144 with maximum fee", kEuro,
       RechenInstanz({WertZeile("30.000,00"), RechenGebuehr().Marke(103).Rechts(115, 10, "90,00")}),
       2, "84,00"},
      // § 45 KostO, 2,5/10 at most 130: the reduction takes the fee with its rate. 50000: 70 % of
      // 33 = 23,10 (not 70 % of the full fee 132 = 92,40); 30000: 70 % of 24 below the fee at
      // 26000, 21,00; 10000: the lowest band leaves 13,50 under § 144 (not 84,00) and takes
      // 20 % off under § 144a, 10,80 (not 67,20).
      {"§ 144 with maximum fee, 2,5/10", kEuro,
       RechenInstanz({WertZeile("50.000,00"),
                      RechenGebuehr("2,50", "10").Marke(103).Rechts(115, 10, "130,00")}),
       2, "23,10"},
      {"§ 144 with maximum fee, 2,5/10, first band", kEuro,
       RechenInstanz({WertZeile("30.000,00"),
                      RechenGebuehr("2,50", "10").Marke(103).Rechts(115, 10, "130,00")}),
       2, "21,00"},
      {"§ 144 with maximum fee, 2,5/10, lowest band", kEuro,
       RechenInstanz({WertZeile("10.000,00"),
                      RechenGebuehr("2,50", "10").Marke(103).Rechts(115, 10, "130,00")}),
       2, "13,50"},
      {"§ 144a with maximum fee, 2,5/10, lowest band", kEuro,
       RechenInstanz({WertZeile("10.000,00"),
                      RechenGebuehr("2,50", "10").Marke(101).Rechts(115, 10, "130,00")}),
       2, "10,80"},
      // 50 % of 507 = 253,50; the band from 260000: fee 447 held to 300, at 260000 60 % = 180.
      {"§ 144 with maximum fee above 260000", kEuro,
       RechenInstanz(
           {WertZeile("300.000,00"), RechenGebuehr().Marke(103).Rechts(115, 10, "300,00")}),
       2, "253,50"},
      // 50 % of 96 = 48; the band fee 96 held to 50, 50 % = 25.
      {"§ 144a with maximum fee", kEuro,
       RechenInstanz({WertZeile("30.000,00"), RechenGebuehr().Marke(101).Rechts(115, 10, "50,00")}),
       2, "48,00"},
      // A DM sheet prices the code E with table N, and takes the band of the floor from it too:
      // 600000 DM: table N 1010, value space 50 % = 505; band from 500000: 860, 60 % = 516.
      {"§ 144 with maximum fee, DM sheet with the code E",
       {"DM", "EUR"},
       RechenInstanz(
           {WertZeile("600.000,00", dm), RechenGebuehr().Marke(103).Rechts(115, 10, "2.000,00")}),
       2,
       "516,00"},
      {"regional factor",
       {"EUR", "EUR", 16, 0.9},
       RechenInstanz({WertZeile("30.000,00"), RechenGebuehr()}),
       2,
       "86,40"},
      {"regional factor below the lowest fee",
       {"EUR", "EUR", 16, 0.9},
       RechenInstanz({WertZeile("1.000,00"), RechenGebuehr()}),
       2,
       "10,00"},
      // The nearest of twelve value lines prices: 12000 -> 42 + 3 x 6 = 60.
      {"twelve value lines", kEuro,
       RechenInstanz({WertZeile("1.000,00"), WertZeile("2.000,00"), WertZeile("3.000,00"),
                      WertZeile("4.000,00"), WertZeile("5.000,00"), WertZeile("6.000,00"),
                      WertZeile("7.000,00"), WertZeile("8.000,00"), WertZeile("9.000,00"),
                      WertZeile("10.000,00"), WertZeile("11.000,00"), WertZeile("12.000,00"),
                      RechenGebuehr()}),
       13, "60,00"},
      {"no value line above: the fee stands", kEuro,
       RechenInstanz({GebuehrZeile("Gebühr", "10,00", "10", "55,00")}), 1, "55,00"},
  });
}

// The reduced-value line "von auf" above a fee (or the fee line itself): a percentage strictly
// between 0 and 100 reduces the value and the line shows the reduced value; any other leaves
// value and line as they are.
TEST(KostenBlattRechnen, ReducedValueLine) {
  const auto blatt = [](const Lauf& lauf, const char* wert, const char* dm, const char* prozent,
                        const char* reduziert, const char* gebuehr) {
    const std::string w = std::string(" ") + lauf.waehrung;
    return Blatt{
        Zeile("_INST0", "Instanz"), WertZeile(wert, w, dm),
        Zeile("AGEBU0", "von auf").Rechts(8, 5, prozent).An(14, "% des Wertes:").An(34, reduziert),
        GebuehrZeile("Beurkundung", "10,00", "10", gebuehr, w).An(80, "1").Marke(100)};
  };
  struct Reduziert {
    const char* name;
    Lauf lauf;
    const char* wert;
    const char* dm;
    const char* prozent;
    const char* reduziert;  // the text of the reduced value afterwards ("" untouched)
    const char* gebuehr;
  };
  const Reduziert faelle[] = {
      {"0 %", kEuro, "30.000,00", "", "0,00", "", "96,00"},
      // 15000 -> 42 + 4 x 6 = 66
      {"50 %", kEuro, "30.000,00", "", "50,00", "15.000,00 EUR", "66,00"},
      {"100 %", kEuro, "30.000,00", "", "100", "", "96,00"},
      {"120 %", kEuro, "30.000,00", "", "120", "", "96,00"},
      // 0,29 % of 1000000 = 2900 -> 10 + 2 x 8 = 26 (not 0,28 %: 2800 -> 10 + 2 x 8 too, so
      // the value shows it)
      {"0,29 %", kEuro, "1.000.000,00", "", "0,29", "2.900,00 EUR", "26,00"},
      // 50 % of 58674,90 DM = 29337,45 DM = 15000,00 EUR; table N: 80 + 4 x 10 = 120 DM = 61,36
      {"50 %, DM table on an EUR sheet", kDMTabelle, "30.000,00", "58.674,90", "50,00",
       "15.000,00 EUR", "61,36"},
  };
  for (const Reduziert& f : faelle) {
    const Blatt nachher = Rechnen(blatt(f.lauf, f.wert, f.dm, f.prozent, "", "0,00"), 1, f.lauf);
    ExpectSheet(blatt(f.lauf, f.wert, f.dm, f.prozent, f.reduziert, f.gebuehr), nachher, f.name);
  }
  // The percentage on the fee line itself: 25 % of 30000 = 7500 -> 42 + 6 = 48.
  const Blatt eigene = {
      Zeile("_INST0", "Instanz"), WertZeile("30.000,00"),
      GebuehrZeile("von auf", "10,00", "10", "0,00").Rechts(8, 5, "25,00").Marke(100)};
  const Blatt nachher = Rechnen(eigene, 1);
  EXPECT_EQ(nachher[2].substr(34, 16), "7.500,00 EUR    ");
  EXPECT_EQ(BetragDer(nachher[2]), "48,00");
}

// Individual fees: the table fee of the nearest value at their rate, no rounding but that of a
// DM table on an EUR sheet, no bounds of their own but those of the law: on table E at most
// 60 Mio EUR of value (§ 18 I KostO) and at least 10,00 EUR (§ 33 KostO); the DM law's least fee
// on the DM tables (20 DM on table N, 10,23 EUR on an EUR sheet) and no highest value. A line
// that can not be priced keeps its amount, and that amount counts (not the fee of the line before
// it).
TEST(KostenBlattRechnen, IndividualFees) {
  const auto indi = [](const char* zaehler, const char* betrag = "0,00", const char* w = " EUR") {
    return BetragsZeile("aINDI0", "Entwurf § 145 KostO", betrag, w).Satz(zaehler, "10");
  };
  const char* dm = " DM";
  BetraegePruefen({
      {"table N on a DM sheet", kDM, RechenInstanz({WertZeile("10.000,00", dm), indi("3,00")}), 2,
       "24,00"},
      // 100 DM = 51,13 EUR; 3/10 = 15,339 -> 15,34; x 0,9 = 13,806 -> 13,81
      {"DM table on an EUR sheet with a regional factor",
       {"EUR", "NEU", 16, 0.9},
       RechenInstanz({WertZeile("10.000,00", " EUR", "19.558,30"), indi("3,00")}),
       2,
       "13,81"},
      // Table E of 10^8 at 10/10: the fee of 60 Mio, 25.857 + 40 x 7 = 26.137,00 (not 27.257,00).
      {"table E, 100 Mio EUR", kEuro, RechenInstanz({WertZeile("100.000.000,00"), indi("10,00")}),
       2, "26.137,00"},
      // Table E of 1.000 EUR = 10,00 at 3/10 = 3,00: raised to 10,00 (§ 33 KostO).
      {"table E, least fee", kEuro, RechenInstanz({WertZeile("1.000,00"), indi("3,00")}), 2,
       "10,00"},
      // Table N of 1.000 DM = 20 DM at 3/10 = 6 DM: raised to the DM law's 20 DM.
      {"table N on a DM sheet, least fee", kDM,
       RechenInstanz({WertZeile("1.000,00", dm), indi("3,00")}), 2, "20,00"},
      // 20 DM = 10,23 EUR at 3/10 = 3,07: raised to 20 DM = 10,23 EUR.
      {"DM table on an EUR sheet, least fee",
       {"EUR", "NEU", 16, 1.0},
       RechenInstanz({WertZeile("1.000,00", " EUR", "1.955,83"), indi("3,00")}),
       2,
       "10,23"},
      // No highest value on a DM sheet: table N of 10^8 DM, 41.510 + 500 x 20 = 51.510,00.
      {"table N on a DM sheet, 100 Mio DM", kDM,
       RechenInstanz({WertZeile("100.000.000,00", dm), indi("10,00")}), 2, "51.510,00"},
  });
  // Lines that can not be priced keep their amounts, and the end sum counts them.
  struct Fest {
    const char* name;
    Lauf lauf;
    Blatt blatt;
    const char* endsumme;
  };
  const Fest faelle[] = {
      {"numerator 0", kEuro,
       RechenInstanz({WertZeile("30.000,00"), RechenGebuehr(), indi("0,00", "12,34")}), "108,34"},
      // Table N of 30000 DM: 80 + 4 x 10 = 120 (a DM sheet prices the code E with table N).
      {"DM sheet, table code E",
       {"DM", "EUR"},
       RechenInstanz({WertZeile("30.000,00", dm), RechenGebuehr(), indi("3,00", "12,34", dm)}),
       "132,34"},
      {"no value line above", kEuro,
       RechenInstanz({GebuehrZeile("Gebühr", "10,00", "10", "96,00"), indi("3,00", "12,34")}),
       "108,34"},
  };
  for (const Fest& f : faelle) {
    const Blatt nachher = Rechnen(f.blatt, 1, f.lauf);
    EXPECT_EQ(BetragDer(nachher[nachher.size() - 2]), "12,34") << f.name;
    EXPECT_EQ(BetragDer(nachher.back()), f.endsumme) << f.name;
  }
}

// A collection line of § 149 KostO: 1 % up to 2500 EUR (5000 DM) and at least 1,00, times the
// regional factor; '1' at 110 on table E: without the factor, then 80 % below 102,50. The amount
// stands on the line itself, or for a row '2' on the line above; it is read up to its currency
// text, however long.
TEST(KostenBlattRechnen, CollectionLines) {
  const auto hebe = [](const char* auszahlung, const char* w = " EUR") {
    return BetragsZeile("aHEBE1", std::string("(Auszahlung ") + auszahlung + w + ")", "0,00", w);
  };
  const auto ermaessigt = [](const char* w = " EUR") {
    return BetragsZeile("aHEBE2", "ermässigt nach §144a", "0,00", w).Marke(110);
  };
  const Lauf ost{"EUR", "EUR", 16, 0.9};
  BetraegePruefen({
      {"DM sheet: 1 % of 10000 DM above 5000: 50 + 25", kDM,
       RechenInstanz({hebe("10.000,00", " DM")}), 1, "75,00"},
      {"0,90 raised to 1,00", ost, RechenInstanz({hebe("100,00")}), 1, "1,00"},
      {"reduced on table E, without the factor", ost,
       RechenInstanz({Zeile("AHEBE1", "(Auszahlung 100,00 EUR)"), ermaessigt()}), 2, "0,80"},
      // 25 + 0,5 % of 2500 = 37,50, below 102,50: 80 % = 30,00
      {"reduced on table E", kEuro,
       RechenInstanz({Zeile("AHEBE1", "(Auszahlung 5.000,00 EUR)"), ermaessigt()}), 2, "30,00"},
      // No amount of its own, or a payout of 0: nothing paid out bears no fee (it stood at the
      // lowest fee 1,00, 0,80 reduced).
      {"reduced row without the amount above", kEuro,
       RechenInstanz({BetragsZeile("aHEBE1", "ermässigt nach §144a", "0,00").Marke(110)}), 1,
       "0,00"},
      {"marked row without the amount above, DM sheet", kDM,
       RechenInstanz({BetragsZeile("aHEBE1", "ermässigt nach §144a", "0,00", " DM").Marke(110)}), 1,
       "0,00"},
      {"a payout of 0,00", ost, RechenInstanz({hebe("0,00")}), 1, "0,00"},
      // 62,50 + 0,25 % of 990000 = 2537,50: the amount is read whole with its currency behind
      // it, also with the date of an escrow movement.
      {"a million paid out", kEuro, RechenInstanz({hebe("1.000.000,00")}), 1, "2.537,50"},
      {"a million paid out, with the date", kEuro,
       RechenInstanz(
           {BetragsZeile("aHEBE1", "(Auszahlung 1.000.000,00 EUR vom 01.03.2002)", "0,00")}),
       1, "2.537,50"},
      // 1955,83 DM: 19,558 -> 19,60 DM = 10,02 EUR
      {"DM table on an EUR sheet", kDMTabelle,
       RechenInstanz({hebe("1.000,00").Rechts(130, 16, "1.955,83")}), 1, "10,02"},
  });
}

// The totals of a collection block: 'G' repeats the collected total in its text and takes the
// fee on it back; a total row without a digit keeps its text.
TEST(KostenBlattRechnen, CollectionTotals) {
  const auto blatt = [](bool n, const char* w) {
    const std::string waehrung = std::string(" ") + w;
    const auto a = [n](const char* b) { return n ? b : "0,00"; };
    return Blatt{
        Zeile("_INST0", "Instanz"), Zeile("_HEBE0", "Abrechnung Masse-Nr. 7"),
        // 1 % of 2000 and of 500, in DM and in EUR alike
        BetragsZeile("aHEBE1", "(Auszahlung 2.000,00" + waehrung + ")", a("20,00"), waehrung),
        BetragsZeile("aHEBE1", "(Auszahlung 500,00" + waehrung + ")", a("5,00"), waehrung),
        Zeile("SHEBE0", "Auszahlungen gesamt").Marke(81, 'M'),
        // 1 % of 2500 = 25,00; 'M' takes 25 - 25 = 0
        Zeile("SHEBE1", std::string("Hebegebühr § 149 KostO ") + a("25,00") + waehrung)
            .Marke(81, 'M'),
        BetragsZeile("sHEBE2", "abzüglich Einzelhebegebühren", "0,00", waehrung).Marke(81, 'M'),
        // 'G': the fee on the total taken back
        BetragsZeile("sHEBE0", n ? "Hebegebühr (2.500,00" + waehrung + ")" : "Hebegebühr (",
                     a("-25,00"), waehrung)
            .Marke(81, 'G'),
        BetragsZeile("eNDSU1", n ? "Endsumme Instanz" : "Endsumme ", "0,00", waehrung)};
  };
  for (const char* w : {"EUR", "DM"}) {
    const Lauf lauf{w, w == std::string("DM") ? "NEU" : "EUR"};
    ExpectSheet(blatt(true, w), Rechnen(blatt(false, w), 1, lauf), w);
  }
}

// The correction 'M' of a block is the fee on the block's payouts together less their single
// fees, priced where it stands: without the row '1' that shows the fee on the total above it, it
// took the single fees away whole (-100,00). A block that paid nothing out bears no fee on its
// total and no correction (they stood at 1,00 and +1,00).
TEST(KostenBlattRechnen, CollectionCorrectionIsPricedWhereItStands) {
  const auto blatt = [](bool n) {
    const auto a = [n](const char* b) { return n ? b : "0,00"; };
    return Blatt{
        Zeile("_INST0", "Instanz"), Zeile("_HEBE0", "Abrechnung Masse-Nr. 1"),
        // 25 + 0,5 % of 7.500 = 62,50 and 25 + 0,5 % of 2.500 = 37,50
        BetragsZeile("aHEBE1", "(Auszahlung 10.000,00 EUR)", a("62,50")),
        BetragsZeile("aHEBE1", "(Auszahlung 5.000,00 EUR)", a("37,50")),
        // 15.000 together: 62,50 + 0,25 % of 5.000 = 75,00; 75,00 - 100,00
        BetragsZeile("sHEBE0", "abzüglich Einzelhebegebühren", a("-25,00")).Marke(81, 'M'),
        Zeile("_HEBE0", "Abrechnung Masse-Nr. 2"),
        Zeile("SHEBE0", "Auszahlungen gesamt 1,00 EUR").Marke(81, 'M'),
        Zeile("SHEBE1", std::string("Hebegebühr § 149 KostO ") + (n ? "0,00" : "1,00") + " EUR")
            .Marke(81, 'M'),
        BetragsZeile("sHEBE2", "abzüglich Einzelhebegebühren", "0,00").Marke(81, 'M'),
        BetragsZeile("eNDSU1", n ? "Endsumme Instanz" : "Endsumme ", a("75,00"))};
  };
  Blatt vorher = blatt(false);
  // Texts that held other amounts before are written anew.
  vorher[6] = Zeile("SHEBE0", "Auszahlungen gesamt 1,00 EUR").Marke(81, 'M');
  Blatt erwartet = blatt(true);
  erwartet[6] = Zeile("SHEBE0", "Auszahlungen gesamt 0,00 EUR").Marke(81, 'M');
  ExpectSheet(erwartet, Rechnen(vorher, 1, kEuro), "correction alone, empty block");
}

// Share lines in the main pass: "oQ" puts its fraction of the fee base into the running total
// and leaves the base; "oP" takes its percentage of the base for both; a fraction over 0 leaves
// line and sums as they are.
TEST(KostenBlattRechnen, SharesInTheInstance) {
  const auto blatt = [](bool n, const char* nenner) {
    const auto a = [n](const char* b) { return n ? b : "0,00"; };
    return Blatt{Zeile("_INST0", "Instanz"), WertZeile("30.000,00"),
                 // 96 + 4 = 100 fee base
                 GebuehrZeile("Gebühr", "10,00", "10", a("96,00")),
                 BetragsZeile("aPOST0", "Post", "4,00"),
                 BetragsZeile("oQUOT0", "Ihr Gebührenanteil (1/3) beträgt", a("33,33"))
                     .Rechts(86, 8, "1")
                     .Rechts(94, 6, nenner),
                 BetragsZeile("oPROZ0", "Ihr Gebührenanteil (50 %) beträgt", a("50,00"))
                     .Rechts(86, 8, "5000")
                     .Rechts(94, 6, "100"),
                 BetragsZeile("zWISU1", "Zwischensumme", a("50,00")),
                 BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", a("8,00")),
                 BetragsZeile("eNDSU1", n ? "Endsumme Instanz" : "Endsumme ", a("58,00"))};
  };
  ExpectSheet(blatt(true, "3"), Rechnen(blatt(false, "3"), 1), "1/3 and 50 %");
  // Over 0: the "oQ" line keeps its 0,00 and the running total stays 100 until "oP".
  Blatt erwartet = blatt(true, "0");
  erwartet[4] = blatt(false, "0")[4];
  ExpectSheet(erwartet, Rechnen(blatt(false, "0"), 1), "denominator 0");
}

// The end sum under a share line takes the court costs and payments above it whole, as the
// participants' shares put it there (KaViKosKostenBlattNeu 30); a recalculation after them kept
// only the share, its VAT and what stands below it (58,00). The sub-total starts anew from the
// share.
TEST(KostenBlattRechnen, TheEndSumUnderAShareTakesWhatStandsAboveIt) {
  const auto blatt = [](bool n) {
    const auto a = [n](const char* b) { return n ? b : "0,00"; };
    return Blatt{Zeile("_INST0", "Instanz"), WertZeile("30.000,00"),
                 // 96 + 4 = 100 fee base
                 GebuehrZeile("Gebühr", "10,00", "10", a("96,00")),
                 BetragsZeile("aPOST0", "Post", "4,00"),
                 BetragsZeile("aGERI0", "Grundbuchamt", "40,00"),
                 BetragsZeile("sZAHL0", "Vorschuss", "-20,00"),
                 BetragsZeile("oQUOT0", "Ihr Anteil (1/2) beträgt", a("50,00"))
                     .Rechts(86, 8, "1")
                     .Rechts(94, 6, "2"),
                 BetragsZeile("zWISU1", "Zwischensumme", a("50,00")),
                 // 16 % of 50,00
                 BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", a("8,00")),
                 // 50,00 + 8,00 + 40,00 - 20,00
                 BetragsZeile("eNDSU1", n ? "Endsumme Instanz" : "Endsumme ", a("78,00"))};
  };
  ExpectSheet(blatt(true), Rechnen(blatt(false), 1), "court costs and a payment above 1/2");
}

// A column of the sheet's own that holds no number (a fee's rate denominator, the number of
// items of a fee, a share's numerator or denominator) refuses the run, and the sheet stays as it
// was: the fee is not priced at 0, the share not left out.
TEST(KostenBlattRechnen, AColumnThatHoldsNoNumberRefusesTheRun) {
  const auto blatt = [](const char* nenner, const char* anzahl, const char* zaehler,
                        const char* anteilNenner) {
    return Blatt{Zeile("_INST0", "Instanz"),
                 WertZeile("30.000,00"),
                 GebuehrZeile("Gebühr", "10,00", nenner, "0,00"),
                 GebuehrZeile("Nebengeschäft", "10,00", "10", "0,00").Marke(71).An(72, anzahl),
                 BetragsZeile("oQUOT0", "Ihr Gebührenanteil beträgt", "0,00")
                     .Rechts(86, 8, zaehler)
                     .Rechts(94, 6, anteilNenner),
                 BetragsZeile("zWISU1", "Zwischensumme", "0,00"),
                 BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", "0,00"),
                 BetragsZeile("eNDSU1", "Endsumme ", "0,00")};
  };
  struct Fall {
    const char* name;
    Blatt vorher;
  };
  const Fall faelle[] = {
      {"rate denominator", blatt("x", " 3", "1", "3")},
      {"number of items", blatt("10", "xx", "1", "3")},
      {"share numerator", blatt("10", " 3", "a", "3")},
      {"share denominator", blatt("10", " 3", "1", "-")},
  };
  for (const Fall& f : faelle) {
    int ergebnis = 0;
    EXPECT_EQ(Rechnen(f.vorher, 1, {}, &ergebnis), f.vorher) << f.name;
    EXPECT_EQ(ergebnis, 1000) << f.name;
  }
  // The same sheet with numbers in every column is priced.
  int ergebnis = -1;
  EXPECT_NE(Rechnen(blatt("10", " 3", "1", "3"), 1, {}, &ergebnis), blatt("10", " 3", "1", "3"));
  EXPECT_EQ(ergebnis, 0);
}

// Share lines behind the last end sum, when at least three lines follow it: "oP" takes its
// percentage of the fee base, "oQ" its base of columns 125-136; each shows it with the court
// costs and payments of the instance (and of the lines above it).
TEST(KostenBlattRechnen, SharesBehindTheInstance) {
  const auto blatt = [](bool n) {
    const auto a = [n](const char* b) { return n ? b : "0,00"; };
    return Blatt{Zeile("_INST0", "Kauf"), BetragsZeile("aGERI0", "Grundbuchamt", "7,00"),
                 BetragsZeile("eNDSU1", "Endsumme ", "7,00"), Zeile("_INST0", "Grundschuld"),
                 WertZeile("30.000,00"),
                 // fee base 96 + 904 = 1000
                 GebuehrZeile("Gebühr", "10,00", "10", a("96,00")),
                 BetragsZeile("aPOST0", "Auslagen", "904,00"),
                 BetragsZeile("aGERI0", "Grundbuchamt", "50,00"),
                 BetragsZeile("sZAHL0", "Vorschuss", "-200,00"),
                 // 16 % of the 1000 that bear VAT (not the court costs, not the payment) = 160;
                 // 1000 + 50 - 200 + 160
                 BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", a("160,00")),
                 BetragsZeile("eNDSU1", n ? "Endsumme Grundschuld" : "Endsumme ", a("1.010,00")),
                 Strich("ENDSU2", '='),
                 // 50 % of 1000 = 500; + 50 + 7 court costs - 200 payments
                 BetragsZeile("oPROZ0", "Ihr Anteil (50 %) beträgt", a("357,00"))
                     .Rechts(86, 8, "5000")
                     .Rechts(94, 6, "100"),
                 BetragsZeile("oQUOT0", "Ihr Anteil (1/4) beträgt", a("107,00"))
                     .Rechts(86, 8, "1")
                     .Rechts(94, 6, "4")
                     .Rechts(125, 12, "250,00")};
  };
  ExpectSheet(blatt(true), Rechnen(blatt(false), 4), "two lines behind the end sum");
}

// A share line inside a later instance belongs to that instance: the pass after an earlier
// instance leaves it and takes only the share lines behind the last end sum.
TEST(KostenBlattRechnen, SharesOfALaterInstanceStayTheirs) {
  const auto blatt = [](bool n) {
    return Blatt{Zeile("_INST0", "I"), BetragsZeile("aPOST0", "Auslagen", "100,00"),
                 BetragsZeile("eNDSU1", n ? "Endsumme I" : "Endsumme ", "100,00"),
                 Zeile("_INST0", "II"), BetragsZeile("aPOST0", "Auslagen", "60,00"),
                 BetragsZeile("oQUOT0", "Ihr Anteil (1/3) beträgt", "20,00")
                     .Rechts(86, 8, "1")
                     .Rechts(94, 6, "3"),
                 BetragsZeile("eNDSU1", "Endsumme II", "20,00"), Strich("ENDSU2", '='),
                 Zeile("_TEXT0", "Anteile"),
                 // 50 % of the fee base 100 of instance I
                 BetragsZeile("oPROZ0", "Ihr Anteil (50 %) beträgt", n ? "50,00" : "0,00")
                     .Rechts(86, 8, "5000")
                     .Rechts(94, 6, "100")};
  };
  ExpectSheet(blatt(true), Rechnen(blatt(false), 1), "share lines of instance II");
}

// VAT on the running total, rounded half away from zero to the cent: a credit gets exactly the
// negative VAT of the same amount.
TEST(KostenBlattRechnen, Vat) {
  const Lauf lauf{"EUR", "EUR", 16};
  BetraegePruefen({
      {"1234,56", lauf,
       RechenInstanz(
           {BetragsZeile("aPOST0", "Auslagen", "1.234,56"), BetragsZeile("pMWST0", "", "")}),
       2, "197,53"},
      {"-100,05", lauf,
       RechenInstanz(
           {BetragsZeile("aPOST0", "Auslagen", "-100,05"), BetragsZeile("pMWST0", "", "")}),
       2, "-16,01"},
      {"100,05", lauf,
       RechenInstanz(
           {BetragsZeile("aPOST0", "Auslagen", "100,05"), BetragsZeile("pMWST0", "", "")}),
       2, "16,01"},
      // Court costs, outside costs and a payment above the VAT line stay out of its base: 16 %
      // of the 100,00 of disbursements alone.
      {"court costs, outside costs and a payment above", lauf,
       RechenInstanz({BetragsZeile("aPOST0", "Auslagen", "100,00"),
                      BetragsZeile("aGERI0", "Gerichtskosten", "50,00"),
                      BetragsZeile("aFREM0", "Fremdgeld", "25,00"),
                      BetragsZeile("sZAHL0", "Zahlung", "-30,00"), BetragsZeile("pMWST0", "", "")}),
       5, "16,00"},
  });
}

// A VAT line states the rate its amount is computed at (§ 14 IV Nr. 8 UStG): under a rate of the
// cost mask that differs from the rate its text names (a new rate, or the mask's field emptied to
// 0) the text names the rate used, the rest of it kept; a text that names the rate, in any form,
// or none at all, stays. (The line said "16,00 %" over 0,00.)
TEST(KostenBlattRechnen, TheVatLineStatesItsRate) {
  struct Fall {
    const char* name;
    double satz;
    const char* text;
    const char* danach;
    const char* betrag;
  };
  const Fall faelle[] = {
      {"rate 0", 0, "16,00 % Umsatzsteuer gem. § 151a KostO",
       "0,00 % Umsatzsteuer gem. § 151a KostO", "0,00"},
      {"a new rate", 19, "16,00 % Umsatzsteuer gem. § 151a KostO",
       "19,00 % Umsatzsteuer gem. § 151a KostO", "19,00"},
      {"the GNotKG text keeps its number", 0, "19,00 % Umsatzsteuer gem. Nr. 32014 KV",
       "0,00 % Umsatzsteuer gem. Nr. 32014 KV", "0,00"},
      {"the rate in another form", 16, "zzgl. 16 % USt", "zzgl. 16 % USt", "16,00"},
      {"no rate in the text", 0, "Umsatzsteuer", "Umsatzsteuer", "0,00"},
  };
  for (const Fall& f : faelle) {
    const Blatt nachher = Rechnen(RechenInstanz({BetragsZeile("aPOST0", "Auslagen", "100,00"),
                                                 BetragsZeile("pMWST0", f.text, "0,00")}),
                                  1, {"EUR", "EUR", f.satz});
    ASSERT_EQ(nachher.size(), 4u) << f.name;
    EXPECT_EQ(kvi::TrimEnd(std::string_view(nachher[2]).substr(0, 50)), f.danach) << f.name;
    EXPECT_EQ(BetragDer(nachher[2]), f.betrag) << f.name;
  }
}

// § 18 I KostO: table E prices at most 60 Mio EUR of value, 10^8 at 10/10 gives the fee of
// 60 Mio, 25.857 + 40 x 7 = 26.137,00 (not 27.257,00); a DM sheet keeps the DM law (table N of
// 10^8 DM: 41.510 + 500 x 20 = 51.510,00). A taxable disbursement holds its stated VAT: its net
// is taxed at the sheet's rate and its VAT counted once, in its gross amount (sub-function 19 at
// 19 %: 48,00 + 11,60 with 1,60 in it: 19 % of 58,00 = 11,02 less 1,60 = 9,42, not 19 % of
// 59,60 = 11,32; end sum 69,02 = 58,00 x 1,19). Court costs turned to their full amount ("àGERI")
// stay court costs: in the end sum, out of the VAT base.
TEST(KostenBlattRechnen, TheLawsBoundsAndTheVatBase) {
  const Lauf lauf19{"EUR", "EUR", 19};
  const Blatt stpg = RechenInstanz(
      {BetragsZeile("aPOST0", "Auslagen", "48,00"),
       BetragsZeile("aSTPG0", "Grundbuchauszug", "11,60").An(81, "STPFL").Rechts(87, 10, "1,60"),
       BetragsZeile("pMWST0", "", "")});
  const Blatt voll = RechenInstanz({BetragsZeile("aPOST0", "Auslagen", "150,00"),
                                    BetragsZeile("\xE0GERI0", "Grundbuchamt", "55,00"),
                                    BetragsZeile("pMWST0", "", "")});
  BetraegePruefen({
      {"60 Mio", kEuro, RechenInstanz({WertZeile("100.000.000,00"), RechenGebuehr()}), 2,
       "26.137,00"},
      {"DM sheet, 100 Mio DM", kDM,
       RechenInstanz({WertZeile("100.000.000,00", " DM"), RechenGebuehr()}), 2, "51.510,00"},
      {"taxable disbursement, VAT", lauf19, stpg, 3, "9,42"},
      {"taxable disbursement, end sum", lauf19, stpg, 4, "69,02"},
      // 150,00 + 55,00; 19 % of 150,00 = 28,50; 233,50.
      {"converted court costs, VAT", lauf19, voll, 3, "28,50"},
      {"converted court costs, end sum", lauf19, voll, 4, "233,50"},
  });
}

// The grand total: the end sums of the finished instances, and for an instance without an end
// line yet what its end sum would show, its running total: its collection fees and a share line
// count as in its end sum (the grand total must not fall when the end line comes).
TEST(KostenBlattRechnen, GrandTotal) {
  const auto zweite = [](bool n, bool fertig) {
    const auto a = [n](const char* b) { return n ? b : "0,00"; };
    Blatt blatt{Zeile("_INST0", "I"), BetragsZeile("aPOST0", "Auslagen", "10,00"),
                BetragsZeile("eNDSU1", "Endsumme I", "10,00"), Zeile("_INST0", "II"),
                WertZeile("30.000,00"), GebuehrZeile("Gebühr", "10,00", "10", a("96,00")),
                BetragsZeile("aHEBE1", "(Auszahlung 1.000,00 EUR)", a("10,00")),
                BetragsZeile("aPOST0", "Auslagen", "4,00"),
                BetragsZeile("aGERI0", "Grundbuchamt", "10,00"),
                BetragsZeile("sZAHL0", "Vorschuss", "-50,00"),
                // 16 % of the 110 that bear VAT (96 + 10 + 4; not the court costs, not the
                // payment) = 17,60; 110 + 10 - 50 + 17,60 = 87,60
                BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", a("17,60"))};
    if (fertig)
      blatt.push_back(BetragsZeile("eNDSU1", n ? "Endsumme II" : "Endsumme ", a("87,60")));
    // 10 + 87,60, finished or open.
    blatt.push_back(BetragsZeile("gESAM1", "Gesamtsumme", a("97,60")));
    return blatt;
  };
  for (bool fertig : {true, false})
    ExpectSheet(zweite(true, fertig), Rechnen(zweite(false, fertig), 5),
                fertig ? "finished instances" : "open last instance");

  // Instance I closed at 100,00; instance II open: a payout of 1.000,00 (table E: 1 % = 10,00)
  // and disbursements of 50,00, with or without a sub-total and VAT at 19 % and a share line.
  struct Fall {
    const char* name;
    Blatt zeilen;  // of instance II
    const char* gesamt;
  };
  const Blatt posten = {BetragsZeile("aHEBE1", "(Auszahlung 1.000,00 EUR)", "0,00"),
                        BetragsZeile("aPOST0", "Auslagen", "50,00")};
  const Blatt mwst = {BetragsZeile("zWISU1", "Zwischensumme", "0,00"),
                      BetragsZeile("pMWST0", "19,00 % Umsatzsteuer", "0,00")};
  const Blatt anteil = {
      BetragsZeile("oQUOT0", "Ihr Anteil (1/2)", "0,00").Rechts(86, 8, "1").Rechts(94, 6, "2")};
  const Fall faelle[] = {
      // 10,00 + 50,00 = 60,00, VAT 11,40: 100 + 71,40 (not 161,40 without the collection fee)
      {"collection fee, VAT", Verbinden(posten, mwst), "171,40"},
      {"collection fee, no VAT", posten, "160,00"},
      // half of 60,00 = 30,00, VAT 5,70: 100 + 35,70 (not 155,70 of the lines before the share)
      {"share line, VAT", Verbinden(posten, anteil, mwst), "135,70"},
      {"share line, no VAT", Verbinden(posten, anteil), "130,00"},
  };
  for (const Fall& f : faelle) {
    const Blatt blatt =
        Verbinden(Blatt{Zeile("_INST0", "I"), BetragsZeile("eNDSU1", "Endsumme I", "100,00"),
                        Zeile("_INST0", "II")},
                  f.zeilen, Blatt{BetragsZeile("gESAM1", "Gesamtsumme", "0,00")});
    const Blatt nachher = Rechnen(blatt, 3, {"EUR", "EUR", 19});
    EXPECT_EQ(BetragDer(nachher.back()), f.gesamt) << f.name;
  }
}

// The open instance above the grand total counts with its running total whichever instance the
// run goes over: a finished one, the open one's header alone (a sub-total put in with the header
// selected) or none (a line behind the sheet). Its lines as they stand: 40 + 6,40 VAT + 10 court
// costs, the sub-total replacing what stood above it.
TEST(KostenBlattRechnen, GrandTotalTakesTheOpenInstanceOfAnyRun) {
  const Blatt blatt = {Zeile("_INST0", "I"),
                       BetragsZeile("aPOST0", "Auslagen", "10,00"),
                       BetragsZeile("eNDSU1", "Endsumme I", "10,00"),
                       Zeile("_INST0", "II"),
                       BetragsZeile("aPOST0", "Auslagen", "25,00"),
                       BetragsZeile("aFAHR0", "Fahrtkosten", "15,00"),
                       BetragsZeile("zWISU1", "Zwischensumme", "40,00"),
                       BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "6,40"),
                       BetragsZeile("aGERI0", "Grundbuchamt", "10,00"),
                       BetragsZeile("gESAM1", "Gesamtsumme", "0,00")};
  for (int zeile : {1, 3, 10}) {
    const Blatt nachher = Rechnen(blatt, zeile);
    EXPECT_EQ(BetragDer(nachher.back()), "66,40") << "line " << zeile;
    for (int i = 4; i < 9; ++i) EXPECT_EQ(nachher[i], blatt[i]) << "line " << zeile;
  }
}

// A fee reduced under § 144a KostO and a collection fee reduced on table E are computed without
// the regional factor; the lines after them have it again.
TEST(KostenBlattRechnen, FactorOneOnlyForItsLine) {
  const auto blatt = [](bool n) {
    const auto a = [n](const char* b) { return n ? b : "0,00"; };
    return Blatt{Zeile("_INST0", "Instanz"), WertZeile("30.000,00"),
                 // 67,20 x 5/10 without the factor
                 GebuehrZeile("§ 144a", "5,00", "10", a("33,60")).Marke(101),
                 // 96 x 0,9
                 GebuehrZeile("Gebühr", "10,00", "10", a("86,40")),
                 Zeile("AHEBE1", "(Auszahlung 5.000,00 EUR)"),
                 // 25 + 0,5 % of 2500 = 37,50 without the factor, 80 % = 30
                 BetragsZeile("aHEBE2", "ermässigt nach §144a", a("30,00")).Marke(110),
                 // 37,50 x 0,9
                 BetragsZeile("aHEBE1", "(Auszahlung 5.000,00 EUR)", a("33,75")),
                 GebuehrZeile("Gebühr", "10,00", "10", a("86,40")),
                 BetragsZeile("eNDSU1", n ? "Endsumme Instanz" : "Endsumme ", a("270,15"))};
  };
  ExpectSheet(blatt(true), Rechnen(blatt(false), 1, {"EUR", "EUR", 16, 0.9}), "factor 0,9");
}

// The run covers the instance of the given line: from its header to its end line (or the next
// header). A line on a header visits that header only; a negative line starts and ends the run
// at line 0, which is then no header of the run.
TEST(KostenBlattRechnen, BoundsOfTheRun) {
  const Blatt vorher = {Zeile("_INST0", "I"),
                        WertZeile("1.000,00"),
                        GebuehrZeile("Gebühr", "10,00", "10", "10,00"),
                        BetragsZeile("eNDSU1", "Endsumme ", "10,00"),
                        Zeile("_INST0", "II"),
                        WertZeile("30.000,00"),
                        GebuehrZeile("Gebühr", "10,00", "10", "0,00"),
                        BetragsZeile("gESAM1", "Gesamtsumme", "0,00")};
  struct Grenze {
    int zeile;
    std::vector<int> geaendert;  // the lines that change
    const char* gesamt;
  };
  const Grenze faelle[] = {
      // Instance I: the title of its end line; the grand total of the end lines (I is finished:
      // its sums do not count a second time).
      {1, {3, 7}, "10,00"},
      {6, {6, 7}, "106,00"},  // instance II, open: its fee 96 and the grand total 10 + 96
      {4, {7}, "10,00"},      // on the header of II: nothing of II, the grand total anew
      {-1, {}, "0,00"},
      // Behind the list: the end is line 0; the header above the last line counts.
      {8, {7}, "10,00"},
  };
  for (const Grenze& f : faelle) {
    const Blatt nachher = Rechnen(vorher, f.zeile);
    std::vector<int> geaendert;
    for (std::size_t i = 0; i < vorher.size(); ++i)
      if (nachher[i] != vorher[i]) geaendert.push_back(static_cast<int>(i));
    EXPECT_EQ(geaendert, f.geaendert) << "line " << f.zeile;
    EXPECT_EQ(BetragDer(nachher[7]), f.gesamt) << "line " << f.zeile;
  }
}

}  // namespace
