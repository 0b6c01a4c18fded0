// KaViZvAnlFormFuellen on an attachment file made by hand in the writers' layout, with each of
// the line ends a file may have: the parties and representatives, four claims over two pages,
// the supplement blocks and the interest rows by the place of their claim, and the counters that
// lead from one page to the next.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// A 78-character line of texts placed by column.
std::string P(std::vector<std::pair<int, std::string>> teile) {
  std::string zeile(78, ' ');
  for (const auto& [spalte, text] : teile) zeile.replace(spalte, text.size(), text);
  return zeile;
}

const std::vector<std::string> kAnlage = {
    P({{0, "ZU AKTE 1234/05"}, {25, "FORDERUNGSKONTO"}, {42, "01"}}),
    P({}),
    P({}),
    P({{5, "ANTRAGSTELLER"}}),
    P({}),
    P({{0, "1"}}),
    P({{0, "Frau"}}),
    P({{0, "Berg"}}),
    P({{0, "Anna Berg"}}),
    P({{0, "Hauptstr. 1"}}),
    P({{0, "D"}, {3, "10115"}, {9, "Berlin"}}),
    P({}),
    P({{0, "GESETZLICHER VERTRETER"}}),
    P({{0, "Mutter"}}),
    P({{0, "Frau"}, {25, "Clara Berg"}}),
    P({{0, "Nebenweg 2"}}),
    P({{0, "D"}, {3, "14467"}, {9, "Potsdam"}}),
    P({}),
    P({{5, "ANTRAGSGEGNER"}}),
    P({}),
    P({{0, "3"}}),
    P({{0, "Firma"}}),
    P({{0, "Meier Maschinenbau GmbH i.L."}}),
    P({{0, "Werkstr. 9"}}),
    P({{0, "D"}, {3, "20095"}, {9, "Hamburg"}}),
    P({}),
    P({{0, "GESETZLICHER VERTRETER"}}),
    P({{0, "Geschäftsführer"}}),
    P({{0, "Herr"}, {25, "Jan Meier"}}),
    P({{0, "Werkstr. 9"}}),
    P({{0, "D"}, {3, "20095"}, {9, "Hamburg"}}),
    P({}),
    P({{30, "BEZEICHNUNG DES ANSPRUCHS"}}),
    P({{0, "Z1"}, {4, "17 Miete"}, {44, "01.02.2024"}, {65, "999999999,99"}}),
    P({{0, "Z2"}, {7, "Auslagen"}, {44, "02.05.2024"}, {65, "       12,50"}}),
    P({}),
    P({{0, "Z2"}, {5, "SONSTIGER ANSPRUCH"}}),
    P({{0, "Porto und Kopien"}}),
    P({{0, "laut Beleg"}, {65, "       12,50"}}),
    P({{30, "BEZEICHNUNG DES ANSPRUCHS"}}),
    P({{0, "Z3"},
       {4, "28 Werklohn"},
       {23, "Restbetrag"},
       {44, "03.05.2024"},
       {55, "10.05.2024"},
       {65, "      800,00"}}),
    P({}),
    P({{0, "VERTRAGSART als ZUSATZ bei KATALOG 28"}}),
    P({{0, "Werkvertrag"}}),
    P({{30, "BEZEICHNUNG DES ANSPRUCHS"}}),
    P({{0, "Z4"}, {4, "28 Kaufpreis"}, {44, "04.05.2024"}, {65, "      300,00"}}),
    P({}),
    P({{0, "VERTRAGSART als ZUSATZ bei KATALOG 28"}}),
    P({{0, "Kaufvertrag"}}),
    P({}),
    P({{0, "PLZ    ORT als ZUSATZ bei KATALOG 19,20,90  AUSL.KZ"}}),
    P({{0, "23552"}, {8, "Lübeck"}, {42, "D"}}),
    "",
    P({}),
    P({{30, "BEZEICHNUNG DER ZINSEN"}}),
    P({{0, "Z1"}, {6, " 5,00"}, {20, "1"}, {25, "    1.000,00"}, {40, "02.02.2024"}}),
    P({{0, "Z1"},
       {12, " 4,00"},
       {20, "1"},
       {25, "      800,00"},
       {40, "01.03.2024"},
       {52, "31.03.2024"}}),
    P({{0, "Z2"}, {12, " 6,00"}, {20, "2"}, {25, "       12,50"}, {40, "02.05.2024"}}),
    P({{0, "Z4"}, {6, " 7,00"}, {20, "1"}, {25, "      300,00"}, {40, "04.05.2024"}}),
};

