/*
 * Tests the modes of KaViKorInString through the exported function, as a mask would call them. A
 * BillingOffice is filled from a text fixture, a mask with numbered fields is built on its
 * database, and an argument string names the mode followed by tables, layouts and field numbers.
 * After the call the tests compare the result (0 or 1000), the stored records, the field texts or
 * list lines, and the messages in the journal. The journal is one shared instance, so tests that
 * count messages after an earlier call clear it first.
 */
#include "feecalc32/invoice/invoice_positions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/record_testing.h"
#include "isamdb/engine.h"

using namespace kvi;
using kvi::testing::BillingOffice;
using kvi::testing::SatzWerte;

namespace {

using namespace std::chrono;

// The invoice mask of mode 0: invoice number 20, file number 21, fee 22, its VAT rate 23, court
// costs 24, trust money 25, the amount of kind "-1" 26, the count of old positions 27.
struct PositionsMaske {
  explicit PositionsMaske(CKVI_IsamKavi* db) : mask(db) {
    mask.AddField(20, FieldKind::Text, 12);
    mask.AddField(21, FieldKind::Text, 10);
    for (int f = 22; f <= 26; ++f) mask.AddField(f, FieldKind::Double);
    mask.AddField(27, FieldKind::Text, 1);
  }
  int Schreiben(const std::string& table, double honorar, double satz, double gericht, double fremd,
                double weitere, const char* alte, const char* akte = "A-17/26") {
    // The same invoice number as in the records of Alte, so that a save meets stored positions
    // which it has to replace.
    WriteText(&mask, 0, 20, "0000123/26");
    WriteText(&mask, 0, 21, akte);
    WriteDouble(&mask, 0, 22, honorar);
    WriteDouble(&mask, 0, 23, satz);
    WriteDouble(&mask, 0, 24, gericht);
    WriteDouble(&mask, 0, 25, fremd);
    WriteDouble(&mask, 0, 26, weitere);
    WriteText(&mask, 0, 27, alte);
    // For table "RPOS" this gives "0,RPOS,RPOSSA,0,1,2,3,4,5,20,21,22,23,24,25,26,27": mode,
    // table, layout and key number, then the layout numbers as items 4 to 8 and the mask fields as
    // items 9 to 16.
    std::string args = "0," + table + "," + table + "SA,0," + felder + ",20,21,22,23,24,25,26,27";
    return KaViKorInString(&mask, 0, args.c_str());
  }
  CKVI_Window mask;
  // Items 4 to 8: the numbers of the five fields in the layout.
  std::string felder = "1,2,3,4,5";
};

// The positions of a table as "invoice|file|amount|rate|kind".
std::vector<std::string> GeschriebenePositionen(BillingOffice& office, const std::string& table) {
  std::vector<std::string> out;
  for (SatzWerte& r : office.Records(table))
    out.push_back(r["D_RPOS_RECHNR"] + "|" + r["D_RPOS_AZ"] + "|" + r["D_RPOS_BETRAG"] + "|" +
                  r["D_RPOS_MWST"] + "|" + r["D_RPOS_ART"]);
  return out;
}

// Three positions of file A-17/26 and one of file B-2/26 under the same invoice number. The fourth
// has to survive each save for A-17/26, which shows that old positions are deleted by invoice and
// file together, not by the invoice alone.
std::string Alte(const std::string& table) {
  return "table " + table +
         "\n"
         "D_RPOS_RECHNR=0000123/26 D_RPOS_AZ=A-17/26 D_RPOS_BETRAG=100.00 D_RPOS_MWST=19.00 "
         "D_RPOS_ART=\"19\"\n"
         "D_RPOS_RECHNR=0000123/26 D_RPOS_AZ=A-17/26 D_RPOS_BETRAG=30.00 D_RPOS_MWST=0.00 "
         "D_RPOS_ART=\" 3\"\n"
         "D_RPOS_RECHNR=0000123/26 D_RPOS_AZ=A-17/26 D_RPOS_BETRAG=5.00 D_RPOS_MWST=0.00 "
         "D_RPOS_ART=\" 6\"\n"
         "D_RPOS_RECHNR=0000123/26 D_RPOS_AZ=B-2/26 D_RPOS_BETRAG=7.00 D_RPOS_MWST=0.00 "
         "D_RPOS_ART=\" 6\"\n";
}

// A prefix, to which a case adds amount, rate and kind; kPositionB is a whole record. Kinds have
// two characters, so " 6" keeps its leading blank.
const std::string kPositionA = "0000123/26|A-17/26|";
const std::string kPositionB = "0000123/26|B-2/26|7.00|0.00| 6";

TEST(InvoicePositions, Mode0ReplacesThePositionsOfOneInvoice) {
  struct Case {
    const char* name;
    double honorar, satz, gericht, fremd, weitere;
    const char* alte;
    std::vector<std::string> expected;  // in key order: the invoice's records as inserted
  };
  // The fee's kind follows from its rate, while the other amounts have fixed kinds and the rate
  // 0.00. An amount is left out when it is 0, not when it is negative: court costs of -12.5 are
  // stored as "-12.50|0.00| 3". With a fee of 0 the rate of 19 is never looked up and no fee
  // position is written.
  const std::vector<Case> cases = {
      {"fee at 14 %", 250, 14, 0, 0, 0, "3", {kPositionA + "250.00|14.00| 1", kPositionB}},
      {"fee at 0 %", 250, 0, 0, 0, 0, "3", {kPositionA + "250.00|0.00| 2", kPositionB}},
      {"fee at 15 %", 250, 15, 0, 0, 0, "3", {kPositionA + "250.00|15.00|12", kPositionB}},
      {"fee at 7 %", 250, 7, 0, 0, 0, "3", {kPositionA + "250.00|7.00|13", kPositionB}},
      {"fee at 16 %", 250, 16, 0, 0, 0, "3", {kPositionA + "250.00|16.00|16", kPositionB}},
      {"fee at 19 %", 1234.5, 19, 0, 0, 0, "3", {kPositionA + "1234.50|19.00|19", kPositionB}},
      {"all four in order",
       250,
       19,
       -12.5,
       40,
       3.3,
       "3",
       {kPositionA + "250.00|19.00|19", kPositionA + "-12.50|0.00| 3", kPositionA + "40.00|0.00| 6",
        kPositionA + "3.30|0.00|-1", kPositionB}},
      // Whatever count of old positions the mask holds, every old one goes.
      {"nothing but deleting", 0, 19, 0, 0, 0, "2", {kPositionB}},
      {"a count of 0", 0, 19, 0, 8, 0, "0", {kPositionA + "8.00|0.00| 6", kPositionB}},
      {"a count above the old ones", 0, 19, 0, 0, 0, "9", {kPositionB}},
      {"no count", 250, 19, 0, 0, 0, "", {kPositionA + "250.00|19.00|19", kPositionB}},
  };
  for (const Case& c : cases) {
    // A new office for each case, so that it starts from the four records of Alte and not from
    // what the case before it wrote.
    BillingOffice office(Alte("RPOS"));
    PositionsMaske m(office.Db());
    EXPECT_EQ(m.Schreiben("RPOS", c.honorar, c.satz, c.gericht, c.fremd, c.weitere, c.alte), 0)
        << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    EXPECT_EQ(GeschriebenePositionen(office, "RPOS"), c.expected) << c.name;
  }
}

// An invoice saved three times, the count of its old positions 0, 0 and 1 as the mask left it:
// its positions stand once, those of the last save (they once stood five times: the fee twice,
// the court costs three times).
TEST(InvoicePositions, Mode0RepeatedKeepsOneInvoicesPositionsOnce) {
  BillingOffice office(Alte("RPOS"));
  PositionsMaske m(office.Db());
  // The first save removes the three stored positions of A-17/26 and writes two; the second and
  // third each replace those two. ASSERT ends the test at the first save that fails, since the
  // later ones build on it.
  for (const char* alte : {"0", "0", "1"})
    ASSERT_EQ(m.Schreiben("RPOS", 250, 19, 12, 0, 0, alte), 0) << alte;
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  EXPECT_EQ(GeschriebenePositionen(office, "RPOS"),
            (std::vector<std::string>{kPositionA + "250.00|19.00|19", kPositionA + "12.00|0.00| 3",
                                      kPositionB}));
}

// Holds a read lock on the office database file, so that a commit of the engine can not finish.
class Lesesperre {
 public:
  explicit Lesesperre(const std::filesystem::path& file) {
    // A connection of its own beside the engine's, because a lock held by the engine's own
    // connection would not hinder its commit.
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &stmt_, nullptr);
    // BEGIN alone takes no lock in SQLite. The first read does, and the open transaction then
    // keeps it until COMMIT, so this step is what makes the lock real.
    sqlite3_step(stmt_);
  }
  ~Lesesperre() {
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(stmt_);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// A refused rate, a failed insert, a failed commit and a layout whose fields put the numbers
// elsewhere than the key reads them leave the old positions as they were.
TEST(InvoicePositions, Mode0FailuresLeaveTheOldPositions) {
  struct Case {
    const char* name;
    double satz;
    int einfuegenScheitert;  // the insert that fails (0: none)
    // Whether a Lesesperre is held during the call, so that the commit fails although every write
    // before it succeeded.
    bool sperren;
    std::vector<std::string> journal;
    // Items 4 to 8 in the order invoice number, file number, amount, rate and kind. The default is
    // the right layout, so only the cases with a wrong one name it.
    const char* felder = "1,2,3,4,5";
  };
  const std::string schluesselFremd =
      "Box [Systemmeldung] Die Felder des Satzaufbaus RPOSSA schreiben die Rechnungsnummer und "
      "die Aktennummer nicht an ihre Stellen im Schlüssel der Tabelle RPOS: die "
      "Rechnungspositionen wären nicht wiederzufinden. Die Rechnungspositionen wurden nicht "
      "geschrieben. -> OK";
  // The calls below pass a fee of 250, court costs of 12 and trust money of 40, which are inserted
  // in this order; failing insert 3 therefore hits the trust money. In the last layout,
  // "1,2,1,4,5", the amount goes to the field of the invoice number: "250.00" is written over
  // "0000123/26", the key no longer matches, and the call is refused before its transaction
  // begins.
  const std::vector<Case> cases = {
      {"fee at 17,5 %",
       17.5,
       0,
       false,
       {"Box [Systemmeldung] Für Honorar mit einem Mehrwertsteuersatz von 17,50 % gibt es keine "
        "Rechnungsposition. Die Rechnungspositionen wurden nicht geschrieben. -> OK"}},
      // After the old positions went and fee and court costs were written, the trust money can
      // not be.
      {"insert fails",
       19,
       3,
       false,
       {"Meldung 21004: Der Datensatz kann nicht geschrieben werden: RPOS (Fremdgeld)"}},
      // The call's unit of work commits at its end: the frame reports that it could not.
      {"commit fails",
       19,
       0,
       true,
       {"Box [Fehler] Die Änderungen konnten nicht gespeichert werden (Fehlerstatus 85). Ein "
        "anderer "
        "Arbeitsplatz bearbeitet diese Daten gerade. Bitte versuchen Sie es in einem Augenblick "
        "noch einmal. Es "
        "wurde nichts geändert. -> OK"}},
      // Positions whose key is not the invoice's would not be found by the next save, which
      // would write them a second time.
      {"invoice number into the file number's field", 19, 0, false, {schluesselFremd}, "2,2,3,4,5"},
      {"file number into the invoice number's field", 19, 0, false, {schluesselFremd}, "1,1,3,4,5"},
      {"file number into the amount's field", 19, 0, false, {schluesselFremd}, "1,3,3,4,5"},
      {"amount into the key", 19, 0, false, {schluesselFremd}, "1,2,1,4,5"},
  };
  for (const Case& c : cases) {
    BillingOffice office(Alte("RPOS"));
    PositionsMaske m(office.Db());
    // Has to be set before Schreiben, which builds the argument string from it.
    m.felder = c.felder;
    // The whole table as text, taken before the call, so that a changed, missing or additional
    // record shows in the comparison at the end.
    std::string before = office.Dump("RPOS");
    if (c.einfuegenScheitert > 0)
      office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "RPOS", ISAM_IO_ERROR,
                                                    c.einfuegenScheitert);
    int result;
    {
      // This block ends the lock right after the call, before the table is read again for the
      // comparison. In the cases without a lock the pointer stays null.
      std::unique_ptr<Lesesperre> sperre;
      if (c.sperren) sperre = std::make_unique<Lesesperre>(office.Root() / "office/DATA/KVI.DB");
      result = m.Schreiben("RPOS", 250, c.satz, 12, 40, 0, "1");
    }
    EXPECT_EQ(result, 1000) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), c.journal) << c.name;
    EXPECT_EQ(office.Dump("RPOS"), before) << c.name;
  }
}

