// KaViZvMBAnlDruck on a folder of attachment files: each mode with its boxes answered by script,
// the document table line by line, and the deletes, which touch only the files they name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "history32/history32.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "owl/owl.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

std::string Zeile78(const std::string& text) {
  return text + std::string(78 - text.size(), ' ');
}

const std::string kErste = Zeile78("ZU AKTE 1234/05          FORDERUNGSKONTO  01");
const std::string kZweite = Zeile78("     ANTRAGSTELLER | Berg");

// Fields: 1 list, 2 counter or result, 3 end mark or claims account, 4 office file number (the
// field of the file number that a print gives), 5 document view, 6 text.
struct Ordner {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  TListBox* liste = nullptr;
  TDocView view;
  Ordner() {
    mask.AddField(1, FieldKind::MultiList);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 60);
    mask.AddField(4, FieldKind::Text, 12);
    mask.AddField(5, FieldKind::Long);
    mask.AddField(6, FieldKind::Text, 12);
    liste = kvi::FieldInfo(&mask, 0, 1).List();
    kvi::WriteLong(&mask, 0, 5, kvi::CarryRef(&view));
    office.Put("DATA/MAHNANL/A01123405.ANL", kErste + "\r\r\n" + kZweite + "\r\r\n");
    office.Put("DATA/MAHNANL/A01123405.ANA", kErste + "\r\r\n");
    office.Put("DATA/MAHNANL/A01130105.ANL", Zeile78("ZU AKTE 1301/05") + "\r\r\n");
    office.Put("DATA/MAHNANL/NOTIZ.TXT", "x");
    Journal::Instance().Clear();
  }
  ~Ordner() { kvi::ReleaseAllCarried(); }
  int Rufen(const std::string& args) { return KaViZvMBAnlDruck(&mask, 0, args.c_str()); }
  void Auswahl(std::vector<int> zeilen) {
    liste->SetSelIndexes(nullptr, -1, false);
    liste->SetSelIndexes(zeilen.data(), static_cast<int>(zeilen.size()), true);
  }
  bool Da(const char* name) { return !office.Read(std::string("DATA/MAHNANL/") + name).empty(); }
  std::vector<std::string> Boxen() {
    std::vector<std::string> boxen;
    for (const auto& e : Journal::Instance().Entries()) boxen.push_back(e.caption + ": " + e.text);
    Journal::Instance().Clear();
    return boxen;
  }
};

const std::vector<std::string> kKopf = {"Spalten,1", "SpaltenBreite,16.0", "SpaltenFormat,\\ql"};

TEST(KaViZvMBAnlDruck, ListAndPrintTheSelectedFiles) {
  Ordner o;
  ASSERT_EQ(o.Rufen("1,0,A*.ANL,1"), 0);
  EXPECT_EQ(o.liste->Items(), (std::vector<std::string>{"A01123405.ANL", "A01130105.ANL"}));
  EXPECT_TRUE(o.Boxen().empty());
  // Listed again, the list shows each file once; a new file comes in.
  ASSERT_EQ(o.Rufen("1,0,A*.ANL,1"), 0);
  EXPECT_EQ(o.liste->Items(), (std::vector<std::string>{"A01123405.ANL", "A01130105.ANL"}));
  EXPECT_EQ(o.Boxen(), std::vector<std::string>{
                           "Meldung: Die Anlagedateien stehen bereits in der Liste. Es wurde "
                           "nichts ge\xE4ndert."});
  // A list that shows one of the files takes the other.
  o.liste->DeleteString(1);
  ASSERT_EQ(o.Rufen("1,0,A*.ANL,1"), 0);
  EXPECT_EQ(o.liste->Items(), (std::vector<std::string>{"A01123405.ANL", "A01130105.ANL"}));
  EXPECT_TRUE(o.Boxen().empty());
  ASSERT_EQ(o.Rufen("1,0,B*.ANL,1"), 0);
  EXPECT_EQ(o.Boxen(), std::vector<std::string>{"MELDUNG: Keine Dateien vorhanden"});

  // Mode 2: one file a call, the question only before the second, "E" at the end.
  o.Auswahl({0, 1});
  ASSERT_EQ(o.Rufen("2,2,,3,4,1,5"), 0);
  EXPECT_TRUE(o.Boxen().empty());
  EXPECT_EQ(kvi::ReadLong(&o.mask, 0, 2), 1);
  EXPECT_EQ(kvi::ReadText(&o.mask, 0, 4, 13), "1234/05     ");
  std::vector<std::string> tabelle = kKopf;
  tabelle.push_back("Daten," + kErste + "|");
  // A '|' of a text in the file does not open a cell of its own.
  tabelle.push_back("Daten," + Zeile78("     ANTRAGSTELLER ¦ Berg") + "|");
  EXPECT_EQ(o.view.Lines("TABELLE1"), tabelle);

  Journal::Instance().Answer(IDNO);
  EXPECT_EQ(o.Rufen("2,2,,3,4,1,5"), 1000);
  EXPECT_EQ(o.Boxen(), std::vector<std::string>{" : ist so Ausdruck in Ordnung?"});
  EXPECT_EQ(kvi::ReadLong(&o.mask, 0, 2), 1);

  Journal::Instance().Answer(IDYES);
  ASSERT_EQ(o.Rufen("2,2,,3,4,1,5"), 0);
  EXPECT_EQ(o.Boxen().size(), 1u);
  EXPECT_EQ(kvi::ReadText(&o.mask, 0, 4, 13), "1301/05     ");
  ASSERT_EQ(o.Rufen("2,2,,3,4,1,5"), 0);
  EXPECT_EQ(kvi::ReadText(&o.mask, 0, 3, 2), "E");
  EXPECT_TRUE(o.Boxen().empty());
}

