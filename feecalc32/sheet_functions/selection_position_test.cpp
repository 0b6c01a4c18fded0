// KaViKorKostenBlattFunktion modes 21, 22, 25 and 27: where the selected line stands, the
// deduction that belongs to it, a deduction not taken from a posting, and the list of labelled
// amounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/sheet_functions_testing.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// An instance with a payment, a deduction, a share and an end sum, then the empty last row.
const Blattzeilen kBlatt = {
    Zeile("I. Instanz", "_INST0"),                                         // 0
    Zeile("Gegenstandswert", "_WERT0"),                                    // 1
    BetragsZeile("Gebühr", "aZEIT0", "1.000,00"),                          // 2
    BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "190,00"),              // 3
    Zeile("Mandant vom 01.03.2026", "SZAHL0"),                             // 4
    BetragsZeile("Zahlung", "sZAHL1", "-100,00"),                          // 5
    BetragsZeile("Auslagen", "aPOST0", "20,00"),                           // 6
    Strich("ENDSU0"),                                                      // 7
    BetragsZeile("Endsumme I. Instanz", "eNDSU1", "1.110,00"),             // 8
    Doppelstrich("ENDSU2"),                                                // 9
    Zeile("", "_LEER0"),                                                   // 10
    Zeile("II. Instanz", "_INST0"),                                        // 11
    BetragsZeile("Gebühr", "aZEIT0", "500,00"),                            // 12
    Zeile("", "_TEXT0"),                                                   // 13
    BetragsZeile("Ihr Gebührenanteil (1/2) beträgt", "oQUOT0", "250,00"),  // 14
    BetragsZeile("Auslagen", "aPOST0", "10,00"),                           // 15
    Strich("ENDSU0"),                                                      // 16
    BetragsZeile("Endsumme II. Instanz", "eNDSU1", "260,00"),              // 17
    Doppelstrich("ENDSU2"),                                                // 18
    kLeer,                                                                 // 19
};

// Mode 21: the sheet in the mask that opened the entry mask, the word in its text field 30,
// the switch of sub-mode 1 in its integer field 31.
TEST(KaViKorKostenBlattFunktion, Mode21WhereTheSelectionStands) {
  struct Case {
    int untermodus;
    int auswahl;
    int schalter;
    const char* ergebnis;  // nullptr: the field is not written
  };
  const std::vector<Case> cases = {
      {0, 3, 0, "MWST"},   {0, 6, 0, "NACH"},  {0, 2, 0, "VOR"},   {0, 1, 0, "VOR"},
      {0, 12, 0, ""},      {0, -1, 0, ""},     {1, 10, 0, "NACH"}, {1, 9, 0, "NACH"},
      {1, 10, 1, nullptr}, {1, 6, 0, ""},      {1, 7, 0, ""},      {2, 6, 0, "NACH"},
      {2, 4, 0, "NACH"},   {2, 3, 0, ""},      {2, 12, 0, ""},     {3, 15, 0, "NACH"},
      {3, 6, 0, ""},       {4, 6, 0, nullptr},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.untermodus) + " at " + std::to_string(c.auswahl);
    Blatt b;
    b.Feld(b.E, 30, FieldKind::Text, "alt", 10);
    b.Feld(b.E, 31, FieldKind::Long);
    WriteLong(&b.E, 0, 31, c.schalter);
    b.Setzen(kBlatt, c.auswahl);
    EXPECT_EQ(0, Funktion(b.E, "21,10,30," + std::to_string(c.untermodus) + ",31")) << name;
    EXPECT_EQ(c.ergebnis ? c.ergebnis : "alt", ReadText(&b.E, 0, 30, 11)) << name;
  }
}

// Deduction rows of two invoices above a selected line that carries the number of the first.
Blattzeilen Abzuege(const char* markeErste) {
  return {
      Zeile("I. Instanz", "_INST0"),                 // 0
      BetragsZeile("Gebühr", "aZEIT0", "1.000,00"),  // 1
      BetragsZeile("vom 01.03.2026", "sRECH1", "-10,00", "EUR",
                   {{81, markeErste}, {107, "0000012/26"}}),  // 2
      BetragsZeile("Reisekosten aus R0000012/26", "aSTPF0", "5,00", "EUR",
                   {{107, "0000012/26"}}),  // 3
      BetragsZeile("vom 01.04.2026", "sRECH1", "-20,00", "EUR",
                   {{81, "MAND3"}, {107, "0000020/26"}}),                            // 4
      BetragsZeile("Kopierkosten", "aSTPF0", "2,00", "EUR", {{107, "0000012/26"}}),  // 5
      BetragsZeile("Erhöhung", "aREMW1", "3,00", "EUR", {{107, "0000012/26"}}),      // 6
      Zeile("", "_TEXT0", {{107, "0000030/26"}}),                                    // 7
      kLeer,                                                                         // 8
  };
}

