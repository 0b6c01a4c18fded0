// KaViZvComboFuelFunc on the lists of a claim-entry mask: the choice lists, selection and
// counting, the iterators, the edits of lines, the interest of interest lines and the posting of
// the chosen debtor's claim entry into the claims account.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "enforce32/exports.h"
#include "enforce32/testing/rate_fixture.h"
#include "enforce32/testing/taken_once_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;
using kvi::LineField;
using kvi::LineFieldPadded;
using kvi::testing::Day;

constexpr int kL = 10;  // the list field

// A 150-character line with texts at their first columns.
std::string ListenZeile(std::vector<std::pair<int, std::string>> felder, int breite = 150) {
  std::string zeile(static_cast<std::size_t>(breite), ' ');
  for (const auto& [spalte, text] : felder) zeile.replace(spalte, text.size(), text);
  return zeile;
}

std::string OhneEndblanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct EingabeListenMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit EingabeListenMaske(const std::string& fixture = "", FieldKind art = FieldKind::MultiList)
      : office(fixture) {
    mask.AddField(kL, art);
    for (int f = 20; f <= 28; ++f) mask.AddField(f, FieldKind::Long);
    for (int f = 30; f <= 33; ++f) mask.AddField(f, FieldKind::Text, 40);
    mask.AddField(34, FieldKind::Double);
    mask.AddField(35, FieldKind::Date);
    Journal::Instance().Clear();
  }
  ~EingabeListenMaske() { Journal::Instance().Clear(); }
  TListBox& Liste(int feld = kL) {
    return *static_cast<TListBox*>(mask.Field(feld)->control.get());
  }
  void Zeilen(const std::vector<std::string>& zeilen, int feld = kL) {
    for (const std::string& z : zeilen) Liste(feld).AddString(z.c_str());
  }
  int Aufruf(const std::string& args) { return KaViZvComboFuelFunc(&mask, 0, args.c_str()); }
  std::vector<int> Gewaehlt() { return kvi::SelectedLines(Liste()); }
};

TEST(KaViZvComboFuelFunc, ChoiceListsAndTheirTexts) {
  struct Case {
    int modus;
    std::vector<std::string> zeilen;  // all lines, or the first and the last of mode 4
    const char* text;
  };
  const std::vector<Case> cases = {
      {2, {"KV FORDERUNG aus KAUFVERTRAG", "WV FORDERUNG aus WERKVERTRAG"}, ""},
      {3, {"GERI.KOST", "HONORAR", "FEST.KOST", "SONSTIGE"}, "HONORAR"},
      {5,
       {"N=NormalZins § 187I", "Z=Zins ü. Baz § 187I", "M=MindZi ü. Baz § 187I",
        "D=Zins ü. DÜG § 187I", "G=MindZi ü. DÜG § 187I", "n=NormalZins § 187II",
        "z=Zins ü. Baz § 187II", "m=MindZi ü. Baz § 187II", "d=Zins ü. DÜG § 187II",
        "g=MindZi ü. DÜG § 187II"},
       "N=NormalZins § 187I"},
      {6, {"RECHNUNG", "MAHNUNG", "AUFSTEL.", "VERTRAG", "KONTOAUS."}, "RECHNUNG"},
      {8, {"VERZINSLICH", "UNVERZISLICH", "FESTGES.KOST"}, "UNVERZINSLICH"},
  };
  for (const Case& c : cases) {
    EingabeListenMaske m("", FieldKind::Combo);
    m.Zeilen({"alt"});
    EXPECT_EQ(m.Aufruf(std::to_string(c.modus) + ",10"), 0);
    EXPECT_EQ(m.Liste().Items(), c.zeilen) << c.modus;
    EXPECT_EQ(static_cast<TComboBox&>(m.Liste()).Shown(), c.text) << c.modus;
  }
  EingabeListenMaske m("", FieldKind::Combo);
  EXPECT_EQ(m.Aufruf("4,10"), 0);
  const std::vector<std::string>& saetze = m.Liste().Items();
  ASSERT_EQ(saetze.size(), 120u);
  EXPECT_EQ(saetze[0], " 0,00");
  EXPECT_EQ(saetze[5], " 1,25");
  EXPECT_EQ(saetze[40], "10,00");
  EXPECT_EQ(saetze[119], "29,75");
  EXPECT_EQ(static_cast<TComboBox&>(m.Liste()).Shown(), "10,00");
}

// The list field is looked up in the mask that opened the calling mask first; a field that
// neither mask has refuses the count, and the count of the call before stays.
TEST(KaViZvComboFuelFunc, TheListOfTheOpeningMaskFirst) {
  EingabeListenMaske m;
  CKVI_Window unter(m.office.Db(), &m.mask);
  unter.AddField(kL, FieldKind::MultiList);
  unter.AddField(20, FieldKind::Long);
  m.Zeilen({"a", "b", "c"});
  EXPECT_EQ(KaViZvComboFuelFunc(&unter, 0, "28,10,20"), 0);
  EXPECT_EQ(kvi::ReadLong(&unter, 0, 20), 3);
  EXPECT_EQ(KaViZvComboFuelFunc(&unter, 0, "28,11,20"), 1000);
  EXPECT_EQ(kvi::ReadLong(&unter, 0, 20), 3);
}

