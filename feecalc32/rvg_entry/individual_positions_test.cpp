// Positions whose amount is typed in (KaViKorRVG modes 12, 14, 28, 29): the sheets after the
// entry, byte for byte, with the amounts worked out by hand.
#include "feecalc32/rvg_entry/individual_positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/record_testing.h"
#include "feecalc32/testing/rvg_masks_testing.h"
#include "winapi/journal.h"

using namespace rvg_test;
using kvi::testing::ExpectSheet;

namespace {

const char* kPositionsKatalog =
    "table GEBRVG\n"
    "D_KUERZ_RVG=2500 D_BEZEI1_RVG=\"Beratungshilfegebühr Nr. 2500 VV\" D_INKLUST_RVG=1\n"
    "D_KUERZ_RVG=2300 D_BEZEI1_RVG=\"1,3 Geschäftsgebühr Nr. 2300 VV\" D_QUOTE1_RVG=1.3 "
    "D_ANRECH_RVG=01 D_GEBANRECH_RVG=2300A\n"
    "D_KUERZ_RVG=3100 D_BEZEI1_RVG=\"1,3 Verfahrensgebühr Nr. 3100 VV\" D_QUOTE1_RVG=1.3\n"
    "D_KUERZ_RVG=1000 D_BEZEI1_RVG=\"1,5 Einigungsgebühr Nr. 1000 VV\" D_QUOTE1_RVG=1.5 "
    "D_MEHRF_RVG=01\n"
    "table GEBRVG3\n"
    "D_KUERZ_RVG3=3100 D_BEZEI1_RVG3=\"1,3 Verfahrensgebühr Nr. 3100 VV\" D_QUOTE1_RVG3=1.3\n";

// Mode 12: the cost-sheet mask K holds the sheet (20) and the settings of items 6-9, 11, 12, 15,
// 18, 19; the entry mask E every other item under its own number.
class Einzel : public Masken {
 public:
  Einzel() : Masken(kPositionsKatalog) {
    Zeilen(K(), 20, {});
    Zahl(K(), 6, 0);
    Zahl(K(), 7, 0);
    Zahl(K(), 8, 19);
    Text(K(), 9, "WEST", 5);
    Text(K(), 11, "0", 1);
    Text(K(), 12, "RVG", 3);
    Text(K(), 15, "0", 1);
    Zahl(K(), 18, 0);
    Text(K(), 19, "EUR", 3);
    Text(E(), 2, "", 6);
    for (int f : {3, 4, 5, 22, 26, 27, 28}) Text(E(), f, "", 50);
    Zahl(E(), 10, 0);
    Zahl(E(), 13, 20);
    Zahl(E(), 14, 15);
    Ganz(E(), 17, 0);
    Text(E(), 20, "Zivilprozeß", 20);
    Ganz(E(), 21, 0);
    Text(E(), 23, "1", 1);
    Ganz(E(), 24, 0);
    Text(E(), 25, "", 6);
    Zahl(E(), 29, 0);
    Zahl(E(), 30, 0);
  }
  void Blatt(const Sheet& zeilen, int auswahl) { Zeilen(K(), 20, zeilen, auswahl); }
  Sheet Blatt() { return Liste(K(), 20).Items(); }
  int Auswahl() { return Liste(K(), 20).GetSelIndex(); }
  void Beschreibung(const std::vector<std::string>& texte, int erstes = 3) {
    for (std::size_t i = 0; i < texte.size(); ++i)
      Text(E(), erstes + static_cast<int>(i), texte[i], 50);
  }
  int Eintragen(const char* code = "AINDI", bool mitAnrechnung = true) {
    std::string args =
        std::string("12,20,2,3,4,5,6,7,8,9,10,11,12,13,14,15,") + code + ",17,18,19,20,21,22,23,24";
    if (mitAnrechnung) args += ",25,26,27,28,29,30";
    return Rvg(args);
  }
};

TEST(EinzelPositionEintragen, RowsOfThePosition) {
  struct Case {
    const char* name;
    const char* code;
    std::vector<std::string> texte;
    int textZeile;  // item 21
    const char* version;
    Sheet neu;
  } cases[] = {
      {"without a fee number: no catalogue, two rows",
       "AINDI",
       {"Auslagen laut Beleg", "Kopien des Gerichts"},
       0,
       "1",
       Join(TextZeile("Auslagen laut Beleg", "AINDI", '0'),
            BetragZeile("Kopien des Gerichts", "aINDI", 25.00, '1').At(95, '1'))},
      {"item 21 above 0: the last line stays a text row, the amount row takes item 22",
       "AINDI",
       {"Auslagen laut Beleg", "Kopien des Gerichts"},
       1,
       "1",
       Join(TextZeile("Auslagen laut Beleg", "AINDI", '0'),
            TextZeile("Kopien des Gerichts", "AINDI", '1'),
            BetragZeile("Summe der Auslagen", "aINDI", 25.00, '2').At(95, '1'))},
      {"a code beginning with S is a subtracted position",
       "SINDI",
       {"Gutschrift"},
       0,
       "3",
       Join(BetragZeile("Gutschrift", "sINDI", -25.00, '0').At(95, '3'))},
      {"an empty description still gives the amount row",
       "AINDI",
       {},
       0,
       "4",
       Join(BetragZeile("", "aINDI", 25.00, '0').At(95, '4'))},
  };
  for (const Case& c : cases) {
    Einzel e;
    e.Blatt(Einfach(), 2);
    e.Beschreibung(c.texte);
    e.Zahl(e.E(), 10, 25);
    e.Ganz(e.E(), 21, c.textZeile);
    e.Text(e.E(), 22, "Summe der Auslagen", 50);
    e.Text(e.E(), 23, c.version, 1);
    EXPECT_EQ(0, e.Eintragen(c.code)) << c.name;
    ExpectSheet(Join(Kopf(), Wert(5000), c.neu, Leer()), e.Blatt(), c.name);
    EXPECT_EQ(2 + static_cast<int>(c.neu.size()), e.Auswahl()) << c.name;
    // Nothing behind the rows, no recalculation; the sheet has changed all the same.
    EXPECT_EQ(1, e.Ganz(e.E(), 17)) << c.name;
    EXPECT_EQ(20, e.Zahl(e.K(), 6)) << c.name;
    EXPECT_EQ(15, e.Zahl(e.K(), 7)) << c.name;
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << c.name;
  }
}

// Nr. 2500 VV is entered including VAT: 119,00 at 19 % holds 100,00 net and 19,00 VAT.
// A line code of item 16 whose amount row no sum counts (empty, a sum's, a special row's, of
// another width) is refused before the sheet changes: the rows stood in the sheet counted by no
// sub-total or VAT line.
TEST(EinzelPositionEintragen, ALineCodeOfNoPositionIsRefused) {
  for (const char* code : {"", "ZWISU", "_LEER", "AIND"}) {
    Einzel e;
    e.Blatt(Einfach(), 2);
    e.Beschreibung({"Auslagen laut Beleg"});
    e.Zahl(e.E(), 10, 25);
    EXPECT_EQ(-1000, e.Eintragen(code)) << code;
    ExpectSheet(Einfach(), e.Blatt(), code);
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] Der Zeilencode \"") + code +
                                       "\" (Posten 16) ist kein Code einer Position des "
                                       "Kostenblatts. Es wurde nichts geändert. -> OK"})
        << code;
    kvi::Journal::Instance().Clear();
  }
}

