// The cost statement and its RVG form: the exact command lines of the table "TABELLE1" with and
// without quota, court costs, deductions at several VAT rates and open invoices found and not
// found, worked out by hand; the two result fields; and the calls that stop.
#include "accident32/statements/cost_statement.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"

using namespace unfall_test;

namespace {

// File 7: two advance invoices posted with the deduction code "VOR" (119,00 at 19 %, 58,00 at
// 16 %, the second stored negative), a posting of another kind, one of another code and one of
// file 8. The receivables hold the first invoice with 30,00 open, and another invoice just after
// the second one's key (a get greater or equal lands on it: not the invoice asked for).
const char* kBuchungen = R"(table MAND3
D_KTONR=7 D_BELDAT=10.01.2024 D_ZAEHLER=1 D_BUCHSYMB=VOR D_BUCHSTAT=1 D_BSTFRA=119 D_USTSATZ=1900 D_TEXT="Rechn. 0000017/24 x"
D_KTONR=7 D_BELDAT=12.01.2024 D_ZAEHLER=2 D_BUCHSYMB=VOR D_BUCHSTAT=2 D_BSTFRA=500 D_USTSATZ=1900 D_TEXT="Rechn. 0000018/24"
D_KTONR=7 D_BELDAT=15.01.2024 D_ZAEHLER=3 D_BUCHSYMB=ZAH D_BUCHSTAT=1 D_BSTFRA=500 D_USTSATZ=1900 D_TEXT="Rechn. 0000019/24"
D_KTONR=7 D_BELDAT=20.02.2024 D_ZAEHLER=4 D_BUCHSYMB=VOR D_BUCHSTAT=1 D_BSTFRA=-58 D_USTSATZ=1600 D_TEXT="Rechn. 0000023/24"
D_KTONR=8 D_BELDAT=20.02.2024 D_ZAEHLER=1 D_BUCHSYMB=VOR D_BUCHSTAT=1 D_BSTFRA=1000 D_USTSATZ=1900 D_TEXT="Rechn. 0000099/24"
table MAHN
D_REJAHR=24 D_RECHNR=0000017/24 D_OFFBTR=30
D_REJAHR=24 D_RECHNR=0000024/24 D_OFFBTR=70
)";

// Mask fields numbered as the items from 16 on; 1 document view, 2 file number.
const char* kArgs =
    "1,2,MAND3,MAND3SA,1,1,4,5,9,13,20,MAHN,MAHNSA,1,14,17,"
    "16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35";
const char* kArgsRvg =
    "1,2,MAND3,MAND3SA,1,1,4,5,9,13,20,MAHN,MAHNSA,1,14,17,"
    "16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,"
    "47";

struct Kosten : UnfallBuero {
  explicit Kosten(bool rvg = false, const std::string& fixture = kBuchungen)
      : UnfallBuero(Buero() + fixture), rvg_(rvg) {
    View(1);
    Long(2, 7);
    Text(16, "VOR", 4);
    Double(17, 1.3);
    Text(18, "Geschäftsgebühr Nr. 2300 VV", 86);
    Double(19, 459);
    Double(20, 0);
    Text(21, "Auslagenpauschale Nr. 7002 VV", 86);
    Double(22, 20);
    const int k = rvg ? 5 : 1;
    for (int i = 0; i < k; ++i) {
      Text(23 + 3 * i, "", 86);
      Long(24 + 3 * i, 0);
      Double(25 + 3 * i, 0);
    }
    const int m = 23 + 3 * k;
    Text(m, " % Umsatzsteuer", 86);
    Double(m + 1, 19);
    Double(m + 3, 100);
    Double(m + 5, 10.4);
    Double(m + 6, 3.2);
    Text(m + 8, "", 2);
    Double(m + 9, 0);
  }
  int M() const { return 23 + 3 * (rvg_ ? 5 : 1); }
  void Quote(double q) { Double(M() + 3, q); }
  void Gezaehlt(int i, const char* text, long anzahl, double betrag) {
    Text(23 + 3 * i, text, 86);
    Long(24 + 3 * i, anzahl);
    Double(25 + 3 * i, betrag);
  }
  int Drucken(const char* args = nullptr) {
    if (rvg_) return KaViUnfInWinWord2RVG(Mask(), 0, args ? args : kArgsRvg);
    return KaViUnfInWinWord2(Mask(), 0, args ? args : kArgs);
  }
  std::string Rest() { return TextOf(M() + 8); }
  double Forderung() { return DoubleOf(M() + 9); }

