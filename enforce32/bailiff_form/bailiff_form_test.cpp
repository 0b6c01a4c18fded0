// The texts of the bailiff order form: the affidavit template byte for byte, the warning question
// and its two answers, the joined name and address lines of every kind and the title line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Gives each case a fresh mask, so no field text carries over from one case to the next. Field
// numbers matter because the argument strings below name them: 1 usually receives the result, 2
// the button, 3 to 5 hold source texts and 6 the date.
struct Formular {
  CKVI_Window mask;
  Formular() {
    mask.AddField(1, FieldKind::Text, 400);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 200);
    mask.AddField(4, FieldKind::Text, 200);
    mask.AddField(5, FieldKind::Text, 200);
    mask.AddField(6, FieldKind::Date);
    Journal::Instance().Clear();
  }
  // The journal is one shared instance, so it is emptied here as well as in the constructor;
  // otherwise entries would reach whichever test runs next.
  ~Formular() { Journal::Instance().Clear(); }
  // Reads up to 1000 characters, more than the widest field, so a shortened text comes from the
  // handler and not from this read.
  std::string Text(int field) { return kvi::ReadText(&mask, 0, field, 1001); }
};

TEST(KaViZvZVA2013Func, TemplateIsTheStoredTextByteForByte) {
  Formular f;
  EXPECT_EQ(KaViZvZVA2013Func(&f.mask, 0, "0,1"), 0);
  // Umlauts are written as code page bytes, independent of the source file's encoding. A hex
  // escape runs on while hex digits follow; here the "g" ends it.
  const std::string expected =
      "Der Schuldner hat die Verm\xF6gensauskunft bereits am .......... beim Amtsgericht "
      "..........zum Aktenzeichen .......... abgegeben.\r\n"
      "Die Verm\xF6gensauskunft ist erneut abzugeben, da...................";
  EXPECT_EQ(expected.size(), 194u);
  EXPECT_EQ(f.Text(1), expected);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViZvZVA2013Func, WarningQuestionWritesTheButtonPressed) {
  for (int answer : {IDYES, IDNO}) {
    Formular f;
    // The answer must be set before the call, since the handler asks and stores the button within
    // it.
    Journal::Instance().Answer(answer);
    EXPECT_EQ(KaViZvZVA2013Func(&f.mask, 0, "1,2"), 0);
    EXPECT_EQ(kvi::ReadLong(&f.mask, 0, 2), answer);
    const auto& entries = Journal::Instance().Entries();
    // Stops the test before entries[0] would index an empty list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, kvi::JournalEntry::Kind::Box);
    EXPECT_EQ(entries[0].caption, "Systemmeldung");
    EXPECT_EQ(entries[0].style, MB_SYSTEMMODAL | MB_ICONWARNING | MB_YESNO);
    EXPECT_EQ(entries[0].text,
              "Achtung, die H\xF6he der Hauptsache betr\xE4gt weniger als 500,00 \x80.\r\n"
              "Soll der Gerichtsvollzieher trotzdem beauftragt werden,\r\n"
              "die Auskunft/Ausk\xFCnfte einzuholen.");
  }
}