TEST(InvoicePositions, AmountTexts) {
  BillingOffice office;
  CKVI_Window mask(office.Db());
  for (int f = 1; f <= 12; ++f) mask.AddField(f, FieldKind::Double);
  // Fields 5 to 8 were added as Double in the loop above and are added again here as Text; the
  // later kind is the one the modes need. Left as double fields are 1 to 4 and 9 to 12, the two
  // groups of amounts that mode 1 reads.
  for (int f : {5, 6, 7, 8, 13}) mask.AddField(f, FieldKind::Text, 15);
  // Mode 1 rounds 1000.456 to "1000.46" and writes 0 as "0.00". Of the second group, 5 and 0.01
  // are not 0, so the count in field 13 is "2".
  const double a[4] = {12.5, 0, -3, 1000.456};
  const double b[4] = {0, 5, 0, 0.01};
  for (int i = 0; i < 4; ++i) {
    WriteDouble(&mask, 0, 1 + i, a[i]);
    WriteDouble(&mask, 0, 9 + i, b[i]);
  }
  ASSERT_EQ(KaViKorInString(&mask, 0, "1,1,2,3,4,5,6,7,8,9,10,11,12,13"), 0);
  std::vector<std::string> texts;
  for (int f : {5, 6, 7, 8, 13}) texts.push_back(ReadText(&mask, 0, f, 16));
  EXPECT_EQ(texts, (std::vector<std::string>{"12.50", "0.00", "-3.00", "1000.46", "2"}));

  // A text that neither mode writes: the empty field expected below can then come only from mode
  // 3, which clears the field of an amount of 0.
  WriteText(&mask, 0, 6, "alt");
  ASSERT_EQ(KaViKorInString(&mask, 0, "3,1,2,3,4,5,6,7,8"), 0);
  texts.clear();
  for (int f : {5, 6, 7, 8}) texts.push_back(ReadText(&mask, 0, f, 16));
  // Seven characters are the least width, not the greatest: "12,50" gets two blanks in front,
  // while "1.000,46" has eight characters and stands whole.
  EXPECT_EQ(texts, (std::vector<std::string>{"  12,50", "", "  -3,00", "1.000,46"}));
}

