// KaViZvAbrechnMandSond on small claims accounts: the statement of fixed costs with the
// breakdown of fee entries (from a fee-calculation result, or from the entry's own parts), the
// cost-fixing decisions split into fee share, VAT and court-cost share, and the sums. The
// expected figures are worked out by hand from the settlement's steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enforce32/exports.h"
#include "enforce32/testing/settlement_testing.h"
#include "sheetcore/document_tables/table_commands_testing.h"

namespace {

using kvi::testing::DM;
using kvi::testing::Drei;
using kvi::testing::DreiTabelle;
using kvi::testing::E;
using kvi::testing::Rmz;

// "HO" a fee under BRAGO rate 3,00 tenths and RVG factor 1,3; "el" dunning letters; "a1" the
// main claim (class 1); "er" the texts of an increase.
const char* kTabellen =
    "table ZVSYM\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=ko D_ZVKZKLASSE=0 D_ZVKZBEZ1=\"Kosten Mahnverfahren\"\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=HO D_ZVKZKLASSE=0 D_ZVKZART=H D_ZVKZBEZ1=Anwaltsgebühren "
    "D_ZVKZSATZ1=300 D_ZVKZTEXT1=\"Prozessgebühr § 31 BRAGO\" D_ZVKZRVG1=1,3 "
    "D_ZVKZRTEXT1=\"Verfahrensgebühr Nr. 3309 VV\"\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=tv D_ZVKZKLASSE=0 D_ZVKZART=H D_ZVKZBEZ1=Gebühren "
    "D_ZVKZRVG1=0,3 D_ZVKZRTEXT1=\"Verfahrensgebühr Nr. 3309 VV\" D_ZVKZRVG2=0,3 "
    "D_ZVKZRTEXT2=\"Terminsgebühr Nr. 3310 VV\" D_ZVKZRVG3=1 "
    "D_ZVKZRTEXT3=\"Einigungsgebühr Nr. 1000 VV\"\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=el D_ZVKZKLASSE=0 D_ZVKZART=H D_ZVKZBEZ1=Mahnschreiben\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=a1 D_ZVKZKLASSE=1 D_ZVKZBEZ1=Hauptforderung\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=z3 D_ZVKZKLASSE=3 D_ZVKZBEZ1=Zinsen\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=er D_ZVKZTEXT1=\"Erhöhung nach § 6 BRAGO\" "
    "D_ZVKZRTEXT1=\"Erhöhung Nr. 1008 VV\"\n"
    "table MASSERG\n"
    "D_MEKTONR=5 D_MEDATUM=01.03.2003 D_MEZAEHLER=2 D_MESYMB=HO D_MESATZ1=5 D_MEWERT=5000 "
    "D_MEPAUSCH=20 D_MEUST=16\n"
    "D_MEKTONR=5 D_MEDATUM=01.01.2005 D_MEZAEHLER=99 D_MESYMB=el D_MEWERT=1000 "
    "D_METEXT=\"Mahnschreiben nach RVG\"\n"
    "D_MEKTONR=5 D_MEDATUM=01.03.2010 D_MEZAEHLER=7 D_MESYMB=tv D_MESATZ1=0,3 D_MEGEB1=40 "
    "D_MESATZ2=0,5 D_MEGEB2=30 D_MEWERT=2000 D_MEPAUSCH=14 D_MEUST=15,96 D_METEXT=RVG\n"
    "D_MEKTONR=6 D_MEDATUM=01.01.2006 D_MEZAEHLER=1 D_MESYMB=el D_MEWERT=9999\n"
    "table MAHN\n"
    "D_REJAHR=05 D_RECHNR=0000042/05 D_OFFBTR=20 D_MAUSTSA=1600\n";

// The tables with the symbol "GK", a fee (kind H) of class 1, which the cost-fixing option
// counts.
std::string MitGebuehrDerKlasseEins() {
  std::string tabellen = kTabellen;
  tabellen.insert(tabellen.find("table ZVSYM\n") + 12,
                  "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=GK D_ZVKZKLASSE=1 D_ZVKZART=H D_ZVKZBEZ1=Gebühren\n");
  return tabellen;
}

const char* kArgs = "KONTO,SYM,3,4,5,6,7,8,9,10,11,%d,12,13,14,15,16,,18,19,20";
// With the cost-fixing option.
const char* kKfb = "KONTO,SYM,3,4,5,6,7,8,9,10,11,%d,12,13,14,15,16,KFB,18,19,20";

struct Sonder : kvi::testing::Abrechnungsmaske {
  explicit Sonder(const std::string& eintraege) : Abrechnungsmaske(kTabellen, eintraege) {}
  int Rufe(int modus, const char* args = kArgs) {
    return Abrechnungsmaske::Rufe(KaViZvAbrechnMandSond, modus, args);
  }
};

const std::string kStrich = "----------------";

// The statement of one fee entry at 19 % broken down from its own parts under the RVG: its first
// line, the fees, the flat rate of Nr. 7002 VV, the VAT and the amount, and the closing rule.
std::vector<std::string> EinRvgEintrag(const char* kopf, const char* gebuehren,
                                       const char* pauschale, const char* ust, const char* brutto) {
  return DreiTabelle({Drei(kopf), Drei("", DM(gebuehren)),
                      Drei("Postentgeltpauschale gemäß NR.7002 VV", DM(pauschale)),
                      Drei("19,00 % MwSt. gemäß NR.7008 VV", DM(ust)), Drei("", kStrich),
                      Drei("", "", DM(brutto)), Drei(""), Drei("", "", kStrich)});
}

TEST(KaViZvAbrechnMandSond, StatementOfFixedCosts) {
  Sonder s(E("01.03.2003", 1, "ko", "50") +
           // With its BRAGO result: rate applied 5,00 against the symbol's 3,00; the result's
           // flat rate 20,00 and the entry's VAT 16,00; the fee line carries the rest of the
           // amount, 80,00, so that the lines add up to 116,00 (the entry's own net after its
           // own flat rate of § 26 BRAGO, 86,96, gave 122,96 before).
           E("01.03.2003", 2, "HO", "116", "D_USTSATZ=1600") +
           // Under RVG without a result: net 100 split into 83,33 and the flat rate of Nr. 7002
           // VV, 20 % of the fees: 100 × 20 / 120 = 16,67.
           E("01.03.2005", 3, "HO", "116", "D_USTSATZ=1600") +
           // A dunning letter with the newest "el" result of the account.
           E("02.03.2005", 4, "el", "23,20", "D_USTSATZ=1600") +
           E("12.03.2005", 5, "F ", "150", "D_USTSATZ=1600 D_HONGEBMA4=34") +
           Rmz("15.03.2005", 6, "0000042/05", "116", "1600"));
  s.Dokumentfelder("DM");
  ASSERT_EQ(s.Rufe(2), 0);
  // Net with the flat rates 50 + 100 + 100 + 20 + 134, VAT 16 + 16 + 3,20 + 16, gross.
  EXPECT_EQ(s.Summen(), "0.00 0.00 0.00 0.00 404.00 51.20 455.20 | 16");
  EXPECT_EQ(kvi::ReadText(&s.mask, 0, 19, 11), "01.03.2003");
  EXPECT_EQ(kvi::ReadText(&s.mask, 0, 20, 11), "12.03.2005");
  kvi::testing::ExpectLines(
      s.view.Lines("TABELLE11"),
      {"Spalten,3", "SpaltenBreite,10.4,3.2,3.1", "SpaltenFormat,\\ql,\\qr,\\qr",
       Drei("Kosten Mahnverfahren vom 01.03.03:", "", DM("50,00")), Drei(""),
       Drei("Anwaltsgebühren vom 01.03.03:"), Drei("Streitwert: " + DM("5000,00")),
       Drei("Prozessgebühr § 31 BRAGO                 zzgl."),
       Drei(" 2,00/10 Erhöhung nach § 6 BRAGO", DM("80,00")),
       Drei("Postentgeltpauschale gemäß § 26 BRAGO", DM("20,00")),
       Drei("16,00 % MwSt. gemäß § 25 BRAGO", DM("16,00")), Drei("", kStrich),
       Drei("", "", DM("116,00")), Drei(""), Drei("Anwaltsgebühren vom 01.03.05:"),
       Drei("", DM("83,33")), Drei("Postentgeltpauschale gemäß NR.7002 VV", DM("16,67")),
       Drei("16,00 % MwSt. gemäß NR.7008 VV", DM("16,00")), Drei("", kStrich),
       Drei("", "", DM("116,00")), Drei(""),
       // 23,20 holds VAT 3,20 and net 20,00, of which the flat rate of Nr. 7002 VV (the letter's
       // result was computed under RVG) 20 / 6 = 3,33; the amount loses the fees: 6,53.
       Drei("Mahnschreiben vom 02.03.05:"), Drei("Streitwert: " + DM("1000,00")),
       Drei("Mahnschreiben nach RVG", DM("16,67")), Drei("", kStrich), Drei("", "", DM("16,67")),
       Drei("Auslagenpauschale aus Mahnschreiben", DM("3,33")),
       Drei("16,00 % MwSt. gemäß NR.7008 VV", DM("3,20")), Drei("", kStrich),
       Drei("", "", DM("6,53")), Drei(""), Drei("Festgesetzte Kosten vom 12.03.05:"),
       Drei("Gebührenanteil", DM("100,00")), Drei("MwSt. auf Gebührenanteil", DM("16,00")),
       Drei("Gerichtskostenanteil", DM("34,00")), Drei("", kStrich), Drei("", "", DM("150,00")),
       Drei("", "", kStrich)},
      "TABELLE11");
  kvi::testing::ExpectLines(s.view.Lines("TABELLE2"),
                            DreiTabelle({Drei("abzüglich Rechnung 0000042/05", "", DM("100,00"))}),
                            "TABELLE2");
  kvi::testing::ExpectLines(
      s.view.Lines("TABELLE3"),
      DreiTabelle({Drei("zuzüglich offenstehender Rechnung 0000042/05", "", DM("20,00"))}),
      "TABELLE3");
}

// An invoice offset in two entries, with another invoice between them, is one open item: the
// letter asks for its open amount once. Each offset is a deduction of its own.
TEST(KaViZvAbrechnMandSond, AnInvoiceIsOneOpenItem) {
  Sonder s(Rmz("15.03.2005", 1, "0000042/05", "58", "1600") +
           Rmz("16.03.2005", 2, "0000099/05", "11,60", "1600") +
           Rmz("17.03.2005", 3, "0000042/05", "58", "1600"));
  s.Dokumentfelder("DM");
  ASSERT_EQ(s.Rufe(2), 0);
  kvi::testing::ExpectLines(s.view.Lines("TABELLE2"),
                            DreiTabelle({Drei("abzüglich Rechnung 0000042/05", "", DM("50,00")),
                                         Drei("abzüglich Rechnung 0000099/05", "", DM("10,00")),
                                         Drei("abzüglich Rechnung 0000042/05", "", DM("50,00"))}),
                            "TABELLE2");
  kvi::testing::ExpectLines(
      s.view.Lines("TABELLE3"),
      DreiTabelle({Drei("zuzüglich offenstehender Rechnung 0000042/05", "", DM("20,00"))}),
      "TABELLE3");
}

// An RVG result of a measure with several fees: each fee with the result's amount, the second
// above the symbol's factor with its increase, the third (factor 0) left out; the result's flat
// rate and the VAT, 40,00 + 30,00 + 14,00 + 15,96 = 99,96. A result whose fees do not make up
// the entry's amount (119,00) describes another amount: the entry is broken down from its own
// parts, as without a result (its lines gave 99,96 under 119,00 before).
TEST(KaViZvAbrechnMandSond, ResultWithSeveralFees) {
  struct Case {
    const char* betrag;
    const char* summen;
    std::vector<std::string> zeilen;
  };
  const std::vector<Case> cases = {
      {"99,96", "0.00 0.00 0.00 0.00 84.00 15.96 99.96 | 19",
       DreiTabelle({Drei("Gebühren vom 01.03.10:"), Drei("Streitwert: " + DM("2000,00")),
                    Drei("Verfahrensgebühr Nr. 3309 VV", DM("40,00")),
                    Drei("Terminsgebühr Nr. 3310 VV                zzgl."),
                    Drei(" 0,20    Erhöhung Nr. 1008 VV", DM("30,00")),
                    Drei("Postentgeltpauschale gemäß NR.7002 VV", DM("14,00")),
                    Drei("19,00 % MwSt. gemäß NR.7008 VV", DM("15,96")), Drei("", kStrich),
                    Drei("", "", DM("99,96")), Drei(""), Drei("", "", kStrich)})},
      {"119", "0.00 0.00 0.00 0.00 100.00 19.00 119.00 | 19",
       EinRvgEintrag("Gebühren vom 01.03.10:", "83,33", "16,67", "19,00", "119,00")},
  };
  for (const Case& c : cases) {
    Sonder s(E("01.03.2010", 7, "tv", c.betrag, "D_USTSATZ=1900"));
    s.Dokumentfelder("DM");
    ASSERT_EQ(s.Rufe(2), 0) << c.betrag;
    EXPECT_EQ(s.Summen(), c.summen) << c.betrag;
    kvi::testing::ExpectLines(s.view.Lines("TABELLE11"), c.zeilen, c.betrag);
  }
}

// The sums under the rules of single entries: the flat rate's limit, the rate of 7,5 %, the
// fee law by the date of an entry without result, and the cost-fixing option.
TEST(KaViZvAbrechnMandSond, RulesOfSingleEntries) {
  const std::string kfbKonto = E("01.03.2005", 1, "a1", "1000") +
                               E("02.03.2005", 2, "ko", "100", "D_USTSATZ=1600 D_HONGEBMA2=100") +
                               E("03.03.2005", 3, "F ", "116", "D_USTSATZ=1600") +
                               E("04.03.2005", 4, "z3", "20");
  struct Case {
    const char* name;
    std::string eintraege;
    const char* args;
    const char* wahl;
    std::string summen;
    std::string zeile;  // a row the statement must hold ("" none)
  };
  const std::vector<Case> cases = {
      // 1.160 at 16 % under the BRAGO in DM: net 1.000, of which the flat rate 130,43 is held
      // at 40,00 DM (§ 26 BRAGO).
      {"Pauschale höchstens 40", E("01.03.2001", 1, "HO", "1160", "D_USTSATZ=1600"), kArgs, "0",
       "0.00 0.00 0.00 0.00 1000.00 160.00 1160.00 | 16",
       Drei("Postentgeltpauschale gemäß § 26 BRAGO", DM("40,00"))},
      // The same fee credited: the flat rate of -130,43 is held at -40,00.
      {"Pauschale einer Gutschrift höchstens -40",
       E("01.03.2001", 1, "HO", "-1160", "D_USTSATZ=1600"), kArgs, "0",
       "0.00 0.00 0.00 0.00 -1000.00 -160.00 -1160.00 | 16",
       Drei("Postentgeltpauschale gemäß § 26 BRAGO", DM("-40,00"))},
      // The rate text in German form.
      {"Satz 7,5", E("01.03.2005", 1, "ko", "100", "D_USTSATZ=750 D_HONGEBMA2=100"), kArgs, "0",
       "0.00 0.00 0.00 0.00 100.00 7.50 107.50 | 7,5", ""},
      // 0,01 % of 100: VAT 0,01.
      {"Satz 0,01", E("01.03.2005", 1, "ko", "100", "D_USTSATZ=1 D_HONGEBMA2=100"), kArgs, "0",
       "0.00 0.00 0.00 0.00 100.00 0.01 100.01 | 0,01", ""},
      // § 26 BRAGO since 2002: 100 × 15 / 115 = 13,04 to the cent; Nr. 7002 VV: 16,67.
      {"30.06.2004 nach BRAGO", E("30.06.2004", 1, "HO", "116", "D_USTSATZ=1600"), kArgs, "0",
       "0.00 0.00 0.00 0.00 100.00 16.00 116.00 | 16",
       Drei("Postentgeltpauschale gemäß § 26 BRAGO", DM("13,04"))},
      {"01.07.2004 nach RVG", E("01.07.2004", 1, "HO", "116", "D_USTSATZ=1600"), kArgs, "0",
       "0.00 0.00 0.00 0.00 100.00 16.00 116.00 | 16",
       Drei("Postentgeltpauschale gemäß NR.7002 VV", DM("16,67"))},
      // Without the option every entry counts; the "ko" entry's second net part is its flat
      // rate.
      {"ohne KFB", kfbKonto, kArgs, "2", "20.00 0.00 0.00 0.00 1200.00 32.00 1232.00 | 16", ""},
      // The option counts class 1 only; choice "2" takes the VAT off the cost-fixing decision.
      {"KFB Wahl 2", kfbKonto, kKfb, "2", "0.00 0.00 0.00 0.00 1100.00 0.00 1100.00 | 16",
       Drei("MwSt. auf Gebührenanteil", DM("0,00"))},
      {"KFB Wahl 0", kfbKonto, kKfb, "0", "0.00 0.00 0.00 0.00 1100.00 16.00 1116.00 | 16", ""},
  };
  for (const Case& c : cases) {
    Sonder s(c.eintraege);
    s.Dokumentfelder("DM");
    s.mask.AddField(18, FieldKind::Text, 2);
    kvi::WriteText(&s.mask, 0, 18, c.wahl);
    ASSERT_EQ(s.Rufe(2, c.args), 0) << c.name;
    EXPECT_EQ(s.Summen(), c.summen) << c.name;
    if (!c.zeile.empty()) {
      const std::vector<std::string> zeilen = s.view.Lines("TABELLE11");
      EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), c.zeile), zeilen.end()) << c.name;
    }
  }
}