TEST(EinzelPositionEintragen, AmountIncludingVat) {
  const std::string lang45 = "Beratungshilfegebühr Nr. 2500 VV für Beratung";  // 45 characters
  const std::string lang42 = "Beratungshilfegebühr Nr. 2500 VV, Beratung";     // 42 characters
  ASSERT_EQ(45u, lang45.size());
  ASSERT_EQ(42u, lang42.size());
  auto netto = [](const std::string& text, char nummer) {
    return BetragZeile(text.c_str(), "aINDI", 100.00, nummer)
        .Set(kvi::kSpalteRvgCode, "2500")
        .At(95, '1')
        .At(96, '1')
        .Set(kvi::kSpaltePauschaleMwst, "   19,00");
  };
  struct Case {
    const char* name;
    std::string text;
    Sheet neu;
  } cases[] = {
      {"\" (netto)\" behind the text", "Beratungshilfegebühr",
       Join(netto("Beratungshilfegebühr (netto)", '0'))},
      {"42 characters and \" (netto)\" fill the 50 columns", lang42,
       Join(netto(lang42 + " (netto)", '0'))},
      {"45 characters: the text on a row of its own, \"(netto)\" on the amount row", lang45,
       Join(TextZeile(lang45.c_str(), "AINDI", '0'), netto("(netto)", '1'))},
  };
  for (const Case& c : cases) {
    Einzel e;
    e.Blatt(Einfach(), 2);
    e.Text(e.E(), 2, "2500", 6);
    e.Beschreibung({c.text});
    e.Zahl(e.E(), 10, 119);
    EXPECT_EQ(0, e.Eintragen()) << c.name;
    ExpectSheet(Join(Kopf(), Wert(5000), c.neu, Leer()), e.Blatt(), c.name);
  }
}

