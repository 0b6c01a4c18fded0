// The ledger-account lists on two charts of accounts, one of 4 digits (numbers behind a blank)
// in the office's bookkeeping folder and one of 5 digits in a folder of its own: which accounts
// each selection shows by special feature, the width probe and the start-text rule it drives.
#include "findlist32/bookkeeping/ledger_account_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Type;

// The first table is the chart in the office's own folder. Account 4000 has no special feature,
// which separates mode 0 (shown) from mode 1 (left out). MANDANT0 holds a 5-digit number but no
// opening-balance account, so the probe finds nothing there to measure.
constexpr const char* kKonten =
    "table MAND4\n"
    "D_NUMMER=\" 0800\" D_KTOBEZ=Anlagen D_GRUZIFF=0 D_KTOBESON=ANLAGE\n"
    "D_NUMMER=\" 1000\" D_KTOBEZ=Kasse D_GRUZIFF=1 D_KTOBESON=FINANZKONTO\n"
    "D_NUMMER=\" 1200\" D_KTOBEZ=Bank D_GRUZIFF=1 D_KTOBESON=FINANZKONTO\n"
    "D_NUMMER=\" 1460\" D_KTOBEZ=Dubios D_GRUZIFF=1 D_KTOBESON=\"DUBIOSE FORDERUNGEN\"\n"
    "D_NUMMER=\" 1590\" D_KTOBEZ=Umbuchung D_GRUZIFF=1 D_KTOBESON=UMBUCHUNG\n"
    "D_NUMMER=\" 4000\" D_KTOBEZ=Miete D_GRUZIFF=4\n"
    "D_NUMMER=\" 4900\" D_KTOBEZ=Gerichtskosten D_GRUZIFF=4 "
    "D_KTOBESON=\"STEUERFREIE AUSLAGEN\"\n"
    "D_NUMMER=\" 8100\" D_KTOBEZ=\"Erlöse 16\" D_GRUZIFF=8 D_KTOBESON=\"AO-ERLÖSE    16,0 %\"\n"
    "D_NUMMER=\" 8300\" D_KTOBEZ=\"Erlöse 0\" D_GRUZIFF=8 D_KTOBESON=\"AO-ERLÖSE     0,0 %\"\n"
    "D_NUMMER=\" 8400\" D_KTOBEZ=\"Erlöse 19\" D_GRUZIFF=8 D_KTOBESON=\"AO-ERLÖSE    19,0 %\"\n"
    "D_NUMMER=\" 9000\" D_KTOBEZ=Saldovortrag D_GRUZIFF=9 D_KTOBESON=SALDOVORTRAG\n"
    "D_NUMMER=\" 9999\" D_KTOBEZ=Abschluss D_GRUZIFF=9 D_KTOBESON=ABSCHLUSS\n"
    "table MAND4 path \\MANDANT5\\\n"
    "D_NUMMER=10000 D_KTOBEZ=Kasse D_GRUZIFF=1 D_KTOBESON=FINANZKONTO\n"
    "D_NUMMER=90000 D_KTOBEZ=Saldovortrag D_GRUZIFF=9 D_KTOBESON=SALDOVORTRAG\n"
    "table MAND4 path \\MANDANT0\\\n"
    "D_NUMMER=10000 D_KTOBEZ=Kasse D_GRUZIFF=1 D_KTOBESON=FINANZKONTO\n";

// Each test gets a fresh office with the three charts, so no run sees the state of another.
class LedgerAccounts : public ::testing::Test {
 protected:
  ListenBuero buero_{kKonten};
};

// Cuts each row at its first tab and keeps the leading blank of the number. A row without a tab
// stays whole, because find then returns npos.
Rows Nummern(const Rows& zeilen) {
  Rows nummern;
  for (const std::string& z : zeilen) nummern.push_back(z.substr(0, z.find('\t')));
  return nummern;
}

