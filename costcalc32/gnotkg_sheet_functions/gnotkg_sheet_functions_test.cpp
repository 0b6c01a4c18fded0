// KaViKosKostenBlattFunktionGNOTKG on GNotKG sheets of two instances: the steps are those of the
// KostO sheet's functions (tested there line by line); here they run with the GNotKG
// recalculation, only changed instances recalculated (the other's stale end sum of 1,00 shows
// it), the VAT text of the GNotKG sheet, the share with its refusals, and a posting read from
// the file account. Figures worked out by hand from table B (10000 -> 75).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using namespace kosto_test;

Zeile FunktionsGebuehr(std::string_view betrag) {
  return Zeile("aGEBU0", "Beurkundung").An(81, "21100").Rechts(91, 7, "2,00").Betrag(betrag);
}

// Instance I: value 10000, fee 150,00, a court cost shared (text row with the full 55,00, the
// share row of 27,50), a payment of the account, a subtotal and VAT 16 %; instance II stale.
Blatt Blatt(const char* mwstText = "16,00 % Umsatzsteuer gem. Nr. 32014 KV") {
  return {
      Zeile("_INST0", "Kaufvertrag"),
      WertZeile("10.000,00"),
      FunktionsGebuehr("150,00"),
      KontoZeile("AGERI0", "Grundbuchamt", "", "MAND3P", "10.01.2024", "2001")
          .Rechts(107, 10, "55,00"),
      KontoZeile("aGERI1", "(1/2 Anteil von 55,00 EUR)", "27,50", "MAND3P", "10.01.2024", "2001")
          .Rechts(107, 10, "55,00"),
      KontoZeile("sZAHL0", "Zahlung", "-50,00", "MAND3", "12.01.2024", "2002"),
      Strich("ZWISU0", '-'),
      BetragsZeile("zWISU1", "Zwischensumme", "127,50"),
      BetragsZeile("pMWST0", mwstText, "24,00"),
      Strich("ENDSU0", '-'),
      BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "151,50"),
      Strich("ENDSU2", '='),
      Zeile("_INST0", "Vollzug"),
      BetragsZeile("aPOST0", "Post", "1,00"),
      Strich("ENDSU0", '-'),
      BetragsZeile("eNDSU1", "Endsumme Vollzug", "1,00"),
      Strich("ENDSU2", '=')};
}

struct GnotkgFunktionsMaske {
  kvi::testing::TestOffice buero{
      "table MAND3\n"
      "D_KTONR=4711 D_BELDAT=10.01.2024 D_ZAEHLER=2001 D_BSTFRA=-55 D_ZUORDNUNG=1\n"
      "D_KTONR=4711 D_BELDAT=12.01.2024 D_ZAEHLER=2002 D_BSTFRA=50 D_ZUORDNUNG=0\n"
      "table MBBEWEG\nD_MB_AUTO=1001 D_MBBEABG=1\n"
      "table REISEKO\nD_REKONR=501 D_REKO_RECHNR=0000012/24\n"
      "table STPFL\nD_STPFLNR=77 D_STPFLABG=1\n"};
  CKVI_Window M{buero.Db(), nullptr, "Kostenmaske"};
  GnotkgFunktionsMaske() {
    M.AddField(10, FieldKind::List);
    for (int f : {11, 12, 13, 14, 15}) M.AddField(f, FieldKind::Double);
    M.AddField(16, FieldKind::Text, 4);
    M.AddField(17, FieldKind::Text, 4);
    M.AddField(18, FieldKind::Long);
    M.AddField(19, FieldKind::Long);
    M.AddField(20, FieldKind::Long);
    M.AddField(21, FieldKind::Text, 50);
    kvi::WriteDouble(&M, 0, 13, 16);
    kvi::WriteText(&M, 0, 17, "EUR");
    kvi::WriteLong(&M, 0, 18, 4711);
    kvi::Journal::Instance().Clear();
  }
  ~GnotkgFunktionsMaske() { kvi::Journal::Instance().Clear(); }
  TListBox& Liste() { return *static_cast<TListBox*>(M.Field(10)->control.get()); }
  void Setzen(const kosto_test::Blatt& zeilen, int markiert = -1) {
    Liste().ClearList();
    for (const std::string& z : zeilen) Liste().AddString(z.c_str());
    Liste().SetSelIndex(markiert);
  }
  int Rufen(const std::string& args) {
    return KaViKosKostenBlattFunktionGNOTKG(&M, 0, args.c_str());
  }
  kosto_test::Blatt Zeilen() { return Liste().Items(); }
};

std::string BetragDer(const std::string& zeile) {
  std::string b = zeile.substr(52, 10);
  return b.erase(0, b.find_first_not_of(' '));
}

