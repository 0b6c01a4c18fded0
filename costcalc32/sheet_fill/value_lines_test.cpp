// KaViKosKostenBlattFuellen sub-functions 3 (item 2 = 1), 8 and 7 (item 4 = 2): value lines with
// their DM copies, the heading, items and changed values of a value determination, the next item
// number and the sum of a value determination.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"

namespace {

using namespace kosto_test;

// Fields of the entry mask: the value, its text (up to 120 characters), the currency it was
// entered in, the changed flag, the item counter, the flag of an item inside the block.
constexpr int kWert = 30;
constexpr int kWertZaehler = 32;
constexpr int kImBlock = 33;
constexpr int kWertNummer = 34;

struct Werte : Masken {
  Werte() {
    E.AddField(kWert, FieldKind::Double);
    E.AddField(kText, FieldKind::Text, 120);
    E.AddField(kEingabe, FieldKind::Text, 3);
    E.AddField(kGeaendert, FieldKind::Long);
    E.AddField(kWertZaehler, FieldKind::Long);
    E.AddField(kImBlock, FieldKind::Text, 1);
    E.AddField(kWertNummer, FieldKind::Long);
  }
  void Eingeben(double wert, const std::string& text, const std::string& eingabe = "EUR") {
    kvi::WriteDouble(&E, 0, kWert, wert);
    kvi::WriteText(&E, 0, kText, text);
    kvi::WriteText(&E, 0, kEingabe, eingabe);
  }
  // Sub-function 3 with item 2 = 1: the code (item 8), the marker of the mask of several
  // subjects (item 12) and item 14.
  int Wert(const std::string& code, const std::string& item14 = "0",
           const std::string& marke = "0") {
    return Fuellen(
        E, "3,10,1,30,20,11,12,14," + code + ",13,15,31," + marke + ",24," + item14 + ",32,33");
  }
  int Summe() { return Fuellen(E, "7,10,QWERT,15,2,14"); }
};

TEST(Wertzeile, ValueWithItsDMCopy) {
  struct Fall {
    const char* name;
    const char* waehrung;
    const char* tabelle;
    double wert;
    const char* eingabe;
    Zeile erwartet;
  };
  const Fall faelle[] = {
      {"DM sheet", "DM", "ALT", 1000, "DM", WertZeile("1.000,00", " DM")},
      {"EUR sheet, table E: no DM copy", "EUR", "EUR", 30000, "EUR", WertZeile("30.000,00")},
      {"EUR sheet, table N, in EUR: the DM step value", "EUR", "NEU", 15338.76, "EUR",
       WertZeile("15.338,76", " EUR", "30.000,00")},
      {"EUR sheet, table A, in DM: shown in EUR, the DM value kept", "EUR", "ALT", 1000, "DM",
       WertZeile("511,29", " EUR", "1.000,00").Marke(147)},
  };
  for (const Fall& f : faelle) {
    Werte m;
    m.Einstellen(f.waehrung, f.tabelle);
    m.Setzen({kInst, kLeer}, 1);
    m.Eingeben(f.wert, "Geschäftswert", f.eingabe);
    ASSERT_EQ(m.Wert("_WERT0"), 0) << f.name;
    ExpectSheet({kInst, f.erwartet, kLeer}, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), 2) << f.name;
  }
}

// Item 14 = 1 replaces the selected value line; the fee behind it is priced on the new value.
// On the mask of several subjects the changed flag stays.
TEST(Wertzeile, ReplacesTheSelectedLine) {
  for (const char* marke : {"0", "44"}) {
    Werte m;
    const Zeile gebuehr = GebuehrZeile("Beurkundung", "10,00", "10", "42,00");
    m.Setzen({kInst, WertZeile("5.000,00"), gebuehr, kLeer}, 1);
    m.Eingeben(30000, "Geschäftswert");
    ASSERT_EQ(m.Wert("_WERT0", "1", marke), 0);
    ExpectSheet(
        {kInst, WertZeile("30.000,00"), GebuehrZeile("Beurkundung", "10,00", "10", "96,00"), kLeer},
        m.Zeilen(), marke);
    EXPECT_EQ(m.Markiert(), 2);
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), marke == std::string("0") ? 1 : 0);
  }
}

