#include "costcalc32/cancellation/notary_cancellation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/cancellation/notary_cancellation_testing.h"
#include "isamdb/damage_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

bool Enthaelt(const std::string& text, const std::string& teil) {
  return text.find(teil) != std::string::npos;
}

constexpr const char* kStornoTabellen[] = {
    "MAND3",    "MAHN",    "MAHNGESA", "RENO",     "RNRLINK", "TODOJOUR", "PKELE",
    "PGEBUE",   "STPFL",   "RECHZUR",  "RECHMB",   "MBBEWEG", "RECHRK",   "REISEKO",
    "NOJAHRLI", "TBTBILL", "TBTBILSP", "TBBILSP2", "TBSHEET", "TBSTASHE", "STAMM"};

// Every table the cancellation writes, the journals of July and August 2009 included.
std::string Stand(TestOffice& office) {
  std::string stand;
  for (const char* t : kStornoTabellen) stand += std::string("== ") + t + "\n" + office.Dump(t);
  for (const char* monat : {"\\FIBU\\GB0709\\", "\\FIBU\\GB0809\\"})
    stand += std::string("== GRUNDB ") + monat + "\n" + office.Dump("GRUNDB", monat);
  return stand;
}

std::vector<std::string> Boxen() {
  std::vector<std::string> texte;
  for (const auto& e : Journal::Instance().Entries()) texte.push_back(e.text);
  return texte;
}

