// The claim for legal-advice aid fees through KaViKorBRH: the totals of a cost sheet by fee
// number, and the texts of the claim form.
#include "feecalc32/advice_aid/advice_aid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "winapi/journal.h"

using fee_test::Row;

namespace {

// The claim mask B (sheet list 1, texts 2 to 12, a date 13) opened by the mask K that holds
// the eight totals in fields 2 to 9.
struct Antrag {
  CKVI_Window k{nullptr, nullptr, "Beratungshilfe"};
  CKVI_Window b{nullptr, &k, "Kostenblatt"};
  Antrag() {
    for (int f = 2; f <= 9; ++f) k.AddField(f, FieldKind::Double).doubleValue = -1;
    b.AddField(1, FieldKind::List);
    for (int f = 2; f <= 12; ++f) b.AddField(f, FieldKind::Text, 200);
    b.AddField(13, FieldKind::Date);
    kvi::Journal::Instance().Clear();
  }
  void Text(int field, const std::string& text) { kvi::WriteText(&b, 0, field, text); }
  std::string Text(int field) { return kvi::ReadText(&b, 0, field, 200); }
  std::vector<double> Summen() {
    std::vector<double> s;
    for (int f = 2; f <= 9; ++f) s.push_back(kvi::ReadDouble(&k, 0, f));
    return s;
  }
};

Row Pauschale(const char* nummer, double betrag) {
  return Row("aPAUS", betrag, "BETRAG", "EUR", 0, "Gebühr").Set({81, 6}, nummer);
}
Row Betrag(const char* code, double betrag) {
  return Row(code, betrag, "BETRAG", "EUR");
}

TEST(KaViKorBRH, TotalsByFeeNumberUpToTheVatLine) {
  struct Case {
    const char* name;
    std::vector<std::string> blatt;
    std::vector<double> summen;  // 2501, 2502, 2503-2507, 2508, postage, disbursements, copies,
                                 // sum
  } cases[] = {
      {"flat fees, a copy and postage; nothing after the VAT line counts",
       {Row("_INST", 0, "LEER", "EUR", 0, "Beratungshilfe"), Pauschale("2501", 30),
        Pauschale("2503", 70), Betrag("aFOTO", 5), Betrag("aPORT", 6),
        Row("pMWST", 21.09, "BETRAG", "EUR", 0, "19 % Umsatzsteuer"), Pauschale("2502", 40),
        Betrag("aPORT", 8)},
       {30, 0, 70, 0, 6, 0, 5, 111}},
      {"share lines are passed over, other fees and subtractions not counted",
       {Pauschale("2502", 85), Pauschale("2504", 150), Pauschale("2507", 100),
        Pauschale("2508", 60), Pauschale("2600", 99), Betrag("oQUOT", 500), Betrag("sZAHL", -40),
        Betrag("aAUSL", 17), Betrag("aCOPY", 2.5), Betrag("aFOTO", 1), Betrag("aPORT", 4.5),
        Betrag("aGEBU", 300)},
       {0, 85, 250, 60, 4.5, 17, 3.5, 420}},
      // The advice fee credited against the business fee (Anm. 2 zu Nr. 2501 VV RVG) is not
      // claimed: its credit lowers the total of 2501 and the sum (once 38,50 too much: 188,50).
      {"a credited flat fee lowers its total",
       {Pauschale("2501", 38.5), Pauschale("2503", 93.5),
        Row("sPAUS", -38.5, "BETRAG", "EUR", 0, "abzgl. Beratungsgebühr").Set({81, 6}, "2501"),
        Betrag("aAUSL", 20), Betrag("aPORT", 36.5)},
       {0, 0, 93.5, 0, 36.5, 20, 0, 150}},
      {"an empty sheet", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Antrag a;
    fee_test::Fill(*dynamic_cast<TListBox*>(a.b.Field(1)->control.get()), c.blatt);
    EXPECT_EQ(0, KaViKorBRH(&a.b, 0, "0,1,2,3,4,5,6,7,8,9")) << c.name;
    EXPECT_EQ(c.summen, a.Summen()) << c.name;
  }
  // A sheet field the mask lacks leaves the results as they were, without a message.
  Antrag a;
  EXPECT_EQ(0, KaViKorBRH(&a.b, 0, "0,99,2,3,4,5,6,7,8,9"));
  EXPECT_EQ(std::vector<double>(8, -1), a.Summen());
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

TEST(KaViKorBRH, AddressInOneLine) {
  struct Case {
    const char* args;
    std::vector<std::string> texte;  // fields 2, 3, ...
    int ergebnis;                    // result field
    std::string erwartet;
  } cases[] = {
      {"1,0,2,3,4", {"", "Berlin"}, 4, ", Berlin"},
      {"1,0,2,3,4", {"10115", "Berlin"}, 4, "10115, Berlin"},
      {"1,0,2,3,4", {"10115", ""}, 4, "10115"},
      {"1,1,2,3,4,5,6",
       {"Hauptstraße 1", "10115", "Berlin", "Deutschland"},
       6,
       "Hauptstraße 1, 10115, Berlin, Deutschland"},
      {"1,1,2,3,4,5,6", {"Hauptstraße 1", "10115", "", ""}, 6, "Hauptstraße 1, 10115"},
      {"1,1,2,3,4,5,6", {"", "10115", "Berlin", "Deutschland"}, 6, "Berlin, Deutschland"},
      {"1,1,2,3,4,5,6", {"", "10115", "", ""}, 6, ""},
      {"1,2,2,3,4,5", {"Anna Muster", "", "Berlin"}, 5, "Anna Muster, Berlin"},
      {"1,3,2,3,4,5",
       {"Anna Muster", "Hauptstraße 1", "10115 Berlin"},
       5,
       "Anna Muster, Hauptstraße 1, 10115 Berlin"},
      // Three texts of 46 characters make a line longer than 100; it is not cut.
      {"1,2,2,3,4,5",
       {std::string(46, 'a'), std::string(46, 'b'), std::string(46, 'c')},
       5,
       std::string(46, 'a') + ", " + std::string(46, 'b') + ", " + std::string(46, 'c')},
  };
  for (const Case& c : cases) {
    Antrag a;
    for (std::size_t i = 0; i < c.texte.size(); ++i) a.Text(2 + static_cast<int>(i), c.texte[i]);
    EXPECT_EQ(0, KaViKorBRH(&a.b, 0, c.args)) << c.args;
    EXPECT_EQ(c.erwartet, a.Text(c.ergebnis)) << c.args << " " << c.erwartet;
  }
}

TEST(KaViKorBRH, TextInGroupsOfFourAndTextWithDate) {
  Antrag a;
  for (int f = 2; f <= 11; ++f) a.Text(f, "alt");
  a.Text(12, "DE89370400440532013000");
  EXPECT_EQ(0, KaViKorBRH(&a.b, 0, "2,12,2,3,4,5,6,7,8,9,10,11"));
  const std::vector<std::string> gruppen = {"DE89", "3704", "0044", "0532", "0130",
                                            "00",   "",     "",     "",     ""};
  for (int f = 2; f <= 11; ++f) EXPECT_EQ(gruppen[f - 2], a.Text(f)) << "field " << f;

  a.Text(12, std::string(40, '9'));  // read up to 36 characters: nine groups
  EXPECT_EQ(0, KaViKorBRH(&a.b, 0, "2,12,2,3,4,5,6,7,8,9,10,11"));
  for (int f = 2; f <= 10; ++f) EXPECT_EQ("9999", a.Text(f)) << "field " << f;
  EXPECT_EQ("", a.Text(11));

  a.Text(2, "Amtsgericht Berlin-Mitte");
  kvi::WriteDate(&a.b, 0, 13, 45000);  // 17.03.2023: day 0 is 01.01.1900
  EXPECT_EQ(0, KaViKorBRH(&a.b, 0, "3,2,13,3"));
  EXPECT_EQ("Amtsgericht Berlin-Mitte, 17.03.2023", a.Text(3));

  EXPECT_EQ(0, KaViKorBRH(&a.b, 0, "4,2,13,3")) << "no such mode";
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

}  // namespace
