/*
 * Calls the exported KaViKorUSTG19 with item strings in which item 0 is the mode and the other
 * items are field numbers of the mask. The mode 0 cases turn lists of features into a chart of
 * accounts and read back the result and list fields. The mode 1 cases put such a list into a field
 * and compare the box recorded in the Journal, a single instance that the tests share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"

using namespace kvi;
using kvi::testing::BookkeepingOffice;

namespace {

// A feature is 20 characters, the step at which mode 1 cuts its list: the name blank-filled to 13,
// then the rate at characters 13 to 16, counted from zero. HONORAR takes 7 letters and 6 blanks
// before 19,0.
const std::string kHonorar = "HONORAR      19,0 % ";
const std::string kUmsatzsteuer = "UMSATZSTEUER 19,0 % ";
const std::string kHonorarEG = "HONORAR EG   19,0 % ";
const std::string kUmsatzsteuerEG = "UMSATZST. EG 19,0 % ";
const std::string kVorschussFO = "VORSCHUSS FO 19,0 % ";
const std::string kVorschussHon = "VORSCHUSSHON 19,0 % ";
const std::string kErloese = "AO-ERLÖSE SKO19,0 % ";

// The chart of accounts with an account for each of the features.
std::string Konten(const std::vector<std::string>& merkmale) {
  std::string fixture = "table MAND4\n";
  int nummer = 8400;
  for (const std::string& merkmal : merkmale)
    fixture += "D_NUMMER=0" + std::to_string(nummer++) + " D_KTOBESON=\"" + merkmal + "\"\n";
  return fixture;
}

TEST(KaViKorUSTG19, Mode0ListsTheMissingAccounts) {
  const std::vector<std::string> alle = {kHonorar,     kUmsatzsteuer, kHonorarEG, kUmsatzsteuerEG,
                                         kVorschussFO, kVorschussHon, kErloese};
  // The four templates that mode 0 checks whatever the flag says.
  const std::vector<std::string> ohneVorschuss = {kHonorar, kUmsatzsteuer, kHonorarEG,
                                                  kUmsatzsteuerEG};
  struct Case {
    const char* name;
    std::vector<std::string> konten;
    const char* flag;
    int ergebnis;
    std::string liste;
  };
  // The rate is part of the search: HONORAR at 16,0 does not stand in for the 19,0 feature, which
  // is therefore listed as missing.
  const Case cases[] = {
      {"every account present", alle, "0", 0, ""},
      {"the advance accounts not asked for", ohneVorschuss, "1", 0, ""},
      {"the advance accounts missing", ohneVorschuss, "0", 4,
       kVorschussFO + kVorschussHon + kErloese},
      {"an account of another rate",
       {"HONORAR      16,0 % ", kUmsatzsteuer, kHonorarEG, kUmsatzsteuerEG},
       "1",
       4,
       kHonorar},
      {"no account", {}, "1", 4, kHonorar + kUmsatzsteuer + kHonorarEG + kUmsatzsteuerEG},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(Konten(c.konten));
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::Text, 1);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 200);
    WriteText(&mask, 0, 1, c.flag);
    // The -1 here and the text below are values mode 0 does not produce, so an expected 0 or empty
    // list can not come from an untouched field.
    WriteLong(&mask, 0, 2, -1);
    WriteText(&mask, 0, 3, "vorher");
    EXPECT_EQ(0, KaViKorUSTG19(&mask, 0, "0,1,2,3")) << c.name;
    EXPECT_EQ(ReadLong(&mask, 0, 2), c.ergebnis) << c.name;
    EXPECT_EQ(ReadText(&mask, 0, 3, 201), c.liste) << c.name;
    // Missing accounts reach the host through the fields alone; mode 0 shows no box for them.
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
  }
}

TEST(KaViKorUSTG19, Mode1ShowsTheMissingAccounts) {
  struct Case {
    std::string liste;
    std::vector<std::string> box;
  };
  const Case cases[] = {
      {kHonorar,
       {"Box [Systemmeldung] über M: Das Konto mit der Besonderheit\r\n  " + kHonorar +
        "\r\nwurde in der Buchhaltung noch nicht angelegt! -> OK"}},
      {kHonorar + kErloese,
       {"Box [Systemmeldung] über M: Die Konten mit den Besonderheiten\r\n  " + kHonorar +
        "\r\n  " + kErloese + "\r\nwurden in der Buchhaltung noch nicht angelegt! -> OK"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // Without this the boxes of the case before would be compared again.
    Journal::Instance().Clear();
    CKVI_Window mask;
    mask.AddField(1, FieldKind::Text, 200);
    WriteText(&mask, 0, 1, c.liste);
    EXPECT_EQ(0, KaViKorUSTG19(&mask, 0, "1,1")) << c.liste;
    EXPECT_EQ(Journal::Instance().Lines([](HWND__*) { return std::string("M"); }), c.box)
        << c.liste;
  }
  // Holds because the empty list is the last case: the journal is cleared before it and must stay
  // empty.
  EXPECT_EQ(Journal::Instance().Entries().size(), 0u);
}

TEST(KaViKorUSTG19, Mode4WritesTheNoteAndModes2And3DoNothing) {
  CKVI_Window mask;
  mask.AddField(1, FieldKind::Text, 60);
  EXPECT_EQ(0, KaViKorUSTG19(&mask, 0, "2,1"));
  EXPECT_EQ(0, KaViKorUSTG19(&mask, 0, "3,1"));
  // Checked before mode 4 runs, which fills the same field.
  EXPECT_EQ(ReadText(&mask, 0, 1, 61), "");
  EXPECT_EQ(0, KaViKorUSTG19(&mask, 0, "4,1"));
  EXPECT_EQ(ReadText(&mask, 0, 1, 61), "Nachbuchen einer Sollstellung von 0,00 EUR erlaubt.");
}

}  // namespace
