// The list functions of the cost-sheet masks (KaViKorKostenListeFuellen), mode by mode.
#include "feecalc32/cost_list/cost_list_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "feecalc32/exports.h"
#include "feecalc32/testing/cost_list_support.h"
#include "officecore3/dates.h"

using namespace cost_list_test;
using fee_test::Row;
using kvi::testing::Linie;

namespace {

int ListeFuellenAufruf(CKVI_Window* mask, const std::string& args) {
  return KaViKorKostenListeFuellen(mask, 0, args.c_str());
}

TListBox& KostenListe(CKVI_Window* m, int feld) {
  return *dynamic_cast<TListBox*>(m->Field(feld)->control.get());
}

void TextInsFeld(CKVI_Window* m, int feld, int laenge, const std::string& wert) {
  m->AddField(feld, FieldKind::Text, laenge);
  kvi::WriteText(m, 0, feld, wert);
}
void ZahlInsFeld(CKVI_Window* m, int feld, double wert) {
  m->AddField(feld, FieldKind::Double, 15);
  kvi::WriteDouble(m, 0, feld, wert);
}
void Ganz(CKVI_Window* m, int feld, int32_t wert) {
  m->AddField(feld, FieldKind::Long);
  kvi::WriteLong(m, 0, feld, wert);
}

unsigned short Tag(int tag, int monat, int jahr) {
  return KVI_Datum().KVI_DateToJulian(tag, monat, jahr);
}

// Mode 1: the court fee of a value into field 8.
TEST(KostenListeFuellen, CourtFee) {
  struct Case {
    const char* name;
    double wert;
    const char* region;
    double prozent;
    const char* tabelle;
    const char* waehrung;
    const char* version;
    double satz;
    int nenner;
    double erwartet;
    // Item 10: the date field of the day the proceedings became pending (KVI_NO_DATE: the field
    // holds no date); not passed unless given.
    std::optional<unsigned short> anhaengig = std::nullopt;
  } cases[] = {
      // The DM court fee of 10.000 DM: 130 DM at 3.000 DM, +15 DM for each of the 7 started
      // 1.000 DM above it: 235 DM.
      {"DM, JUL", 10000, "WEST", 0, "JUL", "DM", "", 1, 1, 235},
      {"DM mit EUR-Tabelle", 10000, "WEST", 0, "EUR", "DM", "", 1, 1, 0},
      {"EUR auf Tabelle A, Mindestgebühr", 100, "WEST", 0, "ALT", "EUR", "", 1, 10, 6.14},
      // 235 x 3 x 0,9 = 634,50 DM.
      {"Osten ohne Prozentsatz: 90 %", 10000, "OST", 0, "JUL", "DM", "", 3, 1, 634.5},
      // The court fee of 2021 at 5.000 EUR: 98 EUR at 2.000, +21 EUR for each of the 3 started
      // 1.000 above it: 161 EUR; x 3 = 483 EUR.
      {"RVG 2021, ohne Nenner", 5000, "WEST", 0, "RVG", "EUR", "4", 3, 0, 483},
      // § 39 II GKG: at most 30 Mio EUR, 3.901 + 590 x 198 = 120.721; x 3 (KV 1210) =
      // 362.163 (on 50 Mio 599.763).
      {"RVG 2021, höchstens 30 Mio", 50000000, "WEST", 0, "RVG", "EUR", "4", 3, 0, 362163},
      // 5.000 EUR at 1,0 under the version of 2021 and under that of 01.06.2025: 161 EUR, and
      // 103 EUR at 2.000 +22,50 EUR for each of the 3 started 1.000 above it: 170,50 EUR.
      {"RVG 2021, 1,0", 5000, "WEST", 0, "RVG", "EUR", "4", 1, 0, 161},
      {"RVG 2025, 1,0", 5000, "WEST", 0, "RVG", "EUR", "5", 1, 0, 170.50},
      {"RVG 2025, 3,0", 5000, "WEST", 0, "RVG", "EUR", "5", 3, 0, 511.50},
      // 4.138 + 590 x 210 = 128.038 on 30 Mio; x 3 = 384.114.
      {"RVG 2025, höchstens 30 Mio", 50000000, "WEST", 0, "RVG", "EUR", "5", 3, 0, 384114},
      // The least court fee (§ 34 II GKG) stays 15,00 EUR: 0,25 x 40 = 10,00 raised to 15,00.
      {"RVG 2025, Mindestgebühr", 300, "WEST", 0, "RVG", "EUR", "5", 0.25, 0, 15},
      // A BRAGO matter follows the GKG before 07/2004, which knew no highest value: 2.956 + 990
      // x 150 = 151.456 on 50 Mio; x 30/10 = 454.368.
      {"BRAGO in EUR, ohne Höchstwert", 50000000, "WEST", 0, "EUR", "EUR", "", 30, 10, 454368},
      // § 71 I GKG: the GKG of the day the proceedings became pending. Ordered on 20.05.2025
      // (the RVG of 2021, version 4) and filed on 10.06.2025: the court fee of 2025, 170,50 x 3
      // = 511,50 (not 483,00); filed on 31.05.2025 that of 2021, whatever the version.
      {"RVG 2021, anhängig am 10.06.2025", 5000, "WEST", 0, "RVG", "EUR", "4", 3, 0, 511.50,
       Tag(10, 6, 2025)},
      {"RVG 2025, anhängig am 31.05.2025", 5000, "WEST", 0, "RVG", "EUR", "5", 3, 0, 483,
       Tag(31, 5, 2025)},
      // A BRAGO matter whose proceedings became pending under the GKG of 2025.
      {"BRAGO in EUR, anhängig am 10.06.2025", 5000, "WEST", 0, "EUR", "EUR", "", 30, 10, 511.50,
       Tag(10, 6, 2025)},
      // Pending before 07/2004: the GKG of 2002 without a highest value, also for a matter under
      // the RVG (version 2): 151.456 x 3 on 50 Mio.
      {"RVG 2004, anhängig am 15.06.2004", 50000000, "WEST", 0, "RVG", "EUR", "2", 3, 0, 454368,
       Tag(15, 6, 2004)},
      // The 2013 reform day and the least fee of 15,00 EUR it brought: 0,25 x 35 = 8,75.
      {"RVG 2004, anhängig am 01.08.2013", 300, "WEST", 0, "RVG", "EUR", "2", 0.25, 0, 15,
       Tag(1, 8, 2013)},
      // A field without a date: the version decides.
      {"RVG 2021, ohne Tag der Anhängigkeit", 5000, "WEST", 0, "RVG", "EUR", "4", 3, 0, 483,
       KVI_NO_DATE},
  };
  for (const Case& c : cases) {
    Druckbuero b(Buero());
    CKVI_Window* k = b.Sheet();
    CKVI_Window* e = b.Entry();
    ZahlInsFeld(e, 1, c.wert);
    TextInsFeld(k, 2, 4, c.region);
    TextInsFeld(k, 3, 3, c.tabelle);
    ZahlInsFeld(k, 4, c.prozent);
    TextInsFeld(k, 5, 3, c.waehrung);
    ZahlInsFeld(e, 6, c.satz);
    Ganz(e, 7, c.nenner);
    ZahlInsFeld(e, 8, -1);
    TextInsFeld(e, 9, 1, c.version);
    std::string args = "1,1,2,3,4,5,6,7,8,9";
    if (c.anhaengig) {
      e->AddField(10, FieldKind::Date);
      kvi::WriteDate(e, 0, 10, *c.anhaengig);
      args += ",10";
    }
    EXPECT_EQ(ListeFuellenAufruf(e, args), 0) << c.name;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(e, 0, 8), c.erwartet) << c.name;
  }
}

