// The open amount and the fee amount of an offset invoice: the receivable of the entry's rate,
// the fee looked up unless only receivables of another rate were met at rate 0, and 0 with the
// fee amount untouched where a record is missing.
#include "enforce32/settlement/invoice_amounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"

namespace {

using kvi::zv::RechnungsBetraegeLesen;

const char* kFixture =
    "table MAHN\n"
    "D_REJAHR=24 D_RECHNR=0000042/24 D_OFFBTR=30 D_MAUSTSA=700\n"
    "D_REJAHR=24 D_RECHNR=0000042/24 D_OFFBTR=50 D_MAUSTSA=1600 D_SOFFBTR=\"         50,00\"\n"
    "D_REJAHR=24 D_RECHNR=0000043/24 D_OFFBTR=70 D_MAUSTSA=1900\n"
    "D_REJAHR=23 D_RECHNR=0000044/24 D_OFFBTR=99 D_MAUSTSA=1600\n"
    "table HONO\n"
    "D_EART=V D_ERECHNR=0000042/24 D_ENETTO2=999\n"
    "D_EART=E D_ERECHNR=0000042/24 D_ENETTO2=200\n"
    "D_EART=E D_ERECHNR=0000043/24 D_ENETTO2=300\n"
    "D_EART=E D_ERECHNR=0000045/24 D_ENETTO2=500\n";

TEST(RechnungsBetraegeLesen, OpenAndFeeAmounts) {
  kvi::testing::TestOffice office(kFixture);
  CKVI_Window mask(office.Db());
  struct Case {
    const char* name;
    const char* nummer;
    unsigned short satz;
    double offen;
    double gebuehr;  // -1: left as it was
  };
  const std::vector<Case> cases = {
      {"zweiter Satz der Rechnung", "0000042/24", 1600, 50, 200},
      {"erster Satz der Rechnung", "0000042/24", 700, 30, 200},
      {"nur andere Sätze, Satz über 0", "0000043/24", 1600, 0, 300},
      {"nur andere Sätze, Satz 0", "0000043/24", 0, 0, -1},
      // The year of the key is the invoice number's: 0000044/24 is not found under 23.
      {"keine Forderung", "0000044/24", 1600, 0, -1},
      {"keine Forderung, aber Honorar", "0000045/24", 0, 0, 500},
      {"nichts", "0000099/24", 1600, 0, -1},
  };
  for (const Case& c : cases) {
    double gebuehr = -1;
    EXPECT_DOUBLE_EQ(RechnungsBetraegeLesen(&mask, c.nummer, c.satz, &gebuehr), c.offen) << c.name;
    EXPECT_DOUBLE_EQ(gebuehr, c.gebuehr) << c.name;
  }
}

// One settlement's offsets in a row: each receivable's open amount once, each invoice's fee once;
// an entry whose look-up skips the fee (rate 0 beside receivables of another rate) leaves it to
// a later entry of the invoice.
TEST(VerrechneteRechnungen, EachReceivableAndEachFeeOnce) {
  kvi::testing::TestOffice office(kFixture);
  CKVI_Window mask(office.Db());
  kvi::zv::VerrechneteRechnungen rechnungen;
  struct Case {
    const char* nummer;
    unsigned short satz;
    double offen;
    double gebuehr;
  };
  const std::vector<Case> folge = {
      {"0000042/24", 1600, 50, 200}, {"0000043/24", 0, 0, 0},       {"0000042/24", 1600, 0, 0},
      {"0000042/24", 700, 30, 0},    {"0000043/24", 1900, 70, 300}, {"0000043/24", 1900, 0, 0},
  };
  for (std::size_t i = 0; i < folge.size(); ++i) {
    const Case& c = folge[i];
    const auto b = rechnungen.Lesen(&mask, c.nummer, c.satz);
    EXPECT_DOUBLE_EQ(b.offen, c.offen) << i;
    EXPECT_DOUBLE_EQ(b.gebuehr, c.gebuehr) << i;
  }
}

}  // namespace
