// Time billing in the office core: time bills and time-sheet entries through their structures,
// the evaluated entries of a bill, and the user and file look-ups of time billing.
#include "officecore3/timebill.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "isamdb/engine.h"
#include "officecore3/database.h"
#include "officecore3/keys.h"
#include "officecore3/session.h"
#include "officecore3/texts.h"

namespace {

constexpr const char* kEntryTable = "TBSHEET";
constexpr const char* kEntryRecord = "TBSHEETSA";
constexpr const char* kEntryIndex = "I_TBSH_AUTO";
// Entries of one bill share a key in this index, which is what lets GLB_GetAllTBBewerten find the
// first one and step on to the rest. Single entries are fetched through kEntryIndex by their own
// number instead.
constexpr const char* kEntryBillIndex = "I_TBSH_TBTB_AUTO";
constexpr const char* kBillTable = "TBTBILL";
constexpr const char* kBillRecord = "TBTBILLSA";
constexpr const char* kBillIndex = "I_TBTB_AUTO";

// How a member of a structure holds its field.
enum class Form {
  Day,     // 16-bit day number of a database date
  Minute,  // 16-bit minutes since midnight of a database time
  Long,    // 32-bit integer
  Double,
  Mark,  // first character of a text, sign-extended to 32 bits
  Text,  // NUL-terminated text of at most `size` - 1 characters
};

// Ties one database field to a place in a packed structure. The form decides how many bytes are
// moved at the offset, so it has to match the width of the declared member: Day and Minute 2, Long
// and Mark 4, Double 8.
struct Member {
  const char* field;
  std::size_t offset;
  Form form;
  int size = 0;  // Text only
};

// Offset and size come from the structure itself, so they follow a change of layout. The form is
// given by hand and the compiler does not compare it with the member's type: a double listed as
// Long would compile and move half of its bytes.
#define KVI_MEMBER(Struct, member, field, form)                         \
  Member {                                                              \
    field, offsetof(Struct, member), Form::form, sizeof(Struct::member) \
  }

using Sheet = CKVI_TimeBill::_tTB_TSHEET;
using Bill = CKVI_TestBill::_tTB_TBILL;

// A field missing from this table is left alone by TSH_SaveJob: the bill number and the billed
// percentage and amount of an entry survive a save of its sheet. The work state is missing too,
// because it is set there separately.
const Member kSheetMembers[] = {
    KVI_MEMBER(Sheet, date, "D_TBSH_DATE", Day),
    KVI_MEMBER(Sheet, owner, "D_TBSH_OWNER_USER", Long),
    KVI_MEMBER(Sheet, salesUser, "D_TBSH_UMSATZ_USER", Long),
    KVI_MEMBER(Sheet, category, "D_TBSH_CATEGORY", Long),
    KVI_MEMBER(Sheet, cmAuto, "D_TBSH_CM_AUTO", Long),
    KVI_MEMBER(Sheet, toAuto, "D_TBSH_TO_AUTO", Long),
    KVI_MEMBER(Sheet, amAuto, "D_TBSH_AM_AUTO", Long),
    KVI_MEMBER(Sheet, tbjoAuto, "D_TBSH_TBJO_AUTO", Long),
    KVI_MEMBER(Sheet, subject, "D_TBSH_THEMA", Text),
    KVI_MEMBER(Sheet, beginTime, "D_TBSH_BTIME", Minute),
    KVI_MEMBER(Sheet, endTime, "D_TBSH_ETIME", Minute),
    KVI_MEMBER(Sheet, unit, "D_TBSH_UNIT", Double),
    KVI_MEMBER(Sheet, expense, "D_TBSH_EXPENSE", Mark),
    KVI_MEMBER(Sheet, status, "D_TBSH_STATUS", Long),
    KVI_MEMBER(Sheet, rate, "D_TBSH_RATE", Double),
    KVI_MEMBER(Sheet, amount, "D_TBSH_AMOUNT", Double),
    KVI_MEMBER(Sheet, billable, "D_TBSH_BILLABLE", Long),
    KVI_MEMBER(Sheet, tblcAuto, "D_TBSH_TBLC_AUTO", Long),
    KVI_MEMBER(Sheet, comment, "D_TBSH_COMMENT", Text),
};

// The bill's own number is not listed, so storing a structure does not alter the key under which
// the record was found. The two bytes of reserved40 are not moved either.
const Member kBillMembers[] = {
    KVI_MEMBER(Bill, amAuto, "D_TBTB_AM_AUTO", Long),
    KVI_MEMBER(Bill, cmAuto, "D_TBTB_CM_AUTO", Long),
    KVI_MEMBER(Bill, billedAmount, "D_TBTB_AB_AMOUNT", Double),
    KVI_MEMBER(Bill, amount, "D_TBTB_AMOUNT", Double),
    KVI_MEMBER(Bill, flatRateKind, "D_TBTB_PAUSCH", Mark),
    KVI_MEMBER(Bill, type, "D_TBTB_TYP", Mark),
    KVI_MEMBER(Bill, flatValue, "D_TBTB_PAUSCHWERT", Double),
    KVI_MEMBER(Bill, description, "D_TBTB_DESC", Text),
    KVI_MEMBER(Bill, mark2007, "D_TBTB_AB_2007", Text),
};

#undef KVI_MEMBER

// The member as the record object's current record gives it, into `image`.
void ReadMember(CKVI_ClassBase& record, const Member& m, unsigned char* image) {
  // The structures are packed, so a member may stand at an odd address, such as the double at
  // offset 185 of the sheet. Bytes are therefore copied with memcpy rather than through a typed
  // pointer.
  unsigned char* at = image + m.offset;
  switch (m.form) {
    case Form::Day:
    case Form::Minute: {
      unsigned short value = 0;
      record.GetUShortField(&value, m.field);
      std::memcpy(at, &value, sizeof value);
      break;
    }
    case Form::Long: {
      long value = 0;
      record.GetLongField(&value, m.field);
      // A long may have 64 bits depending on the platform, while the member has 32; copying the
      // long directly could run over the member behind it.
      int32_t v = static_cast<int32_t>(value);
      std::memcpy(at, &v, sizeof v);
      break;
    }
    case Form::Double: {
      double value = 0;
      record.GetDoubleField(&value, m.field);
      std::memcpy(at, &value, sizeof value);
      break;
    }
    case Form::Mark: {
      char text[2] = {};
      record.GetStrField(text, m.field, sizeof text);
      // Going through signed char makes the result independent of whether plain char is signed:
      // the byte 0xE4 gives -28, 'P' gives 80. An empty text gives 0.
      int32_t v = static_cast<signed char>(text[0]);
      std::memcpy(at, &v, sizeof v);
      break;
    }
    case Form::Text:
      // WriteChanged compares a text over its full size, not up to the terminator, so leftover
      // bytes behind a shorter text would make equal texts look different.
      std::memset(at, 0, static_cast<std::size_t>(m.size));
      record.GetStrField(reinterpret_cast<char*>(at), m.field, m.size);
      break;
  }
}

// The reverse of ReadMember, but not free of loss: a time is set from whole minutes, so its
// seconds become zero. WriteChanged therefore calls it just for members that differ from the
// stored record.
void WriteMember(CKVI_ClassBase& record, const Member& m, const unsigned char* image) {
  const unsigned char* at = image + m.offset;
  switch (m.form) {
    case Form::Day:
    case Form::Minute: {
      unsigned short value = 0;
      std::memcpy(&value, at, sizeof value);
      record.SetUShortField(value, m.field);
      break;
    }
    case Form::Long: {
      int32_t value = 0;
      std::memcpy(&value, at, sizeof value);
      record.SetLongField(value, m.field);
      break;
    }
    case Form::Double: {
      double value = 0;
      std::memcpy(&value, at, sizeof value);
      record.SetDoubleField(value, m.field);
      break;
    }
    case Form::Mark: {
      int32_t value = 0;
      std::memcpy(&value, at, sizeof value);
      // The cast keeps the low byte and so undoes the sign extension: -28 becomes the byte 0xE4
      // again. A value of 0 gives an empty text.
      char text[2] = {static_cast<char>(value), '\0'};
      record.SetStrField(text, m.field);
      break;
    }
    case Form::Text: {
      // A caller may have filled the member to its last byte without a terminator. strnlen stops
      // at the member's end, and the string then supplies the NUL that SetStrField gets.
      std::string text(
          reinterpret_cast<const char*>(at),
          strnlen(reinterpret_cast<const char*>(at), static_cast<std::size_t>(m.size)));
      record.SetStrField(text.c_str(), m.field);
      break;
    }
  }
}

// Number of bytes WriteChanged compares for a member. It must agree with what ReadMember copies; a
// larger number would bring the neighbouring member into the comparison.
std::size_t MemberSize(const Member& m) {
  switch (m.form) {
    case Form::Day:
    case Form::Minute:
      return 2;
    case Form::Long:
    case Form::Mark:
      return 4;
    case Form::Double:
      return 8;
    case Form::Text:
      return static_cast<std::size_t>(m.size);
  }
  return 0;
}

// Reads every member of the structure from the record object's current record.
template <std::size_t N, class Struct>
void ReadMembers(CKVI_ClassBase& record, const Member (&members)[N], Struct& out) {
  for (const Member& m : members) ReadMember(record, m, reinterpret_cast<unsigned char*>(&out));
}

// Puts the structure into the record object's current record: a member that still reads as the
// stored field reads leaves the field as it is, so that what the structure can not hold (the
// seconds of a time, trailing characters) is not lost.
template <std::size_t N, class Struct>
void WriteChanged(CKVI_ClassBase& record, const Member (&members)[N], const Struct& given) {
  // The record object must already stand on the record to be changed. Example: a stored 09:15:42
  // reads as 555 minutes; if the caller also gives 555, the field is skipped and keeps its 42
  // seconds, while 556 would store 09:16:00.
  Struct stored{};
  ReadMembers(record, members, stored);
  const auto* storedImage = reinterpret_cast<const unsigned char*>(&stored);
  const auto* givenImage = reinterpret_cast<const unsigned char*>(&given);
  for (const Member& m : members) {
    // The comparison is by bytes, also for doubles, so any difference in the bits counts as a
    // change and no tolerance applies.
    if (std::memcmp(storedImage + m.offset, givenImage + m.offset, MemberSize(m)) != 0)
      WriteMember(record, m, givenImage);
  }
}

// A heap text of exactly `length` characters: `text` cut or blank-filled.
char* HeapText(const std::string& text, std::size_t length) {
  // The text comes from malloc because callers of GetUserForSalesStatistic release it with free.
  // The extra byte holds the terminator; a failed allocation is handed on as a null pointer.
  char* out = static_cast<char*>(std::malloc(length + 1));
  if (!out) return nullptr;
  // Blanks go in first and the text over them, so a short text keeps blanks behind it: "K100" at
  // length 5 becomes "K100 ". A longer text is cut by the min.
  std::memset(out, ' ', length);
  std::memcpy(out, text.data(), std::min(length, text.size()));
  out[length] = '\0';
  return out;
}

}  // namespace

