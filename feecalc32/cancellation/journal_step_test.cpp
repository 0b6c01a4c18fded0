/*
 * Runs the accounts step, the split of the amount and the journal step against an in-memory style
 * office built from fixture text, and reads the resulting records back as text. The steps are
 * tested apart: the journal tests do not call KontenSchritt but start from MitKonten, an invoice
 * whose accounts and split are already set. Tables of cases cover the choice of accounts and the
 * signs of the amounts. The journal tests depend on the `Lauf` passed in, since it decides where
 * the next booking goes.
 */
#include "feecalc32/cancellation/journal_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/cancellation_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::storno;
namespace kt = kvi::testing;
using kt::BookkeepingOffice;

namespace {

// KontenSchritt reports a failed read under the table name given here, which is why the tests
// below expect MAND4 in the outcome.
const Tripel kKonten{"MAND4", "MAND4SA", 1, 18};
const Tripel kGrundbuch{"GRUNDB", "GRUNDBSA", 0, 21};

TEST(KontenSchritt, FindsTheAccountsByTheirFeatures) {
  struct Case {
    const char* name;
    char art;
    bool eu;
    const char* egnKonto;
    char modus;
    bool vorschussAlsHonorar;
    char vorschussParameter;
    unsigned short tag;
    const char* erloes;
    const char* ust;
    const char* ust3;
  };
  // The fee cases differ from the first in one or two settings each, so a wrong account points to
  // one branch. In the case with parameter '1' both features change together: revenue moves to
  // 80600 and VAT to the account not yet payable, 17700, although the posting mode is '2'.
  const Case cases[] = {
      {"a domestic invoice, VAT payable", 'E', false, "", '2', false, '0', kt::kStornoTag, "80000",
       "17760", "17730"},
      {"a recipient in another EU country", 'E', true, "", '2', false, '0', kt::kStornoTag, "80100",
       "17761", "17730"},
      {"VAT not yet payable", 'E', false, "", '3', false, '0', kt::kStornoTag, "80000", "17700",
       "17730"},
      {"outside the EU: the revenue account of the cost parameters", 'E', false, "81900", '2',
       false, '0', kt::kStornoTag, "81900", "17760", "17730"},
      {"an advance", 'V', false, "", '2', false, '0', kt::kStornoTag, "80500", "17760", "17730"},
      {"an advance on the fee revenue", 'V', false, "", '2', true, '0', kt::kStornoTag, "80000",
       "17760", "17730"},
      {"advances posted as fee revenue, VAT payable", 'V', false, "", '2', true, '1',
       kt::kStornoTag, "80600", "17700", "17730"},
      {"cancelled on 01.01.2007: no 3 % account", 'E', false, "", '2', false, '0', 39081, "80000",
       "17760", ""},
      {"cancelled on 02.01.2007", 'E', false, "", '2', false, '0', 39082, "80000", "17760",
       "17730"},
      {"posting mode 1: the receivables account only", 'E', false, "", '1', false, '0',
       kt::kStornoTag, "", "", ""},
  };
  // One office serves all the cases because KontenSchritt only reads the chart.
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  for (const Case& c : cases) {
    Auftrag a = kt::StornoAuftrag(&mask);
    a.modus = c.modus;
    a.vorschussAlsHonorar = c.vorschussAlsHonorar;
    a.vorschussParameter = c.vorschussParameter;
    a.stornoTag = c.tag;
    // A new invoice for each case: the step leaves accounts it does not read untouched, so an
    // expected empty account would otherwise show the value of the case before.
    Rechnung r = kt::ErsteRechnung();
    r.art = c.art;
    r.eu = c.eu;
    r.egnKonto = c.egnKonto;
    const Ausgang e = KontenSchritt(a, kKonten, r);
    ASSERT_TRUE(e.Gut()) << c.name << ": " << e.tabelle << " " << e.status;
    EXPECT_EQ("14000", r.forderungsKonto) << c.name;
    EXPECT_EQ(c.erloes, r.erloesKonto) << c.name;
    EXPECT_EQ(c.ust, r.ustKonto) << c.name;
    EXPECT_EQ(c.ust3, r.ust3Konto) << c.name;
  }
}

TEST(KontenSchritt, AFeatureMissingInTheChart) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  Rechnung r = kt::ErsteRechnung();
  // The receivables feature carries no rate and is still found; the search for the revenue account
  // at 7 % is the first to fail, and its error names the plain table without the feature.
  r.ustSatz = 7;  // the chart has no accounts at 7 %
  const Ausgang e = KontenSchritt(kt::StornoAuftrag(&mask), kKonten, r);
  EXPECT_EQ(Schritt::Lesen, e.schritt);
  EXPECT_EQ("MAND4", e.tabelle);
}

