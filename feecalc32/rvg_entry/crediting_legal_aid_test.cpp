// Crediting look-ups, the difference fee of a value, the legal-aid sheet at the regular fees and
// the maximum crediting amounts (KaViKorRVG modes 18, 22, 33, 34). Fees of § 13 RVG (2004) and
// § 49 RVG worked out by hand: 5000 -> 301 and 219.
#include "feecalc32/rvg_entry/crediting_legal_aid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/rvg_masks_testing.h"

using namespace rvg_test;
using kvi::testing::ExpectSheet;

namespace {

Row Gebuehr(const char* text, double betrag, const char* code, double faktor, char art = 'V',
            char nummer = '0') {
  return BetragZeile(text, "aGEBU", betrag, nummer)
      .Set(kvi::kSpalteRvgCode, code)
      .Number(kvi::kSpalteRvgFaktor, faktor, 3)
      .At(95, '1')
      .At(104, art);
}
Row Abzug(double betrag) {
  return BetragZeile("abzüglich PKH-Vergütung", "sZAHL", betrag, '0');
}

// The catalogue that the recalculation prices the fee rows with.
const char* kKatalog =
    "table GEBRVG\n"
    "D_KUERZ_RVG=3100 D_BEZEI1_RVG=\"1,3 Verfahrensgebühr\" D_QUOTE1_RVG=1.3\n"
    "D_KUERZ_RVG=3104 D_BEZEI1_RVG=\"1,2 Terminsgebühr\" D_QUOTE1_RVG=1.2\n";

// The sheet of the legal-aid change: E holds it in field 1 and the settings in 2 to 10.
struct Pkh : Masken {
  Pkh(const Sheet& blatt, const char* recht = "RVG") : Masken(kKatalog) {
    Zeilen(E(), 1, blatt, 0);
    Einstellungen{2, 3, 4, 5, 6, 7, 8, 9, 10}.Setzen(E(), recht);
  }
  int Aendern() { return Rvg("18,1,2,3,4,5,6,7,8,9,10"); }
  Sheet Blatt() { return Liste(E(), 1).Items(); }
};

// Two instances of legal-aid fees: 1,3 x 219 = 284,70 + 19 % 54,09 = 338,79 and 1,2 x 219 =
// 262,80 + 49,93 = 312,73. At the regular fees 1,3 x 301 = 391,30 + 74,35 = 465,65 and 1,2 x 301
// = 361,20 + 68,63 = 429,83, each less the legal-aid payment: 126,86 and 117,10.
TEST(PkhInRegelgebuehrenRvg, TwoInstancesAtTheRegularFees) {
  const Row text = TextZeile("Verfahrensgebühr Nr. 3100 VV, § 49 RVG", "AGEBU", '0');
  Pkh p(Join(Kopf(), Wert(5000, 'W'), text,
             Gebuehr("1,3 Verfahrensgebühr, § 49 RVG", 284.70, "3100", 1.3, 'W', '1'),
             Summen(284.70, 54.09), Kopf('1', "II. Instanz"), Wert(5000, 'W'),
             Gebuehr("1,2 Terminsgebühr Nr. 3104 VV, § 49 RVG", 262.80, "3104", 1.2, 'W'),
             Summen(262.80, 49.93, true, "II. Instanz")));
  EXPECT_EQ(0, p.Aendern());
  std::vector<Row> erste = Summen(391.30, 74.35);
  erste.insert(erste.begin() + 3, Abzug(-338.79));
  erste[4 + 1] = sheet_test::EndSum("Endsumme I. Instanz", 126.86);
  std::vector<Row> zweite = Summen(361.20, 68.63, true, "II. Instanz");
  zweite.insert(zweite.begin() + 3, Abzug(-312.73));
  zweite[4 + 1] = sheet_test::EndSum("Endsumme II. Instanz", 117.10);
  // The position's text row cites the regular table as its fee row does (it kept "§ 49 RVG").
  ExpectSheet(
      Join(Kopf(), Wert(5000), TextZeile("Verfahrensgebühr Nr. 3100 VV, § 13 RVG", "AGEBU", '0'),
           Gebuehr("1,3 Verfahrensgebühr, § 13 RVG", 391.30, "3100", 1.3, 'V', '1'), erste,
           Kopf('1', "II. Instanz"), Wert(5000),
           Gebuehr("1,2 Terminsgebühr Nr. 3104 VV, § 13 RVG", 361.20, "3104", 1.2), zweite),
      p.Blatt(), "two instances");
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

// A fee law other than RVG and PVG gives its kind by the common rule (PKR: R), where the value
// rows would otherwise be left without one.
TEST(PkhInRegelgebuehrenRvg, FeeKindOfAnotherFeeLaw) {
  const Row text = TextZeile("Verfahrensgebühr, § 49 RVG", "AGEBU", '0');
  const Row position = BetragZeile("Auslagen", "aINDI", 100.00, '0');
  Pkh p(Join(Kopf(), Wert(5000, 'W'), text, position, Summen(100.00, 19.00)), "PKR");
  EXPECT_EQ(0, p.Aendern());
  std::vector<Row> summen = Summen(100.00, 19.00);
  summen.insert(summen.begin() + 3, Abzug(-119.00));
  summen[5] = sheet_test::EndSum("Endsumme I. Instanz", 0);
  ExpectSheet(Join(Kopf(), Wert(5000, 'R'), TextZeile("Verfahrensgebühr, § 13 RVG", "AGEBU", '0'),
                   position, summen),
              p.Blatt(), "PKR");
}

// The legal-aid payment is deducted once: a second call, and a sheet that never cited § 49 RVG,
// leave the sheet as it is with a box.
TEST(PkhInRegelgebuehrenRvg, NotASecondTimeAndNotWithoutLegalAid) {
  const std::string box =
      "Box [Systemmeldung] Eine Instanz enthält bereits die Zeile \"abzüglich PKH-Vergütung\" "
      "oder keine PKH-Gebühr; sie wird nicht noch einmal umgerechnet und bleibt, wie sie ist. -> "
      "OK";
  {
    Pkh p(Join(Kopf(), Wert(5000, 'W'),
               Gebuehr("1,3 Verfahrensgebühr, § 49 RVG", 284.70, "3100", 1.3, 'W'),
               Summen(284.70, 54.09)));
    ASSERT_EQ(0, p.Aendern());
    const Sheet einmal = p.Blatt();
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, p.Aendern());
    EXPECT_EQ(einmal, p.Blatt());
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{box});
  }
  const Sheet regel =
      Join(Kopf(), Wert(5000), Gebuehr("1,3 Verfahrensgebühr, § 13 RVG", 391.30, "3100", 1.3),
           Summen(391.30, 74.35));
  Pkh p(regel);
  EXPECT_EQ(0, p.Aendern());
  EXPECT_EQ(regel, p.Blatt());
  EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{box});
}

