// KaViKorKostenBlattFuellen: sub-total, flat rates, VAT, end sum and grand total, and the totals
// of a sheet into mask fields; PlatzhalterEinsetzen.
#include "feecalc32/sheet_fill/cost_sheet_fill_sums.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

std::string Strich(const std::string& kennung, char zeichen, int laenge = 16) {
  return kvi::testing::Zeile("", kennung, {{50, std::string(laenge, zeichen)}});
}

// The cost-sheet mask calls the computed lines itself: its own fields besides the settings.
struct Summen : kvi::testing::Blatt {
  explicit Summen(const std::string& waehrung = "EUR", const std::string& tabelle = "RVG")
      : kvi::testing::Blatt(waehrung, tabelle) {
    K.AddField(23, FieldKind::Double);    // running grand total
    K.AddField(24, FieldKind::Long);      // end sums so far
    K.AddField(25, FieldKind::Text, 9);   // language
    K.AddField(26, FieldKind::Text, 41);  // instance name
    K.AddField(27, FieldKind::Long);      // flag
    K.AddField(28, FieldKind::Text, 20);  // law text
    K.AddField(29, FieldKind::Text, 50);  // VAT text template
    for (int f = 30; f <= 32; ++f) K.AddField(f, FieldKind::Text, 50);
    K.AddField(33, FieldKind::Button);
    K.AddField(34, FieldKind::Button);
    K.AddField(35, FieldKind::Double);  // result
    WriteText(&K, 0, 25, "deutsch");
    WriteText(&K, 0, 26, "I. Instanz");
  }
};

TEST(PlatzhalterEinsetzen, Cases) {
  struct Case {
    const char* name;
    const char* line;
    std::string vorlage;
    const char* wert;
    std::string expected;  // the 150 characters
  };
  const std::vector<Case> cases = {
      {"placeholder between two words", "", "Umsatzsteuer #1 Prozent", "16,00",
       Linie({{0, "Umsatzsteuer 16,00 Prozent"}})},
      {"appended to the text of the line", "abc ", "#1 %", "7,00", Linie({{0, "abc 7,00 %"}})},
      {"only the first placeholder", "", "#1 und #1", "x", Linie({{0, "x und #1"}})},
      {"cut at column 149", "", std::string(160, 'y') + "#1", "z", std::string(150, 'y')},
  };
  for (const Case& c : cases) {
    char line[kZeilenPuffer + 1] = {};
    std::strcpy(line, c.line);
    line[kZeilenPuffer] = 'X';  // a byte behind the line buffer
    PlatzhalterEinsetzen(line, c.vorlage.c_str(), c.wert);
    EXPECT_EQ(c.expected, std::string(line, 150)) << c.name;
    EXPECT_EQ('\0', line[150]) << c.name << ": column 150 is not written";
    EXPECT_EQ('X', line[kZeilenPuffer]) << c.name;
  }
  char line[kZeilenPuffer] = "unverändert";
  PlatzhalterEinsetzen(line, "ohne Platzhalter", "16,00");
  EXPECT_STREQ("unverändert", line);
}

