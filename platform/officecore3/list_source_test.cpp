/*
 * Checks CKVI_DBList, which turns a table, index, start key and condition objects into tab-joined
 * text rows, against a small database. Each ListSourceTest builds its own database from
 * kCatalogues; RvgRows then fills an _INITDBLIST, constructs the source, starts it with KVI_DbInit
 * and collects ReadRows, in that order. During the start the source calls back into the condition
 * objects, where the Conditions helper runs a test's lambda to declare terms through KVI_UebBED.
 * The expected rows follow index order, not the order in which the records are loaded.
 */
#include "officecore3/list_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "isamdb/fixture.h"

namespace {

// The two fee catalogues with records of every kind, stored out of key order.
constexpr const char* kCatalogues =
    "table GEBUE record GEBUE_N\n"
    "D_KUERZ1=N3101 D_KOMM1=Verhandlungsgebühr D_GEBU=X\n"
    "D_KUERZ1=N3100 D_KOMM1=\"Prozeßgebühr § 31\" D_GEBU=X\n"
    "D_KUERZ1=N3200 D_KOMM1=Auslagenpauschale D_PAUS=X D_PAUSBET=20\n"
    "table GEBUE record GEBUE_S\n"
    "D_KUERZ2=S0001 D_KOMM2=Sammel\n"
    "table GEBUE record GEBUE_V\n"
    "D_VSCHL=VVORBES D_VKUER1=3100 D_VKUER2=3101\n"
    "table GEBRVG\n"
    "D_KUERZ_RVG=6100 D_KOMM_RVG=Disziplinar D_GEBU_RVG=01\n"
    "D_KUERZ_RVG=4106 D_KOMM_RVG=Verfahrensgebühr D_GEBVON_RVG=40 D_GEBBIS_RVG=290\n"
    "D_KUERZ_RVG=3100 D_KOMM_RVG=Verfahrensgebühr D_GEBU_RVG=01\n"
    "D_KUERZ_RVG=5100 D_KOMM_RVG=Grundgebühr D_PAUSBET_RVG=1234,5\n"
    "D_KUERZ_RVG=4100 D_KOMM_RVG=Grundgebühr D_GEBU_RVG=01\n";

// A condition class whose terms a test gives; it keeps the condition texts it received.
class Conditions : public CKVI_TUebSeq {
 public:
  using Declare = std::function<void(CKVI_TUebSeq&, const char* condition)>;
  // `seen` is borrowed, not owned, so it must outlive the list source that calls this object back.
  explicit Conditions(Declare declare, std::vector<std::string>* seen = nullptr)
      : declare_(std::move(declare)), seen_(seen) {}
  void KVI_UebSEQBEDI(char* condition) override {
    // The text is recorded before the terms are declared, giving one entry per call-back;
    // `condition` must not be null, because a std::string is built from it.
    if (seen_) seen_->push_back(condition);
    declare_(*this, condition);
  }

 private:
  Declare declare_;
  std::vector<std::string>* seen_;
};

class ListSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number separates test programs running side by side and the counter separates
    // tests within one, so no two databases share a directory.
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("kvi-list-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    db_ = std::make_unique<CKVI_IsamKavi>(root_, KVI_DICTIONARY_DIR);
    // A fatal assertion, because the fixture load below and the test bodies dereference or pass on
    // the database.
    ASSERT_TRUE(db_->IsOpen()) << db_->OpenError();
    std::string error;
    ASSERT_TRUE(isam::LoadFixture(*db_, kCatalogues, &error)) << error;
  }
  void TearDown() override {
    // The database object goes first, so that its directory is not removed while it is still in
    // use.
    db_.reset();
    std::filesystem::remove_all(root_);
  }

