#include "feecalc32/stored_sheet/stored_cost_sheet.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/declaration_findings.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/record_testing.h"
#include "isamdb/engine.h"

using namespace kvi;
using kvi::testing::BillingOffice;
using kvi::testing::SatzWerte;

namespace {

// KORE holds 20 lines a chunk: at most 180 lines in 9 chunks.
constexpr int kZeilenJeAbschnitt = 20;

// A cost-sheet line with a text and a line code.
std::string ZeitBlattZeile(const std::string& text, const char* code = "aZEIT") {
  std::string line(150, ' ');
  line.replace(0, text.size(), text);
  line.replace(75, 5, code);
  line[80] = '0';
  return line;
}

std::vector<std::string> Blatt(int n, const std::string& name = "Z") {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) lines.push_back(ZeitBlattZeile(name + std::to_string(i + 1)));
  return lines;
}

// The cost-sheet mask: list 1, sheet number 7, the two numbers 8 and 9 (saving) or 9 and 10
// (loading, 8 the line count), the tax-adviser values 10 and 11 / 11 and 12.
struct BlattMaske {
  explicit BlattMaske(CKVI_IsamKavi* db, bool laden = false) : mask(db) {
    mask.AddField(1, FieldKind::List);
    mask.AddField(7, FieldKind::Long);
    for (int f : {8, 9, 10, 11, 12}) mask.AddField(f, FieldKind::Double);
    if (laden) mask.AddField(8, FieldKind::Long);
  }
  TListBox& List() { return *dynamic_cast<TListBox*>(mask.Field(1)->control.get()); }
  void Setzen(const std::vector<std::string>& lines) {
    List().ClearList();
    for (const std::string& l : lines) List().AddString(l.c_str());
  }
  std::vector<std::string> Zeilen() { return List().Items(); }
  int Call(const std::string& args) { return KaViKorInDatei(&mask, 0, args.c_str()); }

  CKVI_Window mask;
};

const std::string kSpeichern = "0,1,KORE,KORESA,0,6,3,7,8,9";
const std::string kLaden = "1,1,KORE,KORESA,0,6,3,7,8,9,10";

int Gespeichert(BlattMaske& m, const std::vector<std::string>& lines, int32_t number,
                const std::string& args = kSpeichern) {
  m.Setzen(lines);
  WriteLong(&m.mask, 0, 7, number);
  return m.Call(args);
}

std::vector<std::string> Geladen(CKVI_IsamKavi* db, int32_t number,
                                 const std::string& args = kLaden) {
  BlattMaske m(db, true);
  m.Setzen({"alt"});
  WriteLong(&m.mask, 0, 7, number);
  EXPECT_EQ(m.Call(args), 0);
  EXPECT_EQ(ReadLong(&m.mask, 0, 8), m.List().GetCount());
  return m.Zeilen();
}

// The chunk digits and the count digit of chunk 1 of the stored sheet `number`.
std::vector<std::string> Abschnitte(BillingOffice& office, const char* table, int32_t number,
                                    std::string* anzahl = nullptr) {
  std::vector<std::string> digits;
  for (SatzWerte& r : office.Records(table)) {
    if (r["D_KORE_NR"] != std::to_string(number)) continue;
    digits.push_back(r["D_KORE_LFD"]);
    if (anzahl && r["D_KORE_LFD"] == "1") *anzahl = r["D_KORE_ANZ"];
  }
  return digits;
}

