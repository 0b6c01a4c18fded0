// KaViKorKostenBlattFunktion modes 26 and 20: the VAT increase on advance and interim invoices
// issued at another rate, the VAT lines rewritten with a new rate, and the lines of a kind
// removed with the rows that belong to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// The settings fields of the sheet mask in the order of the recalculation items 3 to 10 of
// mode 26 (flat-rate percentage, VAT rate, region marker, first flag, flat-rate maximum, table
// code, second flag, region percentage) and 3 to 10 of mode 20 (flat-rate percentage, maximum,
// VAT rate, region marker, first flag, table code, second flag, region percentage).
const std::string kModus26 = "26,10,20,11,13,14,15,12,16,17,18,19";
const std::string kModus20 = ",11,12,13,14,15,16,17,18,19";

// The deduction of the advance invoice 0000012/26: net 1.000,00 at 16 % (VAT 160,00).
const Blattzeilen kAbzug = {
    Zeile("Abzüglich", "_TEXT0"),
    Zeile("Vorschussrechnung R0000012/26", "SRECH0", {{107, "0000012/26"}}),
    BetragsZeile("vom 01.03.2026 (netto)", "sRECH1", "-1.000,00", "EUR",
                 {{81, "MAND3"},
                  {87, "01.03.2026"},
                  {97, "      4711"},
                  {107, "0000012/26"},
                  {117, "      160,00"},
                  {129, "16,00"}}),
};

VorschussZeile VorschussRechnung(const char* nummer, char genommen, const char* satz) {
  return {.art = 'V',
          .nummer = nummer,
          .betrag = "1.000,00",
          .offen = "580,00",
          .genommen = genommen,
          .beteiligter = "7",
          .datum = "01.03.2026",
          .satzNummer = "4711",
          .zahlungen = '1',
          .marke = "",
          .satz = satz,
          .brutto = "1.160,00",
          .gezahlt = "580,00",
          .zweiter = "0,00",
          .erhoeht = ' ',
          .erhoehung = "0,00",
          .erhoehungZahlung = "0,00",
          .kopierkosten = ""};
}

