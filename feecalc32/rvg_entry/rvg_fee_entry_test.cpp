// Entering RVG fee numbers into the cost sheet through KaViKorRVG mode 8 (and the crediting
// marker of mode 5): the sheets after the entry, byte for byte, with fees worked out by hand
// from the value tables of § 13 RVG.
//
// § 13 RVG, 2004 table (catalogue versions 1 and 2): 3000 -> 189; 4000 -> 245; 5000 -> 301;
// 6000 -> 338; 8000 -> 412. 2013 table (version 3): 8000 -> 456. 2021 table (version 4):
// 5000 -> 334; 10000 -> 614. 2025 table (version 5): 4000 -> 295 (176 at 2000 and two steps of
// 59,50); 5000 -> 354,50. § 49 RVG, 2004 table (legal aid): 5000 -> 219; from 01.06.2025 up to
// 4000 the § 13 table of 2025, above it not held.
#include "feecalc32/rvg_entry/rvg_fee_entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/cost_sheet_support.h"
#include "feecalc32/testing/office_testing.h"
#include "winapi/journal.h"

using namespace sheet_test;
using fee_test::Row;

namespace {

// The catalogue of these tests.
const char* kRvgKatalog =
    "table GEBRVG\n"
    "D_KUERZ_RVG=3100 D_BEZEI1_RVG=\"1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG\" "
    "D_QUOTE1_RVG=1.3 D_EQUOT1_RVG=0.3 D_AUSLA_RVG=20 D_HOBETR_RVG=20\n"
    "D_KUERZ_RVG=3100B D_BEZEI1_RVG=\"1,0 Verfahrensgebühr, § 13 RVG\" D_QUOTE1_RVG=1.0\n"
    "D_KUERZ_RVG=3101 D_BEZEI1_RVG=\"0,8 Verfahrensgebühr Nr. 3101 VV (Teil),\" "
    "D_BEZEI2_RVG=\"§ 13 RVG\" D_QUOTE1_RVG=0.8 D_VERFDIFF_RVG=1 D_GEBDIFF_RVG=3101D\n"
    "D_KUERZ_RVG=3104 D_BEZEI1_RVG=\"1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG\" "
    "D_QUOTE1_RVG=1.2\n"
    "D_KUERZ_RVG=2300 D_BEZEI1_RVG=\"1,3 Geschäftsgebühr Nr. 2300 VV, § 13 RVG\" "
    "D_QUOTE1_RVG=1.3 D_EQUOT1_RVG=0.3 D_HOEGEB_RVG=300 D_ANRECH_RVG=01 D_GEBANRECH_RVG=2300A\n"
    "D_KUERZ_RVG=2300A D_BEZEI1_RVG=\"abzgl. 0,65 Geschäftsgebühr, Vorbem. 3 IV VV\" "
    "D_GEBU_RVG=01 D_QUOTE1_RVG=0.65\n"
    "D_KUERZ_RVG=1000 D_BEZEI1_RVG=\"1,5 Einigungsgebühr Nr. 1000 VV, § 13 RVG\" "
    "D_QUOTE1_RVG=1.5 D_MEHRF_RVG=01\n"
    "D_KUERZ_RVG=7002 D_BEZEI1_RVG=\"Pauschale für Post und Telekommunikation\" "
    "D_BEZEI2_RVG=\"Nr. 7002 VV\" D_PAUS_RVG=01 D_PAUSBET_RVG=20 D_AUSLA_RVG=15 "
    "D_HOBETR_RVG=10\n"
    "D_KUERZ_RVG=TXT1 D_BEZEI1_RVG=\"Fahrt zum Termin laut Beleg\"\n"
    "D_KUERZ_RVG=3199 D_BEZEI1_RVG=\"Beschädigt\" D_QUOTE1_RVG=-5\n"
    "table GEBRVG2\n"
    "D_KUERZ_RVG2=3100 D_BEZEI1_RVG2=\"1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG\" "
    "D_QUOTE1_RVG2=1.3\n"
    "D_KUERZ_RVG2=3104 D_BEZEI1_RVG2=\"1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG\" "
    "D_QUOTE1_RVG2=1.2\n"
    "table GEBRVG3\n"
    "D_KUERZ_RVG3=3100 D_BEZEI1_RVG3=\"1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG\" "
    "D_QUOTE1_RVG3=1.3 D_AUSLA_RVG3=20 D_HOBETR_RVG3=20\n"
    "table GEBRVG4\n"
    "D_KUERZ_RVG4=3100 D_BEZEI1_RVG4=\"1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG\" "
    "D_QUOTE1_RVG4=1.3 D_AUSLA_RVG4=20 D_HOBETR_RVG4=20\n"
    "table GEBRVG5\n"
    "D_KUERZ_RVG5=3100 D_BEZEI1_RVG5=\"1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG\" "
    "D_QUOTE1_RVG5=1.3 D_AUSLA_RVG5=20 D_HOBETR_RVG5=20\n"
    "table SGEBRVG2\n"
    "D_KUERZS_RVG2=S31 D_SKUERZ1_RVG2=3100 D_SKUERZ2_RVG2=3104\n"
    // The fees whose crediting the fee 3100 deducts: the business fee.
    "table AGEBRVG\n"
    "D_AKUERZ_RVG=3100 D_KUZA1_RVG=2300\n"
    // § 15 III RVG: the procedural fees and the hearing fee on parts of the value.
    "table VGEBRVG\n"
    "D_VKUERZ1_RVG=3100 D_VKUERZ2_RVG=3101\n"
    "D_VKUERZ1_RVG=3104 D_VKUERZ2_RVG=3100\n";

// The rows of the entry.
Row Text(const char* text, const char* code, char nummer, char version = '1') {
  return Row(code, 0, "LEER", "EUR", 0, text).At(80, nummer).At(95, version);
}
Row Fee(const char* text, double amount, const char* code, double factor, char nummer = '0',
        char version = '1', char art = 'V', const char* kennung = "aGEBU") {
  return Row(kennung, amount, "BETRAG", "EUR", 0, text)
      .At(80, nummer)
      .Set(kvi::kSpalteRvgCode, code)
      .Number(kvi::kSpalteRvgFaktor, factor, 3)
      .At(95, version)
      .At(104, art);
}
Row Wert(double value, char art = 'V') {
  return fee_test::Value(value, art, "EUR");
}
Row Leer() {
  return Row("_LEER", 0, "LEER", "EUR");
}
Row Kopf(char version = '1', const char* name = "I. Instanz") {
  return Header(name, version);
}
// The increase row for several clients (Nr. 1008 VV).
Row Erhoehung(const char* text, double amount, char nummer, int weitere, double satz,
              bool rvgForm) {
  Row row = Increase("aERHO", text, amount, weitere, satz, 0, 'V').At(80, nummer);
  if (rvgForm) row.At(99, '1');
  return row;
}

// The masks: the cost-sheet mask K (sheet 20 and its settings), opened by the mask G (a sheet
// of its own in 20, for kind P), and the entry mask E opened by K.
//   K: 3 currency, 4 unused text, 6/7 flat rate, 8 VAT, 9 clients, 10 fee law, 11 region,
//      12/13 flag texts, 15 region percentage
//   E: 5 version, 14 recalculated, 16 number of codes, 17 code list, 21 code text, 18 text
//      (flag, setting, row type), 22 target list, 19 value (double), 23 text, 24 setting
//      (integer), 20 version of the fee to be deducted
class Eintrag {
 public:
  explicit Eintrag(const std::string& fixture = "")
      : office_(kvi::testing::OfficeCurrency("EUR") + kRvgKatalog + fixture),
        g_(office_.Db(), nullptr, "Akte"),
        k_(office_.Db(), &g_, "Kostenblatt"),
        e_(office_.Db(), &k_, "RVG-Gebühren") {
    for (CKVI_Window* m : {&g_, &k_}) {
      m->AddField(20, FieldKind::List);
      Text(m, 3, 3, "EUR");
      Text(m, 4, 20, "");
      m->AddField(6, FieldKind::Double);
      m->AddField(7, FieldKind::Double);
      m->AddField(8, FieldKind::Double).doubleValue = 19;
      m->AddField(9, FieldKind::Long).longValue = 1;
      Text(m, 10, 3, "RVG");
      Text(m, 11, 5, "WEST");
      Text(m, 12, 1, "0");
      Text(m, 13, 1, "0");
      m->AddField(15, FieldKind::Double);
    }
    Text(&e_, 5, 1, "1");
    e_.AddField(14, FieldKind::Long);
    e_.AddField(16, FieldKind::Long);
    e_.AddField(17, FieldKind::List);
    Text(&e_, 21, 13, "");
    Text(&e_, 18, 2, "0");
    e_.AddField(22, FieldKind::List);
    e_.AddField(19, FieldKind::Double);
    Text(&e_, 23, 30, "");
    e_.AddField(24, FieldKind::Long);
    Text(&e_, 20, 2, "");
    kvi::Journal::Instance().Clear();
  }

