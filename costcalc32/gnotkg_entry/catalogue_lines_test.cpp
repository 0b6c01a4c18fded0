// KaViKosGNOTKG sub-functions 8, 12 and 13 on a catalogue fixture of both versions: the lines of
// each mode (golden sheets in golden/), the exclusion check, the messages and the refusals. Fees
// worked out by hand from table B (10000 -> 75, 20000 -> 107, 30000 -> 125, 50000 -> 165) and
// § 91 GNotKG (a table fee of 125 becomes 115).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/golden_sheet.h"

namespace {

using namespace kosto_test;
using kvi::testing::Linie;

const std::string kLang120 = std::string(50, 'a') + std::string(50, 'b') + std::string(20, 'c');
const std::string kLang150 = std::string(50, 'd') + std::string(50, 'e') + std::string(50, 'f');
const std::string kLang51 = std::string(50, 'g') + "h";
const std::string kLang50 = std::string(50, 'i');

std::string Katalog() {
  return R"x(table GNOTKG
D_KUERZ_NOT=21100 D_BEZEI1_NOT="Beurkundungsverfahren Nr. 21100 KV" D_GEBU_NOT=1 D_QUOTE_NOT=2 D_ERM_NOT=1 D_ABGPF_NOT=1 D_DOKPAUS_NOT=1
D_KUERZ_NOT=21200 D_BEZEI1_NOT=)x" +
         kLang120 + R"x( D_GEBU_NOT=1 D_QUOTE_NOT=1 D_MINGEB_NOT=60
D_KUERZ_NOT=21300 D_BEZEI1_NOT="Ausgeschlossen" D_GEBU_NOT=1 D_QUOTE_NOT=1
D_KUERZ_NOT=21400 D_BEZEI1_NOT="Zwanzigster" D_GEBU_NOT=1 D_QUOTE_NOT=1
D_KUERZ_NOT=22110 D_BEZEI1_NOT="Vollzug" D_GEBU_NOT=1 D_QUOTE_NOT=0,5 D_VOLLZUG_NOT=1
D_KUERZ_NOT=22200 D_BEZEI1_NOT="Betreuung" D_GEBU_NOT=1 D_QUOTE_NOT=1 D_PRUEF_URK_NOT=1 D_MINGEB_NOT=15
D_KUERZ_NOT=22300 D_BEZEI1_NOT="Gesperrt" D_GEBU_NOT=1 D_QUOTE_NOT=1
D_KUERZ_NOT=22400 D_BEZEI1_NOT="Beschädigt" D_GEBU_NOT=1 D_QUOTE_NOT=-5
D_KUERZ_NOT=25100 D_BEZEI1_NOT=)x" +
         kLang51 + R"x( D_PAUSBET_NOT=10
D_KUERZ_NOT=25200 D_BEZEI1_NOT=)x" +
         kLang150 + R"x( D_GEBU_NOT=1 D_QUOTE_NOT=1
D_KUERZ_NOT=32004 D_BEZEI1_NOT=P D_PAUSBET_NOT=20
D_KUERZ_NOT=32005 D_BEZEI1_NOT=)x" +
         kLang50 +
         R"x( D_PAUSBET_NOT=25 D_PRO_AKTION_NOT=1 D_DOKPAUS_NOT=1 D_MINGEB_NOT=30 D_HOEGEB_NOT=60
D_KUERZ_NOT="PROZ1" D_BEZEI1_NOT="Zusatzgebühr" D_MINGEB_NOT=40
D_KUERZ_NOT=" U1   1" D_BEZEI1_NOT="Mit Wert" D_GEBU_NOT=1 D_QUOTE_NOT=1
D_KUERZ_NOT=" F2" D_BEZEI1_NOT="Pauschale der Liste"
table GNOTKG2
D_KUERZ_NOT2=21100 D_BEZEI1_NOT2="Fassung 2" D_GEBU_NOT2=1 D_QUOTE_NOT2=1
table SGNOTKG
D_KUERZS_NOT=KAUF D_KUZS1_NOT="21100     32004     32005"
table KGNOTKG
D_KGKUERZ_NOT=21300 D_KGCODE1_NOT=21100 D_KGCODE2_NOT=22110
D_KGKUERZ_NOT=22300 D_KGCODE1_NOT=99999 D_KGCODE2_NOT=21200
D_KGKUERZ_NOT=21400 D_KGCODE20_NOT=22110
table BGNOTKG
D_BGKUERZ_NOT=21100 D_BGCODE1_NOT=PROZ1
)x";
}

