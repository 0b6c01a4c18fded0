// Line operations of the notary's sheet on small sheet fixtures: the smallest earlier fee, rate
// and share texts, share lines byte for byte, the marked fee of an instance and the renumbering
// and summing of a value determination.
#include "costcalc32/sheet/line_operations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate_refusal.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;
using kvi::testing::ListenFeld;

namespace {

std::string ZeilenInstanz() {
  return Linie({{0, "Kosten"}, {75, "_INST0"}});
}
std::string Wert(const std::string& wert = "      10.000,00") {
  return Linie({{0, "Geschäftswert"}, {32, wert}, {47, " EUR"}, {75, "_WERT0"}});
}
// A fee line: its amount at 50-61, '1' at 74 for a marked fee, '1' at 99 for a fee not higher
// than the smallest before it.
std::string ZeilenGebuehr(const std::string& betrag, bool markiert = false,
                          bool nichtHoeher = false) {
  return Linie({{0, "Gebühr"},
                {50, betrag + " EUR"},
                {74, markiert ? "1" : " "},
                {75, "aGEBU0"},
                {99, nichtHoeher ? "1" : " "}});
}

// ---------------------------------------------------------------------------------------------

TEST(KleinsteGebuehrSuchen, KleinsteUnmarkierteBisZurWertzeile) {
  ListenFeld liste({ZeilenInstanz(), ZeilenGebuehr("        5,00"), Wert(),
                    ZeilenGebuehr("       80,00"), ZeilenGebuehr("        0,00"),
                    ZeilenGebuehr("      120,00"), ZeilenGebuehr("       10,00", false, true),
                    ZeilenGebuehr("       96,00")});
  struct Fall {
    const char* name;
    int line;
    double start;
    double erwartet;
  };
  const Fall faelle[] = {
      // 5,00 stands above the value line and 10,00 is marked at 99; 0 does not count.
      {"80 of 80, 0, 120", 7, 500, 80},
      {"start below all", 7, 50, 50},
      {"from the value line's neighbour", 3, 500, 500},
      {"line behind the list", 40, 500, 80},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(KleinsteGebuehrSuchen(nullptr, &liste.feld, f.line, f.start), f.erwartet) << f.name;
  }

  // A negative fee is smaller than any positive one; a value determination's sum ends the walk.
  ListenFeld negativ({ZeilenInstanz(), Linie({{30, "         5.000,00"}, {75, "qWERT "}}),
                      ZeilenGebuehr("       80,00"), ZeilenGebuehr("       -5,00"),
                      ZeilenGebuehr("       96,00")});
  EXPECT_EQ(KleinsteGebuehrSuchen(nullptr, &negativ.feld, 4, 500), -5);
  EXPECT_EQ(KleinsteGebuehrSuchen(nullptr, nullptr, 4, 500), 500);
}

// ---------------------------------------------------------------------------------------------

// A fee-list line with its rate text in columns 24-46.
std::string SatzZeile(const std::string& satz, int spalte = 24) {
  return Linie({{0, "Beurkundung"}, {spalte, satz}});
}

TEST(GebuehrSatzLesen, BruchProzentOderNichts) {
  struct Fall {
    const char* text;
    int spalte;
    double satz;
    int zaehler;  // -7: nothing handed back
    int nenner;
  };
  const Fall faelle[] = {
      {"5/10", 24, 0.5, 5, 10},
      {"  3 / 4", 24, 0.75, 3, 4},
      {"0/10", 24, 0, 0, 10},
      {"20%", 24, 0.2, 2000, 100},
      {"12,5 %", 24, 0.125, 1250, 100},
      {"1%", 24, 0.01, 100, 100},
      {"0,99%", 24, 0.0099, 99, 10000},
      {"0,5%", 24, 0.005, 50, 10000},
      {"1,5", 24, 0, -7, -7},
      {"Satz", 24, 0, -7, -7},
      // A denominator of 0 is no rate; nothing is handed back.
      {"5/0", 24, 0, -7, -7},
      // Only columns 24-46 count: "5/" of "5/10" at 45.
      {"5/10", 45, 0, -7, -7},
      // Text in front of the number: no digits, numerator 0.
      {"Satz 5/10", 24, 0, 0, 10},
  };
  for (const Fall& f : faelle) {
    ListenFeld liste({SatzZeile(f.text, f.spalte)});
    int zaehler = -7;
    int nenner = -7;
    EXPECT_DOUBLE_EQ(GebuehrSatzLesen(nullptr, &liste.feld, 0, &zaehler, &nenner, "E"), f.satz)
        << f.text;
    EXPECT_EQ(zaehler, f.zaehler) << f.text;
    EXPECT_EQ(nenner, f.nenner) << f.text;
  }
}

TEST(GebuehrSatzLesen, ModusEntscheidetObZaehlerUndNennerZurueckkommen) {
  ListenFeld liste({SatzZeile("1/3"), SatzZeile("2/5")});
  struct Fall {
    const char* modus;
    int index;
    bool zurueck;
  };
  const Fall faelle[] = {
      {"E", 1, true}, {"S", 0, true}, {"S", 1, false}, {"", 0, false}, {"0", 1, false}};
  for (const Fall& f : faelle) {
    int zaehler = -7;
    int nenner = -7;
    EXPECT_GT(GebuehrSatzLesen(nullptr, &liste.feld, f.index, &zaehler, &nenner, f.modus), 0);
    EXPECT_EQ(zaehler != -7, f.zurueck) << f.modus << f.index;
    EXPECT_EQ(nenner != -7, f.zurueck) << f.modus << f.index;
  }
  EXPECT_EQ(GebuehrSatzLesen(nullptr, &liste.feld, 5, nullptr, nullptr, "E"), 0);
}

// ---------------------------------------------------------------------------------------------

std::string Gebildet(int zaehler, int nenner, const char* vorlage, double betrag, const char* modus,
                     const char* waehrung) {
  char puffer[kvi::kZeilenPuffer + 8];
  std::memset(puffer, '#', sizeof puffer);
  std::memset(puffer, ' ', kvi::kZeilenLaenge);
  puffer[kvi::kZeilenLaenge] = '\0';
  EXPECT_EQ(AnteilZeileBilden(puffer, zaehler, nenner, vorlage, betrag, modus, waehrung), 0);
  // Nothing behind the line's NUL.
  EXPECT_EQ(std::string(puffer + kvi::kZeilenPuffer, 7), "#######");
  return puffer;
}

TEST(AnteilZeileBilden, AnteilTexte) {
  struct Fall {
    int zaehler, nenner;
    double betrag;
    const char* modus;
    const char* waehrung;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {1, 2, 100, "G0", "EUR", "(1/2 Anteil von 100,00 EUR)"},
      {1, 2, 100, "G", "EUR", Linie({{0, "(1/2 Anteil von 100,00 EUR)"}}, 50)},
      {1, 3, 1234.5, "G0", "DM", "(1/3 Anteil von 1234,50 DM)"},
      {2550, 10000, 80, "G0", "EUR", "(25,50 % von 80,00 EUR)"},
      {5000, 100, 80, "G0", "EUR", "(50 % von 80,00 EUR)"},
      {1, 4, 10, "X0", "EUR", "(1/4von 10,00 EUR)"},
      // The currency text as it is given.
      {1, 4, 10, "G0", "", "(1/4 Anteil von 10,00 )"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Gebildet(f.zaehler, f.nenner, "", f.betrag, f.modus, f.waehrung), f.erwartet)
        << f.modus << " " << f.erwartet;
  }
  // A share text never runs past column 149.
  std::string lang = Gebildet(1, 2, "", 1e200, "G0", "EUR");
  EXPECT_EQ(lang.size(), 150u);
  EXPECT_EQ(lang.substr(0, 21), "(1/2 Anteil von 99999");
}

TEST(AnteilZeileBilden, AnteilZeilenByteGenau) {
  const std::string langeVorlage = std::string(60, 'x') + "#1";
  struct Fall {
    const char* name;
    int zaehler, nenner;
    const char* vorlage;
    double betrag;
    const char* waehrung;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {"percentage of 100", 2000, 100, "", 80, "EUR",
       Linie({{0, "Ihr Gebührenanteil (20 %) beträgt"},
              {50, "       80,00 EUR"},
              {75, "oPROZ0"},
              {86, "    2000"},
              {94, "   100"},
              {125, "       80,00"}})},
      {"below one percent: a fraction over 10000", 50, 10000, "", 1234.56, "DM",
       Linie({{0, "Ihr Gebührenanteil (0,50 %) beträgt"},
              {50, "    1.234,56 DM"},
              {75, "oQUOT0"},
              {86, "      50"},
              {94, " 10000"},
              {125, "    1.234,56"}})},
      {"template", 1, 3, "Anteil Müller #1 von allem", 300, "EUR",
       Linie({{0, "Anteil Müller 1/3 von allem"},
              {50, "      300,00 EUR"},
              {75, "oQUOT0"},
              {86, "       1"},
              {94, "     3"},
              {125, "      300,00"}})},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Gebildet(f.zaehler, f.nenner, f.vorlage, f.betrag, "H", f.waehrung), f.erwartet)
        << f.name;
  }
  // A template longer than the text columns is refused whole: cut at column 49 it lost the share
  // behind it.
  EXPECT_THROW(Gebildet(1, 3, langeVorlage.c_str(), 300, "H", "EUR"), kvi::Verweigert);
}

