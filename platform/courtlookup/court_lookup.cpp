/*
 * Writes a scripted look-up result into the caller's buffer, limited to a size derived from the
 * court table's record length, and records the call.
 */
#include "courtlookup/court_lookup.h"

#include <algorithm>
#include <cstring>

#include "officecore3/database.h"
#include "winapi/services.h"

namespace kvi {

std::size_t CourtLookupBufferSize(CKVI_IsamKavi* database) {
  if (!database) return 0;
  const int length = database->KVI_GetRecordLng("GERICHTE", "GERSA");
  return length > 0 ? 2 * static_cast<std::size_t>(length) : 0;
}

void AnswerCourtLookup(const char* function, const std::vector<std::string>& arguments,
                       CKVI_IsamKavi* database, char* buffer, const std::string& fallback) {
  const std::string result =
      AnswerText(ServiceScript::Instance().Next(function), "result", fallback);
  // A null buffer or an unknown table gives size 0, and nothing is copied.
  const std::size_t size = buffer ? CourtLookupBufferSize(database) : 0;
  const std::size_t written = std::min(result.size() + 1, size);
  if (written > 0) std::memcpy(buffer, result.c_str(), written);
  // The journal gets the whole result, even where the buffer took less of it.
  RecordServiceCall(function, arguments, Quoted(result.c_str()));
}

}  // namespace kvi