TEST(KaViKosStorno, CancelsAnInvoiceWithEveryStepAndCorrectsTheFileTotals) {
  TestOffice office(NotarBuero());
  NotarMaske m(office.Db());
  m.Zeilen({NotarZeile{}, ZweiteNotarRechnung()}, {0});
  Journal::Instance().Clear();
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_TRUE(Boxen().empty());

  // The debit posting marked, its reversal under line 42 with the amount negated.
  EXPECT_EQ(
      1u, TabellenZeilen(office, "MAND3", "D_ZAEHLER=7 D_BUCHSYMB=RGE D_BUCHSTAT=\"\" D_BUCHSTO=S")
              .size());
  const auto storno = TabellenZeilen(office, "MAND3", "D_BELDAT=14.07.2009 D_ZAEHLER=42");
  ASSERT_EQ(1u, storno.size());
  for (const char* teil : {"D_BUCHSYMB=STO", "D_BUCHSTO=S", "D_BSTFRA=-100,00", "D_BSTFRA2=119,00",
                           "D_BUCDAT=14.07.2009", "D_FORDSTAT=1"})
    EXPECT_TRUE(Enthaelt(storno[0], teil)) << teil;
  // The receivable and its dunning totals gone; those of the other invoice kept.
  EXPECT_TRUE(TabellenZeilen(office, "MAHN", "D_RECHNR=0000101/09").empty());
  EXPECT_EQ(1u, TabellenZeilen(office, "MAHN", "D_RECHNR=0000102/09").size());
  EXPECT_EQ(1u, TabellenZeilen(office, "MAHNGESA", "D_MGS_").size());
  // The cancellation entry, and the link handed on to the other invoice.
  const auto eintrag = TabellenZeilen(office, "RENO", "D_NRSTO=1");
  ASSERT_EQ(1u, eintrag.size());
  EXPECT_TRUE(Enthaelt(eintrag[0],
                       "D_NRRECHNR=0000101/09 D_NRSTO=1 D_NRBETEI=12 D_NRSTNR=4711 "
                       "D_NRBETR=119,00 D_NRBETR2=0,00 D_NRBETR3=0,00 D_NRBETR4=0,00 "
                       "D_NRDATUM=14.07.2009 D_NRNOTAR=NOT D_NRREF=RF1 D_NR2000=N0000101/2009 "
                       "D_NRGUTRECHNR=\"\" D_NRTEXT=\"storniert auf Wunsch\" D_NRRNRL=3"));
  EXPECT_EQ(1u, TabellenZeilen(office, "RNRLINK", "D_RNRL_RECHNR=0000102/09").size());
  // Items handed on to the replacement, the activity not billed left alone; taxable
  // disbursements, assignments and the billed escrow movement released.
  EXPECT_EQ(2u,
            TabellenZeilen(office, "TODOJOUR", "D_JOUR_PSABG=1 D_JOUR_PSRECH=0000102/09").size());
  EXPECT_EQ(1u,
            TabellenZeilen(office, "TODOJOUR", "D_JOUR_PSABG=0 D_JOUR_PSRECH=0000101/09").size());
  EXPECT_EQ(1u, TabellenZeilen(office, "PKELE", "D_PKABG=1 D_PKRECH=0000102/09").size());
  EXPECT_EQ(1u, TabellenZeilen(office, "PGEBUE", "D_PGABG=1 D_PGRECH=0000102/09").size());
  EXPECT_EQ(1u, TabellenZeilen(office, "STPFL",
                               "D_STPFLABG=0 D_STPFLRNR=\"\" D_STPFLRDAT=- D_STPFLRUST=0,00")
                    .size());
  EXPECT_EQ(1u, TabellenZeilen(office, "STPFL", "D_STPFLBREST=59,50 D_STPFLNREST=50,00").size());
  EXPECT_TRUE(office.Dump("RECHZUR").empty());
  EXPECT_TRUE(TabellenZeilen(office, "MAND3", "D_ZUORDNUNG=1").empty());
  EXPECT_EQ(std::vector<std::string>{"D_RM_AUTO=2 D_RM_RECHNR=0000101/09 D_MB_IDX_MASSE=6"},
            TabellenZeilen(office, "RECHMB", "D_RM_"));
  EXPECT_TRUE(TabellenZeilen(office, "MBBEWEG", "D_MBBEABG=1").empty());
  EXPECT_EQ(1u, TabellenZeilen(office, "RECHRK", "D_RK_RECHNR=0000102/09 D_RK_REKONR=31").size());
  EXPECT_EQ(1u, TabellenZeilen(office, "REISEKO", "D_REKO_RECHNR=0000102/09").size());
  // The register entries of the invoice, the time bill and its splits gone, its entries free.
  EXPECT_EQ(1u, TabellenZeilen(office, "NOJAHRLI", "D_NOJA").size());
  EXPECT_TRUE(office.Dump("TBTBILL").empty());
  EXPECT_TRUE(office.Dump("TBTBILSP").empty());
  EXPECT_TRUE(office.Dump("TBBILSP2").empty());
  EXPECT_EQ(
      2u, TabellenZeilen(office, "TBSHEET", "D_TBSH_STATUS=1 D_TBSH_WORKSTATE=0 D_TBSH_TBTB_AUTO=0")
              .size());
  // The journal: net fee and VAT under the next number, the header raised by one.
  const auto journal = TabellenZeilen(office, "GRUNDB", "D_GRSATZ=0", "\\FIBU\\GB0709\\");
  ASSERT_EQ(3u, journal.size());
  EXPECT_TRUE(Enthaelt(journal[0], "D_GRREF=21 ") && Enthaelt(journal[0], "D_GRGEBUCHT=FALSE"));
  EXPECT_TRUE(Enthaelt(
      journal[1],
      "D_GRREF=21 D_GRSOLL=100,00 D_GRHABEN=0,00 D_GRUSTSA=1900 D_GRKONTO=14000 "
      "D_GRGKONTO=80000 D_GRDATUM=14.07.2009 D_GRBELEG=0000101/09 D_GRTEXT=\"Kostenrechnung 101\" "
      "D_GRAZ=4711/09 D_GRNUMMER=21 D_GRMANZAE=42 D_GRREFERAT=RF1 D_GRRAE=NOT "
      "D_GRGEBUCHT=FALSE D_GRHIDDEN=FALSE D_GRBUDATUM=14.07.2009 D_GRABSCHLU=NK001 "
      "D_GRANTEIL1=6000 D_GRRAE2=MIT D_GRANTEIL2=4000 D_GRRAE3=\"\" D_GRANTEIL3=0 D_GRRAE4=\"\" "
      "D_GRANTEIL4=0 D_GRKOST=KST1"));
  EXPECT_TRUE(Enthaelt(journal[2],
                       "D_GRREF=21 D_GRSOLL=19,00 D_GRHABEN=0,00 D_GRUSTSA=0 D_GRKONTO=14000 "
                       "D_GRGKONTO=17760"));
  // The file totals: the invoice off 192, the debit posting's amount off 184.
  EXPECT_EQ(1u, TabellenZeilen(office, "STAMM",
                               "D_STA_SUMME1=0,00 D_STA_SUMME2=900,00 D_STA_SUMME3=4881,00")
                    .size());
}