// ---------------------------------------------------------------------------------------------

TEST(MarkierteGebuehrVorhanden, NurInDerEigenenInstanz) {
  ListenFeld liste({ZeilenInstanz(), Wert(), ZeilenGebuehr("       80,00", true),
                    ZeilenGebuehr("       96,00"), ZeilenInstanz(), Wert(),
                    Linie({{74, "1"}, {75, "aSGEB0"}}), ZeilenGebuehr("       40,00"),
                    ZeilenGebuehr("       96,00")});
  struct Fall {
    int line;
    bool erwartet;
  };
  const Fall faelle[] = {{3, true}, {2, false}, {8, false}, {4, false}, {0, false}, {40, false}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(MarkierteGebuehrVorhanden(nullptr, &liste.feld, f.line), f.erwartet) << f.line;
  }
  EXPECT_FALSE(MarkierteGebuehrVorhanden(nullptr, nullptr, 3));
}

// ---------------------------------------------------------------------------------------------

// Rows of a value determination: the heading and its underline (seven-character codes), items
// "n) text" with their value at 32-46 and DM value at 130-145, continuation rows, and the sum.
std::string Kopf(const std::string& zeile = "0") {
  return Linie({{0, "Wertermittlung"}, {75, "QWERT0 "}, {80, zeile}});
}
std::string WertStrich() {
  return Linie({{0, "--------------"}, {75, "QWERT1 "}});
}
std::string Posten(const std::string& text, const std::string& zeile, const std::string& wert,
                   const std::string& dm = "") {
  return Linie({{0, text}, {32, wert}, {75, "QWERT"}, {80, zeile}, {130, dm}});
}
std::string Summe(const std::string& zeile, const std::string& wert, const std::string& dm = "") {
  return Linie({{0, "Summe"}, {30, wert}, {75, "qWERT"}, {80, zeile}, {128, dm}});
}