// "Change the value" works on the line it is meant for: the replacement of a value line (item 14
// = 1) with a fee, a text row of the fee, the instance header or the sum of a value
// determination selected, and the new value of an item with no row of an item selected, are
// refused with a box that names the line, and nothing changes (the fee line once became a value
// line and the sheet lost its fee).
TEST(Wertzeile, OnlyAValueLineIsReplaced) {
  const Blatt blatt = {kInst,
                       WertZeile("150.000,00"),
                       Zeile("AGEBU0", "Beurkundung des Kaufvertrags"),
                       GebuehrZeile("§ 36 II KostO, 20/10", "20,00", "10", "564,00").An(80, "1"),
                       WertKopf("Wertermittlung für den Vollzug"),
                       WertKopfStrich(),
                       WertPosten(2, "1) Garage", "5.000,00"),
                       WertSummenStrich(3),
                       WertSumme(4, "5.000,00"),
                       kLeer};
  const std::string wertzeile =
      " ist keine Wertzeile: nur eine Wertzeile wird durch den neuen Wert ersetzt. Es wurde "
      "nichts geändert. -> OK";
  const std::string posten =
      " ist kein Posten einer Wertermittlung: nur der Wert eines Postens wird geändert. Es wurde "
      "nichts geändert. -> OK";
  struct Fall {
    const char* name;
    const char* code;
    int markiert;
    std::string box;
  };
  const Fall faelle[] = {
      {"the fee", "_WERT0", 3, "Die gewählte Zeile \"§ 36 II KostO, 20/10\"" + wertzeile},
      {"the fee's text row", "_WERT0", 2,
       "Die gewählte Zeile \"Beurkundung des Kaufvertrags\"" + wertzeile},
      {"the instance header", "_WERT0", 0, "Die gewählte Zeile \"Kaufvertrag\"" + wertzeile},
      {"the sum of a value determination", "_WERT0", 8, "Die gewählte Zeile" + wertzeile},
      {"an item's value on the value line", "QWERT", 1,
       "Die gewählte Zeile \"Geschäftswert\"" + posten},
      {"an item's value on the heading", "QWERT", 4,
       "Die gewählte Zeile \"Wertermittlung für den Vollzug\"" + posten},
  };
  for (const Fall& f : faelle) {
    Werte m;
    m.Setzen(blatt, f.markiert);
    m.Eingeben(200000, "Geschäftswert");
    kvi::Journal::Instance().Clear();
    m.Wert(f.code, "1");
    EXPECT_EQ(m.Zeilen(), blatt) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 0) << f.name;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{"Box [Fehler] " + f.box})
        << f.name;
  }
}

// A negative value is refused with a box for a value line and for an item, and an item number
// that can take no further item (the counter at 2.147.483.647) is refused as well: the sheet
// stays as it was, and the counter too.
TEST(Wertzeile, NegativeValuesAndAFullCounterAreRefused) {
  struct Fall {
    const char* name;
    const char* code;
    double wert;
    int32_t zaehler;
    std::string box;
  };
  const Fall faelle[] = {
      {"a negative value line", "_WERT0", -5000, 0,
       "Box [Fehler] Der Gegenstandswert -5.000,00 liegt nicht zwischen 0,00 und "
       "999.999.999,99. Es wurde nichts geändert. -> OK"},
      {"a negative item", "QWERT", -5000, 1,
       "Box [Fehler] Der Gegenstandswert -5.000,00 liegt nicht zwischen 0,00 und "
       "999.999.999,99. Es wurde nichts geändert. -> OK"},
      {"a full counter", "QWERT", 5000, 2147483647,
       "Box [Fehler] Die Nummer des Postens 2.147.483.647 liegt nicht zwischen 0 und "
       "2.147.483.646. Es wurde nichts geändert. -> OK"},
  };
  for (const Fall& f : faelle) {
    Werte m;
    const Blatt blatt = {kInst, WertZeile("5.000,00"), kLeer};
    m.Setzen(blatt, 1);
    m.Eingeben(f.wert, "Grundstück");
    kvi::WriteLong(&m.E, 0, kWertZaehler, f.zaehler);
    kvi::Journal::Instance().Clear();
    ASSERT_EQ(m.Wert(f.code), 0) << f.name;
    EXPECT_EQ(m.Zeilen(), blatt) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kWertZaehler), f.zaehler) << f.name;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{f.box}) << f.name;
  }
}