  static void Text(CKVI_Window* m, int feld, int laenge, const char* wert) {
    m->AddField(feld, FieldKind::Text, laenge);
    kvi::WriteText(m, 0, feld, wert);
  }
  static TListBox& Liste(CKVI_Window* m, int feld) {
    return *dynamic_cast<TListBox*>(m->Field(feld)->control.get());
  }
  // The sheet of K (or of G), with line `auswahl` selected.
  void Blatt(const Sheet& zeilen, int auswahl, CKVI_Window* m = nullptr) {
    fee_test::Fill(Liste(m ? m : &k_, 20), zeilen);
    Liste(m ? m : &k_, 20).SetSelIndex(auswahl);
  }
  void Codes(const std::vector<std::string>& zeilen) { fee_test::Fill(Liste(&e_, 17), zeilen); }
  // Mode 8 of kind `art`; `quelle`, `item18`, `item19`, `item20`: the field numbers of those
  // items ("" leaves the item out).
  int Eintragen(const char* art, const char* quelle = "17", const char* item18 = "18",
                const char* item19 = "", const char* item20 = "") {
    std::string args =
        std::string("8,") + art + ",20,3,4,5,6,7,8,9,10,11,12,13,14,15,16," + quelle + "," + item18;
    if (*item19) args += std::string(",") + item19;
    if (*item20) args += std::string(",") + item20;
    return KaViKorRVG(&e_, 0, args.c_str());
  }
  const Sheet& Zeilen(CKVI_Window* m = nullptr) { return Liste(m ? m : &k_, 20).Items(); }
  int Auswahl(CKVI_Window* m = nullptr) { return Liste(m ? m : &k_, 20).GetSelIndex(); }
  CKVI_Window* G() { return &g_; }
  CKVI_Window* K() { return &k_; }
  CKVI_Window* E() { return &e_; }

 private:
  kvi::testing::TestOffice office_;
  CKVI_Window g_;
  CKVI_Window k_;
  CKVI_Window e_;
};

// An instance with one value row and nothing behind the selected empty row: the entry is not
// recalculated, so the rows stand as the entry wrote them.
Sheet BlattMitWert(double wert = 5000, char version = '1', char art = 'V') {
  return Join(Kopf(version), Wert(wert, art), Leer());
}

// The sub-total, VAT at 19 % and the end sum of the instance "I. Instanz".
std::vector<Row> Summen(double zwischensumme, double mwst, bool gezogen = true) {
  std::vector<Row> rows = SubTotalAndVat(zwischensumme, "19,00", mwst, "EUR", gezogen);
  rows.back() = Vat("19,00", mwst, "EUR", " % Umsatzsteuer gem. Nr. 7008 VV");
  for (const Row& r : EndSumRows("Endsumme I. Instanz", zwischensumme + mwst, 'd', "EUR", gezogen))
    rows.push_back(r);
  return rows;
}

TEST(RvgGebuehrenEintragen, OneTypedCode) {
  struct Case {
    const char* name;
    Sheet vorher;
    int auswahl;
    const char* version;  // field 5
    const char* region;
    double prozent;
    Sheet nachher;
    int neueAuswahl;
  } cases[] = {
      {"3100 on 5000: 1,3 x 301", BlattMitWert(), 2, "1", "WEST", 0,
       Join(Kopf(), Wert(5000),
            Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3), Leer()),
       3},
      {"region OST with percentage 0 counts 90 %: 391,30 x 0,9 = 352,17", BlattMitWert(), 2, "1",
       "OST", 0,
       Join(Kopf(), Wert(5000),
            Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 352.17, "3100", 1.3), Leer()),
       3},
      {"region OST with 80 %: 391,30 x 0,8 = 313,04", BlattMitWert(), 2, "1", "OST", 80,
       Join(Kopf(), Wert(5000),
            Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 313.04, "3100", 1.3), Leer()),
       3},
      {"version 4 prices with the 2021 table: 1,3 x 614", BlattMitWert(10000, '4'), 2, "4", "WEST",
       0,
       Join(Kopf('4'), Wert(10000),
            Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 798.20, "3100", 1.3, '0', '4'),
            Leer()),
       3},
      // 5.000 EUR on the version of 2021 and on that of 01.06.2025: 1,3 x 334 = 434,20 and
      // 1,3 x 354,50 = 460,85.
      {"version 4 on 5000: 1,3 x 334", BlattMitWert(5000, '4'), 2, "4", "WEST", 0,
       Join(Kopf('4'), Wert(5000),
            Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 434.20, "3100", 1.3, '0', '4'),
            Leer()),
       3},
      {"version 5 prices with the 2025 table: 1,3 x 354,50", BlattMitWert(5000, '5'), 2, "5",
       "WEST", 0,
       Join(Kopf('5'), Wert(5000),
            Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 460.85, "3100", 1.3, '0', '5'),
            Leer()),
       3},
      // § 49 RVG of 01.06.2025 up to 4.000 EUR: the full fee of § 13 RVG of 2025, 1,3 x 295.
      {"legal aid on version 5 up to 4000: 1,3 x 295", BlattMitWert(4000, '5', 'W'), 2, "5", "WEST",
       0,
       Join(Kopf('5'), Wert(4000, 'W'),
            Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 383.50, "3100", 1.3, '0', '5', 'W'),
            Leer()),
       3},
      {"version 3 prices with the 2013 table: 1,3 x 456", BlattMitWert(8000, '3'), 2, "3", "WEST",
       0,
       Join(Kopf('3'), Wert(8000),
            Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 592.80, "3100", 1.3, '0', '3'),
            Leer()),
       3},
      {"legal aid (kind W of the value row): 1,3 x 219", BlattMitWert(5000, '1', 'W'), 2, "1",
       "WEST", 0,
       Join(Kopf(), Wert(5000, 'W'),
            Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 284.70, "3100", 1.3, '0', '1', 'W'),
            Leer()),
       3},
  };
  for (const Case& c : cases) {
    Eintrag e;
    e.Blatt(c.vorher, c.auswahl);
    kvi::WriteText(e.E(), 0, 5, c.version);
    kvi::WriteText(e.K(), 0, 11, c.region);
    kvi::WriteDouble(e.K(), 0, 15, c.prozent);
    kvi::WriteText(e.E(), 0, 21, "3100");
    EXPECT_EQ(0, e.Eintragen("M", "21")) << c.name;
    ExpectSheet(c.nachher, e.Zeilen(), c.name);
    EXPECT_EQ(c.neueAuswahl, e.Auswahl()) << c.name;
    EXPECT_EQ(1, kvi::ReadLong(e.E(), 0, 16)) << c.name;
    // Nothing behind the new rows to recompute; the flag says the sheet changed all the same.
    EXPECT_EQ(1, kvi::ReadLong(e.E(), 0, 14)) << c.name;
    EXPECT_EQ(20, kvi::ReadDouble(e.K(), 0, 6)) << c.name;
    EXPECT_EQ(20, kvi::ReadDouble(e.K(), 0, 7)) << c.name;
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << c.name;
  }
}

