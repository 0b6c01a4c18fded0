// KaViKosKostenListeFuellen sub-function 8: fees and disbursements of the KostO catalogue taken
// into the KostO sheet (golden sheets in golden/), the exclusion check, the rows of a reduced
// value and of § 144 / § 144a, counts, the smallest-fee rule, and the refusals. Fees worked out
// by hand from § 32 KostO: table E (EUR) 10 000 -> 54, 50 000 -> 132, 100 000 -> 207; table N
// (DM) 50 000 -> 160, 60 000 -> 180, 80 000 -> 220, 120 000 -> 290; § 144 above 26 000 EUR (table
// E) or 50 000 DM: -30 %, not below the fee at that limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/golden_sheet.h"
#include "winapi/journal.h"

namespace {

using namespace kosto_test;

const std::string kDrei = std::string(50, 'a') + std::string(50, 'b') + "Beurkundung § 36 II";

// The catalogue: 36I (10/10, § 144, register column, excludes itself where 36II stands), 36II
// (20/10, three text rows), WIED (may stand twice), 147 (5/10, counts items, minimum 10 EUR /
// 20 DM), KLEIN (not higher than the smallest fee before it), the disbursement 152; collective
// codes BEGL (36I and 152) and LEER (no members); KAPUT, a damaged record (a rate of -5/10).
std::string Katalog() {
  return "table NGEBUE record NGEBUE_N\n"
         "D_NKUER1=\"N36I\" D_NKOMM1=\"Beurkundung § 36 I KostO\" D_NQUOTE1=10 D_NQUOTE2=10 "
         "D_NMINGEB_E=10 D_NMINGEB_N=20 D_N144=1 D_NREGISTER=1 D_NGEBU=1 "
         "D_NAUSSCHL=\"     36II\"\n"
         "D_NKUER1=\"N36II\" D_NKOMM1=\"" +
         kDrei +
         "\" D_NQUOTE1=20 D_NQUOTE2=10 D_NMINGEB_E=10 D_NMINGEB_N=20 D_N144=1 D_NGEBU=1 "
         "D_NPROZ=50\n"
         "D_NKUER1=NWIED D_NKOMM1=\"Wiederholbar\" D_NQUOTE1=10 D_NQUOTE2=10 D_NWIEDER=1 "
         "D_NAUSSCHL=36II D_NMARKE=1\n"
         "D_NKUER1=N147 D_NKOMM1=\"Nebengeschäft § 147 KostO\" D_NQUOTE1=5 D_NQUOTE2=10 "
         "D_NMINGEB_E=10 D_NMINGEB_N=20 D_NANZAHL=1 D_NGEBU=1\n"
         "D_NKUER1=NKLEIN D_NKOMM1=\"Höchstens die kleinste\" D_NQUOTE1=10 D_NQUOTE2=10 "
         "D_NKLEINST=1 D_NGEBU=1\n"
         "D_NKUER1=N152 D_NKOMM1=\"Dokumentenpauschale\" D_NPBET=15,5 D_NREGISTER=1\n"
         "D_NKUER1=NKAPUT D_NKOMM1=\"Beschädigt\" D_NQUOTE1=-5 D_NQUOTE2=10 D_NGEBU=1\n"
         "table NGEBUE record NGEBUE_K\n"
         "D_SKUER2=KBEGL D_SMITGLIED=\"36I  152\"\n"
         "D_SKUER2=KLEER\n";
}

// The cost mask K: sheet 10, VAT 11, table word 12, region 13, § 144 14, § 144a 15, region
// percentage 16, currency 17, region percentage of the recalculation 18. The entry mask E:
// changed flag 20, entry list 21, list of members 22, code 23, percentage 24, count 25.
struct KatalogMasken {
  kvi::testing::TestOffice buero{Katalog()};
  CKVI_Window K{buero.Db(), nullptr, "Kostenmaske"};
  CKVI_Window E{buero.Db(), &K, "Katalog"};
  KatalogMasken(const char* waehrung = "EUR", const char* tabelle = "EUR") {
    K.AddField(10, FieldKind::List);
    K.AddField(11, FieldKind::Double);
    K.AddField(12, FieldKind::Text, 3);
    K.AddField(13, FieldKind::Text, 4);
    K.AddField(14, FieldKind::Text, 1);
    K.AddField(15, FieldKind::Text, 1);
    K.AddField(16, FieldKind::Double);
    K.AddField(17, FieldKind::Text, 3);
    K.AddField(18, FieldKind::Double);
    E.AddField(20, FieldKind::Long);
    E.AddField(21, FieldKind::List);
    E.AddField(22, FieldKind::List);
    E.AddField(23, FieldKind::Text, 6);
    E.AddField(24, FieldKind::Double);
    E.AddField(25, FieldKind::Long);
    kvi::WriteDouble(&K, 0, 11, 19);
    kvi::WriteText(&K, 0, 12, tabelle);
    kvi::WriteText(&K, 0, 13, "WEST");
    kvi::WriteText(&K, 0, 17, waehrung);
    kvi::Journal::Instance().Clear();
  }
  ~KatalogMasken() { kvi::Journal::Instance().Clear(); }
  TListBox& Liste(CKVI_Window& m, int feld) {
    return *static_cast<TListBox*>(m.Field(feld)->control.get());
  }
  void Setzen(const Blatt& zeilen, int markiert) {
    for (const std::string& z : zeilen) Liste(K, 10).AddString(z.c_str());
    Liste(K, 10).SetSelIndex(markiert);
  }
  void Eintraege(const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) Liste(E, 21).AddString(z.c_str());
  }
  int Modus(const std::string& modus) {
    const std::string args = "8," + modus + ",10,11,12,13,14,15,16,17,20,21,22,18";
    return KaViKosKostenListeFuellen(&E, 0, args.c_str());
  }
  int Code(const std::string& modus, const std::string& code, double prozent, int anzahl) {
    kvi::WriteText(&E, 0, 23, code);
    kvi::WriteDouble(&E, 0, 24, prozent);
    kvi::WriteLong(&E, 0, 25, anzahl);
    const std::string args = "8," + modus + ",10,11,12,13,14,15,16,17,20,23,24,25";
    return KaViKosKostenListeFuellen(&E, 0, args.c_str());
  }
  Blatt Zeilen() { return Liste(K, 10).Items(); }
  int Markiert() { return Liste(K, 10).GetSelIndex(); }
  std::vector<int> Meldungen() { return kvi::Journal::Instance().MessageNumbers(); }
};