TEST(StoredCostSheet, SavedSheetsLoadBackLineForLine) {
  struct Case {
    int lines;
    std::vector<std::string> chunks;
  };
  const std::vector<Case> cases = {
      {1, {"1"}},
      {kZeilenJeAbschnitt, {"1"}},
      {kZeilenJeAbschnitt + 1, {"1", "2"}},
      {45, {"1", "2", "3"}},
      {9 * kZeilenJeAbschnitt, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
  };
  for (const Case& c : cases) {
    BillingOffice office;
    BlattMaske m(office.Db());
    std::vector<std::string> lines = Blatt(c.lines);
    ASSERT_EQ(Gespeichert(m, lines, 4711), 0) << c.lines;
    std::string anzahl;
    EXPECT_EQ(Abschnitte(office, "KORE", 4711, &anzahl), c.chunks) << c.lines;
    EXPECT_EQ(anzahl, std::to_string(c.chunks.size())) << c.lines;
    EXPECT_EQ(Geladen(office.Db(), 4711), lines) << c.lines;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.lines;
  }
}

// The last chunk of L + 1 lines holds one line; its other slots are blank.
TEST(StoredCostSheet, ASecondChunkWithOneLine) {
  BillingOffice office;
  BlattMaske m(office.Db());
  std::vector<std::string> lines = Blatt(kZeilenJeAbschnitt + 1);
  ASSERT_EQ(Gespeichert(m, lines, 9), 0);
  SatzWerte second = office.Record("KORE", "D_KORE_LFD", "2");
  std::string last = lines.back();
  last.erase(last.find_last_not_of(' ') + 1);
  EXPECT_EQ(second["D_KORE_BLATT"], last);
  EXPECT_EQ(second["D_KORE_ANZ"], "");
}

// Saving over a stored sheet updates its chunks, inserts missing ones and deletes surplus ones;
// other sheets stay as they were. An empty list (a mask whose sheet was never loaded, or whose
// load failed) writes nothing and deletes nothing: the stored sheet stays whole.
TEST(StoredCostSheet, SavingOverAStoredSheet) {
  struct Case {
    const char* name;
    int before, after;
    std::vector<std::string> chunks;
  };
  const std::vector<Case> cases = {
      {"3 chunks over 5", 90, 50, {"1", "2", "3"}},
      {"5 chunks over 3", 50, 90, {"1", "2", "3", "4", "5"}},
      {"1 chunk over 1", 5, 7, {"1"}},
      {"empty list over 3 chunks", 50, 0, {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    BillingOffice office;
    BlattMaske m(office.Db());
    ASSERT_EQ(Gespeichert(m, Blatt(c.before, "alt"), 1), 0);
    ASSERT_EQ(Gespeichert(m, Blatt(12, "anderes"), 2), 0);
    std::vector<std::string> lines = Blatt(c.after, "neu");
    EXPECT_EQ(Gespeichert(m, lines, 1), 0) << c.name;
    std::string anzahl;
    EXPECT_EQ(Abschnitte(office, "KORE", 1, &anzahl), c.chunks) << c.name;
    EXPECT_EQ(anzahl, std::to_string(c.chunks.size())) << c.name;
    EXPECT_EQ(Abschnitte(office, "KORE", 2), std::vector<std::string>{"1"}) << c.name;
    EXPECT_EQ(Geladen(office.Db(), 2), Blatt(12, "anderes")) << c.name;
    EXPECT_EQ(Geladen(office.Db(), 1), c.after > 0 ? lines : Blatt(c.before, "alt")) << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
  }
}

// The same sheet saved again, also after it was loaded afresh, writes the bytes of the first
// save: a first chunk that was inserted keeps its zero bytes behind the lines. A sheet with one
// line changed and one added changes the chunks it reaches and loads back as it is.
TEST(StoredCostSheet, SavingTheSameSheetAgainWritesTheSameBytes) {
  for (int n : {5, kZeilenJeAbschnitt + 3}) {
    BillingOffice office;
    BlattMaske m(office.Db());
    std::vector<std::string> lines = Blatt(n);
    ASSERT_EQ(Gespeichert(m, lines, 7), 0) << n;
    const std::vector<std::string> once = office.RecordBytes("KORE");
    ASSERT_EQ(once.size(), n > kZeilenJeAbschnitt ? 2u : 1u) << n;
    if (n < kZeilenJeAbschnitt) {
      EXPECT_EQ(once[0].back(), '\0');
    }

    EXPECT_EQ(m.Call(kSpeichern), 0) << n;
    EXPECT_EQ(office.RecordBytes("KORE"), once) << n;

    ASSERT_EQ(Gespeichert(m, Geladen(office.Db(), 7), 7), 0) << n;
    EXPECT_EQ(office.RecordBytes("KORE"), once) << n;

    std::vector<std::string> halbNeu = lines;
    halbNeu[1] = ZeitBlattZeile("geändert");
    halbNeu.push_back(ZeitBlattZeile("dazu"));
    ASSERT_EQ(Gespeichert(m, halbNeu, 7), 0) << n;
    EXPECT_EQ(Geladen(office.Db(), 7), halbNeu) << n;
    EXPECT_NE(office.RecordBytes("KORE")[0], once[0]) << n;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << n;
  }
}

// A refusal or a failed write leaves the stored sheet as it was and is answered with 1000.
TEST(StoredCostSheet, RefusalsAndFailuresLeaveTheStoredSheetAsItWas) {
  struct Case {
    const char* name;
    int lines;
    double zahl1;
    const char* table;
    std::string box;
    int ohneKennung = -1;  // a line whose code column is blank
  };
  const std::vector<Case> cases = {
      {"181 lines", 181, 0, "KORE",
       "Das Kostenblatt hat 181 Zeilen; im Datensatz KORE.KVI können höchstens 180 Zeilen "
       "gespeichert werden. Das Kostenblatt wurde nicht gespeichert."},
      {"a number of 6 characters", 10, 100, "KORE",
       "Der Wert 100,00 hat mehr als 5 Stellen und kann mit dem Kostenblatt nicht gespeichert "
       "werden. Das Kostenblatt wurde nicht gespeichert."},
      // A number of 51 digits: its text is longer than a buffer of 64 characters.
      {"a number of 1e50", 10, 1e50, "KORE",
       "Der Wert 100.000.000.000.000.007.629.769.841.091.887.003.294.964.970.946.560,00 hat mehr "
       "als 5 Stellen und kann mit dem Kostenblatt nicht gespeichert werden. Das Kostenblatt "
       "wurde nicht gespeichert."},
      {"a table that does not exist", 10, 0, "KORENIX",
       "Datensatz KORENIX.KVI kann nicht gelesen werden. Fehlerstatus: 12\nDie Datei der "
       "Datenbank wurde nicht gefunden. Bitte wenden Sie sich an Ihren Systembetreuer."},
      // It would end the sheet on loading: the lines after it would be lost.
      {"a line without a line code", 45, 0, "KORE",
       "Zeile 6 des Kostenblatts hat keine Zeilenkennung. Das Kostenblatt wurde nicht "
       "gespeichert.",
       5},
      // Chunk 3 has the first line of another sheet's chunk: its insert fails after chunks 1
      // and 2 were updated, and everything is rolled back.
      {"chunk 3 collides", 4 * kZeilenJeAbschnitt, 0, "KOREU",
       "Datensatz KOREU.KVI kann nicht geschrieben werden. Fehlerstatus: 5"},
  };
  for (const Case& c : cases) {
    BillingOffice office;
    BlattMaske m(office.Db());
    std::string table = c.table;
    std::string speichern = "0,1," + table + "," + table + "SA,0,6,3,7,8,9";
    if (table != "KORENIX") {
      ASSERT_EQ(Gespeichert(m, Blatt(2 * kZeilenJeAbschnitt, "alt"), 1, speichern), 0);
      ASSERT_EQ(Gespeichert(m, {ZeitBlattZeile("Kollision")}, 2, speichern), 0);
    }
    std::string before = table == "KORENIX" ? "" : office.Dump(table);
    std::vector<std::string> lines = Blatt(c.lines, "neu");
    lines[std::min<int>(c.lines - 1, 2 * kZeilenJeAbschnitt)] = ZeitBlattZeile("Kollision");
    if (c.ohneKennung >= 0) lines[c.ohneKennung] = ZeitBlattZeile("ohne Kennung", "     ");
    m.Setzen(lines);
    WriteLong(&m.mask, 0, 7, 1);
    WriteDouble(&m.mask, 0, 8, c.zahl1);
    WriteDouble(&m.mask, 0, 9, 12.5);
    Journal::Instance().Clear();
    EXPECT_EQ(m.Call(speichern), 1000) << c.name;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << c.name;
    EXPECT_EQ(Journal::Instance().Entries()[0].text, c.box) << c.name;
    EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Systemmeldung") << c.name;
    if (table != "KORENIX") {
      EXPECT_EQ(office.Dump(table), before) << c.name;
    }
  }
}

// The two numbers of the sheet form as 5-character texts; "KORE_ST" keeps two doubles and
// "KONO" nothing beside the lines.
TEST(StoredCostSheet, ExtraValuesByTable) {
  BillingOffice office;
  BlattMaske m(office.Db());
  std::vector<std::string> lines = Blatt(25);
  WriteDouble(&m.mask, 0, 8, 99.99);
  WriteDouble(&m.mask, 0, 9, -1.5);
  ASSERT_EQ(Gespeichert(m, lines, 3), 0);
  for (SatzWerte& r : office.Records("KORE")) {
    EXPECT_EQ(r["D_KORE_ZAHL1"], "99,99") << r["D_KORE_LFD"];
    EXPECT_EQ(r["D_KORE_ZAHL2"], "-1,50") << r["D_KORE_LFD"];
  }
  BlattMaske l(office.Db(), true);
  WriteLong(&l.mask, 0, 7, 3);
  ASSERT_EQ(l.Call(kLaden), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&l.mask, 0, 9), 99.99);
  EXPECT_DOUBLE_EQ(ReadDouble(&l.mask, 0, 10), -1.5);
  // A sheet that is not stored has no values: 0, not those of the sheet loaded before; the list
  // keeps its lines.
  WriteLong(&l.mask, 0, 7, 4);
  ASSERT_EQ(l.Call(kLaden), 0);
  EXPECT_EQ(ReadLong(&l.mask, 0, 8), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&l.mask, 0, 9), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&l.mask, 0, 10), 0);
  EXPECT_EQ(l.Zeilen(), lines);

  WriteDouble(&m.mask, 0, 10, 1234.56);
  WriteDouble(&m.mask, 0, 11, 20.45);
  ASSERT_EQ(Gespeichert(m, lines, 3, "0,1,KORE_ST,KORESTSA,0,6,3,7,8,9,10,11"), 0);
  BlattMaske st(office.Db(), true);
  WriteLong(&st.mask, 0, 7, 3);
  ASSERT_EQ(st.Call("1,1,KORE_ST,KORESTSA,0,6,3,7,8,9,10,11,12"), 0);
  EXPECT_EQ(st.Zeilen(), lines);
  EXPECT_DOUBLE_EQ(ReadDouble(&st.mask, 0, 11), 1234.56);
  EXPECT_DOUBLE_EQ(ReadDouble(&st.mask, 0, 12), 20.45);
  WriteLong(&st.mask, 0, 7, 4);
  ASSERT_EQ(st.Call("1,1,KORE_ST,KORESTSA,0,6,3,7,8,9,10,11,12"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&st.mask, 0, 11), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&st.mask, 0, 12), 0);
  EXPECT_EQ(office.Record("KORE_ST", "D_KST_LFD", "2")["D_AUSL_B_ST"], "20,45");

  ASSERT_EQ(Gespeichert(m, lines, 3, "0,1,KONO,KONOSA,0,4,3,7"), 0);
  EXPECT_EQ(Geladen(office.Db(), 3, "1,1,KONO,KONOSA,0,4,3,7,8"), lines);
}

