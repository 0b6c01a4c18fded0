#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/record_access.h"
#include "feecalc32/testing/cancellation_testing.h"
#include "feecalc32/testing/workstations_testing.h"
#include "isamdb/engine.h"
#include "isamdb/status.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

using namespace kvi;
namespace kt = kvi::testing;
using kt::BookkeepingOffice;
using kt::StornoMaske;
using kt::StornoZeile;
using Zeilen = std::vector<std::string>;

namespace {

// The change stamps of released time-sheet entries take today and now.
class StornoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono;
    SetClock(local_days{2009y / July / 14} + hours{10});
  }
  void TearDown() override { ResetClock(); }
};

// Every table the cancellation writes (but `ohne`), with the journal of July, as its dump prints
// it.
std::vector<std::string> StornoTabellen(BookkeepingOffice& office, std::string_view ohne = "") {
  std::vector<std::string> dumps;
  for (const char* t :
       {"MAND3",    "MAND3SON", "RMAND3",   "MAHN",    "MAHNZUR",  "HONO",   "RNRLINK",
        "TODOJOUR", "PKELE",    "PGEBUE",   "STPFL",   "RECHZUR",  "RECHRK", "REISEKO",
        "TBTBILL",  "TBTBILSP", "TBBILSP2", "TBSHEET", "TBSTASHE", "STAMM"})
    if (t != ohne) dumps.push_back(std::string(t) + ": " + office.Dump(t));
  dumps.push_back("GRUNDB: " + office.Dump("GRUNDB", kt::kJuli));
  return dumps;
}

// The postings of account 4711 (the header, read in the postings' layout, left out), and the
// header's counter.
Zeilen StornoBuchungen(BookkeepingOffice& office, std::initializer_list<const char*> felder) {
  Zeilen zeilen = kt::Auszuege(office, "MAND3", felder);
  if (!zeilen.empty()) zeilen.erase(zeilen.begin());
  return zeilen;
}
using kt::Kopfzaehler;

// The tables after a run over the invoices `auswahl` (rows: the first and the second invoice)
// in an office of the fixture and `mehr`.
std::vector<std::string> NachLauf(const std::vector<int>& auswahl, const std::string& mehr = "") {
  BookkeepingOffice office(kt::StornoBuero(mehr));
  StornoMaske m(office.Db());
  m.Zeilen({kt::StornoZeile(), kt::ZweiteRechnung()}, auswahl);
  m.Stornieren();
  return StornoTabellen(office);
}

// The box that names an invoice the run passes over when the box of its failure does not.
std::string NichtStorniert(const char* nummer) {
  return std::string("Box [Systemmeldung] Die Rechnung ") + nummer +
         " wurde nicht storniert; sie bleibt, wie sie war. -> OK";
}

const std::initializer_list<const char*> kBuchungsFelder = {
    "D_ZAEHLER", "D_BELDAT", "D_BUCHSYMB", "D_BUCHSTO", "D_BSTFRA", "D_BSTFRA2", "D_ZUORDNUNG"};

