// KaViKorKostenBlattFunktion: the dispatch of the modes, the shared sum of line amounts, and the
// queries, texts and questions of modes 0 to 5 and 12.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/sheet_functions/sheet_functions.h"
#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// Three instances: the first with a fee, postage and a flat fee, the second with a fee, the third
// with a flat fee only.
const std::vector<std::string> kDreiInstanzen = {
    Zeile("I. Instanz", "_INST0"),                            // 0
    BetragsZeile("Verfahrensgebühr", "aGEBU0", "100,00"),     // 1
    BetragsZeile("Post", "aPOST0", "20,00"),                  // 2
    BetragsZeile("Pauschale", "aPAUS0", "30,00"),             // 3
    Zeile("", "ZWISU0"),                                      // 4
    BetragsZeile("Zwischensumme", "zWISU1", "150,00"),        // 5
    BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "28,50"),  // 6
    Zeile("", "ENDSU0"),                                      // 7
    BetragsZeile("Endsumme", "eNDSU1", "178,50"),             // 8
    Zeile("", "ENDSU2"),                                      // 9
    Zeile("II. Instanz", "_INST0"),                           // 10
    BetragsZeile("Verfahrensgebühr", "aGEBU0", "200,00"),     // 11
    Zeile("", "ENDSU0"),                                      // 12
    BetragsZeile("Endsumme", "eNDSU1", "200,00"),             // 13
    Zeile("", "ENDSU2"),                                      // 14
    Zeile("III. Instanz", "_INST0"),                          // 15
    BetragsZeile("Pauschale", "aPAUS0", "50,00"),             // 16
    Zeile("", "ENDSU0"),                                      // 17
    BetragsZeile("Endsumme", "eNDSU1", "1.050,00"),           // 18
    Zeile("", "ENDSU2"),                                      // 19
    kLeer,                                                    // 20
};

// A mode the table does not hold, and a sheet or list field that the mask does not have (77)
// where the mode writes no field from it: nothing happens and the result is 0.
TEST(KaViKorKostenBlattFunktion, MissingFieldsChangeNothing) {
  Journal::Instance().Clear();
  Blatt b;
  b.Feld(b.K, 30, FieldKind::Long);
  b.Setzen(kDreiInstanzen, 11);
  for (const char* args : {"31,10,30,30",
                           "5,77",
                           "7,77,77,77",
                           "7,10,77,77",
                           "8,77,77",
                           "11,77,77",
                           "11,10,77",
                           "13,77,30,30",
                           "16,77,MAND3,MAND3SA,1",
                           "17,77",
                           "18,77",
                           "20,77,pMWST",
                           "21,77,30,9",
                           "24,77,7,30",
                           "26,77,77",
                           "26,10,77",
                           "27,S,1,30,31,77",
                           "27,,9,30,31",
                           "28,77",
                           "29,77,77,77",
                           "30,77,77,77,77,77,77"})
    EXPECT_EQ(0, Funktion(b.K, args)) << args;
  EXPECT_EQ(kDreiInstanzen, b.Zeilen());
  EXPECT_EQ(0, ReadLong(&b.K, 0, 30));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// A mode that writes a field from the sheet or a list, or takes from a list into the sheet, is
// refused naming the item when that list is not there (77), the field as it was: it answered as
// done and the figure of the call before stood as its own.
TEST(KaViKorKostenBlattFunktion, MissingListsAreRefused) {
  Blatt b;
  b.Feld(b.E, 30, FieldKind::Long);
  b.Setzen(kDreiInstanzen, 11);
  const std::string maske = "nennt keine Liste der Maske. Es wurde nichts geändert.";
  const std::string eltern =
      "nennt keine Liste der übergeordneten Maske. Es wurde nichts geändert.";
  const std::pair<const char*, std::string> faelle[] = {
      {"0,77,30,30,30", "Posten 1 des Aufrufs " + maske},
      {"1,77,0,aGEBU,30", "Posten 1 des Aufrufs " + maske},
      {"1,77,1,aGEBU,30", "Posten 1 des Aufrufs " + eltern},
      {"2,77,30,30,30", "Posten 1 des Aufrufs " + maske},
      {"3,77,0,30,30", "Posten 1 des Aufrufs " + maske},
      {"6,77,77", "Posten 1 des Aufrufs " + eltern},
      {"9,77", "Posten 1 des Aufrufs " + maske},
      {"10,77,77", "Posten 1 des Aufrufs " + eltern},
      {"10,10,77", "Posten 2 des Aufrufs " + maske},
      {"21,77,30,0", "Posten 1 des Aufrufs " + eltern},
      {"22,77,30", "Posten 1 des Aufrufs " + maske},
      {"24,77,2,30", "Posten 1 des Aufrufs " + maske},
      {"25,77,30", "Posten 1 des Aufrufs " + eltern},
  };
  for (const auto& [args, text] : faelle) {
    WriteLong(&b.E, 0, 30, 4711);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, Funktion(b.E, args)) << args;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] " + text + " -> OK"})
        << args;
    EXPECT_EQ(kDreiInstanzen, b.Zeilen()) << args;
    EXPECT_EQ(4711, ReadLong(&b.E, 0, 30)) << args;
  }
}

