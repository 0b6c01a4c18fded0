// KaViZvFuBRFILEWRITE mode 4: the walk over the file master, with and without a client, up to a
// last file, started at the current file; the walk object released at the end; a stale walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

// Four files; clients 50 (files 1 and 3), 60 (files 2 and 4), 70 (file 3).
const char* const kAkten =
    "table STAMM\n"
    "D_LFDNR=1 D_AZ=0001/24\n"
    "D_LFDNR=2 D_AZ=0002/24\n"
    "D_LFDNR=3 D_AZ=0003/24\n"
    "D_LFDNR=4 D_AZ=0004/24\n"
    "table CMCATOAD\n"
    "D_CMCTA_AUTO=1 D_CMCTA_AZ_AUTO=1 D_CMCTA_M2_AUTO=50\n"
    "D_CMCTA_AUTO=2 D_CMCTA_AZ_AUTO=2 D_CMCTA_M2_AUTO=60\n"
    "D_CMCTA_AUTO=3 D_CMCTA_AZ_AUTO=3 D_CMCTA_M2_AUTO=70\n"
    "D_CMCTA_AUTO=4 D_CMCTA_AZ_AUTO=3 D_CMCTA_M2_AUTO=50\n"
    "D_CMCTA_AUTO=5 D_CMCTA_AZ_AUTO=4 D_CMCTA_M2_AUTO=60\n";

// Fields: 1 current file number (bound to D_LFDNR), 3 the walk, 4 client, 5 last file, 6 flag,
// 11 the file reference.
struct Durchlauf {
  kvi::testing::TestOffice office{kAkten};
  CKVI_Window mask{office.Db()};
  std::size_t vorher = kvi::CarriedCount();
  Durchlauf() {
    for (int n : {1, 3, 4, 5, 6}) mask.AddField(n, FieldKind::Long);
    mask.AddField(11, FieldKind::Text, 12);
    mask.AddTransferDefinition({"AKTE", "STAMM", "STAMMSA", {{1, "D_LFDNR"}, {11, "D_AZ"}}});
    kvi::Journal::Instance().Clear();
  }
  // The files the walk visits until it ends, with the call's arguments.
  std::vector<std::string> Alle(const std::string& args) {
    std::vector<std::string> akten;
    for (int schritt = 0; schritt < 10; ++schritt) {
      EXPECT_EQ(KaViZvFuBRFILEWRITE(&mask, 0, args.c_str()), 0);
      if (kvi::ReadLong(&mask, 0, 1) == 0) break;
      akten.push_back(kvi::ReadText(&mask, 0, 11, 13));
    }
    EXPECT_EQ(kvi::ReadLong(&mask, 0, 3), 0);
    EXPECT_EQ(kvi::CarriedCount(), vorher);  // the walk object is gone
    // The end hands out no file: the last file's reference does not stand.
    EXPECT_EQ(kvi::ReadText(&mask, 0, 11, 13), "");
    return akten;
  }
};

TEST(KaViZvFuBRFILEWRITE, WalkOverTheFiles) {
  struct Case {
    const char* args;
    int32_t mandant, letzte;
    std::vector<std::string> akten;
  } const cases[] = {
      {"4,1,AKTE,3", 0, 0, {"0001/24", "0002/24", "0003/24", "0004/24"}},
      {"4,1,AKTE,3,4", 50, 0, {"0001/24", "0003/24"}},
      {"4,1,AKTE,3,4", 60, 0, {"0002/24", "0004/24"}},
      {"4,1,AKTE,3,4", 99, 0, {}},
      {"4,1,AKTE,3,,5", 0, 2, {"0001/24", "0002/24"}},
  };
  for (const Case& c : cases) {
    Durchlauf d;
    kvi::WriteLong(&d.mask, 0, 4, c.mandant);
    kvi::WriteLong(&d.mask, 0, 5, c.letzte);
    EXPECT_EQ(d.Alle(c.args), c.akten) << c.args << " " << c.mandant;
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
  }
}

TEST(KaViZvFuBRFILEWRITE, WalkStartedAtTheCurrentFile) {
  Durchlauf d;
  kvi::WriteLong(&d.mask, 0, 1, 3);
  kvi::WriteLong(&d.mask, 0, 6, 0);
  kvi::WriteLong(&d.mask, 0, 4, 50);
  ASSERT_EQ(KaViZvFuBRFILEWRITE(&d.mask, 0, "4,1,AKTE,3,4,,6"), 0);
  EXPECT_EQ(kvi::ReadText(&d.mask, 0, 11, 13), "0003/24");
  EXPECT_EQ(kvi::ReadLong(&d.mask, 0, 6), 1);
  EXPECT_EQ(d.Alle("4,1,AKTE,3,4,,6"), std::vector<std::string>{});
}

// A walk that the field no longer carries is refused; nothing moves into the mask.
TEST(KaViZvFuBRFILEWRITE, StaleWalkIsRefused) {
  Durchlauf d;
  kvi::WriteLong(&d.mask, 0, 1, 2);
  kvi::WriteLong(&d.mask, 0, 3, 987654);
  EXPECT_EQ(KaViZvFuBRFILEWRITE(&d.mask, 0, "4,1,AKTE,3"), 1000);
  EXPECT_EQ(kvi::ReadLong(&d.mask, 0, 1), 2);
  EXPECT_EQ(kvi::ReadText(&d.mask, 0, 11, 13), "");
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Der Durchlauf durch die Akten ist nicht mehr "
                                     "vorhanden. Bitte beginnen Sie ihn neu. -> OK"});
}

}  // namespace
