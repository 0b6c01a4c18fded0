#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/proceedings_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

using Blatt = std::vector<std::string>;

Blatt Verbinden(std::initializer_list<Blatt> teile) {
  Blatt blatt;
  for (const Blatt& t : teile) blatt.insert(blatt.end(), t.begin(), t.end());
  return blatt;
}

// The closing rows of a DM instance: postage flat rate, sub-total, 16 % VAT, end sum.
Blatt Schluss(const char* pauschale, const char* zwischensumme, const char* mwst,
              const char* endsumme) {
  return {BlattZeile("Entgelt für Post- und Telekommunikations-", "AAUSL0"),
          BlattZeile("dienstleistungen gem. § 26 BRAGO (pauschal)", "aAUSL1", pauschale),
          BlattZeile("", "ZWISU0", "", "DM", {{50, "---------------"}}),
          BlattZeile("Zwischensumme", "zWISU1", zwischensumme),
          BlattZeile("16,00 % Umsatzsteuer gem. § 25 II BRAGO", "pMWST0", mwst),
          BlattZeile("", "ENDSU0", "", "DM", {{50, "---------------"}}),
          BlattZeile("Endsumme I. Instanz", "eNDSU1", endsumme, "DM", {{86, "d"}}),
          BlattZeile("", "ENDSU2", "", "DM", {{50, "==============="}}),
          kLeerZeile};
}

// Rows of other kinds that a replacement of criminal-case rows leaves alone: a flat fee of the
// catalogue (without marks) and a private prosecution's fee row.
const Blatt kAndere = {
    BlattZeile("Pauschale aus dem Katalog", "APAUS0"),
    BlattZeile("Kopierpauschale", "aPAUS1", "20,00"),
    BlattZeile("Privatklage", "APAUS0", "", "DM", {{86, "K"}, {92, "0"}}),
    BlattZeile("gem. §§ 94 IV, 12 BRAGO", "aPAUS1", "100,00", "DM",
               {{86, "K"}, {87, "3"}, {88, "0"}, {92, "0"}}),
};
// Earlier criminal-case rows: a chosen defender's row and a clemency fee, whose text row has no
// marks of its own.
const Blatt kAlteStrafsache = {
    BlattZeile("Verteidigung", "APAUS0", "", "DM", {{86, "W"}, {92, "0"}}),
    BlattZeile("gem. §§ 83 I 3, 12 BRAGO", "aPAUS1", "500,00", "DM",
               {{86, "W"}, {87, "3"}, {88, "2"}, {92, "0"}}),
};
const Blatt kAlteGnadensache = {
    BlattZeile("Gnadensache", "APAUS0"),
    BlattZeile("gem. §§ 93, 12 BRAGO", "aPAUS1", "200,00", "DM", {{86, "G"}}),
};

