/*
 * Runs the writer of the insurer positions over small hand-built cost sheets and compares what
 * then stands in table RVGPOS. A sheet is a vector of fixed-column strings; the fixture puts it
 * into a list box, calls VersichererPositionenSchreiben and reads the records back as text, picked
 * by their header number. The table-driven tests write all their cases into one office, so each
 * case takes a header number of its own. The failure test works differently: it needs an open
 * transaction, an injected insert fault and an emptied journal before each case. The last test
 * calls the exported KaViKorWriteRVGPOS directly, without a sheet.
 */
#include "feecalc32/insurer_billing/insurer_positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/record_testing.h"
#include "isamdb/engine.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/guarded_call.h"

namespace kvi {
namespace {

using testing::BillingOffice;
using testing::Linie;
using testing::ListenFeld;
using testing::SatzWerte;

// A cost-sheet line: text, line code and row number, and further columns.
std::string PositionsZeile(const std::string& text, const std::string& code, char reihe = '0',
                           std::initializer_list<std::pair<int, std::string>> weitere = {}) {
  // The code fills columns 75-79 and the row digit column 80, so a code must have exactly five
  // characters. The case of its first letter matters: the writer skips "AGEBU" as a row of text
  // and makes a position of "aGEBU".
  std::string zeile = Linie({{0, text}, {75, code}, {80, std::string(1, reihe)}});
  // Each value overwrites as many characters as it has, so the columns behind it do not move. It
  // must be given at the full width of its column, with leading blanks for numbers. A start beyond
  // the end of the line makes replace throw std::out_of_range.
  for (const auto& [spalte, wert] : weitere) zeile.replace(spalte, wert.size(), wert);
  return zeile;
}

// A value line of 10.000,00 at 30-45 (and 19.558,30 at 120-135) of fee kind `art`.
std::string PositionsWertZeile(char art = 'V', const char* wert = "       10.000,00") {
  // The amount must be 16 characters wide to fill 30-45. Column 104 holds the fee kind, which
  // decides on an EUR sheet whether 30-45 or the DM copy at 120-135 is taken.
  return PositionsZeile("Gegenstandswert", "_WERT", '0',
                        {{30, wert}, {104, std::string(1, art)}, {120, "       19.558,30"}});
}

// Office, mask and the positions of one header read back.
struct Positionen : ::testing::Test {
  // Declared before the mask because members are built in this order and the mask takes its
  // database from the office.
  BillingOffice office{"", {}, "feecalc32/testing/records"};
  CKVI_Window mask{office.Db()};