std::string SummenStrich(const std::string& zeile) {
  return Linie({{30, std::string(21, '-')}, {75, "QWERT"}, {80, zeile}});
}

// The underline of the sum stays as it is when the last item's number gets a digit more or
// less: it was taken for a further row of that item, so that 9 -> 10 was refused for a text
// "--" and 10 -> 9 moved its dashes one column to the left.
TEST(WertermittlungSummieren, DerSummenStrichBleibtStehen) {
  struct Fall {
    const char* name;
    std::vector<int> alt;  // the numbers the items have before
  };
  const Fall faelle[] = {{"9 -> 10", {1, 2, 3, 3, 4, 5, 6, 7, 8, 9}},
                         {"10 -> 9", {1, 2, 4, 5, 6, 7, 8, 9, 10}}};
  for (const Fall& f : faelle) {
    const int n = static_cast<int>(f.alt.size());
    std::vector<std::string> vorher = {Kopf(), WertStrich()};
    std::vector<std::string> nachher = vorher;
    for (int p = 0; p < n; ++p) {
      const std::string zeile = std::to_string(2 + p);
      vorher.push_back(Posten(std::to_string(f.alt[p]) + ") Posten", zeile, "         100,00"));
      nachher.push_back(Posten(std::to_string(p + 1) + ") Posten", zeile, "         100,00"));
    }
    const std::string strich = std::to_string(2 + n), summe = std::to_string(3 + n);
    vorher.push_back(SummenStrich(strich));
    nachher.push_back(SummenStrich(strich));
    vorher.push_back(Summe(summe, "             0,00"));
    nachher.push_back(Summe(summe, n == 10 ? "         1.000,00" : "           900,00"));
    ListenFeld liste(vorher);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(WertermittlungSummieren(nullptr, &liste.feld, 0, false), n + 3) << f.name;
    EXPECT_EQ(liste.Zeilen(), nachher) << f.name;
    EXPECT_TRUE(kvi::Journal::Instance().Lines().empty()) << f.name;
  }
}

