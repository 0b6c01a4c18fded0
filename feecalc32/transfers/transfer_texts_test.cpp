/*
 * Checks the text and amount modes through the exported KaViKorAnwVs: inputs are written into mask
 * fields, the call names these fields in its argument string, and results are read back from
 * others. Messages are seen through the journal, a single instance shared by the tests, so those
 * that count its entries clear it before and after. Results are compared as rounded to the cent.
 */
#include "feecalc32/transfers/transfer_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

namespace {

using kvi::ReadDouble;
using kvi::ReadText;
using kvi::WriteDouble;
using kvi::WriteText;

// A mask of text fields 1 to 4 and amount fields 11 to 15.
struct AnwVsTextMaske {
  CKVI_Window mask{nullptr, nullptr, "AnwVS"};
  AnwVsTextMaske() {
    // Mode 3 reads up to 2000 characters, which 2100 leaves room for.
    for (int f = 1; f <= 4; ++f) mask.AddField(f, FieldKind::Text, 2100);
    for (int f = 11; f <= 15; ++f) mask.AddField(f, FieldKind::Double);
  }
  CKVI_Window* M() { return &mask; }
};

// 40 + 1 + 39 characters make exactly 80 and are not cut; one more gives the same text, and only
// the flag tells the two apart. In the last case the flag stays "0" although 50 characters became
// 45: it reports the cut at 80 alone.
TEST(KaViKorAnwVs, Mode2JoinsTwoTextsCutTo80) {
  struct Case {
    std::string eins, zwei;
    const char* flag;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"Herr", "Jürgen Müller", "0", "Herr Jürgen Müller"},
      {"", "Jürgen Müller", "0", "Jürgen Müller"},
      {std::string(40, 'a'), std::string(39, 'b'), "0",
       std::string(40, 'a') + " " + std::string(39, 'b')},
      {std::string(40, 'a'), std::string(40, 'b'), "1",
       std::string(40, 'a') + " " + std::string(39, 'b')},
      {std::string(50, 'a'), "", "0", std::string(45, 'a') + " "},  // the first text: 45 at most
  };
  for (const Case& c : cases) {
    AnwVsTextMaske m;
    WriteText(m.M(), 0, 1, c.eins);
    WriteText(m.M(), 0, 2, c.zwei);
    EXPECT_EQ(KaViKorAnwVs(m.M(), 0, "2,1,2,3,4"), 0);
    EXPECT_EQ(ReadText(m.M(), 0, 3, 10), c.flag) << c.text;
    EXPECT_EQ(ReadText(m.M(), 0, 4, 200), c.text);
  }
}

// Blanks are looked for in the original text, not in the result. In "a\r\n\r\nb" each break has
// only the other break beside it, so both give a blank and two stand in a row.
TEST(KaViKorAnwVs, Mode3ReplacesLineBreaks) {
  struct Case {
    const char* text;
    const char* ohne;
  } cases[] = {
      {"Herr\r\nMüller", "Herr Müller"},
      {"Herr \r\nMüller", "Herr Müller"},
      {"Herr\r\n Müller", "Herr Müller"},
      {"\r\nMüller", " Müller"},
      {"a\r\n\r\nb", "a  b"},
      {"Zeile\r\n", "Zeile "},
      {"nur\nLF und\rCR", "nur\nLF und\rCR"},  // only the pairs
  };
  for (const Case& c : cases) {
    AnwVsTextMaske m;
    WriteText(m.M(), 0, 1, c.text);
    EXPECT_EQ(KaViKorAnwVs(m.M(), 0, "3,1,2"), 0);
    EXPECT_EQ(ReadText(m.M(), 0, 2, 100), c.ohne) << c.text;
  }
}

// 5 percent fee and 2.50, both with VAT, kept by the clearing house; the payout and its net
// amount. 1234.56 at 19 %: fee 61.73, kept R(64.23 × 1.19) = 76.43, payout 1158.13, net
// R(1158.13 / 119 × 100) = 973.22. 100.00 at 0 %: fee 5.00, kept 7.50, payout and net 92.50.
TEST(KaViKorAnwVs, Mode5Deduction) {
  struct Case {
    double betrag, satz, auszahlung, netto;
  } cases[] = {{1234.56, 19, 1158.13, 973.22}, {100, 0, 92.50, 92.50}, {0, 19, -2.98, -2.50}};
  // An amount of 0 still bears the fixed part: 2.50 × 1.19 = 2.975, kept 2.98, so the payout is
  // -2.98 and the net R(-2.98 / 119 × 100) = -2.50. Nothing stops at zero.
  for (const Case& c : cases) {
    AnwVsTextMaske m;
    WriteDouble(m.M(), 0, 11, c.betrag);
    WriteDouble(m.M(), 0, 12, c.satz);
    EXPECT_EQ(KaViKorAnwVs(m.M(), 0, "5,11,12,13,14,15"), 0);
    EXPECT_DOUBLE_EQ(ReadDouble(m.M(), 0, 13), c.auszahlung) << c.betrag;
    EXPECT_DOUBLE_EQ(ReadDouble(m.M(), 0, 14), c.netto) << c.betrag;
    EXPECT_DOUBLE_EQ(ReadDouble(m.M(), 0, 15), c.betrag) << c.betrag;
  }
  // A rate that would divide by zero is refused and nothing is written.
  kvi::Journal::Instance().Clear();
  AnwVsTextMaske m;
  WriteDouble(m.M(), 0, 11, 100);
  WriteDouble(m.M(), 0, 12, -100);
  // The range check comes before the calculation, so the failure code 1000 returns with the payout
  // field still 0 and one message shown.
  EXPECT_EQ(KaViKorAnwVs(m.M(), 0, "5,11,12,13,14,15"), 1000);
  EXPECT_DOUBLE_EQ(ReadDouble(m.M(), 0, 13), 0);
  EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  kvi::Journal::Instance().Clear();
}

