// The calls of the claim-entry masks that hand out a count, a number or a line read from their
// list: without the list (on neither mask) they are refused naming the item, and every field of
// the masks stays as the call before left it. They answered as done and left that call's output
// standing as their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/mask_stack.h"
#include "enforce32/exports.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"

namespace {

using kvi::testing::ListeFehltZeile;
using kvi::testing::MaskenStapel;

TEST(ClaimEntryLists, MissingListsAreRefused) {
  // The count of lines, the next numbers, the sum of a column, the selected line, and the steps
  // through the debtors, the claims, the line beginnings and the measures.
  for (const char* args : {"7,77,2", "9,77,2", "10,77,2,5,1", "11,77,4", "24,77,2", "28,77,2",
                           "19,77,2,6,4,8", "20,77,2,6,4,8,12,16,20", "22,77,2,4", "25,77,2,6,10",
                           // The interest of the lines and whether the list is empty; the amount of
                           // the last "mb" line.
                           "12,77,2,4", "21,77,1,3"}) {
    MaskenStapel s;
    const std::vector<std::string> vorher = s.Stand();
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(1000, KaViZvComboFuelFunc(s.E(), 0, args)) << args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{ListeFehltZeile(1)})
        << args;
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << args;
    EXPECT_EQ(vorher, s.Stand()) << args;
  }
  // Selecting the first lines of a list that is not there writes nothing: it still does nothing.
  MaskenStapel s;
  const std::vector<std::string> vorher = s.Stand();
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(0, KaViZvComboFuelFunc(s.E(), 0, "7,77,2,3,2"));
  EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
  EXPECT_EQ(vorher, s.Stand());
  // Nor does completing the amounts of the lines, which writes the list alone.
  EXPECT_EQ(0, KaViZvComboFuelFunc(s.E(), 0, "21,77,2,4"));
  EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
  EXPECT_EQ(vorher, s.Stand());
}

TEST(ClaimMasks, MissingListIsRefused) {
  using Export = int (*)(CKVI_Window*, int, const char*);
  struct Fall {
    Export funktion;
    const char* args;
    int posten;
  };
  // The selected line of the list into the fields, column by column; the files of a batch and
  // their count, taken from the selection; the one party of a file into the fields (mode 2).
  for (const Fall& f : {Fall{KaViZvTListErstellen, "1,77,1,4,0,10,1,0,0", 1},
                        Fall{KaViZvAutomBeteilLesen, "DEFIN,2,77,6,10", 2},
                        Fall{KaViZvMandantEinlesen, "0,LINK,,0,PARTEI,77,2,10,4,8,12", 5}}) {
    MaskenStapel s;
    const std::vector<std::string> vorher = s.Stand();
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(1000, f.funktion(s.E(), 0, f.args)) << f.args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{ListeFehltZeile(f.posten)})
        << f.args;
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << f.args;
    EXPECT_EQ(vorher, s.Stand()) << f.args;
  }
}

}  // namespace
