#include "costcalc32/copies/taken_entries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/list_line.h"
#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;
using Array = std::vector<int32_t>;

namespace {

TListBox* List(CKVI_Window& m, int field) {
  return dynamic_cast<TListBox*>(m.Field(field)->control.get());
}

// A line of the notary's sheet: its code at 75, its row number at 80.
std::string BlattZeile(const char* code, char zeile) {
  return Linie({{0, code}, {75, code}, {80, std::string(1, zeile)}});
}

// The notary's sheet: instance 1 at line 0 with a second "_INST" row (row number 1, no header)
// at line 2, instance 2 at line 4.
void BlattFuellen(TListBox& blatt) {
  for (const auto& [code, zeile] : std::vector<std::pair<const char*, char>>{{"_INST", '0'},
                                                                             {"aGEBU", '0'},
                                                                             {"_INST", '1'},
                                                                             {"aGEBU", '0'},
                                                                             {"_INST", '0'},
                                                                             {"aGEBU", '0'}})
    blatt.AddString(BlattZeile(code, zeile).c_str());
}

Array Block(CKVI_Window& m, int field) {
  const int32_t h = ReadLong(&m, 0, field);
  if (h == 0) return {};
  const Array* a = CarriedAs<Array>(h);
  return a ? *a : Array{-999};
}

TEST(KaViKosKopierkosten, CopyCostsOfEveryLineByCurrency) {
  struct Case {
    const char* dm;
    const char* eur;
    const char* seiten;
    const char* kosten;  // columns 27-38
  };
  const std::vector<Case> cases = {
      {"DM", "", "   50", "       50,00"},  {"DM", "EUR", "   51", "       50,30"},
      {"", "EUR", "  120", "       35,50"}, {"", "EUR", "   50", "       25,00"},
      {"EUR", "", "   10", "        5,10"}, {"", "", "   51", "       25,65"},
      {"DM", "", "     ", "        0,00"},
  };
  for (const Case& c : cases) {
    CKVI_Window mask(nullptr, nullptr, "Kopien");
    mask.AddField(1, FieldKind::List);
    mask.AddField(2, FieldKind::Text, 3);
    mask.AddField(3, FieldKind::Text, 3);
    WriteText(&mask, 0, 2, c.dm);
    WriteText(&mask, 0, 3, c.eur);
    List(mask, 1)->AddString(Linie({{0, "Vertrag"}, {21, c.seiten}, {45, "x"}}, 50).c_str());
    EXPECT_EQ(0, KaViKosKopierkosten(&mask, 0, "0,1,2,3")) << c.dm << c.eur << c.seiten;
    EXPECT_EQ(Linie({{0, "Vertrag"}, {21, c.seiten}, {27, c.kosten}, {45, "x"}}, 50),
              List(mask, 1)->Items()[0])
        << c.dm << "/" << c.eur << "/" << c.seiten;
  }
}

// The masks of sub-function 1: the cost mask G (sheet 10, instances 11), the copy mask P that
// opened the entry mask (blocks 5-8, page total 19, amount total 9; its own sheet 10 and
// instances 11 for kinds 2 and 3) and the entry mask E with the source list 2 and the amount
// total 9 of kind 3.
struct Uebernahme {
  CKVI_Window G{nullptr, nullptr, "Kostenmaske"};
  CKVI_Window P{nullptr, &G, "Kopiekosten"};
  CKVI_Window E{nullptr, &P, "Auswahl"};

