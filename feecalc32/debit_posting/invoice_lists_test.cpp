/*
 * Runs the list modes of KaViKorSoll from the outside, through the same text argument a mask
 * passes: the mode number first, then field numbers and, where records are read, table, record
 * definition and key number. A test sets up an office, with records given as text where the mode
 * needs them, builds a mask on its database, fills lists and fields, and makes the call. It then
 * reads back what the mode left behind: the rows, the selection, the integer field or the message
 * boxes in the journal. The mask must be filled before the call, since the mode takes its input
 * from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "sheetcore/sheet_line/line_testing.h"

using namespace kvi;
using kvi::testing::BookkeepingOffice;
using kvi::testing::Linie;
using kvi::testing::ListeFuellen;

namespace {

using Zeilen = std::vector<std::string>;

// A mask with two multiple-selection lists (fields 1 and 2), text fields 3 to 6 and an integer
// field 9.
struct SollListenMaske {
  CKVI_Window mask;
  explicit SollListenMaske(CKVI_IsamKavi* db) : mask(db) {
    mask.AddField(1, FieldKind::MultiList);
    mask.AddField(2, FieldKind::MultiList);
    // Five characters are enough for the code that mode 12 compares, such as "ABCDE".
    for (int feld = 3; feld <= 6; ++feld) mask.AddField(feld, FieldKind::Text, 5);
    mask.AddField(9, FieldKind::Long);
  }
  // The field must be one of those added as a list, 1 or 2: for another control the cast gives
  // null, which is dereferenced here.
  TListBox& Liste(int feld) { return *dynamic_cast<TListBox*>(mask.Field(feld)->control.get()); }
  // Without a third argument the list is filled with no row selected.
  void Fuellen(int feld, const Zeilen& zeilen, const std::vector<int>& auswahl = {}) {
    ListeFuellen(Liste(feld), zeilen, auswahl);
  }
  std::vector<int> Auswahl(int feld) { return SelectedLines(Liste(feld)); }
};

// A row of the invoice lists: invoice number at 1, gross amount at 20, debtor at 77, VAT rate at
// 125, code at 183.
std::string SollZeile(const char* nummer, const char* beteiligter = "12", const char* brutto = "",
                      const char* satz = "", const char* kennung = "") {
  // Columns count from 0, so the invoice number at 1 leaves column 0 blank. The width of 190 takes
  // in the last field, the code at 183-187.
  return Linie({{1, nummer}, {20, brutto}, {77, beteiligter}, {125, satz}, {183, kennung}}, 190);
}

TEST(KaViKorSoll, Mode3RemovesThePlaceholderNames) {
  BookkeepingOffice office;
  SollListenMaske m(office.Db());
  // The name is padded with three blanks to 20 characters; the next row has the same beginning but
  // "XY" in those last places, so it must not count as the placeholder.
  const std::string platzhalter =
      Linie({{1, "0000001/09"}, {40, "DUMMY-BETEILIGTER   "}, {115, "1234567"}}, 130);
  const std::string anderer =
      Linie({{1, "0000002/09"}, {40, "DUMMY-BETEILIGTER XY"}, {115, "1234567"}}, 130);
  m.Fuellen(1, {platzhalter, anderer}, {0, 1});
  EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "3,1"));
  // The placeholder's row loses both its name and the number at 115 and keeps its invoice number;
  // the other row is unchanged.
  EXPECT_EQ(m.Liste(1).Items(), (Zeilen{Linie({{1, "0000001/09"}}, 130), anderer}));
  EXPECT_TRUE(m.Auswahl(1).empty());  // every row was put back
}

TEST(KaViKorSoll, Mode7RemovesDuplicatesAndInvoicesWithAReceivable) {
  // Invoice 0000001/09 has its receivable of debtor 13 before that of debtor 12, so the search has
  // to go on past the first record. Invoice 0000003/09 has one of debtor 13 alone.
  BookkeepingOffice office(
      "table MAHN\n"
      "D_REJAHR=09 D_RECHNR=0000001/09 D_BETNR=13\n"
      "D_REJAHR=09 D_RECHNR=0000001/09 D_BETNR=12\n"
      "D_REJAHR=09 D_RECHNR=0000003/09 D_BETNR=13\n");
  SollListenMaske m(office.Db());
  // The debtor whose receivables count; the call names this field as its last item.
  WriteLong(&m.mask, 0, 9, 12);
  // Rows 2 and 4 begin with the whole text of row 0 and go as duplicates, the longer one too. Row
  // 1 then goes for its receivable of debtor 12, while 0000003/09 stays because its receivable
  // belongs to debtor 13.
  m.Fuellen(1, {"0000002/09 A", "0000001/09 B", "0000002/09 A und mehr", "0000003/09 C",
                "0000002/09 A", "0000004/09 D"});
  EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "7,1,MAHN,MAHNSA,1,9"));
  EXPECT_EQ(m.Liste(1).Items(), (Zeilen{"0000002/09 A", "0000003/09 C", "0000004/09 D"}));
}

TEST(KaViKorSoll, Mode10FindsASelectionThatSplitsAnInvoice) {
  struct Case {
    const char* name;
    Zeilen zeilen;
    std::vector<int> auswahl;
    int ergebnis;
  };
  // Invoice 0000002/09 fills rows 1 to 3, with one row of another invoice on either side.
  const Zeilen rechnung = {SollZeile("0000001/09"), SollZeile("0000002/09"),
                           SollZeile("0000002/09"), SollZeile("0000002/09"),
                           SollZeile("0000003/09")};
  // With rows 1 and 2 selected, the scan down from row 2 meets unselected row 3 of the same
  // invoice: 1. In the last case the scan up from row 2 stops at selected row 1 and never reaches
  // row 0, and row 1 itself has no neighbour of its own invoice: 0.
  const Case cases[] = {
      {"all rows of the invoice selected", rechnung, {1, 2, 3}, 0},
      {"one row left unselected next to the block", rechnung, {1, 2}, 1},
      {"the unselected row above the block", rechnung, {2, 3}, 1},
      {"an unselected row of the invoice beyond another invoice", rechnung, {2, 3, 4}, 1},
      {"another debtor's row of the invoice does not split it",
       {SollZeile("0000002/09"), SollZeile("0000002/09", "13")},
       {0},
       0},
      {"a selected row of another invoice ends the scan",
       {SollZeile("0000002/09"), SollZeile("0000003/09"), SollZeile("0000002/09")},
       {1, 2},
       0},
  };
  BookkeepingOffice office;
  for (const Case& c : cases) {
    SollListenMaske m(office.Db());
    m.Fuellen(1, c.zeilen, c.auswahl);
    // The mode writes 0 or 1, so a call that left the field alone would show up as -1.
    WriteLong(&m.mask, 0, 9, -1);
    EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "10,1,9")) << c.name;
    EXPECT_EQ(c.ergebnis, ReadLong(&m.mask, 0, 9)) << c.name;
  }
}

// Revenue entries of the invoices that mode 12 checks, debtor 12: a gross amount of 119.00 at
// 19 % is 100.00 net.
constexpr const char* kListenErloese =
    "table HONO\n"
    "D_EART=E D_ERECHNR=0000001/09 D_EBETEI=12 D_ENETTO=100 D_ENETTO2=0\n"
    "D_EART=E D_ERECHNR=0000002/09 D_EBETEI=12 D_ENETTO=99.99\n"
    "D_EART=E D_ERECHNR=0000003/09 D_EBETEI=12 D_ENETTO=0\n"
    "D_EART=E D_ERECHNR=0000004/09 D_EBETEI=12 D_ESTO=1 D_ENETTO=100\n"
    "D_EART=E D_ERECHNR=0000005/09 D_EBETEI=12 D_ENETTO=60 D_ENETTO2=40\n"
    "D_EART=V D_ERECHNR=0000006/09 D_EBETEI=12 D_ENETTO=100 D_EOHNEUST=10 D_ENETTO2=5\n";

TEST(KaViKorSoll, Mode12ChecksTheInvoicesBeforeTheirCancellation) {
  struct Case {
    const char* name;
    Zeilen zeilen;
    std::vector<int> auswahl;
    const char* schalter;
    std::vector<int> danach;  // selected afterwards
    Zeilen meldungen;
    Zeilen geaendert;  // the rows afterwards ({}: as before)
  };
  // 119.00 at 19 % gives 119 / 1.19 = 100.00, equal to the stored net of 100.
  const std::string passt = SollZeile("0000001/09", "12", "      119,00", "19,00");
  // A passed row differs from its input in columns 110-119, where the second net amount is
  // written, here 0,00.
  const std::string geprueft = Linie(
      {{1, "0000001/09"}, {20, "      119,00"}, {77, "12"}, {110, "      0,00"}, {125, "19,00"}},
      190);
  // The same gross amount against a stored net of 99.99: one cent apart is enough for a refusal.
  const std::string zuWenig = SollZeile("0000002/09", "12", "      119,00", "19,00");
  auto box = [](const char* nummer) {
    return std::string("Box [Systemmeldung] Die Rechnung ") + nummer +
           " kann nicht storniert werden! -> OK";
  };
  // HONO holds no entry for this invoice, so the check skips the row without touching its text or
  // selection.
  const std::string ohneErloes = SollZeile("0000009/09", "12", "      119,00", "19,00");
  // Selected rows are put back only when none was refused, so a passed row next to a refused one
  // ends deselected, yet keeps its second net amount. For the 'E' entry 60 + 40 = 100 is compared.
  // For the 'V' entry the 5 is not added; 129 - 10 = 119 gross gives the stored 100. A
  // cancellation entry counts as net 0, which never passes.
  const Case cases[] = {
      {"an invoice that passes: reselected", {passt}, {0}, "0", {0}, {}, {geprueft}},
      {"a stored net of 99.99 is refused", {zuWenig}, {0}, "0", {}, {box("0000002/09")}, {}},
      {"a stored net of 0 is refused",
       {SollZeile("0000003/09", "12", "      119,00", "19,00")},
       {0},
       "0",
       {},
       {box("0000003/09")},
       {}},
      {"a cancellation entry is refused",
       {SollZeile("0000004/09", "12", "      119,00", "19,00")},
       {0},
       "0",
       {},
       {box("0000004/09")},
       {}},
      {"one refused, one passed: both end deselected",
       {zuWenig, passt},
       {0, 1},
       "0",
       {},
       {box("0000002/09")},
       {zuWenig, geprueft}},
      {"the switch '1': nothing examined", {zuWenig}, {0}, "1", {0}, {}, {}},
      {"the row's code equals the mask's: passes unchecked",
       {SollZeile("0000002/09", "12", "      119,00", "19,00", "ABCDE")},
       {0},
       "0",
       {0},
       {},
       {}},
      // The check goes on after it, and the invoice stays selected for the cancellation.
      {"an invoice without revenue entry stays selected",
       {ohneErloes, zuWenig},
       {0, 1},
       "0",
       {0},
       {box("0000002/09")},
       {}},
      {"an 'E' entry's second net amount counts",
       {SollZeile("0000005/09", "12", "      119,00", "19,00")},
       {0},
       "0",
       {0},
       {},
       {Linie({{1, "0000005/09"},
               {20, "      119,00"},
               {77, "12"},
               {110, "     40,00"},
               {125, "19,00"}},
              190)}},
      {"the part booked apart comes off the gross amount",
       {SollZeile("0000006/09", "12", "      129,00", "19,00")},
       {0},
       "0",
       {0},
       {},
       {Linie({{1, "0000006/09"},
               {20, "      129,00"},
               {77, "12"},
               {110, "      5,00"},
               {125, "19,00"}},
              190)}},
  };
  // One office serves every case, as the check reads the revenue entries and changes just the
  // list.
  BookkeepingOffice office(kListenErloese);
  for (const Case& c : cases) {
    // The journal outlives a case; without this the boxes of earlier cases would be compared too.
    Journal::Instance().Clear();
    SollListenMaske m(office.Db());
    m.Fuellen(1, c.zeilen, c.auswahl);
    WriteText(&m.mask, 0, 5, c.schalter);
    // Set in every case, but just one case has a row carrying this code; the others have blanks
    // there and are examined.
    WriteText(&m.mask, 0, 6, "ABCDE");
    EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "12,1,HONO,HONO_E,0,5,6")) << c.name;
    EXPECT_EQ(c.danach, m.Auswahl(1)) << c.name;
    EXPECT_EQ(c.meldungen, Journal::Instance().Lines()) << c.name;
    // An empty list of changed rows means the rows must equal the input.
    EXPECT_EQ(c.geaendert.empty() ? c.zeilen : c.geaendert, m.Liste(1).Items()) << c.name;
  }
}

TEST(KaViKorSoll, Modes13And16SelectRows) {
  BookkeepingOffice office;
  SollListenMaske m(office.Db());
  m.Fuellen(1, {"AAA 1", "BBB 2", "BBB 3"}, {0});
  WriteText(&m.mask, 0, 3, "BBB");
  EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "13,1,3"));
  // Two rows begin with "BBB": the first is selected and row 0 loses its selection. A text that no
  // row begins with, as "CCC" below, leaves nothing selected.
  EXPECT_EQ(std::vector<int>{1}, m.Auswahl(1));
  WriteText(&m.mask, 0, 3, "CCC");
  EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "13,1,3"));
  EXPECT_TRUE(m.Auswahl(1).empty());

  // Mode 16: the selected row of list 1 is selected in list 2 besides its own selection.
  m.Liste(1).SetSelIndex(2);
  // The row looked for stands here twice; the search takes the first, row 1, and row 0 stays
  // selected because the list allows several.
  m.Fuellen(2, {"BBB 2", "BBB 3", "BBB 3"}, {0});
  EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "16,1,2"));
  EXPECT_EQ((std::vector<int>{0, 1}), m.Auswahl(2));
}

TEST(KaViKorSoll, Mode14AppendsTheRowsNewestYearFirst) {
  BookkeepingOffice office;
  SollListenMaske m(office.Db());
  // "x030000001/ A" is one character, the year 03, then "0000001/" and the rest; it becomes "
  // 0000001/03 A". The rows come sorted by the two digits, so 03 and 05 stand before 97 and 99.
  m.Fuellen(1, {"x030000001/ A", "x050000002/ B", "x970000003/ C", "x990000004/ D"});
  m.Fuellen(2, {"schon da"});
  EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "14,1,2"));
  // The row already in the target stays in front; then 05 and 03 of this century, then 99 and 97.
  EXPECT_EQ(m.Liste(2).Items(), (Zeilen{"schon da", " 0000002/05 B", " 0000001/03 A",
                                        " 0000004/99 D", " 0000003/97 C"}));

  // Only rows of this century: newest first.
  SollListenMaske n(office.Db());
  // These rows end right after the '/', at 11 characters, so nothing follows the year in the
  // result.
  n.Fuellen(1, {"x030000001/", "x050000002/"});
  EXPECT_EQ(0, KaViKorSoll(&n.mask, 0, "14,1,2"));
  EXPECT_EQ(n.Liste(2).Items(), (Zeilen{" 0000002/05", " 0000001/03"}));
}

TEST(KaViKorSoll, Mode17PairsTheRowsOfTwoLists) {
  BookkeepingOffice office;
  SollListenMaske m(office.Db());
  // The amount left to pay is right-aligned in the 15 columns 100-114, where "0,00" means paid
  // off.
  auto partner = [](const char* anfang, const char* rest) {
    return Linie({{0, anfang}, {100, rest}}, 115);
  };
  m.Fuellen(1, {" 0000001/09 offen", " 0000002/09 bezahlt", " 0000003/09 ohne"});
  m.Fuellen(2,
            {partner(" 0000002/09", "           0,00"), partner(" 0000001/09", "          10,00"),
             partner(" 0000009/09", "           5,00")});
  EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "17,1,2"));
  // The first row's partner still has 10,00 open, so the row stays. The second goes because its
  // partner is paid off, the third because it has none.
  EXPECT_EQ(m.Liste(1).Items(), Zeilen{" 0000001/09 offen"});
  // Both partners found were taken out, the paid-off one included; the row nobody asked for
  // remains.
  EXPECT_EQ(m.Liste(2).Items(), Zeilen{partner(" 0000009/09", "           5,00")});

  // Two debtors of one invoice: each row pairs with its debtor's partner (by the invoice alone
  // the first debtor took the second one's paid-off partner and the second lost its open one).
  auto zeile = [](const char* beteiligter, const char* rest) {
    return Linie({{0, " 0000005/09"}, {77, beteiligter}, {100, rest}}, 115);
  };
  SollListenMaske d(office.Db());
  // The row of debtor 12 passes over the first partner, which belongs to 13, and takes the second
  // with 10,00 open. Debtor 13 then finds the paid-off one and goes, which empties list 2.
  d.Fuellen(1, {zeile("          12", ""), zeile("          13", "")});
  d.Fuellen(2,
            {zeile("          13", "           0,00"), zeile("          12", "          10,00")});
  EXPECT_EQ(0, KaViKorSoll(&d.mask, 0, "17,1,2"));
  EXPECT_EQ(d.Liste(1).Items(), Zeilen{zeile("          12", "")});
  EXPECT_EQ(d.Liste(2).Items(), Zeilen{});

  // Mode 19 reads both lists and changes nothing.
  EXPECT_EQ(0, KaViKorSoll(&m.mask, 0, "19,1,2"));
  // The row is the one the first pairing left in this mask.
  EXPECT_EQ(m.Liste(1).Items(), Zeilen{" 0000001/09 offen"});
}

}  // namespace