TEST(KostenListeFuellen, CourtFeeWithoutDenominator) {
  Druckbuero b(Buero());
  CKVI_Window* e = b.Entry();
  ZahlInsFeld(e, 1, 10000);
  TextInsFeld(b.Sheet(), 2, 4, "WEST");
  TextInsFeld(b.Sheet(), 3, 3, "JUL");
  TextInsFeld(b.Sheet(), 5, 3, "DM");
  ZahlInsFeld(e, 6, 1);
  Ganz(e, 7, 0);
  ZahlInsFeld(e, 8, -1);
  EXPECT_EQ(ListeFuellenAufruf(e, "1,1,2,3,4,5,6,7,8,9"), -1000);
  EXPECT_EQ(kvi::ReadDouble(e, 0, 8), -1);
  EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), std::vector<int>{21002});
}

// Mode 2: "11," becomes "123,"; a full row carries its last word into the position's rows
// below, and words carried past the position's last row get a row of their own that keeps the
// position's code and amount.
TEST(KostenListeFuellen, ParagraphElevenBecomes123) {
  const std::string voll = "Prozeßgebühr §§ 11, 31 I Nr. 1 BRAGO für Verfahren";  // 50
  ASSERT_EQ(voll.size(), 50u);
  struct Case {
    const char* name;
    std::vector<std::string> blatt;  // the position, then the selected row
    std::vector<std::string> erwartet;
  } cases[] = {
      {"einzeilig",
       {L("aGEBU", 100, voll.c_str(), "BETRAG", '0', "EUR"), L("_LEER", 0, "", "LEER")},
       {L("AGEBU", 0, "Prozeßgebühr §§ 123, 31 I Nr. 1 BRAGO für", "LEER", '0', "EUR"),
        L("aGEBU", 100, "Verfahren", "BETRAG", '1', "EUR"), L("_LEER", 0, "", "LEER")}},
      {"über die letzte Zeile hinaus",
       {L("AGEBU", 0, voll.c_str(), "LEER", '0', "EUR"),
        L("aGEBU", 100, "nach der Bundesgebührenordnung für Rechtsanwälte", "BETRAG", '1', "EUR"),
        L("_LEER", 0, "", "LEER")},
       {L("AGEBU", 0, "Prozeßgebühr §§ 123, 31 I Nr. 1 BRAGO für", "LEER", '0', "EUR"),
        L("AGEBU", 0, "Verfahren nach der Bundesgebührenordnung für", "LEER", '1', "EUR"),
        L("aGEBU", 100, "Rechtsanwälte", "BETRAG", '2', "EUR"), L("_LEER", 0, "", "LEER")}},
  };
  for (const Case& c : cases) {
    Druckbuero b(Buero());
    b.Fill(c.blatt);
    b.SheetList().SetSelIndex(static_cast<int>(c.blatt.size()) - 1);
    Ganz(b.Entry(), 3, 1);
    EXPECT_EQ(ListeFuellenAufruf(b.Entry(), "2,0,10,3"), 0) << c.name;
    ExpectLines(b.SheetList().Items(), c.erwartet, c.name);
    EXPECT_EQ(b.SheetList().GetSelIndex(), -1) << c.name;
  }
}

