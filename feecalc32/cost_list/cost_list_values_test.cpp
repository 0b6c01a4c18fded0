// The printed cost list of a family-law matter with the breakdown of its matter values.
#include "feecalc32/cost_list/cost_list_values.h"

#include <gtest/gtest.h>

#include "feecalc32/family/family_block.h"
#include "feecalc32/testing/cost_list_support.h"

using namespace cost_list_test;

namespace {

const char* kFamilie = R"(
table FAMILY record FAMKONSTSA
D_FK_KEY=FKONST D_FK_BREITE1=5 D_FK_BREITE2=3 D_FK_BREITE3=3 D_FK_BREITE4=3 D_FK_BREITE5=3 \
  D_FK_FORMAT1=ql D_FK_FORMAT2=qr D_FK_FORMAT3=qr D_FK_FORMAT4=qr D_FK_FORMAT5=qr D_FK_STRICH=10
table FAMILY record FAMBEZSA
D_FB_KEY=FBEZEI D_FB_KOPF0=H0 D_FB_KOPF1=H1 D_FB_KOPF2=H2 D_FB_KOPF3=H3 D_FB_KOPF4=H4 \
  D_FB_KOPF5=H5 D_FB_KOPF6=H6 D_FB_KOPF7=H7 D_FB_KOPF8=H8 D_FB_KOPF9=H9 D_FB_KOPF10=H10 \
  D_FB_KOPF11=H11 D_FB_KOPF12=H12 D_FB_KOPF13=H13 D_FB_KOPF14=H14 D_FB_KOPF15=H15
table FAMILY record FAMTEXSA_S
D_FS_KEY=FTEXTS D_FS_TEXT0=Scheidung D_FS_TEXT1=Versorgungsausgleich D_FS_TEXT2=Sorgerecht \
  D_FS_TEXT3=Umgang D_FS_TEXT4=Kindesunterhalt D_FS_TEXT5=Ehegattenunterhalt D_FS_TEXT6=Hausrat \
  D_FS_TEXT7=Güterrecht
table FAMILY record FAMTEXSA_E
D_FE_KEY=FTEXTE D_FE_TEXT0=Ehesache D_FE_TEXT1="Folgesache 1" D_FE_TEXT2="Folgesache 2" \
  D_FE_TEXT3="Folgesache 3" D_FE_TEXT4="Folgesache 4" D_FE_TEXT5="Folgesache 5" D_FE_TEXT6="Folgesache 6"
)";

// Two instances of a family-law matter.
std::vector<std::string> WerteBlatt() {
  return {L("_INST", 0, "Scheidung", "LEER"),
          L("_WERT", 10000, "Gegenstandswert", "WERT"),
          L("aGEBU", 100, "Gebühr A"),
          L("ENDSU", 0, "", "LINE1"),
          L("eNDSU", 100, "Endsumme Scheidung"),
          L("ENDSU", 0, "", "LINE2", '2'),
          L("_INST", 0, "Unterhalt", "LEER"),
          L("_WERT", 2000, "Gegenstandswert", "WERT"),
          L("aGEBU", 50, "Gebühr B"),
          L("ENDSU", 0, "", "LINE1"),
          L("eNDSU", 50, "Endsumme Unterhalt"),
          L("ENDSU", 0, "", "LINE2", '2'),
          L("_LEER", 0, "", "LEER")};
}

std::vector<std::string> Teil1() {
  return {"Daten, |{\\ul " + P("Gegenstandswert: 10.000,00 EUR") + "}|" + B(16),
          "Daten, |" + P("Gebühr A") + "|{\\ul       100,00 EUR}",
          "Daten, |" + P("Endsumme Scheidung") + "|{\\uldb       100,00 EUR}"};
}
std::vector<std::string> Teil2() {
  return {"Daten, |{\\ul " + P("Gegenstandswert: 2.000,00 EUR") + "}|" + B(16),
          "Daten, |" + P("Gebühr B") + "|{\\ul        50,00 EUR}",
          "Daten, |" + P("Endsumme Unterhalt") + "|{\\uldb        50,00 EUR}"};
}

// The command groups of the breakdown.
const std::vector<std::string> kEinspaltig{"Spalten,1", "SpaltenBreite,17.00",
                                           "SpaltenFormat,\\ql"};
const std::vector<std::string> kFuenfspaltig{"Spalten,5", "SpaltenBreite,5.00,3.00,3.00,3.00,3.00",
                                             "SpaltenFormat,\\ql,\\qr,\\qr,\\qr,\\qr"};
const std::vector<std::string> kZeilenKopf{"Spalten,6",
                                           "SpaltenBreite,0.40,4.60,3.00,3.00,3.00,3.00",
                                           "SpaltenFormat,\\ql,\\ql,\\qr,\\qr,\\qr,\\qr"};
const std::string kStrich = "Daten,----------";

std::string Werte(std::initializer_list<const char*> werte) {
  std::string s;
  for (const char* w : werte) s += std::string("|") + w;
  return s;
}