// The crediting of an earlier fee of 400,00: half of it in matters of social law, at most the
// maximum of item 30 when that is above 0.
TEST(EinzelPositionEintragen, CreditingRows) {
  struct Case {
    const char* name;
    const char* verfahren;
    double maximum;
    double abzug;
  } cases[] = {
      {"social law, maximum 175,00 below the half", "Sozialrecht", 175, -175.00},
      {"social law without maximum: the half", "Sozialrecht", 0, -200.00},
      {"social law, maximum above the half: the half", "Sozialrecht", 250, -200.00},
      {"other proceedings: the whole amount, the maximum does not count", "Zivilprozeß", 175,
       -400.00},
  };
  for (const Case& c : cases) {
    Einzel e;
    e.Blatt(Einfach(), 2);
    e.Beschreibung({"Verfahrensgebühr"});
    e.Zahl(e.E(), 10, 500);
    e.Text(e.E(), 20, c.verfahren, 20);
    e.Text(e.E(), 25, "2300", 6);
    e.Beschreibung({"abzgl. Geschäftsgebühr", "Vorbem. 3 IV VV"}, 26);
    e.Zahl(e.E(), 29, 400);
    e.Zahl(e.E(), 30, c.maximum);
    EXPECT_EQ(0, e.Eintragen()) << c.name;
    ExpectSheet(
        Join(Kopf(), Wert(5000), BetragZeile("Verfahrensgebühr", "aINDI", 500.00, '0').At(95, '1'),
             TextZeile("abzgl. Geschäftsgebühr", "SINDI", '1'),
             BetragZeile("Vorbem. 3 IV VV", "sINDI", c.abzug, '2')
                 .Set(kvi::kSpalteRvgCode, "2300")
                 .At(95, '1')
                 .At(100, '1'),
             Leer()),
        e.Blatt(), c.name);
  }

  // Without item 25, or with an empty code in it, no crediting rows follow.
  for (bool mitItem : {false, true}) {
    Einzel e;
    e.Blatt(Einfach(), 2);
    e.Beschreibung({"Verfahrensgebühr"});
    e.Zahl(e.E(), 10, 500);
    e.Beschreibung({"abzgl. Geschäftsgebühr"}, 26);
    e.Zahl(e.E(), 29, 400);
    EXPECT_EQ(0, e.Eintragen("AINDI", mitItem));
    ExpectSheet(Join(Kopf(), Wert(5000),
                     BetragZeile("Verfahrensgebühr", "aINDI", 500.00, '0').At(95, '1'), Leer()),
                e.Blatt(), mitItem ? "empty code" : "no item 25");
  }
}

// A creditable fee number is marked as such when the crediting setting is above 0.
TEST(EinzelPositionEintragen, CreditableFeeNumber) {
  for (int einstellung : {0, 1}) {
    Einzel e;
    e.Blatt(Einfach(), 2);
    e.Text(e.E(), 2, "2300", 6);
    e.Beschreibung({"Geschäftsgebühr"});
    e.Zahl(e.E(), 10, 300);
    e.Ganz(e.E(), 24, einstellung);
    EXPECT_EQ(0, e.Eintragen());
    Row zeile = BetragZeile("Geschäftsgebühr", "aINDI", 300.00, '0')
                    .Set(kvi::kSpalteRvgCode, "2300")
                    .At(95, '1');
    if (einstellung > 0) zeile.At(98, '1').Set(kvi::kSpalteAnrechnungCode, "2300A");
    ExpectSheet(Join(Kopf(), Wert(5000), zeile, Leer()), e.Blatt(),
                "setting " + std::to_string(einstellung));
  }
}

