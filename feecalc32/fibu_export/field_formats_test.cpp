#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "winapi/journal.h"

using namespace kvi;

namespace {

// A bookkeeping mask: text fields 1 to 4 (40 characters), a date field 5, amount fields 11 to 17
// and a combo box 20.
struct FormatMaske {
  CKVI_Window mask;
  FormatMaske() {
    for (int feld = 1; feld <= 4; ++feld) mask.AddField(feld, FieldKind::Text, 40);
    mask.AddField(5, FieldKind::Date);
    for (int feld = 11; feld <= 17; ++feld) mask.AddField(feld, FieldKind::Double);
    mask.AddField(20, FieldKind::Combo, 18);
    Journal::Instance().Clear();
  }
  TComboBox& Box() { return *dynamic_cast<TComboBox*>(mask.Field(20)->control.get()); }
};

// The text modes: the source in field 2, the target field 4 (mode 0 writes back into field 2).
TEST(KaViKorU_Fibu, TextModesFixTheWidths) {
  struct Case {
    const char* args;
    const char* quelle;
    const char* ziel;  // field 4 afterwards, or field 2 for mode 0
    bool abgelehnt;
  };
  const Case cases[] = {
      {"0,8,2", "123", "     123", false},
      {"0,8,2", "12345678", "12345678", false},
      {"0,8,2", "123456789", "123456789", false},  // a longer text is not cut
      {"0,0,2", "123", "123", true},               // a width of 0 is none
      {"2,5,2,8,4", "12 34", "00012034", false},
      {"2,5,2,8,4", "34", "00000034", false},  // a shorter source stands right-aligned
      {"2,5,2,5,4", " 4711", "04711", false},
      {"2,5,2,3,4", "12 34", "vorher", true},  // the target is narrower than the source
      {"5,5,2,8,4", "1234", "00001234", false},
      {"5,5,2,8,4", " 1 2", "0000 1 2", false},  // blanks inside the text stay
      {"5,5,2,3,4", "1234", "vorher", true},
      {"5,5,2,4,4", "1234", "1234", false},
  };
  for (const Case& c : cases) {
    FormatMaske m;
    WriteText(&m.mask, 0, 2, c.quelle);
    WriteText(&m.mask, 0, 4, "vorher");
    EXPECT_EQ(c.abgelehnt ? 1000 : 0, KaViKorU_Fibu(&m.mask, 0, c.args)) << c.args << c.quelle;
    EXPECT_EQ(ReadText(&m.mask, 0, c.args[0] == '0' ? 2 : 4, 64), c.ziel) << c.args << c.quelle;
    EXPECT_EQ(Journal::Instance().Entries().size(), c.abgelehnt ? 1u : 0u) << c.args << c.quelle;
  }
  FormatMaske m;
  WriteText(&m.mask, 0, 2, "12 34");
  KaViKorU_Fibu(&m.mask, 0, "2,5,2,3,4");
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Der Text \"12034\" hat mehr als 3 Zeichen. Es "
                                     "wurde nichts geändert. -> OK"});
}

TEST(KaViKorU_Fibu, Mode3WritesAnAmountInCents) {
  struct Case {
    double betrag;
    const char* breite;
    const char* ziel;
  };
  const Case cases[] = {
      {123.45, "10", "0000012345"}, {1234.5, "6", "123450"},
      {1234.5, "5", "vorher"},      {0, "4", "0000"},
      {-12.34, "6", "-01234"},      {-12.34, "4", "vorher"},
      {-0.001, "3", "000"},         {0.29, "3", "029"},
  };
  for (const Case& c : cases) {
    FormatMaske m;
    WriteDouble(&m.mask, 0, 11, c.betrag);
    WriteText(&m.mask, 0, 4, "vorher");
    const std::string args = std::string("3,11,") + c.breite + ",4";
    EXPECT_EQ(std::string(c.ziel) == "vorher" ? 1000 : 0, KaViKorU_Fibu(&m.mask, 0, args.c_str()))
        << c.betrag;
    EXPECT_EQ(ReadText(&m.mask, 0, 4, 64), c.ziel) << c.betrag;
  }
}