  Uebernahme() {
    for (CKVI_Window* m : {&G, &P}) {
      m->AddField(10, FieldKind::List);
      m->AddField(11, FieldKind::Long);
      BlattFuellen(*List(*m, 10));
      WriteLong(m, 0, 11, 2);
    }
    for (int f : {5, 6, 7, 8, 19}) P.AddField(f, FieldKind::Long);
    P.AddField(9, FieldKind::Double);
    E.AddField(2, FieldKind::MultiList);
    E.AddField(9, FieldKind::Double);
  }
  // An entry: pages at 21, amounts at 16 and 47, its record number at 65 and at 72.
  void Eintrag(const char* seiten, long nummer, const char* betrag16 = "",
               const char* betrag47 = "") {
    const std::string n = std::to_string(nummer);
    List(E, 2)->AddString(
        Linie({{16, betrag16}, {21, seiten}, {47, betrag47}, {65, n}, {72, n}}, 100).c_str());
  }
  void Waehle(std::initializer_list<int> zeilen) {
    List(E, 2)->SetSelIndexes(nullptr, -1, false);
    for (int i : zeilen) List(E, 2)->SetSelIndex(i);
  }
  void Zeile(int index) {
    List(G, 10)->SetSelIndex(index);
    List(P, 10)->SetSelIndex(index);
  }
  int Nehmen(int art) {
    const std::string args =
        "1," + std::to_string(art) + ",2,10,11,5,6,7,8," + (art == 0 ? "19" : "9");
    return KaViKosKopierkosten(&E, 0, args.c_str());
  }
  Array Nummern() { return Block(P, 5); }
  Array Paare() { return Block(P, 6); }
  int32_t Long(int field) { return ReadLong(&P, 0, field); }
};

TEST(KaViKosKopierkosten, CopiesTakenIntoOneInstanceMakeTwoPairsEachCopyOnce) {
  Uebernahme u;
  u.Eintrag("   12", 101);
  u.Eintrag("    3", 102);
  u.Eintrag("    5", 103);
  u.Zeile(3);  // below the second "_INST" row, which is no header: instance 1
  WriteLong(&u.P, 0, 19, 40);
  u.Waehle({0, 2});
  EXPECT_EQ(0, u.Nehmen(0));
  EXPECT_EQ((Array{101, 103}), u.Nummern());
  EXPECT_EQ((Array{1, 2}), u.Paare());
  EXPECT_EQ(1, u.Long(7));
  EXPECT_EQ(2, u.Long(8));
  EXPECT_EQ(57, u.Long(19));

  const std::size_t handles = CarriedCount();
  u.Waehle({1});
  EXPECT_EQ(0, u.Nehmen(0));
  EXPECT_EQ(handles, CarriedCount()) << "the old block and table are freed";
  EXPECT_EQ((Array{101, 103, 102}), u.Nummern());
  EXPECT_EQ((Array{1, 2, 1, 1}), u.Paare());
  EXPECT_EQ(2, u.Long(7));
  EXPECT_EQ(3, u.Long(8));
  EXPECT_EQ(60, u.Long(19));

  // A copy attached to instance 1 is taken once: not again into instance 2, nor into instance 1
  // after the list was filled afresh; the call says so. A new one goes into instance 2, its
  // numbers behind those of instance 1.
  u.Zeile(5);
  u.Waehle({0});
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(0, u.Nehmen(0));
  EXPECT_EQ((Array{101, 103, 102}), u.Nummern());
  EXPECT_EQ(60, u.Long(19));
  EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size());
  u.Eintrag("    7", 104);
  u.Waehle({0, 3});
  EXPECT_EQ(0, u.Nehmen(0));
  EXPECT_EQ((Array{101, 103, 102, 104}), u.Nummern());
  EXPECT_EQ((Array{1, 2, 1, 1, 2, 1}), u.Paare());
  EXPECT_EQ(67, u.Long(19));
}

// An entry without its record number can be neither taken once nor forgotten again: the call
// is refused with a box that names it, and nothing is taken, on every call (its pages were added
// to the page total again on every call). Selected (kind 0) and all entries (kind 2) alike.
TEST(KaViKosKopierkosten, AnEntryWithoutItsRecordNumberIsRefused) {
  for (int art : {0, 2}) {
    Uebernahme u;
    u.Eintrag("   12", 101);
    u.Eintrag("    3", 0);
    u.Zeile(3);
    WriteLong(&u.P, 0, 19, 40);
    u.Waehle({0, 1});
    for (int mal = 0; mal < 2; ++mal) {
      kvi::Journal::Instance().Clear();
      EXPECT_EQ(-1000, u.Nehmen(art)) << art;
      EXPECT_EQ(Array{}, u.Nummern()) << art;
      EXPECT_EQ(0, u.Long(8)) << art;
      EXPECT_EQ(40, u.Long(19)) << art;
      ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size()) << art;
      EXPECT_EQ(kvi::Journal::Instance().Entries()[0].caption, "Fehler") << art;
    }
  }
}