// An amount beyond what the system holds is refused before any text or position is written; the
// message shows a figure beyond every range briefly, not as its fifty digits.
TEST(InvoicePositions, AmountsBeyondWhatTheSystemHoldsAreRefused) {
  // The bare text of the message. Entries() holds it without the box title and the button that
  // Lines() adds.
  const std::string text =
      "Der Betrag über 999.999.999,99 liegt nicht zwischen -999.999.999,99 und 999.999.999,99. "
      "Es wurde nichts geändert.";
  BillingOffice office(Alte("RPOS"));
  PositionsMaske m(office.Db());
  const std::string before = office.Dump("RPOS");
  Journal::Instance().Clear();
  // The amount too large is the court costs, read after a valid fee. Amounts are checked before
  // any position is deleted, so the table has to stay as it was.
  EXPECT_EQ(m.Schreiben("RPOS", 250, 19, 1e50, 0, 0, "9"), 1000);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(Journal::Instance().Entries()[0].text, text);
  EXPECT_EQ(office.Dump("RPOS"), before);

  CKVI_Window mask(office.Db());
  for (int f = 1; f <= 12; ++f) mask.AddField(f, FieldKind::Double);
  for (int f : {5, 6, 7, 8, 13}) mask.AddField(f, FieldKind::Text, 15);
  WriteDouble(&mask, 0, 1, 12.5);
  // The last of the four amounts is the one refused. A mode that wrote each text as soon as it had
  // read its amount would already have put "12.50" into field 5.
  WriteDouble(&mask, 0, 4, 1e50);
  for (const char* args : {"1,1,2,3,4,5,6,7,8,9,10,11,12,13", "3,1,2,3,4,5,6,7,8"}) {
    // Filled anew for both modes, so that a text written by the first call could not hide what the
    // second one does.
    for (int f : {5, 6, 7, 8, 13}) WriteText(&mask, 0, f, "alt");
    Journal::Instance().Clear();
    EXPECT_EQ(KaViKorInString(&mask, 0, args), 1000) << args;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << args;
    EXPECT_EQ(Journal::Instance().Entries()[0].text, text) << args;
    for (int f : {5, 6, 7, 8, 13}) EXPECT_EQ(ReadText(&mask, 0, f, 16), "alt") << args;
  }
}