TEST(KaViKorU_Fibu, Modes1And4DateAndDocumentNumber) {
  FormatMaske m;
  unsigned short tag = 0;
  StringToJulianDate("05.03.2005", &tag);
  WriteDate(&m.mask, 0, 5, tag);
  EXPECT_EQ(0, KaViKorU_Fibu(&m.mask, 0, "1,5,4"));
  EXPECT_EQ(ReadText(&m.mask, 0, 4, 64), "050305");
  WriteDate(&m.mask, 0, 5, KVI_NO_DATE);
  EXPECT_EQ(0, KaViKorU_Fibu(&m.mask, 0, "1,5,4"));
  EXPECT_EQ(ReadText(&m.mask, 0, 4, 64), "");

  WriteText(&m.mask, 0, 1, "0001234/05");
  EXPECT_EQ(0, KaViKorU_Fibu(&m.mask, 0, "4,1,4"));
  EXPECT_EQ(ReadText(&m.mask, 0, 4, 64), "051234");
}

// A document number is made only of an invoice number (seven digits, '/', two digits): of an
// empty field or another text ("42/05" gave "  05  ") it would name no invoice among the
// bookkeeping's rows. Refused with a box that names the text; the target stays.
TEST(KaViKorU_Fibu, Mode4RefusesWhatIsNoInvoiceNumber) {
  for (const char* nummer : {"", "42/05", "0001234-05", "000123A/05"}) {
    FormatMaske m;
    WriteText(&m.mask, 0, 1, nummer);
    WriteText(&m.mask, 0, 4, "alt");
    EXPECT_EQ(1000, KaViKorU_Fibu(&m.mask, 0, "4,1,4")) << nummer;
    EXPECT_EQ(ReadText(&m.mask, 0, 4, 64), "alt") << nummer;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] \"") + nummer +
                                       "\" ist keine Rechnungsnummer (sieben Ziffern, \"/\", "
                                       "zwei Ziffern); es wird keine Belegnummer gebildet. Es "
                                       "wurde nichts geändert. -> OK"})
        << nummer;
  }
}

TEST(KaViKorU_Fibu, Mode6TheMonthComboBox) {
  FormatMaske m;
  WriteText(&m.mask, 0, 3, "03");
  EXPECT_EQ(0, KaViKorU_Fibu(&m.mask, 0, "6,0,20,3"));
  EXPECT_EQ(
      m.Box().Items(),
      (std::vector<std::string>{"Januar          01", "Februar         02", "März            03",
                                "April           04", "Mai             05", "Juni            06",
                                "Juli            07", "August          08", "September       09",
                                "Oktober         10", "November        11", "Dezember        12"}));
  EXPECT_EQ(m.Box().Shown(), "März");

  m.Box().SetText("Oktober         10");
  EXPECT_EQ(0, KaViKorU_Fibu(&m.mask, 0, "6,1,20,3"));
  EXPECT_EQ(ReadText(&m.mask, 0, 3, 3), "10");

  // A month outside 01 to 12 names no month; a text that is no entry sets no month.
  FormatMaske n;
  WriteText(&n.mask, 0, 3, "13");
  EXPECT_EQ(0, KaViKorU_Fibu(&n.mask, 0, "6,0,20,3"));
  EXPECT_EQ(n.Box().Shown(), "");
  n.Box().SetText("Okt");
  EXPECT_EQ(0, KaViKorU_Fibu(&n.mask, 0, "6,1,20,3"));
  EXPECT_EQ(ReadText(&n.mask, 0, 3, 3), "13");
  EXPECT_EQ(0, KaViKorU_Fibu(&n.mask, 0, "6,0,99,3"));  // no such field
}

TEST(KaViKorU_Fibu, Mode11SharesATotalOverThreeAmounts) {
  struct Case {
    double a1, a2, a3, summe, prozent;
    double ziel6, ziel7;
  };
  const Case cases[] = {
      {100, 200, 300, 96, 16, 348, 348},  // shares 16 and 32, the third takes 48
      {100, 200, 300, 0, 16, 100, 300},   // no total: a1 and a3
      {-100, 200, 0, 16, 16, 116, 0},     // shares -16 and 32
      {0.03, 0, 0, 1, 50, 0.05, 0.98},    // 1.5 cents rounded up
      {-0.03, 0, 0, 1, 50, -0.05, 1.02},  // and away from zero below 0
  };
  for (const Case& c : cases) {
    FormatMaske m;
    const double werte[] = {c.a1, c.a2, c.a3, c.summe, c.prozent};
    for (int i = 0; i < 5; ++i) WriteDouble(&m.mask, 0, 11 + i, werte[i]);
    EXPECT_EQ(0, KaViKorU_Fibu(&m.mask, 0, "11,11,12,13,14,15,16,17"));
    EXPECT_DOUBLE_EQ(ReadDouble(&m.mask, 0, 16), c.ziel6) << c.a1 << " " << c.summe;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.mask, 0, 17), c.ziel7) << c.a1 << " " << c.summe;
  }
}