  // The rows of a list source on GEBRVG by fee code with the given columns, conditions and
  // start key. The source owns the call-back objects.
  std::vector<std::string> RvgRows(std::vector<const char*> columns, CKVI_TUebSeq* first,
                                   CKVI_TUebSeq* second = nullptr, const char* key = "      ") {
    std::vector<_DBLISTFIELD> fields;
    // Only the pointers are stored; the column names must stay alive in the caller, as string
    // literals do.
    for (const char* name : columns) fields.push_back({name, {}});
    _INITDBLIST init{};
    init.database = db_.get();
    init.table = "GEBRVG";
    init.recordDefinition = "GEBRVGSA";
    init.index = "I_KUERZ_RVG";
    init.indexObject = new TBtrDefaultIndex;
    init.condition1 = first;
    init.condition2 = second;
    init.fieldCount = static_cast<int32_t>(fields.size());
    init.fields = fields.data();
    CKVI_DBList source(owner_.GetHandle(), &init);
    // The length counts the terminating zero: "5" gives 2, an empty key gives 1, and a null key
    // gives 0.
    int keyLength = key ? static_cast<int>(std::strlen(key)) + 1 : 0;
    source.KVI_DbInit(key, keyLength, "R", 2, nullptr, 0, nullptr, 0);
    std::vector<std::string> rows = source.ReadRows();
    // Not fatal, so the rows are still returned and the caller's comparison shows what was read.
    EXPECT_EQ(source.LastStatus(), ISAM_OK);
    return rows;
  }
  // The fee codes that one term on the first `length` characters of the code lets through.
  std::vector<std::string> Codes(short kind, const char* field, short length, short comparison,
                                 const char* value) {
    // The term carries link 0 because it stands alone; the lambda copies its arguments and ignores
    // the condition text "R" that RvgRows passes.
    return RvgRows({"D_KUERZ_RVG"}, new Conditions([=](CKVI_TUebSeq& seq, const char*) {
                     seq.KVI_UebBED(kind, field, 0, length, comparison, value, 0, 0);
                   }));
  }

  std::filesystem::path root_;
  std::unique_ptr<CKVI_IsamKavi> db_;
  TWindow owner_{nullptr, "Auswahl"};
};

using Rows = std::vector<std::string>;

TEST_F(ListSourceTest, ComparisonCodes) {
  struct Case {
    short comparison;
    Rows codes;
  };
  // Of the five codes, 4106 lies in the middle and shares three characters with 4100, so a
  // comparison cut shorter than 4 would change the results. An unknown comparison lets no row
  // through instead of all.
  const Case cases[] = {
      {1, {"4106"}},                          // equal
      {2, {"5100", "6100"}},                  // greater
      {3, {"3100", "4100"}},                  // less
      {4, {"3100", "4100", "5100", "6100"}},  // not equal
      {5, {"4106", "5100", "6100"}},          // greater or equal
      {6, {"3100", "4100", "4106"}},          // less or equal
      {9, {}},                                // no such comparison
  };
  for (const Case& c : cases)
    EXPECT_EQ(Codes(2, "D_KUERZ_RVG", 4, c.comparison, "4106"), c.codes) << c.comparison;
}

