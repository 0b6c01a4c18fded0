// KaViZvLesenLoeschen on the claims accounts of MAND3: counters handed out from the account
// header, a claim account emptied and an interest posting removed; the table read back after
// each call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/record.h"
#include "enforce32/exports.h"
#include "enforce32/testing/claims_account_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Account 5: header at 7; claim account "01" with an entry not taken over (3) and one taken
// over (4); an interest posting, its "F" half 6 and its "Z" half 7 linked to 6; claim account
// "02" with entry 5. Account 6 lies behind it and must never change.
const char* kKonten =
    "table MAND3 record MAND3INC\n"
    "D_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=7\n"
    "D_KTONR=6 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=1\n"
    "table MAND3\n"
    "D_KTONR=5 D_BELDAT=01.02.2024 D_ZAEHLER=3 D_FORDKONR=01 D_BUCHSTAT=\" \" D_FORDSTAT=1\n"
    "D_KTONR=5 D_BELDAT=02.02.2024 D_ZAEHLER=4 D_FORDKONR=01 D_BUCHSTAT=1 D_FORDSTAT=1\n"
    "D_KTONR=5 D_BELDAT=03.02.2024 D_ZAEHLER=5 D_FORDKONR=02 D_BUCHSTAT=\" \" D_FORDSTAT=1\n"
    "D_KTONR=5 D_BELDAT=04.02.2024 D_ZAEHLER=6 D_FORDKONR=01 D_FORDKESA=F D_FORDSTAT=1\n"
    "D_KTONR=5 D_BELDAT=04.02.2024 D_ZAEHLER=7 D_FORDKONR=01 D_FORDKESA=Z D_ZUORDNUNG=6 "
    "D_FORDSTAT=1\n"
    "D_KTONR=6 D_BELDAT=01.02.2024 D_ZAEHLER=1 D_FORDKONR=01 D_FORDSTAT=1\n";

struct Konten {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit Konten(const std::string& fixture = kKonten) : office(fixture) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(10, FieldKind::Long);
    mask.AddField(11, FieldKind::Text, 2);
    mask.AddTransferDefinition({"KONTO", "MAND3", "MAND3SA", {{1, "D_KTONR"}}});
    kvi::WriteLong(&mask, 0, 1, 5);
    Journal::Instance().Clear();
  }
  ~Konten() { Journal::Instance().Clear(); }
  int Aufruf(const std::string& args) { return KaViZvLesenLoeschen(&mask, 0, args.c_str()); }
  // The records of an account in key order: "K7" for the header, "3" for an entry, "4:0" for an
  // entry with its state when it is not "1".
  std::string Konto(int32_t konto = 5) {
    std::string text;
    kvi::testing::KontoDurchgehen(&mask, konto, [&](const kvi::Record& satz) {
      if (!text.empty()) text += ' ';
      if (kvi::testing::IstKontoKopf(satz)) {
        text += "K" + std::to_string(satz.Word(8));
        return;
      }
      text += std::to_string(satz.Word(6));
      if (satz.Char(58) != '1') text += std::string(":") + satz.Char(58);
    });
    return text;
  }
};

const char* kUnveraendert = "K7 3 4 5 6 7";

TEST(KaViZvLesenLoeschen, CountersFromTheHeader) {
  struct Case {
    int32_t konto;
    const char* zwei;  // item 6
    int feld;
    const char* danach;
  };
  const std::vector<Case> cases = {
      {5, "0", 8, "K8 3 4 5 6 7"},
      {5, "1", 8, "K9 3 4 5 6 7"},
      {9, "0", 2, "K2"},  // no header: one is made
      {9, "1", 2, "K3"},
  };
  for (const Case& c : cases) {
    Konten k;
    kvi::WriteLong(&k.mask, 0, 1, c.konto);
    EXPECT_EQ(k.Aufruf(std::string("1,1,KONTO,,0,10,") + c.zwei), 0) << c.konto << c.zwei;
    EXPECT_EQ(kvi::ReadLong(&k.mask, 0, 10), c.feld) << c.konto << c.zwei;
    EXPECT_EQ(k.Konto(c.konto), c.danach) << c.konto << c.zwei;
    EXPECT_EQ(k.Konto(6), "K1 1");
  }
}

