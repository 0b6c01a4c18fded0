// KaViKosRegister sub-functions 2, 9 and 1: the register sums of a billed sheet, their move into
// the register and the emptying of the sum table, the tables checked afterwards, each write
// failed in turn. The sum table is kept per user, in the signed-on clerk's own folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "isamdb/faults.h"
#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "winapi/journal.h"

namespace {

using namespace kosto_test;

struct Summen : ::testing::Test {
  Summen() { Oeffnen(); }
  // Opens the office (again), with files that can fail chosen disk operations when asked, and
  // the register mask on it.
  void Oeffnen(bool plattenFehler = false) {
    M.reset();
    db_.reset();
    db_ = std::make_unique<CKVI_IsamKavi>(root_.Path(), KVI_DICTIONARY_DIR,
                                          DatabaseSettings{.diskFaults = plattenFehler});
    kvi::CurrentSession().database = db_.get();
    M = std::make_unique<CKVI_Window>(db_.get(), nullptr, "Register");
    M->AddField(1, FieldKind::List);
    for (int f : {2, 7, 8, 9, 20, 21}) M->AddField(f, FieldKind::Long);
    M->AddField(3, FieldKind::Date);
    M->AddField(10, FieldKind::Double);
    M->AddField(22, FieldKind::Text, 30);
    M->AddField(23, FieldKind::Date);
    for (int f = 11; f <= 16; ++f) M->AddField(f, FieldKind::Double);
    unsigned short tag = 0;
    StringToJulianDate("05.03.2024", &tag);
    kvi::WriteDate(M.get(), 0, 3, tag);
    kvi::WriteDate(M.get(), 0, 23, tag);
    kvi::WriteDouble(M.get(), 0, 10, 19);
    kvi::Journal::Instance().Clear();
  }
  ~Summen() override {
    M.reset();
    kvi::CurrentSession().database = nullptr;
    kvi::Journal::Instance().Clear();
  }
  void Laden(const std::string& fixture) {
    std::string error;
    EXPECT_TRUE(isam::LoadFixture(db_->Engine(), fixture, &error)) << error;
  }
  std::string Dump(const char* tabelle) {
    std::string out, error;
    EXPECT_TRUE(isam::DumpTable(db_->Engine(), tabelle, "", &out, &error)) << error;
    return isam::Cp1252ToUtf8(out);
  }
  void Setzen(const Blatt& zeilen) {
    auto& l = *static_cast<TListBox*>(M->Field(1)->control.get());
    l.ClearList();
    for (const std::string& z : zeilen) l.AddString(z.c_str());
  }
  int Summieren(int instanzen, int anteil = 0, int zaehler = 0, int nenner = 0) {
    kvi::WriteLong(M.get(), 0, 2, instanzen);
    kvi::WriteLong(M.get(), 0, 7, anteil);
    kvi::WriteLong(M.get(), 0, 8, zaehler);
    kvi::WriteLong(M.get(), 0, 9, nenner);
    return KaViKosRegister(M.get(), 0, "2,1,2,3,NOREGSUM,NOREGSUMSA,0,7,8,9,10");
  }
  std::vector<int> Meldungen() { return kvi::Journal::Instance().MessageNumbers(); }
  void Fehler(int operation, const char* tabelle, int at) {
    db_->Engine().TestFaults().FailRecord(operation, tabelle, ISAM_IO_ERROR, at);
  }

  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> db_;
  std::unique_ptr<CKVI_Window> M;
};

Zeile Kopf(const char* urkunde, int bezug, bool mitBezug = true) {
  Zeile z("_INST0", std::string("UR-Nr. ") + urkunde);
  if (mitBezug) z.Marke(99).Rechts(125, 12, std::to_string(bezug));
  return z;
}
Zeile Betrag(const char* kennung, const char* betrag, const char* code = "") {
  return BetragsZeile(kennung, "Posten", betrag).An(81, code);
}

// The worked example: two value rows (10.000 with 75,00 levy fees and 15,00 postage; 20.000 with
// 107,00), the VAT of the VAT line in each row, the value-row counter 1 and 2; a court cost stays
// out of the VAT and goes to its own column.
TEST_F(Summen, WorkedExample) {
  Setzen({Kopf("0012/24", 4711), WertZeile("10.000,00"), Betrag("aGEBU0", "75,00").Marke(98),
          Betrag("aPOST0", "15,00"), WertZeile("20.000,00"), Betrag("aGEBU0", "107,00").Marke(98),
          Betrag("aGERI0", "30,00"), Betrag("pMWST0", "37,43"), Zeile("eNDSU1")});
  EXPECT_EQ(0, Summieren(1));
  EXPECT_EQ(
      "D_RS_URNR=4711 D_RS_URTEXT=0012/24 D_RS_WERT=10000,00 D_RS_ABGABE=75,00 D_RS_SONST=0,00 "
      "D_RS_KOPIE=0,00 D_RS_REISE=15,00 D_RS_MWST=37,43 D_RS_FREMD=30,00 D_RS_DATUM=05.03.2024 "
      "D_RS_ZAEHLER=1\n"
      "D_RS_URNR=4711 D_RS_URTEXT=0012/24 D_RS_WERT=20000,00 D_RS_ABGABE=107,00 D_RS_SONST=0,00 "
      "D_RS_KOPIE=0,00 D_RS_REISE=0,00 D_RS_MWST=37,43 D_RS_FREMD=0,00 D_RS_DATUM=05.03.2024 "
      "D_RS_ZAEHLER=2\n",
      Dump("NOREGSUM"));
}

// Court costs turned to their full amount ("àGERI", sub-function 22) stay court costs: the
// register counts their 55,00 in the column of court costs beside the 30,00 (they were left out).
TEST_F(Summen, ConvertedCourtCostsAreCourtCosts) {
  Setzen({Kopf("0013/24", 4712), WertZeile("10.000,00"), Betrag("aGEBU0", "75,00").Marke(98),
          Betrag("aGERI0", "30,00"), Betrag("\xE0GERI0", "55,00"), Betrag("pMWST0", "14,25"),
          Zeile("eNDSU1")});
  EXPECT_EQ(0, Summieren(1));
  EXPECT_EQ(
      "D_RS_URNR=4712 D_RS_URTEXT=0013/24 D_RS_WERT=10000,00 D_RS_ABGABE=75,00 D_RS_SONST=0,00 "
      "D_RS_KOPIE=0,00 D_RS_REISE=0,00 D_RS_MWST=14,25 D_RS_FREMD=30,00 D_RS_DATUM=05.03.2024 "
      "D_RS_ZAEHLER=1\n"
      "D_RS_URNR=4712 D_RS_URTEXT=0013/24 D_RS_WERT=0,00 D_RS_ABGABE=0,00 D_RS_SONST=0,00 "
      "D_RS_KOPIE=0,00 D_RS_REISE=0,00 D_RS_MWST=14,25 D_RS_FREMD=55,00 D_RS_DATUM=05.03.2024 "
      "D_RS_ZAEHLER=1\n",
      Dump("NOREGSUM"));
}

// The rows of an instance: one value with three postage lines gives three rows, each with the
// counter 1; a collection fee brings its own value row; "32014" of a taxable disbursement counts
// not, "32011" as travel; a header without deed reference is passed over, and a count beyond the
// sheet's instances stops at its end. Summed again: 21214, no second set.
TEST_F(Summen, RowsOfAnInstanceAndRepeatedSumming) {
  Setzen({Kopf("0001/24", 1, false), WertZeile("1.000,00"), Betrag("aGEBU0", "10,00"),
          Zeile("eNDSU1"), Kopf("0002/24", 2), WertZeile("5.000,00"), Betrag("aPOST0", "1,00"),
          Betrag("aPOST0", "2,00"), Betrag("aPOST0", "3,00"),
          Betrag("aHEBE0", "12,00", "      8.000,00"), Betrag("aSTPF0", "9,00", "32014"),
          Betrag("aSTPF0", "4,00", "32011"), Zeile("eNDSU1")});
  EXPECT_EQ(0, Summieren(5));
  const std::string d = Dump("NOREGSUM");
  std::vector<std::string> zeilen;
  for (std::size_t p = 0, n; (n = d.find('\n', p)) != std::string::npos; p = n + 1)
    zeilen.push_back(d.substr(p, n - p));
  ASSERT_EQ(4u, zeilen.size()) << d;
  const char* erwartet[] = {
      "WERT=5000,00 .*REISE=1,00 .*ZAEHLER=1", "WERT=0,00 .*REISE=2,00 .*ZAEHLER=1",
      "WERT=0,00 .*REISE=3,00 .*ZAEHLER=1", "WERT=8000,00 .*SONST=12,00 .*REISE=4,00 .*ZAEHLER=2"};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(std::regex_search(zeilen[i], std::regex(erwartet[i]))) << zeilen[i];
  EXPECT_EQ(std::string::npos, d.find("D_RS_URNR=1 "));

  EXPECT_EQ(0, Summieren(2));
  EXPECT_EQ(std::vector<int>{21214}, Meldungen());
  EXPECT_EQ(d, Dump("NOREGSUM"));
}

// Shares: 50 % of 100,55 is 50,28; one half of it is 50,28 too (to the cent, not first to a
// whole number); with a share the VAT is 19 % of the shared fees and disbursements (250,28:
// 47,55), court costs left out. A negative numerator is refused before anything is written.
TEST_F(Summen, SharesAndTheirVat) {
  struct Fall {
    int zaehler, nenner;
    const char* gebuehr;
    const char* mwst;
  } const faelle[] = {{50, 0, "D_RS_SONST=50,28", "D_RS_MWST=47,55"},
                      {1, 2, "D_RS_SONST=50,28", "D_RS_MWST=47,55"}};
  for (const Fall& f : faelle) {
    Laden("table NOREGSUM\n");
    KaViKosRegister(M.get(), 0, "1,NOREGSUM,NOREGSUMSA,0");
    Setzen({Kopf("0003/24", 3), WertZeile("1.000,00"), Betrag("aGEBU0", "100,55"),
            Betrag("aGEBU0", "400,00").Marke(98), Betrag("aGERI0", "80,00"), Betrag("pMWST0", "0"),
            Zeile("eNDSU1")});
    EXPECT_EQ(0, Summieren(1, 1, f.zaehler, f.nenner));
    const std::string d = Dump("NOREGSUM");
    EXPECT_NE(std::string::npos, d.find(f.gebuehr)) << d;
    EXPECT_NE(std::string::npos, d.find("D_RS_ABGABE=200,00")) << d;
    EXPECT_NE(std::string::npos, d.find("D_RS_FREMD=80,00")) << d;
    EXPECT_NE(std::string::npos, d.find(f.mwst)) << d;
  }
  EXPECT_EQ(1000, Summieren(1, 1, -1, 2));
}

// The share that sub-function 0 reads from the sheet prices the register sums: a percentage line
// of 25 % (2500 at 86-93, the percentage times 100) gives 50,00 of a fee of 200,00 and its VAT
// 9,50; its numerator alone, taken as whole percent, gave 5.000,00.
TEST_F(Summen, ShareOfThePercentageLine) {
  M->AddField(24, FieldKind::Text, 2);
  Setzen({Kopf("0004/24", 4), WertZeile("10.000,00"), Betrag("aGEBU0", "200,00").Marke(98),
          Zeile("zWISU0"), Zeile("oPROZ0").Rechts(86, 8, "2500").Rechts(94, 6, "100"),
          Betrag("pMWST0", "9,50"), Zeile("eNDSU1")});
  ASSERT_EQ(0, KaViKosRegister(M.get(), 0, "0,1,24,8,9"));
  kvi::WriteLong(M.get(), 0, 2, 1);
  kvi::WriteLong(M.get(), 0, 7, 1);
  EXPECT_EQ(0, KaViKosRegister(M.get(), 0, "2,1,2,3,NOREGSUM,NOREGSUMSA,0,7,8,9,10"));
  const std::string d = Dump("NOREGSUM");
  EXPECT_NE(std::string::npos, d.find("D_RS_ABGABE=50,00 ")) << d;
  EXPECT_NE(std::string::npos, d.find("D_RS_MWST=9,50 ")) << d;
}

// Every amount the sheet bills goes into a column, once: a fee taken off (negative), a
// percentage fee, the correction of an escrow block and the flat rate for postage and
// telecommunication (they were left out: the register held 20,00 of fees too many, the
// percentage fee, the correction and the flat rate not at all); the half of the absence money
// taken off is shared as the absence money is (it was taken off whole: 50 - 50 = 0 of a share of
// 50). With a share the VAT is that of the whole shared net once: a row without fees (a value
// with court costs only) does not end its base (it gave 0,00), and a second VAT line does not
// count the rows of the first again (23,75 instead of 14,25).
TEST_F(Summen, EveryBilledAmountCountsOnce) {
  struct Fall {
    const char* name;
    Blatt blatt;
    int zaehler, nenner;
    // The sums of the columns over the rows, and the VAT of the instance.
    double abgabe, sonst, reise, fremd;
    const char* mwst;
  };
  const Fall faelle[] = {
      {"every class, no share",
       {Kopf("0020/24", 20), WertZeile("10.000,00"), Betrag("aGEBU0", "75,00").Marke(98),
        Betrag("sGEBU0", "-20,00").Marke(98), Betrag("aPROZ0", "30,00"),
        Betrag("aHEBE0", "12,00", "      8.000,00"), Betrag("sHEBE0", "-2,00"),
        Betrag("aAUSL0", "15,00"), Betrag("aABWE0", "100,00"), Betrag("sABWE0", "-50,00"),
        Betrag("pMWST0", "34,20"), Zeile("eNDSU1")},
       0,
       0,
       55,
       40,
       65,
       0,
       "34,20"},
      {"absence money shared",
       {Kopf("0021/24", 21), WertZeile("10.000,00"), Betrag("aABWE0", "100,00"),
        Betrag("sABWE0", "-50,00"), Betrag("pMWST0", "0"), Zeile("eNDSU1")},
       1,
       2,
       0,
       0,
       25,
       0,
       "4,75"},
      // 107 / 2 = 53,50; 19 % = 10,165 -> 10,17.
      {"a row of court costs only",
       {Kopf("0022/24", 22), WertZeile("10.000,00"), Betrag("aGERI0", "80,00"),
        WertZeile("20.000,00"), Betrag("aGEBU0", "107,00"), Betrag("pMWST0", "0"), Zeile("eNDSU1")},
       1,
       2,
       0,
       53.5,
       0,
       80,
       "10,17"},
      // (100 + 50) / 2 = 75; 19 % = 14,25.
      {"two VAT lines",
       {Kopf("0023/24", 23), WertZeile("10.000,00"), Betrag("aGEBU0", "100,00"),
        Betrag("pMWST0", "0"), Betrag("aPOST0", "50,00"), Betrag("pMWST0", "0"), Zeile("eNDSU1")},
       1,
       2,
       0,
       50,
       25,
       0,
       "14,25"},
  };
  for (const Fall& f : faelle) {
    Laden("table NOREGSUM\n");
    KaViKosRegister(M.get(), 0, "1,NOREGSUM,NOREGSUMSA,0");
    Setzen(f.blatt);
    ASSERT_EQ(0, Summieren(1, f.zaehler != 0, f.zaehler, f.nenner)) << f.name;
    const std::string d = Dump("NOREGSUM");
    auto summe = [&](const std::string& feld) {
      double s = 0;
      const std::regex muster(feld + "=(-?[0-9]+),([0-9]+)");
      for (auto it = std::sregex_iterator(d.begin(), d.end(), muster); it != std::sregex_iterator();
           ++it)
        s += std::stod((*it)[1].str() + "." + (*it)[2].str());
      return s;
    };
    EXPECT_DOUBLE_EQ(f.abgabe, summe("D_RS_ABGABE")) << f.name << "\n" << d;
    EXPECT_DOUBLE_EQ(f.sonst, summe("D_RS_SONST")) << f.name << "\n" << d;
    EXPECT_DOUBLE_EQ(f.reise, summe("D_RS_REISE")) << f.name << "\n" << d;
    EXPECT_DOUBLE_EQ(f.fremd, summe("D_RS_FREMD")) << f.name << "\n" << d;
    EXPECT_NE(std::string::npos, d.find(std::string("D_RS_MWST=") + f.mwst)) << f.name << "\n" << d;
  }
}

// Each write of sub-function 2 failed in turn: the failing instance leaves no rows (the one
// before stays), and a re-run sums it whole.
TEST_F(Summen, FailedInsertRollsTheInstanceBack) {
  const Blatt blatt = {Kopf("0004/24", 4),        WertZeile("1.000,00"),
                       Betrag("aGEBU0", "10,00"), Zeile("eNDSU1"),
                       Kopf("0005/24", 5),        WertZeile("1.000,00"),
                       Betrag("aGEBU0", "10,00"), WertZeile("2.000,00"),
                       Betrag("aGEBU0", "20,00"), Zeile("eNDSU1")};
  for (int at : {1, 2, 3}) {
    Laden("table NOREGSUM\n");
    KaViKosRegister(M.get(), 0, "1,NOREGSUM,NOREGSUMSA,0");
    Setzen(blatt);
    Fehler(ISAM_INSERT, "NOREGSUM", at);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(1000, Summieren(2)) << at;
    EXPECT_EQ(std::vector<int>{21004}, Meldungen()) << at;
    const std::string d = Dump("NOREGSUM");
    EXPECT_EQ(at == 1, d.find("D_RS_URNR=4 ") == std::string::npos) << at;
    EXPECT_EQ(std::string::npos, d.find("D_RS_URNR=5 ")) << at;
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, Summieren(2)) << at;
    const std::string danach = Dump("NOREGSUM");
    EXPECT_EQ(3u, static_cast<std::size_t>(std::count(danach.begin(), danach.end(), '\n'))) << at;
  }
}