// The cost mask K with its sheet (10); the entry mask E: catalogue number 33, table text 34, § 91
// 35, currency 25, change flag 26, VAT 22, flat rate 23, 24, the chosen lines 41, the expanded
// list 42, the code 43, descriptions 44-46, amount 47, number of actions 48, flags 49, 50, the
// code text of a free flat fee 51.
struct KatalogzeilenMasken {
  kvi::testing::TestOffice buero{Katalog()};
  CKVI_Window K{buero.Db(), nullptr, "Kostenmaske"};
  CKVI_Window E{buero.Db(), &K, "Katalog"};
  KatalogzeilenMasken() {
    K.AddField(10, FieldKind::List);
    E.AddField(22, FieldKind::Double);
    E.AddField(23, FieldKind::Double);
    E.AddField(24, FieldKind::Double);
    E.AddField(25, FieldKind::Text, 3);
    E.AddField(26, FieldKind::Long);
    E.AddField(33, FieldKind::Text, 2);
    E.AddField(34, FieldKind::Text, 3);
    E.AddField(35, FieldKind::Text, 1);
    E.AddField(41, FieldKind::List);
    E.AddField(42, FieldKind::List);
    E.AddField(43, FieldKind::Text, 10);
    for (int f : {44, 45, 46}) E.AddField(f, FieldKind::Text, 50);
    E.AddField(47, FieldKind::Double);
    E.AddField(48, FieldKind::Long);
    E.AddField(49, FieldKind::Byte);
    E.AddField(50, FieldKind::Byte);
    E.AddField(51, FieldKind::Text, 10);
    kvi::WriteDouble(&E, 0, 22, 19);
    kvi::WriteText(&E, 0, 25, "EUR");
    kvi::WriteText(&E, 0, 33, "1");
    kvi::WriteText(&E, 0, 34, "NOT");
    kvi::WriteText(&E, 0, 35, "1");
    kvi::Journal::Instance().Clear();
  }
  ~KatalogzeilenMasken() { kvi::Journal::Instance().Clear(); }
  TListBox& Liste(CKVI_Window& m, int feld) {
    return *static_cast<TListBox*>(m.Field(feld)->control.get());
  }
  void Setzen(const Blatt& zeilen, int markiert) {
    Liste(K, 10).ClearList();
    for (const std::string& z : zeilen) Liste(K, 10).AddString(z.c_str());
    Liste(K, 10).SetSelIndex(markiert);
  }
  void Gewaehlt(const std::vector<std::string>& zeilen) {
    Liste(E, 41).ClearList();
    for (const std::string& z : zeilen) Liste(E, 41).AddString(z.c_str());
  }
  int Rufen(const std::string& args) { return KaViKosGNOTKG(&E, 0, args.c_str()); }
  int Modus(const std::string& modus) {
    return Rufen("8," + modus + ",10,33,23,24,22,34,35,25,26,41,42");
  }
  Blatt Zeilen() { return Liste(K, 10).Items(); }
  std::vector<int> Meldungen() { return kvi::Journal::Instance().MessageNumbers(); }
};

Blatt Instanzen(const char* wert = "30.000,00") {
  return {Zeile("_INST0", "Kaufvertrag"),
          WertZeile(wert),
          Zeile("_LEER0"),
          BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. Nr. 32014 KV", "0,00"),
          Strich("ENDSU0", '-'),
          BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "0,00"),
          Strich("ENDSU2", '='),
          Zeile("_INST0", "Vollzug"),
          WertZeile("10.000,00"),
          Zeile("aGEBU0", "Beurkundung").An(81, "21100").Rechts(91, 7, "2,00").Betrag("150,00"),
          Zeile("_LEER0")};
}

void KatalogzeilenGolden(KatalogzeilenMasken& m, const char* datei, const std::string& name) {
  kvi::testing::ExpectGoldenSheet(
      std::string(KVI_SOURCE_DIR) + "/costcalc32/gnotkg_entry/golden/" + datei + ".sheet",
      m.Zeilen(), name);
}

