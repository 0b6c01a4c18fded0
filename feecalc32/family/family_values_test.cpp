#include "feecalc32/family/family_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/family/family_block.h"
#include "feecalc32/testing/office_testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::familie::WertBlock;
using kvi::testing::Linie;

namespace {

// A matter line as the mask shows it: name, mark and the four values as their texts.
std::string FamilienSache(const char* name, const char* marke, const char* w1 = "0,00",
                          const char* w2 = "0,00", const char* w3 = "0,00",
                          const char* w4 = "0,00") {
  auto rechts = [](const char* wert) {
    std::string text(wert);
    return std::string(14 - text.size(), ' ') + text;
  };
  return Linie({{0, name},
                {13, marke},
                {15, rechts(w1)},
                {31, rechts(w2)},
                {46, rechts(w3)},
                {61, rechts(w4)}},
               80);
}

// The family-value mask: matter list 10, sum list 11, kind 12, entry fields 13 (name), 14 (mark)
// and 15-18 (values), block fields 20-22 of the three instances with their mark-and-name texts
// 24-26, the instance 23, the flag 27, the currency 28, the eight column totals 30-37.
struct Familienmaske {
  CKVI_Window mask;
  TListBox* sachen;
  TListBox* summen;

  explicit Familienmaske(const char* art = "Scheidung") {
    mask.AddField(10, FieldKind::List);
    mask.AddField(11, FieldKind::List);
    mask.AddField(12, FieldKind::Text, 30);
    mask.AddField(13, FieldKind::Text, 11);
    mask.AddField(14, FieldKind::Text, 1);
    for (int f = 15; f <= 18; ++f) mask.AddField(f, FieldKind::Double);
    for (int f = 20; f <= 23; ++f) mask.AddField(f, FieldKind::Long);
    for (int f = 24; f <= 26; ++f) mask.AddField(f, FieldKind::Text, 32);
    mask.AddField(27, FieldKind::Text, 1);
    mask.AddField(28, FieldKind::Text, 3);
    for (int f = 30; f <= 37; ++f) mask.AddField(f, FieldKind::Double);
    sachen = dynamic_cast<TListBox*>(mask.Field(10)->control.get());
    summen = dynamic_cast<TListBox*>(mask.Field(11)->control.get());
    WriteText(&mask, 0, 12, art);
    EXPECT_EQ(0, Aufruf("12,10,11,12"));
    Journal::Instance().Clear();
  }
  ~Familienmaske() {
    for (int f = 20; f <= 22; ++f) ReleaseCarried(ReadLong(&mask, 0, f));
  }

