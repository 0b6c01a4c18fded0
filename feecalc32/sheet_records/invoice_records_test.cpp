/*
 * Runs six modes of Fuellen2 through argument strings and compares what they leave in mask fields,
 * tables and the message journal. Scenes with tables start from a BillingOffice filled from text,
 * where a "table" line switches the table that the following records go to, and from masks on its
 * database. The arguments name mask fields by number, so the numbers in a string must match the
 * AddField calls before it. A failing mode shows one of two shapes: a refusal that returns 1000
 * and leaves the tables as they were, or a run that stops or skips with 0 and keeps its earlier
 * work.
 */
#include "feecalc32/sheet_records/invoice_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/record_testing.h"
#include "feecalc32/testing/sheet_records_testing.h"
#include "sheetcore/sheet_line/taken_once_testing.h"

using namespace kvi;
using kvi::testing::BillingOffice;
using kvi::testing::Fuellen2;
using kvi::testing::MaskenListe;
using kvi::testing::SatzWerte;

namespace {

// Gives one string per record in the order office.Records returns them, with the named fields
// joined by "|". The separator is left out while the string is still empty, so a blank first field
// would shift the columns: "" and "3" give "3", not "|3". Name a field first that is filled in
// every record.
std::vector<std::string> Werte(BillingOffice& office, const char* table,
                               std::initializer_list<const char*> fields) {
  std::vector<std::string> out;
  for (SatzWerte& r : office.Records(table)) {
    std::string line;
    for (const char* f : fields) line += (line.empty() ? "" : "|") + r[f];
    out.push_back(line);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Mode 1: record-number arrays

TEST(RecordNumberArray, ARunLeavesTheArray) {
  // The inputs go to the mask fields the arguments name: V to field 1, the count to field 2, the
  // array's handle to field 3 and the run length K to field 4.
  struct Case {
    const char* name;
    std::vector<int32_t> array;
    int32_t count, v, k;
    std::vector<int32_t> expected;  // empty: the array field holds 0
  };
  // K elements leave from the place where V stands, and the run is cut at the end of the array: V
  // = 8 with K = 5 stands at index 3, so one element goes and 5, 6, 7 stay. In the last case the
  // count field says 6 for four elements; the result still has the three real ones and no padding.
  const std::vector<Case> cases = {
      {"run of two", {5, 6, 7, 8}, 4, 6, 2, {5, 8}},
      {"the first", {5, 6, 7, 8}, 4, 5, 1, {6, 7, 8}},
      {"a run beyond the end", {5, 6, 7, 8}, 4, 8, 5, {5, 6, 7}},
      {"V not in the array", {5, 6, 7, 8}, 4, 9, 1, {5, 6, 7, 8}},
      {"run length 0", {5, 6, 7, 8}, 4, 6, 0, {5, 6, 7, 8}},
      {"the only element", {5}, 1, 5, 2, {}},
      {"a count above the array's size", {5, 6, 7, 8}, 6, 6, 1, {5, 7, 8}},
  };
  for (const Case& c : cases) {
    CKVI_Window mask;
    for (int f = 1; f <= 4; ++f) mask.AddField(f, FieldKind::Long);
    // Taken before the array is carried, so that the comparison at the end of the loop shows a
    // leaked array as well as one released too often.
    std::size_t before = CarriedCount();
    int32_t handle = Carry(CarriedArray<int32_t>(c.array));
    WriteLong(&mask, 0, 1, c.v);
    WriteLong(&mask, 0, 2, c.count);
    WriteLong(&mask, 0, 3, handle);
    WriteLong(&mask, 0, 4, c.k);
    ASSERT_EQ(Fuellen2(mask, "1,1,2,3,4"), 0) << c.name;
    // The count field follows the real size of the new array, whatever it held before: a count of
    // 6 over four elements becomes 3 after one element left.
    EXPECT_EQ(ReadLong(&mask, 0, 2), static_cast<int32_t>(c.expected.size())) << c.name;
    int32_t neu = ReadLong(&mask, 0, 3);
    // The handle changes owner here: the mode releases the old array and stores a new handle even
    // when no element left, as with V = 9 or K = 0. Code that kept the old handle would hold a
    // dead one.
    EXPECT_EQ(CarriedAs<CarriedArray<int32_t>>(handle), nullptr) << c.name << ": old array freed";
    if (c.expected.empty()) {
      EXPECT_EQ(neu, 0) << c.name;
    } else {
      // An assertion, because the next line dereferences the pointer; a null one would end the
      // whole test program instead of this test.
      ASSERT_NE(CarriedAs<CarriedArray<int32_t>>(neu), nullptr) << c.name;
      EXPECT_EQ(*CarriedAs<CarriedArray<int32_t>>(neu), c.expected) << c.name;
    }
    // In the case that leaves nothing, this gets 0, and the count must still come back to its
    // starting value.
    ReleaseCarried(neu);
    EXPECT_EQ(CarriedCount(), before) << c.name;
  }
}

// Field 2 is not written and reads as 0, while V = 5 and a filled array are there. Unlike a call
// with a count, this one keeps the old handle, which therefore still belongs to the test and is
// released by it.
TEST(RecordNumberArray, WithoutCountOrArrayNothingChanges) {
  CKVI_Window mask;
  for (int f = 1; f <= 4; ++f) mask.AddField(f, FieldKind::Long);
  int32_t handle = Carry(CarriedArray<int32_t>{5, 6});
  WriteLong(&mask, 0, 1, 5);
  WriteLong(&mask, 0, 3, handle);
  WriteLong(&mask, 0, 4, 1);
  ASSERT_EQ(Fuellen2(mask, "1,1,2,3,4"), 0);
  EXPECT_EQ(ReadLong(&mask, 0, 3), handle);
  EXPECT_EQ(ReadLong(&mask, 0, 2), 0);
  ReleaseCarried(handle);
}

// ---------------------------------------------------------------------------------------------
// Invoice lists

// A line of an invoice list: kind, invoice number, amount text, number, date, second number.
std::string RechnungsZeile(char art, const char* rechnung, const char* betrag, int nummer,
                           const char* datum = "", int zweite = 0) {
  // 110 blanks reach up to column 109, the last one of the second number, so each replace below
  // stays inside the line.
  std::string line(110, ' ');
  line[0] = art;
  // Replacing as many characters as are put in keeps the length, so the columns behind do not
  // shift. With "0000123/26" columns 9-10 hold "26", which makes the invoice key "260000123/26",
  // the form stored in D_FO_SCHL.
  line.replace(1, std::string(rechnung).size(), rechnung);
  std::string b = betrag;
  // The amount is right-aligned to end at column 43: "150,00" has six characters and starts at 38.
  // More than 12 characters would run to the left out of the amount columns.
  line.replace(44 - b.size(), b.size(), b);
  std::string n = std::to_string(nummer);
  // The numbers are left-aligned, unlike the amount; the blanks behind them end the number.
  line.replace(77, n.size(), n);
  line.replace(90, std::string(datum).size(), datum);
  std::string z = std::to_string(zweite);
  line.replace(100, z.size(), z);
  return line;
}

// A cost-sheet mask with the invoice list 1 and an entry mask opened by it.
struct ListenMasken {
  // The entry mask gets the sheet mask as its opener. The list is added to the sheet mask alone,
  // so a mode called on the entry mask has to find field 1 through the opener.
  explicit ListenMasken(CKVI_IsamKavi* db) : blatt(db), eingabe(db, &blatt) {
    blatt.AddField(1, FieldKind::List);
  }
  // Appends to what the list holds already; a scene that wants a fresh list must clear it first.
  void Zeilen(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) MaskenListe(blatt, 1).AddString(l.c_str());
  }
  // Declared before the entry mask, so that it is built first and outlives the mask that holds its
  // address.
  CKVI_Window blatt;
  CKVI_Window eingabe;
};

// Two invoices in three groups of invoice and number. Group 0000123/26 with 7 has a base of 100
// (type 0) and parts of 30 and 20 (type 1), so 50 is open. The 999 under number 8 of the same
// invoice is there to show that the number separates groups. Group 0000124/26 with 8 has a base of
// 80 and no part.
const char* kSalden =
    "D_SA_ART=R D_SA_RECHNR=0000123/26 D_SA_TYP=0 D_SA_NR=7 D_SA_WERT=3 D_SA_BETRAG=100 "
    "D_SA_TEXT1=AB D_SA_TEXT2=CD\n"
    "D_SA_ART=R D_SA_RECHNR=0000123/26 D_SA_TYP=1 D_SA_NR=7 D_SA_WERT=4 D_SA_BETRAG=30 "
    "D_SA_TEXT1=EF D_SA_TEXT2=GH\n"
    "D_SA_ART=R D_SA_RECHNR=0000123/26 D_SA_TYP=1 D_SA_NR=7 D_SA_WERT=5 D_SA_BETRAG=20 "
    "D_SA_TEXT1=IJ D_SA_TEXT2=KL\n"
    "D_SA_ART=R D_SA_RECHNR=0000123/26 D_SA_TYP=0 D_SA_NR=8 D_SA_BETRAG=999\n"
    "D_SA_ART=R D_SA_RECHNR=0000124/26 D_SA_TYP=0 D_SA_NR=8 D_SA_WERT=6 D_SA_BETRAG=80\n";

// The balance is a new record of type 1 with the date of field 5: 100 - 30 - 20 = 50. It takes
// D_SA_WERT and the texts from the last part (5, IJ, KL), or from the base when there is no part,
// as for the 80 with 6. The stored records stay as they are.
TEST(BalanceRecords, TheBaseLessThePartEntriesOfEachLine) {
  BillingOffice office(std::string("table TSALDO\n") + kSalden);
  ListenMasken m(office.Db());
  // The third line names an invoice without records in TSALDO; it must give neither a record nor a
  // message.
  m.Zeilen({RechnungsZeile('R', "0000123/26", "", 7), RechnungsZeile('R', "0000124/26", "", 8),
            RechnungsZeile('R', "0000125/26", "", 9)});
  m.eingabe.AddField(5, FieldKind::Date);
  WriteDate(&m.eingabe, 0, 5, KVI_Datum().KVI_DateToJulian(14, 3, 2026));
  ASSERT_EQ(Fuellen2(m.eingabe, "2,1,TSALDO,TSALDOSA,0,5"), 0);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  EXPECT_EQ(Werte(office, "TSALDO",
                  {"D_SA_RECHNR", "D_SA_NR", "D_SA_TYP", "D_SA_WERT", "D_SA_BETRAG", "D_SA_TAG",
                   "D_SA_TEXT1", "D_SA_TEXT2"}),
            (std::vector<std::string>{
                "0000123/26|7|0|3|100,00|-|AB|CD", "0000123/26|7|1|4|30,00|-|EF|GH",
                "0000123/26|7|1|5|20,00|-|IJ|KL", "0000123/26|7|1|5|50,00|14.03.2026|IJ|KL",
                "0000123/26|8|0|0|999,00|-||", "0000124/26|8|0|6|80,00|-||",
                "0000124/26|8|1|6|80,00|14.03.2026||"}));
}

// Each group is balanced once: the call again, and again after the invoice list was filled
// afresh, finds the balance records of the first call (of its day, each what its group held open
// before it) and writes nothing; an invoice line of a group not balanced yet beside the old ones
// gets its record alone.
struct Salden : kvi::testing::TakingScene {
  // Adds a third group with an open base of 60, which has no line in the list until SelectNewItem
  // adds one.
  BillingOffice office{std::string("table TSALDO\n") + kSalden +
                       "D_SA_ART=R D_SA_RECHNR=0000125/26 D_SA_TYP=0 D_SA_NR=9 D_SA_BETRAG=60\n"};
  // Uses the database of office while it is initialised, so it must stay declared after office.
  ListenMasken m{office.Db()};
  const std::vector<std::string> zeilen = {RechnungsZeile('R', "0000123/26", "", 7),
                                           RechnungsZeile('R', "0000124/26", "", 8)};
  Salden() {
    m.Zeilen(zeilen);
    m.eingabe.AddField(5, FieldKind::Date);
    WriteDate(&m.eingabe, 0, 5, KVI_Datum().KVI_DateToJulian(14, 3, 2026));
  }
  int Call() override { return Fuellen2(m.eingabe, "2,1,TSALDO,TSALDOSA,0,5"); }
  void CheckFirst() override {
    // Six records at the start, five of kSalden and the one of 0000125/26, plus a balance for each
    // of the two listed groups.
    EXPECT_EQ(Werte(office, "TSALDO", {"D_SA_NR", "D_SA_TYP", "D_SA_BETRAG", "D_SA_TAG"}).size(),
              8u);
  }
  kvi::testing::Stand State() override {
    return Werte(office, "TSALDO",
                 {"D_SA_RECHNR", "D_SA_NR", "D_SA_TYP", "D_SA_BETRAG", "D_SA_TAG"});
  }
  // Puts the same lines in again as new list entries, so that a repeated call can recognise
  // finished groups by the table alone.
  void RefillList() override {
    MaskenListe(m.blatt, 1).ClearList();
    m.Zeilen(zeilen);
  }
  // The two old lines stay in the list beside the new one, so the call meets balanced groups and
  // an open one together.
  bool SelectNewItem() override {
    m.Zeilen({RechnungsZeile('R', "0000125/26", "", 9)});
    return true;
  }
  // The new record is expected last because 0000125/26 sorts behind the other invoices. Its amount
  // is the whole base of 60, as the group has no part.
  void CheckNewItem(const kvi::testing::Stand& vorher,
                    const kvi::testing::Stand& nachher) override {
    kvi::testing::Stand erwartet = vorher;
    erwartet.push_back("0000125/26|9|1|60,00|14.03.2026");
    EXPECT_EQ(erwartet, nachher);
  }
};

TEST(BalanceRecords, EachGroupIsBalancedOnce) {
  kvi::testing::RunTakingCases(
      {{"KaViKorKostenBlattFuellen2 2", kvi::testing::MakeScene<Salden>(),
        kvi::testing::NothingNewBox(
            "Die Salden der Rechnungen stehen bereits. Es wurde nichts geändert.")}});
}

// The second line's group already has a part entry of its type: its insert fails, and the
// record of the first line goes again.
TEST(BalanceRecords, AFailedInsertIsReportedAndUndoesTheMode) {
  std::string salden = kSalden;
  std::size_t dritte = salden.find("D_SA_WERT=5");
  // Cuts the record with D_SA_WERT=5 out as a whole line: the start lies behind the newline before
  // it, and the length reaches up to and including its own newline. With newlines at 10 and 50, 40
  // characters from 11 go. One part of type 1 is left in the group, the one the new balance
  // collides with.
  salden.erase(salden.rfind('\n', dritte) + 1,
               salden.find('\n', dritte) - salden.rfind('\n', dritte));
  BillingOffice office("table TSALDOU\n" + salden);
  ListenMasken m(office.Db());
  // The good line comes first on purpose: its balance is already written when the second insert
  // fails, so the unchanged dump proves that it was taken back.
  m.Zeilen({RechnungsZeile('R', "0000124/26", "", 8), RechnungsZeile('R', "0000123/26", "", 7)});
  m.eingabe.AddField(5, FieldKind::Date);
  std::string before = office.Dump("TSALDOU");
  EXPECT_EQ(Fuellen2(m.eingabe, "2,1,TSALDOU,TSALDOUSA,0,5"), 1000);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21004});
  EXPECT_EQ(office.Dump("TSALDOU"), before);
}