TEST_F(StornoTest, CancelsTheSelectedInvoices) {
  BookkeepingOffice office(kt::StornoBuero());
  StornoMaske m(office.Db());
  m.Zeilen({kt::StornoZeile(), kt::ZweiteRechnung()}, {0, 1});
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_TRUE(Journal::Instance().Lines().empty()) << Journal::Instance().Lines()[0];

  EXPECT_EQ(StornoBuchungen(office, kBuchungsFelder),
            (Zeilen{"D_ZAEHLER=7 D_BELDAT=16.03.2009 D_BUCHSYMB=RGE D_BUCHSTO=S D_BSTFRA=1000,00 "
                    "D_BSTFRA2=1190,00 D_ZUORDNUNG=0",
                    "D_ZAEHLER=8 D_BELDAT=16.03.2009 D_BUCHSYMB=RGE D_BUCHSTO=S D_BSTFRA=500,00 "
                    "D_BSTFRA2=595,06 D_ZUORDNUNG=0",
                    "D_ZAEHLER=9 D_BELDAT=16.03.2009 D_BUCHSYMB=ZAH D_BUCHSTO= D_BSTFRA=100,00 "
                    "D_BSTFRA2=0,00 D_ZUORDNUNG=0",
                    "D_ZAEHLER=42 D_BELDAT=14.07.2009 D_BUCHSYMB=STO D_BUCHSTO=S "
                    "D_BSTFRA=-1000,00 D_BSTFRA2=1190,00 D_ZUORDNUNG=0",
                    "D_ZAEHLER=43 D_BELDAT=14.07.2009 D_BUCHSYMB=STO D_BUCHSTO=S D_BSTFRA=-500,00 "
                    "D_BSTFRA2=595,06 D_ZUORDNUNG=0"}));
  EXPECT_EQ(43, Kopfzaehler(office));
  EXPECT_EQ("", office.Dump("RMAND3"));
  // The set-aside receivable came back and went with the invoice's own.
  EXPECT_EQ("", office.Dump("MAHN"));
  EXPECT_EQ("", office.Dump("MAHNZUR"));
  EXPECT_EQ(kt::Auszuege(office, "HONO", {"D_ERECHNR", "D_ESTO", "D_EBETR"}),
            (Zeilen{"D_ERECHNR=0001234/09 D_ESTO=0 D_EBETR=1190,00",
                    "D_ERECHNR=0001234/09 D_ESTO=1 D_EBETR=1190,00",
                    "D_ERECHNR=0001235/09 D_ESTO=0 D_EBETR=595,06",
                    "D_ERECHNR=0001235/09 D_ESTO=1 D_EBETR=595,06"}));
  EXPECT_EQ(
      kt::Auszuege(office, "GRUNDB",
                   {"D_GRREF", "D_GRSOLL", "D_GRUSTSA", "D_GRGKONTO", "D_GRBELEG", "D_GRMANZAE"},
                   kt::kJuli),
      (Zeilen{"D_GRREF=23 D_GRSOLL=0,00 D_GRUSTSA=0 D_GRGKONTO= D_GRBELEG= D_GRMANZAE=0",
              "D_GRREF=21 D_GRSOLL=1000,00 D_GRUSTSA=1900 D_GRGKONTO=80000 "
              "D_GRBELEG=0001234/09 D_GRMANZAE=42",
              "D_GRREF=21 D_GRSOLL=190,00 D_GRUSTSA=0 D_GRGKONTO=17760 "
              "D_GRBELEG=0001234/09 D_GRMANZAE=42",
              "D_GRREF=22 D_GRSOLL=350,00 D_GRUSTSA=1900 D_GRGKONTO=80000 "
              "D_GRBELEG=0001235/09 D_GRMANZAE=43",
              "D_GRREF=22 D_GRSOLL=50,00 D_GRUSTSA=1900 D_GRGKONTO=12345 "
              "D_GRBELEG=0001235/09 D_GRMANZAE=43",
              "D_GRREF=22 D_GRSOLL=76,00 D_GRUSTSA=0 D_GRGKONTO=17760 "
              "D_GRBELEG=0001235/09 D_GRMANZAE=43",
              "D_GRREF=23 D_GRSOLL=100,05 D_GRUSTSA=1900 D_GRGKONTO=44000 "
              "D_GRBELEG=0001235/09 D_GRMANZAE=43",
              "D_GRREF=23 D_GRSOLL=19,01 D_GRUSTSA=0 D_GRGKONTO=17760 "
              "D_GRBELEG=0001235/09 D_GRMANZAE=43"}));
  for (const char* t : {"PGEBUE", "PKELE", "TODOJOUR", "STPFL"})
    for (kt::SatzWerte& satz : office.Records(t))
      for (auto& [feld, wert] : satz)
        if (feld.ends_with("ABG")) {
          EXPECT_EQ("0", wert) << t;
        }
  EXPECT_EQ("", office.Dump("RECHZUR"));
  EXPECT_EQ("", office.Dump("RECHRK"));
  EXPECT_EQ("", office.Record("REISEKO", "D_REKONR", "31")["D_REKO_RECHNR"]);
  EXPECT_EQ("", office.Dump("TBTBILL"));
  // The file: each invoice's amount and first amount; its budget less the time bill and plus the
  // released entries.
  EXPECT_EQ(kt::Auszuege(office, "STAMM",
                         {"D_STA_SUMME1", "D_STA_SUMME2", "D_STA_SUMME3", "D_STA_SUMME4",
                          "D_STA_BGT_VAL_ACT"}),
            Zeilen{"D_STA_SUMME1=0,00 D_STA_SUMME2=3500,00 D_STA_SUMME3=8214,94 "
                   "D_STA_SUMME4=0,00 D_STA_BGT_VAL_ACT=1050,00"});
}

TEST_F(StornoTest, AnInvoicePostedBeforeTheEuroIsRefused) {
  BookkeepingOffice office(
      "table MAND3 record MAND3INC\nD_KTONR=4711 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=2\n"
      "table MAND3\n"
      "D_KTONR=4711 D_BELDAT=31.12.2001 D_ZAEHLER=1 D_BSTFRA=10\n"
      "D_KTONR=4711 D_BELDAT=02.01.2002 D_ZAEHLER=2 D_BSTFRA=20\n"
      "table STAMM\nD_LFDNR=4711 D_AZ=4711/09\n");
  StornoMaske m(office.Db());
  StornoZeile alt, neu;
  alt.datum = "31.12.2001";
  alt.zaehler = "1";
  neu.datum = "02.01.2002";
  neu.zaehler = "2";
  m.Zeilen({alt, neu}, {0, 1});
  EXPECT_EQ(0, m.Stornieren(kt::StornoArgumente("MAND3,MAND3SA,1")));
  EXPECT_EQ(Journal::Instance().Lines(),
            Zeilen{"Box [Systemmeldung] Da die Hauswährung bereits EUR ist kann diese "
                   "Sollstellung nicht mehr storniert werden ! -> OK"});
  EXPECT_EQ(
      StornoBuchungen(office, {"D_ZAEHLER", "D_BUCHSTO"}),
      (Zeilen{"D_ZAEHLER=1 D_BUCHSTO=", "D_ZAEHLER=2 D_BUCHSTO=S", "D_ZAEHLER=3 D_BUCHSTO=S"}));
}