// The account of the part booked apart: read for cancellations after 01.01.2007, and before it
// for an invoice with such a part, whose journal line needs it as counter-account; where it is
// needed and missing from the chart, the step is refused naming it.
TEST(KontenSchritt, TheThreePerCentAccount) {
  // Day numbers around the limit: 39064 lies 17 days before 39081. The comparison in the step is
  // strict, so 39081 itself still counts as before and 39082 is the first day on which the account
  // is read without a part booked apart.
  constexpr unsigned short k15Dez2006 = 39064, k01Jan2007 = 39081, k02Jan2007 = 39082;
  struct Case {
    const char* name;
    unsigned short tag;
    double ohneUst;
    bool imKontenplan;
    const char* ust3;  // the account read; nullptr: refused
  };
  const Case cases[] = {
      {"01.01.2007 without a part booked apart: not read", k01Jan2007, 0, true, ""},
      {"15.12.2006 with a part booked apart", k15Dez2006, 6, true, "17730"},
      {"01.01.2007 with a part booked apart", k01Jan2007, 6, true, "17730"},
      {"15.12.2006 with a part booked apart, the account missing", k15Dez2006, 6, false, nullptr},
      {"15.12.2006 without a part booked apart, the account missing", k15Dez2006, 0, false, ""},
      {"02.01.2007 without a part booked apart, the account missing", k02Jan2007, 0, false,
       nullptr},
  };
  // The chart's line for the 3 % account, written exactly as in the fixture so that it can be cut
  // out for the cases without the account.
  const std::string dreiProzent = "D_NUMMER=17730 D_KTOBESON=\"UMSATZSTEUER  3,0 %\"\n";
  for (const Case& c : cases) {
    std::string fixture = kt::StornoBuero();
    // Guards the erase below: if the fixture's wording changed, the search would give npos and
    // erase would throw instead of producing a chart without the account.
    ASSERT_NE(std::string::npos, fixture.find(dreiProzent));
    if (!c.imKontenplan) fixture.erase(fixture.find(dreiProzent), dreiProzent.size());
    BookkeepingOffice office(fixture);
    CKVI_Window mask(office.Db());
    Auftrag a = kt::StornoAuftrag(&mask);
    a.stornoTag = c.tag;
    Rechnung r = kt::ErsteRechnung();
    r.ohneUst = c.ohneUst;
    const Ausgang e = KontenSchritt(a, kKonten, r);
    // An empty string and nullptr mean different things here: the first is a step that succeeds
    // without reading the account, the second a step that is refused.
    if (c.ust3) {
      ASSERT_TRUE(e.Gut()) << c.name << ": " << e.tabelle;
      EXPECT_EQ(c.ust3, r.ust3Konto) << c.name;
      continue;
    }
    EXPECT_EQ(Schritt::Lesen, e.schritt) << c.name;
    // Emptied first, so that the comparison sees only the message of this case.
    Journal::Instance().Clear();
    buchhaltung::Melden(&mask, e, kDone);
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Meldung 14237: Datensatz nicht gefunden: MAND4 (Konto "
                                       "\"UMSATZSTEUER  3,0 %\")"})
        << c.name;
  }
}