TEST(KaViKorKostenBlattFuellen, Mode2SubTotal) {
  struct Case {
    const char* name;
    const char* sprache;
    std::vector<std::string> zeilen;
    std::string label;
    std::string summe;
  };
  const std::vector<Case> cases = {
      {"added, VAT and subtracted lines",
       "deutsch",
       {kInst, BetragsZeile("Gebühr", "aINDI0", "100,00"), BetragsZeile("MwSt", "pMWST0", "19,00"),
        BetragsZeile("Zahlung", "sZAHL0", "-50,00"), kvi::testing::Zeile("Text", "_TEXT0")},
       "Zwischensumme",
       "69,00"},
      {"a share restarts the sum",
       "english",
       {kInst, BetragsZeile("Gebühr", "aINDI0", "100,00"),
        BetragsZeile("Ihr Anteil", "oQUOT0", "60,00"), BetragsZeile("Porto", "aPOST0", "20,00")},
       "Subtotal",
       "80,00"},
  };
  for (const Case& c : cases) {
    Summen b;
    WriteText(&b.K, 0, 25, c.sprache);
    std::vector<std::string> zeilen = c.zeilen;
    zeilen.push_back(kLeer);
    b.Setzen(zeilen, static_cast<int>(zeilen.size()) - 1);
    ASSERT_EQ(0, Fuellen(b.K, "2,10,0,11,12,13,14,15,16,17,ZWISU,27,18,19,25")) << c.name;
    std::vector<std::string> expected = c.zeilen;
    expected.push_back(Strich("ZWISU0", '-'));
    expected.push_back(BetragsZeile(c.label, "zWISU1", c.summe));
    expected.push_back(kLeer);
    EXPECT_EQ(expected, b.Zeilen()) << c.name;
    EXPECT_EQ(static_cast<int>(expected.size()) - 1, b.Liste().GetSelIndex()) << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode2FromAnEntryMask) {
  // List location 1: the sheet and the settings of the mask that opened the calling one.
  Summen b("DM", "JUL");
  b.Feld(b.E, 1, FieldKind::Long);
  b.Setzen({kInst, BetragsZeile("Gebühr", "aINDI0", "595,00", "DM"), kLeer}, 2);
  ASSERT_EQ(0, Fuellen(b.E, "2,10,1,11,12,13,14,15,16,17,ZWISU,1,18,19"));
  EXPECT_EQ(Strich("ZWISU0", '-', 15), b.Zeilen()[2]);
  EXPECT_EQ(BetragsZeile("Zwischensumme", "zWISU1", "595,00", "DM"), b.Zeilen()[3]);
}

TEST(KaViKorKostenBlattFuellen, Mode6VatLine) {
  struct Case {
    const char* name;
    double satz;
    std::string oben;  // the line above the selected one
    const char* recht;
    const char* vorlage;
    std::string expected;  // the inserted line, or "" for none
  };
  const std::string zwischensumme = BetragsZeile("Zwischensumme", "zWISU1", "1.000,00");
  const std::string mwst = " % Umsatzsteuer gem. § 25 II BRAGO";
  const std::vector<Case> cases = {
      {"16 % under a sub-total", 16, zwischensumme, "", nullptr,
       BetragsZeile("16,00" + mwst, "pMWST0", "160,00")},
      {"7 %: rate text of width 4", 7, zwischensumme, "", nullptr,
       BetragsZeile("7,00" + mwst, "pMWST0", "70,00")},
      {"negative sub-total", 16, BetragsZeile("Zwischensumme", "zWISU1", "-250,00"), "", nullptr,
       BetragsZeile("16,00" + mwst, "pMWST0", "-40,00")},
      {"under a flat fee", 19, BetragsZeile("Pauschale", "aPAUS0", "123,45"), "", nullptr,
       BetragsZeile("19,00" + mwst, "pMWST0", "23,46")},
      {"tax adviser", 19, zwischensumme, "nach StBGebV", nullptr,
       BetragsZeile("19,00 % Umsatzsteuer gem. § 15 StBGebV", "pMWST0", "190,00")},
      {"rate 0", 0, zwischensumme, "", nullptr, BetragsZeile("0,00" + mwst, "pMWST0", "0,00")},
      {"template", 19, zwischensumme, "", "#1 % Umsatzsteuer gem. Nr. 7008 VV",
       BetragsZeile("19,00 % Umsatzsteuer gem. Nr. 7008 VV", "pMWST0", "190,00")},
      {"template without placeholder: a blank text", 19, zwischensumme, "", "Umsatzsteuer",
       BetragsZeile("", "pMWST0", "190,00")},
      {"no sub-total above", 19, BetragsZeile("Gebühr", "aINDI0", "100,00"), "", nullptr, ""},
  };
  for (const Case& c : cases) {
    Summen b;
    WriteDouble(&b.K, 0, k::kMwst, c.satz);
    WriteText(&b.K, 0, 28, c.recht);
    if (c.vorlage) WriteText(&b.K, 0, 29, c.vorlage);
    b.Setzen({kInst, c.oben, kLeer}, 2);
    std::string args = "6,10,13,14,15,11,12,16,17,pMWST,27,18,28,19";
    if (c.vorlage) args += ",29";
    ASSERT_EQ(0, Fuellen(b.K, args)) << c.name;
    std::vector<std::string> expected = {kInst, c.oben};
    if (!c.expected.empty()) expected.push_back(c.expected);
    expected.push_back(kLeer);
    EXPECT_EQ(expected, b.Zeilen()) << c.name;
    EXPECT_EQ(static_cast<int>(expected.size()) - 1, b.Liste().GetSelIndex()) << c.name;
  }
}

// A VAT rate that is no percentage is refused before the row is built: no garbled row, no
// grand total without its VAT.
// A VAT line put in above the VAT line that is the sheet's last: that line is recomputed too, the
// VAT of the base once (19 % of 1.000,00 in the new line, 0,00 below it; it kept 190,00).
TEST(KaViKorKostenBlattFuellen, Mode6AboveTheLastVatLine) {
  Summen b;
  WriteDouble(&b.K, 0, k::kMwst, 19);
  b.Setzen({kInst, BetragsZeile("Zeitgebühr", "aZEIT0", "1.000,00"),
            BetragsZeile("Zwischensumme", "zWISU1", "1.000,00"),
            BetragsZeile("19,00 % Umsatzsteuer gem. § 25 II BRAGO", "pMWST0", "190,00")},
           3);
  ASSERT_EQ(0, Fuellen(b.K, "6,10,13,14,15,11,12,16,17,pMWST,27,18,28,19"));
  const std::vector<std::string> zeilen = b.Zeilen();
  ASSERT_EQ(5u, zeilen.size());
  EXPECT_EQ(kvi::ZahlFuerSpalte(190.0, 12), zeilen[3].substr(50, 12));
  EXPECT_EQ(kvi::ZahlFuerSpalte(0.0, 12), zeilen[4].substr(50, 12));
  EXPECT_EQ(4, b.Liste().GetSelIndex());
}

TEST(KaViKorKostenBlattFuellen, Mode6RefusesARateBeyondAHundredPercent) {
  struct Case {
    double satz;
    const char* text;
  };
  const Case cases[] = {
      {100.01,
       "Der Mehrwertsteuersatz 100,01 liegt nicht zwischen 0,00 und 100,00. Es wurde "
       "nichts geändert."},
      {1e50,
       "Der Mehrwertsteuersatz über 999.999.999,99 liegt nicht zwischen 0,00 und 100,00. Es wurde "
       "nichts geändert."},
  };
  for (const Case& c : cases) {
    Summen b;
    WriteDouble(&b.K, 0, k::kMwst, c.satz);
    const std::vector<std::string> zeilen = {
        kInst, BetragsZeile("Zwischensumme", "zWISU1", "1.000,00"), kLeer};
    b.Setzen(zeilen, 2);
    Journal::Instance().Clear();
    EXPECT_EQ(1000, Fuellen(b.K, "6,10,13,14,15,11,12,16,17,pMWST,27,18,28,19")) << c.satz;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << c.satz;
    EXPECT_EQ(Journal::Instance().Entries()[0].text, c.text) << c.satz;
    EXPECT_EQ(zeilen, b.Zeilen()) << c.satz;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode6FlatFeesWithTheirOwnVat) {
  // 1,100.00 of which a flat fee of 100.00 carries 16.00 VAT of its own: 19 % of 1,000.00 plus
  // the 16.00 as they stand.
  Summen b;
  const std::string pauschale =
      BetragsZeile("Pauschale", "aPAUS0", "100,00", "EUR", {{96, "1"}, {97, "   16,00"}});
  b.Setzen({kInst, pauschale, BetragsZeile("Gebühr", "aINDI0", "1.000,00"), Strich("ZWISU0", '-'),
            BetragsZeile("Zwischensumme", "zWISU1", "1.100,00"), kLeer},
           5);
  ASSERT_EQ(0, Fuellen(b.K, "6,10,13,14,15,11,12,16,17,pMWST,27,18,28,19"));
  EXPECT_EQ("      206,00", b.Zeilen()[5].substr(50, 12));
}

// The VAT line takes the base of the recalculation: court costs and payments in the sub-total
// bear no VAT (§ 10 (1) S. 6 UStG; a payment is deducted after the VAT). Fees 887,50 and court
// costs 100,00: 19 % of 887,50 = 168,625 -> 168,63 (not 187,63 of 987,50); court costs above a
// share line stand in the sub-total beside the share and stay out of the base: 19 % of the share
// 200,00 (not 57,00 of the sub-total 300,00); a taxable disbursement is taxed on its net; the VAT
// of an earlier VAT line is not taxed again.
TEST(KaViKorKostenBlattFuellen, Mode6CourtCostsAndPaymentsOutOfTheBase) {
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;  // the lines above the sub-total
    const char* zwischensumme;
    const char* mwst;
    double satz = 19;
  };
  const std::vector<Case> cases = {
      {"court costs",
       {BetragsZeile("Gebühr", "aINDI0", "887,50"), BetragsZeile("Gericht", "aGERI0", "100,00")},
       "987,50",
       "168,63"},
      {"a payment",
       {BetragsZeile("Gebühr", "aINDI0", "100,00"), BetragsZeile("Zahlung", "sZAHL0", "-50,00")},
       "50,00",
       "19,00"},
      {"court costs above a share line",
       {BetragsZeile("Gericht", "aGERI0", "100,00"),
        BetragsZeile("Anteil", "oQUOT0", "200,00", "EUR", {{86, "       1"}, {94, "     2"}})},
       "300,00",
       "38,00"},
      // A taxable disbursement of 11,60 that states 1,60 VAT (columns 87-96): its net 10,00 is
      // taxed, its VAT stands once in its amount. Fees 100,00: 19 % of 110,00 = 20,90 less 1,60
      // = 19,30 (not 21,20 of 111,60); end sum 130,90 = 110,00 x 1,19.
      {"a taxable disbursement",
       {BetragsZeile("Gebühr", "aINDI0", "100,00"),
        BetragsZeile("Grundbuchauszug", "aSTPG0", "11,60", "EUR",
                     {{81, "STPFL"}, {87, "      1,60"}})},
       "111,60",
       "19,30"},
      // VAT is never taxed again: under a second sub-total the VAT of the whole 200,00 less the
      // 19,00 of the VAT line above, 19,00 (not 41,61 of 219,00).
      {"an earlier VAT line",
       {BetragsZeile("Gebühr", "aINDI0", "100,00"), Strich("ZWISU0", '-'),
        BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
        BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "19,00"),
        BetragsZeile("Gebühr", "aINDI0", "100,00")},
       "219,00",
       "19,00"},
      // A VAT line at another rate took the rows above it: at 16 % the base is the fee of 100,00
      // below it, 16,00 (not 13,00, 16 % of 200,00 less the 19,00 above).
      {"a VAT line at another rate",
       {BetragsZeile("Gebühr", "aINDI0", "100,00"),
        BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "19,00"),
        BetragsZeile("Gebühr", "aINDI0", "100,00")},
       "219,00",
       "16,00",
       16},
      // Under a second sub-total with nothing below the 19 % line, a line at 100 % has no base:
      // 0,00 (not 432,86, 100 % of 534,40 less 101,54).
      {"nothing below a VAT line at another rate",
       {BetragsZeile("Gebühr", "aZEIT1", "534,40"), Strich("ZWISU0", '-'),
        BetragsZeile("Zwischensumme", "zWISU1", "534,40"),
        BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "101,54")},
       "635,94",
       "0,00",
       100},
      // After a change from 19 % to 16 %, a further line at 16 % shares the base since the 19 %
      // line: 16 % of 150,00 = 24,00 less the 16,00 above, 8,00 (not 5,00, 16 % of 250,00 less
      // both VAT lines).
      {"a further line after a rate change",
       {BetragsZeile("Gebühr", "aINDI0", "100,00"),
        BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "19,00"),
        BetragsZeile("Gebühr", "aINDI0", "100,00"),
        BetragsZeile("16,00 % Umsatzsteuer", "pMWST0", "16,00"),
        BetragsZeile("Gebühr", "aINDI0", "50,00")},
       "285,00",
       "8,00",
       16},
  };
  for (const Case& c : cases) {
    Summen b;
    WriteDouble(&b.K, 0, k::kMwst, c.satz);
    std::vector<std::string> zeilen = {kInst};
    zeilen.insert(zeilen.end(), c.zeilen.begin(), c.zeilen.end());
    zeilen.push_back(Strich("ZWISU0", '-'));
    zeilen.push_back(BetragsZeile("Zwischensumme", "zWISU1", c.zwischensumme));
    zeilen.push_back(kLeer);
    b.Setzen(zeilen, static_cast<int>(zeilen.size()) - 1);
    ASSERT_EQ(0, Fuellen(b.K, "6,10,13,14,15,11,12,16,17,pMWST,27,18,28,19")) << c.name;
    const std::string mwst = b.Zeilen()[zeilen.size() - 1].substr(50, 12);
    EXPECT_EQ(mwst.substr(mwst.find_first_not_of(' ')), c.mwst) << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode7EndSum) {
  struct Case {
    const char* name;
    const char* sprache;
    std::vector<std::string> zeilen;
    std::string label;
    std::string summe;
    double gesamt;   // the running grand total afterwards (from 50.00)
    int32_t anzahl;  // end sums afterwards (from 0)
  };
  const std::vector<Case> cases = {
      {"German, after sub-total and VAT",
       "deutsch",
       {kInst, Strich("ZWISU0", '-'), BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
        BetragsZeile("MwSt", "pMWST0", "19,00")},
       "Endsumme I. Instanz",
       "119,00",
       169,
       1},
      {"English credit",
       "english",
       {kInst, Strich("ZWISU0", '-'), BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
        BetragsZeile("MwSt", "pMWST0", "19,00"), BetragsZeile("Zahlung", "sZAHL0", "-300,00")},
       "Your Credit I. Instanz",
       "-181,00",
       -131,
       1},
      {"German credit",
       "deutsch",
       {kInst, Strich("ZWISU0", '-'), BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
        BetragsZeile("Zahlung", "sZAHL0", "-300,00")},
       "Ihr Guthaben I. Instanz",
       "-200,00",
       -150,
       1},
      {"English, no sub-total: the header ends the walk",
       "english",
       {kInst, BetragsZeile("Gebühr", "aINDI0", "100,00")},
       "Total I. Instanz",
       "100,00",
       50,
       0},
  };
  for (const Case& c : cases) {
    Summen b;
    WriteText(&b.K, 0, 25, c.sprache);
    WriteDouble(&b.K, 0, 23, 50);
    std::vector<std::string> zeilen = c.zeilen;
    zeilen.push_back(kLeer);
    b.Setzen(zeilen, static_cast<int>(zeilen.size()) - 1);
    ASSERT_EQ(0, Fuellen(b.K, "7,10,ENDSU,19,1,23,24,26,25")) << c.name;
    std::vector<std::string> expected = c.zeilen;
    expected.push_back(Strich("ENDSU0", '-'));
    expected.push_back(
        BetragsZeile(c.label, "eNDSU1", c.summe, "EUR", {{86, c.sprache[0] == 'd' ? "d" : "e"}}));
    expected.push_back(Strich("ENDSU2", '='));
    expected.push_back(kLeer);
    EXPECT_EQ(expected, b.Zeilen()) << c.name;
    EXPECT_DOUBLE_EQ(c.gesamt, ReadDouble(&b.K, 0, 23)) << c.name;
    EXPECT_EQ(c.anzahl, ReadLong(&b.K, 0, 24)) << c.name;
    EXPECT_EQ(static_cast<int>(expected.size()) - 1, b.Liste().GetSelIndex()) << c.name;
  }
}

