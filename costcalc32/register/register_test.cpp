// KaViKosRegister: the register's tables checked after each sub-function, the lists of the
// register masks line by line, and each multi-record step failed write by write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "common/list_line.h"
#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "isamdb/faults.h"
#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/taken_once_testing.h"
#include "winapi/journal.h"

namespace {

using namespace kosto_test;
using Zeilen = std::vector<std::string>;

unsigned short Tag(const char* text) {
  unsigned short tag = 0;
  StringToJulianDate(text, &tag);
  return tag;
}

// A text with pieces at their columns, `laenge` characters.
std::string RegisterLinie(std::initializer_list<std::pair<int, std::string>> teile,
                          std::size_t laenge) {
  std::string z(laenge, ' ');
  for (const auto& [spalte, text] : teile)
    z.replace(static_cast<std::size_t>(spalte), text.size(), text);
  return z;
}
std::string Rechts(const std::string& text, std::size_t breite) {
  return std::string(breite - text.size(), ' ') + text;
}

struct Register {
  kvi::testing::TestOffice buero;
  CKVI_Window M{buero.Db(), nullptr, "Register"};
  explicit Register(const std::string& fixture = "") : buero(fixture) {
    for (int f : {1, 2, 3}) M.AddField(f, FieldKind::List);
    for (int f : {10, 11, 12, 13}) M.AddField(f, FieldKind::Long);
    for (int f = 20; f < 26; ++f) M.AddField(f, FieldKind::Double);
    M.AddField(30, FieldKind::Text, 150);
    M.AddField(31, FieldKind::Text, 10);
    M.AddField(32, FieldKind::Text, 10);
    M.AddField(33, FieldKind::Text, 10);
    M.AddField(34, FieldKind::Date);
    kvi::Journal::Instance().Clear();
  }
  ~Register() { kvi::Journal::Instance().Clear(); }
  TListBox& Liste(int feld) { return *static_cast<TListBox*>(M.Field(feld)->control.get()); }
  void Setzen(int feld, const Zeilen& zeilen) {
    Liste(feld).ClearList();
    for (const std::string& z : zeilen) Liste(feld).AddString(z.c_str());
  }
  int Rufen(const std::string& args) { return KaViKosRegister(&M, 0, args.c_str()); }
  std::vector<int> Meldungen() { return kvi::Journal::Instance().MessageNumbers(); }
};

// Sub-function 0: the deed reference mark and the share of the last share line before the end;
// sub-functions 5 and 7 the line count and the amount of the first line's columns 91-100.
TEST(KaViKosRegister, MarkShareCountAndFirstAmount) {
  struct Fall {
    const char* name;
    Zeilen blatt;
    const char* marke;
    int zaehler, nenner;
  } const faelle[] = {
      {"mark and fraction",
       {Zeile("_INST0", "Kauf").Marke(99), Zeile("eNDSU1"),
        Zeile("oQUOT0").Rechts(86, 8, "1").Rechts(94, 6, "3")},
       "1",
       1,
       3},
      // The percentage times 100 over 10000: 25 %.
      {"percentage",
       {Zeile("_INST0", "Kauf"), Zeile("oPROZ0").Rechts(86, 8, "2500").Rechts(94, 6, "100"),
        Zeile("_LEER0")},
       "0",
       2500,
       10000},
      {"a share before the end sum counts not",
       {Zeile("_INST0"), Zeile("oPROZ0").Rechts(86, 8, "50"), Zeile("ENDSU0"), Zeile("_LEER0")},
       "0",
       -1,
       -1},
  };
  for (const Fall& f : faelle) {
    Register r;
    r.Setzen(1, f.blatt);
    kvi::WriteLong(&r.M, 0, 10, -1);
    kvi::WriteLong(&r.M, 0, 11, -1);
    EXPECT_EQ(0, r.Rufen("0,1,31,10,11"));
    EXPECT_EQ(f.marke, kvi::ReadText(&r.M, 0, 31, 11)) << f.name;
    EXPECT_EQ(f.zaehler, kvi::ReadLong(&r.M, 0, 10)) << f.name;
    EXPECT_EQ(f.nenner, kvi::ReadLong(&r.M, 0, 11)) << f.name;
  }
  Register r;
  r.Setzen(2, {RegisterLinie({{91, "  1.234,50"}}, 110), "zweite"});
  EXPECT_EQ(0, r.Rufen("5,2,12"));
  EXPECT_EQ(2, kvi::ReadLong(&r.M, 0, 12));
  EXPECT_EQ(0, r.Rufen("7,2,0,30"));
  EXPECT_EQ("    1.234,50", kvi::ReadText(&r.M, 0, 30, 151));
}

// Sub-functions 0 and 5 with an item 1 that names no list: refused naming the item, the fields
// of the call before as they were (the call answered as done, and they stood as its own).
TEST(KaViKosRegister, WithoutTheListTheFiguresAreRefused) {
  const std::string box =
      "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert. "
      "-> OK";
  for (const char* args : {"0,9,31,10,11", "5,9,12"}) {
    Register r;
    r.Setzen(1, {Zeile("_INST0", "Kauf").Marke(99), Zeile("oQUOT0").Rechts(86, 8, "1")});
    kvi::WriteText(&r.M, 0, 31, "7");
    for (int f : {10, 11, 12}) kvi::WriteLong(&r.M, 0, f, 7);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(1000, r.Rufen(args)) << args;
    EXPECT_EQ("7", kvi::ReadText(&r.M, 0, 31, 11)) << args;
    for (int f : {10, 11, 12}) EXPECT_EQ(7, kvi::ReadLong(&r.M, 0, f)) << args;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), Zeilen{box}) << args;
  }
}

