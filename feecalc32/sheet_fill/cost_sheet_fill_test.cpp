// KaViKorKostenBlattFuellen: the mode switch, the shared mechanics (list, insertion point,
// closing recalculation) and the position lines built from an entry mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

const std::string kWert =
    kvi::testing::Zeile("Gegenstandswert", "_WERT0", {{30, "        5.000,00 EUR"}});
// A position of two rows that the recalculation leaves as it stands.
const std::string kFremd0 = kvi::testing::Zeile("Verwahrgeld", "AFREM0");
const std::string kFremd1 = BetragsZeile("Mandant", "aFREM1", "100,00");

// Mode 3: the entry mask of the value line and the collection-fee line.
struct WertMaske : kvi::testing::Blatt {
  using kvi::testing::Blatt::Blatt;
  void Felder() {
    Feld(E, 1, FieldKind::Double);
    Feld(E, 2, FieldKind::Text, "", 30);
    Feld(E, 3, FieldKind::Long);
    Feld(E, 4, FieldKind::Text, "EUR", 3);
    Feld(E, 5, FieldKind::Text, "0", 1);
    Feld(E, 6, FieldKind::Long);
    Feld(E, 7, FieldKind::Double);
    Feld(E, 8, FieldKind::Double);
  }
  // Sub-modes 0 and 1 read items 17 and 18 as a flag text and an integer, sub-mode 2 as amounts.
  int Aufruf(int unterModus, const std::string& code) {
    const char* extras = unterModus == 2 ? "7,8" : "5,6";
    return Fuellen(E, "3,10," + std::to_string(unterModus) + ",1,2,11,12,13,14,15,16,17," + code +
                          ",3,18,19,4," + extras);
  }
};

// An unknown mode changes nothing; a sheet list the item does not name is refused, naming it.
TEST(KaViKorKostenBlattFuellen, UnknownModeAndMissingListChangeNothing) {
  kvi::testing::Blatt b;
  b.Setzen({kInst, kLeer}, 1);
  EXPECT_EQ(0, Fuellen(b.K, "24,10"));
  EXPECT_EQ(0, Fuellen(b.K, "99,10,_LEER"));
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, Fuellen(b.K, "0,77,_LEER"));  // the mask has no field 77
  EXPECT_EQ(-1000, Fuellen(b.E, "3,77,0,1"));
  EXPECT_EQ((std::vector<std::string>{
                "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der Maske. Es wurde nichts "
                "geändert. -> OK",
                "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. Es "
                "wurde nichts geändert. -> OK"}),
            Journal::Instance().Lines());
  EXPECT_EQ((std::vector<std::string>{kInst, kLeer}), b.Zeilen());
}

TEST(KaViKorKostenBlattFuellen, Mode0AppendsAnEmptyLine) {
  kvi::testing::Blatt b;
  b.Setzen({kInst}, 0);
  EXPECT_EQ(0, Fuellen(b.K, "0,10,_LEER"));
  EXPECT_EQ((std::vector<std::string>{kInst, kLeer}), b.Zeilen());
  EXPECT_EQ(0, b.Liste().GetSelIndex());
}

