// Saved fee lists through KaViKorGespeicherteGebuehren: the compact rows of the selection list,
// and the checks of a choice against the cost sheet and in itself.
#include "feecalc32/saved_fees/saved_fee_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

using fee_test::Row;
using kvi::testing::Linie;

namespace {

// A saved line: value or amount at 41, text at 74, BRAGO code at 89, rate at 94, flat amount at
// 102, StBGebV value at 120, RVG code at 130 and the character behind it at 136.
struct Gespeichert {
  double wert = 0;
  const char* text = "";
  const char* brago = "";
  double satz = 0;
  double pauschale = 0;
  const char* stbWert = "";
  const char* rvg = "";
  char nachRvg = '\0';  // the line ends before 136 without one
};
std::string GespeicherteZeile(const Gespeichert& g) {
  std::string z = Linie({{41, kvi::ZahlFuerSpalte(g.wert, 15, 2)},
                         {74, g.text},
                         {89, g.brago},
                         {94, kvi::ZahlFuerSpalte(g.satz, 8, 2)},
                         {102, kvi::ZahlFuerSpalte(g.pauschale, 10, 2)},
                         {120, g.stbWert},
                         {130, g.rvg}},
                        136);
  if (g.nachRvg) z += g.nachRvg;
  return z;
}
std::string Wert(double wert) {
  return kvi::ZahlFuerSpalte(wert, 15, 2);
}

// The entry mask E (saved list 1, selection 2, kind 3, chosen list 4) opened by the cost-sheet
// mask K (sheet 20).
struct Auswahl {
  CKVI_Window k{nullptr, nullptr, "Kostenblatt"};
  CKVI_Window e{nullptr, &k, "Gespeicherte Gebühren"};
  Auswahl() {
    k.AddField(20, FieldKind::List);
    e.AddField(1, FieldKind::List);
    e.AddField(2, FieldKind::List);
    e.AddField(3, FieldKind::Text, 20);
    e.AddField(4, FieldKind::List);
    kvi::Journal::Instance().Clear();
  }
  TListBox& Liste(CKVI_Window& m, int f) {
    return *dynamic_cast<TListBox*>(m.Field(f)->control.get());
  }
  // The boxes shown, as their texts; each must be the warning of the refusal.
  std::vector<std::string> Boxen() {
    std::vector<std::string> texte;
    for (const kvi::JournalEntry& j : kvi::Journal::Instance().Entries()) {
      EXPECT_EQ(kvi::JournalEntry::Kind::Box, j.kind);
      EXPECT_EQ("Systemmeldung", j.caption);
      EXPECT_EQ(MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, j.style);
      EXPECT_EQ(e.GetHandle(), j.window);
      texte.push_back(j.text);
    }
    return texte;
  }
};

TEST(KaViKorGespeicherteGebuehren, CompactRowsOfTheSavedList) {
  struct Case {
    const char* art;
    std::vector<Gespeichert> zeilen;
    std::vector<std::string> erwartet;
  } cases[] = {
      {"Allgemein",
       // Three rate fees on 5 000 and a fourth on 8 000 show the value on the first and the
       // fourth row; a flat fee shows its amount, and sets the value shown last back to 0.
       {{5000, "Prozeß", "PROZ1", 10},
        {5000, "Verhandlung", "VERH1", 10},
        {5000, "Beweis", "BEWE1", 5},
        {8000, "Vergleich", "VERG1", 15},
        {20, "Auslagen", "AUSL1", 0, 20},
        {8000, "Erörterung", "EROE1", 10}},
       {Linie({{1, Wert(5000)}, {16, "PROZ1"}, {21, "10"}, {33, "Prozeß"}}, 50),
        Linie({{16, "VERH1"}, {21, "10"}, {33, "Verhandlung"}}, 50),
        Linie({{16, "BEWE1"}, {21, "10"}, {33, "Beweis"}}, 50),
        Linie({{1, Wert(8000)}, {16, "VERG1"}, {21, "10"}, {33, "Vergleich"}}, 50),
        Linie({{1, Wert(20)}, {16, "AUSL1"}, {21, "01"}, {33, "Auslagen"}}, 50),
        // After the flat amount the rate fee shows its value again (it stood blank under the
        // 20,00 of the flat fee, as if that were its value).
        Linie({{1, Wert(8000)}, {16, "EROE1"}, {21, "10"}, {33, "Erörterung"}}, 50)}},
      {"Zivilprozeß",
       {{5000, "Verfahren", "", 1.3, 0, "", "3100", '\x01'},
        {5000, "Termin", "", 1.2, 0, "", "3104"},
        {20, "Pauschale", "", 0, 20, "", "7002"}},
       {Linie({{1, Wert(5000)}, {21, "10"}, {24, "3100"}, {30, "\x01"}, {33, "Verfahren"}}, 50),
        Linie({{21, "10"}, {24, "3104"}, {33, "Termin"}}, 50),
        Linie({{1, Wert(20)}, {21, "01"}, {24, "7002"}, {33, "Pauschale"}}, 50)}},
      {"nach StBGebV",
       // A flat fee sets the value shown last back to 0: the rate fee after it shows its value.
       {{3000, "Erklärung", "STB10", 5},
        {50, "Pauschal", "STB20", 0, 50},
        {40, "Zeit", "STB30", 0, 0, "2,5"},
        {3000, "Erklärung", "STB11", 3}},
       {Linie({{1, Wert(3000)}, {16, "STB10"}, {21, "100"}, {33, "Erklärung"}}, 50),
        Linie({{1, Wert(50)}, {16, "STB20"}, {21, "010"}, {33, "Pauschal"}}, 50),
        Linie({{1, Wert(40)}, {16, "STB30"}, {21, "001"}, {24, "2,5"}, {33, "Zeit"}}, 50),
        Linie({{1, Wert(3000)}, {16, "STB11"}, {21, "100"}, {33, "Erklärung"}}, 50)}},
  };
  for (const Case& c : cases) {
    Auswahl a;
    for (const Gespeichert& g : c.zeilen) a.Liste(a.e, 1).AddString(GespeicherteZeile(g).c_str());
    kvi::WriteText(&a.e, 0, 3, c.art);
    EXPECT_EQ(0, KaViKorGespeicherteGebuehren(&a.e, 0, "0,1,2,3")) << c.art;
    EXPECT_EQ(c.erwartet, a.Liste(a.e, 2).Items()) << c.art;
  }
}

const char* kPauschaleGewaehlt =
    "Es wurde eine Pauschalgebühr ausgewählt, im Kostenblatt wurden jedoch schon BRAGO-Gebühren "
    "eingegeben!!";
const char* kBragoGewaehlt =
    "Es wurde eine BRAGO-Gebühr ausgewählt, im Kostenblatt wurden jedoch schon Pauschalgebühren "
    "eingegeben!!";
const char* kSchonImBlatt =
    "Eine der ausgewählten Gebühren wurde im Kostenblatt bereits eingegeben!!";
const char* kZweimal = "Eine Gebühr wurde zweimal ausgewählt!!";
const char* kGemischt =
    "Es wurde gleichzeitig eine Pauschalgebühr und eine Gebühr nach BRAGO ausgewählt!!";

std::string Gebuehr(const char* code, const char* kennung = "aGEBU") {
  return Row(kennung, 100, "BETRAG", "EUR", 0, "Gebühr").Set({81, 6}, code);
}

TEST(KaViKorGespeicherteGebuehren, ChoiceAgainstTheSelectedInstance) {
  // Two instances; the second is selected (row 6). The first holds a flat fee of code PAUS1.
  const std::string erste = Row("_INST", 0, "LEER", "EUR", 0, "I. Instanz");
  const std::string ende = Row("eNDSU", 0, "BETRAG", "EUR", 0, "Endsumme");
  const std::string zweite = Row("_INST", 0, "LEER", "EUR", 0, "II. Instanz");
  const std::string wert = fee_test::Value(5000, 'E', "EUR");
  struct Case {
    const char* name;
    std::vector<std::string> instanz;  // the rows of the second instance between header and end
    std::vector<Gespeichert> gewaehlt;
    const char* seite;
    int ergebnis;
    const char* meldung;
  } cases[] = {
      {"rate fees in the instance, a flat fee chosen",
       {wert, Gebuehr("PROZ1")},
       {{5000, "", "VERH1", 10}, {20, "", "PAUS2", 0, 20}},
       "BRAGO",
       1000,
       kPauschaleGewaehlt},
      {"only flat fees in the instance, a rate fee chosen",
       {Gebuehr("PAUS2", "aPAUS"), Gebuehr("PAUS3", "aSPAU")},
       {{5000, "", "VERH1", 10}},
       "BRAGO",
       1000,
       kBragoGewaehlt},
      {"the last fee row decides the kind of the instance",
       {wert, Gebuehr("PAUS2", "aPAUS"), Gebuehr("PROZ1", "aSGEB")},
       {{20, "", "PAUS4", 0, 20}},
       "BRAGO",
       1000,
       kPauschaleGewaehlt},
      {"a chosen fee stands in the instance",
       {wert, Gebuehr("PROZ1")},
       {{5000, "", "VERH1", 10}, {5000, "", "PROZ1", 10}},
       "BRAGO",
       1000,
       kSchonImBlatt},
      {"an instance without fee rows accepts any choice; the first instance does not count",
       {wert},
       {{5000, "", "VERH1", 10}, {20, "", "PAUS1", 0, 20}},
       "BRAGO",
       0,
       nullptr},
      {"RVG side: six characters from column 130",
       {wert, Gebuehr("3100A")},
       {{5000, "", "", 1.3, 0, "", "3100"}, {5000, "", "", 1.2, 0, "", "3100A"}},
       "RVG",
       1000,
       kSchonImBlatt},
      {"RVG side: 3100 is not 3100A",
       {wert, Gebuehr("3100A")},
       {{5000, "", "", 1.3, 0, "", "3100"}},
       "RVG",
       0,
       nullptr},
  };
  for (const Case& c : cases) {
    Auswahl a;
    std::vector<std::string> blatt = {erste, Gebuehr("PAUS1", "aPAUS"), ende, zweite};
    blatt.insert(blatt.end(), c.instanz.begin(), c.instanz.end());
    blatt.push_back(ende);
    fee_test::Fill(a.Liste(a.k, 20), blatt);
    a.Liste(a.k, 20).SetSelIndex(static_cast<int>(blatt.size()) - 2);
    for (const Gespeichert& g : c.gewaehlt) a.Liste(a.e, 4).AddString(GespeicherteZeile(g).c_str());
    const std::string args = std::string("2,4,20,") + c.seite;
    EXPECT_EQ(c.ergebnis, KaViKorGespeicherteGebuehren(&a.e, 0, args.c_str())) << c.name;
    EXPECT_EQ(c.meldung ? std::vector<std::string>{c.meldung} : std::vector<std::string>{},
              a.Boxen())
        << c.name;
  }
  // Without the side the codes are BRAGO codes; a missing list passes.
  Auswahl a;
  EXPECT_EQ(0, KaViKorGespeicherteGebuehren(&a.e, 0, "2,4,21"));
  EXPECT_EQ(0, KaViKorGespeicherteGebuehren(&a.e, 0, "2,5,20"));
  EXPECT_TRUE(a.Boxen().empty());
}

TEST(KaViKorGespeicherteGebuehren, ChoiceInItself) {
  struct Case {
    const char* name;
    std::vector<Gespeichert> gewaehlt;
    const char* seite;
    int ergebnis;
    const char* meldung;
  } cases[] = {
      {"two flat fees of one code",
       {{20, "", "PAUS1", 0, 20}, {20, "", "PAUS1", 0, 20}},
       "",
       0,
       nullptr},
      {"two rate fees of one code",
       {{5000, "", "PROZ1", 10}, {8000, "", "PROZ1", 10}},
       "",
       1000,
       kZweimal},
      {"a flat fee after a rate fee of one code",
       {{5000, "", "PROZ1", 10}, {20, "", "PROZ1", 0, 20}},
       "",
       1000,
       kGemischt},
      {"a rate fee and a flat fee",
       {{20, "", "PAUS1", 0, 20}, {5000, "", "PROZ1", 10}},
       "",
       1000,
       kGemischt},
      {"RVG codes 3100 and 3100A differ",
       {{5000, "", "", 1.3, 0, "", "3100"}, {5000, "", "", 1.3, 0, "", "3100A"}},
       "RVG",
       0,
       nullptr},
      {"RVG codes agree",
       {{5000, "", "", 1.3, 0, "", "3100"}, {5000, "", "", 1.3, 0, "", "3100"}},
       "RVG",
       1000,
       kZweimal},
      {"one line", {{5000, "", "PROZ1", 10}}, "", 0, nullptr},
  };
  for (const Case& c : cases) {
    Auswahl a;
    for (const Gespeichert& g : c.gewaehlt) a.Liste(a.e, 4).AddString(GespeicherteZeile(g).c_str());
    const std::string args = std::string("3,4,") + c.seite;
    EXPECT_EQ(c.ergebnis, KaViKorGespeicherteGebuehren(&a.e, 0, args.c_str())) << c.name;
    EXPECT_EQ(c.meldung ? std::vector<std::string>{c.meldung} : std::vector<std::string>{},
              a.Boxen())
        << c.name;
  }
  Auswahl a;
  EXPECT_EQ(0, KaViKorGespeicherteGebuehren(&a.e, 0, "1,4,RVG")) << "no such mode";
}

}  // namespace