// A cost-fixing decision of 150,00 at 16 % split into fee share and VAT by the currency of the
// books: 129,40 and 20,60 in DM (stepped up to ten pfennig), 129,31 and 20,69 in EUR.
TEST(KaViZvAbrechnMandSond, TheFeeShareOfADecisionByTheBooksCurrency) {
  for (const char* buero : {"DM", "EUR"}) {
    kvi::testing::Abrechnungsmaske s(kTabellen, E("12.03.2005", 5, "F ", "150", "D_USTSATZ=1600"),
                                     buero);
    s.Dokumentfelder("DM");
    ASSERT_EQ(s.Rufe(KaViZvAbrechnMandSond, 2, kArgs), 0) << buero;
    const bool dm = std::string(buero) == "DM";
    EXPECT_EQ(s.Betrag(9) + " " + s.Betrag(10), dm ? "129.40 20.60" : "129.31 20.69") << buero;
  }
}

TEST(KaViZvAbrechnMandSond, RefusalsAndEmptyAccount) {
  {
    Sonder s("");
    s.Summenfelder();
    kvi::WriteDouble(&s.mask, 0, 9, -1);
    EXPECT_EQ(s.Rufe(1), 1000);
    EXPECT_EQ(s.Betrag(9), "-1.00");
    EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
  }
  // A figure too wide for its cell, named with its article and in German form: nothing
  // written. A claim amount beyond the walk's sums is named as such; the VAT rate of 100 % of a
  // fee needs six characters ("100,00") where its cell has five.
  struct Case {
    std::string eintraege;
    const char* grund;
  };
  const std::vector<Case> cases = {
      {E("01.03.2005", 1, "ko", "99999999999,99"), "Ein Forderungsbetrag"},
      {E("01.03.2005", 1, "HO", "200", "D_USTSATZ=10000"), "Der Umsatzsteuersatz 100,00"},
  };
  for (const Case& c : cases) {
    Sonder s(c.eintraege);
    s.Dokumentfelder("DM");
    kvi::WriteDouble(&s.mask, 0, 9, -1);
    EXPECT_EQ(s.Rufe(2), 1000) << c.grund;
    EXPECT_EQ(s.Betrag(9), "-1.00") << c.grund;
    EXPECT_TRUE(s.view.Tables().empty()) << c.grund;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] ") + c.grund +
                                       " passt nicht in die Spalte der Abrechnung. Es wurde "
                                       "nichts geändert. -> OK"})
        << c.grund;
  }
}

