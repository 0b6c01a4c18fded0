// KaViZvTListErstellen: the selected list row into fields of each type and the list-to-list
// move, the amount of a host record, closing the mask, and joined texts.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "owl/owl.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Fields: 1 to 3 texts, 4 to 6 lists, 11, 54 and 55 doubles, 21 integer, 31 date, 60 integer
// carrying a host record, 61 and 62 texts of 11 and 5 characters, 63 a text of 8.
struct ListenModusMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  ListenModusMaske() {
    for (int f = 1; f <= 3; ++f) mask.AddField(f, FieldKind::Text, 60);
    for (int f = 4; f <= 6; ++f) mask.AddField(f, FieldKind::List);
    mask.AddField(11, FieldKind::Double);
    mask.AddField(21, FieldKind::Long);
    mask.AddField(31, FieldKind::Date);
    mask.AddField(54, FieldKind::Double);
    mask.AddField(55, FieldKind::Double);
    mask.AddField(60, FieldKind::Long);
    mask.AddField(61, FieldKind::Text, 11);
    mask.AddField(62, FieldKind::Text, 5);
    mask.AddField(63, FieldKind::Text, 8);
    Journal::Instance().Clear();
  }
  int Rufen(const std::string& args) { return KaViZvTListErstellen(&mask, 0, args.c_str()); }
  TListBox* Liste(int f) { return kvi::FieldInfo(&mask, 0, f).List(); }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 100); }
  std::vector<std::string> Boxen() {
    std::vector<std::string> boxen;
    for (const auto& e : Journal::Instance().Entries()) boxen.push_back(e.caption + ": " + e.text);
    return boxen;
  }
};

// A row: text at 0, a number at 6, an amount at 10, a date at 20, a rate kind at 31.
const std::string kZeile = "Miete 042 1.234,50 05.03.2024 Z1";
// Columns: text (0, 5) into 1, integer (6, 3) into 21, double (10, 8) into 11, date (19, 10)
// into 31, type 6 (30, 2) into 2; level 0; delete flag.
const std::string kSpalten = "1,4,5,1,0,5,1,21,6,3,2,11,10,8,3,31,19,10,4,2,30,2,6,0";

TEST(KaViZvTListErstellen, TheSelectedRowIntoFields) {
  ListenModusMaske m;
  TListBox* liste = m.Liste(4);
  liste->AddString("andere Zeile");
  liste->AddString(kZeile.c_str());
  EXPECT_EQ(m.Rufen(kSpalten + ",1"), 1000);
  EXPECT_EQ(m.Boxen(), std::vector<std::string>{"MELDUNG: Wählen Sie zuerst einen Eintrag aus"});

  liste->SetSelIndex(1);
  ASSERT_EQ(m.Rufen(kSpalten + ",1"), 0);
  EXPECT_EQ(m.Text(1), "Miete");
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 21), 42);
  EXPECT_EQ(kvi::ReadDouble(&m.mask, 0, 11), 1234.5);
  EXPECT_EQ(m.Text(31), "05.03.2024");
  EXPECT_EQ(m.Text(2), "Z1");
  EXPECT_EQ(liste->Items(), std::vector<std::string>{"andere Zeile"});  // deleted

  // A rate row of kind "F": the message, the columns before it already in their fields.
  ListenModusMaske f;
  f.Liste(4)->AddString("Zins  007 0,00     01.01.2024 F1");
  f.Liste(4)->SetSelIndex(0);
  EXPECT_EQ(f.Rufen(kSpalten + ",1"), 1000);
  EXPECT_EQ(f.Boxen(), std::vector<std::string>{
                           "ZINSEN: 1 Zinssatz ; für Update bitte FORDERUNGSBEARBEITUNG benutzen"});
  EXPECT_EQ(f.Text(1), "Zins ");
  EXPECT_EQ(f.Text(31), "01.01.2024");
  EXPECT_EQ(f.Liste(4)->GetCount(), 1);

  // An amount that is no amount: refused before any field changes.
  ListenModusMaske b;
  b.Liste(4)->AddString("Miete 042 12,3x    05.03.2024 Z1");
  b.Liste(4)->SetSelIndex(0);
  ASSERT_EQ(b.Rufen(kSpalten + ",1"), 1000);
  EXPECT_EQ(b.Text(1), "");
  EXPECT_EQ(b.Liste(4)->GetCount(), 1);
  EXPECT_EQ(b.Boxen().size(), 1u);
}

