// The follow-up jobs of a file (KaViZvWVSpeichern, ToDoAutoHolen and its record sequences) and
// the small functions of the enforcement masks, on fixtures, with the outside services' journal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/follow_up/follow_up_jobs.h"
#include "enforce32/testing/rate_fixture.h"
#include "history32/history32.h"
#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

using kvi::Journal;
using kvi::ServiceScript;
using kvi::testing::Day;

const char* const kAuftraege =
    "table PTODO\n"
    "D_PTOD_AUTO=3 D_PTOD_NAME=\"Zahlung prüfen\" D_PTOD_TYP=5\n"
    "D_PTOD_AUTO=4 D_PTOD_NAME=\"Automatik\" D_PTOD_TYP=21\n"
    "table STAMM record STAMMBER\n"
    "D_LFDNR=7 D_AZ=000007/26 D_STA_SACHB=12\n"
    "D_LFDNR=8 D_AZ=000008/26 D_STA_SACHB=13 D_STA_AUTOWV=1\n"
    "table TODO\n"
    "D_TODO_AUTO=1 D_TODO_CM_AUTO=7 D_TODO_STATUS=0 D_TODO_TYP=21 D_TODO_TEXT=eins\n"
    "D_TODO_AUTO=2 D_TODO_CM_AUTO=7 D_TODO_STATUS=2 D_TODO_TYP=21 D_TODO_TEXT=zurückgestellt\n"
    "D_TODO_AUTO=3 D_TODO_CM_AUTO=7 D_TODO_STATUS=4 D_TODO_TYP=21 D_TODO_TEXT=drei\n"
    "D_TODO_AUTO=4 D_TODO_CM_AUTO=7 D_TODO_STATUS=0 D_TODO_TYP=5 D_TODO_TEXT=manuell\n"
    "D_TODO_AUTO=5 D_TODO_CM_AUTO=8 D_TODO_STATUS=1 D_TODO_TYP=21 D_TODO_TEXT=andere\n"
    "D_TODO_AUTO=6 D_TODO_CM_AUTO=7 D_TODO_STATUS=256 D_TODO_TYP=21 D_TODO_TEXT=erledigt\n"
    "D_TODO_AUTO=9 D_TODO_CM_AUTO=7 D_TODO_STATUS=5 D_TODO_TYP=21 D_TODO_TEXT=fünf\n";

// Fields: 1 file number, 2 kind of follow-up, 3 code, 4 follow-up date.
struct Wiedervorlage : kvi::testing::ServiceTest {
  void SetUp() override {
    ServiceTest::SetUp();
    office_.Load(kAuftraege);
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 3);
    mask.AddField(4, FieldKind::Date);
    kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2026} / 6 / 15}});
    Vorbereiten(7, 3, Day("30.06.2026"));
  }
  void TearDown() override {
    kvi::ResetClock();
    ServiceTest::TearDown();
  }
  void Vorbereiten(int akte, int art, unsigned short datum) {
    kvi::WriteLong(&mask, 0, 1, akte);
    kvi::WriteLong(&mask, 0, 2, art);
    kvi::WriteText(&mask, 0, 3, "ZV1");
    kvi::WriteDate(&mask, 0, 4, datum);
  }
  int Speichern() { return KaViZvWVSpeichern(&mask, 0, "1,2,3,4"); }
  std::string Auftraege() { return office_.Dump("TODO"); }
  CKVI_Window mask{office_.Db()};
};

// The open automatic jobs of the file (status up to 4, not 2, type 21) are closed, the last
// found first, then the new job is made with the file's responsible person.
TEST_F(Wiedervorlage, ClosesTheOpenAutomaticJobsAndCreatesTheNewOne) {
  EXPECT_EQ(ToDoAutoHolen(7, office_.Db()), 3);
  EXPECT_EQ(ToDoAutoHolen(8, office_.Db()), 5);
  EXPECT_EQ(ToDoAutoHolen(99, office_.Db()), 0);
  Journal::Instance().Clear();
  ASSERT_EQ(Speichern(), 0);
  EXPECT_EQ(Journal::Instance().Lines(),
            (std::vector<std::string>{
                "Dienst CKVI_ToDo::WV_GetJob(3) -> 0",
                "Dienst CKVI_ToDo::WV_SaveJob(3, 256) -> 0",
                "Dienst CKVI_ToDo::WV_GetJob(1) -> 0",
                "Dienst CKVI_ToDo::WV_SaveJob(1, 256) -> 0",
                "Dienst CKVI_ToDo::WV_CreateJob(\"Zahlung prüfen\", \"ZV1\", 7, 12, " +
                    std::to_string(Day("30.06.2026")) + ", 48, -1, 0, 1, 5) -> 0 Nr. 10",
            }));
  EXPECT_EQ(ToDoAutoHolen(7, office_.Db()), 0);
}

