/*
 * Runs the line and settings modes of KaViKorKostenBlattFuellen2 against masks built in memory. A
 * test fills list, number and text fields, calls Fuellen2 with a comma-separated text whose first
 * item is the mode and whose further items are field numbers or literals, and then reads back
 * lines, fields, return status and message boxes. The small sheet builders supply instances whose
 * sums already agree, so a changed end sum shows that the recalculation ran. Messages collect in
 * the one Journal instance shared by the tests, which is why some of them clear it right before a
 * call.
 */
#include "feecalc32/sheet_records/expense_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/testing/cost_sheet_support.h"
#include "feecalc32/testing/record_testing.h"
#include "feecalc32/testing/sheet_records_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::BillingOffice;
using kvi::testing::Fuellen2;
using kvi::testing::MaskenListe;
using sheet_test::Amount;
using sheet_test::DoubleUnderline;
using sheet_test::EndSum;
using sheet_test::FlatRate;
using sheet_test::Header;
using sheet_test::Lines;
using sheet_test::Sheet;
using sheet_test::SubTotal;
using sheet_test::Underline;
using sheet_test::Vat;

namespace {

// An EUR sheet of one instance: a time fee of 100,00, postage of 10,00, the flat rate of 20 %,
// sub-total, 19 % VAT and the end sum.
Sheet MitPorto() {
  // The cases address these lines by index from 0: postage 2, flat rate 3, underline of the
  // sub-total 4, VAT 6, underline of the end sum 7. The sums agree beforehand: 100 + 10 + 20 =
  // 130, 19 % of it is 24,70, together 154,70.
  return Lines({Header("Instanz"), Amount("aZEIT", "Zeithonorar", 100),
                Amount("aPOST", "Porto", 10), FlatRate(20), Underline("ZWISU", "0"), SubTotal(130),
                Vat("19,00", 24.7), Underline("ENDSU", "0"), EndSum("Endsumme Instanz", 154.7),
                DoubleUnderline("ENDSU", "2")});
}

// A sheet with neither postage nor flat rate, so that no expense line offers a place and the
// selected line has to decide. The VAT line has index 4 and the underline of the end sum index 5;
// 100 + 19 = 119.
Sheet KeinePauschale() {
  return Lines({Header("Instanz"), Amount("aZEIT", "Zeithonorar", 100), Underline("ZWISU", "0"),
                SubTotal(100), Vat("19,00", 19), Underline("ENDSU", "0"),
                EndSum("Endsumme Instanz", 119), DoubleUnderline("ENDSU", "2")});
}

// A sheet whose only expense line is the flat rate, at index 2: 100 + 20 = 120, VAT 22,80, end sum
// 142,80.
Sheet OhnePorto() {
  return Lines({Header("Instanz"), Amount("aZEIT", "Zeithonorar", 100), FlatRate(20),
                Underline("ZWISU", "0"), SubTotal(120), Vat("19,00", 22.8), Underline("ENDSU", "0"),
                EndSum("Endsumme Instanz", 142.8), DoubleUnderline("ENDSU", "2")});
}

// The cost-sheet mask (list 1 and the settings of the recalculation) and the entry mask of a
// taxable expense (text 2, amount 3, flag 12).
struct AuslagenMasken {
  // The entry mask takes the sheet mask as its parent; the mode is called on the entry mask and
  // reaches list 1 and the settings through that link.
  explicit AuslagenMasken(CKVI_IsamKavi* db) : blatt(db), eingabe(db, &blatt) {
    blatt.AddField(1, FieldKind::List);
    for (int f : {4, 5, 6, 13}) blatt.AddField(f, FieldKind::Double);
    for (int f : {7, 8, 9, 10, 14}) blatt.AddField(f, FieldKind::Text, 4);
    WriteDouble(&blatt, 0, 4, 20);
    WriteDouble(&blatt, 0, 5, 20);
    WriteDouble(&blatt, 0, 6, 19);
    WriteText(&blatt, 0, 7, "WEST");
    WriteText(&blatt, 0, 8, "0");
    WriteText(&blatt, 0, 9, "EUR");
    WriteText(&blatt, 0, 10, "0");
    WriteText(&blatt, 0, 14, "EUR");
    eingabe.AddField(2, FieldKind::Text, 50);
    eingabe.AddField(3, FieldKind::Double);
    eingabe.AddField(12, FieldKind::Long);
    WriteText(&eingabe, 0, 2, "Aktenversendung");
    WriteDouble(&eingabe, 0, 3, 12);
  }
  // Item n names field n here, counted from 0, with two exceptions: item 0 is the mode and item 11
  // is the literal identifier that the new line receives. Items 2, 3 and 12 lie in the entry mask,
  // the other fields in the sheet mask.
  int Einfuegen() { return Fuellen2(eingabe, "0,1,2,3,4,5,6,7,8,9,10,aSTPF,12,13,14"); }