TEST(KaViZvComboFuelFunc, SelectionAndCounting) {
  // Lines with two-digit numbers at 63-64 (one of them blank).
  const std::vector<std::string> zeilen = {ListenZeile({{63, "04"}}), ListenZeile({{63, "  "}}),
                                           ListenZeile({{63, "11"}})};
  struct Case {
    const char* args;
    std::vector<int> vorher;    // selected before
    std::vector<int> gewaehlt;  // selected after
    int feld;                   // field 20 afterwards
  };
  const std::vector<Case> cases = {
      {"0,10", {}, {0, 1, 2}, 0}, {"0,10,1", {2}, {0, 2}, 0},
      {"1,10", {0, 2}, {}, 0},    {"7,10,20", {}, {}, 3},
      {"7,10,20,1", {}, {2}, 3},  {"7,10,20,,21", {}, {0, 1}, 0},  // field 21 holds 2
      {"9,10,20", {}, {2}, 12},   {"24,10,20", {1}, {1}, 2},
      {"24,10,20", {}, {}, -1},   {"28,10,20", {}, {}, 3},
  };
  for (const Case& c : cases) {
    EingabeListenMaske m;
    m.Zeilen(zeilen);
    if (!c.vorher.empty()) m.Liste().UserSelect(c.vorher);
    kvi::WriteLong(&m.mask, 0, 21, 2);
    EXPECT_EQ(m.Aufruf(c.args), 0) << c.args;
    EXPECT_EQ(m.Gewaehlt(), c.gewaehlt) << c.args;
    EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 20), c.feld) << c.args;
  }
  // Mode 10: the sum of a column (item 4) plus field 34.
  struct Summe {
    const char* args;
    int spalte;
    double erwartet;
  };
  for (const Summe& s : std::vector<Summe>{{"10,10,34,34,1", 50, 20.25},
                                           {"10,10,34,34,2", 36, 30.25},
                                           {"10,10,34,34,3", 34, 22.5}}) {
    EingabeListenMaske m;
    m.Zeilen(
        {ListenZeile({{s.spalte, "       12,50"}}), ListenZeile({{s.spalte, "       -2,25"}})});
    if (s.spalte == 36) m.Zeilen({ListenZeile({{s.spalte, "       10,00"}})});
    kvi::WriteDouble(&m.mask, 0, 34, s.spalte == 34 ? 12.25 : 10);
    EXPECT_EQ(m.Aufruf(s.args), 0) << s.args;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.mask, 0, 34), s.erwartet) << s.args;
  }
  // Modes 11 and 9: the next number of the lines' beginnings or of columns 63-64. A line whose
  // field is no whole number (a symbol such as "GK" or "a1", the main claim, a text, ".1") is
  // passed over and counts as nothing: neither "a1" nor "1x" as 1, and none refuses the list.
  struct Naechste {
    const char* name;
    const char* args;
    std::vector<std::string> zeilen;
    const char* erwartet;
  };
  const std::vector<Naechste> naechste = {
      {"Zahlen und Text", "11,10,30", {"03 a", "x", "07"}, "08"},
      {"Symbole",
       "11,10,30",
       {"01 Kaufpreis", "a1 Hauptforderung", "GK Gerichtskosten", "07 Zinsen"},
       "08"},
      {"Ziffern mit Buchstaben", "11,10,30", {"03 a", "1x", "07"}, "08"},
      {"nur Symbole", "11,10,30", {"a1 Hauptforderung", "GK Gerichtskosten"}, "01"},
      {"Spalte 63 mit Punkt",
       "9,10,20",
       {ListenZeile({{63, "04"}}), ListenZeile({{63, ".1"}}), ListenZeile({{63, "a1"}})},
       "5"},
  };
  for (const Naechste& n : naechste) {
    EingabeListenMaske m;
    m.Zeilen(n.zeilen);
    EXPECT_EQ(m.Aufruf(n.args), 0) << n.name;
    const std::string feld = n.args[0] == '9' ? std::to_string(kvi::ReadLong(&m.mask, 0, 20))
                                              : kvi::ReadText(&m.mask, 0, 30, 10);
    EXPECT_EQ(feld, n.erwartet) << n.name;
    EXPECT_TRUE(Journal::Instance().Lines().empty()) << n.name;
  }
  EingabeListenMaske m;
  Journal::Instance().Clear();
  // A column that holds no amount: reported, the field untouched.
  m.Zeilen({ListenZeile({{50, "       12,x0"}})});
  kvi::WriteDouble(&m.mask, 0, 34, 7);
  EXPECT_EQ(m.Aufruf("10,10,34,34,1"), 1000);
  EXPECT_EQ(kvi::ReadDouble(&m.mask, 0, 34), 7);
  EXPECT_EQ(Journal::Instance().Lines().size(), 1u);
}

