// KaViKosKostenBlattFunktion sub-functions 16, 24, 26 and 27: the lines of records billed since
// the sheet served an earlier invoice leave it, over a sheet of three instances of which only
// some hold such lines; each instance in which a line of the kind stood is recalculated, and no
// other (its stale end sum of 1,00 shows it). The sheets afterwards are compared byte for byte
// with hand-worked figures (EUR, table E, 16 % VAT).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"
#include "officecore3/testing.h"

namespace {

using namespace kosto_test;
using kvi::WriteLong;
using kvi::testing::TestOffice;

// Posting 2001 is billed, 2002 not; travel record 501 is billed, 503 not; movements 1001 and
// 1003 and taxable disbursement 77 are billed or not as the test says.
std::string Satzbestand(const char* bewegung1003 = "1", const char* auslage77 = "1") {
  return "table STPFL\nD_STPFLNR=77 D_STPFLABG=" + std::string(auslage77) +
         "\n"
         "D_STPFLNR=78 D_STPFLABG=0\n" +
         std::string(
             "table MAND3\n"
             "D_KTONR=4711 D_BELDAT=10.01.2002 D_ZAEHLER=2001 D_BSTFRA=116 D_ZUORDNUNG=1\n"
             "D_KTONR=4711 D_BELDAT=12.01.2002 D_ZAEHLER=2002 D_BSTFRA=-85 D_ZUORDNUNG=0\n"
             "table REISEKO\n"
             "D_REKONR=501 D_REKO_RECHNR=0000012/02\n"
             "D_REKONR=503 D_REKO_RECHNR=\"\"\n"
             "table MBBEWEG\n"
             "D_MB_AUTO=1001 D_MBBEABG=1\n"
             "D_MB_AUTO=1003 D_MBBEABG=\"") +
         bewegung1003 + "\"\n";
}

const Zeile kReise = SatzZeile("aFAHR0", "Fahrt vom 03.01.2002", "12,40", "REISE", "501");
const Zeile kAuslage = SatzZeile("aSTPG0", "Auslage vom 04.01.2002", "20,00", "STPFL", "77");
const Zeile kZahlung =
    KontoZeile("sZAHL0", "Zahlung Käufer", "-116,00", "MAND3", "10.01.2002", "2001");

// Instance I: 100,00 disbursements, the travel line 12,40 and the taxable disbursement 20,00,
// VAT, and the payment of 116,00 behind it.
Blatt AbgerechnetKauf(const std::vector<std::string>& posten, const char* zw, const char* mwst,
                      const char* ende, bool zahlung = true) {
  Blatt blatt = {Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Auslagen", "100,00")};
  blatt.insert(blatt.end(), posten.begin(), posten.end());
  return Verbinden(
      blatt, Schluss("Kaufvertrag", zw, "16,00", mwst, ende,
                     zahlung ? std::vector<std::string>{kZahlung} : std::vector<std::string>{}));
}

// Instance II: the collection fees of two escrow payouts of mass 4 (10.000,00: 25 + 0,5 % of
// 7.500 = 62,50; 300,00: 1 % = 3,00) and a court cost of 85,00 from the account.
Blatt Hebeposition(const char* nummer, const char* auszahlung, const char* gebuehr) {
  return {SatzZeile("AHEBE0", "§ 149 KostO (Hebegebühr)", "", "M", nummer),
          SatzZeile("aHEBE1", std::string("(Auszahlung ") + auszahlung + " EUR)", gebuehr, "M",
                    nummer)};
}
const Zeile kMasse = Zeile("_HEBE0", "Abrechnung Masse-Nr. 4").An(81, "KV");
Blatt Treuhand(const Blatt& posten, const char* zw, const char* mwst, const char* ende) {
  return Verbinden(
      Zeile("_INST0", "Treuhand"), posten,
      Schluss("Treuhand", zw, "16,00", mwst, ende,
              {KontoZeile("aGERI0", "Grundbuchamt", "85,00", "MAND3", "12.01.2002", "2002")}));
}
Blatt TreuhandVorher() {
  return Treuhand(Verbinden(kMasse, Hebeposition("1001", "10.000,00", "62,50"),
                            Hebeposition("1003", "300,00", "3,00")),
                  "65,50", "10,48", "1,00");
}

// Instance III: 10,00 disbursements and a travel line of 8,00 whose record is not billed.
Blatt Vollmacht(const char* ende) {
  return Verbinden(Zeile("_INST0", "Vollmacht"), BetragsZeile("aPOST0", "Auslagen", "10,00"),
                   SatzZeile("aFAHR0", "Fahrt vom 05.01.2002", "8,00", "REISE", "503"),
                   Schluss("Vollmacht", "18,00", "16,00", "2,88", ende));
}

Blatt Vorher() {
  return Verbinden(AbgerechnetKauf({kReise, kAuslage}, "132,40", "21,18", "37,58"),
                   TreuhandVorher(), Vollmacht("1,00"));
}

// The items: sheet 10, tables by name, account 16, recalculation VAT 11, region 12, table 14,
// percentage 13, currency 15.
struct AbgerechnetFall {
  const char* name;
  std::string bewegung1003;
  std::string args;
  Blatt vorher;
  Blatt nachher;
  const char* auslage77 = "1";
  bool gegangen = true;  // the sheet was walked, and its last line is selected
};

TEST(AbgerechneteZeilen, LeaveAndTheirInstancesAreRecalculated) {
  const AbgerechnetFall faelle[] = {
      // I loses the payment (132,40 + 21,18 = 153,58); II holds a court cost of a posting not
      // billed and is recalculated (65,50 + 10,48 + 85,00 = 160,98); III stays as it was.
      {"16: billed postings", "1", "16,10,MAND3,MAND3SA,1,16,11,12,14,13,15", Vorher(),
       Verbinden(AbgerechnetKauf({kReise, kAuslage}, "132,40", "21,18", "153,58", false),
                 Treuhand(Verbinden(kMasse, Hebeposition("1001", "10.000,00", "62,50"),
                                    Hebeposition("1003", "300,00", "3,00")),
                          "65,50", "10,48", "160,98"),
                 Vollmacht("1,00"))},
      // Both payouts leave with their text rows, and then their heading: 0,00 + 85,00.
      {"24: billed payouts", "1", "24,10,MBBEWEG,MBBEWEGSA,0,6,11,12,14,13,15", Vorher(),
       Verbinden(AbgerechnetKauf({kReise, kAuslage}, "132,40", "21,18", "37,58"),
                 Treuhand({}, "0,00", "0,00", "85,00"), Vollmacht("1,00"))},
      // The payout of 300,00 is not billed: it and its heading stay (3,00 + 0,48 + 85,00).
      {"24: one payout billed", "", "24,10,MBBEWEG,MBBEWEGSA,0,6,11,12,14,13,15", Vorher(),
       Verbinden(AbgerechnetKauf({kReise, kAuslage}, "132,40", "21,18", "37,58"),
                 Treuhand(Verbinden(kMasse, Hebeposition("1003", "300,00", "3,00")), "3,00", "0,48",
                          "88,48"),
                 Vollmacht("1,00"))},
      // I loses the travel line of 501 (120,00 + 19,20 - 116,00 = 23,20); the travel line of
      // III stays, and III is recalculated (18,00 + 2,88 = 20,88).
      {"26: billed travel records", "1", "26,10,REISEKO,REISEKOSA,0,6,11,12,14,13,15", Vorher(),
       Verbinden(AbgerechnetKauf({kAuslage}, "120,00", "19,20", "23,20"), TreuhandVorher(),
                 Vollmacht("20,88"))},
      // 112,40 + 17,98 (17,984) - 116,00 = 14,38.
      {"27: taxable disbursements", "1", "27,10,aSTPG,11,12,14,13,15", Vorher(),
       Verbinden(AbgerechnetKauf({kReise}, "112,40", "17,98", "14,38"), TreuhandVorher(),
                 Vollmacht("1,00"))},
      {"27: another code changes nothing", "1", "27,10,aFAHR,11,12,14,13,15", Vorher(), Vorher(),
       "1", false},
      // A disbursement that no invoice billed (entered after the last one) stays for the next.
      {"27: a disbursement billed by none stays", "1", "27,10,aSTPG,11,12,14,13,15", Vorher(),
       Vorher(), "0"},
  };
  for (const AbgerechnetFall& f : faelle) {
    TestOffice buero(Satzbestand(f.bewegung1003.c_str(), f.auslage77));
    FunktionsMasken m(buero.Db());
    m.K.AddField(16, FieldKind::Long);
    WriteLong(&m.K, 0, 16, 4711);
    m.Setzen(f.vorher, 2);
    ASSERT_EQ(Funktion(m.K, f.args), 0) << f.name;
    ExpectSheet(f.nachher, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), f.gegangen ? static_cast<int>(f.nachher.size()) - 1 : 2) << f.name;
    EXPECT_TRUE(Boxen().empty()) << f.name;
  }
}

// A travel line whose record number is no number, in the last instance after the first lost its
// billed travel line and was recalculated, refuses the step (it once read as record 0): the
// sheet stays as it was, the first instance included, and the refusal is the one box.
TEST(AbgerechneteZeilen, ARecordNumberThatIsNoNumberRefusesTheWhole) {
  TestOffice buero(Satzbestand());
  FunktionsMasken m(buero.Db());
  const Blatt vorher =
      Verbinden(AbgerechnetKauf({kReise, kAuslage}, "132,40", "21,18", "37,58"), TreuhandVorher(),
                Zeile("_INST0", "Vollmacht"), BetragsZeile("aPOST0", "Auslagen", "10,00"),
                SatzZeile("aFAHR0", "Fahrt vom 05.01.2002", "8,00", "REISE", "X03"),
                Schluss("Vollmacht", "18,00", "16,00", "2,88", "1,00"));
  m.Setzen(vorher, 2);
  EXPECT_EQ(Funktion(m.K, "26,10,REISEKO,REISEKOSA,0,6,11,12,14,13,15"), -1000);
  ExpectSheet(vorher, m.Zeilen(), "record number no number");
  EXPECT_EQ(m.Markiert(), 2);
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0].caption, "Fehler");
}

