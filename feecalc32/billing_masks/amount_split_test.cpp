#include "feecalc32/billing_masks/amount_split.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/testing/mask_stack.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::abrechnung;
using kvi::testing::Linie;
using kvi::testing::ListeFehltZeile;

namespace {

TEST(TeilBetrag, OneParticipantsPart) {
  struct Case {
    double betrag;
    long zaehler, nenner;
    double teil;
  };
  const std::vector<Case> cases = {
      // 50 over 100 is a half, as its text "(50/100 Anteil von 80,00 EUR)" says: 40,00, once
      // 0,40 (read as hundredths of a percent).
      {100, 1, 3, 33.33},    {80, 5000, 100, 40.00}, {80, 50, 100, 40.00}, {10.01, 1, 2, 5.01},
      {-10.01, 1, 2, -5.01}, {100, 1, 0, 0},         {100, 0, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TeilBetrag(c.betrag, c.zaehler, c.nenner), c.teil)
        << c.betrag << " " << c.zaehler << "/" << c.nenner;
}

// The mask of mode 24: 1 participant list, 2 amount, 3 template, 4 share text, 5 part text, 8
// currency (and the part as amount for the kind 'P').
struct Aufteilung {
  CKVI_Window mask{nullptr, nullptr, "Aufteilung"};
  explicit Aufteilung(const std::vector<const char*>& anteile, double betrag) {
    mask.AddField(1, FieldKind::List);
    mask.AddField(2, FieldKind::Double);
    for (int f : {3, 4, 5, 8}) mask.AddField(f, FieldKind::Text, 60);
    TListBox* liste = FieldInfo(&mask, 0, 1).List();
    for (const char* a : anteile)
      liste->AddString(Linie({{0, "Beteiligter"}, {24, a}}, 50).c_str());
    WriteDouble(&mask, 0, 2, betrag);
    WriteText(&mask, 0, 8, "EUR");
    Journal::Instance().Clear();
  }
  std::string Text(int f) { return ReadText(&mask, 0, f, 201); }
};

TEST(KaViKorBerechnung, Mode24SplitsAnAmountCentExact) {
  struct Case {
    const char* name;
    std::vector<const char*> anteile;
    double betrag;
    const char* anteilText;
    const char* teil;  // of the first participant
  };
  const std::vector<Case> cases = {
      {"thirds: the first gets the odd cent",
       {"1/3", "1/3", "1/3"},
       100,
       "(1/3 Anteil von 100,00 EUR)",
       "      33,34"},
      {"75 percent: rounded half up, nothing handed out",
       {"1/2", "1/4"},
       10.01,
       "(1/2 Anteil von 10,01 EUR)",
       "       5,01"},
      {"a credit note", {"1/3", "1/3", "1/3"}, -100, "(1/3 Anteil von -100,00 EUR)", "     -33,34"},
      {"a denominator 0 gives the part 0",
       {"1/0", "1/2"},
       100,
       "(1/0 Anteil von 100,00 EUR)",
       "       0,00"},
      {"a share without '/' gives the part 0",
       {"3", "1/2"},
       100,
       "(3/0 Anteil von 100,00 EUR)",
       "       0,00"},
  };
  for (const Case& c : cases) {
    Aufteilung a(c.anteile, c.betrag);
    EXPECT_EQ(KaViKorBerechnung(&a.mask, 0, "24,1,2,3,4,5,0,G,8"), 0) << c.name;
    EXPECT_EQ(a.Text(3), c.anteilText) << c.name;
    EXPECT_EQ(a.Text(5), c.teil) << c.name;
  }
}

TEST(KaViKorBerechnung, Mode24GivesTheMissingCentsToTheFirst) {
  // Seven participants of 1/7 each: every part is cut to 14,28 and the four cents still missing
  // go to the first four, so that the seven parts add up to 100,00.
  Aufteilung a({"1/7", "1/7", "1/7", "1/7", "1/7", "1/7", "1/7"}, 100);
  EXPECT_EQ(KaViKorBerechnung(&a.mask, 0, "24,1,2,3,4,5,0,P,8"), 0);
  EXPECT_EQ(a.Text(5), "      14,29");
  EXPECT_DOUBLE_EQ(ReadDouble(&a.mask, 0, 8), 14.29);  // the kind 'P': also as amount
}

TEST(KaViKorBerechnung, Mode24WritesBehindAFilledTemplateAndIntoTheParent) {
  CKVI_Window eltern;
  for (int f : {3, 4, 5, 8}) eltern.AddField(f, FieldKind::Text, 60);
  WriteText(&eltern, 0, 3, "Ihr Anteil");
  WriteText(&eltern, 0, 8, "DM");
  CKVI_Window mask(nullptr, &eltern);
  mask.AddField(1, FieldKind::List);
  mask.AddField(2, FieldKind::Double);
  FieldInfo(&mask, 0, 1).List()->AddString(Linie({{0, "A"}, {24, "1/1"}}, 50).c_str());
  WriteDouble(&mask, 0, 2, 50);
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "24,1,2,3,4,5,1,G,8"), 0);
  EXPECT_EQ(ReadText(&eltern, 0, 3, 61), "Ihr Anteil");
  EXPECT_EQ(ReadText(&eltern, 0, 4, 61), "(1/1 Anteil von 50,00 DM)");
  EXPECT_EQ(ReadText(&eltern, 0, 5, 61), "      50,00");
}

