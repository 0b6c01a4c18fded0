// Re-dating and re-valuing the claims account (modes 21 and 22 of KaViEinstellFunc): the
// entries afterwards, worked out by hand at the limits of 01.10.2001 and 01.01.2007.
#include <gtest/gtest.h>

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

// Account 5, claim account "01", debtor 10: "VB" on 10.05.2001 (counter 1), an "mb" of 100,00
// with 13,79 VAT at 16 % on 15.12.2006 (2), open interest halves "F" 3 and "Z" 4, and a "VB" of
// another debtor (5).
const char* kKonto =
    "table MAND3 record MAND3INC\nD_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=5\n"
    "table MAND3\n"
    "D_KTONR=5 D_BELDAT=10.05.2001 D_ZAEHLER=1 D_ZINSSYMB=VB D_BSTFRA2=30 D_FORDSTAT=1 "
    "D_FORDKONR=01 D_FORDKESA=B D_BETKONTO=10\n"
    "D_KTONR=5 D_BELDAT=15.12.2006 D_ZAEHLER=2 D_ZINSSYMB=mb D_BSTFRA2=100 D_HONGEBMA3=13,79 "
    "D_USTSATZ=1600 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=B D_BETKONTO=10 D_BUCHSTAT=1 "
    "D_HONGEBMA=100 D_HONGEBMA2=15\n"
    "D_KTONR=5 D_ZAEHLER=3 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=F\n"
    "D_KTONR=5 D_ZAEHLER=4 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=Z D_ZUORDNUNG=3\n"
    "D_KTONR=5 D_BELDAT=11.05.2001 D_ZAEHLER=5 D_ZINSSYMB=VB D_FORDSTAT=1 D_FORDKONR=01 "
    "D_FORDKESA=B D_BETKONTO=11\n";

struct UmstellungsKonto {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit UmstellungsKonto(const std::string& fixture = kKonto) : office(fixture) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(4, FieldKind::Date);
    mask.AddField(5, FieldKind::Long);
    mask.AddField(6, FieldKind::Text, 2);
    mask.AddField(8, FieldKind::Text, 6);
    mask.AddField(9, FieldKind::Double);
    mask.AddField(10, FieldKind::Text, 6);
    for (const char* name : {"KONTO", "UMA3DTA1"})
      mask.AddTransferDefinition({name, "MAND3", "MAND3SA", {{1, "D_KTONR"}}});
    kvi::WriteLong(&mask, 0, 1, 5);
    kvi::WriteLong(&mask, 0, 5, 10);
    kvi::WriteText(&mask, 0, 6, "01");
    Journal::Instance().Clear();
  }
  ~UmstellungsKonto() { Journal::Instance().Clear(); }
  int Aufruf(const std::string& args) { return KaViEinstellFunc(&mask, 0, args.c_str()); }
  // Each entry: counter, date ("offen" for the open date) and "@" when marked.
  std::string Eintraege() {
    std::string text;
    kvi::testing::KontoDurchgehen(&mask, 5, [&](const kvi::Record& satz) {
      if (kvi::testing::IstKontoKopf(satz)) return;
      char datum[11] = {};
      JulianDateToString(datum, 10, satz.Word(4));
      text += std::string(text.empty() ? "" : " ") + std::to_string(satz.Word(6)) + "@" +
              (satz.Word(4) == 0xFFFF ? "offen" : datum) + (satz.Char(20) == '@' ? "@" : "");
    });
    return text;
  }
  // Gross amount, VAT and VAT rate field of the entry of that day and counter.
  std::string Mb(const char* datum = "15.12.2006", uint16_t zaehler = 2) {
    kvi::Record satz(&mask, "MAND3", "MAND3SA", 1);
    satz.FillKey('\0');
    const int32_t konto = 5;
    const uint16_t tag = Tag(datum);
    satz.SetKey(0, std::string(reinterpret_cast<const char*>(&konto), 4));
    satz.SetKey(4, std::string(reinterpret_cast<const char*>(&tag), 2));
    satz.SetKey(6, std::string(reinterpret_cast<const char*>(&zaehler), 2));
    if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK) return "fehlt";
    char text[80];
    std::snprintf(text, sizeof text, "%.2f %.2f %u", satz.Double(30), satz.Double(112),
                  satz.Word(54));
    return text;
  }
};

