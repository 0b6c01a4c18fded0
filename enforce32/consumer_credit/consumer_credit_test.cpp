// KaViZvVerbrauchInfo on claim supplements: both modes on new and existing records, the marker
// at byte 234, and the database afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "common/mask_function.h"
#include "common/record.h"
#include "enforce32/exports.h"
#include "enforce32/testing/rate_fixture.h"
#include "isamdb/status.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;
using kvi::testing::Day;

// Fields: 1 account, 2 entry number (the transfer definition's key), 3 a text of the record,
// 4 contract date, 5 rate.
struct KreditMaske {
  kvi::testing::TestOffice office{
      "table MAND3ZU\n"
      "D_ZU_KTONR=7 D_ZU_LFDNR=9 D_ZU_VKG=1 D_ZU_VERTRTAG=01.06.2023 D_ZU_EFFZINS=9,75\n"
      "D_ZU_KTONR=7 D_ZU_LFDNR=11 D_ZU_VERTRAG=Werkvertrag\n"};
  CKVI_Window mask{office.Db()};
  explicit KreditMaske(int lfdNr) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 30);
    mask.AddField(4, FieldKind::Date);
    mask.AddField(5, FieldKind::Double);
    mask.AddTransferDefinition(
        {"ZUSATZ", "MAND3ZU", "MAND3ZUS", {{1, "D_ZU_KTONR"}, {2, "D_ZU_LFDNR"}, {3, "D_ZU_BEZ"}}});
    kvi::WriteLong(&mask, 0, 1, 7);
    kvi::WriteLong(&mask, 0, 2, lfdNr);
    kvi::WriteText(&mask, 0, 3, "neu");
    Journal::Instance().Clear();
  }
  int Rufen(int modus) {
    return KaViZvVerbrauchInfo(&mask, 0, (std::to_string(modus) + ",1,ZUSATZ,,4,5").c_str());
  }
  std::string Zusaetze() { return office.Dump("MAND3ZU"); }
};

TEST(KaViZvVerbrauchInfo, RecordToMask) {
  struct Fall {
    int lfdNr;
    unsigned short datum;
    double zins;
  } const faelle[] = {
      {9, Day("01.06.2023"), 9.75},
      // No marker, no record: the fields are emptied (the date and rate of the claim shown before
      // would stand for this one, and mode 2 would store them for it).
      {11, KVI_NO_DATE, 0},
      {13, KVI_NO_DATE, 0},
  };
  for (const Fall& f : faelle) {
    KreditMaske m(f.lfdNr);
    kvi::WriteDate(&m.mask, 0, 4, Day("24.12.2020"));
    kvi::WriteDouble(&m.mask, 0, 5, 1.5);
    ASSERT_EQ(m.Rufen(1), 0);
    EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 4), f.datum) << f.lfdNr;
    EXPECT_EQ(kvi::ReadDouble(&m.mask, 0, 5), f.zins) << f.lfdNr;
  }
}

// A stored supplement: its designation text, marker, contract date and rate.
struct Gespeichert {
  std::string text;
  char marke;
  unsigned short datum;
  double zins;
  bool operator==(const Gespeichert&) const = default;
};
Gespeichert Lesen(KreditMaske& m, int lfdNr) {
  kvi::Record satz(&m.mask, "MAND3ZU", "MAND3ZUS", 1);
  char key[6] = {7, 0, 0, 0, static_cast<char>(lfdNr), 0};
  satz.SetKey(0, std::string_view(key, sizeof key));
  EXPECT_EQ(satz.Read(ISAM_GET_EQUAL), 0) << lfdNr;
  std::string text = satz.Text(6, 30);
  text.erase(text.find_last_not_of(' ') + 1);
  return {text, satz.Char(234), satz.Word(235), satz.Double(237)};
}

// Mode 2 inserts a record made from the mask's fields with the marker, date and rate, and a
// second call updates it; an existing record keeps its other fields.
TEST(KaViZvVerbrauchInfo, MaskToRecord) {
  KreditMaske m(13);
  kvi::WriteDate(&m.mask, 0, 4, Day("15.03.2024"));
  kvi::WriteDouble(&m.mask, 0, 5, 7.25);
  ASSERT_EQ(m.Rufen(2), 0);
  EXPECT_EQ(Lesen(m, 13), (Gespeichert{"neu", '1', Day("15.03.2024"), 7.25}));
  kvi::WriteDouble(&m.mask, 0, 5, 8.5);
  ASSERT_EQ(m.Rufen(2), 0);
  EXPECT_EQ(Lesen(m, 13), (Gespeichert{"neu", '1', Day("15.03.2024"), 8.5}));
  kvi::WriteLong(&m.mask, 0, 2, 11);
  kvi::WriteDouble(&m.mask, 0, 5, 6);
  ASSERT_EQ(m.Rufen(2), 0);
  EXPECT_EQ(Lesen(m, 11), (Gespeichert{"Werkvertrag", '1', Day("15.03.2024"), 6}));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// Mode 2 with an empty contract date stores no consumer credit: the marker of a stored record is
// cleared (with its date and rate), a claim without a record gets none; a rate without a date is
// refused, nothing changed.
TEST(KaViZvVerbrauchInfo, AnEmptyDateIsNoConsumerCredit) {
  KreditMaske m(9);
  kvi::WriteDate(&m.mask, 0, 4, KVI_NO_DATE);
  kvi::WriteDouble(&m.mask, 0, 5, 0);
  ASSERT_EQ(m.Rufen(2), 0);
  EXPECT_EQ(Lesen(m, 9), (Gespeichert{"", ' ', KVI_NO_DATE, 0}));

  kvi::WriteLong(&m.mask, 0, 2, 13);
  const std::string vorher = m.Zusaetze();
  ASSERT_EQ(m.Rufen(2), 0);
  EXPECT_EQ(m.Zusaetze(), vorher);

  kvi::WriteLong(&m.mask, 0, 2, 11);
  kvi::WriteDouble(&m.mask, 0, 5, 7.25);
  EXPECT_EQ(m.Rufen(2), 1000);
  EXPECT_EQ(m.Zusaetze(), vorher);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_NE(Journal::Instance().Entries()[0].text.find("Jahreszins 7,25 % ist ohne Vertragsdatum"),
            std::string::npos);
}

TEST(KaViZvVerbrauchInfo, RefusalsAndFailures) {
  {
    KreditMaske m(13);
    kvi::WriteDouble(&m.mask, 0, 5, -1);
    const std::string vorher = m.Zusaetze();
    EXPECT_EQ(m.Rufen(2), 1000);
    EXPECT_EQ(m.Zusaetze(), vorher);
    EXPECT_EQ(Journal::Instance().Entries().size(), 1u);
  }
  {
    KreditMaske m(13);
    kvi::WriteDate(&m.mask, 0, 4, Day("15.03.2024"));
    m.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "MAND3ZU", ISAM_DISK_FULL);
    EXPECT_EQ(m.Rufen(2), 1000);
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
    EXPECT_NE(Journal::Instance().Entries()[0].text.find("MAND3ZU"), std::string::npos);
  }
  {
    KreditMaske m(13);
    EXPECT_EQ(KaViZvVerbrauchInfo(&m.mask, 0, "1,1,FEHLT,,4,5"), 1000);
    EXPECT_EQ(KaViZvVerbrauchInfo(&m.mask, 0, "1,5,ZUSATZ,,4,5"), -1);
    EXPECT_EQ(m.Rufen(3), 0);
  }
}

}  // namespace