// A line of the entry list of modes G and S: the code at 0, a percentage at 7-13 and a count at
// 14-15 behind it.
std::string Auswahl(std::string code, const std::string& prozent = "", const std::string& n = "") {
  if (prozent.empty() && n.empty()) return code;
  code.resize(16, ' ');
  code.replace(14 - prozent.size(), prozent.size(), prozent);
  code.replace(16 - n.size(), n.size(), n);
  return code;
}
// A line of a deed: the value of a fee (1-15) or the amount of a disbursement (1-12), the code at
// 16, '1' at 21 for a fee, a percentage at 23-29 and a count at 30-31.
std::string Urkunde(const std::string& betrag, const std::string& code, bool gebuehr,
                    const std::string& prozent = "", const std::string& n = "") {
  std::string z(32, ' ');
  const std::size_t ende = gebuehr ? 16 : 13;
  z.replace(ende - betrag.size(), betrag.size(), betrag);
  z.replace(16, code.size(), code);
  if (gebuehr) z[21] = '1';
  z.replace(30 - prozent.size(), prozent.size(), prozent);
  z.replace(32 - n.size(), n.size(), n);
  return z;
}

void KatalogGolden(KatalogMasken& m, const char* datei, const std::string& name) {
  kvi::testing::ExpectGoldenSheet(
      std::string(KVI_SOURCE_DIR) + "/costcalc32/cost_list/golden/" + datei + ".sheet", m.Zeilen(),
      name);
}

