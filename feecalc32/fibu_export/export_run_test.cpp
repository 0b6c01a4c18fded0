#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "common/testing/power_cut_in_place.h"
#include "common/testing/stop_points_testing.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "isamdb/engine.h"
#include "isamdb/fixture.h"
#include "sqlite3.h"
#include "winapi/files.h"
#include "winapi/testing.h"

using namespace kvi;
using kvi::testing::BookkeepingOffice;

namespace {

namespace fs = std::filesystem;

// A record of the export file as the record tables give it: its fields in order, each with the
// offset where it begins (checked), then the zero byte at 250 and CR LF.
std::string ExportSatz(std::initializer_list<std::pair<int, std::string>> felder) {
  std::string satz;
  for (const auto& [offset, text] : felder) {
    EXPECT_EQ(static_cast<int>(satz.size()), offset) << "field " << text;
    satz += text;
  }
  EXPECT_EQ(satz.size(), 250u);
  return satz + std::string(1, '\0') + "\r\n";
}

std::string Mal(int n, char c) {
  return std::string(n, c);
}

// A posting record of the run 0123, 03/2005: amount in cents, account, the date at row offset 33,
// the date at 27, the 9 characters at 39 and the booking text (20 characters).
std::string FibuBuchung(const char* cent, const char* konto, const char* belegDatum,
                        const char* datum, const char* beleg, const char* text) {
  std::string buchungsText(text);
  buchungsText.resize(20, ' ');
  return ExportSatz(
      {{0, "0123"},         {4, "05"},           {6, "03"},           {8, "+"},
       {9, cent},           {19, "00"},          {21, "0000"},        {25, konto},
       {30, belegDatum},    {36, datum},         {42, datum},         {48, "0"},
       {49, beleg},         {58, "0"},           {59, "+"},           {60, Mal(7, '0')},
       {67, buchungsText},  {87, Mal(20, ' ')},  {107, Mal(35, '0')}, {142, "+"},
       {143, Mal(35, '0')}, {178, Mal(15, ' ')}, {193, Mal(6, '0')},  {199, Mal(51, ' ')}});
}

// A sum record of the run 0123, 03/2005: sum in cents, account of the mask, closing date, the
// first account (five zero bytes when none), the group key.
std::string FibuSumme(const char* cent, const char* konto, const char* abschluss,
                      const std::string& erstesKonto, const char* gruppe) {
  return ExportSatz(
      {{0, "0123"},         {4, "05"},           {6, "03"},           {8, "+"},
       {9, cent},           {19, "00"},          {21, "0000"},        {25, konto},
       {30, abschluss},     {36, abschluss},     {42, Mal(11, '0')},  {53, erstesKonto},
       {58, "0"},           {59, "+"},           {60, Mal(7, '0')},   {67, Mal(40, ' ')},
       {107, Mal(11, '0')}, {118, gruppe},       {123, Mal(19, '0')}, {142, "+"},
       {143, Mal(35, '0')}, {178, Mal(15, ' ')}, {193, Mal(6, '0')},  {199, Mal(51, ' ')}});
}

// Transfer rows of client 0123 around March 2005: group A twice, B and D once in the month, a
// row of the month exported before (C), rows of February 2005 and March 2004 that lie before the
// month's key, a row of April that is read but not exported, and a row of another client that
// ends the walk.
constexpr const char* kZeilen =
    "table FBGRI\n"
    "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000010000 "
    "D_FBGRIKONTO=01000 D_FBGRIDATUM=020305 D_FBGRIBELDAT=030305 D_FBGRIBELEG=000001/05 \\\n"
    "  D_FBGRIBETRAG1=0 D_FBGRIBETRAG2=100 D_FBGRIGRUPPE=A D_FBGRIEXPORT=0 "
    "D_FBGRIBUTEXT=\"Vorschuss Meier\"\n"
    "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000023800 "
    "D_FBGRIKONTO=08400 D_FBGRIDATUM=160305 D_FBGRIBELDAT=170305 D_FBGRIBELEG=000002/05 \\\n"
    "  D_FBGRIBETRAG1=200 D_FBGRIBETRAG2=38 D_FBGRIBETRAG3=5 D_FBGRIGRUPPE=B D_FBGRIEXPORT=0 "
    "D_FBGRIBUTEXT=\"Rechnung Schulz\"\n"
    "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000099900 "
    "D_FBGRIKONTO=08400 D_FBGRIDATUM=200305 D_FBGRIBELDAT=200305 D_FBGRIBETRAG1=999 "
    "D_FBGRIGRUPPE=C "
    "D_FBGRIEXPORT=1\n"
    "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000005950 "
    "D_FBGRIKONTO=08400 D_FBGRIDATUM=100305 D_FBGRIBELDAT=100305 D_FBGRIBELEG=000003/05 \\\n"
    "  D_FBGRIBETRAG1=50 D_FBGRIBETRAG2=9,5 D_FBGRIGRUPPE=A D_FBGRIEXPORT=0 "
    "D_FBGRIBUTEXT=\"Rechnung Meier\"\n"
    "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000000000 "
    "D_FBGRIKONTO=01200 D_FBGRIDATUM=050305 D_FBGRIBELDAT=050305 D_FBGRIBELEG=000004/05 \\\n"
    "  D_FBGRIGRUPPE=D D_FBGRIEXPORT=0 D_FBGRIBUTEXT=Umbuchung\n"
    "D_FBGRIJAHR=05 D_FBGRIMONAT=02 D_FBGRIMAND=0123 D_FBGRIBETRAG1=7 D_FBGRIGRUPPE=A "
    "D_FBGRIEXPORT=0\n"
    "D_FBGRIJAHR=04 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG1=7 D_FBGRIGRUPPE=A "
    "D_FBGRIEXPORT=0\n"
    "D_FBGRIJAHR=05 D_FBGRIMONAT=04 D_FBGRIMAND=0123 D_FBGRIKONTO=04711 D_FBGRIBETRAG1=7 "
    "D_FBGRIGRUPPE=A D_FBGRIEXPORT=0\n"
    "D_FBGRIJAHR=05 D_FBGRIMONAT=04 D_FBGRIMAND=0999 D_FBGRIBETRAG1=7 D_FBGRIGRUPPE=A "
    "D_FBGRIEXPORT=0\n";

// The file of the rows above: four posting records, then the first sums of A (0 + 50) and B
// (200), then the second sums of A (100 + 9.50) and B (38); D sums 0 and has none. The first
// row has no first amount, so the first account is the second row's. The highest day is the
// 17th.
std::string ErsteDatei() {
  return FibuBuchung("0000010000", "01000", "030305", "020305", "000001/05", "Vorschuss Meier") +
         FibuBuchung("0000023800", "08400", "170305", "160305", "000002/05", "Rechnung Schulz") +
         FibuBuchung("0000005950", "08400", "100305", "100305", "000003/05", "Rechnung Meier") +
         FibuBuchung("0000000000", "01200", "050305", "050305", "000004/05", "Umbuchung") +
         FibuSumme("0000005000", "01200", "170305", "08400", "A    ") +
         FibuSumme("0000020000", "01200", "170305", "08400", "B    ") +
         FibuSumme("0000010950", "01776", "170305", "08400", "A    ") +
         FibuSumme("0000003800", "01776", "170305", "08400", "B    ");
}

// The export mask: directory 1, client code 2, month 3, year 4, the three accounts 8 to 10, the
// record count 11.
struct ExportMaske {
  CKVI_Window mask;
  explicit ExportMaske(CKVI_IsamKavi* db, const char* verzeichnis = "C:\\EXPORT",
                       const char* code = " 123", const char* monat = "03", const char* jahr = "05")
      : mask(db) {
    mask.AddField(1, FieldKind::Text, 45);
    mask.AddField(2, FieldKind::Text, 4);
    mask.AddField(3, FieldKind::Text, 2);
    mask.AddField(4, FieldKind::Text, 2);
    for (int feld : {8, 9, 10}) mask.AddField(feld, FieldKind::Text, 5);
    mask.AddField(11, FieldKind::Long);
    WriteText(&mask, 0, 1, verzeichnis);
    WriteText(&mask, 0, 2, code);
    WriteText(&mask, 0, 3, monat);
    WriteText(&mask, 0, 4, jahr);
    WriteText(&mask, 0, 8, " 1200");
    WriteText(&mask, 0, 9, "1776");
    WriteText(&mask, 0, 10, "99999");
    WriteLong(&mask, 0, 11, -1);
  }
  int Export() { return KaViKorU_Fibu(&mask, 0, "7,1,2,3,4,FBGRI,FBGRISA,1,8,9,10,11"); }
  int Zuruecknehmen() { return KaViKorU_Fibu(&mask, 0, "8,2,3,4,FBGRI,FBGRISA,1,11"); }
  int Anzahl() { return ReadLong(&mask, 0, 11); }
};

std::string DateiLesen(const fs::path& datei) {
  std::ifstream in(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The export marks of the rows in the order of their row numbers.
std::string Marken(BookkeepingOffice& office) {
  std::string marken;
  for (const std::string& satz : office.RecordBytes("FBGRI")) marken += satz[77];
  return marken;
}

std::set<std::string> Dateien(const fs::path& ordner) {
  std::set<std::string> namen;
  for (const auto& entry : fs::directory_iterator(ordner))
    namen.insert(entry.path().filename().string());
  return namen;
}

std::vector<std::string> ExportMeldungen() {
  return Journal::Instance().Lines([](HWND__*) { return std::string("M"); });
}

std::string Box(const std::string& text) {
  return "Box [Systemmessage] ohne Fenster: " + text + " -> OK";
}

const std::string kExportErfolg = Box("FIBU Ascii-Datei wurde erfolgreich übertragen.");
const std::string kNichtsNeues =
    Box("FIBU Ascii-Datei wurde erfolgreich übertragen.\r\nEs lagen keine neuen Buchungen vor: "
        "die Datei FFI00123.DAT ist leer.");

// The box that names the number under which an earlier file was kept.
std::string Behalten(const std::string& nummer) {
  return Box(
      "Die FIBU Ascii-Datei eines früheren Laufs stand noch unter FFI00123.DAT. Sie wurde "
      "als FFI00123." +
      nummer +
      " aufbewahrt.\r\nBitte lesen Sie sie, falls noch nicht geschehen, in die "
      "Finanzbuchhaltung ein.");
}

TEST(KaViKorU_Fibu, Mode7WritesTheMonthsRowsAndMarksThem) {
  BookkeepingOffice office(kZeilen);
  ExportMaske m(office.Db());
  EXPECT_EQ(0, m.Export());
  const fs::path datei = office.Root() / "office" / "EXPORT" / "FFI00123.DAT";
  EXPECT_EQ(DateiLesen(datei), ErsteDatei());
  EXPECT_EQ(m.Anzahl(), 8);
  EXPECT_EQ(Marken(office), "111110000");
  EXPECT_EQ(ExportMeldungen(), std::vector<std::string>{kExportErfolg});
  const JournalEntry& box = Journal::Instance().Entries().front();
  EXPECT_EQ(box.style, static_cast<unsigned>(MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL));
  EXPECT_EQ(Dateien(datei.parent_path()), std::set<std::string>{"FFI00123.DAT"});

  // A second run writes the row added since into a new file, with the sums of its group only;
  // its day closes the month.
  office.Load(
      "table FBGRI\n"
      "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000001190 "
      "D_FBGRIKONTO=08400 D_FBGRIDATUM=210305 D_FBGRIBELDAT=210305 D_FBGRIBELEG=000005/05 \\\n"
      "  D_FBGRIBETRAG1=10 D_FBGRIBETRAG2=1,9 D_FBGRIGRUPPE=B D_FBGRIEXPORT=0 "
      "D_FBGRIBUTEXT=Nachtrag\n");
  Journal::Instance().Clear();
  EXPECT_EQ(0, m.Export());
  const std::string zweiteDatei =
      FibuBuchung("0000001190", "08400", "210305", "210305", "000005/05", "Nachtrag") +
      FibuSumme("0000001000", "01200", "210305", "08400", "B    ") +
      FibuSumme("0000000190", "01776", "210305", "08400", "B    ");
  EXPECT_EQ(DateiLesen(datei), zweiteDatei);
  EXPECT_EQ(m.Anzahl(), 3);
  EXPECT_EQ(Marken(office), "1111100001");
  // The bookkeeping had not taken the first file away: it is kept beside the new one.
  EXPECT_EQ(DateiLesen(datei.parent_path() / "FFI00123.001"), ErsteDatei());
  EXPECT_EQ(ExportMeldungen(), (std::vector<std::string>{kExportErfolg, Behalten("001")}));

  // Mode 8 takes the month back, the row exported before the first run too; the next run writes
  // all six rows of the month again.
  Journal::Instance().Clear();
  EXPECT_EQ(0, m.Zuruecknehmen());
  EXPECT_EQ(m.Anzahl(), 6);
  EXPECT_EQ(Marken(office), "0000000000");
  EXPECT_EQ(ExportMeldungen(),
            std::vector<std::string>{Box("Die FIBU-Datei wurde erfolgreich zurückgesetzt.")});
  EXPECT_EQ(0, m.Export());
  EXPECT_EQ(m.Anzahl(), 6 + 3 + 2);  // first sums of A, B and C, second sums of A and B
  EXPECT_EQ(Marken(office), "1111100001");
  EXPECT_EQ(DateiLesen(datei.parent_path() / "FFI00123.002"), zweiteDatei);
  EXPECT_EQ(Dateien(datei.parent_path()),
            (std::set<std::string>{"FFI00123.DAT", "FFI00123.001", "FFI00123.002"}));
}

TEST(KaViKorU_Fibu, Mode7WithoutRowsWritesAnEmptyFile) {
  BookkeepingOffice office(kZeilen);
  ExportMaske m(office.Db(), "C:\\EXPORT\\", "0123", "06", "05");
  EXPECT_EQ(0, m.Export());
  EXPECT_EQ(DateiLesen(office.Root() / "office" / "EXPORT" / "FFI00123.DAT"), "");
  EXPECT_EQ(m.Anzahl(), 0);
  EXPECT_EQ(ExportMeldungen(), std::vector<std::string>{kNichtsNeues});
}

// Without a row whose first amount is above 0 the sum records carry five zero bytes at 53, as
// the bookkeeping program knows them.
TEST(KaViKorU_Fibu, Mode7SumRecordsWithoutAFirstAccount) {
  BookkeepingOffice office(
      "table FBGRI\n"
      "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000001000 "
      "D_FBGRIKONTO=08400 D_FBGRIDATUM=090305 D_FBGRIBELDAT=090305 D_FBGRIBELEG=000009/05 \\\n"
      "  D_FBGRIBETRAG2=10 D_FBGRIGRUPPE=X D_FBGRIEXPORT=0\n"
      "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000000500 "
      "D_FBGRIKONTO=08400 D_FBGRIDATUM=080305 D_FBGRIBELDAT=080305 D_FBGRIBELEG=000010/05 \\\n"
      "  D_FBGRIGRUPPE=X D_FBGRIEXPORT=0\n");
  ExportMaske m(office.Db());
  EXPECT_EQ(0, m.Export());
  // The first sum of X is 0: no first sum record.
  EXPECT_EQ(DateiLesen(office.Root() / "office" / "EXPORT" / "FFI00123.DAT"),
            FibuBuchung("0000001000", "08400", "090305", "090305", "000009/05", "") +
                FibuBuchung("0000000500", "08400", "080305", "080305", "000010/05", "") +
                FibuSumme("0000001000", "01776", "090305", std::string(5, '\0'), "X    "));
  EXPECT_EQ(m.Anzahl(), 3);
}

// A document dated in another month is exported as it stands, and its day closes the month:
// the 29th of February 2004, a leap day, in the run of March 2005.
TEST(KaViKorU_Fibu, Mode7TakesADocumentDateOfAnotherMonth) {
  BookkeepingOffice office(
      "table FBGRI\n"
      "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000001000 "
      "D_FBGRIKONTO=08400 D_FBGRIDATUM=020305 D_FBGRIBELDAT=290204 D_FBGRIBELEG=000009/05 \\\n"
      "  D_FBGRIBETRAG1=10 D_FBGRIGRUPPE=X D_FBGRIEXPORT=0\n");
  ExportMaske m(office.Db());
  EXPECT_EQ(0, m.Export());
  EXPECT_EQ(ExportMeldungen(), std::vector<std::string>{kExportErfolg});
  EXPECT_EQ(DateiLesen(office.Root() / "office" / "EXPORT" / "FFI00123.DAT"),
            FibuBuchung("0000001000", "08400", "290204", "020305", "000009/05", "") +
                FibuSumme("0000001000", "01200", "290305", "08400", "X    "));
}

// Texts of the rows go into the records with CR, LF and NUL bytes as blanks; the record keeps
// its length. An amount in cents with blanks before its digits is written filled with '0' (one
// with a line break in it is no amount: refused like the other texts that are none).
TEST(KaViKorU_Fibu, Mode7WritesLineBreaksOfTheRowsAsBlanks) {
  BookkeepingOffice office(
      "table FBGRI\n"
      "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG1=1 D_FBGRIDATUM=010305 "
      "D_FBGRIBELDAT=010305 D_FBGRIEXPORT=0\n");
  std::string satz(200, '\0');
  int laenge = static_cast<int>(satz.size());
  char key[8] = {};
  ASSERT_EQ(ISAM_OK,
            office.Db()->KVI_isamkavi(ISAM_GET_FIRST, "", "FBGRI", satz.data(), &laenge, key, 0));
  satz.replace(12, 10, "      1250");
  satz.replace(128, 6, "Zeile\n");
  satz.replace(72, 2, "A\r");
  ASSERT_EQ(ISAM_OK,
            office.Db()->KVI_isamkavi(ISAM_UPDATE, "", "FBGRI", satz.data(), &laenge, key, 0));
  ExportMaske m(office.Db());
  EXPECT_EQ(0, m.Export());
  const std::string datei = DateiLesen(office.Root() / "office" / "EXPORT" / "FFI00123.DAT");
  ASSERT_EQ(datei.size(), 2u * 253);  // the posting record and the first sum of its group
  EXPECT_EQ(datei.substr(9, 10), "0000001250");
  EXPECT_EQ(datei.substr(67, 20), "Zeile" + Mal(15, ' '));
  EXPECT_EQ(datei.substr(253 + 118, 5), "A    ");
  for (std::size_t satzAnfang : {0u, 253u})
    EXPECT_EQ(datei.substr(satzAnfang + 250, 3), std::string(1, '\0') + "\r\n");
}

// A failed run leaves the file of the earlier run, every mark and the folder as they were, and
// says why.
// A row of the month to be exported whose amount in cents is `betrag`.
std::string Zeile(const std::string& betrag) {
  return "table FBGRI\nD_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=" + betrag +
         " D_FBGRIKONTO=08400 D_FBGRIDATUM=200305 D_FBGRIBELDAT=210305 D_FBGRIBELEG=000009/05 "
         "D_FBGRIBETRAG1=10 D_FBGRIGRUPPE=B D_FBGRIEXPORT=0\n";
}

// A row of the month to be exported, amount 12,50, whose document date (at 33) is `belegDatum`
// and whose date at 27 is `datum`.
std::string DatumsZeile(const std::string& belegDatum, const std::string& datum = "200305") {
  return "table FBGRI\nD_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000001250 "
         "D_FBGRIKONTO=08400 D_FBGRIDATUM=" +
         datum + " D_FBGRIBELDAT=" + belegDatum +
         " D_FBGRIBELEG=000009/05 D_FBGRIBETRAG1=10 D_FBGRIGRUPPE=B D_FBGRIEXPORT=0\n";
}

TEST(KaViKorU_Fibu, Mode7RefusesOrFailsWithoutChangingAnything) {
  struct Case {
    const char* name;
    std::string zeilen;  // rows added to kZeilen
    const char* verzeichnis;
    const char* code;
    const char* monat;
    const char* jahr;
    int updateFehler;  // the update that fails (0: none)
    bool ordnerImWeg;  // a folder of the file's name stands in the directory
    int ergebnis;
    std::string meldung;
  };
  const std::string kein = "";
  const Case cases[] = {
      {"the second mark can not be set", kein, "C:\\EXPORT", " 123", "03", "05", 2, false, -1000,
       "Meldung 14230 über M: Der Datensatz kann nicht geändert werden: FBGRI"},
      {"a negative sum",
       "table FBGRI\nD_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG2=-200 "
       "D_FBGRIDATUM=200305 D_FBGRIBELDAT=200305 D_FBGRIGRUPPE=A D_FBGRIEXPORT=0\n",
       "C:\\EXPORT", " 123", "03", "05", 0, false, 1000,
       Box("Die zweite Summe -90,50 der Gruppe \"A    \" passt nicht in die FIBU Ascii-Datei "
           "(0,00 bis 99.999.999,99). Es wurde nichts übertragen.")},
      {"a sum of 100 million",
       "table FBGRI\nD_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 "
       "D_FBGRIDATUM=200305 D_FBGRIBELDAT=200305 D_FBGRIBETRAG1=99999800 D_FBGRIGRUPPE=B "
       "D_FBGRIEXPORT=0\n",
       "C:\\EXPORT", " 123", "03", "05", 0, false, 1000,
       Box("Die erste Summe 100.000.000,00 der Gruppe \"B    \" passt nicht in die FIBU "
           "Ascii-Datei (0,00 bis 99.999.999,99). Es wurde nichts übertragen.")},
      {"an amount text of letters", Zeile("ABCDEFGHIJ"), "C:\\EXPORT", " 123", "03", "05", 0, false,
       1000,
       Box("Der Betrag in Cent der Zeile 000009/05 (Konto 08400) in FBGRI \"ABCDEFGHIJ\" ist "
           "keine Zahl. Es wurde nichts übertragen.")},
      {"an amount text with a comma and its currency", Zeile("\"-12,50 EUR\""), "C:\\EXPORT",
       " 123", "03", "05", 0, false, 1000,
       Box("Der Betrag in Cent der Zeile 000009/05 (Konto 08400) in FBGRI \"-12,50 EUR\" ist "
           "keine Zahl. Es wurde nichts übertragen.")},
      {"an amount text inf", Zeile("inf"), "C:\\EXPORT", " 123", "03", "05", 0, false, 1000,
       Box("Der Betrag in Cent der Zeile 000009/05 (Konto 08400) in FBGRI \"inf\" ist keine "
           "Zahl. Es wurde nichts übertragen.")},
      {"a first amount beyond the largest",
       "table FBGRI\nD_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=000001250 "
       "D_FBGRIKONTO=08400 D_FBGRIDATUM=200305 D_FBGRIBELDAT=210305 D_FBGRIBELEG=000009/05 "
       "D_FBGRIBETRAG1=1e12 "
       "D_FBGRIGRUPPE=B D_FBGRIEXPORT=0\n",
       "C:\\EXPORT", " 123", "03", "05", 0, false, 1000,
       Box("Der Datensatz FBGRI (Zeile 000009/05, Konto 08400) ist beschädigt: Der erste Betrag "
           "1.000.000.000.000,00 liegt nicht zwischen -999.999.999,99 und 999.999.999,99. Es "
           "wurde nichts übertragen.")},
      // A document date that is no date DDMMYY refuses the run, as an amount does; so does the
      // date at 27.
      {"a document date of -1", DatumsZeile("-1"), "C:\\EXPORT", " 123", "03", "05", 0, false, 1000,
       Box("Das Belegdatum der Zeile 000009/05 (Konto 08400) in FBGRI \"-1\" ist kein gültiges "
           "Datum. Es wurde nichts übertragen.")},
      {"the 31st of February", DatumsZeile("310205"), "C:\\EXPORT", " 123", "03", "05", 0, false,
       1000,
       Box("Das Belegdatum der Zeile 000009/05 (Konto 08400) in FBGRI \"310205\" ist kein "
           "gültiges Datum. Es wurde nichts übertragen.")},
      {"the 29th of February 2005", DatumsZeile("290205"), "C:\\EXPORT", " 123", "03", "05", 0,
       false, 1000,
       Box("Das Belegdatum der Zeile 000009/05 (Konto 08400) in FBGRI \"290205\" ist kein "
           "gültiges Datum. Es wurde nichts übertragen.")},
      {"a date with points", DatumsZeile("1.3.05"), "C:\\EXPORT", " 123", "03", "05", 0, false,
       1000,
       Box("Das Belegdatum der Zeile 000009/05 (Konto 08400) in FBGRI \"1.3.05\" ist kein "
           "gültiges Datum. Es wurde nichts übertragen.")},
      {"no document date", DatumsZeile("\"      \""), "C:\\EXPORT", " 123", "03", "05", 0, false,
       1000,
       Box("Das Belegdatum der Zeile 000009/05 (Konto 08400) in FBGRI fehlt. Es wurde nichts "
           "übertragen.")},
      {"a date of the 32nd", DatumsZeile("210305", "320305"), "C:\\EXPORT", " 123", "03", "05", 0,
       false, 1000,
       Box("Das Datum der Zeile 000009/05 (Konto 08400) in FBGRI \"320305\" ist kein gültiges "
           "Datum. Es wurde nichts übertragen.")},
      {"negative cents", Zeile("-000001250"), "C:\\EXPORT", " 123", "03", "05", 0, false, 1000,
       Box("Der Betrag in Cent der Zeile 000009/05 (Konto 08400) in FBGRI -000001250 liegt nicht "
           "zwischen 0 und 9.999.999.999. Es wurde nichts übertragen.")},
      {"the file's place is taken by a folder", kein, "C:\\EXPORT", " 123", "03", "05", 0, true,
       1000,
       Box("FIBU Ascii-Datei konnte nicht geöffnet werden.\r\nBeenden Sie das Programm "
           "Ruzodiridozidoroz komplett und versuchen es nochmal.")},
      {"a directory two levels below a missing one", kein, "C:\\FEHLT\\EXPORT", " 123", "03", "05",
       0, false, 1000,
       Box("FIBU Ascii-Datei konnte nicht geöffnet werden.\r\nBeenden Sie das Programm "
           "Ruzodiridozidoroz komplett und versuchen es nochmal.")},
      {"month 13", kein, "C:\\NEU", " 123", "13", "05", 0, false, 1000,
       Box("Der Monat \"13\" liegt nicht zwischen 01 und 12. Es wurde nichts übertragen.")},
      {"month 3 without its 0", kein, "C:\\NEU", " 123", "3", "05", 0, false, 1000,
       Box("Der Monat \"3\" liegt nicht zwischen 01 und 12. Es wurde nichts übertragen.")},
      {"a year of one digit", kein, "C:\\NEU", " 123", "03", "5", 0, false, 1000,
       Box("Das Jahr \"5\" hat nicht zwei Ziffern. Es wurde nichts übertragen.")},
      {"a client code with a separator", kein, "C:\\NEU", "1\\23", "03", "05", 0, false, 1000,
       Box("Der Mandant \"1\\23\" der Finanzbuchhaltung darf nur Buchstaben, Ziffern und "
           "Leerzeichen enthalten. Es wurde nichts übertragen.")},
      {"a client code with a point", kein, "C:\\NEU", "..12", "03", "05", 0, false, 1000,
       Box("Der Mandant \"..12\" der Finanzbuchhaltung darf nur Buchstaben, Ziffern und "
           "Leerzeichen enthalten. Es wurde nichts übertragen.")},
      {"a directory that leaves the root", kein, "C:\\..\\EXPORT", " 123", "03", "05", 0, false,
       1000,
       Box("Das Verzeichnis \"C:\\..\\EXPORT\" liegt außerhalb des Datenbereichs. Es wurde nichts "
           "übertragen.")},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kZeilen + c.zeilen);
    const fs::path ordner = office.Root() / "office" / "EXPORT";
    fs::create_directories(ordner);
    std::ofstream(ordner / "FFI00123.DAT", std::ios::binary) << "alte Datei";
    if (c.ordnerImWeg) {
      fs::remove(ordner / "FFI00123.DAT");
      fs::create_directories(ordner / "FFI00123.DAT");
    }
    const std::string vorher = office.Dump("FBGRI");
    if (c.updateFehler)
      office.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "FBGRI", ISAM_IO_ERROR,
                                                    c.updateFehler);
    ExportMaske m(office.Db(), c.verzeichnis, c.code, c.monat, c.jahr);
    EXPECT_EQ(c.ergebnis, m.Export()) << c.name;
    EXPECT_EQ(ExportMeldungen(), std::vector<std::string>{c.meldung}) << c.name;
    EXPECT_EQ(office.Dump("FBGRI"), vorher) << c.name;
    EXPECT_EQ(m.Anzahl(), -1) << c.name;
    EXPECT_EQ(Dateien(ordner), std::set<std::string>{"FFI00123.DAT"}) << c.name;
    if (!c.ordnerImWeg) {
      EXPECT_EQ(DateiLesen(ordner / "FFI00123.DAT"), "alte Datei") << c.name;
    }
    EXPECT_FALSE(fs::exists(office.Root() / "office" / "NEU")) << c.name;
  }
}

// Called with the host's transaction open, the export's file waits for it: the box says that the
// file is handed over when the work is saved; the host's commit (its end of transaction) puts the
// file in place and keeps the earlier one, a rollback drops the file with the marks.
TEST(KaViKorU_Fibu, Mode7InsideTheHostsTransactionHandsOverWhenTheHostCommits) {
  for (bool hostSchliesstAb : {true, false}) {
    SCOPED_TRACE(hostSchliesstAb ? "the host commits" : "the host rolls back");
    BookkeepingOffice office(kZeilen);
    const fs::path ordner = office.Root() / "office" / "EXPORT", datei = ordner / "FFI00123.DAT";
    fs::create_directories(ordner);
    std::ofstream(datei, std::ios::binary) << "alte Datei";
    const std::string marken = Marken(office);
    ExportMaske m(office.Db());
    ASSERT_EQ(m.mask.KVI_StartTransaction(), 0);
    EXPECT_EQ(0, m.Export());
    // The export tells of its own file first; then the call's end names the files that change
    // when the host saves.
    EXPECT_EQ(ExportMeldungen(),
              (std::vector<std::string>{
                  Box("FIBU Ascii-Datei wurde erfolgreich erstellt.\r\nSie wird übertragen, "
                      "sobald die Arbeit gespeichert ist."),
                  "Box [Hinweis] ohne Fenster: Die Dateien \"\\EXPORT\\FFI00123.001\", "
                  "\"\\EXPORT\\FFI00123.DAT\" werden geändert, sobald die Arbeit gespeichert "
                  "ist. -> OK"}));
    EXPECT_EQ(DateiLesen(datei), "alte Datei");
    Journal::Instance().Clear();
    ASSERT_EQ(hostSchliesstAb ? m.mask.KVI_EndTransaction() : m.mask.KVI_AbortTransaction(), 0);
    if (hostSchliesstAb) {
      EXPECT_EQ(ExportMeldungen(), std::vector<std::string>{Behalten("001")});
      EXPECT_EQ(DateiLesen(datei), ErsteDatei());
      EXPECT_EQ(DateiLesen(ordner / "FFI00123.001"), "alte Datei");
      EXPECT_EQ(Marken(office), "111110000");
      EXPECT_EQ(Dateien(ordner), (std::set<std::string>{"FFI00123.DAT", "FFI00123.001"}));
    } else {
      EXPECT_TRUE(ExportMeldungen().empty());
      EXPECT_EQ(DateiLesen(datei), "alte Datei");
      EXPECT_EQ(Marken(office), marken);
      EXPECT_EQ(Dateien(ordner), std::set<std::string>{"FFI00123.DAT"});
    }
    EXPECT_EQ(office.Dump("UEBERGABE"), "");
  }
}

// An I/O error at any disk operation of a run, the commit of the marks included: either the run
// is reported and the old file and the marks stay, or it is done with the new file and the
// marks.
TEST(KaViKorU_Fibu, Mode7KeepsFileAndMarksTogetherAtEveryDiskFailure) {
  BookkeepingOffice office(kZeilen);
  const fs::path daten = office.Root() / "office" / "DATA", gesichert = office.Root() / "DATA.alt";
  const fs::path datei = office.Root() / "office" / "EXPORT" / "FFI00123.DAT";
  fs::create_directories(datei.parent_path());
  std::ofstream(datei, std::ios::binary) << "alte Datei";
  const std::string marken = Marken(office);
  office.Reopen();
  fs::copy(daten, gesichert, fs::copy_options::recursive);
  office.Reopen({.diskFaults = true});
  office.Db()->Engine().TestFaults().Clear();
  {
    ExportMaske m(office.Db());
    ASSERT_EQ(0, m.Export());
  }
  const int punkte = office.Db()->Engine().TestFaults().DiskOperations();
  int gemeldet = 0;
  for (int punkt = 1; punkt <= punkte; ++punkt) {
    SCOPED_TRACE("I/O error at disk operation " + std::to_string(punkt));
    office.Reopen();
    fs::remove_all(daten);
    fs::copy(gesichert, daten, fs::copy_options::recursive);
    // Every trial from the same export folder: a run of unknown outcome leaves its file beside
    // the target for its hand-over record, which the database restored here no longer holds.
    fs::remove_all(datei.parent_path());
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary) << "alte Datei";
    office.Reopen({.diskFaults = true});
    office.Db()->Engine().TestFaults().FailDisk(isam::Disk::Any, punkt, SQLITE_IOERR);
    Journal::Instance().Clear();
    ExportMaske m(office.Db());
    const int ergebnis = m.Export();
    // An error at a sync after the commit: the marks are saved but not known to be on the disk,
    // the call says so, and the next opening writes the file from the run's record.
    const bool unbekannt = office.Db()->Engine().OutcomeUnknown();
    office.Reopen();
    if (unbekannt) {
      EXPECT_EQ(Marken(office), "111110000");
      EXPECT_EQ(DateiLesen(datei), ErsteDatei());
    } else if (ergebnis == 0) {
      EXPECT_EQ(DateiLesen(datei), ErsteDatei());
      EXPECT_EQ(Marken(office), "111110000");
      EXPECT_EQ(DateiLesen(datei.parent_path() / "FFI00123.001"), "alte Datei");
      EXPECT_EQ(Dateien(datei.parent_path()),
                (std::set<std::string>{"FFI00123.DAT", "FFI00123.001"}));
    } else {
      ++gemeldet;
      EXPECT_EQ(DateiLesen(datei), "alte Datei");
      EXPECT_EQ(Marken(office), marken);
      EXPECT_EQ(Dateien(datei.parent_path()), std::set<std::string>{"FFI00123.DAT"});
    }
  }
  EXPECT_GT(gemeldet, 0);
}

