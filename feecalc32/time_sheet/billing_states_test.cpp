#include "feecalc32/time_sheet/billing_states.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/record_numbers.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/record_testing.h"
#include "feecalc32/testing/workstations_testing.h"
#include "isamdb/engine.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::BillingOffice;
using kvi::testing::FelderPruefen;
using kvi::testing::Linie;
using kvi::testing::SatzWerte;

namespace {

using namespace std::chrono;

// Users 3 (owner and sales user of entry 11), 4 (owner of entry 12) and 5 (its sales user).
// Time bill 1 is open, 2 billed; 5 and 6 were taken over by 1, 7 by 2. The statistics of
// February 2026 and of the year hold the recorded time and the proposed invoices of the entries.
const char* const kBuero =
    "table USER\n"
    "D_US_AUTO=3 D_US_KOSTST=K0003 D_US_RAEKZ=CCC\n"
    "D_US_AUTO=4 D_US_KOSTST=K0004 D_US_RAEKZ=DDD\n"
    "D_US_AUTO=5 D_US_KOSTST=K0005 D_US_RAEKZ=EEE\n"
    "table TBTBILL\n"
    "D_TBTB_AUTO=1 D_TBTB_DESC=Beratung D_TBTB_STATUS=0 D_TBTB_WORKSTATE=3\n"
    "D_TBTB_AUTO=2 D_TBTB_DESC=Vertrag D_TBTB_STATUS=1 D_TBTB_AB_RECHNR=0000007/26\n"
    "D_TBTB_AUTO=5 D_TBTB_STATUS=4 D_TBTB_FUT_AUTO=1\n"
    "D_TBTB_AUTO=6 D_TBTB_STATUS=4 D_TBTB_FUT_AUTO=1\n"
    "D_TBTB_AUTO=7 D_TBTB_STATUS=4 D_TBTB_FUT_AUTO=2\n"
    "table TBSHEET\n"
    "D_TBSH_AUTO=11 D_TBSH_AMOUNT=200 D_TBSH_OWNER_USER=3 D_TBSH_UMSATZ_USER=3 D_TBSH_STATUS=1 \\\n"
    "  D_TBSH_WORKSTATE=1\n"
    "D_TBSH_AUTO=12 D_TBSH_AMOUNT=100 D_TBSH_OWNER_USER=4 D_TBSH_UMSATZ_USER=5 D_TBSH_STATUS=1 \\\n"
    "  D_TBSH_WORKSTATE=1\n"
    "D_TBSH_AUTO=13 D_TBSH_AMOUNT=80 D_TBSH_OWNER_USER=3 D_TBSH_UMSATZ_USER=3 D_TBSH_STATUS=1\n"
    "table TBSTASHE\n"
    "D_TBSS_MONAT=02 D_TBSS_JAHR=2026 D_TBSS_USER=3 D_TBSS_KENN=U D_TBSS_TIMESH_UOWN=500 \\\n"
    "  D_TBSS_TIMESH_UKUM=500 D_TBSS_VORORG_UOWN=500 D_TBSS_VORORG_UKUM=500\n"
    "D_TBSS_MONAT=00 D_TBSS_JAHR=2026 D_TBSS_USER=3 D_TBSS_KENN=U D_TBSS_TIMESH_UOWN=900 \\\n"
    "  D_TBSS_TIMESH_UKUM=900 D_TBSS_VORORG_UOWN=900 D_TBSS_VORORG_UKUM=900\n"
    "D_TBSS_MONAT=02 D_TBSS_JAHR=2026 D_TBSS_USER=4 D_TBSS_KENN=Z D_TBSS_TIMESH_UOWN=300 \\\n"
    "  D_TBSS_VORORG_UOWN=300\n"
    "D_TBSS_MONAT=00 D_TBSS_JAHR=2026 D_TBSS_USER=4 D_TBSS_KENN=Z D_TBSS_TIMESH_UOWN=300 \\\n"
    "  D_TBSS_VORORG_UOWN=300\n"
    "D_TBSS_MONAT=02 D_TBSS_JAHR=2026 D_TBSS_USER=5 D_TBSS_KENN=Z D_TBSS_TIMESH_UKUM=300 \\\n"
    "  D_TBSS_VORORG_UKUM=300\n"
    "D_TBSS_MONAT=00 D_TBSS_JAHR=2026 D_TBSS_USER=5 D_TBSS_KENN=Z D_TBSS_TIMESH_UKUM=300 \\\n"
    "  D_TBSS_VORORG_UKUM=300\n";

const std::vector<std::string> kTabellen = {"BUERO",    "USER",     "TBTBILL", "TBSHEET",
                                            "TBTBILSP", "TBBILSP2", "TBSTASHE"};

// The list line of an entry (ZeitEintragZeile): number, owner, sales user, date, rate, recorded
// and adjusted amount, recorded and adjusted units, the second date.
std::string EintragsZeile(int nummer, int eigner, int umsatz, const char* betrag,
                          const char* einheiten, const char* zweitesDatum = "") {
  auto rechts = [](const std::string& text, int breite) {
    return std::string(breite - text.size(), ' ') + text;
  };
  return Linie({{0, rechts(std::to_string(nummer), 12)},
                {12, rechts(std::to_string(eigner), 12)},
                {24, rechts(std::to_string(umsatz), 12)},
                {36, "10.02.2026"},
                {46, rechts("150,00", 15)},
                {61, rechts(betrag, 15)},
                {76, rechts(betrag, 15)},
                {91, rechts(einheiten, 10)},
                {101, rechts("1,00", 10)},
                {111, zweitesDatum}},
               130);
}

// The time-billing mask: d 4, count 6, array 7, invoice number 8, matters 9 and 11, description
// 10, net share 12, fee-law text 13, entry list 14, base 15, billing day 28, flag 30, time-bill
// list 31.
void ZeitFelder(CKVI_Window& mask) {
  for (int f : {4, 6, 7, 9, 11}) mask.AddField(f, FieldKind::Long);
  for (int f : {8, 10, 13, 30}) mask.AddField(f, FieldKind::Text, 60);
  for (int f : {12, 15}) mask.AddField(f, FieldKind::Double);
  for (int f : {14, 31}) mask.AddField(f, FieldKind::List);
  mask.AddField(28, FieldKind::Date);
  WriteDate(&mask, 0, 28, KVI_Datum().KVI_DateToJulian(14, 3, 2026));
}

struct ZeitMaske {
  BillingOffice office;
  CKVI_Window mask{office.Db(), nullptr, "Zeitabrechnung"};

