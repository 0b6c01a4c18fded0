/*
 * Drives the modes of KaViKorKopierkosten that attach, drop, remove and sum list entries through
 * the exported function, and calls InstanzNummer directly. Each test builds its windows in memory,
 * fills their lists and fields, passes field numbers as comma-separated items and reads the fields
 * back afterwards. The attachment lives in two carried arrays whose handles stand in Long fields:
 * the entry numbers in group order, and one pair per group of instance and number of entries. So
 * numbers {101, 103, 102} with pairs {2, 2, 2, 1} are two groups of instance 2, the first holding
 * 101 and 103. The group count and the total of entries stand in fields of their own and must
 * agree with the arrays. The journal is shared by the tests, so it is cleared before a call whose
 * boxes are counted.
 */
#include "feecalc32/copies/attached_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;
using Array = std::vector<int32_t>;

namespace {

std::string KopienBlattZeile(const char* code) {
  return Linie({{0, code}, {75, code}});
}

// A copy of the source list: pages at 21, record number at 65 (and at 74 for all-lines kinds),
// amounts at 17 and 47.
std::string KopienQuelle(const char* seiten, long nummer, const char* betrag17 = "",
                         const char* betrag47 = "") {
  // The number goes to both 65 and 74 because sub-mode 2 reads it at 74 and the other sub-modes at
  // 65. An amount at 17 is 12 characters wide and covers the page column at 21, so a test passes
  // either pages or betrag17 and leaves the other empty.
  std::string n = std::to_string(nummer);
  return Linie({{17, betrag17}, {21, seiten}, {47, betrag47}, {65, n}, {74, n}}, 100);
}

// The masks of a copy entry: the cost sheet (two levels up), the mask that holds the arrays
// (one level up) and the entry mask with the source list.
struct KopienMasken {
  // The order of these three members matters: members are constructed in the order of declaration,
  // and each window takes the address of the one before it as its parent.
  CKVI_Window blatt{nullptr, nullptr, "Kostenblatt"};
  CKVI_Window mitte{nullptr, &blatt, "Auslagen"};
  CKVI_Window eingabe{nullptr, &mitte, "Kopien"};