TEST(EinzelPositionEintragen, FeeNumberRefused) {
  const Row verfahren = BetragZeile("Verfahrensgebühr", "aINDI", 391.30, '0')
                            .Set(kvi::kSpalteRvgCode, "3100")
                            .At(95, '1');
  const Row einigung = BetragZeile("Einigungsgebühr", "aINDI", 451.50, '0')
                           .Set(kvi::kSpalteRvgCode, "1000")
                           .At(95, '1');
  const Row anderer = BetragZeile("Verfahrensgebühr", "aINDI", 391.30, '0')
                          .Set(kvi::kSpalteRvgCode, "3100B")
                          .At(95, '1');
  struct Case {
    const char* name;
    Sheet vorher;  // the sheet, the empty last row selected
    const char* code;
    const char* version;
    int ergebnis;
    std::vector<int> meldungen;
    bool geschrieben;
  } cases[] = {
      {"the fee number stands in the instance",
       Join(Kopf(), Wert(5000), verfahren, Leer()),
       "3100",
       "1",
       0,
       {21009},
       false},
      {"the catalogue allows it more than once",
       Join(Kopf(), Wert(5000), einigung, Leer()),
       "1000",
       "1",
       0,
       {},
       true},
      {"another number that agrees in four characters",
       Join(Kopf(), Wert(5000), anderer, Leer()),
       "3100",
       "1",
       0,
       {},
       true},
      {"the number stands in another instance",
       Join(Kopf(), Wert(5000), verfahren, Kopf('1', "II. Instanz"), Wert(5000), Leer()),
       "3100",
       "1",
       0,
       {},
       true},
      {"a number the catalogue of its version lacks",
       Join(Kopf(), Wert(5000), Leer()),
       "1000",
       "3",
       -1000,
       {14237},
       false},
  };
  for (const Case& c : cases) {
    Einzel e;
    const int auswahl = static_cast<int>(c.vorher.size()) - 1;
    e.Blatt(c.vorher, auswahl);
    e.Text(e.E(), 2, c.code, 6);
    e.Text(e.E(), 23, c.version, 1);
    e.Beschreibung({"Gebühr"});
    e.Zahl(e.E(), 10, 100);
    // As a position written before left it.
    kvi::WriteLong(e.E(), 0, 17, 1);
    EXPECT_EQ(c.ergebnis, e.Eintragen()) << c.name;
    EXPECT_EQ(c.meldungen, kvi::Journal::Instance().MessageNumbers()) << c.name;
    EXPECT_EQ(c.vorher.size() + (c.geschrieben ? 1 : 0), e.Blatt().size()) << c.name;
    EXPECT_EQ(auswahl + (c.geschrieben ? 1 : 0), e.Auswahl()) << c.name;
    // The flag that the sheet changed is not taken back by a call that changed nothing.
    EXPECT_EQ(1, kvi::ReadLong(e.E(), 0, 17)) << c.name;
    EXPECT_EQ(c.ergebnis == 0 ? 20 : 0, kvi::ReadDouble(e.K(), 0, 6)) << c.name;
    EXPECT_EQ(c.ergebnis == 0 ? 15 : 0, kvi::ReadDouble(e.K(), 0, 7)) << c.name;
  }
  Einzel e;
  e.Blatt(Join(Kopf(), Wert(5000), Leer()), 2);
  e.Text(e.E(), 2, "1000", 6);
  e.Text(e.E(), 23, "3", 1);
  e.Eintragen();
  EXPECT_NE(std::string::npos,
            kvi::Journal::Instance().Entries().back().text.find("Datensatz GEBRVG3SA"));
}

// A position before the sums is recalculated with them: 100,00 + 19 % = 119,00.
TEST(EinzelPositionEintragen, RecalculatedWhenRowsFollow) {
  Einzel e;
  e.Blatt(Join(Kopf(), Wert(5000), Summen(0, 0, false)), 2);
  e.Beschreibung({"Honorar laut Vereinbarung"});
  e.Zahl(e.E(), 10, 100);
  EXPECT_EQ(0, e.Eintragen());
  ExpectSheet(Join(Kopf(), Wert(5000),
                   BetragZeile("Honorar laut Vereinbarung", "aINDI", 100.00, '0').At(95, '1'),
                   Summen(100.00, 19.00)),
              e.Blatt(), "recalculated");
  EXPECT_EQ(3, e.Auswahl());
  EXPECT_EQ(1, e.Ganz(e.E(), 17));
}

