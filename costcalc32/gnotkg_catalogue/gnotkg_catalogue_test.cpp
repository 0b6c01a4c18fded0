// The GNotKG catalogue on fixtures of both versions: collective codes expanded, the base-group
// test, the rate look-up, and the group records read and stored as one step.
#include "costcalc32/gnotkg_catalogue/gnotkg_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace {

using kvi::testing::ListenFeld;
using kvi::testing::TestOffice;

// LEER and 21200 are records without any codes, which tells an empty record from a missing one.
// BGNOTKG2 and KGNOTKG start without rows, and the members of KAUF stand 10 characters apart, as
// the expansion cuts them.
const char* const kKatalog = R"(table SGNOTKG
D_KUERZS_NOT=KAUF D_KUZS1_NOT="21100     22110     22200"
D_KUERZS_NOT=LEER
table SGNOTKG2
D_KUERZS_NOT2=KAUF D_KUZS1_NOT2="21100     25100"
table BGNOTKG
D_BGKUERZ_NOT=21100 D_BGCODE1_NOT=22110 D_BGCODE2_NOT=P1
D_BGKUERZ_NOT=21200
table GNOTKG
D_KUERZ_NOT=21100 D_QUOTE_NOT=2
)";

std::string KatalogCode(const char* text) {
  return kvi::GNotKGCode(text);
}

// The mask is built from the database of `buero`, so `buero` must be declared first. The journal
// is one shared instance; clearing it at both ends keeps the messages of one case out of the next.
struct Fixture {
  TestOffice buero{kKatalog};
  CKVI_Window maske{buero.Db(), nullptr, "Katalog"};
  Fixture() { kvi::Journal::Instance().Clear(); }
  ~Fixture() { kvi::Journal::Instance().Clear(); }
};

TEST(SammelKuerzelGNotKG, MembersUpToTheLastFilledCode) {
  struct Fall {
    const char* name;
    std::vector<std::string> sammel;
    long katalog;
    int anzahl;
    int ergebnis;
    std::vector<std::string> ziel;  // after the two codes already in the target list
    std::vector<int> meldungen;
  };
  const Fall faelle[] = {
      {"three members",
       {"KAUF"},
       1,
       1,
       0,
       {KatalogCode("21100"), KatalogCode("22110"), KatalogCode("22200")},
       {}},
      {"a blank member field adds one blank code", {"LEER"}, 1, 1, 0, {KatalogCode("")}, {}},
      {"second version", {"KAUF"}, 2, 1, 0, {KatalogCode("21100"), KatalogCode("25100")}, {}},
      {"a count beyond the list reads the list only", {"LEER"}, 1, 5, 0, {KatalogCode("")}, {}},
      {"a missing code keeps what came before",
       {"KAUF", "FEHLT", "LEER"},
       1,
       3,
       -1000,
       {KatalogCode("21100"), KatalogCode("22110"), KatalogCode("22200")},
       {14237}},
      {"a line longer than the key reads the key",
       {"KAUF      XYZ"},
       1,
       1,
       0,
       {KatalogCode("21100"), KatalogCode("22110"), KatalogCode("22200")},
       {}},
  };
  // Each case gets its own fixture because the complete list of message numbers is compared, and
  // an earlier 14237 would spoil it.
  for (const Fall& f : faelle) {
    Fixture fx;
    ListenFeld quelle(f.sammel);
    // The two old lines show that the codes are added behind what the list holds, also when the
    // run stops at a missing code.
    ListenFeld ziel({"ALT1", "ALT2"});
    EXPECT_EQ(f.ergebnis,
              kvi::SammelKuerzelGNotKG(&fx.maske, &quelle.feld, f.anzahl, &ziel.feld, f.katalog))
        << f.name;
    std::vector<std::string> erwartet = {"ALT1", "ALT2"};
    erwartet.insert(erwartet.end(), f.ziel.begin(), f.ziel.end());
    EXPECT_EQ(erwartet, ziel.Zeilen()) << f.name;
    EXPECT_EQ(f.meldungen, kvi::Journal::Instance().MessageNumbers()) << f.name;
  }
  // The result is not looked at here, only the message text: it must name the collective table of
  // the second version.
  Fixture fx;
  ListenFeld quelle({"FEHLT"});
  ListenFeld ziel({});
  kvi::SammelKuerzelGNotKG(&fx.maske, &quelle.feld, 1, &ziel.feld, 2);
  ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
  EXPECT_TRUE(kvi::Journal::Instance().Entries()[0].text.ends_with(": Datensatz SGNOTKG2"));
}

TEST(GebuehrGruppePruefen, FlagZeroAsksForTheRecordFlagOneForTheCode) {
  struct Fall {
    const char* code;
    int flag;
    const char* gesucht;
    long katalog;
    unsigned char erwartet;
  };
  // 21200 answers 1 with flag 0, since its record exists, but 0 with flag 1, since it names no
  // code. P1 stands in the second place, so the search must go beyond the first. "2211" shows that
  // the beginning of a code is no match.
  const Fall faelle[] = {
      {"21100", 0, "", 1, 1},      {"21200", 0, "", 1, 1},   {"21300", 0, "", 1, 0},
      {"21100", 1, "22110", 1, 1}, {"21100", 1, "P1", 1, 1}, {"21100", 1, "P2", 1, 0},
      {"21200", 1, "P1", 1, 0},    {"21100", 0, "", 2, 0},   {"21100", 1, "2211", 1, 0},
  };
  // One fixture serves all cases, since the function under test only reads.
  Fixture fx;
  for (const Fall& f : faelle)
    EXPECT_EQ(f.erwartet,
              kvi::GebuehrGruppePruefen(&fx.maske, f.flag, f.code, f.katalog, f.gesucht))
        << f.code << " " << f.flag << " " << f.gesucht << " " << f.katalog;
}

