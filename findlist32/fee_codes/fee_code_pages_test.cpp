// The fee-code lists of the KostO, BRAGO, tax-adviser and GNotKG catalogues on small catalogues
// holding each kind of entry: which rows each list shows (record kind, fee, flat rate, time
// fee, reference), the record-kind letter dropped from the rows, the start key, the GNotKG
// version taken off the host's text (and kept for a later list without text), the results.
#include "findlist32/fee_codes/fee_code_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Select;
using kvi::Type;

constexpr const char* kKataloge =
    "table NGEBUE record NGEBUE_N\n"
    "D_NKUER1=N123 D_NKOMM1=Beurkundung D_NGEBU=1\n"
    "D_NKUER1=N140 D_NKOMM1=Dokumentenpauschale D_NPAUS=1\n"
    "D_NKUER1=N160 D_NKOMM1=Abschrift D_NGEBU=1\n"
    "table NGEBUE record NGEBUE_K\n"
    "D_SKUER2=K900 D_SKOMM2=Kaufvertrag\n"
    "table GEBUE record GEBUE_N\n"
    "D_KUERZ1=N3100 D_KOMM1=Prozessgebühr D_GEBU=X\n"
    "D_KUERZ1=N3200 D_KOMM1=Auslagenpauschale D_PAUS=X\n"
    "table GEBUE record GEBUE_S\n"
    "D_KUERZ2=S01 D_KOMM2=Klage\n"
    "table STBGEB record STBGEBSA\n"
    "D_KUERZ_ST=N10 D_KOMM_ST=Beratung D_GEBU_ST=X D_ZEIT_ST=X\n"
    "D_KUERZ_ST=N20 D_KOMM_ST=Gebühr D_GEBU_ST=X\n"
    "D_KUERZ_ST=N30 D_KOMM_ST=Pauschale D_PAUS_ST=X\n"
    "D_KUERZ_ST=N40 D_KOMM_ST=Zeitgebühr D_ZEIT_ST=X\n"
    "table STBGEB record STBGEB_S_SA\n"
    "D_KUERZ_S_ST=S5 D_KOMM_S_ST=Jahresabschluss\n"
    "table GNOTKG\n"
    "D_KUERZ_NOT=21100 D_KOMM_NOT=Beurkundung D_GEBU_NOT=1\n"
    "D_KUERZ_NOT=2110012 D_KOMM_NOT=Lang D_GEBU_NOT=1\n"
    "D_KUERZ_NOT=21200 D_KOMM_NOT=Pauschale D_PAUS_NOT=1\n"
    "D_KUERZ_NOT=21300 D_KOMM_NOT=Verweis D_BEZUG_NOT=21100\n"
    "D_KUERZ_NOT=21400\n"
    "table GNOTKG2\n"
    "D_KUERZ_NOT2=25100 D_KOMM_NOT2=Vollzug D_GEBU_NOT2=1\n"
    "D_KUERZ_NOT2=25200 D_KOMM_NOT2=Pauschale D_PAUS_NOT2=1 D_BEZUG_NOT2=25100\n"
    "D_KUERZ_NOT2=25300 D_KOMM_NOT2=Auslage\n"
    "table SGNOTKG\n"
    "D_KUERZS_NOT=KAUF D_KOMMS_NOT=Kauf\n"
    "table SGNOTKG2\n"
    "D_KUERZS_NOT2=TAUSCH D_KOMMS_NOT2=Tausch\n";

class FeeCodePages : public ::testing::Test {
 protected:
  ListenBuero buero_{kKataloge};
};

// The actions that take the first row (or close an empty list).
std::vector<kvi::UserAction> ErsteZeile(const Rows& zeilen) {
  if (zeilen.empty()) return {Click(2)};
  return {Select(101, {0}), Click(1)};
}

