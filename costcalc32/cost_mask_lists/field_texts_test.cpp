/*
 * Runs the field-text sub-functions of KaViKosListenFuellen on a cost mask held in memory. A test
 * fills fields, passes an argument string whose item 0 is the sub-function and whose further items
 * are field numbers or a kind, then compares the fields and, for the copy count, the message
 * journal. As the calls go through the exported function, its mode table is exercised too. Only
 * the joining and splitting of three texts is also called directly, without a mask.
 */
#include "costcalc32/cost_mask_lists/field_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::kosten_masken;

namespace {

// A cost mask with the text fields 1 to 6 of 60 characters, the amount field 7, the integer
// fields 8 to 10 and the date field 11.
struct Maske {
  CKVI_Window K{nullptr, nullptr, "Kostenmaske"};
  Maske() {
    for (int feld = 1; feld <= 6; ++feld) K.AddField(feld, FieldKind::Text, 60);
    K.AddField(7, FieldKind::Double);
    for (int feld = 8; feld <= 10; ++feld) K.AddField(feld, FieldKind::Long);
    K.AddField(11, FieldKind::Date);
    // The journal is one object shared by the whole test program, so it is emptied here and again
    // in the destructor; entries left by another test would spoil the counts below.
    Journal::Instance().Clear();
  }
  ~Maske() { Journal::Instance().Clear(); }
  int Rufen(const char* args) { return KaViKosListenFuellen(&K, 0, args); }
  void Text(int feld, const std::string& text) { WriteText(&K, 0, feld, text); }
  std::string Text(int feld) { return ReadText(&K, 0, feld, 61); }
};

TEST(KaViKosListenFuellen, DmAmountBehindAThreeLineText) {
  struct Case {
    const char* name;
    std::string z1, z2, z3;
    std::string e1, e2, e3;
  };
  const std::string neun = "Beglaubig";  // 9 characters
  const std::string lang(45, 'x');
  // 1234.5 becomes the 13 characters "(1.234,50 DM)", set behind the last filled line. Behind 9
  // characters and a blank it ends at 23 and fits. Behind 45 it would end at 59, which the field
  // of 60 could hold, yet it moves to the next line: the limit is the sub-function's own. Behind a
  // full third line there is no next one, so the amount is left out and the call still returns 0.
  const std::vector<Case> cases = {
      {"first line of 9", neun, "", "", neun + " (1.234,50 DM)", "", ""},
      {"first line of 45", lang, "", "", lang, "(1.234,50 DM)", ""},
      {"third line full", "a", "b", lang, "a", "b", lang},
      {"third line with room", "a", "b", "c", "a", "b", "c (1.234,50 DM)"},
      {"three empty lines", "", "", "", "(1.234,50 DM)", "", ""},
  };
  for (const Case& c : cases) {
    Maske m;
    m.Text(1, c.z1);
    m.Text(2, c.z2);
    m.Text(3, c.z3);
    WriteDouble(&m.K, 0, 7, 1234.5);
    EXPECT_EQ(m.Rufen("6,1,2,3,7"), 0) << c.name;
    EXPECT_EQ(m.Text(1), c.e1) << c.name;
    EXPECT_EQ(m.Text(2), c.e2) << c.name;
    EXPECT_EQ(m.Text(3), c.e3) << c.name;
  }
}

// Called again, the DM amount stands once behind the text, also where it took a line of its own.
TEST(KaViKosListenFuellen, DmAmountStandsOnce) {
  const std::string lang(45, 'x');
  struct Case {
    std::string z1, z2, z3;
    std::string e1, e2, e3;
  };
  const std::vector<Case> cases = {
      {"a", "b", "c", "a", "b", "c (1.234,50 DM)"},
      {lang, "", "", lang, "(1.234,50 DM)", ""},
  };
  for (const Case& c : cases) {
    Maske m;
    m.Text(1, c.z1);
    m.Text(2, c.z2);
    m.Text(3, c.z3);
    WriteDouble(&m.K, 0, 7, 1234.5);
    // The second call finds the amount of the first already standing and must not add another, or
    // the third line would read "c (1.234,50 DM) (1.234,50 DM)".
    for (int mal = 0; mal < 2; ++mal) EXPECT_EQ(m.Rufen("6,1,2,3,7"), 0) << c.z1;
    EXPECT_EQ(m.Text(1), c.e1) << c.z1;
    EXPECT_EQ(m.Text(2), c.e2) << c.z1;
    EXPECT_EQ(m.Text(3), c.e3) << c.z1;
  }
}

TEST(KaViKosListenFuellen, SmallFieldConversions) {
  Maske m;
  struct Case {
    const char* args;
    const char* eingabe;  // into field 1
    int feld;             // the field that shows the result
    const char* ergebnis;
  };
  // Sub-function 19 goes by how the text begins: "Notarvertreter" gives "Notar", while "Notarin in
  // Hamburg" keeps "Notarin". The longer title contains the shorter one, so it has to win where
  // both match.
  const std::vector<Case> cases = {
      {"13,1,2,7", "ABC 16%", 2, "ABC"},  // code and percentage
      {"13,1,2,7", "WEST", 2, "WEST"},
      {"19,1", "Notar", 1, "Notar"},  // 5 characters: stays
      {"19,1", "Notarin", 1, "Notarin"},
      {"19,1", "Notarin in Hamburg", 1, "Notarin"},
      {"19,1", "Notar a.D.", 1, "Notar"},
      {"19,1", "Notarvertreter", 1, "Notar"},
      {"19,1", "Rechtsanwalt", 1, "Rechtsanwalt"},
      {"20,1,2", "1234", 2, "1"},  // four digits
      {"20,1,2", "0000", 2, "1"},
      {"20,1,2", "12a4", 2, "0"},
      {"20,1,2", "123", 2, "0"},
      {"25,1", "abc", 1, "abc         "},  // 12 characters
      {"25,1", "123456789012", 1, "123456789012"},
  };
  for (const Case& c : cases) {
    m.Text(1, c.eingabe);
    // The old text in field 2 shows that a result there was really written and is not left over
    // from the case before.
    m.Text(2, "alt");
    EXPECT_EQ(m.Rufen(c.args), 0) << c.args << " " << c.eingabe;
    EXPECT_EQ(m.Text(c.feld), c.ergebnis) << c.args << " " << c.eingabe;
  }
  m.Text(1, "ABC 16%");
  EXPECT_EQ(m.Rufen("13,1,2,7"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 7), 16);
  // Field 7 still holds 16 from the call above, so the 0 proves that a code without a percentage
  // overwrites it.
  m.Text(1, "ABCD");
  EXPECT_EQ(m.Rufen("13,1,2,7"), 0);
  EXPECT_EQ(m.Text(2), "ABCD");
  EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 7), 0);

  WriteLong(&m.K, 0, 8, 3);
  WriteLong(&m.K, 0, 9, 4);
  EXPECT_EQ(m.Rufen("28,8,9,10"), 0);
  EXPECT_EQ(ReadLong(&m.K, 0, 10), 7);
}