  KopienMasken() {
    // Both upper masks get a cost-sheet list and an instance count under the same field numbers,
    // because sub-modes 0 and 1 look for them two levels up and sub-modes 2 and 3 one level up. A
    // test has to select the line on the mask that its sub-mode reads.
    for (CKVI_Window* m : {&blatt, &mitte}) {
      m->AddField(10, FieldKind::List);
      m->AddField(11, FieldKind::Long);
    }
    for (int f = 5; f <= 8; ++f) mitte.AddField(f, FieldKind::Long);
    // Amount totals need a Double field, while the page total goes to the Long field 19. The entry
    // mask has a field 9 as well, since sub-mode 3 writes its total there and not into the parent.
    mitte.AddField(9, FieldKind::Double);
    mitte.AddField(19, FieldKind::Long);
    eingabe.AddField(2, FieldKind::MultiList);
    eingabe.AddField(9, FieldKind::Double);
    for (CKVI_Window* m : {&blatt, &mitte})
      for (const char* code : {"_INST", "aGEBU", "eNDSU", "_INST", "aGEBU", "eNDSU"})
        List(*m, 10)->AddString(KopienBlattZeile(code).c_str());
  }
  // Needs a field that holds a list; for another kind of control the cast gives null.
  static TListBox* List(CKVI_Window& m, int field) {
    return dynamic_cast<TListBox*>(m.Field(field)->control.get());
  }
  TListBox* Source() { return List(eingabe, 2); }
  // Adds to the selection and clears nothing selected before.
  void Select(std::initializer_list<int> lines) {
    for (int i : lines) Source()->SetSelIndex(i);
  }
  Array Nummern() { return Get(5); }
  Array Gruppen() { return Get(6); }
  // Handle 0 means that no array is attached and gives an empty result. A handle that carries no
  // such array gives {-999}, which no test expects, so a stale handle fails the comparison instead
  // of passing as empty.
  Array Get(int field) {
    int32_t h = ReadLong(&mitte, 0, field);
    if (h == 0) return {};
    const Array* a = CarriedAs<Array>(h);
    return a ? *a : Array{-999};
  }
  int32_t Long(int field) { return ReadLong(&mitte, 0, field); }
};

// Sub-mode 0 takes the selected lines, opens one new group for them and adds their pages to the
// total already in the field.
TEST(KopierkostenZuordnen, CopiesOpenAGroupPerCallAndAddPages) {
  KopienMasken m;
  m.Source()->AddString(KopienQuelle("   12", 101).c_str());
  m.Source()->AddString(KopienQuelle("    3", 102).c_str());
  m.Source()->AddString(KopienQuelle("    5", 103).c_str());
  KopienMasken::List(m.blatt, 10)->SetSelIndex(4);  // in instance 2
  WriteLong(&m.blatt, 0, 11, 2);
  WriteLong(&m.mitte, 0, 19, 40);  // pages already counted
  m.Select({0, 2});
  const char* args = "1,0,2,10,11,5,6,7,8,19";
  EXPECT_EQ(0, KaViKorKopierkosten(&m.eingabe, 0, args));
  EXPECT_EQ((Array{101, 103}), m.Nummern());
  EXPECT_EQ((Array{2, 2}), m.Gruppen());
  EXPECT_EQ(1, m.Long(7));
  EXPECT_EQ(2, m.Long(8));
  EXPECT_EQ(57, m.Long(19));

  // The same copies again: attached already, they are taken once; the call says so.
  Journal::Instance().Clear();
  EXPECT_EQ(0, KaViKorKopierkosten(&m.eingabe, 0, args));
  EXPECT_EQ((Array{101, 103}), m.Nummern());
  EXPECT_EQ(57, m.Long(19));
  EXPECT_EQ(1u, Journal::Instance().Entries().size());

  // A new copy opens a group of its own in the same instance.
  std::size_t handles = CarriedCount();
  // Only number 102 is new to the attachment, so the page total grows by its 3 pages, from 57 to
  // 60, and the pages of 101 and 103 are not added again.
  m.Select({1});
  EXPECT_EQ(0, KaViKorKopierkosten(&m.eingabe, 0, args));
  // Both arrays are carried anew when an entry is added. An unchanged count shows that the two
  // previous ones were given up in the same call and none piles up.
  EXPECT_EQ(handles, CarriedCount()) << "the old arrays are released";
  EXPECT_EQ((Array{101, 103, 102}), m.Nummern());
  EXPECT_EQ((Array{2, 2, 2, 1}), m.Gruppen()) << "two groups of the same instance";
  EXPECT_EQ(2, m.Long(7));
  EXPECT_EQ(3, m.Long(8));
  EXPECT_EQ(60, m.Long(19));
}

// Sub-mode 2 needs no selection in the source list. Unlike sub-mode 0 it puts new entries into the
// group that the instance already has, and it opens a group only when there is none.
TEST(KopierkostenZuordnen, AllLinesExtendTheGroupOfTheirInstance) {
  KopienMasken m;
  m.Source()->AddString(KopienQuelle("", 7).c_str());
  m.Source()->AddString(KopienQuelle("", 8).c_str());
  WriteLong(&m.mitte, 0, 11, 2);
  KopienMasken::List(m.mitte, 10)->SetSelIndex(1);  // instance 1
  const char* args = "1,2,2,10,11,5,6,7,8,9";
  EXPECT_EQ(0, KaViKorKopierkosten(&m.eingabe, 0, args));
  KopienMasken::List(m.mitte, 10)->SetSelIndex(3);  // instance 2: its entries are attached already
  // Entries 7 and 8 belong to instance 1 by now. An entry is attached to one instance only, so
  // this call finds nothing new and must not leave an empty group for instance 2.
  EXPECT_EQ(0, KaViKorKopierkosten(&m.eingabe, 0, args));
  EXPECT_EQ((Array{7, 8}), m.Nummern());
  KopienMasken::List(m.mitte, 10)
      ->SetSelIndex(2);  // instance 1 again: its group grows by the new one
  m.Source()->AddString(KopienQuelle("", 9).c_str());
  EXPECT_EQ(0, KaViKorKopierkosten(&m.eingabe, 0, args));
  EXPECT_EQ((Array{7, 8, 9}), m.Nummern());
  // One pair, not two: the group of instance 1 went from two entries to three when 9 was added.
  EXPECT_EQ((Array{1, 3}), m.Gruppen());
  EXPECT_EQ(1, m.Long(7));
  EXPECT_EQ(3, m.Long(8));
  // In another instance only a new entry opens a group there.
  KopienMasken::List(m.mitte, 10)->SetSelIndex(3);
  m.Source()->AddString(KopienQuelle("", 10).c_str());
  EXPECT_EQ(0, KaViKorKopierkosten(&m.eingabe, 0, args));
  EXPECT_EQ((Array{7, 8, 9, 10}), m.Nummern());
  EXPECT_EQ((Array{1, 3, 2, 1}), m.Gruppen());
  EXPECT_EQ(2, m.Long(7));
  EXPECT_EQ(4, m.Long(8));
}

TEST(KopierkostenZuordnen, AmountTotalsCountThisCallOnly) {
  struct Case {
    const char* name;
    const char* args;
    bool inDieMitte;  // the total goes into the parent, else into the entry mask
    double expected;
  };
  const std::vector<Case> cases = {
      {"amounts at 17 into the parent", "1,1,2,10,11,5,6,7,8,9", true, 30.75},
      {"amounts at 47 into the entry mask", "1,3,2,10,11,5,6,7,8,9", false, 1001.5},
  };
  for (const Case& c : cases) {
    KopienMasken m;
    m.Source()->AddString(KopienQuelle("", 1, "       10,25", "    1.000,00").c_str());
    m.Source()->AddString(KopienQuelle("", 2, "       20,50", "        1,50").c_str());
    m.Select({0, 1});
    // The 500 set beforehand must vanish: 10,25 + 20,50 gives 30.75, not 530.75. This is the
    // difference from the page total of sub-mode 0, which goes on counting from the field's value.
    WriteDouble(&m.mitte, 0, 9, 500);
    WriteDouble(&m.eingabe, 0, 9, 500);
    // Sub-mode 1 reads the selected cost-sheet line from the upper mask and sub-mode 3 from the
    // middle one, so both lists get a selection and one setup serves both cases.
    KopienMasken::List(m.blatt, 10)->SetSelIndex(0);
    KopienMasken::List(m.mitte, 10)->SetSelIndex(0);
    EXPECT_EQ(0, KaViKorKopierkosten(&m.eingabe, 0, c.args)) << c.name;
    CKVI_Window* ziel = c.inDieMitte ? &m.mitte : &m.eingabe;
    EXPECT_DOUBLE_EQ(c.expected, ReadDouble(ziel, 0, 9)) << c.name;
    EXPECT_EQ((Array{1, 2}), m.Nummern()) << c.name;
  }
}

TEST(KopierkostenZuordnen, NothingSelectedWritesNothingArraysDisagreeingAreRefused) {
  KopienMasken m;
  m.Source()->AddString(KopienQuelle("    4", 1).c_str());
  const char* args = "1,0,2,10,11,5,6,7,8,19";
  // Nothing selected, or an empty list for kind 2: refused with a box, nothing written (it
  // answered done and left the counts of the call before standing).
  WriteLong(&m.mitte, 0, 8, 2);
  for (const char* a : {args, "1,2,2,10,11,5,6,7,8,19"}) {
    // This compares pointers: the first pass uses args itself and keeps the unselected line, the
    // second uses another literal and empties the list, because sub-mode 2 would take an
    // unselected line too.
    if (a != args) m.Source()->ClearList();
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorKopierkosten(&m.eingabe, 0, a)) << a;
    EXPECT_EQ(0, m.Long(5)) << a;
    EXPECT_EQ(2, m.Long(8)) << a;
    ASSERT_EQ(1u, Journal::Instance().Entries().size()) << a;
    EXPECT_NE(std::string::npos, Journal::Instance().Lines()[0].find("Eintrag")) << a;
  }
  m.Source()->AddString(KopienQuelle("    4", 1).c_str());