// The catalogues whose codes carry their record-kind letter: the kind, the flags, the letter
// dropped from row and result.
TEST_F(FeeCodePages, CataloguesByRecordKindAndFlags) {
  struct Case {
    const char* liste;
    const char* reiter;
    Rows zeilen;
  };
  const char* gebuehr = "Gebühren-Kennzeichen";
  const char* sammel = "Sammelgebühren-Kennzeichen";
  const char* stb = "Gebühren-Kennzeichen (Steuerberater)";
  const Case cases[] = {
      {"NKUERZ", gebuehr, {"123\tBeurkundung", "140\tDokumentenpauschale", "160\tAbschrift"}},
      {"NSKUERZ", sammel, {"900\tKaufvertrag"}},
      {"NKLIST", gebuehr, {"123\tBeurkundung", "160\tAbschrift"}},
      {"NPLIST", gebuehr, {"140\tDokumentenpauschale"}},
      // By description.
      {"NKLIST2", gebuehr, {"160\tAbschrift", "123\tBeurkundung"}},
      {"NPLIST2", gebuehr, {"140\tDokumentenpauschale"}},
      {"KUERZ", gebuehr, {"3100\tProzessgebühr", "3200\tAuslagenpauschale"}},
      {"SKUERZ", sammel, {"01\tKlage"}},
      {"KLIST", gebuehr, {"3100\tProzessgebühr"}},
      {"PLIST", gebuehr, {"3200\tAuslagenpauschale"}},
      // A code with fee and time fee is only in the list of all codes.
      {"STBKUERZ", stb, {"10\tBeratung", "20\tGebühr", "30\tPauschale", "40\tZeitgebühr"}},
      {"SSTBKUERZ", "Sammelgebühren-Kennzeichen (Steuerberater)", {"5\tJahresabschluss"}},
      {"STBKLIST", stb, {"20\tGebühr"}},
      {"STBPLIST", stb, {"30\tPauschale"}},
      {"STBZLIST", stb, {"40\tZeitgebühr"}},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, "", ErsteZeile(c.zeilen));
    EXPECT_EQ(a.reiter, std::vector<std::string>{c.reiter}) << c.liste;
    ASSERT_EQ(a.starts.size(), 1u) << c.liste;
    EXPECT_EQ(a.starts[0], c.zeilen) << c.liste;
    EXPECT_EQ(Ergebnis(a), c.zeilen[0].substr(0, c.zeilen[0].find('\t'))) << c.liste;
  }
}

// The typed start: a code is looked for within the record kind, a description prefix in the
// lists by description; the index object of those declares only the key, and nothing without.
TEST_F(FeeCodePages, StartByCodeOrByDescription) {
  struct Case {
    const char* liste;
    const char* eingabe;
    Rows zeilen;
  };
  const Case cases[] = {
      {"NKLIST", "160", {"160\tAbschrift"}},
      {"NKLIST2", "Beu", {"123\tBeurkundung"}},
      {"NKLIST", "Beu", {}},
      {"KUERZ", "32", {"3200\tAuslagenpauschale"}},
      {"SSTBKUERZ", "5", {"5\tJahresabschluss"}},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, "", {Type(212, c.eingabe), Click(100)});
    ASSERT_EQ(a.starts.size(), 2u) << c.liste;
    EXPECT_EQ(a.startKey, c.eingabe) << c.liste;
    EXPECT_EQ(a.starts[1], c.zeilen) << c.liste << " " << c.eingabe;
  }
  TGeblist2Index index;
  index.KVI_UebSEQINDEX(nullptr);
  EXPECT_FALSE(index.HasStartKey());
}

