// Copy costs Nr. 7000 VV in the cost sheet (KaViKorRVG modes 13, 19, 20): the copy rows byte
// for byte, priced by hand at 0,50 / 0,15 EUR a page (in colour 1,00 / 0,30) with the threshold
// of 50 pages of each colour class.
#include "feecalc32/rvg_entry/copy_costs_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/rvg_masks_testing.h"
#include "sheetcore/sheet_line/taken_once_testing.h"

using namespace rvg_test;
using kvi::testing::ExpectSheet;

namespace {

// A row of a copy position: group code at 81, pages at 100-109.
Row Kopie(const char* text, const char* gruppe, long seiten, char nummer, double betrag = 0,
          bool mitBetrag = true, const char* code = "aFOTO") {
  Row row = mitBetrag ? BetragZeile(text, code, betrag, nummer) : TextZeile(text, code, nummer);
  const std::string s = std::to_string(seiten);
  return row.Set(kvi::kSpalteKopienGruppe, gruppe)
      .Set(kvi::kSpalteKopienSeiten, std::string(10 - s.size(), ' ') + s);
}
Row KopieText(const char* text, const char* gruppe, long seiten, char nummer,
              const char* code = "AFOTO") {
  return Kopie(text, gruppe, seiten, nummer, 0, false, code);
}

// Mode 13: K holds the sheet (20) and the settings of items 38-44; E the page counts and the
// eight groups (items 6-37), each with the one text "#1 Seiten".
struct Kopien : Masken {
  Kopien(const Sheet& blatt, int auswahl) {
    Zeilen(K(), 20, blatt, auswahl);
    Zahl(K(), 38, 20);
    Zahl(K(), 39, 20);
    Zahl(K(), 40, 19);
    Text(K(), 41, "OST", 5);
    Text(K(), 42, "0", 1);
    Text(K(), 43, "RVG", 3);
    Text(K(), 44, "0", 1);
    for (int f = 2; f <= 5; ++f) Ganz(E(), f, 0);
    for (int g = 0; g < 8; ++g) {
      Ganz(E(), 6 + 4 * g, 0);
      Text(E(), 7 + 4 * g, "#1 Seiten", 50);
      Text(E(), 8 + 4 * g, "", 50);
      Text(E(), 9 + 4 * g, "", 50);
    }
    Ganz(E(), 46, 0);
  }
  int Eintragen(const std::string& code = "AFOTO") {
    std::string args = "13,20";
    for (int i = 2; i <= 44; ++i) args += "," + std::to_string(i);
    return Rvg(args + "," + code + ",46");
  }
  Sheet Blatt() { return Liste(K(), 20).Items(); }
};

// The RVG of 2013 and later (version '3' of the instance) prices colour apart; the Nr. 7000 VV of
// 2004 (version '1') has one price for every page: 60 pages and 20 in colour are 50 x 0,50 +
// 30 x 0,15 = 29,50 (not 26,50 + 20,00 at the colour price of 2013).
TEST(KopierkostenEintragen, PricesByGroupAndColour) {
  struct Case {
    const char* name;
    int32_t vorher[4];  // items 2-5: billed and further, non-colour and colour
    std::vector<std::pair<int, int32_t>> seiten;  // group, pages
    Sheet neu;
    char version = '3';
  } cases[] = {
      {"40 pages of 1a: 40 x 0,50",
       {0, 0, 0, 0},
       {{0, 40}},
       Join(Kopie("40 Seiten", "1a", 40, '0', 20.00))},
      {"70 pages: 50 x 0,50 + 20 x 0,15",
       {0, 0, 0, 0},
       {{0, 70}},
       Join(Kopie("70 Seiten", "1a", 70, '0', 28.00))},
      {"60 pages counted before (50 + 10): 10 x 0,15",
       {50, 0, 10, 0},
       {{0, 10}},
       Join(Kopie("10 Seiten", "1a", 10, '0', 1.50))},
      {"colour counts apart: 30 colour pages after 60 others, 30 x 1,00",
       {60, 0, 0, 0},
       {{4, 30}},
       Join(Kopie("30 Seiten", "1af", 30, '0', 30.00))},
      {"60 colour pages: 50 x 1,00 + 10 x 0,30",
       {0, 0, 0, 0},
       {{5, 60}},
       Join(Kopie("60 Seiten", "1bf", 60, '0', 53.00))},
      {"colour pages billed before: 40 + 20 further of 1cf, 10 x 1,00 + 10 x 0,30",
       {0, 40, 0, 0},
       {{6, 20}},
       Join(Kopie("20 Seiten", "1cf", 20, '0', 13.00))},
      {"two groups share the threshold: 1a 40 = 20,00, then 1b 20: 10 x 0,50 + 10 x 0,15",
       {0, 0, 0, 0},
       {{0, 40}, {1, 20}},
       Join(Kopie("40 Seiten", "1a", 40, '0', 20.00), Kopie("20 Seiten", "1b", 20, '0', 6.50))},
      {"1d and 1df in their order",
       {0, 0, 0, 0},
       {{7, 5}, {3, 5}},
       Join(Kopie("5 Seiten", "1d", 5, '0', 2.50), Kopie("5 Seiten", "1df", 5, '0', 5.00))},
      {"2004: 60 pages and 20 in colour, 26,50 + 20 x 0,15",
       {0, 0, 0, 0},
       {{0, 60}, {6, 20}},
       Join(Kopie("60 Seiten", "1a", 60, '0', 26.50), Kopie("20 Seiten", "1cf", 20, '0', 3.00)),
       '1'},
      {"2004: colour pages billed before count with the others, 40 + 20: 10 x 0,50 + 10 x 0,15",
       {0, 40, 0, 0},
       {{4, 20}},
       Join(Kopie("20 Seiten", "1af", 20, '0', 6.50)),
       '1'},
  };
  for (const Case& c : cases) {
    Kopien k(Join(Kopf(c.version), Wert(5000), Leer()), 2);
    for (int i = 0; i < 4; ++i) k.Ganz(k.E(), 2 + i, c.vorher[i]);
    for (const auto& [gruppe, seiten] : c.seiten) k.Ganz(k.E(), 6 + 4 * gruppe, seiten);
    EXPECT_EQ(0, k.Eintragen()) << c.name;
    ExpectSheet(Join(Kopf(c.version), Wert(5000), c.neu, Leer()), k.Blatt(), c.name);
    EXPECT_EQ(2 + static_cast<int>(c.neu.size()), k.Liste(k.K(), 20).GetSelIndex()) << c.name;
    EXPECT_EQ(0, k.Ganz(k.E(), 46)) << c.name;
  }
}

// The page count takes the place of "#1"; a line made longer than 50 characters is wrapped
// again at a blank, keeping the number of lines.
TEST(KopierkostenEintragen, DescriptionWithThePageCount) {
  Kopien k(Einfach(), 2);
  k.Ganz(k.E(), 6, 120);
  k.Text(k.E(), 7, "Ablichtungen der Ermittlungsakte des LG, Bd. II #1", 50);
  k.Text(k.E(), 8, "Seiten", 50);
  EXPECT_EQ(0, k.Eintragen());
  // 50 x 0,50 + 70 x 0,15 = 35,50.
  ExpectSheet(Join(Kopf(), Wert(5000),
                   KopieText("Ablichtungen der Ermittlungsakte des LG, Bd. II", "1a", 120, '0'),
                   Kopie("120 Seiten", "1a", 120, '1', 35.50), Leer()),
              k.Blatt(), "wrapped");
}

// A negative page count (in a group, or among the pages billed before) is refused with a box
// before the sheet changes: no negative copy-cost position.
TEST(KopierkostenEintragen, NegativePageCountsAreRefused) {
  for (int feld : {6, 2}) {
    Kopien k(Einfach(), 2);
    k.Ganz(k.E(), 6, feld == 6 ? -10 : 10);
    if (feld == 2) k.Ganz(k.E(), 2, -10);
    EXPECT_EQ(-1000, k.Eintragen()) << feld;
    ExpectSheet(Einfach(), k.Blatt(), "refused");
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Die Seitenzahl -10,00 liegt nicht zwischen "
                                       "0,00 und 99.999,00. Es wurde nichts geändert. -> OK"})
        << feld;
    kvi::Journal::Instance().Clear();
  }
}