// The fee rows and their text rows cite the legal-aid table (the text row of a position kept
// "§ 13"); an increase keeps its citation.
TEST(KostenListeFuellen, ParagraphThirteenBecomes49) {
  Druckbuero b(Buero());
  CKVI_Window gross(b.Db(), b.Entry(), "Unter");
  const std::string zeilen[] = {L("AGEBU", 0, "Verfahrensgebühr § 13 RVG", "LEER"),
                                L("aGEBU", 10, "Gebühr § 13 BRAGO"), L("aERHO", 5, "Erhöhung § 13"),
                                L("_LEER", 0, "", "LEER")};
  b.Fill({zeilen[0], zeilen[1], zeilen[2], zeilen[3]});
  b.SheetList().SetSelIndex(3);
  EXPECT_EQ(ListeFuellenAufruf(&gross, "2,3,10"), 0);
  EXPECT_EQ(b.SheetList().Items()[0], L("AGEBU", 0, "Verfahrensgebühr § 49 RVG", "LEER"));
  EXPECT_EQ(b.SheetList().Items()[1], L("aGEBU", 10, "Gebühr § 49 BRAGO"));
  EXPECT_EQ(b.SheetList().Items()[2], zeilen[2]) << "Erhöhungen bleiben";
}

// Mode 4: selected lines with a negative amount are deselected, with one warning.
TEST(KostenListeFuellen, NegativeAmountsAreNotTaken) {
  Druckbuero b(Buero());
  CKVI_Window* e = b.Entry();
  e->AddField(1, FieldKind::MultiList);
  fee_test::Fill(KostenListe(e, 1),
                 {Linie({{21, "      100,00"}}, 40), Linie({{21, "      -10,00"}}, 40),
                  Linie({{21, "        5,00"}}, 40), Linie({{21, "       -1,00"}}, 40),
                  Linie({{21, "        0,00"}}, 40)});
  int alle[] = {0, 1, 2, 3, 4};
  KostenListe(e, 1).SetSelIndexes(alle, 5, true);
  EXPECT_EQ(ListeFuellenAufruf(e, "4,1"), 0);
  std::vector<int> gewaehlt(5);
  gewaehlt.resize(KostenListe(e, 1).GetSelIndexes(gewaehlt.data(), 5));
  EXPECT_EQ(gewaehlt, (std::vector<int>{0, 2, 4}));
  ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  EXPECT_NE(kvi::Journal::Instance().Lines()[0].find("diese Beträge"), std::string::npos)
      << kvi::Journal::Instance().Lines()[0];
}

// Mode 9: the amount of each code's flat fee, or under legal aid the value of its fee.
TEST(KostenListeFuellen, AmountsOfCodes) {
  Druckbuero b(Buero());
  CKVI_Window* e = b.Entry();
  b.Fill({L("_WERT", 3000, "Gegenstandswert", "WERT"),
          Row("aGEBU", 80, "BETRAG", "EUR", 0, "Gebühr").Set(kvi::kSpalteGebuehrCode, "PROZ1"),
          Row("aPAUS", 12.5, "BETRAG", "EUR", 0, "Pauschale").Set(kvi::kSpalteGebuehrCode, "DOKU "),
          L("pMWST", 2, "MwSt"),
          Row("aPAUS", 99, "BETRAG", "EUR", 0, "danach").Set(kvi::kSpalteGebuehrCode, "DOKU ")});
  TextInsFeld(e, 1, 5, "PROZ1");
  TextInsFeld(e, 2, 5, "DOKU");
  TextInsFeld(e, 3, 5, "FEHLT");
  ZahlInsFeld(e, 4, -1);
  ZahlInsFeld(e, 5, -1);
  ZahlInsFeld(e, 6, -1);
  EXPECT_EQ(ListeFuellenAufruf(e, "9,EUR,3,10,1,2,3,4,5,6"), 0);
  EXPECT_EQ(kvi::ReadDouble(e, 0, 4), -1);
  EXPECT_EQ(kvi::ReadDouble(e, 0, 5), 12.5) << "bis zur Umsatzsteuer";
  EXPECT_EQ(kvi::ReadDouble(e, 0, 6), -1) << "ein Code in keiner Zeile";
  EXPECT_EQ(ListeFuellenAufruf(e, "9,PKH,3,10,1,2,3,4,5,6"), 0);
  EXPECT_EQ(kvi::ReadDouble(e, 0, 4), 3000);

  // More codes than the argument string names fields for: refused before anything is read.
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(ListeFuellenAufruf(e, "9,EUR,2000000000,10,1,2,3,4,5,6"), 1000);
  ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().Entries()[0].text,
            "Anzahl der Gebührencodes: 2000000000 angegeben, höchstens 3 möglich. Es wurde "
            "nichts geändert.");
  EXPECT_EQ(ListeFuellenAufruf(e, "9,EUR,4,10,1,2,3,4,5,6"), 1000);
  EXPECT_EQ(kvi::ReadDouble(e, 0, 4), 3000);
}

std::vector<std::string> ListenEintraege(CKVI_Window* m, int feld) {
  return KostenListe(m, feld).Items();
}