// A part entry whose stored amount lies beyond the largest amount refuses the mode naming its
// record, after the line before it was balanced: nothing of either stays.
TEST(BalanceRecords, ADamagedStoredAmountRefusesTheMode) {
  std::string salden = kSalden;
  const std::size_t at = salden.find("D_SA_BETRAG=30 ");
  // The length replaced leaves out the blank that the search included, so the blank still
  // separates the amount from the next field.
  salden.replace(at, std::string("D_SA_BETRAG=30").size(), "D_SA_BETRAG=1e12");
  BillingOffice office("table TSALDO\n" + salden);
  ListenMasken m(office.Db());
  m.Zeilen({RechnungsZeile('R', "0000124/26", "", 8), RechnungsZeile('R', "0000123/26", "", 7)});
  m.eingabe.AddField(5, FieldKind::Date);
  const std::string before = office.Dump("TSALDO");
  EXPECT_EQ(Fuellen2(m.eingabe, "2,1,TSALDO,TSALDOSA,0,5"), 1000);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  // The message names the record by invoice and number and shows the stored amount in full: 1e12
  // against a limit of 999.999.999,99.
  EXPECT_EQ(Journal::Instance().Entries()[0].text,
            "Der Datensatz TSALDO (Rechnung 0000123/26, Nummer 7) ist beschädigt: Der Betrag des "
            "Teils 1.000.000.000.000,00 liegt nicht zwischen -999.999.999,99 und "
            "999.999.999,99. Es wurde nichts geändert.");
  EXPECT_EQ(office.Dump("TSALDO"), before);
}