// Rows behind the new ones: the instance is recalculated (share factor 1.0 although the region
// marker says "OST"): 20,00 + 19 % = 23,80.
TEST(KopierkostenEintragen, RecalculatedWhenRowsFollow) {
  Kopien k(Join(Kopf(), Wert(5000), Summen(0, 0, false)), 2);
  k.Ganz(k.E(), 6, 40);
  EXPECT_EQ(0, k.Eintragen());
  ExpectSheet(
      Join(Kopf(), Wert(5000), Kopie("40 Seiten", "1a", 40, '0', 20.00), Summen(20.00, 3.80)),
      k.Blatt(), "recalculated");
  EXPECT_EQ(3, k.Liste(k.K(), 20).GetSelIndex());
  EXPECT_EQ(1, k.Ganz(k.E(), 46));
}

// The copies go where the sums of their instance count them: with the instance's header
// selected at the end of its positions (they went above the header, in no instance), with the
// line behind the end sum selected before the sub-total (they stood below the end sum, counted
// by no sum). Either way a second call finds them and takes nothing.
TEST(KopierkostenEintragen, RowsGoWhereTheSumsCountThem) {
  const Sheet blatt = Join(Kopf(), Wert(5000), Summen(0, 0, false), Leer());
  const Sheet danach = Join(Kopf(), Wert(5000), Kopie("40 Seiten", "1a", 40, '0', 20.00),
                            Summen(20.00, 3.80), Leer());
  for (const int auswahl : {0, static_cast<int>(blatt.size()) - 1}) {
    Kopien k(blatt, auswahl);
    k.Ganz(k.E(), 6, 40);
    EXPECT_EQ(0, k.Eintragen()) << auswahl;
    ExpectSheet(danach, k.Blatt(), auswahl == 0 ? "header selected" : "end selected");
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, k.Eintragen()) << auswahl;
    ExpectSheet(danach, k.Blatt(), auswahl == 0 ? "header again" : "end again");
    kvi::Journal::Instance().Clear();
  }
}