  // A group count that the arrays do not hold, or an item that names no field of the mask
  // above: refused with a box, everything stays (it answered done and left the counts of the
  // call before standing).
  m.Select({0});
  int32_t nummern = Carry(Array{5});
  WriteLong(&m.mitte, 0, 5, nummern);
  WriteLong(&m.mitte, 0, 6, Carry(Array{1, 1}));
  // Three groups would need six values in the pair array, which holds only the two of one group.
  WriteLong(&m.mitte, 0, 7, 3);
  WriteLong(&m.mitte, 0, 8, 1);
  for (const char* a : {args, "1,0,2,10,11,5,6,,8,19", "1,0,2,10,11,5,6,7,88,19"}) {
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorKopierkosten(&m.eingabe, 0, a)) << a;
    // Comparing the handle, not just the contents, shows that the refused call did not replace the
    // array by an equal one.
    EXPECT_EQ(nummern, m.Long(5)) << a;
    EXPECT_EQ(3, m.Long(7)) << a;
    EXPECT_EQ(1, m.Long(8)) << a;
    EXPECT_EQ(0, m.Long(19)) << a;
    ASSERT_EQ(1u, Journal::Instance().Entries().size()) << a;
    EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Fehler") << a;
  }
  Journal::Instance().Clear();
}