// Modes 11, 12, 14 and 17: the selection lists of the entry masks, first entry selected.
TEST(KostenListeFuellen, SelectionLists) {
  struct Case {
    const char* name;
    std::string args;
    const char* waehrung;  // field 3 of mode 11, table code (field 4) of mode 12
    std::vector<std::string> eintraege;
  } cases[] = {
      {"Versionen DM",
       "11,1,0,3",
       "DM",
       {"ab  07/94    JUL", "bis 06/94    NEU", "bis 12/86    ALT", "PKH NEU      PKN",
        "PKH ALT      PKA"}},
      {"Versionen EUR",
       "11,1,0,3",
       "EUR",
       {"ab  01/02    EUR", "bis 12/01    JUL", "bis 06/94    NEU", "bis 12/86    ALT",
        "PKH EUR      PKR", "PKH NEU      PKN", "PKH ALT      PKA"}},
      {"Versionen RVG",
       "11,1,2",
       "",
       {"RVG 3        RVG", "RVG 2        RVG", "RVG 1        RVG", "PKH RVG 3    PVG",
        "PKH RVG 2    PVG", "PKH RVG 1    PVG"}},
      // Every RVG version with the one of 01.06.2025 on top, then the legal-aid versions.
      {"Versionen RVG 1 bis 5",
       "11,1,6",
       "",
       {"RVG 5        RVG", "RVG 4        RVG", "RVG 3        RVG", "RVG 2        RVG",
        "RVG 1        RVG", "PKH RVG 5    PVG", "PKH RVG 4    PVG", "PKH RVG 3    PVG",
        "PKH RVG 2    PVG", "PKH RVG 1    PVG"}},
      {"Versionen PKH RVG 1 bis 5",
       "11,1,7",
       "",
       {"PKH RVG 5    PVG", "PKH RVG 4    PVG", "PKH RVG 3    PVG", "PKH RVG 2    PVG",
        "PKH RVG 1    PVG"}},
      {"Versionen Stand",
       "11,1,4",
       "",
       {"ab  08/13    RV3", "bis 07/04    RVG", "bis 06/04    EUR", "bis 12/01    JUL",
        "bis 06/94    NEU", "bis 12/86    ALT"}},
      {"Regionen", "12,1,0,0,4", "JUL", {"WEST   ", "OST 90%", "OST 80%"}},
      {"Regionen RVG", "12,1,0,0,4", "RVG", {"WEST   "}},
      {"Regionen ohne Westen", "12,1,1,0", "", {"OST 90%", "OST 80%"}},
      {"Bereiche",
       "14,1,0",
       "",
       {"Allgemein", "in Familiensachen", "in Strafsachen", "Sozialgerichtsverf."}},
      {"Verfahren",
       "14,1,3",
       "",
       {"Zivilprozeß", "Strafsachen", "Bußgeldsachen", "sonstige Verfahren", "Sozialrecht"}},
      {"Gebührenrechte", "14,1,5", "", {"RVG", "StBGebV", "BRAGO"}},
      {"Sozialgerichte",
       "17,1",
       "",
       {"Sozialgericht", "Landessozialgericht", "Bundessozialgericht"}},
  };
  for (const Case& c : cases) {
    Druckbuero b(Buero());
    CKVI_Window* e = b.Entry();
    e->AddField(1, FieldKind::List);
    TextInsFeld(e, 3, 3, c.waehrung);
    TextInsFeld(e, 4, 6, c.waehrung);
    EXPECT_EQ(ListeFuellenAufruf(e, c.args), 0) << c.name;
    EXPECT_EQ(ListenEintraege(e, 1), c.eintraege) << c.name;
    EXPECT_EQ(KostenListe(e, 1).GetSelIndex(), 0) << c.name;
  }
}

// Mode 16: questions about a list of the calling mask.
TEST(KostenListeFuellen, ListQuestions) {
  struct Case {
    const char* name;
    std::string args;
    std::vector<int> auswahl;
    int feld;
    std::string erwartet;
  } cases[] = {
      {"Anzahl", "16,0,1,3", {}, 3, "3"},
      {"Ausgewählte", "16,7,1,3", {0, 2}, 3, "2"},
      {"gewählte nicht MA", "16,8,1,3", {0, 2}, 3, "1"},
      {"gewählte MA", "16,8,1,3", {0}, 3, "0"},
      {"eine nicht MA", "16,9,1,3", {}, 3, "1"},
      {"Rechnung gefunden", "16,10,1,4,5,6", {}, 5, "1"},
      {"Honorar gefunden", "16,10,1,4,5,6", {}, 6, "1"},
  };
  for (const Case& c : cases) {
    Druckbuero b(Buero());
    CKVI_Window* e = b.Entry();
    e->AddField(1, FieldKind::MultiList);
    fee_test::Fill(KostenListe(e, 1), {Linie({{21, "MA"}, {80, "          11"}}, 200),
                                       Linie({{21, "RV"}, {120, "RE-2026-0001"}}, 200),
                                       Linie({{21, "HF"}, {117, "GE"}}, 200)});
    if (!c.auswahl.empty())
      KostenListe(e, 1).SetSelIndexes(c.auswahl.data(), static_cast<int>(c.auswahl.size()), true);
    TextInsFeld(e, 3, 12, "");
    TextInsFeld(e, 4, 12, "RE-2026-0001");
    TextInsFeld(e, 5, 1, "");
    TextInsFeld(e, 6, 1, "");
    EXPECT_EQ(ListeFuellenAufruf(e, c.args), 0) << c.name;
    EXPECT_EQ(kvi::ReadText(e, 0, c.feld, 20), c.erwartet) << c.name;
  }
}