// Accounts and amounts of the journal by recipient, mode and disbursements.
TEST(KaViKosStorno, BooksOnTheAccountsOfRecipientModeAndRate) {
  struct Case {
    const char* name;
    NotarZeile zeile;
    const char* modus;
    std::vector<std::string> zeilen;  // journal lines after the header: number, amounts, accounts
  };
  NotarZeile eu;
  eu.empfaenger = "22";  // linked to party 13 in Austria
  NotarZeile drittland;
  drittland.empfaenger = "24";  // linked to party 14 in Switzerland
  NotarZeile modus1;
  modus1.zweiter = "-20,00";
  const std::vector<Case> cases = {
      {"domestic, mode 2",
       NotarZeile{},
       "2",
       {"21 100,00 0,00 1900 14000 80000", "21 19,00 0,00 0 14000 17760"}},
      {"domestic, VAT not payable",
       NotarZeile{},
       "3",
       {"21 100,00 0,00 1900 14000 80000", "21 19,00 0,00 0 14000 17700"}},
      {"EU recipient", eu, "2", {"21 100,00 0,00 1900 14000 80100", "21 19,00 0,00 0 14000 17761"}},
      {"recipient outside the EU",
       drittland,
       "2",
       {"21 100,00 0,00 1900 14000 81900", "21 19,00 0,00 0 14000 17760"}},
      {"disbursements: net fee, VAT and their own number",
       ZweiteNotarRechnung(),
       "2",
       {"21 150,00 0,00 1900 14000 80000", "21 28,50 0,00 0 14000 17760",
        "22 50,00 0,00 1900 14000 44000", "22 9,50 0,00 0 14000 17760"}},
      {"mode 1: the gross amount raised by the negative second amount",
       modus1,
       "1",
       {"21 0,00 139,00 1900 14000 \"\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestOffice office(NotarBuero() +
                      "table MAND3\nD_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=10 D_BSTFRA=7\n");
    NotarMaske m(office.Db());
    m.Setzen(72, c.modus);
    m.Zeilen({c.zeile}, {0});
    m.Liste().SetSelIndex(0);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Stornieren());
    EXPECT_TRUE(Boxen().empty());
    std::vector<std::string> zeilen;
    for (const std::string& z :
         TabellenZeilen(office, "GRUNDB", "D_GRBELEG=", "\\FIBU\\GB0709\\")) {
      auto feld = [&](const std::string& name) {
        const std::size_t at = z.find(name + "=") + name.size() + 1;
        return z.substr(at, z.find(' ', at) - at);
      };
      if (feld("D_GRBELEG") == "\"\"") continue;
      zeilen.push_back(feld("D_GRREF") + " " + feld("D_GRSOLL") + " " + feld("D_GRHABEN") + " " +
                       feld("D_GRUSTSA") + " " + feld("D_GRKONTO") + " " + feld("D_GRGKONTO"));
    }
    EXPECT_EQ(c.zeilen, zeilen);
  }
}

// The office with one text of the fixture replaced.
std::string Buero(const std::string& alt = "", const std::string& neu = "") {
  std::string buero = NotarBuero();
  if (!alt.empty()) buero.replace(buero.find(alt), alt.size(), neu);
  return buero;
}