// The invoice at 16 % gets the increase to 19 % on its net 1.000,00: 190,00 - 160,00 = 30,00,
// behind a sub-total of the instance (2.000,00 + 380,00 - 1.000,00); its list line learns the
// increase and, on the 580,00 paid (net 500,00), 95,00 - 80,00 = 15,00. An invoice already at
// 19 % and one not taken are passed over. With the new rate 7 % the heading names 7,00 %. With
// nothing to increase the sheet and the list stay as they are.
TEST(KaViKorKostenBlattFunktion, Mode26VatIncrease) {
  const VorschussZeile v12 = VorschussRechnung("0000012/26", 'X', "16,00");
  const VorschussZeile z20 = VorschussRechnung("0000020/26", 'X', "19,00");
  const VorschussZeile v30 = VorschussRechnung("0000030/26", ' ', "16,00");
  VorschussZeile v12erhoeht = v12;
  v12erhoeht.erhoeht = 'X';
  v12erhoeht.erhoehung = "30,00";
  v12erhoeht.erhoehungZahlung = "15,00";
  const Blattzeilen vorher = Instanz("2.000,00", "380,00", kAbzug, "1.380,00");
  Blattzeilen erhoehung = kAbzug;
  for (const std::string& z :
       {Strich("ZWISU0"), BetragsZeile("Zwischensumme", "zWISU1", "1.380,00"),
        Zeile("Zzgl. Umsatzsteuer-Erhöhung auf 19,00 %", "_TEXT0"),
        Zeile("Vorschussrechnung R0000012/26", "AREMW0"),
        BetragsZeile("vom 01.03.2026 (1.000,00 EUR)", "aREMW1", "30,00", "EUR",
                     {{81, "MAND3"}, {87, "01.03.2026"}, {97, "      4711"}, {107, "0000012/26"}})})
    erhoehung.push_back(z);

  struct Case {
    const char* name;
    double satz;
    Blattzeilen liste, blatt, listeDanach;
    int auswahl;
    Blattzeilen start = {};  // the sheet before: `vorher` when empty
    int markiert = 8;
  };
  // With a line behind the end sum selected the rows go before the end sum all the same, which
  // must count them (behind it the end sum stayed 1.380,00).
  auto mitLeer = [](Blattzeilen z) {
    z.push_back(kLeer);
    return z;
  };
  const std::vector<Case> cases = {
      {"16 % to 19 %",
       19,
       {v12.Text(), z20.Text(), v30.Text()},
       Instanz("2.000,00", "380,00", erhoehung, "1.410,00"),
       {v12erhoeht.Text(), z20.Text(), v30.Text()},
       13},
      {"nothing to increase", 19, {z20.Text(), v30.Text()}, vorher, {z20.Text(), v30.Text()}, 8},
      // Without a selected line, or one inside the VAT base, the same place: before the end sum
      // (without a line nothing was written; above the VAT the increase stood in its base).
      {"no line selected",
       19,
       {v12.Text(), z20.Text(), v30.Text()},
       Instanz("2.000,00", "380,00", erhoehung, "1.410,00"),
       {v12erhoeht.Text(), z20.Text(), v30.Text()},
       13,
       {},
       -1},
      {"the fee selected",
       19,
       {v12.Text(), z20.Text(), v30.Text()},
       Instanz("2.000,00", "380,00", erhoehung, "1.410,00"),
       {v12erhoeht.Text(), z20.Text(), v30.Text()},
       6,
       {},
       1},
      {"behind the end sum",
       19,
       {v12.Text(), z20.Text(), v30.Text()},
       mitLeer(Instanz("2.000,00", "380,00", erhoehung, "1.410,00")),
       {v12erhoeht.Text(), z20.Text(), v30.Text()},
       16,
       mitLeer(vorher),
       11},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    WriteDouble(&b.K, 0, k::kMwst, c.satz);
    TListBox& liste = ListeFuellen(b.K, 20, c.liste, {}, false);
    b.Setzen(c.start.empty() ? vorher : c.start, c.markiert);
    EXPECT_EQ(0, Funktion(b.K, kModus26)) << c.name;
    ExpectSheet(c.blatt, b.Zeilen(), c.name);
    EXPECT_EQ(c.listeDanach, liste.Items()) << c.name;
    EXPECT_EQ(c.auswahl, b.Liste().GetSelIndex()) << c.name;
  }

  fee_test::CatalogueDb db("", false);
  Blatt b("EUR", "RVG", db.Db());
  WriteDouble(&b.K, 0, k::kMwst, 7);
  ListeFuellen(b.K, 20, {v12.Text()}, {}, false);
  b.Setzen(vorher, 8);
  EXPECT_EQ(0, Funktion(b.K, kModus26));
  EXPECT_EQ(Zeile("Zzgl. Umsatzsteuer-Erhöhung auf 7,00 %", "_TEXT0"), b.Zeilen()[10]);
  EXPECT_EQ(
      BetragsZeile("vom 01.03.2026 (1.000,00 EUR)", "aREMW1", "-90,00", "EUR",
                   {{81, "MAND3"}, {87, "01.03.2026"}, {97, "      4711"}, {107, "0000012/26"}}),
      b.Zeilen()[12]);
}

// Called a second time, mode 26 reads the increase mark of the first call and finds nothing left
// to raise: the sheet stays as the first call left it, and a box says so.
TEST(KaViKorKostenBlattFunktion, Mode26TakesTheIncreaseOnce) {
  fee_test::CatalogueDb db("", false);
  Blatt b("EUR", "RVG", db.Db());
  WriteDouble(&b.K, 0, k::kMwst, 19);
  ListeFuellen(b.K, 20, {VorschussRechnung("0000012/26", 'X', "16,00").Text()}, {}, false);
  b.Setzen(Instanz("2.000,00", "380,00", kAbzug, "1.380,00"), 8);
  ASSERT_EQ(0, Funktion(b.K, kModus26));
  const Blattzeilen einmal = b.Zeilen();
  Journal::Instance().Clear();
  EXPECT_EQ(0, Funktion(b.K, kModus26));
  EXPECT_EQ(einmal, b.Zeilen());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Systemmeldung] Keine übernommene Rechnung hat eine noch "
                                     "nicht erhöhte Umsatzsteuer. -> OK"});
}

