// KaViZvDTAMB over claim lists, claim-balance and interest blocks: a run from 1000 to 2000 call
// by call with the fields of each call worked out by hand, the lines a run puts on top of the
// list, settled claims, the limit of 99 positions, and the refusals before a run starts.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/attachment/claim_blocks.h"
#include "enforce32/claim_positions/claim_counters.h"
#include "enforce32/exports.h"
#include "enforce32/testing/claim_list.h"
#include "enforce32/testing/rate_fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "owl/owl.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

namespace {

using kvi::testing::Day;
using kvi::testing::Forderung;
using kvi::testing::Rechts;
using kvi::testing::Zeile;

// Item n is field n + 1.
std::string Args() {
  std::string args;
  for (int item = 0; item <= 26; ++item) args += (item ? "," : "") + std::to_string(item + 1);
  return args;
}

std::string Boxen() {
  std::string text;
  for (const std::string& line : kvi::Journal::Instance().Lines()) text += line + "\n";
  return text;
}

std::string P(std::vector<std::pair<int, std::string>> teile, std::size_t width = 150) {
  return kvi::testing::Spalten(std::move(teile), width);
}

// Fields of the items that hold integers.
bool Ganzzahl(int item) {
  return item == 1 || item == 14 || item == 21 || item == 22 || (item >= 23 && item <= 25);
}

struct PositionsMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  TListBox* liste = nullptr;
  explicit PositionsMaske(const std::string& fixture = "") : office(fixture) {
    mask.AddField(1, FieldKind::List);
    for (int item = 1; item <= 26; ++item)
      mask.AddField(item + 1, Ganzzahl(item) ? FieldKind::Long : FieldKind::Text);
    kvi::FieldInfo info(&mask, 0, 1);
    liste = info.List();
    kvi::WriteLong(&mask, 0, 23, 7);  // the account
    kvi::Journal::Instance().Clear();
  }
  void Liste(const std::vector<Forderung>& forderungen) {
    for (const Forderung& f : forderungen) liste->AddString(Zeile(f).c_str());
  }
  void Bloecke(CKVI_FORD_MB ford, CKVI_ZINS_MB zins = {}) {
    kvi::WriteLong(&mask, 0, 24, kvi::Carry(std::move(ford)));
    kvi::WriteLong(&mask, 0, 25, kvi::Carry(std::move(zins)));
  }
  int Rufen(int32_t status) {
    kvi::WriteLong(&mask, 0, 2, status);
    return KaViZvDTAMB(&mask, 0, Args().c_str());
  }
  int32_t Status() { return kvi::ReadLong(&mask, 0, 2); }
  // A field's text without its trailing blanks (the fields take the list's columns whole).
  std::string Text(int item) {
    std::string text = kvi::ReadText(&mask, 0, item + 1, 200);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  int32_t Zahl(int item) { return kvi::ReadLong(&mask, 0, item + 1); }
  CKVI_ZAEHLER_DTAMB* Zaehler() { return kvi::CarriedAs<CKVI_ZAEHLER_DTAMB>(Zahl(25)); }
  std::vector<std::string> Zeilen() const { return liste->Items(); }
};

FordMbEintrag Saldo(int lfdNr, const char* tag1, const char* tag2, double rest) {
  return FordMbEintrag{static_cast<uint16_t>(lfdNr), Day(tag1), Day(tag2), rest};
}

// A claim of catalogue 17 with two interest entries of the block, a claim of catalogue 28 paid
// in part with one, and an other claim without interest.
const std::vector<Forderung> kListe = {
    {"17", "Miete", "01.02.2024", "01.02.2024", "1000,00", 1, " 5,00"},
    {"28", "Kaufpreis", "01.04.2024", "10.04.2024", "300,00", 5, " 6,00", 'n'},
    {"  ", "Auslagen", "02.05.2024", "02.05.2024", "12,50", 9},
};

CKVI_FORD_MB Salden() {
  CKVI_FORD_MB ford;
  ford.eintraege = {Saldo(1, "01.02.2024", "01.02.2024", 1000),
                    Saldo(5, "01.04.2024", "10.04.2024", 250),
                    Saldo(9, "02.05.2024", "02.05.2024", 12.5)};
  ford.zinsRueckstand = 50;
  ford.zinsRueckstandTag = Day("31.01.2024");
  return ford;
}

CKVI_ZINS_MB Zinsen() {
  CKVI_ZINS_MB zins;
  zins.eintraege = {{2, 1000, Day("05.02.2024"), Day("01.03.2024"), 1},
                    {6, 0, Day("11.04.2024"), 0, 5},
                    {3, 800, Day("01.03.2024"), 0, 1}};
  return zins;
}

// The designation of claim 1 in its 35 characters.
const char* kBezeichnung =
    "table MAND3 record MAND3FOR\n"
    "D_KTONR=7 D_BELDAT=01.02.2024 D_ZAEHLER=1 D_FORDKESA=F "
    "D_FORDBEZLANG=\"Miete Wohnung Lindenstr. 4, EG li.\"\n";

TEST(KaViZvDTAMB, ARunHandsOutTheClaimsThenTheArrearsAndTheInterestEntries) {
  PositionsMaske m(kBezeichnung);
  m.Liste(kListe);
  m.Bloecke(Salden(), Zinsen());
  const std::size_t vorher = kvi::CarriedCount();

  // Each call: the state it is given and leaves, and the fields it writes (item: text).
  struct Ruf {
    int32_t status;
    int32_t danach;
    std::map<int, std::string> felder;
  } const rufe[] = {
      // First pass: the claims, brought up to date from the block.
      {1000,
       1,
       {{2, " 1"},
        {3, "ASPK"},
        {4, "17"},
        {5, "Miete Wohnung Lindenstr. 4, EG li."},
        {6, ""},
        {8, "     1000,00"},
        {9, "01.02.2024"},
        {10, ""}}},
      // Paid in part: the remaining amount with "Restbetrag"; no designation record: the line's.
      {1,
       2,
       {{2, " 2"},
        {3, "ASPK"},
        {4, "28"},
        {5, "Kaufpreis"},
        {6, "Restbetrag"},
        {8, "      250,00"},
        {9, "01.04.2024"},
        {10, "10.04.2024"}}},
      // An other claim: its position number begins with '0'; it has no catalogue number (the
      // claim before's "28" would stand for it).
      {2, 3, {{2, "03"}, {3, "ASPS"}, {4, ""}, {5, "Auslagen"}, {8, "       12,50"}}},
      // Second pass: the interest arrears once, from the first claim's date.
      {3,
       1010,
       {{2, "0 0"},
        {3, "0 0"},
        {5, ""},
        {8, ""},
        {13, "       50,00"},
        {15, "01.02.2024"},
        {16, "31.01.2024"},
        {20, "3"}}},
      // Claim 1 has two interest entries: the state stays on its line (1010 for line 0). The end
      // handed is the day before the block's end.
      {1010,
       1010,
       {{2, " 1"},
        {13, ""},
        {15, "05.02.2024"},
        {16, "29.02.2024"},
        {17, "    1.000,00"},
        {7, " 5,00"},
        {11, "1"},
        {12, "Z"},
        {20, "0"}}},
      // An open entry hands out no end (it kept the end of the entry before, 29.02.2024: the
      // period from 01.03.2024 would have ended before it began).
      {1010, 1, {{15, "01.03.2024"}, {16, ""}, {17, "      800,00"}, {7, " 5,00"}}},
      // Without a principal of its own the entry takes the line's amount; 'n' is handed as 'N'.
      {1,
       2,
       {{2, " 2"}, {15, "11.04.2024"}, {16, ""}, {17, "      250,00"}, {7, " 6,00"}, {12, "N"}}},
      // The other claim has no interest entry: nothing is handed out, and the interest fields
      // and the kind digit of the position before are emptied (a host storing each call's
      // fields would claim that interest again).
      {2, 3, {{2, "03"}, {15, ""}, {16, ""}, {17, ""}, {20, ""}}},
      // The call that ends the run hands out nothing: every field of a position is empty.
      {3, 2000, {{2, ""}, {3, ""}, {7, ""}, {15, ""}, {17, ""}, {20, ""}}},
  };
  for (const Ruf& ruf : rufe) {
    SCOPED_TRACE(std::to_string(ruf.status) + " -> " + std::to_string(ruf.danach));
    ASSERT_EQ(m.Rufen(ruf.status), 0) << Boxen();
    EXPECT_EQ(m.Status(), ruf.danach);
    for (const auto& [item, text] : ruf.felder) EXPECT_EQ(m.Text(item), text) << "item " << item;
    if (ruf.status == 1000) {
      EXPECT_EQ(m.Zahl(14), 1);
    }
    if (ruf.status == 2 && ruf.danach == 3 && m.Zaehler()->durchgang == 1) {
      EXPECT_EQ(m.Zahl(14), 0);
    }
    if (ruf.danach == 2000) {
      EXPECT_EQ(m.Zahl(14), 0);
    }
    if (ruf.danach != 2000) {
      ASSERT_NE(m.Zaehler(), nullptr);
    }
  }
  EXPECT_EQ(m.Zahl(21), 0);
  // The blocks and the counters end with the run; the list keeps the rewritten lines.
  EXPECT_EQ(kvi::CarriedCount(), vorher - 2);
  EXPECT_EQ(m.Zaehler(), nullptr);
  EXPECT_EQ(m.Zeilen()[1].substr(19, 20), "Restbetrag          ");
  EXPECT_EQ(m.Zeilen()[1].substr(110, 20), "10.04.202401.04.2024");
  // A call with the handle the run left behind hands out nothing and says why.
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(m.Rufen(1), -1000);
  EXPECT_EQ(m.Status(), 1);
  EXPECT_NE(Boxen().find("Die \xDC"
                         "bergabe der Forderungspositionen ist beendet oder nicht "
                         "begonnen"),
            std::string::npos)
      << Boxen();
}

// The designation of claim 1 in a text whose bytes at 30 read as a double of 10^224: the
// minimum rate of an interest entry stands there.
const char* kLangeBezeichnung =
    "table MAND3 record MAND3FOR\n"
    "D_KTONR=7 D_BELDAT=01.02.2024 D_ZAEHLER=1 D_FORDKESA=F "
    "D_FORDBEZLANG=\"Kaufpreis Pkw laut Rechnung vom Mai\"\n";

// A claim with 'W' takes each interest entry's rate, ZinsArt and period from the claims
// account: by the entry's key, or by walking the account when the entry's date differs (its
// start date then comes from the account too). The walk reads interest entries only: the
// claim's own record, with its designation where an interest entry keeps its minimum rate, is
// no damaged interest entry.
TEST(KaViZvDTAMB, RatesOfTheClaimsAccount) {
  PositionsMaske m(std::string(kLangeBezeichnung) +
                   "table MAND3\n"
                   "D_KTONR=7 D_BELDAT=05.02.2024 D_ZAEHLER=2 D_FORDKESA=Z D_ZUORDNUNG=1 D_TEXT=m2 "
                   "D_USTSATZ=450\n"
                   "D_KTONR=7 D_BELDAT=04.03.2024 D_ZAEHLER=3 D_FORDKESA=Z D_ZUORDNUNG=1 D_TEXT=N1 "
                   "D_USTSATZ=1225\n");
  std::vector<Forderung> liste = {kListe[0]};
  liste[0].weitere = 'W';
  m.Liste(liste);
  m.Bloecke(Salden(), Zinsen());
  for (int32_t status : {1000, 1, 1010}) ASSERT_EQ(m.Rufen(status), 0);
  EXPECT_EQ(m.Text(7), " 4,50");
  EXPECT_EQ(m.Text(12), "M");
  EXPECT_EQ(m.Text(11), "2");
  EXPECT_EQ(m.Text(15), "05.02.2024");
  ASSERT_EQ(m.Rufen(m.Status()), 0);
  EXPECT_EQ(m.Text(7), "12,25");
  EXPECT_EQ(m.Text(12), "N");
  EXPECT_EQ(m.Text(11), "1");
  EXPECT_EQ(m.Text(15), "04.03.2024");
}

// An interest entry is used up only once its position is written: a call refused while it
// reads the entry's rate (a damaged entry of the account) leaves the entry, the blocks and the
// counters as it found them, and its repeat after the repair hands the entry out.
TEST(KaViZvDTAMB, ARefusedCallLeavesItsInterestEntry) {
  PositionsMaske m(
      "table MAND3\n"
      "D_KTONR=7 D_BELDAT=05.02.2024 D_ZAEHLER=2 D_FORDKESA=Z D_ZUORDNUNG=1 D_TEXT=m2 "
      "D_USTSATZ=20000\n");
  std::vector<Forderung> liste = {kListe[0]};
  liste[0].weitere = 'W';
  m.Liste(liste);
  m.Bloecke(Salden(), Zinsen());
  for (int32_t status : {1000, 1}) ASSERT_EQ(m.Rufen(status), 0);  // the claim, the arrears
  ASSERT_EQ(m.Status(), 1010);
  const CKVI_ZAEHLER_DTAMB vorher = *m.Zaehler();

  EXPECT_EQ(m.Rufen(1010), -1000);
  EXPECT_NE(Boxen().find("200,00 liegt nicht zwischen 0,00 und 100,00"), std::string::npos);
  EXPECT_EQ(m.Status(), 1010);
  EXPECT_EQ(m.Zaehler()->ausgegeben, vorher.ausgegeben);
  EXPECT_EQ(m.Zaehler()->katalogA, vorher.katalogA);

  m.office.Load("table MAND3\nD_KTONR=7 D_BELDAT=05.02.2024 D_ZAEHLER=2 D_USTSATZ=450\n");
  ASSERT_EQ(m.Rufen(1010), 0) << Boxen();
  EXPECT_EQ(m.Text(15), "05.02.2024");
  EXPECT_EQ(m.Text(7), " 4,50");
  EXPECT_EQ(m.Status(), 1010);  // the claim's second entry follows
  EXPECT_EQ(m.Zaehler()->ausgegeben, vorher.ausgegeben + 1);
}

// The first pass started again (1020) after an interest position hands out a claim: no interest
// field and no kind digit of that interest position stays beside it.
TEST(KaViZvDTAMB, AClaimCarriesNoInterestOfThePositionBefore) {
  PositionsMaske m;
  m.Liste({kListe[0]});
  m.Bloecke(Salden(), Zinsen());
  for (int32_t status : {1000, 1, 1010}) ASSERT_EQ(m.Rufen(status), 0);
  ASSERT_EQ(m.Text(20), "0");
  ASSERT_EQ(m.Text(15), "05.02.2024");
  ASSERT_EQ(m.Rufen(1020), 0);
  EXPECT_EQ(m.Text(3), "ASPK");
  EXPECT_EQ(m.Zahl(14), 1);
  for (int item : {15, 16, 17, 20}) EXPECT_EQ(m.Text(item), "") << "item " << item;
}

TEST(KaViZvDTAMB, AnEmptyListEndsTheRunInItsFirstCall) {
  PositionsMaske m;
  m.Bloecke(CKVI_FORD_MB{});
  const std::size_t vorher = kvi::CarriedCount();
  ASSERT_EQ(m.Rufen(1000), 0);
  EXPECT_EQ(m.Status(), 2000);
  EXPECT_EQ(kvi::CarriedCount(), vorher - 2);
}

// The arrears become a line "46" when the block's mark says so, the first damages for delay a
// line "71" (dated today, the first claim's date kept at 120); both are handed out as positions
// without addition, and an amount of exactly 10000.00 stands for no damages.
TEST(KaViZvDTAMB, ArrearsAndDamagesBecomeLinesOnTopOfTheList) {
  kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2024} / 7 / 1}});
  for (const double schaden : {20.0, 10000.0}) {
    PositionsMaske m;
    m.Liste(kListe);
    CKVI_FORD_MB ford = Salden();
    ford.kennung[0] = '1';
    ford.schaden1 = schaden;
    m.Bloecke(ford, Zinsen());
    ASSERT_EQ(m.Rufen(1000), 0);
    const std::string rueckstand = P({{0, "46"},
                                      {3, "Zinsrückstände"},
                                      {19, "Insert String"},
                                      {40, "01.02.2024"},
                                      {51, "31.01.2024"},
                                      {62, "       50,00"}});
    if (schaden == 20.0) {
      ASSERT_EQ(m.Zeilen().size(), 5u);
      EXPECT_EQ(m.Zeilen()[0], P({{0, "71"},
                                  {3, "Verzugsschaden"},
                                  {19, "Insert String"},
                                  {40, "01.07.2024"},
                                  {62, "       20,00"},
                                  {120, "01.02.2024"}}));
      EXPECT_EQ(m.Zeilen()[1], rueckstand);
      EXPECT_EQ(m.Text(4), "71");
      EXPECT_EQ(m.Text(5), "Verzugsschaden");
      EXPECT_EQ(m.Text(9), "01.07.2024");
    } else {
      ASSERT_EQ(m.Zeilen().size(), 4u);
      EXPECT_EQ(m.Zeilen()[0], rueckstand);
      EXPECT_EQ(m.Text(4), "46");
      EXPECT_EQ(m.Text(8), "       50,00");
    }
    EXPECT_EQ(m.Text(2), " 1");
    EXPECT_EQ(m.Text(6), "");
    EXPECT_EQ(m.Status(), 1);
    // A new run on the same list (new blocks, as the host makes them for a run) finds the lines
    // there and takes the amounts once.
    const std::vector<std::string> einmal = m.Zeilen();
    m.Bloecke(ford, Zinsen());
    ASSERT_EQ(m.Rufen(1000), 0);
    EXPECT_EQ(m.Zeilen(), einmal) << schaden;
  }
  kvi::ResetClock();
}