// The fee mask of mode 6, every item the field of its number; list-window items in K.
void StrafMaske(GebuehrenMasken& m, const char* ersetzen, const char* waehrung,
                const char* tabelle) {
  GebuehrenMasken::Texte(m.K, {{47, tabelle}, {48, "W"}, {49, "0"}, {50, "0"}, {58, waehrung}});
  GebuehrenMasken::Zahlen(m.K, {{43, 0}, {44, 0}, {45, 16}});
  GebuehrenMasken::Zahlen(m.F, {{3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {52, 0}});
  GebuehrenMasken::Ganzzahlen(m.F, {{42, 0}, {51, 0}});
  GebuehrenMasken::Texte(m.F, {{53, ersetzen}});
  m.LeereTexte(2, 57);
}

TEST(KaViKorStrafsache, FeeRowsReplaceTheProceedingsRowsOfTheInstance) {
  GebuehrenMasken m;
  StrafMaske(m, "V", "DM", "JUL");
  GebuehrenMasken::Texte(m.F, {{2, "1.Rechtszug"},
                               {54, "W"},
                               {56, "3"},
                               {57, "0"},
                               // Row 0 in the first instance: items 9 to 11 and 30, 31.
                               {9, "Vorbereitendes Verfahren"},
                               {10, "Wahlverteidiger"},
                               {30, "gem. §§ 84 I, 83 I 3, 12 BRAGO"},
                               // Row 2: the second text is empty, so the third is not taken.
                               {18, "Hauptverhandlung, erster Tag"},
                               {20, "bleibt weg"},
                               {34, "gem. §§ 83 I 3, 12 BRAGO"},
                               // Row 3 with further days; a second amount-line text.
                               {21, "Weitere Hauptverhandlungstage"},
                               {22, "(#1 Tage)"},
                               {36, "gem. §§ 83 II Nr. 3, 12 BRAGO"},
                               {37, "für alle Tage"},
                               // Row 1 has texts but no amount.
                               {15, "nicht geschrieben"}});
  GebuehrenMasken::Zahlen(m.F, {{3, 300}, {5, 650}, {6, 120}});
  GebuehrenMasken::Ganzzahlen(m.F, {{42, 3}});
  const Blatt vorher = Verbinden({{kInstanzKopf},
                                  kAlteStrafsache,
                                  kAndere,
                                  kAlteGnadensache,
                                  Schluss("30,00", "2.350,00", "376,00", "2.726,00")});
  m.Setzen(vorher, static_cast<int>(vorher.size()) - 1);

  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(6, 58).c_str()));

  const std::initializer_list<std::pair<int, std::string>> text = {{86, "W"}, {92, "0"}};
  const Blatt neu = {
      BlattZeile("Vorbereitendes Verfahren", "APAUS0", "", "DM", text),
      BlattZeile("Wahlverteidiger", "APAUS1", "", "DM", text),
      BlattZeile("gem. §§ 84 I, 83 I 3, 12 BRAGO", "aPAUS2", "300,00", "DM",
                 {{86, "W"}, {87, "3"}, {88, "0"}, {92, "0"}}),
      BlattZeile("Hauptverhandlung, erster Tag", "APAUS0", "", "DM", text),
      BlattZeile("gem. §§ 83 I 3, 12 BRAGO", "aPAUS1", "650,00", "DM",
                 {{86, "W"}, {87, "3"}, {88, "2"}, {92, "0"}}),
      BlattZeile("Weitere Hauptverhandlungstage", "APAUS0", "", "DM", text),
      BlattZeile("(3 Tage à 120,00 DM)", "APAUS1", "", "DM", text),
      BlattZeile("gem. §§ 83 II Nr. 3, 12 BRAGO", "APAUS2", "", "DM", text),
      BlattZeile("für alle Tage", "aPAUS3", "360,00", "DM",
                 {{86, "W"}, {87, "3"}, {88, "3"}, {89, "03"}, {92, "0"}}),
  };
  // Fees 300 + 650 + 360 + 20 + 100 = 1430; flat rate 15 %, at most 30 DM; 16 % VAT.
  ExpectBlatt(
      Verbinden({{kInstanzKopf}, neu, kAndere, Schluss("30,00", "1.460,00", "233,60", "1.693,60")}),
      m.Zeilen(), "replaced");
  EXPECT_EQ(10, m.Blatt().GetSelIndex());
  EXPECT_EQ(15, ReadDouble(&m.K, 0, 43));
  EXPECT_EQ(30, ReadDouble(&m.K, 0, 44));
  EXPECT_EQ(1, ReadLong(&m.F, 0, 51));

  // Mode 8 reads the amounts back: the per-day amount and the day count of row 3.
  GebuehrenMasken::Zahlen(m.F, {{2, -1}, {3, -1}, {4, -1}, {6, -1}, {7, -1}, {8, -1}});
  GebuehrenMasken::Ganzzahlen(m.F, {{5, -1}});
  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(8, 8).c_str()));
  EXPECT_EQ(300, ReadDouble(&m.F, 0, 2));
  EXPECT_EQ(-1, ReadDouble(&m.F, 0, 3));
  EXPECT_EQ(650, ReadDouble(&m.F, 0, 4));
  EXPECT_EQ(3, ReadLong(&m.F, 0, 5));
  EXPECT_EQ(120, ReadDouble(&m.F, 0, 6));
  EXPECT_EQ(-1, ReadDouble(&m.F, 0, 7));
}