// Mode 22: of the rows of the selected line's invoice from it up, the upper one is selected and
// its code written (the upper row selected is its own answer, as on a second call); without
// such a row (or a number) the field is emptied and the selection stays.
TEST(KaViKorKostenBlattFunktion, Mode22DeductionOfTheSelection) {
  struct Case {
    int auswahl;
    const char* kennung;
    int danach;
  };
  const std::vector<Case> cases = {
      {6, "sRECH", 2}, {5, "sRECH", 2}, {3, "sRECH", 2}, {2, "sRECH", 2},
      {7, "", 7},      {8, "", 8},      {-1, "", -1},
  };
  for (const Case& c : cases) {
    Blatt b;
    b.Feld(b.K, 30, FieldKind::Text, "alt", 5);
    b.Setzen(Abzuege("MAND3"), c.auswahl);
    EXPECT_EQ(0, Funktion(b.K, "22,10,30")) << c.auswahl;
    EXPECT_EQ(c.kennung, ReadText(&b.K, 0, 30, 6)) << c.auswahl;
    EXPECT_EQ(c.danach, b.Liste().GetSelIndex()) << c.auswahl;
  }
}

// Mode 25: 1 only for a deduction entered without posting above the selection.
TEST(KaViKorKostenBlattFunktion, Mode25DeductionWithoutPosting) {
  struct Case {
    const char* marke;
    int auswahl;
    int32_t ergebnis;
  };
  const std::vector<Case> cases = {
      {"MAND3", 7, 0},
      {"     ", 7, 1},
      {"     ", 2, 0},
      {"     ", -1, 0},
  };
  for (const Case& c : cases) {
    Blatt b;
    b.Feld(b.E, 30, FieldKind::Long);
    WriteLong(&b.E, 0, 30, 7);
    b.Setzen(Abzuege(c.marke), c.auswahl);
    EXPECT_EQ(0, Funktion(b.E, "25,10,30")) << c.marke << c.auswahl;
    EXPECT_EQ(c.ergebnis, ReadLong(&b.E, 0, 30)) << c.marke << c.auswahl;
  }
}

// Mode 27: the non-zero amounts with their labels; with "S" equal amounts grouped under the
// first, and the amounts of a DM office in EUR.
TEST(KaViKorKostenBlattFunktion, Mode27LabelledAmounts) {
  auto zeile = [](const char* betrag, const char* bezeichnung) {
    return Linie({{1, Rechts(betrag, 15)}, {16, bezeichnung}}, 25);
  };
  struct Case {
    const char* schalter;
    const char* waehrung;
    std::vector<double> betraege;
    Blattzeilen liste;
  };
  const std::vector<Case> cases = {
      {"S",
       "EUR",
       {10, 5, 10, 0},
       {zeile("10,00", "L1"), Linie({{16, "L3"}}, 25), zeile("5,00", "L2")}},
      {"X",
       "EUR",
       {10, 5, 10, 0},
       {zeile("10,00", "L1"), zeile("5,00", "L2"), zeile("10,00", "L3")}},
      {"S", "DM", {195.58, 0, 0, 1000000}, {zeile("100,00", "L1"), zeile("511.291,88", "L4")}},
      {"X", "DM", {195.58, 0, 0, 0}, {zeile("195,58", "L1")}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.schalter) + " " + c.waehrung;
    CKVI_Window mask(nullptr, nullptr, "Beträge");
    std::string args = std::string("27,") + c.schalter + ",4";
    for (int i = 0; i < 4; ++i) {
      mask.AddField(30 + i, FieldKind::Double);
      WriteDouble(&mask, 0, 30 + i, c.betraege[i]);
      mask.AddField(40 + i, FieldKind::Text, 5);
      WriteText(&mask, 0, 40 + i, "L" + std::to_string(i + 1));
      args += "," + std::to_string(30 + i) + "," + std::to_string(40 + i);
    }
    mask.AddField(50, FieldKind::Text, 3);
    WriteText(&mask, 0, 50, c.waehrung);
    const TListBox& liste = ListeFuellen(mask, 20, {}, {}, false);
    EXPECT_EQ(0, Funktion(mask, args + ",20,50")) << name;
    EXPECT_EQ(c.liste, liste.Items()) << name;
  }
}

}  // namespace