// The figures of the symbol record and of the fee-calculation result enter with their bounds: a
// BRAGO rate beyond 20/10 (a raw 655,35), an entry's VAT rate beyond 100 %, a result's rate
// beyond the law's highest or a negative matter value refuse the statement naming the record;
// nothing is written.
TEST(KaViZvAbrechnMandSond, FiguresBeyondTheirBoundsAreRefused) {
  struct Case {
    std::string tabellen;
    std::string eintrag;
    const char* grund;
  };
  auto ersetzt = [](std::string text, const std::string& alt, const std::string& neu) {
    text.replace(text.find(alt), alt.size(), neu);
    return text;
  };
  const std::string tabellen = kTabellen;
  const std::vector<Case> cases = {
      {ersetzt(tabellen, "D_ZVKZSATZ1=300", "D_ZVKZSATZ1=65535"),
       E("01.03.2003", 2, "HO", "116", "D_USTSATZ=1600"),
       "Der Datensatz ZVSYM (Buchungssymbol HO) ist beschädigt: Der Gebührensatz nach BRAGO "
       "655,35 liegt nicht zwischen 0,00 und 20,00."},
      {tabellen, E("01.03.2003", 2, "HO", "116", "D_USTSATZ=65535"),
       "Der Datensatz MAND3 (Konto 5, Eintrag vom 01.03.2003, Zeile 2) ist beschädigt: Der Satz "
       "des Eintrags 655,35 liegt nicht zwischen 0,00 und 100,00."},
      {ersetzt(tabellen, "D_MESATZ1=5 ", "D_MESATZ1=3000000000 "),
       E("01.03.2003", 2, "HO", "116", "D_USTSATZ=1600"),
       "Der Datensatz MASSERG (Konto 5, Maßnahme HO) ist beschädigt: Der Gebührensatz "
       "3.000.000.000,00 liegt nicht zwischen 0,00 und 20,00."},
      {ersetzt(tabellen, "D_MEWERT=5000", "D_MEWERT=-5000"),
       E("01.03.2003", 2, "HO", "116", "D_USTSATZ=1600"),
       "Der Datensatz MASSERG (Konto 5, Maßnahme HO) ist beschädigt: Der Gegenstandswert "
       "-5.000,00 liegt nicht zwischen 0,00 und 999.999.999,99."},
  };
  for (const Case& c : cases) {
    kvi::testing::Abrechnungsmaske s(c.tabellen, c.eintrag);
    s.Dokumentfelder("DM");
    kvi::WriteDouble(&s.mask, 0, 9, -1);
    EXPECT_EQ(s.Rufe(KaViZvAbrechnMandSond, 2, kArgs), 0) << c.grund;  // as after every box
    EXPECT_EQ(s.Betrag(9), "-1.00") << c.grund;
    EXPECT_TRUE(s.view.Tables().empty()) << c.grund;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] ") + c.grund +
                                       " Es wurde nichts geändert. -> OK"})
        << c.grund;
  }
}