// ---------------------------------------------------------------------------------------------
// Mode 3: invoice marks and links

TEST(InvoiceMarks, MarkAndLinkTheUnmarkedRecords) {
  // Marks and links belong together: a travel cost marked by this call has a link with the same
  // invoice number, and one that was skipped or failed has neither from it.
  struct Case {
    const char* name;
    const char* linkTable;
    std::vector<int32_t> array;
    std::vector<int> messages;
    std::vector<std::string> marks;  // D_REKO_RECHNR of travel costs 1 to 4
    std::vector<std::string> links;  // invoice|travel cost
  };
  // Travel cost 2 carries the mark 0000099/26, so it is passed over without a message and keeps
  // its mark and its link. In the two failing cases record 1 is done before the stop and stays
  // done, while record 3 behind the failing one is not reached.
  const std::vector<Case> cases = {
      {"the second is marked already",
       "RECHRK",
       {1, 2, 3},
       {},
       {"0000123/26", "0000099/26", "0000123/26", ""},
       {"0000099/26|2", "0000123/26|1", "0000123/26|3"}},
      {"a missing record ends the mode",
       "RECHRK",
       {1, 77, 3},
       {14237},
       {"0000123/26", "0000099/26", "", ""},
       {"0000099/26|2", "0000123/26|1"}},
      // Travel cost 4 has a link already: its mark goes again with the failed link.
      {"a link that can not be inserted",
       "RECHRKU",
       {1, 4, 3},
       {21004},
       {"0000123/26", "0000099/26", "", ""},
       {"0000099/26|2", "0000098/26|4", "0000123/26|1"}},
  };
  for (const Case& c : cases) {
    BillingOffice office(std::string("table REISEKO\nD_REKONR=1\nD_REKONR=2 "
                                     "D_REKO_RECHNR=0000099/26\nD_REKONR=3\nD_REKONR=4\n") +
                         "table " + c.linkTable +
                         "\nD_RK_RECHNR=0000099/26 D_RK_REKONR=2\n"
                         "D_RK_RECHNR=0000098/26 D_RK_REKONR=4\n");
    CKVI_Window mask(office.Db());
    mask.AddField(4, FieldKind::Text, 10);
    mask.AddField(5, FieldKind::Long);
    mask.AddField(6, FieldKind::Long);
    WriteText(&mask, 0, 4, "0000123/26");
    WriteLong(&mask, 0, 5, static_cast<int32_t>(c.array.size()));
    int32_t handle = Carry(CarriedArray<int32_t>(c.array));
    WriteLong(&mask, 0, 6, handle);
    std::string table = c.linkTable;
    // The arguments 4, 5 and 6 are mask fields: invoice number, count and array handle. The 6 at
    // the end is a field of REISEKO, the one that takes the mark. The mode returns 0 even when it
    // stops early; the journal alone tells the cases apart.
    EXPECT_EQ(Fuellen2(mask, "3," + table + "," + table + "SA,1,4,5,6,REISEKO,REISEKOSA,0,6"), 0)
        << c.name;
    EXPECT_EQ(Journal::Instance().MessageNumbers(), c.messages) << c.name;
    EXPECT_EQ(Werte(office, "REISEKO", {"D_REKO_RECHNR"}), c.marks) << c.name;
    std::vector<std::string> links = Werte(office, c.linkTable, {"D_RK_RECHNR", "D_RK_REKONR"});
    // Both sides are sorted because the order in which the table returns its links is not what is
    // tested.
    std::sort(links.begin(), links.end());
    // Both link tables start with a link of travel cost 4. The RECHRKU case lists it itself; the
    // RECHRK cases leave it to the line below.
    std::vector<std::string> expected = c.links;
    if (table == "RECHRK") expected.push_back("0000098/26|4");  // the link of travel cost 4
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(links, expected) << c.name;
    ReleaseCarried(handle);
  }
}