// The same follow-up saved again finds its open job and makes no second one; another date is a
// follow-up of its own.
TEST_F(Wiedervorlage, TheSameFollowUpAgainMakesNoSecondJob) {
  ASSERT_EQ(Speichern(), 0);
  const std::string einmal = Auftraege();
  Journal::Instance().Clear();
  EXPECT_EQ(Speichern(), 0);
  EXPECT_EQ(Auftraege(), einmal);
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  kvi::WriteDate(&mask, 0, 4, Day("01.07.2026"));
  ASSERT_EQ(Speichern(), 0);
  ASSERT_EQ(Journal::Instance().Lines().size(), 1u);
  EXPECT_EQ(Journal::Instance().Lines()[0],
            "Dienst CKVI_ToDo::WV_CreateJob(\"Zahlung prüfen\", \"ZV1\", 7, 12, " +
                std::to_string(Day("01.07.2026")) + ", 48, -1, 0, 1, 5) -> 0 Nr. 11");
}

// With the automatic follow-up mark of the file, the new automatic job is closed at once.
TEST_F(Wiedervorlage, TheAutomaticMarkClosesTheNewJob) {
  Vorbereiten(8, 4, Day("30.06.2026"));
  ASSERT_EQ(Speichern(), 0);
  const std::vector<std::string> zeilen = Journal::Instance().Lines();
  ASSERT_EQ(zeilen.size(), 5u);
  EXPECT_EQ(zeilen[2], "Dienst CKVI_ToDo::WV_CreateJob(\"Automatik\", \"ZV1\", 8, 13, " +
                           std::to_string(Day("30.06.2026")) + ", 48, -1, 0, 1, 21) -> 0 Nr. 10");
  EXPECT_EQ(zeilen[3], "Dienst CKVI_ToDo::WV_GetJob(10) -> 0");
  EXPECT_EQ(zeilen[4], "Dienst CKVI_ToDo::WV_SaveJob(10, 256) -> 0");
}

TEST_F(Wiedervorlage, TodayStoresNothing) {
  const std::string vorher = Auftraege();
  Vorbereiten(7, 3, Day("15.06.2026"));
  ASSERT_EQ(Speichern(), 0);
  EXPECT_EQ(Auftraege(), vorher);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// A job that can not be fetched or saved, and a new job that can not be made, stop the step
// with a message; every job is as before (the step never loops over a job it can not close).
TEST_F(Wiedervorlage, FailuresLeaveTheJobsAsBefore) {
  const std::string vorher = Auftraege();
  struct Fall {
    const char* dienst;
    int beim;  // the call of the service that fails
  } const faelle[] = {
      {"CKVI_ToDo::WV_GetJob", 1},  {"CKVI_ToDo::WV_GetJob", 2},    {"CKVI_ToDo::WV_SaveJob", 1},
      {"CKVI_ToDo::WV_SaveJob", 2}, {"CKVI_ToDo::WV_CreateJob", 1},
  };
  for (const Fall& f : faelle) {
    Forget();
    for (int i = 1; i < f.beim; ++i) ServiceScript::Instance().Answer(f.dienst, {});
    ServiceScript::Instance().Answer(f.dienst, {{"status", "18"}});
    EXPECT_EQ(Speichern(), 1000) << f.dienst << " " << f.beim;
    EXPECT_EQ(Auftraege(), vorher) << f.dienst << " " << f.beim;
    const auto& eintraege = Journal::Instance().Entries();
    ASSERT_FALSE(eintraege.empty());
    EXPECT_NE(eintraege.back().kind, kvi::JournalEntry::Kind::Call) << f.dienst;
  }
  // With the automatic follow-up mark, the close of the new job fails: the new job goes too.
  Forget();
  Vorbereiten(8, 4, Day("30.06.2026"));
  ServiceScript::Instance().Answer("CKVI_ToDo::WV_SaveJob", {});
  ServiceScript::Instance().Answer("CKVI_ToDo::WV_SaveJob", {{"status", "18"}});
  EXPECT_EQ(Speichern(), 1000);
  EXPECT_EQ(Auftraege(), vorher);
  // An unknown follow-up kind makes no job and closes none.
  Forget();
  Vorbereiten(7, 77, Day("30.06.2026"));
  EXPECT_EQ(Speichern(), 1000);
  EXPECT_EQ(Auftraege(), vorher);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14237});
}