TEST_F(StornoTest, NothingHappensWithoutListOrSelectedRow) {
  struct Case {
    const char* name;
    const char* liste;
    std::vector<int> auswahl;
  };
  const Case cases[] = {
      {"no selected row", "1", {}},
      {"no list field", "2", {0}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero());
    StornoMaske m(office.Db());
    m.Zeilen({kt::StornoZeile()}, c.auswahl);
    const std::vector<std::string> vorher = StornoTabellen(office);
    std::string args = kt::StornoArgumente();
    args.replace(0, 1, c.liste);
    EXPECT_EQ(0, m.Stornieren(args)) << c.name;
    EXPECT_EQ(vorher, StornoTabellen(office)) << c.name;
    EXPECT_TRUE(Journal::Instance().Lines().empty()) << c.name;
  }
}

// Triples without names do nothing; a row shorter than 158 characters has no offset amount,
// and so no reserve posting to delete.
TEST_F(StornoTest, ShortArgumentsAndShortRows) {
  struct Case {
    const char* name;
    std::size_t laenge;
    bool reserveDa;
  };
  const Case cases[] = {
      {"a row with the offset amount", 180, false},
      {"a row of 157 characters", 157, true},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero());
    StornoMaske m(office.Db());
    StornoZeile zeile = kt::ZweiteRechnung();
    zeile.laenge = c.laenge;
    m.Zeilen({zeile}, {0});
    EXPECT_EQ(0, m.Stornieren(kt::StornoArgumente("MAND3,MAND3SA,1,RMAND3,RMAND3SA,1")));
    EXPECT_TRUE(Journal::Instance().Lines().empty()) << c.name;
    EXPECT_EQ(c.reserveDa, !office.Dump("RMAND3").empty()) << c.name;
    EXPECT_EQ("S", office.Record("MAND3", "D_ZAEHLER", "8")["D_BUCHSTO"]) << c.name;
  }
}

// Posting mode '1' books the gross amount alone: no VAT account, no nation, no parameters, no
// department or lawyer; with share kind "1" only the list's current row is cancelled.
TEST_F(StornoTest, PostingMode1) {
  BookkeepingOffice office(
      "table MAND3 record MAND3INC\nD_KTONR=4711 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=41\n"
      "table MAND3\n"
      "D_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=7 D_BSTFRA=1000\n"
      "D_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=8 D_BSTFRA=500\n"
      "table MAND4\nD_NUMMER=14000 D_KTOBESON=SOLLSTELLUNG\n"
      "table STAMM\nD_LFDNR=4711 D_AZ=4711/09 D_STA_SUMME1=100 D_STA_SUMME3=5000\n");
  StornoMaske m(office.Db());
  m.Setzen(69, "1");
  m.Setzen(72, "REF9");
  m.Setzen(73, "XY1");
  StornoZeile erste;
  erste.modus1 = "-10,00";
  m.Zeilen({erste, kt::ZweiteRechnung()}, {});
  m.Liste().UserSelect({1, 0});  // both selected, the first is the current row
  EXPECT_EQ(0,
            m.Stornieren(kt::StornoArgumente("MAND3,MAND3SA,1,MAND4,MAND4SA,1,GRUNDB,GRUNDBSA,0")));
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  EXPECT_EQ("S", office.Record("MAND3", "D_ZAEHLER", "7")["D_BUCHSTO"]);
  EXPECT_EQ("", office.Record("MAND3", "D_ZAEHLER", "8")["D_BUCHSTO"]);
  EXPECT_EQ(
      kt::Auszuege(office, "GRUNDB",
                   {"D_GRREF", "D_GRSOLL", "D_GRHABEN", "D_GRGKONTO", "D_GRREFERAT", "D_GRRAE"},
                   kt::kJuli),
      (Zeilen{"D_GRREF=1 D_GRSOLL=0,00 D_GRHABEN=0,00 D_GRGKONTO= D_GRREFERAT= D_GRRAE=",
              "D_GRREF=1 D_GRSOLL=0,00 D_GRHABEN=1200,00 D_GRGKONTO= D_GRREFERAT= "
              "D_GRRAE="}));
  // The invoice amount off, the negative signed amount added.
  EXPECT_EQ(kt::Auszuege(office, "STAMM", {"D_STA_SUMME1", "D_STA_SUMME3"}),
            Zeilen{"D_STA_SUMME1=90,00 D_STA_SUMME3=3810,00"});
}

