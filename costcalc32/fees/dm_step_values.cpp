// DM step values of the notary's DM tables. The step limits are the bands of the tables
// themselves (DMStufenBaender): each band's start, step and upper limit, searched for the EUR
// amounts up to the EUR value of its upper limit.
#include "costcalc32/fees/dm_step_values.h"

#include <cmath>
#include <span>
#include <vector>

#include "costcalc32/fees/notary_tables.h"
#include "feecalc32/exports.h"
#include "sheetcore/money/fee_bands.h"

namespace kvi {

double DMStufenwertKostON(double euroValue) {
  static const std::vector<DMStufenBand> kStufen = DMStufenBaender(KostOTabelleNeu(), Betrag_DM);
  return DMStufenwert(kStufen, euroValue, Betrag_DM);
}

double DMStufenwertKostOA(double euroValue) {
  static const std::vector<DMStufenBand> kStufen = DMStufenBaender(KostOTabelleAlt(), Betrag_DM);
  return DMStufenwert(kStufen, euroValue, Betrag_DM);
}

double DMKopieDesWertes(char tabelle, double euroValue) {
  return Runden(tabelle == gebuehrentabelle::kKostONeu ? DMStufenwertKostON(euroValue)
                                                       : DMStufenwertKostOA(euroValue));
}

}  // namespace kvi
