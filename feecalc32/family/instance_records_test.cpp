/*
 * Drives modes 1 and 7 of KaViKorFamilie through the exported function and compares the table's
 * raw record bytes with records built independently here. Instanzmaske sets up office, mask and
 * fields; Fuellen puts blocks and texts into the fields, Aufruf runs mode 7, Saetze reads the
 * table back, and Leeren empties the fields so that a load has to refill them. The journal is
 * checked as well as the answer, because a failed table access in mode 7 still answers 0. Blocks
 * travel through Long fields as carried numbers and are released by hand.
 */
#include "feecalc32/family/instance_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/family/family_block.h"
#include "feecalc32/testing/record_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::familie::WertBlock;
using kvi::testing::BillingOffice;

namespace {

constexpr int32_t kAkte = 4711;

// A block whose every integer tells where it stands: instance i, index k gives 1000 i + k,
// negative in the second half.
WertBlock WertBlockVon(int instanz) {
  WertBlock block(88);
  for (int k = 0; k < 88; ++k) block[k] = (k < 44 ? 1 : -1) * (1000 * instanz + k);
  return block;
}

// The instance record as its layout fixes it, byte for byte, for a record of 400 bytes.
std::string InstanzSatz(const char* code, int32_t akte, const WertBlock& block,
                        const std::string& text) {
  // The layout ends at byte 391; the last nine bytes stay NUL because Sichern fills a new record
  // with NUL before it sets key and values.
  std::string satz(400, '\0');
  satz.replace(0, 3, code);
  std::memcpy(satz.data() + 3, &akte, 4);
  std::memcpy(satz.data() + 7, block.data(), 352);
  satz.replace(359, 9, text.substr(0, 9));
  // The text keeps the flag at 9, ahead of the names at 10 and 21, while the record puts it
  // between them at 379.
  satz.replace(368, 11, text.substr(10, 11));
  satz.replace(379, 1, text.substr(9, 1));
  satz.replace(380, 11, text.substr(21, 11));
  return satz;
}

// Each text has exactly 32 characters: nine marks, the flag, two names of eleven. A shorter one
// would come back padded with blanks and fail the comparison after loading.
const std::string kText1 = "jjjnnjjnnXHaustiere             ";
const std::string kText2 = "jjjjjjjnn Haustiere  Boot       ";
const std::string kText3 = "nnnnnnnnnZ                      ";

// The mask of the instance records: file number 2, instance count 3, block fields 10-12 and
// mark-and-name texts 20-22 of the instances.
struct Instanzmaske {
  BillingOffice office{"", {"FAMINST", "FAMILY"}, "feecalc32/testing/records"};
  CKVI_Window mask{office.Db()};

  Instanzmaske() {
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Long);
    for (int f = 10; f <= 12; ++f) mask.AddField(f, FieldKind::Long);
    for (int f = 20; f <= 22; ++f) mask.AddField(f, FieldKind::Text, 32);
    WriteLong(&mask, 0, 2, kAkte);
  }
  // Runs while the mask still exists, so the numbers of the blocks can be read from it; a field
  // emptied by Leeren yields 0.
  ~Instanzmaske() {
    for (int f = 10; f <= 12; ++f) ReleaseCarried(ReadLong(&mask, 0, f));
  }
  // Takes at most 3, the number of texts and of block fields. Field 10 + i gets the block of
  // instance i + 1, and the block it held is released first, since overwriting the number would
  // lose it.
  void Fuellen(int instanzen) {
    const std::string* texte[] = {&kText1, &kText2, &kText3};
    for (int i = 0; i < instanzen; ++i) {
      ReleaseCarried(ReadLong(&mask, 0, 10 + i));
      WriteLong(&mask, 0, 10 + i, Carry(WertBlockVon(i + 1)));
      WriteText(&mask, 0, 20 + i, *texte[i]);
    }
  }
  void Leeren() {
    for (int i = 0; i < 3; ++i) {
      ReleaseCarried(ReadLong(&mask, 0, 10 + i));
      WriteLong(&mask, 0, 10 + i, 0);
      WriteText(&mask, 0, 20 + i, "");
    }
  }
  // Items for `items` instances; a fourth one names the fields of the third.
  int Aufruf(int richtung, int32_t anzahl, const char* tabelle = "FAMINST",
             const char* satzart = "FAMINSTSA", int items = 3) {
    WriteLong(&mask, 0, 3, anzahl);
    const std::string s = satzart;
    // Saving with one set of items gives "7,0,2,3,FAMINST,0,FAMINSTSA,10,20": 2 and 3 are field
    // numbers, so the count itself travels through field 3.
    std::string args = "7," + std::to_string(richtung) + ",2,3," + tabelle + ",0";
    if (richtung == 2)
      for (int i = 0; i < items; ++i) args += "," + s;
    else
      for (int i = 0; i < items; ++i)
        args += "," + s + "," + std::to_string(10 + std::min(i, 2)) + "," +
                std::to_string(20 + std::min(i, 2));
    return KaViKorFamilie(&mask, 0, args.c_str());
  }
  std::vector<std::string> Saetze(const char* tabelle = "FAMINST") {
    return office.RecordBytes(tabelle);
  }
};