  int Aufruf(const std::string& args) { return KaViKorFamilie(&mask, 0, args.c_str()); }
  // Types the values of matter line `index` and takes them with its mark.
  void Eingeben(int index, const char* marke, std::vector<double> werte, const char* name = "") {
    sachen->SetSelIndex(index);
    WriteText(&mask, 0, 13, name);
    WriteText(&mask, 0, 14, marke);
    for (int s = 0; s < 4; ++s) WriteDouble(&mask, 0, 15 + s, werte[s]);
    EXPECT_EQ(0, Aufruf("0,10,0,13,14,15,16,17,18"));
  }
  WertBlock* Block(int feld) { return CarriedAs<WertBlock>(ReadLong(&mask, 0, feld)); }
  const std::string& SachZeile(int i) const { return sachen->Items()[i]; }
  const std::string& SummenZeile(int i) const { return summen->Items()[i]; }
};

TEST(FamilienKatalog, BothCataloguesWithMarksAndSumLines) {
  struct Case {
    const char* art;
    std::vector<std::string> namen;
    std::string marken;
  };
  const std::vector<Case> cases = {
      {"Scheidung",
       {"Ehesache", "Vers.ausgl", "elter.Sorge", "Hausr/Wohng", "Zugewinn", "Unt.-Gatte",
        "Unt.-Kind", "Umg.recht", "Sonstige"},
       "jjjnnjjnn"},
      {"Einstw. Anordnung",
       {"PK-Vorschuß", "Herausgabe", "Umg.-recht", "elter.Sorge", "Hausr/Wohng", "Unt.-Gatte",
        "Unt.-Kind", "Sonstige", "Sonstige"},
       "jjjjjjjnn"},
      {"", {"PK-Vorschuß"}, "j"},
  };
  for (const Case& c : cases) {
    Familienmaske f(c.art);
    ASSERT_EQ(9, f.sachen->GetCount()) << c.art;
    for (std::size_t i = 0; i < c.namen.size(); ++i)
      EXPECT_EQ(FamilienSache(c.namen[i].c_str(), std::string(1, c.marken[i]).c_str()),
                f.SachZeile(i))
          << c.art << " line " << i;
    // A sum line's name is 14 characters wide, over the column of the mark.
    EXPECT_EQ(FamilienSache("Summe rechtsh.", "."), f.SummenZeile(0)) << c.art;
    EXPECT_EQ(FamilienSache("Summe nicht rh", "h"), f.SummenZeile(1)) << c.art;
  }
}

TEST(FamilienSummen, PendingAndOtherMattersByColumn) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::vector<double>>> eingaben;  // line, values (marks as listed)
    std::string rechtshaengig, nicht;                           // sum lines' first two values
  };
  const std::vector<Case> cases = {
      {"only pending matters",
       {{0, {3000, 0, 0, 0}}, {1, {1000, 250.5, 0, 0}}},
       "4.000,00|250,50",
       "0,00|0,00"},
      {"a matter not pending",
       {{0, {3000, 0, 0, 0}}, {3, {1.15, 2.3, 0, 0}}},
       "3.000,00|0,00",
       "1,15|2,30"},
      {"nothing entered", {}, "0,00|0,00", "0,00|0,00"},
  };
  auto zwei = [](const std::string& zeile) {
    auto wert = [&](int at) {
      std::string t = zeile.substr(at, 14);
      return t.substr(t.find_first_not_of(' '));
    };
    return wert(15) + "|" + wert(31);
  };
  for (const Case& c : cases) {
    Familienmaske f;
    for (const auto& [zeile, werte] : c.eingaben)
      f.Eingeben(zeile, std::string(1, f.SachZeile(zeile)[13]).c_str(), werte);
    EXPECT_EQ(0, f.Aufruf("0,10,1,11"));
    EXPECT_EQ(c.rechtshaengig, zwei(f.SummenZeile(0))) << c.name;
    EXPECT_EQ(c.nicht, zwei(f.SummenZeile(1))) << c.name;
    EXPECT_TRUE(f.SummenZeile(0).starts_with("Summe rechtsh.")) << c.name;
  }
}

// A value of a matter that is no number is never counted as 0: the sums are refused with a
// message and stay as they were.
TEST(FamilienSummen, TextThatIsNoNumberIsRefused) {
  Familienmaske f;
  std::string zeile = f.SachZeile(0);
  zeile.replace(15, 14, "   zwölf Euro ");
  f.sachen->DeleteString(0);
  f.sachen->InsertString(zeile.c_str(), 0);
  f.Eingeben(1, "j", {100, 0, 0, 0});
  const std::string vorher = f.SummenZeile(0);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(-1000, f.Aufruf("0,10,1,11"));
  EXPECT_EQ(vorher, f.SummenZeile(0));
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Fehler] Der Wert \"zwölf Euro\" ist keine Zahl. Es wurde nichts geändert. -> "
                "OK"});
  kvi::Journal::Instance().Clear();
}

TEST(FamilienEingabe, NameOnlyOnTheLastLineAndNotSonstige) {
  struct Case {
    int zeile;
    const char* name;
    const char* erwartet;
  };
  const std::vector<Case> cases = {
      {3, "Haustiere", "Hausr/Wohng"},
      {8, "Haustiere", "Haustiere"},
      {8, "Sonstige 2", "Sonstige"},
  };
  for (const Case& c : cases) {
    Familienmaske f;
    f.Eingeben(c.zeile, "j", {1500, 0, 0, 12.5}, c.name);
    EXPECT_EQ(FamilienSache(c.erwartet, "j", "1.500,00", "0,00", "0,00", "12,50"),
              f.SachZeile(c.zeile))
        << c.name;
    EXPECT_EQ(c.zeile, f.sachen->GetSelIndex());
    EXPECT_EQ(FamilienSache("Summe rechtsh.", "."), f.SummenZeile(0))
        << "an entry computes no totals";
  }
}

