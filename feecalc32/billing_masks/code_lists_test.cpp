/*
 * Drives the list modes through the exported KaViKorListenFuellen: a test builds a CKVI_Window
 * with numbered fields, fills fields and lists, and passes one comma-separated string. Item 0 of
 * that string is the mode; the later items name fields, flags or counts. Results are read back
 * from the fields, the list lines or the selection, since the return value tells only success or
 * refusal. The masks are local to their test, but the clock, the journal and the count of carried
 * blocks outlive them, so the tests that use these reset them, clear them or compare against a
 * starting count.
 */
#include "feecalc32/billing_masks/code_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

using namespace kvi;
using Zeilen = std::vector<std::string>;

namespace {

// The returned pointer is borrowed: the mask's field holds the control, so the pointer is good
// only while `mask` lives. `mehrere` picks the list kind that can hold several selections, which
// the test of mode 0 needs.
TListBox* CodeListe(CKVI_Window& mask, int feld, const Zeilen& zeilen = {}, bool mehrere = false) {
  mask.AddField(feld, mehrere ? FieldKind::MultiList : FieldKind::List);
  auto* liste = dynamic_cast<TListBox*>(mask.Field(feld)->control.get());
  for (const std::string& z : zeilen) liste->AddString(z.c_str());
  return liste;
}

// A mask with the ten code fields 1 to 10 of `breite` characters and the list 11.
struct CodeMaske {
  // `liste` points into `mask`. The code fields are six wide, so a six-character RVG number fits,
  // and a cut to five characters comes from the mode and not from the field.
  CKVI_Window mask{nullptr, nullptr, "Gebühren"};
  TListBox* liste;
  explicit CodeMaske(const Zeilen& zeilen = {}) {
    for (int f = 1; f <= 10; ++f) mask.AddField(f, FieldKind::Text, 6);
    liste = CodeListe(mask, 11, zeilen);
  }
};

TEST(KaViKorListenFuellen, Mode0ClearsEverySelection) {
  CKVI_Window mask;
  TListBox* liste = CodeListe(mask, 1, {"a", "b", "c"}, true);
  int alle[] = {0, 2};
  liste->SetSelIndexes(alle, 2, true);
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "0,1"), 0);
  EXPECT_EQ(liste->GetSelCount(), 0);
}

TEST(KaViKorListenFuellen, Mode1AddsTheCodesOfTenFields) {
  struct Case {
    const char* name;
    const char* args;
    Zeilen erwartet;  // the line there before, then the codes of fields 1 and 5
  };
  // A code takes six characters with the RVG item and five without it: "3100" is padded with two
  // blanks or one, and "100810" loses its last digit at width five.
  const std::vector<Case> cases = {
      {"five characters", "1,1,2,3,4,5,6,7,8,9,10,11,0", {"alt  ", "3100 ", "10081"}},
      {"RVG keeps six", "1,1,2,3,4,5,6,7,8,9,10,11,0,RVG", {"alt  ", "3100  ", "100810"}},
  };
  for (const Case& c : cases) {
    CodeMaske m({"alt  "});  // the list is not cleared first
    WriteText(&m.mask, 0, 1, "3100");
    WriteText(&m.mask, 0, 2, "   ");  // blanks only: nothing added
    WriteText(&m.mask, 0, 5, "100810");
    EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, c.args), 0) << c.name;
    EXPECT_EQ(m.liste->Items(), c.erwartet) << c.name;
  }
}

TEST(KaViKorListenFuellen, Mode1And2UseTheParentFieldsWithTheFlag) {
  CKVI_Window blatt;
  for (int f = 1; f <= 10; ++f) blatt.AddField(f, FieldKind::Text, 6);
  // The second argument makes `blatt` the parent. `eingabe` itself has no fields 1 to 10, so with
  // the flag of item 12 set to 1 the codes can come only from the parent.
  CKVI_Window eingabe(nullptr, &blatt);
  TListBox* liste = CodeListe(eingabe, 11);
  WriteText(&blatt, 0, 3, "2300");
  EXPECT_EQ(KaViKorListenFuellen(&eingabe, 0, "1,1,2,3,4,5,6,7,8,9,10,11,1"), 0);
  EXPECT_EQ(liste->Items(), Zeilen{"2300 "});
  // Mode 2 now has two lines for ten fields: they land in 1 and 2, and field 3, which supplied
  // "2300" before, has to come back empty.
  liste->AddString("7002 ");
  EXPECT_EQ(KaViKorListenFuellen(&eingabe, 0, "2,1,2,3,4,5,6,7,8,9,10,11,1"), 0);
  EXPECT_EQ(ReadText(&blatt, 0, 1, 7), "2300 ");
  EXPECT_EQ(ReadText(&blatt, 0, 2, 7), "7002 ");
  EXPECT_EQ(ReadText(&blatt, 0, 3, 7), "");
}