// Without an invoice number the records would keep a blank mark, and each call would link them
// again: refused, nothing marked or linked.
TEST(InvoiceMarks, WithoutInvoiceNumberNothingIsMarked) {
  BillingOffice office("table REISEKO\nD_REKONR=1\ntable RECHRK\n");
  CKVI_Window mask(office.Db());
  // Field 4 exists but is not written, so the number is blank. Count and array are valid and
  // record 1 is unmarked, which leaves the blank number as the one reason for the refusal.
  mask.AddField(4, FieldKind::Text, 10);
  mask.AddField(5, FieldKind::Long);
  mask.AddField(6, FieldKind::Long);
  WriteLong(&mask, 0, 5, 1);
  const int32_t handle = Carry(CarriedArray<int32_t>{1});
  WriteLong(&mask, 0, 6, handle);
  Journal::Instance().Clear();
  EXPECT_EQ(Fuellen2(mask, "3,RECHRK,RECHRKSA,1,4,5,6,REISEKO,REISEKOSA,0,6"), 1000);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die Rechnungsnummer ist leer: die Datensätze "
                                     "können keiner Rechnung zugeordnet werden. Es wurde nichts "
                                     "geändert. -> OK"});
  EXPECT_EQ(Werte(office, "REISEKO", {"D_REKO_RECHNR"}), std::vector<std::string>{""});
  EXPECT_TRUE(Werte(office, "RECHRK", {"D_RK_RECHNR", "D_RK_REKONR"}).empty());
  ReleaseCarried(handle);
}