TEST(WertermittlungSummieren, NachGeloeschtemPostenNeuNummeriertUndSummiert) {
  // Twelve items of k x 100 EUR (k x 200 DM); item 3 has been deleted, item 10 has a
  // continuation row.
  std::vector<std::string> vorher = {ZeilenInstanz(), Kopf(), WertStrich()};
  std::vector<std::string> nachher = vorher;
  int zeileVorher = 2;
  int zeileNachher = 2;
  for (int k = 1; k <= 12; ++k) {
    if (k == 3) {
      ++zeileVorher;
      continue;
    }
    char wert[32];
    char dm[32];
    std::snprintf(wert, sizeof wert, "%15s", (std::to_string(k * 100) + ",00").c_str());
    std::snprintf(dm, sizeof dm, "%16s", (std::to_string(k * 200) + ",00").c_str());
    const int neu = k < 3 ? k : k - 1;
    vorher.push_back(Posten(std::to_string(k) + ") Posten " + std::to_string(k),
                            std::to_string(zeileVorher++), wert, dm));
    nachher.push_back(Posten(std::to_string(neu) + ") Posten " + std::to_string(k),
                             std::to_string(zeileNachher++), wert, dm));
    if (k == 10) {
      vorher.push_back(Posten("    Fortsetzung", std::to_string(zeileVorher++), ""));
      nachher.push_back(Posten("   Fortsetzung", std::to_string(zeileNachher++), ""));
    }
  }
  vorher.push_back(Summe(std::to_string(zeileVorher), "         7.800,00", "         15.600,00"));
  nachher.push_back(Summe(std::to_string(zeileNachher), "         7.500,00", "         15.000,00"));
  vorher.push_back(ZeilenGebuehr("       96,00"));
  nachher.push_back(ZeilenGebuehr("       96,00"));

  ListenFeld liste(vorher);
  EXPECT_EQ(WertermittlungSummieren(nullptr, &liste.feld, 1, true),
            static_cast<int>(nachher.size()) - 2);
  const std::vector<std::string> zeilen = liste.Zeilen();
  ASSERT_EQ(zeilen.size(), nachher.size());
  for (std::size_t i = 0; i < zeilen.size(); ++i) EXPECT_EQ(zeilen[i], nachher[i]) << i;
  // "10)" became "9)", its text one place to the left, and so did its continuation row.
  EXPECT_EQ(zeilen[11].substr(0, 12), "9) Posten 10");
  EXPECT_EQ(zeilen[12].substr(0, 15), "   Fortsetzung ");
}

