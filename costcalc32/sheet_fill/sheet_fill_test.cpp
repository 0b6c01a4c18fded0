// KaViKosKostenBlattFuellen: the entry, the insertion point, the closing recalculation with the
// regional factor, and the sub-functions 0, 4 and 10.
#include "costcalc32/sheet_fill/sheet_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"

namespace {

using namespace kosto_test;
using kvi::kosto_fuellen::NachrechnenPosten;

constexpr int kAntwort = 21;     // E: the answer of sub-function 4
constexpr int kEGeaendert = 22;  // E: the changed flag

// The masks with the entry fields of these sub-functions.
struct FuellMasken : kosto_test::Masken {
  FuellMasken() {
    E.AddField(kText, FieldKind::Text, 50);
    E.AddField(kAntwort, FieldKind::Text, 1);
    E.AddField(kEGeaendert, FieldKind::Long);
  }
};

// A fee position of three rows and a line behind it.
Blatt DreiZeilen() {
  return {Zeile("_INST0", "Instanz"), Zeile("AGEBU0", "Beurkundung"),
          Zeile("AGEBU1", "§ 36 I KostO"),
          GebuehrZeile("(Wert 30.000 EUR)", "10,00", "10", "96,00").An(80, "2"),
          Zeile("_TEXT0", "Hinweis")};
}

TEST(KaViKosKostenBlattFuellen, WithoutOperationOrSheetNothingChanges) {
  FuellMasken m;
  m.Setzen(DreiZeilen(), 2);
  // Sub-functions without an operation, and each sub-function on a sheet field or a second list
  // field that does not exist (99), from the entry mask and from the cost mask.
  const char* const aufrufe[] = {"17,10",
                                 "24,10",
                                 "65553,10",
                                 "10,99,20,_TEXT",
                                 "0,99,AGEBU0",
                                 "1,99,20,20,20,11,11,12,14,APOST",
                                 "2,99,11,12,14,ZWISU,13,15,22",
                                 "3,99,1,11,20,11,12,14,_WERT0",
                                 "5,99,11,12,14,13,0,15,22",
                                 "6,99,11,12,14,pMWST0,13,15,22",
                                 "7,99,QWERT,15,2,14",
                                 "9,99,20,20,20,11,22,11,14,AGEBU,0,15",
                                 "11,99,20,20,22,_URNR0",
                                 "12,99,20,20,20,20,11,ASPAU,15,0",
                                 "3,99,3,11,20,11,12,14,AHEBE0",
                                 "23,99",
                                 "26,99",
                                 "28,99,15",
                                 "31,99,10,22,20",
                                 "31,10,99,22,20"};
  for (CKVI_Window* maske : {&m.E, &m.K})
    for (const char* args : aufrufe) {
      EXPECT_EQ(Fuellen(*maske, args), 0) << args;
      EXPECT_EQ(m.Zeilen(), DreiZeilen()) << args;
      EXPECT_EQ(m.Liste().GetSelIndex(), 2) << args;
    }
}

// The sub-functions that hand a figure or answer of the sheet to a field, or keep the record
// numbers of what they take, refuse when the sheet or the list they read is not there, with a
// box that names the item, and answer 0 as for a missing sheet: nothing changes (they answered as
// done and left the figure of the call before standing as their own). The sheet of 7, 13, 14 and
// 30 is the calling mask's: those calls come from the cost mask.
TEST(KaViKosKostenBlattFuellen, WithoutTheListAFigureIsRefused) {
  const std::string oben =
      "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. Es wurde "
      "nichts geändert. -> OK";
  const std::string eins =
      "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert. "
      "-> OK";
  const std::string zwei =
      "Box [Fehler] Posten 2 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert. "
      "-> OK";
  const struct {
    const char* args;
    bool vomBlatt;
    const std::string& box;
  } aufrufe[] = {
      {"4,99,21", false, oben},
      {"7,99,ENDSU,15,1,11,22,20", true, eins},
      {"8,99,22", false, oben},
      {"9,99,22,22,22,22,22,22,14,AGEBU,0,15,22,22,22,22,22", false, oben},
      {"11,99,22,22,22,22,22,22,22,22,22,22,22,14,22,22,22", false, oben},
      {"13,99,11", true, eins},
      {"14,99,10,11,11,11,11,11,11,11,11,11,11,22,22,22,11,11,11,11", true, eins},
      {"14,10,99,11,11,11,11,11,11,11,11,11,11,22,22,22,11,11,11,11", true, zwei},
      {"15,99,10,11,12,14,13,15,22,22,22,22,22,22,10", false, oben},
      {"15,10,99,11,12,14,13,15,22,22,22,22,22,22,10", false, zwei},
      {"16,99,11,22,11,14,12,13,15", false, oben},
      {"21,99,10,11,12,14,13,15,22,22,22", false, oben},
      {"21,10,99,11,12,14,13,15,22,22,22", false, zwei},
      {"29,99,10,11,12,14,20,20,13,22,22,22,15,12", false, oben},
      {"29,10,99,11,12,14,20,20,13,22,22,22,15,12", false, zwei},
      {"30,99,22,22,11", true, eins},
  };
  for (const auto& [args, vomBlatt, box] : aufrufe) {
    FuellMasken m;
    m.Setzen(DreiZeilen(), 2);
    kvi::WriteText(&m.E, 0, kAntwort, "1");
    kvi::WriteLong(&m.E, 0, kEGeaendert, 7);
    kvi::Journal::Instance().Clear();
    Fuellen(vomBlatt ? m.K : m.E, args);
    EXPECT_EQ(m.Zeilen(), DreiZeilen()) << args;
    EXPECT_EQ("1", kvi::ReadText(&m.E, 0, kAntwort, 2)) << args;
    EXPECT_EQ(7, kvi::ReadLong(&m.E, 0, kEGeaendert)) << args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{box}) << args;
  }
}

