// The collection fee of § 149 KostO on a payout: the scale by sheet currency and table, the
// regional factor, the rounding in DM or to the cent, the minimum, § 144a KostO after the
// rounding, and the conversion of a DM fee last; the escrow fee of a GNotKG sheet above 13 Mio
// EUR.
#include "costcalc32/pricing/collection_fee.h"

#include <gtest/gtest.h>

namespace {

TEST(HebegebuehrBerechnen, ByCurrencyTableRegionAndReduction) {
  struct Fall {
    const char* name;
    double betrag;
    double betragDM;
    const char* waehrung;
    char tabelle;
    double faktor;
    bool nach144a;
    double gebuehr;
    bool ermaessigt;
  };
  const Fall faelle[] = {
      // DM scale: 50 + 0,5 % of 5.000.
      {"DM sheet, 10.000 DM", 10000, 0, "DM", 'N', 1.0, false, 75.00, false},
      // 1 % of 2.345 = 23,45, up to 23,50; x 0,9 = 21,15, up to 21,20.
      {"DM sheet, region 90 %", 2345, 0, "DM", 'A', 0.9, false, 21.20, false},
      // EUR scale: 1,00 x 0,9 = 0,90 is raised to the minimum.
      {"table E, 100 EUR, region 90 %", 100, 0, "EUR", 'E', 0.9, false, 1.00, false},
      // 25 + 0,5 % of 2.500 = 37,50; x 0,9 = 33,75.
      {"table E, 5.000 EUR, region 90 %", 5000, 0, "EUR", 'E', 0.9, false, 33.75, false},
      // 25 + 0,5 % of 7.500 = 62,50 without the region, x 0,8 under § 144a.
      {"table E, § 144a, no region factor", 10000, 0, "EUR", 'E', 0.9, true, 50.00, true},
      // 62,50 + 0,25 % of 40.604 = 164,01; half of it 82,005 to the cent.
      {"table E, § 144a, to the cent", 50604, 0, "EUR", 'E', 1.0, true, 82.01, true},
      // Nothing paid out bears no fee: not the least fee of 1,00 (0,80 reduced), nor its DM
      // equivalent 0,51 for a DM table without a DM amount, nor 1,00 of escrow.
      {"table E, § 144a, nothing paid out", 0, 0, "EUR", 'E', 1.0, true, 0.00, true},
      {"table E, nothing paid out", 0, 0, "EUR", 'E', 0.9, false, 0.00, false},
      {"DM sheet, nothing paid out", 0, 0, "DM", 'N', 1.0, false, 0.00, false},
      {"escrow, nothing paid out", 0, 0, "EUR", 'G', 1.0, false, 0.00, false},
      // 1 % of 1.955,83 DM = 19,5583, up to 19,60 DM; / 1,95583 = 10,02 EUR.
      {"EUR sheet, table N", 1000, 1955.83, "EUR", 'N', 1.0, false, 10.02, false},
      // 19,60 x 0,9 = 17,64, up to 17,70 DM (rounded before the conversion), 9,05 EUR.
      {"EUR sheet, table A, region 90 %", 1000, 1955.83, "EUR", 'A', 0.9, false, 9.05, false},
      // § 144a reduces only the EUR scale of table E.
      {"EUR sheet, table N, § 144a flag", 1000, 1955.83, "EUR", 'N', 1.0, true, 10.02, false},
      // The EUR amount is not priced with a DM table: no DM amount, nothing priced.
      {"EUR sheet, table N, no DM amount", 1000, 0, "EUR", 'N', 1.0, false, 0.00, false},
      // The escrow fee of a GNotKG sheet (Nr. 25300 KV): table B up to 13 Mio EUR (13.185,00),
      // one per mille of the part above, brought to the cent. The one per mille is no fee of
      // table B, so the highest value of § 35 II GNotKG does not bound it: 100 Mio, 100.185,00.
      {"escrow, 13 Mio", 13000000, 0, "EUR", 'G', 1.0, false, 13185.00, false},
      {"escrow, 14 Mio", 14000000, 0, "EUR", 'G', 1.0, false, 14185.00, false},
      {"escrow, 50 cents above 13 Mio", 13000000.50, 0, "EUR", 'G', 1.0, false, 13185.00, false},
      {"escrow, 13.012.345 EUR", 13012345, 0, "EUR", 'G', 1.0, false, 13197.35, false},
      {"escrow, 100 Mio", 100000000, 0, "EUR", 'G', 1.0, false, 100185.00, false},
  };
  for (const Fall& f : faelle) {
    const kvi::Hebegebuehr h = kvi::HebegebuehrBerechnen(f.betrag, f.betragDM, f.waehrung,
                                                         f.tabelle, f.faktor, f.nach144a);
    EXPECT_DOUBLE_EQ(h.gebuehr, f.gebuehr) << f.name;
    EXPECT_EQ(h.ermaessigt, f.ermaessigt) << f.name;
  }
}

}  // namespace