 private:
  bool rvg_;
};

const std::string kStrich = "Daten,|{ ----------------}";
const std::string kErste = "Daten, 1,30 Geschäftsgebühr Nr. 2300 VV|{        459,00 EUR}";
const std::string kZweite = "Daten,Auslagenpauschale Nr. 7002 VV|{         20,00 EUR}";
const std::string kAbzug17 = "Daten,abzüglich Rechnung Rechn. 0000017/24|{        100,00 EUR}";
const std::string kAbzug23 = "Daten,abzüglich Rechnung Rechn. 0000023/24|{         50,00 EUR}";
const std::string kOffen17 =
    "Daten,zuzüglich offenstehender Rechnung Rechn. 0000017/24|{         30,00 EUR}";
const std::string kQuote70 = "Daten,Haftungsquote 70,00 %|{                 }";

TEST(KaViUnfInWinWord2, StatementsWithQuotaCourtCostsAndDeductions) {
  struct Case {
    const char* name;
    double quote, gericht;
    const char* code;
    std::vector<std::string> zeilen;  // after the column commands and the two positions
    const char* rest;
    double forderung;
  } cases[] = {
      // 479,00 less 100,00 and 50,00 (both net); 19 % of 329,00 = 62,51; plus 30,00 open.
      {"Quote 100 mit Abzügen",
       100,
       0,
       "VOR",
       {kStrich, "Daten,Zwischensumme |{        479,00 EUR}", kAbzug17, kAbzug23, kStrich,
        "Daten,Zwischensumme|{        329,00 EUR}",
        "Daten,19,00 % Umsatzsteuer|{         62,51 EUR}", kOffen17, kStrich,
        "Daten,Endsumme |{\\uldb        421,51 EUR}"},
       "1",
       391.51},
      // 70 % of 479,00 = 335,30 before the deductions, no sub-total before them; 185,30 net,
      // 35,21 VAT (35,207).
      {"Quote 70 mit Abzügen",
       70,
       0,
       "VOR",
       {kStrich, "Daten,Zwischensumme |{        479,00 EUR}", kQuote70,
        "Daten,somit anteiliger Restbetrag|{        335,30 EUR}", kAbzug17, kAbzug23, kStrich,
        "Daten,Zwischensumme|{        185,30 EUR}",
        "Daten,19,00 % Umsatzsteuer|{         35,21 EUR}", kOffen17, kStrich,
        "Daten,Endsumme |{\\uldb        250,51 EUR}"},
       "1",
       220.51},
      // Court costs: no quota block; the full 479,00 is carried; they follow the VAT row.
      {"Quote 70 mit Gerichtskosten",
       70,
       100,
       "VOR",
       {kStrich, "Daten,Zwischensumme |{        479,00 EUR}", kAbzug17, kAbzug23, kStrich,
        "Daten,Zwischensumme|{        329,00 EUR}",
        "Daten,19,00 % Umsatzsteuer|{         62,51 EUR}",
        "Daten,Gerichtskosten|{        100,00 EUR}", kOffen17, kStrich,
        "Daten,Endsumme |{\\uldb        521,51 EUR}"},
       "1",
       491.51},
      // No posting of the code: sub-total and VAT only.
      {"Quote 100 ohne Buchungen",
       100,
       0,
       "XYZ",
       {kStrich, "Daten,Zwischensumme|{        479,00 EUR}",
        "Daten,19,00 % Umsatzsteuer|{         91,01 EUR}", kStrich,
        "Daten,Endsumme |{\\uldb        570,01 EUR}"},
       "1",
       570.01},
      // A quota and no deductions: the VAT row follows the share at once.
      {"Quote 70 ohne Buchungen",
       70,
       0,
       "XYZ",
       {kStrich, "Daten,Zwischensumme |{        479,00 EUR}", kQuote70,
        "Daten,somit anteiliger Restbetrag|{        335,30 EUR}",
        "Daten,19,00 % Umsatzsteuer|{         63,71 EUR}", kStrich,
        "Daten,Endsumme |{\\uldb        399,01 EUR}"},
       "1",
       399.01},
  };
  for (const Case& c : cases) {
    Kosten k;
    k.Quote(c.quote);
    k.Double(20, c.gericht);
    k.Text(16, c.code, 4);
    EXPECT_EQ(k.Drucken(), 0) << c.name;
    ExpectLines(k.Table("TABELLE1"), Mit(Mit(kTabellenKopf, {kErste, kZweite}), c.zeilen), c.name);
    EXPECT_EQ(k.Rest(), c.rest) << c.name;
    EXPECT_DOUBLE_EQ(k.Forderung(), c.forderung) << c.name;
    EXPECT_TRUE(Meldungen().empty() && Boxen().empty()) << c.name;
  }
}

