// KaViKosVorfeld: a record looked up into a field of a notary mask, and the test whether a key is
// free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Office constants of two record kinds: sort criteria (key "!!SORT!!" and a 2-character code)
// and the print layout of the cost list (key "!!WINEIN!!").
constexpr const char* kKonstanten =
    "table UKONST record SORTKRI\n"
    "D_SORTKZ=A D_SORTNA=\"nach Aktenzeichen\"\n"
    "D_SORTKZ=AB D_SORTNA=\"nach Beteiligten\"\n"
    "table UKONST record WINEINSA\n"
    "D_WE_UMBRUCH=1 D_WE_ZEILEN=60\n";

// The mask: key text 5, target texts 7 (40 characters) and 8 (5 characters).
struct SuchMaske {
  kvi::testing::TestOffice office{kKonstanten};
  CKVI_Window mask{office.Db()};
  SuchMaske() {
    mask.AddField(5, FieldKind::Text, 12);
    mask.AddField(7, FieldKind::Text, 40);
    mask.AddField(8, FieldKind::Text, 5);
    kvi::WriteText(&mask, 0, 7, "vorher");
    kvi::WriteText(&mask, 0, 8, "vorh");
    Journal::Instance().Clear();
  }
  ~SuchMaske() { Journal::Instance().Clear(); }
  int Aufruf(const std::string& args) { return KaViKosVorfeld(&mask, 0, args.c_str()); }
  std::string Text(int feld) { return kvi::ReadText(&mask, 0, feld, 100); }
};

// The 40 characters of the field D_SORTNA.
std::string Name(std::string text) {
  text.resize(40, ' ');
  return text;
}

// Sub-function 0: the key is the kind's prefix and the key text, the rest of it blanks (so "A"
// finds the code "A " and not a key ending in a zero byte); a text that reaches beyond the key is
// cut at its end; the target gets the field's whole length, cut to the mask field's.
TEST(KaViKosVorfeld, FieldOfTheRecordOfAKey) {
  struct Case {
    const char* schluessel;
    const char* args;
    int ziel;
    std::string wert;
  };
  const std::vector<Case> cases = {
      {"A", "0,1,UKONST,SORTKRI,1,5,3,7", 7, Name("nach Aktenzeichen")},
      {"AB", "0,0,UKONST,SORTKRI,1,5,3,7", 7, Name("nach Beteiligten")},
      {"ABCDEFGHIJK", "0,1,UKONST,SORTKRI,1,5,3,7", 7, Name("nach Beteiligten")},
      {"AB", "0,1,UKONST,SORTKRI,1,5,3,8", 8, "nach "},
  };
  for (const Case& c : cases) {
    SuchMaske m;
    kvi::WriteText(&m.mask, 0, 5, c.schluessel);
    EXPECT_EQ(0, m.Aufruf(c.args)) << c.schluessel;
    EXPECT_EQ(m.Text(c.ziel), c.wert) << c.schluessel;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.schluessel;
  }
}

TEST(KaViKosVorfeld, KeyNotFoundOrFieldUnknown) {
  SuchMaske m;
  kvi::WriteText(&m.mask, 0, 5, "ZZ");
  EXPECT_EQ(0, m.Aufruf("0,1,UKONST,SORTKRI,1,5,3,7"));
  EXPECT_EQ(m.Text(7), "vorher");
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Meldung 14237: Datensatz nicht gefunden: UKONST"});

  Journal::Instance().Clear();
  kvi::WriteText(&m.mask, 0, 5, "A");
  EXPECT_EQ(1000, m.Aufruf("0,1,UKONST,SORTKRI,1,5,9,7"));
  EXPECT_EQ(m.Text(7), "vorher");
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Meldung 10404: Das Feld fehlt in der Satzbeschreibung: Feld "
                                     "9 der Satzart SORTKRI der Tabelle UKONST"});
}

// Sub-function 1: "Y" for a free key, also in a table that does not exist in its folder yet
// (status 12); a key that exists leaves the field as it was.
TEST(KaViKosVorfeld, FreeKey) {
  struct Case {
    const char* args;
    std::string ziel;
  };
  const std::vector<Case> cases = {
      {"1,UKONST,SORTKRI,1,!!SORT!!AB,7", "vorher"},
      {"1,UKONST,SORTKRI,1,!!SORT!!ZZ,7", "Y"},
      {"1,CRWRECH,CRWRECHSA,0,1234,7", "Y"},
  };
  for (const Case& c : cases) {
    SuchMaske m;
    EXPECT_EQ(0, m.Aufruf(c.args)) << c.args;
    EXPECT_EQ(m.Text(7), c.ziel) << c.args;
  }
}

// Sub-function 3: a field of the first record of a kind; none found writes nothing.
TEST(KaViKosVorfeld, FieldOfTheFirstRecordOfAKind) {
  SuchMaske m;
  EXPECT_EQ(0, m.Aufruf("3,UKONST,WINEINSA,1,9,7"));
  EXPECT_EQ(m.Text(7), "1");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViKosVorfeld, NoRecordOfTheKind) {
  kvi::testing::TestOffice leer;
  CKVI_Window mask(leer.Db());
  mask.AddField(7, FieldKind::Text, 40);
  kvi::WriteText(&mask, 0, 7, "vorher");
  EXPECT_EQ(0, KaViKosVorfeld(&mask, 0, "3,UKONST,WINEINSA,1,9,7"));
  EXPECT_EQ(kvi::ReadText(&mask, 0, 7, 100), "vorher");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

}  // namespace