TEST(KaViKorKostenBlattFuellen, Mode3Lines) {
  struct Case {
    const char* name;
    const char* waehrung;
    const char* tabelle;
    int unterModus;
    double wert;
    const char* eingabe;   // currency in which the value was entered
    const char* region;    // region marker
    double regionProzent;  // region percentage
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"RVG collection fee at the minimum", "EUR", "RVG", 2, 50, "EUR", "WEST", 0,
       BetragsZeile("Hebegebühr gem. Nr. 1009 VV (Wert: 50,00) ", "aHEBE0", "1,00", "EUR",
                    {{104, "V"}, {120, "           50,00"}})},
      // 1.00 DM × 0.9 = 0.90 is raised to the least collection fee of 1.00.
      {"DM office, region percentage 0 counts as 90", "DM", "JUL", 2, 40, "DM", "OST 9", 0,
       BetragsZeile("Hebegebühren gem. § 22 BRAGO (Wert: 40,00) ", "aHEBE0", "1,00", "DM",
                    {{104, "J"}, {105, "O90,00"}, {120, "           40,00"}})},
      {"value line entered in DM in an EUR office", "EUR", "JUL", 0, 10000, "DM", "WEST", 0,
       kvi::testing::Zeile(
           "Gegenstandswert", "_WERT0",
           {{30, "        5.112,92 EUR"}, {104, "J"}, {120, "       10.000,00"}, {140, "1"}})},
      {"value line in the region", "EUR", "RVG", 0, 5000, "EUR", "OST", 80,
       kvi::testing::Zeile("Gegenstandswert", "_WERT0",
                           {{30, "        5.000,00 EUR"}, {104, "V"}, {105, "O80,00"}})},
  };
  for (const Case& c : cases) {
    WertMaske b(c.waehrung, c.tabelle);
    b.Felder();
    b.Setzen({kInst, kLeer}, 1);
    WriteText(&b.K, 0, k::kRegion, c.region);
    WriteDouble(&b.K, 0, k::kRegionProzent, c.regionProzent);
    WriteDouble(&b.E, 0, 1, c.wert);
    WriteText(&b.E, 0, 2, "Gegenstandswert");
    WriteText(&b.E, 0, 4, c.eingabe);
    EXPECT_EQ(0, b.Aufruf(c.unterModus, c.unterModus == 2 ? "aHEBE" : "_WERT")) << c.name;
    ASSERT_EQ(3, b.Liste().GetCount()) << c.name;
    EXPECT_EQ(c.expected, b.Zeilen()[1]) << c.name;
    EXPECT_EQ(2, b.Liste().GetSelIndex()) << c.name;
    // No rows follow, no recalculation; the sheet has changed all the same.
    EXPECT_EQ(1, ReadLong(&b.E, 0, 3)) << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode3CollectionFeeOfAPayoutIsAnExpense) {
  // DM case: the payout given in DM is converted to EUR and written back; with both amounts the
  // collection fee counts as an expense in the base of the flat rate.
  WertMaske b("EUR", "JUL");
  b.Felder();
  b.Setzen({kInst, kLeer}, 1);
  WriteDouble(&b.E, 0, 1, 1955.83);
  WriteText(&b.E, 0, 4, "DM");
  WriteDouble(&b.E, 0, 7, 100);
  WriteDouble(&b.E, 0, 8, 1955.83);
  ASSERT_EQ(0, b.Aufruf(2, "aHEBE"));
  const std::string zeile = b.Zeilen()[1];
  EXPECT_EQ("AUSLA", zeile.substr(81, 5));
  EXPECT_DOUBLE_EQ(1000.00, ReadDouble(&b.E, 0, 8));
  // 1000 EUR = 1955.83 DM: 1 % is 19.56, rounded up to 19.60 DM and shown as 10.02 EUR.
  EXPECT_EQ("       10,02 EUR", zeile.substr(50, 16));
  EXPECT_EQ("       19,60", zeile.substr(136, 12));
  EXPECT_EQ("        1.000,00", zeile.substr(120, 16));
}

TEST(KaViKorKostenBlattFuellen, Mode3ValueZeroChangesNothing) {
  WertMaske b;
  b.Felder();
  b.Setzen({kInst, kWert, kLeer}, 1);
  WriteLong(&b.E, 0, 3, 7);
  EXPECT_EQ(0, b.Aufruf(0, "_WERT"));
  EXPECT_EQ((std::vector<std::string>{kInst, kWert, kLeer}), b.Zeilen());
  EXPECT_EQ(7, ReadLong(&b.E, 0, 3));
  EXPECT_EQ(1, b.Liste().GetSelIndex());
}

// A negative value is refused with a box, in every sub-mode: the sheet stays as it was and the
// call answers its failure value.
TEST(KaViKorKostenBlattFuellen, Mode3RefusesANegativeValue) {
  for (int untermodus : {0, 1, 2}) {
    WertMaske b;
    b.Felder();
    b.Setzen({kInst, kWert, kLeer}, 1);
    WriteDouble(&b.E, 0, 1, -5000);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, b.Aufruf(untermodus, "_WERT")) << untermodus;
    EXPECT_EQ((std::vector<std::string>{kInst, kWert, kLeer}), b.Zeilen()) << untermodus;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Der Gegenstandswert -5.000,00 liegt nicht "
                                       "zwischen 0,00 und 999.999.999,99. Es wurde nichts "
                                       "geändert. -> OK"})
        << untermodus;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode3ChangesTheSelectedValueLine) {
  WertMaske b("EUR", "JUL");
  b.Felder();
  const std::string wert = kvi::testing::Zeile(
      "Gegenstandswert", "_WERT0", {{30, "        5.000,00 EUR"}, {104, "J"}, {105, "O90,00"}});
  b.Setzen({kInst, wert, kLeer}, 1);
  WriteDouble(&b.E, 0, 1, 6000);
  WriteText(&b.E, 0, 4, "DM");
  WriteText(&b.E, 0, 5, "1");
  WriteLong(&b.E, 0, 6, 3);
  ASSERT_EQ(0, b.Aufruf(1, "_WERT"));
  // 6000 DM = 3067.75 EUR; the region columns stay; the text number goes to 141.
  EXPECT_EQ(kvi::testing::Zeile("Gegenstandswert", "_WERT0",
                                {{30, "        3.067,75 EUR"},
                                 {104, "J"},
                                 {105, "O90,00"},
                                 {120, "        6.000,00"},
                                 {140, "13"}}),
            b.Zeilen()[1]);
  EXPECT_EQ(3, b.Liste().GetCount());
}