// The pending mark of an entry: 'J' and 'N' count as 'j' and 'n' (a "J" once put the matter into
// the sum of the others); an empty or another mark is refused with a box naming it, the line as
// it was.
TEST(FamilienEingabe, PendingMarkOfEitherCaseAnyOtherRefused) {
  struct Case {
    const char* marke;
    const char* zeile;  // the mark the line holds afterwards
    int ergebnis;
  };
  const std::vector<Case> cases = {
      {"J", "j", 0}, {"N", "n", 0}, {"n", "n", 0}, {"", "n", 1000}, {"x", "n", 1000}};
  for (const Case& c : cases) {
    Familienmaske f;
    f.sachen->SetSelIndex(3);  // "Hausr/Wohng", not pending
    WriteText(&f.mask, 0, 14, c.marke);
    WriteDouble(&f.mask, 0, 16, 2000);
    EXPECT_EQ(c.ergebnis, f.Aufruf("0,10,0,13,14,15,16,17,18")) << c.marke;
    EXPECT_EQ(c.zeile, f.SachZeile(3).substr(13, 1)) << c.marke;
    EXPECT_EQ(c.ergebnis == 0 ? 0u : 1u, Journal::Instance().Entries().size()) << c.marke;
    Journal::Instance().Clear();
  }
}

// A value beyond the block, and a negative one (a matter value is never negative), is refused
// where it enters: the line stays as it was.
TEST(FamilienEingabe, ValueBeyondTheBlockOrNegativeIsRefused) {
  for (double wert : {30'000'000.0, -500.0}) {
    Familienmaske f;
    f.sachen->SetSelIndex(0);
    WriteText(&f.mask, 0, 14, "j");
    WriteDouble(&f.mask, 0, 15, wert);
    EXPECT_EQ(1000, f.Aufruf("0,10,0,13,14,15,16,17,18")) << wert;
    EXPECT_EQ(FamilienSache("Ehesache", "j"), f.SachZeile(0)) << wert;
    ASSERT_EQ(1u, Journal::Instance().Entries().size()) << wert;
    EXPECT_EQ("Fehler", Journal::Instance().Entries()[0].caption);
    Journal::Instance().Clear();
  }
}

TEST(FamilienBlock, ListIntoBothHalvesAndBackInWholeCents) {
  Familienmaske f;
  f.Eingeben(0, "j", {1.15, 2.3, 0.29, 4.01});
  f.Eingeben(8, "n", {100, 0, 0, 0.07}, "Haustiere");
  EXPECT_EQ(0, f.Aufruf("0,10,1,11"));
  WriteLong(&f.mask, 0, 23, 2);
  EXPECT_EQ(0, f.Aufruf("6,1,0,10,11,23,20,21,22"));
  const std::size_t objekte = CarriedCount();
  EXPECT_EQ(0, f.Aufruf("6,1,1,10,11,23,20,21,22"));
  EXPECT_EQ(objekte, CarriedCount()) << "the second half goes into the same block";
  EXPECT_EQ(nullptr, f.Block(20));
  const WertBlock* block = f.Block(21);
  ASSERT_NE(nullptr, block);
  ASSERT_EQ(88u, block->size());
  // 1.15 is 115 cents, not the 114 of the cut binary product.
  for (int h : {0, 44}) {
    EXPECT_EQ(115, (*block)[h + 0]);
    EXPECT_EQ(230, (*block)[h + 1]);
    EXPECT_EQ(29, (*block)[h + 2]);
    EXPECT_EQ(401, (*block)[h + 3]);
    EXPECT_EQ(10000, (*block)[h + 32]);
    EXPECT_EQ(7, (*block)[h + 35]);
    EXPECT_EQ(115, (*block)[h + 36]);  // sums of the pending matters
    EXPECT_EQ(401, (*block)[h + 39]);
    EXPECT_EQ(10000, (*block)[h + 40]);  // sums of the others
    EXPECT_EQ(7, (*block)[h + 43]);
  }

  Familienmaske g;
  WriteLong(&g.mask, 0, 23, 2);
  WriteLong(&g.mask, 0, 21, Carry(*block));
  EXPECT_EQ(0, g.Aufruf("6,0,1,10,11,23,20,21,22"));
  EXPECT_EQ(FamilienSache("Ehesache", "j", "1,15", "2,30", "0,29", "4,01"), g.SachZeile(0));
  EXPECT_EQ(FamilienSache("Sonstige", "n", "100,00", "0,00", "0,00", "0,07"), g.SachZeile(8))
      << "names are not in the block";
  EXPECT_EQ(FamilienSache("Summe nicht rh", "h", "100,00", "0,00", "0,00", "0,07"),
            g.SummenZeile(1));
}

