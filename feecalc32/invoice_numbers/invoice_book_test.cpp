#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "isamdb/engine.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::BookkeepingOffice;

namespace {

TEST(KaViKorHoleRechnungNummer, TheMarkedRecordTakesTheNumberTheOthersGo) {
  struct Case {
    const char* name;
    const char* marke;  // field number of the marker
    const char* nummer;
    int ergebnis;
    const char* danach;
  };
  const char* saetze =
      "table TRECHNR\n"
      "D_TR_MARKE=AAAAAAAA D_TR_MARKE11=AAAAAAAA\n"
      "D_TR_MARKE=|||||||| D_TR_MARKE11=||||||||\n"
      "D_TR_MARKE=||||||| D_TR_MARKE11=|||||||\n"
      "D_TR_MARKE=\"\" D_TR_MARKE11=\"\"\n";
  const Case cases[] = {
      {"one marked record and three others", "2", "3", 0,
       "D_TR_NR=2 D_TR_MARKE=|||||||| D_TR_NUMMER=1234 D_TR_MARKE11=|||||||| D_TR_BREIT=0 "
       "D_TR_LANG=\"\"\n"},
      // Eight bars followed by blanks in a wider field are no marker: with no prepared record
      // the number would go nowhere while the table is emptied (it once was, without a word).
      {"a marker field wider than eight characters", "4", "3", 1000, nullptr},
      {"a number field wider than 4 bytes is refused", "2", "5", 1000, nullptr},
      {"a marker field wider than 11 characters is refused", "6", "3", 1000, nullptr},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(saetze);
    const std::string vorher = office.Dump("TRECHNR");
    CKVI_Window mask(office.Db());
    mask.AddField(9, FieldKind::Long);
    WriteLong(&mask, 0, 9, 1234);
    const std::string args = std::string("TRECHNR,TRECHNRSA,0,") + c.marke + "," + c.nummer + ",9";
    EXPECT_EQ(c.ergebnis, KaViKorHoleRechnungNummer(&mask, 0, args.c_str())) << c.name;
    EXPECT_EQ(c.danach ? c.danach : vorher, office.Dump("TRECHNR")) << c.name;
    EXPECT_EQ(c.ergebnis == 0 ? 0u : 1u, Journal::Instance().Entries().size()) << c.name;
  }
}

// The hand-over is one step: a failed update or delete leaves every record as it was.
TEST(KaViKorHoleRechnungNummer, AFailureLeavesTheTableAsItWas) {
  struct Case {
    const char* name;
    int operation;
    int at;
    const char* meldung;
  };
  const Case cases[] = {
      {"the update of the marked record", ISAM_UPDATE, 1,
       "Meldung 14230: Der Datensatz kann nicht geändert werden: TRECHNR"},
      {"the delete of the last record", ISAM_DELETE, 3,
       "Meldung 21003: Der Datensatz kann nicht gelöscht werden: TRECHNR"},
      // Another workstation held the office longer than the wait: the unit does not begin.
      {"no transaction", 0, 0,
       "Meldung 14230: Der Datensatz kann nicht geändert werden: TRECHNR, Fehlerstatus 85. Ein "
       "anderer Arbeitsplatz bearbeitet diese Daten gerade. Bitte versuchen Sie es in einem "
       "Augenblick noch einmal."},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(
        "table TRECHNR\nD_TR_MARKE=A\nD_TR_MARKE=||||||||\nD_TR_MARKE=B\nD_TR_MARKE=C\n");
    const std::string vorher = office.Dump("TRECHNR");
    CKVI_Window mask(office.Db());
    mask.AddField(9, FieldKind::Long);
    WriteLong(&mask, 0, 9, 1234);
    if (c.operation != 0)
      office.Db()->Engine().TestFaults().FailRecord(c.operation, "TRECHNR", ISAM_IO_ERROR, c.at);
    else
      office.Db()->Engine().TestFaults().FailStart(ISAM_FILE_IN_USE);
    EXPECT_EQ(1000, KaViKorHoleRechnungNummer(&mask, 0, "TRECHNR,TRECHNRSA,0,2,3,9")) << c.name;
    EXPECT_EQ(vorher, office.Dump("TRECHNR")) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.meldung}) << c.name;
  }
}