// Selected on the VAT line, on or behind the end sum, or nothing selected in a finished sheet: the
// position goes before the sub-total, where the VAT counts it (100,00 + 19 % = 119,00), as when
// the sub-total's underline is selected. It once stood behind the VAT or the end sum, or, without
// a selected line, was not written at all without a word. A sheet still being built and no
// selected line: refused with a box.
TEST(EinzelPositionEintragen, BehindTheVatOrTheEndSumItGoesWhereTheSumsCountIt) {
  for (int auswahl : {2, 4, 6, 7, -1}) {
    Einzel e;
    e.Blatt(Join(Kopf(), Wert(5000), Summen(0, 0, false)), auswahl);
    e.Beschreibung({"Honorar laut Vereinbarung"});
    e.Zahl(e.E(), 10, 100);
    EXPECT_EQ(0, e.Eintragen()) << auswahl;
    ExpectSheet(Join(Kopf(), Wert(5000),
                     BetragZeile("Honorar laut Vereinbarung", "aINDI", 100.00, '0').At(95, '1'),
                     Summen(100.00, 19.00)),
                e.Blatt(), "selected " + std::to_string(auswahl));
    EXPECT_EQ(1, e.Ganz(e.E(), 17)) << auswahl;
  }
  Einzel e;
  e.Blatt(Einfach(), -1);
  e.Beschreibung({"Honorar laut Vereinbarung"});
  e.Zahl(e.E(), 10, 100);
  EXPECT_EQ(-1000, e.Eintragen());
  ExpectSheet(Einfach(), e.Blatt(), "no place");
  ASSERT_EQ(1u, kvi::Journal::Instance().Lines().size());
  EXPECT_NE(std::string::npos,
            kvi::Journal::Instance().Lines()[0].find("Im Kostenblatt ist keine Zeile gewählt"));
}

using sheet_test::GrandTotalRows;

// A matter of social law on the sheet of one instance: the procedural fee Nr. 3102 VV entered
// with the amount the clerk chose (500,00), less half the business fee of 600,00, at most the cap
// of the instance's version (Vorbem. 3 Abs. 4 VV; item 30: 207,00 for 2021, 225,00 from
// 01.06.2025). `code` is the line code of the position.
struct Sozialrecht : Einzel {
  Sozialrecht(char version, double hoechst, const char* name = "Sozialgericht") {
    Blatt(Join(Kopf(version, name), Summen(0, 0, false, name), GrandTotalRows(0)), 1);
    Beschreibung({"Verfahrensgebühr Nr. 3102 VV"});
    Zahl(E(), 10, 500);
    Text(E(), 20, "Sozialrecht", 20);
    Text(E(), 23, std::string(1, version), 1);
    Text(E(), 25, "2302", 6);
    Beschreibung({"abzüglich Geschäftsgebühr Nr. 2302 VV", "Vorbem. 3 Abs. 4 VV"}, 26);
    Zahl(E(), 29, 600);
    Zahl(E(), 30, hoechst);
  }
};

// The crediting row of a position lowers the sub-total, the VAT, the end sum and the grand total
// whatever line code the position was entered with (an individual, flat, time or collection fee,
// a tax-adviser fee, an amount of a time bill), as a credited catalogue fee does: 500,00 less
// 207,00 = 293,00, 19 % = 55,67, 348,67 (version 4); less 225,00 = 275,00, 19 % = 52,25, 327,25
// (version 5). It stands in the second sum, which the flat rate does not see.
TEST(EinzelPositionEintragen, ACreditLowersEveryTotal) {
  const struct {
    char version;
    double hoechst, zwischensumme, mwst;
  } fassungen[] = {{'4', 207, 293.00, 55.67}, {'5', 225, 275.00, 52.25}};
  for (const char* code :
       {"AINDI", "AINDS", "APAUS", "ASPAU", "AZEIT", "ASZEI", "ATIBI", "AHEBE"}) {
    for (const auto& f : fassungen) {
      const std::string name = std::string(code) + " version " + f.version;
      Sozialrecht e(f.version, f.hoechst);
      EXPECT_EQ(0, e.Eintragen(code)) << name;
      const std::string rest = std::string(code).substr(1);
      const Sheet erwartet =
          Join(Kopf(f.version, "Sozialgericht"),
               BetragZeile("Verfahrensgebühr Nr. 3102 VV", ("a" + rest).c_str(), 500.00, '0')
                   .At(95, f.version),
               TextZeile("abzüglich Geschäftsgebühr Nr. 2302 VV", ("S" + rest).c_str(), '1'),
               BetragZeile("Vorbem. 3 Abs. 4 VV", ("s" + rest).c_str(), -f.hoechst, '2')
                   .Set(kvi::kSpalteRvgCode, "2302")
                   .At(95, f.version)
                   .At(100, '1'),
               Summen(f.zwischensumme, f.mwst, true, "Sozialgericht"),
               GrandTotalRows(f.zwischensumme + f.mwst));
      ExpectSheet(erwartet, e.Blatt(), name);
    }
  }
}

