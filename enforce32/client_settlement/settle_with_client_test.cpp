// KaViZvAbrechnMand on small claims accounts. The expected sums and rows are worked out by hand
// from the settlement's steps: claim entries by state and class, fixed costs split into net, VAT
// and gross, fixed costs of a cost-fixing decision stepped up to full tenths (in DM books; to the
// cent in EUR books), offset invoices
// with their deductions, fee amounts and open amounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/testing/settlement_testing.h"
#include "history32/history32.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "sheetcore/document_tables/table_commands_testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;
using kvi::testing::Drei;
using kvi::testing::E;
using kvi::testing::Rechts;
using kvi::testing::Rmz;

const char* kSymbole =
    "table ZVSYM\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=ko D_ZVKZKLASSE=0 D_ZVKZBEZ1=\"Kosten Mahnverfahren\"\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=HO D_ZVKZKLASSE=0 D_ZVKZART=H D_ZVKZBEZ1=Anwaltsgebühren\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=Fa D_ZVKZKLASSE=0 D_ZVKZART=F D_ZVKZBEZ1=Gerichtsvollzieher\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=FH D_ZVKZKLASSE=0 D_ZVKZART=H D_ZVKZBEZ1=\"Gebühren und GKG\"\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=ii D_ZVKZKLASSE=0 D_ZVKZBEZ1=Auskunftskosten\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=z3 D_ZVKZKLASSE=3 D_ZVKZBEZ1=Zinsen\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=z5 D_ZVKZKLASSE=5 D_ZVKZBEZ1=Auslagen\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=vb D_ZVKZKLASSE=0 D_ZVKZBEZ1=Vollstreckungsbescheid\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=VB D_ZVKZKLASSE=0 D_ZVKZBEZ1=Vollstreckungsbescheid\n";

// Every branch: fixed costs at rates 0, 16 (a second net part still to split), 19 ('H', VAT
// contained), 16 with a VAT-free part ('F'), an "ii" entry with its own text, sums of classes 3
// and 5, states 2 and 3, another debtor, a closed entry, another claim account and every claim
// account; "Festgesetzte Kosten" of class "B"/"F " (one at 19 % with a court-cost part) and of
// class "F"/"K1"; offsets of one invoice separated by another.
const std::string kAbrechnungsKonto =
    E("01.02.2024", 1, "ko", "50") +
    E("01.03.2024", 2, "ko", "100", "D_USTSATZ=1600 D_HONGEBMA2=100") +
    E("01.04.2024", 3, "HO", "119", "D_USTSATZ=1900") +
    E("02.04.2024", 4, "Fa", "150", "D_USTSATZ=1600 D_HONGEBMA4=34") +
    E("03.04.2024", 5, "ii", "10", "D_TEXT=Einwohnermeldeamt") + E("04.04.2024", 6, "z3", "20") +
    E("05.04.2024", 7, "z5", "30", "D_BSTFRA=-5") + E("06.04.2024", 8, "ko", "40", "D_FORDSTAT=2") +
    E("07.04.2024", 9, "ko", "60", "D_FORDSTAT=3") +
    E("08.04.2024", 10, "z3", "25", "D_BETKONTO=2") +
    E("09.04.2024", 11, "ko", "999", "D_FORDSTAT=0") +
    E("10.04.2024", 12, "ko", "999", "D_FORDKONR=02") +
    E("11.04.2024", 13, "ko", "5", "D_FORDKONR=\"  \"") +
    E("12.04.2024", 14, "F ", "116", "D_USTSATZ=1600") +
    E("13.04.2024", 15, "ko", "0", "D_FORDKESA=F D_GEGKONTO=K1000 D_BSTFRA4=100") +
    E("14.04.2024", 16, "F ", "50", "D_USTSATZ=1900 D_HONGEBMA4=20") +
    E("15.04.2024", 17, "F ", "77", "D_BETKONTO=2") +
    Rmz("15.04.2024", 18, "0000042/24", "100", "1600") +
    Rmz("16.04.2024", 19, "0000043/24", "100", "0") +
    Rmz("17.04.2024", 20, "0000042/24", "11,60", "1600") +
    Rmz("18.04.2024", 21, "0000042/24", "500", "1600", "S");

