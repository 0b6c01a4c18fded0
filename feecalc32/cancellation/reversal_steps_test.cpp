/*
 * Runs each reversal step against an office filled from table text and checks both what the step
 * leaves in the invoice and run structures and which records remain in the tables. The copy tests
 * run the posting step first on the same invoice, because the copy is written from the reversal
 * that step keeps. The reserve and receivable steps run alone on the fixture's first invoice,
 * which stands in for the result of an earlier posting step.
 */
#include "feecalc32/cancellation/reversal_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/cancellation_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::storno;
namespace kt = kvi::testing;
using kt::BookkeepingOffice;
using kt::BytesOf;

namespace {

// Each triple gives a table, its record definition and the key number; the last numbers lie three
// apart from one triple to the next.
const Tripel kBuchungen{"MAND3", "MAND3SA", 1, 3};
const Tripel kKopien{"MAND3SON", "MAND3SONSA", 1, 6};
const Tripel kReserven{"RMAND3", "RMAND3SA", 1, 9};
const Tripel kForderungsTripel{"MAHN", "MAHNSA", 1, 12};

TEST(BuchungsSchritt, KeepsWhatTheLaterStepsNeed) {
  struct Case {
    const char* name;
    const char* sonderkonto;
    char modus;
    double rmz;
    const char* symbol;
  };
  // The posting's own counter-account is 81000 in each case, so only the special account and the
  // mode decide whether the 1190 is counted.
  const Case cases[] = {
      {"RMZ on the special counter-account counts in the RMZ sum", "81000", '2', 1190, "RMZ"},
      {"RMZ on another counter-account", "82000", '2', 0, "RMZ"},
      {"no special counter-account names none", "", '2', 0, "RMZ"},
      {"posting mode 1 takes no symbol", "81000", '1', 0, ""},
  };
  for (const Case& c : cases) {
    // The posting gets the symbol RMZ here; with the fixture's own symbol the copy test below
    // finds STO.
    BookkeepingOffice office(kt::StornoBuero(
        "table MAND3\nD_KTONR=4711 D_BELDAT=16.03.2009 D_ZAEHLER=7 D_BUCHSYMB=RMZ\n"));
    CKVI_Window mask(office.Db());
    Auftrag a = kt::StornoAuftrag(&mask);
    a.sonderGegenkonto = c.sonderkonto;
    a.modus = c.modus;
    Rechnung r = kt::ErsteRechnung();
    // A fresh run for each case, so the RMZ sum holds one posting at most.
    Lauf lauf;
    ASSERT_TRUE(BuchungsSchritt(a, kBuchungen, r, lauf).Gut()) << c.name;
    EXPECT_EQ(c.rmz, lauf.rmz) << c.name;
    EXPECT_EQ(c.symbol, r.symbol) << c.name;
    // 42 is the line number given to the reversal, not the 7 of the posting that is cancelled.
    EXPECT_EQ(42, r.stornoZaehler) << c.name;
    EXPECT_EQ("81000", r.gegenkonto) << c.name;
    EXPECT_EQ(1000, r.ersterBetrag) << c.name;
    EXPECT_TRUE(r.stornoSatz.empty()) << c.name;  // no copy asked for
  }
}

TEST(KopieSchritt, CopiesTheReversalByteForByte) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  Auftrag a = kt::StornoAuftrag(&mask);
  // Must be set before the posting step, which keeps the reversal record only when a copy is asked
  // for.
  a.kopie = true;
  Rechnung r = kt::ErsteRechnung();
  Lauf lauf;
  ASSERT_TRUE(BuchungsSchritt(a, kBuchungen, r, lauf).Gut());
  ASSERT_TRUE(KopieSchritt(a, kKopien, r).Gut());
  EXPECT_TRUE(r.stornoSatz.empty());  // written once

  // Bytes not replaced below must be NUL in the stored record, so gaps between the fields are
  // checked too.
  std::string erwartet(344, '\0');
  erwartet.replace(0, 4, BytesOf<int32_t>(1));  // the number the database gave it
  // The reversal's key fills bytes 4 to 11: four for the account, two for the day, two for the
  // line number.
  erwartet.replace(
      4, 8, BytesOf<int32_t>(4711) + BytesOf<uint16_t>(kt::kStornoTag) + BytesOf<uint16_t>(42));
  erwartet.replace(12, 12, "4711/09     ");
  erwartet.replace(24, 3, "STO");
  erwartet.replace(27, 4, BytesOf<int32_t>(12));
  // The negated invoice amount stands at 31 and again at 47; the eight bytes between them stay
  // zero.
  erwartet.replace(31, 8, BytesOf(-1190.0));
  erwartet.replace(47, 8, BytesOf(-1190.0));
  erwartet.replace(265, 2, BytesOf<uint16_t>(kt::kStornoTag));
  erwartet.replace(267, 3, "103");  // D_FORDSTAT and D_FORDKONR of the posting
  erwartet.replace(270, 2, "ST");
  erwartet.replace(272, 20, "Rechnung 1234/09    ");
  erwartet.replace(302, 4, BytesOf<int32_t>(1));
  // An empty date is 0xFFFF. The ten dates start three bytes apart, so a zero byte follows each;
  // the last one fills bytes 334 and 335.
  for (int i = 0; i < 10; ++i) erwartet.replace(307 + 3 * i, 2, BytesOf<uint16_t>(0xFFFF));
  // Comparing the whole list also proves that exactly one copy was written.
  EXPECT_EQ(office.RecordBytes("MAND3SON"), std::vector<std::string>{erwartet});
}