// A legal-aid sheet tells its instance by the first fee line.
TEST(StoredCostSheet, InstanceNumeralOfALegalAidSheet) {
  struct Case {
    char first, later;
    bool withItem;
    const char* expected;
  };
  const std::vector<Case> cases = {{'2', '1', true, "II"},
                                   {'1', '2', true, "I"},
                                   {' ', '2', true, ""},
                                   {'2', '1', false, "alt"}};
  for (const Case& c : cases) {
    BillingOffice office;
    BlattMaske m(office.Db());
    m.mask.AddField(13, FieldKind::Text, 3);
    std::vector<std::string> lines = {ZeitBlattZeile("Wert", "_WERT"),
                                      ZeitBlattZeile("Gebühr", "aGEBU"),
                                      ZeitBlattZeile("Gebühr", "aGEBU")};
    lines[1][81] = c.first;
    lines[2][81] = c.later;
    ASSERT_EQ(Gespeichert(m, lines, 6, "0,1,KORE_PKH,KOREPKHSA,0,6,3,7,8,9"), 0);
    BlattMaske l(office.Db(), true);
    l.mask.AddField(13, FieldKind::Text, 3);
    WriteText(&l.mask, 0, 13, "alt");
    WriteLong(&l.mask, 0, 7, 6);
    std::string args = "1,1,KORE_PKH,KOREPKHSA,0,6,3,7,8,9,10";
    if (c.withItem) args += ",13";
    ASSERT_EQ(l.Call(args), 0);
    EXPECT_EQ(ReadText(&l.mask, 0, 13, 4), c.expected) << c.first << c.withItem;
    EXPECT_EQ(l.Zeilen(), lines);
    // A sheet that is not stored has no instance.
    WriteLong(&l.mask, 0, 7, 7);
    ASSERT_EQ(l.Call(args), 0);
    EXPECT_EQ(ReadText(&l.mask, 0, 13, 4), c.withItem ? "" : "alt") << c.first << c.withItem;
  }
}

