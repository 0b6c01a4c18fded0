// KaViZvZURRECH on small claims accounts: the totals of the two stretches worked out by hand
// from the allocation rules (backwards to the amount A, then forwards with B).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Symbols: a1 the claim (class 1), GK court costs (class 0), HO a fee with VAT in it (kind H),
// F1 a kind-F symbol, z1 class 2.
const char* kSymbole =
    "table ZVSYM\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=a1 D_ZVKZKLASSE=1\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=GK D_ZVKZKLASSE=0\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=HO D_ZVKZKLASSE=1 D_ZVKZART=H\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=F1 D_ZVKZKLASSE=1 D_ZVKZART=F\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=z1 D_ZVKZKLASSE=2\n";

// An entry of account 5 in claim account "01", open and booked.
std::string Eintrag(const char* datum, int zaehler, const char* symbol, const char* betrag,
                    const char* weiter = "") {
  return std::string("D_KTONR=5 D_BELDAT=") + datum + " D_ZAEHLER=" + std::to_string(zaehler) +
         " D_ZINSSYMB=" + symbol + " D_BSTFRA2=" + betrag +
         " D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=B D_BUCHSTAT=1 " + weiter + "\n";
}

struct Konto {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit Konto(const std::string& eintraege)
      : office(std::string(kSymbole) +
               "table MAND3 record MAND3INC\nD_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=9\n"
               "table MAND3\n" +
               eintraege) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Text, 8);
    mask.AddField(3, FieldKind::Text, 2);
    mask.AddField(4, FieldKind::Long);
    for (int f : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 21, 22})
      mask.AddField(f, FieldKind::Double);
    mask.AddField(15, FieldKind::Date);
    mask.AddField(16, FieldKind::Text, 1);
    mask.AddField(20, FieldKind::Text, 1);
    mask.AddTransferDefinition({"KONTO", "MAND3", "MAND3SA", {{1, "D_KTONR"}}});
    mask.AddTransferDefinition({"SYM", "ZVSYM", "ZVSYMS", {{2, "D_ZVKZFU"}}});
    kvi::WriteLong(&mask, 0, 1, 5);
    kvi::WriteText(&mask, 0, 2, "!!ZVKZ!!");
    kvi::WriteText(&mask, 0, 3, "01");
    unsigned short tag = 0;
    StringToJulianDate("31.12.2024", &tag);
    kvi::WriteDate(&mask, 0, 15, tag);
    Journal::Instance().Clear();
  }
  ~Konto() { Journal::Instance().Clear(); }
  // The fields afterwards: T1 K1 N1 | T2 K2 N2 | VAT 16 %, VAT 15 % and above | B left |
  // VAT H/F, class 2 of both stretches, first stretch at 16 % and above.
  std::string Rechne(double a, double b, const char* variante = "", long schuldner = 0) {
    kvi::WriteDouble(&mask, 0, 5, a);
    kvi::WriteDouble(&mask, 0, 6, b);
    kvi::WriteLong(&mask, 0, 4, schuldner);
    kvi::WriteText(&mask, 0, 20, variante);
    for (int f : {7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 21, 22})
      kvi::WriteDouble(&mask, 0, f, -1);
    EXPECT_EQ(
        KaViZvZURRECH(&mask, 0, "KONTO,SYM,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22"),
        0);
    auto f = [&](int feld) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", kvi::ReadDouble(&mask, 0, feld));
      return std::string(text);
    };
    return f(7) + " " + f(8) + " " + f(9) + " | " + f(11) + " " + f(12) + " " + f(13) + " | " +
           f(10) + " " + f(14) + " | " + f(6) + " | " + f(17) + " " + f(18) + " " + f(19) + " " +
           f(21) + " " + f(22);
  }
};

TEST(KaViZvZURRECH, TotalsOfBothStretches) {
  const std::string konto = Eintrag("01.02.2024", 1, "a1", "100") +
                            Eintrag("01.03.2024", 2, "GK", "50") +
                            Eintrag("01.04.2024", 3, "a1", "200") +
                            Eintrag("01.01.2025", 4, "a1", "999");  // after the cut-off
  struct Case {
    const char* name;
    double a, b;
    const char* erwartet;
  };
  const std::vector<Case> cases = {
      // A reached within the newest entry (150 of 200): the first stretch ends there and the
      // walk goes on forwards from it, the entry counting in the second stretch with its part.
      {"A erreicht", 150, 1000,
       "0.00 0.00 150.00 | 0.00 0.00 150.00 | 0.00 0.00 | 850.00 | -1.00 0.00 0.00 0.00 0.00"},
      // A never reached: all three entries backwards, then all three forwards; the court costs
      // GK apart.
      {"A nicht erreicht", 1000, 1000,
       "0.00 50.00 300.00 | 0.00 50.00 300.00 | 0.00 0.00 | 650.00 | -1.00 0.00 0.00 0.00 0.00"},
      // B = 0: the second stretch counts nothing, B is left alone.
      {"B null", 1000, 0,
       "0.00 50.00 300.00 | 0.00 0.00 0.00 | 0.00 0.00 | 0.00 | -1.00 0.00 0.00 0.00 0.00"},
  };
  for (const Case& c : cases) {
    Konto k(konto);
    EXPECT_EQ(k.Rechne(c.a, c.b), c.erwartet) << c.name;
    EXPECT_TRUE(Journal::Instance().Lines().empty()) << c.name;
  }
}

