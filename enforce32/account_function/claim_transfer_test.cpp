// The transfer of a claim (mode 14 of KaViEinstellFunc): its sub-modes on one claim account,
// the account read back after each call.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/record.h"
#include "enforce32/exports.h"
#include "enforce32/testing/claims_account_testing.h"
#include "enforce32/testing/day_numbers.h"
#include "enforce32/testing/taken_once_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

using zv_test::Tag;

// Claim account "01" of account 5: the open claim (a1, 1), a payment and a further claim taken
// over from debtor 10 (za 2, vz 3), a claim taken over (a1, 4); another claim account (5); and
// the entries of `weitere`.
std::string Konto(char zuskanz = ' ', const std::string& weitere = "") {
  return std::string("table ZVKONST record ZUSKANZ\nD_ZUS_KEY=??ZUSKANZ?? D_ZUS_KEINSPLIT=") +
         zuskanz +
         "\ntable MAND3\n"
         "D_KTONR=5 D_BELDAT=01.02.2024 D_ZAEHLER=1 D_ZINSSYMB=a1 D_BSTFRA2=500 D_HONGEBMA2=100 "
         "D_USTSATZ=1900 D_FORDSTAT=1 D_FORDKONR=01 D_BUCHSTAT=\" \" D_TEXT=Kaufpreis\n"
         "D_KTONR=5 D_BELDAT=02.02.2024 D_ZAEHLER=2 D_ZINSSYMB=za D_BSTFRA2=50 D_FORDSTAT=1 "
         "D_FORDKONR=01 D_BUCHSTAT=1 D_BETKONTO=10\n"
         "D_KTONR=5 D_BELDAT=03.02.2024 D_ZAEHLER=3 D_ZINSSYMB=vz D_BSTFRA2=30 D_FORDSTAT=1 "
         "D_FORDKONR=01 D_BUCHSTAT=1 D_BETKONTO=10\n"
         "D_KTONR=5 D_BELDAT=04.02.2024 D_ZAEHLER=4 D_ZINSSYMB=a1 D_BSTFRA2=200 D_HONGEBMA2=50 "
         "D_USTSATZ=1950 D_FORDSTAT=1 D_FORDKONR=01 D_BUCHSTAT=1\n"
         "D_KTONR=5 D_BELDAT=05.02.2024 D_ZAEHLER=5 D_ZINSSYMB=a1 D_BSTFRA2=70 D_FORDSTAT=1 "
         "D_FORDKONR=02\n" +
         weitere;
}

// A further payment (za) and a further claim (vz) taken over from debtor 10, after the first.
const char* kZweiteZaVz =
    "D_KTONR=5 D_BELDAT=06.02.2024 D_ZAEHLER=6 D_ZINSSYMB=za D_BSTFRA2=60 D_FORDSTAT=1 "
    "D_FORDKONR=01 D_BUCHSTAT=1 D_BETKONTO=10\n"
    "D_KTONR=5 D_BELDAT=07.02.2024 D_ZAEHLER=7 D_ZINSSYMB=vz D_BSTFRA2=40 D_FORDSTAT=1 "
    "D_FORDKONR=01 D_BUCHSTAT=1 D_BETKONTO=10\n";