TEST_F(StornoTest, TheFileTotals) {
  struct Case {
    const char* name;
    const char* aenderung;
    const char* sonderkonto;
    Zeilen stamm;
    std::vector<int> meldungen;
    const char* marke = "S";  // the cancellation mark of the posting afterwards
  };
  const Case cases[] = {
      {"an RMZ posting on the special counter-account",
       "table MAND3\nD_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=7 D_BUCHSYMB=RMZ\n"
       "table STAMM\nD_LFDNR=4711 D_STA_SUMME4=2000\n",
       "81000",
       {"D_STA_SUMME2=4000,00 D_STA_SUMME3=8810,00 D_STA_SUMME4=810,00"},
       {}},
      {"totals that would turn negative become 0",
       "table MAND3\nD_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=7 D_BUCHSYMB=RMZ\n"
       "table STAMM\nD_LFDNR=4711 D_STA_SUMME2=999 D_STA_SUMME4=1000\n",
       "81000",
       {"D_STA_SUMME2=0,00 D_STA_SUMME3=8810,00 D_STA_SUMME4=0,00"},
       {}},
      // The correction belongs to the invoice's unit: without it the invoice is not cancelled.
      {"the file record is missing: the invoice is not cancelled",
       "table STAMM\nD_LFDNR=4711 D_AZ=4712/09\n",
       "",
       {"D_STA_SUMME2=5000,00 D_STA_SUMME3=10000,00 D_STA_SUMME4=0,00"},
       {14237},
       "N"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero(c.aenderung));
    StornoMaske m(office.Db());
    m.Setzen(82, c.sonderkonto);
    m.Zeilen({kt::StornoZeile()}, {0});
    EXPECT_EQ(0, m.Stornieren(kt::StornoArgumente("MAND3,MAND3SA,1"))) << c.name;
    EXPECT_EQ(c.meldungen, Journal::Instance().MessageNumbers()) << c.name;
    EXPECT_EQ(kt::Auszuege(office, "STAMM", {"D_STA_SUMME2", "D_STA_SUMME3", "D_STA_SUMME4"}),
              c.stamm)
        << c.name;
    EXPECT_EQ(c.marke, office.Record("MAND3", "D_ZAEHLER", "7")["D_BUCHSTO"]) << c.name;
  }
}

// The time bills of a cancelled invoice and the file's budget (1000,00): every time bill of the
// invoice and debtor is dissolved in the invoice's unit, and the budget loses the bills' amounts
// and gets the released entries' amounts back, also for an invoice of 0,00.
//   0001234/09 with time bill 1 (300,00; entries of 200,00 and 150,00) and time bill 3 (80,00;
//   an entry of 80,00): 1000 - 300 - 80 + 350 + 80 = 1050,00; both bills go. (Bill 3 once stayed
//   billed, and a second cancellation was refused.)
//   0001236/09 of 0,00 with time bill 3 (200,00; an entry of 150,00): 1000 - 200 + 150 = 950,00.
//   (The budget of an invoice of 0,00 was once not corrected.)
TEST_F(StornoTest, EveryTimeBillOfTheInvoiceAndTheBudget) {
  struct Case {
    const char* name;
    std::string mehr;
    StornoZeile zeile;
    const char* budget;
    std::vector<int> freigegeben;  // the entries released
  };
  StornoZeile nullRechnung = kt::StornoZeile();
  nullRechnung.nummer = "0001236/09";
  nullRechnung.brutto = "0,00";
  nullRechnung.zaehler = "10";
  const char* const eintrag4 =
      "table TBSHEET\nD_TBSH_AUTO=4 D_TBSH_DATE=10.03.2009 D_TBSH_OWNER_USER=5 "
      "D_TBSH_UMSATZ_USER=5 D_TBSH_UNIT=1 D_TBSH_STATUS=8 D_TBSH_TBTB_AUTO=3 "
      "D_TBSH_BI_DATE=16.03.2009 ";
  const Case cases[] = {
      {"two time bills",
       std::string("table TBTBILL\nD_TBTB_AUTO=3 D_TBTB_CM_AUTO=12 D_TBTB_AB_RECHNR=0001234/09 "
                   "D_TBTB_AMOUNT=80 D_TBTB_STATUS=1\n") +
           eintrag4 + "D_TBSH_AMOUNT=80 D_TBSH_AB_AMOUNT=80 D_TBSH_AB_UNIT=1\n",
       kt::StornoZeile(),
       "1050,00",
       {1, 2, 4}},
      {"an invoice of 0,00",
       std::string("table MAND3\nD_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=10 D_BUCHSYMB=RGE "
                   "D_GEGKONTO=81000 D_BSTFRA=0 D_BSTFRA2=0 D_BUCDAT=16.03.2009\n"
                   "table TBTBILL\nD_TBTB_AUTO=3 D_TBTB_CM_AUTO=12 D_TBTB_AB_RECHNR=0001236/09 "
                   "D_TBTB_AMOUNT=200 D_TBTB_STATUS=1\n") +
           eintrag4 + "D_TBSH_AMOUNT=150 D_TBSH_AB_AMOUNT=200 D_TBSH_AB_UNIT=1,33\n",
       nullRechnung,
       "950,00",
       {4}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero(c.mehr));
    StornoMaske m(office.Db());
    m.Zeilen({c.zeile}, {0});
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    EXPECT_TRUE(Journal::Instance().Lines().empty()) << c.name;
    EXPECT_EQ(c.budget, office.Record("STAMM", "D_LFDNR", "4711")["D_STA_BGT_VAL_ACT"]) << c.name;
    for (const kt::SatzWerte& bill : office.Records("TBTBILL"))
      EXPECT_NE(c.zeile.nummer, bill.at("D_TBTB_AB_RECHNR")) << c.name;
    for (int e : c.freigegeben)
      EXPECT_EQ("0", office.Record("TBSHEET", "D_TBSH_AUTO", std::to_string(e))["D_TBSH_TBTB_AUTO"])
          << c.name << " " << e;
  }
}

