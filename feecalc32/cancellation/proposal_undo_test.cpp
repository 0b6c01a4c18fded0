#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "feecalc32/testing/cancellation_testing.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

using namespace kvi;
namespace kt = kvi::testing;
using kt::BookkeepingOffice;
using Zeilen = std::vector<std::string>;

namespace {

// The change stamps of released time-sheet entries take today and now.
class VorschlagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono;
    SetClock(local_days{2009y / July / 14} + hours{10});
  }
  void TearDown() override { ResetClock(); }
};

// Eleven triples from item 12, each table followed by its companions; the time bill's thirteen
// items stand behind the last triple.
constexpr const char* kArgumente =
    "0,1,2,3,4,5,6,7,8,9,10,11,"
    "TODOJOUR,TODOJOURSA,1,PKELE,PKEINZEL,1,PGEBUE,PGEINZEL,1,STPFL,STPFLSA,4,"
    "RECHZUR,RECHZURSA,1,MAND3,MAND3SA,1,MAHNZUR,MAHNZURSA,0,MAHN,MAHNSA,1,"
    "RECHRK,RECHRKSA,1,REISEKO,REISEKOSA,0,TBTBILL,TBTBILLSA,2,"
    "TBTBILSP,TBTBILSPSA,1,TBBILSP2,TBBILSP2SA,1,TBSTASHE,TBSTASHESA,3,TBSHEET,TBSHEETSA,1,0";

// The mask: the participant (2) and invoice number (3) of the fixture's first invoice
// (testing/cancellation.fixture) and the switches 4 to 11.
struct VorschlagMaske {
  CKVI_Window mask;
  explicit VorschlagMaske(CKVI_IsamKavi* db, const char* nummer = "0001234/09") : mask(db) {
    mask.AddField(0, FieldKind::Date);
    mask.AddField(3, FieldKind::Text, 10);
    for (int feld : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11}) mask.AddField(feld, FieldKind::Long);
    WriteLong(&mask, 0, 2, 12);
    WriteText(&mask, 0, 3, nummer);
  }
  void Schalter(std::initializer_list<int> items) {
    for (int item : items) WriteLong(&mask, 0, item, 1);
  }
  int Zuruecknehmen(const char* args = kArgumente) {
    return KaViKorStornoVorschlag(&mask, 0, args);
  }
};

// Every table the undo writes, as its dump prints it.
const std::initializer_list<const char*> kVorschlagTabellen = {
    "TODOJOUR", "PKELE",   "PGEBUE",  "STPFL",    "RECHZUR",  "MAND3",   "MAHNZUR",  "MAHN",
    "RECHRK",   "REISEKO", "TBTBILL", "TBTBILSP", "TBBILSP2", "TBSHEET", "TBSTASHE", "STAMM"};
std::vector<std::pair<std::string, std::string>> VorschlagTabellen(BookkeepingOffice& office) {
  std::vector<std::pair<std::string, std::string>> dumps;
  for (const char* t : kVorschlagTabellen) dumps.emplace_back(t, office.Dump(t));
  return dumps;
}
// The names of the tables that differ.
Zeilen Geaendert(const std::vector<std::pair<std::string, std::string>>& vorher,
                 const std::vector<std::pair<std::string, std::string>>& danach) {
  Zeilen namen;
  for (std::size_t i = 0; i < vorher.size(); ++i)
    if (vorher[i].second != danach[i].second) namen.push_back(vorher[i].first);
  return namen;
}

