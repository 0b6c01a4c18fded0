// The record of the statements in a letter: a record that can not be set writes nothing into the
// letter, and two workstations that write the same statement into one letter at the same moment
// write it once.
#include "sheetcore/document_tables/statement_in_letter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "common/guard.h"
#include "common/mask_function.h"
#include "history32/history32.h"
#include "isamdb/damage_testing.h"
#include "isamdb/faults.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::AufstellungInsSchreiben;
using kvi::AufstellungSchonImSchreiben;
using kvi::BriefAufstellung;

// The statement's one row into table "TABELLE" of the view.
BriefAufstellung Schreiben(CKVI_Window& mask, TDocView& brief) {
  return AufstellungInsSchreiben(&mask, brief, "SCHADEN", 7, "Steht schon da.", [&] {
    brief.AddToTable(brief.CreateTable("TABELLE"), "Daten,Werkstatt|100,00 EUR");
  });
}

TEST(AufstellungInsSchreiben, ARecordThatCanNotBeSetWritesNothing) {
  kvi::testing::TestOffice office;
  CKVI_Window mask(office.Db());
  TDocView brief(17);
  office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "BRIEFAUFST", ISAM_IO_ERROR, 1);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(Schreiben(mask, brief), BriefAufstellung::Fehler);
  EXPECT_TRUE(brief.Tables().empty());
  EXPECT_EQ(office.Dump("BRIEFAUFST"), "");
  ASSERT_EQ(kvi::Journal::Instance().Lines().size(), 1u);
  EXPECT_NE(kvi::Journal::Instance().Lines()[0].find(
                "Box [Fehler] Der Vermerk der Aufstellung im Schreiben konnte nicht geschrieben "
                "werden (BRIEFAUFST"),
            std::string::npos);
  kvi::Journal::Instance().Clear();
}

// The question before a step's table: it sets no record, finds a statement of the same kind in
// the same letter only, and reports a record that can not be read.
TEST(AufstellungSchonImSchreiben, FindsTheStatementWithoutSettingIt) {
  kvi::testing::TestOffice office;
  CKVI_Window mask(office.Db());
  TDocView brief(17), ohneHistorie;
  kvi::Journal::Instance().Clear();
  EXPECT_FALSE(AufstellungSchonImSchreiben(&mask, brief, "SCHADEN", "Steht schon da."));
  EXPECT_EQ(office.Dump("BRIEFAUFST"), "");
  EXPECT_EQ(Schreiben(mask, brief), BriefAufstellung::Geschrieben);
  EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());

  EXPECT_EQ(AufstellungSchonImSchreiben(&mask, brief, "SCHADEN", "Steht schon da."),
            BriefAufstellung::SchonDa);
  EXPECT_EQ(
      kvi::Journal::Instance().Lines(),
      std::vector<std::string>{"Box [Meldung] Steht schon da. Es wurde nichts geändert. -> OK"});
  kvi::Journal::Instance().Clear();
  EXPECT_FALSE(AufstellungSchonImSchreiben(&mask, brief, "KOSTEN", "Steht schon da."));
  EXPECT_FALSE(AufstellungSchonImSchreiben(&mask, ohneHistorie, "SCHADEN", "Steht schon da."));
  EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());

  isam::testing::BeschaedigterSatz satz(office.Root(), "BRIEFAUFST", 1);
  EXPECT_EQ(AufstellungSchonImSchreiben(&mask, brief, "SCHADEN", "Steht schon da."),
            BriefAufstellung::Fehler);
  ASSERT_EQ(kvi::Journal::Instance().Lines().size(), 1u);
  EXPECT_NE(kvi::Journal::Instance().Lines()[0].find(
                "Box [Fehler] Der Vermerk der Aufstellung im Schreiben konnte nicht gelesen "
                "werden (BRIEFAUFST"),
            std::string::npos);
  kvi::Journal::Instance().Clear();
}

// A letter that holds the statement already makes the call one that changed nothing: what it
// set before it found that (a sum into a field) is put back, and it answers what its handler
// answers. The box says that nothing was changed, and so it is.
TEST(AufstellungSchonImSchreiben, ALetterThatHoldsItChangesNothing) {
  kvi::testing::TestOffice office;
  CKVI_Window mask(office.Db());
  mask.AddField(1, FieldKind::Double);
  TDocView brief(17);
  ASSERT_EQ(Schreiben(mask, brief), BriefAufstellung::Geschrieben);
  kvi::WriteDouble(&mask, 0, 1, 5);
  kvi::Journal::Instance().Clear();
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1"};
  const int ergebnis = kvi::Guarded(&mask, "0,1", kErklaerung, kvi::kFailed, [&] {
    kvi::WriteDouble(&mask, 0, 1, 7);
    return AufstellungSchonImSchreiben(&mask, brief, "SCHADEN", "Steht schon da.") ==
                   BriefAufstellung::SchonDa
               ? kvi::kDone
               : kvi::kFailed;
  });
  EXPECT_EQ(ergebnis, kvi::kDone);
  EXPECT_EQ(kvi::ReadDouble(&mask, 0, 1), 5);
  EXPECT_EQ(
      kvi::Journal::Instance().Lines(),
      std::vector<std::string>{"Box [Meldung] Steht schon da. Es wurde nichts geändert. -> OK"});
  kvi::Journal::Instance().Clear();
}

// The second workstation starts while the first one holds the office's write lock (here in a
// transaction of its host around the step): it waits, then finds the first one's record and
// writes nothing into its view of the letter.
TEST(AufstellungInsSchreiben, TwoWorkstationsWriteAStatementOnce) {
  kvi::testing::TestOffice office;
  CKVI_IsamKavi zweiterPlatz(office.Root(), KVI_DICTIONARY_DIR);
  CKVI_Window erste(office.Db()), zweite(&zweiterPlatz);
  TDocView brief(17), auchBrief(17);
  kvi::Journal::Instance().Clear();
  ASSERT_EQ(erste.KVI_StartTransaction(), ISAM_OK);
  BriefAufstellung zweiterStand = BriefAufstellung::Fehler;
  std::thread zweiter([&] { zweiterStand = Schreiben(zweite, auchBrief); });
  usleep(100000);
  EXPECT_EQ(Schreiben(erste, brief), BriefAufstellung::Geschrieben);
  ASSERT_EQ(erste.KVI_EndTransaction(), ISAM_OK);
  zweiter.join();
  EXPECT_EQ(zweiterStand, BriefAufstellung::SchonDa);
  EXPECT_EQ(brief.Lines("TABELLE"), std::vector<std::string>{"Daten,Werkstatt|100,00 EUR"});
  EXPECT_TRUE(auchBrief.Tables().empty());
  EXPECT_EQ(office.Dump("BRIEFAUFST"), "D_BA_HISTORY=17 D_BA_ART=SCHADEN D_BA_AKTE=7\n");
  kvi::Journal::Instance().Clear();
}

}  // namespace
