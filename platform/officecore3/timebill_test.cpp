/*
 * Runs the time-billing code against a small office database built from text, and checks results
 * both in the returned structures and in dumps of the tables. The main path reads a bill's entries
 * into elements, evaluates them at a percentage, stores them with the bill and then forces a
 * failure to see that nothing was kept. Other tests save a sheet back, round amounts, look up
 * users and main files, and index an array outside its bounds. Each test builds its own office, so
 * changes do not carry over from one to the next.
 */
#include "officecore3/timebill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "officecore3/testing.h"

namespace {

using kvi::testing::TestOffice;

// The structures are packed: their members are compared as values (+member), never bound to a
// reference.

// Bill 7 with three entries (one of them recorded in minutes and seconds), bill 8 with one.
const char* const kBills =
    "table TBTBILL\n"
    "D_TBTB_AUTO=7 D_TBTB_CM_AUTO=70 D_TBTB_AM_AUTO=71 D_TBTB_DESC=Beratung D_TBTB_TYP=E "
    "D_TBTB_PAUSCH=P D_TBTB_PAUSCHWERT=300 D_TBTB_AMOUNT=400 D_TBTB_AB_AMOUNT=400\n"
    "D_TBTB_AUTO=8 D_TBTB_DESC=Andere\n"
    "table TBSHEET\n"
    "D_TBSH_AUTO=11 D_TBSH_TBTB_AUTO=7 D_TBSH_UNIT=60 D_TBSH_RATE=100 D_TBSH_AMOUNT=100 "
    "D_TBSH_DATE=03.02.2025 D_TBSH_BTIME=09:15:42 D_TBSH_ETIME=10:15 D_TBSH_THEMA=Telefonat\n"
    "D_TBSH_AUTO=12 D_TBSH_TBTB_AUTO=8 D_TBSH_UNIT=30 D_TBSH_RATE=100 D_TBSH_AMOUNT=50\n"
    "D_TBSH_AUTO=13 D_TBSH_TBTB_AUTO=7 D_TBSH_UNIT=60 D_TBSH_RATE=100 D_TBSH_AMOUNT=100\n"
    "D_TBSH_AUTO=14 D_TBSH_TBTB_AUTO=7 D_TBSH_UNIT=120 D_TBSH_RATE=100 D_TBSH_AMOUNT=200 "
    "D_TBSH_AB_AMOUNT=180 D_TBSH_AB_PERCENT=90\n";

// The line of one entry in the table dump.
std::string EntryLine(TestOffice& office, int number) {
  std::string dump = office.Dump("TBSHEET");
  // The blank behind the number keeps entry 1 from matching the line of entry 11.
  std::string key = "D_TBSH_AUTO=" + std::to_string(number) + " ";
  std::size_t at = dump.find(key);
  // A missing entry gives an empty line, which Value then answers with "?", so a comparison fails
  // instead of reading another entry's line.
  return at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
}

// Cuts out the text between "field=" and the next blank. For the last field of a line no blank
// follows, and substr then takes the rest. A value that contains blanks would be cut at the first
// one.
std::string Value(const std::string& line, const std::string& field) {
  std::size_t at = line.find(field + "=");
  if (at == std::string::npos) return "?";
  at += field.size() + 1;
  return line.substr(at, line.find(' ', at) - at);
}

TEST(TimeBill, TheElementsOfABillAreItsEntries) {
  TestOffice office(kBills);
  CKVI_TimeBill timeBill(office.Db(), nullptr);
  TArrayAsVector<TBSheetElement> elements(10);
  elements.Add(TBSheetElement{});  // left over from before: the array is refilled
  ASSERT_EQ(timeBill.GLB_GetAllTBBewerten(0, 0, 7, &elements), 0);
  ASSERT_EQ(elements.GetItemsInContainer(), 3u);
  // Entry 12 belongs to bill 8 and lies between 11 and 13 by number, so its absence shows that the
  // walk follows the bill's index and stops at the next bill.
  EXPECT_EQ(+elements[0].entryNumber, 11);
  EXPECT_EQ(+elements[1].entryNumber, 13);
  EXPECT_EQ(+elements[2].entryNumber, 14);
  EXPECT_EQ(+elements[2].minutes, 120);
  EXPECT_EQ(+elements[2].hourlyRate, 100);
  EXPECT_EQ(+elements[2].amount, 200);
  EXPECT_EQ(+elements[2].percent, 90);
  EXPECT_EQ(+elements[2].adjustedAmount, 180);
  EXPECT_EQ(+elements[0].exclusion, 0);

  EXPECT_EQ(timeBill.GLB_GetAllTBBewerten(0, 0, 9, &elements), 0);  // a bill without entries
  // The three entries of bill 7 were still in the array, so this also shows that a bill without
  // entries empties it.
  EXPECT_TRUE(elements.IsEmpty());
  EXPECT_NE(timeBill.GLB_GetAllTBBewerten(0, 0, 7, nullptr), 0);
}

// A flat value of 300.00 on entries of 100.00, 100.00 and 200.00 is 75 per cent of each.
TEST(TimeBill, EvaluatedAndStoredInOneStep) {
  TestOffice office(kBills);
  CKVI_TimeBill timeBill(office.Db(), nullptr);
  TArrayAsVector<TBSheetElement> elements(10);
  ASSERT_EQ(timeBill.GLB_GetAllTBBewerten(0, 0, 7, &elements), 0);
  for (int i = 0; i < 3; ++i) elements[i].Bewerten(75);
  EXPECT_EQ(+elements[0].adjustedAmount, 75);
  EXPECT_EQ(+elements[2].adjustedAmount, 150);
  EXPECT_EQ(+elements[2].percent, 75);

  // Customer and other numbers stay zero on purpose of the check below: Update takes the structure
  // as a whole, so the stored 70 of D_TBTB_CM_AUTO becomes 0.
  CKVI_TestBill::_tTB_TBILL bill{};
  bill.amount = 300;
  bill.billedAmount = 300;
  bill.flatRateKind = 'P';
  bill.type = 'E';
  bill.flatValue = 300;
  std::strcpy(bill.description, "Beratung");
  CKVI_TestBill testBill(office.Db(), nullptr);
  ASSERT_EQ(testBill.Update(7, &bill, &elements, true), 0);

  std::string entry = EntryLine(office, 14);
  EXPECT_EQ(Value(entry, "D_TBSH_AB_AMOUNT"), "150,00");
  EXPECT_EQ(Value(entry, "D_TBSH_AB_PERCENT"), "75,00");
  // 150.00 billed of 200.00 recorded.
  EXPECT_EQ(Value(entry, "D_TBSH_AB_UNIT"), "0,75");
  std::string bill7 = office.Dump("TBTBILL");
  bill7 = bill7.substr(0, bill7.find('\n'));
  EXPECT_EQ(Value(bill7, "D_TBTB_AMOUNT"), "300,00");
  EXPECT_EQ(Value(bill7, "D_TBTB_AB_AMOUNT"), "300,00");
  EXPECT_EQ(Value(bill7, "D_TBTB_CM_AUTO"), "0");  // as the structure gave it

  // An element whose entry is gone fails the step: the bill and the entries stay as they were.
  std::string before = office.Dump("TBTBILL") + office.Dump("TBSHEET");
  // The first element is valid and changed, so its entry and the bill are written before the third
  // element fails. An unchanged dump therefore proves that finished writes are undone, not merely
  // that the step stopped early.
  elements[0].Bewerten(50);
  elements[2].entryNumber = 99;
  bill.amount = 999;
  EXPECT_EQ(testBill.Update(7, &bill, &elements, true), ISAM_KEY_NOT_FOUND);
  EXPECT_EQ(office.Dump("TBTBILL") + office.Dump("TBSHEET"), before);

  // Without elements only the bill is stored.
  EXPECT_EQ(testBill.Update(7, &bill, &elements, false), 0);
  // The first element now stands at 50 per cent, so 75,00 in the table shows that it was not
  // written.
  EXPECT_EQ(Value(EntryLine(office, 11), "D_TBSH_AB_AMOUNT"), "75,00");
  EXPECT_EQ(testBill.Update(6, &bill, &elements, false), ISAM_KEY_NOT_FOUND);
}

// An entry stored back as it was read keeps its seconds and texts; what the caller changed is
// stored, with the work state of the call.
TEST(TimeBill, AnEntryIsStoredAsItIsGiven) {
  TestOffice office(kBills);
  CKVI_ClassBase record(office.Db(), "TBSHEET", "TBSHEETSA", "");
  int32_t number = 11;
  ASSERT_EQ(record.DoRecord(&number, "I_TBSH_AUTO", ISAM_GET_EQUAL), 0);
  CKVI_TimeBill::_tTB_TSHEET sheet{};
  unsigned short day = 0, begin = 0, end = 0;
  record.GetUShortField(&day, "D_TBSH_DATE");
  record.GetUShortField(&begin, "D_TBSH_BTIME");
  record.GetUShortField(&end, "D_TBSH_ETIME");
  sheet.date = day;
  sheet.beginTime = begin;
  sheet.endTime = end;
  EXPECT_EQ(day, KVI_Datum{}.KVI_DateToJulian(3, 2, 2025));
  // The stored time is 09:15:42; the minutes drop the 42 seconds, which the save below has to
  // preserve.
  EXPECT_EQ(begin, 9 * 60 + 15);
  double unit = 0, rate = 0;
  record.GetDoubleField(&unit, "D_TBSH_UNIT");
  record.GetDoubleField(&rate, "D_TBSH_RATE");
  sheet.unit = unit;
  sheet.rate = rate;
  // 60 minutes at 100 an hour give 100, the amount already stored.
  sheet.amount = TBRunden(unit / 60 * rate);
  record.GetStrField(sheet.subject, "D_TBSH_THEMA", sizeof sheet.subject);
  sheet.expense = ' ';

  CKVI_TimeBill timeBill(office.Db(), nullptr);
  ASSERT_EQ(timeBill.TSH_SaveJob(11, &sheet, 4), 0);
  std::string entry = EntryLine(office, 11);
  EXPECT_EQ(Value(entry, "D_TBSH_BTIME"), "09:15:42,00");
  EXPECT_EQ(Value(entry, "D_TBSH_DATE"), "03.02.2025");
  EXPECT_EQ(Value(entry, "D_TBSH_THEMA"), "Telefonat");
  EXPECT_EQ(Value(entry, "D_TBSH_WORKSTATE"), "4");

  // Now the end time differs from the stored 10:15, so the field is written anew from 690 minutes,
  // with zero seconds.
  sheet.endTime = 11 * 60 + 30;
  sheet.amount = 150;
  ASSERT_EQ(timeBill.TSH_SaveJob(11, &sheet, 8), 0);
  entry = EntryLine(office, 11);
  EXPECT_EQ(Value(entry, "D_TBSH_ETIME"), "11:30:00,00");
  EXPECT_EQ(Value(entry, "D_TBSH_AMOUNT"), "150,00");
  EXPECT_EQ(Value(entry, "D_TBSH_WORKSTATE"), "8");
  EXPECT_EQ(timeBill.TSH_SaveJob(99, &sheet, 4), ISAM_KEY_NOT_FOUND);
}

TEST(TimeBill, CentRoundingOfTimeBilling) {
  // The halves go away from zero on both sides. 1.005 has no exact double and lies slightly below
  // the half, so plain rounding of the value times 100 would give 1.00; 1234.5649999 must still go
  // down.
  struct Case {
    double amount, rounded;
  } cases[] = {{2.345, 2.35},   {-2.345, -2.35}, {0.005, 0.01},        {1.005, 1.01},
               {66.665, 66.67}, {-0.004, 0.0},   {1234.5649, 1234.56}, {1234.5649999, 1234.56}};
  for (const Case& c : cases) EXPECT_EQ(TBRunden(c.amount), c.rounded) << c.amount;
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs a check of its own.
  EXPECT_FALSE(std::signbit(TBRunden(-0.004)));

  TBSheetElement element{};
  element.amount = 33.33;
  // 33.33 times 66.67 per cent is 22.221111, which rounds to 22.22.
  element.Bewerten(66.67);
  EXPECT_EQ(+element.adjustedAmount, 22.22);
}

TEST(TimeBill, UsersOfTheSalesStatistics) {
  TestOffice office("table USER\nD_US_AUTO=3 D_US_KUERZEL=MEI D_US_KOSTST=K100 D_US_RAEKZ=RA1\n");
  char* centre = nullptr;
  char* code = nullptr;
  EXPECT_EQ(GetUserForSalesStatistic(office.Db(), 3, &centre, &code, 0), 3);
  // Four characters are filled to five with a blank; the lawyer code already has its three.
  EXPECT_STREQ(centre, "K100 ");
  EXPECT_STREQ(code, "RA1");
  std::free(centre);
  std::free(code);
  // The null pointer for the lawyer code asks for the cost centre alone. The old text was freed
  // above, as the call overwrites the pointer.
  EXPECT_EQ(GetUserForSalesStatistic(office.Db(), 4, &centre, nullptr, 0), 4);
  EXPECT_STREQ(centre, "     ");  // a user without record: blanks of the full length
  std::free(centre);
}

TEST(TimeBill, MainFileOfASubFile) {
  TestOffice office(
      "table STAMM\nD_LFDNR=10 D_AZ=001/25\nD_LFDNR=11 D_AZ=001/25-1 D_STA_HAUPTAKTE=10\n");
  EXPECT_EQ(AkteIstUnterakte(office.Db(), 11, 0, 4, 0, 0), 10);
  // File 10 exists but names no main file, file 12 does not exist; both give 0.
  EXPECT_EQ(AkteIstUnterakte(office.Db(), 10, 0, 4, 0, 0), 0);
  EXPECT_EQ(AkteIstUnterakte(office.Db(), 12, 0, 4, 0, 0), 0);
}

TEST(TimeBill, AnIndexOutsideTheArrayTouchesNoElement) {
  TArrayAsVector<TBSheetElement> elements(2);
  TBSheetElement element{};
  element.amount = 5;
  elements.Add(element);
  // The array has room for two elements and holds one, so 3 and -1 lie outside. The writes must
  // reach neither the element nor the count, and reading index 3 afterwards still gives 0.
  elements[3].amount = 7;
  elements[-1].amount = 7;
  EXPECT_EQ(elements.GetItemsInContainer(), 1u);
  EXPECT_EQ(+elements[0].amount, 5);
  EXPECT_EQ(+elements[3].amount, 0);
  // The upper bound is the last used index, not the capacity; the loop in Update relies on this to
  // visit just the elements that were added.
  EXPECT_EQ(elements.UpperBound(), 0);
}

}  // namespace