// Refusals: nothing of the invoice is written.
TEST(KaViKosStorno, RefusesWithoutWritingAnything) {
  struct Case {
    const char* name;
    std::string buero;
    NotarZeile zeile;
    std::string box;
    double anteil = 60;  // the first fee earner's share
  };
  NotarZeile dm;
  dm.datum = "31.12.2001";
  NotarZeile kaputt;
  kaputt.brutto = "9999999999";
  NotarZeile keineZahl;  // read as 0 before, and the invoice cancelled at 0
  keineZahl.brutto = "abc";
  NotarZeile keinTag;
  keinTag.datum = "31.02.2009";
  NotarZeile keineAkte;
  keineAkte.akte = "47x1";
  const std::vector<Case> cases = {
      {"cancelled before",
       Buero("D_ZAEHLER=7 D_BUCHSYMB=RGE D_BUCHSTO=N", "D_ZAEHLER=7 D_BUCHSYMB=RGE D_BUCHSTO=S"),
       NotarZeile{},
       "Die Rechnung 0000101/09 ist bereits storniert und wird nicht noch einmal storniert. Es "
       "wurde nichts geändert."},
      {"dated before the euro", Buero(), dm,
       "Da die Hauswährung bereits EUR ist kann diese Sollstellung nicht mehr storniert werden "
       "!"},
      {"journal header neither open nor closed", Buero("D_GRABSCHLU=FALSE", "D_GRABSCHLU=OFFEN"),
       NotarZeile{},
       "Das Grundbuch 07/09 ist weder offen noch abgeschlossen. Die Rechnung 0000101/09 wird "
       "nicht storniert; es wurde nichts geändert."},
      {"an amount beyond the highest", Buero(), kaputt,
       "Die Zeile der Rechnung 0000101/09: Der Bruttobetrag 9999999999 liegt nicht "
       "zwischen -999.999.999,99 und 999.999.999,99. Die Rechnung wird nicht storniert; es "
       "wurde nichts geändert."},
      {"an amount that is no number", Buero(), keineZahl,
       "Die Zeile der Rechnung 0000101/09: Der Bruttobetrag \"abc\" ist keine Zahl. Die "
       "Rechnung wird nicht storniert; es wurde nichts geändert."},
      {"a date that does not exist", Buero(), keinTag,
       "Die Zeile der Rechnung 0000101/09: Das Rechnungsdatum \"31.02.2009\" ist kein gültiges "
       "Datum. Die Rechnung wird nicht storniert; es wurde nichts geändert."},
      {"a file number that is none", Buero(), keineAkte,
       "Die Zeile der Rechnung 0000101/09: Die Akte \"47x1\" ist keine Zahl. Die Rechnung wird "
       "nicht storniert; es wurde nichts geändert."},
      {"a share above 100 %", Buero(), NotarZeile{},
       "Der Anteil 150,00 liegt nicht zwischen 0,00 und 100,00. Es wurde nichts geändert.", 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestOffice office(c.buero);
    const std::string vorher = Stand(office);
    NotarMaske m(office.Db());
    m.Zeilen({c.zeile}, {0});
    WriteDouble(&m.mask, 0, 76, c.anteil);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Stornieren());
    EXPECT_EQ(std::vector<std::string>{c.box}, Boxen());
    EXPECT_TRUE(vorher == Stand(office));
  }
}

// The recipient's linked party, its nation and the nation's EU membership decide the revenue and
// VAT accounts: a read of any of them that fails is shown, the invoice named as not cancelled,
// and every table stays as it was; the invoice is never booked on the domestic accounts instead.
TEST(KaViKosStorno, ARecipientThatCanNotBeReadLeavesTheInvoiceAsItWas) {
  struct Case {
    const char* tabelle;  // its records cut short in the database file
    std::string box;
  };
  const std::string status = ".\nFehlerstatus: 2";
  const Case cases[] = {
      {"CMCATOAD", "Die Tabelle CMCATOAD kann nicht gelesen werden (D_CMCTA_M2PA_AUTO)" + status},
      {"MAND2", "Die Tabelle MAND2 kann nicht gelesen werden (D_M2AUSK)" + status},
      {"PAMNATIO", "Die Tabelle PAMNATIO kann nicht gelesen werden (D_AMNA_EU)" + status},
  };
  NotarZeile eu;
  eu.empfaenger = "22";  // linked to party 13 in Austria
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabelle);
    TestOffice office(NotarBuero());
    const std::string vorher = Stand(office);
    isam::testing::SatzKuerzen(office.Root(), "DATA", c.tabelle);
    NotarMaske m(office.Db());
    m.Zeilen({eu}, {0});
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Stornieren());  // 0 also after a reported failure, as for every other one
    EXPECT_EQ(
        std::vector<std::string>(
            {c.box, "Die Rechnung 0000101/09 wurde nicht storniert; sie bleibt, wie sie war."}),
        Boxen());
    EXPECT_TRUE(vorher == Stand(office));
  }
}

