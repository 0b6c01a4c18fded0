// The list source on a table of two record kinds with a field of every type (testdata/list):
// the row text of each type, condition terms with raw values, record kinds and their grouping,
// start keys of text, numbers and raw bytes, joins over two relations, and the single-record
// read with its field values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "officecore3/list_source.h"

namespace {

using Rows = std::vector<std::string>;

constexpr const char* kRecords =
    "table LISTE record LISTEA\n"
    "D_CODE=0100 D_ZAHL=-5 D_OHNE=65535 D_KLEIN=-1 D_TAG=01.02.2003 D_DATUM=24.12.2020 \\\n"
    "  D_BETRAG=1234,5 D_FLAG=01 D_ROH=00010002 D_ZIEL=7 D_NAME=\" x\"\n"
    "D_CODE=0200 D_ZAHL=256 D_TAG=- D_FLAG=00 D_ROH=01000000 D_ZIEL=8\n"
    "D_CODE=0300 D_ZAHL=300 D_FLAG=01 D_ZIEL=9\n"
    "D_CODE=0400 D_ZAHL=3\n"
    "table LISTE record LISTEB\n"
    "D_CODEB=0150\n"
    "table LZIEL\n"
    "D_LZNR=7 D_LZTEXT=Sieben D_LZWEITER=70\n"
    "D_LZNR=9 D_LZTEXT=Neun D_LZWEITER=99\n"
    "table LZWEI\n"
    "D_LWNR=70 D_LWTEXT=Siebzig\n";

// A condition object whose terms a test gives.
class Terms : public CKVI_TUebSeq {
 public:
  using Declare = std::function<void(CKVI_TUebSeq&, const char* condition)>;
  explicit Terms(Declare declare) : declare_(std::move(declare)) {}
  void KVI_UebSEQBEDI(char* condition) override { declare_(*this, condition); }

 private:
  Declare declare_;
};

// Takes the key with the index's full length (a key that may hold any byte).
class FullKey : public CKVI_TUebSeq {
 public:
  void KVI_UebSEQINDEX(char* key) override {
    if (key) KVI_UebIDX(1, 0, key, 0, static_cast<short>(KVI_GetIndexLength()), nullptr, 0);
  }
};

std::string Int32(int32_t value) {
  return std::string(reinterpret_cast<const char*>(&value), 4);
}

class ListTermsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database_ = std::make_unique<CKVI_IsamKavi>(
        root_.Path(), std::string(KVI_SOURCE_DIR) + "/platform/officecore3/testdata/list");
    ASSERT_TRUE(database_->IsOpen()) << database_->OpenError();
    std::string error;
    ASSERT_TRUE(isam::LoadFixture(*database_, kRecords, &error)) << error;
  }

  struct List {
    std::vector<const char*> fields = {"D_CODE"};
    const char* index = "I_LISTE";
    CKVI_TUebSeq* indexObject = nullptr;  // TBtrDefaultIndex when none
    CKVI_TUebSeq* conditions = nullptr;
    std::vector<_DBLISTJOIN> joins;
    unsigned char flag = 0;
  };
  // The rows of LISTE (record definition LISTEA) from `key`.
  Rows Read(List list, const std::string* key = nullptr, const std::string& condition = "") {
    std::vector<_DBLISTFIELD> fields;
    for (const char* name : list.fields) fields.push_back({name, {}});
    _INITDBLIST init{};
    init.database = database_.get();
    init.table = "LISTE";
    init.recordDefinition = "LISTEA";
    init.index = list.index;
    init.indexObject = list.indexObject ? list.indexObject : new TBtrDefaultIndex;
    init.condition1 = list.conditions;
    init.flag = list.flag;
    init.joinCount = static_cast<int32_t>(list.joins.size());
    init.joins = list.joins.data();
    init.fieldCount = static_cast<int32_t>(fields.size());
    init.fields = fields.data();
    CKVI_DBList source(owner_.GetHandle(), &init);
    source.KVI_DbInit(key ? key->data() : nullptr, key ? static_cast<int>(key->size()) : 0,
                      condition.data(), static_cast<int>(condition.size()), nullptr, 0, nullptr, 0);
    Rows rows = source.ReadRows();
    EXPECT_EQ(source.LastStatus(), ISAM_OK);
    return rows;
  }
  // The codes that the terms let through (every record kind read as LISTEA).
  Rows Codes(Terms::Declare declare) {
    List list;
    list.conditions = new Terms(std::move(declare));
    return Read(list);
  }

  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  TWindow owner_{nullptr, "Liste"};
};

