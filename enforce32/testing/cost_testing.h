// A claim mask for the tests of the cost modes: an office (EUR or DM books, with or without the
// switch that forbids flat-rate expenses), the clock set, and the cost settings of mode 46.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "common/mask_function.h"
#include "enforce32/costs/cost_settings.h"
#include "enforce32/exports.h"
#include "enforce32/testing/rate_fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

namespace kvi::testing {

// Sets today to "TT.MM.JJJJ".
inline void Heute(const char* date) {
  int d, m, y;
  std::sscanf(date, "%d.%d.%d", &d, &m, &y);
  namespace chr = std::chrono;
  SetClock(LocalTime{chr::local_days{chr::year{y} / m / d} + chr::hours{9}});
}

struct KostenMaske {
  TestOffice office;
  CKVI_Window mask{office.Db()};
  // `waehrung` "EUR" or "DM"; `keinePauschale`: ZUSKANZ byte 116 '1'.
  explicit KostenMaske(const char* heute, const char* waehrung = "EUR", bool keinePauschale = false)
      : office(std::string("table BUERO\nD_OF_KO_WAEHRUNG=") + waehrung + "\n" +
               (keinePauschale ? "table ZVKONST record ZUSKANZ\nD_ZUS_KEINEPAUSCH=1\n" : "")) {
    Heute(heute);
    zv::EinstellungenZuruecksetzen();
    for (int f = 1; f <= 20; ++f) mask.AddField(f, FieldKind::Double);
    for (int f = 21; f <= 30; ++f) mask.AddField(f, FieldKind::Text, 5);
    for (int f = 31; f <= 33; ++f) mask.AddField(f, FieldKind::Date);
    mask.AddField(34, FieldKind::Long);
    Journal::Instance().Clear();
  }
  ~KostenMaske() {
    ResetClock();
    zv::EinstellungenZuruecksetzen();
    Journal::Instance().Clear();
  }
  // Mode 46: lawyer and court percentage, minimum-factor flag, flat-rate-base flag (fields 18,
  // 19, 29, 30, which the tests of the other modes leave alone).
  void Einstellen(double anwalt = 100, double gericht = 100, const char* mindest = "0",
                  const char* pauschale = "0") {
    WriteDouble(&mask, 0, 18, anwalt);
    WriteDouble(&mask, 0, 19, gericht);
    WriteText(&mask, 0, 29, mindest);
    WriteText(&mask, 0, 30, pauschale);
    EXPECT_EQ(Ruf("46,18,19,29,30"), 0);
  }
  int Ruf(const std::string& args) { return KaViZvTListErstellen(&mask, 0, args.c_str()); }
  double Zahl(int field) { return ReadDouble(&mask, 0, field); }
  void Setze(int field, double value) { WriteDouble(&mask, 0, field, value); }
  void Text(int field, const char* text) { WriteText(&mask, 0, field, text); }
};

}  // namespace kvi::testing