// A call that prints hands out the fields of this file only: a file without the office's file
// number empties that field, a print after the end of a series empties the end mark. An item that
// names no list or no document is refused, and the fields of the call before stay as they were.
TEST(KaViZvMBAnlDruck, NothingOfTheFileBeforeStands) {
  Ordner o;
  o.office.Put("DATA/MAHNANL/A01140105.ANL", kZweite + "\r\r\n");
  o.liste->AddString("A01123405.ANL");
  o.liste->AddString("A01140105.ANL");
  o.Auswahl({1});
  kvi::WriteText(&o.mask, 0, 3, "E");
  kvi::WriteText(&o.mask, 0, 4, "1234/05");
  ASSERT_EQ(o.Rufen("2,2,,3,4,1,5"), 0);
  EXPECT_EQ(kvi::ReadLong(&o.mask, 0, 2), 1);
  EXPECT_EQ(kvi::ReadText(&o.mask, 0, 3, 2), "");
  EXPECT_EQ(kvi::ReadText(&o.mask, 0, 4, 13), "");
  kvi::WriteText(&o.mask, 0, 4, "1234/05");
  ASSERT_EQ(o.Rufen("5,3,,1,4,5"), 0);
  EXPECT_EQ(kvi::ReadText(&o.mask, 0, 4, 13), "");

  struct Case {
    const char* args;
    const char* box;
  };
  const std::vector<Case> cases = {
      {"2,2,,3,4,6,5", "Posten 5 des Aufrufs nennt keine Liste der Maske."},
      {"2,2,,3,4,1,6", "Posten 6 des Aufrufs nennt kein Dokument zum Drucken."},
      {"2,2,,3,4,1,9", "Posten 6 des Aufrufs nennt kein Feld der Maske."},
      {"5,3,,1,4,6", "Posten 5 des Aufrufs nennt kein Dokument zum Drucken."},
      {"6,3,,9", "Posten 3 des Aufrufs nennt kein Feld der Maske."},
      {"2,2,,3,4,,5", "Posten 5 des Aufrufs nennt kein Feld der Maske."},
  };
  for (const Case& c : cases) {
    kvi::WriteLong(&o.mask, 0, 2, 0);
    kvi::WriteText(&o.mask, 0, 3, "vorher");
    kvi::WriteText(&o.mask, 0, 4, "1234/05");
    Journal::Instance().Clear();
    EXPECT_EQ(o.Rufen(c.args), c.args[0] == '2' ? 0 : 1000) << c.args;
    EXPECT_EQ(o.Boxen(), std::vector<std::string>{std::string("Fehler: ") + c.box +
                                                  " Es wurde nichts ge\xE4ndert."})
        << c.args;
    EXPECT_EQ(kvi::ReadLong(&o.mask, 0, 2), 0) << c.args;
    EXPECT_EQ(kvi::ReadText(&o.mask, 0, 3, 61), "vorher") << c.args;
    EXPECT_EQ(kvi::ReadText(&o.mask, 0, 4, 13), "1234/05") << c.args;
  }
}