TEST(KaViZvComboFuelFunc, IteratorsWalkTheLines) {
  // Mode 19 over two debtor lines, then past the end.
  EingabeListenMaske m;
  m.Zeilen({"Müller, Hans       A4711", "Schulz GmbH        B12"});
  std::vector<std::string> gesehen;
  for (int runde = 0; runde < 3; ++runde) {
    EXPECT_EQ(m.Aufruf("19,10,20,21,30,31"), 0);
    gesehen.push_back(std::to_string(kvi::ReadLong(&m.mask, 0, 20)) + "/" +
                      std::to_string(kvi::ReadLong(&m.mask, 0, 21)) + "/" +
                      kvi::ReadText(&m.mask, 0, 30, 5) + "/" + kvi::ReadText(&m.mask, 0, 31, 40));
  }
  EXPECT_EQ(gesehen,
            (std::vector<std::string>{"4711/1/A/Müller, Hans", "12/2/B/Schulz GmbH", "0/0/E/"}));

  // Mode 20 over the selected claim lines (the second without a date with points).
  EingabeListenMaske f;
  f.Zeilen({ListenZeile({{24, "15.03.2024"},
                         {35, "     1234,56"},
                         {75, "00042"},
                         {80, "K"},
                         {100, "         777"},
                         {117, "S"}}),
            ListenZeile({{0, "nicht gewählt"}}),
            ListenZeile({{24, "15032024  "}, {35, "       -5,00"}, {75, "    7"}, {80, "L"}})});
  f.Liste().UserSelect({0, 2});
  const char* args = "20,10,20,21,34,30,35,31,22";
  EXPECT_EQ(f.Aufruf(args), 0);
  EXPECT_EQ(kvi::ReadLong(&f.mask, 0, 20), 1);
  EXPECT_EQ(kvi::ReadLong(&f.mask, 0, 21), 42);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(&f.mask, 0, 34), 1234.56);
  EXPECT_EQ(kvi::ReadDate(&f.mask, 0, 35), Day("15.03.2024"));
  EXPECT_EQ(kvi::ReadText(&f.mask, 0, 30, 5) + kvi::ReadText(&f.mask, 0, 31, 5), "KS");
  EXPECT_EQ(kvi::ReadLong(&f.mask, 0, 22), 777);
  EXPECT_EQ(f.Aufruf(args), 0);
  EXPECT_EQ(kvi::ReadLong(&f.mask, 0, 20), 2);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(&f.mask, 0, 34), -5);
  // A date without points is no date, not the day 0 (01.01.1900).
  EXPECT_EQ(kvi::ReadDate(&f.mask, 0, 35), KVI_NO_DATE);
  // Past the last one every field of a claim is emptied: the last claim never stands as one more.
  EXPECT_EQ(f.Aufruf(args), 0);
  EXPECT_EQ(kvi::ReadLong(&f.mask, 0, 20), 0);
  EXPECT_EQ(kvi::ReadLong(&f.mask, 0, 21), 0);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(&f.mask, 0, 34), 0);
  EXPECT_EQ(kvi::ReadText(&f.mask, 0, 30, 5) + kvi::ReadText(&f.mask, 0, 31, 5), "");
  EXPECT_EQ(kvi::ReadDate(&f.mask, 0, 35), KVI_NO_DATE);
  EXPECT_EQ(kvi::ReadLong(&f.mask, 0, 22), 0);

  // Mode 22: the first 25 characters of each line.
  EingabeListenMaske z;
  z.Zeilen({"ein Text, der länger ist als fünfundzwanzig", "kurz"});
  EXPECT_EQ(z.Aufruf("22,10,20,30"), 0);
  EXPECT_EQ(kvi::ReadText(&z.mask, 0, 30, 40), "ein Text, der länger ist ");
  EXPECT_EQ(z.Aufruf("22,10,20,30"), 0);
  EXPECT_EQ(kvi::ReadText(&z.mask, 0, 30, 40), "kurz");
  EXPECT_EQ(kvi::ReadLong(&z.mask, 0, 20), 2);
  EXPECT_EQ(z.Aufruf("22,10,20,30"), 0);
  EXPECT_EQ(kvi::ReadLong(&z.mask, 0, 20), 0);
  EXPECT_EQ(kvi::ReadText(&z.mask, 0, 30, 40), "");
}

// Mode 25: the number 75-86 and the enforcement order of the measure at 13-22.
TEST(KaViZvComboFuelFunc, MeasuresOfTheSelectedLines) {
  EingabeListenMaske m(
      "table VEMASSN\n"
      "D_VEM_MASSN=PFUEB D_VEM_NAME=Pfändung D_VEM_DCZVA_AUTO=31\n"
      "D_VEM_MASSN=EV D_VEM_NAME=Vermögensauskunft D_VEM_DCZVA_AUTO=538976288\n");  // four blanks
  m.Zeilen({ListenZeile({{13, "PFUEB"}, {75, "123456"}}), ListenZeile({{13, "EV"}, {75, "9"}}),
            ListenZeile({{13, "FEHLT"}, {75, "5"}})});
  m.Liste().UserSelect({0, 1, 2});
  std::vector<std::pair<long, long>> gesehen;
  for (int runde = 0; runde < 3; ++runde) {
    kvi::WriteLong(&m.mask, 0, 22, -1);
    EXPECT_EQ(m.Aufruf("25,10,20,21,22"), 0);
    gesehen.emplace_back(kvi::ReadLong(&m.mask, 0, 21), kvi::ReadLong(&m.mask, 0, 22));
  }
  EXPECT_EQ(gesehen, (std::vector<std::pair<long, long>>{{123456, 31}, {9, 0}, {5, 0}}));
  EXPECT_EQ(m.Aufruf("25,10,20,21,22"), 0);
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 20), 0);
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 21), 0);  // no number of the last measure stands
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 22), 0);
}