// An invoice refused for itself (cancelled before, a line whose amount is no number, a write that
// fails) is passed over with its box naming it; the run goes on and cancels the invoice behind it.
TEST(KaViKosStorno, ARefusedInvoiceIsPassedOverAndTheRunGoesOn) {
  NotarZeile keineZahl;
  keineZahl.brutto = "abc";
  struct Case {
    const char* name;
    std::string buero;
    NotarZeile erste;
    bool schreibfehler;  // the first invoice's reversal can not be inserted
    std::string box;
  };
  const Case cases[] = {
      {"cancelled before",
       Buero("D_ZAEHLER=7 D_BUCHSYMB=RGE D_BUCHSTO=N", "D_ZAEHLER=7 D_BUCHSYMB=RGE D_BUCHSTO=S"),
       NotarZeile{}, false, "ist bereits storniert"},
      {"an amount that is no number", Buero(), keineZahl, false, "ist keine Zahl"},
      {"a write that fails", Buero(), NotarZeile{}, true, "wurde nicht storniert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestOffice office(c.buero);
    NotarMaske m(office.Db());
    m.Zeilen({c.erste, ZweiteNotarRechnung()}, {0, 1});
    if (c.schreibfehler)
      office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "MAND3", ISAM_IO_ERROR, 1);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Stornieren());
    office.Db()->Engine().TestFaults().Clear();
    const std::vector<std::string> boxen = Boxen();
    ASSERT_FALSE(boxen.empty());
    EXPECT_TRUE(Enthaelt(boxen.back(), "0000101/09") && Enthaelt(boxen.back(), c.box))
        << boxen.back();
    // The first invoice without a reversal, the second reversed under line 42.
    EXPECT_EQ(1u, TabellenZeilen(office, "MAND3", "D_TEXT=\"Kostenrechnung 101\"").size());
    EXPECT_EQ(1u, TabellenZeilen(office, "MAND3",
                                 "D_ZAEHLER=42 D_BUCHSYMB=STO D_BUCHSTAT=\"\" "
                                 "D_BUCHSTO=S D_BETKONTO=0 D_GEGKONTO=\"\" "
                                 "D_BSTFRA=-200,00")
                      .size());
    EXPECT_TRUE(TabellenZeilen(office, "MAHN", "D_RECHNR=0000102/09").empty());
    EXPECT_EQ(1u, TabellenZeilen(office, "MAHN", "D_RECHNR=0000101/09").size());
  }
}

// Without the group of the file's postings (MAND3) the invoice could not be marked as cancelled
// and would be cancelled again on every call: both cancellations refuse such a call before they
// write anything.
TEST(KaViKosStorno, ACallWithoutThePostingsIsRefused) {
  const std::string box =
      "Unter den Tabellen des Aufrufs fehlen die Buchungen der Akte (MAND3): ohne sie wird nicht "
      "storniert; es wurde nichts geändert.";
  std::string ohne = kNotarTabellen;
  ohne.replace(0, std::string("MAND3").size(), "");
  std::string teilOhne = kNotarTeilArgumente;
  teilOhne.replace(teilOhne.find("MAND3"), 5, "");
  for (bool teil : {false, true}) {
    SCOPED_TRACE(teil ? "partial" : "whole");
    TestOffice office(NotarBuero());
    const std::string vorher = Stand(office);
    Journal::Instance().Clear();
    if (teil) {
      NotarTeilMaske m(office.Db(), 10);
      EXPECT_EQ(0, m.Stornieren(teilOhne.c_str()));
    } else {
      NotarMaske m(office.Db());
      m.Zeilen({NotarZeile{}}, {0});
      EXPECT_EQ(0, m.Stornieren(NotarArgumente(ohne)));
    }
    EXPECT_EQ(std::vector<std::string>{box}, Boxen());
    EXPECT_TRUE(vorher == Stand(office));
  }
}