namespace kvi {

void TimeBillFromRecord(CKVI_ClassBase& record, CKVI_TestBill::_tTB_TBILL& bill) {
  ReadMembers(record, kBillMembers, bill);
}

void TimeSheetFromRecord(CKVI_ClassBase& record, CKVI_TimeBill::_tTB_TSHEET& sheet) {
  ReadMembers(record, kSheetMembers, sheet);
}

}  // namespace kvi

// Works from the recorded amount, which stays unchanged, so repeated calls do not build on each
// other: 200.00 at 90 per cent gives 180.00, and at 75 afterwards 150.00. The percentage is kept
// unrounded.
void TBSheetElement::Bewerten(double percentage) {
  percent = percentage;
  adjustedAmount = TBRunden(amount * percentage / 100.0);
}

CKVI_TimeBill::CKVI_TimeBill(CKVI_IsamKavi* database, void*)
    : database_(kvi::DatabaseOr(database)) {}

int CKVI_TimeBill::GLB_GetAllTBBewerten(int, int, int32_t timeBill,
                                        TArrayAsVector<TBSheetElement>* elements) {
  if (!elements) return ISAM_INVALID_OPERATION;
  // Emptied before the table is opened, so a failed open leaves an empty array and not the entries
  // of an earlier bill. If a later read fails, the entries read until then remain in it.
  elements->Flush();
  CKVI_ClassBase record(database_, kEntryTable, kEntryRecord, "");
  if (!record.Record()) return ISAM_FILE_NOT_OPEN;
  std::vector<unsigned char> key = kvi::NumberKey(timeBill);
  int status = record.DoRecord(key.data(), kEntryBillIndex, ISAM_GET_EQUAL);
  while (status == ISAM_OK) {
    long bill = 0;
    record.GetLongField(&bill, "D_TBSH_TBTB_AUTO");
    // ISAM_GET_NEXT follows the index past the last entry of this bill into those of the next one,
    // so the bill number is checked on each record. Leaving here keeps the status at ISAM_OK.
    if (bill != timeBill) break;
    // The element's members are packed: fields are read into locals first.
    auto value = [&record](const char* field) {
      double v = 0;
      record.GetDoubleField(&v, field);
      return v;
    };
    // Zeroed because the record fills six members; exclusion and the reserved bytes stay 0, so the
    // entry counts in the base sum of an evaluation.
    TBSheetElement element{};
    long number = 0;
    record.GetLongField(&number, "D_TBSH_AUTO");
    element.entryNumber = static_cast<int32_t>(number);
    element.minutes = value("D_TBSH_UNIT");
    element.hourlyRate = value("D_TBSH_RATE");
    element.amount = value("D_TBSH_AMOUNT");
    element.percent = value("D_TBSH_AB_PERCENT");
    element.adjustedAmount = value("D_TBSH_AB_AMOUNT");
    elements->Add(element);
    status = record.DoRecord(key.data(), kEntryBillIndex, ISAM_GET_NEXT);
  }
  // Key not found means a bill without entries, end of file that its entries were the last in the
  // index. Both are normal ends of the walk; other statuses go to the caller.
  return status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE ? ISAM_OK : status;
}