const char* kRechnungen =
    "table MAHN\n"
    "D_REJAHR=24 D_RECHNR=0000042/24 D_OFFBTR=50 D_MAUSTSA=1600\n"
    "D_REJAHR=24 D_RECHNR=0000043/24 D_OFFBTR=70 D_MAUSTSA=1600\n"
    "table HONO\n"
    "D_EART=E D_ERECHNR=0000042/24 D_ENETTO2=200\n"
    "D_EART=E D_ERECHNR=0000043/24 D_ENETTO2=300\n";

const char* kAbrechnungsArgs = "KONTO,SYM,3,4,5,6,7,8,9,10,11,%d,12,13,14,15,16,17,18,19,20";

// The mask of the settlement over the symbols and invoices of these tests.
struct Abrechnung : kvi::testing::Abrechnungsmaske {
  explicit Abrechnung(const std::string& eintraege, const char* buero = "DM")
      : Abrechnungsmaske(std::string(kSymbole) + kRechnungen, eintraege, buero) {}
  int Rufe(int modus) { return Abrechnungsmaske::Rufe(KaViZvAbrechnMand, modus, kAbrechnungsArgs); }
};

std::string Kosten(std::string text, const char* datum, const char* satz, const char* netto,
                   const char* ust, const char* brutto) {
  text.resize(30, ' ');
  return "Daten," + text + "|" + datum + "|" + Rechts(satz, 5) + "|" + Rechts(netto, 12) + "|" +
         Rechts(ust, 12) + "|" + Rechts(brutto, 12) + "|";
}

const std::vector<std::string> kKostenKopfDM = {
    "Spalten,6", "SpaltenBreite,5.4,1.9,2.4,2.4,2.4,2.4",
    "SpaltenFormat,\\ql,\\qr,\\qr,\\qr,\\qr,\\qr",
    "Daten,Bezeichnung         |Datum     |Ust %     |Netto DM  |Ust DM    |Brutto DM ",
    "Daten,                    |          |          |          |          |          "};
const std::vector<std::string> kDreiKopf = {"Spalten,3", "SpaltenBreite,10.4,3.2,3.1",
                                            "SpaltenFormat,\\ql,\\qr,\\qr"};

TEST(KaViZvAbrechnMand, SumsOfTheAccount) {
  Abrechnung a(kAbrechnungsKonto);
  a.Summenfelder();
  ASSERT_EQ(a.Rufe(1), 0);
  // Classes 3/A/B/C: 20 + 25 of another debtor; classes 4-7: 30 + |-5|; states 2 and 3; net,
  // VAT and gross of the nine fixed costs.
  EXPECT_EQ(a.Summen(), "45.00 35.00 40.00 60.00 630.60 85.40 716.00 | 16");
  // Offsets with VAT 100 + 11,60; the fee 200 and the open 50 of 0000042/24 once, though its
  // offsets are two with another invoice between; net with VAT; gross at another rate (119 and
  // 30) and that rate.
  EXPECT_EQ(a.Betrag(15) + " " + a.Betrag(16) + " " + a.Betrag(17) + " " + a.Betrag(18) + " " +
                a.Betrag(19) + " " + a.Betrag(20),
            "111.60 200.00 50.00 545.60 149.00 19.00");
  EXPECT_TRUE(Journal::Instance().Lines().empty());
}

