/*
 * Looks up a party by number in MAND2 and joins its two name fields into one display name in the
 * caller's buffer.
 */
#include "officecore3/party_names.h"

#include <cstring>
#include <string>

#include "officecore3/database.h"
#include "officecore3/session.h"

namespace {

std::string Field(CKVI_ClassBase& party, const char* name) {
  char text[64] = {};
  party.GetStrField(text, name, sizeof text);
  std::string value = text;
  // For a text of blanks only, npos + 1 wraps to 0 and everything is erased.
  value.erase(value.find_last_not_of(' ') + 1);
  value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size()
                                                                   : value.find_first_not_of(' '));
  return value;
}

}  // namespace

extern "C" int GetM2FullName(CKVI_IsamKavi* database, char* buffer, int party, int, int form,
                             int size) {
  if (!buffer || size <= 0) return ISAM_DATA_BUFFER_TOO_SHORT;
  // Emptied before the search, so a failed lookup leaves an empty text.
  buffer[0] = '\0';
  CKVI_ClassBase record(kvi::DatabaseOr(database), "MAND2", "MAND2SA");
  int32_t key = party;
  const int status = record.DoRecord(&key, "I_M2NR", ISAM_GET_EQUAL);
  if (status != 0) return status;
  const std::string name = Field(record, "D_M2NAME");
  const std::string first = Field(record, "D_M2RUNAM");
  std::string full;
  // With "Meier" and "Eva", form 2 gives "Eva Meier", other forms "Meier, Eva"; a missing part
  // drops its separator too.
  if (form == 2)
    full = first.empty() ? name : name.empty() ? first : first + " " + name;
  else
    full = first.empty() ? name : name.empty() ? first : name + ", " + first;
  std::strncpy(buffer, full.c_str(), static_cast<std::size_t>(size) - 1);
  // strncpy writes no null when it cuts the name.
  buffer[size - 1] = '\0';
  return 0;
}