// Sub-function 8: the highest number of the records of a deed reference plus 1; 1 without one.
TEST(KaViKosRegister, NextFreeNumber) {
  Register r(
      "table NOREGIST\nD_NR_URNR=815 D_NR_UEBNR=3\nD_NR_URNR=815 D_NR_UEBNR=7\n"
      "D_NR_URNR=815 D_NR_UEBNR=5\nD_NR_URNR=816 D_NR_UEBNR=9\n");
  for (const auto& [urkunde, naechste] : {std::pair{815, 8}, {816, 10}, {817, 1}}) {
    kvi::WriteLong(&r.M, 0, 10, urkunde);
    EXPECT_EQ(0, r.Rufen("8,NOREGIST,NOREGISTSA,0,13,10,11"));
    EXPECT_EQ(naechste, kvi::ReadLong(&r.M, 0, 11)) << urkunde;
  }
  EXPECT_EQ(1000, r.Rufen("8,NOREGISTX,NOREGISTSA,0,13,10,11"));
}

// At the largest number the numbers of a deed are used up: none is handed out (a stored
// 2147483647 plus 1 would wrap round to -2147483648), the field stays as it was.
TEST(KaViKosRegister, NextFreeNumberAtItsTopIsRefused) {
  Register r(
      "table NOREGIST\nD_NR_URNR=815 D_NR_UEBNR=2147483646\n"
      "D_NR_URNR=816 D_NR_UEBNR=2147483647\n");
  kvi::WriteLong(&r.M, 0, 10, 815);
  EXPECT_EQ(0, r.Rufen("8,NOREGIST,NOREGISTSA,0,13,10,11"));
  EXPECT_EQ(INT32_MAX, kvi::ReadLong(&r.M, 0, 11));
  kvi::WriteLong(&r.M, 0, 10, 816);
  kvi::WriteLong(&r.M, 0, 11, 4711);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(1000, r.Rufen("8,NOREGIST,NOREGISTSA,0,13,10,11"));
  EXPECT_EQ(4711, kvi::ReadLong(&r.M, 0, 11));
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die nächste Nummer 2.147.483.648 liegt nicht "
                                     "zwischen -2.147.483.648 und 2.147.483.647. Es wurde nichts "
                                     "geändert. -> OK"});
}

// Sub-function 10: the first amounts of a month make its record, later ones add to it; the month
// of 5 March is " 3". A negative amount and an empty date are refused.
TEST(KaViKosRegister, MonthlyTotals) {
  Register r;
  kvi::WriteText(&r.M, 0, 32, "AB");
  kvi::WriteText(&r.M, 0, 33, "UR");
  kvi::WriteDate(&r.M, 0, 34, Tag("05.03.2024"));
  for (int k = 0; k < 6; ++k) kvi::WriteDouble(&r.M, 0, 20 + k, 10.5 * (k + 1));
  const std::string args = "10,NOMONAT,NOMONATSA,0,20,21,22,23,24,25,32,33,34";
  EXPECT_EQ(0, r.Rufen(args));
  EXPECT_EQ(0, r.Rufen(args));
  EXPECT_EQ(
      "D_NM_NOTAR=AB D_NM_GRUPPE=UR D_NM_MONAT=\" 3\" D_NM_BETRAG1=21,00 D_NM_BETRAG2=42,00 "
      "D_NM_BETRAG3=63,00 D_NM_BETRAG4=84,00 D_NM_BETRAG5=105,00 D_NM_BETRAG6=126,00\n",
      r.buero.Dump("NOMONAT"));
  kvi::WriteDouble(&r.M, 0, 20, -1);
  EXPECT_EQ(1000, r.Rufen(args));
  EXPECT_NE(std::string::npos, r.buero.Dump("NOMONAT").find("D_NM_BETRAG1=21,00"));
  // Without a date the amounts went into a record of no month (a blank month key).
  kvi::WriteDouble(&r.M, 0, 20, 10.5);
  kvi::WriteDate(&r.M, 0, 34, KVI_NO_DATE);
  const std::string vorher = r.buero.Dump("NOMONAT");
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(1000, r.Rufen(args));
  EXPECT_EQ(vorher, r.buero.Dump("NOMONAT"));
  ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
  EXPECT_NE(std::string::npos,
            kvi::Journal::Instance().Entries()[0].text.find("Das Datum des Monats fehlt."));
}

// The register list: six amounts at 101 + 15 i, deed reference, notary, group, date, transfer.
std::string RegisterZeile(int urkunde, int uebergabe, std::vector<std::string> betraege,
                          const char* datum = "05.03.2024") {
  std::string z(230, ' ');
  for (std::size_t k = 0; k < betraege.size(); ++k)
    z.replace(101 + 15 * k, 15, Rechts(betraege[k], 15));
  z.replace(191, 12, Rechts(std::to_string(urkunde), 12));
  z.replace(204, 5, "AB UR");
  z.replace(209, 10, datum);
  z.replace(220, 10, Rechts(std::to_string(uebergabe), 10));
  return z;
}

// Sub-function 12: transfers 7, 7, 8, 7 give three lines, 7 merged with its neighbour only.
TEST(KaViKosRegister, MergeByTransferWithNeighboursOnly) {
  Register r;
  r.Setzen(3, {RegisterZeile(1, 7, {"10,00", "1,00"}), RegisterZeile(2, 7, {"20,00", "2,00"}),
               RegisterZeile(3, 8, {"30,00"}), RegisterZeile(4, 7, {"40,00"})});
  EXPECT_EQ(0, r.Rufen("12,3"));
  const Zeilen z = r.Liste(3).Items();
  ASSERT_EQ(3u, z.size());
  EXPECT_EQ("          30,00", z[0].substr(101, 15));
  EXPECT_EQ("           3,00", z[0].substr(116, 15));
  EXPECT_EQ("          33,00", z[0].substr(41, 15));
  EXPECT_EQ("          30,00", z[1].substr(41, 15));
  EXPECT_EQ(RegisterZeile(4, 7, {"40,00"}), z[2]);
}