  // The office of kBuero with `mehr` on top.
  explicit ZeitMaske(const std::string& mehr = "")
      : office(std::string(kBuero) + mehr, kTabellen, "feecalc32/testing/records") {
    ZeitFelder(mask);
  }
  TListBox& Liste(int feld) { return *FieldInfo(&mask, 0, feld).List(); }
  void Fuellen(int feld, const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) Liste(feld).AddString(z.c_str());
  }
  int Rufen(const std::string& args) { return KaViKorTimeSheet(&mask, 0, args.c_str()); }
  SatzWerte Satz(const char* table, const char* feld, int nummer) {
    return office.Record(table, feld, std::to_string(nummer));
  }
  SatzWerte Statistik(const char* monat, int benutzer) {
    for (SatzWerte& r : office.Records("TBSTASHE"))
      if (r["D_TBSS_MONAT"] == monat && r["D_TBSS_USER"] == std::to_string(benutzer)) return r;
    return {};
  }
};

struct Abrechnung : ::testing::Test, ZeitMaske {
  void SetUp() override {
    SetClock(local_days{2026y / March / 14} + 10h + 30min);
    CurrentSession().userNumber = 7;
  }
  void TearDown() override {
    ResetClock();
    CurrentSession().userNumber = 1;
  }
};

// Time bill d marked as billed with an invoice, as sub-mode 2 leaves it.
void AlsAbgerechnet(ZeitMaske& m, int32_t d) {
  Record satz(&m.mask, "TBTBILL", "TBTBILLSA", 0);
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&d), sizeof d));
  ASSERT_EQ(ISAM_OK, satz.Read(ISAM_GET_EQUAL));
  TRECORDFIELD typ;
  ASSERT_TRUE(satz.FieldByName("D_TBTB_AB_TYP", typ));
  satz.SetText(typ, "1");
  ASSERT_EQ(ISAM_OK, satz.Update());
}

const char* const kErstellen =
    "3,TBTBILL,TBTBILLSA,0,4,4,6,7,8,9,10,11,12,13,14,15,TBSHEET,TBSHEETSA,0,TBTBILSP,TBTBILSPSA,"
    "0,TBBILSP2,TBBILSP2SA,0,TBSTASHE,TBSTASHESA,3,28";

// Entries 11 (200,00, 120 minutes, owner = sales user 3) and 12 (100,00, 60 minutes, owner 4,
// sales user 5) billed into a new time bill with the net share 240 on the base 300: 80 % each,
// 160 and 80.
TEST_F(Abrechnung, ATimeBillIsCreatedFromTheSelectedEntries) {
  Fuellen(14, {EintragsZeile(11, 3, 3, "200,00", "120,00"),
               EintragsZeile(12, 4, 5, "100,00", "60,00")});
  RecordNumbers(&mask, 0, 6, 7).Replace({11, 12});
  const std::size_t getragen = CarriedCount();
  WriteLong(&mask, 0, 4, 1);
  WriteText(&mask, 0, 8, "0000042/26");
  WriteLong(&mask, 0, 9, 1001);
  WriteText(&mask, 0, 10, "Beratung Februar");
  WriteLong(&mask, 0, 11, 1002);
  WriteDouble(&mask, 0, 12, 240);
  WriteText(&mask, 0, 13, "nach RVG");
  WriteDouble(&mask, 0, 15, 300);

  EXPECT_EQ(Rufen(kErstellen), 0);
  EXPECT_TRUE(Journal::Instance().Entries().empty()) << Journal::Instance().Lines()[0];

  // The new time bill (number 8, after the highest), billed with the invoice number.
  FelderPruefen(Satz("TBTBILL", "D_TBTB_AUTO", 8), "D_TBTB_",
                {{"DESC", "Beratung Februar"},
                 {"STATUS", "1"},
                 {"WORKSTATE", "2"},
                 {"TYP", "E"},
                 {"AMOUNT", "240"},
                 {"AB_RECHNR", "0000042/26"},
                 {"AB_DATE", "14.03.2026"},
                 {"AB_TYP", "2"},
                 {"CM_AUTO", "1001"},
                 {"AM_AUTO", "1002"}},
                "new time bill");
  // The entries billed into it with their adjusted amounts.
  FelderPruefen(Satz("TBSHEET", "D_TBSH_AUTO", 11), "D_TBSH_",
                {{"TBTB_AUTO", "8"}, {"STATUS", "8"}, {"AB_AMOUNT", "160"}, {"AB_PERCENT", "80"}},
                "entry 11");
  FelderPruefen(Satz("TBSHEET", "D_TBSH_AUTO", 12), "D_TBSH_",
                {{"TBTB_AUTO", "8"}, {"STATUS", "8"}, {"AB_AMOUNT", "80"}, {"AB_PERCENT", "80"}},
                "entry 12");
  // The list lines as the adjustment wrote them: 160,00 and 80,00, ratio 0,80.
  EXPECT_EQ(Liste(14).Items()[0].substr(76, 15), "         160,00");
  EXPECT_EQ(Liste(14).Items()[1].substr(101, 10), "      0,80");
  // The split: sales user 3 with 160 (66,67 %) and owner 3; sales user 5 with 80 (33,33 %) and
  // owner 4.
  std::vector<SatzWerte> splits = office.Records("TBTBILSP");
  ASSERT_EQ(splits.size(), 2u);
  FelderPruefen(splits[0], "D_TBTS_",
                {{"TBTB_AUTO", "8"}, {"US_AUTO", "3"}, {"WANTEIL", "160"}, {"PANTEIL", "66,67"}},
                "split 3");
  FelderPruefen(splits[1], "D_TBTS_",
                {{"TBTB_AUTO", "8"}, {"US_AUTO", "5"}, {"WANTEIL", "80"}, {"PANTEIL", "33,33"}},
                "split 5");
  const std::vector<SatzWerte> eigner = office.Records("TBBILSP2");
  ASSERT_EQ(eigner.size(), 2u);
  FelderPruefen(eigner[0], "D_TBS2_",
                {{"TBTS_AUTO", splits[0]["D_TBTS_AUTO"]}, {"US_AUTO", "3"}, {"WANTEIL", "160"}},
                "owner 3");
  FelderPruefen(eigner[1], "D_TBS2_",
                {{"TBTS_AUTO", splits[1]["D_TBTS_AUTO"]}, {"US_AUTO", "4"}, {"WANTEIL", "80"}},
                "owner 4");
  // The statistics: the recorded time leaves February and the year, the billed fees enter
  // March and the year; user 3 in its own and its credited groups, user 4 in its own, user 5 in
  // its credited ones.
  FelderPruefen(Statistik("02", 3), "D_TBSS_", {{"TIMESH_UOWN", "300"}, {"TIMESH_UKUM", "300"}},
                "February 3");
  FelderPruefen(Statistik("03", 3), "D_TBSS_",
                {{"BRAORG_UOWN", "200"},
                 {"BRABEW_UOWN", "160"},
                 {"BRAPRO_UOWN", "80"},
                 {"BRAORG_UKUM", "200"},
                 {"BRABEW_UKUM", "160"},
                 {"BRAORG_SOWN", "120"},
                 {"BRABEW_SOWN", "0,8"},
                 {"KENN", "U"}},
                "March 3");
  FelderPruefen(Statistik("00", 3), "D_TBSS_",
                {{"TIMESH_UOWN", "700"}, {"BRAORG_UOWN", "200"}, {"BRAORG_UKUM", "200"}}, "year 3");
  FelderPruefen(Statistik("02", 4), "D_TBSS_", {{"TIMESH_UOWN", "200"}, {"TIMESH_UKUM", "0"}},
                "February 4");
  FelderPruefen(Statistik("03", 4), "D_TBSS_",
                {{"BRAORG_UOWN", "100"}, {"BRABEW_UOWN", "80"}, {"BRAORG_UKUM", "0"}}, "March 4");
  FelderPruefen(Statistik("02", 5), "D_TBSS_", {{"TIMESH_UKUM", "200"}, {"TIMESH_UOWN", "0"}},
                "February 5");
  FelderPruefen(Statistik("03", 5), "D_TBSS_",
                {{"BRAORG_UKUM", "100"}, {"BRABEW_UKUM", "80"}, {"BRAORG_UOWN", "0"}}, "March 5");
  FelderPruefen(Statistik("00", 5), "D_TBSS_", {{"TIMESH_UKUM", "200"}, {"BRAORG_UKUM", "100"}},
                "year 5");
  // The array has gone, and count and array field say so.
  EXPECT_EQ(ReadLong(&mask, 0, 6), 0);
  EXPECT_EQ(ReadLong(&mask, 0, 7), 0);
  EXPECT_EQ(CarriedCount(), getragen - 1);
}