// A stored sheet that can not be loaded whole is reported by its number and not loaded at all:
// result 1000, the list and its line count as they were, so that no save overwrites the lines
// that are still stored. Its chunks are fixtures (chunk digit, count digit, lines).
TEST(StoredCostSheet, DamagedSheetsAreNotLoaded) {
  auto chunk = [](int lfd, const char* anz, const std::vector<std::string>& lines) {
    std::string blatt;
    for (const std::string& line : lines) blatt += line;
    return "D_KORE_NR=8 D_KORE_LFD=" + std::to_string(lfd) + " D_KORE_ANZ=\"" + anz +
           "\" D_KORE_BLATT=\"" + blatt + "\"\n";
  };
  std::vector<std::string> full = Blatt(kZeilenJeAbschnitt);
  std::vector<std::string> gap = Blatt(8);
  gap[5] = ZeitBlattZeile("ohne Kennung", "     ");
  struct Case {
    const char* name;
    std::string chunks;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"count digit not a digit", chunk(1, "x", full), "die Zahl seiner Abschnitte fehlt"},
      {"count digit 0", chunk(1, "0", full), "die Zahl seiner Abschnitte fehlt"},
      {"count past the stored chunks", chunk(1, "2", full), "Abschnitt 2 von 2 fehlt"},
      {"count past a short chunk", chunk(1, "3", full) + chunk(2, "", Blatt(5)),
       "Abschnitt 2 endet vor dem letzten von 3"},
      {"an empty last chunk", chunk(1, "2", full) + chunk(2, "", {}), "Abschnitt 2 ist leer"},
      {"an empty record", chunk(1, "1", {}), "Abschnitt 1 ist leer"},
      {"a line without code before others", chunk(1, "1", gap),
       "in Abschnitt 1 steht eine Zeile ohne Zeilenkennung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BillingOffice office("table KORE\n" + c.chunks);
    BlattMaske l(office.Db(), true);
    l.Setzen({"bleibt"});
    WriteLong(&l.mask, 0, 7, 8);
    WriteLong(&l.mask, 0, 8, 99);
    EXPECT_EQ(l.Call(kLaden), 1000);
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Systemmeldung] Das gespeicherte Kostenblatt 8 "
                                       "(Datensatz KORE.KVI) ist beschädigt: " +
                                       c.why +
                                       ". Es wurde nicht geladen; bitte wenden Sie sich an Ihren "
                                       "Systembetreuer. -> OK"});
    EXPECT_EQ(l.Zeilen(), std::vector<std::string>{"bleibt"});
    EXPECT_EQ(ReadLong(&l.mask, 0, 8), 99);
  }
}