// Mode 0 hands out the value of the instance at the selected line, and 0 where there is none: no
// selected line, or no value row above it; the value of the line chosen before does not stand.
TEST(KostenListeFuellen, ValueOfTheSelectedLineOnly) {
  const struct {
    const char* name;
    int auswahl;
    double wert;
  } cases[] = {
      {"Zeile unter dem Wert", 2, 4000},
      {"keine Zeile gewählt", -1, 0},
      {"Zeile ohne Wert darüber", 0, 0},
  };
  for (const auto& c : cases) {
    Druckbuero b(Buero());
    b.Fill({fee_test::Row("aGEBU", 10, "BETRAG", "EUR"), fee_test::Value(4000, 'J', "EUR"),
            fee_test::Fee(252, "11", 10, 10, 'J', "EUR")});
    b.SheetList().SetSelIndex(c.auswahl);
    CKVI_Window* e = b.Entry();
    ZahlInsFeld(e, 2, 12.5);
    EXPECT_EQ(ListeFuellenAufruf(e, "0,10,2"), 0) << c.name;
    EXPECT_EQ(kvi::ReadDouble(e, 0, 2), c.wert) << c.name;
  }
}

// Modes 6 and 3 hand out what the selected line holds; a line without it, or no selected line,
// empties the fields, so that nothing of the line selected before stands there.
TEST(KostenListeFuellen, OutputOfTheSelectedLineOnly) {
  struct Case {
    const char* name;
    int auswahl;
    const char* ende;
  } cases[] = {
      {"Zeile mit Ende", 0, "VG1"},
      {"Zeile ohne Ende", 1, ""},
      {"keine Zeile gewählt", -1, ""},
  };
  for (const Case& c : cases) {
    Druckbuero b(Buero());
    CKVI_Window* e = b.Entry();
    e->AddField(1, FieldKind::List);
    fee_test::Fill(KostenListe(e, 1), {Linie({{0, "Verfahrensgebühr"}, {50, "VG1"}}, 53), "3104"});
    KostenListe(e, 1).SetSelIndex(c.auswahl);
    TextInsFeld(e, 3, 5, "VV7");
    EXPECT_EQ(ListeFuellenAufruf(e, "6,1,3"), 0) << c.name;
    EXPECT_EQ(kvi::ReadText(e, 0, 3, 6), c.ende) << c.name;
  }
  Druckbuero b(Buero());
  CKVI_Window* e = b.Entry();
  e->AddField(1, FieldKind::List);
  fee_test::Fill(KostenListe(e, 1), {"Geschäftsgebühr"});
  KostenListe(e, 1).SetSelIndex(-1);
  TextInsFeld(e, 7, 70, "Gebührenrahmen: 1/10 (10,00 EUR) - 10/10 (25,00 EUR)");
  TextInsFeld(e, 8, 70, "Gegenstandswert: 300,00 EUR     Tabelle: A");
  EXPECT_EQ(ListeFuellenAufruf(e, "3,1,2,1,2,3,4,7,8"), 0);
  EXPECT_EQ(kvi::ReadText(e, 0, 7, 71), "");
  EXPECT_EQ(kvi::ReadText(e, 0, 8, 71), "");
}

// Modes 18, 30, 31 and 32: data of list lines.
TEST(KostenListeFuellen, DataOfListLines) {
  Druckbuero b(Buero());
  CKVI_Window* k = b.Sheet();
  CKVI_Window* e = b.Entry();
  k->AddField(2, FieldKind::List);
  e->AddField(1, FieldKind::List);
  const std::string zeile = Linie(
      {{0, "Rechnung Müller     "}, {21, "MA"}, {80, "        4711"}, {95, "  0000000815"}}, 120);
  fee_test::Fill(KostenListe(k, 2), {zeile});
  fee_test::Fill(KostenListe(e, 1), {zeile});
  for (int f : {3, 5, 6}) TextInsFeld(e, f, 30, "");
  Ganz(e, 4, 0);
  TextInsFeld(e, 7, 10, "2026/00042");
  EXPECT_EQ(ListeFuellenAufruf(e, "18,0,2,3,4,5,6,7"), 0);
  EXPECT_EQ(kvi::ReadText(e, 0, 3, 31), "RMA");
  EXPECT_EQ(kvi::ReadLong(e, 0, 4), 4711);
  EXPECT_EQ(kvi::ReadText(e, 0, 5, 31), "Rechnung Müller     ");
  EXPECT_EQ(kvi::ReadText(e, 0, 6, 31), "RG-NR: 2026/00042");

  Ganz(e, 12, 0);
  Ganz(e, 13, 0);
  EXPECT_EQ(ListeFuellenAufruf(e, "30,1,12,13"), 0);
  EXPECT_EQ(kvi::ReadLong(e, 0, 12), 4711);

  for (int f : {21, 23, 25}) Ganz(e, f, 0);
  TextInsFeld(e, 22, 12, "");
  TextInsFeld(e, 24, 2, "");
  EXPECT_EQ(ListeFuellenAufruf(e, "31,1,21,22,23,24,25"), 0);
  EXPECT_EQ(kvi::ReadLong(e, 0, 21), 4711);
  EXPECT_EQ(kvi::ReadText(e, 0, 22, 13), "  0000000815");
  EXPECT_EQ(kvi::ReadLong(e, 0, 23), 1) << "die nächste Zeile";
  EXPECT_EQ(kvi::ReadText(e, 0, 24, 3), "MA");
  EXPECT_EQ(kvi::ReadLong(e, 0, 25), 815);
  // Past the last line there is no line to hand out: 0, 0 and empty texts, the index stays.
  EXPECT_EQ(ListeFuellenAufruf(e, "31,1,21,22,23,24,25"), 0);
  EXPECT_EQ(kvi::ReadLong(e, 0, 21), 0);
  EXPECT_EQ(kvi::ReadText(e, 0, 22, 13), "");
  EXPECT_EQ(kvi::ReadLong(e, 0, 23), 1) << "der Zeiger bleibt";
  EXPECT_EQ(kvi::ReadText(e, 0, 24, 3), "");
  EXPECT_EQ(kvi::ReadLong(e, 0, 25), 0);
  // Without its list the step is refused naming the item; the fields stay as they were.
  Ganz(e, 23, 0);
  Ganz(e, 21, 4711);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(ListeFuellenAufruf(e, "31,77,21,22,23,24,25"), -1000);
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der "
                                     "Maske. Es wurde nichts geändert. -> OK"});
  EXPECT_EQ(kvi::ReadLong(e, 0, 21), 4711);
  EXPECT_EQ(kvi::ReadLong(e, 0, 23), 0);

  e->AddField(40, FieldKind::List);
  e->AddField(41, FieldKind::List);
  fee_test::Fill(KostenListe(e, 40), {"AB", "XYZ"});
  fee_test::Fill(KostenListe(e, 41), {Linie({{42, "AB "}}, 50), Linie({{42, "ABC"}}, 50),
                                      Linie({{42, "XYZ"}}, 50), Linie({{42, "AB "}}, 50)});
  EXPECT_EQ(ListeFuellenAufruf(e, "32,40,41"), 0);
  EXPECT_EQ(ListenEintraege(e, 41), std::vector<std::string>{Linie({{42, "ABC"}}, 50)});
}