// One user owns every entry and is their sales user: one split record, one owner record, and
// per entry and pass only the calls "-" and "+" (each moves the own and the credited groups).
TEST_F(Abrechnung, OneUserOwnsAndSellsEveryEntry) {
  Fuellen(14,
          {EintragsZeile(11, 3, 3, "200,00", "120,00"), EintragsZeile(13, 3, 3, "80,00", "30,00")});
  RecordNumbers(&mask, 0, 6, 7).Replace({11, 13});
  WriteDouble(&mask, 0, 12, 280);
  WriteDouble(&mask, 0, 15, 280);
  EXPECT_EQ(Rufen(kErstellen), 0);
  std::vector<SatzWerte> splits = office.Records("TBTBILSP");
  ASSERT_EQ(splits.size(), 1u);
  FelderPruefen(splits[0], "D_TBTS_", {{"US_AUTO", "3"}, {"WANTEIL", "280"}, {"PANTEIL", "100"}},
                "split");
  const std::vector<SatzWerte> eigner = office.Records("TBBILSP2");
  ASSERT_EQ(eigner.size(), 1u);
  FelderPruefen(eigner[0], "D_TBS2_",
                {{"TBTS_AUTO", splits[0]["D_TBTS_AUTO"]}, {"US_AUTO", "3"}, {"WANTEIL", "280"}},
                "owner");
  for (const char* monat : {"03", "00"})
    FelderPruefen(Statistik(monat, 3), "D_TBSS_",
                  {{"BRAORG_UOWN", "280"}, {"BRAORG_UKUM", "280"}, {"BRAORG_SOWN", "150"}},
                  std::string("user 3, month ") + monat);
  FelderPruefen(Statistik("02", 3), "D_TBSS_", {{"TIMESH_UOWN", "220"}, {"TIMESH_UKUM", "220"}},
                "February");
  EXPECT_EQ(office.Records("TBSTASHE").size(), 7u);  // March of user 3 is the only new record
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// A time bill that can not be inserted leaves the entries, splits and statistics as they were;
// a count of 0 writes nothing at all.
TEST_F(Abrechnung, NoTimeBillNoEntriesSplitsOrStatistics) {
  Fuellen(14, {EintragsZeile(11, 3, 3, "200,00", "120,00")});
  WriteLong(&mask, 0, 4, 1);
  WriteDouble(&mask, 0, 12, 150);
  WriteDouble(&mask, 0, 15, 200);
  const std::vector<std::string> tabellen = {"TBTBILL", "TBSHEET", "TBTBILSP", "TBBILSP2",
                                             "TBSTASHE"};
  auto dumps = [&] {
    std::vector<std::string> d;
    for (const std::string& t : tabellen) d.push_back(office.Dump(t));
    return d;
  };
  const std::vector<std::string> vorher = dumps();

  RecordNumbers(&mask, 0, 6, 7).Replace({11});
  office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "TBTBILL", ISAM_IO_ERROR);
  EXPECT_EQ(Rufen(kErstellen), 0);
  EXPECT_EQ(dumps(), vorher);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14230});
  EXPECT_EQ(ReadLong(&mask, 0, 6), 1);  // the selection stays for another try

  Journal::Instance().Clear();
  WriteLong(&mask, 0, 6, 0);
  EXPECT_EQ(Rufen(kErstellen), 0);
  EXPECT_EQ(dumps(), vorher);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// Creating, billing and taking back a time bill are each one step: a failure at any insert,