TEST(KaViKorListenFuellen, Mode2ClearsTheTenFieldsAndFillsThemFromTheList) {
  // A field takes the first five characters of its line, so "3100 Verfahren" arrives as "3100 "
  // with the blank.
  CodeMaske m({"3100 Verfahren", "3104 Termin", "7002 Pauschale"});
  for (int f = 1; f <= 10; ++f) WriteText(&m.mask, 0, f, "alt");
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "2,1,2,3,4,5,6,7,8,9,10,11,0"), 0);
  EXPECT_EQ(ReadText(&m.mask, 0, 1, 7), "3100 ");
  EXPECT_EQ(ReadText(&m.mask, 0, 2, 7), "3104 ");
  EXPECT_EQ(ReadText(&m.mask, 0, 3, 7), "7002 ");
  for (int f = 4; f <= 10; ++f) EXPECT_EQ(ReadText(&m.mask, 0, f, 7), "") << f;

  CodeMaske voll(Zeilen(12, "310000"));  // at most ten lines, six characters under "RVG"
  EXPECT_EQ(KaViKorListenFuellen(&voll.mask, 0, "2,1,2,3,4,5,6,7,8,9,10,11,0,RVG"), 0);
  EXPECT_EQ(ReadText(&voll.mask, 0, 10, 7), "310000");
}

TEST(KaViKorListenFuellen, Mode13ReleasesCarriedBlocksOnce) {
  CKVI_Window mask;
  mask.AddField(3, FieldKind::Long);
  mask.AddField(4, FieldKind::Long);
  // The count is compared with its value before, because blocks carried elsewhere in the same
  // process may still be counted.
  const std::size_t vorher = CarriedCount();
  WriteLong(&mask, 0, 3, Carry(std::vector<int32_t>{1, 2, 3}));
  WriteLong(&mask, 0, 4, Carry(std::string("Block")));
  EXPECT_EQ(CarriedCount(), vorher + 2);
  // Item 2 is the number of field items that follow, here two: fields 3 and 4.
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "13,0,2,3,4"), 0);
  EXPECT_EQ(CarriedCount(), vorher);
  EXPECT_NE(ReadLong(&mask, 0, 3), 0);  // the fields keep their values
  // A second release of the same fields, a count beyond the items and an unknown handle do
  // nothing.
  WriteLong(&mask, 0, 4, 987654);
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "13,0,9,3,4"), 0);
  EXPECT_EQ(CarriedCount(), vorher);
}

TEST(KaViKorListenFuellen, Modes17And23SelectByCode) {
  CKVI_Window blatt;
  blatt.AddField(2, FieldKind::Text, 5);
  CKVI_Window mask(nullptr, &blatt);
  mask.AddField(2, FieldKind::Text, 4);
  // Mode 17 compares the start of a line, mode 23 the text at offset 61, hence the 61 blanks. The
  // line stands in the list twice to show that the first match, index 2, wins.
  const std::string mitCode = std::string(61, ' ') + "ABCD";
  TListBox* liste = CodeListe(mask, 1, {"3100 Verfahren", "3104 Termin", mitCode, mitCode});

  // Only the parent's field 2 is filled here and the mask's own field 2 is still empty, so index 1
  // proves that mode 17 reads the parent. Mode 23 below reads the mask's own field.
  WriteText(&blatt, 0, 2, "3104");
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "17,1,2"), 0);
  EXPECT_EQ(liste->GetSelIndex(), 1);
  WriteText(&blatt, 0, 2, "9999");
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "17,1,2"), 0);
  EXPECT_EQ(liste->GetSelIndex(), -1);  // no match: nothing selected

  liste->SetSelIndex(0);
  WriteText(&mask, 0, 2, "XYZW");
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "23,1,2"), 0);
  EXPECT_EQ(liste->GetSelIndex(), 0);  // no match: the selection stays
  WriteText(&mask, 0, 2, "ABCD");
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "23,1,2"), 0);
  EXPECT_EQ(liste->GetSelIndex(), 2);
}