// Sub-function 9: the three sum records of a deed become three register entries (the VAT in the
// first only), the sum records go, the fields get the sums and the VAT once; a deed without sums
// moves nothing and its fields get 0; a failed insert or delete leaves both tables as before.
TEST_F(Summen, MoveIntoTheRegister) {
  const std::string summen =
      "table NOREGSUM\n"
      "D_RS_URNR=7 D_RS_WERT=1000 D_RS_ABGABE=10 D_RS_SONST=1 D_RS_MWST=5 D_RS_FREMD=3 "
      "D_RS_ZAEHLER=1\n"
      "D_RS_URNR=7 D_RS_WERT=2000 D_RS_ABGABE=20 D_RS_REISE=2 D_RS_MWST=5 D_RS_ZAEHLER=2\n"
      "D_RS_URNR=7 D_RS_WERT=3000 D_RS_ABGABE=30 D_RS_KOPIE=4 D_RS_MWST=5 D_RS_ZAEHLER=3\n"
      "D_RS_URNR=8 D_RS_WERT=9000 D_RS_MWST=1\n";
  const char* args = "9,NOREGSUM,NOREGSUMSA,0,NOREGIST,NOREGISTSA,0,20,21,22,23,11,12,13,14,15,16";
  Laden(summen);
  kvi::WriteLong(M.get(), 0, 20, 7);
  kvi::WriteLong(M.get(), 0, 21, 42);
  kvi::WriteText(M.get(), 0, 22, "Kaufvertrag");
  for (int f = 11; f <= 16; ++f) kvi::WriteDouble(M.get(), 0, f, -1);

  for (const auto& [operation, tabelle, at] :
       {std::tuple{ISAM_INSERT, "NOREGIST", 3}, {ISAM_DELETE, "NOREGSUM", 2}}) {
    const std::string vorher = Dump("NOREGSUM");
    Fehler(operation, tabelle, at);
    EXPECT_EQ(1000, KaViKosRegister(M.get(), 0, args)) << tabelle;
    EXPECT_EQ(vorher, Dump("NOREGSUM")) << tabelle;
    EXPECT_EQ("", Dump("NOREGIST")) << tabelle;
    EXPECT_EQ(-1, kvi::ReadDouble(M.get(), 0, 11)) << tabelle;
  }

  EXPECT_EQ(0, KaViKosRegister(M.get(), 0, args));
  const std::string register_ = Dump("NOREGIST");
  EXPECT_EQ(3, std::count(register_.begin(), register_.end(), '\n')) << register_;
  auto anzahl = [&](const std::string& text) {
    int n = 0;
    for (std::size_t p = 0; (p = register_.find(text, p)) != std::string::npos; ++p) ++n;
    return n;
  };
  EXPECT_EQ(1, anzahl("D_NR_MWST=5,00"));
  EXPECT_EQ(2, anzahl("D_NR_MWST=0,00"));
  EXPECT_NE(std::string::npos,
            register_.find("D_NR_TEXT=Kaufvertrag D_NR_WERT=1000,00 D_NR_ABGABE=10,00"));
  EXPECT_NE(std::string::npos, register_.find("D_NR_REGDAT=05.03.2024 D_NR_UEBNR=42"));
  EXPECT_EQ("D_RS_URNR=8", Dump("NOREGSUM").substr(0, 11));
  const double erwartet[] = {60, 1, 4, 2, 3, 5};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(erwartet[k], kvi::ReadDouble(M.get(), 0, 11 + k)) << k;

  // No sums of the deed (the same deed again): nothing moved, and the fields say so with 0 (they
  // kept the sums of the call before, 60,00 and the rest, as this call's).
  EXPECT_EQ(0, KaViKosRegister(M.get(), 0, args));
  EXPECT_EQ(register_, Dump("NOREGIST"));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(0, kvi::ReadDouble(M.get(), 0, 11 + k)) << k;
}