// A settled claim leaves the list (after the message when it has further interest entries) and
// the same call hands out the next line.
TEST(KaViZvDTAMB, ASettledClaimLeavesTheListAndTheNextIsHandedOut) {
  PositionsMaske m;
  std::vector<Forderung> liste = kListe;
  liste[0].weitere = 'W';
  m.Liste(liste);
  CKVI_FORD_MB ford = Salden();
  ford.eintraege[0].restBetrag = 0;
  m.Bloecke(ford);
  ASSERT_EQ(m.Rufen(1000), 0);
  EXPECT_NE(Boxen().find("Forderung ist ausgeglichen, weitere Zinsen bitte manuell bearbeiten"),
            std::string::npos);
  ASSERT_EQ(m.Zeilen().size(), 2u);
  EXPECT_EQ(m.Text(4), "28");
  EXPECT_EQ(m.Text(2), " 1");
  EXPECT_EQ(m.Status(), 1);
}

// DM amounts of the block are converted where the currency field says "EUR" in a DM office, and
// in an EUR office "EUR" converts nothing.
TEST(KaViZvDTAMB, DmAmountsConvertOnlyInADmOffice) {
  for (const char* buecher : {"DM", "EUR"}) {
    // Claim 1 bears its designation: in a DM office its record is read for its EUR amount, which
    // it lacks (0), and the designation is no field of a claim that the read takes.
    PositionsMaske m(std::string(kLangeBezeichnung) + "table BUERO\nD_OF_KO_WAEHRUNG=" + buecher +
                     "\n");
    kvi::WriteText(&m.mask, 0, 27, "EUR");
    m.Liste(kListe);
    m.Bloecke(Salden(), Zinsen());
    for (int32_t status : {1000, 1, 2, 3}) ASSERT_EQ(m.Rufen(status), 0);
    const bool dm = std::string(buecher) == "DM";
    EXPECT_EQ(m.Text(13), dm ? "       25,56" : "       50,00");
    EXPECT_EQ(m.Zeilen()[1].substr(62, 12), dm ? "      127,82" : "      250,00");
  }
}