TEST(KaViKorStrafsache, FeeRowsOfAnAppointedFineDefenderInAnEuroOfficeOnADmTable) {
  GebuehrenMasken m(true);  // without 'V' the list lies in the mask above the one above
  StrafMaske(m, " ", "EUR", "JUL");
  GebuehrenMasken::Texte(m.F, {{2, "Rechtsbeschwerdeverfahren"},
                               {54, "Bußgeldsache"},
                               {55, "Pflichtverteidiger"},
                               {56, "O"},
                               {57, "1"},
                               // Row 0 outside the first instance: items 12 to 14.
                               {9, "nicht geschrieben"},
                               {12, "Vorbereitendes Verfahren"},
                               {30, "gem. §§ 97 I Satz 3, 105 III, 86 I 2, 86 III,"},
                               {31, "§§ 86 IV, 83 III, 12 BRAGO"},
                               {21, "Weitere Tage"},
                               {22, "(#1 Tage)"},
                               {36, "gem. §§ 97 I Satz 3, 105 III, 86 II Nr. 2"}});
  GebuehrenMasken::Zahlen(m.F, {{3, 100}, {6, 50}});
  GebuehrenMasken::Ganzzahlen(m.F, {{42, 2}});
  m.Setzen({kInstanzKopf, kLeerZeile}, 1);

  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(6, 58).c_str()));

  const std::initializer_list<std::pair<int, std::string>> text = {{86, "B"}, {91, "P"}, {92, "1"}};
  // The DM copies: 100 EUR are 195,58 DM; the further days' row carries 2 x 50 EUR.
  const Blatt soll = {
      kInstanzKopf,
      BlattZeile("Vorbereitendes Verfahren", "APAUS0", "", "EUR", text),
      BlattZeile("gem. §§ 97 I Satz 3, 105 III, 86 I 2, 86 III,", "APAUS1", "", "EUR", text),
      BlattZeile("§§ 86 IV, 83 III, 12 BRAGO", "aPAUS2", "100,00", "EUR",
                 {{86, "B"}, {87, "O"}, {88, "0"}, {91, "P"}, {92, "1"}, {136, "      195,58"}}),
      BlattZeile("Weitere Tage", "APAUS0", "", "EUR", text),
      BlattZeile("(2 Tage à 50,00 EUR)", "APAUS1", "", "EUR", text),
      BlattZeile("gem. §§ 97 I Satz 3, 105 III, 86 II Nr. 2", "aPAUS2", "100,00", "EUR",
                 {{86, "B"},
                  {87, "O"},
                  {88, "3"},
                  {89, "02"},
                  {91, "P"},
                  {92, "1"},
                  {136, "      195,58"}}),
      kLeerZeile,
  };
  ExpectBlatt(soll, m.Zeilen(), "appointed fine defender");
  EXPECT_EQ(15, ReadDouble(&m.K, 0, 43));
  EXPECT_DOUBLE_EQ(15.34, ReadDouble(&m.K, 0, 44));
  EXPECT_EQ(0, ReadLong(&m.F, 0, 51));  // nothing follows the new rows: no recalculation
  EXPECT_EQ(7, m.Blatt().GetSelIndex());

  // Mode 7 reads the settings back in the cost-sheet mask.
  GebuehrenMasken::Texte(m.K, {{3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}});
  EXPECT_EQ(0, KaViKorStrafsache(&m.K, 0, "7,Strafe,1,3,4,5,6,7"));
  EXPECT_EQ("Bußgeldsache", ReadText(&m.K, 0, 3, 51));
  EXPECT_EQ("O", ReadText(&m.K, 0, 4, 51));
  EXPECT_EQ("Rechtsbeschwerdeverfahren", ReadText(&m.K, 0, 5, 51));
  EXPECT_EQ("Pflichtverteidiger", ReadText(&m.K, 0, 6, 51));
  EXPECT_EQ("1", ReadText(&m.K, 0, 7, 51));
}