// The attachment's fields must be named and agree: an item that names no field of the mask
// above, or a count of pairs that its numbers do not hold, refuses the call with a box, and
// nothing changes (it answered done and left the counts of the call before standing).
TEST(KaViKosKopierkosten, AnAttachmentThatCannotBeReadIsRefused) {
  struct Fall {
    const char* name;
    const char* args;
    int32_t paare;  // written into field 7 before the call
  };
  const Fall faelle[] = {
      {"item 7 empty", "1,0,2,10,11,5,6,,8,19", 1},
      {"item 5 names no field", "1,0,2,10,11,55,6,7,8,19", 1},
      {"two pairs for the numbers of one", "1,0,2,10,11,5,6,7,8,19", 2},
  };
  for (const Fall& f : faelle) {
    Uebernahme u;
    u.Eintrag("   12", 101);
    u.Eintrag("    3", 102);
    u.Zeile(3);
    WriteLong(&u.P, 0, 19, 40);
    u.Waehle({0});
    ASSERT_EQ(0, u.Nehmen(0)) << f.name;
    WriteLong(&u.P, 0, 7, f.paare);
    u.Waehle({1});
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKosKopierkosten(&u.E, 0, f.args)) << f.name;
    EXPECT_EQ(Array{101}, u.Nummern()) << f.name;
    EXPECT_EQ(1, u.Long(8)) << f.name;
    EXPECT_EQ(52, u.Long(19)) << f.name;
    ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size()) << f.name;
    EXPECT_EQ(kvi::Journal::Instance().Entries()[0].caption, "Fehler") << f.name;
  }
  kvi::Journal::Instance().Clear();
}

TEST(KaViKosKopierkosten, AllEntriesJoinThePairOfTheirInstance) {
  Uebernahme u;
  u.Eintrag("", 7);
  u.Eintrag("", 8);
  u.Zeile(1);
  EXPECT_EQ(0, u.Nehmen(2));
  // Attached already: neither instance 2 nor instance 1 takes them again.
  u.Zeile(4);
  EXPECT_EQ(0, u.Nehmen(2));
  u.Zeile(1);
  EXPECT_EQ(0, u.Nehmen(2));
  EXPECT_EQ((Array{7, 8}), u.Nummern());
  // A new entry joins the pair of its instance (1), or opens one in instance 2.
  u.Eintrag("", 9);
  EXPECT_EQ(0, u.Nehmen(2));
  u.Zeile(4);
  u.Eintrag("", 10);
  EXPECT_EQ(0, u.Nehmen(2));
  EXPECT_EQ((Array{7, 8, 9, 10}), u.Nummern());
  EXPECT_EQ((Array{1, 3, 2, 1}), u.Paare());
  EXPECT_EQ(2, u.Long(7));
  EXPECT_EQ(4, u.Long(8));
}

TEST(KaViKosKopierkosten, AmountTotalsAndAnEmptySheet) {
  struct Case {
    const char* name;
    int art;
    bool leeresBlatt;
    bool inP;  // the total goes into the copy mask, else into the entry mask
    double total;
    Array paare;
  };
  const std::vector<Case> cases = {
      {"amounts at 16 into the copy mask", 1, false, true, 30.75, {1, 2}},
      {"amounts at 47 into the entry mask", 3, false, false, 1001.5, {1, 2}},
      {"an empty sheet takes into instance 0", 1, true, true, 30.75, {0, 2}},
  };
  for (const Case& c : cases) {
    Uebernahme u;
    u.Eintrag("", 1, "       10,25", "    1.000,00");
    u.Eintrag("", 2, "       20,50", "        1,50");
    if (c.leeresBlatt) {
      List(u.G, 10)->ClearList();
      List(u.P, 10)->ClearList();
    }
    u.Zeile(c.leeresBlatt ? -1 : 0);
    WriteDouble(&u.P, 0, 9, 500);
    WriteDouble(&u.E, 0, 9, 500);
    u.Waehle({0, 1});
    EXPECT_EQ(0, u.Nehmen(c.art)) << c.name;
    EXPECT_DOUBLE_EQ(c.total, ReadDouble(c.inP ? &u.P : &u.E, 0, 9)) << c.name;
    EXPECT_EQ(c.paare, u.Paare()) << c.name;
  }

  // Nothing selected: refused with a box, no field is written.
  Uebernahme u;
  u.Eintrag("    4", 1);
  u.Zeile(0);
  WriteLong(&u.P, 0, 19, 9);
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, u.Nehmen(0));
  EXPECT_EQ(0, u.Long(5));
  EXPECT_EQ(9, u.Long(19));
  ASSERT_EQ(1u, Journal::Instance().Entries().size());
  EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Fehler");
  Journal::Instance().Clear();
}

