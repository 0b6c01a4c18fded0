/*
 * Checks the data dictionary from its text format up to the shared copy: what the parser accepts,
 * the exact German error text it gives for what it refuses, and how names are looked up
 * afterwards. Two tests load the project's real dictionary folder and pin a few names, offsets and
 * lengths; the others feed short texts straight to Add or write table files into a folder of their
 * own. Lookups hand out pointers into the dictionary, so a test keeps the dictionary alive while
 * it uses them.
 */
#include "isamdb/dictionary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace isam {
namespace {

TEST(Dictionary, LoadsTheProjectDictionary) {
  std::string error;
  auto dictionary = Dictionary::Load(KVI_DICTIONARY_DIR, &error);
  ASSERT_TRUE(dictionary) << error;
  const TableDef* office = dictionary->Table("buero");  // table names without regard to case
  ASSERT_TRUE(office);
  EXPECT_EQ(office->home, Home::Office);
  ASSERT_TRUE(office->Record("BUEROSA"));
  EXPECT_TRUE(office->Record("BUEROSA")->FieldByName("D_OF_SO_JAHR"));
}

TEST(Dictionary, FixedLayoutOfThePrintLayoutRecord) {
  std::string error;
  auto dictionary = Dictionary::Load(KVI_DICTIONARY_DIR, &error);
  ASSERT_TRUE(dictionary) << error;
  const RecordDef* record = dictionary->Record("WINEINSA");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->kind, "!!WINEIN!!");
  struct Case {
    const char* field;
    int offset;
    int length;
  };
  // The kind text "!!WINEIN!!" takes bytes 0 to 9, so the first width starts at 10. Widths are 8
  // bytes: the third lies at 10 + 2 * 8 = 26 and ends where D_WE_AUSR1 begins, at 34. A shifted
  // offset here would make stored records read wrongly.
  const Case cases[] = {{"D_WE_BREITE1", 10, 8}, {"D_WE_BREITE3", 26, 8},   {"D_WE_AUSR1", 34, 2},
                        {"D_WE_UMBRUCH", 48, 1}, {"D_WE_ERSTZEILE", 49, 4}, {"D_WE_ZEILEN", 53, 4}};
  for (const Case& c : cases) {
    const FieldDef* field = record->FieldByName(c.field);
    ASSERT_TRUE(field) << c.field;
    EXPECT_EQ(field->offset, c.offset) << c.field;
    EXPECT_EQ(field->length, c.length) << c.field;
  }
  EXPECT_EQ(dictionary->Index("I_UKONST")->keyLength, 10);
}

