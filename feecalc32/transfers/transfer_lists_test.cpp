/*
 * Drives the list modes through the exported KaViKorAnwVs with one comma-separated string: the
 * mode number first, then field numbers and literals. Each test fills the lists of a small mask,
 * makes the call and reads lists and fields back. Entries are lines with fixed columns, so a
 * text's position decides how a mode reads it. State lives in the mask alone: tests that make
 * several calls on one mask build on what the call before left there.
 */
#include "feecalc32/transfers/transfer_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace {

using kvi::testing::Linie;
using Zeilen = std::vector<std::string>;

// A mask with the lists 1 and 2, text fields 3 and 4, an integer field 5 and amount fields 11 to
// 13.
struct AnwVsListenMaske {
  CKVI_Window mask{nullptr, nullptr, "AnwVS"};
  AnwVsListenMaske(const Zeilen& eins, const Zeilen& zwei = {}) {
    mask.AddField(1, FieldKind::List);
    mask.AddField(2, FieldKind::List);
    mask.AddField(3, FieldKind::Text, 100);
    mask.AddField(4, FieldKind::Text, 100);
    mask.AddField(5, FieldKind::Long);
    for (int f = 11; f <= 13; ++f) mask.AddField(f, FieldKind::Double);
    // Liste looks the field up in the mask, so the entries can go in only after the fields are
    // added.
    for (const std::string& z : eins) Liste(1)->AddString(z.c_str());
    for (const std::string& z : zwei) Liste(2)->AddString(z.c_str());
  }
  CKVI_Window* M() { return &mask; }
  TListBox* Liste(int feld) { return kvi::FieldInfo(&mask, 0, feld).List(); }
  Zeilen Zeilen_(int feld) { return Liste(feld)->Items(); }
  int Aufruf(const char* args) { return KaViKorAnwVs(&mask, 0, args); }
};

// A participant entry of the source list of mode 0 (242 characters).
std::string Beteiligter(const std::string& name, const std::string& a, const std::string& b,
                        const std::string& d, char e, bool gewaehlt) {
  // The chosen flag is the last character, column 241 of 0 to 241.
  return Linie({{0, name},
                {115, a},
                {150, b},
                {210, d},
                {240, std::string(1, e)},
                {241, gewaehlt ? "1" : "0"}},
               242);
}

// The text is filled to 200 columns, so the first bar stands at column 200 whatever the name's
// length; with "MA0001" the line has 200+1+6+1+1 = 209 characters.
std::string Anzeige(const std::string& text, const std::string& d, char e) {
  std::string zeile = text;
  zeile.resize(200, ' ');
  return zeile + "|" + d + "|" + e;
}

// Expected lines read name, then the text of column 150, then that of column 115. Name and key
// lose their outer blanks, but "Meier, Bonn " keeps the blank that would precede the missing last
// part. With 1 as the second item the long text loses its final "D."; the shorter ones are the
// same either way.
TEST(KaViKorAnwVs, Mode0DisplayLinesOfTheChosen) {
  const Zeilen quelle = {
      Beteiligter("Müller, Jürgen", "Rechtsanwalt und Notar a.D.", "Köln-Lindenthal", "MA0001", 'M',
                  true),
      Beteiligter("Nicht gewählt", "", "", "XX", 'X', false),
      Beteiligter("  Schäfer GmbH  ", "", "", "  GE0002 ", 'G', true),
      Beteiligter("Meier", "", "Bonn", "", 'D', true),
      Beteiligter("Schulz", "Steuerberater", "", "ST3", 'S', true),
  };
  struct Case {
    const char* args;
    Zeilen ziel;
  };
  const std::string lang = "Müller, Jürgen, Köln-Lindenthal Rechtsanwalt und Notar a.D.";
  const std::string kurz = "Müller, Jürgen, Köln-Lindenthal Rechtsanwalt und Notar a.";
  const std::string oben(200 + 1 + 3 + 1 + 1, ' ');  // as long as the last line
  const Case cases[] = {
      {"0,0,1,2",
       {oben, Anzeige(lang, "MA0001", 'M'), Anzeige("Schäfer GmbH", "GE0002", 'G'),
        Anzeige("Meier, Bonn ", "", 'D'), Anzeige("Schulz, Steuerberater", "ST3", 'S')}},
      {"0,1,1,2",
       {oben, Anzeige(kurz, "MA0001", 'M'), Anzeige("Schäfer GmbH", "GE0002", 'G'),
        Anzeige("Meier, Bonn ", "", 'D'), Anzeige("Schulz, Steuerberater", "ST3", 'S')}},
  };
  for (const Case& c : cases) {
    // A new mask for each case, because the mode adds to the target list and would leave the first
    // case's lines in it.
    AnwVsListenMaske m(quelle);
    EXPECT_EQ(m.Aufruf(c.args), 0);
    kvi::testing::ExpectSheet(c.ziel, m.Zeilen_(2), c.args);
  }
  // Nothing chosen: an empty entry at the top.
  AnwVsListenMaske m({Beteiligter("Nicht gewählt", "", "", "XX", 'X', false)}, {"alt"});
  EXPECT_EQ(m.Aufruf("0,0,1,2"), 0);
  // "alt" stays below the new entry: the target is not cleared. With no line to take a length
  // from, the top entry has length 0.
  EXPECT_EQ(m.Zeilen_(2), (Zeilen{"", "alt"}));
}