// Mode 22: the values of the instance are 4000 (nearest) and 10000.
TEST(DifferenzGebuehrSuchen, FirstSmallerValueAndTheDifferenceFeeBehindIt) {
  const Row ohne = Gebuehr("1,3 Verfahrensgebühr", 725.40, "3100", 1.3);
  const Row mit = Gebuehr("0,8 Verfahrensgebühr", 196.00, "3101", 0.8)
                      .At(126, '1')
                      .Set(kvi::kSpalteDifferenzCode, "3101D");
  struct Case {
    const char* name;
    Sheet blatt;
    double wert;
    const char* code;  // "" nothing written
    double rest;
  } cases[] = {
      {"6000: 4000 is smaller, 2000 remain",
       Join(Kopf(), Wert(10000), ohne, Wert(4000), mit, Leer()), 6000, "3101D", 2000},
      {"12000: the nearest value 4000 decides",
       Join(Kopf(), Wert(10000), ohne, Wert(4000), mit, Leer()), 12000, "3101D", 8000},
      {"3000: smaller than every value", Join(Kopf(), Wert(10000), ohne, Wert(4000), mit, Leer()),
       3000, "", 0},
      {"the marked fee stands above the value row",
       Join(Kopf(), Wert(10000), mit, Wert(4000), ohne, Leer()), 6000, "", 0},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.K(), 20, c.blatt, static_cast<int>(c.blatt.size()) - 1);
    m.Zahl(m.E(), 2, c.wert);
    m.Text(m.E(), 3, "", 6);
    m.Zahl(m.E(), 4, 0);
    EXPECT_EQ(0, m.Rvg("22,20,2,3,4")) << c.name;
    EXPECT_EQ(c.code, m.Text(m.E(), 3)) << c.name;
    EXPECT_EQ(c.rest, m.Zahl(m.E(), 4)) << c.name;
  }
}

const char* kAnrechnung =
    "table GEBRVG\n"
    "D_KUERZ_RVG=2300A D_BEZEI1_RVG=\"abzgl. 0,65 Geschäftsgebühr\" D_BEZEI2_RVG=\"Nr. 2300 VV\" "
    "D_BEZEI3_RVG=\"Vorbem. 3 IV VV\" D_QUOTE1_RVG=0.65\n"
    "table AGEBRVG\n"
    "D_AKUERZ_RVG=3100 D_KUZA1_RVG=2400 D_KUZA2_RVG=2300\n";