  // Must stay declared before eingabe, which holds its address: members are built in this order
  // and destroyed in reverse, so the parent outlives the entry mask.
  CKVI_Window blatt;
  CKVI_Window eingabe;
};

// The complete line expected from the call: identifier from item 11, text and amount from fields 2
// and 3 of the entry mask. Whole lines are compared, so a difference in any column fails the test.
std::string Neu() {
  return Amount("aSTPF", "Aktenversendung", 12);
}

// The end sum of the sheet as the recalculation leaves it.
double Endsumme(TListBox& list) {
  // Stops at the first end sum, which is enough because the sheets passed here hold at most one
  // instance.
  for (int i = 0; i < list.GetCount(); ++i) {
    KostenBlattZeile z;
    ZeileLesen(list, i, z);
    if (z.KennungIst(kennung::kEndsumme)) return z.Betrag();
  }
  // No end sum on the sheet; the case without a recalculation expects this 0.
  return 0;
}

// The place is searched in steps: before the first postage or expense line of the instance, else
// before the selected line, else, with nothing selected, before the end sum and its underline.
// Wherever the line lands, an existing end sum has to include it afterwards.
TEST(TaxableExpense, GoesBeforeThePostageAndExpenseLinesOfTheInstance) {
  struct Case {
    const char* name;
    Sheet sheet;
    int selected;
    int position;     // where the new line stands
    int flag;         // the entry mask's flag afterwards
    double endsumme;  // after the recalculation (unchanged without one)
    int box;          // VAT message shown
  };
  // The flat rate stays at 20 when the 12,00 come in. With postage: 100 + 12 + 10 + 20 = 142, plus
  // 19 % gives 168,98. With the flat rate alone: 132 gives 157,08. With neither: 112 gives 133,28.
  // Without a VAT line the end sum is the plain 112.
  const std::vector<Case> cases = {
      {"before the postage line", MitPorto(), 4, 2, 1, 168.98, 0},
      {"the flat rate is an expense line too", OhnePorto(), 3, 2, 1, 157.08, 0},
      {"no postage line: before the selected line", KeinePauschale(), 2, 2, 1, 133.28, 0},
      {"the new line's follower is the last line",
       Lines({Header("Instanz"), Amount("aZEIT", "Zeithonorar", 100),
              Amount("aZEIT", "Zeithonorar", 50)}),
       2, 2, 1, 0, 0},  // no recalculation; the flag says the sheet changed
      {"VAT above, postage above the VAT", MitPorto(), 7, 2, 1, 168.98, 1},
      // Without a VAT line and without a selected line: before the end sum, which counts it (it
      // was appended behind the end sum, which stayed 100,00).
      {"no VAT line, none selected: before the end sum",
       Lines({Header("Instanz"), Amount("aZEIT", "Zeithonorar", 100), Underline("ENDSU", "0"),
              EndSum("Endsumme Instanz", 100), DoubleUnderline("ENDSU", "2")}),
       -1, 2, 1, 112, 0},
  };
  for (const Case& c : cases) {
    BillingOffice office;
    AuslagenMasken m(office.Db());
    fee_test::Fill(MaskenListe(m.blatt, 1), c.sheet);
    MaskenListe(m.blatt, 1).SetSelIndex(c.selected);
    EXPECT_EQ(m.Einfuegen(), 0) << c.name;
    TListBox& list = MaskenListe(m.blatt, 1);
    // Has to be an ASSERT: the next check indexes the items by position and would read past the
    // end of a list that is too short.
    ASSERT_EQ(list.GetCount(), static_cast<int>(c.sheet.size()) + 1) << c.name;
    EXPECT_EQ(list.Items()[c.position], Neu()) << c.name;
    // The selection ends on the line that stood at this position before and was pushed down by
    // one.
    EXPECT_EQ(list.GetSelIndex(), c.position + 1) << c.name;
    EXPECT_EQ(ReadLong(&m.eingabe, 0, 12), c.flag) << c.name;
    EXPECT_DOUBLE_EQ(Endsumme(list), c.endsumme) << c.name;
    EXPECT_EQ(Journal::Instance().Entries().size(), static_cast<std::size_t>(c.box)) << c.name;
    // The line went where the VAT counts it: the box tells why, it reports no error.
    if (c.box) {
      EXPECT_EQ(Journal::Instance().Lines(),
                std::vector<std::string>{"Box [Hinweis] Es handelt sich hier um steuerpflichtige "
                                         "Auslagen, die vor der Mehrwertsteuer angegeben werden "
                                         "müssen!! -> OK"})
          << c.name;
    }
  }
}

// Below the VAT line a taxable expense would escape the VAT: it is refused after the message.
TEST(TaxableExpense, RefusedBelowTheVatLine) {
  BillingOffice office;
  AuslagenMasken m(office.Db());
  fee_test::Fill(MaskenListe(m.blatt, 1), KeinePauschale());
  // Index 5 is the underline just below the VAT line. With no expense line above the VAT to go to,
  // the selected line would be the place, and that one is too late.
  MaskenListe(m.blatt, 1).SetSelIndex(5);
  EXPECT_EQ(m.Einfuegen(), 1000);
  // A refusal leaves the list exactly as it was, and the entry mask's flag further down stays 0,
  // so the caller sees no change.
  EXPECT_EQ(MaskenListe(m.blatt, 1).Items(), KeinePauschale());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Es handelt sich hier um steuerpflichtige "
                                     "Auslagen, die vor der Mehrwertsteuer angegeben werden "
                                     "müssen!! -> OK"});
  EXPECT_EQ(ReadLong(&m.eingabe, 0, 12), 0);
}

