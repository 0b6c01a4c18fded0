// KaViKosBerechnung sub-functions 1 to 29, each at the cost masks' own figures and limits.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace std::chrono;

namespace {

using Felder = std::initializer_list<std::pair<int, FieldKind>>;

// A cost mask K that the file mask A opened and an entry mask E that K opened, each with the
// fields a test names (texts of 50 characters).
struct RechenMasken {
  // The masks are declared from the outermost inwards because each takes the address of the one
  // before it as its parent. Seen from E, level 0 is E itself, -1 is K and -2 is A, and the tests
  // read results back by these levels.
  CKVI_Window A{nullptr, nullptr, "Akte"};
  CKVI_Window K{nullptr, &A, "Kostenmaske"};
  CKVI_Window E{nullptr, &K, "Eingabe"};
  // The journal is one instance shared by the whole program. It is emptied here and again in the
  // destructor, so the entries a test counts come from its own calls.
  explicit RechenMasken(Felder e, Felder k = {}, Felder akte = {}) {
    for (const auto& [nummer, art] : e) E.AddField(nummer, art, 50);
    for (const auto& [nummer, art] : k) K.AddField(nummer, art, 50);
    for (const auto& [nummer, art] : akte) A.AddField(nummer, art, 50);
    Journal::Instance().Clear();
  }
  ~RechenMasken() { Journal::Instance().Clear(); }
  // Calls the exported function as the entry mask would. The first number of the text is the
  // sub-function and the items count from the one after it: in "2,0,1,3" sub-function 2 gets the
  // literal mode 0 as item 1, field 1 as item 2 and field 3 as item 3. The result is 0 when done
  // and 1000 when refused.
  int Rechnen(const std::string& args) { return KaViKosBerechnung(&E, 0, args.c_str()); }
  // Only for fields of E that the test declared as FieldKind::List: neither the field pointer nor
  // the cast is checked. Lists on the parent masks need their own cast.
  TListBox& Liste(int feld) { return *static_cast<TListBox*>(E.Field(feld)->control.get()); }
  // Appends to what the list already holds, so a second call continues the row numbers; a fresh
  // list needs ClearList first.
  void Zeilen(int feld, const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) Liste(feld).AddString(z.c_str());
  }
};

constexpr FieldKind D = FieldKind::Double;
constexpr FieldKind L = FieldKind::Long;
constexpr FieldKind T = FieldKind::Text;

std::vector<std::string> Journalzeilen() {
  return Journal::Instance().Lines();
}

// The first result is expected unrounded, the conversion in whole cents: 100 / 3 = 33,333... DM at
// 1,95583 DM to the euro gives 17,04 EUR, and 200 / 3 = 66,666... DM gives 34,09 EUR.
TEST(KaViKosBerechnung, ScaledAmountsInDMAndEUR) {
  // n = 2: 2 and 3 the factors, 4 the amount, 5 and 7 results, 6 the currency; n = 3: 2 to 4 the
  // factors, 5 the amount, 6 and 8 results, 7 the currency.
  struct Case {
    const char* name;
    const char* args;
    std::vector<int32_t> faktoren;
    const char* waehrung;
    std::vector<std::pair<int, double>> ergebnisse;
  };
  // With three factors the DM figure moves to the second result and the EUR figure takes the
  // first, so the DM case expects 66,67 in field 8 and 34,09 in field 6. On an EUR sheet the
  // second result stays 0. With the factors 2 and 0 the amount comes back as 100: the divisor 0
  // drops the scaling altogether, the factor 2 included.
  const std::vector<Case> cases = {
      {"1 × 100 / 3 DM, and in EUR", "1,2,2,3,4,5,6,7", {1, 3}, "DM", {{5, 100.0 / 3}, {7, 17.04}}},
      {"1 × 100 / 3 EUR", "1,2,2,3,4,5,6,7", {1, 3}, "EUR", {{5, 100.0 / 3}, {7, 0}}},
      {"divisor 0", "1,2,2,3,4,5,6,7", {2, 0}, "EUR", {{5, 100}}},
      {"2 × 100 × 1 / 3 DM", "1,3,2,3,4,5,6,7,8", {2, 1, 3}, "DM", {{8, 200.0 / 3}, {6, 34.09}}},
      {"2 × 100 × 1 / 3 EUR", "1,3,2,3,4,5,6,7,8", {2, 1, 3}, "EUR", {{6, 200.0 / 3}, {8, 0}}},
  };
  for (const Case& c : cases) {
    // The amount follows the factors, which start at field 2: field 4 for two factors, field 5 for
    // three. The currency lies two further on, in field 6 or 7.
    const int betrag = 2 + static_cast<int>(c.faktoren.size());
    RechenMasken m(
        {{2, L}, {3, L}, {4, c.faktoren.size() == 3 ? L : D}, {5, D}, {6, D}, {7, D}, {8, D}});
    // The list above has already declared this number as Double, since which field holds the
    // currency depends on the number of factors. The test counts on this later declaration as a
    // text of three characters being the one in force.
    m.E.AddField(betrag + 2, T, 3);
    for (std::size_t i = 0; i < c.faktoren.size(); ++i)
      WriteLong(&m.E, 0, 2 + static_cast<int>(i), c.faktoren[i]);
    WriteDouble(&m.E, 0, betrag, 100);
    WriteText(&m.E, 0, betrag + 2, c.waehrung);
    EXPECT_EQ(m.Rechnen(c.args), 0) << c.name;
    for (const auto& [feld, wert] : c.ergebnisse)
      EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, feld), wert) << c.name << ": " << feld;
  }
}