// update or delete of their tables is reported and leaves every table, the entry list and the
// selection's count as they were.
TEST_F(Abrechnung, AFailureAtEveryWriteLeavesEveryTableAsItWas) {
  const std::vector<std::string> tabellen = {"TBTBILL", "TBSHEET", "TBTBILSP", "TBBILSP2",
                                             "TBSTASHE"};
  auto zustand = [&](ZeitMaske& m) {
    std::vector<std::string> d;
    for (const std::string& t : tabellen) d.push_back(t + ": " + m.office.Dump(t));
    for (const std::string& zeile : m.Liste(14).Items()) d.push_back(zeile);
    d.push_back("count " + std::to_string(ReadLong(&m.mask, 0, 6)));
    return d;
  };
  struct Fall {
    const char* name;
    const char* args;
  };
  const Fall faelle[] = {
      {"creating", kErstellen},
      {"billing", "3,TBTBILL,TBTBILLSA,0,4,2,8,30,14,TBSHEET,TBSHEETSA,0,TBSTASHE,TBSTASHESA,3,28"},
      {"taking back", "3,TBTBILL,TBTBILLSA,0,4,3,14,TBSHEET,TBSHEETSA,0,TBSTASHE,TBSTASHESA,3"},
  };
  for (const Fall& f : faelle) {
    int schreibstellen = 0;
    for (const std::string& tabelle : tabellen)
      for (int operation : {ISAM_INSERT, ISAM_UPDATE, ISAM_DELETE})
        for (int at = 1;; ++at) {
          ZeitMaske m;
          m.Fuellen(14, {EintragsZeile(11, 3, 3, "200,00", "120,00", "14.03.2026"),
                         EintragsZeile(12, 4, 5, "100,00", "60,00", "14.03.2026")});
          RecordNumbers(&m.mask, 0, 6, 7).Replace({11, 12});
          WriteLong(&m.mask, 0, 4, 1);
          WriteText(&m.mask, 0, 8, "0000042/26");
          WriteDouble(&m.mask, 0, 12, 240);
          WriteDouble(&m.mask, 0, 15, 300);
          if (std::string(f.name) == "taking back") AlsAbgerechnet(m, 1);
          const std::vector<std::string> vorher = zustand(m);
          isam::Faults& faults = m.office.Db()->Engine().TestFaults();
          faults.FailRecord(operation, tabelle, ISAM_IO_ERROR, at);
          EXPECT_EQ(m.Rufen(f.args), 0);
          if (faults.Armed()) break;
          ++schreibstellen;
          const std::string fall = std::string(f.name) + ": " + tabelle + " " +
                                   std::to_string(operation) + " #" + std::to_string(at);
          EXPECT_FALSE(Journal::Instance().MessageNumbers().empty()) << fall;
          if (std::string(f.name) == "taking back") {
            // The record's failure alone would not say that the billing still stands.
            bool gesagt = false;
            for (const JournalEntry& e : Journal::Instance().Entries())
              gesagt = gesagt ||
                       e.text.find(
                           "Die Rücknahme der Abrechnung der Zeitrechnung 1 ist "
                           "gescheitert; es wurde nichts zurückgenommen.") != std::string::npos;
            EXPECT_TRUE(gesagt) << fall;
          }
          EXPECT_EQ(vorher, zustand(m)) << fall;
          Journal::Instance().Clear();
        }
    EXPECT_GT(schreibstellen, 0) << f.name;
  }
}

// The adjustment's base is the sum of the listed entries, whatever the mask's sum field still
// shows (0, or the sum of an earlier selection): the entries and the split add up to the net
// share.
TEST_F(Abrechnung, TheBaseIsTheSumOfTheListedEntries) {
  for (double basis : {0.0, 728.55}) {
    ZeitMaske m;
    m.Fuellen(14, {EintragsZeile(11, 3, 3, "200,00", "120,00"),
                   EintragsZeile(12, 4, 5, "100,00", "60,00")});
    RecordNumbers(&m.mask, 0, 6, 7).Replace({11, 12});
    WriteLong(&m.mask, 0, 4, 1);
    WriteDouble(&m.mask, 0, 12, 240);
    WriteDouble(&m.mask, 0, 15, basis);
    EXPECT_EQ(m.Rufen(kErstellen), 0);
    EXPECT_EQ(m.Satz("TBSHEET", "D_TBSH_AUTO", 11)["D_TBSH_AB_AMOUNT"], "160,00") << basis;
    EXPECT_EQ(m.Satz("TBSHEET", "D_TBSH_AUTO", 12)["D_TBSH_AB_AMOUNT"], "80,00") << basis;
    std::vector<SatzWerte> splits = m.office.Records("TBTBILSP");
    ASSERT_EQ(splits.size(), 2u) << basis;
    EXPECT_EQ(splits[0]["D_TBTS_PANTEIL"], "66,67") << basis;
    EXPECT_EQ(splits[1]["D_TBTS_PANTEIL"], "33,33") << basis;
  }
}

// The count is held to the lines of the list and the entries of the array.
TEST_F(Abrechnung, CreationTakesNoMoreEntriesThanListAndArrayHold) {
  Fuellen(14, {EintragsZeile(11, 3, 3, "200,00", "120,00"),
               EintragsZeile(12, 4, 5, "100,00", "60,00")});
  WriteLong(&mask, 0, 4, 1);
  WriteDouble(&mask, 0, 12, 200);
  WriteDouble(&mask, 0, 15, 200);
  RecordNumbers(&mask, 0, 6, 7).Replace({11});
  WriteLong(&mask, 0, 6, 5);  // more than the array and the list hold
  EXPECT_EQ(Rufen(kErstellen), 0);
  EXPECT_EQ(Satz("TBSHEET", "D_TBSH_AUTO", 11)["D_TBSH_TBTB_AUTO"], "8");
  EXPECT_EQ(Satz("TBSHEET", "D_TBSH_AUTO", 12)["D_TBSH_TBTB_AUTO"], "0");
  EXPECT_EQ(office.Records("TBTBILSP").size(), 1u);
  EXPECT_EQ(Statistik("03", 4), SatzWerte{});  // entry 12 stays recorded time
}