// Sub-function 24 on a payout reduced under § 144a KostO: the amount row (marked 'M', '1' at
// 110) leaves with both rows of its position above it, and its heading goes; the block of
// another mass behind it, not billed, stays.
TEST(AbgerechneteZeilen, AReducedPayoutLeavesWhole) {
  TestOffice buero(Satzbestand(""));
  FunktionsMasken m(buero.Db());
  const Blatt zweiteMasse = Verbinden(Zeile("_HEBE0", "Abrechnung Masse-Nr. 5").An(81, "KW"),
                                      Hebeposition("1003", "300,00", "3,00"));
  m.Setzen(Verbinden(Zeile("_INST0", "Treuhand"), kMasse,
                     SatzZeile("AHEBE0", "§ 149 KostO (Hebegebühr)", "", "M", "1001"),
                     Zeile("AHEBE1", "(Auszahlung 5.000,00 EUR)"),
                     SatzZeile("aHEBE2", "ermässigt nach §144a", "30,00", "M", "1001").Marke(110),
                     zweiteMasse, Schluss("Treuhand", "33,00", "16,00", "5,28", "38,28")),
           0);
  ASSERT_EQ(Funktion(m.K, "24,10,MBBEWEG,MBBEWEGSA,0,6,11,12,14,13,15"), 0);
  // 3,00 + 0,48.
  ExpectSheet(Verbinden(Zeile("_INST0", "Treuhand"), zweiteMasse,
                        Schluss("Treuhand", "3,00", "16,00", "0,48", "3,48")),
              m.Zeilen(), "reduced payout");
}

}  // namespace