// Item 2 other than 1 (and the collection fee 3) puts in nothing; the instance is recalculated
// and the line below the selection selected.
TEST(Wertzeile, AnotherItem2OnlyRecalculates) {
  Werte m;
  const Zeile gebuehr = GebuehrZeile("Beurkundung", "10,00", "10", "42,00");
  m.Setzen({kInst, WertZeile("30.000,00"), gebuehr, kLeer}, 1);
  m.Eingeben(1000, "Geschäftswert");
  ASSERT_EQ(Fuellen(m.E, "3,10,2,30,20,11,12,14,_WERT0,13,15,31,0,24,0,32,33"), 0);
  ExpectSheet(
      {kInst, WertZeile("30.000,00"), GebuehrZeile("Beurkundung", "10,00", "10", "96,00"), kLeer},
      m.Zeilen(), "item 2 = 2");
  EXPECT_EQ(m.Markiert(), 2);
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1);
}

// The heading and its underline go before the position of the selected line, which then holds
// the selection on its first row.
TEST(Wertzeile, HeadingOfAValueDetermination) {
  Werte m;
  const Zeile kopf = Zeile("AGEBU0", "Beurkundung");
  const Zeile gebuehr = GebuehrZeile("§ 36 II KostO", "10,00", "10", "96,00").An(80, "1");
  m.Setzen({kInst, kopf, gebuehr}, 2);
  m.Eingeben(0, "Wertermittlung Grundbesitz");
  ASSERT_EQ(m.Wert("QWERT0"), 0);
  ExpectSheet({kInst, WertKopf("Wertermittlung Grundbesitz"), WertKopfStrich(), kopf, gebuehr},
              m.Zeilen(), "heading");
  EXPECT_EQ(m.Markiert(), 3);
}

// A new item behind the items so far: the next number, its text in rows, the value on the last
// row; the selection stays on the line that was selected. Each row of 50 of the entry field is a
// row of the sheet, wrapped where it is longer than the 29 characters a row holds: nothing of the
// text is lost (characters 29-49 of a row once vanished). A text that needs more than three rows
// is refused and the sheet stays.
TEST(Wertermittlung, TheRowsOfAnItemText) {
  struct Fall {
    std::string text;
    std::vector<std::string> zeilen;  // the text of each row from column 3; none: refused
  };
  const std::string a(29, 'a');
  const auto reihe = [](const std::string& text) {
    return text + std::string(50 - text.size(), ' ');
  };
  const Fall faelle[] = {
      {"Acker   ", {"Acker"}},
      {a, {a}},
      // Without a blank the row breaks hard behind 29 characters.
      {a + std::string(11, 'x'), {a, std::string(11, 'x')}},
      {"Grundstück Gemarkung Süd Flur 3 Flurstück 17",
       {"Grundstück Gemarkung Süd Flur", "3 Flurstück 17"}},
      {reihe("Grundstück, Gemarkung Süd") + "Flur 3, Flurstück 17",
       {"Grundstück, Gemarkung Süd", "Flur 3, Flurstück 17"}},
      {reihe("Wohnhaus") + reihe("Gartenhaus") + "Garage", {"Wohnhaus", "Gartenhaus", "Garage"}},
      {reihe("Wohnhaus mit Einliegerwohnung im Erdgeschoss") + "Garage",
       {"Wohnhaus mit Einliegerwohnung", "im Erdgeschoss", "Garage"}},
      // Four rows: refused.
      {reihe("Wohnhaus mit Einliegerwohnung im Erdgeschoss") + reihe("Garage") + "Stellplatz", {}},
      {std::string(29, 'a') + std::string(21, 'x') + std::string(29, 'b') + std::string(41, 'c'),
       {}},
  };
  for (const Fall& f : faelle) {
    Werte m;
    const Blatt vorher = {kInst, WertKopf(), WertKopfStrich(), kLeer};
    m.Setzen(vorher, 3);
    m.Eingeben(1000, f.text);
    kvi::WriteLong(&m.E, 0, kWertZaehler, 0);
    if (f.zeilen.empty()) {
      kvi::Journal::Instance().Clear();
      m.Wert("QWERT");
      EXPECT_EQ(m.Zeilen(), vorher) << f.text;
      EXPECT_EQ(kvi::ReadLong(&m.E, 0, kWertZaehler), 0) << f.text;
      EXPECT_EQ(kvi::Journal::Instance().Lines(),
                std::vector<std::string>{
                    "Box [Fehler] Der Text des Postens braucht mehr als 3 Zeilen des Kostenblatts "
                    "zu je 29 Zeichen; bitte kürzen. Es wurde nichts geändert. -> OK"})
          << f.text;
      continue;
    }
    ASSERT_EQ(m.Wert("QWERT"), 0) << f.text;
    Blatt erwartet = {kInst, WertKopf(), WertKopfStrich()};
    for (std::size_t i = 0; i < f.zeilen.size(); ++i) {
      Zeile z = WertPosten(2 + static_cast<int>(i), "");
      z.An(3, f.zeilen[i]);
      if (i == 0) z.An(0, "1)");
      if (i + 1 == f.zeilen.size()) z.Rechts(32, 15, "1.000,00").An(47, " EUR");
      erwartet.push_back(z);
    }
    erwartet.push_back(kLeer);
    ExpectSheet(erwartet, m.Zeilen(), f.text);
    EXPECT_EQ(m.Markiert(), static_cast<int>(erwartet.size()) - 1) << f.text;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kWertZaehler), 1);
  }
}