// Mode 10 hands the sheet to the writer the mask asks for.
// A mode that writes a field from a list is refused naming the item when the list is not there,
// the field as it was: it answered as done and the figure of the call before stood as its own.
TEST(KostenListeFuellen, MissingListsAreRefused) {
  const std::string eltern =
      "nennt keine Liste der übergeordneten Maske. Es wurde nichts geändert.";
  const std::pair<const char*, std::string> faelle[] = {
      {"0,77,3", "Posten 1 des Aufrufs " + eltern},
      {"9,RVG,1,77,5,3", "Posten 3 des Aufrufs " + eltern},
      {"18,0,77,5,4,5,5,5", "Posten 2 des Aufrufs " + eltern},
      {"19,1,77,5,4", "Posten 2 des Aufrufs " + eltern},
      {"30,77,4,4", "Posten 1 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert."},
  };
  Druckbuero b(Buero());
  CKVI_Window* e = b.Entry();
  ZahlInsFeld(e, 3, 12.5);
  Ganz(e, 4, 4711);
  TextInsFeld(e, 5, 30, "vorher");
  for (const auto& [args, text] : faelle) {
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(ListeFuellenAufruf(e, args), -1000) << args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] " + text + " -> OK"});
    EXPECT_EQ(kvi::ReadDouble(e, 0, 3), 12.5) << args;
    EXPECT_EQ(kvi::ReadLong(e, 0, 4), 4711) << args;
    EXPECT_EQ(kvi::ReadText(e, 0, 5, 31), "vorher") << args;
  }
  // Sub-modes 2 and 3 of mode 19 write nothing: without the list they still do nothing.
  EXPECT_EQ(ListeFuellenAufruf(e, "19,2,77,5,4"), 0);
}

TEST(KostenListeFuellen, PrintChoosesTheWriter) {
  struct Case {
    const char* name;
    const char* bereich;
    const char* args;
    std::string ersteZeile;
  } cases[] = {
      {"einfach", "Allgemein", "10,0,10,3,4,Kosten,6", "Spalten,3"},
      {"mit Texten", "Allgemein", "10,0,10,3,4,Kosten,6,7,8,9,10,11,12,13,14,15,16", "Spalten,3"},
      {"Familiensache", "in Familiensachen", "10,0,10,3,4,Kosten,6,7,8,9,10,11,12,13,14",
       "Spalten,1"},
      {"Zeitabrechnung", "Allgemein", "10,2,10,3,4,Kosten,6,20,21,22,23,24,25", "Spalten,3"},
  };
  for (const Case& c : cases) {
    const std::string familie =
        "table FAMILY record FAMKONSTSA\nD_FK_KEY=FKONST D_FK_BREITE1=5 D_FK_STRICH=3\n"
        "table FAMILY record FAMBEZSA\nD_FB_KEY=FBEZEI\n"
        "table FAMILY record FAMTEXSA_E\nD_FE_KEY=FTEXTE\n";
    Druckbuero b(Buero() + Layout{}.Fixture() + familie);
    CKVI_Window* k = b.Sheet();
    b.Fill({Row("_WERT", 5000, "WERT", "EUR", 0, "Gegenstandswert").At(141, '1'),
            L("aTIBI", 10, "Zeit"), L("_LEER", 0, "", "LEER")});
    Ganz(k, 3, kvi::CarryRef(&b.View()));
    TextInsFeld(k, 4, 18, c.bereich);
    TextInsFeld(k, 6, 3, "EUR");
    Ganz(k, 7, 1);
    Ganz(k, 8, kvi::Carry(std::vector<int32_t>(88, 0)));
    Ganz(k, 15, 1);
    Ganz(k, 16, kvi::Carry(std::string("Text zum Wert")));
    k->AddField(20, FieldKind::List);
    fee_test::Fill(KostenListe(k, 20), {Linie({{240, "       10,00"}, {255, "01.02.2026"}}, 600)});
    for (int f : {21, 22, 23, 24}) TextInsFeld(k, f, 1, f == 22 ? "5" : f == 25 ? "B" : "");
    TextInsFeld(k, 25, 1, "B");
    EXPECT_EQ(ListeFuellenAufruf(k, c.args), 0) << c.name;
    std::vector<std::string> t = b.Table();
    ASSERT_FALSE(t.empty()) << c.name;
    EXPECT_EQ(t[0], c.ersteZeile) << c.name;
    const bool text = std::find(t.begin(), t.end(), "Daten, |Text zum Wert|") != t.end();
    EXPECT_EQ(text, std::string(c.name) == "mit Texten") << c.name;
    const bool zeit =
        std::find(t.begin(), t.end(), "Daten, |01.02.2026|       10,00 EUR") != t.end();
    EXPECT_EQ(zeit, std::string(c.name) == "Zeitabrechnung") << c.name;
    kvi::ReleaseCarried(kvi::ReadLong(k, 0, 3));
    kvi::ReleaseCarried(kvi::ReadLong(k, 0, 8));
    kvi::ReleaseCarried(kvi::ReadLong(k, 0, 16));
  }
}