// Modes 7 and 8 work on fields of the calling mask: 10 the cost sheet, 11 instances,
// 5 numbers, 6 groups, 8 total, 7 number of groups, 12 the number to drop.
struct Gruppenmaske {
  CKVI_Window mask{nullptr, nullptr, "Kostenblatt"};
  // The pair array holds two values per group, hence size() / 2 for field 7. gruppen is moved away
  // in the last statement because its size is still needed before that; an empty array is written
  // as handle 0.
  Gruppenmaske(Array nummern, Array gruppen, int selected) {
    mask.AddField(10, FieldKind::List);
    for (int f : {11, 5, 6, 7, 8}) mask.AddField(f, FieldKind::Long);
    mask.AddField(12, FieldKind::Text, 14);
    for (const char* code : {"_INST", "aGEBU", "eNDSU", "_INST", "aGEBU", "eNDSU"})
      KopienMasken::List(mask, 10)->AddString(KopienBlattZeile(code).c_str());
    KopienMasken::List(mask, 10)->SetSelIndex(selected);
    WriteLong(&mask, 0, 11, 2);
    WriteLong(&mask, 0, 5, nummern.empty() ? 0 : Carry(nummern));
    WriteLong(&mask, 0, 7, static_cast<int32_t>(gruppen.size() / 2));
    WriteLong(&mask, 0, 8, static_cast<int32_t>(nummern.size()));
    WriteLong(&mask, 0, 6, gruppen.empty() ? 0 : Carry(std::move(gruppen)));
  }
  Array Get(int field) {
    int32_t h = ReadLong(&mask, 0, field);
    const Array* a = CarriedAs<Array>(h);
    return h == 0 ? Array{} : (a ? *a : Array{-999});
  }
};