TEST(KaViZvComboFuelFunc, LinesMovedAndEdited) {
  // Modes 13 and 14 move the selected lines between two lists.
  EingabeListenMaske m;
  m.mask.AddField(11, FieldKind::MultiList);
  m.Zeilen({"a", "b", "c"});
  m.Zeilen({"x"}, 11);
  m.Liste().UserSelect({0, 2});
  EXPECT_EQ(m.Aufruf("13,10,11"), 0);
  EXPECT_EQ(m.Liste().Items(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(m.Liste(11).Items(), (std::vector<std::string>{"x", "a", "c"}));
  m.Liste(11).UserSelect({0});
  EXPECT_EQ(m.Aufruf("14,10,11"), 0);
  EXPECT_EQ(m.Liste().Items(), (std::vector<std::string>{"b", "x"}));
  EXPECT_EQ(m.Liste(11).Items(), (std::vector<std::string>{"a", "c"}));

  // Mode 23 removes the cost lines 24 and 46 without a number; mode 27 cuts at index 2.
  EingabeListenMaske k;
  k.Zeilen({ListenZeile({{0, "24"}, {90, "    0"}}), ListenZeile({{0, "24"}, {90, "    3"}}),
            ListenZeile({{0, "46"}}), ListenZeile({{0, "25"}}),
            ListenZeile({{0, "46"}, {90, "   12"}})});
  EXPECT_EQ(k.Aufruf("23,10"), 0);
  ASSERT_EQ(k.Liste().GetCount(), 3);
  EXPECT_EQ(*kvi::ZeilenAnzahl(kvi::ReadListLine(k.Liste(), 0), {90, 5}, "Die Zahl"), 3);
  EingabeListenMaske f;
  f.Zeilen({"1", "2", "3", "4", "5"});
  EXPECT_EQ(f.Aufruf("27,10,2"), 0);
  EXPECT_EQ(f.Liste().Items(), (std::vector<std::string>{"1", "2"}));

  // Mode 26: day numbers at 40 and 51 written as dates; a line too short is left alone.
  EingabeListenMaske t;
  std::string zeile = ListenZeile({{0, "Tage"}}, 70);
  const unsigned short tag1 = Day("15.03.2024"), tag2 = Day("01.12.1999");
  zeile.replace(40, 2, reinterpret_cast<const char*>(&tag1), 2);
  zeile.replace(51, 2, reinterpret_cast<const char*>(&tag2), 2);
  t.Zeilen({zeile, "kurz"});
  EXPECT_EQ(t.Aufruf("26,10"), 0);
  const std::string neu = kvi::ReadListLine(t.Liste(), 0);
  EXPECT_EQ(neu.substr(40, 10) + "|" + neu.substr(51, 10), "15.03.2024|01.12.1999");
  EXPECT_EQ(kvi::ReadListLine(t.Liste(), 1), "kurz");
}

// Mode 26 writes each date once: called again it finds the texts it wrote (also "no date" as
// blanks) and changes no line and no selection; after the list is filled afresh with the day
// numbers it writes the same texts, and beside lines written before it writes only a new one's.
TEST(KaViZvComboFuelFunc, ModeTwentySixWritesEachDateOnce) {
  auto tage = [](const char* text, unsigned short tag1, unsigned short tag2) {
    std::string zeile = ListenZeile({{0, text}}, 70);
    zeile.replace(40, 2, reinterpret_cast<const char*>(&tag1), 2);
    zeile.replace(51, 2, reinterpret_cast<const char*>(&tag2), 2);
    return zeile;
  };
  const std::vector<std::string> roh = {tage("eins", Day("15.03.2024"), Day("01.12.1999")),
                                        tage("zwei", KVI_NO_DATE, Day("31.12.2030"))};
  auto daten = [](const std::vector<std::string>& zeilen) {
    std::vector<std::string> d;
    for (const std::string& z : zeilen) d.push_back(z.substr(40, 10) + "|" + z.substr(51, 10));
    return d;
  };
  EingabeListenMaske t;
  t.Zeilen(roh);
  EXPECT_EQ(t.Aufruf("26,10"), 0);
  const std::vector<std::string> einmal = t.Liste().Items();
  EXPECT_EQ(daten(einmal),
            (std::vector<std::string>{"15.03.2024|01.12.1999", "          |31.12.2030"}));
  t.Liste().UserSelect({1});
  EXPECT_EQ(t.Aufruf("26,10"), 0);
  EXPECT_EQ(t.Liste().Items(), einmal);
  EXPECT_EQ(t.Gewaehlt(), std::vector<int>{1});

  t.Liste().ClearList();
  t.Zeilen(roh);
  EXPECT_EQ(t.Aufruf("26,10"), 0);
  EXPECT_EQ(t.Liste().Items(), einmal);

  t.Zeilen({tage("drei", Day("29.02.2024"), Day("01.01.2000"))});
  EXPECT_EQ(t.Aufruf("26,10"), 0);
  const std::vector<std::string> halbNeu = t.Liste().Items();
  ASSERT_EQ(halbNeu.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(halbNeu.begin(), halbNeu.begin() + 2), einmal);
  EXPECT_EQ(daten({halbNeu[2]}), std::vector<std::string>{"29.02.2024|01.01.2000"});
  EXPECT_TRUE(Journal::Instance().Lines().empty());
}

TEST(KaViZvComboFuelFunc, ModeTwentyOneCompletesAmounts) {
  // Item 2 = 1: "mb" lines give their amount 107-118; amounts 14-25 of 0 become the sum of
  // 71-82, 83-94 and 95-106 (absolute values).
  EingabeListenMaske m;
  m.Zeilen({ListenZeile({{0, "mb"},
                         {14, "        0,00"},
                         {71, "       10,00"},
                         {83, "       -2,50"},
                         {95, "        1,25"},
                         {107, "       99,90"}}),
            ListenZeile({{0, "xx"}, {14, "        5,00"}, {71, "       10,00"}})});
  EXPECT_EQ(m.Aufruf("21,10,1,34"), 0);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.mask, 0, 34), 99.90);
  EXPECT_EQ(LineField(kvi::ReadListLine(m.Liste(), 0), {14, 12}), "       13,75");
  EXPECT_EQ(LineField(kvi::ReadListLine(m.Liste(), 1), {14, 12}), "        5,00");

  // Any other item 2: amounts 35-46 of 0 (every amount for a DM list in a DM office marked
  // "EUR") become the sum of 81-92, 93-104 and 105-116; an "ii" line's text moves to column 0.
  struct Case {
    const char* buero;  // the office currency
    const char* waehrung;
    const char* betrag0;  // line 0 afterwards, 35-46
    const char* betrag1;
  };
  const std::vector<Case> cases = {
      {"EUR", "", "       30,00", "        7,00"},
      {"EUR", "EUR", "       30,00", "        7,00"},  // books in EUR: "EUR" counts as blank
      {"DM", "EUR", "       15,34", "        5,11"},   // 30 DM and 10 DM in euro
  };
  for (const Case& c : cases) {
    EingabeListenMaske e(std::string("table BUERO\nD_OF_KO_WAEHRUNG=") + c.buero + "\n");
    e.Zeilen({ListenZeile({{35, "        0,00"},
                           {81, "       10,00"},
                           {93, "       15,00"},
                           {105, "       -5,00"}}),
              ListenZeile({{35, "        7,00"},
                           {50, "Gerichtsvollzieher"},
                           {81, "       10,00"},
                           {118, "ii"}})});
    kvi::WriteText(&e.mask, 0, 30, c.waehrung);
    EXPECT_EQ(e.Aufruf("21,10,0,30"), 0) << c.buero << c.waehrung;
    const std::string z0 = kvi::ReadListLine(e.Liste(), 0), z1 = kvi::ReadListLine(e.Liste(), 1);
    EXPECT_EQ(LineField(z0, {35, 12}), c.betrag0) << c.buero << c.waehrung;
    EXPECT_EQ(LineField(z1, {35, 12}), c.betrag1) << c.buero << c.waehrung;
    EXPECT_EQ(LineField(z1, {0, 19}), "Gerichtsvollzieher ");
    EXPECT_EQ(LineFieldPadded(z1, {50, 19}), std::string(19, ' '));
    // Called again: the amounts come from the line's own columns, the text has moved; the
    // lines stay as they are.
    EXPECT_EQ(e.Aufruf("21,10,0,30"), 0);
    EXPECT_EQ(kvi::ReadListLine(e.Liste(), 0), z0) << c.buero << c.waehrung;
    EXPECT_EQ(kvi::ReadListLine(e.Liste(), 1), z1) << c.buero << c.waehrung;
  }
}

