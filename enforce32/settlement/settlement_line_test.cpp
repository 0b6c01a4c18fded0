// The rows of the settlement tables: every row type under print currency DM and EUR, in an office
// whose books are in DM and one whose books are in EUR, with and without the euro sign.
#include "enforce32/settlement/settlement_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history32/history32.h"
#include "officecore3/testing.h"
#include "sheetcore/document_tables/table_commands_testing.h"

namespace {

using namespace kvi::zv;
using namespace kvi::zv::zeile;

// Every Betrag has to report that its number fits, so a row built short fails here. The rate and
// the VAT are both 16 on purpose: printed in EUR from DM books, the VAT becomes 8,18 while the
// rate stays 16,00.
AbrechnungsZeile Kostenzeile() {
  AbrechnungsZeile z;
  z.Text(kText, kTextBreite, "Gerichtsvollzieherkosten");
  z.Text(kDatum, kDatumBreite, "15.03.24");
  EXPECT_TRUE(z.Betrag(kSatz, kSatzBreite, 16));
  EXPECT_TRUE(z.Betrag(kNetto, kKostenBreite, 100));
  EXPECT_TRUE(z.Betrag(kUst, kKostenBreite, 16));
  EXPECT_TRUE(z.Betrag(kBrutto, kKostenBreite, 116));
  return z;
}

// The row says DM whatever the print currency is; the cases expect the writer to replace it with
// EUR or the euro sign.
AbrechnungsZeile Abzug(double betrag) {
  AbrechnungsZeile z;
  z.Text(0, kAbzugText, "abzüglich ");
  z.Text(kAbzugText, kEintragBreite, "Rechnung 0000042/24");
  EXPECT_TRUE(z.Betrag(kBetragZelle3, kZellenBreite, betrag));
  z.Text(kBetragZelle3 + kWaehrungAbstand, 2, "DM");
  return z;
}

// A three-cell line with an amount in each cell (the matter value in the first).
AbrechnungsZeile DreiBetraege() {
  AbrechnungsZeile z;
  z.Text(0, 11, "Streitwert:");
  // The same 1000 stands in all three cells, so one left unconverted shows at once: 1000 / 1,95583
  // gives 511,29 in each.
  for (int pos : {kBetragZelle1, kBetragZelle2, kBetragZelle3}) {
    EXPECT_TRUE(z.Betrag(pos, kZellenBreite, 1000));
    z.Text(pos + kWaehrungAbstand, 2, "DM");
  }
  return z;
}

// A row type that writes nothing must still report success: kKeineZeile passes this expectation
// with an empty list.
std::vector<std::string> Befehle(const AbrechnungsZeile& z, int typ, const char* waehrung) {
  std::vector<std::string> befehle;
  EXPECT_TRUE(AbrechnungsBefehle(z, typ, waehrung, befehle));
  return befehle;
}

const std::string kLeer =
    "Daten,                    |          |          |          |          |          ";
// Ends before the three amount titles, which name the currency. The cost header cases add them,
// padded to 10 characters: "Netto DM" takes two blanks, "Brutto EUR" none.
const std::string kZeilenKopf = "Daten,Bezeichnung         |Datum     |Ust %     |";

TEST(AbrechnungsZeileSchreiben, RowsByCurrencyAndOffice) {
  struct Case {
    const char* name;
    const char* buero;  // office currency and euro sign
    const char* waehrung;
    int typ;
    AbrechnungsZeile zeile;
    std::vector<std::string> erwartet;
  };
  const std::string kosten = "Daten,Gerichtsvollzieherkosten      |15.03.24|16,00|";
  // Amounts are divided by 1,95583 where DM books are printed in EUR; with EUR books 86,20 stays
  // 86,20. In the deduction rows a money cell has 16 characters: 13 for the amount before " DM",
  // 12 before " EUR", and 12 followed by three blanks before the euro sign.
  const std::vector<Case> cases = {
      {"Kopf DM",
       "DM 0",
       "DM",
       kKostenKopf,
       {},
       {"Spalten,6", "SpaltenBreite,5.4,1.9,2.4,2.4,2.4,2.4",
        "SpaltenFormat,\\ql,\\qr,\\qr,\\qr,\\qr,\\qr",
        kZeilenKopf + "Netto DM  |Ust DM    |Brutto DM ", kLeer}},
      {"Kopf EUR mit Zeichen",
       "DM 1",
       "EUR",
       kKostenKopf,
       {},
       {"Spalten,6", "SpaltenBreite,5.4,1.9,2.4,2.4,2.4,2.4",
        "SpaltenFormat,\\ql,\\qr,\\qr,\\qr,\\qr,\\qr",
        kZeilenKopf + "Netto \x80   |Ust \x80     |Brutto \x80  ", kLeer}},
      {"Kopf EUR ohne Zeichen",
       "EUR 0",
       "EUR",
       kKostenKopf,
       {},
       {"Spalten,6", "SpaltenBreite,5.4,1.9,2.4,2.4,2.4,2.4",
        "SpaltenFormat,\\ql,\\qr,\\qr,\\qr,\\qr,\\qr",
        kZeilenKopf + "Netto EUR |Ust EUR   |Brutto EUR", kLeer}},
      {"Kosten DM",
       "DM 0",
       "DM",
       kKostenZeile,
       Kostenzeile(),
       {kosten + "      100,00|       16,00|      116,00|"}},
      // 100 / 1,95583 = 51,129..., 16 → 8,1806..., 116 → 59,3098...
      {"Kosten DM-Bücher in EUR",
       "DM 1",
       "EUR",
       kKostenZeile,
       Kostenzeile(),
       {kosten + "       51,13|        8,18|       59,31|"}},
      {"Kosten EUR-Bücher in EUR",
       "EUR 1",
       "EUR",
       kKostenZeile,
       Kostenzeile(),
       {kosten + "      100,00|       16,00|      116,00|"}},
      {"Abzug DM",
       "DM 1",
       "DM",
       kAbzug,
       Abzug(86.20),
       {"Daten,abzüglich Rechnung 0000042/24" + std::string(22, ' ') + "|" + std::string(16, ' ') +
        "|        86,20 DM|"}},
      // 86,20 / 1,95583 = 44,0733...
      {"Abzug DM-Bücher in EUR mit Zeichen",
       "DM 1",
       "EUR",
       kAbzug,
       Abzug(86.20),
       {"Daten,abzüglich Rechnung 0000042/24" + std::string(22, ' ') + "|" + std::string(16, ' ') +
        "|       44,07   \x80|"}},
      {"Offener Posten EUR-Bücher in EUR",
       "EUR 0",
       "EUR",
       kOffenerPosten,
       Abzug(86.20),
       {"Daten,abzüglich Rechnung 0000042/24" + std::string(22, ' ') + "|" + std::string(16, ' ') +
        "|       86,20 EUR|"}},
      {"Drei Beträge in EUR",
       "DM 0",
       "EUR",
       kDreiZellen,
       DreiBetraege(),
       {"Daten,Streitwert:       511,29 EUR" + std::string(23, ' ') + "|      511,29 EUR|" +
        "      511,29 EUR|"}},
      {"Drei Beträge DM",
       "DM 0",
       "DM",
       kDreiZellen,
       DreiBetraege(),
       {"Daten,Streitwert:       1000,00 DM" + std::string(23, ' ') + "|      1000,00 DM|" +
        "      1000,00 DM|"}},
      {"Typ 3 schreibt nichts", "DM 0", "DM", kKeineZeile, Kostenzeile(), {}},
      {"Kopf der Abzüge",
       "DM 0",
       "EUR",
       kAbzugKopf,
       {},
       {"Spalten,3", "SpaltenBreite,10.4,3.2,3.1", "SpaltenFormat,\\ql,\\qr,\\qr"}},
  };
  for (const Case& c : cases) {
    const std::string buero(c.buero);
    // Each case gets its own office, set up before the row is written because conversion and
    // currency mark depend on it. "DM 1" splits at the blank into books in DM and the flag 1,
    // which selects the euro sign instead of EUR.
    kvi::testing::TestOffice office(
        "table BUERO\nD_OF_KO_WAEHRUNG=" + buero.substr(0, buero.find(' ')) +
        " D_OF_KO_WKRZL=" + buero.substr(buero.find(' ') + 1) + "\n");
    kvi::testing::ExpectLines(Befehle(c.zeile, c.typ, c.waehrung), c.erwartet, c.name);
  }
}

// Texts of entries reach the cells escaped; a converted amount that no longer fits its 12
// characters writes nothing; the writer appends to the table it is given.
TEST(AbrechnungsZeileSchreiben, TextsAmountsAndTable) {
  kvi::testing::TestOffice office("table BUERO\nD_OF_KO_WAEHRUNG=EUR\n");
  AbrechnungsZeile z;
  z.Text(0, kAbzugText, "abzüglich ");
  // The bar separates cells in a Daten line, so it comes out as a broken bar; braces and backslash
  // each gain a backslash. Padding counts the text before escaping: 10 + 15 + 26 makes the same 51
  // as 10 + 19 + 22 in the cases above.
  z.Text(kAbzugText, kEintragBreite, "RG|42 {\\b fett}");
  ASSERT_TRUE(z.Betrag(kBetragZelle3, kZellenBreite, 12.5));
  z.Text(kBetragZelle3 + kWaehrungAbstand, 2, "DM");
  TDocView view;
  const int nummer = view.CreateTable("TABELLE2");
  EXPECT_EQ(AbrechnungsZeileSchreiben(z, kAbzug, nummer, view, "DM"), 0);
  kvi::testing::ExpectLines(view.Lines("TABELLE2"),
                            {"Daten,abzüglich RG¦42 \\{\\\\b fett\\}" + std::string(26, ' ') + "|" +
                             std::string(16, ' ') + "|        12,50 DM|"},
                            "Zelltext");

  AbrechnungsZeile gross;
  // 1234567890,12 has 13 characters: it fits when the row is built, but is one too long before "
  // EUR", and books in EUR mean that no division shortens it.
  ASSERT_TRUE(gross.Betrag(kBetragZelle3, kZellenBreite, 1234567890.12));
  gross.Text(kBetragZelle3 + kWaehrungAbstand, 2, "DM");
  // The line already in the list shows that a refused row neither clears nor extends what the
  // caller has collected.
  std::vector<std::string> befehle = {"vorher"};
  EXPECT_FALSE(AbrechnungsBefehle(gross, kOffenerPosten, "EUR", befehle));
  EXPECT_EQ(befehle, std::vector<std::string>{"vorher"});
  EXPECT_EQ(AbrechnungsZeileSchreiben(gross, kOffenerPosten, nummer, view, "EUR"), 1000);
  // Still the one row of the first write: the refused row went to the same table number and added
  // nothing.
  EXPECT_EQ(view.Lines("TABELLE2").size(), 1u);
  EXPECT_FALSE(z.Betrag(kSatz, kSatzBreite, 100));  // "100,00" is six characters
}

}  // namespace