// The file with each line ended by `ende` (the empty line is a bare line end).
std::string Datei(const std::string& ende) {
  std::string bytes;
  for (const std::string& zeile : kAnlage) bytes += zeile + ende;
  return bytes;
}

// Item n is field n + 1; items 1 to 7 are integer fields.
struct FormularMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  FormularMaske() {
    for (int item = 0; item <= 134; ++item)
      mask.AddField(item + 1, item >= 1 && item <= 7 ? FieldKind::Long : FieldKind::Text, 140);
    kvi::WriteText(&mask, 0, 1, "\\DATA\\MAHNANL\\A01123405.ANL");
    const int32_t start[] = {1, 1, 1, 1, 1, 3, 1};
    for (int item = 1; item <= 7; ++item) kvi::WriteLong(&mask, 0, item + 1, start[item - 1]);
    Journal::Instance().Clear();
  }
  int Rufen() {
    std::string args;
    for (int item = 0; item <= 134; ++item) args += (item ? "," : "") + std::to_string(item + 1);
    return KaViZvAnlFormFuellen(&mask, 0, args.c_str());
  }
  std::string Text(int item) {
    std::string text = kvi::ReadText(&mask, 0, item + 1, 200);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  std::vector<int32_t> Zaehler() {
    std::vector<int32_t> werte;
    for (int item = 1; item <= 7; ++item) werte.push_back(kvi::ReadLong(&mask, 0, item + 1));
    return werte;
  }
};

TEST(KaViZvAnlFormFuellen, TwoPagesOfAnAttachmentWithEachLineEnd) {
  const std::map<int, std::string> ersteSeite = {
      {64, "1234/05"},
      // Applicant of kind 1 and her representative.
      {65, "1"},
      {66, "Frau"},
      {67, "Berg"},
      {68, "Anna Berg"},
      {69, "Hauptstr. 1"},
      {70, "D"},
      {71, "10115"},
      {72, "Berlin"},
      {88, "Mutter"},
      {89, "Frau                     Clara Berg"},
      {90, "Nebenweg 2"},
      {92, "14467"},
      {93, "Potsdam"},
      // Opponent of kind 3 and its representative.
      {116, "3"},
      {117, "Firma"},
      {118, "Meier Maschinenbau GmbH i.L."},
      {119, "Werkstr. 9"},
      {121, "20095"},
      {122, "Hamburg"},
      {123, "Geschäftsführer"},
      {124, "Herr                     Jan Meier"},
      // Claims 1 to 3; a twelve-character amount arrives whole.
      {8, "17"},
      {9, "Miete"},
      {11, "999999999,99"},
      {12, "01.02.2024"},
      {15, "Auslagen"},
      {17, "       12,50"},
      {20, "28"},
      {21, "Werklohn"},
      {22, "Restbetrag"},
      {23, "      800,00"},
      {25, "10.05.2024"},
      // The supplements: the other claim's two lines, the first contract type, the addition.
      {26, "Porto und Kopien" + std::string(62, ' ') + "laut Beleg"},
      {27, "       12,50"},
      {28, "23552"},
      {29, "Lübeck"},
      {30, "D"},
      {31, "Werkvertrag"},
      // Interest: claim 1 twice (slots 1 and 2), claim 2 in slot 3; rates by ZinsArt column.
      {43, "32"},
      {44, " 5,00"},
      {45, ""},
      {46, "1"},
      {47, "    1.000,00"},
      {48, "02.02.2024"},
      {50, "32"},
      {51, ""},
      {52, " 4,00"},
      {56, "31.03.2024"},
      {57, "33"},
      {59, " 6,00"},
      {60, "2"},
  };
  for (const char* ende : {"\r\r\n", "\r\n", "\n"}) {
    SCOPED_TRACE(static_cast<int>(std::string(ende).size()));
    FormularMaske m;
    m.office.Put("DATA/MAHNANL/A01123405.ANL", Datei(ende));
    ASSERT_EQ(m.Rufen(), 0);
    for (const auto& [item, text] : ersteSeite) EXPECT_EQ(m.Text(item), text) << "item " << item;
    // Claim 4 and the second contract type are on the next page, as is claim 4's interest;
    // every section moves on to its next portion.
    EXPECT_EQ(m.Zaehler(), (std::vector<int32_t>{2, 2, 2, 2, 2, 6, 2}));

    ASSERT_EQ(m.Rufen(), 0);
    EXPECT_EQ(m.Text(8), "28");
    EXPECT_EQ(m.Text(9), "Kaufpreis");
    EXPECT_EQ(m.Text(31), "Kaufvertrag");
    EXPECT_EQ(m.Text(43), "32");
    EXPECT_EQ(m.Text(44), " 7,00");
    EXPECT_EQ(m.Text(48), "04.05.2024");
    // Nothing of the first page stands on the second: the slots of claims 2 and 3, the other
    // claim, the postal-code addition and the interest rows 2 and 3 are empty (the second page
    // showed claims 2 and 3, the other claim, the addition and the interest of claims 1 and 2
    // once more before).
    for (int item : {14, 15, 17, 20, 21, 23, 26, 27, 28, 29, 50, 52, 56, 57, 59})
      EXPECT_EQ(m.Text(item), "") << "item " << item;
    EXPECT_EQ(m.Zaehler()[0], 0);  // nothing more remains
    EXPECT_TRUE(Journal::Instance().Entries().empty());
  }
}