// A cancellation without a date is refused with a box before anything is written: its reversals,
// revenue and journal lines would carry no date, and its journal lines went into today's month.
TEST_F(StornoTest, ACancellationWithoutDateIsRefused) {
  BookkeepingOffice office(kt::StornoBuero());
  const std::vector<std::string> vorher = StornoTabellen(office);
  StornoMaske m(office.Db());
  WriteDate(&m.mask, 0, 67, KVI_NO_DATE);
  m.Zeilen({kt::StornoZeile(), kt::ZweiteRechnung()}, {0, 1});
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_EQ(Journal::Instance().Lines(),
            Zeilen{"Box [Fehler] Das Stornodatum fehlt. Ohne Datum wird nicht storniert; es "
                   "wurde nichts geändert. -> OK"});
  EXPECT_EQ(vorher, StornoTabellen(office));
}

// The posting table's step marks an invoice cancelled, and that mark refuses a second
// cancellation: a run whose first triple does not name MAND3 (empty, or another table first) is
// refused before anything is written (it cancelled the invoice again on each call).
TEST_F(StornoTest, ARunWithoutThePostingTableFirstIsRefused) {
  const std::string ohneBuchungen = std::string(",") + kt::kAlleTabellen;
  const std::string hinten =
      std::string(kt::kAlleTabellen).substr(std::strlen("MAND3,MAND3SA,1,")) + ",MAND3,MAND3SA,1";
  for (const std::string& tabellen : {ohneBuchungen, hinten}) {
    BookkeepingOffice office(kt::StornoBuero());
    const std::vector<std::string> vorher = StornoTabellen(office);
    StornoMaske m(office.Db());
    m.Zeilen({kt::StornoZeile()}, {0});
    EXPECT_EQ(0, m.Stornieren(kt::StornoArgumente(tabellen))) << tabellen;
    EXPECT_EQ(Journal::Instance().Lines(),
              Zeilen{"Box [Fehler] Die erste Tabelle der Stornierung (Posten 3) muss die "
                     "Buchungstabelle MAND3 sein; ohne sie wird keine Rechnung storniert. Es "
                     "wurde nichts geändert. -> OK"})
        << tabellen;
    EXPECT_EQ(vorher, StornoTabellen(office)) << tabellen;
  }
}

// A credit note reverses posting and revenue under its own number and leaves the billed items;
// its time sheets are released only when the user says so, asked before the invoice's work.
TEST_F(StornoTest, ACreditNote) {
  struct Case {
    const char* name;
    int antwort;
    std::size_t zeitRechnungen;
  };
  const Case cases[] = {
      {"time sheets kept", IDNO, 1},
      {"time sheets released", IDYES, 0},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero());
    StornoMaske m(office.Db());
    m.Setzen(85, "0001300/09");
    m.Zeilen({kt::StornoZeile()}, {0});
    const std::vector<std::string> vorher = StornoTabellen(office);
    Journal::Instance().Answer(c.antwort);
    EXPECT_EQ(0, m.Stornieren(kt::StornoArgumente(kt::kAlleTabellen, "G"))) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(),
              Zeilen{std::string("Box [Systemmeldung] Sollen die Timesheets wieder freigegeben "
                                 "werden? -> ") +
                     (c.antwort == IDYES ? "Ja" : "Nein")})
        << c.name;
    kt::SatzWerte storno = office.Record("MAND3", "D_ZAEHLER", "42");
    EXPECT_EQ("STG", storno["D_BUCHSYMB"]) << c.name;
    EXPECT_EQ("-1190,00", storno["D_BSTFRA2"]) << c.name;
    EXPECT_EQ(
        kt::Auszug(office.Record("HONO", "D_ESTO", "2"), {"D_ERECHNR", "D_EGUTRECHNR", "D_EBETR"}),
        "D_ERECHNR=0001300/09 D_EGUTRECHNR=0001234/09 D_EBETR=1190,00")
        << c.name;
    // The billed items, assignments and travel costs stay as they were.
    const std::vector<std::string> danach = StornoTabellen(office);
    for (std::size_t i = 0; i < danach.size(); ++i) {
      for (const char* t : {"PGEBUE:", "PKELE:", "TODOJOUR:", "STPFL:", "RECHZUR:", "RECHRK:",
                            "REISEKO:", "MAHNZUR:"})
        if (danach[i].starts_with(t)) {
          EXPECT_EQ(vorher[i], danach[i]) << c.name;
        }
    }
    EXPECT_EQ(c.zeitRechnungen, office.Records("TBTBILL").size()) << c.name;
  }
}

