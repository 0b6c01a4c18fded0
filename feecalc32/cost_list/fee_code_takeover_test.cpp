// Taking fee codes of the catalogue into the cost sheet (mode 8): the sheets after taking codes
// of every kind, byte for byte.
#include "feecalc32/cost_list/fee_code_takeover.h"

#include <gtest/gtest.h>

#include "feecalc32/cost_list/cost_list_functions.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "feecalc32/testing/cost_list_support.h"

using namespace cost_list_test;
using fee_test::Row;
using kvi::KostenBlattZeile;

namespace {

// Codes of this test beside the small catalogue of the fee tests (PROZ1, VERH1, VERG1, ...).
std::string Katalog() {
  return "table GEBUE record GEBUE_N\n"
         "D_KUERZ1=N1 D_KOMM1=\"Gebühr eins\" D_QUOTE1=10 D_QUOTE2=10\n"
         "D_KUERZ1=NTXT3 D_KOMM1=\"" +
         P("Besprechungsgebühr für die Besprechung mit dem") +
         P("Gegner und Dritten über die Erledigung") +
         "§ 118 I Nr. 2 BRAGO\" D_QUOTE1=5 D_QUOTE2=10\n"
         // A blank slot between two excluding codes.
         "D_KUERZ1=NAUSX D_KOMM1=Ausgeschlossen D_QUOTE1=10 D_QUOTE2=10 "
         "D_AUSSCHL=\"VERH1     PROZ1\"\n"
         "D_KUERZ1=NERH3 D_KOMM1=\"Prozeßgebühr § 31 I Nr. 1 BRAGO\" D_QUOTE1=10 D_QUOTE2=10 "
         "D_EQUOT1=3 D_EQUOT2=10 D_AUSLA=15 D_HOBETR=40 D_HOBETR_EUR=20,45\n"
         "D_KUERZ1=NDIFF D_KOMM1=\"Vergleichsgebühr § 23 BRAGO\" D_QUOTE1=15 D_QUOTE2=10 "
         "D_DIFFER=01\n"
         "D_KUERZ1=NDOKU D_KOMM1=Dokumentenpauschale D_QUOTE1=0 D_QUOTE2=10\n"
         "D_KUERZ1=NZEIT D_KOMM1=Zeitaufwand D_QUOTE1=0 D_QUOTE2=10\n"
         // Different caps in the columns of the kinds N/P and J/Q.
         "D_KUERZ1=NQCAP D_KOMM1=Deckel D_QUOTE1=10 D_QUOTE2=10 D_HOEGEB_NP=5000 "
         "D_HOEGEB_JQ=100\n"
         // Damaged denominators: none, a negative one, a negative one of the increase.
         "D_KUERZ1=NNEN0 D_KOMM1=Nullnenner D_QUOTE1=10 D_QUOTE2=0\n"
         "D_KUERZ1=NNENM D_KOMM1=Minusnenner D_QUOTE1=10 D_QUOTE2=-10\n"
         "D_KUERZ1=NNENE D_KOMM1=Erhoehung D_QUOTE1=10 D_QUOTE2=10 D_EQUOT1=3 D_EQUOT2=-10\n";
}

// The cost-sheet mask K (sheet list 20 and the settings of the sheet) and the entry mask E that
// takes the codes (area, result fields, code list 16, code text 19, marker 17, text 18).
class Uebernahme {
 public:
  explicit Uebernahme(const char* waehrung = "DM", int auftraggeber = 1)
      : office_(Buero(waehrung) + Katalog()),
        k_(office_.Db(), nullptr, "Kostenblatt"),
        e_(office_.Db(), &k_, "Gebühren") {
    std::string error;
    EXPECT_TRUE(isam::LoadFixtureFile(
        office_.Db()->Engine(),
        std::string(KVI_SOURCE_DIR) + "/feecalc32/testing/fee_catalogue.fixture", &error))
        << error;
    k_.AddField(20, FieldKind::List);
    Text(&k_, 3, 3, waehrung);
    Zahl(&k_, 5, 0);
    Zahl(&k_, 6, 0);
    Zahl(&k_, 7, 16);
    k_.AddField(8, FieldKind::Long);
    kvi::WriteLong(&k_, 0, 8, auftraggeber);
    Text(&k_, 9, 3, IstEuro(waehrung) ? "EUR" : "JUL");
    Text(&k_, 10, 5, "WEST");
    Text(&k_, 11, 1, "0");
    Text(&k_, 12, 1, "0");
    Zahl(&k_, 14, 0);
    Text(&e_, 4, 20, "Allgemein");
    e_.AddField(13, FieldKind::Long);
    e_.AddField(15, FieldKind::Long);
    e_.AddField(16, FieldKind::List);
    Text(&e_, 17, 1, "");
    Text(&e_, 18, 30, "");
    Text(&e_, 19, 5, "");
    kvi::Journal::Instance().Clear();
  }