  int Schreiben(const std::vector<std::string>& zeilen, int32_t kopf, double mwst = 19,
                const char* waehrung = "EUR") {
    // The list must outlive the call, since the writer reads its lines through the pointer to the
    // box.
    ListenFeld liste(zeilen);
    return VersichererPositionenSchreiben(&mask, &liste.box, kopf, mwst, waehrung);
  }
  // The header is compared as text because the records come back as strings. The callers index the
  // result, so they rely on the records coming in the order they were written.
  std::vector<SatzWerte> Von(int32_t kopf) {
    std::vector<SatzWerte> satz;
    for (SatzWerte& s : office.Records("RVGPOS"))
      if (s["D_RVGP_RVGGDV_AUTO"] == std::to_string(kopf)) satz.push_back(s);
    return satz;
  }
};

// Each line code of the classification, as the only position of a sheet below a value line of
// 10.000,00, with VAT and in EUR.
TEST_F(Positionen, KindNumberValueRateCountAndVatByLineCode) {
  // The expected values are strings in the form the table gives them back: a decimal comma, two
  // places and no thousands point, so 10.000,00 on the sheet is "10000,00" here.
  struct Case {
    const char* name;
    std::string zeile;
    const char* typ;
    const char* nummer;
    const char* wert;
    const char* satz;
    const char* anzahl;
    const char* mwst;
  };
  const std::string faktor = "    1,30";  // columns 87-94
  // Several pairs differ in one detail that changes the branch. An increase with "1008" in its
  // text takes the 10000,00 of the value line; without it the number comes from column 81 and the
  // value is 0. A "sGEBU" line is an ordinary fee until column 133 holds '1'; then it is a credit
  // with its own 8000,00 from column 105. Copies without "7000" in the text lose their number and
  // also their count of 25. Telephone stays "sp" although its text names 7001. Codes outside the
  // classification keep an empty kind and the default VAT mark "1".
  const std::vector<Case> cases = {
      {"text row", PositionsZeile("Hinweis", "_TEXT"), "ft", "", "0,00", "0,00", "0", "0"},
      {"deducted invoice", PositionsZeile("Vorschuss", "sRECH"), "va", "", "0,00", "0,00", "0",
       "1"},
      {"payment", PositionsZeile("Zahlung", "sZAHL"), "va", "", "0,00", "0,00", "0", "0"},
      {"open invoice", PositionsZeile("Rechnung", "aRECH"), "sz", "", "0,00", "0,00", "0", "0"},
      {"increase with 1008",
       PositionsZeile("Erhöhung Nr. 1008 VV", "aERHO", '0', {{87, "    0,30"}}), "gh", "1008",
       "10000,00", "0,30", "0", "1"},
      {"increase without 1008",
       PositionsZeile("Erhöhung", "sERHO", '0', {{81, "1008  "}, {87, "    0,60"}}), "gh", "1008",
       "0,00", "0,60", "0", "1"},
      {"collection fee with 1009",
       PositionsZeile("Hebegebühr Nr. 1009 VV", "aHEBE", '0',
                      {{87, "    1,00"}, {120, "        5.000,00"}}),
       "rg", "1009", "5000,00", "1,00", "0", "1"},
      {"collection fee without 1009", PositionsZeile("Hebegebühr", "aHEBE", '0', {{81, "1009  "}}),
       "rg", "1009", "0,00", "0,00", "0", "1"},
      {"fee", PositionsZeile("Verfahrensgebühr", "aGEBU", '0', {{81, "3100  "}, {87, faktor}}),
       "rg", "3100", "10000,00", "1,30", "0", "1"},
      {"fee code 2300/", PositionsZeile("Geschäftsgebühr", "aGEBU", '0', {{81, "2300/ "}}), "rg",
       "2300", "10000,00", "0,00", "0", "1"},
      {"fee code 1008 of a list", PositionsZeile("Erhöhung", "aSGEB", '0', {{81, "1008"}}), "gh",
       "1008", "10000,00", "0,00", "0", "1"},
      {"subtracted fee", PositionsZeile("Anrechnung", "sGEBU", '0', {{81, "2300"}}), "rg", "2300",
       "10000,00", "0,00", "0", "1"},
      {"credited fee with its own value",
       PositionsZeile("Anrechnung", "sGEBU", '0',
                      {{81, "2300"}, {105, "        8.000,00"}, {133, "1"}}),
       "a", "2300", "8000,00", "0,00", "0", "1"},
      {"flat fee", PositionsZeile("Pauschale", "aPAUS", '0', {{81, "7002"}, {87, faktor}}), "rg",
       "7002", "0,00", "1,30", "0", "1"},
      {"copies",
       PositionsZeile("Kopien Nr. 7000 VV", "aFOTO", '0', {{81, "1a"}, {100, "        25"}}), "rg",
       "70001a", "0,00", "0,00", "25", "1"},
      {"copies without 7000", PositionsZeile("Kopien", "aFOTO", '0', {{100, "        25"}}), "sp",
       "", "0,00", "0,00", "0", "1"},
      {"stored files", PositionsZeile("Dateien Nr. 7000 VV", "aFILE", '0', {{100, "         3"}}),
       "rg", "70002", "0,00", "0,00", "3", "1"},
      {"postage", PositionsZeile("Porto Nr. 7001 VV", "aPORT"), "rg", "7001", "0,00", "0,00", "0",
       "1"},
      {"flat postage", PositionsZeile("Pauschale Nr. 7002 VV", "aAUSL"), "rg", "7002", "0,00",
       "0,00", "0", "1"},
      {"journey", PositionsZeile("Fahrtkosten Nr. 7003 VV", "aFAHR"), "rg", "7003", "0,00", "0,00",
       "0", "1"},
      {"absence money", PositionsZeile("Abwesenheit Nr. 7005 VV", "aABWE"), "rg", "7005", "0,00",
       "0,00", "0", "1"},
      {"travel record 2", PositionsZeile("Reise", "aREIS", '0', {{112, "         2"}}), "rg",
       "7004", "0,00", "0,00", "0", "1"},
      {"travel record 8", PositionsZeile("Reise", "aREIS", '0', {{112, "         8"}}), "rg",
       "7006", "0,00", "0,00", "0", "1"},
      {"travel record 3", PositionsZeile("Reise", "aREIS", '0', {{112, "         3"}}), "sp", "",
       "0,00", "0,00", "0", "1"},
      {"telephone", PositionsZeile("Telefon Nr. 7001 VV", "aTELE"), "sp", "", "0,00", "0,00", "0",
       "1"},
      {"expense of the clearing house", PositionsZeile("Aktenversendung", "aDCAK"), "sp", "",
       "0,00", "0,00", "0", "1"},
      {"court costs 7007", PositionsZeile("Haftpflicht Nr. 7007 VV", "aGERI"), "sa", "7007", "0,00",
       "0,00", "0", "0"},
      {"court costs marked sa", PositionsZeile("Gerichtsvollzieher", "aGERI", '0', {{112, "sa"}}),
       "sa", "", "0,00", "0,00", "0", "0"},
      {"court costs", PositionsZeile("Gerichtskosten", "aGERI"), "gg", "", "0,00", "0,00", "0",
       "0"},
      {"money of third parties", PositionsZeile("Fremdgeld", "aFREM"), "sa", "", "0,00", "0,00",
       "0", "0"},
      {"interest", PositionsZeile("Zinsen", "aZINS"), "sa", "", "0,00", "0,00", "0", "0"},
      {"VAT", PositionsZeile("19 % Mehrwertsteuer", "pMWST"), "ft", "7008", "0,00", "0,00", "0",
       "0"},
      {"sub-total", PositionsZeile("Zwischensumme", "zWISU", '1'), "zs", "", "0,00", "0,00", "0",
       "0"},
      {"end sum", PositionsZeile("Endsumme", "eNDSU", '1'), "s", "", "0,00", "0,00", "0", "1"},
      {"grand total", PositionsZeile("Gesamtsumme", "gESAM", '1'), "s", "", "0,00", "0,00", "0",
       "1"},
      {"instance", PositionsZeile("I. Instanz", "_INST"), "", "", "0,00", "0,00", "0", "1"},
      {"share", PositionsZeile("Anteil", "oQUOT"), "", "", "0,00", "0,00", "0", "1"},
  };
  int32_t kopf = 0;
  for (const Case& c : cases) {
    ++kopf;
    std::string zeile = c.zeile;
    // The net amount at 50-61 is set after the kind is chosen, so the same 123,45 must arrive for
    // every code, even for one without a kind.
    zeile.replace(50, 12, "      123,45");
    // The value line is read for its value but takes no number, so two lines give one position,
    // numbered 1.
    ASSERT_EQ(Schreiben({PositionsWertZeile(), zeile}, kopf), 1) << c.name;
    std::vector<SatzWerte> p = Von(kopf);
    ASSERT_EQ(p.size(), 1u) << c.name;
    EXPECT_EQ(p[0]["D_RVGP_POS"], "1") << c.name;
    EXPECT_EQ(p[0]["D_RVGP_TYP"], c.typ) << c.name;
    EXPECT_EQ(p[0]["D_RVGP_VVNR"], c.nummer) << c.name;
    EXPECT_EQ(p[0]["D_RVGP_STW"], c.wert) << c.name;
    EXPECT_EQ(p[0]["D_RVGP_QUOTE"], c.satz) << c.name;
    EXPECT_EQ(p[0]["D_RVGP_ANZ"], c.anzahl) << c.name;
    EXPECT_EQ(p[0]["D_RVGP_NETTO"], "123,45") << c.name;
    EXPECT_EQ(p[0]["D_RVGP_MWST"], c.mwst) << c.name;
  }
}

// The value of a fee: that of the nearest value line above, in the columns of the sheet's
// currency and the value line's fee kind.
TEST_F(Positionen, ValueOfTheNearestValueLine) {
  // Row 0 makes the fee a position of a single line, so only the value lines around it decide the
  // result.
  const std::string gebuehr = PositionsZeile("Verfahrensgebühr", "aGEBU", '0', {{81, "3100"}});
  std::vector<std::string> viele;
  // Values 1001 to 1060, each padded with 12 blanks to the 16 characters of the column. The fee
  // must get the last one, 1060.
  for (int i = 1; i <= 60; ++i)
    viele.push_back(
        PositionsWertZeile('V', (std::string(12, ' ') + std::to_string(1000 + i)).c_str()));
  viele.push_back(gebuehr);
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    const char* waehrung;
    const char* wert;
  };
  // The DM copy is taken only when the sheet is in EUR and the kind is no euro kind: J gives
  // 19558,30, while V and E give 10000,00. On a DM sheet J also stays at 10000,00. A fee above the
  // value line finds no value yet and gets 0.
  const std::vector<Case> cases = {
      {"EUR sheet, DM kind J: the DM copy", {PositionsWertZeile('J'), gebuehr}, "EUR", "19558,30"},
      {"EUR sheet, kind V", {PositionsWertZeile('V'), gebuehr}, "EUR", "10000,00"},
      {"EUR sheet, kind E", {PositionsWertZeile('E'), gebuehr}, "EUR", "10000,00"},
      {"DM sheet, kind J", {PositionsWertZeile('J'), gebuehr}, "DM", "10000,00"},
      {"fee above every value line", {gebuehr, PositionsWertZeile()}, "EUR", "0,00"},
      {"the nearest of two",
       {PositionsWertZeile('V', "        5.000,00"), PositionsWertZeile(), gebuehr},
       "EUR",
       "10000,00"},
      {"sixty value lines", viele, "EUR", "1060,00"},
  };
  int32_t kopf = 100;
  for (const Case& c : cases) {
    ++kopf;
    ASSERT_EQ(Schreiben(c.zeilen, kopf, 19, c.waehrung), 1) << c.name;
    EXPECT_EQ(Von(kopf)[0]["D_RVGP_STW"], c.wert) << c.name;
  }
}

// The text of a position: its rows from the first one down to the amount row, the rows of an
// increase group counted from its first increase row; the sums' own rows left out.
TEST_F(Positionen, TextOfTheRowsOfAPosition) {
  // Four such rows, each followed by a blank, make 204 characters. The field holds 160: three rows
  // with their blanks are 153, which leaves 7 of the fourth.
  const std::string lang(50, 'x');
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    std::vector<std::string> texte;
  };
  // The number of rows reached back is the row digit less the first row of an increase group, less
  // one more for sums. The increase at row 2 with its group starting at row 1 reaches back one row
  // and so leaves out "Nr. 3100 VV". "Nächste" at row 0 shows that the group start is cleared
  // afterwards: with 1 still set, the count would be -1 and the text empty. An end sum at row 0
  // does reach -1 and gets no text. Row 3 on the first line would reach before the sheet; those
  // rows are passed over.
  const std::vector<Case> cases = {
      {"fee of two rows",
       {PositionsZeile("Verfahrensgebühr", "AGEBU", '0'),
        PositionsZeile("  Nr. 3100 VV  ", "aGEBU", '1')},
       {"Verfahrensgebühr Nr. 3100 VV"}},
      {"increase group: one position of both rows",
       {PositionsZeile("Verfahrensgebühr", "AGEBU", '0'),
        PositionsZeile("Nr. 3100 VV", "aGEBU", '1'), PositionsZeile("Erhöhung", "AERHO", '1'),
        PositionsZeile("Nr. 1008 VV", "aERHO", '2'), PositionsZeile("Nächste", "aGEBU", '0')},
       {"Verfahrensgebühr Nr. 3100 VV", "Erhöhung Nr. 1008 VV", "Nächste"}},
      {"end sum of row 0: empty text", {PositionsZeile("Summe", "eNDSU", '0')}, {""}},
      {"end sum of row 2: the row above and its own",
       {PositionsZeile("Oben", "_TEXT", '0'), PositionsZeile("Strich", "ENDSU", '1'),
        PositionsZeile("Summe", "eNDSU", '2')},
       {"Oben", "Strich Summe"}},
      {"rows before the first line of the sheet",
       {PositionsZeile("Gebühr", "aGEBU", '3')},
       {"Gebühr"}},
      {"four full rows: cut to the field",
       {PositionsZeile(lang, "AGEBU", '0'), PositionsZeile(lang, "AGEBU", '1'),
        PositionsZeile(lang, "AGEBU", '2'), PositionsZeile(lang, "aGEBU", '3')},
       {(lang + " ") + (lang + " ") + (lang + " ") + lang.substr(0, 7)}},
  };
  int32_t kopf = 200;
  for (const Case& c : cases) {
    ++kopf;
    // Upper-case rows add to a text but give no position, so the count is that of the texts and
    // not of the lines.
    ASSERT_EQ(Schreiben(c.zeilen, kopf), static_cast<int>(c.texte.size())) << c.name;
    std::vector<SatzWerte> p = Von(kopf);
    ASSERT_EQ(p.size(), c.texte.size()) << c.name;
    for (std::size_t i = 0; i < p.size(); ++i) {
      // The writer puts a blank after every row, also the last; the expected texts show that it is
      // gone when the field is read back.
      EXPECT_EQ(p[i]["D_RVGP_BEZ"], c.texte[i]) << c.name << " " << i;
      EXPECT_EQ(p[i]["D_RVGP_POS"], std::to_string(i + 1)) << c.name << " " << i;
    }
  }
}