// Past 99 positions of a kind, in a block of more than 99 claims, the limit field receives 2.
TEST(KaViZvDTAMB, ThePositionsBeyondNinetyNine) {
  PositionsMaske m;
  std::vector<Forderung> liste;
  CKVI_FORD_MB ford;
  for (int i = 0; i < 101; ++i) {
    liste.push_back({"17", "Miete", "01.02.2024", "01.02.2024", "10,00", i + 1});
    ford.eintraege.push_back(Saldo(i + 1, "01.02.2024", "01.02.2024", 10));
  }
  m.Liste(liste);
  m.Bloecke(ford);
  int32_t status = 1000;
  for (int ruf = 0; ruf < 100; ++ruf) {
    ASSERT_EQ(m.Rufen(status), 0);
    status = m.Status();
    EXPECT_EQ(m.Zahl(21), ruf < 99 ? 0 : 2) << ruf;
  }
  EXPECT_EQ(m.Text(2), "100");
}

// A list of 1000 lines would run into the states, an amount of the list or a principal of the
// interest block that is no amount into the fields: each is refused before the run starts, and
// nothing changes.
TEST(KaViZvDTAMB, RefusedBeforeTheRunStarts) {
  {
    PositionsMaske m;
    std::vector<Forderung> liste(1000, kListe[0]);
    m.Liste(liste);
    m.Bloecke(Salden());
    const std::size_t vorher = kvi::CarriedCount();
    EXPECT_EQ(m.Rufen(1000), -1000);
    EXPECT_NE(Boxen().find("Forderungszeilen: 1000 angegeben, höchstens 999 möglich. Es wurde "
                           "nichts geändert."),
              std::string::npos);
    EXPECT_EQ(m.Status(), 1000);
    EXPECT_EQ(kvi::CarriedCount(), vorher);
    EXPECT_EQ(m.Text(2), "");
  }
  for (const char* betrag : {"12,3x", "-5,00", "999999999999"}) {
    PositionsMaske m;
    std::vector<Forderung> liste = kListe;
    liste[2].betrag = betrag;
    m.Liste(liste);
    m.Bloecke(Salden());
    const std::vector<std::string> vorher = m.Zeilen();
    EXPECT_EQ(m.Rufen(1000), -1000) << betrag;
    EXPECT_EQ(m.Zeilen(), vorher);
    EXPECT_EQ(m.Text(2), "");
    EXPECT_EQ(m.Zaehler(), nullptr);
    EXPECT_NE(Boxen().find("kein gültiger Betrag"), std::string::npos) << betrag;
  }
  // A principal of the interest block that is no amount would reach the principal field.
  for (double kapital : {std::nan(""), 1e13}) {
    PositionsMaske m;
    m.Liste(kListe);
    CKVI_ZINS_MB zins = Zinsen();
    zins.eintraege[2].kapital = kapital;
    m.Bloecke(Salden(), zins);
    const std::vector<std::string> vorher = m.Zeilen();
    EXPECT_EQ(m.Rufen(1000), -1000) << kapital;
    EXPECT_EQ(m.Zeilen(), vorher);
    EXPECT_EQ(m.Status(), 1000);
    EXPECT_EQ(m.Text(2), "");
    EXPECT_EQ(m.Zaehler(), nullptr);
    EXPECT_NE(Boxen().find("Die Zinsen der Forderungen enthalten einen ungültigen Betrag"),
              std::string::npos)
        << kapital;
  }
}

}  // namespace