// Without a selected line a finished instance takes the fee rows behind its header, where the
// flat rate and the sums count them (they used to go behind the end sum, which never counted
// them). Fees 650 + 20 + 100 = 770; flat rate 15 %, at most 30 DM; 800,00, 16 % VAT 128,00.
TEST(KaViKorStrafsache, FeeRowsWithoutASelectedLineGoWhereTheSumsCountThem) {
  GebuehrenMasken m(true);
  StrafMaske(m, " ", "DM", "JUL");
  GebuehrenMasken::Texte(m.F, {{2, "1.Rechtszug"},
                               {54, "W"},
                               {56, "3"},
                               {57, "0"},
                               {18, "Hauptverhandlung, erster Tag"},
                               {34, "gem. §§ 83 I 3, 12 BRAGO"}});
  GebuehrenMasken::Zahlen(m.F, {{5, 650}});
  m.Setzen(Verbinden({{kInstanzKopf}, kAndere, Schluss("18,00", "138,00", "22,08", "160,08")}), -1);

  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(6, 58).c_str()));

  const Blatt neu = {
      BlattZeile("Hauptverhandlung, erster Tag", "APAUS0", "", "DM", {{86, "W"}, {92, "0"}}),
      BlattZeile("gem. §§ 83 I 3, 12 BRAGO", "aPAUS1", "650,00", "DM",
                 {{86, "W"}, {87, "3"}, {88, "2"}, {92, "0"}}),
  };
  ExpectBlatt(
      Verbinden({{kInstanzKopf}, neu, kAndere, Schluss("30,00", "800,00", "128,00", "928,00")}),
      m.Zeilen(), "no line selected");
  EXPECT_EQ(1, ReadLong(&m.F, 0, 51));
  EXPECT_EQ(3, m.Blatt().GetSelIndex());
}

TEST(KaViKorStrafsache, RowZeroOnlyInTheFirstInstanceAndTheAppealOnPointsOfLaw) {
  struct Case {
    const char* instanz;
    std::size_t zeilen;  // rows of the sheet afterwards
  };
  const std::vector<Case> cases = {
      {"1.Rechtszug", 4},
      {"Rechtsbeschwerdeverfahren", 4},
      {"Berufungsverfahren", 2},
      {"Revisionsverfahren", 2},
  };
  for (const Case& c : cases) {
    GebuehrenMasken m;
    StrafMaske(m, "V", "DM", "JUL");
    GebuehrenMasken::Texte(m.F, {{2, c.instanz}, {9, "Text"}, {12, "Text"}, {54, "W"}, {56, "3"}});
    GebuehrenMasken::Zahlen(m.F, {{3, 100}});
    m.Setzen({kInstanzKopf, kLeerZeile}, 1);
    EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(6, 58).c_str()));
    EXPECT_EQ(c.zeilen, m.Zeilen().size()) << c.instanz;
  }
}

// A frame fee that is negative, or one that the amount column can not hold (also a per-day
// amount times the further hearing days), is refused with a box before anything changes: the
// earlier rows stay, and no row is written.
TEST(KaViKorStrafsache, FeesThatAreNoFeesAreRefused) {
  struct Case {
    int item;
    double betrag;
    long tage;
    std::string box;
  };
  const std::string zwischen =
      " liegt nicht zwischen 0,00 und 999.999.999,99. Es wurde nichts "
      "geändert. -> OK";
  const Case cases[] = {
      {5, -900, 0, "Box [Fehler] Der Betrag -900,00" + zwischen},
      {5, 1e10, 0, "Box [Fehler] Der Betrag 10.000.000.000,00" + zwischen},
      {6, 500'000'000, 3, "Box [Fehler] Der Betrag 1.500.000.000,00" + zwischen},
  };
  for (const Case& c : cases) {
    GebuehrenMasken m;
    StrafMaske(m, "V", "DM", "JUL");
    GebuehrenMasken::Texte(m.F, {{2, "1.Rechtszug"}, {9, "Text"}, {12, "Text"}, {54, "W"}});
    GebuehrenMasken::Zahlen(m.F, {{3, 100}, {c.item, c.betrag}});
    GebuehrenMasken::Ganzzahlen(m.F, {{42, c.tage}});
    const Blatt vorher = Verbinden({{kInstanzKopf}, kAlteStrafsache, {kLeerZeile}});
    m.Setzen(vorher, 1);
    EXPECT_EQ(1000, KaViKorStrafsache(&m.F, 0, Posten(6, 58).c_str())) << c.betrag;
    EXPECT_EQ(vorher, m.Zeilen()) << c.betrag;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.betrag;
    Journal::Instance().Clear();
  }
}