// A closed month passes the booking on to the next open one; numbers never repeat.
TEST(KaViKosStorno, BooksIntoTheFollowingMonthWhenTheMonthIsClosed) {
  TestOffice office(Buero("D_GRABSCHLU=FALSE\n",
                          "D_GRABSCHLU=TRUE\ntable GRUNDB path \\FIBU\\GB0809\\\n"
                          "D_GRSATZ=0 D_GRREF=7 D_GRGEBUCHT=TRUE D_GRABSCHLU=FALSE\n"));
  NotarMaske m(office.Db());
  m.Zeilen({NotarZeile{}}, {0});
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_EQ(1u, TabellenZeilen(office, "GRUNDB", "D_GRSATZ=0", "\\FIBU\\GB0709\\").size());
  const auto august = TabellenZeilen(office, "GRUNDB", "D_GRSATZ=0", "\\FIBU\\GB0809\\");
  ASSERT_EQ(3u, august.size());
  EXPECT_TRUE(Enthaelt(august[0], "D_GRREF=8 "));
  EXPECT_TRUE(Enthaelt(august[1], "D_GRREF=8 D_GRSOLL=100,00"));
  EXPECT_TRUE(Enthaelt(august[2], "D_GRREF=8 D_GRSOLL=19,00"));

  // December closed: January of the next year, whose journal starts.
  TestOffice dezember(Buero("GB0709\\\nD_GRSATZ=0 D_GRREF=20 D_GRGEBUCHT=TRUE D_GRABSCHLU=FALSE",
                            "GB1209\\\nD_GRSATZ=0 D_GRREF=20 D_GRGEBUCHT=TRUE D_GRABSCHLU=TRUE"));
  NotarMaske d(dezember.Db());
  WriteDate(&d.mask, 0, 70, 40160);  // 15.12.2009
  d.Zeilen({NotarZeile{}}, {0});
  EXPECT_EQ(0, d.Stornieren());
  const auto januar = TabellenZeilen(dezember, "GRUNDB", "D_GRSATZ=0", "\\FIBU\\GB0110\\");
  ASSERT_EQ(3u, januar.size());
  EXPECT_TRUE(Enthaelt(januar[0], "D_GRREF=1 "));
  EXPECT_TRUE(Enthaelt(januar[1], "D_GRREF=1 D_GRSOLL=100,00"));
}

// A credit note: booked "STG" with minus the gross amount, entered under its own number with
// kind 2; the billed items stay with the invoice.
TEST(KaViKosStorno, TurnsAnInvoiceIntoACreditNote) {
  TestOffice office(NotarBuero());
  NotarMaske m(office.Db());
  m.Setzen(84, "0000150/09");
  m.Zeilen({NotarZeile{}}, {0});
  const std::string vorher = Stand(office);
  EXPECT_EQ(0, m.Stornieren(NotarArgumente(kNotarTabellen, "G")));
  const auto storno = TabellenZeilen(office, "MAND3", "D_ZAEHLER=42");
  ASSERT_EQ(1u, storno.size());
  EXPECT_TRUE(Enthaelt(storno[0], "D_BUCHSYMB=STG") &&
              Enthaelt(storno[0], "D_BSTFRA=-100,00 D_BSTFRA2=-119,00"));
  const auto gutschrift = TabellenZeilen(office, "RENO", "D_NRSTO=2");
  ASSERT_EQ(1u, gutschrift.size());
  EXPECT_TRUE(Enthaelt(gutschrift[0], "D_NRRECHNR=0000150/09 D_NRSTO=2 D_NRBETEI=12"));
  EXPECT_TRUE(Enthaelt(gutschrift[0], "D_NR2000=N0000150/2009 D_NRGUTRECHNR=0000101/09"));
  for (const char* t : {"TODOJOUR", "PKELE", "PGEBUE", "STPFL", "RECHZUR", "RECHMB", "RECHRK",
                        "NOJAHRLI", "TBTBILL", "TBSHEET"})
    EXPECT_TRUE(Enthaelt(vorher, office.Dump(t))) << t;
}