// Every mode into the first instance (30000): G with § 91 (a text row and "ermässigt nach §91":
// 2 x 115 = 230,00), a count of 3 (125 x 3 = 375,00, three description rows) and a code whose
// group's first code now stands in the instance (21009, left out); G again with the reference fee
// 22110 (0,5 x 125 = 62,50); M with a code capped by it (1 x 125, capped at 62,50, marked '1' at
// 74); the count and the cap stay through the recalculations that follow (they were undone to
// 125,00 each: a golden sheet of 711,03 instead of 934,15); M with a code
// whose group's second code stands there (21006); J subtracted (-230,00 with its § 91 row); S with
// a collective code of a fee and two flat members (20,00, 25,00); a letter outside the modes (a
// flat line of 10,00 under a description of two rows); "GX" (no recalculation, no § 91 row:
// 2 x 115 = 230,00 as it stands, the end sum left); U with a value line of 50000 and its fee
// (165,00) and a flat line of the list's amount (12,34).
TEST(GNotKGKatalogZeilen, EveryMode) {
  KatalogzeilenMasken m;
  m.Setzen(Instanzen(), 2);
  m.Gewaehlt({"21100", "21200        03", "21300"});
  EXPECT_EQ(0, m.Modus("G"));
  EXPECT_EQ(std::vector<int>{21009}, m.Meldungen());
  m.Gewaehlt({"22110"});
  EXPECT_EQ(0, m.Modus("G"));
  kvi::WriteText(&m.E, 0, 43, "22200");
  EXPECT_EQ(0, m.Rufen("8,M,10,33,23,24,22,34,35,25,26,43"));
  kvi::WriteText(&m.E, 0, 43, "22300");
  EXPECT_EQ(0, m.Rufen("8,M,10,33,23,24,22,34,35,25,26,43"));
  EXPECT_EQ((std::vector<int>{21009, 21006}), m.Meldungen());
  m.Gewaehlt({"21100"});
  EXPECT_EQ(0, m.Modus("J"));
  m.Gewaehlt({"KAUF"});
  EXPECT_EQ(0, m.Modus("S"));
  m.Gewaehlt({"25100"});
  EXPECT_EQ(0, m.Modus("X"));
  KatalogzeilenGolden(m, "katalog_modi", "every mode");
  m.Gewaehlt({"25200"});
  kvi::WriteLong(&m.E, 0, 26, 0);
  const std::string mwst = m.Zeilen()[18];
  EXPECT_EQ(0, m.Modus("GX"));
  // No recalculation: the VAT line (now three lines further down) as it was; the flag learns of
  // the new lines all the same.
  EXPECT_EQ(mwst, m.Zeilen()[21]);
  EXPECT_EQ(1, kvi::ReadLong(&m.E, 0, 26));
  m.Gewaehlt(
      {Linie({{1, "      50.000,00"}, {16, "U1   1"}}), Linie({{1, "       12,34"}, {16, "F2"}})});
  EXPECT_EQ(0, m.Modus("U"));
  KatalogzeilenGolden(m, "katalog_modi_ohne_rechnung", "mode of two letters, mode U");
  EXPECT_EQ((std::vector<int>{21009, 21006}), m.Meldungen());
}

// The same codes in the second instance are not refused; the last code of a group (its 20th)
// takes part; the second catalogue is read for catalogue number 2.
TEST(GNotKGKatalogZeilen, ExclusionByInstanceAndVersion) {
  KatalogzeilenMasken m;
  m.Setzen(Instanzen(), 10);
  // 21100 stands in the second instance: 21300 is refused there, not in the first.
  m.Gewaehlt({"21300", "21400"});
  EXPECT_EQ(0, m.Modus("G"));
  EXPECT_EQ(std::vector<int>{21009}, m.Meldungen());
  m.Gewaehlt({"22110"});
  EXPECT_EQ(0, m.Modus("G"));
  m.Gewaehlt({"21400"});
  EXPECT_EQ(0, m.Modus("G"));
  EXPECT_EQ((std::vector<int>{21009, 21006}), m.Meldungen());
  m.Liste(m.K, 10).SetSelIndex(2);
  m.Gewaehlt({"21300"});
  EXPECT_EQ(0, m.Modus("G"));
  EXPECT_EQ(2u, m.Meldungen().size());
  // Catalogue 2: its own description and rate (1 x 125).
  kvi::WriteText(&m.E, 0, 33, "2");
  m.Gewaehlt({"21100"});
  EXPECT_EQ(0, m.Modus("GX"));
  const Blatt zeilen = m.Zeilen();
  EXPECT_NE(std::string::npos, zeilen[3].find("Fassung 2"));
  EXPECT_EQ("125,00", zeilen[3].substr(56, 6));
}