// A run killed at any point between its steps (a child process that stops there as a kill
// would), then the next run: before the commit the old file and the old marks stay, and the next
// run exports afresh; after the commit the office's next opening writes the killed run's file
// from its record (the old file kept under the next number), and the next run exports as usual;
// a workstation that had the office open already meets the record in its run, which puts the
// file in place, says so, names the number under which the killed run kept the old file, and
// stops. Never a file whose rows are unmarked, never marked rows in no file, the old file never
// lost, no file of the killed run left beside the target.
TEST(KaViKorU_Fibu, Mode7FileAndMarksAgreeAfterAKillAtAnyPoint) {
  struct Case {
    const char* punkt;
    bool abgeschlossen;  // the killed run committed its marks
    bool oeffnen;        // the office is opened anew before the next run
  };
  const std::string kJetzt =
      "Die FIBU Ascii-Datei FFI00123.DAT eines abgebrochenen Laufs wurde jetzt übertragen.\r\n"
      "Bitte lesen Sie sie in die Finanzbuchhaltung ein, bevor Sie erneut exportieren.\r\n"
      "Die FIBU Ascii-Datei eines früheren Laufs stand noch unter FFI00123.DAT. Sie wurde als "
      "FFI00123.001 aufbewahrt.\r\nBitte lesen Sie sie, falls noch nicht geschehen, in die "
      "Finanzbuchhaltung ein.";
  const Case cases[] = {
      {"peer_file.written", false, true},         {"peer_file.aside", false, true},
      {"datei_journal.vermerkt", false, true},    {"guard_files.abgeschlossen", true, true},
      {"datei_journal.geschrieben", true, true},  {"peer_file.committed", true, true},
      {"guard_files.abgeschlossen", true, false}, {"datei_journal.geschrieben", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.punkt) + (c.oeffnen ? "" : ", the office open before"));
    BookkeepingOffice office(kZeilen);
    const fs::path ordner = office.Root() / "office" / "EXPORT", datei = ordner / "FFI00123.DAT";
    fs::create_directories(ordner);
    std::ofstream(datei, std::ios::binary) << "alte Datei";
    const std::string marken = Marken(office);
    ASSERT_TRUE(kvi::testing::StopsAt(c.punkt, [&] {
      ExportMaske m(office.Db());
      m.Export();
    }));
    if (c.oeffnen) office.Reopen();
    EXPECT_EQ(Marken(office), c.abgeschlossen ? "111110000" : marken);

    Journal::Instance().Clear();
    ExportMaske m(office.Db());
    if (!c.abgeschlossen) {
      EXPECT_EQ(0, m.Export());
      EXPECT_EQ(ExportMeldungen(), (std::vector<std::string>{kExportErfolg, Behalten("001")}));
      EXPECT_EQ(m.Anzahl(), 8);
      EXPECT_EQ(DateiLesen(datei), ErsteDatei());
    } else if (!c.oeffnen) {
      EXPECT_EQ(1000, m.Export());
      EXPECT_EQ(ExportMeldungen(), std::vector<std::string>{Box(kJetzt)});
      EXPECT_EQ(m.Anzahl(), -1);
      EXPECT_EQ(DateiLesen(datei), ErsteDatei());
      Journal::Instance().Clear();
    }
    if (c.abgeschlossen) {
      // The hand-over is final: the next run writes what is new, nothing here, and keeps the
      // killed run's file.
      EXPECT_EQ(DateiLesen(datei), ErsteDatei());
      EXPECT_EQ(0, m.Export());
      EXPECT_EQ(ExportMeldungen(), (std::vector<std::string>{kNichtsNeues, Behalten("002")}));
      EXPECT_EQ(DateiLesen(datei), "");
      EXPECT_EQ(DateiLesen(ordner / "FFI00123.002"), ErsteDatei());
    }
    EXPECT_EQ(DateiLesen(ordner / "FFI00123.001"), "alte Datei");
    EXPECT_EQ(Marken(office), "111110000");
    EXPECT_EQ(Dateien(ordner).size(), c.abgeschlossen ? 3u : 2u);  // no file beside the target
  }
}