TEST_F(VorschlagTest, TakesBackWhatThePreparedInvoiceMarked) {
  BookkeepingOffice office(kt::StornoBuero());
  VorschlagMaske m(office.Db());
  m.Schalter({4, 5, 7, 8, 9, 10, 11});
  EXPECT_EQ(0, m.Zuruecknehmen());
  EXPECT_EQ(Journal::Instance().Lines(), Zeilen{});

  EXPECT_EQ(kt::Auszuege(office, "PGEBUE", {"D_PGABG", "D_PGRECH", "D_PGRDAT"}),
            (Zeilen{"D_PGABG=0 D_PGRECH= D_PGRDAT=-", "D_PGABG=0 D_PGRECH= D_PGRDAT=-"}));
  EXPECT_EQ(kt::Auszuege(office, "PKELE", {"D_PKABG", "D_PKRECH"}), Zeilen{"D_PKABG=0 D_PKRECH="});
  EXPECT_EQ(kt::Auszuege(office, "TODOJOUR", {"D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT"}),
            Zeilen{"D_JOUR_PSABG=0 D_JOUR_PSRECH= D_JOUR_PSRDAT=-"});
  // 119.00 less 59.50 paid, 100.00 less 50.00, 19.00 less 9.50.
  EXPECT_EQ(kt::Auszuege(office, "STPFL",
                         {"D_STPFLABG", "D_STPFLRNR", "D_STPFLRUST", "D_STPFLBREST", "D_STPFLNREST",
                          "D_STPFLUREST"}),
            Zeilen{"D_STPFLABG=0 D_STPFLRNR= D_STPFLRUST=0,00 D_STPFLBREST=59,50 "
                   "D_STPFLNREST=50,00 D_STPFLUREST=9,50"});
  // The assignment went, its posting is free and receivable 501 is open again under a new
  // number; the invoice's own receivable stays (the invoice was never posted).
  EXPECT_EQ("", office.Dump("RECHZUR"));
  EXPECT_EQ("0", office.Record("MAND3", "D_ZAEHLER", "9")["D_ZUORDNUNG"]);
  EXPECT_EQ("", office.Dump("MAHNZUR"));
  EXPECT_EQ(kt::Auszuege(office, "MAHN", {"D_MANR", "D_RECHNR", "D_REBTR"}),
            (Zeilen{"D_MANR=1 D_RECHNR=0001234/09 D_REBTR=1190,00",
                    "D_MANR=2 D_RECHNR=0001235/09 D_REBTR=595,06",
                    "D_MANR=3 D_RECHNR=0001234/09 D_REBTR=100,00"}));
  EXPECT_EQ("", office.Dump("RECHRK"));
  EXPECT_EQ("", office.Record("REISEKO", "D_REKONR", "31")["D_REKO_RECHNR"]);
  // Time bill 1 with its splits is gone, its entries are unbilled; bill 2 and its entry stay.
  EXPECT_EQ(kt::Auszuege(office, "TBTBILL", {"D_TBTB_AUTO"}), Zeilen{});
  EXPECT_EQ("", office.Dump("TBTBILSP"));
  EXPECT_EQ("", office.Dump("TBBILSP2"));
  EXPECT_EQ(kt::Auszuege(office, "TBSHEET", {"D_TBSH_AUTO", "D_TBSH_STATUS", "D_TBSH_TBTB_AUTO"}),
            (Zeilen{"D_TBSH_AUTO=1 D_TBSH_STATUS=1 D_TBSH_TBTB_AUTO=0",
                    "D_TBSH_AUTO=2 D_TBSH_STATUS=1 D_TBSH_TBTB_AUTO=0",
                    "D_TBSH_AUTO=3 D_TBSH_STATUS=8 D_TBSH_TBTB_AUTO=2"}));
  // Entry 1 (200.00, user 5 alone, served and billed in March) moves 200.00 back into the March
  // service and out of the March billing; entry 2 (150.00 owned by user 5, sold by user 6,
  // served in February, billed in March) the same with the cumulated figures of user 6.
  const std::initializer_list<const char*> statistik = {
      "D_TBSS_MONAT",       "D_TBSS_USER",        "D_TBSS_GESUMS_UOWN", "D_TBSS_TIMESH_UOWN",
      "D_TBSS_BRAORG_UOWN", "D_TBSS_GESUMS_UKUM", "D_TBSS_TIMESH_UKUM", "D_TBSS_BRAORG_UKUM"};
  EXPECT_EQ(kt::Auszuege(office, "TBSTASHE", statistik),
            (Zeilen{"D_TBSS_MONAT=03 D_TBSS_USER=5 D_TBSS_GESUMS_UOWN=850,00 "
                    "D_TBSS_TIMESH_UOWN=1200,00 D_TBSS_BRAORG_UOWN=650,00 "
                    "D_TBSS_GESUMS_UKUM=1000,00 D_TBSS_TIMESH_UKUM=1200,00 "
                    "D_TBSS_BRAORG_UKUM=800,00",
                    "D_TBSS_MONAT=02 D_TBSS_USER=5 D_TBSS_GESUMS_UOWN=1150,00 "
                    "D_TBSS_TIMESH_UOWN=1150,00 D_TBSS_BRAORG_UOWN=1000,00 "
                    "D_TBSS_GESUMS_UKUM=1000,00 D_TBSS_TIMESH_UKUM=1000,00 "
                    "D_TBSS_BRAORG_UKUM=1000,00",
                    "D_TBSS_MONAT=02 D_TBSS_USER=6 D_TBSS_GESUMS_UOWN=1000,00 "
                    "D_TBSS_TIMESH_UOWN=1000,00 D_TBSS_BRAORG_UOWN=1000,00 "
                    "D_TBSS_GESUMS_UKUM=1150,00 D_TBSS_TIMESH_UKUM=1150,00 "
                    "D_TBSS_BRAORG_UKUM=1000,00",
                    "D_TBSS_MONAT=03 D_TBSS_USER=6 D_TBSS_GESUMS_UOWN=1000,00 "
                    "D_TBSS_TIMESH_UOWN=1000,00 D_TBSS_BRAORG_UOWN=1000,00 "
                    "D_TBSS_GESUMS_UKUM=850,00 D_TBSS_TIMESH_UKUM=1000,00 "
                    "D_TBSS_BRAORG_UKUM=850,00",
                    "D_TBSS_MONAT=00 D_TBSS_USER=5 D_TBSS_GESUMS_UOWN=1000,00 "
                    "D_TBSS_TIMESH_UOWN=1350,00 D_TBSS_BRAORG_UOWN=650,00 "
                    "D_TBSS_GESUMS_UKUM=1000,00 D_TBSS_TIMESH_UKUM=1200,00 "
                    "D_TBSS_BRAORG_UKUM=800,00",
                    "D_TBSS_MONAT=00 D_TBSS_USER=6 D_TBSS_GESUMS_UOWN=1000,00 "
                    "D_TBSS_TIMESH_UOWN=1000,00 D_TBSS_BRAORG_UOWN=1000,00 "
                    "D_TBSS_GESUMS_UKUM=1000,00 D_TBSS_TIMESH_UKUM=1150,00 "
                    "D_TBSS_BRAORG_UKUM=850,00"}));
  // No budget is corrected.
  EXPECT_EQ("1000,00", office.Record("STAMM", "D_LFDNR", "4711")["D_STA_BGT_VAL_ACT"]);
}

