// The copy register (KaViKorRVG modes 3, 4, 6, 7, 11, 15, 17): its lines written by their
// columns, the sums and marks worked out by hand.
#include "feecalc32/rvg_entry/copy_register.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/record_numbers.h"
#include "feecalc32/testing/rvg_masks_testing.h"
#include "winapi/journal.h"

using namespace rvg_test;
using kvi::testing::Linie;

namespace {

std::string Rechts(long zahl, std::size_t breite) {
  const std::string text = std::to_string(zahl);
  return std::string(breite - text.size(), ' ') + text;
}

// A line of the copy register: mark, kind, pages, comment, record number, state.
std::string Register(char marke, long art, long seiten, long nummer, char zustand = '0',
                     const std::string& kommentar = "Akte") {
  return Linie({{5, std::string(1, marke)},
                {6, Rechts(art, 5)},
                {21, Rechts(seiten, 5)},
                {30, kommentar},
                {55, "14.12.2026"},
                {65, Rechts(nummer, 15)},
                {80, Rechts(art, 5)},
                {85, std::string(1, zustand)}},
               86);
}

// A sum text of mode 3: short name and four numbers of 10 characters.
std::string Summe(const std::string& name, long alle, long vorher, long hier, long markiert) {
  return name + Rechts(alle, 10) + Rechts(vorher, 10) + Rechts(hier, 10) + Rechts(markiert, 10);
}

// Mode 3 on the copy list of field 1 of E; the results in fields 2 (open copies) to 23.
struct Summen3 : Masken {
  explicit Summen3(const std::vector<std::string>& zeilen) {
    Zeilen(E(), 1, zeilen);
    Liste(E(), 2);
    for (int f = 3; f <= 11; ++f) Text(E(), f, "");
    for (int f = 12; f <= 23; ++f) Ganz(E(), f, -1);
    EXPECT_EQ(0, Rvg("3,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23"));
  }
  std::vector<int32_t> Ganzzahlen() {
    std::vector<int32_t> werte;
    for (int f = 12; f <= 23; ++f) werte.push_back(Ganz(E(), f));
    return werte;
  }
};

TEST(KopienSummieren, OpenCopyOfKind1c) {
  const std::string zeile = Register(' ', 8, 20, 17);
  Summen3 s({zeile});
  EXPECT_EQ(std::vector<std::string>{"7000 1c    " + zeile.substr(11)}, s.Liste(s.E(), 2).Items());
  EXPECT_EQ(Summe("7000 1c    ", 20, 0, 20, 0), s.Text(s.E(), 7));
  EXPECT_EQ(Summe("7000 1a    ", 0, 0, 0, 0), s.Text(s.E(), 3));
  EXPECT_EQ(Summe("7000 2     ", 0, 0, 0, 0), s.Text(s.E(), 11));
  EXPECT_EQ(std::vector<int32_t>(12, 0), s.Ganzzahlen());
}

TEST(KopienSummieren, BilledBeforeLessTheFreePages) {
  Summen3 s({Register(' ', 4, 150, 1, '1')});
  EXPECT_EQ(150, s.Ganz(s.E(), 14));
  EXPECT_EQ(50, s.Ganz(s.E(), 20));
  EXPECT_TRUE(s.Liste(s.E(), 2).Items().empty()) << "billed before: no open copy";
}

// Every group once: 1a 30 billed, 1b 150 billed and marked, 1c 80 billed, 1b colour 120 billed,
// 1c colour 200 marked (entered here), 1d 5 entered here, 2 10 billed, a line of kind 64 that
// is none of the nine. Totals billed: 30 + (150 - 100) + 80 = 160 and 120 - 100 = 20; marked:
// (150 - 100) = 50 and (200 - 100) = 100, each line counted once.
TEST(KopienSummieren, SumsOfAllGroups) {
  Summen3 s({Register(' ', 2, 30, 1, '1'), Register('1', 4, 150, 2, '1'),
             Register(' ', 8, 80, 3, '1'), Register(' ', 256, 120, 4, '1'),
             Register('2', 512, 200, 5), Register(' ', 16, 5, 6), Register(' ', 32, 10, 7, '1'),
             Register(' ', 64, 99, 8)});
  EXPECT_EQ(Summe("7000 1a    ", 30, 30, 0, 0), s.Text(s.E(), 3));
  EXPECT_EQ(Summe("7000 1a (f)", 0, 0, 0, 0), s.Text(s.E(), 4));
  EXPECT_EQ(Summe("7000 1b    ", 150, 150, 0, 150), s.Text(s.E(), 5));
  EXPECT_EQ(Summe("7000 1b (f)", 120, 120, 0, 0), s.Text(s.E(), 6));
  EXPECT_EQ(Summe("7000 1c    ", 80, 80, 0, 0), s.Text(s.E(), 7));
  EXPECT_EQ(Summe("7000 1c (f)", 200, 0, 200, 200), s.Text(s.E(), 8));
  EXPECT_EQ(Summe("7000 1d    ", 5, 0, 5, 0), s.Text(s.E(), 9));
  EXPECT_EQ(Summe("7000 1d (f)", 0, 0, 0, 0), s.Text(s.E(), 10));
  EXPECT_EQ(Summe("7000 2     ", 10, 10, 0, 0), s.Text(s.E(), 11));
  EXPECT_EQ((std::vector<int32_t>{30, 0, 150, 120, 80, 0, 0, 0, 160, 20, 50, 100}), s.Ganzzahlen());
  EXPECT_EQ((std::vector<std::string>{"7000 1d    " + Register(' ', 16, 5, 6).substr(11)}),
            s.Liste(s.E(), 2).Items());
}

TEST(KopienMarken, RecordNumbersOfTheMarkedLines) {
  for (int32_t alteAnzahl : {2, 0}) {
    Masken m;
    m.Zeilen(m.E(), 1,
             {Register('1', 2, 10, 11), Register(' ', 4, 20, 12), Register('3', 8, 30, 13)});
    const int32_t alt = kvi::Carry(kvi::RecordNumberArray{7, 8});
    m.Ganz(m.E(), 3, alteAnzahl);
    m.Ganz(m.E(), 4, alt);
    EXPECT_EQ(0, m.Rvg("4,1,0,3,4"));
    EXPECT_EQ(2, m.Ganz(m.E(), 3));
    EXPECT_EQ((std::vector<int32_t>{11, 13}), kvi::RecordNumbersOf(m.Ganz(m.E(), 4), 2));
    EXPECT_EQ(nullptr, kvi::CarriedObject(alt))
        << "the block the field held goes, also with a count of " << alteAnzahl;
    kvi::ReleaseCarried(m.Ganz(m.E(), 4));
  }
}

TEST(KopienMarken, MarkTakenOffAKind) {
  Masken m;
  m.Zeilen(m.E(), 1,
           {Register('2', 4, 10, 1), Register('2', 8, 20, 2), Register('3', 4, 30, 3),
            Register('2', 4, 40, 4)});
  m.Ganz(m.E(), 3, 2);
  m.Text(m.E(), 4, "1b ", 3);
  EXPECT_EQ(0, m.Rvg("4,1,1,3,4"));
  EXPECT_EQ((std::vector<std::string>{Register(' ', 4, 10, 1), Register('2', 8, 20, 2),
                                      Register('3', 4, 30, 3), Register(' ', 4, 40, 4)}),
            m.Liste(m.E(), 1).Items());
}

TEST(KopienMarken, KindsOfTheSelection) {
  Masken m;
  m.Zeilen(m.E(), 1,
           {Register(' ', 2, 10, 1), Register(' ', 4, 20, 2), Register(' ', 512, 30, 3),
            Register(' ', 32, 5, 4)},
           -1, true);
  const int gewaehlt[] = {0, 2, 3};
  m.Liste(m.E(), 1).SetSelIndexes(gewaehlt, 3, true);
  m.Text(m.E(), 3, "", 8);
  EXPECT_EQ(0, m.Rvg("4,1,2,3"));
  EXPECT_EQ("10000010", m.Text(m.E(), 3)) << "1a and 1c colour; Nr. 7000 2 has no place";
}

// 16 when the pages of 1b, of 1c (with the colour kinds of 1b and 1c), or item 5 or 6 lie
// between 1 and 100.
TEST(KopienMarken, ThresholdOfTheFreePages) {
  struct Case {
    const char* name;
    long art;
    long seiten;
    int32_t weitere[4];  // items 3-6
    int32_t ergebnis;
  } cases[] = {
      {"80 pages of 1b", 4, 80, {0, 0, 0, 0}, 16},
      {"120 pages of 1b", 4, 120, {0, 0, 0, 0}, 0},
      {"120 pages of 1b, 50 further of 1b: 170", 4, 120, {50, 0, 0, 0}, 0},
      {"120 pages of 1b, item 5 at 50", 4, 120, {0, 0, 50, 0}, 16},
      {"50 pages of 1b in colour count to 1c", 256, 50, {0, 0, 0, 0}, 16},
      {"50 pages of 1c with 60 further: 110", 8, 50, {0, 60, 0, 0}, 0},
      {"50 pages of 1a count to neither", 2, 50, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.E(), 1, {Register(' ', c.art, c.seiten, 1)}, 0);
    for (int i = 0; i < 4; ++i) m.Ganz(m.E(), 3 + i, c.weitere[i]);
    m.Ganz(m.E(), 7, -1);
    EXPECT_EQ(0, m.Rvg("4,1,3,3,4,5,6,7")) << c.name;
    EXPECT_EQ(c.ergebnis, m.Ganz(m.E(), 7)) << c.name;
  }
}

// Without the copy list (item 1) every sub-mode is refused with a box naming the item: the count
// and block, the kinds text and the flag stand as they were (the call answered as done and left
// those of the call before standing as its own).
TEST(KopienMarken, MissingListIsRefused) {
  for (const char* args : {"4,99,0,3,4", "4,,0,3,4", "4,99,2,8", "4,99,3,3,4,5,6,7"}) {
    Masken m;
    m.Zeilen(m.E(), 1, {Register('1', 2, 10, 11)});
    const int32_t alt = kvi::Carry(kvi::RecordNumberArray{7, 8});
    m.Ganz(m.E(), 3, 2);
    m.Ganz(m.E(), 4, alt);
    m.Ganz(m.E(), 5, 0);
    m.Ganz(m.E(), 6, 0);
    m.Ganz(m.E(), 7, 16);
    m.Text(m.E(), 8, "01000000", 8);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(-1000, m.Rvg(args)) << args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der "
                                       "Maske. Es wurde nichts geändert. -> OK"})
        << args;
    EXPECT_EQ(2, m.Ganz(m.E(), 3)) << args;
    EXPECT_EQ(alt, m.Ganz(m.E(), 4)) << args;
    EXPECT_EQ((std::vector<int32_t>{7, 8}), kvi::RecordNumbersOf(alt, 2)) << args;
    EXPECT_EQ(16, m.Ganz(m.E(), 7)) << args;
    EXPECT_EQ("01000000", m.Text(m.E(), 8)) << args;
    kvi::ReleaseCarried(alt);
  }
}

