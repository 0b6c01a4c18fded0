// KaViKosKostenBlattFunktion sub-functions 31 and 30: the travel records selected in a selection
// mask taken into the sheet of the cost mask with their numbers, and the account for taxable
// disbursements of a VAT rate.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"
#include "officecore3/testing.h"
#include "winapi/guarded_call.h"

namespace {

using namespace kosto_test;
using kvi::ReadLong;
using kvi::ReadText;
using kvi::WriteDouble;
using kvi::WriteLong;
using kvi::WriteText;

// An entry of the travel-record list: description at 0, amount at 31, the other amount at 44,
// the date at 60, the record number right-aligned at 80-91.
std::string Reise(const std::string& text, const char* betrag, const char* anderer,
                  const char* datum, const char* nummer) {
  return Zeile("", text)
      .Rechts(31, 12, betrag)
      .Rechts(44, 12, anderer)
      .An(60, datum)
      .Rechts(80, 12, nummer);
}

// A travel line as the sheet holds it.
Zeile Fahrt(const std::string& text, const char* betrag, const char* nummer) {
  return SatzZeile("aFAHR0", text, betrag, "REISE", nummer);
}

// The selection mask A (opened from the entry mask E of the cost mask K): the travel records 40
// and the changed flag 41; the cost mask keeps the travel record-number list in 18 and 19.
struct Reisemasken : FunktionsMasken {
  Reisemasken(const Blatt& blatt, int markiert, const Blatt& reisen,
              const std::vector<int> gewaehlt) {
    Setzen(blatt, markiert);
    TListBox& liste = ListeSetzen(A, 40, reisen, -1, FieldKind::MultiList);
    liste.SetSelIndexes(gewaehlt.data(), static_cast<int>(gewaehlt.size()), true);
    A.AddField(41, FieldKind::Long);
    alt = NummernSetzen(K, 18, 19, {9});
  }
  int Aufruf() { return Funktion(A, "31,10,40,11,12,14,13,15,41,18,19"); }
  int32_t alt;
};

const Blatt kReisen = {
    Reise("Fahrt Notartermin", "12,40", "0,00", "03.01.2002", "501"),
    Reise("Fahrt Grundbuchamt", "0,00", "8,00", "05.01.2002", "503"),
    Reise("Fahrt zum Grundbuchamt Hamburg", "30,00", "0,00", "07.01.2002", "504")};

Blatt ReiseKauf(const Blatt& reisen, const char* zw, const char* mwst, const char* ende) {
  return Verbinden(Zeile("_INST0", "Kaufvertrag"), reisen,
                   BetragsZeile("aPOST0", "Auslagen", "100,00"),
                   Schluss("Kaufvertrag", zw, "16,00", mwst, ende), Zeile("_LEER0"));
}

// Two records in the middle of the sheet: before the selected position, in list order, the
// second with its other amount negated; the instance is recalculated (100,00 + 12,40 - 8,00 =
// 104,40; 16,70 (16,704); 121,10), the changed flag set and the selected line stays selected.
// The numbers join the travel list, whose old array goes.
TEST(ReisenEinfuegen, TwoRecordsInTheMiddle) {
  Reisemasken m(ReiseKauf({}, "100,00", "16,00", "116,00"), 1, kReisen, {0, 1});
  ASSERT_EQ(m.Aufruf(), 0);
  ExpectSheet(ReiseKauf({Fahrt("Fahrt Notartermin vom 03.01.2002", "12,40", "501"),
                         Fahrt("Fahrt Grundbuchamt vom 05.01.2002", "-8,00", "503")},
                        "104,40", "16,70", "121,10"),
              m.Zeilen(), "two travel records");
  EXPECT_EQ(m.Markiert(), 3);
  EXPECT_EQ(ReadLong(&m.A, 0, 41), 1);
  EXPECT_EQ(Nummern(m.K, 19), std::vector<int32_t>({9, 501, 503}));
  EXPECT_EQ(ReadLong(&m.K, 0, 18), 3);
  EXPECT_EQ(kvi::CarriedObject(m.alt), nullptr);
}

// On the last line, behind the end sum (or with no line selected): the line goes in before the
// sub-total above the VAT line, where the sums count it (it went in before the last line, under
// the end sum, and nothing counted its 30,00), and the instance is recalculated: 130,00, VAT
// 20,80, end sum 150,80; the changed flag is set and the row behind the new line is selected. A
// description of all 30 characters runs with " vom " and the date to column 44.
TEST(ReisenEinfuegen, OnTheLastLineOrWithoutSelection) {
  const Blatt vorher = ReiseKauf({}, "100,00", "16,00", "116,00");
  const int letzte = static_cast<int>(vorher.size()) - 1;
  const Blatt nachher =
      Verbinden(Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Auslagen", "100,00"),
                Fahrt("Fahrt zum Grundbuchamt Hamburg vom 07.01.2002", "30,00", "504"),
                Schluss("Kaufvertrag", "130,00", "16,00", "20,80", "150,80"), Zeile("_LEER0"));
  for (int markiert : {letzte, -1}) {
    Reisemasken m(vorher, markiert, kReisen, {2});
    ASSERT_EQ(m.Aufruf(), 0);
    ExpectSheet(nachher, m.Zeilen(), "selection " + std::to_string(markiert));
    EXPECT_EQ(std::string(m.Zeilen()[2]).substr(35, 10), "07.01.2002");
    EXPECT_EQ(m.Markiert(), 3);
    EXPECT_EQ(ReadLong(&m.A, 0, 41), 1);
    EXPECT_EQ(Nummern(m.K, 19), std::vector<int32_t>({9, 504}));
  }
}

// A last instance without VAT line and end sum is closed by the grand total below it, which
// counts it: with no line selected the travel line goes before the grand total's position (it
// went in behind the grand total, where no sum counted it).
TEST(ReisenEinfuegen, WithoutSelectionBeforeTheGrandTotalThatClosesTheLastInstance) {
  const Blatt vorher =
      Verbinden(Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Auslagen", "100,00"),
                Zeile("GESAM0"), BetragsZeile("gESAM1", "Gesamtsumme", "100,00"), Zeile("GESAM2"));
  Reisemasken m(vorher, -1, kReisen, {2});
  ASSERT_EQ(m.Aufruf(), 0);
  const Blatt nachher = m.Zeilen();
  ASSERT_EQ(nachher.size(), 6u);
  EXPECT_EQ(std::string(nachher[2]).substr(75, 5), "aFAHR");
  EXPECT_EQ(std::string(nachher[3]), std::string(vorher[2]));
}

// No record selected: only the sheet's first line becomes selected.
TEST(ReisenEinfuegen, NoRecordSelected) {
  const Blatt vorher = ReiseKauf({}, "100,00", "16,00", "116,00");
  Reisemasken m(vorher, 4, kReisen, {});
  ASSERT_EQ(m.Aufruf(), 0);
  EXPECT_EQ(m.Zeilen(), vorher);
  EXPECT_EQ(m.Markiert(), 0);
  EXPECT_EQ(Nummern(m.K, 19), std::vector<int32_t>({9}));
  EXPECT_EQ(ReadLong(&m.K, 0, 18), 1);
}

// A selected record whose amount or number is no number, whose number is blank or 0, or whose
// amount does not fit the sheet's amount columns, is refused with a message before anything goes
// in: the sheet, the selection, the changed flag and the travel list stay as they were.
TEST(ReisenEinfuegen, AmountOrNumberThatDoesNotEnterRefusesTheWhole) {
  struct Fall {
    const char* name;
    const char* betrag;
    const char* anderer;
    const char* nummer;
  } const faelle[] = {
      {"twelve nines", "999999999999", "0,00", "505"},
      {"no number", "abc", "0,00", "505"},
      {"exponent", "1e300", "0,00", "505"},
      {"other amount no number", "0,00", "abc", "505"},
      {"other amount too wide", "0,00", "-10000000", "505"},
      {"record number no number", "5,00", "0,00", "5x5"},
      // Without its number a record can be neither taken once nor marked billed (it was taken
      // again on every call).
      {"record number blank", "5,00", "0,00", ""},
      {"record number 0", "5,00", "0,00", "0"},
  };
  const Blatt vorher = ReiseKauf({}, "100,00", "16,00", "116,00");
  for (const Fall& f : faelle) {
    Blatt reisen = kReisen;
    reisen.push_back(Reise("Fahrt Bank", f.betrag, f.anderer, "09.01.2002", f.nummer));
    Reisemasken m(vorher, 1, reisen, {0, 3});
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(m.Aufruf(), -1000) << f.name;
    EXPECT_EQ(m.Zeilen(), vorher) << f.name;
    EXPECT_EQ(m.Markiert(), 1) << f.name;
    EXPECT_EQ(ReadLong(&m.A, 0, 41), 0) << f.name;
    EXPECT_EQ(Nummern(m.K, 19), std::vector<int32_t>({9})) << f.name;
    ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u) << f.name;
    EXPECT_EQ(kvi::Journal::Instance().Entries()[0].caption, "Fehler") << f.name;
  }
}

