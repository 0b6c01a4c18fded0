// KaViKosKostenBlattFuellen sub-function 5: removing the selected position, the VAT line under a
// sub-total, an item of a value determination; the protected lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"

namespace {

using namespace kosto_test;

// Fields of the cost mask: the changed flag, the VAT field enabled and the two fields disabled
// when a VAT line goes.
constexpr int kMwstFeld = 29;
constexpr int kVon = 30;
constexpr int kBis = 31;

struct Entfernen : Masken {
  Entfernen() {
    K.AddField(kGeaendert, FieldKind::Long);
    for (int f : {kMwstFeld, kVon, kBis}) K.AddField(f, FieldKind::Button);
    K.Field(kMwstFeld)->control->EnableWindow(false);
  }
  // Item 6: "0" where the mask keeps its VAT in a field.
  int Aufruf(const std::string& item6 = "0") {
    return Fuellen(K, "5,10,11,12,14,13," + item6 + ",15,24,29,30,31");
  }
  bool Aktiv(int feld) { return K.Field(feld)->control->IsWindowEnabled(); }
};

TEST(PositionEntfernen, ThePositionWithItsRows) {
  const Zeile gebuehr = GebuehrZeile("Beurkundung", "10,00", "10", "96,00");
  const Blatt drei = {Zeile("AGEBU0", "Vollzug"), Zeile("AGEBU1", "§ 146 KostO"),
                      GebuehrZeile("(Wert 30.000 EUR)", "5,00", "10", "48,00").An(80, "2")};
  struct Fall {
    const char* name;
    Blatt position;
    int zeile;  // the selected row of the position
  };
  const Fall faelle[] = {
      {"three rows, row 1 selected", drei, 1},
      {"three rows, row 2 selected", drei, 2},
      {"absence money with its deduction",
       {BetragsZeile("aABWE0", "Abwesenheitsgeld", "100,00"),
        BetragsZeile("sABWE1", "abzüglich", "-50,00")},
       0},
      {"the grand total",
       {Zeile("GESAM0"), BetragsZeile("gESAM1", "Gesamtsumme", "96,00"), Strich("GESAM2", '=')},
       1},
  };
  for (const Fall& f : faelle) {
    Entfernen m;
    const Blatt oben = {kInst, WertZeile("30.000,00"), gebuehr};
    m.Setzen(Verbinden(oben, f.position, kLeer), 3 + f.zeile);
    ASSERT_EQ(m.Aufruf(), 0) << f.name;
    ExpectSheet(Verbinden(oben, kLeer), m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), 3) << f.name;
    // Nothing follows, but the sheet changed.
    EXPECT_EQ(kvi::ReadLong(&m.K, 0, kGeaendert), 1) << f.name;
  }
}

// A sub-total takes the VAT line directly under it where the mask keeps its VAT in a field; a VAT
// line going enables the VAT field and disables the two others. With lines behind, the instance
// is recalculated and the changed flag set (only with item 6 "0").
TEST(PositionEntfernen, SubTotalAndVAT) {
  const Blatt oben = {kInst, BetragsZeile("aPOST0", "Porto", "100,00")};
  const Blatt zwischensumme = {Strich("ZWISU0", '-'),
                               BetragsZeile("zWISU1", "Zwischensumme", "100,00")};
  const Zeile mwst = BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "16,00");
  const auto ende = [](const char* summe) {
    return Blatt{Strich("ENDSU0", '-'),
                 BetragsZeile("eNDSU1", "Endsumme ", summe).An(9, "Kaufvertrag"),
                 Strich("ENDSU2", '=')};
  };
  struct Fall {
    const char* name;
    int markiert;
    const char* item6;
    Blatt nachher;
    bool mwstWeg;
    int geaendert;
  };
  const Fall faelle[] = {
      {"sub-total with its VAT", 3, "0", Verbinden(oben, ende("100,00")), true, 1},
      {"sub-total, the VAT in no field", 3, "1", Verbinden(oben, mwst, ende("116,00")), false, 0},
      {"the VAT line", 4, "0", Verbinden(oben, zwischensumme, ende("100,00")), true, 1},
  };
  for (const Fall& f : faelle) {
    Entfernen m;
    m.Setzen(Verbinden(oben, zwischensumme, mwst, ende("116,00")), f.markiert);
    ASSERT_EQ(m.Aufruf(f.item6), 0) << f.name;
    ExpectSheet(f.nachher, m.Zeilen(), f.name);
    EXPECT_EQ(m.Aktiv(kMwstFeld), f.mwstWeg) << f.name;
    EXPECT_EQ(m.Aktiv(kVon), !f.mwstWeg) << f.name;
    EXPECT_EQ(m.Aktiv(kBis), !f.mwstWeg) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.K, 0, kGeaendert), f.geaendert) << f.name;
  }
}

