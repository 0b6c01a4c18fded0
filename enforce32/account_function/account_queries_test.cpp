// The questions of the enforcement masks about one claims account (modes 19 and 26 to 31 of
// KaViEinstellFunc) on small fixture accounts, the answers worked out by hand.
#include <gtest/gtest.h>

#include <limits>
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

// Symbols: K1 costs (class 0, cost mark), K2 class 1 without it, tv and xa (class 0, cost
// mark), D3 a dated entry of class 3, D7 one of class 7, MB court costs, za a payment.
const char* kAbfrageSymbole =
    "table ZVSYM\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=K1 D_ZVKZKLASSE=0 D_ZVKZKOSTEN=@\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=K2 D_ZVKZKLASSE=1\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=tv D_ZVKZKLASSE=0 D_ZVKZKOSTEN=@\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=xa D_ZVKZKLASSE=0 D_ZVKZKOSTEN=@\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=D3 D_ZVKZKLASSE=3\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=D7 D_ZVKZKLASSE=7\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=MB D_ZVKZKLASSE=0\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=za D_ZVKZKLASSE=1\n";

// The counter of the next entry; each test starts at 1.
int zaehler = 0;

// A booked entry of account 5, claim account "01", debtor 10, counters in order.
std::string AbfrageEintrag(const char* datum, const char* symbol, const char* betrag,
                           const char* weiter = "") {
  return std::string("D_KTONR=5 D_BELDAT=") + datum + " D_ZAEHLER=" + std::to_string(++zaehler) +
         " D_ZINSSYMB=" + symbol + " D_BSTFRA2=" + betrag +
         " D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=B D_BETKONTO=10 " + weiter + "\n";
}

struct AbfrageKonto {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit AbfrageKonto(const std::string& eintraege)
      : office(std::string(kAbfrageSymbole) +
               "table MAND3 record MAND3INC\nD_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=20\n"
               "table MAND3\n" +
               eintraege) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Date);
    mask.AddField(3, FieldKind::Long);
    mask.AddField(4, FieldKind::Text, 2);
    mask.AddField(5, FieldKind::Long);
    for (int f = 6; f <= 10; ++f) mask.AddField(f, FieldKind::Double);
    for (int f = 11; f <= 19; ++f) mask.AddField(f, FieldKind::Text, 20);
    mask.AddField(20, FieldKind::Long);
    for (int f = 30; f <= 45; ++f) mask.AddField(f, FieldKind::Text, 20);
    mask.AddTransferDefinition(
        {"KONTO", "MAND3", "MAND3SA", {{1, "D_KTONR"}, {2, "D_BELDAT"}, {3, "D_ZAEHLER"}}});
    kvi::WriteLong(&mask, 0, 1, 5);
    kvi::WriteText(&mask, 0, 4, "01");
    Journal::Instance().Clear();
  }
  ~AbfrageKonto() { Journal::Instance().Clear(); }
  int Aufruf(const std::string& args) { return KaViEinstellFunc(&mask, 0, args.c_str()); }
  double Zahl(int f) { return kvi::ReadDouble(&mask, 0, f); }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 30); }
};

