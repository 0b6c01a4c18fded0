/*
 * These tests drive the hook `KaViKorKey` as the program would: a mask is built in memory, a line
 * is put into its list and chosen, and an event is sent with a comma-separated item string. The
 * results are then read back from the mask's fields, from the enabled state of its controls and
 * from the `Journal`, which records posted messages and message boxes. Everything the hook reads
 * has to be in the mask before the event is sent. The `Journal` is shared by the whole process, so
 * building a new mask empties it. The item strings name fields by number and therefore depend on
 * the layout of `Hakenmaske`.
 */
#include "feecalc32/billing_hook/list_transfers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/clock_testing.h"
#include "feecalc32/testing/office_testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::Linie;
using kvi::testing::TestOffice;

namespace {

// The item strings of the tests spell this number out as "40", so a change here has to be made in
// each of those strings too.
constexpr int kUebertragsListe = 40;

// A mask with the list field 40, text fields 2-14 and 20-29, amount fields 4-7 and 9-12 as the
// family matter's entry, integer fields 30-33, buttons 15-17 and a second list 41.
struct Hakenmaske {
  // The mask owns its controls; `liste` and `ziel` merely point into them and are valid as long as
  // the mask lives.
  CKVI_Window mask;
  TListBox* liste;
  TListBox* ziel;

