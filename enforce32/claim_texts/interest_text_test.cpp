// The interest items and the interest text of a court form: the 64-character items, the text
// with its overflow into the long text, today's date after " ab ", the arrears and the
// additional text.
#include "enforce32/claim_texts/interest_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enforce32/testing/day_numbers.h"
#include "officecore3/dates.h"

namespace {

using kvi::zv::zinstext::Zinseintrag;
using kvi::zv::zinstext::Zinsposten;
using kvi::zv::zinstext::Zinstext;

using zv_test::Tag;

Zinsposten Posten(char art, double satz, double kapital, unsigned short beginn,
                  unsigned short ende = KVI_NO_DATE, const char* rechnung = "",
                  double mindest = 0) {
  Zinsposten p;
  p.art = art;
  p.satz = satz;
  p.kapital = kapital;
  p.beginn = beginn;
  p.ende = ende;
  p.rechnung = rechnung;
  p.mindestsatz = mindest;
  return p;
}

std::string Text(const std::vector<Zinsposten>& posten, const char* waehrung = "EUR") {
  Zinstext t(waehrung);
  for (const Zinsposten& p : posten) t.Eintrag(*Zinseintrag(p));
  t.Abschliessen();
  return t.Zeile();
}

std::string Zeile(const std::string& text) {
  return text + std::string(150 - text.size(), ' ');
}

TEST(Zinseintrag, ColumnsOfTheItem) {
  EXPECT_EQ(*Zinseintrag(Posten('m', 5, 1234.56, Tag(1, 2, 2020), Tag(31, 12, 2021), "RE-17", 4)),
            " 5,00     1234,5601.02.2020 m 4,0031.12.2021RE-17               ");
  EXPECT_EQ(*Zinseintrag(Posten('Z', 5, 1234.56, KVI_NO_DATE, 0)),
            " 5,00     1234,56           Z                                   ");
  // A rate or principal wider than its column is refused.
  EXPECT_FALSE(Zinseintrag(Posten('N', 100, 1, Tag(1, 2, 2020))));
  EXPECT_FALSE(Zinseintrag(Posten('N', 5, 1e12, Tag(1, 2, 2020))));
  EXPECT_FALSE(Zinseintrag(Posten('M', 5, 1, Tag(1, 2, 2020), 0, "", 123)));
}

TEST(Zinstext, ItemsByLetter) {
  const unsigned short beginn = Tag(1, 2, 2020);
  struct Case {
    Zinsposten posten;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {Posten('Z', 5, 1234.56, beginn),
       "zzgl.  5,00%-Punkte \xFC. Basiszinssatz aus 1234,56 EUR  ab 01.02.20"},
      {Posten('m', 5, 1234.56, beginn, KVI_NO_DATE, "", 4),
       "zzgl.  5,00%-Punkte \xFC. Basiszinssatz mindest. 4,00% aus 1234,56 EUR  ab 01.02.20"},
      // Above the DÜG rate with a minimum: the minimum stands in the text as for M (it read
      // "mindest.     % aus", no rate, before).
      {Posten('G', 5, 1234.56, beginn, KVI_NO_DATE, "", 6),
       "zzgl.  5,00%-Punkte \xFC. Basiszinssatz mindest. 6,00% aus 1234,56 EUR  ab 01.02.20"},
      {Posten('g', 5, 1234.56, beginn, KVI_NO_DATE, "", 6),
       "zzgl.  5,00%-Punkte \xFC. Basiszinssatz mindest. 6,00% aus 1234,56 EUR  ab 01.02.20"},
      {Posten('N', 8, 100, KVI_NO_DATE, Tag(31, 12, 2021), "RE 4711"),
       "zzgl.  8,00% aus 100,00 EUR Re.Nr. RE 4711 ab Zustellung des MB bis 31.12.21"},
      {Posten('x', 8, 100, beginn), "zzgl.  8,00100,00 EUR  ab 01.02.20"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text({c.posten}), Zeile(c.expected)) << c.expected;
  // Several entries joined by ", ".
  EXPECT_EQ(Text({Posten('N', 4, 10, beginn), Posten('N', 5, 20, beginn)}),
            Zeile("zzgl.  4,00% aus 10,00 EUR  ab 01.02.20,  5,00% aus 20,00 EUR  ab 01.02.20"));
}

TEST(Zinstext, OverflowIntoTheLongText) {
  const unsigned short beginn = Tag(1, 2, 2020);
  const std::string eins = "zzgl.  5,00%-Punkte \xFC. Basiszinssatz aus 1234,56 EUR  ab 01.02.20";
  const std::string weiter = ",  5,00%-Punkte \xFC. Basiszinssatz aus 1234,56 EUR  ab 01.02.20";
  // Two items: 126 characters, more than the 120 that a finished line keeps: the line moves
  // into the long text after the last item and the field reads "s.Anlage", blank-filled to its
  // 150 characters. Four: the line passed 130 before the fourth, which goes straight into the
  // long text behind the line.
  Zinstext zwei("EUR");
  Zinstext vier("EUR");
  for (int i = 0; i < 2; ++i) zwei.Eintrag(*Zinseintrag(Posten('Z', 5, 1234.56, beginn)));
  for (int i = 0; i < 4; ++i) vier.Eintrag(*Zinseintrag(Posten('Z', 5, 1234.56, beginn)));
  ASSERT_EQ(eins.size() + weiter.size(), 126u);
  EXPECT_FALSE(zwei.HatLangtext());
  zwei.Abschliessen();
  EXPECT_TRUE(zwei.HatLangtext());
  EXPECT_EQ(zwei.Langtext(), eins + weiter);
  EXPECT_EQ(zwei.Zeile(), Zeile("s.Anlage"));
  EXPECT_TRUE(vier.HatLangtext());
  EXPECT_EQ(vier.Zeile(), Zeile("s.Anlage"));
  EXPECT_EQ(vier.Langtext(), eins + weiter + weiter + weiter);
  // One item stays in the line.
  Zinstext einer("EUR");
  einer.Eintrag(*Zinseintrag(Posten('Z', 5, 1234.56, beginn)));
  einer.Abschliessen();
  EXPECT_FALSE(einer.HatLangtext());
}

TEST(Zinstext, TodayAfterAbAndTheAdditions) {
  const unsigned short beginn = Tag(1, 2, 2020);
  Zinstext t("EUR");
  t.Eintrag(*Zinseintrag(Posten('N', 5, 100, beginn, KVI_NO_DATE, "Tab 7")));
  t.Eintrag(*Zinseintrag(Posten('N', 5, 100, KVI_NO_DATE)));
  t.Abschliessen();
  t.HeuteEinsetzen(Tag(15, 3, 2024));
  // Only the " ab " that introduces a date: not the "ab" of "Tab 7", not "Zustellung des MB".
  const std::string zeile =
      "zzgl.  5,00% aus 100,00 EUR Re.Nr. Tab 7 ab 15.03.24,  5,00% aus 100,00 EUR  ab Zustellung "
      "des MB";
  EXPECT_EQ(t.Zeile(), Zeile(zeile));
  // The arrears one blank behind the line, the next text behind their currency; a line of 125
  // characters and more opens the long text, which then takes the additional text.
  t.AufgelaufeneZinsen("     12,50");
  t.Zusatz("Mahnkosten");
  EXPECT_EQ(t.Zeile(), Zeile(zeile + " zzgl aufgel.Zinsen     12,50 EUR"));
  EXPECT_EQ(t.Langtext(), " u. Mahnkosten");

  struct Fall {
    Zinsposten posten;
    std::size_t zeile;  // characters of the line after the item
    std::string zeileDanach;
    std::string langtext;
  } const faelle[] = {
      // 53 characters: arrears and additional text behind it, no long text.
      {Posten('N', 5, 1234.56, beginn, KVI_NO_DATE, "Tab 7"), 53,
       "zzgl.  5,00% aus 1234,56 EUR Re.Nr. Tab 7 ab 01.02.20 zzgl aufgel.Zinsen     12,50 EUR "
       "u. Mahnkosten ",
       ""},
      // 120 characters: the arrears no longer fit behind it and go to the long text after a
      // blank; the additional text still goes to the line.
      {Posten('M', 5, 1234.56, beginn, Tag(31, 12, 2021), "RE-2024-000001700000", 4), 120,
       "zzgl.  5,00%-Punkte \xFC. Basiszinssatz mindest. 4,00% aus 1234,56 EUR Re.Nr. "
       "RE-2024-000001700000 ab 01.02.20 bis 31.12.21 u. Mahnkosten ",
       " zzgl aufgel.Zinsen     12,50 EUR"},
      // 121 characters: the finished line moved into the long text, N kept; the additional text
      // stands at N behind "s.Anlage".
      {Posten('M', 5, 12345.67, beginn, Tag(31, 12, 2021), "RE-2024-000001700000", 4), 121,
       "s.Anlage" + std::string(113, ' ') + " u. Mahnkosten ",
       "zzgl.  5,00%-Punkte \xFC. Basiszinssatz mindest. 4,00% aus 12345,67 EUR Re.Nr. "
       "RE-2024-000001700000 ab 01.02.20 bis 31.12.21 zzgl aufgel.Zinsen     12,50 EUR"},
  };
  for (const Fall& f : faelle) {
    Zinstext z("EUR");
    z.Eintrag(*Zinseintrag(f.posten));
    z.Abschliessen();
    z.AufgelaufeneZinsen("     12,50");
    z.Zusatz("Mahnkosten");
    EXPECT_EQ(z.Zeile(), Zeile(f.zeileDanach)) << f.zeile;
    EXPECT_EQ(z.Langtext(), f.langtext) << f.zeile;
    EXPECT_EQ(z.HatLangtext(), !f.langtext.empty()) << f.zeile;
  }
}

// No interest item: neither the arrears nor the additional text go anywhere but within the
// line's 150 characters (the caller passes them only when there are items).
TEST(Zinstext, NoItemsLeaveAnEmptyLine) {
  Zinstext t("DM ");
  t.Abschliessen();
  EXPECT_FALSE(t.HatEintraege());
  EXPECT_EQ(t.Zeile(), std::string(150, ' '));
}

}  // namespace
