// The small modes of KaViKorRVG: choices, the proceeding switch, version look-ups, the reform
// date and the four amounts of a line; and the modes without an operation.
#include "feecalc32/rvg_entry/rvg_lookups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

using fee_test::Row;
using kvi::testing::Linie;

namespace {

// A mask with a list (1), texts (2 to 6) and typed results (7 to 10).
struct Maske {
  // The fields are created again for each Maske, so no text, selection or result of one case
  // reaches the next.
  CKVI_Window m{nullptr, nullptr, "RVG"};
  Maske() {
    m.AddField(1, FieldKind::List);
    for (int f = 2; f <= 6; ++f) m.AddField(f, FieldKind::Text, 21);
    for (int f = 7; f <= 10; ++f) m.AddField(f, FieldKind::Double);
    m.AddField(11, FieldKind::Date);
    // The journal is shared by the whole process; cleared here, it holds just what the calls on
    // this mask record.
    kvi::Journal::Instance().Clear();
  }
  // The cast result is dereferenced unchecked, so field 1 must stay a list field.
  TListBox& Liste() { return *dynamic_cast<TListBox*>(m.Field(1)->control.get()); }
  void Text(int f, const std::string& t) { kvi::WriteText(&m, 0, f, t); }
  std::string Text(int f) { return kvi::ReadText(&m, 0, f, 50); }
  // The first number in args is the mode and the rest are its items: "30,1,6" runs mode 30 with
  // field 1 as the sheet and field 6 as the result.
  int Rvg(const char* args) { return KaViKorRVG(&m, 0, args); }
};

TEST(KaViKorRVG, ChoiceOfDefenceCounsel) {
  Maske a;
  EXPECT_EQ(0, a.Rvg("0,1"));
  // "Pflichtverteidiger" is added first, then "Wahlverteidiger" is inserted at index 0 and
  // selected, hence this order.
  EXPECT_EQ((std::vector<std::string>{"Wahlverteidiger", "Pflichtverteidiger"}), a.Liste().Items());
  EXPECT_EQ(0, a.Liste().GetSelIndex());
  EXPECT_EQ(0, a.Rvg("0,12")) << "a list the mask lacks";
}

TEST(KaViKorRVG, ProceedingSwitchedOff) {
  struct Case {
    const char* verfahren;
    const char* flags;  // fields 2 to 5... as one character each
    const char* erwartet;
  } cases[] = {
      {"Strafsachen", "1111", "0"},        {"Strafsachen", "1011", "1"},
      {"Zivilprozeß", "0111", "1"},        {"Zivilprozeß", "1000", "0"},
      {"Bußgeldsachen", "1101", "1"},      {"sonstige Verfahren", "1110", "1"},
      {"sonstige Verfahren", "0001", "0"}, {"Beratungshilfe", "0000", "0"},
  };
  for (const Case& c : cases) {
    Maske a;
    // The kind of proceeding gets a field of its own because 2 to 5 hold the flags and 6 the
    // result.
    a.m.AddField(12, FieldKind::Text, 20);
    a.Text(12, c.verfahren);
    // Flag i must follow the order of the handler's table. For "1011" field 3 becomes '0', which
    // is the flag of "Strafsachen", so that case expects "1". "Beratungshilfe" matches no entry
    // and stays "0" although its four flags are '0'.
    for (int i = 0; i < 4; ++i) a.Text(2 + i, std::string(1, c.flags[i]));
    EXPECT_EQ(0, a.Rvg("1,12,2,3,4,5,6"));
    EXPECT_EQ(c.erwartet, a.Text(6)) << c.verfahren << " " << c.flags;
  }
}

TEST(KaViKorRVG, VersionOfAFeeLawText) {
  struct Case {
    const char* text;
    const char* erwartet;
  } cases[] = {
      {"RVG 1        RVG", "1"},
      {"PKH RVG 1    PVG", "1"},
      {"RVG 2        RVG", "2"},
      {"PKH RVG 3    PVG", "3"},
      {"RVG 4        RVG", "4"},
      {"PKH RVG 4    PVG", "4"},
      {"RVG 5        RVG", "5"},
      {"PKH RVG 5    PVG", "5"},
      {"RVG 6        RVG", ""},
      {"BRAGO", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    Maske a;
    // The old text makes an empty result meaningful: for "BRAGO" the mode has to overwrite "x"
    // with nothing.
    a.Text(6, "x");
    a.Text(2, c.text);
    EXPECT_EQ(0, a.Rvg("23,2,6"));
    EXPECT_EQ(c.erwartet, a.Text(6)) << c.text;
  }
}

// A fee row of a code at column 75 and a catalogue version at 95.
std::string GebuehrDerFassung(const char* code, char version) {
  return Row(code, 100, "BETRAG", "EUR", 0, "Gebühr").At(95, version);
}

TEST(KaViKorRVG, FeeRowsOfAnotherVersion) {
  struct Case {
    const char* name;
    std::vector<std::string> blatt;
    const char* erwartet;
  } cases[] = {
      {"all fee rows of the mask's version",
       {GebuehrDerFassung("_INST", '1'), GebuehrDerFassung("aGEBU", '2'),
        GebuehrDerFassung("sGEBU", '2'), GebuehrDerFassung("aSGEB", '2'),
        GebuehrDerFassung("aINDI", '2'), GebuehrDerFassung("aSPAU", '2')},
       "0"},
      {"a single flat fee of another version",
       {GebuehrDerFassung("aGEBU", '2'), GebuehrDerFassung("aPAUS", '3')},
       "1"},
      {"text rows and value rows do not count",
       {GebuehrDerFassung("AGEBU", '3'), GebuehrDerFassung("_WERT", '3'),
        GebuehrDerFassung("aERHO", '3')},
       "0"},
      {"an empty sheet", {}, "0"},
  };
  for (const Case& c : cases) {
    Maske a;
    fee_test::Fill(a.Liste(), c.blatt);
    // The sheet rows are compared with this '2'. The "_INST" row with '1' in the first case
    // changes nothing, as its code is not among the fee rows the mode looks at.
    a.Text(2, "2");
    EXPECT_EQ(0, a.Rvg("24,1,2,6"));
    EXPECT_EQ(c.erwartet, a.Text(6)) << c.name;
  }
}

TEST(KaViKorRVG, VersionOfTheSelectedInstance) {
  Maske a;
  // The last fee row carries '3' under a header with '4', so the expected "4" can come from the
  // header but not from the selected row.
  fee_test::Fill(a.Liste(), {GebuehrDerFassung("_INST", '2'), GebuehrDerFassung("aGEBU", '2'),
                             GebuehrDerFassung("eNDSU", ' '), GebuehrDerFassung("_INST", '4'),
                             GebuehrDerFassung("_WERT", ' '), GebuehrDerFassung("aGEBU", '3')});
  a.Liste().SetSelIndex(5);
  EXPECT_EQ(0, a.Rvg("30,1,6"));
  EXPECT_EQ("4", a.Text(6));
  a.Liste().SetSelIndex(1);
  EXPECT_EQ(0, a.Rvg("30,1,6"));
  EXPECT_EQ("2", a.Text(6));
  // Without a selection the mode returns before it writes, so this text must survive.
  a.Text(6, "x");
  a.Liste().ClearSelection();
  EXPECT_EQ(0, a.Rvg("30,1,6"));
  EXPECT_EQ("x", a.Text(6)) << "no line selected";
}

TEST(KaViKorRVG, ReformDateAndFourAmounts) {
  Maske a;
  EXPECT_EQ(0, a.Rvg("31,11"));
  // Ten characters of the date and the terminating zero.
  char datum[11] = {};
  JulianDateToString(datum, 10, kvi::ReadDate(&a.m, 0, 11));
  EXPECT_STREQ("01.08.2013", datum);

  a.Liste().AddString(Linie({{0, "Kopien"}}).c_str());
  // Column 76 is left blank and must read as 0; "-1.234,56" has a point for thousands and a comma
  // for decimals.
  a.Liste().AddString(
      Linie({{52, "      150,00"}, {64, "   -1.234,56"}, {88, "        0,50"}}).c_str());
  // Index 1 picks the line with the amounts; the "Kopien" line before it has none.
  a.Liste().SetSelIndex(1);
  EXPECT_EQ(0, a.Rvg("32,1,7,8,9,10"));
  EXPECT_EQ((std::vector<double>{150, -1234.56, 0, 0.5}),
            (std::vector<double>{kvi::ReadDouble(&a.m, 0, 7), kvi::ReadDouble(&a.m, 0, 8),
                                 kvi::ReadDouble(&a.m, 0, 9), kvi::ReadDouble(&a.m, 0, 10)}));
}

TEST(KaViKorRVG, ModesWithoutOperationDoNothing) {
  for (const char* args : {"35,1,2,3", "36,1", "38,1", "99", "-1,1"}) {
    Maske a;
    // A line in the list would reveal a mode that clears or refills it.
    a.Liste().AddString("3100");
    EXPECT_EQ(0, a.Rvg(args)) << args;
    EXPECT_EQ(std::vector<std::string>{"3100"}, a.Liste().Items()) << args;
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << args;
  }
}

}  // namespace