// A line code of item 45 that is not the copies' or the stored files' is refused before the
// sheet changes: its rows were not found as the copies taken and went in again on each call.
TEST(KopierkostenEintragen, ALineCodeOfNoCopiesIsRefused) {
  for (const char* code : {"", "0", "AGEBU", "AFOTOX"}) {
    Kopien k(Einfach(), 2);
    k.Ganz(k.E(), 6, 40);
    EXPECT_EQ(-1000, k.Eintragen(code)) << code;
    ExpectSheet(Einfach(), k.Blatt(), code);
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] Der Zeilencode \"") + code +
                                       "\" (Posten 45) ist kein Code einer Position des "
                                       "Kostenblatts. Es wurde nichts geändert. -> OK"})
        << code;
    kvi::Journal::Instance().Clear();
  }
}

// The copies of an instance are billed once, also without mode 19 first: called again with the
// same page counts (also after the host has filled its fields afresh) the sheet stays as it is
// and a box says so; with more pages of 1b since, the instance's copy rows are replaced by the
// new ones (1a 40 = 20,00; 1b 30: 10 x 0,50 + 20 x 0,15 = 8,00) and the instance recalculated
// (28,00 + 19 % = 33,32), not billed beside the old ones.
struct KopienEinmal : kvi::testing::TakingScene {
  Kopien k{Join(Kopf(), Wert(5000), Summen(0, 0, false)), 2};
  KopienEinmal() { RefillList(); }
  int Call() override { return k.Eintragen(); }
  void CheckFirst() override {
    ExpectSheet(Join(Kopf(), Wert(5000), Kopie("40 Seiten", "1a", 40, '0', 20.00),
                     Kopie("20 Seiten", "1b", 20, '0', 6.50), Summen(26.50, 5.04)),
                k.Blatt(), "once");
  }
  kvi::testing::Stand State() override { return k.Blatt(); }
  void RefillList() override {
    k.Ganz(k.E(), 6, 40);
    k.Ganz(k.E(), 10, 20);
  }
  bool SelectNewItem() override {
    k.Ganz(k.E(), 10, 30);
    return true;
  }
  void CheckNewItem(const kvi::testing::Stand&, const kvi::testing::Stand& nachher) override {
    ExpectSheet(Join(Kopf(), Wert(5000), Kopie("40 Seiten", "1a", 40, '0', 20.00),
                     Kopie("30 Seiten", "1b", 30, '0', 8.00), Summen(28.00, 5.32)),
                nachher, "more pages of 1b");
  }
};

