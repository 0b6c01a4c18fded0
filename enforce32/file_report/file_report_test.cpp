// KaViZvStammLesen over fixture files as the host's report mask drives it: the selection, the
// report record byte for byte, the blocks of collected lines, the end of the walk and its
// failures.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/record.h"
#include "common/table_names.h"
#include "enforce32/exports.h"
#include "enforce32/testing/rate_fixture.h"
#include "isamdb/damage_testing.h"
#include "isamdb/status.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;
using kvi::testing::Day;

constexpr const char* kOrdner = "\\DATA\\BENUTZER\\ADMIN";

std::string Akte(int nummer, const std::string& mehr = "") {
  char az[16];
  std::snprintf(az, sizeof az, "%06dAB/26", nummer);
  return "D_LFDNR=" + std::to_string(nummer) + " D_AZ=" + az + " " + mehr + "\n";
}
std::string Zusatz(int nummer) {
  return "D_ZU1_KTONR=" + std::to_string(nummer) + " D_ZAEHLERZ1=01 D_KTOBEZ1=Konto" +
         std::to_string(nummer) + "\n";
}

const char* const kEineAkte =
    "table STAMM record STAMMBER\n"
    "D_LFDNR=7 D_AZ=000007AB/26 D_STA_KENN18=ABCD D_STA_KENN22=XYZ D_STA_TEXT57=Mandantin "
    "D_STA_TEXT77=\"Gegner GmbH\" D_STA_KENN97=K1 D_STA_DATUM101=01.02.2026 "
    "D_STA_DATUM123=03.04.2026 D_STA_DATUM293=05.06.2026 D_STA_AZSTSYM=A "
    "D_STA_TEXT297=\"Vollstreckung läuft\"\n"
    "table MAND3ZU1\n"
    "D_ZU1_KTONR=7 D_ZAEHLERZ1=01 D_KTOBEZ1=Hauptkonto D_ZU1_BETRAG1=1.234,56 "
    "D_ZU1_BETRAG2=-12,5 D_ZU1_BETRAG3=0 D_ZU1_BETRAG4=999,999 D_ZU1_BETRAG5=9999999,99\n"
    "table AZSTSYM\n"
    "D_AZSTSYM=A D_AZSTBEZ=\"Akte aktiv\"\n"
    "table ABLAG\n"
    "D_ABLAAZ=000007AB/26 D_ABLATEXT=\"Regal 3\"\n";

// The report mask: fields 100 to 131 for the items of the same number minus 100; 1 and 2 the
// master's file number and reference, 3 the supplement's designation.
struct Bericht {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  std::string args;