TEST(KopierkostenZuordnen, DropGroupsAndEntries) {
  // selected is a line of the cost sheet and not an instance number: 0 and 1 lie in instance 1, 4
  // in instance 2. drop is the text of field 12, which only calls with a seventh item after the
  // mode read.
  struct Case {
    const char* name;
    const char* args;
    Array nummern, gruppen;
    int selected;
    const char* drop;
    Array expNummern, expGruppen;
    int32_t expGesamt, expAnzahl;
  };
  // In the case that drops 2 from {1, 2, 3} with pairs {1, 2, 2, 1}, the group of instance 1
  // shrinks to one entry, giving {1, 3} and {1, 1, 2, 1}. Number 3 belongs to instance 2, so
  // naming it with instance 1 selected changes nothing. A group that loses its last entry takes
  // its pair with it, which lowers the group count too.
  const std::vector<Case> cases = {
      {"mode 7, the only group", "7,10,11,5,6,8,7", {4, 5}, {2, 2}, 4, "", {}, {}, 0, 0},
      {"mode 7 keeps the other instance's group",
       "7,10,11,5,6,8,7",
       {1, 2, 3},
       {1, 2, 2, 1},
       1,
       "",
       {3},
       {2, 1},
       1,
       1},
      {"mode 7 without a group of the instance changes nothing",
       "7,10,11,5,6,8,7",
       {3},
       {2, 1},
       1,
       "",
       {3},
       {2, 1},
       1,
       1},
      {"mode 8, group of one entry goes without reading the number",
       "8,10,11,5,6,8,7",
       {1, 2, 3},
       {1, 2, 2, 1},
       4,
       "",
       {1, 2},
       {1, 2},
       2,
       1},
      {"mode 8 drops the number from the group",
       "8,10,11,5,6,8,7,12",
       {1, 2, 3},
       {1, 2, 2, 1},
       0,
       "2",
       {1, 3},
       {1, 1, 2, 1},
       2,
       2},
      {"mode 8, a number twice in the group goes once",
       "8,10,11,5,6,8,7,12",
       {2, 2, 3},
       {1, 2, 2, 1},
       0,
       "2",
       {2, 3},
       {1, 1, 2, 1},
       2,
       2},
      {"mode 8, a number the instance does not hold",
       "8,10,11,5,6,8,7,12",
       {1, 2, 3},
       {1, 2, 2, 1},
       0,
       "3",
       {1, 2, 3},
       {1, 2, 2, 1},
       3,
       2},
      {"mode 8, the last entry of the only group",
       "8,10,11,5,6,8,7,12",
       {9},
       {1, 1},
       0,
       "9",
       {},
       {},
       0,
       0},
      // A second call for an entry dropped already: the instance's last entry is another one
      // and stays attached.
      {"mode 8, the only entry left is not the one named",
       "8,10,11,5,6,8,7,12",
       {9},
       {1, 1},
       0,
       "7",
       {9},
       {1, 1},
       1,
       1},
  };
  for (const Case& c : cases) {
    Gruppenmaske g(c.nummern, c.gruppen, c.selected);
    WriteText(&g.mask, 0, 12, c.drop);
    // The answer is 0 even where nothing was dropped, so only the arrays and counts tell the
    // outcomes apart.
    EXPECT_EQ(0, KaViKorKopierkosten(&g.mask, 0, c.args)) << c.name;
    EXPECT_EQ(c.expNummern, g.Get(5)) << c.name;
    EXPECT_EQ(c.expGruppen, g.Get(6)) << c.name;
    EXPECT_EQ(c.expGesamt, ReadLong(&g.mask, 0, 8)) << c.name;
    EXPECT_EQ(c.expAnzahl, ReadLong(&g.mask, 0, 7)) << c.name;
  }
}

TEST(KopierkostenZuordnen, SumsOfLists) {
  CKVI_Window mitte(nullptr, nullptr, "Auslagen");
  CKVI_Window mask(nullptr, &mitte, "Liste");
  mask.AddField(1, FieldKind::List);
  mask.AddField(2, FieldKind::Long);
  mask.AddField(3, FieldKind::Text, 12);
  mask.AddField(4, FieldKind::Long);
  mask.AddField(5, FieldKind::Long);
  TListBox* liste = KopienMasken::List(mask, 1);
  // Summand at 1 (10 characters; as amount 12), record number at 12.
  liste->AddString(Linie({{1, "         4"}, {12, "          11"}}, 30).c_str());
  liste->AddString(Linie({{1, "         6"}, {12, "          12"}}, 30).c_str());
  liste->AddString(Linie({{1, "        10"}, {12, "          11"}}, 30).c_str());

  // Mode 2 adds up every line, 4 + 6 + 10. With 1 as second item the sum goes as a whole number
  // into a Long field, with 0 as an amount into a text field of 12 characters.
  EXPECT_EQ(0, KaViKorKopierkosten(&mask, 0, "2,1,1,4"));
  EXPECT_EQ(20, ReadLong(&mask, 0, 4));
  EXPECT_EQ(0, KaViKorKopierkosten(&mask, 0, "2,1,0,3"));
  EXPECT_EQ("       20,00", mask.Field(3)->Text());

  // Mode 5 stops as soon as the matches reach the number of entries: the third line, whose
  // number also matches, is not read.
  WriteLong(&mask, 0, 2, Carry(Array{11}));
  WriteLong(&mask, 0, 5, 1);
  // Mode 5 adds to what the field holds: 100 + 4 from the first line. Reading the third line as
  // well would give 114.
  WriteLong(&mask, 0, 4, 100);
  EXPECT_EQ(0, KaViKorKopierkosten(&mask, 0, "5,1,2,5,4"));
  EXPECT_EQ(104, ReadLong(&mask, 0, 4));
  // Two entries: lines 0 (11) and 1 (12) match, and the walk ends before line 2.
  ReplaceFieldObject(&mask, 0, 2, Carry(Array{11, 12}));
  WriteLong(&mask, 0, 5, 2);
  WriteLong(&mask, 0, 4, 0);
  EXPECT_EQ(0, KaViKorKopierkosten(&mask, 0, "5,1,2,5,4"));
  EXPECT_EQ(10, ReadLong(&mask, 0, 4));
}

