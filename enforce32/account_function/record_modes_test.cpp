// The record modes of KaViEinstellFunc on the settings record of an enforcement file (ZVEINST,
// bound to the mask by the transfer definition "EINST": field 1 the account) and on the claims
// account (MAND3, "KONTO"): the database read back after each call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/record.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Account 7 has a settings record, account 8 none.
const char* kFixture =
    "table ZVEINST\n"
    "D_ZVE_KTONR=7 D_ZVE_DATUM=0 D_ZVE_EINST=11231\n";

struct Akte {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit Akte(const std::string& fixture = kFixture) : office(fixture) {
    mask.AddField(1, FieldKind::Long);
    for (int f = 4; f <= 12; ++f) mask.AddField(f, FieldKind::Byte);  // check boxes
    mask.AddTransferDefinition({"EINST", "ZVEINST", "ZVEINSTSA", {{1, "D_ZVE_KTONR"}}});
    Konto(7);
    Journal::Instance().Clear();
  }
  ~Akte() { Journal::Instance().Clear(); }
  void Konto(long konto) { kvi::WriteLong(&mask, 0, 1, static_cast<int32_t>(konto)); }
  int Aufruf(const std::string& args) { return KaViEinstellFunc(&mask, 0, args.c_str()); }
  // The settings characters of an account's record, or "fehlt".
  std::string Einstellung(long konto) {
    kvi::Record satz(&mask, "ZVEINST", "ZVEINSTSA", 1);
    satz.FillKey('\0');
    satz.SetKey(0, std::string(reinterpret_cast<const char*>(&konto), 4));
    if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK) return "fehlt";
    return std::string(satz.Bytes(376, 5));
  }
  std::string Kaestchen() {
    std::string s;
    for (int f = 4; f <= 12; ++f) s += kvi::ReadByte(&mask, 0, f) ? 'x' : '-';
    return s;
  }
  void Kreuze(const std::string& s) {
    for (int f = 4; f <= 12; ++f) kvi::WriteByte(&mask, 0, f, s[f - 4] == 'x' ? 1 : 0);
  }
  double Betrag(long konto, int offset) {
    kvi::Record satz(&mask, "ZVEINST", "ZVEINSTSA", 1);
    satz.FillKey('\0');
    satz.SetKey(0, std::string(reinterpret_cast<const char*>(&konto), 4));
    return satz.Read(ISAM_GET_EQUAL) == ISAM_OK ? satz.Double(offset) : -1;
  }
};

const char* kBoxen = "1,1,EINST,,4,5,6,7,8,9,10,11,12";

TEST(KaViEinstellFunc, ModeOneTicksTheBoxesOfTheSettings) {
  struct Case {
    const char* einst;
    const char* boxen;  // A to I
  };
  const std::vector<Case> cases = {
      {"11231", "xxx--x-x-"},  // A, B, C, F, H
      {"2 11 ", "---x--x-x"},  // D, G, I
      {" 1 2 ", "-x--x----"},  // B, E
      {"     ", "---------"},
  };
  for (const Case& c : cases) {
    Akte a(std::string("table ZVEINST\nD_ZVE_KTONR=7 D_ZVE_DATUM=0 D_ZVE_EINST=\"") + c.einst +
           "\"\n");
    a.Kreuze("xxxxxxxxx");
    EXPECT_EQ(a.Aufruf(kBoxen), 0) << c.einst;
    EXPECT_EQ(a.Kaestchen(), c.boxen) << c.einst;
  }
  // No record: no box ticked, where the boxes of the file before would stand for this one and
  // mode 2 would store them as its settings.
  Akte a;
  a.Konto(8);
  a.Kreuze("x-x-x-x-x");
  EXPECT_EQ(a.Aufruf(kBoxen), 0);
  EXPECT_EQ(a.Kaestchen(), "---------");
  EXPECT_EQ(a.Aufruf("2,1,EINST,,4,5,6,7,8,9,10,11,12,13,14"), 0);
  EXPECT_EQ(a.Einstellung(8), "     ");
}

