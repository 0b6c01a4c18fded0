// KaViKorKostenBlattFuellen: the fee of a position into fields (mode 16) and the reading and
// tidying of the lists of the cost-sheet masks (modes 8, 17, 18, 19, 22, 23); DebitorVorhanden.
#include "feecalc32/sheet_fill/cost_sheet_fill_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/clock_testing.h"
#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// A list of the calling mask, field 1, with lines of any layout.
struct ListenMaske {
  explicit ListenMaske(CKVI_IsamKavi* db = nullptr, bool mehrfach = false) : M(db) {
    M.AddField(1, mehrfach ? FieldKind::MultiList : FieldKind::List);
  }
  TListBox& Liste() { return *static_cast<TListBox*>(M.Field(1)->control.get()); }
  void Setzen(const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) Liste().AddString(z.c_str());
  }
  CKVI_Window M;
};

TEST(KaViKorKostenBlattFuellen, Mode8NumberIntoColumn21) {
  struct Case {
    const char* name;
    std::string zeile;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"columns 65-66", Linie({{63, "0012"}}, 70), Linie({{21, "12"}, {63, "0012"}}, 70)},
      {"columns 63-64", Linie({{63, "0300"}}, 70), Linie({{21, "03"}, {63, "0300"}}, 70)},
      {"no number", Linie({{63, "0000"}}, 70), Linie({{63, "0000"}}, 70)},
      {"short line", "kurz", "kurz"},
  };
  for (const Case& c : cases) {
    ListenMaske l;
    l.Setzen({c.zeile});
    ASSERT_EQ(0, Fuellen(l.M, "8,1"));
    EXPECT_EQ(c.expected, l.Liste().Items()[0]) << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode17To18CountAndExpenseMark) {
  ListenMaske l;
  l.M.AddField(2, FieldKind::Long);
  l.M.AddField(3, FieldKind::Text, 1);
  l.Setzen({Linie({{21, "MA"}, {50, "           3"}}), Linie({{21, "MA"}, {50, "            "}}),
            Linie({{21, "XX"}, {50, "           5"}}), kvi::testing::Zeile("Porto", "aPOST0")});
  ASSERT_EQ(0, Fuellen(l.M, "17,1,2"));
  EXPECT_EQ(4, ReadLong(&l.M, 0, 2));
  ASSERT_EQ(0, Fuellen(l.M, "18,1,3"));
  EXPECT_EQ("1", ReadText(&l.M, 0, 3, 2));

  ListenMaske ohne;
  ohne.M.AddField(3, FieldKind::Text, 1);
  ohne.Setzen({kvi::testing::Zeile("Gebühr", "aGEBU0")});
  ASSERT_EQ(0, Fuellen(ohne.M, "18,1,3"));
  EXPECT_EQ("0", ReadText(&ohne.M, 0, 3, 2));
}

TEST(KaViKorKostenBlattFuellen, Mode19SelectedLinesIntoSixFieldPairs) {
  ListenMaske l(nullptr, true);
  l.M.AddField(2, FieldKind::Long);
  for (int f = 3; f <= 14; ++f) l.M.AddField(f, f % 2 ? FieldKind::Text : FieldKind::Date, 10);
  std::vector<int> markiert;
  for (int i = 0; i < 8; ++i) {
    l.Setzen({Linie(
        {{1, "Termin " + std::to_string(i)}, {90, "0" + std::to_string(i + 1) + ".12.2026"}})});
    markiert.push_back(i);
  }
  l.Liste().SetSelIndexes(markiert.data(), 8, true);
  ASSERT_EQ(0, Fuellen(l.M, "19,1,2,3,4,5,6,7,8,9,10,11,12,13,14"));
  EXPECT_EQ(8, ReadLong(&l.M, 0, 2));
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ("Termin " + std::to_string(k) + "  ", ReadText(&l.M, 0, 3 + 2 * k, 11)) << k;
    unsigned short tag = 0;
    StringToJulianDate(("0" + std::to_string(k + 1) + ".12.2026").c_str(), &tag);
    EXPECT_EQ(tag, ReadDate(&l.M, 0, 4 + 2 * k)) << k;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode23FoldsAmountColumns) {
  ListenMaske l;
  l.Setzen({Linie({{11, "     10,00"}, {21, "      1,00"}, {70, "      5,00"}, {80, "      2,50"}},
                  90)});
  ASSERT_EQ(0, Fuellen(l.M, "23,1"));
  EXPECT_EQ(
      Linie({{11, "     15,00"}, {21, "      3,50"}, {70, "      0,00"}, {80, "      0,00"}}, 90),
      l.Liste().Items()[0]);
}

