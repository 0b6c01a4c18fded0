// KaViKosKostenBlattFunktion: the dispatch, and the queries and questions of sub-functions 0, 1,
// 2, 6, 7, 10, 35 and 36.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/list_line.h"
#include "costcalc32/testing/kosto_function_testing.h"
#include "officecore3/testing.h"

namespace {

using namespace kosto_test;
using kvi::ReadDouble;
using kvi::ReadLong;
using kvi::ReadText;
using kvi::WriteDouble;
using kvi::WriteText;

// Three instances: fees in the first, court costs and a payment in the second, a collective fee
// in the third; the first two closed by their end sums.
const Blatt kDreiInstanzen = {
    Zeile("_INST0", "Kaufvertrag"),                                     // 0
    WertZeile("30.000,00"),                                             // 1
    GebuehrZeile("Beurkundung", "10,00", "10", "96,00"),                // 2
    BetragsZeile("aPOST0", "Post", "4,00"),                             // 3
    Strich("ZWISU0", '-'),                                              // 4
    BetragsZeile("zWISU1", "Zwischensumme", "100,00"),                  // 5
    BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", "16,00"),            // 6
    Strich("ENDSU0", '-'),                                              // 7
    BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "116,00"),           // 8
    Strich("ENDSU2", '='),                                              // 9
    Zeile("_INST0", "Grundschuld"),                                     // 10
    WertZeile("50.000,00"),                                             // 11
    Zeile("AGERI0", "Grundbuchamt"),                                    // 12
    BetragsZeile("aGERI1", "Eintragung", "40,00"),                      // 13
    BetragsZeile("sZAHL0", "Vorschuss", "-20,00"),                      // 14
    Zeile("_LEER0"),                                                    // 15
    Strich("ENDSU0", '-'),                                              // 16
    BetragsZeile("eNDSU1", "Endsumme Grundschuld", "50,50"),            // 17
    Strich("ENDSU2", '='),                                              // 18
    Zeile("_INST0", "Vollmacht"),                                       // 19
    Zeile("ASGEB0", "Sammelgebühr"),                                    // 20
    BetragsZeile("aSGEB1", "Beglaubigungen", "30,00").An(81, "S12  "),  // 21
    BetragsZeile("aPOST0", "Post", "2,00"),                             // 22
    Zeile("_TEXT0", "Hinweis"),                                         // 23
};

// A number without an operation, and every sub-function on a list field that the mask does not
// have (77): nothing happens and the result is 0; sub-function 0 is refused (and those that hand
// a figure of the sheet to a field: missing_lists_test.cpp).
TEST(KaViKosKostenBlattFunktion, NoOperationAndMissingFields) {
  FunktionsMasken m;
  m.Setzen(kDreiInstanzen, 8);
  for (const char* args : {"13,10",
                           "12,10",
                           "18,10",
                           "28,10",
                           "29,10",
                           "32,10",
                           "38,10",
                           "2,77",
                           "5,77,77",
                           "5,10,77",
                           "8,77",
                           "11,77,0,5",
                           "17,77",
                           "19,77,pMWST,11",
                           "20,77,0,10",
                           "20,10,1,77",
                           "22,77",
                           "33,77,1,2",
                           "34,77,1",
                           "37,77,1,0",
                           "16,77,MAND3,MAND3SA,1",
                           "24,77,MBBEWEG,MBBEWEGSA,0,6",
                           "26,77,REISEKO,REISEKOSA,0,6",
                           "27,77,aSTPG"}) {
    EXPECT_EQ(Funktion(m.K, args), 0) << args;
    EXPECT_EQ(Funktion(m.E, args), 0) << args;
    EXPECT_EQ(Funktion(m.A, args), 0) << args;
  }
  EXPECT_EQ(m.Zeilen(), kDreiInstanzen);
  EXPECT_EQ(m.Markiert(), 8);
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
  // Sub-function 0 counts into fields: without its list it is refused (it answered as done and
  // left the counts of the call before standing as its own), the fields as they were.
  for (const char* args : {"65536,77,1,2,3", "0,77,1,2,3"}) {
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(Funktion(m.K, args), 1000) << args;
    EXPECT_EQ((std::vector<std::string>{"Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der "
                                        "Maske. Es wurde nichts geändert. -> OK"}),
              kvi::Journal::Instance().Lines())
        << args;
  }
  EXPECT_EQ(m.Zeilen(), kDreiInstanzen);
}

