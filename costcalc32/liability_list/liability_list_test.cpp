// KaViKosHaftung: the liability list of the participants, every command line compared byte for
// byte, on a layout, a participant and a name table of a test dictionary beside the office's.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "history32/history32.h"
#include "isamdb/faults.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/officecore3.h"
#include "winapi/journal.h"

namespace {

using Befehle = std::vector<std::string>;

constexpr const char* kTabellen[] = {
    "table HLAYOUT\nhome office\nrecord HLAYOUTSA 40 kind !!HAFT!!\n"
    "field D_HL_KEY 1 0 8 text\nfield D_HL_B1 2 8 8 double\nfield D_HL_B2 3 16 8 double\n"
    "field D_HL_B3 4 24 8 double\nfield D_HL_F1 5 32 2 text\nfield D_HL_F2 6 34 2 text\n"
    "field D_HL_F3 7 36 2 text\nindex I_HL 1 unique\nsegment D_HL_KEY\n",
    "table HBETEI\nhome office\nrecord HBETEISA 20\nfield D_HB_NR 1 0 4 int\n"
    "field D_HB_ADR 2 4 10 text\nindex I_HB 1 unique\nsegment D_HB_NR\n",
    "table HNAME\nhome office\nrecord HNAMESA 100\nfield D_HN_KEY 1 0 10 text\n"
    "field D_HN_ANREDE 2 10 10 text\nfield D_HN_VOR 3 20 30 text\nfield D_HN_NACH 4 50 40 text\n"
    "index I_HN 1 unique\nsegment D_HN_KEY\n",
};

// The items 1-19 of both sub-functions: the three tables and their fields.
const std::string kTabellenItems =
    "HLAYOUT,HLAYOUTSA,1,2,3,4,5,6,7,HBETEI,HBETEISA,1,2,4,3,HNAME,HNAMESA,1,2";

struct Haftung : ::testing::Test {
  Haftung() {
    std::filesystem::create_directories(root_.Path() / "dict");
    for (const auto& f : std::filesystem::directory_iterator(KVI_DICTIONARY_DIR))
      std::filesystem::copy_file(f.path(), root_.Path() / "dict" / f.path().filename());
    int i = 0;
    for (const char* t : kTabellen)
      std::ofstream(root_.Path() / "dict" / ("T" + std::to_string(i++) + ".table")) << t;
    db_ = std::make_unique<CKVI_IsamKavi>(root_.Path() / "office", root_.Path() / "dict");
    kvi::CurrentSession().database = db_.get();
    Laden(
        "table HBETEI\nD_HB_NR=11 D_HB_ADR=A1\nD_HB_NR=12 D_HB_ADR=A2\nD_HB_NR=13 D_HB_ADR=A3\n"
        "D_HB_NR=14 D_HB_ADR=FEHLT\n"
        "table HNAME\nD_HN_KEY=A1 D_HN_ANREDE=\"Herrn Dr.\" D_HN_VOR=Max D_HN_NACH=Müller\n"
        "D_HN_KEY=A2 D_HN_VOR=Anna D_HN_NACH=Schmidt\n"
        "D_HN_KEY=A3 D_HN_ANREDE=Firma D_HN_VOR=\"Grundstücksverwaltung\" "
        "D_HN_NACH=\"Rheinland-Westfalen GmbH & Co. KG\"\n");
    MaskeAnlegen();
    kvi::Journal::Instance().Clear();
  }
  void MaskeAnlegen() {
    M = std::make_unique<CKVI_Window>(db_.get(), nullptr, "Haftung");
    for (int f : {20, 21, 23, 24, 25, 26, 27, 28, 29, 30}) M->AddField(f, FieldKind::Long);
    M->AddField(22, FieldKind::Double);
    M->AddField(40, FieldKind::Double);
    M->AddField(41, FieldKind::Double);
    M->AddField(31, FieldKind::Text, 20);
    M->AddField(33, FieldKind::Text, 4);
    M->AddField(35, FieldKind::Text, 20);
  }
  // The office opened again on files that can fail chosen disk operations.
  void MitPlattenfehlern() {
    M.reset();
    db_.reset();
    db_ = std::make_unique<CKVI_IsamKavi>(root_.Path() / "office", root_.Path() / "dict",
                                          DatabaseSettings{.diskFaults = true});
    kvi::CurrentSession().database = db_.get();
    MaskeAnlegen();
  }
  ~Haftung() override {
    M.reset();
    kvi::ReleaseAllCarried();
    kvi::CurrentSession().database = nullptr;
    kvi::Journal::Instance().Clear();
  }
  void Laden(const std::string& fixture) {
    std::string error;
    EXPECT_TRUE(isam::LoadFixture(*db_, fixture, &error)) << error;
  }
  void Layout() {
    Laden(
        "table HLAYOUT\nD_HL_KEY=!!HAFT!! D_HL_B1=8 D_HL_B2=3,5 D_HL_B3=3,5 D_HL_F1=ql "
        "D_HL_F2=qr D_HL_F3=qr\n");
  }
  void Beteiligte(const std::vector<int32_t>& nummern) {
    kvi::WriteLong(M.get(), 0, 20, static_cast<int32_t>(nummern.size()));
    kvi::WriteLong(M.get(), 0, 21, kvi::Carry(nummern));
  }
  // Sub-function 0: amounts in fields 40 and 41, the view in 24, the total in 35.
  int ErsterBeteiligter(const char* waehrung) {
    kvi::WriteLong(M.get(), 0, 24, kvi::CarryRef(&view));
    kvi::WriteText(M.get(), 0, 33, waehrung);
    const std::string args = "0," + kTabellenItems + ",20,21,40,41,24,35,Haftung,33";
    return KaViKosHaftung(M.get(), 0, args.c_str());
  }
  int Anteile(double satz, int32_t m, const std::vector<int32_t>& netto,
              const std::vector<int32_t>& weitere, int32_t p, const char* waehrung) {
    kvi::WriteDouble(M.get(), 0, 22, satz);
    kvi::WriteLong(M.get(), 0, 23, 0);
    kvi::WriteLong(M.get(), 0, 24, kvi::Carry(netto));
    kvi::WriteLong(M.get(), 0, 25, m);
    kvi::WriteLong(M.get(), 0, 26, p);
    kvi::WriteLong(M.get(), 0, 27, kvi::Carry(weitere));
    kvi::WriteLong(M.get(), 0, 28, 0);
    kvi::WriteLong(M.get(), 0, 29, 0);
    kvi::WriteLong(M.get(), 0, 30, kvi::CarryRef(&view));
    kvi::WriteText(M.get(), 0, 33, waehrung);
    const std::string args =
        "1," + kTabellenItems + ",20,21,22,23,24,25,26,27,28,29,30,31,Haftung,33";
    return KaViKosHaftung(M.get(), 0, args.c_str());
  }
  Befehle Zeilen() { return view.Lines("Haftung"); }

  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> db_;
  std::unique_ptr<CKVI_Window> M;
  TDocView view;
};

// Sub-function 0: the layout's columns, the first participant with both amounts, the others with
// zeros, the total 120,00. "Herrn …" prints as "Herr", a blank salutation as nothing before the
// first blank, a name of more than 50 characters is cut, a participant without name record has an
// empty name.
TEST_F(Haftung, FirstParticipantCarriesTheAmounts) {
  Layout();
  Beteiligte({11, 12, 13, 14, 99});
  kvi::WriteDouble(M.get(), 0, 40, 100);
  kvi::WriteDouble(M.get(), 0, 41, 20);
  EXPECT_EQ(0, ErsterBeteiligter("EUR"));
  const Befehle erwartet = {
      "Spalten,3",
      "SpaltenBreite,8.00,3.50,3.50",
      "SpaltenFormat,\\ql,\\qr,\\qr",
      "Daten,Herr Max Müller|    100,00 EUR|     20,00 EUR",
      "Daten, Anna Schmidt|      0,00 EUR|      0,00 EUR",
      "Daten,Firma Grundstücksverwaltung Rheinland-Westfalen Gm|      0,00 EUR|      0,00 EUR",
      "Daten,|      0,00 EUR|      0,00 EUR",
      "Daten,|      0,00 EUR|      0,00 EUR",
  };
  EXPECT_EQ(erwartet, Zeilen());
  EXPECT_EQ("120,00", kvi::ReadText(M.get(), 0, 35, 21));
}

// A read of the layout, a participant or a name that fails (a disk error at any one read) is no
// missing record: the list is printed whole, or the failure is reported (1000) after the rows
// printed before; no row goes out with its name left empty.
TEST_F(Haftung, ReadErrorAtEveryDiskRead) {
  Layout();
  const Befehle ganz = {
      "Spalten,3",
      "SpaltenBreite,8.00,3.50,3.50",
      "SpaltenFormat,\\ql,\\qr,\\qr",
      "Daten,Herr Max Müller|    100,00 EUR|     20,00 EUR",
      "Daten, Anna Schmidt|      0,00 EUR|      0,00 EUR",
  };
  int gemeldet = 0;
  for (int punkt = 1;; ++punkt) {
    SCOPED_TRACE(punkt);
    MitPlattenfehlern();
    Beteiligte({11, 12});
    kvi::WriteDouble(M.get(), 0, 40, 100);
    kvi::WriteDouble(M.get(), 0, 41, 20);
    view = TDocView();
    kvi::Journal::Instance().Clear();
    db_->Engine().TestFaults().FailDisk(isam::Disk::Read, punkt, SQLITE_IOERR_READ);
    const int ergebnis = ErsterBeteiligter("EUR");
    const bool getroffen = !db_->Engine().TestFaults().Armed();
    db_->Engine().TestFaults().Clear();
    const Befehle zeilen = view.Tables().empty() ? Befehle{} : Zeilen();
    if (ergebnis == 0) {
      EXPECT_EQ(ganz, zeilen);
    } else {
      ++gemeldet;
      EXPECT_EQ(1000, ergebnis);
      EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size());
      ASSERT_LT(zeilen.size(), ganz.size());
      EXPECT_TRUE(std::equal(zeilen.begin(), zeilen.end(), ganz.begin()));
    }
    if (!getroffen) break;
  }
  EXPECT_LT(0, gemeldet);
}