// The VAT line ends the VAT-liable part: fees and expenses below it carry "0", the sums and
// the lines outside the classification still "1"; a sheet without VAT has none liable.
TEST_F(Positionen, VatMarkUpToTheVatLine) {
  // The fee at the end stands below a new instance line and still carries "0": once the VAT line
  // is met, nothing in the sheet makes later lines liable again.
  const std::vector<std::string> blatt = {PositionsZeile("Gebühr", "aGEBU", '0', {{81, "3100"}}),
                                          PositionsZeile("Vorschuss", "sRECH"),
                                          PositionsZeile("19 %", "pMWST"),
                                          PositionsZeile("Porto Nr. 7001 VV", "aPOST"),
                                          PositionsZeile("Summe", "eNDSU", '1'),
                                          PositionsZeile("II. Instanz", "_INST"),
                                          PositionsZeile("Gebühr", "aGEBU", '0', {{81, "3200"}})};
  struct Case {
    double mwst;
    std::vector<std::string> marken;
  };
  // A deducted invoice follows the liability of the sheet as fees do, hence "1" at 19 and "0" at
  // 0. The end sum and the instance line keep the default "1" in both cases, whatever the rate.
  const std::vector<Case> cases = {{19, {"1", "1", "0", "0", "1", "1", "0"}},
                                   {0, {"0", "0", "0", "0", "1", "1", "0"}}};
  int32_t kopf = 300;
  for (const Case& c : cases) {
    ++kopf;
    // No code here begins with an upper-case letter, and there is no value or empty line, so all
    // seven lines become positions.
    ASSERT_EQ(Schreiben(blatt, kopf, c.mwst), 7);
    std::vector<std::string> marken;
    for (SatzWerte& p : Von(kopf)) marken.push_back(p["D_RVGP_MWST"]);
    EXPECT_EQ(marken, c.marken) << c.mwst;
  }
}