// The counter of end sums at its top, and a running grand total that would leave the largest
// amount: refused with a message, and neither the sheet nor a field is changed.
TEST(KaViKorKostenBlattFuellen, Mode7EndSumRefusesACounterAtItsTopAndATotalBeyondTheLimit) {
  struct Case {
    double gesamt;
    int32_t anzahl;
    std::string meldung;
  };
  const Case cases[] = {
      {50, INT32_MAX,
       "Box [Fehler] Die Zahl der Instanzen 2.147.483.647 liegt nicht zwischen 0 und "
       "2.147.483.646. Es wurde nichts geändert. -> OK"},
      {50, -1,
       "Box [Fehler] Die Zahl der Instanzen -1 liegt nicht zwischen 0 und 2.147.483.646. Es "
       "wurde nichts geändert. -> OK"},
      {999999999.99, 0,
       "Box [Fehler] Die laufende Gesamtsumme 1.000.000.118,99 liegt nicht zwischen "
       "-999.999.999,99 und 999.999.999,99. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    Summen b;
    WriteText(&b.K, 0, 25, "deutsch");
    WriteDouble(&b.K, 0, 23, c.gesamt);
    WriteLong(&b.K, 0, 24, c.anzahl);
    const std::vector<std::string> zeilen = {kInst, Strich("ZWISU0", '-'),
                                             BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
                                             BetragsZeile("MwSt", "pMWST0", "19,00"), kLeer};
    b.Setzen(zeilen, static_cast<int>(zeilen.size()) - 1);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, Fuellen(b.K, "7,10,ENDSU,19,1,23,24,26,25")) << c.anzahl;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.meldung}) << c.anzahl;
    EXPECT_EQ(zeilen, b.Zeilen()) << c.anzahl;
    EXPECT_DOUBLE_EQ(c.gesamt, ReadDouble(&b.K, 0, 23)) << c.anzahl;
    EXPECT_EQ(c.anzahl, ReadLong(&b.K, 0, 24)) << c.anzahl;
  }
}

