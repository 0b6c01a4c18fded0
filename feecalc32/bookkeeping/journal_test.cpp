/*
 * Checks the journal numbers that Vergeben hands out against a fixture office built from text:
 * JournalKopf describes month headers, the call runs, and KopfIn reads the headers back, so that
 * the returned numbers and the stored state are both compared. The cases cover open, closed and
 * absent months, the change of year, refusals and failing writes. A Grundbuch remembers the month
 * it has moved to, so cases that must start afresh make their own. The box checks clear the shared
 * Journal right before the call they look at.
 */
#include "sheetcore/bookkeeping/journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "feecalc32/testing/bookkeeping_testing.h"
#include "isamdb/engine.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::buchhaltung;
using kvi::testing::BookkeepingOffice;

namespace {

// Days are counted from 1 January 1900 as day 0: 109 years with 27 leap days make 39812 for 1
// January 2009, and 74 days more give 16 March.
constexpr unsigned short kMaerz2009 = 39886;     // 16.03.2009
constexpr unsigned short kDezember2009 = 40160;  // 15.12.2009

// A month's header as a fixture line.
std::string JournalKopf(const char* monat, int nummer, const char* gebucht, const char* abschluss) {
  return std::string("table GRUNDB path \\FIBU\\GB") + monat +
         "\\\nD_GRSATZ=0 D_GRREF=" + std::to_string(nummer) + " D_GRGEBUCHT=" + gebucht +
         " D_GRABSCHLU=" + abschluss + "\n";
}

// The header of a month as its dump prints D_GRREF, D_GRGEBUCHT and D_GRABSCHLU; "" when the
// month has no journal.
std::string KopfIn(BookkeepingOffice& office, const char* monat) {
  std::string dump = office.Dump("GRUNDB", std::string("\\FIBU\\GB") + monat);
  if (dump.empty()) return "";
  // The header is expected as the first record of the dump; any further lines are ignored.
  std::string zeile = dump.substr(0, dump.find('\n'));
  auto feld = [&](const std::string& name) {
    // In "D_GRREF=7 " the name is 7 long, so the value starts at 8 and ends before the blank at 9:
    // one character. Without a following blank the length becomes huge and substr takes the rest
    // of the line. The name must occur in the line.
    std::size_t at = zeile.find(name + "=");
    return zeile.substr(at + name.size() + 1, zeile.find(' ', at) - at - name.size() - 1);
  };
  return feld("D_GRREF") + " " + feld("D_GRGEBUCHT") + " " + feld("D_GRABSCHLU");
}

// The header holds the last number used: with 7 in it and two numbers asked for, the first is 8
// and the header ends at 9. A month without header starts at 1. Taking lines sets the posted flag
// to FALSE, while a closed month stays as it was.
TEST(GrundbuchVergeben, TakesTheNextJournalNumbersOfTheMonth) {
  struct Case {
    const char* name;
    std::string journal;
    unsigned short tag;
    int anzahl;
    int32_t erste;
    const char* monat;                                        // the month the booking went to
    std::vector<std::pair<const char*, const char*>> koepfe;  // month, header afterwards
  };
  const std::vector<Case> cases = {
      {"a month without journal gets a header that holds the booking",
       "",
       kMaerz2009,
       2,
       1,
       "0309",
       {{"0309", "2 FALSE FALSE"}}},
      {"an open month: the numbers above the header's",
       JournalKopf("0309", 7, "TRUE", "FALSE"),
       kMaerz2009,
       2,
       8,
       "0309",
       {{"0309", "9 FALSE FALSE"}}},
      {"neither flag set: still an open month",
       JournalKopf("0309", 7, "FALSE", "\"\""),
       kMaerz2009,
       1,
       8,
       "0309",
       {{"0309", "8 FALSE \"\""}}},
      {"a closed month passes the booking on to a following month without journal",
       JournalKopf("0309", 30, "TRUE", "TRUE"),
       kMaerz2009,
       1,
       1,
       "0409",
       {{"0309", "30 TRUE TRUE"}, {"0409", "1 FALSE FALSE"}}},
      {"a closed December passes it on to January of the next year",
       JournalKopf("1209", 30, "TRUE", "TRUE"),
       kDezember2009,
       2,
       1,
       "0110",
       {{"1209", "30 TRUE TRUE"}, {"0110", "2 FALSE FALSE"}}},
      {"a following month with journal goes on from its numbers",
       JournalKopf("0309", 30, "TRUE", "TRUE") + JournalKopf("0409", 5, "FALSE", "FALSE"),
       kMaerz2009,
       1,
       6,
       "0409",
       {{"0309", "30 TRUE TRUE"}, {"0409", "6 FALSE FALSE"}}},
      {"a closed following month passes it on again",
       JournalKopf("0309", 30, "TRUE", "TRUE") + JournalKopf("0409", 12, "FALSE", "TRUE"),
       kMaerz2009,
       1,
       1,
       "0509",
       {{"0409", "12 FALSE TRUE"}, {"0509", "1 FALSE FALSE"}}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(c.journal);
    CKVI_Window mask(office.Db());
    Grundbuch grundbuch(&mask, "GRUNDB", "GRUNDBSA", 0, "\\FIBU\\", "GB");
    const JournalNummern n = grundbuch.Vergeben(c.tag, c.anzahl);
    // Ends the whole test at the first refused case, since the comparisons below need numbers that
    // were really given.
    ASSERT_TRUE(n.Gut()) << c.name << ": " << n.status;
    EXPECT_EQ(c.erste, n.erste) << c.name;
    EXPECT_EQ(std::string("\\FIBU\\GB") + c.monat, n.pfad) << c.name;
    // Only the months a case lists are compared; the last case leaves 0309 out.
    for (const auto& [monat, kopf] : c.koepfe) EXPECT_EQ(kopf, KopfIn(office, monat)) << c.name;
  }
}

TEST(GrundbuchVergeben, ANewHeaderByteForByte) {
  BookkeepingOffice office;
  CKVI_Window mask(office.Db());
  Grundbuch grundbuch(&mask, "GRUNDB", "GRUNDBSA", 0, "\\FIBU\\", "GB");
  ASSERT_TRUE(grundbuch.Vergeben(kMaerz2009, 2).Gut());

  Record kopf(&mask, "GRUNDB", "GRUNDBSA", 0, "\\FIBU\\GB0309");
  // Zero bytes in the key match the record number 0, which is the header's.
  kopf.FillKey('\0');
  ASSERT_EQ(ISAM_OK, kopf.Read(ISAM_GET_EQUAL));
  // Blank texts, the two amounts 0.0, then 0 at 0, the numbers used at 4 and the flags; every
  // other number 0 and both dates "no date" (a blank would read as 8224, 09.07.1922).
  std::string erwartet(142, ' ');
  const double null = 0.0;
  const int32_t nummer = 2;
  erwartet.replace(0, 4, std::string(4, '\0'));
  // The number is copied in the machine's own byte order, as the record holds it.
  erwartet.replace(4, 4, std::string(reinterpret_cast<const char*>(&nummer), 4));
  erwartet.replace(8, 8, std::string(reinterpret_cast<const char*>(&null), 8));
  erwartet.replace(16, 8, std::string(reinterpret_cast<const char*>(&null), 8));
  // The first element alone names std::pair: the element type of the list is deduced from it, and
  // the other braces convert to it.
  for (auto [offset, laenge] :
       {std::pair{24, 2}, {90, 4}, {94, 2}, {120, 2}, {125, 2}, {130, 2}, {135, 2}})
    erwartet.replace(offset, laenge, std::string(laenge, '\0'));
  for (int offset : {36, 113}) erwartet.replace(offset, 2, "\xFF\xFF");
  erwartet.replace(103, 5, "FALSE");
  erwartet.replace(115, 5, "FALSE");
  // Comparing the whole record also checks its length of 142 bytes.
  EXPECT_EQ(erwartet, kopf.Bytes(0, kopf.Length()));
}

TEST(GrundbuchVergeben, LaterBookingsOfTheCallStayInTheMonthItMovedTo) {
  BookkeepingOffice office(JournalKopf("0309", 30, "TRUE", "TRUE"));
  CKVI_Window mask(office.Db());
  Grundbuch grundbuch(&mask, "GRUNDB", "GRUNDBSA", 0, "\\FIBU\\", "GB");
  EXPECT_EQ(1, grundbuch.Vergeben(kMaerz2009, 1).erste);
  // The second call names a day in March again but goes on in April, where the first call used
  // number 1: it gets 2 and 3.
  const JournalNummern zweite = grundbuch.Vergeben(kMaerz2009, 2);
  EXPECT_EQ("\\FIBU\\GB0409", zweite.pfad);
  EXPECT_EQ(2, zweite.erste);
  EXPECT_EQ("3 FALSE FALSE", KopfIn(office, "0409"));
}

TEST(GrundbuchVergeben, BookingsThatAreNotTaken) {
  // A header that is neither open nor closed but marked posted takes no lines: the booking is
  // refused naming the month (and the invoice a cancellation books), the header left as it was.
  {
    BookkeepingOffice office(JournalKopf("0309", 7, "TRUE", "X"));
    CKVI_Window mask(office.Db());
    Grundbuch grundbuch(&mask, "GRUNDB", "GRUNDBSA", 0, "\\FIBU\\", "GB");
    struct Case {
      const char* rechnung;
      const char* box;
    };
    const Case cases[] = {
        {"", "Die Buchung wird nicht geschrieben"},
        {"0001234/09", "Die Rechnung 0001234/09 wird nicht storniert"},
    };
    // Both cases share one office and one Grundbuch. That works because a refusal changes neither
    // the header nor the month, so the second call meets the same state as the first.
    for (const Case& c : cases) {
      const JournalNummern n = grundbuch.Vergeben(kMaerz2009, 1, c.rechnung);
      EXPECT_EQ(Schritt::Unentschieden, n.schritt) << c.rechnung;
      EXPECT_EQ("03/09", n.detail) << c.rechnung;
      EXPECT_EQ("GRUNDB", n.tabelle) << c.rechnung;
      EXPECT_EQ("7 TRUE X", KopfIn(office, "0309")) << c.rechnung;
      Journal::Instance().Clear();
      // After a refusal Melden shows the box and hands back the value it was given.
      EXPECT_EQ(1000, Melden(&mask, n, 1000));
      EXPECT_EQ(Journal::Instance().Lines(),
                std::vector<std::string>{std::string("Box [Systemmeldung] Das Grundbuch 03/09 ist "
                                                     "weder offen noch abgeschlossen. ") +
                                         c.box + "; es wurde nichts geändert. -> OK"})
          << c.rechnung;
    }
    // The month does not pass the booking on, as a closed one would.
    EXPECT_EQ("", KopfIn(office, "0409"));
  }
  // Twelve closed months in a row: refused, nothing written.
  {
    // One transaction attaches only so many folders: the months are stored one at a time.
    BookkeepingOffice office;
    for (const char* monat : {"0309", "0409", "0509", "0609", "0709", "0809", "0909", "1009",
                              "1109", "1209", "0110", "0210"}) {
      office.Load(JournalKopf(monat, 1, "TRUE", "TRUE"));
      office.Reopen();
    }
    CKVI_Window mask(office.Db());
    Grundbuch grundbuch(&mask, "GRUNDB", "GRUNDBSA", 0, "\\FIBU\\", "GB");
    const JournalNummern n = grundbuch.Vergeben(kMaerz2009, 1);
    EXPECT_EQ(Schritt::Abgeschlossen, n.schritt);
    // The twelve months from 0309 end with 0210, so the search stops there and 0310, which would
    // be free, gets no header.
    EXPECT_EQ("", KopfIn(office, "0310"));
    Journal::Instance().Clear();
    Melden(&mask, n, 0);
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{
                  "Box [Systemmeldung] Das Grundbuch ist in den zwölf Monaten ab 03/09 "
                  "abgeschlossen. Die Buchung wird nicht geschrieben. -> OK"});
  }
  // A prefix that is no plain folder name is refused before any folder is made.
  {
    BookkeepingOffice office;
    CKVI_Window mask(office.Db());
    Grundbuch grundbuch(&mask, "GRUNDB", "GRUNDBSA", 0, "\\FIBU\\", "..\\GB");
    const JournalNummern n = grundbuch.Vergeben(kMaerz2009, 1);
    EXPECT_EQ(Schritt::Ordnername, n.schritt);
    EXPECT_EQ("..\\GB", n.detail);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(office.Root()))
      EXPECT_EQ(std::string::npos, entry.path().string().find("GB0309")) << entry.path();
  }
}