  explicit Bericht(const std::string& fixture, const std::string& suche = "") : office(fixture) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Text, 12);
    mask.AddField(3, FieldKind::Text, 40);
    for (int f : {100, 112, 114, 115, 127, 128}) mask.AddField(f, FieldKind::Long);
    mask.AddField(104, FieldKind::Date);
    mask.AddField(105, FieldKind::Text, 20);
    for (int f = 106; f <= 111; ++f) mask.AddField(f, FieldKind::Text, 11);
    mask.AddField(116, FieldKind::Text, 4);
    mask.AddField(117, FieldKind::Text, 2);
    mask.AddField(118, FieldKind::Text, 3);
    for (int f : {119, 120}) mask.AddField(f, FieldKind::Text, 1);
    for (int f : {121, 122}) mask.AddField(f, FieldKind::Double);
    for (int f : {123, 124, 130, 131}) mask.AddField(f, FieldKind::Text, 40);
    for (int f : {125, 126}) mask.AddField(f, FieldKind::Text, 2);
    mask.AddTransferDefinition({"AKTE", "STAMM", "STAMMBER", {{1, "D_LFDNR"}, {2, "D_AZ"}}});
    mask.AddTransferDefinition({"KONTO", "MAND3ZU1", "MAND3ZS1", {{3, "D_KTOBEZ1"}}});
    kvi::WriteDate(&mask, 0, 104, Day("15.06.2026"));
    args =
        "100,1,AKTE,,104,105,106,107,108,109,110,111,112,KONTO,114,115,116,117,118,119,120,"
        "121,122,123,124,125,126,127" +
        suche;
    Journal::Instance().Clear();
  }
  int Rufen() { return KaViZvStammLesen(&mask, 0, args.c_str()); }
  int32_t Long(int f) { return kvi::ReadLong(&mask, 0, f); }
  void Setzen(int f, const char* text) { kvi::WriteText(&mask, 0, f, text); }

  // Drives the walk as the report mask does: the walk state set after the first call, the
  // values of a selected file computed (its number into field 105), up to the end. Returns the
  // results of the calls in order, with each selected file's number before its 1.
  std::vector<std::string> Ablauf(int hoechstens = 100000) {
    std::vector<std::string> ergebnisse;
    for (int i = 0; i < hoechstens; ++i) {
      const int r = Rufen();
      if (r != 0) {
        ergebnisse.push_back("->" + std::to_string(r));
        break;
      }
      const int32_t e = Long(112);
      if (e != 2000) kvi::WriteLong(&mask, 0, 100, 1);
      if (e == 1) {
        ergebnisse.push_back(std::to_string(Long(1)));
        Setzen(105, ("Akte " + std::to_string(Long(1))).c_str());
      }
      ergebnisse.push_back(std::to_string(e));
      if (e == 2000) break;
    }
    return ergebnisse;
  }
  // The report records of the user's report folder, by their fixed places.
  std::vector<std::string> Saetze() {
    std::vector<std::string> saetze;
    kvi::Record satz(&mask, kvi::tabelle::kCRWFOSA, kvi::tabelle::kCRWFOSASA, 0, kOrdner);
    for (int s = satz.Read(ISAM_GET_FIRST); s == ISAM_OK; s = satz.Read(ISAM_GET_NEXT))
      saetze.emplace_back(satz.Data(), satz.Length());
    return saetze;
  }
  std::vector<std::string> Aktenzeichen() {
    std::vector<std::string> az;
    for (const std::string& satz : Saetze()) az.push_back(satz.substr(4, 12));
    return az;
  }
};