// The first match wins: "mei" fits entries 1 and 2 and selects 1. "Meistere" is longer than
// "Meister" and fits none, giving -1, while the empty text fits the very first entry. Case is
// ignored for umlauts too.
TEST(KaViKorAnwVs, Mode1SelectsByPrefixWithoutCase) {
  struct Case {
    const char* text;
    int index;
  } cases[] = {{"mei", 1}, {"MÜ", 0}, {"öl", 3}, {"x", -1}, {"Meistere", -1}, {"", 0}};
  for (const Case& c : cases) {
    AnwVsListenMaske m({"Müller", "MEIER Hans", "Meister", "Ölmann"});
    kvi::WriteText(m.M(), 0, 3, c.text);
    EXPECT_EQ(m.Aufruf("1,1,3"), 0);
    EXPECT_EQ(m.Liste(1)->GetSelIndex(), c.index) << c.text;
  }
}

// Literal 0 removes entries with '1' at the column (415 unless given), literal 1 those without it,
// and 2 removes none. An entry that ends well before the column stays in both directions, but one
// of exactly 415 characters counts as having no '1' and goes with literal 1. The number of entries
// left goes to the count field.
TEST(KaViKorAnwVs, Mode7RemovesByFlagColumn) {
  const std::string eins = Linie({{0, "A"}, {415, "1"}}, 420);
  const std::string null = Linie({{0, "B"}, {415, "0"}}, 420);
  const std::string kurz = "C kurz";
  const std::string genau = Linie({{0, "D"}}, 415);  // ends before the column: no '1' there
  struct Case {
    const char* args;
    Zeilen bleiben;
  };
  const Case cases[] = {
      {"7,1,0,5", {null, kurz, genau}},
      {"7,1,1,5", {eins, kurz}},
      {"7,1,2,5", {eins, null, kurz, genau}},
  };
  for (const Case& c : cases) {
    AnwVsListenMaske m({eins, null, kurz, genau});
    EXPECT_EQ(m.Aufruf(c.args), 0);
    EXPECT_EQ(m.Zeilen_(1), c.bleiben) << c.args;
    EXPECT_EQ(kvi::ReadLong(m.M(), 0, 5), static_cast<int32_t>(c.bleiben.size())) << c.args;
  }
  // Item 4 names another column: '1' at column 2.
  AnwVsListenMaske m({"ab1", "ab0", "a"});
  // "a" ends before column 2 and stays, so two entries are left.
  EXPECT_EQ(m.Aufruf("7,1,0,5,2"), 0);
  EXPECT_EQ(m.Zeilen_(1), (Zeilen{"ab0", "a"}));
  EXPECT_EQ(kvi::ReadLong(m.M(), 0, 5), 2);
}

