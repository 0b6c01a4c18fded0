/*
 * Checks the share sub-functions of KaViKosListenFuellen on two linked masks: a cost mask that
 * holds the participant list and an entry mask opened from it. The equal shares and the sum check
 * look for the list in the calling mask and are called with the cost mask; the others look in its
 * parent and are called with the entry mask, whose fields give or take the values. Tests of a
 * missing list name a field number that neither mask has. Results are read from the list lines,
 * the fields, the selection and the message journal.
 */
#include "costcalc32/cost_mask_lists/participant_shares.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;

namespace {

// A participant line: the name at 0, the share text at 24, its kind at 60 and the host's own
// columns behind it (kept by every sub-function).
std::string Beteiligter(const char* name, const char* anteil = "", const char* art = " ") {
  // The text at column 61 stands directly behind the kind, so comparing whole lines also shows a
  // write that runs past its column. A share is compared with its blanks up to column 60, which
  // reveals remains of a longer old text.
  return Linie({{0, name}, {24, anteil}, {60, art}, {61, "#M2=17"}}, 80);
}

// The cost mask K with the participant list 5 and the field 4, and the entry mask E that it
// opened, with the integer fields 2 and 3 (numerator, denominator), the result text 4 and the
// percentage field 6.
struct BeteiligtenMasken {
  CKVI_Window K{nullptr, nullptr, "Kostenmaske"};
  // E takes the address of K as its parent, so K has to be declared first: members are built in
  // this order and destroyed in reverse.
  CKVI_Window E{nullptr, &K, "Anteil"};
  TListBox* liste;

  explicit BeteiligtenMasken(const std::vector<std::string>& zeilen) {
    K.AddField(5, FieldKind::List);
    // Field number 4 exists in both masks on purpose: the completeness check writes its result
    // into the caller's field 4 but disables the parent's, and only two fields of the same number
    // can show a mix-up.
    K.AddField(4, FieldKind::Text, 4);
    E.AddField(2, FieldKind::Long);
    E.AddField(3, FieldKind::Long);
    E.AddField(4, FieldKind::Text, 4);
    E.AddField(6, FieldKind::Double);
    liste = FieldInfo(&K, 0, 5).List();
    for (const std::string& z : zeilen) liste->AddString(z.c_str());
    Journal::Instance().Clear();
  }
  ~BeteiligtenMasken() { Journal::Instance().Clear(); }
  int Rufen(CKVI_Window& mask, const char* args) { return KaViKosListenFuellen(&mask, 0, args); }
};

TEST(KaViKosListenFuellen, EqualSharesForEveryParticipant) {
  // Three lines give "1/3" for all, whatever stood there: a percentage with kind 'P', nothing, or
  // a line of 4 characters, which is filled with blanks up to its kind and so becomes 61 long.
  BeteiligtenMasken m({Beteiligter("Huber", "33,33 %", "P"), Beteiligter("Maier"), "Kurz"});
  EXPECT_EQ(m.Rufen(m.K, "4,5"), 0);
  EXPECT_EQ(
      m.liste->Items(),
      (std::vector<std::string>{Beteiligter("Huber", "1/3", "Q"), Beteiligter("Maier", "1/3", "Q"),
                                Linie({{0, "Kurz"}, {24, "1/3"}, {60, "Q"}}, 61)}));

  // With no lines the text would be "1/0", but there is no line to take it.
  BeteiligtenMasken leer({});
  EXPECT_EQ(leer.Rufen(leer.K, "4,5"), 0);
  EXPECT_TRUE(leer.liste->Items().empty());
}

// Shares written through the entry mask and read back, in both kinds; the selection moves on
// and wraps from the last participant to the first.
TEST(KaViKosListenFuellen, SharesWrittenAndReadBack) {
  BeteiligtenMasken m({Beteiligter("Huber", "12/100", "Q"), Beteiligter("Maier")});
  m.liste->SetSelIndex(0);
  WriteLong(&m.E, 0, 2, 1);
  WriteLong(&m.E, 0, 3, 2);
  EXPECT_EQ(m.Rufen(m.E, "8,5,2,3"), 0);
  EXPECT_EQ(m.liste->Items()[0], Beteiligter("Huber", "1/2", "Q"));  // not "1/200"
  EXPECT_EQ(m.liste->GetSelIndex(), 1);

  // The selection moved to Maier by the call before, so the percentage goes there without a new
  // selection. 5.5 is written five characters wide with two decimals, which puts one blank in
  // front.
  WriteDouble(&m.E, 0, 6, 5.5);
  EXPECT_EQ(m.Rufen(m.E, "11,5,6"), 0);
  EXPECT_EQ(m.liste->Items()[1], Beteiligter("Maier", " 5,50 %", "P"));
  EXPECT_EQ(m.liste->GetSelIndex(), 0);  // after the last line the first

  EXPECT_EQ(m.Rufen(m.E, "5,5,2,3"), 0);
  EXPECT_EQ(ReadLong(&m.E, 0, 2), 1);
  EXPECT_EQ(ReadLong(&m.E, 0, 3), 2);
  m.liste->SetSelIndex(1);
  // The field is emptied first, so that the 5.5 can only come from the list and not from the value
  // entered above.
  WriteDouble(&m.E, 0, 6, 0);
  EXPECT_EQ(m.Rufen(m.E, "12,5,6"), 0);  // one blank in front: still read
  EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 6), 5.5);

  // Nothing selected: nothing written into the list; read, no share (not the one before).
  m.liste->SetSelIndex(-1);
  EXPECT_EQ(m.Rufen(m.E, "8,5,2,3"), 0);
  EXPECT_EQ(m.Rufen(m.E, "11,5,6"), 0);
  // The 9 here and the 5.5 still in field 6 would remain if a call without a selection left the
  // fields alone; both must turn to 0.
  WriteLong(&m.E, 0, 2, 9);
  EXPECT_EQ(m.Rufen(m.E, "5,5,2,3"), 0);
  EXPECT_EQ(ReadLong(&m.E, 0, 2), 0);
  EXPECT_EQ(ReadLong(&m.E, 0, 3), 0);
  EXPECT_EQ(m.Rufen(m.E, "12,5,6"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 6), 0);
  EXPECT_EQ(m.liste->Items()[0], Beteiligter("Huber", "1/2", "Q"));
  EXPECT_EQ(m.liste->Items()[1], Beteiligter("Maier", " 5,50 %", "P"));
}