TEST(KaViKorAnwVs, Modes11And17And23) {
  AnwVsTextMaske m;
  WriteText(m.M(), 0, 1, "C:\\AnwVS");
  EXPECT_EQ(KaViKorAnwVs(m.M(), 0, "11,1"), 0);
  EXPECT_EQ(ReadText(m.M(), 0, 1, 100), "C:\\AnwVS\\AT.txt");
  // Called again, the file name stands once.
  EXPECT_EQ(KaViKorAnwVs(m.M(), 0, "11,1"), 0);
  // Mode 11 recognises its own result by the ending and leaves the field alone.
  EXPECT_EQ(ReadText(m.M(), 0, 1, 100), "C:\\AnwVS\\AT.txt");

  struct Code {
    const char* code;
    const char* buchstabe;
  } codes[] = {{"1", "G"},  {"15", "G"}, {"21", "G"}, {"2", "Ö"}, {"11", "Ö"},
               {"30", "Ö"}, {"31", ""},  {"01", ""},  {"", ""},   {"3", ""}};
  for (const Code& c : codes) {
    WriteText(m.M(), 0, 1, c.code);
    // The "x" shows that a code without a letter empties the field and does not leave the old
    // text.
    WriteText(m.M(), 0, 2, "x");
    EXPECT_EQ(KaViKorAnwVs(m.M(), 0, "17,1,2"), 0);
    EXPECT_EQ(ReadText(m.M(), 0, 2, 10), c.buchstabe) << c.code;
  }

  struct Abzug {
    double a, b, c, nachA, nachB;
  } abzuege[] = {
      {100, 30, 50, 80, 0}, {100, 60, 50, 100, 10}, {100, 50, 50, 100, 0}, {0.3, 0.1, 0.2, 0.2, 0}};
  // Where b is too small, a pays the rest: 50 from 30 leaves 20, so a falls from 100 to 80. Equal
  // amounts bring b to 0 and spare a. In binary, 0.3 - 0.1 falls just short of 0.2, which the
  // rounding to the cent settles.
  for (const Abzug& x : abzuege) {
    WriteDouble(m.M(), 0, 11, x.a);
    WriteDouble(m.M(), 0, 12, x.b);
    WriteDouble(m.M(), 0, 13, x.c);
    EXPECT_EQ(KaViKorAnwVs(m.M(), 0, "23,11,12,13"), 0);
    EXPECT_DOUBLE_EQ(ReadDouble(m.M(), 0, 11), x.nachA) << x.a << " " << x.b << " " << x.c;
    EXPECT_DOUBLE_EQ(ReadDouble(m.M(), 0, 12), x.nachB) << x.a << " " << x.b << " " << x.c;
  }
}

// Mode 13 shows one of two hints; modes 6 and above 23 do nothing.
TEST(KaViKorAnwVs, Mode13HintsAndModesWithoutEffect) {
  kvi::Journal::Instance().Clear();
  AnwVsTextMaske m;
  for (const char* args : {"13,0", "13,1", "13,2", "6,1,2", "24,1,2"})
    EXPECT_EQ(KaViKorAnwVs(m.M(), 0, args), 0) << args;
  const auto& boxen = kvi::Journal::Instance().Entries();
  // Five calls leave two boxes, as only kinds 0 and 1 show one. The test must stop here on another
  // count, since both entries are indexed below.
  ASSERT_EQ(boxen.size(), 2u);
  EXPECT_EQ(boxen[0].caption, "Systemmeldung");
  EXPECT_EQ(boxen[0].text,
            "Bitte geben sie im Administrationsprogramm\nin ihrer Bürogemeinschaft unter\n"
            "Programmeinstellungen -> Abrechnungen\nauf der Registerkarte Ruzodiridozidoroz\n"
            "den Programmpfad an!");
  // Only these two style bits are compared; others may be set.
  EXPECT_EQ(boxen[0].style & (MB_ICONWARNING | MB_SYSTEMMODAL), MB_ICONWARNING | MB_SYSTEMMODAL);
  EXPECT_EQ(boxen[1].text,
            "Bitte führen Sie die Bonitätsprüfung\nim Aktenmanagement unter dem Menüpunkt\n"
            "Bearbeiten -> Aktenmanagement -> Bonitätsprüfung AnwVS durchführen.");
  kvi::Journal::Instance().Clear();
}

}  // namespace