// A sum that does not fit the 12 characters of its column is refused, and the underline row that
// goes before the sum row does not stay without it; the grand total and the count of end sums
// stay as they were.
TEST(KaViKorKostenBlattFuellen, ASumBeyondItsColumnLeavesTheSheetAsItWas) {
  const std::vector<std::string> zeilen = {kInst, BetragsZeile("Gebühr", "aINDI0", "999999999,99"),
                                           BetragsZeile("Porto", "aPOST0", "20,00"), kLeer};
  for (const char* args :
       {"2,10,0,11,12,13,14,15,16,17,ZWISU,27,18,19,25", "7,10,ENDSU,19,1,23,24,26,25"}) {
    Summen b;
    WriteDouble(&b.K, 0, 23, 50);
    b.Setzen(zeilen, 3);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, Fuellen(b.K, args)) << args;
    EXPECT_EQ(zeilen, b.Zeilen()) << args;
    EXPECT_EQ(3, b.Liste().GetSelIndex()) << args;
    EXPECT_DOUBLE_EQ(50, ReadDouble(&b.K, 0, 23)) << args;
    EXPECT_EQ(0, ReadLong(&b.K, 0, 24)) << args;
    ASSERT_EQ(1u, Journal::Instance().Lines().size()) << args;
    EXPECT_NE(std::string::npos, Journal::Instance().Lines()[0].find(
                                     "passt nicht in die 12 Zeichen seiner Spalte. Es wurde "
                                     "nichts geändert."))
        << args;
  }
}

// A sheet without instance header and end sum gives the grand total of the mask.
TEST(KaViKorKostenBlattFuellen, Mode7GrandTotal) {
  Summen b;
  WriteDouble(&b.K, 0, 23, 619.28);
  b.Setzen({kLeer}, 0);
  Journal::Instance().Clear();
  ASSERT_EQ(0, Fuellen(b.K, "7,10,,19,0,23,34,25"));
  EXPECT_EQ(
      (std::vector<std::string>{kvi::testing::Zeile("", "GESAM0"),
                                BetragsZeile("Gesamtsumme", "gESAM1", "619,28", "EUR", {{86, "d"}}),
                                Strich("GESAM2", '='), kLeer}),
      b.Zeilen());
  EXPECT_FALSE(b.K.Field(34)->control->IsWindowEnabled());
  EXPECT_EQ(3, b.Liste().GetSelIndex());

  // Only with the last line selected.
  Summen anders;
  anders.Setzen({kInst, kLeer}, 0);
  EXPECT_EQ(0, Fuellen(anders.K, "7,10,,19,0,23,34,25"));
  EXPECT_EQ((std::vector<std::string>{kInst, kLeer}), anders.Zeilen());
  EXPECT_EQ(std::vector<int>{21007}, Journal::Instance().MessageNumbers());
  EXPECT_TRUE(anders.K.Field(34)->control->IsWindowEnabled());
}

// The grand total is the sum of the end sums, as the recalculation keeps it, also when the
// mask's running total lags behind an instance changed since its end sum went in (the row took
// that total: 70,00 under end sums of 100,00 and 50,00).
TEST(KaViKorKostenBlattFuellen, Mode7GrandTotalSumsTheEndSums) {
  Summen b;
  WriteDouble(&b.K, 0, 23, 70);
  b.Setzen({kInst, BetragsZeile("Endsumme", "eNDSU1", "100,00"), kInst,
            BetragsZeile("Endsumme", "eNDSU1", "50,00"), kLeer},
           4);
  ASSERT_EQ(0, Fuellen(b.K, "7,10,,19,0,23,34,25"));
  EXPECT_EQ("      150,00", b.Zeilen()[5].substr(50, 12));
  EXPECT_DOUBLE_EQ(150, ReadDouble(&b.K, 0, 23));

  // A last instance without end sum counts with the end sum it comes to (sub-total and VAT
  // below it), not with the mask's total, which knew only the instances closed before.
  Summen offen;
  WriteDouble(&offen.K, 0, 23, 100);
  offen.Setzen({kInst, BetragsZeile("Endsumme", "eNDSU1", "100,00"), kInst,
                BetragsZeile("Zwischensumme", "zWISU1", "200,00"),
                BetragsZeile("MwSt", "pMWST0", "38,00"), kLeer},
               5);
  ASSERT_EQ(0, Fuellen(offen.K, "7,10,,19,0,23,34,25"));
  EXPECT_EQ("      338,00", offen.Zeilen()[6].substr(50, 12));
  EXPECT_DOUBLE_EQ(338, ReadDouble(&offen.K, 0, 23));
}