// Mode 33: the business fee 2300 of the first instance is credited against 3100 of the second.
TEST(AnrechnungSuchen, EarlierInstancesOnly) {
  const Row geschaeft = Gebuehr("1,3 Geschäftsgebühr", 391.30, "2300", 1.3)
                            .At(98, '1')
                            .Set(kvi::kSpalteAnrechnungCode, "2300A");
  const Row beratung = Gebuehr("Beratungsgebühr", 250.00, "2400", 1.0).At(98, '1');
  const Row unbekannt = Gebuehr("Beratungsgebühr", 250.00, "2400", 1.0)
                            .At(98, '1')
                            .Set(kvi::kSpalteAnrechnungCode, "2400A");
  const Sheet zweite = Join(Kopf('1', "II. Instanz"), Wert(5000), Leer());
  struct Case {
    const char* name;
    Sheet blatt;
    const char* code;
    bool gefunden;
  } cases[] = {
      {"found in the first instance", Join(Kopf(), Wert(5000), geschaeft, Leer(), zweite), "3100",
       true},
      {"a fee whose code list lacks 2300", Join(Kopf(), Wert(5000), geschaeft, Leer(), zweite),
       "3104", false},
      {"the selection in the first instance", Join(Kopf(), Wert(5000), geschaeft, Leer()), "3100",
       false},
      {"the nearest listed row decides: no code to credit against",
       Join(Kopf(), Wert(5000), geschaeft, beratung, Leer(), zweite), "3100", false},
      {"the nearest listed row decides: its code is not in the catalogue",
       Join(Kopf(), Wert(5000), geschaeft, unbekannt, Leer(), zweite), "3100", false},
      {"a row not marked creditable is passed over",
       Join(Kopf(), Wert(5000), geschaeft, Gebuehr("Beratungsgebühr", 250.00, "2400", 1.0), Leer(),
            zweite),
       "3100", true},
  };
  for (const Case& c : cases) {
    Masken m(kAnrechnung);
    m.Zeilen(m.K(), 20, c.blatt, static_cast<int>(c.blatt.size()) - 1);
    m.Text(m.E(), 2, c.code, 6);
    for (int f = 3; f <= 6; ++f) m.Text(m.E(), f, "-");
    m.Zahl(m.E(), 7, -1);
    EXPECT_EQ(0, m.Rvg("33,20,2,3,4,5,6,7")) << c.name;
    if (c.gefunden) {
      EXPECT_EQ("2300A", m.Text(m.E(), 3)) << c.name;
      EXPECT_EQ("abzgl. 0,65 Geschäftsgebühr", m.Text(m.E(), 4)) << c.name;
      EXPECT_EQ("Nr. 2300 VV", m.Text(m.E(), 5)) << c.name;
      EXPECT_EQ("Vorbem. 3 IV VV", m.Text(m.E(), 6)) << c.name;
      EXPECT_EQ(391.30, m.Zahl(m.E(), 7)) << c.name;
    } else {
      EXPECT_EQ("-", m.Text(m.E(), 3)) << c.name;
      EXPECT_EQ(-1, m.Zahl(m.E(), 7)) << c.name;
    }
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << c.name;
  }
}

TEST(HoechstAnrechnungSetzen, CostParameters) {
  // 175,00 (2004, 2013), 207,00 (2021) and 225,00 (from 01.06.2025), each in its own field; the
  // field of 2025 lies behind the revenue account in the record.
  struct Case {
    const char* name;
    const char* vorher;  // the three amounts before
    const char* vorher2025;
  } cases[] = {
      {"all set when the first differs", "D_PARA_MAX_ANRRRVG=100 D_PARA_MAX_ANR2021=207", "225"},
      {"all set when the second differs", "D_PARA_MAX_ANRRRVG=175 D_PARA_MAX_ANR2021=0", "225"},
      {"all set when the cap of 2025 is missing", "D_PARA_MAX_ANRRRVG=175 D_PARA_MAX_ANR2021=207",
       "0"},
      {"the cap of 2025 set right when it differs", "D_PARA_MAX_ANRRRVG=175 D_PARA_MAX_ANR2021=207",
       "207"},
      {"already right", "D_PARA_MAX_ANRRRVG=175 D_PARA_MAX_ANR2021=207", "225"},
  };
  for (const Case& c : cases) {
    Masken m(std::string("table KOPARA2\nD_PARA_KEY=KOPARA2 D_PARA_MAX_ANR_RVG=0.6 ") + c.vorher +
             " D_HONEGNKTO=8400 D_PARA_MAX_ANR2025=" + c.vorher2025 + "\n");
    EXPECT_EQ(0, m.Rvg("34")) << c.name;
    EXPECT_NE(std::string::npos,
              m.Office().Dump("KOPARA2").find(
                  "D_PARA_KEY=KOPARA2 D_PARA_MAX_ANR_RVG=0,6 D_PARA_MAX_ANRRRVG=175 "
                  "D_PARA_MAX_ANR2021=207 D_HONEGNKTO=8400 D_PARA_MAX_ANR2025=225"))
        << c.name << ": " << m.Office().Dump("KOPARA2");
  }
  // The record is written only when it differs; a failed update goes unreported.
  for (bool anders : {false, true}) {
    Masken m(std::string("table KOPARA2\nD_PARA_KEY=KOPARA2 D_PARA_MAX_ANRRRVG=") +
             (anders ? "150" : "175") + " D_PARA_MAX_ANR2021=207 D_PARA_MAX_ANR2025=225\n");
    isam::Faults& fehler = m.Office().Db()->Engine().TestFaults();
    fehler.FailRecord(ISAM_UPDATE, "KOPARA2", ISAM_IO_ERROR);
    EXPECT_EQ(0, m.Rvg("34"));
    EXPECT_EQ(!anders, fehler.Armed()) << (anders ? "written" : "not written");
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
    fehler.Clear();
  }
  Masken m;
  EXPECT_EQ(0, m.Rvg("34")) << "no record";
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

}  // namespace
