/*
 * Exercises the list hook KaViKosMessage through its exported entry point, on a mask built in
 * memory. Each table row gets a fresh Kostenmaske, fires one event with an item string, and
 * compares the return code with what the event left behind: enabled fields, selection, target
 * list, message boxes and posted messages. Boxes and posts are read from the process-wide Journal,
 * which the fixture empties at the end of its constructor, so a row sees just its own entries.
 * Checks after the loops cover absent lists, wrong event kinds and repeated events.
 */
#include "costcalc32/cost_mask_hook/selection_events.h"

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

constexpr int kListe = 40;
constexpr int kZiel = 41;

// Both expected texts have the form that Boxen() builds, caption, colon and text, so they must
// change together with the warning constants in selection_events.cpp.
const std::string kNegativ =
    "Systemmeldung: Achtung!! Der Betrag ist negativ. Die Gebühr kann nicht berechnet werden!";
const std::string kGutschrift =
    "Systemmeldung: Achtung!! Es ist nicht zulässig, Gutschriften gutzuschreiben";

// An entry with `betrag` right-aligned in the `breite` characters from `spalte`.
std::string Eintrag(int spalte, int breite, const std::string& betrag) {
  // `betrag` must not be longer than `breite`: the subtraction is unsigned and would wrap to a
  // huge blank count. For (11, 10, "-3,00") five blanks fill columns 11-15 and the amount stands
  // in 16-20.
  return Linie({{0, "Pos"}, {spalte, std::string(breite - betrag.size(), ' ') + betrag}}, 40);
}

// A cost mask: the multiple-selection list 40, the target list 41, fields 2-6 (disabled at the
// start), integer fields 10 and 11, the text field 12 and the jump target 20.
struct Kostenmaske {
  CKVI_Window mask;
  // Borrowed from the control that the mask's field 40 holds; valid only as long as `mask` keeps
  // that field.
  TListBox* liste;

  Kostenmaske(const std::vector<std::string>& zeilen, const std::vector<int>& auswahl) {
    mask.AddField(kListe, FieldKind::MultiList);
    mask.AddField(kZiel, FieldKind::List);
    for (int f = 2; f <= 6; ++f) mask.AddField(f, FieldKind::Button);
    mask.AddField(10, FieldKind::Long);
    mask.AddField(11, FieldKind::Long);
    mask.AddField(12, FieldKind::Text, 1);
    mask.AddField(20, FieldKind::Text, 10);
    liste = dynamic_cast<TListBox*>(mask.Field(kListe)->control.get());
    // The entries go in before the selection, because the indexes in `auswahl` refer to them.
    for (const std::string& z : zeilen) liste->AddString(z.c_str());
    for (int i : auswahl) liste->SetSelIndex(i);
    // Starting disabled makes An() returning true proof that the hook enabled the field. To prove
    // a disabling, a test must first enable the field.
    for (int f = 2; f <= 6; ++f) mask.Field(f)->control->EnableWindow(false);
    // Has to stay last, so that nothing logged during the setup counts as an effect of the event.
    Journal::Instance().Clear();
  }
  int Ereignis(int art, const std::string& args, unsigned feld = kListe) {
    return KaViKosMessage(&mask, art, feld, 0, args.c_str());
  }
  TListBox* Ziel() { return dynamic_cast<TListBox*>(mask.Field(kZiel)->control.get()); }
  bool An(int feld) { return mask.Field(feld)->control->IsWindowEnabled(); }
  // Holds at most 16 selected indexes; the returned count cuts the buffer to those really
  // selected.
  std::vector<int> Auswahl() {
    std::vector<int> a(16);
    a.resize(liste->GetSelIndexes(a.data(), 16));
    return a;
  }
  std::vector<std::string> Boxen() {
    std::vector<std::string> boxen;
    for (const JournalEntry& e : Journal::Instance().Entries())
      if (e.kind == JournalEntry::Kind::Box) boxen.push_back(e.caption + ": " + e.text);
    return boxen;
  }
  // Returns the lParam of every posted message and expects each post to be a jump to this mask, so
  // any other post fails the test here. The target field stands in the high word: field 20 gives
  // 20 << 16 = 1310720.
  std::vector<long> Spruenge() {
    std::vector<long> l;
    for (const JournalEntry& e : Journal::Instance().Entries())
      if (e.kind == JournalEntry::Kind::Post) {
        // The number is looked up by name because Windows assigns registered message numbers at
        // run time.
        EXPECT_EQ(static_cast<int>(RegisterWindowMessageA("KVI_JUMP_FIELD")), e.number);
        EXPECT_EQ(mask.GetHandle(), e.window);
        EXPECT_EQ(0, e.wParam);
        l.push_back(e.lParam);
      }
    return l;
  }
};