// Sub-function 0: instances by their headers ("_INST" row 0), end sums by "eNDSU", and the total
// of the end sums.
TEST(InstanzenUndEndsummen, CountsAndTotal) {
  FunktionsMasken m;
  m.K.AddField(20, FieldKind::Long);
  m.K.AddField(21, FieldKind::Long);
  m.K.AddField(22, FieldKind::Double);
  // A header row other than 0 is no instance.
  Blatt blatt = kDreiInstanzen;
  blatt.push_back(Zeile("_INST1", "Fortsetzung"));
  m.Setzen(blatt, 0);
  ASSERT_EQ(Funktion(m.K, "0,10,20,21,22"), 0);
  EXPECT_EQ(ReadLong(&m.K, 0, 20), 3);
  EXPECT_EQ(ReadLong(&m.K, 0, 21), 2);
  EXPECT_EQ(ReadDouble(&m.K, 0, 22), 166.5);  // 116,00 + 50,50
}

// Sub-function 1: the booking question, system-modal over the calling mask; the button pressed
// goes into the field.
TEST(BuchungsFrage, AnswerIntoTheField) {
  struct Fall {
    int knopf;
    int feld;
  };
  for (const Fall& f : {Fall{IDYES, 6}, Fall{IDNO, 7}, Fall{IDCANCEL, 2}}) {
    FunktionsMasken m;
    m.E.AddField(5, FieldKind::Long);
    kvi::Journal::Instance().Answer(f.knopf);
    ASSERT_EQ(Funktion(m.E, "1,5"), 0);
    EXPECT_EQ(ReadLong(&m.E, 0, 5), f.feld);
    const auto boxen = Boxen();
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].text,
              "Soll diese Kostenrechnung als gültig übernommen werden?\nJa: buchen\nNein: nächste "
              "Kostenrechnung, ohne zu buchen\nAbbrechen: Abbruch");
    EXPECT_EQ(boxen[0].caption, "Systemmeldung");
    EXPECT_EQ(boxen[0].style,
              static_cast<unsigned>(MB_YESNOCANCEL | MB_ICONQUESTION | MB_SYSTEMMODAL));
    EXPECT_EQ(boxen[0].window, m.E.GetHandle());
  }
}

// Sub-function 2: the selected entries marked 'X' are billed; on No exactly those are
// deselected, on Yes the selection stays; without one nothing is asked.
TEST(AbgerechneteAbwaehlen, BilledEntriesDeselectedOnNo) {
  struct Fall {
    const char* name;
    std::vector<int> gewaehlt;
    int antwort;  // 0: no question
    std::vector<int> danach;
    const char* frage;
  };
  const Fall faelle[] = {
      {"one of three billed, No", {0, 2, 3}, IDNO, {0, 3}, "Es wurden 1"},
      {"one of three billed, Yes", {0, 2, 3}, IDYES, {0, 2, 3}, "Es wurden 1"},
      {"two billed, No", {1, 2, 4}, IDNO, {4}, "Es wurden 2"},
      {"none billed", {0, 3}, 0, {0, 3}, ""},
      {"nothing selected", {}, 0, {}, ""},
  };
  const Blatt eintraege = {"  01.02.2003 Vorschuss", "X 02.02.2003 Kosten", "X 03.02.2003 Porto",
                           " X04.02.2003 Gebühr", "  05.02.2003 Auslagen"};
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    TListBox& liste = m.ListeSetzen(m.K, 30, eintraege, -1, FieldKind::MultiList);
    liste.SetSelIndexes(f.gewaehlt.data(), static_cast<int>(f.gewaehlt.size()), true);
    if (f.antwort) kvi::Journal::Instance().Answer(f.antwort);
    ASSERT_EQ(Funktion(m.K, "2,30"), 0) << f.name;
    EXPECT_EQ(kvi::SelectedLines(liste), f.danach) << f.name;
    const auto boxen = Boxen();
    ASSERT_EQ(boxen.size(), f.antwort ? 1u : 0u) << f.name;
    if (!f.antwort) continue;
    EXPECT_EQ(boxen[0].text, std::string(f.frage) +
                                 " gefunden, die bereits abgerechnet sind.\nWollen Sie diese "
                                 "trotzdem übernehmen?")
        << f.name;
    EXPECT_EQ(boxen[0].caption, "Systemmeldung");
    EXPECT_EQ(boxen[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL));
  }
}

