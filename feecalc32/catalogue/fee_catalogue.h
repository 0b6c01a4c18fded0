// Reads of the fee catalogues shared by the cost-sheet engine and the fee masks: collective
// codes, the pair lists of the BRAGO catalogue, the value and fee limits of a fee code, the
// highest increase rate of several clients, and the display texts of a frame fee and of an
// hourly fee.
//
// Catalogues (office database, get equal on key number 1):
//   GEBUE    BRAGO: fee entries "N" + code (GEBUE_N), collective codes "S" + code (GEBUE_S),
//            pair lists "VVORBES", "WWEITER", "XWEITER" (GEBUE_V, GEBUE_W, GEBUE_X)
//   STBGEB   StBGebV: fee entries "N" + code (STBGEBSA), collective codes (STBGEB_S_SA)
//   GEBRVG .. GEBRVG5    RVG fee numbers of the five catalogue versions
//   SGEBRVG .. SGEBRVG5  RVG collective numbers
//   KOPARA2  cost parameters (highest increase rate of several clients)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sheetcore/sheet_line/cost_sheet_line.h"

// The value and fee limits of a fee code; 0 where the catalogue gives none.
struct GebuehrGrenzen {
  double minGebuehr = 0;
  double maxGebuehr = 0;
  double minWert = 0;
  double maxWert = 0;
};

// The limits of a fee entry of `GEBUE` or `STBGEB` as they lie in its record: the value limits
// and the fee limits of the columns of fee kind `kind` (A; N or P; J or Q; E or R; another kind
// gives no fee limits). Every reader of these limits takes them from here. False for another
// table (the RVG catalogues name their limits by field).
bool GebuehrGrenzenAusSatz(std::string_view record, const char* table, kvi::GebuehrArt kind,
                           GebuehrGrenzen& grenzen);

// Adds the component codes of the collective codes of the first `count` items of `source` to
// `target`. Returns 0, -1000 after message 14237 when a collective record is missing (items
// added before stay), 1000 after message 14232 when no buffer can be had.
int SammelGebuehrAufloesen(CKVI_Window* mask, const TListBox* source, int count, TListBox* target,
                           const char* table, const char* recordDefinition);

// Appends to `pairs` the 5-character partner of every occurrence of `code` in the pair lists of
// `table` (GEBUE). Returns 0; -1 after message 14237 when a pair record is missing (or 14232
// when the buffer of the long list can not be had); -1000 after message 14232 when the first
// buffer can not be had.
int GebuehrPaarSuchen(CKVI_Window* mask, const char* code, std::string& pairs, const char* table);

// Reads the limits of `code` from `table` (GEBUE, STBGEB, GEBRVG .. GEBRVG5) with the record
// definition `recordDefinition`. Returns 0; -1 after message 14237 when the record is missing
// (the results stay untouched); 1000 after message 14232 when no buffer can be had.
int GebuehrGrenzenLesen(CKVI_Window* mask, const char* table, const char* recordDefinition,
                        const char* code, kvi::GebuehrArt kind, double* minFee, double* maxFee,
                        double* minValue, double* maxValue);

// Reads the cost-parameter record; unless `onlyTest`, the highest increase rate of several
// clients under RVG goes into `*result`. Returns the read status (0 found), or 1000 after
// message 14232.
int MaxErhoehungLesen(CKVI_Window* mask, int onlyTest, double* result);

// The texts of a frame fee from its frame block (four 10-character texts at 50, 60, 70, 80: the
// lowest rate, its denominator, the highest rate, its denominator): the two rates ("5/10"), the
// two fees and the two display lines "Gebührenrahmen: ..." and "Gegenstandswert: ...". Always 0.
int GebuehrenRahmenTextBilden(std::string_view record, std::string& lowRateText,
                              std::string& highRateText, double value, const char* region,
                              double percent, std::string& lowFeeText, std::string& highFeeText,
                              char tableLetter, std::string& frameText, std::string& valueText,
                              const char* currency, const char* kindText);

// The fields of the fee data that the texts of a frame fee take from a mask (the mask that
// opened the calling mask, unless `ebene` names another level): the fee-table code (3
// characters), the region (4), the region percentage (amount) and the currency (3).
struct RahmenFelder {
  int code;
  int region;
  int prozent;
  int waehrung;
  int ebene = -1;
};

// The two texts of a frame fee (GebuehrenRahmenTextBilden) of `record`, `value` and the table
// letter, with the fee data of the fields `felder`, written into the text
// fields `frameField` and `valueField` of the calling mask, each cut to `length` characters.
void RahmenTexteSchreiben(CKVI_Window* mask, std::string_view record, double value,
                          char tableLetter, const RahmenFelder& felder, int frameField,
                          int valueField, std::size_t length);

// The two frame fees of `value` at rates[i] / denominators[i] as texts with a decimal comma,
// with the share of the region and the lowest fee (20,00 DM; 10,00 EUR; 10,23 EUR for a fee of
// a DM table in an EUR office). Returns 0.
int RahmenGebuehrenBerechnen(double value, const double rates[2], const int denominators[2],
                             const char* region, double percent, std::string& lowFeeText,
                             std::string& highFeeText, char tableLetter, const char* currency,
                             const char* kindText);

// Joins the display lines of a frame fee. Returns 0.
int RahmenTexteZusammensetzen(const std::string& lowRateText, const std::string& highRateText,
                              const std::string& lowFeeText, const std::string& highFeeText,
                              std::string& frameText, double value, char tableLetter,
                              std::string& valueText, const char* currency);

// "(2,5 Stunden à 150,00 EUR)". Returns 0.
int StundenTextBilden(std::string& text, double hours, double rate, const char* currency);