TEST(KaViKosListenFuellen, ShareTextsReadIntoFields) {
  struct Case {
    const char* anteil;
    int zaehler, nenner;  // sub-function 5
    double prozent;       // sub-function 12
  };
  const std::vector<Case> cases = {
      {"1/3", 1, 3, 0},        {"12/100", 12, 100, 0},
      {" 1/3", 0, 0, 0},  // a blank in front: no fraction
      {"7", 0, 0, 0},     // no '/': 0 and 0
      {"", 0, 0, 0},           {"33,33 %", 0, 0, 33.33},
      {" 5,50 %", 0, 0, 5.5},  {"  5,50 %", 0, 0, 0},  // two blanks in front: not read
      {"100,00 %", 0, 0, 100},
  };
  for (const Case& c : cases) {
    // The kind column stays blank here: both sub-functions go by the '/' or '%' in the text alone.
    // "1/3" therefore gives 0 percent and "33,33 %" gives 0 and 0.
    BeteiligtenMasken m({Beteiligter("Huber", c.anteil)});
    m.liste->SetSelIndex(0);
    // The fields start at 9, a value no case expects, so that an expected 0 proves a write.
    WriteLong(&m.E, 0, 2, 9);
    WriteLong(&m.E, 0, 3, 9);
    WriteDouble(&m.E, 0, 6, 9);
    EXPECT_EQ(m.Rufen(m.E, "5,5,2,3"), 0) << c.anteil;
    EXPECT_EQ(m.Rufen(m.E, "12,5,6"), 0) << c.anteil;
    EXPECT_EQ(ReadLong(&m.E, 0, 2), c.zaehler) << c.anteil;
    EXPECT_EQ(ReadLong(&m.E, 0, 3), c.nenner) << c.anteil;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 6), c.prozent) << c.anteil;
  }
}