TEST(KaViKosKostenBlattFuellen, EmptyLineIsAppendedAndSelected) {
  FuellMasken m;
  m.Setzen(DreiZeilen(), 1);
  EXPECT_EQ(Fuellen(m.K, "0,10,_LEER0"), 0);
  const Blatt nachher = m.Zeilen();
  ASSERT_EQ(nachher.size(), 6u);
  EXPECT_EQ(nachher.back(), std::string(Zeile("_LEER0")));
  EXPECT_EQ(m.Liste().GetSelIndex(), 5);
}

// The text line goes before the first row of the position that holds the selection, and the
// selection stays on its line; row numbers of a value determination count two columns.
TEST(KaViKosKostenBlattFuellen, TextLineAtTheInsertionPoint) {
  Blatt wertermittlung = {Zeile("_INST0", "Instanz"), Zeile("QWERT0 ", "Wertermittlung")};
  for (int z = 1; z <= 11; ++z)
    wertermittlung.push_back(
        Zeile("QWERT" + (z < 10 ? std::to_string(z) + " " : std::to_string(z))));
  struct Fall {
    const char* name;
    Blatt blatt;
    int markiert;
    int eingefuegt;  // index of the new line
  };
  const Fall faelle[] = {
      {"row 0", DreiZeilen(), 1, 1},
      {"row 1", DreiZeilen(), 2, 1},
      {"row 2", DreiZeilen(), 3, 1},
      {"a position of one row", DreiZeilen(), 4, 4},
      {"row 11 of a value determination", wertermittlung, 12, 1},
      {"no selection", DreiZeilen(), -1, 5},
  };
  for (const Fall& f : faelle) {
    FuellMasken m;
    m.Setzen(f.blatt, f.markiert);
    kvi::WriteText(&m.E, 0, kText, "Vollzugsauftrag erteilt");
    ASSERT_EQ(Fuellen(m.E, "10,10,20,_TXT1"), 0) << f.name;
    Blatt erwartet = f.blatt;
    erwartet.insert(erwartet.begin() + f.eingefuegt, Zeile("_TXT10", "Vollzugsauftrag erteilt"));
    EXPECT_EQ(m.Zeilen(), erwartet) << f.name;
    EXPECT_EQ(m.Liste().GetSelIndex(), f.markiert < 0 ? 5 : f.markiert + 1) << f.name;
  }
}

