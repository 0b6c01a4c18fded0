// The monthly sales statistics of time billing (TBSTASHE): one record per year, month ("00" the
// whole year) and user, with the amounts and units of the entries the user owns (groups UOWN,
// SOWN) and of those credited to the user as sales user (UKUM, SKUM), stage by stage.
//
// A movement takes a time-sheet entry out of one stage and into the next: the recorded time
// (TIMESH) into the billed time (TIMESHM), the proposed invoice (VOR) into the fee invoice (HON),
// or the recorded time into the billed fees (BRA, UpdateStatisticsBRAGO). One call moves one
// side of one user's record, chosen by its sign: "-" the source stage of the own groups, "+" the
// target stage of the own groups, "-KUM" and "+KUM" the same of the credited groups only; "-"
// and "+" move the credited groups too when owner and sales user are the same user. Kind 1 posts
// the movement (source decreased, target increased), kind 2 reverses it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/mask_function.h"
#include "common/table_names.h"

namespace kvi {

// The stages that a movement leaves and enters.
enum class StatistikStufen {
  Honorar,     // VOR to HON: HonorarStatistikBuchen
  Zeit,        // TIMESH to TIMESHM: ZeitStatistikBuchen
  Abrechnung,  // TIMESH to BRA: UpdateStatisticsBRAGO
};

// The four measures of a time-sheet entry that a movement moves.
struct StatistikBetraege {
  double betrag = 0;       // A: recorded amount (D_TBSH_AMOUNT)
  double abBetrag = 0;     // B: adjusted amount (D_TBSH_AB_AMOUNT)
  double einheiten = 0;    // C: recorded units, minutes (D_TBSH_UNIT)
  double abEinheiten = 0;  // D: adjusted units as the entry carries them (D_TBSH_AB_UNIT)
};

// What became of one movement call; each outcome but the first has been reported.
enum class StatistikErgebnis {
  Gebucht,           // the record was updated or created
  Abgelehnt,         // no record to take from or to reverse (14237 naming the table)
  NichtGeschrieben,  // the update or insert failed (21004 naming the table); record unchanged
};

// Kinds of a movement.
constexpr int kStatistikBuchen = 1;
constexpr int kStatistikStornieren = 2;

// The statistics table that ZeitStatistikBuchen uses itself, and its key over year, month, user.
constexpr const char* kStatistikTabelle = kvi::tabelle::kTBSTASHE;
constexpr const char* kStatistikSatzart = kvi::tabelle::kTBSTASHESA;
constexpr int kStatistikSchluessel = 3;

// One movement call on the record of `user` in `month` ("01" to "12", "00" the year) of `year`:
// the record is read with the key year, month, user and changed as the sign selects. A missing
// record is refused when the sign begins with "-" and the kind is 1, and for the stages Honorar
// and Abrechnung whenever the kind is 2; otherwise it is created empty (month, year, user, "U"
// when `same` else "Z") and the call applies to it as to a stored one. A percentage field of a
// valued stage (VORPRO, HONPRO, BRAPRO) is recomputed after the change: the adjusted amount in
// per cent of the recorded one, 0 when either is 0.
StatistikErgebnis StatistikBuchen(CKVI_Window* mask, StatistikStufen stufen, const char* table,
                                  const char* recordDefinition, int keyNumber, const char* month,
                                  const char* year, int32_t user, const StatistikBetraege& b,
                                  int kind, const char* sign, bool same);

// The movement VOR to HON for one user and month. Result: 0 after a written or a refused
// movement (the refusal 14237 and a failed write 21004 are reported; the caller goes on with its
// next call), 1000 when no buffer can be had (14232).
int HonorarStatistikBuchen(CKVI_Window* mask, const char* table, const char* recordDefinition,
                           short keyNumber, const char* month, const char* year, int32_t user,
                           double a, double b, double c, double d, int kind, const char* sign,
                           unsigned char same);
// The movement TIMESH to TIMESHM on TBSTASHE by key 3, amounts by A and units by D. Results as
// HonorarStatistikBuchen.
int ZeitStatistikBuchen(CKVI_Window* mask, const char* month, const char* year, int32_t user,
                        double a, double d, int kind, const char* sign, unsigned char same);

// One time-sheet entry moved from one stage to the next, as every caller issues it.
struct StatistikEintrag {
  int32_t eigner = 0;          // owner (D_TBSH_OWNER_USER)
  int32_t umsatzBenutzer = 0;  // sales user (D_TBSH_UMSATZ_USER)
  std::string vonDatum;        // the entry's old date, "TT.MM.JJJJ" (JulianDateToString)
  std::string bisDatum;        // its new date
  StatistikBetraege betraege;
};

// The date text of a day number as the movements read it: "TT.MM.JJJJ", blanks for no date.
std::string StatistikDatum(unsigned short day);
// The date text of a billing day: a day left open (no date) is today, as in the billing stamp
// that UpdateFile writes.
std::string AbrechnungsDatum(unsigned short day);

// A statistics table as the argument string of a caller names it.
struct StatistikTabelle {
  std::string tabelle = kStatistikTabelle;
  std::string satzart = kStatistikSatzart;
  int schluessel = kStatistikSchluessel;
};

// The statistics table TBSTASHE with the key number the data dictionary gives I_TBSS_STATISTIK.
StatistikTabelle BueroStatistik(CKVI_Window* mask);

// The movement of the entry of a time-sheet line (ZeitEintragZeile, time_sheet_line.h) to the
// date `bis`: owner, sales user, entry date and the amounts A to D from their columns (B and D as
// an adjustment to a net fee share has written them back).
StatistikEintrag ZeilenStatistikEintrag(std::string_view zeile, const std::string& bis);

// The movement of one entry: two passes, the months of the old and the new date and then the
// year records ("00") of their years; in each pass the owner out of the old month ("-"), the
// sales user out of it ("-KUM", only when it is another user), the owner into the new month
// ("+") and the sales user into it ("+KUM", likewise). Each call goes to the function of the
// stages (HonorarStatistikBuchen, ZeitStatistikBuchen, UpdateStatisticsBRAGO) on the table.
// Result: 0, or the first result other than 0, after which no further call is made; a refused
// or failed movement of the fee-invoice stage gives 1000 here (its export answers 0).
// The amounts of the valued stages are kept in cents: each change rounds them.
// With `seiten` NurZiel only the target side moves (the owner into the new month, "+", and the
// sales user into it, "+KUM"): for an entry that stands in the target stage already and changes
// its amounts there, so that the source stage, which no longer holds it, keeps no residue.
enum class StatistikSeiten { Beide, NurZiel };
int EintragStatistikBuchen(CKVI_Window* mask, StatistikStufen stufen,
                           const StatistikTabelle& tabelle, const StatistikEintrag& eintrag,
                           int kind, StatistikSeiten seiten = StatistikSeiten::Beide);

}  // namespace kvi