// A list line: the file number at 1-10, a date at 40-49.
std::string ListenZeile(const std::string& akte, const std::string& datum = "") {
  std::string line(50, ' ');
  // As many characters are replaced as are put in, so the line keeps its 50 characters and its
  // columns; without a date, positions 40 to 49 stay blank.
  line.replace(1, akte.size(), akte);
  line.replace(40, datum.size(), datum);
  return line;
}

TEST(InvoicePositions, Mode2PutsTheAmountOfTheMinusKindIntoTheLines) {
  // A1 has a position of kind " 1" before the one of kind "-1", so the search has to go on past
  // the first record of the key. A2 has no minus kind under invoice 0000123/26; its -7.00 belongs
  // to 0000124/26 and must not appear in the list.
  BillingOffice office(
      "table RPOS\n"
      "D_RPOS_RECHNR=0000123/26 D_RPOS_AZ=A1 D_RPOS_BETRAG=99.00 D_RPOS_ART=\" 1\"\n"
      "D_RPOS_RECHNR=0000123/26 D_RPOS_AZ=A1 D_RPOS_BETRAG=-1234.50 D_RPOS_ART=-1\n"
      "D_RPOS_RECHNR=0000123/26 D_RPOS_AZ=A2 D_RPOS_BETRAG=20.00 D_RPOS_ART=\" 3\"\n"
      "D_RPOS_RECHNR=0000124/26 D_RPOS_AZ=A2 D_RPOS_BETRAG=-7.00 D_RPOS_ART=-1\n");
  CKVI_Window mask(office.Db());
  mask.AddField(4, FieldKind::List);
  mask.AddField(5, FieldKind::Text, 12);
  WriteText(&mask, 0, 5, "0000123/26");
  auto* list = dynamic_cast<TListBox*>(mask.Field(4)->control.get());
  list->AddString(ListenZeile("A1").c_str());
  list->AddString(ListenZeile("A2", "01.02.2026").c_str());
  // A line that ends before the amount column. The mode has to fill it with blanks up to 17 + 15 =
  // 32 characters before it can put the amount in.
  list->AddString(" A1");
  ASSERT_EQ(KaViKorInString(&mask, 0, "2,RPOS,RPOSSA,0,4,5"), 0);
  std::string a1 = ListenZeile("A1");
  // "-1.234,50" has nine characters and stands right-aligned in the 15 of its column, hence six
  // blanks.
  a1.replace(17, 15, "      -1.234,50");
  std::string kurz = std::string(" A1") + std::string(14, ' ') + "      -1.234,50";
  EXPECT_EQ(list->Items(), (std::vector<std::string>{a1, ListenZeile("A2", "01.02.2026"), kurz}));
}