// Each switch releases its table alone; items 4 and 6 count together.
TEST_F(VorschlagTest, EachSwitchItsTable) {
  struct Case {
    std::vector<int> schalter;
    Zeilen tabellen;
  };
  const Case cases[] = {
      {{}, {}},
      {{4}, {"TODOJOUR"}},
      {{6}, {"TODOJOUR"}},
      {{5}, {"PKELE"}},
      {{7}, {"PGEBUE"}},
      {{11}, {"STPFL"}},
      {{8}, {"RECHZUR", "MAND3", "MAHNZUR", "MAHN"}},
      {{9}, {"RECHRK", "REISEKO"}},
      {{10}, {"TBTBILL", "TBTBILSP", "TBBILSP2", "TBSHEET", "TBSTASHE"}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero());
    VorschlagMaske m(office.Db());
    for (int item : c.schalter) WriteLong(&m.mask, 0, item, 1);
    const auto vorher = VorschlagTabellen(office);
    EXPECT_EQ(0, m.Zuruecknehmen()) << ::testing::PrintToString(c.schalter);
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{});
    EXPECT_EQ(Geaendert(vorher, VorschlagTabellen(office)), c.tabellen)
        << ::testing::PrintToString(c.schalter);
  }
}

TEST_F(VorschlagTest, Exceptions) {
  struct Case {
    const char* name;
    const char* mehr;  // further fixture
    const char* nummer;
    std::vector<int> schalter;
    Zeilen tabellen;  // the tables that change
  };
  const Case cases[] = {
      {"open amounts kept by the bookkeeping stay",
       "table BUERO\nD_OF_EB_TOBK=1\n",
       "0001234/09",
       {11},
       {"STPFL"}},
      {"an assignment without set-aside receivable moves none",
       "table RECHZUR\nD_RZ_AUTO=1 D_RZ_MALFD=538976288\n",
       "0001234/09",
       {8},
       {"RECHZUR", "MAND3"}},
      // The proposal's link goes, the travel cost keeps its number: no link of the discarded
      // number stays (it stayed, and bound another invoice's travel cost to the number).
      {"a travel cost with a blank invoice number keeps it, the link goes",
       "table REISEKO\nD_REKONR=31 D_REKO_RECHNR=\"\"\n",
       "0001234/09",
       {9},
       {"RECHRK"}},
      {"a travel cost billed on another number keeps it, the link goes",
       "table REISEKO\nD_REKONR=31 D_REKO_RECHNR=0001299/09\n",
       "0001234/09",
       {9},
       {"RECHRK"}},
      {"a time bill without splits or entries is deleted",
       "table TBTBILL\nD_TBTB_AUTO=5 D_TBTB_CM_AUTO=12 D_TBTB_AB_RECHNR=0001235/09\n",
       "0001235/09",
       {10},
       {"TBTBILL"}},
      {"no time bill for the invoice and participant", "", "0001235/09", {10}, {}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero(c.mehr));
    VorschlagMaske m(office.Db(), c.nummer);
    for (int item : c.schalter) WriteLong(&m.mask, 0, item, 1);
    const auto vorher = VorschlagTabellen(office);
    EXPECT_EQ(0, m.Zuruecknehmen()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    EXPECT_EQ(Geaendert(vorher, VorschlagTabellen(office)), c.tabellen) << c.name;
  }
  // The first two cases in detail.
  BookkeepingOffice office(kt::StornoBuero("table BUERO\nD_OF_EB_TOBK=1\n"));
  VorschlagMaske m(office.Db());
  m.Schalter({11});
  m.Zuruecknehmen();
  EXPECT_EQ(kt::Auszuege(office, "STPFL", {"D_STPFLABG", "D_STPFLRUST", "D_STPFLBREST"}),
            Zeilen{"D_STPFLABG=0 D_STPFLRUST=0,00 D_STPFLBREST=0,00"});
}

const std::string kNichtsZurueckgenommen =
    "Box [Systemmeldung] Die Rücknahme des Rechnungsvorschlags 0001234/09 ist gescheitert; es "
    "wurde nichts zurückgenommen. -> OK";

// A record the undo needs and does not find: the failure is named, then that nothing was undone,
// and every table is as before. The statistics record is missing for the time bill's movements
// (the statistics service reports it itself), the posting for the assignment.
TEST_F(VorschlagTest, AMissingRecordSaysThatNothingWasUndone) {
  struct Case {
    const char* name;
    std::vector<int> schalter;
    std::string fixture;
    const char* meldung;
  };
  std::string ohneStatistik = kt::StornoBuero();
  const std::size_t von = ohneStatistik.find("# The sales statistics");
  ohneStatistik.erase(von, ohneStatistik.find("# The chart of accounts") - von);
  const Case cases[] = {
      {"no statistics record",
       {4, 10},
       ohneStatistik,
       "Meldung 14237: Datensatz nicht gefunden: TBSTASHE"},
      {"no assigned posting",
       {4, 8},
       kt::StornoBuero("table RECHZUR\nD_RZ_AUTO=1 D_RZ_ZAEHLER=99\n"),
       "Meldung 14237: Datensatz nicht gefunden: MAND3"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(c.fixture);
    VorschlagMaske m(office.Db());
    for (int item : c.schalter) WriteLong(&m.mask, 0, item, 1);
    const auto vorher = VorschlagTabellen(office);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Zuruecknehmen()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), (Zeilen{c.meldung, kNichtsZurueckgenommen})) << c.name;
    EXPECT_EQ(Geaendert(vorher, VorschlagTabellen(office)), Zeilen{}) << c.name;
  }
}