  static bool IstEuro(const char* waehrung) { return std::string(waehrung) == "EUR"; }
  static void Text(CKVI_Window* m, int feld, int laenge, const char* wert) {
    m->AddField(feld, FieldKind::Text, laenge);
    kvi::WriteText(m, 0, feld, wert);
  }
  static void Zahl(CKVI_Window* m, int feld, double wert) {
    m->AddField(feld, FieldKind::Double, 15);
    kvi::WriteDouble(m, 0, feld, wert);
  }

  TListBox& Liste(CKVI_Window* m, int feld) {
    return *dynamic_cast<TListBox*>(m->Field(feld)->control.get());
  }
  TListBox& Blatt() { return Liste(&k_, 20); }
  // The sheet, with line `auswahl` selected.
  void Blatt(const std::vector<std::string>& zeilen, int auswahl) {
    fee_test::Fill(Blatt(), zeilen);
    Blatt().SetSelIndex(auswahl);
  }
  void Codes(const std::vector<std::string>& zeilen) { fee_test::Fill(Liste(&e_, 16), zeilen); }
  int Nehmen(const char* art, const char* code = nullptr) {
    std::string args = std::string("8,") + art + ",20,3,4,5,6,7,8,9,10,11,12,13,14,15," +
                       (code ? "19" : "16") + ",17,18";
    if (code) kvi::WriteText(&e_, 0, 19, code);
    return KaViKorKostenListeFuellen(&e_, 0, args.c_str());
  }
  std::vector<std::string> Zeilen() { return Blatt().Items(); }
  int32_t Genommen() { return kvi::ReadLong(&e_, 0, 15); }
  int32_t Neu() { return kvi::ReadLong(&e_, 0, 13); }
  CKVI_Window* K() { return &k_; }
  CKVI_Window* E() { return &e_; }

