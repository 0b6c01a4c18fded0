// KaViKorKostenBlattFunktion modes 13, 17 and 18: the share line of a participant, the removal
// of share lines, and a legal-aid sheet turned into one at the regular fees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

using Blattzeilen = std::vector<std::string>;

// The recalculation items of mode 13 (5 to 13) and 18 (2 to 10) name the settings fields 11 to
// 19 of the sheet mask in the order the recalculation takes them.
const std::string kAnteilEinstellungen = "11,12,13,14,15,16,17,18,19";

// A share in fields 30 and 31 and a template in field 32 of the sheet mask.
void AnteilFelder(Blatt& b, int32_t zaehler, int32_t nenner, const std::string& vorlage = "") {
  b.Feld(b.K, 30, FieldKind::Long);
  b.Feld(b.K, 31, FieldKind::Long);
  b.Feld(b.K, 32, FieldKind::Text, vorlage, 50);
  WriteLong(&b.K, 0, 30, zaehler);
  WriteLong(&b.K, 0, 31, nenner);
}
const std::string kModus13 = "13,10,30,31,32," + kAnteilEinstellungen;

// A share line as the sheet holds it: the text, the amount, the code, numerator at 86,
// denominator at 94 and the amount again at 105.
std::string AnteilZeile(const std::string& text, const std::string& betrag, const char* kennung,
                        const std::string& zaehler, const std::string& nenner) {
  return BetragsZeile(text, kennung, betrag, "EUR",
                      {{94 - static_cast<int>(zaehler.size()), zaehler},
                       {100 - static_cast<int>(nenner.size()), nenner},
                       {119 - static_cast<int>(betrag.size()), betrag}});
}
const std::string kTextZeile = Zeile("", "_TEXT0");

// Mode 13 on a sheet whose selected line is its last: the share of the sub-total above it, which
// the recalculation of the instance then keeps (the share of its net sum, a time fee of the
// sub-total's amount); without a sub-total the recalculation gives the share of that net sum
// (it stood at 0,00).
TEST(KaViKorKostenBlattFunktion, Mode13ShareOfTheSubTotal) {
  struct Case {
    const char* name;
    const char* zwischensumme;  // "" none
    int32_t zaehler, nenner;
    const char* vorlage;
    std::string zeile;  // the share line
  };
  const std::vector<Case> cases = {
      {"fraction", "1.000,00", 1, 3, "",
       AnteilZeile("Ihr Gebührenanteil (1/3) beträgt", "333,33", "oQUOT0", "1", "3")},
      {"percentage in hundredths", "1.000,00", 3333, 100, "",
       AnteilZeile("Ihr Gebührenanteil (33,33 %) beträgt", "333,30", "oPROZ0", "3333", "100")},
      {"50/100 is a fraction", "1.000,00", 50, 100, "",
       AnteilZeile("Ihr Gebührenanteil (50/100) beträgt", "500,00", "oQUOT0", "50", "100")},
      {"negative sub-total", "-300,00", 1, 2, "",
       AnteilZeile("Ihr Gebührenanteil (1/2) beträgt", "-150,00", "oQUOT0", "1", "2")},
      {"half a cent rounds up", "0,01", 1, 2, "",
       AnteilZeile("Ihr Gebührenanteil (1/2) beträgt", "0,01", "oQUOT0", "1", "2")},
      {"no sub-total above", "", 1, 3, "",
       BetragsZeile("Ihr Gebührenanteil (1/3) beträgt", "oQUOT0", "300,00", "EUR",
                    {{93, "1"}, {99, "3"}, {115, "0,00"}})},
      {"template", "900,00", 2, 3, "Anteil Müller: #1",
       AnteilZeile("Anteil Müller: 2/3", "600,00", "oQUOT0", "2", "3")},
  };
  for (const Case& c : cases) {
    Blatt b;
    AnteilFelder(b, c.zaehler, c.nenner, c.vorlage);
    Blattzeilen vorher = {
        kInst, BetragsZeile("Zeitgebühr", "aZEIT0", *c.zwischensumme ? c.zwischensumme : "900,00")};
    if (*c.zwischensumme) {
      vorher.push_back(Strich("ZWISU0"));
      vorher.push_back(BetragsZeile("Zwischensumme", "zWISU1", c.zwischensumme));
    }
    vorher.push_back(kLeer);
    b.Setzen(vorher, static_cast<int>(vorher.size()) - 1);
    EXPECT_EQ(0, Funktion(b.K, kModus13)) << c.name;
    Blattzeilen erwartet = vorher;
    erwartet.insert(erwartet.end() - 1, {kTextZeile, c.zeile});
    EXPECT_EQ(erwartet, b.Zeilen()) << c.name;
    EXPECT_EQ(static_cast<int>(erwartet.size()) - 1, b.Liste().GetSelIndex()) << c.name;
  }
}

