// KaViKosKostenBlattFuellen sub-functions 9, 12 and 16: a fee position from an entry mask, a fee
// position from the notary fee catalogue, and the fee preview of an entry mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"
#include "officecore3/testing.h"

namespace {

using namespace kosto_test;

// Fields of the entry mask: three row texts, rate numerator and denominator, the fee, the
// register mark (a byte), the changed flag, the catalogue code, the fee preview's result.
constexpr int kZaehler = 30;
constexpr int kNenner = 31;
constexpr int kGebuehr = 32;
constexpr int kMarke = 33;
constexpr int kCode = 40;

struct Gebuehren : Masken {
  explicit Gebuehren(CKVI_IsamKavi* db = nullptr) : Masken(db) {
    for (int f : {20, 21, 22}) E.AddField(f, FieldKind::Text, 50);
    E.AddField(kZaehler, FieldKind::Double);
    E.AddField(kNenner, FieldKind::Long);
    E.AddField(kGebuehr, FieldKind::Double);
    E.AddField(kMarke, FieldKind::Byte);
    E.AddField(kGeaendert, FieldKind::Long);
    E.AddField(kCode, FieldKind::Text, 5);
  }
  void Texte(const std::vector<std::string>& texte) {
    for (int i = 0; i < 3; ++i)
      kvi::WriteText(&E, 0, 20 + i, i < static_cast<int>(texte.size()) ? texte[i] : "");
  }
};

Blatt GebuehrenOben(const std::string& wert = "30.000,00") {
  return {Zeile("_INST0", "Kaufvertrag"), WertZeile(wert)};
}
Blatt Ende(const std::string& summe) {
  return {Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme ", summe).An(9, "Kaufvertrag"),
          Strich("ENDSU2", '=')};
}

// The fee line carries the rate, the table letter and the register mark; with "0" in item 10
// and lines behind it the recalculation prices it (table E, 30.000 EUR, 10/10: 96 EUR).
TEST(Gebuehrposition, RateTableAndMarkAndTheRecalculation) {
  struct Fall {
    const char* name;
    Blatt vorher;
    int markiert;
    const char* nachrechnen;  // item 10
    double zaehler;
    long nenner;
    unsigned char marke;
    Blatt nachher;
    int markiertDanach;
    int geaendert;
  };
  const Zeile kopf = Zeile("AGEBU0", "Beurkundung");
  const Fall faelle[] = {
      {"at the end, marked, not recalculated", Verbinden(GebuehrenOben(), Zeile("_LEER0")), 2, "1",
       20, 10, 1,
       Verbinden(GebuehrenOben(), kopf,
                 Zeile("aGEBU1", "§ 36 II KostO")
                     .Betrag("50,00")
                     .Satz("20,00", "10")
                     .Marke(98)
                     .Marke(104, 'E'),
                 Zeile("_LEER0")),
       4, 1},
      {"a denominator of five digits is cut before the mark at 98",
       Verbinden(GebuehrenOben(), Zeile("_LEER0")), 2, "1", 20, 12345, 1,
       Verbinden(GebuehrenOben(), kopf,
                 Zeile("aGEBU1", "§ 36 II KostO")
                     .Betrag("50,00")
                     .Satz("20,00", "1234")
                     .Marke(98)
                     .Marke(104, 'E'),
                 Zeile("_LEER0")),
       4, 1},
      {"before the end sum, recalculated", Verbinden(GebuehrenOben(), Ende("0,00")), 3, "0", 10, 10,
       0,
       Verbinden(
           GebuehrenOben(), kopf,
           Zeile("aGEBU1", "§ 36 II KostO").Betrag("96,00").Satz("10,00", "10").Marke(104, 'E'),
           Ende("96,00")),
       5, 1},
      {"before the end sum, not recalculated", Verbinden(GebuehrenOben(), Ende("0,00")), 3, "1", 10,
       10, 0,
       Verbinden(
           GebuehrenOben(), kopf,
           Zeile("aGEBU1", "§ 36 II KostO").Betrag("50,00").Satz("10,00", "10").Marke(104, 'E'),
           Ende("0,00")),
       5, 1},
  };
  for (const Fall& f : faelle) {
    Gebuehren m;
    m.Setzen(f.vorher, f.markiert);
    m.Texte({"Beurkundung", "§ 36 II KostO"});
    kvi::WriteDouble(&m.E, 0, kZaehler, f.zaehler);
    kvi::WriteLong(&m.E, 0, kNenner, f.nenner);
    kvi::WriteDouble(&m.E, 0, kGebuehr, 50);
    kvi::WriteByte(&m.E, 0, kMarke, f.marke);
    ASSERT_EQ(Fuellen(m.E, std::string("9,10,20,21,22,30,31,32,14,AGEBU,") + f.nachrechnen +
                               ",15,33,11,12,13,24"),
              0)
        << f.name;
    ExpectSheet(f.nachher, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), f.markiertDanach) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), f.geaendert) << f.name;
  }
}

