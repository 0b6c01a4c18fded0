// KaViKorTBLauf: the proposed-invoice list, its selection and one invoice read, the cost lists
// collected, the cost lines put into the sheet and its sums, the result box and the fixed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_numbers.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// A mask of the run: lists 1 to 4, integer fields 10 to 19, double fields 20 to 29, text fields
// 30 to 39 (100 characters), a day field 40.
struct Lauf {
  CKVI_Window mask{nullptr, nullptr, "Vorschlagslauf"};
  Lauf() {
    Journal::Instance().Clear();
    mask.AddField(1, FieldKind::MultiList);
    for (int f = 2; f <= 4; ++f) mask.AddField(f, FieldKind::List);
    for (int f = 10; f <= 19; ++f) mask.AddField(f, FieldKind::Long);
    for (int f = 20; f <= 29; ++f) mask.AddField(f, FieldKind::Double);
    for (int f = 30; f <= 39; ++f) mask.AddField(f, FieldKind::Text, 100);
    mask.AddField(40, FieldKind::Date);
  }
  ~Lauf() {
    for (int f = 10; f <= 19; ++f) ReleaseCarried(ReadLong(&mask, 0, f));
  }
  TListBox& Liste(int f) { return *static_cast<TListBox*>(mask.Field(f)->control.get()); }
  void Zeilen(int f, const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) Liste(f).AddString(z.c_str());
  }
  int Aufruf(const std::string& args) { return KaViKorTBLauf(&mask, 0, args.c_str()); }
  std::vector<int32_t> Array(int f) { return RecordNumbersOf(ReadLong(&mask, 0, f), 1000); }
};

// A line of the proposed-invoice list.
std::string Vorschlag(char marke, long a, long b, long c, const std::string& text,
                      const std::string& zusatz, char abgerechnet = ' ', char gesperrt = ' ') {
  std::string zeile = Linie({{80, LongText(a, 12)},
                             {92, LongText(b, 12)},
                             {104, text},
                             {159, zusatz},
                             {187, LongText(c, 12)}},
                            199);
  zeile[0] = marke;
  zeile[185] = abgerechnet;
  zeile[186] = gesperrt;
  return zeile;
}

TEST(KaViKorTBLauf, Mode7PreparesTheList) {
  Lauf l;
  const std::string billed = Vorschlag(' ', 1, 0, 0, "abgerechnet", "", '1', ' ');
  const std::string held = Vorschlag(' ', 2, 0, 0, "gesperrt", "", ' ', '1');
  const std::string open = Vorschlag(' ', 3, 0, 0, "offen", "", ' ', ' ');
  l.Zeilen(1, {billed, billed, held, open});
  ASSERT_EQ(0, l.Aufruf("7,1"));
  std::string marked = open;
  marked[0] = 'X';
  EXPECT_EQ((std::vector<std::string>{held, marked}), l.Liste(1).Items());
}

TEST(KaViKorTBLauf, Modes1And0ReadTheSelectedInvoices) {
  Lauf l;
  l.Zeilen(1, {Vorschlag('X', 1, 2, 3, "Erste", "A"),
               Vorschlag('X', 11, 12, 13, "Meier ./. Schulze wegen Forderung", "Zusatz 15 Zchn"),
               Vorschlag(' ', 21, 22, 23, "Dritte", "C")});
  const int auswahl[] = {2, 1};
  l.Liste(1).SetSelIndexes(auswahl, 2, true);
  WriteLong(&l.mask, 0, 10, Carry(CarriedArray<int32_t>{7}));  // an earlier selection
  ASSERT_EQ(0, l.Aufruf("1,1,10,11"));
  EXPECT_EQ((std::vector<int32_t>{1, 2}), l.Array(10));
  EXPECT_EQ(2, ReadLong(&l.mask, 0, 11));
  EXPECT_EQ(1u, CarriedCount());  // the earlier selection is released

  // Position 0 of the selection is line 1.
  WriteLong(&l.mask, 0, 12, 0);
  ASSERT_EQ(0, l.Aufruf("0,1,12,10,13,14,15,30,31,32"));
  EXPECT_EQ(11, ReadLong(&l.mask, 0, 13));
  EXPECT_EQ(12, ReadLong(&l.mask, 0, 14));
  EXPECT_EQ(13, ReadLong(&l.mask, 0, 15));
  EXPECT_EQ(Linie({{12, "Meier ./. Schulze wegen Forderung"}, {80, "Zusatz 15 Zchn"}}, 100),
            ReadText(&l.mask, 0, 30, 101));
  EXPECT_EQ("E", ReadText(&l.mask, 0, 31, 2));
  EXPECT_EQ("X", ReadText(&l.mask, 0, 32, 2));

  // A position outside the selection reads nothing.
  for (int32_t position : {2, -1}) {
    WriteLong(&l.mask, 0, 12, position);
    WriteLong(&l.mask, 0, 13, 0);
    ASSERT_EQ(0, l.Aufruf("0,1,12,10,13,14,15,30,31"));
    EXPECT_EQ(0, ReadLong(&l.mask, 0, 13)) << position;
  }
  // Without its list the call is refused naming the item (the mode's failures answer 0), the
  // fields as they were: it answered as done and the invoice read before stood as this one's.
  WriteLong(&l.mask, 0, 12, 0);
  WriteLong(&l.mask, 0, 13, 4711);
  Journal::Instance().Clear();
  EXPECT_EQ(0, l.Aufruf("0,77,12,10,13,14,15,30,31"));
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der "
                                     "Maske. Es wurde nichts geändert. -> OK"});
  EXPECT_EQ(4711, ReadLong(&l.mask, 0, 13));
  EXPECT_TRUE(LetzterAufruf().abgelehnt);
}