// A chunk that another program cut short, and a read that fails, are reported with their status
// and its cause, never taken for "no sheet stored".
TEST(StoredCostSheet, ReadFailuresOnLoadingAreReported) {
  for (bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "chunk cut short" : "read error");
    BillingOffice office;
    BlattMaske m(office.Db());
    ASSERT_EQ(Gespeichert(m, Blatt(25), 8), 0);
    if (cut) {
      sqlite3* raw = nullptr;
      ASSERT_EQ(sqlite3_open((office.Root() / "office" / "DATA" / "KVI.DB").c_str(), &raw),
                SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(raw,
                             "UPDATE t1 SET rec = substr(rec, 1, 1000) WHERE id = (SELECT max(id) "
                             "FROM t1)",
                             nullptr, nullptr, nullptr),
                SQLITE_OK);
      sqlite3_close(raw);
    } else {
      office.Reopen({.diskFaults = true});
      office.Db()->Engine().TestFaults().FailDisk(isam::Disk::Read, 1, SQLITE_IOERR_READ);
    }
    Journal::Instance().Clear();
    BlattMaske l(office.Db(), true);
    l.Setzen({"bleibt"});
    WriteLong(&l.mask, 0, 7, 8);
    EXPECT_EQ(l.Call(kLaden), 1000);
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
    EXPECT_EQ(Journal::Instance().Entries()[0].text,
              "Das gespeicherte Kostenblatt 8 (Datensatz KORE.KVI) kann nicht geladen werden. "
              "Fehlerstatus: 2\n" +
                  std::string(isam::StatusCause(ISAM_IO_ERROR)));
    EXPECT_EQ(l.Zeilen(), std::vector<std::string>{"bleibt"});
  }
}

