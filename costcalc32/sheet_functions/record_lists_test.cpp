// KaViKosKostenBlattFunktion sub-functions 14 and 21: the record numbers of the lines of one kind
// collected into lists that the cost mask keeps, and one number taken out of such a list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"

namespace {

using namespace kosto_test;
using kvi::ReadLong;
using kvi::WriteLong;

// Fields: the sheet and the capacity in the entry mask E, the lists in the cost mask K.
constexpr int kSheet = 40;
constexpr int kKapazitaet = 41;
constexpr int kErste = 50;
constexpr int kZweite = 51;

// A sheet with lines of every kind, and look-alikes that are none of them.
Blatt GemischtesBlatt() {
  return {Zeile("_INST0", "Kaufvertrag"),
          KontoZeile("sZAHL0", "Zahlung Käufer", "-116,00", "MAND3", "10.01.2002", "2001"),
          SatzZeile("aHEBE1", "(Auszahlung 2.000,00 EUR)", "20,00", "M", "1001"),
          KontoZeile("aGERI0", "Grundbuchamt", "85,00", "MAND3", "12.01.2002", "2002"),
          KontoZeile("AGERI0", "Gerichtskasse", "", "MAND3P", "15.01.2002", "2003"),
          KontoZeile("aGERI1", "Ihr Anteil 1/2", "50,00", "MAND3P", "15.01.2002", "2003"),
          KontoZeile("aGERI0", "Gerichtskosten geteilt", "40,00", "     P", "", "8000"),
          SatzZeile("aFAHR0", "Fahrt vom 03.01.2002", "12,40", "REISE", "501"),
          SatzZeile("aFAHR0", "Fahrt ohne Satz", "8,00", "", "502"),
          SatzZeile("aHEBE1", "(Auszahlung 500,00 EUR)", "5,00", "", "1002"),
          SatzZeile("aSTPG0", "Auslage vom 04.01.2002", "20,00", "STPFL", "77"),
          SatzZeile("aHEBE1", "(Auszahlung 300,00 EUR)", "3,00", "M", "1003")};
}

struct Sammeln : FunktionsMasken {
  Sammeln() {
    ListeSetzen(E, kSheet, GemischtesBlatt());
    E.AddField(kKapazitaet, FieldKind::Long);
    K.AddField(kErste, FieldKind::Long);
    K.AddField(kZweite, FieldKind::Long);
  }
  int Aufruf(long modus, int32_t kapazitaet) {
    WriteLong(&E, 0, kKapazitaet, kapazitaet);
    return Funktion(E, "14,40," + std::to_string(modus) + ",41,50,51");
  }
};

// Every mode takes its kind of line in sheet order, as many as the capacity holds, and fills
// the list behind them with 0; mode 0 keeps the day numbers of the postings in the first list.
TEST(SatzNummernSammeln, EveryModeTakesItsLines) {
  struct Fall {
    const char* name;
    long modus;
    int32_t kapazitaet;
    std::vector<int32_t> erste;
    std::vector<int32_t> zweite;  // mode 0 only
  };
  const Fall faelle[] = {
      {"postings, one place left",
       0,
       4,
       {k10012002, k12012002, k15012002, 0},
       {2001, 2002, 2003, 0}},
      {"postings, fewer places than lines", 0, 2, {k10012002, k12012002}, {2001, 2002}},
      {"escrow movements", 1, 3, {1001, 1003, 0}, {}},
      {"travel records", 2, 2, {501, 0}, {}},
      {"taxable disbursements", 3, 1, {77}, {}},
      {"another mode: zeros", 7, 2, {0, 0}, {}},
  };
  for (const Fall& f : faelle) {
    Sammeln m;
    ASSERT_EQ(m.Aufruf(f.modus, f.kapazitaet), 0) << f.name;
    EXPECT_EQ(Nummern(m.K, kErste), f.erste) << f.name;
    EXPECT_EQ(Nummern(m.K, kZweite), f.zweite) << f.name;
    EXPECT_EQ(ReadLong(&m.E, 0, kKapazitaet), f.kapazitaet) << f.name;  // the count stays
    EXPECT_TRUE(Boxen().empty()) << f.name;
  }
}

// The lists replace what the fields carried, which is released; a capacity of 0 does nothing,
// and one beyond the lines of the sheet is cut to their number (it was refused: the host's
// capacity is the room it offers, no more lines can fill it).
TEST(SatzNummernSammeln, CapacityAndFormerLists) {
  Sammeln m;
  const int32_t alt = NummernSetzen(m.K, 52, kErste, {9});
  ASSERT_EQ(m.Aufruf(2, 1), 0);
  EXPECT_EQ(Nummern(m.K, kErste), std::vector<int32_t>({501}));
  EXPECT_EQ(kvi::CarriedObject(alt), nullptr);

  const int32_t jetzt = ReadLong(&m.K, 0, kErste);
  const std::size_t objekte = kvi::CarriedCount();
  for (int32_t kapazitaet : {0, -3}) {
    EXPECT_EQ(m.Aufruf(2, kapazitaet), 0) << kapazitaet;
    EXPECT_EQ(ReadLong(&m.K, 0, kErste), jetzt) << kapazitaet;
    EXPECT_EQ(kvi::CarriedCount(), objekte) << kapazitaet;
  }
  // 13 places on a sheet of 12 lines: 12, the travel record and zeros.
  ASSERT_EQ(m.Aufruf(2, 13), 0);
  std::vector<int32_t> zwoelf(12, 0);
  zwoelf[0] = 501;
  EXPECT_EQ(Nummern(m.K, kErste), zwoelf);
  EXPECT_EQ(ReadLong(&m.E, 0, kKapazitaet), 13);  // the count stays
  EXPECT_TRUE(Boxen().empty());
}

// A posting's line counter has 16 bits: a line whose posting number is above 65535 refuses the
// collection (cut to 16 bits, 65537 marked posting 1 billed), the list stays as it was.
TEST(SatzNummernSammeln, APostingNumberBeyondSixteenBitsRefuses) {
  Sammeln m;
  m.ListeSetzen(m.E, kSheet,
                Verbinden(GemischtesBlatt(), KontoZeile("sZAHL0", "Zahlung", "-1,00", "MAND3",
                                                        "16.01.2002", "65537")));
  const int32_t alt = NummernSetzen(m.K, 52, kErste, {9});
  kvi::Journal::Instance().Clear();
  m.Aufruf(0, 5);
  EXPECT_EQ(ReadLong(&m.K, 0, kErste), alt);
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0].text,
            "Die Nummer der Buchung 65537 liegt nicht zwischen 0 und 65.535. Es wurde nichts "
            "geändert.");
}