TEST(KaViKosKostenBlattFuellen, EmptyTextIsATextLine) {
  FuellMasken m;
  m.Setzen(DreiZeilen(), 4);
  ASSERT_EQ(Fuellen(m.E, "10,10,20,_LEER"), 0);
  EXPECT_EQ(m.Zeilen()[4], std::string(Zeile("_TEXT0")));
}

TEST(KaViKosKostenBlattFuellen, MarkedFeeAboveTheSelection) {
  const auto blatt = [](char marke) {
    return Blatt{Zeile("_INST0", "I"),
                 GebuehrZeile("markiert", "10,00", "10", "96,00").Marke(74, marke),
                 Zeile("_INST0", "II"),
                 WertZeile("1.000,00"),
                 GebuehrZeile("Beglaubigung", "1,00", "4", "10,00").Marke(74, marke),
                 Zeile("_TEXT0", "Hinweis")};
  };
  struct Fall {
    char marke;
    int markiert;
    const char* antwort;
  };
  // The search runs from the line above the selection back to the header of its instance.
  const Fall faelle[] = {{'1', 5, "1"}, {'1', 4, "0"}, {'1', 3, "0"}, {' ', 5, "0"}};
  for (const Fall& f : faelle) {
    FuellMasken m;
    m.Setzen(blatt(f.marke), f.markiert);
    kvi::WriteText(&m.E, 0, kAntwort, "x");
    EXPECT_EQ(Fuellen(m.E, "4,10,21"), 0);
    EXPECT_EQ(kvi::ReadText(&m.E, 0, kAntwort, 2), f.antwort) << f.marke << " " << f.markiert;
  }
}

// The closing recalculation runs only when lines follow the current index; it prices with the
// regional factor of the cost mask. The changed flag is set when the sheet changed: by the step,
// also at the last line where nothing is recalculated (a flag left at 0 there told the host the
// sheet was as it had stored it), or by the recalculation.
TEST(KostenBlattNachrechnen, OnlyWhenLinesFollowWithTheRegionalFactor) {
  const auto blatt = [](const char* gebuehr) {
    return Blatt{Zeile("_INST0", "Instanz"), WertZeile("30.000,00"),
                 GebuehrZeile("Beurkundung", "10,00", "10", gebuehr),
                 BetragsZeile("eNDSU1", "Endsumme ", gebuehr).An(9, "Instanz")};
  };
  struct Fall {
    const char* region;
    double prozent;
    int aktuell;
    const char* gebuehr;  // of table E 30000: 96
    int geaendert;
    kvi::Blattstand stand = kvi::Blattstand::Veraendert;
  };
  const Fall faelle[] = {
      {"OST", 0, 1, "86,40", 1},   // 90 % without a percentage
      {"OST", 80, 1, "76,80", 1},  // the region percentage
      {"WEST", 80, 1, "96,00", 1},
      {"OST", 0, 3, "0,00", 1},  // the last line: nothing follows, the step changed the sheet
      {"OST", 0, 3, "0,00", 0, kvi::Blattstand::Unveraendert},   // nor did the step change it
      {"OST", 0, 1, "86,40", 1, kvi::Blattstand::Unveraendert},  // the recalculation changed it
  };
  for (const Fall& f : faelle) {
    FuellMasken m;
    m.Setzen(blatt("0,00"), 0);
    kvi::WriteText(&m.K, 0, kRegion, f.region);
    kvi::WriteDouble(&m.K, 0, kProzent, f.prozent);
    const kvi::Aufruf a(&m.E, kvi::Args("x,10,11,12,13,14,15,22"));
    const NachrechnenPosten posten{{2, -1}, {3, -1}, {4, -1}, {5, -1}, {6, -1}, kvi::Posten{7, 0}};
    kvi::FieldInfo feld(&m.E, -1, kBlatt);
    kvi::kosto_fuellen::Nachrechnen(a, feld, f.aktuell, posten, kvi::BeiVerweigerung::Behalten,
                                    f.stand);
    EXPECT_EQ(m.Zeilen(), blatt(f.gebuehr)) << f.region << " " << f.prozent << " " << f.aktuell;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kEGeaendert), f.geaendert)
        << f.region << " " << f.aktuell << " " << static_cast<int>(f.stand);
    EXPECT_EQ(m.Liste().GetSelIndex(), f.aktuell);
  }
}

}  // namespace
