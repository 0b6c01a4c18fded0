// KaViKosGNOTKG sub-functions 0, 5, 15, 16, 21, 23, 25, 29 and 30 on GNotKG sheets: the lines
// each puts in (golden sheets in golden/, byte for byte, with the recalculated sums), the
// selection, the change flag and the record-number array afterwards, and the refusals. The fees
// are worked out by hand from table B (1000 -> 19, 5000 -> 45, 10000 -> 75, 15000 -> 91,
// 30000 -> 125) and the escrow fee (table B of the payout, at least 1,00).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/record_numbers.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/golden_sheet.h"

namespace {

using namespace kosto_test;
using kvi::testing::Linie;

// The cost mask K: the sheet (10) and, for sub-function 5 on its own sheet, flat-rate
// percentage 31, maximum 32, VAT 33, currency 34, change flag 35 and the VAT fields 36-38.
// The entry mask E: value 20, text 21, VAT 22, flat-rate percentage 23 and maximum 24,
// currency 25, change flag 26, replace flag 27, item counter 28, continuation 29, the account
// list 40, the array's count 41 and handle 42, the share table's rows 43 and handle 44, the
// participant's column 45, the share list 46, the movement list 47, mass 48, kind 49, results
// 50-52.
constexpr int kBlatt = 10;
constexpr int kGeaendert = 26;

struct BlattMasken {
  kvi::testing::TestOffice buero;
  CKVI_Window K{buero.Db(), nullptr, "Kostenmaske"};
  CKVI_Window E{buero.Db(), &K, "Eingabe"};
  BlattMasken() {
    K.AddField(kBlatt, FieldKind::List);
    for (int f : {31, 32, 33}) K.AddField(f, FieldKind::Double);
    K.AddField(34, FieldKind::Text, 3);
    K.AddField(35, FieldKind::Long);
    for (int f : {36, 37, 38}) K.AddField(f, FieldKind::Text, 10);
    E.AddField(20, FieldKind::Double);
    E.AddField(21, FieldKind::Text, 120);
    for (int f : {22, 23, 24}) E.AddField(f, FieldKind::Double);
    E.AddField(25, FieldKind::Text, 3);
    for (int f : {26, 27, 28, 41, 42, 43, 44, 45}) E.AddField(f, FieldKind::Long);
    E.AddField(29, FieldKind::Text, 1);
    E.AddField(40, FieldKind::MultiList);
    E.AddField(46, FieldKind::List);
    E.AddField(47, FieldKind::MultiList);
    E.AddField(48, FieldKind::Text, 8);
    E.AddField(49, FieldKind::Text, 3);
    E.AddField(50, FieldKind::Text, 50);
    E.AddField(51, FieldKind::Text, 50);
    E.AddField(52, FieldKind::Double);
    for (CKVI_Window* m : {&K, &E}) {
      kvi::WriteDouble(m, 0, m == &K ? 33 : 22, 19);
      kvi::WriteText(m, 0, m == &K ? 34 : 25, "EUR");
    }
    kvi::Journal::Instance().Clear();
  }
  ~BlattMasken() {
    kvi::ReleaseCarried(kvi::ReadLong(&E, 0, 42));
    kvi::ReleaseCarried(kvi::ReadLong(&E, 0, 44));
    kvi::Journal::Instance().Clear();
  }
  TListBox& Liste(CKVI_Window& m, int feld) {
    return *static_cast<TListBox*>(m.Field(feld)->control.get());
  }
  void Setzen(const Blatt& zeilen, int markiert) {
    Liste(K, kBlatt).ClearList();
    for (const std::string& z : zeilen) Liste(K, kBlatt).AddString(z.c_str());
    Liste(K, kBlatt).SetSelIndex(markiert);
  }
  void Auswahl(int feld, const std::vector<std::string>& zeilen) {
    TListBox& l = Liste(E, feld);
    l.ClearList();
    std::vector<int> alle;
    for (const std::string& z : zeilen) {
      alle.push_back(static_cast<int>(alle.size()));
      l.AddString(z.c_str());
    }
    l.SetSelIndexes(alle.data(), static_cast<int>(alle.size()), true);
  }
  Blatt Zeilen() { return Liste(K, kBlatt).Items(); }
  int Markiert() { return Liste(K, kBlatt).GetSelIndex(); }
  int Rufen(CKVI_Window& m, const std::string& args) { return KaViKosGNOTKG(&m, 0, args.c_str()); }
  std::vector<int32_t> Nummern() { return kvi::RecordNumbers(&E, 0, 41, 42).Entries(); }
  std::vector<int> Meldungen() { return kvi::Journal::Instance().MessageNumbers(); }
};

Zeile BlattGebuehr(std::string_view text, std::string_view code, std::string_view satz,
                   std::string_view betrag) {
  return Zeile("aGEBU0", text).An(81, code).Rechts(91, 7, satz).An(104, "G").Betrag(betrag);
}

// A finished instance: value 10000, a fee 2,00 (150,00), an empty line to insert at, VAT 19 %
// and the end sum.
Blatt BlattInstanz(std::string_view wert = "10.000,00", std::string_view gebuehr = "150,00",
                   std::string_view mwst = "28,50", std::string_view ende = "178,50") {
  return {Zeile("_INST0", "Kaufvertrag"),
          WertZeile(wert),
          BlattGebuehr("Beurkundung", "21100", "2,00", gebuehr),
          Zeile("_LEER0"),
          BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. Nr. 32014 KV", mwst),
          Strich("ENDSU0", '-'),
          BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", ende),
          Strich("ENDSU2", '=')};
}

void BlattGolden(BlattMasken& m, const char* datei, const std::string& name) {
  kvi::testing::ExpectGoldenSheet(
      std::string(KVI_SOURCE_DIR) + "/costcalc32/gnotkg_entry/golden/" + datei + ".sheet",
      m.Zeilen(), name);
}

// Items of sub-function 23: sheet, kind, value, text, pct, max, VAT, -, code, currency, "44"
// flag, change flag, replace, counter, continuation.
std::string Wert23(const std::string& art, const std::string& code, const std::string& flag = "0") {
  return "23,10," + art + ",20,21,23,24,22,0," + code + ",25," + flag + ",26,27,28,29";
}

// A value line put in at the empty line, then one in place of the instance's value line (the
// fee priced anew, the number of lines kept), an escrow payout line, and a payout of 0 refused:
// it pays nothing out and bears no fee (it stood at the minimum 1,00).
TEST(GNotKGWerte, ValueLinesAndPayoutLines) {
  BlattMasken m;
  m.Setzen(BlattInstanz(), 3);
  kvi::WriteDouble(&m.E, 0, 20, 5000);
  kvi::WriteText(&m.E, 0, 21, "Geschäftswert Nachtrag");
  // No fee stands below the new value line: the end sum stays 178,50.
  EXPECT_EQ(0, m.Rufen(m.E, Wert23("1", "_WERT0")));
  EXPECT_EQ(4, m.Markiert());
  EXPECT_EQ(1, kvi::ReadLong(&m.E, 0, kGeaendert));
  // In place of line 1: 30000 -> 2 x 125 = 250,00; 19 % = 47,50; 297,50
  m.Liste(m.K, kBlatt).SetSelIndex(1);
  kvi::WriteDouble(&m.E, 0, 20, 30000);
  kvi::WriteLong(&m.E, 0, 27, 1);
  kvi::WriteText(&m.E, 0, 21, "Geschäftswert");
  EXPECT_EQ(0, m.Rufen(m.E, Wert23("1", "_WERT0", "44")));
  EXPECT_EQ(9u, m.Zeilen().size());
  // A payout before the empty line (now 4): 15000 -> 91,00 marked '1' at 101; 250 + 91 = 341,
  // 19 % = 64,79, 405,79
  kvi::WriteLong(&m.E, 0, 27, 0);
  m.Liste(m.K, kBlatt).SetSelIndex(4);
  kvi::WriteDouble(&m.E, 0, 20, 15000);
  kvi::WriteText(&m.E, 0, 21, "Verwahrgebühr gem. Nr. 25300 / 25301 KV");
  EXPECT_EQ(0, m.Rufen(m.E, Wert23("3", "aHEBE0")));
  EXPECT_EQ(6, m.Markiert());
  BlattGolden(m, "werte_und_auszahlungen", "value lines and payouts");
  EXPECT_TRUE(m.Meldungen().empty());
  // A payout of 0: refused as a negative one is, nothing written.
  const Blatt vorher = m.Zeilen();
  kvi::WriteDouble(&m.E, 0, 20, 0);
  m.Rufen(m.E, Wert23("3", "aHEBE0"));
  EXPECT_EQ(vorher, m.Zeilen());
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die Auszahlung 0,00 liegt nicht zwischen 0,01 "
                                     "und 999.999.999,99. Es wurde nichts geändert. -> OK"});
}