TEST(KaViZvLesenLoeschen, EntriesRemoved) {
  struct Case {
    const char* args;
    int32_t zaehler;     // field 10
    const char* konto;   // field 11
    const char* danach;  // account 5
  };
  const std::vector<Case> cases = {
      // Claim account "01": 3 deleted, 4 closed, the interest halves deleted (not taken over).
      {"1,1,KONTO,,1,11", 0, "01", "K7 4:0 5"},
      // With "UPDATE" the header drops by three but not below 5, the highest counter left.
      {"1,1,KONTO,,1,11,UPDATE", 0, "01", "K5 4:0 5"},
      {"1,1,KONTO,,1,11,UPDATE", 0, "03", kUnveraendert},
      // The interest posting by its "F" counter: both halves; the header drops by two.
      {"1,1,KONTO,,2,10", 6, "", "K7 3 4 5"},
      {"1,1,KONTO,,2,10,UPDATE", 6, "", "K5 3 4 5"},
      // Nothing deleted: lowered by two, but never below a counter in use.
      {"1,1,KONTO,,2,10,UPDATE", 9, "", kUnveraendert},
      // Item 0 other than 1: nothing.
      {"2,1,KONTO,,2,10,UPDATE", 6, "", kUnveraendert},
  };
  for (const Case& c : cases) {
    Konten k;
    kvi::WriteLong(&k.mask, 0, 10, c.zaehler);
    kvi::WriteText(&k.mask, 0, 11, c.konto);
    EXPECT_EQ(k.Aufruf(c.args), 0) << c.args << " " << c.konto;
    EXPECT_EQ(k.Konto(), c.danach) << c.args << " " << c.konto;
    EXPECT_EQ(k.Konto(6), "K1 1") << c.args;
    EXPECT_TRUE(Journal::Instance().MessageNumbers().empty()) << c.args;
  }
}

TEST(KaViZvLesenLoeschen, TheHeaderNeverDropsBelowZero) {
  // A header below the entries it lost: lowered to 0 and no further.
  Konten k(
      "table MAND3 record MAND3INC\nD_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=1\n"
      "table MAND3\nD_KTONR=5 D_BELDAT=01.02.2024 D_ZAEHLER=3 D_FORDKONR=01\n"
      "D_KTONR=5 D_BELDAT=01.02.2024 D_ZAEHLER=4 D_FORDKONR=01\n");
  kvi::WriteText(&k.mask, 0, 11, "01");
  EXPECT_EQ(k.Aufruf("1,1,KONTO,,1,11,UPDATE"), 0);
  EXPECT_EQ(k.Konto(), "K0");
}

TEST(KaViZvLesenLoeschen, RefusedAndFailedCallsWriteNothing) {
  struct Case {
    const char* args;
    int32_t zaehler;  // field 10
    int operation;    // 0: no fault
    int at;
    int result;
    std::vector<int> meldungen;
  };
  const std::vector<Case> cases = {
      {"1,1,NIXDA,,0,10", 0, 0, 0, 1000, {14236}},
      {"1,1,KONTO,,0,10", 0, ISAM_UPDATE, 1, 1000, {14230}},
      {"1,1,KONTO,,1,11,UPDATE", 0, ISAM_DELETE, 2, 1000, {21003}},
      {"1,1,KONTO,,1,11,UPDATE", 0, ISAM_UPDATE, 1, 1000, {14230}},  // closing entry 4
      {"1,1,KONTO,,1,11,UPDATE", 0, ISAM_UPDATE, 2, 1000, {14230}},  // the header
      {"1,1,KONTO,,2,10,UPDATE", 6, ISAM_DELETE, 2, 1000, {21003}},
      {"1,1,KONTO,,2,10,UPDATE", 0, 0, 0, 1000, {}},  // counter 0: refused by a box of its own
  };
  for (const Case& c : cases) {
    Konten k;
    kvi::WriteText(&k.mask, 0, 11, "01");
    kvi::WriteLong(&k.mask, 0, 10, c.zaehler);
    if (c.operation)
      k.office.Db()->Engine().TestFaults().FailRecord(c.operation, "MAND3", ISAM_DISK_FULL, c.at);
    EXPECT_EQ(k.Aufruf(c.args), c.result) << c.args;
    k.office.Db()->Engine().TestFaults().Clear();
    EXPECT_EQ(k.Konto(), kUnveraendert) << c.args;
    EXPECT_EQ(Journal::Instance().MessageNumbers(), c.meldungen) << c.args;
  }
  // The header's insert failing: no header, the field untouched.
  Konten k;
  kvi::WriteLong(&k.mask, 0, 1, 9);
  k.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "MAND3", ISAM_DISK_FULL, 1);
  EXPECT_EQ(k.Aufruf("1,1,KONTO,,0,10"), 1000);
  k.office.Db()->Engine().TestFaults().Clear();
  EXPECT_EQ(k.Konto(9), "");
  EXPECT_EQ(kvi::ReadLong(&k.mask, 0, 10), 0);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21004});
}

}  // namespace