// Sub-function 6: the code of the line d above the selection; on a row of a collective fee the
// fee code of its amount row too, and the code of that row.
TEST(KennungBeiAuswahl, CodeAndCollectiveFeeCode) {
  struct Fall {
    const char* name;
    Blatt blatt;
    int markiert;
    const char* d;
    const char* code;
    const char* gebuehr;  // field 4 ("alt": not written)
  };
  const Fall faelle[] = {
      {"a fee", kDreiInstanzen, 2, "0", "aGEBU", "alt"},
      {"one line above", kDreiInstanzen, 3, "1", "aGEBU", "alt"},
      {"text row of a collective fee", kDreiInstanzen, 20, "0", "aSGEB", "S12  "},
      {"its amount row", kDreiInstanzen, 22, "1", "aSGEB", "S12  "},
      {"no amount row follows: the last line",
       {Zeile("ASPAU0", "Sammel"), Zeile("_TEXT0")},
       0,
       "0",
       "_TEXT",
       "alt"},
      {"above the sheet: blank", kDreiInstanzen, 0, "1", "     ", "alt"},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    m.Setzen(f.blatt, f.markiert);
    m.K.AddField(20, FieldKind::Text, 1);
    m.K.AddField(21, FieldKind::Text, 5);
    m.K.AddField(22, FieldKind::Text, 5);
    WriteText(&m.K, 0, 20, f.d);
    WriteText(&m.K, 0, 22, "alt");
    ASSERT_EQ(Funktion(m.K, "6,10,20,21,22"), 0) << f.name;
    EXPECT_EQ(ReadText(&m.K, 0, 21, 6), f.code) << f.name;
    EXPECT_EQ(ReadText(&m.K, 0, 22, 6), f.gebuehr) << f.name;
  }
}

// Sub-function 7: mode 0 and 1 look into the instance of the selection (the sheet of the calling
// mask or of its parent), mode 2 wants the code in every instance.
TEST(KennungVorhanden, InTheInstanceOrInEveryInstance) {
  struct Fall {
    const char* name;
    const char* modus;
    const char* code;
    int markiert;
    const char* antwort;
  };
  const Fall faelle[] = {
      {"mode 0, in the instance", "0", "aGEBU", 5, "1"},
      {"mode 0, only in another instance", "0", "aGERI", 5, "0"},
      {"mode 1, the parent's sheet", "1", "sZAHL", 12, "1"},
      {"mode 1, end sum of the instance", "1", "eNDSU", 19, "0"},
      {"mode 2, the second of three lacks it", "2", "aPOST", 0, "0"},
      {"mode 2, two of two hold it", "2", "_WERT", 0, "1"},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    Blatt blatt = kDreiInstanzen;
    if (std::string(f.name).ends_with("two of two hold it")) blatt.resize(19);
    m.Setzen(blatt, f.markiert);
    CKVI_Window& rufer = std::string(f.modus) != "1" ? m.K : m.E;
    rufer.AddField(20, FieldKind::Text, 1);
    WriteText(&rufer, 0, 20, "x");
    ASSERT_EQ(Funktion(rufer, std::string("7,10,") + f.modus + "," + f.code + ",20"), 0) << f.name;
    EXPECT_EQ(ReadText(&rufer, 0, 20, 2), f.antwort) << f.name;
  }
}