TEST(KaViKosBerechnung, CentsCountersDifferenceNegationAndCeiling) {
  struct Case {
    const char* name;
    const char* args;
    double eingabe;   // field 1 (an amount) or, for integers, field 1 as integer
    double zweite;    // field 2
    int feld;         // the field read back
    double ergebnis;  // its value (integers as doubles)
  };
  // A counter at 0 goes to 2 with the literal 1, as if it had stood at 1, while 5 simply goes to
  // 6. The percentage 19,999 is cut to 19,99 and not rounded to 20, and the ceiling moves towards
  // the larger number, so -2,5 becomes -2.
  const std::vector<Case> cases = {
      {"cents of 12,34", "2,0,1,3", 12.34, 0, 3, 1234},
      {"cents of -0,125: half away from zero", "2,0,1,3", -0.125, 0, 3, -13},
      {"an integer times 100", "2,1,4,3", 7, 0, 3, 700},
      {"another cent mode", "2,2,1,3", 12.34, 0, 3, 0},
      {"counter 0 with the literal 1", "6,4,1", 0, 0, 4, 2},
      {"counter 0 with the literal 0", "6,4,0", 0, 0, 4, 1},
      {"counter 5 with the literal 1", "6,4,1", 5, 0, 4, 6},
      {"counter up", "7,4", 5, 0, 4, 6},
      {"counter down", "12,4", 5, 0, 4, 4},
      {"negation", "16,1", 12.5, 0, 1, -12.5},
      {"difference", "19,1,2,3", 10.5, 2.25, 3, 8.25},
      {"percentage 16 of 250", "20,1,2,3", 250, 16, 3, 40},
      {"percentage cut to two decimals", "20,1,2,3", 100, 19.999, 3, 19.99},
      {"percentage 19,99 as it reads", "20,1,2,3", 100, 19.99, 3, 19.99},
      {"ceiling of 2,01", "29,1,4", 2.01, 0, 1, 3},
      {"ceiling as integer", "29,1,4", 2.01, 0, 4, 3},
      {"ceiling of -2,5", "29,1,4", -2.5, 0, 1, -2},
  };
  for (const Case& c : cases) {
    // Sub-function 2 writes an integer into field 3, the others that use field 3 an amount. The
    // comma in "2," keeps 20 and 29 from matching.
    RechenMasken m({{1, D}, {2, D}, {3, std::string(c.args).starts_with("2,") ? L : D}, {4, L}});
    WriteDouble(&m.E, 0, 1, c.eingabe);
    WriteDouble(&m.E, 0, 2, c.zweite);
    // The counters and the integer mode of sub-function 2 take their input from field 4, so it
    // gets the same figure cut to an integer. The ceiling cases start with 2 there and must
    // replace it with 3.
    WriteLong(&m.E, 0, 4, static_cast<int32_t>(c.eingabe));
    EXPECT_EQ(m.Rechnen(c.args), 0) << c.name;
    // The value is read with the function that fits the kind of the field, and an integer is
    // widened to double so that one comparison serves both.
    const double wert =
        m.E.Field(c.feld)->kind == L ? ReadLong(&m.E, 0, c.feld) : ReadDouble(&m.E, 0, c.feld);
    EXPECT_DOUBLE_EQ(wert, c.ergebnis) << c.name;
  }
  // Beyond 32 bits the cents are refused with a message and nothing is written.
  RechenMasken m({{1, D}, {3, L}});
  WriteDouble(&m.E, 0, 1, 30'000'000);
  EXPECT_EQ(m.Rechnen("2,0,1,3"), 1000);
  EXPECT_EQ(ReadLong(&m.E, 0, 3), 0);
  EXPECT_EQ(Journalzeilen().size(), 1u);
  // Numbers without an operation do nothing.
  for (const char* args : {"13,1", "23,1", "24,1", "27,1", "30,1"}) {
    // Set afresh for each number, so that one call changing the field cannot disturb the check of
    // the next.
    WriteDouble(&m.E, 0, 1, 5);
    EXPECT_EQ(m.Rechnen(args), 0) << args;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 1), 5) << args;
  }
}