 private:
  kvi::testing::TestOffice office_;
  CKVI_Window k_;
  CKVI_Window e_;
};

std::string UebernahmeKopf() {
  return L("_INST", 0, "Erste Instanz", "LEER", '0', "DM");
}
std::string UebernahmeLeer(const char* waehrung = "DM") {
  return L("_LEER", 0, "", "LEER", '0', waehrung);
}
std::string UebernahmeWert(double wert, char art, const char* waehrung = "DM", double dm = 0) {
  return fee_test::Value(wert, art, waehrung, dm);
}

// A fee row as mode 8 writes it.
Row UebernahmeGebuehr(const std::string& text, double betrag, const char* code, double satz,
                      int nenner, char art = 'J', const char* kennung = "aGEBU", char nummer = '0',
                      const char* waehrung = "DM", double dm = 0) {
  return Row(kennung, betrag, "BETRAG", waehrung, dm, text.c_str())
      .At(80, nummer)
      .Set(kvi::kSpalteGebuehrCode, code)
      .Number(kvi::kSpalteSatzZaehler, satz)
      .Set(kvi::kSpalteSatzNenner, std::to_string(nenner))
      .At(104, art);
}
Row UebernahmeTextZeile(const std::string& text, const char* kennung, char nummer,
                        const char* waehrung = "DM") {
  return Row(kennung, 0, "LEER", waehrung, 0, text.c_str()).At(80, nummer);
}

// BRAGO table from 07/94 at 10.000 DM: 595 DM.
constexpr double kVoll10000 = 595;

TEST(Gebuehrenuebernahme, OneCodeTypedIn) {
  struct Case {
    const char* code;
    std::vector<std::string> zeilen;  // the rows written for it
  } cases[] = {
      {"PROZ1",
       {UebernahmeGebuehr("Prozeßgebühr § 31 I Nr. 1 BRAGO", kVoll10000, "PROZ1", 10, 10)}},
      // The one-character code 1 is looked up as "N1    ".
      {"1", {UebernahmeGebuehr("Gebühr eins", kVoll10000, "1    ", 10, 10)}},
      // Three rows of text: two text rows and the fee row with row number 2.
      {"TXT3",
       {UebernahmeTextZeile("Besprechungsgebühr für die Besprechung mit dem", "AGEBU", '0'),
        UebernahmeTextZeile("Gegner und Dritten über die Erledigung", "AGEBU", '1'),
        UebernahmeGebuehr("§ 118 I Nr. 2 BRAGO", 297.5, "TXT3 ", 5, 10, 'J', "aGEBU", '2')}},
  };
  for (const Case& c : cases) {
    Uebernahme u;
    u.Blatt({UebernahmeKopf(), UebernahmeWert(10000, 'J'), UebernahmeLeer()}, 2);
    EXPECT_EQ(u.Nehmen("M", c.code), 0) << c.code;
    std::vector<std::string> erwartet{UebernahmeKopf(), UebernahmeWert(10000, 'J')};
    erwartet.insert(erwartet.end(), c.zeilen.begin(), c.zeilen.end());
    erwartet.push_back(UebernahmeLeer());
    ExpectLines(u.Zeilen(), erwartet, c.code);
    EXPECT_EQ(u.Blatt().GetSelIndex(), static_cast<int>(erwartet.size()) - 1) << c.code;
    EXPECT_EQ(u.Genommen(), 1) << c.code;
    EXPECT_EQ(u.Neu(), 0) << c.code << ": nichts dahinter, keine Neuberechnung";
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << c.code;
  }
}

// A code already in the instance, or one that a code in the instance excludes, is not taken;
// the codes after it are.
TEST(Gebuehrenuebernahme, CodesInTheInstanceAndExclusions) {
  Uebernahme u;
  const std::string proz =
      UebernahmeGebuehr("Prozeßgebühr § 31 I Nr. 1 BRAGO", kVoll10000, "PROZ1", 10, 10);
  u.Blatt({UebernahmeKopf(), UebernahmeWert(10000, 'J'), proz, UebernahmeLeer()}, 3);
  u.Codes({"PROZ1", "AUSX", "VERH1"});
  EXPECT_EQ(u.Nehmen("L"), 0);
  ExpectLines(
      u.Zeilen(),
      {UebernahmeKopf(), UebernahmeWert(10000, 'J'), proz,
       UebernahmeGebuehr("Verhandlungsgebühr § 31 I Nr. 2 BRAGO", kVoll10000, "VERH1", 10, 10),
       UebernahmeLeer()},
      "doppelt und ausgeschlossen");
  EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), (std::vector<int>{21009, 21006}));
  EXPECT_EQ(u.Genommen(), 1);
}

// Three clients: the increase of 3/10 per further client stays below twice the fee.
TEST(Gebuehrenuebernahme, IncreaseForSeveralClients) {
  Uebernahme u("DM", 3);
  u.Blatt({UebernahmeKopf(), UebernahmeWert(10000, 'J'), UebernahmeLeer()}, 2);
  EXPECT_EQ(u.Nehmen("M", "ERH3"), 0);
  const std::string text = "2 * 3/10 Erhöhungsgebühr gem. § 6 BRAGO von 10/10";
  EXPECT_EQ(text.size(), 49u);
  ExpectLines(u.Zeilen(),
              {UebernahmeKopf(), UebernahmeWert(10000, 'J'),
               UebernahmeGebuehr("Prozeßgebühr § 31 I Nr. 1 BRAGO", kVoll10000, "ERH3 ", 10, 10),
               Row("aERHO", 357, "BETRAG", "DM", 0, text.c_str())
                   .At(80, '1')
                   .Set(kvi::kSpalteWeitereMandanten, "2")
                   .Number(kvi::kSpalteErhoehungSatz, 3)
                   .Set(kvi::kSpalteErhoehungNenner, "10")
                   .At(104, 'J'),
               UebernahmeLeer()},
              "Erhöhung");
  // The flat rate of the code goes back into the mask.
  EXPECT_EQ(kvi::ReadDouble(u.K(), 0, 5), 15);
  EXPECT_EQ(kvi::ReadDouble(u.K(), 0, 6), 40);
}