// Supplement blocks of one kind show one a page, each in turn, and a kind whose blocks are used
// up shows none; an assignment fills its five fields from its three lines; the first three
// consumer credits fill their three slots and a fourth raises the limit by 3 and stands on the
// second page (it was never shown before: every page showed the first three).
TEST(KaViZvAnlFormFuellen, SupplementBlocksPageByPage) {
  std::string datei;
  for (const char* art : {"Werkvertrag", "Kaufvertrag", "Mietvertrag"})
    datei += P({{0, "VERTRAGSART als ZUSATZ bei KATALOG 28"}}) + "\n" + P({{0, art}}) + "\n";
  datei += P({{5, "nur bei ABTRETUNG"}}) + "\n" +
           P({{0, "TAG der ABTRETUNG:"}, {20, "15.01.2024"}}) + "\n" +
           P({{0,
               "FR\x9AHERER GL\x8E"
               "UBIGER:"},
              {21, "Kreditbank Nord AG"}}) +
           "\n" + P({{0, "PLZ, ORT"}, {10, "D"}, {13, "24103"}, {20, "Kiel"}}) + "\n";
  for (const char* tag : {"01.06.2023", "02.06.2023", "03.06.2023", "04.06.2023"})
    datei += P({{0, "VERTRAGSDATUM:"}, {15, tag}, {30, "EFF.JAHRESZINS:"}, {46, " 9,75"}}) + "\n";
  FormularMaske m;
  m.office.Put("DATA/MAHNANL/A01123405.ANL", datei);
  ASSERT_EQ(m.Rufen(), 0);
  EXPECT_EQ(m.Text(31), "Werkvertrag");
  const std::map<int, std::string> abtretung = {
      {32, "15.01.2024"}, {33, "Kreditbank Nord AG"}, {34, "D"}, {35, "24103"}, {36, "Kiel"}};
  for (const auto& [item, text] : abtretung) EXPECT_EQ(m.Text(item), text) << "item " << item;
  EXPECT_EQ(m.Text(37), "01.06.2023");
  EXPECT_EQ(m.Text(41), "03.06.2023");
  EXPECT_EQ(m.Text(42), " 9,75");
  EXPECT_EQ(m.Zaehler(), (std::vector<int32_t>{2, 2, 2, 2, 2, 6, 2}));
  ASSERT_EQ(m.Rufen(), 0);
  EXPECT_EQ(m.Text(31), "Kaufvertrag");
  EXPECT_EQ(m.Text(32), "");  // the one assignment stood on the first page
  EXPECT_EQ(m.Text(37), "04.06.2023");
  EXPECT_EQ(m.Text(39), "");
  EXPECT_EQ(m.Text(41), "");
  EXPECT_EQ(m.Zaehler(), (std::vector<int32_t>{3, 3, 3, 3, 3, 9, 3}));
  ASSERT_EQ(m.Rufen(), 0);
  EXPECT_EQ(m.Text(31), "Mietvertrag");
  EXPECT_EQ(m.Text(37), "");
  EXPECT_EQ(m.Zaehler()[0], 0);
}