// ---------------------------------------------------------------------------------------------
// Modes 5 and 7: matching records

const char* kForderungen =
    "table TFORD\n"
    "D_FO_NR=1 D_FO_SCHL=260000123/26 D_FO_BETNR=7 D_FO_BETRAG=100,004 D_FO_A1=1 D_FO_A2=2 "
    "D_FO_A3=3 D_FO_A4=4\n"
    "D_FO_NR=2 D_FO_SCHL=260000123/26 D_FO_BETNR=7 D_FO_BETRAG=150 D_FO_A1=10 D_FO_A2=20 "
    "D_FO_A3=30 D_FO_A4=40\n"
    "D_FO_NR=3 D_FO_SCHL=260000124/26 D_FO_BETNR=8 D_FO_BETRAG=80 D_FO_A1=100 D_FO_A2=200 "
    "D_FO_A3=300 D_FO_A4=400\n"
    "table TZUORD\n"
    "D_ZU_NR=1 D_ZU_KONTO=500 D_ZU_TAG=01.02.2026 D_ZU_ZAEHLER=3\n"
    "D_ZU_NR=2 D_ZU_KONTO=500 D_ZU_TAG=05.02.2026 D_ZU_ZAEHLER=4\n";

// The list is field 1, and the 1 after it makes the mode look for it on the opening mask; the
// calls on a mask with its own list pass 0 there. Field 9 of the entry mask holds the account
// (D_ZU_KONTO) and field 17 the counter of moved records. That last argument can be left out.
const std::string kVerschieben =
    "5,1,1,TFORD,TFORDSA,1,8,2,3,9,TZUORD,TZUORDSA,1,5,TFORDZUR,TFORDZURSA,0,17";