TEST(KaViZvAbrechnMand, TablesInDmAndInEuro) {
  struct Case {
    const char* waehrung;
    std::vector<std::string> kosten, abzuege, offen;
    const char* buero = "DM";  // the office's currency and its euro sign
  };
  auto kopf = [](const char* netto, const char* ust, const char* brutto) {
    std::vector<std::string> k = kKostenKopfDM;
    k[3] = std::string("Daten,Bezeichnung         |Datum     |Ust %     |") + netto + "|" + ust +
           "|" + brutto;
    return k;
  };
  auto mit = [](std::vector<std::string> kopf, const std::vector<std::string>& reihen) {
    kopf.insert(kopf.end(), reihen.begin(), reihen.end());
    return kopf;
  };
  const std::vector<std::string> kostenDM = {
      Kosten("Kosten Mahnverfahren", "01.02.24", "0,00", "50,00", "0,00", "50,00"),
      Kosten("Kosten Mahnverfahren", "01.03.24", "16,00", "100,00", "16,00", "116,00"),
      Kosten("Anwaltsgebühren", "01.04.24", "19,00", "100,00", "19,00", "119,00"),
      Kosten("Gerichtsvollzieher", "02.04.24", "16,00", "134,00", "16,00", "150,00"),
      Kosten("Einwohnermeldeamt", "03.04.24", "0,00", "10,00", "0,00", "10,00"),
      Kosten("Kosten Mahnverfahren", "11.04.24", "0,00", "5,00", "0,00", "5,00"),
      Kosten("Festgesetzte Kosten", "12.04.24", "16,00", "100,00", "16,00", "116,00"),
      Kosten("Festgesetzte Kosten", "13.04.24", "16,00", "86,30", "13,70", "100,00"),
      Kosten("Festgesetzte Kosten", "14.04.24", "19,00", "45,30", "4,70", "50,00")};
  // Books in EUR: the fee share of a cost-fixing decision to the cent (100 / 1,16 = 86,21; 30 /
  // 1,19 = 25,21 and the court costs 20), not stepped up to ten pfennig.
  std::vector<std::string> kostenEUR = kostenDM;
  kostenEUR[7] = Kosten("Festgesetzte Kosten", "13.04.24", "16,00", "86,21", "13,79", "100,00");
  kostenEUR[8] = Kosten("Festgesetzte Kosten", "14.04.24", "19,00", "45,21", "4,79", "50,00");
  // The deductions and open items with the label of the amount.
  auto abzuege = [&](const char* a, const char* b) {
    return mit(kDreiKopf, {Drei("abzüglich Rechnung 0000042/24", "", a),
                           Drei("abzüglich Rechnung 0000042/24", "", b)});
  };
  // One open item for the invoice of two offsets.
  auto offen = [&](const char* betrag) {
    return mit(kDreiKopf, {Drei("zuzüglich offenstehender Rechnung 0000042/24", "", betrag)});
  };
  const std::vector<Case> cases = {
      // Books in EUR: nothing converted, the labels of the deductions and open items relabelled.
      {"EUR", mit(kopf("Netto \x80   ", "Ust \x80     ", "Brutto \x80  "), kostenEUR),
       abzuege("       86,20   \x80", "       10,00   \x80"), offen("       50,00   \x80"),
       "EUR 1"},
      {"EUR", mit(kopf("Netto EUR ", "Ust EUR   ", "Brutto EUR"), kostenEUR),
       abzuege("       86,20 EUR", "       10,00 EUR"), offen("       50,00 EUR"), "EUR 0"},
      {"DM", mit(kKostenKopfDM, kostenDM), abzuege("        86,20 DM", "        10,00 DM"),
       offen("        50,00 DM")},
      // Every amount of the DM books times 1 / 1,95583, brought to cents.
      {"EUR",
       mit(kopf("Netto EUR ", "Ust EUR   ", "Brutto EUR"),
           {Kosten("Kosten Mahnverfahren", "01.02.24", "0,00", "25,56", "0,00", "25,56"),
            Kosten("Kosten Mahnverfahren", "01.03.24", "16,00", "51,13", "8,18", "59,31"),
            Kosten("Anwaltsgebühren", "01.04.24", "19,00", "51,13", "9,71", "60,84"),
            Kosten("Gerichtsvollzieher", "02.04.24", "16,00", "68,51", "8,18", "76,69"),
            Kosten("Einwohnermeldeamt", "03.04.24", "0,00", "5,11", "0,00", "5,11"),
            Kosten("Kosten Mahnverfahren", "11.04.24", "0,00", "2,56", "0,00", "2,56"),
            Kosten("Festgesetzte Kosten", "12.04.24", "16,00", "51,13", "8,18", "59,31"),
            Kosten("Festgesetzte Kosten", "13.04.24", "16,00", "44,12", "7,00", "51,13"),
            Kosten("Festgesetzte Kosten", "14.04.24", "19,00", "23,16", "2,40", "25,56")}),
       abzuege("       44,07 EUR", "        5,11 EUR"), offen("       25,56 EUR")},
  };
  for (const Case& c : cases) {
    const std::string buero(c.buero);
    Abrechnung a(kAbrechnungsKonto, (buero.substr(0, buero.find(' ')) + " D_OF_KO_WKRZL=" +
                                     (buero.size() > 3 ? buero.substr(buero.find(' ') + 1) : "0"))
                                        .c_str());
    a.Dokumentfelder(c.waehrung);
    const std::string fall = std::string(c.waehrung) + " im Büro " + c.buero;
    ASSERT_EQ(a.Rufe(2), 0) << fall;
    ASSERT_EQ(a.view.Tables().size(), 3u);
    EXPECT_EQ(a.view.Tables()[0].name, "TABELLE2");
    EXPECT_EQ(a.view.Tables()[1].name, "TABELLE3");
    EXPECT_EQ(a.view.Tables()[2].name, "TABELLE11");
    kvi::testing::ExpectLines(a.view.Lines("TABELLE11"), c.kosten, fall);
    kvi::testing::ExpectLines(a.view.Lines("TABELLE2"), c.abzuege, fall);
    kvi::testing::ExpectLines(a.view.Lines("TABELLE3"), c.offen, fall);
    // The sums stay in the books' currency; the print currency stays, 17 and 18 end with the
    // first and last date of a fixed cost.
    EXPECT_EQ(kvi::ReadText(&a.mask, 0, 16, 5), c.waehrung);
    EXPECT_EQ(a.Summen(), buero.starts_with("EUR")
                              ? "45.00 35.00 40.00 60.00 630.42 85.58 716.00 | 16"
                              : "45.00 35.00 40.00 60.00 630.60 85.40 716.00 | 16");
    EXPECT_EQ(kvi::ReadText(&a.mask, 0, 17, 11), "01.02.2024");
    EXPECT_EQ(kvi::ReadText(&a.mask, 0, 18, 11), "14.04.2024");
  }
}