TEST(KaViKosMessage, ChosenEntryGoesIntoTheTargetListOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> ziel;
    std::vector<int> auswahl;
    std::vector<std::string> danach;
  };
  // The first five characters, "COPY1", are the code compared. "COPY1 andere" therefore blocks the
  // entry although the rest differs, while "COPY2 Fotokopien" does not.
  const std::string gewaehlt = "COPY1 Fotokopien";
  const std::vector<Case> cases = {
      {"a new code goes in", {"COPY2 Fotokopien"}, {0}, {"COPY2 Fotokopien", gewaehlt}},
      {"its code is there already", {"COPY1 andere"}, {0}, {"COPY1 andere"}},
      {"nothing chosen", {}, {}, {}},
  };
  for (const Case& c : cases) {
    Kostenmaske m({gewaehlt, "55    Beglaubigungen"}, c.auswahl);
    for (const std::string& z : c.ziel) m.Ziel()->AddString(z.c_str());
    EXPECT_EQ(0, m.Ereignis(2, "40,0,41,3")) << c.name;
    EXPECT_EQ(c.danach, m.Ziel()->Items()) << c.name;
    EXPECT_TRUE(m.An(3)) << c.name;
  }
  Kostenmaske m({gewaehlt}, {0});
  EXPECT_EQ(0, m.Ereignis(2, "40,0,99,3")) << "without the target list";
  EXPECT_TRUE(m.An(3));
  // Field 4 replaces field 3 as the item to enable, since the call before has already enabled 3 on
  // this mask.
  EXPECT_EQ(-1, m.Ereignis(1, "40,0,41,4"));
  EXPECT_FALSE(m.An(4));
  EXPECT_EQ(-1, m.Ereignis(2, "99,0,41,4")) << "a missing list";
  EXPECT_FALSE(m.An(4));
}

TEST(KaViKosMessage, FieldsFollowTheSelection) {
  struct Case {
    const char* name;
    int art;
    const char* args;
    unsigned feld;
    std::vector<int> auswahl;
    int ergebnis;
    // Fields expected enabled and disabled after the event; a field in neither list is not
    // checked.
    std::vector<int> an, aus;
  };
  const std::vector<Case> cases = {
      {"3 with a selection", 1, "40,3,2", kListe, {0}, 0, {2}, {}},
      {"3 without", 1, "40,3,2", kListe, {}, 0, {}, {2}},
      {"3 on event kind 2", 2, "40,3,2", kListe, {0}, -1, {}, {2}},
      {"3 without its list", 1, "99,3,2", kListe, {0}, -1, {}, {2}},
      {"4 with a selection", 1, "40,4,2,3,4", kListe, {1}, 0, {2, 3}, {4}},
      {"4 without", 1, "40,4,2,3,4", kListe, {}, 0, {4}, {2, 3}},
      {"4 for another field", 1, "40,4,2,3,4", 12, {1}, -1, {}, {2, 3, 4}},
      {"4 on event kind 2", 2, "40,4,2,3,4", kListe, {1}, -1, {}, {2, 3, 4}},
      {"an unlisted sub-function", 1, "40,7,2", kListe, {0}, -1, {}, {2}},
  };
  for (const Case& c : cases) {
    Kostenmaske m({"A", "B"}, c.auswahl);
    // Bits above the low word are set on purpose: the hook must compare only the low 16 bits of
    // the field id. List 40 arrives as 0x30028 and sub-function 4 must still take it as its own
    // list.
    EXPECT_EQ(c.ergebnis, m.Ereignis(c.art, c.args, c.feld | 0x30000)) << c.name;
    for (int f : c.an) EXPECT_TRUE(m.An(f)) << c.name << " field " << f;
    for (int f : c.aus) EXPECT_FALSE(m.An(f)) << c.name << " field " << f;
  }
}

TEST(KaViKosMessage, DefaultButtonAndJumpAtANegativeAmount) {
  struct Case {
    const char* name;
    std::vector<int> auswahl;
    int32_t pruefen;  // integer field 10: amounts checked above 1
    int32_t aus;      // integer field 11: 1 switches the sub-function off
    const char* args;
    int ergebnis;
    bool knopf;
    std::vector<long> spruenge;
  };
  // Button 2, amount check in field 10, jump target 20, off switch in field 11.
  const char* args = "40,5,2,10,20,11";
  // In the first row entry 0 is positive and entry 1 negative, so the search must go past the
  // first selected entry. In the last row the jump fails with -1, yet the button is on, because it
  // is enabled before the amounts are looked at.
  const std::vector<Case> cases = {
      {"a negative amount moves the focus", {0, 1}, 2, 0, args, 0, true, {20L << 16}},
      {"amounts not checked at 1", {1}, 1, 0, args, 0, true, {}},
      {"no negative amount", {0}, 2, 0, args, 0, true, {}},
      {"switched off", {1}, 2, 1, args, 0, false, {}},
      {"nothing selected checks nothing", {}, 2, 0, args, 0, false, {}},
      {"a jump target the mask lacks", {1}, 2, 0, "40,5,2,10,99,11", -1, true, {}},
  };
  for (const Case& c : cases) {
    Kostenmaske m({Eintrag(11, 10, "12,50"), Eintrag(11, 10, "-3,00")}, c.auswahl);
    WriteLong(&m.mask, 0, 10, c.pruefen);
    WriteLong(&m.mask, 0, 11, c.aus);
    EXPECT_EQ(c.ergebnis, m.Ereignis(1, c.args)) << c.name;
    EXPECT_EQ(c.knopf, m.An(2)) << c.name;
    if (c.knopf) {
      EXPECT_EQ(2, m.mask.DefaultButton()) << c.name;
    }
    EXPECT_EQ(c.spruenge, m.Spruenge()) << c.name;
  }
  // The button follows the selection: it goes off when the selection is gone.
  Kostenmaske m({Eintrag(11, 10, "12,50")}, {0});
  EXPECT_EQ(0, m.Ereignis(1, args));
  EXPECT_TRUE(m.An(2));
  m.liste->SetSelIndexes(nullptr, -1, false);
  EXPECT_EQ(0, m.Ereignis(1, args));
  EXPECT_FALSE(m.An(2));
  EXPECT_EQ(-1, m.Ereignis(2, args));
}