// A value determination: the heading with its underline, items of one, one, two (wrapped at a
// blank), two (broken hard behind 29 characters), three (three rows of the entry field) and two
// rows (a row of the entry field wrapped), nothing of a text lost; an item put in inside the
// block before the sum, a value changed, and the renumbering past item 9.
TEST(GNotKGWerte, ValueDetermination) {
  BlattMasken m;
  m.Setzen(BlattInstanz(), 3);
  kvi::WriteText(&m.E, 0, 21, "Wertermittlung");
  EXPECT_EQ(0, m.Rufen(m.E, Wert23("1", "QWERT0")));
  EXPECT_EQ(5, m.Markiert());
  // Items above the empty line, each with the next number.
  const auto reihe = [](const std::string& text) {
    return text + std::string(50 - text.size(), ' ');
  };
  const std::string texte[] = {
      "A",
      std::string(29, 'b'),
      "Grundstück Gemarkung Süd Flur 3 Flurstück 17",
      std::string(29, 'd') + std::string(11, 'e'),
      reihe("Wohnhaus") + reihe("Gartenhaus") + "Garage",
      reihe("Lagerhalle mit Büroanbau und Stellplätzen") + "Zufahrt",
  };
  double wert = 1000;
  for (const std::string& text : texte) {
    kvi::WriteText(&m.E, 0, 21, text);
    kvi::WriteDouble(&m.E, 0, 20, wert);
    EXPECT_EQ(0, m.Rufen(m.E, Wert23("1", "QWERT"))) << text;
    wert += 1000;
  }
  EXPECT_EQ(6, kvi::ReadLong(&m.E, 0, 28));
  // The block's sum below the items, as the sheet holds it; the sum underline is selected.
  const int leer = m.Markiert();
  m.Liste(m.K, kBlatt).InsertString(std::string(WertSumme(15, "0,00")).c_str(), leer);
  m.Liste(m.K, kBlatt).InsertString(std::string(WertSummenStrich(14)).c_str(), leer);
  // An item inside the block before the sum underline keeps the number the mask gives (7).
  m.Liste(m.K, kBlatt).SetSelIndex(leer);
  kvi::WriteText(&m.E, 0, 29, "1");
  kvi::WriteLong(&m.E, 0, 28, 7);
  kvi::WriteText(&m.E, 0, 21, "Nachtrag");
  kvi::WriteDouble(&m.E, 0, 20, 500);
  EXPECT_EQ(0, m.Rufen(m.E, Wert23("1", "QWERT")));
  BlattGolden(m, "wertermittlung", "value determination");
  // The value of item 3 (its second row selected) becomes 500; the sum falls by 2500.
  int zweiteZeileVon3 = 0;
  const Blatt zeilen = m.Zeilen();
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    if (zeilen[i].starts_with("3) ")) zweiteZeileVon3 = static_cast<int>(i) + 1;
  m.Liste(m.K, kBlatt).SetSelIndex(zweiteZeileVon3);
  kvi::WriteDouble(&m.E, 0, 20, 500);
  kvi::WriteLong(&m.E, 0, 27, 1);
  EXPECT_EQ(0, m.Rufen(m.E, Wert23("1", "QWERT")));
  // Three more inside the block (selected: the sum) give ten items; the text moves at 10.
  kvi::WriteLong(&m.E, 0, 27, 0);
  for (int i = 0; i < 3; ++i) {
    const Blatt jetzt = m.Zeilen();
    for (std::size_t j = 0; j < jetzt.size(); ++j)
      if (jetzt[j].substr(75, 5) == "qWERT") m.Liste(m.K, kBlatt).SetSelIndex(static_cast<int>(j));
    kvi::WriteText(&m.E, 0, 21, "Posten " + std::to_string(8 + i));
    kvi::WriteDouble(&m.E, 0, 20, 100);
    kvi::WriteLong(&m.E, 0, 28, 8 + i);
    EXPECT_EQ(0, m.Rufen(m.E, Wert23("1", "QWERT")));
  }
  BlattGolden(m, "wertermittlung_zehn", "value determination, value changed, ten items");
}