// A letter holds the cost list once: printed again into the same letter (also through another
// view of it, and after the sheet was filled afresh) it writes no table rows and no target-list
// lines and says so; another letter gets its own. The time details with a target list show that
// the target list is not appended to again either.
TEST(KostenListeFuellen, TheCostListStandsInItsLetterOnce) {
  const std::string box =
      "Box [Meldung] Die Kostenliste steht bereits in diesem Schreiben. Für eine neue Kostenliste "
      "öffnen Sie bitte ein neues Schreiben. Es wurde nichts geändert. -> OK";
  struct Case {
    const char* name;
    const char* args;
  } cases[] = {
      {"einfach", "10,0,10,3,4,Kosten,6"},
      {"Zeitabrechnung mit Zielliste", "10,2,10,3,4,Kosten,6,20,21,22,23,24,25,26,27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Druckbuero b(Buero() + Layout{}.Fixture());
    CKVI_Window* k = b.Sheet();
    const std::vector<std::string> blatt = {L("aGEBU", 100, "Verfahrensgebühr"),
                                            L("aTIBI", 10, "Zeit"), L("_LEER", 0, "", "LEER")};
    b.Fill(blatt);
    TextInsFeld(k, 4, 18, "Allgemein");
    TextInsFeld(k, 6, 3, "EUR");
    k->AddField(20, FieldKind::List);
    fee_test::Fill(KostenListe(k, 20), {Linie({{240, "       10,00"}, {255, "01.02.2026"}}, 600)});
    for (int f : {21, 22, 23, 24}) TextInsFeld(k, f, 1, f == 22 ? "5" : "");
    TextInsFeld(k, 25, 1, "B");
    TextInsFeld(k, 26, 1, "1");
    k->AddField(27, FieldKind::List);
    Ganz(k, 3, 0);
    std::vector<int32_t> griffe;
    auto drucken = [&](TDocView& brief) {
      griffe.push_back(kvi::CarryRef(&brief));
      kvi::WriteLong(k, 0, 3, griffe.back());
      kvi::Journal::Instance().Clear();
      EXPECT_EQ(ListeFuellenAufruf(k, c.args), 0);
      return kvi::Journal::Instance().Lines();
    };
    TDocView brief(17), wieder(17), anderer(18);
    EXPECT_TRUE(drucken(brief).empty());
    const std::vector<std::string> einmal = brief.Lines("Kosten");
    const std::vector<std::string> ziel = KostenListe(k, 27).Items();
    ASSERT_FALSE(einmal.empty());
    EXPECT_EQ(ziel.empty(), std::string(c.name) == "einfach");

    EXPECT_EQ(drucken(brief), std::vector<std::string>{box});
    EXPECT_EQ(brief.Lines("Kosten"), einmal);
    EXPECT_EQ(KostenListe(k, 27).Items(), ziel);
    b.SheetList().ClearList();
    b.Fill(blatt);
    EXPECT_EQ(drucken(wieder), std::vector<std::string>{box});
    EXPECT_TRUE(wieder.Tables().empty());
    EXPECT_EQ(KostenListe(k, 27).Items(), ziel);

    EXPECT_TRUE(drucken(anderer).empty());
    EXPECT_EQ(anderer.Lines("Kosten"), einmal);
    kvi::testing::TestOffice& office = b.Office();
    EXPECT_EQ(office.Dump("BRIEFAUFST"),
              "D_BA_HISTORY=17 D_BA_ART=KOSTENLIST D_BA_AKTE=0\n"
              "D_BA_HISTORY=18 D_BA_ART=KOSTENLIST D_BA_AKTE=0\n");
    for (int32_t griff : griffe) kvi::ReleaseCarried(griff);
  }
}

TEST(KostenListeFuellen, PrintWithoutDocumentViewPrintsNothing) {
  Druckbuero b(Buero() + Layout{}.Fixture());
  b.Fill({L("aPOST", 1, "Porto"), L("_LEER", 0, "", "LEER")});
  Ganz(b.Sheet(), 3, 0);
  TextInsFeld(b.Sheet(), 4, 18, "Allgemein");
  TextInsFeld(b.Sheet(), 6, 3, "EUR");
  EXPECT_EQ(ListeFuellenAufruf(b.Sheet(), "10,0,10,3,4,Kosten,6"), 0);
  EXPECT_TRUE(b.View().Tables().empty());
}

// Modes 22, 23 and 28 work on tables the arguments name: a test dictionary beside the office's.
class Tabellen : public ::testing::Test {
 protected:
  Tabellen() {
    std::filesystem::create_directories(root_.Path() / "dict");
    for (const auto& f : std::filesystem::directory_iterator(KVI_DICTIONARY_DIR))
      std::filesystem::copy_file(f.path(), root_.Path() / "dict" / f.path().filename());
    std::ofstream(root_.Path() / "dict" / "TLFD.table") << R"(table TLFD
home office
record TLFDSA 120
field D_L_CODE 1 68 2 text
field D_L_NR 2 70 10 text
field D_L_LFD 3 104 4 int
index I_LFD 1 unique
segment D_L_CODE
segment D_L_NR
segment D_L_LFD
)";
    for (const char* t : {"TCOD", "TNAM"})
      std::ofstream(root_.Path() / "dict" / (std::string(t) + ".table"))
          << "table " << t << "\nhome office\nrecord " << t << "SA 40\nfield D_" << t
          << "_KEY 1 0 4 text\nfield D_" << t << "_NAME 2 4 20 text\nindex I_" << t
          << " 1 unique\nsegment D_" << t << "_KEY\n";
    db_ = std::make_unique<CKVI_IsamKavi>(root_.Path() / "office", root_.Path() / "dict");
    kvi::CurrentSession().database = db_.get();
    std::string error;
    EXPECT_TRUE(isam::LoadFixture(*db_,
                                  "table TLFD\n"
                                  "D_L_CODE=AZ D_L_NR=0000001234 D_L_LFD=3\n"
                                  "D_L_CODE=AZ D_L_NR=0000001234 D_L_LFD=7\n"
                                  "D_L_CODE=AZ D_L_NR=0000001235 D_L_LFD=9\n"
                                  "table TCOD\nD_TCOD_KEY=\"AAB \" D_TCOD_NAME=Muster\n"
                                  "D_TCOD_KEY=ECD D_TCOD_NAME=Beispiel\n"
                                  "table TNAM\nD_TNAM_KEY=\"AAB \" D_TNAM_NAME=\"Müller GmbH\"\n"
                                  "D_TNAM_KEY=ECD D_TNAM_NAME=\"Beispiel AG\"\n",
                                  &error))
        << error;
    mask_ = std::make_unique<CKVI_Window>(db_.get(), nullptr, "Akte");
    kvi::Journal::Instance().Clear();
  }
  ~Tabellen() override {
    mask_.reset();
    kvi::CurrentSession().database = nullptr;
  }
  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> db_;
  std::unique_ptr<CKVI_Window> mask_;
};

