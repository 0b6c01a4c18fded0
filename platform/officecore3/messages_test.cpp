#include "officecore3/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "winapi/journal.h"

namespace {

// Every number that the system's functions report has a German text.
TEST(MessageText, EveryReportedNumberHasAText) {
  const int numbers[] = {10404, 12033, 14207, 14210, 14227, 14228, 14230, 14232,
                         14236, 14237, 14249, 21001, 21002, 21003, 21004, 21005,
                         21006, 21007, 21008, 21009, 21214, 21215};
  for (int number : numbers) EXPECT_STRNE(kvi::MessageText(number), "") << number;
  EXPECT_STREQ(kvi::MessageText(0), "");
  EXPECT_STREQ(kvi::MessageText(99999), "");
}

TEST(ErrorMessage, TheJournalHoldsTheShownText) {
  struct Case {
    int number;
    const char* format;
    const char* detail;
    const char* shown;
  };
  const Case cases[] = {
      {14232, " ", nullptr, "Nicht genügend Arbeitsspeicher."},
      {14237, "%s", "GEBUE", "Datensatz nicht gefunden: GEBUE"},
      {14237, "%s", "Datensatz GEBUE_N", "Datensatz nicht gefunden: Datensatz GEBUE_N"},
      {21004, "%s", "  MAND3  ", "Der Datensatz kann nicht geschrieben werden: MAND3"},
      {14210, "%s", "C:\\KVI\\TEMP\\serie.txt",
       "Die Datei kann nicht angelegt werden: C:\\KVI\\TEMP\\serie.txt"},
      {21007, nullptr, nullptr,
       "Für die Gesamtsumme muss die letzte Zeile des Kostenblatts gewählt sein."},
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
  kvi::Journal::Instance().Clear();
  _ErrorMessage(nullptr, 0, 0, 14230, "%s (%d)", "STAMM", 4);
  ASSERT_EQ(kvi::Journal::Instance().Lines().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().Lines()[0],
            "Meldung 14230: Der Datensatz kann nicht geändert werden: STAMM (4)");
  const std::string& text = kvi::Journal::Instance().Entries()[0].text;
  EXPECT_EQ(static_cast<unsigned char>(text[text.find("nder") - 1]), 0xE4);  // 'ä', one byte
  kvi::Journal::Instance().Clear();
}

}  // namespace