// Sub-function 1 with M = 2 of three participants: net 100,00 and 50,00 with 19 % VAT (119,00,
// 59,50), further amounts 5,00 and 2,50; the third with zeros; the total 186,00. The currency
// marks: " DM", the euro sign where the office shows it, else " EUR". Without a layout record no
// column commands.
TEST_F(Haftung, SharesOfTheLiableParticipants) {
  struct Fall {
    const char* waehrung;
    bool euroZeichen;
    const char* zeichen;
  } const faelle[] = {{"DM", true, " DM"}, {"EUR", true, " \x80"}, {"EUR", false, " EUR"}};
  for (const Fall& f : faelle) {
    Laden(std::string("table BUERO\nD_OF_KO_WKRZL=") + (f.euroZeichen ? "1" : "0") + "\n");
    view = TDocView();
    Beteiligte({11, 12, 13});
    EXPECT_EQ(0, Anteile(19, 2, {0, 10000, 5000}, {0, 500, 250}, 1, f.waehrung));
    const std::string z = f.zeichen;
    const Befehle erwartet = {
        "Daten,Herr Max Müller|    119,00" + z + "|      5,00" + z,
        "Daten, Anna Schmidt|     59,50" + z + "|      2,50" + z,
        "Daten,Firma Grundstücksverwaltung Rheinland-Westfalen Gm|      0,00" + z + "|      0,00" +
            z,
    };
    EXPECT_EQ(erwartet, Zeilen()) << f.waehrung << f.euroZeichen;
    EXPECT_EQ("186,00", kvi::ReadText(M.get(), 0, 31, 21));
  }
}

