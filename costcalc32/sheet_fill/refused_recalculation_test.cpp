// KaViKosKostenBlattFuellen on a sheet whose closing recalculation refuses a figure of the
// instance: the refusal says "Es wurde nichts geändert.", and so it is. The position the
// sub-function put in goes again, the sheet keeps its sums, and the changed flag stays as it was,
// so that the clerk who enters the position again after mending the figure bills it once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/record_numbers.h"
#include "costcalc32/testing/kosto_fill_testing.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "winapi/guarded_call.h"

namespace {

using namespace kosto_test;
using kvi::testing::Linie;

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

// A position of its own before the bad figure, selected for removal.
Blatt BlattMitPostenVorKaputterZahl() {
  return {Zeile("_INST0", "Kaufvertrag"),
          WertZeile("30.000,00"),
          BetragsZeile("aSCHR0", "Schreibauslagen", "3,00"),
          kKaputteZahl,
          Strich("ENDSU0", '-'),
          BetragsZeile("eNDSU1", "Endsumme ", "99,00").An(9, "Kaufvertrag"),
          Strich("ENDSU2", '=')};
}

// After the refusal the sheet, its sums and the selection are as before, no changed flag is
// set, the call is marked refused and the bad figure was reported.
void NichtsGeaendert(Masken& m, const Blatt& vorher, int markiert, const std::string& name) {
  EXPECT_EQ(m.Zeilen(), vorher) << name;
  EXPECT_EQ(m.Markiert(), markiert) << name;
  for (CKVI_Window* maske : {&m.E, &m.K})
    if (maske->Field(kGeaendert)) {
      EXPECT_EQ(kvi::ReadLong(maske, 0, kGeaendert), 0) << name;
    }
  EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << name;
  bool gemeldet = false;
  for (const std::string& zeile : kvi::Journal::Instance().Lines())
    gemeldet = gemeldet || zeile.find("\"x5,00\" ist keine Zahl") != std::string::npos;
  EXPECT_TRUE(gemeldet) << name;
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
    Blatt blatt = BlattMitKaputterZahl();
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
      {"5 removal",
       [](NachrechnungsMasken& m) {
         for (int f : {29, 30, 31}) m.K.AddField(f, FieldKind::Button);
         return Fuellen(m.K, "5,10,11,12,14,13,0,15,24,29,30,31");
       },
       BlattMitPostenVorKaputterZahl()},
  };
  for (const Fall& f : faelle) {
    NachrechnungsMasken m(buero.Db());
    m.Setzen(f.blatt, 2);
    f.aufruf(m);
    // The answer is the one the row declares for a reported refusal (0 where the cost mask
    // expects it); what matters is that nothing stays.
    NichtsGeaendert(m, f.blatt, 2, f.name);
  }
}

// Postings of the file account (15) and taxable disbursements (21) taken from the entry mask's
// list: neither the lines nor their record numbers in the `SatzNrListe` stay.
TEST(VerweigerteNachrechnung, UebernommeneBuchungenGehenWieder) {
  constexpr int kListe = 40;
  struct Fall {
    const char* name;
    std::string zeile;
    const char* args;
  };
  const Fall faelle[] = {
      {"15 payment",
       Linie({{1, "01.03.2002"},
              {13, "    100,00"},
              {25, "      0,00"},
              {42, "Zahlung"},
              {100, "        77"},
              {110, "     16,00"}},
             120),
       "15,10,40,11,12,14,13,15,24,17,18,19,20,21,41"},
      {"21 taxable disbursement",
       Linie({{1, "05.03.2002"}, {21, "     10,00"}, {46, "Porto"}, {100, "        78"}}, 110),
       "21,10,40,11,12,14,13,15,24,17,18"},
  };
  for (const Fall& f : faelle) {
    Masken m;
    for (int feld : {kAnzahl, kNummern, 19, 20, 21}) m.K.AddField(feld, FieldKind::Long);
    m.E.AddField(kListe, FieldKind::MultiList);
    m.E.AddField(kGeaendert, FieldKind::Long);
    m.E.AddField(41, FieldKind::List);
    auto& liste = *static_cast<TListBox*>(m.E.Field(kListe)->control.get());
    liste.AddString(f.zeile.c_str());
    int erste = 0;
    liste.SetSelIndexes(&erste, 1, true);
    kvi::RecordNumbers(&m.K, 0, kAnzahl, kNummern).Replace({5});
    m.Setzen(BlattMitKaputterZahl(), 2);
    Fuellen(m.E, f.args);
    NichtsGeaendert(m, BlattMitKaputterZahl(), 2, f.name);
    EXPECT_EQ(kvi::RecordNumbers(&m.K, 0, kAnzahl, kNummern).Entries(), std::vector<int32_t>{5})
        << f.name;
    kvi::ReleaseCarried(kvi::ReadLong(&m.K, 0, kNummern));
  }
}

// A value line (3) put in before the bad figure goes again; its counter stays.
TEST(VerweigerteNachrechnung, DieWertzeileGehtWieder) {
  Masken m;
  m.E.AddField(30, FieldKind::Double);
  m.E.AddField(kText, FieldKind::Text, 120);
  m.E.AddField(kEingabe, FieldKind::Text, 3);
  m.E.AddField(kGeaendert, FieldKind::Long);
  m.E.AddField(32, FieldKind::Long);
  m.E.AddField(33, FieldKind::Text, 1);
  m.E.AddField(34, FieldKind::Long);
  kvi::WriteDouble(&m.E, 0, 30, 1000);
  kvi::WriteText(&m.E, 0, kText, "Geschäftswert");
  kvi::WriteText(&m.E, 0, kEingabe, "EUR");
  kvi::WriteLong(&m.E, 0, 32, 4);
  m.Setzen(BlattMitKaputterZahl(), 2);
  Fuellen(m.E, "3,10,1,30,20,11,12,14,_WERT0,13,15,31,0,24,0,32,33");
  NichtsGeaendert(m, BlattMitKaputterZahl(), 2, "3 value line");
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, 32), 4);
}

}  // namespace