// Every insert, update and delete of the undo with every switch on fails once: the failure is
// reported and every table is exactly as before.
TEST_F(VorschlagTest, AFailureAtEveryWriteLeavesEveryTableAsItWas) {
  const auto vorher = [] {
    BookkeepingOffice office(kt::StornoBuero());
    return VorschlagTabellen(office);
  }();
  const int schreibstellen = kt::JedeSchreibstelle(
      kt::StornoBuero(),
      std::vector<std::string>(kVorschlagTabellen.begin(), kVorschlagTabellen.end()),
      [](BookkeepingOffice& office) {
        VorschlagMaske m(office.Db());
        m.Schalter({4, 5, 7, 8, 9, 10, 11});
        EXPECT_EQ(0, m.Zuruecknehmen());
      },
      [&](BookkeepingOffice& office, const std::string& fall) {
        EXPECT_FALSE(Journal::Instance().MessageNumbers().empty()) << fall;
        EXPECT_EQ(kNichtsZurueckgenommen, Journal::Instance().Lines().back()) << fall;
        EXPECT_EQ(Geaendert(vorher, VorschlagTabellen(office)), Zeilen{}) << fall;
      });
  // Four items, the taxable disbursement, the assigned posting, the assignment, the receivable
  // back and the set-aside one, the travel cost and its link, the split, two second-level
  // splits, twelve statistics movements, two entries and the time bill.
  EXPECT_EQ(29, schreibstellen);
}

}  // namespace
