// KaViKosGNOTKG sub-functions 2, 3, 4, 31 and 32 through the export, on a catalogue fixture:
// codes collected from ten fields, groups loaded and stored (the tables checked after every
// store), code fields filled from a list, the catalogue version of a law, listed codes removed,
// and entries copied into the second version as one step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"

namespace {

const char* const kPflegeKatalog = R"x(table GNOTKG
D_KUERZ_NOT=21100 D_BEZEI1_NOT="Beurkundungsverfahren" D_GEBU_NOT=1 D_QUOTE_NOT=2
D_KUERZ_NOT=21200 D_BEZEI1_NOT="Beurkundung einseitig" D_GEBU_NOT=1 D_QUOTE_NOT=1
D_KUERZ_NOT=22110 D_BEZEI1_NOT="Vollzug" D_GEBU_NOT=1 D_QUOTE_NOT=0,5 D_VOLLZUG_NOT=1
table GNOTKG2
D_KUERZ_NOT2=21200 D_BEZEI1_NOT2="Beurkundung einseitig (neu)" D_QUOTE_NOT2=1
table KGNOTKG
D_KGKUERZ_NOT=21100 D_KGCODE1_NOT=21200 D_KGCODE2_NOT=21201 D_KGCODE4_NOT=21300
)x";

// Field numbers of the catalogue mask: ten code fields 20-29, their twins 40-49 in the mask
// that opened it, the list 30, the key fields 31 and 32, the catalogue number 33, the law 34,
// a second list 35 and a count 36.
constexpr int kListe = 30;
constexpr int kZweiteListe = 35;

struct PflegeMasken {
  kvi::testing::TestOffice buero{kPflegeKatalog};
  CKVI_Window K{buero.Db(), nullptr, "Kostenmaske"};
  CKVI_Window M{buero.Db(), &K, "Katalog"};
  PflegeMasken() {
    for (int f = 0; f < 10; ++f) {
      M.AddField(20 + f, FieldKind::Text, 10);
      K.AddField(40 + f, FieldKind::Text, 10);
    }
    M.AddField(kListe, FieldKind::List);
    M.AddField(31, FieldKind::Text, 10);
    M.AddField(32, FieldKind::Text, 2);
    M.AddField(33, FieldKind::Text, 2);
    M.AddField(34, FieldKind::Text, 20);
    M.AddField(kZweiteListe, FieldKind::List);
    M.AddField(36, FieldKind::Long);
    kvi::Journal::Instance().Clear();
  }
  ~PflegeMasken() { kvi::Journal::Instance().Clear(); }
  TListBox& Liste(int feld) { return *static_cast<TListBox*>(M.Field(feld)->control.get()); }
  void Zeilen(int feld, const std::vector<std::string>& zeilen) {
    Liste(feld).ClearList();
    for (const std::string& z : zeilen) Liste(feld).AddString(z.c_str());
  }
  std::vector<std::string> Zeilen(int feld) { return Liste(feld).Items(); }
  int Rufen(const std::string& args) { return KaViKosGNOTKG(&M, 0, args.c_str()); }
  std::string Text(int feld) { return kvi::ReadText(&M, 0, feld, 21); }
};

const char* const kFelder = "20,21,22,23,24,25,26,27,28,29";
const char* const kElternFelder = "40,41,42,43,44,45,46,47,48,49";

std::string FeldCode(const std::string& text) {
  return text + std::string(10 - text.size(), ' ');
}

TEST(GNotKGGruppen, CodesCollectedFromTheFieldsOfEitherMask) {
  PflegeMasken m;
  kvi::WriteText(&m.M, 0, 20, "21100");
  kvi::WriteText(&m.M, 0, 22, "22110");
  kvi::WriteText(&m.K, 0, 49, "32004");
  EXPECT_EQ(0, m.Rufen(std::string("2,0,") + kFelder + ",30"));
  EXPECT_EQ(0, m.Rufen(std::string("2,1,") + kElternFelder + ",30"));
  EXPECT_EQ((std::vector<std::string>{FeldCode("21100"), FeldCode("22110"), FeldCode("32004")}),
            m.Zeilen(kListe));
}

