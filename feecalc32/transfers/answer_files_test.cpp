/*
 * Checks how answer files are recognised by name, listed from a folder and deleted from it. The
 * fixture loads a small invoice table and fills an answer folder, and its tests call the exported
 * KaViKorAnwVs with modes 14 and 15 on one mask. They then compare the list, the count field, the
 * files on disk and the journal. RechnungDerAntwort is also tested directly, without the fixture.
 * Within a test the mask and the folder keep their state from case to case, so list and count are
 * reset where a case depends on them.
 */
#include "feecalc32/transfers/answer_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

namespace {

namespace fs = std::filesystem;
using kvi::testing::Linie;
using Zeilen = std::vector<std::string>;

// Two transferred invoices; the answer folder holds their answers, the answer of a test transfer,
// the answer of an invoice the table does not know, and names that are no answers.
class AnswerFiles : public kvi::testing::ServiceTest {
 protected:
  // The base class is set up first, before the table and the files are put into office_. The mask
  // then gets the folder in field 1, the list in field 2, the count in field 3 and the file name
  // for mode 15 in field 4.
  void SetUp() override {
    ServiceTest::SetUp();
    office_.Load(
        "table ANWVSRECH\n"
        "D_AV_NR=17 D_AV_RNR=0000123/12 D_AV_AZ=123/12 D_AV_M2SUNA=Müller D_AV_BETRAG=1.234,56\n"
        "D_AV_NR=18 D_AV_RNR=0000124/12 D_AV_AZ=124/12 D_AV_M2SUNA=\"Schäfer GmbH\" "
        "D_AV_BETRAG=-50,00\n");
    for (const char* name :
         {"AT000012312_R_20120505.ant", "AT000012412_RT_20120506.ant",
          "AT000012512_R_20120507.ant",  // not in the table
          "AT0000777_R_x",               // 13 characters
          "ATabc012312_R_20120505.ant",  // no digits where the invoice number stands
          "AT000012312_G_20120505.ant",  // the answer to a credit note
          "liesmich.txt"})
      office_.Put(std::string("Antwort/") + name, "Antwort");
    // A directory whose name has the form of an answer for invoice 0000124/12; the expected lists
    // have no row for it.
    fs::create_directories(office_.Root() / "Antwort" / "AT000012412_R_Ordner");
    mask_.AddField(1, FieldKind::Text, 200);
    mask_.AddField(2, FieldKind::List);
    mask_.AddField(3, FieldKind::Long);
    mask_.AddField(4, FieldKind::Text, 100);
    kvi::WriteText(&mask_, 0, 1, "C:\\Antwort");
  }
  Zeilen Liste() { return kvi::FieldInfo(&mask_, 0, 2).List()->Items(); }

  // Built on the database of office_, which is inherited and so exists before this member; the
  // table is loaded later, in SetUp.
  CKVI_Window mask_{office_.Db(), nullptr, "Antworten"};
};

// Repeats the column starts as plain numbers instead of sharing the constants of the handler, so a
// column moved there makes the comparison fail. Amount and record number are passed already
// right-aligned to their 15 characters.
std::string Antwortzeile(const std::string& rechnung, const std::string& az,
                         const std::string& betrag, const std::string& name,
                         const std::string& datei, const std::string& nummer) {
  return Linie({{0, rechnung}, {18, az}, {31, betrag}, {53, name}, {80, datei}, {110, nummer}},
               130);
}

TEST_F(AnswerFiles, Mode14ListsTheAnswersOfAFolder) {
  struct Case {
    const char* args;
    Zeilen zeilen;
    int32_t anzahl;  // -1: the count field is not written
  };
  // Kind 0 takes "R_" only: the credit note has "G_", and 0000125/12 has no record, which leaves
  // one line. Kind 1 looks neither at the kind letter nor at the table, so four of the seven files
  // count and 0000123/12 appears twice, once for its credit note.
  const Case cases[] = {
      {"14,0,1,2,ANWVSRECH,ANWVSRECHSA,0,3",
       {Antwortzeile("0000123/12", "123/12      ", "       1.234,56", "Müller",
                     "AT000012312_R_20120505.ant", "             17")},
       1},
      {"14,2,1,2,ANWVSRECH,ANWVSRECHSA,0,3",
       {Antwortzeile("0000124/12", "124/12", "         -50,00", "Schäfer GmbH",
                     "AT000012412_RT_20120506.ant", "             18")},
       1},
      {"14,1,1,2,ANWVSRECH,ANWVSRECHSA,0,3",
       {"0000123/12", "0000123/12", "0000124/12", "0000125/12"},  // in name order, files only
       -1},
  };
  for (const Case& c : cases) {
    // Mode 14 appends to the list, so the lines of the previous case have to go first.
    kvi::FieldInfo(&mask_, 0, 2).List()->ClearList();
    // -1 can not be a count, so it shows whether the mode wrote the field at all.
    kvi::WriteLong(&mask_, 0, 3, -1);
    EXPECT_EQ(KaViKorAnwVs(&mask_, 0, c.args), 0) << c.args;
    kvi::testing::ExpectSheet(c.zeilen, Liste(), c.args);
    EXPECT_EQ(kvi::ReadLong(&mask_, 0, 3), c.anzahl) << c.args;
  }
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

// An unknown table is refused with 1000 and one message before the folder is searched. A folder
// without files is no failure: the search yields nothing, the call returns 0 and the count becomes
// 0 instead of the -1 set before.
TEST_F(AnswerFiles, Mode14UnknownTableOrEmptyFolder) {
  EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "14,0,1,2,KEINE,KEINESA,0,3"), 1000);
  EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  EXPECT_TRUE(Liste().empty());

