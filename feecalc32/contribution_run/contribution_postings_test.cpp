// TorbelBuchen: the postings of one member of the contribution run, every table read back after
// the call.
#include "feecalc32/contribution_run/contribution_postings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "isamdb/engine.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::BookkeepingOffice;
using kvi::testing::SatzWerte;
using kvi::testing::Tag;

namespace {

// The posting argument list of the run: journal prefix TB, the nine triples, the fields of the
// posting date (51), the two account texts (52, 53) and the follow-up date (54).
constexpr const char* kBeitragsListe =
    "SOLL,,TB,REFRAE,RERA,0,REFRAE,RAE,0,RECHNGNR,RECHNGNRSA,0,BUCHSY,BUCHSYS,0,MAND4,MAND4SA,1,"
    "MAND3,MAND3SA,1,MAHN,MAHNSA,1,HONO,HONO_E,0,GRUNDB,GRUNDBSA,0,51,52,53,54";

// Departments and lawyer (ZIV with MEI has a cost centre, ARB with MEI has none, the lawyer has
// one), the booking symbol BGA, the receivables account.
constexpr const char* kStamm =
    "table REFRAE record RERA\n"
    "D_RERAFU=\"!R!ZIV MEI\" D_RERAKST=KST01\n"
    "D_RERAFU=\"!R!ARB MEI\"\n"
    "table REFRAE record RAE\n"
    "D_RAEKZ=MEI D_RAEKST=KST09\n"
    "table BUCHSY\n"
    "D_BSGUELT=A D_BSYMB=BGA D_BSTEXT=\"Umbuchung BGA\" D_BSFORDSTAT=2\n"
    "D_BSGUELT=E D_BSYMB=BGA D_BSFORDSTAT=9\n"
    "table MAND4\n"
    "D_NUMMER=14000 D_KTOBEZ=Forderungen D_KTOBESON=SOLLSTELLUNG\n";

constexpr const char* kZaehler42 = "table RECHNGNR\nD_RNSATZ=0 D_RNART=|||||||| D_STRECH=42\n";

// The run's mask with the fields the posting list names, on an office of `fixture`.
struct TorbelBuchung {
  BookkeepingOffice office;
  CKVI_Window mask;
  explicit TorbelBuchung(const std::string& fixture, const char* datum = "15.03.2026")
      : office(std::string(kStamm) + fixture), mask(office.Db()) {
    mask.AddField(51, FieldKind::Date);
    mask.AddField(52, FieldKind::Text, 5);
    mask.AddField(53, FieldKind::Text, 5);
    mask.AddField(54, FieldKind::Date);
    WriteDate(&mask, 0, 51, Tag(datum));
    WriteText(&mask, 0, 52, "4000");
    WriteText(&mask, 0, 53, "1599");
    WriteDate(&mask, 0, 54, Tag("15.04.2026"));
    Journal::Instance().Clear();
  }
  ~TorbelBuchung() { Journal::Instance().Clear(); }
  int Buchen(double endsumme = 150, double bga = 8, const char* referat = "ZIV ") {
    return TorbelBuchen(&mask, kBeitragsListe, "000123/26", endsumme, bga, 7, 4711, "M0007",
                        "MUSTERMANN", referat, "MEI");
  }
  // The postings of the file's account without its header.
  std::vector<SatzWerte> Buchungen() {
    std::vector<SatzWerte> saetze = office.Records("MAND3");
    if (!saetze.empty() && saetze.front()["D_ZAEHLER"] == "0") saetze.erase(saetze.begin());
    return saetze;
  }
  // The last line number of the account in its header.
  int Kopfzaehler() {
    for (const std::string& satz : office.RecordBytes("MAND3", 1))
      if (satz.substr(4, 4) == std::string(4, '\0'))
        return static_cast<unsigned char>(satz[8]) | static_cast<unsigned char>(satz[9]) << 8;
    return -1;
  }
  std::vector<SatzWerte> Grundbuch(const char* monat) {
    return office.Records("GRUNDB", std::string("\\FIBU\\TB") + monat);
  }
};

// The fields of `ist` that `soll` names hold its values.
void BuchungPruefen(const SatzWerte& ist, const SatzWerte& soll, const std::string& wo) {
  for (const auto& [feld, wert] : soll) {
    auto it = ist.find(feld);
    ASSERT_NE(it, ist.end()) << wo << ": " << feld;
    EXPECT_EQ(it->second, wert) << wo << ": " << feld;
  }
}

// A member of 150,00 with a BGA share of 8,00 in March 2026: invoice number 42 of the counter,
// a new account (lines 1 and 2), a new journal of the month; every field of every record.
TEST(TorbelBuchen, BooksAMemberIntoEveryTable) {
  TorbelBuchung b(kZaehler42);
  EXPECT_EQ(0, b.Buchen());
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  EXPECT_EQ(b.office.Dump("RECHNGNR"), "D_RNSATZ=0 D_RNART=|||||||| D_STRECH=43\n");

  EXPECT_EQ(b.Kopfzaehler(), 2);
  const std::vector<SatzWerte> buchungen = b.Buchungen();
  ASSERT_EQ(buchungen.size(), 2u);
  const SatzWerte gemeinsam = {
      {"D_KTONR", "4711"},    {"D_BELDAT", "15.03.2026"}, {"D_BUCHSTAT", "1"},
      {"D_BUCHSTO", "N"},     {"D_BETKONTO", "7"},        {"D_BSTFRA3", "0,00"},
      {"D_BSTFRA4", "0,00"},  {"D_USTSATZ", "0"},         {"D_BUCDAT", "15.03.2026"},
      {"D_FORDKESA", "B"},    {"D_ZINSSYMB", ""},         {"D_ZUORDNUNG", "0"},
      {"D_HONGEBMA", "0,00"}, {"D_HONGEBMA2", "0,00"},    {"D_HONGEBMA3", "0,00"},
      {"D_HONGEBMA4", "0,00"}};
  for (const SatzWerte& buchung : buchungen) BuchungPruefen(buchung, gemeinsam, "MAND3");
  BuchungPruefen(buchungen[0],
                 {{"D_ZAEHLER", "1"},
                  {"D_BUCHSYMB", "RMA"},
                  {"D_GEGKONTO", "14000"},
                  {"D_BSTFRA", "0,00"},
                  {"D_BSTFRA2", "142,00"},
                  {"D_FORDSTAT", "0"},
                  {"D_FORDKONR", "00"},
                  {"D_TEXT", "RG-NR: 0000042/26"},
                  {"D_BRECHNR", "0000042/26"}},
                 "receivable posting");
  BuchungPruefen(buchungen[1],
                 {{"D_ZAEHLER", "2"},
                  {"D_BUCHSYMB", "BGA"},
                  {"D_GEGKONTO", "1599"},
                  {"D_BSTFRA", "-8,00"},
                  {"D_BSTFRA2", "0,00"},
                  {"D_FORDSTAT", "2"},
                  {"D_FORDKONR", "01"},
                  {"D_TEXT", "Umbuchung auf BGA"},
                  {"D_BRECHNR", ""}},
                 "BGA posting");

  EXPECT_EQ(b.office.Dump("MAHN"),
            "D_MANR=1 D_MAADR=MA D_MASTUF=1 D_VORDAT=15.04.2026 D_AZMAHN=000123/26 "
            "D_REBTR=142,00 D_REDAT=15.03.2026 D_REDAT2=- D_REDAT3=- D_GESBTR=150,00 "
            "D_KURNAM=MUSTERMANN D_BETNR=7 D_REJAHR=26 D_RECHNR=0000042/26 D_ZAHBTR=0,00 "
            "D_GERIKO=8,00 D_OFFBTR=150,00 D_ZUKENN=1 D_KAVIKE=A D_MAUSTSA=0 "
            "D_SOFFBTR=\"         150,00\" D_RECHNR2000=0000042/2026\n");
  EXPECT_EQ(b.office.Dump("HONO"),
            "D_EART=E D_ERECHNR=0000042/26 D_ESTO=0 D_EBETEI=7 D_ESTNR=4711 D_EBETR=150,00 "
            "D_ENETTO=0,00 D_ENETTO2=0,00 D_EBETRAG4=0,00 D_EDATUM=15.03.2026 D_EANWA=MEI "
            "D_EREF=ZIV D_ENR2000=E0000042/2026 D_EGUTRECHNR=\"\" D_EADRESSE=\"\" "
            "D_EOHNEUST=0,00 D_ERNRL=0 D_VCOPYK=0,00\n");

  const std::vector<SatzWerte> grundbuch = b.Grundbuch("0326");
  ASSERT_EQ(grundbuch.size(), 3u);
  BuchungPruefen(grundbuch[0],
                 {{"D_GRREF", "2"}, {"D_GRGEBUCHT", "FALSE"}, {"D_GRABSCHLU", "FALSE"}}, "header");
  const SatzWerte zeile = {{"D_GRSATZ", "0"},        {"D_GRHABEN", "0,00"},
                           {"D_GRUSTSA", "0"},       {"D_GRDATUM", "15.03.2026"},
                           {"D_GRAZ", "000123/26"},  {"D_GRREFERAT", "ZIV"},
                           {"D_GRRAE", "MEI"},       {"D_GRGEBUCHT", "FALSE"},
                           {"D_GRHIDDEN", "FALSE"},  {"D_GRBUDATUM", "15.03.2026"},
                           {"D_GRABSCHLU", "M0007"}, {"D_GRANTEIL1", "0"},
                           {"D_GRRAE2", ""},         {"D_GRANTEIL2", "0"},
                           {"D_GRANTEIL4", "0"},     {"D_GRKOST", "KST01"}};
  BuchungPruefen(grundbuch[1], zeile, "receivable line");
  BuchungPruefen(grundbuch[2], zeile, "BGA line");
  BuchungPruefen(grundbuch[1],
                 {{"D_GRREF", "1"},
                  {"D_GRNUMMER", "1"},
                  {"D_GRSOLL", "142,00"},
                  {"D_GRKONTO", ""},
                  {"D_GRGKONTO", "14000"},
                  {"D_GRBELEG", "0000042/26"},
                  {"D_GRTEXT", "RG-NR: 0000042/26"},
                  {"D_GRMANZAE", "1"}},
                 "receivable line");
  BuchungPruefen(grundbuch[2],
                 {{"D_GRREF", "2"},
                  {"D_GRNUMMER", "2"},
                  {"D_GRSOLL", "8,00"},
                  {"D_GRKONTO", "1599"},
                  {"D_GRGKONTO", "4000"},
                  {"D_GRBELEG", ""},
                  {"D_GRTEXT", "Umbuchung auf BGA  BGA1N301"},
                  {"D_GRMANZAE", "2"}},
                 "BGA line");
}

// The invoice number: the first number of all, a number handed out once before the counter, the
// counter, and a counter beyond seven digits, which forms no number and writes nothing.
TEST(TorbelBuchen, InvoiceNumbers) {
  struct Case {
    const char* name;
    std::string rechnungen;
    int ergebnis;
    const char* nummer;  // D_RECHNR of the receivable; "" when none is written
    std::string danach;  // RECHNGNR afterwards
  };
  const std::vector<Case> cases = {
      {"first number of all", "", 0, "0000001/26", "D_RNSATZ=0 D_RNART=|||||||| D_STRECH=2\n"},
      {"the number handed out once",
       "table RECHNGNR\nD_RNSATZ=0 D_RNART=~~~~~~~~ D_STRECH=17\n"
       "D_RNSATZ=0 D_RNART=|||||||| D_STRECH=42\n",
       0, "0000017/26", "D_RNSATZ=0 D_RNART=|||||||| D_STRECH=42\n"},
      {"the counter", kZaehler42, 0, "0000042/26", "D_RNSATZ=0 D_RNART=|||||||| D_STRECH=43\n"},
      {"seven digits at most", "table RECHNGNR\nD_RNSATZ=0 D_RNART=|||||||| D_STRECH=10000000\n",
       -1, "", "D_RNSATZ=0 D_RNART=|||||||| D_STRECH=10000000\n"},
  };
  for (const Case& c : cases) {
    TorbelBuchung b(c.rechnungen);
    EXPECT_EQ(c.ergebnis, b.Buchen()) << c.name;
    EXPECT_EQ(b.office.Dump("RECHNGNR"), c.danach) << c.name;
    const std::vector<SatzWerte> forderungen = b.office.Records("MAHN");
    if (*c.nummer) {
      ASSERT_EQ(forderungen.size(), 1u) << c.name;
      EXPECT_EQ(forderungen[0].at("D_RECHNR"), c.nummer) << c.name;
    } else {
      EXPECT_TRUE(forderungen.empty()) << c.name;
      EXPECT_TRUE(b.Buchungen().empty()) << c.name;
      EXPECT_EQ(Journal::Instance().Lines(),
                std::vector<std::string>{"Box [Systemmeldung] Die Nummer 10000000 hat mehr als "
                                         "sieben Stellen. Es wird keine Rechnungsnummer gebildet. "
                                         "-> OK"})
          << c.name;
    }
  }
}

// The account's line numbers follow its header: a new account starts at 1 with a header of 2,
// an account whose header holds 5 takes 6 and 7; the journal lines carry them.
TEST(TorbelBuchen, LineNumbersOfTheAccount) {
  struct Case {
    std::string konto;
    int kopf;
    const char* erste;
    const char* zweite;
  };
  const std::vector<Case> cases = {
      {"", 2, "1", "2"},
      {"table MAND3 record MAND3INC\nD_KTONR=4711 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=5\n", 7, "6",
       "7"},
  };
  for (const Case& c : cases) {
    TorbelBuchung b(std::string(kZaehler42) + c.konto);
    EXPECT_EQ(0, b.Buchen());
    EXPECT_EQ(b.Kopfzaehler(), c.kopf);
    const std::vector<SatzWerte> buchungen = b.Buchungen();
    ASSERT_EQ(buchungen.size(), 2u);
    EXPECT_EQ(buchungen[0].at("D_ZAEHLER"), c.erste);
    EXPECT_EQ(buchungen[1].at("D_ZAEHLER"), c.zweite);
    const std::vector<SatzWerte> grundbuch = b.Grundbuch("0326");
    ASSERT_EQ(grundbuch.size(), 3u);
    EXPECT_EQ(grundbuch[1].at("D_GRMANZAE"), c.erste);
    EXPECT_EQ(grundbuch[2].at("D_GRMANZAE"), c.zweite);
  }
}

// The cost centre of the department and lawyer, the lawyer's own when the department's is
// blank, and a department the table does not know.
TEST(TorbelBuchen, CostCentre) {
  struct Case {
    const char* referat;
    int ergebnis;
    const char* kostenstelle;
  };
  const std::vector<Case> cases = {{"ZIV ", 0, "KST01"}, {"ARB ", 0, "KST09"}, {"STR ", -1, ""}};
  for (const Case& c : cases) {
    TorbelBuchung b(kZaehler42);
    EXPECT_EQ(c.ergebnis, b.Buchen(150, 8, c.referat)) << c.referat;
    const std::vector<SatzWerte> grundbuch = b.Grundbuch("0326");
    if (c.ergebnis == 0) {
      ASSERT_EQ(grundbuch.size(), 3u) << c.referat;
      EXPECT_EQ(grundbuch[1].at("D_GRKOST"), c.kostenstelle) << c.referat;
      EXPECT_EQ(grundbuch[2].at("D_GRKOST"), c.kostenstelle) << c.referat;
    } else {
      EXPECT_TRUE(grundbuch.empty());
      EXPECT_EQ(Journal::Instance().Lines(),
                std::vector<std::string>{"Meldung 14237: Datensatz nicht gefunden: REFRAE"});
    }
  }
}

// The month of the journal lines: an open month takes the next two numbers; a closed month
// passes them on to the following month, a closed December to January of the next year.
TEST(TorbelBuchen, JournalOfTheMonth) {
  struct Case {
    const char* name;
    const char* datum;
    std::string journal;
    const char* monat;  // the month folder that gets the lines
    const char* kopf;   // its header afterwards: D_GRREF
    const char* erste;  // the lines' journal numbers
    const char* zweite;
  };
  const std::vector<Case> cases = {
      {"open month", "15.03.2026",
       "table GRUNDB path \\FIBU\\TB0326\\\nD_GRSATZ=0 D_GRREF=10 D_GRGEBUCHT=TRUE "
       "D_GRABSCHLU=FALSE\n",
       "0326", "12", "11", "12"},
      {"closed month", "15.03.2026",
       "table GRUNDB path \\FIBU\\TB0326\\\nD_GRSATZ=0 D_GRREF=10 D_GRGEBUCHT=TRUE "
       "D_GRABSCHLU=TRUE\n",
       "0426", "2", "1", "2"},
      {"closed December", "15.12.2025",
       "table GRUNDB path \\FIBU\\TB1225\\\nD_GRSATZ=0 D_GRREF=10 D_GRGEBUCHT=TRUE "
       "D_GRABSCHLU=TRUE\n",
       "0126", "2", "1", "2"},
  };
  for (const Case& c : cases) {
    TorbelBuchung b(std::string(kZaehler42) + c.journal, c.datum);
    EXPECT_EQ(0, b.Buchen()) << c.name;
    const std::vector<SatzWerte> grundbuch = b.Grundbuch(c.monat);
    ASSERT_EQ(grundbuch.size(), 3u) << c.name;
    EXPECT_EQ(grundbuch[0].at("D_GRREF"), c.kopf) << c.name;
    EXPECT_EQ(grundbuch[0].at("D_GRGEBUCHT"), "FALSE") << c.name;
    EXPECT_EQ(grundbuch[1].at("D_GRREF"), c.erste) << c.name;
    EXPECT_EQ(grundbuch[1].at("D_GRNUMMER"), c.erste) << c.name;
    EXPECT_EQ(grundbuch[2].at("D_GRREF"), c.zweite) << c.name;
    EXPECT_EQ(grundbuch[1].at("D_GRDATUM"), c.datum) << c.name;
  }
}

// A member without BGA share still gets the BGA posting and the BGA journal line, with 0.
TEST(TorbelBuchen, WithoutBgaShare) {
  TorbelBuchung b(kZaehler42);
  EXPECT_EQ(0, b.Buchen(150, 0));
  const std::vector<SatzWerte> buchungen = b.Buchungen();
  ASSERT_EQ(buchungen.size(), 2u);
  EXPECT_EQ(buchungen[0].at("D_BSTFRA2"), "150,00");
  EXPECT_EQ(buchungen[1].at("D_BUCHSYMB"), "BGA");
  EXPECT_EQ(buchungen[1].at("D_BSTFRA"), "0,00");
  const std::vector<SatzWerte> grundbuch = b.Grundbuch("0326");
  ASSERT_EQ(grundbuch.size(), 3u);
  EXPECT_EQ(grundbuch[2].at("D_GRSOLL"), "0,00");
}

// A failed write is reported with its table and the engine's reason, the fee book's too, and
// ends the call with -1.
TEST(TorbelBuchen, FailedWrites) {
  struct Case {
    int operation;
    const char* tabelle;
    std::string meldung;
  };
  const std::string ursache =
      ", Fehlerstatus 2. Die Datenbank konnte nicht gelesen oder geschrieben werden; die Datei "
      "kann beschädigt sein. Bitte wenden Sie sich an Ihren Systembetreuer.";
  const std::vector<Case> cases = {
      {ISAM_INSERT, "HONO",
       "Meldung 21004: Der Datensatz kann nicht geschrieben werden: HONO" + ursache},
      {ISAM_INSERT, "MAHN",
       "Meldung 21004: Der Datensatz kann nicht geschrieben werden: MAHN" + ursache},
      {ISAM_UPDATE, "RECHNGNR",
       "Meldung 14230: Der Datensatz kann nicht geändert werden: RECHNGNR" + ursache},
      {ISAM_INSERT, "GRUNDB",
       "Meldung 21004: Der Datensatz kann nicht geschrieben werden: GRUNDB" + ursache},
  };
  for (const Case& c : cases) {
    TorbelBuchung b(kZaehler42);
    b.office.Db()->Engine().TestFaults().FailRecord(c.operation, c.tabelle, ISAM_IO_ERROR);
    EXPECT_EQ(-1, b.Buchen()) << c.tabelle;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.meldung}) << c.tabelle;
  }
}

}  // namespace