TEST(FamilienBlock, NoBlockNoHalfNoChange) {
  Familienmaske f;
  WriteLong(&f.mask, 0, 23, 1);
  const std::vector<std::string> vorher = f.sachen->Items();
  EXPECT_EQ(0, f.Aufruf("6,0,0,10,11,23,20,21,22")) << "back into the lists without a block";
  EXPECT_EQ(0, f.Aufruf("6,1,2,10,11,23,20,21,22")) << "a third half does not exist";
  EXPECT_EQ(nullptr, f.Block(20));
  EXPECT_EQ(vorher, f.sachen->Items());
}

TEST(FamilienBlock, ColumnTotalsOfBothHalves) {
  Familienmaske f;
  WertBlock block(88, 0);
  const int32_t werte[] = {100, 200, 300, 400};
  for (int s = 0; s < 4; ++s) {
    block[36 + s] = werte[s];
    block[40 + s] = 1;
    block[80 + s] = 2 * werte[s];
    block[84 + s] = 5;
  }
  block[0] = 999'999;  // a matter counts only through its sum
  WriteLong(&f.mask, 0, 22, Carry(block));
  WriteLong(&f.mask, 0, 23, 3);
  EXPECT_EQ(0, f.Aufruf("2,30,31,32,33,34,35,36,37,23,20,21,22"));
  const double erwartet[] = {1.01, 2.01, 3.01, 4.01, 2.05, 4.05, 6.05, 8.05};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(erwartet[i], ReadDouble(&f.mask, 0, 30 + i), 1e-9) << i;
}

TEST(FamilienBlock, DmBlockConvertedIntoEuroWithNewSums) {
  Familienmaske f;
  WertBlock block(88, 0);
  block[0] = 10000;      // 100,00 DM: 51,13 EUR
  block[1] = 225;        // 2,25 DM: 1,15 EUR, 115 cents (cutting gave 114)
  block[12] = 195583;    // line 3, not pending: 1.955,83 DM are 1.000,00 EUR
  block[4] = -500;       // stays, and counts in no sum
  block[44 + 8] = 1000;  // half 1, line 2: 10,00 DM are 5,11 EUR
  block[36] = 123;       // old sums go
  block[40] = 456;
  WriteLong(&f.mask, 0, 20, Carry(block));
  WriteLong(&f.mask, 0, 23, 1);
  WriteText(&f.mask, 0, 24, "jjjnnjjnn");

  WriteText(&f.mask, 0, 28, "EUR");
  EXPECT_EQ(0, f.Aufruf("4,28,23,20,24,21,25,22,26"));
  EXPECT_EQ(block, *f.Block(20)) << "an EUR sheet keeps its block";

  WriteText(&f.mask, 0, 28, "DM");
  EXPECT_EQ(0, f.Aufruf("4,28,23,20,24,21,25,22,26"));
  const WertBlock& euro = *f.Block(20);
  EXPECT_EQ(5113, euro[0]);
  EXPECT_EQ(115, euro[1]);
  EXPECT_EQ(100000, euro[12]);
  EXPECT_EQ(-500, euro[4]);
  EXPECT_EQ(511, euro[52]);
  EXPECT_EQ(5113, euro[36]);
  EXPECT_EQ(115, euro[37]);
  EXPECT_EQ(100000, euro[40]);
  EXPECT_EQ(0, euro[41]);
  EXPECT_EQ(511, euro[44 + 36]);
}