// A denominator of 0 (an empty field) would make an endless share: refused with a box naming
// it, the sheet as it was (the call once did nothing without a word).
TEST(KaViKorKostenBlattFunktion, Mode13WithoutDenominatorIsRefused) {
  Blatt b;
  AnteilFelder(b, 1, 0);
  const Blattzeilen vorher = {kInst, BetragsZeile("Zwischensumme", "zWISU1", "100,00"), kLeer};
  b.Setzen(vorher, 2);
  Journal::Instance().Clear();
  Funktion(b.K, kModus13);
  EXPECT_EQ(vorher, b.Zeilen());
  EXPECT_EQ(2, b.Liste().GetSelIndex());
  const std::vector<std::string> zeilen = Journal::Instance().Lines();
  ASSERT_EQ(1u, zeilen.size());
  EXPECT_NE(std::string::npos, zeilen[0].find("Der Nenner des Anteils 0")) << zeilen[0];
  Journal::Instance().Clear();
}

// A template whose share would run past the 50 columns of the text is refused with a box: cut
// there, the share line read "... beträgt 33,33" without its "%".
TEST(KaViKorKostenBlattFunktion, Mode13ATextTooLongForItsShareIsRefused) {
  Blatt b;
  AnteilFelder(b, 3333, 100, "Ihr Anteil an Gebühren und Auslagen beträgt #1");
  const Blattzeilen vorher = {kInst, BetragsZeile("Zwischensumme", "zWISU1", "1.000,00"), kLeer};
  b.Setzen(vorher, 2);
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, Funktion(b.K, kModus13));
  EXPECT_EQ(vorher, b.Zeilen());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Fehler] Der Text des Anteils \"Ihr Anteil an Gebühren und Auslagen beträgt "
                "33,33 %\" ist länger als 50 Zeichen. Es wurde nichts geändert. -> OK"});
  Journal::Instance().Clear();
}

// Without a selected line there is neither a sub-total to take the share of nor a place for it:
// the call is refused with a box and the sheet stays (it used to append a share of 0,00 behind
// the closing line).
TEST(KaViKorKostenBlattFunktion, Mode13WithoutASelectedLineIsRefused) {
  Blatt b;
  AnteilFelder(b, 1, 3);
  const Blattzeilen vorher = {kInst, BetragsZeile("Zwischensumme", "zWISU1", "100,00"), kLeer};
  b.Setzen(vorher, -1);
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, Funktion(b.K, kModus13));
  EXPECT_EQ(vorher, b.Zeilen());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Im Kostenblatt ist keine Zeile gewählt, vor die "
                                     "der Anteil kommt. Es wurde nichts geändert. -> OK"});
}

// The finished RVG sheet of a civil action: fees 391,30 and 361,20 on 5.000 EUR, the flat rate,
// VAT of 19 % and a payment of 300,00. The end sum names the instance.
Blattzeilen RvgBlatt(const char* mwst, const char* endsumme) {
  return {
      Zeile("I. Instanz, Landgericht Berlin", "_INST0", {{95, "1"}}),
      Zeile("Gegenstandswert", "_WERT0", {{38, "5.000,00 EUR"}, {104, "V"}}),
      BetragsZeile("1,3 Verfahrensgebühr gem. Nr. 3100 VV", "aINDI0", "391,30", "EUR",
                   {{90, "1,30"}, {104, "V"}}),
      BetragsZeile("1,2 Terminsgebühr gem. Nr. 3104 VV", "aINDI0", "361,20", "EUR",
                   {{90, "1,20"}, {104, "V"}}),
      Zeile("Pauschale für Post und Telekommunikation", "AAUSL0"),
      BetragsZeile("gem. Nr. 7002 VV", "aAUSL1", "20,00"),
      Zeile("", "ZWISU0", {{50, "----------------"}}),
      BetragsZeile("Zwischensumme", "zWISU1", "772,50"),
      BetragsZeile("19,00 % Umsatzsteuer gem. Nr. 7008 VV", "pMWST0", mwst),
      BetragsZeile("Mandant Müller vom 01.12.2026", "sZAHL0", "-300,00", "EUR",
                   {{81, "MAND3 01.12.2026"}, {103, "4711"}}),
      Zeile("", "ENDSU0", {{50, "----------------"}}),
      BetragsZeile("Endsumme I. Instanz, Landgericht Berlin", "eNDSU1", endsumme, "EUR",
                   {{86, "d"}}),
      Zeile("", "ENDSU2", {{50, "================"}}),
      Zeile("", "GESAM0"),
      BetragsZeile("Gesamtsumme", "gESAM1", endsumme, "EUR", {{86, "d"}}),
      Zeile("", "GESAM2", {{50, "================"}}),
      kLeer,
  };
}