TEST(WertermittlungSummieren, EinstelligWirdZweistelligOhneDM) {
  // Items 1 to 9 and a new item typed in as "3)": the old 3 to 9 become 4 to 10, "9)" moving
  // its text one place to the right. The heading has row number 5: the first item gets 7. The
  // DM columns stay as they are.
  std::vector<std::string> vorher = {Kopf("5"), WertStrich()};
  std::vector<std::string> nachher = vorher;
  const char* namen[] = {"A", "B", "Neu", "C", "D", "E", "F", "G", "H", "I"};
  const int alt[] = {1, 2, 3, 3, 4, 5, 6, 7, 8, 9};
  for (int p = 0; p < 10; ++p) {
    const std::string zeile = std::to_string(7 + p);
    vorher.push_back(Posten(std::to_string(alt[p]) + ") " + namen[p], zeile, "         100,00",
                            "          195,58"));
    nachher.push_back(Posten(std::to_string(p + 1) + ") " + namen[p], zeile, "         100,00",
                             "          195,58"));
  }
  vorher.push_back(Summe("17", "             0,00", "          1.955,80"));
  nachher.push_back(Summe("17", "         1.000,00", "          1.955,80"));
  ListenFeld liste(vorher);
  EXPECT_EQ(WertermittlungSummieren(nullptr, &liste.feld, 0, false), 12);
  const std::vector<std::string> zeilen = liste.Zeilen();
  for (std::size_t i = 0; i < zeilen.size(); ++i) EXPECT_EQ(zeilen[i], nachher[i]) << i;
  EXPECT_EQ(zeilen[11].substr(0, 6), "10) I ");
}

// An item whose row is full up to the value (29 characters behind "9) ") can not become item 10
// without losing its last character: the step is refused with a box that names the row, and no
// line of the block changes. The same for a full continuation row of the item.
TEST(WertermittlungSummieren, EinVollerTextVerliertBeiZweistelligerNummerNichts) {
  const std::string voll(29, 'x');
  for (bool fortsetzungVoll : {false, true}) {
    std::vector<std::string> vorher = {Kopf(), WertStrich()};
    const int alt[] = {1, 2, 3, 3, 4, 5, 6, 7, 8, 9};
    for (int p = 0; p < 10; ++p) {
      const std::string zeile = std::to_string(2 + p);
      const std::string text = std::to_string(alt[p]) + ") " + (p == 9 ? voll : "A");
      if (p == 9 && fortsetzungVoll) {
        vorher.push_back(Posten("9) Grundstück", zeile, ""));
        vorher.push_back(Posten("   " + voll, std::to_string(3 + p), "         100,00"));
      } else {
        vorher.push_back(Posten(text, zeile, "         100,00"));
      }
    }
    vorher.push_back(Summe(fortsetzungVoll ? "13" : "12", "             0,00"));
    ListenFeld liste(vorher);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(WertermittlungSummieren(nullptr, &liste.feld, 0, false), kvi::kFailed);
    EXPECT_EQ(liste.Zeilen(), vorher);
    ASSERT_EQ(kvi::Journal::Instance().Lines().size(), 1u);
    EXPECT_NE(kvi::Journal::Instance().Lines()[0].find(
                  "Der Posten 9 der Wertermittlung bekäme die Nummer 10; seine Zeile \"" + voll +
                  "\" hat dann keinen Platz mehr vor dem Wert."),
              std::string::npos)
        << kvi::Journal::Instance().Lines()[0];
  }
}

TEST(WertermittlungSummieren, OhneSummenzeileBleibtAllesStehen) {
  const std::vector<std::string> vorher = {Kopf(), WertStrich(), Posten("2) A", "2", "100,00"),
                                           Posten("1) B", "3", "200,00")};
  ListenFeld liste(vorher);
  EXPECT_EQ(WertermittlungSummieren(nullptr, &liste.feld, 0, true), 4);
  EXPECT_EQ(liste.Zeilen(), vorher);
  EXPECT_EQ(WertermittlungSummieren(nullptr, nullptr, 0, true), 0);
}

}  // namespace