TEST(KaViEinstellFunc, ModeTwoStoresTheSettingsOfTheBoxes) {
  struct Case {
    const char* boxen;  // A to I
    const char* einst;
  };
  const std::vector<Case> cases = {
      {"---------", "     "},                          // no box of a group: a blank
      {"x-------x", "1    "},                          // A wins over I
      {"--------x", "2    "}, {"-xxx-----", " 11  "},  // B; C and D: D wins
      {"--x------", "  2  "}, {"----xxx--", "   1 "},  // E, F and G: the later box wins
      {"----xx---", "   3 "}, {"----x--x-", "   21"},
  };
  for (const Case& c : cases)
    for (long konto : {7L, 8L}) {  // updated, and inserted
      Akte a;
      a.Konto(konto);
      a.Kreuze(c.boxen);
      EXPECT_EQ(a.Aufruf("2,1,EINST,,4,5,6,7,8,9,10,11,12,13,14"), 0) << c.boxen;
      EXPECT_EQ(a.Einstellung(konto), c.einst) << c.boxen << " " << konto;
    }
}

TEST(KaViEinstellFunc, SettingsCharactersFromFields) {
  struct Case {
    const char* args;
    std::vector<std::string> felder;  // fields 20 to 23
    const char* einst;
  };
  const std::vector<Case> cases = {
      // Mode 10: 379 from field 20, 376 "1" by field 21, else "2" by field 23.
      {"10,1,EINST,,20,21,22,23", {"3", "1", "", "1"}, "1113 "},
      {"10,1,EINST,,20,21,22,23", {"2", "0", "", "1"}, "2112 "},
      {"10,1,EINST,,20,21,22,23", {"", "0", "", "0"}, " 11  "},
      // Mode 23: 376 from fields 22 ("1"), 20 ("0") and 21 ("1").
      {"23,1,EINST,,20,21,22", {"1", "0", "1"}, "1 231"},
      {"23,1,EINST,,20,21,22", {"0", "0", "1"}, "2 231"},
      {"23,1,EINST,,20,21,22", {"0", "1", "1"}, "3 231"},
      {"23,1,EINST,,20,21,22", {"1", "1", "0"}, "3 231"},
      {"23,1,EINST,,20,21,22", {"1", "0", "0"}, "  231"},
  };
  for (const Case& c : cases) {
    Akte a("table ZVEINST\nD_ZVE_KTONR=7 D_ZVE_DATUM=0 D_ZVE_EINST=\"1 231\"\n");
    for (std::size_t i = 0; i < c.felder.size(); ++i) {
      a.mask.AddField(20 + static_cast<int>(i), FieldKind::Text, 2);
      kvi::WriteText(&a.mask, 0, 20 + static_cast<int>(i), c.felder[i]);
    }
    EXPECT_EQ(a.Aufruf(c.args), 0) << c.args;
    EXPECT_EQ(a.Einstellung(7), c.einst) << c.args << " " << c.felder[0];
  }
}

TEST(KaViEinstellFunc, AmountsStoredAndShown) {
  Akte a;
  for (int f = 20; f <= 26; ++f) {
    a.mask.AddField(f, FieldKind::Double);
    kvi::WriteDouble(&a.mask, 0, f, 100.25 * (f - 19));
  }
  // Mode 4: the sum of the seven amounts at 457 (100,25 × 28).
  EXPECT_EQ(a.Aufruf("4,1,EINST,,20,21,22,23,24,25,26"), 0);
  EXPECT_DOUBLE_EQ(a.Betrag(7, 457), 2807.00);
  // Mode 5: one amount at 485, a new record for account 8.
  a.Konto(8);
  kvi::WriteDouble(&a.mask, 0, 20, -1234.5);
  EXPECT_EQ(a.Aufruf("5,1,EINST,,20"), 0);
  EXPECT_DOUBLE_EQ(a.Betrag(8, 485), -1234.5);
  // Mode 13: the four amounts as 12-character texts.
  a.Konto(7);
  for (int f = 30; f <= 33; ++f) a.mask.AddField(f, FieldKind::Text, 12);
  EXPECT_EQ(a.Aufruf("13,1,EINST,,30,31,32,33"), 0);
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 30, 20), "        0,00");
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 31, 20), "        0,00");
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 32, 20), "     2807,00");
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 33, 20), "        0,00");
  a.Konto(8);
  EXPECT_EQ(a.Aufruf("13,1,EINST,,30,31,32,33"), 0);
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 33, 20), "    -1234,50");
  // A file without a settings record: the four fields emptied, not the amounts of account 8.
  a.Konto(9);
  EXPECT_EQ(a.Aufruf("13,1,EINST,,30,31,32,33"), 0);
  for (int f = 30; f <= 33; ++f) EXPECT_EQ(kvi::ReadText(&a.mask, 0, f, 20), "") << f;
}