// The export at every state that a power cut before one of its syncs could leave, opened as the
// next workstation opens the office: the month's rows unmarked and the earlier file under the
// name, or every row marked, the run's file under the name and the earlier one kept as
// FFI00123.001.
TEST(KaViKorU_Fibu, Mode7FileAndMarksAgreeAtEveryStateAPowerCutLeaves) {
  BookkeepingOffice office(kZeilen);
  const fs::path buero = office.Root() / "office", ordner = buero / "EXPORT";
  fs::create_directories(ordner);
  std::ofstream(ordner / "FFI00123.DAT", std::ios::binary) << "alte Datei";
  const std::string vorher = office.Dump("FBGRI");
  std::string nachher;
  std::optional<ExportMaske> m(std::in_place, office.Db());
  int markiert = 0, nichts = 0;
  kvi::testing::ZustaendeNachStromausfall(
      buero, office.Root() / "dictionary",
      [&] {
        ASSERT_EQ(m->Export(), 0);
        nachher = office.Dump("FBGRI");
      },
      [&] {
        m.reset();
        office.Close();
      },
      [&](CKVI_IsamKavi& db, const std::string& wo) {
        std::string zeilen, fehler;
        EXPECT_TRUE(isam::DumpTable(db, "FBGRI", "", &zeilen, &fehler)) << wo << ": " << fehler;
        if (zeilen == vorher) {
          ++nichts;
          EXPECT_EQ(DateiLesen(ordner / "FFI00123.DAT"), "alte Datei") << wo;
          EXPECT_FALSE(fs::exists(ordner / "FFI00123.001")) << wo;
        } else {
          ++markiert;
          EXPECT_EQ(zeilen, nachher) << wo;
          EXPECT_EQ(DateiLesen(ordner / "FFI00123.DAT"), ErsteDatei()) << wo;
          EXPECT_EQ(DateiLesen(ordner / "FFI00123.001"), "alte Datei") << wo;
        }
      });
  EXPECT_GT(markiert, 0);
  EXPECT_GT(nichts, 0);
}