TEST(GNotKGSatzLesen, RateOfAFoundCodeOnly) {
  Fixture fx;
  // The 7 is a marker that no record holds: it must give way to the rate after a successful read
  // and survive a failed one.
  double satz = 7;
  EXPECT_EQ(0, kvi::GNotKGSatzLesen(&fx.maske, "21100", &satz));
  // The fixture sets the rate by its field name while the code reads it by byte offset, so this
  // also ties the offset to D_QUOTE_NOT.
  EXPECT_EQ(2.0, satz);
  satz = 7;
  EXPECT_EQ(4, kvi::GNotKGSatzLesen(&fx.maske, "99999", &satz));
  EXPECT_EQ(7.0, satz);
}

// A group stored and read back, the old record replaced as one step; too many codes are
// refused before anything changes; a failed delete or insert leaves the old group.
TEST(GruppeSpeichern, ReplacesTheGroupOrLeavesItWhole) {
  using kvi::GruppenArt;
  // Exactly as many codes as an exclusion group holds; a twenty-first, added further down, is the
  // smallest list that is refused.
  std::vector<std::string> zwanzig;
  for (int i = 1; i <= 20; ++i) zwanzig.push_back("C" + std::to_string(i));
  {
    Fixture fx;
    EXPECT_EQ(0, kvi::GruppeSpeichern(&fx.maske, GruppenArt::Ausschluss, 1, "21100", zwanzig));
    const std::vector<std::string> gelesen =
        kvi::GruppeLesen(&fx.maske, GruppenArt::Ausschluss, 1, "21100");
    // ASSERT rather than EXPECT, because the next check reads index 19.
    ASSERT_EQ(20u, gelesen.size());
    EXPECT_EQ(KatalogCode("C20"), gelesen[19]);
    // The base group of the same code in the second version is another table.
    EXPECT_EQ(0, kvi::GruppeSpeichern(&fx.maske, GruppenArt::Basis, 2, "21100", {"P9"}));
    EXPECT_NE(std::string::npos, fx.buero.Dump("BGNOTKG2").find("D_BGCODE1_NOT2=P9"));
    // An empty list leaves the group deleted.
    EXPECT_EQ(0, kvi::GruppeSpeichern(&fx.maske, GruppenArt::Basis, 1, "21100", {}));
    // The catalogue text gives 21100 a base group in the first version, so the delete has a record
    // to remove.
    EXPECT_EQ(std::string::npos, fx.buero.Dump("BGNOTKG").find("D_BGKUERZ_NOT=21100"));
  }
  struct Fall {
    const char* name;
    GruppenArt art;
    std::vector<std::string> codes;
    int operation;  // the write that fails, 0 none
    std::vector<int> meldungen;
    const char* text;  // of the first entry of the journal
  };
  std::vector<std::string> elf(11, "X");
  std::vector<std::string> einundzwanzig = zwanzig;
  einundzwanzig.push_back("C21");
  const Fall faelle[] = {
      {"21 exclusion codes",
       GruppenArt::Ausschluss,
       einundzwanzig,
       0,
       {},
       "Ausschlusskürzel: 21 angegeben, höchstens 20 möglich. Es wurde nichts geändert."},
      {"11 base codes",
       GruppenArt::Basis,
       elf,
       0,
       {},
       "Basiskürzel: 11 angegeben, höchstens 10 möglich. Es wurde nichts geändert."},
      {"failed delete", GruppenArt::Basis, {"P7"}, ISAM_DELETE, {21003}, "BGNOTKG"},
      {"failed insert", GruppenArt::Basis, {"P7"}, ISAM_INSERT, {21004}, "BGNOTKG"},
  };
  // The limit cases must fail before the first write, the two fault cases in the middle of the
  // replacement.
  for (const Fall& f : faelle) {
    Fixture fx;
    const char* tabelle = f.art == GruppenArt::Basis ? "BGNOTKG" : "KGNOTKG";
    const std::string vorher = fx.buero.Dump(tabelle);
    // The fault is set after the first dump and strikes only the named write on this table.
    if (f.operation)
      fx.buero.Db()->Engine().TestFaults().FailRecord(f.operation, tabelle, ISAM_IO_ERROR);
    EXPECT_EQ(1000, kvi::GruppeSpeichern(&fx.maske, f.art, 1, "21100", f.codes)) << f.name;
    // Whole table dumps are compared, so the other rows must be unchanged too. In the failed
    // insert the old group was already deleted, and an equal dump proves that it came back.
    EXPECT_EQ(vorher, fx.buero.Dump(tabelle)) << f.name;
    EXPECT_EQ(f.meldungen, kvi::Journal::Instance().MessageNumbers()) << f.name;
    // A refused size leaves an entry without a message number, so the empty list compared above
    // does not mean an empty journal.
    ASSERT_FALSE(kvi::Journal::Instance().Entries().empty()) << f.name;
    EXPECT_TRUE(kvi::Journal::Instance().Entries()[0].text.ends_with(f.text)) << f.name;
    // Only the size refusals are checked for their caption; the fault cases are identified by
    // their message number.
    if (!f.operation) {
      EXPECT_EQ("Fehler", kvi::Journal::Instance().Entries()[0].caption) << f.name;
    }
  }
}

}  // namespace