// The sheet of version 5 taken to the invoice: the totals by class (mode 14 of the sheet mask)
// show fees of 275,00, VAT 52,25 and no payment received; the invoice amount (mode 3 of the
// sheet's functions) is 327,25; the invoice's fee position is 275,00 at 19 %.
TEST(EinzelPositionEintragen, ACreditedSheetReachesTheInvoice) {
  Sozialrecht e('5', 225);
  ASSERT_EQ(0, e.Eintragen());
  // Mode 14 from the sheet mask K: the results on the file's mask G, the selection (item 18),
  // the VAT rate (23) and the counts on K.
  for (int feld : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 20, 21, 22, 24})
    Masken::Zahl(e.G(), feld, -1);
  Masken::Zahl(e.K(), 40, 0);
  for (int feld : {41, 42, 43}) Masken::Ganz(e.K(), feld, 0);
  Masken::Text(e.K(), 44, "E", 1);
  Masken::Zahl(e.K(), 45, 19);
  ASSERT_EQ(0, KaViKorKostenBlattFuellen(
                   e.K(), 0, "14,20,2,3,4,5,6,7,8,9,10,11,12,40,14,15,41,42,44,43,20,21,22,45,24"));
  const struct {
    int feld;
    double wert;
    const char* was;
  } summen[] = {{4, 275.00, "fees"},  {7, 52.25, "VAT"},      {8, 0, "payments"},
                {2, 327.25, "gross"}, {9, 327.25, "balance"}, {5, 0, "other expenses"},
                {12, 0, "invoiced"}};
  for (const auto& s : summen) EXPECT_DOUBLE_EQ(s.wert, Masken::Zahl(e.G(), s.feld)) << s.was;

  for (int feld : {30, 31, 32, 33}) Masken::Zahl(e.K(), feld, -1);
  ASSERT_EQ(0, KaViKorKostenBlattFunktion(e.K(), 0, "3,20,0,30,31,32,33"));
  EXPECT_DOUBLE_EQ(327.25, Masken::Zahl(e.K(), 30)) << "invoice amount";
  EXPECT_DOUBLE_EQ(327.25, Masken::Zahl(e.K(), 33)) << "total";

  // The host writes the invoice's positions from the fee and its VAT rate.
  kvi::testing::BillingOffice buero;
  CKVI_Window rechnung(buero.Db());
  Masken::Text(&rechnung, 20, "0000123/26", 12);
  Masken::Text(&rechnung, 21, "S-1/26", 10);
  Masken::Zahl(&rechnung, 22, Masken::Zahl(e.G(), 4));
  Masken::Zahl(&rechnung, 23, 19);
  for (int feld : {24, 25, 26}) Masken::Zahl(&rechnung, feld, 0);
  Masken::Text(&rechnung, 27, "0", 1);
  ASSERT_EQ(0, KaViKorInString(&rechnung, 0, "0,RPOS,RPOSSA,0,1,2,3,4,5,20,21,22,23,24,25,26,27"));
  const std::vector<kvi::testing::SatzWerte> positionen = buero.Records("RPOS");
  ASSERT_EQ(1u, positionen.size());
  kvi::testing::SatzWerte fee = positionen[0];
  EXPECT_EQ("275.00", fee["D_RPOS_BETRAG"]);
  EXPECT_EQ("19.00", fee["D_RPOS_MWST"]);
  EXPECT_EQ("19", fee["D_RPOS_ART"]);
}

