/*
 * Checks the account look-up against small office databases, each built from a text fixture. A
 * mask on that database carries the query, and the tests compare both the returned status and the
 * text left in the caller's buffer, so a change to the cutting or to the fall-back order shows
 * here.
 */
#include "sheetcore/office_records/expense_account.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "officecore3/testing.h"

namespace {

using namespace kvi;
using kvi::testing::TestOffice;

const char* kBeideKonten =
    "table STPFLEK\nD_STPFLEKSATZ=19,00 D_STPFLEKKTO=4711\nD_STPFLEKSATZ=\" 7,00\" "
    "D_STPFLEKKTO=4712\n"
    "table BUPARA\nD_BUEIKEY=BUEINSTE95 D_BUEIAUSKOSTA=8800\n";

// The caller's buffer has its size: the account is cut to it, and nothing is written behind it.
TEST(AuslagenKontoLesen, CutToTheCallersBuffer) {
  TestOffice buero("table STPFLEK\nD_STPFLEKSATZ=19,00 D_STPFLEKKTO=4711\n");
  CKVI_Window mask(buero.Db());
  char account[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(AuslagenKontoLesen(&mask, 19, account, 3), 0);
  EXPECT_STREQ(account, "47");
  EXPECT_EQ(account[3], 'x');
  EXPECT_EQ(AuslagenKontoLesen(&mask, 19, account, 0), 0);  // no room: nothing written
  EXPECT_STREQ(account, "47");
}

TEST(AuslagenKontoLesen, ByRateElseTheGeneralAccount) {
  struct Case {
    const char* name;
    const char* fixture;
    double rate;
    int status;
    const char* account;  // "unverändert": unchanged
  };
  // The expected accounts end in a blank because the whole field is handed over. No STPFLEK row
  // has 16 %, so 8800 from BUPARA is used; without that row too, status 4 comes back and the
  // buffer keeps its text.
  const std::vector<Case> cases = {
      {"19 %", kBeideKonten, 19, 0, "4711 "},
      {"7 %", kBeideKonten, 7, 0, "4712 "},
      {"16 % falls back", kBeideKonten, 16, 0, "8800 "},
      {"neither", "table STPFLEK\nD_STPFLEKSATZ=19,00 D_STPFLEKKTO=4711\n", 16, 4, "unverändert"},
  };
  for (const Case& c : cases) {
    TestOffice buero(c.fixture);
    CKVI_Window mask(buero.Db());
    char account[32] = "unverändert";
    EXPECT_EQ(AuslagenKontoLesen(&mask, c.rate, account, sizeof account), c.status) << c.name;
    EXPECT_STREQ(account, c.account) << c.name;
  }
}

}  // namespace
