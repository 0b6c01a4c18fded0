/*
 * Checks the date and number search and the position list against expected strings written out
 * byte for byte. Zeile lays out one sheet row at fixed columns, and Liste puts such rows into a
 * list field, calls AnwVSPositionenBilden with a fixed service period and returns what it wrote.
 * The tests compare that result as a whole, so each expected list must end with kSchluss. Tables
 * hold the independent cases; rows whose effect reaches into the next position have a test of
 * their own.
 */
#include "feecalc32/transfers/position_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/sheet_line/line_testing.h"

namespace {

using kvi::testing::Linie;
using kvi::testing::ListenFeld;

// Its two dates are the ones Liste passes, so both places must change together. After the kind
// come an empty number, two texts, an empty third text and an empty amount; unlike the positions
// before it, this one is expected without a 0x86 behind it.
constexpr const char* kSchluss =
    "TX||Diese Abrechnung bezieht sich auf die|Leistungszeit: 01.10.2026 bis 14.12.2026||";

// A sheet row: its text, amount text (columns 50-61), code and row digit, and further columns.
std::string Zeile(const std::string& text, const std::string& betrag, const std::string& code,
                  std::initializer_list<std::pair<int, std::string>> weitere = {}) {
  // The six characters of the code fill columns 75 to 80, which puts the row digit at column 80
  // and the number or date behind it at 81.
  std::string zeile = Linie({{0, text}, {75, code}});
  // Right-aligned so that the last character stands in column 61: "1.234,56" has 8 characters and
  // starts at 62 - 8 = 54. Replacing as many characters as are put in keeps the code at column 75.
  if (!betrag.empty()) zeile.replace(62 - betrag.size(), betrag.size(), betrag);
  // Written last, so a value given here wins over text, amount or code in the same columns.
  for (const auto& [spalte, wert] : weitere) zeile.replace(spalte, wert.size(), wert);
  return zeile;
}

// `out` starts with "vorher" to show that the list replaces the old content instead of being
// appended to it. If the call returned false, the old word would also spoil the caller's
// comparison.
std::string Liste(const std::vector<std::string>& zeilen) {
  ListenFeld feld(zeilen);
  std::string out = "vorher";
  EXPECT_TRUE(AnwVSPositionenBilden(&feld.feld, out, "01.10.2026", "14.12.2026"));
  return out;
}

TEST(DatumInTextSuchen, DatesAndNumbers) {
  struct Case {
    const char* text;
    const char* kind;
    const char* other;  // the search text of kind "V"
    bool found;
    const char* date;  // kind "D": the date written
  };
  // In "bis 01.02.2003" the first point is at 6, so the window starts at 4 and holds exactly the
  // date. In "am 1.3.2012" the point at 4 gives a window from 2, which has only nine characters
  // left.
  const Case cases[] = {
      {"bis 01.02.2003", "D", nullptr, true, "01.02.03"},
      {"01.02.2003", "D", nullptr, true, "01.02.03"},  // the window starts at the first character
      {"Fahrt am 12.03.2012 nach Köln", "D", nullptr, true, "12.03.12"},
      // The first point's window starts before the text; the next search starts ten characters
      // later, behind the date's points.
      {"x. 01.02.2003", "D", nullptr, false, ""},
      // A failed window at 0, then the point at 11 gives the window at 9.
      {"ab.cdefgh01.02.2003", "D", nullptr, true, "01.02.03"},
      {"am 12.03.12 gefahren", "D", nullptr, false, ""},  // a two-digit year is no date
      {"am 1.3.2012", "D", nullptr, false, ""},
      {"ohne Punkt", "D", nullptr, false, ""},
      {"am 12.03.201", "D", nullptr, false, ""},  // the window runs past the end
      {"Umsatzsteuer Nr. 7008 VV", "V", "7008", true, nullptr},
      {"Umsatzsteuer Nr. 7008 VV", "V", "7009", false, nullptr},
  };
  for (const Case& c : cases) {
    // Zeroed for each case, so a search that finds no date and leaves the buffer alone still
    // compares equal to "".
    char other[32] = {};
    if (c.other) std::snprintf(other, sizeof other, "%s", c.other);
    EXPECT_EQ(DatumInTextSuchen(c.text, c.kind, other), c.found) << c.text;
    // Kind "V" cases have a null date, because there the buffer carries the search text in and no
    // date out.
    if (c.date) {
      EXPECT_STREQ(other, c.date) << c.text;
    }
  }
}

// One position per case, by its line code and number rule, then the closing text position. "\206"
// is the byte 0x86 that closes each position.
TEST(AnwVSPositionenBilden, KindNumberTextsAndAmountByLineCode) {
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    // The byte is written in octal because an octal escape ends after three digits; as "\x86AF"
    // the letters of a following "AF" would be read as part of the escape.
    std::string positionen;  // without the closing position
  };
  // The row digit counts the rows above, so aGEBU3 gives 3 + 1 = 4 texts. For sums one row goes:
  // zWISU1 keeps only its own text, and gESAM0 keeps none, just its amount. A code of no kind
  // loses the kind and number fields together with their bars. In the number "31|00" the bar
  // becomes a blank and blanks are dropped, which leaves 3100, while in a text the blank stays.
  const Case cases[] = {
      {"fee with its VV number",
       {Zeile("Verfahrensgebühr", "1.234,56", "aGEBU0", {{81, "3100  "}})},
       "GB|3100|Verfahrensgebühr|||1.234,56\206"},
      {"a fee code cut before the '/' at its fifth character",
       {Zeile("Geschäftsgebühr", "100,00", "aGEBU0", {{81, "2300/1"}})},
       "GB|2300|Geschäftsgebühr|||100,00\206"},
      {"a '/' at the third character stays, blanks go",
       {Zeile("Prozessgebühr", "100,00", "aSGEB0", {{81, "31/1  "}}),
        Zeile("Gebühr", "10,00", "aPAUS0", {{81, "3 100 "}})},
       "GB|31/1|Prozessgebühr|||100,00\206GB|3100|Gebühr|||10,00\206"},
      {"increase with 1008 in its text, individual fee without code",
       {Zeile("Erhöhung gem. Nr. 1008 VV", "117,30", "aERHO0", {{81, "2    "}}),
        Zeile("Gebühr nach Vereinbarung", "500,00", "aINDI0")},
       "GB|1008|Erhöhung gem. Nr. 1008 VV|||117,30\206GB||Gebühr nach Vereinbarung|||500,00\206"},
      {"collection fee with 1009, time entry with its date at 81",
       {Zeile("Hebegebühr Nr. 1009 VV", "12,00", "aHEBE0"),
        Zeile("Besprechung", "80,00", "aTIBI0", {{81, "05.03.2026"}})},
       "GB|1009|Hebegebühr Nr. 1009 VV|||12,00\206GB|05.03.26|Besprechung|||80,00\206"},
      {"travel: 7003, else the date of the text",
       {Zeile("Fahrtkosten Nr. 7003 VV", "30,00", "aFAHR0"),
        Zeile("Fahrt am 12.03.2012 nach Köln", "30,00", "aFAHR0")},
       "AS|7003|Fahrtkosten Nr. 7003 VV|||30,00\206"
       "AS|12.03.12|Fahrt am 12.03.2012 nach Köln|||30,00\206"},
      {"copies, stored files, postage, flat rate",
       {Zeile("Kopien Nr. 7000 VV", "25,00", "aFOTO0", {{81, "1a"}}),
        Zeile("Dateien Nr. 7000 VV", "5,00", "aFILE0"),
        Zeile("Porto Nr. 7001 VV", "4,50", "aPORT0"),
        Zeile("Pauschale Nr. 7002 VV", "20,00", "aAUSL0")},
       "AS|7000 1a|Kopien Nr. 7000 VV|||25,00\206"
       "AS|7000 2|Dateien Nr. 7000 VV|||5,00\206"
       "AS|7001|Porto Nr. 7001 VV|||4,50\206"
       "AS|7002|Pauschale Nr. 7002 VV|||20,00\206"},
      {"absence money without 7005, telephone, advance costs",
       {Zeile("Abwesenheit am 02.03.2026", "40,00", "aABWE0"),
        Zeile("Telefon 03.03.2026", "3,00", "aTELE0"), Zeile("Vorkosten", "7,00", "aVOKO0")},
       "AS|02.03.26|Abwesenheit am 02.03.2026|||40,00\206AS|03.03.26|Telefon 03.03.2026|||3,00\206"
       "AS||Vorkosten|||7,00\206"},
      {"court costs with 7007, interest with a date",
       {Zeile("Gerichtskosten Nr. 7007", "105,00", "aGERI0"),
        Zeile("Zinsen bis 30.11.2026", "12,34", "aZINS0")},
       "AF|7007|Gerichtskosten Nr. 7007|||105,00\206AF|30.11.26|Zinsen bis 30.11.2026|||12,34\206"},
      {"instance, value, VAT with 7008, payment with its date",
       {Zeile("I. Instanz", "", "_INST0"),
        Zeile("Gegenstandswert          5.000,00 EUR", "", "_WERT0"),
        Zeile("19,00 % Umsatzsteuer gem. Nr. 7008 VV", "146,78", "pMWST0"),
        Zeile("Mandant Müller vom 01.12.2026", "-300,00", "sZAHL0")},
       "TX||I. Instanz|||\206TX||Gegenstandswert          5.000,00 EUR|||\206"
       "TX|7008|19,00 % Umsatzsteuer gem. Nr. 7008 VV|||146,78\206"
       "TX|01.12.26|Mandant Müller vom 01.12.2026|||-300,00\206"},
      {"sub-total and end sum take one row less; the rule rows are no positions",
       {Zeile("", "----------", "ZWISU0"), Zeile("Zwischensumme", "772,50", "zWISU1"),
        Zeile("", "----------", "ENDSU0"), Zeile("Endsumme", "619,28", "eNDSU1"),
        Zeile("Gesamtsumme", "619,28", "gESAM0")},
       "ZW||Zwischensumme|||772,50\206ES||Endsumme|||619,28\206ES|||||619,28\206"},
      {"empty row, and a code of no kind: texts and amount only",
       {Zeile("", "", "_LEER0"), Zeile("Anteil 1/2", "50,00", "oANTE0")},
       "LZ|||||\206Anteil 1/2|||50,00\206"},
      {"four rows: four texts",
       {Zeile("Zeile 1", "", "AGEBU0"), Zeile("Zeile 2", "", "AGEBU1"),
        Zeile("Zeile 3", "", "AGEBU2"), Zeile("Zeile 4", "1,00", "aGEBU3", {{81, "3100"}})},
       "GB|3100|Zeile 1|Zeile 2|Zeile 3|Zeile 4|1,00\206"},
      {"a row digit above the first line takes the rows there are",
       {Zeile("Zeile 1", "", "AGEBU1"), Zeile("Zeile 2", "1,00", "aGEBU3", {{81, "3100"}})},
       "GB|3100|Zeile 1|Zeile 2||1,00\206"},
      {"separators in texts become blanks",
       {Zeile("Gebühr|Teil\tA\206"
              "B",
              "1,00", "aGEBU0", {{81, "31|00"}})},
       "GB|3100|Gebühr Teil A B|||1,00\206"},
  };
  for (const Case& c : cases) EXPECT_EQ(Liste(c.zeilen), c.positionen + kSchluss) << c.name;
}