TEST(KopierkostenZuordnen, RemoveAttachedLines) {
  struct Case {
    const char* name;
    int kind;
    std::vector<std::string> lines;
    std::vector<std::string> left;
  };
  const std::vector<std::string> k0 = {Linie({{65, "5"}}, 100), Linie({{65, "6"}}, 100),
                                       Linie({{65, "5"}}, 100), Linie({{65, "7"}}, 100)};
  // Number 9 is not attached, so only the amount at 41 decides between these two lines: the one
  // with 0,00 leaves the list and the one with 10,00 stays.
  const std::string gebucht = Linie({{74, "9"}, {94, "      12"}, {41, "        0,00"}}, 110);
  const std::string mitBetrag = Linie({{74, "9"}, {94, "      12"}, {41, "       10,00"}}, 110);
  // The 55 of kind 2 stays although it begins with the attached 5: numbers are compared as a
  // whole. The column differs by kind, so a number in another kind's column would not be found.
  const std::vector<Case> cases = {
      {"kind 0: numbers at 65, neighbours removed in turn", 0, k0, {k0[1], k0[3]}},
      {"kind 1: booked without amount goes too",
       1,
       {Linie({{74, "5"}}, 110), gebucht, mitBetrag},
       {mitBetrag}},
      {"kind 2: numbers at 100",
       2,
       {Linie({{100, "5"}}, 110), Linie({{100, "55"}}, 110)},
       {Linie({{100, "55"}}, 110)}},
      {"kind 4: numbers at 80",
       4,
       {Linie({{80, "7"}}, 110), Linie({{80, "5"}}, 110)},
       {Linie({{80, "7"}}, 110)}},
  };
  for (const Case& c : cases) {
    CKVI_Window oben(nullptr, nullptr, "Kostenblatt");
    CKVI_Window mitte(nullptr, &oben, "Auslagen");
    CKVI_Window mask(nullptr, &mitte, "Liste");
    mask.AddField(1, FieldKind::List);
    for (CKVI_Window* w : {&oben, &mitte}) {
      w->AddField(3, FieldKind::Long);
      w->AddField(4, FieldKind::Long);
    }
    // The arrays belong on the parent's parent for kind 3 and on the parent for the others.
    CKVI_Window& halter = c.kind == 3 ? oben : mitte;
    WriteLong(&halter, 0, 3, Carry(Array{5}));
    WriteLong(&halter, 0, 4, 1);
    for (const std::string& l : c.lines) KopienMasken::List(mask, 1)->AddString(l.c_str());
    std::string args = "6," + std::to_string(c.kind) + ",1,3,4";
    EXPECT_EQ(0, KaViKorKopierkosten(&mask, 0, args.c_str())) << c.name;
    EXPECT_EQ(c.left, KopienMasken::List(mask, 1)->Items()) << c.name;
  }
}

TEST(InstanzNummer, AmongTheFirstHeaders) {
  TListBox liste;
  for (const char* code : {"_TEXT", "_INST", "aGEBU", "_INST", "aGEBU", "_INST", "aGEBU"})
    liste.AddString(KopienBlattZeile(code).c_str());
  struct Case {
    int zeile, h, expected, kopf;
  };
  const std::vector<Case> cases = {
      {2, 3, 1, 1},   {4, 3, 2, 3}, {6, 3, 3, 5}, {6, 2, 2, 3},  // third header not counted
      {0, 3, 0, -1},                                             // above every header
      {-1, 3, 0, -1},                                            // nothing selected
  };
  for (const Case& c : cases) {
    int kopf = -1;
    EXPECT_EQ(c.expected, InstanzNummer(liste, c.zeile, c.h, &kopf)) << c.zeile << "/" << c.h;
    EXPECT_EQ(c.kopf, kopf) << c.zeile << "/" << c.h;
  }
}

}  // namespace
