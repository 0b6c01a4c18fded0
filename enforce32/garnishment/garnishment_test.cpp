// The garnishment claim text, the garnishee list kept between calls, and long texts split into
// the lines of a form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/testing/day_numbers.h"
#include "enforce32/testing/taken_once_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/dates.h"

namespace {

// Fields: 1 A, 2 B, 3 C (texts, or integers for the garnishee list), 4 and 5 dates or the list.
struct PfaendungsMaske {
  CKVI_Window mask;
  explicit PfaendungsMaske(bool liste = false) {
    mask.AddField(1, FieldKind::Text, 2000);
    mask.AddField(2, liste ? FieldKind::Long : FieldKind::Text, 2000);
    mask.AddField(3, liste ? FieldKind::Long : FieldKind::Text, 2000);
    mask.AddField(4, liste ? FieldKind::Long : FieldKind::Date);
    mask.AddField(5, FieldKind::Date);
    for (int f = 10; f <= 19; ++f) mask.AddField(f, FieldKind::Text, 200);
  }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 3000); }
  void Setzen(int f, const std::string& text) { kvi::WriteText(&mask, 0, f, text); }
};

using zv_test::Tag;

TEST(KaViZvZweiinEin, ClaimAndTitleTexts) {
  PfaendungsMaske m;
  m.Setzen(1, "Kaufvertrag");
  m.Setzen(2, "Rechnung");
  EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, "1,1,2,3"), 0);
  EXPECT_EQ(m.Text(3), "Anspruch aus Kaufvertrag gemäß Rechnung");

  struct Case {
    unsigned short vom;
    const char* az;
    unsigned short zugestellt;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {KVI_NO_DATE, "", KVI_NO_DATE, "Forderung Vollstreckungsbescheid"},
      {0, "", 0, "Forderung Vollstreckungsbescheid"},
      {Tag(12, 2, 2024), "12 C 345/23", Tag(20, 2, 2024),
       "Forderung Vollstreckungsbescheid vom 12.02.2024, AZ: 12 C 345/23, zugestellt am "
       "20.02.2024"},
      {KVI_NO_DATE, "12 C 345/23", Tag(20, 2, 2024),
       "Forderung Vollstreckungsbescheid, AZ: 12 C 345/23, zugestellt am 20.02.2024"},
  };
  for (const Case& c : cases) {
    PfaendungsMaske t;
    t.Setzen(1, "Forderung");
    t.Setzen(2, "Vollstreckungsbescheid");
    t.Setzen(3, c.az);
    kvi::WriteDate(&t.mask, 0, 4, c.vom);
    kvi::WriteDate(&t.mask, 0, 5, c.zugestellt);
    EXPECT_EQ(KaViZvZweiinEin(&t.mask, 0, "2,1,2,3,4,5"), 0);
    EXPECT_EQ(t.Text(1), c.expected);
  }
  // No title at all appends nothing, however often it is called: not a blank at every call.
  PfaendungsMaske t;
  t.Setzen(1, "Forderung");
  for (int lauf = 0; lauf < 2; ++lauf) {
    EXPECT_EQ(KaViZvZweiinEin(&t.mask, 0, "2,1,2,3,4,5"), 0) << lauf;
    EXPECT_EQ(t.Text(1), "Forderung") << lauf;
  }
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

TEST(KaViZvZweiinEin, GarnisheesHandedOutInTheOrderAdded) {
  const std::size_t vorher = kvi::CarriedCount();
  PfaendungsMaske m(true);
  const std::vector<std::pair<const char*, int>> drittschuldner = {
      {"Sparkasse Holstein", 11}, {"Deutsche Rentenversicherung Nord", 22}, {"Arbeitgeber", 33}};
  for (const auto& [name, nummer] : drittschuldner) {
    m.Setzen(1, name);
    kvi::WriteLong(&m.mask, 0, 2, nummer);
    EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, "3,1,2,3,4"), 0);
  }
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 3), 3);
  EXPECT_EQ(kvi::CarriedCount(), vorher + 1);

  kvi::WriteLong(&m.mask, 0, 3, 0);
  const std::vector<std::pair<std::string, int>> erwartet = {
      {"Sparkasse Holstein  ", 11}, {"Deutsche Rentenversi", 22}, {"Arbeitgeber         ", 33}};
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, "4,1,2,3,4"), 0);
    EXPECT_EQ(m.Text(1), erwartet[i].first);
    EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 2), erwartet[i].second);
    EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 3), static_cast<int32_t>(i + 1));
  }
  // The fourth call releases the list and hands out no garnishee: the third never stands as a
  // fourth.
  EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, "4,1,2,3,4"), 0);
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 3), 0);
  EXPECT_EQ(m.Text(1), "");
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 2), 0);
  EXPECT_EQ(kvi::CarriedCount(), vorher);
}