// "Change the value" works on the line it is meant for, as on the KostO sheet: the replacement of
// a value line (item 13 = 1) with the fee, the instance header or the VAT line selected, and the
// new value of an item with no row of an item selected, are refused with a box that names the
// line, and nothing changes (the fee line once became a value line: Nr. 21100 KV gone, end sum
// 0,00).
TEST(GNotKGWerte, OnlyAValueLineIsReplaced) {
  const std::string wertzeile =
      " ist keine Wertzeile: nur eine Wertzeile wird durch den neuen Wert ersetzt. Es wurde "
      "nichts geändert. -> OK";
  struct Fall {
    const char* name;
    const char* code;
    int markiert;
    std::string box;
  };
  const Fall faelle[] = {
      {"the fee", "_WERT0", 2, "Die gewählte Zeile \"Beurkundung\"" + wertzeile},
      {"the instance header", "_WERT0", 0, "Die gewählte Zeile \"Kaufvertrag\"" + wertzeile},
      {"the VAT line", "_WERT0", 4,
       "Die gewählte Zeile \"19,00 % Umsatzsteuer gem. Nr. 32014 KV\"" + wertzeile},
      {"an item's value on the value line", "QWERT", 1,
       "Die gewählte Zeile \"Geschäftswert\" ist kein Posten einer Wertermittlung: nur der "
       "Wert eines Postens wird geändert. Es wurde nichts geändert. -> OK"},
  };
  for (const Fall& f : faelle) {
    BlattMasken m;
    m.Setzen(BlattInstanz(), f.markiert);
    kvi::WriteDouble(&m.E, 0, 20, 200000);
    kvi::WriteText(&m.E, 0, 21, "Geschäftswert");
    kvi::WriteLong(&m.E, 0, 27, 1);
    kvi::Journal::Instance().Clear();
    m.Rufen(m.E, Wert23("1", f.code));
    EXPECT_EQ(m.Zeilen(), BlattInstanz()) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 0) << f.name;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{"Box [Fehler] " + f.box})
        << f.name;
  }
}

// A new item without the continuation flag goes into the value determination that holds the
// selected line (its heading, underline, sum underline or sum), never above its heading: the
// block's sum and the fee on it take it. Item 250.000,00 into an empty value determination: sum
// 250.000,00; table B 435 + 2 x 50 = 535, at 2,0 Nr. 21100 KV 1.070,00 (it stayed at the least
// fee 15,00 of a sum 0,00); VAT 19 % 203,30; end sum 1.273,30.
TEST(GNotKGWerte, ANewItemStaysInTheBlockOfTheSelection) {
  const auto blatt = [](const char* summe, const char* gebuehr, const char* mwst, const char* ende,
                        bool mitPosten) {
    Blatt b = {Zeile("_INST0", "Kaufvertrag"), WertKopf(), WertKopfStrich()};
    if (mitPosten) b.push_back(WertPosten(2, "1) Grundstück", "250.000,00"));
    const int zeile = mitPosten ? 3 : 2;
    return Verbinden(
        b, Blatt{WertSummenStrich(zeile), WertSumme(zeile + 1, summe),
                 BlattGebuehr("Beurkundung", "21100", "2,00", gebuehr), Zeile("_LEER0"),
                 BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. Nr. 32014 KV", mwst),
                 Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", ende),
                 Strich("ENDSU2", '=')});
  };
  for (int markiert : {1, 2, 3, 4}) {
    BlattMasken m;
    m.Setzen(blatt("0,00", "15,00", "2,85", "17,85", false), markiert);
    kvi::WriteDouble(&m.E, 0, 20, 250000);
    kvi::WriteText(&m.E, 0, 21, "Grundstück");
    EXPECT_EQ(0, m.Rufen(m.E, Wert23("1", "QWERT"))) << markiert;
    ExpectSheet(blatt("250.000,00", "1.070,00", "203,30", "1.273,30", true), m.Zeilen(),
                "selected line " + std::to_string(markiert));
    EXPECT_EQ(1, kvi::ReadLong(&m.E, 0, 28)) << markiert;
  }
}