// An I/O error at any one disk operation of a save over a stored sheet: either the save is
// done without a word and the new sheet is stored, or it is reported and the old sheet stays
// whole. An error in a read makes SQLite roll the transaction back by itself; no later write of
// the save may then stand on its own.
TEST(StoredCostSheet, SaveWithAnIoErrorAtEveryDiskOperation) {
  BillingOffice office;
  std::vector<std::string> alt = Blatt(25, "alt"), neu = Blatt(45, "neu");
  {
    BlattMaske m(office.Db());
    ASSERT_EQ(Gespeichert(m, alt, 1), 0);
  }
  namespace fs = std::filesystem;
  const fs::path files = office.Root() / "office", kept = office.Root() / "kept";
  office.Reopen();  // the files closed before they are copied
  fs::copy(files, kept, fs::copy_options::recursive);
  office.Reopen({.diskFaults = true});
  office.Db()->Engine().TestFaults().Clear();
  {
    BlattMaske m(office.Db());
    ASSERT_EQ(Gespeichert(m, neu, 1), 0);
  }
  const int points = office.Db()->Engine().TestFaults().DiskOperations();
  ASSERT_GT(points, 10);
  int reported = 0;
  for (int point = 1; point <= points; ++point) {
    SCOPED_TRACE("I/O error at disk operation " + std::to_string(point));
    office.Reopen();
    fs::remove_all(files);
    fs::copy(kept, files, fs::copy_options::recursive);
    office.Reopen({.diskFaults = true});
    office.Db()->Engine().TestFaults().FailDisk(isam::Disk::Any, point, SQLITE_IOERR);
    Journal::Instance().Clear();
    BlattMaske m(office.Db());
    int result = Gespeichert(m, neu, 1);
    bool box = !Journal::Instance().Entries().empty();
    EXPECT_EQ(result == 0, !box);
    // An error at the sync after the commit: the sheet is saved, but not known to be on the
    // disk, and the box says that the outcome is not known.
    const bool unknown = office.Db()->Engine().OutcomeUnknown();
    office.Reopen();
    std::vector<std::string> stored = Geladen(office.Db(), 1);
    EXPECT_TRUE(stored == (box && !unknown ? alt : neu))
        << (box ? "reported" : "done") << ", stored " << stored.size() << " lines from "
        << (stored.empty() ? "" : stored.front().substr(0, 5));
    if (box) ++reported;
  }
  EXPECT_GT(reported, 0);
}

// While another workstation holds the database longer than the engine waits, a save writes
// nothing at all and says that another workstation is at work.
TEST(StoredCostSheet, AnotherWorkstationHoldsTheDatabase) {
  BillingOffice office;
  std::vector<std::string> alt = Blatt(25, "alt");
  {
    BlattMaske m(office.Db());
    ASSERT_EQ(Gespeichert(m, alt, 1), 0);
  }
  office.Reopen({.busyTimeoutMs = 100});
  isam::EngineOptions options;
  options.root = office.Root() / "office";
  options.officeFolder = options.root / "DATA";
  options.bookFolder = options.root / "FIBU";
  options.dictionaryDir = office.Root() / "dictionary";
  std::string error;
  std::unique_ptr<isam::Engine> other = isam::Engine::Open(options, &error);
  ASSERT_TRUE(other) << error;
  ASSERT_EQ(other->StartTransaction(), ISAM_OK);
  Journal::Instance().Clear();
  BlattMaske m(office.Db());
  EXPECT_EQ(Gespeichert(m, Blatt(45, "neu"), 1), 1000);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Systemmeldung] Datensatz KORE.KVI kann nicht geschrieben werden. "
                "Fehlerstatus: 85\n" +
                std::string(isam::StatusCause(ISAM_FILE_IN_USE)) + " -> OK"});
  other->AbortTransaction();
  EXPECT_EQ(Geladen(office.Db(), 1), alt);
}