TEST_F(StornoTest, AJournalPrefixThatIsNoPlainNameIsRefused) {
  BookkeepingOffice office(kt::StornoBuero());
  StornoMaske m(office.Db());
  m.Zeilen({kt::StornoZeile()}, {0});
  const std::vector<std::string> vorher = StornoTabellen(office);
  EXPECT_EQ(0, m.Stornieren(kt::StornoArgumente(kt::kAlleTabellen, "S", "1", "..\\GB")));
  EXPECT_EQ(Journal::Instance().Lines(),
            Zeilen{"Box [Systemmeldung] Der Ordnername \"..\\GB\" des Grundbuchs darf nur "
                   "Buchstaben und Ziffern enthalten. -> OK"});
  EXPECT_EQ(vorher, StornoTabellen(office));
}

// Every insert, update and delete of a run over both invoices fails once: the invoice it belongs
// to is left exactly as it was, with the file's totals, and the other invoice is cancelled, the
// first before it as the second after it.
TEST_F(StornoTest, AFailureAtEveryWriteLeavesItsInvoiceAsItWas) {
  const std::vector<std::string> zweiteStorniert = NachLauf({1});
  const std::vector<std::string> ersteStorniert = NachLauf({0});

  int inDerErsten = 0, inDerZweiten = 0;
  kt::JedeSchreibstelle(
      kt::StornoBuero(),
      {"MAND3",   "MAND3SON", "RMAND3",   "MAHN",     "MAHNZUR", "HONO",     "RNRLINK",
       "GRUNDB",  "TODOJOUR", "PKELE",    "PGEBUE",   "STPFL",   "RECHZUR",  "RECHRK",
       "REISEKO", "TBTBILL",  "TBTBILSP", "TBBILSP2", "TBSHEET", "TBSTASHE", "STAMM"},
      [](BookkeepingOffice& office) {
        StornoMaske m(office.Db());
        m.Zeilen({kt::StornoZeile(), kt::ZweiteRechnung()}, {0, 1});
        EXPECT_EQ(0, m.Stornieren());
      },
      [&](BookkeepingOffice& office, const std::string& fall) {
        EXPECT_FALSE(Journal::Instance().MessageNumbers().empty()) << fall;
        const std::vector<std::string> danach = StornoTabellen(office);
        if (danach == zweiteStorniert)
          ++inDerErsten;
        else if (danach == ersteStorniert)
          ++inDerZweiten;
        else
          ADD_FAILURE() << fall << ": half written";
      });
  // The writes of the first invoice: its posting, reversal and header, the posting of its
  // assignment, two receivables out and one back, the set-aside one, the revenue entry, the
  // journal header and two lines, five items, the assignment, the travel cost and its link, the
  // time bill, its split and two second-level splits, two entries, twelve statistics movements
  // and the file's totals. Those of the second: posting, reversal and header, reserve posting,
  // receivable, revenue entry, journal header, five lines and the file's totals.
  EXPECT_EQ(39, inDerErsten);
  EXPECT_EQ(13, inDerZweiten);
}

// A run passes over an invoice it can not cancel, with a box that names it, and goes on with the
// next selected invoice: an invoice cancelled already (its posting carries the mark 'S'; its box
// names it), a failed write, a row whose recipient's record can not be read (a box of the
// failure, then one that names the invoice). The invoice selected after it is cancelled, as in a
// run of its own. (The run once ended at the first such invoice, without a word of the others.)
TEST_F(StornoTest, ARefusedInvoiceIsPassedOverAndNamed) {
  struct Case {
    const char* name;
    std::function<void(BookkeepingOffice&)> vorher;
    Zeilen boxen;
  };
  const Case cases[] = {
      {"cancelled already",
       [](BookkeepingOffice& office) {
         StornoMaske m(office.Db());
         m.Zeilen({kt::StornoZeile()}, {0});
         ASSERT_EQ(0, m.Stornieren());
       },
       {"Box [Systemmeldung] Die Rechnung 0001234/09 ist bereits storniert und wird nicht noch "
        "einmal storniert. Es wurde nichts geändert. -> OK"}},
      {"its receivable can not be deleted",
       [](BookkeepingOffice& office) {
         office.Db()->Engine().TestFaults().FailRecord(ISAM_DELETE, "MAHN", ISAM_IO_ERROR, 1);
       },
       {std::string("Meldung 21003: Der Datensatz kann nicht gelöscht werden: MAHN, "
                    "Fehlerstatus 2. ") +
            isam::StatusCause(ISAM_IO_ERROR),
        NichtStorniert("0001234/09")}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero());
    c.vorher(office);
    Journal::Instance().Clear();
    StornoMaske m(office.Db());
    m.Zeilen({kt::StornoZeile(), kt::ZweiteRechnung()}, {0, 1});
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), c.boxen) << c.name;
    EXPECT_EQ(StornoTabellen(office),
              c.name == std::string("cancelled already") ? NachLauf({0, 1}) : NachLauf({1}))
        << c.name;
  }
}