// Stored, loaded and emptied again; each store leaves the table as the list says.
TEST(GNotKGGruppen, StoredAndLoaded) {
  PflegeMasken m;
  kvi::WriteText(&m.M, 0, 31, "2110");
  kvi::WriteText(&m.M, 0, 32, "0");
  kvi::WriteText(&m.M, 0, 33, "1");
  // Loading stops at the first blank code although a fourth is filled.
  EXPECT_EQ(0, m.Rufen("2,2,31,32,30,33"));
  EXPECT_EQ((std::vector<std::string>{FeldCode("21200"), FeldCode("21201")}), m.Zeilen(kListe));

  m.Zeilen(kListe, {"21200", "21300", "32004"});
  EXPECT_EQ(0, m.Rufen("2,3,31,32,30,33"));
  EXPECT_TRUE(m.buero.Dump("KGNOTKG").starts_with(
      "D_KGKUERZ_NOT=21100 D_KGCODE1_NOT=21200 D_KGCODE2_NOT=21300 D_KGCODE3_NOT=32004 "
      "D_KGCODE4_NOT=\"\" "))
      << m.buero.Dump("KGNOTKG");

  // A base group of the second version: stored, loaded into an empty list, then emptied.
  kvi::WriteText(&m.M, 0, 33, "2");
  m.Zeilen(kListe, {"P1"});
  EXPECT_EQ(0, m.Rufen("2,5,31,32,30,33"));
  m.Zeilen(kListe, {});
  EXPECT_EQ(0, m.Rufen("2,4,31,32,30,33"));
  EXPECT_EQ((std::vector<std::string>{FeldCode("P1")}), m.Zeilen(kListe));
  m.Zeilen(kListe, {});
  EXPECT_EQ(0, m.Rufen("2,5,31,32,30,33"));
  EXPECT_EQ("", m.buero.Dump("BGNOTKG2"));
  EXPECT_EQ(0, m.Rufen("2,4,31,32,30,33"));
  EXPECT_TRUE(m.Zeilen(kListe).empty());
  // Without item 5 the first version.
  m.Zeilen(kListe, {"P2"});
  EXPECT_EQ(0, m.Rufen("2,5,31,32,30"));
  EXPECT_NE(std::string::npos, m.buero.Dump("BGNOTKG").find("D_BGCODE1_NOT=P2"));
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

TEST(GNotKGGruppen, TooManyCodesChangeNothing) {
  PflegeMasken m;
  kvi::WriteText(&m.M, 0, 31, "21100");
  std::vector<std::string> codes;
  for (int i = 0; i < 21; ++i) codes.push_back(std::to_string(30000 + i));
  m.Zeilen(kListe, codes);
  const std::string vorher = m.buero.Dump("KGNOTKG");
  EXPECT_EQ(1000, m.Rufen("2,3,31,32,30"));
  EXPECT_EQ(vorher, m.buero.Dump("KGNOTKG"));
  ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
  EXPECT_EQ("Ausschlusskürzel: 21 angegeben, höchstens 20 möglich. Es wurde nichts geändert.",
            kvi::Journal::Instance().Entries()[0].text);
}

// Sub-function 3 fills the ten fields of the chosen mask and never more; an empty list clears them.
TEST(GNotKGCodeFelder, TenFieldsFromTheList) {
  PflegeMasken m;
  std::vector<std::string> zeilen;
  for (int i = 0; i < 10; ++i) zeilen.push_back(std::to_string(21000 + i) + "   Text");
  m.Zeilen(kListe, zeilen);
  kvi::WriteText(&m.M, 0, 21, "ALT");
  EXPECT_EQ(0, m.Rufen(std::string("3,0,") + kFelder + ",30"));
  EXPECT_EQ("21000   Te", m.Text(20));
  EXPECT_EQ("21009   Te", m.Text(29));
  EXPECT_EQ(0, m.Rufen(std::string("3,1,") + kElternFelder + ",30"));
  EXPECT_EQ("21001   Te", kvi::ReadText(&m.K, 0, 41, 11));
  // Eleven lines for ten fields: refused, no field changes (the eleventh code was lost).
  zeilen.push_back("21010   Text");
  m.Zeilen(kListe, zeilen);
  EXPECT_EQ(1000, m.Rufen(std::string("3,0,") + kFelder + ",30"));
  EXPECT_EQ("21000   Te", m.Text(20));
  EXPECT_EQ("21009   Te", m.Text(29));
  m.Zeilen(kListe, {"32004"});
  EXPECT_EQ(0, m.Rufen(std::string("3,0,") + kFelder + ",30"));
  EXPECT_EQ("32004", m.Text(20));
  EXPECT_EQ("", m.Text(21));
}

TEST(GNotKGKatalogWahl, LabelsOfTheLawList) {
  const struct {
    const char* gesetz;
    const char* nummer;
  } faelle[] = {
      {"GNotKG       NOT", "1"},
      {"GNotKG 1     NOT", "1"},
      {"GNotKG 2     NOT", "2"},
      {"KostO        EUR", "x"},
      {"", "x"},
  };
  for (const auto& f : faelle) {
    PflegeMasken m;
    kvi::WriteText(&m.M, 0, 34, f.gesetz);
    kvi::WriteText(&m.M, 0, 33, "x");
    EXPECT_EQ(0, m.Rufen("4,34,33"));
    EXPECT_EQ(f.nummer, m.Text(33)) << f.gesetz;
  }
}

TEST(GNotKGCodesEntfernen, ListedCodesLeaveTheFirstList) {
  PflegeMasken m;
  // "2211" begins "22110     Vollzug" as well: a short line is taken as it stands.
  m.Zeilen(kListe,
           {"21100     Verfahren", "21200     einseitig", "2211", "21100     doppelt", "32004"});
  m.Zeilen(kZweiteListe, {"21100     ", "22110     Vollzug"});
  EXPECT_EQ(0, m.Rufen("31,30,35,36"));
  EXPECT_EQ((std::vector<std::string>{"21200     einseitig", "32004"}), m.Zeilen(kListe));
  EXPECT_EQ(2, kvi::ReadLong(&m.M, 0, 36));
  // An empty second list removes nothing; the count is written all the same.
  m.Zeilen(kZweiteListe, {});
  kvi::WriteLong(&m.M, 0, 36, 0);
  EXPECT_EQ(0, m.Rufen("31,30,35,36"));
  EXPECT_EQ(2, kvi::ReadLong(&m.M, 0, 36));
}

// A code missing from GNOTKG is passed over; a code that GNOTKG2 holds already stops the copy and
// takes back what it copied before, so that after the listed codes are thinned out the same copy
// goes through.
TEST(GNotKGZweiteFassung, CopyIsOneStep) {
  PflegeMasken m;
  const std::string vorher = m.buero.Dump("GNOTKG2");
  m.Zeilen(kListe, {"21100", "99999", "21200", "22110"});
  EXPECT_EQ(-1000, m.Rufen("32,30"));
  EXPECT_EQ(vorher, m.buero.Dump("GNOTKG2"));
  ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
  EXPECT_EQ(21004, kvi::Journal::Instance().Entries()[0].number);
  EXPECT_TRUE(kvi::Journal::Instance().Entries()[0].text.ends_with(": Datensatz GNOTKG2SA"));

  kvi::Journal::Instance().Clear();
  m.Zeilen(kZweiteListe, {"21200"});
  EXPECT_EQ(0, m.Rufen("31,30,35,36"));
  EXPECT_EQ(0, m.Rufen("32,30"));
  const std::string nachher = m.buero.Dump("GNOTKG2");
  EXPECT_NE(std::string::npos,
            nachher.find("D_KUERZ_NOT2=21100 D_BEZEI1_NOT2=Beurkundungsverfahren D_GEBU_NOT2=1"));
  EXPECT_NE(std::string::npos, nachher.find("D_KUERZ_NOT2=22110 D_BEZEI1_NOT2=Vollzug"));
  EXPECT_NE(std::string::npos, nachher.find("(neu)"));
  ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
  EXPECT_EQ("Es wurden alle Gebührenkürzel erfolgreich übernommen.",
            kvi::Journal::Instance().Entries()[0].text);
  EXPECT_EQ("Systemmeldung", kvi::Journal::Instance().Entries()[0].caption);
}

// A failed insert in the middle of the list leaves GNOTKG2 as it was, without the success box.
TEST(GNotKGZweiteFassung, FailedInsertInTheMiddle) {
  PflegeMasken m;
  const std::string vorher = m.buero.Dump("GNOTKG2");
  m.Zeilen(kListe, {"21100", "22110"});
  m.buero.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "GNOTKG2", ISAM_DISK_FULL, 2);
  EXPECT_EQ(-1000, m.Rufen("32,30"));
  EXPECT_EQ(vorher, m.buero.Dump("GNOTKG2"));
  EXPECT_EQ(std::vector<int>{21004}, kvi::Journal::Instance().MessageNumbers());
  EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size());
}

TEST(KaViKosGNOTKG, UnknownNumbersAndMissingListsDoNothing) {
  PflegeMasken m;
  m.Zeilen(kListe, {"21100"});
  // (The codes left of a code list without it are refused: missing_lists_test.cpp.)
  for (const char* args : {"7", "10", "14", "99", "32,77", "2,3,31,32,77"})
    EXPECT_EQ(0, m.Rufen(args)) << args;
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
  EXPECT_EQ("", m.buero.Dump("BGNOTKG"));
}

}  // namespace