TEST(KaViKosBerechnung, RunningTotals) {
  struct Case {
    const char* name;
    const char* args;
    const char* symbol;
    double summe;  // field 3 afterwards
    int ebene;     // where field 1 takes the sum (none: 1)
  };
  // Only the flag 1 makes item 5 a text field; with the flag 0 the same item is a literal level.
  // The level 1 in the first three cases matches none of the masks: with the flag set the new
  // total stands in field 3 alone and field 1 stays 0 everywhere.
  const std::vector<Case> cases = {
      {"reversal 'S...': subtracted", "5,1,2,3,1,5", "STO", 75, 1},
      {"'SG' subtracted too", "5,1,2,3,1,5", "SG", 75, 1},
      {"any other text: added", "5,1,2,3,1,5", "RE", 125, 1},
      {"sum into the calling mask", "5,1,2,3,0,0", "", 125, 0},
      {"sum into the parent", "5,1,2,3,0,1", "", 125, -1},
      // Declared: the field of the parent's parent (a change the declaration did not name).
      {"sum into the grandparent", "5,1,2,3,0,2", "", 125, -2},
  };
  for (const Case& c : cases) {
    // Field 1 exists on all three masks, so a sum that lands on the wrong level is noticed there
    // and not only missed on the right one.
    RechenMasken m({{1, D}, {2, D}, {3, D}, {5, T}}, {{1, D}}, {{1, D}});
    WriteDouble(&m.E, 0, 2, 25);
    WriteDouble(&m.E, 0, 3, 100);
    WriteText(&m.E, 0, 5, c.symbol);
    EXPECT_EQ(m.Rechnen(c.args), 0) << c.name;
    // The total in field 3 of the calling mask is both input and output: 100 becomes 125 or 75,
    // whatever level field 1 is written to.
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 3), c.summe) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 1), c.ebene == 0 ? c.summe : 0) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 1), c.ebene == -1 ? c.summe : 0) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.A, 0, 1), c.ebene == -2 ? c.summe : 0) << c.name;
  }
}

TEST(KaViKosBerechnung, NetAndVatFromGross) {
  struct Case {
    const char* name;
    const char* args;
    // The order of the inputs differs: sub-function 25 takes the rate in field 1 and the gross
    // amount in field 2, sub-function 28 the gross amount first, then the rate and the deduction.
    double a, b, c;      // fields 1, 2, 3
    double netto, mwst;  // the two outputs
  };
  // The VAT is the gross amount less the rounded net, so the two add up to the gross: -10 / 1,16
  // gives -8,62 and leaves -1,38. The deduction comes off the net only after that: 116 at 16 %
  // gives 100 and 16, and the deduction of 10 leaves 90 while the VAT stays 16.
  const std::vector<Case> cases = {
      {"16 % of 116,00", "25,1,2,3,4", 16, 116, 0, 100, 16},
      {"7,5 % divides by 107", "25,1,2,3,4", 7.5, 107, 0, 100, 7},
      {"a credit note: the negatives", "25,1,2,3,4", 16, -10, 0, -8.62, -1.38},
      {"with a deduction", "28,1,2,3,4,5", 116, 16, 10, 90, 16},
  };
  for (const Case& c : cases) {
    RechenMasken m({{1, D}, {2, D}, {3, D}, {4, D}, {5, D}});
    WriteDouble(&m.E, 0, 1, c.a);
    WriteDouble(&m.E, 0, 2, c.b);
    // For sub-function 25 field 3 is already the net output; the 0 put there is overwritten by the
    // result.
    WriteDouble(&m.E, 0, 3, c.c);
    const bool abzug = std::string(c.args).starts_with("28");
    EXPECT_EQ(m.Rechnen(c.args), 0) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, abzug ? 4 : 3), c.netto) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, abzug ? 5 : 4), c.mwst) << c.name;
  }
  // A rate of -100 would divide by 0: refused with a message, nothing written.
  RechenMasken m({{1, D}, {2, D}, {3, D}, {4, D}});
  WriteDouble(&m.E, 0, 1, -100);
  WriteDouble(&m.E, 0, 2, 116);
  // NettoGeprueft returns no value for this rate, and NettoSchreiben leaves with the failure code
  // before its first write, so neither output is touched.
  EXPECT_EQ(m.Rechnen("25,1,2,3,4"), 1000);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 3), 0);
  EXPECT_EQ(Journalzeilen().size(), 1u);
}