// A number the counter never draws, or a table without the prepared record, is refused: the
// number would go nowhere, and the table would be emptied all the same.
TEST(KaViKorHoleRechnungNummer, NoNumberOrNoPreparedRecordIsRefused) {
  struct Case {
    const char* saetze;
    int32_t nummer;
    const char* box;
  };
  const Case cases[] = {
      {"D_TR_MARKE=A\nD_TR_MARKE=||||||||\n", 0,
       "Box [Fehler] Die Rechnungsnummer 0 ist keine gezogene Nummer. Es wurde nichts geändert. "
       "-> OK"},
      {"D_TR_MARKE=A\nD_TR_MARKE=||||||||\n", -5,
       "Box [Fehler] Die Rechnungsnummer -5 ist keine gezogene Nummer. Es wurde nichts geändert. "
       "-> OK"},
      {"D_TR_MARKE=A\nD_TR_MARKE=B\n", 1234,
       "Box [Fehler] In TRECHNR ist kein Satz für die Rechnungsnummer vorbereitet; die Nummer "
       "1234 wurde nicht vergeben. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(std::string("table TRECHNR\n") + c.saetze);
    const std::string vorher = office.Dump("TRECHNR");
    CKVI_Window mask(office.Db());
    mask.AddField(9, FieldKind::Long);
    WriteLong(&mask, 0, 9, c.nummer);
    Journal::Instance().Clear();
    EXPECT_EQ(1000, KaViKorHoleRechnungNummer(&mask, 0, "TRECHNR,TRECHNRSA,0,2,3,9")) << c.box;
    EXPECT_EQ(vorher, office.Dump("TRECHNR")) << c.box;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box});
  }
}

TEST(KaViKorDelReBuch, ClearsTheBookUpToTheLimitShowingEachInvoice) {
  struct Case {
    const char* name;
    const char* grenze;
    const char* feld9;
    const char* feld10;
    std::vector<std::string> bleiben;  // invoice numbers left
  };
  const Case cases[] = {
      // Nothing deleted shows no invoice, not the one the call before showed.
      {"a limit before the first date",
       "31.12.2008",
       "",
       "",
       {"0000001/09", "0000002/09", "0000003/09"}},
      // The second invoice's file is missing: it shows no file number, not the first one's.
      {"a limit between", "15.02.2009", "0000002/09", "", {"0000003/09"}},
      {"a limit on the last date", "01.03.2009", "0000003/09", "AZ 3/09     ", {}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(
        "table STAMM\nD_LFDNR=1 D_AZ=\"AZ 1/09\"\nD_LFDNR=3 D_AZ=\"AZ 3/09\"\n"
        "table TREBUCH\n"
        "D_RB_RECHNR=0000001/09 D_RB_DATUM=10.01.2009 D_RB_AKTE=1\n"
        "D_RB_RECHNR=0000002/09 D_RB_DATUM=15.02.2009 D_RB_AKTE=2\n"
        "D_RB_RECHNR=0000003/09 D_RB_DATUM=01.03.2009 D_RB_AKTE=3\n");
    CKVI_Window mask(office.Db());
    mask.AddField(8, FieldKind::Date);
    mask.AddField(9, FieldKind::Text, 10);
    mask.AddField(10, FieldKind::Text, 12);
    unsigned short grenze = 0;
    StringToJulianDate(c.grenze, &grenze);
    WriteDate(&mask, 0, 8, grenze);
    WriteText(&mask, 0, 9, "vorher");
    WriteText(&mask, 0, 10, "vorher");
    EXPECT_EQ(0, KaViKorDelReBuch(&mask, 0, "TREBUCH,TREBUCHSA,0,3,4,STAMM,STAMMSA,1,8,9,10"))
        << c.name;
    EXPECT_EQ(c.feld9, ReadText(&mask, 0, 9, 64)) << c.name;
    EXPECT_EQ(c.feld10, ReadText(&mask, 0, 10, 64)) << c.name;
    std::vector<std::string> bleiben;
    for (const std::string& satz : office.RecordBytes("TREBUCH"))
      bleiben.push_back(satz.substr(1, 10));
    EXPECT_EQ(c.bleiben, bleiben) << c.name;
  }
}

// Without a limit date (the field empty) the book stays: every record would lie before "no date".
TEST(KaViKorDelReBuch, WithoutALimitDateNothingIsDeleted) {
  BookkeepingOffice office(
      "table TREBUCH\nD_RB_RECHNR=0000001/09 D_RB_DATUM=10.01.2009 D_RB_AKTE=1\n");
  const std::string vorher = office.Dump("TREBUCH");
  CKVI_Window mask(office.Db());
  mask.AddField(8, FieldKind::Date);
  mask.AddField(9, FieldKind::Text, 10);
  mask.AddField(10, FieldKind::Text, 12);
  WriteDate(&mask, 0, 8, KVI_NO_DATE);
  Journal::Instance().Clear();
  EXPECT_EQ(1000, KaViKorDelReBuch(&mask, 0, "TREBUCH,TREBUCHSA,0,3,4,STAMM,STAMMSA,1,8,9,10"));
  EXPECT_EQ(vorher, office.Dump("TREBUCH"));
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Das Datum, bis zu dem das Rechnungsbuch "
                                     "geleert wird, fehlt. Es wurde nichts geändert. -> OK"});
}