// The tenth item: row 11 in two columns, the number in two digits with the text one place
// further; on the mask of several subjects the item is marked at 98.
TEST(Wertermittlung, TwoDigitRowsAndNumbers) {
  Werte m;
  Blatt vorher = {kInst, WertKopf(), WertKopfStrich()};
  for (int k = 1; k <= 9; ++k)
    vorher.push_back(WertPosten(k + 1, std::to_string(k) + ") Posten", "100,00"));
  const Blatt oben = vorher;
  vorher.push_back(kLeer);
  m.Setzen(vorher, 12);
  m.Eingeben(2500, "Garage");
  kvi::WriteLong(&m.E, 0, kWertZaehler, 9);
  ASSERT_EQ(m.Wert("QWERT", "0", "44"), 0);
  ExpectSheet(Verbinden(oben, WertPosten(11, "10) Garage", "2.500,00").Marke(98), kLeer),
              m.Zeilen(), "tenth item");
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, kWertZaehler), 10);
}

// A value determination of three items, the second of three rows, with its sum.
Blatt Block(const std::string& summe, const std::string& garten = "20.000,00") {
  return {kInst,
          WertKopf(),
          WertKopfStrich(),
          WertPosten(2, "1) Haus", "100.000,00"),
          WertPosten(3, "2) Garten"),
          WertPosten(4, "   Obstwiese"),
          WertPosten(5, "   und Teich", garten),
          WertPosten(6, "3) Garage", "10.000,00"),
          WertSummenStrich(7),
          WertSumme(8, summe),
          kLeer};
}