// Sub-function 5: refused lines leave the sheet; an item goes with its rows and the block is
// renumbered; a sub-total takes its VAT line along; the last position is removed without a
// recalculation.
TEST(GNotKGLoeschen, PositionsAndRefusals) {
  const Blatt blatt =
      Verbinden(Zeile("_INST0", "Kaufvertrag"), WertKopf(), WertKopfStrich(),
                WertPosten(2, "1) Haus", "8.000,00"), WertPosten(3, "2) Garten"),
                WertPosten(4, "   Teil", "2.000,00"), WertPosten(5, "3) Garage", "1.000,00"),
                WertSummenStrich(6), WertSumme(7, "11.000,00"),
                BlattGebuehr("Beurkundung", "21100", "2,00", "166,00"), Strich("ZWISU0", '-'),
                BetragsZeile("zWISU1", "Zwischensumme", "166,00"),
                BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. Nr. 32014 KV", "31,54"),
                Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "197,54"),
                Strich("ENDSU2", '='), Zeile("aPOST0", "Porto").Betrag("5,00"));
  // Refused: the header, the heading, its underline, the sum, its underline, the end sum.
  for (int zeile : {0, 1, 2, 7, 8, 13, 14, 15}) {
    BlattMasken m;
    m.Setzen(blatt, zeile);
    EXPECT_EQ(0, m.Rufen(m.K, "5,10,31,32,33,0,0,34,35,36,37,38")) << zeile;
    EXPECT_EQ(blatt, m.Zeilen()) << zeile;
    EXPECT_EQ(std::vector<int>{21005}, m.Meldungen()) << zeile;
  }
  struct Fall {
    const char* name;
    int zeile;
    const char* datei;
    int markiert;
    int geaendert;
  };
  const Fall faelle[] = {
      // Item 2 with its further row (selected on either row): 3) becomes 2), rows renumbered,
      // the sum 9000: 2 x 69 = 138,00, 19 % = 26,22.
      {"item, first row", 4, "loeschen_posten", 6, 1},
      {"item, further row", 5, "loeschen_posten", 6, 1},
      // The sub-total goes with the VAT line: 166,00, end sum 166,00.
      {"sub-total with its VAT", 11, "loeschen_zwischensumme", 10, 1},
      // The last position: no recalculation, but the sheet changed.
      {"last position", 16, "loeschen_letzte", 15, 1},
  };
  for (const Fall& f : faelle) {
    BlattMasken m;
    m.Setzen(blatt, f.zeile);
    EXPECT_EQ(0, m.Rufen(m.K, "5,10,31,32,33,0,0,34,35,36,37,38")) << f.name;
    BlattGolden(m, f.datei, f.name);
    EXPECT_EQ(f.markiert, m.Markiert()) << f.name;
    EXPECT_EQ(f.geaendert, kvi::ReadLong(&m.K, 0, 35)) << f.name;
    if (std::string(f.datei) == "loeschen_zwischensumme") {
      EXPECT_TRUE(m.K.Field(36)->control->IsWindowEnabled()) << f.name;
      EXPECT_FALSE(m.K.Field(37)->control->IsWindowEnabled()) << f.name;
    }
  }
  // The item in row 0 or 1 of a block that begins at the top of the sheet: never a line above it.
  BlattMasken m;
  m.Setzen(
      {WertPosten(2, "   Fortsetzung", "5,00"), WertPosten(3, "4) Rest", "7,00"), Zeile("_LEER0")},
      0);
  EXPECT_EQ(0, m.Rufen(m.K, "5,10,31,32,33,0,0,34,35,36,37,38"));
  EXPECT_EQ(2u, m.Zeilen().size());
  // Without a selected line: refused, saying so (it answered as done having done nothing).
  BlattMasken ohne;
  ohne.Setzen(blatt, -1);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(1000, ohne.Rufen(ohne.K, "5,10,31,32,33,0,0,34,35,36,37,38"));
  EXPECT_EQ(blatt, ohne.Zeilen());
  EXPECT_EQ(std::vector<std::string>{"Box [Fehler] Im Kostenblatt ist keine Zeile gewählt, deren "
                                     "Position entfernt wird. Es wurde nichts geändert. -> OK"},
            kvi::Journal::Instance().Lines());
}

