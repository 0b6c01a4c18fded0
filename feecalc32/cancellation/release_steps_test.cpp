/*
 * Runs three steps of an invoice cancellation, those for billed items, posting assignments and
 * travel costs, against a small bookkeeping database built from text. A case creates its own
 * office, calls its step once and compares the records left behind as text extracts, so cases
 * share no records and can be added in any order. Item and travel cases put the successor on the
 * invoice by hand, a value that the revenue step fills in otherwise. The assignment cases likewise
 * supply the receivables table that the receivables step leaves in the run state.
 */
#include "feecalc32/cancellation/release_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/cancellation_testing.h"

using namespace kvi;
using namespace kvi::storno;
namespace kt = kvi::testing;
using kt::BookkeepingOffice;
using Zeilen = std::vector<std::string>;

namespace {

// Single fees 1, 2 and 4 billed on the invoice; 3 carries its number but is open; 5 is billed on
// another invoice.
constexpr const char* kGebuehren =
    "table PGEBUE\n"
    "D_PGLFD=1 D_PGABG=1 D_PGRECH=0001234/09 D_PGRDAT=16.03.2009\n"
    "D_PGLFD=2 D_PGABG=1 D_PGRECH=0001234/09 D_PGRDAT=16.03.2009\n"
    "D_PGLFD=3 D_PGABG=0 D_PGRECH=0001234/09 D_PGRDAT=16.03.2009\n"
    "D_PGLFD=4 D_PGABG=1 D_PGRECH=0001234/09 D_PGRDAT=16.03.2009\n"
    "D_PGLFD=5 D_PGABG=1 D_PGRECH=0001299/09 D_PGRDAT=16.03.2009\n";

// Number and billed mark together decide whether an item belongs to the invoice: fee 3 has the
// number without the mark and fee 5 the mark with another number, and both must come out as they
// went in.
TEST(PostenSchritt, ReleasesTheBilledItemsOrHandsThemToTheSuccessor) {
  struct Case {
    // `felder` is an initializer_list and merely points at its elements. They live as long as
    // `cases` because the array is initialized in place; a Case built elsewhere and copied in
    // would point at dead storage.
    const char* name;
    Tripel t;
    const char* fixture;
    const char* nachfolger;
    char modus;
    std::initializer_list<const char*> felder;
    Zeilen danach;
  };
  // Extracts show an empty date as "-" and amounts with a decimal comma. The open amounts are
  // billed less paid: gross 119 - 59.5 = 59,50, net 100 - 50 = 50,00, tax 19 - 9.5 = 9,50. In mode
  // 1 the same gross figures leave D_STPFLBREST at 0,00, which shows that nothing was computed.
  const Case cases[] = {
      {"single fees: the billed ones released, the open one stays",
       {"PGEBUE", "PGEINZEL", 1, 30},
       kGebuehren,
       "",
       '2',
       {"D_PGLFD", "D_PGABG", "D_PGRECH", "D_PGRDAT"},
       {"D_PGLFD=1 D_PGABG=0 D_PGRECH= D_PGRDAT=-", "D_PGLFD=2 D_PGABG=0 D_PGRECH= D_PGRDAT=-",
        "D_PGLFD=3 D_PGABG=0 D_PGRECH=0001234/09 D_PGRDAT=16.03.2009",
        "D_PGLFD=4 D_PGABG=0 D_PGRECH= D_PGRDAT=-",
        "D_PGLFD=5 D_PGABG=1 D_PGRECH=0001299/09 D_PGRDAT=16.03.2009"}},
      {"single fees under a successor: they carry its number and stay billed",
       {"PGEBUE", "PGEINZEL", 1, 30},
       kGebuehren,
       "0001235/09",
       '2',
       {"D_PGLFD", "D_PGABG", "D_PGRECH", "D_PGRDAT"},
       {"D_PGLFD=1 D_PGABG=1 D_PGRECH=0001235/09 D_PGRDAT=16.03.2009",
        "D_PGLFD=2 D_PGABG=1 D_PGRECH=0001235/09 D_PGRDAT=16.03.2009",
        "D_PGLFD=3 D_PGABG=0 D_PGRECH=0001234/09 D_PGRDAT=16.03.2009",
        "D_PGLFD=4 D_PGABG=1 D_PGRECH=0001235/09 D_PGRDAT=16.03.2009",
        "D_PGLFD=5 D_PGABG=1 D_PGRECH=0001299/09 D_PGRDAT=16.03.2009"}},
      {"single costs",
       {"PKELE", "PKEINZEL", 1, 27},
       "table PKELE\nD_PKLFD=1 D_PKABG=1 D_PKRECH=0001234/09 D_PKRDAT=16.03.2009\n",
       "",
       '2',
       {"D_PKABG", "D_PKRECH", "D_PKRDAT"},
       {"D_PKABG=0 D_PKRECH= D_PKRDAT=-"}},
      {"activities: an empty database date",
       {"TODOJOUR", "TODOJOURSA", 1, 24},
       "table TODOJOUR\nD_JOUR_AUTO=1 D_JOUR_PSABG=1 D_JOUR_PSRECH=0001234/09 "
       "D_JOUR_PSRDAT=16.03.2009\n",
       "",
       '2',
       {"D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT"},
       {"D_JOUR_PSABG=0 D_JOUR_PSRECH= D_JOUR_PSRDAT=-"}},
      {"taxable disbursements are released under a successor too, with their open amounts",
       {"STPFL", "STPFLSA", 4, 33},
       "table STPFL\nD_STPFLNR=1 D_STPFLABG=1 D_STPFLRNR=0001234/09 D_STPFLRDAT=16.03.2009 "
       "D_STPFLRUST=19 D_STPFLBBETR=119 D_STPFLNBETR=100 D_STPFLUBETR=19 D_STPFLBZAHL=59.5 "
       "D_STPFLNZAHL=50 D_STPFLUZAHL=9.5\n",
       "0001235/09",
       '2',
       {"D_STPFLABG", "D_STPFLRNR", "D_STPFLRDAT", "D_STPFLRUST", "D_STPFLBREST", "D_STPFLNREST",
        "D_STPFLUREST"},
       {"D_STPFLABG=0 D_STPFLRNR= D_STPFLRDAT=- D_STPFLRUST=0,00 D_STPFLBREST=59,50 "
        "D_STPFLNREST=50,00 D_STPFLUREST=9,50"}},
      {"taxable disbursements in posting mode 1 keep their open amounts",
       {"STPFL", "STPFLSA", 4, 33},
       "table STPFL\nD_STPFLNR=1 D_STPFLABG=1 D_STPFLRNR=0001234/09 D_STPFLRUST=19 "
       "D_STPFLBBETR=119 D_STPFLBZAHL=59.5\n",
       "",
       '1',
       {"D_STPFLABG", "D_STPFLRNR", "D_STPFLRUST", "D_STPFLBREST"},
       {"D_STPFLABG=0 D_STPFLRNR= D_STPFLRUST=0,00 D_STPFLBREST=0,00"}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(c.fixture);
    CKVI_Window mask(office.Db());
    Auftrag a = kt::StornoAuftrag(&mask);
    a.modus = c.modus;
    Rechnung r = kt::ErsteRechnung();
    // The revenue step looks for a successor only under a link above 0, so both fields are set
    // together. The first character decides: "" means no successor and link 0.
    r.verknuepfung = *c.nachfolger ? 7 : 0;
    r.nachfolger = c.nachfolger;
    // ASSERT_TRUE leaves the test function, so a failed step also ends the cases after it.
    ASSERT_TRUE(PostenSchritt(a, c.t, r).Gut()) << c.name;
    // The extract covers the whole table, so a record that was changed or removed by mistake shows
    // up as well.
    EXPECT_EQ(kt::Auszuege(office, c.t.tabelle, c.felder), c.danach) << c.name;
  }
}

const Tripel kZuordnungen{"RECHZUR", "RECHZURSA", 1, 36};

// The assignment of posting 9 to the first invoice set receivable 501 aside.
TEST(ZuordnungsSchritt, UndoesTheAssignmentsOfThePostings) {
  // `aenderung` is laid over the records of the standard office: a row with a known key replaces
  // the fields it names and leaves the others. The three lists are the complete contents of
  // RECHZUR, MAHNZUR and MAHN afterwards, in the fields extracted below.
  struct Case {
    const char* name;
    const char* aenderung;
    Schritt schritt;
    const char* zuordnung;  // D_ZUORDNUNG of posting 9 afterwards
    Zeilen zuordnungen, beiseite, forderungen;
  };
  const Zeilen kVorher = {"D_RZ_AUTO=1"};
  // 538976288 is 0x20202020, a number field filled with blanks; the assignment still goes, but
  // receivable 501 stays aside. An unmarked posting counts as success and changes nothing. With
  // posting 19 missing the step stops at the read, so posting 9 keeps its mark 1 and the
  // assignment remains.
  const Case cases[] = {
      // The receivable that came back (number 3) goes, not the debtor's first receivable of the
      // invoice (number 1, which the receivables step takes by its amount).
      {"the receivable set aside comes back and goes again by its number",
       "",
       Schritt::Keiner,
       "0",
       {},
       {},
       {"D_MANR=1 D_RECHNR=0001234/09 D_REBTR=1190,00",
        "D_MANR=2 D_RECHNR=0001235/09 D_REBTR=595,06"}},
      {"a posting no longer marked keeps its assignment",
       "table MAND3\nD_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=9 D_ZUORDNUNG=0\n",
       Schritt::Keiner,
       "0",
       kVorher,
       {"D_MZNR=501"},
       {"D_MANR=1 D_RECHNR=0001234/09 D_REBTR=1190,00",
        "D_MANR=2 D_RECHNR=0001235/09 D_REBTR=595,06"}},
      {"four blanks set no receivable aside",
       "table RECHZUR\nD_RZ_AUTO=1 D_RZ_MALFD=538976288\n",
       Schritt::Keiner,
       "0",
       {},
       {"D_MZNR=501"},
       {"D_MANR=1 D_RECHNR=0001234/09 D_REBTR=1190,00",
        "D_MANR=2 D_RECHNR=0001235/09 D_REBTR=595,06"}},
      {"the assigned posting is missing",
       "table RECHZUR\nD_RZ_AUTO=1 D_RZ_ZAEHLER=19\n",
       Schritt::Lesen,
       "1",
       kVorher,
       {"D_MZNR=501"},
       {"D_MANR=1 D_RECHNR=0001234/09 D_REBTR=1190,00",
        "D_MANR=2 D_RECHNR=0001235/09 D_REBTR=595,06"}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero(c.aenderung));
    CKVI_Window mask(office.Db());
    Lauf lauf;
    // ForderungsSchritt normally stores this table in the run. It is not called here, so the table
    // has to be set before the assignment step.
    lauf.mahn = Tripel{"MAHN", "MAHNSA", 1, 12};
    const Ausgang e =
        ZuordnungsSchritt(kt::StornoAuftrag(&mask), kZuordnungen, kt::ErsteRechnung(), lauf);
    // Comparing the step, not just success, pins down where a failing case stopped.
    EXPECT_EQ(c.schritt, e.schritt) << c.name;
    EXPECT_EQ(c.zuordnung, office.Record("MAND3", "D_ZAEHLER", "9")["D_ZUORDNUNG"]) << c.name;
    EXPECT_EQ(kt::Auszuege(office, "RECHZUR", {"D_RZ_AUTO"}), c.zuordnungen) << c.name;
    EXPECT_EQ(kt::Auszuege(office, "MAHNZUR", {"D_MZNR"}), c.beiseite) << c.name;
    EXPECT_EQ(kt::Auszuege(office, "MAHN", {"D_MANR", "D_RECHNR", "D_REBTR"}), c.forderungen)
        << c.name;
  }
}

const Tripel kReiseLinks{"RECHRK", "RECHRKSA", 1, 42};

// The number in the travel cost record decides, not the one in the link: a travel cost that
// meanwhile carries 0001299/09 is left alone together with its link, and the step still reports
// success.
TEST(ReisekostenSchritt, ReleasesTheTravelCostsOfTheInvoice) {
  struct Case {
    const char* name;
    const char* aenderung;
    const char* nachfolger;
    Schritt schritt;
    const char* reise;  // D_REKO_RECHNR of travel cost 31 afterwards
    Zeilen links;
  };
  // In the last case the link is redirected to travel cost 32, which does not exist. The read
  // fails, and both the link and travel cost 31 keep the old invoice number.
  const Case cases[] = {
      {"released, its link gone", "", "", Schritt::Keiner, "", {}},
      {"carried over to the successor with a new link",
       "",
       "0001235/09",
       Schritt::Keiner,
       "0001235/09",
       {"D_RK_AUTO=1 D_RK_RECHNR=0001235/09 D_RK_REKONR=31"}},
      {"billed on another number: travel cost and link stay",
       "table REISEKO\nD_REKONR=31 D_REKO_RECHNR=0001299/09\n",
       "",
       Schritt::Keiner,
       "0001299/09",
       {"D_RK_AUTO=1 D_RK_RECHNR=0001234/09 D_RK_REKONR=31"}},
      {"the travel cost is missing",
       "table RECHRK\nD_RK_AUTO=1 D_RK_REKONR=32\n",
       "",
       Schritt::Lesen,
       "0001234/09",
       {"D_RK_AUTO=1 D_RK_RECHNR=0001234/09 D_RK_REKONR=32"}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero(c.aenderung));
    CKVI_Window mask(office.Db());
    Rechnung r = kt::ErsteRechnung();
    r.verknuepfung = *c.nachfolger ? 7 : 0;
    r.nachfolger = c.nachfolger;
    EXPECT_EQ(c.schritt, ReisekostenSchritt(kt::StornoAuftrag(&mask), kReiseLinks, r).schritt)
        << c.name;
    // Travel cost 31 is looked up even where the link names 32, to show that the failed step did
    // not touch it.
    EXPECT_EQ(c.reise, office.Record("REISEKO", "D_REKONR", "31")["D_REKO_RECHNR"]) << c.name;
    EXPECT_EQ(kt::Auszuege(office, "RECHRK", {"D_RK_AUTO", "D_RK_RECHNR", "D_RK_REKONR"}), c.links)
        << c.name;
  }
}

}  // namespace