TEST(ToDoBedi, TheFourTermsInOrder) {
  kvi::testing::TestOffice office;
  ToDoBedi bedingung(7);
  bedingung.Bind(office.Db(), "TODO", "TODOSA", "I_TODO_CM_AUTO");
  char text[1] = {};
  bedingung.KVI_UebSEQBEDI(text);
  const auto zahl = [](int32_t wert) {
    return std::string(reinterpret_cast<const char*>(&wert), 4);
  };
  struct Term {
    std::string feld;
    short vergleich;
    std::string wert;
    short verbindung;
  } const erwartet[] = {
      {"D_TODO_CM_AUTO", 1, zahl(7), 1},
      {"D_TODO_STATUS", 6, zahl(4), 1},
      {"D_TODO_STATUS", 4, zahl(2), 1},
      {"D_TODO_TYP", 1, zahl(21), 0},
  };
  ASSERT_EQ(bedingung.Terms().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const CKVI_TUebSeq::Term& t = bedingung.Terms()[i];
    EXPECT_EQ(t.kind, 2) << i;
    EXPECT_EQ(t.field, erwartet[i].feld) << i;
    EXPECT_EQ(t.length, -1) << i;
    EXPECT_EQ(t.comparison, erwartet[i].vergleich) << i;
    EXPECT_EQ(t.value, erwartet[i].wert) << i;
    EXPECT_EQ(t.link, erwartet[i].verbindung) << i;
  }
}

struct Maske : kvi::testing::ServiceTest {
  void SetUp() override {
    ServiceTest::SetUp();
    for (int f = 1; f <= 6; ++f) mask.AddField(f, FieldKind::Text, 120);
    for (int f = 7; f <= 9; ++f) mask.AddField(f, FieldKind::Long);
    mask.AddField(10, FieldKind::Text, 400);
  }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 401); }
  CKVI_Window mask{office_.Db()};
};

