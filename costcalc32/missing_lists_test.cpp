// The calls of the notary's masks that hand out a figure, a count or a text read from a list or
// from the text of a control: without the list or the field they are refused naming the item, and
// every field of the masks stays as the call before left it. They answered as done and left that
// call's output standing as their own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/testing/mask_stack.h"
#include "costcalc32/exports.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"

namespace {

using Export = int (*)(CKVI_Window*, int, const char*);
using kvi::testing::ListeFehltZeile;
using kvi::testing::MaskenStapel;

TEST(NotaryMasks, MissingListsAreRefused) {
  struct Fall {
    Export funktion;
    const char* args;
    int antwort;
    int posten;
    bool uebergeordnet = false;
  };
  const Fall faelle[] = {
      // The register: the lines left in the combo box, the amount of the first line.
      {KaViKosRegister, "3,77,2,1", 0, 1},
      {KaViKosRegister, "7,77,2,4", 1000, 1},
      // The sheet functions: the code at the selection, whether a code is there (the own sheet
      // in modes 0 and 2, the cost mask's in mode 1), where the selection lies, the business
      // value and the escrow block's fee.
      {KaViKosKostenBlattFunktion, "6,77,4,8,12", 1000, 1},
      {KaViKosKostenBlattFunktion, "7,77,0,_LEER,4", 1000, 1},
      {KaViKosKostenBlattFunktion, "7,77,1,_LEER,4", 1000, 1, true},
      {KaViKosKostenBlattFunktion, "10,77,4,0,0", 1000, 1, true},
      {KaViKosKostenBlattFunktion, "10,77,4,1,2", 1000, 1, true},
      {KaViKosKostenBlattFunktion, "10,77,4,2", 1000, 1, true},
      {KaViKosKostenBlattFunktion, "35,77,1", 1000, 1, true},
      {KaViKosKostenBlattFunktion, "25,77,0,4,5,8,12,16,20,9,13", -1000, 1, true},
      // The record numbers of the sheet's lines handed to the mask below.
      {KaViKosKostenBlattFunktion, "14,77,1,4,8,12", -1000, 1},
      // The cost-mask calculations: the next instance, the number of a line, the numbers of a
      // column.
      {KaViKosBerechnung, "10,77,4,2", 1000, 1},
      {KaViKosBerechnung, "11,4,77,1,3,2", 1000, 2},
      {KaViKosBerechnung, "17,0,77,1,3,2,6,10,14", 1000, 2},
      // The sums of the copy lists, the entries taken into the instance of the sheet (a list
      // of the mask or the sheet of the mask below), the codes left of a code list.
      {KaViKosKopierkosten, "2,77,0,4", 1000, 1},
      {KaViKosKopierkosten, "5,77,2,6,10", 1000, 1},
      {KaViKosKopierkosten, "1,2,77,60,4,5,6,7,8,9", -1000, 2},
      {KaViKosKopierkosten, "1,2,60,77,4,5,6,7,8,9", -1000, 3, true},
      {KaViKosGNOTKG, "31,77,60,4", 0, 1},
      {KaViKosGNOTKG, "31,60,77,4", 0, 2},
      // The sheet reduced for the VAT rework, whether it has a VAT line.
      {KaViKosUSTG, "0,77,1,4,8,12,5,4,12", -1000, 1},
      {KaViKosUSTG, "10,77,4", 1000, 1},
      // The counts of the cost list's questions (modes 1 and 5 of the list below); the mode's
      // failure answer is 0.
      {KaViKosKostenListeFuellen, "16,1,77,4", 0, 2, true},
      {KaViKosKostenListeFuellen, "16,5,77,4", 0, 2, true},
      {KaViKosKostenListeFuellen, "16,7,77,4", 0, 2},
      // The codes of a list into the ten code fields, the default value text into its field.
      {KaViKosListenFuellen, "3,0,2,3,4,5,6,7,8,9,10,11,77", 1000, 12},
      {KaViKosListenFuellen, "30,1,77,4", 1000, 2},
      // A participant's totals from the sheet.
      {KaViKosKostenBlattNeu, "18,77,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,60,21", -1000,
       1},
      // The travel records into the sheet of the mask two above, whose record numbers are kept.
      {KaViKosKostenBlattFunktion, "31,77,60,1,3,4,5,8,6,10,14", -1000, 1, true},
      {KaViKosKostenBlattFunktion, "31,60,77,1,3,4,5,8,6,10,14", -1000, 2},
  };
  for (const Fall& f : faelle) {
    MaskenStapel s;
    const std::vector<std::string> vorher = s.Stand();
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(f.antwort, f.funktion(s.E(), 0, f.args)) << f.args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{ListeFehltZeile(f.posten, f.uebergeordnet)})
        << f.args;
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << f.args;
    EXPECT_EQ(vorher, s.Stand()) << f.args;
  }
  // What writes no field still does nothing without its list: a mode of the selection's place,
  // the count of the cost list's first question (0), the value texts without a text field.
  const std::pair<Export, const char*> nichts[] = {{KaViKosKostenBlattFunktion, "10,77,4,3"},
                                                   {KaViKosKostenListeFuellen, "16,3,77,4"},
                                                   {KaViKosListenFuellen, "30,1,77"}};
  for (const auto& [funktion, args] : nichts) {
    MaskenStapel s;
    const std::vector<std::string> vorher = s.Stand();
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, funktion(s.E(), 0, args)) << args;
    EXPECT_TRUE(kvi::Journal::Instance().Lines().empty()) << args;
    EXPECT_EQ(vorher, s.Stand()) << args;
  }
  // The count of the first question is 0 without the list, as it always was.
  MaskenStapel s;
  EXPECT_EQ(0, KaViKosKostenListeFuellen(s.E(), 0, "16,0,77,2"));
  EXPECT_EQ(0, kvi::ReadLong(s.E(), 0, 2));
}

// The calls that take a text from the control of a field (a combo box's edit text, a field's
// window text): an item that names no field of the mask is refused naming it, and every field
// stays as the call before left it. They answered as done and left that call's output standing
// as their own.
TEST(NotaryMasks, MissingControlsAreRefused) {
  struct Fall {
    Export funktion;
    const char* args;
    int posten;
  };
  // The register's number and amount of a control's text; the cost mask's number of the list line
  // a control's text begins, and the salutation of a letter.
  const Fall faelle[] = {{KaViKosRegister, "4,77,2", 1},
                         {KaViKosRegister, "6,77,1,2", 1},
                         {KaViKosBerechnung, "11,77,60,1,3,2", 1},
                         {KaViKosBerechnung, "15,4,77,8,12", 2}};
  for (const Fall& f : faelle) {
    MaskenStapel s;
    const std::vector<std::string> vorher = s.Stand();
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(1000, f.funktion(s.E(), 0, f.args)) << f.args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Posten " + std::to_string(f.posten) +
                                       " des Aufrufs nennt kein Feld der Maske. Es wurde nichts "
                                       "geändert. -> OK"})
        << f.args;
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << f.args;
    EXPECT_EQ(vorher, s.Stand()) << f.args;
  }
}

}  // namespace