TEST_F(ListTermsTest, RowTextOfEveryFieldType) {
  List list;
  list.fields = {"D_CODE",  "D_ZAHL",   "D_OHNE", "D_KLEIN", "D_TAG",
                 "D_DATUM", "D_BETRAG", "D_FLAG", "D_ROH",   "D_NAME"};
  const std::string key = "A0100";
  const Rows rows = Read(list, &key);
  ASSERT_EQ(rows.size(), 5u);
  // Texts keep their leading blanks, bytes end at their first zero byte.
  EXPECT_EQ(rows[0], "0100\t-5\t65535\t-1\t01.02.2003\t24.12.2020\t1.234,50\t\x01\t\t x");
  // No date and a zero database date as blanks, an empty double as 0,00.
  EXPECT_EQ(rows[1], "0200\t256\t0\t0\t          \t          \t0,00\t\t\x01\t");
}

TEST_F(ListTermsTest, TermsOnNumbersFlagsRawBytesAndRecordKinds) {
  using D = Terms::Declare;
  const std::string n255 = Int32(255);
  const std::string nMinus1 = Int32(-1);
  struct Case {
    const char* name;
    D declare;
    Rows codes;
  };
  const Case cases[] = {
      // Numbers compare as numbers (little-endian bytes would put 256 below 255).
      {"greater than 255",
       [&](CKVI_TUebSeq& s, const char*) {
         s.KVI_UebBED(2, "D_ZAHL", 0, -1, 2, n255.data(), 0, 0);
       },
       {"0200", "0300"}},
      {"at most -1",
       [&](CKVI_TUebSeq& s, const char*) {
         s.KVI_UebBED(2, "D_ZAHL", 0, -1, 6, nMinus1.data(), 0, 0);
       },
       {"0100"}},
      // A number whose low byte is zero is compared whole, not up to that byte.
      {"equal to 256",
       [&](CKVI_TUebSeq& s, const char*) {
         const std::string v = Int32(256);
         s.KVI_UebBED(2, "D_ZAHL", 0, 4, 1, v.data(), 0, 0);
       },
       {"0200"}},
      {"flag set (the byte 0x01)",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(2, "D_FLAG", 0, 1, 1, "\x01", 0, 0); },
       {"0100", "0300"}},
      {"flag empty",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(2, "D_FLAG", 0, -1, 1, "", 0, 0); },
       {"0200", "0400", "0150"}},
      {"raw bytes after a zero byte",
       [](CKVI_TUebSeq& s, const char*) {
         s.KVI_UebBED(2, "D_ROH", 0, -1, 1, "\x00\x01\x00\x02", 0, 0);
       },
       {"0100"}},
      {"text greater or equal",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(2, "D_CODE", 0, 2, 5, "03", 0, 0); },
       {"0300", "0400"}},
      // Kind 1 tests the record kind: without a value against the record definition's kind.
      {"kind 1, the record definition's own kind",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(1, "D_ART", 0, 1, 1, "", 0, 0); },
       {"0100", "0200", "0300", "0400"}},
      {"kind 1 with a kind given",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(1, "D_ART", 0, -1, 1, "B", 0, 0); },
       {"0150"}},
      {"kind 1 on a field that holds no kind",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(1, "D_CODE", 0, 1, 1, "", 0, 0); },
       {}},
      {"kind 5: no condition",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(5, "", 0, 0, 0, "", 0, 0); },
       {"0100", "0200", "0300", "0400", "0150"}},
      // A run of OR terms is one group and groups are joined by AND: kind A AND (flag set OR
      // code 0150). Read from left to right, (kind A AND flag set) OR code 0150 would also let
      // the record 0150 of kind B through.
      {"and of an or group",
       [](CKVI_TUebSeq& s, const char*) {
         s.KVI_UebBED(1, "D_ART", 0, 1, 1, "", 0, 1);
         s.KVI_UebBED(2, "D_FLAG", 0, 1, 1, "\x01", 0, 2);
         s.KVI_UebBED(2, "D_CODE", 0, -1, 1, "0150", 0, 0);
       },
       {"0100", "0300"}},
      {"an or group before an and term",
       [](CKVI_TUebSeq& s, const char*) {
         s.KVI_UebBED(2, "D_CODE", 0, -1, 1, "0150", 0, 2);
         s.KVI_UebBED(2, "D_CODE", 0, -1, 1, "0300", 0, 1);
         s.KVI_UebBED(1, "D_ART", 0, 1, 1, "", 0, 0);
       },
       {"0300"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(c.declare), c.codes) << c.name;
}

