// A billed time bill evaluated against a new base and split again (KaViKorTimeSheet mode 19),
// end to end on the time-billing tables, and its stops, which leave every table as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/gate_refusal.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "feecalc32/time_bill_again/time_bill_again.h"
#include "winapi/clock.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// Time bill 5, billed on invoice 0000005/26 against a net share of 300, now to be billed against
// 240 (the share was changed): entries 21 (owner 11) and 22 (owner 12), both for sales user 1,
// recorded 100 each on 10.03.2026 and billed at 150 each on 20.03.2026; its split (sales user 1,
// owners 11 and 12) is the last of the split tables (its deletion ends at the end of the file),
// and splits of time bills 3 and 4 stand before it. Time bill 3 is not stored, yet an entry (24)
// and a split name it; time bill 7 has an entry (23) and no split. The statistics of March and
// of the year hold the billing of the entries.
const char* const kBuero =
    "table USER\n"
    "D_US_AUTO=1 D_US_KOSTST=K0001 D_US_RAEKZ=AAA\n"
    "D_US_AUTO=11 D_US_KOSTST=E0011\n"
    "D_US_AUTO=12 D_US_KOSTST=E0012\n"
    "table TBTBILL\n"
    "D_TBTB_AUTO=4 D_TBTB_AMOUNT=50\n"
    "D_TBTB_AUTO=5 D_TBTB_AMOUNT=240 D_TBTB_AB_AMOUNT=300 D_TBTB_STATUS=1 "
    "D_TBTB_AB_RECHNR=0000005/26\n"
    "D_TBTB_AUTO=7 D_TBTB_AMOUNT=100\n"
    "table TBSHEET\n"
    "D_TBSH_AUTO=21 D_TBSH_DATE=10.03.2026 D_TBSH_OWNER_USER=11 D_TBSH_UMSATZ_USER=1 "
    "D_TBSH_UNIT=60 D_TBSH_RATE=100 D_TBSH_AMOUNT=100 D_TBSH_STATUS=8 D_TBSH_WORKSTATE=4 "
    "D_TBSH_TBTB_AUTO=5 D_TBSH_AB_AMOUNT=150 D_TBSH_AB_PERCENT=150 D_TBSH_AB_UNIT=1,5 "
    "D_TBSH_BI_DATE=20.03.2026\n"
    "D_TBSH_AUTO=22 D_TBSH_DATE=10.03.2026 D_TBSH_OWNER_USER=12 D_TBSH_UMSATZ_USER=1 "
    "D_TBSH_UNIT=60 D_TBSH_RATE=100 D_TBSH_AMOUNT=100 D_TBSH_STATUS=8 D_TBSH_WORKSTATE=4 "
    "D_TBSH_TBTB_AUTO=5 D_TBSH_AB_AMOUNT=150 D_TBSH_AB_PERCENT=150 D_TBSH_AB_UNIT=1,5 "
    "D_TBSH_BI_DATE=20.03.2026\n"
    "D_TBSH_AUTO=23 D_TBSH_DATE=10.03.2026 D_TBSH_OWNER_USER=11 D_TBSH_UMSATZ_USER=11 "
    "D_TBSH_AMOUNT=100 D_TBSH_STATUS=8 D_TBSH_TBTB_AUTO=7 D_TBSH_BI_DATE=20.03.2026\n"
    "D_TBSH_AUTO=24 D_TBSH_DATE=10.03.2026 D_TBSH_OWNER_USER=11 D_TBSH_UMSATZ_USER=11 "
    "D_TBSH_AMOUNT=100 D_TBSH_STATUS=8 D_TBSH_TBTB_AUTO=3 D_TBSH_BI_DATE=20.03.2026\n"
    "table TBTBILSP\n"
    "D_TBTS_AUTO=1 D_TBTS_TBTB_AUTO=4 D_TBTS_US_AUTO=1 D_TBTS_WANTEIL=50 D_TBTS_PANTEIL=100\n"
    "D_TBTS_AUTO=2 D_TBTS_TBTB_AUTO=5 D_TBTS_US_AUTO=1 D_TBTS_WANTEIL=300 D_TBTS_PANTEIL=100\n"
    "D_TBTS_AUTO=3 D_TBTS_TBTB_AUTO=3 D_TBTS_US_AUTO=1 D_TBTS_WANTEIL=300 D_TBTS_PANTEIL=100\n"
    "table TBBILSP2\n"
    "D_TBS2_AUTO=1 D_TBS2_TBTS_AUTO=1 D_TBS2_US_AUTO=11 D_TBS2_WANTEIL=50\n"
    "D_TBS2_AUTO=2 D_TBS2_TBTS_AUTO=2 D_TBS2_US_AUTO=11 D_TBS2_WANTEIL=150\n"
    "D_TBS2_AUTO=3 D_TBS2_TBTS_AUTO=2 D_TBS2_US_AUTO=12 D_TBS2_WANTEIL=150\n"
    "table TBSTASHE\n"
    "D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=11 D_TBSS_KENN=Z D_TBSS_BRAORG_UOWN=200 "
    "D_TBSS_BRABEW_UOWN=250\n"
    "D_TBSS_MONAT=00 D_TBSS_JAHR=2026 D_TBSS_USER=11 D_TBSS_KENN=Z D_TBSS_BRAORG_UOWN=200 "
    "D_TBSS_BRABEW_UOWN=250\n"
    "D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=12 D_TBSS_KENN=Z D_TBSS_BRAORG_UOWN=100 "
    "D_TBSS_BRABEW_UOWN=150\n"
    "D_TBSS_MONAT=00 D_TBSS_JAHR=2026 D_TBSS_USER=12 D_TBSS_KENN=Z D_TBSS_BRAORG_UOWN=100 "
    "D_TBSS_BRABEW_UOWN=150\n"
    "D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=1 D_TBSS_KENN=Z D_TBSS_BRAORG_UKUM=200 "
    "D_TBSS_BRABEW_UKUM=300\n"
    "D_TBSS_MONAT=00 D_TBSS_JAHR=2026 D_TBSS_USER=1 D_TBSS_KENN=Z D_TBSS_BRAORG_UKUM=200 "
    "D_TBSS_BRABEW_UKUM=300\n";