// The third position shows only with a count above 0, and only then counts in the sum (a
// statement claims no amount it does not show: 459,00 + 20,00, not 491,50); with nothing to bill
// the remainder equals the deductions (both 0): "0".
TEST(KaViUnfInWinWord2, ThirdPositionAndTheRemainderFlag) {
  Kosten k;
  k.Text(16, "XYZ", 4);
  k.Gezaehlt(0, "Fotokopien", 0, 12.5);
  EXPECT_EQ(k.Drucken(), 0);
  EXPECT_EQ(k.Table("TABELLE1")[6], "Daten,Zwischensumme|{        479,00 EUR}");
  EXPECT_DOUBLE_EQ(k.Forderung(), 570.01);  // 479,00 + 91,01

  Kosten n;
  n.Text(16, "XYZ", 4);
  n.Gezaehlt(0, "Fotokopien", 2, 12.5);
  n.Double(19, -20);
  n.Double(22, 7.5);
  EXPECT_EQ(n.Drucken(), 0);
  const std::vector<std::string> t = n.Table("TABELLE1");
  ASSERT_GT(t.size(), 7u);
  EXPECT_EQ(t[5], "Daten,    2 Fotokopien|{         12,50 EUR}");
  EXPECT_EQ(t[7], "Daten,Zwischensumme|{          0,00 EUR}");
  EXPECT_EQ(n.Rest(), "0");
}

