// KaViKosKostenBlattFuellen on a sheet whose closing recalculation refuses a figure of the
// instance: the refusal says "Es wurde nichts geändert.", and so it is. The position the
// sub-function put in goes again, the sheet keeps its sums, and the changed flag stays as it was,
// so that the clerk who enters the position again after mending the figure bills it once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"
#include "officecore3/testing.h"
#include "winapi/call_frame.h"

namespace {

using namespace kosto_test;

// A position of the instance whose amount is no number, behind the insertion point.
const Zeile kKaputteZahl = Zeile("aPOST0", "Porto").Betrag("x5,00");

Blatt BlattMitKaputterZahl() {
  return {Zeile("_INST0", "Kaufvertrag"),
          WertZeile("30.000,00"),
          kKaputteZahl,
          Strich("ENDSU0", '-'),
          BetragsZeile("eNDSU1", "Endsumme ", "96,00").An(9, "Kaufvertrag"),
          Strich("ENDSU2", '=')};
}

// The entry mask's fields that the sub-functions below read.
struct NachrechnungsMasken : Masken {
  explicit NachrechnungsMasken(CKVI_IsamKavi* db) : Masken(db) {
    for (int f : {20, 21, 22}) E.AddField(f, FieldKind::Text, 50);
    E.AddField(23, FieldKind::Double);
    E.AddField(30, FieldKind::Double);
    E.AddField(31, FieldKind::Long);
    E.AddField(32, FieldKind::Double);
    E.AddField(33, FieldKind::Byte);
    E.AddField(40, FieldKind::Text, 35);
    for (int f : {41, 42, 43, 45}) E.AddField(f, FieldKind::Text, 1);
    E.AddField(44, FieldKind::Long);
    E.AddField(46, FieldKind::Text, 35);
    E.AddField(kGeaendert, FieldKind::Long);
    K.AddField(16, FieldKind::Text, 5);
    K.AddField(17, FieldKind::Long);
    K.AddField(kGeaendert, FieldKind::Long);
    kvi::WriteText(&E, 0, 20, "Dokumentenpauschale § 136 KostO");
    kvi::WriteText(&E, 0, 21, "10 Seiten");
    kvi::WriteDouble(&E, 0, 23, 5);
    kvi::WriteDouble(&E, 0, 30, 10);
    kvi::WriteLong(&E, 0, 31, 10);
    kvi::WriteDouble(&E, 0, 32, 5);
    kvi::WriteText(&E, 0, 40, "150");
    kvi::WriteText(&E, 0, 41, "1");
  }
};

TEST(VerweigerteNachrechnung, DieEingefuegtePositionGehtWieder) {
  kvi::testing::TestOffice buero(
      "table NGEBUE record NGEBUE_N\n"
      "D_NKUER1=N150 D_NKOMM1=\"Bescheinigung § 150 KostO\"\n");
  struct Fall {
    const char* name;
    std::function<int(NachrechnungsMasken&)> aufruf;
  };
  const Fall faelle[] = {
      {"1 disbursement",
       [](NachrechnungsMasken& m) {
         return Fuellen(m.E, "1,10,20,21,22,23,11,12,14,APOST,13,15,24");
       }},
      {"9 fee",
       [](NachrechnungsMasken& m) {
         kvi::WriteText(&m.E, 0, 40, "");
         return Fuellen(m.E, "9,10,20,21,22,30,31,32,14,AGEBU,0,15,33,11,12,13,24");
       }},
      {"11 deed-roll reference",
       [](NachrechnungsMasken& m) {
         kvi::WriteText(&m.E, 0, 40, "9/2006");
         return Fuellen(m.E, "11,10,40,16,17,_URNR0,12,11,14,41,42,43,44,13,15,24,45,46");
       }},
      {"12 catalogue fee",
       [](NachrechnungsMasken& m) {
         return Fuellen(m.E, "12,10,40,20,21,22,32,ASPAU,15,0,11,12,14,13,24");
       }},
      {"2 sub-total",
       [](NachrechnungsMasken& m) { return Fuellen(m.K, "2,10,11,12,14,ZWISU,13,15,24"); }},
      {"6 VAT",
       [](NachrechnungsMasken& m) { return Fuellen(m.K, "6,10,11,12,14,pMWST0,13,15,24"); }},
  };
  for (const Fall& f : faelle) {
    NachrechnungsMasken m(buero.Db());
    m.Setzen(BlattMitKaputterZahl(), 2);
    f.aufruf(m);
    // The answer is the one the row declares for a reported refusal (0 where the cost mask
    // expects it); what matters is that nothing stays.
    EXPECT_EQ(m.Zeilen(), BlattMitKaputterZahl()) << f.name;
    EXPECT_EQ(m.Markiert(), 2) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 0) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.K, 0, kGeaendert), 0) << f.name;
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << f.name;
    bool gemeldet = false;
    for (const std::string& zeile : kvi::Journal::Instance().Lines())
      gemeldet = gemeldet || zeile.find("\"x5,00\" ist keine Zahl") != std::string::npos;
    EXPECT_TRUE(gemeldet) << f.name;
  }
}

}  // namespace