  kvi::WriteText(&mask_, 0, 1, "C:\\Leer");
  kvi::WriteLong(&mask_, 0, 3, -1);
  EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "14,0,1,2,ANWVSRECH,ANWVSRECHSA,0,3"), 0);
  EXPECT_TRUE(Liste().empty());
  EXPECT_EQ(kvi::ReadLong(&mask_, 0, 3), 0);
}

// Mode 15 deletes only a plain file name inside the folder.
TEST_F(AnswerFiles, Mode15DeletesAPlainNameOnly) {
  // Targets that the names with a path below would reach if they were simply joined to the folder.
  office_.Put("Ausserhalb.ant", "bleibt");
  office_.Put("Antwort/Unter/Datei.ant", "bleibt");
  struct Case {
    const char* name;
    const char* weg;  // the file below the root that is gone afterwards, or null
  } cases[] = {
      {"  AT000012312_R_20120505.ant  ", "Antwort/AT000012312_R_20120505.ant"},
      {"..\\Ausserhalb.ant", nullptr},
      {"Unter\\Datei.ant", nullptr},
      {"Unter/Datei.ant", nullptr},
      {"C:Ausserhalb.ant", nullptr},
      {"fehlt.ant", nullptr},  // a failure is not reported
  };
  // The name with blanks around it is trimmed before the file is deleted. The other names return 0
  // as well, so the return value does not tell whether a file was removed; the contents read after
  // the loop do.
  for (const Case& c : cases) {
    kvi::WriteText(&mask_, 0, 4, c.name);
    EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "15,1,4"), 0) << c.name;
    if (c.weg) {
      EXPECT_FALSE(fs::exists(office_.Root() / c.weg)) << c.name;
    }
  }
  EXPECT_EQ(office_.Read("Ausserhalb.ant"), "bleibt");
  EXPECT_EQ(office_.Read("Antwort/Unter/Datei.ant"), "bleibt");
  // A neighbouring file in the same folder is still there, so only the named file was deleted.
  EXPECT_EQ(office_.Read("Antwort/liesmich.txt"), "Antwort");
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

// Fourteen characters are the least: "AT000012312_R_" just passes and the same name without its
// last '_' does not. In AT0000123x2 the x stands in the first place of the year, so there is no
// invoice number.
TEST(RechnungDerAntwort, NamesOfAnswerFiles) {
  struct Case {
    const char* name;
    const char* rechnung;  // null: no answer file
  } cases[] = {
      {"AT000012312_R_20120505.ant", "0000123/12"},
      {"AT000012312_R_", "0000123/12"},
      {"AT000012312_R", nullptr},
      {"AT0000123x2_R_20120505.ant", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto rechnung = kvi::anwvs::RechnungDerAntwort(c.name);
    EXPECT_EQ(rechnung.has_value(), c.rechnung != nullptr) << c.name;
    // Both sides are tested again, since a failed EXPECT goes on and neither an empty result nor a
    // null name may be compared.
    if (rechnung && c.rechnung) {
      EXPECT_EQ(*rechnung, c.rechnung) << c.name;
    }
  }
}

}  // namespace