TEST(MovedRecords, TheMatchingRecordMovesAndItsAssignmentKnowsIt) {
  // The counter starts at 5 and rises by one for each moved record, so 7 means two moves. A moved
  // record leaves TFORD, appears in TFORDZUR and has its number written to D_ZU_MALFD of its
  // assignment.
  struct Case {
    const char* name;
    const char* zurueck;  // records already set aside
    std::vector<std::string> lines;
    int32_t counter;
    std::vector<std::string> fordern, zur, zuordnung;  // numbers left / moved / MALFD
  };
  // A record must match in invoice key, number and amount rounded to the cent: 100,004 matches
  // 100,00 but not 100,01. The line must also find an assignment by account, date and second
  // number. So 150,00 with 01.02.2026 and 3 moves record 2 and writes 2 to assignment 1, while the
  // date 02.02.2026 finds no assignment and moves nothing.
  const std::vector<Case> cases = {
      {"the amount tells two records apart",
       "",
       {RechnungsZeile('R', "0000123/26", "150,00", 7, "01.02.2026", 3),
        RechnungsZeile('R', "0000124/26", "80,00", 8, "05.02.2026", 4)},
       7,
       {"1"},
       {"2", "3"},
       {"2", "3"}},
      {"no match to the cent",
       "",
       {RechnungsZeile('R', "0000123/26", "100,01", 7, "01.02.2026", 3)},
       5,
       {"1", "2", "3"},
       {},
       {"0", "0"}},
      {"the rounded amount matches",
       "",
       {RechnungsZeile('R', "0000123/26", "100,00", 7, "05.02.2026", 4)},
       6,
       {"2", "3"},
       {"1"},
       {"0", "1"}},
      {"no assignment for the line",
       "",
       {RechnungsZeile('R', "0000123/26", "150,00", 7, "02.02.2026", 3)},
       5,
       {"1", "2", "3"},
       {},
       {"0", "0"}},
      // Record 3 is set aside already: its copy can not go in, so it stays where it is and its
      // assignment is left as it was.
      {"the copy can not be inserted",
       "table TFORDZUR\nD_FO_NR=3\n",
       {RechnungsZeile('R', "0000123/26", "150,00", 7, "01.02.2026", 3),
        RechnungsZeile('R', "0000124/26", "80,00", 8, "05.02.2026", 4)},
       6,
       {"1", "3"},
       {"2", "3"},
       {"2", "0"}},
  };
  for (const Case& c : cases) {
    BillingOffice office(std::string(kForderungen) + c.zurueck);
    ListenMasken m(office.Db());
    m.Zeilen(c.lines);
    m.eingabe.AddField(9, FieldKind::Long);
    m.eingabe.AddField(17, FieldKind::Long);
    WriteLong(&m.eingabe, 0, 9, 500);
    WriteLong(&m.eingabe, 0, 17, 5);
    EXPECT_EQ(Fuellen2(m.eingabe, kVerschieben), 0) << c.name;
    EXPECT_EQ(ReadLong(&m.eingabe, 0, 17), c.counter) << c.name;
    EXPECT_EQ(Werte(office, "TFORD", {"D_FO_NR"}), c.fordern) << c.name;
    EXPECT_EQ(Werte(office, "TFORDZUR", {"D_FO_NR"}), c.zur) << c.name;
    EXPECT_EQ(Werte(office, "TZUORD", {"D_ZU_MALFD"}), c.zuordnung) << c.name;
    // A line that finds nothing, or whose copy is refused, is passed over silently; the counter is
    // then the sign that fewer records moved than the list has lines.
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
  }
}

// An assignment that names another record already (set aside for it before) is not given to the
// record of this line: the call is refused, naming both, and the move of the line before it is
// taken back with the counter.
TEST(MovedRecords, AnAssignmentOfAnotherRecordIsNotTakenOver) {
  // kForderungen ends inside table TZUORD, so the record appended here without a "table" line
  // becomes its third assignment, already given to record 9.
  BillingOffice office(
      std::string(kForderungen) +
      "D_ZU_NR=3 D_ZU_KONTO=500 D_ZU_TAG=06.02.2026 D_ZU_ZAEHLER=5 D_ZU_MALFD=9\n");
  ListenMasken m(office.Db());
  m.Zeilen({RechnungsZeile('R', "0000123/26", "150,00", 7, "01.02.2026", 3),
            RechnungsZeile('R', "0000124/26", "80,00", 8, "06.02.2026", 5)});
  m.eingabe.AddField(9, FieldKind::Long);
  m.eingabe.AddField(17, FieldKind::Long);
  WriteLong(&m.eingabe, 0, 9, 500);
  WriteLong(&m.eingabe, 0, 17, 5);
  Journal::Instance().Clear();
  EXPECT_EQ(Fuellen2(m.eingabe, kVerschieben), 1000);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Systemmeldung] Der Satz der Tabelle TZUORD vom 06.02.2026 mit der Nummer 5 "
                "ist bereits dem Satz 9 der Tabelle TFORD zugeordnet; der Satz 3 wird nicht "
                "verschoben. Es wurde nichts geändert. -> OK"});
  // The first line had moved record 2, so the undo has to cover the mask field as well as the
  // three tables; otherwise the counter would read 6.
  EXPECT_EQ(ReadLong(&m.eingabe, 0, 17), 5);
  EXPECT_EQ(Werte(office, "TFORD", {"D_FO_NR"}), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(Werte(office, "TFORDZUR", {"D_FO_NR"}).empty());
  EXPECT_EQ(Werte(office, "TZUORD", {"D_ZU_MALFD"}), (std::vector<std::string>{"0", "0", "9"}));
}