struct Uebergang {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit Uebergang(char zuskanz = ' ', const std::string& weitere = "")
      : office(Konto(zuskanz, weitere)) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(4, FieldKind::Text, 2);
    mask.AddField(5, FieldKind::Double);
    mask.AddField(7, FieldKind::Date);
    mask.AddField(8, FieldKind::Text, 3);
    mask.AddField(9, FieldKind::Long);
    mask.AddField(10, FieldKind::Text, 1);
    mask.AddField(11, FieldKind::Long).type = 27;  // a debtor field
    mask.AddTransferDefinition({"KONTO", "MAND3", "MAND3SA", {{1, "D_KTONR"}}});
    kvi::WriteLong(&mask, 0, 1, 5);
    kvi::WriteText(&mask, 0, 4, "01");
    Journal::Instance().Clear();
  }
  ~Uebergang() { Journal::Instance().Clear(); }
  int Aufruf(const std::string& args) { return KaViEinstellFunc(&mask, 0, args.c_str()); }
  // Each entry: counter, date, symbol, state and the amounts 2, 96, 104, 112; the mark of a
  // booked entry and of the copy a booking left (with the counter of its booked entry).
  std::string Eintraege() {
    std::string text;
    kvi::testing::KontoDurchgehen(&mask, 5, [&](const kvi::Record& satz) {
      char datum[11] = {}, zeile[160];
      JulianDateToString(datum, 10, satz.Word(4));
      const std::string kopie = satz.Text(86, 5) == "KOPIE"
                                    ? " KOPIE " + std::to_string(std::stoi(satz.Text(91, 5)))
                                    : "";
      std::snprintf(zeile, sizeof zeile, "%s%u@%.5s %s%c %.2f/%.2f/%.2f/%.2f%s%s%s",
                    text.empty() ? "" : "; ", satz.Word(6), datum, satz.Text(62, 2).c_str(),
                    satz.Char(58), satz.Double(30), satz.Double(96), satz.Double(104),
                    satz.Double(112), satz.Text(8, 3) == "RAP" ? " RAP" : "",
                    satz.Text(87, 8) == "ERLEDIG " ? " ERLEDIG" : "", kopie.c_str());
      text += zeile;
    });
    return text;
  }
};

const char* kVorher =
    "1@01.02 a11 500.00/0.00/100.00/0.00; 2@02.02 za1 50.00/0.00/0.00/0.00; "
    "3@03.02 vz1 30.00/0.00/0.00/0.00; 4@04.02 a11 200.00/0.00/50.00/0.00; "
    "5@05.02 a11 70.00/0.00/0.00/0.00";

TEST(KaViEinstellFunc, ModeFourteenMarksTheClaim) {
  struct Case {
    const char* name;
    const char* args;
    const char* feld10;
    int32_t schuldner;  // field 11
    double summe;
    const char* eintraege;
  };
  const std::vector<Case> cases = {
      // Context "MB", no debtor: the open and the taken-over claim.
      {"MB", "14,1,KONTO,,4,5,1,7,MB,9", "", 0, 200,
       "1@01.02 a1S 500.00/0.00/100.00/0.00; 2@02.02 za1 50.00/0.00/0.00/0.00; "
       "3@03.02 vz1 30.00/0.00/0.00/0.00; 4@04.02 a1S 200.00/0.00/50.00/0.00; "
       "5@05.02 a11 70.00/0.00/0.00/0.00"},
      // Context "ZV" without "1" in field item 9: nothing.
      {"ZV aus", "14,1,KONTO,,4,5,1,11,ZV,10", "0", 10, 0, kVorher},
      // Context "ZV" for debtor 10: the payment taken over, then the walk ends.
      {"ZV", "14,1,KONTO,,4,5,1,11,ZV,10", "1", 10, 50,
       "1@01.02 a11 500.00/0.00/100.00/0.00; 2@02.02 zaS 50.00/0.00/0.00/0.00; "
       "3@03.02 vz1 30.00/0.00/0.00/0.00; 4@04.02 a11 200.00/0.00/50.00/0.00; "
       "5@05.02 a11 70.00/0.00/0.00/0.00"},
  };
  for (const Case& c : cases) {
    Uebergang u;
    kvi::WriteText(&u.mask, 0, 10, c.feld10);
    kvi::WriteLong(&u.mask, 0, 11, c.schuldner);
    kvi::WriteDouble(&u.mask, 0, 5, -1);
    EXPECT_EQ(u.Aufruf(c.args), 0) << c.name;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&u.mask, 0, 5), c.summe) << c.name;
    EXPECT_EQ(u.Eintraege(), c.eintraege) << c.name;
  }
}

