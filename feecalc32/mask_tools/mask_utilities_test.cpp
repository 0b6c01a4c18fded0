/*
 * Calls the exported mask functions on masks built in memory and checks what they leave in fields,
 * focus, history and number control. A test adds fields under chosen numbers, names those numbers
 * in the comma-separated item string, makes the call and reads the result back; table contents
 * come from the text given to TestOffice. The text-collecting tests share QuipelMasks, which joins
 * a mask to the one that opened it. Session user, focus, journal and the number of carried objects
 * outlast a call, so tests set or clear them, or compare with a value taken before.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"
#include "history32/history32.h"
#include "uibase3/uibase3.h"
#include "winapi/journal.h"

using kvi::testing::TestOffice;

namespace {

TEST(DatensatzVorhanden, AShortKeyTextIsFilledWithBlanksNotZeros) {
  // The stored key is "!!SORT!!" and two blanks; the key text of the mask has 8 characters.
  TestOffice office("table UKONST record SORTKRI\nD_SORTFU=!!SORT!!\n");
  CKVI_Window mask(office.Db());
  mask.AddField(1, FieldKind::Text, 10);
  mask.AddField(2, FieldKind::Text, 1);
  // The handler reads at most 8 characters plus the terminator, so "!!SORT!!X" loses its X and
  // matches. "!!SORT" gets blanks where the stored key has "!!" and fails.
  struct Case {
    const char* key;
    const char* expected;
  } cases[] = {{"!!SORT!!", "1"}, {"!!SORT", "0"}, {"!!SORT!!X", "1"}, {"", "0"}};
  for (const Case& c : cases) {
    kvi::WriteText(&mask, 0, 1, c.key);
    EXPECT_EQ(KaViKorDatensatzVorhanden(&mask, 0, "UKONST,SORTKRI,1,,1,2"), 0);
    EXPECT_EQ(mask.Field(2)->Text(), c.expected) << c.key;
  }
  kvi::WriteText(&mask, 0, 1, "!!SORT!!");
  KaViKorDatensatzVorhanden(&mask, 0, "NOTABLE,NOTABLESA,1,,1,2");
  EXPECT_EQ(mask.Field(2)->Text(), "0");
}

TEST(FocusSetzen, EditsGetTheirTextSelectedOtherFieldsTheFocus) {
  CKVI_Window mask;
  // Type 5 counts as an edit when bit 2 of its flags is set, hence its two rows with opposite
  // results.
  struct Case {
    unsigned short type;
    unsigned char flags;
    bool selects;
  } cases[] = {{3, 0, true},  {12, 0, true}, {32, 0, true}, {5, 2, true},
               {5, 0, false}, {1, 0, false}, {13, 0, false}};
  for (const Case& c : cases) {
    MaskField& f = mask.AddField(7, FieldKind::Text, 20);
    f.type = c.type;
    f.flags = c.flags;
    f.control->SetWindowText("Wert 12");
    // Drops the focus a previous round may have set. An edit must end without it, because the
    // handler selects the text instead of calling SetFocus.
    SetFocus(nullptr);
    EXPECT_EQ(KaViKorFocusSetzen(&mask, 0, "7"), 0);
    // "Wert 12" has 7 characters, so selecting the whole text ends at 7; -1 means the selection
    // was left alone.
    EXPECT_EQ(f.control->SelectionEnd(), c.selects ? 7 : -1) << c.type;
    EXPECT_EQ(f.control->HasFocus(), !c.selects) << c.type;
  }
  // A field the mask does not have: nothing happens.
  TWindow other;
  other.SetFocus();
  EXPECT_EQ(KaViKorFocusSetzen(&mask, 0, "99"), 0);
  EXPECT_TRUE(other.HasFocus());
}

TEST(CutRightBlanks, TrimsAndKeepsAFullField) {
  CKVI_Window mask;
  mask.AddField(1, FieldKind::Text, 10);
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Meier   ", "Meier"}, {"  Meier ", "  Meier"}, {"ABCDEFGHIJ", "ABCDEFGHIJ"}, {"    ", ""}};
  for (const Case& c : cases) {
    kvi::WriteText(&mask, 0, 1, c.text);
    EXPECT_EQ(KaViKorCutRightBlanks(&mask, 0, "1"), 0);
    EXPECT_EQ(mask.Field(1)->Text(), c.expected) << c.text;
  }
}

TEST(GetRateOfExchange, TheOfficeFactorGoesIntoTheField) {
  TestOffice office("table BUERO\nD_OF_KO_EUFAK=1,95583\n");
  CKVI_Window mask(office.Db());
  // Five decimals match those of 1,95583, which is compared exactly below.
  mask.AddField(3, FieldKind::Double, 12).decimals = 5;
  EXPECT_EQ(KaViKorGetRateOfExchange(&mask, 0, "3"), 0);
  EXPECT_EQ(kvi::ReadDouble(&mask, 0, 3), 1.95583);
}

TEST(LaufendeNummerUpdate, KeysHoldTheFileNumberAndThePaddedUser) {
  TestOffice office;
  kvi::CurrentSession().user = "MAX";
  CKVI_Window mask(office.Db());
  MaskField& control = mask.AddField(1, FieldKind::Control);
  control.control = std::make_unique<CKVI_Lfd>(&mask);
  // The field owns the control; this pointer is borrowed and holds while the mask keeps it.
  auto* lfd = static_cast<CKVI_Lfd*>(control.control.get());
  mask.AddField(2, FieldKind::Long);
  kvi::WriteLong(&mask, 0, 2, 4711);
  mask.SetMaskState(3);

  EXPECT_EQ(KaViKorLaufendeNummerUpdate(&mask, 0, "0,1,2,UKONST"), 0);
  // Mode 1 has no row of its own in the mode table and falls to the catch-all row, which abandons.
  EXPECT_EQ(KaViKorLaufendeNummerUpdate(&mask, 0, "1,1,2,UKONST"), 0);
  EXPECT_EQ(KaViKorLaufendeNummerUpdate(&mask, 0, "2,1,2,UKONST"), 0);
  ASSERT_EQ(lfd->Calls().size(), 3u);
  int32_t number = 4711;
  // The length is given because the key starts with the raw bytes of the number: 4711 is 0x1267,
  // whose two upper bytes are zero and would end a C string early.
  std::string prefix(reinterpret_cast<const char*>(&number), 4);
  EXPECT_EQ(lfd->Calls()[0].operation, "Okay");
  // "MAX" is padded with five blanks to 8 characters. The upper key has "~" there instead, which
  // sorts after letters and digits, so the range runs from this user to the end of the file
  // number.
  EXPECT_EQ(lfd->Calls()[0].firstKey, prefix + "MAX     ");
  EXPECT_EQ(lfd->Calls()[0].lastKey, prefix + "~~~~~~~~");
  EXPECT_EQ(lfd->Calls()[1].operation, "Abbruch");
  EXPECT_EQ(lfd->Calls()[2].operation, "MaskState");
  EXPECT_EQ(lfd->Calls()[2].maskState, 3);
  EXPECT_EQ(lfd->Calls()[2].fileNumber, 4711);
  // Without the control field nothing is called.
  EXPECT_EQ(KaViKorLaufendeNummerUpdate(&mask, 0, "0,9,2,UKONST"), 0);
  EXPECT_EQ(lfd->Calls().size(), 3u);
  kvi::CurrentSession().user = "ADMIN";
}

TEST(MrgSetDocHisto, TheFlagFieldDecides) {
  CKVI_Window mask;
  mask.AddField(1, FieldKind::Text, 10).control->SetWindowText("0001234/26");
  mask.AddField(2, FieldKind::Text, 1);
  unsigned message = RegisterWindowMessageA("KVI_WM_MRG_SETDOCHISTO");
  // The third row names no flag field, so the "0" in field 2 is not consulted and the history is
  // still set.
  struct Case {
    const char* flag;
    const char* args;
    unsigned message;
    int calls;
  } cases[] = {{"1", "1,2", message, 1},
               {"0", "1,2", message, 0},
               {"0", "1", message, 1},
               {"1", "1,2", message + 1, 0}};
  for (const Case& c : cases) {
    CKVI_History history;
    kvi::WriteText(&mask, 0, 2, c.flag);
    EXPECT_EQ(KaViKorMrgSetDocHisto(&mask, c.message, 0, reinterpret_cast<long>(&history), c.args),
              0);
    EXPECT_EQ(history.SetCount(), c.calls) << c.flag << " " << c.args;
    if (c.calls) {
      EXPECT_EQ(history.AccountNo(), "0001234/26");
    }
  }
}

// A text-collecting mask opened by a cost-sheet mask with its list in field 10.
struct QuipelMasks {
  CKVI_Window sheet;
  // The sheet is the parent of this mask, which is where the handler looks up the list of item 4.
  // Declared second, the entry mask is destroyed before its parent.
  CKVI_Window entry{nullptr, &sheet};
  unsigned message = RegisterWindowMessageA("STR_WM_KVIZAVT_GETTEXT");
  QuipelMasks() {
    sheet.AddField(10, FieldKind::List);
    entry.AddField(1, FieldKind::Text, 1);
    entry.AddField(2, FieldKind::Long);
    entry.AddField(3, FieldKind::Long);
  }
  int Hand(const char* text, const char* args) {
    return KaViKorMsgQuipel(&entry, message, 0, reinterpret_cast<long>(text), args);
  }
  std::string List() {
    // A field that carries no object gives a null pointer; the marker keeps that apart from a
    // carried but empty text.
    auto* s = kvi::FieldObject<std::string>(&entry, 0, 3);
    return s ? *s : "<keine>";
  }
  int32_t Count() { return kvi::ReadLong(&entry, 0, 2); }
  TListBox& Sheet() { return *static_cast<TListBox*>(sheet.Field(10)->control.get()); }
};

TEST(MsgQuipel, AppendingBuildsTheListWithSeparators) {
  QuipelMasks m;
  std::size_t carried = kvi::CarriedCount();
  EXPECT_EQ(m.Hand("erster", "0,1,2,3,10"), 0);
  EXPECT_EQ(m.List(), "erster");  // no separator for the first entry
  EXPECT_EQ(m.Count(), 1);
  EXPECT_EQ(m.entry.Field(1)->Text(), "1");
  m.Hand("zweiter", "0,1,2,3,10");
  EXPECT_EQ(m.List(), "erster|zweiter");
  EXPECT_EQ(m.Count(), 2);
  // The replaced list is released: one carried list, whatever the number of calls.
  EXPECT_EQ(kvi::CarriedCount(), carried + 1);
  // Putting 0 in place of the list releases it, so the test leaves nothing carried.
  kvi::ReplaceFieldObject(&m.entry, 0, 3, 0);
}

// A mask without the list field can carry no list: nothing stays registered, so that no object
// outlives the library that made it.
TEST(MsgQuipel, AMaskWithoutTheListFieldCarriesNothing) {
  QuipelMasks m;
  std::size_t carried = kvi::CarriedCount();
  // Field 30 does not exist, so the old count is taken as 0 and the new text becomes the single
  // entry; the count field still receives 1.
  EXPECT_EQ(m.Hand("erster", "0,1,2,30,10"), 0);
  EXPECT_EQ(kvi::CarriedCount(), carried);
  EXPECT_EQ(m.Count(), 1);
}

// A count beyond the entries the carried list holds is refused before the list is split.
TEST(MsgQuipel, ACountBeyondTheListIsRefused) {
  QuipelMasks m;
  m.Hand("a", "0,1,2,3,10");
  m.Hand("b", "0,1,2,3,10");
  // "a|b" has one separator and so holds 2 entries. The number fits into 32 bits and is positive,
  // so it reaches the comparison with 2 and is refused there.
  kvi::WriteLong(&m.entry, 0, 2, 2000000000);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(m.Hand("c", "0,1,2,3,10"), -1000);
  ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().Entries()[0].text,
            "Anzahl der Einträge: 2000000000 angegeben, höchstens 2 möglich. Es wurde nichts "
            "geändert.");
  EXPECT_EQ(m.List(), "a|b");
  EXPECT_EQ(m.Count(), 2000000000);
  kvi::ReplaceFieldObject(&m.entry, 0, 3, 0);
}

TEST(MsgQuipel, PlacingByTheEntryNumberOfTheSelectedLine) {
  struct Case {
    char column141;
    const char* expected;
    int count;
  } cases[] = {
      {'2', "a|neu|c", 3}, {'1', "neu|b|c", 3}, {' ', "a|b|c|neu", 4}, {'7', "a|b|c|neu", 4}};
  for (const Case& c : cases) {
    QuipelMasks m;
    for (const char* text : {"a", "b", "c"}) m.Hand(text, "0,1,2,3,10");
    std::string line(150, ' ');
    // Index 141 counts from 0. '2' replaces the second entry, while a blank is no digit and '7'
    // exceeds the 3 entries, so both append.
    line[141] = c.column141;
    m.Sheet().AddString(line.c_str());
    m.Sheet().SetSelIndex(0);
    EXPECT_EQ(m.Hand("neu", "1,1,2,3,10"), 0);
    EXPECT_EQ(m.List(), c.expected) << c.column141;
    EXPECT_EQ(m.Count(), c.count) << c.column141;
    kvi::ReplaceFieldObject(&m.entry, 0, 3, 0);
  }
}

TEST(MsgQuipel, WithoutTheParentListNothingIsAddedButTheFieldsAreWritten) {
  QuipelMasks m;
  m.Hand("a", "0,1,2,3,10");
  // Emptied so that the "1" checked below can come only from the next call.
  kvi::WriteText(&m.entry, 0, 1, "");
  EXPECT_EQ(m.Hand("b", "1,1,2,3,99"), 0);
  EXPECT_EQ(m.List(), "a");
  EXPECT_EQ(m.Count(), 1);
  EXPECT_EQ(m.entry.Field(1)->Text(), "1");
  // Another message is not handled.
  EXPECT_EQ(KaViKorMsgQuipel(&m.entry, m.message + 1, 0, reinterpret_cast<long>("x"), "0,1,2,3"),
            0);
  EXPECT_EQ(m.List(), "a");
  kvi::ReplaceFieldObject(&m.entry, 0, 3, 0);
}

}  // namespace
