#include "feecalc32/time_sheet/time_bill_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/cost_sheet_support.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace sheet_test;
using kvi::testing::Linie;

namespace {

// The text of the selected time bill: description at 12, amount at 80 (15 wide).
std::string ZeitRechnungZeile(const std::string& text, const std::string& betrag) {
  return Linie({{12, text}, {95 - static_cast<int>(betrag.size()), betrag}}, 200);
}

// A time-bill row of the sheet: its text, the amount (12 wide at 50) with the currency behind
// it, the code and its row number.
std::string Beleg(const std::string& text, const std::string& betrag, char reihe,
                  const char* waehrung = " EUR") {
  return Linie({{0, text},
                {62 - static_cast<int>(betrag.size()), betrag},
                {62, waehrung},
                {75, std::string("aTIBI") + reihe}});
}
std::string TextReihe(const std::string& text, char reihe = '0') {
  return Linie({{0, text}, {75, std::string("ATIBI") + reihe}});
}

const std::string kKurz = "Beratung März 2026";
// 55 characters: cut at the blank behind the comma.
const std::string kLang = "Besprechung mit Mandant und Gegenseite, Vertragsentwurf";
const std::string kLangEins = "Besprechung mit Mandant und Gegenseite,";
const std::string kLangZwei = "Vertragsentwurf";

// A cost-sheet mask: the sheet list 1, the time bill's text 2, the settings 3 to 11 of the
// recalculation and the currency 20.
struct BlattMaske {
  fee_test::CatalogueDb db;
  CKVI_Window* mask;
  BlattMaske() : mask(db.Mask()) {
    mask->AddField(1, FieldKind::List);
    mask->AddField(2, FieldKind::Text, 200);
    for (int f : {3, 4, 5, 10}) mask->AddField(f, FieldKind::Double);
    for (int f : {6, 7, 8, 9, 20}) mask->AddField(f, FieldKind::Text, 4);
    WriteDouble(mask, 0, 3, 20);
    WriteDouble(mask, 0, 4, 20);
    WriteDouble(mask, 0, 5, 19);
    WriteText(mask, 0, 7, "0");
    WriteText(mask, 0, 8, "EUR");
    WriteText(mask, 0, 9, "0");
    WriteText(mask, 0, 20, "EUR");
  }
  TListBox& Liste() { return *FieldInfo(mask, 0, 1).List(); }
  void Fuellen(const Sheet& zeilen) {
    for (const std::string& z : zeilen) Liste().AddString(z.c_str());
  }
};

TEST(KaViKorTimeSheet, Mode2PutsTheTimeBillAtTheTopOfTheSheet) {
  const Sheet vorher = Lines({Header("Beratung"), SubTotal(0)});
  struct Case {
    const char* name;
    std::string text, betrag, waehrung;
    Sheet oben;
    int gewaehlt;
  };
  const std::vector<Case> cases = {
      {"one row", kKurz, "1.234,50", "EUR", {Beleg(kKurz, "1.234,50", '0')}, 1},
      {"one row in DM", kKurz, "99,00", "DM", {Beleg(kKurz, "99,00", '0', " DM")}, 1},
      {"two rows",
       kLang,
       "1.234,50",
       "EUR",
       {TextReihe(kLangEins), Beleg(kLangZwei, "1.234,50", '1')},
       2},
  };
  for (const Case& c : cases) {
    BlattMaske m;
    m.Fuellen(vorher);
    WriteText(m.mask, 0, 2, ZeitRechnungZeile(c.text, c.betrag));
    WriteText(m.mask, 0, 20, c.waehrung);
    EXPECT_EQ(KaViKorTimeSheet(m.mask, 0, "2,1,2,20"), 0) << c.name;
    ExpectSheet(Join(c.oben, vorher), m.Liste().Items(), c.name);
    EXPECT_EQ(m.Liste().GetSelIndex(), c.gewaehlt) << c.name;
  }
  BlattMaske ohneListe;
  EXPECT_EQ(KaViKorTimeSheet(ohneListe.mask, 0, "2,21,2,20"), 0);
}

// A time bill whose amount is no number or lies beyond the largest amount, or whose amount does
// not fit the amount column, is refused with a message: no row goes into the sheet, never a row
// of stars or of 0,00.
TEST(KaViKorTimeSheet, Mode2AmountThatIsNoAmountIsRefused) {
  const Sheet vorher = Lines({Header("Beratung"), SubTotal(0)});
  struct Case {
    std::string betrag;
    std::string meldung;
  };
  const std::vector<Case> cases = {
      {"999999999999,99",
       "Der Betrag der Zeitrechnung 999999999999,99 liegt nicht zwischen -999.999.999,99 und "
       "999.999.999,99."},
      {"abc", "Der Betrag der Zeitrechnung \"abc\" ist keine Zahl."},
      {"1e300", "Der Betrag der Zeitrechnung \"1e300\" ist keine Zahl."},
      {"-999.999.999,99",
       "Der Betrag -999.999.999,99 passt nicht in die 12 Zeichen seiner Spalte."},
  };
  for (const Case& c : cases) {
    BlattMaske m;
    m.Fuellen(vorher);
    WriteText(m.mask, 0, 2, ZeitRechnungZeile(kKurz, c.betrag));
    Journal::Instance().Clear();
    EXPECT_EQ(KaViKorTimeSheet(m.mask, 0, "2,1,2,20"), -1000) << c.betrag;
    ExpectSheet(vorher, m.Liste().Items(), c.betrag);
    EXPECT_EQ(
        Journal::Instance().Lines(),
        std::vector<std::string>{"Box [Fehler] " + c.meldung + " Es wurde nichts geändert. -> OK"})
        << c.betrag;
  }
}

// The sheet of one instance around a time-bill position; the totals as the recalculation
// draws them (the end sum named after the instance), or blank (`gerechnet` false) to show that
// nothing recomputed them.
Sheet Blatt(const Sheet& position, double zwischensumme, double mwst, bool gerechnet = true) {
  return Join(Lines({Header("Beratung"), Value(5000, 'E')}), position,
              SubTotalAndVat(zwischensumme, "19,00", mwst, "EUR", gerechnet),
              EndSumRows(gerechnet ? "Endsumme Beratung" : "Endsumme", zwischensumme + mwst, 'd',
                         "EUR", gerechnet));
}

TEST(KaViKorTimeSheet, Mode5BringsTheTimeBillRowsInLine) {
  const Sheet einzeln = {Beleg(kKurz, "1.234,50", '0')};
  const Sheet zweiReihen = {TextReihe(kLangEins), Beleg(kLangZwei, "1.234,50", '1')};
  struct Case {
    const char* name;
    Sheet position;
    std::string text, betrag;
    Sheet danach;  // the whole sheet afterwards
    const char* region = "";
    double regionProzent = 0;
  };
  // 1.234,50 + 19 % 234,56 (234,555) = 1.469,06; 1.500,00 + 285,00 = 1.785,00.
  const std::vector<Case> cases = {
      {"unchanged: no recalculation", einzeln, kKurz, "1.234,50", Blatt(einzeln, 0, 0, false)},
      {"unchanged two rows", zweiReihen, kLang, "1.234,50", Blatt(zweiReihen, 0, 0, false)},
      {"amount only", einzeln, kKurz, "1.500,00",
       Blatt({Beleg(kKurz, "1.500,00", '0')}, 1500, 285)},
      {"amount only, two rows", zweiReihen, kLang, "1.500,00",
       Blatt({TextReihe(kLangEins), Beleg(kLangZwei, "1.500,00", '1')}, 1500, 285)},
      // The text row goes with its amount row: no row is left behind.
      {"two rows become one", zweiReihen, kKurz, "1.234,50", Blatt(einzeln, 1234.50, 234.56)},
      {"one row becomes two", einzeln, kLang, "1.234,50", Blatt(zweiReihen, 1234.50, 234.56)},
      {"a longer description is a new one",
       {Beleg("Beratung", "1.234,50", '0')},
       kKurz,
       "1.234,50",
       Blatt(einzeln, 1234.50, 234.56)},
  };
  for (const Case& c : cases) {
    BlattMaske m;
    m.Fuellen(Blatt(c.position, 0, 0, false));
    WriteText(m.mask, 0, 2, ZeitRechnungZeile(c.text, c.betrag));
    m.Liste().SetSelIndex(0);
    EXPECT_EQ(KaViKorTimeSheet(m.mask, 0, "5,1,2,3,4,5,6,7,8,9,10,20"), 0) << c.name;
    ExpectSheet(c.danach, m.Liste().Items(), c.name);
    EXPECT_EQ(m.Liste().GetSelIndex(), m.Liste().GetCount() - 1) << c.name;
  }
}

// The share factor of the reduced-fee region reaches the recalculation: the value row is marked
// with it.
TEST(KaViKorTimeSheet, Mode5RecomputesWithTheRegionFactor) {
  struct Case {
    const char* region;
    double prozent;
    const char* marke;  // columns 105-109 of the value row afterwards
  };
  for (const Case& c : std::vector<Case>{
           {"O", 0, "90,00"}, {"Ost", 80, "80,00"}, {"W", 80, "     "}, {"", 0, "     "}}) {
    BlattMaske m;
    m.Fuellen(Blatt({Beleg(kKurz, "1.234,50", '0')}, 0, 0, false));
    WriteText(m.mask, 0, 2, ZeitRechnungZeile(kKurz, "1.500,00"));
    WriteText(m.mask, 0, 6, c.region);
    WriteDouble(m.mask, 0, 10, c.prozent);
    EXPECT_EQ(KaViKorTimeSheet(m.mask, 0, "5,1,2,3,4,5,6,7,8,9,10,20"), 0) << c.region;
    EXPECT_EQ(m.Liste().Items()[1].substr(105, 5), c.marke) << c.region;
  }
}

// Mode 5 refuses a time bill whose amount is no number, and a new amount whose recalculated
// sum does not fit the column: the sheet stays as it was.
TEST(KaViKorTimeSheet, Mode5AmountThatIsNoAmountIsRefused) {
  const Sheet blatt = Blatt({Beleg(kKurz, "1.234,50", '0')}, 0, 0, false);
  for (const std::string betrag : {"abc", "999.999.999,99"}) {
    BlattMaske m;
    m.Fuellen(blatt);
    WriteText(m.mask, 0, 2, ZeitRechnungZeile(kKurz, betrag));
    m.Liste().SetSelIndex(0);
    Journal::Instance().Clear();
    EXPECT_EQ(KaViKorTimeSheet(m.mask, 0, "5,1,2,3,4,5,6,7,8,9,10,20"), -1000) << betrag;
    ExpectSheet(blatt, m.Liste().Items(), betrag);
    EXPECT_EQ(Journal::Instance().Entries().size(), 1u) << betrag;
  }
}

// Two time bills in one instance, each position carrying its bill's number as mode 2 writes it
// (bill 8 above bill 7): bill 7 changed from 1.234,50 to 1.600,00 rewrites its own position, and
// the instance comes to 1.600,00 + 200,00 = 1.800,00, 19 % VAT 342,00, 2.142,00. A bill whose
// position the sheet does not hold (9), and one whose text names no number while every position
// carries one, change nothing. (The first time-bill position, bill 8's, was once rewritten:
// 2.834,50 / 538,56 / 3.373,06.)
TEST(KaViKorTimeSheet, Mode5RewritesThePositionOfTheBillsOwnNumber) {
  const auto mitNummer = [](std::string zeile, long nummer, int ende) {
    const std::string n = std::to_string(nummer);
    zeile.replace(ende - n.size(), n.size(), n);
    return zeile;
  };
  const std::string acht = mitNummer(Beleg("Besprechung", "200,00", '0'), 8, 109);
  const std::string sieben = mitNummer(Beleg(kKurz, "1.234,50", '0'), 7, 109);
  struct Case {
    const char* name;
    long nummer;
    Sheet danach;
  };
  const Case cases[] = {
      {"bill 7 changed", 7,
       Blatt({acht, mitNummer(Beleg(kKurz, "1.600,00", '0'), 7, 109)}, 1800, 342)},
      {"bill 9 is not in the sheet", 9, Blatt({acht, sieben}, 0, 0, false)},
      {"a bill without number", 0, Blatt({acht, sieben}, 0, 0, false)},
  };
  for (const Case& c : cases) {
    BlattMaske m;
    m.Fuellen(Blatt({acht, sieben}, 0, 0, false));
    std::string zeile = ZeitRechnungZeile(kKurz, "1.600,00");
    if (c.nummer != 0) zeile = mitNummer(zeile, c.nummer, 12);
    WriteText(m.mask, 0, 2, zeile);
    EXPECT_EQ(KaViKorTimeSheet(m.mask, 0, "5,1,2,3,4,5,6,7,8,9,10,20"), 0) << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    ExpectSheet(c.danach, m.Liste().Items(), c.name);
  }
}

TEST(KaViKorTimeSheet, Mode5WithoutTimeBillRowChangesNothing) {
  BlattMaske m;
  const Sheet blatt = Blatt({}, 0, 0, false);
  m.Fuellen(blatt);
  WriteText(m.mask, 0, 2, ZeitRechnungZeile(kKurz, "1.500,00"));
  EXPECT_EQ(KaViKorTimeSheet(m.mask, 0, "5,1,2,3,4,5,6,7,8,9,10,20"), 0);
  ExpectSheet(blatt, m.Liste().Items(), "no time bill");
  EXPECT_EQ(m.Liste().GetSelIndex(), static_cast<int>(blatt.size()) - 1);
}

}  // namespace