class Folge {
 public:
  Folge& operator<<(const std::vector<std::string>& zeilen) {
    z_.insert(z_.end(), zeilen.begin(), zeilen.end());
    return *this;
  }
  Folge& operator<<(const std::string& zeile) {
    z_.push_back(zeile);
    return *this;
  }
  const std::vector<std::string>& Zeilen() const { return z_; }

 private:
  std::vector<std::string> z_;
};

// The breakdown's head: title, the two heading rows, the dash.
Folge Anfang() {
  Folge f;
  f << kEinspaltig << "Daten,{\\ul Streitwertaufschlüsselung}"
    << "Daten, " << kFuenfspaltig
    << "Daten,Gegenstandswerte|" + P("H0", 14) + "|" + P("H2", 14) + "|" + P("H4", 14) + "|" +
           P("H6", 14)
    << "Daten, |" + P("H1", 14) + "|" + P("H3", 14) + "|" + P("H5", 14) + "|" + P("H7", 14)
    << kEinspaltig << kStrich << kFuenfspaltig;
  return f;
}

const std::vector<std::string> kSchluss{
    kEinspaltig[0],
    kEinspaltig[1],
    kEinspaltig[2],
    kStrich,
    "Daten,(rechtshängige Ansprüche sind mit ' * ' gekennzeichnet)",
    "Daten, ",
    "Daten, ",
    "Daten, "};

class Streitwert : public ::testing::Test {
 protected:
  Streitwert() : b_(Buero() + Layout{}.Fixture() + kFamilie) { b_.Fill(WerteBlatt()); }
  int Drucken(const char* art, int teile, const std::vector<int32_t>* w1,
              const std::vector<int32_t>* w2 = nullptr, const std::vector<int32_t>* w3 = nullptr,
              const char* t1 = "", const char* t2 = "", const char* t3 = "") {
    return kvi::StreitwertTabelle(b_.Sheet(), &b_.SheetList(), b_.SheetList().GetCount(), art, t1,
                                  t2, t3, teile, w1, w2, w3, &b_.View(), "Kosten", "EUR");
  }
  Druckbuero b_;
};

// One part with array 1: no title, the breakdown, then the list from line 0 with its bold
// instance header, to the end of the sheet: the second instance, which no part counts, is printed
// with its header, not dropped with its 50,00. Row 0 is pending in court ('j'), row 3 is used only
// in the second block, the other rows are empty and left out; the second block's sums are 0, so it
// is left out.
TEST_F(Streitwert, OnePartWithItsBreakdown) {
  std::vector<int32_t> werte(kvi::familie::kWerte, 0);
  werte[0] = 100000;       // row 0, first value: 1.000,00
  werte[44 + 12 + 1] = 5;  // row 3 of the second block
  werte[36] = 100000;      // pending in court
  werte[41] = 123456;      // not pending, second value
  EXPECT_EQ(Drucken("S", 1, &werte, nullptr, nullptr, "j"), 0);

  Folge f = Anfang();
  f << kZeilenKopf
    << "Daten,*|" + P("Scheidung", 20) +
           Werte({"    1.000,00", "        0,00", "        0,00", "        0,00"})
    << kZeilenKopf
    << "Daten, |" + P("Umgang", 20) +
           Werte({"        0,00", "        0,00", "        0,00", "        0,00"})
    << kEinspaltig << kStrich << kFuenfspaltig
    << "Daten,Summe rechtsh." +
           Werte({"    1.000,00", "        0,00", "        0,00", "        0,00"})
    << "Daten,Summe nicht rechtsh." +
           Werte({"        0,00", "    1.234,56", "        0,00", "        0,00"})
    << kSchluss << Kopf3() << "Daten, |{\\b " + P("Scheidung") + "}| " + B(16) << Teil1()
    << "Daten, |{\\b " + P("Unterhalt") + "}| " + B(16) << Teil2();
  ExpectLines(b_.Table(), f.Zeilen(), "ein Teil");
}

// Two parts without arrays: a title per part, the second after two blank rows; the first
// part's list stops before the second instance header, which stands only in its title.
TEST_F(Streitwert, TwoPartsWithTitles) {
  EXPECT_EQ(Drucken("S", 2, nullptr), 0);
  Folge f;
  f << kEinspaltig << "Daten,{\\b " + P("Scheidung") + "}"
    << "Daten, " << Kopf3() << Teil1() << kEinspaltig << "Daten, "
    << "Daten, "
    << "Daten,{\\b " + P("Unterhalt") + "}"
    << "Daten, " << Kopf3() << Teil2();
  ExpectLines(b_.Table(), f.Zeilen(), "zwei Teile");
}