TEST(FamilienBetraege, EachDistinctAmountOnceWithItsCodes) {
  CKVI_Window mask;
  for (int f = 2; f <= 8; f += 2) mask.AddField(f, FieldKind::Double);
  for (int f = 3; f <= 9; f += 2) mask.AddField(f, FieldKind::Text, 5);
  mask.AddField(20, FieldKind::List);
  auto* liste = dynamic_cast<TListBox*>(mask.Field(20)->control.get());
  const double betraege[] = {100, 50, 100.004, 0};
  const char* codes[] = {"EHE", "VA", "SORGE", "UNT"};
  for (int i = 0; i < 4; ++i) {
    WriteDouble(&mask, 0, 2 * i + 2, betraege[i]);
    WriteText(&mask, 0, 2 * i + 3, codes[i]);
  }
  EXPECT_EQ(0, KaViKorFamilie(&mask, 0, "3,4,2,3,4,5,6,7,8,9,20"));
  const std::vector<std::string> erwartet = {
      Linie({{1, "         100,00"}, {16, "EHE"}}, 25),
      Linie({{16, "SORGE"}}, 25),
      Linie({{1, "          50,00"}, {16, "VA"}}, 25),
  };
  EXPECT_EQ(erwartet, liste->Items());
  EXPECT_EQ(0, KaViKorFamilie(&mask, 0, "3,4,2,3,4,5,6,7,8,9")) << "without the list item";
  EXPECT_EQ(3, liste->GetCount());
}

TEST(FamilienInstanz, InstanceOfTheSelectedSheetLine) {
  CKVI_Window blatt;
  blatt.AddField(5, FieldKind::List);
  CKVI_Window mask(nullptr, &blatt);
  mask.AddField(2, FieldKind::Long);
  mask.AddField(3, FieldKind::Long);
  auto* liste = dynamic_cast<TListBox*>(blatt.Field(5)->control.get());
  for (const char* kennung : {"_INST", "aGEBU", "_INST", "aGEBU", "aGEBU", "_INST"})
    liste->AddString(Linie({{75, kennung}}).c_str());
  struct Case {
    int markiert;
    int32_t schalter;
    int32_t erwartet;
  };
  const std::vector<Case> cases = {{1, 1, 1}, {2, 1, 2}, {4, 1, 2},
                                   {5, 1, 3}, {4, 0, 1}, {-1, 1, 0}};
  for (const Case& c : cases) {
    liste->SetSelIndex(c.markiert);
    WriteLong(&mask, 0, 2, c.schalter);
    WriteLong(&mask, 0, 3, 77);
    EXPECT_EQ(0, KaViKorFamilie(&mask, 0, "5,5,2,3"));
    EXPECT_EQ(c.erwartet, ReadLong(&mask, 0, 3)) << "line " << c.markiert;
  }
}

TEST(FamilienMerktext, MarksAndNamesBothWaysInBothCatalogues) {
  struct Case {
    const char* art;
    const char* text;             // from the list
    const char *zeile7, *zeile8;  // the names after the way back
  };
  const std::vector<Case> cases = {
      {"Scheidung", "jjjnnjjnnXHaustiere             ", "Umg.recht  ", "Name1      "},
      {"Anordnung", "jjjjjjjnnXHaustiere  Boot       ", "Name1      ", "Name2      "},
  };
  for (const Case& c : cases) {
    const bool scheidung = c.art[0] == 'S';
    Familienmaske f(c.art);
    if (!scheidung) {
      std::string zeile = f.SachZeile(7);
      zeile.replace(0, 11, "Haustiere  ");
      f.sachen->DeleteString(7);
      f.sachen->InsertString(zeile.c_str(), 7);
    }
    f.Eingeben(8, "n", {0, 0, 0, 0}, scheidung ? "Haustiere" : "Boot");
    WriteText(&f.mask, 0, 27, "X");
    WriteLong(&f.mask, 0, 23, 2);
    EXPECT_EQ(0, f.Aufruf("8,1,12,10,24,25,26,23,27"));
    EXPECT_EQ(c.text, ReadText(&f.mask, 0, 25, 33)) << c.art;

    Familienmaske g(c.art);
    WriteText(&g.mask, 0, 26, "nnnnnnnnnYName1      Name2      ");
    WriteLong(&g.mask, 0, 23, 5);
    EXPECT_EQ(0, g.Aufruf("8,0,12,10,24,25,26,23,27"));
    for (int z = 0; z < 9; ++z) EXPECT_EQ('n', g.SachZeile(z)[13]) << c.art << " line " << z;
    EXPECT_EQ(c.zeile7, g.SachZeile(7).substr(0, 11)) << c.art;
    EXPECT_EQ(c.zeile8, g.SachZeile(8).substr(0, 11)) << c.art;
    EXPECT_EQ("Y", ReadText(&g.mask, 0, 27, 2));
  }
}