TEST(KaViKorKostenBlattFuellen, InsertionPointByMode) {
  // The selected line is the second row of a two-row position: every mode inserts before the
  // position's first row (mode 3 once put its line between the two rows, splitting the position).
  struct Case {
    const char* name;
    int mode;
    int expectedIndex;  // where the new row lands
  };
  const std::vector<Case> cases = {{"mode 3", 3, 2}, {"mode 1", 1, 2}, {"mode 10", 10, 2}};
  for (const Case& c : cases) {
    WertMaske b;
    b.Felder();
    b.K.AddField(20, FieldKind::Text, 5);
    b.K.AddField(21, FieldKind::Long);
    b.Setzen({kInst, kWert, kFremd0, kFremd1, kLeer}, 3);
    WriteDouble(&b.E, 0, 1, 12.5);
    WriteText(&b.E, 0, 2, "Neu");
    int result = -1;
    if (c.mode == 3) result = b.Aufruf(0, "_WERT");
    if (c.mode == 1) result = Fuellen(b.E, "1,10,2,30,31,1,11,12,13,14,15,16,17,AAUSL,3,18,19");
    if (c.mode == 10) result = Fuellen(b.E, "10,10,2,20,21,_TEXT,14,15,13,11,12,16,17,3,18,19");
    EXPECT_EQ(0, result) << c.name;
    ASSERT_EQ(6, b.Liste().GetCount()) << c.name;
    EXPECT_EQ("Neu", b.Zeilen()[c.expectedIndex].substr(0, 3)) << c.name;
    EXPECT_EQ(kFremd1, b.Zeilen()[4]) << c.name;
    EXPECT_EQ(4, b.Liste().GetSelIndex()) << c.name;
  }
}

// A finished instance (sub-total, VAT, end sum): a position goes where the sums count it also
// when no line, the VAT line or the end sum is selected: a row the VAT takes before the sub-total,
// court costs before the end sum; the instance is recomputed from there (rows were appended
// behind the closing line, and the end sum stayed 119,00).
TEST(KaViKorKostenBlattFuellen, PositionsGoWhereTheSumsCountThem) {
  const std::vector<std::string> blatt = FertigeInstanz({kWert});
  struct Case {
    const char* name;
    int mode;
    const char* code;
    int markiert;
    int zeile;             // where the new position's first row lands
    int zeilen;            // the rows of the new position
    const char* endsumme;  // after the recalculation
  };
  const std::vector<Case> cases = {
      {"expense, nothing selected", 1, "APOST", -1, 3, 1, "      130,90"},
      {"expense, the VAT line selected", 1, "APOST", 5, 3, 1, "      130,90"},
      {"expense, the end sum selected", 1, "APOST", 7, 3, 1, "      130,90"},
      {"court costs, nothing selected", 1, "AGERI", -1, 6, 1, "      129,00"},
      {"court costs, the end sum selected", 1, "AGERI", 7, 6, 1, "      129,00"},
      {"value line, nothing selected", 3, "_WERT", -1, 3, 1, "      119,00"},
      {"collection fee, nothing selected", 3, "aHEBE", -1, 3, 1, "      120,19"},
      {"fee line, nothing selected", 9, "AZEIT", -1, 3, 2, "      261,80"},
      {"catalogue position, nothing selected", 12, "APAUS", -1, 3, 2, "      178,50"},
  };
  for (const Case& c : cases) {
    WertMaske b;
    b.Felder();
    b.Feld(b.E, 9, FieldKind::Text, "Neu");
    b.Feld(b.E, 10, FieldKind::Text, "Neu, zweite Zeile");
    b.Feld(b.E, 11, FieldKind::Double, "1,2");
    b.Feld(b.E, 12, FieldKind::Long, "10");
    b.Feld(b.E, 13, FieldKind::Text, "", 20);
    b.Feld(b.E, 14, FieldKind::Text, "P1000", 5);
    b.K.AddField(20, FieldKind::Double);
    b.K.AddField(21, FieldKind::Double);
    b.Setzen(blatt, c.markiert);
    int result = -1;
    if (c.mode == 1) {
      WriteDouble(&b.E, 0, 7, 10);
      result = Fuellen(b.E, std::string("1,10,9,,,7,11,12,13,14,15,16,17,") + c.code + ",3,18,19");
    } else if (c.mode == 3) {
      const bool hebe = std::string(c.code) == "aHEBE";
      WriteDouble(&b.E, 0, 1, hebe ? 50 : 1000);
      WriteText(&b.E, 0, 2, "Neu");
      result = b.Aufruf(hebe ? 2 : 0, c.code);
    } else if (c.mode == 9) {
      WriteDouble(&b.E, 0, 7, 120);
      result = Fuellen(
          b.E, std::string("9,10,9,10,,11,12,7,8,8,13,14,15,16,17,") + c.code + ",3,18,19,13,14,7");
    } else {
      WriteDouble(&b.E, 0, 7, 50);
      result = Fuellen(b.E, std::string("12,10,14,9,10,,20,21,13,14,7,15,16,8,8,17,") + c.code +
                                ",3,18,19,13,0,9");
    }
    ASSERT_EQ(0, result) << c.name;
    const std::vector<std::string> z = b.Zeilen();
    ASSERT_EQ(blatt.size() + c.zeilen, z.size()) << c.name;
    EXPECT_EQ(std::string(c.code) == "aHEBE" ? "Hebegebühr" : "Neu",
              z[c.zeile].substr(0, std::string(c.code) == "aHEBE" ? 10 : 3))
        << c.name;
    EXPECT_EQ(c.endsumme, z[7 + c.zeilen].substr(50, 12)) << c.name;
    EXPECT_EQ(kLeer, z.back()) << c.name;
    // The selected line stays selected; without one the row behind the new ones is.
    EXPECT_EQ(c.markiert < 0 ? c.zeile + c.zeilen : c.markiert + c.zeilen, b.Liste().GetSelIndex())
        << c.name;
  }
}

