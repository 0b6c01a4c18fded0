#include "feecalc32/billing_hook/credit_note_guards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;

namespace {

constexpr int kBuchungsListe = 40;

// A posting line with its amount in columns 20-29.
std::string BuchungMitBetrag(const char* betrag) {
  std::string text(betrag);
  return Linie({{0, "R 0000123/26"}, {20, std::string(10 - text.size(), ' ') + text}}, 40);
}

// A line of amounts to take over: the second amount in columns 11-22 and the amount in 21-32,
// each right-aligned so that the two columns they share stay blank.
std::string UebernahmeZeile(const char* zweiter, const char* betrag) {
  std::string z(zweiter), b(betrag);
  return Linie(
      {{11, std::string(10 - z.size(), ' ') + z}, {23, std::string(10 - b.size(), ' ') + b}}, 40);
}

// A cancellation, credit or payment mask: the multiple-selection list 40, action fields 2-6 (5
// also the entry field of the share, which item 1 of mode 5 names), the integer fields 10 (k)
// and 11 (flag), flag texts 12-14.
struct Wachmaske {
  CKVI_Window mask;
  TListBox* liste;

  explicit Wachmaske(const std::vector<std::string>& zeilen, const std::vector<int>& auswahl,
                     bool mehrfach = true) {
    mask.AddField(kBuchungsListe, mehrfach ? FieldKind::MultiList : FieldKind::List);
    mask.AddField(1, FieldKind::Text, 10);
    for (int f = 2; f <= 6; ++f) mask.AddField(f, FieldKind::Button);
    mask.AddField(10, FieldKind::Long);
    mask.AddField(11, FieldKind::Long);
    for (int f = 12; f <= 14; ++f) mask.AddField(f, FieldKind::Text, 1);
    liste = dynamic_cast<TListBox*>(mask.Field(kBuchungsListe)->control.get());
    for (const std::string& z : zeilen) liste->AddString(z.c_str());
    for (int i : auswahl) {
      if (mehrfach)
        liste->SetSelIndexes(&i, 1, true);
      else
        liste->SetSelIndex(i);
    }
    for (int f = 2; f <= 6; ++f) Schalten(f, false);
    Journal::Instance().Clear();
  }
  int Ereignis(const std::string& args, int code = 1) {
    return KaViKorKey(&mask, code, kBuchungsListe, 0, args.c_str());
  }
  bool An(int feld) { return mask.Field(feld)->control->IsWindowEnabled(); }
  void Schalten(int feld, bool an) { mask.Field(feld)->control->EnableWindow(an); }
  std::vector<int> Auswahl() {
    std::vector<int> a(16);
    a.resize(liste->GetSelIndexes(a.data(), 16));
    return a;
  }
  std::vector<std::string> Boxen() {
    std::vector<std::string> boxen;
    for (const JournalEntry& e : Journal::Instance().Entries())
      boxen.push_back(e.caption + ": " + e.text);
    return boxen;
  }
};

const std::string kStorno =
    "Systemmeldung: Achtung!! Es ist nicht zulässig, Gutschriften zu stornieren";
const std::string kGutschrift =
    "Systemmeldung: Achtung!! Es ist nicht zulässig, Gutschriften gutzuschreiben";
const std::string kUebernahme = "Achtung!!: Es ist nicht zulässig, diesen Betrag zu übernehmen!";

TEST(Gutschriften, CancellingAndCreditingRefuseCreditNotes) {
  struct Case {
    const char* name;
    std::string args;
    std::vector<int> auswahl;
    int ergebnis;
    std::vector<int> danach;
    std::vector<std::string> boxen;
    bool felderAn;  // the action fields (2-3 in mode 3, 3-4 in mode 8)
    int standard;   // the default button afterwards
  };
  const std::vector<std::string> zeilen = {BuchungMitBetrag("100,00"), BuchungMitBetrag("-50,00"),
                                           BuchungMitBetrag("0,00"), BuchungMitBetrag("-1,00")};
  const std::vector<Case> cases = {
      {"3: admissible lines", "40,3,2,3", {0, 2}, 0, {0, 2}, {}, true, 2},
      {"3: a credit note among three", "40,3,2,3", {0, 1, 2}, 1000, {0, 2}, {kStorno}, true, 2},
      {"3: only a credit note", "40,3,2,3", {1}, 1000, {}, {kStorno}, false, 0},
      // Every credit note of a range leaves the selection, not only the first: the second once
      // stayed selected with the action fields enabled.
      {"3: two credit notes, both go", "40,3,2,3", {1, 3}, 1000, {}, {kStorno}, false, 0},
      {"3: two credit notes among four",
       "40,3,2,3",
       {0, 1, 2, 3},
       1000,
       {0, 2},
       {kStorno},
       true,
       2},
      {"3: nothing selected", "40,3,2,3", {}, 0, {}, {}, false, 0},
      {"8: admissible lines", "40,8,12,3,4", {0, 2}, 0, {0, 2}, {}, true, 0},
      {"8: a credit note", "40,8,12,3,4", {0, 1}, 1000, {0}, {kGutschrift}, false, 0},
      {"8: two credit notes", "40,8,12,3,4", {0, 1, 3}, 1000, {0}, {kGutschrift}, false, 0},
      {"8: nothing selected", "40,8,12,3,4", {}, 0, {}, {}, false, 0},
      {"6: several lines, a credit note",
       "40,6,0,11,4,5,6",
       {0, 1, 2},
       1000,
       {0, 2},
       {kStorno},
       false,
       0},
      {"6: several admissible lines", "40,6,0,11,4,5,6", {0, 2}, 0, {0, 2}, {}, false, 0},
      {"6: several lines, two credit notes",
       "40,6,0,11,4,5,6",
       {0, 1, 2, 3},
       1000,
       {0, 2},
       {kStorno},
       false,
       0},
  };
  for (const Case& c : cases) {
    Wachmaske m(zeilen, c.auswahl);
    EXPECT_EQ(c.ergebnis, m.Ereignis(c.args)) << c.name;
    EXPECT_EQ(c.danach, m.Auswahl()) << c.name;
    EXPECT_EQ(c.boxen, m.Boxen()) << c.name;
    const int erstes = c.args[3] == '8' ? 3 : 2;
    EXPECT_EQ(c.felderAn, m.An(erstes) && m.An(erstes + 1)) << c.name;
    EXPECT_EQ(c.standard, m.mask.DefaultButton()) << c.name;
    for (const JournalEntry& e : Journal::Instance().Entries())
      EXPECT_EQ(MB_SYSTEMMODAL | MB_ICONWARNING | MB_OK, e.style) << c.name;
  }
}

TEST(Gutschriften, FlagsThatLetTheModesReturnAtOnce) {
  Wachmaske m({BuchungMitBetrag("-5,00")}, {0});
  WriteText(&m.mask, 0, 12, "1");
  EXPECT_EQ(0, m.Ereignis("40,8,12,3,4"));
  WriteLong(&m.mask, 0, 11, 1);
  EXPECT_EQ(0, m.Ereignis("40,5,2,10,0,11,13,14"));
  EXPECT_TRUE(m.Boxen().empty());
  EXPECT_EQ(std::vector<int>{0}, m.Auswahl());
  EXPECT_EQ(-1, m.Ereignis("40,8,12,3,4", 2)) << "the guards act on event code 1 only";
}

TEST(Gutschriften, SingleSelectionOfACancellation) {
  struct Case {
    const char* name;
    std::vector<int> auswahl;
    int32_t flagge;
    bool mitFeld6;
    int ergebnis;
    std::vector<int> danach;
    std::vector<bool> an;  // fields 4, 5, 6
  };
  const std::vector<Case> cases = {
      {"a credit note", {1}, 1, true, 1000, {}, {false, false, false}},
      {"an admissible line with the flag", {0}, 1, true, 0, {0}, {true, true, true}},
      {"an admissible line without the flag", {2}, 0, true, 0, {2}, {false, false, true}},
      {"a mask without field 6", {0}, 1, false, 0, {0}, {false, false, false}},
      {"two lines change nothing", {0, 1}, 1, true, 0, {0, 1}, {false, false, false}},
  };
  for (const Case& c : cases) {
    Wachmaske m({BuchungMitBetrag("100,00"), BuchungMitBetrag("-50,00"), BuchungMitBetrag("0,00")},
                c.auswahl);
    WriteLong(&m.mask, 0, 11, c.flagge);
    const std::string args = std::string("40,6,1,11,4,5,") + (c.mitFeld6 ? "6" : "99");
    EXPECT_EQ(c.ergebnis, m.Ereignis(args)) << c.name;
    EXPECT_EQ(c.danach, m.Auswahl()) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.an[i], m.An(4 + i)) << c.name << " field " << 4 + i;
    EXPECT_EQ(c.ergebnis == 1000 ? std::vector<std::string>{kStorno} : std::vector<std::string>{},
              m.Boxen())
        << c.name;
  }
  Wachmaske einfach({BuchungMitBetrag("-50,00")}, {0}, false);
  EXPECT_EQ(1000, einfach.Ereignis("40,6,1,11,4,5,6"));
  EXPECT_EQ(-1, einfach.liste->GetSelIndex()) << "a single selection is cleared";
}

