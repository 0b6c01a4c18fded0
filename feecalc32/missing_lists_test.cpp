// The calls of the billing masks that hand out a figure, a count or a text read from a list:
// without the list they are refused naming the item, and every field of the masks stays as the
// call before left it. They answered as done and left that call's output standing as their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/mask_stack.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"

namespace {

using Export = int (*)(CKVI_Window*, int, const char*);
using kvi::testing::ListeFehltZeile;

// The masks over an office database in EUR.
struct Stapel {
  kvi::testing::TestOffice office{kvi::testing::OfficeCurrency("EUR")};
  kvi::testing::MaskenStapel masken{office.Db()};
};

TEST(BillingMasks, MissingListsAreRefused) {
  struct Fall {
    Export funktion;
    const char* args;
    int antwort;
    int posten;
    bool uebergeordnet = false;
  };
  const Fall faelle[] = {
      // The insurer of the party list (sub-mode 1) and the invoice stored from the sheet.
      {KaViKorEconsult, "0,77,1,2,4,5,6,7,8,9,10", 0, 1},
      {KaViKorEconsult, "2,77,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25",
       -1000, 1},
      // The selected lines into the fields.
      {KaViKorInString, "6,77,2,3,4,4,5,8,9,12,13,16,17,20,21", 1000, 1},
      // The month of the combo box, the sheet's totals for the bookkeeping.
      {KaViKorU_Fibu, "6,1,77,4", 0, 2},
      {KaViKorU_Fibu, "9,77,2,6,3,7,11,5,9,13,17,21,25", -1000, 1},
      // Whether the selection splits an invoice.
      {KaViKorSoll, "10,77,2", -1000, 1},
      // The billing counter, the credit-note sheet, its VAT line, the second number, the check of
      // the selection and its totals.
      {KaViKorUSTG, "0,77,4", 0, 1},
      {KaViKorUSTG, "1,77,0,1,5,9,4,8,12,16,20,24,28", -1000, 1},
      {KaViKorUSTG, "10,77,4", 0, 1},
      {KaViKorUSTG, "5,77,2,6", 0, 1},
      {KaViKorUSTG, "7,0,77,6", -1000, 2},
      {KaViKorUSTG, "9,77,4,5,9", -1000, 1},
      // The fee of a rate (sheet of the mask below) and another version in the sheet.
      {KaViKorRVG, "16,4,77,8,1,5", -1000, 2, true},
      {KaViKorRVG, "24,77,4,8", -1000, 1},
      // The sums of the copy lists (shared with the notary's masks: 1000 after a refusal, as
      // their other refusals), the entries attached to the instance of the sheet (a list
      // of the mask or the sheet of the mask below), the codes left of a code list.
      {KaViKorKopierkosten, "2,77,0,4", 1000, 1},
      {KaViKorKopierkosten, "5,77,2,6,10", 1000, 1},
      {KaViKorKopierkosten, "1,2,77,60,4,5,6,7,8,9", -1000, 2},
      {KaViKorKopierkosten, "1,2,60,77,4,5,6,7,8,9", -1000, 3, true},
      {KaViKorRVG, "25,77,60,4", -1000, 1},
      {KaViKorRVG, "25,60,77,4", -1000, 2},
      // The stored sheet loaded: its line count and figures.
      {KaViKorInDatei, "1,77,KONO,KONOSA,0,5,6,2,6,1,5,9,13", 1000, 1},
      // The record numbers and sum of the time entries, into either mask.
      {KaViKorTimeSheet, "4,77,2,3,0,5", -1000, 1},
      {KaViKorTimeSheet, "4,77,2,3,1,5", -1000, 1},
      // The values of the lists into the block, the marks and names into the text and back.
      {KaViKorFamilie, "6,1,0,77,60,2,3,7,11", -1000, 3},
      {KaViKorFamilie, "6,1,0,60,77,2,3,7,11", -1000, 4},
      {KaViKorFamilie, "8,1,4,77,8,12,16,2,20", -1000, 3},
      {KaViKorFamilie, "8,0,4,77,8,12,16,2,20", -1000, 3},
      // The proceedings read back from the sheet.
      {KaViKorStrafsache, "7,Strafe,77,4,8,12,16,20", 1000, 2},
      {KaViKorStrafsache, "8,77,1,5,9,2,13,17", 1000, 1, true},
      {KaViKorStrafsache, "16,40,77,4", 1000, 2},
      {KaViKorStrafsache, "16,2,77,1,5,9", 1000, 2, true},
      {KaViKorPrivatklage, "3,77,60,1,5,9,2,13,17,21,25,29,6", 1000, 1, true},
      {KaViKorPrivatklage, "3,60,77,1,5,9,2,13,17,21,25,29,6", 1000, 2},
      {KaViKorPrivatklage, "7,2,77,1,5,9,13", 1000, 2},
      // The transfers: entries left, the marked one taken, the amounts less the list, two
      // flags, the answer files and their count.
      {KaViKorAnwVs, "7,77,0,2", 1000, 1},
      {KaViKorAnwVs, "9,77,4,2,8", 1000, 1},
      {KaViKorAnwVs, "10,77,1,5,9", 1000, 1},
      {KaViKorAnwVs, "16,0,77,4,8", 1000, 2},
      {KaViKorAnwVs, "14,1,4,77,AV,AVSA,0,2", 1000, 3},
      // The sums of the sheet in the proposal run, whether journal entries are billed on an
      // invoice the list does not hold, a participant's totals and the count of fee codes taken
      // (into
      // the sheet of the mask below).
      {KaViKorTBLauf, "4,77,2,3,4,5", 0, 1},
      {KaViKorTelefon, "4,JOUR,JOUR,0,2,6,77,8", 0, 6},
      {KaViKorKostenBlattNeu, "18,77,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22", -1000,
       1},
      // The counts and answers of the list questions (the parent's list in sub-mode 5).
      {KaViKorKostenListeFuellen, "16,5,77,4", -1000, 2, true},
      {KaViKorKostenListeFuellen, "16,7,77,4", -1000, 2},
      {KaViKorKostenListeFuellen, "16,8,77,8", -1000, 2},
      {KaViKorKostenListeFuellen, "16,9,77,8", -1000, 2},
      {KaViKorKostenListeFuellen, "16,10,77,8,12,16", -1000, 2},
      {KaViKorKostenListeFuellen, "16,12,77,8", -1000, 2},
      {KaViKorKostenListeFuellen, "8,X,77,4,8,1,5,9,2,6,10,14,3,7,2,11,4,8", -1000, 2, true},
      // The frame-fee texts and the tail of the selected line.
      {KaViKorKostenListeFuellen, "3,77,1,2,3,4,5,8,12", -1000, 1},
      {KaViKorKostenListeFuellen, "6,77,4", -1000, 1},
      // The version of the selected instance, the four amounts of the selected line, and the
      // number of codes entered from a code list (or from a collective code into its target).
      {KaViKorRVG, "30,77,4", -1000, 1},
      {KaViKorRVG, "32,77,1,5,9,13", -1000, 1},
      {KaViKorRVG, "8,G,60,4,0,4,5,9,13,1,4,8,12,16,2,5,6,77", -1000, 17},
      {KaViKorRVG, "8,S,60,4,0,4,5,9,13,1,4,8,12,16,2,5,6,60,77", -1000, 18},
      // The time bill of the invoice of the selected line.
      {KaViKorTimeSheet, "14,0,4,2,6,77,8", 0, 5},
      {KaViKorTimeSheet, "14,1,4,2,6,77", 0, 5},
      // The count of the "MA" lines, whether an expense line stands, the selected lines.
      {KaViKorKostenBlattFuellen, "17,77,2", -1000, 1},
      {KaViKorKostenBlattFuellen, "18,77,4", -1000, 1},
      {KaViKorKostenBlattFuellen, "19,77,2,4,3,8,7,12,11,16,15,20,19,24,23", -1000, 1},
      // The keys of the records the sheet bills.
      {KaViKorKostenBlattFunktion, "14,77,0,2,2,6,4", -1000, 1},
      // The codes of the list into the code fields (cleared before).
      {KaViKorListenFuellen, "2,4,8,12,16,20,24,28,1,5,9,77,0", -1000, 11},
      // An amount divided among the participants.
      {KaViKorBerechnung, "24,77,1,4,8,12,0,P,16", -1000, 1},
      // The instance of the selected line of the opening mask's sheet.
      {KaViKorFamilie, "5,77,2,6", -1000, 1, true},
      // The share amounts of the selected instance (sheet list, participant list).
      {KaViKorKostenBlattNeu, "30,0,77,60,2,5,9,2,8,12,16,1,5,9,13", -1000, 2},
      {KaViKorKostenBlattNeu, "30,0,60,77,2,5,9,2,8,12,16,1,5,9,13", -1000, 3},
      // The entries of the selected instance dropped, all of them or one.
      {KaViKorKopierkosten, "7,77,2,6,10,14,18", -1000, 1},
      {KaViKorKopierkosten, "8,77,2,6,10,14,18,12", -1000, 1},
      // The selected proposed invoices and the costs collected for the run.
      {KaViKorTBLauf, "1,77,2,6", 0, 1},
      {KaViKorTBLauf, "2,77,60,2,6,10,60,6,9,14", 0, 1},
  };
  for (const Fall& f : faelle) {
    Stapel s;
    const std::vector<std::string> vorher = s.masken.Stand();
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(f.antwort, f.funktion(s.masken.E(), 0, f.args)) << f.args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{ListeFehltZeile(f.posten, f.uebergeordnet)})
        << f.args;
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << f.args;
    EXPECT_EQ(vorher, s.masken.Stand()) << f.args;
  }
}

// A sub-mode that writes no field from the list still does nothing without it: the party list
// narrowed, the month combo box filled, the entry numbers of another sub-mode, the family
// values written back into the lines, the selections of the list questions.
TEST(BillingMasks, MissingListsOfSubModesThatWriteNothing) {
  struct Fall {
    Export funktion;
    const char* args;
  };
  const Fall faelle[] = {
      {KaViKorEconsult, "0,77,0,4"},
      {KaViKorU_Fibu, "6,0,77,4"},
      {KaViKorTimeSheet, "4,77,2,3,2,5"},
      {KaViKorFamilie, "6,0,0,77,60,2,3,7,11"},
      {KaViKorKostenListeFuellen, "16,3,77,4"},
      {KaViKorKostenListeFuellen, "16,11,77,6"},
  };
  for (const Fall& f : faelle) {
    Stapel s;
    const std::vector<std::string> vorher = s.masken.Stand();
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, f.funktion(s.masken.E(), 0, f.args)) << f.args;
    EXPECT_TRUE(kvi::Journal::Instance().Lines().empty()) << f.args;
    EXPECT_EQ(vorher, s.masken.Stand()) << f.args;
  }
}

}  // namespace