// The marks by which the mask finds its rows again may not be empty (a NUL there cut the line at
// column 86, and rows without their proceeding were never replaced), and the further hearing
// days must fit the two columns 89-90 (100 days stood as "99", and read back 99 x 10,10): each is
// refused with a box naming it, before anything changes.
TEST(KaViKorStrafsache, MarksAndDaysThatTheRowsCanNotHoldAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> texte;
    long tage;
    std::string box;
  };
  const std::string nichts = " Es wurde nichts geändert. -> OK";
  const std::vector<Case> cases = {
      {"no proceeding", {{54, ""}}, 0, "Box [Fehler] Die Verfahrensart fehlt." + nichts},
      {"no court class", {{56, ""}}, 0, "Box [Fehler] Die Gerichtsklasse fehlt." + nichts},
      {"no defender kind in fine proceedings",
       {{54, "Bußgeldsache"}, {55, ""}},
       0,
       "Box [Fehler] Die Verteidigerart der Bußgeldsache fehlt." + nichts},
      {"100 further days",
       {},
       100,
       "Box [Fehler] Die Zahl der Tage 100 liegt nicht zwischen 0 und 99." + nichts},
      {"negative further days",
       {},
       -1,
       "Box [Fehler] Die Zahl der Tage -1 liegt nicht zwischen 0 und 99." + nichts},
  };
  for (const Case& c : cases) {
    GebuehrenMasken m;
    StrafMaske(m, "V", "DM", "JUL");
    GebuehrenMasken::Texte(
        m.F, {{2, "1.Rechtszug"}, {9, "Text"}, {21, "Tage"}, {54, "W"}, {56, "3"}, {57, "0"}});
    for (const auto& [item, wert] : c.texte) GebuehrenMasken::Texte(m.F, {{item, wert}});
    GebuehrenMasken::Zahlen(m.F, {{3, 100}, {6, 10}});
    GebuehrenMasken::Ganzzahlen(m.F, {{42, c.tage}});
    const Blatt vorher = Verbinden({{kInstanzKopf}, kAlteStrafsache, {kLeerZeile}});
    m.Setzen(vorher, 1);
    Journal::Instance().Clear();
    EXPECT_EQ(1000, KaViKorStrafsache(&m.F, 0, Posten(6, 58).c_str())) << c.name;
    EXPECT_EQ(vorher, m.Zeilen()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.name;
  }
  Journal::Instance().Clear();
}

// The text of the further days takes the count and the amount a day; grown beyond the 50 columns
// of a row it is wrapped at its last blank onto a text row of its own, where it was cut before
// ("... in dieser Sache à 1.2"): 12 days at 1.234,56 DM, 14.814,72 DM.
TEST(KaViKorStrafsache, FurtherDaysTextWrappedNotCut) {
  GebuehrenMasken m;
  StrafMaske(m, "V", "DM", "JUL");
  GebuehrenMasken::Texte(m.F, {{2, "Berufungsverfahren"},
                               {54, "W"},
                               {56, "4"},
                               {57, "0"},
                               {21, "Weitere Hauptverhandlungstage"},
                               {22, "(#1 weitere Tage der Verhandlung in dieser Sache)"},
                               {36, "gem. §§ 85 II Nr. 1, 12 BRAGO"}});
  GebuehrenMasken::Zahlen(m.F, {{6, 1234.56}});
  GebuehrenMasken::Ganzzahlen(m.F, {{42, 12}});
  m.Setzen({kInstanzKopf, kLeerZeile}, 1);

  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(6, 58).c_str()));

  const std::initializer_list<std::pair<int, std::string>> text = {{86, "W"}, {92, "0"}};
  ExpectBlatt(
      {kInstanzKopf, BlattZeile("Weitere Hauptverhandlungstage", "APAUS0", "", "DM", text),
       BlattZeile("(12 weitere Tage der Verhandlung in dieser Sache à", "APAUS1", "", "DM", text),
       BlattZeile("1.234,56 DM)", "APAUS2", "", "DM", text),
       BlattZeile("gem. §§ 85 II Nr. 1, 12 BRAGO", "aPAUS3", "14.814,72", "DM",
                  {{86, "W"}, {87, "4"}, {88, "3"}, {89, "12"}, {92, "0"}}),
       kLeerZeile},
      m.Zeilen(), "wrapped");
}