// An instance of the value `wert` with a two-row position (selected: its second row) before the
// closing lines, and a second instance that holds 36I and 36II already.
Blatt Kaufvertrag(const char* wert, const char* waehrung = " EUR", const char* dm = "") {
  return Verbinden(
      Zeile("_INST0", "Kaufvertrag"), WertZeile(wert, waehrung, dm), Zeile("AGEBU0", "Vollzug"),
      Zeile("aGEBU1", "§ 146 KostO").An(81, "146").Satz("5,00", "10").Betrag("0,00"),
      Zeile("_LEER0"), Schluss("Kaufvertrag", "0,00", "19,00", "0,00", "0,00"),
      Zeile("_INST0", "Vollmacht"), WertZeile("10.000,00"),
      Zeile("aGEBU0", "Beurkundung").An(81, "36I").Satz("10,00", "10").Betrag("54,00"),
      Zeile("aGEBU0", "Beurkundung").An(81, "36II").Satz("20,00", "10").Betrag("108,00"),
      Zeile("_LEER0"));
}

// Mode G on an EUR sheet with table E (100 000 EUR), each position before the first row of the
// selected position and the instance recalculated after each: 36I (207,00; the second instance
// holding it does not count), 36I again (21009), WIED twice (its own code may repeat, 207,00
// each, marked at 74), 36II at 50 % (three text rows and the reduced-value row "von auf 50,00 %
// reduziertem Wert: 50.000,00 EUR": 2 x 132 = 264,00, marked at 100), 147 with a count of 3
// (0,5 x 207 = 103,50 plus one minimum fee: 113,50; "1 3" at 71-73), KLEIN (207, not higher than
// the smallest fee above: the 103,50 of the selected position).
TEST(KostOKatalog, ModeGIntoTheInstanceOfTheSelection) {
  KatalogMasken m;
  m.Setzen(Kaufvertrag("100.000,00"), 3);
  m.Eintraege({"36I", "36I", "WIED", "WIED", Auswahl("36II", "50,00"), Auswahl("147", "0,00", "3"),
               "KLEIN"});
  EXPECT_EQ(0, m.Modus("G"));
  EXPECT_EQ((std::vector<int>{21009}), m.Meldungen());
  KatalogGolden(m, "modus_g", "G");
  EXPECT_EQ("eNDSU1", std::string(m.Zeilen()[m.Markiert() + 6]).substr(75, 6));
  EXPECT_EQ(1, kvi::ReadLong(&m.E, 0, 20));
}

// § 144 on a DM sheet with table N, mode U (the lines of a deed): a fee line with a value brings
// its value row "Geschäftswert gem. § 18 I KostO" first; 36I at exactly 50.000 DM: no "ermässigt
// nach §144" row (160,00 DM); 36II at 60.000 DM: the row (2 x 180 less 30 % = 252, not below
// 2 x 160: 320,00 DM); a disbursement of 12,30 DM "aSPAU"; 147 with a count of 1 (90 less the
// minimum fee: 70,00 DM). With § 144a the row "ermässigt nach §144a". Each value row goes in at
// the insertion point (before the selected position), where its fee reads it.
TEST(KostOKatalog, ModeUWithValueRowsAndReductionRows) {
  KatalogMasken m("DM", "NEU");
  kvi::WriteText(&m.K, 0, 14, "1");
  m.Setzen(Kaufvertrag("80.000,00", " DM"), 3);
  m.Eintraege({Urkunde("50.000,00", "36I", true), Urkunde("60.000,00", "36II", true),
               Urkunde("12,30", "152", false), Urkunde("", "147", true, "0,00", "1")});
  EXPECT_EQ(0, m.Modus("U"));
  EXPECT_TRUE(m.Meldungen().empty());
  KatalogGolden(m, "modus_u_dm", "U on a DM sheet");

  KatalogMasken a("DM", "NEU");
  kvi::WriteText(&a.K, 0, 15, "1");
  a.Setzen(Kaufvertrag("80.000,00", " DM"), 3);
  EXPECT_EQ(0, a.Code("M", "36I", 0, 0));
  KatalogGolden(a, "modus_m_144a", "M with § 144a");
}

