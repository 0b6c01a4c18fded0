/*
 * Runs each export against a simulated desktop and checks what a caller of the library would see.
 * A test first puts files, service answers and user actions in place, because the export blocks
 * until its page is closed and takes the queued actions while it runs. Afterwards the test
 * compares the return value, the output parameters, the journal of what was drawn and shown, and,
 * for the office page, the bytes of the update file. A queue that runs dry closes the page as if
 * cancelled, so a script needn't end with a button.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "owl/owl.h"
#include "setupdlg32/exports.h"
#include "sheetcore/setup/setup_testing.h"
#include "winapi/files.h"
#include "winapi/profile.h"

namespace {

using kvi::Journal;
using kvi::UserActions;

// A window of the installer: no window object of this process.
HWND const kInstaller = reinterpret_cast<HWND>(0x4711);

// The journal lines of the page that closed last, from its "Dialog [...]" line on.
std::vector<std::string> LetzteSeite() {
  // Each match moves start forward, so the last page wins. The bracket in the prefix matters:
  // drawing lines begin with "Dialog: " and don't count. Without a match the whole journal is
  // returned.
  const std::vector<std::string> lines = Journal::Instance().Lines();
  std::size_t start = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("Dialog [", 0) == 0) start = i;
  return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end());
}

// Compares whole lines, so the leading blanks of the control lines have to be part of the expected
// text.
bool Enthaelt(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST(StartTemplate, TheClosingButtonAndTheDescription) {
  struct Case {
    std::vector<kvi::UserAction> actions;
    int16_t button;
  };
  // PressOk ends as button 1, because "Weiter" is the default control. The last two cases,
  // cancelling and an empty queue, both end as 0.
  const Case cases[] = {
      {{kvi::Click(1)}, 1},
      {{kvi::PressOk()}, 1},
      {{kvi::Click(9)}, 9},
      {{kvi::Click(12)}, 12},
      {{kvi::PressCancel()}, 0},  // closed by other means: no button
      {{}, 0},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    for (const kvi::UserAction& action : c.actions) UserActions::Instance().Queue(action);
    // No case expects -5, so a 0 afterwards shows that the export has written the field.
    int16_t button = -5;
    EXPECT_EQ(StartTemplate(kInstaller, &button, "Titel", "Untertitel", "Beschreibung"), 0);
    EXPECT_EQ(button, c.button);
  }
  kvi::testing::SetupDesk desk;
  int16_t button = 0;
  UserActions::Instance().Queue(kvi::Click(1));
  TWindow installer;  // a window object of this process is the page's parent itself
  EXPECT_EQ(StartTemplate(installer.GetHandle(), &button, "Titel", nullptr, "Text"), 0);
  const std::vector<std::string> page = LetzteSeite();
  EXPECT_EQ(page[0], "Dialog [InstallShield Wizard] -> OK");
  EXPECT_TRUE(Enthaelt(page, "  Text 411: Text"));
  // The title is looked for in the whole journal, since LetzteSeite leaves out the drawing lines
  // that come before the closing line.
  EXPECT_TRUE(
      Enthaelt(Journal::Instance().Lines(),
               "Dialog: Zeichnen 408 (MS Sans Serif 7 x 6, fett, schwarz auf weiß): Titel"));
  EXPECT_EQ(StartTemplate(kInstaller, nullptr, "Titel", nullptr, nullptr), -1);
}

TEST(StartCheckDlg, WeiterOnlyWithAllNineBoxesTicked) {
  kvi::testing::SetupDesk desk;
  // The order of the boxes on the page; the indexes into the message boxes below depend on it.
  const int boxes[] = {300, 305, 301, 302, 303, 304, 306, 307, 308};
  for (int box : boxes) {
    // At this point eight boxes are ticked and only 308 is missing, the closest case in which
    // "Weiter" must still be disabled.
    if (box == 308) UserActions::Instance().Queue(kvi::Click(1));  // refused: still disabled
    UserActions::Instance().Queue(kvi::Click(box));
  }
  UserActions::Instance().Queue(kvi::Click(308));  // cleared again
  UserActions::Instance().Queue(kvi::Click(1));    // refused
  UserActions::Instance().Queue(kvi::Click(308));
  UserActions::Instance().Queue(kvi::Click(1));
  int16_t button = 0;
  EXPECT_EQ(StartCheckDlg(kInstaller, &button), 0);
  EXPECT_EQ(button, 1);
  const std::vector<std::string> boxes_ = desk.Boxes();
  // Each click on a criterion brings up its box, clearing included: nine first clicks and two more
  // on 308 make 11. The two refused clicks on "Weiter" add none.
  ASSERT_EQ(boxes_.size(), 11u);
  EXPECT_EQ(boxes_[0],
            "Box [Euroumstellung] Sie haben eine extra Datensicherung Ihres Datenbestandes\nvor "
            "dieser Konvertierung angefertigt ? -> OK");
  // Index 2 is criterion 301, as 305 was clicked before it.
  EXPECT_EQ(
      boxes_[2],
      "Box [Euroumstellung] Sie haben die Richtlinien für die Euroumstellung gelesen ? -> OK");
  int refused = 0;
  // The comparison binds tighter than +=, so each matching line adds 1. Two are expected: one with
  // eight boxes ticked and one after 308 was cleared.
  for (const std::string& line : Journal::Instance().Lines())
    refused += line == "Dialog: Klick auf 1 nicht möglich: gesperrt";
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(LetzteSeite()[0], "Dialog [Umstellungskriterien] -> OK");
}

TEST(StartCheckDlg6, TheCriteriaInTheWizardFrame) {
  kvi::testing::SetupDesk desk;
  UserActions::Instance().Queue(kvi::Click(309));  // hidden: no user reaches it
  // Going back needs no ticked box; only "Weiter" is tied to the criteria.
  UserActions::Instance().Queue(kvi::Click(12));
  int16_t button = 0;
  EXPECT_EQ(StartCheckDlg6(kInstaller, &button), 0);
  EXPECT_EQ(button, 12);
  const std::vector<std::string> page = LetzteSeite();
  EXPECT_EQ(page[0], "Dialog [Kalvinta Nordavel Euro - Umstellung] -> OK");
  // The line lists the frame's buttons first and then the boxes in template order. The hidden 309
  // is absent, and "Weiter" is locked because nothing is ticked.
  EXPECT_TRUE(Enthaelt(page,
                       "  Knöpfe: 12 < &Zurück, 1 &Weiter > (gesperrt), 9 Abbrechen, 300 [ ] "
                       "Sie haben eine extra Datensicherung Ihres Datenbestandes vor dieser "
                       "Konvertierung angefertigt ?, 305 [ ] Sie haben sich vergewissert, "
                       "dass das Protokoll dieser Datensicherung keinen Fehler aufweist ?, "
                       "301 [ ] Sie haben die Richtlinien für die Euroumstellung gelesen ?, "
                       "302 [ ] Sie haben bis einschließlich 2000 alle Jahresabschlüsse "
                       "gefertigt ?, 303 [ ] Sie haben alle Monate im Jahre 2001 verbucht ?, "
                       "304 [ ] Sie verfügen über ausreichend freien Festsplattenspeicher für "
                       "die Konvertierung ?, 306 [ ] Sie haben den Server neu gestartet ?, "
                       "307 [ ] Sie haben alle Router ausgeschaltet, sofern Sie überörtliche "
                       "Büros betreiben ?, 308 [ ] Sie haben alle Arbeitsplätze, auf denen "
                       "Nordavel installiert ist, ausgeschaltet ?"))
      << ::testing::PrintToString(page);
  EXPECT_TRUE(Enthaelt(Journal::Instance().Lines(),
                       "Dialog: Zeichnen 409 (Schrift des Dialogs, schwarz auf weiß): Um die "
                       "Euroumstellung starten zu können, müssen alle der aufgeführten Kriterien "
                       "erfüllt sein und von Ihnen bestätigt werden."));
}

TEST(StartPerv, ModesPathsAndTheOpenFileDialog) {
  struct Case {
    const char* name;
    int16_t mode;
    const char* path;
    std::vector<kvi::UserAction> actions;
    int16_t button;
    const char* result;
  };
  // The result "-1" stands for no client installation and "-2" for the automatic one; otherwise it
  // is the path. In the case of the missing file, the first "Weiter" is refused and "Abbrechen"
  // then closes the page, so the caller's path survives and the typed one is lost.
  const Case cases[] = {
      {"mode -1, box left cleared", -1, "", {kvi::Click(1)}, 1, "-1"},
      {"mode -1, box ticked, no path", -1, "", {kvi::Click(203), kvi::Click(1)}, 1, "-1"},
      {"mode -2 without a look at the path", -2, "C:\\FEHLT\\setup.exe", {kvi::Click(1)}, 1, "-2"},
      {"server client with its path",
       0,
       "C:\\PVSW\\setup.exe",
       {kvi::Click(1)},
       1,
       "C:\\PVSW\\setup.exe"},
      {"a path that is not there keeps the page",
       0,
       "C:\\PVSW\\setup.exe",
       {kvi::Type(202, "C:\\FEHLT\\setup.exe"), kvi::Click(1), kvi::Click(9)},
       9,
       "C:\\PVSW\\setup.exe"},
      {"automatic chosen by the user",
       0,
       "C:\\PVSW\\setup.exe",
       {kvi::Click(206), kvi::Click(1)},
       1,
       "-2"},
      {"box cleared by the user",
       0,
       "C:\\PVSW\\setup.exe",
       {kvi::Click(203), kvi::Click(1)},
       1,
       "-1"},
      {"path picked in the open-file dialog",
       0,
       "",
       {kvi::Click(201), kvi::Click(1)},
       1,
       "C:\\SERVER\\PVSW\\SETUP.EXE"},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    // The page accepts a server path only if the file exists, so both paths that cases expect back
    // are put on the desk. Nothing is put under FEHLT.
    desk.Put("PVSW/setup.exe", "");
    desk.Put("SERVER/PVSW/SETUP.EXE", "");
    // The answer is ready in each case but is used only where button 201 opens the dialog, in the
    // last one.
    kvi::ServiceScript::Instance().Answer("GetOpenFileNameA",
                                          {{"file", "C:\\SERVER\\PVSW\\SETUP.EXE"}});
    for (const kvi::UserAction& action : c.actions) UserActions::Instance().Queue(action);
    // One variable serves both ways: the mode goes in and the closing button comes out.
    int16_t button = c.mode;
    char path[128] = {};
    std::strcpy(path, c.path);
    EXPECT_EQ(StartPerv(kInstaller, &button, "Datenbank", "Client", nullptr, path), 0) << c.name;
    EXPECT_EQ(button, c.button) << c.name;
    EXPECT_STREQ(path, c.result) << c.name;
  }
}

TEST(StartPerv, WhatTheModesShowAndWhatTheDialogIsGiven) {
  kvi::testing::SetupDesk desk;
  int16_t mode = -1;
  char path[128] = "";
  // The click does nothing, and as no action follows, the page closes without a button.
  UserActions::Instance().Queue(kvi::Click(201));  // hidden in mode -1
  EXPECT_EQ(StartPerv(kInstaller, &mode, "T", "U", nullptr, path), 0);
  const std::vector<std::string> page = LetzteSeite();
  EXPECT_TRUE(
      Enthaelt(page, "  Text 209: Eine weitere Datenbankinstallation ist nicht erforderlich!"));
  // Only visible controls are listed: the browse button 201 and the radio buttons 205 and 206 are
  // missing in this mode.
  EXPECT_TRUE(Enthaelt(page,
                       "  Knöpfe: 12 < &Zurück, 1 &Weiter >, 9 Abbrechen, 203 [ ] "
                       "Installation des Datenbank-Clients durchführen"))
      << ::testing::PrintToString(page);
  // SeiteZeigen writes the field in any case, so the -1 comes from the page's own Schliessknopf.
  // StartTemplate answers 0 when closed the same way.
  EXPECT_EQ(mode, -1);  // closed by Cancel: the field keeps the mode

  // With a path the dialog opens on its folder with its name and its extension as filter.
  Journal::Instance().Clear();
  mode = 0;
  std::strcpy(path, "C:\\PVSW\\setup.exe");
  UserActions::Instance().Queue(kvi::Click(201));
  EXPECT_EQ(StartPerv(kInstaller, &mode, "T", "U", nullptr, path), 0);
  // Index 2 counts from the Clear above. No answer was prepared for the service, so the dialog
  // counts as cancelled and the path has to stay as it was.
  EXPECT_EQ(
      Journal::Instance().Lines()[2],
      "Dienst GetOpenFileNameA(76, \"exe\", \"exe\", 260, \"C:\\PVSW\\\", \"setup.ex?\", 128, "
      "\"*.*\", 0x18100C) -> abgebrochen");
  EXPECT_STREQ(path, "C:\\PVSW\\setup.exe");
  Journal::Instance().Clear();
  path[0] = '\0';
  UserActions::Instance().Queue(kvi::Click(201));
  // mode isn't set again: the run before closed without a button and so left the 0 in it.
  EXPECT_EQ(StartPerv(kInstaller, &mode, "T", "U", nullptr, path), 0);
  // Without a path the folder falls back to "c:\", while the name and the extension are the same
  // as before.
  EXPECT_EQ(Journal::Instance().Lines()[2],
            "Dienst GetOpenFileNameA(76, \"exe\", \"exe\", 260, \"c:\\\", \"setup.ex?\", 128, "
            "\"*.*\", 0x18100C) -> abgebrochen");
  // A null path is refused before the page is built.
  EXPECT_EQ(StartPerv(kInstaller, &mode, "T", "U", nullptr, nullptr), -1);
}

// The office page on the update file "C:\KVI\sys\update.txt" with `rows` chosen (none: the
// page's own selection) and then the buttons clicked; the closing button and the total.
struct Bueroseite {
  // The total starts at -1, which no test expects, so a 0 shows that the export has written it.
  int16_t button = 0;
  int32_t total = -1;
};
Bueroseite BueroseiteLaufen(const std::vector<int>& rows, std::initializer_list<int> clicks) {
  // The selection is queued ahead of the clicks, because the first click may already close the
  // page. The caller must have set up the desk and the update file.
  if (!rows.empty()) UserActions::Instance().Queue(kvi::Select(415, rows));
  for (int click : clicks) UserActions::Instance().Queue(kvi::Click(click));
  Bueroseite seite;
  EXPECT_EQ(StartBGList(kInstaller, &seite.button, &seite.total, "T", "U", nullptr,
                        "C:\\KVI\\sys\\update.txt"),
            0);
  return seite;
}

TEST(StartBGList, ChosenOfficesIntoConvBueros) {
  // The values under [Bueros] are names of further sections, each holding the size of one office.
  // The size of Süd alone is above the largest int32_t, which the capped case needs.
  const std::string update =
      "[Bueroinformationen]\r\nAnzahlBueros=3\r\n[Bueros]\r\n0=Nord\r\n1=Süd\r\n2=West\r\n"
      "[Nord]\r\nSpeicherGesamt(kB)=120\r\n[Süd]\r\nSpeicherGesamt(kB)=3000000000\r\n"
      "[West]\r\nSpeicherGesamt(kB)=45\r\n";
  // Each chosen office as the first 99 characters of its row: the name padded with blanks.
  auto name = [](const std::string& office) {
    // "Nord" gets 95 blanks to reach 99. A name longer than 99 would wrap the unsigned
    // subtraction, so the helper suits short names only.
    return office + std::string(99 - office.size(), ' ');
  };
  struct Case {
    std::string file;
    std::vector<int> rows;
    int32_t total;
    std::string written;
  };
  // Rows 0 and 2 give 120 + 45 = 165. With no rows chosen the page's own selection counts, which
  // is the first office with 120. Where the file lists no offices, "Weiter" still closes the page
  // with a total of 0.
  const Case cases[] = {
      {update,
       {0, 2},
       165,
       "[ConvBueros]\r\n0=" + name("Nord") + "\r\n1=" + name("West") + "\r\nAnzahlBueros=2\r\n"},
      {update,
       {1, 2},
       2147483647,  // 3000000045 kB: capped
       "[ConvBueros]\r\n0=" + name("Süd") + "\r\n1=" + name("West") + "\r\nAnzahlBueros=2\r\n"},
      {update, {}, 120, "[ConvBueros]\r\n0=" + name("Nord") + "\r\nAnzahlBueros=1\r\n"},
      {"[Bueroinformationen]\r\nAnzahlBueros=0\r\n", {}, 0, ""},  // no row: nothing written
      {"", {}, 0, ""},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    desk.Put("KVI/sys/update.txt", c.file);
    if (!c.rows.empty()) UserActions::Instance().Queue(kvi::Select(415, c.rows));
    UserActions::Instance().Queue(kvi::Click(1));
    int16_t button = 0;
    int32_t total = -1;
    EXPECT_EQ(
        StartBGList(kInstaller, &button, &total, "T", "U", nullptr, "C:\\KVI\\sys\\update.txt"), 0);
    EXPECT_EQ(button, 1);
    EXPECT_EQ(total, c.total);
    // The whole file is compared, so this also checks that the sections already there are
    // unchanged and that the new one is added at the end.
    EXPECT_EQ(desk.Read("KVI/sys/update.txt"), c.file + c.written);
    // The same offices chosen again: the section is written from key "0" again, the file stays.
    if (!c.rows.empty()) UserActions::Instance().Queue(kvi::Select(415, c.rows));
    // The second run works on the file the first one wrote. Equal content shows that a repeated
    // choice neither adds a second section nor continues the numbering.
    UserActions::Instance().Queue(kvi::Click(1));
    EXPECT_EQ(
        StartBGList(kInstaller, &button, &total, "T", "U", nullptr, "C:\\KVI\\sys\\update.txt"), 0);
    EXPECT_EQ(desk.Read("KVI/sys/update.txt"), c.file + c.written);
  }
  kvi::testing::SetupDesk desk;
  desk.Put("KVI/sys/update.txt", update);
  // On "Abbrechen" the preselected office counts for nothing: the total is 0 and no section is
  // written.
  const Bueroseite abgebrochen = BueroseiteLaufen({}, {9});
  EXPECT_EQ(abgebrochen.button, 9);
  EXPECT_EQ(abgebrochen.total, 0);
  EXPECT_EQ(desk.Read("KVI/sys/update.txt"), update);
  const std::vector<std::string> page = LetzteSeite();
  // The first row is marked although no selection was queued. The name column is 100 wide, 4
  // letters and 96 blanks, before the size; the file gets one blank less.
  EXPECT_EQ(page[3], "  > |Nord" + std::string(96, ' ') + "120|");
  int16_t button = 0;
  // A null total is refused before the update file is touched.
  EXPECT_EQ(StartBGList(kInstaller, &button, nullptr, "T", "U", nullptr, "x"), -1);
}

// The page shown again after "< Zurück": the choice replaces the one made before whole (the
// offices of the first choice stayed behind the new one before this was mended), and an update
// file that can not be written is said in a box naming it while the page stays open.
TEST(StartBGList, AChoiceMadeAgainReplacesTheFirst) {
  const std::string update =
      "[Bueroinformationen]\r\nAnzahlBueros=3\r\n[Bueros]\r\n0=Nord\r\n1=Süd\r\n2=West\r\n"
      "[Nord]\r\nSpeicherGesamt(kB)=120\r\n[Süd]\r\nSpeicherGesamt(kB)=30\r\n"
      "[West]\r\nSpeicherGesamt(kB)=45\r\n";
  // An earlier choice of three offices. Choosing one must also remove the keys 1 and 2, which
  // overwriting key 0 alone would leave behind.
  const std::string vorher = "[ConvBueros]\r\n0=Nord\r\n1=Süd\r\n2=West\r\nAnzahlBueros=3\r\n";
  kvi::testing::SetupDesk desk;
  desk.Put("KVI/sys/update.txt", update + vorher);
  EXPECT_EQ(BueroseiteLaufen({1}, {1}).total, 30);
  EXPECT_EQ(desk.Read("KVI/sys/update.txt"),
            update + "[ConvBueros]\r\n0=Süd" + std::string(96, ' ') + "\r\nAnzahlBueros=1\r\n");

  // The earlier choice is put back, so that an unchanged file can be told from one already
  // rewritten by the run above.
  desk.Put("KVI/sys/update.txt", update + vorher);
  kvi::MarkFolderReadOnly("C:\\KVI\\sys");
  kvi::Journal::Instance().Clear();
  // The first click tries to write and fails, so the page stays open; the second closes it. Button
  // 9 proves that "Weiter" didn't close it, and the total stays 0 although an office was chosen.
  const Bueroseite offen = BueroseiteLaufen({1}, {1, 9});
  // Switched back before the checks, because the ASSERT below leaves the test at once and would
  // otherwise skip this.
  kvi::MarkFolderReadOnly("C:\\KVI\\sys", false);
  EXPECT_EQ(offen.button, 9);
  EXPECT_EQ(offen.total, 0);
  EXPECT_EQ(desk.Read("KVI/sys/update.txt"), update + vorher);
  const std::vector<std::string> boxen = desk.Boxes();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0],
            "Box [Fehler] Die Auswahl der Büros kann nicht in die Update-Datei "
            "C:\\KVI\\sys\\update.txt geschrieben werden. Bitte prüfen Sie, ob sie beschrieben "
            "werden darf. -> OK");
}

TEST(StartChkList, RowsWithTheirIconsAndTheChosenValue) {
  kvi::testing::SetupDesk desk;
  UserActions::Instance().Queue(kvi::Select(415, {2}));
  UserActions::Instance().Queue(kvi::Click(1));
  int16_t button = 0;
  // The old text shows whether the export wrote a result: it is replaced here and has to survive
  // the cancelled run below.
  char result[128] = "alt";
  EXPECT_EQ(StartChkList(kInstaller, &button, result, "Symbole", "Wählen", nullptr, 591, "Akte",
                         "Die Akte", "A", "Brief", "Ein Brief", "B", "Termin", "Der Termin", "T"),
            0);
  EXPECT_EQ(button, 1);
  EXPECT_STREQ(result, "T");
  const std::vector<std::string> lines = Journal::Instance().Lines();
  // Row 0 is marked because the page preselects it; this line was drawn before the queued
  // selection moved to row 2. The icons count up from 591.
  EXPECT_TRUE(Enthaelt(lines, "Dialog: Zeichnen Zeile 0: Symbol 591, Akte (markiert)"));
  EXPECT_TRUE(Enthaelt(lines, "Dialog: Zeichnen Zeile 1: Symbol 592, Brief"));
  EXPECT_TRUE(Enthaelt(lines, "Dialog: Zeichnen Zeile 2: Symbol 593, Termin"));
  EXPECT_TRUE(Enthaelt(LetzteSeite(), "  Text 414: Der Termin"));

  // The entries end at the first without a name; cancelled, the result stays.
  Journal::Instance().Clear();
  UserActions::Instance().Queue(kvi::Click(9));
  std::strcpy(result, "alt");
  // The third entry has no name, so "Vier" is dropped although it is complete.
  EXPECT_EQ(_StartChkList(kInstaller, &button, result, "T", "U", nullptr, "Eins", "1", "e", 10,
                          "Zwei", "2", "z", 11, nullptr, nullptr, nullptr, 0, "Vier", "4", "v", 13,
                          nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr,
                          nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0),
            0);
  EXPECT_EQ(button, 9);
  EXPECT_STREQ(result, "alt");
  const std::vector<std::string> page = LetzteSeite();
  // "Zwei" is the last row: the line right after it already belongs to control 413.
  EXPECT_EQ(page[4], "    |Zwei|");
  EXPECT_EQ(page[5], "  Text 413: Beschreibung");
  // Without a place for the result the answer is -1, even though the entries are valid.
  EXPECT_EQ(StartChkList(kInstaller, &button, nullptr, "T", "U", nullptr, 1, "a", "b", "c", nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr),
            -1);
}

TEST(BrowseFile, TheChosenPathWithinItsRoom) {
  struct Case {
    const char* chosen;  // null: cancelled
    int result;
    const char* file;
    BOOL success;
  };
  // 3 + 124 = 127 characters and the closing zero fill a room of 128 exactly. One character more
  // no longer fits, and the choice is then refused whole instead of being cut short.
  const std::string lang = "C:\\" + std::string(124, 'x');  // 127 characters
  const std::string zuLang = lang + "y";
  const Case cases[] = {
      {"C:\\PVSW\\setup.exe", 1, "C:\\PVSW\\setup.exe", 1},
      {nullptr, 0, "setup.ex?", 0},
      {"C:\\FEHLT\\setup.exe", 0, "setup.ex?", 0},  // a file that is not there is not taken
      {lang.c_str(), 1, lang.c_str(), 1},
      {zuLang.c_str(), 0, "setup.ex?", 0},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    desk.Put("PVSW/setup.exe", "");
    // Both long files exist, so length is the only reason left to refuse the longer one. substr(3)
    // takes off the drive, as the desk's paths are relative to it.
    desk.Put(lang.substr(3), "");
    desk.Put(zuLang.substr(3), "");
    // Without a prepared answer the dialog counts as cancelled.
    if (c.chosen) kvi::ServiceScript::Instance().Answer("GetOpenFileNameA", {{"file", c.chosen}});
    // The buffer brings in the suggested name, which must still be there whenever no file is
    // taken.
    char file[128] = "setup.ex?";
    BOOL success = 0;
    EXPECT_EQ(BrowseFile("c:\\", "exe", file, &success, nullptr), c.result);
    EXPECT_STREQ(file, c.file);
    EXPECT_EQ(success, c.success);
  }
  BOOL success = 0;
  char file[128] = "";
  // Either output pointer being null answers -1, which a caller can tell from the 0 of a cancelled
  // dialog.
  EXPECT_EQ(BrowseFile("c:\\", "exe", nullptr, &success, nullptr), -1);
  EXPECT_EQ(BrowseFile("c:\\", "exe", file, nullptr, nullptr), -1);
}

}  // namespace