TEST(KaViKosListenFuellen, CompletenessCheck) {
  // Registering the same name again returns the same message number, so the test learns the number
  // that is posted without a shared constant.
  const int post = static_cast<int>(RegisterWindowMessageA("KVI_BTN_CLICK_NOTIFICATION"));
  // Kind 0, every participant has a share (either kind): "OKAY" and the button action.
  for (const std::vector<std::string>& zeilen : std::vector<std::vector<std::string>>{
           {Beteiligter("Huber", "1/2", "Q"), Beteiligter("Maier", " 5,50 %", "P")}, {}}) {
    // The second list is empty and also counts as complete, since no participant in it lacks a
    // share.
    BeteiligtenMasken m(zeilen);
    EXPECT_EQ(m.Rufen(m.E, "9,5,4,0"), 0);
    EXPECT_EQ(ReadText(&m.E, 0, 4, 5), "OKAY");
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
    const JournalEntry& e = Journal::Instance().Entries()[0];
    EXPECT_EQ(e.kind, JournalEntry::Kind::Post);
    EXPECT_EQ(e.number, post);
    EXPECT_EQ(e.window, m.E.GetHandle());
    EXPECT_EQ(e.wParam, 2);
    EXPECT_EQ(e.lParam, 0);
  }

  const std::vector<std::string> fehlt = {Beteiligter("Huber", "1/2", "Q"), Beteiligter("Maier"),
                                          Beteiligter("Schulz")};
  // A missing share leaves only the note "NOT"; the button action must not start, so the journal
  // stays empty.
  BeteiligtenMasken vermerken(fehlt);
  EXPECT_EQ(vermerken.Rufen(vermerken.E, "9,5,4,0"), 0);
  EXPECT_EQ(ReadText(&vermerken.E, 0, 4, 5), "NOT");
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  BeteiligtenMasken melden(fehlt);
  EXPECT_EQ(melden.Rufen(melden.E, "9,5,4,1"), 0);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21008});
  EXPECT_EQ(Journal::Instance().Entries()[0].window, melden.E.GetHandle());
  // Maier at index 1 and Schulz at index 2 both lack a share; the first one found is selected and
  // the search ends there.
  EXPECT_EQ(melden.liste->GetSelIndex(), 1);
  EXPECT_FALSE(melden.K.Field(4)->control->IsWindowEnabled());
  EXPECT_TRUE(melden.E.Field(4)->control->IsWindowEnabled());
  EXPECT_EQ(ReadText(&melden.E, 0, 4, 5), "");

  // A kind other than 0 and 1 leaves the result, the journal and the selection untouched, although
  // shares are missing.
  BeteiligtenMasken anders(fehlt);
  EXPECT_EQ(anders.Rufen(anders.E, "9,5,4,2"), 0);
  EXPECT_EQ(ReadText(&anders.E, 0, 4, 5), "");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  EXPECT_EQ(anders.liste->GetSelIndex(), -1);
}

TEST(KaViKosListenFuellen, SumCheck) {
  const std::string bruchWarnung =
      "Box [Fehlermeldung] Die Summe der Anteile ist größer als 1, bitte überprüfen sie diese! "
      "-> OK";
  const std::string prozentWarnung =
      "Box [Fehlermeldung] Die Summe der Anteile ist größer als 100%, bitte überprüfen sie "
      "diese! -> OK";
  // A share that can not be one names its participant (the second line, "Verkäuferin") and its
  // text; it was reported as a sum above the whole.
  const auto unlesbar = [](const char* text) {
    return std::string("Box [Fehlermeldung] Der Anteil \"") + text +
           "\" des Beteiligten Verkäuferin ist kein Anteil, bitte überprüfen sie ihn! -> OK";
  };
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> anteile;  // share text and kind
    std::string warnung;                                       // empty: passes
  };
  // Percentages add up in hundredths: 9971 + 29 = 10000 passes, 9972 + 29 = 10001 does not. Lines
  // are read in order and the sum stops once it is too large: 105,00 % is refused as a sum before
  // the negative line is reached, while after 50,00 % that line is read and named. Fractions are
  // all read before they are added, so 3/2 and -1/2 fail on the second share although they would
  // come to exactly 1.
  const std::vector<Case> cases = {
      {"1/3 three times", {{"1/3", "Q"}, {"1/3", "Q"}, {"1/3", "Q"}}, ""},
      {"1/2 1/3 1/6", {{"1/2", "Q"}, {"1/3", "Q"}, {"1/6", "Q"}}, ""},
      {"1/2 1/2 1/4", {{"1/2", "Q"}, {"1/2", "Q"}, {"1/4", "Q"}}, bruchWarnung},
      {"less than the whole", {{"1/4", "Q"}, {"1/3", "Q"}}, ""},
      // 32-bit products: the sum 2.497.900.000 of 1.000.000.000 wrapped below zero.
      {"50/100 999/1000 9999/10000",
       {{"50/100", "Q"}, {"999/1000", "Q"}, {"9999/10000", "Q"}},
       bruchWarnung},
      {"a participant without share counts nothing", {{"1/2", "Q"}, {"", " "}, {"1/2", "Q"}}, ""},
      {"denominator 0", {{"1/2", "Q"}, {"1/0", "Q"}}, unlesbar("1/0")},
      {"0/0", {{"1/2", "Q"}, {"0/0", "Q"}}, unlesbar("0/0")},
      {"no '/'", {{"1/2", "Q"}, {"12", "Q"}}, unlesbar("12")},
      {"no numerator", {{"1/2", "Q"}, {"/2", "Q"}}, unlesbar("/2")},
      {"a numerator that runs on", {{"1/2", "Q"}, {"1.5/3", "Q"}}, unlesbar("1.5/3")},
      {"a negative share", {{"3/2", "Q"}, {"-1/2", "Q"}}, unlesbar("-1/2")},
      {"60,00 % and 40,50 %", {{"60,00 %", "P"}, {"40,50 %", "P"}}, prozentWarnung},
      {"25,00 % twice", {{"25,00 %", "P"}, {"25,00 %", "P"}}, ""},
      {"exactly 100 %", {{"99,71 %", "P"}, {" 0,29 %", "P"}}, ""},
      {"0,29 % counts 29 hundredths", {{"99,72 %", "P"}, {" 0,29 %", "P"}}, prozentWarnung},
      {"line 0 'P' decides: a fraction adds nothing", {{"60,00 %", "P"}, {"1/2", "Q"}}, ""},
      {"a negative percentage", {{"105,00 %", "P"}, {"-10,00 %", "P"}}, prozentWarnung},
      {"a negative percentage first", {{"50,00 %", "P"}, {"-10,00 %", "P"}}, unlesbar("-10,00 %")},
      {"a percentage that is no number", {{"50,00 %", "P"}, {"abc %", "P"}}, unlesbar("abc %")},
  };
  for (const Case& c : cases) {
    std::vector<std::string> zeilen;
    const char* namen[] = {"Käufer", "Verkäuferin", "Bank"};
    // The lines already added choose the name, so the second share belongs to "Verkäuferin", the
    // name that the text for an unreadable share expects.
    for (const auto& [anteil, art] : c.anteile)
      zeilen.push_back(Beteiligter(namen[zeilen.size() % 3], anteil, art));
    BeteiligtenMasken m(zeilen);
    // A refused sum returns 1000; the -1000 that the mode table holds for this sub-function
    // belongs to a lack of memory.
    EXPECT_EQ(m.Rufen(m.K, "10,5"), c.warnung.empty() ? 0 : 1000) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(),
              c.warnung.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warnung})
        << c.name;
    if (!c.warnung.empty()) {
      // AnteilSummePruefen passes only MB_OK and MB_ICONWARNING; MB_SYSTEMMODAL is added on the
      // way to the box.
      EXPECT_EQ(Journal::Instance().Entries()[0].style, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
      EXPECT_EQ(Journal::Instance().Entries()[0].window, m.K.GetHandle());
    }
    // The check only reads: the lines must be the same after a pass and after a refusal.
    EXPECT_EQ(m.liste->Items(), zeilen) << c.name;
  }
  BeteiligtenMasken leer({});
  EXPECT_EQ(leer.Rufen(leer.K, "10,5"), 0);
}