TEST(PlatzhalterInBeschreibung, FirstLinesUpToTheFirstEmptyOne) {
  struct Case {
    const char* zeile1;
    const char* zeile2;
    const char* zeile3;
    int32_t erwartet;
  } cases[] = {
      {"Kopien", "#1 Seiten", "", 1}, {"", "#1 Seiten", "", 0},   {"Kopien", "Seiten", "", 0},
      {"Kopien", "Seiten", "#1", 1},  {"#1 Kopien", "", "#1", 1},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Text(m.E(), 1, c.zeile1, 50);
    m.Text(m.E(), 2, c.zeile2, 50);
    m.Text(m.E(), 3, c.zeile3, 50);
    m.Ganz(m.E(), 4, -1);
    EXPECT_EQ(0, m.Rvg("14,1,2,3,4"));
    EXPECT_EQ(c.erwartet, m.Ganz(m.E(), 4)) << c.zeile1 << "|" << c.zeile2 << "|" << c.zeile3;
  }
}

// Mode 28 writes into the sheet of the parent's parent: every row with 'P' at column 81; the
// recalculation gives a value row without kind the kind of the fee law ("PVG": W).
TEST(FreiePositionEintragen, SheetOfTheGrandparent) {
  Masken m;
  m.Zeilen(m.G(), 20, Join(Kopf(), Wert(5000, ' '), Summen(0, 0, false)), 2);
  Einstellungen{6, 7, 8, 9, 10, 11, 12, 15, 16}.Setzen(m.G(), "PVG");
  m.Text(m.E(), 2, "Aktenversendungspauschale", 50);
  m.Text(m.E(), 3, "laut Beleg", 50);
  m.Text(m.E(), 4, "", 50);
  m.Zahl(m.E(), 5, 12);
  m.Ganz(m.E(), 14, 0);
  EXPECT_EQ(0, m.Rvg("28,20,2,3,4,5,6,7,8,9,10,11,12,AINDI,14,15,16"));
  ExpectSheet(Join(Kopf(), Wert(5000, 'W'),
                   TextZeile("Aktenversendungspauschale", "AINDI", '0').At(81, 'P'),
                   BetragZeile("laut Beleg", "aINDI", 12.00, '1').At(81, 'P'), Summen(12.00, 2.28)),
              m.Liste(m.G(), 20).Items(), "mode 28");
  EXPECT_EQ(4, m.Liste(m.G(), 20).GetSelIndex());
  EXPECT_EQ(1, m.Ganz(m.E(), 14));
}

// Mode 29: the rate at column 86, the version at 95 and the fee kind at 104 (also for a fee law
// other than RVG and PVG); the recalculation prices a rate on the value: 1,3 x 301 = 391,30.
TEST(FreiePositionMitSatzEintragen, RateVersionAndKind) {
  struct Case {
    const char* name;
    const char* recht;
    bool summen;
    Row neu;
  } cases[] = {
      {"no rows behind: as entered", "RVG", false,
       BetragZeile("Gebühr nach Satz", "aINDI", 100.00, '0')
           .Set(kvi::kSpalteSatzZaehler, "    1,30")
           .At(95, '2')
           .At(104, 'V')},
      {"legal aid in EUR: kind R", "PKR", false,
       BetragZeile("Gebühr nach Satz", "aINDI", 100.00, '0')
           .Set(kvi::kSpalteSatzZaehler, "    1,30")
           .At(95, '2')
           .At(104, 'R')},
      {"recalculated: the rate on the value 5000", "RVG", true,
       BetragZeile("Gebühr nach Satz", "aINDI", 391.30, '0')
           .Set(kvi::kSpalteSatzZaehler, "    1,30")
           .At(95, '2')
           .At(104, 'V')},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.K(), 20,
             c.summen ? Join(Kopf('2'), Wert(5000), Summen(0, 0, false))
                      : Join(Kopf('2'), Wert(5000), Leer()),
             2);
    Einstellungen{8, 9, 10, 11, 12, 13, 14, 17, 18}.Setzen(m.K(), c.recht);
    m.Zahl(m.E(), 8, 20);
    m.Zahl(m.E(), 9, 20);
    m.Text(m.E(), 2, "Gebühr nach Satz", 50);
    m.Text(m.E(), 3, "", 50);
    m.Zahl(m.E(), 5, 1.3);
    m.Ganz(m.E(), 6, 7);
    m.Zahl(m.E(), 7, 100);
    m.Ganz(m.E(), 16, 0);
    m.Text(m.E(), 19, "2", 1);
    EXPECT_EQ(0, m.Rvg("29,20,2,3,4,5,6,7,8,9,10,11,12,13,14,AINDI,16,17,18,19")) << c.name;
    const Sheet erwartet = c.summen ? Join(Kopf('2'), Wert(5000), c.neu, Summen(391.30, 74.35))
                                    : Join(Kopf('2'), Wert(5000), c.neu, Leer());
    ExpectSheet(erwartet, m.Liste(m.K(), 20).Items(), c.name);
    EXPECT_EQ(1, m.Ganz(m.E(), 16)) << c.name;  // the sheet changed, with or without sums
  }
}