TEST_F(ListSourceTest, TermsJoinedByTheirLinks) {
  using Declare = Conditions::Declare;
  struct Case {
    const char* name;
    Declare declare;
    Rows codes;
  };
  const Case cases[] = {
      {"part 4 of the schedule: from 4000 and below 5000",
       [](CKVI_TUebSeq& s, const char*) {
         // The next-to-last argument is 0 throughout; the last is the link to the following term,
         // here 1 for "and". 4100 and 4106 pass both bounds, 3100 fails the first and 5100 the
         // second.
         s.KVI_UebBED(2, "D_KUERZ_RVG", 0, 4, 5, "4000", 0, 1);
         s.KVI_UebBED(2, "D_KUERZ_RVG", 0, 4, 3, "5000", 0, 0);
       },
       {"4100", "4106"}},
      {"or",
       [](CKVI_TUebSeq& s, const char*) {
         // Link 2 means "or": 3100 passes the first term and 6100 the second, while the codes from
         // 4100 to 5100 pass neither.
         s.KVI_UebBED(2, "D_KUERZ_RVG", 0, 4, 3, "4000", 0, 2);
         s.KVI_UebBED(2, "D_KUERZ_RVG", 0, 4, 5, "6000", 0, 0);
       },
       {"3100", "6100"}},
      {"link 0 ends the terms",
       [](CKVI_TUebSeq& s, const char*) {
         // Were the second term still read, an "or" would add 4100 and an "and" would leave
         // nothing; the single row 3100 excludes both.
         s.KVI_UebBED(2, "D_KUERZ_RVG", 0, 4, 1, "3100", 0, 0);
         s.KVI_UebBED(2, "D_KUERZ_RVG", 0, 4, 1, "4100", 0, 0);
       },
       {"3100"}},
      {"a fee rate marker not empty",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(2, "D_GEBU_RVG", 0, -1, 4, "", 0, 0); },
       {"3100", "4100", "6100"}},
      {"kind 1 on a field that holds no record kind lets nothing through",
       [](CKVI_TUebSeq& s, const char*) {
         // The second term alone would let 4106 through, so the empty result comes from the first
         // one.
         s.KVI_UebBED(1, "D_GEBU_RVG", 0, -1, 1, "", 0, 1);
         s.KVI_UebBED(2, "D_KUERZ_RVG", 0, -1, 1, "4106", 0, 0);
       },
       {}},
      {"no condition",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(5, "", 0, 0, 0, "", 0, 0); },
       {"3100", "4100", "4106", "5100", "6100"}},
      {"a field the record lacks",
       [](CKVI_TUebSeq& s, const char*) { s.KVI_UebBED(2, "D_GIBTESNICHT", 0, -1, 4, "", 0, 0); },
       {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RvgRows({"D_KUERZ_RVG"}, new Conditions(c.declare)), c.codes) << c.name;

  // Both condition objects declare terms; a row must meet both.
  auto from = [](const char* value) {
    // The lambda runs only after `from` has returned, so it captures the pointer by value;
    // capturing by reference would leave it dangling.
    return new Conditions([value](CKVI_TUebSeq& s, const char*) {
      s.KVI_UebBED(2, "D_KUERZ_RVG", 0, 4, 5, value, 0, 0);
    });
  };
  auto below = [](const char* value) {
    return new Conditions([value](CKVI_TUebSeq& s, const char*) {
      s.KVI_UebBED(2, "D_KUERZ_RVG", 0, 4, 3, value, 0, 0);
    });
  };
  // 5100 and 6100 meet the first object, 6100 fails the second, and 5100 remains.
  EXPECT_EQ(RvgRows({"D_KUERZ_RVG"}, from("5000"), below("6000")), Rows{"5100"});
  CKVI_TUebSeq* same = from("6000");
  EXPECT_EQ(RvgRows({"D_KUERZ_RVG"}, same, same), Rows{"6100"});  // deleted once
}

TEST_F(ListSourceTest, RowsJoinTheNamedFieldsByTab) {
  // The key "5" matches no code in full, so reading begins at the next one, 5100. An empty column
  // name and an unknown field each keep their place as an empty column, while an amount that was
  // never filled in prints as 0,00.
  EXPECT_EQ(
      RvgRows({"D_KUERZ_RVG", "D_KOMM_RVG", "D_PAUSBET_RVG", "", "D_GIBTESNICHT", "D_GEBVON_RVG"},
              nullptr, nullptr, "5"),
      (Rows{"5100\tGrundgebühr\t1.234,50\t\t\t0,00", "6100\tDisziplinar\t0,00\t\t\t0,00"}));
  EXPECT_EQ(RvgRows({"D_KUERZ_RVG"}, nullptr, nullptr, ""),  // an empty key: from the first
            (Rows{"3100", "4100", "4106", "5100", "6100"}));
  EXPECT_EQ(RvgRows({"D_KUERZ_RVG"}, nullptr, nullptr, nullptr).size(), 5u);
}