TEST(KaViEinstellFunc, ModeNineteenTheCostsOutOfAnAmount) {
  zaehler = 0;
  const std::string konto =
      AbfrageEintrag("01.02.2024", "K1", "60") + AbfrageEintrag("02.02.2024", "a1", "500") +
      AbfrageEintrag("03.02.2024", "K1", "70") + AbfrageEintrag("04.02.2024", "K2", "9") +
      AbfrageEintrag("05.02.2024", "tv", "11,90", "D_HONGEBMA3=1,90") +
      AbfrageEintrag("06.02.2024", "K1", "5", "D_BETKONTO=11");
  // A - B = 100: 60 and 70 of costs, the second cut to 40 and the walk ended (with item 10).
  AbfrageKonto k(konto);
  kvi::WriteLong(&k.mask, 0, 5, 10);
  kvi::WriteDouble(&k.mask, 0, 7, 150);
  kvi::WriteDouble(&k.mask, 0, 8, 50);
  EXPECT_EQ(k.Aufruf("19,1,KONTO,,4,5,6,7,8,,10"), 0);
  EXPECT_DOUBLE_EQ(k.Zahl(6), 100);
  // Without item 10 the walk takes every cost entry of debtor 10; "tv" apart (without VAT with
  // item 11 "1"), and the same "tv" total each time, added to field 9.
  kvi::WriteDouble(&k.mask, 0, 7, 1000);
  for (int runde = 1; runde <= 2; ++runde) {
    kvi::WriteText(&k.mask, 0, 11, "1");
    EXPECT_EQ(k.Aufruf("19,1,KONTO,,4,5,6,7,8,9,,11"), 0);
    EXPECT_DOUBLE_EQ(k.Zahl(6), 130);
    EXPECT_DOUBLE_EQ(k.Zahl(9), 10.0 * runde);
  }
  // Item 12 switches the "tv" total off: it counts as a cost entry.
  kvi::WriteText(&k.mask, 0, 11, "");
  EXPECT_EQ(k.Aufruf("19,1,KONTO,,4,5,6,7,8,9,,11,1"), 0);
  EXPECT_DOUBLE_EQ(k.Zahl(6), 141.90);
  EXPECT_DOUBLE_EQ(k.Zahl(9), 20);
  // "tv" beyond what is left of A - B: cut to the rest (0 after 130 of costs in 100).
  kvi::WriteDouble(&k.mask, 0, 7, 150);
  EXPECT_EQ(k.Aufruf("19,1,KONTO,,4,5,6,7,8,9,,11"), 0);
  EXPECT_DOUBLE_EQ(k.Zahl(9), 20);
  // A - B of 0 or less with item 10: nothing.
  kvi::WriteDouble(&k.mask, 0, 6, -1);
  kvi::WriteDouble(&k.mask, 0, 8, 150);
  EXPECT_EQ(k.Aufruf("19,1,KONTO,,4,5,6,7,8,,10"), 0);
  EXPECT_DOUBLE_EQ(k.Zahl(6), -1);
  // A negative amount is refused.
  kvi::WriteDouble(&k.mask, 0, 8, -5);
  EXPECT_EQ(k.Aufruf("19,1,KONTO,,4,5,6,7,8,,10"), 1000);
  EXPECT_DOUBLE_EQ(k.Zahl(6), -1);
}

TEST(KaViEinstellFunc, ModeTwentyEightListsTheDatedEntries) {
  // Before the first MB nothing counts; after the second MB the three listed entries are
  // blanked; then seven dated entries (six listed) and the costs of debtor 10 among them.
  std::string konto =
      AbfrageEintrag("01.01.2024", "D3", "1") + AbfrageEintrag("02.01.2024", "MB", "50") +
      AbfrageEintrag("03.01.2024", "D3", "2") + AbfrageEintrag("04.01.2024", "D3", "3") +
      AbfrageEintrag("05.01.2024", "D7", "4") + AbfrageEintrag("06.01.2024", "MB", "50");
  const char* tage[] = {"10.01.2024", "11.01.2024", "12.01.2024", "13.01.2024",
                        "14.01.2024", "15.01.2024", "16.01.2024"};
  for (int i = 0; i < 7; ++i)
    konto += AbfrageEintrag(tage[i], "D3", std::to_string(10 + i).c_str());
  konto += AbfrageEintrag("17.01.2024", "K1", "7,50") +
           AbfrageEintrag("18.01.2024", "K1", "3", "D_BETKONTO=11");
  AbfrageKonto k(konto);
  kvi::WriteLong(&k.mask, 0, 20, 10);
  const char* args = "28,1,KONTO,,4,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,20";
  EXPECT_EQ(k.Aufruf(args), 0);
  std::vector<std::string> daten, betraege;
  for (int i = 0; i < 6; ++i) {
    daten.push_back(k.Text(30 + i));
    betraege.push_back(k.Text(36 + i));
  }
  EXPECT_EQ(daten, std::vector<std::string>(tage, tage + 6));
  EXPECT_EQ(betraege.front(), "     10,00");
  EXPECT_EQ(betraege.back(), "     15,00");
  EXPECT_EQ(k.Text(42), "      7,50");
  EXPECT_EQ(k.Text(43), "Auskunftskosten");
  EXPECT_EQ(k.Text(44), "2");
  // Another debtor without information costs: the costs 0,00 and no label (it kept
  // "Auskunftskosten" of the debtor asked before).
  kvi::WriteLong(&k.mask, 0, 20, 12);
  EXPECT_EQ(k.Aufruf(args), 0);
  EXPECT_EQ(k.Text(42), "      0,00");
  EXPECT_EQ(k.Text(43), "");
}