// The sibling modes that hand out sums, a kind or the remaining pages refuse a list item that
// names no list, naming the item: nothing written (they answered as done with the fields of the
// call before standing).
TEST(KopienRegister, MissingListsAreRefused) {
  const std::string maske = "nennt keine Liste der Maske. Es wurde nichts geändert. -> OK";
  const std::pair<const char*, std::string> faelle[] = {
      {"3,99,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23",
       "Posten 1 des Aufrufs " + maske},
      {"6,99,1,1,4", "Posten 1 des Aufrufs " + maske},
      {"6,1,99,1,4", "Posten 2 des Aufrufs " + maske},
      {"6,1,1,99,4", "Posten 3 des Aufrufs " + maske},
      {"7,99,1,4", "Posten 1 des Aufrufs " + maske},
      {"11,99,1,3,4,5,6,7,8,9,10,11,12,13", "Posten 1 des Aufrufs " + maske},
      {"11,1,99,3,4,5,6,7,8,9,10,11,12,13", "Posten 2 des Aufrufs " + maske},
  };
  for (const auto& [args, box] : faelle) {
    Masken m;
    m.Zeilen(m.E(), 1, {Register('1', 4, 10, 11)}, 0);
    m.Ganz(m.E(), 4, 77);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(-1000, m.Rvg(args)) << args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{"Box [Fehler] " + box})
        << args;
    EXPECT_EQ(77, m.Ganz(m.E(), 4)) << args;
    EXPECT_EQ(std::vector<std::string>{Register('1', 4, 10, 11)}, m.Liste(m.E(), 1).Items())
        << args;
  }
}