// Sums that close what is closed already, or that would leave amounts outside the instance, are
// refused and change nothing: a second end sum of an instance (it counted the instance twice in
// the running grand total: 238,00 for 119,00), an end sum above the VAT line (the VAT stood
// behind it, where no sum counted it), a sub-total behind the end sum, a second grand total.
// Without a selected line the end sum closes the last instance at the end of the sheet (an end
// sum of 0,00 was appended).
TEST(KaViKorKostenBlattFuellen, SumsThatWouldCloseTwiceOrLeaveAmountsOutside) {
  const std::vector<std::string> offen = {kInst, Strich("ZWISU0", '-'),
                                          BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
                                          BetragsZeile("MwSt", "pMWST0", "19,00")};
  std::vector<std::string> geschlossen = offen;
  for (const std::string& z :
       {Strich("ENDSU0", '-'),
        BetragsZeile("Endsumme I. Instanz", "eNDSU1", "119,00", "EUR", {{86, "d"}}),
        Strich("ENDSU2", '=')})
    geschlossen.push_back(z);
  std::vector<std::string> mitGesamt = geschlossen;
  for (const std::string& z :
       {kvi::testing::Zeile("", "GESAM0"),
        BetragsZeile("Gesamtsumme", "gESAM1", "119,00", "EUR", {{86, "d"}}), Strich("GESAM2", '=')})
    mitGesamt.push_back(z);
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;  // the closing empty line follows
    int markiert;                     // -1: none; else the line (the empty line: zeilen.size())
    const char* args;
    int ergebnis;
    const char* meldung;  // empty: the sum goes in
  };
  const char* kEnde = "7,10,ENDSU,19,1,23,24,26,25";
  const std::vector<Case> cases = {
      {"a second end sum", geschlossen, 7, kEnde, 0,
       "Die Instanz hat ihre Endsumme schon (Zeile 6). Es wurde nichts geändert."},
      {"an end sum above the VAT line", offen, 3, kEnde, 0,
       "Unter der gewählten Zeile stehen noch Beträge der Instanz (Zeile 4); die Endsumme gehört "
       "hinter den letzten. Es wurde nichts geändert."},
      {"an end sum without a selected line", offen, -1, kEnde, 0, ""},
      {"a sub-total behind the end sum", geschlossen, -1,
       "2,10,0,11,12,13,14,15,16,17,ZWISU,27,18,19,25", -1000,
       "Die Instanz ist mit ihrer Endsumme schon abgeschlossen (Zeile 6); eine Zwischensumme "
       "dahinter zählte nichts mehr. Es wurde nichts geändert."},
      {"a second grand total", mitGesamt, 10, "7,10,,19,0,23,34,25", 0,
       "Das Kostenblatt hat seine Gesamtsumme schon (Zeile 9). Es wurde nichts geändert."},
  };
  for (const Case& c : cases) {
    Summen b;
    WriteDouble(&b.K, 0, 23, 119);
    WriteLong(&b.K, 0, 24, 1);
    std::vector<std::string> zeilen = c.zeilen;
    zeilen.push_back(kLeer);
    b.Setzen(zeilen, c.markiert);
    Journal::Instance().Clear();
    EXPECT_EQ(c.ergebnis, Fuellen(b.K, c.args)) << c.name;
    if (*c.meldung) {
      EXPECT_EQ(Journal::Instance().Lines(),
                std::vector<std::string>{"Box [Fehler] " + std::string(c.meldung) + " -> OK"})
          << c.name;
      EXPECT_EQ(zeilen, b.Zeilen()) << c.name;
      EXPECT_DOUBLE_EQ(119, ReadDouble(&b.K, 0, 23)) << c.name;
      EXPECT_EQ(1, ReadLong(&b.K, 0, 24)) << c.name;
    } else {
      EXPECT_TRUE(Journal::Instance().Lines().empty()) << c.name;
      ASSERT_EQ(zeilen.size() + 3, b.Zeilen().size()) << c.name;
      EXPECT_EQ("      119,00", b.Zeilen()[zeilen.size() + 1].substr(50, 12)) << c.name;
      EXPECT_DOUBLE_EQ(238, ReadDouble(&b.K, 0, 23)) << c.name;
      EXPECT_EQ(2, ReadLong(&b.K, 0, 24)) << c.name;
    }
  }
}

// Modes 11 and 20: the postage flat rate. An EUR office on the DM table "JUL": the fee lines
// count with their DM figures.
struct PostPauschale : Summen {
  PostPauschale(const std::string& waehrung, const std::string& tabelle)
      : Summen(waehrung, tabelle) {
    WriteDouble(&K, 0, k::kProzent, 15);
  }
  int Modus11() { return Fuellen(K, "11,10,30,31,32,11,12,33,15,17,14,AAUSL,18,16,19,34"); }
  int Modus20(int unterModus) {
    if (unterModus == 0) return Fuellen(K, "20,10,0,11,12,15,17,14,18,16,19,35,33,34");
    return Fuellen(K, "20,10,1,35,30,31,32,16,19,AAUSL");
  }
};

TEST(KaViKorKostenBlattFuellen, Mode11PostageFlatRateWithDmNote) {
  // 15 % of 595.00 DM is 89.30 DM, held to the maximum of 20.45 EUR = 40.00 DM, shown as 20.45
  // EUR with the DM figure in the note.
  const std::string gebuehr =
      BetragsZeile("Prozessgebühr", "aINDI0", "304,22", "EUR", {{104, "J"}, {136, "      595,00"}});
  struct Case {
    const char* name;
    std::vector<const char*> texte;
    std::vector<std::string> expected;
  };
  const std::string lang = "Entgelt für Post- und Telekommunikationsdienste";
  const std::vector<Case> cases = {
      {"note behind the text",
       {"Postpauschale § 26 BRAGO"},
       {BetragsZeile("Postpauschale § 26 BRAGO (40,00 DM)", "aAUSL0", "20,45")}},
      {"note on a row of its own",
       {lang.c_str()},
       {kvi::testing::Zeile(lang, "AAUSL0"), BetragsZeile("(40,00 DM)", "aAUSL1", "20,45")}},
      {"no text: the two rows of § 26 BRAGO, no note",
       {},
       {kvi::testing::Zeile("Entgelt für Post- und Telekommunikations- ", "AAUSL0"),
        BetragsZeile("dienstleistungen gem. § 26 BRAGO (pauschal)", "aAUSL1", "20,45")}},
  };
  for (const Case& c : cases) {
    PostPauschale b("EUR", "JUL");
    WriteDouble(&b.K, 0, k::kHoechst, 20.45);
    for (std::size_t i = 0; i < c.texte.size(); ++i) WriteText(&b.K, 0, 30 + i, c.texte[i]);
    b.Setzen({kInst, gebuehr, kLeer}, 2);
    ASSERT_EQ(0, b.Modus11()) << c.name;
    std::vector<std::string> expected = {gebuehr};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Eingerahmt(expected), b.Zeilen()) << c.name;
    EXPECT_FALSE(b.K.Field(33)->control->IsWindowEnabled()) << c.name;
    EXPECT_FALSE(b.K.Field(34)->control->IsWindowEnabled()) << c.name;
  }
}