// Every number, amount and date of the row enters through the gate: one that does not is shown,
// the call ends with 1000 and no field changes, the row stays in its list. A blank date is "no
// date" and a blank number 0, as before.
TEST(KaViZvTListErstellen, TheSelectedRowRefusesWhatDoesNotEnter) {
  struct Fall {
    const char* stueck;
    int typ;  // 2 integer, 3 amount, 4 date
    const char* grund;
  } const faelle[] = {
      {"abc", 3, "keine Zahl"},
      {"1e300", 3, "keine Zahl"},
      {"999999999999", 3, "999.999.999,99"},
      {"4x2", 2, "keine Zahl"},
      {"99999999999", 2, ""},
      {"31.02.2024", 4, "31.02.2024"},
      {"32.13.2024", 4, "32.13.2024"},
  };
  for (const Fall& f : faelle) {
    ListenModusMaske m;
    const std::string zeile = std::string("Miete ") + f.stueck;
    m.Liste(4)->AddString(zeile.c_str());
    m.Liste(4)->SetSelIndex(0);
    const int ziel = f.typ == 2 ? 21 : f.typ == 3 ? 11 : 31;
    // Text (0, 5) into 1, then the piece at 6 into its field; the row deleted when taken.
    const std::string args = "1,4,2,1,0,5,1," + std::to_string(ziel) + ",6," +
                             std::to_string(std::strlen(f.stueck)) + "," + std::to_string(f.typ) +
                             ",0,1";
    EXPECT_EQ(m.Rufen(args), 1000) << f.stueck;
    EXPECT_EQ(m.Text(1), "") << f.stueck;
    EXPECT_EQ(m.Text(31), "") << f.stueck;
    EXPECT_EQ(kvi::ReadDouble(&m.mask, 0, 11), 0) << f.stueck;
    EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 21), 0) << f.stueck;
    EXPECT_EQ(m.Liste(4)->GetCount(), 1) << f.stueck;
    ASSERT_EQ(m.Boxen().size(), 1u) << f.stueck;
    EXPECT_NE(m.Boxen()[0].find(f.grund), std::string::npos) << m.Boxen()[0];
  }
  // Blank pieces: no date, 0, 0.
  ListenModusMaske m;
  m.Liste(4)->AddString("Miete                  ");
  m.Liste(4)->SetSelIndex(0);
  ASSERT_EQ(m.Rufen("1,4,4,1,0,5,1,21,6,3,2,11,10,8,3,31,19,4,4,0,0"), 0);
  EXPECT_EQ(m.Text(1), "Miete");
  EXPECT_EQ(m.Text(31), "");
  EXPECT_TRUE(m.Boxen().empty());
}

// Type 5: the row of list A whose first 12 characters are the piece's gives its 12 characters
// from 20 to the piece, which goes into list B; that row leaves A.
TEST(KaViZvTListErstellen, TheRowOfAnotherListMoved) {
  ListenModusMaske m;
  m.Liste(4)->AddString("123456789012 Zeile  ALTALTALTALT");
  m.Liste(4)->SetSelIndex(0);
  m.Liste(5)->AddString("999999999999 andere XXXXXXXXXXXX");
  m.Liste(5)->AddString("123456789012 Gegen  NEUNEUNEUNEU");
  ASSERT_EQ(m.Rufen("1,4,1,5,0,40,5,6,0,0"), 0);
  EXPECT_EQ(m.Liste(6)->Items(), std::vector<std::string>{"123456789012 Zeile  NEUNEUNEUNEU"});
  EXPECT_EQ(m.Liste(5)->Items(), std::vector<std::string>{"999999999999 andere XXXXXXXXXXXX"});
  // Moved, the row has left list A: called again, the same selection moves nothing.
  ASSERT_EQ(m.Rufen("1,4,1,5,0,40,5,6,0,0"), 0);
  EXPECT_EQ(m.Liste(6)->Items(), std::vector<std::string>{"123456789012 Zeile  NEUNEUNEUNEU"});
  EXPECT_EQ(m.Liste(5)->Items(), std::vector<std::string>{"999999999999 andere XXXXXXXXXXXX"});
}