// Mode 4 should offer A1 and A4 only: A2 is already taken, A3 has no open mark, and A5 belongs to
// the key K-90. That key begins with "K-9" as well, so the comparison has to cover all 12
// characters, blanks included.
const char* kOffene =
    "table RPOS\n"
    "D_RPOS_RECHNR=K-9 D_RPOS_AZ=A1 D_RPOS_DATUM=01.02.2026 D_RPOS_OFFEN=*\n"
    "D_RPOS_RECHNR=K-9 D_RPOS_AZ=A2 D_RPOS_DATUM=02.02.2026 D_RPOS_OFFEN=* D_RPOS_ERL=S\n"
    "D_RPOS_RECHNR=K-9 D_RPOS_AZ=A3 D_RPOS_DATUM=03.02.2026\n"
    "D_RPOS_RECHNR=K-9 D_RPOS_AZ=A4 D_RPOS_DATUM=04.02.2026 D_RPOS_OFFEN=*\n"
    "D_RPOS_RECHNR=K-90 D_RPOS_AZ=A5 D_RPOS_DATUM=05.02.2026 D_RPOS_OFFEN=*\n";

// The mask of modes 4 and 5: the key T "K-9" (field 4), the list (5) and the mark "ABC" (6).
struct AuswahlMaske {
  // Declared before the mask because members are made in the order of their declaration, and the
  // mask needs the office's database.
  BillingOffice office;
  CKVI_Window mask{office.Db()};
  TListBox* list = nullptr;
  explicit AuswahlMaske(const std::string& fixture) : office(fixture) {
    mask.AddField(4, FieldKind::Text, 12);
    mask.AddField(5, FieldKind::MultiList);
    mask.AddField(6, FieldKind::Text, 3);
    WriteText(&mask, 0, 4, "K-9");
    WriteText(&mask, 0, 6, "ABC");
    // The list belongs to the mask's field; this pointer is good as long as the mask is.
    list = dynamic_cast<TListBox*>(mask.Field(5)->control.get());
  }
};