// A recalculation that refuses the sheet once the lines are in (an amount of the instance that
// is no number; a sub-total that does not fit the amount columns) takes them back: the sheet, the
// selection, the changed flag and the travel list (its array not replaced) stay as they were, the
// refusal is the one box, and a second call is refused the same way.
TEST(ReisenEinfuegen, ARefusedRecalculationTakesTheLinesBack) {
  for (const char* betrag : {"abc", "9999990,00"}) {
    const Blatt vorher =
        Verbinden(Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Auslagen", betrag),
                  Schluss("Kaufvertrag", "100,00", "16,00", "16,00", "116,00"), Zeile("_LEER0"));
    Reisemasken m(vorher, 1, kReisen, {0});
    for (int mal = 0; mal < 2; ++mal) {
      kvi::Journal::Instance().Clear();
      EXPECT_EQ(m.Aufruf(), -1000) << betrag;
      EXPECT_EQ(m.Zeilen(), vorher) << betrag;
      EXPECT_EQ(m.Markiert(), 1) << betrag;
      EXPECT_EQ(ReadLong(&m.A, 0, 41), 0) << betrag;
      EXPECT_EQ(ReadLong(&m.K, 0, 19), m.alt) << betrag;
      EXPECT_EQ(Nummern(m.K, 19), std::vector<int32_t>({9})) << betrag;
      EXPECT_EQ(ReadLong(&m.K, 0, 18), 1) << betrag;
      ASSERT_EQ(Boxen().size(), 1u) << betrag;
      EXPECT_EQ(Boxen()[0].caption, "Fehler") << betrag;
    }
  }
}