TEST(KaViEinstellFunc, PaymentsLaterClaimsAndLatestDates) {
  zaehler = 0;
  // One entry after the other, so that the counters follow the dates (the claim is 1).
  std::string konto;
  for (const std::string& e :
       {AbfrageEintrag("01.02.2024", "a1", "500",
                       "D_BUCHSYMB=KLA D_BUCDAT=01.02.2024 D_BUCHSTAT=1"),
        AbfrageEintrag("03.02.2024", "za", "0", "D_BSTFRA=-100 D_BUCHSTAT=1"),
        AbfrageEintrag("04.02.2024", "K1", "10"),
        AbfrageEintrag("05.02.2024", "xx", "0", "D_BSTFRA=20 D_BUCHSYMB=STO D_BUCHSTAT=1"),
        AbfrageEintrag("06.02.2024", "xx", "0", "D_BSTFRA=30 D_BUCHSTAT=1"),
        AbfrageEintrag("07.02.2024", "D7", "5", "D_FORDKESA=F D_GEGKONTO=ZI123"),
        AbfrageEintrag("08.02.2024", "D3", "5"), AbfrageEintrag("09.02.2024", "D7", "5"),
        AbfrageEintrag("20.02.2024", "za", "0", "D_BSTFRA=-50 D_BUCHSTAT=1")})
    konto += e;
  AbfrageKonto k(konto);
  // Mode 29: payments up to 10.02.: 100 less the reversal of 20; the positive 30 without "STO"
  // does not count, the payment of 20.02. is later.
  unsigned short tag = 0;
  StringToJulianDate("10.02.2024", &tag);
  k.mask.AddField(50, FieldKind::Date);
  kvi::WriteDate(&k.mask, 0, 50, tag);
  EXPECT_EQ(k.Aufruf("29,1,KONTO,,50,6"), 0);
  EXPECT_DOUBLE_EQ(k.Zahl(6), 80);
  // Mode 30: after the first "za" a dated entry follows: blank.
  EXPECT_EQ(k.Aufruf("30,1,KONTO,,4,11"), 0);
  EXPECT_EQ(k.Text(11), " ");
  // Mode 31: D3 on 08.02. (first group), D7 on 09.02. (the one on 07.02. is no booked entry).
  k.mask.AddField(51, FieldKind::Date);
  k.mask.AddField(52, FieldKind::Date);
  EXPECT_EQ(k.Aufruf("31,1,KONTO,,4,51,52,5"), 0);
  char d1[11] = {}, d2[11] = {};
  JulianDateToString(d1, 10, kvi::ReadDate(&k.mask, 0, 51));
  JulianDateToString(d2, 10, kvi::ReadDate(&k.mask, 0, 52));
  EXPECT_EQ(std::string(d1) + " " + d2, "08.02.2024 09.02.2024");
  EXPECT_EQ(kvi::ReadLong(&k.mask, 0, 5), 2);
  // Mode 27: the contra-account text of the first interest half.
  EXPECT_EQ(k.Aufruf("27,1,KONTO,,4,12"), 0);
  EXPECT_EQ(k.Text(12), "ZI123");
  // Mode 26: the mask's entry booked 01.01.2024; the claim of 01.02.2024 is later.
  StringToJulianDate("01.02.2024", &tag);
  kvi::WriteDate(&k.mask, 0, 2, tag);
  kvi::WriteLong(&k.mask, 0, 3, 1);
  k.mask.AddField(53, FieldKind::Long);
  EXPECT_EQ(k.Aufruf("26,1,KONTO,,53"), 0);
  EXPECT_EQ(kvi::ReadLong(&k.mask, 0, 53), 0);  // its own booking date is not later
  kvi::WriteLong(&k.mask, 0, 3, 99);            // an entry that does not exist: date 0
  EXPECT_EQ(k.Aufruf("26,1,KONTO,,53"), 0);
  EXPECT_EQ(kvi::ReadLong(&k.mask, 0, 53), 1);
  // Mode 30 where only costs follow the payment: "1".
  AbfrageKonto nur(AbfrageEintrag("01.02.2024", "za", "0") +
                   AbfrageEintrag("02.02.2024", "K1", "5") +
                   AbfrageEintrag("03.02.2024", "ZZ", "5"));
  EXPECT_EQ(nur.Aufruf("30,1,KONTO,,4,11"), 0);
  EXPECT_EQ(nur.Text(11), "1");
}

