// The notary fee calculator over sheet currency, table, reduction flags, limits, factor and
// rounding, and the reading of the value lines of an instance. Fees worked out by hand from
// the tables and the reduction rows.
#include "costcalc32/pricing/fee_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sheetcore/sheet_line/line_testing.h"

using kvi::GebuehrBerechnen;
using kvi::GebuehrDaten;
using kvi::GebuehrDatenLeeren;
using kvi::GebuehrWerteLesen;
using kvi::testing::Linie;
using kvi::testing::ListenFeld;

namespace {

struct GebuehrenFall {
  const char* name;
  const char* waehrung = "EUR";
  char tabelle = 'E';
  double wert = -1;
  double wertDM = -1;
  double satz = 10;
  double nenner = 10;
  double minWert = 0;
  double maxWert = 0;
  double minGebuehr = 0;
  double maxGebuehr = 0;
  char erm144 = '\0';
  char erm144a = '\0';
  double faktor = 1.0;
  double gebuehr;          // the result
  double tabellenGebuehr;  // the plain table fee the calculator leaves in the record
};

// clang-format off
const GebuehrenFall kFaelle[] = {
    // Table E on an EUR sheet: 30000 EUR give 96, above 26000 reduced under § 144 to 84.
    {.name = "E, § 144 in fee space", .wert = 30000, .erm144 = '1', .gebuehr = 84, .tabellenGebuehr = 96},
    {.name = "E, 26000 is not above the threshold", .wert = 26000, .erm144 = '1', .gebuehr = 84, .tabellenGebuehr = 84},
    {.name = "E, § 144a alone", .wert = 20000, .erm144a = '1', .gebuehr = 57.60, .tabellenGebuehr = 72},
    // Both flags: always the § 144 rows, which leave a fee below 84 as it is.
    {.name = "E, both flags at or below the threshold", .wert = 20000, .erm144 = '1', .erm144a = '1', .gebuehr = 72, .tabellenGebuehr = 72},
    {.name = "E, both flags above the threshold", .wert = 30000, .erm144 = '1', .erm144a = '1', .gebuehr = 84, .tabellenGebuehr = 96},
    {.name = "E, rate 5/10", .wert = 100000, .satz = 5, .gebuehr = 103.50, .tabellenGebuehr = 207},
    {.name = "E, regional factor 0.9", .wert = 100000, .faktor = 0.9, .gebuehr = 186.30, .tabellenGebuehr = 207},
    // The factor takes the fee below the minimum, the final limits raise it again.
    {.name = "E, factor below the minimum fee", .wert = 1000, .minGebuehr = 10, .faktor = 0.9, .gebuehr = 10, .tabellenGebuehr = 10},
    {.name = "E, maximum fee", .wert = 100000, .maxGebuehr = 150, .gebuehr = 150, .tabellenGebuehr = 207},
    {.name = "E, maximum value", .wert = 200000, .maxWert = 100000, .gebuehr = 207, .tabellenGebuehr = 207},
    {.name = "E, minimum value", .wert = 1000, .minWert = 5000, .gebuehr = 42, .tabellenGebuehr = 42},
    // A denominator of 0 makes no rate, rather than an endless fee.
    // ... and the least fee of § 33 KostO (10,00 EUR) stands.
    {.name = "E, denominator 0", .wert = 100000, .nenner = 0, .gebuehr = 10, .tabellenGebuehr = 207},
    {.name = "E, denominator 0 with minimum fee", .wert = 100000, .nenner = 0, .minGebuehr = 15, .gebuehr = 15, .tabellenGebuehr = 207},
    // Value space: the rate-applied fee 48 reaches the maximum 48; 70 % of it (33,60) lies below
    // the fee at 26000 EUR (84 x 5/10 = 42), which a reduced fee never undercuts (§ 144 I 2
    // KostO), as the fee space gives it.
    {.name = "E, value space", .wert = 30000, .satz = 5, .maxGebuehr = 48, .erm144 = '1', .gebuehr = 42, .tabellenGebuehr = 96},
    // § 144a in the lowest band with the fee at its maximum: 80 % of 2,5/10 x 54 = 13,50, 10,80
    // (not 67,20, the reduced full fee at 26000 EUR).
    {.name = "E, value space, § 144a lowest band", .wert = 10000, .satz = 2.5, .maxGebuehr = 13.5, .erm144a = '1', .gebuehr = 10.80, .tabellenGebuehr = 54},
    // 110000 EUR: 222 x 5/10 = 111 at its maximum; 60 % of it (66.60) would lie below the reduced
    // fee at 100000 EUR (207 x 5/10 x 70 % = 72.45), which is the floor.
    {.name = "E, value space with floor", .wert = 110000, .satz = 5, .maxGebuehr = 111, .erm144 = '1', .gebuehr = 72.45, .tabellenGebuehr = 222},
    // GNotKG table B: the rate is a factor; § 91 GNotKG through the flag of § 144.
    {.name = "G, rate factor 2", .tabelle = 'G', .wert = 110000, .satz = 2, .nenner = 0, .gebuehr = 546, .tabellenGebuehr = 273},
    {.name = "G, § 91", .tabelle = 'G', .wert = 110000, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 191.10, .tabellenGebuehr = 273},
    {.name = "G, § 144a flag has no rows", .tabelle = 'G', .wert = 110000, .satz = 1, .nenner = 0, .erm144a = '1', .gebuehr = 273, .tabellenGebuehr = 273},
    // § 91 GNotKG at every limit of its bands and a cent above, worked out from table B (115 at
    // 25.000, 125 above; 273 at 110.000, 300 above; 535 at 260.000, 585 above, 635 above
    // 290.000; 1.735 at 1.000.000, 1.815 above): 30 % off above 25.000 EUR, never below 115;
    // 40 % off above 110.000, never below 191,10; 50 % above 260.000, never below 321; 60 %
    // above 1.000.000, never below 867,50.
    {.name = "G, § 91 at 25000", .tabelle = 'G', .wert = 25000, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 115, .tabellenGebuehr = 115},
    {.name = "G, § 91 above 25000", .tabelle = 'G', .wert = 25000.01, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 115, .tabellenGebuehr = 125},
    {.name = "G, § 91 at 26000", .tabelle = 'G', .wert = 26000, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 115, .tabellenGebuehr = 125},
    {.name = "G, § 91 above 110000", .tabelle = 'G', .wert = 110000.01, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 191.10, .tabellenGebuehr = 300},
    {.name = "G, § 91 at 260000", .tabelle = 'G', .wert = 260000, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 321, .tabellenGebuehr = 535},
    {.name = "G, § 91 above 260000", .tabelle = 'G', .wert = 260000.01, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 321, .tabellenGebuehr = 585},
    {.name = "G, § 91 at 300000", .tabelle = 'G', .wert = 300000, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 321, .tabellenGebuehr = 635},
    {.name = "G, § 91 at 1000000", .tabelle = 'G', .wert = 1000000, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 867.50, .tabellenGebuehr = 1735},
    {.name = "G, § 91 above 1000000", .tabelle = 'G', .wert = 1000000.01, .satz = 1, .nenner = 0, .erm144 = '1', .gebuehr = 867.50, .tabellenGebuehr = 1815},
    // Value space (the fee at its maximum): the same floors from table B at the limits of § 91.
    {.name = "G, § 91 value space above 25000", .tabelle = 'G', .wert = 25000.01, .satz = 1, .nenner = 0, .maxGebuehr = 125, .erm144 = '1', .gebuehr = 115, .tabellenGebuehr = 125},
    {.name = "G, § 91 value space above 110000", .tabelle = 'G', .wert = 110000.01, .satz = 1, .nenner = 0, .maxGebuehr = 300, .erm144 = '1', .gebuehr = 191.10, .tabellenGebuehr = 300},
    {.name = "G, § 91 value space at 300000", .tabelle = 'G', .wert = 300000, .satz = 1, .nenner = 0, .maxGebuehr = 635, .erm144 = '1', .gebuehr = 321, .tabellenGebuehr = 635},
    {.name = "G, § 91 value space above 1000000", .tabelle = 'G', .wert = 1000000.01, .satz = 1, .nenner = 0, .maxGebuehr = 1815, .erm144 = '1', .gebuehr = 867.50, .tabellenGebuehr = 1815},
    // 33 x 0,5 x 0,9 = 14,85, raised to the least fee of § 34 V GNotKG: 15,00.
    {.name = "G, 0.5 below the least fee", .tabelle = 'G', .wert = 2000.01, .satz = 0.5, .faktor = 0.9, .gebuehr = 15, .tabellenGebuehr = 33},
    {.name = "G, 1.5 rounded to the cent", .tabelle = 'G', .wert = 2000.01, .satz = 1.5, .faktor = 0.9, .gebuehr = 44.55, .tabellenGebuehr = 33},
    // What the law sets beside the EUR tables. § 18 I KostO: at most 60 Mio EUR of value, 10^8
    // at 10/10 gives the fee of 60 Mio, 25.857 + 40 x 7 = 26.137,00 (not 27.257,00); a lower
    // maximum value of the line holds (10 Mio: 7.557 + 200 x 16 = 10.757,00). A fee on nothing
    // is none: a value of 0 gives 0,00, not the least fee of § 33 KostO (10,00) nor the minimum
    // fee of the code; nor of § 34 V GNotKG (15,00).
    {.name = "E, 60 Mio", .wert = 1e8, .gebuehr = 26137, .tabellenGebuehr = 26137},
    {.name = "E, lower maximum value", .wert = 1e8, .maxWert = 1e7, .gebuehr = 10757, .tabellenGebuehr = 10757},
    {.name = "E, value 0", .wert = 0, .gebuehr = 0, .tabellenGebuehr = 0},
    {.name = "E, value 0, minimum fee", .wert = 0, .minGebuehr = 20, .gebuehr = 0, .tabellenGebuehr = 0},
    {.name = "G, value 0", .tabelle = 'G', .wert = 0, .satz = 1, .nenner = 0, .gebuehr = 0, .tabellenGebuehr = 0},
    // § 35 II GNotKG: 10^8 at 1,0 gives the fee of 60 Mio, 22.985 + 30 x 120 = 26.585,00 (not
    // 31.385,00). § 34 V GNotKG: Nr. 22111 KV at 0,3 on 1.000 EUR: 0,3 x 19 = 5,70 -> 15,00.
    {.name = "G, 60 Mio", .tabelle = 'G', .wert = 1e8, .satz = 1, .nenner = 0, .gebuehr = 26585, .tabellenGebuehr = 26585},
    {.name = "G, least fee", .tabelle = 'G', .wert = 1000, .satz = 0.3, .nenner = 0, .gebuehr = 15, .tabellenGebuehr = 19},
    // DM sheets keep the DM law: no highest value, no EUR least fee (table N of 0 DM: 0).
    {.name = "DM sheet, N, value 0", .waehrung = "DM", .tabelle = 'N', .wert = 0, .gebuehr = 0, .tabellenGebuehr = 0},
    {.name = "DM sheet, A, 100 Mio DM", .waehrung = "DM", .tabelle = 'A', .wert = 1e8, .gebuehr = 51510, .tabellenGebuehr = 51510},
    // A DM sheet prices only the DM tables, rounds up to tenths and keeps its limits.
    {.name = "DM sheet, A", .waehrung = "DM", .tabelle = 'A', .wert = 10001, .satz = 13, .nenner = 20, .faktor = 0.9, .gebuehr = 52.70, .tabellenGebuehr = 90},
    {.name = "DM sheet, N", .waehrung = "DM", .tabelle = 'N', .wert = 8000, .gebuehr = 65, .tabellenGebuehr = 65},
    {.name = "DM sheet, E: nothing looked up, the minimum fee", .waehrung = "DM", .tabelle = 'E', .wert = 5000, .minGebuehr = 10, .gebuehr = 10, .tabellenGebuehr = 0},
    {.name = "DM sheet, G: nothing looked up", .waehrung = "DM", .tabelle = 'G', .wert = 5000, .gebuehr = 0, .tabellenGebuehr = 0},
    {.name = "DM sheet, A, § 144a", .waehrung = "DM", .tabelle = 'A', .wert = 10001, .erm144a = '1', .gebuehr = 72, .tabellenGebuehr = 90},
    // 210000 DM: 440 at its maximum; 60 % (264) lies below the reduced fee at 200000 DM
    // (410 x 70 % = 287).
    {.name = "DM sheet, A, value space with floor", .waehrung = "DM", .tabelle = 'A', .wert = 210000, .maxGebuehr = 440, .erm144 = '1', .gebuehr = 287, .tabellenGebuehr = 440},
    // A DM table on an EUR sheet: priced in DM from WertDM, rounded up to tenths, and the
    // threshold of § 144 tested on the DM value.
    {.name = "EUR sheet, N, § 144 on the DM value", .tabelle = 'N', .wert = 30000, .wertDM = 58674.90, .erm144 = '1', .gebuehr = 160, .tabellenGebuehr = 180},
    {.name = "EUR sheet, N, Glatt", .tabelle = 'N', .wert = 5113.43, .wertDM = 10001, .satz = 13, .nenner = 20, .faktor = 0.9, .gebuehr = 52.70, .tabellenGebuehr = 90},
    // The minimum value in EUR is converted to DM (9779.15), WertDM is not used.
    {.name = "EUR sheet, A, minimum value", .tabelle = 'A', .wert = 1000, .wertDM = 1955.83, .minWert = 5000, .gebuehr = 80, .tabellenGebuehr = 80},
    {.name = "EUR sheet, A, maximum value", .tabelle = 'A', .wert = 300000, .wertDM = 586749, .maxWert = 100000, .gebuehr = 410, .tabellenGebuehr = 410},
    // The minimum fee of 100 EUR becomes 195.58 DM.
    {.name = "EUR sheet, N, minimum fee in DM", .tabelle = 'N', .wert = 30000, .wertDM = 58674.90, .minGebuehr = 100, .gebuehr = 195.58, .tabellenGebuehr = 180},
    // A sheet neither in DM nor in EUR: the DM table from WertDM, to the cent, limits unchanged.
    {.name = "no currency, N", .waehrung = "", .tabelle = 'N', .wert = 5113.43, .wertDM = 10001, .satz = 13, .nenner = 20, .faktor = 0.9, .gebuehr = 52.65, .tabellenGebuehr = 90},
    {.name = "no currency, N, minimum fee kept", .waehrung = "", .tabelle = 'N', .wert = 5113.43, .wertDM = 10001, .minGebuehr = 100, .gebuehr = 100, .tabellenGebuehr = 90},
    {.name = "no currency, E", .waehrung = "", .tabelle = 'E', .wert = 30000, .gebuehr = 96, .tabellenGebuehr = 96},
};
// clang-format on

TEST(GebuehrBerechnen, Faelle) {
  for (const GebuehrenFall& f : kFaelle) {
    GebuehrDaten d;
    GebuehrDatenLeeren(&d);
    d.Wert[0] = f.wert;
    d.WertDM[0] = f.wertDM;
    d.Satz = f.satz;
    d.Nenner = f.nenner;
    d.MinWert = f.minWert;
    d.MaxWert = f.maxWert;
    d.MinGebuehr = f.minGebuehr;
    d.MaxGebuehr = f.maxGebuehr;
    d.Tabelle = f.tabelle;
    d.Erm144 = f.erm144;
    d.Erm144a = f.erm144a;
    const double gebuehr = GebuehrBerechnen(&d, f.faktor, f.waehrung);
    EXPECT_DOUBLE_EQ(gebuehr, f.gebuehr) << f.name;
    EXPECT_DOUBLE_EQ(d.Gebuehr, f.gebuehr) << f.name;
    EXPECT_DOUBLE_EQ(d.TabellenGebuehr, f.tabellenGebuehr) << f.name;
  }
}

TEST(GebuehrBerechnen, GrenzenEinerDMTabelleAufEinemEuroBlattWerdenDM) {
  GebuehrDaten d;
  GebuehrDatenLeeren(&d);
  d.Wert[0] = 30000;
  d.WertDM[0] = 58674.90;
  d.Satz = 10;
  d.Nenner = 10;
  d.Tabelle = 'N';
  d.MinGebuehr = 10;
  d.MaxGebuehr = 500;
  GebuehrBerechnen(&d, 1.0, "EUR");
  EXPECT_DOUBLE_EQ(d.MinGebuehr, 19.56);
  EXPECT_DOUBLE_EQ(d.MaxGebuehr, 977.92);

  // On the DM sheet and on a sheet of no currency they stay.
  for (const char* waehrung : {"DM", ""}) {
    d.MinGebuehr = 10;
    d.MaxGebuehr = 500;
    GebuehrBerechnen(&d, 1.0, waehrung);
    EXPECT_EQ(d.MinGebuehr, 10) << waehrung;
    EXPECT_EQ(d.MaxGebuehr, 500) << waehrung;
  }
}

TEST(GebuehrBerechnen, OhneSatzUndOhneDatensatz) {
  EXPECT_EQ(GebuehrBerechnen(nullptr, 1.0, "EUR"), 0.0);
  EXPECT_EQ(GebuehrDatenLeeren(nullptr), 0);
}

TEST(GebuehrDatenLeeren, WerteMinusEinsSonstNull) {
  GebuehrDaten d;
  d.Satz = 7;
  d.Tabelle = 'E';
  d.Wert[3] = 5;
  d.WertDM[9] = 5;
  EXPECT_EQ(GebuehrDatenLeeren(&d), 0);
  for (int i = 0; i < kvi::kGebuehrWerte; ++i) {
    EXPECT_EQ(d.Wert[i], -1) << i;
    EXPECT_EQ(d.WertDM[i], -1) << i;
  }
  EXPECT_EQ(d.Satz, 0);
  EXPECT_EQ(d.Nenner, 0);
  EXPECT_EQ(d.Gebuehr, 0);
  EXPECT_EQ(d.Tabelle, '\0');
  EXPECT_EQ(d.Erm144, '\0');
}

// ---------------------------------------------------------------------------------------------
// GebuehrWerteLesen

std::string GebuehrenInstanz() {
  return Linie({{0, "1. Instanz"}, {75, "_INST0"}});
}
// A value line: the value at 32-46 and its DM copy at 130-145.
std::string WertZeile(const std::string& wert, const std::string& dm = "") {
  return Linie({{0, "Geschäftswert"}, {32, wert}, {47, " EUR"}, {75, "_WERT0"}, {130, dm}});
}
// The sum of a value determination: 30-46 and 128-145.
std::string SummenZeile(const std::string& wert, const std::string& dm = "") {
  return Linie({{30, wert}, {75, "qWERT "}, {128, dm}});
}
std::string GebuehrZeile() {
  return Linie({{0, "Beurkundung"}, {50, "       96,00 EUR"}, {75, "aGEBU0"}});
}

TEST(GebuehrWerteLesen, WertUndSummenzeilenNaechsteZuerst) {
  ListenFeld liste({WertZeile("      999.999,00", "     1.955.830,00"), GebuehrenInstanz(),
                    WertZeile("       1.000,00", "        1.955,83"), GebuehrZeile(),
                    SummenZeile("         5.000,00", "          9.779,15"),
                    Linie({{0, "Text"}, {75, "_TEXT0"}}), GebuehrZeile()});
  struct GebuehrenFall {
    const char* waehrung;
    const char* version;
    bool mitDM;
  };
  const GebuehrenFall faelle[] = {{"EUR", "NEU", true},  {"EUR", "ALT", true},
                                  {"EUR", "", true},     {"EUR", "EUR", false},
                                  {"EUR", "NOT", false}, {"DM", "NEU", false}};
  for (const GebuehrenFall& f : faelle) {
    GebuehrDaten d;
    d.Satz = 5;
    EXPECT_EQ(GebuehrWerteLesen(&liste.feld, 6, &d, f.waehrung, f.version), 0.0);
    EXPECT_EQ(d.Satz, 0) << "cleared first";
    EXPECT_EQ(d.Wert[0], 5000) << f.waehrung << f.version;
    EXPECT_EQ(d.Wert[1], 1000) << f.waehrung << f.version;
    EXPECT_EQ(d.Wert[2], -1) << "the walk ends at the instance header";
    EXPECT_EQ(d.WertDM[0], f.mitDM ? 9779.15 : -1) << f.waehrung << f.version;
    EXPECT_EQ(d.WertDM[1], f.mitDM ? 1955.83 : -1) << f.waehrung << f.version;
    EXPECT_EQ(d.WertDM[2], -1);
  }
}

TEST(GebuehrWerteLesen, ZehnNaechsteVonZwoelfWertzeilen) {
  std::vector<std::string> zeilen = {GebuehrenInstanz()};
  for (int i = 1; i <= 12; ++i) {
    char wert[16];
    std::snprintf(wert, sizeof wert, "%15s", (std::to_string(i * 100) + ",00").c_str());
    zeilen.push_back(WertZeile(wert));
  }
  zeilen.push_back(GebuehrZeile());
  ListenFeld liste(zeilen);
  GebuehrDaten d;
  GebuehrWerteLesen(&liste.feld, 13, &d, "EUR", "EUR");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.Wert[i], (12 - i) * 100) << i;
}

TEST(GebuehrWerteLesen, OhneWertzeileBleibtMinusEins) {
  ListenFeld liste({GebuehrenInstanz(), GebuehrZeile(), GebuehrZeile()});
  GebuehrDaten d;
  GebuehrWerteLesen(&liste.feld, 2, &d, "EUR", "EUR");
  EXPECT_EQ(d.Wert[0], -1);
  // Line 0 ends the walk too, and a line behind the list reads nothing.
  ListenFeld ohneKopf({WertZeile("         700,00"), GebuehrZeile()});
  GebuehrWerteLesen(&ohneKopf.feld, 40, &d, "EUR", "EUR");
  EXPECT_EQ(d.Wert[0], 700);
  EXPECT_EQ(GebuehrWerteLesen(static_cast<const TFELDINFO*>(nullptr), 1, &d, "EUR", "EUR"), 0.0);
  EXPECT_EQ(d.Wert[0], -1);
  EXPECT_EQ(GebuehrWerteLesen(&ohneKopf.feld, 1, nullptr, "EUR", "EUR"), 0.0);
}

}  // namespace