std::string Leer(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// One selected file with every item: the record as the report writer reads it, byte for byte.
TEST(KaViZvStammLesen, TheReportRecordByteForByte) {
  Bericht b(kEineAkte);
  b.Setzen(119, "1");
  kvi::WriteDouble(&b.mask, 0, 121, 1500.5);
  kvi::WriteDouble(&b.mask, 0, 122, -3);
  b.Setzen(123, "Text dreiundzwanzig");
  b.Setzen(124, "Text vierundzwanzig");
  b.Setzen(106, "sechs");
  for (int f = 107; f <= 111; ++f) b.Setzen(f, ("Feld" + std::to_string(f)).c_str());
  EXPECT_EQ(b.Ablauf(), (std::vector<std::string>{"7", "1", "2", "2000"}));
  EXPECT_EQ(kvi::ReadText(&b.mask, 0, 3, 41), "Hauptkonto");  // the supplement in the mask
  EXPECT_EQ(b.Long(100), 0);
  EXPECT_EQ(b.Long(127), 0);

  std::string erwartet =
      std::string(4, '\0') + "000007AB/26 " + "15.06.2026" + "Mandantin           " + " " +
      "Gegner GmbH         " + Leer(3) + "Akte 7              " + Leer(2) + "Feld107    " + " " +
      "Feld108    " + " " + "Feld109    " + " " + "Feld110    " + " " + "Feld111    " + " " +
      "sechs      " + " " + "01.02.2026" + "Akte aktiv" + Leer(30) + "Vollstreckung läuft" +
      Leer(11) + "05.06.2026" + "Text dreiundzwanzig" + Leer(21) + "Text vierundzwanzig" +
      Leer(21) + "   1234,56" + "    -12,50" + "      0,00" + "   1000,00" + "9999999,99" +
      "   1500,50" + "     -3,00" + "Regal 3" + Leer(13) + "03.04.2026" + Leer(26);
  ASSERT_EQ(erwartet.size(), 460u);
  const std::vector<std::string> saetze = b.Saetze();
  ASSERT_EQ(saetze.size(), 1u);
  // The engine numbers the records from 1.
  EXPECT_EQ(saetze[0].substr(0, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(saetze[0].substr(4), erwartet.substr(4));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// Which files a selection takes (by their line's file reference) and the results of the calls.
TEST(KaViZvStammLesen, SelectionByItems) {
  const std::string fixture =
      "table STAMM record STAMMBER\n" +
      Akte(1, "D_STA_KENN18=ABCD D_STA_KENN97=K1 D_STA_KENN22=XYZ") +
      Akte(2, "D_STA_ABSCHLUSS=01.01.26 D_STA_KENN18=ABXX D_STA_AZSTSYM=R") +
      Akte(3, "D_STA_KENN18=XBCD D_STA_KENN97=K2 D_STA_KENN22=XYA") + Akte(4) +
      "D_LFDNR=5 D_AZ=000005CD/26\n" + "table MAND3ZU1\n" + Zusatz(1) + Zusatz(2) + Zusatz(3) +
      Zusatz(5) + "table ABLAG\nD_ABLAAZ=000001AB/26 D_ABLATEXT=Keller D_ABREAKT=2\n";
  struct Fall {
    std::map<int, const char*> felder;
    std::vector<std::string> ergebnisse;
  } const faelle[] = {
      // File 4 has no supplement and is never selected.
      {{}, {"1", "1", "2", "2", "1", "2", "3", "1", "2", "0", "5", "1", "2", "2000"}},
      {{{120, "2"}}, {"1", "1", "2", "0", "3", "1", "2", "0", "5", "1", "2", "2000"}},
      {{{120, "1"}}, {"0", "2", "1", "2", "0", "0", "0", "2000"}},
      {{{116, "AB"}}, {"1", "1", "2", "2", "1", "2", "0", "0", "0", "2000"}},
      {{{117, "K"}, {118, "XY"}}, {"1", "1", "2", "0", "3", "1", "2", "0", "0", "2000"}},
      {{{126, "CD"}}, {"0", "0", "0", "0", "5", "1", "2", "2000"}},
      {{{125, "R"}}, {"0", "2", "1", "2", "0", "0", "0", "2000"}},
      {{{114, "2"}}, {"1", "1", "2", "2", "1", "2", "2000"}},
  };
  for (const Fall& f : faelle) {
    Bericht b(fixture);
    for (const auto& [feld, text] : f.felder) {
      if (feld == 114)
        kvi::WriteLong(&b.mask, 0, feld, std::atoi(text));
      else
        b.Setzen(feld, text);
    }
    EXPECT_EQ(b.Ablauf(), f.ergebnisse) << f.felder.begin()->first;
    EXPECT_TRUE(Journal::Instance().Entries().empty());
  }
  // The archive text of a file taken back out of the archive, and no line for a file whose
  // walk ends before it was added.
  Bericht b(fixture);
  b.Ablauf();
  const std::vector<std::string> saetze = b.Saetze();
  ASSERT_EQ(saetze.size(), 4u);
  EXPECT_EQ(saetze[0].substr(404, 20), "Akte reaktiviert    ");
  EXPECT_EQ(saetze[1].substr(404, 20), Leer(20));
}

// A file that is not selected shows no claims account: the designation of the file before it
// (a selected one, or one not selected by its code) never stands beside it.
TEST(KaViZvStammLesen, AFileWithoutAccountShowsNone) {
  Bericht b("table STAMM record STAMMBER\n" + Akte(1) + Akte(2, "D_STA_KENN18=XXXX") + Akte(4) +
            "table MAND3ZU1\n" + Zusatz(1) + Zusatz(2));
  ASSERT_EQ(b.Rufen(), 0);
  ASSERT_EQ(b.Long(112), 1);
  EXPECT_EQ(kvi::ReadText(&b.mask, 0, 3, 41), "Konto1");
  kvi::WriteLong(&b.mask, 0, 100, 1);
  ASSERT_EQ(b.Rufen(), 0);
  ASSERT_EQ(b.Long(112), 2);
  b.Setzen(116, "ABCD");  // file 2 is not selected by its code
  ASSERT_EQ(b.Rufen(), 0);
  ASSERT_EQ(b.Long(1), 2);
  ASSERT_EQ(b.Long(112), 0);
  EXPECT_EQ(kvi::ReadText(&b.mask, 0, 3, 41), "");
  b.Setzen(116, "");
  b.Setzen(3, "Konto2");  // as a file before would have left it
  ASSERT_EQ(b.Rufen(), 0);
  ASSERT_EQ(b.Long(1), 4);
  ASSERT_EQ(b.Long(112), 0);
  EXPECT_EQ(kvi::ReadText(&b.mask, 0, 3, 41), "");
}

// 200 selected files: the first block is written after the 109th line (109 x 462 + 2 bytes pass
// 50,000), the rest at the end; the table is made at the first write.
TEST(KaViZvStammLesen, CollectedLinesAreWrittenInBlocks) {
  std::string fixture = "table STAMM record STAMMBER\n";
  std::string zusaetze = "table MAND3ZU1\n";
  for (int i = 1; i <= 200; ++i) {
    fixture += Akte(i);
    zusaetze += Zusatz(i);
  }
  Bericht b(fixture + zusaetze);
  std::vector<std::size_t> imOrdner;  // the records stored after each added line
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(b.Rufen(), 0);
    kvi::WriteLong(&b.mask, 0, 100, 1);
    if (b.Long(112) == 2) imOrdner.push_back(b.Saetze().size());
    if (b.Long(112) == 2000) break;
  }
  ASSERT_EQ(imOrdner.size(), 200u);
  EXPECT_EQ(imOrdner[107], 0u);
  EXPECT_EQ(imOrdner[108], 109u);
  EXPECT_EQ(imOrdner[199], 109u);
  EXPECT_EQ(b.Saetze().size(), 200u);
  EXPECT_EQ(b.Aktenzeichen()[199], "000200AB/26 ");
}

// A line that can not be made (an amount of the supplement or of the mask too wide for its 10
// characters: 10 Mio or more, or -1 Mio or less) is left out and named, the walk goes on with the
// next file and ends, and its end names every file left out.
TEST(KaViZvStammLesen, ALineThatCanNotBeMadeIsLeftOutAndTheWalkGoesOn) {
  const std::string weiter = " Der Bericht geht mit der nächsten Akte weiter. -> OK";
  auto zeileFehlt = [&](int akte, const std::string& betrag) {
    return "Box [Systemmeldung] Die Zeile der Akte 00000" + std::to_string(akte) +
           "AB/26 wird nicht in den Aktenbericht geschrieben: Der Betrag " + betrag +
           " passt nicht in die 10 Stellen des Aktenberichts." + weiter;
  };
  struct Fall {
    const char* name;
    std::map<int, const char*> zusatz;  // the supplement's first amount by file
    double betrag21;                    // the mask's amount of item 21
    std::vector<std::string> ergebnisse;
    std::vector<std::string> zeilen;  // the file references of the lines written
    std::vector<std::string> boxen;
  } const faelle[] = {
      {"one supplement amount",
       {{2, "10.000.000,00"}},
       0,
       {"1", "1", "2", "2", "1", "0", "3", "1", "2", "2000"},
       {"000001AB/26 ", "000003AB/26 "},
       {zeileFehlt(2, "10.000.000,00"),
        "Box [Systemmeldung] Der Aktenbericht ist geschrieben, aber ohne 1 Zeile, die nicht "
        "geschrieben "
        "werden konnte: Akte 000002AB/26. -> OK"}},
      {"two supplement amounts, one negative",
       {{1, "12.345.678,90"}, {3, "-1.000.000,00"}},
       0,
       {"1", "1", "0", "2", "1", "2", "3", "1", "0", "2000"},
       {"000002AB/26 "},
       {zeileFehlt(1, "12.345.678,90"), zeileFehlt(3, "-1.000.000,00"),
        "Box [Systemmeldung] Der Aktenbericht ist geschrieben, aber ohne 2 Zeilen, die nicht "
        "geschrieben "
        "werden konnten: Akten 000001AB/26, 000003AB/26. -> OK"}},
      {"the mask's amount",
       {},
       12345678.9,
       {"1", "1", "0", "2", "1", "0", "3", "1", "0", "2000"},
       {},
       {zeileFehlt(1, "12.345.678,90"), zeileFehlt(2, "12.345.678,90"),
        zeileFehlt(3, "12.345.678,90"),
        "Box [Systemmeldung] Der Aktenbericht ist geschrieben, aber ohne 3 Zeilen, die nicht "
        "geschrieben "
        "werden konnten: Akten 000001AB/26, 000002AB/26, 000003AB/26. -> OK"}},
  };
  for (const Fall& f : faelle) {
    std::string fixture =
        "table STAMM record STAMMBER\n" + Akte(1) + Akte(2) + Akte(3) + "table MAND3ZU1\n";
    for (int akte = 1; akte <= 3; ++akte) {
      fixture += Zusatz(akte);
      if (f.zusatz.count(akte))
        fixture.insert(fixture.size() - 1, std::string(" D_ZU1_BETRAG1=") + f.zusatz.at(akte));
    }
    Bericht b(fixture);
    b.Setzen(119, "1");
    kvi::WriteDouble(&b.mask, 0, 121, f.betrag21);
    EXPECT_EQ(b.Ablauf(), f.ergebnisse) << f.name;
    EXPECT_EQ(b.Aktenzeichen(), f.zeilen) << f.name;
    EXPECT_EQ(Journal::Instance().Lines(), f.boxen) << f.name;
    EXPECT_EQ(b.Long(100), 0) << f.name;
    EXPECT_EQ(kvi::CarriedObject(b.Long(127)), nullptr) << f.name;
  }
}

// A file whose evaluation fails on a read (a damaged archive record) is reported; the next call
// goes on with the next file, never adds a line half built for it, and the end names it.
TEST(KaViZvStammLesen, AFileWhoseReadFailsIsLeftOut) {
  const std::string fixture = "table STAMM record STAMMBER\n" + Akte(1) + Akte(2) + Akte(3) +
                              "table MAND3ZU1\n" + Zusatz(1) + Zusatz(2) + Zusatz(3) +
                              "table ABLAG\nD_ABLAAZ=000002AB/26 D_ABLATEXT=Keller\n";
  Bericht b(fixture);
  std::vector<std::string> ergebnisse;
  {
    isam::testing::BeschaedigterSatz kaputt(b.office.Root(), "ABLAG", 1);
    ASSERT_EQ(b.Rufen(), 0);
    kvi::WriteLong(&b.mask, 0, 100, 1);
    ASSERT_EQ(b.Rufen(), 0);
    ASSERT_EQ(b.Long(112), 2);
    EXPECT_EQ(b.Rufen(), 1000);  // file 2: its archive record can not be read
    EXPECT_EQ(Journal::Instance().MessageNumbers().size(), 1u);
    Journal::Instance().Clear();
  }
  EXPECT_EQ(b.Ablauf(), (std::vector<std::string>{"3", "1", "2", "2000"}));
  EXPECT_EQ(b.Aktenzeichen(), (std::vector<std::string>{"000001AB/26 ", "000003AB/26 "}));
  EXPECT_EQ(
      Journal::Instance().Lines(),
      std::vector<std::string>{
          "Box [Systemmeldung] Der Aktenbericht ist geschrieben, aber ohne 1 Zeile, die nicht "
          "geschrieben werden konnte: Akte 000002AB/26. -> OK"});
}

// A block that can not be written in the middle of the walk ends it with "File not write".
TEST(KaViZvStammLesen, ABlockThatCanNotBeWrittenEndsTheWalk) {
  std::string fixture = "table STAMM record STAMMBER\n";
  std::string zusaetze = "table MAND3ZU1\n";
  for (int i = 1; i <= 110; ++i) {
    fixture += Akte(i);
    zusaetze += Zusatz(i);
  }
  Bericht b(fixture + zusaetze);
  b.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "CRWFOSA", ISAM_DISK_FULL);
  const std::vector<std::string> ergebnisse = b.Ablauf();
  EXPECT_EQ(ergebnisse.back(), "->1000");
  EXPECT_EQ(ergebnisse[ergebnisse.size() - 3], "109");  // the 109th line is the one that fails
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Error] File not write -> OK"});
  EXPECT_EQ(b.Long(100), 0);
  EXPECT_EQ(b.Long(127), 0);
  EXPECT_TRUE(b.Saetze().empty());
}

// Starting again (1000), at the file the mask shows with a last file number, and a single file.
TEST(KaViZvStammLesen, StartsAtTheFileShown) {
  const std::string fixture = "table STAMM record STAMMBER\n" + Akte(1) + Akte(2) + Akte(3) +
                              Akte(4) + "table MAND3ZU1\n" + Zusatz(1) + Zusatz(2) + Zusatz(3) +
                              Zusatz(4);
  {
    Bericht b(fixture);
    ASSERT_EQ(b.Rufen(), 0);  // a walk from file 1
    kvi::WriteLong(&b.mask, 0, 100, 1);
    const int32_t erster = b.Long(127);
    kvi::WriteLong(&b.mask, 0, 1, 2);
    b.Setzen(2, "000002AB/26");
    kvi::WriteLong(&b.mask, 0, 114, 3);
    kvi::WriteLong(&b.mask, 0, 112, 1000);
    EXPECT_EQ(b.Ablauf(), (std::vector<std::string>{"2", "1", "2", "3", "1", "2", "2000"}));
    EXPECT_EQ(b.Aktenzeichen(), (std::vector<std::string>{"000002AB/26 ", "000003AB/26 "}));
    EXPECT_EQ(kvi::CarriedObject(erster), nullptr);  // the first walk object is gone
  }
  {
    Bericht b(fixture);
    kvi::WriteLong(&b.mask, 0, 1, 3);
    b.Setzen(2, "000003AB/26");
    kvi::WriteLong(&b.mask, 0, 100, 1);
    kvi::WriteLong(&b.mask, 0, 115, 1);
    ASSERT_EQ(b.Rufen(), 0);
    EXPECT_EQ(b.Long(112), 1);
    EXPECT_EQ(b.Long(115), 2);
    ASSERT_EQ(b.Rufen(), 0);
    EXPECT_EQ(b.Long(112), 2);
    kvi::WriteLong(&b.mask, 0, 1, 0);  // the mask shows no further file
    ASSERT_EQ(b.Rufen(), 0);
    EXPECT_EQ(b.Long(112), 2000);
    EXPECT_EQ(b.Aktenzeichen(), std::vector<std::string>{"000003AB/26 "});
  }
}

// The search: files from the search text of item 30 on, as long as they begin with item 31.
TEST(KaViZvStammLesen, SearchCounter) {
  const std::string fixture = "table STAMM record STAMMBER\n" + Akte(1, "D_STA_SUCHTEXT=Meier") +
                              Akte(2, "D_STA_SUCHTEXT=Albers") + Akte(3, "D_STA_SUCHTEXT=Maier") +
                              Akte(4, "D_STA_SUCHTEXT=Muster") + "table MAND3ZU1\n" + Zusatz(1) +
                              Zusatz(2) + Zusatz(3) + Zusatz(4);
  Bericht b(fixture, ",128,6,130,131");
  kvi::WriteLong(&b.mask, 0, 128, 1);
  b.Setzen(130, "M");
  b.Setzen(131, "M");
  EXPECT_EQ(b.Ablauf(),
            (std::vector<std::string>{"3", "1", "2", "1", "1", "2", "4", "1", "2", "2000"}));
  EXPECT_EQ(b.Long(128), 4);
}

TEST(KaViZvStammLesen, FailuresAndBadInput) {
  const std::string fixture = std::string("table STAMM record STAMMBER\n") + Akte(1) + Akte(2) +
                              "table MAND3ZU1\n" + Zusatz(1) + Zusatz(2);
  {  // a stale or foreign walk handle: refused, nothing written
    Bericht b(fixture);
    kvi::WriteLong(&b.mask, 0, 100, 1);
    const int32_t fremd = kvi::Carry(std::string("fremd"));
    for (int32_t handle : {12345, fremd}) {
      kvi::WriteLong(&b.mask, 0, 127, handle);
      EXPECT_EQ(b.Rufen(), 1000);
    }
    EXPECT_NE(kvi::CarriedObject(fremd), nullptr);
    EXPECT_EQ(Journal::Instance().Entries().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(b.office.Root() / "DATA/BENUTZER"));
    kvi::ReleaseCarried(fremd);
  }
  {  // a transfer definition the mask lacks
    Bericht b(fixture);
    b.args.replace(b.args.find("AKTE"), 4, "FEHLT");
    EXPECT_EQ(b.Rufen(), 1000);
    EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14236});
    EXPECT_EQ(b.Long(127), 0);
  }
  {  // a transfer definition onto a table whose records end before the file master's places
    Bericht b(fixture + "table AZSTSYM\nD_AZSTSYM=A D_AZSTBEZ=\"Akte aktiv\"\n");
    b.mask.AddTransferDefinition({"KURZ", "AZSTSYM", "AZSTSYMS", {{2, "D_AZSTSYM"}}});
    b.args.replace(b.args.find("AKTE"), 4, "KURZ");
    EXPECT_EQ(b.Rufen(), 1000);
    EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14249});
    EXPECT_EQ(b.Long(127), 0);
    EXPECT_EQ(b.Long(112), 0);
  }
  {  // no report date
    Bericht b(fixture);
    kvi::WriteDate(&b.mask, 0, 104, KVI_NO_DATE);
    EXPECT_EQ(b.Rufen(), 1000);
    EXPECT_EQ(b.Long(127), 0);
  }
  {  // the block can not be written at the end: the walk ends without 2000
    Bericht b(fixture);
    b.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "CRWFOSA", ISAM_DISK_FULL);
    EXPECT_EQ(b.Ablauf().back(), "->1000");
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Error] File not close -> OK"});
    EXPECT_EQ(b.Long(100), 0);
    EXPECT_EQ(b.Long(127), 0);
    EXPECT_NE(b.Long(112), 2000);
    EXPECT_TRUE(b.Saetze().empty());
  }
  {  // the table can not be made
    Bericht b(fixture);
    b.office.Put("DATA/BENUTZER/ADMIN", "eine Datei");
    EXPECT_EQ(b.Ablauf().back(), "->1000");
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Error] File not create -> OK"});
    EXPECT_EQ(b.Long(127), 0);
  }
  {  // a start again (1000) that is refused at its end (as the check of every call refuses it)
     // keeps the fields it set, so the field names the new walk object, alive; the one before goes
    Bericht b(fixture);
    ASSERT_EQ(b.Rufen(), 0);
    const int32_t erster = b.Long(127);
    kvi::WriteLong(&b.mask, 0, 100, 1);
    kvi::WriteLong(&b.mask, 0, 112, 1000);
    kvi::AmEndeAblehnenSetzen(true);
    b.Rufen();
    kvi::AmEndeAblehnenSetzen(false);
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt);
    EXPECT_NE(b.Long(127), erster);
    EXPECT_NE(kvi::CarriedObject(b.Long(127)), nullptr);
    EXPECT_EQ(kvi::CarriedObject(erster), nullptr);
  }
  {  // an empty file master: nothing to report
    Bericht b("");
    EXPECT_EQ(b.Rufen(), 1000);
    EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14237});
  }
}

}  // namespace