TEST(KaViKosListenFuellen, TwoDigitYearOrNextNumber) {
  Maske m;
  unsigned short tag = 0;
  // A failure ends the test here, since the year cases would otherwise run on day number 0.
  ASSERT_EQ(StringToJulianDate("15.03.2005", &tag), 0);
  WriteDate(&m.K, 0, 11, tag);
  struct Case {
    const char* args;
    const char* text;  // field 2 for kind 2
    const char* ergebnis;
  };
  // Item 1 is the kind. Kind 0 gives 2005 as "05", kind 1 one more than that, 5 + 1 = "6". Kind 2
  // counts up the text of field 2: "0099" loses its zeros and gives "100", "9999" grows to five
  // digits.
  const std::vector<Case> cases = {
      {"14,0,11,3", "", "05"},       {"14,1,11,3", "", "6"},  // no leading zero
      {"14,2,2,3", "0099", "100"},   {"14,2,2,3", "17", "18"},
      {"14,2,2,3", "9999", "10000"},  // written whole
  };
  for (const Case& c : cases) {
    m.Text(2, c.text);
    EXPECT_EQ(m.Rufen(c.args), 0) << c.args << " " << c.text;
    EXPECT_EQ(m.Text(3), c.ergebnis) << c.args << " " << c.text;
  }
}

