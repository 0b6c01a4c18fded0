/*
 * Checks how message files are read into the table and how a numbered message becomes the text
 * shown. The table is shared by the whole process and a successful load replaces it entirely, so
 * tests that depend on the build's texts load them first. Files with good and bad lines are
 * written to a temporary folder and passed to the loader. The shown texts are read back from the
 * user-interface journal, which is cleared before a message is issued so that its first entry
 * belongs to that call.
 */
#include "officecore3/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "isamdb/testing.h"
#include "winapi/journal.h"

namespace {

// A message folder of the test's own. The files are UTF-8, so their umlauts are written as
// escapes (the literals of this source are Windows-1252).
class MessageFolder {
 public:
  explicit MessageFolder(const std::vector<std::pair<const char*, const char*>>& files) {
    // Binary mode keeps the line ends as written, and each stream closes at the end of its
    // statement, so the files are complete before a load reads them.
    for (const auto& [name, text] : files)
      std::ofstream(root_.Path() / name, std::ios::binary) << text;
  }
  const std::filesystem::path& Path() const { return root_.Path(); }

 private:
  isam::testing::TempRoot root_;
};

// The tests below that show texts read the build's folder again when they start.
void LoadBuildMessages() {
  std::string error;
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(kvi::LoadMessages(KVI_MESSAGES_DIR, &error)) << error;
}

TEST(LoadMessages, ReadsEveryFileOfTheFolderInWindows1252) {
  // The literal is split after \x9C because the following "be" would be read as further hex
  // digits. The lines cover a CR before the line end, a tab as separator, trailing blanks that are
  // dropped and inner blanks that stay.
  MessageFolder folder({
      {"platform.txt", "# comment\n\n10001 Geb\xC3\xBChr ohne Satz\r\n10002\tTab vor dem Text  \n"},
      {"deliverable.txt",
       "20001   \xC3\x9C"
       "bertrag   mit Blanks\n"},
      {"notes.md", "30001 not a message file\n"},
  });
  std::string error;
  ASSERT_TRUE(kvi::LoadMessages(folder.Path(), &error)) << error;
  EXPECT_STREQ(kvi::MessageText(10001), "Geb\xFChr ohne Satz");
  EXPECT_STREQ(kvi::MessageText(10002), "Tab vor dem Text");
  EXPECT_STREQ(kvi::MessageText(20001),
               "\xDC"
               "bertrag   mit Blanks");
  EXPECT_STREQ(kvi::MessageText(30001), "");
  // Puts the build's texts back, since the load above replaced them for the whole process.
  LoadBuildMessages();
}

TEST(LoadMessages, RefusesABadFolderAndKeepsTheTableItHad) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> files;
    const char* error;  // a part of the reason
  };
  // 99999999999 fails because it does not fit an int, and a lone \xFC because the text does not
  // survive conversion to Windows-1252 and back. For the number in two files the error names
  // b.txt, as files are read in sorted order.
  const Case cases[] = {
      {{{"a.txt", "10001 Eins\nZwei\n"}}, "a.txt, Zeile 2: erwartet"},
      {{{"a.txt", "10001\n"}}, "Zeile 1: erwartet"},
      {{{"a.txt", "10001Eins\n"}}, "Zeile 1: erwartet"},
      {{{"a.txt", "0 Null\n"}}, "Zeile 1: erwartet"},
      {{{"a.txt", "-5 Minus\n"}}, "Zeile 1: erwartet"},
      {{{"a.txt", "99999999999 Zu gross\n"}}, "Zeile 1: erwartet"},
      {{{"a.txt", "10001 Pfeil \xE2\x86\x92\n"}}, "Zeile 1: der Text hat ein Zeichen"},
      {{{"a.txt", "10001 Geb\xFChr\n"}}, "Zeile 1: der Text hat ein Zeichen"},  // not UTF-8
      {{{"a.txt", "10001 Eins\n10001 Noch einmal\n"}},
       "Zeile 2: Meldung 10001 steht schon in a.txt"},
      {{{"a.txt", "14232 Einmal\n"}, {"b.txt", "14232 Zweimal\n"}},
       "b.txt, Zeile 1: Meldung 14232 steht schon in a.txt"},
      {{{"a.md", "10001 Eins\n"}}, "keine Meldungsdatei"},
  };
  for (const Case& c : cases) {
    LoadBuildMessages();
    MessageFolder folder(c.files);
    std::string error;
    EXPECT_FALSE(kvi::LoadMessages(folder.Path(), &error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // In the two-file case "Einmal" had already been read for 14232 when b.txt failed, yet the
    // build's text must still be there: new texts reach the table only after the whole folder was
    // read.
    EXPECT_STREQ(kvi::MessageText(14232), "Nicht gen\xFCgend Arbeitsspeicher") << c.error;
  }
  std::string error;
  EXPECT_FALSE(kvi::LoadMessages("/nonexistent/kvi-messages", &error));
  EXPECT_NE(error.find("keine Meldungsdatei"), std::string::npos) << error;
}

TEST(ErrorMessage, TheJournalHoldsTheShownText) {
  LoadBuildMessages();
  // A null `detail` means the call passes no argument after the format.
  struct Case {
    int number;
    const char* format;
    const char* detail;
    const char* shown;
  };
  // Blanks around a detail are cut, and a null, empty or blank detail gives the closing point
  // instead of a colon. Number 12345 has no text and falls back to the unknown-message text.
  const Case cases[] = {
      {14232, " ", nullptr, "Nicht genügend Arbeitsspeicher."},
      {14237, "%s", "GEBUE", "Datensatz nicht gefunden: GEBUE"},
      {14237, "%s", "Datensatz GEBUE_N", "Datensatz nicht gefunden: Datensatz GEBUE_N"},
      {21004, "%s", "  MAND3  ", "Der Datensatz kann nicht geschrieben werden: MAND3"},
      {14210, "%s", "C:\\KVI\\TEMP\\serie.txt",
       "Die Datei kann nicht angelegt werden: C:\\KVI\\TEMP\\serie.txt"},
      // A table or index the record description lacks, not a lack of memory.
      {14249, nullptr, nullptr,
       "Die Tabelle fehlt in der Satzbeschreibung oder kann nicht bearbeitet werden."},
      {12033, " ", nullptr, "Der Index fehlt in der Satzbeschreibung."},
      {14237, "%s", "", "Datensatz nicht gefunden."},
      {12345, " ", nullptr, "Unbekannte Meldung."},
  };
  for (const Case& c : cases) {
    kvi::Journal::Instance().Clear();
    int answer = c.detail ? _ErrorMessage(nullptr, 0, 0, c.number, c.format, c.detail)
                          : _ErrorMessage(nullptr, 0, 0, c.number, c.format);
    EXPECT_EQ(answer, IDOK);
    const auto& entries = kvi::Journal::Instance().Entries();
    ASSERT_EQ(entries.size(), 1u) << c.number;
    EXPECT_EQ(entries[0].kind, kvi::JournalEntry::Kind::Message);
    EXPECT_EQ(entries[0].number, c.number);
    EXPECT_EQ(entries[0].text, c.shown) << c.number;
  }
  kvi::Journal::Instance().Clear();
}

TEST(ErrorMessage, FormatsWithTheCallersFormatInWindows1252) {
  LoadBuildMessages();
  kvi::Journal::Instance().Clear();
  _ErrorMessage(nullptr, 0, 0, 14230, "%s (%d)", "STAMM", 4);
  ASSERT_EQ(kvi::Journal::Instance().Lines().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().Lines()[0],
            "Meldung 14230: Der Datensatz kann nicht geändert werden: STAMM (4)");
  const std::string& text = kvi::Journal::Instance().Entries()[0].text;
  ASSERT_NE(text.find("nder"), std::string::npos) << text;
  // In UTF-8 the byte before "nder" would be 0xA4, the second half of the letter. The cast is
  // needed where char is signed, since 0xE4 would compare as -28.
  EXPECT_EQ(static_cast<unsigned char>(text[text.find("nder") - 1]), 0xE4);  // 'ä', one byte
  kvi::Journal::Instance().Clear();
}

}  // namespace