// A letter asks the client for an offset invoice's open amount and its fee once, however many
// entries offset the invoice and whatever stands between them, with one open item: 0000057/24
// is open with 35,70 (fee 50,00), 0000042/24 with 50,00 (fee 200,00).
TEST(KaViZvAbrechnMand, AnInvoiceIsAskedForOnce) {
  const std::string rechnungen =
      "table MAHN\n"
      "D_REJAHR=24 D_RECHNR=0000057/24 D_OFFBTR=35,70 D_MAUSTSA=1900\n"
      "D_REJAHR=24 D_RECHNR=0000042/24 D_OFFBTR=50 D_MAUSTSA=1600\n"
      "table HONO\n"
      "D_EART=E D_ERECHNR=0000057/24 D_ENETTO2=50\n"
      "D_EART=E D_ERECHNR=0000042/24 D_ENETTO2=200\n";
  const std::string offen57 =
      Drei("zuzüglich offenstehender Rechnung 0000057/24", "", "        35,70 DM");
  const std::string offen42 =
      Drei("zuzüglich offenstehender Rechnung 0000042/24", "", "        50,00 DM");
  struct Case {
    const char* name;
    std::string eintraege;
    const char* gebuehrenUndOffen;  // items 16 and 17
    std::vector<std::string> offenePosten;
  };
  const std::vector<Case> cases = {
      {"ein Eintrag",
       Rmz("20.04.2024", 1, "0000057/24", "59,50", "1900"),
       "50.00 35.70",
       {offen57}},
      {"zwei Einträge hintereinander",
       Rmz("20.04.2024", 1, "0000057/24", "23,80", "1900") +
           Rmz("30.04.2024", 2, "0000057/24", "35,70", "1900"),
       "50.00 35.70",
       {offen57}},
      {"eine andere Rechnung dazwischen",
       Rmz("20.04.2024", 1, "0000057/24", "23,80", "1900") +
           Rmz("25.04.2024", 2, "0000042/24", "116", "1600") +
           Rmz("30.04.2024", 3, "0000057/24", "35,70", "1900"),
       "250.00 85.70",
       {offen57, offen42}},
  };
  for (const Case& c : cases) {
    kvi::testing::Abrechnungsmaske summen(std::string(kSymbole) + rechnungen, c.eintraege);
    summen.Summenfelder();
    ASSERT_EQ(summen.Rufe(KaViZvAbrechnMand, 1, kAbrechnungsArgs), 0) << c.name;
    EXPECT_EQ(summen.Betrag(16) + " " + summen.Betrag(17), c.gebuehrenUndOffen) << c.name;

    kvi::testing::Abrechnungsmaske brief(std::string(kSymbole) + rechnungen, c.eintraege);
    brief.Dokumentfelder("DM");
    ASSERT_EQ(brief.Rufe(KaViZvAbrechnMand, 2, kAbrechnungsArgs), 0) << c.name;
    kvi::testing::ExpectLines(brief.view.Lines("TABELLE3"),
                              kvi::testing::DreiTabelle(c.offenePosten), c.name);
  }
}