// The share goes in above the VAT line, and the instance is recomputed on it: a third of 772,50
// is 257,50, its VAT 48,93 (48,925 rounded up), the end sum 257,50 + 48,93 - 300,00 = 6,43.
TEST(KaViKorKostenBlattFunktion, Mode13RecomputesTheInstanceOnTheShare) {
  fee_test::CatalogueDb db("", false);
  Blatt b("EUR", "RVG", db.Db());
  AnteilFelder(b, 1, 3);
  b.Setzen(RvgBlatt("146,78", "619,28"), 8);
  EXPECT_EQ(0, Funktion(b.K, kModus13));
  Blattzeilen erwartet = RvgBlatt("48,93", "6,43");
  erwartet.insert(erwartet.begin() + 8, {kTextZeile, AnteilZeile("Ihr Gebührenanteil (1/3) beträgt",
                                                                 "257,50", "oQUOT0", "1", "3")});
  EXPECT_EQ(erwartet, b.Zeilen());
  EXPECT_EQ(10, b.Liste().GetSelIndex());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// A line of the grand total selected: the share goes behind the grand total's rows, which it
// would split and the grand total would count it, and the grand total stays that of the end sum.
// Behind the end sum the share stands outside the instance: it is not recomputed when it is the
// sheet's last line.
TEST(KaViKorKostenBlattFunktion, Mode13OnTheGrandTotalGoesBehindIt) {
  for (int markiert : {13, 14, 15}) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    AnteilFelder(b, 1, 2);
    b.Setzen(RvgBlatt("146,78", "619,28"), markiert);
    EXPECT_EQ(0, Funktion(b.K, kModus13)) << markiert;
    Blattzeilen erwartet = RvgBlatt("146,78", "619,28");
    erwartet.insert(erwartet.begin() + 16,
                    {kTextZeile, AnteilZeile("Ihr Gebührenanteil (1/2) beträgt", "386,25", "oQUOT0",
                                             "1", "2")});
    EXPECT_EQ(erwartet, b.Zeilen()) << markiert;
    EXPECT_EQ(18, b.Liste().GetSelIndex()) << markiert;
  }
}

TEST(KaViKorKostenBlattFunktion, Mode17RemovesShareLines) {
  const std::string quote =
      AnteilZeile("Ihr Gebührenanteil (1/2) beträgt", "50,00", "oQUOT0", "1", "2");
  const std::string prozent =
      AnteilZeile("Ihr Gebührenanteil (50 %) beträgt", "50,00", "oPROZ0", "5000", "100");
  const std::string gebuehr = BetragsZeile("Gebühr", "aGEBU0", "100,00");
  const std::string endsumme = BetragsZeile("Endsumme", "eNDSU1", "100,00");
  struct Case {
    const char* name;
    Blattzeilen vorher, nachher;
  };
  const std::vector<Case> cases = {
      {"behind the end sum",
       {kInst, gebuehr, kTextZeile, quote, Zeile("", "ENDSU0"), endsumme, Zeile("", "ENDSU2"),
        kTextZeile, quote, Zeile("Anteil", "OPROZ0"), prozent, kLeer},
       {kInst, gebuehr, kTextZeile, quote, Zeile("", "ENDSU0"), endsumme, Zeile("", "ENDSU2"),
        kLeer}},
      {"behind the grand total",
       {kInst, gebuehr, Zeile("", "GESAM0"), BetragsZeile("Gesamtsumme", "gESAM1", "100,00"),
        Zeile("", "GESAM2"), kTextZeile, Zeile("Anteil", "OQUOT0"), quote},
       {kInst, gebuehr, Zeile("", "GESAM0"), BetragsZeile("Gesamtsumme", "gESAM1", "100,00"),
        Zeile("", "GESAM2")}},
      {"no end sum: back to the first line",
       {kTextZeile, kInst, gebuehr, kTextZeile, quote, endsumme, kLeer},
       {kInst, gebuehr, endsumme, kLeer}},
  };
  for (const Case& c : cases) {
    Blatt b;
    b.Setzen(c.vorher, 1);
    EXPECT_EQ(0, Funktion(b.K, "17,10")) << c.name;
    EXPECT_EQ(c.nachher, b.Zeilen()) << c.name;
    EXPECT_EQ(static_cast<int>(c.nachher.size()) - 1, b.Liste().GetSelIndex()) << c.name;
  }
}