// A row between two VAT lines stays where it was put: the lower VAT line taxes it (it was moved
// before the first sub-total). The second VAT line takes 19 % of what came since, 19,00.
TEST(KaViKorKostenBlattFuellen, ARowBetweenTwoVatLinesStays) {
  const std::vector<std::string> blatt = {kInst,
                                          BetragsZeile("Zeitgebühr", "aZEIT0", "100,00"),
                                          kvi::testing::Zeile("", "ZWISU0"),
                                          BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
                                          BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "19,00"),
                                          kvi::testing::Zeile("", "ZWISU0"),
                                          BetragsZeile("Zwischensumme", "zWISU1", "119,00"),
                                          BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "0,00"),
                                          kLeer};
  kvi::testing::Blatt b;
  b.Feld(b.E, 1, FieldKind::Text, "Porto");
  b.Feld(b.E, 4, FieldKind::Double, "100,00");
  b.Feld(b.E, 5, FieldKind::Long);
  b.Setzen(blatt, 5);
  ASSERT_EQ(0, Fuellen(b.E, "1,10,1,2,3,4,11,12,13,14,15,16,17,APOST,5,18,19"));
  const std::vector<std::string> z = b.Zeilen();
  ASSERT_EQ(blatt.size() + 1, z.size());
  EXPECT_EQ("Porto", z[5].substr(0, 5));
  EXPECT_EQ("      219,00", z[7].substr(50, 12));
  EXPECT_EQ("       19,00", z[8].substr(50, 12));
}

// Mode 3, sub-mode 1, changes only a value line: with any other line selected it writes nothing
// (the value once went into the text of the selected line and the kind into its marks).
TEST(KaViKorKostenBlattFuellen, Mode3ChangesNoLineButAValueLine) {
  Journal::Instance().Clear();
  WertMaske b;
  b.Felder();
  const std::vector<std::string> blatt = {kInst, kWert,
                                          BetragsZeile("Zeitgebühr", "aZEIT0", "100,00"), kLeer};
  b.Setzen(blatt, 2);
  WriteDouble(&b.E, 0, 1, 1000);
  EXPECT_EQ(-1000, b.Aufruf(1, "_WERT"));
  EXPECT_EQ(blatt, b.Zeilen());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Fehler] Die gewählte Zeile des Kostenblatts ist keine Wertzeile; ein Wert "
                "wird nur in einer Wertzeile geändert. Es wurde nichts geändert. -> OK"});
}