// Sub-function 13: the register entries of the selected line's deed and transfer go, and the
// month loses the amounts of the entries deleted, once: levy 60 + other 20 + court 7 + VAT 19 of
// deed 815's transfer 3, whichever of its lines are selected (the list shows one line per value
// row, or one line that sub-function 12 merged with deed 816 of the same transfer). The month lost
// the selected line's amounts: 60 and 19 with one of the two lines selected, although both
// entries went; with the merged line also deed 816's 40, whose entry stays. Failing each write in
// turn leaves both tables as before.
TEST(KaViKosRegister, DeleteSelectedRegisterLines) {
  const std::string fixture =
      "table NOREGIST\nD_NR_URNR=815 D_NR_UEBNR=3 D_NR_WERT=1000 D_NR_ABGABE=60 D_NR_MWST=19\n"
      "D_NR_URNR=815 D_NR_UEBNR=4 D_NR_WERT=2000 D_NR_ABGABE=5\n"
      "D_NR_URNR=815 D_NR_UEBNR=3 D_NR_WERT=3000 D_NR_SONST=20 D_NR_FREMD=7\n"
      "D_NR_URNR=816 D_NR_UEBNR=3 D_NR_WERT=500 D_NR_ABGABE=40\n"
      "table NOMONAT\nD_NM_NOTAR=AB D_NM_GRUPPE=UR D_NM_MONAT=\" 3\" D_NM_BETRAG1=105 "
      "D_NM_BETRAG2=50 D_NM_BETRAG5=10 D_NM_BETRAG6=30\n";
  const std::string args = "13,3,NOREGIST,NOREGISTSA,0,NOMONAT,NOMONATSA,0";
  const std::string erste = RegisterZeile(815, 3, {"60,00", "", "", "", "", "19,00"});
  const std::string zweite = RegisterZeile(815, 3, {"", "20,00", "", "", "7,00"});
  const std::string zusammen = RegisterZeile(815, 3, {"100,00", "20,00", "", "", "7,00", "19,00"});
  const std::string danach =
      "D_NM_BETRAG1=45,00 D_NM_BETRAG2=30,00 D_NM_BETRAG3=0,00 D_NM_BETRAG4=0,00 "
      "D_NM_BETRAG5=3,00 D_NM_BETRAG6=11,00";
  const struct {
    const char* name;
    Zeilen zeilen;
    std::vector<int> auswahl;
  } faelle[] = {{"one of the deed's two lines", {erste, zweite}, {0}},
                {"the other of them", {erste, zweite}, {1}},
                {"both of them", {erste, zweite}, {0, 1}},
                {"a line merged with deed 816", {zusammen}, {0}}};
  for (const auto& f : faelle) {
    Register r(fixture);
    r.M.AddField(4, FieldKind::MultiList);
    r.Setzen(4, f.zeilen);
    for (int i : f.auswahl) r.Liste(4).SetSelIndexes(&i, 1, true);
    const std::string args4 = "13,4,NOREGIST,NOREGISTSA,0,NOMONAT,NOMONATSA,0";
    EXPECT_EQ(0, r.Rufen(args4)) << f.name;
    const std::string rest = r.buero.Dump("NOREGIST");
    EXPECT_EQ(std::string::npos, rest.find("D_NR_WERT=1000,00")) << f.name;
    EXPECT_EQ(std::string::npos, rest.find("D_NR_WERT=3000,00")) << f.name;
    EXPECT_NE(std::string::npos, rest.find("D_NR_WERT=2000,00")) << f.name;
    EXPECT_NE(std::string::npos, rest.find("D_NR_WERT=500,00")) << f.name;
    EXPECT_NE(std::string::npos, r.buero.Dump("NOMONAT").find(danach)) << f.name;
    // Called again with the same selection: the entries are gone, the month stays.
    const std::string monat = r.buero.Dump("NOMONAT");
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, r.Rufen(args4)) << f.name;
    EXPECT_EQ(rest, r.buero.Dump("NOREGIST")) << f.name;
    EXPECT_EQ(monat, r.buero.Dump("NOMONAT")) << f.name;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              Zeilen{kvi::testing::NothingNewBox("Die gewählten Einträge sind bereits aus dem "
                                                 "Register gelöscht. Es wurde nichts geändert.")})
        << f.name;
  }
  {
    // Beside a line already deleted, the other transfer of the deed: its entry and its 5,00.
    Register r(fixture);
    r.Setzen(3, {erste});
    r.Liste(3).SetSelIndex(0);
    EXPECT_EQ(0, r.Rufen(args));
    r.M.AddField(4, FieldKind::MultiList);
    r.Setzen(4, {erste, RegisterZeile(815, 4, {"5,00"})});
    r.Liste(4).SetSelIndexes(nullptr, -1, true);
    EXPECT_EQ(0, r.Rufen("13,4,NOREGIST,NOREGISTSA,0,NOMONAT,NOMONATSA,0"));
    EXPECT_EQ(std::string::npos, r.buero.Dump("NOREGIST").find("D_NR_WERT=2000,00"));
    EXPECT_NE(std::string::npos,
              r.buero.Dump("NOMONAT").find("D_NM_BETRAG1=40,00 D_NM_BETRAG2=30,00"));
  }
  const struct {
    int operation;
    const char* tabelle;
    int at;
    int meldung;
  } fehler[] = {{ISAM_DELETE, "NOREGIST", 1, 21003},
                {ISAM_DELETE, "NOREGIST", 2, 21003},
                {ISAM_UPDATE, "NOMONAT", 1, 14230}};
  for (const auto& f : fehler) {
    Register r(fixture);
    const std::string register_ = r.buero.Dump("NOREGIST");
    const std::string monat = r.buero.Dump("NOMONAT");
    r.Setzen(3, {RegisterZeile(815, 3, {"60,00", "20,00"})});
    r.Liste(3).SetSelIndex(0);
    r.buero.Db()->Engine().TestFaults().FailRecord(f.operation, f.tabelle, ISAM_IO_ERROR, f.at);
    EXPECT_EQ(1000, r.Rufen(args)) << f.tabelle << f.at;
    EXPECT_EQ(std::vector<int>{f.meldung}, r.Meldungen());
    EXPECT_EQ(register_, r.buero.Dump("NOREGIST")) << f.tabelle << f.at;
    EXPECT_EQ(monat, r.buero.Dump("NOMONAT")) << f.tabelle << f.at;
    // The re-run does the whole step.
    EXPECT_EQ(0, r.Rufen(args));
    EXPECT_EQ(std::string::npos, r.buero.Dump("NOREGIST").find("3000"));
  }
  // A month without record: 14237, nothing deleted.
  Register r(fixture);
  const std::string register_ = r.buero.Dump("NOREGIST");
  r.Setzen(3, {RegisterZeile(815, 3, {"60,00"}, "05.04.2024")});
  r.Liste(3).SetSelIndex(0);
  EXPECT_EQ(1000, r.Rufen(args));
  EXPECT_EQ(std::vector<int>{14237}, r.Meldungen());
  EXPECT_EQ(register_, r.buero.Dump("NOREGIST"));
}