int CKVI_TimeBill::TSH_SaveJob(int32_t entry, const _tTB_TSHEET* sheet, int workState) {
  if (!sheet) return ISAM_INVALID_OPERATION;
  CKVI_ClassBase record(database_, kEntryTable, kEntryRecord, "");
  if (!record.Record()) return ISAM_FILE_NOT_OPEN;
  std::vector<unsigned char> key = kvi::NumberKey(entry);
  // The entry is read before anything is set, since WriteChanged needs the stored values to
  // compare with and fields outside the structure must carry over into the update.
  int status = record.DoRecord(key.data(), kEntryIndex, ISAM_GET_EQUAL);
  if (status != ISAM_OK) return status;
  // Every listed member counts as given: one the caller left zero without reading it first
  // overwrites the stored value with zero or an empty text.
  WriteChanged(record, kSheetMembers, *sheet);
  record.SetLongField(workState, "D_TBSH_WORKSTATE");
  return record.DoRecord(key.data(), kEntryIndex, ISAM_UPDATE);
}

CKVI_TestBill::CKVI_TestBill(CKVI_IsamKavi* database, void*)
    : database_(kvi::DatabaseOr(database)) {}

int CKVI_TestBill::Update(int32_t timeBill, const _tTB_TBILL* bill,
                          const TArrayAsVector<TBSheetElement>* elements, bool withElements) {
  if (!bill) return ISAM_INVALID_OPERATION;
  if (!database_ || !database_->IsOpen()) return ISAM_FILE_NOT_OPEN;
  // Bill and entries are written inside one step of the engine. A status other than ISAM_OK
  // returned from the lambda undoes the step, so each failure has to leave through a return and
  // must not be swallowed.
  return database_->Engine().Atomically([&]() -> int {
    CKVI_ClassBase record(database_, kBillTable, kBillRecord, "");
    std::vector<unsigned char> key = kvi::NumberKey(timeBill);
    int status = record.DoRecord(key.data(), kBillIndex, ISAM_GET_EQUAL);
    if (status != ISAM_OK) return status;
    WriteChanged(record, kBillMembers, *bill);
    status = record.DoRecord(key.data(), kBillIndex, ISAM_UPDATE);
    // Without elements the step ends here with the bill stored. A failed update of the bill takes
    // the same way out, before an entry is touched.
    if (status != ISAM_OK || !withElements || !elements) return status;

    CKVI_ClassBase entry(database_, kEntryTable, kEntryRecord, "");
    for (int i = elements->LowerBound(); i <= elements->UpperBound(); ++i) {
      const TBSheetElement& e = (*elements)[i];
      std::vector<unsigned char> entryKey = kvi::NumberKey(e.entryNumber);
      status = entry.DoRecord(entryKey.data(), kEntryIndex, ISAM_GET_EQUAL);
      if (status != ISAM_OK) return status;
      entry.SetDoubleField(e.minutes, "D_TBSH_UNIT");
      entry.SetDoubleField(e.hourlyRate, "D_TBSH_RATE");
      entry.SetDoubleField(e.amount, "D_TBSH_AMOUNT");
      entry.SetDoubleField(e.percent, "D_TBSH_AB_PERCENT");
      entry.SetDoubleField(e.adjustedAmount, "D_TBSH_AB_AMOUNT");
      // Share of the recorded amount that is billed, rounded to two decimals: 150 of 200 gives
      // 0.75, 22.22 of 33.33 gives 0.67. A recorded amount of zero stores 0 instead of dividing by
      // it.
      entry.SetDoubleField(e.amount != 0 ? TBRunden(e.adjustedAmount / e.amount) : 0.0,
                           "D_TBSH_AB_UNIT");
      status = entry.DoRecord(entryKey.data(), kEntryIndex, ISAM_UPDATE);
      if (status != ISAM_OK) return status;
    }
    return ISAM_OK;
  });
}

