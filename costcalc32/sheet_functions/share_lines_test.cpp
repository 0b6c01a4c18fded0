// KaViKosKostenBlattFunktion sub-functions 8 and 17: a participant's share line under the nearest
// sub-total with the recalculation of its instance, and the removal of the share and text lines
// behind the last end sum. The sheets afterwards are compared byte for byte with hand-worked
// figures (table E of § 32 KostO, VAT 16 %).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"

namespace {

using namespace kosto_test;
using kvi::WriteLong;
using kvi::WriteText;

// Fields of the cost mask: numerator, denominator and template of the share.
constexpr int kZaehler = 20;
constexpr int kNenner = 21;
constexpr int kVorlage = 22;

struct ZeilenAnteilMasken : FunktionsMasken {
  ZeilenAnteilMasken() {
    K.AddField(kZaehler, FieldKind::Long);
    K.AddField(kNenner, FieldKind::Long);
    K.AddField(kVorlage, FieldKind::Text, 50);
    WriteText(&K, 0, kVorlage, "Ihr Anteil (#1) beträgt");
  }
  int Anteil(long zaehler, long nenner) {
    WriteLong(&K, 0, kZaehler, zaehler);
    WriteLong(&K, 0, kNenner, nenner);
    return Funktion(K, "8,10,20,21,22,11,12,14,,13,15");
  }
};

// An instance of 30.000,00 EUR: the fee 10/10 of table E (96,00) and disbursements of
// `auslagen`, its sub-total, the VAT and the end sum as `summen` gives them, and the lines
// `unterSumme` under the sub-total.
Blatt AnteilInstanz(const char* auslagen, const std::vector<const char*>& summen,
                    const Blatt& unterSumme = {}) {
  return Verbinden(Zeile("_INST0", "Kaufvertrag"), WertZeile("30.000,00"),
                   GebuehrZeile("Beurkundung § 36 II KostO", "10,00", "10", "96,00"),
                   BetragsZeile("aPOST0", "Auslagen", auslagen), Strich("ZWISU0", '-'),
                   BetragsZeile("zWISU1", "Zwischensumme", summen[0]), unterSumme,
                   BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", summen[1]),
                   Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", summen[2]),
                   Strich("ENDSU2", '='));
}

// The empty line and the share line of sub-function 8: the text of the template, the share at
// 52-61, numerator and denominator at 86 and 94, and at 125-136 the share as it was put in
// (`eingesetzt`; the recalculation rewrites only the amount at 52-61).
Blatt Anteil(const char* code, const char* text, const char* betrag, const char* zaehler,
             const char* nenner, const char* eingesetzt = nullptr) {
  return {Zeile("_TEXT0"), BetragsZeile(code, text, betrag)
                               .Rechts(86, 8, zaehler)
                               .Rechts(94, 6, nenner)
                               .Rechts(125, 12, eingesetzt ? eingesetzt : betrag)};
}

// The share of the sub-total above the selection goes before the selected position; the
// recalculation then takes the share as the instance's running total: the VAT and the end sum
// are those of the share.
TEST(AnteilZeileEinfuegen, ShareUnderTheSubTotal) {
  struct Fall {
    const char* name;
    long zaehler;
    long nenner;
    Blatt anteil;                     // the two lines inserted (as the recalculation leaves them)
    std::vector<const char*> summen;  // sub-total, VAT, end sum afterwards
    const char* auslagen = "904,00";  // 96,00 + 904,00: a sub-total of 1.000,00 and 160,00 VAT
    std::vector<const char*> vorher = {"1.000,00", "160,00", "1.160,00"};
  };
  const Fall faelle[] = {
      // 1.000,00 / 3 = 333,33; 16 % = 53,33.
      {"a third",
       1,
       3,
       Anteil("oQUOT0", "Ihr Anteil (1/3) beträgt", "333,33", "1", "3"),
       {"1.000,00", "53,33", "386,66"}},
      // 2500 of 100: 25,00 % of 1.000,00 = 250,00; 16 % = 40,00.
      {"25 percent",
       2500,
       100,
       Anteil("oPROZ0", "Ihr Anteil (25 %) beträgt", "250,00", "2500", "100"),
       {"1.000,00", "40,00", "290,00"}},
      // 2/7 of 1.000,00 = 285,714 gives 285,71.
      {"two sevenths",
       2,
       7,
       Anteil("oQUOT0", "Ihr Anteil (2/7) beträgt", "285,71", "2", "7"),
       {"1.000,00", "45,71", "331,42"}},
      // A credit: -1.000,00 / 3 = -333,333 gives -333,33, halves away from zero like a charge
      // (adding 0,5 and cutting would give -333,32); 16 % = -53,33.
      {"a third of a credit",
       1,
       3,
       Anteil("oQUOT0", "Ihr Anteil (1/3) beträgt", "-333,33", "1", "3"),
       {"-1.000,00", "-53,33", "-386,66"},
       "-1.096,00",
       {"-1.000,00", "-160,00", "-1.160,00"}},
  };
  for (const Fall& f : faelle) {
    ZeilenAnteilMasken m;
    // The selection on the VAT line.
    m.Setzen(AnteilInstanz(f.auslagen, f.vorher), 6);
    ASSERT_EQ(m.Anteil(f.zaehler, f.nenner), 0) << f.name;
    ExpectSheet(AnteilInstanz(f.auslagen, f.summen, f.anteil), m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), 8) << f.name;
  }
}