// The end sums of both instances after each sub-function: the first recalculated (16 % of the
// net 150,00 without the court cost and the payment), the second left at its stale 1,00.
TEST(KaViKosKostenBlattFunktionGNOTKG, StepsWithTheGNotKGRecalculation) {
  struct Fall {
    const char* name;
    std::string args;
    std::size_t zeilen;
    const char* ende;  // of the first instance
  };
  const Fall faelle[] = {
      // The billed posting 2001 (mark 1) goes with its text row; 2002 (mark 0) stays:
      // 150 - 50 = 100 + 24 = 124,00.
      {"16 postings", "16,10,MAND3,MAND3SA,1,18,11,12,13,16,17", 15, "124,00"},
      // Shared court costs back to full: the text row takes 55,00 and 'à' ("converted") and
      // stays a court cost, out of the VAT base: 150 + 55 - 50 + 24 = 179,00 (not 124,00 with
      // the converted line left out of the sum).
      {"22 court costs", "22,10,11,12,13,16,17", 16, "179,00"},
      // The VAT line at 19 % with the text of the GNotKG sheet: 150 x 19 % = 28,50.
      {"19 new VAT rate", "19,10,pMWST,11,12,14,16,17,0", 17, "156,00"},
      // The shared court cost leaves with its text row (mode 0).
      {"19 shared court costs", "19,10,aGERI,11,12,13,16,17,0", 15, "124,00"},
      // The payment leaves: 150 + 27,50 + 24.
      {"19 payments", "19,10,sZAHL,11,12,13,16,17,0", 16, "201,50"},
  };
  for (const Fall& f : faelle) {
    GnotkgFunktionsMaske m;
    kvi::WriteDouble(&m.M, 0, 14, 19);
    m.Setzen(Blatt());
    EXPECT_EQ(0, m.Rufen(f.args)) << f.name;
    const kosto_test::Blatt z = m.Zeilen();
    ASSERT_EQ(f.zeilen, z.size()) << f.name;
    EXPECT_EQ(f.ende, BetragDer(z[z.size() - 7])) << f.name;
    EXPECT_EQ("1,00", BetragDer(z[z.size() - 2])) << f.name;
    EXPECT_EQ(static_cast<int>(z.size()) - 1, m.Liste().GetSelIndex()) << f.name;
  }
  GnotkgFunktionsMaske m;
  kvi::WriteDouble(&m.M, 0, 14, 19);
  m.Setzen(Blatt());
  EXPECT_EQ(0, m.Rufen("19,10,pMWST,11,12,14,16,17,0"));
  EXPECT_EQ(std::string(BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. Nr. 32014 KV", "28,50")),
            m.Zeilen()[8]);
  // The same rate: nothing changes, nothing recalculated.
  m.Setzen(Blatt());
  EXPECT_EQ(0, m.Rufen("19,10,pMWST,11,12,13,16,17,0"));
  EXPECT_EQ(Blatt(), m.Zeilen());
}

// Sub-function 8: a percentage and a fraction of the subtotal of the instance above the
// selection, on the last line, where no recalculation follows (the share goes in before the
// selected position: the blank line at 14, the share at 15); before other lines the instance is
// recalculated, which prices the share from the fee base of 150,00. A negative numerator and a
// denominator of 0 are refused.
TEST(KaViKosKostenBlattFunktionGNOTKG, ShareOfTheSubtotal) {
  struct Fall {
    long zaehler, nenner;
    int markiert;
    std::size_t zeile;   // of the share line
    const char* anteil;  // "": refused, nothing changes
  };
  const Fall faelle[] = {
      // On the last line, in the instance "Vollzug", which has no sub-total: nothing to share.
      // (It took 50 % and a third of the sub-total 127,50 of "Kaufvertrag", which no sum of
      // "Vollzug" counted.)
      {5000, 100, 16, 15, "0,00"}, {1, 3, 16, 15, "0,00"},
      {1, 3, 8, 9, "50,00"},  // recalculated: 150,00 / 3
      {-1, 2, 8, 0, ""},           {1, 0, 8, 0, ""},
  };
  for (const Fall& f : faelle) {
    GnotkgFunktionsMaske m;
    m.Setzen(Blatt(), f.markiert);
    kvi::WriteLong(&m.M, 0, 19, f.zaehler);
    kvi::WriteLong(&m.M, 0, 20, f.nenner);
    kvi::WriteText(&m.M, 0, 21, "Ihr Anteil (#1) beträgt");
    EXPECT_EQ(0, m.Rufen("8,10,19,20,21,11,12,13,16,0,17"));
    const kosto_test::Blatt z = m.Zeilen();
    if (!*f.anteil) {
      EXPECT_EQ(Blatt(), z) << f.zaehler << "/" << f.nenner;
      EXPECT_EQ(1u, kvi::Journal::Instance().Entries().size()) << f.zaehler << "/" << f.nenner;
      continue;
    }
    ASSERT_EQ(Blatt().size() + 2, z.size());
    EXPECT_EQ(f.anteil, BetragDer(z[f.zeile])) << f.zaehler << "/" << f.nenner;
    EXPECT_EQ('o', z[f.zeile][75]) << f.zaehler << "/" << f.nenner;
  }
}

// Sub-functions 16 (a posting missing from the account), 24, 26 and 27 with the items of the
// GNotKG mask; instance I holds a fee of 150,00, a travel line of 12,40 (record 501, billed) and
// a VAT-exempt item of 20,00 (taxable disbursement 77, billed) (an item passed through for the
// client: no VAT falls on it, § 10 (1) S. 6 UStG), instance II an escrow block of one payout
// (movement 1001, billed) behind a stale end sum; only instances that held a line of the kind are
// recalculated.
TEST(KaViKosKostenBlattFunktionGNOTKG, BilledLinesLeave) {
  auto kauf = [](bool reise, bool auslage, const char* zw, const char* mwst, const char* ende) {
    kosto_test::Blatt b = {Zeile("_INST0", "Kaufvertrag"), WertZeile("10.000,00"),
                           FunktionsGebuehr("150,00")};
    if (reise) b.push_back(SatzZeile("aFAHR0", "Fahrt vom 03.01.2024", "12,40", "REISE", "501"));
    if (auslage) b.push_back(SatzZeile("aSTPG0", "Auslage vom 04.01.2024", "20,00", "STPFL", "77"));
    b.push_back(KontoZeile("sZAHL0", "Zahlung", "-50,00", "MAND3", "12.01.2024", "2009"));
    return Verbinden(b, Strich("ZWISU0", '-'), BetragsZeile("zWISU1", "Zwischensumme", zw),
                     BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. Nr. 32014 KV", mwst),
                     Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", ende),
                     Strich("ENDSU2", '='));
  };
  auto treuhand = [](bool auszahlung, const char* ende) {
    kosto_test::Blatt b = {Zeile("_INST0", "Treuhand")};
    if (auszahlung)
      Anhaengen(b, kosto_test::Blatt{
                       Zeile("_HEBE0", "Abrechnung Masse-Nr. 4"),
                       SatzZeile("AHEBE0", "Hebegebühr Nr. 25300 KV", "", "M", "1001"),
                       SatzZeile("aHEBE1", "(Auszahlung 1.000,00 EUR)", "10,00", "M", "1001")});
    return Verbinden(b, Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Treuhand", ende),
                     Strich("ENDSU2", '='));
  };
  // Before: 150 + 12,40 + 20 = 182,40 net, less the payment 50,00: 132,40; VAT 16 % of the
  // 162,40 that bear it = 25,98 (the 20,00 passed through bear none); 158,38.
  const kosto_test::Blatt vorher =
      Verbinden(kauf(true, true, "132,40", "25,98", "158,38"), treuhand(true, "1,00"));
  struct Fall {
    const char* name;
    std::string args;
    kosto_test::Blatt nachher;
  };
  const Fall faelle[] = {
      // The payment's posting 2009 is not in the account: it stays, the instance unchanged.
      {"16 posting missing", "16,10,MAND3,MAND3SA,1,18,11,12,13,16,17", vorher},
      // The payout leaves with its text row, then the heading; II is recalculated to 0,00.
      {"24 billed payout", "24,10,MBBEWEG,MBBEWEGSA,0,6,11,12,13,16,17",
       Verbinden(kauf(true, true, "132,40", "25,98", "158,38"), treuhand(false, "0,00"))},
      // 170,00 net, 16 % VAT of the fee 150,00 = 24,00 (not 27,20 of 170,00); 144,00.
      {"26 billed travel", "26,10,REISEKO,REISEKOSA,0,6,11,12,13,16,17",
       Verbinden(kauf(false, true, "120,00", "24,00", "144,00"), treuhand(true, "1,00"))},
      // 162,40 net, 25,98 VAT.
      {"27 taxable disbursements", "27,10,aSTPG,11,12,13,16,17",
       Verbinden(kauf(true, false, "112,40", "25,98", "138,38"), treuhand(true, "1,00"))},
  };
  for (const Fall& f : faelle) {
    GnotkgFunktionsMaske m;
    m.Setzen(vorher, 2);
    EXPECT_EQ(0, m.Rufen(f.args)) << f.name;
    kvi::testing::ExpectSheet(f.nachher, m.Zeilen(), f.name);
  }
}

// The settings of the recalculation are checked before any line changes: a negative flat-rate
// percentage or maximum, or a VAT rate above 100, is refused with a message.
TEST(KaViKosKostenBlattFunktionGNOTKG, RecalculationSettingsAreCheckedFirst) {
  const struct {
    int feld;
    double wert;
  } faelle[] = {{11, -5}, {12, -1}, {13, 101}, {13, std::nan("")}};
  for (const auto& f : faelle) {
    GnotkgFunktionsMaske m;
    m.Setzen(Blatt(), 9);
    kvi::WriteDouble(&m.M, 0, f.feld, f.wert);
    for (const char* args : {"22,10,11,12,13,16,17", "27,10,aSTPG,11,12,13,16,17"}) {
      EXPECT_EQ(0, m.Rufen(args)) << args;
      EXPECT_EQ(Blatt(), m.Zeilen()) << f.feld << " " << args;
    }
    EXPECT_EQ(2u, kvi::Journal::Instance().Entries().size()) << f.feld;
  }
}

}  // namespace