// A deed or transfer number that is no number was read as 0 and deleted the entries of deed 0:
// each is refused with a message and no table changes. The merge of sub-function 12, which reads
// the amounts and the transfer number, refuses a transfer number or an amount that is none, with
// 1000 and the list unchanged. (Sub-function 13 takes off the amounts of the entries it deletes,
// not the line's.)
TEST(KaViKosRegister, NumbersAndAmountsThatAreNoneDeleteNothing) {
  const std::string fixture =
      "table NOREGIST\nD_NR_URNR=0 D_NR_UEBNR=0 D_NR_WERT=1000\n"
      "table NOMONAT\nD_NM_NOTAR=AB D_NM_GRUPPE=UR D_NM_MONAT=\" 3\" D_NM_BETRAG1=100\n";
  const std::string args = "13,3,NOREGIST,NOREGISTSA,0,NOMONAT,NOMONATSA,0";
  auto zeile = [](int spalte, std::size_t breite, const std::string& text) {
    std::string z = RegisterZeile(0, 0, {"60,00"});
    z.replace(static_cast<std::size_t>(spalte), breite, Rechts(text, breite));
    return z;
  };
  const struct {
    std::string z;
    bool loeschen;  // sub-function 13 reads it
    bool zusammen;  // sub-function 12 reads it
  } faelle[] = {{zeile(191, 12, "abc"), true, false},
                {zeile(220, 10, "x7"), true, true},
                {zeile(101, 15, "abc"), false, true},
                {zeile(116, 15, "999999999999"), false, true}};
  for (const auto& [z, loeschen, zusammen] : faelle) {
    Register r(fixture);
    if (loeschen) {
      const std::string register_ = r.buero.Dump("NOREGIST");
      const std::string monat = r.buero.Dump("NOMONAT");
      r.Setzen(3, {z});
      r.Liste(3).SetSelIndex(0);
      EXPECT_EQ(1000, r.Rufen(args)) << z;
      EXPECT_EQ(register_, r.buero.Dump("NOREGIST")) << z;
      EXPECT_EQ(monat, r.buero.Dump("NOMONAT")) << z;
      ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size()) << z;
      EXPECT_EQ("Fehler", kvi::Journal::Instance().Entries()[0].caption) << z;
      kvi::Journal::Instance().Clear();
    }
    if (!zusammen) continue;
    const Zeilen vorher = {z, RegisterZeile(4, 7, {"40,00"})};
    r.Setzen(3, vorher);
    EXPECT_EQ(1000, r.Rufen("12,3")) << z;
    EXPECT_EQ(vorher, r.Liste(3).Items()) << z;
  }
}

// Sub-function 14: fees above the threshold listed (5000 DM; 2500 EUR with "E"; else 2556,46),
// an amount equal to the threshold not; the instance count of item 1 ends the walk at its VAT.
TEST(KaViKosRegister, HighSingleFees) {
  auto blatt = [](const char* betrag, const char* zweiter = "2.600,00") {
    return Zeilen{Zeile("_INST0", "UR-Nr. 0123a/13").Rechts(125, 12, "4711"),
                  Zeile("aGEBU0", "Beurkundung").An(81, "36I").Betrag(betrag),
                  Zeile("aHEBE0", "Hebegebühr").Betrag(zweiter),
                  Zeile("pMWST0"),
                  Zeile("_INST0", "UR-Nr. 0124/13").Rechts(125, 12, "4712"),
                  Zeile("aINDI0", "Entwurf").Betrag("9.000,00"),
                  Zeile("pMWST0")};
  };
  struct Fall {
    const char* waehrung;
    const char* art;
    const char* betrag;
    int instanzen;
    Zeilen codes;
  } const faelle[] = {
      {"EUR", "E", "2.500,00", 0, {" HEBE", " INDI"}},
      {"EUR", "E", "2.500,01", 0, {"36I  ", " HEBE", " INDI"}},
      {"EUR", "N", "2.556,46", 1, {" HEBE"}},
      {"EUR", "N", "2.556,47", 1, {"36I  ", " HEBE"}},
      {"DM", "E", "5.000,01", 1, {"36I  "}},
  };
  for (const Fall& f : faelle) {
    Register r;
    r.Setzen(1, blatt(f.betrag));
    kvi::WriteLong(&r.M, 0, 10, f.instanzen);
    kvi::WriteText(&r.M, 0, 32, f.waehrung);
    kvi::WriteText(&r.M, 0, 33, f.art);
    EXPECT_EQ(0, r.Rufen("14,10,1,2,32,33"));
    Zeilen codes;
    for (const std::string& z : r.Liste(2).Items()) codes.push_back(z.substr(30, 5));
    EXPECT_EQ(f.codes, codes) << f.waehrung << f.art << f.betrag;
  }
  Register r;
  r.Setzen(1, blatt("2.600,00"));
  kvi::WriteText(&r.M, 0, 32, "EUR");
  kvi::WriteText(&r.M, 0, 33, "E");
  EXPECT_EQ(0, r.Rufen("14,10,1,2,32,33"));
  EXPECT_EQ(RegisterLinie({{0, "0123a/13"},
                           {10, Rechts("2.600,00", 15)},
                           {30, "36I"},
                           {36, Rechts("0,00", 15)},
                           {52, Rechts("4711", 15)}},
                          76),
            r.Liste(2).Items()[0]);
}