// Kind J credits the fee: a negative amount on a subtracted row, and so its increase.
TEST(Gebuehrenuebernahme, CreditedFeeAndItsIncrease) {
  Uebernahme u("DM", 2);
  u.Blatt({UebernahmeKopf(), UebernahmeWert(10000, 'J'), UebernahmeLeer()}, 2);
  u.Codes({"ERH3"});
  EXPECT_EQ(u.Nehmen("J"), 0);
  ExpectLines(
      u.Zeilen(),
      {UebernahmeKopf(), UebernahmeWert(10000, 'J'),
       UebernahmeGebuehr("Prozeßgebühr § 31 I Nr. 1 BRAGO", -kVoll10000, "ERH3 ", 10, 10, 'J',
                         "sGEBU"),
       Row("sERHO", -178.5, "BETRAG", "DM", 0, "3/10 Erhöhungsgebühr gem. § 6 BRAGO von 10/10")
           .At(80, '1')
           .Set(kvi::kSpalteWeitereMandanten, "1")
           .Number(kvi::kSpalteErhoehungSatz, 3)
           .Set(kvi::kSpalteErhoehungNenner, "10")
           .At(104, 'J'),
       UebernahmeLeer()},
      "angerechnet");
}

// An EUR office prices a DM kind in DM: the row shows EUR and keeps the DM amount.
TEST(Gebuehrenuebernahme, EuroOfficeWithADmKind) {
  Uebernahme u("EUR");
  const std::string wert = UebernahmeWert(5112.92, 'J', "EUR", 10000);
  u.Blatt({UebernahmeKopf(), wert, UebernahmeLeer("EUR")}, 2);
  EXPECT_EQ(u.Nehmen("M", "PROZ1"), 0);
  ExpectLines(u.Zeilen(),
              {UebernahmeKopf(), wert,
               UebernahmeGebuehr("Prozeßgebühr § 31 I Nr. 1 BRAGO", 304.22, "PROZ1", 10, 10, 'J',
                                 "aGEBU", '0', "EUR", kVoll10000),
               UebernahmeLeer("EUR")},
              "EUR-Büro");
}

// A legal-aid fee of kind Q is capped by the J/Q columns of the catalogue entry, as every other
// reader of the limits takes them, not by the N/P columns.
TEST(Gebuehrenuebernahme, KindQTakesTheLimitsOfItsColumns) {
  Uebernahme u;
  kvi::WriteText(u.K(), 0, 9, "PKN");
  u.Blatt({UebernahmeKopf(), UebernahmeWert(10000, 'Q'), UebernahmeLeer()}, 2);
  EXPECT_EQ(u.Nehmen("M", "QCAP"), 0);
  ASSERT_EQ(u.Zeilen().size(), 4u);
  EXPECT_EQ(u.Zeilen()[2].substr(50, 12), "      100,00");
}

// A difference fee (§ 32 II BRAGO) on the part of the value above the base fee's value.
TEST(Gebuehrenuebernahme, DifferenceFee) {
  Uebernahme u;
  const std::string basis =
      UebernahmeGebuehr("Prozeßgebühr § 31 I Nr. 1 BRAGO", 100, "PROZ1", 13, 10)
          .At(kvi::kSpalteDiffBasis.start, '1');
  u.Blatt({UebernahmeKopf(), UebernahmeWert(4000, 'J'), basis, UebernahmeWert(10000, 'J'),
           UebernahmeLeer()},
          4);
  EXPECT_EQ(u.Nehmen("M", "DIFF"), 0);
  // The difference of 6.000 DM: 210 DM at 3.000 DM, +55 DM for each of the 3 started 1.000 DM
  // above it, 375 DM; 13/20 of it, 0,65 x 375 = 243,75, is 243,80 DM up to tenths.
  const double differenz = 243.80;
  ExpectLines(
      u.Zeilen(),
      {UebernahmeKopf(), UebernahmeWert(4000, 'J'), basis, UebernahmeWert(10000, 'J'),
       // 15/10 of 595 DM.
       UebernahmeGebuehr("Vergleichsgebühr § 23 BRAGO", 892.50, "DIFF ", 15, 10)
           .At(kvi::kSpalteDeckelt.start, '1'),
       UebernahmeTextZeile("13/20 Differenzprozeßgeb. gem. §§ 11, 32 II BRAGO", "ADIFF", '1'),
       Row("aDIFF", differenz, "BETRAG", "DM", 0, "(WERT: 6.000,00 DM)").At(80, '2').At(104, 'J'),
       UebernahmeLeer()},
      "Differenzgebühr");
  EXPECT_EQ(u.Genommen(), 2) << "ein Code und ein Differenzblock";
}