// A file that can not take its place refuses the run: its marks go back with it, the old file
// stays and nothing stands beside it; the next run exports afresh.
TEST(KaViKorU_Fibu, Mode7AFileThatCanNotTakeItsPlaceRefusesTheRun) {
  BookkeepingOffice office(kZeilen);
  const fs::path datei = office.Root() / "office" / "EXPORT" / "FFI00123.DAT";
  fs::create_directories(datei.parent_path());
  std::ofstream(datei, std::ios::binary) << "alte Datei";
  const std::string marken = Marken(office);
  ExportMaske m(office.Db());
  kvi::FailFileCall(kvi::FileCall::Move, ERROR_ACCESS_DENIED);
  EXPECT_EQ(1000, m.Export());
  kvi::ClearFileFaults();
  EXPECT_EQ(ExportMeldungen(),
            std::vector<std::string>{
                Box("FIBU Ascii-Datei konnte nicht an ihren Platz gebracht werden.\r\n"
                    "Es wurde nichts übertragen.")});
  EXPECT_EQ(Marken(office), marken);
  EXPECT_EQ(DateiLesen(datei), "alte Datei");
  EXPECT_EQ(Dateien(datei.parent_path()), std::set<std::string>{"FFI00123.DAT"});

  Journal::Instance().Clear();
  EXPECT_EQ(0, m.Export());
  EXPECT_EQ(ExportMeldungen(), (std::vector<std::string>{kExportErfolg, Behalten("001")}));
  EXPECT_EQ(DateiLesen(datei), ErsteDatei());
  EXPECT_EQ(DateiLesen(datei.parent_path() / "FFI00123.001"), "alte Datei");
  EXPECT_EQ(Marken(office), "111110000");
}