// A rate below 0 or above the highest of the KostO (20/10), or a denominator below 0, is refused
// with the field and the value named, on the fee position and on the preview; the sheet and the
// fee field stay as they were.
TEST(Gebuehrposition, ARateOutsideTheKostOIsRefused) {
  struct Fall {
    double zaehler;
    long nenner;
    const char* meldung;
  };
  const Fall faelle[] = {
      {-13, 10, "Der Zähler des Gebührensatzes -13,00 liegt nicht zwischen 0,00 und 20,00"},
      {1000, 10, "Der Zähler des Gebührensatzes 1.000,00 liegt nicht zwischen 0,00 und 20,00"},
      {21, 10, "Der Zähler des Gebührensatzes 21,00 liegt nicht zwischen 0,00 und 20,00"},
      {5, -1, "Der Nenner des Gebührensatzes -1 liegt nicht zwischen 0 und 999.999"},
  };
  for (const Fall& f : faelle) {
    for (const std::string& args :
         {std::string("9,10,20,21,22,30,31,32,14,AGEBU,1,15,33,11,12,13,24"),
          std::string("16,10,30,31,32,14,12,13,15")}) {
      Gebuehren m;
      const Blatt vorher = Verbinden(GebuehrenOben(), Zeile("_LEER0"));
      m.Setzen(vorher, 2);
      m.Texte({"Beurkundung"});
      kvi::WriteDouble(&m.E, 0, kZaehler, f.zaehler);
      kvi::WriteLong(&m.E, 0, kNenner, f.nenner);
      kvi::WriteDouble(&m.E, 0, kGebuehr, 50);
      kvi::Journal::Instance().Clear();
      Fuellen(m.E, args);
      EXPECT_EQ(m.Zeilen(), vorher) << args << " " << f.zaehler;
      EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.E, 0, kGebuehr), 50) << args << " " << f.zaehler;
      std::string boxen;
      for (const kvi::JournalEntry& e : kvi::Journal::Instance().Entries()) boxen += e.text;
      EXPECT_NE(boxen.find(f.meldung), std::string::npos) << args << ": " << boxen;
    }
  }
}

// A fee entry of the catalogue is read by "N" and its code blank-filled to five characters; its
// code goes to 81-85 of the first row, its register mark to 98 of the last.
TEST(Katalogposition, TheCatalogueEntryByItsCode) {
  kvi::testing::TestOffice buero(
      "table NGEBUE record NGEBUE_N\n"
      "D_NKUER1=N150 D_NKOMM1=\"Bescheinigung § 150 KostO\" D_NREGISTER=1\n"
      "D_NKUER1=NAB D_NKOMM1=\"Abschrift\"\n");
  struct Fall {
    const char* code;
    std::vector<std::string> texte;
    Blatt zeilen;
  };
  const Fall faelle[] = {
      {"150",
       {"Bescheinigung", "§ 150 KostO"},
       {Zeile("ASPAU0", "Bescheinigung").An(81, "150"),
        Zeile("aSPAU1", "§ 150 KostO").Betrag("10,00").Marke(98)}},
      {"AB", {"Abschrift"}, {Zeile("aSPAU0", "Abschrift").Betrag("10,00").An(81, "AB")}},
  };
  for (const Fall& f : faelle) {
    Gebuehren m(buero.Db());
    m.Setzen(Verbinden(GebuehrenOben(), Zeile("_LEER0")), 2);
    kvi::WriteText(&m.E, 0, kCode, f.code);
    m.Texte(f.texte);
    kvi::WriteDouble(&m.E, 0, kGebuehr, 10);
    ASSERT_EQ(Fuellen(m.E, "12,10,40,20,21,22,32,ASPAU,15,0,11,12,14,13,24"), 0) << f.code;
    ExpectSheet(Verbinden(GebuehrenOben(), f.zeilen, Zeile("_LEER0")), m.Zeilen(), f.code);
    EXPECT_EQ(m.Markiert(), 2 + static_cast<int>(f.zeilen.size())) << f.code;
  }

  // A code the catalogue does not hold: reported, and nothing changes.
  Gebuehren m(buero.Db());
  const Blatt vorher = Verbinden(GebuehrenOben(), Zeile("_LEER0"));
  m.Setzen(vorher, 2);
  kvi::WriteText(&m.E, 0, kCode, "XY");
  m.Texte({"Unbekannt"});
  EXPECT_EQ(Fuellen(m.E, "12,10,40,20,21,22,32,ASPAU,15,0,11,12,14,13,24"), -1000);
  EXPECT_EQ(m.Zeilen(), vorher);
  ASSERT_EQ(m.Meldungen(), std::vector<int>{14237});
  EXPECT_EQ(kvi::Journal::Instance().Entries()[0].text, "Datensatz nicht gefunden: NGEBUE_N");
}