// Without a sub-total above the selection the share put in is 0,00; both lines go in all the
// same, and the recalculation prices the share line from the fee base of its instance. A
// denominator of 0 is refused. On the last line no recalculation runs, and that line stays
// selected.
TEST(AnteilZeileEinfuegen, NoBaseDenominatorZeroAndLastLine) {
  const Blatt kopf = {Zeile("_INST0", "Vollmacht"), BetragsZeile("aPOST0", "Auslagen", "10,00")};
  const Zeile hinweis = Zeile("_TEXT0", "Hinweis");
  const Zeile leer = Zeile("_LEER0");
  const auto endsumme = [](const char* betrag) {
    return BetragsZeile("eNDSU1", "Endsumme Vollmacht", betrag);
  };
  struct Fall {
    const char* name;
    long nenner;
    int markiert;
    Blatt nachher;
    int markiertDanach;
  };
  const Fall faelle[] = {
      {"no sub-total: 0,00 put in, then half the fee base of 10,00", 2, 2,
       Verbinden(kopf, Anteil("oQUOT0", "Ihr Anteil (1/2) beträgt", "5,00", "1", "2", "0,00"),
                 hinweis, endsumme("5,00"), leer),
       4},
      {"the last line: nothing recalculated", 2, 4,
       Verbinden(kopf, hinweis, endsumme("0,00"),
                 Anteil("oQUOT0", "Ihr Anteil (1/2) beträgt", "0,00", "1", "2"), leer),
       6},
      // A fraction without denominator is no share: refused, the sheet stays as it was.
      {"denominator 0: refused", 0, 2, Verbinden(kopf, hinweis, endsumme("0,00"), leer), 2},
  };
  for (const Fall& f : faelle) {
    ZeilenAnteilMasken m;
    m.Setzen(Verbinden(kopf, hinweis, endsumme("0,00"), leer), f.markiert);
    ASSERT_EQ(m.Anteil(1, f.nenner), 0) << f.name;
    ExpectSheet(f.nachher, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), f.markiertDanach) << f.name;
  }
}

// The sub-total of the instance above is no base of this instance's share: it took half of
// 100,00 from the instance above, which no sum of this instance counted.
TEST(AnteilZeileEinfuegen, NotTheSubTotalOfTheInstanceAbove) {
  const Blatt oben = AnteilInstanz("4,00", {"100,00", "16,00", "116,00"});
  const Blatt unten = {Zeile("_INST0", "Vollmacht"), Zeile("_TEXT0", "Hinweis"),
                       BetragsZeile("eNDSU1", "Endsumme Vollmacht", "0,00")};
  ZeilenAnteilMasken m;
  m.Setzen(Verbinden(oben, unten, Zeile("_LEER0")), 13);
  ASSERT_EQ(m.Anteil(1, 2), 0);
  ExpectSheet(Verbinden(oben, unten, Anteil("oQUOT0", "Ihr Anteil (1/2) beträgt", "0,00", "1", "2"),
                        Zeile("_LEER0")),
              m.Zeilen(), "second instance");
}