// A file that can not be written after the commit (its placing fails on the disk) is named, its
// record stays, and the office's next opening writes it: the file and the marks agree.
TEST(KaViKorU_Fibu, Mode7AFileNotWrittenAfterTheCommitIsWrittenByTheNextOpening) {
  BookkeepingOffice office(kZeilen);
  const fs::path datei = office.Root() / "office" / "EXPORT" / "FFI00123.DAT";
  fs::create_directories(datei.parent_path());
  std::ofstream(datei, std::ios::binary) << "alte Datei";
  ExportMaske m(office.Db());
  // The call's three moves (the first finds the earlier file, which goes aside), then the
  // writing of its two files from their records: the second of those fails.
  kvi::FailFileCall(kvi::FileCall::Move, ERROR_ACCESS_DENIED, 5);
  EXPECT_EQ(0, m.Export());
  kvi::ClearFileFaults();
  bool genannt = false;
  for (const std::string& zeile : Journal::Instance().Lines())
    genannt = genannt || zeile.find(
                             "Die Datei \"\\EXPORT\\FFI00123.DAT\" konnte noch nicht geschrieben "
                             "werden") != std::string::npos;
  EXPECT_TRUE(genannt) << ::testing::PrintToString(Journal::Instance().Lines());
  EXPECT_EQ(DateiLesen(datei), "alte Datei");
  EXPECT_EQ(Marken(office), "111110000");
  office.Reopen();
  EXPECT_EQ(DateiLesen(datei), ErsteDatei());
  EXPECT_EQ(DateiLesen(datei.parent_path() / "FFI00123.001"), "alte Datei");
  EXPECT_EQ(Dateien(datei.parent_path()), (std::set<std::string>{"FFI00123.DAT", "FFI00123.001"}));
}