// An account without any record: the walking modes answer 1000 and write nothing; modes 26 and
// 29 give their usual answer.
TEST(KaViEinstellFunc, QueriesOfAnAccountWithoutRecords) {
  AbfrageKonto k("");
  kvi::WriteLong(&k.mask, 0, 1, 9);
  kvi::WriteDouble(&k.mask, 0, 6, -1);
  kvi::WriteText(&k.mask, 0, 11, "x");
  kvi::WriteLong(&k.mask, 0, 5, -1);
  for (const char* args : {"19,1,KONTO,,4,5,6,7,8", "30,1,KONTO,,4,11", "31,1,KONTO,,4,2,2,5"})
    EXPECT_EQ(k.Aufruf(args), 1000) << args;
  EXPECT_DOUBLE_EQ(k.Zahl(6), -1);
  EXPECT_EQ(k.Text(11), "x");
  EXPECT_EQ(kvi::ReadLong(&k.mask, 0, 5), -1);
  EXPECT_EQ(k.Aufruf("29,1,KONTO,,2,6"), 0);
  EXPECT_DOUBLE_EQ(k.Zahl(6), 0);
  EXPECT_EQ(k.Aufruf("26,1,KONTO,,5"), 0);
  EXPECT_EQ(kvi::ReadLong(&k.mask, 0, 5), 0);
}

// An entry whose stored amount lies beyond the largest amount refuses the query with the table
// and the record named; the field keeps its figure.
TEST(KaViEinstellFunc, AStoredAmountThatIsNoneIsRefusedWithItsRecord) {
  for (const char* kaputt : {"1e300", "-1e13"}) {
    zaehler = 0;
    AbfrageKonto k(AbfrageEintrag("03.02.2024", "za", "0", "D_BSTFRA=-100 D_BUCHSTAT=1") +
                   AbfrageEintrag("04.02.2024", "za", "0",
                                  (std::string("D_BSTFRA=") + kaputt + " D_BUCHSTAT=1").c_str()));
    unsigned short tag = 0;
    StringToJulianDate("10.02.2024", &tag);
    k.mask.AddField(50, FieldKind::Date);
    kvi::WriteDate(&k.mask, 0, 50, tag);
    kvi::WriteDouble(&k.mask, 0, 6, 7);
    Journal::Instance().Clear();
    EXPECT_NE(k.Aufruf("29,1,KONTO,,50,6"), 0) << kaputt;
    EXPECT_DOUBLE_EQ(k.Zahl(6), 7) << kaputt;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << kaputt;
    EXPECT_NE(Journal::Instance().Entries()[0].text.find(
                  "Der Datensatz MAND3 (Konto 5, Eintrag vom 04.02.2024, Zeile "),
              std::string::npos)
        << Journal::Instance().Entries()[0].text;
  }
}

}  // namespace
