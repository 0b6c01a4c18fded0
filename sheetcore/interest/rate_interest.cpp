#include "sheetcore/interest/rate_interest.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "maskwin3/maskwin3.h"
#include "sheetcore/interest/day_count.h"
#include "sheetcore/interest/rate_series.h"
#include "winapi/winapi.h"

namespace kvi::zins {

namespace {

constexpr int k30_360 = 1;

// Date `b` lies after date `a` by the 30/360 index.
bool Nach(unsigned short a, unsigned short b) {
  return ZinsTage360(a, b) > 0;
}

Zinsergebnis SatzFehlt(CKVI_Window* mask) {
  MessageBoxA(mask ? mask->GetHandle() : nullptr, "DiskontSatz nicht vorhanden", "ZINSBERECHNUNG",
              MB_OK);
  return {0, true};
}

}  // namespace

Zinsergebnis ZinsNachReihe(CKVI_Window* mask, unsigned short start, unsigned short end,
                           double principal, double margin, const double* minimum, int period,
                           int method, const char* series, Rundung runden, bool startTag360) {
  const std::optional<std::vector<Zinssatz>> gelesen = ZinsreiheLesen(mask, series);
  if (!gelesen) return {0, true};
  const std::vector<Zinssatz>& reihe = *gelesen;
  if (reihe.empty()) return SatzFehlt(mask);

  auto satz = [&](std::size_t k) {
    const double r = reihe[k].prozent + margin;
    return minimum && r < *minimum ? *minimum : r;
  };
  // One part from `s` to `e` at rate `r`, brought to cents; the first part counts the start
  // day itself where the caller asks for it.
  bool ersterTeil = true;
  auto teil = [&](unsigned short s, unsigned short e, double r) {
    const int tage = ersterTeil && startTag360 ? ZinsTage360MitStarttag(s, e) : ZinsTage360(s, e);
    ersterTeil = false;
    const double zins = method == k30_360 ? static_cast<double>(Zins360(principal, r, period, tage))
                                          : ZinsTaggenau(s, e, principal, r, period);
    return runden(zins);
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
    summe += teil(teilStart, vorher, satz(j - 1));
    teilStart = method == k30_360 && Zerlegen(vorher).tag == 31 ? reihe[j].ab : vorher;
    i = j + 1;
  }
  summe += teil(teilStart, end, satz(i - 1));
  return {summe, false};
}

}  // namespace kvi::zins

int DiskontTabelleFreigeben() {
  return 0;
}
