#include "common/declaration_check.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "common/mask_function.h"
#include "common/modes.h"
#include "common/testing/declaration_findings.h"
#include "maskwin3/mask_journal.h"

// The probes of the check: mode 1 declares that it changes nothing and copies field 1 into field
// 3, mode 2 declares that it changes nothing and sets the caption of its mask, mode 3 declares
// both changes by its items and its mask and makes them, mode 4 changes field 3 and is refused.
// Items: 1 the source field, 2 the target field.
int ProbeAenderungen(CKVI_Window* mask, int, const char* args) {
  using kvi::Nahme;
  static constexpr kvi::Mode<kvi::MaskHandler> kModes[] = {
      {1,
       [](CKVI_Window* m, const kvi::Args& a) {
         kvi::WriteLong(m, 0, a.Field(2), kvi::ReadLong(m, 0, a.Field(1)));
         return kvi::kDone;
       },
       {Nahme::Nichts, ""},
       kvi::kFailed},
      {2,
       [](CKVI_Window* m, const kvi::Args&) {
         m->SetWindowText("Probe geändert");
         return kvi::kDone;
       },
       {Nahme::Nichts, ""},
       kvi::kFailed},
      {3,
       [](CKVI_Window* m, const kvi::Args& a) {
         kvi::WriteLong(m, 0, a.Field(2), kvi::ReadLong(m, 0, a.Field(1)));
         m->SetWindowText("Probe geändert");
         return kvi::kDone;
       },
       {Nahme::Nichts, "F2 M"},
       kvi::kFailed},
      {4,
       [](CKVI_Window* m, const kvi::Args& a) {
         kvi::WriteLong(m, 0, a.Field(2), 9);
         return kvi::Verweigern(m, "Nicht möglich.");
       },
       {Nahme::Nichts, ""},
       kvi::kFailed},
  };
  return kvi::RunMode(mask, args, kModes);
}

namespace {

struct ProbeMaske {
  ProbeMaske() : mask(nullptr, nullptr, "Probe") {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(3, FieldKind::Long);
    kvi::WriteLong(&mask, 0, 1, 5);
  }
  CKVI_Window mask;
};

}  // namespace

// A mode whose unit test makes it change a field or its mask's caption that its declaration does
// not name fails that test, naming the export, the mode and what it changed; declared, the same
// changes pass. A refused call is checked as well: its change was made before the refusal.
TEST(DeclarationCheck, AnUndeclaredChangeFailsTheTest) {
  {
    ProbeMaske p;
    EXPECT_NONFATAL_FAILURE(ProbeAenderungen(&p.mask, 0, "1,1,3"),
                            "ProbeAenderungen Modus 1: änderte Feld 3 (erklärt \"\")");
  }
  {
    ProbeMaske p;
    EXPECT_NONFATAL_FAILURE(
        ProbeAenderungen(&p.mask, 0, "2"),
        "ProbeAenderungen Modus 2: änderte Titel oder Zustand der Maske (M) (erklärt \"\")");
  }
  {
    ProbeMaske p;
    EXPECT_NONFATAL_FAILURE(ProbeAenderungen(&p.mask, 0, "4,1,3"),
                            "ProbeAenderungen Modus 4: änderte Feld 3 (erklärt \"\")");
    EXPECT_EQ(kvi::ReadLong(&p.mask, 0, 3), 0);
  }
  ProbeMaske p;
  EXPECT_EQ(ProbeAenderungen(&p.mask, 0, "3,1,3"), kvi::kDone);
  EXPECT_EQ(kvi::ReadLong(&p.mask, 0, 3), 5);
  EXPECT_EQ(p.mask.GetWindowText(), "Probe geändert");
  EXPECT_TRUE(kvi::LetzterAufruf().befunde.empty());
}

// What a declaration names, token by token, for the items "0,11,12,13,14" on a mask (fields 11
// to 14, a transfer definition "ADR" of fields 20 and 21) opened by a parent mask.
TEST(DeclarationCheck, TheTokensNameFieldsByTheItemsOfTheCall) {
  CKVI_Window oben(nullptr, nullptr, "Oben");
  CKVI_Window parent(nullptr, &oben, "Eltern");
  CKVI_Window mask(nullptr, &parent, "Maske");
  mask.AddTransferDefinition({"ADR", "ADRESS", "ADRESS", {{20, "NAME"}, {21, "ORT"}}});
  constexpr int kSelbst = kvi::MaskJournal::kMaskItself;
  struct Case {
    const char* aendert;
    std::set<std::pair<int, int>> felder;
  };
  const Case cases[] = {
      {"", {}},
      {"F1", {{0, 11}}},
      {"L2 F3", {{0, 12}, {0, 13}}},
      {"F2-3", {{0, 12}, {0, 13}}},
      {"N2+", {{0, 12}, {0, 13}, {0, 14}}},
      {"H4 F9", {{0, 14}}},  // item 9 is not there
      {"#7 ^#7", {{0, 7}, {-1, 7}}},
      {"^L1 ^^F2", {{-1, 11}, {-2, 12}}},
      {"U5", {}},  // item 5 is not there
      {"M ^M ^^M", {{0, kSelbst}, {-1, kSelbst}, {-2, kSelbst}}},
      {"  F1   M  ", {{0, 11}, {0, kSelbst}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvi::NamedFields(c.aendert, "0,11,12,13,14", &mask), c.felder) << c.aendert;
  EXPECT_EQ(kvi::NamedFields("U1 F2", "0,ADR,12", &mask),
            (std::set<std::pair<int, int>>{{0, 20}, {0, 21}, {0, 12}}));
  EXPECT_EQ(kvi::TokensOfKind("F1 N2 ^N3 H4 ^^H5", 'N'), "N2 ^N3 ");
  EXPECT_EQ(kvi::TokensOfKind("F1 N2 ^N3 H4 ^^H5", 'H'), "H4 ^^H5 ");
}