// A disk error at any one read of the move, its commit included: either the deed's sums are
// moved whole, or the failure is reported (1000) and both tables are as before. No sum record goes
// without its register entry, and a failed read is never taken for "no sums".
TEST_F(Summen, MoveWithAReadErrorAtEveryDiskRead) {
  const char* args = "9,NOREGSUM,NOREGSUMSA,0,NOREGIST,NOREGISTSA,0,20,21,22,23,11,12,13,14,15,16";
  int gemeldet = 0;
  for (int punkt = 1;; ++punkt) {
    SCOPED_TRACE(punkt);
    Oeffnen();
    EXPECT_EQ(0, KaViKosRegister(M.get(), 0, "1,NOREGSUM,NOREGSUMSA,0"));
    EXPECT_EQ(0, KaViKosRegister(M.get(), 0, "1,NOREGIST,NOREGISTSA,0"));
    Laden(
        "table NOREGSUM\nD_RS_URNR=7 D_RS_WERT=1000 D_RS_ZAEHLER=1\n"
        "D_RS_URNR=7 D_RS_WERT=2000 D_RS_ZAEHLER=2\nD_RS_URNR=7 D_RS_WERT=3000 D_RS_ZAEHLER=3\n"
        "D_RS_URNR=8 D_RS_WERT=9000\n");
    const std::string vorher = Dump("NOREGSUM");
    Oeffnen(true);
    kvi::WriteLong(M.get(), 0, 20, 7);
    kvi::Journal::Instance().Clear();
    db_->Engine().TestFaults().FailDisk(isam::Disk::Read, punkt, SQLITE_IOERR_READ);
    const int ergebnis = KaViKosRegister(M.get(), 0, args);
    const bool getroffen = !db_->Engine().TestFaults().Armed();
    db_->Engine().TestFaults().Clear();
    const std::string register_ = Dump("NOREGIST");
    if (ergebnis == 0) {
      EXPECT_EQ(3, std::count(register_.begin(), register_.end(), '\n')) << register_;
      EXPECT_EQ("D_RS_URNR=8", Dump("NOREGSUM").substr(0, 11));
      EXPECT_TRUE(Meldungen().empty());
    } else {
      ++gemeldet;
      EXPECT_EQ(1000, ergebnis);
      EXPECT_EQ(vorher, Dump("NOREGSUM"));
      EXPECT_EQ("", register_);
      // One report: the step's message, or the frame's box when the commit at the end fails.
      EXPECT_EQ(1u, kvi::Journal::Instance().Lines().size());
    }
    if (!getroffen) break;
  }
  EXPECT_LT(0, gemeldet);
}