// Three ways to get no position: a list without lines, no list at all, and a list whose lines are
// all skipped.
TEST_F(Positionen, EmptySheetOrNoListWritesNothing) {
  EXPECT_EQ(Schreiben({}, 1), 0);
  EXPECT_EQ(VersichererPositionenSchreiben(&mask, nullptr, 1, 19, "EUR"), 0);
  // Each line is skipped for a different reason: a value is only remembered, an empty line is
  // ignored, and "ATEXT" begins with an upper-case letter.
  EXPECT_EQ(
      Schreiben(
          {PositionsWertZeile(), PositionsZeile("", "_LEER"), PositionsZeile("Text", "ATEXT")}, 1),
      0);
  EXPECT_EQ(office.Dump("RVGPOS"), "");
}

// A failed third position is shown once, the transaction is aborted and the lines after it are
// not read: nothing of the invoice stays.
TEST_F(Positionen, FailedThirdPositionAbortsAndStops) {
  const std::vector<std::string> blatt = {
      PositionsZeile("Eins", "aGEBU"), PositionsZeile("Zwei", "aGEBU"),
      PositionsZeile("Drei", "aGEBU"), PositionsZeile("Vier", "aGEBU"),
      PositionsZeile("Fünf", "aGEBU")};
  struct Case {
    bool abbruchScheitert;
    std::vector<std::string> journal;
  };
  // The number in the box is the status of the failed insert, here that of ISAM_DISK_FULL. When
  // the abort fails too, a second box follows the first.
  const std::vector<Case> cases = {
      {false, {"Box [Systemmeldung] RVGPOS konnte nicht geschrieben werden. Errorcode: 18 -> OK"}},
      {true,
       {"Box [Systemmeldung] RVGPOS konnte nicht geschrieben werden. Errorcode: 18 -> OK",
        "Box [Systemmeldung] Die Transaktion konnte nicht abgebrochen werden ! -> OK"}},
  };
  for (const Case& c : cases) {
    // The journal is shared by the whole process, so lines of the case before would otherwise
    // count in the comparison.
    Journal::Instance().Clear();
    isam::Faults& faults = office.Db()->Engine().TestFaults();
    // The fault hits the third insert into RVGPOS, so two positions are already written and have
    // to disappear with the transaction.
    faults.FailRecord(ISAM_INSERT, "RVGPOS", ISAM_DISK_FULL, 3);
    if (c.abbruchScheitert) faults.FailAbort(ISAM_IO_ERROR);
    // The writer opens no transaction itself. Without this one there would be nothing to abort and
    // the first two positions could not be taken back.
    ASSERT_EQ(office.Db()->KVI_StartTransaction(), 0);
    // The writer is called here outside a guarded call, so SchrittAbbrechen aborts the transaction
    // itself instead of leaving that to a guard.
    EXPECT_EQ(Schreiben(blatt, 7), kPositionenFehlgeschlagen);
    EXPECT_EQ(Journal::Instance().Lines(), c.journal);
    // After the failed abort the transaction is still open. It must be ended here, or the two
    // checks below would not hold and the next start would meet an open transaction.
    if (c.abbruchScheitert) office.Db()->KVI_AbortTransaction();  // as the host then does
    EXPECT_FALSE(office.Db()->Engine().InTransaction());
    EXPECT_EQ(office.Dump("RVGPOS"), "") << "no position after the failed one";
  }
}

