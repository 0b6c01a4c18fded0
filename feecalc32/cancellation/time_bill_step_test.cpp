#include "feecalc32/cancellation/time_bill_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/cancellation_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::storno;
namespace kt = kvi::testing;
using kt::BookkeepingOffice;
using Zeilen = std::vector<std::string>;

namespace {

// The time bill's triple in the fixture's argument string, its thirteen items behind it.
const Tripel kZeitRechnungen{"TBTBILL", "TBTBILLSA", 2, 48};

const std::initializer_list<const char*> kStornoStatistik = {
    "D_TBSS_JAHR",        "D_TBSS_MONAT",       "D_TBSS_USER",
    "D_TBSS_GESUMS_UOWN", "D_TBSS_TIMESH_UOWN", "D_TBSS_BRAORG_UOWN",
    "D_TBSS_GESUMS_UKUM", "D_TBSS_TIMESH_UKUM", "D_TBSS_BRAORG_UKUM"};
// The statistics of the fixture as they stand (each sum 1000.00).
Zeilen StatistikVorher() {
  Zeilen z;
  for (const char* schluessel :
       {"JAHR=2009 D_TBSS_MONAT=03 D_TBSS_USER=5", "JAHR=2009 D_TBSS_MONAT=02 D_TBSS_USER=5",
        "JAHR=2009 D_TBSS_MONAT=02 D_TBSS_USER=6", "JAHR=2009 D_TBSS_MONAT=03 D_TBSS_USER=6",
        "JAHR=2009 D_TBSS_MONAT=00 D_TBSS_USER=5", "JAHR=2009 D_TBSS_MONAT=00 D_TBSS_USER=6"})
    z.push_back(std::string("D_TBSS_") + schluessel +
                " D_TBSS_GESUMS_UOWN=1000,00 D_TBSS_TIMESH_UOWN=1000,00 "
                "D_TBSS_BRAORG_UOWN=1000,00 D_TBSS_GESUMS_UKUM=1000,00 "
                "D_TBSS_TIMESH_UKUM=1000,00 D_TBSS_BRAORG_UKUM=1000,00");
  return z;
}

// Time bill 1 of the first invoice: entry 1 (200.00, user 5 alone, service in March) moves its
// statistics out of the billed stage and back into the recorded one for user 5 own and
// cumulated; entry 2 (150.00, owner 5, sales user 6, service in February) for user 5 own and
// user 6 cumulated. Both were billed in March; the year's records take every movement again.
TEST(ZeitRechnungSchritt, DissolvesTheTimeBillOfTheInvoice) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  Lauf lauf;
  const Ausgang e =
      ZeitRechnungSchritt(kt::StornoAuftrag(&mask), kZeitRechnungen, kt::ErsteRechnung(), lauf);
  ASSERT_TRUE(e.Gut()) << e.tabelle;
  EXPECT_TRUE(Journal::Instance().Lines().empty());

  EXPECT_EQ("", office.Dump("TBTBILL"));
  EXPECT_EQ("", office.Dump("TBTBILSP"));
  EXPECT_EQ("", office.Dump("TBBILSP2"));
  EXPECT_EQ(kt::Auszuege(office, "TBSHEET",
                         {"D_TBSH_AUTO", "D_TBSH_TBTB_AUTO", "D_TBSH_STATUS", "D_TBSH_AB_AMOUNT",
                          "D_TBSH_BI_DATE"}),
            (Zeilen{"D_TBSH_AUTO=1 D_TBSH_TBTB_AUTO=0 D_TBSH_STATUS=1 D_TBSH_AB_AMOUNT=0,00 "
                    "D_TBSH_BI_DATE=-",
                    "D_TBSH_AUTO=2 D_TBSH_TBTB_AUTO=0 D_TBSH_STATUS=1 D_TBSH_AB_AMOUNT=0,00 "
                    "D_TBSH_BI_DATE=-",
                    "D_TBSH_AUTO=3 D_TBSH_TBTB_AUTO=2 D_TBSH_STATUS=8 D_TBSH_AB_AMOUNT=0,00 "
                    "D_TBSH_BI_DATE=-"}));
  EXPECT_EQ(
      kt::Auszuege(office, "TBSTASHE", kStornoStatistik),
      (Zeilen{// March, user 5: entry 1 out of and back into March; entry 2 out of March.
              "D_TBSS_JAHR=2009 D_TBSS_MONAT=03 D_TBSS_USER=5 D_TBSS_GESUMS_UOWN=850,00 "
              "D_TBSS_TIMESH_UOWN=1200,00 D_TBSS_BRAORG_UOWN=650,00 D_TBSS_GESUMS_UKUM=1000,00 "
              "D_TBSS_TIMESH_UKUM=1200,00 D_TBSS_BRAORG_UKUM=800,00",
              // February, user 5: entry 2 back into the recorded stage.
              "D_TBSS_JAHR=2009 D_TBSS_MONAT=02 D_TBSS_USER=5 D_TBSS_GESUMS_UOWN=1150,00 "
              "D_TBSS_TIMESH_UOWN=1150,00 D_TBSS_BRAORG_UOWN=1000,00 "
              "D_TBSS_GESUMS_UKUM=1000,00 D_TBSS_TIMESH_UKUM=1000,00 "
              "D_TBSS_BRAORG_UKUM=1000,00",
              // February, user 6: entry 2's sales, cumulated.
              "D_TBSS_JAHR=2009 D_TBSS_MONAT=02 D_TBSS_USER=6 D_TBSS_GESUMS_UOWN=1000,00 "
              "D_TBSS_TIMESH_UOWN=1000,00 D_TBSS_BRAORG_UOWN=1000,00 "
              "D_TBSS_GESUMS_UKUM=1150,00 D_TBSS_TIMESH_UKUM=1150,00 "
              "D_TBSS_BRAORG_UKUM=1000,00",
              "D_TBSS_JAHR=2009 D_TBSS_MONAT=03 D_TBSS_USER=6 D_TBSS_GESUMS_UOWN=1000,00 "
              "D_TBSS_TIMESH_UOWN=1000,00 D_TBSS_BRAORG_UOWN=1000,00 D_TBSS_GESUMS_UKUM=850,00 "
              "D_TBSS_TIMESH_UKUM=1000,00 D_TBSS_BRAORG_UKUM=850,00",
              // The year: both entries.
              "D_TBSS_JAHR=2009 D_TBSS_MONAT=00 D_TBSS_USER=5 D_TBSS_GESUMS_UOWN=1000,00 "
              "D_TBSS_TIMESH_UOWN=1350,00 D_TBSS_BRAORG_UOWN=650,00 "
              "D_TBSS_GESUMS_UKUM=1000,00 D_TBSS_TIMESH_UKUM=1200,00 D_TBSS_BRAORG_UKUM=800,00",
              "D_TBSS_JAHR=2009 D_TBSS_MONAT=00 D_TBSS_USER=6 D_TBSS_GESUMS_UOWN=1000,00 "
              "D_TBSS_TIMESH_UOWN=1000,00 D_TBSS_BRAORG_UOWN=1000,00 "
              "D_TBSS_GESUMS_UKUM=1000,00 D_TBSS_TIMESH_UKUM=1150,00 "
              "D_TBSS_BRAORG_UKUM=850,00"}));
  // File 4711 has a budget.
  EXPECT_TRUE(lauf.budget);
  EXPECT_EQ(300, lauf.zeitRechnungen);
  EXPECT_EQ(350, lauf.freigegeben);
}

