// KaViKosGespeicherteGebuehren: the display lines of the stored notary fees and the refusals of
// a choice that repeats a fee.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"

namespace {

using namespace kosto_test;

// A stored-fee entry: the value text at 41-55, the fee code at 87, the rate number at 92-99, a
// number at 108-114 and two characters at 115-116.
std::string Eintrag(const char* wert, const char* code, const char* satz, const char* zahl = "",
                    const char* zeichen = "") {
  const std::string eintrag = Zeile("")
                                  .Rechts(41, 15, wert)
                                  .An(87, code)
                                  .Rechts(92, 8, satz)
                                  .Rechts(108, 7, zahl)
                                  .An(115, zeichen);
  return eintrag.substr(0, 120);
}

// A display line of 33 characters.
std::string Anzeige(const char* wert, const char* code, const char* marken, const char* zahl,
                    const char* zeichen) {
  std::string zeile(33, ' ');
  const std::string w = std::string(15 - std::string(wert).size(), ' ') + wert;
  if (*wert) zeile.replace(1, 15, w);
  zeile.replace(16, std::string(code).size(), code);
  zeile.replace(21, 2, marken);
  const std::string z = std::string(7 - std::string(zahl).size(), ' ') + zahl;
  if (*zahl) zeile.replace(23, 7, z);
  zeile.replace(30, std::string(zeichen).size(), zeichen);
  return zeile;
}

// Sub-function 0: the value only where it differs from the entry before (the first compared with
// 0), "10" or "01" by the rate number, the number only when not zero; sub-function 4 the two
// characters alone.
TEST(AnzeigeZeilenFuellen, CompactLines) {
  FunktionsMasken m;
  const Blatt gespeichert = {
      Eintrag("0,00", "KOP  ", "0,00", "", "A1"),
      Eintrag("10.000,00", "150  ", "10,00", "0,5", "B2"),
      Eintrag("10.000,00", "45   ", "5,00", "0", "C3"),
      Eintrag("10.000,00", "147  ", "", "", "D4"),
      Eintrag("20.000,00", "36   ", "20,00", "1,25", "E5"),
  };
  m.ListeSetzen(m.E, 20, gespeichert);
  TListBox& anzeige = m.ListeSetzen(m.E, 21, {"vorher"});
  ASSERT_EQ(Gespeichert(m.E, "0,20,21"), 0);
  EXPECT_EQ(anzeige.Items(),
            Blatt({"vorher", Anzeige("", "KOP  ", "01", "", "A1"),
                   Anzeige("10.000,00", "150  ", "10", "0,5", "B2"),
                   Anzeige("", "45   ", "10", "", "C3"), Anzeige("", "147  ", "01", "", "D4"),
                   Anzeige("20.000,00", "36   ", "10", "1,25", "E5")}));

  TListBox& kennzeichen = m.ListeSetzen(m.E, 22, {});
  ASSERT_EQ(Gespeichert(m.E, "4,20,22"), 0);
  Blatt erwartet;
  for (const char* z : {"A1", "B2", "C3", "D4", "E5"})
    erwartet.push_back(Anzeige("", "", "  ", "", z));
  EXPECT_EQ(kennzeichen.Items(), erwartet);
}

// The box of a refusal: a warning, system-modal over the calling mask.
void ExpectRefusal(const FunktionsMasken& m, const std::string& text, const std::string& name) {
  const auto boxen = Boxen();
  ASSERT_EQ(boxen.size(), 1u) << name;
  EXPECT_EQ(boxen[0].text, text) << name;
  EXPECT_EQ(boxen[0].caption, "Systemmeldung") << name;
  EXPECT_EQ(boxen[0].style, static_cast<unsigned>(MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL)) << name;
  EXPECT_EQ(boxen[0].window, m.E.GetHandle()) << name;
}

// Sub-function 2: a chosen fee whose code is that of a fee line of the instance of the selection
// is refused; codes of other instances and of other lines do not count. Every fee line counts,
// also beyond the sixtieth.
TEST(AuswahlGegenInstanzPruefen, FeeAlreadyInTheInstance) {
  const auto gebuehr = [](const char* code) {
    return GebuehrZeile("Gebühr", "10,00", "10", "96,00").An(81, code);
  };
  Blatt viele = {Zeile("_INST0", "Kauf")};
  for (int i = 0; i < 60; ++i) viele.push_back(gebuehr("45   "));
  viele.push_back(gebuehr("147  "));
  const Blatt blatt = {Zeile("_INST0", "Kauf"),
                       gebuehr("150  "),
                       BetragsZeile("aSGEB0", "Sammelgebühr", "20,00").An(81, "S12  "),
                       BetragsZeile("aPOST0", "Post", "4,00").An(81, "147  "),
                       BetragsZeile("eNDSU1", "Endsumme", "120,00"),
                       Zeile("_INST0", "Vollmacht"),
                       gebuehr("36   ")};
  struct Fall {
    const char* name;
    Blatt blatt;
    int markiert;
    std::vector<const char*> codes;
    int ergebnis;
  };
  const Fall faelle[] = {
      {"a fee line of the instance", blatt, 3, {"45   ", "150  "}, 1000},
      {"a collective fee", blatt, 1, {"S12  "}, 1000},
      {"only in another instance", blatt, 6, {"150  ", "S12  "}, 0},
      {"on a line that is no fee", blatt, 1, {"147  "}, 0},
      {"the 61st fee line", viele, 10, {"147  "}, 1000},
      {"nothing chosen", blatt, 1, {}, 0},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    m.Setzen(f.blatt, f.markiert);
    Blatt gewaehlt;
    for (const char* code : f.codes) gewaehlt.push_back(Eintrag("10.000,00", code, "10,00"));
    m.ListeSetzen(m.E, 20, gewaehlt);
    ASSERT_EQ(Gespeichert(m.E, "2,20,10"), f.ergebnis) << f.name;
    if (f.ergebnis)
      ExpectRefusal(m, "Eine der ausgewählten Gebühren wurde im Kostenblatt bereits eingegeben!!",
                    f.name);
    else
      EXPECT_TRUE(Boxen().empty()) << f.name;
  }
}

// Sub-function 3: two chosen fees of the same code are refused; an empty or one-entry choice
// never is.
TEST(AuswahlInSichPruefen, FeeChosenTwice) {
  struct Fall {
    const char* name;
    std::vector<const char*> codes;
    int ergebnis;
  };
  const Fall faelle[] = {
      {"the first and the third", {"150  ", "45   ", "150  "}, 1000},
      {"all different", {"150  ", "45   ", "36   "}, 0},
      {"one entry", {"150  "}, 0},
      {"empty", {}, 0},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    Blatt gewaehlt;
    for (const char* code : f.codes) gewaehlt.push_back(Eintrag("10.000,00", code, "10,00"));
    m.ListeSetzen(m.E, 20, gewaehlt);
    ASSERT_EQ(Gespeichert(m.E, "3,20"), f.ergebnis) << f.name;
    if (f.ergebnis)
      ExpectRefusal(m, "Eine Gebühr wurde zweimal ausgewählt!!", f.name);
    else
      EXPECT_TRUE(Boxen().empty()) << f.name;
  }
}

// Other numbers and missing list fields do nothing.
TEST(KaViKosGespeicherteGebuehren, NoOperationAndMissingFields) {
  FunktionsMasken m;
  m.ListeSetzen(m.E, 20, {Eintrag("10.000,00", "150  ", "10,00")});
  for (const char* args :
       {"1,20,20", "5,20", "0,20,77", "0,77,20", "2,77,10", "2,20,77", "3,77", "4,77,20"})
    EXPECT_EQ(Gespeichert(m.E, args), 0) << args;
  EXPECT_EQ(m.Liste(m.E, 20).GetCount(), 1);
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

}  // namespace