TEST(KaViKorTBLauf, Mode2CollectsTheCostLists) {
  Lauf l;
  auto kosten = [](long nummer, const std::string& wert) {
    return Linie({{1, LongText(nummer, 15)}, {20, wert}}, 40);
  };
  l.Zeilen(2, {kosten(101, "   12"), kosten(102, "    3"), kosten(103, "   99")});
  l.Zeilen(3, {kosten(201, "      100,00")});
  l.Zeilen(4, {kosten(301, "       12,50"), kosten(302, "        1,15")});
  WriteLong(&l.mask, 0, 10, 2);                                // copies: two of three lines
  WriteLong(&l.mask, 0, 12, 0);                                // postage: none
  WriteLong(&l.mask, 0, 14, 5);                                // telephone: more than the list has
  WriteLong(&l.mask, 0, 11, Carry(CarriedArray<int32_t>{1}));  // an array of an earlier call
  WriteDouble(&l.mask, 0, 20, -1);
  ASSERT_EQ(0, l.Aufruf("2,1,2,10,15,11,3,12,20,13,4,14,21,16"));
  EXPECT_EQ((std::vector<int32_t>{101, 102}), l.Array(11));
  EXPECT_EQ(15, ReadLong(&l.mask, 0, 15));
  EXPECT_EQ(0, ReadLong(&l.mask, 0, 13));  // group 1 writes nothing
  EXPECT_EQ(-1, ReadDouble(&l.mask, 0, 20));
  EXPECT_EQ((std::vector<int32_t>{301, 302}), l.Array(16));
  EXPECT_DOUBLE_EQ(13.65, ReadDouble(&l.mask, 0, 21));
  EXPECT_EQ(2u, CarriedCount());  // the earlier array is released

  // Without the list of item 1 nothing is collected.
  Lauf ohne;
  ohne.Zeilen(2, {kosten(101, "1")});
  WriteLong(&ohne.mask, 0, 10, 1);
  ASSERT_EQ(0, ohne.Aufruf("2,9,2,10,15,11"));
  EXPECT_EQ(0, ReadLong(&ohne.mask, 0, 11));
}