extern "C" {

double TBRunden(double amount) {
  return kvi::RoundCents(amount);
}

int GetUserForSalesStatistic(CKVI_IsamKavi* database, int user, char** costCentre,
                             char** lawyerCode, int) {
  std::string centre;
  std::string code;
  CKVI_ClassBase record(kvi::DatabaseOr(database), "USER", "USERSA", "");
  std::vector<unsigned char> key = kvi::NumberKey(user);
  // A missing table or user is not reported: both texts stay empty and HeapText turns them into
  // blanks, while the function still returns the number it was given.
  if (record.Record() && record.DoRecord(key.data(), "I_US_AUTO", ISAM_GET_EQUAL) == ISAM_OK) {
    char text[16] = {};
    record.GetStrField(text, "D_US_KOSTST", sizeof text);
    centre = text;
    record.GetStrField(text, "D_US_RAEKZ", sizeof text);
    code = text;
  }
  if (costCentre) *costCentre = HeapText(centre, 5);
  if (lawyerCode) *lawyerCode = HeapText(code, 3);
  return user;
}

int AkteIstUnterakte(CKVI_IsamKavi* database, int file, int, int, int, int) {
  CKVI_ClassBase record(kvi::DatabaseOr(database), "STAMM", "STAMMSA", "");
  std::vector<unsigned char> key = kvi::NumberKey(file);
  if (!record.Record() || record.DoRecord(key.data(), "I_LFDNR", ISAM_GET_EQUAL) != ISAM_OK)
    return 0;
  // Starts at 0, so a file whose record names no main file gives the same answer as a file that is
  // not found; callers can't tell the two apart.
  long mainFile = 0;
  record.GetLongField(&mainFile, "D_STA_HAUPTAKTE");
  return static_cast<int>(mainFile);
}

}  // extern "C"