TEST(InvoicePositions, Modes4And5OfferOpenRecordsAndMarkTheChosenOnes) {
  AuswahlMaske m(kOffene);
  BillingOffice& office = m.office;
  CKVI_Window& mask = m.mask;
  TListBox* list = m.list;
  ASSERT_EQ(KaViKorInString(&mask, 0, "4,RPOS,RPOSSA,0,4,5"), 0);
  EXPECT_EQ(list->Items(), (std::vector<std::string>{ListenZeile("A1", "01.02.2026"),
                                                     ListenZeile("A4", "04.02.2026")}));
  // Index 1 is the line of A4. A1 stays unselected, so the second listing can show that it is
  // still open.
  int chosen[] = {1};
  list->SetSelIndexes(chosen, 1, true);
  ASSERT_EQ(KaViKorInString(&mask, 0, "5,RPOS,RPOSSA,0,4,5,6"), 0);
  SatzWerte a4 = office.Record("RPOS", "D_RPOS_AZ", "A4");
  EXPECT_EQ(a4["D_RPOS_ERL"], "S");
  EXPECT_EQ(a4["D_RPOS_ERLKZ"], "ABC");
  // Mode 4 adds its lines to what the list holds and does not empty it first.
  list->ClearList();
  ASSERT_EQ(KaViKorInString(&mask, 0, "4,RPOS,RPOSSA,0,4,5"), 0);
  EXPECT_EQ(list->Items(), std::vector<std::string>{ListenZeile("A1", "01.02.2026")});
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // A line whose record is gone ends the marking with message 14237.
  list->AddString(ListenZeile("A7").c_str());
  // The list now holds A1, which exists, and A7, which does not. A1 is marked before the marking
  // ends at A7 and keeps its mark, and the call still returns 0.
  int both[] = {0, 1};
  list->SetSelIndexes(both, 2, true);
  EXPECT_EQ(KaViKorInString(&mask, 0, "5,RPOS,RPOSSA,0,4,5,6"), 0);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Meldung 14237: Datensatz nicht gefunden: RPOS"});
  EXPECT_EQ(office.Record("RPOS", "D_RPOS_AZ", "A1")["D_RPOS_ERL"], "S");
}