TEST(KaViKorKostenBlattFuellen, ClosingRecalculationOnlyWhenRowsFollow) {
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    int markiert;
    int flag;
  };
  const std::vector<Case> cases = {
      // The flag says the sheet changed, also where nothing follows to recompute (it stayed 0).
      {"inserted before the last line", {kInst, kWert, kLeer}, 2, 1},
      {"inserted before other rows", {kInst, kWert, kFremd0, kFremd1, kLeer}, 2, 1},
  };
  for (const Case& c : cases) {
    kvi::testing::Blatt b;
    b.Feld(b.E, 1, FieldKind::Text, "Auslagen");
    b.Feld(b.E, 4, FieldKind::Double, "10,00");
    b.Feld(b.E, 5, FieldKind::Long);
    b.Setzen(c.zeilen, c.markiert);
    EXPECT_EQ(0, Fuellen(b.E, "1,10,1,2,3,4,11,12,13,14,15,16,17,AAUSL,5,18,19"));
    EXPECT_EQ(c.flag, ReadLong(&b.E, 0, 5)) << c.name;
    EXPECT_EQ(c.markiert + 1, b.Liste().GetSelIndex()) << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, WithoutSelectionRowsAreAppendedInOrder) {
  kvi::testing::Blatt b;
  b.Feld(b.E, 1, FieldKind::Text, "Erste Zeile");
  b.Feld(b.E, 2, FieldKind::Text, "Zweite Zeile");
  b.Feld(b.E, 4, FieldKind::Double, "12,50");
  b.Feld(b.E, 5, FieldKind::Long);
  b.Setzen({kInst, kLeer}, -1);
  EXPECT_EQ(0, Fuellen(b.E, "1,10,1,2,3,4,11,12,13,14,15,16,17,AAUSL,5,18,19"));
  EXPECT_EQ((std::vector<std::string>{kInst, kLeer, kvi::testing::Zeile("Erste Zeile", "AAUSL0"),
                                      BetragsZeile("Zweite Zeile", "aAUSL1", "12,50")}),
            b.Zeilen());
  EXPECT_EQ(3, b.Liste().GetSelIndex());
  EXPECT_EQ(1, ReadLong(&b.E, 0, 5));  // the sheet changed
}

TEST(KaViKorKostenBlattFuellen, Mode1AmountPositions) {
  struct Case {
    const char* name;
    std::vector<std::string> texte;
    const char* code;
    double betrag;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"subtracted expense",
       {"Auslagen erstattet"},
       "SAUSL",
       12.5,
       {BetragsZeile("Auslagen erstattet", "sAUSL0", "-12,50")}},
      {"two texts",
       {"Reisekosten", "nach Berlin"},
       "AREIS",
       80,
       {kvi::testing::Zeile("Reisekosten", "AREIS0"),
        BetragsZeile("nach Berlin", "aREIS1", "80,00")}},
      {"no text", {}, "APOST", 5, {BetragsZeile("", "aPOST0", "5,00")}},
      {"three texts",
       {"a", "b", "c"},
       "ATELE",
       1,
       {kvi::testing::Zeile("a", "ATELE0"), kvi::testing::Zeile("b", "ATELE1"),
        BetragsZeile("c", "aTELE2", "1,00")}},
  };
  for (const Case& c : cases) {
    kvi::testing::Blatt b;
    for (int i = 0; i < 3; ++i)
      b.Feld(b.E, 1 + i, FieldKind::Text, i < static_cast<int>(c.texte.size()) ? c.texte[i] : "");
    b.Feld(b.E, 4, FieldKind::Double);
    WriteDouble(&b.E, 0, 4, c.betrag);
    b.Feld(b.E, 5, FieldKind::Long);
    b.Setzen({kInst, kLeer}, 1);
    EXPECT_EQ(0,
              Fuellen(b.E, std::string("1,10,1,2,3,4,11,12,13,14,15,16,17,") + c.code + ",5,18,19"))
        << c.name;
    EXPECT_EQ(Eingerahmt(c.expected), b.Zeilen()) << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode1CopiesAndFileFee) {
  kvi::testing::Blatt b("EUR", "RVG");
  b.Feld(b.E, 1, FieldKind::Text, "Aktenversendung");
  b.Feld(b.E, 2, FieldKind::Text, "Landgericht");
  b.Feld(b.E, 3, FieldKind::Text);
  b.Feld(b.E, 4, FieldKind::Double, "12,00");
  b.Feld(b.E, 5, FieldKind::Long);
  b.Feld(b.E, 6, FieldKind::Long, "4711");
  b.Setzen({kInst, kLeer}, 1);
  ASSERT_EQ(0, Fuellen(b.E, "1,10,1,2,3,4,11,12,13,14,15,16,17,AFILE,5,18,19,6"));
  EXPECT_EQ(kvi::testing::Zeile("Aktenversendung", "AFILE0", {{81, "2"}, {100, "      4711"}}),
            b.Zeilen()[1]);
  EXPECT_EQ(BetragsZeile("Landgericht", "aFILE1", "12,00", "EUR", {{81, "2"}}), b.Zeilen()[2]);

  kvi::testing::Blatt kopien;
  kopien.Feld(kopien.E, 1, FieldKind::Text, "Dokumentenpauschale");
  kopien.Feld(kopien.E, 4, FieldKind::Double, "32,50");
  kopien.Feld(kopien.E, 5, FieldKind::Long);
  kopien.Feld(kopien.E, 6, FieldKind::Long, "100");
  kopien.Setzen({kInst, kLeer}, 1);
  ASSERT_EQ(0, Fuellen(kopien.E, "1,10,1,2,3,4,11,12,13,14,15,16,17,ACOPY,5,18,19,6"));
  EXPECT_EQ(BetragsZeile("Dokumentenpauschale", "aCOPY0", "32,50", "EUR", {{86, "     100"}}),
            kopien.Zeilen()[1]);
}