// Only shown rows enter the sum and a cancelled advance invoice is not deducted, in both forms.
// Positions 800,00 and 20,00 and a counted one of 50,00 without a count; the advance invoice
// 0000017/24 of 119,00 at 19 % (net 100,00) stands, 0000020/24 of 238,00 was cancelled (the
// posting and its reversal "STO" both marked 'S'). 820,00 less 100,00 = 720,00, VAT 19 % 136,80,
// claimed 856,80 (before: 870,00 less 300,00). Without the cancelled invoice deducted and with
// the third position: 975,80 where 856,80 was claimed.
TEST(KaViUnfInWinWord2, OnlyShownRowsAndStandingInvoices) {
  const char* fixture = R"(table MAND3
D_KTONR=7 D_BELDAT=10.01.2024 D_ZAEHLER=1 D_BUCHSYMB=VOR D_BUCHSTAT=1 D_BSTFRA=119 D_USTSATZ=1900 D_TEXT="Rechn. 0000017/24"
D_KTONR=7 D_BELDAT=11.01.2024 D_ZAEHLER=2 D_BUCHSYMB=VOR D_BUCHSTAT=1 D_BUCHSTO=S D_BSTFRA=238 D_USTSATZ=1900 D_TEXT="Rechn. 0000020/24"
D_KTONR=7 D_BELDAT=12.01.2024 D_ZAEHLER=3 D_BUCHSYMB=STO D_BUCHSTAT=1 D_BUCHSTO=S D_BSTFRA=-238 D_USTSATZ=1900 D_TEXT="Rechn. 0000020/24"
table MAHN
)";
  for (bool rvg : {false, true}) {
    SCOPED_TRACE(rvg ? "RVG" : "einfach");
    Kosten k(rvg, fixture);
    k.Double(19, 800);
    k.Gezaehlt(0, "Fotokopien", 0, 50);
    k.Gezaehlt(rvg ? 4 : 0, "Fotokopien", 0, 50);
    EXPECT_EQ(k.Drucken(), 0);
    ExpectLines(k.Table("TABELLE1"),
                Mit(kTabellenKopf, {"Daten, 1,30 Geschäftsgebühr Nr. 2300 VV|{        800,00 EUR}",
                                    kZweite, kStrich, "Daten,Zwischensumme |{        820,00 EUR}",
                                    kAbzug17, kStrich, "Daten,Zwischensumme|{        720,00 EUR}",
                                    "Daten,19,00 % Umsatzsteuer|{        136,80 EUR}", kStrich,
                                    "Daten,Endsumme |{\\uldb        856,80 EUR}"}),
                rvg ? "RVG" : "einfach");
    EXPECT_DOUBLE_EQ(k.Forderung(), 856.80);
    EXPECT_EQ(k.Rest(), "1");
  }
}

// Deductions above the positions: a net remainder of -0,50 has -0,10 VAT at 19 % (-9,5 cents,
// half away from zero), exactly the negative of the VAT of 0,50.
TEST(KaViUnfInWinWord2, NegativeRemainderRoundsItsVatLikeAPositiveOne) {
  struct Case {
    double erste;
    const char* mwst;
    const char* endsumme;
  } cases[] = {
      {150.5, "{          0,10 EUR}", "{\\uldb         30,60 EUR}"},
      {149.5, "{         -0,10 EUR}", "{\\uldb         29,40 EUR}"},
  };
  for (const Case& c : cases) {
    Kosten k;
    k.Double(19, c.erste);
    k.Double(22, 0);
    EXPECT_EQ(k.Drucken(), 0);
    const std::vector<std::string> t = k.Table("TABELLE1");
    ASSERT_EQ(t.size(), 15u) << c.erste;
    EXPECT_EQ(t[11], std::string("Daten,19,00 % Umsatzsteuer|") + c.mwst) << c.erste;
    EXPECT_EQ(t[14], std::string("Daten,Endsumme |") + c.endsumme) << c.erste;
  }
}