TEST(KaViEinstellFunc, ModeFourteenClosesSplitsAndTakesBack) {
  struct Case {
    const char* name;
    char zuskanz;
    const char* args;
    double feld5;
    const char* eintraege;
  };
  const std::vector<Case> cases = {
      // Split into net and VAT: 100 + 19,00; 50 at 19,5 % to the hundredth: 50 + 9,75 (the whole
      // percent 19 gave 9,50 before).
      {"geteilt", ' ', "14,1,KONTO,,4,5,3", 50,
       "1@01.02 ap1 119.00/100.00/0.00/19.00; 2@02.02 za1 50.00/0.00/0.00/0.00; "
       "3@03.02 vz1 30.00/0.00/0.00/0.00; 4@04.02 ap1 59.75/50.00/0.00/9.75 RAP; "
       "5@05.02 a11 70.00/0.00/0.00/0.00"},
      // With the ZUSKANZ flag every marked claim is closed.
      {"nicht geteilt", '1', "14,1,KONTO,,4,5,3", -1,
       "1@01.02 a90 500.00/0.00/100.00/0.00; 2@02.02 za1 50.00/0.00/0.00/0.00; "
       "3@03.02 vz1 30.00/0.00/0.00/0.00; 4@04.02 a90 200.00/0.00/50.00/0.00; "
       "5@05.02 a11 70.00/0.00/0.00/0.00"},
      // Taken back: the taken-over claim adds up.
      {"zurück", ' ', "14,1,KONTO,,4,5,4,,10", 200, kVorher},
      // The net of the claim (the last "a1" of the claim account).
      {"Netto", ' ', "14,1,KONTO,,4,5,5", 50,
       "1@01.02 a1S 500.00/0.00/100.00/0.00; 2@02.02 za1 50.00/0.00/0.00/0.00; "
       "3@03.02 vz1 30.00/0.00/0.00/0.00; 4@04.02 a1S 200.00/0.00/50.00/0.00; "
       "5@05.02 a11 70.00/0.00/0.00/0.00"},
  };
  for (const Case& c : cases) {
    Uebergang u(c.zuskanz);
    ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 0);
    kvi::WriteDouble(&u.mask, 0, 5, 0);
    EXPECT_EQ(u.Aufruf(c.args), 0) << c.name;
    if (c.feld5 >= 0) {
      EXPECT_DOUBLE_EQ(kvi::ReadDouble(&u.mask, 0, 5), c.feld5) << c.name;
    }
    EXPECT_EQ(u.Eintraege(), c.eintraege) << c.name;
  }
}

TEST(KaViEinstellFunc, ModeFourteenBooksTheMarkedClaim) {
  Uebergang u;
  ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 0);
  kvi::WriteDouble(&u.mask, 0, 5, 999);
  kvi::WriteDate(&u.mask, 0, 7, Tag("10.03.2024"));
  kvi::WriteText(&u.mask, 0, 10, "X");
  kvi::WriteLong(&u.mask, 0, 9, 7);
  EXPECT_EQ(u.Aufruf("14,1,KONTO,,4,5,2,7,10,9"), 0);
  // The open claim becomes the transferred claim at the new date; the taken-over one stays as
  // a copy under counter 7 and is closed under its own.
  EXPECT_EQ(
      u.Eintraege(),
      "2@02.02 za1 50.00/0.00/0.00/0.00; 3@03.02 vz1 30.00/0.00/0.00/0.00; "
      "4@04.02 a1S 200.00/0.00/50.00/0.00 ERLEDIG; 7@04.02 a1S 200.00/0.00/50.00/0.00 KOPIE 4; "
      "5@05.02 a11 70.00/0.00/0.00/0.00; 1@10.03 el1 999.00/0.00/100.00/0.00");
  EXPECT_EQ(kvi::ReadLong(&u.mask, 0, 9), 4);
  // A date field without a date: refused, nothing booked.
  Uebergang r;
  ASSERT_EQ(r.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 0);
  kvi::WriteDate(&r.mask, 0, 7, KVI_NO_DATE);
  EXPECT_EQ(r.Aufruf("14,1,KONTO,,4,5,2,7,10,9"), 1000);
  EXPECT_EQ(r.Aufruf("14,1,KONTO,,4,5,9"), 0);  // no such sub-mode
  kvi::WriteDouble(&r.mask, 0, 5, -3);
  EXPECT_EQ(r.Aufruf("14,1,KONTO,,4,5,3"), 1000);  // a negative amount
  EXPECT_EQ(r.Eintraege().substr(0, 9), "1@01.02 a");
  EXPECT_NE(r.Eintraege().find("1@01.02 a1S"), std::string::npos);
}