TEST_F(ListTermsTest, StartKeys) {
  struct Case {
    const char* name;
    const char* index;
    bool fullKey;
    std::string key;
    Rows codes;
  };
  const Case cases[] = {
      // A short key is completed with zero bytes and read from there; within the record kind.
      // (No condition: the records of kind B follow those of kind A.)
      {"code within the kind", "I_LISTE", false, "02", {"0200", "0300", "0400", "0150"}},
      {"kind and code", "I_LISTE", false, "A03", {"0300", "0400", "0150"}},
      {"empty key: from the first record",
       "I_LISTE",
       false,
       "",
       {"0100", "0200", "0300", "0400", "0150"}},
      // A number as a text key ends at its first zero byte: 300 is 2C 01 00 00.
      {"number cut at its zero byte", "I_ZAHL", false, Int32(300), {"0300"}},
      // 256 is 00 01 00 00: nothing before the first zero byte, the list starts at the first.
      {"number beginning with a zero byte",
       "I_ZAHL",
       false,
       Int32(256),
       {"0100", "0150", "0400", "0200", "0300"}},
      // A key of the index's full length holds any byte.
      {"full-length number", "I_ZAHL", true, Int32(256), {"0200", "0300"}},
      {"full-length raw bytes",
       "I_ROH",
       true,
       std::string("\x00\x01\x00\x02", 4),
       {"0100", "0200"}},
  };
  for (const Case& c : cases) {
    List list;
    list.index = c.index;
    if (c.fullKey) list.indexObject = new FullKey;
    EXPECT_EQ(Read(list, &c.key), c.codes) << c.name;
  }
}

// Two joins: LISTE to LZIEL by its number, LZIEL on to LZWEI; a row without a joined record has
// empty columns there.
TEST_F(ListTermsTest, JoinsByRelationName) {
  List list;
  list.fields = {"D_CODE", "D_LZTEXT", "D_LWTEXT", "D_GIBTESNICHT"};
  list.joins = {{"LZIEL", "LZIELSA", nullptr, "LISTE_ZIEL"},
                {"LZWEI", "LZWEISA", nullptr, "LZIEL_LZWEI"}};
  const std::string key = "A";
  EXPECT_EQ(Read(list, &key), (Rows{"0100\tSieben\tSiebzig\t", "0200\t\t\t", "0300\tNeun\t\t",
                                    "0400\t\t\t", "0150\t\t\t"}));
  // A relation the dictionary does not know joins nothing.
  list.joins = {{"LZIEL", "LZIELSA", nullptr, "GIBTESNICHT"}};
  EXPECT_EQ(Read(list, &key).front(), "0100\t\t\t");
}

// With the flag 1 the condition reaches the condition object as raw bytes of its length; with
// the flag 0 it ends at its first zero byte.
TEST_F(ListTermsTest, TheFlagPassesTheConditionWhole) {
  for (unsigned char flag : {0, 1}) {
    std::string seen;
    List list;
    list.flag = flag;
    list.conditions = new Terms([&](CKVI_TUebSeq&, const char* condition) {
      seen.assign(condition, flag ? 8 : std::strlen(condition));
    });
    Read(list, nullptr, Int32(1) + Int32(300));
    EXPECT_EQ(seen, flag ? Int32(1) + Int32(300) : std::string("\x01")) << int(flag);
  }
}

TEST_F(ListTermsTest, SingleRecordReadAndFieldValues) {
  TBtrDefaultIndex index("LISTE", "LISTEA", "I_LISTE");
  CKVI_TUebSeq record("LISTE", "LISTEA");
  auto read = [&](int operation, const char* key) {
    return database_->KVI_IO(operation, 2, 2, 3, 0, nullptr, 0, 0, key, nullptr, &index, &record, 0,
                             nullptr, 1, "", nullptr, false, 1, nullptr);
  };
  auto field = [&](const char* name) {
    char* value = nullptr;
    const int status = record.KVI_GetFieldInfo(name, &value, nullptr);
    std::string text = value ? value : "(null)";
    KVI_FreeMemory(&value);
    EXPECT_EQ(value, nullptr);
    return std::to_string(status) + ":" + text;
  };
  // A key without the record kind is read within it.
  ASSERT_EQ(read(10000, "0300"), ISAM_OK);
  EXPECT_EQ(field("D_ZAHL"), "0:300");
  EXPECT_EQ(field("D_GIBTESNICHT"), "90:(null)");
  ASSERT_EQ(read(10000, "A0100"), ISAM_OK);
  EXPECT_EQ(field("D_TAG"), "0:01.02.2003");
  EXPECT_EQ(read(5, "0250"), ISAM_KEY_NOT_FOUND);
  // Operation 9: the first record at or after the key.
  ASSERT_EQ(read(9, "0250"), ISAM_OK);
  EXPECT_EQ(field("D_CODE"), "0:0300");
  ASSERT_EQ(read(10000, nullptr), ISAM_OK);  // no key: the first record
  EXPECT_EQ(field("D_CODE"), "0:0100");
}

}  // namespace
