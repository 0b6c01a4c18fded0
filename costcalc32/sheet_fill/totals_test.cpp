// KaViKosKostenBlattFuellen sub-functions 13, 14 and 30: the fee sum, the totals for booking by
// kind of line with the counters and the payment list, and the count of instances and end sums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"

namespace {

using namespace kosto_test;
using kvi::testing::Linie;

// The masks: a mask opened from the cost mask with a sheet of its own (field 10), the payment
// list, the counters and the VAT rate for the taxable disbursements without given VAT; the sums
// land in fields 60 to 75 of the cost mask.
constexpr int kZahlungen = 50;
constexpr int kSatz = 51;
constexpr int kErgebnis = 60;

bool IstZaehler(int feld) {
  return feld >= 70 && feld <= 72;
}

struct Summen : Masken {
  Summen() {
    E.AddField(kBlatt, FieldKind::List);
    E.AddField(kZahlungen, FieldKind::List);
    E.AddField(kSatz, FieldKind::Double);
    for (int f = kErgebnis; f < kErgebnis + 16; ++f)
      (IstZaehler(f) ? E : K).AddField(f, IstZaehler(f) ? FieldKind::Long : FieldKind::Double);
  }
  TListBox& Liste(int feld) { return *static_cast<TListBox*>(E.Field(feld)->control.get()); }
  void Blatt(const kosto_test::Blatt& zeilen) {
    for (const std::string& z : zeilen) Liste(kBlatt).AddString(z.c_str());
  }
  double Feld(int f) { return IstZaehler(f) ? kvi::ReadLong(&E, 0, f) : kvi::ReadDouble(&K, 0, f); }
  // Sub-function 14: A 60, G 61, F 62, O 63, C 64, V 65, P 66, B 67, S 68, 0 69, K1 70, K2 71,
  // K3 72, T 73, VG 74, rate 51, TN 75.
  int Buchung(const std::string& zahlungen = "50") {
    return Fuellen(E, "14,10," + zahlungen + ",60,61,62,63,64,65,66,67,68,69,70,71,72,73,74,51,75");
  }
};

Zeile Betrag(const char* kennung, const char* betrag) {
  return BetragsZeile(kennung, "Position", betrag);
}
Zeile Anteil(const char* kennung, const char* zaehler, const char* nenner, const char* betrag) {
  return BetragsZeile(kennung, "Ihr Anteil", betrag).Rechts(86, 8, zaehler).Rechts(94, 6, nenner);
}
Zeile Zahlung(const char* betrag, const char* datum, const char* satz) {
  return BetragsZeile("sZAHL0", "Zahlung", betrag)
      .An(81, "MAND3")
      .An(87, datum)
      .Rechts(107, 10, satz)
      .An(117, datum);
}
Zeile Steuerpflichtig(const char* betrag, const char* mwst) {
  return BetragsZeile("aSTPG0", "Grundbuchauszug", betrag).An(81, "STPFL").Rechts(87, 10, mwst);
}

TEST(GebuehrenSumme, FeesScaledByShareLines) {
  struct Fall {
    const char* name;
    Blatt blatt;
    double summe;
  };
  const Fall faelle[] = {
      {"a fraction",
       {Betrag("aGEBU1", "100,00"), Betrag("aPAUS0", "15,00"), Anteil("oQUOT0", "1", "2", "57,50")},
       57.50},
      {"a percentage in hundredths",
       {Betrag("aGEBU1", "200,00"), Anteil("oPROZ0", "2500", "100", "50,00")},
       50.00},
      // Fees below a share line add to the scaled sum; other lines do not count.
      {"fees behind the share",
       {Betrag("aSGEB1", "100,00"), Anteil("oQUOT0", "1", "3", "33,33"), Betrag("aHEBE1", "10,00"),
        Betrag("sHEBE1", "-1,00"), Betrag("aINDI0", "5,00"), Betrag("aSPAU0", "2,00"),
        Betrag("aGERI0", "30,00"), Betrag("pMWST0", "9,00")},
       49.33},
      {"a fraction over 0 scales nothing",
       {Betrag("aGEBU1", "100,00"), Anteil("oQUOT0", "1", "", "100,00")},
       100.00},
  };
  for (const Fall& f : faelle) {
    Summen m;
    m.Blatt(f.blatt);
    ASSERT_EQ(Fuellen(m.E, "13,10,62"), 0) << f.name;
    EXPECT_DOUBLE_EQ(m.Feld(62), f.summe) << f.name;
  }
}

// The buckets, sums and counters of a sheet, each case a table of its expected fields
// (field, value); the fields not named stay 0.
TEST(BuchungsSummen, BucketsSumsAndCounters) {
  struct Fall {
    const char* name;
    Blatt blatt;
    double satz;
    std::vector<std::pair<int, double>> felder;
  };
  const Fall faelle[] = {
      {"fees, travel, court costs, a payment, VAT",
       {Betrag("aGEBU1", "100,00"), Betrag("aPAUS0", "15,00"),
        Betrag("aFAHR0", "20,00").An(81, "REISE"), Betrag("aGERI0", "30,00").An(81, "MAND3"),
        Zahlung("-50,00", "01.03.2002", "16,00"), Betrag("pMWST0", "21,60")},
       0,
       {{60, 186.60},
        {61, 156.60},
        {62, 115},
        {63, 20},
        {64, 30},
        {65, 21.60},
        {66, 50},
        {67, 136.60},
        {70, 2},
        {71, 1}}},
      {"every other kind",
       {Betrag("sGEBU1", "-10,00"), Betrag("sPAUS0", "-1,00"), Betrag("aSGEB1", "5,00"),
        Betrag("aSPAU0", "2,00"), Betrag("aHEBE1", "3,00"), Betrag("sHEBE1", "-0,50"),
        Betrag("sRECH0", "-20,00"), Betrag("aINDI0", "4,00"), Betrag("sABWE1", "-6,00"),
        Betrag("aCOPY1", "7,00"), Betrag("aFREM0", "8,00"), Betrag("aGERI0", "9,00"),
        Betrag("sAUSL0", "-2,00"), Zahlung("-3,00", "02.03.2002", "16,00").An(81, "     "),
        Betrag("zWISU1", "99,00"), Betrag("eNDSU1", "99,00")},
       0,
       // F = -10 - 1 + 5 + 2 + 3 - 0,5 - 20 + 4 = -17,50; O = -6 + 7; C = 17; P = 2 + 3
       {{62, -17.50}, {63, 1}, {64, 17}, {61, -16.50}, {60, 0.50}, {66, 5}, {67, -4.50}}},
      // The VAT line leaves the given VAT to the gross amount of the disbursement: with 150,00
      // of fees at 16 % it is 16 % of (150,00 + 100,00) less the 16,00 given = 24,00 (not 40,00
      // with the 16,00 in it twice); V is the line, VG the given VAT. The gross, the total and
      // the balance hold the disbursement as the end sum does: 116,00 + 24,00 (they left it out).
      {"taxable disbursement with given VAT",
       {Steuerpflichtig("116,00", "16,00"), Betrag("pMWST0", "24,00")},
       0,
       {{73, 116}, {74, 16}, {65, 24}, {61, 140}, {60, 140}, {67, 140}, {72, 1}}},
      {"two instances with given VAT",
       {Steuerpflichtig("116,00", "16,00"), Betrag("pMWST0", "24,00"),
        Steuerpflichtig("116,00", "16,00"), Betrag("pMWST0", "24,00")},
       0,
       {{73, 232}, {74, 32}, {65, 48}, {61, 280}, {60, 280}, {67, 280}, {72, 2}}},
      {"without given VAT at 16 %",
       {Steuerpflichtig("100,00", "")},
       16,
       {{73, 100}, {75, 16}, {61, 100}, {60, 100}, {67, 100}, {72, 1}}},
      {"without given VAT at 0 %",
       {Steuerpflichtig("100,00", "")},
       0,
       {{73, 100}, {75, 100}, {61, 100}, {60, 100}, {67, 100}, {72, 1}}},
      // G = S + V = 67,50 + 12,83; F the half of 115; T and TN halved; O = G - (F + T + V),
      // the taxable disbursement's half not in it a second time.
      {"a share line",
       {Betrag("aGEBU1", "100,00"), Betrag("aPAUS0", "15,00"), Betrag("aFAHR0", "20,00"),
        Steuerpflichtig("10,00", ""), Anteil("oQUOT0", "1", "2", "67,50"),
        Betrag("pMWST0", "12,83")},
       19,
       {{68, 67.50},
        {65, 12.83},
        {61, 80.33},
        {60, 80.33},
        {67, 80.33},
        {62, 57.50},
        {63, 5},
        {73, 5},
        {75, 0.95},
        {72, 1}}},
  };
  for (const Fall& f : faelle) {
    Summen m;
    m.Blatt(f.blatt);
    kvi::WriteDouble(&m.E, 0, kSatz, f.satz);
    for (int feld = kErgebnis; feld < kErgebnis + 16; ++feld) {
      if (IstZaehler(feld))
        kvi::WriteLong(&m.E, 0, feld, -1);  // every field is written
      else
        kvi::WriteDouble(&m.K, 0, feld, -1);
    }
    ASSERT_EQ(m.Buchung(), 0) << f.name;
    for (int feld = kErgebnis; feld < kErgebnis + 16; ++feld) {
      double erwartet = 0;
      for (const auto& [n, wert] : f.felder)
        if (n == feld) erwartet = wert;
      EXPECT_NEAR(m.Feld(feld), erwartet, 1e-9) << f.name << ", field " << feld;
    }
    EXPECT_EQ(m.Liste(kBlatt).Items(), f.blatt) << f.name;
  }
}

// The payments taken from the file account go into the payment list: date, gross amount, the
// VAT in it (50,00 at 16 %: net 43,10) and the rate text.
TEST(BuchungsSummen, PaymentList) {
  Summen m;
  m.Blatt({Zahlung("-50,00", "01.03.2002", "16,00"), Zahlung("-10,00", "02.03.2002", "7,00"),
           Zahlung("-3,00", "03.03.2002", "16,00").An(81, "     ")});
  ASSERT_EQ(m.Buchung(), 0);
  EXPECT_EQ(
      m.Liste(kZahlungen).Items(),
      Blatt({Linie({{0, "01.03.2002"}, {20, "     50,00"}, {35, "      6,90"}, {50, "     16,00"}},
                   100),
             Linie({{0, "02.03.2002"}, {20, "     10,00"}, {35, "      0,65"}, {50, "      7,00"}},
                   100)}));
  EXPECT_EQ(m.Feld(70), 2);
  // Without the payment list the call is refused: nothing is computed or written.
  Summen ohne;
  ohne.Blatt({Betrag("aGEBU1", "100,00")});
  kvi::WriteDouble(&ohne.K, 0, 62, -1);
  ASSERT_EQ(ohne.Buchung("99"), 1000);
  EXPECT_EQ(ohne.Feld(62), -1);
}

TEST(EndsummenZaehlen, InstancesAndEndSums) {
  Masken m;
  for (int f : {30, 31}) m.K.AddField(f, FieldKind::Long);
  m.K.AddField(32, FieldKind::Double);
  m.Setzen({Zeile("_INST0", "I"), BetragsZeile("eNDSU1", "Endsumme I", "100,00"),
            Zeile("_INST1", "Zeile 2 des Kopfes"), Zeile("_INST0", "II"),
            BetragsZeile("eNDSU1", "Endsumme II", "50,00"),
            BetragsZeile("gESAM1", "Gesamtsumme", "150,00")},
           -1);
  ASSERT_EQ(Fuellen(m.K, "30,10,30,31,32"), 0);
  EXPECT_EQ(kvi::ReadLong(&m.K, 0, 30), 2);
  EXPECT_EQ(kvi::ReadLong(&m.K, 0, 31), 2);
  EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.K, 0, 32), 150);
}

}  // namespace