// The fee of the selected line's value with the entry mask's rate, the lowest fee of the table
// and the regional factor; a DM table's fee on an EUR sheet in EUR. The sheet stays as it was.
TEST(Gebuehrvorschau, PricesWithoutALine) {
  struct Fall {
    const char* name;
    const char* waehrung;
    const char* tabelle;
    Zeile wert;
    double zaehler;
    long nenner;
    const char* region;
    double gebuehr;
  };
  const Fall faelle[] = {
      {"table E", "EUR", "EUR", WertZeile("30.000,00"), 10, 10, "WEST", 96.00},
      {"table E, 1/4 below the lowest fee", "EUR", "EUR", WertZeile("1.000,00"), 1, 4, "WEST",
       10.00},
      {"table E, region OST without percentage: 90 %", "EUR", "EUR", WertZeile("30.000,00"), 10, 10,
       "OST", 86.40},
      // 58.674,90 DM: table N 180 DM, converted once: 92,03 EUR.
      {"table N on an EUR sheet", "EUR", "NEU", WertZeile("30.000,00", " EUR", "58.674,90"), 10, 10,
       "WEST", 92.03},
      // 18 DM below the lowest fee of 10,23 EUR (20,01 DM), which comes back as 10,23 EUR.
      {"table N on an EUR sheet, lowest fee", "EUR", "NEU",
       WertZeile("30.000,00", " EUR", "58.674,90"), 1, 10, "WEST", 10.23},
      {"table N on a DM sheet", "DM", "NEU", WertZeile("10.000,00", " DM"), 10, 10, "WEST", 80.00},
      {"table A on a DM sheet, lowest fee 15 DM", "DM", "ALT", WertZeile("1.000,00", " DM"), 1, 10,
       "WEST", 15.00},
      {"table E on a DM sheet: no table, no lowest fee", "DM", "EUR", WertZeile("10.000,00", " DM"),
       10, 10, "WEST", 0.00},
  };
  for (const Fall& f : faelle) {
    Gebuehren m;
    m.Einstellen(f.waehrung, f.tabelle);
    kvi::WriteText(&m.K, 0, kRegion, f.region);
    const Blatt blatt = {Zeile("_INST0", "Kaufvertrag"), f.wert, Zeile("_LEER0")};
    m.Setzen(blatt, 2);
    kvi::WriteDouble(&m.E, 0, kZaehler, f.zaehler);
    kvi::WriteLong(&m.E, 0, kNenner, f.nenner);
    ASSERT_EQ(Fuellen(m.E, "16,10,30,31,32,14,12,13,15"), 0) << f.name;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.E, 0, kGebuehr), f.gebuehr) << f.name;
    EXPECT_EQ(m.Zeilen(), blatt) << f.name;
    EXPECT_TRUE(m.Meldungen().empty()) << f.name;
  }

  // Directly under the instance header there is no value to price.
  Gebuehren m;
  m.Setzen(Verbinden(GebuehrenOben(), Zeile("_LEER0")), 1);
  kvi::WriteDouble(&m.E, 0, kGebuehr, 7);
  EXPECT_EQ(Fuellen(m.E, "16,10,30,31,32,14,12,13,15"), 0);
  EXPECT_EQ(m.Meldungen(), std::vector<int>{21001});
  EXPECT_EQ(kvi::ReadDouble(&m.E, 0, kGebuehr), 7);
}

}  // namespace