// The rules of single entries: the rate of "Festgesetzte Kosten" of class "F", the vb rule of
// the debtor, fixed costs at rate 0 only, a negative cost-fixing decision, a flag that leaves
// cost-fixing decisions out, an account without entries.
TEST(KaViZvAbrechnMand, RulesOfSingleEntries) {
  struct Case {
    const char* name;
    std::string eintraege;
    std::string erwartet;
    const char* flag = "0";
  };
  const std::vector<Case> cases = {
      {"F als erster Eintrag: Satz der Maske",
       E("01.03.2024", 1, "ko", "0", "D_FORDKESA=F D_GEGKONTO=K1000 D_BSTFRA4=119"),
       "0.00 0.00 0.00 0.00 102.60 16.40 119.00 | 16"},
      {"F nach einem Eintrag zu 19 %",
       E("01.02.2024", 1, "HO", "119", "D_USTSATZ=1900") +
           E("01.03.2024", 2, "ko", "0", "D_FORDKESA=F D_GEGKONTO=K1000 D_BSTFRA4=119"),
       "0.00 0.00 0.00 0.00 200.00 38.00 238.00 | 19"},
      {"vb: erster Eintrag der Maske, danach jeder Schuldner",
       E("01.01.2024", 1, "ko", "7", "D_BETKONTO=2") + E("01.02.2024", 2, "vb", "10") +
           E("01.03.2024", 3, "ko", "30", "D_BETKONTO=2") +
           E("01.04.2024", 4, "VB", "40", "D_BETKONTO=2"),
       "0.00 0.00 0.00 0.00 40.00 0.00 40.00 | 16"},
      {"nur Satz 0",
       E("01.02.2024", 1, "ko", "12,34") + E("01.03.2024", 2, "ii", "1", "D_TEXT=\"     x\""),
       "0.00 0.00 0.00 0.00 13.34 0.00 13.34 | 16"},
      {"negativer Kostenfestsetzungsbeschluss", E("01.02.2024", 1, "F ", "-100", "D_USTSATZ=1600"),
       "0.00 0.00 0.00 0.00 -86.30 -13.70 -100.00 | 16"},
      // -0,10 / 1,16 = -0,0862: cut to -0,0 and stepped away from zero.
      {"kleiner negativer Beschluss", E("01.02.2024", 1, "F ", "-0,10", "D_USTSATZ=1600"),
       "0.00 0.00 0.00 0.00 -0.10 0.00 -0.10 | 16"},
      {"Kostenfestsetzungen ausgelassen", E("01.02.2024", 1, "F ", "116", "D_USTSATZ=1600"),
       "0.00 0.00 0.00 0.00 0.00 0.00 0.00 | 16", "1"},
  };
  for (const Case& c : cases) {
    Abrechnung a(c.eintraege);
    a.Summenfelder();
    kvi::WriteLong(&a.mask, 0, 14, std::stol(c.flag));
    ASSERT_EQ(a.Rufe(1), 0) << c.name;
    EXPECT_EQ(a.Summen(), c.erwartet) << c.name;
  }
}

