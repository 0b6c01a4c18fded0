/*
 * Runs the client and nation lookups against a small office database and checks both their answers
 * and the boxes they show. An office holds either the sample records or one replaced dictionary
 * table, and its mask is what the lookups receive. The journal of boxes is a single shared
 * instance, so building an office clears it and a test counts only what its own calls add. An
 * ordinary miss must leave the journal empty; a database failure must give the same answer as a
 * miss and add an entry.
 */
#include "sheetcore/client_tax/client_nation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "winapi/journal.h"

namespace {

using namespace kvi;
namespace fs = std::filesystem;

// The rows are chosen so that a wrong column or a missing value shows. Link 22 holds 7 in
// D_CMCTA_M2_AUTO but 9 in D_CMCTA_M2PA_AUTO, so only a read of the latter gives 9. GB has no
// D_AMNA_EU and client 8 no D_M2VATNR.
const char* kFixture =
    "table PAMNATIO\n"
    "D_AMNA_NATIONID=A D_AMNA_NAME=Österreich D_AMNA_EU=1\n"
    "D_AMNA_NATIONID=CH D_AMNA_NAME=Schweiz D_AMNA_EU=0\n"
    "D_AMNA_NATIONID=GB D_AMNA_NAME=Großbritannien\n"
    "D_AMNA_NATIONID=NL D_AMNA_NAME=Niederlande D_AMNA_EU=1\n"
    "table MAND2\n"
    "D_M2NR=7 D_M2NAME=Huber D_M2AUSK=A D_M2VATNR=ATU12345678\n"
    "D_M2NR=8 D_M2NAME=Meier D_M2AUSK=\"D  \"\n"
    "D_M2NR=9 D_M2NAME=Keller D_M2AUSK=CH\n"
    "table CMCATOAD\n"
    "D_CMCTA_AUTO=21 D_CMCTA_AZ_AUTO=100 D_CMCTA_M2_AUTO=7 D_CMCTA_M2PA_AUTO=7\n"
    "D_CMCTA_AUTO=22 D_CMCTA_AZ_AUTO=100 D_CMCTA_M2_AUTO=7 D_CMCTA_M2PA_AUTO=9\n";

// An office database over the dictionary's tables of nations, clients and file links; `anders`
// replaces the text of one table file (a table that a damaged office lacks).
class Buero {
 public:
  explicit Buero(const std::string& anders = "", const std::string& text = "") {
    const fs::path dictionary = root_.Path() / "dictionary";
    fs::create_directories(dictionary);
    for (const char* table : {"PAMNATIO", "MAND2", "CMCATOAD"}) {
      const fs::path ziel = dictionary / (std::string(table) + ".table");
      if (anders == table) {
        // With an empty text no file is written, which leaves the table out of the dictionary
        // altogether.
        if (!text.empty()) std::ofstream(ziel) << text;
      } else {
        fs::copy_file(fs::path(KVI_DICTIONARY_DIR) / ziel.filename(), ziel);
      }
    }
    database_ = std::make_unique<CKVI_IsamKavi>(root_.Path() / "office", dictionary);
    std::string error;
    // A replaced table may lack fields that the sample rows name, so such an office starts without
    // records. EXPECT is used because a fatal ASSERT can not stand in a constructor.
    EXPECT_TRUE(isam::LoadFixture(*database_, anders.empty() ? kFixture : "", &error)) << error;
    mask_ = std::make_unique<CKVI_Window>(database_.get());
    Journal::Instance().Clear();
  }
  CKVI_Window* Maske() { return mask_.get(); }