// Marking, closing and taking back change each entry once: called again, the marked entries
// ("S") are not marked again (the total is 0; where the first call ended after a taken-over "za"
// or "vz", the second ends there too instead of marking the next one), the closed or split ones
// are not closed or split again, and the marks taken back are not taken back again.
TEST(KaViEinstellFunc, ModeFourteenMarksClosesAndTakesBackOnce) {
  struct Case {
    const char* name;
    const char* args;
    const char* feld10;
    int32_t schuldner;     // field 11
    bool vorherMarkieren;  // sub-mode 1 in context "MB" before the first call
    double ersteSumme;     // field 5 after the first call
    double vorher = -1;    // field 5 before the second (sub-mode 3 reads it as its amount)
  };
  const std::vector<Case> cases = {
      {"markiert MB", "14,1,KONTO,,4,5,1,7,MB,9", "", 0, false, 200},
      {"markiert ZV", "14,1,KONTO,,4,5,1,11,ZV,10", "1", 10, false, 50},
      {"markiert PFUEB", "14,1,KONTO,,4,5,1,11,PFUEB,9", "", 10, false, 30},
      {"geschlossen", "14,1,KONTO,,4,5,3", "", 0, true, 50, 0},
      {"zurückgenommen", "14,1,KONTO,,4,5,4,,10", "", 0, true, 200},
  };
  for (const Case& c : cases) {
    Uebergang u(' ', kZweiteZaVz);
    kvi::WriteText(&u.mask, 0, 10, c.feld10);
    kvi::WriteLong(&u.mask, 0, 11, c.schuldner);
    if (c.vorherMarkieren) {
      ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 0) << c.name;
    }
    kvi::WriteDouble(&u.mask, 0, 5, 0);
    ASSERT_EQ(u.Aufruf(c.args), 0) << c.name;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&u.mask, 0, 5), c.ersteSumme) << c.name;
    const std::string einmal = kvi::testing::TabelleRoh(&u.mask, "MAND3", "MAND3SA");
    kvi::WriteDouble(&u.mask, 0, 5, c.vorher);
    EXPECT_EQ(u.Aufruf(c.args), 0) << c.name;
    EXPECT_EQ(kvi::testing::TabelleRoh(&u.mask, "MAND3", "MAND3SA"), einmal) << c.name;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&u.mask, 0, 5), 0) << c.name;
  }
}

// Booking is a taking into the claim account the claim goes to: called again before the claim
// is closed (with a fresh counter for the copy, as the posting mask hands one out), and again
// after the entries were marked afresh, it books nothing a second time: the whole table stays as
// the first booking left it, the mask shows that nothing new was found.
TEST(KaViEinstellFunc, ModeFourteenBooksEachEntryOnce) {
  Uebergang u;
  ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 0);
  kvi::WriteDouble(&u.mask, 0, 5, 999);
  kvi::WriteDate(&u.mask, 0, 7, Tag("10.03.2024"));
  kvi::WriteText(&u.mask, 0, 10, "X");
  kvi::WriteLong(&u.mask, 0, 9, 7);
  ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,2,7,10,9"), 0);
  const std::string nachEinmal = kvi::testing::TabelleRoh(&u.mask, "MAND3", "MAND3SA");
  const std::string eintraege = u.Eintraege();
  ASSERT_NE(eintraege.find("ERLEDIG"), std::string::npos);

  struct Case {
    const char* name;
    bool neuMarkieren;  // sub-mode 1 once more before the booking
  };
  for (const Case& c : {Case{"noch einmal", false}, Case{"neu markiert", true}}) {
    if (c.neuMarkieren) {
      ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 0) << c.name;
    }
    Journal::Instance().Clear();
    kvi::WriteDouble(&u.mask, 0, 5, 999);
    kvi::WriteLong(&u.mask, 0, 9, 8);
    EXPECT_EQ(u.Aufruf("14,1,KONTO,,4,5,2,7,10,9"), 0) << c.name;
    EXPECT_EQ(kvi::testing::TabelleRoh(&u.mask, "MAND3", "MAND3SA"), nachEinmal) << c.name;
    EXPECT_EQ(u.Eintraege(), eintraege) << c.name;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&u.mask, 0, 5), 0) << c.name;
    // No taken-over entry booked: no old counter, not that of the booking before.
    EXPECT_EQ(kvi::ReadLong(&u.mask, 0, 9), 0) << c.name;
    EXPECT_TRUE(kvi::testing::JournalHat("stehen bereits im Forderungskonto")) << c.name;
  }
}