TEST(KaViZvZweiinEin, GarnisheeListBounds) {
  const std::size_t vorher = kvi::CarriedCount();
  // An eleventh garnishee is not added, and the clerk is told so.
  PfaendungsMaske m(true);
  for (int i = 0; i < 11; ++i) {
    m.Setzen(1, "Bank " + std::to_string(i));
    kvi::WriteLong(&m.mask, 0, 2, i);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, "3,1,2,3,4"), 0);
  }
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 3), 10);
  EXPECT_TRUE(kvi::testing::JournalHat(
      "Die Liste der Drittschuldner fasst höchstens 10; der Drittschuldner wird nicht "
      "aufgenommen. Es wurde nichts geändert."));
  // An index beyond the list, or a negative one, hands out nothing (empties the garnishee) and
  // releases the list.
  for (int32_t index : {10, 4711, -1}) {
    PfaendungsMaske n(true);
    n.Setzen(1, "Bank");
    EXPECT_EQ(KaViZvZweiinEin(&n.mask, 0, "3,1,2,3,4"), 0);
    n.Setzen(1, "vorher");
    kvi::WriteLong(&n.mask, 0, 3, index);
    EXPECT_EQ(KaViZvZweiinEin(&n.mask, 0, "4,1,2,3,4"), 0);
    EXPECT_EQ(n.Text(1), "");
    EXPECT_EQ(kvi::ReadLong(&n.mask, 0, 3), 0);
  }
  // A stale list handle counts as none: the garnishee starts a new list.
  PfaendungsMaske s(true);
  kvi::WriteLong(&s.mask, 0, 3, 2);
  kvi::WriteLong(&s.mask, 0, 4, 987654);
  s.Setzen(1, "Bank");
  EXPECT_EQ(KaViZvZweiinEin(&s.mask, 0, "3,1,2,3,4"), 0);
  EXPECT_EQ(kvi::ReadLong(&s.mask, 0, 3), 1);
  EXPECT_EQ(KaViZvZweiinEin(&s.mask, 0, "5,1,2,3,4"), 0);
  EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, "5,1,2,3,4"), 0);
  EXPECT_EQ(kvi::CarriedCount(), vorher);
}

TEST(KaViZvZweiinEin, GarnisheeTextAppended) {
  struct Case {
    const char* anzahl;
    std::string c;
    std::string expected;
  };
  const std::string a = "Sparkasse\r\nHolstein\rKiel";
  const std::string voll(1290, 'x');
  const std::vector<Case> cases = {
      // 21 characters of A: its line ends turned into blanks, the LF dropped.
      {"21", "", "Sparkasse Holstein K"},
      {"21", "Anspruch", "Anspruch\r\nSparkasse Holstein K"},
      {"30", "Anspruch", "Anspruch an den Drittschuldner Sparkasse Holstein Kiel"},
      {"9", "", "Sparkasse"},
      // C stays within its 1300 characters: a text that does not fit whole behind its
      // separator is refused, neither cut at C's end nor glued to C without a separator.
      {"30", voll, voll},
      {"9", std::string(1280, 'x'), std::string(1280, 'x') + "\r\nSparkasse"},
      {"9", std::string(1289, 'x'), std::string(1289, 'x') + "\r\nSparkasse"},
      {"9", std::string(1290, 'x'), std::string(1290, 'x')},
  };
  for (const Case& c : cases) {
    PfaendungsMaske m;
    m.Setzen(1, a);
    m.Setzen(3, c.c);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, (std::string("6,1,") + c.anzahl + ",3").c_str()), 0);
    EXPECT_EQ(m.Text(3), c.expected) << c.anzahl << " " << c.c.size();
    EXPECT_EQ(kvi::testing::JournalHat("passt nicht mehr in die Anspruchsbezeichnung"),
              c.expected == c.c)
        << c.anzahl << " " << c.c.size();
  }
}