// The bookkeeping's debtors: clients 1 and 3.
const char* kDebitoren =
    "table DEBITOR\n"
    "D_DEB_KONTO=10001 D_DEB_M2NR=1 D_DEB_NAME=Müller\n"
    "D_DEB_KONTO=10003 D_DEB_M2NR=3 D_DEB_NAME=Schmidt\n";

std::string MandantZeile(int mandant) {
  std::string nummer = std::to_string(mandant);
  return Linie({{0, "Mandant " + nummer}, {80, std::string(12 - nummer.size(), ' ') + nummer}}, 92);
}

TEST(DebitorVorhanden, ByClientNumber) {
  TestOffice office(kDebitoren);
  CKVI_Window mask(office.Db());
  EXPECT_TRUE(DebitorVorhanden(&mask, 1));
  EXPECT_TRUE(DebitorVorhanden(&mask, 3));
  EXPECT_FALSE(DebitorVorhanden(&mask, 2));
  EXPECT_EQ(DebitorAntwort::Fehlt, DebitorSuchen(&mask, 2));
  CKVI_Window ohneDatenbank(nullptr);
  EXPECT_FALSE(DebitorVorhanden(&ohneDatenbank, 1));
  EXPECT_EQ(DebitorAntwort::Fehler, DebitorSuchen(&ohneDatenbank, 1));
}

TEST(KaViKorKostenBlattFuellen, Mode22RemovesClientsWithoutDebtor) {
  TestOffice office(kDebitoren);
  ListenMaske l(office.Db());
  l.Setzen({MandantZeile(1), MandantZeile(2), MandantZeile(3), MandantZeile(4)});
  ASSERT_EQ(0, Fuellen(l.M, "22,1"));
  EXPECT_EQ((std::vector<std::string>{MandantZeile(1), MandantZeile(3)}), l.Liste().Items());

  // When the debtors can not be asked, no line is removed.
  ListenMaske ohne(nullptr);
  ohne.Setzen({MandantZeile(1), MandantZeile(2)});
  ASSERT_EQ(0, Fuellen(ohne.M, "22,1"));
  EXPECT_EQ(2, ohne.Liste().GetCount());
}

// Mode 16: the fee of a position into the result fields of the entry mask.
struct GebuehrDerPosition : kvi::testing::Blatt {
  GebuehrDerPosition(const std::string& waehrung, const std::string& tabelle,
                     const std::string& recht)
      : kvi::testing::Blatt(waehrung, tabelle) {
    Feld(E, 1, FieldKind::Text, recht, 20);
    Feld(E, 2, FieldKind::Double);  // value in family matters
    Feld(E, 3, FieldKind::Double);  // rate
    Feld(E, 4, FieldKind::Long);    // denominator
    Feld(E, 5, FieldKind::Double);  // result
    Feld(E, 9, FieldKind::Text, "A", 1);
    Feld(E, 11, FieldKind::Double);  // DM result
    Feld(E, 12, FieldKind::Text, "EUR", 3);
    WriteDouble(&E, 0, 5, -1);
    WriteDouble(&E, 0, 11, -1);
  }
  // Item 2 is the sheet list (P) or, in family matters, the value field (E).
  int Aufruf(bool familie) {
    return Fuellen(E, std::string("16,1,") + (familie ? "2" : "10") + ",3,4,5,16,14,18,9,19,11,12");
  }
};