// Mode 5 marks each record once: one taken with the call's mark stands (all of them: nothing
// new), one taken with another mark refuses the call before anything is written, naming it; the
// host's list may offer such a record (filled before another workstation marked it).
TEST(InvoicePositions, Mode5MarksEachRecordOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> akten;  // selected lines
    int ergebnis;
    std::vector<std::string> journal;
    std::vector<std::string> marken;  // ERL|ERLKZ of A1, A2, A4 afterwards
  };
  // In the last case A1 is open and is read first, yet it stays unmarked: all selected records are
  // read before the first is changed, and A2 with its mark XYZ refuses the whole call. In the
  // second case A6 is passed over and A1 is marked, without a message.
  const std::vector<Case> cases = {
      {"two open", {"A1", "A4"}, 0, {}, {"S|ABC", "S|XYZ", "S|ABC"}},
      {"one of them taken with this mark", {"A6", "A1"}, 0, {}, {"S|ABC", "S|XYZ", "|"}},
      {"all taken with this mark",
       {"A6"},
       0,
       {"Box [Systemmeldung] Die gewählten Datensätze sind bereits mit der Marke \"ABC\" "
        "übernommen. Es wurde nichts geändert. -> OK"},
       {"|", "S|XYZ", "|"}},
      {"one taken with another mark",
       {"A1", "A2"},
       1000,
       {"Box [Systemmeldung] Der Datensatz K-9 A2 der Tabelle RPOS ist bereits mit der Marke "
        "\"XYZ\" übernommen. Es wurde nichts geändert. -> OK"},
       {"|", "S|XYZ", "|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuswahlMaske m(
        "table RPOS\n"
        "D_RPOS_RECHNR=K-9 D_RPOS_AZ=A1 D_RPOS_OFFEN=*\n"
        "D_RPOS_RECHNR=K-9 D_RPOS_AZ=A2 D_RPOS_OFFEN=* D_RPOS_ERL=S D_RPOS_ERLKZ=XYZ\n"
        "D_RPOS_RECHNR=K-9 D_RPOS_AZ=A4 D_RPOS_OFFEN=*\n"
        "D_RPOS_RECHNR=K-9 D_RPOS_AZ=A6 D_RPOS_OFFEN=* D_RPOS_ERL=S D_RPOS_ERLKZ=ABC\n");
    TListBox* list = m.list;
    // The lines are put in by hand, because mode 4 would leave out A2 and A6, which are already
    // taken.
    for (const std::string& akte : c.akten) list->AddString(ListenZeile(akte).c_str());
    std::vector<int> alle(c.akten.size());
    for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<int>(i);
    list->SetSelIndexes(alle.data(), static_cast<int>(alle.size()), true);
    Journal::Instance().Clear();
    EXPECT_EQ(KaViKorInString(&m.mask, 0, "5,RPOS,RPOSSA,0,4,5,6"), c.ergebnis);
    EXPECT_EQ(Journal::Instance().Lines(), c.journal);
    std::vector<std::string> marken;
    for (const char* akte : {"A1", "A2", "A4"}) {
      SatzWerte r = m.office.Record("RPOS", "D_RPOS_AZ", akte);
      marken.push_back(r["D_RPOS_ERL"] + "|" + r["D_RPOS_ERLKZ"]);
    }
    EXPECT_EQ(marken, c.marken);
  }
  // Nothing selected: nothing is marked and nothing said (it said that the records were taken).
  AuswahlMaske m("table RPOS\nD_RPOS_RECHNR=K-9 D_RPOS_AZ=A1 D_RPOS_OFFEN=*\n");
  // The line is in the list but not selected, and its record is open, so a mode that took
  // unselected lines would mark it.
  m.list->AddString(ListenZeile("A1").c_str());
  Journal::Instance().Clear();
  EXPECT_EQ(KaViKorInString(&m.mask, 0, "5,RPOS,RPOSSA,0,4,5,6"), 0);
  EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{});
  EXPECT_EQ(m.office.Record("RPOS", "D_RPOS_AZ", "A1")["D_RPOS_ERL"], "");
}