TEST(KaViKorTBLauf, Mode3InsertsTheCostLines) {
  struct Case {
    const char* name;
    double telefon, kopien, porto;
    std::vector<std::string> kopienTexte, portoTexte;
    std::vector<std::string> expected;  // the rows inserted before the selected line
  };
  const std::string anzahl = "      42";
  const std::pair<int, std::string> vorschlag = {81, "VORSL"};
  const std::vector<Case> cases = {
      {"copies with one leading text",
       0,
       4,
       0,
       {"Kopien", "", "x"},
       {},
       {BetragsZeile("Kopien", "aCOPY0", "4,00", "EUR", {vorschlag, {86, anzahl}})}},
      {"three copy texts and postage with a gap",
       0,
       4,
       2.5,
       {"A", "B", "C"},
       {"D", "", "E"},
       {Zeile("A", "ACOPY0"), Zeile("B", "ACOPY1"),
        BetragsZeile("C", "aCOPY2", "4,00", "EUR", {vorschlag, {86, anzahl}}),
        BetragsZeile("D", "aPORT0", "2,50", "EUR", {vorschlag})}},
      {"all three, postage without text",
       12.5,
       1,
       3,
       {"Kopien"},
       {},
       {BetragsZeile("Telefon-/Faxkosten bis zum 31.03.2004", "aTELE0", "12,50", "EUR",
                     {vorschlag}),
        BetragsZeile("Kopien", "aCOPY0", "1,00", "EUR", {vorschlag, {86, anzahl}}),
        BetragsZeile("", "aPORT0", "3,00", "EUR", {vorschlag})}},
      {"all amounts 0", 0, 0, 0, {"Kopien"}, {"Porto"}, {}},
  };
  for (const Case& c : cases) {
    Lauf l;
    l.Zeilen(2, {kInst, kLeer});
    l.Liste(2).SetSelIndex(1);
    WriteLong(&l.mask, 0, 10, 42);
    WriteDouble(&l.mask, 0, 20, c.telefon);
    WriteDouble(&l.mask, 0, 21, c.kopien);
    WriteDouble(&l.mask, 0, 22, c.porto);
    for (std::size_t i = 0; i < c.kopienTexte.size(); ++i)
      WriteText(&l.mask, 0, 30 + static_cast<int>(i), c.kopienTexte[i]);
    for (std::size_t i = 0; i < c.portoTexte.size(); ++i)
      WriteText(&l.mask, 0, 33 + static_cast<int>(i), c.portoTexte[i]);
    WriteText(&l.mask, 0, 36, "EUR");
    WriteDate(&l.mask, 0, 40, Tag("31.03.2004"));
    ASSERT_EQ(0, l.Aufruf("3,2,10,20,21,22,30,31,32,33,34,35,36,40")) << c.name;
    ExpectSheet(Eingerahmt(c.expected), l.Liste(2).Items(), c.name);
  }
}

// The costs go where the sums of the instance count them, as one position: before the position
// whose row is selected (its first row, not between its rows: a second row selected once split
// it), and before the sub-total above the VAT line where a sum line, the end of the sheet or
// nothing is selected (they bear VAT; behind the end sum no sum counted them).
TEST(KaViKorTBLauf, Mode3PutsTheCostsWhereTheSumsCountThem) {
  const std::string gebuehr0 = Zeile("Verfahrensgebühr", "AGEBU0");
  const std::string gebuehr1 = BetragsZeile("Nr. 3100 VV RVG", "aGEBU1", "1.000,00");
  const std::string strich = Zeile("", "ZWISU0", {{50, std::string(16, '-')}});
  const std::string zwisu = BetragsZeile("Zwischensumme", "zWISU1", "1.000,00");
  const std::string mwst = BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "190,00");
  const std::string endstrich = Zeile("", "ENDSU0", {{50, std::string(16, '-')}});
  const std::string endsumme = BetragsZeile("Endsumme I. Instanz", "eNDSU1", "1.190,00");
  const std::vector<std::string> blatt = {kInst, gebuehr0,  gebuehr1, strich, zwisu,
                                          mwst,  endstrich, endsumme, kLeer};
  const std::string porto =
      BetragsZeile("Porto", "aPORT0", "2,50", "EUR", {std::pair<int, std::string>{81, "VORSL"}});
  struct Case {
    const char* name;
    int markiert;
    int an;  // the index the postage row goes to
  };
  const Case cases[] = {
      {"the fee's first row", 1, 1}, {"the fee's second row", 2, 1}, {"the VAT line", 5, 3},
      {"the end sum", 7, 3},         {"the last line", 8, 3},        {"none", -1, 3},
  };
  for (const Case& c : cases) {
    Lauf l;
    l.Zeilen(2, blatt);
    if (c.markiert >= 0) l.Liste(2).SetSelIndex(c.markiert);
    WriteDouble(&l.mask, 0, 22, 2.5);
    WriteText(&l.mask, 0, 33, "Porto");
    WriteText(&l.mask, 0, 36, "EUR");
    ASSERT_EQ(0, l.Aufruf("3,2,10,20,21,22,30,31,32,33,34,35,36,40")) << c.name;
    std::vector<std::string> erwartet = blatt;
    erwartet.insert(erwartet.begin() + c.an, porto);
    ExpectSheet(erwartet, l.Liste(2).Items(), c.name);
  }
}