 private:
  // Members are destroyed in reverse order: the mask before the database it was given, the folder
  // last.
  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  std::unique_ptr<CKVI_Window> mask_;
};

std::string Nation(CKVI_Window* mask, long mandant) {
  // The filling makes an empty result prove that the lookup wrote to the buffer. Four bytes hold
  // the three characters and the closing NUL.
  char code[4] = "xxx";
  MandantNationLesen(mask, mandant, code, sizeof code);
  return code;
}

TEST(SteuerStatus, DomesticForeignAndUnknownClients) {
  Buero buero;
  struct Case {
    const char* name;
    long mandant;
    const char* nation;  // as MandantNationLesen gives it
    SteuerStatus status;
  };
  const std::vector<Case> cases = {
      {"EU member", 7, "A  ", SteuerStatus::EU},
      {"domestic", 8, "D  ", SteuerStatus::Inland},
      {"EU flag '0'", 9, "CH ", SteuerStatus::Drittland},
      {"no client record: empty code", 99, "", SteuerStatus::Drittland},
  };
  for (const Case& c : cases) {
    const std::string nation = Nation(buero.Maske(), c.mandant);
    EXPECT_EQ(c.nation, nation) << c.name;
    EXPECT_EQ(c.status, SteuerStatusDerNation(buero.Maske(), nation.c_str())) << c.name;
  }
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(NationIstEU, FlagOfTheNationRecord) {
  Buero buero;
  struct Case {
    const char* code;
    bool eu;
  };
  // The key must match over its full length: "NL" has a zero byte where the record has a blank, so
  // it misses although "NL " is found.
  const std::vector<Case> cases = {
      {"NL ", true},  {"NL", false}, {"CH ", false}, {"GB ", false},
      {"XY ", false}, {"", false},   {"NLX", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.eu, NationIstEU(buero.Maske(), c.code)) << '"' << c.code << '"';
  // Blank or domestic codes are settled without a nation record: "D  " has none.
  EXPECT_EQ(SteuerStatus::Inland, SteuerStatusDerNation(buero.Maske(), "   "));
  EXPECT_FALSE(NationIstEU(buero.Maske(), "D  "));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(BeteiligterMandantLesen, ClientBehindALink) {
  Buero buero;
  EXPECT_EQ(7, BeteiligterMandantLesen(buero.Maske(), 21));
  EXPECT_EQ(9, BeteiligterMandantLesen(buero.Maske(), 22));
  EXPECT_EQ(0, BeteiligterMandantLesen(buero.Maske(), 23));
  EXPECT_EQ(0, BeteiligterMandantLesen(buero.Maske(), 0));
}

TEST(MandantUStIdLesen, WholeFieldWithBlanksCutToTheBuffer) {
  Buero buero;
  char vat[32] = "x";
  MandantUStIdLesen(buero.Maske(), 7, vat, sizeof vat);
  EXPECT_EQ("ATU12345678         ", std::string(vat));  // the 20 characters of the field
  MandantUStIdLesen(buero.Maske(), 8, vat, sizeof vat);
  EXPECT_EQ(std::string(20, ' '), std::string(vat));
  // The buffer still holds the 20 blanks of client 8, so the empty text shows that a miss
  // overwrites an earlier answer.
  MandantUStIdLesen(buero.Maske(), 99, vat, sizeof vat);
  EXPECT_EQ("", std::string(vat));
  char kurz[6] = "";
  // Six bytes leave room for five characters and the closing NUL.
  MandantUStIdLesen(buero.Maske(), 7, kurz, sizeof kurz);
  EXPECT_EQ("ATU12", std::string(kurz));
}

// A table that the office's folder lacks, or a dictionary without the field, is no "not found":
// the failure is shown with its status, and the answer is that of a missing record.
TEST(NationIstEU, FailuresOfTheDatabaseAreShown) {
  struct Case {
    const char* name;
    const char* table;  // the table file that replaces the dictionary's
    const char* text;
    // 0 leaves the status in the box unchecked; the other checks still apply.
    int status;
  };
  const std::vector<Case> cases = {
      {"table not in the folder", "PAMNATIO",
       "table PAMNATIO\nhome none\nrecord PAMNATIONSA 48\n"
       "field D_AMNA_NATIONID 1 0 3 text\nfield D_AMNA_EU 3 43 1 text\n"
       "index I_AMNA_NATIONID 0 unique\nsegment D_AMNA_NATIONID\n",
       ISAM_FILE_NOT_FOUND},
      {"field missing", "PAMNATIO",
       "table PAMNATIO\nhome office\nrecord PAMNATIONSA 48\n"
       "field D_AMNA_NATIONID 1 0 3 text\n"
       "index I_AMNA_NATIONID 0 unique\nsegment D_AMNA_NATIONID\n",
       0},
      {"table unknown", "PAMNATIO", "", ISAM_UNKNOWN_NAME},
  };
  for (const Case& c : cases) {
    Buero buero(c.table, c.text);
    EXPECT_FALSE(NationIstEU(buero.Maske(), "NL ")) << c.name;
    EXPECT_EQ(SteuerStatus::Drittland, SteuerStatusDerNation(buero.Maske(), "NL ")) << c.name;
    const auto& entries = Journal::Instance().Entries();
    // Each of the two calls above reads the nation and shows its own box. ASSERT stops here on a
    // wrong count, before entries[0] is read.
    ASSERT_EQ(2u, entries.size()) << c.name;
    EXPECT_EQ("Datenbankfehler", entries[0].caption) << c.name;
    EXPECT_NE(std::string::npos, entries[0].text.find("PAMNATIO")) << c.name;
    if (c.status != 0) {
      EXPECT_NE(std::string::npos,
                entries[0].text.find("Fehlerstatus: " + std::to_string(c.status)))
          << c.name << ": " << entries[0].text;
    }
  }
}

TEST(MandantNationLesen, FailureShownAndEmptyCode) {
  Buero buero("MAND2",
              "table MAND2\nhome none\nrecord MAND2SA 128\nfield D_M2NR 1 0 4 autoinc\n"
              "field D_M2AUSK 3 44 3 text\nfield D_M2VATNR 4 47 20 text\n"
              "index I_M2NR 0 unique\nsegment D_M2NR\n");
  EXPECT_EQ("", Nation(buero.Maske(), 7));
  ASSERT_EQ(1u, Journal::Instance().Entries().size());
  EXPECT_NE(std::string::npos, Journal::Instance().Entries()[0].text.find("MAND2"));
}

}  // namespace