// The RVG form: five counted positions, only those with a count in the sum; each deduction and
// each open amount brought to cents before it is added; the quota six characters wide. Three
// postings of 1,00 at 16 % are 0,86 each (2,58, where the plain form deducts 2,59 from 2,586);
// two open amounts of 10,005 are 10,01 each.
TEST(KaViUnfInWinWord2RVG, CountedPositionsAndCentRoundedDeductions) {
  const char* fixture = R"(table MAND3
D_KTONR=7 D_BELDAT=10.01.2024 D_ZAEHLER=1 D_BUCHSYMB=VOR D_BUCHSTAT=1 D_BSTFRA=1 D_USTSATZ=1600 D_TEXT="Rechn. 0000031/24"
D_KTONR=7 D_BELDAT=11.01.2024 D_ZAEHLER=1 D_BUCHSYMB=VOR D_BUCHSTAT=1 D_BSTFRA=1 D_USTSATZ=1600 D_TEXT="Rechn. 0000032/24"
D_KTONR=7 D_BELDAT=12.01.2024 D_ZAEHLER=1 D_BUCHSYMB=VOR D_BUCHSTAT=1 D_BSTFRA=1 D_USTSATZ=1600 D_TEXT="Rechn. 0000033/24"
table MAHN
D_REJAHR=24 D_RECHNR=0000031/24 D_OFFBTR=10.005
D_REJAHR=24 D_RECHNR=0000033/24 D_OFFBTR=10.005
)";
  Kosten k(true, fixture);
  k.Gezaehlt(0, "Fahrtkosten", 1, 30);
  k.Gezaehlt(1, "Abwesenheitsgeld", 0, 999);
  k.Gezaehlt(2, "Kopien", 2, 1);
  k.Gezaehlt(4, "Porto", 3, 2.5);
  k.Quote(70);
  EXPECT_EQ(k.Drucken(), 0);
  const std::string abzug = "|{          0,86 EUR}";
  const std::string offen = "|{         10,01 EUR}";
  // 512,50 × 70 % = 358,75; less 2,58 = 356,17; 19 % = 67,67 (67,6723); 423,84 + 20,02.
  ExpectLines(
      k.Table("TABELLE1"),
      Mit(kTabellenKopf,
          {kErste, kZweite, "Daten,    1 Fahrtkosten|{         30,00 EUR}",
           "Daten,    2 Kopien|{          1,00 EUR}", "Daten,    3 Porto|{          2,50 EUR}",
           kStrich, "Daten,Zwischensumme |{        512,50 EUR}",
           "Daten,Haftungsquote  70,00 %|{                 }",
           "Daten,somit anteiliger Restbetrag|{        358,75 EUR}",
           "Daten,abzüglich Rechnung Rechn. 0000031/24" + abzug,
           "Daten,abzüglich Rechnung Rechn. 0000032/24" + abzug,
           "Daten,abzüglich Rechnung Rechn. 0000033/24" + abzug, kStrich,
           "Daten,Zwischensumme|{        356,17 EUR}",
           "Daten,19,00 % Umsatzsteuer|{         67,67 EUR}",
           "Daten,zuzüglich offenstehender Rechnung Rechn. 0000031/24" + offen,
           "Daten,zuzüglich offenstehender Rechnung Rechn. 0000033/24" + offen, kStrich,
           "Daten,Endsumme |{\\uldb        443,86 EUR}"}),
      "RVG");
  EXPECT_DOUBLE_EQ(k.Forderung(), 423.84);

  // The plain form on the same postings: the third position (no count) still counts, and the
  // deductions are rounded only in their sum: 479,00 + 0 less 2,59.
  Kosten p(false, fixture);
  p.Text(16, "VOR", 4);
  EXPECT_EQ(p.Drucken(), 0);
  const std::vector<std::string> t = p.Table("TABELLE1");
  ASSERT_GT(t.size(), 11u);
  EXPECT_EQ(t[11], "Daten,Zwischensumme|{        476,41 EUR}");
}