const std::vector<std::string> kArtenListe = {
    "Nr. 7000, 1a VV  (aus Behörden-/Gerichtsakten)                 2",
    "Nr. 7000, 1b VV  (an Gegner, weitere Beteiligte)               4",
    "Nr. 7000, 1c VV  (an Auftraggeber)                             8",
    "Nr. 7000, 1d VV  (an Dritte)                                  16",
    "Nr. 7000, 2  VV                                               32",
    "Nr. 7000, 1a VV - farbig (aus Behörden-/Gerichtsakten)       128",
    "Nr. 7000, 1b VV - farbig (an Gegner, weitere Beteiligte)     256",
    "Nr. 7000, 1c VV - farbig (an Auftraggeber)                   512",
    "Nr. 7000, 1d VV - farbig (an Dritte)                        1024",
};

TEST(KopienArtenUndSaetze, KindListAndTheSelectedKind) {
  Masken m;
  m.Liste(m.E(), 1);
  EXPECT_EQ(0, m.Rvg("7,1,0"));
  EXPECT_EQ(kArtenListe, m.Liste(m.E(), 1).Items());
  EXPECT_EQ(0, m.Liste(m.E(), 1).GetSelIndex());

  m.Ganz(m.E(), 3, -1);
  m.Liste(m.E(), 1).SetSelIndex(5);
  EXPECT_EQ(0, m.Rvg("7,1,1,3"));
  EXPECT_EQ(128, m.Ganz(m.E(), 3));
  m.Liste(m.E(), 1).SetSelIndex(-1);
  m.Ganz(m.E(), 3, -1);
  EXPECT_EQ(0, m.Rvg("7,1,1,3"));
  EXPECT_EQ(-1, m.Ganz(m.E(), 3)) << "nothing selected";
}