TEST(KaViKorBerechnung, Mode24WithoutListOrParticipantsOrWithAnAbsurdAmount) {
  Aufteilung leer({}, 100);
  WriteText(&leer.mask, 0, 5, "alt");
  EXPECT_EQ(KaViKorBerechnung(&leer.mask, 0, "24,1,2,3,4,5,0,G,8"), 0);
  // An item 1 that names no list is refused naming it: the part of the call before stood.
  EXPECT_EQ(KaViKorBerechnung(&leer.mask, 0, "24,9,2,3,4,5,0,G,8"), -1000);
  EXPECT_EQ(leer.Text(5), "alt");
  EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{ListeFehltZeile(1)});
  Journal::Instance().Clear();
  Aufteilung gross({"1/2"}, 1e15);
  EXPECT_EQ(KaViKorBerechnung(&gross.mask, 0, "24,1,2,3,4,5,0,G,8"), 1000);
  EXPECT_EQ(gross.Text(5), "");
  EXPECT_EQ(Journal::Instance().Entries().size(), 1u);
  Journal::Instance().Clear();
}

TEST(KaViKorBerechnung, Mode25OneParticipantsPart) {
  struct Case {
    int32_t zaehler, nenner;
    const char* anteilText;
    const char* teil;
    double betrag;
  };
  const std::vector<Case> cases = {
      {1, 3, "(1/3 Anteil von 100,00 EUR)", "      33,33", 33.33},
      {5000, 100, "(50 % von 100,00 EUR)", "      50,00", 50.00},
      {1, 0, "(1/0 Anteil von 100,00 EUR)", "       0,00", 0},
  };
  for (const Case& c : cases) {
    CKVI_Window mask;
    mask.AddField(2, FieldKind::Double);
    for (int f : {3, 4, 5, 9}) mask.AddField(f, FieldKind::Text, 60);
    mask.AddField(6, FieldKind::Double);
    mask.AddField(7, FieldKind::Long);
    mask.AddField(8, FieldKind::Long);
    WriteDouble(&mask, 0, 2, 100);
    WriteText(&mask, 0, 9, "EUR");
    WriteLong(&mask, 0, 7, c.zaehler);
    WriteLong(&mask, 0, 8, c.nenner);
    EXPECT_EQ(KaViKorBerechnung(&mask, 0, "25,0,2,3,4,5,6,7,8,9"), 0);
    EXPECT_EQ(ReadText(&mask, 0, 3, 61), c.anteilText);
    EXPECT_EQ(ReadText(&mask, 0, 5, 61), c.teil);
    EXPECT_DOUBLE_EQ(ReadDouble(&mask, 0, 6), c.betrag);
    // Again: the template holds this share text already and takes it again; the field behind
    // it stays empty.
    EXPECT_EQ(KaViKorBerechnung(&mask, 0, "25,0,2,3,4,5,6,7,8,9"), 0);
    EXPECT_EQ(ReadText(&mask, 0, 3, 61), c.anteilText);
    EXPECT_EQ(ReadText(&mask, 0, 4, 61), "");
  }
}