// Mode S on an EUR sheet priced with the DM table N: BEGL expands into 36I and 152 in list 22;
// the fee from the DM copy of the value (120.000 DM: 290 less 30 % under § 144 = 203 DM, in EUR
// 103,79), the § 144 test on the DM value; the disbursement "aPAUS" of the catalogue amount.
TEST(KostOKatalog, ModeSExpandsCollectiveCodes) {
  KatalogMasken m("EUR", "NEU");
  kvi::WriteText(&m.K, 0, 14, "1");
  m.Setzen(Kaufvertrag("61.355,03", " EUR", "120.000,00"), 3);
  m.Eintraege({"BEGL"});
  EXPECT_EQ(0, m.Modus("S"));
  EXPECT_EQ((std::vector<std::string>{"36I  ", "152  "}), m.Liste(m.E, 22).Items());
  KatalogGolden(m, "modus_s", "S");
}

// The row "ermässigt nach §144" only above the limit: 26.000 EUR with table E, 50.000 DM with a DM
// table (on an EUR sheet the DM copy of the value counts).
TEST(KostOKatalog, ReductionRowAtItsLimit) {
  struct Fall {
    const char* waehrung;
    const char* tabelle;
    const char* wert;
    const char* dm;
    bool zeile;
  } const faelle[] = {
      {"EUR", "EUR", "26.000,00", "", false},
      {"EUR", "EUR", "26.000,01", "", true},
      {"EUR", "NEU", "30.000,00", "50.000,00", false},
      {"EUR", "NEU", "20.000,00", "50.000,01", true},
      {"DM", "NEU", "50.000,01", "", true},
  };
  for (const Fall& f : faelle) {
    KatalogMasken m(f.waehrung, f.tabelle);
    kvi::WriteText(&m.K, 0, 14, "1");
    m.Setzen(Kaufvertrag(f.wert, f.waehrung == std::string("DM") ? " DM" : " EUR", f.dm), 3);
    EXPECT_EQ(0, m.Code("M", "36I", 0, 0));
    const std::string zeile = m.Zeilen()[2];
    EXPECT_EQ(f.zeile,
              zeile.starts_with("Beurkundung") && m.Zeilen()[3].starts_with("ermässigt nach §144 "))
        << f.waehrung << f.tabelle << f.wert;
  }
}

// A code that one of the excluding codes of its record names is refused where that code stands
// in the instance (21006; WIED, which may repeat itself, names 36II).
TEST(KostOKatalog, ExcludingCodeInTheInstance) {
  KatalogMasken m;
  const Blatt vorher = Kaufvertrag("100.000,00");
  m.Setzen(vorher, vorher.size() - 2);
  m.Eintraege({"WIED"});
  EXPECT_EQ(0, m.Modus("G"));
  EXPECT_EQ((std::vector<int>{21006}), m.Meldungen());
  EXPECT_EQ(vorher, m.Zeilen());
}

// A mode text of two letters puts the rows in, but without § 144 row, recalculation or flag.
TEST(KostOKatalog, TwoLetterModeWithoutRecalculation) {
  KatalogMasken m;
  kvi::WriteText(&m.K, 0, 14, "1");
  m.Setzen(Kaufvertrag("100.000,00"), 3);
  kvi::WriteLong(&m.E, 0, 20, 7);
  EXPECT_EQ(0, m.Code("MX", "36I", 0, 0));
  const Blatt zeilen = m.Zeilen();
  ASSERT_EQ(Kaufvertrag("100.000,00").size() + 1, zeilen.size());
  EXPECT_EQ(std::string(Zeile("aGEBU0", "Beurkundung § 36 I KostO")
                            .Betrag("144,90")
                            .An(81, "36I")
                            .Satz("10,00", "10")
                            .Marke(98)
                            .Marke(103)
                            .Marke(104, 'E')
                            .Rechts(105, 10, "10,00")
                            .Rechts(115, 10, "0,00")
                            .Rechts(125, 12, "0,00")
                            .Rechts(137, 13, "0,00")),
            zeilen[2]);
  EXPECT_EQ("       0,00", zeilen[7].substr(51, 11));  // the sub-total is not recalculated
  EXPECT_EQ(7, kvi::ReadLong(&m.E, 0, 20));
  EXPECT_EQ(4, m.Markiert());
}