// § 49 RVG of 01.06.2025 above 4.000 EUR: the reduced table of that version is not held, so a
// legal-aid fee of version 5 on 5.000 EUR (one cent above the limit as well) is refused with the
// message that names the table; nothing is priced and the sheet stays as it was.
TEST(RvgGebuehrenEintragen, LegalAidOfVersion5AboveTheFullTableIsRefused) {
  for (double wert : {4000.01, 5000.0}) {
    Eintrag e;
    e.Blatt(BlattMitWert(wert, '5', 'W'), 2);
    const Sheet vorher = e.Zeilen();
    kvi::WriteText(e.E(), 0, 5, "5");
    kvi::WriteText(e.E(), 0, 21, "3100");
    EXPECT_EQ(-1000, e.Eintragen("M", "21")) << wert;
    ExpectSheet(vorher, e.Zeilen(), "refused");
    const std::vector<std::string> zeilen = kvi::Journal::Instance().Lines();
    ASSERT_EQ(zeilen.size(), 1u) << wert;
    EXPECT_NE(zeilen[0].find("Box [Fehler] Die Tabelle des § 49 RVG in der Fassung ab 01.06.2025 "
                             "ist für Gegenstandswerte über 4.000,00 EUR nicht hinterlegt"),
              std::string::npos)
        << zeilen[0];
    EXPECT_NE(zeilen[0].find("bitte die Gebühr von Hand eintragen. Es wurde nichts geändert."),
              std::string::npos)
        << zeilen[0];
    kvi::Journal::Instance().Clear();
  }
}

// § 13 II RVG: a fee is at least the minimum of its table's version whatever its catalogue line
// says (3309 and 3310 have no minimum there): 0,3 of 300 is 0,3 x 49 = 14,70 under the table of
// 2021 and 0,3 x 45 = 13,50 under that of 2013, each raised to 15,00; 0,3 x 25 = 7,50 under that
// of 2004, raised to 10,00. A higher minimum of the catalogue holds (3309 of version 1: 12,00).
TEST(RvgGebuehrenEintragen, TheMinimumOfTheVersionWhateverTheCatalogueSays) {
  const std::string katalog =
      "table GEBRVG\n"
      "D_KUERZ_RVG=3309 D_BEZEI1_RVG=\"0,3 Verfahrensgebühr Nr. 3309 VV, § 13 RVG\" "
      "D_QUOTE1_RVG=0.3 D_MINGEB_RVG=12\n"
      "D_KUERZ_RVG=3310 D_BEZEI1_RVG=\"0,3 Terminsgebühr Nr. 3310 VV, § 13 RVG\" "
      "D_QUOTE1_RVG=0.3\n";
  std::string weitere;
  for (const char* v : {"2", "3", "4", "5"})
    weitere += std::string("table GEBRVG") + v + "\nD_KUERZ_RVG" + v + "=3309 D_BEZEI1_RVG" + v +
               "=\"0,3 Verfahrensgebühr Nr. 3309 VV, § 13 RVG\" D_QUOTE1_RVG" + v +
               "=0.3\nD_KUERZ_RVG" + v + "=3310 D_BEZEI1_RVG" + v +
               "=\"0,3 Terminsgebühr Nr. 3310 VV, § 13 RVG\" D_QUOTE1_RVG" + v + "=0.3\n";
  struct Case {
    char version;
    double verfahren, termin;
  };
  // Under the table of 01.06.2025 0,3 x 51,50 = 15,45 lies above the minimum and stands.
  for (const Case& c : {Case{'5', 15.45, 15.45}, Case{'4', 15.00, 15.00}, Case{'3', 15.00, 15.00},
                        Case{'2', 10.00, 10.00}, Case{'1', 12.00, 10.00}}) {
    Eintrag e(katalog + weitere);
    e.Blatt(BlattMitWert(300, c.version), 2);
    kvi::WriteText(e.E(), 0, 5, std::string(1, c.version).c_str());
    e.Codes({"3309", "3310"});
    EXPECT_EQ(0, e.Eintragen("G")) << c.version;
    ExpectSheet(
        Join(Kopf(c.version), Wert(300),
             Fee("0,3 Verfahrensgebühr Nr. 3309 VV, § 13 RVG", c.verfahren, "3309", 0.3, '0',
                 c.version),
             Fee("0,3 Terminsgebühr Nr. 3310 VV, § 13 RVG", c.termin, "3310", 0.3, '0', c.version),
             Leer()),
        e.Zeilen(), std::string("version ") + c.version);
  }
}