// A letter holds one cost statement, of either form: called again on the same letter, also in a
// view opened anew for it and in the plain form, the call writes no table and no result and says
// so, though a posting booked since would change the statement; another letter gets its own.
TEST(KaViUnfInWinWord2, AStatementStandsInItsLetterOnce) {
  const std::string box =
      "Box [Meldung] Die Kostenaufstellung steht bereits in diesem Schreiben. Für eine neue "
      "Aufstellung öffnen Sie bitte ein neues Schreiben. Es wurde nichts geändert. -> OK";
  // The plain form's items on the fields of the RVG form: its one counted position is the first,
  // and the items from 26 on are the RVG form's from 38 on.
  const char* plain =
      "1,2,MAND3,MAND3SA,1,1,4,5,9,13,20,MAHN,MAHNSA,1,14,17,"
      "16,17,18,19,20,21,22,23,24,25,38,39,40,41,42,43,44,45,46,47";
  Kosten k(true);
  std::vector<int32_t> griffe;
  auto drucken = [&](TDocView& brief, bool rvg) {
    griffe.push_back(kvi::CarryRef(&brief));
    k.Long(1, griffe.back());
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(rvg ? k.Drucken() : KaViUnfInWinWord2(k.Mask(), 0, plain), 0);
    return kvi::Journal::Instance().Lines();
  };
  TDocView brief(17), wieder(17), anderer(18);
  EXPECT_TRUE(drucken(brief, true).empty());
  const std::vector<std::string> einmal = brief.Lines("TABELLE1");
  ASSERT_FALSE(einmal.empty());
  EXPECT_EQ(k.Rest(), "1");

  k.Office().Load(
      "table MAND3\nD_KTONR=7 D_BELDAT=01.03.2024 D_ZAEHLER=9 D_BUCHSYMB=VOR D_BUCHSTAT=1 "
      "D_BSTFRA=11.9 D_USTSATZ=1900 D_TEXT=\"Rechn. 0000040/24\"\n");
  k.Text(k.M() + 8, "x", 2);
  k.Double(k.M() + 9, 1.5);
  EXPECT_EQ(drucken(brief, true), std::vector<std::string>{box});
  EXPECT_EQ(brief.Lines("TABELLE1"), einmal);
  EXPECT_EQ(brief.Tables().size(), 1u);
  EXPECT_EQ(drucken(wieder, true), std::vector<std::string>{box});
  EXPECT_EQ(drucken(wieder, false), std::vector<std::string>{box});
  EXPECT_TRUE(wieder.Tables().empty());
  EXPECT_EQ(k.Rest(), "x");
  EXPECT_EQ(k.Forderung(), 1.5);

  EXPECT_TRUE(drucken(anderer, true).empty());
  const std::vector<std::string> neu = anderer.Lines("TABELLE1");
  ASSERT_EQ(neu.size(), einmal.size() + 1);
  EXPECT_EQ(neu[einmal.size() - 6],
            "Daten,abzüglich Rechnung Rechn. 0000040/24|{         10,00 EUR}");
  EXPECT_EQ(k.Office().Dump("BRIEFAUFST"),
            "D_BA_HISTORY=17 D_BA_ART=KOSTEN D_BA_AKTE=7\n"
            "D_BA_HISTORY=18 D_BA_ART=KOSTEN D_BA_AKTE=7\n");
  for (int32_t griff : griffe) kvi::ReleaseCarried(griff);
}

