#include "feecalc32/time_billing/net_share.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/record_testing.h"
#include "feecalc32/time_billing/time_sheet_line.h"

using namespace kvi;
using kvi::testing::BillingOffice;

namespace {

struct Element {
  double betrag;
  int ausgeschlossen = 0;
};
TArrayAsVector<TBSheetElement> Elemente(const std::vector<Element>& elemente, double prozent = 0,
                                        double bewertet = 0) {
  TArrayAsVector<TBSheetElement> out;
  for (const Element& e : elemente) {
    TBSheetElement el{};
    el.amount = e.betrag;
    el.exclusion = e.ausgeschlossen;
    el.percent = prozent;
    el.adjustedAmount = bewertet;
    out.Add(el);
  }
  return out;
}

struct Bewertung {
  double betrag;
  double prozent;
};

// The elements of a stored time bill adjusted to a net share: hand-worked percentages and
// adjusted amounts per element, the cents spread from the first element on.
TEST(NetShare, TheElementsOfATimeBillAreAdjustedToTheNetShare) {
  struct Case {
    const char* name;
    std::vector<Element> elemente;
    double netto;
    char art;
    double basis;
    std::vector<Bewertung> expected;
  };
  const std::vector<Case> cases = {
      // 66,67 % of each gives 200,01: the first element gives a cent back.
      {"target below the base",
       {{100}, {100}, {100}},
       200,
       'P',
       300,
       {{66.66, 66.66}, {66.67, 66.67}, {66.67, 66.67}}},
      {"target equal to the base",
       {{100}, {100}, {100}},
       300,
       'P',
       300,
       {{100, 100}, {100, 100}, {100, 100}}},
      // 133,33 % of each gives 399,99: the first element gets a cent.
      {"target above the base",
       {{100}, {100}, {100}},
       400,
       'P',
       300,
       {{133.34, 133.34}, {133.33, 133.33}, {133.33, 133.33}}},
      // Kind "O": at most 100 %, and no cent above the recorded amount; the difference stays.
      {"kind O above the base",
       {{100}, {100}, {100}},
       400,
       'O',
       300,
       {{100, 100}, {100, 100}, {100, 100}}},
      {"kind O with room below the cap",
       {{100}, {100}, {100}},
       250,
       'O',
       300,
       {{83.34, 83.34}, {83.33, 83.33}, {83.33, 83.33}}},
      // 33,33 % of six times 10 gives 19,98: the first two get a cent each.
      {"two cents from the first on",
       {{10}, {10}, {10}, {10}, {10}, {10}},
       20,
       'P',
       60,
       {{3.34, 33.4}, {3.34, 33.4}, {3.33, 33.33}, {3.33, 33.33}, {3.33, 33.33}, {3.33, 33.33}}},
      // The element kept out adds nothing to the base (200, 50 %) but is evaluated and gives its
      // cents like the others: 150 comes down to 100, pass after pass, a cent per element.
      {"an element kept out of the base",
       {{100, 1}, {100}, {100}},
       100,
       'P',
       200,
       {{33.33, 33.33}, {33.33, 33.33}, {33.34, 33.34}}},
      // An element kept out of a base of 100 brings 1.000.000,00 over the share: the hundred
      // million cents come off at once, as passes of a cent would give them (the first element
      // down to 0,01 after 9 999 passes, the rest from the other one).
      {"a difference of a million",
       {{100}, {1'000'000, 1}},
       100,
       'P',
       100,
       {{0.01, 0.01}, {99.99, 0.01}}},
      // An element recorded with 0 has percentage 0 and never gets a cent.
      {"an element recorded with 0",
       {{0}, {100}, {100}, {100}},
       400,
       'P',
       300,
       {{0, 0}, {133.34, 133.34}, {133.33, 133.33}, {133.33, 133.33}}},
  };
  for (const Case& c : cases) {
    TArrayAsVector<TBSheetElement> elemente = Elemente(c.elemente);
    double basis = -1;
    NettoAnteilAbgleichen(&elemente, c.netto, c.art, &basis);
    EXPECT_EQ(basis, c.basis) << c.name;
    ASSERT_EQ(elemente.GetItemsInContainer(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const TBSheetElement& e = elemente[static_cast<int>(i)];
      EXPECT_DOUBLE_EQ(e.adjustedAmount, c.expected[i].betrag) << c.name << " element " << i;
      EXPECT_DOUBLE_EQ(e.percent, c.expected[i].prozent) << c.name << " element " << i;
    }
  }
}

// Without a base there is no percentage: every element stays as it was.
TEST(NetShare, ABaseOf0LeavesTheElementsAsTheyAre) {
  struct Case {
    const char* name;
    std::vector<Element> elemente;
  };
  const std::vector<Case> cases = {{"no element", {}},
                                   {"every element kept out", {{100, 1}, {50, 1}}},
                                   {"elements recorded with 0", {{0}, {0}}}};
  for (const Case& c : cases) {
    TArrayAsVector<TBSheetElement> elemente = Elemente(c.elemente, 7, 8);
    double basis = -1;
    NettoAnteilAbgleichen(&elemente, 100, 'P', &basis);
    EXPECT_EQ(basis, 0) << c.name;
    for (int i = 0; i < static_cast<int>(c.elemente.size()); ++i) {
      EXPECT_EQ(+elemente[i].percent, 7) << c.name;
      EXPECT_EQ(+elemente[i].adjustedAmount, 8) << c.name;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The lines of a time-sheet list

// A list line of an entry: recorded amount, adjusted amount and units as the recording gives
// them, the rest of the columns filled.
std::string NettoEintragsZeile(int nummer, const char* betrag, const char* abBetrag,
                               const char* abEinheiten) {
  std::string z;
  SetLineField(z, zeiteintrag::kNummer, std::string(11, ' ') + std::to_string(nummer));
  SetLineField(z, zeiteintrag::kEigner, "           3");
  SetLineField(z, zeiteintrag::kUmsatzBenutzer, "           4");
  SetLineField(z, zeiteintrag::kDatum, "02.03.2026");
  SetLineField(z, zeiteintrag::kStundensatz, "         200,00");
  SetLineField(z, zeiteintrag::kBetrag, betrag);
  SetLineField(z, zeiteintrag::kAbBetrag, abBetrag);
  SetLineField(z, zeiteintrag::kEinheiten, "     30,00");
  SetLineField(z, zeiteintrag::kAbEinheiten, abEinheiten);
  SetLineField(z, zeiteintrag::kZweitesDatum, "05.03.2026");
  return z;
}

struct ListenFall {
  const char* name;
  std::vector<std::string> zeilen;
  double netto;
  std::vector<std::string> expected;
  std::vector<double> betraege;
  std::vector<double> prozente;
};

TEST(NetShare, TheLinesOfATimeSheetListAreAdjustedAndRewritten) {
  const std::vector<ListenFall> cases = {
      // 66,67 % of each gives 200,01: the first line gives a cent back. Columns 77-91 hold the
      // adjusted amount, 102-111 the ratio to the recorded amount.
      {"three lines of 100",
       {NettoEintragsZeile(1, "         100,00", "         100,00", "     30,00"),
        NettoEintragsZeile(2, "         100,00", "          90,00", "     27,00"),
        NettoEintragsZeile(3, "         100,00", "", "")},
       200,
       {NettoEintragsZeile(1, "         100,00", "          66,66", "      0,67"),
        NettoEintragsZeile(2, "         100,00", "          66,67", "      0,67"),
        NettoEintragsZeile(3, "         100,00", "          66,67", "      0,67")},
       {66.66, 66.67, 66.67},
       {66.66, 66.67, 66.67}},
      // 133,33 % gives 1.999,95 and 999,98, 2.999,93 in all: seven cents, a cent a line and pass
      // from the first line on; the line recorded with 0 gets percentage 0, ratio 0 and no cent.
      {"a line recorded with 0",
       {NettoEintragsZeile(1, "           0,00", "           5,00", "      1,00"),
        NettoEintragsZeile(2, "       1.500,00", "", ""),
        NettoEintragsZeile(3, "         750,00", "", "")},
       3000,
       {NettoEintragsZeile(1, "           0,00", "           0,00", "      0,00"),
        NettoEintragsZeile(2, "       1.500,00", "       1.999,99", "      1,33"),
        NettoEintragsZeile(3, "         750,00", "       1.000,01", "      1,33")},
       {0, 1999.99, 1000.01},
       {0, 133.33, 133.33}},
      // Without a base (every line recorded with 0) the lines stay; the amounts are what they
      // hold.
      {"base 0",
       {NettoEintragsZeile(1, "           0,00", "          80,00", "     24,00"),
        NettoEintragsZeile(2, "           0,00", "", "")},
       200,
       {NettoEintragsZeile(1, "           0,00", "          80,00", "     24,00"),
        NettoEintragsZeile(2, "           0,00", "", "")},
       {80, 0},
       {0, 0}},
  };
  for (const ListenFall& c : cases) {
    BillingOffice office;
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::List);
    FieldInfo liste(&mask, 0, 1);
    ASSERT_TRUE(liste.List());
    for (const std::string& z : c.zeilen) liste.List()->AddString(z.c_str());
    std::vector<double> betraege{-1}, prozente{-1};
    EXPECT_EQ(NettoAnteilListeAbgleichen(&mask, liste.Info(), c.netto, betraege, prozente), 0)
        << c.name;
    EXPECT_EQ(liste.List()->Items(), c.expected) << c.name;
    ASSERT_EQ(betraege.size(), c.betraege.size()) << c.name;
    ASSERT_EQ(prozente.size(), c.prozente.size()) << c.name;
    for (std::size_t i = 0; i < betraege.size(); ++i) {
      EXPECT_DOUBLE_EQ(betraege[i], c.betraege[i]) << c.name << " line " << i;
      EXPECT_DOUBLE_EQ(prozente[i], c.prozente[i]) << c.name << " line " << i;
    }
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
  }
}

// A net share below 0 or beyond the amount limit, and a line whose recorded amount lies beyond
// it, are refused with a box: the lines stay as they are.
TEST(NetShare, AmountsBeyondTheLimitAreRefused) {
  struct Case {
    double netto;
    const char* betrag;
    std::string box;
  };
  const Case cases[] = {
      {-1, "         100,00",
       "Box [Fehler] Der Netto-Gebührenanteil -1,00 liegt nicht zwischen 0,00 und 999.999.999,99. "
       "Es wurde nichts geändert. -> OK"},
      {1e20, "         100,00",
       "Box [Fehler] Der Netto-Gebührenanteil über 999.999.999,99 liegt nicht zwischen "
       "0,00 und 999.999.999,99. Es wurde nichts geändert. -> OK"},
      {100, "1.000.000.000,00",
       "Box [Fehler] Der erfasste Betrag in Zeile 1 1.000.000.000,0 liegt nicht zwischen "
       "-999.999.999,99 und 999.999.999,99. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    BillingOffice office;
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::List);
    FieldInfo liste(&mask, 0, 1);
    const std::string zeile = NettoEintragsZeile(1, c.betrag, "          80,00", "      0,80");
    liste.List()->AddString(zeile.c_str());
    std::vector<double> betraege, prozente;
    EXPECT_EQ(NettoAnteilListeAbgleichen(&mask, liste.Info(), c.netto, betraege, prozente), 1000)
        << c.netto;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.netto;
    EXPECT_EQ(liste.List()->Items(), std::vector<std::string>{zeile}) << c.netto;
    Journal::Instance().Clear();
  }
}

}  // namespace