// Payments (minus both amounts), a court cost whole, one shared by the table (row found, and no
// row: the full cost), VAT-exempt items; the array keeps the old numbers in front.
TEST(GNotKGKonto, PaymentsCourtCostsAndItems) {
  auto buchung = [](const std::string& betrag, const std::string& zweiter, const std::string& text,
                    const std::string& nummer) {
    return Linie({{1, "03.02.2024"},
                  {23 - static_cast<int>(betrag.size()), betrag},
                  {35 - static_cast<int>(zweiter.size()), zweiter},
                  {42, text},
                  {110 - static_cast<int>(nummer.size()), nummer},
                  {110, "   7"}});
  };
  BlattMasken m;
  m.Setzen(BlattInstanz(), 3);
  kvi::RecordNumbers(&m.E, 0, 41, 42).Replace({11, 12});
  m.Auswahl(40, {buchung("100,00", "19,00", "Zahlung Käufer", "501"),
                 buchung("-55,00", "0,00", "Grundbuchamt", "502")});
  // 150 + 55 = 205 - 119 = 86,00 running; VAT 19 % of 150 = 28,50; 205 + 28,50 - 119 = 114,50
  EXPECT_EQ(0, m.Rufen(m.E, "15,10,40,23,24,22,0,25,26,41,42,43,44,45,46"));
  EXPECT_EQ((std::vector<int32_t>{11, 12, 501, 502}), m.Nummern());
  // Shared: the participant's column 1 of rows (key, share 0, share 1): 503 -> 20,00; 504 has no
  // row: the full 30,00.
  m.Liste(m.E, 46).AddString("Käufer                  1/2");
  m.Liste(m.E, 46).AddString("Verkäufer               1/2");
  kvi::WriteLong(&m.E, 0, 44, kvi::Carry(kvi::CarriedArray<int32_t>({503, 4000, 2000})));
  kvi::WriteLong(&m.E, 0, 43, 1);
  kvi::WriteLong(&m.E, 0, 45, 1);
  m.Auswahl(40, {buchung("-40,00", "0,00", "Notargebühr Dritter", "503"),
                 buchung("-30,00", "0,00", "Katasteramt", "504")});
  EXPECT_EQ(0, m.Rufen(m.E, "15,10,40,23,24,22,0,25,26,41,42,43,44,45,46"));
  // VAT-exempt items at 21-30, text 46, reference 80, record number 100. The item passed
  // through for the client bears no VAT (§ 10 (1) S. 6 UStG): 150 - 119 + 55 + 20 + 30 + 12,50
  // = 148,50; VAT 19 % of the fee 150,00 = 28,50 (not 30,88 of 162,50); end sum 177,00 (not
  // 179,38).
  m.Auswahl(40,
            {Linie({{1, "04.02.2024"}, {26, "12,50"}, {46, "Auszug"}, {80, "R-1"}, {107, "601"}})});
  EXPECT_EQ(0, m.Rufen(m.E, "21,10,40,23,24,22,0,25,26,41,42"));
  EXPECT_EQ((std::vector<int32_t>{11, 12, 501, 502, 503, 504, 601}), m.Nummern());
  BlattGolden(m, "konto", "payments, court costs, items");
  // Nothing selected: nothing changes.
  const Blatt vorher = m.Zeilen();
  m.Liste(m.E, 40).SetSelIndexes(nullptr, -1, false);
  EXPECT_EQ(0, m.Rufen(m.E, "21,10,40,23,24,22,0,25,26,41,42"));
  EXPECT_EQ(vorher, m.Zeilen());
  // An amount that is no number is refused before anything changes, and the call fails.
  m.Auswahl(40, {buchung("1x0,00", "0,00", "Zahlung", "505")});
  EXPECT_EQ(-1000, m.Rufen(m.E, "15,10,40,23,24,22,0,25,26,41,42,43,44,45,46"));
  EXPECT_EQ(vorher, m.Zeilen());
  EXPECT_EQ(7u, m.Nummern().size());
  // So is a payment whose line amount, -(999.999,99 + 1,00), would not fit the ten columns.
  kvi::Journal::Instance().Clear();
  m.Auswahl(40, {buchung("999999,99", "1,00", "Zahlung", "506")});
  EXPECT_EQ(-1000, m.Rufen(m.E, "15,10,40,23,24,22,0,25,26,41,42,43,44,45,46"));
  EXPECT_EQ(vorher, m.Zeilen());
  EXPECT_EQ(7u, m.Nummern().size());
  EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size());
}

// The calls that keep the record-number array, or hand a figure of the sheet to a field, refuse
// when item 1 names no sheet or item 2 no list, with a box that names the item: nothing changes,
// the array and the fields stay as they were (they answered as done and left the count or
// figure of the call before to stand as theirs).
TEST(GNotKGKonto, NoSheetOrNoListIsRefused) {
  const std::string blatt =
      "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. Es wurde "
      "nichts geändert. -> OK";
  const std::string liste =
      "Box [Fehler] Posten 2 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert. "
      "-> OK";
  const std::pair<const char*, const std::string&> faelle[] = {
      {"15,0,40,23,24,22,0,25,26,41,42,43,44,45,46", blatt},
      {"15,99,40,23,24,22,0,25,26,41,42,43,44,45,46", blatt},
      {"15,10,0,23,24,22,0,25,26,41,42,43,44,45,46", liste},
      {"21,0,40,23,24,22,0,25,26,41,42", blatt},
      {"21,10,20,23,24,22,0,25,26,41,42", liste},
      {"29,,47,23,24,22,0,48,49,26,41,42,25", blatt},
      {"29,10,99,23,24,22,0,48,49,26,41,42,25", liste},
      {"0,0,52", blatt},
      {"16,99,25,20,52", blatt},
      {"25,0,2,25,0,50,51,52", blatt},
  };
  for (const auto& [args, box] : faelle) {
    BlattMasken m;
    m.Setzen(BlattInstanz(), 3);
    kvi::RecordNumbers(&m.E, 0, 41, 42).Replace({11, 12});
    m.Auswahl(40, {Linie({{1, "04.02.2024"}, {26, "12,50"}, {46, "Auszug"}, {107, "601"}})});
    m.Auswahl(47, {Linie({{1, "05.02.2024"}, {19, "1.000,00"}, {80, "701"}})});
    kvi::WriteDouble(&m.E, 0, 20, 1);
    kvi::WriteText(&m.E, 0, 50, "vorher");
    kvi::WriteDouble(&m.E, 0, 52, 77);
    kvi::Journal::Instance().Clear();
    m.Rufen(m.E, args);
    EXPECT_EQ(BlattInstanz(), m.Zeilen()) << args;
    EXPECT_EQ((std::vector<int32_t>{11, 12}), m.Nummern()) << args;
    EXPECT_EQ("vorher", kvi::ReadText(&m.E, 0, 50, 51)) << args;
    EXPECT_EQ(77, kvi::ReadDouble(&m.E, 0, 52)) << args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{box}) << args;
  }
}