TEST(KaViKosListenFuellen, ShareSubFunctionsWithoutListDoNothing) {
  BeteiligtenMasken m({Beteiligter("Huber", "1/2", "Q")});
  // A line is selected so that a write would have a target; the unchanged list then shows that the
  // missing field 9 stopped the call.
  m.liste->SetSelIndex(0);
  for (const char* args : {"4,9", "8,9,2,3", "10,9", "11,9,6"})
    EXPECT_EQ(m.Rufen(m.E, args), 0) << args;
  EXPECT_EQ(m.liste->Items()[0], Beteiligter("Huber", "1/2", "Q"));
  EXPECT_EQ(ReadText(&m.E, 0, 4, 5), "");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// The sub-functions that answer from the list into fields refuse without it, naming the item,
// and leave the fields as they were.
TEST(KaViKosListenFuellen, ShareAnswersWithoutListAreRefused) {
  for (const char* args : {"5,9,2,3", "9,9,4,1", "9,9,4,0", "12,9,6"}) {
    BeteiligtenMasken m({Beteiligter("Huber", "1/2", "Q")});
    m.liste->SetSelIndex(0);
    // These values differ from the answers the list would give (numerator 1, "OKAY", 0 percent),
    // so an answer written in spite of the refusal would show.
    WriteLong(&m.E, 0, 2, 7);
    WriteText(&m.E, 0, 4, "NOT");
    WriteDouble(&m.E, 0, 6, 5.5);
    // Emptied after the preparation, so that the box of the refusal is the only entry expected.
    // Its text names item 1 and the parent mask, the two values handed to ListeFehlt.
    Journal::Instance().Clear();
    EXPECT_EQ(m.Rufen(m.E, args), 1000) << args;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der "
                                       "übergeordneten Maske. Es wurde nichts geändert. -> OK"})
        << args;
    EXPECT_EQ(ReadLong(&m.E, 0, 2), 7) << args;
    EXPECT_EQ(ReadText(&m.E, 0, 4, 5), "NOT") << args;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 6), 5.5) << args;
  }
}

}  // namespace