  // A database is needed only where a mode looks something up, as in the insurer test. `mehrfach`
  // makes field 40 a multiple-choice list, so that more than one line can be selected at once.
  explicit Hakenmaske(CKVI_IsamKavi* db = nullptr, bool mehrfach = false) : mask(db) {
    mask.AddField(kUebertragsListe, mehrfach ? FieldKind::MultiList : FieldKind::List);
    mask.AddField(41, FieldKind::List);
    for (int f : {2, 3, 8, 13, 14}) mask.AddField(f, FieldKind::Text, f == 14 ? 30 : 11);
    for (int f : {4, 5, 6, 7, 9, 10, 11, 12}) mask.AddField(f, FieldKind::Double);
    for (int f = 15; f <= 17; ++f) mask.AddField(f, FieldKind::Button);
    for (int f = 20; f <= 29; ++f) mask.AddField(f, FieldKind::Text, 70);
    for (int f = 30; f <= 33; ++f) mask.AddField(f, FieldKind::Long);
    for (int f = 34; f <= 37; ++f) mask.AddField(f, FieldKind::Double);
    // Both kinds of list must yield a `TListBox` here. For another control the cast gives a null
    // pointer, and the first `AddString` of a test would go through it.
    liste = dynamic_cast<TListBox*>(mask.Field(kUebertragsListe)->control.get());
    ziel = dynamic_cast<TListBox*>(mask.Field(41)->control.get());
    // Entries of an earlier mask would otherwise count in the next test's checks. It also means
    // that entries must be checked before a second mask is built.
    Journal::Instance().Clear();
  }
  // The event comes from the list itself unless a test names another field. The 0 goes to a
  // parameter that the hook leaves unnamed and does not use.
  int Ereignis(int code, const std::string& args, unsigned feld = kUebertragsListe) {
    return KaViKorKey(&mask, code, feld, 0, args.c_str());
  }
  bool An(int feld) { return mask.Field(feld)->control->IsWindowEnabled(); }
  void Schalten(int feld, bool an) { mask.Field(feld)->control->EnableWindow(an); }
};

// A family matter line: name, mark and four values.
std::string UebertragSache(const char* name, char marke, const char* w1, const char* w2,
                           const char* w3, const char* w4) {
  // Pads a value on the left to 14 characters: "9.000,00" has 8 and gets 6 spaces. A value may
  // have at most 14 characters, because the padding length is an unsigned number and would wrap
  // round.
  auto rechts = [](const char* w) { return std::string(14 - std::strlen(w), ' ') + w; };
  // With 14 characters each, the values take columns 15-28, 31-44, 46-59 and 61-74. The hook finds
  // them by column, so a shifted start would make it read a cut value.
  return Linie({{0, name},
                {13, std::string(1, marke)},
                {15, rechts(w1)},
                {31, rechts(w2)},
                {46, rechts(w3)},
                {61, rechts(w4)}},
               80);
}

// Tells a handled event (0) from one that a mode does not act on (-1). Each case gets a fresh mask
// with a chosen line, so a refusal comes from the event code, the field, the mode or the items and
// not from a missing selection. A refusal must also stay silent, which is why the journal has to
// be empty in every case.
TEST(KaViKorKey, ActsOnlyOnItsEventCodeListAndMode) {
  struct Case {
    const char* name;
    int code;
    std::string args;
    unsigned feld;
    int ergebnis;
  };
  // The identifier 0x70000 + 40 has 40 in its low 16 bits and still counts as the list, whereas
  // field 41 does not. Only modes 4 and 13 are tied to the list in the mode table, so only their
  // results depend on the sending field.
  const std::vector<Case> cases = {
      {"mode 2 on event 2", 2, "40,2,41", kUebertragsListe, 0},
      {"mode 2 on event 1", 1, "40,2,41", kUebertragsListe, -1},
      {"mode 2 without its second list", 2, "40,2,99", kUebertragsListe, -1},
      {"mode 16 on event 1", 1, "40,16,34,35,36,37", kUebertragsListe, 0},
      {"mode 16 on event 2", 2, "40,16,34,35,36,37", kUebertragsListe, -1},
      {"mode 4 from the list", 1, "40,4,15,16,17", kUebertragsListe, 0},
      {"mode 4 with high bits in the field identifier", 1, "40,4,15,16,17",
       0x70000 + kUebertragsListe, 0},
      {"mode 4 from another field", 1, "40,4,15,16,17", 41, -1},
      {"mode 13 with the flag 0", 1, "40,13,20,15,16,17", kUebertragsListe, 0},
      {"mode 13 with another flag", 1, "40,13,21,15,16,17", kUebertragsListe, -1},
      {"mode 7 for another fee law", 1, "40,7,21,34,22,23,35,24,25,26", kUebertragsListe, -1},
      {"a mask without the list", 1, "99,16,34,35,36,37", kUebertragsListe, -1},
      {"a field that is no list", 1, "2,16,34,35,36,37", kUebertragsListe, -1},
      {"mode 17", 1, "40,17", kUebertragsListe, -1},
      {"mode 0", 1, "40,0", kUebertragsListe, -1},
      {"no mode", 1, "40", kUebertragsListe, -1},
      {"no items", 1, "", kUebertragsListe, -1},
  };
  for (const Case& c : cases) {
    Hakenmaske m;
    m.liste->AddString("Zeile");
    m.liste->SetSelIndex(0);
    // Field 20 is the flag that lets mode 13 act, and field 21 holds another value for the
    // opposite case. Field 21 is also the fee law item of mode 7, where "1" names no law that the
    // mode handles.
    WriteText(&m.mask, 0, 20, "0");
    WriteText(&m.mask, 0, 21, "1");
    EXPECT_EQ(c.ergebnis, m.Ereignis(c.code, c.args, c.feld)) << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
  }
}

// Checks which entry fields a chosen family matter opens. The outcome depends on three things
// together: the kind in field 14, the flag in field 13 and the matter's name in the line. In every
// row the focus goes to field 4 when that is enabled and to field 5 otherwise.
TEST(FamilienSacheGewaehlt, EnablingTableAndFocus) {
  enum { aus = 0, an = 1 };
  struct Case {
    const char* art;
    const char* flagge;
    int zeile;                  // of the catalogue below
    std::array<int, 4> felder;  // items 4-7 after the event (initially on, off, on, off)
    int fokus;
  };
  const std::vector<Case> cases = {
      {"Scheidung", "0", 0, {an, aus, an, aus}, 4},   // Ehesache: only item 7, off
      {"Scheidung", "0", 1, {an, aus, an, an}, 4},    // any other: item 7 on
      {"Scheidung", "1", 0, {an, aus, an, aus}, 4},   // Ehesache
      {"Scheidung", "1", 1, {aus, an, aus, aus}, 5},  // Vers.ausgl
      {"Scheidung", "1", 2, {aus, an, aus, aus}, 5},  // elter.Sorge
      {"Scheidung", "1", 3, {aus, an, aus, an}, 5},   // Hausr/Wohng
      {"Scheidung", "1", 4, {an, an, aus, an}, 4},    // Zugewinn
      {"Anordnung", "0", 3, {an, an, an, an}, 4},     // elter.Sorge, flag 0
      {"Anordnung", "1", 3, {aus, an, an, an}, 5},    // elter.Sorge
      {"Anordnung", "1", 4, {aus, an, an, an}, 5},    // Hausr/Wohng
      {"Anordnung", "1", 0, {an, an, an, an}, 4},     // PK-Vorschuß
  };
  const std::vector<std::string> scheidung = {
      UebertragSache("Ehesache", 'j', "9.000,00", "0,00", "1,15", "0,00"),
      UebertragSache("Vers.ausgl", 'j', "0,00", "1.000,00", "0,00", "0,00"),
      UebertragSache("elter.Sorge", 'j', "0,00", "3.000,00", "0,00", "0,00"),
      UebertragSache("Hausr/Wohng", 'n', "0,00", "2.000,00", "0,00", "500,00"),
      UebertragSache("Zugewinn", 'n', "0,00", "0,00", "0,00", "0,00")};
  const std::vector<std::string> anordnung = {
      UebertragSache("PK-Vorschuß", 'j', "0,00", "0,00", "0,00", "0,00"), "", "",
      UebertragSache("elter.Sorge", 'j', "0,00", "0,00", "0,00", "0,00"),
      UebertragSache("Hausr/Wohng", 'j', "0,00", "0,00", "0,00", "0,00")};
  for (const Case& c : cases) {
    Hakenmaske m;
    for (const std::string& z : c.art[0] == 'S' ? scheidung : anordnung)
      m.liste->AddString(z.c_str());
    m.liste->SetSelIndex(c.zeile);
    WriteText(&m.mask, 0, 13, c.flagge);
    WriteText(&m.mask, 0, 14, c.art);
    const bool anfang[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) m.Schalten(4 + i, anfang[i]);
    // Button 15 starts off, so finding it enabled afterwards proves that the hook switched it on.
    m.Schalten(15, false);
    const std::string name =
        std::string(c.art) + " " + c.flagge + " line " + std::to_string(c.zeile);
    // The items are numbered so that, from item 2 on, item n names field n. The item numbers in
    // the case table can therefore be read as field numbers.
    EXPECT_EQ(0, m.Ereignis(2, "40,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17")) << name;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(c.felder[i] == an, m.An(4 + i)) << name << " item " << 4 + i;
    EXPECT_EQ(m.mask.Field(c.fokus)->control->GetHandle(), GetFocus()) << name;
    EXPECT_TRUE(m.An(15) && !m.An(16) && !m.An(17)) << name;
    EXPECT_FALSE(m.An(2)) << name << ": only a \"Sonstige\" matter may be renamed";
  }

  // The matter's name, mark and values go into both sets of fields.
  Hakenmaske m;
  m.liste->AddString(scheidung[0].c_str());
  m.liste->AddString(UebertragSache("Sonstige", 'n', "0,00", "0,00", "0,00", "-7,50").c_str());
  m.liste->SetSelIndex(0);
  WriteText(&m.mask, 0, 14, "Scheidung");
  ASSERT_EQ(0, m.Ereignis(2, "40,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"));
  // Field 2 is 11 characters wide and the name comes over with its column padding, so "Ehesache"
  // is followed by three spaces.
  EXPECT_EQ("Ehesache   ", ReadText(&m.mask, 0, 2, 12));
  EXPECT_EQ("j", ReadText(&m.mask, 0, 3, 2));
  EXPECT_EQ("j", ReadText(&m.mask, 0, 8, 2));
  const double werte[] = {9000, 0, 1.15, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(werte[i], ReadDouble(&m.mask, 0, 4 + i));
    EXPECT_DOUBLE_EQ(werte[i], ReadDouble(&m.mask, 0, 9 + i));
  }
  m.liste->SetSelIndex(1);
  ASSERT_EQ(0, m.Ereignis(2, "40,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"));
  EXPECT_TRUE(m.An(2)) << "a \"Sonstige\" matter may be renamed";
  EXPECT_DOUBLE_EQ(-7.5, ReadDouble(&m.mask, 0, 12));
}

TEST(ZeileVerschieben, ChosenLineMovesIntoTheSecondList) {
  Hakenmaske m;
  for (const char* z : {"A", "B", "C"}) m.liste->AddString(z);
  // Without a selection the event still counts as handled, so the return value alone does not tell
  // whether a line moved.
  EXPECT_EQ(0, m.Ereignis(2, "40,2,41"));
  EXPECT_EQ(3, m.liste->GetCount()) << "nothing chosen, nothing moves";
  m.liste->SetSelIndex(1);
  EXPECT_EQ(0, m.Ereignis(2, "40,2,41"));
  EXPECT_EQ((std::vector<std::string>{"A", "C"}), m.liste->Items());
  EXPECT_EQ(std::vector<std::string>{"B"}, m.ziel->Items());
  // The source list must end without a selection; otherwise a repeated event would move the line
  // that slid into the freed place.
  EXPECT_EQ(-1, m.liste->GetSelIndex());
}

// Items 2 and 3 of mode 4 bound a range of fields that is enabled while something is selected;
// item 4 names a field that does the opposite. Mode 13 has the flag field in front, so its range
// and single field sit one item further on.
TEST(KnoepfeNachAuswahl, FieldsFollowTheSelection) {
  struct Case {
    const char* args;
    std::vector<int> auswahl;
    std::vector<int> an, aus;
  };
  const std::vector<Case> cases = {
      {"40,4,15,16,17", {}, {17}, {15, 16}},
      {"40,4,15,16,17", {1}, {15, 16}, {17}},
      {"40,4,15,16,17", {0, 2}, {15, 16}, {17}},
      {"40,13,20,15,16,17", {}, {17}, {15, 16}},
      {"40,13,20,15,16,17", {2}, {15, 16}, {17}},
      // An item that names no field widens no range: only field 16 goes off, the list and
      // field 15 stay (the range once ran from field 0, or up to field 65531).
      {"40,4,,16,17", {}, {15, 17, 40}, {16}},
      {"40,4,-5,16,17", {}, {15, 17, 40}, {16}},
      {"40,4,16,-5,17", {}, {15, 17, 40}, {16}},
  };
  for (const Case& c : cases) {
    Hakenmaske m(nullptr, true);
    for (const char* z : {"A", "B", "C"}) m.liste->AddString(z);
    for (int i : c.auswahl) m.liste->SetSelIndexes(&i, 1, true);
    WriteText(&m.mask, 0, 20, "0");
    for (int f : {15, 16, 17}) m.Schalten(f, c.auswahl.empty());
    EXPECT_EQ(0, m.Ereignis(1, c.args)) << c.args;
    for (int f : c.an) EXPECT_TRUE(m.An(f)) << c.args << " field " << f;
    for (int f : c.aus) EXPECT_FALSE(m.An(f)) << c.args << " field " << f;
  }
}

TEST(KnopfUndSprung, DefaultButtonAndJumpToTheNextField) {
  Hakenmaske m;
  m.liste->AddString("A");
  m.Schalten(15, false);
  EXPECT_EQ(0, m.Ereignis(1, "40,9,15,20"));
  EXPECT_FALSE(m.An(15)) << "without a selection nothing happens";
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  m.liste->SetSelIndex(0);
  EXPECT_EQ(0, m.Ereignis(1, "40,9,15,20"));
  EXPECT_TRUE(m.An(15));
  EXPECT_EQ(15, m.mask.DefaultButton());
  const auto& eintraege = Journal::Instance().Entries();
  ASSERT_EQ(1u, eintraege.size());
  // `RegisterWindowMessageA` returns the same number for the same string throughout a session, so
  // the test can ask for it itself instead of sharing a constant with the hook.
  EXPECT_EQ(static_cast<int>(RegisterWindowMessageA("KVI_JUMP_FIELD")), eintraege[0].number);
  EXPECT_EQ(m.mask.GetHandle(), eintraege[0].window);
  EXPECT_EQ(0, eintraege[0].wParam);
  // The target field travels in the high word of `lParam`: field 20 gives 20 * 65536 = 1310720.
  EXPECT_EQ(20L << 16, eintraege[0].lParam);

  Journal::Instance().Clear();
  // Field 99 is not in the mask, and the next call leaves the target item out. Both still return
  // 0, because the button part has been done.
  EXPECT_EQ(0, m.Ereignis(1, "40,9,15,99"));
  EXPECT_EQ(0, m.Ereignis(1, "40,9,15"));
  EXPECT_TRUE(Journal::Instance().Entries().empty()) << "no jump to a field the mask lacks";
}

TEST(AnschriftUndAnrede, AddressLineAndSalutation) {
  const std::string anrede31 = "Sehr geehrte Frau Dr. Müller-Lü";
  // `size()` counts bytes, so this holds only while each "ü" is a single byte. In UTF-8 the text
  // would have 33 bytes, and the check stops the test before the cut to 30 characters is compared.
  ASSERT_EQ(31u, anrede31.size());
  struct Case {
    const char* name;
    std::string zeile;
    int32_t nummer;
    std::vector<std::string> texte;  // items 3 to 6 (fields 20-23)
    int boxen;
  };
  // The parts of a line are separated by bars: name, number, street, place, salutation. The name
  // ends at the first comma, so "Müller, Erna" gives "Müller"; a line without a comma goes whole
  // into the name field. A salutation of 31 characters is cut to 30 and brings up one box.
  const std::vector<Case> cases = {
      {"salutation of 31 characters",
       "Müller, Erna|17|Hauptstr. 1|12345 Berlin|" + anrede31,
       17,
       {"Müller", "Hauptstr. 1", "12345 Berlin", anrede31.substr(0, 30)},
       1},
      {"number 0 clears the address and its salutation",
       "Müller, Erna|0|Hauptstr. 1|12345 Berlin|Frau",
       0,
       {"", "", "", ""},
       0},
      {"a line without a number names no address", "Anschriften", 0, {"", "", "", ""}, 0},
      {"a name without comma",
       "Schmidt GmbH|5|Weg 2|Ort|Firma",
       5,
       {"Schmidt GmbH|5|Weg 2|Ort|Firma", "Weg 2", "Ort", "Firma"},
       0},
  };
  for (const Case& c : cases) {
    Hakenmaske m;
    m.liste->AddString(c.zeile.c_str());
    m.liste->SetSelIndex(0);
    // The old contents make clearing visible: a number of 0 has to overwrite them, not just skip
    // the transfer.
    for (int f = 20; f <= 23; ++f) WriteText(&m.mask, 0, f, "alt");
    WriteLong(&m.mask, 0, 30, 99);
    EXPECT_EQ(0, m.Ereignis(1, "40,10,30,20,21,22,23")) << c.name;
    EXPECT_EQ(c.nummer, ReadLong(&m.mask, 0, 30)) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.texte[i], ReadText(&m.mask, 0, 20 + i, 71)) << c.name;
    const auto& eintraege = Journal::Instance().Entries();
    ASSERT_EQ(static_cast<std::size_t>(c.boxen), eintraege.size()) << c.name;
    if (c.boxen) {
      EXPECT_EQ("Für die Anrede sind nur 30 Zeichen vorgesehen.\nBitte überprüfen sie diese!",
                eintraege[0].text);
      EXPECT_EQ("Systemmeldung", eintraege[0].caption);
      EXPECT_EQ(MB_SYSTEMMODAL | MB_ICONWARNING | MB_OK, eintraege[0].style);
    }
  }
}