// Sub-function 10: where the selection lies relative to the VAT line (mode 0, flag k), the end
// sum (mode 1, field v) and payments or court costs (mode 2); other modes write nothing.
TEST(LageDerAuswahl, VatEndSumAndPayments) {
  struct Fall {
    const char* name;
    int markiert;
    const char* modus;
    const char* k;  // mode 0: the flag; mode 1: the value of field v
    const char* antwort;
  };
  const Fall faelle[] = {
      {"on the VAT line, k = 0", 6, "0", "0", "NACH"},
      {"on the VAT line, k = 1", 6, "0", "1", "VOR"},
      {"below the VAT line", 8, "0", "1", "NACH"},
      {"above the VAT line, behind the value", 3, "0", "0", "VOR"},
      {"on the value line: the walk back ends there", 1, "0", "0", "VOR"},
      {"no VAT line in the instance", 13, "0", "0", ""},
      {"a payment above", 15, "2", "0", "NACH"},
      {"court costs, text row", 12, "2", "0", "NACH"},
      {"nothing above the value line", 3, "2", "0", ""},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    m.Setzen(kDreiInstanzen, f.markiert);
    m.E.AddField(20, FieldKind::Text, 4);
    m.E.AddField(21, FieldKind::Long);
    WriteText(&m.E, 0, 20, "alt");
    const std::string modus = f.modus;
    std::string args = "10,10,20," + modus + ",";
    if (modus == "1") {
      kvi::WriteLong(&m.E, 0, 21, std::atoi(f.k));
      args += "21";
    } else {
      args += f.k;
    }
    ASSERT_EQ(Funktion(m.E, args), 0) << f.name;
    EXPECT_EQ(ReadText(&m.E, 0, 20, 5), f.antwort) << f.name;
  }
  // Mode 1 on the rows behind an end sum and a grand total: empty lines are passed over, text
  // lines only with v; the end sum and its double line decide "NACH", with v the grand total too.
  struct Ende {
    const char* name;
    int markiert;
    int v;
    const char* antwort;
  };
  const Ende enden[] = {
      {"the end sum", 1, 0, "NACH"},
      {"its underline", 0, 0, ""},
      {"its double line", 2, 0, "NACH"},
      {"behind an empty line", 3, 0, "NACH"},
      {"a text line decides without v", 4, 0, ""},
      {"a text line passed over with v", 4, 1, "NACH"},
      {"the grand total without v", 7, 0, ""},
      {"the grand total with v", 8, 1, "NACH"},
      {"its underline with v", 6, 1, "NACH"},
  };
  FunktionsMasken m;
  m.Setzen({Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme", "10,00"),
            Strich("ENDSU2", '='), Zeile("_LEER0"), Zeile("_TEXT0", "Hinweis"), Zeile("_LEER0"),
            Zeile("GESAM0"), BetragsZeile("gESAM1", "Gesamtsumme", "10,00"), Zeile("_TEXT0")},
           0);
  m.E.AddField(20, FieldKind::Text, 4);
  m.E.AddField(21, FieldKind::Long);
  for (const Ende& e : enden) {
    m.Liste().SetSelIndex(e.markiert);
    kvi::WriteLong(&m.E, 0, 21, e.v);
    WriteText(&m.E, 0, 20, "alt");
    ASSERT_EQ(Funktion(m.E, "10,10,20,1,21"), 0) << e.name;
    EXPECT_EQ(ReadText(&m.E, 0, 20, 5), e.antwort) << e.name;
  }
  // A mode without an answer writes nothing.
  WriteText(&m.E, 0, 20, "alt");
  ASSERT_EQ(Funktion(m.E, "10,10,20,3,0"), 0);
  EXPECT_EQ(ReadText(&m.E, 0, 20, 5), "alt");
}

// Sub-function 35: the business value above the selection of the grandparent's sheet; without
// one in the instance the warning, and the field keeps its value.
TEST(Geschaeftswert, ValueAboveTheSelectionOrWarning) {
  struct Fall {
    const char* name;
    int markiert;
    double wert;  // 0: the warning
  };
  const Fall faelle[] = {
      {"first instance", 3, 30000},
      {"second instance", 14, 50000},
      {"no value line in the instance", 21, 0},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    m.Setzen(kDreiInstanzen, f.markiert);
    m.A.AddField(5, FieldKind::Double);
    WriteDouble(&m.A, 0, 5, 1.5);
    ASSERT_EQ(Funktion(m.A, "35,10,5"), 0) << f.name;
    EXPECT_EQ(ReadDouble(&m.A, 0, 5), f.wert ? f.wert : 1.5) << f.name;
    const auto boxen = Boxen();
    ASSERT_EQ(boxen.size(), f.wert ? 0u : 1u) << f.name;
    if (f.wert) continue;
    EXPECT_EQ(boxen[0].text,
              "Es wurde kein Geschäftswert gefunden. Bitte geben Sie zunächst einen Geschäftswert "
              "an!");
    EXPECT_EQ(boxen[0].caption, "Systemmeldung");
    EXPECT_EQ(boxen[0].style, static_cast<unsigned>(MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL));
    EXPECT_EQ(boxen[0].window, m.A.GetHandle());
  }
}

// Sub-function 36: the status of the read at "K" and five blanks; a fee entry ('N') found there is
// no collective code.
TEST(SammelCodesVorhanden, OnlyACollectiveCodeCounts) {
  struct Fall {
    const char* name;
    const char* fixture;
    int status;
  };
  const Fall faelle[] = {
      {"a collective code",
       "table NGEBUE record NGEBUE_N\nD_NKUER1=N150\n"
       "table NGEBUE record NGEBUE_K\nD_SKUER2=KBEGL D_SMITGLIED=\"150  45   \"\n",
       0},
      {"fee entries only", "table NGEBUE record NGEBUE_N\nD_NKUER1=N150\nD_NKUER1=NAB\n", 4},
      {"an empty catalogue", "", 9},
  };
  for (const Fall& f : faelle) {
    kvi::testing::TestOffice buero(f.fixture);
    FunktionsMasken m(buero.Db());
    m.K.AddField(20, FieldKind::Long);
    kvi::WriteLong(&m.K, 0, 20, -1);
    ASSERT_EQ(Funktion(m.K, "36,20"), 0) << f.name;
    EXPECT_EQ(ReadLong(&m.K, 0, 20), f.status) << f.name;
  }
}

}  // namespace