TEST_F(Maske, OfficeDesignationAndPaymentPurpose) {
  struct Fall {
    const char* code;
    const char* erwartet;
  } const faelle[] = {
      {"1", "Rechtsanwalt Dr. Muster Hauptstr. 1 Köln, 50667 Fachanwalt"},
      {"2", "Rechtsanwälte Dr. Muster Hauptstr. 1 Köln, 50667 Fachanwalt"},
      {"5", "Rechtsanwältin Dr. Muster Hauptstr. 1 Köln, 50667 Fachanwalt"},
      {"6", "Rechtsanwältinnen Dr. Muster Hauptstr. 1 Köln, 50667 Fachanwalt"},
  };
  kvi::WriteText(&mask, 0, 2, "Dr. Muster");
  kvi::WriteText(&mask, 0, 3, "Hauptstr. 1");
  kvi::WriteText(&mask, 0, 4, "Köln");
  kvi::WriteText(&mask, 0, 5, "50667");
  kvi::WriteText(&mask, 0, 6, "Fachanwalt");
  for (const Fall& f : faelle) {
    kvi::WriteText(&mask, 0, 1, f.code);
    ASSERT_EQ(KaViZvKanzlei(&mask, 0, "10,1,2,3,4,5,6"), 0);
    EXPECT_EQ(Text(10), f.erwartet) << f.code;
  }
  kvi::WriteText(&mask, 0, 1, "000007/26");
  kvi::WriteText(&mask, 0, 2, "Rate Juni");
  ASSERT_EQ(KaViZvZweck(&mask, 0, "10,1,2"), 0);
  EXPECT_EQ(Text(10), "AZ:000007/26   Rate Juni");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST_F(Maske, InvoiceNumbersOfTheClaimsAccount) {
  office_.Load(
      "table MAND3\n"
      "D_KTONR=7 D_BELDAT=01.02.2026 D_ZAEHLER=1 D_BRECHNR=0000012/26\n"
      "D_KTONR=7 D_BELDAT=01.03.2026 D_ZAEHLER=2\n"
      "D_KTONR=7 D_BELDAT=01.04.2026 D_ZAEHLER=3 D_BRECHNR=0000015/26\n"
      "D_KTONR=7 D_BELDAT=01.05.2026 D_ZAEHLER=4 D_BRECHNR=0000012/26\n"
      "D_KTONR=8 D_BELDAT=01.02.2026 D_ZAEHLER=1 D_BRECHNR=0000099/26\n");
  for (const auto& [konto, erwartet] :
       {std::pair{7, "RN:0000012/26,0000015/26 "}, std::pair{9, "RN "}}) {
    kvi::WriteLong(&mask, 0, 7, konto);
    ASSERT_EQ(KaViZvRechnungenHolen(&mask, 0, "7,10"), 0);
    EXPECT_EQ(Text(10), erwartet);
  }
  ServiceScript::Instance().Answer("CKVI_FORD::Forderungen_Schreiben", {{"status", "2"}});
  kvi::WriteText(&mask, 0, 10, "vorher");
  EXPECT_EQ(KaViZvRechnungenHolen(&mask, 0, "7,10"), 1000);
  EXPECT_EQ(Text(10), "vorher");
}

TEST_F(Maske, DocumentHistoryTakesTheFileNumber) {
  kvi::WriteText(&mask, 0, 1, "000007/26ABCDEF");
  const unsigned nachricht = RegisterWindowMessageA("KVI_WM_MRG_SETDOCHISTO");
  struct Fall {
    unsigned nachricht;
    bool mitHistorie;
    int aufrufe;
  } const faelle[] = {{nachricht, true, 1}, {nachricht + 1, true, 0}, {nachricht, false, 0}};
  for (const Fall& f : faelle) {
    CKVI_History historie;
    EXPECT_EQ(KaViZvMrgSetDocHisto(&mask, f.nachricht, 0,
                                   f.mitHistorie ? reinterpret_cast<long>(&historie) : 0, "1"),
              0);
    EXPECT_EQ(historie.SetCount(), f.aufrufe);
    if (f.aufrufe) {
      EXPECT_EQ(historie.AccountNo(), "000007/26AB");
    }
  }
}

TEST_F(Maske, GarnisheeRelationAndPartyName) {
  kvi::WriteLong(&mask, 0, 7, 11);
  kvi::WriteLong(&mask, 0, 8, 22);
  ASSERT_EQ(KaViZvDrittschAsiStart(&mask, 0, "2,7,8"), 0);
  ASSERT_EQ(KaViZvDrittschAsiStart(&mask, 0, "1,7,8"), 0);
  EXPECT_EQ(Journal::Instance().Lines(),
            (std::vector<std::string>{"Dienst KVI_ChangeZvPfute(11, 22) -> 0",
                                      "Dienst KVI_NewRelationZv(11, 22) -> 0"}));

  office_.Load(
      "table MAND2\n"
      "D_M2NR=5 D_M2NAME=Musterfrau D_M2RUNAM=Erika\n"
      "D_M2NR=6 D_M2NAME=\"Bau GmbH\"\n");
  for (const auto& [partei, name] :
       {std::pair{5, "Erika Musterfrau"}, std::pair{6, "Bau GmbH"}, std::pair{99, ""}}) {
    kvi::WriteLong(&mask, 0, 9, partei);
    ASSERT_EQ(KaViZvGetName(&mask, 0, "9,10"), 0);
    EXPECT_EQ(Text(10), name);
  }
}

// A sub-file is refused: the mask shows its main file instead, with the message when item 2 asks
// for it; a main file stays; an item that names no field of the mask is refused.
TEST_F(Maske, SubFilesAreReplacedByTheirMainFile) {
  office_.Load(
      "table STAMM\n"
      "D_LFDNR=10 D_AZ=000010/26\n"
      "D_LFDNR=11 D_AZ=000011/26 D_STA_HAUPTAKTE=10\n");
  mask.AddTransferDefinition({"AKTE", "STAMM", "STAMMSA", {{7, "D_LFDNR"}, {1, "D_AZ"}}});
  struct Fall {
    int akte;
    const char* args;
    int danach;
    const char* az;
    std::size_t meldungen;
  } const faelle[] = {
      {11, "7,AKTE,1", 10, "000010/26", 1}, {11, "7,AKTE", 10, "000010/26", 0},
      {10, "7,AKTE,1", 10, "vorher", 0},    {11, "99,AKTE,1", 11, "vorher", 1},
      {11, ",AKTE,1", 11, "vorher", 1},
  };
  for (const Fall& f : faelle) {
    Forget();
    kvi::WriteLong(&mask, 0, 7, f.akte);
    kvi::WriteText(&mask, 0, 1, "vorher");
    const bool keinFeld = f.args[0] != '7';
    ASSERT_EQ(KaViUntAktHauAkt(&mask, 0, f.args), keinFeld ? 1000 : 0) << f.args;
    EXPECT_EQ(kvi::ReadLong(&mask, 0, 7), f.danach) << f.args;
    EXPECT_EQ(Text(1), f.az) << f.args;
    ASSERT_EQ(Journal::Instance().Entries().size(), f.meldungen) << f.args;
    if (keinFeld) {
      EXPECT_EQ(Journal::Instance().Entries()[0].text,
                "Posten 0 des Aufrufs nennt kein Feld der Maske. Es wurde nichts geändert.");
    } else if (f.meldungen) {
      EXPECT_EQ(Journal::Instance().Entries()[0].text,
                "Es können nur Hauptakten bearbeitet werden");
      EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Systemmeldung");
    }
  }
}

// The next job of the same file and status is moved into the mask with its type made 0;
// nothing is written.
TEST_F(Maske, NextRecordOfTheFileIntoTheMask) {
  office_.Load(kAuftraege);
  mask.AddTransferDefinition(
      {"JOB",
       "TODO",
       "TODOSA",
       {{7, "D_TODO_CM_AUTO"}, {8, "D_TODO_STATUS"}, {9, "D_TODO_TYP"}, {10, "D_TODO_TEXT"}}});
  const std::string vorher = office_.Dump("TODO");
  struct Fall {
    int akte, status;
    int typ;
    const char* text;
  } const faelle[] = {
      {7, 0, 0, "eins"},     // the first job of file 7 has status 0
      {7, 2, 33, "vorher"},  // the first job of file 7 has another status
      {8, 1, 0, "andere"},
      {99, 0, 33, "vorher"},
  };
  for (const Fall& f : faelle) {
    kvi::WriteLong(&mask, 0, 7, f.akte);
    kvi::WriteLong(&mask, 0, 8, f.status);
    kvi::WriteLong(&mask, 0, 9, 33);
    kvi::WriteText(&mask, 0, 10, "vorher");
    ASSERT_EQ(KaViZvAktAzGegnerEinlesen(&mask, 0, "1,JOB,"), 0);
    EXPECT_EQ(kvi::ReadLong(&mask, 0, 9), f.typ) << f.akte << " " << f.status;
    EXPECT_EQ(Text(10), f.text) << f.akte << " " << f.status;
  }
  EXPECT_EQ(office_.Dump("TODO"), vorher);
  EXPECT_EQ(KaViZvAktAzGegnerEinlesen(&mask, 0, "1,FEHLT,"), 1000);
  EXPECT_EQ(KaViZvAktAzGegnerEinlesen(&mask, 0, "9,JOB,"), 1000);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), (std::vector<int>{14236, 12033}));
}