// E form: the second block has three values per row and never the headings H12 and H13;
// rows 7 and 8 take their labels from the part text. Part 2 takes array 3 in place of the
// absent array 2.
TEST_F(Streitwert, SecondBlockOfTheEForm) {
  std::vector<int32_t> werte(kvi::familie::kWerte, 0);
  werte[4 * 7] = 700;
  werte[44 + 4 * 8 + 2] = 800;
  werte[44 + 4 * 9 + 3] = 900;  // second block, pending: makes the block appear
  const char* teilText = "       j  Zugewinn   Wohnung    ";
  EXPECT_EQ(Drucken("E", 2, nullptr, nullptr, &werte, "", "", teilText), 0);
  std::vector<std::string> t = b_.Table();

  const std::vector<std::string> zweiterKopf{"Spalten,4", "SpaltenBreite,5.00,3.00,3.00,3.00",
                                             "SpaltenFormat,\\ql,\\qr,\\qr,\\qr"};
  const std::vector<std::string> zeilenKopf{"Spalten,5", "SpaltenBreite,0.40,4.60,3.00,3.00,3.00",
                                            "SpaltenFormat,\\ql,\\ql,\\qr,\\qr,\\qr"};
  Folge zweiterBlock;
  zweiterBlock << kEinspaltig << kStrich << "Daten, "
               << "Daten, " << zweiterKopf
               << "Daten,Gegenstandswerte|" + P("H8", 14) + "|" + P("H10", 14) + "|" + P("H14", 14)
               << "Daten, |" + P("H9", 14) + "|" + P("H11", 14) + "|" + P("H15", 14) << kEinspaltig
               << kStrich << zeilenKopf
               << "Daten,*|Zugewinn   " + Werte({"        0,00", "        0,00", "        0,00"})
               << zeilenKopf
               << "Daten, |Wohnung    " + Werte({"        0,00", "        0,00", "        8,00"})
               << kEinspaltig << kStrich << zweiterKopf
               << "Daten,Summe rechtsh." + Werte({"        0,00", "        0,00", "        0,00"})
               << "Daten,Summe nicht rechtsh." +
                      Werte({"        0,00", "        0,00", "        0,00"})
               << kSchluss;
  // The first part's breakdown: title (5 commands), head (17), two rows (2 × 4), sums (9).
  const std::size_t start = 3 + 2 + 17 + 8 + 9;
  ASSERT_GE(t.size(), start + zweiterBlock.Zeilen().size());
  ExpectLines({t.begin() + start, t.begin() + start + zweiterBlock.Zeilen().size()},
              zweiterBlock.Zeilen(), "zweiter Block");
  EXPECT_EQ(t[3 + 2 + 17 + 3], "Daten,*|Zugewinn   " + Werte({"        7,00", "        0,00",
                                                              "        0,00", "        0,00"}));
}

TEST_F(Streitwert, PartCounts) {
  EXPECT_EQ(Drucken("S", 0, nullptr), 0);
  std::vector<std::string> einTeil = b_.Table();
  ASSERT_FALSE(einTeil.empty());
  EXPECT_EQ(einTeil[0], "Spalten,3") << "0 Teile drucken einen Teil ohne Titel";

  TDocView leer;
  EXPECT_EQ(kvi::StreitwertTabelle(b_.Sheet(), &b_.SheetList(), b_.SheetList().GetCount(), "S", "",
                                   "", "", -1, nullptr, nullptr, nullptr, &leer, "Kosten", "EUR"),
            0);
  ASSERT_EQ(leer.Tables().size(), 1u);
  EXPECT_TRUE(leer.Tables()[0].lines.empty());
}

// The rule under the value lines holds at most 1000 dashes: a longer or a negative one (a
// damaged record) refuses the list naming the family record, not as missing memory.
TEST(StreitwertFehler, RuleBeyondALineIsRefused) {
  for (const auto& [strich, gezeigt] : {std::pair{"1001", "1.001"}, std::pair{"-1", "-1"},
                                        std::pair{"2147483647", "2.147.483.647"}}) {
    std::string familie = kFamilie;
    familie.replace(familie.find("D_FK_STRICH=10"), 14, std::string("D_FK_STRICH=") + strich);
    Druckbuero b(Buero() + Layout{}.Fixture() + familie);
    b.Fill(WerteBlatt());
    EXPECT_EQ(kvi::StreitwertTabelle(b.Sheet(), &b.SheetList(), 13, "S", "", "", "", 1, nullptr,
                                     nullptr, nullptr, &b.View(), "Kosten", "EUR"),
              1000)
        << strich;
    EXPECT_TRUE(b.Table().empty()) << strich;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] Der Datensatz FAMILY ist "
                                                   "beschädigt: Die Länge des Strichs ") +
                                       gezeigt +
                                       " liegt nicht zwischen 0 und 1.000. Es wurde nichts "
                                       "geändert. -> OK"});
    kvi::Journal::Instance().Clear();
  }
}

TEST(StreitwertFehler, MissingFamilyRecord) {
  Druckbuero b(Buero() + Layout{}.Fixture());
  b.Fill(WerteBlatt());
  EXPECT_EQ(kvi::StreitwertTabelle(b.Sheet(), &b.SheetList(), 13, "S", "", "", "", 1, nullptr,
                                   nullptr, nullptr, &b.View(), "Kosten", "EUR"),
            1000);
  EXPECT_TRUE(b.Table().empty());
  ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), std::vector<int>{14237});
}

}  // namespace