// A fixed cost's VAT at the entry's own rate to the hundredth, and never on its part free of VAT:
// 107,50 at 7,5 % holds 7,50 (not 7,03 at the whole percent 7); 219,00 at 19 % of a fee symbol
// ('H') beginning with 'F' with 100,00 of court costs holds 19,00 of the 119,00 (not 34,97 of the
// whole, with the court costs then counted twice in the net: 284,03).
TEST(KaViZvAbrechnMand, TheVatOfAFixedCost) {
  struct Case {
    const char* name;
    std::string eintrag;
    std::string zeile;
    const char* summen;
  };
  const std::vector<Case> cases = {
      {"7,5 %", E("01.02.2024", 1, "HO", "107,5", "D_USTSATZ=750"),
       Kosten("Anwaltsgebühren", "01.02.24", "7,50", "100,00", "7,50", "107,50"),
       "0.00 0.00 0.00 0.00 100.00 7.50 107.50 | 7,5"},
      {"6,5 % ohne Zerlegung", E("01.02.2024", 1, "ko", "100", "D_USTSATZ=650 D_HONGEBMA2=100"),
       Kosten("Kosten Mahnverfahren", "01.02.24", "6,50", "100,00", "6,50", "106,50"),
       "0.00 0.00 0.00 0.00 100.00 6.50 106.50 | 6,5"},
      {"F-Symbol der Art H mit Gerichtskosten",
       E("01.02.2024", 1, "FH", "219", "D_USTSATZ=1900 D_HONGEBMA4=100"),
       Kosten("Gebühren und GKG", "01.02.24", "19,00", "200,00", "19,00", "219,00"),
       "0.00 0.00 0.00 0.00 200.00 19.00 219.00 | 19"},
  };
  for (const Case& c : cases) {
    Abrechnung a(c.eintrag);
    a.Dokumentfelder("DM");
    ASSERT_EQ(a.Rufe(2), 0) << c.name;
    EXPECT_EQ(a.Summen(), c.summen) << c.name;
    const std::vector<std::string> zeilen = a.view.Lines("TABELLE11");
    EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), c.zeile), zeilen.end()) << c.name;
  }
}