TEST(Dictionary, RefusesFilesThatAreNotValid) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"record X 10\n", "T.table:1: erste Zeile muss \"table\" sein"},
      {"table T;DROP\nrecord R 4\n", "T.table:1: ungültiger Tabellenname"},
      {"table TOOLONGNAME12\nrecord R 4\n", "T.table:1: ungültiger Tabellenname"},
      {"table T\n", "T.table:1: keine Satzart"},
      {"table T\nrecord R 4\nfield F 1 2 4 int\n", "T.table:3: Feld F liegt außerhalb des Satzes"},
      // Offsets and lengths near 2^31 do not wrap around into the record.
      {"table T\nrecord R 8\nfield F 1 2147483600 100 text\n",
       "T.table:3: Feld F liegt außerhalb des Satzes"},
      {"table T\nrecord R 8\nfield F 1 4 2147483647 text\n",
       "T.table:3: Feld F liegt außerhalb des Satzes"},
      {"table T\nrecord R 8\nindex I 0 unique\nsegment 2147483600 100 text\n",
       "T.table:4: Segment liegt außerhalb des Satzes"},
      {"table T\nrecord R 8\nindex I 0 unique\nsegment 4 2147483647 bytes\n",
       "T.table:4: Segment liegt außerhalb des Satzes"},
      {"table T\nrecord R 8\nfield F 1 2147483648 4 text\n", "T.table:3: ungültige Zahl"},
      {"table T\nrecord R 8\nfield F 1 0 3 int\n", "T.table:3: Länge passt nicht zum Typ int"},
      {"table T\nrecord R 8\nfield F 1 0 8 money\n", "T.table:3: unbekannter Typ money"},
      {"table T\nrecord R 8\nfield F 1 0 4 int\nfield F 2 4 4 int\n", "T.table:4: Feld doppelt: F"},
      {"table T\nrecord R 8\nfield F 1 4 4 autoinc\n",
       "T.table:3: die laufende Nummer steht am Satzanfang"},
      {"table T\nrecord R 8\nrecord S 9\n",
       "T.table:3: alle Satzarten einer Tabelle haben dieselbe Länge"},
      {"table T\nrecord R 8\nindex I 0 unique\nsegment 6 4 text\n",
       "T.table:4: Segment liegt außerhalb des Satzes"},
      {"table T\nrecord R 8\nindex I 0 unique\n", "T.table:3: Index I ohne Segment"},
      {"table T\nrecord R 8\nindex I 0 unique\nsegment NOFIELD\n",
       "T.table:4: unbekanntes Feld NOFIELD"},
      {"table T\nrecord R 8\nindex I 0 maybe\n",
       "T.table:3: index NAME SCHLÜSSELNUMMER unique|duplicates [later]"},
      {"table T\nrecord R 8 kind \"AB\nfield F 1 0 4 int\n",
       "T.table:2: unvollständiges Anführungszeichen"},
      {"table T\nrecord R 8 kind\n", "T.table:2: record NAME LÄNGE [kind TEXT] [marker FELD]"},
      {"table T\nrecord R 8 marker F\nfield G 1 0 1 text\n",
       "T.table:3: Kennungsfeld F fehlt in Satzart R"},
      {"table T\nrecord R 8\nfield F 1 0 4 int\nrelation T_U U\n",
       "T.table:4: relation NAME TABELLE INDEX FELD..."},
      {"table T\nrecord R 8\nfield F 1 0 4 int\nrelation T_U U I_U G\n",
       "T.table:4: unbekanntes Feld G"},
  };
  for (const Case& c : cases) {
    // A fresh dictionary for each text: table T kept from another case could otherwise turn the
    // expected message into one about a duplicate table.
    Dictionary dictionary;
    std::string error;
    // "T.table" is never opened; Add parses the text it is given and uses the path to name the
    // source in messages.
    EXPECT_FALSE(dictionary.Add(c.text, "T.table", &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// The field that holds a record's kind, and relations to other tables by name.
TEST(Dictionary, MarkerFieldsAndRelations) {
  Dictionary dictionary;
  std::string error;
  // No table U is added, yet the relation is accepted: its target stays a pair of names until it
  // is used. The order of the source fields matters, since their values joined, here 6 + 2 = 8
  // bytes, form the key for I_U.
  ASSERT_TRUE(
      dictionary.Add("table T\nrecord R 8 kind N marker D_K\nfield D_K 1 0 6 text\n"
                     "field D_N 2 6 2 uint\nrecord S 8 kind S\n"
                     "relation T_U U I_U D_K D_N\n",
                     "T.table", &error))
      << error;
  const TableDef* table = dictionary.Table("T");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Record("R")->kind, "N");
  EXPECT_EQ(table->Record("R")->marker, "D_K");
  EXPECT_EQ(table->Record("S")->marker, "");
  const RelationDef* relation = dictionary.Relation("T_U");
  ASSERT_TRUE(relation);
  EXPECT_EQ(relation->table, "T");
  EXPECT_EQ(relation->targetTable, "U");
  EXPECT_EQ(relation->targetIndex, "I_U");
  EXPECT_EQ(relation->sourceFields, (std::vector<std::string>{"D_K", "D_N"}));
  EXPECT_EQ(dictionary.Relation("t_u"), nullptr);
}

TEST(Dictionary, ATableNameOnlyOnce) {
  Dictionary dictionary;
  std::string error;
  ASSERT_TRUE(dictionary.Add("table T\nrecord R 4\n", "A.table", &error)) << error;
  EXPECT_FALSE(dictionary.Add("# again\ntable t\nrecord S 4\n", "B.table", &error));
  EXPECT_EQ(error, "B.table:2: Tabelle doppelt: T");
}

// An office opened again reads the dictionary once, and sees a table file changed, added or
// removed since.
TEST(Dictionary, SharedWhileTheFilesReadAlike) {
  // The process id keeps test runs going on at the same time apart. Clearing the folder first
  // removes leftovers, since a failed ASSERT returns before the cleanup at the end.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kvi_dictionary_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto schreiben = [&](const char* name, const char* text) {
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next Shared call reads it.
    std::ofstream(folder / name, std::ios::binary) << text;
  };
  schreiben("A.table", "table A\nrecord R 4\n");
  std::string error;
  const auto erstes = Dictionary::Shared(folder, &error);
  ASSERT_TRUE(erstes) << error;
  EXPECT_EQ(Dictionary::Shared(folder, &error), erstes);

  // The new text has the same length as the old and may be written within the same clock tick, so
  // size and time alone might not reveal the change.
  schreiben("A.table", "table A\nrecord S 4\n");
  const auto geaendert = Dictionary::Shared(folder, &error);
  ASSERT_TRUE(geaendert) << error;
  // The first dictionary is still held here, so the new one cannot have been given its address.
  EXPECT_NE(geaendert, erstes);
  EXPECT_TRUE(geaendert->Record("S"));
  EXPECT_TRUE(erstes->Record("R"));  // an office that has it open keeps what it read

  schreiben("B.table", "table B\nrecord T 4\n");
  ASSERT_TRUE(Dictionary::Shared(folder, &error));
  EXPECT_TRUE(Dictionary::Shared(folder, &error)->Table("B"));
  std::filesystem::remove(folder / "B.table");
  EXPECT_FALSE(Dictionary::Shared(folder, &error)->Table("B"));

  // One invalid file fails the whole folder: the result is null even though A.table is still
  // valid, and no earlier dictionary is handed out in its place.
  schreiben("C.table", "record X 10\n");
  EXPECT_FALSE(Dictionary::Shared(folder, &error));
  EXPECT_EQ(error, "C.table:1: erste Zeile muss \"table\" sein");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace isam