TEST_F(LedgerAccounts, SelectionsBySpecialFeature) {
  struct Case {
    const char* liste;
    const char* reiter;
    Rows nummern;
  };
  const char* erfasst = "Erfasste Sachkonten";
  // Shared by FiBu and KTOLIST, which both open the page with mode 0. The missing numbers 1000,
  // 1200, 1590, 9000 and 9999 carry features that mode 0 excludes.
  const Rows modus0{" 0800", " 1460", " 4000", " 4900", " 8100", " 8300", " 8400"};
  const Case cases[] = {
      {"FiBu", erfasst, modus0},
      {"KTOLIST", erfasst, modus0},
      {"KTOLIST1",
       erfasst,
       {" 0800", " 1000", " 1200", " 1460", " 1590", " 4900", " 8100", " 8300", " 8400", " 9000",
        " 9999"}},
      {"FIKOLIST", erfasst, {" 0800", " 1000", " 1200", " 1590"}},
      {"UKTOLIST", erfasst, {" 1590"}},
      {"FKTOLIST", erfasst, {" 1000", " 1200", " 1590", " 9000"}},
      {"FINANZKONTENLST", erfasst, {" 1000", " 1200"}},
      {"KONTLIST1", "Sachkonten   AO - Erlöse", {" 8300"}},
      {"KONTLIST2", "Sachkonten   AO - Erlöse", {" 8100", " 8400"}},
      {"KONTLIST16", "Sachkonten   AO - Erlöse 16%", {" 8100"}},
      {"KONTLIST19", "Sachkonten   AO - Erlöse 19%", {" 8400"}},
      // Features compared by their leading words match longer ones.
      {"KTOLIST_STFR", "Sachkonten   Steuerfreie Auslagen", {" 4900"}},
      {"KTOLIST_BGA", "Sachkonten   Dubiose", {" 1460"}},
  };
  for (const Case& c : cases) {
    // Selects the first row and clicks 1, so the result checked below has to be the first of the
    // expected numbers.
    const Auswahl a = Lauf(buero_.Db(), c.liste, "", {kvi::Select(101, {0}), Click(1)});
    EXPECT_EQ(a.reiter, std::vector<std::string>{c.reiter}) << c.liste;
    // An assertion that stops the test, because the next line indexes the first start.
    ASSERT_EQ(a.starts.size(), 1u) << c.liste;
    EXPECT_EQ(Nummern(a.starts[0]), c.nummern) << c.liste;
    EXPECT_EQ(Ergebnis(a), c.nummern[0]) << c.liste;  // with its leading blank
  }
}

// The width of the chart decides whether a short entry gets a blank in front.
TEST_F(LedgerAccounts, StartTextByChartWidth) {
  struct Case {
    const char* start;  // the host's text (the path of another chart after "|")
    const char* eingabe;
    std::string key;
  };
  // On the 4-digit chart an entry without a blank gets exactly one, whatever its length up to
  // four: "123" becomes " 123" and is not filled up to the width. Five digits, an entry with its
  // own blank and an empty entry stay as they are.
  const Case cases[] = {
      {"", "123", " 123"},
      {"", "1234", " 1234"},
      {"", "12345", "12345"},
      {"", " 12", " 12"},
      {"", "", ""},
      {"|\\MANDANT5\\", "123", "123"},
      {"|\\MANDANT0\\", "123", " 123"},  // no opening-balance account: 4 digits
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), "FiBu", c.start, {Type(212, c.eingabe), Click(100)});
    // The run that only selects a row has one start; here the entry adds a second, whose key is
    // compared next.
    ASSERT_EQ(a.starts.size(), 2u) << c.start << " " << c.eingabe;
    EXPECT_EQ(a.startKey, c.key) << c.start << " " << c.eingabe;
  }
}

TEST_F(LedgerAccounts, WidthProbe) {
  using kvi::findlist::BreitenProbe;
  using kvi::findlist::KontoBreite;
  struct Case {
    const char* pfad;
    const char* feld;
    int breite;
    // Whether the journal must report the missing field.
    bool meldung;
  };
  // The last case uses the 5-digit chart on purpose: its result of 4 can only come from the
  // fallback for a field that cannot be read.
  const Case cases[] = {
      {"\\FIBU\\", "D_NUMMER", 4, false},
      {"\\MANDANT5\\", "D_NUMMER", 5, false},
      {"\\MANDANT0\\", "D_NUMMER", 4, false},
      {"\\MANDANT5\\", "D_FEHLT", 4, true},  // the field is missing: message 10404
  };
  for (const Case& c : cases) {
    // The journal is one shared instance; without clearing it a message from an earlier case would
    // count for this one.
    kvi::Journal::Instance().Clear();
    // Works on a copy, since the probe of the pages is constant and only the field name changes
    // from case to case.
    BreitenProbe probe = kvi::findlist::kSaldovortragProbe;
    probe.feld = c.feld;
    EXPECT_EQ(KontoBreite(buero_.Db(), probe, c.pfad, new CKVI_TIndex), c.breite) << c.pfad;
    bool gemeldet = false;
    // The message number and the field name must stand in the same line of the journal; one such
    // line is enough.
    for (const std::string& zeile : kvi::Journal::Instance().Lines())
      gemeldet = gemeldet || (zeile.find("10404") != std::string::npos &&
                              zeile.find("D_FEHLT") != std::string::npos);
    EXPECT_EQ(gemeldet, c.meldung) << c.pfad;
  }
}

}  // namespace