TEST(KaViEinstellFunc, ModeTwentyOneMovesTheEnforcementNotice) {
  struct Case {
    const char* name;
    const char* args;
    const char* datum;
    const char* eintraege;
  };
  const std::vector<Case> cases = {
      {"vor 01.10.2001", "21,1,UMA3DTA1,,4,5,6", "20.09.2001",
       "5@11.05.2001 1@20.09.2001 2@15.12.2006 3@offen 4@offen"},
      {"ab 01.10.2001", "21,1,UMA3DTA1,,4,5,6", "01.10.2001",
       "5@11.05.2001 1@01.10.2001@ 2@15.12.2006 3@offen 4@offen"},
      {"andere Übertragung", "21,1,KONTO,,4,5,6", "01.10.2001",
       "5@11.05.2001 1@01.10.2001 2@15.12.2006 3@offen 4@offen"},
      // With item 7 the open interest halves move too (not with item 8).
      {"Zinshälften", "21,1,KONTO,,4,5,6,1", "02.02.2002",
       "5@11.05.2001 1@02.02.2002 3@02.02.2002 4@02.02.2002 2@15.12.2006"},
      {"mit Gericht", "21,1,KONTO,,4,5,6,1,10", "02.02.2002",
       "5@11.05.2001 1@02.02.2002 2@15.12.2006 3@offen 4@offen"},
  };
  for (const Case& c : cases) {
    UmstellungsKonto k;
    kvi::WriteDate(&k.mask, 0, 4, Tag(c.datum));
    EXPECT_EQ(k.Aufruf(c.args), 0) << c.name;
    EXPECT_EQ(k.Eintraege(), c.eintraege) << c.name;
    EXPECT_EQ(k.Mb(), "100.00 13.79 1600") << c.name;
  }
}

TEST(KaViEinstellFunc, ModeTwentyOneRevaluesTheDunningCourtCosts) {
  struct Case {
    const char* datum;
    const char* gericht;
    const char* mb;
    double differenz;
  };
  const std::vector<Case> cases = {
      // 100,00 with 13,79: net 86,21, VAT 16,38, gross 102,59, 2,59 more.
      {"02.01.2007", "56702", "102.59 16.38 1900", 2.59},
      {"02.01.2007", "567270", "102.59 16.38 1900", 2.59},
      // From the first day of 19 % itself (§ 27 I UStG).
      {"01.01.2007", "56702", "102.59 16.38 1900", 2.59},
      {"31.12.2006", "56702", "100.00 13.79 1600", -1},  // still 16 %
      {"02.01.2007", "56703", "100.00 13.79 1600", -1},
      // From 01.07. to 31.12.2020 the rate of the day is 16 %: 86,21 × 16 % = 13,79 again.
      {"15.09.2020", "56702", "100.00 13.79 1600", 0},
  };
  for (const Case& c : cases) {
    UmstellungsKonto k;
    kvi::WriteDate(&k.mask, 0, 4, Tag(c.datum));
    kvi::WriteText(&k.mask, 0, 10, c.gericht);
    kvi::WriteDouble(&k.mask, 0, 9, -1);
    EXPECT_EQ(k.Aufruf("21,1,KONTO,,4,5,6,,10,9"), 0) << c.datum << c.gericht;
    EXPECT_EQ(k.Mb(), c.mb) << c.datum << c.gericht;
    EXPECT_NEAR(kvi::ReadDouble(&k.mask, 0, 9), c.differenz < 0 ? 0 : c.differenz, 1e-9)
        << c.datum << c.gericht;
  }
}

// Only an "mb" entry that carries VAT is re-valued, and that is decided by its VAT amount, not
// by its rate field. At L = 01.01.2007: an entry of 232,00 with 32,00 VAT (net 200,00) becomes
// 238,00 with 38,00; one of 50,00 booked without VAT (rate 0, a creditor who deducts input tax)
// and one of 200,00 with the rate 16 but no VAT stay as they are (not 238,00 with a made-up
// 38,00). An entry at the reduced rate (107,00 with 7,00 at 7 %) stays at the reduced rate of the
// day, 7 %, not 19 %. The difference: 2,59 + 6,00 = 8,59.
TEST(KaViEinstellFunc, ModeTwentyOneDecidesVatByTheVatAmount) {
  const std::string eintrag =
      "D_ZINSSYMB=mb D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=B "
      "D_BETKONTO=10 D_BUCHSTAT=1 D_KTONR=5 ";
  UmstellungsKonto k(std::string(kKonto) + eintrag +
                     "D_BELDAT=16.12.2006 D_ZAEHLER=6 D_BSTFRA2=232 D_HONGEBMA3=32 "
                     "D_USTSATZ=1600\n" +
                     eintrag + "D_BELDAT=17.12.2006 D_ZAEHLER=7 D_BSTFRA2=50 D_USTSATZ=0\n" +
                     eintrag + "D_BELDAT=18.12.2006 D_ZAEHLER=8 D_BSTFRA2=200 D_USTSATZ=1600\n" +
                     eintrag +
                     "D_BELDAT=19.12.2006 D_ZAEHLER=9 D_BSTFRA2=107 D_HONGEBMA3=7 "
                     "D_USTSATZ=700\n");
  kvi::WriteDate(&k.mask, 0, 4, Tag("01.01.2007"));
  kvi::WriteText(&k.mask, 0, 10, "56702");
  EXPECT_EQ(k.Aufruf("21,1,KONTO,,4,5,6,,10,9"), 0);
  EXPECT_EQ(k.Mb(), "102.59 16.38 1900");
  EXPECT_EQ(k.Mb("16.12.2006", 6), "238.00 38.00 1900");
  EXPECT_EQ(k.Mb("17.12.2006", 7), "50.00 0.00 0");
  EXPECT_EQ(k.Mb("18.12.2006", 8), "200.00 0.00 1600");
  EXPECT_EQ(k.Mb("19.12.2006", 9), "107.00 7.00 700");
  EXPECT_NEAR(kvi::ReadDouble(&k.mask, 0, 9), 8.59, 1e-9);
}