TEST(KaViZvZVA2013Func, OtherModesDoNothing) {
  Formular f;
  kvi::WriteText(&f.mask, 0, 1, "bleibt");
  // Returning 0 also means success, so only the untouched field and the empty journal show that
  // mode 2 did nothing.
  EXPECT_EQ(KaViZvZVA2013Func(&f.mask, 0, "2,1"), 0);
  EXPECT_EQ(f.Text(1), "bleibt");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViZVAFormular, JoinedLineOfEveryKind) {
  struct Case {
    const char* kind;
    const char* first;
    const char* second;
    const char* third;
    std::string expected;
  };
  // Longer than the 115 characters read of a name but shorter than the field's 200, so the cut is
  // the handler's. The case table keeps a pointer into this string, which must outlive it.
  const std::string lang(130, 'x');
  const std::vector<Case> cases = {
      {"0", "Herrn", "Max", "Mustermann", "Herrn Max Mustermann"},
      {"0", "Herrn", "", "Mustermann", "Herrn Mustermann"},
      {"0", "", "", "Mustermann", "Mustermann"},
      {"0", "", "Max", "", "Max "},
      // Read with 21, 26 and 116 bytes: at most 20, 25 and 115 characters of each.
      {"0", "Sehr geehrte Frau Doktor", "Annemarie-Sophie-Charlotte", lang.c_str(),
       "Sehr geehrte Frau Do Annemarie-Sophie-Charlott " + lang.substr(0, 115)},
      {"1", "12345", "Berlin", "", "12345 Berlin"},
      {"1", "12345", "", "", "12345"},
      {"1", "12345678901", "Berlin", "", "1234567890 Berlin"},
      {"2", "Berlin", "12345", "", "Berlin 12345"},
      {"2", "Berlin", "", "", "Berlin"},
      {"3", "Berlin", "12345", "", ""},
  };
  for (const Case& c : cases) {
    Formular f;
    // Old content makes the kind 3 case meaningful: its empty result proves the target was
    // overwritten.
    kvi::WriteText(&f.mask, 0, 1, "alter Inhalt");
    kvi::WriteText(&f.mask, 0, 3, c.first);
    kvi::WriteText(&f.mask, 0, 4, c.second);
    kvi::WriteText(&f.mask, 0, 5, c.third);
    // The kind stands in the list as a plain number, not as a field: "0,1,2,3,4,5" is mode 0,
    // target field 1, kind 2, sources 3 to 5.
    EXPECT_EQ(KaViZVAFormular(&f.mask, 0, (std::string("0,1,") + c.kind + ",3,4,5").c_str()), 0);
    EXPECT_EQ(f.Text(1), c.expected) << c.kind << " " << c.first << "|" << c.second;
  }
}

TEST(KaViZVAFormular, DateTextAndTitleLine) {
  const unsigned short tag = KVI_Datum().KVI_DateToJulian(5, 3, 2024);
  struct Case {
    const char* titel;
    unsigned short datum;
    const char* ort;
    const char* expected;
  };
  // The comma appears only between a title and a date: without a title the line starts at
  // "05.03.2024", and without a date the place follows directly, as in "Urteil in Kiel".
  const std::vector<Case> cases = {
      {"Vollstreckungsbescheid", tag, "Hamburg", "Vollstreckungsbescheid, 05.03.2024 in Hamburg"},
      {"", tag, "Hamburg", "05.03.2024 in Hamburg"},
      {"Urteil", KVI_NO_DATE, "", "Urteil"},
      {"Urteil", KVI_NO_DATE, "Kiel", "Urteil in Kiel"},
      {"", KVI_NO_DATE, "", ""},
  };
  for (const Case& c : cases) {
    Formular f;
    kvi::WriteText(&f.mask, 0, 3, c.titel);
    kvi::WriteDate(&f.mask, 0, 6, c.datum);
    kvi::WriteText(&f.mask, 0, 4, c.ort);
    kvi::WriteText(&f.mask, 0, 1, "alter Inhalt");
    // Mode 2 with title field 3, date field 6, place field 4 and target field 1.
    EXPECT_EQ(KaViZVAFormular(&f.mask, 0, "2,3,6,4,1"), 0);
    EXPECT_EQ(f.Text(1), c.expected) << c.titel << "|" << c.ort;
  }
  Formular f;
  kvi::WriteDate(&f.mask, 0, 6, tag);
  EXPECT_EQ(KaViZVAFormular(&f.mask, 0, "1,6,5"), 0);
  EXPECT_EQ(f.Text(5), "05.03.2024");
  // Mode 7 is in no table, so the call returns 0 and field 5 keeps the date text from the call
  // before.
  EXPECT_EQ(KaViZVAFormular(&f.mask, 0, "7,6,5"), 0);
  EXPECT_EQ(f.Text(5), "05.03.2024");
}

}  // namespace