// A new rate outside 0 to 100, or a field that holds no number, is refused by modes 26 and 20
// with a box and their failure value, and the sheet stays as it was.
TEST(KaViKorKostenBlattFunktion, Modes26And20RefuseRatesThatAreNoRates) {
  const std::string zwischen = " liegt nicht zwischen 0,00 und 100,00. Es wurde nichts geändert.";
  struct Case {
    std::string satz;  // the text of the rate field
    std::string box;
  };
  const Case cases[] = {
      {"-19", "Box [Fehler] Der Mehrwertsteuersatz -19" + zwischen + " -> OK"},
      {"100,01", "Box [Fehler] Der Mehrwertsteuersatz 100,01" + zwischen + " -> OK"},
      {"99999999999", "Box [Fehler] Der Mehrwertsteuersatz 99999999999" + zwischen + " -> OK"},
      {"abc",
       "Box [Fehler] Der Mehrwertsteuersatz \"abc\" ist keine Zahl. Es wurde nichts geändert. -> "
       "OK"},
      {"", "Box [Fehler] Der Mehrwertsteuersatz fehlt. Es wurde nichts geändert. -> OK"},
      {"1e300",
       "Box [Fehler] Der Mehrwertsteuersatz \"1e300\" ist keine Zahl. Es wurde nichts geändert. "
       "-> OK"},
  };
  const Blattzeilen vorher = Instanz("2.000,00", "380,00", kAbzug, "1.380,00");
  for (const Case& c : cases)
    for (const std::string& args : {std::string("26,10,20,11,90,14,15,12,16,17,18,19"),
                                    std::string("20,10,pMWST,11,12,90,14,15,16,17,18,19")}) {
      fee_test::CatalogueDb db("", false);
      Blatt b("EUR", "RVG", db.Db());
      b.K.AddField(90, FieldKind::Text, 20);
      WriteText(&b.K, 0, 90, c.satz);
      ListeFuellen(b.K, 20, {VorschussRechnung("0000012/26", 'X', "16,00").Text()}, {}, false);
      b.Setzen(vorher, 8);
      Journal::Instance().Clear();
      EXPECT_EQ(-1000, Funktion(b.K, args)) << c.satz << " " << args;
      EXPECT_EQ(vorher, b.Zeilen()) << c.satz << " " << args;
      EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.satz;
    }
}