// ---------------------------------------------------------------------------------------------
// Billed travel lines

std::string ReiseAuslage(const char* text, double betrag, const char* nummer) {
  // The travel number ties the line to its record by D_REKONR; the text REISE fills the five
  // columns from 81 on.
  return sheet_test::Row("aREIS", betrag, "BETRAG", "EUR", 0, text)
      .Set({81, 5}, "REISE")
      .Set(kSpalteReiseNummer, nummer);
}

// A travel line leaves only if its record exists and carries an invoice number. Of the four lines
// that holds for 1 and 2; record 3 has no invoice number and number 9 has no record, so both stay.
TEST(BilledTravelLines, LeaveTheSheetAndTheirInstanceIsRecomputed) {
  BillingOffice office(
      "table REISEKO\n"
      "D_REKONR=1 D_REKO_RECHNR=0000123/26\n"
      "D_REKONR=2 D_REKO_RECHNR=0000123/26\n"
      "D_REKONR=3\n");
  CKVI_Window mask(office.Db());
  mask.AddField(1, FieldKind::List);
  for (int f : {20, 21, 22, 27}) mask.AddField(f, FieldKind::Double);
  for (int f : {23, 24, 25, 26, 28}) mask.AddField(f, FieldKind::Text, 4);
  // No field receives the VAT rate of 19 here, yet the expected VAT is 19 %, the rate written on
  // the VAT line of the instance itself.
  WriteDouble(&mask, 0, 20, 20);
  WriteDouble(&mask, 0, 21, 20);
  WriteText(&mask, 0, 23, "WEST");
  WriteText(&mask, 0, 24, "0");
  WriteText(&mask, 0, 25, "EUR");
  WriteText(&mask, 0, 26, "0");
  WriteText(&mask, 0, 28, "EUR");
  // An instance with its sub-total, 19 % VAT and end sum.
  auto instanz = [](const char* name, std::vector<std::string> reisen, double summe, double mwst,
                    double endsumme) {
    // The travel lines go between the time fee and the flat rate, so the same builder yields both
    // the sheet before the call and the one expected after it.
    Sheet s = Lines({Header(name), Amount("aZEIT", "Zeithonorar", 100)});
    s.insert(s.end(), reisen.begin(), reisen.end());
    Sheet rest =
        Lines({FlatRate(20), Underline("ZWISU", "0"), SubTotal(summe), Vat("19,00", mwst),
               Underline("ENDSU", "0"), EndSum((std::string("Endsumme ") + name).c_str(), endsumme),
               DoubleUnderline("ENDSU", "2")});
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
  };
  // First instance: 100 + 30 + 40 + 20 = 190, VAT 36,10, end sum 226,10. Second: 100 + 50 + 60 +
  // 20 = 230, VAT 43,70, end sum 273,70.
  Sheet sheet =
      instanz("Erste", {ReiseAuslage("Fahrt 1", 30, "1"), ReiseAuslage("Fahrt 2", 40, "2")}, 190,
              36.10, 226.10);
  Sheet zweite =
      instanz("Zweite", {ReiseAuslage("Fahrt 3", 50, "3"), ReiseAuslage("Fahrt 9", 60, "9")}, 230,
              43.70, 273.70);
  sheet.insert(sheet.end(), zweite.begin(), zweite.end());
  fee_test::Fill(MaskenListe(mask, 1), sheet);

  ASSERT_EQ(Fuellen2(mask, "4,1,REISEKO,REISEKOSA,0,6,20,21,22,23,24,25,26,27,28"), 0);
  TListBox& list = MaskenListe(mask, 1);
  // Without its two travel lines the first instance is 100 + 20 = 120, VAT 22,80, end sum 142,80.
  // The second must come through unchanged.
  Sheet erwartet = instanz("Erste", {}, 120, 22.80, 142.80);
  erwartet.insert(erwartet.end(), zweite.begin(), zweite.end());
  sheet_test::ExpectSheet(erwartet, list.Items(), "travel lines");
  EXPECT_EQ(list.GetSelIndex(), list.GetCount() - 1);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// ---------------------------------------------------------------------------------------------
// EUR texts, list copies, value-line selectors

TEST(EuroTexts, SixDmAmounts) {
  struct Case {
    const char* name;
    double dm[6];
    std::vector<std::string> texts;  // items 8 to 14
  };
  // One EUR is 1,95583 DM. In the second case the first text is 1000 - 200 = 800 DM, or 409,03.
  // The total fits 1065 DM, that is 1000 + 50 + 10 + 5, or 544,53; adding up the rounded texts
  // would give 544,52. A zero second amount is formatted as 0,00 in 15 columns, while zero amounts
  // three to six become a bare 0.
  const std::vector<Case> cases = {
      {"one amount",
       {100, 0, 0, 0, 0, 0},
       {"          51,13", "           0,00", "0", "0", "0", "0", "          51,13"}},
      {"all six, the fourth subtracted",
       {1000, 200, 50, 20, 10, 5},
       {"         409,03", "         102,26", "          25,56", "          10,23",
        "           5,11", "           2,56", "         544,53"}},
  };
  for (const Case& c : cases) {
    // The amounts may lie in the mask itself (level 0, literal 0) or in its parent (level -1,
    // literal 1). The texts go into the mask itself either way.
    for (int ebene : {0, -1}) {
      BillingOffice office;
      CKVI_Window blatt(office.Db());
      CKVI_Window mask(office.Db(), &blatt);
      for (int f = 2; f <= 7; ++f) {
        (ebene == 0 ? mask : blatt).AddField(f, FieldKind::Double);
        WriteDouble(&mask, ebene, f, c.dm[f - 2]);
      }
      for (int f = 8; f <= 14; ++f) mask.AddField(f, FieldKind::Text, 15);
      ASSERT_EQ(Fuellen2(mask, std::string("6,") + (ebene ? "1" : "0") +
                                   ",2,3,4,5,6,7,8,9,10,11,12,13,14"),
                0);
      std::vector<std::string> texts;
      for (int f = 8; f <= 14; ++f) texts.push_back(ReadText(&mask, 0, f, 16));
      EXPECT_EQ(texts, c.texts) << c.name << " level " << ebene;
    }
  }
}

TEST(ListCopies, AppendAllLinesToTheOtherList) {
  struct Case {
    const char* literal;
    int quelle, ziel;  // levels
  };
  // The literal tells where the lists lie: 0 both in the mask, 1 the target in the parent, 2 the
  // source in the parent.
  const std::vector<Case> cases = {{"0", 0, 0}, {"1", 0, -1}, {"2", -1, 0}};
  for (const Case& c : cases) {
    CKVI_Window blatt;
    CKVI_Window mask(nullptr, &blatt);
    (c.quelle == 0 ? mask : blatt).AddField(1, FieldKind::List);
    (c.ziel == 0 ? mask : blatt).AddField(3, FieldKind::List);
    TListBox& von = MaskenListe(c.quelle == 0 ? mask : blatt, 1);
    TListBox& nach = MaskenListe(c.ziel == 0 ? mask : blatt, 3);
    von.AddString("eins");
    von.AddString("zwei");
    nach.AddString("schon da");
    ASSERT_EQ(Fuellen2(mask, std::string("8,1,") + c.literal + ",3"), 0);
    EXPECT_EQ(nach.Items(), (std::vector<std::string>{"schon da", "eins", "zwei"})) << c.literal;
    // The source keeps its lines: this is a copy, not a move.
    EXPECT_EQ(von.Items(), (std::vector<std::string>{"eins", "zwei"})) << c.literal;
  }
  // Literal 3 stands for no direction. Even with both lists present the call returns 0 and copies
  // nothing.
  CKVI_Window mask;
  mask.AddField(1, FieldKind::List);
  mask.AddField(3, FieldKind::List);
  MaskenListe(mask, 1).AddString("eins");
  EXPECT_EQ(Fuellen2(mask, "8,1,3,3"), 0);
  EXPECT_TRUE(MaskenListe(mask, 3).Items().empty());
}

// The target takes the copy once: a second call, also after the source was filled afresh with
// the same lines, appends nothing and says so (the invoice mask keeps one copy of the sheet and
// its sums).
TEST(ListCopies, TheTargetTakesTheCopyOnce) {
  CKVI_Window mask;
  mask.AddField(1, FieldKind::List);
  mask.AddField(3, FieldKind::List);
  TListBox& von = MaskenListe(mask, 1);
  TListBox& nach = MaskenListe(mask, 3);
  for (const char* z : {"eins", "zwei"}) von.AddString(z);
  nach.AddString("schon da");
  ASSERT_EQ(Fuellen2(mask, "8,1,0,3"), 0);
  const std::vector<std::string> einmal = {"schon da", "eins", "zwei"};
  for (const char* wann : {"again", "after the source was filled afresh"}) {
    von.ClearList();
    for (const char* z : {"eins", "zwei"}) von.AddString(z);
    // Clearing per round makes the check below see the one box of this call, not an accumulated
    // pair.
    Journal::Instance().Clear();
    // A repeated copy counts as done: the status is 0 and a notice tells the user, where an error
    // would stop the caller.
    EXPECT_EQ(Fuellen2(mask, "8,1,0,3"), 0) << wann;
    EXPECT_EQ(nach.Items(), einmal) << wann;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Systemmeldung] Die Zeilen stehen bereits in der "
                                       "Liste. Es wurde nichts geändert. -> OK"})
        << wann;
  }
}

