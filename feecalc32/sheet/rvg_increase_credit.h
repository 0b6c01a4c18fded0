// The rows that an RVG fee brings into a cost sheet besides its own row: the increase for
// several clients (Nr. 1008 VV, § 7 RVG), and a fee credited against the new one (the
// "Anrechnung", e.g. Vorbem. 3 Abs. 4 VV) as a subtracted position with its description rows,
// its "(Wert: ...)" row and an increase row of its own. Also the catalogue reads these rest on:
// the list of fee codes kept per RVG fee number (AGEBRVG .. AGEBRVG5), the code credited against
// a fee and the three description texts of a fee (GEBRVG .. GEBRVG5). The catalogue version is
// the digit '1' to '5'; the field names of versions 2 to 5 end in that digit.
#pragma once

#include <string>

#include "feecalc32/fees/fee_position.h"
#include "maskfield32/maskfield32.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// Builds the RVG increase row of `position` and inserts it at list index `insertAt` -
// `indexOffset` with the row number `rowNumber` + 1; `line` (151 bytes, may be null) receives
// the row. The amount is `Erhoehung`, at most `limit` when that is above 0 (the row then cites
// "§§ 7, 15 III RVG"); with `increaseCode` "2" the rate is held at the highest increase rate of
// the cost parameters less `Satz`. After a subtracted row ('s' code at `insertAt` - 1) the row
// is an "sERHO" row with the negated amount. '1' at column 99 marks the RVG form, '1' at 100
// (`secondSum`) the second fee sum. Returns 1, or -1000 after message 14232.
int ErhoehungsZeileRVGBilden(CKVI_Window* mask, TListBox* list, int insertAt, int rowNumber,
                             int indexOffset, char* line, GebuehrArt kind,
                             GebuehrPosition* position, double limit, const char* increaseCode,
                             int secondSum);

// The plain increase row: `Erhoehung` = `ErhoehungFaktor` × `Gebuehr` × (clients - 1), rounded
// to cents, at most twice `Gebuehr` (Nr. 1008 VV Anm. 3). Returns 1, or -1000.
int ErhoehungsZeileEinfachBilden(CKVI_Window* mask, TListBox* list, int insertAt, int rowNumber,
                                 int indexOffset, char* line, GebuehrArt kind,
                                 GebuehrPosition* position);

// The list of fee codes kept for `feeCode` in catalogue version `version`:
// mode 0 appends its codes (6 characters each, up to the first blank one) to `text` and returns
// their number (0 without record); mode 1 stores `text` as the list (insert, update, or delete
// when `text` is empty) and returns the write status; mode 2 returns 1 when `code` is in the
// list, else 0. 0 when no record buffer can be had.
int RvgKuerzelListe(CKVI_Window* mask, const char* feeCode, int mode, std::string& text,
                    const char* code, char version);

// The fee of an earlier instance that may be credited against `feeCode`: walking from two rows
// above the instance header `kopf` back to the first row of the sheet, the first row marked as
// creditable ('1' at column 98) whose fee code (81-86) the code list of `feeCode` holds in the
// row's catalogue version (column 95). Its index, with the row in `zeile`; -1 when none.
int AnrechenbareZeileSuchen(CKVI_Window* mask, const TListBox& list, int kopf, const char* feeCode,
                            KostenBlattZeile& zeile);

// Inserts the fee credited against `feeCode` before list index `insertAt` - `indexOffset`: with
// `fromCatalogue` the code credited against `catalogueCode` in the catalogue; otherwise the
// first row above the instance marked as a base ('1' at column 98) whose code the list of
// `feeCode` holds gives the credited code, its catalogue version (into `version`) and, when
// smaller, the value. Returns the number of rows inserted (0 when nothing is credited), or
// -1000 after message 14232 (no buffer) or 14237 (the credited code has no catalogue record).
int RvgAbzugZeilenEinfuegen(CKVI_Window* mask, TListBox* list, int insertAt, const char* feeCode,
                            int indexOffset, char* line, GebuehrPosition* position,
                            int fromCatalogue, char& version, double value,
                            const char* catalogueCode);

// The code credited against `catalogueCode` (D_GEBANRECH_RVG). Returns the read status (0 found),
// or 1000 after message 14232.
int RvgAnrechnungLesen(CKVI_Window* mask, const char* catalogueCode, std::string& creditCode,
                       char version);

// The three description texts of `feeCode`, without trailing blanks. Returns the read status;
// 0 without a copy when no buffer can be had.
int RvgBezeichnungLesen(CKVI_Window* mask, char version, const char* feeCode, std::string& text1,
                        std::string& text2, std::string& text3);

}  // namespace kvi
