// The court look-up libraries of the suite (postcodes32, dunningdir32, dunningcourts32,
// courtsbyplace32) find the dunning court, the dunning-court data or the ordinary court of a
// postal code. The system loads them by file name for each look-up (winapi/library.h) and binds
// their functions by name. Here they answer from the service script: the queued answer's
// "result" is the text written into the caller's buffer ("Fehler ..." or the fields separated
// by ';': unused, postal code, court-kind digit, court name); every call is recorded in the
// user-interface journal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CKVI_IsamKavi;

namespace kvi {

// The size of the result buffer that the caller hands over: twice the record length of the court
// table (GERICHTE, record definition GERSA); 0 without a database or that table.
std::size_t CourtLookupBufferSize(CKVI_IsamKavi* database);

// Answers one call of `function`: the scripted result, or `fallback` when none is queued, is
// written into `buffer`, never more than CourtLookupBufferSize bytes (a result that fills them
// is written without its end). The call is recorded with `arguments` as the journal shows them.
void AnswerCourtLookup(const char* function, const std::vector<std::string>& arguments,
                       CKVI_IsamKavi* database, char* buffer, const std::string& fallback);

}  // namespace kvi