// The header that can not be written: the failed operation with the journal table.
TEST(GrundbuchVergeben, AHeaderThatCanNotBeWritten) {
  struct Case {
    const char* name;
    std::string journal;
    int operation;
    Schritt schritt;
  };
  // Without a header Vergeben has to insert one, and in an open month it updates the existing one,
  // so the step returned tells which of the two writes failed.
  const Case cases[] = {
      {"a new header", "", ISAM_INSERT, Schritt::Einfuegen},
      {"the header of an open month", JournalKopf("0309", 7, "FALSE", "FALSE"), ISAM_UPDATE,
       Schritt::Aendern},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(c.journal);
    CKVI_Window mask(office.Db());
    // The fault is set after the office has stored its fixture, so it hits the write of Vergeben
    // and not the setup.
    office.Db()->Engine().TestFaults().FailRecord(c.operation, "GRUNDB", ISAM_IO_ERROR);
    Grundbuch grundbuch(&mask, "GRUNDB", "GRUNDBSA", 0, "\\FIBU\\", "GB");
    const JournalNummern n = grundbuch.Vergeben(kMaerz2009, 1);
    EXPECT_EQ(c.schritt, n.schritt) << c.name;
    EXPECT_EQ(ISAM_IO_ERROR, n.status) << c.name;
    EXPECT_EQ("GRUNDB", n.tabelle) << c.name;
  }
}

}  // namespace