// M = N lists no zero rows; M = 0 lists every participant with zeros and the total 0,00. VAT is
// rounded half away from zero, also on a negative net amount (a credit of 0,05 at 19 %: -0,01).
TEST_F(Haftung, AllOrNoneLiable) {
  Beteiligte({11, 12});
  EXPECT_EQ(0, Anteile(19, 2, {0, -5, 250}, {}, 0, "EUR"));
  EXPECT_EQ((Befehle{"Daten,Herr Max Müller|     -0,06 EUR|      0,00 EUR",
                     "Daten, Anna Schmidt|      2,98 EUR|      0,00 EUR"}),
            Zeilen());
  EXPECT_EQ("2,92", kvi::ReadText(M.get(), 0, 31, 21));
  view = TDocView();
  EXPECT_EQ(0, Anteile(19, 0, {}, {}, 0, "EUR"));
  EXPECT_EQ((Befehle{"Daten,Herr Max Müller|      0,00 EUR|      0,00 EUR",
                     "Daten, Anna Schmidt|      0,00 EUR|      0,00 EUR"}),
            Zeilen());
  EXPECT_EQ("0,00", kvi::ReadText(M.get(), 0, 31, 21));
}

// A letter holds one liability list, of either sub-function: called again on the same letter,
// also in a view opened anew for it and with a participant more, the call writes no table and no
// total and says so; another letter gets its own.
TEST_F(Haftung, AListStandsInItsLetterOnce) {
  const std::string box =
      "Box [Meldung] Die Haftungsliste steht bereits in diesem Schreiben. Für eine neue "
      "Haftungsliste öffnen Sie bitte ein neues Schreiben. Es wurde nichts geändert. -> OK";
  Layout();
  Beteiligte({11, 12});
  kvi::WriteDouble(M.get(), 0, 40, 100);
  kvi::WriteDouble(M.get(), 0, 41, 20);
  view = TDocView(17);
  EXPECT_EQ(0, ErsterBeteiligter("EUR"));
  EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
  const Befehle einmal = Zeilen();
  ASSERT_EQ(5u, einmal.size());
  EXPECT_EQ("120,00", kvi::ReadText(M.get(), 0, 35, 21));

  kvi::WriteText(M.get(), 0, 35, "alt");
  kvi::WriteText(M.get(), 0, 31, "alt");
  EXPECT_EQ(0, ErsterBeteiligter("EUR"));
  EXPECT_EQ(Befehle{box}, kvi::Journal::Instance().Lines());
  EXPECT_EQ(einmal, Zeilen());
  EXPECT_EQ(1u, view.Tables().size());
  view = TDocView(17);
  Beteiligte({11, 12, 13});
  for (int sub = 0; sub < 2; ++sub) {
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, sub == 0 ? ErsterBeteiligter("EUR")
                          : Anteile(19, 2, {0, 10000, 5000}, {0, 500, 250}, 1, "EUR"));
    EXPECT_EQ(Befehle{box}, kvi::Journal::Instance().Lines()) << sub;
  }
  EXPECT_TRUE(view.Tables().empty());
  EXPECT_EQ("alt", kvi::ReadText(M.get(), 0, 35, 21));
  EXPECT_EQ("alt", kvi::ReadText(M.get(), 0, 31, 21));

  view = TDocView(18);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(0, Anteile(19, 2, {0, 10000, 5000}, {0, 500, 250}, 1, "EUR"));
  EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
  EXPECT_EQ(6u, Zeilen().size());
  EXPECT_EQ("186,00", kvi::ReadText(M.get(), 0, 31, 21));
  std::string dump, error;
  EXPECT_TRUE(isam::DumpTable(*db_, "BRIEFAUFST", "", &dump, &error)) << error;
  EXPECT_EQ(
      "D_BA_HISTORY=17 D_BA_ART=HAFTUNG D_BA_AKTE=0\n"
      "D_BA_HISTORY=18 D_BA_ART=HAFTUNG D_BA_AKTE=0\n",
      dump);
}

