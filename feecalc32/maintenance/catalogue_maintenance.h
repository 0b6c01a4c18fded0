// Maintenance of fee catalogues and office tables, called from maintenance and report masks:
// a catalogue record for a fee agreed under the DAV agreement, the conversion of the RVG
// catalogue's "N" codes, resetting the cost fields of all time-sheet entries, handing the lines
// of a report list to mask fields one call at a time, writing a report list into a report
// table, and creating indexes of bookkeeping tables.
#pragma once

#include <string>

#include "common/mask_function.h"
#include "feecalc32/exports.h"

namespace kvi {

// The workstation profile: the ini file "\KVIWS.INI" below the session root. Its key
// "MaxInsertPuffer" of section "[Datenbank]" limits the bytes of one extended insert; without
// the key the limit is 65000 bytes.
constexpr const char* kArbeitsplatzProfil = "\\KVIWS.INI";
constexpr long kStandardEinfuegePuffer = 65000;
long GroessterEinfuegePuffer();

// Records of one extended insert of `zeilen` report records of `satzLaenge` bytes with a buffer
// limit of `grenze` bytes: all lines when they fit (2 bytes of count, 2 of length and the record
// each), else (grenze - 2) / (satzLaenge + 6), at least 1, at most 65535 (the 16-bit count).
long SaetzeJeEinfuegen(long zeilen, long satzLaenge, long grenze);

}  // namespace kvi

// The exports of catalogue and table maintenance (exports.h) and their items:
// - KaViKorDAV_Gebuehr: 0 catalogue table, 1 record definition, 2 key number, 3 fee-code field,
//   4 currency field ("DM" or "EUR").
// - KaViKorKonv1: 0 the progress field. Copies every "N" code of the RVG catalogue under its
//   code without the "N".
// - KaViKorKonv: 0 the progress field. Resets the cost and working-time fields of every
//   time-sheet entry.
// - KaViKorMultiLi: 0 report list, 1 least number of lines, 2 invoice number, 3 number, 4 digit,
//   5 date, 6 "a line was taken", 7 "the previous call took a line", 8 "the end was signalled",
//   9 "the end is reached". Hands one line of the report list per call, from the first; a line
//   that can not be handed out is named and passed over.
// - KaViKorTList: 0 folder field, 1 report table, 2 record definition, 3 key number, 4 report
//   list, 5 0 create the table anew, else append.
// - KaViKorBuildIndex: 0 the status field. Index 5 of "HONO", then of "RENO".
// - KaViKorBuildIndexSTPFL: 0 the status field. Index 4 (I_STPFRNR) of "STPFL".
// - KaViKorBuildNewIndex: 0 the table ("STPFL", "TBTBILL", "HONO", "RENO"), 1 the status field.