TEST(ZeilenBetraegeSummieren, AddsAmountsAndRestartsAtAShare) {
  const ListenFeld blatt({
      Zeile("I. Instanz", "_INST0"),                          // 0
      BetragsZeile("Gebühr", "aGEBU0", "100,00"),             // 1
      BetragsZeile("Zahlung", "sZAHL0", "-30,00"),            // 2
      BetragsZeile("Umsatzsteuer", "pMWST0", "13,30"),        // 3
      BetragsZeile("Zwischensumme", "zWISU1", "83,30"),       // 4
      BetragsZeile("Ihr Gebührenanteil", "oQUOT0", "50,00"),  // 5
      BetragsZeile("Post", "aPOST0", "10,10"),                // 6
      BetragsZeile("Endsumme", "eNDSU1", "60,10"),            // 7
      BetragsZeile("Text", "AGEBU0", "keine Zahl"),           // 8
  });
  struct Case {
    int erste, ende;
    double summe;
  };
  const std::vector<Case> cases = {
      {0, 9, 60.10}, {0, 5, 83.30},    {1, 2, 100.00}, {3, 3, 0},
      {5, 4, 0},     {-5, 100, 60.10}, {6, 7, 10.10},  {8, 9, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(c.summe,
                     funktion::ZeilenBetraegeSummieren(nullptr, &blatt.feld, c.erste, c.ende))
        << c.erste << ".." << c.ende;
}

// Mode 0: the code of the first row of the selected position, and the list number of a position
// taken from a list.
TEST(KaViKorKostenBlattFunktion, Mode0CodeOfThePosition) {
  const std::vector<std::string> blatt = {
      Zeile("I. Instanz", "_INST0"),                                                          // 0
      Zeile("Gebühren lt. Liste", "ASGEB0"),                                                  // 1
      BetragsZeile("Summe der Liste", "aSGEB1", "120,00", "EUR", {{105, "00000000000042"}}),  // 2
      BetragsZeile("Verfahrensgebühr", "aGEBU0", "100,00"),                                   // 3
      Zeile("Zeit lt. Liste", "ASZEI0"),                                                      // 4
      kLeer,                                                                                  // 5
  };
  struct Case {
    const char* name;
    int markiert;
    const char* ziffer;
    const char* kennung;
    const char* liste;  // the list-number field afterwards
  };
  const std::vector<Case> cases = {
      {"priced row of a list position", 2, "1", "aSGEB", "00000000000042"},
      {"text row of a list position", 1, "0", "aSGEB", "00000000000042"},
      {"plain fee", 3, "0", "aGEBU", ""},
      {"list position without priced row: the last line read", 4, "0", "_LEER", ""},
      {"row digit beyond the list start: an empty line", 1, "3", "     ", ""},
      {"no selection", -1, "0", "     ", ""},
  };
  for (const Case& c : cases) {
    Blatt b;
    b.Feld(b.K, 30, FieldKind::Text, c.ziffer, 1);
    b.Feld(b.K, 31, FieldKind::Text, "", 5);
    b.Feld(b.K, 32, FieldKind::Text, "alt", 14);
    b.Setzen(blatt, c.markiert);
    EXPECT_EQ(0, Funktion(b.K, "0,10,30,31,32")) << c.name;
    EXPECT_EQ(c.kennung, ReadText(&b.K, 0, 31, 6)) << c.name;
    EXPECT_EQ(c.liste, ReadText(&b.K, 0, 32, 15)) << c.name;
  }
}

// Mode 1: whether the instance, or every instance, holds a line of a code.
TEST(KaViKorKostenBlattFunktion, Mode1CodeInTheInstance) {
  struct Case {
    const char* name;
    const char* args;  // items 2 to 5
    int markiert;
    const char* ergebnis;
    int feld;  // the result field
  };
  const std::vector<Case> cases = {
      {"instance holds the code", "0,aGEBU,31", 11, "1", 31},
      {"instance lacks the code", "0,aGEBU,31", 16, "0", 31},
      {"the first instance without selection", "0,aPOST,31", -1, "1", 31},
      {"every instance holds the code", "2,eNDSU,31", 16, "1", 31},
      {"the second of three lacks it", "2,aPAUS,31", 16, "0", 31},
      {"only the first holds it", "2,aPOST,31", 1, "0", 31},
      {"VAT below a sub-total", "0,pMWST,31,0", 6, "1", 31},
      {"VAT: the line above is no sub-total", "0,pMWST,31,0", 7, "0", 31},
      {"VAT with switch 1: the instance is searched", "0,pMWST,31,1", 2, "1", 31},
      {"postage or expenses", "3,30", 3, "1", 30},
      {"no postage or expenses", "3,30", 11, "0", 30},
  };
  for (const Case& c : cases) {
    Blatt b;
    b.Feld(b.K, 30, FieldKind::Text, "x", 1);
    b.Feld(b.K, 31, FieldKind::Text, "x", 1);
    b.Setzen(kDreiInstanzen, c.markiert);
    EXPECT_EQ(0, Funktion(b.K, std::string("1,10,") + c.args)) << c.name;
    EXPECT_EQ(c.ergebnis, ReadText(&b.K, 0, c.feld, 2)) << c.name;
  }
  // Sub-mode 1: the sheet of the mask that opened the calling mask; the result in the calling
  // mask.
  Blatt b;
  b.Feld(b.E, 31, FieldKind::Text, "x", 1);
  b.Setzen(kDreiInstanzen, 11);
  EXPECT_EQ(0, Funktion(b.E, "1,10,1,aGEBU,31"));
  EXPECT_EQ("1", ReadText(&b.E, 0, 31, 2));
}

TEST(KaViKorKostenBlattFunktion, Mode2CountsAndEndSums) {
  struct Case {
    const char* name;
    std::vector<std::string> blatt;
    const char* args;
    int32_t instanzen, endsummen;
    double summe;
    int32_t pauschale;  // 99: the field keeps its value
  };
  const std::vector<Case> cases = {
      {"three instances", kDreiInstanzen, "2,10,30,31,32,33", 3, 3, 1428.50, 1},
      {"empty sheet", {}, "2,10,30,31,32,33", 0, 0, 0, 0},
      {"without item 5 no flat-fee flag", kDreiInstanzen, "2,10,30,31,32", 3, 3, 1428.50, 99},
  };
  for (const Case& c : cases) {
    Blatt b;
    for (int feld : {30, 31, 33}) b.Feld(b.K, feld, FieldKind::Long);
    b.Feld(b.K, 32, FieldKind::Double);
    WriteLong(&b.K, 0, 30, 99);
    WriteLong(&b.K, 0, 33, 99);
    b.Setzen(c.blatt, -1);
    EXPECT_EQ(0, Funktion(b.K, c.args)) << c.name;
    EXPECT_EQ(c.instanzen, ReadLong(&b.K, 0, 30)) << c.name;
    EXPECT_EQ(c.endsummen, ReadLong(&b.K, 0, 31)) << c.name;
    EXPECT_DOUBLE_EQ(c.summe, ReadDouble(&b.K, 0, 32)) << c.name;
    EXPECT_EQ(c.pauschale, ReadLong(&b.K, 0, 33)) << c.name;
  }
}

// Mode 3: sums by kind of line. Fees 130, deducted invoices -50, court costs 70, money held for
// others 40, other additions 20 - 5, VAT 19, other subtractions 60 - 80.
TEST(KaViKorKostenBlattFunktion, Mode3SumsByKind) {
  const std::vector<std::string> zeilen = {
      Zeile("I. Instanz", "_INST0"),
      BetragsZeile("Gebühr", "aGEBU0", "100,00"),
      BetragsZeile("Erhöhung", "aERHO0", "30,00"),
      BetragsZeile("Vorschussrechnung", "sRECH1", "-50,00"),
      BetragsZeile("Gerichtskosten", "aGERI0", "70,00"),
      BetragsZeile("Verwahrgeld", "aFREM0", "40,00"),
      BetragsZeile("Post", "aPOST0", "20,00"),
      BetragsZeile("Auslagen", "sAUSL0", "-5,00"),
      BetragsZeile("Offene Rechnung", "aRECH1", "60,00"),
      BetragsZeile("Umsatzsteuer", "pMWST0", "19,00"),
      BetragsZeile("Zahlung", "sZAHL0", "-80,00"),
      BetragsZeile("Zwischensumme", "zWISU1", "999,00"),
      BetragsZeile("Endsumme", "eNDSU1", "999,00"),
  };
  struct Case {
    const char* name;
    std::vector<std::string> blatt;
    double rechnung, gesamt;
  };
  std::vector<std::string> mitAnteil = zeilen;
  mitAnteil.push_back(BetragsZeile("Ihr Gebührenanteil (1/2) beträgt", "oQUOT0", "65,00"));
  const std::vector<Case> cases = {
      // 130 - 50 + 15 + 19; the total adds 70 + 40 - 20.
      {"fees, deductions, additions and VAT", zeilen, 114.00, 204.00},
      // The share 65 less the other subtractions -20, court costs 70 and money held 40.
      {"a share line replaces the fees", mitAnteil, -25.00, 65.00},
  };
  for (const Case& c : cases) {
    for (int ebene : {0, 1}) {
      Blatt b;
      CKVI_Window& ziel = ebene == 1 ? b.K : b.E;
      for (int feld = 30; feld <= 33; ++feld) b.Feld(ziel, feld, FieldKind::Double);
      b.Feld(b.E, 10, FieldKind::List);
      // The sheet of the calling mask E; the results in E, or in K with the switch 1.
      TListBox& liste = *static_cast<TListBox*>(b.E.Field(10)->control.get());
      for (const std::string& z : c.blatt) liste.AddString(z.c_str());
      EXPECT_EQ(0, Funktion(b.E, "3,10," + std::to_string(ebene) + ",30,31,32,33")) << c.name;
      EXPECT_DOUBLE_EQ(c.rechnung, ReadDouble(&ziel, 0, 30)) << c.name << ebene;
      EXPECT_DOUBLE_EQ(70.00, ReadDouble(&ziel, 0, 31)) << c.name << ebene;
      EXPECT_DOUBLE_EQ(40.00, ReadDouble(&ziel, 0, 32)) << c.name << ebene;
      EXPECT_DOUBLE_EQ(c.gesamt, ReadDouble(&ziel, 0, 33)) << c.name << ebene;
    }
  }
}

// A share line inside an instance is that instance's running total: it stands for the fee above
// it, and the VAT and court costs below it count. The second instance has none: its fee and VAT
// count whole. Invoice 12,78 + 2,43 + 100 + 19; the total adds the court costs: the end sums.
TEST(KaViKorKostenBlattFunktion, Mode3ShareLineInsideAnInstance) {
  const std::vector<std::string> zeilen = {
      Zeile("I. Instanz", "_INST0"),
      BetragsZeile("Gebühr", "aGEBU0", "51,12"),
      BetragsZeile("Gerichtskosten", "aGERI0", "7,00"),
      BetragsZeile("Ihr Gebührenanteil (1/4) beträgt", "oQUOT0", "12,78"),
      BetragsZeile("Umsatzsteuer", "pMWST0", "2,43"),
      BetragsZeile("Gerichtskosten", "aGERI0", "10,00"),
      BetragsZeile("Endsumme", "eNDSU1", "25,21"),
      Zeile("II. Instanz", "_INST0"),
      BetragsZeile("Gebühr", "aGEBU0", "100,00"),
      BetragsZeile("Umsatzsteuer", "pMWST0", "19,00"),
      BetragsZeile("Endsumme", "eNDSU1", "119,00"),
  };
  Blatt b;
  for (int feld = 30; feld <= 33; ++feld) b.Feld(b.E, feld, FieldKind::Double);
  b.Feld(b.E, 10, FieldKind::List);
  TListBox& liste = *static_cast<TListBox*>(b.E.Field(10)->control.get());
  for (const std::string& z : zeilen) liste.AddString(z.c_str());
  ASSERT_EQ(0, Funktion(b.E, "3,10,0,30,31,32,33"));
  EXPECT_DOUBLE_EQ(134.21, ReadDouble(&b.E, 0, 30));
  EXPECT_DOUBLE_EQ(10.00, ReadDouble(&b.E, 0, 31));
  EXPECT_DOUBLE_EQ(144.21, ReadDouble(&b.E, 0, 33));
}

TEST(KaViKorKostenBlattFunktion, Mode4PostingQuestionText) {
  Journal::Instance().Clear();
  Blatt b;
  b.Feld(b.K, 30, FieldKind::Text, "", 200);
  EXPECT_EQ(0, Funktion(b.K, "4,30"));
  EXPECT_EQ(
      "Soll diese Kostenrechnung als gültig übernommen werden?\nJa: buchen\n"
      "Nein: nächste Kostenrechnung, ohne zu buchen\nAbbrechen: Abbruch",
      ReadText(&b.K, 0, 30, 201));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViKorKostenBlattFunktion, Mode5RemovesPlaceholderParticipants) {
  auto beteiligter = [](const std::string& name, const std::string& hinweis) {
    std::string zeile = name + std::string(40 - name.size(), ' ') + hinweis;
    return zeile;
  };
  Blatt b;
  b.Feld(b.K, 21, FieldKind::List);
  TListBox& liste = *static_cast<TListBox*>(b.K.Field(21)->control.get());
  for (const std::string& z :
       {beteiligter("Müller, Hans            1/2", ""),
        beteiligter("Platzhalter", "DUMMY-BETEILIGTER"),
        beteiligter("Platzhalter", "DUMMY-BETEILIGTER"), beteiligter("Schmidt GmbH", "DUMMY"),
        beteiligter("Platzhalter", "DUMMY-BETEILIGTER 2")})
    liste.AddString(z.c_str());
  EXPECT_EQ(0, Funktion(b.K, "5,21"));
  EXPECT_EQ((std::vector<std::string>{beteiligter("Müller, Hans            1/2", ""),
                                      beteiligter("Schmidt GmbH", "DUMMY")}),
            liste.Items());
}

// Mode 12: the Yes/No question on advance and interim invoices, answered 6 or 7.
TEST(KaViKorKostenBlattFunktion, Mode12AsksAndWritesTheAnswer) {
  for (int antwort : {IDYES, IDNO}) {
    Blatt b;
    b.Feld(b.K, 30, FieldKind::Long);
    Journal::Instance().Clear();
    Journal::Instance().Answer(antwort);
    EXPECT_EQ(0, Funktion(b.K, "12,30"));
    EXPECT_EQ(antwort, ReadLong(&b.K, 0, 30));
    ASSERT_EQ(1u, Journal::Instance().Entries().size());
    const JournalEntry& box = Journal::Instance().Entries()[0];
    EXPECT_EQ("Systemmeldung", box.caption);
    EXPECT_EQ(
        "Es sind Vorschuss- bzw. Zwischenabrechnungen vorhanden. Wenn Sie diese berücksichtigen "
        "wollen, so rechnen Sie diese bitte pro Beteiligten ab.\nBerücksichtigen?",
        box.text);
    EXPECT_EQ(static_cast<unsigned>(MB_YESNO | MB_ICONWARNING | MB_SYSTEMMODAL), box.style);
    EXPECT_EQ(b.K.GetHandle(), box.window);
  }
}

}  // namespace