// The mask of mode 19: time-bill number (1), list (2), day (3), base (4), invoice number (5).
struct NeuAufteilen {
  BookkeepingOffice office;
  CKVI_Window mask{office.Db()};
  explicit NeuAufteilen(const std::string& fixture = kBuero) : office(fixture) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::List);
    mask.AddField(3, FieldKind::Date);
    mask.AddField(4, FieldKind::Double);
    mask.AddField(5, FieldKind::Text, 10);
    WriteDate(&mask, 0, 3, Tag("15.04.2026"));
    WriteDouble(&mask, 0, 4, 200);
    WriteText(&mask, 0, 5, "0000005/26");
  }
  int Aufruf(int32_t zeitRechnung) {
    WriteLong(&mask, 0, 1, zeitRechnung);
    return ZeitRechnungNeuAufteilen(&mask, Args("19,1,2,3,4,5"));
  }
  std::vector<std::string> Liste() {
    return static_cast<TListBox*>(mask.Field(2)->control.get())->Items();
  }
  SatzWerte Eintrag(int nummer) {
    return office.Record("TBSHEET", "D_TBSH_AUTO", std::to_string(nummer));
  }
  // The statistics record of a user in a month ("00" the year); empty when there is none.
  SatzWerte Statistik(const std::string& monat, int benutzer) {
    for (SatzWerte& r : office.Records("TBSTASHE"))
      if (r["D_TBSS_MONAT"] == monat && r["D_TBSS_USER"] == std::to_string(benutzer)) return r;
    return {};
  }
  std::string Tabellen() {
    std::string alle;
    for (const char* t : {"TBTBILL", "TBSHEET", "TBTBILSP", "TBBILSP2", "TBSTASHE"})
      alle += office.Dump(t);
    return alle;
  }
};

// A field of a user's statistics record of a month ("00" the year) as it should stand.
struct StatistikWert {
  const char* monat;
  int benutzer;
  const char* feld;
  const char* wert;
};
void StatistikPruefen(NeuAufteilen& n, const std::vector<StatistikWert>& erwartet) {
  for (const StatistikWert& e : erwartet) {
    const SatzWerte satz = n.Statistik(e.monat, e.benutzer);
    ASSERT_FALSE(satz.empty()) << e.monat << " " << e.benutzer;
    EXPECT_EQ(e.wert, satz.at(e.feld)) << e.monat << " " << e.benutzer << " " << e.feld;
  }
}