// A posting or item without its record number (blank or 0) can be neither taken once nor marked
// billed: refused with a box that names its day, nothing written, on every call (it was taken
// again on each: a payment of 1.000,00 deducted twice, end sum 523,30 -> -226,70).
TEST(GNotKGKonto, AnEntryWithoutItsNumberIsRefused) {
  struct Fall {
    const char* name;
    const char* args;
    std::string zeile;
    std::string box;
  };
  const std::string ohne =
      " hat in der Liste keine Satznummer: sie kann weder als abgerechnet gekennzeichnet noch "
      "nur einmal übernommen werden. Es wurde nichts geändert. -> OK";
  const Fall faelle[] = {
      {"a payment without number", "15,10,40,23,24,22,0,25,26,41,42,43,44,45,46",
       Linie({{1, "15.03.2024"}, {15, "1.000,00"}, {31, "0,00"}, {42, "Vorschuss"}}),
       "Box [Fehler] Die gewählte Zeile vom 15.03.2024" + ohne},
      {"a court cost numbered 0", "15,10,40,23,24,22,0,25,26,41,42,43,44,45,46",
       Linie({{1, "18.03.2024"}, {16, "-250,00"}, {31, "0,00"}, {42, "Grundbuchamt"}, {109, "0"}}),
       "Box [Fehler] Die gewählte Zeile vom 18.03.2024" + ohne},
      {"an item without number", "21,10,40,23,24,22,0,25,26,41,42",
       Linie({{1, "20.03.2024"}, {26, "12,50"}, {46, "Auszug"}, {80, "R-1"}}),
       "Box [Fehler] Die gewählte Zeile vom 20.03.2024" + ohne},
  };
  for (const Fall& f : faelle) {
    BlattMasken m;
    m.Setzen(BlattInstanz(), 3);
    for (int mal = 0; mal < 2; ++mal) {
      m.Auswahl(40, {f.zeile});
      kvi::Journal::Instance().Clear();
      m.Rufen(m.E, f.args);
      EXPECT_EQ(m.Zeilen(), BlattInstanz()) << f.name << ", call " << mal + 1;
      EXPECT_TRUE(m.Nummern().empty()) << f.name;
      EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{f.box}) << f.name;
    }
  }
}

// The escrow of both sheets charges only what is paid out, and takes a payout once: a movement
// of 0,00 and the block fee (sub-function 25) of a block that paid nothing out are refused as a
// negative payout is (they stood at the minimum fee 1,00: VAT 0,38, end sum 2,38 for an escrow
// that paid nothing); a movement without its record number is refused (it was taken again on
// every call: a second line of 19,00, end sum 22,61 -> 45,22), nothing written either time.
TEST(GNotKGVerwahrung, NothingPaidOutAndNoNumberAreRefused) {
  auto bewegung = [](const std::string& betrag, const std::string& nummer) {
    return Linie({{1, "05.02.2024"}, {27 - static_cast<int>(betrag.size()), betrag}, {80, nummer}});
  };
  const char* args = "29,10,47,23,24,22,0,48,49,26,41,42,25";
  const std::string ohneNummer =
      "Box [Fehler] Die Auszahlung vom 05.02.2024 über 1.000,00 hat in der Liste der Bewegungen "
      "keine Satznummer: sie kann weder als abgerechnet gekennzeichnet noch nur einmal "
      "übernommen werden. Es wurde nichts geändert. -> OK";
  struct Fall {
    const char* name;
    std::string betrag;
    std::string nummer;
    std::string box;
  };
  const Fall faelle[] = {
      {"a movement of 0,00", "0,00", "71",
       "Box [Fehler] Der ausgezahlte Betrag 0,00 liegt nicht zwischen 0,01 und 999.999.999,99. "
       "Es wurde nichts geändert. -> OK"},
      {"a movement without its number", "1.000,00", "", ohneNummer},
      {"a movement numbered 0", "1.000,00", "0", ohneNummer},
  };
  for (const Fall& f : faelle) {
    BlattMasken m;
    m.Setzen(BlattInstanz(), 3);
    kvi::WriteText(&m.E, 0, 48, "17");
    kvi::WriteText(&m.E, 0, 49, "AND");
    for (int mal = 0; mal < 2; ++mal) {
      m.Auswahl(47, {bewegung(f.betrag, f.nummer)});
      kvi::Journal::Instance().Clear();
      m.Rufen(m.E, args);
      EXPECT_EQ(m.Zeilen(), BlattInstanz()) << f.name << ", call " << mal + 1;
      EXPECT_TRUE(m.Nummern().empty()) << f.name;
      EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{f.box}) << f.name;
    }
  }
  // Sub-function 25 on a block that paid nothing out: no fee into the fields.
  BlattMasken m;
  Blatt blatt = BlattInstanz();
  blatt.insert(blatt.begin() + 3, Zeile("_HEBE0", "Abrechnung Masse-Nr. 17"));
  m.Setzen(blatt, 3);
  kvi::WriteDouble(&m.E, 0, 52, 7);
  m.Rufen(m.E, "25,10,1,25,0,50,52");
  EXPECT_DOUBLE_EQ(7, kvi::ReadDouble(&m.E, 0, 52));
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Der ausgezahlte Betrag 0,00 liegt nicht "
                                     "zwischen 0,01 und 999.999.999,99. Es wurde nichts "
                                     "geändert. -> OK"});
}

