#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "feecalc32/testing/cancellation_testing.h"
#include "winapi/journal.h"

using namespace kvi;
namespace kt = kvi::testing;
using kt::BookkeepingOffice;
using Zeilen = std::vector<std::string>;

namespace {

// Invoice 0001234/09 of file 4711 for client 12: 1190.00 at 19 %, posted on 16.03.2009 under
// line counter 7 (first amount 1000.00), its receivable 1 (paid 100.00, court costs 30.00), its
// revenue entry (net 1000.00, `erloese`), a reserve posting of 200.00, and an assignment of
// posting 9 that set receivable 501 aside. The file's invoice total is 10000.00, its "RMZ" total
// 1000.00; the journal of July has used the numbers up to 20.
constexpr const char* kEigenerErloes =
    "D_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=4711 D_EBETR=1190 D_ENETTO=1000 "
    "D_EDATUM=16.03.2009 D_EANWA=ABC D_EREF=REF1 D_ENR2000=E0001234/2009\n";

constexpr const char* kJuliOffen =
    "table GRUNDB path \\FIBU\\GB0709\\\n"
    "D_GRSATZ=0 D_GRREF=20 D_GRGEBUCHT=TRUE D_GRABSCHLU=FALSE\n";

std::string TeilBuero(const std::string& erloese = kEigenerErloes, const std::string& mehr = "",
                      const std::string& journal = kJuliOffen) {
  return std::string(
             "table STAMM\n"
             "D_LFDNR=4711 D_AZ=4711/09 D_STA_SUMME3=10000 D_STA_SUMME4=1000\n"
             "table MAND3 record MAND3INC\n"
             "D_KTONR=4711 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=41\n"
             "table MAND3\n"
             "D_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=7 D_BUCHSYMB=RGE D_GEGKONTO=81000 "
             "D_BSTFRA=1000 D_BSTFRA2=1190 D_BUCDAT=16.03.2009 D_FORDSTAT=1 D_FORDKONR=03 "
             "D_TEXT=\"Rechnung 1234/09\"\n"
             "D_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=9 D_BUCHSYMB=ZAH D_BSTFRA=100 "
             "D_ZUORDNUNG=1\n"
             "table RMAND3\n"
             "D_RKTONR=4711 D_RBELDAT=16.03.2009 D_RZAEHLER=7 D_RBUCHSYMB=RGE D_RBSTFRA2=200\n"
             "table MAHN\n"
             "D_MANR=1 D_REJAHR=09 D_RECHNR=0001234/09 D_BETNR=12 D_REBTR=1190 D_GESBTR=1190 "
             "D_ZAHBTR=100 D_GERIKO=30 D_OFFBTR=1120\n"
             "table MAHNZUR\n"
             "D_MZNR=501 D_MZREJAHR=09 D_MZRECHNR=0001234/09 D_MZBETNR=12 D_MZREBTR=100\n"
             "table RECHZUR\n"
             "D_RZ_AUTO=1 D_RZ_RECHNR=0001234/09 D_RZ_KTONR=4711 D_RZ_BELDAT=16.03.2009 "
             "D_RZ_ZAEHLER=9 D_RZ_MALFD=501\n"
             "table MAND4\n"
             "D_NUMMER=14000 D_KTOBESON=SOLLSTELLUNG\n"
             "D_NUMMER=80000 D_KTOBESON=\"HONORAR      19,0 %\"\n"
             "D_NUMMER=80500 D_KTOBESON=\"VORSCHUSS FO 19,0 %\"\n"
             "D_NUMMER=80600 D_KTOBESON=\"VORSCHUSSHON 19,0 %\"\n"
             "D_NUMMER=17700 D_KTOBESON=\"NICHT ZAHLBARE UST\"\n"
             "D_NUMMER=17760 D_KTOBESON=\"UMSATZSTEUER 19,0 %\"\n"
             "table KOREPARA\n"
             "D_KORE_PARAKEY=!PARAKORE! D_KORE_VORSCH=0\n") +
         journal + "table HONO\n" + erloese + mehr;
}

const std::initializer_list<const char*> kTeilstornoBuchung = {
    "D_ZAEHLER", "D_BELDAT",  "D_BUCHSYMB", "D_BUCHSTO",
    "D_BSTFRA",  "D_BSTFRA2", "D_BUCDAT",   "D_ZUORDNUNG"};
const std::initializer_list<const char*> kErloes = {"D_EART",   "D_ESTO",   "D_EBETR",
                                                    "D_ENETTO", "D_EDATUM", "D_EADRESSE"};
// A journal line: its number, amounts, rate, accounts and the line counter of its posting.
const std::initializer_list<const char*> kZeile = {
    "D_GRREF", "D_GRSOLL", "D_GRHABEN", "D_GRUSTSA", "D_GRKONTO", "D_GRGKONTO", "D_GRMANZAE"};

// The lines of the July journal without its header.
Zeilen Grundbuch(BookkeepingOffice& office, const char* pfad = kt::kJuli,
                 std::initializer_list<const char*> felder = kZeile) {
  Zeilen zeilen = kt::Auszuege(office, "GRUNDB", felder, pfad);
  if (!zeilen.empty()) zeilen.erase(zeilen.begin());
  return zeilen;
}

// Every table the partial cancellation writes, as its dump prints it.
Zeilen TeilstornoTabellen(BookkeepingOffice& office) {
  Zeilen dumps;
  for (const char* t : {"MAND3", "MAHN", "MAHNZUR", "HONO", "RMAND3", "RECHZUR", "STAMM"})
    dumps.push_back(std::string(t) + ": " + office.Dump(t));
  dumps.push_back("GRUNDB: " + office.Dump("GRUNDB", kt::kJuli));
  return dumps;
}

// 595.00 of the 1190.00 cancelled in posting mode '2': the remaining 595.00 has the net amount
// R = 595 / 1.19 = 500.00 and the VAT VR = 95.00; the invoice's VAT VG = 1190 - 1000 = 190.00.
TEST(KaViKorTeilStorno, CancelsPartOfAnInvoice) {
  BookkeepingOffice office(TeilBuero());
  kt::TeilstornoMaske m(office.Db(), 595);
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_EQ(Journal::Instance().Lines(), Zeilen{});

  // The posting marked, reversed under 42 with its own amounts and booked anew under 43 with
  // the remaining amount; the header holds 43; posting 9 is no longer assigned.
  Zeilen buchungen = kt::Auszuege(office, "MAND3", kTeilstornoBuchung);
  buchungen.erase(buchungen.begin());
  EXPECT_EQ(buchungen,
            (Zeilen{"D_ZAEHLER=7 D_BELDAT=16.03.2009 D_BUCHSYMB=RGE D_BUCHSTO=S D_BSTFRA=1000,00 "
                    "D_BSTFRA2=1190,00 D_BUCDAT=16.03.2009 D_ZUORDNUNG=0",
                    "D_ZAEHLER=9 D_BELDAT=16.03.2009 D_BUCHSYMB=ZAH D_BUCHSTO= D_BSTFRA=100,00 "
                    "D_BSTFRA2=0,00 D_BUCDAT=- D_ZUORDNUNG=0",
                    "D_ZAEHLER=42 D_BELDAT=14.07.2009 D_BUCHSYMB=STO D_BUCHSTO=S "
                    "D_BSTFRA=1000,00 D_BSTFRA2=1190,00 D_BUCDAT=14.07.2009 D_ZUORDNUNG=0",
                    "D_ZAEHLER=43 D_BELDAT=14.07.2009 D_BUCHSYMB=RGE D_BUCHSTO= D_BSTFRA=1000,00 "
                    "D_BSTFRA2=595,00 D_BUCDAT=14.07.2009 D_ZUORDNUNG=0"}));
  EXPECT_EQ(43, kt::Kopfzaehler(office));
  // The receivable: 595.00 open less 100.00 paid plus 30.00 court costs.
  EXPECT_EQ(kt::Auszuege(office, "MAHN", {"D_REBTR", "D_REDAT", "D_GESBTR", "D_OFFBTR"}),
            Zeilen{"D_REBTR=595,00 D_REDAT=14.07.2009 D_GESBTR=595,00 D_OFFBTR=525,00"});
  EXPECT_EQ(kt::Auszuege(office, "HONO", kErloes),
            (Zeilen{"D_EART=E D_ESTO=0 D_EBETR=1190,00 D_ENETTO=500,00 D_EDATUM=16.03.2009 "
                    "D_EADRESSE=",
                    "D_EART=E D_ESTO=1 D_EBETR=595,00 D_ENETTO=0,00 D_EDATUM=14.07.2009 "
                    "D_EADRESSE=Herrn Max Mueller"}));
  EXPECT_EQ(
      kt::Auszug(office.Record("HONO", "D_ESTO", "1"),
                 {"D_ERECHNR", "D_EBETEI", "D_ESTNR", "D_EANWA", "D_EREF", "D_ENR2000", "D_ERNRL"}),
      "D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=4711 D_EANWA=ABC D_EREF=REF1 "
      "D_ENR2000=E0001234/2009 D_ERNRL=538976288");
  // The first group takes the invoice back, the second posts the remainder.
  EXPECT_EQ(Grundbuch(office),
            (Zeilen{"D_GRREF=21 D_GRSOLL=1000,00 D_GRHABEN=0,00 D_GRUSTSA=1900 D_GRKONTO=14000 "
                    "D_GRGKONTO=80000 D_GRMANZAE=42",
                    "D_GRREF=21 D_GRSOLL=190,00 D_GRHABEN=0,00 D_GRUSTSA=0 D_GRKONTO=14000 "
                    "D_GRGKONTO=17760 D_GRMANZAE=42",
                    "D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=500,00 D_GRUSTSA=1900 D_GRKONTO=14000 "
                    "D_GRGKONTO=80000 D_GRMANZAE=43",
                    "D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=95,00 D_GRUSTSA=0 D_GRKONTO=14000 "
                    "D_GRGKONTO=17760 D_GRMANZAE=43"}));
  EXPECT_EQ(kt::Auszug(office.Records("GRUNDB", kt::kJuli).at(3),
                       {"D_GRBELEG", "D_GRTEXT", "D_GRAZ", "D_GRDATUM", "D_GRBUDATUM",
                        "D_GRABSCHLU", "D_GRKOST", "D_GRREFERAT", "D_GRRAE", "D_GRANTEIL1"}),
            "D_GRBELEG=0001234/09 D_GRTEXT=Rechnung 1234/09 D_GRAZ=4711/09 "
            "D_GRDATUM=14.07.2009 D_GRBUDATUM=14.07.2009 D_GRABSCHLU=RE001 D_GRKOST=KST1 "
            "D_GRREFERAT=REF1 D_GRRAE=ABC D_GRANTEIL1=10000");
  EXPECT_EQ("D_GRREF=22", kt::Auszuege(office, "GRUNDB", {"D_GRREF"}, kt::kJuli).front());
  // The assignment went, the receivable it set aside stays aside; no offset: the reserve stays.
  EXPECT_EQ("", office.Dump("RECHZUR"));
  EXPECT_EQ(1u, office.Records("MAHNZUR").size());
  EXPECT_EQ(1u, office.Records("RMAND3").size());
  EXPECT_EQ(kt::Auszuege(office, "STAMM", {"D_STA_SUMME3", "D_STA_SUMME4"}),
            Zeilen{"D_STA_SUMME3=9405,00 D_STA_SUMME4=1000,00"});
}

// The kind of the reversal and the remaining amount.
TEST(KaViKorTeilStorno, TheReversalAndThePostingAnew) {
  struct Case {
    const char* name;
    const char* art;
    double storniert;
    const char* storno;  // the reversal 42: symbol, first and second amount
    const char* neu;     // the posting anew 43
    Zeilen zweiteGruppe;
  };
  const Case cases[] = {
      {"a credit note negates the posting's own second amount",
       "G",
       595,
       "D_BUCHSYMB=STG D_BSTFRA=1000,00 D_BSTFRA2=-1190,00",
       "D_BUCHSYMB=RGE D_BSTFRA=1000,00 D_BSTFRA2=595,00",
       {"D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=500,00 D_GRUSTSA=1900 D_GRKONTO=14000 "
        "D_GRGKONTO=80000 D_GRMANZAE=43",
        "D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=95,00 D_GRUSTSA=0 D_GRKONTO=14000 "
        "D_GRGKONTO=17760 D_GRMANZAE=43"}},
      {"the whole invoice: the posting anew carries 0, no revenue line in the second group",
       "S",
       1190,
       "D_BUCHSYMB=STO D_BSTFRA=1000,00 D_BSTFRA2=1190,00",
       "D_BUCHSYMB=RGE D_BSTFRA=1000,00 D_BSTFRA2=0,00",
       {"D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=0,00 D_GRUSTSA=0 D_GRKONTO=14000 "
        "D_GRGKONTO=17760 D_GRMANZAE=43"}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(TeilBuero());
    kt::TeilstornoMaske m(office.Db(), c.storniert);
    EXPECT_EQ(0, m.Stornieren(kt::TeilstornoArgumente(c.art))) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    const std::initializer_list<const char*> betraege = {"D_BUCHSYMB", "D_BSTFRA", "D_BSTFRA2"};
    EXPECT_EQ(c.storno, kt::Auszug(office.Record("MAND3", "D_ZAEHLER", "42"), betraege)) << c.name;
    EXPECT_EQ(c.neu, kt::Auszug(office.Record("MAND3", "D_ZAEHLER", "43"), betraege)) << c.name;
    Zeilen zeilen = Grundbuch(office);
    EXPECT_EQ(Zeilen(zeilen.begin() + 2, zeilen.end()), c.zweiteGruppe) << c.name;
  }
}

// The counting revenue entry is the first own entry (D_ESTO 0) of the kind found; the
// cancellation entry is written in every posting mode. Without a counting entry the journal takes
// N of the row: 1190,00 at 19 % is 1000,00 net (it once took back 0,00).
TEST(KaViKorTeilStorno, TheRevenueEntries) {
  const std::string frueherStorno =
      "D_EART=E D_ERECHNR=0001234/09 D_ESTO=1 D_EBETEI=12 D_ESTNR=4711 D_EBETR=100 "
      "D_EDATUM=01.04.2009\n";
  struct Case {
    const char* name;
    std::string erloese;
    const char* modus;
    Zeilen danach;
    const char* ersteZeile;  // the fee line of the first group
  };
  const Case cases[] = {
      {"the first entry is an earlier cancellation: the own entry behind it counts",
       frueherStorno + kEigenerErloes,
       "2",
       {"D_EART=E D_ESTO=1 D_EBETR=100,00 D_ENETTO=0,00 D_EDATUM=01.04.2009 D_EADRESSE=",
        "D_EART=E D_ESTO=0 D_EBETR=1190,00 D_ENETTO=500,00 D_EDATUM=16.03.2009 D_EADRESSE=",
        "D_EART=E D_ESTO=1 D_EBETR=595,00 D_ENETTO=0,00 D_EDATUM=14.07.2009 "
        "D_EADRESSE=Herrn Max Mueller"},
       "D_GRREF=21 D_GRSOLL=1000,00"},
      {"no own entry: N of the row, and no entry is changed",
       frueherStorno,
       "2",
       {"D_EART=E D_ESTO=1 D_EBETR=100,00 D_ENETTO=0,00 D_EDATUM=01.04.2009 D_EADRESSE=",
        "D_EART=E D_ESTO=1 D_EBETR=595,00 D_ENETTO=0,00 D_EDATUM=14.07.2009 "
        "D_EADRESSE=Herrn Max Mueller"},
       "D_GRREF=21 D_GRSOLL=1000,00"},
      {"posting mode 1: the net amount stays, the cancellation entry is written",
       kEigenerErloes,
       "1",
       {"D_EART=E D_ESTO=0 D_EBETR=1190,00 D_ENETTO=1000,00 D_EDATUM=16.03.2009 D_EADRESSE=",
        "D_EART=E D_ESTO=1 D_EBETR=595,00 D_ENETTO=0,00 D_EDATUM=14.07.2009 "
        "D_EADRESSE=Herrn Max Mueller"},
       "D_GRREF=21 D_GRSOLL=0,00"},
      // The reversal takes no more than the earlier reversals left: the take-back from the
      // debtor reverses the revenue without a posting.
      {"an earlier reversal of 800,00 leaves 390,00 to reverse",
       std::string(kEigenerErloes) +
           "D_EART=E D_ERECHNR=0001234/09 D_ESTO=1 D_EBETEI=12 D_ESTNR=4711 D_EBETR=800 "
           "D_EDATUM=01.04.2009\n",
       "2",
       {"D_EART=E D_ESTO=0 D_EBETR=1190,00 D_ENETTO=500,00 D_EDATUM=16.03.2009 D_EADRESSE=",
        "D_EART=E D_ESTO=1 D_EBETR=800,00 D_ENETTO=0,00 D_EDATUM=01.04.2009 D_EADRESSE=",
        "D_EART=E D_ESTO=1 D_EBETR=390,00 D_ENETTO=0,00 D_EDATUM=14.07.2009 "
        "D_EADRESSE=Herrn Max Mueller"},
       "D_GRREF=21 D_GRSOLL=1000,00"},
      {"the revenue taken back whole from the debtor: no reversal of it",
       std::string(kEigenerErloes) +
           "D_EART=E D_ERECHNR=0001234/09 D_ESTO=1 D_EBETEI=12 D_ESTNR=4711 D_EBETR=1190 "
           "D_EDATUM=01.04.2009\n",
       "2",
       {"D_EART=E D_ESTO=0 D_EBETR=1190,00 D_ENETTO=500,00 D_EDATUM=16.03.2009 D_EADRESSE=",
        "D_EART=E D_ESTO=1 D_EBETR=1190,00 D_ENETTO=0,00 D_EDATUM=01.04.2009 D_EADRESSE="},
       "D_GRREF=21 D_GRSOLL=1000,00"},
      {"no entry of any kind: nothing is written, N of the row",
       "",
       "2",
       {},
       "D_GRREF=21 D_GRSOLL=1000,00"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(TeilBuero(c.erloese));
    kt::TeilstornoMaske m(office.Db(), 595);
    m.Setzen(31, c.modus);
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    EXPECT_EQ(kt::Auszuege(office, "HONO", kErloes), c.danach) << c.name;
    EXPECT_EQ(c.ersteZeile, Grundbuch(office).front().substr(0, std::string(c.ersteZeile).size()))
        << c.name;
  }
}

// The accounts A and T by the entry kind, item 42, the posting mode and the billing parameters.
TEST(KaViKorTeilStorno, TheRevenueAndVatAccounts) {
  const std::string vorschuss =
      "D_EART=V D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=4711 D_EBETR=1190 D_ENETTO=1000\n";
  struct Case {
    const char* name;
    std::string erloese;
    const char* modus;
    const char* alsHonorar;
    const char* parameter;
    const char* erloesKonto;
    const char* ustKonto;
  };
  const Case cases[] = {
      {"a final invoice in posting mode 2", kEigenerErloes, "2", "0", "0", "80000", "17760"},
      {"another posting mode: VAT not yet payable", kEigenerErloes, "3", "0", "0", "80000",
       "17700"},
      {"an advance", vorschuss, "2", "0", "0", "80500", "17760"},
      {"an advance booked as fee revenue", vorschuss, "2", "1", "1", "80000", "17700"},
      {"an advance by the parameters in posting mode 2", vorschuss, "2", "0", "1", "80600",
       "17700"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(TeilBuero(
        c.erloese, std::string("table KOREPARA\nD_KORE_PARAKEY=!PARAKORE! D_KORE_VORSCH=") +
                       c.parameter + "\n"));
    kt::TeilstornoMaske m(office.Db(), 595);
    m.Setzen(31, c.modus);
    m.Setzen(42, c.alsHonorar);
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    const Zeilen zeilen = kt::Auszuege(office, "GRUNDB", {"D_GRGKONTO"}, kt::kJuli);
    ASSERT_EQ(5u, zeilen.size()) << c.name;
    EXPECT_EQ(std::string("D_GRGKONTO=") + c.erloesKonto, zeilen[1]) << c.name;
    EXPECT_EQ(std::string("D_GRGKONTO=") + c.ustKonto, zeilen[2]) << c.name;
  }
}

// An offset amount F = 200.00 of the row (account 12345), settled by item 44. With N = 1000.00:
// NF = 800.00, F15 = 230.00, NF15 = 920.00. The first group is always NF, F and VG = 190.00.
// CA 595.00:  R = 500.00, VR = 95.00, CN = 595 - (190 - 95) = 500.00, RF = 300.00.
// CA 1000.00: R = 190 / 1.19 = 159.66, VR = 30.34, CN = 1000 - (190 - 30.34) = 840.34,
//             RF = -40.34.
// CA 119.00:  R = 900.00, VR = 171.00, CN = 119 - (190 - 171) = 100.00.
// The reserve posting of 200.00 loses what the cancellation settles and moves to line 43.
TEST(KaViKorTeilStorno, AnOffsetAmount) {
  struct Case {
    const char* name;
    double storniert;
    const char* art;
    Zeilen zweiteGruppe;  // credit amount and counter-account of the second group's lines
    Zeilen reserve;
  };
  const Case cases[] = {
      {"'0', CA not above NF15: C = RF, F' = F",
       595,
       "0",
       {"D_GRHABEN=300,00 D_GRGKONTO=80000", "D_GRHABEN=200,00 D_GRGKONTO=12345",
        "D_GRHABEN=95,00 D_GRGKONTO=17760"},
       {"D_RZAEHLER=43 D_RBELDAT=14.07.2009 D_RBSTFRA2=200,00 D_RBUCDAT=14.07.2009 "
        "D_RFORDSTAT=1"}},
      {"'0', CA above NF15: F' = R, C = RF below 0 writes no revenue line; the reserve loses "
       "CN - NF = 40.34",
       1000,
       "0",
       {"D_GRHABEN=159,66 D_GRGKONTO=12345", "D_GRHABEN=30,34 D_GRGKONTO=17760"},
       {"D_RZAEHLER=43 D_RBELDAT=14.07.2009 D_RBSTFRA2=159,66 D_RBUCDAT=14.07.2009 "
        "D_RFORDSTAT=1"}},
      {"'1', CA above F15: C = R, F' = F - CN below 0 is 0; the reserve goes",
       1000,
       "1",
       {"D_GRHABEN=159,66 D_GRGKONTO=80000", "D_GRHABEN=30,34 D_GRGKONTO=17760"},
       {}},
      {"'1', CA not above F15: C = NF, F' = F - CN = 100.00; the reserve keeps 100.00",
       119,
       "1",
       {"D_GRHABEN=800,00 D_GRGKONTO=80000", "D_GRHABEN=100,00 D_GRGKONTO=12345",
        "D_GRHABEN=171,00 D_GRGKONTO=17760"},
       {"D_RZAEHLER=43 D_RBELDAT=14.07.2009 D_RBSTFRA2=100,00 D_RBUCDAT=14.07.2009 "
        "D_RFORDSTAT=1"}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(TeilBuero());
    kt::TeilstornoMaske m(office.Db(), c.storniert, "200,00");
    m.Setzen(44, c.art);
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    Zeilen zeilen =
        kt::Auszuege(office, "GRUNDB", {"D_GRREF", "D_GRSOLL", "D_GRGKONTO"}, kt::kJuli);
    EXPECT_EQ(Zeilen(zeilen.begin() + 1, zeilen.begin() + 4),
              (Zeilen{"D_GRREF=21 D_GRSOLL=800,00 D_GRGKONTO=80000",
                      "D_GRREF=21 D_GRSOLL=200,00 D_GRGKONTO=12345",
                      "D_GRREF=21 D_GRSOLL=190,00 D_GRGKONTO=17760"}))
        << c.name;
    zeilen = kt::Auszuege(office, "GRUNDB", {"D_GRHABEN", "D_GRGKONTO"}, kt::kJuli);
    EXPECT_EQ(Zeilen(zeilen.begin() + 4, zeilen.end()), c.zweiteGruppe) << c.name;
    EXPECT_EQ(kt::Auszuege(office, "RMAND3",
                           {"D_RZAEHLER", "D_RBELDAT", "D_RBSTFRA2", "D_RBUCDAT", "D_RFORDSTAT"}),
              c.reserve)
        << c.name;
  }
}

// An offset amount F = 200,00 of an invoice of net 1000,00 (NF = 800,00), the cancelled amount
// around both thresholds at 19 % (G = 1190,00) and 7 % (G = 1070,00). How the offset is settled
// is decided on the net part CN of the cancelled amount at the invoice's own rate: item 44 '1'
// settles the offset first (CN above F takes it whole), '0' the fee first (CN above NF reaches
// the offset). The second group (C, F', VR) adds up to the remaining amount G2 that the posting
// books anew, the first to G; the reserve keeps F' and never grows. (The thresholds were once F
// and NF with 15 % VAT on the gross amount: at 19 %, CA 231,00 '1' gave 805,88 + 5,88 + 153,12 =
// 964,88 for 959,00, and CA 940,00 '0' gave 260,08 for 250,00 with the reserve grown to 210,08.)
TEST(KaViKorTeilStorno, TheOffsetIsSettledOnTheNetPart) {
  struct Case {
    double satz;
    double storniert;     // CA
    char art;             // item 44
    const char* c;        // the second group's revenue C ("": no line)
    const char* f;        // its offset F' ("": no line)
    const char* vr;       // its VAT VR
    const char* reserve;  // the reserve afterwards ("": it goes)
  };
  const Case cases[] = {
      // 19 %: '1' at the threshold CA 238,00 (CN = F = 200,00).
      {19, 230, '1', "800,00", "6,72", "153,28", "6,72"},
      {19, 231, '1', "800,00", "5,88", "153,12", "5,88"},
      {19, 238, '1', "800,00", "", "152,00", ""},
      {19, 238.01, '1', "799,99", "", "152,00", ""},
      // 19 %: '0' at the threshold CA 952,00 (CN = NF = 800,00).
      {19, 920, '0', "26,89", "200,00", "43,11", "200,00"},
      {19, 940, '0', "10,08", "200,00", "39,92", "200,00"},
      {19, 952, '0', "", "200,00", "38,00", "200,00"},
      {19, 952.01, '0', "", "199,99", "38,00", "199,99"},
      // 7 %: '1' at CA 214,00, '0' at CA 856,00.
      {7, 100, '1', "800,00", "106,54", "63,46", "106,54"},
      {7, 214, '1', "800,00", "", "56,00", ""},
      {7, 220, '1', "794,39", "", "55,61", ""},
      {7, 856, '0', "", "200,00", "14,00", "200,00"},
      {7, 900, '0', "", "158,88", "11,12", "158,88"},
  };
  const auto betrag = [](const std::string& text) { return ZahlLesen(text, "Der Betrag").Wert(); };
  for (const Case& c : cases) {
    const double g = c.satz == 19 ? 1190 : 1070;
    const std::string name =
        std::to_string(c.satz) + " % CA " + std::to_string(c.storniert) + " '" + c.art + "'";
    std::string erloes = kEigenerErloes;
    std::string mehr;
    if (c.satz == 7) {
      erloes.replace(erloes.find("D_EBETR=1190"), 12, "D_EBETR=1070");
      mehr =
          "table MAND3\nD_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=7 D_BSTFRA2=1070\n"
          "table MAHN\nD_MANR=1 D_REBTR=1070 D_GESBTR=1070\n"
          "table MAND4\nD_NUMMER=80007 D_KTOBESON=\"HONORAR       7,0 %\"\n"
          "D_NUMMER=17707 D_KTOBESON=\"UMSATZSTEUER  7,0 %\"\n";
    }
    BookkeepingOffice office(TeilBuero(erloes, mehr));
    kt::TeilstornoMaske m(office.Db(), c.storniert, "200,00");
    kt::StornoZeile zeile;
    zeile.brutto = c.satz == 19 ? "1.190,00" : "1.070,00";
    zeile.satz = c.satz == 19 ? "19,00" : "7,00";
    zeile.verrechnung = "200,00";
    zeile.verrechnungsKonto = "12345";
    m.Setzen(100, zeile.Text());
    m.Setzen(44, std::string(1, c.art));
    EXPECT_EQ(0, m.Stornieren()) << name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << name;

    const std::string erloesKonto = c.satz == 19 ? "80000" : "80007";
    const std::string ustKonto = c.satz == 19 ? "17760" : "17707";
    Zeilen zweite;
    if (*c.c) zweite.push_back(std::string("D_GRHABEN=") + c.c + " D_GRGKONTO=" + erloesKonto);
    if (*c.f) zweite.push_back(std::string("D_GRHABEN=") + c.f + " D_GRGKONTO=12345");
    zweite.push_back(std::string("D_GRHABEN=") + c.vr + " D_GRGKONTO=" + ustKonto);
    double soll = 0, haben = 0;
    Zeilen gefunden;
    for (const kt::SatzWerte& z : office.Records("GRUNDB", kt::kJuli)) {
      if (z.at("D_GRKONTO").empty()) continue;  // the month's header
      if (z.at("D_GRREF") == "22")
        gefunden.push_back("D_GRHABEN=" + z.at("D_GRHABEN") + " D_GRGKONTO=" + z.at("D_GRGKONTO"));
      if (z.at("D_GRREF") == "21") soll += betrag(z.at("D_GRSOLL"));
      if (z.at("D_GRREF") == "22") haben += betrag(z.at("D_GRHABEN"));
    }
    EXPECT_EQ(zweite, gefunden) << name;
    EXPECT_NEAR(g, soll, 0.001) << name;
    EXPECT_NEAR(g - c.storniert, haben, 0.001) << name;
    const Zeilen reserve = kt::Auszuege(office, "RMAND3", {"D_RBSTFRA2"});
    EXPECT_EQ(*c.reserve ? Zeilen{std::string("D_RBSTFRA2=") + c.reserve} : Zeilen{}, reserve)
        << name;
  }
}

// An offset amount whose settlement item 44 does not give ('0' or '1') is refused: the second
// group would not add up to the remaining invoice. Nothing is written.
TEST(KaViKorTeilStorno, AnOffsetWithoutItsSettlementIsRefused) {
  BookkeepingOffice office(TeilBuero());
  const Zeilen vorher = TeilstornoTabellen(office);
  kt::TeilstornoMaske m(office.Db(), 595, "200,00");
  m.Setzen(44, "");
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_EQ(Journal::Instance().Lines(),
            Zeilen{"Box [Fehler] Für den Verrechnungsbetrag 200,00 der Rechnung 0001234/09 fehlt "
                   "die Art der Verrechnung: 0 (zuerst das Honorar) oder 1 (zuerst die "
                   "Verrechnung). Es wurde nichts geändert. -> OK"});
  EXPECT_EQ(vorher, TeilstornoTabellen(office));
}

// An offset amount below 0, or above the invoice's net amount N, has no settlement that lets the
// two groups add up: -200,00 took back 1.200,00 + 190,00 for 1.190,00; 1.100,00 on N = 1.000,00
// with item 44 '1' booked anew 1.000,00 + 171,00 for 1.071,00 (a revenue of -100,00 left out).
// Each is refused naming the amount, and nothing is written.
TEST(KaViKorTeilStorno, AnOffsetOutsideTheNetAmountIsRefused) {
  struct Case {
    const char* verrechnung;
    const char* art;
    std::string box;
  };
  const Case cases[] = {
      {"-200,00", "1",
       "Box [Fehler] Der Verrechnungsbetrag -200,00 der Rechnung 0001234/09 ist kleiner als 0,00; "
       "so gingen die Buchungen des Grundbuchs nicht auf. Die Rechnung wird nicht storniert; es "
       "wurde nichts geändert. -> OK"},
      {"-200,00", "0",
       "Box [Fehler] Der Verrechnungsbetrag -200,00 der Rechnung 0001234/09 ist kleiner als 0,00; "
       "so gingen die Buchungen des Grundbuchs nicht auf. Die Rechnung wird nicht storniert; es "
       "wurde nichts geändert. -> OK"},
      {"1.100,00", "1",
       "Box [Systemmeldung] Der Verrechnungsbetrag 1.100,00 der Rechnung 0001234/09 ist größer "
       "als ihr Nettobetrag 1.000,00; so gingen die Buchungen des Grundbuchs nicht auf. Die "
       "Rechnung wird nicht storniert; es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(TeilBuero());
    const Zeilen vorher = TeilstornoTabellen(office);
    kt::TeilstornoMaske m(office.Db(), 119, c.verrechnung);
    m.Setzen(44, c.art);
    EXPECT_EQ(0, m.Stornieren()) << c.verrechnung;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{c.box}) << c.verrechnung;
    EXPECT_EQ(vorher, TeilstornoTabellen(office)) << c.verrechnung;
  }
  // The offset as large as the net amount adds up: the first group takes back 0,00 + 1.000,00 +
  // 190,00, the second books the remainder 1.071,00 as 900,00 of the offset and 171,00 VAT.
  BookkeepingOffice office(TeilBuero());
  kt::TeilstornoMaske m(office.Db(), 119, "1.000,00");
  m.Setzen(44, "1");
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_EQ(Journal::Instance().Lines(), Zeilen{});
  EXPECT_EQ(Grundbuch(office, kt::kJuli, {"D_GRREF", "D_GRSOLL", "D_GRHABEN", "D_GRGKONTO"}),
            (Zeilen{"D_GRREF=21 D_GRSOLL=0,00 D_GRHABEN=0,00 D_GRGKONTO=80000",
                    "D_GRREF=21 D_GRSOLL=1000,00 D_GRHABEN=0,00 D_GRGKONTO=12345",
                    "D_GRREF=21 D_GRSOLL=190,00 D_GRHABEN=0,00 D_GRGKONTO=17760",
                    "D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=900,00 D_GRGKONTO=12345",
                    "D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=171,00 D_GRGKONTO=17760"}));
}

// Without a counting revenue entry of the invoice (a posting on the special counter-account keeps
// its revenue entries; an invoice may have none), the journal takes N of the row: 1190,00 to
// 595,00 takes back 1000,00 + 190,00 and books 500,00 + 95,00 anew (once three lines of 0,00).
TEST(KaViKorTeilStorno, WithoutACountingRevenueEntryTheNetOfTheRow) {
  struct Case {
    const char* name;
    std::string erloese;
    const char* sonderkonto;
    const char* gegenkonto;  // of the revenue lines
  };
  const Case cases[] = {
      {"a posting on the special counter-account", kEigenerErloes, "81000", "81000"},
      {"no revenue entry", "", "", "80000"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(TeilBuero(c.erloese));
    kt::TeilstornoMaske m(office.Db(), 595);
    m.Setzen(43, c.sonderkonto);
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    const std::string a = std::string(" D_GRUSTSA=1900 D_GRKONTO=14000 D_GRGKONTO=") + c.gegenkonto;
    EXPECT_EQ(Grundbuch(office),
              (Zeilen{"D_GRREF=21 D_GRSOLL=1000,00 D_GRHABEN=0,00" + a + " D_GRMANZAE=42",
                      "D_GRREF=21 D_GRSOLL=190,00 D_GRHABEN=0,00 D_GRUSTSA=0 D_GRKONTO=14000 "
                      "D_GRGKONTO=17760 D_GRMANZAE=42",
                      "D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=500,00" + a + " D_GRMANZAE=43",
                      "D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=95,00 D_GRUSTSA=0 D_GRKONTO=14000 "
                      "D_GRGKONTO=17760 D_GRMANZAE=43"}))
        << c.name;
  }
}

// The receivable of the call's number is changed only when it is the invoice's: a number that
// names the receivable of another invoice (left in the field by the row of that invoice), or of
// another debtor, changes nothing. (0000042's 1.190,00 once became the remaining amount of
// 0000043.)
TEST(KaViKorTeilStorno, OnlyTheInvoicesOwnReceivableIsReduced) {
  struct Case {
    const char* name;
    const char* fremde;  // the receivable 2 of the fixture
  };
  const Case cases[] = {
      {"another invoice's", "D_MANR=2 D_REJAHR=09 D_RECHNR=0001233/09 D_BETNR=12 D_REBTR=800"},
      {"another debtor's", "D_MANR=2 D_REJAHR=09 D_RECHNR=0001234/09 D_BETNR=13 D_REBTR=800"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(TeilBuero(kEigenerErloes, std::string("table MAHN\n") + c.fremde));
    const std::string mahn = office.Dump("MAHN");
    kt::TeilstornoMaske m(office.Db(), 595);
    WriteLong(&m.mask, 0, 30, 2);
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    EXPECT_EQ(mahn, office.Dump("MAHN")) << c.name;
    EXPECT_EQ("S", office.Record("MAND3", "D_ZAEHLER", "7")["D_BUCHSTO"]) << c.name;
  }
}

// An "RMZ" posting on the special counter-account: CA is the RMZ sum, the revenue entries stay,
// the revenue lines carry the special counter-account, and the file's RMZ total goes down, not
// below 0.
TEST(KaViKorTeilStorno, AnRmzPostingOnTheSpecialCounterAccount) {
  struct Case {
    const char* name;
    const char* rmzSumme;
    const char* danach;
  };
  const Case cases[] = {
      {"the RMZ total less CA", "1000", "D_STA_SUMME3=9405,00 D_STA_SUMME4=405,00"},
      {"an RMZ total below CA becomes 0", "100", "D_STA_SUMME3=9405,00 D_STA_SUMME4=0,00"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(TeilBuero(
        kEigenerErloes,
        std::string("table MAND3\nD_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=7 D_BUCHSYMB=RMZ\n"
                    "table STAMM\nD_LFDNR=4711 D_STA_SUMME4=") +
            c.rmzSumme + "\n"));
    const std::string erloese = office.Dump("HONO");
    kt::TeilstornoMaske m(office.Db(), 595);
    m.Setzen(43, "81000");
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    EXPECT_EQ(erloese, office.Dump("HONO")) << c.name;
    EXPECT_EQ("D_GRGKONTO=81000", kt::Auszuege(office, "GRUNDB", {"D_GRGKONTO"}, kt::kJuli).at(1))
        << c.name;
    EXPECT_EQ(kt::Auszuege(office, "STAMM", {"D_STA_SUMME3", "D_STA_SUMME4"}), Zeilen{c.danach})
        << c.name;
  }
}

// Posting mode '1': exactly two lines, G on the credit side of K and G2 on the debit side of the
// counter-account K; no department, no lawyer, no RMZ sum.
TEST(KaViKorTeilStorno, PostingMode1) {
  BookkeepingOffice office(
      TeilBuero(kEigenerErloes,
                "table MAND3\nD_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=7 D_BUCHSYMB=RMZ\n"));
  kt::TeilstornoMaske m(office.Db(), 595, "200,00");
  m.Setzen(31, "1");
  m.Setzen(43, "81000");
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_EQ(Journal::Instance().Lines(), Zeilen{});
  EXPECT_EQ(kt::Auszuege(office, "GRUNDB",
                         {"D_GRREF", "D_GRSOLL", "D_GRHABEN", "D_GRUSTSA", "D_GRKONTO",
                          "D_GRGKONTO", "D_GRREFERAT", "D_GRRAE"},
                         kt::kJuli),
            (Zeilen{"D_GRREF=22 D_GRSOLL=0,00 D_GRHABEN=0,00 D_GRUSTSA=0 D_GRKONTO= "
                    "D_GRGKONTO= D_GRREFERAT= D_GRRAE=",
                    "D_GRREF=21 D_GRSOLL=0,00 D_GRHABEN=1190,00 D_GRUSTSA=1900 D_GRKONTO=14000 "
                    "D_GRGKONTO= D_GRREFERAT= D_GRRAE=",
                    "D_GRREF=22 D_GRSOLL=595,00 D_GRHABEN=0,00 D_GRUSTSA=1900 D_GRKONTO= "
                    "D_GRGKONTO=14000 D_GRREFERAT= D_GRRAE="}));
  // No offset amount in this mode: the reserve stays; the assignments are not released.
  EXPECT_EQ(1u, office.Records("RMAND3").size());
  EXPECT_EQ(1u, office.Records("RECHZUR").size());
  EXPECT_EQ(kt::Auszuege(office, "STAMM", {"D_STA_SUMME3", "D_STA_SUMME4"}),
            Zeilen{"D_STA_SUMME3=9405,00 D_STA_SUMME4=1000,00"});
}

// A closed month passes both groups on to the following month (numbers 1 and 2); a closed
// December to January of the next year.
TEST(KaViKorTeilStorno, AClosedMonth) {
  struct Case {
    const char* name;
    const char* monat;  // the closed month
    const char* datum;  // the cancellation date
    const char* folge;  // the month folder the lines go to
  };
  const Case cases[] = {
      {"July", "0709", "14.07.2009", "\\FIBU\\GB0809"},
      {"December", "1209", "14.12.2009", "\\FIBU\\GB0110"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(
        TeilBuero(kEigenerErloes, "",
                  std::string("table GRUNDB path \\FIBU\\GB") + c.monat +
                      "\\\nD_GRSATZ=0 D_GRREF=20 D_GRGEBUCHT=TRUE D_GRABSCHLU=TRUE\n"));
    kt::TeilstornoMaske m(office.Db(), 595);
    unsigned short tag = 0;
    StringToJulianDate(c.datum, &tag);
    WriteDate(&m.mask, 0, 27, tag);
    EXPECT_EQ(0, m.Stornieren()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    EXPECT_EQ("D_GRREF=2", kt::Auszuege(office, "GRUNDB", {"D_GRREF"}, c.folge).at(0)) << c.name;
    EXPECT_EQ(Grundbuch(office, c.folge, {"D_GRREF", "D_GRMANZAE"}),
              (Zeilen{"D_GRREF=1 D_GRMANZAE=42", "D_GRREF=1 D_GRMANZAE=42",
                      "D_GRREF=2 D_GRMANZAE=43", "D_GRREF=2 D_GRMANZAE=43"}))
        << c.name;
  }
}

// A receivable number that does not exist leaves the receivables without a message; a failure
// that is reported (the file record is missing) takes back everything the call wrote.
TEST(KaViKorTeilStorno, AMissingReceivableAndAMissingFileRecord) {
  {
    BookkeepingOffice office(TeilBuero());
    const std::string mahn = office.Dump("MAHN");
    kt::TeilstornoMaske m(office.Db(), 595);
    WriteLong(&m.mask, 0, 30, 77);
    EXPECT_EQ(0, m.Stornieren());
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{});
    EXPECT_EQ(mahn, office.Dump("MAHN"));
    EXPECT_EQ("S", office.Record("MAND3", "D_ZAEHLER", "7")["D_BUCHSTO"]);
  }
  {
    BookkeepingOffice office(TeilBuero());
    const Zeilen vorher = TeilstornoTabellen(office);
    kt::TeilstornoMaske m(office.Db(), 595);
    m.Setzen(28, "4712/09");
    EXPECT_EQ(0, m.Stornieren());
    EXPECT_EQ(Journal::Instance().Lines(),
              Zeilen{"Meldung 14237: Datensatz nicht gefunden: STAMM"});
    EXPECT_EQ(vorher, TeilstornoTabellen(office));
  }
}

// Part of an invoice that is cancelled already is refused with a box, and nothing is written.
TEST(KaViKorTeilStorno, ACancelledInvoiceIsRefused) {
  BookkeepingOffice office(TeilBuero());
  {
    CKVI_Window mask(office.Db());
    Record posten(&mask, "MAND3", "MAND3SA", 1);
    buchhaltung::BuchungsSchluessel(posten, 4711, kt::Tag("16.03.2009"), 7);
    ASSERT_EQ(ISAM_OK, posten.Read(ISAM_GET_EQUAL));
    posten.SetBytes(buchhaltung::mand3::kStornoMarke, "S");
    ASSERT_EQ(ISAM_OK, posten.Update());
  }
  const Zeilen vorher = TeilstornoTabellen(office);
  kt::TeilstornoMaske m(office.Db(), 595);
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_EQ(Journal::Instance().Lines(),
            Zeilen{"Box [Systemmeldung] Die Rechnung 0001234/09 ist bereits storniert und wird "
                   "nicht noch einmal storniert. Es wurde nichts geändert. -> OK"});
  EXPECT_EQ(vorher, TeilstornoTabellen(office));
}

// The cancelled amount is checked where it enters: above 0, no more than the invoice, within the
// amount limit; the row's gross amount must be an amount, and the fee earners' shares
// percentages from 0 to 100. Each refusal says why and writes nothing.
TEST(KaViKorTeilStorno, AmountsThatCanNotBeCancelledAreRefused) {
  struct Case {
    double storniert;
    const char* brutto;  // the row's gross amount text
    std::string box;
    int anteilFeld = 35;  // the field of the share set to `anteil`
    double anteil = 100;
  };
  const std::string zwischen = "Box [Fehler] Der stornierte Betrag ";
  const Case cases[] = {
      {2000, "1.190,00",
       zwischen +
           "2.000,00 liegt nicht zwischen 0,01 und 1.190,00. Es wurde nichts geändert. -> OK"},
      {-100, "1.190,00",
       zwischen +
           "-100,00 liegt nicht zwischen 0,01 und 1.190,00. Es wurde nichts geändert. -> OK"},
      {0, "1.190,00",
       zwischen + "0,00 liegt nicht zwischen 0,01 und 1.190,00. Es wurde nichts geändert. -> OK"},
      {999999999999.0, "1.190,00",
       zwischen +
           "999.999.999.999,00 liegt nicht zwischen 0,01 und 1.190,00. Es wurde nichts geändert. "
           "-> OK"},
      {595, "1.1x0,00",
       "Box [Fehler] Der Betrag der Rechnung 0001234/09 in der Liste ist kein gültiger Betrag. "
       "Die Rechnung wird nicht storniert; es wurde nichts geändert. -> OK"},
      {595, "1.190,00",
       "Box [Fehler] Der Anteil 150,00 liegt nicht zwischen 0,00 und 100,00. Es wurde nichts "
       "geändert. -> OK",
       35, 150},
      {595, "1.190,00",
       "Box [Fehler] Der Anteil -5,00 liegt nicht zwischen 0,00 und 100,00. Es wurde nichts "
       "geändert. -> OK",
       41, -5},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(TeilBuero());
    const Zeilen vorher = TeilstornoTabellen(office);
    kt::TeilstornoMaske m(office.Db(), c.storniert);
    kt::StornoZeile zeile;
    zeile.brutto = c.brutto;
    m.Setzen(100, zeile.Text());
    WriteDouble(&m.mask, 0, c.anteilFeld, c.anteil);
    EXPECT_EQ(0, m.Stornieren()) << c.storniert;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{c.box}) << c.storniert;
    EXPECT_EQ(vorher, TeilstornoTabellen(office)) << c.storniert;
  }
  // The whole invoice is a valid amount to cancel: nothing remains.
  BookkeepingOffice office(TeilBuero());
  kt::TeilstornoMaske m(office.Db(), 1190);
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_EQ(Journal::Instance().Lines(), Zeilen{});
  EXPECT_EQ("S", office.Record("MAND3", "D_ZAEHLER", "7")["D_BUCHSTO"]);
}

// A revenue entry whose net amount is no amount is refused with a box that names it; nothing is
// written.
TEST(KaViKorTeilStorno, ADamagedRevenueEntryIsRefused) {
  for (double netto : {std::numeric_limits<double>::quiet_NaN(), 1e300}) {
    BookkeepingOffice office(TeilBuero());
    kt::ErloesNettoSetzen(office, netto);
    const Zeilen vorher = TeilstornoTabellen(office);
    kt::TeilstornoMaske m(office.Db(), 595);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Stornieren()) << netto;
    EXPECT_EQ(Journal::Instance().Lines(),
              Zeilen{"Box [Systemmeldung] Der Datensatz HONO (Erlös E der Rechnung 0001234/09, "
                     "Beteiligter 12) enthält einen Betrag, der keiner ist, und ist beschädigt. "
                     "Die Rechnung wird nicht storniert; bitte wenden Sie sich an Ihren "
                     "Systembetreuer. -> OK"})
        << netto;
    EXPECT_EQ(vorher, TeilstornoTabellen(office)) << netto;
  }
}

TEST(KaViKorTeilStorno, AJournalPrefixThatIsNoPlainNameIsRefused) {
  BookkeepingOffice office(TeilBuero());
  const Zeilen vorher = TeilstornoTabellen(office);
  kt::TeilstornoMaske m(office.Db(), 595);
  EXPECT_EQ(0, m.Stornieren(kt::TeilstornoArgumente("S", kt::kTeilstornoTripel, "..\\GB")));
  EXPECT_EQ(Journal::Instance().Lines(),
            Zeilen{"Box [Systemmeldung] Der Ordnername \"..\\GB\" des Grundbuchs darf nur "
                   "Buchstaben und Ziffern enthalten. -> OK"});
  EXPECT_EQ(vorher, TeilstornoTabellen(office));
}

// Every insert, update and delete of a call with an offset amount and released assignments
// fails once: the failure is reported and every table is exactly as before.
TEST(KaViKorTeilStorno, AFailureAtEveryWriteLeavesEveryTableAsItWas) {
  const Zeilen vorher = [] {
    BookkeepingOffice office(TeilBuero());
    return TeilstornoTabellen(office);
  }();
  const int schreibstellen = kt::JedeSchreibstelle(
      TeilBuero(), {"MAND3", "MAHN", "HONO", "GRUNDB", "RMAND3", "RECHZUR", "STAMM"},
      [](BookkeepingOffice& office) {
        kt::TeilstornoMaske m(office.Db(), 595, "200,00");
        m.Setzen(44, "0");
        EXPECT_EQ(0, m.Stornieren());
      },
      [&](BookkeepingOffice& office, const std::string& fall) {
        EXPECT_EQ(1u, Journal::Instance().MessageNumbers().size()) << fall;
        EXPECT_EQ(vorher, TeilstornoTabellen(office)) << fall;
      });
  // MAND3: the header, the posting and the assigned posting updated, reversal and posting anew
  // inserted; MAHN and the counting HONO entry updated, the cancellation entry inserted; the
  // journal header and six lines; the reserve deleted and inserted; the assignment deleted; the
  // file record.
  EXPECT_EQ(19, schreibstellen);
}

}  // namespace