// Sub-functions 7 and 8 on the fields of the calling mask: 10 the sheet, 11 instances, 5 block,
// 6 table, 8 number of record numbers, 7 number of pairs, 12 the code.
struct Vergessen {
  CKVI_Window mask;
  Vergessen(const Array& nummern, const Array& paare, int zeile, CKVI_IsamKavi* db)
      : mask(db, nullptr, "Kostenmaske") {
    mask.AddField(10, FieldKind::List);
    for (int f : {11, 5, 6, 7, 8}) mask.AddField(f, FieldKind::Long);
    mask.AddField(12, FieldKind::Text, 5);
    BlattFuellen(*List(mask, 10));
    List(mask, 10)->SetSelIndex(zeile);
    WriteLong(&mask, 0, 11, 2);
    WriteLong(&mask, 0, 5, nummern.empty() ? 0 : Carry(Array(nummern)));
    WriteLong(&mask, 0, 6, paare.empty() ? 0 : Carry(Array(paare)));
    WriteLong(&mask, 0, 7, static_cast<int32_t>(paare.size() / 2));
    WriteLong(&mask, 0, 8, static_cast<int32_t>(nummern.size()));
  }
};

struct VergessenFall {
  const char* name;
  const char* args;
  Array nummern, paare;
  int zeile;
  Array expNummern, expPaare;
};

void Pruefen(const VergessenFall& c, CKVI_IsamKavi* db = nullptr) {
  Vergessen v(c.nummern, c.paare, c.zeile, db);
  WriteText(&v.mask, 0, 12, "COPY1");
  EXPECT_EQ(0, KaViKosKopierkosten(&v.mask, 0, c.args)) << c.name;
  EXPECT_EQ(c.expNummern, Block(v.mask, 5)) << c.name;
  EXPECT_EQ(c.expPaare, Block(v.mask, 6)) << c.name;
  EXPECT_EQ(static_cast<int32_t>(c.expNummern.size()), ReadLong(&v.mask, 0, 8)) << c.name;
  EXPECT_EQ(static_cast<int32_t>(c.expPaare.size() / 2), ReadLong(&v.mask, 0, 7)) << c.name;
}

TEST(KaViKosKopierkosten, ForgettingTheEntriesOfAnInstance) {
  const char* args = "7,10,11,5,6,8,7";
  const std::vector<VergessenFall> cases = {
      {"the only pair", args, {4, 5}, {2, 2}, 5, {}, {}},
      {"the other instance keeps its pair", args, {1, 2, 3}, {1, 2, 2, 1}, 1, {3}, {2, 1}},
      {"every pair of the instance goes", args, {1, 2, 3, 4}, {1, 2, 2, 1, 1, 1}, 3, {3}, {2, 1}},
      {"an instance without a pair changes nothing", args, {3}, {2, 1}, 1, {3}, {2, 1}},
  };
  for (const VergessenFall& c : cases) Pruefen(c);
}

TEST(KaViKosKopierkosten, ForgettingTheEntriesWhoseRecordCarriesTheCode) {
  // Records 101 and 103 carry the code COPY1, 102 another; 104 does not exist.
  kvi::testing::TestOffice buero(
      "table JOURNAL\n"
      "D_JO_AUTO=101 D_JO_SUBJECT=\"COPY1 Vertrag\"\n"
      "D_JO_AUTO=102 D_JO_SUBJECT=\"COPY2 Vollmacht\"\n"
      "D_JO_AUTO=103 D_JO_SUBJECT=COPY1\n");
  const char* args = "8,10,11,5,6,8,7,12,JOURNAL,JOURNALSA,0,12";
  const std::vector<VergessenFall> cases = {
      {"the only pair of one number carrying the code", args, {101}, {1, 1}, 1, {}, {}},
      // Another code: the entry is not the one to forget (a second call after 101 went).
      {"the only pair of one number carrying another code", args, {102}, {1, 1}, 1, {102}, {1, 1}},
      {"the number carrying the code goes", args, {101, 102}, {1, 2}, 1, {102}, {1, 1}},
      // Two numbers carry the code: the count follows the numbers kept.
      {"block and table agree", args, {101, 103, 102}, {1, 3}, 1, {102}, {1, 1}},
      {"a missing record goes", args, {102, 104}, {1, 2}, 1, {102}, {1, 1}},
      {"every pair of the instance; the other instance keeps the code",
       args,
       {101, 102, 103, 102, 101, 103},
       {1, 2, 2, 2, 1, 2},
       0,
       {102, 103, 102},
       {1, 1, 2, 2}},
      {"a pair that keeps no number goes", args, {101, 103, 102}, {1, 2, 2, 1}, 0, {102}, {2, 1}},
      {"an instance without a pair", args, {101}, {2, 1}, 0, {101}, {2, 1}},
      {"a table the dictionary does not know",
       "8,10,11,5,6,8,7,12,KOPIEN,JOURNALSA,0,12",
       {101, 102},
       {1, 2},
       0,
       {101, 102},
       {1, 2}},
      {"a field number the record definition lacks",
       "8,10,11,5,6,8,7,12,JOURNAL,JOURNALSA,0,99",
       {101, 102},
       {1, 2},
       0,
       {101, 102},
       {1, 2}},
  };
  for (const VergessenFall& c : cases) Pruefen(c, buero.Db());
}