// Mode 1 for court costs of several parties: the party's amount from the distribution table.
struct Gerichtskosten : kvi::testing::Blatt {
  Gerichtskosten() {
    Feld(E, 1, FieldKind::Text, "Gerichtskosten");
    Feld(E, 4, FieldKind::Double, "300,00");
    Feld(E, 5, FieldKind::Long);
    Feld(E, 6, FieldKind::Long, "3");  // parties
    Feld(E, 7, FieldKind::List);       // participant list: its lines are the table's columns
    Feld(E, 8, FieldKind::Text, "1", 1);
    Feld(E, 9, FieldKind::Text, "1", 1);
    Feld(E, 10, FieldKind::Text, "75,00", 11);
    Feld(E, 11, FieldKind::Text, "sa", 2);
    K.AddField(20, FieldKind::Long);  // rows of the table
    K.AddField(21, FieldKind::Long);  // the table
    K.AddField(22, FieldKind::Long);  // column of this participant
    auto* teilnehmer = static_cast<TListBox*>(E.Field(7)->control.get());
    teilnehmer->AddString("Mandant A");
    teilnehmer->AddString("Mandant B");
    Setzen({kInst, kLeer}, 1);
  }
  ~Gerichtskosten() { ReleaseCarried(ReadLong(&K, 0, 21)); }
  int Aufruf() {
    return Fuellen(E, "1,10,1,2,3,4,11,12,13,14,15,16,17,AGERI,5,18,19,6,20,21,22,7,8,9,10,11");
  }
};

TEST(KaViKorKostenBlattFuellen, Mode1DistributionTable) {
  struct Case {
    const char* name;
    std::vector<int32_t> tabelle;  // rows of 3: full amount in cents, two participants
    int32_t zeilen;
    int32_t spalte;
    std::string betrag;
  };
  const std::vector<Case> cases = {
      {"found in the second row", {100, 50, 50, 30000, 10000, 20000}, 2, 1, "200,00"},
      {"no row matches", {100, 50, 50}, 1, 0, "300,00"},
      {"row count larger than the table", {100, 50, 50}, 5, 0, "300,00"},
      {"column outside the table", {30000, 10000, 20000}, 1, 2, "300,00"},
      {"negative column", {30000, 10000, 20000}, 1, -1, "300,00"},
  };
  for (const Case& c : cases) {
    Gerichtskosten b;
    WriteLong(&b.K, 0, 20, c.zeilen);
    WriteLong(&b.K, 0, 21, Carry(CarriedArray<int32_t>(c.tabelle)));
    WriteLong(&b.K, 0, 22, c.spalte);
    ASSERT_EQ(0, b.Aufruf()) << c.name;
    EXPECT_EQ(BetragsZeile("Gerichtskosten", "aGERI0", c.betrag, "EUR",
                           {{86, "P"}, {97, "     30000"}, {112, "sa"}}),
              b.Zeilen()[1])
        << c.name;
  }

  // A stale handle is no table.
  Gerichtskosten b;
  WriteLong(&b.K, 0, 20, 1);
  WriteLong(&b.K, 0, 21, 999999);
  ASSERT_EQ(0, b.Aufruf());
  EXPECT_EQ("      300,00", b.Zeilen()[1].substr(50, 12));

  // One party with both flags: the amount text of the mask.
  Gerichtskosten eine;
  WriteLong(&eine.E, 0, 6, 1);
  ASSERT_EQ(0, eine.Aufruf());
  EXPECT_EQ(BetragsZeile("Gerichtskosten", "aGERI0", "75,00", "EUR", {{86, "P"}, {112, "sa"}}),
            eine.Zeilen()[1]);
}

