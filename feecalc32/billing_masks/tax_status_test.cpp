/*
 * Checks the modes of KaViKorListenFuellen that turn a nation code into one digit. Modes 28 and 27
 * expect 0 for domestic, 1 for EU and 2 for third countries; mode 34 expects 1 only for a foreign
 * client with a VAT id. Each test sets up its own fixture of nation, client and link rows, puts
 * the input into mask fields or list lines, calls the function with a mode string and reads the
 * digit back.
 */
#include "sheetcore/client_tax/tax_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;

namespace {

// Clients 8 and 11 are domestic, once as D with trailing blanks and once as blanks alone; PAMNATIO
// has no row for either. Link 21 holds client 7 in D_CMCTA_M2_AUTO but 9 in D_CMCTA_M2PA_AUTO, so
// the result tells which column was read.
const char* kKunden =
    "table PAMNATIO\n"
    "D_AMNA_NATIONID=A D_AMNA_NAME=Österreich D_AMNA_EU=1\n"
    "D_AMNA_NATIONID=CH D_AMNA_NAME=Schweiz D_AMNA_EU=0\n"
    "D_AMNA_NATIONID=NL D_AMNA_NAME=Niederlande D_AMNA_EU=1\n"
    "table MAND2\n"
    "D_M2NR=7 D_M2NAME=Huber D_M2AUSK=A D_M2VATNR=ATU12345678\n"
    "D_M2NR=8 D_M2NAME=Meier D_M2AUSK=\"D  \" D_M2VATNR=DE123456789\n"
    "D_M2NR=9 D_M2NAME=Keller D_M2AUSK=CH D_M2VATNR=\"CHE 123\"\n"
    "D_M2NR=10 D_M2NAME=Jansen D_M2AUSK=NL\n"
    "D_M2NR=11 D_M2NAME=Schulz D_M2AUSK=\"   \" D_M2VATNR=DE987654321\n"
    "table CMCATOAD\n"
    "D_CMCTA_AUTO=21 D_CMCTA_AZ_AUTO=100 D_CMCTA_M2_AUTO=7 D_CMCTA_M2PA_AUTO=9\n"
    "D_CMCTA_AUTO=22 D_CMCTA_AZ_AUTO=100 D_CMCTA_M2_AUTO=7 D_CMCTA_M2PA_AUTO=0\n";

// The order of the members matters: both windows take the database of `office`, and `mask` takes
// the address of `eltern`. Field 3 exists in both windows so that mode 34 can be sent to either.
struct SteuerRechnungsmaske {
  kvi::testing::TestOffice office{kKunden};
  CKVI_Window eltern{office.Db(), nullptr, "Rechnung"};
  CKVI_Window mask{office.Db(), &eltern, "Steuer"};
  SteuerRechnungsmaske() {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 1);
    eltern.AddField(3, FieldKind::Text, 1);
    Journal::Instance().Clear();
  }
};

TEST(KaViKorListenFuellen, Mode28TaxStatusOfAClient) {
  SteuerRechnungsmaske m;
  struct Case {
    const char* name;
    int32_t verknuepfung, mandant;
    const char* ziffer;
  };
  // Link 21 leads to client 9 (CH, D_AMNA_EU=0), hence 2, although client 7 in item 2 would give
  // 1. Link 22 holds 0 there, so client 7 stays and gives 1.
  const std::vector<Case> cases = {
      {"EU client", 0, 7, "1"},
      {"domestic \"D  \"", 0, 8, "0"},
      {"domestic blanks", 0, 11, "0"},
      {"third country", 0, 9, "2"},
      {"the link's client replaces item 2", 21, 7, "2"},
      {"a link to client 0 keeps item 2", 22, 7, "1"},
      {"a link that is not found keeps item 2", 99, 8, "0"},
      {"a client that is not found", 0, 500, "2"},
  };
  for (const Case& c : cases) {
    WriteLong(&m.mask, 0, 1, c.verknuepfung);
    WriteLong(&m.mask, 0, 2, c.mandant);
    EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "28,1,2,3"), 0) << c.name;
    EXPECT_EQ(ReadText(&m.mask, 0, 3, 2), c.ziffer) << c.name;
  }
  // Unknown links and clients, such as 99 and 500, must not raise a message either.
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViKorListenFuellen, Mode34ForeignClientWithVatId) {
  SteuerRechnungsmaske m;
  struct Case {
    const char* name;
    int32_t mandant;
    const char* ziffer;
  };
  // An unknown client gives 0 here, but 2 in mode 28.
  const std::vector<Case> cases = {
      {"Austrian with VAT id", 7, "1"},  {"Swiss with VAT id (blanks removed)", 9, "1"},
      {"German with VAT id", 8, "0"},    {"domestic blanks with VAT id", 11, "0"},
      {"Dutch without VAT id", 10, "0"}, {"not found", 500, "0"},
  };
  for (const Case& c : cases) {
    WriteLong(&m.mask, 0, 1, c.mandant);
    EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "34,1,0,3"), 0) << c.name;
    EXPECT_EQ(ReadText(&m.mask, 0, 3, 2), c.ziffer) << c.name;
  }
  WriteLong(&m.mask, 0, 1, 7);
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "34,1,1,3"), 0);  // into the parent's field
  EXPECT_EQ(ReadText(&m.eltern, 0, 3, 2), "1");
}

// A party line: its own ("0000", its number at 80) or one that belongs to another party (its
// number at 120); the nation code at 67.
std::string SteuerPartei(const char* nation, long nummer) {
  // The three characters of the nation fill 67 to 69, so the digit's place at 70 comes right after
  // them.
  return Linie({{0, "Partei"}, {63, "0000"}, {67, nation}, {80, std::to_string(nummer)}}, 140);
}
std::string Zusatz(const char* nation, long gehoertZu) {
  return Linie({{0, "Zusatz"}, {63, "0001"}, {67, nation}, {120, std::to_string(gehoertZu)}}, 140);
}

TEST(KaViKorListenFuellen, Mode27TaxStatusOfEveryPartyLine) {
  SteuerRechnungsmaske m;
  m.mask.AddField(5, FieldKind::List);
  TListBox* liste = FieldInfo(&m.mask, 0, 5).List();
  struct Zeile {
    std::string text;
    char ziffer;
  };
  // Order counts: the CH line below party 5 (A) gets 1, not its own 2, while the D line above
  // party 6 keeps its own 0.
  const std::vector<Zeile> zeilen = {
      {SteuerPartei("A  ", 5), '1'}, {Zusatz("CH ", 5), '1'},  // takes its party's digit
      {Zusatz("D  ", 6), '0'},  // its party stands below it: its own code
      {SteuerPartei("CH ", 6), '2'}, {Zusatz("A  ", 6), '2'},
      {Zusatz("NL ", 0), '1'},  // no party: its own code
      {SteuerPartei("   ", 7), '0'},
  };
  for (const Zeile& z : zeilen) liste->AddString(z.text.c_str());
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "27,5"), 0);
  // Comparing whole lines proves that nothing but position 70 was changed.
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    std::string erwartet = zeilen[i].text;
    erwartet[70] = zeilen[i].ziffer;
    EXPECT_EQ(liste->Items()[i], erwartet) << i;
  }
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "27,9"), 0);  // no list: nothing
}

}  // namespace