// One workstation exporting the month again and again: a run that finds nothing new leaves an
// empty file under the name, so that nothing can be read twice, and keeps the file before it,
// unless that one was empty too.
TEST(KaViKorU_Fibu, Mode7RunAgainKeepsWhatTheRunBeforeExported) {
  BookkeepingOffice office(kZeilen);
  const fs::path ordner = office.Root() / "office" / "EXPORT";
  ExportMaske m(office.Db());
  struct Lauf {
    std::vector<std::string> meldungen;
    std::set<std::string> dateien;
  };
  const Lauf laeufe[] = {
      {{kExportErfolg}, {"FFI00123.DAT"}},
      {{kNichtsNeues, Behalten("001")}, {"FFI00123.DAT", "FFI00123.001"}},
      {{kNichtsNeues}, {"FFI00123.DAT", "FFI00123.001"}},
  };
  for (const Lauf& lauf : laeufe) {
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Export());
    EXPECT_EQ(ExportMeldungen(), lauf.meldungen);
    EXPECT_EQ(Dateien(ordner), lauf.dateien);
  }
  EXPECT_EQ(DateiLesen(ordner / "FFI00123.001"), ErsteDatei());
  EXPECT_EQ(DateiLesen(ordner / "FFI00123.DAT"), "");
  EXPECT_EQ(Marken(office), "111110000");
}

