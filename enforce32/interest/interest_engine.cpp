#include "enforce32/interest/interest_engine.h"

#include <cstddef>
#include <vector>

#include "enforce32/amounts/amount_text.h"
#include "enforce32/interest/day_count.h"
#include "enforce32/interest/rate_series.h"
#include "maskwin3/maskwin3.h"
#include "winapi/winapi.h"

namespace kvi::zins {

namespace {

constexpr int k30_360 = 1;

// Date `b` lies after date `a` by the 30/360 index.
bool Nach(unsigned short a, unsigned short b) {
  return ZinsTage360(a, b) > 0;
}

// One part from `s` to `e`, brought to cents.
double Teil(unsigned short s, unsigned short e, double principal, double rate, int period,
            int method) {
  const double zins = method == k30_360
                          ? static_cast<double>(Zins360(principal, rate, period, ZinsTage360(s, e)))
                          : ZinsTaggenau(s, e, principal, rate, period);
  return zv::Abrunden(zins);
}

Zinsergebnis SatzFehlt(CKVI_Window* mask) {
  MessageBoxA(mask ? mask->GetHandle() : nullptr, "DiskontSatz nicht vorhanden", "ZINSBERECHNUNG",
              MB_OK);
  return {0, true};
}

}  // namespace

Zinsergebnis DiskontZins(CKVI_Window* mask, unsigned short start, unsigned short end,
                         double principal, double margin, const double* minimum, int period,
                         int method, const char* series) {
  const std::optional<std::vector<Zinssatz>> gelesen = ZinsreiheLesen(mask, series);
  if (!gelesen) return {0, true};
  const std::vector<Zinssatz>& reihe = *gelesen;
  if (reihe.empty()) return SatzFehlt(mask);

  auto satz = [&](std::size_t k) {
    const double r = reihe[k].prozent + margin;
    return minimum && r < *minimum ? *minimum : r;
  };
  // The first change after the start.
  std::size_t i = 0;
  while (i < reihe.size() && !Nach(start, reihe[i].ab)) ++i;
  if (i == 0) return SatzFehlt(mask);

  double summe = 0;
  unsigned short teilStart = start;
  for (std::size_t j = i; j < reihe.size(); ++j) {
    unsigned short vorher = reihe[j].ab;
    VorigerTag(&vorher);
    if (Nach(end, vorher)) break;  // the change lies beyond the end
    summe += Teil(teilStart, vorher, principal, satz(j - 1), period, method);
    teilStart = method == k30_360 && Zerlegen(vorher).tag == 31 ? reihe[j].ab : vorher;
    i = j + 1;
  }
  summe += Teil(teilStart, end, principal, satz(i - 1), period, method);
  return {summe, false};
}

}  // namespace kvi::zins

double DiskontZinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                            double principal, double margin, int period, int method,
                            const char* series) {
  return kvi::zins::DiskontZins(mask, start, end, principal, margin, nullptr, period, method,
                                series)
      .zins;
}

double DiskontZinsMindestBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                                   double principal, double margin, double minimum, int period,
                                   int method, const char* series) {
  return kvi::zins::DiskontZins(mask, start, end, principal, margin, &minimum, period, method,
                                series)
      .zins;
}

int DiskontTabelleFreigeben() {
  return 0;
}
