/*
 * Checks the increase rows, the credited fee rows and the catalogue reads against a test office
 * loaded with a small RVG catalogue. Each case fills a list with the rows above the insertion
 * place, prepares a fee position, calls one function and compares the inserted rows by column.
 * Amounts follow from the full table fees 301 and 245, so every expected figure can be worked out
 * by hand. Where messages matter, the journal is cleared first, because its single instance is
 * shared by the tests.
 */
#include "feecalc32/sheet/rvg_increase_credit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feecalc32/fees/rounding.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/office_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using fee_test::Row;
using kvi::testing::Linie;
using kvi::testing::OfficeCurrency;
using kvi::testing::TestOffice;

namespace {

// The RVG catalogue of the tests: 3100 credits 2300 (a fee by rate, one description row, the
// increase code blank), 2301 is a fee by rate over two rows with its own increase code "4",
// 7002 a flat fee over two rows, 9999 credits a code without record.
const char* kErhoehungsKatalog =
    "table GEBRVG\n"
    "D_KUERZ_RVG=3100 D_BEZEI1_RVG=Verfahrensgebühr D_GEBU_RVG=01 D_QUOTE1_RVG=1.3 "
    "D_EQUOT1_RVG=0.3 D_GEBANRECH_RVG=2300\n"
    "D_KUERZ_RVG=2300 D_BEZEI1_RVG=\"Geschäftsgebühr Nr. 2300 VV\" D_GEBU_RVG=01 "
    "D_QUOTE1_RVG=1.3 D_EQUOT1_RVG=0.3\n"
    "D_KUERZ_RVG=2301 D_BEZEI1_RVG=\"Geschäftsgebühr, die sich nach Nr. 2300 VV\" "
    "D_BEZEI2_RVG=\"bemisst\" D_GEBU_RVG=01 D_QUOTE1_RVG=0.5 D_EQUOT1_RVG=0.3 "
    "D_ERHOE_ANR_RVG=4\n"
    "D_KUERZ_RVG=7002 D_BEZEI1_RVG=\"Pauschale für Post- und\" "
    "D_BEZEI2_RVG=\"Telekommunikationsdienstleistungen\" D_PAUS_RVG=01 D_PAUSBET_RVG=20\n"
    "D_KUERZ_RVG=9999 D_GEBANRECH_RVG=1234\n"
    "table KOPARA2\n"
    "D_PARA_KEY=KOPARA2 D_PARA_MAX_ANR_RVG=2\n";

// The full fees of the 2004 table: at 5.000 EUR 105 EUR at 1.500, +28 EUR for each of the 7
// started 500 EUR above it, 301 EUR; at 4.000 EUR 5 steps, 245 EUR.
constexpr double kVoll5000 = 301;

// A fresh office, mask, list and line buffer for one case, so rows and stored lists do not carry
// over. `office` must stay declared before `mask`, whose initializer uses its database. `line` has
// the full kZeilenPuffer bytes because an insertion copies that many.
struct ErhoehungsBlatt {
  TestOffice office{OfficeCurrency("EUR") + kErhoehungsKatalog};
  CKVI_Window mask{office.Db(), nullptr, "Kostenblatt"};
  TListBox liste;
  char line[kZeilenPuffer] = {};
  std::vector<std::string> Zeilen() const { return liste.Items(); }
};

// Clears the position before setting the few fields shared by the tests. Rates, table fee and
// increase are added by the tests that compute with them.
GebuehrPosition ErhoehungsPosition(int auftraggeber, double gebuehr = 0) {
  GebuehrPosition p;
  GebuehrPositionLeeren(&p);
  p.Auftraggeber = auftraggeber;
  p.GebuehrArt = kvi::GebuehrArt::V;
  p.Gebuehr = gebuehr;
  return p;
}

// Takes one list through its life in mode 1: insert, update, then delete. Reads in modes 0 and 2
// between the steps show what was stored.
TEST(RvgKuerzelListe, StoreReadFindAndDelete) {
  ErhoehungsBlatt b;
  // Each code is padded to six characters, the width of a slot, because mode 1 stores the text as
  // it is without splitting it.
  std::string text = "2300  2301  ";
  EXPECT_EQ(0, RvgKuerzelListe(&b.mask, "3100", 1, text, "", '1')) << "created";
  // The "x" shows that mode 0 appends to the text and does not replace it. That is why `gelesen`
  // is cleared before the later read.
  std::string gelesen = "x";
  EXPECT_EQ(2, RvgKuerzelListe(&b.mask, "3100", 0, gelesen, "", '1'));
  EXPECT_EQ("x2300  2301  ", gelesen);
  std::string leer;
  EXPECT_EQ(1, RvgKuerzelListe(&b.mask, "3100", 2, leer, "2301", '1'));
  EXPECT_EQ(0, RvgKuerzelListe(&b.mask, "3100", 2, leer, "3101", '1'));
  EXPECT_EQ(0, RvgKuerzelListe(&b.mask, "3100", 2, leer, "2301", '2')) << "another version";

  // One code replaces two. The count of 1 afterwards proves that the old second slot was blanked.
  text = "3101  ";
  EXPECT_EQ(0, RvgKuerzelListe(&b.mask, "3100", 1, text, "", '1')) << "updated";
  gelesen.clear();
  EXPECT_EQ(1, RvgKuerzelListe(&b.mask, "3100", 0, gelesen, "", '1'));
  EXPECT_EQ("3101  ", gelesen);

  // The empty text is what asks for deletion. The result 0 is the write status here, while the 0
  // of the next read is a count of codes.
  std::string nichts;
  EXPECT_EQ(0, RvgKuerzelListe(&b.mask, "3100", 1, nichts, "", '1')) << "deleted";
  EXPECT_EQ(0, RvgKuerzelListe(&b.mask, "3100", 0, gelesen, "", '1'));
  EXPECT_EQ(0, RvgKuerzelListe(&b.mask, "4100", 1, nichts, "", '1'))
      << "an empty list of a code without record changes nothing";
  EXPECT_EQ(0, RvgKuerzelListe(&b.mask, "4100", 0, gelesen, "", '1'));

  // Version 4 has a table of its own.
  text = "2300  ";
  EXPECT_EQ(0, RvgKuerzelListe(&b.mask, "3100", 1, text, "", '4'));
  EXPECT_EQ(1, RvgKuerzelListe(&b.mask, "3100", 2, leer, "2300", '4'));
}

TEST(RvgCatalogueReads, CreditCodeAndDescription) {
  ErhoehungsBlatt b;
  // The texts start as "x" so that the empty third description can be told from one that was never
  // written.
  std::string code, t1 = "x", t2 = "x", t3 = "x";
  EXPECT_EQ(0, RvgAnrechnungLesen(&b.mask, "3100", code, '1'));
  // The credited code keeps the blanks of its field, unlike the description texts below, which
  // come back trimmed.
  EXPECT_EQ("2300  ", code);
  EXPECT_EQ(ISAM_KEY_NOT_FOUND, RvgAnrechnungLesen(&b.mask, "4711", code, '1'));
  EXPECT_EQ(0, RvgBezeichnungLesen(&b.mask, '1', "2301", t1, t2, t3));
  EXPECT_EQ("Geschäftsgebühr, die sich nach Nr. 2300 VV", t1);
  EXPECT_EQ("bemisst", t2);
  EXPECT_EQ("", t3);
  EXPECT_EQ(ISAM_KEY_NOT_FOUND, RvgBezeichnungLesen(&b.mask, '1', "4711", t1, t2, t3));
}

// The increase is the fee of 100 times 0.3 times the further clients. Eight clients give 210, held
// at 200; two give 30; three after a subtracted row give 60, shown as -60.
TEST(ErhoehungsZeile, PlainIncreaseIsHeldAtTwiceTheFee) {
  struct Case {
    const char* name;
    int auftraggeber;
    std::vector<std::string> vorher;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"eight clients at 0,3: held at twice the fee",
       8,
       {Row("aGEBU", 100, "BETRAG", "EUR")},
       Linie({{0, "Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
              {50, "      200,00 EUR"},
              {75, "aERHO1"},
              {81, "7"},
              {86, "    0,30"},
              {104, "V"}})},
      {"two clients",
       2,
       {Row("aGEBU", 100, "BETRAG", "EUR")},
       Linie({{0, "Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
              {50, "       30,00 EUR"},
              {75, "aERHO1"},
              {81, "1"},
              {86, "    0,30"},
              {104, "V"}})},
      {"after a subtracted row: sERHO, negative",
       3,
       {Row("sGEBU", -100, "BETRAG", "EUR")},
       Linie({{0, "Erhöhung gem. Nr. 1008 VV, § 7 RVG"},
              {50, "      -60,00 EUR"},
              {75, "sERHO1"},
              {81, "2"},
              {86, "    0,30"},
              {104, "V"}})},
  };
  for (const Case& c : cases) {
    // Built anew for each case, since the call inserts at index 1 and the count of 2 is checked
    // afterwards.
    ErhoehungsBlatt b;
    fee_test::Fill(b.liste, c.vorher);
    // A subtracted fee is held negative in the position, so its sign has to match the 's' code of
    // the row above. A positive fee there would be turned negative for the computation.
    double gebuehr = c.vorher.front().substr(75, 1) == "s" ? -100 : 100;
    GebuehrPosition p = ErhoehungsPosition(c.auftraggeber, gebuehr);
    p.ErhoehungFaktor = 0.3;
    // Insertion place 1 puts the row directly below the single fee row, whose code decides the
    // sign. Row number 0 appears as 1 in the code column.
    EXPECT_EQ(
        1, ErhoehungsZeileEinfachBilden(&b.mask, &b.liste, 1, 0, 0, b.line, kvi::GebuehrArt::V, &p))
        << c.name;
    ASSERT_EQ(2, b.liste.GetCount()) << c.name;
    EXPECT_EQ(c.expected, b.liste.Items()[1]) << c.name;
    // The caller's buffer must receive the same row as the list.
    EXPECT_EQ(c.expected, std::string(b.line)) << c.name;
    // The sign is changed during the computation and has to be restored, which the subtracted case
    // would reveal.
    EXPECT_EQ(gebuehr, p.Gebuehr) << c.name << ": the fee keeps its sign";
  }
}

// Covers the ways the amount is settled: the computed increase, the limit, and the highest rate
// applied by code "2". Three clients have an increase of 2 x 0.3 x 301 = 180.60, which a limit of
// 100 cuts and one of 500 leaves. Under code "2" their 0.6 stays within the 0.7 that is free.
TEST(ErhoehungsZeile, RvgIncreaseWithLimitAndHighestRate) {
  struct Case {
    const char* name;
    int auftraggeber;
    double limit;
    const char* code;
    int secondSum;
    std::string text, betrag, faktor, zweite;
  };
  const std::vector<Case> cases = {
      {"no limit", 3, 0, "", 0, "Erhöhung gem. Nr. 1008 VV, § 7 RVG", "      180,60", "    0,30",
       " "},
      {"limit below the increase", 3, 100, "", 1, "Erhöhung gem. Nr. 1008 VV, §§ 7, 15 III RVG",
       "      100,00", "    0,30", "1"},
      {"limit above the increase", 3, 500, "", 0, "Erhöhung gem. Nr. 1008 VV, §§ 7, 15 III RVG",
       "      180,60", "    0,30", " "},
      // 7 × 0,3 = 2,1 exceeds 2,0 - 1,3: the rate is held at 0,7 of the table fee, 0,7 x 301.
      {"highest rate of the cost parameters", 8, 0, "2", 0, "Erhöhung gem. Nr. 1008 VV, § 7 RVG",
       "      210,70", "    0,70", " "},
      {"code 2 within the highest rate", 3, 0, "2", 0, "Erhöhung gem. Nr. 1008 VV, § 7 RVG",
       "      180,60", "    0,30", " "},
  };
  for (const Case& c : cases) {
    ErhoehungsBlatt b;
    // 391.30 is 1.3 times the table fee of 301. The row is not a subtracted one, so the increase
    // stays positive.
    fee_test::Fill(b.liste, {Row("aGEBU", 391.3, "BETRAG", "EUR")});
    GebuehrPosition p = ErhoehungsPosition(c.auftraggeber, 391.3);
    p.Satz = 1.3;
    p.ErhoehungSatz = 0.3;
    p.ErhoehungFaktor = 0.3;
    p.TabellenGebuehr = kVoll5000;
    // This function expects the increase ready in the position, so the test computes it. For eight
    // clients it is 632.10, which the highest rate then replaces.
    p.Erhoehung = DezimalRunden((c.auftraggeber - 1) * 0.3 * kVoll5000, 2);
    // Row number 2 yields the 3 in "aERHO3".
    EXPECT_EQ(1, ErhoehungsZeileRVGBilden(&b.mask, &b.liste, 1, 2, 0, b.line, kvi::GebuehrArt::V,
                                          &p, c.limit, c.code, c.secondSum))
        << c.name;
    // Column 99 holds the mark of the RVG form in every case, and column 100 the second fee sum
    // only where the case asks for it. The factor column shows the rate after any reduction.
    std::string expected = Linie({{0, c.text},
                                  {50, c.betrag + " EUR"},
                                  {75, "aERHO3"},
                                  {81, std::to_string(c.auftraggeber - 1)},
                                  {86, c.faktor},
                                  {99, std::string("1") + c.zweite},
                                  {104, "V"}});
    EXPECT_EQ(expected, b.liste.Items().at(1)) << c.name;
  }
}

// The catalogue names 2300 as the credit of 3100. With one client there is no increase row, which
// leaves the description and the amount.
TEST(RvgAbzugZeilenEinfuegen, CreditedFeeFromTheCatalogue) {
  ErhoehungsBlatt b;
  // The '0' set at column 80 is the row number of the fee above, so the inserted rows are numbered
  // 1 and 2.
  fee_test::Fill(b.liste, {Row("_INST", 0, "LEER"), fee_test::Value(5000, 'V', "EUR"),
                           fee_test::RvgFee(391.3, "3100", 1.3, '1').At(80, '0')});
  GebuehrPosition p = ErhoehungsPosition(1, 391.3);
  char version = '1';
  Journal::Instance().Clear();
  EXPECT_EQ(2, RvgAbzugZeilenEinfuegen(&b.mask, &b.liste, 3, "3100", 0, b.line, &p, 1, version,
                                       5000, "3100"));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  ASSERT_EQ(5, b.liste.GetCount());
  // The description row has the upper-case code and no amount; the subtraction itself stands in
  // the lower-case row below it.
  EXPECT_EQ(Linie({{0, "Geschäftsgebühr Nr. 2300 VV"}, {75, "SGEBU1"}}), b.liste.Items()[3]);
  // 1,3 x 301 = 391,30 EUR, credited.
  EXPECT_EQ(Linie({{0, "(Wert: 5.000,00 EUR)"},
                   {50, "     -391,30 EUR"},
                   {75, "sGEBU2"},
                   {81, "2300  "},
                   {87, "   1,300"},
                   {95, "1"},
                   {100, "1"},
                   {104, "V"},
                   {105, "        5.000,00"},
                   {133, "1"}}),
            b.liste.Items()[4]);
}

// Record 2300 has an increase rate but a blank increase code, which is then treated as "2". The
// rate of 0.3 is not halved, and 2 x 0.3 stays within 2.0 - 1.3, so the full 180.60 is credited.
TEST(RvgAbzugZeilenEinfuegen, CreditedFeeOfSeveralClientsGetsItsIncreaseRow) {
  ErhoehungsBlatt b;
  fee_test::Fill(b.liste, {Row("_INST", 0, "LEER"), fee_test::Value(5000, 'V', "EUR"),
                           fee_test::RvgFee(391.3, "3100", 1.3, '1')});
  GebuehrPosition p = ErhoehungsPosition(3, 391.3);
  char version = '1';
  EXPECT_EQ(3, RvgAbzugZeilenEinfuegen(&b.mask, &b.liste, 3, "3100", 0, b.line, &p, 1, version,
                                       5000, "3100"));
  ASSERT_EQ(6, b.liste.GetCount());
  const std::string& erhoehung = b.liste.Items()[5];
  // The number follows description row 1 and amount row 2. The 's' comes from the amount row
  // directly above.
  EXPECT_EQ("sERHO3", erhoehung.substr(75, 6));
  EXPECT_EQ("     -180,60 EUR", erhoehung.substr(50, 16));  // 2 x 0,3 x 301
  EXPECT_EQ("11", erhoehung.substr(99, 2)) << "RVG form and second fee sum";
  EXPECT_EQ("Erhöhung gem. Nr. 1008 VV, § 7 RVG", erhoehung.substr(0, 34));
}

// Here the credit is found in the sheet, not the catalogue. Four rows result: two descriptions,
// the amount and the increase for the second client.
TEST(RvgAbzugZeilenEinfuegen, CreditedCodeFromTheBaseRowAboveTheInstance) {
  ErhoehungsBlatt b;
  std::string liste = "2301  ";
  // The search accepts a marked row only if the code list of the new fee holds its code, so the
  // list has to be stored before the call.
  RvgKuerzelListe(&b.mask, "3100", 1, liste, "", '1');
  // The first instance holds the base row: code 2301 with '1' at 98, crediting 2301, under a
  // value of 4000; the new fee stands in the second instance under 5000.
  fee_test::Fill(
      b.liste,
      {Row("_INST", 0, "LEER"), fee_test::Value(4000, 'V', "EUR"),
       fee_test::RvgFee(150.5, "2301", 0.5, '1').At(98, '1').Set(kSpalteAnrechnungCode, "2301"),
       Row("eNDSU", 0), Row("ENDSU", 0, "LINE2", "EUR"), Row("_INST", 0, "LEER"),
       fee_test::Value(5000, 'V', "EUR"), fee_test::RvgFee(391.3, "3100", 1.3, '1')});
  GebuehrPosition p = ErhoehungsPosition(2, 391.3);
  // Starts with a version other than that of the base row, so the check for '1' below proves that
  // it was taken over.
  char version = '0';
  // The last argument may be empty because the catalogue code is used only when the credit comes
  // from the catalogue.
  EXPECT_EQ(4, RvgAbzugZeilenEinfuegen(&b.mask, &b.liste, 8, "3100", 0, b.line, &p, 0, version,
                                       5000, ""));
  EXPECT_EQ('1', version);
  // The eight rows of the sheet plus the four inserted ones, which stand at indexes 8 to 11.
  ASSERT_EQ(12, b.liste.GetCount());
  EXPECT_EQ("SGEBU1", b.liste.Items()[8].substr(75, 6));
  EXPECT_EQ("SGEBU2", b.liste.Items()[9].substr(75, 6));
  EXPECT_EQ("bemisst", b.liste.Items()[9].substr(0, 7));
  const std::string& betrag = b.liste.Items()[10];
  EXPECT_EQ("(Wert: 4.000,00 EUR)", betrag.substr(0, 20)) << "the smaller value of the base row";
  // The table fee is taken at 4000, not at the 5000 passed in; at 5000 the row would show -150.50.
  EXPECT_EQ("     -122,50", betrag.substr(50, 12));  // 0,5 x 245
  EXPECT_EQ("sGEBU3", betrag.substr(75, 6));
  // Increase code "4" of the catalogue: the increase is not held at the highest rate.
  const std::string& erhoehung = b.liste.Items()[11];
  EXPECT_EQ("sERHO4", erhoehung.substr(75, 6));
  EXPECT_EQ("      -73,50", erhoehung.substr(50, 12));  // 0,3 x 245
}

// The first block credits a flat fee. The second covers two ways of having nothing to credit, then
// a credited code without a record.
TEST(RvgAbzugZeilenEinfuegen, FlatFeeNothingToCreditAndMissingRecord) {
  {
    ErhoehungsBlatt b;
    std::string liste = "7002  ";
    RvgKuerzelListe(&b.mask, "3100", 1, liste, "", '1');
    // The search begins two rows above the instance header. With the header at index 3 that is
    // index 1, from where it reaches the marked row at index 0.
    fee_test::Fill(
        b.liste,
        {fee_test::RvgFee(20, "7002", 0, '1').At(98, '1').Set(kSpalteAnrechnungCode, "7002"),
         Row("_TEXT", 0, "LEER"), Row("_TEXT", 0, "LEER"), Row("_INST", 0, "LEER"),
         fee_test::Value(5000, 'V', "EUR")});
    GebuehrPosition p = ErhoehungsPosition(1);
    char version = '1';
    // Only two rows come back, since a flat fee puts its amount beside the last description text
    // and has no "(Wert: ...)" row.
    EXPECT_EQ(2, RvgAbzugZeilenEinfuegen(&b.mask, &b.liste, 5, "3100", 0, b.line, &p, 0, version,
                                         5000, ""));
    ASSERT_EQ(7, b.liste.GetCount());
    EXPECT_EQ(Linie({{0, "Pauschale für Post- und"}, {75, "SPAUS1"}}), b.liste.Items()[5]);
    EXPECT_EQ(Linie({{0, "Telekommunikationsdienstleistungen"},
                     {50, "      -20,00 EUR"},
                     {75, "sPAUS2"},
                     {81, "7002  "},
                     {95, "1"},
                     {100, "1"},
                     {133, "1"}}),
              b.liste.Items()[6]);
  }
  {
    ErhoehungsBlatt b;
    fee_test::Fill(b.liste, {Row("_INST", 0, "LEER"), fee_test::Value(5000, 'V', "EUR")});
    GebuehrPosition p = ErhoehungsPosition(1);
    char version = '1';
    // Emptied here so that the later checks count only the messages of this block.
    Journal::Instance().Clear();
    // Record 2300 exists but names no credited code. That is a normal result of 0 rows, without a
    // message.
    EXPECT_EQ(0, RvgAbzugZeilenEinfuegen(&b.mask, &b.liste, 2, "2300", 0, b.line, &p, 1, version,
                                         5000, "2300"))
        << "2300 credits nothing";
    // The sheet holds a single instance with no marked row before it, so the search finds nothing.
    EXPECT_EQ(0, RvgAbzugZeilenEinfuegen(&b.mask, &b.liste, 2, "3100", 0, b.line, &p, 0, version,
                                         5000, ""))
        << "no base row above the instance";
    // Neither call may have changed the list or reported anything. The failing call below relies
    // on this when it expects exactly one message.
    EXPECT_EQ(2, b.liste.GetCount());
    EXPECT_TRUE(Journal::Instance().Entries().empty());
    // 9999 credits 1234, which the catalogue does not hold.
    EXPECT_EQ(-1000, RvgAbzugZeilenEinfuegen(&b.mask, &b.liste, 2, "9999", 0, b.line, &p, 1,
                                             version, 5000, "9999"));
    ASSERT_EQ(1u, Journal::Instance().Entries().size());
    EXPECT_EQ(14237, Journal::Instance().Entries()[0].number);
    EXPECT_EQ("Datensatz nicht gefunden: Datensatz GEBRVGSA",
              Journal::Instance().Entries()[0].text);
    // The missing record is noticed before the first insertion, so a failed credit leaves no
    // description rows behind.
    EXPECT_EQ(2, b.liste.GetCount());
  }
}

}  // namespace