// A version digit that is none of 1 to 5 (or none at all) is refused with a box: no fee is priced
// by another version's table, and the sheet stays as it was.
TEST(RvgGebuehrenEintragen, AnUnknownCatalogueVersionIsRefused) {
  // The field as typed, and as the box quotes it (an empty field reads as a blank).
  for (auto [version, gezeigt] : {std::pair{"7", "7"}, std::pair{"", " "}}) {
    Eintrag e;
    e.Blatt(BlattMitWert(), 2);
    const Sheet vorher = e.Zeilen();
    kvi::WriteText(e.E(), 0, 5, version);
    kvi::WriteText(e.K(), 0, 11, "WEST");
    kvi::WriteText(e.E(), 0, 21, "3100");
    EXPECT_EQ(-1000, e.Eintragen("M", "21")) << version;
    ExpectSheet(vorher, e.Zeilen(), version);
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Die Version \"" + std::string(gezeigt) +
                                       "\" des RVG-Gebührenverzeichnisses ist keine der "
                                       "Versionen 1 bis 5. Es wurde nichts geändert. -> OK"})
        << version;
    kvi::Journal::Instance().Clear();
  }
}

// The new position goes before the first row of the selected position (its row 1 is
// selected), and the instance is recalculated: 391,30 + 361,20 = 752,50; 19 % = 142,975.
TEST(RvgGebuehrenEintragen, BeforeTheFirstRowOfTheSelectedPositionAndRecalculated) {
  const Row termin1 = Text("1,2 Terminsgebühr Nr. 3104 VV,", "AGEBU", '0');
  const Row termin2 = Fee("§ 13 RVG", 361.20, "3104", 1.2, '1');
  Eintrag e;
  e.Blatt(Join(Kopf(), Wert(5000), termin1, termin2, Summen(361.20, 68.63)), 3);
  kvi::WriteText(e.E(), 0, 21, "3100");
  EXPECT_EQ(0, e.Eintragen("M", "21"));
  ExpectSheet(Join(Kopf(), Wert(5000),
                   Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3), termin1,
                   termin2, Summen(752.50, 142.98)),
              e.Zeilen(), "3100 before 3104");
  EXPECT_EQ(3, e.Auswahl()) << "the first row of the selected position";
  EXPECT_EQ(1, kvi::ReadLong(e.E(), 0, 14));
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

TEST(RvgGebuehrenEintragen, FeeNumberAlreadyInTheInstance) {
  const Row verfahren = Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3);
  const Row einigung = Fee("1,5 Einigungsgebühr Nr. 1000 VV, § 13 RVG", 451.50, "1000", 1.5);
  const Sheet vorher = Join(Kopf(), Wert(5000), verfahren, einigung, Leer());
  struct Case {
    const char* name;
    const char* art;
    std::vector<std::string> codes;
    Sheet neu;      // the rows entered before the empty row
    int meldungen;  // messages 21009
  } cases[] = {
      {"the same number", "G", {"3100"}, {}, 1},
      {"agrees in the first four characters", "G", {"3100B"}, {}, 1},
      {"the catalogue allows the number more than once", "G", {"1000"}, Join(einigung), 0},
      {"the refused code is skipped, the next is entered",
       "G",
       {"3100", "3104"},
       Join(Fee("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 361.20, "3104", 1.2)),
       1},
      {"twice in one call",
       "G",
       {"3104", "3104"},
       Join(Fee("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 361.20, "3104", 1.2)),
       1},
      {"subtracted fees are not tested",
       "J",
       {"3100"},
       Join(Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", -391.30, "3100", 1.3, '0', '1', 'V',
                "sGEBU")),
       0},
  };
  for (const Case& c : cases) {
    Eintrag e;
    e.Blatt(vorher, 4);
    e.Codes(c.codes);
    EXPECT_EQ(0, e.Eintragen(c.art)) << c.name;
    ExpectSheet(Join(Kopf(), Wert(5000), verfahren, einigung, c.neu, Leer()), e.Zeilen(), c.name);
    EXPECT_EQ(std::vector<int>(c.meldungen, 21009), kvi::Journal::Instance().MessageNumbers())
        << c.name;
    EXPECT_EQ(static_cast<int>(c.codes.size()), kvi::ReadLong(e.E(), 0, 16)) << c.name;
  }
}

// § 15 III RVG: a fee on the part value 3000 beside a paired fee on 5000 may not exceed, with
// it, 1,3 (the higher rate) x 412 (8000) = 535,60.
TEST(RvgGebuehrenEintragen, PartValueLimit) {
  struct Case {
    const char* name;
    Row stehend;  // the fee on 5000
    const char* code;
    Sheet neu;
  } cases[] = {
      {"3101: 0,8 x 189 = 151,20 with 391,30 is 542,50: 144,30; '§ 13 RVG' at column 0 of its "
       "own row is replaced",
       Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3), "3101",
       Join(Text("0,8 Verfahrensgebühr Nr. 3101 VV (Teil),", "AGEBU", '0'),
            Fee("§§ 13, 15 III RVG", 144.30, "3101", 0.8, '1')
                .At(99, '1')
                .At(126, '1')
                .Set(kvi::kSpalteDifferenzCode, "3101D"))},
      {"3104: 1,2 x 189 = 226,80 with 391,30 is 618,10: 144,30; '§ 13 RVG' at column 31 is "
       "replaced in place",
       Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3), "3104",
       Join(Fee("1,2 Terminsgebühr Nr. 3104 VV, §§ 13, 15 III RVG", 144.30, "3104", 1.2)
                .At(99, '1'))},
      {"3100: 1,3 x 189 = 245,70 with 361,20 is 606,90: 174,40; '§ 13 RVG' at column 34 moves "
       "to a row of its own",
       Fee("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 361.20, "3104", 1.2), "3100",
       Join(Text("1,3 Verfahrensgebühr Nr. 3100 VV,", "AGEBU", '0'),
            Fee("§§ 13, 15 III RVG", 174.40, "3100", 1.3, '1').At(99, '1'))},
      {"3100: 245,70 with 240,80 (0,8 x 301) is 486,50: not limited",
       Fee("0,8 Verfahrensgebühr Nr. 3101 VV (Teil), § 13 RVG", 240.80, "3101", 0.8), "3100",
       Join(Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 245.70, "3100", 1.3))},
      {"1000 forms no pair with 3100: 1,5 x 189 = 283,50",
       Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3), "1000",
       Join(Fee("1,5 Einigungsgebühr Nr. 1000 VV, § 13 RVG", 283.50, "1000", 1.5))},
  };
  for (const Case& c : cases) {
    Eintrag e;
    e.Blatt(Join(Kopf(), Wert(5000), c.stehend, Wert(3000), Leer()), 4);
    kvi::WriteText(e.E(), 0, 21, c.code);
    EXPECT_EQ(0, e.Eintragen("M", "21")) << c.name;
    ExpectSheet(Join(Kopf(), Wert(5000), c.stehend, Wert(3000), c.neu, Leer()), e.Zeilen(), c.name);
  }
}

