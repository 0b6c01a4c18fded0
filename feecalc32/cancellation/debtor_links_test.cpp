#include "feecalc32/cancellation/debtor_links.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "feecalc32/cancellation/cancellation.h"
#include "feecalc32/testing/cancellation_testing.h"
#include "winapi/journal.h"

using namespace kvi;
namespace kt = kvi::testing;
using kt::BookkeepingOffice;
using Zeilen = std::vector<std::string>;

namespace {

// The mask: invoice number (0), participant (1) and address text (2) of the fixture's first
// invoice (testing/cancellation.fixture).
struct DebitorMaske {
  CKVI_Window mask;
  explicit DebitorMaske(CKVI_IsamKavi* db, const char* nummer = "0001234/09") : mask(db) {
    mask.AddField(0, FieldKind::Text, 10);
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Text, 150);
    WriteText(&mask, 0, 0, nummer);
    WriteLong(&mask, 0, 1, 12);
    WriteText(&mask, 0, 2, "Herrn Max Mueller");
  }
  int Freigeben() { return KaViKorStornoDebitor(&mask, 0, "0,1,2"); }
};

const std::initializer_list<const char*> kDebitorTabellen = {
    "TODOJOUR", "PKELE",   "PGEBUE", "RECHZUR", "MAND3",
    "RECHRK",   "REISEKO", "HONO",   "MAHNZUR", "MAHN"};
Zeilen DebitorTabellen(BookkeepingOffice& office) {
  Zeilen dumps;
  for (const char* t : kDebitorTabellen) dumps.push_back(std::string(t) + ": " + office.Dump(t));
  return dumps;
}

TEST(KaViKorStornoDebitor, TakesTheInvoiceBackFromItsDebtor) {
  BookkeepingOffice office(kt::StornoBuero());
  DebitorMaske m(office.Db());
  EXPECT_EQ(0, m.Freigeben());
  EXPECT_EQ(Journal::Instance().Lines(), Zeilen{});

  for (const char* t : {"PGEBUE", "PKELE", "TODOJOUR"})
    for (kt::SatzWerte& satz : office.Records(t))
      for (auto& [feld, wert] : satz)
        if (feld.ends_with("ABG")) {
          EXPECT_EQ("0", wert) << t;
        }
  // The assignment is undone, and the receivable it set aside (100,00) goes back into the
  // receivables before it: nothing drops out of the receivables.
  EXPECT_EQ("", office.Dump("RECHZUR"));
  EXPECT_EQ("0", office.Record("MAND3", "D_ZAEHLER", "9")["D_ZUORDNUNG"]);
  EXPECT_EQ("", office.Dump("MAHNZUR"));
  EXPECT_EQ(3u, office.Records("MAHN").size());
  EXPECT_EQ("0001234/09", office.Record("MAHN", "D_REBTR", "100,00")["D_RECHNR"]);
  EXPECT_EQ("", office.Dump("RECHRK"));
  EXPECT_EQ("", office.Record("REISEKO", "D_REKONR", "31")["D_REKO_RECHNR"]);
  // A copy of the debtor's entry: amounts, date and kind kept, D_ESTO 1 and the address.
  EXPECT_EQ(kt::Auszuege(office, "HONO",
                         {"D_ERECHNR", "D_ESTO", "D_EBETR", "D_ENETTO", "D_EDATUM", "D_EANWA",
                          "D_EADRESSE"}),
            (Zeilen{"D_ERECHNR=0001234/09 D_ESTO=0 D_EBETR=1190,00 D_ENETTO=1000,00 "
                    "D_EDATUM=16.03.2009 D_EANWA=ABC D_EADRESSE=",
                    "D_ERECHNR=0001234/09 D_ESTO=1 D_EBETR=1190,00 D_ENETTO=1000,00 "
                    "D_EDATUM=16.03.2009 D_EANWA=ABC D_EADRESSE=Herrn Max Mueller",
                    "D_ERECHNR=0001235/09 D_ESTO=0 D_EBETR=595,06 D_ENETTO=400,00 "
                    "D_EDATUM=16.03.2009 D_EANWA=ABC D_EADRESSE="}));
}

TEST(KaViKorStornoDebitor, WhatStaysAsItIs) {
  struct Case {
    const char* name;
    const char* mehr;
    const char* nummer;
    Zeilen geaendert;  // the tables that change
  };
  const Case cases[] = {
      {"an invoice number without items, assignments, travel costs or revenue",
       "",
       "0001299/09",
       {}},
      {"a travel cost billed on another number keeps its number and its link",
       "table REISEKO\nD_REKONR=31 D_REKO_RECHNR=0001299/09\n",
       "0001234/09",
       // The receivable that the assignment set aside goes back into the receivables.
       {"TODOJOUR", "PKELE", "PGEBUE", "RECHZUR", "MAND3", "HONO", "MAHNZUR", "MAHN"}},
      {"an assignment whose posting is missing stays",
       "table RECHZUR\nD_RZ_AUTO=1 D_RZ_ZAEHLER=19\n",
       "0001234/09",
       {"TODOJOUR", "PKELE", "PGEBUE", "RECHRK", "REISEKO", "HONO"}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero(c.mehr));
    const Zeilen vorher = DebitorTabellen(office);
    DebitorMaske m(office.Db(), c.nummer);
    EXPECT_EQ(0, m.Freigeben()) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    const Zeilen danach = DebitorTabellen(office);
    Zeilen geaendert;
    for (std::size_t i = 0; i < vorher.size(); ++i)
      if (vorher[i] != danach[i]) geaendert.push_back(vorher[i].substr(0, vorher[i].find(':')));
    EXPECT_EQ(geaendert, c.geaendert) << c.name;
  }
}