// Inside the block the new item goes before the item that holds the selected line (before its
// first row from any of its rows), behind the heading's underline, or before the sum underline;
// it keeps the number the entry mask gives, and the block is renumbered and summed. The line
// behind the sum is selected. An item without the flag of the block (item 16) goes there alike
// when the selected line belongs to the block, with the next number (it went above the heading,
// out of the block and its sum).
TEST(Wertermittlung, ANewItemInsideTheBlock) {
  // The items after the insertion, with their new numbers and rows.
  const auto nachher = [](std::vector<Zeile> posten) {
    Blatt b = {kInst, WertKopf(), WertKopfStrich()};
    for (const Zeile& z : posten) b.push_back(z);
    b.push_back(WertSummenStrich(8));
    b.push_back(WertSumme(9, "135.000,00"));
    b.push_back(kLeer);
    return b;
  };
  const Blatt vorDemZweiten = nachher(
      {WertPosten(2, "1) Haus", "100.000,00"), WertPosten(3, "2) Brunnen", "5.000,00"),
       WertPosten(4, "3) Garten"), WertPosten(5, "   Obstwiese"),
       WertPosten(6, "   und Teich", "20.000,00"), WertPosten(7, "4) Garage", "10.000,00")});
  const Blatt amEnde =
      nachher({WertPosten(2, "1) Haus", "100.000,00"), WertPosten(3, "2) Garten"),
               WertPosten(4, "   Obstwiese"), WertPosten(5, "   und Teich", "20.000,00"),
               WertPosten(6, "3) Garage", "10.000,00"), WertPosten(7, "4) Brunnen", "5.000,00")});
  struct Fall {
    const char* name;
    int markiert;
    int nummer;  // from the entry mask (sub-function 8)
    Blatt erwartet;
  };
  const Fall faelle[] = {
      {"on the first row of the second item", 4, 2, vorDemZweiten},
      {"on the third row of the second item", 6, 2, vorDemZweiten},
      {"on the heading", 1, 1,
       nachher({WertPosten(2, "1) Brunnen", "5.000,00"), WertPosten(3, "2) Haus", "100.000,00"),
                WertPosten(4, "3) Garten"), WertPosten(5, "   Obstwiese"),
                WertPosten(6, "   und Teich", "20.000,00"),
                WertPosten(7, "4) Garage", "10.000,00")})},
      {"on the heading's underline", 2, 1,
       nachher({WertPosten(2, "1) Brunnen", "5.000,00"), WertPosten(3, "2) Haus", "100.000,00"),
                WertPosten(4, "3) Garten"), WertPosten(5, "   Obstwiese"),
                WertPosten(6, "   und Teich", "20.000,00"),
                WertPosten(7, "4) Garage", "10.000,00")})},
      {"on the sum underline", 8, 4, amEnde},
      {"on the sum", 9, 4, amEnde},
  };
  for (const Fall& f : faelle) {
    for (const bool imBlock : {true, false}) {
      const std::string name = std::string(f.name) + (imBlock ? "" : ", without the flag");
      Werte m;
      m.Setzen(Block("130.000,00"), f.markiert);
      m.Eingeben(5000, "Brunnen");
      // Without the flag the entry mask counts the items so far; the item gets the next number.
      const int32_t zaehler = imBlock ? f.nummer : f.nummer - 1;
      kvi::WriteLong(&m.E, 0, kWertZaehler, zaehler);
      kvi::WriteText(&m.E, 0, kImBlock, imBlock ? "1" : "");
      ASSERT_EQ(m.Wert("QWERT"), 0) << name;
      ExpectSheet(f.erwartet, m.Zeilen(), name);
      EXPECT_EQ(m.Markiert(), 11) << name;
      EXPECT_EQ(kvi::ReadLong(&m.E, 0, kWertZaehler), f.nummer) << name;
    }
  }
}

// A changed value goes into the item's last row with its DM copy, whichever row is selected, and
// the block is summed again.
TEST(Wertermittlung, AChangedItemValue) {
  const auto block = [](const char* garten, const char* gartenDM, const char* summe,
                        const char* summeDM) {
    return Blatt{kInst,
                 WertKopf(),
                 WertKopfStrich(),
                 WertPosten(2, "1) Haus", "100.000,00", "195.583,00"),
                 WertPosten(3, "2) Garten"),
                 WertPosten(4, "   und Teich", garten, gartenDM),
                 WertSummenStrich(5),
                 WertSumme(6, summe, summeDM),
                 kLeer};
  };
  for (int markiert : {4, 5}) {
    Werte m;
    m.Einstellen("EUR", "NEU");
    m.Setzen(block("20.000,00", "39.116,60", "120.000,00", "234.699,60"), markiert);
    m.Eingeben(25000, "");
    ASSERT_EQ(m.Wert("QWERT", "1"), 0);
    ExpectSheet(block("25.000,00", "48.895,75", "125.000,00", "244.478,75"), m.Zeilen(),
                "row " + std::to_string(markiert));
    EXPECT_EQ(m.Markiert(), 8);
  }
}

// Sub-function 8: 1 on the heading's underline, an item's own number on any of its rows, the
// last number + 1 on the sum underline.
TEST(Wertermittlung, TheNextItemNumber) {
  const int faelle[][2] = {{2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 4}};
  for (const auto& [markiert, nummer] : faelle) {
    Werte m;
    m.Setzen(Block("130.000,00"), markiert);
    ASSERT_EQ(Fuellen(m.E, "8,10,34"), 0);
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kWertNummer), nummer) << markiert;
  }
  // A last item of three rows: its number stands two rows above its last one (the sum
  // underline gave 1, its last row 0).
  const Blatt drei = {kInst,
                      WertKopf(),
                      WertKopfStrich(),
                      WertPosten(2, "1) Haus", "100.000,00"),
                      WertPosten(3, "2) Garten"),
                      WertPosten(4, "   mit Teich"),
                      WertPosten(5, "   und Laube", "20.000,00"),
                      WertSummenStrich(6),
                      WertSumme(7, "120.000,00")};
  const int faelleDrei[][2] = {{4, 2}, {5, 2}, {6, 2}, {7, 3}};
  for (const auto& [markiert, nummer] : faelleDrei) {
    Werte m;
    m.Setzen(drei, markiert);
    ASSERT_EQ(Fuellen(m.E, "8,10,34"), 0);
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kWertNummer), nummer) << "three rows, " << markiert;
  }
}