TEST(KopierkostenEintragen, TheCopiesOfAnInstanceAreBilledOnce) {
  kvi::testing::RunTakingCases(
      {{"KaViKorRVG 13", kvi::testing::MakeScene<KopienEinmal>(),
        kvi::testing::NothingNewBox(
            "Die Kopierkosten stehen bereits im Kostenblatt. Es wurde nichts geändert.")}});
}

// Two instances with copy rows of group 1b; in the first also copies of 1a and a free position's
// file row ('P' at 81).
Sheet ZweiInstanzen() {
  return Join(Kopf(), Wert(5000), KopieText("Ablichtungen", "1b", 40, '0'),
              Kopie("40 Seiten", "1b", 40, '1', 20.00),
              BetragZeile("Aktenversendung", "aFILE", 12.00, '0').At(81, 'P'),
              Kopie("10 Seiten", "1a", 10, '0', 5.00), Leer(), Summen(37.00, 7.03),
              Kopf('1', "II. Instanz"), Wert(5000), Kopie("5 Seiten", "1b", 5, '0', 2.50), Leer());
}

// Sub-mode 1 on the first instance, its first copy row selected.
TEST(KopierZeilenPruefen, CopiesTakenOverAgain) {
  struct Case {
    const char* name;
    int32_t schalter;
    const char* marken;
    bool warnung;
  } cases[] = {
      {"1b marked, switch on: warning", 1, "01000000", true},
      {"1b marked, switch off: no warning", 0, "01000000", false},
      {"only 1a colour marked: no warning", 1, "00001000", false},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.K(), 20, ZweiInstanzen(), 2);
    m.Ganz(m.E(), 3, c.schalter);
    m.Text(m.E(), 4, c.marken, 8);
    EXPECT_EQ(0, m.Rvg("19,20,1,3,4")) << c.name;
    const Sheet z = ZweiInstanzen();
    Sheet erwartet = {z[0], z[1], z[4]};
    erwartet.insert(erwartet.end(), z.begin() + 6, z.end());
    ExpectSheet(erwartet, m.Liste(m.K(), 20).Items(), c.name);
    EXPECT_EQ(2, m.Liste(m.K(), 20).GetSelIndex()) << c.name << ": the free position's row";
    const auto& eintraege = kvi::Journal::Instance().Entries();
    ASSERT_EQ(c.warnung ? 1u : 0u, eintraege.size()) << c.name;
    if (c.warnung) {
      EXPECT_EQ(
          "Achtung!! Die Anzahl der abgerechneten Kopien hat sich reduziert.\n"
          "Bitte überprüfen Sie die bereits übernommenen Kopierkosten!",
          eintraege[0].text);
      EXPECT_EQ("Systemmeldung", eintraege[0].caption);
    }
  }
}