// A refused amount of the mask stops the call before the table; a table, key or field of the
// arguments that the database does not give, or a refused amount of a record, after it: the
// table stays empty and the result fields keep their values.
TEST(KaViUnfInWinWord2, BadInput) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(Kosten&)> aendern;
    const char* args;
    bool tabelle;  // "TABELLE1" made (and left empty)
    std::vector<int> meldungen;
    std::string box;
  } cases[] = {
      {"kein Dokument", [](Kosten& k) { k.Long(1, 4711); }, nullptr, false, {14232}, ""},
      {"Quote über 100",
       [](Kosten& k) { k.Quote(101); },
       nullptr,
       false,
       {},
       "Fehler: Die Haftungsquote 101,00 liegt nicht zwischen 0,00 und 100,00."},
      {"negative Gerichtskosten",
       [](Kosten& k) { k.Double(20, -5); },
       nullptr,
       false,
       {},
       "Fehler: Der Betrag der Gerichtskosten -5,00 liegt nicht zwischen"},
      {"Umsatzsteuersatz",
       [](Kosten& k) { k.Double(27, 190); },
       nullptr,
       false,
       {},
       "Fehler: Der Umsatzsteuersatz 190,00"},
      {"Betrag keine Zahl",
       [nan](Kosten& k) { k.Double(22, nan); },
       nullptr,
       false,
       {},
       "Fehler: Der Betrag der zweiten Position"},
      {"Betrag zu groß",
       [](Kosten& k) { k.Double(19, 1e12); },
       nullptr,
       false,
       {},
       "Fehler: Der Betrag der ersten Position"},
      {"Buchungstabelle unbekannt",
       [](Kosten&) {},
       "1,2,MAND9,MAND3SA,1,1,4,5,9,13,20,MAHN,MAHNSA,1,14,17,"
       "16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35",
       true,
       {},
       "Systemmeldung: Die Tabelle MAND9 ist in der Datenbank nicht vorhanden."},
      {"Rechnungsschlüssel unbekannt",
       [](Kosten&) {},
       "1,2,MAND3,MAND3SA,1,1,4,5,9,13,20,MAHN,MAHNSA,5,14,17,"
       "16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35",
       true,
       {},
       "Systemmeldung: Die Tabelle MAHN hat keinen Schlüssel 5."},
      // An invoice table without the key 6 that invoices are found on.
      {"Rechnungstabelle ohne Schlüssel 6",
       [](Kosten&) {},
       "1,2,MAND3,MAND3SA,1,1,4,5,9,13,20,UNFSUMME,UNFSUMMESA,0,2,2,"
       "16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35",
       true,
       {},
       "Systemmeldung: Die Tabelle UNFSUMME hat keinen Schlüssel 6."},
      {"Betragsfeld kein double",
       [](Kosten&) {},
       "1,2,MAND3,MAND3SA,1,1,4,5,7,13,20,MAHN,MAHNSA,1,14,17,"
       "16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35",
       true,
       {},
       "Systemmeldung: Die Satzart MAND3SA der Tabelle MAND3: das Feld 7"},
      {"Buchungsbetrag zu groß",
       [](Kosten& k) {
         k.Office().Load(
             "table MAND3\nD_KTONR=7 D_BELDAT=01.03.2024 D_ZAEHLER=9 D_BUCHSYMB=VOR "
             "D_BUCHSTAT=1 D_BSTFRA=2000000000 D_USTSATZ=1900\n");
       },
       nullptr,
       true,
       {},
       "Fehler: Der Datensatz MAND3 (Akte 7) ist beschädigt: Der Betrag der Buchung "
       "2.000.000.000,00 liegt nicht zwischen"},
  };
  for (const Case& c : cases) {
    Kosten k;
    k.Text(34, "x", 2);
    k.Double(35, 1.5);
    c.aendern(k);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(k.Drucken(c.args), 1000) << c.name;
    EXPECT_EQ(k.Tables(), c.tabelle ? 1u : 0u) << c.name;
    EXPECT_TRUE(k.Table("TABELLE1").empty()) << c.name;
    EXPECT_EQ(k.Rest(), "x") << c.name;
    EXPECT_EQ(k.Forderung(), 1.5) << c.name;
    ErwarteAblehnung(c.meldungen, c.box, c.name);
  }
}

// A posting or an invoice that can not be read is no posting or invoice less: the statement
// stops with the table and the cause (14237), its table empty, the result fields unchanged.
TEST(KaViUnfInWinWord2, ARecordThatCanNotBeReadStopsTheStatement) {
  struct Case {
    const char* tabelle;
    int satz;  // in the order of insertion: the last posting of file 7, the open invoice
  } cases[] = {{"MAND3", 4}, {"MAHN", 1}};
  for (const Case& c : cases) {
    Kosten k;
    k.Text(34, "x", 2);
    k.Double(35, 1.5);
    BeschaedigterSatz satz(k.Office().Root(), c.tabelle, c.satz);
    EXPECT_EQ(k.Drucken(), 1000) << c.tabelle;
    EXPECT_TRUE(k.Table("TABELLE1").empty()) << c.tabelle;
    EXPECT_EQ(k.Rest(), "x") << c.tabelle;
    EXPECT_EQ(k.Forderung(), 1.5) << c.tabelle;
    EXPECT_EQ(Meldungen(), std::vector<int>{14237}) << c.tabelle;
  }
}

}  // namespace