// Sub-function 15: one NOJAHRLI entry per line, the deed number split into year, counter and
// suffix (none where the fifth character is '/'); a failed insert leaves the table empty, and the
// re-run writes each entry once.
TEST(KaViKosRegister, HighFeesIntoTheTable) {
  auto zeile = [](const char* urkunde, const char* betrag, const char* code) {
    return RegisterLinie({{0, urkunde},
                          {10, Rechts(betrag, 15)},
                          {30, code},
                          {36, Rechts("0,00", 15)},
                          {52, Rechts("4711", 15)}},
                         76);
  };
  const Zeilen liste = {zeile("0123a/13", "2.600,00", "36I"),
                        zeile("0123/13", "3.000,00", " HEBE")};
  const std::string args = "15,2,NOJAHRLI,NOJAHRLISA,0,10,31,32,33,34";
  auto vorbereiten = [&](Register& r) {
    r.Setzen(2, liste);
    kvi::WriteLong(&r.M, 0, 10, 42);
    kvi::WriteText(&r.M, 0, 31, "NOT");
    kvi::WriteText(&r.M, 0, 32, "0000123/24");
    kvi::WriteText(&r.M, 0, 33, "UR");
    kvi::WriteDate(&r.M, 0, 34, Tag("05.03.2024"));
  };
  Register f;
  vorbereiten(f);
  f.buero.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "NOJAHRLI", ISAM_IO_ERROR, 2);
  EXPECT_EQ(1000, f.Rufen(args));
  EXPECT_EQ(std::vector<int>{21004}, f.Meldungen());
  EXPECT_EQ("", f.buero.Dump("NOJAHRLI"));
  EXPECT_EQ(0, f.Rufen(args));
  EXPECT_EQ(
      "D_NOJALFD=1 D_NOJASTNR=42 D_NOJAURNR=4711 D_NOURNOT=NOT D_NOURJAHR=13 D_NOURZAEHL=0123 "
      "D_NOURBRUCH=a D_NOJARNR=0000123/24 D_NOJAHRGG=UR D_NOJAREDAT=05.03.2024 "
      "D_NOJAGEBU=2600,00 D_NOJAKUERZ=36I D_NOJAZAHL=0,00 D_NOJAZADAT=- D_NOJAABG=0 "
      "D_NOJAMANU=0 D_NOJABEARB=0 D_NOJANEIN=0 D_NOJATEXT=\"\" D_NOJABETRAG=2600,00 "
      "D_NOJADATUM=05.03.2024 D_NOJAGEBNR=36I\n"
      "D_NOJALFD=2 D_NOJASTNR=42 D_NOJAURNR=4711 D_NOURNOT=NOT D_NOURJAHR=13 D_NOURZAEHL=0123 "
      "D_NOURBRUCH=\"\" D_NOJARNR=0000123/24 D_NOJAHRGG=UR D_NOJAREDAT=05.03.2024 "
      "D_NOJAGEBU=3000,00 D_NOJAKUERZ=\" HEBE\" D_NOJAZAHL=0,00 D_NOJAZADAT=- D_NOJAABG=0 "
      "D_NOJAMANU=0 D_NOJABEARB=0 D_NOJANEIN=0 D_NOJATEXT=\"\" D_NOJABETRAG=3000,00 "
      "D_NOJADATUM=05.03.2024 D_NOJAGEBNR=\" HEBE\"\n",
      f.buero.Dump("NOJAHRLI"));
}

// The yearly list of an invoice of two deeds: deed 0101/24 bills the fee Nr. 21200 KV twice, deed
// 0102/24 a collection fee; an entry of another invoice for the same deed and fee stands already.
struct Jahresliste : kvi::testing::TakingScene {
  Register r{
      "table NOJAHRLI\nD_NOJARNR=0000016/24 D_NOJAURNR=101 D_NOURZAEHL=0101 "
      "D_NOURJAHR=24 D_NOJAKUERZ=21200 D_NOJAGEBU=2615\n"};
  Zeilen blatt = {Zeile("_INST0", "UR-Nr. 0101/24").Rechts(125, 12, "101"),
                  Zeile("aGEBU0", "Nr. 21200 KV").An(81, "21200").Betrag("2.615,00"),
                  Zeile("aGEBU0", "Nr. 21200 KV").An(81, "21200").Betrag("2.615,00"),
                  Zeile("pMWST0"),
                  Zeile("_INST0", "UR-Nr. 0102/24").Rechts(125, 12, "102"),
                  Zeile("aHEBE0", "Hebegebühr").Betrag("3.000,00"),
                  Zeile("pMWST0")};
  Jahresliste() {
    r.M.AddField(35, FieldKind::Text, 4);
    r.M.AddField(36, FieldKind::Text, 2);
    kvi::WriteText(&r.M, 0, 35, "EUR");
    kvi::WriteText(&r.M, 0, 36, "E");
    kvi::WriteLong(&r.M, 0, 11, 42);
    kvi::WriteText(&r.M, 0, 31, "AB");
    kvi::WriteText(&r.M, 0, 32, "0000017/24");
    kvi::WriteText(&r.M, 0, 33, "UR");
    kvi::WriteDate(&r.M, 0, 34, Tag("06.03.2024"));
    RefillList();
  }
  // Sub-function 14 into a list the host has cleared.
  void RefillList() override {
    r.Setzen(1, blatt);
    r.Setzen(2, {});
    EXPECT_EQ(0, r.Rufen("14,10,1,2,35,36"));
  }
  int Call() override { return r.Rufen("15,2,NOJAHRLI,NOJAHRLISA,0,11,31,32,33,34"); }
  // The entries of invoice 17 as "deed code fee".
  Zeilen Eintraege() {
    Zeilen e;
    const std::regex feld(
        "D_NOJAURNR=(\\d+).*D_NOJARNR=0000017/24.*D_NOJAGEBU=([0-9,]+) D_NOJAKUERZ=\"? ?(\\w+)");
    const std::string dump = r.buero.Dump("NOJAHRLI");
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), feld);
         it != std::sregex_iterator(); ++it)
      e.push_back((*it)[1].str() + " " + (*it)[3].str() + " " + (*it)[2].str());
    return e;
  }
  void CheckFirst() override {
    EXPECT_EQ((Zeilen{"101 21200 2615,00", "101 21200 2615,00", "102 HEBE 3000,00"}), Eintraege());
  }
  kvi::testing::Stand State() override {
    kvi::testing::Stand s = r.Liste(2).Items();
    s.push_back(r.buero.Dump("NOJAHRLI"));
    return s;
  }
  // A third fee of the same kind in deed 0101/24.
  bool SelectNewItem() override {
    blatt.insert(blatt.begin() + 2,
                 Zeile("aGEBU0", "Nr. 21200 KV").An(81, "21200").Betrag("2.615,00"));
    RefillList();
    return true;
  }
  void CheckNewItem(const kvi::testing::Stand&, const kvi::testing::Stand&) override {
    EXPECT_EQ(
        (Zeilen{"101 21200 2615,00", "101 21200 2615,00", "102 HEBE 3000,00", "101 21200 2615,00"}),
        Eintraege());
  }
};