// A line of the kind whose record number is no number refuses the collection (it once went into
// the list as record 0): the list and its field stay as they were, the refusal is the one box.
TEST(SatzNummernSammeln, ARecordNumberThatIsNoNumberRefuses) {
  Sammeln m;
  m.ListeSetzen(m.E, kSheet,
                Verbinden(GemischtesBlatt(), SatzZeile("aFAHR0", "Fahrt", "1,00", "REISE", "X01")));
  const int32_t alt = NummernSetzen(m.K, 52, kErste, {9});
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(m.Aufruf(2, 3), -1000);
  EXPECT_EQ(ReadLong(&m.K, 0, kErste), alt);
  EXPECT_EQ(Nummern(m.K, kErste), std::vector<int32_t>({9}));
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0].caption, "Fehler");
}

// Sub-function 21: x leaves the list wherever it stands; the count becomes the number of the
// numbers kept; without x, or with an empty list, nothing changes; a count beyond the list is
// refused.
TEST(SatzNummerEntfernen, NumberLeavesTheList) {
  struct Fall {
    const char* name;
    std::vector<int32_t> liste;
    int32_t anzahl;
    int32_t x;
    int32_t ergebnis;
    std::vector<int32_t> danach;
    int32_t anzahlDanach;
    bool neueListe;
  };
  const Fall faelle[] = {
      {"once", {5, 7, 9}, 3, 7, 0, {5, 9}, 2, true},
      {"twice", {7, 5, 7}, 3, 7, 0, {5}, 1, true},
      {"not in the list", {5, 9}, 2, 7, 0, {5, 9}, 2, false},
      {"the only number", {7}, 1, 7, 0, {}, 0, true},
      {"count 0", {7}, 0, 7, 0, {7}, 0, false},
      {"count beyond the list", {5, 7}, 3, 7, 1000, {5, 7}, 3, false},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    m.E.AddField(60, FieldKind::Long);
    WriteLong(&m.E, 0, 60, f.x);
    const int32_t alt = NummernSetzen(m.E, 61, 62, f.liste);
    WriteLong(&m.E, 0, 61, f.anzahl);
    EXPECT_EQ(Funktion(m.E, "21,60,61,62"), f.ergebnis) << f.name;
    EXPECT_EQ(Nummern(m.E, 62), f.danach) << f.name;
    EXPECT_EQ(ReadLong(&m.E, 0, 61), f.anzahlDanach) << f.name;
    EXPECT_EQ(kvi::CarriedObject(alt) == nullptr, f.neueListe) << f.name;
    if (f.danach.empty()) {
      EXPECT_EQ(ReadLong(&m.E, 0, 62), 0) << f.name;
    }
  }
}

}  // namespace
