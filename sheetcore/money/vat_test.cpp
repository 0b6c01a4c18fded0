#include "sheetcore/money/vat.h"

#include <gtest/gtest.h>

#include "officecore3/dates.h"
#include "sheetcore/money/cents.h"

namespace {

TEST(NettoAusBrutto, NettoAufCent) {
  struct NettoFall {
    double brutto;
    double satz;
    double netto;
  };
  // The whole percent divides (107, not 107.5); a credit note has the invoice's cents; the net is
  // rounded once on its decimal value.
  const NettoFall faelle[] = {
      {116, 16, 100.0},
      {10, 16, 8.62},
      {119, 19, 100.0},
      {1.16, 16, 1.0},
      {107, 7.5, 100.0},
      {107.5, 7.5, 100.47},
      {0, 19, 0.0},
      {-10, 16, -8.62},
      {-116, 16, -100.0},
      {-107.5, 7.5, -100.47},
      // 1,005 and 10,005 as shown: the half goes up, though the doubles lie below it.
      {2.01, 100, 1.01},
      {20.01, 100, 10.01},
      {-2.01, 100, -1.01},
  };

  for (const NettoFall& fall : faelle) {
    EXPECT_DOUBLE_EQ(NettoAusBrutto(fall.brutto, fall.satz), fall.netto)
        << fall.brutto << " zu " << fall.satz << " %";
  }
}

TEST(MwstBetrag, HalbeCentVonNullWeg) {
  struct MwstFall {
    double basis;
    double satz;
    double mwst;
  };
  // 472.68 x 19 % = 89.8092; 2.50 x 19 % = 0.475; 0.10 x 5 % = 0.005; a credit note has exactly
  // the negative VAT of its invoice.
  const MwstFall faelle[] = {
      {472.68, 19, 89.81},
      {-472.68, 19, -89.81},
      {2.50, 19, 0.48},
      {-2.50, 19, -0.48},
      {0.10, 5, 0.01},
      {-0.10, 5, -0.01},
      {0.04, 5, 0.0},
      {-0.04, 5, 0.0},
      {539.30, 16, 86.29},
      {1000, 0, 0.0},
      {123.45, 7, 8.64},
      {-123.45, 7, -8.64},
      // A base of 0.50 that the binary subtraction left a hair below: 0.095 still gives 0.10.
      {0.70 - 0.20, 19, 0.10},
  };
  for (const MwstFall& fall : faelle)
    EXPECT_DOUBLE_EQ(kvi::MwstBetrag(fall.basis, fall.satz), fall.mwst)
        << fall.basis << " zu " << fall.satz << " %";
}

TEST(HalbWegVonNull, Haelften) {
  EXPECT_EQ(kvi::HalbWegVonNull(2.5), 3.0);
  EXPECT_EQ(kvi::HalbWegVonNull(-2.5), -3.0);
  EXPECT_EQ(kvi::HalbWegVonNull(2.4999), 2.0);
  EXPECT_EQ(kvi::HalbWegVonNull(-2.4999), -2.0);
  EXPECT_EQ(kvi::HalbWegVonNull(0.49999999999999994), 0.0);
  // Hundredths to cents: -1234.3 hundredths are -12.34, not -12.33.
  EXPECT_DOUBLE_EQ(kvi::CentAusHundertsteln(-1234.3), -12.34);
  EXPECT_DOUBLE_EQ(kvi::CentAusHundertsteln(-1234.7), -12.35);
  EXPECT_DOUBLE_EQ(kvi::CentAusHundertsteln(1234.5), 12.35);
}

// The rate a service bears by the day it is done, at each change and the day before it.
TEST(UstSatzAm, JedeAenderungUndDerTagDavor) {
  struct Fall {
    const char* tag;
    double satz;
  };
  const Fall faelle[] = {
      {"30.06.1983", 13}, {"01.07.1983", 14}, {"31.12.1992", 14}, {"01.01.1993", 15},
      {"31.03.1998", 15}, {"01.04.1998", 16}, {"31.12.2006", 16}, {"01.01.2007", 19},
      {"30.06.2020", 19}, {"01.07.2020", 16}, {"31.12.2020", 16}, {"01.01.2021", 19},
      {"15.03.2024", 19}, {"01.01.1960", 10},  // before the first rate: the first
  };
  for (const Fall& fall : faelle) {
    unsigned short tag = KVI_NO_DATE;
    ASSERT_EQ(StringToJulianDate(fall.tag, &tag), 0) << fall.tag;
    EXPECT_EQ(kvi::UstSatzAm(tag), fall.satz) << fall.tag;
  }
}

// An entered rate by the day: a general rate follows the general rate of the day, a reduced rate
// the reduced one (7 % became 5 % only from 01.07. to 31.12.2020, 6,5 % before 01.07.1983), any
// other rate stays.
TEST(UstSatzGleicherArtAm, EinErmaessigterSatzBleibtErmaessigt) {
  struct Fall {
    double satz;
    const char* tag;
    double erwartet;
  };
  const Fall faelle[] = {
      {7, "15.03.2024", 7},       {7, "01.07.2020", 5},   {7, "31.12.2020", 5},
      {5, "01.01.2021", 7},       {7, "30.06.1983", 6.5}, {5.5, "15.03.2024", 7},
      {19, "15.09.2020", 16},     {16, "15.03.2024", 19}, {15, "01.04.1998", 16},
      {10.7, "15.03.2024", 10.7}, {0, "15.03.2024", 0},
  };
  for (const Fall& fall : faelle) {
    unsigned short tag = KVI_NO_DATE;
    ASSERT_EQ(StringToJulianDate(fall.tag, &tag), 0) << fall.tag;
    EXPECT_EQ(kvi::UstSatzGleicherArtAm(fall.satz, tag), fall.erwartet)
        << fall.satz << " " << fall.tag;
  }
}

}  // namespace