// The proposal's telephone calls and copies have grown since its costs went into the sheet (one
// more call, four more copies): a second call replaces the two positions where they stand, the
// postage stays, and the sheet's other costs are 15,00 + 23,00 + 4,15 = 42,15, not 75,65 with
// the old rows beside the new. A postage row that the clerk typed (no mark of the run) stays.
TEST(KaViKorTBLauf, Mode3ReplacesAPositionThatGrew) {
  Lauf l;
  const std::string getippt = BetragsZeile("Porto Einschreiben", "aPORT0", "2,50");
  l.Zeilen(2, {kInst, getippt, kLeer});
  l.Liste(2).SetSelIndex(2);
  WriteText(&l.mask, 0, 30, "Kopien");
  WriteText(&l.mask, 0, 33, "Porto");
  WriteText(&l.mask, 0, 36, "EUR");
  WriteDate(&l.mask, 0, 40, Tag("31.03.2004"));
  const auto kosten = [&](long anzahl, double telefon, double kopien) {
    WriteLong(&l.mask, 0, 10, anzahl);
    WriteDouble(&l.mask, 0, 20, telefon);
    WriteDouble(&l.mask, 0, 21, kopien);
    WriteDouble(&l.mask, 0, 22, 4.15);
    return l.Aufruf("3,2,10,20,21,22,30,31,32,33,34,35,36,40");
  };
  ASSERT_EQ(0, kosten(42, 12.5, 21));
  Journal::Instance().Clear();
  ASSERT_EQ(0, kosten(46, 15, 23));
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  const std::pair<int, std::string> vorschlag = {81, "VORSL"};
  ExpectSheet(
      Eingerahmt({getippt,
                  BetragsZeile("Telefon-/Faxkosten bis zum 31.03.2004", "aTELE0", "15,00", "EUR",
                               {vorschlag}),
                  BetragsZeile("Kopien", "aCOPY0", "23,00", "EUR", {vorschlag, {86, "      46"}}),
                  BetragsZeile("Porto", "aPORT0", "4,15", "EUR", {vorschlag})}),
      l.Liste(2).Items(), "grown");
  ASSERT_EQ(0, l.Aufruf("4,2,20,21,22,23"));
  EXPECT_DOUBLE_EQ(44.65, ReadDouble(&l.mask, 0, 21));  // 42,15 and the typed 2,50
}

TEST(KaViKorTBLauf, Mode4SumsTheSheet) {
  Lauf l;
  l.Zeilen(2, {kInst, BetragsZeile("Zeithonorar", "aTIBI0", "100,00"),
               BetragsZeile("Telefon", "aTELE0", "20,00"), Zeile("Kopien", "ACOPY0"),
               BetragsZeile("Zwischensumme", "zWISU1", "120,00"),
               BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "22,80"),
               BetragsZeile("Endsumme", "eNDSU0", "142,80"), kLeer});
  ASSERT_EQ(0, l.Aufruf("4,2,20,21,22,23"));
  EXPECT_EQ(100, ReadDouble(&l.mask, 0, 20));
  EXPECT_EQ(20, ReadDouble(&l.mask, 0, 21));
  EXPECT_EQ(142.8, ReadDouble(&l.mask, 0, 22));
  EXPECT_EQ(22.8, ReadDouble(&l.mask, 0, 23));
}

// A crediting row of a fee (an "s" row that credits it, Vorbem. 3 Abs. 4 VV) lowers the other
// added lines as it lowers the sub-total: 100,00 + 50,00 - 30,00 = 120,00, VAT 22,80, total
// 142,80 as the end sum (the credit was once left out: 172,80). A payment received is no part of
// the invoice and stays out.
TEST(KaViKorTBLauf, Mode4CountsACreditOfAFee) {
  Lauf l;
  l.Zeilen(2, {kInst, BetragsZeile("Zeithonorar", "aTIBI0", "100,00"),
               BetragsZeile("Geschäftsgebühr", "aGEBU0", "50,00"),
               BetragsZeile("anzurechnen", "sGEBU0", "-30,00"),
               BetragsZeile("Zwischensumme", "zWISU1", "120,00"),
               BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "22,80"),
               BetragsZeile("Endsumme", "eNDSU0", "142,80"),
               BetragsZeile("Zahlung", "sZAHL0", "-40,00"), kLeer});
  ASSERT_EQ(0, l.Aufruf("4,2,20,21,22,23"));
  EXPECT_EQ(100, ReadDouble(&l.mask, 0, 20));
  EXPECT_EQ(20, ReadDouble(&l.mask, 0, 21));
  EXPECT_EQ(142.8, ReadDouble(&l.mask, 0, 22));
  EXPECT_EQ(22.8, ReadDouble(&l.mask, 0, 23));
}