// Nr. 1008 VV for three clients at 0,3 per further client.
TEST(RvgGebuehrenEintragen, IncreaseForSeveralClients) {
  struct Case {
    const char* name;
    const char* code;
    Sheet neu;
  } cases[] = {
      {"0,3 x 301 = 90,30 for each of two further clients", "3100",
       Join(Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3),
            Erhoehung("Erhöhung gem. Nr. 1008 VV, § 7 RVG", 180.60, '1', 2, 0.3, true))},
      {"1,3 x 301 = 391,30 held at the highest fee 300,00: the plain increase 0,3 x 300 x 2",
       "2300",
       Join(Fee("1,3 Geschäftsgebühr Nr. 2300 VV, § 13 RVG", 300, "2300", 1.3),
            Erhoehung("Erhöhung gem. Nr. 1008 VV, § 7 RVG", 180, '1', 2, 0.3, false))},
      {"no increase rate in the catalogue", "3104",
       Join(Fee("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 361.20, "3104", 1.2))},
  };
  for (const Case& c : cases) {
    Eintrag e;
    e.Blatt(BlattMitWert(), 2);
    kvi::WriteLong(e.K(), 0, 9, 3);
    kvi::WriteText(e.E(), 0, 21, c.code);
    EXPECT_EQ(0, e.Eintragen("M", "21")) << c.name;
    ExpectSheet(Join(Kopf(), Wert(5000), c.neu, Leer()), e.Zeilen(), c.name);
  }
}

// Nr. 1008 VV, note 3: the increases together are at most twice a fixed fee and at most 2,0 of
// the table fee on a fee of the value; the rows the entry builds and the recalculation after it
// agree. The fixed fee 2503 is 93,50 (its lowest and highest fee, rate 1,0; the table fee of
// 5000 is 301): 7 clients 6 x 28,05 = 168,30; 8 clients 7 x 28,05 = 196,35, held at 187,00. The
// fee of the value 3100, 1,3 x 301 = 391,30: 7 clients 6 x 90,30 = 541,80; 8 clients 7 x 90,30 =
// 632,10, held at 2,0 x 301 = 602,00. The flat rate is 20 % of the fees, at most 20,00; VAT 19 %.
TEST(RvgGebuehrenEintragen, TheIncreasesOfAFixedFeeAndOfAFeeOfTheValue) {
  const std::string festgebuehr =
      "table GEBRVG\n"
      "D_KUERZ_RVG=2503 D_BEZEI1_RVG=\"Geschäftsgebühr Nr. 2503 VV\" D_QUOTE1_RVG=1.0 "
      "D_EQUOT1_RVG=0.3 D_MINGEB_RVG=93.5 D_HOEGEB_RVG=93.5 D_AUSLA_RVG=20 D_HOBETR_RVG=20\n";
  struct Case {
    const char* code;
    int32_t auftraggeber;
    Row gebuehr;
    double erhoehung;
    bool rvgForm;  // the row of a fee of the value, which may cite § 15 III RVG
    double zwischensumme, mwst;
  } cases[] = {
      // 93,50 + 168,30 + 20,00 = 281,80; 19 % = 53,542
      {"2503", 7, Fee("Geschäftsgebühr Nr. 2503 VV", 93.50, "2503", 1.0), 168.30, false, 281.80,
       53.54},
      // 93,50 + 187,00 + 20,00 = 300,50; 19 % = 57,095; end sum 357,60
      {"2503", 8, Fee("Geschäftsgebühr Nr. 2503 VV", 93.50, "2503", 1.0), 187.00, false, 300.50,
       57.10},
      // 391,30 + 541,80 + 20,00 = 953,10; 19 % = 181,089
      {"3100", 7, Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3), 541.80,
       true, 953.10, 181.09},
      // 391,30 + 602,00 + 20,00 = 1013,30; 19 % = 192,527
      {"3100", 8, Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3), 602.00,
       true, 1013.30, 192.53},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.code) + ", " + std::to_string(c.auftraggeber);
    Eintrag e(festgebuehr);
    e.Blatt(Join(Kopf(), Wert(5000), FlatRate(0), Summen(0, 0)), 2);
    kvi::WriteLong(e.K(), 0, 9, c.auftraggeber);
    kvi::WriteText(e.E(), 0, 21, c.code);
    EXPECT_EQ(0, e.Eintragen("M", "21")) << name;
    ExpectSheet(Join(Kopf(), Wert(5000), c.gebuehr,
                     Erhoehung("Erhöhung gem. Nr. 1008 VV, § 7 RVG", c.erhoehung, '1',
                               c.auftraggeber - 1, 0.3, c.rvgForm),
                     FlatRate(20), Summen(c.zwischensumme, c.mwst)),
                e.Zeilen(), name);
  }
}

// An earlier instance holds the business fee 2300, marked as credited against a later fee with
// the deduction entry 2300A; the list of 3100 names 2300.
const Row kGeschaeft = Fee("1,3 Geschäftsgebühr Nr. 2300 VV, § 13 RVG", 391.30, "2300", 1.3)
                           .At(98, '1')
                           .Set(kvi::kSpalteAnrechnungCode, "2300A");

Sheet AussergerichtlichUndInstanz() {
  return Join(Kopf('1', "Außergerichtlich"), Wert(5000), kGeschaeft,
              Row("eNDSU", 0, "BETRAG", "EUR", 0, "Endsumme"), Kopf(), Wert(5000), Leer());
}

// The deduction of 2300A on `wert`: 0,65 x the table fee, as a subtracted position.
Sheet GeschaeftsAbzug(const char* wertText, double betrag, double wert) {
  return Join(Text("abzgl. 0,65 Geschäftsgebühr, Vorbem. 3 IV VV", "SGEBU", '1', ' '),
              Row("sGEBU", betrag, "BETRAG", "EUR", 0, wertText)
                  .At(80, '2')
                  .Set(kvi::kSpalteRvgCode, "2300A")
                  .Number(kvi::kSpalteRvgFaktor, 0.65, 3)
                  .At(95, '1')
                  .At(104, 'V')
                  .Number(kvi::kSpalteEigenerWert, wert)
                  .At(100, '1')
                  .At(133, '1'));
}