// Under a fee law other than RVG and PVG the version digit stands where a BRAGO row keeps its
// denominator; the recalculation reads the rate in tenths under version 1 (EUR: 13/10 x 301 =
// 391,30, not 13 x 301) and as a factor under an RVG version (PKR of 2021: 1,3 x 284 = 369,20,
// not 1,3 / 4 x 284).
TEST(FreiePositionMitSatzEintragen, TheVersionIsNoDenominator) {
  struct Case {
    const char* recht;
    const char* version;
    double satz;
    const char* satzText;
    char art;
    double gebuehr, mwst;
  } cases[] = {
      {"EUR", "1", 13, "   13,00", 'E', 391.30, 74.35},
      {"PKR", "4", 1.3, "    1,30", 'R', 369.20, 70.15},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.K(), 20, Join(Kopf('2'), Wert(5000), Summen(0, 0, false)), 2);
    Einstellungen{8, 9, 10, 11, 12, 13, 14, 17, 18}.Setzen(m.K(), c.recht);
    m.Zahl(m.E(), 8, 20);
    m.Zahl(m.E(), 9, 20);
    m.Text(m.E(), 2, "Gebühr nach Satz", 50);
    m.Text(m.E(), 3, "", 50);
    m.Zahl(m.E(), 5, c.satz);
    m.Zahl(m.E(), 7, 100);
    m.Ganz(m.E(), 16, 0);
    m.Text(m.E(), 19, c.version, 1);
    EXPECT_EQ(0, m.Rvg("29,20,2,3,4,5,6,7,8,9,10,11,12,13,14,AINDI,16,17,18,19")) << c.recht;
    const Row neu = BetragZeile("Gebühr nach Satz", "aINDI", c.gebuehr, '0')
                        .Set(kvi::kSpalteSatzZaehler, c.satzText)
                        .At(95, c.version[0])
                        .At(104, c.art);
    ExpectSheet(Join(Kopf('2'), Wert(5000), neu, Summen(c.gebuehr, c.mwst)),
                m.Liste(m.K(), 20).Items(), c.recht);
  }
}

// The rate of the position enters with the bound of its fee law: an RVG rate of -1,30 or of
// 1.000 is refused with a message and the sheet stays as it was; 2,5 (the highest of the RVG's
// catalogues) is taken.
TEST(FreiePositionMitSatzEintragen, ARateOutsideItsFeeLawIsRefused) {
  struct Case {
    double satz;
    const char* box;  // nullptr: taken
  } cases[] = {
      {-1.3,
       "Box [Fehler] Der Gebührensatz -1,30 liegt nicht zwischen 0,00 und 2,50. Es wurde nichts "
       "geändert. -> OK"},
      {1000,
       "Box [Fehler] Der Gebührensatz 1.000,00 liegt nicht zwischen 0,00 und 2,50. Es wurde "
       "nichts geändert. -> OK"},
      {2.5, nullptr},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.K(), 20, Join(Kopf('2'), Wert(5000), Leer()), 2);
    Einstellungen{8, 9, 10, 11, 12, 13, 14, 17, 18}.Setzen(m.K(), "RVG");
    m.Text(m.E(), 2, "Gebühr nach Satz", 50);
    m.Text(m.E(), 3, "", 50);
    m.Zahl(m.E(), 5, c.satz);
    m.Zahl(m.E(), 7, 100);
    m.Text(m.E(), 19, "2", 1);
    const std::vector<std::string> vorher = m.Liste(m.K(), 20).Items();
    kvi::Journal::Instance().Clear();
    m.Rvg("29,20,2,3,4,5,6,7,8,9,10,11,12,13,14,AINDI,16,17,18,19");
    if (c.box) {
      EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.satz;
      EXPECT_EQ(m.Liste(m.K(), 20).Items(), vorher) << c.satz;
    } else {
      EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{}) << c.satz;
      EXPECT_EQ(m.Liste(m.K(), 20).Items().size(), vorher.size() + 1) << c.satz;
    }
  }
  kvi::Journal::Instance().Clear();
}

}  // namespace