// Each copy that a booking makes gets a counter of its own: the free counters up to the one of
// field 9, which is the last. When field 9 can not serve every copy, the booking is refused
// before anything is written and the box says which counter is missing.
TEST(KaViEinstellFunc, ModeFourteenGivesEveryCopyACounterOfItsOwn) {
  // A second claim taken over (a1, 6), so that the marking takes two taken-over entries.
  const std::string zweite =
      "D_KTONR=5 D_BELDAT=04.02.2024 D_ZAEHLER=6 D_ZINSSYMB=a1 D_BSTFRA2=80 D_FORDSTAT=1 "
      "D_FORDKONR=01 D_BUCHSTAT=1\n";
  struct Case {
    const char* name;
    std::string weitere;
    int32_t feld9;
    const char* eintraege;  // after the booking; "" when it is refused
    const char* meldung = "";
  };
  const std::vector<Case> cases = {
      {"zwei Kopien: 7 und 8", zweite, 8,
       "2@02.02 za1 50.00/0.00/0.00/0.00; 3@03.02 vz1 30.00/0.00/0.00/0.00; "
       "4@04.02 a1S 200.00/0.00/50.00/0.00 ERLEDIG; 6@04.02 a1S 80.00/0.00/0.00/0.00 ERLEDIG; "
       "7@04.02 a1S 200.00/0.00/50.00/0.00 KOPIE 4; 8@04.02 a1S 80.00/0.00/0.00/0.00 KOPIE 6; "
       "5@05.02 a11 70.00/0.00/0.00/0.00; 1@10.03 el1 999.00/0.00/100.00/0.00"},
      {"zwei Kopien, 6 vergeben", zweite, 7, "",
       "Für die 2 Kopien werden die Zähler 6 bis 7 gebraucht; der Zähler 6 ist im Konto schon "
       "vergeben. Es wurde nichts gebucht."},
      {"zwei Kopien, Zähler 1", zweite, 1, "",
       "Der Zähler 1 reicht nicht für 2 Kopien. Es wurde nichts gebucht."},
      {"zwei Kopien, kein Zähler", zweite, 0, "",
       "Die Zähler für die 2 Kopien fehlen. Es wurde nichts gebucht."},
      {"eine Kopie, Zähler vergeben", "", 5, "",
       "Der Zähler 5 für die Kopie ist im Konto schon vergeben. Es wurde nichts gebucht."},
  };
  for (const Case& c : cases) {
    Uebergang u(' ', c.weitere);
    ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 0) << c.name;
    const std::string markiert = kvi::testing::TabelleRoh(&u.mask, "MAND3", "MAND3SA");
    kvi::WriteDouble(&u.mask, 0, 5, 999);
    kvi::WriteDate(&u.mask, 0, 7, Tag("10.03.2024"));
    kvi::WriteText(&u.mask, 0, 10, "X");
    kvi::WriteLong(&u.mask, 0, 9, c.feld9);
    Journal::Instance().Clear();
    if (std::string(c.eintraege).empty()) {
      EXPECT_EQ(u.Aufruf("14,1,KONTO,,4,5,2,7,10,9"), 1000) << c.name;
      EXPECT_EQ(kvi::testing::TabelleRoh(&u.mask, "MAND3", "MAND3SA"), markiert) << c.name;
      EXPECT_TRUE(kvi::testing::JournalHat(c.meldung)) << c.name;
      EXPECT_EQ(kvi::ReadLong(&u.mask, 0, 9), c.feld9) << c.name;
    } else {
      EXPECT_EQ(u.Aufruf("14,1,KONTO,,4,5,2,7,10,9"), 0) << c.name;
      EXPECT_EQ(u.Eintraege(), c.eintraege) << c.name;
    }
  }
}