TEST(NummerUndText, NumbersOfTheLineAndTheJump) {
  Hakenmaske m;
  // One line serves both modes: mode 11 takes the number between the bars, mode 12 the
  // right-aligned number at column 102.
  m.liste->AddString(Linie({{0, "Akte|4711|Meier ./. Schulze"}, {102, "      123456"}}).c_str());
  m.liste->SetSelIndex(0);
  EXPECT_EQ(0, m.Ereignis(1, "40,11,30,20,21"));
  EXPECT_EQ(4711, ReadLong(&m.mask, 0, 30));
  // The text runs on into the padding of the line, so only the 17 characters of the matter's name
  // are compared.
  EXPECT_EQ("Meier ./. Schulze", ReadText(&m.mask, 0, 20, 71).substr(0, 17));
  EXPECT_EQ(0, m.Ereignis(1, "40,12,31,22"));
  EXPECT_EQ(123456, ReadLong(&m.mask, 0, 31));
  const auto& eintraege = Journal::Instance().Entries();
  ASSERT_EQ(2u, eintraege.size());
  EXPECT_EQ(21L << 16, eintraege[0].lParam);
  EXPECT_EQ(22L << 16, eintraege[1].lParam);
}

TEST(AnschriftTexte, SixTextsOrEmptyFields) {
  Hakenmaske m;
  m.liste->AddString(Linie({{70, "  Allianz AG"},
                            {120, "Königinstr. 28"},
                            {145, "80802"},
                            {165, "München"},
                            {185, "Schadenabteilung"},
                            {220, "089/3800"}},
                           232)
                         .c_str());
  // A line too short to reach the address columns must empty the six fields, which still hold the
  // texts of the line before.
  m.liste->AddString(" ");
  m.liste->SetSelIndex(0);
  EXPECT_EQ(0, m.Ereignis(1, "40,15,20,21,22,23,24,25"));
  const std::vector<std::string> erwartet = {"Allianz AG", "Königinstr. 28",   "80802",
                                             "München",    "Schadenabteilung", "089/3800"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(erwartet[i], ReadText(&m.mask, 0, 20 + i, 71));
  m.liste->SetSelIndex(1);
  EXPECT_EQ(0, m.Ereignis(1, "40,15,20,21,22,23,24,25"));
  for (int i = 0; i < 6; ++i) EXPECT_EQ("", ReadText(&m.mask, 0, 20 + i, 71)) << i;
}

TEST(VierBetraege, AmountsOfTheLine) {
  Hakenmaske m;
  // The amounts stand 12 characters wide at columns 52, 64, 76 and 88. Column 76 is left blank on
  // purpose and has to read as 0, not shift the fourth amount forward.
  m.liste->AddString(
      Linie({{52, "    1.234,56"}, {64, "       -0,01"}, {88, "        0,10"}}, 100).c_str());
  m.liste->SetSelIndex(0);
  EXPECT_EQ(0, m.Ereignis(1, "40,16,34,35,36,37"));
  const double erwartet[] = {1234.56, -0.01, 0, 0.1};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(erwartet[i], ReadDouble(&m.mask, 0, 34 + i));
}

TEST(VersichererUndSchaden, InsurerOfTheLineAndClaimOfTheFile) {
  TestOffice office(
      "table CMTOGDV\n"
      "D_CMGDV_AUTO=5 D_CMGDV_AZ_AUTO=100 D_CMGDV_VUNR=12345 D_CMGDV_SCHADNR=S-1\n"
      "D_CMGDV_AUTO=6 D_CMGDV_AZ_AUTO=200 D_CMGDV_VUNR=777 D_CMGDV_SCHADNR=\"\"\n"
      "table UNFALLS1\n"
      "D_UN_A_AZ=200 D_UN_A_REVE=42 D_UN_A_RSCHAD=U-9\n");
  struct Case {
    int32_t akte, verknuepfung;
    const char* schaden;
    int32_t link;
  };
  // File 100 with link 5 finds its claim number S-1 in CMTOGDV. For file 200 with link 6 the claim
  // U-9 comes from UNFALLS1, while the link stays 6. File 300 with link 1 matches no row, so the
  // link field must drop from 99 to 0.
  const std::vector<Case> cases = {{100, 5, "S-1", 5}, {200, 6, "U-9", 6}, {300, 1, "", 0}};
  for (const Case& c : cases) {
    Hakenmaske m(office.Db());
    m.liste->AddString(
        Linie({{120, " HUK "}, {134, "  HUK-Coburg"}, {165, "             42"}}, 180).c_str());
    m.liste->SetSelIndex(0);
    WriteLong(&m.mask, 0, 30, c.akte);
    WriteLong(&m.mask, 0, 31, c.verknuepfung);
    WriteLong(&m.mask, 0, 33, 99);
    EXPECT_EQ(0, m.Ereignis(1, "40,14,30,31,32,20,21,22,33"));
    EXPECT_EQ(42, ReadLong(&m.mask, 0, 32));
    EXPECT_EQ("HUK", ReadText(&m.mask, 0, 20, 71));
    EXPECT_EQ("HUK-Coburg", ReadText(&m.mask, 0, 21, 71));
    EXPECT_EQ(c.schaden, ReadText(&m.mask, 0, 22, 71)) << c.akte;
    EXPECT_EQ(c.link, ReadLong(&m.mask, 0, 33)) << c.akte;
  }
}

TEST(StbRahmenTexte, FrameTextsWithTheFeeDataOfTheCallingMask) {
  // The object has to stay in scope for the whole test, since the fee table in force depends on
  // the day it sets.
  const fee_test::TagDesTests tag(fee_test::kTagDerStBGebV2002);  // the EUR table of 2002
  // A tax adviser's fee line: table letter A at 48, the frame 1/10 to 10/10 at 50-89.
  std::string zeile = Linie({{0, "Steuererklärung"}, {48, "A"}}, 50);
  // Four fields of 10 characters follow the 50 columns of `Linie`: numerator 1,00 over 10 at
  // 50-69, then 10,00 over 10 at 70-89. This works only because `Linie` was asked for exactly 50
  // columns.
  for (const char* feld : {"      1,00", "        10", "     10,00", "        10"}) zeile += feld;
  struct Case {
    const char* code;
    const char* waehrung;
    const char* rahmen;
  };
  // A DM fee table in an EUR office never shows less than 10,23; the EUR table 10,00.
  const std::vector<Case> cases = {
      {"BRA", "EUR", "Gebührenrahmen: 1/10 (10,23 EUR) - 10/10 (25,56 EUR)"},
      {"EUR", "EUR", "Gebührenrahmen: 1/10 (10,00 EUR) - 10/10 (25,00 EUR)"},
  };
  for (const Case& c : cases) {
    Hakenmaske m;
    m.liste->AddString(zeile.c_str());
    m.liste->SetSelIndex(0);
    WriteText(&m.mask, 0, 21, "nach StBGebV");
    WriteDouble(&m.mask, 0, 34, 300);
    WriteText(&m.mask, 0, 22, c.code);
    WriteText(&m.mask, 0, 23, "WEST");
    WriteDouble(&m.mask, 0, 35, 0);
    WriteText(&m.mask, 0, 24, c.waehrung);
    EXPECT_EQ(0, m.Ereignis(1, "40,7,21,34,22,23,35,24,25,26"));
    EXPECT_EQ(c.rahmen, ReadText(&m.mask, 0, 25, 71)) << c.code;
    EXPECT_EQ("Gegenstandswert: 300,00 EUR     Tabelle: A", ReadText(&m.mask, 0, 26, 71));
  }
}

// The texts belong to the line chosen: without one, or under another fee law, the texts of the
// line chosen before do not stay (the mode still does not act under another law).
TEST(StbRahmenTexte, NoTextsOfTheLineChosenBefore) {
  struct Case {
    const char* gesetz;
    int auswahl;
    int ergebnis;
  };
  // The results differ although the texts are cleared each time: a missing selection under the
  // right law is handled (0), while another law is refused (-1) even with a line chosen.
  const std::vector<Case> cases = {{"nach StBGebV", -1, 0}, {"", 0, -1}, {"nach RVG", 0, -1}};
  for (const Case& c : cases) {
    Hakenmaske m;
    m.liste->AddString("Steuererklärung");
    m.liste->SetSelIndex(c.auswahl);
    WriteText(&m.mask, 0, 21, c.gesetz);
    WriteText(&m.mask, 0, 25, "Gebührenrahmen: 1/10 (10,00 EUR) - 10/10 (25,00 EUR)");
    WriteText(&m.mask, 0, 26, "Gegenstandswert: 300,00 EUR     Tabelle: A");
    EXPECT_EQ(c.ergebnis, m.Ereignis(1, "40,7,21,34,22,23,35,24,25,26")) << c.gesetz;
    EXPECT_EQ("", ReadText(&m.mask, 0, 25, 71)) << c.gesetz;
    EXPECT_EQ("", ReadText(&m.mask, 0, 26, 71)) << c.gesetz;
  }
}

// The modes that take over a chosen line hand out nothing of the line chosen before: without a
// chosen line their numbers are 0 and their texts and amounts empty, and the focus stays.
TEST(KaViKorKey, NoChosenLineLeavesNothingOfTheLineBefore) {
  struct Case {
    const char* args;
    std::vector<int> zahlen;  // integer fields
    std::vector<int> texte;   // text fields
    std::vector<int> betraege;
  };
  // Only fields that the mode fills are listed. The jump targets 21 and 22 of modes 11 and 12 are
  // left out, and so are fields 30 and 31 of mode 14, which are its inputs.
  const std::vector<Case> cases = {
      {"40,10,30,20,21,22,23", {30}, {20, 21, 22, 23}, {}},
      {"40,11,30,20,21", {30}, {20}, {}},
      {"40,12,31,22", {31}, {}, {}},
      {"40,14,30,31,32,20,21,22,33", {32, 33}, {20, 21, 22}, {}},
      {"40,16,34,35,36,37", {}, {}, {34, 35, 36, 37}},
  };
  // Mode 1 on event 2: the family matter's name, marks and values.
  {
    // Mode 1 stands apart from the table because it acts on event code 2, while the cases below
    // are sent with code 1.
    Hakenmaske m;
    m.liste->AddString(UebertragSache("Ehesache", 'j', "1000", "2000", "3000", "4000").c_str());
    for (int f : {2, 3, 8}) WriteText(&m.mask, 0, f, "alt");
    for (int f : {4, 5, 6, 7, 9, 10, 11, 12}) WriteDouble(&m.mask, 0, f, 1.5);
    EXPECT_EQ(0, m.Ereignis(2, "40,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"));
    for (int f : {2, 3, 8}) EXPECT_EQ("", ReadText(&m.mask, 0, f, 12)) << f;
    for (int f : {4, 5, 6, 7, 9, 10, 11, 12}) EXPECT_EQ(0, ReadDouble(&m.mask, 0, f)) << f;
  }
  for (const Case& c : cases) {
    Hakenmaske m;
    // The list does hold a usable line, so a mode that fell back to the first line instead of
    // asking for the selection would be noticed.
    m.liste->AddString("Müller, Erna|17|Hauptstr. 1|12345 Berlin|Frau");
    for (int f : c.zahlen) WriteLong(&m.mask, 0, f, 17);
    for (int f : c.texte) WriteText(&m.mask, 0, f, "alt");
    for (int f : c.betraege) WriteDouble(&m.mask, 0, f, 1.5);
    m.liste->SetSelIndex(-1);
    EXPECT_EQ(0, m.Ereignis(1, c.args)) << c.args;
    for (int f : c.zahlen) EXPECT_EQ(0, ReadLong(&m.mask, 0, f)) << c.args << " field " << f;
    for (int f : c.texte) EXPECT_EQ("", ReadText(&m.mask, 0, f, 71)) << c.args << " field " << f;
    for (int f : c.betraege) EXPECT_EQ(0, ReadDouble(&m.mask, 0, f)) << c.args << " field " << f;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.args << ": no jump, no box";
  }
}

}  // namespace