TEST(KaViKorStrafsache, ClemencyRowsReplaceTheEarlierOnesWithTheirTexts) {
  GebuehrenMasken m;
  GebuehrenMasken::Texte(m.K, {{13, "JUL"}, {18, "DM"}, {11, "WEST"}, {12, "0"}, {14, "0"}});
  GebuehrenMasken::Zahlen(m.K, {{7, 0}, {8, 0}, {9, 16}});
  GebuehrenMasken::Texte(m.F, {{3, "Vertretung in Gnadensachen"},
                               {4, "gem. §§ 93, 12 BRAGO"},
                               {5, ""},
                               {6, "Mittelgebühr"},
                               {17, "V"}});
  GebuehrenMasken::Zahlen(m.F, {{2, 250}, {16, 0}});
  GebuehrenMasken::Ganzzahlen(m.F, {{15, 0}});
  const Blatt vorher = Verbinden({{kInstanzKopf},
                                  kAlteGnadensache,
                                  {kAndere[0], kAndere[1]},
                                  Schluss("30,00", "250,00", "40,00", "290,00")});
  m.Setzen(vorher, static_cast<int>(vorher.size()) - 1);

  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(10, 18).c_str()));

  const Blatt neu = {
      BlattZeile("Vertretung in Gnadensachen", "APAUS0"),
      BlattZeile("gem. §§ 93, 12 BRAGO", "APAUS1"),
      BlattZeile("Mittelgebühr", "aPAUS2", "250,00", "DM", {{86, "G"}}),
  };
  // Fees 250 + 20; flat rate 15 % = 40,50, at most 30 DM.
  ExpectBlatt(Verbinden({{kInstanzKopf},
                         neu,
                         {kAndere[0], kAndere[1]},
                         Schluss("30,00", "300,00", "48,00", "348,00")}),
              m.Zeilen(), "clemency");
  EXPECT_EQ(15, ReadDouble(&m.K, 0, 7));
  EXPECT_EQ(30, ReadDouble(&m.K, 0, 8));
  EXPECT_EQ(1, ReadLong(&m.F, 0, 15));

  // Mode 8 gives the clemency amount in item 2 and stops there.
  GebuehrenMasken::Zahlen(m.F, {{2, -1}, {3, -1}, {4, -1}, {6, -1}, {7, -1}, {8, -1}});
  GebuehrenMasken::Ganzzahlen(m.F, {{5, -1}});
  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(8, 8).c_str()));
  EXPECT_EQ(250, ReadDouble(&m.F, 0, 2));
  EXPECT_EQ(-1, ReadLong(&m.F, 0, 5));
}

TEST(KaViKorStrafsache, ReadingBackWithoutDayCountOrFromAValueRow) {
  GebuehrenMasken m;
  m.Setzen({kInstanzKopf, BlattZeile("Gegenstandswert", "_WERT0", "", "DM", {{86, "S"}}),
            BlattZeile("weitere Tage", "aPAUS1", "240,00", "DM",
                       {{86, "P"}, {87, "5"}, {88, "3"}, {92, "0"}}),
            BlattZeile("Privatklage", "aPAUS1", "80,00", "DM", {{86, "K"}, {87, "4"}}), kLeerZeile},
           4);
  // A further-days row without a day count gives its amount undivided.
  GebuehrenMasken::Zahlen(m.F, {{6, -1}});
  GebuehrenMasken::Ganzzahlen(m.F, {{5, -1}});
  GebuehrenMasken::Texte(m.K, {{3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}});
  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, Posten(8, 8).c_str()));
  EXPECT_EQ(240, ReadDouble(&m.F, 0, 6));
  EXPECT_EQ(0, ReadLong(&m.F, 0, 5));

  // Mode 7 with another word than "Strafe": the value kind of a family-law matter.
  EXPECT_EQ(0, KaViKorStrafsache(&m.K, 0, "7,Familie,1,3,4,5,6,7"));
  EXPECT_EQ("Scheidung", ReadText(&m.K, 0, 3, 51));
  // With "Strafe" the first row of the criminal-case kinds: the appointed defender in appeal.
  EXPECT_EQ(0, KaViKorStrafsache(&m.K, 0, "7,Strafe,1,3,4,5,6,7"));
  EXPECT_EQ("Pflichtverteidiger", ReadText(&m.K, 0, 3, 51));
  EXPECT_EQ("5", ReadText(&m.K, 0, 4, 51));
  EXPECT_EQ("Berufungsverfahren", ReadText(&m.K, 0, 5, 51));

  // Without the list nothing is written (reading back without it is refused:
  // missing_lists_test.cpp).
  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, "6,99"));
  EXPECT_EQ(0, KaViKorStrafsache(&m.F, 0, "10,99"));
}

}  // namespace