// Runs `schreiben` on a second workstation of the office when the load of this one has read the
// first chunk of `table`, and gives the save the time it needs to commit; the load then reads the
// other chunks. Joins the second workstation's work before it returns the load's lines.
template <class Laden, class Schreiben>
std::vector<std::string> LadenWaehrendGespeichert(BillingOffice& office, const char* table,
                                                  Laden laden, Schreiben schreiben) {
  CKVI_IsamKavi other(office.Root() / "office", office.Root() / "dictionary");
  std::atomic<bool> fertig{false};
  std::thread zweiter;
  office.Db()->Engine().TestFaults().AfterRead(table, 1, [&] {
    zweiter = std::thread([&] {
      schreiben(&other);
      fertig = true;
    });
    for (int i = 0; i < 60 && !fertig; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  std::vector<std::string> lines = laden();
  if (zweiter.joinable()) zweiter.join();
  EXPECT_TRUE(fertig);
  return lines;
}

// Without the sheet nothing is saved or appended (the load, which hands out the count, is refused
// without it: missing_lists_test.cpp).
TEST(StoredCostSheet, WithoutTheCostSheetFieldNothingHappens) {
  BillingOffice office;
  CKVI_Window mask(office.Db());
  for (const char* args : {"0,1,KORE,KORESA,0,6,3,7,8,9", "3,1,KORE_AV,KOREAVSA,0,5,6,7,8",
                           "4,1,KORE_AV,KOREAVSA,0,5,6", "2,1", "7"})
    EXPECT_EQ(KaViKorInDatei(&mask, 0, args), 0) << args;
  EXPECT_EQ(office.Dump("KORE"), "");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// ---------------------------------------------------------------------------------------------
// Invoice form

// The invoice mask: list 1, invoice number in two parts (5: 1 character, 6: 10 characters),
// file number 7, participant 8; for loading and deleting the whole number in 5 and the
// participant in 6.
struct RechnungsMaske : BlattMaske {
  explicit RechnungsMaske(CKVI_IsamKavi* db) : BlattMaske(db) {
    mask.AddField(5, FieldKind::Text, 11);
    mask.AddField(6, FieldKind::Text, 11);
    mask.AddField(20, FieldKind::Text, 11);
    mask.AddField(21, FieldKind::Long);
  }
};

const std::string kRechnungSpeichern = "3,1,KORE_AV,KOREAVSA,0,5,6,7,8";
const std::string kRechnungLaden = "4,1,KORE_AV,KOREAVSA,0,20,21";
const std::string kRechnungLoeschen = "5,KORE_AV,KOREAVSA,0,20,21";

int RechnungGespeichert(RechnungsMaske& m, const std::vector<std::string>& lines,
                        const char* nummer = "0000123/26") {
  m.Setzen(lines);
  WriteText(&m.mask, 0, 5, "R");
  WriteText(&m.mask, 0, 6, nummer);
  WriteLong(&m.mask, 0, 7, 4711);
  WriteLong(&m.mask, 0, 8, 33);
  return m.Call(kRechnungSpeichern);
}

void RechnungWaehlen(RechnungsMaske& m, const char* nummer = "R0000123/26", int32_t m2 = 33) {
  WriteText(&m.mask, 0, 20, nummer);
  WriteLong(&m.mask, 0, 21, m2);
}

TEST(StoredInvoiceSheet, SaveAppendAndDelete) {
  BillingOffice office;
  RechnungsMaske m(office.Db());
  std::vector<std::string> lines = Blatt(45);
  ASSERT_EQ(RechnungGespeichert(m, lines), 0);
  std::vector<SatzWerte> records = office.Records("KORE_AV");
  ASSERT_EQ(records.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(records[k]["D_RNR_AV"], "R0000123/26");
    EXPECT_EQ(records[k]["D_M2NR_AV"], "33");
    EXPECT_EQ(records[k]["D_STNR_AV"], "4711");
    EXPECT_EQ(records[k]["D_RLFD_AV"], std::to_string(k + 1));
    EXPECT_EQ(records[k]["D_ANZSATZ_AV"], k == 0 ? "3" : "");
  }
  ASSERT_EQ(RechnungGespeichert(m, Blatt(3, "andere"), "0000124/26"), 0);

  RechnungsMaske l(office.Db());
  l.Setzen({"davor"});
  RechnungWaehlen(l);
  ASSERT_EQ(l.Call(kRechnungLaden), 0);
  std::vector<std::string> expected = {"davor"};
  expected.insert(expected.end(), lines.begin(), lines.end());
  EXPECT_EQ(l.Zeilen(), expected);

  ASSERT_EQ(l.Call(kRechnungLoeschen), 0);
  EXPECT_EQ(office.Records("KORE_AV").size(), 1u);
  EXPECT_EQ(office.Records("KORE_AV")[0]["D_RNR_AV"], "R0000124/26");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(StoredInvoiceSheet, FailuresAreReportedAndChangeNothing) {
  struct Case {
    const char* name;
    std::string args;
    std::vector<std::string> lines;  // list of the saving mask
    const char* nummer;              // invoice number chosen for loading and deleting
    int expected;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"empty list", kRechnungSpeichern, {}, "", 0, ""},
      {"stored once already", kRechnungSpeichern, Blatt(25), "", 1000,
       "Datensatz KORE_AV.KVI kann nicht geschrieben werden. Fehlerstatus: 5"},
      {"too long", kRechnungSpeichern, Blatt(181), "", 1000,
       "Das Kostenblatt hat 181 Zeilen; im Datensatz KORE_AV.KVI können höchstens 180 Zeilen "
       "gespeichert werden. Das Kostenblatt wurde nicht gespeichert."},
      {"loading a missing invoice",
       kRechnungLaden,
       {},
       "R0000999/26",
       1000,
       "Datensatz KORE_AV.KVI wurde nicht gefunden. Fehlerstatus: 4"},
      {"deleting a missing invoice",
       kRechnungLoeschen,
       {},
       "R0000999/26",
       1000,
       "Datensatz KORE_AV.KVI wurde nicht gefunden. Fehlerstatus: 4"},
  };
  for (const Case& c : cases) {
    BillingOffice office;
    RechnungsMaske m(office.Db());
    ASSERT_EQ(RechnungGespeichert(m, Blatt(30)), 0);
    std::string before = office.Dump("KORE_AV");
    Journal::Instance().Clear();
    RechnungsMaske t(office.Db());
    t.Setzen(c.lines);
    WriteText(&t.mask, 0, 5, "R");
    WriteText(&t.mask, 0, 6, "0000123/26");
    WriteLong(&t.mask, 0, 7, 4711);
    WriteLong(&t.mask, 0, 8, 33);
    RechnungWaehlen(t, c.nummer);
    EXPECT_EQ(t.Call(c.args), c.expected) << c.name;
    std::vector<std::string> boxes;
    for (const auto& e : Journal::Instance().Entries()) boxes.push_back(e.text);
    EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box})
        << c.name;
    EXPECT_EQ(office.Dump("KORE_AV"), before) << c.name;
    EXPECT_EQ(t.Zeilen(), c.lines) << c.name;
  }
}

// A sheet loaded while another workstation saves it anew (or deletes the invoice form) is loaded
// as it was before, every chunk from one state; the other workstation's change is whole after it.
TEST(StoredCostSheet, ALoadBesideASaveSeesOneStateWhole) {
  // The second workstation runs in a thread of this process, where its call joins the load's
  // journal: what it changes on its own mask is no change of the load's, whose declaration the
  // check compares it with.
  kvi::testing::BefundeSammeln befunde;
  {
    BillingOffice office;
    BlattMaske m(office.Db());
    const std::vector<std::string> alt = Blatt(45, "alt"), neu = Blatt(25, "neu");
    ASSERT_EQ(Gespeichert(m, alt, 1), 0);
    const std::vector<std::string> geladen = LadenWaehrendGespeichert(
        office, "KORE", [&] { return Geladen(office.Db(), 1); },
        [&](CKVI_IsamKavi* db) {
          BlattMaske zweite(db);
          EXPECT_EQ(Gespeichert(zweite, neu, 1), 0);
        });
    EXPECT_EQ(geladen, alt);
    EXPECT_EQ(Geladen(office.Db(), 1), neu);
    EXPECT_TRUE(Journal::Instance().Entries().empty());
  }
  {
    BillingOffice office;
    RechnungsMaske m(office.Db());
    const std::vector<std::string> lines = Blatt(45);
    ASSERT_EQ(RechnungGespeichert(m, lines), 0);
    RechnungsMaske l(office.Db());
    RechnungWaehlen(l);
    const std::vector<std::string> geladen = LadenWaehrendGespeichert(
        office, "KORE_AV",
        [&] {
          EXPECT_EQ(l.Call(kRechnungLaden), 0);
          return l.Zeilen();
        },
        [&](CKVI_IsamKavi* db) {
          RechnungsMaske zweite(db);
          RechnungWaehlen(zweite);
          EXPECT_EQ(zweite.Call(kRechnungLoeschen), 0);
        });
    EXPECT_EQ(geladen, lines);
    EXPECT_EQ(office.Dump("KORE_AV"), "");
    EXPECT_TRUE(Journal::Instance().Entries().empty());
  }
  for (const std::string& befund : befunde.befunde)
    EXPECT_NE(befund.find("der Maske außerhalb der Kette des Aufrufs"), std::string::npos)
        << befund;
}

}  // namespace