// Sub-function 29: a new block under its heading, then a second payout into the same block (no
// second heading), the array grown; sub-function 25 over the block in both kinds.
TEST(GNotKGVerwahrung, EscrowBlockAndItsFee) {
  auto bewegung = [](const std::string& datum, const std::string& betrag,
                     const std::string& nummer) {
    return Linie({{1, datum}, {27 - static_cast<int>(betrag.size()), betrag}, {80, nummer}});
  };
  BlattMasken m;
  m.Setzen(BlattInstanz(), 3);
  kvi::WriteText(&m.E, 0, 48, "17");
  kvi::WriteText(&m.E, 0, 49, "AND");
  m.Auswahl(47,
            {bewegung("05.02.2024", "10.000,00", "71"), bewegung("06.02.2024", "5.000,00", "72")});
  // 75 + 45 = 120; 150 + 120 = 270, 19 % = 51,30, 321,30
  const char* args = "29,10,47,23,24,22,0,48,49,26,41,42,25";
  EXPECT_EQ(0, m.Rufen(m.E, args));
  m.Auswahl(47, {bewegung("07.02.2024", "1.000,00", "73")});
  EXPECT_EQ(0, m.Rufen(m.E, args));
  EXPECT_EQ((std::vector<int32_t>{71, 72, 73}), m.Nummern());
  BlattGolden(m, "verwahrblock", "escrow block");
  // The line behind the block selected, where its summary rows would go in: 16000 paid out, table
  // B 75 + 2 x 8 = 91,00; charged 75 + 45 + 19 = 139.
  auto hinterDemBlock = [&] {
    const Blatt zeilen = m.Zeilen();
    for (std::size_t i = 0; i < zeilen.size(); ++i)
      if (zeilen[i].substr(75, 5) == "_LEER") return static_cast<int>(i);
    return -1;
  };
  // Selected in the block, on the second payout: the rows would go in above it, and the
  // recalculation totals only the payouts above them: 10000, 75,00 (the payouts below the
  // selection are not in the total).
  m.Liste(m.K, kBlatt).SetSelIndex(7);
  EXPECT_EQ(0, m.Rufen(m.E, "25,10,1,25,0,50,52"));
  EXPECT_EQ("(Auszahlung 10.000,00 EUR)", kvi::ReadText(&m.E, 0, 50, 51));
  EXPECT_DOUBLE_EQ(75, kvi::ReadDouble(&m.E, 0, 52));
  m.Liste(m.K, kBlatt).SetSelIndex(hinterDemBlock());
  EXPECT_EQ(0, m.Rufen(m.E, "25,10,1,25,0,50,52"));
  EXPECT_EQ("(Auszahlung 16.000,00 EUR)", kvi::ReadText(&m.E, 0, 50, 51));
  EXPECT_DOUBLE_EQ(91, kvi::ReadDouble(&m.E, 0, 52));
  kvi::WriteText(&m.E, 0, 50, "Summe ");
  kvi::WriteText(&m.E, 0, 51, "Gebühr ");
  EXPECT_EQ(0, m.Rufen(m.E, "25,10,2,25,0,50,51,52"));
  EXPECT_EQ("Summe 16.000,00 EUR", kvi::ReadText(&m.E, 0, 50, 51));
  EXPECT_EQ("Gebühr 91,00 EUR", kvi::ReadText(&m.E, 0, 51, 51));
  EXPECT_DOUBLE_EQ(48, kvi::ReadDouble(&m.E, 0, 52));
  // Called again, the texts carry the total once.
  EXPECT_EQ(0, m.Rufen(m.E, "25,10,2,25,0,50,51,52"));
  EXPECT_EQ("Summe 16.000,00 EUR", kvi::ReadText(&m.E, 0, 50, 51));
  EXPECT_EQ("Gebühr 91,00 EUR", kvi::ReadText(&m.E, 0, 51, 51));
  EXPECT_DOUBLE_EQ(48, kvi::ReadDouble(&m.E, 0, 52));
  // A payout that is no number changes nothing, and the call fails.
  const Blatt vorher = m.Zeilen();
  m.Auswahl(47, {bewegung("08.02.2024", "abc", "74")});
  EXPECT_EQ(-1000, m.Rufen(m.E, args));
  EXPECT_EQ(vorher, m.Zeilen());
  EXPECT_EQ(3u, m.Nummern().size());
  // A payout more: the total of the block replaces the one the texts carry, as a first call on
  // the bare texts writes it.
  m.Auswahl(47, {bewegung("09.02.2024", "4.000,00", "75")});
  EXPECT_EQ(0, m.Rufen(m.E, args));
  m.Liste(m.K, kBlatt).SetSelIndex(hinterDemBlock());
  EXPECT_EQ(0, m.Rufen(m.E, "25,10,2,25,0,50,51,52"));
  const std::string summe = kvi::ReadText(&m.E, 0, 50, 51);
  const std::string gebuehr = kvi::ReadText(&m.E, 0, 51, 51);
  EXPECT_EQ("Summe 20.000,00 EUR", summe);
  kvi::WriteText(&m.E, 0, 50, "Summe ");
  kvi::WriteText(&m.E, 0, 51, "Gebühr ");
  EXPECT_EQ(0, m.Rufen(m.E, "25,10,2,25,0,50,51,52"));
  EXPECT_EQ(summe, kvi::ReadText(&m.E, 0, 50, 51));
  EXPECT_EQ(gebuehr, kvi::ReadText(&m.E, 0, 51, 51));
}

