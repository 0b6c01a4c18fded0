#include "sheetcore/vat.h"

#include <gtest/gtest.h>

namespace {

TEST(NettoAusBrutto, NettoAufCent) {
  struct NettoFall {
    double brutto;
    double satz;
    double netto;
  };
  // The whole percent divides (107, not 107.5); a credit note has the invoice's cents.
  const NettoFall faelle[] = {
      {116, 16, 100.0},   {10, 16, 8.62},         {119, 19, 100.0}, {1.16, 16, 1.0},
      {107, 7.5, 100.0},  {107.5, 7.5, 100.47},   {0, 19, 0.0},     {-10, 16, -8.62},
      {-116, 16, -100.0}, {-107.5, 7.5, -100.47},
  };

  for (const NettoFall& fall : faelle) {
    EXPECT_DOUBLE_EQ(NettoAusBrutto(fall.brutto, fall.satz), fall.netto)
        << fall.brutto << " zu " << fall.satz << " %";
  }
}

}  // namespace