TEST(KopienArtenUndSaetze, ListCopied) {
  struct Case {
    std::vector<std::string> ziel;
    std::vector<std::string> nachher;
  } cases[] = {
      {{}, {"a", "b", "c"}},
      {{"x"}, {"a", "b", "x", "c"}},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.E(), 1, c.ziel);
    m.Zeilen(m.E(), 3, {"a", "b", "c"});
    EXPECT_EQ(0, m.Rvg("7,1,2,3"));
    EXPECT_EQ(c.nachher, m.Liste(m.E(), 1).Items());
  }
}

// Sub-mode 3: a new copy record and its register line in the list of the parent window.
TEST(KopienArtenUndSaetze, NewCopyRecord) {
  for (bool scheitert : {false, true}) {
    Masken m;
    m.Zeilen(m.K(), 1, {});
    m.Ganz(m.E(), 3, 4711);
    m.Tag(m.E(), 4, KVI_Datum{}.KVI_DateToJulian(14, 12, 2026));
    m.Ganz(m.E(), 5, 12);
    m.Text(m.E(), 6, "Kopien der Ermittlungsakte Band 1", 60);
    m.Ganz(m.E(), 7, 35);
    m.Ganz(m.E(), 8, 256);
    if (scheitert)
      m.Office().Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "PKELE", ISAM_IO_ERROR);
    EXPECT_EQ(scheitert ? -1000 : 0, m.Rvg("7,1,3,3,4,5,6,7,8"));
    if (scheitert) {
      // A failed insert adds no line, and the clerk is told: the entry is not lost silently.
      EXPECT_TRUE(m.Liste(m.K(), 1).Items().empty());
      EXPECT_EQ(std::vector<int>{21004}, kvi::Journal::Instance().MessageNumbers());
      continue;
    }
    const std::string zeile = Linie({{6, "  256"},
                                     {21, "   35"},
                                     {30, "Kopien der Ermittlun"},
                                     {55, "14.12.2026"},
                                     {65, Rechts(1, 15)},
                                     {80, "  256"},
                                     {85, "0"}},
                                    100);
    EXPECT_EQ(std::vector<std::string>{zeile}, m.Liste(m.K(), 1).Items());
    const std::string satz = m.Office().Dump("PKELE");
    for (const char* feld : {"D_PKAZ=4711", "D_PKMD2=12", "D_PKANZ=35", "D_PKCATEGORY=256"})
      EXPECT_NE(std::string::npos, satz.find(feld)) << feld << ": " << satz;
  }
}