TEST_F(Tabellen, RunningNumbers) {
  struct Case {
    const char* nummer;
    int naechste;  // mode 22
    int keine;     // mode 23
  } cases[] = {{"0000001234", 8, 0}, {"0000001235", 10, 0}, {"0000009999", 1, 1}};
  CKVI_Window* m = mask_.get();
  TextInsFeld(m, 4, 2, "AZ");
  TextInsFeld(m, 5, 10, "");
  Ganz(m, 6, 0);
  for (const Case& c : cases) {
    kvi::WriteText(m, 0, 5, c.nummer);
    EXPECT_EQ(ListeFuellenAufruf(m, "22,TLFD,TLFDSA,1,4,5,6"), 0);
    EXPECT_EQ(kvi::ReadLong(m, 0, 6), c.naechste) << c.nummer;
    EXPECT_EQ(ListeFuellenAufruf(m, "23,TLFD,TLFDSA,1,4,5,6"), 0);
    EXPECT_EQ(kvi::ReadLong(m, 0, 6), c.keine) << c.nummer;
  }
}

TEST_F(Tabellen, NamesOfACodeList) {
  CKVI_Window* m = mask_.get();
  m->AddField(1, FieldKind::List);
  const std::string zeilen[] = {
      Linie({{42, "AB"}, {45, "x"}, {46, "Muster"}, {66, "alter Text"}, {86, "           0"}}, 98),
      Linie({{42, "CD "}, {45, "x"}, {46, "Beispiel"}, {66, "bleibt"}, {86, "           5"}}, 98),
      Linie({{42, "AB "}, {45, "x"}, {46, "Muster 2"}}, 66),
      "zu kurz",
  };
  fee_test::Fill(KostenListe(m, 1), {zeilen[0], zeilen[1], zeilen[2], zeilen[3]});
  EXPECT_EQ(ListeFuellenAufruf(m, "28,1,TNAM,TNAMSA,1,TCOD,TCODSA,1"), 0);
  EXPECT_EQ(ListenEintraege(m, 1),
            (std::vector<std::string>{
                Linie({{42, "AB"}, {46, "Müller GmbH"}, {86, "           0"}}, 98),
                Linie({{42, "CD "}, {46, "Beispiel AG"}, {66, "bleibt"}, {86, "           5"}}, 98),
                zeilen[2], zeilen[3]}));
}

}  // namespace
