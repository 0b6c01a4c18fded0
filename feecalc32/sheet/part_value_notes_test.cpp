/*
 * Checks that the part-value citation can be written into a fee row and taken back without a
 * trace. Rows are built with the cited word at a chosen column, because that column decides
 * between rewriting the text in place and splitting the position in two. The round trips set the
 * citation, check the row in hand, the list and both indexes, then remove it and compare whole
 * rows with the original. After a split or merge the test plays the caller and writes the row in
 * hand back to the list. Further cases cover texts that must stay and neighbours that must not be
 * merged.
 */
#include "feecalc32/sheet/part_value_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/fee_sheet_support.h"

namespace {

using fee_test::Row;
using kvi::KostenBlattZeile;

// A fee row whose text is `prefix`, filled with '.' up to column `column`, then `word`.
KostenBlattZeile FeeRow(const std::string& prefix, int column, const std::string& word,
                        const char* currency = "EUR") {
  std::string text = prefix;
  // resize also cuts, so a prefix longer than `column` would lose its end. Columns count bytes:
  // "Prozeßgebühr § 31 I Nr. 1" fills exactly 25 only with one byte per character.
  text.resize(column, '.');
  text += word;
  return KostenBlattZeile(std::string(Row("aGEBU", 123.45, "BETRAG", currency, 0, text.c_str())));
}

std::string TextDerZeile(const KostenBlattZeile& row) {
  return std::string(row.Feld(kvi::kSpalteText));
}

std::string Padded(std::string text) {
  // The text field is read at its full width of 50 columns, trailing blanks included, so expected
  // texts need the same width.
  text.resize(50, ' ');
  return text;
}

TEST(TeilwertVermerk, WrittenWithinTheRow) {
  struct Case {
    const char* name;
    TeilwertVermerkArt art;
    std::string prefix;
    int column;
    std::string word;
    std::string expected;  // text after adding
  };
  // Each word begins before its variant's limit (36 for BRAGO, 33 for the RVG fee, 34 for the RVG
  // increase). BRAGO at 35 is the last column still written in place: 14 characters from there end
  // at column 48.
  const std::vector<Case> cases = {
      {"BRAGO at 25", TeilwertVermerkArt::BragoGebuehr, "Prozeßgebühr § 31 I Nr. 1", 25, " BRAGO",
       Padded("Prozeßgebühr § 31 I Nr. 1, 13 III BRAGO")},
      {"BRAGO at 35", TeilwertVermerkArt::BragoGebuehr, "Prozeßgebühr § 31 I Nr. 1", 35, " BRAGO",
       Padded("Prozeßgebühr § 31 I Nr. 1.........., 13 III BRAGO")},
      {"RVG fee at 30", TeilwertVermerkArt::RvgGebuehr, "Verfahrensgebühr Nr. 3100 VV, ", 30,
       "§ 13 RVG", Padded("Verfahrensgebühr Nr. 3100 VV, §§ 13, 15 III RVG")},
      {"RVG increase at 27", TeilwertVermerkArt::RvgErhoehung, "Erhöhung gem. Nr. 1008 VV, ", 27,
       "§ 7 RVG", Padded("Erhöhung gem. Nr. 1008 VV, §§ 7, 15 III RVG")},
  };
  for (const Case& c : cases) {
    TListBox list;
    const KostenBlattZeile original = FeeRow(c.prefix, c.column, c.word);
    KostenBlattZeile row = original;
    list.AddString(row.c_str());
    int index = 0, end = 5;
    // The mask can be null because it is used only to report a failed allocation.
    EXPECT_EQ(0, TeilwertVermerkSetzen(nullptr, &list, row, index, end, c.art, "EUR"));
    EXPECT_EQ(c.expected, TextDerZeile(row)) << c.name;
    EXPECT_EQ('1', row.Zeichen(99)) << c.name;
    // Without a split neither index moves and no row is inserted. The new text is in `row` alone;
    // the list still holds the old one.
    EXPECT_EQ(0, index);
    EXPECT_EQ(5, end);
    EXPECT_EQ(1, list.GetCount());
    EXPECT_EQ(123.45, row.Betrag());

    // Taken back, the row reads as before (the BRAGO citation leaves " BRAGO" and 8 blanks).
    EXPECT_EQ(0, TeilwertVermerkEntfernen(nullptr, &list, row, index, end, c.art, "EUR"));
    EXPECT_EQ(original.Sicht(), row.Sicht()) << c.name;
  }
}

// The citation of § 13 III BRAGO stands behind its comma in either form the sheet knows: the
// recalculation writes ", 13 III BRAGO", the entry of a catalogue fee ",13 III BRAGO". Taking it
// back gives the catalogue's text again and never eats the character before the comma; a text
// that cites the paragraph itself, without the comma, is the catalogue's own and stays.
TEST(TeilwertVermerk, TakenBackOverEitherForm) {
  struct Case {
    const char* name;
    std::string text;      // as the row stands with the citation
    std::string expected;  // after taking it back
  };
  // In both comma forms the comma stands at column 31, and " BRAGO" goes back there. The citation
  // begins at 33 in the first form and 32 in the second, so 14 or 13 columns are overwritten, with
  // blanks filling the rest.
  const std::vector<Case> cases = {
      {"as the recalculation writes it", "Verhandlungsgebühr § 31 I Nr. 2, 13 III BRAGO",
       Padded("Verhandlungsgebühr § 31 I Nr. 2 BRAGO")},
      {"as the fee entry writes it", "Verhandlungsgebühr § 31 I Nr. 2,13 III BRAGO",
       Padded("Verhandlungsgebühr § 31 I Nr. 2 BRAGO")},
      {"the paragraph itself", "Gebühr gem. § 13 III BRAGO", Padded("Gebühr gem. § 13 III BRAGO")},
  };
  for (const Case& c : cases) {
    TListBox list;
    KostenBlattZeile row(std::string(Row("aGEBU", 220, "BETRAG", "DM", 0, c.text.c_str())));
    // The row is built with its citation already in the text, so the marker is set by hand to show
    // that it gets cleared.
    row.ZeichenSetzen(99, '1');
    list.AddString(row.c_str());
    int index = 0, end = 3;
    EXPECT_EQ(0, TeilwertVermerkEntfernen(nullptr, &list, row, index, end,
                                          TeilwertVermerkArt::BragoGebuehr, "DM"));
    EXPECT_EQ(c.expected, TextDerZeile(row)) << c.name;
    // The marker goes even in the third case, where the missing comma leaves the text untouched.
    EXPECT_EQ(' ', row.Zeichen(99)) << c.name;
  }
}

TEST(TeilwertVermerk, SplitAndMergedAgain) {
  struct Case {
    const char* name;
    TeilwertVermerkArt art;
    std::string prefix;
    int column;
    std::string word;
    std::string firstText;
    std::string secondText;
  };
  // BRAGO at 36 is the first column that splits. The RVG words bring their own comma, so column 34
  // puts the "§" at 36, as the case names say; the split keeps that comma, whereas for BRAGO it
  // writes one at the word's column.
  const std::vector<Case> cases = {
      {"BRAGO at 36", TeilwertVermerkArt::BragoGebuehr, "Prozeßgebühr § 31 I Nr. 1", 36, " BRAGO",
       Padded("Prozeßgebühr § 31 I Nr. 1...........,"), Padded("13 III BRAGO")},
      {"BRAGO at 40", TeilwertVermerkArt::BragoGebuehr, "Prozeßgebühr § 31 I Nr. 1", 40, " BRAGO",
       Padded("Prozeßgebühr § 31 I Nr. 1...............,"), Padded("13 III BRAGO")},
      {"RVG fee at 36", TeilwertVermerkArt::RvgGebuehr, "Verfahrensgebühr Nr. 3100 VV", 34,
       ", § 13 RVG", Padded("Verfahrensgebühr Nr. 3100 VV......,"), Padded("§§ 13, 15 III RVG")},
      {"RVG increase at 36", TeilwertVermerkArt::RvgErhoehung, "Erhöhung gem. Nr. 1008 VV", 34,
       ", § 7 RVG", Padded("Erhöhung gem. Nr. 1008 VV.........,"), Padded("§§ 7, 15 III RVG")},
  };
  for (const Case& c : cases) {
    TListBox list;
    list.AddString(std::string(Row("_INST", 0, "LEER", "EUR", 0, "Instanz")).c_str());
    const KostenBlattZeile original = FeeRow(c.prefix, c.column, c.word);
    KostenBlattZeile row = original;
    list.AddString(row.c_str());
    list.AddString(std::string(Row("eNDSU", 0, "BETRAG", "EUR")).c_str());
    // `index` is the fee row and `end` the end sum. The first row of the split is inserted at 1,
    // which pushes both one down.
    int index = 1, end = 2;
    EXPECT_EQ(0, TeilwertVermerkSetzen(nullptr, &list, row, index, end, c.art, "EUR"));
    // Until this write, list row 2 still holds the unsplit text, since the split inserts only the
    // first row.
    kvi::ZeileErsetzen(list, index, row);  // the caller writes the row in hand back

    ASSERT_EQ(4, list.GetCount()) << c.name;
    EXPECT_EQ(2, index) << c.name;
    EXPECT_EQ(3, end) << c.name;
    KostenBlattZeile first;
    kvi::ZeileLesen(list, 1, first);
    EXPECT_EQ(c.firstText, TextDerZeile(first)) << c.name;
    // The two rows' codes differ only in the case of the first letter; the merge compares that
    // letter without case and so recognises the pair.
    EXPECT_EQ("AGEBU", first.Kennung()) << c.name;
    // The amount field is blanked over 16 columns here; a BRAGO split in a DM office blanks 15.
    EXPECT_EQ(std::string(16, ' '), std::string(first.Sicht().substr(50, 16))) << c.name;
    EXPECT_EQ('0', first.ZeilenNummer());
    EXPECT_EQ(c.secondText, TextDerZeile(row)) << c.name;
    EXPECT_EQ("aGEBU", row.Kennung());
    EXPECT_EQ('1', row.ZeilenNummer());
    EXPECT_EQ('1', row.Zeichen(99));
    EXPECT_EQ(123.45, row.Betrag());

    // Taken back: one row again, exactly as before the split.
    EXPECT_EQ(0, TeilwertVermerkEntfernen(nullptr, &list, row, index, end, c.art, "EUR"));
    // The merge deletes the first row and puts the joined text into `row` only, so list row 1 is
    // still the old second row until this write.
    kvi::ZeileErsetzen(list, index, row);
    EXPECT_EQ(3, list.GetCount()) << c.name;
    EXPECT_EQ(1, index) << c.name;
    EXPECT_EQ(2, end) << c.name;
    // For BRAGO at 40 the comma at 40 is below the merge limit of 45 and " BRAGO" overwrites it.
    // For the RVG fee the comma at 34 stays and " § 13 RVG" goes in from 35.
    EXPECT_EQ(original.Sicht(), row.Sicht()) << c.name;
    EXPECT_EQ(std::string(original.Sicht()), list.Items()[1]) << c.name;
  }
}

TEST(TeilwertVermerk, SecondRowStaysWhenTheWordDoesNotFitAbove) {
  // The comma of the first row stands at 40: " § 13 RVG" behind it would pass column 49.
  TListBox list;
  // The "§" lands at column 42, past the limit of 33, so adding the citation splits the position.
  KostenBlattZeile row = FeeRow("Verfahrensgebühr Nr. 3100 VV", 40, ", § 13 RVG");
  list.AddString(row.c_str());
  int index = 0, end = 1;
  TeilwertVermerkSetzen(nullptr, &list, row, index, end, TeilwertVermerkArt::RvgGebuehr, "EUR");
  ASSERT_EQ(1, index);
  EXPECT_EQ(0, TeilwertVermerkEntfernen(nullptr, &list, row, index, end,
                                        TeilwertVermerkArt::RvgGebuehr, "EUR"));
  // A merge needs the comma before column 40. At exactly 40 the second row stays and only its
  // citation is shortened, so the index and row count remain those of the split.
  EXPECT_EQ(Padded("§ 13 RVG"), TextDerZeile(row));
  EXPECT_EQ(1, index);
  EXPECT_EQ(2, list.GetCount());
  EXPECT_EQ(' ', row.Zeichen(99));
}

TEST(TeilwertVermerk, NothingToDo) {
  struct Case {
    const char* name;
    std::string text;
    TeilwertVermerkArt art;
  };
  // Only the second case is stopped by the citation already being there, since it does contain "
  // BRAGO". The others lack the variant's word: "§§ 13, 15 III RVG" does not contain "§ 13 RVG".
  const std::vector<Case> cases = {
      {"no word", "Prozeßgebühr § 31 I Nr. 1", TeilwertVermerkArt::BragoGebuehr},
      {"already cited", "Prozeßgebühr, 13 III BRAGO", TeilwertVermerkArt::BragoGebuehr},
      {"RVG already cited", "Gebühr §§ 13, 15 III RVG", TeilwertVermerkArt::RvgGebuehr},
      {"increase word on a fee", "Erhöhung § 7 RVG", TeilwertVermerkArt::RvgGebuehr},
  };
  for (const Case& c : cases) {
    TListBox list;
    KostenBlattZeile row(std::string(Row("aGEBU", 10, "BETRAG", "EUR", 0, c.text.c_str())));
    const KostenBlattZeile before = row;
    list.AddString(row.c_str());
    int index = 0, end = 3;
    EXPECT_EQ(0, TeilwertVermerkSetzen(nullptr, &list, row, index, end, c.art, "EUR"));
    // Comparing the whole row also shows that column 99 was not marked.
    EXPECT_EQ(before.Sicht(), row.Sicht()) << c.name;
    EXPECT_EQ(1, list.GetCount());
  }
  // A second row of a split never takes another position's row away.
  TListBox list;
  // The comma at column 9 would permit a merge, so only the differing code keeps this row from
  // being absorbed.
  list.AddString(std::string(Row("aPAUS", 5, "BETRAG", "EUR", 0, "Pauschale, fremd")).c_str());
  KostenBlattZeile row(std::string(Row("aGEBU", 10, "BETRAG", "EUR", 0, "13 III BRAGO")));
  list.AddString(row.c_str());
  int index = 1, end = 3;
  // The citation at column 0 marks a possible second row and leads to the look at the row above.
  TeilwertVermerkEntfernen(nullptr, &list, row, index, end, TeilwertVermerkArt::BragoGebuehr, "DM");
  EXPECT_EQ(2, list.GetCount());
  EXPECT_EQ(1, index);
  EXPECT_EQ(Padded("13 III BRAGO"), TextDerZeile(row));
}

}  // namespace