TEST(BetragAufteilen, SplitsTheInvoiceAmount) {
  struct Case {
    const char* name;
    double brutto, netto, auslagen, ohneUst;
    bool sonderkonto;
    double nettoHonorar, ust, auslagenUst;
  };
  // The expected values add up to the gross amount once disbursements and the part booked apart
  // are included: 1000 + 190 + 100.05 + 19.01 is 1309.06, and 1000 + 190 + 10 is 1200. In the case
  // on the special counter-account the net amount of 999 is there to be ignored; 1190 / 1.19 gives
  // the 1000 expected.
  const Case cases[] = {
      {"1190.00 at 19 % with a revenue net amount of 1000.00", 1190, 1000, 0, 0, false, 1000, 190,
       0},
      {"a revenue net amount of 0: the net of the gross amount", 1190, 0, 0, 0, false, 1000, 190,
       0},
      {"disbursements of 100.05 and their VAT of 19.01", 1309.06, 1000, 100.05, 0, false, 1000, 190,
       19.01},
      {"a revenue net amount of 0 with disbursements stays 0", 219.06, 0, 100.05, 0, false, 0, 100,
       19.01},
      {"the part booked apart leaves the VAT", 1200, 1000, 0, 10, false, 1000, 190, 0},
      {"on the special counter-account: the net of the gross amount", 1190, 999, 0, 0, true, 1000,
       190, 0},
      // An invoice of amounts below 0 (a credit note posted as an invoice) splits as its mirror:
      // its disbursements and their VAT leave the VAT line as the positive ones do, so that the
      // journal's lines add up to the amount (the VAT kept them once: -309,06, and the lines came
      // to -1.409,11 for -1.309,06).
      {"disbursements below 0", -1309.06, -1000, -100.05, 0, false, -1000, -190, -19.01},
      {"a revenue net amount of 0 with disbursements below 0 stays 0", -219.06, 0, -100.05, 0,
       false, 0, -100, -19.01},
  };
  BookkeepingOffice office;
  CKVI_Window mask(office.Db());
  for (const Case& c : cases) {
    Auftrag a = kt::StornoAuftrag(&mask);
    a.sonderGegenkonto = "81000";
    Rechnung r = kt::ErsteRechnung();
    r.betrag = c.brutto;
    r.netto = c.netto;
    r.auslagen = c.auslagen;
    r.ohneUst = c.ohneUst;
    // Matching the special counter-account set above is what switches the split to the net of the
    // gross amount; 82000 differs from it and so keeps the revenue entry's net amount.
    r.gegenkonto = c.sonderkonto ? "81000" : "82000";
    BetragAufteilen(a, r);
    // Compared exactly, not within a tolerance, so a result that is not rounded to the cent would
    // fail here.
    EXPECT_EQ(c.nettoHonorar, r.nettoHonorar) << c.name;
    EXPECT_EQ(c.ust, r.ust) << c.name;
    EXPECT_EQ(c.auslagenUst, r.auslagenUst) << c.name;
  }
}

// The second invoice of the fixture as the earlier steps leave it.
Rechnung MitKonten() {
  Rechnung r = kt::ErsteRechnung();
  r.nummer = "0001235/09";
  // Equals the split set below: 400 fee, 76 VAT, 100.05 disbursements and 19.01 VAT on them. The
  // offset of 50 is part of the 400 and adds nothing. A test that changes one amount does not get
  // a new split, because GrundbuchSchritt does not compute it.
  r.betrag = 595.06;
  r.auslagen = 100.05;
  r.verrechnung = 50;
  r.verrechnungsKonto = "12345";
  r.kennung = "RE002";
  r.text = "Rechnung 1235/09";
  r.stornoZaehler = 43;
  r.gegenkonto = "81000";
  r.forderungsKonto = "14000";
  r.erloesKonto = "80000";
  r.ustKonto = "17760";
  r.ust3Konto = "17730";
  r.auslagenKonto = "44000";
  r.nettoHonorar = 400;
  r.ust = 76;
  r.auslagenUst = 19.01;
  return r;
}