TEST(MovedRecords, ACopyIsTheWholeRecord) {
  BillingOffice office(kForderungen);
  ListenMasken m(office.Db());
  m.Zeilen({RechnungsZeile('R', "0000124/26", "80,00", 8, "05.02.2026", 4)});
  m.eingabe.AddField(9, FieldKind::Long);
  WriteLong(&m.eingabe, 0, 9, 500);
  std::string record = office.Dump("TFORD");
  // Keeps the last line of the dump, which is record 3. The search starts at size - 2 to step over
  // the final newline and find the one before the last record.
  record = record.substr(record.rfind('\n', record.size() - 2) + 1);
  // Cuts ",17" off the arguments. The entry mask has no field 17 here, so this also shows that the
  // move works without a counter.
  ASSERT_EQ(Fuellen2(m.eingabe, kVerschieben.substr(0, kVerschieben.rfind(','))), 0);
  EXPECT_EQ(office.Dump("TFORDZUR"), record);
}

TEST(MatchingSums, TheFirstMatchOfEachLineAddsItsFourAmounts) {
  BillingOffice office(kForderungen);
  CKVI_Window mask(office.Db());
  mask.AddField(1, FieldKind::List);
  for (int f = 13; f <= 16; ++f) {
    mask.AddField(f, FieldKind::Double);
    // A start value of 0.5 shows that the mode adds to what the fields hold instead of overwriting
    // it.
    WriteDouble(&mask, 0, f, 0.5);
  }
  // The third line asks for 81,00 where the record has 80,00, so it matches nothing and must add
  // nothing.
  for (const std::string& line : {RechnungsZeile('R', "0000123/26", "150,00", 7),
                                  RechnungsZeile('R', "0000124/26", "80,00", 8),
                                  RechnungsZeile('R', "0000124/26", "81,00", 8)})
    MaskenListe(mask, 1).AddString(line.c_str());
  ASSERT_EQ(Fuellen2(mask, "7,1,0,TFORD,TFORDSA,1,8,2,3,4,5,6,7,13,14,15,16"), 0);
  std::vector<double> sums;
  for (int f = 13; f <= 16; ++f) sums.push_back(ReadDouble(&mask, 0, f));
  // For the first field 0.5 + 10 from record 2 + 100 from record 3 = 110.5. The values are exact
  // in binary, so comparing doubles for equality works here.
  EXPECT_EQ(sums, (std::vector<double>{110.5, 220.5, 330.5, 440.5}));
}

// A field number of the arguments that the named table lacks, or whose field has not the width
// the mode needs, is named in the message; nothing changes.
TEST(MatchingRecords, AFieldTheTableLacksIsNamed) {
  struct Case {
    const char* name;
    std::string args;
    const char* text;
  };
  // Each case spoils one argument of a call that is otherwise well formed, so the message must
  // name that argument's table and field. In the width case the fourth amount field is 2, a 4-byte
  // number, where 8 bytes are needed.
  const std::vector<Case> cases = {
      {"mode 3, mark field", "3,RECHRK,RECHRKSA,1,4,5,6,REISEKO,REISEKOSA,0,99",
       "Die Satzart REISEKOSA der Tabelle REISEKO hat kein Feld 99."},
      {"mode 5, number field", "5,1,0,TFORD,TFORDSA,1,8,99,3,9,TZUORD,TZUORDSA,1,5,TFORDZUR",
       "Die Satzart TFORDSA der Tabelle TFORD hat kein Feld 99."},
      {"mode 7, amount field of another width", "7,1,0,TFORD,TFORDSA,1,8,2,3,4,5,6,2,13,14,15,16",
       "Die Satzart TFORDSA der Tabelle TFORD: das Feld 2 (D_FO_BETNR) hat die Länge 4 statt 8."},
      {"mode 7, unknown table", "7,1,0,TFORDX,TFORDSA,1,8,2,3,4,5,6,7,13,14,15,16",
       "Die Tabelle TFORDX ist in der Datenbank nicht vorhanden. Fehlerstatus: 90"},
  };
  for (const Case& c : cases) {
    // No travel costs are loaded, yet the mode 3 case must report field 99 and not the missing
    // record 1: the fields are checked before a record is looked up.
    BillingOffice office(kForderungen);
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::List);
    for (int f : {4, 5, 6}) mask.AddField(f, FieldKind::Long);
    for (int f = 13; f <= 16; ++f) mask.AddField(f, FieldKind::Double);
    WriteLong(&mask, 0, 5, 1);
    int32_t handle = Carry(CarriedArray<int32_t>{1});
    WriteLong(&mask, 0, 6, handle);
    MaskenListe(mask, 1).AddString(RechnungsZeile('R', "0000123/26", "150,00", 7).c_str());
    const std::string before = office.Dump("TFORD");
    Journal::Instance().Clear();
    Fuellen2(mask, c.args);
    // These refusals carry a text without a message number, so the number list stays empty
    // although the journal has one entry.
    EXPECT_TRUE(Journal::Instance().MessageNumbers().empty()) << c.name;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << c.name;
    EXPECT_EQ(Journal::Instance().Entries()[0].text, c.text) << c.name;
    EXPECT_EQ(office.Dump("TFORD"), before) << c.name;
    ReleaseCarried(handle);
  }
}