// Sub-function 15 takes each listed fee into the yearly list once, by invoice, deed and fee code:
// called again, also after the list was filled afresh, it writes nothing and says so; two equal
// fees of a deed stay two, and a third one of them goes in alone.
TEST(KaViKosRegister, HighFeesTakenOnce) {
  kvi::testing::RunTakingCases(
      {{"yearly list", kvi::testing::MakeScene<Jahresliste>(),
        kvi::testing::NothingNewBox("Die Einzelgebühren der Rechnung 0000017/24 stehen bereits "
                                    "in der Jahresliste. Es wurde nichts geändert.")}});
}

// Sub-function 14 lists each fee of the sheet once: a second call before the host clears the
// list adds nothing and says so; a fee new in the sheet is added alone.
TEST(KaViKosRegister, HighFeesListedOnce) {
  Jahresliste j;
  const Zeilen einmal = j.r.Liste(2).Items();
  ASSERT_EQ(3u, einmal.size());
  EXPECT_EQ(einmal[0], einmal[1]);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(0, j.r.Rufen("14,10,1,2,35,36"));
  EXPECT_EQ(einmal, j.r.Liste(2).Items());
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            Zeilen{kvi::testing::NothingNewBox(
                "Die Einzelgebühren über dem Schwellenwert stehen bereits in der Liste. Es wurde "
                "nichts geändert.")});
  j.blatt.push_back(Zeile("aINDI0", "Entwurf").Betrag("4.000,00"));
  j.r.Setzen(1, j.blatt);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(0, j.r.Rufen("14,10,1,2,35,36"));
  const Zeilen danach = j.r.Liste(2).Items();
  ASSERT_EQ(4u, danach.size());
  EXPECT_EQ(einmal, Zeilen(danach.begin(), danach.begin() + 3));
  EXPECT_EQ(" INDI", danach[3].substr(30, 5));
  EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
}