TEST(ZeitRechnungSchritt, ATimeBillWithoutEntriesOrSplits) {
  BookkeepingOffice office(
      kt::StornoBuero("table TBTBILL\nD_TBTB_AUTO=3 D_TBTB_CM_AUTO=12 D_TBTB_AB_RECHNR=0001236/09 "
                      "D_TBTB_AMOUNT=80\n"
                      "table STAMM\nD_LFDNR=4711 D_STA_BGT=0\n"));
  CKVI_Window mask(office.Db());
  Rechnung r = kt::ErsteRechnung();
  r.nummer = "0001236/09";
  Lauf lauf;
  ASSERT_TRUE(ZeitRechnungSchritt(kt::StornoAuftrag(&mask), kZeitRechnungen, r, lauf).Gut());
  EXPECT_EQ(kt::Auszuege(office, "TBTBILL", {"D_TBTB_AUTO"}), Zeilen{"D_TBTB_AUTO=1"});
  EXPECT_EQ(kt::Auszuege(office, "TBSTASHE", kStornoStatistik), StatistikVorher());
  EXPECT_EQ(2u, office.Records("TBBILSP2").size());
  // A file without budget: nothing for its budget.
  EXPECT_FALSE(lauf.budget);
  EXPECT_EQ(0, lauf.zeitRechnungen);
  EXPECT_EQ(0, lauf.freigegeben);
}

TEST(ZeitRechnungSchritt, AnInvoiceWithoutTimeBillChangesNothing) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  Rechnung r = kt::ErsteRechnung();
  r.beteiligter = 13;  // the time bill is the debtor 12's
  Lauf lauf;
  ASSERT_TRUE(ZeitRechnungSchritt(kt::StornoAuftrag(&mask), kZeitRechnungen, r, lauf).Gut());
  EXPECT_EQ(1u, office.Records("TBTBILL").size());
  EXPECT_EQ(1u, office.Records("TBTBILSP").size());
}

// A statistics record that is missing is reported by the statistics service; the step fails so
// that the invoice goes back whole.
TEST(ZeitRechnungSchritt, AMissingStatisticsRecordFailsTheStep) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  // The year's record of user 6 goes.
  Record satz(&mask, "TBSTASHE", "TBSTASHESA", 3);
  const int32_t benutzer = 6;
  satz.FillKey('\0');
  satz.SetKey(0, "200900");
  satz.SetKey(6, std::string_view(reinterpret_cast<const char*>(&benutzer), 4));
  ASSERT_EQ(ISAM_OK, satz.Read(ISAM_GET_EQUAL));
  ASSERT_EQ(ISAM_OK, satz.Delete());
  Journal::Instance().Clear();

  Lauf lauf;
  const Ausgang e =
      ZeitRechnungSchritt(kt::StornoAuftrag(&mask), kZeitRechnungen, kt::ErsteRechnung(), lauf);
  EXPECT_EQ(Schritt::Gemeldet, e.schritt);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14237});
}

}  // namespace