// Every write of the run failed in turn: the invoice's tables exactly as before, the file totals
// counting only the invoice that stayed cancelled, and the failure reported.
TEST(KaViKosStorno, LeavesTheInvoiceUntouchedWhenAnyWriteFails) {
  const std::vector<std::string> tabellen = {
      "MAND3",   "MAHN",     "MAHNGESA", "RENO",    "RNRLINK",  "GRUNDB", "TODOJOUR", "PKELE",
      "PGEBUE",  "STPFL",    "RECHZUR",  "RECHMB",  "MBBEWEG",  "RECHRK", "REISEKO",  "NOJAHRLI",
      "TBTBILL", "TBTBILSP", "TBBILSP2", "TBSHEET", "TBSTASHE", "STAMM"};
  // The first invoice's state after it alone was cancelled.
  std::string erste;
  {
    TestOffice office(NotarBuero());
    NotarMaske m(office.Db());
    m.Zeilen({ZweiteNotarRechnung(), NotarZeile{}}, {0});
    EXPECT_EQ(0, m.Stornieren());
    erste = Stand(office);
  }
  int stellen = 0;
  for (const std::string& tabelle : tabellen)
    for (int operation : {ISAM_INSERT, ISAM_UPDATE, ISAM_DELETE})
      for (int at = 1;; ++at) {
        TestOffice office(NotarBuero());
        NotarMaske m(office.Db());
        m.Zeilen({ZweiteNotarRechnung(), NotarZeile{}}, {0, 1});
        // The first invoice goes through; the write fails in the second.
        isam::Faults& faults = office.Db()->Engine().TestFaults();
        {
          NotarMaske vorab(office.Db());
          vorab.Zeilen({ZweiteNotarRechnung()}, {0});
          EXPECT_EQ(0, vorab.Stornieren());
        }
        ASSERT_TRUE(erste == Stand(office));
        faults.FailRecord(operation, tabelle, ISAM_IO_ERROR, at);
        NotarMaske zweite(office.Db());
        zweite.Zeilen({NotarZeile{}}, {0});
        Journal::Instance().Clear();
        EXPECT_EQ(0, zweite.Stornieren());
        const bool armed = faults.Armed();
        faults.Clear();
        if (armed) break;
        ++stellen;
        SCOPED_TRACE(tabelle + " " + std::to_string(operation) + " #" + std::to_string(at));
        EXPECT_TRUE(erste == Stand(office));
        // The failure, and the invoice named where its box does not name it.
        const std::vector<std::string> boxen = Boxen();
        ASSERT_FALSE(boxen.empty());
        EXPECT_LE(boxen.size(), 2u);
        EXPECT_TRUE(Enthaelt(boxen.back(), "0000101/09")) << boxen.back();
      }
  EXPECT_GT(stellen, 30);
}

// The year of an invoice number is both its last characters as digits: "ab", "9 " or " 9" is
// no year (once read as 2000 or 2009) and refuses the step before the long number is written.
TEST(JahrhundertErgaenzen, ALastPairThatIsNoTwoDigitsIsNoYear) {
  for (const char* nummer : {"0000101/ab", "0000101/9 ", "0000101/ 9"}) {
    char ziel[] = "XXXXXXXXXXXXX";
    EXPECT_THROW(notarstorno::JahrhundertErgaenzen(nummer, ziel, nullptr), Verweigert) << nummer;
    EXPECT_EQ(std::string(ziel), "XXXXXXXXXXXXX") << nummer;
  }
}

// Every time bill of the invoice and its recipient is dissolved in the invoice's unit, as in the
// lawyer's cancellation (the shared dissolution of the bookkeeping): an invoice that billed two
// time bills leaves neither, and the entries of both are free again. (The second bill once stayed
// billed, and a second cancellation of the invoice was refused.)
TEST(KaViKosStorno, EveryTimeBillOfTheInvoiceIsDissolved) {
  TestOffice office(NotarBuero() +
                    "table TBTBILL\n"
                    "D_TBTB_AUTO=2 D_TBTB_CM_AUTO=12 D_TBTB_AB_RECHNR=0000101/09 "
                    "D_TBTB_AMOUNT=50 D_TBTB_STATUS=1\n"
                    "table TBSHEET\n"
                    "D_TBSH_AUTO=3 D_TBSH_DATE=10.03.2009 D_TBSH_OWNER_USER=5 "
                    "D_TBSH_UMSATZ_USER=5 D_TBSH_UNIT=1 D_TBSH_AMOUNT=50 D_TBSH_STATUS=8 "
                    "D_TBSH_TBTB_AUTO=2 D_TBSH_AB_AMOUNT=50 D_TBSH_AB_UNIT=1 "
                    "D_TBSH_BI_DATE=16.03.2009\n");
  NotarMaske m(office.Db());
  m.Zeilen({NotarZeile{}}, {0});
  Journal::Instance().Clear();
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  EXPECT_TRUE(office.Dump("TBTBILL").empty());
  EXPECT_EQ(3u, TabellenZeilen(office, "TBSHEET",
                               "D_TBSH_STATUS=1 D_TBSH_WORKSTATE=0 "
                               "D_TBSH_TBTB_AUTO=0")
                    .size());
}

}  // namespace