// What ends the call, and what it leaves: a code the catalogue lacks (14237, -1000, the codes
// before it stay); no value line above (21001, -1000, no row of that entry); a collective code
// without members (one blank code, then 14237); numbers of an entry or of its catalogue record
// that do not read, are negative or do not fit (reported, -1000, and the whole call taken back:
// the codes before it go again, so that the box's "Es wurde nichts geändert." is true); no
// selection, or a mode letter other than G, U, S, M: nothing.
TEST(KostOKatalog, FailuresAndRefusals) {
  struct Fall {
    const char* name;
    const char* modus;
    std::vector<std::string> eintraege;
    int ergebnis;
    std::vector<int> meldungen;  // {0}: a refusal of the number ("… liegt nicht zwischen …")
    int neueZeilen;
  };
  const Fall faelle[] = {
      {"missing code", "G", {"36I", "XYZ", "147"}, -1000, {14237}, 1},
      {"empty collective", "S", {"LEER"}, -1000, {14237}, 0},
      {"percentage not a number", "G", {Auswahl("36I", "abc")}, -1000, {0}, 0},
      {"negative count", "G", {Auswahl("36I", "0,00", "-1")}, -1000, {0}, 0},
      {"negative value of a deed line", "U", {Urkunde("-5.000,00", "36I", true)}, -1000, {0}, 0},
      {"a refused number after a code taken", "G", {"36I", Auswahl("147", "abc")}, -1000, {0}, 0},
      {"a damaged catalogue record after a code taken", "G", {"36I", "KAPUT"}, -1000, {0}, 0},
      // The amount column 52-61 holds at most 9.999.999,99: a wider amount is not written as
      // stars.
      {"disbursement wider than its column",
       "U",
       {Urkunde("12345678,90", "152", false)},
       -1000,
       {0},
       0},
      {"other letter", "X", {"36I"}, 0, {}, 0},
  };
  for (const Fall& f : faelle) {
    KatalogMasken m;
    const Blatt vorher = Kaufvertrag("100.000,00");
    m.Setzen(vorher, 3);
    m.Eintraege(f.eintraege);
    EXPECT_EQ(f.ergebnis, m.Modus(f.modus)) << f.name;
    const auto& eintraege = kvi::Journal::Instance().Entries();
    EXPECT_EQ(f.meldungen.size(), eintraege.size()) << f.name;
    if (f.meldungen == std::vector<int>{0} && !eintraege.empty()) {
      EXPECT_NE(std::string::npos, eintraege.back().text.find("liegt nicht zwischen")) << f.name;
    } else {
      EXPECT_EQ(f.meldungen, m.Meldungen()) << f.name;
    }
    EXPECT_EQ(vorher.size() + static_cast<std::size_t>(f.neueZeilen), m.Zeilen().size()) << f.name;
    EXPECT_EQ(3 + f.neueZeilen, m.Markiert()) << f.name;
    EXPECT_EQ(f.neueZeilen > 0 ? 1 : 0, kvi::ReadLong(&m.E, 0, 20)) << f.name;
  }

  // No value line above the selected position: 21001, and no rows of the three-row 36II.
  KatalogMasken m;
  const Blatt ohneWert = {Zeile("_INST0", "Kaufvertrag"), Zeile("_LEER0"), Zeile("ENDSU0")};
  m.Setzen(ohneWert, 1);
  m.Eintraege({"36II"});
  EXPECT_EQ(-1000, m.Modus("G"));
  EXPECT_EQ((std::vector<int>{21001}), m.Meldungen());
  EXPECT_EQ(ohneWert, m.Zeilen());

  // Without a selected line nothing changes.
  KatalogMasken o;
  o.Setzen(Kaufvertrag("100.000,00"), -1);
  o.Eintraege({"36I"});
  EXPECT_EQ(0, o.Modus("G"));
  EXPECT_EQ(Kaufvertrag("100.000,00"), o.Zeilen());
}

}  // namespace