// The part goes into its text field whole: in a field of 11 characters a part of eight whole
// digits loses its thousands points, and one that does not fit even then is refused with nothing
// written. Mode 25 also checks the amount, numerator and denominator where they enter.
TEST(KaViKorBerechnung, Modes24And25WriteThePartWholeOrRefuseIt) {
  struct Case {
    const char* name;
    double betrag;
    int32_t zaehler;
    const char* teil;  // nullptr: refused
    const char* box;
  };
  const Case cases[] = {
      {"eight whole digits lose their points", 12345678.91, 1, "12345678,91", nullptr},
      {"the largest amount does not fit", 999999999.99, 1, nullptr,
       "Box [Fehler] Der Teil des Beteiligten 999.999.999,99 passt nicht in die 11 Zeichen seines "
       "Feldes. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    // Mode 24: one participant of 1/1.
    CKVI_Window m24;
    m24.AddField(1, FieldKind::List);
    m24.AddField(2, FieldKind::Double);
    for (int f : {3, 4, 8}) m24.AddField(f, FieldKind::Text, 60);
    m24.AddField(5, FieldKind::Text, 11);
    FieldInfo(&m24, 0, 1).List()->AddString(Linie({{0, "A"}, {24, "1/1"}}, 50).c_str());
    WriteDouble(&m24, 0, 2, c.betrag);
    WriteText(&m24, 0, 8, "EUR");
    Journal::Instance().Clear();
    EXPECT_EQ(KaViKorBerechnung(&m24, 0, "24,1,2,3,4,5,0,G,8"), c.teil ? 0 : 1000) << c.name;
    EXPECT_EQ(ReadText(&m24, 0, 5, 61), c.teil ? c.teil : "") << c.name;
    if (!c.teil) {
      EXPECT_EQ(ReadText(&m24, 0, 3, 61), "") << c.name;
      EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.name;
    }

    // Mode 25: numerator 1 of 1.
    CKVI_Window m25;
    m25.AddField(2, FieldKind::Double);
    for (int f : {3, 4, 9}) m25.AddField(f, FieldKind::Text, 60);
    m25.AddField(5, FieldKind::Text, 11);
    m25.AddField(6, FieldKind::Double);
    m25.AddField(7, FieldKind::Long);
    m25.AddField(8, FieldKind::Long);
    WriteDouble(&m25, 0, 2, c.betrag);
    WriteText(&m25, 0, 9, "EUR");
    WriteLong(&m25, 0, 7, c.zaehler);
    WriteLong(&m25, 0, 8, 1);
    Journal::Instance().Clear();
    EXPECT_EQ(KaViKorBerechnung(&m25, 0, "25,0,2,3,4,5,6,7,8,9"), c.teil ? 0 : 1000) << c.name;
    EXPECT_EQ(ReadText(&m25, 0, 5, 61), c.teil ? c.teil : "") << c.name;
    if (!c.teil) {
      EXPECT_EQ(ReadText(&m25, 0, 3, 61), "") << c.name;
      EXPECT_DOUBLE_EQ(ReadDouble(&m25, 0, 6), 0) << c.name;
    }
  }
  Journal::Instance().Clear();
}

// Mode 25 refuses a numerator beyond what a share holds (2^31 typed into the field wraps to a
// negative number) and an amount beyond the largest; nothing is written.
TEST(KaViKorBerechnung, Mode25RefusesAShareOrAmountThatIsNone) {
  struct Case {
    double betrag;
    int32_t zaehler;
    const char* box;
  };
  const Case cases[] = {
      {100, INT32_MIN,
       "Box [Fehler] Der Zähler des Anteils -2.147.483.648 liegt nicht zwischen 0 und 999.999. "
       "Es wurde nichts geändert. -> OK"},
      {100, 1000000,
       "Box [Fehler] Der Zähler des Anteils 1.000.000 liegt nicht zwischen 0 und 999.999. Es "
       "wurde nichts geändert. -> OK"},
      {1e15, 1,
       "Box [Fehler] Der Betrag 1.000.000.000.000.000,00 liegt nicht zwischen -999.999.999,99 "
       "und 999.999.999,99. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    CKVI_Window mask;
    mask.AddField(2, FieldKind::Double);
    for (int f : {3, 4, 5, 9}) mask.AddField(f, FieldKind::Text, 60);
    mask.AddField(6, FieldKind::Double);
    mask.AddField(7, FieldKind::Long);
    mask.AddField(8, FieldKind::Long);
    WriteDouble(&mask, 0, 2, c.betrag);
    WriteLong(&mask, 0, 7, c.zaehler);
    WriteLong(&mask, 0, 8, 3);
    Journal::Instance().Clear();
    EXPECT_EQ(KaViKorBerechnung(&mask, 0, "25,0,2,3,4,5,6,7,8,9"), 1000) << c.zaehler;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.zaehler;
    EXPECT_EQ(ReadText(&mask, 0, 5, 61), "") << c.zaehler;
    EXPECT_EQ(ReadText(&mask, 0, 3, 61), "") << c.zaehler;
  }
  Journal::Instance().Clear();
}

// The same division again writes the template it wrote before; another amount finds the
// template holding another text and writes behind it, as behind a template of the clerk's.
TEST(KaViKorBerechnung, Mode24AgainWritesTheSameTemplate) {
  Aufteilung a({"1/4", "3/4"}, 100.01);
  ASSERT_EQ(KaViKorBerechnung(&a.mask, 0, "24,1,2,3,4,5,0,G,8"), 0);
  EXPECT_EQ(a.Text(3), "(1/4 Anteil von 100,01 EUR)");
  ASSERT_EQ(KaViKorBerechnung(&a.mask, 0, "24,1,2,3,4,5,0,G,8"), 0);
  EXPECT_EQ(a.Text(3), "(1/4 Anteil von 100,01 EUR)");
  EXPECT_EQ(a.Text(4), "");
  WriteDouble(&a.mask, 0, 2, 200);
  ASSERT_EQ(KaViKorBerechnung(&a.mask, 0, "24,1,2,3,4,5,0,G,8"), 0);
  EXPECT_EQ(a.Text(3), "(1/4 Anteil von 100,01 EUR)");
  EXPECT_EQ(a.Text(4), "(1/4 Anteil von 200,00 EUR)");
}

}  // namespace