TEST(FamilienInstanzSaetze, SavedWithTheirLayoutAndCodes) {
  Instanzmaske m;
  m.Fuellen(3);
  EXPECT_EQ(0, m.Aufruf(0, 3));
  const std::vector<std::string> erwartet = {
      InstanzSatz("I++", kAkte, WertBlockVon(1), kText1),
      InstanzSatz("II+", kAkte, WertBlockVon(2), kText2),
      InstanzSatz("III", kAkte, WertBlockVon(3), kText3),
  };
  EXPECT_EQ(erwartet, m.Saetze());

  // Saved again: the records are updated, not doubled.
  (*familie::BlockImFeld(&m.mask, 10))[5] = 99;
  WriteText(&m.mask, 0, 20, kText3);
  // A count of 1 rewrites I++ alone; index 5 of its block lies at byte 7 + 5 * 4 = 27.
  EXPECT_EQ(0, m.Aufruf(0, 1));
  WertBlock neu = WertBlockVon(1);
  neu[5] = 99;
  EXPECT_EQ(InstanzSatz("I++", kAkte, neu, kText3), m.Saetze()[0]);
  EXPECT_EQ(3u, m.Saetze().size());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// The instance count sizes the work: 0 counts as 1, 1 to 3 take as many instances, and as there
// are three instance codes, 4 and more are refused before any record is made, read or written
// (a fourth instance would overwrite the third's record), at once however large the count.
TEST(FamilienInstanzSaetze, CountWithinTheThreeInstanceCodes) {
  struct Case {
    int32_t anzahl;
    std::size_t saetze;  // records saved; 0: refused
    const char* gezeigt = "";
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{4, 0, "4"},
                        Case{INT32_MAX, 0, "2.147.483.647"}, Case{-1, 0, "-1"}}) {
    Instanzmaske m;
    m.Fuellen(3);
    // INT32_MAX would otherwise mean a record object per instance; the time limit shows that the
    // refusal comes before that loop.
    const auto beginn = std::chrono::steady_clock::now();
    // Four sets of items are passed, so a count of 4 is refused for its size and not for missing
    // items.
    const int ergebnis = m.Aufruf(0, c.anzahl, "FAMINST", "FAMINSTSA", 4);
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(10)) << c.anzahl;
    EXPECT_EQ(c.saetze, m.Saetze().size()) << c.anzahl;
    const auto& eintraege = Journal::Instance().Entries();
    if (c.saetze == 0) {
      EXPECT_EQ(1000, ergebnis) << c.anzahl;
      ASSERT_EQ(1u, eintraege.size()) << c.anzahl;
      EXPECT_EQ(std::string("Die Anzahl der Instanzen ") + c.gezeigt +
                    " liegt nicht zwischen 0 und 3. Es wurde nichts geändert.",
                eintraege[0].text);
    } else {
      EXPECT_EQ(0, ergebnis) << c.anzahl;
      EXPECT_TRUE(eintraege.empty()) << c.anzahl;
      EXPECT_EQ("I++", m.Saetze()[0].substr(0, 3));
    }
    Journal::Instance().Clear();
  }
}