TEST(PositionEntfernen, ProtectedLinesAreRefused) {
  const Blatt blatt = {kInst,
                       WertKopf(),
                       WertKopfStrich(),
                       WertPosten(2, "1) Haus", "100,00"),
                       WertSummenStrich(3),
                       WertSumme(4, "100,00"),
                       Strich("ENDSU0", '-'),
                       BetragsZeile("eNDSU1", "Endsumme", "0,00"),
                       Strich("ENDSU2", '='),
                       kLeer};
  for (int markiert : {0, 1, 2, 4, 5, 6, 7, 8, 9}) {
    Entfernen m;
    m.Setzen(blatt, markiert);
    EXPECT_EQ(m.Aufruf(), 0) << markiert;
    EXPECT_EQ(m.Zeilen(), blatt) << markiert;
    EXPECT_EQ(m.Meldungen(), std::vector<int>{21005}) << markiert;
  }
}

// Without a selected line there is nothing to remove: the call is refused and says so, the sheet
// as it was (it answered as done having done nothing).
TEST(PositionEntfernen, WithoutASelectedLineItIsRefused) {
  const Blatt blatt = {kInst, BetragsZeile("aPOST0", "Porto", "5,00"), kLeer};
  Entfernen m;
  m.Setzen(blatt, -1);
  EXPECT_EQ(1000, m.Aufruf());
  EXPECT_EQ(m.Zeilen(), blatt);
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Im Kostenblatt ist keine Zeile gewählt, deren "
                                     "Position entfernt wird. Es wurde nichts geändert. -> OK"});
}

// An item goes with its further rows, and its block is renumbered and summed; the sum line is
// selected. A block directly behind another one is found by its own heading.
TEST(PositionEntfernen, AnItemOfAValueDetermination) {
  const Blatt vorher = {kInst,
                        WertKopf("Wertermittlung A"),
                        WertKopfStrich(),
                        WertPosten(2, "1) A", "1,00"),
                        WertSummenStrich(3),
                        WertSumme(4, "1,00"),
                        WertKopf("Wertermittlung B"),
                        WertKopfStrich(),
                        WertPosten(2, "1) Haus", "100.000,00"),
                        WertPosten(3, "2) Garten"),
                        WertPosten(4, "   und Teich", "20.000,00"),
                        WertPosten(5, "3) Garage", "10.000,00"),
                        WertSummenStrich(6),
                        WertSumme(7, "130.000,00"),
                        kLeer};
  const Blatt a(vorher.begin(), vorher.begin() + 8);
  struct Fall {
    const char* name;
    int markiert;
    Blatt b;
  };
  const Fall faelle[] = {
      {"the second row of a two-row item",
       10,
       {WertPosten(2, "1) Haus", "100.000,00"), WertPosten(3, "2) Garage", "10.000,00"),
        WertSummenStrich(4), WertSumme(5, "110.000,00")}},
      {"the first item, right behind the block before",
       8,
       {WertPosten(2, "1) Garten"), WertPosten(3, "   und Teich", "20.000,00"),
        WertPosten(4, "2) Garage", "10.000,00"), WertSummenStrich(5), WertSumme(6, "30.000,00")}},
  };
  for (const Fall& f : faelle) {
    Entfernen m;
    m.Setzen(vorher, f.markiert);
    ASSERT_EQ(m.Aufruf(), 0) << f.name;
    const Blatt nachher = Verbinden(a, f.b, kLeer);
    ExpectSheet(nachher, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(nachher.size()) - 2) << f.name;
  }
}

// The last item of a block without its sum: the blank line behind it is no row of the item.
TEST(PositionEntfernen, TheLastItemOfABlockWithoutSum) {
  Entfernen m;
  const Blatt oben = {kInst, WertKopf(), WertKopfStrich(), WertPosten(2, "1) A", "1,00")};
  m.Setzen(Verbinden(oben, WertPosten(3, "2) B", "2,00"), kLeer), 4);
  ASSERT_EQ(m.Aufruf(), 0);
  ExpectSheet(Verbinden(oben, kLeer), m.Zeilen(), "without sum");
  EXPECT_EQ(m.Markiert(), 4);
}

}  // namespace