TEST(KaViKorListenFuellen, Mode29ListsTheYearsFrom2008) {
  struct Case {
    int jahr;
    Zeilen erwartet;
  };
  const std::vector<Case> cases = {
      {2008, {"/08"}},
      {2011, {"/08", "/09", "/10", "/11"}},
      {2007, {}},
  };
  for (const Case& c : cases) {
    // Fixes "today" to 1 March of the case's year in local time; the list must end with that year,
    // so 2011 gives four lines.
    SetClock(
        LocalTime(std::chrono::local_days(std::chrono::year(c.jahr) / 3 / 1).time_since_epoch()));
    CKVI_Window mask;
    TListBox* liste = CodeListe(mask, 1);
    EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "29,1"), 0);
    EXPECT_EQ(liste->Items(), c.erwartet) << c.jahr;
    // The newest year is selected. For 2007 the list is empty and 0 - 1 gives -1, no selection;
    // the cast comes before the subtraction because an unsigned size would wrap.
    EXPECT_EQ(liste->GetSelIndex(), static_cast<int>(c.erwartet.size()) - 1) << c.jahr;
  }
  // The set clock would otherwise stay for later tests. The EXPECT checks above do not leave the
  // test on failure, so this line is still reached.
  ResetClock();
}

TEST(KaViKorListenFuellen, Modes30And33KeepTheLinesOfTheirCodes) {
  const Zeilen zeilen = {"0000001/26 Rechnung eins", "0000002/26 Rechnung zwei",
                         "0000003/26 Rechnung drei", "0000002/26 zweite Zeile"};
  CKVI_Window mask;
  mask.AddField(3, FieldKind::Text, 11);
  TListBox* liste = CodeListe(mask, 1, zeilen);
  // The comparison includes the blank after the number: "0000002/26 " keeps both its lines, while
  // "0000003/26" without the blank keeps none. An entry that matches nothing adds no line.
  CodeListe(mask, 2, {"0000003/26", "0000002/26 ", "0000009/26"});
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "30,1,2"), 0);
  EXPECT_EQ(liste->Items(), (Zeilen{zeilen[1], zeilen[3]}));

  TListBox* zweite = CodeListe(mask, 4, zeilen);
  WriteText(&mask, 0, 3, "0000002/26 ");
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "33,4,3"), 0);
  EXPECT_EQ(zweite->Items(), (Zeilen{zeilen[1], zeilen[3]}));
}

TEST(KaViKorListenFuellen, Mode31TakesTheNextLineApart) {
  CKVI_Window mask;
  mask.AddField(2, FieldKind::Long);
  mask.AddField(3, FieldKind::Text, 10);
  mask.AddField(4, FieldKind::Long);
  CodeListe(mask, 1, {" 0000001/26       4711 Rest", " 0000002/26         12"});
  // The index counts from 0, so 1 takes the second line. The call then moves it to 2, which equals
  // the number of lines, and the next call finds none.
  WriteLong(&mask, 0, 2, 1);
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "31,1,2,3,4"), 0);
  EXPECT_EQ(ReadText(&mask, 0, 3, 11), "0000002/26");
  EXPECT_EQ(ReadLong(&mask, 0, 4), 12);
  EXPECT_EQ(ReadLong(&mask, 0, 2), 2);
  // Past the end there is no line: an empty text and 0, not the line of the step before; the
  // index stays.
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "31,1,2,3,4"), 0);
  EXPECT_EQ(ReadText(&mask, 0, 3, 11), "");
  EXPECT_EQ(ReadLong(&mask, 0, 4), 0);
  EXPECT_EQ(ReadLong(&mask, 0, 2), 2);
  // Without its list the step is refused naming the item; the fields stay as they were.
  WriteLong(&mask, 0, 2, 0);
  // A value other than 0 tells "left alone" from the 0 that is written past the end.
  WriteLong(&mask, 0, 4, 4711);
  // The journal is shared by the process; it is emptied so that the comparison below sees the
  // message of this call alone.
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "31,77,2,3,4"), -1000);
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            Zeilen{"Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der Maske. Es wurde "
                   "nichts geändert. -> OK"});
  EXPECT_EQ(ReadLong(&mask, 0, 4), 4711);
  EXPECT_EQ(ReadLong(&mask, 0, 2), 0);
}

TEST(KaViKorListenFuellen, ModesWithoutOperationDoNothing) {
  CKVI_Window mask;
  // Unused mode numbers, a negative one and an empty string count as success, not as the -1000 of
  // a refused call.
  for (const char* args : {"4,1", "12,1", "35,1", "-1", ""})
    EXPECT_EQ(KaViKorListenFuellen(&mask, 0, args), 0) << args;
}

}  // namespace