TEST(ZeitRechnungNeuAufteilen, Mode19EvaluatesAndSplitsTheBillAgain) {
  NeuAufteilen n;
  ASSERT_EQ(0, n.Aufruf(5));
  EXPECT_TRUE(Journal::Instance().Entries().empty()) << Journal::Instance().Lines().front();

  // The entries are billed into the bill again: 240 of 200 recorded is 120 % each.
  for (int nummer : {21, 22}) {
    const SatzWerte e = n.Eintrag(nummer);
    EXPECT_EQ("8", e.at("D_TBSH_STATUS")) << nummer;
    EXPECT_EQ("5", e.at("D_TBSH_TBTB_AUTO")) << nummer;
    EXPECT_EQ("120,00", e.at("D_TBSH_AB_AMOUNT")) << nummer;
    EXPECT_EQ("120,00", e.at("D_TBSH_AB_PERCENT")) << nummer;
    EXPECT_EQ("15.04.2026", e.at("D_TBSH_BI_DATE")) << nummer;
  }
  // The list holds the two entries as they left the bill, adjusted.
  const std::vector<std::string> liste = n.Liste();
  ASSERT_EQ(2u, liste.size());
  EXPECT_EQ("21          11          1           10.03.2026", liste[0].substr(0, 46));

  // The split of time bill 4 stays; that of time bill 5 is made anew.
  const std::vector<SatzWerte> splits = n.office.Records("TBTBILSP");
  ASSERT_EQ(3u, splits.size());
  EXPECT_EQ("4", splits[0].at("D_TBTS_TBTB_AUTO"));
  EXPECT_EQ("3", splits[1].at("D_TBTS_TBTB_AUTO"));
  EXPECT_EQ("5", splits[2].at("D_TBTS_TBTB_AUTO"));
  EXPECT_EQ("240,00", splits[2].at("D_TBTS_WANTEIL"));
  EXPECT_EQ("100,00", splits[2].at("D_TBTS_PANTEIL"));
  const std::vector<SatzWerte> eigner = n.office.Records("TBBILSP2");
  ASSERT_EQ(3u, eigner.size());
  EXPECT_EQ("1", eigner[0].at("D_TBS2_TBTS_AUTO"));
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(splits[2].at("D_TBTS_AUTO"), eigner[i].at("D_TBS2_TBTS_AUTO"));
    EXPECT_EQ("120,00", eigner[i].at("D_TBS2_WANTEIL"));
    EXPECT_EQ("50,00", eigner[i].at("D_TBS2_PANTEIL"));
  }

  // Statistics: the billing of March taken back (recorded time back in March), the entries
  // billed again in April at 120 each; the year holds the new billed amounts.
  StatistikPruefen(n, {
                          {"03", 11, "D_TBSS_BRAORG_UOWN", "100,00"},
                          {"03", 11, "D_TBSS_BRABEW_UOWN", "100,00"},
                          {"03", 11, "D_TBSS_TIMESH_UOWN", "0,00"},
                          {"04", 11, "D_TBSS_BRAORG_UOWN", "100,00"},
                          {"04", 11, "D_TBSS_BRABEW_UOWN", "120,00"},
                          {"00", 11, "D_TBSS_BRAORG_UOWN", "200,00"},
                          {"00", 11, "D_TBSS_BRABEW_UOWN", "220,00"},
                          {"03", 12, "D_TBSS_BRABEW_UOWN", "0,00"},
                          {"04", 12, "D_TBSS_BRABEW_UOWN", "120,00"},
                          {"00", 12, "D_TBSS_BRABEW_UOWN", "120,00"},
                          {"03", 1, "D_TBSS_BRABEW_UKUM", "0,00"},
                          {"04", 1, "D_TBSS_BRAORG_UKUM", "200,00"},
                          {"04", 1, "D_TBSS_BRABEW_UKUM", "240,00"},
                          {"00", 1, "D_TBSS_BRABEW_UKUM", "240,00"},
                      });
}