// Each text and garnishee is taken once: the title appended to A, a garnishee added to the list
// and the garnishee's text appended to C, each called again, change nothing and say so; another
// garnishee still comes in.
TEST(KaViZvZweiinEin, EachTextAndGarnisheeTakenOnce) {
  struct Case {
    const char* name;
    const char* args;
    std::function<void(PfaendungsMaske&)> vorbereiten;
    int feld;  // the field that takes the text (0: the garnishee list's count)
  };
  const std::vector<Case> cases = {
      {"Titel", "2,1,2,3,4,5",
       [](PfaendungsMaske& m) {
         m.Setzen(1, "Forderung");
         m.Setzen(2, "Vollstreckungsbescheid");
         m.Setzen(3, "12 C 345/23");
         kvi::WriteDate(&m.mask, 0, 4, Tag(12, 2, 2024));
         kvi::WriteDate(&m.mask, 0, 5, KVI_NO_DATE);
       },
       1},
      {"Drittschuldnertext", "6,1,30,3",
       [](PfaendungsMaske& m) {
         m.Setzen(1, "Sparkasse Holstein Kiel");
         m.Setzen(3, "Anspruch");
       },
       3},
      {"Drittschuldner", "3,1,2,3,4",
       [](PfaendungsMaske& m) {
         m.Setzen(1, "Sparkasse Holstein");
         kvi::WriteLong(&m.mask, 0, 2, 11);
       },
       0},
  };
  for (const Case& c : cases) {
    PfaendungsMaske m(c.feld == 0);
    c.vorbereiten(m);
    ASSERT_EQ(KaViZvZweiinEin(&m.mask, 0, c.args), 0) << c.name;
    const std::string einmal =
        c.feld ? m.Text(c.feld) : std::to_string(kvi::ReadLong(&m.mask, 0, 3));
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, c.args), 0) << c.name;
    EXPECT_EQ(c.feld ? m.Text(c.feld) : std::to_string(kvi::ReadLong(&m.mask, 0, 3)), einmal)
        << c.name;
    EXPECT_TRUE(kvi::testing::JournalHat("steht bereits")) << c.name;
    if (c.feld == 0) {
      // Another garnishee is a new one; handed out, the list holds the two.
      m.Setzen(1, "Arbeitgeber");
      kvi::WriteLong(&m.mask, 0, 2, 33);
      EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, c.args), 0);
      EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 3), 2);
      EXPECT_EQ(KaViZvZweiinEin(&m.mask, 0, "5,1,2,3,4"), 0);
    }
  }
}

TEST(KaViZvAussplitten_MB, LinesAtTheExactWidth) {
  struct Case {
    const char* modus;
    std::string text;
    std::vector<std::string> zeilen;  // the line fields 10 on afterwards
  };
  const std::string abc = std::string(75, 'a') + std::string(75, 'b') + std::string(50, 'c');
  std::string neun;
  for (char c = 'a'; c < 'j'; ++c) neun += std::string(40, c);
  const std::string luecke(25, ' ');
  const std::vector<Case> cases = {
      {"2", abc, {std::string(75, 'a'), std::string(75, 'b'), std::string(50, 'c') + luecke}},
      // 361 characters in mode 1: nine lines of 40; the last character is not written.
      {"1",
       neun + "z",
       {neun.substr(0, 40), neun.substr(40, 40), neun.substr(80, 40), neun.substr(120, 40),
        neun.substr(160, 40), neun.substr(200, 40), neun.substr(240, 40), neun.substr(280, 40),
        neun.substr(320, 40)}},
      // A CR LF pair ends a line, also a full one; a lone CR is a character, but dropped at a
      // full line.
      {"4",
       "Zeile eins\r\nZeile zwei",
       {"Zeile eins" + std::string(65, ' '), "Zeile zwei" + std::string(65, ' ')}},
      {"4", std::string(75, 'a') + "\r\nb", {std::string(75, 'a'), "b" + std::string(74, ' ')}},
      {"4", "a\rb", {"a\rb" + std::string(72, ' '), "vorher"}},
      {"4", std::string(75, 'a') + "\rb", {std::string(75, 'a'), "b" + std::string(74, ' ')}},
      // More text than lines: the rest is not written.
      {"4", std::string(150, 'a') + "rest", {std::string(75, 'a'), std::string(75, 'a')}},
      {"3", "kurz", {"kurz" + std::string(66, ' '), "vorher", "vorher", "vorher", "vorher"}},
  };
  for (const Case& c : cases) {
    PfaendungsMaske m;
    m.Setzen(1, c.text);
    for (int f = 10; f <= 19; ++f) m.Setzen(f, "vorher");
    EXPECT_EQ(KaViZvAussplitten_MB(
                  &m.mask, 0, (std::string(c.modus) + ",1,10,11,12,13,14,15,16,17,18").c_str()),
              0);
    for (std::size_t i = 0; i < c.zeilen.size(); ++i)
      EXPECT_EQ(m.Text(10 + static_cast<int>(i)), c.zeilen[i]) << c.modus << " " << i;
    EXPECT_EQ(m.Text(10 + static_cast<int>(c.zeilen.size())), "vorher") << c.modus;
  }
}

}  // namespace