// Pages below 1 or beyond the register's five characters, and a kind that is none of the nine,
// are refused with a box; nothing is stored and no line added.
TEST(KopienArtenUndSaetze, CountsAndKindsThatAreNoneAreRefused) {
  struct Case {
    int32_t seiten, art;
    std::string box;
  } cases[] = {
      {-5, 256,
       "Box [Fehler] Die Seitenzahl -5,00 liegt nicht zwischen 1,00 und 99.999,00. Es "
       "wurde nichts geändert. -> OK"},
      {0, 256,
       "Box [Fehler] Die Seitenzahl 0,00 liegt nicht zwischen 1,00 und 99.999,00. Es "
       "wurde nichts geändert. -> OK"},
      {123456, 256,
       "Box [Fehler] Die Seitenzahl 123.456,00 liegt nicht zwischen 1,00 und "
       "99.999,00. Es wurde nichts geändert. -> OK"},
      {35, 3, "Box [Fehler] Die Art 3 ist keine der Kopienarten. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.K(), 1, {});
    m.Ganz(m.E(), 3, 4711);
    m.Tag(m.E(), 4, KVI_Datum{}.KVI_DateToJulian(14, 12, 2026));
    m.Ganz(m.E(), 5, 12);
    m.Text(m.E(), 6, "Kopien", 60);
    m.Ganz(m.E(), 7, c.seiten);
    m.Ganz(m.E(), 8, c.art);
    EXPECT_EQ(-1000, m.Rvg("7,1,3,3,4,5,6,7,8")) << c.seiten;
    EXPECT_TRUE(m.Liste(m.K(), 1).Items().empty()) << c.seiten;
    EXPECT_EQ("", m.Office().Dump("PKELE")) << c.seiten;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.seiten;
    kvi::Journal::Instance().Clear();
  }
}

TEST(KopienArtWaehlen, KindOfTheSelectedRecord) {
  struct Case {
    const char* art;
    int auswahl;
  } cases[] = {{"  256", 6}, {"    2", 0}, {"   64", -1}};
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.E(), 1, {"erste", "zweite"}, 1);
    m.Zeilen(m.E(), 2, {Linie({{70, "    8"}}, 80), Linie({{70, c.art}}, 80)});
    m.Zeilen(m.E(), 3, kArtenListe);
    m.Ganz(m.E(), 4, 0);
    EXPECT_EQ(0, m.Rvg("6,1,2,3,4"));
    EXPECT_EQ(c.auswahl, m.Liste(m.E(), 3).GetSelIndex()) << c.art;
    EXPECT_EQ(std::atoi(c.art), m.Ganz(m.E(), 4)) << c.art;
  }
}