// Kind U: a flat amount, and an hourly amount at twice the amount per hour.
TEST(Gebuehrenuebernahme, FlatAndHourlyAmounts) {
  Uebernahme u;
  u.Blatt({UebernahmeKopf(), UebernahmeWert(10000, 'J'), UebernahmeLeer()}, 2);
  u.Codes(
      {kvi::testing::Linie({{1, "          32,50"}, {16, "DOKU"}, {22, "1"}, {33, "4711"}}, 50),
       kvi::testing::Linie({{1, "          75,00"}, {16, "ZEIT"}, {23, "1"}, {24, "2,5"}}, 50)});
  EXPECT_EQ(u.Nehmen("U"), 0);
  ExpectLines(
      u.Zeilen(),
      {UebernahmeKopf(), UebernahmeWert(10000, 'J'),
       Row("aSPAU", 32.5, "BETRAG", "DM", 0, "Dokumentenpauschale")
           .Set(kvi::kSpalteKatalogCode, "DOKU ")
           .Set(kvi::kSpalteListenNummer, "          4711"),
       UebernahmeTextZeile("Zeitaufwand", "ASZEI", '0').Set(kvi::kSpalteKatalogCode, "ZEIT "),
       Row("aSZEI", 375, "BETRAG", "DM", 0, "(2,5 Stunden à 150,00 DM)")
           .At(80, '1')
           .Set(kvi::kSpalteKatalogCode, "ZEIT "),
       UebernahmeLeer()},
      "Pauschale und Stunden");
  EXPECT_EQ(kvi::ReadText(u.E(), 0, 17, 2), "Z");
}

// Marker 'V' of kind H replaces the instance's value and fees; the code line gives the value.
TEST(Gebuehrenuebernahme, ValueAndFeeReplaceTheInstance) {
  Uebernahme u;
  const std::string proz =
      UebernahmeGebuehr("Prozeßgebühr § 31 I Nr. 1 BRAGO", kVoll10000, "PROZ1", 10, 10);
  u.Blatt({UebernahmeKopf(), UebernahmeWert(10000, 'J'), proz, UebernahmeLeer()}, 3);
  u.Codes({kvi::testing::Linie({{1, "       4.000,00"}, {16, "VERH1"}}, 50)});
  kvi::WriteText(u.E(), 0, 17, "V");
  kvi::WriteText(u.E(), 0, 18, "Klage");
  EXPECT_EQ(u.Nehmen("H"), 0);
  ExpectLines(
      u.Zeilen(),
      {UebernahmeKopf(), fee_test::Value(4000, 'J').At(kvi::kSpalteWertTextZeichen.start, 'K'),
       UebernahmeGebuehr("Verhandlungsgebühr § 31 I Nr. 2 BRAGO", 265, "VERH1", 10, 10),
       UebernahmeLeer()},
      "ersetzt");
}

// Marker 'V' of kind B replaces the instance's flat amounts; the new one follows the header.
TEST(Gebuehrenuebernahme, FlatAmountsReplaced) {
  Uebernahme u;
  const std::string alt = Row("aPAUS", 12, "BETRAG", "DM", 0, "Dokumentenpauschale")
                              .Set(kvi::kSpalteKatalogCode, "DOKU ");
  u.Blatt({UebernahmeKopf(), UebernahmeWert(10000, 'J'), alt, UebernahmeLeer()}, 3);
  u.Codes({kvi::testing::Linie({{1, "          20,00"}, {16, "DOKU"}}, 50)});
  kvi::WriteText(u.E(), 0, 17, "V");
  EXPECT_EQ(u.Nehmen("B"), 0);
  ExpectLines(u.Zeilen(),
              {UebernahmeKopf(),
               Row("aPAUS", 20, "BETRAG", "DM", 0, "Dokumentenpauschale")
                   .Set(kvi::kSpalteKatalogCode, "DOKU "),
               UebernahmeWert(10000, 'J'), UebernahmeLeer()},
              "Pauschale ersetzt");
}