// The fields that tell the lines of a booking apart. At namespace scope the array behind the list
// lives as long as the program, so keeping an initializer_list is valid here.
const std::initializer_list<const char*> kJournalBuchung = {
    "D_GRREF", "D_GRNUMMER", "D_GRSOLL", "D_GRHABEN", "D_GRUSTSA", "D_GRKONTO", "D_GRGKONTO"};

// The header, then the lines of journal number 21 (fee less the offset, offset, VAT, and the
// part booked apart when there is one) and of 22 (disbursements and their VAT).
TEST(GrundbuchSchritt, WritesTheLinesOfTheBooking) {
  // Builds an expected line. The number appears twice because the step writes it to two fields,
  // and the rate is in hundredths, so 19 % reads 1900 and a VAT line reads 0.
  auto zeile = [](int nummer, const char* soll, int satz, const char* gegenkonto) {
    return "D_GRREF=" + std::to_string(nummer) + " D_GRNUMMER=" + std::to_string(nummer) +
           " D_GRSOLL=" + soll + " D_GRHABEN=0,00 D_GRUSTSA=" + std::to_string(satz) +
           " D_GRKONTO=14000 D_GRGKONTO=" + gegenkonto;
  };
  // The header's D_GRREF shows the last number given out. The booking takes 21 for the fee and 22
  // for the disbursements, so it ends at 22, while the header's own D_GRNUMMER stays 0.
  const std::string kopf =
      "D_GRREF=22 D_GRNUMMER=0 D_GRSOLL=0,00 D_GRHABEN=0,00 D_GRUSTSA=0 D_GRKONTO= D_GRGKONTO=";
  struct Case {
    const char* name;
    double ohneUst;
    std::vector<std::string> zeilen;
  };
  // In the second case the VAT line keeps its 76,00, since the split is set by hand; the 6,00 only
  // adds a line under number 21, between the VAT and the disbursements.
  const Case cases[] = {
      {"without a part booked apart",
       0,
       {kopf, zeile(21, "350,00", 1900, "80000"), zeile(21, "50,00", 1900, "12345"),
        zeile(21, "76,00", 0, "17760"), zeile(22, "100,05", 1900, "44000"),
        zeile(22, "19,01", 0, "17760")}},
      {"the part booked apart on the 3 % account",
       6,
       {kopf, zeile(21, "350,00", 1900, "80000"), zeile(21, "50,00", 1900, "12345"),
        zeile(21, "76,00", 0, "17760"), zeile(21, "6,00", 0, "17730"),
        zeile(22, "100,05", 1900, "44000"), zeile(22, "19,01", 0, "17760")}},
  };
  for (const Case& c : cases) {
    // A new office for each case, so that the numbers start at 21 again.
    BookkeepingOffice office(kt::StornoBuero());
    CKVI_Window mask(office.Db());
    Rechnung r = MitKonten();
    r.ohneUst = c.ohneUst;
    Lauf lauf;
    ASSERT_TRUE(GrundbuchSchritt(kt::StornoAuftrag(&mask), kGrundbuch, r, lauf).Gut()) << c.name;
    EXPECT_EQ(kt::Auszuege(office, "GRUNDB", kJournalBuchung, kt::kJuli), c.zeilen) << c.name;
  }
}