// A flat rate goes where the sums of its instance count it: with the VAT line or the end sum of
// a finished instance selected, or no line at all, the call is refused and says why (modes 4, 11
// and 20; the rows went behind the VAT line or the end sum, where no sum counted them, or nothing
// happened without a word). Without a selection in a sheet still being built, mode 20 appends
// its given amount as before.
TEST(KaViKorKostenBlattFuellen, FlatRatesOnlyWhereTheSumsCountThem) {
  const std::string gebuehr = BetragsZeile("Gebühr", "aINDI0", "100,00");
  const std::vector<std::string> fertig = {kInst,
                                           gebuehr,
                                           Strich("ZWISU0", '-'),
                                           BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
                                           BetragsZeile("MwSt", "pMWST0", "19,00"),
                                           Strich("ENDSU0", '-'),
                                           BetragsZeile("Endsumme", "eNDSU1", "119,00"),
                                           Strich("ENDSU2", '='),
                                           kLeer};
  const std::string hinter =
      "Die gewählte Zeile steht hinter der Umsatzsteuer oder der Endsumme ihrer Instanz, wo die "
      "Pauschale von keiner Summe gezählt würde; bitte die Zeile vor der Zwischensumme wählen. Es "
      "wurde nichts geändert.";
  const std::string keine =
      "Im Kostenblatt ist keine Zeile gewählt, vor die die Pauschale kommt. Es wurde nichts "
      "geändert.";
  struct Case {
    const char* name;
    int modus;
    int markiert;
    std::string meldung;
  };
  const std::vector<Case> cases = {
      {"mode 11, the VAT line", 11, 4, hinter}, {"mode 11, the end sum", 11, 6, hinter},
      {"mode 11, none", 11, -1, keine},         {"mode 20, the closing line", 20, 8, hinter},
      {"mode 20, none", 20, -1, keine},         {"mode 4, the end sum", 4, 6, hinter},
      {"mode 4, none", 4, -1, keine},
  };
  for (const Case& c : cases) {
    PostPauschale b("EUR", "RVG");
    b.Setzen(fertig, c.markiert);
    WriteDouble(&b.K, 0, 35, 20);
    Journal::Instance().Clear();
    int ergebnis = 0;
    if (c.modus == 11) ergebnis = b.Modus11();
    if (c.modus == 20) ergebnis = b.Modus20(1);
    if (c.modus == 4) ergebnis = Fuellen(b.K, "4,10,30,31,32,,,11,12,33,,17,14,AAUSS,18,16,19");
    EXPECT_EQ(-1000, ergebnis) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] " + c.meldung + " -> OK"})
        << c.name;
    EXPECT_EQ(fertig, b.Zeilen()) << c.name;
    EXPECT_TRUE(b.K.Field(33)->control->IsWindowEnabled()) << c.name;
  }

  // A sheet still being built takes the given flat rate at its end.
  PostPauschale b("EUR", "RVG");
  b.Setzen({kInst, gebuehr}, -1);
  WriteDouble(&b.K, 0, 35, 20);
  ASSERT_EQ(0, b.Modus20(1));
  ASSERT_EQ(4, b.Liste().GetCount());
  EXPECT_EQ("       20,00", b.Zeilen()[3].substr(50, 12));
}

TEST(KaViKorKostenBlattFuellen, Mode20PostageFlatRate) {
  // A given amount of 40.00 DM in the DM case.
  PostPauschale b("EUR", "JUL");
  WriteText(&b.K, 0, 30, "Postpauschale");
  WriteDouble(&b.K, 0, 35, 40);
  b.Setzen({kInst, kLeer}, 1);
  ASSERT_EQ(0, b.Modus20(1));
  EXPECT_EQ(BetragsZeile("Postpauschale (40,00 DM)", "aAUSL0", "20,45"), b.Zeilen()[1]);

  struct Case {
    const char* name;
    const char* waehrung;
    const char* tabelle;
    std::vector<std::string> zeilen;
    double prozent;
    double hoechst;
    const char* region;
    const char* basisFlag;
    double expected;
  };
  const std::vector<Case> cases = {
      {"15 % of the fees and the collection fee",
       "DM",
       "JUL",
       {BetragsZeile("Gebühr", "aINDI0", "200,00", "DM"),
        BetragsZeile("Hebegebühr", "aHEBE0", "10,00", "DM")},
       15,
       40,
       "WEST",
       "0",
       31.50},
      {"held to the maximum",
       "DM",
       "JUL",
       {BetragsZeile("Gebühr", "aINDI0", "595,00", "DM")},
       15,
       40,
       "WEST",
       "0",
       40.00},
      {"percentage 0 writes 0",
       "DM",
       "JUL",
       {BetragsZeile("Gebühr", "aINDI0", "595,00", "DM")},
       0,
       40,
       "WEST",
       "0",
       0},
      // Region percentage 0 stands for 90: 900.00 raised to 1,000.00, 15 % = 150.00.
      {"region base with percentage 0",
       "DM",
       "JUL",
       {BetragsZeile("Gebühr", "aINDI0", "900,00", "DM")},
       15,
       1000,
       "OST",
       "1",
       150.00},
      {"fees at the minimum are not raised",
       "DM",
       "JUL",
       {BetragsZeile("Gebühr", "aGEBU0", "20,00", "DM")},
       15,
       1000,
       "OST",
       "1",
       3.00},
      {"credited fee with second sum is left out",
       "EUR",
       "RVG",
       {BetragsZeile("Gebühr", "aINDI0", "200,00"),
        BetragsZeile("Anrechnung", "sGEBU0", "-100,00", "EUR", {{100, "1"}})},
       20,
       20,
       "WEST",
       "0",
       20.00},
      // A credit as entered lowers the base as a credited catalogue fee does: 15 % of 150,00.
      {"credited individual position without second sum",
       "EUR",
       "RVG",
       {BetragsZeile("Gebühr", "aINDI0", "200,00"), BetragsZeile("Anrechnung", "sINDI0", "-50,00")},
       15,
       40,
       "WEST",
       "0",
       22.50},
  };
  for (const Case& c : cases) {
    PostPauschale p(c.waehrung, c.tabelle);
    WriteDouble(&p.K, 0, k::kProzent, c.prozent);
    WriteDouble(&p.K, 0, k::kHoechst, c.hoechst);
    WriteText(&p.K, 0, k::kRegion, c.region);
    WriteText(&p.K, 0, k::kOhneFaktor, c.basisFlag);
    WriteDouble(&p.K, 0, 35, -1);
    const std::vector<std::string> zeilen = Eingerahmt(c.zeilen);
    p.Setzen(zeilen, static_cast<int>(zeilen.size()) - 1);
    ASSERT_EQ(0, p.Modus20(0)) << c.name;
    EXPECT_DOUBLE_EQ(c.expected, ReadDouble(&p.K, 0, 35)) << c.name;
    EXPECT_EQ(zeilen, p.Zeilen()) << c.name << ": no line is inserted";
  }

  // Nothing is written without a line selected below the first one.
  PostPauschale oben("DM", "JUL");
  WriteDouble(&oben.K, 0, 35, -1);
  oben.Setzen({kInst, kLeer}, 0);
  ASSERT_EQ(0, oben.Modus20(0));
  EXPECT_DOUBLE_EQ(-1, ReadDouble(&oben.K, 0, 35));
}