// The host writes one position itself: every field as given, the text cut to its field.
TEST_F(Positionen, WriteRVGPOSStoresOnePosition) {
  // Header 38 and position 4 are stored as handed over; the numbering from 1 belongs to the sheet
  // writer and not to this function.
  EXPECT_EQ(KaViKorWriteRVGPOS(&mask, 38, 4, "rg", "3100", "Verfahrensgebühr Nr. 3100 VV", 1.3, 2,
                               1234.5, 8000, "1"),
            0);
  // A call of its own declares what it takes, so that the host's check can run on it.
  ASSERT_NE(LetzterAufruf().erklaerung, nullptr);
  // The insert runs inside a guarded call, which leaves its declaration behind for LetzterAufruf;
  // the sheet writer's positions take the same way.
  EXPECT_EQ(LetzterAufruf().erklaerung->nahme, Nahme::Eingabe);
  // 170 characters go in and 160 are stored; a text that is too long is no error, and the call
  // still returns 0.
  EXPECT_EQ(
      KaViKorWriteRVGPOS(&mask, 38, 5, "ft", "", std::string(170, 't').c_str(), 0, 0, 0, 0, "0"),
      0);
  // D_RVGP_AUTO is handed to the insert as 0 and comes back as 1 and 2, so the key is given out on
  // inserting.
  EXPECT_EQ(office.Dump("RVGPOS"),
            "D_RVGP_AUTO=1 D_RVGP_RVGGDV_AUTO=38 D_RVGP_POS=4 D_RVGP_TYP=rg D_RVGP_VVNR=3100 "
            "D_RVGP_BEZ=\"Verfahrensgebühr Nr. 3100 VV\" D_RVGP_QUOTE=1,30 D_RVGP_ANZ=2 "
            "D_RVGP_NETTO=1234,50 D_RVGP_STW=8000,00 D_RVGP_MWST=1\n"
            "D_RVGP_AUTO=2 D_RVGP_RVGGDV_AUTO=38 D_RVGP_POS=5 D_RVGP_TYP=ft D_RVGP_VVNR=\"\" "
            "D_RVGP_BEZ=" +
                std::string(160, 't') +
                " D_RVGP_QUOTE=0,00 D_RVGP_ANZ=0 D_RVGP_NETTO=0,00 D_RVGP_STW=0,00 "
                "D_RVGP_MWST=0\n");
  // A failed insert is the host's to see: its status, nothing shown.
  office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "RVGPOS", ISAM_DISK_FULL);
  Journal::Instance().Clear();
  // The status of the insert comes back unchanged. The box of a failed sheet is shown by
  // VersichererPositionenSchreiben, which this call does not pass through, so the journal stays
  // empty.
  EXPECT_EQ(KaViKorWriteRVGPOS(&mask, 38, 6, "s", "", "", 0, 0, 0, 0, "1"), ISAM_DISK_FULL);
  EXPECT_TRUE(Journal::Instance().Lines().empty());
}

}  // namespace
}  // namespace kvi