// Refusals: a code missing from the catalogue (14237 with the table's name, -1000, the codes
// before it stay), a fee without value line (21001, -1000), a damaged catalogue record (a rate of
// -5: refused, -1000, and the codes before it go again with the change flag, so that the box's
// "Es wurde nichts geändert." is true), § 91 below its limit (no row), nothing without a
// selected line.
TEST(GNotKGKatalogZeilen, MissingRecordsAndValues) {
  {
    KatalogzeilenMasken m;
    m.Setzen(Instanzen(), 2);
    m.Gewaehlt({"22110", "99999", "21200"});
    EXPECT_EQ(-1000, m.Modus("G"));
    ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
    EXPECT_TRUE(kvi::Journal::Instance().Entries()[0].text.ends_with(": GNOTKG"));
    EXPECT_EQ(Instanzen().size() + 1, m.Zeilen().size());
  }
  {
    KatalogzeilenMasken m;
    m.Setzen(Instanzen(), 2);
    m.Gewaehlt({"22110", "22400"});
    EXPECT_EQ(-1000, m.Modus("G"));
    ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
    EXPECT_EQ("Fehler", kvi::Journal::Instance().Entries()[0].caption);
    EXPECT_TRUE(kvi::Journal::Instance().Entries()[0].text.ends_with("Es wurde nichts geändert."));
    EXPECT_EQ(Instanzen(), m.Zeilen());
    EXPECT_EQ(2, m.Liste(m.K, 10).GetSelIndex());
    EXPECT_EQ(0, kvi::ReadLong(&m.E, 0, 26));
  }
  {
    KatalogzeilenMasken m;
    kvi::WriteText(&m.E, 0, 33, "2");
    m.Setzen(Instanzen(), 2);
    m.Gewaehlt({"22110"});
    EXPECT_EQ(-1000, m.Modus("G"));
    EXPECT_TRUE(kvi::Journal::Instance().Entries()[0].text.ends_with(": GNOTKG2"));
  }
  {
    KatalogzeilenMasken m;
    m.Setzen({Zeile("_INST0", "Ohne Wert"), Zeile("_LEER0")}, 1);
    m.Gewaehlt({"21100"});
    EXPECT_EQ(-1000, m.Modus("G"));
    EXPECT_EQ(std::vector<int>{21001}, m.Meldungen());
  }
  {
    // At 20000 § 91 does not reduce: 2 x 107 = 214,00 on one line, marked at 103 all the same.
    KatalogzeilenMasken m;
    m.Setzen(Instanzen("20.000,00"), 2);
    m.Gewaehlt({"21100"});
    EXPECT_EQ(0, m.Modus("G"));
    EXPECT_EQ(Instanzen().size() + 1, m.Zeilen().size());
    EXPECT_EQ("214,00", m.Zeilen()[2].substr(56, 6));
    EXPECT_EQ('1', m.Zeilen()[2][103]);
  }
  {
    KatalogzeilenMasken m;
    m.Setzen(Instanzen(), -1);
    m.Gewaehlt({"21100"});
    EXPECT_EQ(0, m.Modus("G"));
    EXPECT_EQ(Instanzen(), m.Zeilen());
  }
}

// Sub-function 12 with a code (times the number of actions, held within the catalogue's minimum
// and maximum fee, capped by the reference fee above) and without one; sub-function 13 over the
// base of its code; subtracted lines skip the exclusion check.
TEST(GNotKGKatalogZeilen, FlatAndPercentageFees) {
  KatalogzeilenMasken m;
  m.Setzen(Instanzen(), 2);
  m.Gewaehlt({"21100", "22110"});
  EXPECT_EQ(0, m.Modus("G"));
  const std::string pauschal = "12,10,43,44,45,46,47,APAUS,33,25,0,22,0,23,24,26,48,49,50";
  // 32005: 25,00 x 3 actions = 75,00, held to the maximum 60,00.
  kvi::WriteText(&m.E, 0, 43, "32005");
  kvi::WriteText(&m.E, 0, 44, "Dokumentenpauschale");
  kvi::WriteDouble(&m.E, 0, 47, 25);
  kvi::WriteLong(&m.E, 0, 48, 3);
  EXPECT_EQ(0, m.Rufen(pauschal));
  // 22200 capped by 22110 above it: 0,5 x 125 = 62,50 (the amount 100,00 is lowered).
  kvi::WriteText(&m.E, 0, 43, "22200");
  kvi::WriteDouble(&m.E, 0, 47, 100);
  EXPECT_EQ(0, m.Rufen(pauschal));
  // Without a code: the shown code and the flags of 101 and 103; subtracted.
  kvi::WriteText(&m.E, 0, 43, "");
  kvi::WriteText(&m.E, 0, 51, "FREI");
  kvi::WriteByte(&m.E, 0, 49, 1);
  kvi::WriteDouble(&m.E, 0, 47, 5);
  EXPECT_EQ(0, m.Rufen("12,10,43,44,45,46,47,SPAUS,33,25,0,22,0,23,24,26,51,49,50"));
  // PROZ1: 10 % of its base 21100 (230,00), at least 40,00.
  kvi::WriteText(&m.E, 0, 43, "PROZ1");
  kvi::WriteText(&m.E, 0, 44, "Zusatzgebühr");
  kvi::WriteDouble(&m.E, 0, 47, 10);
  kvi::WriteDouble(&m.E, 0, 48, 1000);
  EXPECT_EQ(0, m.Rufen("13,10,43,44,45,46,47,48,APROZ,33,25,22,0,23,24,26"));
  KatalogzeilenGolden(m, "katalog_pauschal_prozent", "flat and percentage fees");
  // A missing code: 14237 and -1000.
  kvi::WriteText(&m.E, 0, 43, "99999");
  EXPECT_EQ(-1000, m.Rufen(pauschal));
  EXPECT_EQ(-1000, m.Rufen("13,10,43,44,45,46,47,48,APROZ,33,25,22,0,23,24,26"));
  EXPECT_EQ((std::vector<int>{14237, 14237}), m.Meldungen());
}