// Mode 20 with "sRECH" on two instances: a deduction taken from a posting goes with its title
// row and, above the first, the heading; one entered by hand (no "MAND3") with its title row.
// Each instance is recomputed: 2.380,00 and 1.190,00 again.
TEST(KaViKorKostenBlattFunktion, Mode20RemovesDeductionsAndRecomputesEachInstance) {
  fee_test::CatalogueDb db("", false);
  Blatt b("EUR", "RVG", db.Db());
  const Blattzeilen vonHand = {
      Zeile("Vorschussrechnung R0000040/26", "SRECH0"),
      BetragsZeile("vom 01.05.2026", "sRECH1", "-100,00"),
  };
  Blattzeilen vorher = Instanz("2.000,00", "380,00", kAbzug, "1.380,00");
  const Blattzeilen zweite = Instanz("1.000,00", "190,00", vonHand, "1.090,00", "II. Instanz");
  vorher.insert(vorher.end(), zweite.begin(), zweite.end());
  vorher.push_back(kLeer);
  b.Setzen(vorher, 4);

  EXPECT_EQ(0, Funktion(b.K, "20,10,sRECH" + kModus20));

  Blattzeilen erwartet = Instanz("2.000,00", "380,00", {}, "2.380,00");
  const Blattzeilen zweiteDanach = Instanz("1.000,00", "190,00", {}, "1.190,00", "II. Instanz");
  erwartet.insert(erwartet.end(), zweiteDanach.begin(), zweiteDanach.end());
  erwartet.push_back(kLeer);
  ExpectSheet(erwartet, b.Zeilen(), "sRECH");
  EXPECT_EQ(static_cast<int>(erwartet.size()) - 1, b.Liste().GetSelIndex());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// Mode 20 where the removed rows are the last of an instance: a share taken below the end sum of
// the first instance, just above the header of the second. The instance that held them is
// recomputed (its stale end sum becomes 2.380,00); the second one, unchanged, is left alone.
TEST(KaViKorKostenBlattFunktion, Mode20RecomputesTheInstanceThatHeldTheRowsBeforeTheNextHeader) {
  fee_test::CatalogueDb db("", false);
  Blatt b("EUR", "RVG", db.Db());
  const Blattzeilen anteil = {
      Strich("ZWISU0"),
      BetragsZeile("Zwischensumme", "zWISU1", "2.380,00"),
      Zeile("", "_TEXT0"),
      BetragsZeile("Ihr Anteil (1/2)", "oQUOT0", "1.190,00"),
  };
  const Blattzeilen zweite = Instanz("1.000,00", "190,00", {}, "9,99", "II. Instanz");
  Blattzeilen vorher = Instanz("2.000,00", "380,00", {}, "9,99");
  vorher.insert(vorher.end(), anteil.begin(), anteil.end());
  vorher.insert(vorher.end(), zweite.begin(), zweite.end());
  vorher.push_back(kLeer);
  b.Setzen(vorher, 4);

  EXPECT_EQ(0, Funktion(b.K, "20,10,oQUOT" + kModus20));

  Blattzeilen erwartet = Instanz("2.000,00", "380,00", {}, "2.380,00");
  erwartet.insert(erwartet.end(), zweite.begin(), zweite.end());
  erwartet.push_back(kLeer);
  ExpectSheet(erwartet, b.Zeilen(), "oQUOT");
}

// Mode 20 with the codes of the other kinds: which rows go with a line, and which lines stay.
TEST(KaViKorKostenBlattFunktion, Mode20RowsThatGoWithALine) {
  const std::string text = Zeile("Gerichtskosten", "AGERI0");
  const std::string zwischensumme = BetragsZeile("Zwischensumme", "zWISU1", "100,00");
  const std::string anteil = BetragsZeile("Ihr Anteil (1/2)", "oQUOT0", "50,00");
  const std::string gebuehr = BetragsZeile("Zeithonorar", "aZEIT0", "100,00");
  struct Case {
    const char* name;
    const char* code;
    Blattzeilen zeilen, bleiben;
  };
  const std::vector<Case> cases = {
      {"court costs distributed: with the row above",
       "aGERI",
       {gebuehr, text, BetragsZeile("Kosten", "aGERI1", "10,00", "EUR", {{81, "MAND3P"}})},
       {gebuehr}},
      {"court costs of a share, row 1: with the row above",
       "aGERI",
       {gebuehr, text, BetragsZeile("Kosten", "aGERI1", "10,00", "EUR", {{86, "P"}})},
       {gebuehr}},
      {"court costs of a share, row 0: alone",
       "aGERI",
       {gebuehr, BetragsZeile("Kosten", "aGERI0", "10,00", "EUR", {{86, "P"}})},
       {gebuehr}},
      {"court costs of a posting and entered ones stay",
       "aGERI",
       {gebuehr, BetragsZeile("Kosten", "aGERI0", "10,00", "EUR", {{81, "MAND3"}}),
        BetragsZeile("Kosten", "aGERI0", "5,00")},
       {gebuehr, BetragsZeile("Kosten", "aGERI0", "10,00", "EUR", {{81, "MAND3"}}),
        BetragsZeile("Kosten", "aGERI0", "5,00")}},
      {"share with its empty row and sub-total",
       "oQUOT",
       {gebuehr, Strich("ZWISU0"), zwischensumme, Zeile("", "_TEXT0"), anteil},
       {gebuehr}},
      {"share with its empty row only", "oQUOT", {gebuehr, Zeile("", "_TEXT0"), anteil}, {gebuehr}},
      {"share without the empty row: alone", "oQUOT", {gebuehr, anteil}, {gebuehr}},
      {"subtracted expenses with the fee row and heading",
       "sAUSL",
       {gebuehr, Zeile("Abzüglich", "_TEXT0"), BetragsZeile("Gebühr", "sGEBU0", "-10,00"),
        BetragsZeile("Auslagen", "sAUSL0", "-5,00")},
       {gebuehr}},
      {"an open invoice added by hand: with its title row",
       "aRECH",
       {gebuehr, Zeile("offenstehender Vorschussrechnung", "ARECH0"),
        BetragsZeile("R0000012/26 (brutto)", "aRECH1", "50,00")},
       {gebuehr}},
      {"a code of no kind: nothing goes", "aZEIT", {gebuehr}, {gebuehr}},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    Blattzeilen zeilen = {kInst};
    zeilen.insert(zeilen.end(), c.zeilen.begin(), c.zeilen.end());
    b.Setzen(zeilen, 1);
    EXPECT_EQ(0, Funktion(b.K, std::string("20,10,") + c.code + kModus20)) << c.name;
    Blattzeilen erwartet = {kInst};
    erwartet.insert(erwartet.end(), c.bleiben.begin(), c.bleiben.end());
    EXPECT_EQ(erwartet, b.Zeilen()) << c.name;
  }
}

// Mode 20 with "pMWST": the rate's text changes and the rest of the text moves with it (one
// column right from 7,00 to 19,00, left from 19,00 to 7,00), the columns from 51 on stay, and
// the instance is recomputed at the new rate. The same rate changes nothing, the wrong end sum
// included (no recalculation).
TEST(KaViKorKostenBlattFunktion, Mode20NewVatRate) {
  auto blatt = [](const char* mwstText, const char* mwst, const char* endsumme) {
    return Blattzeilen{
        Zeile("I. Instanz", "_INST0"),
        BetragsZeile("Zeithonorar", "aZEIT0", "1.000,00"),
        Strich("ZWISU0"),
        BetragsZeile("Zwischensumme", "zWISU1", "1.000,00"),
        BetragsZeile(mwstText, "pMWST0", mwst, "EUR", {{86, "d"}, {120, "Spalte 120"}}),
        Strich("ENDSU0"),
        BetragsZeile("Endsumme I. Instanz", "eNDSU1", endsumme),
        Doppelstrich("ENDSU2"),
        kLeer,
    };
  };
  struct Case {
    const char* name;
    double satz;
    Blattzeilen vorher, nachher;
  };
  const std::vector<Case> cases = {
      {"7 % to 19 %", 19, blatt("7,00 % Umsatzsteuer", "70,00", "1.070,00"),
       blatt("19,00 % Umsatzsteuer", "190,00", "1.190,00")},
      {"19 % to 7 %", 7, blatt("19,00 % Umsatzsteuer", "190,00", "1.190,00"),
       blatt("7,00 % Umsatzsteuer", "70,00", "1.070,00")},
      {"the same rate", 19, blatt("19,00 % Umsatzsteuer", "190,00", "9,99"),
       blatt("19,00 % Umsatzsteuer", "190,00", "9,99")},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    WriteDouble(&b.K, 0, k::kMwst, c.satz);
    b.Setzen(c.vorher, 1);
    EXPECT_EQ(0, Funktion(b.K, "20,10,pMWST" + kModus20)) << c.name;
    ExpectSheet(c.nachher, b.Zeilen(), c.name);
  }
}

// Mode 20 with "pMWST" over two instances whose second VAT line holds no rate: the first
// instance was rewritten and recomputed before the second was reached, and the refusal puts the
// whole sheet back as it was.
TEST(KaViKorKostenBlattFunktion, Mode20RefusedInTheSecondInstanceLeavesTheSheetAsItWas) {
  fee_test::CatalogueDb db("", false);
  Blatt b("EUR", "RVG", db.Db());
  WriteDouble(&b.K, 0, k::kMwst, 19);
  Blattzeilen vorher = Instanz("1.000,00", "70,00", {}, "1.070,00");
  vorher[4] = BetragsZeile("7,00 % Umsatzsteuer", "pMWST0", "70,00");
  Blattzeilen zweite = Instanz("500,00", "35,00", {}, "535,00", "II. Instanz");
  zweite[4] = BetragsZeile("x,xx % Umsatzsteuer", "pMWST0", "35,00");
  vorher.insert(vorher.end(), zweite.begin(), zweite.end());
  b.Setzen(vorher, 1);
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, Funktion(b.K, "20,10,pMWST" + kModus20));
  ExpectSheet(vorher, b.Zeilen(), "refused");
  EXPECT_EQ(1u, Journal::Instance().Lines().size());
}

}  // namespace