// The fee picker's reading of GEBUE: from the key "N     " only fee records with a fee rate,
// whose code begins with the condition text; the other record kinds of the table fall out.
TEST_F(ListSourceTest, FeeRecordsOfTheBragoCatalogue) {
  std::vector<std::string> seen;
  // The source deletes this object, so the raw pointer may be used further down only while
  // `source` is alive.
  auto* conditions = new Conditions(
      [](CKVI_TUebSeq& s, const char* condition) {
        // This term drops N3200, which has a flat amount but no D_GEBU; the next compares one
        // character of the code with the condition text.
        s.KVI_UebBED(2, "D_GEBU", 0, -1, 4, "", 0, 1);
        s.KVI_UebBED(2, "D_KUERZ1", 0, 1, 1, condition, 0, 0);
      },
      &seen);
  // Block and field array live on the heap so that they can be released before the first read,
  // which would expose a source that kept pointers to them.
  auto init = std::make_unique<_INITDBLIST>();
  *init = {};
  auto fields = std::make_unique<_DBLISTFIELD[]>(2);
  fields[0].name = "D_KUERZ1";
  fields[1].name = "D_KOMM1";
  init->database = db_.get();
  init->table = "GEBUE";
  init->recordDefinition = "GEBUE_N";
  init->index = "I_KUERZ";
  init->indexObject = new TBtrDefaultIndex;
  init->condition1 = conditions;
  init->fieldCount = 2;
  init->fields = fields.get();
  CKVI_DBList source(owner_.GetHandle(), init.get());
  EXPECT_EQ(source.Parent, &owner_);
  init.reset();  // the dialog may free its block once the source exists
  fields.reset();
  // Both lengths include the terminating zero: six characters of key make 7, the one-character
  // condition makes 2.
  EXPECT_EQ(source.KVI_DbInit("N     ", 7, "N", 2, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(source.ReadRows(), (Rows{"N3100\tProzeßgebühr § 31", "N3101\tVerhandlungsgebühr"}));
  EXPECT_EQ(seen, Rows{"N"});
  EXPECT_EQ(conditions->Terms().size(), 2u);
  source.KVI_DbInit("N     ", 7, "N", 2, nullptr, 0, nullptr, 0);  // a restart declares anew
  // Still two terms, not four: the start discards those of the previous run before calling the
  // object again.
  EXPECT_EQ(conditions->Terms().size(), 2u);
}

TEST_F(ListSourceTest, UnknownTableGivesNoRows) {
  // The zeroed block leaves index, record definition, fields and call-back objects unset; the
  // unknown table must surface as a status, not as a failure in the constructor.
  _INITDBLIST init{};
  init.database = db_.get();
  init.table = "GIBTESNICHT";
  CKVI_DBList source(owner_.GetHandle(), &init);
  source.KVI_DbInit(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
  EXPECT_TRUE(source.ReadRows().empty());
  EXPECT_EQ(source.LastStatus(), ISAM_UNKNOWN_NAME);
}

TEST(DefaultIndex, StartKeyOnlyWhenAKeyIsGiven) {
  struct Case {
    const char* key;
    bool hasStartKey;
    std::string startKey;
  };
  // Blanks count as a key, unlike an empty text: they are characters to position at, whereas an
  // empty or null key means reading from the first record.
  char blanks[] = "      ";
  char code[] = "N3100";
  char empty[] = "";
  const Case cases[] = {
      {blanks, true, "      "}, {code, true, "N3100"}, {empty, false, ""}, {nullptr, false, ""}};
  for (const Case& c : cases) {
    // A fresh index for each case, so that a start key from the case before cannot show up in the
    // two that expect none.
    TBtrDefaultIndex index;
    index.KVI_UebSEQINDEX(const_cast<char*>(c.key));
    EXPECT_EQ(index.HasStartKey(), c.hasStartKey) << (c.key ? c.key : "null");
    EXPECT_EQ(index.StartKey(), c.startKey);
  }
}

}  // namespace