TEST(KaViKosKopierkosten, TotalsCountsAndTakenEntriesLeavingASelection) {
  CKVI_Window mask(nullptr, nullptr, "Liste");
  mask.AddField(1, FieldKind::List);
  for (int f : {2, 4, 5}) mask.AddField(f, FieldKind::Long);
  mask.AddField(3, FieldKind::Text, 12);
  TListBox* liste = List(mask, 1);
  // Count (or amount) at 1, record number at 12.
  liste->AddString(Linie({{1, "         4"}, {12, "          11"}}, 30).c_str());
  liste->AddString(Linie({{1, "         6"}, {12, "          12"}}, 30).c_str());
  liste->AddString(Linie({{1, "        10"}, {12, "          11"}}, 30).c_str());
  EXPECT_EQ(0, KaViKosKopierkosten(&mask, 0, "2,1,1,4"));
  EXPECT_EQ(20, ReadLong(&mask, 0, 4));
  EXPECT_EQ(0, KaViKosKopierkosten(&mask, 0, "2,1,0,3"));
  EXPECT_EQ("       20,00", mask.Field(3)->Text());
  // Sub-function 5 stops once it found as many matches as the block holds numbers.
  WriteLong(&mask, 0, 2, Carry(Array{11}));
  WriteLong(&mask, 0, 5, 1);
  WriteLong(&mask, 0, 4, 100);
  EXPECT_EQ(0, KaViKosKopierkosten(&mask, 0, "5,1,2,5,4"));
  EXPECT_EQ(104, ReadLong(&mask, 0, 4));

  struct Case {
    int art;
    Spalte spalte;
  };
  for (const Case& c : std::vector<Case>{
           {0, {65, 15}}, {1, {72, 15}}, {2, {100, 10}}, {3, {80, 12}}, {4, {80, 12}}}) {
    CKVI_Window G(nullptr, nullptr, "Kostenmaske");
    CKVI_Window P(nullptr, &G, "Kopiekosten");
    CKVI_Window E(nullptr, &P, "Auswahl");
    E.AddField(1, FieldKind::List);
    for (CKVI_Window* w : {&G, &P}) {
      w->AddField(3, FieldKind::Long);
      w->AddField(4, FieldKind::Long);
    }
    CKVI_Window& halter = c.art == 3 ? G : P;
    WriteLong(&halter, 0, 3, Carry(Array{5, 9}));
    WriteLong(&halter, 0, 4, 2);
    const auto zeile = [&](const char* n) {
      std::string z(120, ' ');
      z.replace(c.spalte.start + c.spalte.breite - std::strlen(n), std::strlen(n), n);
      return z;
    };
    // Two taken entries one after the other both go.
    for (const char* n : {"5", "9", "7", "55"}) List(E, 1)->AddString(zeile(n).c_str());
    const std::string args = "6," + std::to_string(c.art) + ",1,3,4";
    EXPECT_EQ(0, KaViKosKopierkosten(&E, 0, args.c_str())) << c.art;
    EXPECT_EQ((std::vector<std::string>{zeile("7"), zeile("55")}), List(E, 1)->Items()) << c.art;
  }
}

TEST(KaViKosKopierkosten, OtherSubFunctionsAndMissingListsChangeNothing) {
  CKVI_Window mask(nullptr, nullptr, "Liste");
  mask.AddField(4, FieldKind::Long);
  WriteLong(&mask, 0, 4, 3);
  // (The sums without their list are refused: missing_lists_test.cpp.)
  for (const char* args : {"3,1,2,3", "9", "0,1,2,3", "6,0,1,3,4", "7,1,11,5,6,8,4",
                           "8,1,11,5,6,8,4,12,JOURNAL,JOURNALSA,0,12"})
    EXPECT_EQ(0, KaViKosKopierkosten(&mask, 0, args)) << args;
  EXPECT_EQ(3, ReadLong(&mask, 0, 4));
}

}  // namespace
