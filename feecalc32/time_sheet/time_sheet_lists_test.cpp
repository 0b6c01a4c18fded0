/*
 * Runs the list and text modes of KaViKorTimeSheet against masks built in memory and compares
 * lists, fields and selection with expected values. A test fills a Maske, passes Rufen an argument
 * string that opens with the mode number, and reads the result back through Inhalt or Text. The
 * return value alone proves little, since 0 also comes back when a mode finds no list and does
 * nothing, so the contents are what count. The Journal is shared by the whole process; the tests
 * that read it clear it before the call.
 */
#include "feecalc32/time_sheet/time_sheet_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/record_testing.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"
#include "winapi/winapi.h"

using namespace kvi;
using kvi::testing::BillingOffice;
using kvi::testing::Linie;

namespace {

using Zeilen = std::vector<std::string>;

// A mask with the lists 1 and 2, the text fields 3 to 5, the one-byte field 6, the integer
// fields 7 and 8 and the day field 9.
struct Maske {
  // The field numbers are the contract with the argument strings below, so renumbering a field
  // means changing those strings too. Field 5 has a second use: being a text field, it stands for
  // a list that the mask does not have.
  CKVI_Window mask;
  // The database may stay null for modes that touch only lists and fields. The example of mode 1
  // and the sub-file test of mode 6 are given the database of a BillingOffice.
  explicit Maske(CKVI_IsamKavi* db = nullptr) : mask(db, nullptr, "Zeiterfassung") {
    mask.AddField(1, FieldKind::List);
    mask.AddField(2, FieldKind::List);
    for (int f : {3, 4, 5}) mask.AddField(f, FieldKind::Text, 100);
    mask.AddField(6, FieldKind::Byte);
    mask.AddField(7, FieldKind::Long);
    mask.AddField(8, FieldKind::Long);
    mask.AddField(9, FieldKind::Date);
  }
  // Only for the fields 1 and 2: List() yields null for a field that is no list, and the result is
  // dereferenced here without a check.
  TListBox& Liste(int feld) { return *FieldInfo(&mask, 0, feld).List(); }
  void Fuellen(int feld, const Zeilen& zeilen) {
    for (const std::string& z : zeilen) Liste(feld).AddString(z.c_str());
  }
  Zeilen Inhalt(int feld) { return Liste(feld).Items(); }
  std::string Text(int feld) { return ReadText(&mask, 0, feld, 200); }
  // The number behind the mode is item 1. In "0,1,2,1,6" mode 0 thus gets source list 1, target
  // list 2, sub-mode 1 and flag field 6.
  int Rufen(const std::string& args) { return KaViKorTimeSheet(&mask, 0, args.c_str()); }
};

// An entry line of the copied lists: its start at 0, the billed mark at 101 and the lock mark
// at 126.
std::string Eintrag(const char* anfang, char abgerechnet = ' ', char gesperrt = ' ') {
  // The text starts at column 1 because column 0 belongs to the mark "X". The width has to exceed
  // 126, or the lock mark would be written behind the end of the string; 130 also stays below the
  // 199 characters that mode 0 reads of a line.
  std::string z = Linie({{1, anfang}}, 130);
  z[101] = abgerechnet;
  z[126] = gesperrt;
  return z;
}
// Overwrites column 0 and shifts nothing, as the mode itself does, so the other columns keep their
// places.
std::string Markiert(std::string z) {
  z[0] = 'X';
  return z;
}
// As wide as the blank line that mode 0 puts on top of the target; the comparison is exact, so
// both widths have to change together.
const std::string kLeerzeile(148, ' ');

TEST(KaViKorTimeSheet, Mode0CopiesAndFiltersListLines) {
  // The four lines cover each pairing of billed and locked: a is billed, b neither, c both, d only
  // locked.
  const std::string a = Eintrag("A", '1'), b = Eintrag("B"), c = Eintrag("C", '1', '1');
  const std::string d = Eintrag("D", ' ', '1');
  struct Case {
    const char* name;
    const char* args;
    Zeilen quelle, ziel;
    unsigned char flag;
    Zeilen quelleDanach, zielDanach;
  };
  // Sub-modes 0 and 1 walk the source from its last line to its first and insert at index 0, which
  // keeps the order: b goes in, then a above it, then the blank line, so a target of d ends as
  // blank, a, b, d. Sub-mode 2 compares ten characters padded with blanks, so entries 10 and 12
  // wide still match the 130 wide lines a and c.
  const std::vector<Case> cases = {
      {"0: every line ahead of the target's own",
       "0,1,2,0",
       {a, b},
       {d},
       0,
       {a, b},
       {kLeerzeile, a, b, d}},
      {"1, flag set: the billed lines, marked unless locked",
       "0,1,2,1,6",
       {a, b, c, d},
       {},
       1,
       {a, b, c, d},
       {kLeerzeile, Markiert(a), c}},
      {"1, flag 0: the unbilled lines",
       "0,1,2,1,6",
       {a, b, c, d},
       {},
       0,
       {a, b, c, d},
       {kLeerzeile, Markiert(b), d}},
      {"2: the source keeps the lines the target has by their first 10 characters",
       "0,1,2,2",
       {a, b, c},
       {Linie({{1, "C"}}, 10), Linie({{1, "A"}}, 12)},
       0,
       {a, c},
       {kLeerzeile, Linie({{1, "C"}}, 10), Linie({{1, "A"}}, 12)}},
      {"2, empty target: the source is emptied and nothing inserted",
       "0,1,2,2",
       {a, b},
       {},
       0,
       {},
       {}},
      {"empty source: nothing changes", "0,1,2,0", {}, {d}, 0, {}, {d}},
      {"missing target list: nothing changes", "0,1,5,0", {a}, {}, 0, {a}, {}},
  };
  for (const Case& c : cases) {
    Maske m;
    m.Fuellen(1, c.quelle);
    m.Fuellen(2, c.ziel);
    WriteByte(&m.mask, 0, 6, c.flag);
    EXPECT_EQ(m.Rufen(c.args), 0) << c.name;
    EXPECT_EQ(m.Inhalt(1), c.quelleDanach) << c.name;
    EXPECT_EQ(m.Inhalt(2), c.zielDanach) << c.name;
    // The early returns of mode 0 leave the selection alone, so index 0 is expected only where the
    // target has changed.
    if (!c.zielDanach.empty() && c.zielDanach != c.ziel) {
      EXPECT_EQ(m.Liste(2).GetSelIndex(), 0) << c.name;
    }
  }
}

// Filtering again (sub-mode 2) changes nothing: the blank entry on top of the target stands once.
TEST(KaViKorTimeSheet, Mode0FilteringAgainChangesNothing) {
  const std::string a = Eintrag("A", '1'), b = Eintrag("B"), c = Eintrag("C", '1', '1');
  const Zeilen ziel = {Linie({{1, "C"}}, 10), Linie({{1, "A"}}, 12)};
  Maske m;
  m.Fuellen(1, {a, b, c});
  m.Fuellen(2, ziel);
  // The first pass inserts the blank line. The second finds an entry of nothing but blanks at
  // index 0 and just selects it; without that test each pass would add another one.
  for (int mal = 0; mal < 2; ++mal) {
    EXPECT_EQ(m.Rufen("0,1,2,2"), 0) << mal;
    EXPECT_EQ(m.Inhalt(1), (Zeilen{a, c})) << mal;
    EXPECT_EQ(m.Inhalt(2), (Zeilen{kLeerzeile, ziel[0], ziel[1]})) << mal;
    EXPECT_EQ(m.Liste(2).GetSelIndex(), 0) << mal;
  }
}

// Filling inserts the first six formats backwards at index 0 and appends the seventh, so the index
// of a line equals its code. The example mode relies on this when it selects the line by the
// code's number.
TEST(KaViKorTimeSheet, Mode1FillsTheFormatsAndShowsAnExample) {
  Maske fuellen;
  EXPECT_EQ(fuellen.Rufen("1,1,0"), 0);
  EXPECT_EQ(fuellen.Inhalt(1), (Zeilen{"[keine]                 0", "Tätigkeit(lang 150Z)    1",
                                       "Tätigkeit(kurz 60Z)     2", "Datum (Einheiten)       3",
                                       "(Datum / Einheiten)     4", "Datum                   5",
                                       "(Einheiten)             6"}));

  struct Case {
    const char* basis;  // D_OF_TB_BASIS, "" none
    const char* code;
    const char* beispiel;
    int gewaehlt;
  };
  // The basis "1" gives the duration in minutes, "2" and an empty basis in hours. Both durations
  // are fixed sample texts, not conversions of a value.
  const std::vector<Case> cases = {
      {"1", "4", "(15.03.2010 / 75 Min.)", 4},
      {"2", "4", "(15.03.2010 / 1,5 Std.)", 4},
      {"", "3", "15.03.2010 (1,5 Std.)", 3},
      {"1", "3", "15.03.2010 (75 Min.)", 3},
      {"1", "6", "(75 Min.)", 6},
      {"", "6", "(1,5 Std.)", 6},
      {"1", "5", "15.03.2010", 5},
      {"1", "1", "Beratungsgespräch mit dem Mandanten....", 1},
      {"1", "2", "Beratungsgespräch", 2},
      {"1", "0", "", 0},
      {"1", "7", "", -1},  // no such format: no text, no line selected
  };
  for (const Case& c : cases) {
    BillingOffice office(std::string("table BUERO\n") +
                         (*c.basis ? std::string("D_OF_TB_BASIS=") + c.basis : "D_OF_TB_BASIS=") +
                         "\n");
    // Declared after the office whose database it points to, so it is destroyed first.
    Maske m(office.Db());
    // The formats have to be in the list before the example is asked for, or there would be no
    // line to select.
    m.Rufen("1,1,0");
    WriteText(&m.mask, 0, 3, c.code);
    WriteDate(&m.mask, 0, 9, KVI_Datum().KVI_DateToJulian(15, 3, 2010));
    // The old text shows that the codes 0 and 7, which have no example, blank the field instead of
    // leaving it as it was.
    WriteText(&m.mask, 0, 5, "alt");
    EXPECT_EQ(m.Rufen("1,1,1,3,9,5"), 0) << c.code;
    EXPECT_EQ(m.Text(5), c.beispiel) << c.basis << " " << c.code;
    EXPECT_EQ(m.Liste(1).GetSelIndex(), c.gewaehlt) << c.code;
  }
}

TEST(KaViKorTimeSheet, Mode6TellsASubFileAndItsMainFile) {
  // File 6 names file 5 as its main file, and file 5 has 0 there, which means none. File 77 has no
  // record at all and is expected to count as no sub-file.
  BillingOffice office("table STAMM\nD_LFDNR=5 D_STA_HAUPTAKTE=0\nD_LFDNR=6 D_STA_HAUPTAKTE=5\n",
                       {"STAMM"}, "feecalc32/testing/records");
  struct Case {
    int akte;
    const char* text;
    int32_t hauptakte;  // field 8 afterwards (it holds 99 before, the main file of another)
  };
  for (const Case& c : std::vector<Case>{{6, "1", 5}, {5, "0", 0}, {77, "0", 0}}) {
    Maske m(office.Db());
    WriteLong(&m.mask, 0, 7, c.akte);
    WriteLong(&m.mask, 0, 8, 99);
    EXPECT_EQ(m.Rufen("6,7,3,8"), 0);
    EXPECT_EQ(m.Text(3), c.text) << c.akte;
    EXPECT_EQ(ReadLong(&m.mask, 0, 8), c.hauptakte) << c.akte;
  }
}

TEST(KaViKorTimeSheet, Mode7RemovesTheLinesOfATimeBill) {
  // The code is compared at the columns 61 to 64 only. "TUAL" placed at 60 reads as "UAL" and a
  // blank there, so that line stays, as does "kurz", which ends long before column 61.
  auto zeile = [](const char* text, const char* code) {
    return Linie({{0, text}, {61, code}}, 80);
  };
  Maske m;
  // Matching lines one after the other are all removed; a code elsewhere in the line is none.
  m.Fuellen(1, {zeile("eins", "TUAL"), zeile("zwei", "TULL"), zeile("drei", "TUQL"),
                zeile("vier", "TBAL"), zeile("fünf", "TUXL"), Linie({{60, "TUAL"}}, 80),
                zeile("sechs", "TBAL"), "kurz"});
  EXPECT_EQ(m.Rufen("7,1"), 0);
  EXPECT_EQ(m.Inhalt(1), (Zeilen{zeile("fünf", "TUXL"), Linie({{60, "TUAL"}}, 80), "kurz"}));
  EXPECT_EQ(m.Rufen("7,5"), 0);  // no list: nothing happens
}

TEST(KaViKorTimeSheet, Mode8PostsTheRefreshToTheInformationWindow) {
  // An invented handle that is only compared, never used as a real window.
  HWND auskunft = reinterpret_cast<HWND>(0x4711);
  SetWindowClass(auskunft, "Auskunft");
  Journal::Instance().Clear();
  Maske m;
  EXPECT_EQ(m.Rufen("8"), 0);
  // The class is taken back before the assertions, because a failing ASSERT leaves the test at
  // once and later tests would still find the window.
  SetWindowClass(auskunft, nullptr);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  const JournalEntry& post = Journal::Instance().Entries()[0];
  EXPECT_EQ(post.kind, JournalEntry::Kind::Post);
  EXPECT_EQ(post.text, "WM_KVI_REFRESHTB");
  // Windows hands out the message number at run time but gives the same one for the same name, so
  // registering again yields the value to compare with.
  EXPECT_EQ(post.number, static_cast<int>(RegisterWindowMessageA("WM_KVI_REFRESHTB")));
  EXPECT_EQ(post.window, auskunft);
  EXPECT_EQ(post.wParam, 0);
  EXPECT_EQ(post.lParam, 0);
}

TEST(KaViKorTimeSheet, Mode9ReadsValuesOfOneLine) {
  // The fields overlap on purpose. Sub-mode 0 reads 20 characters from column 1 and takes the
  // number in front, so "00004711abc..." gives 4711; sub-mode 1 takes the first 12 characters,
  // "X00004711abc". The numbers at 50 and 70 fill their 12 columns right-aligned.
  const std::string zeile =
      Linie({{0, "X00004711abcdefghijk"}, {50, "          33"}, {70, "         815"}}, 90);
  struct Case {
    const char* args;
    int32_t index;
    std::string text;  // field 3 afterwards ("vorher" before)
    int32_t zahl;      // field 8 afterwards (-1 before)
    std::string zweiterText;
    const char* meldung = nullptr;  // the refusal's box, naming the item
  };
  const std::vector<Case> cases = {
      {"9,1,7,0,8", 0, "vorher", 4711, "vorher"},
      {"9,1,7,1,3", 0, "X00004711abc", -1, "vorher"},
      {"9,1,7,2,8,4", 0, "vorher", 815, "X00004711abcdefghijk"},
      {"9,1,7,2,8", 0, "vorher", 815, "vorher"},
      {"9,1,7,3,8", 0, "vorher", 33, "vorher"},
      // Nothing to read: refused, the fields as they were (not answered as done with the values
      // of the line read before standing).
      {"9,1,7,3,8", 1, "vorher", -1, "vorher", "Die Zeile 1 (Posten 2) gibt es in der Liste nicht"},
      {"9,1,7,3,8", -1, "vorher", -1, "vorher", "Die Zeile -1 (Posten 2)"},
      {"9,5,7,3,8", 0, "vorher", -1, "vorher", "Posten 1 des Aufrufs nennt keine Liste der Maske"},
      {"9,1,7,4,8", 0, "vorher", -1, "vorher", "Die Art 4 (Posten 3) ist keine der Arten 0 bis 3"},
  };
  for (const Case& c : cases) {
    Maske m;
    m.Fuellen(1, {zeile});
    WriteLong(&m.mask, 0, 7, c.index);
    WriteText(&m.mask, 0, 3, "vorher");
    WriteText(&m.mask, 0, 4, "vorher");
    // The line holds no -1, so a field 8 that still shows it was not written.
    WriteLong(&m.mask, 0, 8, -1);
    Journal::Instance().Clear();
    EXPECT_EQ(m.Rufen(c.args), 0) << c.args;
    EXPECT_EQ(m.Text(3), c.text) << c.args;
    EXPECT_EQ(ReadLong(&m.mask, 0, 8), c.zahl) << c.args << " " << c.index;
    EXPECT_EQ(m.Text(4), c.zweiterText) << c.args;
    EXPECT_EQ(kvi::LetzterAufruf().abgelehnt, c.meldung != nullptr) << c.args << " " << c.index;
    if (c.meldung) {
      ASSERT_EQ(Journal::Instance().Lines().size(), 1u) << c.args;
      EXPECT_NE(Journal::Instance().Lines()[0].find(c.meldung), std::string::npos)
          << Journal::Instance().Lines()[0];
    }
  }
}

// The number is right-aligned in 12 columns from 50, so the four digits of 1234 start at 50 + 12 -
// 4 = 58. The first text holds at most 20 characters, which leaves column 20 blank before the
// second.
TEST(KaViKorTimeSheet, Mode10AppendsALineOfThreeFields) {
  Maske m;
  m.Fuellen(1, {"vorher"});
  WriteText(&m.mask, 0, 3, "Müller, Hans");
  WriteText(&m.mask, 0, 4, "Schriftsatz");
  WriteLong(&m.mask, 0, 7, 1234);
  EXPECT_EQ(m.Rufen("10,1,3,4,7"), 0);
  EXPECT_EQ(
      m.Inhalt(1),
      (Zeilen{"vorher", Linie({{0, "Müller, Hans"}, {21, "Schriftsatz"}, {58, "1234"}}, 100)}));
}

TEST(KaViKorTimeSheet, SmallTextModes) {
  struct Case {
    const char* args;
    std::vector<std::pair<int, std::string>> vorher, danach;
  };
  // Mode 12 looks at the second choice only when the first is "2": "2" with "2" gives "0", "2"
  // with "1" gives "1", while "1" gives "1" even beside a "2". Mode 16 turns an empty choice into
  // "0" just like an unknown one.
  const std::vector<Case> cases = {
      {"11,3,4",
       {{3, "0000012/26"}},
       {{4, "Zur Vorschlagsrechnung 0000012/26 ausgestellte Rechnungen"}}},
      {"12,3,4,5", {{3, "2"}, {4, "2"}}, {{5, "0"}}},
      {"12,3,4,5", {{3, "2"}, {4, "1"}}, {{5, "1"}}},
      {"12,3,4,5", {{3, "1"}, {4, "2"}}, {{5, "1"}}},
      {"12,3,4,5", {{3, "0"}, {4, "1"}}, {{5, "0"}}},
      {"16,3", {{3, "1"}}, {{3, "1"}}},
      {"16,3", {{3, "2"}}, {{3, "2"}}},
      {"16,3", {{3, "3"}}, {{3, "0"}}},
      {"16,3", {{3, ""}}, {{3, "0"}}},
      {"18,3,4,5",
       {},
       {{3, "Bitte geben Sie den Netto - Gebührenanteil an,"},
        {4, "mit dem die ausgewählten Timesheets"},
        {5, "abgeglichen werden sollen."}}},
      {"99,3", {{3, "7"}}, {{3, "7"}}},  // an unknown mode does nothing
      {"13,3", {{3, "7"}}, {{3, "7"}}},
  };
  for (const Case& c : cases) {
    Maske m;
    for (const auto& [feld, text] : c.vorher) WriteText(&m.mask, 0, feld, text);
    EXPECT_EQ(m.Rufen(c.args), 0) << c.args;
    // Only the fields listed in danach are compared; a change to another field would go unnoticed
    // here.
    for (const auto& [feld, text] : c.danach) EXPECT_EQ(m.Text(feld), text) << c.args;
  }
}

TEST(KaViKorTimeSheet, Mode17MarksEveryLine) {
  Maske m;
  // The three lines cover an overwritten blank, an empty line that grows to hold the mark, and a
  // line longer than the buffer. Of the 600 characters 500 are read, the first becomes "X", and
  // the shortened line replaces the old one, so the rest is lost.
  m.Fuellen(1, {"  eins", "", std::string(600, 'z')});
  EXPECT_EQ(m.Rufen("17,1"), 0);
  // A line is read through a buffer of 501 bytes.
  EXPECT_EQ(m.Inhalt(1), (Zeilen{"X eins", "X", "X" + std::string(499, 'z')}));
}

}  // namespace