// Sub-function 7 with item 4 = 2: underline and sum below the items, in two-column row numbers;
// the last line is selected.
TEST(Wertermittlung, TheSumOfAValueDetermination) {
  Werte m;
  Blatt oben = {kInst, WertKopf(), WertKopfStrich()};
  for (int k = 1; k <= 10; ++k)
    oben.push_back(
        WertPosten(k + 1, std::to_string(k) + ") Posten", std::to_string(k) + ".000,00"));
  m.Setzen(Verbinden(oben, kLeer, kLeer), 13);
  ASSERT_EQ(m.Summe(), 0);
  ExpectSheet(Verbinden(oben, WertSummenStrich(12), WertSumme(13, "55.000,00"), kLeer, kLeer),
              m.Zeilen(), "eleven rows");
  EXPECT_EQ(m.Markiert(), 16);
}

// On a DM sheet 20 dashes; on an EUR sheet with a DM table the DM copies are summed, a missing
// one computed and written into its item (a row without a value stays), and a value entered in
// DM marks the sum.
TEST(Wertermittlung, TheSumWithDMCopies) {
  {
    Werte m;
    m.Einstellen("DM", "NEU");
    const Blatt oben = {kInst, WertKopf(), WertKopfStrich(),
                        WertPosten(2, "1) Haus", "100.000,00", "", " DM")};
    m.Setzen(Verbinden(oben, kLeer), 4);
    ASSERT_EQ(m.Summe(), 0);
    ExpectSheet(
        Verbinden(oben, WertSummenStrich(3, " DM"), WertSumme(4, "100.000,00", "", " DM"), kLeer),
        m.Zeilen(), "DM sheet");
  }
  Werte m;
  m.Einstellen("EUR", "NEU");
  const auto block = [](const char* gartenDM) {
    return Blatt{kInst,
                 WertKopf(),
                 WertKopfStrich(),
                 WertPosten(2, "1) Haus", "100.000,00", "195.583,00"),
                 WertPosten(3, "2) Garten"),
                 WertPosten(4, "   und Teich", "20.000,00", gartenDM),
                 WertPosten(5, "3) Garage", "511,29", "1.000,00").Marke(147)};
  };
  m.Setzen(Verbinden(block(""), kLeer), 7);
  ASSERT_EQ(m.Summe(), 0);
  ExpectSheet(Verbinden(block("39.116,60"), WertSummenStrich(6),
                        WertSumme(7, "120.511,29", "235.699,60").Marke(147), kLeer),
              m.Zeilen(), "EUR sheet, table N");
}

// No item directly above the selection, or the selection itself on an item: 21007, nothing
// inserted, the last line selected.
TEST(Wertermittlung, TheSumRefused) {
  struct Fall {
    const char* name;
    Blatt blatt;
    int markiert;
  };
  const Fall faelle[] = {
      {"a value line above", {kInst, WertZeile("1.000,00"), kLeer, kLeer}, 2},
      {"a sum above",
       {kInst, WertKopf(), WertKopfStrich(), WertPosten(2, "1) A", "1,00"), WertSummenStrich(3),
        WertSumme(4, "1,00"), kLeer},
       6},
      {"on an item",
       {kInst, WertKopf(), WertKopfStrich(), WertPosten(2, "1) A", "1,00"),
        WertPosten(3, "2) B", "2,00"), kLeer},
       4},
  };
  for (const Fall& f : faelle) {
    Werte m;
    m.Setzen(f.blatt, f.markiert);
    EXPECT_EQ(m.Summe(), 0) << f.name;
    EXPECT_EQ(m.Zeilen(), f.blatt) << f.name;
    EXPECT_EQ(m.Meldungen(), std::vector<int>{21007}) << f.name;
    EXPECT_EQ(m.Markiert(), static_cast<int>(f.blatt.size()) - 1) << f.name;
  }
}

}  // namespace