TEST(FamilienMaske, InstanceComboAndFeeTablesChosen) {
  CKVI_Window mask;
  mask.AddField(2, FieldKind::Combo);
  EXPECT_EQ(0, KaViKorFamilie(&mask, 0, "9,1,2"));
  EXPECT_EQ("höhere Instanz", mask.Field(2)->control->GetWindowText());
  EXPECT_EQ(0, KaViKorFamilie(&mask, 0, "9,0,2"));
  EXPECT_EQ("1.Instanz", mask.Field(2)->control->GetWindowText());

  struct Case {
    const char* name;
    const char* args;
    const char* art;
    std::vector<std::pair<int, const char*>> felder;  // fields that differ from "EUR"
    const char* ergebnis;
  };
  const std::vector<Case> cases = {
      {"variant 0, all chosen", "11,0,2,3,4,5,6,7,8,9,10,11", "Scheidung", {}, "0"},
      {"variant 0, one reads keine",
       "11,0,2,3,4,5,6,7,8,9,10,11",
       "Anordnung",
       {{7, "keine"}},
       "1"},
      {"variant 0, item 10 only for a divorce",
       "11,0,2,3,4,5,6,7,8,9,10,11",
       "Anordnung",
       {{10, ""}},
       "0"},
      {"variant 0, item 10 for a divorce",
       "11,0,2,3,4,5,6,7,8,9,10,11",
       "Scheidung",
       {{10, "   "}},
       "1"},
      {"variant 1, item 3 not for a divorce",
       "11,1,2,3,4,5,6,7,8,9,10,11,12",
       "Scheidung",
       {{3, ""}},
       "0"},
      {"variant 1, item 3 otherwise", "11,1,2,3,4,5,6,7,8,9,10,11,12", "Anordnung", {{3, ""}}, "1"},
      {"variant 1, item 11 for a divorce",
       "11,1,2,3,4,5,6,7,8,9,10,11,12",
       "Scheidung",
       {{11, "keine"}},
       "1"},
  };
  for (const Case& c : cases) {
    CKVI_Window m;
    m.AddField(2, FieldKind::Text, 30);
    for (int f = 3; f <= 12; ++f) m.AddField(f, FieldKind::Text, 5);
    WriteText(&m, 0, 2, c.art);
    for (int f = 3; f <= 11; ++f) WriteText(&m, 0, f, "EUR");
    for (const auto& [feld, text] : c.felder) WriteText(&m, 0, feld, text);
    EXPECT_EQ(0, KaViKorFamilie(&m, 0, c.args));
    const bool variante1 = c.args[3] == '1';
    EXPECT_EQ(c.ergebnis, ReadText(&m, 0, variante1 ? 12 : 11, 2)) << c.name;
  }
}

TEST(FamilienMaske, ModeTenAndMissingListsDoNothing) {
  Familienmaske f;
  const std::vector<std::string> vorher = f.sachen->Items();
  for (const char* args : {"10,10,11,12", "13,10,11,12", "0,99,1,11", "0,10,1,99", "12,10,99,12"})
    EXPECT_EQ(0, f.Aufruf(args)) << args;
  EXPECT_EQ(vorher, f.sachen->Items());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

}  // namespace