TEST(FamilienInstanzSaetze, LoadedByCodeIntoFreshBlocks) {
  struct Case {
    int32_t anzahl;
    int geladen;  // instances whose fields get a block
  };
  const std::vector<Case> cases = {{3, 3}, {2, 2}, {0, 1}};
  for (const Case& c : cases) {
    Instanzmaske m;
    m.Fuellen(3);
    ASSERT_EQ(0, m.Aufruf(0, 3));
    m.Leeren();
    // An old block in the first field is replaced and released.
    WriteLong(&m.mask, 0, 10, Carry(WertBlock(88, 7)));
    const std::size_t objekte = CarriedCount();
    EXPECT_EQ(0, m.Aufruf(1, c.anzahl)) << c.anzahl;
    // The total was taken with the old block present: three loaded add 3 and release 1, while a
    // count of 0 loads one and leaves the total unchanged.
    EXPECT_EQ(objekte + c.geladen - 1, CarriedCount()) << c.anzahl;
    const std::string* texte[] = {&kText1, &kText2, &kText3};
    for (int i = 0; i < 3; ++i) {
      const WertBlock* block = familie::BlockImFeld(&m.mask, 10 + i);
      if (i >= c.geladen) {
        EXPECT_EQ(nullptr, block) << c.anzahl << " instance " << i;
        continue;
      }
      ASSERT_NE(nullptr, block);
      EXPECT_EQ(WertBlockVon(i + 1), *block) << c.anzahl << " instance " << i;
      EXPECT_EQ(*texte[i], ReadText(&m.mask, 0, 20 + i, 33)) << c.anzahl << " instance " << i;
    }
  }
}

TEST(FamilienInstanzSaetze, LoadOfAnotherFileFindsNothing) {
  Instanzmaske m;
  m.Fuellen(1);
  ASSERT_EQ(0, m.Aufruf(0, 1));
  m.Leeren();
  // 4712 differs from the saved key only in the file number; Laden skips an instance whose read
  // fails and still answers 0.
  WriteLong(&m.mask, 0, 2, kAkte + 1);
  EXPECT_EQ(0, m.Aufruf(1, 1));
  EXPECT_EQ(nullptr, familie::BlockImFeld(&m.mask, 10));
}

TEST(FamilienInstanzSaetze, SavingStopsAtAnInstanceWithoutBlock) {
  Instanzmaske m;
  m.Fuellen(1);
  // Sichern leaves its loop at the empty second field but still commits, so I++ stays and the
  // answer is 0.
  EXPECT_EQ(0, m.Aufruf(0, 3));
  ASSERT_EQ(1u, m.Saetze().size());
  EXPECT_EQ(InstanzSatz("I++", kAkte, WertBlockVon(1), kText1), m.Saetze()[0]);
}