// The sums of two clerks lie apart: each sees and empties (sub-function 11) only their own. A
// table that is not kept per user is refused by sub-function 11 before anything is touched.
TEST_F(Summen, EachClerkHisOwnSums) {
  std::string& temp = kvi::CurrentSession().tempFolder;
  const std::string vorher = temp;
  temp = "\\Benutzer\\MEIER\\Temp";
  Laden("table NOREGSUM\nD_RS_URNR=1\n");
  temp = "\\Benutzer\\SCHULZ\\Temp";
  EXPECT_EQ("", Dump("NOREGSUM"));
  Laden("table NOREGSUM\nD_RS_URNR=2\n");
  EXPECT_EQ(0, KaViKosRegister(M.get(), 0, "11,NOREGSUM,NOREGSUMSA,0"));
  EXPECT_EQ("", Dump("NOREGSUM"));
  temp = "\\Benutzer\\MEIER\\Temp";
  EXPECT_EQ("D_RS_URNR=1", Dump("NOREGSUM").substr(0, 11));

  Laden("table NOREGIST\nD_NR_URNR=5\n");
  const std::string register_ = Dump("NOREGIST");
  EXPECT_EQ(1000, KaViKosRegister(M.get(), 0, "11,NOREGIST,NOREGISTSA,0"));
  EXPECT_EQ(register_, Dump("NOREGIST"));
  ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
  EXPECT_EQ(
      "Die Tabelle NOREGIST ist keine Tabelle des Benutzers und wird nicht geleert. Es wurde "
      "nichts geändert.",
      kvi::Journal::Instance().Entries()[0].text);
  // A name the dictionary does not know.
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(1000, KaViKosRegister(M.get(), 0, "11,NOREGISTX,NOREGISTSA,0"));
  ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
  EXPECT_EQ("Die Tabelle NOREGISTX ist in der Datenbank nicht vorhanden. Fehlerstatus: 90",
            kvi::Journal::Instance().Entries()[0].text);
  temp = vorher;
}

// Sub-function 1 empties the table; a failed delete leaves it whole.
TEST_F(Summen, EmptyTheSumTable) {
  Laden("table NOREGSUM\nD_RS_URNR=1\nD_RS_URNR=2\nD_RS_URNR=3\n");
  const std::string vorher = Dump("NOREGSUM");
  Fehler(ISAM_DELETE, "NOREGSUM", 2);
  EXPECT_EQ(1000, KaViKosRegister(M.get(), 0, "1,NOREGSUM,NOREGSUMSA,0"));
  EXPECT_EQ(vorher, Dump("NOREGSUM"));
  EXPECT_EQ(0, KaViKosRegister(M.get(), 0, "1,NOREGSUM,NOREGSUMSA,0"));
  EXPECT_EQ("", Dump("NOREGSUM"));
}

}  // namespace