// Mode 9: the entry mask of a fee line.
struct GebuehrMaske : kvi::testing::Blatt {
  GebuehrMaske(const std::string& waehrung, const std::string& tabelle)
      : kvi::testing::Blatt(waehrung, tabelle) {
    Feld(E, 1, FieldKind::Text, "Geschäftsgebühr");
    Feld(E, 2, FieldKind::Text, "§ 35 StBGebV");
    Feld(E, 3, FieldKind::Text);
    Feld(E, 4, FieldKind::Double, "6,00");
    Feld(E, 5, FieldKind::Long, "10");
    Feld(E, 6, FieldKind::Double, "120,00");
    Feld(E, 7, FieldKind::Double);
    Feld(E, 8, FieldKind::Double);
    Feld(E, 9, FieldKind::Long);
    Feld(E, 10, FieldKind::Text, "", 20);
    Feld(E, 11, FieldKind::Text, "A", 1);
    Feld(E, 12, FieldKind::Double, "234,70");
  }
  int Aufruf(const std::string& code) {
    return Fuellen(E, "9,10,1,2,3,4,5,6,7,8,13,14,15,16,17," + code + ",9,18,19,10,11,12");
  }
};

TEST(KaViKorKostenBlattFuellen, Mode9FeeLines) {
  struct Case {
    const char* name;
    const char* waehrung;
    const char* tabelle;
    const char* recht;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"tax adviser",
       "EUR",
       "EUR",
       "nach StBGebV",
       {kvi::testing::Zeile("Geschäftsgebühr", "AGEBS0"),
        BetragsZeile("§ 35 StBGebV", "aGEBS1", "120,00", "EUR",
                     {{86, "    6,00"}, {94, "10"}, {98, "A"}, {104, "E"}})}},
      {"RVG factor without denominator",
       "EUR",
       "RVG",
       "",
       {kvi::testing::Zeile("Geschäftsgebühr", "AGEBU0"),
        BetragsZeile("§ 35 StBGebV", "aGEBU1", "120,00", "EUR", {{86, "    6,00"}, {104, "V"}})}},
      {"DM case keeps the DM amount",
       "EUR",
       "JUL",
       "",
       {kvi::testing::Zeile("Geschäftsgebühr", "AGEBU0"),
        BetragsZeile("§ 35 StBGebV", "aGEBU1", "120,00", "EUR",
                     {{86, "    6,00"}, {94, "10"}, {104, "J"}, {136, "      234,70"}})}},
  };
  for (const Case& c : cases) {
    GebuehrMaske b(c.waehrung, c.tabelle);
    WriteText(&b.E, 0, 10, c.recht);
    b.Setzen({kInst, kLeer}, 1);
    ASSERT_EQ(0, b.Aufruf("AGEBU")) << c.name;
    EXPECT_EQ(Eingerahmt(c.expected), b.Zeilen()) << c.name;
    EXPECT_EQ(3, b.Liste().GetSelIndex()) << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode9FamilyMattersCarryTheValue) {
  GebuehrMaske b("EUR", "RVG");
  WriteText(&b.E, 0, 2, "");
  WriteText(&b.E, 0, 10, "in Familiensachen");
  b.Setzen({kInst, kWert, kLeer}, 2);
  ASSERT_EQ(0, b.Aufruf("AGEBU"));
  EXPECT_EQ("       5.000,00", b.Zeilen()[2].substr(105, 15));
}