// The files that killed runs left beside the target go with the office's next opening, and only
// those: the file that a run on another workstation writes at the same time (held open) stays
// through the next run.
TEST(KaViKorU_Fibu, Mode7ClearsTheLitterOfKilledRunsOnly) {
  const std::pair<const char*, const char*> faelle[] = {
      {"peer_file.written", "FFI00123.DAT.~neu1"},
      {"datei_journal.vermerkt", "FFI00123.DAT.~k"},
  };
  for (const auto& [punkt, rest] : faelle) {
    SCOPED_TRACE(punkt);
    BookkeepingOffice office(kZeilen);
    const fs::path ordner = office.Root() / "office" / "EXPORT";
    ASSERT_TRUE(kvi::testing::StopsAt(punkt, [&] {
      ExportMaske m(office.Db());
      m.Export();
    }));
    // The file beside the target that the killed call wrote is left until the office opens next,
    // which removes it: nothing of a call killed before its commit changed the target.
    EXPECT_EQ(Dateien(ordner), std::set<std::string>{rest});
    office.Reopen();
    EXPECT_EQ(Dateien(ordner), std::set<std::string>{});
    kvi::testing::OtherProcess andere;
    ASSERT_TRUE(andere.Start([] {
      CreateFileA("C:\\EXPORT\\FFI00123.DAT.~neu2", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                  nullptr);
    }));
    ExportMaske m(office.Db());
    EXPECT_EQ(0, m.Export());
    EXPECT_EQ(DateiLesen(ordner / "FFI00123.DAT"), ErsteDatei());
    EXPECT_EQ(Dateien(ordner), (std::set<std::string>{"FFI00123.DAT", "FFI00123.DAT.~neu2"}));
  }
}