// The same invoice cancelled from two workstations at once (both masks list it): the second
// unit waits for the first and finds the mark inside its own transaction; the invoice is
// reversed once.
TEST_F(StornoTest, TwoWorkstationsCancelOneInvoiceOnce) {
  BookkeepingOffice office(kt::StornoBuero());
  const std::vector<std::string> einmal = [] {
    BookkeepingOffice allein(kt::StornoBuero());
    StornoMaske m(allein.Db());
    m.Zeilen({kt::StornoZeile()}, {0});
    m.Stornieren();
    return StornoTabellen(allein);
  }();
  Journal::Instance().Clear();
  // The second workstation is a process of its own, as another workstation's program is: it
  // starts while the first one holds the invoice's records, waits for its unit of work and finds
  // the invoice cancelled.
  kt::ZweiterArbeitsplatz zweiter(office.Root(), [](CKVI_IsamKavi* db) {
    Journal::Instance().Clear();
    StornoMaske zweite(db);
    zweite.Zeilen({kt::StornoZeile()}, {0});
    return zweite.Stornieren() == 0 &&
           Journal::Instance().Lines() ==
               Zeilen{
                   "Box [Systemmeldung] Die Rechnung 0001234/09 ist bereits storniert und wird "
                   "nicht noch einmal storniert. Es wurde nichts geändert. -> OK"};
  });
  StornoMaske erste(office.Db());
  erste.Zeilen({kt::StornoZeile()}, {0});
  office.Db()->Engine().TestFaults().AfterRead("MAND3", 1, [&] { zweiter.Los(); });
  EXPECT_EQ(0, erste.Stornieren());
  EXPECT_TRUE(zweiter.Gut());
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  EXPECT_EQ(einmal, StornoTabellen(office));
}

// A row whose gross amount is no amount, and a fee earner's share that is no percentage from 0
// to 100, are refused with a box before anything is written: the invoice is never cancelled as
// 0, and no share goes into the journal as another one.
TEST_F(StornoTest, RefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    const char* brutto;  // the row's gross amount text
    int anteilFeld;      // the field of the share set to `anteil`
    double anteil;
    std::string box;
  };
  const Case cases[] = {
      {"a gross amount that is none", "1.19O,00", 74, 100,
       "Box [Fehler] Der Betrag der Rechnung 0001234/09 in der Liste ist kein gültiger Betrag. "
       "Die Rechnung wird nicht storniert; es wurde nichts geändert. -> OK"},
      {"a share above 100 %", "1.190,00", 74, 150,
       "Box [Fehler] Der Anteil 150,00 liegt nicht zwischen 0,00 und 100,00. Es wurde nichts "
       "geändert. -> OK"},
      {"a negative fourth share", "1.190,00", 80, -5,
       "Box [Fehler] Der Anteil -5,00 liegt nicht zwischen 0,00 und 100,00. Es wurde nichts "
       "geändert. -> OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookkeepingOffice office(kt::StornoBuero());
    const std::vector<std::string> vorher = StornoTabellen(office);
    StornoMaske m(office.Db());
    StornoZeile zeile = kt::StornoZeile();
    zeile.brutto = c.brutto;
    m.Zeilen({zeile}, {0});
    WriteDouble(&m.mask, 0, c.anteilFeld, c.anteil);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Stornieren());
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{c.box});
    EXPECT_EQ(vorher, StornoTabellen(office));
  }
}