// The fee share of a cost-fixing decision by the currency of the books: stepped up to full ten
// pfennig in DM, to the cent in EUR, the VAT the rest. 150,00 at 16 %: 129,3103 -> 129,40 and
// 20,60 in DM, 129,31 and 20,69 in EUR; 116,00 at 16 % is 100,00 in both.
TEST(KaViZvAbrechnMand, TheFeeShareOfADecisionByTheBooksCurrency) {
  struct Case {
    const char* buero;
    const char* betrag;
    std::string erwartet;
  };
  const std::vector<Case> cases = {
      {"DM", "150", "0.00 0.00 0.00 0.00 129.40 20.60 150.00 | 16"},
      {"EUR", "150", "0.00 0.00 0.00 0.00 129.31 20.69 150.00 | 16"},
      {"DM", "116", "0.00 0.00 0.00 0.00 100.00 16.00 116.00 | 16"},
      {"EUR", "116", "0.00 0.00 0.00 0.00 100.00 16.00 116.00 | 16"},
  };
  for (const Case& c : cases) {
    Abrechnung a(E("01.02.2024", 1, "F ", c.betrag, "D_USTSATZ=1600"), c.buero);
    a.Summenfelder();
    ASSERT_EQ(a.Rufe(1), 0) << c.buero << " " << c.betrag;
    EXPECT_EQ(a.Summen(), c.erwartet) << c.buero << " " << c.betrag;
  }
}

// Refusals leave every field and the document as they were: an account without entries (only
// its header), an amount too wide for its column, a stale document view, a rate out of range.
TEST(KaViZvAbrechnMand, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::string eintraege;
    int modus;
    bool ansicht;  // a valid document view in mode 2
    double satz;
    bool meldung;
  };
  const std::vector<Case> cases = {
      {"ohne Einträge", "", 1, false, 16, false},
      {"Betrag zu breit für die Kostenspalte", E("01.02.2024", 1, "ko", "9999999999,99"), 2, true,
       16, true},
      {"Betrag zu breit für jeden Text", E("01.02.2024", 1, "ko", "1000000000000000"), 1, false, 16,
       true},
      {"Abzug zu breit", Rmz("01.02.2024", 1, "0000042/24", "10000000000000", "0"), 2, true, 16,
       true},
      {"Dokumentansicht ungültig", E("01.02.2024", 1, "ko", "5"), 2, false, 16, true},
      {"Steuersatz außerhalb", E("01.02.2024", 1, "ko", "5"), 1, false, 160, true},
  };
  for (const Case& c : cases) {
    Abrechnung a(c.eintraege);
    if (c.modus == 2) {
      a.Dokumentfelder("DM");
      if (!c.ansicht) kvi::WriteLong(&a.mask, 0, 15, 987654);
    } else {
      a.Summenfelder();
    }
    kvi::WriteDouble(&a.mask, 0, 13, c.satz);
    for (int f = 5; f <= 11; ++f) kvi::WriteDouble(&a.mask, 0, f, -1);
    kvi::WriteText(&a.mask, 0, 12, "alt");
    EXPECT_EQ(a.Rufe(c.modus), 1000) << c.name;
    EXPECT_EQ(a.Summen(), "-1.00 -1.00 -1.00 -1.00 -1.00 -1.00 -1.00 | alt") << c.name;
    EXPECT_TRUE(a.view.Tables().empty()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines().empty(), !c.meldung) << c.name;
  }
}

// A figure too wide for its column of the settlement is named with its article and in German
// form: a VAT rate of 100 % needs six characters ("100,00") where its column has five, a net of
// 9.999.999.999,99 thirteen where it has twelve. Nothing is written.
TEST(KaViZvAbrechnMand, AFigureTooWideForItsColumnIsNamed) {
  struct Case {
    std::string eintraege;
    const char* grund;
  };
  const std::vector<Case> cases = {
      {E("01.02.2024", 1, "ko", "100", "D_USTSATZ=10000 D_HONGEBMA2=100"),
       "Der Umsatzsteuersatz 100,00"},
      {E("01.02.2024", 1, "ko", "9999999999,99"), "Der Nettobetrag 9.999.999.999,99"},
  };
  for (const Case& c : cases) {
    Abrechnung a(c.eintraege);
    a.Summenfelder();
    kvi::WriteText(&a.mask, 0, 12, "alt");
    EXPECT_EQ(a.Rufe(1), 1000) << c.grund;
    EXPECT_EQ(a.Summen(), "0.00 0.00 0.00 0.00 0.00 0.00 0.00 | alt") << c.grund;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] ") + c.grund +
                                       " passt nicht in die Spalte der Abrechnung. Es wurde "
                                       "nichts geändert. -> OK"});
  }
}