TEST(KaViEinstellFunc, AmountsThatDoNotFitAreRefused) {
  struct Case {
    const char* name;
    double wert;
  };
  const std::vector<Case> cases = {
      {"zu groß", 1e12},
      {"breiter als 12 Stellen", -100'000'000},
      {"keine Zahl", std::nan("")},
  };
  for (const Case& c : cases) {
    Akte a;
    a.mask.AddField(20, FieldKind::Double);
    kvi::WriteDouble(&a.mask, 0, 20, c.wert);
    EXPECT_EQ(a.Aufruf("5,1,EINST,,20"), 1000) << c.name;
    EXPECT_EQ(a.Betrag(7, 485), 0) << c.name;  // nothing stored
    EXPECT_EQ(Journal::Instance().Entries().size(), 1u) << c.name;
  }
  // Each of seven amounts fits, their sum does not.
  Akte a;
  for (int f = 20; f <= 26; ++f) {
    a.mask.AddField(f, FieldKind::Double);
    kvi::WriteDouble(&a.mask, 0, f, 200'000'000);
  }
  EXPECT_EQ(a.Aufruf("4,1,EINST,,20,21,22,23,24,25,26"), 1000);
  EXPECT_EQ(a.Betrag(7, 457), 0);
}

TEST(KaViEinstellFunc, LoadsAndTheDefaultFlag) {
  Akte a(
      "table ZVEINST\nD_ZVE_KTONR=7 D_ZVE_DATUM=0 D_ZVE_ZINSTAGE=1\n"
      "D_ZVE_KTONR=9 D_ZVE_DATUM=0 D_ZVE_ZINSTAGE=2 D_ZVE_VORGABE=01\n");
  a.mask.AddField(40, FieldKind::Text, 1);
  a.mask.AddField(41, FieldKind::Text, 2);
  a.mask.AddTransferDefinition(
      {"EINST", "ZVEINST", "ZVEINSTSA", {{1, "D_ZVE_KTONR"}, {40, "D_ZVE_ZINSTAGE"}}});
  for (const char* modus : {"3", "6", "8"}) {
    kvi::WriteText(&a.mask, 0, 40, "");
    EXPECT_EQ(a.Aufruf(std::string(modus) + ",1,EINST"), 0);
    EXPECT_EQ(kvi::ReadText(&a.mask, 0, 40, 2), "1") << modus;
  }
  kvi::WriteText(&a.mask, 0, 40, "");
  EXPECT_EQ(a.Aufruf("11,1,EINST,,41"), 0);  // the characters at 26 are blank
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 41, 3), "1");
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 40, 2), "1");
  // A file with its default: loaded, and the flag of the file before is taken back.
  a.Konto(9);
  EXPECT_EQ(a.Aufruf("11,1,EINST,,41"), 0);
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 41, 3), "");
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 40, 2), "2");
  // No record: the bound fields are emptied but for the account the clerk named, and there is
  // no flag: neither the settings nor the "1" of the file before stand for this one.
  a.Konto(8);
  for (const char* args : {"3,1,EINST", "6,1,EINST", "8,1,EINST", "11,1,EINST,,41"}) {
    kvi::WriteText(&a.mask, 0, 40, "2");
    kvi::WriteText(&a.mask, 0, 41, "1");
    EXPECT_EQ(a.Aufruf(args), 0) << args;
    EXPECT_EQ(kvi::ReadText(&a.mask, 0, 40, 2), "") << args;
    EXPECT_EQ(kvi::ReadLong(&a.mask, 0, 1), 8) << args;
  }
  EXPECT_EQ(kvi::ReadText(&a.mask, 0, 41, 3), "");
  EXPECT_EQ(a.Einstellung(8), "fehlt");
  // Modes 7, 9 and 12 store the bound fields.
  kvi::WriteText(&a.mask, 0, 40, "2");
  EXPECT_EQ(a.Aufruf("12,1,EINST"), 0);
  EXPECT_EQ(a.Einstellung(8), std::string("\0\0"
                                          "2"
                                          "\0\0",
                                          5));  // a new record starts zeroed
}

TEST(KaViEinstellFunc, PreparationFailures) {
  struct Case {
    const char* args;
    int result;
    int message;
  };
  const std::vector<Case> cases = {
      {"3,1,NIXDA", 1000, 14236},   // no such transfer definition
      {"3,1,LEER", 1000, 14249},    // a table the dictionary does not know
      {"20,1,NIXDA", 1000, 14236},  // mode 20 runs the preparation only
  };
  for (const Case& c : cases) {
    Akte a;
    a.mask.AddTransferDefinition({"LEER", "NIXDA", "NIXDASA", {}});
    EXPECT_EQ(a.Aufruf(c.args), c.result) << c.args;
    EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{c.message}) << c.args;
  }
  Akte a;
  EXPECT_EQ(a.Aufruf("20,1,EINST"), 0);
}