TEST(GrundbuchSchritt, EveryLineCarriesTheInvoiceAndTheShares) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  Auftrag a = kt::StornoAuftrag(&mask);
  a.referat = "REF1";
  a.kostenstelle = "KST1";
  // Without this switch the codes of the second to fourth share would not be written; the first
  // code depends on the posting mode instead.
  a.anteilKuerzel = true;
  const char* kuerzel[4] = {"AB1", "CD2", "EF3", "GH4"};
  // Shares with decimals show the conversion to hundredths: 33.33 becomes 3333 and 16.67 becomes
  // 1667. The last share of 0 is still written, together with its code.
  const double prozent[4] = {50, 33.33, 16.67, 0};
  for (int i = 0; i < 4; ++i) {
    a.kuerzel[i] = kuerzel[i];
    a.prozent[i] = prozent[i];
  }
  Lauf lauf;
  ASSERT_TRUE(GrundbuchSchritt(a, kGrundbuch, MitKonten(), lauf).Gut());
  const std::vector<kt::SatzWerte> saetze = office.Records("GRUNDB", kt::kJuli);
  // The header and five lines: fee, offset, VAT, disbursements and their VAT.
  ASSERT_EQ(6u, saetze.size());
  const std::string erwartet =
      "D_GRDATUM=14.07.2009 D_GRBUDATUM=14.07.2009 D_GRBELEG=0001235/09 "
      "D_GRTEXT=Rechnung 1235/09 D_GRAZ=4711/09 D_GRMANZAE=43 D_GRGEBUCHT=FALSE "
      "D_GRHIDDEN=FALSE D_GRABSCHLU=RE002 D_GRKOST=KST1 D_GRREFERAT=REF1 D_GRRAE=AB1 "
      "D_GRANTEIL1=5000 D_GRRAE2=CD2 D_GRANTEIL2=3333 D_GRRAE3=EF3 D_GRANTEIL3=1667 D_GRRAE4=GH4 "
      "D_GRANTEIL4=0";
  // Starts at 1 to pass over the header, which carries none of the invoice's fields.
  for (std::size_t i = 1; i < saetze.size(); ++i)
    EXPECT_EQ(erwartet, kt::Auszug(saetze[i], {"D_GRDATUM", "D_GRBUDATUM", "D_GRBELEG", "D_GRTEXT",
                                               "D_GRAZ", "D_GRMANZAE", "D_GRGEBUCHT", "D_GRHIDDEN",
                                               "D_GRABSCHLU", "D_GRKOST", "D_GRREFERAT", "D_GRRAE",
                                               "D_GRANTEIL1", "D_GRRAE2", "D_GRANTEIL2", "D_GRRAE3",
                                               "D_GRANTEIL3", "D_GRRAE4", "D_GRANTEIL4"}))
        << "line " << i;
}

// A part booked apart whose 3 % account the accounts step did not read (its triple before the
// revenue entry's) is refused before the journal is touched: no line without counter-account.
TEST(GrundbuchSchritt, APartBookedApartWithoutItsAccountWritesNothing) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  Rechnung r = MitKonten();
  r.ohneUst = 6;
  r.ust3Konto.clear();
  // The whole table is compared, header included, so the test also fails if the refused booking
  // uses up a journal number.
  const std::string vorher = office.Dump("GRUNDB", kt::kJuli);
  Lauf lauf;
  const Ausgang e = GrundbuchSchritt(kt::StornoAuftrag(&mask), kGrundbuch, r, lauf);
  EXPECT_EQ(Schritt::Lesen, e.schritt);
  // The triple passed in names GRUNDB, yet the refusal names MAND4, because that is where the
  // account is missing.
  EXPECT_EQ("MAND4 (Konto \"UMSATZSTEUER  3,0 %\")", e.tabelle);
  EXPECT_EQ(vorher, office.Dump("GRUNDB", kt::kJuli));
}