// Billing with an invoice number, then taking it back: the bill, its entries and the movement
// of their statistics from the proposed into the fee invoice and back.
TEST_F(Abrechnung, BillingAndTakingItBack) {
  Fuellen(14, {EintragsZeile(11, 3, 3, "200,00", "120,00", "14.03.2026"),
               EintragsZeile(12, 4, 5, "100,00", "60,00", "14.03.2026")});
  WriteLong(&mask, 0, 4, 1);
  WriteText(&mask, 0, 8, "0000043/26");
  WriteText(&mask, 0, 30, "1");
  EXPECT_EQ(Rufen("3,TBTBILL,TBTBILLSA,0,4,2,8,30,14,TBSHEET,TBSHEETSA,0,TBSTASHE,TBSTASHESA,3,28"),
            0);
  FelderPruefen(Satz("TBTBILL", "D_TBTB_AUTO", 1), "D_TBTB_",
                {{"STATUS", "1"}, {"AB_RECHNR", "0000043/26"}, {"AB_ABTRET", "1"}, {"AB_TYP", "1"}},
                "billed");
  for (int e : {11, 12})
    FelderPruefen(Satz("TBSHEET", "D_TBSH_AUTO", e), "D_TBSH_",
                  {{"STATUS", "16"}, {"BI_DATE", "14.03.2026"}}, "entry billed");
  FelderPruefen(Statistik("02", 3), "D_TBSS_", {{"VORORG_UOWN", "300"}, {"VORORG_UKUM", "300"}},
                "February 3 billed");
  FelderPruefen(Statistik("03", 3), "D_TBSS_", {{"HONORG_UOWN", "200"}, {"HONORG_UKUM", "200"}},
                "March 3 billed");
  FelderPruefen(Statistik("03", 5), "D_TBSS_", {{"HONORG_UKUM", "100"}, {"HONORG_UOWN", "0"}},
                "March 5 billed");

  EXPECT_EQ(Rufen("3,TBTBILL,TBTBILLSA,0,4,3,14,TBSHEET,TBSHEETSA,0,TBSTASHE,TBSTASHESA,3"), 0);
  FelderPruefen(Satz("TBTBILL", "D_TBTB_AUTO", 1), "D_TBTB_", {{"STATUS", "0"}, {"AB_RECHNR", ""}},
                "taken back");
  for (int e : {11, 12})
    FelderPruefen(Satz("TBSHEET", "D_TBSH_AUTO", e), "D_TBSH_", {{"STATUS", "4"}, {"BI_DATE", "-"}},
                  "entry taken back");
  FelderPruefen(Statistik("02", 3), "D_TBSS_", {{"VORORG_UOWN", "500"}, {"VORORG_UKUM", "500"}},
                "February 3 again");
  FelderPruefen(Statistik("03", 3), "D_TBSS_", {{"HONORG_UOWN", "0"}, {"HONORG_UKUM", "0"}},
                "March 3 again");
  FelderPruefen(Statistik("00", 4), "D_TBSS_", {{"VORORG_UOWN", "300"}, {"HONORG_UOWN", "0"}},
                "year 4 again");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// Entry 14 (120 minutes at 100,00 an hour: 200,00) of time bill 1, whose billed fees of March
// hold it, billed with invoice 0000043/26 on 14.03.2026: the proposed invoices of February give
// it to the fee invoices of March. Its rate raised to 120,00 (240,00, KaViKorTimeSheet 15) moves
// the fee invoices of March by the difference as well as the billed fees: 240,00. Taking the
// billing back moves the 240,00 back: the fee invoices hold 0,00 (once -40,00, the repricing
// having moved only the billed fees). A second take-back finds the bill not billed, says so and
// changes nothing (it once booked the entry out of the fee invoices again: the proposed invoices
// 540,00 -> 780,00).
TEST_F(Abrechnung, RepricedTakenBackAndTakenBackAgain) {
  ZeitMaske m(
      "table TBSHEET\n"
      "D_TBSH_AUTO=14 D_TBSH_TBTB_AUTO=1 D_TBSH_OWNER_USER=3 D_TBSH_UMSATZ_USER=3 "
      "D_TBSH_UNIT=120 D_TBSH_RATE=100 D_TBSH_AMOUNT=200 D_TBSH_DATE=10.02.2026 "
      "D_TBSH_STATUS=8\n"
      "table TBSTASHE\n"
      "D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=3 D_TBSS_KENN=U D_TBSS_BRAORG_UOWN=200 "
      "D_TBSS_BRAORG_UKUM=200\n");
  const auto zeile = [](const char* betrag) {
    return EintragsZeile(14, 3, 3, betrag, "120,00", "14.03.2026");
  };
  const auto stand = [&](const char* wann, const char* vor, const char* hon, const char* bra) {
    FelderPruefen(m.Statistik("02", 3), "D_TBSS_", {{"VORORG_UOWN", vor}, {"VORORG_UKUM", vor}},
                  std::string(wann) + ", February");
    FelderPruefen(m.Statistik("03", 3), "D_TBSS_",
                  {{"HONORG_UOWN", hon}, {"HONORG_UKUM", hon}, {"BRAORG_UOWN", bra}},
                  std::string(wann) + ", March");
  };
  const char* const zuruecknehmen =
      "3,TBTBILL,TBTBILLSA,0,4,3,14,TBSHEET,TBSHEETSA,0,TBSTASHE,TBSTASHESA,3";

  WriteLong(&m.mask, 0, 4, 1);
  WriteText(&m.mask, 0, 8, "0000043/26");
  m.Fuellen(14, {zeile("200,00")});
  ASSERT_EQ(
      m.Rufen("3,TBTBILL,TBTBILLSA,0,4,2,8,30,14,TBSHEET,TBSHEETSA,0,TBSTASHE,TBSTASHESA,3,28"), 0);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  stand("billed", "300", "200", "200");

  {
    CKVI_Window mask(m.office.Db());
    Record satz(&mask, "TBSHEET", "TBSHEETSA", 0);
    const int32_t nummer = 14;
    satz.FillKey('\0');
    satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
    ASSERT_EQ(ISAM_OK, satz.Read(ISAM_GET_EQUAL));
    TRECORDFIELD rate;
    ASSERT_TRUE(satz.FieldByName("D_TBSH_RATE", rate));
    satz.SetDouble(rate.offset, 120);
    ASSERT_EQ(ISAM_OK, satz.Update());
  }
  RecordNumbers(&m.mask, 0, 6, 7).Replace({14});
  ASSERT_EQ(m.Rufen("15,6,7"), 0);
  stand("repriced", "300", "240", "240");

  m.Liste(14).ClearList();
  m.Fuellen(14, {zeile("240,00")});
  ASSERT_EQ(m.Rufen(zuruecknehmen), 0);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  stand("taken back", "540", "0", "240");

  const std::string statistik = m.office.Dump("TBSTASHE") + m.office.Dump("TBSHEET");
  ASSERT_EQ(m.Rufen(zuruecknehmen), 0);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Systemmeldung] Die Zeitrechnung 1 ist nicht mit einer Rechnung abgerechnet; "
                "es gibt keine Abrechnung zurückzunehmen. Es wurde nichts geändert. -> OK"});
  EXPECT_EQ(statistik, m.office.Dump("TBSTASHE") + m.office.Dump("TBSHEET"));
}

TEST_F(Abrechnung, BillingWithAnEmptyEntryListStillBillsTheTimeBill) {
  WriteLong(&mask, 0, 4, 1);
  WriteText(&mask, 0, 8, "0000044/26");
  const std::string statistik = office.Dump("TBSTASHE");
  EXPECT_EQ(Rufen("3,TBTBILL,TBTBILLSA,0,4,2,8,30,14,TBSHEET,TBSHEETSA,0,TBSTASHE,TBSTASHESA,3,28"),
            0);
  FelderPruefen(Satz("TBTBILL", "D_TBTB_AUTO", 1), "D_TBTB_",
                {{"STATUS", "1"}, {"AB_RECHNR", "0000044/26"}}, "billed");
  EXPECT_EQ(office.Dump("TBSTASHE"), statistik);
}

// A line of the entry list of sub-mode 5: number at 100-111, owner, sales user, the entry's
// date, its amount 100,00 and 60 units.
std::string AuswahlZeile(int nummer, int eigner, int umsatz) {
  const auto rechts = [](int zahl, int ende) {
    const std::string n = std::to_string(zahl);
    return std::pair<int, std::string>{ende - static_cast<int>(n.size()), n};
  };
  return Linie({rechts(nummer, 111),
                rechts(eigner, 124),
                rechts(umsatz, 136),
                {136, "10.02.2026"},
                {161, "         100,00"},
                {191, "     60,00"}},
               210);
}