TEST(KaViZvAbrechnMand, TablesWithoutRows) {
  Abrechnung a(E("01.02.2024", 1, "z3", "20"));
  a.Dokumentfelder("EUR");
  ASSERT_EQ(a.Rufe(2), 0);
  ASSERT_EQ(a.view.Tables().size(), 3u);
  for (const auto& t : a.view.Tables()) EXPECT_TRUE(t.lines.empty()) << t.name;
  EXPECT_EQ(a.Summen(), "20.00 0.00 0.00 0.00 0.00 0.00 0.00 | 16");
}

// A letter holds one settlement: called again on the same letter, also in a view opened anew for
// it, and with the special settlement, the call writes no table and no sum and says so; another
// letter gets its own. A view of no history entry can not be told apart and is written as before.
TEST(KaViZvAbrechnMand, ASettlementStandsInItsLetterOnce) {
  const std::string box =
      "Box [Meldung] Die Abrechnung mit dem Mandanten steht bereits in diesem Schreiben. Für eine "
      "neue Abrechnung öffnen Sie bitte ein neues Schreiben. Es wurde nichts geändert. -> OK";
  Abrechnung a(kAbrechnungsKonto);
  a.Dokumentfelder("DM");
  std::vector<int32_t> griffe;
  auto inBrief = [&](TDocView& brief) {
    griffe.push_back(kvi::CarryRef(&brief));
    kvi::WriteLong(&a.mask, 0, 15, griffe.back());
  };
  TDocView brief(17);
  inBrief(brief);
  ASSERT_EQ(a.Rufe(2), 0);
  const std::vector<TDocView::Table> einmal = brief.Tables();
  const std::string summen = a.Summen();
  ASSERT_EQ(einmal.size(), 3u);
  ASSERT_FALSE(einmal[2].lines.empty());

  TDocView wieder(17);
  for (TDocView* v : {&brief, &wieder}) {
    inBrief(*v);
    for (int f = 5; f <= 11; ++f) kvi::WriteDouble(&a.mask, 0, f, -1);
    Journal::Instance().Clear();
    EXPECT_EQ(a.Rufe(2), 0);
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{box});
    EXPECT_EQ(a.Summen().substr(0, 6), "-1.00 ");
    EXPECT_EQ(a.Abrechnungsmaske::Rufe(KaViZvAbrechnMandSond, 2,
                                       "KONTO,SYM,3,4,5,6,7,8,9,10,11,%d,12,13,14,15,16"),
              0);
  }
  EXPECT_EQ(brief.Tables().size(), einmal.size());
  for (std::size_t i = 0; i < einmal.size(); ++i)
    EXPECT_EQ(brief.Tables()[i].lines, einmal[i].lines);
  EXPECT_TRUE(wieder.Tables().empty());

  for (int32_t eintrag : {18, 0, 0}) {
    TDocView neu(eintrag);
    inBrief(neu);
    Journal::Instance().Clear();
    ASSERT_EQ(a.Rufe(2), 0);
    EXPECT_TRUE(Journal::Instance().Lines().empty()) << eintrag;
    EXPECT_EQ(a.Summen(), summen);
    ASSERT_EQ(neu.Tables().size(), einmal.size());
    for (std::size_t i = 0; i < einmal.size(); ++i)
      EXPECT_EQ(neu.Tables()[i].lines, einmal[i].lines) << eintrag;
  }
  EXPECT_EQ(a.office.Dump("BRIEFAUFST"),
            "D_BA_HISTORY=17 D_BA_ART=ABRECHNUNG D_BA_AKTE=5\n"
            "D_BA_HISTORY=18 D_BA_ART=ABRECHNUNG D_BA_AKTE=5\n");
  for (int32_t griff : griffe) kvi::ReleaseCarried(griff);
}

}  // namespace
