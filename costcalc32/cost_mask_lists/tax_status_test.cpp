// The tax status marks of the notary's participants and clients (KaViKosListenFuellen 27, 32,
// 34) on an office with nations, clients and the links of a file's parties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;

namespace {

const char* kBuero =
    "table PAMNATIO\n"
    "D_AMNA_NATIONID=F D_AMNA_NAME=Frankreich D_AMNA_EU=1\n"
    "D_AMNA_NATIONID=NL D_AMNA_NAME=Niederlande D_AMNA_EU=1\n"
    "D_AMNA_NATIONID=USA D_AMNA_NAME=\"Vereinigte Staaten\" D_AMNA_EU=0\n"
    "table MAND2\n"
    "D_M2NR=31 D_M2NAME=Dubois D_M2AUSK=F D_M2VATNR=\"FR 12 345678901\"\n"
    "D_M2NR=32 D_M2NAME=Bakker D_M2AUSK=NL\n"
    "D_M2NR=33 D_M2NAME=Smith D_M2AUSK=USA D_M2VATNR=US-998877\n"
    "D_M2NR=34 D_M2NAME=Krause D_M2AUSK=\"D  \" D_M2VATNR=DE123456789\n"
    "table CMCATOAD\n"
    "D_CMCTA_AUTO=71 D_CMCTA_AZ_AUTO=500 D_CMCTA_M2_AUTO=34 D_CMCTA_M2PA_AUTO=33\n"
    "D_CMCTA_AUTO=72 D_CMCTA_AZ_AUTO=500 D_CMCTA_M2_AUTO=34 D_CMCTA_M2PA_AUTO=0\n";

// The cost mask K and the invoice mask R that it opened: the integer fields 1 and 2, the mark
// field 3 in both, and the participant list 5 of K.
struct SteuerMasken {
  kvi::testing::TestOffice buero{kBuero};
  CKVI_Window K{buero.Db(), nullptr, "Kostenmaske"};
  CKVI_Window R{buero.Db(), &K, "Rechnung"};
  SteuerMasken() {
    K.AddField(5, FieldKind::List);
    K.AddField(3, FieldKind::Text, 1);
    R.AddField(1, FieldKind::Long);
    R.AddField(2, FieldKind::Long);
    R.AddField(3, FieldKind::Text, 1);
    Journal::Instance().Clear();
  }
  int Rufen(CKVI_Window& mask, const char* args) { return KaViKosListenFuellen(&mask, 0, args); }
};

// A participant line: a main entry ("0000", its number at 80) or an entry that belongs to one
// (its number at 120); the nation code at 67.
std::string Haupt(const char* nation, long nummer) {
  return Linie({{0, "Beteiligter"}, {63, "0000"}, {67, nation}, {80, std::to_string(nummer)}}, 140);
}
std::string Gehoert(const char* nation, long zu) {
  return Linie({{0, "Vertreter"}, {63, "0002"}, {67, nation}, {120, std::to_string(zu)}}, 140);
}

TEST(KaViKosListenFuellen, TaxStatusMarksOfTheParticipants) {
  SteuerMasken m;
  TListBox* liste = FieldInfo(&m.K, 0, 5).List();
  struct Zeile {
    std::string text;
    char marke;
  };
  const std::vector<Zeile> zeilen = {
      {Haupt("D  ", 1), '0'},   {Gehoert("F  ", 1), '0'},  // a dependant takes its main entry's
      {Gehoert("USA", 1), '0'},                            // mark whatever its own nation
      {Gehoert("NL ", 2), '1'},                            // its main entry comes later: its own
      {Haupt("USA", 2), '2'},   {Gehoert("D  ", 2), '2'},
      {Gehoert("F  ", 0), '1'},  // reference 0: its own
      {Haupt("   ", 3), '0'},   {Haupt("F  ", 4), '1'},
      {Haupt("XY ", 5), '2'},
  };
  for (const Zeile& z : zeilen) liste->AddString(z.text.c_str());
  EXPECT_EQ(m.Rufen(m.K, "27,5"), 0);
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    std::string erwartet = zeilen[i].text;
    erwartet[70] = zeilen[i].marke;
    EXPECT_EQ(liste->Items()[i], erwartet) << i;
  }
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViKosListenFuellen, TaxStatusMarkOfAClient) {
  SteuerMasken m;
  struct Case {
    const char* name;
    int32_t verknuepfung, mandant;
    const char* marke;
  };
  const std::vector<Case> cases = {
      {"EU client", 0, 31, "1"},
      {"domestic", 0, 34, "0"},
      {"third country", 0, 33, "2"},
      {"link 0 keeps the client of item 2", 0, 32, "1"},
      {"the link's client replaces item 2", 71, 34, "2"},
      {"a link to client 0 keeps item 2", 72, 34, "0"},
      {"unknown client: empty code, no EU record", 0, 99, "2"},
  };
  for (const Case& c : cases) {
    WriteLong(&m.R, 0, 1, c.verknuepfung);
    WriteLong(&m.R, 0, 2, c.mandant);
    EXPECT_EQ(m.Rufen(m.R, "32,1,2,3"), 0) << c.name;
    EXPECT_EQ(ReadText(&m.R, 0, 3, 2), c.marke) << c.name;
  }
}

TEST(KaViKosListenFuellen, ForeignClientWithVatId) {
  SteuerMasken m;
  struct Case {
    const char* name;
    int32_t mandant;
    const char* marke;
  };
  const std::vector<Case> cases = {
      {"EU client with VAT id", 31, "1"},
      {"EU client without VAT id", 32, "0"},
      {"non-EU client with VAT id", 33, "1"},
      {"domestic client with VAT id", 34, "0"},
      {"unknown client", 99, "0"},
  };
  for (const Case& c : cases) {
    WriteLong(&m.R, 0, 1, c.mandant);
    EXPECT_EQ(m.Rufen(m.R, "34,1,0,3"), 0) << c.name;
    EXPECT_EQ(ReadText(&m.R, 0, 3, 2), c.marke) << c.name;
  }
  WriteLong(&m.R, 0, 1, 33);
  EXPECT_EQ(m.Rufen(m.R, "34,1,1,3"), 0);  // into the field of the cost mask
  EXPECT_EQ(ReadText(&m.K, 0, 3, 2), "1");
}

}  // namespace