// Every table of time billing, to compare the whole state after a step.
std::vector<std::string> Zeittabellen(BillingOffice& office) {
  std::vector<std::string> stand;
  for (const char* t : {"TBTBILL", "TBSHEET", "TBTBILSP", "TBBILSP2", "TBSTASHE"})
    stand.push_back(office.Dump(t));
  return stand;
}

// The selection of the creation: the entries of `nummern` in the list and the array, the net
// share 80 % of their amounts (11: 200,00, 12: 100,00, 13: 80,00).
void Auswahl(CKVI_Window& mask, const std::vector<int32_t>& nummern) {
  TListBox& liste = *FieldInfo(&mask, 0, 14).List();
  liste.ClearList();
  double summe = 0;
  for (int32_t n : nummern) {
    const int eigner = n == 12 ? 4 : 3;
    const char* betrag = n == 11 ? "200,00" : n == 12 ? "100,00" : "80,00";
    summe += n == 11 ? 200 : n == 12 ? 100 : 80;
    liste.AddString(EintragsZeile(n, eigner, n == 12 ? 5 : 3, betrag, "60,00").c_str());
  }
  RecordNumbers(&mask, 0, 6, 7).Replace(std::vector<int32_t>(nummern));
  WriteDouble(&mask, 0, 12, summe * 0.8);
  WriteDouble(&mask, 0, 15, summe);
  WriteText(&mask, 0, 10, "Beratung Februar");
}

// A time bill is made once from its entries: the same selection again (also after the entries
// were collected afresh) makes no second bill and moves no statistics again; a selection that
// holds an entry of that bill beside an open one is refused whole (a bill of the open one alone
// would carry the net share of both), naming the entry; the open entry alone makes its bill.
TEST_F(Abrechnung, ATimeBillIsMadeOnceFromItsEntries) {
  Auswahl(mask, {11, 12});
  ASSERT_EQ(Rufen(kErstellen), 0);
  EXPECT_EQ(Satz("TBSHEET", "D_TBSH_AUTO", 11)["D_TBSH_TBTB_AUTO"], "8");
  const std::vector<std::string> einmal = Zeittabellen(office);
  struct Fall {
    const char* name;
    std::vector<int32_t> nummern;
    std::string box;
  };
  const Fall faelle[] = {
      {"again",
       {11, 12},
       "Box [Systemmeldung] Die gewählten Zeiteinträge sind bereits in der Zeitrechnung 8 "
       "abgerechnet. Es wurde nichts geändert. -> OK"},
      {"half new",
       {12, 13},
       "Box [Systemmeldung] Der Zeiteintrag 12 ist bereits in der Zeitrechnung 8 abgerechnet; "
       "eine Zeitrechnung wird nur aus offenen Einträgen gebildet. Es wurde nichts geändert. -> "
       "OK"},
  };
  for (const Fall& f : faelle) {
    Auswahl(mask, f.nummern);
    const std::vector<std::string> liste = Liste(14).Items();
    Journal::Instance().Clear();
    EXPECT_EQ(Rufen(kErstellen), 0) << f.name;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{f.box}) << f.name;
    EXPECT_EQ(Zeittabellen(office), einmal) << f.name;
    EXPECT_EQ(Liste(14).Items(), liste) << f.name;
    EXPECT_EQ(ReadLong(&mask, 0, 6), static_cast<int32_t>(f.nummern.size())) << f.name;
  }
  Auswahl(mask, {13});
  Journal::Instance().Clear();
  ASSERT_EQ(Rufen(kErstellen), 0);
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  EXPECT_EQ(Satz("TBSHEET", "D_TBSH_AUTO", 13)["D_TBSH_TBTB_AUTO"], "9");
  EXPECT_EQ(office.Records("TBTBILL").size(), 7u);
}

// A time bill is billed once: billed again (with its invoice number, or another) it stays as it
// is with its entries and statistics, and the box names its invoice. Bill 2 holds an invoice
// number from its creation and is not billed by its state ("2"): it is billed.
TEST_F(Abrechnung, ATimeBillIsBilledOnce) {
  office.Load(
      "table TBTBILL\nD_TBTB_AUTO=3 D_TBTB_STATUS=1 D_TBTB_AB_TYP=2 "
      "D_TBTB_AB_RECHNR=0000045/26\n");
  Fuellen(14, {EintragsZeile(11, 3, 3, "200,00", "120,00")});
  const char* abrechnen =
      "3,TBTBILL,TBTBILLSA,0,4,2,8,30,14,TBSHEET,TBSHEETSA,0,TBSTASHE,TBSTASHESA,3,28";
  WriteLong(&mask, 0, 4, 1);
  WriteText(&mask, 0, 8, "0000043/26");
  ASSERT_EQ(Rufen(abrechnen), 0);
  const std::vector<std::string> einmal = Zeittabellen(office);
  for (const char* nummer : {"0000043/26", "0000050/26"}) {
    WriteText(&mask, 0, 8, nummer);
    Journal::Instance().Clear();
    EXPECT_EQ(Rufen(abrechnen), 0) << nummer;
    EXPECT_EQ(Zeittabellen(office), einmal) << nummer;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Systemmeldung] Die Zeitrechnung 1 ist bereits mit der "
                                       "Rechnung 0000043/26 abgerechnet. Es wurde nichts "
                                       "geändert. -> OK"})
        << nummer;
  }
  Liste(14).ClearList();
  WriteLong(&mask, 0, 4, 3);
  WriteText(&mask, 0, 8, "0000045/26");
  Journal::Instance().Clear();
  ASSERT_EQ(Rufen(abrechnen), 0);
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  EXPECT_EQ(Satz("TBTBILL", "D_TBTB_AUTO", 3)["D_TBTB_AB_TYP"], "1");
}