TEST(Gebuehrenuebernahme, Failures) {
  struct Case {
    const char* name;
    std::vector<std::string> blatt;
    const char* code;
    int meldung;
  } cases[] = {
      {"ohne Wertzeile", {UebernahmeKopf(), UebernahmeLeer()}, "PROZ1", 21001},
      {"ohne Katalogeintrag",
       {UebernahmeKopf(), UebernahmeWert(10000, 'J'), UebernahmeLeer()},
       "XXXX",
       14237},
  };
  for (const Case& c : cases) {
    Uebernahme u;
    u.Blatt(c.blatt, static_cast<int>(c.blatt.size()) - 1);
    EXPECT_EQ(u.Nehmen("M", c.code), -1000) << c.name;
    EXPECT_EQ(u.Zeilen(), c.blatt) << c.name << ": nichts eingefügt";
    EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), std::vector<int>{c.meldung}) << c.name;
  }
}

// A catalogue entry whose denominator is 0 or below (of the rate, or of the increase below 0) is
// refused naming the entry, before any row is written; a negative one would price a negative fee.
TEST(Gebuehrenuebernahme, DenominatorsOfZeroOrBelowAreRefusedNamingTheEntry) {
  struct Case {
    const char* code;
    const char* grund;
  } cases[] = {
      {"NEN0", "Der Nenner des Gebührensatzes 0 liegt nicht zwischen 1 und 2.147.483.647."},
      {"NENM", "Der Nenner des Gebührensatzes -10 liegt nicht zwischen 1 und 2.147.483.647."},
      {"NENE", "Der Nenner des Erhöhungssatzes -10 liegt nicht zwischen 0 und 2.147.483.647."},
  };
  for (const Case& c : cases) {
    Uebernahme u;
    const std::vector<std::string> blatt = {UebernahmeKopf(), UebernahmeWert(10000, 'J'),
                                            UebernahmeLeer()};
    u.Blatt(blatt, 2);
    EXPECT_EQ(u.Nehmen("M", c.code), -1000) << c.code;
    EXPECT_EQ(u.Zeilen(), blatt) << c.code << ": nichts eingefügt";
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] Der Datensatz GEBUE "
                                                   "(Gebührencode ") +
                                       c.code + ") ist beschädigt: " + c.grund +
                                       " Es wurde nichts geändert. -> OK"})
        << c.code;
  }
}

// The fee entry cites § 13 III BRAGO as ",13 III BRAGO"; once the paired fee left the sheet, the
// recalculation takes the citation back and the catalogue's text stands whole again. DM office,
// BRAGO from 07/94: 6.000 DM -> 210 + 3 x 55 = 375; 4.000 DM -> 265; 10.000 DM -> 595. VERH1 on
// 4.000 DM beside PROZ1 on 6.000 DM: 375 + 265 = 640 above 595, so 595 - 375 = 220,00.
TEST(Gebuehrenuebernahme, PartValueCitationTakenBackWhole) {
  Uebernahme u;
  const std::string proz =
      UebernahmeGebuehr("Prozeßgebühr § 31 I Nr. 1 BRAGO", 375, "PROZ1", 10, 10);
  u.Blatt({UebernahmeKopf(), UebernahmeWert(6000, 'J'), proz, UebernahmeWert(4000, 'J'),
           UebernahmeLeer()},
          4);
  EXPECT_EQ(u.Nehmen("M", "VERH1"), 0);
  ASSERT_EQ(u.Zeilen().size(), 6u);
  const KostenBlattZeile genommen(u.Zeilen()[4]);
  EXPECT_EQ(genommen.Feld(kvi::kSpalteText).substr(0, 44),
            "Verhandlungsgebühr § 31 I Nr. 2,13 III BRAGO");
  EXPECT_EQ(genommen.Betrag(), 220);
  EXPECT_EQ(genommen.Zeichen(99), '1');

  // PROZ1 leaves the sheet and the instance is recomputed: VERH1 on 4.000 DM alone, 265,00.
  u.Blatt().DeleteString(2);
  TFELDINFO info{};
  info.control = &u.Blatt();
  char mit[] = "0", art[] = "J", ohne[] = "0", waehrung[] = "DM";
  KostenBlattRechnung block{u.K(), &info, 16, 15, 40, 1, 1.0, mit, art, ohne, waehrung};
  ASSERT_EQ(KostenBlattRechnenAnwalt(block), 0);
  const KostenBlattZeile zurueck(u.Zeilen()[3]);
  EXPECT_EQ(std::string(zurueck.Feld(kvi::kSpalteText)),
            std::string(KostenBlattZeile(
                            std::string(UebernahmeGebuehr("Verhandlungsgebühr § 31 I Nr. 2 BRAGO",
                                                          265, "VERH1", 10, 10)))
                            .Feld(kvi::kSpalteText)));
  EXPECT_EQ(zurueck.Betrag(), 265);
  EXPECT_EQ(zurueck.Zeichen(99), ' ');
}