// Sub-function 30: the account of the rate (without the blanks behind it), or the box that asks
// to set it up (caption "Fehler", OK, no icon, not system-modal) with the field unchanged.
TEST(AuslagenKonto, AccountOrTheBoxThatAsksForIt) {
  struct Fall {
    const char* name;
    double satz;
    const char* konto;  // the field afterwards
    bool box;
  };
  const Fall faelle[] = {
      {"19 %", 19, "4711", false},
      {"no account, no general account", 16, "alt", true},
  };
  for (const Fall& f : faelle) {
    kvi::testing::TestOffice buero("table STPFLEK\nD_STPFLEKSATZ=19,00 D_STPFLEKKTO=4711\n");
    FunktionsMasken m(buero.Db());
    m.E.AddField(30, FieldKind::Double);
    m.E.AddField(31, FieldKind::Text, 10);
    WriteDouble(&m.E, 0, 30, f.satz);
    WriteText(&m.E, 0, 31, "alt");
    kvi::Journal::Instance().Clear();
    // Without an account the call is refused with its box (1000): nothing is written.
    ASSERT_EQ(Funktion(m.E, "30,30,31"), f.box ? 1000 : 0) << f.name;
    EXPECT_EQ(kvi::LetzterAufruf().abgelehnt, f.box) << f.name;
    EXPECT_EQ(ReadText(&m.E, 0, 31, 11), f.konto) << f.name;
    ASSERT_EQ(Boxen().size(), f.box ? 1u : 0u) << f.name;
    if (!f.box) continue;
    EXPECT_EQ(Boxen()[0].caption, "Fehler");
    EXPECT_EQ(Boxen()[0].style, static_cast<unsigned>(MB_OK));
    EXPECT_EQ(Boxen()[0].text,
              "Bitte legen Sie in der Buchhaltung unter\r\n\r\nParameter - Allgemeine "
              "Einstellungen\r\n\r\ndas Eingangskonto für die\r\nsteuerpflichtigen Auslagen an.");
  }
}

}  // namespace