TEST(InvoicePositions, Mode6TakesUpToSixSelectedLines) {
  BillingOffice office;
  CKVI_Window mask(office.Db());
  mask.AddField(1, FieldKind::MultiList);
  mask.AddField(2, FieldKind::Long);
  for (int j = 0; j < 6; ++j) {
    mask.AddField(3 + 2 * j, FieldKind::Text, 10);
    mask.AddField(4 + 2 * j, FieldKind::Date);
  }
  auto* list = dynamic_cast<TListBox*>(mask.Field(1)->control.get());
  // Eight lines whose number and day agree: A1 has 01.03.2026, A8 has 08.03.2026. The checks below
  // can therefore derive the expected day from the digit in the number.
  for (int i = 1; i <= 8; ++i)
    list->AddString(
        ListenZeile("A" + std::to_string(i), "0" + std::to_string(i) + ".03.2026").c_str());
  // Seven of the eight lines, without index 1 (A2). The count field has to show all 7, though
  // there are field pairs for six, so A8 is counted but not copied.
  int chosen[] = {0, 2, 3, 4, 5, 6, 7};
  list->SetSelIndexes(chosen, 7, true);
  ASSERT_EQ(KaViKorInString(&mask, 0, "6,1,2,3,4,5,6,7,8,9,10,11,12,13,14"), 0);
  EXPECT_EQ(ReadLong(&mask, 0, 2), 7);
  const char* expected[6] = {"A1", "A3", "A4", "A5", "A6", "A7"};
  for (int j = 0; j < 6; ++j) {
    // The number is copied as the full ten characters of its column, so "A1" comes with eight
    // blanks behind it.
    EXPECT_EQ(ReadText(&mask, 0, 3 + 2 * j, 11), std::string(expected[j]) + std::string(8, ' '));
    int d = 0, mo = 0, y = 0;
    KVI_Datum().KVI_JulianToDate(ReadDate(&mask, 0, 4 + 2 * j), &d, &mo, &y);
    EXPECT_EQ(d, expected[j][1] - '0') << j;
    EXPECT_EQ(mo, 3);
  }
}

TEST(InvoicePositions, Mode16InvoiceNumberText) {
  // The text ends with the last two digits of the current year, so the clock has to stand in 2026
  // for the expected "/26".
  SetClock(local_days{2026y / March / 14} + 9h);
  struct Case {
    const char* nummer;
    int result;
    const char* text;
  };
  // An empty number counts as 0. "1234567" fills the seven digits exactly; "12345678" is above
  // 9999999 and refused, and field 2 keeps its "alt".
  const std::vector<Case> cases = {{"123", 0, "0000123/26"},
                                   {"1234567", 0, "1234567/26"},
                                   {"0", 0, "0000000/26"},
                                   {"", 0, "0000000/26"},
                                   {"12345678", 1000, "alt"}};
  for (const Case& c : cases) {
    BillingOffice office;
    CKVI_Window mask(office.Db());
    // Nine characters, so that the number with eight digits reaches the mode uncut and is refused
    // for its size.
    mask.AddField(1, FieldKind::Text, 9);
    mask.AddField(2, FieldKind::Text, 10);
    WriteText(&mask, 0, 1, c.nummer);
    WriteText(&mask, 0, 2, "alt");
    EXPECT_EQ(KaViKorInString(&mask, 0, "16,1,2"), c.result) << c.nummer;
    EXPECT_EQ(ReadText(&mask, 0, 2, 11), c.text) << c.nummer;
  }
  // The set clock would also hold for later tests. The checks above are EXPECT, which do not leave
  // the test when they fail, so this line is still reached.
  ResetClock();
}

}  // namespace