// Index 141 of a line holds the text selector. The time fee carries the same 3 there and must keep
// it, and the value line after it shows that the run does not end at the first line of another
// kind.
TEST(ValueLines, TextSelectorsBecomeBlank) {
  CKVI_Window mask;
  mask.AddField(1, FieldKind::List);
  std::string wert = sheet_test::Value(5000, 'E');
  wert[141] = '3';
  std::string zeit = Amount("aZEIT", "Zeithonorar", 100);
  zeit[141] = '3';
  fee_test::Fill(MaskenListe(mask, 1), {wert, zeit, wert});
  ASSERT_EQ(Fuellen2(mask, "10,1"), 0);
  std::string leer = wert;
  leer[141] = ' ';
  EXPECT_EQ(MaskenListe(mask, 1).Items(), (std::vector<std::string>{leer, zeit, leer}));
}

// ---------------------------------------------------------------------------------------------
// Flat-rate parameters and the expense account

TEST(FlatRateParameters, StandardFlatRateClearsWhatDiffersFromIt) {
  struct Case {
    const char* name;
    const char* record;  // fixture fields of "!PARAKORE!", "" none
    int subMode;
    std::vector<double> doubles;  // items 8, 9, 10 afterwards (sub-mode 0)
    const char* text;             // item 6 afterwards (sub-mode 1)
  };
  // Sub-mode 0 depends on the record: the pair 15 and 20,45 clears only item 10, any other pair
  // without a mark clears all three, and a mark or a missing record leaves them alone. Sub-mode 1
  // looks at the mark only and writes 1 when it is blank, 0 when it is set.
  const std::vector<Case> cases = {
      {"15 % up to 20,45", "D_KORE_PAUSPROZ=15 D_KORE_PAUSMAX=20,45", 0, {7, 7, 0}, "x"},
      {"other figures", "D_KORE_PAUSPROZ=20 D_KORE_PAUSMAX=30", 0, {0, 0, 0}, "x"},
      {"a mark", "D_KORE_PAUSPROZ=20 D_KORE_PAUSMAX=30 D_KORE_PAUSKZ=INDIVID", 0, {7, 7, 7}, "x"},
      {"no parameter record", "", 0, {7, 7, 7}, "x"},
      {"sub-mode 1, blank mark", "D_KORE_PAUSPROZ=15", 1, {7, 7, 7}, "1"},
      {"sub-mode 1, a mark", "D_KORE_PAUSKZ=X", 1, {7, 7, 7}, "0"},
  };
  for (const Case& c : cases) {
    BillingOffice office(*c.record ? std::string("table KOREPARA\nD_KORE_PARAKEY=!PARAKORE! ") +
                                         c.record + "\n"
                                   : "");
    CKVI_Window mask(office.Db());
    for (int f : {8, 9, 10}) {
      mask.AddField(f, FieldKind::Double);
      // A start value of 7 tells an untouched field from a cleared one; the x in field 6 does the
      // same for the text.
      WriteDouble(&mask, 0, f, 7);
    }
    mask.AddField(6, FieldKind::Text, 1);
    WriteText(&mask, 0, 6, "x");
    // Item 4 is the sub-mode, and the items after it differ: sub-mode 0 names three double fields
    // at the end, sub-mode 1 a single text field.
    std::string args =
        c.subMode == 0 ? "9,KOREPARA,KOPARASA,1,0,2,3,4,8,9,10" : "9,KOREPARA,KOPARASA,1,1,4,6";
    ASSERT_EQ(Fuellen2(mask, args), 0) << c.name;
    std::vector<double> doubles;
    for (int f : {8, 9, 10}) doubles.push_back(ReadDouble(&mask, 0, f));
    EXPECT_EQ(doubles, c.doubles) << c.name;
    EXPECT_EQ(ReadText(&mask, 0, 6, 4), c.text) << c.name;
  }
}