TEST(KaViKosMessage, NegativeAmountsAndCreditNotesAreRefused) {
  struct Case {
    const char* name;
    const char* args;
    int spalte, breite;
    std::vector<int> auswahl;
    const char* schalter;  // text field 12
    int ergebnis;
    std::vector<std::string> boxen;
    std::vector<int> auswahlDanach;
    bool felder;  // fields 3 and 4 enabled afterwards
  };
  // Entries 1 and 2 are negative, entry 0 is not. Selecting 0 and 2 under sub-function 8 thus
  // gives one box, leaves {0} and keeps fields 3 and 4 disabled, since the refusal returns before
  // the range is enabled. The switched-off row selects negative entry 1, which must stay selected
  // without a box.
  const std::vector<Case> cases = {
      // Every negative entry leaves the selection with one warning, not only the first.
      {"6: two negatives", "40,6", 12, 15, {0, 1, 2}, "", 1000, {kNegativ}, {0}, false},
      {"6: no negative amount", "40,6", 12, 15, {0}, "", 0, {}, {0}, false},
      {"6: no selection", "40,6", 12, 15, {}, "", 0, {}, {}, false},
      {"8: a credit note", "40,8,12,3,4", 20, 10, {0, 2}, "", 1000, {kGutschrift}, {0}, false},
      {"8: two credit notes",
       "40,8,12,3,4",
       20,
       10,
       {0, 1, 2},
       "",
       1000,
       {kGutschrift},
       {0},
       false},
      {"8: no credit note", "40,8,12,3,4", 20, 10, {0}, "", 0, {}, {0}, true},
      {"8: switched off", "40,8,12,3,4", 20, 10, {1}, "1", 0, {}, {1}, false},
  };
  for (const Case& c : cases) {
    // The row's column and width put the same three amounts where its sub-function reads them: 15
    // characters at 12 for 6, 10 at 20 for 8.
    Kostenmaske m({Eintrag(c.spalte, c.breite, "100,00"), Eintrag(c.spalte, c.breite, "-1,00"),
                   Eintrag(c.spalte, c.breite, "-2,00")},
                  c.auswahl);
    WriteText(&m.mask, 0, 12, c.schalter);
    EXPECT_EQ(c.ergebnis, m.Ereignis(1, c.args)) << c.name;
    EXPECT_EQ(c.boxen, m.Boxen()) << c.name;
    EXPECT_EQ(c.auswahlDanach, m.Auswahl()) << c.name;
    EXPECT_EQ(c.felder, m.An(3)) << c.name;
    EXPECT_EQ(c.felder, m.An(4)) << c.name;
  }
  // Sub-function 8 without a selection disables the range; without its list it answers 0.
  Kostenmaske m({Eintrag(20, 10, "1,00")}, {});
  // Enabled by hand first, as the fixture starts them disabled and the checks below would
  // otherwise pass without the hook doing anything.
  m.mask.Field(3)->control->EnableWindow(true);
  m.mask.Field(4)->control->EnableWindow(true);
  EXPECT_EQ(0, m.Ereignis(1, "40,8,12,3,4"));
  EXPECT_FALSE(m.An(3));
  EXPECT_FALSE(m.An(4));
  EXPECT_EQ(0, m.Ereignis(1, "99,8,12,3,4"));
  // Unlike 8, sub-function 6 has no answer of its own for an absent list in the mode table, so the
  // default -1 applies.
  EXPECT_EQ(-1, m.Ereignis(1, "99,6"));
  EXPECT_EQ(-1, m.Ereignis(2, "40,6"));
  EXPECT_EQ(-1, m.Ereignis(2, "40,8,12,3,4"));
}

}  // namespace