// Interest lines: rate 5-9, start 12-21, end 23-32, principal 34-45, interest 47-58, period 67,
// today mark 68, kind 69, minimum rate 95-106.
std::string Zinszeile(const char* satz, const char* von, const char* bis, const char* kapital,
                      char art, const char* mindest = "") {
  return ListenZeile({{5, satz},
                      {12, von},
                      {23, bis},
                      {34, kapital},
                      {67, "1"},
                      {69, std::string(1, art)},
                      {95, mindest}});
}

TEST(KaViZvComboFuelFunc, ModeTwelveTheInterestOfEveryLine) {
  using namespace std::chrono;
  kvi::SetClock(kvi::LocalTime{local_days{year{2024} / 3 / 15}});
  struct Case {
    const char* name;
    char methode;
    std::string zeile;
    const char* zinsen;  // columns 47-58 afterwards
  };
  const std::vector<Case> cases = {
      // 30/360: 15.01. to 15.03.2024, 60 days: 1000 × 5 % × 60 / 360.
      {"fest 30/360", '1', Zinszeile(" 5,00", "15.01.2024", "15.03.2024", "     1000,00", 'N'),
       "        8,33"},
      // § 187 II by 30/360: one day more than without the start day, also from 1 March (not
      // 27.02., 34 days): 01.03. to 31.03.2005 (the 31st as the 30th) 29 + 1 = 30 days, a whole
      // month: 1200 × 6 % × 30 / 360 = 6,00 (not 6,80, nor 6,20 of 31 days); from 01.07. to
      // 30.07.2005 29 + 1 = 30 days = 6,00 (not 31 days from 29.06.); by actual days from the
      // day before: 31 days of 365.
      {"§ 187 II", '1', Zinszeile(" 6,00", "01.03.2005", "31.03.2005", "     1200,00", 'n'),
       "        6,00"},
      {"§ 187 II, 1 July", '1', Zinszeile(" 6,00", "01.07.2005", "30.07.2005", "     1200,00", 'n'),
       "        6,00"},
      {"§ 187 II taggenau", '2',
       Zinszeile(" 6,00", "01.03.2005", "31.03.2005", "     1200,00", 'n'), "        6,12"},
      // A start on the base rate's first entry (01.01.2002, 2,57 %) by actual days: the count
      // runs from the day before, at the start day's rate: 74 days of 365 at 7,57 % on 10000.
      {"§ 187 II from the first entry", '2',
       Zinszeile(" 5,00", "01.01.2002", "15.03.2002", "    10000,00", 'z'), "      153,47"},
      // d (DÜG, start day counted) like every small letter (it was left as D): 15.03. to
      // 15.04.2000 by 30/360 at 2,68 % (from 01.01.2000) + 5 = 7,68 %, 30 + 1 = 31 days on
      // 10000: 66,1333 -> 66,13 (D: 30 days, 64,00).
      {"§ 187 II DÜG", '1', Zinszeile(" 5,00", "15.03.2000", "15.04.2000", "    10000,00", 'd'),
       "       66,13"},
      // Actual days, 181 days of 2023: 1000 × 3,65 % × 181 / 365.
      {"fest taggenau", '2', Zinszeile(" 3,65", "01.01.2023", "01.07.2023", "     1000,00", 'N'),
       "       18,10"},
      // Base rate 1,62 % and from 01.07.2023 3,12 %, 5 points above: 180 days at 6,62 % and
      // 184 days at 8,12 % on 10000: 326,47 + 409,34.
      {"Basiszins", '2', Zinszeile(" 5,00", "01.01.2023", "31.12.2023", "    10000,00", 'Z'),
       "      735,81"},
      // Base rate -0,88 % in 2021 plus 5 is below the minimum of 6 %: 181 days at 6 % on 10000,
      // in two parts at the rate change on 01.07. (295,89 + 1,64).
      {"Mindestzins", '2',
       Zinszeile(" 5,00", "01.01.2021", "01.07.2021", "    10000,00", 'M', "        6,00"),
       "      297,53"},
      // No end date: today, 15.02. to 15.03.2024 by 30/360: 1000 × 5 % × 30 / 360.
      {"heute", '1', Zinszeile(" 5,00", "15.02.2024", "", "     1000,00", 'N'), "        4,17"},
  };
  for (const Case& c : cases) {
    EingabeListenMaske m(kvi::testing::RateFixture());
    m.mask.AddField(30, FieldKind::Text, 1);
    kvi::WriteText(&m.mask, 0, 30, std::string(1, c.methode));
    m.Zeilen({c.zeile});
    EXPECT_EQ(m.Aufruf("12,10,30,31"), 0) << c.name;
    const std::string zeile = kvi::ReadListLine(m.Liste(), 0);
    EXPECT_EQ(LineField(zeile, {47, 12}), c.zinsen) << c.name;
    EXPECT_EQ(m.Gewaehlt(), std::vector<int>{0}) << c.name;
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 31, 5), "0") << c.name;
    EXPECT_TRUE(Journal::Instance().Lines().empty()) << c.name;
    if (std::string(c.name) == "heute") {
      EXPECT_EQ(std::string(LineField(zeile, {23, 10})) + LineField(zeile, {68, 1}).data()[0],
                "15.03.20241");
    }
  }
  kvi::ResetClock();

  // A selection made before stays, the computed line is selected besides it; a line of another
  // kind is left as it is.
  EingabeListenMaske w;
  const std::string andere = Zinszeile(" 5,00", "15.01.2024", "15.03.2024", "     1000,00", 'X');
  w.Zeilen({andere, Zinszeile(" 5,00", "15.01.2024", "15.03.2024", "     1000,00", 'N')});
  w.Liste().UserSelect({0});
  w.mask.AddField(30, FieldKind::Text, 1);
  kvi::WriteText(&w.mask, 0, 30, "1");
  EXPECT_EQ(w.Aufruf("12,10,30,31"), 0);
  EXPECT_EQ(w.Gewaehlt(), (std::vector<int>{0, 1}));
  EXPECT_EQ(kvi::ReadListLine(w.Liste(), 0), andere);
  EXPECT_EQ(LineField(kvi::ReadListLine(w.Liste(), 1), {47, 12}), "        8,33");

  // A line without interest (another kind, or no principal yet) keeps its blank end date: today
  // goes into a line only together with its interest.
  for (char art : {'X', 'N'}) {
    EingabeListenMaske o;
    const std::string zeile =
        Zinszeile(" 5,00", "15.01.2024", "", art == 'N' ? "        0,00" : "     1000,00", art);
    o.Zeilen({zeile});
    o.mask.AddField(30, FieldKind::Text, 1);
    kvi::WriteText(&o.mask, 0, 30, "1");
    EXPECT_EQ(o.Aufruf("12,10,30,31"), 0) << art;
    EXPECT_EQ(kvi::ReadListLine(o.Liste(), 0), zeile) << art;
    EXPECT_TRUE(o.Gewaehlt().empty()) << art;
  }

  // An empty list: "1". A principal that is no amount, or negative: the step is refused whole
  // (1000): the line after it, computed first, stays as it was too, and nothing is selected.
  EingabeListenMaske leer;
  EXPECT_EQ(leer.Aufruf("12,10,30,31"), 0);
  EXPECT_EQ(kvi::ReadText(&leer.mask, 0, 31, 5), "1");
  for (const char* kapital : {"     12x0,00", "     -100,00"}) {
    EingabeListenMaske m;
    const std::string zeile = Zinszeile(" 5,00", "15.01.2024", "15.03.2024", kapital, 'N');
    const std::string gut = Zinszeile(" 5,00", "15.01.2024", "15.03.2024", "     1000,00", 'N');
    m.Zeilen({zeile, gut});
    kvi::WriteText(&m.mask, 0, 30, "1");
    EXPECT_EQ(m.Aufruf("12,10,30,31"), 1000);
    EXPECT_EQ(kvi::ReadListLine(m.Liste(), 0), zeile) << kapital;
    EXPECT_EQ(kvi::ReadListLine(m.Liste(), 1), gut) << kapital;
    EXPECT_TRUE(m.Gewaehlt().empty()) << kapital;
    EXPECT_EQ(Journal::Instance().Lines().size(), 1u) << kapital;
    Journal::Instance().Clear();
  }
  // A start or end date that does not exist was passed over without a word (an end date read
  // as none ran the interest to today): it is shown, the step refused and the line stays as it
  // is.
  for (const auto& [von, bis] :
       {std::pair{"31.02.2024", "15.03.2024"}, std::pair{"15.01.2024", "30.02.2024"}}) {
    EingabeListenMaske m;
    const std::string zeile = Zinszeile(" 5,00", von, bis, "     1000,00", 'N');
    m.Zeilen({zeile});
    kvi::WriteText(&m.mask, 0, 30, "1");
    EXPECT_EQ(m.Aufruf("12,10,30,31"), 1000);
    EXPECT_EQ(kvi::ReadListLine(m.Liste(), 0), zeile) << von << bis;
    ASSERT_EQ(Journal::Instance().Lines().size(), 1u) << von << bis;
    EXPECT_NE(Journal::Instance().Lines()[0].find("ist kein gültiges Datum"), std::string::npos);
    Journal::Instance().Clear();
  }
}