// Mode 38: the amount of a host record while it is 0 or 10000.00.
TEST(KaViZvTListErstellen, TheAmountOfAHostRecord) {
  struct Fall {
    double betrag;  // the record's amount before
    const char* schalter5;
    const char* schalter7;  // nullptr: item 7 missing
    double danach;
  } const faelle[] = {
      {0, "1", nullptr, 400},                                // 500 less the deduction of 100
      {0, "0", nullptr, 500},                                // the deduction only with "1"
      {10000, "1", nullptr, 400}, {250, "1", nullptr, 250},  // any other amount stays
      {0, "1", "0", 0},           {0, "1", "1", 400},
  };
  for (const Fall& f : faelle) {
    ListenModusMaske m;
    std::vector<char> satz(40, '\0');
    std::memcpy(satz.data() + 20, &f.betrag, sizeof f.betrag);
    const int32_t handle = kvi::Carry(kvi::CarriedArray<char>(satz));
    kvi::WriteLong(&m.mask, 0, 60, handle);
    kvi::WriteDouble(&m.mask, 0, 11, 500);
    kvi::WriteDouble(&m.mask, 0, 54, 100);
    kvi::WriteText(&m.mask, 0, 1, f.schalter5);
    kvi::WriteText(&m.mask, 0, 2, f.schalter7 ? f.schalter7 : "");
    std::string args = "38,11,3,55,54,1,60";
    if (f.schalter7) args += ",2";
    ASSERT_EQ(m.Rufen(args), 0);
    double danach = 0;
    std::memcpy(&danach, kvi::CarriedAs<kvi::CarriedArray<char>>(handle)->data() + 20,
                sizeof danach);
    EXPECT_EQ(danach, f.danach) << f.betrag << " " << f.schalter5;
    kvi::ReleaseCarried(handle);
  }
  // A record too short for the amount, or no record: nothing.
  ListenModusMaske m;
  const int32_t kurz = kvi::Carry(kvi::CarriedArray<char>(10, '\0'));
  kvi::WriteLong(&m.mask, 0, 60, kurz);
  EXPECT_EQ(m.Rufen("38,11,3,55,54,1,60"), 0);
  EXPECT_EQ(*kvi::CarriedAs<kvi::CarriedArray<char>>(kurz), kvi::CarriedArray<char>(10, '\0'));
  kvi::ReleaseCarried(kurz);
  EXPECT_EQ(m.Rufen("38,11,3,55,54,1,60"), 0);

  // A record whose amount is no amount (NaN, infinite, beyond the largest amount) is refused with
  // a message and stays as it was.
  for (double kaputt :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
    ListenModusMaske k;
    std::vector<char> satz(40, '\0');
    std::memcpy(satz.data() + 20, &kaputt, sizeof kaputt);
    const int32_t handle = kvi::Carry(kvi::CarriedArray<char>(satz));
    kvi::WriteLong(&k.mask, 0, 60, handle);
    kvi::WriteDouble(&k.mask, 0, 11, 500);
    kvi::WriteText(&k.mask, 0, 1, "1");
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(k.Rufen("38,11,3,55,54,1,60"), 0);
    EXPECT_EQ(*kvi::CarriedAs<kvi::CarriedArray<char>>(handle), kvi::CarriedArray<char>(satz));
    ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u) << kaputt;
    EXPECT_NE(kvi::Journal::Instance().Entries()[0].text.find("Der Betrag des Datensatzes"),
              std::string::npos);
    kvi::ReleaseCarried(handle);
  }
}

// Mode 7: one of three check boxes ticked by the letter, the others cleared; mode 44: the beep.
TEST(KaViZvTListErstellen, CheckBoxesAndTheBeep) {
  struct Fall {
    const char* zeichen;
    int n, z, m;
  } const faelle[] = {
      {"N", 1, 0, 0}, {"Z", 0, 1, 0}, {"M", 0, 0, 1}, {"m", 0, 0, 0}, {"", 0, 0, 0}};
  for (const Fall& f : faelle) {
    ListenModusMaske m;
    for (int box = 70; box <= 72; ++box) {
      m.mask.AddField(box, FieldKind::Byte);
      kvi::WriteByte(&m.mask, 0, box, 1);
    }
    kvi::WriteText(&m.mask, 0, 1, f.zeichen);
    ASSERT_EQ(m.Rufen("7,1,70,71,72"), 0) << f.zeichen;  // also with a box the mask lacks
    EXPECT_EQ(kvi::ReadByte(&m.mask, 0, 70), f.n) << f.zeichen;
    EXPECT_EQ(kvi::ReadByte(&m.mask, 0, 71), f.z) << f.zeichen;
    EXPECT_EQ(kvi::ReadByte(&m.mask, 0, 72), f.m) << f.zeichen;
    ASSERT_EQ(m.Rufen("7,1,70,79,72"), 0) << f.zeichen;
  }
  ListenModusMaske m;
  ASSERT_EQ(m.Rufen("44"), 0);
  EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{"Dienst MessageBeep(0) -> 1"});
}

TEST(KaViZvTListErstellen, CloseAndJoinedTexts) {
  ListenModusMaske m;
  ASSERT_EQ(m.Rufen("43"), 0);
  const auto& e = Journal::Instance().Entries();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].kind, kvi::JournalEntry::Kind::Post);
  EXPECT_EQ(e[0].number, 0x0010);  // WM_CLOSE

  // Mode 57: each source of length L takes L - 1 characters; the target's length bounds it.
  kvi::WriteText(&m.mask, 0, 61, "AB");
  kvi::WriteText(&m.mask, 0, 1, "CD");
  m.mask.Field(1)->length = 11;
  ASSERT_EQ(m.Rufen("57,3,61,1"), 0);
  EXPECT_EQ(m.Text(3), "AB        CD");
  kvi::WriteText(&m.mask, 0, 62, "XY");
  ASSERT_EQ(m.Rufen("57,2,61,62"), 0);
  EXPECT_EQ(m.Text(2), "AB        X");  // unequal lengths: the formula as it stands
  ASSERT_EQ(m.Rufen("57,63,61,1"), 0);
  EXPECT_EQ(m.Text(63), "AB");
}

}  // namespace