TEST(KaViKosBerechnung, MinimumOfABase) {
  struct Case {
    double satz, basis, betrag, summe;
    double neuerBetrag, neueSumme;
  };
  // 2 % of 1.234,50 is 24,69: an amount below it is raised and the total lowered by as much.
  const std::vector<Case> cases = {
      {2, 1234.50, 20, 100, 24.69, 95.31},
      {2, 1234.50, 30, 100, 30, 100},
      {2, 0, 20, 100, 20, 100},
  };
  for (const Case& c : cases) {
    RechenMasken m({{1, D}, {2, D}, {3, D}, {4, D}});
    WriteDouble(&m.E, 0, 1, c.satz);
    WriteDouble(&m.E, 0, 2, c.basis);
    WriteDouble(&m.E, 0, 3, c.betrag);
    WriteDouble(&m.E, 0, 4, c.summe);
    EXPECT_EQ(m.Rechnen("22,1,2,3,4"), 0);
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 3), c.neuerBetrag) << c.betrag << " " << c.basis;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 4), c.neueSumme) << c.betrag << " " << c.basis;
  }
  // A field the mask lacks (the amount named by no item) read as 0: each call lowered the total
  // by the whole minimum once more. Refused, and nothing written.
  RechenMasken m({{1, D}, {2, D}, {3, D}, {4, D}});
  WriteDouble(&m.E, 0, 1, 2);
  WriteDouble(&m.E, 0, 2, 1234.50);
  WriteDouble(&m.E, 0, 4, 100);
  Journal::Instance().Clear();
  // The two commas in a row leave item 3 empty. The message names this position in the call,
  // counted after the sub-function number, and not a field number.
  EXPECT_EQ(m.Rechnen("22,1,2,,4"), 1000);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 4), 100);
  // Fatal on purpose: with an empty journal the next line would read an entry that does not exist.
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(Journal::Instance().Entries()[0].text,
            "Posten 3 des Aufrufs nennt kein Feld der Maske. Es wurde nichts geändert.");
}

TEST(KaViKosBerechnung, TextsDatesAndTemplatesWithoutCurrency) {
  // The clock is held at 1 February 2026, so the year, the date text and the date field can be
  // compared with fixed values. Day and month differ, which shows up a swap.
  SetClock(LocalTime(local_days(year(2026) / 2 / 1).time_since_epoch()));
  RechenMasken m({{1, T}, {2, T}, {3, T}, {4, FieldKind::Date}, {5, D}, {6, T}});
  EXPECT_EQ(m.Rechnen("4,1,J"), 0);
  EXPECT_EQ(ReadText(&m.E, 0, 1, 51), "26");
  EXPECT_EQ(m.Rechnen("4,1,S"), 0);
  EXPECT_EQ(ReadText(&m.E, 0, 1, 51), "01.02.2026");
  EXPECT_EQ(m.Rechnen("4,4,T"), 0);
  EXPECT_EQ(ReadDate(&m.E, 0, 4), KVI_Datum().KVI_DateToJulian(1, 2, 2026));
  // The held clock applies beyond this test until it is reset. The checks above are EXPECTs, which
  // go on after a failure; an ASSERT among them could leave the function before this line.
  ResetClock();

  WriteDouble(&m.E, 0, 5, 1234.5);
  EXPECT_EQ(m.Rechnen("8,5,6"), 0);
  // The figure "1.234,50" has 8 characters, the thousands point included, and is padded on the
  // left with 7 blanks to 15.
  EXPECT_EQ(ReadText(&m.E, 0, 6, 51), "       1.234,50");

  // Templates that hold no "#4" are all cleared; one "#4" keeps all three.
  WriteText(&m.E, 0, 1, "#1 Kopien");
  WriteText(&m.E, 0, 2, "#3");
  WriteText(&m.E, 0, 3, "in #4");
  EXPECT_EQ(m.Rechnen("3,1,2,3"), 0);
  EXPECT_EQ(ReadText(&m.E, 0, 1, 51), "#1 Kopien");
  // Only the third template changes, yet all three are expected empty afterwards: the "#4" it held
  // was what kept the other two.
  WriteText(&m.E, 0, 3, "in EUR");
  EXPECT_EQ(m.Rechnen("3,1,2,3"), 0);
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(ReadText(&m.E, 0, f, 51), "") << f;
}