// The job moved in is a load of the fields of the transfer definition, and the call declares
// them: a refused call puts them back as they were, a second call finds the same job and
// changes nothing more.
TEST_F(Maske, TheJobMovedInIsALoadOfTheTransferFields) {
  office_.Load(kAuftraege);
  mask.AddTransferDefinition(
      {"JOB",
       "TODO",
       "TODOSA",
       {{7, "D_TODO_CM_AUTO"}, {8, "D_TODO_STATUS"}, {9, "D_TODO_TYP"}, {10, "D_TODO_TEXT"}}});
  kvi::WriteLong(&mask, 0, 7, 7);
  kvi::WriteLong(&mask, 0, 8, 0);
  kvi::WriteLong(&mask, 0, 9, 33);
  kvi::WriteText(&mask, 0, 10, "vorher");
  kvi::AmEndeAblehnenSetzen(true);
  KaViZvAktAzGegnerEinlesen(&mask, 0, "1,JOB,");
  kvi::AmEndeAblehnenSetzen(false);
  EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt);
  EXPECT_EQ(kvi::ReadLong(&mask, 0, 9), 33);
  EXPECT_EQ(Text(10), "vorher");
  for (int lauf = 0; lauf < 2; ++lauf) {
    ASSERT_EQ(KaViZvAktAzGegnerEinlesen(&mask, 0, "1,JOB,"), 0) << lauf;
    EXPECT_EQ(kvi::ReadLong(&mask, 0, 9), 0) << lauf;
    EXPECT_EQ(Text(10), "eins") << lauf;
  }
  ASSERT_NE(kvi::LetzterAufruf().erklaerung, nullptr);
  EXPECT_EQ(kvi::LetzterAufruf().erklaerung->nahme, kvi::Nahme::Nichts);
  EXPECT_STREQ(kvi::LetzterAufruf().erklaerung->aendert, "U1");  // the fields of "JOB"
}

