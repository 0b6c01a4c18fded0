// The fee picker: which catalogue entries each side and kind of proceeding lists, its caption,
// and the chosen rows it returns whole.
#include "feecalc32/comparison/fee_picker.h"

#include <gtest/gtest.h>

#include "feecalc32/comparison/library_module.h"
#include "feecalc32/testing/comparison_testing.h"

namespace {

using kvi::testing::Dialoge;
using kvi::testing::ErsteSpalte;
using kvi::testing::Tun;
using kvi::testing::VergleichsBuero;

// Both functions need only strings, so this test runs without a database or a dialog.
TEST(VerfahrensKuerzel, TheCodesOfTheKindsOfProceeding) {
  struct Case {
    const char* art;
    const char* kuerzel;
    const char* titel;
  };
  // The caption drops the leading "für " of the kind, so "für Strafsachen - Wahlverteidiger"
  // appears after "BRAGO - " as "Strafsachen - Wahlverteidiger". An empty kind is accepted: it
  // gives an empty code and a caption that ends after the dash.
  const Case cases[] = {
      {"allgemein", "a", "Gebührenauswahl - BRAGO - allgemein"},
      {"für Strafsachen - Wahlverteidiger", "SW",
       "Gebührenauswahl - BRAGO - Strafsachen - Wahlverteidiger"},
      {"für Strafsachen - Pflichtverteidiger", "SP",
       "Gebührenauswahl - BRAGO - Strafsachen - Pflichtverteidiger"},
      {"für Bußgeldsachen - Wahlverteidiger", "BW",
       "Gebührenauswahl - BRAGO - Bußgeldsachen - Wahlverteidiger"},
      {"für Bußgeldsachen - Pflichtverteidiger", "BP",
       "Gebührenauswahl - BRAGO - Bußgeldsachen - Pflichtverteidiger"},
      {"für Sozialgerichtsverfahren", "S", "Gebührenauswahl - BRAGO - Sozialgerichtsverfahren"},
      {"", "", "Gebührenauswahl - BRAGO - "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kvi::VerfahrensKuerzelVon(c.art), c.kuerzel) << c.art;
    EXPECT_EQ(kvi::AuswahlTitel("BRAGO", c.art), c.titel) << c.art;
  }
  EXPECT_EQ(kvi::AuswahlTitel("RVG", "allgemein"), "Gebührenauswahl - RVG - allgemein");
  // A side name that is not known is captioned as RVG.
  EXPECT_EQ(kvi::AuswahlTitel("anders", "allgemein"), "Gebührenauswahl - RVG - allgemein");
}

TEST(TListGebDlg, TheFeesOfEachSideAndKind) {
  // These twelve codes are the six with a rate that "allgemein" lists below, together with the six
  // that the flat-fee picker lists for RVG "allgemein".
  const std::vector<std::string> alleRvg = {"1000", "3100",  "3102", "3104", "3105", "4100",
                                            "4106", "4106P", "4142", "5100", "5116", "7002"};
  const std::vector<std::string> bragoGebuehren = {"HOEF1", "HOWE1", "MINF1", "MIWE1",
                                                   "NULL1", "PROB1", "PROZ1", "PROZ2",
                                                   "VERG1", "VERG2", "VERH1", "ZEHN1"};
  struct Case {
    const char* seite;
    const char* art;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      // BRAGO: the fee entries with a rate, without the record-kind letter, under every kind.
      {"BRAGO", "allgemein", bragoGebuehren},
      {"BRAGO", "für Strafsachen - Wahlverteidiger", bragoGebuehren},
      {"RVG", "allgemein", {"1000", "3100", "3104", "3105", "4142", "5116"}},
      {"RVG", "für Strafsachen - Wahlverteidiger", {"4142"}},
      {"RVG", "für Strafsachen - Pflichtverteidiger", {"4142"}},
      {"RVG", "für Bußgeldsachen - Wahlverteidiger", {"5116"}},
      {"RVG", "für Bußgeldsachen - Pflichtverteidiger", {"5116"}},
      {"RVG", "für Sozialgerichtsverfahren", alleRvg},
  };
  for (const Case& c : cases) {
    // Office and dialog are new for each case, while the picker's conditions keep side and kind
    // from one set-up to the next. Going from BRAGO to RVG in one loop therefore also shows that
    // the set-up replaces them.
    VergleichsBuero buero;
    TListGebDlg dialog(nullptr, 2, kvi::BibliotheksModul(), buero.Db(), c.seite, c.art);
    // No action is queued, so the dialog ends by cancelling; its list can still be read
    // afterwards.
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(ErsteSpalte(dialog), c.codes) << c.seite << " " << c.art;
    EXPECT_EQ(dialog.Ergebnis(), nullptr);
  }
}

TEST(TListGebDlg, TheChosenRowsWholeJoinedByBars) {
  VergleichsBuero buero;
  TListGebDlg dialog(nullptr, 2, kvi::BibliotheksModul(), buero.Db(), "RVG", "allgemein");
  // The actions are queued first because Execute returns only when the dialog has closed. Rows
  // count from 0, so 0, 1 and 3 of 1000, 3100, 3104, 3105 leave out 3104.
  Tun({kvi::Select(108, {0, 1, 3}), kvi::Click(1)});
  EXPECT_EQ(dialog.Execute(), IDOK);
  // Each row keeps the tab between code and description, and no bar follows the last row.
  EXPECT_STREQ(dialog.Ergebnis(),
               "1000\tEinigungsgebühr Nr. 1000 VV|"
               "3100\tVerfahrensgebühr Nr. 3100 VV, Verfahren im ersten Rechtszug|"
               "3105\tTerminsgebühr Nr. 3105 VV");
  EXPECT_EQ(dialog.Anzahl(), 3);
  ASSERT_EQ(Dialoge().size(), 1u);
  EXPECT_EQ(Dialoge()[0].caption, "Gebührenauswahl - RVG - allgemein");
}

TEST(TListGebDlg, SavingWithoutASelectedRowGivesAnEmptyResult) {
  VergleichsBuero buero;
  TListGebDlg dialog(nullptr, 2, kvi::BibliotheksModul(), buero.Db(), "BRAGO", "allgemein");
  Tun({kvi::PressOk()});
  EXPECT_EQ(dialog.Execute(), IDOK);
  // The empty string tells saving without a selection apart from cancelling, which leaves a null
  // result.
  EXPECT_STREQ(dialog.Ergebnis(), "");
  EXPECT_EQ(dialog.Anzahl(), 0);
}

}  // namespace