// A list reads each series once for all its lines; the next call reads it as it stands then,
// and an entry out of place is refused for every line of its series. By 30/360, rate 5 points
// above the base rate, a year's rate: 15.01. to 15.03.2024 at 8,62 %, 60 days on 1200 and on
// 2400: 17,24 and 34,48; the DÜG line 15.03. to 15.04.2000 at 7,68 %, 30 days on 10000: 64,00.
// With a base rate of 1,38 % from 01.02.2024: 15 days at 8,62 % and 45 at 6,38 %, 4,31 + 9,57 =
// 13,88 and 8,62 + 19,14 = 27,76.
TEST(KaViZvComboFuelFunc, ModeTwelveReadsEachSeriesOncePerCall) {
  using kvi::testing::RateLine;
  EingabeListenMaske m(kvi::testing::RateFixture());
  m.Zeilen({Zinszeile(" 5,00", "15.01.2024", "15.03.2024", "     1200,00", 'Z'),
            Zinszeile(" 5,00", "15.03.2000", "15.04.2000", "    10000,00", 'D'),
            Zinszeile(" 5,00", "15.01.2024", "15.03.2024", "     2400,00", 'Z')});
  kvi::WriteText(&m.mask, 0, 30, "1");
  auto zinsen = [&] {
    std::vector<std::string> z;
    for (int i = 0; i < 3; ++i)
      z.emplace_back(LineField(kvi::ReadListLine(m.Liste(), i), {47, 12}));
    return z;
  };
  EXPECT_EQ(m.Aufruf("12,10,30,31"), 0);
  EXPECT_EQ(zinsen(), (std::vector<std::string>{"       17,24", "       64,00", "       34,48"}));

  m.office.Load(std::string("table ZVKONST record DISKONT\n") + RateLine("BRD", "01.02.2024", 138));
  EXPECT_EQ(m.Aufruf("12,10,30,31"), 0);
  const std::vector<std::string> neu{"       13,88", "       64,00", "       27,76"};
  EXPECT_EQ(zinsen(), neu);
  EXPECT_TRUE(Journal::Instance().Lines().empty());

  // An entry of 01.01.2013 under a key behind every other: each base-rate line shows the
  // refusal and keeps its figure, the step is refused (1000); the DÜG line is computed.
  m.office.Load(std::string("table ZVKONST record DISKONT\n") +
                RateLine("BRD", "01.01.2013", -13, '1', "9999999"));
  EXPECT_EQ(m.Aufruf("12,10,30,31"), 1000);
  EXPECT_EQ(zinsen(), neu);
  ASSERT_EQ(Journal::Instance().Lines().size(), 2u);
  for (const std::string& box : Journal::Instance().Lines())
    EXPECT_NE(box.find("Der Tag 01.01.2013 liegt nicht nach dem Tag 01.07.2025"), std::string::npos)
        << box;
}