// Modes 5 and 6 want exactly one selected file; mode 7 names the application's attachment when
// there is one.
TEST(KaViZvMBAnlDruck, OneFile) {
  Ordner o;
  o.liste->AddString("A01123405.ANL");
  o.liste->AddString("A01130105.ANL");
  for (const char* modus : {"5", "6"}) {
    o.Auswahl({});
    EXPECT_EQ(o.Rufen(std::string(modus) + ",3,,1,4,5"), 1000);
    EXPECT_EQ(o.Boxen(), std::vector<std::string>{"MELDUNG: Bitte eine Datei auswählen"});
    o.Auswahl({0, 1});
    EXPECT_EQ(o.Rufen(std::string(modus) + ",3,,1,4,5"), 1000);
    EXPECT_EQ(o.Boxen(), std::vector<std::string>{"MELDUNG: nur eine Datei auswählen"});
  }
  o.Auswahl({1});
  ASSERT_EQ(o.Rufen("5,3,,1,4,5"), 0);
  EXPECT_EQ(o.view.Lines("TABELLE1").size(), 4u);
  ASSERT_EQ(o.Rufen("6,3,,1"), 0);
  EXPECT_EQ(kvi::ReadText(&o.mask, 0, 3, 61), "\\DATA\\MAHNANL\\A01130105.ANL");

  kvi::WriteText(&o.mask, 0, 4, "1234/05");
  kvi::WriteText(&o.mask, 0, 6, "01");
  ASSERT_EQ(o.Rufen("7,3,A,6,4"), 0);
  EXPECT_EQ(kvi::ReadText(&o.mask, 0, 3, 61), "\\DATA\\MAHNANL\\A01123405.ANL");
  kvi::WriteText(&o.mask, 0, 4, "9999/05");
  ASSERT_EQ(o.Rufen("7,3,A,6,4"), 0);
  EXPECT_EQ(kvi::ReadText(&o.mask, 0, 3, 61), "");
}

// Mode 3 deletes only the selected files after the question, and only names of attachment
// files; mode 4 deletes the application's ".ANL" or ".ANA".
TEST(KaViZvMBAnlDruck, Deletes) {
  Ordner o;
  for (const char* zeile : {"A01123405.ANL", "A01130105.ANL", "NOTIZ.TXT", "..\\A0112340"})
    o.liste->AddString(zeile);
  o.Auswahl({1, 2, 3});
  Journal::Instance().Answer(IDNO);
  ASSERT_EQ(o.Rufen("3,0,,1"), 0);
  EXPECT_TRUE(o.Da("A01130105.ANL"));
  o.Boxen();
  ASSERT_EQ(o.Rufen("3,0,,1"), 0);
  EXPECT_EQ(o.Boxen(), (std::vector<std::string>{" : wollen Sie die Dateien löschen?",
                                                 "MELDUNG: Datei kann nicht geloescht werden",
                                                 "MELDUNG: Datei kann nicht geloescht werden"}));
  EXPECT_FALSE(o.Da("A01130105.ANL"));
  EXPECT_TRUE(o.Da("A01123405.ANL"));
  EXPECT_TRUE(o.Da("NOTIZ.TXT"));
  // The deleted file's line leaves the list (it stayed and named a file that was gone).
  EXPECT_EQ(o.liste->Items(),
            (std::vector<std::string>{"A01123405.ANL", "NOTIZ.TXT", "..\\A0112340"}));

  kvi::WriteText(&o.mask, 0, 4, "1234/05");
  kvi::WriteText(&o.mask, 0, 6, "01");
  ASSERT_EQ(o.Rufen("4,2,A,6,4"), 0);
  EXPECT_FALSE(o.Da("A01123405.ANA"));
  EXPECT_TRUE(o.Da("A01123405.ANL"));
  ASSERT_EQ(o.Rufen("4,1,A,6,4"), 0);
  EXPECT_FALSE(o.Da("A01123405.ANL"));
  // No file: nothing to delete. A file that can not be deleted (here a folder under its name) is
  // said and the call refused (it answered 0 without a word before).
  o.Boxen();
  ASSERT_EQ(o.Rufen("4,1,A,6,4"), 0);
  EXPECT_TRUE(o.Boxen().empty());
  o.office.Put("DATA/MAHNANL/A01123405.ANL/x", "x");
  EXPECT_EQ(o.Rufen("4,1,A,6,4"), 1000);
  const std::vector<std::string> boxen = o.Boxen();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].substr(0, 24), "Fehler: Die Anlagedatei ");
  EXPECT_NE(boxen[0].find("A01123405.ANL kann nicht gelöscht werden."), std::string::npos);
}

}  // namespace