TEST(KaViKorKostenBlattFuellen, Mode4TaxAdviserExpenseFlatRate) {
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    const char* region;
    const char* basisFlag;
    std::vector<const char*> texte;
    std::vector<std::string> expected;  // inserted rows
  };
  const std::string gebuehr = BetragsZeile("Geschäftsgebühr", "aGEBS0", "500,00");
  const std::vector<Case> cases = {
      {"20 % held to 20.00",
       {gebuehr},
       "WEST",
       "0",
       {},
       {BetragsZeile("Auslagenersatz gem. § 16 StBGebV (pauschal)", "aAUSS0", "20,00")}},
      {"own texts",
       {gebuehr},
       "WEST",
       "0",
       {"Auslagen", "pauschal"},
       {kvi::testing::Zeile("Auslagen", "AAUSS0"), BetragsZeile("pauschal", "aAUSS1", "20,00")}},
      {"postage line present",
       {gebuehr, BetragsZeile("Porto", "aPOST0", "5,00")},
       "WEST",
       "0",
       {},
       {}},
      // Region percentage 0 stands for 90: 500.00 raised to 555.56, 20 % = 111.11 under 200.
      {"region base with percentage 0",
       {gebuehr},
       "OST",
       "1",
       {},
       {BetragsZeile("Auslagenersatz gem. § 16 StBGebV (pauschal)", "aAUSS0", "111,11")}},
  };
  for (const Case& c : cases) {
    Summen b("EUR", "EUR");
    WriteDouble(&b.K, 0, k::kHoechst, c.region[0] == 'O' ? 200 : 20);
    WriteText(&b.K, 0, k::kRegion, c.region);
    WriteText(&b.K, 0, k::kOhneFaktor, c.basisFlag);
    for (std::size_t i = 0; i < c.texte.size(); ++i) WriteText(&b.K, 0, 30 + i, c.texte[i]);
    b.Setzen(Eingerahmt(c.zeilen), static_cast<int>(c.zeilen.size()) + 1);
    ASSERT_EQ(0, Fuellen(b.K, "4,10,30,31,32,,,11,12,33,,17,14,AAUSS,18,16,19")) << c.name;
    std::vector<std::string> expected = c.zeilen;
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Eingerahmt(expected), b.Zeilen()) << c.name;
    EXPECT_EQ(c.expected.empty(), b.K.Field(33)->control->IsWindowEnabled()) << c.name;
  }

  // A code under which the check of the instance would not find the flat rate again (none, or a
  // fee's code) is refused: a second call would add the flat rate twice.
  for (const char* code : {"", "AGEBS"}) {
    Summen b("EUR", "EUR");
    WriteDouble(&b.K, 0, k::kHoechst, 20);
    WriteText(&b.K, 0, k::kRegion, "WEST");
    b.Setzen(Eingerahmt({gebuehr}), 2);
    const std::vector<std::string> vorher = b.Zeilen();
    Journal::Instance().Clear();
    EXPECT_EQ(-1000,
              Fuellen(b.K, std::string("4,10,30,31,32,,,11,12,33,,17,14,") + code + ",18,16,19"))
        << code;
    EXPECT_EQ(vorher, b.Zeilen()) << code;
    ASSERT_EQ(1u, Journal::Instance().Entries().size()) << code;
    EXPECT_EQ(std::string("Die Zeilenkennung \"") + code +
                  "\" ist keine Kennung einer Auslagenpauschale (AAUSS, APOST, APORT oder ATELE). "
                  "Es wurde nichts geändert.",
              Journal::Instance().Entries()[0].text);
    EXPECT_TRUE(b.K.Field(33)->control->IsWindowEnabled()) << code;
  }
}

// Modes 13 and 14 total the list of the calling mask into fields of the mask that opened it.
struct KostenListenMaske : kvi::testing::Blatt {
  KostenListenMaske() : C(nullptr, &K, "Kostenliste") {
    C.AddField(k::kBlatt, FieldKind::List);
    for (int item = 2; item <= 26; ++item) {
      const bool eigen = item == 13 || item == 16 || item == 17 || item == 19 || item == 25;
      if (item == 18) {
        C.AddField(100 + item, FieldKind::Text, 1);
      } else if (eigen) {
        C.AddField(100 + item, item == 13 ? FieldKind::Double : FieldKind::Long);
      } else if (item == 23) {
        C.AddField(100 + item, FieldKind::Double);
      } else {
        K.AddField(100 + item, FieldKind::Double);
      }
    }
  }
  void Setzen(const std::vector<std::string>& zeilen) {
    auto* liste = static_cast<TListBox*>(C.Field(k::kBlatt)->control.get());
    for (const std::string& z : zeilen) liste->AddString(z.c_str());
  }
  double P(int item) { return ReadDouble(&K, 0, 100 + item); }
  CKVI_Window C;
};

TEST(KaViKorKostenBlattFuellen, Mode13FeeSumReducedByShares) {
  KostenListenMaske l;
  l.Setzen(
      {kInst, BetragsZeile("Gebühr", "aGEBU0", "600,00"),
       BetragsZeile("Gebühr", "aINDI0", "400,00"), BetragsZeile("Porto", "aPOST0", "20,00"),
       BetragsZeile("Ihr Anteil", "oPROZ0", "500,00", "EUR", {{86, "    5000"}, {94, "   100"}})});
  ASSERT_EQ(0, Fuellen(l.C, "13,10,102"));
  EXPECT_DOUBLE_EQ(500.00, l.P(2));

  KostenListenMaske quote;
  quote.Setzen(
      {BetragsZeile("Gebühr", "aGEBU0", "100,00"),
       BetragsZeile("Anteil", "oQUOT0", "33,33", "EUR", {{86, "       1"}, {94, "     3"}}),
       BetragsZeile("Gebühr", "sGEBU0", "-10,00")});
  ASSERT_EQ(0, Fuellen(quote.C, "13,10,102"));
  EXPECT_DOUBLE_EQ(23.33, quote.P(2));
}

