#include "sheetcore/money/minimum_fee.h"

#include <gtest/gtest.h>

namespace {

using kvi::GebuehrArt;

// § 13 II RVG: 10,00 EUR under the EUR tables (and § 11 II BRAGO in EUR), 15,00 EUR under the
// tables of 2013, 2021 and 2025, for the EUR kinds; the DM kinds and a kind without a table are
// left to their paths (0 here).
TEST(Mindestgebuehr, ByKindAndVersion) {
  struct Fall {
    GebuehrArt art;
    char version;
    double mindest;
  };
  const Fall faelle[] = {
      {GebuehrArt::V, '1', 10},
      {GebuehrArt::V, '2', 10},
      {GebuehrArt::V, '3', 15},
      {GebuehrArt::V, '4', 15},
      {GebuehrArt::V, ' ', 10},
      {GebuehrArt::W, '4', 15},
      {GebuehrArt::W, '1', 10},
      {GebuehrArt::E, '1', 10},
      {GebuehrArt::R, '3', 15},
      {GebuehrArt::J, '4', 0},
      {GebuehrArt::Q, '1', 0},
      {GebuehrArt::Keine, '4', 0},
      // Version 5 (01.06.2025) keeps the 15,00 EUR; an unknown digit counts as the EUR table.
      {GebuehrArt::V, '5', 15},
      {GebuehrArt::W, '5', 15},
      {GebuehrArt::E, '5', 15},
      {GebuehrArt::V, '6', 10},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(kvi::mindestgebuehr::DerArt(f.art, f.version), f.mindest)
        << kvi::ArtZeichen(f.art) << " " << f.version;
}

}  // namespace