// Mode 11: the lines already marked 3 (1a 10, 1b 20) reduce the remaining 100 pages to 70; the
// selection (1b 30, 1c colour 40) is marked 3 and added to the sums.
TEST(KopienZuordnen, SelectionTakesTheMark) {
  Masken m;
  const std::vector<std::string> register_ = {Register('3', 2, 10, 1), Register('3', 4, 20, 2),
                                              Register(' ', 4, 30, 3), Register(' ', 512, 40, 4),
                                              Register('1', 8, 50, 5)};
  m.Zeilen(m.E(), 2, register_);
  m.Zeilen(m.E(), 1, {Register(' ', 4, 30, 3), Register(' ', 512, 40, 4)}, -1, true);
  m.Liste(m.E(), 1).SetSelIndexes(nullptr, -1, true);
  m.Ganz(m.E(), 3, 3);
  m.Ganz(m.E(), 4, 100);
  for (int f = 5; f <= 13; ++f) m.Ganz(m.E(), f, -1);
  EXPECT_EQ(0, m.Rvg("11,1,2,3,4,5,6,7,8,9,10,11,12,13"));
  EXPECT_EQ(70, m.Ganz(m.E(), 4));
  std::vector<int32_t> summen;
  for (int f = 5; f <= 13; ++f) summen.push_back(m.Ganz(m.E(), f));
  EXPECT_EQ((std::vector<int32_t>{10, 0, 50, 0, 0, 40, 0, 0, 0}), summen);
  EXPECT_EQ((std::vector<std::string>{register_[0], register_[1], Register('3', 4, 30, 3),
                                      Register('3', 512, 40, 4), register_[4]}),
            m.Liste(m.E(), 2).Items());
}

TEST(KopienMarkenUebertragen, ByRecordNumber) {
  Masken m;
  m.Zeilen(m.E(), 1, {Register('2', 4, 10, 7), Register(' ', 8, 20, 8), Register('5', 2, 30, 9)});
  m.Zeilen(m.E(), 2, {Register(' ', 2, 30, 9), Register('1', 8, 20, 8), Register(' ', 4, 10, 7)});
  EXPECT_EQ(0, m.Rvg("15,1,2"));
  EXPECT_EQ((std::vector<std::string>{Register('5', 2, 30, 9), Register('1', 8, 20, 8),
                                      Register('2', 4, 10, 7)}),
            m.Liste(m.E(), 2).Items());
}

// What is left to bill is max(a + b - 100, 0) pages: from the first above 100, else from the
// second and what it does not hold from the first.
TEST(FreieKopienAbziehen, FromTheFirstAboveAHundredElseTheSecond) {
  struct Case {
    int32_t a, b;
    int32_t summe, a2, b2;
  } cases[] = {{40, 300, 340, 40, 200},
               {150, 10, 160, 50, 10},
               {100, 150, 250, 100, 50},
               // Neither above 100: the second goes to 0, the first gives the rest.
               {40, 50, 90, 0, 0},
               {90, 60, 150, 50, 0},
               {0, 0, 0, 0, 0},
               {100, 0, 100, 0, 0}};
  for (const Case& c : cases) {
    Masken m;
    m.Ganz(m.E(), 1, c.a);
    m.Ganz(m.E(), 2, c.b);
    m.Ganz(m.E(), 3, 0);
    EXPECT_EQ(0, m.Rvg("17,1,2,3"));
    EXPECT_EQ(c.summe, m.Ganz(m.E(), 3)) << c.a << "/" << c.b;
    EXPECT_EQ(c.a2, m.Ganz(m.E(), 1)) << c.a << "/" << c.b;
    EXPECT_EQ(c.b2, m.Ganz(m.E(), 2)) << c.a << "/" << c.b;
  }
  // Two counts whose sum no integer field holds, or a negative count: refused, nothing written.
  for (auto [a, b] : {std::pair{2'000'000'000, 2'000'000'000}, std::pair{-10, 5}}) {
    Masken m;
    m.Ganz(m.E(), 1, a);
    m.Ganz(m.E(), 2, b);
    m.Ganz(m.E(), 3, 7);
    EXPECT_EQ(-1000, m.Rvg("17,1,2,3")) << a;
    EXPECT_EQ(7, m.Ganz(m.E(), 3)) << a;
    EXPECT_EQ(a, m.Ganz(m.E(), 1)) << a;
    EXPECT_EQ(1u, kvi::Journal::Instance().Lines().size()) << a;
    kvi::Journal::Instance().Clear();
  }
}

}  // namespace