// A BRAGO legal-aid fee row of kind R on 5.000 EUR (219,00 by the legal-aid table).
std::string PkhGebuehr(const char* text, const char* kennung, const char* code,
                       const char* betrag = "219,00", char art = 'R') {
  return BetragsZeile(text, kennung, betrag, "EUR",
                      {{81, code}, {89, "10,00"}, {96, "10"}, {104, std::string(1, art)}});
}

Blattzeilen PkhInstanz(const char* name, bool zweiteGebuehr) {
  Blattzeilen z = {
      Zeile(name, "_INST0"),
      Zeile("Gegenstandswert", "_WERT0", {{38, "5.000,00 EUR"}, {104, "R"}}),
      PkhGebuehr("10/10 Prozeßgebühr §§ 123, 31 I 1 BRAGO", "aGEBU0", "PROZ1"),
  };
  if (zweiteGebuehr) {
    z.push_back(Zeile("10/10 Verhandlungsgebühr", "AGEBU0"));
    z.push_back(PkhGebuehr("gem. §§ 123, 31 I 2, 123, BRAGO", "aGEBU1", "VERH1"));
    z.push_back(BetragsZeile("Pauschale § 26 BRAGO", "aAUSL0", "20,00"));
    z.push_back(Zeile("", "ZWISU0", {{50, "----------------"}}));
    z.push_back(BetragsZeile("Zwischensumme", "zWISU1", "458,00"));
    z.push_back(BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "87,02"));
    z.push_back(Zeile("", "ENDSU0", {{50, "----------------"}}));
    z.push_back(BetragsZeile(std::string("Endsumme ") + name, "eNDSU1", "545,02"));
  } else {
    z.push_back(Zeile("", "ENDSU0", {{50, "----------------"}}));
    z.push_back(BetragsZeile(std::string("Endsumme ") + name, "eNDSU1", "219,00"));
  }
  z.push_back(Zeile("", "ENDSU2", {{50, "================"}}));
  return z;
}

// Mode 18 on a legal-aid sheet of two instances: only the first changes. Its fees are priced at
// the regular table (10/10 of 301,00 on 5.000 EUR), its flat rate stays 20,00, the sub-total is
// 622,00 and the VAT 118,18; the old end sum 545,02 is deducted, which leaves 195,16.
TEST(KaViKorKostenBlattFunktion, Mode18LegalAidBecomesRegularFees) {
  fee_test::CatalogueDb db("", true);
  Blatt b("EUR", "EUR", db.Db());
  Blattzeilen vorher = PkhInstanz("I. Instanz", true);
  const Blattzeilen zweite = PkhInstanz("II. Instanz", false);
  vorher.insert(vorher.end(), zweite.begin(), zweite.end());
  vorher.push_back(kLeer);
  b.Setzen(vorher, 3);

  EXPECT_EQ(0, Funktion(b.K, "18,10," + kAnteilEinstellungen));

  Blattzeilen erwartet = {
      Zeile("I. Instanz", "_INST0"),
      Zeile("Gegenstandswert", "_WERT0", {{38, "5.000,00 EUR"}, {104, "E"}}),
      PkhGebuehr("10/10 Prozeßgebühr §§ 11, 31 I 1 BRAGO", "aGEBU0", "PROZ1", "301,00", 'E'),
      Zeile("10/10 Verhandlungsgebühr", "AGEBU0"),
      PkhGebuehr("gem. §§ 11, 31 I 2, 123, BRAGO", "aGEBU1", "VERH1", "301,00", 'E'),
      BetragsZeile("Pauschale § 26 BRAGO", "aAUSL0", "20,00"),
      Zeile("", "ZWISU0", {{50, "----------------"}}),
      BetragsZeile("Zwischensumme", "zWISU1", "622,00"),
      BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "118,18"),
      BetragsZeile("abzüglich PKH-Vergütung", "sZAHL0", "-545,02"),
      Zeile("", "ENDSU0", {{50, "----------------"}}),
      BetragsZeile("Endsumme I. Instanz", "eNDSU1", "195,16"),
      Zeile("", "ENDSU2", {{50, "================"}}),
  };
  erwartet.insert(erwartet.end(), zweite.begin(), zweite.end());
  erwartet.push_back(kLeer);
  EXPECT_EQ(erwartet, b.Zeilen());
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // A second call finds the deduction and leaves the sheet as it is, with a box.
  EXPECT_EQ(0, Funktion(b.K, "18,10," + kAnteilEinstellungen));
  EXPECT_EQ(erwartet, b.Zeilen());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Systemmeldung] Eine Instanz enthält bereits die Zeile \"abzüglich "
                "PKH-Vergütung\" oder keine PKH-Gebühr; sie wird nicht noch einmal umgerechnet und "
                "bleibt, wie sie ist. -> OK"});
}

}  // namespace