TEST(KaViKorKostenBlattFuellen, Mode16FeeOfAPosition) {
  const fee_test::TagDesTests tag(fee_test::kTagDerStBGebV2002);  // the StBGebV's EUR table of 2002
  // Family matters in a DM office, kind J: the table fee of 300 DM is 50 DM (§ 11 BRAGO: 50 DM
  // up to 600 DM); 1/10 of it, 5,00 DM, is below the least fee of 20,00 DM.
  GebuehrDerPosition dm("DM", "JUL", "in Familiensachen");
  WriteDouble(&dm.E, 0, 2, 300);
  WriteDouble(&dm.E, 0, 3, 1);
  WriteLong(&dm.E, 0, 4, 10);
  ASSERT_EQ(0, dm.Aufruf(true));
  EXPECT_DOUBLE_EQ(20.00, ReadDouble(&dm.E, 0, 5));
  EXPECT_DOUBLE_EQ(-1, ReadDouble(&dm.E, 0, 11));

  // An EUR office on the DM table: the DM fee into the DM field, the EUR fee into the result.
  // 10/10 of 10.000 DM: 210 DM at 3.000 DM, +55 DM for each of the 7 started 1.000 DM above
  // it: 595 DM; 595 / 1,95583 = 304,2187 gives 304,22 EUR.
  GebuehrDerPosition eur("EUR", "JUL", "in Familiensachen");
  WriteDouble(&eur.E, 0, 2, 10000);
  WriteText(&eur.E, 0, 12, "DM");
  WriteDouble(&eur.E, 0, 3, 10);
  WriteLong(&eur.E, 0, 4, 10);
  ASSERT_EQ(0, eur.Aufruf(true));
  EXPECT_DOUBLE_EQ(595.00, ReadDouble(&eur.E, 0, 11));
  EXPECT_DOUBLE_EQ(304.22, ReadDouble(&eur.E, 0, 5));

  // The value of the selected instance under the RVG, factor 1.3 in the 2004 table.
  GebuehrDerPosition rvg("EUR", "RVG", "");
  rvg.Setzen(
      {kvi::testing::Zeile("I. Instanz", "_INST0"),
       kvi::testing::Zeile("Gegenstandswert", "_WERT0", {{30, "        5.000,00 EUR"}, {104, "V"}}),
       kvi::testing::Zeile("", "_LEER0")},
      2);
  WriteDouble(&rvg.E, 0, 3, 1.3);
  ASSERT_EQ(0, rvg.Aufruf(false));
  EXPECT_DOUBLE_EQ(391.30, ReadDouble(&rvg.E, 0, 5));

  // A tax adviser's fee of table A, 5/10. Table A at 5.000 EUR: 105 EUR at 1.500 EUR, +28 EUR
  // for each of the 7 started 500 EUR above it: 301 EUR; 5/10 of it 150,50 EUR.
  GebuehrDerPosition stb("EUR", "EUR", "nach StBGebV");
  stb.Setzen({kvi::testing::Zeile("Wert", "_WERT0", {{30, "        5.000,00 EUR"}, {104, "E"}}),
              kvi::testing::Zeile("", "_LEER0")},
             1);
  WriteDouble(&stb.E, 0, 3, 5);
  WriteLong(&stb.E, 0, 4, 10);
  ASSERT_EQ(0, stb.Aufruf(false));
  EXPECT_DOUBLE_EQ(150.50, ReadDouble(&stb.E, 0, 5));
}