// A record that can not be read, or one whose amount is no amount, stops its invoice: nothing of
// it is written, the box says why, and where that box does not name the invoice a second one
// does. The run goes on with the next invoice, which is cancelled when its records are whole.
TEST_F(StornoTest, DamagedRecordsStopTheInvoice) {
  const std::string beschaedigt = isam::StatusCause(ISAM_IO_ERROR);
  struct Case {
    const char* name;
    const char* tabelle;  // a record of it cut short in its database file ("": none)
    const char* ordner;
    double betrag;  // the first posting's gross amount
    Zeilen meldungen;
  };
  const std::string mand2 =
      "Box [Datenbankfehler] Die Tabelle MAND2 kann nicht gelesen werden (D_M2AUSK).\n"
      "Fehlerstatus: 2 -> OK";
  const std::string mand3 =
      "Meldung 14237: Datensatz nicht gefunden: MAND3, Fehlerstatus 2. " + beschaedigt;
  const Case cases[] = {
      // Both invoices are of the client whose record is cut short.
      {"the client record cut short",
       "MAND2",
       "DATA",
       1190,
       {mand2, NichtStorniert("0001234/09"), mand2, NichtStorniert("0001235/09")}},
      {"the postings cut short",
       "MAND3",
       "DATA",
       1190,
       {mand3, NichtStorniert("0001234/09"), mand3, NichtStorniert("0001235/09")}},
      {"a gross amount of NaN",
       "",
       "",
       std::numeric_limits<double>::quiet_NaN(),
       {"Box [Systemmeldung] Der Datensatz MAND3 (Konto 4711, Buchung 7 vom 16.03.2009) "
        "enthält einen Betrag, der keiner ist, und ist beschädigt. Die Rechnung wird nicht "
        "storniert; bitte wenden Sie sich an Ihren Systembetreuer. -> OK",
        NichtStorniert("0001234/09")}},
      {"a gross amount of 1e300", "", "", 1e300, {}},
  };
  const auto beschaedigen = [](BookkeepingOffice& office, const Case& c) {
    {
      CKVI_Window mask(office.Db());
      Record posten(&mask, "MAND3", "MAND3SA", 1);
      buchhaltung::BuchungsSchluessel(posten, 4711, kt::Tag("16.03.2009"), 7);
      ASSERT_EQ(ISAM_OK, posten.Read(ISAM_GET_EQUAL));
      posten.SetDouble(buchhaltung::mand3::kZweiterBetrag, c.betrag);
      ASSERT_EQ(ISAM_OK, posten.Update());
    }
    if (*c.tabelle) kt::SatzKuerzen(office, c.ordner, c.tabelle);
  };
  for (const Case& c : cases) {
    // What a run over the second invoice alone leaves. A table cut short can not be dumped; it is
    // one whose records the engine does not hand out.
    const std::vector<std::string> nurZweite = [&] {
      BookkeepingOffice office(kt::StornoBuero());
      beschaedigen(office, c);
      StornoMaske m(office.Db());
      m.Zeilen({kt::StornoZeile(), kt::ZweiteRechnung()}, {1});
      m.Stornieren();
      return StornoTabellen(office, c.tabelle);
    }();
    BookkeepingOffice office(kt::StornoBuero());
    beschaedigen(office, c);
    Journal::Instance().Clear();
    StornoMaske m(office.Db());
    m.Zeilen({kt::StornoZeile(), kt::ZweiteRechnung()}, {0, 1});
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    if (!c.meldungen.empty()) {
      EXPECT_EQ(c.meldungen, Journal::Instance().Lines()) << c.name;
    } else {
      ASSERT_EQ(2u, Journal::Instance().Lines().size()) << c.name;
      EXPECT_EQ(NichtStorniert("0001234/09"), Journal::Instance().Lines()[1]) << c.name;
    }
    EXPECT_EQ(nurZweite, StornoTabellen(office, c.tabelle)) << c.name;
  }
}

// A revenue entry whose net amount is no amount stops the invoice like a damaged posting: the box
// names the table and the entry, and no journal line, no reversing entry and no reversal is
// written for it; the second invoice is cancelled.
TEST_F(StornoTest, ADamagedRevenueEntryStopsTheInvoice) {
  for (double netto : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300}) {
    const std::vector<std::string> nurZweite = [&] {
      BookkeepingOffice office(kt::StornoBuero());
      kt::ErloesNettoSetzen(office, netto);
      StornoMaske m(office.Db());
      m.Zeilen({kt::StornoZeile(), kt::ZweiteRechnung()}, {1});
      m.Stornieren();
      return StornoTabellen(office);
    }();
    BookkeepingOffice office(kt::StornoBuero());
    kt::ErloesNettoSetzen(office, netto);
    Journal::Instance().Clear();
    StornoMaske m(office.Db());
    m.Zeilen({kt::StornoZeile(), kt::ZweiteRechnung()}, {0, 1});
    EXPECT_EQ(0, m.Stornieren()) << netto;
    EXPECT_EQ(Journal::Instance().Lines(),
              (Zeilen{"Box [Systemmeldung] Der Datensatz HONO (Erlös E der Rechnung 0001234/09, "
                      "Beteiligter 12) enthält einen Betrag, der keiner ist, und ist beschädigt. "
                      "Die Rechnung wird nicht storniert; bitte wenden Sie sich an Ihren "
                      "Systembetreuer. -> OK",
                      NichtStorniert("0001234/09")}))
        << netto;
    EXPECT_EQ(nurZweite, StornoTabellen(office)) << netto;
  }
}

}  // namespace