TEST(RvgGebuehrenEintragen, CreditedFees) {
  const Row verfahren = Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3);
  const Sheet abzug5000 = GeschaeftsAbzug("(Wert: 5.000,00 EUR)", -195.65, 5000);
  struct Case {
    const char* name;
    const char* art;
    const char* code;     // typed (M) or the line of the list
    const char* setting;  // field 18 (M, G), or 24 (U)
    const char* item19;   // "" none, "19" value 4000, "24" setting
    const char* item20;
    Sheet neu;
  } cases[] = {
      // 1,3 x 301 = 391,30, held at the highest fee 300,00.
      {"setting 1 marks a creditable fee", "M", "2300", "1", "", "",
       Join(Fee("1,3 Geschäftsgebühr Nr. 2300 VV, § 13 RVG", 300, "2300", 1.3)
                .At(98, '1')
                .Set(kvi::kSpalteAnrechnungCode, "2300A"))},
      {"setting 0 does not", "M", "2300", "0", "", "",
       Join(Fee("1,3 Geschäftsgebühr Nr. 2300 VV, § 13 RVG", 300, "2300", 1.3))},
      {"kind G, marker '1' and setting 2: the credited fee of the earlier instance is deducted",
       "G", "3100  1", "2", "", "", Join(Row(verfahren).At(133, '1'), abzug5000)},
      {"kind M, marker '1' and setting 2: the same", "M", "3100  1", "2", "", "",
       Join(Row(verfahren).At(133, '1'), abzug5000)},
      {"a deduction code: the fee the catalogue credits against it, on the value of item 19: "
       "0,65 x 245",
       "M", "3100  2300", "0", "19", "20",
       Join(Row(verfahren).At(133, '1'), GeschaeftsAbzug("(Wert: 4.000,00 EUR)", -159.25, 4000))},
      {"a deduction code of kind G, cut at 13 characters", "G", "3100  2300   999", "1", "", "",
       Join(Row(verfahren).At(133, '1'), abzug5000)},
      {"kind U: the byte value 1 behind the code, setting 2 in item 19", "U",
       "                     10 3100  \x01", "2", "24", "",
       Join(Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3, '0', '1', 'V',
                "aSGEB")
                .At(133, '1'),
            abzug5000)},
  };
  for (const Case& c : cases) {
    Eintrag e;
    e.Blatt(AussergerichtlichUndInstanz(), 6);
    kvi::WriteText(e.E(), 0, 18, c.setting);
    kvi::WriteLong(e.E(), 0, 24, std::atoi(c.setting));
    kvi::WriteDouble(e.E(), 0, 19, 4000);
    kvi::WriteText(e.E(), 0, 20, "1");
    e.Codes({c.code});
    kvi::WriteText(e.E(), 0, 21, c.code);
    const bool getippt = std::string(c.art) == "M";
    EXPECT_EQ(0, e.Eintragen(c.art, getippt ? "21" : "17", "18", c.item19, c.item20)) << c.name;
    ExpectSheet(
        Join(Kopf('1', "Außergerichtlich"), Wert(5000), kGeschaeft,
             Row("eNDSU", 0, "BETRAG", "EUR", 0, "Endsumme"), Kopf(), Wert(5000), c.neu, Leer()),
        e.Zeilen(), c.name);
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << c.name;
  }
}

// A line of a code list with a value or amount at 1-15 and the code at `spalte`, and further
// texts at their columns.
std::string CodeZeile(double wert, int spalte, const char* code,
                      std::initializer_list<std::pair<int, std::string>> weitere = {}) {
  std::string zeile = kvi::testing::Linie({{1, kvi::ZahlFuerSpalte(wert, 15, 2)}, {spalte, code}},
                                          spalte + std::string(code).size());
  for (const auto& [s, text] : weitere) {
    if (zeile.size() < s + text.size()) zeile.resize(s + text.size(), ' ');
    zeile.replace(s, text.size(), text);
  }
  return zeile;
}