// Mode 16 prices an RVG fee (kinds V and W) with the table and the minimum of the instance's RVG
// version, the digit at column 95 of its header, as the recalculation does. Tables up to 300 /
// at 5.000: 2004 (versions 1, 2 and none) 25,00 / 301,00; 2013 45,00 / 303,00; 2021 49,00 /
// 334,00; 2025 51,50 / 354,50; legal aid 2021 49,00 / 284,00; legal aid 2025 up to 4.000 the
// table of § 13 RVG of 2025 (295,00 at 4.000). Minimums (§ 13 II RVG): 10,00 until 2013, then
// 15,00.
// BRAGO instances (kind E, § 11 BRAGO in EUR: the table of 2002, 10,00) are priced as before,
// whatever the header holds.
TEST(KaViKorKostenBlattFuellen, Mode16PricesByTheInstancesRvgVersion) {
  struct Case {
    const char* fall;
    char version;  // column 95 of the header
    const char* art;
    const char* wert;
    double satz;
    long nenner;
    double gebuehr;
  };
  const std::vector<Case> cases = {
      {"2004, 5.000, 1,3", '1', "V", "        5.000,00", 1.3, 0, 391.30},
      {"2004, 5.000, 0,3", '2', "V", "        5.000,00", 0.3, 0, 90.30},
      {"2004, 300, 1,3", '1', "V", "          300,00", 1.3, 0, 32.50},
      {"2004, 300, 0,3: 7,50 -> 10,00", '1', "V", "          300,00", 0.3, 0, 10.00},
      {"no version: 2004", ' ', "V", "          300,00", 0.3, 0, 10.00},
      {"2013, 5.000, 1,3", '3', "V", "        5.000,00", 1.3, 0, 393.90},
      {"2013, 5.000, 0,3", '3', "V", "        5.000,00", 0.3, 0, 90.90},
      {"2013, 300, 1,3", '3', "V", "          300,00", 1.3, 0, 58.50},
      {"2013, 300, 0,3: 13,50 -> 15,00", '3', "V", "          300,00", 0.3, 0, 15.00},
      {"2021, 5.000, 1,3 (not 391,30)", '4', "V", "        5.000,00", 1.3, 0, 434.20},
      {"2021, 5.000, 0,3", '4', "V", "        5.000,00", 0.3, 0, 100.20},
      {"2021, 300, 1,3 (not 32,50)", '4', "V", "          300,00", 1.3, 0, 63.70},
      {"2021, 300, 0,3: 14,70 -> 15,00 (not 10,00)", '4', "V", "          300,00", 0.3, 0, 15.00},
      {"legal aid 2021, 5.000, 1,3", '4', "W", "        5.000,00", 1.3, 0, 369.20},
      {"legal aid 2021, 300, 0,3", '4', "W", "          300,00", 0.3, 0, 15.00},
      {"legal aid 2004, 300, 0,3", '1', "W", "          300,00", 0.3, 0, 10.00},
      {"2025, 5.000, 1,0 (not 334,00)", '5', "V", "        5.000,00", 1.0, 0, 354.50},
      {"2025, 5.000, 1,3 (not 434,20)", '5', "V", "        5.000,00", 1.3, 0, 460.85},
      {"2025, 300, 0,3: 15,45 above the minimum", '5', "V", "          300,00", 0.3, 0, 15.45},
      {"legal aid 2025, 4.000, 1,3: the § 13 table", '5', "W", "        4.000,00", 1.3, 0, 383.50},
      {"BRAGO, 10/10 of 5.000", '4', "E", "        5.000,00", 10, 10, 301.00},
      {"BRAGO, 1/10 of 300: 2,50 -> 10,00", '4', "E", "          300,00", 1, 10, 10.00},
  };
  for (const Case& c : cases) {
    GebuehrDerPosition b("EUR", c.art[0] == 'E' ? "EUR" : "RVG", "");
    b.Setzen({kvi::testing::Zeile("I. Instanz", "_INST0", {{95, std::string(1, c.version)}}),
              kvi::testing::Zeile("Gegenstandswert", "_WERT0",
                                  {{30, std::string(c.wert) + " EUR"}, {104, c.art}}),
              kvi::testing::Zeile("", "_LEER0")},
             2);
    WriteDouble(&b.E, 0, 3, c.satz);
    WriteLong(&b.E, 0, 4, c.nenner);
    ASSERT_EQ(0, b.Aufruf(false)) << c.fall;
    EXPECT_DOUBLE_EQ(c.gebuehr, ReadDouble(&b.E, 0, 5)) << c.fall;
  }

  // In family matters, where no instance is read, the version of item 13 where the mask names
  // one: 1,3 of 5.000 under the table of 2021, 434,20; without it the table of 2004, 391,30.
  for (const auto& [fassung, gebuehr] :
       std::vector<std::pair<const char*, double>>{{"4", 434.20}, {"5", 460.85}, {"", 391.30}}) {
    GebuehrDerPosition f("EUR", "RVG", "in Familiensachen");
    f.Feld(f.K, 20, FieldKind::Text, fassung, 1);
    WriteDouble(&f.E, 0, 2, 5000);
    WriteDouble(&f.E, 0, 3, 1.3);
    ASSERT_EQ(0, Fuellen(f.E, "16,1,2,3,4,5,16,14,18,9,19,11,12,20")) << fassung;
    EXPECT_DOUBLE_EQ(gebuehr, ReadDouble(&f.E, 0, 5)) << fassung;
  }
  // Legal aid of 01.06.2025 above 4.000 EUR: the reduced table is not held; refused with its
  // message, the result field as it was.
  {
    GebuehrDerPosition b("EUR", "RVG", "");
    b.Setzen({kvi::testing::Zeile("I. Instanz", "_INST0", {{95, "5"}}),
              kvi::testing::Zeile("Gegenstandswert", "_WERT0",
                                  {{30, "        5.000,00 EUR"}, {104, "W"}}),
              kvi::testing::Zeile("", "_LEER0")},
             2);
    WriteDouble(&b.E, 0, 3, 1.3);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, b.Aufruf(false));
    EXPECT_DOUBLE_EQ(-1, ReadDouble(&b.E, 0, 5));
    ASSERT_EQ(1u, Journal::Instance().Entries().size());
    EXPECT_EQ(Journal::Instance().Entries()[0].text,
              "Die Tabelle des § 49 RVG in der Fassung ab 01.06.2025 ist für Gegenstandswerte über "
              "4.000,00 EUR nicht hinterlegt (Gegenstandswert 5.000,00 EUR); bitte die Gebühr von "
              "Hand eintragen. Es wurde nichts geändert.");
  }
  // A matter value is never negative: refused, the result field as it was.
  GebuehrDerPosition f("EUR", "RVG", "in Familiensachen");
  WriteDouble(&f.E, 0, 2, -5000);
  WriteDouble(&f.E, 0, 3, 1.3);
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, f.Aufruf(true));
  EXPECT_DOUBLE_EQ(-1, ReadDouble(&f.E, 0, 5));
  ASSERT_EQ(1u, Journal::Instance().Entries().size());
  EXPECT_EQ(Journal::Instance().Entries()[0].text,
            "Der Gegenstandswert -5.000,00 liegt nicht zwischen 0,00 und 999.999.999,99. Es "
            "wurde nichts geändert.");
}

TEST(KaViKorKostenBlattFuellen, Mode16WithoutValueLine) {
  GebuehrDerPosition b("EUR", "RVG", "");
  b.Setzen({kvi::testing::Zeile("I. Instanz", "_INST0"), kvi::testing::Zeile("", "_LEER0")}, 1);
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, b.Aufruf(false));
  EXPECT_EQ(std::vector<int>{21001}, Journal::Instance().MessageNumbers());
  EXPECT_DOUBLE_EQ(-1, ReadDouble(&b.E, 0, 5));

  // Without the sheet list there is no position and no result: refused, naming the item.
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, Fuellen(b.E, "16,1,77,3,4,5,16,14,18,9,19,11,12"));
  EXPECT_DOUBLE_EQ(-1, ReadDouble(&b.E, 0, 5));
  EXPECT_TRUE(Journal::Instance().MessageNumbers().empty());
  ASSERT_EQ(1u, Journal::Instance().Lines().size());
  EXPECT_NE(std::string::npos, Journal::Instance().Lines()[0].find("Posten 2 des Aufrufs nennt "
                                                                   "keine Liste"));
}

}  // namespace