TEST(KaViKorDelReBuch, FieldsOfTheWrongWidthAreRefused) {
  BookkeepingOffice office("table TREBUCH\nD_RB_RECHNR=0000001/09 D_RB_DATUM=10.01.2009\n");
  CKVI_Window mask(office.Db());
  mask.AddField(8, FieldKind::Date);
  WriteDate(&mask, 0, 8, 60000);
  // Field 5 (4 bytes) as the day number, field 2 (10 characters) as the link.
  for (const char* args : {"TREBUCH,TREBUCHSA,0,5,4,STAMM,STAMMSA,1,8,9,10",
                           "TREBUCH,TREBUCHSA,0,3,2,STAMM,STAMMSA,1,8,9,10",
                           "TREBUCH,TREBUCHSA,0,3,4,TREBUCH,TREBUCHSA,0,8,9,10"}) {
    Journal::Instance().Clear();
    EXPECT_EQ(1000, KaViKorDelReBuch(&mask, 0, args)) << args;
    EXPECT_EQ(1u, Journal::Instance().Entries().size()) << args;
    EXPECT_EQ(1u, office.RecordBytes("TREBUCH").size()) << args;
  }
}

}  // namespace

// A record that can not be deleted is reported, and the walk goes on with the next one.
TEST(KaViKorDelReBuch, AFailedDeleteIsReportedAndTheWalkGoesOn) {
  BookkeepingOffice office(
      "table TREBUCH\n"
      "D_RB_RECHNR=0000001/09 D_RB_DATUM=10.01.2009\n"
      "D_RB_RECHNR=0000002/09 D_RB_DATUM=15.02.2009\n");
  CKVI_Window mask(office.Db());
  mask.AddField(8, FieldKind::Date);
  mask.AddField(9, FieldKind::Text, 10);
  WriteDate(&mask, 0, 8, 60000);
  office.Db()->Engine().TestFaults().FailRecord(ISAM_DELETE, "TREBUCH", ISAM_IO_ERROR);
  EXPECT_EQ(0, KaViKorDelReBuch(&mask, 0, "TREBUCH,TREBUCHSA,0,3,4,STAMM,STAMMSA,1,8,9,10"));
  EXPECT_EQ("0000002/09", ReadText(&mask, 0, 9, 16));
  const std::vector<std::string> bleiben = office.RecordBytes("TREBUCH");
  ASSERT_EQ(1u, bleiben.size());
  EXPECT_EQ("0000001/09", bleiben[0].substr(1, 10));
  EXPECT_EQ(
      Journal::Instance().Lines(),
      std::vector<std::string>{"Meldung 21003: Der Datensatz kann nicht gelöscht werden: TREBUCH"});
}