TEST(KopieSchritt, NoCopyWithoutTheSwitch) {
  BookkeepingOffice office(kt::StornoBuero());
  CKVI_Window mask(office.Db());
  Auftrag a = kt::StornoAuftrag(&mask);
  Rechnung r = kt::ErsteRechnung();
  Lauf lauf;
  ASSERT_TRUE(BuchungsSchritt(a, kBuchungen, r, lauf).Gut());
  ASSERT_TRUE(KopieSchritt(a, kKopien, r).Gut());
  EXPECT_EQ("", office.Dump("MAND3SON"));
}

// A credit note or a zero offset ends the step without failure and leaves the record, whereas a
// reserve posting that is due but not found is a read failure.
TEST(ReserveSchritt, DeletesTheReservePostingOfACancellationWithOffset) {
  struct Case {
    const char* name;
    uint16_t zaehler;
    double verrechnung;
    bool gutschrift;
    Schritt schritt;
    bool geloescht;
  };
  const Case cases[] = {
      {"a cancellation with an offset amount", 8, 50, false, Schritt::Keiner, true},
      {"no offset amount", 8, 0, false, Schritt::Keiner, false},
      {"a credit note keeps it", 8, 50, true, Schritt::Keiner, false},
      {"no reserve posting under the key", 7, 50, false, Schritt::Lesen, false},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kt::StornoBuero());
    CKVI_Window mask(office.Db());
    Auftrag a = kt::StornoAuftrag(&mask);
    a.gutschrift = c.gutschrift;
    Rechnung r = kt::ErsteRechnung();
    // The line number is part of the reserve posting's key: the fixture's record is found under 8,
    // so 7 misses it.
    r.zaehler = c.zaehler;
    r.verrechnung = c.verrechnung;
    const Ausgang e = ReserveSchritt(a, kReserven, r);
    EXPECT_EQ(c.schritt, e.schritt) << c.name;
    EXPECT_EQ(c.geloescht, office.Dump("RMAND3").empty()) << c.name;
  }
}

TEST(ForderungsSchritt, DeletesOnlyTheFirstReceivableOfTheDebtorAndAmount) {
  // Record 1 has another debtor, 2 another amount and 5 another invoice number. Records 3 and 4
  // both match, and only the first of them may go.
  BookkeepingOffice office(
      "table MAHN\n"
      "D_MANR=1 D_REJAHR=09 D_RECHNR=0001234/09 D_BETNR=13 D_REBTR=1190\n"
      "D_MANR=2 D_REJAHR=09 D_RECHNR=0001234/09 D_BETNR=12 D_REBTR=50\n"
      "D_MANR=3 D_REJAHR=09 D_RECHNR=0001234/09 D_BETNR=12 D_REBTR=1189.999\n"
      "D_MANR=4 D_REJAHR=09 D_RECHNR=0001234/09 D_BETNR=12 D_REBTR=1190\n"
      "D_MANR=5 D_REJAHR=09 D_RECHNR=0001235/09 D_BETNR=12 D_REBTR=1190\n");
  CKVI_Window mask(office.Db());
  const Auftrag a = kt::StornoAuftrag(&mask);
  Lauf lauf;
  ASSERT_TRUE(ForderungsSchritt(a, kForderungsTripel, kt::ErsteRechnung(), lauf).Gut());
  std::vector<std::string> uebrig;
  for (auto& satz : office.Records("MAHN")) uebrig.push_back(satz["D_MANR"]);
  // 1189.999 is 1190.00 to the cent.
  EXPECT_EQ(uebrig, (std::vector<std::string>{"1", "2", "4", "5"}));
  // The table is kept in the run for assignments that later bring a receivable back.
  ASSERT_TRUE(lauf.mahn);
  EXPECT_EQ("MAHN", lauf.mahn->tabelle);

  // An invoice without receivable: nothing is deleted, nothing is said.
  Journal::Instance().Clear();
  Rechnung ohne = kt::ErsteRechnung();
  ohne.nummer = "0001236/09";
  // The key is the two-digit year followed by the number, 09 and 0001236/09, so it has to change
  // together with the number above.
  ohne.schluessel = "090001236/09";
  ASSERT_TRUE(ForderungsSchritt(a, kForderungsTripel, ohne, lauf).Gut());
  EXPECT_EQ(4u, office.Records("MAHN").size());
  EXPECT_TRUE(Journal::Instance().Lines().empty());
}

}  // namespace