// "Already booked" is decided by the entry itself: the copy a booking left carries the counter
// of its booked entry. After the transfer is taken back, a second claim equal in date, debtor,
// amount and rate to the first (a twin, before or after the copy in the account's order) is
// booked; the copy of the first is passed over, since its booked entry stands.
TEST(KaViEinstellFunc, ModeFourteenBooksATwinAfterATakeBack) {
  struct Case {
    const char* name;
    int zwilling;  // the twin's counter
    int kopie;     // field 9 for the twin's copy
    const char* eintraege;
  };
  const std::vector<Case> cases = {
      {"Zwilling vor der Kopie", 6, 8,
       "2@02.02 za1 50.00/0.00/0.00/0.00; 3@03.02 vz1 30.00/0.00/0.00/0.00; "
       "4@04.02 a1S 200.00/0.00/50.00/0.00 ERLEDIG; 6@04.02 a1S 200.00/0.00/50.00/0.00 ERLEDIG; "
       "7@04.02 a1S 200.00/0.00/50.00/0.00 KOPIE 4; 8@04.02 a1S 200.00/0.00/50.00/0.00 KOPIE 6; "
       "5@05.02 a11 70.00/0.00/0.00/0.00; 1@10.03 el1 999.00/0.00/100.00/0.00"},
      {"Zwilling nach der Kopie", 9, 10,
       "2@02.02 za1 50.00/0.00/0.00/0.00; 3@03.02 vz1 30.00/0.00/0.00/0.00; "
       "4@04.02 a1S 200.00/0.00/50.00/0.00 ERLEDIG; 7@04.02 a1S 200.00/0.00/50.00/0.00 KOPIE 4; "
       "9@04.02 a1S 200.00/0.00/50.00/0.00 ERLEDIG; 10@04.02 a1S 200.00/0.00/50.00/0.00 KOPIE 9; "
       "5@05.02 a11 70.00/0.00/0.00/0.00; 1@10.03 el1 999.00/0.00/100.00/0.00"},
  };
  for (const Case& c : cases) {
    Uebergang u;
    kvi::WriteDate(&u.mask, 0, 7, Tag("10.03.2024"));
    kvi::WriteText(&u.mask, 0, 10, "X");
    ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 0) << c.name;
    kvi::WriteDouble(&u.mask, 0, 5, 999);
    kvi::WriteDate(&u.mask, 0, 7, Tag("10.03.2024"));
    kvi::WriteLong(&u.mask, 0, 9, 7);
    ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,2,7,10,9"), 0) << c.name;
    ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,4,,10"), 0) << c.name;
    kvi::WriteLong(&u.mask, 0, 9, 0);  // no counter limit for the marking
    u.office.Load(
        "table MAND3\nD_KTONR=5 D_BELDAT=04.02.2024 D_ZAEHLER=" + std::to_string(c.zwilling) +
        " D_ZINSSYMB=a1 D_BSTFRA2=200 D_HONGEBMA2=50 D_USTSATZ=1950 D_FORDSTAT=1 "
        "D_FORDKONR=01 D_BUCHSTAT=1\n");
    ASSERT_EQ(u.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 0) << c.name;
    Journal::Instance().Clear();
    kvi::WriteDouble(&u.mask, 0, 5, 999);
    kvi::WriteDate(&u.mask, 0, 7, Tag("10.03.2024"));
    kvi::WriteLong(&u.mask, 0, 9, c.kopie);
    EXPECT_EQ(u.Aufruf("14,1,KONTO,,4,5,2,7,10,9"), 0) << c.name;
    EXPECT_EQ(u.Eintraege(), c.eintraege) << c.name;
    EXPECT_FALSE(kvi::testing::JournalHat("stehen bereits")) << c.name;
  }
}

// A failed update ends the sub-mode with nothing changed and no partial total in the mask.
TEST(KaViEinstellFunc, AFailedTransferStepChangesNothing) {
  Uebergang u;
  kvi::WriteDouble(&u.mask, 0, 5, -1);
  u.office.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "MAND3", ISAM_DISK_FULL, 2);
  EXPECT_EQ(u.Aufruf("14,1,KONTO,,4,5,1,7,MB,9"), 1000);
  u.office.Db()->Engine().TestFaults().Clear();
  EXPECT_EQ(u.Eintraege(), kVorher);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(&u.mask, 0, 5), -1);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14230});
}

}  // namespace