TEST(KaViKosBerechnung, PlaceholderCheck) {
  struct Case {
    const char* name;
    const char* args;
    std::vector<std::string> vorlagen;
    int32_t fehlend;
    const char* box;  // null: none
  };
  // Items: 1 n, 2 to n + 1 placeholders, then the three template fields 11-13 and the result 14.
  const std::vector<Case> cases = {
      {"one missing",
       "21,2,#1,#2,11,12,13,14",
       {"#1 Seiten", "und #3", ""},
       1,
       "Box [Systemmeldung] Es fehlt der Parameter: #2 -> OK"},
      {"two missing",
       "21,3,#1,#2,#3,11,12,13,14",
       {"#2 Seiten", "", "#1"},
       2,
       "Box [Systemmeldung] Es fehlen folgende Parameter: #1, #3 -> OK"},
      {"three missing",
       "21,3,#1,#2,#3,11,12,13,14",
       {"Seiten", "", ""},
       3,
       "Box [Systemmeldung] Es fehlen folgende Parameter: #1, #2, #3 -> OK"},
      {"found in the third", "21,1,#4,11,12,13,14", {"#1", "#2", "in #4"}, 0, nullptr},
      {"an empty first template tests nothing",
       "21,2,#1,#2,11,12,13,14",
       {"", "#1", ""},
       0,
       nullptr},
  };
  for (const Case& c : cases) {
    RechenMasken m({{11, T}, {12, T}, {13, T}, {14, L}});
    for (int i = 0; i < 3; ++i) WriteText(&m.E, 0, 11 + i, c.vorlagen[i]);
    // The 99 shows that the result is written in every case, also where 0 is expected.
    WriteLong(&m.E, 0, 14, 99);
    EXPECT_EQ(m.Rechnen(c.args), 0) << c.name;
    EXPECT_EQ(ReadLong(&m.E, 0, 14), c.fehlend) << c.name;
    EXPECT_EQ(Journalzeilen(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{})
        << c.name;
    Journal::Instance().Clear();
  }
  // The box is system-modal with a warning icon.
  RechenMasken m({{11, T}, {12, T}, {13, T}, {14, L}});
  WriteText(&m.E, 0, 11, "Text");
  m.Rechnen("21,1,#1,11,12,13,14");
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  // The style is read from the entry itself, because the journal lines compared above show only
  // title, text and answer.
  EXPECT_EQ(Journal::Instance().Entries()[0].style,
            unsigned{MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL});
}

TEST(KaViKosBerechnung, Salutation) {
  struct Case {
    const char* anrede;
    const char* brief;
    const char* kurz;
  };
  // The name takes the place of the "*", or is added without a blank where there is none, and a
  // comma follows. The short form is the last word before the name, a blank and the name, so "Frau
  // Dr. *" keeps only "Dr.". The greeting to ladies and gentlemen stays as it is, and its short
  // form is the name alone.
  const std::vector<Case> cases = {
      {"Sehr geehrte Damen und Herren,", "Sehr geehrte Damen und Herren,", "Müller"},
      {"Sehr geehrter Herr *", "Sehr geehrter Herr Müller,", "Herr Müller"},
      {"Sehr geehrte Frau Dr. *", "Sehr geehrte Frau Dr. Müller,", "Dr. Müller"},
      {"Liebe*", "LiebeMüller,", "Liebe Müller"},
      {"Guten Tag", "Guten TagMüller,", "Tag Müller"},
  };
  for (const Case& c : cases) {
    // The name and the combo box are on the entry mask, while both results go to the parent and
    // are read from K.
    RechenMasken m({{1, T}, {2, FieldKind::Combo}}, {{3, T}, {4, T}});
    WriteText(&m.E, 0, 1, "Müller");
    m.E.Field(2)->control->SetWindowText(c.anrede);
    EXPECT_EQ(m.Rechnen("15,1,2,3,4"), 0) << c.anrede;
    EXPECT_EQ(ReadText(&m.K, 0, 3, 100), c.brief) << c.anrede;
    EXPECT_EQ(ReadText(&m.K, 0, 4, 100), c.kurz) << c.anrede;
  }
}

TEST(KaViKosBerechnung, DistributionOverTheParticipants) {
  using kvi::testing::Linie;
  const auto teilnehmer = [](const char* anteil) {
    return Linie({{0, "Beteiligter"}, {24, anteil}}, 60);
  };
  struct Case {
    const char* name;
    std::vector<std::string> anteile;
    double betrag;
    const char* text;
    const char* teil;
  };
  // The expected text and part are those of the first line. At 1/2 and 2/5 the shares make only 90
  // %, and half of 0,05 is 0,025, rounded to 0,03. 60 % of 10,01 is 6,006 and gives 6,01; with
  // 4,00 for the other line nothing is left to hand out.
  const std::vector<Case> cases = {
      // 33,33 three times is 99,99: the missing cent goes to the first.
      {"thirds of 100,00",
       {"1/3", "1/3", "1/3"},
       100,
       "(1/3 Anteil von 100,00 EUR)",
       "      33,34"},
      {"a credit note: the negatives",
       {"1/3", "1/3", "1/3"},
       -100,
       "(1/3 Anteil von -100,00 EUR)",
       "     -33,34"},
      // 90 %: each part rounded half up, no cents handed out.
      {"shares of 90 %", {"1/2", "2/5"}, 0.05, "(1/2 Anteil von 0,05 EUR)", "       0,03"},
      {"percentages", {"60%", "40%"}, 10.01, "(60 % von 10,01 EUR)", "       6,01"},
  };
  for (const Case& c : cases) {
    // Items 3 and 4 are the two fields that can take the share text and item 5 takes the part,
    // padded on the left to 11 characters. Item 6 is the literal that chooses the mask, 0 being
    // the calling one, and item 7 the currency.
    RechenMasken m({{1, FieldKind::List}, {2, D}, {3, T}, {4, T}, {5, T}, {7, T}});
    for (const std::string& a : c.anteile) m.Liste(1).AddString(teilnehmer(a.c_str()).c_str());
    WriteDouble(&m.E, 0, 2, c.betrag);
    WriteText(&m.E, 0, 7, "EUR");
    EXPECT_EQ(m.Rechnen("18,1,2,3,4,5,0,7"), 0) << c.name;
    EXPECT_EQ(ReadText(&m.E, 0, 3, 51), c.text) << c.name;
    EXPECT_EQ(ReadText(&m.E, 0, 5, 51), c.teil) << c.name;
  }
  // Called again, and again with another amount: the share text of the call before in field 3
  // takes the new one, field 4 stays empty.
  {
    RechenMasken m({{1, FieldKind::List}, {2, D}, {3, T}, {4, T}, {5, T}, {7, T}});
    for (const char* a : {"1/2", "1/2"}) m.Liste(1).AddString(teilnehmer(a).c_str());
    WriteDouble(&m.E, 0, 2, 100);
    WriteText(&m.E, 0, 7, "EUR");
    for (double betrag : {100.0, 100.0, 60.0}) {
      WriteDouble(&m.E, 0, 2, betrag);
      EXPECT_EQ(m.Rechnen("18,1,2,3,4,5,0,7"), 0) << betrag;
    }
    EXPECT_EQ(ReadText(&m.E, 0, 3, 51), "(1/2 Anteil von 60,00 EUR)");
    EXPECT_EQ(ReadText(&m.E, 0, 4, 51), "");
    EXPECT_EQ(ReadText(&m.E, 0, 5, 51), "      30,00");
  }
  // With the literal 6 the texts go to the parent; a filled field 3 sends the share text to 4.
  RechenMasken m({{1, FieldKind::List}, {2, D}, {7, T}}, {{3, T}, {4, T}, {5, T}});
  for (const char* a : {"1/2", "1/2"}) m.Liste(1).AddString(teilnehmer(a).c_str());
  WriteDouble(&m.E, 0, 2, 100.01);
  WriteText(&m.E, 0, 7, "EUR");
  WriteText(&m.K, 0, 3, "Vorlage");
  EXPECT_EQ(m.Rechnen("18,1,2,3,4,5,1,7"), 0);
  EXPECT_EQ(ReadText(&m.K, 0, 3, 51), "Vorlage");
  EXPECT_EQ(ReadText(&m.K, 0, 4, 51), "(1/2 Anteil von 100,01 EUR)");
  EXPECT_EQ(ReadText(&m.K, 0, 5, 51), "      50,01");
  // A template in parentheses that is no share text stays.
  WriteText(&m.K, 0, 3, "(siehe Anlage von Herrn Meier)");
  EXPECT_EQ(m.Rechnen("18,1,2,3,4,5,1,7"), 0);
  EXPECT_EQ(ReadText(&m.K, 0, 3, 51), "(siehe Anlage von Herrn Meier)");
  // An empty list or a missing list field changes nothing.
  m.Liste(1).ClearList();
  EXPECT_EQ(m.Rechnen("18,1,2,3,4,5,1,7"), 0);
  EXPECT_EQ(m.Rechnen("18,9,2,3,4,5,1,7"), 0);
  // Still the part of the earlier calls: neither the empty list nor field 9, which E does not
  // have, led to a write, and both calls returned 0.
  EXPECT_EQ(ReadText(&m.K, 0, 5, 51), "      50,01");
}

TEST(KaViKosBerechnung, ListsArraysAndInstanceHeaders) {
  // Sub-function 17 into the parent (mode 1) and into the calling mask, 9 reads the array back.
  RechenMasken m({{1, FieldKind::List}, {5, L}, {6, L}, {7, L}, {8, L}, {9, L}, {10, L}},
                 {{5, L}, {6, L}});
  // The call reads three characters from column 8, counted from 0: " 12" and "345". The last line
  // ends before that column and counts as 0, but still takes its place in the array.
  m.Zeilen(1, {"Posten   12", "Posten  345", "Posten"});
  // Other arrays may already be held, so the counts below are compared with this starting figure.
  const std::size_t vorher = CarriedCount();
  WriteLong(&m.E, 0, 7, 1);
  EXPECT_EQ(m.Rechnen("17,1,1,8,3,5,6,7,8"), 0);
  EXPECT_EQ(ReadLong(&m.K, 0, 5), 3);
  EXPECT_EQ(ReadLong(&m.E, 0, 8), 2);
  const int32_t handle = ReadLong(&m.K, 0, 6);
  EXPECT_EQ(CarriedCount(), vorher + 1);
  // Sub-function 9 looks for the handle on the calling mask, while mode 1 left it on the parent,
  // so it is carried over by hand.
  WriteLong(&m.E, 0, 6, handle);
  struct Element {
    int32_t index, wert;
  };
  // The elements count from 0. Index 2 is the short line, whose value is 0; 3 and -1 lie outside
  // the three elements and also give 0. The 77 written before each call proves that the 0 was
  // stored.
  for (const Element& e : std::vector<Element>{{0, 12}, {1, 345}, {2, 0}, {3, 0}, {-1, 0}}) {
    WriteLong(&m.E, 0, 9, e.index);
    WriteLong(&m.E, 0, 10, 77);
    EXPECT_EQ(m.Rechnen("9,9,6,10"), 0);
    EXPECT_EQ(ReadLong(&m.E, 0, 10), e.wert) << e.index;
  }
  // Another mode: the count into 5 and 6, the array into 7; a new array replaces the old one.
  EXPECT_EQ(m.Rechnen("17,0,1,8,3,5,6,7,8"), 0);
  EXPECT_EQ(ReadLong(&m.E, 0, 5), 3);
  EXPECT_EQ(ReadLong(&m.E, 0, 6), 3);
  // At this second call field 7 holds the handle of the first, and that array is replaced. Two
  // remain above the starting figure: this one and the array handed to the parent.
  EXPECT_EQ(m.Rechnen("17,0,1,8,3,5,6,7,8"), 0);
  EXPECT_EQ(CarriedCount(), vorher + 2);
  WriteLong(&m.E, 0, 6, ReadLong(&m.E, 0, 7));
  WriteLong(&m.E, 0, 9, 1);
  EXPECT_EQ(m.Rechnen("9,9,6,10"), 0);
  EXPECT_EQ(ReadLong(&m.E, 0, 10), 345);
  // The test holds two arrays at its end, one from each mode, and gives both back.
  ReleaseCarried(ReadLong(&m.E, 0, 7));
  ReleaseCarried(handle);
}

TEST(KaViKosBerechnung, NextInstanceHeaderAndListLookUps) {
  using kvi::testing::Linie;
  const auto zeile = [](const char* text, const char* code) {
    return Linie({{0, text}, {75, code}}, 150);
  };
  RechenMasken m({{1, FieldKind::List}, {2, T}, {3, L}, {4, FieldKind::Combo}, {5, L}});
  // Rows are found by the code at column 75, and only "_INST0" counts: the search passes over
  // "_WERT0" and "_INST1" and goes from row 0 straight to row 3.
  m.Zeilen(1, {zeile("1. Instanz: Kaufvertrag", "_INST0"), zeile("Wert", "_WERT0"),
               zeile("Titel zwei", "_INST1"), zeile("2. Inst. Grundbuch", "_INST0")});
  struct Case {
    int32_t start;
    const char* name;
    int32_t index;
  };
  // Field 3 is the row to start from and afterwards the row after the hit, so repeated calls walk
  // through the headers: 0 gives 1, then 1 gives 4. Without a hit the name is empty and the start
  // still goes up by one, and a negative start counts as 0. The name is the eight characters from
  // column 7, whatever the header says: "1. Instanz: Kaufvertrag" gives "anz: Kau".
  for (const Case& c : std::vector<Case>{
           {0, "anz: Kau", 1}, {1, ". Grundb", 4}, {4, "", 5}, {9, "", 10}, {-3, "anz: Kau", 1}}) {
    WriteLong(&m.E, 0, 3, c.start);
    EXPECT_EQ(m.Rechnen("10,1,2,3"), 0);
    EXPECT_EQ(ReadText(&m.E, 0, 2, 51), c.name) << c.start;
    EXPECT_EQ(ReadLong(&m.E, 0, 3), c.index) << c.start;
  }
  // Sub-function 11: the combo text finds the line "Wert", whose columns 75-79 hold no number;
  // "2. " finds the last header, whose row number stands at 80.
  m.E.Field(4)->control->SetWindowText("2. ");
  EXPECT_EQ(m.Rechnen("11,4,1,80,1,5"), 0);
  EXPECT_EQ(ReadLong(&m.E, 0, 5), 0);
  m.Zeilen(1, {"Schlüssel  -42 Rest"});
  m.E.Field(4)->control->SetWindowText("Schl");
  // Five characters from column 10 take in the -42 with its blanks but stop before "Rest".
  EXPECT_EQ(m.Rechnen("11,4,1,10,5,5"), 0);
  EXPECT_EQ(ReadLong(&m.E, 0, 5), -42);
  m.E.Field(4)->control->SetWindowText("fehlt");
  EXPECT_EQ(m.Rechnen("11,4,1,10,5,5"), 0);
  // The -42 of the call before must be replaced by 0 when no line begins with the text of the
  // combo box.
  EXPECT_EQ(ReadLong(&m.E, 0, 5), 0);
  // Sub-function 14: the text of a combo box.
  WriteText(&m.E, 0, 2, "Kaufvertrag");
  EXPECT_EQ(m.Rechnen("14,2,4"), 0);
  EXPECT_EQ(m.E.Field(4)->control->GetWindowText(), "Kaufvertrag");
  // An empty sheet gives an empty name and 0.
  m.Liste(1).ClearList();
  // Field 3 still holds 1 from the last case above. An empty list sets it to 0, unlike a search
  // without a hit in a filled list, which would leave 2.
  EXPECT_EQ(m.Rechnen("10,1,2,3"), 0);
  EXPECT_EQ(ReadLong(&m.E, 0, 3), 0);
}

TEST(KaViKosBerechnung, CaptionOfTheCostMask) {
  RechenMasken m({{3, L}, {4, T}, {5, T}}, {{2, FieldKind::List}});
  // The list belongs to the cost mask K, so the helper for lists of E cannot fill it.
  static_cast<TListBox*>(m.K.Field(2)->control.get())->AddString("Müller, Hans         1/2");
  static_cast<TListBox*>(m.K.Field(2)->control.get())->AddString("Schmidt GmbH         1/2");
  WriteLong(&m.E, 0, 3, 1);
  WriteText(&m.E, 0, 4, "20,00");
  // Field 3 holds the row counted from 0, so 1 picks the second participant, and the share at the
  // end of the line does not appear in the caption. Field 5 was left empty, so nothing follows
  // "Fax/Telefon:".
  EXPECT_EQ(m.Rechnen("26,1,2,3,4,5"), 0);
  EXPECT_EQ(m.K.GetWindowText(), "Kostenblatt für Schmidt GmbH     OP  Porto:20,00 - Fax/Telefon:");
  WriteLong(&m.E, 0, 3, 0);
  WriteText(&m.E, 0, 4, "0");
  EXPECT_EQ(m.Rechnen("26,1,2,3,4,5"), 0);
  // With "0" and an empty text the part from "OP" on is left out, and the caption is expected on
  // the entry mask, not on K as before.
  EXPECT_EQ(m.E.GetWindowText(), "Kostenblatt für Müller, Hans     ");
}

}  // namespace