// The increase rows and the subtracted rows of a fee lower the row count of the position that
// follows them by the row digit where they begin.
TEST(AnwVSPositionenBilden, OffsetOfIncreaseAndSubtractedRows) {
  // The digit 2 of the last row would by itself give three texts. One is taken off, so "Erhöhung"
  // is missing from the expected position; the number 1008 comes from the text of the last row.
  const std::vector<std::string> erhoehung = {
      Zeile("Erhöhung", "", "AERHO0"), Zeile("für 2 weitere", "", "AERHO1"),
      Zeile("Auftraggeber Nr. 1008 VV", "117,30", "aERHO2")};
  // The std::string is needed because two character pointers, the literal and kSchluss, can not be
  // joined with +.
  EXPECT_EQ(Liste(erhoehung), std::string("GB|1008|für 2 weitere|Auftraggeber Nr. 1008 VV||117,30"
                                          "\206") +
                                  kSchluss);

  // `marke` goes into column 133 of the fee row, yet it changes the position after that row: the
  // fee's own position is the same in both calls below.
  auto abzug = [](char marke) {
    return std::vector<std::string>{
        Zeile("Verfahrensgebühr", "100,00", "aGEBU0", {{81, "3100"}, {133, std::string(1, marke)}}),
        Zeile("abzüglich Geschäftsgebühr", "", "SGEBU0"),
        Zeile("gem. Vorbem. 3 IV VV", "-50,00", "sGEBU1", {{81, "2300"}})};
  };
  // With '1' the subtracted position loses a row: digit 1 gives two rows, less one leaves only the
  // row with the amount.
  EXPECT_EQ(Liste(abzug('1')), std::string("GB|3100|Verfahrensgebühr|||100,00\206"
                                           "GB|2300|gem. Vorbem. 3 IV VV|||-50,00\206") +
                                   kSchluss);
  // With a blank nothing is taken off, so the same digit 1 brings in the "abzüglich" row as first
  // text.
  EXPECT_EQ(Liste(abzug(' ')),
            std::string("GB|3100|Verfahrensgebühr|||100,00\206"
                        "GB|2300|abzüglich Geschäftsgebühr|gem. Vorbem. 3 IV VV||-50,00\206") +
                kSchluss);
}

}  // namespace