// The entries begin at column 1 because column 0 takes the mark 'X', which replaces a character
// and shifts no column. The second call of mode 8 adds its mark and keeps the one set before; the
// mode 9 cases below rely on these marks.
TEST(KaViKorAnwVs, Modes8And9MarkAndTakeOver) {
  const std::string rvs = Linie({{1, "0000123/12"}, {77, "        4711"}, {180, "RVS"}}, 200);
  const std::string frei = Linie({{1, "0000124/12"}, {77, "          12"}, {101, "1"}}, 200);
  const std::string ohne = Linie({{1, "0000125/12"}}, 200);
  auto markiert = [](std::string z) {
    z[0] = 'X';
    return z;
  };
  AnwVsListenMaske m({rvs, frei, ohne});
  EXPECT_EQ(m.Aufruf("8,1,0"), 0);
  EXPECT_EQ(m.Zeilen_(1), (Zeilen{markiert(rvs), frei, ohne}));
  EXPECT_EQ(m.Aufruf("8,1,1"), 0);
  EXPECT_EQ(m.Zeilen_(1), (Zeilen{markiert(rvs), markiert(frei), ohne}));

  struct Case {
    int auswahl;
    const char* flag;
    int32_t nummer;
    const char* rechnung;
  } cases[] = {{1, "1", 12, "0000124/12"}, {2, "0", 0, ""}, {-1, "0", 0, ""}};
  // Each call starts with the entry taken before in the fields: an entry not marked, or none
  // selected, takes none, and the one before does not stand as taken.
  for (const Case& c : cases) {
    kvi::WriteText(m.M(), 0, 3, "1");
    kvi::WriteLong(m.M(), 0, 5, 4711);
    kvi::WriteText(m.M(), 0, 4, "0000123/12");
    // Entry 1 carries the mark, entry 2 does not, and -1 clears the selection.
    m.Liste(1)->SetSelIndex(c.auswahl);
    EXPECT_EQ(m.Aufruf("9,1,3,5,4"), 0);
    EXPECT_EQ(kvi::ReadText(m.M(), 0, 3, 10), c.flag) << c.auswahl;
    EXPECT_EQ(kvi::ReadLong(m.M(), 0, 5), c.nummer) << c.auswahl;
    EXPECT_EQ(kvi::ReadText(m.M(), 0, 4, 20), c.rechnung) << c.auswahl;
  }
}

// Every entry counts in each of its columns 1, 20 and 40: 1000 - 100.00 - 50.05 = 849.95, and 2000
// - 1000.10 + 0.10 = 1000.00, as a negative amount adds. The second entry ends at 30 and so takes
// nothing from the third field: 0.30 - 0.01 = 0.29.
TEST(KaViKorAnwVs, Mode10SubtractsTheAmountColumns) {
  AnwVsListenMaske m({Linie({{1, "       100,00"}, {20, "  1.000,10"}, {40, "0,01"}}, 60),
                      Linie({{1, "        50,05"}, {20, "     -0,10"}}, 30)});
  kvi::WriteDouble(m.M(), 0, 11, 1000);
  kvi::WriteDouble(m.M(), 0, 12, 2000);
  kvi::WriteDouble(m.M(), 0, 13, 0.3);
  EXPECT_EQ(m.Aufruf("10,1,11,12,13"), 0);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(m.M(), 0, 11), 849.95);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(m.M(), 0, 12), 1000.00);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(m.M(), 0, 13), 0.29);
  AnwVsListenMaske leer({});
  kvi::WriteDouble(leer.M(), 0, 11, 5);
  EXPECT_EQ(leer.Aufruf("10,1,11,12,13"), 0);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(leer.M(), 0, 11), 5);
}

