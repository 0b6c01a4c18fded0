// The tax adviser's EUR tables by the day: the figures of each version at its first step, a band
// end, the last listed value and the steps above it, and the refusal where a version's table is
// not held.
#include "feecalc32/fees/stbvv_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/gate_refusal.h"
#include "feecalc32/fees/fee_tables.h"
#include "officecore3/dates.h"

namespace {

using kvi::StBVVTabelle;

struct Fall {
  double wert;
  double gebuehr;
};

// Worked out from the ordinance's tables; above the last listed value the started steps, so 5
// Mio under table A of 2012 are 2.867 + 88 x 126 = 13.955, one cent more adds 95.
TEST(StBVVTabellen, FiguresOfEachVersion) {
  struct Tabelle {
    const char* name;
    StBVVTabelle tabelle;
    std::vector<Fall> faelle;
  };
  const Tabelle tabellen[] = {
      {"A 2012",
       kvi::StBVV_A_2012,
       {{0, 0},
        {-5, 26},
        {300, 26},
        {300.01, 47},
        {10000, 510},
        {290000, 2279},
        {320000, 2408},
        {600000, 2867},
        {600000.01, 2993},
        {5000000, 13955},
        {5000000.01, 14050},
        {25000000, 51955},
        {25000000.01, 52029}}},
      {"B 2012",
       kvi::StBVV_B_2012,
       {{3000, 41},
        {50000, 221},
        {1000000, 948},
        {50000000, 5832},
        {50000000.01, 6062},
        {125000000, 9282},
        {125000000.01, 9684},
        {250000000.01, 13875}}},
      {"C 2012", kvi::StBVV_C_2012, {{15000, 61}, {500000, 431}, {500000.01, 461}, {600000, 491}}},
      {"E 2012",
       kvi::StBVV_E_2012,
       {{300, 26}, {290000, 2279}, {320000, 2402}, {500000, 3146}, {550000, 3304}}},
      {"A 2020",
       kvi::StBVV_A_2020,
       {{300, 29}, {10000, 571}, {600000, 3211}, {5000000, 15619}, {25000000.01, 58102}}},
      {"A 2025",
       kvi::StBVV_A_2025,
       {{300, 31},
        {10000, 605},
        {600000, 3404},
        {650000, 3553},
        {5000000, 16516},
        {25000000, 61316}}},
      {"B 2025",
       kvi::StBVV_B_2025,
       {{3000, 49},
        {10000, 127},
        {50000000, 6923},
        {125000000, 11018},
        {250000000, 15788},
        {275000000, 16469}}},
      {"C 2025", kvi::StBVV_C_2025, {{15000, 72}, {100000, 188}, {500000, 512}, {550000, 548}}},
  };
  for (const Tabelle& t : tabellen)
    for (const Fall& f : t.faelle)
      EXPECT_DOUBLE_EQ(t.tabelle(f.wert), f.gebuehr) << t.name << " " << f.wert;
}

// The version in force on the day: the tables of 2002 up to 19.12.2012, of 2012 up to 30.06.2020,
// table A of 2020 up to 30.06.2025, tables A to C of 2025 from 01.07.2025; tables B, C and E of
// 2020 are not held and E is repealed in 2025: refused naming the table, the version and the day.
TEST(StBVVTabellen, TheVersionOfTheDay) {
  const KVI_Datum d;
  struct Fall {
    char buchstabe;
    int tag, monat, jahr;
    StBVVTabelle erwartet;  // nullptr: refused with `meldung`
    const char* meldung;
  };
  const Fall faelle[] = {
      {'A', 19, 12, 2012, StBGebV_A_EUR, nullptr},
      {'E', 19, 12, 2012, StBGebV_E_EUR, nullptr},
      {'A', 20, 12, 2012, kvi::StBVV_A_2012, nullptr},
      {'B', 30, 6, 2020, kvi::StBVV_B_2012, nullptr},
      {'C', 1, 1, 2016, kvi::StBVV_C_2012, nullptr},
      {'E', 1, 1, 2016, kvi::StBVV_E_2012, nullptr},
      {'A', 1, 7, 2020, kvi::StBVV_A_2020, nullptr},
      {'A', 30, 6, 2025, kvi::StBVV_A_2020, nullptr},
      {'A', 1, 7, 2025, kvi::StBVV_A_2025, nullptr},
      {'B', 14, 3, 2026, kvi::StBVV_B_2025, nullptr},
      {'C', 14, 3, 2026, kvi::StBVV_C_2025, nullptr},
      {'B', 1, 7, 2020, nullptr,
       "Die Tabelle B der StBVV in der Fassung ab 01.07.2020 ist nicht hinterlegt (Gebühr vom "
       "01.07.2020); bitte die Gebühr von Hand eintragen."},
      {'C', 30, 6, 2025, nullptr,
       "Die Tabelle C der StBVV in der Fassung ab 01.07.2020 ist nicht hinterlegt (Gebühr vom "
       "30.06.2025); bitte die Gebühr von Hand eintragen."},
      {'E', 14, 3, 2024, nullptr,
       "Die Tabelle E der StBVV in der Fassung ab 01.07.2020 ist nicht hinterlegt (Gebühr vom "
       "14.03.2024); bitte die Gebühr von Hand eintragen."},
      {'E', 14, 3, 2026, nullptr,
       "Die Tabelle E der StBVV in der Fassung ab 01.07.2025 (aufgehoben: § 40 StBVV verweist "
       "für das Rechtsbehelfsverfahren auf das RVG) ist nicht hinterlegt (Gebühr vom "
       "14.03.2026); bitte die Gebühr von Hand eintragen."},
  };
  for (const Fall& f : faelle) {
    const unsigned short tag = d.KVI_DateToJulian(f.tag, f.monat, f.jahr);
    const std::string name = std::string(1, f.buchstabe) + " " + std::to_string(f.tag) + "." +
                             std::to_string(f.monat) + "." + std::to_string(f.jahr);
    if (f.erwartet) {
      EXPECT_EQ(kvi::StBVVEuroTabelleAm(f.buchstabe, tag), f.erwartet) << name;
      continue;
    }
    try {
      kvi::StBVVEuroTabelleAm(f.buchstabe, tag);
      ADD_FAILURE() << name << ": not refused";
    } catch (const kvi::Verweigert& v) {
      EXPECT_EQ(v.Fehler().Grund(), f.meldung) << name;
    }
  }
  EXPECT_EQ(kvi::StBVVEuroTabelleAm('D', d.KVI_DateToJulian(14, 3, 2026)), nullptr);
}

}  // namespace