TEST_F(FeeCodePages, GnotkgVersionFromTheStartText) {
  struct Case {
    const char* liste;
    std::optional<std::string> text;
    std::string nachher;  // the host's text after the call
    std::string startKey;
    Rows zeilen;
    std::vector<std::string> terme;
    std::string ergebnis;  // of the first row
  };
  const std::vector<std::string> keine{"5  0 0 \"\" 0"};
  const Case cases[] = {
      {"GNOTKG",
       "225100",
       "25100",
       "25100",
       {"25100\tVollzug", "25200\tPauschale", "25300\tAuslage"},
       keine,
       "25100~"},
      {"AGNOTKG",
       "121200",
       "21200",
       "21200",
       {"21200\tPauschale", "21300\tVerweis", "21400\t"},
       keine,
       "21200"},
      // A code of seven characters gets "~" after its fifth; a row without description too.
      {"GNOTKG",
       "12110012",
       "2110012",
       "2110012",
       {"2110012\tLang", "21200\tPauschale", "21300\tVerweis", "21400\t"},
       keine,
       "21100~12"},
      {"GNOTKG", "121400", "21400", "21400", {"21400\t"}, keine, "21400~"},
      {"MGNOTKG",
       "1",
       "",
       "",
       {"21100\tBeurkundung", "2110012\tLang", "21400\t"},
       {"2 D_PAUS_NOT -1 1 \"<00>\" 1", "2 D_BEZUG_NOT -1 1 \"\" 0"},
       "21100"},
      {"MGNOTKG",
       "2",
       "",
       "",
       {"25100\tVollzug", "25300\tAuslage"},
       {"2 D_PAUS_NOT2 -1 1 \"<00>\" 1", "2 D_BEZUG_NOT2 -1 1 \"\" 0"},
       "25100"},
      {"PGNOTKG",
       "1",
       "",
       "",
       {"21200\tPauschale", "21300\tVerweis", "21400\t"},
       {"2 D_GEBU_NOT -1 1 \"<00>\" 0"},
       "21200"},
      {"P2GNOTKG",
       "1",
       "",
       "",
       {"21200\tPauschale", "21400\t"},
       {"2 D_GEBU_NOT -1 1 \"<00>\" 1", "2 D_BEZUG_NOT -1 1 \"\" 0"},
       "21200"},
      {"P2GNOTKG",
       "2",
       "",
       "",
       {"25300\tAuslage"},
       {"2 D_GEBU_NOT2 -1 1 \"<00>\" 1", "2 D_BEZUG_NOT2 -1 1 \"\" 0"},
       "25300"},
      {"SGNOTKG", "1", "", "", {"KAUF\tKauf"}, keine, "KAUF"},
      {"SGNOTKG", "2", "", "", {"TAUSCH\tTausch"}, keine, "TAUSCH"},
      // A version the catalogue does not have lists nothing and declares no term.
      {"MGNOTKG", "321100", "21100", "21100", {}, {}, "null"},
      {"GNOTKG", "", "", "", {}, keine, "null"},
      // Without a start text the version of the last GNotKG list holds.
      {"PGNOTKG",
       "2",
       "",
       "",
       {"25200\tPauschale", "25300\tAuslage"},
       {"2 D_GEBU_NOT2 -1 1 \"<00>\" 0"},
       "25200"},
      {"GNOTKG",
       std::nullopt,
       "",
       "",
       {"25100\tVollzug", "25200\tPauschale", "25300\tAuslage"},
       keine,
       "25100~"},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.liste) + " " + c.text.value_or("(null)");
    const Auswahl a = Lauf(buero_.Db(), c.liste, c.text, ErsteZeile(c.zeilen));
    EXPECT_EQ(a.startText, c.nachher) << name;
    EXPECT_EQ(a.startKey, c.startKey) << name;
    ASSERT_EQ(a.starts.size(), 1u) << name;
    EXPECT_EQ(a.starts[0], c.zeilen) << name;
    EXPECT_EQ(Terme(a), c.terme) << name;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << name;
  }
}

// The leading-character formatter works in place; an empty row stays as it is.
TEST(FeeCodeRows, LeadingCharacterDropped) {
  struct Case {
    const char* zeile;
    const char* danach;
  };
  const Case cases[] = {{"N123\tText", "123\tText"}, {"N", ""}, {"", ""}};
  for (const Case& c : cases) {
    char* zeile = strdup(c.zeile);
    GebuehrZeilenFormat(2, &zeile);
    EXPECT_STREQ(zeile, c.danach) << c.zeile;
    std::free(zeile);
  }
  GebuehrZeilenFormat(2, nullptr);
}

}  // namespace
