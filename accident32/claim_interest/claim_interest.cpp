// KaViUnfZins: the interest of an accident claim at the base rate plus a margin between two
// dates, written into a mask field.
#include "accident32/amounts/entered_amounts.h"
#include "accident32/exports.h"
#include "accident32/interest/base_rate_interest.h"
#include "sheetcore/interest/day_count.h"

namespace kvi::unfall {

namespace {

// Items 0 the margin in percentage points (double field), 1 the principal (double field), 2 the
// start and 3 the end (date fields), 4 the double field that receives the interest. Without a
// start or an end (0, no date, or a date without a day) and with equal dates the claim bears no
// interest: the field is emptied (0), so that the interest of the claim before never stands as
// this one's.
// A margin or principal that is no number, negative or above 999.999.999,99 is refused and
// nothing is written. A failure the computation has shown gives the interest 0, written like
// any other result; a period that reaches into a half-year the base-rate series does not hold is
// refused and nothing is written.
int ZinsBerechnen(CKVI_Window* mask, const Args& args) {
  double aufschlag = 0;
  double kapital = 0;
  if (!FeldBetrag(mask, args.Field(0), "Der Zinsaufschlag", 0, kHoechsterBetrag, aufschlag) ||
      !FeldBetrag(mask, args.Field(1), "Die Hauptforderung", 0, kHoechsterBetrag, kapital))
    return kFailed;
  const unsigned short start = ReadDate(mask, 0, args.Field(2));
  const unsigned short end = ReadDate(mask, 0, args.Field(3));
  if (start == 0 || end == 0 || start == end || zins::Zerlegen(start).tag == 0 ||
      zins::Zerlegen(end).tag == 0) {
    WriteDouble(mask, 0, args.Field(4), 0);
    return kDone;
  }
  const zins::Zinsergebnis ergebnis = BasiszinsBerechnen(mask, start, end, kapital, aufschlag);
  if (ergebnis.halbjahrFehlt) return kFailed;
  WriteDouble(mask, 0, args.Field(4), ergebnis.zins);
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfZins(CKVI_Window* mask, int, const char* args) {
  // A rate that can not be read is reported and the interest 0 written like any other result:
  // the field keeps the 0, the call answers 0.
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::Nichts, "F4", "", kvi::Ausnahme::SetztBeiFehler,
      "schreibt nach einem gemeldeten Fehler der Zinsberechnung den Zins 0 und gibt 0"};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed,
                      [&] { return kvi::unfall::ZinsBerechnen(mask, kvi::Args(args)); });
}