// The sums count every row as the sheet's sums count it, by its class: a deducted invoice, a
// deducted expense and another subtraction lower the other amounts as they lower the sub-total,
// and a share row stands for the amounts above it (they were passed over by their first letter:
// 2.190,00 for a sheet that ends at 1.190,00, 1.095,00 for 595,00); an instance's payment and
// the rows behind its end sum stand in none.
TEST(KaViKorTBLauf, Mode4CountsWhatTheSheetsSumsCount) {
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    double zeit, andere, gesamt, mwst;
  };
  const std::string haelfte =
      BetragsZeile("Anteil 1/2", "oQUOT0", "500,00", "EUR", {{86, "       1"}, {94, "     2"}});
  const std::vector<Case> cases = {
      {"a deducted advance invoice",
       {kInst, BetragsZeile("Zeithonorar", "aTIBI0", "2.000,00"),
        BetragsZeile("vom 01.02.2026 (netto)", "sRECH1", "-1.000,00"),
        BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "190,00"),
        BetragsZeile("Endsumme", "eNDSU0", "1.190,00")},
       2000,
       -1000,
       1190,
       190},
      {"a share",
       {kInst, BetragsZeile("Zeithonorar", "aTIBI0", "1.000,00"), haelfte,
        BetragsZeile("Zwischensumme", "zWISU1", "500,00"),
        BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "95,00"),
        BetragsZeile("Endsumme", "eNDSU0", "595,00")},
       500,
       0,
       595,
       95},
      {"a deducted expense and the absence deduction",
       {kInst, BetragsZeile("Zeithonorar", "aTIBI0", "100,00"),
        BetragsZeile("Porto", "aPOST0", "20,00"),
        BetragsZeile("abzüglich Porto", "sAUSL0", "-20,00"),
        BetragsZeile("Abwesenheitsgeld", "aABWE0", "30,00"),
        BetragsZeile("abzüglich Hälfte", "sABWE0", "-15,00"),
        BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "21,85"),
        BetragsZeile("Endsumme", "eNDSU0", "136,85"),
        BetragsZeile("Zeithonorar", "aTIBI0", "50,00")},
       100,
       15,
       136.85,
       21.85},
  };
  for (const Case& c : cases) {
    Lauf l;
    l.Zeilen(2, c.zeilen);
    ASSERT_EQ(0, l.Aufruf("4,2,20,21,22,23")) << c.name;
    EXPECT_DOUBLE_EQ(c.zeit, ReadDouble(&l.mask, 0, 20)) << c.name;
    EXPECT_DOUBLE_EQ(c.andere, ReadDouble(&l.mask, 0, 21)) << c.name;
    EXPECT_DOUBLE_EQ(c.gesamt, ReadDouble(&l.mask, 0, 22)) << c.name;
    EXPECT_DOUBLE_EQ(c.mwst, ReadDouble(&l.mask, 0, 23)) << c.name;
  }
}

TEST(KaViKorTBLauf, Modes5And6Texts) {
  struct Case {
    int32_t n;
    const char* text;
  };
  const std::vector<Case> cases = {
      {1, "Es wurde 1 Vorschlagsrechnung abgerechnet."},
      {3, "Es wurden 3 Vorschlagsrechnungen abgerechnet."},
      {0, "Es wurden 0 Vorschlagsrechnungen abgerechnet."},
  };
  for (const Case& c : cases) {
    Lauf l;
    WriteLong(&l.mask, 0, 10, c.n);
    ASSERT_EQ(0, l.Aufruf("5,10"));
    ASSERT_EQ(1u, Journal::Instance().Entries().size());
    const JournalEntry& box = Journal::Instance().Entries()[0];
    EXPECT_EQ(c.text, box.text);
    EXPECT_EQ("Systemmeldung", box.caption);
    EXPECT_TRUE(box.style & MB_ICONWARNING);
  }
  Lauf l;
  ASSERT_EQ(0, l.Aufruf("6,30"));
  EXPECT_EQ("(Porto-, Fax-, Telefon-, Kopierkosten)", ReadText(&l.mask, 0, 30, 101));
}

}  // namespace