// Mode 21 takes the VAT increase of 2007 into the dunning court costs once: it recomputes the
// entry from the entry itself, so a second run at the same date leaves the whole account byte
// for byte as the first left it, and the difference it reports is 0.
TEST(KaViEinstellFunc, ModeTwentyOneTakesTheIncreaseOnce) {
  UmstellungsKonto k;
  kvi::WriteDate(&k.mask, 0, 4, Tag("02.01.2007"));
  kvi::WriteText(&k.mask, 0, 10, "56702");
  ASSERT_EQ(k.Aufruf("21,1,UMA3DTA1,,4,5,6,1,10,9"), 0);
  const std::string einmal = kvi::testing::TabelleRoh(&k.mask, "MAND3", "MAND3SA");
  EXPECT_NEAR(kvi::ReadDouble(&k.mask, 0, 9), 2.59, 1e-9);
  kvi::WriteDouble(&k.mask, 0, 9, -1);
  ASSERT_EQ(k.Aufruf("21,1,UMA3DTA1,,4,5,6,1,10,9"), 0);
  EXPECT_EQ(kvi::testing::TabelleRoh(&k.mask, "MAND3", "MAND3SA"), einmal);
  EXPECT_EQ(k.Mb(), "102.59 16.38 1900");
  EXPECT_NEAR(kvi::ReadDouble(&k.mask, 0, 9), 0, 1e-9);
}

TEST(KaViEinstellFunc, AFailedRunOfModeTwentyOneChangesNothing) {
  for (int at : {1, 2}) {  // the first move, then the second
    UmstellungsKonto k;
    kvi::WriteDate(&k.mask, 0, 4, Tag("02.02.2002"));
    k.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "MAND3", ISAM_DISK_FULL, at);
    EXPECT_EQ(k.Aufruf("21,1,KONTO,,4,5,6,1"), 1000) << at;
    k.office.Db()->Engine().TestFaults().Clear();
    EXPECT_EQ(k.Eintraege(), "1@10.05.2001 5@11.05.2001 2@15.12.2006 3@offen 4@offen") << at;
    EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21004}) << at;
  }
}

TEST(KaViEinstellFunc, ModeTwentyTwoTheDunningFlatRate) {
  struct Case {
    const char* pauschale;
    const char* gebuehr;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"15", "100", "BRAGO"},
      {"20", "200", "     "},    // not below 20
      {"15", "90", "     "},     // 13,50 is not 15
      {"-15", "-100", "BRAGO"},  // absolute values
  };
  for (const Case& c : cases) {
    UmstellungsKonto k(
        std::string("table MAND3\nD_KTONR=5 D_BELDAT=03.03.2003 D_ZAEHLER=1 D_ZINSSYMB=mb "
                    "D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=B D_HONGEBMA=") +
        c.gebuehr + " D_HONGEBMA2=" + c.pauschale + "\n");
    k.mask.AddField(11, FieldKind::Date);
    EXPECT_EQ(k.Aufruf("22,1,KONTO,,11,6,9,10"), 0) << c.pauschale;
    EXPECT_EQ(kvi::ReadDate(&k.mask, 0, 11), Tag("03.03.2003"));
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&k.mask, 0, 9),
                     std::stod(c.pauschale) < 0 ? -std::stod(c.pauschale) : std::stod(c.pauschale));
    EXPECT_EQ(kvi::ReadText(&k.mask, 0, 10, 7), c.text) << c.pauschale;
  }
  // No record of the account: 1000, nothing written.
  UmstellungsKonto leer("table MAND3\n");
  kvi::WriteText(&leer.mask, 0, 10, "x");
  EXPECT_EQ(leer.Aufruf("22,1,KONTO,,11,6,9,10"), 1000);
  EXPECT_EQ(kvi::ReadText(&leer.mask, 0, 10, 7), "x");
}

}  // namespace
