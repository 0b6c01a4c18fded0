// Time billing in the office core: the structures through which the billing code sees a time
// bill (TBTBILL), a time-sheet entry (TBSHEET) and an evaluated entry of a bill, the reading and
// storing of them, the cent rounding of time billing, the users behind the sales statistics and
// the main file of a sub-file.
//
// The structures are byte images whose named members stand at fixed offsets; the bytes between
// them belong to the office core and are left zero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "owl/containers.h"

class CKVI_IsamKavi;

#pragma pack(push, 1)

// One evaluated time-sheet entry of a time bill.
struct TBSheetElement {
  int32_t reserved0;
  int32_t exclusion;  // 1 keeps the entry out of the base sum of an evaluation
  int32_t entryNumber;
  char reserved12[177];
  double minutes;  // duration
  double hourlyRate;
  char reserved205[5];
  double amount;          // recorded amount
  double percent;         // billed percentage of the recorded amount
  double adjustedAmount;  // billed amount
  char reserved234[3160];

  // Evaluates the entry at `percent` per cent: the billed amount is the recorded amount times
  // the percentage, rounded to the cent with TBRunden.
  void Bewerten(double percent);
};
static_assert(sizeof(TBSheetElement) == 3394);
static_assert(offsetof(TBSheetElement, exclusion) == 4 &&
              offsetof(TBSheetElement, entryNumber) == 8 &&
              offsetof(TBSheetElement, minutes) == 189 &&
              offsetof(TBSheetElement, hourlyRate) == 197 &&
              offsetof(TBSheetElement, amount) == 210 && offsetof(TBSheetElement, percent) == 218 &&
              offsetof(TBSheetElement, adjustedAmount) == 226);

class CKVI_TimeBill {
 public:
  // A time-sheet entry as the billing code reads it (dates as day numbers, times as minutes
  // since midnight, one-character marks as sign-extended 32-bit values).
  struct _tTB_TSHEET {
    uint16_t date;       // D_TBSH_DATE
    int32_t owner;       // D_TBSH_OWNER_USER
    int32_t salesUser;   // D_TBSH_UMSATZ_USER
    int32_t category;    // D_TBSH_CATEGORY
    int32_t cmAuto;      // D_TBSH_CM_AUTO
    int32_t toAuto;      // D_TBSH_TO_AUTO
    int32_t amAuto;      // D_TBSH_AM_AUTO
    int32_t tbjoAuto;    // D_TBSH_TBJO_AUTO
    char subject[151];   // D_TBSH_THEMA
    uint16_t beginTime;  // D_TBSH_BTIME
    uint16_t endTime;    // D_TBSH_ETIME
    double unit;         // D_TBSH_UNIT, minutes
    int32_t expense;     // D_TBSH_EXPENSE, first character
    int32_t status;      // D_TBSH_STATUS
    double rate;         // D_TBSH_RATE
    double amount;       // D_TBSH_AMOUNT
    int32_t billable;    // D_TBSH_BILLABLE
    int32_t tblcAuto;    // D_TBSH_TBLC_AUTO
    char comment[3451];  // D_TBSH_COMMENT
  };

  CKVI_TimeBill(CKVI_IsamKavi* database, void* owner);

  // Fills `elements` (emptied first) with the entries of time bill `timeBill` in the order of
  // their numbers. Returns 0 (also for a bill without entries), or the status of a failed read.
  int GLB_GetAllTBBewerten(int reserved1, int reserved2, int32_t timeBill,
                           TArrayAsVector<TBSheetElement>* elements);
  // Stores entry `entry` as `sheet` gives it, with work state `workState`. Members that the
  // caller left as it read them keep the stored value exactly (the seconds of a time, the last
  // character of a subject of full length). Returns the status (0 stored).
  int TSH_SaveJob(int32_t entry, const _tTB_TSHEET* sheet, int workState);

 private:
  CKVI_IsamKavi* database_;
};

class CKVI_TestBill {
 public:
  // A time bill as the billing code reads it.
  struct _tTB_TBILL {
    int32_t amAuto;        // D_TBTB_AM_AUTO
    int32_t cmAuto;        // D_TBTB_CM_AUTO
    double billedAmount;   // D_TBTB_AB_AMOUNT
    double amount;         // D_TBTB_AMOUNT, the net fee share
    int32_t flatRateKind;  // D_TBTB_PAUSCH, first character (Pauschalart)
    int32_t type;          // D_TBTB_TYP, first character
    double flatValue;      // D_TBTB_PAUSCHWERT
    char reserved40[2];
    char description[151];  // D_TBTB_DESC
    char mark2007[11];      // D_TBTB_AB_2007
  };

  CKVI_TestBill(CKVI_IsamKavi* database, void* owner);

  // Stores an evaluation in one step: the time bill as `bill` gives it and, when
  // `withElements`, each element's duration, rate, recorded amount, percentage and billed amount
  // into its entry (with the billed amount per recorded amount, rounded to the cent). Returns 0,
  // or the status that made the step fail; a failure leaves every record as it was.
  int Update(int32_t timeBill, const _tTB_TBILL* bill,
             const TArrayAsVector<TBSheetElement>* elements, bool withElements);

 private:
  CKVI_IsamKavi* database_;
};

#pragma pack(pop)

static_assert(offsetof(CKVI_TimeBill::_tTB_TSHEET, owner) == 2 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, tbjoAuto) == 26 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, subject) == 30 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, beginTime) == 181 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, endTime) == 183 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, unit) == 185 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, expense) == 193 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, status) == 197 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, rate) == 201 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, amount) == 209 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, billable) == 217 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, tblcAuto) == 221 &&
              offsetof(CKVI_TimeBill::_tTB_TSHEET, comment) == 225);
static_assert(offsetof(CKVI_TestBill::_tTB_TBILL, billedAmount) == 8 &&
              offsetof(CKVI_TestBill::_tTB_TBILL, amount) == 16 &&
              offsetof(CKVI_TestBill::_tTB_TBILL, flatRateKind) == 24 &&
              offsetof(CKVI_TestBill::_tTB_TBILL, type) == 28 &&
              offsetof(CKVI_TestBill::_tTB_TBILL, flatValue) == 32 &&
              offsetof(CKVI_TestBill::_tTB_TBILL, description) == 42 &&
              offsetof(CKVI_TestBill::_tTB_TBILL, mark2007) == 193);

class CKVI_ClassBase;

namespace kvi {
// The members of a time bill or time-sheet entry structure from the current record of a record
// object over TBTBILL or TBSHEET, each by its field name (the same moves through which the
// office core reads them); the bytes between the members are left as they are.
void TimeBillFromRecord(CKVI_ClassBase& record, CKVI_TestBill::_tTB_TBILL& bill);
void TimeSheetFromRecord(CKVI_ClassBase& record, CKVI_TimeBill::_tTB_TSHEET& sheet);
}  // namespace kvi

extern "C" {
// The cent rounding of time billing: the same rounding as the fee library's Runden (halves away
// from zero, after the value is cleaned to five decimals).
double TBRunden(double amount);

// The user under whom the sales statistics count the sales of `user` (the user's own number),
// with the user's cost centre (5 characters) and lawyer code (3 characters) from the users
// table as heap texts that the caller frees with free; blanks when the user has no record.
// Either text pointer may be null.
int GetUserForSalesStatistic(CKVI_IsamKavi* database, int user, char** costCentre,
                             char** lawyerCode, int reserved);

// The number of the main file of file `file`, or 0 when the file is no sub-file or not found.
int AkteIstUnterakte(CKVI_IsamKavi* database, int file, int reserved1, int reserved2, int reserved3,
                     int reserved4);
}