// Mode 15 on one amount (the others 0): the shares of the parties as the targets show them. The
// targets hold the shares of a call before (7,77): a party behind the last percentage gets 0,00.
TEST(KaViKorU_Fibu, Mode15DistributesToTheCent) {
  struct Case {
    const char* name;
    std::vector<double> prozente;
    double betrag;
    std::vector<double> anteile;
  };
  const Case cases[] = {
      {"shares that add up", {33.33, 33.33, 33.34}, 100, {33.33, 33.33, 33.34}},
      {"the missing cent to the first party", {33.33, 33.33, 33.33}, 100, {33.34, 33.33, 33.33}},
      // Four quarters of 0,03 are 0,0075 each, 0,01 to the cent: the shares of the whole amount
      // come to 0,03, the surplus cent taken from the last party (they once kept 0,04).
      {"a sum above the amount of the whole", {25, 25, 25, 25}, 0.03, {0.01, 0.01, 0.01, 0}},
      {"two surplus cents from the last two", {25, 25, 25, 25}, 0.02, {0.01, 0.01, 0, 0}},
      {"one cent short", {33.33, 33.33, 33.34}, 0.1, {0.04, 0.03, 0.03}},
      {"a negative amount mirrors the positive one",
       {33.33, 33.33, 33.34},
       -0.1,
       {-0.04, -0.03, -0.03}},
      {"parties end at the first percentage not above 0", {50, 0, 50}, 100, {50, 0, 0}},
      {"percentages that leave a part to others", {50, 40}, 100.01, {50.01, 40}},
      {"no party", {0, 50}, 100, {0, 0}},
  };
  for (const Case& c : cases) {
    CKVI_Window mask;
    for (int feld = 1; feld <= 12 + 32; ++feld) mask.AddField(feld, FieldKind::Double);
    for (std::size_t k = 0; k < c.prozente.size(); ++k)
      WriteDouble(&mask, 0, static_cast<int>(1 + k), c.prozente[k]);
    WriteDouble(&mask, 0, 6, c.betrag);  // the second amount
    for (int feld = 13; feld <= 12 + 32; ++feld) WriteDouble(&mask, 0, feld, 7.77);
    std::string args = "15";
    for (int item = 1; item <= 12 + 32; ++item) args += "," + std::to_string(item);
    EXPECT_EQ(0, KaViKorU_Fibu(&mask, 0, args.c_str())) << c.name;
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_DOUBLE_EQ(ReadDouble(&mask, 0, static_cast<int>(13 + 8 * k + 1)),
                       k < c.anteile.size() ? c.anteile[k] : 0)
          << c.name << ", party " << k;
      EXPECT_EQ(ReadDouble(&mask, 0, static_cast<int>(13 + 8 * k)), 0) << c.name;
    }
  }
}

// Parties whose percentages add up to more than 100 would receive more than the amount: refused
// with a box that names the sum, and no target changes.
TEST(KaViKorU_Fibu, Mode15RefusesPercentagesAboveTheWhole) {
  CKVI_Window mask;
  for (int feld = 1; feld <= 12 + 32; ++feld) mask.AddField(feld, FieldKind::Double);
  WriteDouble(&mask, 0, 1, 60);
  WriteDouble(&mask, 0, 2, 50);
  WriteDouble(&mask, 0, 5, 100);
  WriteDouble(&mask, 0, 13, -1);
  std::string args = "15";
  for (int item = 1; item <= 12 + 32; ++item) args += "," + std::to_string(item);
  Journal::Instance().Clear();
  EXPECT_EQ(1000, KaViKorU_Fibu(&mask, 0, args.c_str()));
  EXPECT_EQ(ReadDouble(&mask, 0, 13), -1);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die Anteile 60,00 %, 50,00 % ergeben zusammen "
                                     "110,00 %, mehr als den ganzen Betrag. Es wurde nichts "
                                     "geändert. -> OK"});
}

}  // namespace