TEST(KaViEinstellFunc, AFailedStoreIsReportedAndWritesNothing) {
  struct Case {
    long konto;
    int operation;
    int message;
  };
  const std::vector<Case> cases = {{7, ISAM_UPDATE, 14230}, {8, ISAM_INSERT, 21004}};
  for (const Case& c : cases) {
    Akte a;
    a.Konto(c.konto);
    a.Kreuze("x--------");
    a.office.Db()->Engine().TestFaults().FailRecord(c.operation, "ZVEINST", ISAM_DISK_FULL, 1);
    EXPECT_EQ(a.Aufruf("2,1,EINST,,4,5,6,7,8,9,10,11,12"), 1000) << c.konto;
    a.office.Db()->Engine().TestFaults().Clear();
    EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{c.message}) << c.konto;
    EXPECT_EQ(a.Einstellung(c.konto), c.konto == 7 ? "11231" : "fehlt") << c.konto;
  }
}

// A claims-account entry of account 5: the key is account, day number and counter; the mask
// shows the entry's date in field 6 and the date to store it at in field 4.
struct ModusEintrag {
  kvi::testing::TestOffice office{"table MAND3\n"};
  CKVI_Window mask{office.Db()};
  ModusEintrag() {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 20);
    mask.AddField(4, FieldKind::Date);
    mask.AddField(6, FieldKind::Date);
    mask.AddField(7, FieldKind::Double);
    mask.AddField(8, FieldKind::Double);
    mask.AddTransferDefinition({"KONTO",
                                "MAND3",
                                "MAND3SA",
                                {{1, "D_KTONR"},
                                 {2, "D_ZAEHLER"},
                                 {3, "D_TEXT"},
                                 {6, "D_BELDAT"},
                                 {7, "D_BSTFRA2"},
                                 {8, "D_HONGEBMA3"}}});
    kvi::WriteLong(&mask, 0, 1, 5);
    kvi::WriteLong(&mask, 0, 2, 3);
    kvi::WriteText(&mask, 0, 3, "Forderung");
    Journal::Instance().Clear();
  }
  ~ModusEintrag() { Journal::Instance().Clear(); }
  int Speichern(const char* alt, const char* neu) {
    unsigned short tag = KVI_NO_DATE;
    StringToJulianDate(neu, &tag);
    kvi::WriteDate(&mask, 0, 4, tag);
    tag = 0;
    if (*alt) StringToJulianDate(alt, &tag);
    kvi::WriteDate(&mask, 0, 6, tag);
    return KaViEinstellFunc(&mask, 0, "15,1,KONTO,,4");
  }
  std::string Eintraege() {
    std::string zeilen;
    const std::string dump = office.Dump("MAND3");
    for (std::size_t at = dump.find("D_BELDAT="); at != std::string::npos;
         at = dump.find("D_BELDAT=", at + 1))
      zeilen += dump.substr(at + 9, 10) +
                (dump.find("Forderung neu", at) < dump.find('\n', at) ? " neu;" : ";");
    return zeilen;
  }
};

TEST(KaViEinstellFunc, ModeFifteenStoresTheEntryAtItsDate) {
  ModusEintrag e;
  EXPECT_EQ(e.Speichern("", "15.03.2024"), 0);  // a new entry
  EXPECT_EQ(e.Eintraege(), "15.03.2024;");
  kvi::WriteText(&e.mask, 0, 3, "Forderung neu");
  EXPECT_EQ(e.Speichern("15.03.2024", "15.03.2024"), 0);  // updated in place
  EXPECT_EQ(e.Eintraege(), "15.03.2024 neu;");
  EXPECT_EQ(e.Speichern("15.03.2024", "02.04.2024"), 0);  // moved, not copied
  EXPECT_EQ(e.Eintraege(), "02.04.2024 neu;");
  // A counter of 0 is refused.
  kvi::WriteLong(&e.mask, 0, 2, 0);
  EXPECT_EQ(e.Speichern("02.04.2024", "10.04.2024"), 1000);
  EXPECT_EQ(e.Eintraege(), "02.04.2024 neu;");
  EXPECT_NE(Journal::Instance().Lines().front().find("Zaehler von Datensatz ist falsch"),
            std::string::npos);
}

