/*
 * Stores one time bill and one time-sheet entry in a test office, reads them through the three
 * readers and compares the results with the stored values. The outputs are mostly filled with a
 * known pattern first, so the tests also see which bytes a reader leaves alone. The entry's whole
 * image is checked against a direct read of the table, and the last test covers reads that find no
 * record or have no table.
 */
#include "feecalc32/time_billing/time_bill_readers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "feecalc32/testing/record_testing.h"

using namespace kvi;
using kvi::testing::BillingOffice;

namespace {

// The structures are packed: their members are compared as values (+member). Their texts hold
// the whole field, blank-filled.
std::string Text(const char* text) {
  // Cuts the blanks at the end. For a text of blanks alone the search gives npos, and npos + 1
  // wraps to 0, so the result is empty.
  std::string t(text);
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

// Some values are chosen for their conversion: 412,5 has a decimal comma, the begin time carries
// seconds, and the expense mark is a letter outside ASCII.
const char* const kZeit =
    "table TBTBILL\n"
    "D_TBTB_AUTO=7 D_TBTB_CM_AUTO=70 D_TBTB_AM_AUTO=71 D_TBTB_DESC=\"Beratung März\" "
    "D_TBTB_TYP=E D_TBTB_PAUSCH=O D_TBTB_PAUSCHWERT=300 D_TBTB_AMOUNT=412,5 "
    "D_TBTB_AB_AMOUNT=400 D_TBTB_AB_2007=J\n"
    "table TBSHEET\n"
    "D_TBSH_AUTO=11 D_TBSH_DATE=03.02.2026 D_TBSH_BTIME=09:15:42 D_TBSH_ETIME=10:45 \\\n"
    "  D_TBSH_OWNER_USER=3 D_TBSH_UMSATZ_USER=4 D_TBSH_CATEGORY=5 D_TBSH_CM_AUTO=70 \\\n"
    "  D_TBSH_TO_AUTO=6 D_TBSH_AM_AUTO=71 D_TBSH_TBJO_AUTO=8 D_TBSH_THEMA=Telefonat \\\n"
    "  D_TBSH_UNIT=90 D_TBSH_EXPENSE=ä D_TBSH_STATUS=8 D_TBSH_RATE=200 D_TBSH_AMOUNT=300 \\\n"
    "  D_TBSH_BILLABLE=1 D_TBSH_TBLC_AUTO=9 D_TBSH_COMMENT=\"Rückruf des Mandanten\"\n";

TEST(TimeBillReaders, ATimeBillIsReadIntoItsStructure) {
  BillingOffice office(kZeit);
  CKVI_Window mask(office.Db());
  CKVI_TestBill::_tTB_TBILL bill;
  // The pattern makes bytes that the reader does not write recognisable; the check of reserved40
  // at the end relies on it.
  std::memset(&bill, 0x55, sizeof bill);
  ASSERT_EQ(ZeitRechnungLesen(&mask, 7, &bill), 0);
  EXPECT_EQ(+bill.amAuto, 71);
  EXPECT_EQ(+bill.cmAuto, 70);
  EXPECT_EQ(+bill.billedAmount, 400);
  EXPECT_EQ(+bill.amount, 412.5);
  EXPECT_EQ(+bill.flatRateKind, 'O');
  EXPECT_EQ(+bill.type, 'E');
  EXPECT_EQ(+bill.flatValue, 300);
  EXPECT_EQ(Text(bill.description), "Beratung März");
  EXPECT_EQ(Text(bill.mark2007), "J");
  // The bytes between the members are not the reader's.
  EXPECT_EQ(bill.reserved40[0], 0x55);
}

TEST(TimeBillReaders, AnEntryIsReadIntoItsStructureAndAsItsWholeRecord) {
  BillingOffice office(kZeit);
  CKVI_Window mask(office.Db());
  CKVI_TimeBill::_tTB_TSHEET sheet{};
  ASSERT_EQ(ZeitEintragLesen(&mask, 11, &sheet), 0);
  EXPECT_EQ(+sheet.date, KVI_Datum().KVI_DateToJulian(3, 2, 2026));
  EXPECT_EQ(+sheet.owner, 3);
  EXPECT_EQ(+sheet.salesUser, 4);
  EXPECT_EQ(+sheet.category, 5);
  EXPECT_EQ(+sheet.cmAuto, 70);
  EXPECT_EQ(+sheet.toAuto, 6);
  EXPECT_EQ(+sheet.amAuto, 71);
  EXPECT_EQ(+sheet.tbjoAuto, 8);
  EXPECT_EQ(Text(sheet.subject), "Telefonat");
  // Times are held as minutes since midnight, so 09:15:42 becomes 555 and its seconds are dropped.
  EXPECT_EQ(+sheet.beginTime, 9 * 60 + 15);
  EXPECT_EQ(+sheet.endTime, 10 * 60 + 45);
  EXPECT_EQ(+sheet.unit, 90);
  EXPECT_EQ(+sheet.expense, static_cast<signed char>('\xE4'));  // 'ä', sign-extended
  EXPECT_EQ(+sheet.status, 8);
  EXPECT_EQ(+sheet.rate, 200);
  EXPECT_EQ(+sheet.amount, 300);
  EXPECT_EQ(+sheet.billable, 1);
  EXPECT_EQ(+sheet.tblcAuto, 9);
  EXPECT_EQ(Text(sheet.comment), "Rückruf des Mandanten");

  // One byte more than the image, so that a copy running past the end would overwrite the last
  // '#'.
  std::vector<char> image(kZeitEintragAbbildLaenge + 1, '#');
  ASSERT_EQ(ZeitEintragAbbildLesen(&mask, 11, image.data()), 0);
  std::string stored(4096, '\0'), key(16, '\0');
  // The length goes in as the size of the buffer and comes back as that of the record read, which
  // must match the constant. The entry is the only one stored, so the first record is the right
  // one.
  int length = static_cast<int>(stored.size());
  ASSERT_EQ(office.Db()->KVI_isamkavi(ISAM_GET_FIRST, "", "TBSHEET", stored.data(), &length,
                                      key.data(), 0),
            0);
  ASSERT_EQ(length, kZeitEintragAbbildLaenge);
  EXPECT_EQ(std::string(image.data(), kZeitEintragAbbildLaenge), stored.substr(0, length));
  EXPECT_EQ(image[kZeitEintragAbbildLaenge], '#');
}

// A record that is not there, or a reader without its table, leaves the caller's structure as
// it was; the two statuses differ.
TEST(TimeBillReaders, NotFoundOrWithoutRecordObjectTheOutputStaysUntouched) {
  struct Case {
    const char* name;
    bool mitTabellen;
    int32_t nummer;
    int status;
  };
  // Number 99 is neither a bill nor an entry, so one case serves all three readers. In the second
  // case the number does not matter, because no read takes place.
  const std::vector<Case> cases = {
      {"number not stored", true, 99, ISAM_KEY_NOT_FOUND},
      {"tables not in the dictionary", false, 7, kZeitSatzOhneObjekt},
  };
  for (const Case& c : cases) {
    // The second office knows only the table BUERO, so no record object can be made for TBTBILL or
    // TBSHEET.
    auto office = c.mitTabellen
                      ? std::make_unique<BillingOffice>(kZeit)
                      : std::make_unique<BillingOffice>("", std::vector<std::string>{"BUERO"},
                                                        "feecalc32/testing/records");
    CKVI_Window mask(office->Db());
    CKVI_TestBill::_tTB_TBILL bill;
    CKVI_TimeBill::_tTB_TSHEET sheet;
    std::vector<char> image(kZeitEintragAbbildLaenge, '#');
    std::memset(&bill, 0x55, sizeof bill);
    std::memset(&sheet, 0x55, sizeof sheet);
    EXPECT_EQ(ZeitRechnungLesen(&mask, c.nummer, &bill), c.status) << c.name;
    EXPECT_EQ(ZeitEintragLesen(&mask, c.nummer, &sheet), c.status) << c.name;
    EXPECT_EQ(ZeitEintragAbbildLesen(&mask, c.nummer, image.data()), c.status) << c.name;
    // The structures are compared as raw bytes, which includes those between the members; a
    // comparison member by member would miss a stray write there.
    const auto* b = reinterpret_cast<const unsigned char*>(&bill);
    const auto* s = reinterpret_cast<const unsigned char*>(&sheet);
    EXPECT_EQ(std::vector<unsigned char>(b, b + sizeof bill),
              std::vector<unsigned char>(sizeof bill, 0x55))
        << c.name;
    EXPECT_EQ(std::vector<unsigned char>(s, s + sizeof sheet),
              std::vector<unsigned char>(sizeof sheet, 0x55))
        << c.name;
    EXPECT_EQ(image, std::vector<char>(kZeitEintragAbbildLaenge, '#')) << c.name;
    // The readers report nothing themselves; the status is all the caller gets to decide on.
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
  }
}

}  // namespace
