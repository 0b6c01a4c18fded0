/*
 * Checks the revenue step from both sides: what it writes to HONO and RNRLINK, and what it fills
 * into the invoice for later steps. The cases describe the tables as text, run ErloesSchritt on
 * the first invoice and pick out the new entries by the cancellation date 14.07.2009, so fixture
 * rows must not carry that date. Further tests cover the handover of a link, a damaged link count
 * that is refused by exception, and writes made to fail by the database engine.
 */
#include "feecalc32/cancellation/revenue_step.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "common/gate_refusal.h"
#include "feecalc32/testing/cancellation_testing.h"
#include "isamdb/engine.h"

using namespace kvi;
using namespace kvi::storno;
namespace kt = kvi::testing;
using kt::BookkeepingOffice;

namespace {

const Tripel kErloesTripel{"HONO", "HONO_E", 0, 15};

// The fields of a reversing entry that the cases look at.
const std::initializer_list<const char*> kGegenFelder = {
    "D_EART",  "D_ERECHNR", "D_ESTO",    "D_EBETEI",     "D_ESTNR",    "D_EBETR", "D_EDATUM",
    "D_EANWA", "D_EREF",    "D_ENR2000", "D_EGUTRECHNR", "D_EADRESSE", "D_ERNRL"};

// The entries written by the step: those dated with the cancellation date.
std::vector<std::string> Gegenbuchungen(BookkeepingOffice& office) {
  // An empty result means that no reversing entry was written; the fixtures leave D_EDATUM out, so
  // their own rows do not match.
  std::vector<std::string> neu;
  for (const kt::SatzWerte& satz : office.Records("HONO"))
    if (satz.at("D_EDATUM") == "14.07.2009") neu.push_back(kt::Auszug(satz, kGegenFelder));
  return neu;
}

TEST(ErloesSchritt, WritesTheEntryThatReversesTheInvoicesRevenue) {
  // `art` is the kind expected in the invoice afterwards, '\0' when no entry was found.
  struct Case {
    const char* name;
    const char* erloese;
    bool gutschrift;
    char art;
    std::vector<std::string> gegenbuchungen;
  };
  // In the first case 1190 - 190 leaves 1000, while XYZ and REF2 come from the second entry, the
  // last one read. In the second the walk stays within kind 'V', so the 700 of the 'Z' entry are
  // neither added nor reversed. In the last the number fits but debtor 13 is not the invoice's
  // debtor 12.
  const Case cases[] = {
      {"the own entry less an earlier partial cancellation; lawyer and department of the last",
       "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=4711 D_EBETR=1190 D_ENETTO=1000 "
       "D_EANWA=ABC D_EREF=REF1\n"
       "D_EART=E D_ERECHNR=0001234/09 D_ESTO=1 D_EBETEI=12 D_ESTNR=4711 D_EBETR=190 "
       "D_EANWA=XYZ D_EREF=REF2\n",
       false,
       'E',
       {"D_EART=E D_ERECHNR=0001234/09 D_ESTO=1 D_EBETEI=12 D_ESTNR=4711 D_EBETR=1000,00 "
        "D_EDATUM=14.07.2009 D_EANWA=XYZ D_EREF=REF2 D_ENR2000=E0001234/2009 D_EGUTRECHNR= "
        "D_EADRESSE=Herrn Max Mueller D_ERNRL=0"}},
      {"only an advance entry: its kind",
       "D_EART=V D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=4711 D_EBETR=500 D_EANWA=ABC\n"
       "D_EART=Z D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=4711 D_EBETR=700 D_EANWA=ABC\n",
       false,
       'V',
       {"D_EART=V D_ERECHNR=0001234/09 D_ESTO=1 D_EBETEI=12 D_ESTNR=4711 D_EBETR=500,00 "
        "D_EDATUM=14.07.2009 D_EANWA=ABC D_EREF= D_ENR2000=V0001234/2009 D_EGUTRECHNR= "
        "D_EADRESSE=Herrn Max Mueller D_ERNRL=0"}},
      {"a credit note: its own number and the number it refers to",
       "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=4711 D_EBETR=1190 D_EANWA=ABC\n",
       true,
       'E',
       {"D_EART=E D_ERECHNR=0001300/09 D_ESTO=2 D_EBETEI=12 D_ESTNR=4711 D_EBETR=1190,00 "
        "D_EDATUM=14.07.2009 D_EANWA=ABC D_EREF= D_ENR2000=E0001300/2009 "
        "D_EGUTRECHNR=0001234/09 D_EADRESSE= D_ERNRL=0"}},
      {"no entry of the debtor: nothing written",
       "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=13 D_EBETR=1190\n",
       false,
       '\0',
       {}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(std::string("table HONO\n") + c.erloese);
    CKVI_Window mask(office.Db());
    Auftrag a = kt::StornoAuftrag(&mask);
    a.gutschrift = c.gutschrift;
    // Set for cancellations too: their expected D_ERECHNR of 0001234/09 shows that the number is
    // ignored unless the job is a credit note.
    a.gutschriftNummer = "0001300/09";
    // The step writes into the invoice, so a new one is needed for each case.
    Rechnung r = kt::ErsteRechnung();
    ASSERT_TRUE(ErloesSchritt(a, kErloesTripel, r).Gut()) << c.name;
    EXPECT_EQ(c.art, r.art) << c.name;
    EXPECT_EQ(Gegenbuchungen(office), c.gegenbuchungen) << c.name;
  }
}

// D_EOHNEUST is taken from the first entry found, and only when that is the own one, as here. The
// amounts are passed on without arithmetic, so comparing doubles exactly works.
TEST(ErloesSchritt, GivesTheAmountsOfTheOwnEntry) {
  BookkeepingOffice office(
      "table HONO\n"
      "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_EBETR=1190 D_ENETTO=990 D_EOHNEUST=10\n");
  CKVI_Window mask(office.Db());
  Rechnung r = kt::ErsteRechnung();
  ASSERT_TRUE(ErloesSchritt(kt::StornoAuftrag(&mask), kErloesTripel, r).Gut());
  EXPECT_EQ(1190, r.brutto);
  EXPECT_EQ(990, r.netto);
  EXPECT_EQ(10, r.ohneUst);
}

// An "RMZ" posting on the special counter-account reverses the own 'E' entry of the invoice
// amount; other postings on that account write no revenue.
TEST(ErloesSchritt, OnTheSpecialCounterAccount) {
  struct Case {
    const char* name;
    const char* symbol;
    double betrag;
    std::vector<std::string> gegenbuchungen;
  };
  // 594.999 rounds to 595.00, so the entry of account 2 is the first match and the exact 595 of
  // account 3 is not reached. No entry rounds to 600. With the symbol RGE the step returns before
  // it reads any revenue.
  const Case cases[] = {
      {"RMZ: the entry of the amount, to the cent, without link",
       "RMZ",
       595,
       {"D_EART=E D_ERECHNR=0001234/09 D_ESTO=1 D_EBETEI=12 D_ESTNR=2 D_EBETR=595,00 "
        "D_EDATUM=14.07.2009 D_EANWA=BBB D_EREF= D_ENR2000=E0001234/2009 D_EGUTRECHNR= "
        "D_EADRESSE=Herrn Max Mueller D_ERNRL=0"}},
      {"RMZ without an entry of the amount", "RMZ", 600, {}},
      {"another symbol", "RGE", 595, {}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(
        "table HONO\n"
        "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=1 D_EBETR=1190 D_EANWA=AAA D_ERNRL=7\n"
        "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=2 D_EBETR=594.999 D_EANWA=BBB\n"
        "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=3 D_EBETR=595 D_EANWA=CCC\n");
    CKVI_Window mask(office.Db());
    Auftrag a = kt::StornoAuftrag(&mask);
    // Both sides of the account comparison are set by hand, as is the symbol; in a run
    // BuchungsSchritt fills the invoice's counter-account and symbol from the reversed posting.
    a.sonderGegenkonto = "81000";
    Rechnung r = kt::ErsteRechnung();
    r.gegenkonto = "81000";
    r.symbol = c.symbol;
    r.betrag = c.betrag;
    ASSERT_TRUE(ErloesSchritt(a, kErloesTripel, r).Gut()) << c.name;
    EXPECT_EQ(Gegenbuchungen(office), c.gegenbuchungen) << c.name;
    // The first entry carries link 7, but the way for RMZ postings does not take a link over.
    EXPECT_EQ(0, r.verknuepfung) << c.name;
  }
}

// Invoices 0001234/09 to 0001237/09 under link 7; the cases say which of them are cancelled
// already, how many invoices the link has and which number stands for it.
TEST(ErloesSchritt, HandsTheLinkToAnotherValidInvoice) {
  struct Case {
    const char* name;
    const char* verknuepfung;  // D_ERNRL of the cancelled invoice's entry
    int anzahl;                // D_RNRL_ANZ
    const char* aktuell;       // D_RNRL_RECHNR
    const char* storniert;     // entries of earlier cancellations
    const char* nachfolger;
    const char* linkDanach;
  };
  // The first two cases differ only in the count. Both have 0001236/09 in HONO, yet with a count
  // of 2 and one earlier cancellation no invoice is left to take over, and the link keeps the
  // cancelled number. Where the link already stands for 0001235/09 it is left alone and the
  // cancelled invoice gets no successor.
  const Case cases[] = {
      {"three invoices, one cancelled before: the third takes over", "7", 3, "0001234/09",
       "D_EART=E D_ERECHNR=0001235/09 D_ESTO=1 D_EBETEI=12 D_ERNRL=7\n", "0001236/09",
       "0001236/09"},
      {"two invoices, the other cancelled before: no successor", "7", 2, "0001234/09",
       "D_EART=E D_ERECHNR=0001235/09 D_ESTO=1 D_EBETEI=12 D_ERNRL=7\n", "", "0001234/09"},
      {"the link stands for another invoice", "7", 3, "0001235/09", "", "", "0001235/09"},
      {"no earlier cancellation: the next own entry of the link", "7", 3, "0001234/09", "",
       "0001235/09", "0001235/09"},
      {"four blanks are no link", "538976288", 3, "0001234/09", "", "", "0001234/09"},
  };
  for (const Case& c : cases) {
    // Only the cancelled invoice's own entry takes its link from the case; the other entries stay
    // under link 7, so the blank link is tested with candidates present.
    BookkeepingOffice office(
        std::string("table RNRLINK\nD_RNRL_AUTO=7 D_RNRL_ART=L D_RNRL_RECHNR=") + c.aktuell +
        " D_RNRL_ANZ=" + std::to_string(c.anzahl) +
        "\ntable HONO\n"
        "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_EBETR=100 D_ERNRL=" +
        c.verknuepfung +
        "\n"
        "D_EART=E D_ERECHNR=0001235/09 D_EBETEI=12 D_EBETR=100 D_ERNRL=7\n"
        "D_EART=E D_ERECHNR=0001236/09 D_EBETEI=12 D_EBETR=100 D_ERNRL=7\n" +
        c.storniert);
    CKVI_Window mask(office.Db());
    Rechnung r = kt::ErsteRechnung();
    ASSERT_TRUE(ErloesSchritt(kt::StornoAuftrag(&mask), kErloesTripel, r).Gut()) << c.name;
    EXPECT_EQ(c.nachfolger, r.nachfolger) << c.name;
    // Nachfolger() must agree with the text field: true exactly when a number was found.
    EXPECT_EQ(*c.nachfolger != '\0', r.Nachfolger()) << c.name;
    EXPECT_EQ(office.Record("RNRLINK", "D_RNRL_AUTO", "7")["D_RNRL_RECHNR"], c.linkDanach)
        << c.name;
  }
}

// The number of a link's invoices is a count: a negative one (a damaged record; one less than the
// smallest would wrap round) refuses the step naming the link, and the link stays as it was.
TEST(ErloesSchritt, ALinkWithANegativeCountIsRefused) {
  for (const int anzahl : {-1, INT32_MIN}) {
    BookkeepingOffice office(
        "table RNRLINK\nD_RNRL_AUTO=7 D_RNRL_ART=L D_RNRL_RECHNR=0001234/09 D_RNRL_ANZ=" +
        std::to_string(anzahl) +
        "\ntable HONO\n"
        "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_EBETR=100 D_ERNRL=7\n"
        "D_EART=E D_ERECHNR=0001235/09 D_EBETEI=12 D_EBETR=100 D_ERNRL=7\n");
    CKVI_Window mask(office.Db());
    Rechnung r = kt::ErsteRechnung();
    // The refusal arrives as an exception and not as an Ausgang, so reaching the line after the
    // call is itself the failure.
    try {
      ErloesSchritt(kt::StornoAuftrag(&mask), kErloesTripel, r);
      ADD_FAILURE() << anzahl << ": nicht abgelehnt";
    } catch (const kvi::Verweigert& v) {
      // The expected text ends at the minus sign, so one comparison serves both counts.
      EXPECT_TRUE(
          v.Fehler().Text().starts_with("Der Datensatz RNRLINK (Verknüpfung 7) ist "
                                        "beschädigt: Die Zahl der Rechnungen -"))
          << v.Fehler().Text();
    }
    EXPECT_EQ(office.Record("RNRLINK", "D_RNRL_AUTO", "7")["D_RNRL_RECHNR"], "0001234/09");
  }
}

// The numbers of a link's cancellations are collected without limit: with 150 of its 152
// invoices cancelled the last valid one still takes over.
TEST(ErloesSchritt, KnowsEveryCancelledNumberOfALink) {
  std::string fixture =
      "table RNRLINK\nD_RNRL_AUTO=7 D_RNRL_RECHNR=0001000/09 D_RNRL_ANZ=152\ntable HONO\n";
  // Number 1000 is the invoice being cancelled, 1001 to 1150 get a cancellation entry as well, and
  // 1151 is the one left valid, which gives the 152 of the link.
  for (int i = 0; i <= 151; ++i) {
    char nummer[16];
    // Seven digits and "/09" make ten characters, well within the buffer.
    std::snprintf(nummer, sizeof nummer, "%07d/09", 1000 + i);
    fixture += std::string("D_EART=E D_ERECHNR=") + nummer + " D_EBETEI=12 D_ERNRL=7\n";
    if (i >= 1 && i <= 150)
      fixture += std::string("D_EART=E D_ERECHNR=") + nummer + " D_ESTO=1 D_EBETEI=12 D_ERNRL=7\n";
  }
  BookkeepingOffice office(fixture);
  CKVI_Window mask(office.Db());
  Rechnung r = kt::ErsteRechnung();
  // The link's current number must be the cancelled one, otherwise no successor is sought.
  r.nummer = "0001000/09";
  ASSERT_TRUE(ErloesSchritt(kt::StornoAuftrag(&mask), kErloesTripel, r).Gut());
  EXPECT_EQ("0001151/09", r.nachfolger);
}

TEST(ErloesSchritt, AFailedWriteIsReported) {
  struct Case {
    int operation;
    const char* tabelle;
    Schritt schritt;
  };
  // The second case needs a link with a valid second invoice, since RNRLINK is updated only when
  // another invoice takes over.
  const Case cases[] = {
      {ISAM_INSERT, "HONO", Schritt::Einfuegen},
      {ISAM_UPDATE, "RNRLINK", Schritt::Aendern},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(
        "table RNRLINK\nD_RNRL_AUTO=7 D_RNRL_RECHNR=0001234/09 D_RNRL_ANZ=2\n"
        "table HONO\n"
        "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_EBETR=100 D_ERNRL=7\n"
        "D_EART=E D_ERECHNR=0001235/09 D_EBETEI=12 D_EBETR=100 D_ERNRL=7\n");
    CKVI_Window mask(office.Db());
    // The fault is set after the office is filled; set earlier, it would hit the fixture's own
    // inserts into HONO.
    office.Db()->Engine().TestFaults().FailRecord(c.operation, c.tabelle, ISAM_IO_ERROR);
    Rechnung r = kt::ErsteRechnung();
    const Ausgang e = ErloesSchritt(kt::StornoAuftrag(&mask), kErloesTripel, r);
    EXPECT_EQ(c.schritt, e.schritt) << c.tabelle;
    EXPECT_EQ(c.tabelle, e.tabelle);
  }
}

}  // namespace