// Mode 15: the account of the rate (or the general one) into the text field, or the request to
// set one up in the bookkeeping.
TEST(ExpenseAccount, Mode15WritesTheAccountOfTheRate) {
  struct Case {
    const char* name;
    const char* fixture;
    double rate;
    int status;
    const char* account;  // the field's text when found
  };
  // The rate is stored as text of five characters, so 7 % is kept with a leading blank and needs
  // the quotes in the fixture. The second table supplies the general account.
  const char* beide =
      "table STPFLEK\nD_STPFLEKSATZ=19,00 D_STPFLEKKTO=4711\nD_STPFLEKSATZ=\" 7,00\" "
      "D_STPFLEKKTO=4712\n"
      "table BUPARA\nD_BUEIKEY=BUEINSTE95 D_BUEIAUSKOSTA=8800\n";
  // 16 % has no account of its own and takes the general 8800; without the general one the call is
  // refused. The status column is only told apart as zero or not, and the account text of the last
  // row is never compared.
  const std::vector<Case> cases = {
      {"19 %", beide, 19, 0, "4711 "},
      {"7 %", beide, 7, 0, "4712 "},
      {"16 % falls back", beide, 16, 0, "8800 "},
      {"neither", "table STPFLEK\nD_STPFLEKSATZ=19,00 D_STPFLEKKTO=4711\n", 16, 4, "unverändert"},
  };
  for (const Case& c : cases) {
    BillingOffice office(c.fixture);
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::Double);
    mask.AddField(2, FieldKind::Text, 5);
    WriteDouble(&mask, 0, 1, c.rate);
    WriteText(&mask, 0, 2, "alt");
    Journal::Instance().Clear();
    // Without an account the call is refused with its box (1000): nothing is written.
    ASSERT_EQ(Fuellen2(mask, "15,1,2"), c.status == 0 ? 0 : 1000);
    if (c.status == 0) {
      // Only the first four characters of the expected text are used, so the account must come
      // back without a trailing blank although the field is five wide.
      EXPECT_EQ(ReadText(&mask, 0, 2, 6), std::string(c.account, 4)) << c.name;
      EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    } else {
      // The old text survives a refusal, so no empty account can slip into the field.
      EXPECT_EQ(ReadText(&mask, 0, 2, 6), "alt") << c.name;
      ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << c.name;
      EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Fehler");
      EXPECT_EQ(Journal::Instance().Entries()[0].text,
                "Bitte legen Sie in der Buchhaltung unter\r\n\r\nParameter - Allgemeine "
                "Einstellungen\r\n\r\ndas Eingangskonto für die\r\nsteuerpflichtigen Auslagen "
                "an.");
    }
  }
}

// The mask has neither fields nor a database: these modes must return 0 without needing either,
// and without a message, even for a number as far out as 99.
TEST(KostenBlattFuellen2, ModesWithoutOperationDoNothing) {
  CKVI_Window mask;
  Journal::Instance().Clear();
  for (const char* args : {"11,1", "12", "13,1,2", "99"}) EXPECT_EQ(Fuellen2(mask, args), 0);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

}  // namespace