TEST(KopierZeilenPruefen, InstanceNumberAndCopiesElsewhere) {
  struct Case {
    const char* name;
    const char* modus;
    int auswahl;
    int32_t schalter;
    int32_t ergebnis;  // item 4 (sub-modes 0, 2)
    bool warnung;      // sub-mode 3
  } cases[] = {
      {"sub-mode 0: two headers above", "0", 15, 1, 2, false},
      {"sub-mode 2: one header above", "2", 3, 1, 1, false},
      {"switch off: nothing written", "0", 15, 0, -1, false},
      {"sub-mode 3: copies in the first instance, selection in the second", "3", 15, 1, -1, true},
      {"sub-mode 3: the selection's own instance does not count", "3", 3, 1, -1, true},
      {"sub-mode 3 with the switch off", "3", 15, 0, -1, false},
  };
  for (const Case& c : cases) {
    Masken m;
    // Sub-modes 0 and 1 find the sheet in the parent window, 2 and 3 in the calling mask.
    CKVI_Window* blatt = std::string(c.modus) == "0" ? m.K() : m.E();
    m.Zeilen(blatt, 20, ZweiInstanzen(), c.auswahl);
    m.Ganz(m.E(), 3, c.schalter);
    m.Ganz(m.E(), 4, -1);
    EXPECT_EQ(0, m.Rvg(std::string("19,20,") + c.modus + ",3,4")) << c.name;
    if (std::string(c.modus) != "3") {
      EXPECT_EQ(c.ergebnis, m.Ganz(m.E(), 4)) << c.name;
    }
    EXPECT_EQ(c.warnung ? 1u : 0u, kvi::Journal::Instance().Entries().size()) << c.name;
    EXPECT_EQ(ZweiInstanzen(), m.Liste(blatt, 20).Items()) << c.name;
  }
}

// Mode 20 on a sheet of two instances whose copies cost 20,00 + 5,00 and 2,50.
TEST(KopierCodeEntfernen, EveryLineOfTheCodeAndEachInstanceRecalculated) {
  const Row text = KopieText("Ablichtungen", "1b", 40, '0');
  const Row datei = BetragZeile("Aktenversendung", "aFILE", 12.00, '0');
  const Row freieDatei = BetragZeile("Aktenversendung", "aFILE", 12.00, '0').At(81, 'P');
  auto blatt = [&](bool mitKopien) {
    Sheet s = Join(Kopf(), Wert(5000), text);
    if (mitKopien)
      s = Join(s, Kopie("40 Seiten", "1b", 40, '1', 20.00),
               Kopie("10 Seiten", "1a", 10, '0', 5.00));
    s = Join(s, datei, freieDatei, mitKopien ? Summen(49.00, 9.31) : Summen(24.00, 4.56),
             Kopf('1', "II. Instanz"), Wert(5000));
    if (mitKopien) s = Join(s, Kopie("5 Seiten", "1b", 5, '0', 2.50));
    return Join(
        s, mitKopien ? Summen(2.50, 0.48, true, "II. Instanz") : Summen(0, 0, true, "II. Instanz"));
  };
  struct Case {
    const char* name;
    const char* code;
    Sheet nachher;
  } cases[] = {
      {"aFOTO in both instances", "aFOTO", blatt(false)},
      {"aFILE: the free position's row stays", "aFILE",
       Join(Kopf(), Wert(5000), text, Kopie("40 Seiten", "1b", 40, '1', 20.00),
            Kopie("10 Seiten", "1a", 10, '0', 5.00), freieDatei, Summen(37.00, 7.03),
            Kopf('1', "II. Instanz"), Wert(5000), Kopie("5 Seiten", "1b", 5, '0', 2.50),
            Summen(2.50, 0.48, true, "II. Instanz"))},
      {"a code outside the seven: nothing", "aINDI", blatt(true)},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.E(), 1, blatt(true), 3);
    Einstellungen{3, 4, 5, 6, 7, 8, 9, 10, 11}.Setzen(m.E());
    m.Text(m.E(), 6, "OST", 5);
    EXPECT_EQ(0, m.Rvg(std::string("20,1,") + c.code + ",3,4,5,6,7,8,9,10,11")) << c.name;
    ExpectSheet(c.nachher, m.Liste(m.E(), 1).Items(), c.name);
    EXPECT_EQ(static_cast<int>(c.nachher.size()) - 1, m.Liste(m.E(), 1).GetSelIndex()) << c.name;
  }
}

}  // namespace