// Two workstations at the same moment, each in a process of its own: the second one's unit of
// work waits for the first one's and finds its take. Creating a bill from the same entries
// makes one bill and moves the statistics once; billing one bill bills it once.
TEST_F(Abrechnung, TwoWorkstationsTakeTheEntriesAndTheBillOnce) {
  struct Fall {
    const char* name;
    std::string args;
    const char* gelesen;  // the table whose first read is inside the first one's unit of work
    std::string box;
    std::vector<std::string> liste = {};  // the entry list, where it is not the selection's
  };
  const Fall faelle[] = {
      {"creating", kErstellen, "TBSHEET",
       "Box [Systemmeldung] Die gewählten Zeiteinträge sind bereits in der Zeitrechnung 8 "
       "abgerechnet. Es wurde nichts geändert. -> OK"},
      {"billing", "3,TBTBILL,TBTBILLSA,0,4,2,8,30,14,TBSHEET,TBSHEETSA,0,TBSTASHE,TBSTASHESA,3,28",
       "TBTBILL",
       "Box [Systemmeldung] Die Zeitrechnung 1 ist bereits mit der Rechnung 0000046/26 "
       "abgerechnet. Es wurde nichts geändert. -> OK"},
      {"billing entries",
       "3,TBSHEET,TBSHEETSA,0,4,5,14,128,28",
       "TBSHEET",
       "Box [Systemmeldung] Die gewählten Zeiteinträge sind bereits abgerechnet. Es wurde nichts "
       "geändert. -> OK",
       {AuswahlZeile(11, 3, 3), AuswahlZeile(12, 4, 5)}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto maske = [&f](CKVI_Window& m) {
      ZeitFelder(m);
      Auswahl(m, {11, 12});
      if (!f.liste.empty()) {
        FieldInfo(&m, 0, 14).List()->ClearList();
        for (const std::string& z : f.liste) FieldInfo(&m, 0, 14).List()->AddString(z.c_str());
      }
      WriteLong(&m, 0, 4, 1);
      WriteText(&m, 0, 8, "0000046/26");
    };
    // The tables after the step on one workstation.
    std::vector<std::string> einmal;
    {
      ZeitMaske allein;
      maske(allein.mask);
      ASSERT_EQ(KaViKorTimeSheet(&allein.mask, 0, f.args.c_str()), 0);
      einmal = Zeittabellen(allein.office);
    }
    ZeitMaske erste;
    maske(erste.mask);
    kvi::testing::ZweiterArbeitsplatz zweiter(erste.office.Root(), [&](CKVI_IsamKavi* db) {
      Journal::Instance().Clear();
      CKVI_Window m(db, nullptr, "Zeitabrechnung");
      maske(m);
      return KaViKorTimeSheet(&m, 0, f.args.c_str()) == 0 &&
             Journal::Instance().Lines() == std::vector<std::string>{f.box};
    });
    erste.office.Db()->Engine().TestFaults().AfterRead(f.gelesen, 1, [&] { zweiter.Los(); });
    Journal::Instance().Clear();
    ASSERT_EQ(KaViKorTimeSheet(&erste.mask, 0, f.args.c_str()), 0);
    EXPECT_TRUE(Journal::Instance().Lines().empty());
    EXPECT_TRUE(zweiter.Gut());
    EXPECT_EQ(Zeittabellen(erste.office), einmal);
  }
}

// Entries are billed once (sub-mode 5, kind 128): the same list again, also filled afresh, leaves
// every table as the first call left it and says so; a list with a new entry beside the billed
// one bills the new one alone, as if it had been billed by itself.
TEST_F(Abrechnung, EntriesAreBilledOnce) {
  const char* abrechnen = "3,TBSHEET,TBSHEETSA,0,4,5,14,128,28";
  const std::string box =
      "Box [Systemmeldung] Die gewählten Zeiteinträge sind bereits abgerechnet. Es wurde nichts "
      "geändert. -> OK";
  const auto liste = [](CKVI_Window& m, const std::vector<std::string>& zeilen) {
    TListBox& l = *FieldInfo(&m, 0, 14).List();
    l.ClearList();
    for (const std::string& z : zeilen) l.AddString(z.c_str());
  };
  liste(mask, {AuswahlZeile(12, 4, 5)});
  ASSERT_EQ(Rufen(abrechnen), 0);
  FelderPruefen(Satz("TBSHEET", "D_TBSH_AUTO", 12), "D_TBSH_", {{"STATUS", "128"}}, "entry 12");
  FelderPruefen(Statistik("03", 4), "D_TBSS_", {{"TIMESHM_UOWN", "100"}}, "March 4");
  const std::vector<std::string> einmal = Zeittabellen(office);
  for (const char* fall : {"again", "filled afresh, the entry twice"}) {
    if (std::string(fall) != "again") liste(mask, {AuswahlZeile(12, 4, 5), AuswahlZeile(12, 4, 5)});
    Journal::Instance().Clear();
    EXPECT_EQ(Rufen(abrechnen), 0) << fall;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{box}) << fall;
    EXPECT_EQ(Zeittabellen(office), einmal) << fall;
  }

  // Half new: entry 11 beside 12. The tables are those of a run that billed 12 and then 11 alone.
  liste(mask, {AuswahlZeile(12, 4, 5), AuswahlZeile(11, 3, 3)});
  Journal::Instance().Clear();
  ASSERT_EQ(Rufen(abrechnen), 0);
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  ZeitMaske einzeln;
  for (int nummer : {12, 11}) {
    liste(einzeln.mask, {nummer == 12 ? AuswahlZeile(12, 4, 5) : AuswahlZeile(11, 3, 3)});
    ASSERT_EQ(einzeln.Rufen(abrechnen), 0);
  }
  EXPECT_EQ(Zeittabellen(office), Zeittabellen(einzeln.office));
}

// The work states and statuses of time bills by sub-mode.
TEST_F(Abrechnung, StatesOfTimeBills) {
  struct Case {
    const char* args;
    int32_t d;
    std::vector<std::pair<int, SatzWerte>> danach;  // time bill -> fields
  };
  const std::vector<Case> cases = {
      {"3,TBTBILL,TBTBILLSA,0,4,0", 1, {{1, {{"WORKSTATE", "2"}}}}},
      {"3,TBTBILL,TBTBILLSA,0,4,0,31", 1, {{2, {{"WORKSTATE", "2"}}}, {7, {{"WORKSTATE", "2"}}}}},
      {"3,TBTBILL,TBTBILLSA,0,4,1", 1, {{1, {{"WORKSTATE", "4"}}}}},
      {"3,TBTBILL,TBTBILLSA,0,4,8", 2, {{2, {{"STATUS", "2"}}}}},
      // Release of those taken over: two, one, none.
      {"3,TBTBILL,TBTBILLSA,3,4,7",
       1,
       {{5, {{"STATUS", "1"}, {"FUT_AUTO", "0"}}},
        {6, {{"STATUS", "1"}, {"FUT_AUTO", "0"}}},
        {7, {{"STATUS", "4"}, {"FUT_AUTO", "2"}}}}},
      {"3,TBTBILL,TBTBILLSA,3,4,7",
       2,
       {{7, {{"STATUS", "1"}, {"FUT_AUTO", "0"}}}, {5, {{"STATUS", "4"}}}}},
      {"3,TBTBILL,TBTBILLSA,3,4,7", 9, {{5, {{"STATUS", "4"}}}, {7, {{"STATUS", "4"}}}}},
      // A key that is not over the taking-over number finds the same bill again: one release.
      {"3,TBTBILL,TBTBILLSA,0,4,7", 1, {{1, {{"STATUS", "1"}}}, {5, {{"STATUS", "4"}}}}},
  };
  for (const Case& c : cases) {
    BillingOffice eigenes{kBuero, kTabellen, "feecalc32/testing/records"};
    CKVI_Window m(eigenes.Db());
    m.AddField(4, FieldKind::Long);
    m.AddField(31, FieldKind::List);
    for (int nummer : {2, 0, 7}) {
      std::string zeile(140, ' ');
      const std::string n = std::to_string(nummer);
      zeile.replace(138 - n.size(), n.size(), n);
      FieldInfo(&m, 0, 31).List()->AddString(zeile.c_str());
    }
    WriteLong(&m, 0, 4, c.d);
    EXPECT_EQ(KaViKorTimeSheet(&m, 0, c.args), 0) << c.args;
    for (const auto& [nummer, felder] : c.danach)
      FelderPruefen(eigenes.Record("TBTBILL", "D_TBTB_AUTO", std::to_string(nummer)), "D_TBTB_",
                    felder, std::string(c.args) + " d " + std::to_string(c.d));
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.args;
  }
}