TEST(KaViKorKostenBlattFuellen, Mode10InstanceHeaderAndTextLine) {
  kvi::testing::Blatt b;
  b.K.AddField(20, FieldKind::Text, 5);
  b.K.AddField(21, FieldKind::Long);
  b.K.AddField(22, FieldKind::Text, 1);
  WriteLong(&b.K, 0, 21, 1);
  WriteText(&b.K, 0, 22, "4");
  b.Feld(b.E, 1, FieldKind::Text, "II. Instanz, Kammergericht");
  b.Feld(b.E, 2, FieldKind::Long);
  b.Setzen({kInst, kWert, kLeer}, 2);
  const std::string args = ",14,15,13,11,12,16,17,2,18,19,22";
  ASSERT_EQ(0, Fuellen(b.E, "10,10,1,20,21,_INST" + args));
  EXPECT_EQ(kvi::testing::Zeile("II. Instanz, Kammergericht", "_INST0", {{95, "4"}}),
            b.Zeilen()[2]);
  EXPECT_EQ("_INST", ReadText(&b.K, 0, 20, 6));
  EXPECT_EQ(2, ReadLong(&b.K, 0, 21));
  EXPECT_EQ(3, b.Liste().GetSelIndex());

  // An empty text makes a text line; a text line leaves the counter alone and says it made no
  // instance header (the "_INST" of the call before does not stay).
  // The sheet changed: the flag field says so, though a text line is not recalculated.
  WriteText(&b.E, 0, 1, "");
  WriteLong(&b.E, 0, 2, 0);
  ASSERT_EQ(0, Fuellen(b.E, "10,10,1,20,21,_INST" + args));
  EXPECT_EQ(kvi::testing::Zeile("", "_TEXT0"), b.Zeilen()[3]);
  EXPECT_EQ(2, ReadLong(&b.K, 0, 21));
  EXPECT_EQ("", ReadText(&b.K, 0, 20, 6));
  EXPECT_EQ(1, ReadLong(&b.E, 0, 2));
  EXPECT_EQ(4, b.Liste().GetSelIndex());

  // A line code that is neither is refused naming it, nothing inserted.
  WriteText(&b.K, 0, 20, "_INST");
  for (const char* code : {"", "AGEBU"}) {
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(-1000, Fuellen(b.E, std::string("10,10,1,20,21,") + code + args)) << code;
    EXPECT_EQ(5, b.Liste().GetCount()) << code;
    EXPECT_EQ("_INST", ReadText(&b.K, 0, 20, 6)) << code;
    ASSERT_EQ(1u, kvi::Journal::Instance().Lines().size()) << code;
    EXPECT_NE(std::string::npos,
              kvi::Journal::Instance().Lines()[0].find(std::string("Der Zeilencode \"") + code +
                                                       "\" (Posten 5) ist weder"))
        << kvi::Journal::Instance().Lines()[0];
  }
}

TEST(KaViKorKostenBlattFuellen, Mode12CataloguePosition) {
  struct Case {
    const char* name;
    int extra;
    const char* recht;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"amount on the last text row",
       0,
       "nach StBGebV",
       {kvi::testing::Zeile("Pauschale", "APAUS0", {{81, "P1000"}}),
        BetragsZeile("für die Akte", "aPAUS1", "50,00", "EUR", {{87, "S"}})}},
      {"extra row carries the amount",
       1,
       "",
       {kvi::testing::Zeile("Pauschale", "APAUS0", {{81, "P1000"}}),
        kvi::testing::Zeile("für die Akte", "APAUS1"),
        BetragsZeile("zusätzlich", "aPAUS2", "50,00")}},
  };
  for (const Case& c : cases) {
    kvi::testing::Blatt b;
    b.K.AddField(20, FieldKind::Double);
    b.K.AddField(21, FieldKind::Double);
    b.Feld(b.E, 1, FieldKind::Text, "P1000", 5);
    b.Feld(b.E, 2, FieldKind::Text, "Pauschale");
    b.Feld(b.E, 3, FieldKind::Text, "für die Akte");
    b.Feld(b.E, 4, FieldKind::Text);
    b.Feld(b.E, 5, FieldKind::Double, "50,00");
    b.Feld(b.E, 6, FieldKind::Double, "15");
    b.Feld(b.E, 7, FieldKind::Double, "30");
    b.Feld(b.E, 8, FieldKind::Long);
    b.Feld(b.E, 9, FieldKind::Text, c.recht, 20);
    b.Feld(b.E, 10, FieldKind::Text, "zusätzlich");
    b.Setzen({kInst, kLeer}, 1);
    ASSERT_EQ(0, Fuellen(b.E, "12,10,1,2,3,4,20,21,13,14,5,15,16,6,7,17,APAUS,8,18,19,9," +
                                  std::to_string(c.extra) + ",10"))
        << c.name;
    EXPECT_EQ(Eingerahmt(c.expected), b.Zeilen()) << c.name;
    EXPECT_DOUBLE_EQ(15, ReadDouble(&b.K, 0, 20)) << c.name;
    EXPECT_DOUBLE_EQ(30, ReadDouble(&b.K, 0, 21)) << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, NoExceptionLeavesTheExport) {
  // A call without argument string is mode 0 on field 0, which no mask has: refused naming the
  // item, as a failure, not an exception.
  Journal::Instance().Clear();
  kvi::testing::Blatt b;
  EXPECT_EQ(-1000, KaViKorKostenBlattFuellen(&b.K, 0, nullptr));
  EXPECT_EQ(-1000, KaViKorKostenBlattFuellen(&b.K, 0, ""));
  EXPECT_TRUE(Journal::Instance().MessageNumbers().empty());
  EXPECT_EQ(2u, Journal::Instance().Lines().size());
}

}  // namespace