// Sub-functions 0 and 16 read the values above the selection; 16 holds the fee to 15,00, but
// charges nothing on a value of 0 or at a rate of 0 (it gave 15,00 on nothing).
TEST(GNotKGFelder, ValueOfTheInstanceAndFeeOfARate) {
  BlattMasken m;
  m.Setzen(BlattInstanz(), 3);
  EXPECT_EQ(0, m.Rufen(m.E, "0,10,52"));
  EXPECT_DOUBLE_EQ(10000, kvi::ReadDouble(&m.E, 0, 52));
  struct Fall {
    const char* wert;
    double satz;
    double gebuehr;
  };
  // 1000 -> 19 x 0,5 = 9,50, held to 15,00; 10000 -> 75 x 0,5 = 37,50; nothing on nothing.
  for (const Fall& f : {Fall{"1.000,00", 0.5, 15}, Fall{"10.000,00", 0.5, 37.5},
                        Fall{"0,00", 0.5, 0}, Fall{"1.000,00", 0, 0}}) {
    m.Setzen(BlattInstanz(f.wert), 3);
    kvi::WriteDouble(&m.E, 0, 20, f.satz);
    EXPECT_EQ(0, m.Rufen(m.E, "16,10,25,20,52"));
    EXPECT_DOUBLE_EQ(f.gebuehr, kvi::ReadDouble(&m.E, 0, 52)) << f.wert;
  }
  // Without a value line above: 21001 and nothing written; sub-function 0 gives 0, as it does
  // without a selected line (the value of the line chosen before stood there).
  m.Setzen({Zeile("_INST0", "Leer"), Zeile("_LEER0")}, 1);
  kvi::WriteDouble(&m.E, 0, 52, 7);
  EXPECT_EQ(0, m.Rufen(m.E, "16,10,25,20,52"));
  EXPECT_DOUBLE_EQ(7, kvi::ReadDouble(&m.E, 0, 52));
  EXPECT_EQ(0, m.Rufen(m.E, "0,10,52"));
  EXPECT_DOUBLE_EQ(0, kvi::ReadDouble(&m.E, 0, 52));
  EXPECT_EQ(std::vector<int>{21001}, m.Meldungen());
  m.Setzen(BlattInstanz(), -1);
  kvi::WriteDouble(&m.E, 0, 52, 7);
  EXPECT_EQ(0, m.Rufen(m.E, "0,10,52"));
  EXPECT_DOUBLE_EQ(0, kvi::ReadDouble(&m.E, 0, 52));
}

TEST(GNotKGLayout, DisbursementColumnAtTwenty) {
  struct Fall {
    const char* werte;
    bool geschrieben;
  };
  for (const Fall& f :
       {Fall{"D_AUSLA_NOT=20 D_AUSLA2_NOT=20", false}, Fall{"D_AUSLA_NOT=20 D_AUSLA2_NOT=15", true},
        Fall{"D_AUSLA_NOT=0 D_AUSLA2_NOT=20", true}}) {
    BlattMasken m;
    m.buero.Load(std::string("table VIVERO\nD_VIV_BREITE1=9,5 ") + f.werte + "\n");
    // An update that would fail shows whether the sub-function writes.
    m.buero.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "VIVERO", ISAM_IO_ERROR);
    EXPECT_EQ(0, m.Rufen(m.K, "30"));
    m.buero.Db()->Engine().TestFaults().Clear();
    EXPECT_EQ(0, m.Rufen(m.K, "30"));
    EXPECT_NE(std::string::npos, m.buero.Dump("VIVERO").find("D_AUSLA_NOT=20 D_AUSLA2_NOT=20"))
        << f.werte;
    EXPECT_TRUE(m.Meldungen().empty());
  }
  BlattMasken ohne;
  EXPECT_EQ(0, ohne.Rufen(ohne.K, "30"));
}

// Without a sheet field or a selected line nothing changes: a call that works at the selected
// line is refused naming what is missing (it answered as done with nothing written); numbers
// without an operation do nothing.
TEST(KaViKosGNOTKG, NothingWithoutSheetOrSelection) {
  BlattMasken m;
  m.Setzen(BlattInstanz(), -1);
  kvi::WriteDouble(&m.E, 0, 20, 5000);
  const std::string keineZeile =
      "Box [Fehler] Im Kostenblatt ist keine Zeile gewählt. Es wurde nichts geändert. -> OK";
  struct Fall {
    std::string args;
    int antwort;
    std::string box;
  };
  for (const Fall& f :
       {Fall{Wert23("1", "_WERT0"), -1000, keineZeile}, Fall{"29,10,47", 0, keineZeile},
        Fall{"15,10,40", 0, keineZeile}, Fall{"12,10,51,20,21,22,23,APAUS", 0, keineZeile},
        Fall{"13,10,51,20,21,22,53,54,APROZ", 0, keineZeile},
        Fall{"20,10,20,21,22,25,26,24,0,aAUSL", 0, keineZeile},
        Fall{"23,99,1,20", -1000,
             "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. Es "
             "wurde nichts geändert. -> OK"},
        Fall{"0,10,52", 0, ""}, Fall{"5,10", 0, ""}, Fall{"7", 0, ""}, Fall{"10", 0, ""},
        Fall{"14", 0, ""}}) {
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(f.antwort, m.Rufen(m.E, f.args)) << f.args;
    EXPECT_EQ(BlattInstanz(), m.Zeilen()) << f.args;
    EXPECT_EQ(f.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.box},
              kvi::Journal::Instance().Lines())
        << f.args;
  }
  EXPECT_TRUE(m.Meldungen().empty());
  // A value beyond what a line holds, or negative, is refused.
  m.Liste(m.K, kBlatt).SetSelIndex(3);
  for (double wert : {-1.0, 1e12}) {
    kvi::WriteDouble(&m.E, 0, 20, wert);
    EXPECT_EQ(0, m.Rufen(m.E, Wert23("1", "_WERT0")));
    EXPECT_EQ(BlattInstanz(), m.Zeilen());
  }
}

}  // namespace