// An amount of the entry that no line of the account can hold, or no number at all, is refused
// before the store; the entry stays as it was.
TEST(KaViEinstellFunc, ModeFifteenRefusesAnAmountBeyondTheHighest) {
  ModusEintrag e;
  kvi::WriteDouble(&e.mask, 0, 7, -500);
  kvi::WriteDouble(&e.mask, 0, 8, 95);
  ASSERT_EQ(e.Speichern("", "15.03.2024"), 0);
  struct Fall {
    int feld;
    double betrag;
    const char* was;
  } const faelle[] = {
      {7, 1e12, "Der zweite Betrag des Eintrags"},
      {7, -1e12, "Der zweite Betrag des Eintrags"},
      {8, 1'000'000'000.00, "Die Umsatzsteuer des Eintrags"},
      {8, std::nan(""), "Die Umsatzsteuer des Eintrags"},
  };
  for (const Fall& f : faelle) {
    kvi::WriteDouble(&e.mask, 0, 7, -500);
    kvi::WriteDouble(&e.mask, 0, 8, 95);
    kvi::WriteDouble(&e.mask, 0, f.feld, f.betrag);
    kvi::WriteText(&e.mask, 0, 3, "Forderung neu");
    Journal::Instance().Clear();
    EXPECT_EQ(e.Speichern("15.03.2024", "02.04.2024"), 1000) << f.betrag;
    EXPECT_EQ(e.Eintraege(), "15.03.2024;") << f.betrag;
    ASSERT_EQ(Journal::Instance().Lines().size(), 1u) << f.betrag;
    EXPECT_NE(Journal::Instance().Lines().front().find(f.was), std::string::npos)
        << Journal::Instance().Lines().front();
  }
}

TEST(KaViEinstellFunc, AFailedMoveLeavesTheEntryWhereItWas) {
  for (int operation : {ISAM_DELETE, ISAM_INSERT}) {
    ModusEintrag e;
    ASSERT_EQ(e.Speichern("", "15.03.2024"), 0);
    e.office.Db()->Engine().TestFaults().FailRecord(operation, "MAND3", ISAM_DISK_FULL, 1);
    EXPECT_EQ(e.Speichern("15.03.2024", "02.04.2024"), 1000) << operation;
    e.office.Db()->Engine().TestFaults().Clear();
    EXPECT_EQ(e.Eintraege(), "15.03.2024;") << operation;
    EXPECT_EQ(Journal::Instance().MessageNumbers().size(), 1u) << operation;
  }
}

// Mode 16 on the records of account 7 whose bytes 4 and 5 hold two-digit numbers (single
// digits after "0", which the settings table keeps in number order).
TEST(KaViEinstellFunc, ModeSixteenTheNextNumber) {
  struct Case {
    std::vector<const char*> nummern;
    const char* args;
    const char* erwartet;
  };
  const std::vector<Case> cases = {
      {{"01", "02", "04"}, "16,1,EINST,,50", "03"},
      {{"01", "02", "05"}, "16,1,EINST,,50", "04"},
      {{}, "16,1,EINST,,50", "01"},
      {{"01", "02"}, "16,1,EINST,,50,1", "02"},
      {{"01", "02", "03"}, "16,1,EINST,,50", "04"},
  };
  for (const Case& c : cases) {
    Akte a("table ZVEINST\nD_ZVE_KTONR=8 D_ZVE_DATUM=0\n");
    for (const char* n : c.nummern) {
      kvi::Record satz(&a.mask, "ZVEINST", "ZVEINSTSA", 1);
      satz.Fill('\0');
      satz.SetLong(0, 7);
      satz.SetBytes(4, n);
      ASSERT_EQ(satz.Insert(), 0);
    }
    a.mask.AddField(50, FieldKind::Text, 2);
    EXPECT_EQ(a.Aufruf(c.args), 0) << c.erwartet;
    EXPECT_EQ(kvi::ReadText(&a.mask, 0, 50, 3), c.erwartet) << c.args;
  }
}

TEST(KaViEinstellFunc, ModeTwentyFourTheLastAccount) {
  for (const char* fixture : {"table ZVEINST\n",
                              "table ZVEINST\nD_ZVE_KTONR=300 D_ZVE_DATUM=0\n"
                              "D_ZVE_KTONR=7 D_ZVE_DATUM=0\nD_ZVE_KTONR=2 D_ZVE_DATUM=5\n"}) {
    Akte a(fixture);
    a.mask.AddField(50, FieldKind::Long);
    kvi::WriteLong(&a.mask, 0, 50, 99);
    EXPECT_EQ(a.Aufruf("24,1,EINST,,50"), 0);
    EXPECT_EQ(kvi::ReadLong(&a.mask, 0, 50), std::string(fixture).size() > 20 ? 300 : 0);
  }
}

}  // namespace