// Two workstations list and write the fees of one invoice at the same moment, each in its own
// process: the second one's step waits for the first one's and finds its entries, so each fee
// stands once.
TEST(KaViKosRegister, HighFeesFromTwoWorkstationsAtOnce) {
  Jahresliste j;
  int los[2];
  ASSERT_EQ(0, pipe(los));
  std::vector<pid_t> plaetze;
  for (int platz = 0; platz < 2; ++platz) {
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      close(los[1]);
      CKVI_IsamKavi db(j.r.buero.Root(), KVI_DICTIONARY_DIR);
      kvi::CurrentSession().database = &db;
      CKVI_Window M(&db, nullptr, "Register");
      for (int f : {1, 2}) M.AddField(f, FieldKind::List);
      for (int f : {10, 11}) M.AddField(f, FieldKind::Long);
      for (int f : {31, 32, 33, 35, 36}) M.AddField(f, FieldKind::Text, 10);
      M.AddField(34, FieldKind::Date);
      for (int f : {1, 2})
        for (const std::string& z : f == 1 ? j.blatt : Zeilen{})
          static_cast<TListBox*>(M.Field(f)->control.get())->AddString(z.c_str());
      kvi::WriteText(&M, 0, 35, "EUR");
      kvi::WriteText(&M, 0, 36, "E");
      kvi::WriteLong(&M, 0, 11, 42);
      kvi::WriteText(&M, 0, 31, "AB");
      kvi::WriteText(&M, 0, 32, "0000017/24");
      kvi::WriteText(&M, 0, 33, "UR");
      kvi::WriteDate(&M, 0, 34, Tag("06.03.2024"));
      // Each lingers after reading the yearly list, so that the other one starts meanwhile.
      db.Engine().TestFaults().AfterRead("NOJAHRLI", 1, [] { usleep(150000); });
      char zeichen;
      if (read(los[0], &zeichen, 1) != 1) _exit(3);
      const bool gut = KaViKosRegister(&M, 0, "14,10,1,2,35,36") == 0 &&
                       KaViKosRegister(&M, 0, "15,2,NOJAHRLI,NOJAHRLISA,0,11,31,32,33,34") == 0;
      _exit(gut ? 0 : 1);
    }
    plaetze.push_back(kind);
  }
  close(los[0]);
  ASSERT_EQ(2, write(los[1], "xx", 2));
  close(los[1]);
  for (pid_t kind : plaetze) {
    int status = 0;
    ASSERT_EQ(kind, waitpid(kind, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ((Zeilen{"101 21200 2615,00", "101 21200 2615,00", "102 HEBE 3000,00"}), j.Eintraege());
}

// The payment list: invoice number, fee, paid, mark, entry number.
std::string Zahlung(const char* rechnung, const char* gebuehr, const char* bezahlt, int eintrag,
                    char marke = '0') {
  return RegisterLinie({{10, rechnung},
                        {32, Rechts(gebuehr, 15)},
                        {48, Rechts(bezahlt, 15)},
                        {75, std::string(1, marke)},
                        {89, Rechts(std::to_string(eintrag), 12)}},
                       131);
}

// Sub-function 16: a fee paid in full is settled and leaves the list; an invoice whose
// receivables are paid, or that the receivables table lacks, gets its fees paid; one still open
// only shows its totals. A failed update leaves that invoice's entries as they were.
TEST(KaViKosRegister, SettlePaidFees) {
  const std::string fixture =
      "table NOJAHRLI\nD_NOJARNR=0000001/24 D_NOJAGEBU=3000 D_NOJABEARB=0\n"
      "D_NOJARNR=0000002/24 D_NOJAGEBU=2600 D_NOJABEARB=0\n"
      "D_NOJARNR=0000002/24 D_NOJAGEBU=2700 D_NOJABEARB=0\n"
      "D_NOJARNR=0000003/24 D_NOJAGEBU=2800 D_NOJABEARB=0\n"
      "D_NOJARNR=0000004/24 D_NOJAGEBU=2900 D_NOJABEARB=0\n"
      "table MAHN\nD_REJAHR=24 D_RECHNR=0000002/24 D_GESBTR=6000 D_ZAHBTR=6000 D_OFFBTR=0\n"
      "D_REJAHR=24 D_RECHNR=0000004/24 D_GESBTR=4000 D_ZAHBTR=1000 D_OFFBTR=3000\n";
  const Zeilen liste = {
      Zahlung("0000001/24", "3.000,00", "3.000,00", 1, '1'),
      Zahlung("0000002/24", "2.600,00", "0,00", 2), Zahlung("0000002/24", "2.700,00", "0,00", 3),
      Zahlung("0000003/24", "2.800,00", "0,00", 4), Zahlung("0000004/24", "2.900,00", "0,00", 5)};
  const std::string args = "16,2,MAHN,MAHNSA,1,NOJAHRLI,NOJAHRLISA,1";
  Register r(fixture);
  r.Setzen(2, liste);
  EXPECT_EQ(0, r.Rufen(args));
  const Zeilen z = r.Liste(2).Items();
  ASSERT_EQ(4u, z.size());
  EXPECT_EQ("       6.000,00       6.000,00", z[0].substr(101, 30));
  EXPECT_EQ("       6.000,00       6.000,00", z[1].substr(101, 30));
  EXPECT_EQ("           0,00           0,00", z[2].substr(101, 30));
  EXPECT_EQ("       4.000,00       1.000,00", z[3].substr(101, 30));
  const std::string tabelle = r.buero.Dump("NOJAHRLI");
  for (const char* erwartet : {"D_NOJALFD=1 .* D_NOJABEARB=1", "D_NOJALFD=2 .*D_NOJAZAHL=2600,00",
                               "D_NOJALFD=3 .*D_NOJAZAHL=2700,00",
                               "D_NOJALFD=4 .*D_NOJAZAHL=2800,00", "D_NOJALFD=5 .*D_NOJAZAHL=0,00"})
    EXPECT_TRUE(std::regex_search(tabelle, std::regex(erwartet))) << erwartet << "\n" << tabelle;

  Register f(fixture);
  const std::string vorher = f.buero.Dump("NOJAHRLI");
  f.Setzen(2, {liste[1], liste[2]});
  f.buero.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "NOJAHRLI", ISAM_IO_ERROR, 2);
  EXPECT_EQ(1000, f.Rufen(args));
  EXPECT_EQ(std::vector<int>{14230}, f.Meldungen());
  EXPECT_EQ(vorher, f.buero.Dump("NOJAHRLI"));
  EXPECT_EQ((Zeilen{liste[1], liste[2]}), f.Liste(2).Items());
}

// Runs the sub-function of `args` on a fresh office of `fixture` once for every disk read it
// makes, that read failing (SQLITE_IOERR_READ). `maske` adds the mask's fields and fills them;
// `pruefen(ergebnis, dump, M)` checks each outcome, `dump(table)` giving the table's records.
// Returns how many runs reported the failure: a read that fails is never taken for "no record".
template <class Maske, class Pruefen>
int BeiJedemLesefehler(const std::string& fixture, const char* args, Maske maske, Pruefen pruefen) {
  int gemeldet = 0;
  for (int punkt = 1;; ++punkt) {
    SCOPED_TRACE(punkt);
    isam::testing::TempRoot root;
    CKVI_IsamKavi db(root.Path(), KVI_DICTIONARY_DIR, DatabaseSettings{.diskFaults = true});
    kvi::CurrentSession().database = &db;
    std::string fehler;
    EXPECT_TRUE(isam::LoadFixture(db.Engine(), fixture, &fehler)) << fehler;
    auto dump = [&](const char* tabelle) {
      std::string out;
      EXPECT_TRUE(isam::DumpTable(db.Engine(), tabelle, "", &out, &fehler)) << fehler;
      return out;
    };
    bool getroffen = false;
    {
      CKVI_Window M(&db, nullptr, "Register");
      maske(M);
      kvi::Journal::Instance().Clear();
      db.Engine().TestFaults().FailDisk(isam::Disk::Read, punkt, SQLITE_IOERR_READ);
      const int ergebnis = KaViKosRegister(&M, 0, args);
      getroffen = !db.Engine().TestFaults().Armed();
      db.Engine().TestFaults().Clear();
      if (ergebnis != 0) {
        ++gemeldet;
        EXPECT_EQ(1000, ergebnis);
        EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size());
      }
      pruefen(ergebnis, dump, M);
      kvi::Journal::Instance().Clear();
    }
    kvi::CurrentSession().database = nullptr;
    if (!getroffen) break;
  }
  return gemeldet;
}

TListBox& ListeDer(CKVI_Window& M, int feld) {
  return *static_cast<TListBox*>(M.Field(feld)->control.get());
}