TEST(FamilienInstanzSaetze, DeletedAllOrNone) {
  Instanzmaske m;
  m.Fuellen(3);
  ASSERT_EQ(0, m.Aufruf(0, 3));
  // The second deletion fails after I++ is already gone; Loeschen then returns without
  // Abschliessen, and the transaction is undone. The answer remains 0, so only the message tells
  // of the failure.
  m.office.Db()->Engine().TestFaults().FailRecord(ISAM_DELETE, "FAMINST", ISAM_IO_ERROR, 2);
  EXPECT_EQ(0, m.Aufruf(2, 3));
  EXPECT_EQ(std::vector<int>{kMsgNotDeleted}, Journal::Instance().MessageNumbers());
  EXPECT_EQ(3u, m.Saetze().size()) << "the first deletion is undone";
  Journal::Instance().Clear();
  EXPECT_EQ(0, m.Aufruf(2, 2));
  ASSERT_EQ(1u, m.Saetze().size());
  EXPECT_EQ("III", m.Saetze()[0].substr(0, 3));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(FamilienInstanzSaetze, FailedWriteLeavesTheTableAsItWas) {
  Instanzmaske m;
  m.Fuellen(3);
  // I++ and II+ are already inserted when the third insertion fails, so an empty table shows that
  // they were undone.
  m.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "FAMINST", ISAM_IO_ERROR, 3);
  EXPECT_EQ(0, m.Aufruf(0, 3));
  EXPECT_EQ(std::vector<int>{kMsgNotUpdated}, Journal::Instance().MessageNumbers());
  EXPECT_NE(std::string::npos, Journal::Instance().Entries()[0].text.find("FAMINST"))
      << Journal::Instance().Entries()[0].text;
  EXPECT_TRUE(m.Saetze().empty());
}

TEST(FamilienInstanzSaetze, LayoutsThatCanNotHoldAnInstanceAreRefused) {
  struct Case {
    const char* name;
    int richtung;
    const char* tabelle;
    const char* satzart;
    int ergebnis;
    int meldung;  // 0: the refusal box
  };
  // The first three are refused by LayoutPasst with a box. The last two yield a record without
  // length and end in kMsgNoMemory before the layout is checked. For a deletion only the key
  // length counts, hence the table with a short key.
  const std::vector<Case> cases = {
      {"record too short, save", 0, "FAMKURZ", "FAMKURZSA", 1000, 0},
      {"record too short, load", 1, "FAMKURZ", "FAMKURZSA", 1000, 0},
      {"key without the file number", 2, "FAMCODE", "FAMCODESA", 1000, 0},
      {"unknown record definition", 0, "FAMINST", "FAMXSA", 1000, kMsgNoMemory},
      {"unknown table", 1, "FAMXX", "FAMINSTSA", 1000, kMsgNoMemory},
  };
  for (const Case& c : cases) {
    Instanzmaske m;
    m.Fuellen(1);
    EXPECT_EQ(c.ergebnis, m.Aufruf(c.richtung, 1, c.tabelle, c.satzart)) << c.name;
    const auto& eintraege = Journal::Instance().Entries();
    ASSERT_EQ(1u, eintraege.size()) << c.name;
    if (c.meldung)
      EXPECT_EQ(c.meldung, eintraege[0].number) << c.name;
    else
      EXPECT_EQ("Fehler", eintraege[0].caption) << c.name << ": " << eintraege[0].text;
    EXPECT_TRUE(m.Saetze("FAMKURZ").empty());
    EXPECT_TRUE(m.Saetze().empty());
  }
}

TEST(FamilienSatzart, RecordOfTheKindExists) {
  Instanzmaske m;
  m.office.Load("table FAMILY record FAMKONSTSA\nD_FK_STRICH=60\n");
  m.mask.AddField(4, FieldKind::Text, 1);
  struct Case {
    const char* args;
    const char* ergebnis;
  };
  // An unknown record definition or table answers "0" like a missing record, not with a failure.
  const std::vector<Case> cases = {
      {"1,FAMILY,FAMKONSTSA,1,4", "1"},
      {"1,FAMILY,FAMBEZSA,1,4", "0"},
      {"1,FAMILY,FAMXSA,1,4", "0"},
      {"1,FAMXX,FAMKONSTSA,1,4", "0"},
  };
  for (const Case& c : cases) {
    // The "?" makes sure that the call itself wrote the answer, also for "0".
    WriteText(&m.mask, 0, 4, "?");
    EXPECT_EQ(0, KaViKorFamilie(&m.mask, 0, c.args)) << c.args;
    EXPECT_EQ(c.ergebnis, ReadText(&m.mask, 0, 4, 2)) << c.args;
  }
}

}  // namespace