// Work states of entries from a selection list (number at 100-111) and from the array.
TEST_F(Abrechnung, StatesOfEntries) {
  auto auswahl = [](int nummer) {
    const std::string n = std::to_string(nummer);
    return Linie({{111 - static_cast<int>(n.size()), n},
                  {112, "           4"},
                  {124, "           5"},
                  {136, "10.02.2026"},
                  {161, "         100,00"},
                  {191, "     60,00"}},
                 210);
  };
  Fuellen(14, {auswahl(12), auswahl(0)});
  EXPECT_EQ(Rufen("3,TBSHEET,TBSHEETSA,0,4,5,14,8"), 0);
  EXPECT_EQ(Satz("TBSHEET", "D_TBSH_AUTO", 12)["D_TBSH_WORKSTATE"], "8");
  EXPECT_EQ(Rufen("3,TBSHEET,TBSHEETSA,0,4,5,14,4"), 0);
  EXPECT_EQ(Satz("TBSHEET", "D_TBSH_AUTO", 12)["D_TBSH_WORKSTATE"], "4");
  // Kind 128: billed on the day of item 8, the recorded time moved into the billed time.
  EXPECT_EQ(Rufen("3,TBSHEET,TBSHEETSA,0,4,5,14,128,28"), 0);
  FelderPruefen(Satz("TBSHEET", "D_TBSH_AUTO", 12), "D_TBSH_",
                {{"STATUS", "128"}, {"BI_DATE", "14.03.2026"}}, "entry 12");
  FelderPruefen(Statistik("02", 4), "D_TBSS_", {{"TIMESH_UOWN", "200"}}, "February 4");
  FelderPruefen(Statistik("03", 4), "D_TBSS_", {{"TIMESHM_UOWN", "100"}}, "March 4");
  FelderPruefen(Statistik("03", 5), "D_TBSS_", {{"TIMESHM_UKUM", "100"}}, "March 5");
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // From the array: kind 8, then any other kind; the array goes and both fields say so.
  for (const auto& [art, stand] :
       std::vector<std::pair<const char*, const char*>>{{"8", "8"}, {"1", "4"}}) {
    RecordNumbers(&mask, 0, 6, 7).Replace({11, 0, 12});
    const std::size_t getragen = CarriedCount();
    EXPECT_EQ(Rufen(std::string("3,TBSHEET,TBSHEETSA,0,4,6,6,7,") + art), 0);
    EXPECT_EQ(Satz("TBSHEET", "D_TBSH_AUTO", 11)["D_TBSH_WORKSTATE"], stand) << art;
    EXPECT_EQ(Satz("TBSHEET", "D_TBSH_AUTO", 12)["D_TBSH_WORKSTATE"], stand) << art;
    EXPECT_EQ(ReadLong(&mask, 0, 6), 0);
    EXPECT_EQ(ReadLong(&mask, 0, 7), 0);
    EXPECT_EQ(CarriedCount(), getragen - 1);
  }
}

// Mode 4: the numbers (100-111) and the sum of the amounts (54-68) of a list into the array,
// in the mask that opened this one (sub-mode 0) or in this one (sub-mode 1).
TEST(KaViKorTimeSheet, Mode4CollectsRecordNumbersAndTheirSum) {
  auto zeile = [](const char* nummer, const char* betrag) {
    return Linie({{53, betrag}, {99, nummer}}, 120);
  };
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    int submodus;
    bool altesArray;
    std::vector<int32_t> eintraege;
    double summe;
  };
  const std::vector<Case> cases = {
      {"two lines",
       {zeile("          11", "         100,10"), zeile("          12", "          0,20")},
       0,
       false,
       {11, 12},
       100.30},
      {"replacing an old array", {zeile("          13", "       1.000,00")}, 0, true, {13}, 1000},
      {"empty list frees the old array", {}, 0, true, {}, 0},
      {"this mask's fields", {zeile("          14", "          5,00")}, 1, true, {14}, 5},
  };
  for (const Case& c : cases) {
    CKVI_Window eltern(nullptr, nullptr, "Zeitabrechnung");
    CKVI_Window kind(nullptr, &eltern, "Auswahl");
    for (CKVI_Window* m : {&eltern, &kind}) {
      m->AddField(2, FieldKind::Long);
      m->AddField(3, FieldKind::Long);
      m->AddField(5, FieldKind::Double);
    }
    kind.AddField(1, FieldKind::List);
    for (const std::string& z : c.zeilen) FieldInfo(&kind, 0, 1).List()->AddString(z.c_str());
    CKVI_Window& ziel = c.submodus == 0 ? eltern : kind;
    const RecordNumbers nummern(&ziel, 0, 2, 3);
    if (c.altesArray) nummern.Replace({7, 8, 9});
    const std::size_t getragen = CarriedCount() - (c.altesArray ? 1 : 0);
    WriteDouble(&ziel, 0, 5, -1);
    EXPECT_EQ(KaViKorTimeSheet(&kind, 0, ("4,1,2,3," + std::to_string(c.submodus) + ",5").c_str()),
              0)
        << c.name;
    EXPECT_EQ(nummern.Entries(), c.eintraege) << c.name;
    EXPECT_EQ(ReadLong(&ziel, 0, 2), static_cast<int32_t>(c.eintraege.size())) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&ziel, 0, 5), c.summe) << c.name;
    EXPECT_EQ(CarriedCount(), getragen + (c.eintraege.empty() ? 0 : 1)) << c.name;
    if (c.eintraege.empty()) {
      EXPECT_EQ(ReadLong(&ziel, 0, 3), 0) << c.name;
    }
    nummern.Replace({});
  }
}

}  // namespace