// Sub-function 16 with a read error anywhere: a receivable that could not be read is no paid
// invoice. Either the open invoice only shows its totals and its fee stays unpaid, or the
// failure is reported and the table and the list are as before.
TEST(KaViKosRegister, SettleWithAReadErrorAtEveryDiskRead) {
  const std::string fixture =
      "table NOJAHRLI\nD_NOJARNR=0000004/24 D_NOJAGEBU=2900 D_NOJABEARB=0\n"
      "table MAHN\nD_REJAHR=24 D_RECHNR=0000004/24 D_GESBTR=4000 D_ZAHBTR=1000 D_OFFBTR=3000\n";
  const Zeilen liste = {Zahlung("0000004/24", "2.900,00", "0,00", 1)};
  kvi::testing::TestOffice vorher(fixture);
  const std::string tabelle = vorher.Dump("NOJAHRLI");
  const auto maske = [&](CKVI_Window& M) {
    M.AddField(2, FieldKind::List);
    for (const std::string& z : liste) ListeDer(M, 2).AddString(z.c_str());
  };
  const auto pruefen = [&](int ergebnis, auto& dump, CKVI_Window& M) {
    if (ergebnis == 0) {
      EXPECT_TRUE(std::regex_search(dump("NOJAHRLI"), std::regex("D_NOJAZAHL=0,00")));
      EXPECT_EQ("       4.000,00       1.000,00", ListeDer(M, 2).Items().at(0).substr(101, 30));
    } else {
      EXPECT_EQ(tabelle, dump("NOJAHRLI"));
      EXPECT_EQ(liste, ListeDer(M, 2).Items());
    }
  };
  EXPECT_LT(
      0, BeiJedemLesefehler(fixture, "16,2,MAHN,MAHNSA,1,NOJAHRLI,NOJAHRLISA,1", maske, pruefen));
}

// Sub-function 8 with a read error anywhere: the next free number is never one that a record
// of the deed holds already.
TEST(KaViKosRegister, NextFreeNumberWithAReadErrorAtEveryDiskRead) {
  const std::string fixture =
      "table NOREGIST\nD_NR_URNR=815 D_NR_UEBNR=3\nD_NR_URNR=815 D_NR_UEBNR=7\n"
      "D_NR_URNR=815 D_NR_UEBNR=5\n";
  const auto maske = [](CKVI_Window& M) {
    for (int f : {10, 11}) M.AddField(f, FieldKind::Long);
    kvi::WriteLong(&M, 0, 10, 815);
    kvi::WriteLong(&M, 0, 11, -1);
  };
  const auto pruefen = [&](int ergebnis, auto&, CKVI_Window& M) {
    EXPECT_EQ(ergebnis == 0 ? 8 : -1, kvi::ReadLong(&M, 0, 11));
  };
  EXPECT_LT(0, BeiJedemLesefehler(fixture, "8,NOREGIST,NOREGISTSA,0,13,10,11", maske, pruefen));
}

// Sub-functions 17 and 18: the totals of a payment line into fields; an amount and a date written
// into a list line at the columns given.
TEST(KaViKosRegister, PaymentLineFields) {
  Register r;
  std::string zeile = Zahlung("0000001/24", "3.000,00", "0,00", 1);
  zeile.resize(131);
  zeile.replace(101, 30, Rechts("6.000,00", 15) + Rechts("1.500,00", 15));
  kvi::WriteText(&r.M, 0, 30, zeile);
  EXPECT_EQ(0, r.Rufen("17,30,20,21"));
  EXPECT_EQ(6000.0, kvi::ReadDouble(&r.M, 0, 20));
  EXPECT_EQ(1500.0, kvi::ReadDouble(&r.M, 0, 21));

  r.Setzen(2, {"erste", "zweite"});
  kvi::WriteLong(&r.M, 0, 10, 1);
  kvi::WriteDouble(&r.M, 0, 22, 1234.5);
  kvi::WriteDate(&r.M, 0, 34, Tag("05.03.2024"));
  EXPECT_EQ(0, r.Rufen("18,2,10,30,22,48,34,64"));
  const std::string neu = r.Liste(2).Items()[1];
  EXPECT_EQ("       1.234,50", neu.substr(48, 15));
  EXPECT_EQ("05.03.2024", neu.substr(64, 10));
  EXPECT_EQ(1000, r.Rufen("18,2,10,30,22,140,34,64"));  // a column beyond the line
}

}  // namespace

namespace {

// Sub-function 3: with mode 1 the line beginning with the box's text (any case) goes and line 0
// becomes its text; equal lines are kept once. Sub-functions 4 and 6: numbers and an amount of a
// control's text.
TEST(KaViKosRegister, ComboBoxAndControlTexts) {
  Register r;
  r.M.AddField(5, FieldKind::Combo);
  auto& kombi = *static_cast<TComboBox*>(r.M.Field(5)->control.get());
  for (const char* z : {"Meier", "Schulze", "Meier", "Krause", "Schulze"}) kombi.AddString(z);
  kombi.SetText("schul");
  EXPECT_EQ(0, r.Rufen("3,5,10,1"));
  EXPECT_EQ((Zeilen{"Meier", "Krause", "Schulze"}), kombi.Items());
  EXPECT_EQ("Meier", kombi.GetWindowText());
  EXPECT_EQ(3, kvi::ReadLong(&r.M, 0, 10));

  r.M.AddField(6, FieldKind::Text, 40);
  kvi::WriteText(&r.M, 0, 6, " 1.234,56           000000004711");
  EXPECT_EQ(0, r.Rufen("4,6,11"));
  EXPECT_EQ(4711, kvi::ReadLong(&r.M, 0, 11));
  EXPECT_EQ(0, r.Rufen("6,6,20,12"));
  EXPECT_EQ(1234.56, kvi::ReadDouble(&r.M, 0, 20));
  EXPECT_EQ(47, kvi::ReadLong(&r.M, 0, 12));
}

}  // namespace