TEST(UebernahmeZeile, NegativeAmountsAndTheShareEntry) {
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    std::vector<int> auswahl;
    int32_t k;
    const char* flaggen;  // items 6 and 7
    int ergebnis;
    std::vector<int> danach;
    bool knopf;
    const char* eingabe;  // handed to field 1, "" none
  };
  const std::vector<Case> cases = {
      {"a negative amount",
       {UebernahmeZeile("0,00", "10,00"), UebernahmeZeile("0,00", "-10,00")},
       {0, 1},
       2,
       "11",
       1000,
       {0},
       true,
       ""},
      {"two negative amounts",
       {UebernahmeZeile("0,00", "-10,00"), UebernahmeZeile("0,00", "10,00"),
        UebernahmeZeile("0,00", "-1,00")},
       {0, 1, 2},
       2,
       "11",
       1000,
       {1},
       true,
       ""},
      {"only a negative amount",
       {UebernahmeZeile("0,00", "-10,00")},
       {0},
       2,
       "11",
       1000,
       {},
       false,
       ""},
      {"k = 2, second amount negative",
       {UebernahmeZeile("-5,00", "10,00")},
       {0},
       2,
       "00",
       0,
       {0},
       true,
       "ANTEIL"},
      {"k = 1 with both flags",
       {UebernahmeZeile("-5,00", "10,00")},
       {0},
       1,
       "11",
       0,
       {0},
       true,
       "PROZSTO"},
      {"k = 1 with one flag", {UebernahmeZeile("-5,00", "10,00")}, {0}, 1, "10", 0, {0}, true, ""},
      {"second amount 0", {UebernahmeZeile("0,00", "10,00")}, {0}, 3, "11", 0, {0}, true, ""},
      {"amount 0 is admissible",
       {UebernahmeZeile("-5,00", "0,00")},
       {0},
       2,
       "11",
       0,
       {0},
       true,
       "ANTEIL"},
      {"nothing selected", {UebernahmeZeile("0,00", "-10,00")}, {}, 2, "11", 0, {}, false, ""},
  };
  for (const Case& c : cases) {
    Wachmaske m(c.zeilen, c.auswahl);
    WriteLong(&m.mask, 0, 10, c.k);
    WriteText(&m.mask, 0, 13, std::string(1, c.flaggen[0]));
    WriteText(&m.mask, 0, 14, std::string(1, c.flaggen[1]));
    EXPECT_EQ(c.ergebnis, m.Ereignis("40,5,2,10,0,11,13,14")) << c.name;
    EXPECT_EQ(c.danach, m.Auswahl()) << c.name;
    EXPECT_EQ(c.knopf, m.An(2)) << c.name;
    EXPECT_EQ(
        c.ergebnis == 1000 ? std::vector<std::string>{kUebernahme} : std::vector<std::string>{},
        m.Boxen())
        << c.name;
    if (*c.eingabe) {
      ASSERT_EQ(1u, m.mask.Inputs().size()) << c.name;
      EXPECT_EQ(5, m.mask.Inputs()[0].first) << "the field that item 1 names";
      EXPECT_EQ(c.eingabe, m.mask.Inputs()[0].second) << c.name;
    } else {
      EXPECT_TRUE(m.mask.Inputs().empty()) << c.name;
    }
  }
}

}  // namespace