// A selection outside an instance (its header, or no line) is refused with a box, and so is a
// denominator of 0: no share line "(0/0)" goes above a header.
TEST(AnteilZeileEinfuegen, RefusedOutsideAnInstanceOrWithoutDenominator) {
  const Blatt blatt = AnteilInstanz("904,00", {"1.000,00", "160,00", "1.160,00"});
  struct Fall {
    int markiert;
    long nenner;
    std::string box;
  };
  const std::string keine =
      "Box [Fehler] Die gewählte Zeile liegt in keiner Instanz; ein Anteil steht unter der "
      "Überschrift einer Instanz. Es wurde nichts geändert. -> OK";
  const Fall faelle[] = {
      {0, 3, keine},
      {-1, 3, keine},
      {6, 0, "Box [Fehler] Der Anteil 1/0 hat den Nenner 0. Es wurde nichts geändert. -> OK"},
  };
  for (const Fall& f : faelle) {
    ZeilenAnteilMasken m;
    m.Setzen(blatt, f.markiert);
    kvi::Journal::Instance().Clear();
    ASSERT_EQ(m.Anteil(1, f.nenner), 0) << f.markiert;
    EXPECT_EQ(m.Zeilen(), blatt) << f.markiert;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{f.box}) << f.markiert;
  }
}

// Sub-function 17: from the last line back to the first text row of an end sum or grand total,
// share lines, their text rows and text lines leave; without such a row the whole sheet is
// walked. The last line is selected.
TEST(AnteilZeilenEntfernen, BehindTheLastEndSum) {
  const Blatt mitEnde = {Zeile("_INST0", "Kauf"),
                         Zeile("_TEXT0", "Hinweis"),
                         BetragsZeile("oQUOT0", "Anteil in der Instanz", "10,00"),
                         BetragsZeile("eNDSU1", "Endsumme", "10,00"),
                         Strich("ENDSU2", '='),
                         Zeile("_TEXT0"),
                         Zeile("OPROZ0", "Anteile"),
                         BetragsZeile("oPROZ1", "Ihr Anteil (50 %) beträgt", "5,00"),
                         Zeile("_LEER0"),
                         BetragsZeile("oQUOT0", "Ihr Anteil (1/2) beträgt", "5,00")};
  FunktionsMasken m;
  m.Setzen(mitEnde, 0);
  ASSERT_EQ(Funktion(m.K, "17,10"), 0);
  ExpectSheet({mitEnde[0], mitEnde[1], mitEnde[2], mitEnde[3], mitEnde[4], mitEnde[8]}, m.Zeilen(),
              "behind the end sum");
  EXPECT_EQ(m.Markiert(), 5);

  // A grand total stops the walk too; a sheet without either loses every text line.
  const Blatt mitGesamt = {BetragsZeile("gESAM1", "Gesamtsumme", "10,00"), Strich("GESAM2", '='),
                           Zeile("_TEXT0")};
  m.Setzen(mitGesamt, 0);
  ASSERT_EQ(Funktion(m.K, "17,10"), 0);
  ExpectSheet({mitGesamt[0], mitGesamt[1]}, m.Zeilen(), "behind the grand total");
  const Blatt ohne = {Zeile("_INST0", "Kauf"), Zeile("_TEXT0", "Hinweis"),
                      BetragsZeile("aPOST0", "Post", "4,00"), Zeile("_TEXT0")};
  m.Setzen(ohne, 0);
  ASSERT_EQ(Funktion(m.K, "17,10"), 0);
  ExpectSheet({ohne[0], ohne[2]}, m.Zeilen(), "no end line");
  EXPECT_EQ(m.Markiert(), 1);
}

}  // namespace