// The take-back reverses what the earlier reversals of the debtor's entry left: a second call
// reverses nothing more, after a partial cancellation the rest (without net amounts, as the
// cancellation's reversals), after a full cancellation or a credit note nothing.
TEST(KaViKorStornoDebitor, ReversesOnlyWhatEarlierReversalsLeft) {
  const std::string vorher =
      "table HONO\nD_EART=E D_ERECHNR=0001234/09 D_EBETEI=12 D_ESTNR=4711 D_EDATUM=14.07.2009 "
      "D_EANWA=ABC D_EREF=REF1 D_ENR2000=E0001234/2009 ";
  struct Case {
    const char* name;
    std::string mehr;
    int aufrufe;
    Zeilen gegenbuchungen;  // the invoice's reversals afterwards: D_ESTO, gross and net
  };
  const Case cases[] = {
      {"twice", "", 2, {"D_ESTO=1 D_EBETR=1190,00 D_ENETTO=1000,00"}},
      {"after a partial cancellation",
       vorher + "D_ESTO=1 D_EBETR=595\n",
       1,
       {"D_ESTO=1 D_EBETR=595,00 D_ENETTO=0,00", "D_ESTO=1 D_EBETR=595,00 D_ENETTO=0,00"}},
      {"after a partial cancellation, twice",
       vorher + "D_ESTO=1 D_EBETR=595.01\n",
       2,
       {"D_ESTO=1 D_EBETR=595,01 D_ENETTO=0,00", "D_ESTO=1 D_EBETR=594,99 D_ENETTO=0,00"}},
      {"after a full cancellation",
       vorher + "D_ESTO=1 D_EBETR=1190\n",
       1,
       {"D_ESTO=1 D_EBETR=1190,00 D_ENETTO=0,00"}},
      {"after a credit note",
       vorher + "D_ESTO=2 D_EBETR=1190\n",
       1,
       {"D_ESTO=2 D_EBETR=1190,00 D_ENETTO=0,00"}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero(c.mehr));
    for (int i = 0; i < c.aufrufe; ++i) {
      DebitorMaske m(office.Db());
      EXPECT_EQ(0, m.Freigeben()) << c.name;
    }
    EXPECT_EQ(Journal::Instance().Lines(), Zeilen{}) << c.name;
    Zeilen gegenbuchungen;
    for (kt::SatzWerte& satz : office.Records("HONO"))
      if (satz["D_ERECHNR"] == "0001234/09" && satz["D_ESTO"] != "0")
        gegenbuchungen.push_back(kt::Auszug(satz, {"D_ESTO", "D_EBETR", "D_ENETTO"}));
    EXPECT_EQ(gegenbuchungen, c.gegenbuchungen) << c.name;
  }
}

// Every insert, update and delete fails once: the failure is reported and every table is
// exactly as before (a failed release of the items ends the call as well).
TEST(KaViKorStornoDebitor, AFailureAtEveryWriteLeavesEveryTableAsItWas) {
  const Zeilen vorher = [] {
    BookkeepingOffice office(kt::StornoBuero());
    return DebitorTabellen(office);
  }();
  const int schreibstellen = kt::JedeSchreibstelle(
      kt::StornoBuero(), std::vector<std::string>(kDebitorTabellen.begin(), kDebitorTabellen.end()),
      [](BookkeepingOffice& office) {
        DebitorMaske m(office.Db());
        EXPECT_EQ(0, m.Freigeben());
      },
      [&](BookkeepingOffice& office, const std::string& fall) {
        EXPECT_EQ(1u, Journal::Instance().MessageNumbers().size()) << fall;
        EXPECT_EQ(
            "Box [Systemmeldung] Die Rücknahme der Rechnung 0001234/09 vom Debitor ist "
            "gescheitert; es wurde nichts zurückgenommen. -> OK",
            Journal::Instance().Lines().back())
            << fall;
        EXPECT_EQ(vorher, DebitorTabellen(office)) << fall;
      });
  // An activity, a single cost, two single fees, the assigned posting and its assignment, the
  // set-aside receivable out and back into the receivables, the travel cost and its link, the
  // revenue entry.
  EXPECT_EQ(11, schreibstellen);
}

// A buffer that can not be had in the middle of the unit: what the unit wrote before is taken
// back, and the failure is reported once, as missing memory (14232).
TEST(KaViKorStornoDebitor, AMissingBufferRollsTheUnitBack) {
  BookkeepingOffice office(kt::StornoBuero());
  const Zeilen vorher = DebitorTabellen(office);
  CKVI_Window mask(office.Db());
  const buchhaltung::Ausgang a = storno::AlsEinheit(&mask, "HONO", [&]() -> buchhaltung::Ausgang {
    EXPECT_TRUE(storno::RechnungsPostenFreigeben(&mask, "0001234/09").Gut());
    throw std::bad_alloc();
  });
  EXPECT_EQ(buchhaltung::Schritt::Speicher, a.schritt);
  EXPECT_EQ(kDone, buchhaltung::Melden(&mask, a, kDone));
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14232});
  EXPECT_EQ(vorher, DebitorTabellen(office));
}

TEST(RechnungsPostenFreigeben, ReleasesTheItemsInTheirOrder) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  office.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "PKELE", ISAM_IO_ERROR);
  const buchhaltung::Ausgang a = storno::RechnungsPostenFreigeben(&mask, "0001234/09");
  EXPECT_EQ(buchhaltung::Schritt::Aendern, a.schritt);
  EXPECT_EQ("PKELE", a.tabelle);
  // The activities come first and are released; the single fees come after the failure.
  EXPECT_EQ("0", office.Records("TODOJOUR").front()["D_JOUR_PSABG"]);
  EXPECT_EQ("1", office.Records("PGEBUE").front()["D_PGABG"]);
}

}  // namespace