TEST(KaViKosListenFuellen, ReducedNumberOfCopies) {
  struct Case {
    int32_t abgerechnet, abzug;
    int32_t danach;
  };
  // 60 less 15 leaves 45, which is taken over with one warning. 50 less 5 would leave 45 too, but
  // a start of 50 stays; so does 100 less 50, which leaves exactly 50, and 60 less 60 or 70, which
  // leaves nothing or less.
  for (const Case& c :
       std::vector<Case>{{60, 15, 45}, {50, 5, 50}, {100, 50, 100}, {60, 60, 60}, {60, 70, 60}}) {
    Maske m;
    WriteLong(&m.K, 0, 8, c.abgerechnet);
    WriteLong(&m.K, 0, 9, c.abzug);
    EXPECT_EQ(m.Rufen("29,8,9"), 0);
    EXPECT_EQ(ReadLong(&m.K, 0, 8), c.danach) << c.abgerechnet << " " << c.abzug;
    const bool warnt = c.danach != c.abgerechnet;
    EXPECT_EQ(Journal::Instance().Entries().size(), warnt ? 1u : 0u);
  }
  Maske m;
  WriteLong(&m.K, 0, 8, 60);
  WriteLong(&m.K, 0, 9, 15);
  EXPECT_EQ(m.Rufen("29,8,9"), 0);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Systemmeldung] Achtung!! Die Anzahl der abgerechneten Kopien hat sich "
                "reduziert auf 45 reduziert. Bitte überprüfen Sie den Betrag! -> OK"});
  // The journal's text line shows no style, so the flags are compared on the entry itself.
  EXPECT_EQ(Journal::Instance().Entries()[0].style, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

TEST(KaViKosListenFuellen, ThreeTextsJoinedAndSplitAgain) {
  Maske m;
  m.Text(2, "Musterstraße 12");
  m.Text(3, "Hinterhaus, 3. Stock links");
  m.Text(4, "12345 Musterstadt");
  EXPECT_EQ(m.Rufen("31,0,2,3,4,5,6"), 0);
  // A at 0, the first 11 characters of B from column 29 (40 characters); the rest of B at 0 and
  // C from column 18 (50 characters).
  EXPECT_EQ(m.Text(5), "Musterstraße 12              Hinterhaus,");
  // The rest of the second text has 15 characters, its leading blank included, and is filled to
  // 18; the third text then ends at column 35 and 15 blanks complete the 50.
  EXPECT_EQ(m.Text(6), " 3. Stock links   12345 Musterstadt               ");

  // Splitting writes into fields 4 to 6, where the joined lines stand in 5 and 6, so they are
  // first copied to the input fields 2 and 3.
  m.Text(2, m.Text(5));
  m.Text(3, m.Text(6));
  EXPECT_EQ(m.Rufen("31,1,2,3,4,5,6"), 0);
  EXPECT_EQ(m.Text(4), "Musterstraße 12               ");
  EXPECT_EQ(m.Text(5), "Hinterhaus, 3. Stock links    ");
  EXPECT_EQ(m.Text(6), "12345 Musterstadt             ");

  // Texts of the full 29 characters come back as they were, blank-filled to 30.
  const DreiTexte voll{std::string(29, 'a'), "bbbbbbbbbbbBBBBBBBBBBBBBBBBBB", std::string(29, 'c')};
  // The change to capitals marks the cut in the second text: 11 small letters complete the first
  // line (29 + 11 = 40), 18 capitals open the second (18 + 29 = 47, then three blanks).
  const ZweiZeilen zeilen = TexteVerbinden(voll);
  EXPECT_EQ(zeilen.erste, std::string(29, 'a') + "bbbbbbbbbbb");
  EXPECT_EQ(zeilen.zweite, "BBBBBBBBBBBBBBBBBB" + std::string(29, 'c') + "   ");
  const DreiTexte zurueck = ZeilenTeilen(zeilen);
  EXPECT_EQ(zurueck.a, voll.a + " ");
  EXPECT_EQ(zurueck.b, voll.b + " ");
  EXPECT_EQ(zurueck.c, voll.c + " ");
}

}  // namespace
