// The signed-on user's report folder and the month texts and month ends of the report masks.
//
// Every user has a report folder of their own: the parent folder of the users' report folders
// (KVI_GetPath kind 4, one per installation) and the user's short name. The report-data tables
// that the report writer prints from (the file report, the claims statement) lie there, so that
// two clerks never fill or empty each other's tables.
#pragma once

#include <optional>
#include <string>

namespace kvi::zv {

// The user's report folder as a Windows path, without a closing separator.
std::string BenutzerOrdner();
// The same with a closing separator.
std::string BenutzerOrdnerMitTrenner();
// Makes a folder below the root with every folder above it; true when it exists afterwards.
bool OrdnerAnlegen(const std::string& ordner);

// The month text of a date: two digits of the month and the last two digits of the year
// ("0105" for January 2005); with `folgemonat` the month after the date's (December turns into
// January of the next year). None for "no date".
std::optional<std::string> Monatstext(unsigned short tag, bool folgemonat = false);
// The last day of month `monat` in the year of `tag`; none for "no date" or a month outside 1
// to 12.
std::optional<unsigned short> Monatsletzter(unsigned short tag, int monat);

}  // namespace kvi::zv