// Posting mode '1' books the gross amount alone, its negative signed amount added, without
// counter-account, department or lawyer.
TEST(GrundbuchSchritt, PostingMode1WritesTheGrossAmountAlone) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  Auftrag a = kt::StornoAuftrag(&mask);
  a.modus = '1';
  // Set so that the empty D_GRREFERAT expected below proves the mode skips it, not that there was
  // nothing to write.
  a.referat = "REF1";
  Rechnung r = MitKonten();
  r.betrag = 1190;
  // Below 0, so it is taken off with its sign: 1190 - (-10) gives the 1200,00 on the credit side.
  r.modus1Betrag = -10;
  r.auslagen = 0;
  Lauf lauf;
  ASSERT_TRUE(GrundbuchSchritt(a, kGrundbuch, r, lauf).Gut());
  EXPECT_EQ(kt::Auszuege(office, "GRUNDB",
                         {"D_GRNUMMER", "D_GRSOLL", "D_GRHABEN", "D_GRUSTSA", "D_GRKONTO",
                          "D_GRGKONTO", "D_GRREFERAT"},
                         kt::kJuli),
            (std::vector<std::string>{
                "D_GRNUMMER=0 D_GRSOLL=0,00 D_GRHABEN=0,00 D_GRUSTSA=0 D_GRKONTO= D_GRGKONTO= "
                "D_GRREFERAT=",
                "D_GRNUMMER=21 D_GRSOLL=0,00 D_GRHABEN=1200,00 D_GRUSTSA=1900 D_GRKONTO=14000 "
                "D_GRGKONTO= D_GRREFERAT="}));
}

// A closed July passes the bookings of the call on to August, the later invoices too.
TEST(GrundbuchSchritt, AClosedMonthPassesTheCallsBookingsOn) {
  // July's header is marked closed by D_GRABSCHLU=TRUE, and its number 20 must play no part in
  // August, where counting starts at 1.
  BookkeepingOffice office(
      "table GRUNDB path \\FIBU\\GB0709\\\nD_GRSATZ=0 D_GRREF=20 D_GRABSCHLU=TRUE\n");
  CKVI_Window mask(office.Db());
  const Auftrag a = kt::StornoAuftrag(&mask);
  Rechnung r = MitKonten();
  // With no disbursements and no offset a booking comes down to two lines under one number, which
  // keeps the expected list short.
  r.auslagen = 0;
  r.verrechnung = 0;
  // Shared by both calls on purpose: the second booking continues in the August journal the first
  // one reached and takes number 2.
  Lauf lauf;
  ASSERT_TRUE(GrundbuchSchritt(a, kGrundbuch, r, lauf).Gut());
  ASSERT_TRUE(GrundbuchSchritt(a, kGrundbuch, r, lauf).Gut());
  // August's new header, then the fee and VAT lines of each invoice.
  EXPECT_EQ(
      kt::Auszuege(office, "GRUNDB", {"D_GRREF"}, "\\FIBU\\GB0809"),
      (std::vector<std::string>{"D_GRREF=2", "D_GRREF=1", "D_GRREF=1", "D_GRREF=2", "D_GRREF=2"}));
  EXPECT_EQ(1u, office.Records("GRUNDB", kt::kJuli).size());  // the header alone
}

TEST(Parameter, TheRevenueAccountOutsideTheEUAndTheAdvanceSwitch) {
  struct Case {
    const char* fixture;
    const char* konto;
    char vorschuss;
  };
  // The first case has both parameters, the second a KOPARA2 record without the account and no
  // KOREPARA table, the third no tables at all. Missing parameters are no error: the account stays
  // empty and the switch is a blank.
  const Case cases[] = {
      {"table KOPARA2\nD_PARA_KEY=KOPARA2 D_HONEGNKTO=81900\n"
       "table KOREPARA\nD_KORE_PARAKEY=!PARAKORE! D_KORE_VORSCH=1\n",
       "81900", '1'},
      {"table KOPARA2\nD_PARA_KEY=KOPARA2\n", "", ' '},
      {"", "", ' '},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(c.fixture);
    CKVI_Window mask(office.Db());
    // Declared inside the loop, so an account read in one case cannot pass for the result of the
    // next.
    std::string konto;
    HonorarEGNKontoLesen(&mask, konto);
    EXPECT_EQ(c.konto, konto) << c.fixture;
    EXPECT_EQ(c.vorschuss, VorschussParameterLesen(&mask)) << c.fixture;
  }
}

}  // namespace