// The parties the form has no slot for are named to the clerk once, on the first page: a third
// person of a side, a second company, the legal representative of a person among the opponents
// (they were left off the form without a word before). The slots hold the first two persons and
// the first company; a person whose 26-character line is empty is read whole (the blank line
// ended the section before, and the person was left off the form as well).
TEST(KaViZvAnlFormFuellen, PartiesWithoutASlotAreNamed) {
  auto partei = [](const char* art, const char* name, bool vertreter = false) {
    const bool person = art[0] == '1' || art[0] == '2';
    std::string text = P({{5, "ANTRAGSGEGNER"}}) + "\n" + P({}) + "\n" + P({{0, art}}) + "\n" +
                       P({{0, "Herr"}}) + "\n" + (person ? P({}) + "\n" : "") + P({{0, name}}) +
                       "\n" + P({{0, "Weg 1"}}) + "\n" +
                       P({{0, "D"}, {3, "10115"}, {9, "Berlin"}}) + "\n" + P({}) + "\n";
    if (vertreter)
      text += P({{0, "GESETZLICHER VERTRETER"}}) + "\n" + P({{0, "Vater"}}) + "\n" +
              P({{0, "Herr"}, {25, "Paul Kern"}}) + "\n" + P({{0, "Weg 1"}}) + "\n" +
              P({{0, "D"}, {3, "10115"}, {9, "Berlin"}}) + "\n" + P({}) + "\n";
    return text;
  };
  FormularMaske m;
  m.office.Put("DATA/MAHNANL/A01123405.ANL",
               partei("1", "Kern, Tim", true) + partei("1", "Lang, Eva") +
                   partei("1", "Mohr, Udo") + partei("3", "Alpha GmbH") + partei("4", "Beta KG"));
  ASSERT_EQ(m.Rufen(), 0);
  EXPECT_EQ(m.Text(103), "Kern, Tim");
  EXPECT_EQ(m.Text(111), "Lang, Eva");
  EXPECT_EQ(m.Text(118), "Alpha GmbH");
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Meldung] Das Anlageformular hat keinen Platz für den gesetzlichen Vertreter "
                "Paul Kern, den Antragsgegner Mohr, Udo und den Antragsgegner Beta KG; bitte auf "
                "dem Formular von Hand ergänzen (die Anlagedatei enthält sie). -> OK"});
}

// A claim label whose number has four digits is refused, not placed as the claim of its first
// three; the counters stay as they were.
TEST(KaViZvAnlFormFuellen, AClaimNumberOfFourDigits) {
  FormularMaske m;
  m.office.Put("DATA/MAHNANL/A01123405.ANL",
               P({{30, "BEZEICHNUNG DES ANSPRUCHS"}}) + "\n" +
                   P({{0, "Z1001"}, {7, "Miete"}, {44, "01.02.2024"}, {65, "      100,00"}}) +
                   "\n");
  EXPECT_EQ(m.Rufen(), 1000);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(Journal::Instance().Entries()[0].text,
            "Die Nummer der Forderung 1.001 liegt nicht zwischen 0 und 999. Es wurde nichts "
            "geändert.");
  EXPECT_EQ(m.Text(9), "");
  EXPECT_EQ(m.Zaehler(), (std::vector<int32_t>{1, 1, 1, 1, 1, 3, 1}));
}

TEST(KaViZvAnlFormFuellen, AFileThatCanNotBeOpened) {
  FormularMaske m;
  EXPECT_EQ(m.Rufen(), 1000);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(Journal::Instance().Entries()[0].text, "Datei kann nicht geöfnet werden");
  EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Error");
  EXPECT_EQ(m.Zaehler(), (std::vector<int32_t>{1, 1, 1, 1, 1, 3, 1}));
}

}  // namespace