// ---------------------------------------------------------------------------------------------
// Mode 14: time bills taken over

std::string ZeitZeile(int nummer) {
  std::string line(210, ' ');
  std::string n = std::to_string(nummer);
  // Right-aligned to end at column 208: 77 stands at 207-208. The line is 210 long, so one blank
  // follows the number.
  line.replace(209 - n.size(), n.size(), n);
  return line;
}

// Every bill of the list gets state 4 and the follower 9, once: a bill that 9 took over stands
// (all of them: nothing new), one that another bill took over refuses the call before anything is
// written, naming that bill and its invoice; a missing bill ends the run where it stands.
TEST(TakenOverTimeBills, EveryBillOfTheListIsTakenOverOnce) {
  struct Case {
    const char* name;
    std::vector<int> bills;
    std::vector<std::string> journal;
    std::vector<std::string> states;  // STATUS|FUT_AUTO of bills 1 to 4 afterwards
  };
  // A bill that already has the follower 9 counts as done, which is why bill 1 listed twice passes
  // without a message. With 1, 77, 3 the change to bill 1 stays; with 1, 5 bill 1 stays untouched,
  // because the takeover by 8 is found before the first write.
  const std::vector<Case> cases = {
      {"two bills", {1, 3}, {}, {"4|9", "1|0", "4|9", "4|9"}},
      {"empty list", {}, {}, {"1|0", "1|0", "1|0", "4|9"}},
      {"a bill listed twice", {1, 1}, {}, {"4|9", "1|0", "1|0", "4|9"}},
      {"a missing bill ends the run",
       {1, 77, 3},
       {"Meldung 14230: Der Datensatz kann nicht geändert werden: TBTBILL"},
       {"4|9", "1|0", "1|0", "4|9"}},
      {"one taken over by 9 before, one new", {4, 2}, {}, {"1|0", "4|9", "1|0", "4|9"}},
      {"every bill taken over by 9 before",
       {4},
       {"Box [Systemmeldung] Die Zeitrechnungen der Liste sind bereits von der Zeitrechnung 9 "
        "übernommen. Es wurde nichts geändert. -> OK"},
       {"1|0", "1|0", "1|0", "4|9"}},
      {"one taken over by another bill",
       {1, 5},
       {"Box [Systemmeldung] Die Zeitrechnung 5 ist bereits von der Zeitrechnung 8 (Rechnung "
        "0000007/26) übernommen. Es wurde nichts geändert. -> OK"},
       {"1|0", "1|0", "1|0", "4|9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bill 8 is there to supply the invoice number that the message about bill 5 names.
    BillingOffice office(
        "table TBTBILL\nD_TBTB_AUTO=1 D_TBTB_STATUS=1\nD_TBTB_AUTO=2 D_TBTB_STATUS=1\n"
        "D_TBTB_AUTO=3 D_TBTB_STATUS=1\nD_TBTB_AUTO=4 D_TBTB_STATUS=4 D_TBTB_FUT_AUTO=9\n"
        "D_TBTB_AUTO=5 D_TBTB_STATUS=4 D_TBTB_FUT_AUTO=8\n"
        "D_TBTB_AUTO=8 D_TBTB_STATUS=1 D_TBTB_AB_RECHNR=0000007/26\n");
    ListenMasken m(office.Db());
    for (int b : c.bills) MaskenListe(m.blatt, 1).AddString(ZeitZeile(b).c_str());
    m.eingabe.AddField(5, FieldKind::Long);
    // The follower is a plain number to the mode: the table holds no bill 9, and the takeover
    // works all the same.
    WriteLong(&m.eingabe, 0, 5, 9);
    Journal::Instance().Clear();
    // The case where 9 had taken over the whole list also shows a box but returns 0, since the
    // wanted state is reached; 1000 is kept for the takeover by another bill.
    EXPECT_EQ(Fuellen2(m.eingabe, "14,1,TBTBILL,TBTBILLSA,0,5"),
              c.name == std::string("one taken over by another bill") ? 1000 : 0);
    EXPECT_EQ(Journal::Instance().Lines(), c.journal);
    std::vector<std::string> states =
        Werte(office, "TBTBILL", {"D_TBTB_STATUS", "D_TBTB_FUT_AUTO"});
    // Drops bills 5 and 8, which come behind the four bills that the cases list.
    states.resize(4);
    EXPECT_EQ(states, c.states);
  }
}

}  // namespace
