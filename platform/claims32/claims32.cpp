/*
 * Collects the invoice numbers that MAND3 holds for one account and appends them to the caller's
 * text. A scripted status or an unusable buffer skips the reading, but the call is still recorded
 * with its status.
 */
#include "claims32/claims32.h"

#include <cstring>
#include <vector>

#include "officecore3/database.h"
#include "officecore3/session.h"
#include "winapi/services.h"

CKVI_FORD::CKVI_FORD(CKVI_Window*, CKVI_IsamKavi* database, int32_t account)
    : database_(kvi::DatabaseOr(database)), account_(account) {}

int CKVI_FORD::Forderungen_Schreiben(char* text, int size) {
  int status = kvi::ScriptedStatus("CKVI_FORD::Forderungen_Schreiben");
  std::vector<std::string> numbers;
  if (status == 0 && (!text || size <= 0)) status = ISAM_DATA_BUFFER_TOO_SHORT;
  if (status == 0) {
    CKVI_ClassBase entry(database_, "MAND3", "MAND3SA");
    char key[8] = {};
    std::memcpy(key, &account_, sizeof account_);
    for (int read = entry.DoRecord(key, "I_KTONR", ISAM_GET_GREATER_OR_EQUAL); read == 0;
         read = entry.DoRecord(key, "I_KTONR", ISAM_GET_NEXT)) {
      long account = 0;
      entry.GetLongField(&account, "D_KTONR");
      // The greater-or-equal search can land on a higher account, so this test ends the walk there
      // as well as after the account's last entry.
      if (account != account_) break;
      char number[11] = {};
      entry.GetStrField(number, "D_BRECHNR");
      std::string invoice = number;
      // For a number of blanks alone, npos + 1 wraps to 0 and the whole string is erased.
      invoice.erase(invoice.find_last_not_of(' ') + 1);
      bool known = invoice.empty();
      for (const std::string& n : numbers) known = known || n == invoice;
      if (!known) numbers.push_back(invoice);
    }
    std::string all = text;
    // The strict bound keeps a byte for the NUL. With size 10 and an empty text, "12345" and "9"
    // fit, but "678" between them would need all 10 and is skipped.
    for (const std::string& n : numbers)
      if (all.size() + n.size() + 1 < static_cast<std::size_t>(size)) all += n + ",";
    std::memcpy(text, all.c_str(), all.size() + 1);
  }
  kvi::RecordServiceCall("CKVI_FORD::Forderungen_Schreiben", {std::to_string(account_)},
                         std::to_string(status));
  return status;
}