// Two workstations exporting the same month at the same moment, each on its own connection to
// the office: every exported posting stands exactly once in a file (the one under the name, or an
// earlier one kept beside it), every row of the month is marked, and nothing is left pending or
// beside the target. With new postings and with nothing new, also after an export before.
TEST(KaViKorU_Fibu, Mode7TwoWorkstationsExportTheSameMonthAtOnce) {
  const std::string nachtrag =
      "table FBGRI\n"
      "D_FBGRIJAHR=05 D_FBGRIMONAT=03 D_FBGRIMAND=0123 D_FBGRIBETRAG=0000001190 "
      "D_FBGRIKONTO=08400 D_FBGRIDATUM=210305 D_FBGRIBELDAT=210305 D_FBGRIBELEG=000005/05 \\\n"
      "  D_FBGRIBETRAG1=10 D_FBGRIGRUPPE=B D_FBGRIEXPORT=0 D_FBGRIBUTEXT=Nachtrag\n";
  std::vector<std::string> buchungen = {
      FibuBuchung("0000010000", "01000", "030305", "020305", "000001/05", "Vorschuss Meier"),
      FibuBuchung("0000023800", "08400", "170305", "160305", "000002/05", "Rechnung Schulz"),
      FibuBuchung("0000005950", "08400", "100305", "100305", "000003/05", "Rechnung Meier"),
      FibuBuchung("0000000000", "01200", "050305", "050305", "000004/05", "Umbuchung")};
  struct Case {
    const char* name;
    bool vorher;    // one export before
    bool nachtrag;  // a new posting since
  };
  const Case cases[] = {
      {"new postings", false, false},
      {"nothing new", true, false},
      {"a new posting after an export", true, true},
  };
  constexpr int kVersuche = 4;
  int ergebnisse[3] = {0, 0, 0};  // both 0, one 1000, other
  for (const Case& c : cases) {
    for (int versuch = 0; versuch < kVersuche; ++versuch) {
      SCOPED_TRACE(std::string(c.name) + ", trial " + std::to_string(versuch));
      BookkeepingOffice office(kZeilen);
      const fs::path ordner = office.Root() / "office" / "EXPORT";
      if (c.vorher) {
        ExportMaske m(office.Db());
        ASSERT_EQ(0, m.Export());
      }
      if (c.nachtrag) office.Load(nachtrag);
      const std::vector<int> codes = kvi::testing::AtOnce(2, [&]() -> std::function<int()> {
        auto* db = new CKVI_IsamKavi(office.Root() / "office", office.Root() / "dictionary");
        CurrentSession().database = db;
        auto* m = new ExportMaske(db);  // the process ends with its work
        return [m] {
          const int ergebnis = m->Export();
          return ergebnis == 0 ? 0 : ergebnis == 1000 ? 1 : 2;
        };
      });
      int nullen = 0;
      for (int code : codes) {
        EXPECT_GE(code, 0);
        nullen += code == 0;
      }
      ++ergebnisse[2 - nullen];
      office.Reopen();
      EXPECT_EQ(Marken(office), c.nachtrag ? "1111100001" : "111110000");
      EXPECT_EQ(office.Dump("UEBERGABE"), "");
      std::string alle;
      for (const std::string& name : Dateien(ordner)) {
        EXPECT_EQ(name.find(".~"), std::string::npos) << name;
        alle += DateiLesen(ordner / name);
      }
      std::vector<std::string> erwartet = buchungen;
      if (c.nachtrag)
        erwartet.push_back(
            FibuBuchung("0000001190", "08400", "210305", "210305", "000005/05", "Nachtrag"));
      for (const std::string& buchung : erwartet) {
        int anzahl = 0;
        for (std::size_t ab = 0; ab + buchung.size() <= alle.size(); ab += 253)
          anzahl += alle.compare(ab, buchung.size(), buchung) == 0;
        EXPECT_EQ(anzahl, 1) << buchung.substr(67, 20);
      }
    }
  }
  // Each run ends as a run of its own would: done, or told why not.
  EXPECT_EQ(ergebnisse[0] + ergebnisse[1] + ergebnisse[2], 3 * kVersuche);
  std::cout << "two workstations at once: " << ergebnisse[0] << " trials both done, "
            << ergebnisse[1] << " with one run reported, " << ergebnisse[2] << " with none done\n";
}

// The record of the file is one of the run's writes: when it can not be written, neither file
// nor marks change.
TEST(KaViKorU_Fibu, Mode7ChangesNothingWhenTheHandOverCanNotBeRecorded) {
  BookkeepingOffice office(kZeilen);
  const fs::path datei = office.Root() / "office" / "EXPORT" / "FFI00123.DAT";
  fs::create_directories(datei.parent_path());
  std::ofstream(datei, std::ios::binary) << "alte Datei";
  const std::string vorher = office.Dump("FBGRI");
  office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "kvi_vermerke", ISAM_IO_ERROR, 1);
  ExportMaske m(office.Db());
  EXPECT_EQ(1000, m.Export());
  EXPECT_EQ(office.Dump("FBGRI"), vorher);
  EXPECT_EQ(DateiLesen(datei), "alte Datei");
  EXPECT_EQ(Dateien(datei.parent_path()), std::set<std::string>{"FFI00123.DAT"});
}

// Taking a month back is all or none.
TEST(KaViKorU_Fibu, Mode8ChangesNoMarkWhenOneCanNotBeReset) {
  BookkeepingOffice office(kZeilen);
  ExportMaske m(office.Db());
  ASSERT_EQ(0, m.Export());
  const std::string vorher = office.Dump("FBGRI");
  Journal::Instance().Clear();
  WriteLong(&m.mask, 0, 11, -1);
  office.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "FBGRI", ISAM_IO_ERROR, 3);
  EXPECT_EQ(-1000, m.Zuruecknehmen());
  EXPECT_EQ(office.Dump("FBGRI"), vorher);
  EXPECT_EQ(m.Anzahl(), -1);
  EXPECT_EQ(ExportMeldungen(),
            std::vector<std::string>{
                "Meldung 14230 über M: Der Datensatz kann nicht geändert werden: FBGRI"});
  WriteText(&m.mask, 0, 3, "00");
  Journal::Instance().Clear();
  EXPECT_EQ(1000, m.Zuruecknehmen());
  EXPECT_EQ(
      ExportMeldungen(),
      std::vector<std::string>{
          Box("Der Monat \"00\" liegt nicht zwischen 01 und 12. Es wurde nichts zurückgesetzt.")});
}

TEST(KaViKorU_Fibu, Mode17TheOfficesExportDirectory) {
  struct Case {
    const char* name;
    const char* buero;
    const char* feld;
  };
  const Case cases[] = {
      {"export to the bookkeeping folder", "D_OF_EB_HEXPORT=1 D_OF_EB_HONPFAD=C:\\FIBU\\HON",
       "C:\\FIBU\\HON"},
      {"no export", "D_OF_EB_HEXPORT=0 D_OF_EB_HONPFAD=C:\\FIBU\\HON", "vorher"},
      {"no setting", "", "vorher"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(std::string("table BUERO\n") + c.buero + "\n");
    CKVI_Window mask(office.Db());
    mask.AddField(5, FieldKind::Text, 128);
    WriteText(&mask, 0, 5, "vorher");
    EXPECT_EQ(0, KaViKorU_Fibu(&mask, 0, "17,5")) << c.name;
    EXPECT_EQ(ReadText(&mask, 0, 5, 200), c.feld) << c.name;
  }
}

TEST(KaViKorU_Fibu, ModesWithoutEffect) {
  BookkeepingOffice office;
  CKVI_Window mask(office.Db());
  for (const char* args : {"10,1,2", "18,1", "65535,1"})
    EXPECT_EQ(0, KaViKorU_Fibu(&mask, 0, args)) << args;
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

}  // namespace