// Modes 15 and 16: the claim entry of the one debtor chosen. Account 5 has its header at 4.
struct Buchung : EingabeListenMaske {
  explicit Buchung(const char* kopf = "D_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=4\n")
      : EingabeListenMaske(std::string("table MAND3 record MAND3INC\n") + kopf +
                           "table MAND3\nD_KTONR=5 D_BELDAT=01.02.2024 D_ZAEHLER=4 D_ZINSSYMB=a1 "
                           "D_TEXT=Altforderung\n") {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Date);
    mask.AddField(4, FieldKind::Text, 2);
    mask.AddField(5, FieldKind::Text, 20);
    mask.AddTransferDefinition(
        {"KONTO",
         "MAND3",
         "MAND3SA",
         {{1, "D_KTONR"}, {2, "D_ZAEHLER"}, {3, "D_BELDAT"}, {4, "D_ZINSSYMB"}, {5, "D_TEXT"}}});
    kvi::WriteLong(&mask, 0, 1, 5);
    kvi::WriteLong(&mask, 0, 2, 6);
    kvi::WriteDate(&mask, 0, 3, Day("15.03.2024"));
    kvi::WriteText(&mask, 0, 4, "a1");
    kvi::WriteText(&mask, 0, 5, "Forderung");
    Zeilen({"Müller, Hans       A4711", "Schulz GmbH        B12"});
  }
  // The account: "K<header>" and each entry as "<counter>:<debtor>:<text>".
  std::string Konto() {
    std::string text;
    kvi::Record satz(&mask, "MAND3", "MAND3SA", 1);
    satz.FillKey('\0');
    int32_t konto = 5;
    satz.SetKey(0, std::string(reinterpret_cast<const char*>(&konto), 4));
    for (int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL); status == ISAM_OK;
         status = satz.Read(ISAM_GET_NEXT)) {
      if (!text.empty()) text += ' ';
      if (satz.Word(4) == 0 && satz.Word(6) == 0)
        text += "K" + std::to_string(satz.Word(8));
      else
        text += std::to_string(satz.Word(6)) + ":" + std::to_string(satz.Long(13)) + ":" +
                OhneEndblanks(satz.Text(66, 19));
    }
    return text;
  }
};

