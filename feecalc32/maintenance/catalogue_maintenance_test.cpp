/*
 * Checks catalogue and table maintenance from the outside: masks are filled, the exported
 * functions are called with their item text, and the results are read back through mask fields,
 * records, table dumps and the journal of messages. A return of 0 means done and 1000 means
 * refused. The database tests work on an office of their own, so no records pass from one to the
 * next. The journal and the session root are shared by the whole process. That is why a test
 * clears the journal before the call whose messages it counts, and needs its office or root in
 * place before it writes the workstation profile or calls a function that reads it.
 */
#include "feecalc32/maintenance/catalogue_maintenance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/testing/office_testing.h"
#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;
using kvi::testing::TestOffice;

namespace {

// The record of `key` of a table, read through a record object; empty when it is missing.
struct Gelesen {
  // True only when the read answered ISAM_OK. The record object exists either way, so a caller
  // checks this before it trusts the field values.
  bool gefunden = false;
  // Owns the record buffer the field values are read from; it was built on the caller's database,
  // which therefore has to outlive it.
  std::unique_ptr<CKVI_ClassBase> satz;
};
Gelesen KatalogSatzLesen(CKVI_IsamKavi* db, const char* table, const char* satzart,
                         const char* index, std::string key) {
  Gelesen g;
  g.satz = std::make_unique<CKVI_ClassBase>(db, table, satzart);
  // The code keys are six characters, blank-filled, so "N17A" is looked up as "N17A" and two
  // blanks. The string is a copy taken by value, which lets it be padded here and handed over as a
  // writable key buffer.
  key.resize(6, ' ');
  g.gefunden = g.satz->DoRecord(key.data(), index, ISAM_GET_EQUAL) == ISAM_OK;
  return g;
}
double Zahl(CKVI_ClassBase& satz, const char* feld) {
  // Starting at -1 keeps a field that was not read apart from one that holds 0, which many of the
  // expectations ask for.
  double wert = -1;
  satz.GetDoubleField(&wert, feld);
  return wert;
}
std::string Text(CKVI_ClassBase& satz, const char* feld) {
  // Blank filling is kept in the answer, so callers cut trailing blanks before comparing, or use
  // the length to check the filling itself.
  char text[256] = {};
  satz.GetStrField(text, feld, sizeof text);
  return text;
}

// Traces the rate through the function: "17A" gives the leading "17", which counts as a half rate,
// so the comment begins "17,5/10" and the quote is 17 + 0.5 = 17.5. "20X" gives "20" without the
// half, so 20. The record is stored under "N" plus the code.
TEST(KaViKorDAV_Gebuehr, WritesTheAgreedFeeOnce) {
  struct Case {
    const char* name;
    const char* code;
    const char* waehrung;
    const char* kommentar;
    double quote;
    // Expected limits, in the order D_MINGEB_A, D_MINGEB_NP, D_MINGEB_JQ, D_MINEUR, D_AUSLA,
    // D_HOBETR and D_HOBETR_EUR. The two EUR columns are 0 in the DM case because the function
    // skips the limits marked as EUR only.
    double minA, minN, minJ, minEur, ausla, hobetr, hobetrEur;
  };
  // DM writes no EUR limits: they hold 0.0 like every other double the record does not fill.
  const std::vector<Case> cases = {
      {"17A in DM: half rate", "17A", "DM", "17,5/10 Gebühr gem. DAV-Abkommen", 17.5, 12, 15, 20, 0,
       15, 40, 0},
      {"22 in EUR: half rate", "22", "EUR", "22,5/10 Gebühr gem. DAV-Abkommen", 22.5, 6.14, 7.67,
       10.23, 10, 15, 20.45, 20},
      {"20 in an unnamed currency takes EUR", "20X", "", "20/10 Gebühr gem. DAV-Abkommen", 20, 6.14,
       7.67, 10.23, 10, 15, 20.45, 20},
  };
  for (const Case& c : cases) {
    // A new office for each case, since a record left by the case before could end the call early
    // as already agreed.
    TestOffice office;
    CKVI_Window mask(office.Db(), nullptr, "Gebühren");
    mask.AddField(3, FieldKind::Text, 5);
    mask.AddField(4, FieldKind::Text, 3);
    WriteText(&mask, 0, 3, c.code);
    WriteText(&mask, 0, 4, c.waehrung);
    Journal::Instance().Clear();
    // The items are table, record definition and key number 1, then the mask fields 3 and 4 that
    // hold the code and the currency.
    EXPECT_EQ(0, KaViKorDAV_Gebuehr(&mask, 0, "GEBUE,GEBUE_N,1,3,4")) << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    Gelesen g =
        KatalogSatzLesen(office.Db(), "GEBUE", "GEBUE_N", "I_KUERZ", std::string("N") + c.code);
    ASSERT_TRUE(g.gefunden) << c.name;
    CKVI_ClassBase& s = *g.satz;
    std::string komm = Text(s, "D_KOMM1");
    EXPECT_EQ(c.kommentar, komm.substr(0, komm.find_last_not_of(' ') + 1)) << c.name;
    // The length is taken before trimming: the comment must fill its whole field of 150 characters
    // with blanks.
    EXPECT_EQ(150u, komm.size()) << c.name << ": blank-filled";
    EXPECT_DOUBLE_EQ(c.quote, Zahl(s, "D_QUOTE1")) << c.name;
    long q2 = 0, e2 = 0;
    s.GetLongField(&q2, "D_QUOTE2");
    s.GetLongField(&e2, "D_EQUOT2");
    EXPECT_EQ(10, q2) << c.name;
    EXPECT_EQ(10, e2) << c.name;
    // The function fills D_GEBU with the byte value 1, not with the digit "1".
    EXPECT_EQ(std::string(1, '\x01'), Text(s, "D_GEBU")) << c.name;
    EXPECT_DOUBLE_EQ(c.minA, Zahl(s, "D_MINGEB_A")) << c.name;
    EXPECT_DOUBLE_EQ(c.minN, Zahl(s, "D_MINGEB_NP")) << c.name;
    EXPECT_DOUBLE_EQ(c.minJ, Zahl(s, "D_MINGEB_JQ")) << c.name;
    EXPECT_DOUBLE_EQ(c.ausla, Zahl(s, "D_AUSLA")) << c.name;
    EXPECT_DOUBLE_EQ(c.hobetr, Zahl(s, "D_HOBETR")) << c.name;
    EXPECT_DOUBLE_EQ(0, Zahl(s, "D_MIWERT")) << c.name;
    EXPECT_DOUBLE_EQ(0, Zahl(s, "D_HOEGEB_JQ")) << c.name;
    EXPECT_EQ(c.minEur, Zahl(s, "D_MINEUR")) << c.name;
    EXPECT_EQ(c.hobetrEur, Zahl(s, "D_HOBETR_EUR")) << c.name;
    EXPECT_EQ(0, Zahl(s, "D_HOEEUR")) << c.name;

    // A second call with the same code changes nothing, whatever the currency now says.
    WriteText(&mask, 0, 4, std::string(c.waehrung) == "DM" ? "EUR" : "DM");
    // The lookup of the "N" code now succeeds and the function returns before it clears or inserts
    // anything. The currency was switched first, so an overwritten record would show in
    // D_MINGEB_A, for example 6.14 in place of 12.
    EXPECT_EQ(0, KaViKorDAV_Gebuehr(&mask, 0, "GEBUE,GEBUE_N,1,3,4")) << c.name;
    Gelesen wieder =
        KatalogSatzLesen(office.Db(), "GEBUE", "GEBUE_N", "I_KUERZ", std::string("N") + c.code);
    EXPECT_DOUBLE_EQ(c.minA, Zahl(*wieder.satz, "D_MINGEB_A")) << c.name;
  }
}

// An agreed fee written in a DM office, priced for the EUR kinds E and R after the changeover:
// the catalogue gives them no fee limits, so the fee is the table's. 17,5/10 of the BRAGO EUR
// fee of 5.000 EUR: 25 EUR up to 300, +20 per 300 up to 1.500 (105), +28 per 500 up to 5.000
// (105 + 7 x 28 = 301); 301 x 1,75 = 526,75 EUR.
TEST(KaViKorDAV_Gebuehr, AFeeWrittenInDMHasNoLimitsForTheEuroKinds) {
  TestOffice office;
  CKVI_Window mask(office.Db(), nullptr, "Gebühren");
  mask.AddField(3, FieldKind::Text, 5);
  mask.AddField(4, FieldKind::Text, 3);
  WriteText(&mask, 0, 3, "17A");
  WriteText(&mask, 0, 4, "DM");
  ASSERT_EQ(0, KaViKorDAV_Gebuehr(&mask, 0, "GEBUE,GEBUE_N,1,3,4"));
  for (char art : {'E', 'R'}) {
    // The limits start at -1, so the zeros expected below can only come from the call.
    double minGebuehr = -1, maxGebuehr = -1, minWert = -1, maxWert = -1;
    // The code is passed as the mask knows it, "17A", although the catalogue record written above
    // carries the key "N17A".
    ASSERT_EQ(0, GebuehrGrenzenLesen(&mask, "GEBUE", "GEBUE_N", "17A", kvi::ArtAusZeichen(art),
                                     &minGebuehr, &maxGebuehr, &minWert, &maxWert));
    EXPECT_EQ(0, minGebuehr) << art;
    EXPECT_EQ(0, maxGebuehr) << art;
  }
  GebuehrPosition p;
  GebuehrPositionLeeren(&p);
  p.GebuehrArt = kvi::GebuehrArt::E;
  p.Wert[0] = 5000;
  // Rate and denominator together give the factor 17.5 / 10 = 1.75 that is applied to the table
  // fee of 301.
  p.Satz = 17.5;
  p.Nenner = 10;
  p.Auftraggeber = 1;
  // Minimum and maximum fee are both 0 for this kind, and the expected 526.75 shows that a maximum
  // of 0 does not cap the fee.
  GebuehrGrenzenLesen(&mask, "GEBUE", "GEBUE_N", "17A", kvi::GebuehrArt::E, &p.MinGebuehr,
                      &p.MaxGebuehr, &p.MinWert, &p.MaxWert);
  // The tolerance only absorbs floating-point rounding; a difference of one cent would fail.
  EXPECT_NEAR(526.75, GebuehrPositionBerechnen(&mask, &p, 1.0, 0, 0, "EUR"), 1e-9);
}

// A name or key number the database does not know is reported with its status, not as a lack
// of memory.
TEST(KaViKorDAV_Gebuehr, UnknownNamesAreReportedWithTheirStatus) {
  struct Case {
    const char* args;
    const char* text;
  };
  // Each case spoils one name or number and leaves the others valid: first the table, then the
  // record definition, then the key number. The key number has a status of its own, 6 instead of
  // 90.
  const Case cases[] = {
      {"GEBUEX,GEBUE_N,1,3,4",
       "Die Tabelle GEBUEX ist in der Datenbank nicht vorhanden. "
       "Fehlerstatus: 90"},
      {"GEBUE,GEBUE_Z,1,3,4", "Die Tabelle GEBUE hat keine Satzart GEBUE_Z. Fehlerstatus: 90"},
      {"GEBUE,GEBUE_N,7,3,4", "Die Tabelle GEBUE hat keinen Schlüssel 7. Fehlerstatus: 6"},
  };
  for (const Case& c : cases) {
    TestOffice office;
    CKVI_Window mask(office.Db(), nullptr, "Gebühren");
    mask.AddField(3, FieldKind::Text, 5);
    mask.AddField(4, FieldKind::Text, 3);
    // Only the code is filled in. The status check returns before the code or the currency is
    // read, so the empty currency field plays no part.
    WriteText(&mask, 0, 3, "17A");
    Journal::Instance().Clear();
    EXPECT_EQ(1000, KaViKorDAV_Gebuehr(&mask, 0, c.args)) << c.args;
    // The text goes out as a box without a message number: the list of numbers stays empty while
    // the journal holds exactly one entry.
    EXPECT_TRUE(Journal::Instance().MessageNumbers().empty()) << c.args;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << c.args;
    EXPECT_EQ(Journal::Instance().Entries()[0].text, c.text) << c.args;
  }
}

// The "N" codes are collected on a walk over the whole catalogue and inserted afterwards without
// the "N". For "NNX" the five bytes behind the first move one place forward and a blank fills the
// sixth, which gives "NX". For "N1234" the result "1234" is taken already, so that insert must
// leave the older record alone.
TEST(KaViKorKonv1, CopiesNCodesOnceAndKeepsExistingCodes) {
  TestOffice office(
      "table GEBRVG\n"
      "D_KUERZ_RVG=N1234 D_BEZEI1_RVG=\"neu 1234\" D_QUOTE1_RVG=1.3\n"
      "D_KUERZ_RVG=1234 D_BEZEI1_RVG=\"alt 1234\" D_QUOTE1_RVG=0.5\n"
      "D_KUERZ_RVG=N3100 D_BEZEI1_RVG=Verfahrensgebühr D_QUOTE1_RVG=1.3\n"
      // Converted, "NX" sorts behind "NNX" and begins with "N" again: it must not be
      // converted a second time in the same run.
      "D_KUERZ_RVG=NNX D_BEZEI1_RVG=doppelt\n"
      "D_KUERZ_RVG=7000 D_BEZEI1_RVG=ohne\n");
  CKVI_Window mask(office.Db(), nullptr, "Umstellung");
  mask.AddField(1, FieldKind::Text, 10);
  Journal::Instance().Clear();
  EXPECT_EQ(0, KaViKorKonv1(&mask, 0, "1"));
  // The insert of "1234" does not succeed, yet it is no error of the run: the function ignores the
  // result and shows no message.
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  struct Case {
    const char* code;
    bool gefunden;
    const char* bezeichnung;
    double quote;
  };
  // "X" would exist only if the new "NX" had been converted again, so its absence proves that the
  // walk ended before the inserts began.
  const std::vector<Case> cases = {
      {"1234", true, "alt 1234", 0.5},   // the existing code keeps its record
      {"N1234", true, "neu 1234", 1.3},  // the "N" records stay
      {"3100", true, "Verfahrensgebühr", 1.3},
      {"NX", true, "doppelt", 0},
      {"X", false, "", 0},
      {"7000", true, "ohne", 0},
  };
  for (const Case& c : cases) {
    Gelesen g = KatalogSatzLesen(office.Db(), "GEBRVG", "GEBRVGSA", "I_KUERZ_RVG", c.code);
    // Stops the test on a mismatch, because the values of a record that was not found would say
    // nothing.
    ASSERT_EQ(c.gefunden, g.gefunden) << c.code;
    if (!c.gefunden) continue;
    std::string b = Text(*g.satz, "D_BEZEI1_RVG");
    EXPECT_EQ(c.bezeichnung, b.substr(0, b.find_last_not_of(' ') + 1)) << c.code;
    // The fixture gives "NNX" and "7000" no quote, so 0 is expected for them, and "NX" takes its 0
    // over with the copied bytes.
    EXPECT_DOUBLE_EQ(c.quote, Zahl(*g.satz, "D_QUOTE1_RVG")) << c.code;
  }
}

// An office database over the revenue and taxable-disbursement tables of the data dictionary and
// the test stand-ins of the time-sheet tables and of the notary's revenue table.
struct StandInOffice {
  // Declared before the database so that it is destroyed after it: the folder must still be there
  // while the database object goes.
  isam::testing::TempRoot root;
  std::unique_ptr<CKVI_IsamKavi> db;
  StandInOffice() {
    namespace fs = std::filesystem;
    // The dictionary is put together in the temporary root, beside the office folder, so the tests
    // can combine table definitions without touching the real dictionary.
    const fs::path dictionary = root.Path() / "dictionary";
    fs::create_directories(dictionary);
    for (const char* table : {"HONO", "STPFL", "RENO"})
      fs::copy_file(fs::path(KVI_DICTIONARY_DIR) / (std::string(table) + ".table"),
                    dictionary / (std::string(table) + ".table"));
    // Copies every file of the maintenance test folder. copy_file does not overwrite and throws
    // when the target exists, so a definition there must not bear the name of one of the three
    // tables copied above.
    for (const auto& entry :
         fs::directory_iterator(fs::path(KVI_SOURCE_DIR) / "feecalc32/testing/maintenance"))
      fs::copy_file(entry.path(), dictionary / entry.path().filename());
    db = std::make_unique<CKVI_IsamKavi>(root.Path() / "office", dictionary);
    // The session root has to point at the same office as the database, because functions such as
    // the profile reader find their files through the session.
    CurrentSession().root = root.Path() / "office";
  }
  bool Fixture(const std::string& text) {
    // A fixture that does not load is recorded as a failure with its reason, but the test runs on
    // unless the caller looks at the answer.
    std::string error;
    bool ok = isam::LoadFixture(*db, text, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
};

// The first entry fills all seven fields that are reset, the second only some of them. Both must
// end at 0, and the text, which the function does not touch, must stay.
TEST(KaViKorKonv, ResetsTheCostsOfEveryTimeSheetEntry) {
  StandInOffice office;
  office.Fixture(
      "table TBSHEET\n"
      "D_TBSH_AUTO=1 D_TBSH_COST_RATE=150 D_TBSH_COST_AMOUNT=300 D_TBSH_BWORK=900 "
      "D_TBSH_EWORK=1100 D_TBSH_BREAK=0.5 D_TBSH_WORK_MAIN=7 D_TBSH_TEXT=Beratung\n"
      "D_TBSH_AUTO=2 D_TBSH_COST_RATE=90 D_TBSH_COST_AMOUNT=45 D_TBSH_WORK_MAIN=3\n");
  CKVI_Window mask(office.db.get(), nullptr, "Umstellung");
  mask.AddField(1, FieldKind::Text, 10);
  EXPECT_EQ(0, KaViKorKonv(&mask, 0, "1"));
  // The function writes the number of each entry into the progress field before updating it, so
  // the last one, 2, is left standing.
  EXPECT_EQ("2", mask.Field(1)->Text());
  std::string dump, error;
  ASSERT_TRUE(isam::DumpTable(*office.db, "TBSHEET", "", &dump, &error)) << error;
  // Comparing the whole dump also catches a change to a field outside the reset list, and an entry
  // lost or added.
  EXPECT_EQ(
      "D_TBSH_AUTO=1 D_TBSH_COST_RATE=0 D_TBSH_COST_AMOUNT=0 D_TBSH_BWORK=0 D_TBSH_EWORK=0 "
      "D_TBSH_BREAK=0 D_TBSH_WORK_MAIN=0 D_TBSH_TEXT=Beratung\n"
      "D_TBSH_AUTO=2 D_TBSH_COST_RATE=0 D_TBSH_COST_AMOUNT=0 D_TBSH_BWORK=0 D_TBSH_EWORK=0 "
      "D_TBSH_BREAK=0 D_TBSH_WORK_MAIN=0 D_TBSH_TEXT=\"\"\n",
      dump);
}

// A time sheet that can not be reset is reported, and the walk resets none: the entries reset
// before it keep their costs, so that the conversion can run again.
TEST(KaViKorKonv, FailedUpdateIsReportedAndResetsNothing) {
  StandInOffice office;
  office.Fixture(
      "table TBSHEET\n"
      "D_TBSH_AUTO=21 D_TBSH_COST_RATE=150 D_TBSH_COST_AMOUNT=300 D_TBSH_WORK_MAIN=7\n"
      "D_TBSH_AUTO=22 D_TBSH_COST_RATE=90 D_TBSH_COST_AMOUNT=45 D_TBSH_WORK_MAIN=3\n"
      "D_TBSH_AUTO=23 D_TBSH_COST_RATE=80 D_TBSH_COST_AMOUNT=40 D_TBSH_WORK_MAIN=2\n");
  std::string vorher, nachher, error;
  // The state before the call is kept as a dump, so that the rollback can be checked over all
  // fields at once.
  ASSERT_TRUE(isam::DumpTable(*office.db, "TBSHEET", "", &vorher, &error)) << error;
  CKVI_Window mask(office.db.get(), nullptr, "Umstellung");
  mask.AddField(1, FieldKind::Text, 10);
  // Makes the second update fail: entry 21 has been reset by then, 22 fails and 23 is not reached.
  // Without the transaction, entry 21 would stay at 0.
  office.db->Engine().TestFaults().FailRecord(ISAM_UPDATE, "TBSHEET", ISAM_IO_ERROR, 2);
  Journal::Instance().Clear();
  EXPECT_EQ(1000, KaViKorKonv(&mask, 0, "1"));
  ASSERT_EQ(Journal::Instance().Lines().size(), 1u);
  EXPECT_TRUE(Journal::Instance().Lines()[0].starts_with("Meldung 14230: "))
      << Journal::Instance().Lines()[0];
  EXPECT_NE(Journal::Instance().Lines()[0].find("TBSHEET"), std::string::npos);
  ASSERT_TRUE(isam::DumpTable(*office.db, "TBSHEET", "", &nachher, &error)) << error;
  EXPECT_EQ(vorher, nachher);
  // The journal outlives this test, so the expected message is removed for whichever test comes
  // next.
  Journal::Instance().Clear();
}

TEST(KaViKorKonv, WithoutTheTableNothingHappens) {
  TestOffice office;
  CKVI_Window mask(office.Db(), nullptr, "Umstellung");
  mask.AddField(1, FieldKind::Text, 10);
  // No entry can be read, and the function counts a missing table as nothing to do: it returns 0,
  // and no number reaches the progress field.
  EXPECT_EQ(0, KaViKorKonv(&mask, 0, "1"));
  EXPECT_EQ("", mask.Field(1)->Text());
}

// A report-list line: invoice number at 1, digit at 12, numbers at 13 and 25, amount at 37,
// date at 52, long invoice number at 62, texts at 75 and 85.
std::string Berichtszeile(const char* nummer, const char* ziffer, const char* betei,
                          const char* datum, const char* betrag = "", const char* grund = "") {
  // Numbers are given right-aligned in their 12 columns. The second number is fixed at 42, and the
  // long invoice number is the short one behind "2026-", so "R-1" becomes "2026-R-1" and the two
  // columns can be told apart in a dump.
  return Linie({{1, nummer},
                {12, ziffer},
                {13, betei},
                {25, "          42"},
                {37, betrag},
                {52, datum},
                {62, std::string("2026-") + nummer},
                {75, "Gutschrift"},
                {85, grund}},
               120);
}

// One mask for both report functions. Field 10 is the list of either, fields 2 to 9 take what the
// line-by-line function hands out, and field 1 is the folder of the report file. No database is
// needed for handing out lines, hence the null default.
struct ReportMask {
  CKVI_Window mask;
  explicit ReportMask(CKVI_IsamKavi* db = nullptr) : mask(db, nullptr, "Bericht") {
    mask.AddField(10, FieldKind::List);
    mask.AddField(2, FieldKind::Text, 11);
    mask.AddField(3, FieldKind::Long);
    mask.AddField(4, FieldKind::Long);
    mask.AddField(5, FieldKind::Date);
    mask.AddField(6, FieldKind::Byte);
    mask.AddField(7, FieldKind::Long);
    mask.AddField(8, FieldKind::Long);
    mask.AddField(9, FieldKind::Byte);
    mask.AddField(1, FieldKind::Text, 128);
  }
  // The list belongs to the mask field, so the pointer stays usable after the temporary FieldInfo
  // is gone.
  TListBox* Liste() { return FieldInfo(&mask, 0, 10).List(); }
};

// The calls are linked by two mask fields. Field 7 remembers that a line was handed out, and the
// next call deletes that line first; field 8 remembers that the end was signalled. Clearing or
// reusing either between calls would repeat or lose a line, or signal the end twice.
TEST(KaViKorMultiLi, DeliversEveryLineOnceInOrderThenSignalsTheEnd) {
  ReportMask m;
  m.Liste()->AddString(Berichtszeile("R-1", "1", "           7", "01.02.2026").c_str());
  m.Liste()->AddString(Berichtszeile("R-2", "0", "          17", "02.02.2026").c_str());
  m.Liste()->AddString(Berichtszeile("R-3", "2", "         117", "03.02.2026").c_str());
  // The second item is a plain number, the least count of lines, and not field 1 of the mask. The
  // other items are field numbers.
  const char* args = "10,1,2,3,4,5,6,7,8,9";
  struct Schritt {
    const char* nummer;  // "" at the end
    long betei, ziffer;
    const char* datum;
    // "lines" is the count after the call. A line stays in the list until the call after the one
    // that took it, so the count is still 3 after R-1 was handed out and reaches 0 only when the
    // end is found.
    int genommen, ende, lines;
  };
  const std::vector<Schritt> schritte = {
      {"R-1", 7, 1, "01.02.2026", 1, 0, 3},
      {"R-2", 17, 0, "02.02.2026", 1, 0, 2},
      {"R-3", 117, 2, "03.02.2026", 1, 0, 1},
      // The end hands over no line: the fields of the line are empty, "taken" is 0 (R-3 and its
      // 1 stood beside the end); the end is signalled once.
      {"", 0, 0, "", 0, 1, 0},
      {"", 0, 0, "", 0, 0, 0},  // signalled before
  };
  int n = 0;
  for (const Schritt& s : schritte) {
    ++n;
    EXPECT_EQ(0, KaViKorMultiLi(&m.mask, 0, args)) << "call " << n;
    EXPECT_EQ(s.lines, m.Liste()->GetCount()) << "call " << n;
    EXPECT_EQ(s.genommen, ReadByte(&m.mask, 0, 6)) << "call " << n;
    EXPECT_EQ(s.ende, ReadByte(&m.mask, 0, 9)) << "call " << n;
    EXPECT_EQ(s.nummer, m.mask.Field(2)->Text()) << "call " << n;
    EXPECT_EQ(s.betei, ReadLong(&m.mask, 0, 3)) << "call " << n;
    EXPECT_EQ(s.ziffer, ReadLong(&m.mask, 0, 4)) << "call " << n;
    EXPECT_EQ(s.datum, m.mask.Field(5)->Text()) << "call " << n;
  }
}

TEST(KaViKorMultiLi, Failures) {
  ReportMask m;
  Journal::Instance().Clear();
  // The mask has no field 11, so there is no list to read and the call is refused with message
  // 14228 before any field is written.
  EXPECT_EQ(1000, KaViKorMultiLi(&m.mask, 0, "11,1,2,3,4,5,6,7,8,9"));
  EXPECT_EQ((std::vector<int>{14228}), Journal::Instance().MessageNumbers());
}

// A line that can not be handed over (no invoice number, a number or a date that does not read)
// is named and passed over: the run goes on with the next line and ends, where it stopped at such
// a line on every call.
TEST(KaViKorMultiLi, ALineThatCanNotBeHandedOverIsPassedOver) {
  // Three lines fail in a row, each for another reason: no invoice number, a day that does not
  // exist, and a number with a letter behind it. One call must pass over all three, since the
  // function loops until a line reads or the list runs out.
  ReportMask m;
  m.Liste()->AddString(Berichtszeile("R-1", "1", "           7", "01.02.2026").c_str());
  m.Liste()->AddString(Berichtszeile("", "1", "           8", "01.02.2026").c_str());
  m.Liste()->AddString(Berichtszeile("R-3", "1", "           9", "31.02.2026").c_str());
  m.Liste()->AddString(Berichtszeile("R-4", "1", "         12x", "01.02.2026").c_str());
  m.Liste()->AddString(Berichtszeile("R-5", "2", "          10", "03.02.2026").c_str());
  const char* args = "10,1,2,3,4,5,6,7,8,9";
  Journal::Instance().Clear();
  ASSERT_EQ(0, KaViKorMultiLi(&m.mask, 0, args));
  EXPECT_EQ("R-1", m.mask.Field(2)->Text());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  // This call deletes R-1, names and deletes the three unreadable lines, and stops at R-5.
  ASSERT_EQ(0, KaViKorMultiLi(&m.mask, 0, args));
  EXPECT_EQ("R-5", m.mask.Field(2)->Text());
  EXPECT_EQ(10, ReadLong(&m.mask, 0, 3));
  EXPECT_EQ(1, ReadByte(&m.mask, 0, 6));
  // R-5 is handed out but still in the list; the third call below removes it and then finds the
  // end.
  EXPECT_EQ(1, m.Liste()->GetCount());
  const std::vector<JournalEntry> boxen = Journal::Instance().Entries();
  ASSERT_EQ(3u, boxen.size());
  // The first reason is the function's own full sentence. For the other two only the opening is
  // compared, which is the name of the value that did not read.
  const char* const gruende[] = {"Sie hat keine Rechnungsnummer.", "Das Datum", "Die Nummer"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ("Systemmeldung", boxen[i].caption);
    EXPECT_EQ(0u, boxen[i].text.find("Die Zeile \"")) << boxen[i].text;
    EXPECT_NE(std::string::npos, boxen[i].text.find("\" der Berichtsliste wird übergangen: " +
                                                    std::string(gruende[i])))
        << boxen[i].text;
  }
  ASSERT_EQ(0, KaViKorMultiLi(&m.mask, 0, args));
  EXPECT_EQ(0, m.Liste()->GetCount());
  EXPECT_EQ(1, ReadByte(&m.mask, 0, 9));  // the end
}

TEST(SaetzeJeEinfuegen, BatchesOfTheProfileLimit) {
  // 1000 lines would need 417 x 1000 + 2 = 417002 bytes, so the limit decides: (65000 - 2) / 421 =
  // 154, rounded down.
  EXPECT_EQ(154, SaetzeJeEinfuegen(1000, 415, 65000));
  // Rounding up, 1000 lines take 7 inserts: six of 154 and a last one of 76.
  EXPECT_EQ(7, (1000 + 153) / 154);
  EXPECT_EQ(10, SaetzeJeEinfuegen(10, 415, 65000));  // 4172 bytes fit
  // (100 - 2) / 421 is 0. It is raised to 1, because a batch of no records would never move the
  // write loop forward.
  EXPECT_EQ(1, SaetzeJeEinfuegen(10, 415, 100));     // never below one record
}

TEST(GroessterEinfuegePuffer, FromTheWorkstationProfile) {
  isam::testing::TempRoot root;
  CurrentSession().root = root.Path();
  // There is no profile file yet, so the standard of 65000 applies.
  EXPECT_EQ(kStandardEinfuegePuffer, GroessterEinfuegePuffer());
  // The same key in another section must be ignored, and both kinds of line end must read. The
  // stream is a temporary that closes at the end of the statement, so the file is complete before
  // it is read.
  std::ofstream(root.Path() / "KVIWS.INI") << "[Anzeige]\nMaxInsertPuffer=1\n"
                                           << "[Datenbank]\r\nMaxInsertPuffer=5000\r\n";
  EXPECT_EQ(5000, GroessterEinfuegePuffer());
  // A value that is no size of an insert buffer gives the standard.
  for (const char* falsch : {"abc", "5000x", "0", "2147483647"}) {
    // Opening the stream anew replaces the former contents. "abc" and "5000x" are no numbers,
    // while 0 and 2147483647 lie outside the accepted range of 1 to 65535.
    std::ofstream(root.Path() / "KVIWS.INI") << "[Datenbank]\nMaxInsertPuffer=" << falsch << "\n";
    EXPECT_EQ(kStandardEinfuegePuffer, GroessterEinfuegePuffer()) << falsch;
  }
}

TEST(KaViKorTList, WritesEveryLineInBatches) {
  TestOffice office;
  // 1000 lines at 5000 bytes per insert: 11 records a batch, 91 batches.
  std::ofstream(CurrentSession().root / "KVIWS.INI") << "[Datenbank]\nMaxInsertPuffer=5000\n";
  ReportMask m(office.Db());
  WriteText(&m.mask, 0, 1, "\\BERICHT\\");
  for (int i = 1; i <= 1000; ++i) {
    std::string nr = "R-" + std::to_string(i);
    m.Liste()->AddString(Berichtszeile(nr.c_str(), "1", "           7", "01.02.2026",
                                       "       1.234,56", "Storno wegen Doppelbuchung")
                             .c_str());
  }
  Journal::Instance().Clear();
  // Item 5 is 0, so the table is made anew. Ninety batches hold 11 records and the last holds 10,
  // which also covers a batch that is not full.
  EXPECT_EQ(0, KaViKorTList(&m.mask, 0, "1,CRWRECH,CRWRECHSA,0,10,0"));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  std::string dump, error;
  ASSERT_TRUE(isam::DumpTable(*office.Db(), "CRWRECH", "\\BERICHT\\", &dump, &error)) << error;
  std::vector<std::string> saetze;
  // The dump has one line for each record, so splitting at the line ends gives the records in
  // their stored order.
  for (std::size_t at = 0, nl; (nl = dump.find('\n', at)) != std::string::npos; at = nl + 1)
    saetze.push_back(dump.substr(at, nl - at));
  ASSERT_EQ(1000u, saetze.size());
  // The record goes in with four zero bytes for D_CRWAUTO, and the database numbers it 1. The
  // amount "1.234,56" is read with its thousands point. D_CRWANWA and D_CRWREF have no column in
  // the list and stay blank.
  EXPECT_EQ(
      "D_CRWAUTO=1 D_CRWRNR=R-1 D_CRWSTO=1 D_CRWBETEI=7 D_CRWSTNR=42 D_CRWBETR=1234,56 "
      "D_CRWDATUM=01.02.2026 D_CRWANWA=\"\" D_CRWREF=\"\" D_CRWNR2000=2026-R-1 "
      "D_CRWGUT=Gutschrift D_CRWGRUND=\"Storno wegen Doppelbuchung\"",
      saetze.front());
  EXPECT_NE(std::string::npos, saetze.back().find("D_CRWRNR=R-1000 "));

  // Appending keeps what is there; creating anew starts over.
  while (m.Liste()->GetCount() > 2) m.Liste()->DeleteString(0);
  // Item 5 is now 1: the two lines left in the list join the 1000 records, which makes 1002. The
  // call after it creates the table anew and leaves just 2.
  EXPECT_EQ(0, KaViKorTList(&m.mask, 0, "1,CRWRECH,CRWRECHSA,0,10,1"));
  ASSERT_TRUE(isam::DumpTable(*office.Db(), "CRWRECH", "\\BERICHT\\", &dump, &error));
  EXPECT_EQ(1002, std::count(dump.begin(), dump.end(), '\n'));
  EXPECT_EQ(0, KaViKorTList(&m.mask, 0, "1,CRWRECH,CRWRECHSA,0,10,0"));
  ASSERT_TRUE(isam::DumpTable(*office.Db(), "CRWRECH", "\\BERICHT\\", &dump, &error));
  EXPECT_EQ(2, std::count(dump.begin(), dump.end(), '\n'));
}

// The report file is one unit of the call: a batch that can not be inserted refuses the call,
// and the batches inserted before it go again, also where the file was there before.
TEST(KaViKorTList, AFailedBatchLeavesTheFileAsItWas) {
  TestOffice office;
  // 30 lines at 5000 bytes per insert: 11 records a batch, the third batch fails.
  std::ofstream(CurrentSession().root / "KVIWS.INI") << "[Datenbank]\nMaxInsertPuffer=5000\n";
  ReportMask m(office.Db());
  WriteText(&m.mask, 0, 1, "\\BERICHT\\");
  // Puts one record, R-0, into the file first, so that the failing calls have earlier contents to
  // lose.
  m.Liste()->AddString(Berichtszeile("R-0", "1", "7", "01.02.2026").c_str());
  ASSERT_EQ(0, KaViKorTList(&m.mask, 0, "1,CRWRECH,CRWRECHSA,0,10,0"));
  std::string vorher, dump, error;
  ASSERT_TRUE(isam::DumpTable(*office.Db(), "CRWRECH", "\\BERICHT\\", &vorher, &error)) << error;
  m.Liste()->ClearList();
  for (int i = 1; i <= 30; ++i)
    m.Liste()->AddString(
        Berichtszeile(("R-" + std::to_string(i)).c_str(), "1", "7", "01.02.2026").c_str());
  // Both ways are tried. With "0" the rollback must undo the new creation of the table as well as
  // the batches, with "1" only the batches.
  for (const char* neu : {"0", "1"}) {
    // Two batches of 11 are written before the third, with the remaining 8, is refused.
    office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "CRWRECH", ISAM_DISK_FULL, 3);
    Journal::Instance().Clear();
    EXPECT_EQ(1000,
              KaViKorTList(&m.mask, 0, (std::string("1,CRWRECH,CRWRECHSA,0,10,") + neu).c_str()))
        << neu;
    // Exactly one box: the function still closes the table after the failed batch and would report
    // a failed close separately.
    ASSERT_EQ(1u, Journal::Instance().Entries().size()) << neu;
    EXPECT_NE(std::string::npos,
              Journal::Instance().Entries()[0].text.find("konnten keine Datensätze eingefügt"))
        << neu;
    ASSERT_TRUE(isam::DumpTable(*office.Db(), "CRWRECH", "\\BERICHT\\", &dump, &error)) << error;
    EXPECT_EQ(vorher, dump) << neu;
    // The function only reads the list, so all 30 lines are there for another attempt.
    EXPECT_EQ(30, m.Liste()->GetCount()) << neu;
    // The same database serves the next round, which sets its own fault and must start counting
    // afresh.
    office.Db()->Engine().TestFaults().Clear();
  }
}

TEST(KaViKorTList, EmptyListsAndFailures) {
  TestOffice office;
  ReportMask m(office.Db());
  WriteText(&m.mask, 0, 1, "\\LEER\\");
  std::string dump, error;
  // Appending nothing creates nothing.
  EXPECT_EQ(0, KaViKorTList(&m.mask, 0, "1,CRWRECH,CRWRECHSA,0,10,1"));
  // With an empty list the function returns before any insert, and in append mode before creating
  // the table, so there is nothing to dump.
  EXPECT_FALSE(isam::DumpTable(*office.Db(), "CRWRECH", "\\LEER\\", &dump, &error));
  // Creating anew makes an empty file.
  EXPECT_EQ(0, KaViKorTList(&m.mask, 0, "1,CRWRECH,CRWRECHSA,0,10,0"));
  EXPECT_TRUE(isam::DumpTable(*office.Db(), "CRWRECH", "\\LEER\\", &dump, &error)) << error;
  EXPECT_EQ("", dump);

  Journal::Instance().Clear();
  EXPECT_EQ(1000, KaViKorTList(&m.mask, 0, "1,CRWRECH,CRWRECHSA,0,11,0"));
  EXPECT_EQ(std::vector<int>{14228}, Journal::Instance().MessageNumbers());

  // A table the dictionary does not know can not be created.
  m.Liste()->AddString(Berichtszeile("R-1", "1", "7", "01.02.2026").c_str());
  Journal::Instance().Clear();
  // The folder is allowed and the line reads, so the call gets as far as creating the table, where
  // the dictionary refuses the name with status 90.
  EXPECT_EQ(1000, KaViKorTList(&m.mask, 0, "1,CRWXXX,CRWRECHSA,0,10,0"));
  ASSERT_EQ(1u, Journal::Instance().Entries().size());
  EXPECT_EQ("Die Datenbank CRWXXX konnte nicht erzeugt werden. Pervasive.SQL Fehlercode (90)",
            Journal::Instance().Entries()[0].text);
  EXPECT_EQ("Systemmeldung", Journal::Instance().Entries()[0].caption);

  // A folder that would leave the office's root is refused by the database.
  WriteText(&m.mask, 0, 1, "..\\..\\AUSSEN\\");
  Journal::Instance().Clear();
  EXPECT_EQ(1000, KaViKorTList(&m.mask, 0, "1,CRWRECH,CRWRECHSA,0,10,0"));
  // The folder text climbs two levels from the office root, so that is where a folder would have
  // appeared.
  EXPECT_FALSE(
      std::filesystem::exists(CurrentSession().root.parent_path().parent_path() / "AUSSEN"));
}

// A report file made anew in the folder of the office or bookkeeping database, or under the name
// of one of their tables, would replace that table: refused with a message, nothing touched.
TEST(KaViKorTList, NeverReplacesATableOfTheOfficeDatabase) {
  TestOffice office("table BUERO\nD_OF_KO_WAEHRUNG=EUR\n");
  ReportMask m(office.Db());
  // The list holds a line that reads, so the folder or table name is the only reason left for a
  // refusal.
  m.Liste()->AddString(Berichtszeile("R-1", "1", "7", "01.02.2026").c_str());
  isam::testing::TempRoot outside;
  // A link inside the office root that leads out of it. The folder check must follow the link, as
  // the path text alone looks as if it stayed inside.
  std::filesystem::create_symlink(outside.Path(), CurrentSession().root / "AUSSEN");
  struct Case {
    const char* folder;
    const char* table;
    const char* box;
  };
  // The cases cover a blank folder, the office's own folders with and without a drive letter, the
  // bookkeeping folder and one below it, an office table name in a permitted folder, and a path
  // through the link.
  const Case cases[] = {
      {"", "CRWRECH", "Für die Berichtsdatei CRWRECH ist kein Ordner angegeben."},
      {"\\DATA\\", "BUERO",
       "Der Ordner \\DATA\\ gehört zur Bürodatenbank. Die Berichtsdatei braucht einen eigenen "
       "Ordner."},
      {"C:\\DATA", "CRWRECH",
       "Der Ordner C:\\DATA gehört zur Bürodatenbank. Die Berichtsdatei braucht einen eigenen "
       "Ordner."},
      {"\\FIBU\\", "CRWRECH",
       "Der Ordner \\FIBU\\ gehört zur Bürodatenbank. Die Berichtsdatei braucht einen eigenen "
       "Ordner."},
      {"\\FIBU\\GB0309\\", "CRWRECH",
       "Der Ordner \\FIBU\\GB0309\\ gehört zur Bürodatenbank. Die Berichtsdatei braucht einen "
       "eigenen Ordner."},
      {"\\BERICHT\\", "BUERO",
       "Die Tabelle BUERO gehört zur Bürodatenbank und kann nicht als Berichtsdatei geschrieben "
       "werden."},
      {"\\AUSSEN\\NEU\\", "CRWRECH",
       "Der Ordner \\AUSSEN\\NEU\\ der Berichtsdatei liegt nicht im Datenverzeichnis."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    WriteText(&m.mask, 0, 1, c.folder);
    Journal::Instance().Clear();
    // The record definition is formed as the table name with "SA" behind it. The refusal comes
    // before that item is read, so it need not exist for every table.
    std::string args = std::string("1,") + c.table + "," + c.table + "SA,0,10,0";
    EXPECT_EQ(1000, KaViKorTList(&m.mask, 0, args.c_str()));
    ASSERT_EQ(1u, Journal::Instance().Entries().size());
    EXPECT_EQ(c.box, Journal::Instance().Entries()[0].text);
  }
  char* waehrung = nullptr;
  // Reading the currency back shows that the office record survived all the refused calls. The
  // string is handed over to the caller, who releases it with free.
  ASSERT_EQ(ISAM_OK, KVI_GetOfficeStringValue(office.Db(), "D_OF_KO_WAEHRUNG", &waehrung, 0));
  EXPECT_STREQ("EUR", waehrung);
  std::free(waehrung);
  // The folder check runs before the folder is made, so even the permitted name "\BERICHT\" leaves
  // no folder behind when the table is refused.
  EXPECT_FALSE(std::filesystem::exists(CurrentSession().root / "BERICHT"));
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
}

TEST(KaViKorBuildIndex, CreatesTheIndexesOfTheTables) {
  struct Case {
    const char* name;
    const char* function;
    const char* args;
    int status;
    std::vector<std::pair<const char*, int>> created;
    const char* box;
  };
  // TBSHEET is a table of this office but has no entry in the function's list of new indexes. It
  // is refused with the status for an invalid key number and no index is attempted.
  const std::vector<Case> cases = {
      {"fee and cost tables: key 5", "BuildIndex", "1", 0, {{"HONO", 5}, {"RENO", 5}}, ""},
      {"STPFL: key 4", "BuildIndexSTPFL", "1", 0, {{"STPFL", 4}}, ""},
      {"new index of HONO: key 6", "BuildNewIndex", "HONO,1", 0, {{"HONO", 6}}, ""},
      {"new index of RENO: key 6", "BuildNewIndex", "RENO,1", 0, {{"RENO", 6}}, ""},
      {"new index of TBTBILL: key 9", "BuildNewIndex", "TBTBILL,1", 0, {{"TBTBILL", 9}}, ""},
      {"new index of STPFL: key 4", "BuildNewIndex", "STPFL,1", 0, {{"STPFL", 4}}, ""},
      {"an unknown table is refused",
       "BuildNewIndex",
       "TBSHEET,1",
       ISAM_INVALID_KEY_NUMBER,
       {},
       "Der Index konnte nicht gebildet werden"},
  };
  for (const Case& c : cases) {
    // A new office for each case, so an index built by one case can not make the next one pass.
    StandInOffice office;
    CKVI_Window mask(office.db.get(), nullptr, "Index");
    mask.AddField(1, FieldKind::Long);
    // Starting at -1 makes sure that a status of 0 was written by the function.
    WriteLong(&mask, 0, 1, -1);
    Journal::Instance().Clear();
    std::string f = c.function;
    int result = f == "BuildIndex"        ? KaViKorBuildIndex(&mask, 0, c.args)
                 : f == "BuildIndexSTPFL" ? KaViKorBuildIndexSTPFL(&mask, 0, c.args)
                                          : KaViKorBuildNewIndex(&mask, 0, c.args);
    // The return value is 0 even when no index was built; the outcome is found only in the status
    // field.
    EXPECT_EQ(0, result) << c.name;
    EXPECT_EQ(c.status, ReadLong(&mask, 0, 1)) << c.name;
    for (const auto& [table, key] : c.created) {
      char satz[512] = {}, schluessel[256] = {};
      int laenge = sizeof satz;
      // Reads the first record by way of the new key. The tables are empty, so end of file is the
      // answer that shows the key can be used.
      int status =
          office.db->KVI_isamkavi(ISAM_GET_FIRST, "", table, satz, &laenge, schluessel, key);
      EXPECT_EQ(ISAM_END_OF_FILE, status) << c.name << ": " << table << " key " << key;
    }
    if (*c.box) {
      ASSERT_EQ(1u, Journal::Instance().Entries().size()) << c.name;
      EXPECT_EQ(c.box, Journal::Instance().Entries()[0].text) << c.name;
    } else {
      EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    }
  }
}

TEST(KaViKorBuildIndex, MissingTablesGiveTheirStatus) {
  // An office whose dictionary has none of these tables.
  isam::testing::TempRoot root;
  const std::filesystem::path dictionary = root.Path() / "dictionary";
  std::filesystem::create_directories(dictionary);
  std::filesystem::copy_file(std::filesystem::path(KVI_DICTIONARY_DIR) / "BUERO.table",
                             dictionary / "BUERO.table");
  // Only BUERO is in this dictionary, so HONO, RENO and STPFL are all unknown to the database.
  CKVI_IsamKavi db(root.Path() / "office", dictionary);
  CurrentSession().root = root.Path() / "office";
  CKVI_Window mask(&db, nullptr, "Index");
  mask.AddField(1, FieldKind::Long);
  Journal::Instance().Clear();
  // HONO fails first and RENO is then not tried. The status goes into the field without a box,
  // whereas the STPFL function below also shows a message.
  EXPECT_EQ(0, KaViKorBuildIndex(&mask, 0, "1"));
  EXPECT_NE(0, ReadLong(&mask, 0, 1));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  EXPECT_EQ(0, KaViKorBuildIndexSTPFL(&mask, 0, "1"));
  EXPECT_NE(0, ReadLong(&mask, 0, 1));
  ASSERT_EQ(1u, Journal::Instance().Entries().size());
  EXPECT_EQ("Der Index I_STPFRNR konnte nicht gebildet werden",
            Journal::Instance().Entries()[0].text);
}

}  // namespace