// A fee entry without stored parts and without a fee-calculation result, split into fees, postal
// flat rate and VAT by its own fee law and currency: Nr. 7002 VV RVG (20 % of the fees, at most
// 20,00 EUR: 20 / 120 of the net), § 26 BRAGO from 2002 (15 %, at most 20,00 EUR: 15 / 115, to
// the cent) and § 26 BRAGO in DM (15 %, at most 40,00 DM, stepped up to full ten pfennig); a cap
// of the other currency converted at 1,95583 (20,00 EUR = 39,12 DM, 40,00 DM = 20,45 EUR). Under
// the cost-fixing option the VAT is computed from the entry's own rate and then left out, never
// kept as a fee.
TEST(KaViZvAbrechnMandSond, BreakdownByFeeLawAndCurrency) {
  const std::string tabellen = MitGebuehrDerKlasseEins();
  auto eur = [](const char* betrag) { return kvi::testing::Rechts(betrag, 12) + " EUR"; };
  struct Case {
    const char* name;
    const char* buero;  // the books' currency, which the print currency follows
    const char* datum;
    const char* betrag;
    const char* ust;  // the entry's rate in hundredths
    bool kfb;
    bool rvg;
    const char* gebuehren;
    const char* pauschale;
    const char* ustBetrag;
    const char* brutto;  // the amount in the third cell
    const char* summen;  // net, VAT, gross
  };
  const std::vector<Case> cases = {
      // 595 at 19 %: VAT 95, net 500; 500 / 6 = 83,33 above 20,00: fees 480,00.
      {"RVG über der Kappung", "EUR", "12.03.2024", "595", "1900", false, true, "480,00", "20,00",
       "95,00", "595,00", "500.00 95.00 595.00"},
      // 119 at 19 %: net 100; 100 / 6 = 16,67; fees 83,33.
      {"RVG unter der Kappung", "EUR", "12.03.2024", "119", "1900", false, true, "83,33", "16,67",
       "19,00", "119,00", "100.00 19.00 119.00"},
      // 116 at 16 %: net 100; 100 × 15 / 115 = 13,04; fees 86,96.
      {"BRAGO in EUR", "EUR", "01.03.2003", "116", "1600", false, false, "86,96", "13,04", "16,00",
       "116,00", "100.00 16.00 116.00"},
      // 1.160 at 16 %: net 1.000; 130,43 above 20,00: fees 980,00.
      {"BRAGO in EUR über der Kappung", "EUR", "01.03.2003", "1160", "1600", false, false, "980,00",
       "20,00", "160,00", "1160,00", "1000.00 160.00 1160.00"},
      // In DM: 13,04 stepped up to 13,10; fees 86,90.
      {"BRAGO in DM", "DM", "01.03.2001", "116", "1600", false, false, "86,90", "13,10", "16,00",
       "116,00", "100.00 16.00 116.00"},
      {"BRAGO in DM über der Kappung", "DM", "01.03.2001", "1160", "1600", false, false, "960,00",
       "40,00", "160,00", "1160,00", "1000.00 160.00 1160.00"},
      // A DM-era fee in books since kept in EUR: at most 40,00 DM = 20,45 EUR, to the cent.
      {"BRAGO in DM, Bücher in EUR", "EUR", "01.03.2001", "1160", "1600", false, false, "979,55",
       "20,45", "160,00", "1160,00", "1000.00 160.00 1160.00"},
      // An RVG fee in books kept in DM: at most 20,00 EUR = 39,12 DM.
      {"RVG, Bücher in DM", "DM", "01.03.2005", "1160", "1600", false, true, "960,88", "39,12",
       "160,00", "1160,00", "1000.00 160.00 1160.00"},
      // The cost-fixing option: the same splits, the VAT computed and left out.
      {"RVG mit KFB", "EUR", "12.03.2024", "595", "1900", true, true, "480,00", "20,00", "0,00",
       "500,00", "500.00 0.00 500.00"},
      {"RVG mit KFB unter der Kappung", "EUR", "12.03.2024", "119", "1900", true, true, "83,33",
       "16,67", "0,00", "100,00", "100.00 0.00 100.00"},
      {"BRAGO in EUR mit KFB", "EUR", "01.03.2003", "116", "1600", true, false, "86,96", "13,04",
       "0,00", "100,00", "100.00 0.00 100.00"},
      {"BRAGO in DM mit KFB", "DM", "01.03.2001", "116", "1600", true, false, "86,90", "13,10",
       "0,00", "100,00", "100.00 0.00 100.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool inEuro = std::string(c.buero) == "EUR";
    kvi::testing::Abrechnungsmaske s(
        tabellen, E(c.datum, 1, "GK", c.betrag, std::string("D_USTSATZ=") + c.ust), c.buero);
    s.Dokumentfelder(c.buero);
    s.mask.AddField(18, FieldKind::Text, 2);
    kvi::WriteText(&s.mask, 0, 18, c.kfb ? "2" : "0");
    ASSERT_EQ(s.Rufe(KaViZvAbrechnMandSond, 2, c.kfb ? kKfb : kArgs), 0);
    EXPECT_EQ(s.Betrag(9) + " " + s.Betrag(10) + " " + s.Betrag(11), c.summen);
    auto zelle = [&](const char* betrag) { return inEuro ? eur(betrag) : DM(betrag); };
    const std::string satz = std::string(c.ust).substr(0, 2) + ",00";
    const std::vector<std::string> zeilen = s.view.Lines("TABELLE11");
    ASSERT_GE(zeilen.size(), 10u);
    kvi::testing::ExpectLines(
        std::vector<std::string>(zeilen.begin() + 4, zeilen.begin() + 10),
        {Drei("", zelle(c.gebuehren)),
         Drei(c.rvg ? "Postentgeltpauschale gemäß NR.7002 VV"
                    : "Postentgeltpauschale gemäß § 26 BRAGO",
              zelle(c.pauschale)),
         Drei(satz + (c.rvg ? " % MwSt. gemäß NR.7008 VV" : " % MwSt. gemäß § 25 BRAGO"),
              zelle(c.ustBetrag)),
         Drei("", kStrich), Drei("", "", zelle(c.brutto)), Drei("")},
        c.name);
  }
}

// A fee symbol ('H') beginning with 'F' whose amount holds court costs free of VAT (offset 120):
// 219,00 at 19 % with 100,00 of them. The VAT lies in the 119,00 only (19,00, not 34,97) and the
// flat rate of Nr. 7002 VV in its net of 100,00 (16,67, not 20,00 of a net of 200,00 held at its
// cap); the fee line keeps the court costs: 83,33 + 100,00. Likewise where the mask's rate is 0
// (the entry's own rate splits it). The lines add up to the amount, the sums count it once.
TEST(KaViZvAbrechnMandSond, TheCourtCostsOfAnFSymbolBearNoVatAndNoFlatRate) {
  std::string tabellen = kTabellen;
  tabellen.insert(tabellen.find("table ZVSYM\n") + 12,
                  "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=FH D_ZVKZKLASSE=0 D_ZVKZART=H "
                  "D_ZVKZBEZ1=\"Gebühren und GKG\"\n");
  for (double maskenSatz : {19.0, 0.0}) {
    SCOPED_TRACE(maskenSatz);
    kvi::testing::Abrechnungsmaske s(
        tabellen, E("12.03.2024", 1, "FH", "219", "D_USTSATZ=1900 D_HONGEBMA4=100"));
    kvi::WriteDouble(&s.mask, 0, 13, maskenSatz);
    s.Dokumentfelder("DM");
    ASSERT_EQ(s.Rufe(KaViZvAbrechnMandSond, 2, kArgs), 0);
    EXPECT_EQ(s.Summen(), "0.00 0.00 0.00 0.00 200.00 19.00 219.00 | 19");
    kvi::testing::ExpectLines(
        s.view.Lines("TABELLE11"),
        EinRvgEintrag("Gebühren und GKG vom 12.03.24:", "183,33", "16,67", "19,00", "219,00"),
        "TABELLE11");
  }
}

// The cost-fixing option over an account of three fees: 116,00 at 16 % and 119,00 at 19 %
// without stored parts, 595,00 at 19 % with its stored net 480,00, flat rate 20,00 and VAT 95,00.
// Every VAT is left out: net 100,00 + 500,00 + 100,00 = 700,00 (the two without parts kept
// their VAT as fees before: 735,00).
TEST(KaViZvAbrechnMandSond, TheCostFixingOptionLeavesEveryVatOut) {
  const std::string tabellen = MitGebuehrDerKlasseEins();
  kvi::testing::Abrechnungsmaske s(
      tabellen,
      E("01.03.2003", 1, "GK", "116", "D_USTSATZ=1600") +
          E("12.03.2024", 2, "GK", "595",
            "D_USTSATZ=1900 D_HONGEBMA=480 D_HONGEBMA2=20 D_HONGEBMA3=95") +
          E("12.03.2024", 3, "GK", "119", "D_USTSATZ=1900"),
      "EUR");
  s.Dokumentfelder("EUR");
  s.mask.AddField(18, FieldKind::Text, 2);
  kvi::WriteText(&s.mask, 0, 18, "1");
  ASSERT_EQ(s.Rufe(KaViZvAbrechnMandSond, 2, kKfb), 0);
  EXPECT_EQ(s.Betrag(9) + " " + s.Betrag(10) + " " + s.Betrag(11), "700.00 0.00 700.00");
}

}  // namespace