// The first flag needs the "MA" entry; the "GE" entry sets the second flag only with literal 1.
// Where nothing applies, and for an empty list, "0" is written and the field is not left empty.
TEST(KaViKorAnwVs, Mode16TwoFlags) {
  const std::string mandant = Linie({{21, "MA"}, {119, "1"}}, 200);
  const std::string gegner = Linie({{21, "GE"}, {116, "1"}}, 200);
  struct Case {
    const char* args;
    Zeilen eintraege;
    const char* a;
    const char* b;
  };
  const Case cases[] = {
      {"16,0,1,3,4", {mandant, gegner}, "1", "0"},
      {"16,1,1,3,4", {mandant, gegner}, "1", "1"},
      {"16,0,1,3,4", {gegner}, "0", "0"},
      {"16,0,1,3,4", {}, "0", "0"},
  };
  for (const Case& c : cases) {
    AnwVsListenMaske m(c.eintraege);
    EXPECT_EQ(m.Aufruf(c.args), 0);
    EXPECT_EQ(kvi::ReadText(m.M(), 0, 3, 10), c.a) << c.args << " " << c.eintraege.size();
    EXPECT_EQ(kvi::ReadText(m.M(), 0, 4, 10), c.b) << c.args << " " << c.eintraege.size();
  }
}

TEST(KaViKorAnwVs, Modes18And22RemoveWhatTheOtherListHolds) {
  const std::string k1 = Linie({{0, "eins"}, {53, "Kö0001"}}, 100);
  const std::string k2 = Linie({{0, "zwei"}, {53, "K0002"}}, 100);
  AnwVsListenMaske m({k1, k2}, {"kÖ0001    ", "K0003     "});
  // The key at column 53 matches although case and trailing blanks differ.
  EXPECT_EQ(m.Aufruf("18,1,2"), 0);
  EXPECT_EQ(m.Zeilen_(1), Zeilen{k2});

  // Pairs by columns 0-10 and 77-88: two entries of A with one partner in B.
  const std::string a1 = Linie({{0, "X0000123/12"}, {77, "          1"}, {100, "erste"}}, 200);
  const std::string a2 = Linie({{0, "X0000123/12"}, {77, "          1"}, {100, "zweite"}}, 200);
  const std::string a3 = Linie({{0, "X0000124/12"}, {77, "          2"}}, 200);
  const std::string b1 = Linie({{0, "X0000123/12"}, {77, "          1"}, {150, "b"}}, 200);
  // Agrees with a3 in the first column range but not in the second (3 against 2), so neither is
  // removed.
  const std::string b2 = Linie({{0, "X0000124/12"}, {77, "          3"}}, 200);
  AnwVsListenMaske paare({a1, a2, a3}, {b1, b2});
  EXPECT_EQ(paare.Aufruf("22,1,2"), 0);
  // One partner removes one entry, the first: b1 takes a1 with it, and a2 stays although its key
  // is the same. The texts at columns 100 and 150 do not count.
  EXPECT_EQ(paare.Zeilen_(1), (Zeilen{a2, a3}));
  EXPECT_EQ(paare.Zeilen_(2), Zeilen{b2});
  AnwVsListenMaske zwei({a1, a2, a3}, {b1, b2, b1});
  EXPECT_EQ(zwei.Aufruf("22,1,2"), 0);
  // With b1 held twice, a1 and a2 each find a partner and all four entries go.
  EXPECT_EQ(zwei.Zeilen_(1), Zeilen{a3});
  EXPECT_EQ(zwei.Zeilen_(2), Zeilen{b2});
}

// A list field that the mask does not have makes a mode that changes lists alone do nothing
// (one that writes a field from it is refused: missing_lists_test.cpp).
TEST(KaViKorAnwVs, MissingListsDoNothing) {
  AnwVsListenMaske m({"eins"}, {"zwei"});
  kvi::WriteLong(m.M(), 0, 5, 7);
  // Field 9 does not exist; it stands in turn for the source and the target of mode 0, the second
  // list of mode 18 and the first of mode 22.
  for (const char* args : {"0,0,9,2", "0,0,1,9", "18,1,9", "22,9,2"})
    EXPECT_EQ(m.Aufruf(args), 0) << args;
  EXPECT_EQ(m.Zeilen_(1), Zeilen{"eins"});
  EXPECT_EQ(m.Zeilen_(2), Zeilen{"zwei"});
  EXPECT_EQ(kvi::ReadLong(m.M(), 0, 5), 7);
  EXPECT_EQ(kvi::ReadText(m.M(), 0, 3, 10), "");
}

}  // namespace