// A table whose records are shorter than 16 bytes has no room for the 4 bytes at 12 that are
// cleared in the record found: it is refused (14249, 1000) before anything is read or moved; one
// of 16 bytes is taken. The table lies in a dictionary of its own, since the office's has none
// so short.
TEST(KaViZvAktAzGegnerEinlesen, ARecordWithoutTheFourBytesAtTwelveIsRefused) {
  struct Fall {
    int laenge;
    int ergebnis;
    int32_t nummer;    // field 4 afterwards: the number of the record moved in
    const char* text;  // field 3 afterwards
  } const faelle[] = {
      {13, 1000, 0, "x"},
      {15, 1000, 0, "x"},
      {16, 0, 1, ""},
  };
  for (const Fall& f : faelle) {
    isam::testing::TempRoot root;
    std::filesystem::create_directories(root.Path() / "dict");
    std::ofstream(root.Path() / "dict" / "KURZ.table")
        << "table KURZ\nhome office\nrecord KURZSA " << f.laenge
        << "\nfield D_K_NR 1 0 4 int\nfield D_K_AKTE 2 4 4 int\nfield D_K_PARTEI 3 8 4 int\n"
           "field D_K_TEXT 4 12 "
        << f.laenge - 12
        << " text\nindex I_K_AKTE 1 duplicates\nsegment D_K_AKTE\nsegment D_K_PARTEI\n";
    CKVI_IsamKavi db(root.Path() / "office", root.Path() / "dict");
    std::string fehler;
    ASSERT_TRUE(isam::LoadFixture(db, "table KURZ\nD_K_NR=1 D_K_AKTE=7 D_K_PARTEI=2 D_K_TEXT=ab\n",
                                  &fehler))
        << fehler;
    CKVI_Window mask(&db);
    for (int feld : {1, 2, 4}) mask.AddField(feld, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 4);
    mask.AddTransferDefinition(
        {"K",
         "KURZ",
         "KURZSA",
         {{4, "D_K_NR"}, {1, "D_K_AKTE"}, {2, "D_K_PARTEI"}, {3, "D_K_TEXT"}}});
    kvi::WriteLong(&mask, 0, 1, 7);
    kvi::WriteLong(&mask, 0, 2, 2);
    kvi::WriteText(&mask, 0, 3, "x");
    Journal::Instance().Clear();
    EXPECT_EQ(KaViZvAktAzGegnerEinlesen(&mask, 0, "1,K,"), f.ergebnis) << f.laenge;
    EXPECT_EQ(kvi::ReadLong(&mask, 0, 4), f.nummer) << f.laenge;
    EXPECT_EQ(kvi::ReadText(&mask, 0, 3, 5), f.text) << f.laenge;
    EXPECT_EQ(Journal::Instance().MessageNumbers(),
              f.ergebnis ? std::vector<int>{14249} : std::vector<int>{})
        << f.laenge;
  }
  Journal::Instance().Clear();
}

}  // namespace