TEST(KaViKorKostenBlattFuellen, Mode14TotalsByClass) {
  KostenListenMaske l;
  WriteText(&l.C, 0, 118, "E");
  WriteDouble(&l.C, 0, 123, 19);
  l.Setzen({kInst, BetragsZeile("Gebühr", "aINDI0", "1.000,00"),
            BetragsZeile("Porto", "aAUSL0", "20,00"), BetragsZeile("Kopien", "aCOPY0", "10,00"),
            BetragsZeile("Reise", "aREIS0", "30,00", "EUR", {{81, "REISE"}}),
            BetragsZeile("Gerichtskosten", "aGERI0", "50,00", "EUR", {{81, "MAND3"}}),
            BetragsZeile("Steuer", "aSTPG0", "119,00", "EUR", {{81, "STPFL"}, {87, "     19,00"}}),
            BetragsZeile("Steuer ohne", "aSTPG0", "100,00", "EUR", {{81, "STPFL"}}),
            BetragsZeile("Zinsen", "aZINS0", "5,00"), BetragsZeile("MwSt", "pMWST0", "220,40"),
            BetragsZeile("Rechnung", "sRECH0", "-100,00", "EUR", {{81, "MAND3"}}),
            BetragsZeile("Zahlung", "sZAHL0", "-300,00", "EUR", {{81, "MAND3"}}),
            BetragsZeile("Vorschuss", "aREMW0", "40,00")});
  ASSERT_EQ(0, Fuellen(l.C,
                       "14,10,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,"
                       "117,118,119,120,121,122,123,124,125,126"));
  struct Figure {
    int item;
    double expected;
  };
  // The VAT line as the recalculation writes it: 19 % of 1000 + 20 + 10 + 30 + the taxable
  // disbursements at their net (119 - 19 + 100) = 1260,00 is 239,40, less the 19,00 that the
  // gross 119,00 holds: 220,40. It is the VAT of the invoice as it stands (the stated VAT is no
  // longer taken off it again: 201,40 would leave the 19,00 out of every total). Net = fees +
  // invoiced + travel + other expenses (postage 20, copies 10) + VAT; gross adds court costs
  // and class W. The balance is the sheet's rows but the interest: gross with the taxable
  // disbursements (item 20, 219,00) less the payment; with the interest the end sum 1194,40.
  const double netto = 1000 - 100 + 30 + 30 + 220.40;
  const std::vector<Figure> figures = {
      {2, netto + 50 + 40},
      {3, netto},
      {4, 1000},
      {5, 30},
      {6, 50},
      {7, 220.40},
      {8, 300},
      {9, netto + 50 + 40 + 219 - 300},
      {10, 5},
      {11, 0},
      {12, -100},
      {14, 30},
      {15, 0},
      {20, 219},
      {21, 19},
      {22, 10},
      {24, 19},
      {26, 40},
  };
  for (const Figure& f : figures) EXPECT_DOUBLE_EQ(f.expected, l.P(f.item)) << "item " << f.item;
  EXPECT_DOUBLE_EQ(220.40, ReadDouble(&l.C, 0, 113));
  EXPECT_DOUBLE_EQ(1194.40, l.P(9) + l.P(10));
  EXPECT_EQ(3, ReadLong(&l.C, 0, 116));  // aGERI, sRECH (selection 'E'), sZAHL from the books
  EXPECT_EQ(1, ReadLong(&l.C, 0, 117));
  EXPECT_EQ(2, ReadLong(&l.C, 0, 119));
  EXPECT_EQ(1, ReadLong(&l.C, 0, 125));
}

// Each instance counts by itself: the share line of the first stands for its fee (shown at 1/4:
// 12,78), its VAT below counts; the second, without one, counts whole. The balance is what the
// end sums come to, 15,21 + 169,00 (it was the last share line with the VAT alone: 84,21).
TEST(KaViKorKostenBlattFuellen, Mode14SharedAndUnsharedInstances) {
  KostenListenMaske l;
  WriteDouble(&l.C, 0, 123, 19);
  l.Setzen({kInst, BetragsZeile("Gebühr", "aGEBU0", "51,12"),
            BetragsZeile("Anteil", "oQUOT0", "12,78", "EUR", {{86, "       1"}, {94, "     4"}}),
            BetragsZeile("MwSt", "pMWST0", "2,43"), BetragsZeile("Endsumme", "eNDSU1", "15,21"),
            kInst, BetragsZeile("Gebühr", "aGEBU0", "100,00"),
            BetragsZeile("MwSt", "pMWST0", "19,00"),
            BetragsZeile("Gerichtskosten", "aGERI0", "50,00"),
            BetragsZeile("Endsumme", "eNDSU1", "169,00")});
  ASSERT_EQ(0, Fuellen(l.C,
                       "14,10,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,"
                       "117,118,119,120,121,122,123,124"));
  EXPECT_DOUBLE_EQ(134.21, l.P(3));  // net: 12,78 + 2,43 + 100 + 19
  EXPECT_DOUBLE_EQ(184.21, l.P(2));  // gross: with the court costs
  EXPECT_DOUBLE_EQ(184.21, l.P(9));
  EXPECT_DOUBLE_EQ(112.78, l.P(4));  // fees: 1/4 of 51,12 and 100
  EXPECT_DOUBLE_EQ(12.78, l.P(11));
  EXPECT_DOUBLE_EQ(21.43, l.P(7));
  EXPECT_NEAR(0.0, l.P(5), 1e-9);  // the share is the fee's: no other expenses
}

// The fees of a sheet with a share line are the share of the fees, in cents: a third of
// 100.01 is 33.34, and a third of a credit of -100.01 is -33.34 (halves and more away from zero).
TEST(KaViKorKostenBlattFuellen, Mode14ShareOfTheFeesOfACreditNote) {
  for (const char* betrag : {"100,01", "-100,01"}) {
    KostenListenMaske l;
    l.Setzen(
        {kInst, BetragsZeile("Gebühr", "aGEBU0", betrag),
         BetragsZeile("Anteil", "oQUOT0", "33,34", "EUR", {{86, "       1"}, {94, "     3"}})});
    ASSERT_EQ(0, Fuellen(l.C,
                         "14,10,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,"
                         "117,118,119,120,121,122,123,124"));
    EXPECT_DOUBLE_EQ(betrag[0] == '-' ? -33.34 : 33.34, l.P(4)) << betrag;
  }
}

}  // namespace