// Counts beyond the host's arrays, a negative VAT rate or amount, and a table the dictionary does
// not know are refused before anything is written: no table, the total field as it was.
TEST_F(Haftung, RefusedBeforeAnythingIsWritten) {
  struct Fall {
    const char* name;
    int32_t n;
    int32_t m;
    std::vector<int32_t> netto;
    double satz;
  } const faelle[] = {
      {"more participants than the array holds", 4, 2, {0, 1, 2}, 19},
      {"more liable than participants", 3, 4, {0, 1, 2, 3, 4}, 19},
      {"net table too small", 3, 2, {0, 1}, 19},
      {"negative VAT rate", 3, 2, {0, 1, 2}, -19},
  };
  for (const Fall& f : faelle) {
    Beteiligte({11, 12, 13});
    kvi::WriteLong(M.get(), 0, 20, f.n);
    kvi::WriteText(M.get(), 0, 31, "alt");
    EXPECT_EQ(1000, Anteile(f.satz, f.m, f.netto, {}, 0, "EUR")) << f.name;
    EXPECT_TRUE(view.Tables().empty()) << f.name;
    EXPECT_EQ("alt", kvi::ReadText(M.get(), 0, 31, 21)) << f.name;
    EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size()) << f.name;
    kvi::Journal::Instance().Clear();
  }
  Beteiligte({11});
  kvi::WriteDouble(M.get(), 0, 40, -1);
  EXPECT_EQ(1000, ErsterBeteiligter("EUR"));
  kvi::WriteDouble(M.get(), 0, 40, 1);
  const std::string args =
      "0,HUNBEKANNT,HLAYOUTSA,1,2,3,4,5,6,7,HBETEI,HBETEISA,1,2,4,3,HNAME,"
      "HNAMESA,1,2,20,21,40,41,24,35,Haftung,33";
  EXPECT_EQ(1000, KaViKosHaftung(M.get(), 0, args.c_str()));
  EXPECT_TRUE(view.Tables().empty());
  EXPECT_EQ(0, KaViKosHaftung(M.get(), 0, "2"));
}

}  // namespace