TEST(KaViZvComboFuelFunc, ThePostingOfTheChosenDebtor) {
  struct Case {
    const char* name;
    const char* kopf;  // fixture line of the header, "" for none
    std::vector<int> gewaehlt;
    const char* symbol;
    int ergebnis;
    const char* danach;
    const char* meldung;
  };
  const std::vector<Case> cases = {
      {"einer",
       "D_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=4\n",
       {1},
       "a1",
       0,
       "K6 4:0:Altforderung 6:12:Schulz GmbH",
       ""},
      // The header stays above a lower counter; an "ii" entry keeps its text.
      {"Kopf höher",
       "D_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=9\n",
       {0},
       "ii",
       0,
       "K9 4:0:Altforderung 6:4711:Forderung",
       ""},
      {"ohne Kopf",
       "D_KTONR=7 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=1\n",
       {0},
       "a1",
       0,
       "K6 4:0:Altforderung 6:4711:Müller, Hans",
       ""},
      {"keiner",
       "D_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=4\n",
       {},
       "a1",
       1000,
       "K4 4:0:Altforderung",
       "Kein Schuldner ausgewählt"},
      {"zwei",
       "D_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=4\n",
       {0, 1},
       "a1",
       1000,
       "K4 4:0:Altforderung",
       "Nur ein Schuldner darf ausgewählt werden"},
  };
  for (const Case& c : cases) {
    Buchung b(c.kopf);
    if (!c.gewaehlt.empty()) b.Liste().UserSelect(c.gewaehlt);
    kvi::WriteText(&b.mask, 0, 4, c.symbol);
    EXPECT_EQ(b.Aufruf("15,10,1,KONTO,"), c.ergebnis) << c.name;
    std::string konto = b.Konto();
    if (std::string(c.name) == "ohne Kopf") konto = konto.substr(0, konto.find(" K1"));
    EXPECT_EQ(konto, c.danach) << c.name;
    const std::vector<std::string> zeilen = Journal::Instance().Lines();
    EXPECT_EQ(!zeilen.empty() && zeilen.front().find(c.meldung) != std::string::npos &&
                  zeilen.front().find("NACHBUCHEN") != std::string::npos,
              *c.meldung != '\0')
        << c.name;
  }
  // Mode 16: the entry at the date of field 35 takes the mask's fields and the debtor.
  Buchung b;
  b.Liste().UserSelect({1});
  kvi::WriteLong(&b.mask, 0, 2, 4);
  kvi::WriteDate(&b.mask, 0, 3, Day("01.02.2024"));
  kvi::WriteDate(&b.mask, 0, 35, Day("01.02.2024"));
  EXPECT_EQ(b.Aufruf("16,10,1,KONTO,,35"), 0);
  EXPECT_EQ(b.Konto(), "K4 4:12:Schulz GmbH");
  kvi::WriteDate(&b.mask, 0, 35, Day("02.02.2024"));  // no entry there
  EXPECT_EQ(b.Aufruf("16,10,1,KONTO,,35"), 1000);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14237});
}

// The posting takes the chosen debtor's claim into the account once: posted again (the same
// entry, the same debtor, also after the debtor list was filled afresh) it leaves the account
// byte for byte as it was and says so; the same counter for another debtor is a conflict and is
// reported as before.
TEST(KaViZvComboFuelFunc, APostingIsTakenOnce) {
  Buchung b;
  b.Liste().UserSelect({1});
  ASSERT_EQ(b.Aufruf("15,10,1,KONTO,"), 0);
  const std::string einmal = kvi::testing::TabelleRoh(&b.mask, "MAND3", "MAND3SA");
  for (bool neuGefuellt : {false, true}) {
    if (neuGefuellt) {
      b.Liste().ClearList();
      b.Zeilen({"Müller, Hans       A4711", "Schulz GmbH        B12"});
      b.Liste().UserSelect({1});
    }
    Journal::Instance().Clear();
    EXPECT_EQ(b.Aufruf("15,10,1,KONTO,"), 0) << neuGefuellt;
    EXPECT_EQ(kvi::testing::TabelleRoh(&b.mask, "MAND3", "MAND3SA"), einmal) << neuGefuellt;
    EXPECT_TRUE(kvi::testing::JournalHat("bereits gebucht")) << neuGefuellt;
  }
  Journal::Instance().Clear();
  b.Liste().UserSelect({0});
  EXPECT_EQ(b.Aufruf("15,10,1,KONTO,"), -1);
  EXPECT_EQ(kvi::testing::TabelleRoh(&b.mask, "MAND3", "MAND3SA"), einmal);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21004});
}

// The posting is one step: a failed write of the header takes the entry back.
TEST(KaViZvComboFuelFunc, AFailedPostingLeavesTheAccount) {
  struct Case {
    int operation;
    const char* kopf;
    int ergebnis;
    int meldung;
  };
  const std::vector<Case> cases = {
      {ISAM_INSERT, "D_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=4\n", -1, 21004},
      {ISAM_UPDATE, "D_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=4\n", 1000, 14230},
  };
  for (const Case& c : cases) {
    Buchung b(c.kopf);
    b.Liste().UserSelect({0});
    b.office.Db()->Engine().TestFaults().FailRecord(c.operation, "MAND3", ISAM_DISK_FULL, 1);
    EXPECT_EQ(b.Aufruf("15,10,1,KONTO,"), c.ergebnis) << c.operation;
    b.office.Db()->Engine().TestFaults().Clear();
    EXPECT_EQ(b.Konto(), "K4 4:0:Altforderung") << c.operation;
    EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{c.meldung}) << c.operation;
  }
  // The header's insert failing takes the entry back too.
  Buchung b("D_KTONR=7 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=1\n");
  b.Liste().UserSelect({0});
  b.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "MAND3", ISAM_DISK_FULL, 2);
  EXPECT_EQ(b.Aufruf("15,10,1,KONTO,"), 1000);
  b.office.Db()->Engine().TestFaults().Clear();
  EXPECT_EQ(b.Konto().substr(0, 20), "4:0:Altforderung K1");
}

}  // namespace