// Time bill 5 billed with its invoice: the fee invoices of March hold its entries too (recorded
// 100,00 and billed 150,00 each). Split again on 15.04.2026 at 120,00 each, they leave the fee
// invoices of March with their old amounts and come into those of April with the new ones, as in
// the billed fees: the fee invoices follow the difference (150,00 -> 120,00 billed each), and a
// later take-back of the invoice finds what the entries hold. (The fee invoices once kept the old
// billed amounts.)
TEST(ZeitRechnungNeuAufteilen, Mode19MovesTheFeeInvoicesOfABillBilledWithItsInvoice) {
  std::string fixture = kBuero;
  const auto ersetzen = [&](const std::string& alt, const std::string& neu) {
    const std::size_t an = fixture.find(alt);
    ASSERT_NE(std::string::npos, an) << alt;
    fixture.replace(an, alt.size(), neu);
  };
  ersetzen("D_TBTB_AB_RECHNR=0000005/26", "D_TBTB_AB_RECHNR=0000005/26 D_TBTB_AB_TYP=1");
  for (const char* user : {"11", "12"})
    ersetzen(std::string("D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=") + user + " D_TBSS_KENN=Z",
             std::string("D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=") + user +
                 " D_TBSS_KENN=Z D_TBSS_HONORG_UOWN=100 D_TBSS_HONBEW_UOWN=150");
  ersetzen("D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=1 D_TBSS_KENN=Z",
           "D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=1 D_TBSS_KENN=Z D_TBSS_HONORG_UKUM=200 "
           "D_TBSS_HONBEW_UKUM=300");
  NeuAufteilen n(fixture);
  ASSERT_EQ(0, n.Aufruf(5));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  StatistikPruefen(n, {
                          {"03", 11, "D_TBSS_HONORG_UOWN", "0,00"},
                          {"03", 11, "D_TBSS_HONBEW_UOWN", "0,00"},
                          {"04", 11, "D_TBSS_HONORG_UOWN", "100,00"},
                          {"04", 11, "D_TBSS_HONBEW_UOWN", "120,00"},
                          {"03", 12, "D_TBSS_HONBEW_UOWN", "0,00"},
                          {"04", 12, "D_TBSS_HONBEW_UOWN", "120,00"},
                          {"03", 1, "D_TBSS_HONORG_UKUM", "0,00"},
                          {"03", 1, "D_TBSS_HONBEW_UKUM", "0,00"},
                          {"04", 1, "D_TBSS_HONORG_UKUM", "200,00"},
                          {"04", 1, "D_TBSS_HONBEW_UKUM", "240,00"},
                      });
}

// Every stop leaves bill, entries, splits, statistics and the list as they were.
TEST(ZeitRechnungNeuAufteilen, Mode19StopsLeaveEverythingAsItWas) {
  struct Case {
    const char* name;
    int32_t zeitRechnung;
    int operation;  // a write on `table` that fails (0: none)
    const char* table;
    std::vector<int> meldungen;
  };
  const std::vector<Case> cases = {
      {"no split record", 7, 0, "", {}},
      {"the split can not be deleted", 5, ISAM_DELETE, "TBTBILSP", {21003}},
      {"the time bill is missing", 3, 0, "", {}},
      {"an entry can not be released", 5, ISAM_UPDATE, "TBSHEET", {14230}},
      {"a statistics record can not be written", 5, ISAM_UPDATE, "TBSTASHE", {21004}},
      {"the new split can not be written", 5, ISAM_INSERT, "TBTBILSP", {21004}},
  };
  for (const Case& c : cases) {
    NeuAufteilen n;
    const std::string vorher = n.Tabellen();
    if (c.operation) n.office.Db()->Engine().TestFaults().FailRecord(c.operation, c.table, 80);
    EXPECT_EQ(0, n.Aufruf(c.zeitRechnung)) << c.name;
    EXPECT_EQ(c.meldungen, Journal::Instance().MessageNumbers()) << c.name;
    EXPECT_EQ(vorher, n.Tabellen()) << c.name;
    EXPECT_TRUE(n.Liste().empty()) << c.name;
  }
}

// The list is the mode's work list of this call's entries: a line left in it (a note of the
// host, the entries of a call before) is not taken. Called on such a list, and again on the list
// as the first call left it, the mode leaves bill, entries, splits and statistics as a call on an
// empty list does, and the list holds the two entries once. (Lines left in it were billed and
// posted again with the entries, the statistics doubled on each call, and a note refused the
// step.)
TEST(ZeitRechnungNeuAufteilen, Mode19WorksOnTheEntriesOfThisCallOnly) {
  // The change stamps of the entries take now: one moment for every run.
  using namespace std::chrono;
  SetClock(local_days{2026y / April / 15} + hours{10});
  NeuAufteilen leer;
  ASSERT_EQ(0, leer.Aufruf(5));
  for (const char* notiz : {"Notiz", ""}) {
    NeuAufteilen n;
    TListBox& liste = *static_cast<TListBox*>(n.mask.Field(2)->control.get());
    if (*notiz) liste.AddString(notiz);
    ASSERT_EQ(0, n.Aufruf(5)) << notiz;
    ASSERT_EQ(0, n.Aufruf(5)) << notiz;
    EXPECT_EQ(leer.Tabellen(), n.Tabellen()) << notiz;
    EXPECT_EQ(leer.Liste(), n.Liste()) << notiz;
    EXPECT_EQ(2u, n.Liste().size()) << notiz;
  }
  ResetClock();
}

}  // namespace