TEST(RvgGebuehrenEintragen, CollectiveValueAndPartValueCodes) {
  const Row verfahren = Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3);
  const Row termin = Fee("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 361.20, "3104", 1.2);
  {
    // S31 of version 2 stands for 3100 and 3104.
    Eintrag e;
    e.Blatt(BlattMitWert(5000, '2'), 2);
    kvi::WriteText(e.E(), 0, 5, "2");
    e.Codes({"S31"});
    EXPECT_EQ(0, e.Eintragen("S", "17", "22"));
    ExpectSheet(
        Join(Kopf('2'), Wert(5000), Row(verfahren).At(95, '2'), Row(termin).At(95, '2'), Leer()),
        e.Zeilen(), "kind S");
    EXPECT_EQ((std::vector<std::string>{"3100  ", "3104  "}), e.Liste(e.E(), 22).Items());
    EXPECT_EQ(2, kvi::ReadLong(e.E(), 0, 16));
  }
  {
    // A value line: the value row with the first character of item 19 at column 86, then
    // 1,2 x 412 = 494,40.
    Eintrag e;
    e.Blatt(BlattMitWert(), 2);
    kvi::WriteText(e.E(), 0, 23, "Streitwert");
    e.Codes({CodeZeile(8000, 16, "3104")});
    EXPECT_EQ(0, e.Eintragen("H", "17", "18", "23"));
    ExpectSheet(Join(Kopf(), Wert(5000), Wert(8000).At(86, 'S'),
                     Fee("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 494.40, "3104", 1.2), Leer()),
                e.Zeilen(), "kind H");
  }
  {
    // A part-value line without the flag "V": the sheet and the settings lie in the parent's
    // parent. 1,2 x 189 = 226,80; column 99 takes the character at 26 of the line.
    Eintrag e;
    e.Blatt(BlattMitWert(), 2, e.G());
    e.Blatt(BlattMitWert(), 2);
    kvi::WriteLong(e.G(), 0, 9, 1);
    e.Codes({CodeZeile(3000, 24, "3104")});
    EXPECT_EQ(0, e.Eintragen("P"));
    ExpectSheet(
        Join(Kopf(), Wert(5000), Wert(3000),
             Fee("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 226.80, "3104", 1.2).At(99, '0'),
             Leer()),
        e.Zeilen(e.G()), "kind P");
    ExpectSheet(BlattMitWert(), e.Zeilen(), "the parent's sheet stays");
  }
}

// Flag "V": the instance is rebuilt before the entry.
TEST(RvgGebuehrenEintragen, RebuildOfTheInstance) {
  const Row verfahren = Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3);
  const Row erhoehung = Erhoehung("Erhöhung gem. Nr. 1008 VV, § 7 RVG", 180.60, '1', 2, 0.3, true);
  // An individual position: its first row carries the amount of a value row at 105.
  const Row individuell1 =
      Text("Besprechung", "AINDI", '0').Number(kvi::kSpalteIndividuellWert, 2500);
  const Row individuell2 = Row("aINDI", 100, "BETRAG", "EUR", 0, "mit dem Gegner").At(80, '1');
  const Row pauschale = Row("aPAUS", 20, "BETRAG", "EUR", 0, "Pauschale")
                            .Set(kvi::kSpalteRvgCode, "7002")
                            .At(95, '1');
  {
    // Kind H: fees, increases and value rows go; the individual position keeps a value row,
    // the last value row removed with its amount. 1,2 x 338 (6000) = 405,60.
    Eintrag e;
    e.Blatt(Join(Kopf(), Wert(5000).At(86, 'A'), verfahren, erhoehung, individuell1, individuell2,
                 Leer()),
            6);
    Eintrag::Text(e.E(), 18, 2, "V");
    kvi::WriteText(e.E(), 0, 23, "X");
    e.Codes({CodeZeile(6000, 16, "3104")});
    EXPECT_EQ(0, e.Eintragen("H", "17", "18", "23"));
    ExpectSheet(Join(Kopf(), Wert(6000).At(86, 'X'),
                     Fee("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 405.60, "3104", 1.2),
                     Wert(2500).At(86, 'A'), individuell1, individuell2, Leer()),
                e.Zeilen(), "kind H");
    EXPECT_EQ(1, kvi::ReadLong(e.E(), 0, 14));
  }
  {
    // Kind P: the new rows go behind the flat fee; the individual position gets a new value
    // row. 0,8 x 189 = 151,20 over the two description rows of 3101.
    Eintrag e;
    e.Blatt(Join(Kopf(), Wert(5000), pauschale, verfahren, individuell1, individuell2, Leer()), 6);
    Eintrag::Text(e.E(), 18, 2, "V");
    e.Codes({CodeZeile(3000, 24, "3101")});
    EXPECT_EQ(0, e.Eintragen("P"));
    ExpectSheet(Join(Kopf(), pauschale, Wert(3000),
                     Text("0,8 Verfahrensgebühr Nr. 3101 VV (Teil),", "AGEBU", '0'),
                     Fee("§ 13 RVG", 151.20, "3101", 0.8, '1')
                         .At(99, '0')
                         .At(126, '1')
                         .Set(kvi::kSpalteDifferenzCode, "3101D"),
                     Wert(2500), individuell1, individuell2, Leer()),
                e.Zeilen(), "kind P");
  }
  {
    // Kind B: the flat fees up to the VAT row go; the new ones follow the instance header.
    // 391,30 + 15,00 = 406,30; 19 % = 77,197.
    Eintrag e;
    const Row alt1 = Text("Pauschale alt", "APAUS", '0');
    const Row alt2 = Row(pauschale).At(80, '1').Set({50, 12}, kvi::ZahlFuerSpalte(30, 12, 2));
    e.Blatt(Join(Kopf(), Wert(5000), alt1, alt2, verfahren, Summen(421.30, 80.05)), 4);
    Eintrag::Text(e.E(), 18, 2, "V");
    e.Codes({CodeZeile(15, 16, "7002")});
    EXPECT_EQ(0, e.Eintragen("B"));
    ExpectSheet(Join(Kopf(), Text("Pauschale für Post und Telekommunikation", "APAUS", '0'),
                     Row("aPAUS", 15, "BETRAG", "EUR", 0, "Nr. 7002 VV")
                         .At(80, '1')
                         .Set(kvi::kSpalteRvgCode, "7002")
                         .At(95, '1'),
                     Wert(5000), verfahren, Summen(406.30, 77.20)),
                e.Zeilen(), "kind B");
    EXPECT_EQ(15, kvi::ReadDouble(e.K(), 0, 6));
    EXPECT_EQ(10, kvi::ReadDouble(e.K(), 0, 7));
  }
}

// Kind U: the compact rows of a saved fee list, by the flags at 21 (fee with its value row),
// 22 (flat amount) and 23 (hours); the number at 33-47 goes to column 105.
TEST(RvgGebuehrenEintragen, SavedFeeList) {
  Eintrag e;
  e.Blatt(Join(Kopf(), Leer()), 1);
  e.Codes({CodeZeile(5000, 24, "3100", {{21, "10"}, {33, "11"}}),
           CodeZeile(0, 24, "3104", {{21, "10"}, {33, "12"}}),
           CodeZeile(20, 24, "7002", {{21, "01"}, {33, "13"}}),
           CodeZeile(0, 24, "TXT1", {{21, "00"}, {33, "14"}}),
           CodeZeile(40, 24, "2,5", {{21, "001"}, {33, "Beratung"}})});
  EXPECT_EQ(0, e.Eintragen("U", "17", "18", "24"));
  auto nummer = [](Row row, const char* n) {
    return row.Set(kvi::kSpalteListenNummer, std::string(14 - std::strlen(n), ' ') + n);
  };
  ExpectSheet(
      Join(Kopf(), Wert(5000),
           nummer(Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3, '0', '1',
                      'V', "aSGEB"),
                  "11"),
           nummer(Fee("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 361.20, "3104", 1.2, '0', '1', 'V',
                      "aSGEB"),
                  "12"),
           Text("Pauschale für Post und Telekommunikation", "ASPAU", '0'),
           nummer(Row("aSPAU", 20, "BETRAG", "EUR", 0, "Nr. 7002 VV")
                      .At(80, '1')
                      .Set(kvi::kSpalteRvgCode, "7002")
                      .At(95, '1'),
                  "13"),
           Text("Fahrt zum Termin laut Beleg", "ASZEI", '0').Set(kvi::kSpalteRvgCode, "TXT1"),
           // A fee by hours is written from the saved row alone: 2,5 hours at twice 40,00.
           Text("Beratung", "ASZEI", '0'),
           nummer(Row("aSZEI", 200, "BETRAG", "EUR", 0, "(2,5 Stunden à 80,00 EUR)")
                      .At(80, '1')
                      .At(95, '1'),
                  "Beratung"),
           Leer()),
      e.Zeilen(), "kind U");
  EXPECT_EQ("Z", kvi::ReadText(e.E(), 0, 18, 3));
  EXPECT_EQ(5, kvi::ReadLong(e.E(), 0, 16));
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

// A call whose every code stands in the instance already changes no row: kind U reports no row
// type, where the call before had written its own; the flag that the sheet changed while the
// mask was open is not taken back.
TEST(RvgGebuehrenEintragen, NothingEnteredReportsNoRowType) {
  const Row verfahren = Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3);
  for (const char* art : {"G", "U"}) {
    Eintrag e;
    e.Blatt(Join(Kopf(), Wert(5000), verfahren, Leer()), 3);
    e.Codes({std::string(art) == "U" ? CodeZeile(0, 24, "3100", {{21, "10"}}) : "3100"});
    const bool u = std::string(art) == "U";
    kvi::WriteLong(e.E(), 0, 14, 1);
    if (u) kvi::WriteText(e.E(), 0, 18, "B");
    EXPECT_EQ(0, u ? e.Eintragen(art, "17", "18", "24") : e.Eintragen(art)) << art;
    EXPECT_EQ(std::vector<int>{21009}, kvi::Journal::Instance().MessageNumbers()) << art;
    EXPECT_EQ(1, kvi::ReadLong(e.E(), 0, 14)) << art;
    if (u) {
      EXPECT_EQ("", kvi::ReadText(e.E(), 0, 18, 3));
    }
  }
}

// A finished instance whose selected line stands on or behind the VAT line, on the end sum or
// behind it, or no line selected: the fee goes before the flat rate, where the flat rate and the
// VAT count it, as when the flat rate is selected (391,30 + 20,00 = 411,30; 19 % = 78,147). It
// once stood behind the VAT (no VAT on it) or behind the end sum (counted by no sum).
TEST(RvgGebuehrenEintragen, BehindTheVatOrTheEndSumTheFeeGoesBeforeTheFlatRate) {
  const Sheet fertig = Join(Kopf(), Wert(5000), FlatRate(0), Summen(0, 0));
  const Sheet erwartet = Join(
      Kopf(), Wert(5000), Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3),
      FlatRate(20), Summen(411.30, 78.15));
  for (int auswahl : {2, 5, 7, 8, -1}) {
    Eintrag e;
    e.Blatt(fertig, auswahl);
    kvi::WriteText(e.E(), 0, 21, "3100");
    EXPECT_EQ(0, e.Eintragen("M", "21")) << auswahl;
    ExpectSheet(erwartet, e.Zeilen(), "selected " + std::to_string(auswahl));
    EXPECT_EQ(1, kvi::ReadLong(e.E(), 0, 14)) << auswahl;
  }
}

TEST(RvgGebuehrenEintragen, StopsAndRefusals) {
  {
    // A code missing from the catalogue of version 2 stops the call after the rows of 3100,
    // which are recalculated: 391,30; 19 % = 74,347.
    Eintrag e;
    e.Blatt(Join(Kopf('2'), Wert(5000), Leer(), Summen(0, 0)), 2);
    kvi::WriteText(e.E(), 0, 5, "2");
    e.Codes({"3100", "9999", "3104"});
    EXPECT_EQ(-1000, e.Eintragen("G"));
    ExpectSheet(
        Join(Kopf('2'), Wert(5000),
             Fee("1,3 Verfahrensgebühr Nr. 3100 VV, § 13 RVG", 391.30, "3100", 1.3, '0', '2'),
             Leer(), Summen(391.30, 74.35)),
        e.Zeilen(), "missing code");
    ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
    EXPECT_EQ(14237, kvi::Journal::Instance().Entries()[0].number);
    EXPECT_EQ("Datensatz nicht gefunden: Datensatz GEBRVG2SA, Gebührennummer 9999",
              kvi::Journal::Instance().Entries()[0].text);
    EXPECT_EQ(1, kvi::ReadLong(e.E(), 0, 14));
    EXPECT_EQ(0, kvi::ReadLong(e.E(), 0, 16));
  }
  struct Case {
    const char* name;
    Sheet blatt;
    int auswahl;
    const char* art;
    std::vector<std::string> codes;
    int ergebnis;
    std::vector<int> meldungen;
  } cases[] = {
      {"no value row in the instance", Join(Kopf(), Leer()), 1, "G", {"3100"}, -1000, {21001}},
      {"a value row of a BRAGO kind: the RVG rate has no denominator",
       BlattMitWert(5000, '1', 'E'),
       2,
       "G",
       {"3100"},
       -1000,
       {21002}},
      {"a missing code of a value line leaves no value row",
       BlattMitWert(),
       2,
       "H",
       {CodeZeile(8000, 16, "9999")},
       -1000,
       {14237}},
      {"a missing collective code", BlattMitWert(), 2, "S", {"S99"}, -1000, {14237}},
      // A sheet still being built without a selected line gives the rows no place: refused with
      // a box (the call once did nothing without a word).
      {"no selected line", BlattMitWert(), -1, "G", {"3100"}, -1000, {}},
      // A value row with a negative value is named as such (a box), not as missing.
      {"a negative value row", Join(Kopf(), Wert(-5000), Leer()), 2, "G", {"3100"}, -1000, {}},
      {"a code line with a negative value",
       BlattMitWert(),
       2,
       "H",
       {CodeZeile(-8000, 16, "3100")},
       -1000,
       {}},
      // A damaged catalogue record (a rate of -5) after a code taken: refused, and the rows of
      // 3100 go again, so that the box's "Es wurde nichts geändert." is true.
      {"a damaged catalogue record after a code",
       BlattMitWert(),
       2,
       "G",
       {"3100", "3199"},
       -1000,
       {}},
      // A flat amount that the 12 characters of the amount column can not hold.
      {"a flat amount too wide for its column",
       BlattMitWert(),
       2,
       "B",
       {CodeZeile(1'000'000'000, 16, "7002")},
       -1000,
       {}},
  };
  for (const Case& c : cases) {
    Eintrag e;
    e.Blatt(c.blatt, c.auswahl);
    e.Codes(c.codes);
    EXPECT_EQ(c.ergebnis, e.Eintragen(c.art, "17", std::string(c.art) == "S" ? "22" : "18"))
        << c.name;
    ExpectSheet(c.blatt, e.Zeilen(), c.name);
    EXPECT_EQ(c.meldungen, kvi::Journal::Instance().MessageNumbers()) << c.name;
  }
  // A sheet or a code list the masks lack is refused naming the item (without the code list it
  // answered as done, and the number of codes of the call before stood as this call's).
  Eintrag e;
  e.Blatt(BlattMitWert(), 2);
  kvi::WriteLong(e.E(), 0, 16, 3);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(-1000, KaViKorRVG(e.E(), 0, "8,G,99,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18"));
  EXPECT_EQ(-1000, KaViKorRVG(e.E(), 0, "8,G,20,3,4,5,6,7,8,9,10,11,12,13,14,15,16,99,18"));
  EXPECT_EQ(-1000, KaViKorRVG(e.E(), 0, "8"));
  ExpectSheet(BlattMitWert(), e.Zeilen(), "missing fields");
  EXPECT_EQ(3, kvi::ReadLong(e.E(), 0, 16));
  const std::vector<std::string>& zeilen = kvi::Journal::Instance().Lines();
  ASSERT_EQ(3u, zeilen.size());
  EXPECT_NE(std::string::npos, zeilen[0].find("Posten 2 des Aufrufs nennt keine Liste"));
  EXPECT_NE(std::string::npos, zeilen[1].find("Posten 17 des Aufrufs nennt keine Liste"));
  EXPECT_NE(std::string::npos, zeilen[2].find("Posten 2 des Aufrufs nennt keine Liste"));
}

TEST(AnrechnungsMarkeSetzen, LastCodeOfTheList) {
  struct Case {
    const char* name;
    std::vector<std::string> vorher;
    const char* args;
    std::vector<std::string> nachher;
  } cases[] = {
      {"flag 0: the character '1'", {"3100", "3104"}, "5,17,0,21", {"3100", "3104  1"}},
      {"flag set: the code of the fee to be deducted", {"3100"}, "5,17,1,21", {"3100  2300"}},
      {"a marker there before is replaced", {"3104  9999"}, "5,17,0,21", {"3104  1"}},
      {"an empty list stays", {}, "5,17,0,21", {}},
  };
  for (const Case& c : cases) {
    Eintrag e;
    e.Codes(c.vorher);
    kvi::WriteText(e.E(), 0, 21, "2300");
    EXPECT_EQ(0, KaViKorRVG(e.E(), 0, c.args)) << c.name;
    EXPECT_EQ(c.nachher, e.Liste(e.E(), 17).Items()) << c.name;
  }
}

}  // namespace