// Amounts for the ten columns 52-61 and the maximum fee for 115-124 that do not fit them (a flat
// amount of mode U, a free flat fee, the maximum of a percentage fee) are refused before any line
// goes in, never written as "*".
TEST(GNotKGKatalogZeilen, AmountsMustFitTheirColumns) {
  struct Fall {
    const char* name;
    int ergebnis;
    std::function<int(KatalogzeilenMasken&)> rufen;
  };
  const Fall faelle[] = {
      {"mode U flat amount of eight digits", -1000,
       [](KatalogzeilenMasken& m) {
         m.Gewaehlt({Linie({{1, "12345678,90"}, {16, "F2"}})});
         return m.Modus("U");
       }},
      {"free flat fee of eight digits", 0,
       [](KatalogzeilenMasken& m) {
         kvi::WriteText(&m.E, 0, 44, "Frei");
         kvi::WriteDouble(&m.E, 0, 47, 10'000'000);
         return m.Rufen("12,10,43,44,45,46,47,APAUS,33,25,0,22,0,23,24,26,51,49,50");
       }},
      {"maximum of a percentage fee of eight digits", 0,
       [](KatalogzeilenMasken& m) {
         kvi::WriteText(&m.E, 0, 43, "PROZ1");
         kvi::WriteText(&m.E, 0, 44, "Zusatzgebühr");
         kvi::WriteDouble(&m.E, 0, 47, 10);
         kvi::WriteDouble(&m.E, 0, 48, 10'000'000);
         return m.Rufen("13,10,43,44,45,46,47,48,APROZ,33,25,22,0,23,24,26");
       }},
  };
  for (const Fall& f : faelle) {
    KatalogzeilenMasken m;
    m.Setzen(Instanzen(), 2);
    EXPECT_EQ(f.ergebnis, f.rufen(m)) << f.name;
    EXPECT_EQ(Instanzen(), m.Zeilen()) << f.name;
    ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size()) << f.name;
    EXPECT_EQ("Fehler", kvi::Journal::Instance().Entries()[0].caption) << f.name;
  }
}

// The number of actions of a code that counts them stands in two columns (72-73): a negative
// number, or one of three digits, is refused before any line goes in; 99 is taken.
TEST(GNotKGKatalogZeilen, NumberOfActionsMustFitItsColumns) {
  struct Fall {
    int32_t anzahl;
    bool genommen;
  };
  for (const Fall& f : {Fall{-2, false}, Fall{100, false}, Fall{99, true}}) {
    KatalogzeilenMasken m;
    m.Setzen(Instanzen(), 2);
    kvi::WriteText(&m.E, 0, 43, "32005");
    kvi::WriteText(&m.E, 0, 44, "Dokumentenpauschale");
    kvi::WriteDouble(&m.E, 0, 47, 25);
    kvi::WriteLong(&m.E, 0, 48, f.anzahl);
    EXPECT_EQ(0, m.Rufen("12,10,43,44,45,46,47,APAUS,33,25,0,22,0,23,24,26,48,49,50")) << f.anzahl;
    const Blatt zeilen = m.Zeilen();
    if (!f.genommen) {
      EXPECT_EQ(Instanzen(), zeilen) << f.anzahl;
      ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size()) << f.anzahl;
      EXPECT_EQ("Fehler", kvi::Journal::Instance().Entries()[0].caption) << f.anzahl;
      continue;
    }
    ASSERT_EQ(Instanzen().size() + 1, zeilen.size());
    EXPECT_EQ("99", zeilen[2].substr(72, 2));
    EXPECT_EQ("60,00", zeilen[2].substr(57, 5));  // 25,00 x 99, held to the maximum 60,00
  }
}

}  // namespace