// Rows behind the new ones: the instance is recalculated and the mask learns of it.
TEST(Gebuehrenuebernahme, RecalculatesTheRowsBehind) {
  Uebernahme u;
  u.Blatt({UebernahmeKopf(), UebernahmeWert(10000, 'J'), UebernahmeLeer(), UebernahmeLeer()}, 2);
  EXPECT_EQ(u.Nehmen("M", "PROZ1"), 0);
  EXPECT_EQ(u.Neu(), 1);
  ASSERT_EQ(u.Zeilen().size(), 5u);
  EXPECT_EQ(u.Zeilen()[2], std::string(UebernahmeGebuehr("Prozeßgebühr § 31 I Nr. 1 BRAGO",
                                                         kVoll10000, "PROZ1", 10, 10)));
}

// The rate texts of the increase rows: whole numbers, one or two decimals.
TEST(ErhoehungsZeileBilden, RateAtTheCapAndSplitText) {
  struct Case {
    const char* name;
    double satz, nenner, erhoehungSatz, erhoehungNenner;
    int auftraggeber;
    double gebuehr, erhoehung;
    std::vector<std::string> texte;
  } cases[] = {
      {"an der Grenze", 10, 10, 3, 10, 9, 100, 200, {"2 * 10/10 Erhöhungsgebühr gem. § 6 BRAGO"}},
      {"Dezimalen",
       6.5,
       10,
       2.25,
       10,
       2,
       100,
       22.5,
       {"2,25/10 Erhöhungsgebühr gem. § 6 BRAGO von 6,5/10"}},
      {"umgebrochen",
       12.25,
       10,
       3,
       10,
       12,
       100,
       150,
       {"11 * 3/10 Erhöhungsgebühr gem. § 6 BRAGO", "von 12,25/10"}},
  };
  for (const Case& c : cases) {
    Uebernahme u;
    u.Blatt({UebernahmeGebuehr("Gebühr", c.gebuehr, "PROZ1", c.satz, 10)}, 0);
    GebuehrPosition p;
    GebuehrPositionLeeren(&p);
    p.Satz = c.satz;
    p.Nenner = c.nenner;
    p.ErhoehungSatz = c.erhoehungSatz;
    p.ErhoehungNenner = c.erhoehungNenner;
    p.ErhoehungFaktor = c.erhoehungSatz;
    p.Auftraggeber = c.auftraggeber;
    p.Gebuehr = c.gebuehr;
    p.Erhoehung = c.erhoehung;
    KostenBlattZeile zeile;
    EXPECT_EQ(
        kvi::ErhoehungsZeileBilden(u.K(), u.Blatt(), 1, 0, 0, zeile, kvi::GebuehrArt::J, p, "DM"),
        static_cast<int>(c.texte.size()))
        << c.name;
    std::vector<std::string> zeilen = u.Zeilen();
    ASSERT_EQ(zeilen.size(), 1 + c.texte.size()) << c.name;
    for (std::size_t k = 0; k < c.texte.size(); ++k) {
      KostenBlattZeile z(zeilen[1 + k]);
      EXPECT_EQ(std::string(z.Feld(kvi::kSpalteText)), P(c.texte[k])) << c.name;
      EXPECT_EQ(z.ZeilenNummer(), static_cast<char>('1' + k)) << c.name;
      EXPECT_EQ(z.Kennung(), k + 1 == c.texte.size() ? "aERHO" : "AERHO") << c.name;
    }
  }
}

}  // namespace