// A fee with VAT in it split at A: 119,00 at 19 % leaving 59,50, its VAT 9,50; 107,50 at 7,5 %
// leaving 53,75, its VAT at the entry's rate to the hundredth 3,75 in the second VAT total (the
// whole percent 7 gave 3,52, which stood in no VAT total).
TEST(KaViZvZURRECH, TheVatOfTheSplitEntry) {
  struct Case {
    const char* eintrag;
    double a;
    const char* erwartet;
  };
  const Case cases[] = {
      {"D_USTSATZ=1900 D_HONGEBMA=100 D_HONGEBMA3=19", 59.50,
       "59.50 0.00 0.00 | 59.50 0.00 0.00 | 0.00 9.50 | 940.50 | -1.00 0.00 0.00 0.00 59.50"},
      {"D_USTSATZ=750 D_HONGEBMA=100 D_HONGEBMA3=7,5", 53.75,
       "53.75 0.00 0.00 | 53.75 0.00 0.00 | 0.00 3.75 | 946.25 | -1.00 0.00 0.00 0.00 0.00"},
  };
  for (const Case& c : cases) {
    const bool sieben = std::string(c.eintrag).find("750") != std::string::npos;
    Konto k(Eintrag("01.04.2024", 1, "HO", sieben ? "107,5" : "119", c.eintrag));
    EXPECT_EQ(k.Rechne(c.a, 1000), c.erwartet) << c.eintrag;
  }
}

// The VAT rate of an entry is at most 100 %: a raw 655,35 % (a damaged record) refuses the call
// naming the entry, and no field is written.
TEST(KaViZvZURRECH, ARateBeyondAHundredPercentIsRefused) {
  Konto k(Eintrag("01.04.2024", 1, "HO", "119", "D_USTSATZ=65535 D_HONGEBMA=100 D_HONGEBMA3=19"));
  EXPECT_EQ(k.Rechne(59.50, 1000),
            "-1.00 -1.00 -1.00 | -1.00 -1.00 -1.00 | -1.00 -1.00 | 1000.00 | -1.00 -1.00 -1.00 "
            "-1.00 -1.00");
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Fehler] Der Datensatz MAND3 (Konto 5, Eintrag vom 01.04.2024, Zeile 1) ist "
                "beschädigt: Der Satz des Eintrags 655,35 liegt nicht zwischen 0,00 und 100,00. Es "
                "wurde nichts geändert. -> OK"});
}

TEST(KaViZvZURRECH, DebtorsAndTheVariant) {
  // Two debtors with "F" symbols: the newest one's debtor counts, the other's entry is closed.
  Konto f(Eintrag("01.02.2024", 1, "F1", "30", "D_BETKONTO=10") +
          Eintrag("01.03.2024", 2, "F1", "40", "D_BETKONTO=20"));
  EXPECT_EQ(f.Rechne(1000, 1000),
            "40.00 0.00 0.00 | 40.00 0.00 0.00 | 0.00 0.00 | 960.00 | -1.00 0.00 0.00 0.00 0.00");
  // Debtor 10: another debtor's class-2 entry counts from 01.01.1999 on, before only in the
  // variant "@" (which leaves the second stretch at 0 and B alone).
  const std::string konto = Eintrag("01.06.1998", 1, "z1", "7", "D_BETKONTO=20") +
                            Eintrag("01.02.2024", 2, "a1", "100", "D_BETKONTO=10") +
                            Eintrag("01.02.2024", 3, "z1", "5", "D_BETKONTO=20");
  Konto s(konto);
  EXPECT_EQ(s.Rechne(1000, 1000, "", 10),
            "0.00 0.00 105.00 | 0.00 0.00 105.00 | 0.00 0.00 | 895.00 | -1.00 0.00 0.00 0.00 0.00");
  Konto v(konto);
  EXPECT_EQ(v.Rechne(1000, 1000, "@", 10),
            "0.00 0.00 112.00 | 0.00 0.00 0.00 | 0.00 0.00 | 1000.00 | -1.00 0.00 0.00 0.00 0.00");
}

TEST(KaViZvZURRECH, NothingUpToTheCutOffAndRefusedAmounts) {
  // Only an entry after the cut-off: every total 0, B left alone.
  Konto k(Eintrag("01.01.2025", 1, "a1", "999"));
  EXPECT_EQ(k.Rechne(100, 500),
            "0.00 0.00 0.00 | 0.00 0.00 0.00 | 0.00 0.00 | 500.00 | -1.00 0.00 0.00 0.00 0.00");
  // No record from the account's key on (an account above every account of the table): the
  // first read finds nothing and no field is written.
  Konto leer(Eintrag("01.02.2024", 1, "a1", "100"));
  kvi::WriteLong(&leer.mask, 0, 1, 9);
  EXPECT_EQ(leer.Rechne(100, 500),
            "-1.00 -1.00 -1.00 | -1.00 -1.00 -1.00 | -1.00 -1.00 | 500.00 | -1.00 -1.00 -1.00 "
            "-1.00 -1.00");
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  // A negative or too large amount is refused: nothing written.
  for (double a : {-1.0, 1e12}) {
    Konto r(Eintrag("01.02.2024", 1, "a1", "100"));
    EXPECT_EQ(r.Rechne(a, 500),
              "-1.00 -1.00 -1.00 | -1.00 -1.00 -1.00 | -1.00 -1.00 | 500.00 | -1.00 -1.00 -1.00 "
              "-1.00 -1.00")
        << a;
    EXPECT_EQ(Journal::Instance().Lines().size(), 1u) << a;
  }
}

}  // namespace
